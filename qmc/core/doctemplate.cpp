// doctemplate.cpp: the document template of start-up with its classes, resources and server.
#include "core/doctemplate.h"

#include "bars/keyboards.h"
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

// The program's menus the templates were given, the last one current. A template destroys its
// window-system menu with itself while the record stays: destroying the record could destroy a
// menu handle the window layer has since given to another menu.
std::vector<HQMIDMENU>& AppTemplateMenus()
{
    static std::vector<HQMIDMENU> s_menus;
    return s_menus;
}

void AppLoadProgramMenu(CQMDocTemplate* pTemplate)
{
    const HQMIDKEYBOARD hKeyboard = g_appEnvSettings.fDisplayShortcutKeys != 0 ? BarCurrentKeyboard() : nullptr;
    const HQMIDMENU hMenu = QmidMenuLoad(0, WORD(kIdrDocument), 0, hKeyboard, 0);
    if (hMenu == nullptr)
        return;
    std::vector<HQMIDMENU>& menus = AppTemplateMenus();
    if (g_hQmidAppMenu == nullptr || (!menus.empty() && g_hQmidAppMenu == menus.back()))
        g_hQmidAppMenu = hMenu;
    menus.push_back(hMenu);
    if (pTemplate->m_hMenuShared != nullptr)
        DestroyMenu(pTemplate->m_hMenuShared);
    pTemplate->m_hMenuShared = QmidMenuGetWindowsHMENU(hMenu, 0, 0);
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
