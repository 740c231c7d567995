// codetext.h: builds a text from a list of codes, so that a test states its fixture in one
// line: Txt({Ch("ab"), B(0xCC), V(0xD4, 0x5F), Ext(0x2400)}).
#pragma once

#include "engine/breaks.h"
#include "engine/codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

using BYTES = std::vector<BYTE>;

// The code words of a run of codes, one per code, as far as the run's codes can be read: the
// codes compared whatever saved values the layout gave them.
inline std::vector<WORD> CodeWordsOf(const BYTE* p, size_t cb)
{
    std::vector<WORD> words;
    for (size_t at = 0; at < cb;) {
        const UINT cbCode = EngRawCodeSize(p + at, cb - at);
        if (cbCode == 0)
            break;
        words.push_back(EngCodeWordAt(p + at, cbCode));
        at += cbCode;
    }
    return words;
}
inline std::vector<WORD> CodeWordsOf(const BYTES& run)
{
    return CodeWordsOf(run.data(), run.size());
}

// Characters 0x01-0x7F, one byte each.
inline BYTES Ch(std::string_view s)
{
    return BYTES(s.begin(), s.end());
}
// One single-byte code (or the empty code 0x00).
inline BYTES B(BYTE b)
{
    return BYTES{b};
}
// A variable-length code of the given group and subgroup, flags byte (its low three bits the
// kind) and data, and a zeroed saved area of cbExtra bytes, built by the code writer.
inline BYTES V(BYTE bGroup, BYTE bSubgroup, BYTE bFlags = 0, BYTES data = {}, UINT cbExtra = 0)
{
    VARCODEDEF def{bGroup, bSubgroup, bFlags};
    def.cbExtra = cbExtra;
    def.pData = data.empty() ? nullptr : data.data();
    def.cbData = UINT(data.size());
    BYTES v = EngVarCodeMake(def);
    EXPECT_FALSE(v.empty()) << "code " << std::hex << int(bGroup) << "/" << int(bSubgroup);
    return v;
}
// A variable-length code named by its code word.
inline BYTES W(WORD wCode, BYTE bFlags = 0, BYTES data = {}, UINT cbExtra = 0)
{
    return V(BYTE(wCode & 0xFF), BYTE(wCode >> 8), bFlags, std::move(data), cbExtra);
}
// A variable-length code named by its code word whose saved area (behind the data) holds these
// bytes, as the formatter leaves a setting code it has stepped over.
inline BYTES WS(WORD wCode, const BYTES& saved, BYTE bFlags = 0, BYTES data = {})
{
    BYTES v = W(wCode, bFlags, std::move(data), UINT(saved.size()));
    if (v.size() >= 3 + saved.size())
        std::copy(saved.begin(), saved.end(), v.end() - 3 - ptrdiff_t(saved.size()));
    return v;
}
// A fixed-length code: lead byte, body, lead byte again.
inline BYTES F(BYTE bLead, BYTES body)
{
    BYTES v{bLead};
    v.insert(v.end(), body.begin(), body.end());
    if (bLead != kCodeFixedLone)
        v.push_back(bLead);
    return v;
}
// 0xF0 holding a 16-bit character.
inline BYTES Ext(WORD wChar)
{
    return F(kCodeExtChar, {BYTE(wChar & 0xFF), BYTE(wChar >> 8)});
}
// A writing-tools state code 0x5FD4 of a kind and tools mask with serials s1 and s2.
inline BYTES ToolsCode(BYTE bKind, BYTE bMask, WORD s1, WORD s2)
{
    return W(0x5FD4, 0, {bKind, BYTE(s1), BYTE(s1 >> 8), BYTE(s2), BYTE(s2 >> 8), bMask});
}
// A deletion bracket 0xF1 of a kind with a 16-bit serial.
inline BYTES Br(BYTE bKind, WORD wSerial = 1)
{
    return F(kCodeBracket, {bKind, BYTE(wSerial & 0xFF), BYTE(wSerial >> 8)});
}
// The first single-byte break code whose table flags (0x70 of its break flags) are exactly
// bTableFlags: 0x10 a cell end, 0x30 a row end, 0x70 a table end; 0 when there is none.
inline BYTE TableBreakByte(BYTE bTableFlags)
{
    for (UINT b = kCodeBreakFirst; b < kEngBreakGroup; ++b) {
        const UINT i = EngBreakIndex(WORD(b));
        if (i != kEngNoBreak && (EngBreakFlags(i) & kEngBreakTable) == bTableFlags)
            return BYTE(b);
    }
    return 0;
}
// The pieces one after another.
inline BYTES Txt(std::initializer_list<BYTES> parts)
{
    BYTES v;
    for (const BYTES& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}
// The offset of piece i in a text built from these pieces (i = size: the end).
inline DWORD At(std::initializer_list<BYTES> parts, size_t i)
{
    DWORD n = 0;
    size_t k = 0;
    for (const BYTES& p : parts) {
        if (k++ == i)
            break;
        n += DWORD(p.size());
    }
    return n;
}
