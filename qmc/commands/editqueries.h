// editqueries.h: the editing queries (the characters beside the insertion point), the external
// function codes that other programs store, and shared editing routines: the numbering value of a
// text and the first cased letter of a text.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

inline constexpr WORD kCodeWordExternal = 0x0BE1;   // an external function code

// envLeftChar and envRightChar: from the saved position, one wide-string cell with the character
// before (after) the insertion point past skip codes: a character through the document's map, an
// extended character by its value, the soft space as a space, any other code and the edge of the
// text as 0.
TOKENPARAM* EdtCharQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// envOverstrike: from the saved position, one wide-string cell with the characters of the
// overstrike code nearest the insertion point (the next one, else the one before); no cells when
// there is none.
TOKENPARAM* EdtOverstrikeQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// envLanguage: one wide-string cell with the current language's code (the suite language while
// the document sets none).
TOKENPARAM* EdtLanguageQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// Query 0x405F: from the saved position, four cells: the current language's display name (a
// wide string; asked of the language library once per code and kept while the code stays) and
// the three bytes of its code, the two letters and the terminating 0.
TOKENPARAM* EdtLanguageNameQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// Query 0x419B: from the saved position, one byte cell with the formatter's code-interpreter
// flags (FMTSTATE::interpFlags).
TOKENPARAM* EdtInterpFlagsQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// envDocumentFont: from the saved position, six cells: the font's name (its face, a wide
// string), its Family word, its Attributes, Weight and Width bytes, as its entry in the
// document's font list holds them, and its size (1/3600 inch). With parameter 0 equal to 1 the
// font is the one in effect at the insertion point, at its current size; else the document's
// initial font of the font commands' channel (packet 37, or 53 in second-font mode) at the
// size that packet gives. No cells without a current text or when the font is not listed.
TOKENPARAM* EdtDocumentFontQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// Query 0x419A: from the saved position, one measure cell: the insertion point's horizontal
// position in its line (1/1200 inch); no cells without a current text.
TOKENPARAM* EdtCursorXQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// ThirdPartyCreate (Id, Data): inserts the external function code {flags 0, the 16-bit id, the
// data bytes}; Data is a counted block (a 16-bit length, the bytes four bytes after its start).
// A block whose length would overflow the code inserts nothing.
int ThirdPartyCreate(CQMToken* pToken);

// ThirdPartyFind (From, Direction): one integer cell with the id of the next (Direction 0) or
// previous (1) external function code from the top of the text (From 0) or the saved position;
// no cells when there is none.
TOKENPARAM* EdtThirdPartyFind(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// ThirdPartyFindByID (Id, From, Direction): one counted-block cell (a 16-bit length, the bytes
// four bytes after its start) with the data bytes of the first external function code of that id
// in that direction, the insertion point before it; no cells, and the insertion point where it
// was, when there is none. The search wraps, but stops when it comes round to its first hit, and
// the user's wrap setting is put back on every exit.
TOKENPARAM* EdtThirdPartyFindById(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// ThirdPartyDelete (Id, From, Direction): deletes the code ThirdPartyFindByID finds.
int ThirdPartyDelete(CQMToken* pToken);

// The number a numbering text stands for in numbering type uType: 0 digits (1 to 65535), 1 and 2
// one letter repeated (case ignored: A..Z, AA..ZZ, ...), 3 and 4 roman numerals, 5 one character
// of pwzCustom repeated (its index + (length - 1) * list length + 1, and *pbResult 0x80 | length).
// An unusable text answers 0xFFFF with *pbResult 0xFF; else *pbResult is 0 for types 0 to 4.
[[nodiscard]] WORD EdtParseNumberingValue(LPCWSTR16 pwzText, UINT uType, LPCWSTR16 pwzCustom, BYTE* pbResult);

// The bytes packet dwPacket of the current document takes in a clip stream: its data, 5 bytes of
// header when it is stored with its number (fWithNumber), and 4 bytes for each packet it refers
// to (the ids of its child list, when it has one; a count longer than the data counts only the
// ids the data holds). 0 for a missing packet or without a current prefix area.
[[nodiscard]] DWORD EdtPacketStreamSize(DWORD dwPacket, BOOL fWithNumber);

// The index of the entry with packet id (key) wFont in the document's font list (the first list
// of the prefix context's fonts); the count of entries when none has it; -1 when there is no list
// or an entry cannot be locked.
[[nodiscard]] int EdtFindFontIndex(WORD wFont);

// The first character from iFrom on (the text ends at its terminator or at cch characters) whose
// upper- and lower-case forms differ: 1 when it is upper case, else 0, with its index in *piPos;
// *piPos -1 (and 0) when there is none.
[[nodiscard]] int EdtFirstCasedLetterIsUpper(LPCWSTR16 pwz, int cch, int iFrom, int* piPos);
