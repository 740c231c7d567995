// blankquery.h: the blank-document query that opening, loading and starting documents run
// before they reuse the current window, and its flag byte.
#pragma once

#include "platform/win/wintypes.h"

// Bit 0 of the query flag byte: a blank-document query is running.
extern BYTE g_bFmtBlankQuery;
inline constexpr UINT kFmtBlankQuerySkip = 0x201;
// Sets bit 0 of the query byte; unless uMode has a bit of 0x201 asks DspIsDocumentBlank and
// clears the byte when the document is blank. Answers the blank answer (0 with 0x201).
[[nodiscard]] int FmtQueryBlankDocument(UINT uMode);
