// clipwrite.h: writing the selection into a clip file: a small document of the prefix packets
// the selected codes need and the codes themselves, bracketed by the format codes in effect at
// the selection's ends, so that the piece keeps its formatting wherever it is inserted.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct WFILE;
struct PFXAREA;

// Options of EdtWriteSelectionToFile.
enum : int {
    kClipOptHeader = 0x01,    // a stand-alone document: the document header first
    kClipOptRaw = 0x02,       // no format brackets, no pair bookkeeping
    kClipOptCleanup = 0x04,   // cleanup markers allowed
    kClipOptFilter8 = 0x08,   // the code filter also skips 0x60D4 and 0x61D4
};
// Bits of a format set (which format codes EdtWriteStateCodes writes), in their table's order.
enum : BYTE {
    kFmtSetAttrs = 0x01,      // 0xF2 / 0xF3 attribute codes
    kFmtSetFont = 0x02,       // 0xD4 0x1A
    kFmtSetSize = 0x04,       // 0xD4 0x1B
    kFmtSetColour = 0x08,     // 0xD4 0x18
    kFmtSet1C = 0x10,         // 0xD4 0x1C
    kFmtSetFB = 0x20,         // 0xFB / 0xFC
    kFmtSetFont2 = 0x40,      // 0xD4 0x4E
    kFmtSetSize2 = 0x80,      // 0xD4 0x4F
};
inline constexpr UINT kClipBufferSize = 1024;
// The line marker (0xD4/0x17) that opens and closes each bracket of a clip, and its values.
inline constexpr WORD kClipLineMarkerCode = 0x17D4;
inline constexpr BYTE kClipMarkerOpen = 1;
inline constexpr BYTE kClipMarkerClose = 0;
inline constexpr BYTE kClipCleanupMarker = 0x9A;

// The formatting in effect at a place: the attribute mask and the values of the state codes
// whose opening codes stand before it (each with whether one does).
struct EDTFORMATSTATE {
    WORD wAttrs;
    WORD wFont, wSize, wFont2, wSize2, w1C;
    BYTE abColour[3];
    BYTE abFB[4] = {0, 0, 0, 0xFF};   // fourth byte 255: none
    BYTE bHas;                        // kFmtSet* bits of the state codes in effect
};

// The formatting in effect at text offset dwOffset of the current text, read from the attribute
// codes and the state codes before it (an opening state code pushes its value, a closing one
// takes it back). The cursor is put back.
void EdtFormatStateAt(DWORD dwOffset, EDTFORMATSTATE* pState);
// 1 for the state codes 0xFB and 0xD4 with 0x18, 0x1A, 0x1B, 0x1C, 0x4E, 0x4F; else 0.
[[nodiscard]] int EdtIsStateCode(WORD wCode);
// Appends three bytes (bCode, bit number, bCode) for every set bit of wMask, lowest first, and
// answers their length.
UINT EdtWriteAttributeCodes(BYTE bCode, std::vector<BYTE>* pOut, WORD wMask);
// Appends the format codes of the state for the bits of bSet, in the table's order, opening
// (fOpening) or closing, and answers their length. A state code is written only where one is in
// effect (EDTFORMATSTATE::bHas), 0xFB/0xFC only when the field's fourth byte is not 255, the
// second font and size only when the document has a second initial font; with the engine's
// restricted-format flag only 0xD4 0x1C. The codes are the one document-code layout (fShortForm
// changes no byte).
UINT EdtWriteStateCodes(const EDTFORMATSTATE& state, BOOL fOpening, BYTE bSet, std::vector<BYTE>* pOut,
                        BOOL fShortForm);
// The modes of an initial-codes group (0x0ADD whose first data byte is one of them).
constexpr BYTE kEdtInitialModeFirst = 33;
constexpr BYTE kEdtInitialModeLast = 44;
// The size of the opening code of an initial-codes group at p (cbAvail bytes readable), 0 when
// there is none.
DWORD EdtInitialGroupOpenAt(const BYTE* p, size_t cbAvail);
// The size of an empty initial-codes group at p: its opening code, naming no packet, directly
// followed by its closing 0x0BDD; 0 when there is none.
DWORD EdtEmptyInitialGroupAt(const BYTE* p, size_t cbAvail);
// Whether the editing layer cleans up word spaces around clip text: CleanUpSpaces is on and no
// language driver serves the current language, which is the case when AppLoadProofwell answers 0
// (the writing tools of the language are there and no driver has taken the language over), as
// automatic word selection reads the same answer. A nonzero answer leaves the text as pasted.
bool EdtClipCleansSpaces();
// The size of the code at p (cbAvail bytes readable): 1 for characters and single-byte codes, a
// variable-length code's size word (at least 10), a fixed code's table size; 0 when it cannot be
// read whole.
[[nodiscard]] DWORD EdtClipCodeSize(const BYTE* p, DWORD cbAvail);
// Copies into pTarget every packet of the document of type bType (copy mode nMode), each with the
// packets its child list names.
void EdtClipCopyPacketsOfType(PFXAREA* pTarget, BYTE bType, int nMode);
// Copies one packet of the document into pTarget under its id, with the packets its child list
// names (a picture kept in an image packet), so that the clip's packet names no packet it lacks.
void EdtClipCopyPacketWithChildren(PFXAREA* pTarget, DWORD dwId);
// Opens a new nameless temporary clip file. 0; 1 with the file layer's error queued.
[[nodiscard]] int EdtOpenClipFile(WFILE** ppFile);
// Writes the selection into pFile (null: a new current clip file) with a prefix area built here
// (or pArea, filled and kept) and the options. An empty selection writes nothing and answers 0.
// The code stream: the initial-codes group 0x0ADD/0x0BDD (mode 33; for a document selection
// whose text begins with its own group, that one, copied by the text pass), then unless raw the opening
// bracket (line marker 1, the cleanup marker 0x9A when option 4 is given, EdtClipCleansSpaces, the
// selection is no document selection and its first character is of class 0x04 or 0x08 while the
// one before it is no space (class 0x08); the same at the end for the closing bracket), the
// opening format codes of the start, line marker
// 0), the selected codes through the clip filter, closing codes of every pair still open, the
// closing bracket with the end's closing codes. Hidden text (between undo codes 0 and 1 of one
// step), undo codes and 0x5FD4 are never written. The prefix area holds the document's packets
// 6, 35 (and, for a document selection, 86 and 89), 37 and 53, and every packet a written code
// lists. A rectangle or tabular selection is written line by line (EdtRectangleLines): each
// line between its own brackets and ending in a hard return; the document's text is not touched.
// 0; 1 when memory runs out or a write fails (the error queued, the area built here freed).
[[nodiscard]] int EdtWriteSelectionToFile(WFILE* pFile, PFXAREA* pArea, int nOptions);
// EdtWriteSelectionToFile with option 1.
[[nodiscard]] int EdtWriteDocumentFile(WFILE* pFile, PFXAREA* pArea);
