// doc.h: CDocument, the data behind one or more views: its title and path, its modified
// flag, its views, and reading and writing it through CArchive and Serialize. A document
// with m_bAutoDelete deletes itself when it closes (OnCloseDocument, or its last view going).
#pragma once

#include "platform/afx/afxstr.h"
#include "platform/afx/cmdtarget.h"
#include "platform/afx/colllist.h"

class CArchive;
class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the path and, from its file name, the title.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    void AddView(CView* pView);
    // Removes a view; a document left without views closes when it deletes itself.
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& rPosition) const;
    // Tells every view but pSender that the document changed (CView::OnUpdate).
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    // Empties the document for reuse: no contents, not modified.
    virtual BOOL OnNewDocument();
    // Reads the file through Serialize; FALSE (after reporting) when it cannot be read.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Writes the file through Serialize; FALSE (after reporting) when it cannot be written.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Closes the document's frames, empties it and, with m_bAutoDelete, deletes it.
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    // Asks whether to save changes: TRUE to go on (saved or not), FALSE when cancelled or the
    // save failed.
    virtual BOOL SaveModified();
    // Saves under the document's path; FALSE without a path. FIXME: a document without a
    // path asks for one through the file dialog once it exists.
    virtual BOOL DoFileSave();
    virtual void OnChangedViewList();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    BOOL m_bAutoDelete = TRUE;
    CDocTemplate* m_pDocTemplate = nullptr;  // the template that made the document, or null

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    CPtrList m_viewList;

    DECLARE_MESSAGE_MAP()
};
