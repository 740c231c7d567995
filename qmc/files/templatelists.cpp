// templatelists.cpp: template paths, the template and template-group lists that the template
// dialogs show, the new-document command over the suite's new-document dialog, and the
// prompt-building macro.
#include "files/templatelists.h"

#include "cmdnumbers.h"
#include "core/regkey.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "files/apphooks.h"
#include "files/openstate.h"
#include "files/samename.h"
#include "format/interp/services.h"
#include "platform/com/comalloc.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "platform/win/codepage.h"
#include "platform/win/filefind.h"
#include "platform/win/heap.h"
#include "platform/win/winuser.h"
#include "sgml/importseams.h"
#include "display/dspstate.h"

#include <cstring>
#include <fstream>
#include <string>
#include <strings.h>

// Lists templates and groups in dialog controls, carries out the new-document dialog's answer as
// ordinary commands, and plays the prompts macro. Both fillers read the template and additional
// folders through the setting hook, scan them, and add items whose data is a heap block holding a
// path. Those blocks outlive the fill, so the control must be emptied through
// FilFreeTemplateListData and not by a bare reset. This state keeps the last selection, the
// default group's name, the last dialog choice and the dialog's holder from one call to the next.
FILTEMPLATELISTS g_filTemplateLists{};

namespace {

// The messages of the two kinds of list the fillers work on.
struct TlLISTMSGS {
    // Both tables below fill these fields by position, so a field added or moved here must be
    // added or moved in each of them.
    UINT uAdd, uFindExact, uSetCurSel, uSetItemData, uGetItemData, uGetCount, uGetText, uGetTextLen, uReset;
};
constexpr TlLISTMSGS kTlComboMsgs{CB_ADDSTRING,    CB_FINDSTRINGEXACT, CB_SETCURSEL,      CB_SETITEMDATA, CB_GETITEMDATA,
                              CB_GETCOUNT,     CB_GETLBTEXT,       CB_GETLBTEXTLEN,   CB_RESETCONTENT};
constexpr TlLISTMSGS kTlListMsgs{LB_ADDSTRING,    LB_FINDSTRINGEXACT, LB_SETCURSEL,      LB_SETITEMDATA, LB_GETITEMDATA,
                             LB_GETCOUNT,     LB_GETTEXT,         LB_GETTEXTLEN,     LB_RESETCONTENT};
// fCombo must match the control's real class, because a combo box does not understand the LB_
// messages, nor a list box the CB_ ones.
const TlLISTMSGS& TlMsgs(BOOL fCombo) { return fCombo ? kTlComboMsgs : kTlListMsgs; }

std::string TlSetting(int nWhich)
{
    // An absent hook and a null answer both read as an empty text, which the callers take as a
    // setting that is not set.
    if (g_filAppHooks.pfnTemplateSetting == nullptr)
        return {};
    const char* psz = g_filAppHooks.pfnTemplateSetting(nWhich);
    return psz != nullptr ? psz : std::string();
}

std::string TlText(UINT uId) { return WresLoadText(kWresModuleLanguage, uId); }

// A folder with one separator at its end.
std::string TlWithSeparator(std::string strFolder)
{
    if (strFolder.empty() || !PathIsSep(strFolder.back()))
        strFolder += kPathSep;
    return strFolder;
}

BOOL TlSameFolder(const std::string& a, const std::string& b)
{
    // An unset folder equals nothing, not even another unset one, so callers can compare settings
    // without testing them first.
    if (a.empty() || b.empty())
        return FALSE;
    QMFNAME nameA{kQmfnAnsi, const_cast<char*>(a.c_str()), nullptr};
    QMFNAME nameB{kQmfnAnsi, const_cast<char*>(b.c_str()), nullptr};
    return FilSameFileName(&nameA, &nameB);
}

// The index of the item with exactly this text (letter case ignored, as the controls compare),
// LB_ERR when none.
LRESULT TlFindExact(HWND hList, const TlLISTMSGS& m, const std::string& strText)
{
    // A start index of -1 makes the control search from its first item.
    return SendMessageA(hList, m.uFindExact, WPARAM(-1), LPARAM(strText.c_str()));
}

// Adds an item with a fresh data block holding the path; an item whose block cannot be had is
// listed without data.
void TlAddItem(HWND hList, const TlLISTMSGS& m, const std::string& strText, const std::string& strPath)
{
    // The index is used at once for the item data: in a sorted control a later insertion can move
    // the item. A negative answer is the control's error, and then no block is allocated.
    const LRESULT i = SendMessageA(hList, m.uAdd, 0, LPARAM(strText.c_str()));
    if (i < 0)
        return;
    auto* pBlock = static_cast<char*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, kFilTemplateItemBytes));
    if (pBlock == nullptr)
        return;
    // The copy stops one byte short of the zeroed block, so the path stays terminated even when it
    // is cut at 299 bytes.
    std::strncpy(pBlock, strPath.c_str(), kFilTemplateItemBytes - 1);
    SendMessageA(hList, m.uSetItemData, WPARAM(i), LPARAM(pBlock));
}

// The text of an entry of the additional folder: marked when the default folder listed it.
std::string TlItemText(HWND hList, const TlLISTMSGS& m, std::string strText, BOOL fSecond)
{
    // The test sees only what is already in the control, so the default folder has to be listed
    // before the additional one. If both hold "letter", the second becomes "letter" plus the
    // suffix; if only the additional folder has it, the text stays plain.
    if (fSecond && TlFindExact(hList, m, strText) >= 0)
        strText += TlText(kIdsTemplateDuplicate);
    return strText;
}

// Whether a found entry is left out under the read-only rule.
bool TlSkippedReadOnly(const WIN32_FIND_DATAA& fd, BOOL fSkipReadOnly)
{
    // The attribute is tested on folders as well as files, so a read-only subfolder is left out
    // with everything in it.
    return fSkipReadOnly && (fd.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool TlIsDots(const char* pszName) { return std::strcmp(pszName, ".") == 0 || std::strcmp(pszName, "..") == 0; }

bool TlIsFolder(const WIN32_FIND_DATAA& fd) { return (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

void TlAddTemplate(HWND hList, BOOL fCombo, const std::string& strFolder, const char* pszFile, BOOL fSecond)
{
    const TlLISTMSGS& m = TlMsgs(fCombo);
    char szPath[kFilTemplateItemBytes];
    // A path that does not fit the item block answers 0 and the template is not listed, rather
    // than listed under a cut path.
    if (FilBuildTemplatePath(szPath, sizeof szPath, strFolder.c_str(), pszFile, kFilTemplateExtension) == 0)
        return;
    const std::string strStem = PathChangeExtension(pszFile, "");
    TlAddItem(hList, m, TlItemText(hList, m, strStem, fSecond), szPath);
}

// One template folder and its subfolders one level down.
void TlAddTemplateFolder(HWND hList, BOOL fCombo, const std::string& strFolder, BOOL fSecond, BOOL fSkipReadOnly)
{
    WIN32_FIND_DATAA fd{};
    // The pattern takes in every entry because subfolders are wanted too; files are then sorted
    // out by extension.
    const HANDLE h = FindFirstFileA(PathJoin(strFolder, "*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        if (TlIsDots(fd.cFileName) || TlSkippedReadOnly(fd, fSkipReadOnly))
            continue;
        if (TlIsFolder(fd)) {
            // FilAddFolderTemplates passes over folders, which is what ends the descent after one
            // level.
            FilAddFolderTemplates(hList, fCombo, PathJoin(strFolder, fd.cFileName).c_str(), fSecond, fSkipReadOnly);
            continue;
        }
        if (FilIsTemplateName(fd.cFileName))
            TlAddTemplate(hList, fCombo, strFolder, fd.cFileName, fSecond);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

// The item text the default template is looked up by: its name without extension, marked as
// the additional folder's when its folder is that folder; *pstrPlain gets the unmarked text.
std::string TlDefaultTemplateText(std::string* pstrPlain)
{
    // The result must be built just as TlItemText builds item texts, since the fill looks it up by
    // exact match.
    const std::string strDefault = TlSetting(kFilTemplateSettingDefault);
    const PATHPARTS parts = PathSplit(strDefault);
    if (parts.strFolder.empty()) {
        // A bare name is cut at its first dot.
        *pstrPlain = strDefault.substr(0, strDefault.find('.'));
        return *pstrPlain;
    }
    *pstrPlain = PathChangeExtension(parts.strName, "");
    if (TlSameFolder(parts.strFolder, TlSetting(kFilTemplateSettingAdditional)))
        return *pstrPlain + TlText(kIdsTemplateDuplicate);
    return *pstrPlain;
}

// A group's display name: the 16-bit text of "<folder>.grp" (at most 40 bytes, ended within the
// buffer whatever the file holds), else the folder's own name.
std::string TlGroupName(const std::string& strFolder, const char* pszFolderName)
{
    // The group file lies beside the folder, not in it: a folder "Letters" is named by
    // "Letters.grp".
    std::ifstream in(strFolder + ".grp", std::ios::binary);
    if (!in)
        return pszFolderName;
    BYTE ab[kFilGroupNameBytes] = {};
    in.read(reinterpret_cast<char*>(ab), sizeof ab);
    const size_t cbRead = size_t(in.gcount());
    WCHAR awz[kFilGroupNameBytes / 2 + 1] = {};
    size_t cch = 0;
    // Each character is two bytes, low byte first: 0x41 0x00 gives 0x0041, "A". A full 40 bytes
    // give 20 characters, and the array's 21st element takes the terminator. An odd last byte is
    // ignored.
    for (; cch < cbRead / 2; ++cch) {
        awz[cch] = WCHAR(ab[2 * cch] | ab[2 * cch + 1] << 8);
        if (awz[cch] == 0)
            break;
    }
    awz[cch] = 0;
    // An empty file, or one that starts with a zero character, gives no name, so the folder's own
    // name stands in.
    if (cch == 0)
        return pszFolderName;
    return PlatUtf16ToUtf8(awz, cch);
}

void TlAddGroupFolder(HWND hList, const std::string& strFolder, BOOL fSecond, BOOL fShowReadOnly)
{
    const TlLISTMSGS& m = kTlListMsgs;
    const std::string strSystem = TlText(kIdsTemplateSystemGroup);
    WIN32_FIND_DATAA fd{};
    const HANDLE h = FindFirstFileA(PathJoin(strFolder, "*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        // The helper's flag means "skip" and this function's means "show", hence the negation.
        if (!TlIsFolder(fd) || TlIsDots(fd.cFileName) || TlSkippedReadOnly(fd, !fShowReadOnly))
            continue;
        // The folder of the program's own templates is recognized by its name on disk, not by the
        // display name its group file may give it.
        if (!g_filTemplateLists.fShowAll && !strSystem.empty() && strcasecmp(fd.cFileName, strSystem.c_str()) == 0)
            continue;
        const std::string strPath = PathJoin(strFolder, fd.cFileName);
        // The final separator makes the stored path usable as a folder, the same form the main
        // group's item has.
        TlAddItem(hList, m, TlItemText(hList, m, TlGroupName(strPath, fd.cFileName), fSecond), TlWithSeparator(strPath));
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

void TlKeepDefaultGroup(const std::string& strGroup)
{
    // Clearing the whole buffer and offering the conversion one element less than its 150 keeps
    // the last element zero, so the name is terminated even if the conversion fails for lack of
    // room.
    std::memset(g_filTemplateLists.wzDefaultGroup, 0, sizeof g_filTemplateLists.wzDefaultGroup);
    (void)MultiByteToWideChar(CP_UTF8, 0, strGroup.c_str(), -1, reinterpret_cast<LPWSTR>(g_filTemplateLists.wzDefaultGroup),
                              int(std::size(g_filTemplateLists.wzDefaultGroup) - 1));
}

// Sends a command as the user's (origin 0) with an optional 8-bit text or file name.
int TlSendUserCommand(WORD wNumber, const char* pszText, bool fFileName)
{
    CQMToken token(wNumber);
    token.SetInternal(0);
    QMFNAME name{kQmfnAnsi, const_cast<char*>(pszText != nullptr ? pszText : ""), nullptr};
    // A null text sends the command without parameters, while an empty text still sends one empty
    // parameter. If the parameter cannot be made, nothing is sent.
    if (pszText != nullptr && token.SetParamCount(1) == 0)
        return kTokFailed;
    if (pszText != nullptr && fFileName)
        (void)token.SetParamFileName(0, &name);
    else if (pszText != nullptr)
        (void)token.SetParamAnsiString(0, pszText);
    return token.Send();
}

}  // namespace

int FilBuildTemplatePath(char* pszOut, size_t cbOut, const char* pszDefaultFolder, const char* pszName,
                         const char* pszExt)
{
    if (pszOut == nullptr || cbOut == 0)
        return 0;
    // The result is emptied before any further check, so each later failure leaves an empty string
    // and not the buffer's old contents.
    pszOut[0] = '\0';
    if (pszName == nullptr)
        return 0;
    const PATHPARTS parts = PathSplit(pszName);
    if (parts.strName.empty())
        return 0;
    std::string strFolder = parts.strFolder.empty() ? std::string(pszDefaultFolder != nullptr ? pszDefaultFolder : "")
                                                    : parts.strFolder;
    std::string strFile = parts.strName;
    // Only a missing extension is supplied; a name that brings its own keeps it, even when it is
    // not the template extension.
    if (PathExtension(strFile).empty())
        strFile = PathChangeExtension(strFile, pszExt != nullptr && *pszExt != '\0' ? pszExt : kFilTemplateExtension);
    // For a 4-character folder without a final separator and the name "letter", the length is 4 +
    // 1 + 6 + 4 = 15, and the buffer must hold 16 bytes.
    const std::string strPath = TlWithSeparator(strFolder) + strFile;
    // A cut path would name another file.
    if (strPath.size() + 1 > cbOut)
        return 0;
    std::memcpy(pszOut, strPath.c_str(), strPath.size() + 1);
    return int(strPath.size());
}

BOOL FilIsTemplateName(const char* pszName)
{
    if (pszName == nullptr)
        return FALSE;
    return strcasecmp(PathExtension(pszName).c_str(), kFilTemplateExtension) == 0 ? TRUE : FALSE;
}

int FilDefaultTemplateDiffers()
{
    std::string strLanguage = g_filAppHooks.pfnLanguage != nullptr ? g_filAppHooks.pfnLanguage() : "";
    // A question mark cannot stand in a Windows file name, so the unknown language is spelled with
    // underscores.
    if (strLanguage == "??")
        strLanguage = "__";
    const std::string strStandard = "qm10" + strLanguage + "." + kFilTemplateExtension;
    // The whole setting is compared, so a setting that includes a folder differs even when its
    // file name is the standard one.
    return strcasecmp(TlSetting(kFilTemplateSettingDefault).c_str(), strStandard.c_str());
}

void FilAddFolderTemplates(HWND hList, BOOL fCombo, const char* pszFolder, BOOL fSecond, BOOL fSkipReadOnly)
{
    if (pszFolder == nullptr || *pszFolder == '\0')
        return;
    WIN32_FIND_DATAA fd{};
    const std::string strFolder = pszFolder;
    const HANDLE h = FindFirstFileA(PathJoin(strFolder, std::string("*.") + kFilTemplateExtension).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        // A folder may itself be named like a template and match the pattern, so folders are ruled
        // out here.
        if (TlIsFolder(fd) || TlSkippedReadOnly(fd, fSkipReadOnly))
            continue;
        TlAddTemplate(hList, fCombo, strFolder, fd.cFileName, fSecond);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

int FilFillTemplateList(HWND hDlg, int nControl, BOOL fCombo, BOOL fSkipReadOnly)
{
    // Without the control the answer is -1 and the remembered selection stays as it was. The fill
    // adds to what the control already holds; it does not empty it first, as the group fill does.
    const HWND hList = GetDlgItem(hDlg, nControl);
    if (hList == nullptr)
        return -1;
    const TlLISTMSGS& m = TlMsgs(fCombo);
    const std::string strFirst = TlSetting(kFilTemplateSettingFolder);
    const std::string strSecond = TlSetting(kFilTemplateSettingAdditional);
    if (!strFirst.empty())
        TlAddTemplateFolder(hList, fCombo, strFirst, FALSE, fSkipReadOnly);
    if (!strFirst.empty() && !strSecond.empty() && !TlSameFolder(strFirst, strSecond))
        TlAddTemplateFolder(hList, fCombo, strSecond, TRUE, fSkipReadOnly);

    std::string strPlain;
    const std::string strWanted = TlDefaultTemplateText(&strPlain);
    LRESULT i = strWanted.empty() ? LB_ERR : TlFindExact(hList, m, strWanted);
    // The marked text exists only when both folders hold the name. A default "letter" in the
    // additional folder alone was listed unmarked, so the search for the marked text fails and
    // this second search finds it.
    if (i < 0 && strPlain != strWanted && !strPlain.empty())
        i = TlFindExact(hList, m, strPlain);
    // With no match the first item is chosen; an empty list gives -1, which is also what gets
    // remembered and returned.
    if (i < 0)
        i = SendMessageA(hList, m.uGetCount, 0, 0) > 0 ? 0 : -1;
    if (i >= 0)
        SendMessageA(hList, m.uSetCurSel, WPARAM(i), 0);
    g_filTemplateLists.iSelected = int(i);
    return int(i);
}

LPCWSTR16 FilFillTemplateGroupList(HWND hDlg, int nControl, BOOL fShowReadOnly)
{
    const std::string strFirst = TlSetting(kFilTemplateSettingFolder);
    const std::string strSecond = TlSetting(kFilTemplateSettingAdditional);
    const std::string strMain = TlText(kIdsTemplateMainGroup);

    // The default template's group: the last folder of its path, unless that is a template
    // folder itself (or it has none), when it is the main group.
    const PATHPARTS parts = PathSplit(TlSetting(kFilTemplateSettingDefault));
    std::string strGroup = strMain;
    if (!parts.strFolder.empty() && !TlSameFolder(parts.strFolder, strFirst) && !TlSameFolder(parts.strFolder, strSecond))
        strGroup = PathFileName(PathNormalize(parts.strFolder));
    // The name is kept before the control is looked up, so the caller gets a valid answer even
    // when the dialog has no such control. The pointer returned is to module state, and the next
    // call overwrites it.
    TlKeepDefaultGroup(strGroup);

    const HWND hList = GetDlgItem(hDlg, nControl);
    if (hList == nullptr)
        return g_filTemplateLists.wzDefaultGroup;
    // A refill must release the old items' blocks before new ones are added, or both the blocks
    // and the old entries would remain.
    FilFreeTemplateListData(hList, FALSE);
    TlAddItem(hList, kTlListMsgs, strMain, TlWithSeparator(strFirst));
    if (!strFirst.empty())
        TlAddGroupFolder(hList, strFirst, FALSE, fShowReadOnly);
    if (!strSecond.empty() && !TlSameFolder(strFirst, strSecond))
        TlAddGroupFolder(hList, strSecond, TRUE, fShowReadOnly);
    // When no item has the group's text, nothing is selected here, but the group's name is still
    // returned.
    const LRESULT i = TlFindExact(hList, kTlListMsgs, strGroup);
    if (i >= 0)
        SendMessageA(hList, LB_SETCURSEL, WPARAM(i), 0);
    return g_filTemplateLists.wzDefaultGroup;
}

void FilFreeTemplateListData(HWND hList, BOOL fCombo)
{
    if (hList == nullptr)
        return;
    const TlLISTMSGS& m = TlMsgs(fCombo);
    const LRESULT c = SendMessageA(hList, m.uGetCount, 0, 0);
    for (LRESULT i = 0; i < c; ++i) {
        const LRESULT l = SendMessageA(hList, m.uGetItemData, WPARAM(i), 0);
        // Zero marks an item listed without a block, and LB_ERR is the control's error answer;
        // neither is a pointer to free. The heap must be the one TlAddItem allocates from.
        if (l != 0 && l != LB_ERR)
            HeapFree(GetProcessHeap(), 0, reinterpret_cast<void*>(l));
        // Clearing the data at once leaves no item pointing to a freed block in the time before
        // the reset.
        SendMessageA(hList, m.uSetItemData, WPARAM(i), 0);
    }
    SendMessageA(hList, m.uReset, 0, 0);
}

int FilNewDocumentCommand(CQMToken* /*pToken*/)
{
    FILTEMPLATELISTS& s = g_filTemplateLists;
    CSysRegKey key(kFilNewDocKey, kFilNewDocKeyAccess);
    // The holder is made on the first call and reused. A failed creation leaves it null, so the
    // next call tries again.
    if (s.pNewDocDialog == nullptr && g_filAppHooks.pfnNewDocDialogMake != nullptr) {
        const char* pszLanguage = g_filAppHooks.pfnLanguage != nullptr ? g_filAppHooks.pfnLanguage() : "";
        s.pNewDocDialog = g_filAppHooks.pfnNewDocDialogMake(pszLanguage, kFilProductName);
    }
    if (s.pNewDocDialog == nullptr || g_filAppHooks.pfnNewDocDialogRun == nullptr)
        return kTokFailed;

    // A missing value reads as start-up reads it: the dialog is not shown at start-up.
    DWORD dwShow = 0;
    if (key.IsOpen()) {
        BYTE ab[4] = {};
        DWORD cb = sizeof ab;
        // The value counts only when it is exactly four bytes long; they are read low byte first,
        // so 01 00 00 00 gives 1.
        if (key.QueryValue(kFilShowAtStartup, nullptr, nullptr, ab, &cb, FALSE) == ERROR_SUCCESS && cb == sizeof ab)
            dwShow = DWORD(ab[0] | ab[1] << 8 | ab[2] << 16 | DWORD(ab[3]) << 24);
    }
    const HWND hOwner = g_filAppHooks.pfnMainWindow != nullptr ? g_filAppHooks.pfnMainWindow() : nullptr;
    char* pszText = nullptr;
    // The previous choice goes in as the starting value and the component may replace it; whatever
    // comes back is remembered, also after a cancel.
    int nChoice = s.nLastChoice;
    const LONG lAnswer =
        g_filAppHooks.pfnNewDocDialogRun(s.pNewDocDialog, hOwner, &dwShow, kFilProductName, &pszText, &nChoice);
    s.nLastChoice = nChoice;
    // This may point into the component's own text, so that text can be freed only after the
    // commands below have been sent.
    const char* pszUse = pszText != nullptr ? pszText : "";

    if (lAnswer == kFilNewDocOpen) {
        CQMToken open(kCmdFileOpenDlg);
        (void)open.Send();
    } else if (lAnswer == kFilNewDocChosen) {
        switch (nChoice) {
        case kFilNewDocOpenChoice:
            // The open asks the conversion open in its open-choice mode.
            g_filOpenState.fOpenChoice = 1;
            [[fallthrough]];
        case kFilNewDocOpenFile:
            (void)TlSendUserCommand(kCmdFileOpen, pszUse, true);
            break;
        case kFilNewDocTemplate:
            // The marker is looked for anywhere in the text, so a longer text that contains it
            // also gives a blank document.
            if (std::strstr(pszUse, kFilNewDocBlank) != nullptr)
                (void)TlSendUserCommand(kCmdFileNew, nullptr, false);
            else {
                (void)TlSendUserCommand(kCmdTemplateSelect, pszUse, false);
                // The chosen template's macro project comes with it.
                SgcLoadTemplateProject(
                    g_filAppHooks.pfnWindowTemplateStore != nullptr ? g_filAppHooks.pfnWindowTemplateStore() : -1,
                    nullptr);
            }
            break;
        case kFilNewDocCreateTemplate:
            (void)TlSendUserCommand(kCmdTemplateCreate, nullptr, false);
            break;
        case kFilNewDocEditTemplate:
            (void)TlSendUserCommand(kCmdTemplateEdit, pszUse, false);
            break;
        default:
            break;
        }
    }
    // The flag is written back whatever the answer was, so a change made in the dialog survives a
    // cancel. The bytes go out in the order they are read above.
    if (key.IsOpen()) {
        const BYTE ab[4] = {BYTE(dwShow), BYTE(dwShow >> 8), BYTE(dwShow >> 16), BYTE(dwShow >> 24)};
        (void)key.SetValue(kFilShowAtStartup, kFilShowAtStartupType, ab, sizeof ab, FALSE, FALSE);
    }
    if (pszText != nullptr)
        CoTaskMemFree(pszText);
    // A component that could not be made answers its creation error.
    return lAnswer < 0 ? kTokFailed : 0;
}

int TemplateBuildPrompts(CQMToken* /*pToken*/)
{
    (void)EngStatusNotifyA(kEngStatusSelfSent);
    CQMToken play(kCmdMacroFilePlay);
    QMFNAME name{kQmfnAnsi, const_cast<char*>(kFilPromptsMacro), nullptr};
    // This failure answer stands if the macro's name cannot be set as the parameter; the play is
    // then not sent.
    int nResult = kTokFailed;
    if (play.SetParamCount(1) != 0 && play.SetParamFileName(0, &name) != 0)
        nResult = play.Send();
    (void)EngStatusNotifyB(kEngStatusSelfSent);
    // The bit is set whatever the play answered. The closing notification above is likewise
    // unconditional, so it always pairs with the opening one.
    g_eng.doc.bDocState |= kFilDocChangedSinceBackup;
    return nResult;
}

void FilRepaintBackground()
{
    const VIEWSTATE* pView = g_dsp.pView;
    const HWND hWnd = pView != nullptr ? pView->hWnd : nullptr;
    // A windowless view, or a view's stand-in handle, is no window to erase.
    if (hWnd == nullptr || !IsWindow(hWnd) || !IsWindowVisible(hWnd))
        return;
    // The erase message needs a device context in its WPARAM. It is sent, not posted, so the
    // erasing is finished before the context is released.
    if (HDC hdc = GetDC(hWnd); hdc != nullptr) {
        (void)SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
        ReleaseDC(hWnd, hdc);
        return;
    }
    InvalidateRect(hWnd, nullptr, TRUE);
}
