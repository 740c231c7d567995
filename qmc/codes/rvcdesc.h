// rvcdesc.h: the description of a document code: its name and, by its row's formatter, what
// its data holds, as eight-bit text in which characters outside the single-byte set stand as
// three-byte escapes; and the conversion of such a text to 16-bit text.
#pragma once

#include "codes/rvcdesclimits.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

struct CODEREADER;


// The escape bytes of a description: kRvcEscWide, low byte, high byte; or, when the low byte
// is 0, kRvcEscWideLowZero, 1, high byte. A description never holds a zero byte inside.
inline constexpr char kRvcEscWide = 0x01;
inline constexpr char kRvcEscWideLowZero = 0x02;

// Results of RvcFormatCodeText besides row << 16 | flags.
inline constexpr DWORD kRvcResultHidden = 0xFFFF0002;   // row -1, not shown
inline constexpr DWORD kRvcResultChar = 0xFFFF0010;     // a character (or a code shown as one)

// The module's shared switches. fDetail is "Show Codes In Detail" as the describing runs with it
// (the pane sets it from its settings); nested formatters change fDetail and fBrackets for the
// time of their inner calls and put them back.
struct RVCSTATE {
    BOOL fDetail;          // formatters run in the detail mode
    BOOL fBrackets;        // every description (but of 0xF1) is enclosed in words 5 and 6
    BOOL fStyleGuard;      // a style's range is being described; an inner style is only passed
};
extern RVCSTATE g_rvc;

// The description of one code into pszOut (kRvcDescBufferSize bytes, always terminated): of the
// code at *ppPos when ppPos and *ppPos are given (a whole code in memory; *ppPos then moves past
// it), else of the code under the reader (which then moves past it, or past the range a
// formatter took). Answers row << 16 | display flags, kRvcResultHidden for a code that is not
// shown (a skip code, an unknown byte or subgroup, a hidden row; the end of the text), or
// kRvcResultChar for a character.
DWORD RvcFormatCodeText(const BYTE** ppPos, char* pszOut, CODEREADER* r);
// The same with the detail mode forced on for the call and the code words loaded first.
DWORD RvcFormatCodeTextDetailed(const BYTE** ppPos, char* pszOut, CODEREADER* r);
// The description of the code under the reader as the reveal-codes pane shows it: in the mode
// g_rvc.fDetail gives, but a style code of a section kind (RvcIsSectionStyleCode) always in
// detail, so its button names what it sets and the text in its range stays in the pane.
DWORD RvcFormatCodeTextForPane(char* pszOut, CODEREADER* r);
// Moves past one code: the position by the code's size when given, else the reader.
void RvcSkipCode(const BYTE** ppPos, CODEREADER* r);
// 16-bit text of a description: an escape gives its character, other text goes through the
// keyboard code page (UTF-8 sequences as one character each). Writes at most cchOut - 1
// characters and a terminator; answers the characters written. A damaged escape at the end of
// the text ends it.
int RvcDescriptionToWide(const char* pszDesc, WCHAR16* pwOut, int cchOut);

// The detailed description (RvcFormatCodeTextDetailed: what the code's data holds, such as a
// sub-document's file) of the code at text offset lOffset of the current document, as 16-bit
// text into pwOut (cchOut characters with the terminator), for the object balloon; answers the
// characters written (0 at the end of the text or for a code that is not shown).
int RvcDescribeTextCodeWide(LONG lOffset, WCHAR16* pwOut, int cchOut);
// The plain description (detail mode off for the call, the code words loaded) as 8-bit (UTF-8)
// text, for the questions that name a code.
[[nodiscard]] std::string RvcDescribeTextCode(LONG lOffset);
// The row whose name (and prompt) the code under the reader takes, its own row being iRow: a
// style's on code takes the row of its style's kind (an open style's 0x00DD, a paragraph style's
// 0x0ADD), every other code its own. The reader does not move.
[[nodiscard]] int RvcNameRowAt(int iRow, CODEREADER* r);
