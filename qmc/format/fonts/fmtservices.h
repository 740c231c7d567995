// fmtservices.h: small routines that the formatter, the display and the engine share: measure
// conversion of command parameters, bit sets, the line-fit test, the identity matrix, file time
// freshness and box sizing.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/maker/vgx/gimatrix.h"
#include "platform/win/wintypes.h"

struct TOKENPARAM;
class CQMToken;

// A parameter cell as document units: 'D', 'K', 'L' and 'M' (centimetres, inches, millimetres,
// points) through the cell's own measure conversion; 'E' and 'W' their signed 16-bit value, 'X'
// its unsigned 16-bit value; any other type 0.
[[nodiscard]] LONG FmtParamToDocUnits(const TOKENPARAM& cell);
// The same for parameter i of a token; 0 when the token has no such parameter.
[[nodiscard]] LONG FmtTokenParamToDocUnits(const CQMToken& token, int i);

// A bit set: an array of 16-bit words and the number of bits in use.
struct FMTBITSET {
    WORD* pWords;
    int cBits;
};
// Bit n of the set; 0 when n is negative or not below the count.
[[nodiscard]] int FmtBitSetTest(const FMTBITSET& set, int n);
// Copies bits 0 .. min(src count, dst count - at) - 1 of src into dst from bit at on; nothing
// when at is negative or not below the destination's count.
void FmtBitSetCopy(FMTBITSET& dst, const FMTBITSET& src, int at);

// 1 when a break position was taken (fmtMode 0x02, left as it is) or width plus the space width
// passes the line limit; otherwise sets fmtMode 0x01 (the line reached its limit at a space) and
// answers 0.
[[nodiscard]] int FmtLineFits(LONG lWidth);

// Sets the matrix to identity: flags 7, both scales 1.0, every other entry 0.
void FmtInitIdentityMatrix(CTFMMATRIX* pMatrix);

// 1 when the file is null or has no descriptor, or its time stamp (wfiletime: seconds) is at most
// 96 units after dwTime; 0 when it is later or its stamp cannot be read.
struct WFILE;
[[nodiscard]] int FmtFileTimeFresh(WFILE* pFile, DWORD dwTime);

// A box as its sizing reads it, document units.
struct FMTBOXSIZING {
    BYTE bMode;                // 1 width from content, 2 height from content, 3 both
    BOOL fMayScale;            // the content may be scaled to the fixed axis
    LONG lLeft;                // the box's left position
    LONG lRightLimit;          // the right limit: the width may reach lRightLimit - lLeft
    LONG lHeightLimit;         // the height's limit
    LONG lWidth, lHeight;      // in: the fixed sizes; out: the computed ones
    LONG lBorderH, lMarginH;   // the two borders and two margins across, added up each
    LONG lBorderV, lMarginV;   // and down
};
// What sizes the content gives: 0 when it gives none.
struct FMTBOXCONTENT {
    LONG cx, cy;
};
// Sizes a box from its content: mode 3 takes both sizes from the content (borders and margins
// added when it gives a size); mode 1 scales the width from the fixed height by the content's
// proportions (content width x (height - borders - margins) / content height, when the content
// has a height and the box may scale), mode 2 the height likewise. Then the width is clamped to
// the right limit less the left position and the height to its limit; when mode 3 was clamped
// the axis that overflowed less becomes the fixed one and the sizing repeats. Answers the final
// mode; *pfClamped tells whether a size was clamped.
[[nodiscard]] BYTE FmtBoxSize(FMTBOXSIZING& box, const FMTBOXCONTENT& content, BOOL* pfClamped);

// A key-index request: the key of a document's entries of kind 4 (its number + 1024), the
// request's kind and length, and its owner.
struct FMTKEYREQUEST {
    WORD wKey;
    WORD wKind;                // kFmtKeyRequestKind
    WORD wLength;              // 1
    void* pOwner;
};
inline constexpr WORD kFmtKeyRequestBase = 1024;
inline constexpr WORD kFmtKeyRequestKind = 21;
// Fills a key-index request for the document of that number.
void FmtKeyIndexInit(FMTKEYREQUEST* pRequest, BYTE bDocNumber, void* pOwner);

// The index of a 16-bit value in a list ended by 0xFFFF, or -1 when the list does not hold it.
[[nodiscard]] int FmtTableFind(const WORD* pList, WORD wValue);

// 1 unless the code word is of group 0xDD with bit 0x100 clear (an unpaired style code).
[[nodiscard]] int FmtIsNotUnpairedStyle(WORD wCode);

// Zeroes the entries of bytes a and b in the engine's plain-character table, remembering up to
// four nested pairs; a fifth pair is not remembered and leaves the table alone. Answers 1 when
// the pair was taken out, 0 when the nesting was full.
int FmtDisableCharPair(BYTE a, BYTE b);
// Puts back the pair taken out last; nothing when none is remembered.
void FmtRestoreCharPair();

// Moves the cursor back to the text offset when it lies before the cursor; else nothing.
void FmtMoveBackTo(DWORD dwOffset);
// Deletes the code after the cursor (EngDeleteCode) unless it is 0xF1 or the word 0x01E2 or
// 0x02E2; answers the word deleted, 0 when nothing was.
WORD FmtDeleteCodeUnlessSeparator();
// Reads the code after the cursor and steps over it: a byte below 0xD0 is given as it is (id 0);
// any other code is given as its word (lead byte low, subgroup high), a variable-length code with
// its first packet id (0 when it lists none). Answers 1 at the end of the text (outputs 0), else 0.
int FmtReadCodeAhead(WORD* pwCode, WORD* pwId);

// A numbering prefix at the start of a 16-bit text: roman-numeral letters of one case, then a
// closing bracket and a space or tab. Kind 3 (kEngNumRomanLower) for lower case, 4 for upper
// case, with the value in *pnValue and the prefix's length in bytes (the letters, bracket and
// separator, two bytes each) in *pcbLength; kind -1 (and 0s) when the text starts with none.
void FmtListPrefixLength(LPCWSTR16 pwzText, WORD* pnValue, UINT* pcbLength, int* pnKind);

// Does nothing: the shared empty handler and callback.
void EngNoOp();

// A two-link node on the engine heap.
struct FMTNODE {
    FMTNODE* pNext;
    FMTNODE* pPrev;
};
// A new node linked to pNext and pPrev; a null link points at the node itself. Null when the
// engine heap is exhausted. Freed with EngHeapFree.
[[nodiscard]] FMTNODE* FmtNodeNew(FMTNODE* pNext, FMTNODE* pPrev);

// A growable list of item pointers on the engine heap.
struct FMTITEMLIST {
    void** ppItems;
    UINT cItems;
    UINT cRoom;
};
// Appends the item, growing the list by half again (at least 8) when it is full. 1, or 0 with
// the list unchanged when the heap cannot give the room.
int FmtPushBackItem(FMTITEMLIST* pList, void* pItem);
// Frees the list's array and empties it.
void FmtFreeItemList(FMTITEMLIST* pList);

// Where a table row starts by its alignment byte: 1 right (the limit less the columns' width,
// when that lies right of the left position), 2 centred (the left position plus half the room
// left), 4 absolute (the stored position); anything else, and a row too wide for its alignment,
// at the left position. Document units.
[[nodiscard]] LONG FmtTableAlignStart(BYTE bAlign, LONG lLeft, LONG lLimit, LONG lColumnsWidth, LONG lAbsolute);

// Writes nValue in numbering method uMethod as the dialog item's text (in the 8-bit code page)
// and repaints the item. FALSE when the item is none.
BOOL FmtSetDlgNumber(HWND hDlg, int nItem, WORD nValue, UINT uMethod);

// 0 when the packet is a font packet (type '0') of which the first 184 bytes can be read; 1
// otherwise (no area, another type, a shorter packet).
[[nodiscard]] int FmtIsFontPacket(DWORD dwId);

// Formats forward line by line (EngForwardToLineEnd) until the end of the text (1) or a line that
// ends with a hard break (0), the cursor after that break.
int FmtAdvanceToHardBreak();

// Inserts the 32-bit value (low byte first) directly after the cursor, the markers moved as for
// any 4-byte insertion (EngMarksShiftForInsert); the cursor stays before it. 0, or 1 with nothing
// changed when no room can be made.
int FmtInsertShiftMarks(DWORD dwValue);

struct DOCSTATE;
struct DSPLISTS;
// The document record of sub-document wId drawn on a page of pPages: the current document's
// sub-document listed under that packet id (EngLookupSubDocument); null without a current
// document, for id 0 or when none is listed. pPages is the list set whose pages name the id.
[[nodiscard]] DOCSTATE* FmtSubdocForPage(const DSPLISTS* pPages, WORD wId);
