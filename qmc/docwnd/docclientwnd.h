// docclientwnd.h: CDocClientWnd, the window in which a document is shown and edited: one per
// document pane, a child of the document group view inside a document frame. It owns no
// document data: its frame's DOCWNDINFO gives the view record and the document.
#pragma once

#include "docwnd/dragdrop.h"
#include "platform/afx/view.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

struct DOCSTATE;
struct TOKENPARAM;
struct VIEWSTATE;

// The window class and the controls the group view makes it as.
inline constexpr char kVwDocClientClass[] = "QMDocClient";
inline constexpr UINT kVwDocClientId = 4297;         // the pane of a document frame
inline constexpr UINT kVwStylesClientId = 16487;     // the view the styles editor embeds

// Private messages.
inline constexpr UINT kVwMsgIgnored0 = 0x800;
inline constexpr UINT kVwMsgMergeContinue = 0x801;
inline constexpr UINT kVwMsgIgnored2 = 0x802;
inline constexpr UINT kVwMsgIgnored3 = 0x803;
inline constexpr UINT kVwMsgFocus = 0x804;
inline constexpr UINT kVwMsgPopupDone = 0x805;
inline constexpr UINT kVwMsgDeferredSize = 0x816;
// Requests of the link window's registered message (wParam).
inline constexpr WPARAM kVwLinkHelpContext = 0x1002;   // the help context of a point
inline constexpr WPARAM kVwLinkTypeChar = 0x100A;      // type lParam's low word
inline constexpr WPARAM kVwLinkTypeText = 0x1024;      // type the 16-bit text, Enter, show the line
inline constexpr WPARAM kVwLinkSuspendMouse = 0x1026;
inline constexpr WPARAM kVwLinkResumeMouse = 0x1027;
// The help context of a hit list (cCells cells in records of three, null for none): the list is
// walked from the start until a record settles the context; 514 when none does.
[[nodiscard]] DWORD VwHelpContextOfHits(const TOKENPARAM* pHits, int cCells);
// The help context of what lies at a point of the current view (document units).
[[nodiscard]] DWORD VwHelpContextAtPoint(POINT ptDoc);
// The deepest nesting of the deferred-size message.
inline constexpr int kVwSizeDepthMax = 30;

// The text of an SGML element item of the context menu for its item data: data 0x7FFD to
// 0x7FFF the texts 1536 to 1538, else the name of that element of the document's element list
// (bit 0x8000: after "</> "), 0-terminated. Only the terminator for an element the list does
// not know.
[[nodiscard]] std::vector<WCHAR16> VwElementItemText(DOCSTATE* hDoc, ULONG_PTR uData);

class CDocClientWnd : public CView {
    DECLARE_DYNCREATE(CDocClientWnd)
public:
    CDocClientWnd() = default;
    ~CDocClientWnd() override = default;

    // Makes the window as a child of pParent with the control id (kVwDocClientId with
    // WS_EX_ACCEPTFILES, kVwStylesClientId without extended styles).
    BOOL CreateClient(HWND hParent, UINT uId);

    // The context menu shown over the window while it is tracked (its popups' titles are read
    // by position), and the popup it opened last; null when none.
    HMENU m_hContextMenu = nullptr;
    HMENU m_hLastPopup = nullptr;
    // The window's drop target, registered when the window is made.
    CDropTarget m_dropTarget;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnDraw(CDC* pDC) override;

    // docclientwnd.cpp
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(HDC hdc);
    void OnNcPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnDeferredSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnCopy(WPARAM wParam, LPARAM lParam);
    LRESULT OnPrivateMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMergeContinue(WPARAM wParam, LPARAM lParam);
    LRESULT OnFocusMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnPopupDone(WPARAM wParam, LPARAM lParam);
    // wheel.cpp
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);

    // sgmlitems.cpp
    LRESULT OnMeasureItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam);
    void OnInitMenuPopup(HMENU hPopup, UINT nIndex, BOOL bSysMenu);
    // contextmenu.cpp
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hMenu);

    // linkmsg.cpp
    LRESULT OnQmChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnLinkMessage(WPARAM wParam, LPARAM lParam);

    // inputseams.cpp: keyboard, input method, mouse, context menu and drops.
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysKeyUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnInputLangChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnImeStartComposition(WPARAM wParam, LPARAM lParam);
    LRESULT OnImeComposition(WPARAM wParam, LPARAM lParam);
    LRESULT OnImeEndComposition(WPARAM wParam, LPARAM lParam);
    LRESULT OnImeNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnImeSetContext(WPARAM wParam, LPARAM lParam);
    LRESULT OnImeCompositionFull(WPARAM wParam, LPARAM lParam);
    LRESULT OnImeChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
    LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The paint of a view whose drawing is the document's; see OnPaint.
    void PaintView(VIEWSTATE* pView, DOCSTATE* hDoc);
};
