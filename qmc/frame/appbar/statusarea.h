// statusarea.h: the status-box area on the right of the application bar: the row of boxes laid
// out from left to right, its shared device context, border and separators, the hover frame and
// the refreshes that the program asks for.
#pragma once

#include "frame/appbar/appbar.h"
#include "platform/win/wintypes.h"

#include <vector>

class CStatusBox;

// The area's own hover timer: apart from the document buttons' timer (kBarHoverTimer) so that
// neither takes the other's ticks.
inline constexpr UINT_PTR kStatusAreaHoverTimer = 0x1130;
inline constexpr UINT kStatusAreaHoverMs = 200;

struct STATUSAREA {
    HWND hWnd = nullptr;           // the bar window
    HDC hdc = nullptr;             // the bar's context while acquired
    int cAcquired = 0;             // open acquisitions of hdc
    HFONT hFont = nullptr;         // the bar font
    WORD wFontSize = 1;            // the bar's "Font Size" setting
    HFONT hFontSaved = nullptr;    // the context's font before the bar font
    int x = 0;
    int y = 0;
    int cxFixed = -1;              // the user's width; -1: the total width
    int cxTotal = 1;               // the natural width
    int cy = 0;
    int xLayout = 0;               // running x while laying out
    int xPen = 0, yPen = 0;        // the pen position kept between acquisitions
    int cxBorder = 0;              // half the horizontal dialog base unit
    int cyBorder = 0;              // the vertical dialog base unit / 8
    int cxIconGap = 0;             // between two picture boxes
    int cxTextGap = 0;             // between two text boxes
    int cxMixedGap = 0;            // between boxes of different modes
    int cyLine = 11;               // the bar font's text height
    BOOL fHoverShown = FALSE;
    RECT rcHover{};
    CStatusBox* pHoverBox = nullptr;
    CStatusBox* pPressedBox = nullptr;
    CStatusBox* pTipBox = nullptr;
    CStatusBox* pHotBox = nullptr;  // the box under the pointer that reacts to it
    UINT_PTR uHoverTimer = 0;      // the running hover timer, 0 when none
    BOOL fPressedOutside = FALSE;  // the pointer left the pressed box
    std::vector<CStatusBox*> boxes;  // left to right; the area owns them

    // Fills the members for the bar window and font; the heights come from the font.
    void Init(HWND hWndBar, HFONT hFontBar, int yTop, int cyBar);
    // Rebuilds every box from the list; 0 when no context can be had.
    int CreateBoxes(const STATUSBOXSETTING* pSettings, int cSettings, WORD wSize);
    // Sums the widths and gaps (acquiring a context itself when given null); stored.
    int TotalWidth(HDC hdcGiven);
    // The fixed width when set, else the total width.
    [[nodiscard]] int Width() const;
    // The gap after the box at i: 0 after the last.
    [[nodiscard]] int GapAfter(size_t i) const;
    // Places the area (x less the size grip's room) and every box; answers the last box's width.
    int Layout(int xArea, int yArea, int cxArea, int cyArea);
    void GetRect(RECT* prc) const;
    // Nested acquisitions share one prepared context.
    HDC AcquireDC();
    void ReleaseDC(HDC hdcGiven);
    // The border, then every box.
    void Paint(HDC hdcGiven);
    // The border strips, or one rectangle with its right and bottom edges.
    void FillBorder(HDC hdcGiven, const RECT* prc);
    // One box: its column cleared, the hover frame, the box, the separator after it.
    void PaintBox(HDC hdcGiven, size_t i);
    // Moves the hover frame to pBox when the pointer is in it; null removes it.
    void UpdateHover(CStatusBox* pBox);
    // Refreshes every box; those that changed are formatted and, with fPaint, painted. 1 when
    // any changed.
    int RefreshAll(BOOL fPaint);
    // Refreshes, formats and paints the lock-key boxes.
    int RefreshLockBoxes();
    // Repaints the boxes whose enabled state changed.
    void UpdateEnabled();
    // Deletes every box.
    void Destroy();
    // The position of pBox in the row, or -1.
    [[nodiscard]] int IndexOf(const CStatusBox* pBox) const;
};

// Marks the boxes of a kind for refresh (19: every box, refreshed and painted at once while the
// bar is visible). For 19 answers RefreshAll's result; for another kind 1 when a box matched.
int DspRefreshStatusBox(int nKind);

// The lock-key boxes refreshed after a lock key or a focus change (STATUSAREA::RefreshLockBoxes);
// 0 without a bar.
int FrmRefreshLockKeys();

// The area's hover timer tick: answers fDragging unchanged when a box is pressed, while dragging
// or when the timer is not the area's; else follows the pointer and answers 1.
BOOL FrmStatusAreaTimer(UINT_PTR uTimer, BOOL fDragging);
// Starts (pBox) or continues (null) a press of a box with an action: bit 0x20 while pressed,
// 0x40 while the pointer is outside it; repaints when that changed.
void FrmStatusAreaPressBox(CStatusBox* pBox);
