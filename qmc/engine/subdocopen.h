// subdocopen.h: sub-documents: opening one for a text packet as a child of the current document,
// entering the one of the structure code after the cursor, leaving the current one through the
// owner of its kind, and what entering carries over from the place it is entered at.
//
// A sub-document is a DOCSTATE of its own that holds the text of one packet. It shares its
// parent's DOCPFXSTATE (prefix area, markers, packet cache) and document number, is listed in its
// parent's sub-document list under the packet id with the anchor (the text offset of the
// structure code in the parent), and is named by the key index's anchor entry of the packet id.
#pragma once

#include "engine/engstate.h"
#include "platform/win/wintypes.h"

// Bits 0x0C of a table cell record's flags byte: the cell's text turned by quarter turns (4 one,
// 8 two, 12 three, 0 none).
inline constexpr BYTE kEngCellAngleBits = 0x0C;

// The text-turn byte bTurn (quarter turns 1 to 3; any other value counts as 0) turned further by
// the quarter turns of the angle bits: (t + a) mod 4.
[[nodiscard]] BYTE EngAddQuarterTurns(BYTE bTurn, BYTE bAngleBits);

// What opening a table cell's text reads and writes of the cell's record (the tables own the
// record; its caller fills this from it and copies the cursor pair and marker back).
struct ENGCELLTEXT {
    WORD wPacketId;            // the cell's text packet
    BYTE bFlags;               // bits kEngCellAngleBits: the cell's text turned
    DWORD dwCursor;            // the cell's cursor pair: the cursor and the selection's other end,
    DWORD dwCursorOther;       //   as text offsets in the cell's text
    BYTE hMark;                // the marker registered at the cell text's position (64: none)
};

enum : WORD {
    kEngKindNote = 1,              // 0xD7 subgroup 0
    kEngKindNote2 = 2,             // 0xD7 subgroup 2
    kEngKindHeaderFirst = 3,       // 3, 4 headers; 5, 6 footers; 7, 8 watermarks (0xD6 0 to 5)
    kEngKindFooterA = 5,
    kEngKindFooterB = 6,
    kEngKindHeaderLast = 8,
    kEngKindReference = 9,
    kEngKindBoxText = 10,          // 10, 11 box texts (0xDF); 11 also table text
    kEngKindTableText = 11,
    kEngKindBoxContent = 12,
    kEngKindComment = 13,
    kEngKindNoteListed = 14,       // a note listed by its parent alone (no text loaded)
    kEngKindStyle = 16,
    kEngKindEditA = 18,            // texts of the editing layer
    kEngKindEditB = 19,
    kEngKindWatermark3 = 21,       // 0xD6 subgroup 6
};
// A sub-document's text: an 8,192-byte area in blocks of 2,048 bytes.
inline constexpr DWORD kEngSubDocTextBytes = 8192;
inline constexpr DWORD kEngSubDocTextBlock = 2048;
// The bits of the parent's flags byte a sub-document keeps.
inline constexpr BYTE kEngSubDocKeptFlags = 0x11;

// Bits of the current TEXTBUF's flag byte that the entry at the cursor reads: kEngTextNoEnter
// refuses every entry, and a header or footer code (0xD6) needs one of kEngTextHeaderEnter. No
// routine sets them today, so a 0xD6 code is opened through EngOpenHeaderFooterHere, its owner.
inline constexpr BYTE kEngTextNoEnter = 0x40;
inline constexpr BYTE kEngTextHeaderEnter = 0x03;

// True for a structure code that holds a sub-document: groups 0xD6 and 0xDF, group 0xD7 with an
// even subgroup, and the codes 0x1DD4 and 0x07D4.
[[nodiscard]] bool EngCodeIsEnterable(BYTE bGroup, BYTE bSubgroup);
// The kind of sub-document a structure code holds: 0xD7 a note (kind 1 for subgroup 0, else 2),
// 0xD6 subgroup + 3 (subgroup 6 gives 21), any other a box text (10).
[[nodiscard]] WORD EngSubDocKindOfCode(BYTE bGroup, BYTE bSubgroup);

// Creates the sub-document of packet wPacketId, of kind wKind, anchored at text offset dwAnchor
// of the current document, and makes it current: a copy of the parent's fields keeping flag bits
// 0x01 and 0x10, the parent and packet id set, no sub-documents, no holder, the parent's
// DOCPFXSTATE, a text of kEngSubDocTextBytes in blocks of kEngSubDocTextBlock, its 27 lists
// locked, its formatting state reset, its initial font current, its page defaults reset, one
// more use of the document number, listed in the parent's list (kind 14 through
// EngAnchorListAdd, else through EngSubDocAdd and named by the anchor entry of the packet id),
// the style positions of the family saved into the parent or reset, its display list empty. The
// text starts empty: the packet's text is the caller's to load (EngSubDocOpenWithText or
// EngInsertTextFromPacket), since leaving saves the text over the packet. Answers the
// handle; null when a step fails, with notice kEngNoticeNoMemory (an allocation) or
// kEngNoticeNotCurrent (locks or the list), everything done undone in reverse order and the
// parent current again (CQuillmarkException(1) when it cannot be). Null without a current
// document.
[[nodiscard]] DOCSTATE* EngSubDocOpen(WORD wPacketId, WORD wKind, DWORD dwAnchor);
// EngSubDocOpen anchored at the cursor's absolute text offset.
[[nodiscard]] DOCSTATE* EngSubDocOpenHere(WORD wPacketId, WORD wKind);
// EngSubDocOpenHere with the text packet's text loaded (EngInsertTextFromPacket), the cursor at
// its top. A text that cannot be loaded (a damaged or missing packet) releases the sub-document
// again, unsaved, so that the packet keeps its text: null, the parent current.
[[nodiscard]] DOCSTATE* EngSubDocOpenWithText(WORD wPacketId, WORD wKind);

// Makes the text of a table cell current for formatting or editing in place: the sub-document
// listed for the cell's packet by the current document, else the one the key index's anchor
// entry of the packet names, else a new one opened at the cursor as kind kEngKindTableText. The
// cell's cursor pair becomes the text's current position, the formatter's text turn
// (FMTSTATE::bTextTurn) is turned further by the cell's angle bits (EngAddQuarterTurns), and a
// marker is registered at the position (pCell->hMark; the caller frees it). Answers the cell
// text's document; null with the document current as it was when none could be had (a failed
// open queues its notice), for packet id 0 or without a current document.
[[nodiscard]] DOCSTATE* EngTableTextOpen(ENGCELLTEXT* pCell);

// The open sub-document of packet wId of hDoc: the last entry of hDoc's list when it has that
// id, else the engine's current note document when it has it; null when neither.
[[nodiscard]] DOCSTATE* EngFindOpenSubDoc(DOCSTATE* hDoc, WORD wId);

// Enters the sub-document of the structure code after the cursor: nothing (0) for a code that is
// not enterable, a text whose flag byte refuses (kEngTextNoEnter, or a 0xD6 code without one of
// kEngTextHeaderEnter) and a code without a packet id. Otherwise the cursor's place is marked and
// the text of the code's packet is made current (FmtSwitchToDocument): 1 in the low byte when
// that made it current (the marker freed), else 0 with the cursor back at its marker.
[[nodiscard]] WORD EngSubDocEnterAtCursor();

// Bits of ENGSTATE::bSubDocEdit: the sub-document is edited with its own tools; the screen view
// names the sub-document.
inline constexpr BYTE kEngSubDocEditTools = 0x04;
inline constexpr BYTE kEngSubDocEditView = 0x10;

// Leaves the current sub-document through the owner of its kind: 1, 2 and 14 the note leave;
// 3 to 8 and 21 EngCloseHeaderFooter; the others the common leave (text saved, parent current,
// sub-document released). For kinds 10 to 12 the selection flags come back to the parent.
// With kEngSubDocEditTools set the sub-document's tools are ended first (and the bit cleared),
// and after the leave the display restores its sub-document state (not for kinds 10 to 12 and
// 16) and the window's record takes the kind now current, with the family's keep-markers bit
// 0x10 turned into 0x01; with kEngSubDocEditView the screen view stops naming the sub-document.
// Nothing when the current document has no parent.
void EngSubDocLeave();
// The leave of a note (kinds 1, 2 and 14): the text saved into its packet; for kind 1 the note
// number is written into the formatter's note record and the record comes back after the parent
// is current, with the note's text length and flags, its numbering fields cleared while notes are
// not numbered; the layout marked dirty and the note released. When the text cannot be saved the
// note stays open and current (notice 26 queued by the save).
void EngNoteSubDocLeave();
// Closes the sub-document listed under wPacketId in the current document's list, if any: selects
// it, saves and parks its text (EngCloseSubDocText), releases it and selects the document that
// was current. 1 when one was closed or none is listed; 0 when its text could not be saved (it
// stays open) or the document could not be selected again.
[[nodiscard]] int EngSubDocCloseFor(WORD wPacketId);

// Asks the owner of the structure code after the cursor to enter its text: the header and
// footer codes (0xD6) EngOpenHeaderFooterHere, the boxes (0xDF) the box engine, the notes (0xD7
// with an even subgroup) and the codes 0x1DD4 and 0x07D4 EngSubDocEnterAtCursor. *pbGroup (when
// given) receives the group of the code asked, 0 when the code after the cursor holds no text.
// 1 when no owner objects: the text was entered, or there was no such code; 0 when the owner
// refused (the cursor then stays where it was, in the same document).
[[nodiscard]] int EngCodeHandlerAllows(BYTE* pbGroup);

// Makes the open sub-document of packet wPacketId current: the current document itself when it
// is that sub-document, else the one listed under the id by the current document or, climbing,
// by one of its parents. 1 when it is current; 0 without a current document, for id 0, when no
// such sub-document is open or it could not be selected.
[[nodiscard]] int PfxSetCurrentLookup(WORD wPacketId);

// The parent of the current document, or null in a document's own text.
[[nodiscard]] DOCSTATE* EngCurrentParent();
// Makes the current document's parent current and releases the current document (a sub-document)
// after its text was saved (bSave) into its packet. 0, with the sub-document still current, when
// the save fails; 1 otherwise. Nothing (1) without a parent.
int EngSubDocLeaveToParent(bool bSave);

// The deepest nesting of sub-documents that a walk out of them climbs.
inline constexpr int kEngSubDocMaxLevels = 16;
// The kind of the innermost sub-document level the cursor is in: the current document's kind
// when it has a parent, else 0.
[[nodiscard]] WORD EngSubDocInnermostKind();
// Leaves the current sub-document (EngSubDocLeave) and answers the number of its entry in its
// parent's list; 0 in a document's own text.
WORD EngLeaveSubDocLevel();
