// widewidth.h: the widths of characters from the formatter's two width sources: plain bytes,
// 16-bit characters and the substitute rules, and the 16-bit character and soft-space steps.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct WIDTHREC;

// The width a plain byte adds from the primary / secondary source: fixedWidth with fixed pitch,
// else the table entry plus charSpacing, or for entry 0 the 16-bit width of the mapped character.
[[nodiscard]] WORD FmtCharWidth(BYTE bCode);
[[nodiscard]] WORD FmtCharWidth2(BYTE bCode);
// The width of 16-bit character ch (set high, number low) from the primary / secondary source:
// spaceWidth for 0x20; the table entry plus charSpacing; else a substitute font's width
// (FmtSubstWidth); else the first table entry, or fixedWidth + charSpacing for a fixed-pitch font
// or one without a table.
[[nodiscard]] WORD FmtWideWidth(WCHAR16 ch);
[[nodiscard]] WORD FmtWideWidth2(WCHAR16 ch);
// Adds one 16-bit character to the running line (and a space's width to lineSpaceWidth);
// answers the secondary width. FmtRetreatWideChar takes off exactly what it added.
WORD FmtAdvanceWideChar(WCHAR16 ch);
void FmtRetreatWideChar(WCHAR16 ch);
// Maps a byte through the document's character map and retreats it as a 16-bit character.
void FmtRetreatMappedChar(BYTE bCode);
// The soft-space step: advances a space and answers 0, 4 (the space retreated: the line is
// wrapped, also when its break was taken at an earlier space and this one starts past the break
// limit) or 5 (the code after the cursor became the soft return 0xCF, the space retreated).
int FmtAdvanceSoftSpace();
// The set key of a character set: up to 35 and above 223 as they are, 36-82 36, 83-129 83,
// 130-164 130, 165-223 165.
[[nodiscard]] BYTE FmtSubstSetKey(BYTE bSet);
// The fixed width rules of font kind bKind (low four bits; bit 0x40 a variant) for character
// *pch with base width wBase: 1 with *pWidth when a rule gives the width; may rewrite *pch to 92.
int FmtKindWidth(const WIDTHREC* pRec, WCHAR16* pch, WORD wBase, BYTE bKind, WORD* pWidth);
// The width of 16-bit character ch in a width record: 1 with *pWidth when found. With a font
// kind (low four bits of bKind) its fixed rules come first (FmtKindWidth, from wBase); otherwise
// or when none applies, the record's table entry of the character (after a rule rewrote it)
// plus lExtra. 0 when the record has no entry for it (none, or 0), so that the caller goes on to
// the substitute fonts. (The record's sets end at 17, so no set above 35 is ever in its table.)
int FmtLookupWidth(const WIDTHREC* pRec, WCHAR16 ch, WORD wBase, LONG lExtra, BYTE bKind, WORD* pWidth);
