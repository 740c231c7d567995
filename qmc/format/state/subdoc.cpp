// subdoc.cpp: code searches that go into the sub-documents they pass.
#include "format/state/subdoc.h"

#include "engine/anchors.h"
#include "engine/docselect.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/subdocopen.h"
#include "engine/subdocs.h"
#include "engine/textstore.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "format/interp/codeview.h"
#include "format/state/linewalk.h"

#include <vector>

namespace {

// The codes that hold a sub-document's text: headers and footers, notes, boxes, comments.
constexpr WORD kFindSubdocCodes[] = {0xFFD6, 0xFFD7, 0xFFDF, 0x1DD4};
// No text nests deeper than this; a search never enters more sub-documents than this in a row.
constexpr int kMaxSearchSteps = 4096;

bool IsSubdocCode(WORD w)
{
    return FmtCodeListMatch(w, kFindSubdocCodes, UINT(std::size(kFindSubdocCodes)));
}

DWORD FindCodeSizeAfter()
{
    FMTCODEVIEW v{};
    return FmtDecodeAfter(&v) ? v.cbSize : 0;
}

}  // namespace

int FmtFindCodeAcrossSubdocs(const WORD* pwCodes, BYTE bFlags)
{
    std::vector<WORD> want;
    for (const WORD* p = pwCodes; p != nullptr && *p != 0; ++p)
        want.push_back(*p);
    const bool bBack = (bFlags & kFmtFindBackward) != 0;
    const bool bEnter = (bFlags & kFmtFindNoSubdocs) == 0;
    // The search list: the codes asked for, and the sub-document codes it stops at to enter them.
    std::vector<WORD> list = want;
    if (bEnter)
        list.insert(list.end(), std::begin(kFindSubdocCodes), std::end(kFindSubdocCodes));
    for (int iStep = 0; iStep < kMaxSearchSteps; ++iStep) {
        const int iFound = bBack ? EngFindCodesBack(list.data(), UINT(list.size()))
                                 : EngFindCodeInListForward(list.data(), UINT(list.size()));
        if (iFound == 0) {
            // Forward the search stops after the code: stand before it again.
            if (!bBack && EngFindCodesBack(list.data(), UINT(list.size())) != 0)
                return 1;
            const WORD w = EngCodePeek();
            if (FmtCodeListMatch(w, want.data(), UINT(want.size()))) {
                if ((bFlags & kFmtFindPastCode) != 0)
                    EngTextMoveForward(FindCodeSizeAfter());
                if ((bFlags & kFmtFindRefresh) != 0)
                    FmtRefreshAtCursor(0);
                return 0;
            }
            if (IsSubdocCode(w)) {
                const DOCSTATE* hBefore = g_eng.hDocCurrent;
                if (EngCodeHandlerAllows(nullptr) != 0 && g_eng.hDocCurrent != hBefore) {
                    // Inside the sub-document the search starts at its top, or its end backward.
                    if (bBack)
                        EngTextMoveForwardLong(LONG(EngTextLength() - EngTextCursorOffset()));
                    continue;
                }
            }
            // Not entered: pass over the code.
            if (!bBack)
                EngTextMoveForward(FindCodeSizeAfter());
            continue;
        }
        // The end of this text: go on in the parent, behind the sub-document's code.
        if (EngCurrentParent() == nullptr)
            return 1;
        const DOCSTATE* hBefore = g_eng.hDocCurrent;
        EngSubDocLeave();
        if (g_eng.hDocCurrent == hBefore)
            return 3;
        if (!bBack)
            EngTextMoveForward(FindCodeSizeAfter());
    }
    return 1;
}

int FmtLeaveSubdocument()
{
    constexpr WORD kCodeNoteReference = 5331;   // 0xD3/0x14
    int iResult = 0;
    switch (g_eng.doc.wContextKind) {
    case kEngKindNote:
    case kEngKindNote2:
    case kEngKindNoteListed:
        // The cursor goes before the note's reference. The note numbers of every page are the
        // formatter's: the pass the note's close asks for counts them again from there.
        (void)FmtFindCodeAround(kCodeNoteReference, 0);
        break;
    case kEngKindBoxContent:
        iResult = EngCallHook(g_engHooks.pfnLeaveBoxContent, 0);
        break;
    case kEngKindBoxText:
    case kEngKindTableText:
        iResult = EngCallHook(g_engHooks.pfnTableSubDocExit, 0, g_eng.doc.wContextKind);
        break;
    default:
        // An edited header or footer stores its layout into the pages that show it as the
        // engine closes it (FmtStoreAreaLayout, from EngCloseHeaderFooter).
        break;
    }
    FmtGotoSavedMark();
    (void)FmtRefreshAtCursor(0);
    return iResult;
}

int FmtLeaveToParentAnchor(int fForce, int fStepOver)
{
    DOCSTATE* hParent = EngCurrentParent();
    DOCSTATE* hHere = g_eng.hDocCurrent;
    if (hParent == nullptr || hHere == nullptr)
        return 0;
    // The anchor is read while the sub-document is current: its family's key index names it.
    const LONG lAnchor = EngAnchorValue(hHere, g_eng.doc.wAnchorId);
    const DOCSTATE* pParent = EngDocFields(hParent);
    FmtSwitchToDocument(pParent != nullptr ? pParent->wTextId : 0, fForce);
    if (g_eng.hDocCurrent != hParent)
        (void)EngSelectDocument(hParent);
    if (g_eng.hDocCurrent == hHere)
        return 0;
    if (lAnchor >= 0 && DWORD(lAnchor) <= EngTextLength()) {
        EngTextMoveRawTo(DWORD(lAnchor));
        if (fStepOver != 0)
            (void)FmtCodeAdvance();
    }
    return 1;
}
