// codepage.h: a document character in the 8-bit code page of a font's character-set kind.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The code page of a font's character-set kind: 1 932 (Shift-JIS), 2 949 (Korean), 4 936
// (simplified Chinese), 8 950 (traditional Chinese); any other kind the single-byte Windows code
// page of the font's character set bCharSet (1252 for Western and every set without one).
[[nodiscard]] UINT TpiKindCodePage(UINT uKind, BYTE bCharSet);

// Document character ch in the code page of kind uKind (TpiKindCodePage): the byte, or for a
// double-byte character the lead byte high and the trail byte low; -1 when the character stands
// for no Unicode character or the code page has none for it.
[[nodiscard]] int TpiGetAnsi(WCHAR16 ch, UINT uKind, BYTE bCharSet);
