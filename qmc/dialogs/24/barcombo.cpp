// barcombo.cpp: the property bar's face, size and style boxes filled as their lists open.
#include "dialogs/24/barcombo.h"

#include "bars/propbar/fontlists.h"
#include "cmdnumbers.h"
#include "dialogs/21/stylecombo.h"
#include "format/fonts/fontboxes.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Pixels beside an entry's text in a dropped list: the margins and a face's own drawing, which
// runs wider than the box's font.
constexpr LONG kDroppedMargins = 24;

// The box's field shows the value at the cursor; its entry of that text is selected.
void SelectFieldText(HWND hCombo)
{
    const int cch = GetWindowTextLengthA(hCombo);
    std::string text(size_t(cch > 0 ? cch : 0) + 1, '\0');
    text.resize(size_t(std::max(0, GetWindowTextA(hCombo, text.data(), int(text.size())))));
    const LRESULT i = SendMessageA(hCombo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (i != CB_ERR)
        (void)SendMessageA(hCombo, CB_SETCURSEL, WPARAM(i), 0);
}

void FillSizes(HWND hCombo)
{
    if (SendMessageA(hCombo, CB_GETCOUNT, 0, 0) != 0)
        return;
    for (int n : kDlgComboSizes) {
        const std::string text = std::to_string(n);
        (void)SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// The dropped list is at least as wide as its widest entry in the box's font, with room for the
// scroll bar and the margins, never narrower than the box: a face or style name is not cut off.
void FitDroppedWidth(HWND hCombo)
{
    const HDC hdc = GetDC(hCombo);
    if (hdc == nullptr)
        return;
    const auto hFont = reinterpret_cast<HFONT>(SendMessageA(hCombo, WM_GETFONT, 0, 0));
    const HGDIOBJ hOld = hFont != nullptr ? SelectObject(hdc, hFont) : nullptr;
    LONG cxWidest = 0;
    const LRESULT c = SendMessageA(hCombo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < c; ++i) {
        const LRESULT cch = SendMessageA(hCombo, CB_GETLBTEXTLEN, WPARAM(i), 0);
        if (cch <= 0)
            continue;
        std::string text(size_t(cch) + 1, '\0');
        (void)SendMessageA(hCombo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
        SIZE size{};
        if (GetTextExtentPoint32A(hdc, text.c_str(), int(std::strlen(text.c_str())), &size))
            cxWidest = std::max(cxWidest, size.cx);
    }
    if (hOld != nullptr)
        SelectObject(hdc, hOld);
    ReleaseDC(hCombo, hdc);
    RECT rc{};
    GetWindowRect(hCombo, &rc);
    const LONG cxWant = cxWidest + GetSystemMetrics(SM_CXVSCROLL) + kDroppedMargins;
    (void)SendMessageA(hCombo, CB_SETDROPPEDWIDTH, WPARAM(std::max<LONG>(cxWant, rc.right - rc.left)), 0);
}

}  // namespace

LRESULT DlgBarComboOpen(const BARNOTIFY* pNotify, BARINFO* /*pBar*/)
{
    if (pNotify == nullptr || pNotify->pControl == nullptr)
        return 1;
    const BARCONTROL& c = *pNotify->pControl;
    if ((c.wKind & kBarCtlInert) != 0)
        return kDlgComboInert;
    const HWND hCombo = c.hWnd;
    if (hCombo == nullptr)
        return 1;
    switch (pNotify->wCommand) {
    case kCmdPowerFont: {
        // The field shows the face at the cursor before the list selects it.
        FNTBOXREQUEST request{kCmdPowerFont, {}};
        (void)DspFontBoxText(&request);
        (void)SetWindowTextA(hCombo, request.text.c_str());
        (void)BarFillFaceList(hCombo);
        FitDroppedWidth(hCombo);
        break;
    }
    case kCmdPowerSize: {
        FNTBOXREQUEST request{kCmdPowerSize, {}};
        (void)DspFontBoxText(&request);
        FillSizes(hCombo);
        (void)SetWindowTextA(hCombo, request.text.c_str());
        SelectFieldText(hCombo);
        break;
    }
    case kCmdPowerStyle:
        (void)DlgFillStyleCombo(hCombo, TRUE);
        FitDroppedWidth(hCombo);
        break;
    default:
        return 1;
    }
    // FIXME: resting on an entry is to preview it (a preview opened with the box as the owner of
    // timer 10); opened here it kept the caret hidden and the typing after the choice unseen.
    return 1;
}
