// notices.h: the engine's deferred notice list: notices queued during a command by code, with
// an optional text, and shown to the user after it.
#pragma once

#include "platform/win/wintypes.h"

// Notice codes queued from more than one place.
inline constexpr WORD kEngNoticeNoMemory = 1;   // an allocation failed

// One entry of the notice list.
struct ENGNOTICE {
    WORD wCode;     // the notice's code
    WORD cbText;    // bytes of its text in the text pool; 0 when it has none
    DWORD dwText;   // offset of the text in the pool: the pool's length before it was added
};
static_assert(sizeof(ENGNOTICE) == 8, "notice entries are 8 bytes");

inline constexpr DWORD kEngNoticesPerBlock = 80;
inline constexpr DWORD kEngNoticeTextPage = 512;

// Queues a notice. The first notice makes the list (80 entries a block) and its text pool
// (512-byte pages) in the engine state. A text of cbText bytes goes into the pool first; when
// the pool cannot take it the notice is still queued, with length 0. A successful add raises
// the engine state's notice count and answers 1; when the entry itself cannot be added the
// answer is 0, the count stays and the pool is as it was.
int EngQueueNotice(WORD wCode, WORD cbText, const void* pText);
// EngQueueNotice with no text.
int EngQueueNoticeCode(WORD wCode);

// Takes the newest notice off the list: its code into *pwCode and up to cbText - 1 bytes of its
// text, cut at a whole engine character when bWideText (a 16-bit character is never split),
// into pText, which is then ended with a zero (a 16-bit zero when bWideText). Lowers the
// engine state's notice count. Answers 0, and changes nothing, when the list is empty.
int EngPopNotice(WORD* pwCode, void* pText, size_t cbText, BOOL bWideText);
// Drops the notices queued since the engine state's notice count was cLevel (newest first),
// keeping those before.
void EngDropNoticesTo(WORD cLevel);
