// dragdrop.h: dragging and dropping onto the document view. The drop target of each document
// window (CDropTarget) and the data source of a drag (CDDDataSource) map every drag event onto
// the window's own left-button drag protocol: entering starts a text drag there with
// DragAndDrop, moving is a mouse move with the button held, dropping is the button's release,
// leaving or cancelling ends the drag with DragTextEnd. Drag scrolling near a window's edges
// and the rendering of dragged content for a target that asks for it live here too.
#pragma once

#include "platform/afx/oledrop.h"
#include "platform/win/wintypes.h"

struct WFILE;
class CDDDataSource;

// The drag state of the process; every field starts at 0 except fDropPending (VwDragReset).
struct VWDRAGSTATE {
    HWND hSource;                  // the document window the drag began in; null from outside
    HWND hTarget;                  // the document window under the pointer (the last entered)
    HWND hEntered;                 // the window of the last enter, cleared on leave
    WORD wKind;                    // what the drag carries: kVwBtnTextDrag or kVwBtnBoxDrag
    bool fRightButton;             // the drag runs with the right button
    bool fDropPending;             // the drop has not landed in a document window yet
    bool fScrollDelayDone;         // the first downward drag scroll has waited
    WFILE* pDragClip;              // the clip written for the drag, closed at its end
    HGLOBAL hMetafile;             // the drag picture (none is made: no metafiles yet)
    RECT rcOutline;                // drop feedback of boxes and outside objects, pixels
    POINT ptGrab;                  // the pointer's offset inside the outline
    bool fDelayRunning;            // the first downward scroll's wait has begun
    DWORD dwDelayStart;            // ... at this tick count
    bool fStepped;                 // a scroll step ran in this drag
    DWORD dwLastStep;              // tick count of the last scroll step
    UINT uFormat;                  // the format the drag entered with
    // What was dragged out, so that a move out of the program deletes exactly that.
    BYTE hDragStart;               // markers around the dragged text (kEngMarkNone: none)
    BYTE hDragEnd;
    WORD wDragBox;                 // the dragged box's number (0 none)
    CDDDataSource* pSourceObject;  // the data source of a drag that runs from here
};
extern VWDRAGSTATE g_vwDrag;
void VwDragReset();

// The engine's transfer word while a drag runs.
inline constexpr WORD kVwTransferDrag = 0x0015;
// The program's own graphic clipboard format's name, and the outline its drop shows (document
// units wide).
inline constexpr char kVwGraphicFormatName[] = "Quillmark Graphic";
inline constexpr LONG kVwGraphicOutlineWidth = 1800;
// Drag scrolling.
inline constexpr int kVwDragEdge = 11;             // the edge zones, pixels
inline constexpr DWORD kVwDragFirstDelay = 592;    // before the first downward scroll, ms
inline constexpr DWORD kVwDragStepGap = 16;        // between two steps, ms
enum : WORD {
    kVwScrollDown = 1,
    kVwScrollUp = 2,
    kVwScrollRight = 4,
    kVwScrollLeft = 8,
};
// Kinds of VwDragFeedback.
enum : int { kVwDragEnter = 1, kVwDragOver = 2, kVwDragLeave = 3 };

// The drop target of one document window.
class CDropTarget : public COleDropTarget {
public:
    // Every drag field starts at 0; the last drop positions and the scroll positions at -1,
    // meaning none yet.
    CDropTarget() = default;

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;

    DWORD m_dwDragFlags = 0;      // what the current drag carries and may do
    DWORD m_dwEffect = 0;         // the effect last answered
    BOOL m_fDragging = FALSE;     // a drag is over the window
    BOOL m_fScrolling = FALSE;    // the window scrolls under the drag
    DWORD m_dwScrollTick = 0;     // when the last scroll step ran
    LONG m_alDropPos[4] = {-1, -1, -1, -1};   // the last drop positions (x, y, document x, y)
    LONG m_alScrollPos[2] = {-1, -1};         // the scroll position when the drag came in

private:
    DROPEFFECT Feedback(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point, int nKind);
};

// The data source of a drag out of a document window: the program's document format is
// rendered on request (VwRenderDragData).
class CDDDataSource : public COleDataSource {
protected:
    BOOL OnRenderGlobalData(UINT uFormat, HGLOBAL* phGlobal) override;
};

// The program's document clipboard format (the clip file) and the graphic format.
[[nodiscard]] UINT VwDocumentFormat();
[[nodiscard]] UINT VwGraphicFormat();

// Drag feedback for the window at the client point: kind 1 enter, 2 over, 3 leave; the drop
// rectangle (pixels) and the data's format. 1 when the drop is refused here (no-drop cursor),
// else 0; a leave answers the result of cursor kind 44.
int VwDragFeedback(HWND hWnd, POINT pt, const RECT* prcDrop, int nKind, UINT uFormat);
// The drop at the client point with the key state: 1 when it was a drag between document
// windows (the source ends it), 0 when it ended the drag here.
int VwDrop(HWND hWnd, POINT pt, DWORD dwKeyState, const RECT* prcDrop);
// Ends the drag with the drop effect (1 copy, 2 move, 4 link, 0 none, negative cancel).
void VwEndDrag(int nEffect);
// The dragged content for the data source in the format: a global block, or null (see the
// Part's rules in dragdrop.cpp). *pfIsFile is set when the block is the clip as a file.
[[nodiscard]] HGLOBAL VwRenderDragData(UINT uFormat, HWND hSourceWindow, BOOL fAsGlobal, BOOL* pfIsFile);
// Drag scrolling of the window in the direction (kVwScroll* bits).
void VwDragScroll(HWND hWnd, WORD wDirection);
// One scroll step; *pptOut gets the outline's corner.
void VwDragScrollStep(HWND hWnd, WORD wDirection, int nSpeed, DWORD dwDelay, POINT* pptOut);
// The direction word for the pointer's position in the window's client area: top zone 2, bottom
// 1, left 8, right 4 (edge zones of 11 pixels), 0 when in none.
[[nodiscard]] WORD VwDragScrollDirection(HWND hWnd);
// The scroll speed for a pointer depth inside an 11-pixel edge zone (11 outside every zone):
// closeness 11 - depth above 6 is the speed, else 1.
[[nodiscard]] int VwDragScrollSpeed(int nDepth);
// The document window under a point (a client point of hWnd, or the screen point without a
// window) and the point in its client coordinates; null over any other window.
[[nodiscard]] HWND VwWindowAtScreenPoint(HWND hWnd, DWORD dwPacked, POINT* pptOut);
// 1 when the window's class name equals the active document window's.
[[nodiscard]] int VwIsDocumentWindow(HWND hWnd);
// Activates the window's document window unless it shares its parent with the active one.
void VwActivateDragWindow(HWND hWnd);
// 1 when the primary mouse button is down (the right one when the buttons are swapped).
[[nodiscard]] int VwPrimaryButtonDown();
// The focus moved during a drag: the target restarts the text drag at the pointer; the source
// cancels it unless the active window shares its parent.
void VwRestartDragInTarget();
void VwCancelDragInSource();
// The application bar's drop-hover step, which may bring the document under a held drag to the
// front, runs between these two while a text drag runs. Before it: unless hDrop (the document
// window under the hovered button) is the current document window, the drag ends in the source
// (DragTextEnd 2); the current document window gets the keyboard focus back when it lacks it.
// After it: when the step made another document window current, the drag starts again there at
// the pointer (DragAndDrop).
void VwDragOverBegin(HWND hDrop);
void VwDragOverEnd(HWND hDrop);
// The drop outline of a graphic of the program's own format: 1800 units wide and
// height x 1800 / width high (a width of 0 counting as 1), in pixels of the view.
[[nodiscard]] SIZE VwGraphicOutlineSize(LONG lWidth, LONG lHeight);

// The drag of the selection (or the selected box) out of the window: the data source offers
// the document format, the drag loop runs, and the drag ends with its effect. Answers the effect
// (-1 when no drag could start).
int VwDragSelectionOut(HWND hWnd);
int VwDragBoxOut(HWND hWnd);
