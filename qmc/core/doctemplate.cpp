// doctemplate.cpp: the document template of start-up with its classes, resources and server.
#include "core/doctemplate.h"

#include "bars/keyboards.h"
#include "bars/menus.h"
#include "bars/servermenu.h"
#include "core/settingreaders.h"
#include "core/appids.h"
#include "frame/doc.h"
#include "frame/docframe.h"
#include "frame/docwndrecord.h"
#include "frame/docgroupwnd.h"
#include "frame/inplaceframe.h"
#include "platform/afx/oleinit.h"
#include "platform/afx/winapp.h"
#include "platform/com/comclass.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/win/menu.h"

#include <vector>

IMPLEMENT_DYNAMIC(CQMDocTemplate, CMultiDocTemplate)

CQMDocTemplate::CQMDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                               CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CQMDocTemplate::~CQMDocTemplate() = default;

CDocument* CQMDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    return CMultiDocTemplate::OpenDocumentFile(lpszPathName, g_frmFrames.fOpenHidden ? FALSE : bMakeVisible);
}

CFrameWnd* CQMDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CFrameWnd* pFrame = CMultiDocTemplate::CreateNewFrame(pDoc, pOther);
    FrmClearNextFrameParams();
    return pFrame;
}

BOOL CTemplateServer::Register()
{
    if (m_dwRegister != 0)
        return TRUE;
    if (!AfxGetContextIsDLL() && m_bRegisterAsServer) {
        if (m_clsid == GUID_NULL)
            return FALSE;
        if (FAILED(CoRegisterClassObject(m_clsid, GetClassObject(), CLSCTX_LOCAL_SERVER, REGCLS_MULTI_SEPARATE,
                                         &m_dwRegister))) {
            m_dwRegister = 0;
            return FALSE;
        }
    }
    m_bRegistered = TRUE;
    return TRUE;
}

namespace {

// The template shows the menu in force (the bars choose it by editing context, the keyboard
// first); the menu stays the bars' to replace and free.
void AppLoadProgramMenu(CQMDocTemplate* pTemplate)
{
    const HMENU hBar = BarCurrentMenuBar();
    if (hBar == nullptr)
        return;
    if (pTemplate->m_hMenuShared != nullptr && pTemplate->m_hMenuShared != hBar)
        DestroyMenu(pTemplate->m_hMenuShared);
    pTemplate->m_hMenuShared = hBar;
}

}  // namespace

CQMDocTemplate* AppCreateDocTemplate(COleTemplateServer* pServer)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return nullptr;
    auto* pTemplate = new CQMDocTemplate(kIdrDocument, RUNTIME_CLASS(CDoc), RUNTIME_CLASS(CDocFrame),
                                         RUNTIME_CLASS(CDocGroupWnd));
    pTemplate->SetContainerInfo(kIdrDocInPlaceContainer);
    // The document windows show the program's menu of the menu library, whose items carry the
    // current keyboard's shortcut texts and whose pop-ups the library knows by identifier; the
    // template shows and destroys its window-system menu. Without it the resource's menu stays.
    AppLoadProgramMenu(pTemplate);
    // While an object is active in place in one of our documents, the bar is the menu
    // library's server menu rather than the resource's. Without it the resource's menu stays:
    // LoadTemplate loads it when the handle is still empty.
    if (HMENU hServerMenu = BarLoadServerMenu(); hServerMenu != nullptr) {
        if (pTemplate->m_hMenuInPlace != nullptr)
            DestroyMenu(pTemplate->m_hMenuInPlace);
        pTemplate->m_hMenuInPlace = hServerMenu;
    }
    pTemplate->SetServerInfo(kIdrDocEmbedding, kIdrDocInPlaceServer, RUNTIME_CLASS(CInPlaceFrame),
                             RUNTIME_CLASS(CDocGroupWnd));
    pApp->AddDocTemplate(pTemplate);
    if (pServer != nullptr)
        pServer->ConnectTemplate(kClsidQmDocument, pTemplate, /*bMultiInstance=*/TRUE);
    return pTemplate;
}
