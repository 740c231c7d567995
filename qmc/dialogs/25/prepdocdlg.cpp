// prepdocdlg.cpp: the preparing-to-print notice: the message measured to fit two thirds of the
// screen, the information icon beside it, both centred on each other, the window sized to them.
#include "dialogs/25/prepdocdlg.h"

#include "engine/engstate.h"
#include "platform/afx/wnddc.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/win/cursor.h"
#include "platform/win/heap.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CPrepDocPrintDlg, CDialog)

BEGIN_MESSAGE_MAP(CPrepDocPrintDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr int kIconEdge = 20;        // the icon's distance from the left and top edges
constexpr int kTextGap = 12;         // between the icon and the text
constexpr int kIconSize = 32;
constexpr LONG kMeasureHeight = 1024;
static_assert(kPrepDocMeasureFlags == 0x25080 && kPrepDocPaintFlags == 0x5084, "the notice's text flags");

}  // namespace

CPrepDocPrintDlg::CPrepDocPrintDlg(const WCHAR16* pwzMessage) : CDialog(kPrepDocPrintTemplate)
{
    const UINT cch = pwzMessage != nullptr ? wstrlen(pwzMessage) : 0;
    m_pwzMessage = static_cast<WCHAR16*>(HeapAlloc(EngHeap(), 0, (cch + 1) * sizeof(WCHAR16)));
    if (m_pwzMessage == nullptr)
        return;
    if (cch != 0)
        std::memcpy(m_pwzMessage, pwzMessage, cch * sizeof(WCHAR16));
    m_pwzMessage[cch] = 0;
}

CPrepDocPrintDlg::~CPrepDocPrintDlg()
{
    EngHeapFree(m_pwzMessage);
}

BOOL CPrepDocPrintDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hIcon = LoadIconA(nullptr, IDI_INFORMATION);
    // The message wraps within two thirds of the screen's width.
    RECT rcMeasure{0, 0, GetSystemMetrics(SM_CXSCREEN) * 2 / 3, kMeasureHeight};
    const HDC hdc = GetDC(m_hWnd);
    if (hdc != nullptr) {
        (void)TpiWzDrawText(hdc, m_pwzMessage, &rcMeasure, kPrepDocMeasureFlags);
        ReleaseDC(m_hWnd, hdc);
    }
    const LONG cxText = rcMeasure.right - rcMeasure.left;
    const LONG cyText = rcMeasure.bottom - rcMeasure.top;
    // Icon and text are centred on each other: the taller decides the height.
    const LONG cyContent = std::max<LONG>(cyText, kIconSize);
    m_ptIcon = {kIconEdge, kIconEdge + (cyContent - kIconSize) / 2};
    m_rcText.left = kIconEdge + kIconSize + kTextGap;
    m_rcText.top = kIconEdge + (cyContent - cyText) / 2;
    m_rcText.right = m_rcText.left + cxText;
    m_rcText.bottom = m_rcText.top + cyText;
    // The window: the content with the margins on both sides, the frame and the caption; centred.
    RECT rcWindow{0, 0, m_rcText.right + kIconEdge, kIconEdge + cyContent + kIconEdge};
    const DWORD dwStyle = DWORD(GetWindowLongA(m_hWnd, GWL_STYLE));
    const DWORD dwExStyle = DWORD(GetWindowLongA(m_hWnd, GWL_EXSTYLE));
    AdjustWindowRectEx(&rcWindow, dwStyle, FALSE, dwExStyle);
    const int cx = rcWindow.right - rcWindow.left;
    const int cy = rcWindow.bottom - rcWindow.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - cx) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - cy) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CPrepDocPrintDlg::OnPaint()
{
    CPaintDC dc(this);
    if (m_hIcon != nullptr)
        DrawIcon(dc.m_hDC, m_ptIcon.x, m_ptIcon.y, m_hIcon);
    const int nOldMode = SetBkMode(dc.m_hDC, TRANSPARENT);
    RECT rc = m_rcText;
    (void)TpiWzDrawText(dc.m_hDC, m_pwzMessage, &rc, kPrepDocPaintFlags);
    SetBkMode(dc.m_hDC, nOldMode);
}
