// subdoctexts.cpp: the texts of headers, footers, notes and other sub-documents as a whole.
#include "engine/subdoctexts.h"

#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/notices.h"
#include "format/subdocseams.h"
#include "platform/userdirs.h"
#include "platform/win/filefind.h"
#include "platform/win/fileops.h"
#include "tools/toolseams.h"

#include <string>
#include <vector>

int EngCheckTextLimit()
{
    if (EngTextLength() <= kEngSubDocTextLimit)
        return 0;
    EngGotoTop();
    if (g_eng.fTrimTopCodes) {
        for (;;) {
            const WORD wCode = EngCodePeek();
            const BYTE bLead = BYTE(wCode);
            if (wCode == 0 || (bLead >= kCodeCharFirst && bLead <= kCodeCharLast))
                break;
            if (EngDeleteCode() == 0)
                break;
        }
    }
    FmtRunToEnd();
    if (EngTextLength() <= kEngSubDocTextLimit)
        return 0;
    EngQueueNoticeCode(kEngNoticeTextTooLong);
    return 1;
}

LONG EngMeasureHeaderHeight(int fLimited, LONG* plOverflow)
{
    *plOverflow = 0;
    FmtRunToEnd();
    const FMTPAGEDEF* pDef = FmtLockPageDefinition();
    if (pDef == nullptr)
        return 0;
    const LONG b = pDef->lBottom;
    LONG v = b - (FmtTextHeightMeasure() - b);
    if (fLimited && v > pDef->lMinHeight)
        *plOverflow = v;
    v = FmtAdjustHeaderSpacing(v);
    if (v > pDef->lSpacingAllowance && v - pDef->lSpacingAllowance > pDef->lMinHeight)
        return v - pDef->lSpacingAllowance;
    return pDef->lMinHeight;
}

int EngCleanupTempFiles()
{
    if (!PrfBridgeFree())
        return 0;
    const std::string strDir = PlatTempDir();
    const std::string strPattern = strDir + "/pw*.tmp";
    // The names are gathered first so that deleting does not disturb the listing.
    std::vector<std::string> vNames;
    WIN32_FIND_DATAA fd{};
    HANDLE hFind = FindFirstFileA(strPattern.c_str(), &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            vNames.emplace_back(fd.cFileName);
    } while (FindNextFileA(hFind, &fd));
    FindClose(hFind);
    int nDeleted = 0;
    for (const std::string& strName : vNames)
        if (DeleteFileA((strDir + "/" + strName).c_str()))
            ++nDeleted;
    return nDeleted;
}
