// numbering.h: the numbering codes (set, method, display, increment and decrement of every
// built-in number and of the counters), the page-number position and line-numbering appearance
// codes, their state functions and the queries of the numbering state at the insertion point.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

// Groups of the numbering code family; the subgroup is the numbering kind (display: kind x 2).
inline constexpr BYTE kEdtGroupNumSet = 0xD8;
inline constexpr BYTE kEdtGroupNumMethod = 0xD9;
inline constexpr BYTE kEdtGroupNumDisplay = 0xDA;
inline constexpr BYTE kEdtGroupNumIncrement = 0xDB;
inline constexpr BYTE kEdtGroupNumDecrement = 0xDC;
// Numbering kinds.
inline constexpr BYTE kEdtNumKindCounter = 0;
inline constexpr BYTE kEdtNumKindPage = 2;
inline constexpr BYTE kEdtNumKindParagraph = 6;
inline constexpr BYTE kEdtNumKindFootnote = 7;
inline constexpr BYTE kEdtNumKindEndnote = 8;
inline constexpr BYTE kEdtNumKindLine = 9;
inline constexpr BYTE kEdtNumKindTotalPages = 10;
// Flags bytes: a code listing packet ids, and the display codes' own bits.
inline constexpr BYTE kEdtCodeFlagIds = 0x80;
inline constexpr BYTE kEdtCodeFlagDisplay = 0x03;
// The size argument of EngInsertCode: the buffer (flags, id list, data) plus this.
inline constexpr UINT kEdtCodeSizeFrame = 7;

// Inserts a variable-length code at the insertion point: the flags byte (0x80 and a one-id list
// when wId is given through fWithId), then the data; the cursor then passes the code
// (EdtInsertCodeAndPass), so text typed next follows a number shown there. Answers
// EngInsertCode's answer.
int EdtInsertNumberCode(BYTE bGroup, BYTE bSubgroup, BYTE bFlags, bool fWithId, WORD wId, const BYTE* pData, UINT cbData);

// The handler of the built-in numbering commands: increments and decrements (0x0068 to
// 0x0075), set values (0x0076 to 0x007B, 0x0272, 0x0273), methods (0x007C to 0x0081, 0x03C3),
// displays (0x0082 to 0x0088, 0x03C4) and the formatted page number (0x0066). Each inserts its
// one code and answers EngInsertCode's answer; -93 for a number that is not one of them.
int EdtNumberingCommand(CQMToken* pToken);
// PageNumberPosition (0x0067): the page-number position code 0xD1/0x03.
int EdtPageNumberPosition(CQMToken* pToken);
// LineNumbering (0x00AB): the line-numbering code 0xD3/0x12.
int EdtLineNumbering(CQMToken* pToken);
// State functions: 0, or the one-based index of the first parameter refused.
int EdtPageNumberPositionState(CQMToken* pToken);
int EdtLineNumberingState(CQMToken* pToken);
// 0x0272 and 0x0273: exactly one 16-bit parameter.
int EdtNoteNumberSetState(CQMToken* pToken);

// The value queries of the numbers and methods at the insertion point (0x4042 to 0x404D,
// 0x41F9, 0x41FA): one cell; an unlisted number one unset cell.
TOKENPARAM* EdtNumberingQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// envPageNumberPosition (0x401C): ten cells of the page-number position in force.
TOKENPARAM* EdtPageNumberPositionQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// envPageNumberFormat (0x413A): one 16-bit string cell, the text of the page-number format the
// insertion point's page uses (the page record's format packet, at most 100 bytes, up to its
// first 0; empty when no page is laid out). No cells when memory runs out or there is no text.
TOKENPARAM* EdtPageNumberFormatQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// envLineNumbering (0x403A): sixteen cells of the line numbering in force.
TOKENPARAM* EdtLineNumberingQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// The data of the code of word wCode in force at the cursor (the nearest one before it) into
// pOut, cb bytes: false, with pOut zeroed, when there is none or it holds fewer bytes. The cursor
// comes back.
bool EdtCodeDataInForce(WORD wCode, BYTE* pOut, UINT cb);

struct FONTENTRY;
// For the numbering dialogs: the font-list record of the page-number font and of the line-number
// font in force at the cursor (the entry of the current font packet id in the document's font
// list, locked); null when no such font is set or listed.
[[nodiscard]] FONTENTRY* EdtPageNumberFontRecord();
[[nodiscard]] FONTENTRY* EdtLineNumberFontRecord();

// The font packet of a face name (found or added to the document's font list): its id, and
// *pfFound set when it was there before. 0 when no packet can be had.
[[nodiscard]] WORD EdtFontPacketForFace(LPCWSTR16 pwzFace, bool* pfFound);
// The face name of a font packet into pwzOut (cchOut characters with the terminator); empty for
// a missing or damaged packet.
void EdtFontPacketFace(WORD wId, LPWSTR16 pwzOut, UINT cchOut);
