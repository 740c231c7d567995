// webpaths.cpp: completing a link's relative file name against the current document's folder.
#include "files/webpaths.h"

#include "files/odmapath.h"
#include "files/webaddress.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/path.h"

// Puts a bare file name after the current document's folder, while names that already hold a
// separator, document-management names and internet addresses stay unchanged.
void WebCompletePath(std::string& strPath)
{
    if (strPath.find(kPathSep) != std::string::npos)
        return;
    std::string strBase;
    if (const DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr && !pInfo->fileName.IsEmpty())
        strBase = WebSplitPath(static_cast<LPCTSTR>(pInfo->fileName)).strFolder;
    if (strBase.empty())
        strBase = PathAbsolute(".");
    strPath = PathJoin(strBase, strPath);
}

void WebMakeAbsolute(std::string& strPath)
{
    // Tested first because WebCompletePath looks only for a separator and would prefix a folder
    // otherwise.
    if (FmtIsOdmaPath(strPath.c_str()) || WebIsAddress(strPath.c_str()) != 0)
        return;
    WebCompletePath(strPath);
}
