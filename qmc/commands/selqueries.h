// selqueries.h: what macros and other subsystems ask about the selection and the text without
// moving the insertion point: the selection's mode, the selected text and its size, its ends
// counted the formatter's way, the selection by those counts, and the conversion of a code to
// the character value these answers share.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

// The character value of the code after the cursor (its word wCode): a character through the
// document's character map; 32 for 0x80, 0x81, 0xCF and the single-byte codes of the space
// break kinds; 0xFB16 for those of the line-end kinds; 0xFB05 for 0x84; an extended character
// its 16-bit value; attribute n on 0xFC66 + n and off 0xFC76 + n; group 0xE0 subgroup 0x30
// 0xFC3C, 0x38 0xFC3D, the special 0xE0 codes 0xFC47 (subgroups 0x90-0x97) or 0xFC45; 0x01D0
// and the variable-length codes of the space kinds 32, of the line-end kinds 0xFB16; else 0.
[[nodiscard]] WCHAR16 EdtCodeToChar(WORD wCode);
// 1 for a group 0xE0 code whose subgroup is 0 or has bit 0x10 or 0x20; else 0.
[[nodiscard]] int EdtIsSpecialE0Code(WORD wCode);

// The selection mode number of a selection kind as envBlockActive answers it: 0x0001 1,
// 0x0002 and 0x0400 2, 0x0004 and 0x0100 4, 0x0008 8, 0x0010 16, 0x0020 32, 0x0040 64, 0x0080
// 128, 0x0200 3, 0x0800 256, anything else 0.
[[nodiscard]] int EdtSelectionModeNumber(WORD wKind);

// envBlockActive (0x4004): one integer cell, the selection mode number.
TOKENPARAM* EdtBlockActiveQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// envSelectedText (0x4119): the optional buffer size in bytes (default 512, an odd size loses
// its last byte); two cells, the text's length in bytes and the text (as many characters as fit
// with the terminator); 0 and an empty text without a selection; no cell without a current
// text. The cursor stays.
TOKENPARAM* EdtSelectedTextQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// envGetSelStartEx (0x424F) and envGetSelEndEx (0x424D): the formatter position of the first
// (last) end, or of the saved cursor without a selection; no cell when the end has no marker.
TOKENPARAM* EdtSelectionEndExQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// envGetSelSizeEx (0x424E): twice the characters of the selection, 0 without one.
TOKENPARAM* EdtSelectionSizeExQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// envGetSelTextEx (0x4250) and envGetSelTextAllEx (0x4251): the selected (the whole) text with
// the "Ex" conversion: 0xE0 codes 9, 0xD4/0x1A 0xFB7A, 0xD4/0x1B 0xFB7B, 0xD4/0x18 0xFC66, a
// hard break 10; the whole text also turns the smart quotes into 34 and 39.
TOKENPARAM* EdtSelectionTextExQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// Counts again, into the selection's attribute counters, the attributes switched on between its
// two ends (each 0xF2 code raises its attribute's counter); the counters are cleared first and
// stay clear without a selection.
void EdtRecountSelectionAttrs();
// The attribute bits in effect: without a selection the formatter's running mask; with one the
// anchor's mask, the running mask and every attribute whose counter in the selection (counted
// afresh) is not 0.
// FIXME: a table selection is answered the same way; the table code's union of the cells'
// attributes is not built yet.
[[nodiscard]] DWORD EdtGetSelectionAttrs();
// The current colour packed red | green << 8 | blue << 16, from the queries the asking command
// chooses: 0x8045 the equation colour (0x40DB-0x40DD), 0x0125 the same for the box being edited,
// 0x806B the text colour (envTextColorRed and kin), 0x0436 the underline colour, any other
// the three cells of query 0x4056.
[[nodiscard]] LONG EdtGetCurrentColor(WORD wContext);

// The code-stepping routines of the cursor commands.
// Steps back over codes until the code before the cursor stops the walk: a character, the
// single-byte codes 0x80 and 0x82 to 0x86, groups 0xDE and 0xE0, the 0xE1 codes 0x20E1, 0x22E1
// and 0x28E1 to 0x2DE1 (behind which the cursor stays), a line or page break (never passed) or
// the top. Answers the code before the cursor, after a pending line reformat.
WORD EdtSkipCodesBack();
// The same, with the 0xE1 codes stopping the walk only while one of the two low bits of the
// engine's movement options is set and the cursor is outside a table.
WORD EdtSkipCodesBackInText();
// Steps over the code after the cursor unless it stops the walks above (or the text ends);
// 1 when it stepped.
int EdtStepOverCode();
// Moves back while the code before the cursor may stand at the insertion point (automatic code
// placement passes it), with fStopAtBreaks never over a line or page break (0xAE to 0xD0); the
// formatter's moved flag is raised.
void EdtSkipBackOverPlacedCodes(BOOL fStopAtBreaks);
// 1 for '0' to '9'; EdtIsWordChar also for a character the language module classes as a letter.
[[nodiscard]] int EdtIsDigit(WCHAR16 ch);
[[nodiscard]] int EdtIsWordChar(WCHAR16 ch);

// Replaces the code after the cursor by the character: the code is deleted without noting a
// deletion, the after-edit update runs without marking the document changed, and the
// character goes in as text (EngInsertCharCode); then the whole document is flagged for
// reformatting. Nothing at the end of the text. Case conversion and character mapping use it.
void EdtReplaceCodeWithChar(WCHAR16 ch);

// SetSelEx (0x8696, Start, End formatter positions): equal values turn the selection off and
// place the insertion point there; otherwise selects from the smaller to the larger. -96 when a
// position lies beyond the document, else 0.
int SetSelEx(CQMToken* pToken);
