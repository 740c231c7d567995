// formatblock.cpp: a table definition's format block: its writer and its reader.
#include "boxes/support/formatblock.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/styles/fillstyle.h"
#include "boxes/styles/textborder.h"
#include "engine/engstate.h"
#include "platform/maker/wds/wds.h"
#include "tables/altfill.h"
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

// Appends the fill part of the current table's fill (fSecond: the second) to the block, the
// override form of a fill edit: its style id, and its colours when they are its own. *pwId is
// its style (0 when none). False when the table has no such fill (nothing appended).
bool FbAppendFillPart(std::vector<BYTE>* pBlock, bool fSecond, WORD* pwId)
{
    BYTE abColours[8]{};
    bool fOwn = false;
    if (!TblFillForBlock(fSecond, pwId, abColours, &fOwn))
        return false;
    FILLSTYLE style{};
    std::copy_n(abColours, 4, style.abFore);
    std::copy_n(abColours + 4, 4, style.abBack);
    FILLEDIT edit{};
    edit.wStyleId = *pwId;
    edit.bChange = fOwn ? kFillChangeColours : 0;
    edit.pStyle = &style;
    const size_t at = pBlock->size();
    pBlock->resize(at + BoxFillOverrideSize(&edit));
    (void)BoxFillOverrideWrite(pBlock->data() + at, &edit);
    return true;
}

// Reads the fill part at p (cbLeft bytes left in the block) into the current table's fill
// (fSecond: the second); wSlotId, when not 0, is the style id the definition's slots keep for it.
// The part's size (with its size word), 0 when it runs past the block (the fill is then none).
UINT FbReadFillPart(const BYTE* p, UINT cbLeft, bool fSecond, WORD wSlotId)
{
    constexpr UINT kHead = 4;   // size word and style id
    if (cbLeft < kHead || UINT(WdsGetU16(p)) + 2 > cbLeft || WdsGetU16(p) < kHead - 2) {
        TblFillFromBlock(fSecond, false, 0, nullptr);
        return 0;
    }
    const UINT cbPart = WdsGetU16(p) + 2u;
    const WORD wId = wSlotId != 0 ? wSlotId : WdsGetU16(p + 2);
    // The colour group comes first after the id; a kind of its own that may follow is the fill
    // style's to give.
    TblFillFromBlock(fSecond, true, wId, cbPart >= kHead + 8 ? p + kHead : nullptr);
    return cbPart;
}

}  // namespace

std::vector<BYTE> TblWriteFormatBlock(std::vector<WORD>* pIds)
{
    std::vector<BYTE> block(2, 0);
    WORD wPresence = 0;
    TBLLAYOUT& r = g_tblLayout;
    if ((r.bSettings & kTblFollowBorder) == 0) {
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
    // The table's fill and its second fill, each unless it follows the table's style; the
    // second fill's style id follows the border's line styles in the slots (0 when none).
    WORD wFill = 0, wSecond = 0;
    if ((r.bSettings & kTblFollowFill) == 0 && FbAppendFillPart(&block, false, &wFill))
        wPresence |= kTfbFillPart;
    if ((r.bSettings & kTblFollowSecondFill) == 0 && FbAppendFillPart(&block, true, &wSecond))
        wPresence |= kTfbSecondFillPart;
    pIds->push_back(wSecond);
    WdsPutU16(block.data(), wPresence);
    return block;
}

void TblReadFormatBlock(const BYTE* pBlock, UINT cbBlock, const BYTE* pIds, UINT nIds, DWORD dwTableStart)
{
    TBLLAYOUT& r = g_tblLayout;
    r.borderPart.clear();
    r.borderLineIds.clear();
    r.borderPartAt = dwTableStart;
    const WORD wPresence = pBlock != nullptr && cbBlock >= 2 ? WdsGetU16(pBlock) : 0;
    UINT at = 2;
    UINT nLines = 0;
    bool fWhole = true;   // the parts read so far lie inside the block
    if ((wPresence & kTfbBorderPart) != 0) {
        const BYTE* pPart = pBlock + at;
        const UINT cbLeft = cbBlock - at;
        if (cbLeft < 4 || UINT(WdsGetU16(pPart)) + 2 > cbLeft) {
            fWhole = false;
        } else {
            const UINT cbPart = WdsGetU16(pPart) + 2u;
            nLines = FbLineCount(pPart, cbPart);
            at += cbPart;
            if (nLines <= nIds && (nLines == 0 || pIds != nullptr)) {
                r.borderPart.assign(pPart, pPart + cbPart);
                for (UINT i = 0; i < nLines; ++i)
                    r.borderLineIds.push_back(WdsGetU16(pIds + 2 * i));
            }
        }
    }
    // The fills follow the border part; a part after one that runs past the block is none.
    if (fWhole && (wPresence & kTfbFillPart) != 0) {
        const UINT cb = FbReadFillPart(pBlock + at, cbBlock - at, false, 0);
        fWhole = cb != 0;
        at += cb;
    } else {
        TblFillFromBlock(false, false, 0, nullptr);
    }
    if (fWhole && (wPresence & kTfbSecondFillPart) != 0) {
        const WORD wSlot = pIds != nullptr && nIds > nLines ? WdsGetU16(pIds + 2 * nLines) : 0;
        (void)FbReadFillPart(pBlock + at, cbBlock - at, true, wSlot);
    } else {
        TblFillFromBlock(true, false, 0, nullptr);
    }
}

UINT TblFormatBlockLineCount(const BYTE* pBlock, UINT cbBlock)
{
    if (pBlock == nullptr || cbBlock < 6 || (WdsGetU16(pBlock) & kTfbBorderPart) == 0)
        return 0;
    const BYTE* pPart = pBlock + 2;
    if (UINT(WdsGetU16(pPart)) + 2 > cbBlock - 2)
        return 0;
    return FbLineCount(pPart, WdsGetU16(pPart) + 2u);
}
