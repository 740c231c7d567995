// latenotices.h: the late-notice list: notices that the engine queues while it works (an engine
// exception caught at a command boundary, a list that could not grow) and that are shown once the
// command is over. A list of its own beside the deferred notices of EngQueueNotice.
#pragma once

#include "platform/win/wintypes.h"

// One entry: the notice code and where its text lies in the text pages (0: no text; else the
// offset of the text's length word plus 1).
struct ENGLATENOTICE {
    DWORD dwCode;
    DWORD dwText;
};
static_assert(sizeof(ENGLATENOTICE) == 8, "late-notice entries are 8 bytes");

inline constexpr DWORD kEngLateNoticesPerBlock = 80;
inline constexpr DWORD kEngLateNoticeTextPage = 512;

// EngQueueLateNotice(dwCode, 0, nullptr).
int EngQueueLateNoticeCode(DWORD dwCode);
// Appends a notice to g_eng.lateList (made with 80 entries a block on first use) and counts it in
// g_eng.cLateNotices. With cbText non-zero the text's bytes go into the text pages after a 16-bit
// length; when the pages cannot take them the notice is queued without text. 1, or 0 when the
// entry cannot be added (the count and the text pages then stay as they were).
int EngQueueLateNotice(DWORD dwCode, WORD cbText, const void* pText);
// Reads entry i without removing it: its code into *pdwCode, and up to cbLimit bytes of its text
// into pText (which has room for cbLimit bytes) with the bytes copied in *pcbText (0 without
// text). Any out pointer may be null. 0 when there is no entry i, else 1.
int EngLateNoticeTake(DWORD i, WORD cbLimit, void* pText, WORD* pcbText, DWORD* pdwCode);
// Reads the last entry as EngLateNoticeTake does and removes it (with its text), lowering the
// count. 0, changing nothing, when the list is empty.
int EngLateNoticePop(WORD cbLimit, void* pText, WORD* pcbText, DWORD* pdwCode);
// Empties the list and its text pages; the count becomes 0.
void EngLateNoticesReset();
// Frees the list and its text pages (done at engine shutdown).
void EngLateNoticesFree();
