// filepaths.cpp: completing a bare file name with the folder of its kind, the 8.3 name test, and
// the check of a saved file's size against the file.
#include "files/filepaths.h"

#include "core/errreport.h"
#include "core/folders.h"
#include "core/settingreaders.h"
#include "core/startdocs.h"
#include "files/cipher.h"
#include "files/filechecks.h"
#include "files/filelog.h"
#include "files/odmapath.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wio/wiofind.h"
#include "platform/path.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// The folders last used in this run, by kind.
std::map<int, std::string>& CurrentFolders()
{
    static std::map<int, std::string> s_folders;
    return s_folders;
}

// The kind a "current" kind follows until a folder is used for it; 0 for the other kinds.
int FollowedKind(int nKind)
{
    switch (nKind) {
    case kFilFolderCurrentDocuments:
    case kFilFolderStylesAndVariables:
        return kFilFolderDocuments;
    case kFilFolderCurrentGraphics:
        return kFilFolderGraphics;
    case kFilFolderCurrentGraphicsSupplemental:
        return kFilFolderGraphicsSupplemental;
    case kFilFolderCurrentFancyBorders:
        return kFilFolderFancyBorders;
    case kFilFolderCurrentSpreadsheets:
        return kFilFolderSpreadsheets;
    case kFilFolderCurrentSpreadsheetsSupplemental:
        return kFilFolderSpreadsheetsSupplemental;
    case kFilFolderCurrentDatabases:
        return kFilFolderDatabases;
    case kFilFolderCurrentDatabasesSupplemental:
        return kFilFolderDatabasesSupplemental;
    default:
        return 0;
    }
}

// The "Location of Files" setting of a kind that has one; empty for the others.
std::string SettingFolder(int nKind)
{
    const APPFILESETTINGS& s = g_appFileSettings;
    switch (nKind) {
    case kFilFolderDocuments: return s.szDocuments;
    // The template folder in use: the setting, else the program's own template folder.
    case kFilFolderTemplates: return AppTemplateFolder();
    case kFilFolderAdditionalTemplates: return s.szAdditionalTemplatesFolder;
    case kFilFolderSpreadsheets: return s.szSpreadsheetFolder;
    case kFilFolderSpreadsheetsSupplemental: return s.szSpreadsheetSupplemental;
    // The setting names the labels file itself: its folder is the kind's.
    case kFilFolderLabels: return std::strchr(s.szLabelFile, '/') != nullptr ? PathParent(s.szLabelFile) : "";
    case kFilFolderGraphics: return s.szGraphicsFolder;
    case kFilFolderGraphicsSupplemental: return s.szGraphicsSupplemental;
    case kFilFolderFancyBorders: return s.szFancyBordersFolder;
    case kFilFolderBackup: return s.szBackupFolder;
    case kFilFolderMacros: return s.szMacroFolder;
    case kFilFolderMacrosSupplemental: return s.szMacroSupplemental;
    case kFilFolderDatabases: return s.szDatabaseFolder;
    case kFilFolderDatabasesSupplemental: return s.szDatabaseSupplemental;
    default: return "";
    }
}

// The process's current folder without its trailing separator ("/" stays).
std::string ProcessFolder()
{
    std::string str = SysCurrentFolder();
    while (str.size() > 1 && str.back() == '/')
        str.pop_back();
    return str;
}

// The recorded size of a native file: the 32-bit little-endian word at byte 20 of its header.
constexpr LONG kFilHeaderSizeOffset = 20;
// Saved files are padded to whole blocks of this size.
constexpr LONG kFilSizeBlock = 512;
// What the size check asks the file layer to find: ordinary files.
constexpr DWORD kFilFindNormal = 128;
// A checked file is only read.
constexpr DWORD kFilReadMode = 1;

// Opens a file by its 8-bit path through a form-0 name record.
WFILE* OpenByPath(LPCSTR pszPath, DWORD dwMode)
{
    QMFNAME* pName = WioQMFNameAlloc(0, pszPath);
    if (pName == nullptr)
        return nullptr;
    WFILE* pFile = wopen(pName, dwMode);
    wfreeQMFNAME(pName);
    return pFile;
}

// The native file's check: 0 with the size set, else the message to report.
int CheckNativeSize(LPCSTR pszPath)
{
    WFILE* pFile = OpenByPath(pszPath, kFilReadMode);
    if (pFile == nullptr)
        return kFilMsgSizeOpen;
    int nMessage = 0;
    // The header from the protection word (12) to the recorded size (20 to 23).
    BYTE ab[kFilHeaderSizeOffset + 4 - kQmcOffProtection] = {};
    LONG lLength = -1;
    if (wseek(pFile, kQmcOffProtection, 0) != kQmcOffProtection)
        nMessage = kFilMsgSizeSeek;
    else if (wread(pFile, ab, sizeof ab) != LONG(sizeof ab))
        nMessage = kFilMsgSizeRead;
    else if ((lLength = wfsize(pFile)) < 0)
        nMessage = kFilMsgSizeLength;
    (void)wclose(pFile);
    if (nMessage != 0)
        return nMessage;
    const BYTE* pSize = ab + (kFilHeaderSizeOffset - kQmcOffProtection);
    const DWORD dwStored = DWORD(pSize[0]) | DWORD(pSize[1]) << 8 | DWORD(pSize[2]) << 16 | DWORD(pSize[3]) << 24;
    // Sizes are compared in 64 bits, so a recorded size near 4 GB cannot wrap when rounded.
    const long long llStored = dwStored;
    const long long llRounded = (llStored + kFilSizeBlock - 1) / kFilSizeBlock * kFilSizeBlock;
    const bool fProtected = (ab[0] | ab[1]) != 0;
    if (fProtected) {
        // A protected file holds its password record at the protected-area start and the data
        // from there on in whole enciphered units: its length follows from the recorded size.
        const long long llStart = ab[kQmcOffBlockSize - kQmcOffProtection] | ab[kQmcOffBlockSize + 1 - kQmcOffProtection] << 8;
        const long long llTail = std::max(0LL, llStored - llStart);
        const long long llExpected =
            llStart + kFilCipherCheckBytes + (llTail + kFilSizeBlock - 1) / kFilSizeBlock * kFilSizeBlock;
        if (lLength != llExpected)
            return kFilMsgSizeDiffers;
    } else if (lLength != llStored && lLength != llRounded) {
        return kFilMsgSizeDiffers;
    }
    g_lFilSavedSize = lLength;
    return 0;
}

// A foreign file's check: the size the file layer finds for its name.
int CheckFoundSize(LPCSTR pszPath)
{
    QMFNAME* pName = WioQMFNameAlloc(0, pszPath);
    if (pName == nullptr)
        return kFilMsgSizeNotFound;
    WIOFINDDATA found{};
    const int nFound = WioFindFirst(pName, kFilFindNormal, &found);
    wfreeQMFNAME(pName);
    if (nFound != 0)
        return kFilMsgSizeNotFound;
    g_lFilSavedSize = LONG(found.dwSize);
    return 0;
}

}  // namespace

std::string FilFolderOfKind(int nKind)
{
    const int nFollowed = FollowedKind(nKind);
    std::string strFolder;
    if (nFollowed != 0) {
        const auto it = CurrentFolders().find(nKind);
        strFolder = it != CurrentFolders().end() ? it->second : SettingFolder(nFollowed);
    } else {
        strFolder = SettingFolder(nKind);
    }
    while (strFolder.size() > 1 && strFolder.back() == '/')
        strFolder.pop_back();
    return strFolder.empty() ? ProcessFolder() : strFolder;
}

void FilSetCurrentFolder(int nKind, LPCSTR pszFolder)
{
    if (FollowedKind(nKind) == 0 || pszFolder == nullptr || *pszFolder == '\0')
        return;
    CurrentFolders()[nKind] = pszFolder;
}

void FilResetCurrentFolders()
{
    CurrentFolders().clear();
}

int FilQualifyWithFolder(LPCSTR pszName, LPSTR pszResult, UINT cbResult, int nKind, BOOL fCheck)
{
    if (pszResult == nullptr || cbResult == 0)
        return 0;
    *pszResult = '\0';
    if (pszName == nullptr)
        return 0;
    std::string strResult = pszName;
    // 1. A document-management name is theirs to complete and to check.
    const bool fManaged = FmtIsOdmaPath(pszName) != FALSE;
    if (!fManaged) {
        // 2. A bare name goes into the kind's folder.
        if (std::strchr(pszName, '/') == nullptr) {
            const std::string strFolder = FilFolderOfKind(nKind);
            strResult = strFolder == "/" ? "/" + strResult : strFolder + "/" + strResult;
        }
        // 3. A file name without a dot has no extension; "name." has an empty one and keeps it.
        const size_t iName = strResult.rfind('/');
        const bool fHasExtension = strResult.find('.', iName == std::string::npos ? 0 : iName + 1) != std::string::npos;
        if (!fHasExtension) {
            if (nKind == kFilFolderDocuments || nKind == kFilFolderCurrentDocuments) {
                strResult += ".";
                if (g_appFileSettings.fUseDefaultExtension != 0)
                    strResult += g_appFileSettings.szDefaultExtension;
            } else if (nKind == kFilFolderTemplates || nKind == kFilFolderAdditionalTemplates) {
                strResult += ".";
                strResult += g_appFileSettings.szTemplateExtension;
            }
        }
    }
    if (strResult.size() >= cbResult)
        return 0;
    std::memcpy(pszResult, strResult.c_str(), strResult.size() + 1);
    // 4. The caller asked for a name that can be used.
    if (fCheck && !fManaged && FilCheckFileName(pszResult, /*fCheckForOpen=*/FALSE, /*fReport=*/TRUE) != 0)
        return 0;
    return 1;
}

int FilIsShortFileName(LPCSTR pszName)
{
    if (pszName == nullptr || std::strlen(pszName) > 12)
        return 0;
    int cBeforeDot = 0;
    int cAfterDot = 0;
    bool fDot = false;
    for (const char* p = pszName; *p != '\0'; ++p) {
        if (*p == ' ')
            return 0;
        if (*p == '.') {
            if (fDot || p == pszName)
                return 0;
            fDot = true;
            continue;
        }
        if (fDot) {
            if (++cAfterDot > 3)
                return 0;
            continue;
        }
        if (++cBeforeDot > 8)
            return 0;
    }
    return 1;
}

int FilCheckSavedSize(LPCSTR pszPath, BOOL fNative)
{
    g_lFilSavedSize = 0;
    if (pszPath == nullptr || FmtIsOdmaPath(pszPath))
        return 0;
    const int nMessage = fNative ? CheckNativeSize(pszPath) : CheckFoundSize(pszPath);
    if (nMessage != 0)
        (void)AppErrorSetWithArgs(g_pAppErrorReport, kFilLogErrClass, nMessage, kFilLogErrStyle,
                                  {AppErrArgText(pszPath)});
    return nMessage;
}
