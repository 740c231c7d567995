// dropcapcode.h: drop cap codes for tests, built by the box engine's own code writer: a cap of
// a number of characters and a height in lines (16.16), no font, border or fill.
#pragma once

#include "boxes/dropcap/dropcap.h"
#include "engine/codes.h"

#include <vector>

// The code's body as the code writer takes it (flags, ids, data).
inline std::vector<BYTE> TestDropCapBody(BYTE cChars, LONG lSizeLines)
{
    DROPCAP dc{};
    dc.bChars = cChars;
    dc.lCharSize = lSizeLines;
    dc.abColour[3] = 100;
    return BoxDropCapCodeBody(dc);
}

// The whole code as it stands in a text.
inline std::vector<BYTE> TestDropCapCode(BYTE cChars, LONG lSizeLines)
{
    const std::vector<BYTE> body = TestDropCapBody(cChars, lSizeLines);
    const UINT nIds = body[1];
    std::vector<WORD> ids;
    for (UINT i = 0; i < nIds; ++i)
        ids.push_back(WORD(body[2 + 2 * i] | (body[3 + 2 * i] << 8)));
    VARCODEDEF def{kDropCapGroup, kDropCapSubgroup, body[0]};
    def.pIds = ids.data();
    def.nIds = nIds;
    def.pData = body.data() + 2 + 2 * nIds;
    def.cbData = UINT(body.size() - 2 - 2 * nIds);
    return EngVarCodeMake(def);
}
