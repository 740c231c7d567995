// framecaption.cpp: the document frame's own caption and border.
#include "frame/framecaption.h"

#include "frame/docframe.h"
#include "platform/win/cursor.h"
#include "platform/win/ncloop.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <string>

namespace {

// A caption box's face: an edge and its glyph.
enum class BOXGLYPH { Close, Max, Restore, Min };

// Draws one caption box into its own copy of the rectangle. The face is first shrunk by one pixel
// a side, so two boxes that share an edge keep a two-pixel strip of caption colour between them.
// The glyph is inset by a quarter of the shorter side, at least 2: an 18 by 18 box gives a 16 by
// 16 face, an inset of 4 and an 8 by 8 glyph.
void DrawBox(HDC hdc, RECT rc, BOXGLYPH glyph)
{
    InflateRect(&rc, -1, -1);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(hdc, &rc, EDGE_RAISED, BF_RECT);
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    const int d = std::max(2, std::min(cx, cy) / 4);
    const RECT rcIn{rc.left + d, rc.top + d, rc.right - d, rc.bottom - d};
    const HPEN hPen = CreatePen(PS_SOLID, 2, GetSysColor(COLOR_BTNTEXT));
    const HGDIOBJ hOld = SelectObject(hdc, hPen);
    // With the null brush Rectangle draws outlines only, so the button face stays visible inside
    // the glyphs.
    const HGDIOBJ hOldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    switch (glyph) {
    case BOXGLYPH::Close:
        MoveToEx(hdc, rcIn.left, rcIn.top, nullptr);
        LineTo(hdc, rcIn.right, rcIn.bottom);
        MoveToEx(hdc, rcIn.right, rcIn.top, nullptr);
        LineTo(hdc, rcIn.left, rcIn.bottom);
        break;
    case BOXGLYPH::Max:
        Rectangle(hdc, rcIn.left, rcIn.top, rcIn.right, rcIn.bottom);
        break;
    case BOXGLYPH::Restore: {
        // The two outlines are offset by a third of the glyph: 8 pixels wide gives 2, so one sits
        // 2 to the right and the other 2 down, both in the same square.
        const int s = (rcIn.right - rcIn.left) / 3;
        Rectangle(hdc, rcIn.left + s, rcIn.top, rcIn.right, rcIn.bottom - s);
        Rectangle(hdc, rcIn.left, rcIn.top + s, rcIn.right - s, rcIn.bottom);
        break;
    }
    case BOXGLYPH::Min:
        MoveToEx(hdc, rcIn.left, rcIn.bottom - 1, nullptr);
        LineTo(hdc, rcIn.right, rcIn.bottom - 1);
        break;
    }
    // The old objects go back first, because a pen still selected into a device context must not
    // be deleted.
    SelectObject(hdc, hOldBrush);
    SelectObject(hdc, hOld);
    DeleteObject(hPen);
}

// The system-menu box's face when the frame's class has no icon (the program's icons are not
// loaded on this platform): a white page, outlined, with its top right corner folded.
void DrawDocumentGlyph(HDC hdc, const RECT& rcBox)
{
    // The page is sized from the box height and centred. An 18 by 18 box gives a page 12 high and
    // 9 wide, starting 4 in and 3 down, with a fold of 3. The minimums keep a shape in very low
    // boxes.
    const int cyBox = rcBox.bottom - rcBox.top;
    const int cyPage = std::max(6, cyBox - 6);
    const int cxPage = std::max(5, cyPage * 3 / 4);
    const int x0 = rcBox.left + ((rcBox.right - rcBox.left) - cxPage) / 2;
    const int y0 = rcBox.top + (cyBox - cyPage) / 2;
    const int nFold = std::max(2, cxPage / 3);
    const POINT apt[5] = {{x0, y0},
                          {x0 + cxPage - nFold, y0},
                          {x0 + cxPage, y0 + nFold},
                          {x0 + cxPage, y0 + cyPage},
                          {x0, y0 + cyPage}};
    const HGDIOBJ hOldBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    const HPEN hPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
    const HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    // Polygon joins the last point to the first, which draws the left side; the two lines after it
    // add the inner edges of the fold.
    Polygon(hdc, apt, 5);
    MoveToEx(hdc, x0 + cxPage - nFold, y0, nullptr);
    LineTo(hdc, x0 + cxPage - nFold, y0 + nFold);
    LineTo(hdc, x0 + cxPage, y0 + nFold);
    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
    DeleteObject(hPen);
}

}  // namespace

// Clears the result first, so a box that does not apply stays an empty rectangle, which is what
// the drawing code tests for. A frame with a border but no caption answers TRUE with only rcBorder
// filled.
BOOL FrmCaptionLayout(HWND hFrame, FRMCAPTIONLAYOUT* pOut)
{
    *pOut = FRMCAPTIONLAYOUT{};
    if (hFrame == nullptr || !IsWindow(hFrame) || IsZoomed(hFrame))
        return FALSE;
    const DWORD dwStyle = static_cast<DWORD>(GetWindowLongA(hFrame, GWL_STYLE));
    RECT rcWin{};
    GetWindowRect(hFrame, &rcWin);
    // The client's place in the window gives the frame's thickness and the caption's height.
    POINT ptClient{0, 0};
    // The top border is taken to be as thick as the left one. With the window at (100, 100) and
    // its client at (104, 122), nFrame is 4 and cyCaption is 22 - 4 = 18.
    ClientToScreen(hFrame, &ptClient);
    const int nFrame = ptClient.x - rcWin.left;
    const int cyCaption = (ptClient.y - rcWin.top) - nFrame;
    const int cx = rcWin.right - rcWin.left;
    pOut->rcBorder = RECT{0, 0, cx, rcWin.bottom - rcWin.top};
    // A minimised frame has no client: it is all caption, as the window layer finds its boxes.
    const RECT rcMinimized = WndMinimizedCaptionRect(dwStyle, cx, rcWin.bottom - rcWin.top);
    const bool fMinimized = !IsRectEmpty(&rcMinimized);
    // WS_CAPTION is made of two style bits, one of them WS_BORDER, so the whole mask is compared;
    // a plain border alone must not count as a caption.
    if (!fMinimized && ((dwStyle & WS_CAPTION) != WS_CAPTION || cyCaption <= 0))
        return nFrame > 0;
    const RECT rcCap = fMinimized ? rcMinimized : RECT{nFrame, nFrame, cx - nFrame, nFrame + cyCaption};
    pOut->rcCaption = rcCap;
    RECT rcTitle = rcCap;
    const int nBox = rcCap.bottom - rcCap.top;
    // All the boxes depend on WS_SYSMENU; without it the title gets the whole bar, whatever the
    // other box styles say.
    if ((dwStyle & WS_SYSMENU) != 0) {
        pOut->rcSysMenu = RECT{rcCap.left, rcCap.top, rcCap.left + nBox, rcCap.bottom};
        rcTitle.left = pOut->rcSysMenu.right;
        // xRight is the left edge of the last box placed, so a missing maximise box lets the
        // minimise box move up to the close box. With a caption from 4 to 196 and boxes of 18,
        // close starts at 178, maximise at 160 and minimise at 142, where the title ends.
        int xRight = rcCap.right - nBox;
        pOut->rcClose = RECT{xRight, rcCap.top, rcCap.right, rcCap.bottom};
        if ((dwStyle & WS_MAXIMIZEBOX) != 0) {
            pOut->rcMax = RECT{xRight - nBox, rcCap.top, xRight, rcCap.bottom};
            xRight -= nBox;
        }
        if ((dwStyle & WS_MINIMIZEBOX) != 0) {
            pOut->rcMin = RECT{xRight - nBox, rcCap.top, xRight, rcCap.bottom};
            xRight -= nBox;
        }
        rcTitle.right = xRight;
    }
    rcTitle.left += 2;
    pOut->rcTitle = rcTitle;
    return TRUE;
}

void FrmDrawFrameCaption(HWND hFrame, HDC hdc, BOOL fActive)
{
    FRMCAPTIONLAYOUT lay{};
    if (hdc == nullptr || !FrmCaptionLayout(hFrame, &lay))
        return;
    // The border: the frame colour between the raised outer edge and the client.
    POINT ptClient{0, 0};
    ClientToScreen(hFrame, &ptClient);
    RECT rcWin{};
    GetWindowRect(hFrame, &rcWin);
    RECT rcClient{};
    GetClientRect(hFrame, &rcClient);
    // The client rectangle starts at 0, 0; this moves it into window coordinates, which the window
    // DC and the layout use.
    OffsetRect(&rcClient, ptClient.x - rcWin.left, ptClient.y - rcWin.top);
    const HBRUSH hbrBorder = GetSysColorBrush(fActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    // Four bands surround the client without touching it. The top one also covers the caption's
    // area, so the caption must be filled afterwards.
    RECT rcBand{lay.rcBorder.left, lay.rcBorder.top, lay.rcBorder.right, rcClient.top};
    FillRect(hdc, &rcBand, hbrBorder);
    rcBand = RECT{lay.rcBorder.left, rcClient.bottom, lay.rcBorder.right, lay.rcBorder.bottom};
    FillRect(hdc, &rcBand, hbrBorder);
    rcBand = RECT{lay.rcBorder.left, rcClient.top, rcClient.left, rcClient.bottom};
    FillRect(hdc, &rcBand, hbrBorder);
    rcBand = RECT{rcClient.right, rcClient.top, lay.rcBorder.right, rcClient.bottom};
    FillRect(hdc, &rcBand, hbrBorder);
    RECT rcEdge = lay.rcBorder;
    DrawEdge(hdc, &rcEdge, EDGE_RAISED, BF_RECT);
    if (IsRectEmpty(&lay.rcCaption))
        return;

    FillRect(hdc, &lay.rcCaption, GetSysColorBrush(fActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    if (!IsRectEmpty(&lay.rcSysMenu)) {
        auto hIcon = reinterpret_cast<HICON>(GetClassLongPtrA(hFrame, GCLP_HICONSM));
        if (hIcon == nullptr)
            hIcon = reinterpret_cast<HICON>(GetClassLongPtrA(hFrame, GCLP_HICON));
        const int cyBox = lay.rcSysMenu.bottom - lay.rcSysMenu.top;
        // Leaves two pixels on each side. The size must not reach 0, which DrawIconEx would take
        // as the icon's own size.
        const int cIcon = std::max(1, cyBox - 4);
        if (hIcon == nullptr ||
            !DrawIconEx(hdc, lay.rcSysMenu.left + 2, lay.rcSysMenu.top + 2, hIcon, cIcon, cIcon, 0, nullptr, DI_NORMAL))
            DrawDocumentGlyph(hdc, lay.rcSysMenu);
        DrawBox(hdc, lay.rcClose, BOXGLYPH::Close);
        // Minimised, the minimise box restores and the maximise box still maximises.
        if (!IsRectEmpty(&lay.rcMax))
            DrawBox(hdc, lay.rcMax, BOXGLYPH::Max);
        if (!IsRectEmpty(&lay.rcMin))
            DrawBox(hdc, lay.rcMin, IsIconic(hFrame) ? BOXGLYPH::Restore : BOXGLYPH::Min);
    }
    const int cch = GetWindowTextLengthA(hFrame);
    std::string strTitle(static_cast<size_t>(std::max(cch, 0)) + 1, '\0');
    // The count GetWindowTextA returns cuts off the terminator, and any excess when the reported
    // length was larger than the text.
    strTitle.resize(static_cast<size_t>(GetWindowTextA(hFrame, strTitle.data(), cch + 1)));
    if (!strTitle.empty()) {
        const HGDIOBJ hOldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(fActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        RECT rcTitle = lay.rcTitle;
        // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX shows an ampersand in
        // a title as it is.
        DrawTextA(hdc, strTitle.c_str(), static_cast<int>(strTitle.size()), &rcTitle,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        SelectObject(hdc, hOldFont);
    }
}

// Draws the whole non-client area without calling the framework's handler. The window DC has its
// origin at the window's corner, matching the layout's coordinates, and is released even when
// nothing was drawn.
void CDocFrame::OnNcPaint()
{
    const HDC hdc = ::GetWindowDC(m_hWnd);
    if (hdc == nullptr)
        return;
    FrmDrawFrameCaption(m_hWnd, hdc, m_fCaptionActive);
    ::ReleaseDC(m_hWnd, hdc);
}
