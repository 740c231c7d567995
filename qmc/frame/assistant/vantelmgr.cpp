// vantelmgr.cpp: the assistant panel's manager: its name tables, its making and ending, showing
// and hiding the panel, the panel documents of the document windows, the saved state, the
// command that opens and closes the panel and the exit's step.
#include "frame/assistant/vantelmgr.h"

#include "frame/mainservices.h"
#include "cmdnumbers.h"
#include "commands/substructures.h"
#include "core/appstate.h"
#include "core/ctxchange.h"
#include "core/idleseams.h"
#include "core/locale.h"
#include "core/senders.h"
#include "core/token.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/windowglue.h"
#include "frame/assistant/dochook.h"
#include "frame/assistant/vanteldocker.h"
#include "frame/dftlist.h"
#include "frame/docframe.h"
#include "frame/docwndrecord.h"
#include "frame/enumerators.h"
#include "frame/linkclose.h"
#include "frame/seams.h"
#include "objects/pvarseams.h"
#include "objects/seams.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/winuser.h"

#include <cstring>
#include <strings.h>

// ---- The name tables ----

namespace {

constexpr VANTELNAME kKindEntries[] = {
    {"Text", 1},        {"FigureBox", 2}, {"TextBox", 3},     {"EquationBox", 4}, {"Footnote", 5},
    {"Endnote", 6},     {"HeaderA", 7},   {"HeaderB", 8},     {"FooterA", 9},     {"FooterB", 10},
    {"WatermarkA", 11}, {"WatermarkB", 12}, {"Border", 13},   {"Comment", 14},    {"Table", 15},
    {"TOA", 16},        {"TOC", 17},      {"Index", 18},      {"List", 19},       {"TText", 27},
};
constexpr VANTELNAME kAttributeEntries[] = {
    {"Font Face", 21}, {"Font Size", 23}, {"Appearance", 24}, {"Color", 25}, {"Style", 26}, {"Tab", 28},
};
constexpr VANTELNAME kAppearanceEntries[] = {
    {"FontExtraLarge", 1}, {"FontVeryLarge", 2},        {"FontLarge", 3},  {"FontSmall", 4},
    {"FontFine", 5},       {"FontSuperscrip", 6},       {"FontSubscrip", 7}, {"FontOutline", 8},
    {"FontItalics", 9},    {"FontShadow", 10},          {"FontRedline", 11}, {"FontDoubleUnderline", 12},
    {"FontBold", 13},      {"FontStrikeout", 14},       {"FontUnderline", 15}, {"FontSmallCaps", 16},
    {"FontReset", 17},     {"FontHidden", 18},
};
constexpr VANTELNAME kCommandEntries[] = {
    {".GetInspt", 1}, {".SetInspt", 2}, {".ClearMark", 5}, {".NotifyOff", 3}, {".NotifyOn", 4},
};

CVantelManager* s_pManager = nullptr;

// The style a new substructure of the code takes, as the panel names it.
HRESULT VantelAskDefaultStyle(WORD wCode, LPWSTR16 pwzName, int cchMax)
{
    CVantelManager* pManager = s_pManager;
    if (pManager == nullptr || cchMax <= 0)
        return E_FAIL;
    WCHAR16 awz[kVantelNameChars] = {};
    const HRESULT hr = pManager->NotifyContext(1, wCode, 0, awz);
    if (hr != S_OK)
        return hr;
    int i = 0;
    for (; i < cchMax && awz[i] != 0; ++i)
        pwzName[i] = awz[i];
    pwzName[i] = 0;
    return S_OK;
}

}  // namespace

const VantelNameTable kVantelKindNames{kKindEntries};
const VantelNameTable kVantelAttributeNames{kAttributeEntries};
const VantelNameTable kVantelAppearanceNames{kAppearanceEntries};
const VantelNameTable kVantelCommandNames{kCommandEntries};

int VantelNameTable::Find(const char* pszName) const
{
    if (pszName == nullptr)
        return 0;
    for (const VANTELNAME& e : entries)
        if (strcasecmp(e.pszName, pszName) == 0)
            return e.nValue;
    return 0;
}

CVantelManager* FrmAssistantManager()
{
    return s_pManager;
}

void FrmSetAssistantManager(CVantelManager* pManager)
{
    s_pManager = pManager;
}

// ---- Making and ending ----

CVantelManager::CVantelManager()
{
    s_pManager = this;
    // 1. The record; the application interface with the manager's own reference, so that the
    // object lives while the component may still call it, whatever the component does with it.
    nameBuffer = std::make_unique<WCHAR16[]>(kVantelNameChars);
    appInterface = new CAppInterface;
    appInterface->AddRef();
    SysAssistServerClear(&component);
    // 2. The placement and the docker.
    if (g_pAppAssistantPlacement == nullptr)
        g_pAppAssistantPlacement = AppNewAssistantPlacement();
    if (g_pAppAssistantPlacement == nullptr)
        return;
    const POINT ptOrigin = g_pAppAssistantPlacement->GetFloatOrigin();
    docker = new VantelDocker(AfxGetInstanceHandle(), EngGetMainWnd(), g_pAppAssistantPlacement->GetSide(),
                              &ptOrigin, g_pAppAssistantPlacement);
    // 3. The component, and only when it starts, the rest.
    char szLanguage[16] = {};
    SysGetSuiteLanguage(szLanguage);
    const BOOL fWasOn = MacroGuard(TRUE);
    const HRESULT hr = SysAssistServerCreate(&component, appInterface, docker->GetWindow(), szLanguage,
                                             kSysProductName, 0);
    if (!fWasOn)
        MacroGuard(FALSE);
    if (FAILED(hr) || component.pServer == nullptr)
        return;
    kindNames = &kVantelKindNames;
    attributeNames = &kVantelAttributeNames;
    appearanceNames = &kVantelAppearanceNames;
    commandNames = &kVantelCommandNames;
    RECT rcWanted{};
    component.pServer->SetPosition(0, 0, 0, 0, &rcWanted);
    OffsetRect(&rcWanted, -rcWanted.left, -rcWanted.top);
    panelRect = rcWanted;
    docker->InitialPlace(panelRect.right, panelRect.bottom);
    RECT rcInner{};
    docker->GetRect(&rcInner);
    docker->AdjustBorder(&rcInner, -1, FALSE);
    component.pServer->SetPosition(rcInner.left, rcInner.top, rcInner.right, rcInner.bottom, &rcWanted);
    component.pServer->Show(1);
    g_dwAppHelpFileKind |= kAppHelpFileMain;
    if (HWND hDoc = FrmCurDocWnd(); hDoc != nullptr)
        FrmHookDocWindow(hDoc, TRUE, FALSE);
    g_pfnEdtAskDefaultStyle = &VantelAskDefaultStyle;
    ready = TRUE;
}

namespace {

// Visits every document frame: a window with a panel document has its document made current,
// its state saved and the panel document closed. The current document is current again at the
// end.
class CVantelCloseAllDocsEnumerator : public CDocFrameEnumerator {
public:
    explicit CVantelCloseAllDocsEnumerator(CVantelManager& m) : m_manager(m), m_hDocWas(g_eng.hDocCurrent) {}
    ~CVantelCloseAllDocsEnumerator() override
    {
        if (m_hDocWas != nullptr && g_eng.hDocCurrent != m_hDocWas)
            (void)EngSelectDocument(m_hDocWas);
    }
    BOOL OnDocFrame(CDocFrame* pFrame) override
    {
        const HWND hFrame = pFrame->GetSafeHwnd();
        DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
        if (pInfo == nullptr || pInfo->assistantDoc == 0)
            return TRUE;
        if (ISysAssistServer* pServer = m_manager.component.pServer; pServer != nullptr) {
            if (DOCSTATE* hDoc = FrmEngineDocOfDocument(pFrame->GetActiveDocument()); hDoc != nullptr)
                (void)EngSelectDocument(hDoc);
            m_manager.SaveState();
            // A panel document shared by an embedded window is closed once.
            if (m_closed.insert(pInfo->assistantDoc).second) {
                const BOOL fWasOn = m_manager.MacroGuard(TRUE);
                pServer->CloseDocument(pInfo->assistantDoc);
                if (!fWasOn)
                    m_manager.MacroGuard(FALSE);
            }
        }
        pInfo->assistantDoc = 0;
        return TRUE;
    }

private:
    CVantelManager& m_manager;
    DOCSTATE* m_hDocWas;
    std::set<DWORD> m_closed;   // the panel documents closed by this walk
};

}  // namespace

CVantelManager::~CVantelManager()
{
    // 1. Every document's panel state saved and its panel document closed.
    {
        CVantelCloseAllDocsEnumerator walk(*this);
        walk.EnumerateAll();
    }
    // 2. The component shuts down and goes; only then the manager lets go of the application
    // interface, which the component may have called during its shutdown.
    if (ISysAssistServer* pServer = component.pServer; pServer != nullptr) {
        const BOOL fWasOn = MacroGuard(TRUE);
        pServer->Shutdown();
        pServer->Release();
        if (!fWasOn)
            MacroGuard(FALSE);
        SysAssistServerClear(&component);
    }
    if (appInterface != nullptr)
        appInterface->Release();
    appInterface = nullptr;
    kindNames = attributeNames = appearanceNames = commandNames = nullptr;
    nameBuffer.reset();
    capturedText.reset();
    // The docker leaves its owner's docking list before it goes, and the frame is laid out
    // without it.
    if (docker != nullptr) {
        DftList* pList = EngGetDftList(docker->GetOwner(), FALSE);
        const BOOL fListed = pList != nullptr && pList->RemoveTool(docker);
        delete docker;
        docker = nullptr;
        if (fListed)
            FrmRecalcMainLayout();
    }
    // 3. The hooks go; 4. the current window keeps no panel document.
    g_pfnEdtAskDefaultStyle = nullptr;
    s_pManager = nullptr;
    FrmUnhookAllDocWindows();
    if (DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr)
        pInfo->assistantDoc = 0;
    if (m_fGuardOn)
        MacroGuard(FALSE);
}

BOOL CVantelManager::MacroGuard(BOOL fOn)
{
    const BOOL fWasOn = m_fGuardOn;
    if (fOn) {
        if (!m_fGuardOn) {
            m_wSavedMacState = MacState();
            m_fGuardOn = TRUE;
        }
        MacSetState(WORD(MacState() | kVantelGuardBits));
        return fWasOn;
    }
    if (m_fGuardOn) {
        MacSetState(m_wSavedMacState);
        m_fGuardOn = FALSE;
    }
    return fWasOn;
}

// ---- The panel ----

HRESULT CVantelManager::ShowPanel(int nCode)
{
    const BOOL fWasHidden = hidden;
    if (nCode == 2)
        return fWasHidden;
    if (nCode != 0 && nCode != 1)
        return fWasHidden;
    if (nCode == 1 && hidden)
        return E_FAIL;
    if (nCode == 0 && !hidden)
        return E_FAIL;
    if (docker != nullptr) {
        HWND hWnd = docker->GetWindow();
        // A floating panel hides and shows its pane, a docked one its tool window.
        if (docker->GetSide() == 0 && hWnd != nullptr && GetParent(hWnd) != nullptr)
            hWnd = GetParent(hWnd);
        if (hWnd != nullptr)
            ShowWindow(hWnd, nCode == 1 ? SW_HIDE : SW_SHOWNA);
    }
    hidden = nCode == 1;
    if (docker != nullptr && docker->GetSide() != 0)
        FrmRecalcMainLayout();
    return fWasHidden;
}

void CVantelManager::ActivateDocument(BOOL fOpen)
{
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    ISysAssistServer* pServer = component.pServer;
    if (pInfo == nullptr || pServer == nullptr)
        return;
    if (pInfo->assistantDoc != 0) {
        const BOOL fWasOn = MacroGuard(TRUE);
        pServer->SelectDocument(pInfo->assistantDoc);
        if (!fWasOn)
            MacroGuard(FALSE);
        currentDoc = pInfo->assistantDoc;
        return;
    }
    if (!fOpen)
        return;
    // A document embedded in another document window shares the outer window's panel document.
    if (pInfo->hostFrame != nullptr && pInfo->hostFrame != pInfo->frameWnd) {
        if (const DOCWNDINFO* pHost = FrmGetDocWndInfo(pInfo->hostFrame); pHost != nullptr && pHost->assistantDoc != 0) {
            pInfo->assistantDoc = pHost->assistantDoc;
            currentDoc = pInfo->assistantDoc;
            return;
        }
    }
    DWORD dwDoc = 0;
    const BOOL fWasOn = MacroGuard(TRUE);
    const HRESULT hr = pServer->OpenDocument(0, &dwDoc);
    if (!fWasOn)
        MacroGuard(FALSE);
    if (FAILED(hr) || dwDoc == 0)
        return;
    pInfo->assistantDoc = dwDoc;
    currentDoc = dwDoc;
    docFresh = TRUE;
}

void CVantelManager::Notice(int nNotice)
{
    if (nNotice == kAppNoticeContext)
        ActivateDocument(TRUE);
}

void CVantelManager::SaveState()
{
    ISysAssistServer* pServer = component.pServer;
    if (pServer == nullptr)
        return;
    void* pBlock = nullptr;
    ULONG cb = 0;
    const BOOL fWasOn = MacroGuard(TRUE);
    const HRESULT hr = pServer->GetState(&pBlock, &cb);
    if (!fWasOn)
        MacroGuard(FALSE);
    if (FAILED(hr) || pBlock == nullptr)
        return;
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    if (cb != 0 && cb <= 0x7FFFFFFF && pArea != nullptr) {
        DWORD dwId = getPrefix(pArea, kVantelStatePacket, 1);
        if (dwId == 0)
            dwId = newPrefix(pArea, kVantelStatePacket, 0, kVantelStatePacketFirstSize);
        // The packet holds the block byte for byte: a longer block of an earlier save leaves
        // nothing behind.
        if (dwId != 0 && setPrefixSize(pArea, dwId, LONG(cb)) == 0)
            (void)writePrefixData(pArea, dwId, 0, pBlock, LONG(cb));
    }
    pServer->Free(pBlock);
}

// ---- The entry points ----

int FrmOmniguideCommand(CQMToken* pToken)
{
    CVantelManager* pManager = s_pManager;
    const BOOL fWasOpen = pManager != nullptr;
    pToken->SetResult(kTokResultTypeA, fWasOpen);
    const bool fStateGiven = pToken->HasParam(0) && pToken->IsParamIntType(0);
    const LONG lState = fStateGiven ? pToken->ParamValue(0) : -1;
    if (fWasOpen) {
        if (lState != kVantelStateOn)
            delete pManager;
        return 0;
    }
    if (fStateGiven && lState == kVantelStateOff)
        return 0;
    pManager = new CVantelManager;
    if (!pManager->ready) {
        delete pManager;
        return kVantelUnavailable;
    }
    pManager->ActivateDocument(4);
    // The next idle pass reads the context again and tells it to the panel.
    g_appIdleRequests.fContextChanged = TRUE;
    g_appContext.fForceReport = TRUE;
    return 0;
}

void FrmOmniguideAtExit()
{
    if (UAPLACEMENT* pPlacement = g_pAppAssistantPlacement; pPlacement != nullptr) {
        const BOOL fOpen = (s_pManager != nullptr && !g_fAppEmbeddingStart) || g_fAppAssistantPending;
        pPlacement->SetOpen(fOpen ? 1 : 0);
    }
    delete s_pManager;
    AppFreeAssistantPlacement();
}

void FrmClosePanelDocument()
{
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->assistantDoc == 0)
        return;
    if (CVantelManager* pManager = s_pManager; pManager != nullptr && pManager->component.pServer != nullptr) {
        const BOOL fWasOn = pManager->MacroGuard(TRUE);
        pManager->component.pServer->CloseDocument(pInfo->assistantDoc);
        if (!fWasOn)
            pManager->MacroGuard(FALSE);
        if (pManager->currentDoc == pInfo->assistantDoc)
            pManager->currentDoc = 0;
    }
    pInfo->assistantDoc = 0;
}

IDispatch* FrmAssistantDispatch()
{
    CVantelManager* pManager = s_pManager;
    if (pManager == nullptr || !pManager->ready || pManager->component.pServer == nullptr)
        return nullptr;
    void* pv = nullptr;
    if (FAILED(pManager->component.pServer->QueryInterface(IID_IDispatch, &pv)) || pv == nullptr)
        return nullptr;
    // The caller holds no reference: the component keeps the interface while it lives.
    auto* pDispatch = static_cast<IDispatch*>(pv);
    pDispatch->Release();
    return pDispatch;
}

void FrmAssistantZoomNotice(int /*nWhat*/)
{
    // Nothing in the panel follows a zoom; the notice ends at the manager.
}

BOOL FrmAssistantListKept()
{
    return s_pManager != nullptr;
}

void FrmAssistantListActivated(HWND /*hWnd*/, UINT /*nState*/)
{
    // Nothing in the panel follows the main frame's activation; the notice ends at the manager.
}

BOOL FrmAssistantPanel(WORD* pwReady)
{
    if (s_pManager == nullptr)
        return FALSE;
    *pwReady = s_pManager->ready ? 1 : 0;
    return TRUE;
}

BOOL FrmTellAssistantContext()
{
    CVantelManager* pManager = s_pManager;
    if (pManager == nullptr)
        return FALSE;
    (void)pManager->ContextChanged(pManager->nKind < 0 ? 0 : pManager->nKind);
    return pManager->closing;
}
