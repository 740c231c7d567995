// boxcode.cpp: the box anchor codes.
#include "format/interp/boxcode.h"

#include "boxes/boxrecord.h"
#include "boxes/model/boxanchor.h"
#include "boxes/model/placeentry.h"
#include "engine/redrawflags.h"
#include "display/lines/dspbox.h"
#include "engine/codeover.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/inplacetext.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "format/breaks/boxplace.h"
#include "format/breaks/flowranges.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/interp/codeview.h"
#include "format/interp/interp.h"
#include "format/state/cursor.h"
#include "format/state/pagebalance.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>

namespace {

constexpr BYTE kBoxCodeGroup = 0xDF;
// The packet types that hold a shape's graphic.
constexpr int kBoxShapeType = 0x40;
constexpr int kBoxShapeType2 = 0x6F;
// The result that has the step read the code again.
constexpr int kBoxCodeRepeat = ActInterpretNext;

// The subgroup a box of anchor kind bKind is written with: the kind itself, 2 for a table
// character box.
BYTE BoxCodeSubgroupOf(BYTE bKind)
{
    return bKind == kBoxAnchorTableChar ? kBoxAnchorChar : bKind;
}

// While styles are tracked, a box with a style makes it current in the style tree under the
// code's word (anchor kind x 256 + 0xDF).
void BoxCodeTrackStyle(const BOXRECORD& box, BYTE bSubgroup)
{
    if ((g_fmt.bStyleTrack & kFmtStyleTracking) == 0 || box.wTextStyle == 0)
        return;
    EngCallHook(g_engHooks.pfnStyleTreePassCode, box.wTextStyle, WORD(bSubgroup << 8 | kBoxCodeGroup));
}

// Outside the reformat range a character box follows the width of the line before it; then its
// style is tracked.
void BoxCodeShortPath(BYTE bSubgroup)
{
    const bool fChar = bSubgroup == kBoxAnchorChar;
    if (!fChar && (g_fmt.bStyleTrack & kFmtStyleTracking) == 0)
        return;
    BOXRECORD* pBox = EngCallHook(g_engHooks.pfnBoxGetRefAtCursor, nullptr);
    if (pBox == nullptr)
        return;
    if (fChar) {
        const LONG lWidth = pBox->lRight - pBox->lLeft;
        const LONG lPrevRight = pBox->lRight;
        const LONG lLine = g_fmt.lineWidth;
        pBox->lLeft = lLine;
        pBox->lRight = lLine + lWidth;
        pBox->lExtraWidth = std::max<LONG>(0, lLine - lPrevRight);
        FmtBoxLineRoom(*pBox);
    }
    BoxCodeTrackStyle(*pBox, bSubgroup);
    EngCallHook(g_engHooks.pfnBoxRecordFree, pBox);
}

// Whether the box of the code at the cursor (subgroup bSubgroup) is not shown where it now stands
// while its line is only replayed. A box of any kind without an entry in the box list was never
// placed (a box just made at the start of a line laid out before: the line is replayed up to the
// new code), so nothing would show it nor let the lines beside it make room. A page box's entry
// naming another page than the one being laid out (its code came to this page: a box moved onto
// it), or another rectangle than its layout gives (a box moved or sized on its page whose line
// the pass replays), is stale too. Such a box is placed in full. A page box always stands on its
// code's page; the other kinds may be put off to a later one or moved by the lines beside them.
bool BoxCodeEntryStale(BYTE bSubgroup)
{
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return false;
    BOXRECORD* pBox = EngCallHook(g_engHooks.pfnBoxGetRefAtCursor, nullptr);
    if (pBox == nullptr)
        return false;
    const BOXRECORD box = *pBox;
    EngCallHook(g_engHooks.pfnBoxRecordFree, pBox);
    DAMLIST& boxes = g_eng.doc.aLists[kDspListBoxes];
    DSPBOX entry{};
    if (box.iBoxNumber == kBoxNoNumber)
        return false;
    if (box.iBoxNumber >= boxes.cRecords || DAMcopy(&boxes, box.iBoxNumber, &entry) == 0)
        return true;
    if ((bSubgroup & kBoxAnchorBits) != kBoxAnchorPage)
        return false;
    if (entry.pageId != pPage->pageId)
        return true;
    return LONG(entry.x) != box.lLeft || LONG(entry.y) != box.lTop || LONG(entry.width) != box.lRight - box.lLeft + 1
           || LONG(entry.height) != box.lBottom - box.lTop + 1;
}

// The element tree of an SGML document (unless SGML is suppressed) hears of box codes.
bool BoxCodeTellsTree()
{
    return EngCallHook(g_engHooks.pfnSgmlDocument, FALSE) != FALSE && g_fmt.settings.wSgmlSuppress == 0;
}

// The box goes to a later place: the box engine postpones it, and the element tree that was told
// of the code hears that it went.
int BoxCodeDefer(BOXRECORD* pBox, DWORD dwOffset)
{
    EngCallHook(g_engHooks.pfnBoxDeferPlacement, pBox);
    EngCallHook(g_engHooks.pfnBoxRecordFree, pBox);
    if (BoxCodeTellsTree())
        EngCallHook(g_engHooks.pfnSgmlTreeNoteBox, dwOffset, TRUE);
    return kBoxCodeRepeat;
}

// Writes the new graphic packet over the code's first packet id of a graphic's type.
void BoxCodeRewriteGraphicId(WORD wGraphic)
{
    FMTHCODE c{};
    PFXAREA* pArea = PfxBoundArea();
    if (!FmtHandlerCode(&c) || pArea == nullptr)
        return;
    for (UINT i = 0; i < c.nIds; ++i) {
        BYTE* p = c.pIds + 2 * i;
        const int nType = getPrefixType(pArea, WdsGetU16(p));
        if (nType != kBoxShapeType && nType != kBoxShapeType2)
            continue;
        WdsPutU16(p, wGraphic);
        return;
    }
}

// The code's subgroup from the box's anchor kind; a change redraws the whole area.
void BoxCodeRewriteSubgroup(BYTE bKind)
{
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v) || v.bCode != kBoxCodeGroup || v.pCode == nullptr)
        return;
    const BYTE bSubgroup = BoxCodeSubgroupOf(bKind);
    if (v.pCode[1] == bSubgroup)
        return;
    v.pCode[1] = bSubgroup;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
}

}  // namespace

namespace {

// How many times in a row the box codes may lay the lines beside them out again: boxes whose
// places follow the lines they move (or each other) would otherwise chase them down the page.
constexpr int kBoxRelaysInARow = 3;

// Whether a box's code lays the lines out again for a change of fChanged; a placement that
// changed nothing ends the row.
bool RelayAllowed(bool fChanged)
{
    static int s_cRelays = 0;
    if (!fChanged) {
        s_cRelays = 0;
        return false;
    }
    return ++s_cRelays <= kBoxRelaysInARow;
}

}  // namespace

int FmtApplyBoxCode(int replay, BYTE* /*pData*/, BYTE bSubgroup)
{
    FMTSTATE& f = g_fmt;
    // A box whose code lies in deleted text kept for undo stands on no page: its deletion took it
    // from the box list and its page, and undo gives it back with the code.
    if (EngKeptDepth() != 0)
        return 0;
    const DWORD dwOffset = EngTextCursorOffset();
    if (BoxCodeTellsTree())
        EngCallHook(g_engHooks.pfnSgmlTreeNoteBox, dwOffset, FALSE);
    const bool fFull = replay == 0 || (g_eng.doc.bFmtFlags & kEngFmtReformat) != 0 || BoxCodeEntryStale(bSubgroup);
    if (!fFull) {
        BoxCodeShortPath(bSubgroup);
        f.fmtMode |= kFmtModeSeekEnd;
        return 0;
    }
    if (EngCallHook(g_engHooks.pfnBoxEnsureBlockLists, 0) == 0)
        return 0;
    BOXRECORD* pBox = EngCallHook(g_engHooks.pfnBoxGetRefAtCursor, nullptr);
    if (pBox == nullptr)
        return 0;
    // A box that carries a link counts among the hypertext of a tracked pass.
    if (g_eng.doc.wTrackWord != 0 && EngCallHook(g_engHooks.pfnBoxCodeHasLinkTarget, FALSE, EngMakeCodeWord(kBoxCodeGroup, bSubgroup)))
        ++f.settings.bHyperCount1;
    pBox->bAttach = BYTE((pBox->bAttach & ~kBoxAnchorBits) | (bSubgroup & kBoxAnchorBits));
    const bool fInTable = f.lTablePos != kFmtTablePosUnset;
    // FIXME: the table's own flags (boxes allowed in cells, the web view's cell kind) are not
    // kept yet; every table lets boxes stand in its cells.
    if (fInTable && (pBox->bAttach & kBoxAnchorBits) != kBoxAnchorPage && pBox->fFitsCell == 0) {
        pBox->bAttach = BYTE((pBox->bAttach & ~kBoxAnchorBits) | kBoxAnchorTableChar);
        EngCallHook(g_engHooks.pfnGfxReleaseCachedBitmap, pBox->pCachedImage);
        pBox->pCachedImage = nullptr;
        pBox->alPlaceWords[0] = pBox->alPlaceWords[1] = 0;
    }
    bool fChanged = false;
    const int iFlags = FmtPlaceBox(pBox, &fChanged);
    if ((iFlags & kFmtBoxNoRoom) != 0) {
        if (f.lineTextChars == 0)
            return BoxCodeDefer(pBox, dwOffset);
        if (FmtBalancePage(/*iForce=*/1, /*cPasses=*/1) == 0) {
            EngCallHook(g_engHooks.pfnBoxRecordFree, pBox);
            if (BoxCodeTellsTree())
                EngCallHook(g_engHooks.pfnSgmlTreeNoteBox, dwOffset, TRUE);
            return kBoxCodeRepeat;
        }
        if (!fInTable)
            return BoxCodeDefer(pBox, dwOffset);
    }
    // A stale shape is drawn again once and the code read again with its new picture; one that
    // cannot be drawn again is placed as it stands (the record is no longer stale).
    if (pBox->bContentKind == kBoxContentShape && pBox->fShapeStale != 0) {
        if (const WORD wGraphic = EngCallHook(g_engHooks.pfnBoxRegenerateShapeGraphic, WORD(0), pBox); wGraphic != 0) {
            BoxCodeRewriteGraphicId(wGraphic);
            EngCallHook(g_engHooks.pfnBoxRecordFree, pBox);
            return kBoxCodeRepeat;
        }
    }
    // A character box takes its room on its line: its width, and its height above and below the baseline.
    if ((pBox->bAttach & kBoxAnchorBits) == kBoxAnchorChar || (pBox->bAttach & kBoxAnchorBits) == kBoxAnchorTableChar)
        FmtApplyBoxLineFigures(pBox);
    // The placement entry, then the box's page record on the page's box list, where the page
    // display draws it and a click finds it.
    BOXPLACEENTRY place{};
    FmtFillBoxPlacement(*pBox, &place);
    EngCallHook(g_engHooks.pfnBoxKeepPlacement, &place);
    DSPBOX rec{};
    FmtFillBoxPageRecord(&rec, *pBox);
    DSPBOX was{};
    DAMLIST& boxes = g_eng.doc.aLists[kDspListBoxes];
    const bool fWas = pBox->iBoxNumber < boxes.cRecords && DAMcopy(&boxes, pBox->iBoxNumber, &was) != 0;
    (void)BoxAddToPageList(rec, pBox->iBoxNumber);
    // The room the box leaves the lines beside it changed: the page's lines from above the box
    // (where it stands now or stood) are laid out again around it, and the code is read again.
    // While a box's text is typed in place, the page is laid out through the box for its drawing:
    // the lines beside a changed box are laid out again once the typing in place ends.
    static bool s_fRelayPending = false;
    const bool fFlowChanged = FmtFlowChangedBy(fWas ? &was : nullptr, rec);
    if (fFlowChanged && g_engInPlace.hText != nullptr)
        s_fRelayPending = true;
    else if (RelayAllowed(fFlowChanged || s_fRelayPending)) {
        s_fRelayPending = false;
        const LONG lTop = fWas && was.pageId == rec.pageId ? std::min<LONG>(was.y, rec.y) : rec.y;
        if (FmtRelayLinesBesideBox(lTop) == 0) {
            EngCallHook(g_engHooks.pfnBoxRecordFree, pBox);
            return kBoxCodeRepeat;
        }
    }
    // The line the box stands on keeps to the room the box leaves it (laying the box out measured
    // its content through the formatter's state).
    FmtUpdateLineLimits();
    EngCallHook(g_engHooks.pfnBoxPlacementDone);
    BoxCodeRewriteSubgroup(pBox->bAttach & kBoxAnchorBits);
    BoxCodeTrackStyle(*pBox, BoxCodeSubgroupOf(pBox->bAttach & kBoxAnchorBits));
    EngCallHook(g_engHooks.pfnBoxRecordFree, pBox);
    f.fmtMode |= kFmtModeSeekEnd;
    return 0;
}
