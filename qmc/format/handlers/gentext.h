// gentext.h: codes that stand for text the formatter generates (date, file name, page number,
// named special characters) and the converters that turn that text into document codes.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The generated-text buffer g_fmt.genText holds this many characters and a terminator.
inline constexpr UINT kFmtGenTextChars = 99;
// The date format in force holds at most this many characters.
inline constexpr UINT kFmtDateFormatChars = 63;
// The language item of the default date format.
inline constexpr int kFmtIntlDateFormat = 3;

// DateCode 0xD4/0x20: outside replay formats today's date into genText with the date format in
// force (the current table cell's date format when it has one) and installs FmtGenTextConverter.
int FmtDateCode(int replay, BYTE* pFlags, BYTE* pData);
// The date format in force, reloaded from the language's default first when dateLangKey differs
// from dateFormatKey (at most 63 characters; a language without one leaves an empty format).
[[nodiscard]] LPCWSTR16 FmtCurrentDateFormat();
// DateFormat 0xD4/0x22: outside replay a key and format equal to the ones in force are
// redundant (1, unless FmtKeepRedundantCodes); else the format in force goes into the saved area
// (key, text, terminator). Both modes take the code's key and format (at most 63 characters).
int FmtDateFormatCode(int replay, BYTE* pFlags, BYTE* pData);
// Backward: the format in the saved area becomes the format in force again.
int FmtDateFormatBack(BYTE* pData);
// The file-name code 0xD4/0x2E: the document's name (full with flag 0x01; a name that begins
// with the document-management prefix "@DADedadar\::ODMA\", in any case, loses it and has its
// '/' turned into '\'); when it differs from the name the code's saved area holds, the area is
// resized to 2 + 2 x length and takes the length and characters. The name goes into genText,
// the converter is installed and the line is redrawn.
int FmtFileNameCode(int replay, BYTE* pFlags, BYTE* pData);
// The named special character 0xD4/0x3E is the interpreter's row: it puts the character into
// genText's first cell and installs the converter of its range (A to D below).
// PageNumberDisplayFormat 0xD4/0x40: outside replay installs FmtPageNumberConverter.
int FmtPageNumberFormatCode(int replay, BYTE* pFlags, BYTE* pData);

// Converters: write codes into [pOut, pEnd), answer the end of what was written.
BYTE* FmtGenTextConverter(BYTE* pOut, BYTE* pEnd);
BYTE* FmtCharNameConverterA(BYTE* pOut, BYTE* pEnd);   // characters from 0xFB00: the name table
BYTE* FmtCharNameConverterB(BYTE* pOut, BYTE* pEnd);   // 0xFA00-0xFAFF: the name provider
BYTE* FmtCharNameConverterC(BYTE* pOut, BYTE* pEnd);   // 0xF920-0xF9FF: texts 3296-3299, 3443
BYTE* FmtCharNameConverterD(BYTE* pOut, BYTE* pEnd);   // below 0xF920: texts 3179-3181
// The page's number format text: 0 ends; 0x20 the soft space 0x80; 0xF924 the hard space 0x81;
// 0xF925 the hyphen 0x84; 0xF920-0xF923 a number-display pair (0xDA, subgroups 2k + 4 and
// 2k + 5); 0xF926 the pair 0x14, 0x15; others a byte through the document's map, or a 0xF0 code.
BYTE* FmtPageNumberConverter(BYTE* pOut, BYTE* pEnd);
