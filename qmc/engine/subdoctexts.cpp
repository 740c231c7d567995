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

int EngNoteLayoutBegin(ENGNOTELAYOUTREQ& req)
{
    FMTSTATE& f = g_fmt;
    const FMTPAGEDEF* pDef = FmtLockPageDefinition();
    const LONG s = req.lOffset != 0 ? req.lAltStart : req.lStart;
    if (req.pLayout) {
        req.pLayout->lStart = s;
        req.pLayout->lOffset = req.lOffset;
    }
    LONG g = s;
    LONG lBound = s;
    if (req.bStep != 0) {
        if (pDef) {
            g += pDef->lTextTop;
            if (pDef->bColumnBits & 0x01)
                g -= f.lColumnRecordTop;
        }
        lBound = g;
    } else {
        g = s + f.lNoteAreaTop;
        lBound = s + f.lNoteAreaBottom;
        if (!req.fNoMargins) {
            g += f.lHeaderOffset1 + f.lHeaderOffset2;
            lBound += f.lHeaderOffset1 + f.lHeaderOffset2;
        }
    }
    g_eng.yLayoutTop = req.lOffset + g;
    g_eng.yLayoutBottom = req.lOffset + lBound;
    const bool bColumns = f.iColumn != 0;
    if (!req.fNoMargins && !(bColumns && f.bColumnMode != 0) && pDef && pDef->lHeaderAllowance != 0
        && g_eng.yLayoutTop < f.lHeaderAreaBottom)
        g_eng.yLayoutTop = f.lHeaderAreaBottom;
    const int nAnswer = (req.bStep == 0 ? kEngNoteInNoteArea : 0) | (bColumns ? kEngNoteInColumns : 0);
    UINT uStep = req.bStep;
    if (bColumns) {
        // A column count of 0 would divide by zero: such a page lays out as one column.
        const UINT cColumns = f.cColumns ? f.cColumns : 1;
        const UINT uAt = UINT(f.iColumn) + uStep - 1;
        f.iColumn = WORD(uAt % cColumns + 1);
        uStep = uAt / cColumns;
    } else {
        f.bNoteColumnState = 0;
    }
    g_eng.wLayoutStep = WORD(uStep + g_eng.wLayoutStepBase);
    for (int i = 0; i < 4; ++i) {
        const FMTHEADERREC* pRec = pDef ? FmtLockHeaderRecord(pDef->awHeaderIndex[i]) : nullptr;
        req.aHeaders[i] = pRec ? ENGNOTEHEADER{pRec->bOption, pRec->lHeight, LONG(pDef->awHeaderIndex[i])}
                               : ENGNOTEHEADER{0, 0, -1};
    }
    return nAnswer;
}
