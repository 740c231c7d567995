// engstate.h: ENGSTATE, the one engine state record that every engine routine reads and
// writes, and the engine heap it holds.
#pragma once

#include "engine/redrawflags.h"
#include "engine/typingsnap.h"
#include "engine/counters.h"
#include "engine/fontlists.h"
#include "engine/fontsel.h"
#include "engine/keyindex.h"
#include "engine/listtable.h"
#include "engine/markers.h"
#include "engine/numbering.h"
#include "engine/pfxcontext.h"
#include "engine/reclists.h"
#include "engine/signstate.h"
#include "engine/startstate.h"
#include "engine/undostream.h"
#include "platform/maker/dam/dam.h"
#include "engine/boxlists.h"
#include "platform/win/wintypes.h"

#include <array>
#include <cstddef>
#include <new>

// The tracking word while a movement key pressed without Shift runs: its command ends the selection.
inline constexpr WORD kEngTrackMovementKey = 0x0001;
// Bit of ENGSTATE::wChangeGroup: the open undo step takes the next changes too.
inline constexpr WORD kEngChangeGroupKeep = 0x0010;
// Bit of ENGSTATE::wChangeGroup: a command run as one undo step inside an update batch (a dialog's)
// runs; its edits are bracketed where they land even inside the batch.
inline constexpr WORD kEngChangeGroupOwnBrackets = 0x0020;

class CQMToken;
struct TEXTBUF;
struct CHARMAP;
struct VIEWSTATE;
struct DSPLISTS;
struct ENGSUBDOCLIST;
struct DOCSLOT;
struct PFXAREA;
struct STYOUTLINEREC;
struct OBJLISTREC;
struct FILHOLDER;
struct OPENCODE;
struct FMTKEYENTRY;
struct PFXIDMAP;
struct CHANGEREC;
class CAXControlList;

// Bits of DOCSTATE::bPfxChange, the prefix-change flags.
enum : BYTE {
    kEngPfxChanged = 0x01,      // a packet was added or rewritten
    kEngPfxStylesChanged = 0x04,   // the styles or outline definitions changed
};

// Bits of DOCSTATE::bFmtFlags, the formatting requests of the current document.
enum : BYTE {
    kEngFmtMovedRaw = 0x04,     // the cursor moved without formatting; the running state is stale
    kEngFmtReformat = 0x08,     // reformat from the dirty start
};

// Bits of DOCSTATE::bCommentNear, kept by the cursor refresh.
enum : BYTE {
    kEngCommentNearAfter = 0x01,    // a comment code follows the cursor
    kEngCommentNearBefore = 0x02,   // a comment code stands just before it
};

// Bits of ENGSTATE::bSlideFlags.
inline constexpr BYTE kEngSlideBack = 0x01;

// Bits of ENGSTATE::bPairFlags.
enum : BYTE {
    kEngPairBack = 0x01,        // direction: leave the paired region backwards
    kEngPairEntered = 0x02,     // the depth was 0 when a region was entered
};

// The plain-character table that a new engine starts with: 0x01 to 0x80 plain, each byte its
// own entry (0x80 is the soft space, which the fast runs count apart).
constexpr std::array<BYTE, 256> EngPlainTableInitial()
{
    std::array<BYTE, 256> a{};
    for (int i = 0x01; i <= 0x80; ++i)
        a[i] = BYTE(i);
    return a;
}

// The prefix block of a document family: shared by a document with its sub-documents and
// copied into the engine state while one of them is current. Fields in the order the engine's
// routines know them; the groups of other subsystems join at their places.
struct DOCPFXSTATE {
    DWORD adwFileValues[2];    // the two values read from prefix packet type 52 when a file loads
    WORD wFlags;               // kEngPfxKeepMarks
    BYTE bEditContext;         // the edit-context flags byte that the context stack saves; 0 at
                               // creation
    BYTE abAllOnes[6];         // set to all ones at creation (its readers name its parts)
    ENGMARKTABLE marks;        // the position markers of every text of the family, with the
                               // frozen-sides mode (ENGMARKTABLE::bMode)
    BYTE bDocNumber;           // a copy of the family's document number
    BYTE abCreated255[2];      // both 255 at creation
    BYTE bCreated62;           // 62 at creation
    PFXAREA* pArea;            // the family's prefix area (newPrefixArea), freed with the family
    // ---- The prefix context (engine/pfxcontext.h): the area the packet cache works on and,
    // in its fifth field, the current CHARMAP ----
    PFXCTXFIELDS context;
    FONTLISTS fonts;           // the prefix context's font lists (engine/fontlists.h); the
                               // context stack saves and restores them with the context
    CAXControlList* pControls; // the ActiveX control list, made in design mode at creation
    OBJLISTREC* pListObject;   // the owned list object, made at creation
    WORD wCounter;             // 0 at creation
    struct STYLETREE* pStyleTree;   // the styles subsystem's style tree object; null when none
    DWORD dwWebTablePacket;    // the packet (type 106) of the web table properties; 0 none
    DWORD dwValue77;           // the 32-bit value of the loaded file's packet 77 ('M')
    WORD wBaseStyle;           // the document's base style: the first style loaded whose name is A1 00 00 00
    BYTE bOnceNotices;         // the notices a document gives once (kEngPfxNotice*): a bit stays
                               // set from the notice's first queuing until the family is released
};
// Bit of DOCPFXSTATE::wFlags: the family's markers stay active while a sub-document of it is
// not current.
inline constexpr WORD kEngPfxKeepMarks = 0x10;
// Bit of DOCPFXSTATE::bOnceNotices: the notice that footnotes became endnotes has been queued.
inline constexpr BYTE kEngPfxNoticeNotesConverted = 0x80;
// The graphics box, comment or text box being edited (ENGSTATE::pEditedBox).
struct ENGEDITEDBOX {
    BYTE bKind;                // kind of the box record: 3 a text box kept in its own document
    BYTE bFlags;               // bits 0x07 anchoring kind; 0x04 or 0x20 on a table box
};

// Bits of DOCSTATE::bTableState (the table byte) and DOCSTATE::bTableCursor.
enum : BYTE {
    kEngTableIn = 0x01,         // the cursor is in a table
    kEngTableSelShown = 0x02,   // a table selection is shown
    kEngTableFloatingCell = 0x40,
    kEngTableEngineLayout = 0x80,   // the table engine lays the table out: cell limits stay
};
// Bits of DOCSTATE::bDocMode, the web state word.
enum : DWORD {
    kEngDocModeWeb = 0x01,      // a web document
    kEngDocModeWebForm = 0x04,  // the cursor is inside a web form
    kEngDocModeWebLineControl = 0x08,   // a web control or form code was passed on this line
    kEngDocModeWebHeld = 0x10,  // the web bit held back while the state byte is 10 or 11
    kEngDocModeWebLineCode = 0x40,      // a web code was passed on this line
    kEngDocModeWebPublish = 0x80,
    kEngDocModeWriteDepth = 0x0F000000,   // opaque elements being written as codes
    kEngDocModeWriteUnit = 0x01000000,
    kEngDocModeOpaqueDepth = 0xF0000000,  // opaque elements the formatter stands inside
    kEngDocModeOpaqueUnit = 0x10000000,
};
// Bits of DOCSTATE::bSelFlags.
inline constexpr BYTE kEngSelFlagDamaged = 0x02;   // the highlight on screen no longer matches
// Bit of DOCSTATE::bTypeover.
inline constexpr BYTE kEngTypeoverOn = 0x01;
// Bits of DOCSTATE::wSelection.
inline constexpr WORD kEngSelCellKind = 0x0700;   // the kind of a table-cell selection; 0 none
inline constexpr WORD kEngSelRectangular = 0x0020; // a rectangular block selection
inline constexpr WORD kEngSelTabular = 0x0040;     // a tabular (column) block selection

// One end of a selection as it was when the end was taken (commands/selection.h): where it lies,
// its table cell and the formatting in effect there. Handles of 0xFF are none.
inline constexpr BYTE kEngSnapNoMark = 0xFF;
struct SELSNAPSHOT {
    WORD wTextId;              // the text the place lies in (DOCSTATE::wTextId)
    DWORD iLine;               // the formatter's line-list entry holding it
    BYTE hMark = kEngSnapNoMark;   // the marker at the place
    BYTE fInTable;             // 1 inside a table cell
    SHORT nCellColumn = -1;    // the cell's column and row; -1 outside a table
    SHORT nCellRow = -1;
    WORD wCellId;              // the cell's identity; 0 outside a table
    WORD wPage;                // the page and column identity of the place
    WORD wColumn;
    SHORT x;                   // horizontal position in its line, 1/1200 inch
    WORD wFontBefore;          // the font a style code governs before the place; 0 none
    WORD wFontAfter;           // the same after it
    DWORD dwAttrs;             // the attribute bits in effect
    WCHAR16 chBefore;          // with CleanUpSpaces: the characters beside the place; else 0
    WCHAR16 chAfter;
};
// The selection's word marks (DOCSTATE::ahSelWordMarks), 16-bit handles, -1 none.
enum : int { kEngWordMarkSpare, kEngWordMarkStart, kEngWordMarkEnd, kEngWordMarkEdge, kEngWordMarks };
inline constexpr SHORT kEngWordMarkNone = -1;

// One entry of the undo step table, which is also the bracket table of deletions: a step's
// number is the serial its brackets (0xF1 codes) carry. Made by the editing layer's undo levels
// with both counts 0.
struct UNDOSTEP {
    WORD wStep;                // step number: the serial of the step's brackets
    WORD cBrackets;            // opening brackets of the step still in the text (first count)
    WORD cBefore;              // of them, those that open before the cursor (second count)
    BYTE bSpare;               // 0 when the entry is made
    WORD wKind;                // the command that made the step, or the override it set
};
inline constexpr UINT kEngUndoSteps = 300;
inline constexpr UINT kEngSerialStackMax = 16;
// One pair of the sub-document note list (engine/textpackets.h).
struct ENGSUBDOCNOTE {
    WORD wId;                  // a packet id
    WORD wFlag;                // its flag
};

// Bits of DOCSTATE::bSelMode.
enum : BYTE {
    kEngSelModeBracket = 0x01,  // bracket mode: revision pairs are written around edits
    kEngSelModeReview = 0x02,   // the document is reviewed; bracket mode when no selection
};

// The longest printer name a document keeps, in bytes.
inline constexpr UINT kEngPrinterNameBytes = 266;

// The cell of a table or floating cell whose contents the user is editing, kept by the table
// layer (tables/editedcell.h) in the document's block, so that it goes home with its document
// and comes back with it: a cell edited in one document and left after a visit to another is
// still committed then. The marker is one of the document's own.
struct EDITEDCELL {
    BYTE bKind = 0;            // 0x01 a table cell, 0x02 a floating cell, 0 none
    WORD wColumn = 0xFFFF;     // the cell's column, or a floating cell's packet id; 0xFFFF unset
    WORD wRow = 0xFFFF;        // 0xFFFF unset
    WORD wTable = 0;           // the table packet id
    BYTE hMark = 64;           // the marker where the editing began (64: none)
    BYTE bByTyping = 0;        // 1: recorded by ordinary editing
    LONG lTablePos = -1;       // where the table begins (the formatter's lTablePos): tells
                               // apart tables that have no packet yet
};

// The per-document block, copied into the engine state while the document is current. A
// document's handle is the address of its own heap record of this layout (its home). The
// block holds no pointer into itself, so whole-block copies swap documents in and out.
//
// Two pairs of fields look alike and stay apart: wContextKind is the document's sub-document
// kind (the kind of text the cursor is in while it is current) and wEditState a special editing
// state that a main text can be in too; dwDocState is the document state word that the
// after-edit walk reads and bDocState the state byte that the availability of commands reads.
struct DOCSTATE {
    // ---- The document's family, number and what selecting it swaps in (engine/doccreate.h,
    // engine/subdocs.h, engine/docrelease.h, engine/docselect.h) ----
    DOCSTATE* hSelf;           // the document's handle (its home's address); set at creation
    TEXTBUF* pTextBuf;         // the document's text, made the current text when it is selected
    DOCSTATE* hParent;         // the parent document's home record; null for a document alone
    ENGSUBDOCLIST* pSubDocs;   // the open sub-documents (engine heap), or null when none
    WORD wAnchorId;            // a sub-document's anchor: the id of the key-index anchor entry
                               // that lists it; 0 when none lists it
    VIEWSTATE* pScreenView;    // the first view (kind 2)
    VIEWSTATE* pPrinterView;   // the view carrying the current printer's fonts (kind 6)
    WORD wTextId;              // the text's id for markers: 0 the main text, else its packet id
    BYTE bDocNumber;           // the index in ENGSTATE::aDocNumbers; sub-documents share it
    BYTE bCreating;            // 1 from the start of the document's creation until it is complete
    WORD wContextKind;         // the sub-document kind: 0 main text; 1, 2, 14 notes; 3-6 headers
                               // and footers; 7, 8 watermarks; 13 comments; others further kinds
    void* pReview;             // the review record while the document is reviewed, else null
    DWORD adwLockParams[kEngTextLists];   // the record each list is locked at when selected
    void* pStylePositions;     // the style scan positions saved while the document is not
                               // current (engine heap), else null
    DAMLIST aLists[kEngTextLists];        // the 27 text-store lists
    DOCPFXSTATE* pPfxHome;     // the family's prefix block; shared with the sub-documents
    const CHARMAP* pDocCharMap;   // the document's character map
    BYTE bDocFlags;            // kEngDocFlag* bits
    DAMLIST displayList;       // the display records; made empty (record and block size 1)
    FILHOLDER* pHolder;        // the 4-byte holder object made at creation, deleted at release
    BYTE bPfxChange;           // kEngPfxChange* bits: what changed in the document's packets
    DWORD dwCompatOptions;     // the compatibility options: bit n option n (engine/compatoptions.h)
    char szPrinterName[kEngPrinterNameBytes + 1];   // the document's printer, 8-bit; empty: none
    void* pDocData;            // the per-document pointer of EngSetDocumentData
    SIGNSTATE* pSignState;     // the signature state (engine/signstate.h), or null when none

    // ---- Reformat requests and the document's editing state (engine/reformat.h) ----
    BYTE bFmtFlags;            // kEngFmt* bits
    // The dirty range counts distances to the end of the text, so edits after it leave it valid;
    // it covers the distances from dwDirtyStart to dwDirtyStart + dwDirtyExtent.
    DWORD dwDirtyStart;        // bytes from the range's start to the end of the text
    DWORD dwDirtyExtent;       // 0: a single point
    // Non-zero while a line end of this document's current paragraph took its soft return back:
    // the rest of the paragraph is laid out anew, whatever the dirty range covers
    // (format/breaks/relay.h). It stays with the document when another one is formatted between.
    BYTE fRelayParagraph;
    DWORD dwDocState;          // document state word; from 0x10000000 up an edit walks out
    WORD wEditState;           // 0 in the document's own text; else a special editing state
    BYTE bLoadState;           // bit 0x02: step over the leading codes after a load
    BYTE bModified;            // non-zero once the document was changed after its load or save
    BYTE bEmbedFonts;          // the "embed fonts" setting: a save carries the faces in use along
    LONG lLaidOutWidth;        // the widest page or line laid out since formatting last started
                               // from the top, 1/1200 inch; 0 before the first line
    DWORD dwFileTime;          // the file time of the loaded file (packet 94); 0 without one
    BYTE abFileSettings[15];   // the settings bytes of the loaded file's packet 109 ('m')
    BYTE bFileSettings86;      // the loaded file's packet 86 ('V') setting: 1, 2 or 4; 0 none
    BYTE fPacket3;             // the loaded file has a packet of type 3
    BYTE fSecondSizeFromMain;  // the loaded file had no second initial font (packet 53): the
                               // default second font takes the main font's size
    DWORD dwOpenFlags;         // the flags the document's file was opened with (engine/watchedfiles.h)

    // ---- Selection and what the availability of commands reads about the cursor's place
    // (core/availability.h) ----
    WORD wSelection;           // non-zero while text is selected; kEngSelCellKind bits
    BYTE hSavedInsertMark = kEngMarkNone;   // the insertion marker (a selection's cursor end); kEngMarkNone when none
    // The selection's state that the end of a command clears (commands/cmdframe.h).
    BYTE bSelFlags;            // kEngSelFlag* bits
    BYTE bSelAuxMode;          // the selection's auxiliary mode byte
    BYTE fHighlightOff;        // 1 while the selection highlight is switched off
    BYTE hWordAnchor = kEngMarkNone;   // the marker of the word holding the anchor; kEngMarkNone when none
    // The rest of the selection (commands/selection.h): the kind last on, the three snapshots,
    // the reselect mark, the automatic word selection's marks, the highlight cache, the
    // attribute counters and the two options.
    WORD wSelPrevKind;         // the kind that was last on; 0 nothing to reselect
    SELSNAPSHOT selAnchor;     // the anchor end (its marker is hSelAnchor)
    SELSNAPSHOT selEnd;        // the far end of a unit-mode selection
    SELSNAPSHOT selWordAnchor; // the start of the word holding the anchor
    BYTE hReselect = kEngSnapNoMark;   // a copy of the insertion point when the selection went off
    SHORT ahSelWordMarks[kEngWordMarks] = {kEngWordMarkNone, kEngWordMarkNone, kEngWordMarkNone, kEngWordMarkNone};
    LONG xHighlight;           // the insertion point's x and line when the highlight was drawn last
    DWORD iHighlightLine;
    LONG xTabularLeft;         // a tabular selection's column limits, 1/1200 inch (commands/seltabular.h)
    LONG xTabularRight;
    WORD wHighlightCellId;     // the cell of the last cell highlight
    SHORT nHighlightCellColumn;
    SHORT nHighlightCellRow;
    WORD awSelAttrCount[16];   // times each attribute is switched on inside the selection
    DWORD dwSelAnchorAttrs;    // the anchor's attribute mask
    DWORD fAutoWordSelect = 1; // 1: a character selection becomes a word selection past a word
    DWORD fCleanUpSpaces = 1;  // 1: snapshots keep the characters beside their place
    WORD wMinSpacing = 120;    // the least column gap and the least room a ruler drag keeps, 1/1200 inch
    CHANGEREC* pChangeRec;     // the go-to targets the document holds (engine heap); null until asked
    BYTE bTypeover;            // kEngTypeoverOn while typed characters replace what follows
    BYTE bPlaceFlags;          // placement flags: 0x20 hard returns go before an anchored box
    BYTE bTableState;          // kEngTable* bits: 0x01 the cursor is inside a table, 0x40 in a
                               // floating cell
    BYTE bColumns;             // non-zero in text laid out in columns; bit 0x02 the column kind
    BYTE bTableCursor;         // kEngTableIn, refreshed at each cursor refresh
    DWORD bDocMode;            // the web state word: kEngDocMode* bits (grown from a byte, whose
                               // name it keeps)
    BYTE bDocState;            // bit 0x02 withholds nearly every extended command
    BYTE bDisplay;             // bit 0x02 hidden text is shown
    BYTE bCommentNear;         // kEngCommentNear* bits: a comment code lies next to the cursor
    BYTE hPendingEdit;         // the marker of the edit in progress; a handle not in use when none
    EDITEDCELL editedCell;     // the table cell being edited in this document (tables/editedcell.h)
    // ---- Deletion brackets: the serials, the serial stack and the bracket table, which is the
    // undo step table (engine/brackets.h) ----
    WORD wSerial;              // current serial: the undo step new brackets are stamped with
    WORD wOpenSerial;          // serial of the bracket open for the current edit; 0 when none
    WORD cSerialStack;         // serials on the stack
    WORD awSerialStack[kEngSerialStackMax];   // open serials put aside, the most recent last
    WORD cUndoSteps;           // entries of aUndoSteps in use
    WORD iUndoStepLast;        // 1-based index EngUndoFindLevel found last; 0 none
    UNDOSTEP aUndoSteps[kEngUndoSteps];   // ascending by step number
    WORD cRedoSteps;           // the last cRedoSteps entries are undone steps that can be redone;
                               // the ones before them the done steps (commands/undo.h)
    WORD wStepCounter;         // the last step number handed out
    BYTE bSelMode;             // selection-mode byte: kEngSelModeBracket, kEngSelModeReview
    BYTE hSelAnchor = kEngMarkNone;   // the marker of the selection's anchor end; kEngMarkNone when none
    WORD cNotes;               // notes in the document
    BYTE bHold;                // the document's hold byte: 0x01 a range deletion leaves the undo step open
    // The document's flags that a new document takes from the user's settings
    // (engine/docdefaults.h: EngApplyNewDocumentFlags).
    BYTE bRedlineFlags;        // bits 0x06: the redline method
    WORD wRedlineChar;         // the redline character
    BYTE fRedlineCharSet;      // 1 once the redline character was set
    // The review's margin marks beside the lines that hold reviewers' marks
    // (reference/review.h): shown or not, their place (0 left margin, 2 right margin, any other
    // value alternating by page side) and their character (0: the usual ">").
    BYTE fMarginMarks;
    BYTE bMarginMarkPlace;
    WORD wMarginMarkChar;
    BYTE bDisplayFlags;        // bits 0x06: how merge codes show
    BYTE bViewFlags;           // 0x01 hypertext active, 0x02 hidden text not shown
    // The formatter's page counter joins this block with the routines that use it.
    // ---- Code insertion (engine/insertion.h, inshandlers.h) ----
    const OPENCODE* pOpenCodes;   // the document's stack of open codes, oldest first; null none
    WORD cOpenCodes;
    OPENCODE* pOpenOwned;      // the engine-heap block the engine grew pOpenCodes into; null none
    // The position table: text offsets of registered packet uses by key (format/interp/services.h).
    const FMTKEYENTRY* pPosKeys;   // null none
    UINT cPosKeys;
    WORD wPageTopFlags;        // the page-top test: both bits 0x50 at the top of a page
    ENGSTARTSTATE start;       // the formatter's state at the top of the text (engine/startstate.h)
    FNTDOCREC* fontRecord;     // the font-services record of the document's print view
                               // (format/fonts/fontdoc.h); the block's last field

    // A home record is made with new (std::nothrow) and freed with delete, both through the
    // process heap, so that the heap's failure-injection hook reaches the allocation.
    static void* operator new(size_t cb, const std::nothrow_t&) noexcept;
    static void operator delete(void* p) noexcept;

    // ---- The attribute state of the formatter's interpreter (format/interp/interp.h) ----
    BYTE attrOnCount[64];      // nesting count of each attribute 0-63
    WORD attrOnMask;           // bit n while attribute n is on; attributes 16-63 have no bit
    WORD attrTrackCount[64];   // second count per attribute, raised while wTrackWord is set
    BYTE highlightOn;          // a highlight is open
    BYTE highlightOpenColor[4] = {0, 0, 0, 0xFF};   // its colour; the fourth byte 0xFF when none
    WORD wTrackWord;           // the tracking word of the mouse and pre-dispatch layers
    WORD wProtect;             // the protection word: non-zero keeps redundant codes
    BYTE bProtectMode;         // 0x02 and 0x04 keep redundant codes; 0x02 also refuses codes
    BYTE cDeleteBracket;       // raised while a code is deleted inside a deletion bracket
    // ---- The box engine's lists of the document (engine/boxlists.h) ----
    BOXDOCLISTS boxLists;
};
// Bits of DOCSTATE::bDocFlags.
enum : BYTE {
    kEngDocFlagCreated = 0x01,
    // A sub-document shown in a window of its own: a window opened on it does not share its
    // parent document's window record binding.
    kEngDocFlagStandAlone = 0x02,
    // A sub-document kept in its parent's context: its markers rest while it is not current,
    // and its style refresh runs in the parent (one bit with both effects).
    kEngDocFlagSuspendMarks = 0x04,
    // The document may not be written back to its file (opened read-only, or a converted
    // document without its source).
    kEngDocFlagReadOnly = 0x08,
};

// One entry of a document's stack of open codes.
struct OPENCODE {
    WORD wCode;
    DWORD dwValue;
};

// One entry of the document-number table. Free while its use count is 0.
struct ENGDOCNUMBER {
    DOCSTATE* hDoc;            // the document's home record
    VIEWSTATE* pScreenView;    // its screen view
    WORD cUses;                // the document and its open sub-documents
};
inline constexpr UINT kEngDocNumbers = 256;

// The current table cell of a range deletion.
struct ENGCELL {
    WORD wTable;               // table number
    WORD wColumn;
    WORD wRow;
    WORD wCell = 0xFFFF;       // cell word; 0xFFFF none
};
// One entry of the pair table of paired-code deletions.
struct PAIRCOUNT {
    BYTE bGroup;               // code group (lead byte)
    BYTE bSubgroup;            // subgroup of the pair's opening member
    WORD wPairId;              // pair id from the code's data; 0 for most codes
    WORD cOpen;                // opening codes seen
    WORD cClose;               // closing codes seen
};
static_assert(sizeof(PAIRCOUNT) == 8, "pair table entries are 8 bytes");
// The request record the character class callback is handed: kind 13 asks for the class of ch;
// the callback clears the kind and stores the class in dwOut.
struct ENGCHARCLASSREQ {
    DWORD dwKind;
    void* pBuffer;             // the buffer registered with the callback
    WCHAR16 ch;
    DWORD dwOut;
};
struct ENGCHARCLASSHOOK {
    void (*pfn)(ENGCHARCLASSREQ* pReq);   // null when none is installed
    void* pBuffer;
};

// Bits of ENGSTATE::bLineChange.
inline constexpr BYTE kEngLineChangeNumbered = 0x01;   // a record joined the numbered list

// The fields are grouped in the record's regions, in order: engine-wide state, then the current
// document's prefix block and document block, then engine-wide state after them.
// Only the main thread touches it.
// One tab stop of ENGSTATE::aTabStops.
struct ENGTABSTOP {
    WORD wPos;                 // 1/1200 inch from the left margin
    BYTE bType;                // bits 0x60 the alignment (kEngTabAlignMask)
    BYTE bSpare;
};
static_assert(sizeof(ENGTABSTOP) == 4, "tab-stop entries are 4 bytes");
inline constexpr UINT kEngTabStops = 40;
inline constexpr BYTE kEngTabAlignMask = 0x60;
inline constexpr BYTE kEngTableGuidesOn = 0x01;
inline constexpr BYTE kEngTypeBatchHold = 0x01;
inline constexpr WORD kEngHoverOn = 0x0003;
inline constexpr WORD kEngHoverSuppress = 0x0100;

struct ENGSTATE {
    // ---- Region 1: engine-wide state before the document blocks ----
    HANDLE hHeap;              // the private heap of every engine allocation; see EngHeap
    ENGFONTSEL fontSel;        // the document fonts selected last (engine/fontsel.h)
    // ---- The document-number table (engine/docrelease.h) and the slot table (engine/docslots.h) ----
    ENGDOCNUMBER aDocNumbers[kEngDocNumbers];
    DOCSLOT* pSlots;           // the 17 slots of EngDocSlotTable; null until first used
    // The notice list of EngQueueNotice: 8-byte entries, their text pool and their count. The
    // first notice makes the list and its pool; until then the list's record size is 0.
    DAMLIST noticeList;        // ENGNOTICE records, 80 per block
    BYTEPOOL noticeText;       // the notices' texts, in 512-byte pages
    WORD cNotices;             // notices added since the engine started
    // The late-notice list of EngQueueLateNotice: ENGLATENOTICE entries (80 a block) made on
    // first use, their texts in 512-byte pages, and the count of pending late notices.
    DAMLIST lateList;
    BYTEPOOL lateText;
    WORD cLateNotices;
    // ---- The prefix context stack (engine/pfxcontext.h); the current CHARMAP is the fifth
    // field of pfx.context ----
    PFXCONTEXTSTACK pfxStack;
    ENGKEYINDEX keyIndex;      // the key index: one chain for every open document (keyindex.h)
    // The current view (pView) and its display lists (pDspLists) are the display's
    // (DSPSTATE, display/dspstate.h): the engine sets and reads them through its hooks record
    // (EngCurrentView, EngSetCurrentView in engine/enghooks.h). The redraw request stays here:
    // the engine's edits raise it midway and the display drivers serve it.
    DSPREDRAW redraw;          // the redraw request editing leaves for the display drivers
    void* pTempBlock;          // the formatter's temporary block (engine heap), or null
    DOCPFXSTATE* hPfxHome;     // the home of the embedded prefix block; null while none is current
    DOCSTATE* hDocHome;        // the home of the embedded document block; null while none is current
    BYTE cMarksHighest;        // the most markers ever in use at once, over every document
    WORD wUndoChange;          // undo change word: low byte recorder state, high byte change notices
    BYTE cSilent;              // while non-zero, deletions raise no redraw notices
    BYTE cInsertNesting;       // raised for the whole of a code insertion
    BYTE cTypingNesting;       // raised while a typing handler runs (commands/typing.h)
    BYTE cDeleteKeyNesting;    // raised while the Delete key's deletion runs (commands/deletion.h)
    BYTE fSelChange;           // 1 while the end of a command refreshes after a selection change
    DELBUFFER undo;            // the deletion buffer: the undo streams' ring (engine/undostream.h)
    PFXIDMAP* pImportMap;      // the packet id table of the text being imported (engine/pfxidmap.h)
    BYTE fRetrieving;          // non-zero while a file is retrieved into the document: loads merge
    BYTE* pWorkBuffer;         // the 7,168-byte work buffer (engine/fmtsupport.h); null until made
    WORD cNestCounter;         // the nesting counter of EngNestCounter
    BYTE fMergeClampRunning;   // 1 while EngAfterCommandCodes clamps the cursor for a merge
    BYTE fSkipPermittedRunning;   // 1 while EngSkipPermitted runs
    // The change flush (docwnd/docchange.h): a change marked on the document opens the next undo
    // step when the engine next stamps an edit.
    BYTE fDocChanged;          // the document-changed flag
    WORD wUpdateSuspend;       // update-suspension word: non-zero while updates are suspended
    WORD wChangeGroup;         // change-group bits; kEngChangeGroupKeep keeps the open step
    BYTE bChangeUpdate;        // the flush's update word: 0x01 and 0x02 when it opened a step
    BYTE fTextOnly;            // the engine's text-only mode: codes are not measured
    BYTE bOutlineState;        // outline state; bit 0x04: outline levels go to the formatter
    BYTE fOutlineLock;         // set while the outline engine rebuilds the outline: no outline view
    // Styles in the text (engine/stylecodes.h, engine/stylecheck.h).
    BYTE fStyleExpandHeld;     // non-zero while style texts are not expanded again
    BYTE bStyleEval;           // bit 0x02 while a style's text is being evaluated
    BYTE cStyleRedirectHold;   // raised by commands that insert codes on their own
    BYTE bScanState;           // what the scan met: bits 0x10, 0x20, 0x40; 0x01 while the
                               // code's data offset is noted
    DWORD dwCodeDataOffset;    // text offset of the data of the code last noted (EngNoteCodeDataOffset)
    WORD wOpenStyle;           // the open style: the style whose text the cursor is in; 0 none
    BYTE bNumberingState;      // the running numbering state of outline codes (1 to 3)
    WORD wOutlineLevel;        // the current outline level that outline codes record
    WORD wLineValid;           // non-zero while the current line is valid (EngLineSettle)
    BYTE fCounterMark;         // FmtCounterMark writes its mark while set
    WORD wRunningCounter;      // the running counter FmtCounterMark writes
    BYTE bTableSettings;       // table settings flags: 0x08 charts follow their tables
    BYTE fAltDefaults;         // the alternative defaults: system styles from their second table
    // The current outline definition (engine/outlinepackets.h: EngSetCurrentOutline) and the
    // ids of the system styles 18, 34 and 35 (EngEnsureDefaultStyles); 0 until known.
    WORD wCurOutline;
    BYTE bCurOutlineFlags;
    BYTE abCurOutlineCodes[8];
    WORD awCurOutlineIds[8];
    BYTE bCurOutlineCode9;     // the ninth level's code byte, from the companion
    WORD wCurOutlineId9;       // the ninth level's style id, the companion's word at 4; 0 none
    WORD wChainedStyle;        // the style a system-style creation writes under; 0 none
    WORD wSysStyle18;
    WORD wSysStyle34;
    WORD wSysStyle35;
    // The open line-style edit and segment edit (boxes/lines/linestylecmds.h); null when none.
    struct LINESTYLEEDIT* pLineStyleEdit;
    struct LINESEGEDIT* pLineSegEdit;
    // The open graphics-line edit (commands/glineedit.h); null when none.
    struct GLINEEDIT* pGraphicsLine;
    // The border edits (boxes/attrs/borderdata.h): the current and the one saved beneath it,
    // with their kinds (1 page, 2 paragraph, 3 column, 4 table border, 5 border style; 0 none);
    // the fill edit records of a text or table border; the attribute handler stack
    // (boxes/attrs/attrhandlers.h). Null or 0 when none.
    struct BORDEREDIT* pBorderEdit;
    struct BORDEREDIT* pSavedBorderEdit;
    BYTE bBorderEditKind;
    BYTE bSavedBorderEditKind;
    struct FILLEDIT* pFillEdit;
    struct FILLEDIT* pSecondFillEdit;
    // The fill edit's kind (1 a fill style, 0 a text-border fill) and the one saved beneath it.
    BYTE bFillEditKind;
    struct FILLEDIT* pSavedFillEdit;
    BYTE bSavedFillEditKind;
    struct ATTRHANDLERSTACK* pAttrHandlerStack;
    BYTE bTableBorderChange;   // the table border edit's changes: 0x01 border, 0x02 fill
    BYTE bXmlDocMode;          // non-zero while the document is edited as an XML document
    BYTE bTextMode;            // text-mode byte; bits 0x03 forbid word-start marks outside tables
    BYTE bLineEditFlags;       // line-edit flags; 0x40: line walks go on past a line's end
    ENGNUMSTATE num;           // the built-in counters' levels and numbering options
                               // (engine/numbering.h), set up on first use
    ENGCURFONT curFont;        // the font in effect (engine/fontlists.h)
    ENGCURFONT curFont2;       // the second font: its entry, size and actual font
    BYTE bDisplayOptions;      // the engine's display option byte: kEngDisplayCentreFonts
    BYTE bAsianMode;           // the Asian-text mode: 0 off, 1 or 2 (EngCharIsAsian)
    WORD wCurPacket;           // the current-packet word: the packet query 0x4188 names
    WORD awCodeWords[2];       // the two words EngCodeSetWordsHandler takes from a code's data
    SHORT sCodeWordsMark;      // set to -1 by EngCodeSetWordsHandler
    CTRVALUES counters;        // the document counters' values (engine/counters.h)
    BYTE abLevelMethods[9];    // each level's current numbering method (EngInsertNumberFormat)
    BYTE fDisplayChanged;      // set when a number display's text was rewritten
    BYTE bOutlineNumbering;    // kEngOutline* bits of engine/outlinenumbers.h; 0 by default
    STYOUTLINEREC* pOutlineRecord;   // the current outline definition held in memory, or null
    WORD awFixedLevels[5] = {1, 1, 0, 0, 0};   // the fixed level array of display kind 20 (one
                                              // level: value, method, width, empty set)

    // ---- Region 2: the current document family's prefix block ----
    DOCPFXSTATE pfx;

    // ---- Region 3: the current document's block ----
    DOCSTATE doc;

    // ---- Region 4: engine-wide state after the document blocks ----
    BYTE fTemplateLoad;        // 1 while a new document is filled from a template
    DOCSTATE* hDocActive;      // the document whose window the user works in; a sub-document of
                               // it may be current meanwhile; null when none
    // The current blocks (engine/docselect.h): the embedded copies while a document is current,
    // null while none is; a document being created or selected points them at its heap records
    // for a moment.
    DOCPFXSTATE* pPfxCur;      // &pfx while a document is current
    DOCSTATE* pDocCur;         // &doc while a document is current
    DOCSTATE* hDocCurrent;     // the current document's home record (its handle); null: none
    TEXTBUF* pText;            // the current text; every text-store routine acts on it
    BYTE bAtEnd;               // 1 when the last reading operation met the end (or the top)

    DAMLIST numberedList;      // ENGNUMBEREDREC records of EngNumberedListAppend
    WORD wNumberedLast;        // the number given last by EngNumberedListAppend
    BYTE bLineChange;          // kEngLineChange* bits for the formatter's line bookkeeping
    ENGRECT rcClip;            // the edges kept by EngRectListClip, document units
    LONG alRunPos[4];          // the formatter's running positions, document units; 0 at the top
    LONG lRunLine;             // the formatter's running line number; 1 at the top

    // The command frame's engine-wide state (the product-command executor and the pre-dispatch
    // switch read and change it around every command).
    DWORD dwStateFlags;        // engine state flags tested by EngStateTest; 0x2 holds font refreshes
    BYTE fStateOneFlag;        // the separate one-flag global that EngStateTest(.., 1) answers
    BYTE fUpdateClassHold;     // 1: commands do not set the display-update class
    BYTE bUpdateClass;         // display-update class of the command running (flags A & 0x0F)
    BYTE bRecentCommands;      // four-bit recent-command history, shifted right by every command
    BYTE abRecentMoves[2];     // recent-move history bytes, shifted right after every command
    WORD wCommandScratch;      // per-command scratch word, cleared before each handler
    WORD wPendingTableGroup;   // table-editing group still open (flags A & 0x0F00), 0 none
    BYTE fStayInContext;       // 1: a command run in an open context restores it at the end
    BYTE fHorzMoveMemory;      // 1 while MoveRight/MoveLeft keep their horizontal position
    WORD wGoalColumn;          // the line and screen moves' goal column, document units from the
                               // text area's left (less the page's left offset in page view)
    BYTE abLineMoveSel[2];     // MoveUp's selection bytes: [0] step over a hard return at the end,
                               // [1] the MoveDown that MoveUp runs itself is running
    BYTE bSlideFlags;          // kEngSlideBack: leave an unusable position backwards, not forwards
    BYTE bPairedCodeState;     // the paired-code state the formatter keeps: 0x04 and 0x80 inside a
                               // paired style, 0x08 read by the backward moves
    BYTE fNavFound;            // the navigation found flag: the last go-to reached its target
    BYTE fNavSearch;           // set while a go-to command runs its search through the find engine
    // The cursor history (commands/history.h): six marker handles, oldest first (0xFF empty),
    // the documents they belong to, the position index (0 to 6) and the run timer (0 none).
    BYTE abHistory[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    DOCSTATE* ahHistoryDoc[6];
    BYTE bHistoryIndex;
    DWORD dwHistoryTimer;
    BYTE fNewDocHold;          // 1 while a new document holds display updates
    BYTE bMouseInput;          // mouse-input state; bit 7 holds display updates
    BYTE fTypingRun;           // 1 while a run of typed characters continues
    BYTE fDisplayEdit;         // the display-edit flag
    BYTE fTableTyping;         // 1 while typing goes into a table-cell selection
    BYTE fTableSelAnchor;      // 1 when the shown table selection has its anchor set
    BYTE fRepeatSuppressed;    // 1 while repeated updates are suppressed
    BYTE fRevealHold;          // 1 while the reveal-codes pane is not refreshed
    // ---- Code predicates, stepping and reformat requests (engine/predicates.h, stepping.h,
    // reformat.h). Read by the predicates; written by the editing commands that own them. ----
    BYTE bMergeState;          // bit 0x02: group 0xDE is no neutral code for text-level scans
    DWORD dwMergeCodes = 1;    // merge-code switch: 1 normally, 0 while an operation reads 0xDE as a tab
    BYTE bSpacesForCodes;      // 1 while a word scan reads some codes as spaces
    BYTE bModeM;               // mode bits 0x01 and 0x02, set by product command 0x03A8
    BYTE bRevealCodes;         // reveal-codes display state; bits 0x03: shown
    BYTE bOptionA = 0x54;      // engine option byte A; bit 0x10 makes 0x1DD4 no neutral code
    BYTE bOptionB;             // engine option byte B; bit 0x80 makes 0x3AD4/0x3BD4 neutral
    BYTE bEditOptions;         // edit options: 0x10 hard-break walk, 0x80 mark-code skip, 0x84 hold
    BYTE bEditOptions2;        // second edit option byte: 0x80 skip to 0x04E2/0x05E2 after an edit
    BYTE bCompatFlags;         // the compatibility byte: kEngCompatFlag* bits (commands/prefcommands.h)
    // The plain-character table: a byte is plain when its entry is not 0, and the fast runs store
    // the entry in place of the byte; 0x01 to 0x80 start plain, each its own entry.
    std::array<BYTE, 256> abPlain = EngPlainTableInitial();
    BYTE bFastPathOff;         // bit 0x01 stops both fast character runs
    WORD wPairDepth;           // paired regions (codes of kinds 2 and 3) that enclose the cursor
    BYTE bPairFlags;           // kEngPair* bits
    BYTE bUpdateRequest;       // bit 0x01: a view update is pending
    WORD cUpdateBatch;         // nesting of edits that form one undo step
    DOCSTATE* hBatchDoc;       // the current document as the outermost batch began; null outside
    WORD wBatchSerial;         // its current undo step then: a later one was opened in the batch
    BYTE bMoveOptions;         // 0x02 5.1 cursor movement, 0x01 automatic code placement off
    WORD cRefreshHold;         // refreshes held back while a larger operation runs; also the
                               // quiet-command depth that quiet commands raise around their handler
    WORD cRefreshDepth;        // raised while a held refresh runs
    WORD cUpdateDefer;         // update deferral levels opened by EngBumpCounter; FrmEndDeferredUpdate
                               // closes one
    WORD wRefreshWord;         // refresh bits of the mouse and table code: 0x02 a table selection
                               // refresh runs; 0x01 and 0x40 a table cell drag refreshes its bars
    WORD cDrawWaiting;         // document ranges asked to be drawn while drawing was held back
    BYTE fScrollPending;       // the scroll range must be measured from the text again
    BYTE bEngFlags;            // kEngFlagScrollLock: commands do not scroll to the insertion point
    BYTE bPassOn;              // pass-on mode: inserted codes go to a collecting context (an SGML
                               // entity's), not into the text; the format-as-you-go rules stay idle
    WORD awScrollLength[16];   // the scroll range last stored for each view kind, scroll units
    BYTE fScrollRangeForce;    // non-zero: the next EngUpdateScrollRange stores the formatted
                               // height and page count though unchanged (a zoom sets it)
    BYTE fRevealNotice;        // the reveal-codes pane is told of commands (EngNoteCommandForCodes)
    BYTE fClickPastText;       // option: a click past a line's text sends command 1245
    DWORD iPointLineLast = 0xFFFFFFFF;   // the line and cursor offset EngGotoDocPointToken last
    DWORD dwPointOffsetLast;             // refreshed the selection extent for
    WORD cReformatDepth;       // raised while EngReformatLine runs
    BYTE bSelectionKeep;       // selection-keep byte, cleared while a line is re-established
    BYTE bBlankDoc;            // cached answer of EngDocIsBlank
    BYTE bTableOption;         // table option: line walks go on over table codes
    BYTE bLineWalkStop;        // FmtAdvanceLine walks one line end only
    BYTE bLineWalkHook;        // FmtAdvanceLine runs the page and line hooks
    BYTE bDisplayBits;         // bit 0x01: the after-top display bit
    // ---- Text held in packets (engine/textpackets.h) ----
    BYTE bTextSaveMode;        // kEngTextSaveOff: open texts are not written back to packets
    ENGSUBDOCNOTE* pSubDocNotes;   // the sub-document note list (engine heap), null until used
    WORD cSubDocNotes;         // its pairs in use
    WORD cSubDocNotesRoom;     // its pairs allocated
    BYTE bSubDocState;         // bit 0x01: the flag of the last pair added
    BYTE fTrimTopCodes;        // 1: a text over the length limit loses its top codes first
                               // (engine/subdoctexts.h)

    // ---- What the availability of commands reads (core/availability.h) ----
    BYTE bDragSelect;          // bit 0x01 while a mouse selection drag runs
    BYTE bComposing;           // non-zero while an input-method composition runs
    BYTE bSubstructEdit;       // the graphic editing state; 0 when no sub-structure is edited
    // What the formatter's line-state step reads and writes (FmtLineStateStep): the table-edit
    // flag byte (0x20 and 0x40 together: the cells wait for an empty token), the top that graphic
    // editing state 1 keeps as the sum of a base and an offset, and the text-patch flag byte
    // (0x01: no patch) with the text position whose 16-bit word is cleared once it is in the window.
    BYTE bTableEditFlags;
    LONG lSubstructBase;
    LONG lSubstructOffset;
    WORD wSubstructTop;
    BYTE bTextPatchFlags;
    DWORD dwPatchPos;
    BYTE bValidating;          // 1 while the availability test runs a parameter validator
    ENGEDITEDBOX* pEditedBox;  // the box, comment or text box being edited, or null
    // Comments (engine/comments.h): the nesting of comment open requests, the widest comment
    // of the nesting plus the view's left offset, the width kept for a formatting mode, and the
    // code-insertion state byte (bit 0x01 while the labels-off code goes in).
    WORD cCommentNest;
    LONG lCommentWidthMax;
    LONG lCommentSavedWidth = 1200;
    // The text's line width and right limit as they were before each open comment of the
    // nesting set its own, put back as the comment is left (index: the nesting depth - 1).
    LONG alCommentParentWidth[4][2];
    BYTE bCodeInsertState;
    // The current labels file path (engine/labels.h), 8-bit text of up to 260 bytes.
    char szLabelsFile[261];

    // ---- Hyphenation and the document language (core/optlibs.h reads them; the formatter
    // keeps them) ----
    BYTE bHyphenFlags;         // kEngHyphen* bits
    WORD wHyphenInner;         // the first value handed to the hyphenation module (inner limit)
    WORD wHyphenOuter;         // the second value (outer limit)
    WORD wDocLanguage;         // the current document language: two letters, the first in the low
                               // byte; 0 until set, read as the suite language

    // ---- The application bar's units (frame/appbar reads them) ----
    BYTE bStatusUnits;         // the unit the position box shows positions in (0 to 5: the inch
    BYTE bStatusUnits2;        // mark, i, cm, mm, p, w) and its second copy, set together

    // ---- Quick font, graphic-line editing and object clicks (core/quickfont.cpp,
    // core/lineedit.cpp); the formatter and the box layer keep them ----
    WORD wAttributes;          // attributes in force at the cursor, bit n attribute n; the
                               // appearance attributes 7 to 15 are kEngAppearanceMask
    BYTE bMarginRelease;       // 1 while BackTab runs the back tab 0x00A6: it releases the margin
    BYTE fAltTabMode;          // the alternate tab mode: BackTab releases no margin
    BYTE fApplyAtCursor;       // 1 while an attribute command runs for a quick font that
                               // selected nothing, so it applies at the cursor
    BYTE bBoxSelection;        // non-zero while one or more boxes are selected
    BYTE fSelectMode;          // 1 while the select key keeps a selection growing with every
                               // move (SelectToggle, SelectMode 1); commands/keycommands.h
    DWORD dwObjectEdits;       // raised before a command opens or ends the editing of an object
    // ---- The selection a movement command opened (EngSelectStart) and AppEndModalState
    // closes (core/appservices.h) ----
    struct ENGSELBRACKET {
        BYTE bMoveFlags;       // bit 0x02: the bracket is held open
        BYTE cDepth;           // brackets open
        BYTE hReturnMark;      // the place to return to; kEngMarkNone when none
        BYTE fEndPending;      // the command's end-of-command housekeeping is due
        BYTE fOpenedRefresh;   // the bracket opened the deferred-refresh count (cRefreshHold)
    } selBracket{0, 0, kEngMarkNone, 0, 0};

    // ---- The edit-mode (input-method) word and the as-you-go correction words (core/
    // appservices.h writes them from the settings and the input-method tracker) ----
    DWORD dwModeFlags;         // the edit-mode word (kEngMode* bits); bits 0x01 and 0x02 lock it
    // The typing fast path (format/fonts/typingpath.h): the counters beside the mode word and
    // the snapshot TblSnapshotTypingLine takes when a typing mode is granted.
    WORD wTypedChars;          // typed characters counted (bit 0x04 of the mode word)
    WORD wTypedChars2;         // the second typing counter
    WORD wProcessedChars;      // characters the formatter has processed since
    struct ENGTYPINGSNAP {
        DWORD iLine;           // mode 0x10: line-list index of the typing line
        LONG yLine;            // its vertical position by the view's orientation
        WORD wBaseline;        // its screen baseline word
        WORD wKindFlags;       // its DSPLINE::kindFlags
        DWORD iCursorLine;     // mode 0x20: the cursor's line index
        LONG alScroll[2];      // the window's two scroll positions
        DWORD dwOffset;        // the cursor's text offset
        DWORD iFirst;          // first line-list index
        DWORD iSecond;         // second line-list index
        WORD wColumn;          // inside a table: the table column
        WORD awRowWords[2];    // the two row words of the cell
        DWORD dwRow;           // the current row of columns (with kEngModeInColumns)
    } typingSnap;
    BYTE abNoTypingDefer[3];   // engine flag bytes that forbid deferred typing while non-zero
    BYTE capsLockFixPending;   // the caps-lock correction recased a word; the next key may undo it
    WORD awComposition[2];     // the two composition words of the input method
    BYTE bAutoFlags1;          // kEngAuto1* bits
    BYTE bAutoFlags2;          // kEngAuto2* bits
    DWORD dwQuickSymbols;      // bit 0x01: QuickSymbols
    DWORD dwSentenceSpaces;    // spaces at the end of a sentence
    WORD awSmartQuotes[4];     // single open, single close, double open, double close
    BYTE bAutoFlags3;          // kEngAuto3* bits (the format-as-you-go switches past the second byte)
    BYTE cAutoChange;          // raised while a format-as-you-go rule edits: its edits run no rule

    // ---- Deletion brackets, review and revision marks (engine/brackets.h, deletion.h) ----
    BYTE cBracketSuppress;     // raised while a bracket is written: stepping leaves pairs alone
    BYTE bEditMode;            // kEngEditMode* bits
    BYTE bEditFlags;           // kEngEditFlag* bits, set by the revision-mark writers
    WORD wAuthorAtCursor;      // author of the revision the cursor is in; 0 none
    WORD wAuthor;              // the current author (the user's revision author id)
    BYTE fAuthorValid;         // 1 when wAuthor is valid
    WORD wRevisionAuthor;      // author of the open revision pair; 0xFFFF after its end mark
    BYTE fRevisionPending;     // a revision delete-start mark waits for its end mark
    BYTE bRevisionRecord;      // kind of the last revision delete mark written: 'X' or 'Y'
    BYTE bChangeKind;          // change-kind byte; kEngChangeNoMerge bits keep runs apart
    BYTE bEditState;           // kEngEditStateReformat (E)
    BYTE bPageLayoutReq;       // page-layout requests: kEngPageReq* bits
    BYTE bLayoutReq2;          // second layout request byte: kEngLayoutReqH1, H2
    BYTE bLayoutState;         // bit 0x02 (kEngLayoutStateH1): every deletion raises H1
    BYTE bModeB;               // engine's second mode byte; bit 0x01 every deletion raises R1
    BYTE bFmtPassRunning;      // 1 while a formatting pass runs
    BYTE bFmtStateBits;        // format state bits (0x05 raised by a deletion)
    BYTE bLineStateBits;       // line state bits (0x03 raised while lines are kept)
    BYTE fKeepLines;           // 1 while lines are kept
    BYTE cEditNesting;         // raised while an edit runs inside another one

    // ---- Delete key and range deletion (engine/rangedelete.h, pairdelete.h, wordscan.h) ----
    BYTE bDeleteMode;          // kEngDeleteModeS: set by EngSetReformatFlag, cleared by EngDeleteStep
    BYTE bTableDelete;         // table deletion byte: 0x80 a range deletion moves cell by cell
    BYTE bTable2;              // second table byte: 0x02 the range deletion stays in its cell
    ENGCELL cell;              // the current table cell
    BYTE bBracketStep;         // bracket-step byte: 0x02 while EngDeleteToMark passes a bracket
    BYTE cRangeDelete;         // raised for the whole of a range deletion
    BYTE cEditMarking;         // edit-marking counter, raised for the whole of a range deletion
    BYTE fRangeDeleted;        // set at the end of every range deletion that ran
    DWORD dwSpaceSetting;      // word-space clean-up runs only when it is 1
    BYTE bToolsState;          // the writing-tools state byte; 0x02 while a pending pair is removed
    BYTE fToolsPending;        // the tools of the pending 5/4 pair of state codes; 0: none pending
    WORD wToolsSerial;         // the writing-tools serial stamped into every new state code
    BYTE bToolsActive;         // the writing tools on for the document, one bit each
    WORD wProofPassOver;       // non-zero: the proofing skip passes a code that is not neutral
    BYTE bProofing;            // the proofing byte: kEngProofJobRunning (tools/checkjob.h)
    BYTE bTypingModal;         // a modal state holds: no typing check
    BYTE bTypingMacro;         // a macro runs: no typing check
    BYTE bTypingFormat;        // the format state byte; bit 0x04 stops the typing check
    BYTE bSecondMode;          // the second mode byte; set, the backward position walks stop
    WORD wSecondRegionDepth;   // the second region depth: 0x11D4 regions around the cursor
    WORD cToolsWords;          // the writing-tools word counter, copied into a run at its start
    WORD awWordList[64];       // the word list of EngPushWord
    WORD cWordList;            // its words in use
    PAIRCOUNT* pPairs;         // the pair table (engine heap), null until first made
    WORD cPairs;               // its entries in use
    WORD cPairsRoom;           // its entries allocated
    BYTE cPairDeleteDepth;     // paired deletions running inside each other
    BYTE cPairsPass;           // raised while a 0xF2/0xF3 or revision-mark pair is deleted
    BYTE fPairReplay;          // 1 while recorded paired codes are replayed
    ENGCHARCLASSHOOK charClass;   // the installed character class callback (EngCharCallback)

    // ---- Code insertion (engine/insertion.h, inshandlers.h, pagetext.h) ----
    BYTE bInsMode;             // kEngInsMode* bits
    BYTE fReplaceMode;         // typing replaces: codes go in at the cursor
    BYTE bSgmlMode;            // SGML mode byte: 0x08, 0x01 and 0x80 steer 0x20E1
    WORD wCurrentStyle;        // the style being evaluated; 0 none
    BYTE bNameState = 0xFF;    // 0x0AD4's name state; 0xFF not set
    WORD wNameState2 = 0xFF;   // 0x0CD4's name state; 0xFF not set
    BYTE bStateByte26;         // state bytes of 0x26D4, 0x34D4, 0x42D4: bit 0x01 in effect
    BYTE bStateByte34;
    BYTE bStateByte42;
    BYTE bPageTextOption;      // bit 0x01: merged page texts are flushed at once
    BYTE bPageTextState;       // bit 0x02 while a page text is moved by the default insert
    WORD wLastPageTextId;      // the packet of the last 0x15D1 written; 0 none
    // The page the formatter began last (engine/pagerecord.h).
    DWORD dwPageTextStart;     // its starting text offset
    WORD wPageBase;            // the formatter's page counter when it began
    BYTE cInsertInner;         // the second counter, raised around the edit marking of an insertion
    BYTE bInsFilter;           // the insertion filter byte: 0x01 style codes, 0x02 margins and
                               // labels, 0x04 page-level codes are filtered
    BYTE fChangedOutsideGroup; // a raw walk passed text outside any undo group (format/interp/bracketrun.h)
    DWORD adwSelCache[8];      // the selection display's cache, cleared when an insertion takes
                               // the cursor state at the anchor

    // ---- Tab stops, zoom and window glue (engine/tabstops.h, windowglue.h, docroutines.h) ----
    ENGTABSTOP aTabStops[kEngTabStops];   // the tab stops in force, ascending by position
    WORD wZoomH;               // document units per screen pixel across, scaled by 100 / zoom
    WORD wZoomV;               // the same down the screen
    BYTE bTableGuides;         // table-guides setting: kEngTableGuidesOn shows the guides
    WORD wViewUpdateKind;      // view update kinds requested since the views were last updated
    WORD wHover;               // display hover bits: kEngHoverOn while hovering shows; kEngHoverSuppress
    BYTE fHoverHold;           // 1 while hovering is held off
    TEXTBUF* pTypedText;       // the text buffer typing went into last; another one re-runs the
                               // formatter's page-break check before the next typing
    BYTE bTypeBatch;           // kEngTypeBatchHold: a batch run holds typing, texts are not typed
    BYTE fIdleHover = 1;       // the idle switch: 0 keeps the idle gate from running
    WORD cHovers;              // hovers taken by the idle gate
    BYTE bHoverDoc;            // the number of the document the last hover was taken in
    int cxMainClient;          // the main window's client width when the scroll bar was placed, pixels
    int cyMainClient;          // its height
    int cMainClientMin;        // the smaller of the two
    BYTE bSelHold;             // selection hold byte: 1 while a movement selection is held
    BYTE bSelHold2;            // its companion byte
    SHORT nAnchorColumn;       // the anchor column a directed selection start computed

    // ---- Start-up and the settings layer (core/settings.h, core/settingreaders.cpp) ----
    BYTE bRecoveryFlags;       // kEngRecover* bits
    BYTE bUndoOptions;         // kEngUndoNotInDocument: undo levels are not saved with documents
    WORD cUndoLevels = 10;     // the undo steps kept (1 to 300)
    BYTE fRestrictedFormat;    // clips carry only the 0xD4 0x1C state code (commands/clipwrite.h)
    DWORD cTypedStats;         // characters typed, for the document statistics
    DAMLIST startList;         // start-up's engine list: 10-byte records in 1,024-byte blocks (core/startdocs.h)
    WORD wDocKind;             // the kind of the document made last: kEngDocKindStartup for a new blank one
    BYTE fDocCreating;         // set while the start-up document is made
    BYTE cTemplateApply;       // depth of template applications under way
    BYTE fBlankPending;        // a new document is blank until its template or first edit says otherwise
    BYTE fRunningUserFunction; // set while a template's user function runs for a document event
    WORD wInsertMode;          // the insertion mode a new document window takes: 0 insert,
                               // bit 0x01 typeover

    // ---- Print settings the program keeps itself rather than in the print-settings object
    // (print/printcmds.h) ----
    BYTE bPrintQuality = 0x33; // bits 0-1 text quality, bits 4-5 graphics quality: 0 not printed, 1 to 3
    BYTE bInkColour = 1;       // 0 black, 1 full colour, 2 solid colour (not dithered)
    BYTE bOutputBins = 64;     // 0x01 sorted, 0x02 in groups, 0x30 to bins, 0x04 offset jogger;
                               // 64 alone: no output option
    DWORD dwBinMask;           // the bins to mark, one a byte, the first bin in bits 24-31
    BYTE bPrintOption;         // the print option bits that the printer operations read
    BYTE fSummaryChanged;      // set when the document summary was rewritten or deleted
                               // (files/summary.h); the print dialog and the save read it
    // The summary's field table (files/sumfields.h): its entries on the engine heap, so that
    // they go with the heap when the state is reset, and their count.
    void* pSummaryFields;
    int cSummaryFields;
    // The resolution code and custom dots per inch as they were when the print dialog last opened.
    LONG lSavedResolution;
    LONG lSavedDpiX;
    LONG lSavedDpiY;

    // ---- The vertical layout window of a note or sub-document text (engine/subdoctexts.h) ----
    LONG yLayoutTop;           // where laying out starts
    LONG yLayoutBottom;        // the lower bound
    WORD wLayoutStep;          // the step counter
    WORD wLayoutStepBase;      // its base

    // ---- Sub-documents and their texts (engine/subdocopen.h, engine/subdoctexts.h) ----
    DOCSTATE* hNoteDoc;        // the current note (or header) document; null when none
    WORD wNoteId;              // its packet id; 0 when none
    BYTE bHeaderOption;        // the open header's option byte, written back when it changed
    BYTE fMeasureClearsWords;  // EngMeasureSubDoc clears words 0, 4 and 6 of the parent's record
    BYTE bHeaderState;         // bit 0x01: a header code's second id holds the text to edit
    BYTE bHeaderOrFooter;      // 1 while a header is being opened from its menu, 0 for a footer
    LONG alHeaderExtent[2];    // the extent pair of an open header's first line
    WORD awNoteState[2];       // the note state a note's layout copies from its note record
    BYTE abNoteState[10];
    BYTE bSubDocEdit;          // kEngSubDocEdit* bits (engine/subdocopen.h)
    BYTE bFmtState;            // the formatter's state byte: kEngHeaderOptionChanged bits raised
                               // when a header's option byte was written back

    BYTE fTrailingCodes;       // the trailing-code flag: EngBackOverSkipCodes steps back over skip codes
    BYTE bNoticeFlags;         // the engine's notice flags: kEngNoticeBracket while a bracket's notice runs

    // ---- The packets a native write rewrote for the file (engine/fontlists.h): their former
    // data, oldest first, from the write's preparation to the restore after it; null otherwise ----
    ENGFONTREWRITE* pFontRewrites;

    // ---- The box-mode flags (kEngBoxMode*) and the edit counter, raised around edits that a
    // bar makes outside a command (the table size picker's new table) ----
    BYTE bBoxModeFlags;
    WORD cEditCounter;

    // ---- The code flags a code's writer marks (FrmSetCodeFlags: bit 0 set, bits 4 and 5
    // cleared) and the tab setting (bit 0: a tab leader code goes before each tab written,
    // FrmPutTabLeaderCode) ----
    BYTE bCodeFlags;
    BYTE bTabSetting;

    // ---- The pane document: a document the engine names to be shown beside the view in a frame
    // that tracks panes (DOCWNDINFO::paneTracking). Nothing names one yet. A drawing of the view
    // brings it up to date first (FrmSyncPaneDocument) while kEngPaneDocShown is set, and marks
    // that it did (kEngPaneDocSynced, fPaneUpdated) ----
    DOCSTATE* hPaneDoc;        // null: none named
    WORD wPaneDisplayFlags;    // kEngPaneDoc*
    BYTE fPaneUpdated;
};
// Bits of ENGSTATE::wPaneDisplayFlags: bit 7, and bit 0x40 of the second byte.
inline constexpr WORD kEngPaneDocShown = 0x0080;
inline constexpr WORD kEngPaneDocSynced = 0x4000;
// Bits of ENGSTATE::bBoxModeFlags.
inline constexpr BYTE kEngBoxModeTableInText = 0x01;   // a table from the bars goes into the text, never drawn as a box
inline constexpr BYTE kEngNoticeBracket = 0x02;
// Bits of ENGSTATE::bInsMode, the engine's mode byte for insertion.
enum : BYTE {
    kEngInsModeAttrMark = 0x02,   // an attribute switched over a selection keeps a marker
    kEngInsModeWalkStop = 0x08,   // the backward walk of an insertion does not run
    kEngInsModeNoPlace = 0x10,    // restated counterparts are not placed by order
};
// Bits of ENGSTATE::bRecoveryFlags.
enum : BYTE {
    kEngRecoverRequested = 0x80,   // the "recover" switch was given
};
// Bits of ENGSTATE::bUndoOptions.
enum : BYTE {
    kEngUndoNotInDocument = 0x04,
};
// Bits of ENGSTATE::bAutoFlags1 and bAutoFlags2, the corrections made while typing.
enum : BYTE {
    kEngAuto1Capitalize = 0x01,        // capitalise the first letter of a sentence
    kEngAuto1TwoCapitals = 0x02,       // correct two initial capitals
    kEngAuto1SingleQuotes = 0x04,      // single smart quotes
    kEngAuto1DoubleQuotes = 0x08,      // double smart quotes
    kEngAuto1QuotesNumbers = 0x10,     // regular quotes after numbers
    kEngAuto1SingleSpace = 0x20,       // double to single space in a sentence
    kEngAuto1Vuvuv = 0x40,             // VuvuvIvovevo
    kEngAuto1TabsIndent = 0x80,        // tabs to indent
    kEngAuto2CapsFix = 0x01,
    kEngAuto2QuickBullets = 0x02,
    kEngAuto2QuickLines = 0x04,
    kEngAuto2QuickOrdinals = 0x08,
    kEngAuto2DavidOvezs = 0x10,
    kEngAuto2ZovezUderi = 0x20,
    kEngAuto2ExceptionList = 0x40,     // create the exception list automatically
    kEngAuto2ReplaceWord = 0x80,
    kEngAuto3Dashes = 0x01,            // hyphens to dashes
};
// Bits of ENGSTATE::dwModeFlags, the edit-mode word of the input-method tracker and of the
// typing fast path (format/fonts/typingpath.h).
enum : DWORD {
    kEngModeLocked = 0x01,         // 0x01 and 0x02 lock the word
    kEngModeBusy = 0x02,
    kEngModeTypedCounted = 0x04,   // a typed character was counted
    kEngModePlainTyped = 0x08,     // only plain text was typed
    kEngModeTypingLine = 0x10,     // typing mode: only the typing line is drawn
    kEngModeTypingPart = 0x20,     // typing mode: only the typed part is drawn
    kEngModeAnswerLine = 0x40,     // answer bit of the typing-line check
    kEngModeAnswerPart = 0x80,     // answer bit of the typed-part check
    kEngModeKeepTyping = 0x100,    // mode 0x20 may be granted while a redraw is requested
    kEngModeInCell = 0x200,        // typing inside a table cell
    kEngModeCellRows = 0x400,      // refinement of kEngModeInCell by the cell's row words
    kEngModeInColumns = 0x800,     // typing inside a row of columns
    kEngModeRangeVariant = 0x2000, // variant of the typed-range check
    kEngModeLineCleared = 0x4000,  // set when bits including 0x10 are cleared
    kEngModeKeepTyping2 = 0x8000,
    kEngModeSnapExtra = 0x10000,   // the snapshot recorded its extra value
    kEngModePreviewCheck = 0x20000,// the style preview tests the typing line first
    kEngModeRetake = 0x40000,      // the snapshot may be retaken while 0x100 is set
    kEngModeExtended = 0x80000,    // a check extended the typed range
};
// The appearance attributes 7 to 15 of ENGSTATE::wAttributes.
inline constexpr WORD kEngAppearanceMask = 0xFF80;
// Bits of ENGSTATE::bHyphenFlags.
enum : BYTE {
    // The two prompt bits PrefHyphenation sets: 0 (always) both, 1 (never) 0x01 alone, 2 (when
    // required) 0x02 with 0x01 left as it was.
    kEngHyphenPromptA = 0x01,
    kEngHyphenPromptB = 0x02,
    kEngHyphenPromptMark = 0x04,   // a prompt run marks itself with kEngHyphenPrompted
    kEngHyphenPrompted = 0x10,
};
// Bits of ENGSTATE::bCompatFlags, set by the compatibility options 0 and 5.
enum : BYTE {
    kEngCompatFlagMinimumHeightBoxes = 0x04,
    kEngCompatFlagOption5 = 0x08,
};
// Bits of ENGSTATE::bEditMode.
enum : BYTE {
    kEngEditModeReview = 0x01,    // review mode for the current change: another author's text is kept
    kEngEditModeRevisions = 0x02, // revision marking is on
    kEngEditModeFullStep = 0x04,  // kept codes are stepped over with full formatting (Delete then
                                  // echoes nothing; MoveLeft stops before 0x59D4)
};
// Bits of ENGSTATE::bEditFlags.
inline constexpr BYTE kEngEditFlagRevision = 0x02;   // a revision mark was written
inline constexpr BYTE kEngEditFlagReformat = 0x08;   // the document is to be reformatted
// Bits of the deletion's request bytes.
inline constexpr BYTE kEngFmtReformat2 = 0x10;       // R2, in DOCSTATE::bFmtFlags
inline constexpr BYTE kEngChangeNoMerge = 0x8F;      // ENGSTATE::bChangeKind
inline constexpr BYTE kEngEditStateReformat = 0x20;  // E, in ENGSTATE::bEditState
inline constexpr BYTE kEngEditStateLineUpdate = 0x04;   // the line-update step always searches
enum : BYTE {
    kEngPageReqP1 = 0x10,
    kEngPageReqP2 = 0x20,
    kEngPageReqR1Mask = 0x84,   // either bit makes every deletion raise R1
};
enum : BYTE {
    kEngLayoutReqH1 = 0x08,
    kEngLayoutReqH2 = 0x18,
    kEngLayoutStateH1 = 0x02,
};

// The engine state.
extern ENGSTATE g_eng;

// The engine heap: the private heap whose handle the engine state holds, made on first use.
// Null only when no heap can be made.
HANDLE EngHeap();
// Frees a block of the engine heap; null is allowed.
void EngHeapFree(void* p);

// The engine's release sequence for its global records, in this order: the notice and start
// lists, the display's error and named-entry lists (g_engHooks.pfnReleaseDisplayLists), the
// notice texts' buffer, the late notices, the numbered list, the
// string pool (its global block list), the deletion recorder's stores, the calculation records'
// texts (g_engHooks.pfnReleaseCalcTexts) and last the key index's levels. Each release clears
// what it freed, so the records can be used again and a second run finds nothing to free.
void EngReleaseGlobals();
// The engine clean-up, the handler of product command 0x00F2 (which the exit sends):
// EngReleaseGlobals; answers 0.
int EngCleanUpCommand(CQMToken* pToken);
// Frees what the engine holds for the whole run (EngReleaseGlobals), the view tables and the
// engine heap, and clears the engine state, as at start.
void EngStateShutdown();
