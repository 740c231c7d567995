// drawctx.h: DRAWCTX, the page drawer's context: on the drawer's stack, shared with the
// page-level and line drawing routines and with the view operations that erase and compose
// display lines.
#pragma once

#include "display/driver/drawreq.h"
#include "display/lines/dsplists.h"
#include "display/lines/lineattr.h"
#include "engine/linestaterec.h"
#include "engine/readers.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

// Bits of DRAWCTX::flags.
enum : WORD {
    kDcBordersDrawn = 0x0001,      // the page's borders and table rows are drawn already
    kDcRangeOpen = 0x0002,         // the requested range is not yet complete
    kDcReformat = 0x0004,          // reformat mode
    kDcFurniture = 0x0008,         // draw page furniture
    kDcSkipContinued = 0x0010,     // skip lines continuing from an earlier page
    kDcRedrawAfterObjects = 0x0020,// lines must be drawn again after the page objects
    kDcRectsCollected = 0x0040,    // rectangles were collected for the overlap pass
    kDcChangedOnly = 0x0080,       // only lines marked changed
    kDcCellPosition = 0x0100,      // the line reads its text from the position the cell set-up
                                   // chose, and its line end puts the reader back there
    kDcFrontLayer = 0x0400,        // second call of the box drawer (front layer)
    kDcCellFillsRow = 0x0800,      // the current cell fills its row
    kDcOutsideWalk = 0x1000,       // lines are drawn outside the normal walk
    kDcCellFillUnderText = 0x2000, // the cell's fill stands under its lines' text already (their
                                   // erase drew it): a frame drawn over the text draws no fill
    kDcRefreshLine = 0x4000,       // refresh the line rectangle at the line end
    kDcNoPlaceholders = 0x8000,    // boxes get no placeholder drawing (printing)
};

// Bits of DRAWCTX::displayFlags (and of the view's line-flag word).
enum : WORD {
    kDcDispUnderlineSpaces = 0x0001,
    kDcDispUnderlineTabs = 0x0002,
    kDcDispKerning = 0x0004,
    kDcDispSpellMark = 0x0008,
    kDcDispHighlight = 0x0010,
    kDcDispReviewerColour = 0x0020,
    kDcDispProofingOff = 0x0080,
    kDcDispGrammarMark = 0x0100,
    kDcDispUnderlineStyle = 0x0E00,
    kDcDispOwnUnderlineColour = 0x1000,
};

// DRAWCTX::marginFlags and printSettings.
enum : BYTE {
    kDcChangeBarDue = 0x01,
    kDcChangeBarPlacement = 0x06,
    kDcNotedShadedText = 0x01,     // printSettings: shaded text was met
    kDcPrintSettingsMask = 0x06,   // printSettings: bits of the first print-settings byte
};

// The record caches of DRAWCTX::slots, each over one list.
enum : UINT {
    kSlotTable = 0,        // list 5
    kSlotRow = 1,          // list 6
    kSlotCell = 2,         // list 7
    kSlotColSet = 3,       // list 4
    kSlotColumn = 4,       // list 2
    kSlotBorderRef = 5,    // list 17
    kSlotLineNumDef = 6,   // list 14
    kSlotRowPos = 7,       // list 24
    kSlotColPos = 8,       // list 22 or 23
    kSlotLineObj = 9,      // list 26
    kDrawSlots = 10,
};

inline constexpr WORD kDcSendAgain = 0xFFFF;       // sent*: send to the view again
inline constexpr WORD kDcPageEnd = 0xFFFF;         // pageEndMark after each page
inline constexpr WORD kDcClipUnlimited = 0xFFFF;   // clipBottom of an unlimited height
inline constexpr BYTE kDcNoHighlight = 255;        // highlightColor shade: no highlight

// Fields in groups, in this order; no code depends on their offsets. Distances are document
// units, page-relative.
struct DRAWCTX {
    // ---- From the request and the walk ----
    WORD subDoc;                // from the request
    DSPLINE* lineRec;           // the line being drawn
    DSPPAGE* pageRec;           // and its locked page
    DSPLINE* line;              // the line cursor's current record
    void* devParam;             // from the request
    WORD boxRange[2];           // the request's devRect[0] and [1]: the boxes kDrawBoxRange draws
    DSPLISTCURSOR lineCursor;   // over list 0
    WORD pageOriginY;           // page origin added to line tops
    WORD shiftX;                // horizontal shift when printing
    WORD clipTop;               // area to draw; clipBottom kDcClipUnlimited for no height limit
    WORD clipBottom;
    WORD clipLeft;
    WORD clipRight;
    DWORD lineIndex;            // current line
    DWORD runFirst;             // the run handed to the line drawer
    DWORD runLast;
    DWORD textAreaMark;         // the text-area mark of kDrawStopAtAreaEnd
    WORD runCount;              // lines in the pending run
    WORD pageEndMark;           // kDcPageEnd after each page
    WORD rowMark;               // the table row of the current run
    BYTE rowLinesDrawn;         // the walk has handed every line of the current table row on
                                // this page to the line drawer, from the row's first line on
    WORD mode;                  // kDraw* from the request
    WORD flags;                 // kDc* bits
    BYTE pass;                  // pass 0, 1 or 2 of a page
    BYTE redo;                  // the collecting pass of a page with overlapping lines
    WORD unitDivisor;           // 1
    WORD shadowWidth;           // 100 unless view mode 0
    DSPLISTS* lists;            // the list set drawn
    DSPLISTS* savedListSet;     // the engine's current set, put back at the end
    LINESTATE state;            // running state of the current line
    DSPLISTSLOT slots[kDrawSlots];  // record caches, kSlot*
    DAMLIST rects;              // RECT16 rectangles collected for the overlap pass
    BYTE areaKind;              // ordinary page: the output device state; area: the request's kind
    WORD bodyTop;               // pageOriginY plus the page's bodyOffset
    const DSPBORDERREF* areaBorder;  // from the request
    DWORD areaColSet;           // from the request with kDrawStopAtAreaEnd
    WORD areaWord;              // vertical adjustment taken over from the request
    BYTE printSettings;         // kDcPrintSettingsMask, kDcNotedShadedText
    void* drawResources;        // drawing resources chosen by view mode

    // ---- The line drawer ----
    WORD lineTable[30];         // the line drawer's table, cleared at set-up
    LINEATTRREC textState;      // attributes copied at each line start (list 13)
    WORD fontSlot;              // current font slot
    WORD fontSlot2;             // the second device's slot
    BYTE fontCharSet;           // its character-set kind
    WORD sentFontSlot;          // what was last sent to the view (kDcSendAgain: send again)
    WORD sentAttributes;
    WORD sentSize;
    WORD sentDisplayFlags;      // the display flags sent with sentAttributes
    WORD spaceWidth;            // width of a space
    WORD wideWidth;             // default width of wide characters
    DWORD widthTable;           // current width table, 0xFFFFFFFF none
    const void* charSetRec;     // character-set record of the current font
    DWORD runOffset;            // text offset where the run's code reader starts
    WORD segmentX;              // start of the current segment
    WORD baselineY;             // baseline of the current line
    WORD boxLeft;               // rectangle of the current line
    WORD boxTop;
    WORD boxWidth;
    WORD boxHeight;
    WORD inkTop;                // its top less the overhang
    WORD segmentBreaks;         // segment ends met
    WORD segmentIndex;          // next segment record
    WORD attributes;            // attribute bits of the attribute codes
    WORD displayFlags;          // kDcDisp* bits
    WORD forcedAttributes;      // attributes forced by the caller
    WORD fontId;                // fonts of the text
    WORD fontId2;
    BYTE textColor[4];          // red, green, blue, shade
    BYTE underlineColor[4];
    BYTE highlightColor[4];     // shade kDcNoHighlight: none
    WORD wordSpacing;           // spacing code values
    WORD letterSpacing;
    BYTE charSet;               // character set (0x81 Korean handling)
    BYTE marginFlags;           // kDcChangeBarDue, kDcChangeBarPlacement
    BYTE markerPending;         // pending outline marker
    BYTE markerLevel;
    DWORD markerLine;
    WORD markerX;
    WORD markerY;
    WORD markerHeight;
    WORD markerWidth;
    CODEREADER reader;          // reader over the run's codes
    DWORD resumeLine;           // the line after the last run drawn to a line end, 0 none
    DWORD resumeOffset;         // where that run's reader stopped: the start of resumeLine's text
    WORD resumeSubDoc;          // the text that run read (subDoc)
    BYTE nestedDepth;           // nested text open in the line drawer's run
    WORD iconCode;              // code icon for the line end (0xFFFF: several codes)
    DWORD iconParam;            // packet id or code count
    WORD fillCount;             // pending fill states
    BYTE overlapRedraw;         // a character of set 7 asked for the line to be redrawn
    DSPBOX* curBox;             // the box being drawn
    DWORD curRow;               // table row and cell of the current table line
    DWORD curCell;
    void* lineOffset;           // current line-offset record; its first word is added to
                                // page-number positions
    DRAWREQ* areaRequest;       // request for areas drawn from inside a line (printed comments)
    DWORD stretchFirst;         // kDrawLineStretch: the only lines drawn, indexes in list 0
    DWORD stretchLast;
};
