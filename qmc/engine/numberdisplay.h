// numberdisplay.h: number display codes: the pair of codes around a number's text, the text
// written as document bytes, and a numbering format turned into text and display pairs.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

// The begin and end codes of a number display: group 0xDA, subgroups 0x0C and 0x0D, flags 3;
// the begin code's one data byte is the level.
inline constexpr BYTE kEngNumDisplayGroup = 0xDA;
inline constexpr BYTE kEngNumDisplayBegin = 0x0C;
inline constexpr BYTE kEngNumDisplayEnd = 0x0D;
inline constexpr BYTE kEngNumDisplayFlags = 3;

// The document bytes of a 16-bit text: a space is the stored space 0x80, a character the
// document's character map has a code 1 to 0x7F for is that byte, any other the extended
// character 0xF0, the character (low byte first), 0xF0. Appended to *pOut.
void EngWriteDisplayText(LPCWSTR16 pwzText, std::vector<BYTE>* pOut);
// The text of a span whose begin code stands after the cursor (a number display, a date), kept
// between the begin code and its end code (the begin code's group, subgroup bEnd): when the
// characters stored there read other than pwzText they are replaced by it (EngWriteDisplayText;
// EngRewriteSpanCodes with the text's bytes).
// The cursor ends where it was. 1 when the text was rewritten, 0 when it read the same, -1 when
// no code stands at the cursor or no end code follows the stored characters (nothing changes:
// the characters after a begin code without its end are the user's).
int EngRewriteSpanText(BYTE bEnd, LPCWSTR16 pwzText);
// The same for a span that holds codes as well as characters (a page number in its format: its
// text with the display pairs of its numbers): when the span between the begin code after the
// cursor and its end code (subgroup bEnd) differs from the cb bytes at pCodes, it is replaced by
// them. The characters inside the span's number display pairs are the numbers their own handler
// writes, left out of the comparison. Characters, single-byte codes other than hard breaks,
// extended characters and number display codes may stand in the span; anything else ends it as
// no end code does. Answers and cursor as EngRewriteSpanText.
int EngRewriteSpanCodes(BYTE bEnd, const BYTE* pCodes, DWORD cb);
// Inserts an empty display pair for the level at the cursor, which stays before it. Throws
// CQuillmarkException(1) when the text has no room.
void EngInsertNumberDisplay(BYTE bLevel);
// Whether the character at pPos of the format text starting at pStart (zero-terminated) is a
// picture character: 0 with its method and character, 1 otherwise. Letters and "0" count only
// when neither neighbour is an ASCII letter (the text's start and end are no letters).
[[nodiscard]] int EngIsNumberPicture(LPCWSTR16 pPos, LPCWSTR16 pStart, UINT* puMethod, WCHAR16* pwChar);
// Inserts a numbering format at the cursor as text and display pairs, reading in the format's
// order with the cursor before it: picture characters from the last take the levels from
// uInnermost out to 1, each a display pair, enclosed in method codes (FmtSetLevelMethod) when
// the level's current method (g_eng.abLevelMethods) differs from the picture's; once level 1 is
// used, and for every other character, the character is text. Levels above 9 are taken as 9.
void EngInsertNumberFormat(LPCWSTR16 pwzFormat, UINT uInnermost);

// Display kinds of EngRefreshNumberDisplay: 0 and 2 document counters; 4, 6, 8, 10 the current
// record's display slots 0 to 3; 20 the fixed level array (page numbers); other even kinds the
// built-in counter of half the kind. Odd kinds belong to the formatter.
inline constexpr UINT kEngDisplayFixed = 20;

// Brings the number display whose begin code stands after the cursor up to date. An odd kind
// only hands the code to FmtCodeContentStep (length 0) and lowers the formatter's display count.
// An even kind with a non-zero skip word rewrites nothing. Otherwise the kind's level array
// gives the text of the begin code's level (EngFormatCounterLevel; kinds 4 to 10 and 20 have one
// level); when the characters stored between the begin and end codes read other than it,
// g_eng.fDisplayChanged is set and they are replaced (EngRewriteSpanText; a begin code without
// its end code keeps the characters after it). Every even kind raises the display count (kind 20 the page-number count
// too). The cursor ends where it was. 0; the error of finding the array (2 for a document
// counter wRef names, 3 for a kind without one); 1 when no display begin code follows.
int EngRefreshNumberDisplay(UINT uKind, WORD wSkip, WORD wRef);

// The formatter's handler of the number displays (group 0xDA; the subgroup, read from the code
// after the cursor, is the display kind of EngRefreshNumberDisplay). A paragraph-number display
// (kind 12) shows the outline's current level numbers: they become the values of the paragraph
// counter (kind 6) first. On the first pass (replay 0) an even kind's stored text is rewritten;
// a replay only keeps the display count. A document counter's display names the counter by its
// first packet id. Answers 0 (the code is kept) whatever the refresh found: a display whose
// number cannot be had keeps the text it holds.
int EngApplyNumberDisplay(int replay, BYTE* pFlags, BYTE* pData);
