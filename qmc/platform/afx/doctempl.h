// doctempl.h: CDocTemplate and CMultiDocTemplate, which tie a document class to the frame and
// view classes that show it and to the resource texts that name it, and make new or opened
// documents with their frames. The application keeps its templates (AddDocTemplate) and
// deletes them when it goes; a template deletes the documents still open.
#pragma once

#include "platform/afx/afxstr.h"
#include "platform/afx/cmdtarget.h"
#include "platform/afx/colllist.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The parts of the template's resource text, separated by newlines.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    ~CDocTemplate() override;

    // The part of the resource text; FALSE and an empty text when it is missing.
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;

    virtual POSITION GetFirstDocPosition() const { return m_docList.GetHeadPosition(); }
    virtual CDocument* GetNextDoc(POSITION& rPos) const;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);

    virtual CDocument* CreateNewDocument();
    // A frame of the template's class around a new view of pDoc; null on failure.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // A new document (lpszPathName null) or the file opened in a new frame; null on failure.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument);
    // Asks every document to save its changes; FALSE when the user cancelled.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);

    // The menus for OLE use, by resource number: nIDOleInPlaceContainer is the menu bar shown
    // while an object embedded in one of the template's documents is active in place (the
    // server's menus go between its groups, which separators mark). The menus are loaded when
    // the application takes the template (LoadTemplate), or at once when it has it already.
    void SetContainerInfo(UINT nIDOleInPlaceContainer);
    // nIDOleEmbedding: the menu bar of a document opened for a client in a window of its own;
    // nIDOleInPlaceServer: the groups a document active in place in a client's window adds to
    // the client's bar; pOleFrameClass and pOleViewClass: the in-place frame and its view.
    void SetServerInfo(UINT nIDOleEmbedding, UINT nIDOleInPlaceServer = 0, CRuntimeClass* pOleFrameClass = nullptr,
                       CRuntimeClass* pOleViewClass = nullptr);
    // Loads each OLE menu whose number is set and whose handle is still null; a menu that
    // cannot be loaded stays null. AddDocTemplate calls it.
    virtual void LoadTemplate();

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;

    UINT m_nIDContainerResource = 0;
    UINT m_nIDEmbeddingResource = 0;
    UINT m_nIDServerResource = 0;
    CRuntimeClass* m_pOleFrameClass = nullptr;
    CRuntimeClass* m_pOleViewClass = nullptr;
    // The template owns these menus and destroys them with itself. A caller may put a menu of
    // its own in place of one (destroying the one it replaces); the template then owns that.
    HMENU m_hMenuInPlace = nullptr;          // container's bar while an embedded object is active in place
    HMENU m_hMenuEmbedding = nullptr;        // a client's document in a window of its own
    HMENU m_hMenuInPlaceServer = nullptr;    // what a document active in place adds to the client's bar

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    CString m_strDocStrings;
    CPtrList m_docList;
    BOOL m_bTemplateLoaded = FALSE;         // LoadTemplate ran: later Set*Info calls load at once
};

// A template whose documents each open in a frame of their own, any number at once. The menu
// resource of the template's number is its frames' shared menu, which the MDI frame shows
// while one of them is active; the template owns it.
class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override;

    HMENU m_hMenuShared = nullptr;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

protected:
    UINT m_nUntitledCount = 0;
};
