// facingpages.h: the two-page view of a document frame. Two page windows (CFacingPagesWnd) show
// consecutive pages side by side at one zoom, centred in the frame's group view; the frame's
// document window stays alive, hidden and shrunk to nothing, and all three share the frame's one
// view record, which always points at the page window that holds the insertion point, gets a
// click or is being painted. The facing-pages record FACINGSTATE in the frame's DOCWNDINFO holds
// the pair. Also the draft zoom commands.
#pragma once

#include "display/wndservices.h"
#include "docwnd/docclientwnd.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct DOCWNDINFO;

// Private messages of the page windows.
inline constexpr UINT kVwMsgFacingRelayout = 0x80D;
inline constexpr UINT kVwMsgFacingFollow = 0x80E;
inline constexpr UINT kVwMsgFacingMove = 0x810;
// The messages of the two-page view.
inline constexpr int kMsgFacingWindowFailed = 3579;
inline constexpr int kMsgFacingSmallZoom = 3580;
inline constexpr UINT kVwFacingSmallZoom = 25;   // this zoom or less is warned about once
inline constexpr int kVwFacingCursor = 101;

// Indexes of FACINGSTATE::iActive.
enum : LONG { kVwFacingLeft = 0, kVwFacingRight = 1, kVwFacingNone = 2 };

// The facing-pages record of a frame in two-page view (DOCWNDINFO::facingPages), made with new
// by VwFacingPagesEnter and deleted by VwFacingPagesLeave. Nothing of it is written to disk.
struct FACINGSTATE {
    WNDPROC pfnDocWndProc;     // the hidden document window's procedure before it was replaced
    HWND hGroup;               // the frame's group view
    HWND hDocWnd;              // the hidden document window
    HWND hLeft;                // the page windows
    HWND hRight;
    LONG lLeftPage;            // page numbers shown (right = left + 1)
    LONG lRightPage;
    LONG lActivePage;          // the page of the active window
    LONG lLeftBottom;          // bottom of the left page, document units
    LONG lLastBottom;          // bottom of the last page shown
    LONG lLeftTop;             // tops of the two pages
    LONG lRightTop;
    LONG lPaneWidthMm;         // the pane in millimetres
    LONG lPaneHeightMm;
    LONG lPaneWidth;           // the pane in pixels: group view client width / 2 - 4
    LONG lPaneHeight;          // ... and client height - 4
    LONG iActive;              // kVwFacingLeft, kVwFacingRight, kVwFacingNone
    WORD wUnused;
    WORD wZoomBefore;          // the zoom before two-page view, restored when it ends (0 none)
    BYTE fClosing;
    BYTE fFollow;              // follow the insertion point at the next 0x80E (the command hook)
    BYTE fBeingMade;
    BYTE fLeftClicked;         // the left window was clicked last
    BYTE fGroupShow;           // the group view's show flag at entry
    BYTE fRightHasPage;
    BYTE fRulerShown;          // shown at entry
    BYTE fIndicatorsShown;
    HWND hReviewPane;          // the frame's review pane, or null
};

// What a layout gives: the two page windows' rectangles in the group view and the zoom.
struct VWFACINGLAYOUT {
    LONG lLeftPage;
    LONG lRightPage;
    bool fRightHasPage;
    UINT uZoom;
    RECT rcLeft;
    RECT rcRight;
    LONG lLeftTop, lLeftHeight, lRightTop, lRightHeight;   // document units
};

// The zoom at which a page of cxDoc by cyDoc document units fits a pane of the given
// millimetres: the smaller ratio of pane to page millimetres (units x 0.021166666667) x 100,
// truncated, at least 1.
[[nodiscard]] UINT VwFacingFitZoom(LONG lPaneWidthMm, LONG lPaneHeightMm, LONG cxDoc, LONG cyDoc);
// The page's pixel size at the zoom on the scratch view (page view at the screen's resolution).
[[nodiscard]] SIZE VwFacingPagePixels(VIEWSTATE* pScratch, UINT uZoom, LONG cxDoc, LONG cyDoc);
// The zoom lowered one percent at a time until the page's pixel size fits the pane (down to 1).
[[nodiscard]] UINT VwFacingShrinkToPane(VIEWSTATE* pScratch, UINT uZoom, LONG cxDoc, LONG cyDoc, LONG cxPane,
                                        LONG cyPane);
// The page windows' places in the area (group view pixels) for the page sizes: the spare width
// less 4 split into a gap (a third, at most a centimetre) and two margins (at least 1 pixel),
// each page centred vertically (at least 1 from the top).
void VwFacingPlace(const RECT& rcArea, SIZE szLeft, SIZE szRight, LONG lPixelsPerCm, RECT* prcLeft, RECT* prcRight);
// The whole layout of the frame's record for first page lFirst (the area is the group view's
// client rectangle less the ruler band). Gives message 3580 once per run for a zoom of 25 % or
// less. FALSE when the document has no pages.
BOOL VwFacingLayout(const DOCWNDINFO* pInfo, FACINGSTATE* pFacing, LONG lFirst, VWFACINGLAYOUT* pLayout);

// The page number of the formatter's current page record (the insertion point's page) and of the
// text's last page (EngLastPageIndex) in the current document's page list; 0 without pages.
[[nodiscard]] LONG VwFacingCaretPage();
[[nodiscard]] LONG VwFacingLastPage();

// Enters two-page view in the current frame: 0, or -96 (see facingpages.cpp).
int VwFacingPagesEnter(CQMToken* pToken);
// Leaves two-page view in the current frame (or the frame of pInfo); answers 0.
int VwFacingPagesLeave(DOCWNDINFO* pInfo = nullptr);
// The views of a closing frame in two-page view are released: its document window gets its own
// procedure and its view back, the page windows (and with them their input-method contexts) are
// destroyed, the two-page state is freed and the command hook goes with the last such frame.
// Unlike leaving the view nothing is shown, zoomed or focused again. Nothing for a frame without
// two-page view.
void VwReleaseClosingViews(HWND hFrame);
// Points the frame's view record at the page window; the record's view, or null while windows
// are locked and fForce is FALSE.
VIEWSTATE* VwFacingActivate(HWND hPageWnd, BOOL fForce);
// Follows the insertion point in the frame's two-page view (0x80E).
void VwFacingFollow(DOCWNDINFO* pInfo);
// Lays the frame out again for its left page, repainting with fRepaint.
void VwFacingRelayout(DOCWNDINFO* pInfo, BOOL fRepaint);
// Posts 0x80D to the current frame's left page window unless one is queued or the record is
// being made; VwPostFollowMessage posts 0x80E.
void VwPostRefreshMessage();
void VwPostFollowMessage();
// The index of the active window, and whether the index is the last window that shows a page.
[[nodiscard]] LONG VwFacingActiveIndex(const FACINGSTATE* pFacing);
[[nodiscard]] bool VwFacingIsLastShown(const FACINGSTATE* pFacing, LONG iWindow);
// Whether the current frame shows facing pages: VwFacingPagesShown (display/wndservices.h).
// Shows the pair that holds page index iPage (0 the first) with that page's window active.
void VwScrollFacingToPage(DWORD iPage);
// Brings the frame's split-pane record (its facing-pages record) in line with the view, as a
// drawing of the view begins (screen slot 9): with fFollowCaret the page window whose page holds
// the view's caret becomes the active one, so the drawing goes into its window. Nothing for a
// record that is not the frame's of the view, nor while the record is made or closing.
void VwSyncPaneRecord(FACINGSTATE* pRecord, VIEWSTATE* pView, BOOL fFollowCaret);
// The caret of the frame's own view was placed at y (main text only): when neither page window
// shows y (a jump to the text's top or end, a page key, typing on past the pages shown), 0x80E
// is posted, once, so that the pair that holds the insertion point comes up.
void VwFacingCaretMoved(VIEWSTATE* pView, LONG y);
// The page origin of a view moved: VwFacingPageOrigin (display/wndservices.h).
// The frame record of a page window (its group view's frame), or null.
[[nodiscard]] DOCWNDINFO* VwFacingInfoOf(HWND hPageWnd);

// The group view's background in two-page view (its WM_ERASEBKGND): the area that no visible
// child window covers is filled with the desk colour page view puts around its pages
// (COLOR_BTNSHADOW), so nothing of the single page shown before stays under or beside the page
// windows. FALSE, and nothing drawn, when the group view's frame does not show two pages.
BOOL VwFacingEraseGroup(HWND hGroup, HDC hdc);

// Forgets what the two-page view measured and warned about in this run (the screen, cursor 101,
// the small-zoom message), for a fresh start.
void VwFacingResetRunState();

// DraftZoomMargin (0x8177) and DraftZoom100 (0x8178): 0, or -96 for any other number.
int DraftZoom(CQMToken* pToken);

// One page window of the two-page view. The frame's record owns the pair: VwFacingPagesLeave
// destroys the windows and the objects delete themselves with them.
class CFacingPagesWnd : public CDocClientWnd {
    DECLARE_DYNCREATE(CFacingPagesWnd)
public:
    CFacingPagesWnd() = default;
    ~CFacingPagesWnd() override = default;

    BOOL CreatePage(HWND hGroup, FACINGSTATE* pFacing, DOCWNDINFO* pInfo);

    FACINGSTATE* m_pFacing = nullptr;   // the frame's record
    VIEWSTATE* m_pView = nullptr;       // the frame's view record

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    bool IsEmptyRight() const;
    LRESULT PageEraseBkgnd(WPARAM wParam);
    LRESULT PagePaint();
    LRESULT PagePress(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT PageMove(WPARAM wParam, LPARAM lParam);
    LRESULT PageLink(WPARAM wParam, LPARAM lParam);
    // Whether a mouse event in this window counts: it has the focus, guidelines are shown, the
    // frame is special, or the frame's review pane holds the focus.
    [[nodiscard]] bool EventCounts() const;
    // The event handled by the base with its point checked (ReleaseCheck) when it counts; else 0.
    LRESULT PassChecked(UINT message, WPARAM wParam, LPARAM lParam);
    // The point put onto the page (below the right page: its last line; a negative y: 0), the
    // window activated.
    LPARAM ReleaseCheck(LPARAM lParam);
};
