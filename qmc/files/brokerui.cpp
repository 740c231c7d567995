// brokerui.cpp: the object broker's file dialog, a modal dialog of our own on the standard
// controls: it reads what to show from the broker object's numbered properties, lets the user
// move through folders, filter by type or pattern and choose files, a name or a folder, and
// writes its state back into the same properties when it closes.
#include "files/brokerui.h"

#include "files/brokertypes.h"
#include "platform/com/variant.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/codepage.h"
#include "platform/win/dialog.h"
#include "platform/win/msgbox.h"
#include "platform/win/shell/shell.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Ids of the labels, which only the layout moves.
enum : int { kFduLabelFolder = 1089, kFduLabelName = 1090, kFduLabelType = 1091 };
// The highest resource number whose text lies inside the shared module's 16-bit numbers.
constexpr LONG kFduMaxResource = 0xFFFF - LONG(kFilDlgTextBase);
constexpr size_t kFduMaxText = 4096;     // characters read from a control
// The broker's client carries the selected type (kOfobDlgType, the alias number) as
// kOfobPropAlias2 on every read and write, so the object holds it there.
static_assert(kOfobDlgType == kOfobPropAlias);
constexpr DWORD kFduTypeProp = kOfobPropAlias2;

// ---- Properties -----------------------------------------------------------------------------

std::string FduUtf8(const WCHAR* pwsz, size_t cchMax)
{
    size_t cch = 0;
    while (cch < cchMax && pwsz[cch] != 0)
        ++cch;
    return PlatUtf16ToUtf8(pwsz, cch);
}

std::u16string FduWide(const std::string& str)
{
    const int cch = MultiByteToWideChar(CP_UTF8, 0, str.c_str(), -1, nullptr, 0);
    if (cch <= 0)
        return {};
    std::u16string ws(size_t(cch), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, str.c_str(), -1, ws.data(), cch);
    ws.resize(size_t(cch - 1));
    return ws;
}

// The property's four 32-bit integers (a rectangle or a resource value); false for any other type.
bool FduFourInts(IOfobFileDialog* pDialog, DWORD dwPropId, LONG al[4])
{
    VARIANT var;
    VariantInit(&var);
    bool fOk = false;
    if (SUCCEEDED(pDialog->GetProperty(dwPropId, &var)) && var.vt == (VT_ARRAY | VT_I4) && var.parray != nullptr &&
        var.parray->cbElements == sizeof(LONG) && var.parray->rgsabound[0].cElements == 4) {
        std::memcpy(al, var.parray->pvData, 4 * sizeof(LONG));
        fOk = true;
    }
    VariantClear(&var);
    return fOk;
}

// A text property: the 16-bit text, or the component's own text a resource value names. False
// when the property holds neither.
bool FduText(IOfobFileDialog* pDialog, DWORD dwPropId, std::string& str)
{
    VARIANT var;
    VariantInit(&var);
    bool fOk = false;
    if (SUCCEEDED(pDialog->GetProperty(dwPropId, &var)) && var.vt == (VT_ARRAY | VT_I2) && var.parray != nullptr &&
        var.parray->cbElements == sizeof(WCHAR)) {
        str = FduUtf8(static_cast<const WCHAR*>(var.parray->pvData), var.parray->rgsabound[0].cElements);
        fOk = true;
    }
    VariantClear(&var);
    if (fOk)
        return true;
    LONG al[4] = {};
    if (!FduFourInts(pDialog, dwPropId, al) || al[1] != 0 || al[2] != kFilDlgResourceKind ||
        al[3] != kFilDlgResourceMark || al[0] < 0 || al[0] > kFduMaxResource)
        return false;
    str = WresLoadText(kWresModuleShared, kFilDlgTextBase + UINT(al[0]));
    return true;
}

std::string FduTextOr(IOfobFileDialog* pDialog, DWORD dwPropId, const std::string& strDefault)
{
    std::string str;
    return FduText(pDialog, dwPropId, str) && !str.empty() ? str : strDefault;
}

// A number property (VT_I4); lDefault when it holds none.
LONG FduInt(IOfobFileDialog* pDialog, DWORD dwPropId, LONG lDefault)
{
    VARIANT var;
    VariantInit(&var);
    LONG l = lDefault;
    if (SUCCEEDED(pDialog->GetProperty(dwPropId, &var)) && var.vt == VT_I4)
        l = var.lVal;
    VariantClear(&var);
    return l;
}

void FduPutInt(IOfobFileDialog* pDialog, DWORD dwPropId, LONG l)
{
    VARIANT var;
    VariantInit(&var);
    var.vt = VT_I4;
    var.lVal = l;
    pDialog->PutProperty(dwPropId, &var);
}

void FduPutArray(IOfobFileDialog* pDialog, DWORD dwPropId, VARTYPE vt, const void* pv, ULONG cElements)
{
    SAFEARRAY* psa = SafeArrayCreateVector(vt, 0, cElements);
    if (psa == nullptr)
        return;
    std::memcpy(psa->pvData, pv, size_t(cElements) * psa->cbElements);
    VARIANT var;
    VariantInit(&var);
    var.vt = VT_ARRAY | vt;
    var.parray = psa;
    pDialog->PutProperty(dwPropId, &var);
    VariantClear(&var);
}

void FduPutText(IOfobFileDialog* pDialog, DWORD dwPropId, const std::string& str)
{
    const std::u16string ws = FduWide(str);
    FduPutArray(pDialog, dwPropId, VT_I2, ws.c_str(), ULONG(ws.size() + 1));
}

void FduPutRect(IOfobFileDialog* pDialog, DWORD dwPropId, const RECT& rc)
{
    const LONG al[4] = {rc.left, rc.top, rc.right, rc.bottom};
    FduPutArray(pDialog, dwPropId, VT_I4, al, 4);
}

// The folder as the path property carries it: the item-ID list of the path below My Computer,
// which the broker's client reads back as a virtual or a plain path.
void FduPutFolder(IOfobFileDialog* pDialog, const std::string& strFolder)
{
    IShellFolder* pDesktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&pDesktop)))
        return;
    std::u16string ws = FduWide(strFolder);
    LPITEMIDLIST pidl = nullptr;
    if (SUCCEEDED(pDesktop->ParseDisplayName(nullptr, nullptr, ws.data(), nullptr, &pidl, nullptr)) && pidl != nullptr)
        FduPutArray(pDialog, kOfobPropPath, VT_UI1, pidl, ILGetSize(pidl));
    ILFree(pidl);
    pDesktop->Release();
}

// The folder the path property holds, empty when it holds none with a plain path.
std::string FduFolderProperty(IOfobFileDialog* pDialog)
{
    VARIANT var;
    VariantInit(&var);
    std::string strPath;
    if (SUCCEEDED(pDialog->GetProperty(kOfobPropPath, &var)) && var.vt == (VT_ARRAY | VT_UI1) && var.parray != nullptr) {
        const auto* pb = static_cast<const BYTE*>(var.parray->pvData);
        const ULONG cb = var.parray->rgsabound[0].cElements;
        // Only a list whose items all lie inside the array and end with the terminator is read.
        bool fWhole = false;
        for (ULONG i = 0; i + 2 <= cb;) {
            const ULONG cbItem = pb[i] | (pb[i + 1] << 8);
            if (cbItem == 0) {
                fWhole = true;
                break;
            }
            if (cbItem < kShItemNameOffset || cbItem > cb - i)
                break;
            i += cbItem;
        }
        if (fWhole && !ShPathFromIdList(reinterpret_cast<LPCITEMIDLIST>(pb), strPath))
            strPath.clear();
    }
    VariantClear(&var);
    return strPath;
}

// ---- The file system ------------------------------------------------------------------------

bool FduIsFolder(const std::string& strPath)
{
    struct stat st {};
    return ::stat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FduIsFile(const std::string& strPath)
{
    struct stat st {};
    return ::stat(strPath.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string FduCurrentFolder()
{
    char sz[PATH_MAX] = {};
    return ::getcwd(sz, sizeof sz) != nullptr ? std::string(sz) : std::string("/");
}

// The folder a run starts in: the one asked for, or the nearest existing folder above it;
// the process's current folder when none was asked for. The folder asked for is the path
// property: an item-ID list when the caller's folder resolved, else the text as given.
static_assert(kOfobDlgFolder == kOfobPropPath);
std::string FduStartFolder(IOfobFileDialog* pDialog)
{
    std::string strAsked;
    if (!FduText(pDialog, kOfobDlgFolder, strAsked) || strAsked.empty())
        strAsked = FduFolderProperty(pDialog);
    const std::string strCurrent = FduCurrentFolder();
    if (strAsked.empty())
        return strCurrent;
    std::string strFolder = FilDlgResolvePath(strCurrent, strAsked);
    while (!FduIsFolder(strFolder) && strFolder != "/")
        strFolder = FilDlgParentFolder(strFolder);
    return strFolder;
}

// ---- The run --------------------------------------------------------------------------------

struct FDUANCHOR {
    int nId;
    bool fMoveX, fMoveY, fGrowX, fGrowY;
};
// How each control follows a change of the dialog's size: the list takes the room, the fields
// below it move down and widen, the buttons keep to the bottom right.
constexpr FDUANCHOR kFduAnchors[] = {
    {kFduLabelFolder, false, false, false, false}, {kFilDlgFolder, false, false, true, false},
    {kFilDlgList, false, false, true, true},       {kFduLabelName, false, true, false, false},
    {kFilDlgName, false, true, true, false},       {kFduLabelType, false, true, false, false},
    {kFilDlgType, false, true, true, false},       {kFilDlgCheck, false, true, false, false},
    {kFilDlgSummary, false, true, false, false},   {IDOK, true, true, false, false},
    {IDCANCEL, true, true, false, false},
};

struct FDURUN {
    IOfobFileDialog* pDialog = nullptr;
    DWORD dwMode = kOfobRunOpen;
    LONG lFlags = 0;
    std::string strCaption;
    std::string strStartFolder;
    std::string strFolder;
    std::vector<FILDLGTYPE> types;
    int iType = 0;
    std::string strPattern;              // the pattern the name field gave last, empty for none
    std::string strFilter;               // its masks, which take the type's place while set
    std::string strDefaultExt;           // the default-extension pattern ("*.qmd")
    std::vector<FILDLGENTRY> entries;    // the list's lines, in its order
    std::vector<FILBROKERCHOICE> chosen;
    SIZE sizeMin{};                      // the template's window size, the least it is shown at
    SIZE sizeClient{};                   // the client size the controls' rectangles belong to
    RECT arcControls[std::size(kFduAnchors)]{};
};

std::string FduItemText(HWND hDlg, int nId)
{
    std::string str(kFduMaxText, '\0');
    const UINT cch = GetDlgItemTextA(hDlg, nId, str.data(), int(str.size()));
    str.resize(cch);
    const size_t iFirst = str.find_first_not_of(" \t");
    const size_t iLast = str.find_last_not_of(" \t");
    return iFirst == std::string::npos ? std::string() : str.substr(iFirst, iLast - iFirst + 1);
}

std::vector<std::string> FduMasks(const FDURUN& run)
{
    if (!run.strFilter.empty())
        return FilDlgSplitMasks(run.strFilter);
    if (run.iType >= 0 && size_t(run.iType) < run.types.size())
        return run.types[size_t(run.iType)].masks;
    return {"*"};
}

void FduFill(HWND hDlg, FDURUN& run)
{
    run.entries = FilDlgListFolder(run.strFolder, FduMasks(run), run.dwMode == kOfobRunFolder);
    SetDlgItemTextA(hDlg, kFilDlgFolder, run.strFolder.c_str());
    const HWND hList = GetDlgItem(hDlg, kFilDlgList);
    SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    for (const FILDLGENTRY& entry : run.entries)
        SendMessageA(hList, LB_ADDSTRING, 0, LPARAM(FilDlgEntryText(entry).c_str()));
}

void FduEnter(HWND hDlg, FDURUN& run, const std::string& strFolder)
{
    run.strFolder = strFolder;
    FduFill(hDlg, run);
}

void FduReport(HWND hDlg, const FDURUN& run, UINT uText, const std::string& strName)
{
    const std::string strFormat = WresLoadText(kWresModuleShared, kFilDlgTextBase + uText);
    const LPCSTR apsz[] = {strName.c_str()};
    LPSTR psz = WresFormatString(strFormat.c_str(), apsz, 1);
    MessageBoxA(hDlg, psz != nullptr ? psz : strName.c_str(), run.strCaption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    WresFreeString(psz);
}

// The list's selected lines, in order.
std::vector<int> FduSelection(HWND hDlg)
{
    const HWND hList = GetDlgItem(hDlg, kFilDlgList);
    if ((GetWindowLongPtrA(hList, GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) == 0) {
        const LRESULT i = SendMessageA(hList, LB_GETCURSEL, 0, 0);
        return i >= 0 ? std::vector<int>{int(i)} : std::vector<int>{};
    }
    const LRESULT c = SendMessageA(hList, LB_GETSELCOUNT, 0, 0);
    if (c <= 0)
        return {};
    std::vector<int> sel(size_t(c), 0);
    const LRESULT cGot = SendMessageA(hList, LB_GETSELITEMS, WPARAM(c), LPARAM(sel.data()));
    sel.resize(cGot > 0 ? size_t(cGot) : 0);
    return sel;
}

// Writes the dialog's state back into the object and ends it with nId (IDOK or IDCANCEL).
void FduFinish(HWND hDlg, FDURUN& run, int nId)
{
    IOfobFileDialog* const p = run.pDialog;
    FduPutInt(p, kOfobDlgCheck, IsDlgButtonChecked(hDlg, kFilDlgCheck) == BST_CHECKED ? 1 : 0);
    FduPutInt(p, kOfobDlgSummary, IsDlgButtonChecked(hDlg, kFilDlgSummary) == BST_CHECKED ? 1 : 0);
    if (!run.types.empty())
        FduPutInt(p, kFduTypeProp, run.iType + 1);
    FduPutText(p, kOfobDlgName, FduItemText(hDlg, kFilDlgName));
    FduPutFolder(p, run.strFolder);
    const bool fChanged = run.strFolder != run.strStartFolder;
    FduPutInt(p, kOfobDlgFlags, fChanged ? (run.lFlags | kFilDlgFlagFolderChanged) : (run.lFlags & ~kFilDlgFlagFolderChanged));
    LONG lClosedBy = nId == IDOK ? kFilDlgClosedOk : kFilDlgClosedCancel;
    if (nId == IDOK && run.dwMode == kOfobRunOpen && (run.lFlags & kFilDlgFlagCheck) != 0 &&
        IsDlgButtonChecked(hDlg, kFilDlgCheck) == BST_CHECKED)
        lClosedBy = kOfobClosedReadOnly;
    FduPutInt(p, kOfobDlgClosedBy, lClosedBy);
    RECT rc{};
    GetWindowRect(hDlg, &rc);
    FduPutRect(p, kOfobDlgPosition, rc);
    FduPutRect(p, kOfobDlgSize, RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
    EndDialog(hDlg, nId);
}

void FduChoose(HWND hDlg, FDURUN& run, std::vector<FILBROKERCHOICE> chosen)
{
    run.chosen = std::move(chosen);
    FduFinish(hDlg, run, IDOK);
}

// OK with nothing typed: the folder shown or the selected subfolder in a folder run; else the
// selected files, or the one selected folder entered.
void FduTakeSelection(HWND hDlg, FDURUN& run)
{
    const std::vector<int> sel = FduSelection(hDlg);
    std::vector<FILBROKERCHOICE> files;
    std::vector<std::string> folders;
    for (const int i : sel) {
        if (i < 0 || size_t(i) >= run.entries.size())
            continue;
        const FILDLGENTRY& entry = run.entries[size_t(i)];
        const std::string strPath = entry.strName == ".." ? FilDlgParentFolder(run.strFolder)
                                                          : FilDlgJoin(run.strFolder, entry.strName);
        if (entry.fFolder)
            folders.push_back(entry.strName == ".." ? std::string() : strPath);
        else
            files.push_back({FduWide(strPath), {}});
    }
    if (run.dwMode == kOfobRunFolder) {
        const std::string strChosen = folders.size() == 1 && !folders[0].empty() ? folders[0] : run.strFolder;
        FduChoose(hDlg, run, {{FduWide(strChosen), {}}});
        return;
    }
    if (!files.empty()) {
        FduChoose(hDlg, run, std::move(files));
        return;
    }
    if (sel.size() == 1 && folders.size() == 1)
        FduEnter(hDlg, run, folders[0].empty() ? FilDlgParentFolder(run.strFolder) : folders[0]);
}

// The name field's pattern: it filters the list, except "*.*" and "*", which leave the choice of
// files to the type (the field's usual content when the caller proposes no name).
void FduSetPattern(FDURUN& run, const std::string& strPattern)
{
    run.strPattern = strPattern;
    run.strFilter = strPattern == "*.*" || strPattern == "*" ? std::string() : strPattern;
}

// A typed pattern filters the list; a folder part before it is entered first. The pattern the
// field already gave is no new filter: OK then takes the selection as with an empty field (and
// a folder run its folder).
void FduApplyPattern(HWND hDlg, FDURUN& run, const std::string& strTyped)
{
    const size_t iSlash = strTyped.rfind('/');
    const std::string strPattern = iSlash == std::string::npos ? strTyped : strTyped.substr(iSlash + 1);
    if (iSlash == std::string::npos && strPattern == run.strPattern &&
        (run.dwMode == kOfobRunFolder || !FduSelection(hDlg).empty())) {
        FduTakeSelection(hDlg, run);
        return;
    }
    if (iSlash != std::string::npos) {
        const std::string strFolder = FilDlgResolvePath(run.strFolder, strTyped.substr(0, iSlash + 1));
        if (!FduIsFolder(strFolder)) {
            FduReport(hDlg, run, kFilDlgTextNoFolder, strFolder);
            return;
        }
        run.strFolder = strFolder;
    }
    FduSetPattern(run, strPattern);
    SetDlgItemTextA(hDlg, kFilDlgName, strPattern.c_str());
    FduFill(hDlg, run);
}

// The extension pattern a bare name gains: the selected type's own, else the caller's default.
std::string FduNameExtension(const FDURUN& run)
{
    if (run.iType >= 0 && size_t(run.iType) < run.types.size()) {
        std::string strExt = FilDlgTypeExtension(run.types[size_t(run.iType)]);
        if (!strExt.empty())
            return strExt;
    }
    return run.strDefaultExt;
}

// The extension of the last part of a name ("letter.qmd" gives ".qmd"), empty without one.
std::string FduExtensionOf(const std::string& strName)
{
    const size_t iSlash = strName.rfind('/');
    const size_t iDot = strName.rfind('.');
    if (iDot == std::string::npos || (iSlash != std::string::npos && iDot < iSlash) || iDot == (iSlash == std::string::npos ? 0 : iSlash + 1))
        return {};
    return strName.substr(iDot);
}

void FduOnOk(HWND hDlg, FDURUN& run)
{
    const std::string strTyped = FduItemText(hDlg, kFilDlgName);
    if (strTyped.empty()) {
        FduTakeSelection(hDlg, run);
        return;
    }
    if (FilDlgIsPattern(strTyped)) {
        FduApplyPattern(hDlg, run, strTyped);
        return;
    }
    const std::string strPath = FilDlgResolvePath(run.strFolder, strTyped);
    if (FduIsFolder(strPath)) {
        FduEnter(hDlg, run, strPath);
        SetDlgItemTextA(hDlg, kFilDlgName, run.strPattern.c_str());
        return;
    }
    if (run.dwMode == kOfobRunFolder) {
        FduReport(hDlg, run, kFilDlgTextNoFolder, strPath);
        return;
    }
    std::string strName = strTyped;
    if (run.dwMode == kOfobRunSave && (run.lFlags & kFilDlgFlagDefaultExt) != 0)
        strName = FilDlgWithDefaultExtension(strTyped, FduNameExtension(run));
    std::string strTarget = FilDlgResolvePath(run.strFolder, strName);
    // A typed name of a file to open may leave out the extension of the type shown.
    if (run.dwMode == kOfobRunOpen && !FduIsFile(strTarget) && FduExtensionOf(strTyped).empty()) {
        const std::string strWithExt = FilDlgWithDefaultExtension(strTyped, FduNameExtension(run));
        if (strWithExt != strTyped && FduIsFile(FilDlgResolvePath(run.strFolder, strWithExt))) {
            strName = strWithExt;
            strTarget = FilDlgResolvePath(run.strFolder, strName);
        }
    }
    if (run.dwMode == kOfobRunOpen && !FduIsFile(strTarget)) {
        FduReport(hDlg, run, kFilDlgTextNoFile, strTarget);
        return;
    }
    if (run.dwMode == kOfobRunSave) {
        const std::string strParent = FilDlgParentFolder(strTarget);
        if (!FduIsFolder(strParent)) {
            FduReport(hDlg, run, kFilDlgTextNoFolder, strParent);
            return;
        }
        if (FduIsFolder(strTarget)) {
            FduEnter(hDlg, run, strTarget);
            SetDlgItemTextA(hDlg, kFilDlgName, "");
            return;
        }
    }
    SetDlgItemTextA(hDlg, kFilDlgName, strName.c_str());
    FduChoose(hDlg, run, {{FduWide(strTarget), FduWide(strName)}});
}

void FduOnDoubleClick(HWND hDlg, FDURUN& run)
{
    const LRESULT i = SendMessageA(GetDlgItem(hDlg, kFilDlgList), LB_GETCARETINDEX, 0, 0);
    if (i < 0 || size_t(i) >= run.entries.size())
        return;
    const FILDLGENTRY& entry = run.entries[size_t(i)];
    if (entry.fFolder) {
        FduEnter(hDlg, run, entry.strName == ".." ? FilDlgParentFolder(run.strFolder) : FilDlgJoin(run.strFolder, entry.strName));
        return;
    }
    FduTakeSelection(hDlg, run);
}

void FduOnTypeChange(HWND hDlg, FDURUN& run)
{
    const LRESULT i = SendMessageA(GetDlgItem(hDlg, kFilDlgType), CB_GETCURSEL, 0, 0);
    if (i < 0 || size_t(i) >= run.types.size())
        return;
    // In a save, a typed name with the old type's extension takes the new type's.
    if (run.dwMode == kOfobRunSave && run.iType >= 0 && size_t(run.iType) < run.types.size()) {
        const std::string strOld = FilDlgTypeExtension(run.types[size_t(run.iType)]);
        const std::string strNew = FilDlgTypeExtension(run.types[size_t(i)]);
        const std::string strName = FduItemText(hDlg, kFilDlgName);
        if (!strOld.empty() && !strNew.empty() && !FilDlgIsPattern(strName)
            && FilDlgMatchMask(FduExtensionOf(strName), "." + strOld.substr(2))) {
            const std::string strRenamed = strName.substr(0, strName.size() - FduExtensionOf(strName).size())
                                           + strNew.substr(1);
            SetDlgItemTextA(hDlg, kFilDlgName, strRenamed.c_str());
        }
    }
    run.iType = int(i);
    // The type's masks take over from a pattern that filtered.
    if (!run.strFilter.empty()) {
        if (FduItemText(hDlg, kFilDlgName) == run.strPattern)
            SetDlgItemTextA(hDlg, kFilDlgName, "");
        FduSetPattern(run, {});
    }
    FduFill(hDlg, run);
}

void FduLayout(HWND hDlg, const FDURUN& run)
{
    RECT rcClient{};
    GetClientRect(hDlg, &rcClient);
    const LONG dx = std::max<LONG>(0, rcClient.right - run.sizeClient.cx);
    const LONG dy = std::max<LONG>(0, rcClient.bottom - run.sizeClient.cy);
    for (size_t i = 0; i < std::size(kFduAnchors); ++i) {
        const FDUANCHOR& a = kFduAnchors[i];
        const RECT& rc = run.arcControls[i];
        if (const HWND hCtl = GetDlgItem(hDlg, a.nId))
            MoveWindow(hCtl, rc.left + (a.fMoveX ? dx : 0), rc.top + (a.fMoveY ? dy : 0),
                       rc.right - rc.left + (a.fGrowX ? dx : 0), rc.bottom - rc.top + (a.fGrowY ? dy : 0), FALSE);
    }
    InvalidateRect(hDlg, /*lpRect=*/nullptr, /*bErase=*/TRUE);
}

// The kept position and size: the position rectangle places the window, the size rectangle's
// extent sizes it (else the position rectangle's own), never below the template's size.
void FduPlace(HWND hDlg, FDURUN& run)
{
    RECT rcWindow{};
    GetWindowRect(hDlg, &rcWindow);
    run.sizeMin = SIZE{rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top};
    RECT rcClient{};
    GetClientRect(hDlg, &rcClient);
    run.sizeClient = SIZE{rcClient.right, rcClient.bottom};
    for (size_t i = 0; i < std::size(kFduAnchors); ++i) {
        const HWND hCtl = GetDlgItem(hDlg, kFduAnchors[i].nId);
        RECT& rc = run.arcControls[i];
        if (hCtl == nullptr)
            continue;
        GetWindowRect(hCtl, &rc);
        MapWindowPoints(nullptr, hDlg, reinterpret_cast<LPPOINT>(&rc), 2);
    }
    LONG alPos[4] = {};
    LONG alSize[4] = {};
    const bool fPos = FduFourInts(run.pDialog, kOfobDlgPosition, alPos) && (alPos[0] | alPos[1] | alPos[2] | alPos[3]) != 0;
    const bool fSize = FduFourInts(run.pDialog, kOfobDlgSize, alSize) && (alSize[0] | alSize[1] | alSize[2] | alSize[3]) != 0;
    if (!fPos && !fSize)
        return;
    LONG x = fPos ? alPos[0] : rcWindow.left;
    LONG y = fPos ? alPos[1] : rcWindow.top;
    LONG cx = run.sizeMin.cx;
    LONG cy = run.sizeMin.cy;
    if (fSize) {
        cx = alSize[2] - alSize[0];
        cy = alSize[3] - alSize[1];
    } else if (alPos[2] > alPos[0] && alPos[3] > alPos[1]) {
        cx = alPos[2] - alPos[0];
        cy = alPos[3] - alPos[1];
    }
    SetWindowPos(hDlg, nullptr, x, y, std::max(cx, run.sizeMin.cx), std::max(cy, run.sizeMin.cy),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    FduLayout(hDlg, run);
}

void FduInit(HWND hDlg, FDURUN& run)
{
    IOfobFileDialog* const p = run.pDialog;
    run.lFlags = FduInt(p, kOfobDlgFlags, 0);
    const UINT uCaption = run.dwMode == kOfobRunSave ? kFilDlgTextSave
                          : run.dwMode == kOfobRunFolder ? kFilDlgTextFolder
                                                         : kFilDlgTextOpen;
    run.strCaption = FduTextOr(p, kOfobDlgTitle, WresLoadText(kWresModuleShared, kFilDlgTextBase + uCaption));
    SetWindowTextA(hDlg, run.strCaption.c_str());
    std::string strButton;
    if (FduText(p, kOfobDlgButton, strButton) && !strButton.empty())
        SetDlgItemTextA(hDlg, IDOK, strButton.c_str());

    // The check box only with its flag; the summary option only when a save gives its label.
    const bool fCheck = (run.lFlags & kFilDlgFlagCheck) != 0;
    std::string strLabel;
    if (fCheck && FduText(p, kOfobDlgCheckLabel, strLabel) && !strLabel.empty())
        SetDlgItemTextA(hDlg, kFilDlgCheck, strLabel.c_str());
    CheckDlgButton(hDlg, kFilDlgCheck, FduInt(p, kOfobDlgCheck, 0) != 0 ? BST_CHECKED : BST_UNCHECKED);
    ShowWindow(GetDlgItem(hDlg, kFilDlgCheck), fCheck ? SW_SHOWNA : SW_HIDE);
    std::string strSummary;
    const bool fSummary = run.dwMode == kOfobRunSave && FduText(p, kOfobDlgSummaryLabel, strSummary) && !strSummary.empty();
    if (fSummary)
        SetDlgItemTextA(hDlg, kFilDlgSummary, strSummary.c_str());
    CheckDlgButton(hDlg, kFilDlgSummary, FduInt(p, kOfobDlgSummary, 0) != 0 ? BST_CHECKED : BST_UNCHECKED);
    ShowWindow(GetDlgItem(hDlg, kFilDlgSummary), fSummary ? SW_SHOWNA : SW_HIDE);

    // The types: the list (all files when none is given) and the selected entry, by text,
    // index (1-based) or resource.
    std::string strTypes;
    if (!FduText(p, kOfobDlgTypeList, strTypes) || strTypes.empty())
        strTypes = WresLoadText(kWresModuleShared, kFilDlgTextBase);
    run.types = FilDlgParseTypes(strTypes);
    const HWND hType = GetDlgItem(hDlg, kFilDlgType);
    for (const FILDLGTYPE& type : run.types)
        SendMessageA(hType, CB_ADDSTRING, 0, LPARAM(type.strText.c_str()));
    std::string strSel;
    const LONG lIndex = FduInt(p, kFduTypeProp, 0);
    if (lIndex >= 1 && size_t(lIndex) <= run.types.size())
        run.iType = int(lIndex - 1);
    else if (FduText(p, kFduTypeProp, strSel))
        run.iType = std::max(0, FilDlgFindType(run.types, strSel));
    SendMessageA(hType, CB_SETCURSEL, WPARAM(run.iType), 0);
    FduText(p, kOfobDlgDefaultExt, run.strDefaultExt);

    // A pattern in the name field filters the list; anything else is a proposed name.
    std::string strName;
    FduText(p, kOfobDlgName, strName);
    if (FilDlgIsPattern(strName) && strName.find('/') == std::string::npos)
        FduSetPattern(run, strName);
    SetDlgItemTextA(hDlg, kFilDlgName, strName.c_str());

    if (run.dwMode == kOfobRunOpen && (run.lFlags & kFilDlgFlagMultiple) != 0) {
        const HWND hList = GetDlgItem(hDlg, kFilDlgList);
        SetWindowLongPtrA(hList, GWL_STYLE, GetWindowLongPtrA(hList, GWL_STYLE) | LBS_EXTENDEDSEL);
    }
    run.strStartFolder = FduStartFolder(p);
    run.strFolder = run.strStartFolder;
    FduFill(hDlg, run);
    FduPlace(hDlg, run);
}

INT_PTR CALLBACK FduDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pRun = reinterpret_cast<FDURUN*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    switch (uMsg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        FduInit(hDlg, *reinterpret_cast<FDURUN*>(lParam));
        // The user starts by typing a name: the keyboard goes to the name field, its text
        // selected so that typing replaces a proposed name.
        SetFocus(GetDlgItem(hDlg, kFilDlgName));
        SendDlgItemMessageA(hDlg, kFilDlgName, EM_SETSEL, 0, -1);
        return FALSE;
    case WM_SIZE:
        if (pRun != nullptr && pRun->sizeClient.cx > 0)
            FduLayout(hDlg, *pRun);
        return FALSE;
    case WM_COMMAND:
        if (pRun == nullptr)
            return FALSE;
        switch (LOWORD(wParam)) {
        case IDOK:
            FduOnOk(hDlg, *pRun);
            return TRUE;
        case IDCANCEL:
            FduFinish(hDlg, *pRun, IDCANCEL);
            return TRUE;
        case kFilDlgList:
            if (HIWORD(wParam) == LBN_DBLCLK)
                FduOnDoubleClick(hDlg, *pRun);
            return TRUE;
        case kFilDlgType:
            if (HIWORD(wParam) == CBN_SELCHANGE)
                FduOnTypeChange(hDlg, *pRun);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

}  // namespace

LONG FilRunBrokerDialog(IOfobFileDialog* pDialog, HWND hWndOwner, DWORD dwMode, std::vector<FILBROKERCHOICE>& chosen)
{
    chosen.clear();
    if (pDialog == nullptr)
        return -1;
    FDURUN run;
    run.pDialog = pDialog;
    run.dwMode = dwMode;
    const HWND hOwner = hWndOwner != nullptr ? hWndOwner : GetActiveWindow();
    const INT_PTR nResult =
        DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDlgFileBroker), hOwner, FduDlgProc, LPARAM(&run));
    if (nResult == -1)
        return -1;
    if (nResult != IDOK)
        return 0;
    chosen = std::move(run.chosen);
    return 1;
}
