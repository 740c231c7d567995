// stylecodesintext.h: the style on and off codes of the current text, read back from the text
// (not from a record of calls), for the tests of the routines that switch styles on and off.
#pragma once

#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/styleonoff.h"
#include "engine/textstore.h"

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
