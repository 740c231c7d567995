// place.cpp: the placement of the box being edited at a page point (box command 0x013C).
#include "boxes/commands/place.h"

#include "boxes/commands/executor.h"
#include "boxes/commands/internal.h"
#include "boxes/edit/editcycle.h"
#include "boxes/model/boxattrs.h"
#include "core/token.h"
#include "display/lines/dsppage.h"
#include "engine/codeover.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fmtstaterec.h"
#include "engine/markers.h"
#include "engine/pagefind.h"
#include "engine/stepping.h"
#include "format/breaks/linemeasure.h"
#include "format/markgoto.h"
#include "tables/boxedit.h"

#include <algorithm>

namespace {

// Moves by n characters, then to the text under the point (x, y) of the page the cursor then
// stands on (1/1200 inch from the page's top-left corner).
void GotoPagePoint(LONG nChars, LONG x, LONG y)
{
    if (g_engHooks.pfnMoveByChars != nullptr)
        g_engHooks.pfnMoveByChars(nChars);
    if (const DSPPAGE* pPage = FmtCurrentPage(); pPage != nullptr) {
        x += EngPageViewCurrent() ? LONG(pPage->leftOffset) : 0;
        y += EngPageTopInView(*pPage);
    }
    EngCallHook(g_engHooks.pfnGotoPagePoint, x, y);
}

// The box's code goes to the cursor and the command is applied to its attributes: the code's
// new place is its anchor.
void PlaceHere(BOXREF* pRef, CQMToken* pToken)
{
    BoxMoveCurrentCode();
    BoxApplyCommandToAttrs(nullptr, &pRef->pBox->working, pRef, pToken);
    TblSyncBoxEdit();
}

void GotoCode(const BOXINST* pBox)
{
    EngMarkGoto(pBox->hCurrentMark);
}

// Whether the box's code lies on the page the cursor stands on; the cursor stays where it is.
bool CodeOnCursorPage(const BOXINST* pBox)
{
    const WORD wHere = FmtPageIndex();
    const BYTE hHere = EngMarkHere();
    GotoCode(pBox);
    const WORD wCode = FmtPageIndex();
    EngMarkGoto(hHere);
    EngMarkFree(hHere);
    return wCode == wHere;
}

}  // namespace

int BoxPlaceAtPoint(CQMToken* pToken, BOXREF* pRef)
{
    if (pToken == nullptr || pRef == nullptr || pRef->pBox == nullptr || pToken->m_cParams < 3)
        return 1;
    BOXINST* pBox = pRef->pBox;
    // 1.
    const LONG lKept = BoxParamMeasure(*pToken, 2);
    const LONG nChars = pToken->GetParamShort(0);
    const LONG x = BoxParamMeasure(*pToken, 1);
    TblSyncBoxEdit();
    const LONG lTarget = LONG(g_fmt.docCharCount) + nChars;

    // 2. A page box takes the point where it is placed; a paragraph box is placed once from the
    // point; a character box follows its code, which may land beside the point, so it is placed
    // again from its code when the first place misses.
    const BYTE bKind = pBox->working.position.bAnchor & kBoxAnchorBits;
    if (bKind == kBoxAnchorPage) {
        GotoPagePoint(nChars, x, lKept);
        EngCallHook(g_engHooks.pfnRepeatUpdate);
        // Only the page of a page box's code counts: the code keeps its place in the text of
        // its own page, and goes to the text under the point on another.
        if (CodeOnCursorPage(pBox)) {
            BoxApplyCommandToAttrs(nullptr, &pBox->working, pRef, pToken);
            TblSyncBoxEdit();
        } else {
            PlaceHere(pRef, pToken);
        }
        pToken->SetParamTypeX(2, lKept);
        return 0;
    }
    int cTries = kBoxPlaceTries;
    bool fDirect = false;          // the try places the box where the cursor stands
    BYTE hTableMark = kEngMarkNone;
    LONG lBelowTop = 0;            // the wanted position's depth below the line's top
    if (bKind == kBoxAnchorParagraph) {
        GotoPagePoint(nChars, x, lKept);
        cTries = 1;
        if ((g_eng.doc.bTableState & kEngTableIn) != 0) {
            hTableMark = EngMarkHere();
            lBelowTop = std::max<LONG>(0, lKept - EngCallHook(g_engHooks.pfnCursorLineTop, 0));
        } else {
            fDirect = true;
        }
    }

    // 3.
    try {
        for (int iTry = 0; iTry < cTries; ++iTry) {
            if (!fDirect) {
                GotoCode(pBox);
                g_eng.doc.bFmtFlags |= kEngFmtReformat;
                (void)EngStepOverCode();
                if (hTableMark != kEngMarkNone) {
                    EngMarkGoto(hTableMark);
                    pToken->SetParamTypeX(2, EngCallHook(g_engHooks.pfnCursorLineTop, 0) + lBelowTop);
                } else {
                    GotoCode(pBox);
                    GotoPagePoint(lTarget - LONG(g_fmt.docCharCount), x, lKept);
                }
            }
            PlaceHere(pRef, pToken);
            // The code's line laid out again lays the box out where it now stands.
            GotoCode(pBox);
            (void)EngForwardToLineEnd();
            GotoCode(pBox);
            const LONG* al = pBox->working.alLaidOut;
            if (al[0] == x && al[1] == BoxParamMeasure(*pToken, 2))
                break;
        }
    } catch (...) {
        EngMarkFree(hTableMark);
        pToken->SetParamTypeX(2, lKept);
        throw;
    }

    // 4.
    EngMarkFree(hTableMark);
    pToken->SetParamTypeX(2, lKept);
    return 0;
}
