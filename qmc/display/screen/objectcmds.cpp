// objectcmds.cpp: EditObject and the moves to a code it makes.
#include "display/screen/objectcmds.h"

#include "cmdnumbers.h"
#include "display/screen/highlight.h"
#include "display/screen/screenctx.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/markers.h"
#include "engine/statetest.h"
#include "engine/textstore.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "display/dspstate.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<WORD, 9> kMarginIconCodes = {1235, 2516, 3796, 4052, 5331, 7636, 12756, 15060, 15316};

// Answers of FmtCodeAdvance that end a walk: the end of the text, a raw or stopped step.
constexpr WORD kObjStepEnd = 0;
constexpr WORD kObjStepStopped = 0xFFFF;

// The sub-document kinds of the two notes.
constexpr WORD kObjNoteContext = 1;
constexpr WORD kObjNote2Context = 2;

LONG ObjParam(const CQMToken& tok, UINT i)
{
    return tok.HasParam(i) ? tok.ParamValue(i) : 0;
}

// Sends command wNumber with one integer parameter; its answer.
int ObjSendWithValue(WORD wNumber, LONG lValue)
{
    CQMToken tok(wNumber);
    if (tok.SetParamCount(1) == 0 || tok.SetParamInteger(0, lValue) == 0)
        return kDspObjRefused;
    return tok.Send();
}

int ObjSend(WORD wNumber)
{
    CQMToken tok(wNumber);
    return tok.Send();
}

}  // namespace

bool DspIsMarginIconCode(WORD wCode)
{
    return std::find(kMarginIconCodes.begin(), kMarginIconCodes.end(), wCode) != kMarginIconCodes.end();
}

BOOL DspGotoCodeAt(WORD /*wCode*/, DWORD dwPosition, int iKind)
{
    return EngCallHook(g_engHooks.pfnGotoCodeOfKind, 1, dwPosition, iKind) != 0 ? TRUE : FALSE;
}

namespace {

// From the top, forwards until the character count reaches dwPosition; false when the text ends
// or the walk is stopped first.
bool ObjAdvanceToPosition(DWORD dwPosition)
{
    (void)EngGotoTop();
    while (g_fmt.docCharCount < dwPosition) {
        const WORD w = FmtCodeAdvance();
        if (w == kObjStepEnd || w == kObjStepStopped)
            return false;
    }
    return true;
}

}  // namespace

int DspGotoIconCode(WORD wCode, DWORD dwPosition, UINT cCount)
{
    // The formatted position: from the top, forwards until the character count reaches it.
    if (!ObjAdvanceToPosition(dwPosition))
        return 0;
    // Then over at most cCount codes until the icon code.
    for (UINT i = 0; i < cCount; ++i) {
        const WORD w = FmtCodeAdvance();
        if (w == kObjStepEnd || w == kObjStepStopped)
            return 0;
        if (w == wCode) {
            (void)FmtCodeRetreat();
            return 1;
        }
    }
    return 0;
}

bool DspFindLineIcon(DWORD dwStart, DWORD dwEnd, DSPICONREF* pRef)
{
    const BYTE hMark = EngMarkHere();
    bool fFound = false;
    // The formatted position of the line's start: formatted from the top up to its first code.
    (void)EngGotoTop();
    bool fOk = true;
    while (fOk && EngTextCursorOffset() < dwStart) {
        const WORD w = FmtCodeAdvance();
        fOk = w != kObjStepEnd && w != kObjStepStopped;
    }
    const DWORD dwPosition = g_fmt.docCharCount;
    // Counted from where DspGotoIconCode starts counting, so that it finds the same code.
    if (fOk && ObjAdvanceToPosition(dwPosition)) {
        // Codes before the line's start that share its position are counted, never taken.
        for (UINT c = 1; EngTextCursorOffset() < dwEnd; ++c) {
            const bool fOnLine = EngTextCursorOffset() >= dwStart;
            const WORD w = FmtCodeAdvance();
            if (w == kObjStepEnd || w == kObjStepStopped)
                break;
            if (fOnLine && DspIsMarginIconCode(w)) {
                *pRef = DSPICONREF{w, dwPosition, c};
                fFound = true;
                break;
            }
        }
    }
    EngMarkReturn(hMark);
    return fFound;
}

int EditObject(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return kDspObjRefused;
    const WORD wCode = static_cast<WORD>(pToken->ParamValue(0));
    const LONG lSecond = ObjParam(*pToken, 1);
    int nResult = 0;
    switch (wCode) {
    case kDspObjSubstruct:
    case kDspObjSubstruct1:
        switch (EngCallHook(g_engHooks.pfnSubstructureEditState, int(kEdtSubstructNone))) {
        case kEdtSubstructOther: return ObjSend(kCmdSubstructureExit);
        case kEdtSubstructCurrent: return EngCallHook(g_engHooks.pfnResumeSubstructure, 0);
        default: return 0;
        }
    case kDspObjHeader:
    case kDspObjFooter:
    case kDspObjWatermark:
    case kDspObjWatermark2:
        if (DspGotoCodeAt(wCode, static_cast<DWORD>(lSecond), kDspCodeKindHeader))
            return kDspObjRefused;
        nResult = EngCallHook(g_engHooks.pfnOpenSubdocAtCursor, 1);
        break;
    case kDspObjNote:
    case kDspObjNote2: {
        const bool bFirst = wCode == kDspObjNote;
        // The note being edited already stays as it is.
        if (g_eng.doc.wContextKind == (bFirst ? kObjNoteContext : kObjNote2Context))
            return 0;
        if (DspGotoCodeAt(wCode, static_cast<DWORD>(lSecond), bFirst ? kDspCodeKindNote : kDspCodeKindNote2))
            return kDspObjRefused;
        nResult = ObjSend(bFirst ? kDspCmdNoteEdit : kDspCmdNoteEdit2);
        break;
    }
    case kDspObjBox:
    case kDspObjBox1:
    case kDspObjBoxPasted:
        return ObjSendWithValue(kDspCmdBoxSelectEdit, lSecond);
    case kDspObjObject:
        return ObjSendWithValue(kDspCmdObjectEdit, lSecond);
    default:
        if (!DspIsMarginIconCode(wCode))
            return kDspObjRefused;
        if (DspGotoIconCode(wCode, static_cast<DWORD>(lSecond), static_cast<UINT>(ObjParam(*pToken, 2))) == 0)
            return kDspObjRefused;
        break;
    }
    // The cursor moved: the screen updates that waited for the move are made now.
    (void)EngCallHook(g_engHooks.pfnFrmEndDeferredUpdate, 0, TRUE);
    return nResult;
}

int PasteObject(CQMToken* pToken)
{
    // Step 1: the scroll position, the drop marker's point and the insertion point kept.
    VIEWSTATE* v = g_dsp.pView;
    const LONG lLeft = v != nullptr ? v->lLeftPos : 0;
    const LONG lTop = v != nullptr ? v->lTopPos : 0;
    const LONG x = g_dspScreen.trackRect.left;
    const LONG y = g_dspScreen.trackRect.top;
    const BYTE hMark = EngMarkHere();

    // Step 2: the paste itself; a drop the box engine refused ends here.
    const int nResult = EngCallHook(g_engHooks.pfnObjPasteCommand, 1, pToken);
    if (nResult == 0 && !EngCallHook(g_engHooks.pfnBoxDropRefused, FALSE)) {
        // Step 3: back over the pasted code, when one stands there.
        const WORD wCode = FmtCodeRetreat();
        const bool bDrag = EngStateTest(&g_eng.dwStateFlags, kDspStateModeOwnsCursor) != FALSE;
        if (wCode == kDspObjBoxPasted && EngCallHook(g_engHooks.pfnBoxCountSelected, 0) == 0) {
            (void)ObjSendWithValue(kDspCmdBoxSelectEdit, EngCallHook(g_engHooks.pfnBoxNumberAtCursor, LONG(-1)) + 1);
            (void)ObjSend(kCmdBoxOverlap);
            if (bDrag) {
                EngCallHook(g_engHooks.pfnBoxPlaceAtDropPoint, x, y);
            } else {
                CQMToken tok(kDspCmdBoxPosition);
                if (tok.SetParamCount(2) != 0 && tok.SetParamInteger(0, x) != 0 && tok.SetParamInteger(1, y) != 0)
                    (void)tok.Send();
            }
        } else if (wCode == kDspObjObject) {
            (void)ObjSendWithValue(kDspCmdObjectEdit, EngCallHook(g_engHooks.pfnBoxNumberAtCursor, LONG(-1)) + 1);
            EngCallHook(g_engHooks.pfnBoxPlaceAtDropPoint, x, y);
        }
    }
    // Step 4: the insertion point and the scroll position as they were.
    if (hMark != kEngMarkNone)
        EngMarkSeekFree(hMark);
    if (v != nullptr && v->ops != nullptr && (v->lLeftPos != lLeft || v->lTopPos != lTop))
        v->ops->ScrollView(v, lLeft - v->lLeftPos, lTop - v->lTopPos);
    return nResult;
}
