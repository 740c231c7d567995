// filedialogs.cpp: the configuration of the broker's file dialog for each kind of file, its
// remembered settings, the save type list and the format it maps back to, the open and save
// runs, the registry lists of recent values and the answers the program gives the component.
#include "files/filedialogs.h"

#include "bars/barrefresh.h"
#include "commands/recentwork.h"
#include "core/locale.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/startup.h"
#include "files/fileopen.h"
#include "files/filepaths.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/ofob/ofob.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/codepage.h"
#include "platform/win/winsort.h"
#include "platform/win/winuser.h"
#include "reference/recordsort.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cstring>

// Configures, runs and reads back the broker's file dialogs. A run builds a dialog with
// FilCreateDialog, loads the stored settings record, adds texts, folder and type list, and shows
// it; afterwards the chosen item is read, the settings are stored again and only then is the
// dialog released. While it runs, the component can ask the program questions through the owner
// object, which FilAnswerDialogProperty answers partly from g_filDialogs. That shared state also
// holds the caller's context, the pending view reset and the current macro folder, so the owner
// window must be recorded before a run starts.
FILDIALOGSTATE g_filDialogs{};

namespace {

// ---- Small helpers ------------------------------------------------------------------------------

std::string FdText(UINT uString)
{
    return WresLoadText(0, uString);
}

// Ignores case, so "*.QXM" matches "*.qxm". A null pattern matches nothing, which lets callers
// test an optional pattern without a check of their own.
bool FdSame(LPCSTR psz, const char* pszLiteral)
{
    return psz != nullptr && strcasecmp(psz, pszLiteral) == 0;
}

// Cuts the text to the buffer and always ends it with a zero: with cbOut 4, "abcdef" becomes
// "abc". A null buffer is passed over, which is what lets the run functions treat several of their
// output buffers as optional.
void FdCopy(char* pszOut, int cbOut, const std::string& str)
{
    if (pszOut == nullptr || cbOut <= 0)
        return;
    const size_t cb = std::min(str.size(), size_t(cbOut - 1));
    std::memcpy(pszOut, str.data(), cb);
    pszOut[cb] = '\0';
}

// A refused property is ignored, so one text the component does not take does not stop the rest of
// the set-up.
void FdSetText(SYSBROKEROBJ* pDlg, DWORD dwPropId, const std::string& str)
{
    (void)SysBrokerSetProperty(pDlg, dwPropId, str.c_str());
}

// A property that cannot be read comes back as empty text, so callers cannot tell a failure from
// an empty value and treat both as nothing given.
std::string FdGetText(SYSBROKEROBJ* pDlg, DWORD dwPropId)
{
    char sz[1024] = {};
    if (FAILED(SysBrokerObjGetText(pDlg, dwPropId, sz, sizeof sz)))
        return {};
    return sz;
}

// On failure the caller's default comes back, not 0. FilStoreDialogSettings relies on this to keep
// the earlier value of a setting the dialog does not answer.
LONG FdGetInt(SYSBROKEROBJ* pDlg, DWORD dwPropId, LONG lDefault)
{
    LONG l = 0;
    return SUCCEEDED(SysBrokerObjGetInt(pDlg, dwPropId, &l)) ? l : lDefault;
}

// An all-zero rectangle stands for "not set": it is what a settings record holds before a position
// or size was stored in it.
bool FdRectIsZero(const RECT& rc)
{
    return rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0;
}

std::string FdLastOpenedValue()
{
    char sz[kFilPathMax] = {};
    return FilLastOpenedValuePath(sz, sizeof sz) ? sz : "";
}

// The "current" folder a dialog of this kind and pattern remembers.
void FdRememberFolder(DWORD dwKind, LPCSTR pszPattern, const std::string& strFolder)
{
    if (strFolder.empty())
        return;
    // The kind is tested before the pattern, so a graphics dialog updates the graphics folder
    // whatever its pattern is. Of the rest, only "*.qxm" goes to the macro folder; every other
    // pattern, a null one included, changes the current documents folder.
    if ((dwKind & kFilKindGraphics) != 0) {
        FilSetCurrentFolder(kFilFolderCurrentGraphics, strFolder.c_str());
        return;
    }
    if (FdSame(pszPattern, "*.qxm")) {
        g_filDialogs.strCurrentMacroFolder = strFolder;
        return;
    }
    FilSetCurrentFolder(kFilFolderCurrentDocuments, strFolder.c_str());
}

// ---- The 52-byte record ---------------------------------------------------------------------------

void FdPut32(BYTE* p, DWORD dw)
{
    // Lowest byte first whatever the machine's own order, so the stored record reads back the
    // same: 0x01020304 is written as 04 03 02 01. FdGet32 is the exact reverse.
    p[0] = BYTE(dw);
    p[1] = BYTE(dw >> 8);
    p[2] = BYTE(dw >> 16);
    p[3] = BYTE(dw >> 24);
}

DWORD FdGet32(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

void FdEncode(const FILDLGSETTINGS& s, BYTE* p)
{
    // The order of these 13 values is the stored layout, and FdDecode picks them out by the same
    // index. A field moved or added here must change there too, or existing records are read into
    // the wrong fields. 13 values of 4 bytes give the 52 bytes that the assertion holds to
    // kFilDlgSettingsBytes.
    const LONG al[13] = {LONG(s.dwFlags), s.rcPosition.left, s.rcPosition.top, s.rcPosition.right,
                         s.rcPosition.bottom, s.lViewMode, s.lSort, s.rcSize.left, s.rcSize.top,
                         s.rcSize.right, s.rcSize.bottom, s.lView1, s.lView2};
    static_assert(sizeof al / sizeof al[0] * 4 == kFilDlgSettingsBytes);
    for (int i = 0; i < 13; ++i)
        FdPut32(p + 4 * i, DWORD(al[i]));
}

void FdDecode(const BYTE* p, FILDLGSETTINGS* pS)
{
    LONG al[13];
    for (int i = 0; i < 13; ++i)
        al[i] = LONG(FdGet32(p + 4 * i));
    pS->dwFlags = DWORD(al[0]);
    pS->rcPosition = {al[1], al[2], al[3], al[4]};
    pS->lViewMode = al[5];
    pS->lSort = al[6];
    pS->rcSize = {al[7], al[8], al[9], al[10]};
    pS->lView1 = al[11];
    pS->lView2 = al[12];
}

// The flag rules both set-ups share: document management only when the setting is on and the
// caller asks; the old-style bit from the explorer setting; the folder-changed bit is a result of
// the last run, never an input.
DWORD FdCommonFlags(DWORD dwFlags, DWORD dwCaller)
{
    dwFlags &= ~(kFilDlgOdma | kFilDlgFolderChanged);
    if (g_appFileSettings.fUseOdma != 0 && (dwCaller & kFilDlgOdma) != 0)
        dwFlags |= kFilDlgOdma;
    if (g_appFileSettings.fExplorerDialogs == 0)
        dwFlags |= kFilDlgOldStyle;
    else
        dwFlags &= ~kFilDlgOldStyle;
    return dwFlags;
}

// Gives the component the flags, the rectangles that are set, the view values that are set, and
// (when a value was read, or the one-shot view reset is pending) the view mode and sort.
void FdGiveLayout(SYSBROKEROBJ* pDlg, FILDLGSETTINGS* pS, BOOL fRead)
{
    (void)SysBrokerObjSetInt(pDlg, kOfobDlgFlags, LONG(pS->dwFlags));
    // Rectangles and view values still at zero are not sent, so the component keeps its own choice
    // instead of being given an empty position or size.
    if (!FdRectIsZero(pS->rcPosition))
        (void)SysBrokerObjSetRect(pDlg, kOfobDlgPosition, &pS->rcPosition);
    if (!FdRectIsZero(pS->rcSize))
        (void)SysBrokerObjSetRect(pDlg, kOfobDlgSize, &pS->rcSize);
    if (pS->lView1 != 0)
        (void)SysBrokerObjSetInt(pDlg, kOfobDlgView1, pS->lView1);
    if (pS->lView2 != 0)
        (void)SysBrokerObjSetInt(pDlg, kOfobDlgView2, pS->lView2);
    // The reset works once: the first dialog set up after it was requested gets view mode 2, and
    // the flag is cleared here. Setting fRead makes the mode go out even when no record was read;
    // the sort then goes with it, as 0 in that case.
    if (g_filDialogs.fViewResetPending) {
        pS->lViewMode = 2;
        g_filDialogs.fViewResetPending = FALSE;
        fRead = TRUE;
    }
    if (!fRead)
        return;
    (void)SysBrokerObjSetInt(pDlg, kOfobDlgViewMode, pS->lViewMode);
    (void)SysBrokerObjSetInt(pDlg, kOfobDlgSort, pS->lSort);
}

// ---- Type list work file ------------------------------------------------------------------------

constexpr int kFdNameBytes = 100;          // a record's name field
// Two bytes less than the name field. FilBuildTypeList puts a zero at index 97, so a name always
// ends inside its field and cannot run into the code at bytes 100 and 101.
constexpr int kFdNameAsked = 98;           // what the namer is given
constexpr WORD kFdRecordBytes = 102;       // name, then the 16-bit code

int FdImportProvider(WORD* pwCodes, int cCodes, DWORD /*dwKind*/)
{
    return WcvtQueryFromTypes(pwCodes, cCodes);
}

// The offered codes that the conversion service names.
int FdNamedCodes(std::initializer_list<WORD> offered, WORD* pwCodes, int cCodes)
{
    // Counts each code that has a name, even when the array is full or null, so a call with a null
    // array gives the size needed. If two of three offered codes are named and cCodes is 1, one
    // code is stored and the answer is 2; callers must limit their reading to what they made room
    // for.
    int c = 0;
    for (WORD w : offered) {
        char sz[kFdNameBytes];
        if (WcvtQueryTypeName(w, sz, sizeof sz) <= 0)
            continue;
        if (pwCodes != nullptr && c < cCodes)
            pwCodes[c] = w;
        ++c;
    }
    return c;
}

}  // namespace

// ---- Settings -------------------------------------------------------------------------------------

BOOL FilReadDialogSettings(FILDLGSETTINGS* pSettings, BOOL fFolder)
{
    *pSettings = {};
    // The settings start at zero and are filled only after the key, the size and the type have
    // been accepted. FALSE therefore always comes with a zeroed record, which callers go on to use
    // as their defaults.
    CSysRegKey key(kFilDlgSettingsKey, kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    // The file can be edited by hand: only a value of exactly the record's size is taken.
    BYTE ab[kFilDlgSettingsBytes + 1] = {};
    // The buffer is one byte larger than the record, so a stored value of 53 bytes is read with
    // its real size and refused by the comparison with 52.
    DWORD cb = sizeof ab;
    DWORD dwType = 0;
    const LONG lStatus = key.QueryValue(fFolder ? kFilDlgFolderPositionValue : kFilDlgPositionValue, &dwType,
                                        nullptr, ab, &cb, FALSE);
    if (lStatus != ERROR_SUCCESS || cb != kFilDlgSettingsBytes)
        return FALSE;
    if (dwType != REG_BINARY && dwType != kSysRegTypeRaw)
        return FALSE;
    FdDecode(ab, pSettings);
    return TRUE;
}

// Turns the remembered flags into the ones for this open. The layout carries over from the last
// run, while what belongs to one call, such as multiple choice, the check box and the default
// extension, comes from dwCaller. The caller must keep pSettings until the run is over and hand it
// to FilStoreDialogSettings, which uses it for whatever the dialog does not answer.
void FilLoadOpenDialogSettings(SYSBROKEROBJ* pDlg, FILDLGSETTINGS* pSettings, DWORD dwCaller, BOOL fFolder)
{
    const BOOL fRead = FilReadDialogSettings(pSettings, fFolder);
    DWORD f = pSettings->dwFlags & ~kFilDlgClearedOnLoad;
    if ((dwCaller & kFilDlgKeep400Clear) != 0)
        f &= ~kFilDlgBit400;
    else
        f |= kFilDlgBit400;
    // The check box starts from the pending read-only request, so a request already made shows as
    // ticked. Without the caller's flag the stored bit is dropped, since a save may have left it
    // in the shared record for its password box.
    if ((dwCaller & kFilDlgShowCheck) != 0) {
        f |= kFilDlgShowCheck;
        (void)SysBrokerObjSetFlag(pDlg, kOfobDlgCheck, g_filOpenDoc.fReadOnlyRequest);
        FdSetText(pDlg, kOfobDlgCheckLabel, FdText(kFilStrReadOnlyLabel));
    } else {
        f &= ~kFilDlgShowCheck;
    }
    constexpr DWORD kCopied = kFilDlgDefaultExt | kFilDlgMultiple | kFilDlgCallerOption;
    // These bits are replaced, not merged: a stored bit the caller does not ask for goes out.
    // Otherwise one dialog with multiple choice would make the next single-choice one multiple as
    // well.
    f = (f & ~kCopied) | (dwCaller & kCopied);
    // Save dialogs turn these bits on and store their flags in the same record, so the stored ones
    // are cleared and only the caller's count for an open.
    f &= ~kFilDlgBits300;
    f = FdCommonFlags(f, dwCaller);
    f |= dwCaller & kFilDlgBits300;
    f |= kFilDlgOpenAlways;
    pSettings->dwFlags = f;
    FdGiveLayout(pDlg, pSettings, fRead);
}

// Reads the same record as the file open dialog, so position, size and view are common to both.
// The flags are then forced to a save's needs: the single-choice form is used even if the caller
// passed kFilDlgMultiple, which FilSetupSaveTypeList treats as the mark of a selection being
// saved.
void FilLoadSaveDialogSettings(SYSBROKEROBJ* pDlg, FILDLGSETTINGS* pSettings, DWORD dwCaller)
{
    const BOOL fRead = FilReadDialogSettings(pSettings, FALSE);
    DWORD f = pSettings->dwFlags | kFilDlgBits300 | kFilDlgCallerOption;
    f = (f & ~kFilDlgDefaultExt) | (dwCaller & kFilDlgDefaultExt);
    if ((dwCaller & kFilDlgShowCheck) != 0) {
        f |= kFilDlgShowCheck;
        FdSetText(pDlg, kOfobDlgCheckLabel, FdText(kFilStrPasswordLabel));
    } else {
        f &= ~kFilDlgShowCheck;            // an open's check box is not a save's
    }
    (void)SysBrokerObjSetFlag(pDlg, kOfobDlgSummary, g_appEnvSettings.fSummaryOnSave != 0);
    FdSetText(pDlg, kOfobDlgSummaryLabel, FdText(kFilStrSummaryLabel));
    f &= ~(kFilDlgBit400 | kFilDlgMultiple);
    f |= kFilDlgSaveBit80 | kFilDlgSaveAlways;
    pSettings->dwFlags = FdCommonFlags(f, dwCaller);
    FdGiveLayout(pDlg, pSettings, fRead);
}

// Call this after the run and before the dialog is released. Each value the dialog fails to give
// keeps what pSettings held, so a partial answer does not wipe the remembered layout. The record
// is written after a cancel too, so a moved or resized dialog is remembered either way.
void FilStoreDialogSettings(SYSBROKEROBJ* pDlg, FILDLGSETTINGS* pSettings, BOOL fFolder)
{
    FILDLGSETTINGS& s = *pSettings;
    RECT rc{};
    if (SUCCEEDED(SysBrokerObjGetRect(pDlg, kOfobDlgPosition, &rc)))
        s.rcPosition = rc;
    s.lViewMode = FdGetInt(pDlg, kOfobDlgViewMode, s.lViewMode);
    s.lSort = FdGetInt(pDlg, kOfobDlgSort, s.lSort);
    // The save-only bit is taken out before storing because an open dialog reads the same record.
    // FilLoadSaveDialogSettings sets it again for each save.
    s.dwFlags = DWORD(FdGetInt(pDlg, kOfobDlgFlags, LONG(s.dwFlags))) & ~kFilDlgSaveAlways;
    if (SUCCEEDED(SysBrokerObjGetRect(pDlg, kOfobDlgSize, &rc)))
        s.rcSize = rc;
    s.lView1 = FdGetInt(pDlg, kOfobDlgView1, s.lView1);
    s.lView2 = FdGetInt(pDlg, kOfobDlgView2, s.lView2);
    BYTE ab[kFilDlgSettingsBytes];
    FdEncode(s, ab);
    CSysRegKey key(kFilDlgSettingsKey, kSysRegDefaultAccess);
    if (key.IsOpen())
        (void)key.SetValue(fFolder ? kFilDlgFolderPositionValue : kFilDlgPositionValue, REG_BINARY, ab, sizeof ab,
                           FALSE, FALSE);
}

// The RECT is only a carrier for four numbers and has nothing to do with the screen: left holds
// the component's string number and bottom the tag kFilComponentResourceTag. It is how the type
// and type list properties are given a list of the component's own instead of a text.
HRESULT FilPutComponentResource(SYSBROKEROBJ* pDlg, DWORD dwPropId, LONG lString)
{
    const RECT rc{lString, 0, 160, kFilComponentResourceTag};
    return SysBrokerObjSetRect(pDlg, dwPropId, &rc);
}

// ---- Type lists -----------------------------------------------------------------------------------

int FilQueryFileTypes(WORD* pwCodes, int cCodes, DWORD dwKind)
{
    // Graphics is tested first, so a kind with both bits gets the graphics codes. A kind with
    // neither falls through to the conversion service's save types.
    if ((dwKind & kFilKindGraphics) != 0)
        return FdNamedCodes({551, 550, 563}, pwCodes, cCodes);
    if ((dwKind & kFilKindNativeTypes) != 0)
        return FdNamedCodes({4, 6, 7}, pwCodes, cCodes);
    return FilQuerySaveTypes(pwCodes, cCodes, dwKind);
}

int FilQuerySaveTypes(WORD* pwCodes, int cCodes, DWORD /*dwKind*/)
{
    // FIXME: in structured-document mode the structured project's export types come first
    // here; the structured editing is not built yet.
    return WcvtQueryToTypes(pwCodes, pwCodes != nullptr ? cCodes : 0);
}

int FilQueryImportTypes(WORD* pwCodes, int cCodes, DWORD dwKind)
{
    return FdImportProvider(pwCodes, pwCodes != nullptr ? cCodes : 0, dwKind);
}

int FilCompareTypeNames(const void* pA, const void* pB)
{
    const char* pszA = static_cast<const char*>(pA);
    const char* pszB = static_cast<const char*>(pB);
    const LCID lcid = SysLcidFromCode(SysPackCode(g_szAppLanguage));
    // Works on whole work file records, whose first 100 bytes are the name. strnlen keeps the
    // comparison inside that field and away from the code bytes behind it.
    const int n = CompareStringA(lcid, NORM_IGNOREWIDTH, pszA, int(strnlen(pszA, kFdNameBytes)), pszB,
                                 int(strnlen(pszB, kFdNameBytes)));
    // CompareStringA answers 1, 2 or 3 for less, equal and greater, so taking away CSTR_EQUAL (2)
    // gives the -1, 0 or 1 a sort expects. Its failure answer 0 is treated as equal; without the
    // test it would become -2 and count as less.
    return n == 0 ? 0 : n - CSTR_EQUAL;
}

// Makes two matching lists sorted by name: the names joined by "|" and the codes in the same
// order, so the type at position n in the dialog is (*pCodes)[n - 1]. Answers the number of types,
// 0 when the provider has none, or -1 when the work file fails. Both lists are empty after a
// failure, so no caller sees half a list.
int FilBuildTypeList(FILTYPEPROVIDER pfnProvider, FILTYPENAMER pfnNamer, std::vector<WORD>* pCodes,
                     std::string* pNames, DWORD dwKind)
{
    pCodes->clear();
    pNames->clear();
    if (pfnProvider == nullptr)
        pfnProvider = FilQueryFileTypes;
    if (pfnNamer == nullptr)
        pfnNamer = WcvtQueryTypeNameAndExt;
    const int cCodes = pfnProvider(nullptr, 0, dwKind);
    if (cCodes <= 0)
        return 0;
    std::vector<WORD> codes(size_t(cCodes) + 1, 0);
    // The provider is called twice, first for the count and then for the codes. Its second answer
    // may be larger than the room given, so the smaller number is used and the loop stays inside
    // the array.
    const int cGiven = std::min(cCodes, pfnProvider(codes.data(), cCodes, dwKind));
    // The named types go into a work file of 102-byte records (name, code), which the record
    // sort orders by name.
    WFILE* pFile = wtopen(kWioRead | kWioWrite | kWioTemporary);
    if (pFile == nullptr)
        return -1;
    int cRecords = 0;
    bool fOk = true;
    for (int i = 0; i < cGiven && fOk; ++i) {
        BYTE record[kFdRecordBytes] = {};
        char* pszName = reinterpret_cast<char*>(record);
        // A code without a name is left out of both lists, which keeps them in step. The result
        // can therefore be smaller than the provider's count.
        if (pfnNamer(codes[size_t(i)], pszName, kFdNameAsked) <= 0 || pszName[0] == '\0')
            continue;
        pszName[kFdNameAsked - 1] = '\0';
        // The code is stored low byte first and put together the same way on reading: 551 becomes
        // the bytes 39 and 2, and 39 + 2 * 256 is 551 again.
        record[kFdNameBytes] = BYTE(codes[size_t(i)]);
        record[kFdNameBytes + 1] = BYTE(codes[size_t(i)] >> 8);
        fOk = wwrite(pFile, record, sizeof record) == LONG(sizeof record);
        ++cRecords;
    }
    if (fOk && RefSortRecordFile(pFile, kFdRecordBytes, FilCompareTypeNames) != 0)
        fOk = false;
    // The file must go back to its start, since the sort works on the file itself and the records
    // are then read from the first one in their new order.
    if (fOk && wseek(pFile, 0, 0) != 0)
        fOk = false;
    for (int i = 0; i < cRecords && fOk; ++i) {
        BYTE record[kFdRecordBytes];
        if (wread(pFile, record, sizeof record) != LONG(sizeof record)) {
            fOk = false;
            break;
        }
        pNames->append(reinterpret_cast<const char*>(record), strnlen(reinterpret_cast<const char*>(record), kFdNameBytes));
        pNames->push_back('|');
        pCodes->push_back(WORD(record[kFdNameBytes] | record[kFdNameBytes + 1] << 8));
    }
    (void)wclose(pFile);
    if (!fOk) {
        pCodes->clear();
        pNames->clear();
        return -1;
    }
    if (!pNames->empty())
        pNames->pop_back();                  // the last "|"
    return cRecords;
}

// ---- Browse set-up --------------------------------------------------------------------------------

void FilSetupBrowseRequest(SYSBROKEROBJ* pDlg, LPCSTR pszFolder, LPCSTR /*pszFileName*/, LPCSTR pszPattern,
                           LPCSTR pszTitle, LPCSTR pszButton, DWORD dwFlags, DWORD dwKind, BOOL fFolder)
{
    // Sets defaults first and lets the later branches overwrite them: the name begins as "*.*" and
    // the type list as a general one, then a known pattern puts in its own. Branches that return
    // early have chosen their own last-folder value or leave it unset; the others reach the last
    // line, which gives the last-opened value.
    const std::string strPattern = pszPattern != nullptr ? pszPattern : "";
    FILDLGSETTINGS s;
    // These dialogs hand back one item only, since FdFirstItem reads just the first, so multiple
    // choice is taken out even if the caller asked for it.
    FilLoadOpenDialogSettings(pDlg, &s, dwFlags & ~kFilDlgMultiple, fFolder);
    if ((dwFlags & kFilDlgDefaultExt) != 0)
        FdSetText(pDlg, kOfobDlgDefaultExt, strPattern);
    FdSetText(pDlg, kOfobDlgTitle, pszTitle != nullptr ? pszTitle : "");
    FdSetText(pDlg, kOfobDlgButton, pszButton != nullptr ? pszButton : "");
    FdSetText(pDlg, kOfobDlgFolder, pszFolder != nullptr ? pszFolder : "");
    FdSetText(pDlg, kOfobDlgName, "*.*");

    if (fFolder) {
        (void)FilPutComponentResource(pDlg, kOfobDlgTypeList, kFilResNone);
        (void)FilPutComponentResource(pDlg, kOfobDlgType, kFilResNone);
        FdSetText(pDlg, kOfobDlgLastFolderKey, FdLastOpenedValue());
        return;
    }
    (void)FilPutComponentResource(pDlg, kOfobDlgType, kFilResNone);
    if ((dwKind & kFilKindGraphics) != 0) {
        std::vector<WORD> codes;
        std::string strNames;
        (void)FilBuildTypeList(FilQueryImportTypes, WcvtQueryTypeNameAndExt, &codes, &strNames, kFilKindGraphics);
        FdSetText(pDlg, kOfobDlgTypeList, strNames);
        FdSetText(pDlg, kOfobDlgLastFolderKey, kFilLastGraphicsValue);
        return;
    }
    const std::string strList = FdText(strPattern == "*.*" ? kFilStrOpenTypes : kFilStrPatternTypes);
    FdSetText(pDlg, kOfobDlgTypeList, strList);

    // A pattern of the component's own lists, else a merge file's extension.
    const std::string strExt = strPattern.rfind("*.", 0) == 0 ? strPattern.substr(2) : std::string();
    LONG lResource = -1;
    if (FdSame(pszPattern, "*.frm"))
        lResource = kFilResMergeForms;
    else if (FdSame(pszPattern, "*.dat"))
        lResource = kFilResMergeData;
    else if (FdSame(pszPattern, "*.qmt"))
        lResource = kFilResTemplates;
    if (lResource >= 0) {
        (void)FilPutComponentResource(pDlg, kOfobDlgTypeList, lResource);
        (void)FilPutComponentResource(pDlg, kOfobDlgType, lResource);
        FdSetText(pDlg, kOfobDlgName, strPattern);
    } else if (FdSame(pszPattern, "*.qxm")) {
        (void)FilPutComponentResource(pDlg, kOfobDlgTypeList, kFilResMacros);
        (void)FilPutComponentResource(pDlg, kOfobDlgType, kFilResMacros);
        FdSetText(pDlg, kOfobDlgName, strPattern);
        FdSetText(pDlg, kOfobDlgLastFolderKey, kFilLastMacrosValue);
        return;
    } else if (FdSame(pszPattern, "*.class")) {
        (void)FilPutComponentResource(pDlg, kOfobDlgTypeList, kFilResClassFiles);
        (void)FilPutComponentResource(pDlg, kOfobDlgType, kFilResClassFiles);
        FdSetText(pDlg, kOfobDlgLastFolderKey, kFilLastClassValue);
        return;
    } else if (strPattern == "*.db" || strPattern == "*.tbw") {
        FdSetText(pDlg, kOfobDlgType, "(" + strPattern + ")");
        FdSetText(pDlg, kOfobDlgName, strPattern);
        return;
    } else if (!strExt.empty()) {
        // The merge extensions come from the user's settings and count only when their use is
        // switched on. The form extension is tested first, so if both settings name the same one,
        // the dialog offers it as a form.
        const bool fForm = g_appFileSettings.fUseFormExtension != 0 &&
                           strcasecmp(strExt.c_str(), g_appFileSettings.szFormExtension) == 0;
        const bool fData = !fForm && g_appFileSettings.fUseDataExtension != 0 &&
                           strcasecmp(strExt.c_str(), g_appFileSettings.szDataExtension) == 0;
        if (fForm || fData) {
            const std::string strEntry = FdText(fForm ? kFilStrMergeFormType : kFilStrMergeDataType) + " (" +
                                         strPattern + ")";
            // The entry is added to the general list and also set as the chosen type, so the two
            // texts must be identical. For "*.abc" the added entry is the type's name followed by
            // " (*.abc)".
            FdSetText(pDlg, kOfobDlgTypeList, strList + "|" + strEntry);
            FdSetText(pDlg, kOfobDlgType, strEntry);
            FdSetText(pDlg, kOfobDlgName, strPattern);
        }
    }
    FdSetText(pDlg, kOfobDlgLastFolderKey, FdLastOpenedValue());
}

// Stores the dialog's settings as well as reading the folder, so a run must call it on the
// cancelled path too. TRUE means the user went to another folder and pszFolder now holds it; on
// FALSE the buffer is untouched. The buffer must have room for kFilPathMax bytes.
BOOL FilReadBrowseFolder(SYSBROKEROBJ* pDlg, LPSTR pszFolder, BOOL fFolder)
{
    // The stored record is read first so that values the dialog does not answer are written back
    // as they were. The read's result is not needed, since a failed read leaves zeros.
    FILDLGSETTINGS s;
    (void)FilReadDialogSettings(&s, fFolder);
    const BOOL fChanged = (DWORD(FdGetInt(pDlg, kOfobDlgFlags, 0)) & kFilDlgFolderChanged) != 0;
    FilStoreDialogSettings(pDlg, &s, fFolder);
    if (!fChanged)
        return FALSE;
    const std::string strFolder = FdGetText(pDlg, kOfobPropPlainPath);
    if (strFolder.empty())
        return FALSE;
    FdCopy(pszFolder, kFilPathMax, strFolder);
    return TRUE;
}

// ---- Open runs ------------------------------------------------------------------------------------

namespace {

// The first chosen item of a run, or null.
CSysBrokerRef* FdFirstItem(SYSBROKEROBJ* pDlg)
{
    // The caller owns the returned reference and must delete it. The enumerator is released here
    // already, and the reference is used after that.
    SYSBROKERENUM* pEnum = nullptr;
    if (FAILED(SysBrokerObjEnum(pDlg, 0, &pEnum)) || pEnum == nullptr)
        return nullptr;
    CSysBrokerRef* pRef = nullptr;
    ULONG c = 0;
    if (SysBrokerNextItems(pEnum, 1, &pRef, &c) != S_OK || c != 1)
        pRef = nullptr;
    SysBrokerEnumRelease(pEnum);
    return pRef;
}

std::string FdItemText(CSysBrokerRef* pRef, DWORD dwPropId)
{
    char sz[kFilPathMax] = {};
    if (FAILED(SysBrokerRefGetText(pRef, dwPropId, sz, sizeof sz)))
        return {};
    return sz;
}

// Suspends the bars' customisation refresh for its lifetime.
struct FDREFRESHHOLD {
    // Declared before the dialog object in both run functions. Locals are destroyed in reverse
    // order, so the dialog is released first and the bars refresh only after it is gone, on every
    // return path.
    FDREFRESHHOLD() { BarRefreshCustomization(0); }
    ~FDREFRESHHOLD() { BarRefreshCustomization(1); }
    FDREFRESHHOLD(const FDREFRESHHOLD&) = delete;
    FDREFRESHHOLD& operator=(const FDREFRESHHOLD&) = delete;
};

// A dialog object connected to the program's owner record, released when it goes.
struct FDDIALOG {
    SYSBROKEROBJ obj{};
    bool fMade = false;
    FDDIALOG() { fMade = FilCreateDialog(&obj); }
    ~FDDIALOG() { SysBrokerObjRelease(&obj); }
    FDDIALOG(const FDDIALOG&) = delete;
    FDDIALOG& operator=(const FDDIALOG&) = delete;
};

HWND FdOwner(HWND hWndOwner)
{
    // Without an owner from the caller the active window is used. The handle is recorded before
    // SysBrokerObjRun is entered, because the component may ask for it through kFilAskOwnerWindow
    // while the dialog shows.
    HWND h = hWndOwner != nullptr ? hWndOwner : GetActiveWindow();
    g_filDialogs.hWndOwnerRecord = h;
    return h;
}

}  // namespace

// Answers 1 when an item was chosen and 0 otherwise. On 1 the caller owns *ppName and frees it
// with wfreeQMFNAME; a null ppName has it freed here. Both outputs are cleared first, so they are
// also defined when no dialog could be made. The text buffers, where given, must have room for
// kFilPathMax bytes.
int FilRunOpenFileDialog(HWND hWndOwner, char* pszFolder, char* pszPath, QMFNAME** ppName, LPCSTR pszPattern,
                         char* pszFileName, LPCSTR pszTitle, LPCSTR pszButton, DWORD dwFlags, DWORD* pdwResultFlags,
                         DWORD dwKind)
{
    if (ppName != nullptr)
        *ppName = nullptr;
    if (pdwResultFlags != nullptr)
        *pdwResultFlags = 0;
    const BOOL fFolder = (dwFlags & kFilDlgBit100) != 0;
    FDREFRESHHOLD hold;
    FDDIALOG dlg;
    if (!dlg.fMade)
        return 0;
    FilSetupBrowseRequest(&dlg.obj, pszFolder, pszFileName, pszPattern, pszTitle, pszButton, dwFlags, dwKind, fFolder);
    const LONG lRun = SysBrokerObjRun(&dlg.obj, FdOwner(hWndOwner), fFolder ? kOfobRunFolder : kOfobRunOpen);
    // The name field is copied back even after a cancel, so a caller that shows the dialog again
    // can offer what the user had typed.
    if (pszFileName != nullptr)
        FdCopy(pszFileName, kFilPathMax, FdGetText(&dlg.obj, kOfobDlgName));

    // The item, its name and its path are all read while the dialog still exists. An item that
    // gives no QMFNAME is handled as a cancel, though a changed folder is still remembered.
    CSysBrokerRef* pRef = lRun == 1 ? FdFirstItem(&dlg.obj) : nullptr;
    QMFNAME* pName = pRef != nullptr ? WioQMFNameAlloc(kQmfnItem, pRef->GetItem()) : nullptr;
    char szFolder[kFilPathMax] = {};
    const BOOL fChanged = FilReadBrowseFolder(&dlg.obj, szFolder, fFolder);
    if (pName == nullptr) {
        delete pRef;
        if (fChanged) {
            FdCopy(pszFolder, kFilPathMax, szFolder);
            FdRememberFolder(dwKind, pszPattern, szFolder);
        }
        return 0;
    }
    const std::string strPath = FdItemText(pRef, kOfobPropFileName);
    delete pRef;
    FdCopy(pszPath, kFilPathMax, strPath);
    // In a folder run the chosen item is itself the folder, so it goes into both pszPath and
    // pszFolder and the remembered current folder stays as it was. In a file run the folder
    // changes only if the user moved.
    if (fFolder) {
        FdCopy(pszFolder, kFilPathMax, strPath);
    } else if (fChanged) {
        FdCopy(pszFolder, kFilPathMax, szFolder);
        FdRememberFolder(dwKind, pszPattern, szFolder);
    }
    BOOL fReadOnly = FALSE;
    if (SUCCEEDED(SysBrokerObjGetBool(&dlg.obj, kOfobDlgCheck, &fReadOnly)) && fReadOnly && pdwResultFlags != nullptr)
        *pdwResultFlags |= kFilOpenResultReadOnly;
    if (ppName != nullptr)
        *ppName = pName;
    else
        wfreeQMFNAME(pName);
    return 1;
}

int FilRunOpenFileDialogEx(const FILOPENDLGREQUEST* pRequest, LONG_PTR lContext)
{
    if (pRequest == nullptr)
        return 0;
    // The context is put back after the run, so if another dialog is run from inside this one, the
    // outer one finds its own value again.
    const LONG_PTR lSaved = g_filDialogs.lContext;
    g_filDialogs.lContext = lContext;
    const int n = FilRunOpenFileDialog(pRequest->hWndOwner, pRequest->pszFolder, pRequest->pszPath, pRequest->ppName,
                                       pRequest->pszPattern, pRequest->pszFileName, pRequest->pszTitle,
                                       pRequest->pszButton, pRequest->dwFlags | kFilDlgOpenAlways,
                                       pRequest->pdwResultFlags, 2);
    g_filDialogs.lContext = lSaved;
    return n;
}

// ---- Save runs ------------------------------------------------------------------------------------

WORD FilSaveFormatOfType(LONG nType, const std::vector<WORD>& codes, BOOL fSelection)
{
    // Turns the dialog's type position, counted from 1, into a format code: with codes {4, 6, 7},
    // position 2 gives 6. A selection, or a dialog that had no code list, gives 4. A position
    // outside the list falls back on the setting's index: 0 gives 6, 1 gives 4, 3 gives 67, and an
    // index of 5 or more gives 4.
    if (fSelection)
        return 4;
    if (codes.empty())
        return 4;
    if (nType >= 1 && size_t(nType) <= codes.size())
        return codes[size_t(nType - 1)];
    static constexpr WORD kByIndex[] = {6, 4, 3, 67, 69};
    const WORD wIndex = g_appFileSettings.wSaveFormatIndex;
    return wIndex < std::size(kByIndex) ? kByIndex[wIndex] : WORD(4);
}

void FilSetupSaveTypeList(SYSBROKEROBJ* pDlg, LPCSTR pszFolder, LPCSTR pszTarget, LPCSTR pszFilter, LPCSTR pszTitle,
                          LPCSTR pszButton, DWORD dwFlags, BOOL fPassword, FILTYPEPROVIDER pfnProvider,
                          FILTYPENAMER pfnNamer, DWORD dwKind, std::vector<WORD>* pCodes)
{
    // Emptied at once because several branches below return without building a list. An empty list
    // is how FilSaveFormatOfType knows that the dialog's type position means nothing.
    pCodes->clear();
    if (pfnProvider == nullptr)
        pfnProvider = FilQueryFileTypes;
    if (pfnNamer == nullptr)
        pfnNamer = WcvtQueryTypeNameAndExt;
    const std::string strFilter = pszFilter != nullptr ? pszFilter : "";
    const std::string strTarget = pszTarget != nullptr ? pszTarget : "";
    const std::string strTitle = pszTitle != nullptr ? pszTitle : "";

    // 1. Password, summary option, the remembered settings, texts.
    if (fPassword)
        (void)SysBrokerObjSetFlag(pDlg, kOfobDlgCheck, TRUE);
    FILDLGSETTINGS s;
    FilLoadSaveDialogSettings(pDlg, &s, dwFlags);
    if ((dwFlags & kFilDlgDefaultExt) != 0)
        FdSetText(pDlg, kOfobDlgDefaultExt, strFilter);
    FdSetText(pDlg, kOfobDlgTitle, strTitle);
    FdSetText(pDlg, kOfobDlgButton, pszButton != nullptr ? pszButton : "");

    // 2. The name field, the folder and the last-folder value.
    std::string strName;
    if (!strTarget.empty() && strTarget != "*.*") {
        strName = strTarget;
        // A bare document name offered under a "File" title gets the document extension.
        const size_t iSep = strName.find_last_of('/');
        // Only the part after the last "/" is searched for a dot, so a dot in a folder's name does
        // not count: with the extension "qmd", "a.b/letter" becomes "a.b/letter.qmd", while
        // "docs/letter.txt" stays as it is.
        const std::string strFile = iSep == std::string::npos ? strName : strName.substr(iSep + 1);
        if (strTitle.find("File") != std::string::npos && strFile.find('.') == std::string::npos &&
            g_appFileSettings.szDefaultExtension[0] != '\0')
            strName += std::string(".") + g_appFileSettings.szDefaultExtension;
    } else if (!strFilter.empty()) {
        strName = strFilter;
    } else {
        strName = "*.qmd";
    }
    FdSetText(pDlg, kOfobDlgName, strName);
    FdSetText(pDlg, kOfobDlgFolder, pszFolder != nullptr ? pszFolder : "");
    FdSetText(pDlg, kOfobDlgLastFolderKey, FdLastOpenedValue());

    // 3. Macros, printer files and PDF have lists of their own.
    if (FdSame(pszFilter, "*.qxm")) {
        FdSetText(pDlg, kOfobDlgTypeList, FdText(kFilStrMacroTypes));
        return;
    }
    if (FdSame(pszFilter, "*.prn") || FdSame(pszFilter, "*.pdf")) {
        const std::string str = FdText(FdSame(pszFilter, "*.prn") ? kFilStrPrintTypes : kFilStrPdfTypes);
        FdSetText(pDlg, kOfobDlgTypeList, str);
        FdSetText(pDlg, kOfobDlgType, str);
        return;
    }

    // 4. Any name without the default extension: the dialog adds the filter's.
    DWORD f = s.dwFlags;
    if (strFilter == "*.*" && g_appFileSettings.fUseDefaultExtension == 0) {
        f |= kFilDlgDefaultExt;
        (void)SysBrokerObjSetInt(pDlg, kOfobDlgFlags, LONG(f));
    }

    // 5. The proposed type and the entry shown for it.
    std::string strProposed = (dwKind & kFilKindGraphics) != 0 ? FdText(kFilStrGraphicsType)
                                                                : std::string(g_appFileSettings.szSaveFormat);
    // True when the dialog adds an extension and the filter is neither empty nor one of the
    // program's own "*.qmd" and "*.qmt". The filter is then written, in quotes, into the entry
    // shown, so that the entry covers the caller's pattern.
    const bool fOwnFilter = (f & kFilDlgDefaultExt) != 0 && !FdSame(pszFilter, "*.qmd") &&
                            !FdSame(pszFilter, "*.qmt") && !strFilter.empty();
    const std::string strQuoted = "\"" + strFilter + "\"";
    const std::string strDisplay = strProposed + " (" + (fOwnFilter ? strQuoted : std::string()) +
                                   FdText(kFilStrDisplayEntryEnd);

    // 6. A selection is saved in the one type shown.
    if ((dwFlags & kFilDlgMultiple) != 0) {
        // The caller's kFilDlgMultiple marks a selection here; the loaded settings have already
        // dropped it, so the dialog does not allow several files. pCodes stays empty, and the
        // format answered for a selection is 4.
        std::string strEntry = strDisplay;
        if (FdSame(pszFilter, "*.htm") || FdSame(pszFilter, "*.html")) {
            strEntry = FdText(kFilStrHtmlType);
            (void)SysBrokerObjSetInt(pDlg, kOfobDlgFlags, LONG(f & ~kFilDlgSaveAlways));
        }
        FdSetText(pDlg, kOfobDlgTypeList, strEntry);
        FdSetText(pDlg, kOfobDlgType, strEntry);
        return;
    }

    // 7. The sorted list of the provider's types, the proposed one selected.
    std::string strNames;
    if (FilBuildTypeList(pfnProvider, pfnNamer, pCodes, &strNames, dwKind) > 0) {
        std::vector<std::string> entries;
        // Splits the names at "|" without changing their order, so entries[i] still belongs to
        // (*pCodes)[i]. The last name has no "|" behind it and is added before the loop ends.
        for (size_t i = 0;;) {
            const size_t j = strNames.find('|', i);
            entries.push_back(strNames.substr(i, j == std::string::npos ? std::string::npos : j - i));
            if (j == std::string::npos)
                break;
            i = j + 1;
        }
        // The proposed text may end in "(", which is cut off before it is compared with the start
        // of each entry. The comparison respects case and the first match wins; an empty proposal
        // matches nothing, where it would otherwise match the first entry.
        std::string strKey = strProposed;
        if (!strKey.empty() && strKey.back() == '(')
            strKey.pop_back();
        size_t iFound = entries.size();
        for (size_t i = 0; i < entries.size() && !strKey.empty(); ++i) {
            if (entries[i].compare(0, strKey.size(), strKey) == 0) {
                iFound = i;
                break;
            }
        }
        if (iFound < entries.size()) {
            std::string& e = entries[iFound];
            const size_t iOpen = e.find('(');
            if (fOwnFilter && iOpen != std::string::npos) {
                // The filter goes in front of the entry's patterns and a second copy of it is
                // taken out with its semicolon. For the filter *.abc, the entry Text
                // ("*.abc";"*.x") first becomes Text ("*.abc";"*.abc";"*.x") and then Text
                // ("*.abc";"*.x") again. The search starts behind the inserted text, so it cannot
                // find that one.
                e.insert(iOpen + 1, strQuoted + ";");
                const size_t iAgain = e.find(strQuoted, iOpen + 1 + strQuoted.size() + 1);
                if (iAgain != std::string::npos) {
                    size_t cb = strQuoted.size();
                    if (iAgain + cb < e.size() && e[iAgain + cb] == ';')
                        ++cb;
                    e.erase(iAgain, cb);
                }
            }
            // Joined again because the found entry may have changed. The type is then set as a
            // position counted from 1, the same counting that FilSaveFormatOfType undoes after the
            // run.
            std::string strList;
            for (size_t i = 0; i < entries.size(); ++i)
                strList += (i == 0 ? "" : "|") + entries[i];
            FdSetText(pDlg, kOfobDlgTypeList, strList);
            (void)SysBrokerObjSetInt(pDlg, kOfobDlgType, LONG(iFound + 1));
        } else {
            // With no matching entry the list is still offered, but the type is set as a text,
            // since there is no position to give.
            FdSetText(pDlg, kOfobDlgTypeList, strNames);
            FdSetText(pDlg, kOfobDlgType, strDisplay);
        }
    }

    // 8. Sounds: the component's own lists.
    if (FdSame(pszFilter, "*.wav") || FdSame(pszFilter, "*.mid")) {
        (void)FilPutComponentResource(pDlg, kOfobDlgTypeList, kFilResNone);
        (void)FilPutComponentResource(pDlg, kOfobDlgType, kFilResNone);
    }
}

// Answers 1 with path, name and format filled in, or 0 when nothing was chosen. pszTarget is both
// input and output: it proposes a name and comes back as the name typed. The password choice and
// the summary setting change only on 1, so a cancel leaves them alone.
int FilRunSaveFileDialog(HWND hWndOwner, char* pszFolder, char* pszTarget, LPCSTR pszFilter, char* pszChosenPath,
                         DWORD /*dwReserved1*/, LPCSTR pszTitle, LPCSTR pszButton, DWORD /*dwReserved2*/,
                         WORD* pwFormat, DWORD dwFlags, BOOL* pfPassword, FILTYPEPROVIDER pfnProvider,
                         FILTYPENAMER pfnNamer, DWORD dwKind)
{
    // 1. The folder is the target's own when it names one.
    if (pszTarget != nullptr && pszFolder != nullptr) {
        // For "docs/letter" the folder becomes "docs". For "/letter" the separator is the first
        // character, and the folder becomes "/" instead of an empty text.
        const char* pSep = std::strrchr(pszTarget, '/');
        if (pSep != nullptr)
            FdCopy(pszFolder, kFilPathMax, pSep == pszTarget ? std::string("/") : std::string(pszTarget, size_t(pSep - pszTarget)));
    }
    FDREFRESHHOLD hold;
    FDDIALOG dlg;
    if (!dlg.fMade)
        return 0;
    std::vector<WORD> codes;
    FilSetupSaveTypeList(&dlg.obj, pszFolder, pszTarget, pszFilter, pszTitle, pszButton, dwFlags,
                         pfPassword != nullptr ? *pfPassword : FALSE, pfnProvider, pfnNamer, dwKind, &codes);
    if ((dwFlags & kFilDlgMultiple) == 0) {
        // Only a save of the whole document tells the component where the current document lies; a
        // document without a name yet has nothing to tell.
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        if (pInfo != nullptr && !pInfo->fileName.IsEmpty())
            FdSetText(&dlg.obj, kOfobDlgSavedPath, static_cast<LPCSTR>(pInfo->fileName));
    }
    const LONG lRun = SysBrokerObjRun(&dlg.obj, FdOwner(hWndOwner), kOfobRunSave);

    CSysBrokerRef* pRef = lRun == 1 ? FdFirstItem(&dlg.obj) : nullptr;
    const std::string strPath = pRef != nullptr ? FdItemText(pRef, kOfobItemFullPath) : std::string();
    const std::string strName = pRef != nullptr ? FdItemText(pRef, kOfobItemTyped) : std::string();
    delete pRef;
    char szFolder[kFilPathMax] = {};
    // Read before the dialog goes out of scope and matched later against the codes
    // FilSetupSaveTypeList filled in. A position that cannot be read becomes 0, which is outside
    // the list and leads to the format from the settings.
    const LONG lType = FdGetInt(&dlg.obj, kOfobDlgType, 0);
    const BOOL fChanged = FilReadBrowseFolder(&dlg.obj, szFolder, FALSE);
    if (strPath.empty()) {
        // 2. Cancelled: a folder the user went to becomes the kind's, and the target is dropped.
        if (fChanged) {
            if (pszTarget != nullptr)
                pszTarget[0] = '\0';
            FdCopy(pszFolder, kFilPathMax, szFolder);
            FdRememberFolder(dwKind, pszFilter, szFolder);
        }
        return 0;
    }
    // 3. Chosen.
    FdCopy(pszChosenPath, kFilPathMax, strPath);
    FdCopy(pszTarget, kFilPathMax, strName);
    if (pwFormat != nullptr)
        *pwFormat = FilSaveFormatOfType(lType, codes, (dwFlags & kFilDlgMultiple) != 0);
    if (fChanged) {
        FdCopy(pszFolder, kFilPathMax, szFolder);
        FdRememberFolder(dwKind, pszFilter, szFolder);
    }
    BOOL f = FALSE;
    // TRUE only when the box could be read and is ticked, so a failed read turns the password off.
    if (pfPassword != nullptr)
        *pfPassword = SUCCEEDED(SysBrokerObjGetBool(&dlg.obj, kOfobDlgCheck, &f)) && f;
    if (SUCCEEDED(SysBrokerObjGetBool(&dlg.obj, kOfobDlgSummary, &f)))
        g_appEnvSettings.fSummaryOnSave = f ? 1 : 0;
    return 1;
}

// ---- The owner record ---------------------------------------------------------------------------

namespace {

// The component's way back into the program: its property reads arrive at Access and go on to
// FilAnswerDialogProperty. The object holds no dialog state of its own, so a single instance
// serves every dialog.
class CFilDialogOwner final : public IOfobProps {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IOfobProps) {
            *ppv = static_cast<IOfobProps*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_cRef; }
    // Only counts and never deletes, because the one instance is meant to last as long as the
    // process. Reaching 0 has no effect.
    ULONG Release() override { return --m_cRef; }
    HRESULT Access(DWORD dwOp, DWORD, DWORD, DWORD dwPropId, VARIANT* pvar) override
    {
        // The properties can only be read. An unknown property and one whose value could not be
        // put into the variant both answer DISP_E_MEMBERNOTFOUND.
        if (dwOp != kOfobRead)
            return E_NOTIMPL;
        return FilAnswerDialogProperty(dwPropId, pvar) ? S_OK : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT PropertyType(DWORD, VARTYPE* pvt) override
    {
        if (pvt != nullptr)
            *pvt = VT_EMPTY;
        return S_OK;
    }
    HRESULT Connect(ULONG_PTR, DWORD, IUnknown*) override { return S_OK; }
    HRESULT Disconnect(ULONG_PTR, DWORD) override { return S_OK; }

private:
    std::atomic<ULONG> m_cRef{1};
};

}  // namespace

IOfobProps* FilDialogOwner()
{
    // Made on the first call and never deleted, so a pointer to it held by the component stays
    // valid even while the program's static objects are being destroyed.
    static auto* s_pOwner = new CFilDialogOwner;
    return s_pOwner;
}

BOOL FilCreateDialog(SYSBROKEROBJ* pDlg)
{
    *pDlg = SYSBROKEROBJ{};
    pDlg->pOwner = FilDialogOwner();
    // The dialog object gets a count of its own on the owner, taken before the create call. When
    // creation fails, or succeeds without giving an object, the record is released here and the
    // caller gets FALSE.
    pDlg->pOwner->AddRef();
    if (SUCCEEDED(SysBrokerObjCreate(pDlg, nullptr)) && pDlg->pObj != nullptr)
        return TRUE;
    SysBrokerObjRelease(pDlg);
    return FALSE;
}

// ---- Registry values ------------------------------------------------------------------------------

int FilAddToRegistryMru(LPCSTR pszValue, LPCSTR pszKeyPath)
{
    if (pszValue == nullptr || pszKeyPath == nullptr)
        return -1;
    CSysRegKey key(pszKeyPath, kSysRegDefaultAccess);
    if (!key.IsOpen())
        return -1;
    constexpr char kLetters[] = "abcdefghi";
    constexpr int kKept = 8;               // "a" to "h" are looked at; "h" may move to "i"
    std::string values[kKept];
    bool present[kKept] = {};
    for (int i = 0; i < kKept; ++i) {
        // A value that does not fit the buffer (the file can be edited by hand) is not copied.
        char sz[kFilPathMax] = {};
        DWORD cb = sizeof sz;
        DWORD dwType = 0;
        const char szName[2] = {kLetters[i], '\0'};
        if (key.QueryValue(szName, &dwType, nullptr, reinterpret_cast<BYTE*>(sz), &cb, FALSE) != ERROR_SUCCESS)
            continue;
        if (dwType != REG_SZ && dwType != kSysRegTypeText)
            continue;
        // Registry text need not end with a zero, so one is forced at the end of the buffer before
        // it is used as a string.
        sz[sizeof sz - 1] = '\0';
        values[i] = sz;
        present[i] = true;
    }
    auto write = [&](int i, const std::string& str) {
        const char szName[2] = {kLetters[i], '\0'};
        return key.SetValue(szName, REG_SZ, reinterpret_cast<const BYTE*>(str.c_str()), DWORD(str.size() + 1),
                            FALSE, FALSE) == ERROR_SUCCESS;
    };
    auto writeList = [&](int cLetters) {
        const std::string str(kLetters, size_t(cLetters));
        return key.SetValue("MRUList", REG_SZ, reinterpret_cast<const BYTE*>(str.c_str()), DWORD(str.size() + 1),
                            FALSE, FALSE) == ERROR_SUCCESS;
    };
    int iFound = -1;
    for (int i = kKept - 1; i >= 0; --i) {
        if (present[i] && strcasecmp(values[i].c_str(), pszValue) == 0) {
            iFound = i;
            break;
        }
    }
    // Already in front: nothing is written, so the stored spelling stays even if pszValue differs
    // from it in case.
    if (iFound == 0)
        return 0;
    if (iFound > 0) {
        // The found value and the front one change places. The front value is written to its new
        // letter before "a" is overwritten, so a failed first write does not lose it.
        const bool fOk = write(iFound, values[0]) && write(0, pszValue) && writeList(9);
        return fOk ? 0 : -1;
    }
    int cMoved = 0;
    bool fOk = true;
    // Moves from the back, so each value has been copied to the next letter before its own is
    // overwritten. If a write fails on the way, the values looked at are all still in the
    // registry, at worst one of them twice.
    for (int i = kKept - 1; i >= 0 && fOk; --i) {
        if (!present[i] || values[i].empty())
            continue;
        fOk = write(i + 1, values[i]);
        ++cMoved;
    }
    fOk = fOk && write(0, pszValue) && writeList(cMoved + 1);
    return fOk ? 0 : -1;
}

BOOL FilLastOpenedValuePath(LPSTR pszBuffer, int cbBuffer)
{
    // The answer depends on the key path alone, so a caller may pass a null buffer just to ask
    // whether there is one. A path longer than the buffer is cut and still answers TRUE.
    const std::string& str = CmdRecentWorkKeyPath();
    if (pszBuffer != nullptr && cbBuffer > 0)
        FdCopy(pszBuffer, cbBuffer, str);
    return !str.empty();
}

BOOL FilAnswerDialogProperty(DWORD dwPropId, VARIANT* pvar)
{
    if (pvar == nullptr)
        return FALSE;
    // Called through the owner object while a dialog exists, so the values are read from the
    // globals at the moment of asking. FALSE means either an unknown property or a value that
    // could not be stored in the variant.
    switch (dwPropId) {
    case kFilAskOwnerWindow:
        // Window handles are small numbers here, so the handle travels as a 32-bit integer.
        return SUCCEEDED(SysVariantPutInt(pvar, LONG(reinterpret_cast<LONG_PTR>(g_filDialogs.hWndOwnerRecord))));
    case kFilAskAppName:
        return SUCCEEDED(SysVariantPutText(pvar, u"Quillmark"));
    case kFilAskLogOn:
        return SUCCEEDED(SysVariantPutInt(pvar, g_fAppActivityLog ? 1 : 0));
    case kFilAskLogPath: {
        WCHAR wsz[kAppActivityLogNameMax] = {};
        // The length -1 converts up to and including the closing zero. A result of 0 means the
        // conversion failed, for instance because the name is too long for the buffer, and the
        // answer is then an empty text instead of a partly filled one.
        if (MultiByteToWideChar(CP_UTF8, 0, g_szAppActivityLogFile, -1, wsz, kAppActivityLogNameMax) == 0)
            wsz[0] = 0;
        return SUCCEEDED(SysVariantPutText(pvar, wsz));
    }
    default:
        return FALSE;
    }
}
