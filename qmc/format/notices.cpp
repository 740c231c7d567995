// notices.cpp: the engine's deferred notice list and its text pool, made by the first notice.
#include "format/notices.h"

#include "codes/bytepool.h"
#include "engine/engstate.h"

namespace {

bool NoticesMade()
{
    if (g_eng.noticeList.cbRecord != 0)
        return true;
    if (!DAMinit(&g_eng.noticeList, sizeof(ENGNOTICE), kEngNoticesPerBlock * sizeof(ENGNOTICE)))
        return false;
    EngBytePoolInit(&g_eng.noticeText, kEngNoticeTextPage);
    return true;
}

}  // namespace

int EngQueueNotice(WORD wCode, WORD cbText, const void* pText)
{
    if (!NoticesMade())
        return 0;
    ENGNOTICE notice{wCode, 0, g_eng.noticeText.cbUsed};
    if (pText != nullptr && cbText != 0 && EngPagedAppend(&g_eng.noticeText, pText, cbText))
        notice.cbText = cbText;
    if (DAMadd(&g_eng.noticeList, &notice) == nullptr) {
        EngPagedTruncate(&g_eng.noticeText, notice.dwText);   // the text has no entry to belong to
        return 0;
    }
    ++g_eng.cNotices;
    return 1;
}

int EngQueueNoticeCode(WORD wCode)
{
    return EngQueueNotice(wCode, 0, nullptr);
}
