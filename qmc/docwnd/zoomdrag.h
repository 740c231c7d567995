// zoomdrag.h: zoom by dragging. The active document window becomes a magnifier: a rectangle
// dragged with the left button fills the window, a left click doubles the zoom and a right
// click halves it. CZoomDrag is a view without a window of its own: it takes the window's mouse
// and key messages by subclassing it and gives the procedure back when the mode ends.
#pragma once

#include "platform/afx/view.h"
#include "platform/win/wintypes.h"

struct DOCWNDINFO;

// The zoom limits, percent.
inline constexpr int kVwZoomMin = 25;
inline constexpr int kVwZoomMax = 400;
// A release of a rectangle narrower or lower than this many pixels is a click.
inline constexpr LONG kVwZoomClickPixels = 5;
// The cursor kinds of the mode: the magnifier, and the one of a right drag.
inline constexpr int kVwCursorZoom = 34;
inline constexpr int kVwCursorZoomOut = 35;

// Each CZoomDrag is made by VwZoomDragEnter and deleted by VwZoomDragLeave (after its handler
// returns, when the leave comes from one of its own handlers).
class CZoomDrag : public CView {
    DECLARE_DYNCREATE(CZoomDrag)
public:
    CZoomDrag() = default;
    void OnDraw(CDC* /*pDC*/) override {}

    [[nodiscard]] BOOL IsZoomMode() const;
    // Saves the view globals (the box editor's handle state, the box position value, the
    // edited box's document, the engine's current document); RestoreViewState puts them back.
    void Update();
    void RestoreViewState();
    // Bracket each handler's work: the handlers work on the page, not inside a box's text.
    void EnterPageLevel();
    void LeavePageLevel();
    // Applies a zoom to the window: DisplayZoom with the percentage (not for a special
    // document), then the window is refreshed.
    static void SetZoom(HWND hWnd, int nPercent);

    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    DOCWNDINFO* m_pInfo = nullptr;       // the record the mode belongs to
    WNDPROC m_pfnOldProc = nullptr;      // the subclassed window's procedure
    HWND m_hTarget = nullptr;            // and its window
    bool m_fEnteredSubdocument = false;  // the page level stepped out of a box's text
    WORD m_wSavedBoxNumber = 0;
    int m_cInHandler = 0;                // handlers running: a leave then defers the delete

private:
    void BeginDrag(CPoint point, bool fRight);
    void EndDrag(bool fRight);
    // The saved view globals.
    WORD m_wBoxState = 0;
    LONG m_lBoxPosition = 0;
    const void* m_hBoxDoc = nullptr;
    void* m_hDoc = nullptr;
    void* m_hPageDoc = nullptr;          // the page level's saved document
    LONG m_lPageBoxPosition = 0;

    DECLARE_MESSAGE_MAP()
};

// The mode's module-wide state.
struct VWZOOMSTATE {
    BYTE bLeftDrag;            // a left drag runs
    BYTE bRightDrag;           // a right drag runs
    BOOL fDrawing;             // the shape-drawing feedback draws for the zoom rectangle
    CZoomDrag* pZoom;          // the mode's object, null while the mode is off
};
extern VWZOOMSTATE g_vwZoom;

// The zoom of a window: its record's zoom, else the default view's.
[[nodiscard]] int VwWindowZoom(const DOCWNDINFO* pInfo);
// The zoom that fits a rectangle of rw x rh pixels into a client of w x h at zoom z: the smaller
// of z*w/rw and z*h/rh (each truncated), within 25 to 400.
[[nodiscard]] int VwZoomToRect(int z, LONG w, LONG h, LONG rw, LONG rh);
// A left click: twice the zoom below 400, else 400; at least 25.
[[nodiscard]] int VwZoomInByClick(int z);
// A right click: half the zoom (toward zero), within 25 to 400.
[[nodiscard]] int VwZoomOutByClick(int z);

// The zoom tool: hides the shadow cursor, tells the assistant panel and enters the mode for the
// current document window; VwZoomDragEnd leaves it and undoes both.
void VwZoomDragBegin();
void VwZoomDragEnd();
// Enters and leaves the mode for a document window record (the active document window is the
// one subclassed). Entering a record already in the mode makes no second CZoomDrag.
void VwZoomDragEnter(DOCWNDINFO* pInfo);
void VwZoomDragLeave(DOCWNDINFO* pInfo);
// Whether the record is in the mode.
[[nodiscard]] BOOL VwGetZoomMode(const DOCWNDINFO* pInfo);
