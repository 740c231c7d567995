// fmtutil.h: small formatter utilities that editing, numbering, box and table code share: the
// numbering style letters and codes, whether a code may carry an attribute run, the decimal
// alignment position of a table cell, saving the code stack's window across a nested format,
// a box's position by its alignment kind, the document's default codes, and the small packet
// services of styles, numbering definitions and attribute runs.
#pragma once

#include "platform/win/wintypes.h"

struct BOXRECORD;

// The numbering style of a style letter ('1' 0, 'a' 1, 'A' 2, 'i' 3, 'I' 4, '0' 6, 'O' 7, 'F' 8)
// into *pStyle: 0, or 1 with *pStyle untouched for any other letter.
[[nodiscard]] int FmtNumberStyleFromLetter(BYTE bLetter, BYTE* pStyle);
// The letter of a numbering style: 0, or 1 with *pLetter untouched for a style without one.
[[nodiscard]] int FmtNumberLetterFromStyle(BYTE bStyle, BYTE* pLetter);
// 1 unless the code word is a skip code or a line or page break that ends a table cell or a
// column (an attribute run closes before such a code).
[[nodiscard]] int FmtCodeTakesAttr(WORD wCode);
// The alignment position of decimal alignment in the open table cell (cell 0 when none is open),
// in 16-bit arithmetic: the column definition's offset when its flags have 0x08, else (its
// flags' high nibble + 1) x the width of '0'; paraRight - offset when the offset is below
// W = paraRight - limitLeft, else paraRight - (W - the width of '0'), that difference taken as 0
// when negative.
[[nodiscard]] WORD FmtDecimalAlignPos();
// Saves the code stack's window (g_fmt.codeStack) on a heap array that grows by 20 entries: 0, or
// 1 with nothing saved when the array cannot grow.
[[nodiscard]] int FmtCodeStackSave();
// Gives back the window saved last: 0, or 1 with the window unchanged when none is saved.
[[nodiscard]] int FmtCodeStackRestore();
// The indent level of the cursor, 0 to 8: the tab stops of the set in force that lie after the
// line's left edge up to the current position, plus 1, at most 8; 0 at the line start or when
// the set has no stop.
[[nodiscard]] BYTE FmtIndentLevel();
// Replaces the paragraph-number pair at the start of the cursor's line (its begin code 0xD4/0x32,
// the number text up to its end code 0xD4/0x33, and the skip codes before it) by a new pair whose
// begin carries the cbData bytes of pData; the cursor ends before the new begin code. 0, or 1
// when the line holds no such pair (nothing changes).
int FmtParaNumberCodeRewrite(const BYTE* pData, UINT cbData);
// The same with the pair's begin code given whole (cbCode bytes at pCode): its data goes into the
// new begin code. 1 also when pCode is not a whole variable-length code (nothing changes).
int FmtParaNumberCodeReplace(const BYTE* pCode, UINT cbCode);
// Writes the numbering-style code 0xD9/0x06 with the two data bytes bFirst and bSecond at the
// cursor (the cursor stays before it) and marks it for the reformat.
void FmtInsertNumberStyleCode(BYTE bFirst, BYTE bSecond);
// Moves the cb bytes at pFrom down to pTo (pTo before pFrom: the stretch between them was
// removed); the areas may overlap.
void FmtCodeShiftDown(BYTE* pTo, UINT cb, const BYTE* pFrom);

// A box's horizontal alignment kinds.
inline constexpr BYTE kFmtBoxAlignRight = 4;
inline constexpr BYTE kFmtBoxAlignCentre = 8;
inline constexpr BYTE kFmtBoxAlignFull = 12;
// The left edge of a box lWidth wide aligned by kind bKind in the range lLeft to lRight (both
// inside): right-aligned it ends at lRight, centred it has half the room on either side (the odd
// unit on the right), full width it starts at lLeft; any other kind keeps lPos.
[[nodiscard]] LONG FmtBoxAlignKindOffset(BYTE bKind, LONG lLeft, LONG lRight, LONG lWidth, LONG lPos);
// Moves the box across its range lLeft to lRight by alignment kind bKind (FmtBoxAlignKindOffset);
// a full-width box takes the whole range. Its top and bottom stay.
void FmtBoxAlignPos(BOXRECORD* pBox, BYTE bKind, LONG lLeft, LONG lRight);
// Writes at the cursor (the cursor stays before them) the document's default codes through the
// code writer (EngWriteCodeImageAll: each listed packet gains a use): the face and size changes
// of its initial font (packet 37) and, in a vertical-text document (one that names a second
// initial font, packet 53), the second channel's two; then, while the insertion point lies in
// highlighted text, the highlight's closing code 0xFC with the colour in force. 0; 1 when the
// initial font cannot be read (nothing is written) or a code cannot be built.
int FmtInsertDefaultCodes();

// ---- Packets: styles, numbering definitions, stored codes --------------------------------------

// Refreshes the numbering definition of numbering packet wPacket (a counter definition) in the
// engine's table, whose entry is the number record the formatter's codes read
// (EngNumberDefRefresh with flag 0: the entry keeps its values; with flag 1: its values start
// again at 1). 0; 1 when the packet cannot be read as a definition or the table cannot grow.
int FmtNumberDefRefresh0(WORD wPacket);
int FmtNumberDefRefresh1(WORD wPacket);
// Clears every reference to style packet wId (not 0) that the current-style fields hold: the
// open style of the engine and of the formatter, the style being evaluated and the engine's ids
// of the system styles 18, 34 and 35 (found again when next needed); and each level entry of
// the current outline definition (levels 1 to 8 and the ninth) that names it.
void FmtForgetStylePacket(WORD wId);
// 1 when style packet wId (type '0') has a cache entry whose scan position (where a scan of the
// text first met it) is set, not -1; else 0.
[[nodiscard]] int FmtStyleMarkerValid(WORD wId);
// Writes the scan positions of a position list ({id, position} records behind a 16-bit count,
// cb bytes; PfxNamedSnapshot) back into the cache entries of the style packets it names
// (PfxNamedRestore); answers the entries written.
int FmtApplyFontPackets(const BYTE* pList, size_t cb);
// The same with the list the current document keeps while it is not current, which is then
// freed (EngRestoreStylePositions). Nothing without a list.
void FmtApplyDocFontPackets();
// Inserts at the cursor (the cursor stays before it) the code that prefix packet dwPacket stores
// whole: a variable-length code whose packet holds exactly its bytes, sizes and trailer
// consistent. It goes in through the code image writer, so each packet it lists gains a use;
// a saved area it carried is not copied (the interpreter makes it again). 0; 1 when the packet
// cannot be read or does not hold one whole variable-length code (nothing is inserted).
int FmtInsertFontCodeFromPacket(DWORD dwPacket);

// Wraps the text between offsets dwStart and dwEnd (dwStart before dwEnd) into runs of
// attribute bAttr (0 to 63): an on code 0xF2 goes in front of every code that may carry the
// attribute (FmtCodeTakesAttr) where no run is open, and an off code 0xF3 in front of every
// code that may not where one is, and after the last code of the range. The codes are written
// raw (their bytes laid into the text) and the range with them is marked for the reformat; the
// cursor comes back to where it was (inserted codes before it move it on). 0; 1 (nothing
// changes) for an empty range, a range past the end of the text or an attribute above 63.
int FmtApplyAttrRange(DWORD dwStart, DWORD dwEnd, BYTE bAttr);
