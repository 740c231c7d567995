// subdoctexts.h: the texts of headers, footers, notes and other sub-documents as a whole: the
// limit on a text's length.
#pragma once

#include "platform/win/wintypes.h"

// The longest text a sub-document of limited length keeps, in bytes.
inline constexpr DWORD kEngSubDocTextLimit = 6144;
// The notice queued when such a text stays too long.
inline constexpr WORD kEngNoticeTextTooLong = 0x508F;

// 0 when the current text is at most kEngSubDocTextLimit bytes. Otherwise goes to the top and,
// with ENGSTATE::fTrimTopCodes set, removes the codes at the top until a character (or the end)
// stands there; then formats the text to its end and, when it is still longer than the limit,
// queues notice kEngNoticeTextTooLong and answers 1; else 0.
[[nodiscard]] int EngCheckTextLimit();
