// filemgmt.cpp: the file-management commands over the file-system library, and the folder
// selector of the file dialogs.
#include "files/filemgmt.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "files/fileopen.h"
#include "files/filepaths.h"
#include "objects/macvalueseams.h"
#include "objects/seams.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/maker/wfs/wfsops.h"
#include "platform/path.h"
#include "platform/win/fileops.h"

#include <string>

FILMGMTSTATE g_filMgmt{0, -1, FALSE};

namespace {

// The product commands the inserts forward.
constexpr WORD kMgmtInsertName = 0x0335;
constexpr WORD kMgmtInsertPath = 0x0336;
// The origin word of a token that came through the macro automation server.
constexpr DWORD kMgmtOriginAutomation = 2;
// Results.
constexpr int kMgmtNotFound = -98;

// The operations that hand back the library's code, and how many names each takes.
struct MGMTOP {
    WORD wNumber;
    UINT cNames;
};
constexpr MGMTOP kMgmtOps[] = {
    {kCmdDirectoryCreate, 1}, {kCmdFileRemoveDirectory, 1}, {kCmdFileCopy, 2},
    {kCmdFileDelete, 1},      {kCmdFileMove, 2},
};

bool MgmtHasText(const CQMToken& tok, UINT i, std::string* pstr)
{
    *pstr = FilTokenPath(tok, i);
    return !pstr->empty();
}

// The flag the caller gave (its value passed to the library), when the call has exactly one
// parameter more than the names.
bool MgmtHasFlag(const CQMToken& tok, UINT cNames)
{
    return tok.m_cParams == cNames + 1;
}

int MgmtFlagValue(const CQMToken& tok, UINT cNames)
{
    if (!MgmtHasFlag(tok, cNames) || !tok.Param(cNames).IsSet())
        return 0;
    return int(tok.ParamValue(cNames));
}

// One of the operations with a result code: checks, the library's call, the code kept and
// handed back.
int MgmtRunOperation(CQMToken& tok, const MGMTOP& op, const std::string& strFirst)
{
    std::string strSecond;
    if (op.cNames == 2 && !MgmtHasText(tok, 1, &strSecond))
        return kTokBadParam;
    const int nFlag = MgmtFlagValue(tok, op.cNames);
    int nCode = kWfsFailed;
    switch (op.wNumber) {
    case kCmdDirectoryCreate:
        nCode = WfsCreateDir(strFirst.c_str(), nFlag);
        break;
    case kCmdFileRemoveDirectory:
        nCode = WfsRemoveDir(strFirst.c_str(), nFlag);
        break;
    case kCmdFileCopy:
        if (!WfsDoesFileExist(strFirst.c_str()))
            return kMgmtNotFound;
        nCode = WfsFileCopy(strSecond.c_str(), strFirst.c_str(), nFlag);
        break;
    case kCmdFileMove: {
        // A folder moves as well as a file.
        const int nWhat = WfsDoesExist(strFirst.c_str());
        if (nWhat != kWfsFile && nWhat != kWfsFolder)
            return kMgmtNotFound;
        nCode = WfsFileMove(strSecond.c_str(), strFirst.c_str(), nFlag);
        break;
    }
    case kCmdFileDelete:
        if (!WfsDoesFileExist(strFirst.c_str()))
            return kMgmtNotFound;
        nCode = WfsFileDelete(strFirst.c_str(), nFlag);
        break;
    default:
        return kTokNotHandledHere;
    }
    g_filMgmt.lLastResult = nCode;
    // The result goes back into the caller's flag as a plain 'F' value (a cell flagged unset
    // would hide it from the caller).
    if (MgmtHasFlag(tok, op.cNames))
        (void)tok.SetParamTypeF(op.cNames, nCode);
    return nCode < 0 ? kTokFailed : 0;
}

int MgmtChangeAttributes(const CQMToken& tok, const std::string& strName)
{
    if (!WfsDoesFileExist(strName.c_str()))
        return kMgmtNotFound;
    DWORD dwAttributes = 0;
    if (tok.m_cParams == 2) {
        dwAttributes = tok.Param(1).IsSet() ? DWORD(tok.ParamValue(1)) : 0;
    } else {
        for (UINT i = 1; i < tok.m_cParams; ++i)
            dwAttributes |= tok.Param(i).IsSet() ? DWORD(tok.ParamValue(i)) : 0;
    }
    return SetFileAttributesA(strName.c_str(), dwAttributes & kFilAttributeMask) ? 0 : kTokFailed;
}

int MgmtChangeDir(const CQMToken& tok, const std::string& strGiven)
{
    // Kept as a full path, so the folder stays the same whatever the current folder becomes.
    const std::string strAbsolute = PathAbsolute(strGiven);
    const std::string& strFolder = strAbsolute.empty() ? strGiven : strAbsolute;
    if (tok.m_dwOrigin == kMgmtOriginAutomation) {
        FilSetCurrentFolder(kFilFolderCurrentGraphics, strFolder.c_str());
        FilSetCurrentFolder(kFilFolderCurrentGraphicsSupplemental, strFolder.c_str());
        FilSetCurrentFolder(kFilFolderCurrentDocuments, strFolder.c_str());
        return 0;
    }
    if (g_filMgmt.fFolderRedirect) {
        FilSetCurrentFolder(kFilFolderStylesAndVariables, strFolder.c_str());
        return 0;
    }
    if (g_filMgmt.nSelectedKind >= 0)
        FilSetCurrentFolder(g_filMgmt.nSelectedKind, strFolder.c_str());
    return 0;
}

int MgmtExists(CQMToken& tok, int nWanted)
{
    std::string strName;
    if (!MgmtHasText(tok, 1, &strName))
        return kTokBadParam;
    const LONG lFound = WfsDoesExist(strName.c_str()) == nWanted ? 1 : 0;
    tok.SetResult(kTokResultTypeA, lFound);
    MacReturnTokenValue(MacState(), &tok);
    return 0;
}

int MgmtForward(WORD wProduct)
{
    CQMToken insert(wProduct);
    return insert.Send();
}

} // namespace

void FilSelectDefaultFolder(int nKind)
{
    switch (nKind) {
    case 1:
        g_filMgmt.nSelectedKind = kFilFolderCurrentGraphics;
        break;
    case 2:
        g_filMgmt.nSelectedKind = kFilFolderCurrentGraphicsSupplemental;
        break;
    case 3:
        g_filMgmt.nSelectedKind = kFilFolderCurrentFancyBorders;
        break;
    case kFilSelectNoFolder:
        g_filMgmt.nSelectedKind = -1;
        break;
    default:
        g_filMgmt.nSelectedKind = kFilFolderCurrentDocuments;
        break;
    }
}

int FilFileCommand(CQMToken* pToken)
{
    if (pToken == nullptr)
        return kTokNotHandledHere;
    CQMToken& tok = *pToken;
    if (tok.m_wNumber == kCmdInsertFilename)
        return MgmtForward(kMgmtInsertName);
    if (tok.m_wNumber == kCmdInsertFilenameWithPath)
        return MgmtForward(kMgmtInsertPath);
    switch (tok.m_wNumber) {
    case kCmdFileChangeAttributes: case kCmdDirectoryCreate: case kCmdFileRemoveDirectory:
    case kCmdFileCopy: case kCmdFileDelete: case kCmdFileMove: case kCmdFileChangeDir:
    case kCmdFileExists: case kCmdDirectoryExists:
        break;
    default:
        return kTokNotHandledHere;
    }
    std::string strFirst;
    if (!MgmtHasText(tok, 0, &strFirst))
        return kTokBadParam;
    // A relative name is one in the current documents folder, as for every file command.
    CFilCurrentFolder folder;
    folder.Enter(FilFolderOfKind(kFilFolderCurrentDocuments));
    if (tok.m_wNumber == kCmdFileChangeAttributes)
        return MgmtChangeAttributes(tok, strFirst);
    if (tok.m_wNumber == kCmdFileChangeDir)
        return MgmtChangeDir(tok, strFirst);
    if (tok.m_wNumber == kCmdFileExists)
        return MgmtExists(tok, kWfsFile);
    if (tok.m_wNumber == kCmdDirectoryExists)
        return MgmtExists(tok, kWfsFolder);
    for (const MGMTOP& op : kMgmtOps) {
        if (op.wNumber == tok.m_wNumber)
            return MgmtRunOperation(tok, op, strFirst);
    }
    return kTokNotHandledHere;
}
