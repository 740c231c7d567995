// stylecodesintext.h: the style on and off codes of the current text, read back from the text
// (not from a record of calls), for the tests of the routines that switch styles on and off.
#pragma once

#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/styleonoff.h"
#include "engine/textstore.h"
#include "support/visiblebytes.h"

#include <algorithm>
#include <vector>

// Each on code 0xDD/0x04 and off code 0xDD/0x05 of the whole current text, in text order, as
// (id << 8 | 0 for on, 1 for off). The cursor ends where it was.
inline std::vector<LONG> TestStyleCodesInText()
{
    std::vector<LONG> codes;
    const DWORD dwHere = EngTextCursorOffset();
    EngTextMoveRawTo(0);
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        VARCODEVIEW v{};
        if ((w == kEngStyleOnCode || w == kEngStyleOffCode) && EngVarCodeAtCursor(&v) && v.nIds != 0) {
            const WORD wId = WORD(v.pIds[0] | (v.pIds[1] << 8));
            codes.push_back(LONG(DWORD(wId) << 8 | (w == kEngStyleOffCode ? 1u : 0u)));
        }
        if (EngTextSkipCode() == 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return codes;
}

// The packet ids the style on codes of a text's bytes name, in text order, as a reader sees the
// text (TestVisibleBytes: without the runs kept for undo).
inline std::vector<WORD> TestStylesOnInVisibleText(const std::vector<BYTE>& raw)
{
    std::vector<WORD> ids;
    const std::vector<BYTE> text = TestVisibleBytes(raw);
    for (size_t i = 0; i + 4 <= text.size();) {
        const BYTE b = text[i];
        const size_t cb = b >= 0xD0 && b <= 0xEF ? std::max<size_t>(text[i + 2] | (text[i + 3] << 8), 1) : 1;
        VARCODEVIEW v{};
        if (WORD(b | (text[i + 1] << 8)) == kEngStyleOnCode && i + cb <= text.size()
            && EngVarCodeParse(text.data() + i, UINT(cb), &v) && v.nIds > 0)
            ids.push_back(WORD(v.pIds[0] | (v.pIds[1] << 8)));
        i += cb;
    }
    return ids;
}
