// templatestores.cpp: the template stores over the engine's slot table: references by path, the
// write-back of a store into its file, a document's tie to its template (packet 22), the fixed
// stores' opens and a new fixed template's first-use set-up.
#include "files/templatestores.h"

#include "core/charmap.h"
#include "display/driver/errstack.h"
#include "engine/docload.h"
#include "engine/docpassword.h"
#include "engine/docslots.h"
#include "files/slotopen.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "engine/watchedfiles.h"
#include "engine/resstring.h"
#include "files/apphooks.h"
#include "files/docfiles.h"
#include "files/samename.h"
#include "files/namesetter.h"
#include "files/templatelists.h"
#include "engine/notices.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wiodoc.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "platform/win/fileops.h"
#include "platform/win/registry.h"
#include "sgml/seams.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr int kLastLookedUp = 14;          // references look at records 0 to 14
constexpr int kFirstTakenOver = 2;         // FilAllocTemplateSlot takes records 2 to 13
constexpr int kLastReopened = 2;           // stores 0 to 2 reopen as soon as they are released
constexpr char kTemplateExtension[] = "qmt";
constexpr int kCopyBlock = 1024;
constexpr WORD kCipherModeCopy = 768;      // a written-back template keeps its password in this mode
// The feature bars a structured document's association closes, in this order.
constexpr int kSgmlBars[] = {138, 124, 137, 167};
// The user's toolbar layout, forgotten when a new default template is seeded.
constexpr char kToolbarKey[] = "Software\\Tavix\\Quillmark\\10\\Toolbar";

DOCSLOT* Slot(int i)
{
    return i >= 0 && i < kEngDocSlots ? &EngDocSlotTable()[i] : nullptr;
}

bool SamePath(const char* pszA, const char* pszB)
{
    QMFNAME* pA = WioQMFNameAlloc(kQmfnAnsi, pszA);
    QMFNAME* pB = WioQMFNameAlloc(kQmfnAnsi, pszB);
    const bool bSame = FilSameFileName(pA, pB) != FALSE;
    wfreeQMFNAME(pA);
    wfreeQMFNAME(pB);
    return bSame;
}

// folder + "/" + name + "." + extension: the path of a template by its bare name.
// The template of a bare name in a folder, through the template lists' one path rule.
std::string TemplatePath(const std::string& strFolder, const std::string& strName)
{
    if (strFolder.empty() || strName.empty())
        return {};
    char szPath[kFilPathMax] = {};
    return FilBuildTemplatePath(szPath, sizeof szPath, strFolder.c_str(), strName.c_str(), nullptr) > 0 ? szPath
                                                                                                        : std::string();
}

void Folders(std::string* pstrDefault, std::string* pstrAdditional)
{
    char szDefault[kFilPathMax] = {};
    char szAdditional[kFilPathMax] = {};
    if (g_filAppHooks.pfnTemplateFolders != nullptr)
        g_filAppHooks.pfnTemplateFolders(szDefault, szAdditional, sizeof szDefault);
    *pstrDefault = szDefault;
    *pstrAdditional = szAdditional;
}

std::string ResText(int nString)
{
    return nString != 0 ? WresLoadText(kWresModuleLanguage, UINT(nString)) : std::string();
}

bool FileExists(const std::string& strPath)
{
    const DWORD dwAttr = GetFileAttributesA(strPath.c_str());
    return dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Copies the rest of pFrom from lFrom on to the end of pTo. 0, or the file layer's code.
int CopyText(WFILE* pFrom, LONG lFrom, WFILE* pTo)
{
    if (wseek(pFrom, lFrom, 0) < 0)
        return commonerr != 0 ? commonerr : kWioErrIo;
    BYTE ab[kCopyBlock];
    for (;;) {
        const LONG n = wread(pFrom, ab, sizeof ab);
        if (n < 0)
            return commonerr != 0 ? commonerr : kWioErrIo;
        if (n == 0)
            return 0;
        if (wwrite(pTo, ab, DWORD(n)) != n)
            return commonerr != 0 ? commonerr : kWioErrDiskFull;
    }
}

// The new file of a write-back: the template's prefix, then its old text from the document-area
// offset on, protected with the old file's password. Null when any of it fails, the new file then
// removed.
WFILE* WriteBeside(DOCSLOT& s, const char* pszBeside, BYTE bMinor)
{
    BYTE abOffset[4];
    if (wseek(s.pFile, kQmcOffDocArea, 0) < 0 || wread(s.pFile, abOffset, 4) != 4)
        return nullptr;
    const DWORD dwText = WdsGetU32(abOffset);
    const LONG lSize = wfsize(s.pFile);
    if (lSize < 0 || dwText < DWORD(kQmcHeaderSize) || dwText > DWORD(lSize))
        return nullptr;   // a damaged header would copy the wrong bytes as text
    WFILE* pNew = WioDocCreate(pszBeside, kFilProduct, kFilKindDocument, kFilMajorDocument, bMinor);
    if (pNew == nullptr)
        return nullptr;
    bool bWhole = true;
    if (s.pFile->cbPassword != 0 && s.pFile->pPasswordBlock != nullptr)
        bWhole = EngSetFilePassword(pNew, s.pFile->pPasswordBlock, s.pFile->cbPassword, s.pFile->wProtectFlags, 0, 0, 0,
                                    kCipherModeCopy) == 0;
    // The area answers for the old file's prefix, so the old file's own bytes are read for the
    // text only.
    bWhole = bWhole && savePrefix(s.pArea, pNew) == 0;
    bWhole = bWhole && CopyText(s.pFile, LONG(dwText), pNew) == 0;
    bWhole = bWhole && updateFileHeader(pNew, wfsize(pNew)) == 0;
    if (bWhole)
        return pNew;
    wclose(pNew);
    (void)WioFileDelete(pszBeside);
    return nullptr;
}

// Takes the record's file, store and (with fFreeArea) area and name away.
void CloseRecord(DOCSLOT& s, BOOL fFreeArea)
{
    if (s.pFile != nullptr) {
        (void)wSetFilePrefixArea(s.pFile, nullptr);
        wclose(s.pFile);
    }
    s.pFile = nullptr;
    s.wDataStore = 0;
    s.fChanged = 0;
    if (fFreeArea) {
        freePrefixArea(s.pArea);
        s.pArea = nullptr;
        std::memset(s.szName, 0, sizeof s.szName);
    }
}

// ---- Seeding a new fixed template ----

// One kind of resource a seeding copies: which of them, and which become associations.
struct SEEDKIND {
    WORD wType;
    int nAssocKind;
    bool (*pfnTake)(WORD wId);
    WORD wMain;        // becomes the main window's (feature 0); kQmidResNone: none
    WORD wEquation;    // becomes the equation editor's (feature 1)
};

// Copies every resource of the kind that pfnTake accepts from store wSource into wTarget, and
// sets the two associations of the copies that carry them.
void SeedKind(WORD wTarget, WORD wSource, const SEEDKIND& k)
{
    WCHAR16 awName[kWdsNameMax + 1];
    for (WORD wId = QmidResFindFirst(wSource, k.wType, awName, kWdsNameMax + 1); wId != kQmidResNone;
         wId = QmidResFindNext(wSource, k.wType, wId, awName, kWdsNameMax + 1)) {
        if (k.pfnTake != nullptr && !k.pfnTake(wId))
            continue;
        const WORD wCopy = QmidResCopy(wTarget, wSource, awName, wId, k.wType);
        if (wCopy == kQmidResNone)
            continue;
        if (wId == k.wMain)
            (void)FilSetAssociation(wTarget, k.nAssocKind, wCopy, 0);
        if (wId == k.wEquation)
            (void)FilSetAssociation(wTarget, k.nAssocKind, wCopy, 1);
    }
}

bool AnyResource(WORD)
{
    return true;
}

void DeleteKeyTree(HKEY hRoot, const std::string& strKey)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(hRoot, strKey.c_str(), 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        for (;;) {
            char szSub[256];
            DWORD cch = sizeof szSub;
            if (RegEnumKeyExA(hKey, 0, szSub, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            const std::string strSub = strKey + "\\" + szSub;
            DeleteKeyTree(hRoot, strSub);
            HKEY hCheck = nullptr;
            // A sub-key that would not go would loop here for ever.
            if (RegOpenKeyExA(hRoot, strSub.c_str(), 0, KEY_READ, &hCheck) == ERROR_SUCCESS) {
                RegCloseKey(hCheck);
                break;
            }
        }
        RegCloseKey(hKey);
    }
    (void)RegDeleteKeyA(hRoot, strKey.c_str());
}

// The previous version's template beside the default one: its toolbars, menus and keyboards.
void FilSeedFromOldTemplate(WORD wTarget, const char* pszDefaultPath)
{
    std::string strCode = g_filAppHooks.pfnLanguage != nullptr ? g_filAppHooks.pfnLanguage() : "";
    if (strCode == "??")
        strCode = "__";
    for (char& c : strCode)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const std::string strOld = PathJoin(PathParent(pszDefaultPath), "qm8" + strCode + "." + kTemplateExtension);
    if (!FileExists(strOld))
        return;
    const WORD wOld = WdsDataStoreOpen(strOld.c_str(), kWdsModeRead);
    if (wOld == 0)
        return;
    for (const WORD wType : {kQmidResToolbar, kQmidResMenu, kQmidResKeyboard})
        SeedKind(wTarget, wOld, SEEDKIND{wType, 0, AnyResource, kQmidResNone, kQmidResNone});
    (void)WdsDataStoreClose(wOld);
}

void FilSeedDefaultTemplate(WORD wTarget, const char* pszPath)
{
    const SEEDKIND kinds[] = {
        {kQmidResToolbar, kQmidAssocToolbar, AnyResource, kQmidResNone, kQmidResNone},
        {kQmidResMenu, kQmidAssocMenu, [](WORD w) { return w != 8 && w != 9 && w != 15 && w != 20; }, 24, 3},
        {kQmidResKeyboard, kQmidAssocKeyboard, [](WORD w) { return w != 261; }, 262, 257},
    };
    for (const SEEDKIND& k : kinds)
        SeedKind(wTarget, kQmidProgramResources, k);
    DeleteKeyTree(HKEY_CURRENT_USER, kToolbarKey);
    FilSeedFromOldTemplate(wTarget, pszPath);
}

void FilSeedXmlTemplate(WORD wTarget)
{
    SeedKind(wTarget, kQmidProgramResources,
             SEEDKIND{kQmidResMenu, kQmidAssocMenu, [](WORD w) { return w == 14; }, 14, kQmidResNone});
}

void FilSeedStore3Template(WORD wTarget)
{
    const SEEDKIND kinds[] = {
        {kQmidResToolbar, kQmidAssocToolbar, [](WORD w) { return w == 48 || w > 69; }, kQmidResNone, kQmidResNone},
        {kQmidResMenu, kQmidAssocMenu, [](WORD w) { return w == 3 || w == 8 || w == 9 || w == 20; }, 20, 3},
        {kQmidResKeyboard, kQmidAssocKeyboard, [](WORD w) { return w == 261 || w == 257; }, 261, 257},
    };
    for (const SEEDKIND& k : kinds)
        SeedKind(wTarget, kQmidProgramResources, k);
}

// A setting's template name as a path: a bare name lies in the additional template folder (store
// 1, when it is set) or the default one, with the template extension when it has none.
std::string InTemplateFolder(const char* pszName, int iStore)
{
    const std::string strName = pszName;
    if (strName.empty() || strName.find('/') != std::string::npos)
        return strName;
    std::string strDefault;
    std::string strAdditional;
    Folders(&strDefault, &strAdditional);
    const std::string& strFolder = iStore == kEngSlotAdditional && !strAdditional.empty() ? strAdditional : strDefault;
    if (strFolder.empty())
        return {};   // a bare name would be made in whatever folder the process is in
    const std::string strFile = PathExtension(strName).empty() ? strName + "." + kTemplateExtension : strName;
    return PathJoin(strFolder, strFile);
}

// Opens pszPath into fixed store iStore unless it holds a file already; the store or -1.
int OpenFixed(const std::string& strPath, int iStore)
{
    DOCSLOT* s = Slot(iStore);
    if (s == nullptr || strPath.empty())
        return -1;
    if (s->wDataStore != 0)
        return SamePath(s->szName, strPath.c_str()) ? iStore : -1;
    return EngOpenDocumentSlot(strPath.c_str(), iStore) == iStore ? iStore : -1;
}

}  // namespace

int FilReferenceTemplate(const char* pszPath)
{
    DOCSLOT* pSlots = EngDocSlotTable();
    if (pszPath != nullptr && pszPath[0] != '\0') {
        for (int i = 0; i <= kLastLookedUp; ++i) {
            if (pSlots[i].wDataStore != 0 && SamePath(pSlots[i].szName, pszPath)) {
                ++pSlots[i].cUses;
                return i;
            }
        }
        const int iStore = EngOpenDocumentSlot(pszPath, -1);
        if (iStore >= 0)
            return iStore;
    }
    // A template that cannot be opened falls back to the default one.
    ++pSlots[kEngSlotDefault].cUses;
    return kEngSlotDefault;
}

void FilReleaseTemplate(int iStore)
{
    DOCSLOT* s = Slot(iStore);
    if (s == nullptr || s->cUses == 0)
        return;
    if (--s->cUses != 0)
        return;
    const std::string strPath = s->szName;
    (void)FilFlushTemplateStore(iStore, TRUE);
    if (iStore <= kLastReopened && !strPath.empty() && s->wDataStore == 0)
        (void)EngOpenDocumentSlot(strPath.c_str(), iStore);
}

int FilAllocTemplateSlot(WORD wStore, PFXAREA* pArea, const char* pszPath)
{
    DOCSLOT* pSlots = EngDocSlotTable();
    if (pszPath == nullptr || std::strlen(pszPath) >= sizeof pSlots->szName)
        return -1;
    for (int i = kFirstTakenOver; i <= kEngSlotLastGeneral; ++i) {
        DOCSLOT& s = pSlots[i];
        if (s.wDataStore != 0)
            continue;
        s.wDataStore = wStore;
        s.pArea = pArea;
        std::memset(s.szName, 0, sizeof s.szName);
        std::memcpy(s.szName, pszPath, std::strlen(pszPath));
        s.dwOpenMode = kFilStoreTakenOver;
        s.cUses = 1;
        return i;
    }
    return -1;
}

int FilFlushTemplateStore(int iStore, BOOL fFreeArea)
{
    DOCSLOT* ps = Slot(iStore);
    if (ps == nullptr || ps->wDataStore == 0 || ps->hEditor != nullptr)
        return 0;
    DOCSLOT& s = *ps;
    const BYTE bMinor = FilGetSaveFormatSetting() == kEngSlotOldMinorLanguage ? 1 : 2;
    // A store without a file (one taken over from an area) gets one now.
    if (s.pFile == nullptr) {
        QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, s.szName);
        s.pFile = pName != nullptr ? createQMCFile(pName, kFilProduct, kFilKindDocument, kFilMajorDocument, bMinor)
                                   : nullptr;
        wfreeQMFNAME(pName);
        if (s.pFile == nullptr)
            return -1;
        (void)updateFileHeader(s.pFile, wfsize(s.pFile));
    }
    if ((s.dwOpenMode & kFilStoreWriteBack) == 0) {
        (void)WdsDataStoreClose(s.wDataStore);
        CloseRecord(s, fFreeArea);
        return 0;
    }

    // Written back: every packet is brought in before the old file goes.
    (void)loadAllDemandPackets(s.pArea);
    (void)WdsDataStoreClose(s.wDataStore);
    s.wDataStore = 0;
    char szPath[kFilPathMax] = {};
    if (WioQMFNameToAnsi(wfilename(s.pFile), szPath, sizeof szPath) == 0)
        std::strncpy(szPath, s.szName, sizeof szPath - 1);
    char szBeside[kFilPathMax] = {};
    WFILE* pNew = nullptr;
    if (WioTempFileName(PathParent(szPath).c_str(), "qm", szBeside, sizeof szBeside) != 0) {
        pNew = WriteBeside(s, szBeside, bMinor);
        if (pNew == nullptr)
            (void)WioFileDelete(szBeside);
    }
    CloseRecord(s, fFreeArea);
    if (pNew == nullptr)
        return -1;   // the old file stays as it was
    if (wclose(pNew) != 0) {
        (void)WioFileDelete(szBeside);
        return -1;
    }
    // One rename replaces the old file, which is closed by now: at every moment one whole
    // template is there under its name. When the rename fails the new file stays beside it.
    return WioFileRename(szBeside, szPath) == 0 ? 0 : -1;
}

int FilCloseStoreByArea(PFXAREA* pArea)
{
    if (pArea == nullptr)
        return -1;
    DOCSLOT* pSlots = EngDocSlotTable();
    for (int i = 0; i <= kEngSlotLastGeneral; ++i) {
        if (pSlots[i].pArea != pArea || pSlots[i].wDataStore == 0)
            continue;
        (void)WdsDataStoreClose(pSlots[i].wDataStore);
        pSlots[i].wDataStore = 0;
        return i;
    }
    return -1;
}

void FilReleaseEditedTemplates(HWND hFrame, BOOL fReopen)
{
    if (hFrame == nullptr)
        return;
    DOCSLOT* pSlots = EngDocSlotTable();
    for (int i = 0; i < kEngDocSlots; ++i) {
        DOCSLOT& s = pSlots[i];
        if (s.hEditor != hFrame)
            continue;
        // Nothing here may touch the area: the document may have freed it already.
        if (s.wDataStore != 0)
            (void)WdsDataStoreClose(s.wDataStore);
        if (s.pFile != nullptr) {
            (void)wSetFilePrefixArea(s.pFile, nullptr);
            (void)wclose(s.pFile);
        }
        const DWORD cOthers = s.cUses > 0 ? s.cUses - 1 : 0;
        const bool fMade = s.dwOpenMode == kFilStoreBeingMade;
        const std::string strPath = s.szName;
        s = DOCSLOT{nullptr, 0, nullptr, {}, 0, kEngSlotNeverOpened, nullptr, 0};
        if (!fReopen || cOthers == 0 || fMade || strPath.empty())
            continue;
        // The documents that use the template find it where they left it.
        if (EngOpenDocumentSlot(strPath.c_str(), i) == i)
            s.cUses = cOthers;
    }
}

WORD FilReopenStoreWithArea(int iStore, PFXAREA* pArea)
{
    DOCSLOT* s = Slot(iStore);
    if (s == nullptr || pArea == nullptr)
        return 0;
    const WORD wNew = WdsDataStoreOpenPFA(pArea, s->pFile, kWdsModeRead);
    if (wNew == 0)
        return 0;
    if (s->wDataStore != 0)
        (void)WdsDataStoreClose(s->wDataStore);
    s->pArea = pArea;
    if (s->pFile != nullptr)
        (void)wSetFilePrefixArea(s->pFile, pArea);
    s->wDataStore = wNew;
    return wNew;
}

BOOL FilTemplateStoreChanged(int iStore)
{
    const DOCSLOT* s = Slot(iStore);
    if (s == nullptr || s->wDataStore == 0)
        return FALSE;
    return s->fChanged != 0 || WdsDataStoreModified(s->wDataStore) ? TRUE : FALSE;
}

BOOL FilEditedTemplateChanged(HWND hFrame)
{
    if (hFrame == nullptr)
        return FALSE;
    for (int i = 0; i < kEngDocSlots; ++i) {
        if (EngDocSlotTable()[i].hEditor == hFrame && FilTemplateStoreChanged(i))
            return TRUE;
    }
    return FALSE;
}

void FilMarkTemplateModified(int nKind)
{
    int iStore = -1;
    if (nKind == 1)
        iStore = kEngSlotDefault;
    if (nKind == 2) {
        const int iWindow = g_filAppHooks.pfnWindowTemplateStore != nullptr ? g_filAppHooks.pfnWindowTemplateStore() : -1;
        iStore = SgcIsSgmlDocument() && iWindow >= 0 ? iWindow : kEngSlotAdditional;
    }
    DOCSLOT* s = Slot(iStore);
    if (s == nullptr)
        return;
    s->fChanged = 1;
    WdsDataStoreSetModified(s->wDataStore, TRUE);
}

int FilResetStoreDescription(int iStore, int nString)
{
    DOCSLOT* ps = Slot(iStore);
    if (ps == nullptr || ps->wDataStore == 0 || ps->pArea == nullptr)
        return -1;
    DOCSLOT& s = *ps;
    s.fChanged = 1;
    // The store opens afresh over the area; the old one goes only once the new one is there, so
    // that a store that cannot be opened leaves the record as it was.
    const WORD wNew = WdsDataStoreOpenPFA(s.pArea, s.pFile, 0);
    if (wNew != 0) {
        (void)WdsDataStoreClose(s.wDataStore);
        s.wDataStore = wNew;
    }
    s.dwOpenMode = kEngSlotNeverOpened;
    WCHAR16* pwz = EngLoadStringW(UINT(nString));
    int nResult = 0;
    if (pwz != nullptr && pwz[0] != 0) {
        LONG cch = 0;
        while (pwz[cch] != 0)
            ++cch;
        const LONG cb = 2 * (cch + 1);
        BYTE* pb = static_cast<BYTE*>(wmalloc(size_t(cb)));
        if (pb != nullptr) {
            for (LONG i = 0; i <= cch; ++i)
                WdsPutU16(pb + 2 * i, pwz[i]);
            DWORD id = getPrefix(s.pArea, kFilDescriptionPacket, 1);
            if (id == 0)
                id = newPrefix(s.pArea, kFilDescriptionPacket, kFilDescriptionFlags, 0);
            const bool bWritten =
                id != 0 && setPrefixSize(s.pArea, id, cb) == 0 && writePrefixData(s.pArea, id, 0, pb, cb) == cb;
            nResult = bWritten ? 0 : -1;
            wfree(pb);
        } else {
            nResult = -1;
        }
    }
    EngFreeStringW(pwz);
    WdsDataStoreSetModified(s.wDataStore, TRUE);
    return nResult;
}

int FilTemplateIsEditable(const char* pszPath)
{
    if (pszPath == nullptr || pszPath[0] == '\0')
        return 0;
    const DWORD dwAttr = GetFileAttributesA(pszPath);
    if (dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_READONLY) != 0)
        return 0;
    const DOCSLOT* pSlots = EngDocSlotTable();
    for (int i = 0; i < kEngDocSlots; ++i) {
        if (pSlots[i].wDataStore != 0 && pSlots[i].hEditor != nullptr && SamePath(pSlots[i].szName, pszPath))
            return 1;
    }
    WFILE* pFile = WioFileOpen(pszPath, kWioWrite | kWioExclusive);
    if (pFile == nullptr)
        return 0;
    wclose(pFile);
    return 1;
}

bool FilAttachedTemplatePath(WFILE* pFile, DWORD dwPacket, std::string* pstrPath)
{
    pstrPath->clear();
    if (pFile == nullptr || dwPacket == 0)
        return false;
    FILNAMEHOLDER h;
    FilNameConstruct(&h);
    char szName[kFilPathMax] = {};
    const bool bNamed = FilNameLoadFromFilePacket(&h, pFile, dwPacket) && FilNameToAnsi(&h, szName, sizeof szName)
                        && szName[0] != '\0';
    FilNameDestroy(&h);
    if (!bNamed)
        return false;
    std::string strTemplate = szName;
    std::string strDefault;
    std::string strAdditional;
    Folders(&strDefault, &strAdditional);
    // A template moved away is looked for by its file name in the two folders.
    if (!FileExists(strTemplate) && !strDefault.empty() && !SamePath(PathParent(strTemplate).c_str(), strDefault.c_str())) {
        std::string strStem = PathFileName(strTemplate);
        const size_t iDot = strStem.rfind('.');
        if (iDot != std::string::npos)
            strStem.resize(iDot);
        const std::string strThere = TemplatePath(strDefault, strStem);
        if (FileExists(strThere))
            strTemplate = strThere;
        else if (!strAdditional.empty() && !SamePath(PathParent(strTemplate).c_str(), strAdditional.c_str()))
            strTemplate = TemplatePath(strAdditional, strStem);
    }
    *pstrPath = strTemplate;
    return true;
}

int FilAssociateTemplateFromFile(const char* pszPath, BOOL fSgml)
{
    DOCSLOT* pSlots = EngDocSlotTable();
    // 1. The structured documents' template first, and the window's store as it is.
    if (pSlots[kEngSlotXmlTemplate].pFile == nullptr)
        (void)FilEnsureXmlTemplate();
    const int iOld = g_filAppHooks.pfnWindowTemplateStore != nullptr ? g_filAppHooks.pfnWindowTemplateStore() : -1;
    const int iCurrent = iOld >= 0 ? iOld : 0;

    // 2. The template the file names, looked up without keeping a use.
    int iNew = 0;
    if (pszPath != nullptr && pszPath[0] != '\0') {
        const WORD cErrors = DspErrorCount();
        const WORD cNotices = g_eng.cNotices;
        WORD wKind = 0;
        WFILE* pFile = g_filAppHooks.pfnOpenNamespacePath != nullptr
                           ? g_filAppHooks.pfnOpenNamespacePath(pszPath, kWioRead | kWioDocKind, &wKind)
                           : WioFileOpen(pszPath, kWioRead | kWioDocKind);
        if (pFile != nullptr && g_filAppHooks.pfnOpenNamespacePath == nullptr)
            wKind = pFile->wKind;
        const DWORD dwPacket = pFile != nullptr && wKind == kWioKindDocument
                                   ? getFilePrefix(pFile, kFilTemplateNamePacket, 1)
                                   : 0;
        if (dwPacket != 0) {
            std::string strTemplate;
            if (FilAttachedTemplatePath(pFile, dwPacket, &strTemplate)) {
                iNew = FilReferenceTemplate(strTemplate.c_str());
                if (pSlots[iNew].cUses > 0)
                    --pSlots[iNew].cUses;   // a lookup only
            }
        }
        if (pFile != nullptr)
            wclose(pFile);
        // What went wrong while reading the name is not shown.
        while (DspErrorCount() > cErrors)
            (void)DspPopError(nullptr, 0);
        if (g_eng.cNotices > cNotices)
            EngDropNoticesTo(cNotices);
    }
    // 3. No template: the structured documents' one, or the default one.
    if (iNew == 0)
        iNew = fSgml ? kEngSlotXmlTemplate : kEngSlotDefault;

    // 4. The window changes stores: it takes a use of the new one and gives back the old one's.
    //    Without a window nothing would hold a use, so none is taken or given back.
    if (iNew == iCurrent)
        return iNew;
    if (iOld >= 0) {
        ++pSlots[iNew].cUses;
        FilReleaseTemplate(iOld);
        if (g_filAppHooks.pfnSetWindowTemplateStore != nullptr)
            g_filAppHooks.pfnSetWindowTemplateStore(iNew);
    }
    // 5. The document names its template in one packet 22.
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea != nullptr) {
        for (DWORD id = getPrefix(pArea, kFilTemplateNamePacket, 1); id != 0;
             id = getPrefix(pArea, kFilTemplateNamePacket, id + 1))
            (void)deleteSinglePrefix(pArea, id);
        if (pSlots[iNew].szName[0] != '\0') {
            FILNAMEHOLDER h;
            FilNameConstruct(&h);
            if (FilNameSetCopy(&h, kQmfnAnsi, pSlots[iNew].szName))
                (void)FilNameStoreInPacket(&h, pArea, 0, kFilTemplateNamePacket, kFilTemplateNameFlags, 0, 0);
            FilNameDestroy(&h);
        }
    }
    if (g_filAppHooks.pfnContextChanged != nullptr)
        g_filAppHooks.pfnContextChanged();

    // 6. A structured document closes the bars of ordinary documents, the current one last.
    const int nCurrentBar = g_filAppHooks.pfnCurrentFeatureBar != nullptr ? g_filAppHooks.pfnCurrentFeatureBar() : 0;
    if (fSgml && nCurrentBar != 0 && g_filAppHooks.pfnCloseFeatureBar != nullptr) {
        bool bCurrentListed = false;
        for (const int nBar : kSgmlBars) {
            if (nBar == nCurrentBar) {
                bCurrentListed = true;
                continue;
            }
            g_filAppHooks.pfnCloseFeatureBar(nBar);
        }
        if (bCurrentListed)
            g_filAppHooks.pfnCloseFeatureBar(nCurrentBar);
    }
    return iNew;
}

int FilEnsureXmlTemplate()
{
    std::string strDefault;
    std::string strAdditional;
    Folders(&strDefault, &strAdditional);
    const std::string strSub = ResText(kIdsXmlTemplateFolder);
    if (strDefault.empty() || strSub.empty())
        return -1;
    const std::string strFolder = PathJoin(strDefault, strSub);
    if (!PathEnsureDir(strFolder))
        return -1;
    return OpenFixed(TemplatePath(strFolder, ResText(kIdsXmlTemplateName)), kEngSlotXmlTemplate);
}

int FilOpenStartupTemplate()
{
    std::string strDefault;
    std::string strAdditional;
    Folders(&strDefault, &strAdditional);
    return OpenFixed(TemplatePath(strDefault, ResText(kIdsStartupTemplateName)), kEngSlotLastFixed);
}

void FilSlotFirstUse(int nSlot, int nTextId)
{
    DOCSLOT* s = Slot(nSlot);
    if (s == nullptr || s->wDataStore == 0 || nSlot > kEngSlotLastFixed)
        return;
    // The new template was made from a new empty document, which has the built-in character
    // map; the document current now is another one and keeps its own.
    switch (nSlot) {
    case kEngSlotDefault:
        FilSeedDefaultTemplate(s->wDataStore, s->szName);
        break;
    case kEngSlotXmlTemplate:
        FilSeedXmlTemplate(s->wDataStore);
        break;
    case kEngSlotSecondEditTemplate:
        FilSeedStore3Template(s->wDataStore);
        break;
    default:
        break;
    }
    if (nTextId != 0)
        (void)FilResetStoreDescription(nSlot, nTextId);
}

void FilSetDefaultCharMap()
{
    CHARMAP* pMap = const_cast<CHARMAP*>(g_eng.doc.pDocCharMap);
    if (pMap != nullptr)
        SysCharMapSetDefault(pMap);
}

void FilLoadDefaultTemplate()
{
    const DOCSLOT* s = Slot(kEngSlotDefault);
    if (s == nullptr || s->pFile == nullptr)
        return;
    std::string strDefault;
    std::string strAdditional;
    Folders(&strDefault, &strAdditional);
    if (FileExists(TemplatePath(strDefault, ResText(kIdsStartupTemplateName))))
        (void)FilOpenStartupTemplate();
}

int FilOpenAsTemplate(LPCSTR pszPath, DWORD dwFlags)
{
    if (pszPath == nullptr || pszPath[0] == '\0')
        return 1;
    DOCSLOT* pSlots = EngDocSlotTable();
    int iStore = -1;
    for (int i = 0; i <= kLastLookedUp && iStore < 0; ++i) {
        if (pSlots[i].wDataStore != 0 && SamePath(pSlots[i].szName, pszPath)) {
            ++pSlots[i].cUses;
            iStore = i;
        }
    }
    if (iStore < 0)
        iStore = EngOpenDocumentSlot(pszPath, -1);
    if (iStore < 0)
        return 1;
    WFILE* pFile = pSlots[iStore].pFile;
    if (pFile == nullptr)
        return 1;
    CHARMAP* pMap = nullptr;
    DWORD dwLoad = dwFlags;
    if (EngLoadDocumentFile(pFile, &pMap, &dwLoad) != 0) {
        SysCharMapFree(pMap);
        return 1;
    }
    const int nResult = EngFinishDocumentOpen(pFile, dwLoad, pMap);
    SysCharMapFree(pMap);
    return nResult == 0 ? 0 : 1;
}

void FilReopenTemplateSlot(int nSlot, const char* pszFile, const char* pszPrevious)
{
    DOCSLOT* s = Slot(nSlot);
    if (s == nullptr || s->hEditor != nullptr)
        return;   // a template being edited stays where it is
    const DWORD cUses = s->cUses;
    if (s->wDataStore != 0)
        (void)FilFlushTemplateStore(nSlot, TRUE);
    if (s->wDataStore != 0)
        return;
    const std::string strFile = pszFile != nullptr ? InTemplateFolder(pszFile, nSlot) : std::string();
    const std::string strPrevious = pszPrevious != nullptr ? InTemplateFolder(pszPrevious, nSlot) : std::string();
    bool bOpen = !strFile.empty() && EngOpenDocumentSlot(strFile.c_str(), nSlot) == nSlot;
    if (!bOpen && !strPrevious.empty())
        bOpen = EngOpenDocumentSlot(strPrevious.c_str(), nSlot) == nSlot;
    // The open counted a use of its own on top of the count the record kept: the users are the
    // ones it had.
    if (bOpen && cUses != 0)
        s->cUses = cUses;
}

void FilReloadWatchedData(int /*nMode*/)
{
    const int aiStores[] = {EngSlotOfKey(kPfxKeyDefaultTemplate), EngSlotOfKey(kPfxKeyDocTemplate)};
    for (int n = 0; n < 2; ++n) {
        const int iStore = aiStores[n];
        if (n == 1 && iStore == aiStores[0])
            break;
        DOCSLOT* s = Slot(iStore);
        if (s == nullptr || s->pFile == nullptr || s->pArea == nullptr || s->wDataStore == 0 || s->hEditor != nullptr)
            continue;
        // Changes of the program's own are not thrown away for the file's.
        if (FilTemplateStoreChanged(iStore))
            continue;
        (void)wSetFilePrefixArea(s->pFile, nullptr);
        PFXAREA* pNew = EngSlotCopyFilePrefix(s->pFile);
        if (pNew == nullptr) {
            (void)wSetFilePrefixArea(s->pFile, s->pArea);
            continue;
        }
        (void)WdsDataStoreClose(s->wDataStore);
        freePrefixArea(s->pArea);
        s->pArea = pNew;
        (void)wSetFilePrefixArea(s->pFile, pNew);
        s->wDataStore = WdsDataStoreOpenPFA(pNew, s->pFile, kWdsModeRead);
    }
}

int FilSetAssociation(WORD wStore, int nKind, WORD wId, WORD wFeature)
{
    if (nKind < kQmidAssocToolbar || nKind > kQmidAssocMacro)
        return 0;
    QMIDASSOCSET set;
    set.entries[nKind] = QMIDASSOCENTRY{LONG(wId), wStore};
    return QmidAssociationSet(wFeature, &set) ? 1 : 0;
}
