// undotest.h: reads a deletion-buffer slot's undo stream back (the file's header and pages
// byte by byte, then the page buffer) and decodes it into its items, from its last byte to its
// first as undelete reads it, by the layout that engine/undostream.h states.
#pragma once

#include "engine/engstate.h"
#include "engine/undostream.h"
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// One item of a stream, in the order it was written.
struct UNDOITEM {
    enum KIND { Byte, End, Paired } kind;
    BYTE b = 0;        // Byte: the recorded byte
    BYTE bSep = 0;     // Byte: its separator
    WORD w = 0;        // End: the attribute mask; Paired: the 16-bit value
    BYTE bFlags = 0, bGroup = 0, bSub = 0;   // Paired
    bool operator==(const UNDOITEM& o) const
    {
        return kind == o.kind && b == o.b && bSep == o.bSep && w == o.w && bFlags == o.bFlags &&
               bGroup == o.bGroup && bSub == o.bSub;
    }
};
inline UNDOITEM UByte(BYTE b, BYTE bSep = kUndoSepFollows) { return {UNDOITEM::Byte, b, bSep}; }
inline UNDOITEM UEnd(WORD wMask = 0) { return {UNDOITEM::End, 0, 0, wMask}; }
inline UNDOITEM UPaired(BYTE bFlags, BYTE bGroup, BYTE bSub, WORD w)
{
    return {UNDOITEM::Paired, 0, 0, w, bFlags, bGroup, bSub};
}
inline std::ostream& operator<<(std::ostream& os, const UNDOITEM& it)
{
    if (it.kind == UNDOITEM::Byte)
        return os << "byte " << int(it.b) << "/" << int(it.bSep);
    if (it.kind == UNDOITEM::End)
        return os << "end " << std::hex << it.w << std::dec;
    return os << "paired " << int(it.bFlags) << " " << int(it.bGroup) << " " << int(it.bSub) << " " << it.w;
}

// The 16 bytes every stream file starts with.
inline std::vector<BYTE> UndoFileHeader()
{
    return {0xFF, 'Q', 'M', 'C', 16, 0, 0, 0, 1, 0, 2, 1, 0, 0, 16, 0};
}

// The slot's stream: the pages of its file (whose header must be the stream header and whose
// size must be exactly the header and cPages pages), then the bytes of its page buffer. The
// file is read one byte at a time from offset 0; its position is put back afterwards.
inline std::vector<BYTE> UndoStreamBytes(const DELSLOT& slot)
{
    std::vector<BYTE> v;
    if (slot.pFile == nullptr) {
        EXPECT_EQ(slot.cPages, 0) << "pages counted without a file";
    } else {
        const LONG lKeep = wtell(slot.pFile);
        EXPECT_EQ(wfsize(slot.pFile), LONG(kUndoFileHeaderSize + kUndoPageSize * slot.cPages));
        EXPECT_EQ(wseek(slot.pFile, 0, 0), 0);
        std::vector<BYTE> file;
        BYTE b = 0;
        while (wread(slot.pFile, &b, 1) == 1)
            file.push_back(b);
        wseek(slot.pFile, lKeep, 0);
        EXPECT_GE(file.size(), kUndoFileHeaderSize);
        if (file.size() >= kUndoFileHeaderSize) {
            EXPECT_EQ(std::vector<BYTE>(file.begin(), file.begin() + kUndoFileHeaderSize), UndoFileHeader());
            v.assign(file.begin() + kUndoFileHeaderSize, file.end());
        }
    }
    v.insert(v.end(), slot.abPage, slot.abPage + slot.iPagePos);
    return v;
}

// Decodes a stream from its last byte to its first; the items come back in writing order. A
// stream that cannot be decoded (a data byte without its separator, a record cut by the
// beginning) fails the test and gives the items decoded so far.
inline std::vector<UNDOITEM> UndoDecode(const std::vector<BYTE>& s)
{
    std::vector<UNDOITEM> items;
    size_t i = s.size();
    auto fail = [&](const char* what) {
        ADD_FAILURE() << what << " at stream offset " << i;
        std::reverse(items.begin(), items.end());
        return items;
    };
    while (i > 0) {
        const BYTE c = s[--i];
        if (c == kUndoStepEnd) {
            if (i < 2)
                return fail("step end without its mask");
            items.push_back(UEnd(WORD(s[i - 2] | (s[i - 1] << 8))));
            i -= 2;
        } else if (c == kUndoPairedCode) {
            if (i < 5)
                return fail("paired code cut");
            items.push_back(UPaired(s[i - 1], s[i - 2], s[i - 3], WORD(s[i - 5] | (s[i - 4] << 8))));
            i -= 5;
        } else if (c == kUndoSepStays || c == kUndoSepFollows) {
            if (i == 0)
                return fail("separator without its byte");
            BYTE b = s[--i];
            if (b == kUndoEscape) {
                if (i == 0)
                    return fail("escape without its byte");
                b = s[--i];
            } else if (b > kUndoEscape) {
                return fail("control byte where a data byte belongs");
            }
            items.push_back(UByte(b, c));
        } else if (c != kUndoSkip) {
            return fail("data byte without a separator");
        }
    }
    std::reverse(items.begin(), items.end());
    return items;
}

inline std::vector<UNDOITEM> UndoSlotItems(const DELSLOT& slot)
{
    return UndoDecode(UndoStreamBytes(slot));
}
