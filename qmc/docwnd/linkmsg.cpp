// linkmsg.cpp: the document window's registered messages: characters from the program's other
// windows ("QM_CHAR") and the requests of the suite's link window.
#include "core/token.h"
#include "display/dspseams.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/keyboard.h"
#include "docwnd/wndstate.h"
#include "engine/seamlog.h"
#include "platform/maker/qstr/qstrtypes.h"

namespace {

constexpr WORD kVwCmdKeyType = 2;
constexpr WORD kVwCmdEnterKey = 0x8199;
constexpr int kVwTypedScrollPercent = 45;

}  // namespace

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
        CQMToken tok(kVwCmdKeyType);
        if (tok.SetParamCount(1) != 0 && tok.SetParamString(0, pwzText) != 0)
            (void)tok.Send();
        (void)TokSendIntegers(kVwCmdEnterKey, {});
        DspScrollCursorToPercent(kVwTypedScrollPercent);
        return 0;
    }
    case kVwLinkSuspendMouse:
        g_vwWnd.fMouseSuspended = TRUE;
        return 0;
    case kVwLinkResumeMouse:
        g_vwWnd.fMouseSuspended = FALSE;
        return 0;
    case kVwLinkHelpContext:
        // SEAM: the context of the point comes from its hit list, which hit-testing builds;
        // until it lands the request finds no context.
        EngSeamRecord("VwLinkHelpContext");
        return 0;
    default:
        return 0;
    }
}
