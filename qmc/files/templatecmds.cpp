// templatecmds.cpp: the template commands over the template stores: a new document from a
// template, a template opened for editing or made new, template objects copied and deleted, the
// associations of a template's objects, the script warning and the old filler's conversion offer.
#include "files/templatecmds.h"

#include "bars/menus.h"
#include "cmdnumbers.h"
#include "core/appstate.h"
#include "core/locale.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/startdocs.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/25/filelaunchdlgseams.h"
#include "dialogs/25/templatedlgseams.h"
#include "engine/redrawflags.h"
#include "display/driver/update.h"
#include "display/screen/viewcmds.h"
#include "display/viewstate.h"
#include "display/wndservices.h"
#include "docwnd/startseams.h"
#include "engine/docslots.h"
#include "files/slotopen.h"
#include "engine/engstate.h"
#include "engine/seams.h"
#include "files/dlglaunch.h"
#include "files/docfiles.h"
#include "files/docname.h"
#include "files/docnumbers.h"
#include "files/filechecks.h"
#include "files/filenew.h"
#include "files/fileopen.h"
#include "files/loadcmds.h"
#include "files/namesetter.h"
#include "files/openstate.h"
#include "files/samename.h"
#include "files/templatefill.h"
#include "files/templatelists.h"
#include "files/templatestores.h"
#include "format/codefind.h"
#include "format/fmtstate.h"
#include "format/interp/services.h"
#include "frame/closedoc.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winuser.h"
#include "sgml/seams.h"
#include "tables/reformat.h"

#include <cstring>
#include <map>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// The template window's title before its number.
constexpr char kTcTemplateTitle[] = "Template";
// The window's format code: native document file, else a template of the old kind.
constexpr WORD kTcFormatNative = 4;
constexpr WORD kTcFormatCompound = 6;
// The status notifications the filler's macro runs between.
constexpr WORD kTcStatusSelf = kEngStatusSelfSent;
// The engine state bits a new document from a template starts without.
constexpr DWORD kTcStateCleared = 0x3000;
// The SGML pending bits the formatter finishes before a template's document is shown.
constexpr WORD kTcSgmlPendingFinish = 0x3000;
// The prefix packet of an assistant script a template carries.
constexpr BYTE kTcPacketAssistant = 93;
// The yes/no question of a replaced object: a question, task-modal.
constexpr UINT kTcReplaceStyle = MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL;
// The conversion offer: yes/no.
constexpr UINT kTcConvertStyle = MB_YESNO | MB_ICONQUESTION;

// The script warning's answers per window, and the setting read once.
struct TcSCRIPTSTATE {
    bool fSettingRead = false;
    DWORD dwSetting = 0;
    std::map<HWND, int> answers;
};
TcSCRIPTSTATE s_tcScript;

// The text of a token's cell as 8-bit text, for names and paths; empty when none.
std::string TcParamText(const CQMToken& tok, UINT i)
{
    return FilTokenPath(tok, i);
}

// An 8-bit text widened into a 16-bit one.
std::vector<WCHAR16> TcWide(const std::string& str)
{
    std::vector<WCHAR16> w(str.size() + 1);
    Q6azTowzN(w.data(), str.c_str(), UINT(w.size()));
    return w;
}

// Byte length of a 16-bit text without its terminator.
int TcWideBytes(const WCHAR16* pwz)
{
    int n = 0;
    while (pwz[n] != 0)
        ++n;
    return n * 2;
}

// The template store records 0 to iLast holding pszPath with a data store; -1 when none.
int TcFindStore(const char* pszPath, int iLast)
{
    DOCSLOT* pSlots = EngDocSlotTable();
    QMFNAME path{kQmfnAnsi, const_cast<char*>(pszPath), nullptr};
    for (int i = 0; i <= iLast; ++i) {
        if (pSlots[i].wDataStore == 0 || pSlots[i].szName[0] == '\0')
            continue;
        QMFNAME slot{kQmfnAnsi, pSlots[i].szName, nullptr};
        if (FilSameFileName(&slot, &path))
            return i;
    }
    return -1;
}

// The first free record from 2 (the fixed general range); -1 when none.
int TcFirstFreeRecord()
{
    DOCSLOT* pSlots = EngDocSlotTable();
    for (int i = kEngSlotXmlTemplate; i <= kEngSlotLastGeneral; ++i) {
        if (pSlots[i].wDataStore == 0 && pSlots[i].pArea == nullptr && pSlots[i].pFile == nullptr)
            return i;
    }
    return -1;
}

// The macro trigger wTrigger runs in the current template: its (store, resource) pair,
// kQmidResNone when none.
QMIDASSOCPAIR TcTriggerMacro(WORD wTrigger)
{
    const WORD wStore = FilCurrentTemplateStore();
    QMIDASSOCRESULT a{};
    if (wStore == 0 || !QmidAssociationQuery(1, &wStore, wTrigger, &a, kQmidAskMacro))
        return QMIDASSOCPAIR{};
    return a.pairs[kQmidAssocPairMacro];
}

// The pair of a query's answer that a kind of question asks for.
int TcPairOfAsk(int nAsk)
{
    switch (nAsk) {
    case kQmidAskToolbar: return kQmidAssocPairToolbar;
    case kQmidAskKeyboard: return kQmidAssocPairKeyboard;
    case kQmidAskMacro: return kQmidAssocPairMacro;
    default: return kQmidAssocPairMenu;
    }
}

// The resource types of TemplateCopyObject's objecttype; 0 for another value.
WORD TcCopyType(LONG lType)
{
    switch (lType) {
    case 0: return kQmidResAbbreviation;
    case 1: return kQmidResToolbar;
    case 2: return kQmidResKeyboard;
    case 3: return kQmidResMacro;
    case 4: return kQmidResMenu;
    default: return 0;
    }
}

// The association kind and resource type of an association command's Object; false for another.
bool TcAssocObject(LONG lObject, int* pnKind, WORD* pwType, int* pnBarKind)
{
    switch (lObject) {
    case 0: *pnKind = kQmidAssocToolbar; *pwType = kQmidResToolbar; *pnBarKind = kBarAssocToolbar; return true;
    case 1: *pnKind = kQmidAssocKeyboard; *pwType = kQmidResKeyboard; *pnBarKind = kBarAssocKeyboard; return true;
    case 2: *pnKind = kQmidAssocMacro; *pwType = kQmidResMacro; *pnBarKind = kBarAssocMacro; return true;
    case 3: *pnKind = kQmidAssocMenu; *pwType = kQmidResMenu; *pnBarKind = kBarAssocMenu; return true;
    default: return false;
    }
}

// An integer parameter; false when it is missing or of another type.
bool TcIntParam(const CQMToken& tok, UINT i, LONG* plValue)
{
    if (!tok.HasParam(i) || !tok.IsParamIntType(i))
        return false;
    *plValue = tok.ParamValue(i);
    return true;
}

// The association commands' FeatureTrigger and Object; false for a missing cell or another Object.
bool TcAssocParams(const CQMToken& tok, LONG* plFeature, int* pnKind, WORD* pwType, int* pnBarKind)
{
    LONG lObject = 0;
    return TcIntParam(tok, 0, plFeature) && TcIntParam(tok, 1, &lObject)
           && TcAssocObject(lObject, pnKind, pwType, pnBarKind);
}

// A new empty document in a window of its own (command 0x00EC); its record, null when none.
DOCWNDINFO* TcNewWindow()
{
    const HWND hBefore = FrmCurDocWnd();
    g_filOpenState.nLoadResult = kTokFailed;
    CQMToken make(kFilCmdNewDocumentSlot);
    make.SetInternal(kTokOriginProgram);
    int nMade = make.Send();
    if (nMade == 0)
        nMade = g_filOpenState.nLoadResult;
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (nMade != 0 || pInfo == nullptr || FrmCurDocWnd() == nullptr || FrmCurDocWnd() == hBefore)
        return nullptr;
    return pInfo;
}

// The document names its template: one packet 22 holding a 16-bit (form 4) name of the path.
void TcWriteTemplateName(const char* pszPath)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return;
    for (DWORD id = getPrefix(pArea, kFilTemplateNamePacket, 1); id != 0; id = getPrefix(pArea, kFilTemplateNamePacket, id + 1))
        (void)deleteSinglePrefix(pArea, id);
    std::vector<WCHAR16> wPath = TcWide(pszPath);
    FILNAMEHOLDER h;
    FilNameConstruct(&h);
    if (FilNameSet(&h, kQmfnWide, wPath.data()))
        (void)FilNameStoreInPacket(&h, pArea, 0, kFilTemplateNamePacket, kFilTemplateNameFlags, 0, 0);
    FilNameDestroy(&h);
}

// The window's title text: its text followed by the number, as a new window shows it.
void TcSetTitle(DOCWNDINFO* pInfo, const std::string& strTitle)
{
    pInfo->fileName = strTitle.c_str();
    VwSetDocumentTitle(strTitle.c_str());
}

// The refresh hold and the status notification around the select.
// Whether the suite's language is "US" (the templates' own language).
bool TcSuiteLanguageIsUs()
{
    char szCode[16] = {};
    (void)SysGetSuiteLanguage(szCode);
    return std::strcmp(szCode, "US") == 0;
}

struct CTcSelectFlags {
    CTcSelectFlags()
    {
        ++g_eng.cRefreshHold;
        (void)EngStatusNotifyA(kTcStatusSelf);
        g_eng.dwStateFlags &= ~kTcStateCleared;
        g_eng.fDocCreating = 1;
        CmdBeginWaitCursor();
    }
    ~CTcSelectFlags()
    {
        CmdEndWaitCursor();
        g_eng.fDocCreating = 0;
        (void)EngStatusNotifyB(kTcStatusSelf);
        --g_eng.cRefreshHold;
    }
    CTcSelectFlags(const CTcSelectFlags&) = delete;
    CTcSelectFlags& operator=(const CTcSelectFlags&) = delete;
};

}   // namespace

// ---- Objects ----

int FilCopyTemplateObject(WORD wTarget, WORD wSource, WORD wId, WORD wType, const WCHAR16* pwzName)
{
    if (QmidResExists(wTarget, wType, pwzName)) {
        std::vector<char> szName(size_t(TcWideBytes(pwzName)) * 3 / 2 + 1);
        Q6wzToazN(szName.data(), pwzName, UINT(szName.size()));
        DLGMSGBOX box{};
        DlgMsgBoxInitArgs(&box, kFilMsgReplaceObject, {szName.data()}, kTcReplaceStyle);
        if (DlgMsgBoxShow(&box) != IDYES)
            return 0;
    }
    return QmidResCopy(wTarget, wSource, pwzName, wId, wType) != kQmidResNone ? 1 : 0;
}

int FilDeleteTemplateObject(WORD wStore, int nKind, const WCHAR16* pwzName, BOOL fQuiet)
{
    if (!fQuiet) {
        DLGMSGBOX box{};
        DlgMsgBoxInitArgs(&box, kFilMsgDeleteObject, {}, kFilDeleteObjectStyle);
        box.strCaption = WresLoadText(kWresModuleLanguage, kIdsDlgMsgBoxCaption);
        box.pszCaption = box.strCaption.c_str();
        if (DlgMsgBoxShow(&box) != IDYES)
            return 0;
    }
    WORD wType = 0;
    int nAssocKind = -1;
    int nAsk = 0;
    switch (nKind) {
    case kFilObjToolbar: wType = kQmidResToolbar; nAssocKind = kQmidAssocToolbar; nAsk = kQmidAskToolbar; break;
    case kFilObjMenu: wType = kQmidResMenu; nAssocKind = kQmidAssocMenu; nAsk = kQmidAskMenu; break;
    case kFilObjKeyboard: wType = kQmidResKeyboard; nAssocKind = kQmidAssocKeyboard; nAsk = kQmidAskKeyboard; break;
    case kFilObjMacro: wType = kQmidResMacro; nAssocKind = kQmidAssocMacro; nAsk = kQmidAskMacro; break;
    case kFilObjAbbreviation: wType = kQmidResAbbreviation; break;
    case kFilObjType840F: wType = 0x840F; break;
    default: return 0;
    }
    if (nKind == kFilObjAbbreviation)
        return QmidResDelete(wStore, wType, pwzName) ? 1 : 0;

    const WORD wId = WdsGetID(wStore, wType, pwzName, -1);
    const auto uses = [&](WORD wEvent) {
        QMIDASSOCRESULT a{};
        return wId != kWdsNoId && QmidAssociationQuery(1, &wStore, wEvent, &a, nAsk)
               && a.pairs[TcPairOfAsk(nAsk)].wResource == wId;
    };
    const auto clear = [&](WORD wEvent) {
        QMIDASSOCSET set;
        set.entries[nAssocKind] = QMIDASSOCENTRY{kQmidAssocClear, wStore};
        (void)QmidAssociationSet(wEvent, &set);
    };
    if (nKind == kFilObjMacro) {
        for (WORD w = kFilTriggerFirst; w <= kFilTriggerLast; ++w) {
            if (uses(w))
                clear(w);
        }
    } else if (nAssocKind >= 0) {
        // What the main window shows stays.
        if (uses(kFilFeatureMain))
            return 0;
        for (WORD w = kFilFeatureMain + 1; w <= kFilFeatureLast; ++w) {
            if (uses(w))
                clear(w);
        }
    }
    return QmidResDelete(wStore, wType, pwzName) ? 1 : 0;
}

// ---- The script warning and the filler ----

int FilCheckScriptTemplate(HWND hFrame, int /*iTemplate*/)
{
    TcSCRIPTSTATE& s = s_tcScript;
    if (!s.fSettingRead) {
        s.fSettingRead = true;
        s.dwSetting = 0;
        CSysRegKey key(kFilHideDialogsKey);
        DWORD dw = 0;
        if (key.IsOpen() && SysRegReadDword(key, kFilContainsScriptValue, 0, &dw, FALSE))
            s.dwSetting = dw;
    }
    int nAnswer = 0;
    if (s.dwSetting != kFilScriptNeverWarn) {
        for (WORD w = kFilTriggerFirst; w <= kFilTriggerLast; ++w) {
            if (TcTriggerMacro(w).wResource == kQmidResNone)
                continue;
            CScriptWarningDlg dlg;
            nAnswer = dlg.DoModal() == IDCANCEL ? 1 : 0;
            break;
        }
    }
    if (hFrame != nullptr)
        s.answers[hFrame] = nAnswer;
    return nAnswer;
}

int FilScriptAnswerOf(HWND hFrame)
{
    const auto it = s_tcScript.answers.find(hFrame);
    return it != s_tcScript.answers.end() ? it->second : 0;
}

void FilResetScriptAnswers()
{
    s_tcScript = TcSCRIPTSTATE{};
}

int FilCheckTemplateFiller()
{
    if ((g_dwAppStartMode & kAppStartModeBit1) != 0)
        return 0;
    const QMIDASSOCPAIR a = TcTriggerMacro(kFilTriggerPostNew);
    if (a.wResource == kQmidResNone)
        return 0;
    WCHAR16 awName[kWdsNameMax + 1] = {};
    (void)WdsGetName(WdsItem(a.wStore, a.wResource), awName, kWdsNameMax);
    char szName[3 * kWdsNameMax + 1] = {};
    Q6wzToazN(szName, awName, sizeof szName);
    if (strcasecmp(szName, kFilOldFillerMacro) != 0)
        return 0;
    if (FilFindFillEntry(FilCurrentTemplateStore(), kFilBookmarkInfoEntry) != kWdsNoId)
        return 0;
    const std::string strA = WresLoadText(kWresModuleLanguage, kFilStrConvertFillerA);
    const std::string strB = WresLoadText(kWresModuleLanguage, kFilStrConvertFillerB);
    DLGMSGBOX box{};
    DlgMsgBoxInitArgs(&box, kFilMsgConvertFiller, {strA.c_str(), strB.c_str()}, kTcConvertStyle);
    if (DlgMsgBoxShow(&box) != IDYES)
        return 0;
    (void)EngStatusNotifyA(kTcStatusSelf);
    CQMToken play(kCmdMacroFilePlay);
    QMFNAME name{kQmfnAnsi, const_cast<char*>(kFilConvertFillerMacro), nullptr};
    int nResult = kTokFailed;
    if (play.SetParamCount(1) != 0 && play.SetParamFileName(0, &name) != 0)
        nResult = play.Send();
    (void)EngStatusNotifyB(kTcStatusSelf);
    return nResult;
}

// ---- Associations ----

int TemplateSetAssociation(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    LONG lFeature = 0;
    int nKind = 0;
    WORD wType = 0;
    int nBarKind = 0;
    if (!TcAssocParams(tok, &lFeature, &nKind, &wType, &nBarKind))
        return kTokBadParam;
    const std::string strName = TcParamText(tok, 2);
    if (strName.empty())
        return kTokBadParam;
    const WORD wStore = FilCurrentTemplateStore();
    std::vector<WCHAR16> wName = TcWide(strName);
    const WORD wId = WdsGetID(wStore, wType, wName.data(), TcWideBytes(wName.data()));
    if (wId == kWdsNoId)
        return kTokFailedReported;
    (void)FilSetAssociation(wStore, nKind, wId, WORD(lFeature));
    return 0;
}

int TemplateGetAssociation(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    LONG lFeature = 0;
    int nKind = 0;
    WORD wType = 0;
    int nBarKind = 0;
    if (!TcAssocParams(tok, &lFeature, &nKind, &wType, &nBarKind))
        return kTokBadParam;
    BARASSOCREC assoc;
    if (BarQueryAssociatedResource(0, WORD(lFeature), nBarKind, &assoc))
        pToken->SetData(kTokResultWideText, assoc.awName);
    else
        pToken->SetResult(kTokResultWideText, 0);
    return 0;
}

int TemplateCopyObject(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    const std::string strFrom = TcParamText(tok, 0);
    LONG lType = -1;
    if (strFrom.empty() || !TcIntParam(tok, 1, &lType))
        return kTokBadParam;
    const WORD wType = TcCopyType(lType);
    const std::string strName = TcParamText(tok, 2);
    if (wType == 0 || strName.empty())
        return kTokBadParam;
    char szPath[kAppPathMax] = {};
    if (FilBuildTemplatePath(szPath, sizeof szPath, g_appFileSettings.szTemplateFolder, strFrom.c_str(), "qmt") == 0)
        return kTokFailedReported;
    DOCSLOT* pSlots = EngDocSlotTable();
    // A store already holding the source serves; otherwise the scratch record opens it.
    int iSource = TcFindStore(szPath, kEngDocSlots - 1);
    bool fScratch = false;
    if (iSource < 0) {
        const WORD wScratch = WdsDataStoreOpen(szPath, kWdsModeRead);
        if (wScratch == 0)
            return kTokFailedReported;
        DOCSLOT& s = pSlots[kEngSlotCopyScratch];
        s.wDataStore = wScratch;
        std::snprintf(s.szName, sizeof s.szName, "%s", szPath);
        iSource = kEngSlotCopyScratch;
        fScratch = true;
    }
    const WORD wSource = pSlots[iSource].wDataStore;
    std::vector<WCHAR16> wName = TcWide(strName);
    const WORD wId = WdsGetID(wSource, wType, wName.data(), TcWideBytes(wName.data()));
    int nResult = 0;
    if (wId == kWdsNoId)
        nResult = kTokFailedReported;
    else
        (void)FilCopyTemplateObject(FilCurrentTemplateStore(), wSource, wId, wType, wName.data());
    if (fScratch) {
        DOCSLOT& s = pSlots[kEngSlotCopyScratch];
        (void)WdsDataStoreClose(s.wDataStore);
        s.wDataStore = 0;
        std::memset(s.szName, 0, sizeof s.szName);
    }
    return nResult;
}

// ---- A new document from a template ----

int TemplateSelect(CQMToken* pToken)
{
    CTcSelectFlags flags;
    // 1. The template's name, which must name a file that can be opened.
    const std::string strPath = pToken != nullptr ? FilTokenPath(*pToken, 0) : std::string();
    if (strPath.empty() || FilCheckFileName(strPath.c_str(), TRUE, TRUE) != 0)
        return kTokFailedReported;

    // 2. The window: a blank one is reused for another template than the default, keeping its
    //    number; otherwise a new window with a new number.
    DOCSLOT* pSlots = EngDocSlotTable();
    bool fDefault = false;
    if (pSlots[kEngSlotDefault].szName[0] != '\0') {
        QMFNAME def{kQmfnAnsi, pSlots[kEngSlotDefault].szName, nullptr};
        QMFNAME path{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
        fDefault = FilSameFileName(&def, &path) != FALSE;
    }
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const bool fReuse = pInfo != nullptr && !fDefault && DspIsDocumentBlank() && !FilDocHasFileName();
    int nNumber = 0;
    if (fReuse) {
        nNumber = pInfo->documentNumber;
    } else {
        nNumber = SysAllocSlotNumber();
        if (nNumber == 0)
            return kTokFailed;
        pInfo = TcNewWindow();
        if (pInfo == nullptr) {
            SysFreeSlotNumber(nNumber);
            return kTokFailed;
        }
    }
    const HWND hFrame = FrmCurDocWnd();

    // 3. The store: one holding the path gains a use; the template commands' own record moves
    //    into a free one; otherwise the path is referenced.
    int iStore = TcFindStore(strPath.c_str(), kEngSlotTemplateCommands);
    if (iStore >= 0) {
        ++pSlots[iStore].cUses;
        if (iStore == kEngSlotTemplateCommands) {
            const int iFree = TcFirstFreeRecord();
            if (iFree >= 0) {
                pSlots[iFree] = pSlots[kEngSlotTemplateCommands];
                pSlots[kEngSlotTemplateCommands] = DOCSLOT{nullptr, 0, nullptr, {}, 0, kEngSlotNeverOpened, nullptr, 0};
                pSlots[iFree].cUses = 1;
                iStore = iFree;
            }
        }
    } else {
        iStore = FilReferenceTemplate(strPath.c_str());
    }

    // 4. The template fills the document.
    if (pInfo->binding != nullptr && fReuse && pInfo->binding->templateStore != iStore)
        FilReleaseTemplate(pInfo->binding->templateStore);
    ++g_filOpenDoc.cLoadNesting;
    ++g_eng.cTemplateApply;
    (void)AppApplyTemplateSlot(iStore, 0);
    --g_eng.cTemplateApply;
    --g_filOpenDoc.cLoadNesting;
    if (!TcSuiteLanguageIsUs()) {
        // Outside "US" the cells' formats take the template's language again.
        CQMToken empty(0);
        TblApplyTokenToCells(&empty);
    }
    (void)FmtRefreshAtCursor(0);
    if (FrmDocWndHasPanes()) {
        CQMToken page(kCmdViewPage);
        (void)page.Send();
        CQMToken two(kCmdViewTwoPage);
        (void)two.Send();
    }

    // 5. The window's record, the backup flag and the script warning.
    if (iStore != kEngSlotDefault && iStore != kEngSlotXmlTemplate)
        g_eng.doc.bDocState |= kFilDocChangedSinceBackup;
    pInfo->documentNumber = WORD(nNumber);
    pInfo->numberTable = kFilNumberDocument;
    if (pInfo->binding != nullptr)
        pInfo->binding->templateStore = WORD(iStore);
    pInfo->fileFormat = kTcFormatNative;
    (void)FilCheckScriptTemplate(hFrame, iStore);
    if (SgcIsSgmlDocument() && (g_sgcSeams.wPending & kTcSgmlPendingFinish) != 0) {
        // An SGML change the template left pending is laid out now, before the window shows.
        FmtRunToEnd();
        g_sgcSeams.wPending &= WORD(~kTcSgmlPendingFinish);
    }

    // 6. The document names its template; a new window is titled.
    TcWriteTemplateName(strPath.c_str());
    if (!fReuse) {
        std::string strTitle = WresLoadText(kWresModuleLanguage, kFilStrUntitledDocument);
        strTitle += std::to_string(nNumber);
        VwSetDocumentTitle(strTitle.c_str());
    }
    // 7. The window must show its document: a window that lost its view or its record fails.
    if (FrmCurDocWnd() != hFrame || FrmCurDocWndInfo() != pInfo || g_eng.hDocCurrent == nullptr)
        return kTokFailed;
    DspRequestWholeRedrawAt(&g_eng.redraw.flags);
    CQMToken after(kFilEventAfterNew);
    (void)after.Send();
    // A template that carries an assistant script opens the assistant, unless one is shown.
    if (WORD wReady = 0; !FrmAssistantPanel(&wReady) && EngHasPacketOfType(kTcPacketAssistant)) {
        CQMToken guide(kCmdOmniguide);
        (void)guide.Send();
    }
    DspUpdateDisplay();
    return 0;
}

// ---- Editing a template ----

int TemplateEdit(CQMToken* pToken)
{
    const std::string strPath = pToken != nullptr ? FilTokenPath(*pToken, 0) : std::string();
    if (strPath.empty())
        return kFilErrTemplateNoName;
    if (FilCheckFileName(strPath.c_str(), TRUE, TRUE) != 0)
        return kFilErrTemplateRefused;
    DOCSLOT* pSlots = EngDocSlotTable();

    // 1. A store holding the template: one being edited gets a second copy in a new record;
    //    any other is written back (when it was opened for writing) and closed.
    int iStore = TcFindStore(strPath.c_str(), kEngSlotTemplateCommands);
    bool fClosed = false;
    if (iStore >= 0 && pSlots[iStore].hEditor != nullptr && IsWindow(pSlots[iStore].hEditor)) {
        iStore = -1;
    } else if (iStore >= 0) {
        (void)FilFlushTemplateStore(iStore, TRUE);
        fClosed = true;
    }
    const DWORD cUsesBefore = iStore >= 0 ? pSlots[iStore].cUses : 0;
    // A store closed here that then is not edited opens the template again in the same record,
    // where the documents that use it find it, with their uses.
    const int iClosed = fClosed ? iStore : -1;
    const auto reopen = [&]() {
        if (iClosed >= 0 && EngOpenDocumentSlot(strPath.c_str(), iClosed) == iClosed)
            pSlots[iClosed].cUses = cUsesBefore;
    };

    // 2. The window and the template's text and prefix in it.
    const int nNumber = FilAllocTemplateNumber();
    DOCWNDINFO* pInfo = nNumber != 0 ? TcNewWindow() : nullptr;
    if (pInfo == nullptr) {
        reopen();
        return kFilErrTemplateNoWindow;
    }
    const HWND hFrame = FrmCurDocWnd();
    QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
    if (FilOpenAndLoad(&name, kFilLoadNewWindow | kFilLoadCloseAfter) != 0) {
        FilCloseWindowUnsaved(hFrame);
        reopen();
        return kFilErrTemplateRefused;
    }

    // 3. A data store over the document's prefix, on the template file opened for writing.
    WFILE* pFile = WioFileOpen(strPath.c_str(), kWioRead | kWioWrite);
    const WORD wStore = WdsDataStoreOpenPFA(g_eng.pfx.pArea, pFile, kWdsModeWrite);
    if (wStore == 0) {
        if (pFile != nullptr)
            wclose(pFile);
        FilCloseWindowUnsaved(hFrame);
        reopen();
        return kFilErrTemplateRefused;
    }
    if (iStore < 0)
        iStore = FilAllocTemplateSlot(wStore, g_eng.pfx.pArea, strPath.c_str());
    else {
        // The record that was closed takes the template back under its name, with the
        // documents' uses and the editor's.
        pSlots[iStore].wDataStore = wStore;
        pSlots[iStore].pArea = g_eng.pfx.pArea;
        pSlots[iStore].cUses = cUsesBefore + 1;
        std::strncpy(pSlots[iStore].szName, strPath.c_str(), sizeof pSlots[iStore].szName - 1);
    }
    if (iStore < 0) {
        (void)WdsDataStoreClose(wStore);
        if (pFile != nullptr)
            wclose(pFile);
        FilCloseWindowUnsaved(hFrame);
        reopen();
        return kTokFailed;
    }
    DOCSLOT& s = pSlots[iStore];
    s.pFile = pFile;
    s.dwOpenMode = (kWioRead | kWioWrite) & 3;
    s.hEditor = hFrame;

    // 4. The window's record.
    if (!IsWindow(hFrame))
        return kFilErrTemplateNoWindow;
    pInfo->documentNumber = WORD(nNumber);
    pInfo->numberTable = kFilNumberTemplate;
    pInfo->fileFormat = pFile != nullptr && pFile->wKind == kWioKindDocument ? kTcFormatCompound : kTcFormatNative;
    if (pInfo->binding != nullptr)
        pInfo->binding->templateStore = WORD(iStore);
    pInfo->documentKind = 1;
    TcSetTitle(pInfo, strPath);
    return FilCheckTemplateFiller();
}

// ---- A new template ----

int TemplateCreate(CQMToken* pToken)
{
    const std::string strName = pToken != nullptr ? FilTokenPath(*pToken, 0) : std::string();
    const std::string strBase = pToken != nullptr ? FilTokenPath(*pToken, 1) : std::string();
    if (!strName.empty() && FilCheckFileName(strName.c_str(), FALSE, TRUE) != 0)
        return kFilErrTemplateRefused;
    if (!strBase.empty() && FilCheckFileName(strBase.c_str(), TRUE, TRUE) != 0)
        return kFilErrTemplateRefused;
    const int nNumber = FilAllocTemplateNumber();
    if (nNumber == 0)
        return kFilErrTemplateNoWindow;
    DOCWNDINFO* pInfo = TcNewWindow();
    if (pInfo == nullptr)
        return kTokFailed;
    const HWND hFrame = FrmCurDocWnd();
    const std::string strTitle = !strName.empty() ? strName : std::string(kTcTemplateTitle) + std::to_string(nNumber);

    // The template it is based on fills it; without one the document takes the built-in map.
    if (!strBase.empty()) {
        const int iBase = TcFindStore(strBase.c_str(), kEngSlotTemplateCommands);
        if (iBase >= 0)
            (void)WdsDataStoreFlush(EngDocSlotTable()[iBase].wDataStore);
        QMFNAME base{kQmfnAnsi, const_cast<char*>(strBase.c_str()), nullptr};
        if (FilOpenAndLoad(&base, kFilLoadNewWindow | kFilLoadCloseAfter) != 0) {
            FilCloseWindowUnsaved(hFrame);
            return kTokFailed;
        }
    } else {
        FilSetDefaultCharMap();
    }

    // The description goes into packet 117 of the new template.
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pToken != nullptr && pToken->HasParam(2) && pToken->Param(2).dwType == kTpString && pArea != nullptr) {
        const auto* pwz = static_cast<const WCHAR16*>(pToken->ParamPointer(2));
        if (pwz != nullptr && pwz[0] != 0) {
            const int cb = TcWideBytes(pwz) + 2;
            std::vector<BYTE> data(size_t(cb), 0);
            for (int i = 0; pwz[i] != 0; ++i) {
                data[size_t(2 * i)] = BYTE(pwz[i]);
                data[size_t(2 * i + 1)] = BYTE(pwz[i] >> 8);
            }
            DWORD id = getPrefix(pArea, kFilDescriptionPacket, 1);
            if (id == 0)
                id = newPrefix(pArea, kFilDescriptionPacket, kFilDescriptionFlags, 0);
            if (id != 0 && setPrefixSize(pArea, id, DWORD(cb)) == 0)
                (void)writePrefixData(pArea, id, 0, data.data(), DWORD(cb));
        }
    }

    // The store of a template being made: no file yet.
    pInfo->changed = 1;
    const WORD wStore = WdsDataStoreOpenPFA(pArea, nullptr, kWdsModeWrite);
    const int iStore = wStore != 0 ? FilAllocTemplateSlot(wStore, pArea, strTitle.c_str()) : -1;
    if (iStore < 0) {
        if (wStore != 0)
            (void)WdsDataStoreClose(wStore);
        FilCloseWindowUnsaved(hFrame);
        return kTokFailed;
    }
    DOCSLOT& s = EngDocSlotTable()[iStore];
    s.dwOpenMode = kFilStoreBeingMade;
    s.hEditor = hFrame;
    pInfo->documentNumber = WORD(nNumber);
    pInfo->numberTable = kFilNumberTemplate;
    pInfo->fileFormat = FilGetSaveFormatSetting() == kTcFormatNative ? kTcFormatNative : kTcFormatCompound;
    if (pInfo->binding != nullptr)
        pInfo->binding->templateStore = WORD(iStore);
    pInfo->documentKind = 1;
    TcSetTitle(pInfo, strTitle);
    return 0;
}

int FilTemplateCopyObjectLauncher(HWND__*, UINT, WPARAM w, LPARAM)
{
    return FilRunLauncherDialog<CTemplateCopyRemoveDialog>(w);
}
int FilTemplateDescriptionLauncher(HWND__*, UINT, WPARAM w, LPARAM)
{
    return FilRunLauncherDialog<CTemplateDescriptionDialog>(w);
}
int FilWebNewLauncher(HWND__*, UINT, WPARAM w, LPARAM) { return FilRunLauncherDialog<CWebNewDocDlg>(w); }
