// linkmsg.cpp: the document window's registered messages: characters from the program's other
// windows ("QM_CHAR") and the requests of the suite's link window.
#include "cmdnumbers.h"
#include "core/linkhelpreq.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "docwnd/comments.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/mouse.h"
#include "docwnd/hittest.h"
#include "docwnd/keyboard.h"
#include "display/viewpos.h"
#include "docwnd/uphooks.h"
#include "docwnd/wndstate.h"
#include "engine/enghooks.h"
#include "engine/tokenparam.h"
#include "platform/maker/qstr/qstrtypes.h"

#include <cstddef>

namespace {

constexpr int kVwTypedScrollPercent = 45;

// The help context query of a document window.
constexpr DWORD kVwHelpPointQuery = 0x100000;   // the record asks about a point of a document window
constexpr DWORD kVwHelpIgnoreContext = 0x8000;  // look at the point even when the record has a context
constexpr DWORD kVwHelpContextMax = 767;
constexpr LRESULT kVwHelpAnswered = 32;
constexpr DWORD kVwHelpNone = 514;
constexpr DWORD kVwHelpGoOn = 537;              // a margin: kept while the walk looks further

// Hit keys that settle the context at once.
struct VWHELPKEY {
    WORD wKey;
    DWORD dwContext;
};
constexpr VWHELPKEY kVwHelpKeys[] = {
    {214, 536}, {470, 536}, {726, 536}, {982, 536}, {1238, 536}, {1494, 536},
    {215, 549}, {727, 549},
    {722, 544}, {6865, 544}, {7121, 544},
    {991, 567},
    {1235, 552},
    {2516, 551}, {3796, 551}, {4052, 551}, {5331, 551}, {15060, 551}, {15316, 551},
    {2768, 538}, {3024, 538},
    {7636, 540},
    {12756, 542},
};

// The context of a box hit by the content kind of its box (hit value: box number + 1).
DWORD VwHelpBoxContext(LONG lBox)
{
    switch (EngCallHook(g_wndUpHooks.pfnQueryEnvValue, 0, kCmdEnvBoxContentType, int(lBox))) {
    case 1: return 562;
    case 3: return 561;
    case 4: return 563;
    default: return 564;
    }
}

// Whether the field at offset cbOffset of cbField bytes lies inside the requester's record.
bool VwHelpFieldIn(const LINKHELPREQ& r, size_t cbOffset, size_t cbField)
{
    return r.cbSize >= cbOffset + cbField;
}
#define VW_HELP_FIELD_IN(r, field) VwHelpFieldIn((r), offsetof(LINKHELPREQ, field), sizeof(LINKHELPREQ::field))

// The context query of the link window: a context the record brings, else the context of what
// lies under the record's screen point in hWnd. 0 for a record that is not such a query or is
// too short for the fields it needs.
LRESULT VwLinkHelpContext(HWND hWnd, LINKHELPREQ* pReq)
{
    if (pReq == nullptr || !VW_HELP_FIELD_IN(*pReq, dwRequestFlags) || !VW_HELP_FIELD_IN(*pReq, dwContext))
        return 0;
    if ((pReq->dwRequestFlags & kVwHelpPointQuery) == 0)
        return 0;
    if ((pReq->dwRequestFlags & kVwHelpIgnoreContext) == 0) {
        if (!VW_HELP_FIELD_IN(*pReq, dwRecordContext))
            return 0;
        if (pReq->dwRecordContext != 0) {
            if (pReq->dwRecordContext > kVwHelpContextMax)
                return 0;
            pReq->dwContext = pReq->dwRecordContext;
            return kVwHelpAnswered;
        }
    }
    if (!VW_HELP_FIELD_IN(*pReq, ptScreen))
        return 0;
    DWORD dwContext = kVwHelpNone;
    // Only the window of the active view has a hit list to give.
    const VIEWSTATE* pView = VwWindowView(hWnd);
    if (pView != nullptr && pView == VwActiveView()) {
        POINT pt = pReq->ptScreen;
        ScreenToClient(hWnd, &pt);
        dwContext = VwHelpContextAtPoint(VwViewToDoc(pt));
    }
    pReq->dwContext = dwContext;
    return kVwHelpAnswered;
}
#undef VW_HELP_FIELD_IN

}  // namespace

DWORD VwHelpContextOfHits(const TOKENPARAM* pHits, int cCells)
{
    DWORD dwKept = 0;
    for (int i = 0; pHits != nullptr && i + 2 < cCells; i += 3) {
        const auto wKey = WORD(pHits[i].GetValue());
        const LONG lValue = pHits[i + 1].GetValue();
        switch (wKey) {
        case 209: case 210: case 465: case 466:
            if (lValue == 1)
                return 544;
            dwKept = kVwHelpGoOn;
            continue;
        case 223: case 479: case 735:
            return VwHelpBoxContext(lValue);
        case 6099:
            dwKept = 550;
            break;
        default:
            for (const VWHELPKEY& k : kVwHelpKeys) {
                if (k.wKey == wKey)
                    return k.dwContext;
            }
            break;
        }
        if (dwKept != 0 && dwKept != kVwHelpGoOn)
            break;
    }
    return dwKept != 0 ? dwKept : kVwHelpNone;
}

DWORD VwHelpContextAtPoint(POINT ptDoc)
{
    TOKENPARAM cells[2];
    cells[0].Init();
    cells[1].Init();
    (void)cells[0].SetTypeF(ptDoc.x, 0);
    (void)cells[1].SetTypeF(ptDoc.y, 0);
    int cCells = 0;
    TOKENPARAM* pHits = VwHitTest(0x4105, cells, 2, &cCells);
    const DWORD dwContext = VwHelpContextOfHits(pHits, cCells);
    (void)EngParamArrayFree(pHits);
    return dwContext;
}

LRESULT CDocClientWnd::OnQmChar(WPARAM wParam, LPARAM lParam)
{
    g_vwWnd.fImmediateFlush = TRUE;
    OnChar(wParam, LOWORD(lParam));
    return 0;
}

LRESULT CDocClientWnd::OnLinkMessage(WPARAM wParam, LPARAM lParam)
{
    switch (wParam) {
    case kVwLinkTypeChar:
        OnChar(kVwKeyRegistered, lParam);
        return 0;
    case kVwLinkTypeText: {
        const auto* pwzText = reinterpret_cast<LPCWSTR16>(lParam);
        if (pwzText == nullptr)
            return 0;
        CQMToken tok(kCmdKeyType);
        if (tok.SetParamCount(1) != 0 && tok.SetParamString(0, pwzText) != 0)
            (void)tok.Send();
        (void)TokSendIntegers(kCmdEnterKey, {});
        DspScrollCursorToPercent(kVwTypedScrollPercent);
        return 0;
    }
    case kVwLinkSuspendMouse:
        g_vwMouse.suspended = true;
        return 0;
    case kVwLinkResumeMouse:
        g_vwMouse.suspended = false;
        return 0;
    case kVwLinkHelpContext:
        return VwLinkHelpContext(m_hWnd, reinterpret_cast<LINKHELPREQ*>(lParam));
    default:
        return 0;
    }
}
