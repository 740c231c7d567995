// boxlist.h: the box taken up for work (BOXINST), the document's box list (BOXNODE records
// numbered by the order of the box codes), the box reference and the operations on the list.
#pragma once

#include "boxes/model/boxattrs.h"
#include "engine/boxlists.h"
#include "engine/markers.h"
#include "engine/readers.h"

#include <vector>

struct DOCSTATE;

// Bits of BOXINST::wFlags.
enum : WORD {
    kBoxInstFromCode = 0x0001,       // opened for editing from its code in the text
    kBoxInstNew = 0x0002,            // a new box whose code is not final yet
    kBoxInstRewritten = 0x0004,      // the code was rewritten during this edit
    kBoxInstChanged = 0x0010,        // attributes changed, redisplay pending
    kBoxInstLibraryStyle = 0x0020,   // a box style opened from the shared library
    kBoxInstStyleChanged = 0x0040,   // the code must be rebuilt and the rendering dropped
    kBoxInstContentPacket = 0x0400,  // the commit writes the content packet back
    kBoxInstCodeOfStep = 0x0800,     // the code came in with the step it was taken up in (a paste)
};

// The box taken up for work.
struct BOXINST {
    WORD wFlags;                     // kBoxInst* bits
    BYTE hStartMark;                 // marker of the code's position when the edit began
    BYTE hCurrentMark;               // marker of the code's present position
    BYTE hSpareMark;                 // marker used while the code is rewritten
    BYTE bSavedSubgroup;             // the code's subgroup when the edit began
    WORD wUndoSerial;
    BYTE* pSavedCode;                // heap copy of the code's data when the edit began
    DWORD cbSavedCode;
    DWORD dwContent;                 // content object, 0 none
    BOXATTRS stored;                 // as read from the packet and the code
    BOXATTRS working;                // every command changes this copy
    WORD wContentPacket;             // the packet holding the box's own content
    BYTE* pPendingContent;           // written into that packet at commit, or null
    DWORD cbPendingContent;
    WORD wContentStamp;
    BYTE abProofFlags[2];
    // The sub-document packets of the box's text (content types 1 and 2) and its equation
    // (content type 4), and the document the box lies in, which the box text state reads while
    // one of them is current. Kept here by whoever opens the box until the content family keeps
    // its own ids; 0 or null when none. The caption's packet is the caption record's own
    // (working.caption.wTextId).
    WORD wTextId;
    WORD wEquationId;
    DOCSTATE* hBoxDoc;
    // Where the user was in the box's document when the box was made there (a box code may go
    // in elsewhere, a paragraph box's at its paragraph's start): leaving the box's text and
    // ending its edit bring the insertion point back to it. Text typed at it lands before it,
    // so it stays after what the user types there meanwhile. kEngMarkNone when none.
    BYTE hUserMark = kEngMarkNone;
    // Link targets the working copy dropped while the code in the text still lists them: the
    // box shares the code's use of each (dropping it gives back no use). A rewrite whose new code
    // no longer lists one moves it to leftIds: its use, the old code's, then stands for nothing
    // but the saved code, until the end of the edit gives it back (after the code kept for undo,
    // or put back by a cancel, took its own).
    std::vector<WORD> keptIds;
    std::vector<WORD> leftIds;
    // The packets beside its style that the box's code standing in the text lists (the code
    // taken up, then each rewrite's): only their uses are the code's to keep. A target a command
    // gave the box in this edit and dropped before a code listed it has no use to share.
    std::vector<WORD> codeIds;
};

// A box position: a text offset in either of the two forms the text store gives (see
// BoxPosForms), and the side byte.
struct BOXPOS {
    LONG lOffset;                    // kBoxPosDetached when the node has no position
    BYTE bSide;                      // 1 when a selection is on and its anchor is at or before
};
inline constexpr LONG kBoxPosDetached = LONG(0x80000000);

// One box code the engine met in the document.
struct BOXNODE {
    WORD wPacketId;
    WORD cUses;
    BYTE bReserved;
    WORD wNumber;                    // from 0 in document order
    WORD wPage;                      // the page at the cursor when its position was last set
    BOXPOS pos;
    BOXINST* pBox;                   // null until the box is taken up
    BOXNODE* pNext;
};

// A node of the selection list.
struct BOXSELNODE {
    BOXINST* pBox;
    BOXSELNODE* pNext;
};

// Filled for a box before a command is applied.
struct BOXREF {
    BOXINST* pBox;
    BOXINST* pEditBox;
    BOXPOS pos;
    WORD wCounterId;
    BOXFILLATTR* pFill;
};

// The lists of the current document.
[[nodiscard]] BOXDOCLISTS& BoxLists();

// The two forms of offset o of the current text: counted from the top (the form of a position
// before the gap) and ~(bytes from o to the end) (the form after it, which edits before it keep).
void BoxPosForms(DWORD dwOffset, LONG* plTop, LONG* plEnd);
// The cursor's position in the form the text store gives it now, with side byte 0.
[[nodiscard]] BOXPOS BoxPosAtCursor();

// A new zero-filled instance; throws CQuillmarkException 1 when memory runs out.
[[nodiscard]] BOXINST* BoxInstNew();
// Frees the instance with both attribute blocks and its heap parts. Null does nothing.
void BoxInstFree(BOXINST* pBox);
// The number of instances made by BoxInstNew and not yet freed by BoxInstFree: whatever takes
// boxes up and lets them go (a document's release among them) leaves it as it found it.
[[nodiscard]] long BoxInstLiveCount();

// Makes a node with use count 1 and the page at the cursor, links it at the head, then adds 1
// to the number of every other node numbered at least wNumber. Answers the head node; throws
// CQuillmarkException 1 when memory runs out.
BOXNODE* BoxInsertNode(WORD wPacketId, WORD wNumber, const BOXPOS& pos, BOXINST* pBox);
// Lists a box code that is in the text already: a node as BoxInsertNode makes it, no other
// number changed. Throws CQuillmarkException 1 when memory runs out.
BOXNODE* BoxListNode(WORD wPacketId, WORD wNumber, const BOXPOS& pos, BOXINST* pBox);
// The node numbered wFrom takes wTo; the nodes between shift by one toward wFrom's old place.
// Boxes whose look depends on their number lose their rendering.
void BoxMoveNumber(WORD wFrom, WORD wTo);
// Every node numbered above n goes down by one; node n loses a use and, at none, is unlinked and
// freed with its box (unless the box is the current one).
void BoxRemoveNumber(WORD wNumber);
// The address of the box pointer of the first node numbered n, or null.
[[nodiscard]] BOXINST** BoxFindByNumber(WORD wNumber);
// The number of the node holding the box; 0 when it is not listed.
[[nodiscard]] WORD BoxGetNumber(const BOXINST* pBox);
// The number of the box code (0xDF) whose lead byte the reader has just read, the index of its
// display record: the number of the list's node at the code's position in the document text;
// for a code the list does not hold (not met yet, or in a packet's text) the box number its data
// carries (the data's first word). kBoxNoNumber when the code's data cannot be read.
[[nodiscard]] DWORD BoxGetNumber(const CODEREADER* pReader);
// The number of nodes on page wPage.
[[nodiscard]] WORD BoxCountOnPage(WORD wPage);
// 1 with the node's position in *pPos when the box is listed, else 0.
[[nodiscard]] int BoxFindNodeByBox(const BOXINST* pBox, BOXPOS* pPos);
// The address of the box pointer of the node whose side byte equals pos's and whose stored offset
// equals pos in either form, or null.
[[nodiscard]] BOXINST** BoxFindNodeByPosition(const BOXPOS& pos);
// The 16-bit box number that stands for none.
inline constexpr WORD kBoxNoNumber16 = 0xFFFF;
// The number of the first node whose side byte equals pos's and whose stored offset equals pos in
// either form; kBoxNoNumber16 when none does.
[[nodiscard]] WORD BoxNumberAtPosition(const BOXPOS& pos);
// Finds the node at oldPos (either form), stores newPos and the page at the cursor; the address
// of its box pointer, or null.
BOXINST** BoxSetNodePosition(const BOXPOS& oldPos, const BOXPOS& newPos);
// Fills a reference: the box, the edit box, the position, the working attributes' counter id and
// fill record.
void BoxMakeRef(BOXINST* pBox, BOXINST* pEditBox, const BOXPOS& pos, BOXREF* pRef);
// With no box clears the reference and answers 0; else BoxMakeRef with the box as its own edit
// box, answering 1.
int BoxFillRef(BOXREF* pRef, BOXINST* pBox, const BOXPOS& pos);
// The number of selected boxes.
[[nodiscard]] int BoxCountSelected();
// Takes box pBox out of the selection list (BoxInstFree does it for every freed box).
void BoxUnselect(const BOXINST* pBox);
// Empties the selection list.
void BoxSelectionClear();
// Frees every node, instance and selection node of the current document's lists.
void BoxListsFree();
// Frees the box lists of document hDoc as it is released (the engine's pfnReleaseDocumentBoxes,
// called once its sub-documents are released): its nodes, their boxes, its current box, its box
// under edit and its selection, each box once; the freed boxes leave the edit stack. The current
// document's lists are left as they were. A sub-document (whose lists a box's text starts as a
// copy of its parent's) frees the nodes and boxes it listed itself and nothing the documents above
// it hold; its current box is the parent's (the box whose text it is) unless a node of its own
// holds it.
void BoxReleaseDocumentLists(DOCSTATE* hDoc);
// Whether a box's look depends on its number (its caption shows the number), so that it is
// drawn again when its number changes.
[[nodiscard]] bool BoxShowsNumber(const BOXATTRS& attrs);
