// delaybar.cpp: the delay-codes feature bar.
#include "frame/featbar/delaybar.h"

#include "cmdnumbers.h"
#include "commands/formatcmds.h"
#include "core/token.h"
#include "frame/featbar/bartips.h"
#include "frame/featbar/featbar.h"
#include "frame/seams.h"
#include "platform/afx/winapp.h"
#include "platform/win/winuser.h"

#include <iterator>

namespace {

constexpr WORD kDbBarTemplate = 201;

// The delay-codes bar's buttons and the commands they send.
constexpr UINT kDbBarClose = 60;
struct DBBARBUTTON {
    UINT uControl;
    WORD wCommand;
};
constexpr DBBARBUTTON kDbBarButtons[] = {
    {61, 0x80DE},   // FigureRetrieveDlg
    {62, 0x80EF},   // PaperSizeDlg
    {63, 0x8010},   // HeaderFooterDlg
    {64, 0x8064},   // WatermarkDlg
};
// The tips of the bar's buttons: the close and the four commands.
constexpr BARHINT kDbBarHints[] = {
    {60, 0, 3707}, {61, 0, 3708}, {62, 0, 3709}, {63, 0, 3710}, {64, 0, 3711},
};

int DbSendPlain(WORD wCommand)
{
    CQMToken tok(wCommand);
    return tok.Send();
}

}  // namespace

INT_PTR EdtDelayCodesBarProc(HWND /*hBar*/, UINT uMsg, WPARAM wParam, LPARAM /*lParam*/)
{
    if (uMsg == WM_DESTROY) {
        if (g_edtDelayCodes.fRevealSwitchedOn) {
            g_edtDelayCodes.fRevealSwitchedOn = FALSE;
            // A window that is going takes its codes view with it.
            if (!FrmDocWndDestroying())
                (void)TokSendIntegers(kCmdRevealCodes, {0});
        }
        return 0;
    }
    if (uMsg != WM_COMMAND)
        return 0;
    const UINT uControl = LOWORD(wParam);
    if (uControl == kDbBarClose || uControl == UINT(kFrmBarCloseButton)) {
        FrmCloseFeatureBar(kFrmBarDelayCodes);
        (void)DbSendPlain(kCmdSubstructureExit);
        return 0;
    }
    for (const DBBARBUTTON& b : kDbBarButtons) {
        if (b.uControl == uControl) {
            (void)DbSendPlain(b.wCommand);
            return 0;
        }
    }
    return 0;
}

BOOL FrmShowDelayCodesBar()
{
    FrmSetBarHints(kFrmBarDelayCodes, kDbBarHints, static_cast<int>(std::size(kDbBarHints)));
    return FrmShowFeatureBar(AfxGetResourceHandle(), kFrmBarDelayCodes, EdtDelayCodesBarProc, kDbBarTemplate) != 0;
}
