// rvcinternal.h: what the description driver and its formatters share inside qmc/codes: the
// bounded text a description is written into, the cutter over a code's name parts and the view
// of the code being described.
#pragma once

#include "codes/codedesc.h"
#include "codes/rvcdesc.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

struct CODEREADER;

// The code words the driver and the formatters use by role.
inline constexpr int kRvcWordOn = 1;
inline constexpr int kRvcWordOff = 2;
inline constexpr int kRvcWordYes = 3;
inline constexpr int kRvcWordNo = 4;
inline constexpr int kRvcWordOpen = 5;
inline constexpr int kRvcWordClose = 6;
inline constexpr int kRvcWordSep = 7;
inline constexpr int kRvcWordPair = 8;
inline constexpr int kRvcWordList = 9;
inline constexpr int kRvcWordTimes = 10;
inline constexpr int kRvcWordEllipsis = 11;
inline constexpr int kRvcWordBoxOpen = 13;
inline constexpr int kRvcWordBoxClose = 14;
inline constexpr int kRvcWordNoFont = 15;
inline constexpr int kRvcWordLeft = 16;
inline constexpr int kRvcWordRight = 17;
inline constexpr int kRvcWordSideTop = 18;
inline constexpr int kRvcWordSideBottom = 19;
inline constexpr int kRvcWordCenter = 20;
inline constexpr int kRvcWordRelative = 21;
inline constexpr int kRvcWordAbsolute = 22;
inline constexpr int kRvcWordMerge = 23;
inline constexpr int kRvcWordTop = 24;
inline constexpr int kRvcWordAuto = 25;
inline constexpr int kRvcWordK1 = 26;
inline constexpr int kRvcWordK2 = 27;
inline constexpr int kRvcWordInside = 28;
inline constexpr int kRvcWordBottom = 29;

// ---- rvcdesc.cpp ----

// The text of one description. Every append goes through RvcAppend*: once the text holds
// kRvcDescChars characters less the room of word 11, the rest is cut, word 11 ends the text and
// nothing more is added (fFull).
struct RVCTEXT {
    std::string str;       // the description, escapes included
    int nChars = 0;        // characters in it (an escape or a UTF-8 sequence counts once)
    bool fFull = false;    // cut at the buffer's room; word 11 written
};
void RvcAppend(RVCTEXT& t, const char* psz);
void RvcAppend(RVCTEXT& t, const std::string& s);
void RvcAppendWord(RVCTEXT& t, int nWord);
void RvcAppendNumber(RVCTEXT& t, long lValue);
// One 16-bit character: one byte when it is a printable character of the single-byte set, else
// the three-byte escape (a control character of that set as a blank).
void RvcAppendWideChar(RVCTEXT& t, WCHAR16 wc);
// cch 16-bit characters (stops at a 0).
void RvcAppendWideText(RVCTEXT& t, const WCHAR16* pw, size_t cch);
// Appends a description written elsewhere as it stands (its escapes kept).
void RvcAppendDescription(RVCTEXT& t, const RVCTEXT& inner);
// Empties the text.
void RvcTextClear(RVCTEXT& t);

// The cutter over one code's name text: each description has its own, so a nested description
// never moves the outer one's position.
struct RVCNAME {
    char sz[kRvcNameBufferSize];
    size_t iNext = 0;      // where the next part starts; past the end when none is left
    bool fDone = false;
};
// The next "~" part of the name ("" once none is left).
std::string RvcNextPart(RVCNAME& n);
// Parts 1 to nCount after the name, cut at once (missing ones empty); index 0 unused.
void RvcCutParts(RVCNAME& n, std::string* pParts, int nCount);

// The code being described. Fields are read through RvcByte and RvcWord, which answer -1 for an
// offset whose bytes do not lie inside the code's total size.
struct RVCCODE {
    const BYTE* p;         // the code in memory, or null when read through r
    CODEREADER* r;         // the reader standing on the code's first byte
    UINT cbCode;           // the code's total size
    BYTE bCode;            // its first byte
    BYTE bSub;             // its subgroup (the second byte, without 0x80 for 0xF2 and 0xF3)
    WORD wKey;             // the row's key
    int iRow;
    bool fAuto;            // the automatic mark
    bool fPassed;          // a formatter moved the reader past the code (and its range)
    RVCNAME name;
    RVCTEXT* pOut;
};
// A variable-length code's fields end before its trailing size word and group byte.
[[nodiscard]] UINT RvcFieldLimit(const RVCCODE& c);
[[nodiscard]] int RvcByte(const RVCCODE& c, UINT uOffset);
[[nodiscard]] long RvcWord(const RVCCODE& c, UINT uOffset);
// The prefix-list count of a variable-length code (byte 5 when byte 4 has 0x80), else 0.
[[nodiscard]] int RvcListCount(const RVCCODE& c);

// A style code of a section kind (subgroup 0x0A whose kind byte, 10 + twice its list's count,
// lies in 33 to 44): the pane always describes it in detail, and a click only places the cursor.
[[nodiscard]] bool RvcIsSectionStyleCode(const RVCCODE& c);

// The whole code, cbCode bytes (empty when a byte cannot be read).
[[nodiscard]] std::vector<BYTE> RvcCodeBytes(const RVCCODE& c);

using RVCFORMATTER = WORD (*)(RVCCODE& c);

// The description of the code under the reader into t (kept apart from the caller's name
// cutter); the reader moves past the code. Answers as RvcFormatCodeText.
DWORD RvcDescribeInto(RVCTEXT& t, CODEREADER* r);

// ---- rvcvalues.cpp ----

// The unit the descriptions write measures in (0 to 5 as DlgFormatMeasure takes it).
extern int g_nRvcMeasureUnit;
void RvcAppendMeasure(RVCTEXT& t, long lValue);
// A 16-bit two's-complement value: "-" and the magnitude when negative, else the measure.
void RvcFormatSignedMeasure(RVCTEXT& t, WORD wValue);
// Word 7 and the colour's name (a named colour) or its three numbers.
void RvcAppendColorName(RVCTEXT& t, BYTE bRed, BYTE bGreen, BYTE bBlue);
// 16-bit text stored in the code from uOffset, at most cbLimit bytes and never more than
// kRvcCodeTextMax, never past the code's fields; word 11 when the text goes on past the limit.
inline constexpr UINT kRvcCodeTextMax = 110;
void RvcAppendCodeText(RVCCODE& c, UINT uOffset, UINT cbLimit);
// The formatter of a label of the values family, or null.
[[nodiscard]] RVCFORMATTER RvcValueFormatter(RVCFMT f);

// ---- rvcpaired.cpp ----

// From a code under the reader that starts the codes a style's off code (0x05DD) ends with, as
// the style switched off brought them: past that off code, true. false, the reader where it was,
// anywhere else. The pane shows a style's range from its on code's button to its text's end.
bool RvcPassStyleOffRun(CODEREADER* r);

// Moves the reader forward code by code to the next code whose first byte is bGroup (and, for a
// group 0xD0 to 0xEF, whose subgroup is bSub), passing hidden ranges whole; the reader stands on
// that code. 1 when found, 0 at the end of the text.
int RvcSkipToCode(CODEREADER* r, BYTE bGroup, BYTE bSub);
// From a hidden range's start code, past the end code that carries the same range number (or
// to the end of the text).
void RvcSkipHiddenRange(CODEREADER* r);
// Passes the start code under c's reader and describes the codes after it into c's text, with
// the detail mode off and, when asked, brackets on, until the code whose key is wEnd or the end
// of the text. Once the text holds nLimit characters, word 11 is written and the rest of the
// range is passed without being described. Both flags are restored; the end code stays under
// the reader.
void RvcFormatNestedCodes(RVCCODE& c, WORD wEnd, int nLimit, bool fBrackets);
// The attribute list of an SGML element's start tag from its attribute packet: for each
// attribute a blank, its name, its value in its quotes (40 characters at most, then word 11);
// the list stops with word 11 once it passes 150 characters.
void RvcFormatSgmlAttributes(RVCTEXT& t, long wPacket);
[[nodiscard]] RVCFORMATTER RvcPairedFormatter(RVCFMT f);

// ---- rvcobjects.cpp ----

// A zero-filled engine-heap copy of packet wId of the current area and its size; null when the
// packet is missing or empty, or (after the out-of-memory report) when no block can be had.
[[nodiscard]] BYTE* RvcReadPacket(WORD wId, LONG* plSize);
// The same without the packet's child list (flag 0x01: a count n and n ids, 2 + 2n bytes).
[[nodiscard]] BYTE* RvcReadPacketText(WORD wId, LONG* plSize);
// The codes of text packet wId, each described in brackets with the detail mode off, until the
// packet ends or nLimit characters were added (then word 11); both flags are restored.
void RvcFormatPacketCodes(RVCTEXT& t, WORD wId, int nLimit);
// Word 7 and the name of the n-th packet of the code's prefix list, then nAfter (word 9) when a
// name was written, else word 7.
void RvcAppendLinkedName(RVCCODE& c, int n, int nAfter);
[[nodiscard]] RVCFORMATTER RvcObjectFormatter(RVCFMT f);
