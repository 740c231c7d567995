// doctemplate.h: the program's document template, which ties the document to its frames, views
// and menus, and the template server that makes documents for OLE clients.
#pragma once

#include "platform/afx/doctempl.h"
#include "platform/afx/olesrv.h"

// The template's resources: strings, shared menu and frame title (kIdrDocument), the menus that
// an OLE client's document uses in place (kIdrDocInPlaceServer) or in a window of its own
// (kIdrDocEmbedding), and this program's bar while an object embedded in a document is active
// in place (kIdrDocInPlaceContainer).
inline constexpr UINT kIdrDocument = 29954;
inline constexpr UINT kIdrDocInPlaceServer = 29955;
inline constexpr UINT kIdrDocEmbedding = 29956;
inline constexpr UINT kIdrDocInPlaceContainer = 29957;

// The one document template: every document window the program opens is made through it. The
// application owns it (AddDocTemplate) and deletes it at its end, closing what is still open.
class CQMDocTemplate : public CMultiDocTemplate {
    DECLARE_DYNAMIC(CQMDocTemplate)
public:
    CQMDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                   CRuntimeClass* pViewClass);
    ~CQMDocTemplate() override;

    // The framework's frame, made with the pending frame parameters, which are then forgotten
    // whether or not the frame was made.
    CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) override;
    // The framework's opening; while documents are being opened hidden the new window is not
    // made visible, whatever bMakeVisible says.
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
};

// The template's server. It publishes its class object only for a start by a client
// (m_bRegisterAsServer), so that an ordinary start never offers documents to other programs.
class CTemplateServer : public COleTemplateServer {
public:
    CTemplateServer() = default;

    // Without the switch, or in a library context, it counts itself registered and answers
    // TRUE without publishing. With it, the class object is published as a local server that
    // keeps one class object for local clients and one for the rest; FALSE when that fails.
    BOOL Register() override;
    // A publication is held (its cookie is not 0).
    BOOL IsRegistered() const { return m_dwRegister != 0; }

    BOOL m_bRegisterAsServer = FALSE;    // set at start-up for an embedded or automated start
};

// Builds the template of start-up with its classes and menus, adds it to the application and
// connects it to pServer under the document class id. Null (nothing added) when the
// application object or the template cannot be had.
CQMDocTemplate* AppCreateDocTemplate(COleTemplateServer* pServer);
