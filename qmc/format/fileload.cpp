// fileload.cpp: an open document file loaded into the current document, prefix then text.
#include "format/fileload.h"

#include "core/charmap.h"
#include "engine/docload.h"
#include "engine/engstate.h"
#include "engine/notices.h"
#include "engine/watchedfiles.h"

int FmtLoadFileIntoDocument(WFILE* pFile, DWORD dwFlags)
{
    if (pFile == nullptr || g_eng.hDocCurrent == nullptr)
        return 1;
    CHARMAP* pMap = nullptr;
    DWORD dwLoad = dwFlags;
    if (EngLoadDocumentFile(pFile, &pMap, &dwLoad) != 0)
        return 1;
    // The prefix load may have changed dwLoad through its pointer, so the text load takes that
    // value and not dwFlags. The map must outlive this call; it is freed afterwards whether or not
    // the text loaded.
    const int nBody = EngFinishDocumentOpen(pFile, dwLoad, pMap);
    if (pMap != nullptr)
        SysCharMapFree(pMap);
    return nBody != 0 ? 1 : 0;
}

int EngReportLoadError(WORD wCode, WFILE* /*pFile*/, DWORD /*dwFlags*/)
{
    if (g_eng.noticeList.cRecords == 0)
        (void)EngQueueNoticeCode(wCode);
    return wCode;
}
