// formatblock.cpp: a table definition's format block: its writer and its reader.
#include "boxes/support/formatblock.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/styles/textborder.h"
#include "engine/engstate.h"
#include "platform/maker/wds/wds.h"
#include "tables/tablerecord.h"
#include "tables/tbllines.h"

namespace {

// The line-style ids a border part's line group names: the touched sides that are present.
UINT FbLineCount(const BYTE* pPart, UINT cbPart)
{
    if (cbPart < 6 || (WdsGetU16(pPart + 2) & kBdChangeLines) == 0)
        return 0;
    const BYTE bNamed = BYTE(pPart[4] & pPart[5]);
    UINT n = 0;
    for (UINT s = 0; s < kBdSides; ++s)
        n += (bNamed >> s) & 1u;
    return n;
}

}  // namespace

std::vector<BYTE> TblWriteFormatBlock(std::vector<WORD>* pIds)
{
    std::vector<BYTE> block(2, 0);
    WORD wPresence = 0;
    TBLRECORD& r = g_tblRecord;
    if ((r.optByte1 & kTblFollowBorder) == 0) {
        const BORDEREDIT* pEdit = g_eng.bBorderEditKind == kBdEditTable ? g_eng.pBorderEdit : nullptr;
        std::vector<BYTE> part;
        std::vector<WORD> ids;
        if (pEdit != nullptr && pEdit->pData != nullptr && pEdit->wChange != 0) {
            part = BoxBorderOverrideBlock(*pEdit);
            for (UINT s = 0; s < kBdSides; ++s) {
                const UINT b = 1u << s;
                if ((pEdit->wTouchedLines & b) != 0 && (pEdit->wPresentLines & b) != 0)
                    ids.push_back(pEdit->pData->awLines[s]);
            }
        } else if (r.borderPartAt == r.startOffset) {
            part = r.borderPart;
            ids = r.borderLineIds;
        }
        // A part that holds nothing beyond its head is left out.
        if (part.size() > 4) {
            block.insert(block.end(), part.begin(), part.end());
            pIds->insert(pIds->end(), ids.begin(), ids.end());
            wPresence |= kTfbBorderPart;
        } else {
            part.clear();
            ids.clear();
        }
        // The table record holds what its definition now holds: a layout of its rows that does
        // not pass the definition again takes the part from there.
        r.borderPart = part;
        r.borderLineIds = ids;
        r.borderPartAt = r.startOffset;
    }
    WdsPutU16(block.data(), wPresence);
    return block;
}

void TblReadFormatBlock(const BYTE* pBlock, UINT cbBlock, const BYTE* pIds, UINT nIds, DWORD dwTableStart)
{
    TBLRECORD& r = g_tblRecord;
    r.borderPart.clear();
    r.borderLineIds.clear();
    r.borderPartAt = dwTableStart;
    if (pBlock == nullptr || cbBlock < 2 || (WdsGetU16(pBlock) & kTfbBorderPart) == 0)
        return;
    const BYTE* pPart = pBlock + 2;
    const UINT cbLeft = cbBlock - 2;
    if (cbLeft < 4 || UINT(WdsGetU16(pPart)) + 2 > cbLeft)
        return;
    const UINT cbPart = WdsGetU16(pPart) + 2u;
    const UINT nLines = FbLineCount(pPart, cbPart);
    if (nLines > nIds || (nLines != 0 && pIds == nullptr))
        return;
    r.borderPart.assign(pPart, pPart + cbPart);
    for (UINT i = 0; i < nLines; ++i)
        r.borderLineIds.push_back(WdsGetU16(pIds + 2 * i));
}
