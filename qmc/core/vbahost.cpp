// vbahost.cpp: the application as host of the macro host layer: the probe for the runtime, the
// host's start and release, the projects of the global macro document and of the documents,
// the security level, the events fired into the projects, the host's callbacks on the
// application, the Macrolex objects and the event commands of UserFunction.
#include "core/vbahost.h"

#include "core/app.h"
#include "core/appids.h"
#include "core/exitsettings.h"
#include "core/startdocs.h"
#include "core/idle.h"
#include "core/userfuncs.h"
#include "core/mainloop.h"
#include "core/registration.h"
#include "core/token.h"
#include "frame/seams.h"
#include "objects/vbaseams.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/frame.h"
#include "platform/afx/wnd.h"
#include "platform/vba/vbakit.h"
#include "platform/win/wingdi.h"

#include <array>

// Connects the application to a macro runtime reached through COM, from the first probe to the
// final release. InitVbaHost creates the host and hands it s_appSite, through which the host calls
// back; OpenVbaProjects needs that start to have succeeded, and AppReleaseVbaHost undoes it. The
// FireXxx methods pass application events first to the global macro document and then, for some
// events, to the current document's project, provided CanFireEvents agrees. The state shared by
// these steps lives in CQMApp, chiefly m_vbaHost and m_bVbaActive, with g_pVbaHost as a
// process-wide copy of the host pointer.
BOOL g_fVbaRunning = FALSE;

namespace {

// The application's side of the host's site and event sink; it forwards to the application
// object while one exists.
class CAppVbaSite final : public IVbaHostSite, public IVbaHostEvents {
public:
    void OnIdle() override { AppVbaHostIdle(nullptr, TRUE, TRUE, TRUE); }
    void RunModalLoop() override { AppVbaMessageLoop(); }
    void DisableModeless() override
    {
        CQMApp* pApp = AppGetApp();
        if (pApp == nullptr)
            return;
        // Calls nest, and only the outermost pair touches the window. Two disables take the count
        // 0, 1, 2 and act at 1; the two enables that follow take it 2, 1, 0 and act on the last.
        if (++pApp->m_vbaHost.cModelessDisable == 1)
            AppEnableHostWindow(*pApp, FALSE);
    }
    void EnableModeless() override
    {
        CQMApp* pApp = AppGetApp();
        // An enable without a matching disable is ignored, so the count cannot go below zero and
        // swallow a later disable.
        if (pApp == nullptr || pApp->m_vbaHost.cModelessDisable <= 0)
            return;
        if (pApp->m_vbaHost.cModelessDisable-- == 1)
            AppEnableHostWindow(*pApp, TRUE);
    }
    void PreTranslateOff() override
    {
        if (CQMApp* pApp = AppGetApp(); pApp != nullptr)
            pApp->m_vbaLoop.fPreTranslate = FALSE;
    }
    void OnRunStart() override
    {
        if (CQMApp* pApp = AppGetApp(); pApp != nullptr)
            pApp->OnVbaRunStart();
    }
    void OnRunEnd() override
    {
        if (CQMApp* pApp = AppGetApp(); pApp != nullptr)
            pApp->OnVbaRunEnd();
    }

private:
    // The busy mark tells the window's own enable handling that the host, not the user,
    // changes it.
    static void AppEnableHostWindow(CQMApp& app, BOOL bEnable)
    {
        if (app.m_vbaHost.hWndOwner == nullptr)
            return;
        // EnableWindow sends its messages before it returns, so the mark has to be set before the
        // call and cleared only after it.
        app.m_vbaHost.fBusy = TRUE;
        EnableWindow(app.m_vbaHost.hWndOwner, bEnable);
        app.m_vbaHost.fBusy = FALSE;
    }
};

// One static object serves as both site and event sink, so the pointers given to the host stay
// valid without any reference counting here.
CAppVbaSite s_appSite;

// A bitmap handed to the host as a picture that owns it.
VBAPICTURE AppVbaPicture(LPCSTR pszBitmap)
{
    return VBAPICTURE{sizeof(VBAPICTURE), kVbaPicTypeBitmap, AppLoadMiniBitmap(pszBitmap), TRUE};
}

// Frees a picture the host refused (the host owns the ones it took).
void AppVbaPictureRefused(HRESULT hr, const VBAPICTURE& pic)
{
    // After a success the handle belongs to the host, and deleting it here would free it twice.
    // The null test covers a bitmap that could not be made.
    if (FAILED(hr) && pic.hbitmap != nullptr)
        DeleteObject(pic.hbitmap);
}

// The document of the current document window, or null.
CDocument* AppCurrentVbaDocument()
{
    const HWND hWnd = FrmCurDocWnd();
    if (hWnd == nullptr)
        return nullptr;
    // FromHandlePermanent finds only windows that already have a lasting CWnd and creates no
    // temporary wrapper. A null from it passes through dynamic_cast as null, so a foreign window
    // simply yields no document.
    auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hWnd));
    return pFrame != nullptr ? pFrame->GetActiveDocument() : nullptr;
}

// How each firer reaches the projects.
enum class DOCACTION { None, Fire, RegisterThenFire, BecameActive };

// Fires one event: the global macro document gets nGlobal first, then the current document is
// handled as action asks. nDocEvent matters only for Fire and RegisterThenFire. FireBeforeSave,
// for example, sends kVbaGlobalBeforeSave (8) to the global project, then kVbaDocBeforeSave (3) to
// the document's own.
void AppFireVbaEvent(CQMApp& app, LONG nGlobal, DOCACTION action, LONG nDocEvent = 0)
{
    if (!app.CanFireEvents())
        return;
    CDocument* pDoc = AppCurrentVbaDocument();
    // Registration comes ahead of the global event, so the document is already known to the
    // projects when the global handlers run.
    if (action == DOCACTION::RegisterThenFire && pDoc != nullptr)
        VbaDocRegister(pDoc);
    if (app.m_pGlobalMacroDoc != nullptr)
        app.m_pGlobalMacroDoc->FireEvent(nGlobal);
    if (pDoc == nullptr)
        return;
    // An activation is passed on as a notice, not as a numbered document event, and is not subject
    // to the live-project test below.
    if (action == DOCACTION::BecameActive) {
        VbaDocBecameActive(pDoc);
        return;
    }
    if (action != DOCACTION::None && VbaDocHasLiveProject(pDoc))
        VbaDocFireEvent(pDoc, nDocEvent);
}

// The 16-pixel pictures: one letter a pixel ('.' white, 'k' black, 'b' blue, 'l' light blue,
// 'g' grey, 'y' yellow).
using MINIPICTURE = std::array<const char*, 16>;
// Each row must hold 16 characters, because AppLoadMiniBitmap reads columns 0 to 15 without
// checking the length.
constexpr MINIPICTURE kPicApplication = {
    "................", ".kkkkkkkkkkkkk..", ".kbbbbbbbbbbbk..", ".kkkkkkkkkkkkk..",
    ".kllllllllllyk..", ".kl.........lk..", ".kl.kkkkkk..lk..", ".kl.........lk..",
    ".kl.kkkkkkk.lk..", ".kl.........lk..", ".kl.kkkkk...lk..", ".kl.........lk..",
    ".kllllllllllllk.", ".kkkkkkkkkkkkkk.", "................", "................",
};
constexpr MINIPICTURE kPicDocument = {
    "................", "..kkkkkkkk......", "..k.......kk....", "..k.......k.k...",
    "..k.gggg..kkkk..", "..k..........k..", "..k.ggggggg..k..", "..k..........k..",
    "..k.gggggg...k..", "..k..........k..", "..k.ggggggg..k..", "..k..........k..",
    "..k.gggg.....k..", "..k..........k..", "..kkkkkkkkkkkk..", "................",
};

DWORD AppMiniColour(char c)
{
    switch (c) {
    case 'k': return 0x000000;
    case 'b': return 0x800000;   // BGRX: blue
    case 'l': return 0xE0C080;
    case 'g': return 0x808080;
    case 'y': return 0x00C0FF;
    default: return 0xFFFFFF;
    }
}

} // namespace

CMlAutoFactory::CMlAutoFactory()
{
    m_clsid = kClsidMacrolex;
}

BOOL CMlAutoFactory::UpdateRegistry(BOOL bRegister)
{
    return AppRegisterOleClasses(bRegister ? 1 : 0) != 0;
}

CMldllFactory::CMldllFactory()
{
    m_clsid = kClsidMldll;
}

HBITMAP AppLoadMiniBitmap(LPCSTR pszName)
{
    if (pszName == nullptr)
        return nullptr;
    const MINIPICTURE* pPic = nullptr;
    if (std::string_view(pszName) == "MINIBITMAPEXE")
        pPic = &kPicApplication;
    else if (std::string_view(pszName) == "MINIBITMAPDOC")
        pPic = &kPicDocument;
    if (pPic == nullptr)
        return nullptr;
    // At 32 bits a pixel the rows need no padding, so the index is simply y * 16 + x: row 2,
    // column 3 lands at 35. CreateBitmap copies the pixels, so a local array is enough.
    std::array<DWORD, 16 * 16> bits{};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            bits[size_t(y * 16 + x)] = AppMiniColour((*pPic)[size_t(y)][x]);
    }
    return CreateBitmap(16, 16, 1, 32, bits.data());
}

BOOL CQMApp::ProbeComServer()
{
    if (m_bVbaProbed)
        return m_bVbaAvailable;
    // Marked before the attempt, so a failure is remembered as well as a success and the runtime
    // is not loaded again for each event. COM must therefore be initialised before the first call,
    // or the failed answer sticks.
    m_bVbaProbed = TRUE;
    IUnknown* pUnk = nullptr;
    // Only IUnknown is asked for: the probe tests whether the runtime can be created, and the
    // instance is released at once. InitVbaHost makes its own.
    m_bVbaAvailable = SUCCEEDED(CoCreateInstance(kClsidVbaRuntime, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                                 reinterpret_cast<void**>(&pUnk)));
    if (pUnk != nullptr)
        pUnk->Release();
    return m_bVbaAvailable;
}

BOOL CQMApp::CanFireEvents()
{
    if (!ProbeComServer() || !m_bFireEvents)
        return FALSE;
    const HWND hDoc = FrmCurDocWnd();
    // The remembered handle may outlive its window, hence the IsWindow test besides the null test.
    if (hDoc == nullptr || !IsWindow(hDoc))
        return FALSE;
    // Only an ordinary document's window: templates and macro windows fire no events.
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr && pInfo->documentKind == kDocKindOrdinary;
}

BOOL CQMApp::InitVbaHost()
{
    // A repeated call on a started host answers TRUE and creates no second one; without the
    // runtime the answer is FALSE.
    if (!ProbeComServer() || m_bVbaActive)
        return m_bVbaActive;
    IVbaHost* pHost = nullptr;
    HRESULT hr = CoCreateInstance(kClsidVbaRuntime, nullptr, CLSCTX_INPROC_SERVER, kIidVbaHost,
                                  reinterpret_cast<void**>(&pHost));
    if (SUCCEEDED(hr)) {
        // The pointers are stored before Create is tried, so that AppReleaseVbaHost can find and
        // release them if any later step fails.
        m_vbaHost.pHost = pHost;
        g_pVbaHost = pHost;
        m_vbaHost.pDispatch = ObjAppDispatch();
        m_vbaHost.hWndOwner = g_hWndMain;
        hr = pHost->Create(g_hWndMain, kVbaAppName, m_vbaHost.pDispatch, &s_appSite, &s_appSite);
    }
    if (SUCCEEDED(hr))
        hr = pHost->GetLoopComponent(&m_vbaHost.pLoop);
    if (SUCCEEDED(hr)) {
        // The cookie and the counted flag record how far the start got; the release reads both to
        // undo only what was done.
        hr = pHost->RegisterComponent(&m_vbaHost.dwCookie);
        m_vbaHost.fComponentCounted = SUCCEEDED(hr);
    }
    if (FAILED(hr)) {
        AppReleaseVbaHost();
        g_pVbaHost = nullptr;
        return FALSE;
    }
    m_vbaLoop.hWndHost = pHost->GetHostWindow();

    const VBAPICTURE picApp = AppVbaPicture("MINIBITMAPEXE");
    // A refused picture does not stop the start; its bitmap is merely freed.
    AppVbaPictureRefused(pHost->SetAppPicture(&picApp), picApp);
    for (LPCSTR pszKind : {kVbaKindDocument, kVbaKindGlobal}) {
        // Each kind gets a bitmap of its own, since the host takes ownership of every picture it
        // accepts and a shared handle would have two owners.
        const VBAPICTURE picDoc = AppVbaPicture("MINIBITMAPDOC");
        AppVbaPictureRefused(pHost->RegisterItemKind(pszKind, &picDoc, kVbaItemMask), picDoc);
    }
    // Applies a level that SetVbaSecurityLevel may have stored before there was a host.
    pHost->SetSecurityLevel(m_nVbaSecurityLevel);
    m_bVbaActive = TRUE;
    return TRUE;
}

BOOL CQMApp::OpenVbaProjects()
{
    // AppReleaseVbaHost clears the pointer but leaves m_bVbaActive as it is, so the flag alone
    // does not prove that a host exists.
    if (!m_bVbaActive || m_vbaHost.pHost == nullptr)
        return FALSE;
    if (m_bCreateGlobalMacroDoc && m_pGlobalMacroDoc == nullptr) {
        // The user's level would refuse the macro file's own project; it opens at level 1.
        LONG nUserLevel = m_nVbaSecurityLevel;
        // nUserLevel starts as the stored level, which serves as the fallback if the host does not
        // fill it in.
        m_vbaHost.pHost->GetSecurityLevel(&nUserLevel);
        m_vbaHost.pHost->SetSecurityLevel(kVbaLevelOpenGlobal);
        m_pGlobalMacroDoc = new CVbaGlobalDoc;
        char szPath[MAX_PATH] = {};
        AppGetVbaMacroPath(szPath, sizeof szPath);
        const BOOL bOpened = m_pGlobalMacroDoc->OpenProject(szPath);
        // The level is put back before the result is examined, so a failed open does not leave the
        // lowered setting in force.
        m_vbaHost.pHost->SetSecurityLevel(nUserLevel);
        if (!bOpened) {
            // Clearing the flag keeps later calls from trying the macro file again. This failure
            // does not affect the return value, which speaks only for the documents.
            m_bCreateGlobalMacroDoc = FALSE;
            CloseGlobalMacroDoc();
        }
    }
    BOOL bAll = TRUE;
    for (POSITION posTemplate = GetFirstDocTemplatePosition(); posTemplate != nullptr;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(posTemplate);
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != nullptr;) {
            CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
            // The call stands left of && so that it runs for every document, even after one has
            // failed. Results FALSE then TRUE give FALSE, with both projects attempted; no
            // documents at all give TRUE.
            bAll = VbaDocCreateProject(pDoc) && bAll;
            VbaDocRegister(pDoc);
        }
    }
    return bAll;
}

BOOL CQMApp::CloseGlobalMacroDoc()
{
    CVbaGlobalDoc* pDoc = m_pGlobalMacroDoc;
    if (pDoc == nullptr)
        return FALSE;
    // Close runs while m_pGlobalMacroDoc is still set, and m_bKeep is read only afterwards. A
    // document marked to be kept is not deleted, but the application forgets it all the same.
    const BOOL bClosed = pDoc->Close();
    m_pGlobalMacroDoc = nullptr;
    if (!pDoc->m_bKeep)
        delete pDoc;
    return bClosed;
}

void CQMApp::SetVbaSecurityLevel(LONG nLevel)
{
    // The level is stored even without a host; InitVbaHost passes it on when it starts one.
    m_nVbaSecurityLevel = nLevel;
    if (m_bVbaActive && m_vbaHost.pHost != nullptr)
        m_vbaHost.pHost->SetSecurityLevel(nLevel);
}

void CQMApp::GetVbaHostState(LONG* pnLevel)
{
    // Refreshes the stored level from the host, even when the caller passes null and wants no
    // answer.
    if (m_bVbaActive && m_vbaHost.pHost != nullptr)
        m_vbaHost.pHost->GetSecurityLevel(&m_nVbaSecurityLevel);
    if (pnLevel != nullptr)
        *pnLevel = m_nVbaSecurityLevel;
}

void CQMApp::ResetVbaHostView()
{
    if (m_vbaHost.pHost == nullptr)
        return;
    IVbaView* pView = nullptr;
    if (FAILED(m_vbaHost.pHost->GetView(&pView)) || pView == nullptr)
        return;
    pView->Reset(-1);
    pView->Release();
}

void CQMApp::FireAfterStartup() { AppFireVbaEvent(*this, kVbaGlobalAfterStartup, DOCACTION::None); }
void CQMApp::FireBeforeNew() { AppFireVbaEvent(*this, kVbaGlobalBeforeNew, DOCACTION::None); }
// The new document's projects are opened before the global event, so that its handlers find them.
void CQMApp::FireAfterNew()
{
    // Does not go through AppFireVbaEvent, because RegisterThenFire would also send an event to
    // the document, and the document interface has no number for a new document.
    if (!CanFireEvents())
        return;
    if (CDocument* pDoc = AppCurrentVbaDocument(); pDoc != nullptr)
        VbaDocRegister(pDoc);
    if (m_pGlobalMacroDoc != nullptr)
        m_pGlobalMacroDoc->FireEvent(kVbaGlobalAfterNew);
}
void CQMApp::FireBeforeOpen() { AppFireVbaEvent(*this, kVbaGlobalBeforeOpen, DOCACTION::None); }
void CQMApp::FireAfterOpen()
{
    AppFireVbaEvent(*this, kVbaGlobalAfterOpen, DOCACTION::RegisterThenFire, kVbaDocAfterOpen);
}
void CQMApp::FireBeforeClose() { AppFireVbaEvent(*this, kVbaGlobalBeforeClose, DOCACTION::Fire, kVbaDocBeforeClose); }
void CQMApp::FireAfterClose() { AppFireVbaEvent(*this, kVbaGlobalAfterClose, DOCACTION::None); }
void CQMApp::FireBeforeSave() { AppFireVbaEvent(*this, kVbaGlobalBeforeSave, DOCACTION::Fire, kVbaDocBeforeSave); }
void CQMApp::FireAfterSave() { AppFireVbaEvent(*this, kVbaGlobalAfterSave, DOCACTION::Fire, kVbaDocAfterSave); }
void CQMApp::FireBeforePrint() { AppFireVbaEvent(*this, kVbaGlobalBeforePrint, DOCACTION::Fire, kVbaDocBeforePrint); }
void CQMApp::FireAfterPrint() { AppFireVbaEvent(*this, kVbaGlobalAfterPrint, DOCACTION::Fire, kVbaDocAfterPrint); }
void CQMApp::FireBeforeTables()
{
    AppFireVbaEvent(*this, kVbaGlobalBeforeTables, DOCACTION::Fire, kVbaDocBeforeTables);
}
void CQMApp::FireAfterTables() { AppFireVbaEvent(*this, kVbaGlobalAfterTables, DOCACTION::Fire, kVbaDocAfterTables); }
void CQMApp::FireBeforeSwitchDocument() { AppFireVbaEvent(*this, kVbaGlobalBeforeSwitchDocument, DOCACTION::None); }
void CQMApp::FireAfterSwitchDocument()
{
    AppFireVbaEvent(*this, kVbaGlobalAfterSwitchDocument, DOCACTION::BecameActive);
}

// Creates the object on first use and keeps ownership. FreeMlAuto deletes it, so callers must not
// hold the pointer beyond that; a later call makes a fresh object.
CMlAuto* CQMApp::GetMlAuto()
{
    if (m_pMlAuto == nullptr)
        m_pMlAuto = new CMlAuto;
    return m_pMlAuto;
}

CMldll* CQMApp::GetMldll()
{
    if (m_pMldll == nullptr)
        m_pMldll = new CMldll;
    return m_pMldll;
}

void CQMApp::FreeMlAuto()
{
    delete m_pMlAuto;
    m_pMlAuto = nullptr;
}

void CQMApp::FreeMldll()
{
    delete m_pMldll;
    m_pMldll = nullptr;
}

void CQMApp::OnVbaRunStart()
{
    g_fVbaRunning = TRUE;
}

void CQMApp::OnVbaRunEnd()
{
    // The object is told while g_fVbaRunning is still TRUE. It is not created just to be told, so
    // the member is tested instead of calling GetMlAuto.
    if (m_pMlAuto != nullptr)
        m_pMlAuto->OnVbaRunEnded();
    g_fVbaRunning = FALSE;
}

IUnknown* CQMApp::GetInterfaceHook(const void* piid)
{
    // A null id and IID_IUnknown go straight to the base class; the peer site is asked only for
    // specific interfaces, and the base also answers when the site has none.
    if (piid != nullptr && *static_cast<const IID*>(piid) != IID_IUnknown) {
        void* pv = nullptr;
        if (SUCCEEDED(ObjPeerSiteQuery(piid, &pv)) && pv != nullptr) {
            // The peer site keeps the object alive; the hook hands out no reference of its own.
            auto* pUnk = static_cast<IUnknown*>(pv);
            pUnk->Release();
            return pUnk;
        }
    }
    return CWinApp::GetInterfaceHook(piid);
}

// Takes down the host in reverse dependence: projects first, then the component registration, the
// loop and dispatch interfaces, and the host itself last, since the earlier steps still call it.
// Every field is tested and then cleared, so it copes with a half-finished InitVbaHost and with
// being called twice.
void AppReleaseVbaHost()
{
    CQMApp* pApp = AppGetApp();
    if (pApp != nullptr) {
        CQMApp::VBAHOSTDATA& host = pApp->m_vbaHost;
        VbaDocReleaseProjects();
        // A cookie of 0 means that no component was registered, so there is nothing to revoke.
        if (host.pHost != nullptr && host.dwCookie != 0)
            host.pHost->RevokeComponent(host.dwCookie);
        host.dwCookie = 0;
        if (host.pHost != nullptr && host.fComponentCounted)
            host.pHost->ReleaseComponentManager();
        host.fComponentCounted = FALSE;
        if (host.pLoop != nullptr)
            host.pLoop->Release();
        host.pLoop = nullptr;
        if (host.pDispatch != nullptr)
            host.pDispatch->Release();
        host.pDispatch = nullptr;
        if (host.pHost != nullptr)
            host.pHost->Release();
        host.pHost = nullptr;
        host.hWndOwner = nullptr;
        pApp->m_vbaLoop.hWndHost = nullptr;
    }
    g_pVbaHost = nullptr;
}

int UserFunction(CQMToken* pToken)
{
    if (pToken == nullptr)
        return 0;
    CQMApp* pApp = AppGetApp();
    const WORD wNumber = pToken->m_wNumber;
    if (wNumber == kCmdMenuUserFunction) {
        MacRunPendingUserFunction();
        return 0;
    }
    // The firer of each event command and the hook code its template runs.
    struct EVENTCMD {
        WORD wNumber;
        void (CQMApp::*pfnFire)();
        int nHook;
    };
    // A null firer means that the command only runs its template hook. Thus 0x8329 calls
    // FireBeforeClose and then runs hook 264, while 0x8325 goes directly to hook 262. Numbers
    // absent from the table, such as 0x832B, do nothing and answer 0.
    static constexpr EVENTCMD kEvents[] = {
        {0x8324, &CQMApp::FireAfterStartup, 257}, {0x8325, nullptr, 262},
        {0x8326, nullptr, 263},                   {0x8327, &CQMApp::FireBeforeNew, 260},
        {0x8328, &CQMApp::FireAfterNew, 261},     {0x8329, &CQMApp::FireBeforeClose, 264},
        {0x832A, &CQMApp::FireAfterClose, 265},   {0x832D, nullptr, 266},
        {0x832E, nullptr, 267},                   {0x832F, nullptr, 268},
        {0x8330, nullptr, 269},                   {0x8331, &CQMApp::FireBeforeTables, 258},
        {0x8332, &CQMApp::FireAfterTables, 259},
    };
    for (const EVENTCMD& ev : kEvents) {
        if (ev.wNumber != wNumber)
            continue;
        if (ev.pfnFire != nullptr && pApp != nullptr)
            (pApp->*ev.pfnFire)();
        // The hook runs whether or not the firer did: CanFireEvents may hold back the macro event,
        // but it does not hold back the template's function.
        AppRunEventUserFunction(ev.nHook);
        return 0;
    }
    return 0;
}
