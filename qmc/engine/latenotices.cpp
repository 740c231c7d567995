// latenotices.cpp: the late-notice list and its text pages.
#include "engine/latenotices.h"

#include "engine/bytepool.h"
#include "engine/engstate.h"

#include <algorithm>

namespace {

// A non-zero cbRecord marks the list as made, so the list and its text pool are set up together,
// on the first queued notice.
bool LateListMade()
{
    if (g_eng.lateList.cbRecord != 0)
        return true;
    if (!DAMinit(&g_eng.lateList, sizeof(ENGLATENOTICE), kEngLateNoticesPerBlock * sizeof(ENGLATENOTICE)))
        return false;
    EngBytePoolInit(&g_eng.lateText, kEngLateNoticeTextPage);
    return true;
}

// Appends the length word and the text; the text reference, or 0 when the pages refuse them
// (the pages are then as they were).
DWORD InternText(WORD cbText, const void* pText)
{
    const DWORD pos = g_eng.lateText.cbUsed;
    // At this offset pos + 1 would wrap to 0, which means "no text".
    if (pos == 0xFFFFFFFFu)
        return 0;
    // The plus 1 keeps offset 0 usable: a text starting at 0 gets reference 1.
    if (EngPagedAppend(&g_eng.lateText, &cbText, sizeof(cbText))
        && EngPagedAppend(&g_eng.lateText, pText, cbText))
        return pos + 1;
    // The length word may already be in when the text is refused; cutting back to pos removes
    // both.
    EngPagedTruncate(&g_eng.lateText, pos);
    return 0;
}

}  // namespace

int EngQueueLateNoticeCode(DWORD dwCode)
{
    return EngQueueLateNotice(dwCode, 0, nullptr);
}

int EngQueueLateNotice(DWORD dwCode, WORD cbText, const void* pText)
{
    if (!LateListMade())
        return 0;
    const DWORD cbBefore = g_eng.lateText.cbUsed;
    ENGLATENOTICE entry{dwCode, 0};
    if (cbText != 0 && pText != nullptr)
        entry.dwText = InternText(cbText, pText);
    if (DAMadd(&g_eng.lateList, &entry) == nullptr) {
        // Without its entry the text would be left at the end of the pages, where EngLateNoticePop
        // expects the last entry's text.
        EngPagedTruncate(&g_eng.lateText, cbBefore);
        return 0;
    }
    ++g_eng.cLateNotices;
    return 1;
}

int EngLateNoticeTake(DWORD i, WORD cbLimit, void* pText, WORD* pcbText, DWORD* pdwCode)
{
    ENGLATENOTICE entry{};
    if (g_eng.lateList.cbRecord == 0 || i >= g_eng.lateList.cRecords)
        return 0;
    if (!DAMcopy(&g_eng.lateList, i, &entry))
        return 0;
    if (pdwCode != nullptr)
        *pdwCode = entry.dwCode;
    WORD cbCopied = 0;
    WORD cbStored = 0;
    // Reference 1 means the length word is at offset 0 and the text at 2. If a read fails, the
    // code is still delivered, with 0 text bytes.
    if (entry.dwText != 0
        && EngPagedRead(&g_eng.lateText, entry.dwText - 1, &cbStored, sizeof(cbStored))) {
        // A 10-byte text with a limit of 4 gives 4 bytes, and *pcbText says 4, not 10.
        const WORD cbTake = std::min(cbStored, cbLimit);
        if (pText == nullptr
            || EngPagedRead(&g_eng.lateText, entry.dwText - 1 + sizeof(cbStored), pText, cbTake))
            cbCopied = cbTake;
    }
    if (pcbText != nullptr)
        *pcbText = pText != nullptr ? cbCopied : 0;
    return 1;
}

int EngLateNoticePop(WORD cbLimit, void* pText, WORD* pcbText, DWORD* pdwCode)
{
    if (g_eng.lateList.cbRecord == 0 || g_eng.lateList.cRecords == 0)
        return 0;
    const DWORD iLast = g_eng.lateList.cRecords - 1;
    ENGLATENOTICE entry{};
    // The copy keeps dwText at hand for the cut below, and a failure here leaves list and pages
    // untouched.
    if (!DAMcopy(&g_eng.lateList, iLast, &entry))
        return 0;
    EngLateNoticeTake(iLast, cbLimit, pText, pcbText, pdwCode);
    // The last entry's text is the last in the pages, so the pages end where it began.
    if (entry.dwText != 0)
        EngPagedTruncate(&g_eng.lateText, entry.dwText - 1);
    // iLast is also the new record count: of 3 entries, 0 and 1 stay.
    DAMtrunc(&g_eng.lateList, iLast);
    if (g_eng.cLateNotices > 0)
        --g_eng.cLateNotices;
    return 1;
}

void EngLateNoticesReset()
{
    if (g_eng.lateList.cbRecord != 0)
        DAMtrunc(&g_eng.lateList, 0);
    EngBytePoolFree(&g_eng.lateText);
    g_eng.cLateNotices = 0;
}

void EngLateNoticesFree()
{
    DAMreset(&g_eng.lateList);
    EngBytePoolFree(&g_eng.lateText);
    // Clearing cbRecord makes the next queued notice set up list and pool afresh.
    g_eng.lateList = DAMLIST{};
    g_eng.cLateNotices = 0;
}
