// dragtip.cpp: the drag tip pop-up ("FloatingStatus") and the values of a marker drag it shows.
#include "frame/dragtip.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "docwnd/guidestate.h"
#include "docwnd/hittest.h"
#include "docwnd/mouse.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "frame/dragseams.h"
#include "frame/mouseseams.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/rulercommon.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

constexpr char kDragTipClass[] = "FloatingStatus";

// The tip, one for the program.
struct DRAGTIPSTATE {
    // Can outlive its window, because a popup is destroyed along with its owner; that is why the
    // code here pairs a null test with IsWindow before it uses the window.
    HWND hWnd = nullptr;
    ATOM atom = 0;
    // Two measures, or control values: kDragTipText in both means szText is shown instead, and
    // kDragTipNoValue in wSecond means there is no second measure.
    WORD wFirst = 0;
    WORD wSecond = 0;
    char szText[kDragTipTextMax] = "";
};
DRAGTIPSTATE s_dragTip;

// Fetches the tip's record from the window's extra bytes, where FrmCreateDragTip stores it; null
// without a live window, so callers must test the answer.
DRAGTIPINFO* DragTipInfo()
{
    if (s_dragTip.hWnd == nullptr || !IsWindow(s_dragTip.hWnd))
        return nullptr;
    return reinterpret_cast<DRAGTIPINFO*>(GetWindowLongPtrA(s_dragTip.hWnd, 0));
}

// Gives a heap copy that FrmDestroyDragTip frees with delete[]; null stays null and means the text
// is left out. The copy lets FrmDragTipShow pass its local buffers.
char* DragTipCopy(LPCSTR psz)
{
    if (psz == nullptr)
        return nullptr;
    const size_t cb = std::strlen(psz) + 1;
    char* p = new char[cb];
    std::memcpy(p, psz, cb);
    return p;
}

// Copies at most cchMax - 1 bytes of UTF-8 text, cut at a character boundary.
void DragTipCopyCut(char* pszOut, size_t cchMax, LPCSTR pszText)
{
    // cchMax must be at least 1, or the subtraction wraps. For "abcé" (5 bytes) and cchMax 5, n
    // starts at 4, on the second byte of é; the loop steps back to 3 and "abc" is copied.
    size_t n = std::min(std::strlen(pszText), cchMax - 1);
    // A continuation byte at the cut means a character would be split: cut before it.
    while (n > 0 && n < std::strlen(pszText) && (static_cast<unsigned char>(pszText[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(pszOut, pszText, n);
    pszOut[n] = '\0';
}

// Appends to text already in pszOut, which must be terminated and shorter than cchOut; the room
// left is worked out from its length, with one byte kept for the terminator.
void DragTipAppendMeasure(char* pszOut, size_t cchOut, WORD wValue)
{
    char sz[kRulerMeasureMax] = "";
    FrmFormatRulerMeasure(LONG(wValue), sz, sizeof sz, FrmRulerWindowUnit(nullptr));
    std::strncat(pszOut, sz, cchOut - std::strlen(pszOut) - 1);
}

// Where the tip goes for the pointer: right by the cursor width, up by the cursor height.
POINT DragTipAnchor()
{
    POINT pt{};
    GetCursorPos(&pt);
    pt.x += GetSystemMetrics(SM_CXCURSOR);
    pt.y -= GetSystemMetrics(SM_CYCURSOR);
    return pt;
}

LRESULT CALLBACK DragTipProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_PAINT) {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hWnd, &ps);
        // Null until FrmCreateDragTip has stored the record, and again once FrmDestroyDragTip has
        // cleared the slot; BeginPaint and EndPaint still run then, so the paint request is used
        // up.
        const auto* pInfo = reinterpret_cast<const DRAGTIPINFO*>(GetWindowLongPtrA(hWnd, 0));
        if (hdc != nullptr && pInfo != nullptr) {
            const HGDIOBJ hOld = SelectObject(hdc, pInfo->hFont);
            SetBkMode(hdc, TRANSPARENT);
            SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
            RECT rc{};
            GetClientRect(hWnd, &rc);
            // These insets mirror the padding FrmMeasureDragTip adds. With 1 pixel borders, a 100
            // pixel text gets a 110 pixel window, a 108 pixel client area and a 98 pixel
            // rectangle; DT_NOCLIP lets the text run the 2 pixels over.
            const int cx = GetSystemMetrics(SM_CXBORDER) + 4;
            const int cy = GetSystemMetrics(SM_CYBORDER) + 2;
            rc.left += cx;
            rc.right -= cx;
            rc.top += cy;
            rc.bottom -= cy;
            char sz[2 * kDragTipTextMax + 2 * kRulerMeasureMax] = "";
            // The text is put together afresh at each paint from the current values, so a change
            // of value needs no more than an invalidation.
            FrmDragTipText(sz, sizeof sz);
            DrawTextA(hdc, sz, -1, &rc, DT_RIGHT | DT_NOCLIP);
            SelectObject(hdc, hOld);
        }
        EndPaint(hWnd, &ps);
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A hidden tip is skipped: showing it paints it with the current values anyway.
void DragTipInvalidate()
{
    if (FrmDragTipShown())
        InvalidateRect(s_dragTip.hWnd, nullptr, TRUE);
}

}  // namespace

// Replaces any earlier tip, since s_dragTip holds one. The new tip starts at the pointer's anchor
// with both values zero and gets its real size from FrmPlaceDragTip. Null when the window cannot
// be made, with no tip left.
HWND FrmCreateDragTip(HWND hOwner, int nThreshold, LPCSTR pszPrefix, LPCSTR pszLabel)
{
    DRAGTIPSTATE& t = s_dragTip;
    // The exit's clean-up unregisters the class; a tip made after it registers the class again.
    WNDCLASSA wcKnown{};
    if (t.atom == 0 || !GetClassInfoA(AfxGetInstanceHandle(), kDragTipClass, &wcKnown)) {
        WNDCLASSA wc{};
        wc.style = CS_SAVEBITS | CS_HREDRAW;
        wc.lpfnWndProc = DragTipProc;
        // Room for one pointer, the DRAGTIPINFO at index 0; the painting and DragTipInfo read it
        // from there.
        wc.cbWndExtra = sizeof(void*);
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = kDragTipClass;
        t.atom = RegisterClassA(&wc);
    }
    FrmDestroyDragTip();
    const POINT pt = DragTipAnchor();
    // The 20 by 20 size is a placeholder until the text has been measured.
    HWND hWnd = CreateWindowExA(0, kDragTipClass, "", WS_POPUP | WS_BORDER, pt.x, pt.y, 20, 20, hOwner, nullptr,
                                AfxGetInstanceHandle(), nullptr);
    if (hWnd == nullptr)
        return nullptr;
    // The tooltip colours and the status font of the platform.
    const HBRUSH hbr = CreateSolidBrush(GetSysColor(COLOR_INFOBK));
    // The brush belongs to the window class, not to the one window, so each creation swaps in a
    // brush of the present system colour and deletes the one it replaces. FrmDestroyDragTip
    // therefore leaves it alone.
    if (const auto hOld = reinterpret_cast<HBRUSH>(SetClassLongPtrA(hWnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(hbr)));
        hOld != nullptr)
        DeleteObject(hOld);
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    HFONT hFont = nullptr;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0))
        hFont = CreateFontIndirectA(&ncm.lfStatusFont);
    // The record owns the font and both text copies. The position kept here is the one later moves
    // are compared with, and the threshold is held in 16 bits.
    auto* pInfo = new DRAGTIPINFO{hFont, pt.x, pt.y, hOwner, WORD(nThreshold), DragTipCopy(pszPrefix), DragTipCopy(pszLabel)};
    SetWindowLongPtrA(hWnd, 0, reinterpret_cast<LONG_PTR>(pInfo));
    t.hWnd = hWnd;
    t.wFirst = 0;
    t.wSecond = 0;
    // Shown without being activated, so the window under the drag keeps the activation.
    ShowWindow(hWnd, SW_SHOWNA);
    return hWnd;
}

void FrmDestroyDragTip()
{
    DRAGTIPSTATE& t = s_dragTip;
    if (t.hWnd != nullptr && IsWindow(t.hWnd)) {
        auto* pInfo = reinterpret_cast<DRAGTIPINFO*>(GetWindowLongPtrA(t.hWnd, 0));
        // The slot is emptied before the record is freed, so a message handled during
        // DestroyWindow finds null rather than freed memory.
        SetWindowLongPtrA(t.hWnd, 0, 0);
        if (pInfo != nullptr) {
            if (pInfo->hFont != nullptr)
                DeleteObject(pInfo->hFont);
            delete[] pInfo->pszPrefix;
            delete[] pInfo->pszLabel;
            delete pInfo;
        }
        DestroyWindow(t.hWnd);
    }
    t.hWnd = nullptr;
}

HWND FrmDragTipHandle() { return s_dragTip.hWnd; }

BOOL FrmDragTipShown()
{
    return s_dragTip.hWnd != nullptr && IsWindow(s_dragTip.hWnd) && IsWindowVisible(s_dragTip.hWnd) ? TRUE : FALSE;
}

void FrmSetDragTipValues(WORD wFirst, WORD wSecond)
{
    DRAGTIPSTATE& t = s_dragTip;
    // An equal pair causes no repaint, so this can be called at every pointer move.
    if (t.wFirst == wFirst && t.wSecond == wSecond)
        return;
    t.wFirst = wFirst;
    t.wSecond = wSecond;
    DragTipInvalidate();
}

void FrmSetDragTipText(LPCSTR pszText)
{
    DRAGTIPSTATE& t = s_dragTip;
    char szCut[kDragTipTextMax] = "";
    // The text is cut before the comparison, so a long text that differs merely beyond the cut
    // counts as unchanged. Null is taken as empty text.
    DragTipCopyCut(szCut, sizeof szCut, pszText != nullptr ? pszText : "");
    if (t.wFirst == kDragTipText && t.wSecond == kDragTipText && std::strcmp(t.szText, szCut) == 0)
        return;
    t.wFirst = kDragTipText;
    t.wSecond = kDragTipText;
    // Both buffers are kDragTipTextMax bytes, so the whole array is copied, terminator included.
    std::memcpy(t.szText, szCut, sizeof szCut);
    DragTipInvalidate();
}

void FrmDragTipCaption(char* pszCaption, size_t cch)
{
    if (pszCaption == nullptr)
        return;
    const size_t n = std::strlen(pszCaption);
    // The 3 bytes are the colon, the space and the terminator: "Left" needs a buffer of 7. With
    // less room the caption stays as it is, and an empty one stays empty, which FrmDragTipShow
    // relies on to pass null.
    if (n == 0 || n + 3 > cch)
        return;
    std::memcpy(pszCaption + n, ": ", 3);
}

// Builds the text for both painting and measuring, so the two agree. With prefix "Left: " and
// label "Right: " it gives "Left: A  Right: B", A and B being the formatted measures; in text mode
// it gives the prefix and szText. Text that does not fit is cut.
void FrmDragTipText(char* pszOut, size_t cchOut)
{
    if (pszOut == nullptr || cchOut == 0)
        return;
    const DRAGTIPSTATE& t = s_dragTip;
    const DRAGTIPINFO* pInfo = DragTipInfo();
    pszOut[0] = '\0';
    if (pInfo != nullptr && pInfo->pszPrefix != nullptr)
        std::strncat(pszOut, pInfo->pszPrefix, cchOut - 1);
    if (t.wFirst == kDragTipText && t.wSecond == kDragTipText) {
        std::strncat(pszOut, t.szText, cchOut - std::strlen(pszOut) - 1);
        return;
    }
    DragTipAppendMeasure(pszOut, cchOut, t.wFirst);
    // Without a second measure the label is dropped too, as it captions that measure.
    if (t.wSecond == kDragTipNoValue || t.wSecond == kDragTipText)
        return;
    std::strncat(pszOut, "  ", cchOut - std::strlen(pszOut) - 1);
    if (pInfo != nullptr && pInfo->pszLabel != nullptr)
        std::strncat(pszOut, pInfo->pszLabel, cchOut - std::strlen(pszOut) - 1);
    DragTipAppendMeasure(pszOut, cchOut, t.wSecond);
}

// Answers the whole window's size for a text, borders and padding included; FALSE without a tip or
// pSize. A null pszText measures szText. A caller's own hdc is measured with the font selected in
// it, while a null hdc uses the tip's DC and font.
BOOL FrmMeasureDragTip(HDC hdc, LPCSTR pszText, SIZE* pSize)
{
    const DRAGTIPINFO* pInfo = DragTipInfo();
    if (pInfo == nullptr || pSize == nullptr)
        return FALSE;
    const bool fOwnDc = hdc == nullptr;
    HGDIOBJ hOld = nullptr;
    if (fOwnDc) {
        hdc = GetDC(s_dragTip.hWnd);
        if (hdc == nullptr)
            return FALSE;
        hOld = SelectObject(hdc, pInfo->hFont);
    }
    RECT rc{0, 0, 0, 0};
    // DT_CALCRECT draws nothing and just sets rc to the text's extent.
    DrawTextA(hdc, pszText != nullptr ? pszText : s_dragTip.szText, -1, &rc, DT_CALCRECT);
    if (fOwnDc) {
        SelectObject(hdc, hOld);
        ReleaseDC(s_dragTip.hWnd, hdc);
    }
    // The padding is a border and 4 pixels on each side, a border and 2 pixels above and below:
    // with 1 pixel borders, a text of 100 by 16 needs a window of 110 by 22.
    pSize->cx = rc.right - rc.left + 2 * GetSystemMetrics(SM_CXBORDER) + 8;
    pSize->cy = rc.bottom - rc.top + 2 * GetSystemMetrics(SM_CYBORDER) + 4;
    return TRUE;
}

// Answers TRUE when the tip's size or place has to change; with fMove FALSE it just asks and moves
// nothing. A null pPoint means the pointer's anchor.
BOOL FrmPlaceDragTip(BOOL fMove, const POINT* pPoint)
{
    DRAGTIPINFO* pInfo = DragTipInfo();
    if (pInfo == nullptr)
        return FALSE;
    char sz[2 * kDragTipTextMax + 2 * kRulerMeasureMax] = "";
    FrmDragTipText(sz, sizeof sz);
    SIZE size{};
    if (!FrmMeasureDragTip(nullptr, sz, &size))
        return FALSE;
    POINT pt = pPoint != nullptr ? *pPoint : DragTipAnchor();
    RECT rcOwner{};
    if (pInfo->hOwner != nullptr && GetWindowRect(pInfo->hOwner, &rcOwner)) {
        // Keeps the tip inside its owner's rectangle. Right and bottom are applied last, so they
        // win when the tip is larger than the owner. With an owner from 0 to 500 and a tip 110
        // wide, x 450 becomes 390.
        pt.x = std::max<LONG>(pt.x, rcOwner.left);
        pt.y = std::max<LONG>(pt.y, rcOwner.top);
        pt.x = std::min<LONG>(pt.x, rcOwner.right - size.cx);
        pt.y = std::min<LONG>(pt.y, rcOwner.bottom - size.cy);
    }
    RECT rcTip{};
    GetWindowRect(s_dragTip.hWnd, &rcTip);
    const bool fSameSize = rcTip.right - rcTip.left == size.cx && rcTip.bottom - rcTip.top == size.cy;
    const int nThreshold = pInfo->wThreshold;
    // Small moves are ignored to keep the tip steady, but a new size is applied at once. The
    // distance counts from the last placed position, which changes on a real move alone, so slow
    // steps add up: with threshold 4, two steps of 3 move the tip at the second.
    if (fSameSize && std::abs(pt.x - pInfo->x) <= nThreshold && std::abs(pt.y - pInfo->y) <= nThreshold)
        return FALSE;
    if (fMove) {
        MoveWindow(s_dragTip.hWnd, pt.x, pt.y, size.cx, size.cy, TRUE);
        pInfo->x = pt.x;
        pInfo->y = pt.y;
    }
    return TRUE;
}

void FrmShowDragTip(const POINT* pPoint)
{
    if (s_dragTip.hWnd == nullptr || FrmDragTipShown())
        return;
    (void)FrmPlaceDragTip(TRUE, pPoint);
    // Placed first and shown after, so the tip does not appear at an old place or size.
    EnableWindow(s_dragTip.hWnd, TRUE);
    ShowWindow(s_dragTip.hWnd, SW_SHOWNA);
}

void FrmGuideLineExtent(HWND hClient, HDC /*hdc*/, LONG /*lTarget*/)
{
    // Zeroed first, so a drag kind without a margin or column line leaves an empty extent behind,
    // not the previous drag's.
    g_frmRulerDrag.yGuideTop = 0;
    g_frmRulerDrag.yGuideBottom = 0;
    // The line runs over the lines about the insertion point that keep the margin dragged (the
    // display's laid-out lines are read as they stand: nothing is formatted or moved).
    WORD wEndCode = 0;
    switch (g_vwMouse.dragKind & 0x07FF) {
    case kVwDragLeftMargin: wEndCode = kRulerEndLeftMargin; break;
    case kVwDragRightMargin: wEndCode = kRulerEndRightMargin; break;
    case kVwDragColumnLeft:
    case kVwDragColumnRight:
    case kVwDragGutter: wEndCode = kRulerEndColumn; break;
    default: return;
    }
    RECT rc{};
    if (hClient != nullptr)
        GetClientRect(hClient, &rc);
    // The bottom is settled first because it limits the top. In a client area 600 high, a
    // paragraph bottom of 720 gives 600, and a top of -20 leaves 0. A null hClient gives an empty
    // rectangle and so 0 for both.
    g_frmRulerDrag.yGuideBottom = std::clamp<LONG>(FrmParagraphBottomY(wEndCode, rc.bottom, nullptr), 0, rc.bottom);
    const LONG yTop = FrmParagraphTopY(wEndCode, 0, nullptr);
    if (yTop > 0)
        g_frmRulerDrag.yGuideTop = std::min(yTop, g_frmRulerDrag.yGuideBottom);
}

namespace {

// A distance passed through the ruler's grid with the Shift rule off.
LONG DragTipSnapped(LONG l) { return FrmRulerSnapUnits(nullptr, l, FALSE); }

// The position the drag gives a marker: its record's in the moving and proportional modes.
LONG DragTipPosOf(const RULERMARKER* p)
{
    // In these modes a neighbour may travel with the drag, and its new position stands in the drag
    // record while the marker is read for the old one. A marker without a record is taken where it
    // stands.
    if (g_frmRulerDrag.nMode == kRulerDragMoving || g_frmRulerDrag.nMode == kRulerDragProportional)
        for (const RULERDRAG* r = g_frmRulerDrag.pRecords; r != nullptr; r = r->pNext)
            if (r->pMarker == p)
                return r->lPos;
    return p->lPos;
}

// The right margin's position plus that margin's width, so subtracting a position from it gives
// the distance to the page's right edge.
LONG DragTipPageWidth() { return FrmRulerRightMargin() + FrmRulerRightMarginWidth(); }

}  // namespace

// Works out the tip's measures in three steps: the drag kind sets them, the grabbed marker's kind
// may replace them, and negatives become zero. Uses the first drag record; without one the tip
// keeps its values.
void FrmUpdateGuidelineReadout()
{
    const RULERDRAG* r = g_frmRulerDrag.pRecords;
    if (r == nullptr)
        return;
    const LONG P = r->lPos;
    const RULERMARKER* M = r->pMarker;
    const int G = M->nKind;
    // How far the marker has been dragged, since its lPos is the starting point here. F and S
    // become the first and second values; F starts as the plain position.
    const LONG D = P - M->lPos;
    LONG F = P;
    LONG S = kDragTipNoValue;
    const RULERMARKER* N = FrmMarkerNextOfKind(kRulerKindAnyEdge, M);
    const RULERMARKER* L = FrmMarkerPrevOfKind(kRulerKindAnyEdge, M);
    // 1. By the document window's drag kind.
    switch (g_vwMouse.dragKind & 0x07FF) {
    case kVwDragColumnBorder:
        if ((g_eng.doc.bTableState & 0x18) != 0) {
            if (const RULERMARKER* p = FrmFindMarkerByFlag(kRulerMarkAnchorLeft); p != nullptr)
                F = P - p->lPos;
            if (const RULERMARKER* p = FrmFindMarkerByFlag(kRulerMarkAnchorRight); p != nullptr)
                S = p->lPos - P;
        } else if (G == kRulerKindLeftEdge) {
            // A left edge has its measured space on the right, so one value is shown. Otherwise F
            // is the space to the left and S the space to the right: with edges at 1000 and 4000
            // and P at 2500, both are 1500.
            if (N != nullptr)
                F = DragTipPosOf(N) - P;
        } else if (L != nullptr) {
            F = P - L->lPos;
            if (G != kRulerKindRightEdge && N != nullptr)
                S = DragTipPosOf(N) - P;
        }
        break;
    case kVwDragRightMargin:
        // Margins are measured from the far page edge, so the value grows as the marker moves
        // left: with a page width of 10000 and P at 8500 it is 1500 before the grid is applied.
        F = DragTipSnapped(DragTipPageWidth() - P);
        break;
    case kVwDragBottomMargin:
        F = DragTipSnapped(VwGuidePageBottom(g_vwGuideState) - P);
        break;
    case kVwDragColumnLeft:
    case kVwDragColumnRight:
        if (G == kRulerKindLeftEdge) {
            if (N != nullptr)
                F = N->lPos - P;
            if (L != nullptr && N != nullptr) {
                S = F;
                F = P - L->lPos;
            }
        } else {
            if (L != nullptr)
                F = P - L->lPos;
            if (N != nullptr)
                S = N->lPos - P;
        }
        break;
    case kVwDragGutter:
        if (L != nullptr)
            F = P - L->lPos;
        // The gutter moves as a whole, so the column after it loses what the one before gains.
        // With edges at 0, 3000, 3500 and 6500 and the 3000 edge dragged to 3200, F is 3200 and S
        // is 6500 - 3500 - 200 = 2800.
        if (const RULERMARKER* N2 = FrmMarkerNextOfKind(kRulerKindAnyEdge, N); N != nullptr && N2 != nullptr)
            S = N2->lPos - N->lPos - D;
        break;
    case kVwDragHeader:
        // The header's distance grows with the drag and the footer's shrinks: from a guide
        // position of 720, a drag of 100 gives 820 here and 620 for the footer.
        F = g_vwHit.lGuidePos + D;
        break;
    case kVwDragFooter:
        F = g_vwHit.lGuidePos - D;
        break;
    case kVwDragRowBorder:
        F = P - r->lLow;
        break;
    default:
        break;
    }
    // 2. By the grabbed marker's kind.
    const auto distance = [P](const RULERMARKER* p) { return DragTipSnapped(std::abs(P - p->lPos)); };
    // Values set here replace those of the drag kind; where no marker or flag matches, the earlier
    // ones stand.
    switch (G) {
    case kRulerKindLeftEdge:
        if ((M->wFlags & kRulerMarkColumnEdge) != 0) {
            if (const RULERMARKER* p = FrmMarkerNextOfKind(kRulerKindRightEdge, M); p != nullptr)
                F = DragTipSnapped(p->lPos - P);
        } else if ((M->wFlags & kRulerMarkTableEdge) != 0 && N != nullptr) {
            F = DragTipSnapped(N->lPos - P);
        }
        break;
    case kRulerKindRightEdge:
        if ((M->wFlags & kRulerMarkColumnEdge) != 0) {
            if (const RULERMARKER* p = FrmMarkerPrevOfKind(kRulerKindLeftEdge, M); p != nullptr)
                F = DragTipSnapped(P - p->lPos);
        } else if ((M->wFlags & kRulerMarkTableEdge) != 0) {
            if (L != nullptr)
                F = DragTipSnapped(P - L->lPos);
        } else {
            F = DragTipSnapped(DragTipPageWidth() - P);
        }
        break;
    case kRulerKindFirstIndent:
        if ((M->wFlags & kRulerMarkTableEdge) == 0) {
            // Measured from the left indent on whichever side it lies, as an absolute distance, so
            // a first line hanging out to the left also reads as positive.
            const RULERMARKER* p = FrmMarkerPrevOfKind(kRulerKindLeftIndent, M);
            if (p == nullptr)
                p = FrmMarkerNextOfKind(kRulerKindLeftIndent, M);
            if (p != nullptr)
                F = distance(p);
        }
        break;
    case kRulerKindLeftIndent:
        // The left indent is measured from the edge before it and the right indent from the edge
        // after it; the opposite edge serves when that one is missing.
        if (const RULERMARKER* p = L != nullptr ? L : N; p != nullptr)
            F = distance(p);
        break;
    case kRulerKindRightIndent:
        if (const RULERMARKER* p = N != nullptr ? N : L; p != nullptr)
            F = distance(p);
        break;
    case kRulerKindColumnBoundary:
        if (L != nullptr)
            F = DragTipSnapped(P - L->lPos);
        if (N != nullptr)
            S = DragTipSnapped(N->lPos - P);
        break;
    default:
        break;
    }
    // 3. No negative measures.
    if (F < 0)
        F = 0;
    // The no-value mark is tested first so that it passes through unchanged. The clamping matters
    // because the values go on as 16 bits, where -1 would read as 65535.
    if (S != kDragTipNoValue && S < 0)
        S = 0;
    FrmSetDragTipValues(WORD(F), WORD(S));
}

// ---- The document window's drags ----

void FrmDragTipShow(HWND hWnd, UINT uFirst, UINT uSecond)
{
    char szPrefix[kDragTipCaptionMax] = {};
    char szLabel[kDragTipCaptionMax] = {};
    for (const auto& [uId, psz] : {std::pair{uFirst, szPrefix}, std::pair{uSecond, szLabel}}) {
        if (uId == 0)
            continue;   // no text: the tip shows the value alone
        LPSTR pszText = WresLoadString(0, uId);
        // At most kDragTipCaptionMax - 1 bytes go into a zeroed buffer, so the caption stays
        // terminated; the text is copied before the loaded string is freed.
        if (pszText != nullptr)
            std::strncpy(psz, pszText, kDragTipCaptionMax - 1);
        WresFreeString(pszText);
        FrmDragTipCaption(psz, kDragTipCaptionMax);
    }
    (void)FrmCreateDragTip(hWnd, kDragTipThreshold, szPrefix[0] != '\0' ? szPrefix : nullptr,
                           szLabel[0] != '\0' ? szLabel : nullptr);
    // Must follow the creation, which resets both values to zero.
    FrmUpdateGuidelineReadout();
}

void FrmDragTipHide() { FrmDestroyDragTip(); }

// Called as the pointer moves: the place comes from the cursor, not from the window passed, and
// the size follows the current text. A hidden or absent tip is left alone.
void FrmDragTipWindow(HWND /*hWnd*/)
{
    if (FrmDragTipShown())
        (void)FrmPlaceDragTip(TRUE, nullptr);
}

void FrmDragTipClose() { FrmDestroyDragTip(); }
