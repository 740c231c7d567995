// notices.cpp: the engine's deferred notice list and its text pool, made by the first notice.
#include "engine/notices.h"

#include "engine/bytepool.h"
#include "engine/engstate.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A non-zero record size marks the list as made; EngPopNotice relies on the same sign.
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
    // The pool's end is noted before the append, so dwText is where this text will start. If the
    // append fails, the notice is still queued, with length 0.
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

int EngPopNotice(WORD* pwCode, void* pText, size_t cbText, BOOL bWideText)
{
    // Notices come back last in, first out.
    if (g_eng.noticeList.cbRecord == 0 || g_eng.noticeList.cRecords == 0)
        return 0;
    const DWORD iLast = g_eng.noticeList.cRecords - 1;
    ENGNOTICE notice{};
    if (!DAMcopy(&g_eng.noticeList, iLast, &notice))
        return 0;
    if (pwCode != nullptr)
        *pwCode = notice.wCode;
    if (pText != nullptr && cbText != 0) {
        const size_t cbTerm = bWideText ? 2 : 1;
        size_t cbTake = 0;
        // Keeps room for the terminator: 9 bytes of wide text into a buffer of 9 allow 7, which
        // the even cut below makes 6.
        if (cbText >= cbTerm)
            cbTake = std::min<size_t>(notice.cbText, cbText - cbTerm);
        if (bWideText)
            cbTake &= ~size_t(1);
        std::vector<BYTE> bytes(cbTake);
        // If the text cannot be read, the caller still gets the code, with an empty text.
        if (cbTake != 0 && !EngPagedRead(&g_eng.noticeText, notice.dwText, bytes.data(), DWORD(cbTake)))
            cbTake = 0;
        BYTE* pDst = static_cast<BYTE*>(pText);
        if (cbTake != 0)
            std::memcpy(pDst, bytes.data(), cbTake);
        // A buffer smaller than the terminator is only zeroed as far as it goes.
        std::memset(pDst + cbTake, 0, std::min(cbTerm, cbText - cbTake));
    }
    // The entry's text was the last added to the pool, so the pool ends where it began.
    EngPagedTruncate(&g_eng.noticeText, notice.dwText);
    DAMtrunc(&g_eng.noticeList, iLast);
    if (g_eng.cNotices > 0)
        --g_eng.cNotices;
    return 1;
}

void EngDropNoticesTo(WORD cLevel)
{
    // cLevel is the count to return to, so the newest notices go first.
    while (g_eng.cNotices > cLevel) {
        WORD wCode = 0;
        // A failed pop leaves cNotices unchanged, so without this exit the loop would not end.
        if (EngPopNotice(&wCode, nullptr, 0, FALSE) == 0)
            break;
    }
}
