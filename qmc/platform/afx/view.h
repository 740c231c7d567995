// view.h: CView, a window that shows a document. Its frame makes it, the document lists it,
// and it routes commands it does not handle to its document. A view deletes itself when its
// window is gone.
#pragma once

#include "platform/afx/wnd.h"

class CDC;
class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

// The identifier of the first (usually the only) view in a frame.
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
// Sent by a frame to its views once they and their document are ready.
inline constexpr UINT WM_INITIALUPDATE = 0x0364;

// What a frame is given to build its view: the view's class and the document it shows.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;   // the template making the frame (its shared menu)
};

// What printing asks of a view before it starts: filled by DoPreparePrinting.
struct CPrintInfo {
    BOOL m_bPreview = FALSE;
    UINT m_nFromPage = 1;
    UINT m_nToPage = 0xFFFF;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void PostNcDestroy() override;

    // Draws the document; every view says how.
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnPrepareDC(CDC* pDC);
    // Once after the frame and view are made; calls OnUpdate with no hint.
    virtual void OnInitialUpdate();
    // The document changed; by default the whole view is redrawn.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    // Before printing: by default the print dialog through DoPreparePrinting.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // Asks the printer and the pages; TRUE to print. No print dialog runs here: the default
    // printer and every page are taken.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

protected:
    CView() = default;
    CDocument* m_pDocument = nullptr;

    friend class CDocument;
    DECLARE_MESSAGE_MAP()
};
