// bracketrun.h: walking a stretch of text as raw codes up to its matching closing code (a
// bracketed run 0x8D ... 0x8E, a block just inserted, the stretch up to an undo-group marker),
// with one chunk action on what is passed, and the insertion filter that is one of them.
#pragma once

#include "platform/win/wintypes.h"

// Chunk actions of FmtBracketChunk and FmtScanBracket.
enum : int {
    kFmtChunkMoveCount = 0,     // packets of a variable-length code get use mode -2 (or -3), move
    kFmtChunkMove = 1,          // move over
    kFmtChunkDelete = 2,        // delete (a variable-length code as a whole)
    kFmtChunkFilter = 4,        // the insertion filter
    kFmtChunkDeleteBack = 5,    // remove the bytes before the cursor
    kFmtChunkMoveBack = 6,      // move back
    kFmtChunkMoveNoteUndo = 7,  // note a change outside an undo group unless at 0xF1, move
};

// Bracket codes of a run whose contents are not interpreted.
inline constexpr BYTE kFmtRunOpen = 0x8D;
inline constexpr BYTE kFmtRunClose = 0x8E;
// The code that ends an inserted block in FmtScanToEnd and FmtFilterToEnd.
inline constexpr BYTE kFmtScanEndCode = 0xFF;

// Bits of ENGSTATE::bInsFilter.
enum : BYTE {
    kFmtFilterStyles = 0x01,    // style codes go
    kFmtFilterMargins = 0x02,   // margins and labels go (with kFmtFilterPage)
    kFmtFilterPage = 0x04,      // page-level codes go; also set when a paragraph style went
};

// The change of the undo depth an undo-group marker of this kind makes: 0 for a neutral marker
// (bit 0x02), -1 for a closing one (bit 0x01), +1 for an opening one.
[[nodiscard]] int FmtUndoKindStep(BYTE bKind);
// Applies chunk action iMode to the n bytes after the cursor (before it for modes 5 and 6);
// iUndoChange is the undo depth the scan has entered so far. Modes 3 and above 7 do nothing.
void FmtBracketChunk(int iMode, DWORD n, int iUndoChange);
// Walks code by code from the cursor, each code a chunk handed to FmtBracketChunk, until the
// code bClose brings the depth (starting at iDepth) to 0: answers 0 with the cursor before that
// code. bOpen raises the depth. An undo-group marker 0xF1 whose id is not wUndoId (id 0 for kind
// 0xFF) takes no part in the matching; with fCountUndo the opening markers raise their undo
// level's count. Answers 1 when the text ends first (the cursor at the end).
int FmtScanBracket(int iMode, WORD wUndoId, BYTE bOpen, BYTE bClose, int iDepth, int fCountUndo);
// Adjusts the packet use counts of the codes up to the end of the text (or the end code 0xFF).
int FmtScanToEnd();
// Keeps only the filter bits 0x03 and filters the codes up to the end of the text (or 0xFF).
int FmtFilterToEnd();
// Inserts cb bytes of packet wPacket's data from dwOffset at the cursor, in pieces, behind a
// five-byte end mark that is removed again, and filters them; the cursor stands before them.
// 1 when the packet cannot be read or no room can be made (nothing is left inserted), else 0.
int FmtInsertPacketText(DWORD cb, DWORD dwOffset, WORD wPacket);
// The 16-bit word after the cursor, which is deleted; 0 at the end of the text.
WORD EngTakeWordAhead();
// The interpreter's case of the bracket code 0x8D: deleted inside the reformat range outside
// blocks, taken out of a bracket pass, else the run is stepped over uninterpreted up to its
// closing 0x8E (adjacent runs merged) and the action moves over that code.
int FmtInterpretRunOpen(int replay);
