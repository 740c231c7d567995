// subdoctexts.h: the texts of headers, footers, notes and other sub-documents as a whole: the
// limit on a text's length and the height of a header or footer.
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

// Formats the open header or footer text to its end and measures its height against the page
// definition record (0, and *plOverflow 0, without one): v = b - (m - b) of the record's bottom
// value b and the formatter's text-height measure m. With fLimited set and v above the record's
// minimum height, *plOverflow receives v, else 0. After the formatter's spacing adjustment of v
// the answer is v less the spacing allowance when v exceeds the allowance and the difference
// exceeds the minimum height; otherwise the minimum height.
[[nodiscard]] LONG EngMeasureHeaderHeight(int fLimited, LONG* plOverflow);

// Frees the proofing bridge object and, when it says it left temporary files behind, deletes
// every file "pw*.tmp" in the temporary folder (PlatTempDir). Answers how many were deleted.
int EngCleanupTempFiles();
