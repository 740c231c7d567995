// tpi.h: text conversions of the maker's text-processing interface.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The largest buffer TpiQmToAnsiBuff fills, its terminator included.
inline constexpr UINT kTpiAnsiBuffMax = 512;

// Engine text to 8-bit (UTF-8) text in a caller's buffer of cbDst bytes, of which at most
// kTpiAnsiBuffMax are used: whole characters only, always terminated. Answers the bytes written
// without the terminator; 0 (and an empty text when cbDst is not 0) for a null source.
UINT TpiQmToAnsiBuff(LPCWSTR16 pwzSrc, LPSTR pszDst, UINT cbDst);

// TpiWzDrawText's flags. Drawing: the text is one line in the rectangle unless it wraps.
inline constexpr UINT kTpiDrawVCenter = 0x0004;       // centred vertically in the rectangle
inline constexpr UINT kTpiDrawExpandTabs = 0x0080;    // tabs go to the next tab stop
inline constexpr UINT kTpiDrawNoPrefix = 0x1000;      // '&' is an ordinary character
inline constexpr UINT kTpiDrawWordBreak = 0x4000;     // several lines, wrapped at word ends within the width
inline constexpr UINT kTpiDrawEndEllipsis = 0x8000;   // a text too wide ends in "..."
// Measuring: the rectangle's right and bottom edges become the text's extent; nothing is drawn.
inline constexpr UINT kTpiMeasureWidth = 0x10000;
inline constexpr UINT kTpiMeasureHeight = 0x20000;

// Draws (or, with a measuring flag, measures) an engine text in the device context's font,
// colours and background mode. The text is converted to 8-bit text and drawn through
// DrawTextA. Answers the text's height in pixels, 0 for a null text, DC or rectangle.
int TpiWzDrawText(HDC hdc, LPCWSTR16 pwzText, LPRECT lprc, UINT uFlags);

// The Enter key's document character.
inline constexpr WCHAR16 kTpiEnterChar = 0xF90A;
// One character of 8-bit text (a Unicode scalar: the program's 8-bit text is UTF-8) as a
// document character through the character-set table: 13 (Enter) gives kTpiEnterChar, a
// character the table has no place for 0xFFFF.
[[nodiscard]] WCHAR16 TpiAnsiToQm(UINT uChar);

// TpiQmWordStripBuff's and TpiQmLongStripBuff's mode that keeps the characters of a text and
// drops its codes.
inline constexpr UINT kTpiStripCodes = 58;
// Strips an engine text in place under the mode and answers its new length in characters. Mode
// kTpiStripCodes drops every code character (0xF900 to 0xF9FF) that stands for no character of
// the text (an object's position, a format code's mark), keeping the characters, the hard space
// and the control codes that stand for characters (tab, line and page ends). Any other mode
// leaves the text. The word form takes a 16-bit length, the long form a 32-bit one; either
// stops at a terminator or at the length, whichever comes first, and terminates the result
// when it stopped at a terminator or the result came out shorter.
WORD TpiQmWordStripBuff(LPWSTR16 pwz, WORD cch, UINT uMode);
DWORD TpiQmLongStripBuff(LPWSTR16 pwz, DWORD cch, UINT uMode);
