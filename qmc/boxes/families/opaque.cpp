// opaque.cpp: the families whose own records come later (border, group list, drawing
// object, ActiveX object), kept byte for byte: each stored section is taken whole
// with the child ids its leading bytes name, so that packets and codes keep them until the
// family's own reader replaces this one.
#include "boxes/families/families.h"

#include "boxes/support/support.h"

namespace {

constexpr SHORT kBoxDefaultBorder = 1;   // predefined border style numbers
constexpr SHORT kBoxButtonBorder = 10;

}  // namespace

size_t BoxOpaqueIdCount(BOXOPAQUEKIND kind, const std::vector<BYTE>& b, bool fFull)
{
    if (!fFull) {
        switch (kind) {
        case kBoxOpaqueBorder:
            return BoxBorderIdCount(b, false);
        default:
            // FIXME: the group-list, drawing-object and ActiveX override sections name their ids
            // in groups whose layout comes with their families.
            return 0;
        }
    }
    if (b.empty())
        return 0;
    switch (kind) {
    case kBoxOpaqueBorder:
        return BoxBorderIdCount(b, true);
    default:
        return 0;
    }
}

void BoxOpaqueReset(BOXOPAQUEFAMILY* pRec)
{
    *pRec = BOXOPAQUEFAMILY{};
}

void BoxBorderReset(BOXOPAQUEFAMILY* pRec, const BOXSTYLEREF* pStyle)
{
    *pRec = BOXOPAQUEFAMILY{};
    if (pStyle == nullptr)
        return;
    // The border style a predefined box style starts with: none for table, watermark and inline
    // equation boxes; predefined style 0 (no lines) for user and equation boxes; the button's
    // style 10; figure and text boxes style 1. A named style starts with none.
    SHORT nBorder = 0;
    switch (BoxStyleType(*pStyle)) {
    case kBoxTypeFigure:
    case kBoxTypeText:
        nBorder = kBoxDefaultBorder;
        break;
    case kBoxTypeButton:
        nBorder = kBoxButtonBorder;
        break;
    case kBoxTypeUser:
    case kBoxTypeEquation:
        nBorder = 0;
        break;
    default:
        return;
    }
    const WORD wId = BoxResolveBorderStyle(SHORT(-nBorder), nullptr, TRUE);
    if (wId == 0)
        return;
    // The style form: the value byte naming the style id, which the id list carries.
    pRec->fHasFull = 1;
    pRec->full = {0x01};
    pRec->fullIds = {wId};
    (void)BoxCountPacketUse(wId, TRUE);
    // Text and equation boxes keep their contents off the border: every inside and outside
    // spacing 100, as an override block over the style (inside and outside groups).
    const BYTE bType = BoxStyleType(*pStyle);
    if (bType == kBoxTypeText || bType == kBoxTypeEquation) {
        constexpr BYTE kSpacing = 100;
        pRec->full.insert(pRec->full.end(), {18, 0, 0x00, 0x18});
        for (int i = 0; i < 8; ++i)
            pRec->full.insert(pRec->full.end(), {kSpacing, 0});
    }
}

void BoxOpaqueWriteOverride(const BOXOPAQUEFAMILY& rec, BOXWRITER& w)
{
    if (!rec.fHasOverride || rec.over.size() < 2) {
        w.Word(0);
        return;
    }
    w.Word(WORD(rec.over.size()));
    w.Raw(rec.over);
    for (WORD wId : rec.overIds)
        w.Id(wId);
}

bool BoxOpaqueReadOverride(BOXOPAQUEKIND kind, BOXOPAQUEFAMILY* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    BOXREADER s{};
    if (!BoxReadOverrideSection(r, &s))
        return true;
    pRec->over = s.Raw(s.Left());
    pRec->fHasOverride = 1;
    pRec->wState |= kBoxStateHeld;
    pRec->overIds.clear();
    const size_t cIds = BoxOpaqueIdCount(kind, pRec->over, false);
    for (size_t i = 0; i < cIds; ++i) {
        WORD wId = 0;
        if (!ids.Take(&wId))
            return false;
        pRec->overIds.push_back(wId);
    }
    return true;
}

void BoxOpaqueWriteFull(const BOXOPAQUEFAMILY& rec, BOXWRITER& w)
{
    w.Word(WORD(rec.full.size()));
    w.Raw(rec.full);
    for (WORD wId : rec.fullIds)
        w.Id(wId);
}

void BoxOpaqueReadFull(BOXOPAQUEKIND kind, BOXOPAQUEFAMILY* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    BOXREADER s = BoxReadFullSection(r);
    pRec->full = s.Raw(s.Left());
    pRec->fHasFull = 1;
    pRec->fullIds.clear();
    const size_t cIds = BoxOpaqueIdCount(kind, pRec->full, true);
    for (size_t i = 0; i < cIds; ++i) {
        WORD wId = 0;
        (void)ids.Take(&wId);   // a missing id reads as none
        pRec->fullIds.push_back(wId);
    }
}

void BoxOpaqueOverlay(BOXOPAQUEFAMILY* pDst, const BOXOPAQUEFAMILY& src)
{
    if (!src.fHasOverride)
        return;
    pDst->over = src.over;
    pDst->overIds = src.overIds;
    pDst->fHasOverride = 1;
    pDst->wState = src.wState;
}

BOOL BoxOpaqueHasStyleId(const BOXOPAQUEFAMILY& f)
{
    // The box's own group 0x8000 decides where it sets the reference; else the style's flag.
    const std::vector<BYTE>& o = f.over;
    if (f.fHasOverride && o.size() >= 4 && (o[1] & 0x80) != 0 && (o[2] & 0x01) != 0)
        return (o[3] & 0x01) != 0 ? TRUE : FALSE;
    return !f.full.empty() && (f.full[0] & 0x01) != 0 ? TRUE : FALSE;
}
