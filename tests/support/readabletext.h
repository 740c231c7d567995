// readabletext.h: the current document's characters as a reader sees them, for the tests that
// check what an edit left in the text.
#pragma once

#include "engine/brackets.h"
#include "engine/textstore.h"

#include <algorithm>
#include <string>

// The characters of a text as a reader sees them: soft spaces as spaces; codes, brackets and the
// runs kept for undo (between an opening and a closing undo bracket) left out. With fBoxes a
// graphics box code reads as '#'.
inline std::string TestReadable(const std::string& raw, bool fBoxes = false)
{
    constexpr BYTE kBracketLead = 0xF1;   // an undo bracket: lead byte, kind, two bytes, lead byte
    constexpr BYTE kVarCodeFirst = 0xD0;  // codes with their size in bytes 2 and 3
    constexpr BYTE kVarCodeLast = 0xEF;
    constexpr BYTE kSoftSpace = 0x80;
    std::string s;
    int nKept = 0;
    for (size_t i = 0; i < raw.size();) {
        const BYTE b = BYTE(raw[i]);
        if (b == kBracketLead && i + 1 < raw.size()) {
            if (BYTE(raw[i + 1]) == kEngBrOpen)
                ++nKept;
            else if (BYTE(raw[i + 1]) == kEngBrClose)
                --nKept;
            i += kEngBracketSize;
            continue;
        }
        if (nKept > 0) {
            ++i;
            continue;
        }
        if (b >= kVarCodeFirst && b <= kVarCodeLast && i + 3 < raw.size()) {
            if (fBoxes && b == 0xDF)
                s += '#';
            i += std::max<size_t>(1, BYTE(raw[i + 2]) | (BYTE(raw[i + 3]) << 8));
            continue;
        }
        if (b == kSoftSpace)
            s += ' ';
        else if (b >= 0x20 && b < 0x7F)
            s += char(b);
        ++i;
    }
    return s;
}

// The current document's characters as a reader sees them; the cursor stays where it was.
inline std::string TestReadableText(bool fBoxes = false)
{
    const DWORD dwAfter = EngTextCursorDistance();
    EngTextMoveForwardLong(LONG(dwAfter));
    DWORD cb = EngTextLength();
    std::string raw(cb, '\0');
    EngTextCopyBefore(reinterpret_cast<BYTE*>(raw.data()), 0, &cb);
    raw.resize(cb);
    EngTextMoveBackLong(LONG(dwAfter));
    return TestReadable(raw, fBoxes);
}
