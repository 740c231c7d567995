// fmtstaterec.h: the formatter's running state record (FMTSTATE, its one instance g_fmt) and the
// records and constants it holds: the column and table context, the font list, the page format.
// A plain record over the platform that the engine's stepping, deletion and reformat routines read
// and write beside the formatter, so it stands on the engine's floor; the formatter's routines
// around it are declared in format/fmtstate.h.
#pragma once

#include "dialogs/21/reftable.h"
#include "display/lines/dsplinedefs.h"
#include "display/lines/dspline.h"
#include "engine/codestackrec.h"
#include "engine/endnoterec.h"
#include "engine/dropcaprec.h"
#include "engine/fmtgroupstate.h"
#include "engine/fmtsettings.h"

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <array>
#include <vector>

struct DAMLIST;

// Bits of FMTSTATE::fmtMode.
enum : WORD {
    kFmtModeAtRight = 0x0001,        // the line reached its right limit at a space
    kFmtModeBreakTaken = 0x0002,     // a break position was taken
    kFmtModeSeekEnd = 0x0004,        // the line end must be sought again
    kFmtModePageA = 0x0008,          // page-level changes: the page re-layout runs
    kFmtModePageB = 0x0010,
    kFmtModeRaw = 0x0040,            // codes move without measuring
    kFmtModeDropCap = 0x0080,        // drop-cap measuring
    kFmtModeDropCapEnd = 0x0100,     // a drop-cap end marker is due
    kFmtModeSgmlPending = 0x0200,    // a position notice to the SGML model is pending
    kFmtModeNotPlain = 0x031E,       // any of them takes the step off its plain path
    kFmtSuppressBackRun = 0x0200,    // stops the backward character run
    kFmtSuppressForwardRun = 0x03DE, // any of them stops the forward character run
};
// Bits of FMTSTATE::interpFlags.
enum : BYTE {
    kFmtInterpForcedPage = 0x01,     // a forced page code is interpreted
    kFmtInterpInsertPlain = 0x04,    // the backward step ends by inserting the plain code 0x02E2
};
// Bits of FMTSTATE::bLineState.
enum : BYTE {
    kFmtLineActive = 0x01,       // the line-state step has work: the line was begun
    kFmtLineSoftStart = 0x02,    // the line starts after a break that is no hard break
    kFmtLinePageStart = 0x04,    // the line starts a page (after a page end, or at the top)
    kFmtLineStartState = 0x08,   // the document's start state is to be taken at this line
    kFmtLineBit10 = 0x10,        // cleared with the step's other bits
    kFmtLinePatch = 0x20,        // the remembered patch position is to be cleared
    kFmtLineBit40 = 0x40,        // cleared with the page re-check's other bits
    kFmtLineBit80 = 0x80,        // cleared with the step's other bits
    // A page re-check's pass formats the line again (FmtRecheckPage): codes that change nothing
    // are kept, and the line limits are not stored in the line record.
    kFmtLineRecheck = kFmtLineActive,
    // A paragraph border code put the border in force on this line, which is the border's first:
    // set by the code's handler, read when the line closes, cleared when a line record opens or
    // the cursor is brought back to a line start (the code is met again on the way forward).
    kFmtLineBorderFirst = kFmtLineBit10,
};
// Bits of the line-flag word (FmtLineFlagWord): the current line record's kindFlags in the low
// half and its extraFlags in the high half, read as one word.
enum : DWORD {
    kFmtLineFlagColumnFirst = kDlColumnFirst,       // the first line of a column
    kFmtLineFlagColumnLast = kDlTextAreaLast,       // the last line of a column (of a text area)
    kFmtLineFlagParagraphStart = DWORD(kDxParagraphStart) << 16,   // not after a soft line end
    kFmtLineFlagContinues = DWORD(kDxSharesBand) << 16,   // a further segment at the position before
    kFmtLineFlagSegmentFollows = DWORD(kDxFormatterLine80) << 16,   // a further segment follows
};
// Bit 0x01 of FMTSTATE::bLineState seen from outside the formatter (kFmtLinePageOpen,
// kFmtLineRecheck): the line moves and the word selection leave it to the formatter.
inline constexpr BYTE kFmtLineStretch = 0x01;
// Both bits of FMTSTATE::bAttr that stop the forward run.
inline constexpr BYTE kFmtAttrNoRun = 0xC0;
// FMTSTATE::bDisplayAttr: both bits while the line holds a reviewer's insertion or deletion,
// which gives it a margin mark (GrpSpan raises them, the line end takes and resets them).
inline constexpr BYTE kFmtDisplayMarginCodes = 0x05;
// FMTSTATE::spanFlags: a reviewer's insertion (0x01) or deletion (0x02) is open.
inline constexpr BYTE kFmtReviewSpansOpen = 0x03;
// A table position that is not set.
inline constexpr LONG kFmtTablePosUnset = -1;
// A reformat start page that was never recorded.
inline constexpr WORD kFmtNoPage = 0xFFFF;
// Bits of FMTSTATE::bRequest, the formatter's request byte.
enum : BYTE {
    kFmtRequestDeleted = 0x02,    // a deletion request ran
    kFmtRequestSelfDone = 0x04,   // the formatter completes the request itself
};
// Bit of FMTSTATE::bStartCodeFlags: a start code of subgroup 33-44 ran.
inline constexpr BYTE kFmtStartCodeMarked = 0x80;
// Bit of FMTSTATE::bStyleTrack: styles are tracked in the style tree.
inline constexpr BYTE kFmtStyleTracking = 0x01;

// The spacing defaults that FmtLineDefaults copies into a line record.
struct FMTSPACING {
    WORD wLineSpacing = 256;   // line spacing, 1/256 of a line
    LONG lLeading;             // extra leading, 1/1200 inch
    LONG lSpaceAbove;          // space above the paragraph, 1/1200 inch
    LONG lSpaceBelow;          // space below it, 1/1200 inch
};

// A column or page area as the column extent reads it.
struct FMTAREA {
    LONG xLeft;                // left edge, 1/1200 inch
    LONG lRoom;                // width, 1/1200 inch
    LONG lUsed;                // width its content takes (centring), 1/1200 inch
    BYTE bCentred;             // the content is centred in the area
    LONG lBorderLeft;          // border allowances on each side, 1/1200 inch
    LONG lBorderRight;
};

struct ENGCOUNTEDREC;
// One record of the formatter's font list, as the engine's font-record routines read it.
struct FMTFONTREC {
    WORD wFontCode;            // the font code (font packet id) the record stands for
    WORD wAttrWord;            // attribute word; a new current record with another one redraws
    BYTE bAttr;                // attribute byte the record was made for (object lookups)
    BYTE fLoaded;              // its font data is loaded
    BYTE fFixedPitch;          // a fixed-pitch font
    BYTE fWideWidths;          // its width table has 16-bit entries
    WORD awWidthBlock[2];      // its two width blocks: records of the width list
    ENGCOUNTEDREC* apWidths[2];   // the width blocks, locked (one use each) once loaded
    LONG lAscent, lDescent, lSpacing;   // metrics, 1/1200 inch
    // The per-character table of codes 0x01-0x7F (FmtCharTableBuild) and what it is built from.
    WORD wSetsSupported;       // bit n: the font supports character set n (n below 15)
    const void* apSetTables[15];   // per set, 256 entries of 8 bits (16 with fWideWidths); null none
    BYTE abCharBits[16];       // building mode: bit (code & 7) of byte (code >> 3) per supported code
    WORD awCharEntries[128];   // otherwise: the entry of each code 1-127 from its set's table
    BYTE fLockFails;           // SEAM: locking the record fails
    BYTE fLoadFails;           // SEAM: loading its font data fails
};
// An entry of the position reference list: a stamp, a text position, a kind, its data and the
// next entry's index.
struct FMTPOSREF {
    WORD wStamp;
    DWORD dwPosition;
    BYTE bKind;
    WORD wData;
    WORD iNext;
};
// The formatter's font list: the records made so far, of which the first cLoaded are loaded
// into the chain.
struct FMTFONTLIST {
    std::vector<FMTFONTREC> aRecords;
    WORD cLoaded;
};
// An object (a box or a table) with a font of its own, as the object font routines read it.
struct FMTFONTOBJECT {
    WORD iDefault;             // the object's default font record number
    WORD iCurrent = 0xFFFF;    // the object's current font record number; 0xFFFF none
    FMTFONTREC* pFont;         // its current record, locked
    ENGCOUNTEDREC* pWidths;    // the width table pointer kept from the record
    BYTE bAttr;                // the attribute byte the current record was found for
};

// Where reformatting starts, recorded by EngMarkDirty when it consumes reformat flag 0x08.
struct FMTREFORMATSTART {
    WORD iPage = kFmtNoPage;   // page-list index
    DWORD dwText;              // text offset of the current line's start
    LONG yLine;                // vertical position of the current line, 1/1200 inch
};

// The areas of a page (format/pagelist.h: kFmtAreaHeaderA ...).
inline constexpr int kFmtPageAreas = 7;

// The current page format as a page record takes it (engine/pagerecord.h), 1/1200 inch.
struct FMTPAGEFORMAT {
    LONG cyLength = 13200;     // page length
    LONG yTopMargin = 1200;
    LONG yBottomMargin = 1200;
    LONG xRightMargin = 1200;  // the left margin is the setting FMTSETTINGS::wMarginLeft
    LONG lHeaderGap;           // the gap below the headers and its least value
    LONG lHeaderGapMin;
    LONG lFooterGap;           // the gap above the footers and its least value
    LONG lFooterGapMin;
    LONG lMinSpace;            // the least header or footer space
};

// The values of the formatter's page definition record that the texts of headers, footers and
// notes are measured against, document units.
struct FMTPAGEDEF {
    LONG lBottom;              // the bottom value a header's height is measured from
    LONG lMinHeight;           // the least height of a header or footer
    LONG lSpacingAllowance;    // the spacing allowance taken off a measured height
    LONG lWidth;               // the width value stored in a header record
    // What a note's layout window is placed by (EngNoteLayoutBegin).
    LONG lTextTop;             // the text area's top
    BYTE bColumnBits;          // bit 0x01: a column record applies
    LONG lHeaderAllowance;     // non-zero when the page keeps room for headers
    WORD awHeaderIndex[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};   // header list records; 0xFFFF none
    // What a header's text height is computed from, and the text area set for it.
    LONG lTextBottom;          // the text area's bottom
    LONG lTopMargin;
    LONG lBottomMargin;
    LONG lPageLength;
    LONG lStoredTextHeight;    // the height of a text of any other kind
};
// One record of the formatter's header list, as far as a note's layout reads it.
struct FMTHEADERREC {
    BYTE bOption;              // the header's option byte
    LONG lHeight;              // its height
    // What leaving the header's text writes (EngCloseHeaderFooter).
    LONG lOverflow;            // the measured overflow; 0 when none
    LONG lWidth;               // the page definition's width value
    WORD wPacketId;            // the packet holding the header's text
    LONG alExtent[2];          // the extent pair of its first line
};

// SEAM: the formatter keeps these values in its own state, line, column and table records; the
// formatter's issue replaces this record by them. Only the fields the engine base reads and
// writes exist, with values that let a text be stepped: one fixed width per plain byte.
struct FMTSTATE {
    // ---- The running state of the formatter's steps (format/state/step.cpp) ----
    // The mode and step flags: fmtMode is the kFmtMode* word (the step flags are
    // DOCSTATE::bFmtFlags, the step result the engine's at-end flag g_eng.bAtEnd).
    WORD fmtMode;
    // Running line measures, reset at each line start. The two widths are 16-bit and wrap.
    WORD lineWidth;                // from the primary width source, 1/1200 inch
    WORD lineWidth2;               // from the secondary width source
    WORD lineChars;                // measured positions: +1 per character
    WORD lineTextChars;            // text characters: +1 per character
    WORD lineCodeChars;            // +1 per character and per 0xF0 code
    DWORD docCharCount;            // characters from the top of the document
    WORD lineSpaces;               // spaces measured through the 16-bit character step
    WORD lineSpaceWidth;           // their summed (primary) width
    BYTE lineBreakPoints;          // break chances met on the line
    BYTE fmtChangeCount;           // attribute-change codes pending on the line
    BYTE lastCharWide;             // class byte of the last 16-bit character; 0 after a plain one
    // The two width sources. Without a width record every character measures fixedWidth +
    // charSpacing (the engine's tests step texts so, with the defaults below).
    const struct WIDTHREC* widthRec;
    const struct WIDTHREC* widthRec2;
    BYTE fixedPitch, fixedPitch2;
    WORD fixedWidth = 120, fixedWidth2 = 120;
    LONG charSpacing, charSpacing2;
    WORD spaceWidth = 120, spaceWidth2 = 120;
    // The two words of code 0xD4/0x23 that the metrics step derives the spacing values from are
    // the settings wSpacingChar (CharacterWidth) and wSpacingSpace (SpaceWidth).
    // The current font's line values as the metrics step copies them (document units): per
    // channel (0 main, 1 the second pair of an Asian installation) the ascent and descent on
    // the printer, then on the screen; and the floors the line's extremes are raised to.
    WORD awFontLines[2][4];
    WORD wAboveFloor, wBelowFloor;
    BYTE bPageOrient;              // the page orientation code fonts are selected for (0-3)
    // Justification and alignment of the current paragraph.
    BYTE justifyKind;              // 0-5; 1 and 4 allow the hyphenation overhang
    BYTE alignState;               // above 0x7F: characters go to the alignment hook
    BYTE lineHeightFlags;          // bits 0x03: the line's height is fixed or adjusted, so a
                                   // typed character may change more than its line
    // Interpreter nesting around every interpreter call and backward restore.
    BYTE interpDepth;
    BYTE interpFlags;              // kFmtInterp* bits
    BYTE bDropCapState;            // the drop-cap state byte; bit 0x40 a soft space is pending
    // The line limits (the first name each answers to in the cursor routines in brackets):
    // wLimitRight is the right limit (lineRight), lineLimit the break limit (lineBreakLimit),
    // lineReserve the break zone (lineBreakZone).
    // wColLeft and wColRight are the page margins (pageLeft, pageRight), wLimitLeft the left
    // edge (lineLeft), limitLeft2 and limitRight2 the edges of a changed pair's second half
    // (lineLeftAlt, lineRightAlt).
    WORD lineLimit;
    WORD lineReserve;
    WORD limitLeft2, limitRight2;
    BYTE marginChangeKind;         // 1 only the left edge changed, 2 both did
    // What the limits are computed from: the hyphenation overhang and the break zone width of
    // the current font, in document units, and the hyphenation option (bit 0x08: off).
    WORD hyphOverhang;
    WORD hyphZoneWidth;
    BYTE bHyphOptions;
    // The substitute-font cache of the 16-bit widths; dropped when the current font changes.
    BYTE substSetKey = 0xFF;       // set key last looked up; 0xFF none
    WORD substFont = 0xFFFF;       // font found for it; 0xFFFF none
    WORD currentFont = 0xFFFF;     // the current font's number
    // The substitute font whose width records are locked (FmtUseSubstFont), one per source.
    WORD substLocked = 0xFFFF;     // its font number; 0xFFFF none
    const struct WIDTHREC* substRec;
    const struct WIDTHREC* substRec2;
    BYTE substFixed, substFixed2;  // their fixed-pitch bytes
    WORD substWidth, substWidth2;  // their fixed widths, 1/1200 inch
    // The fast character runs' own conditions.
    BYTE bAttr;                    // the current attribute byte
    BYTE bDisplayAttr;             // display-attribute byte: 0x20 a forced page code was met,
                                   // kFmtDisplayMarginCodes
    BYTE bJustifying;              // the line is being justified
    BYTE bPerCode;                 // a state that needs the per-code steps
    LONG lMinRoom = 0;             // room a line keeps before its first space, 1/1200 inch
    LONG lRightLimit = 9600;       // right limit of the line, 1/1200 inch
    LONG lHyphZone = 0x7FFFFFFF;   // width from which the hyphenation zone test is asked
    BYTE bCharSet = 1;             // the current character set; 1 the document's own
    WORD wAttrMask;                // the attributes in force at the cursor, one bit each; the
                                   // undo stream records it with each group of deletions
    DWORD cLineFirstPos;           // the current line's first position count
    LONG lAvailWidth = 9600;       // the override of the width available at the cursor (a
                                   // comment's layout sets it), 1/1200 inch; 0 none
    BYTE bStyleState;              // the formatter's style state; bit 0x01 style codes wait
    BYTE bInLink;                  // the cursor lies inside a hypertext link (the link codes
                                   // passed set and clear it)
    BYTE fLinkCounting;            // link codes are counted
    WORD cLinkCodes1;              // the first and second link-code counts
    WORD cLinkCodes2;
    LONG xLineLeft;                // left edge of the line, 1/1200 inch
    LONG xMinPos = -1;             // minimum positions of the line, -1 when none
    LONG yMinPos = -1;
    // The font state that the prefix context stack saves with each context: the current font
    // record id, the initial font's packet id and size word, the same three for the SGML font,
    // two further words and one more word.
    WORD awFontState[9];
    // The page definition record (format/subdocseams.h) and the text-height measure of the open
    // header or footer.
    FMTPAGEDEF pageDef;
    BYTE fHasPageDef;              // 0: no page definition record can be locked
    LONG lTextHeightMeasure;
    // The ruler values that the reset of the line state reads beside the settings' left margin
    // and first-line indent (settings.wMarginLeft, settings.sFirstIndent).
    BYTE bIndentApplies;           // the first-line indent applies to the next line
    BYTE fIndentSuppressed;        // the pending first-line indent is not applied
    DWORD dwDisplayOptions;        // display options that hide codes (engine/fmtservices.h)
    // Column and table context.
    WORD iColumn;                  // current column number; 0 when no columns are in force
    // What the box counter hooks (engine/counters.h) keep: the position reference list, the
    // reference table of counter references and the box list whose entry they make current.
    std::vector<FMTPOSREF> posRefs;
    REFTABLE refTable;
    DAMLIST* pBoxList = nullptr;
    // Number displays (engine/numberdisplay.h): the values and methods of the current record's
    // four display slots, and the counts of number and page-number displays met.
    WORD awDisplayValues[4];
    BYTE abDisplayMethods[4];
    int cNumberDisplays;
    int cPageNumberDisplays;
    BYTE fColumnDef;               // a column definition is current
    WORD cColumnDefColumns;        // its column count; 0: columns end by position
    WORD wColumnDefPos;            // the position word the definition is tested with
    WORD wColumnDefLimit;          // and its limit word
    BYTE bColumnMode;              // column mode bits
    WORD wColumnState;             // column state; its low four bits stop the walk-out
    BYTE bContextFlags;            // flags of the current column or table context record
    BYTE bContextState;            // state bits of that record
    BYTE bTableColumnShort;        // a table-column context has not reached its target
    LONG lTablePos = kFmtTablePosUnset;
    // Page and line bookkeeping.
    DWORD cLines;                  // line counter
    DWORD cPageLineLimit = 0xFFFFFFFF;   // the page's line limit
    DWORD dwLineNumber;            // the cursor's line number
    LONG xCaret;                   // the caret's horizontal position, 1/1200 inch
    LONG lCaretMargin;             // room kept right of the caret when scrolling, 1/1200 inch
    DWORD iPassStart;              // the line-list entry where the formatting pass started
    BYTE bLineState;               // kFmtLine* bits
    // 1 when the automatic word selection last kept a character selection on a backward motion,
    // 0 on a forward one. A byte of its own: bit 0x01 of bLineState means a line formatted again.
    BYTE bWordSelectBack;
    BYTE bLineHasContent;          // the current line record has content
    BYTE bState;                   // formatter state bits; 0x04: a forward after-edit skip ran
    BYTE bActive = 1;              // formatting is active
    BYTE bSuspended;               // formatting is suspended
    FMTREFORMATSTART reformat;     // filled by EngMarkDirty
    LONG lLineDiff;                // running measurements less the line's own, stored on request
    // Answers of the formatter's tests, for callers that need another branch.
    BYTE bPairMatchClaims;         // the pair-matching test claims kinds 0 to 2
    BYTE bColumnStart;             // answer of the column-start test
    WORD wDerivedValue;            // the value the formatter derives from a code (0xD9, page codes)
    BYTE bFilterTest;              // answer of the filter test of a code (format/insseams.h)
    BYTE bCodeState;               // the code-state byte: bits 0x95 a code must be stepped over
                                   // before a skip code goes in, 0x04, 0x40
    BYTE bCodeState2;              // a second code-state byte: 0x04 once a style's text was
                                   // evaluated under a batch hold (kept set)
    BYTE bLineStartTest;           // answer of the line-start test
    BYTE bHyphZoneStops;           // answer of the hyphenation-zone test
    // What the deletion routines read and the answers of the formatter's deletion services.
    BYTE bLineFlags;               // the running line flags; 0x02 the line changed
    DWORD dwFlaggedLines;          // lines formatted while the flag word is set (FmtFlaggedLineCount)
    BYTE bRequest;                 // the request byte: 0x02 a deletion request ran, 0x04 the
                                   // formatter completes its request itself
    WORD cRequestNesting;          // the engine's request nesting count
    BYTE bReviewMarkTest;          // answer of the review-mark test (format/bracketseams.h)
    // The line-break code's state that its sub-codes copy (EngSubCode*).
    BYTE bNoteState;               // bit 0x02: a note continues past a column or page end
    BYTE bPendingPage;             // the pending page byte
    WORD wParaLeft, wParaRight;    // paragraph limits, 1/1200 inch
    WORD wColLeft, wColRight;      // column limits, 1/1200 inch
    WORD wLimitLeft, wLimitRight;  // line limits, 1/1200 inch
    // Spacing defaults (FmtLineDefaults): the current ones, or the alternate ones while set.
    // The current format settings that setting codes change (engine/fmtsettings.h).
    FMTSETTINGS settings;
    FMTCODESTACK codeStack;        // the open paired codes (format/state/codestack.h)
    FMTSPACING spacing;
    FMTSPACING spacingAlt;
    BYTE fAltSpacing;
    // The current column and page areas (FmtColumnExtent).
    FMTAREA column;
    FMTAREA page;
    // The current table and the cell selection (EngTableSelBounds); signed, unset values below 0.
    int iCellRow, iCellColumn;     // the current cell
    int iAnchorRow, iAnchorColumn; // the cell the selection is anchored at
    int cTableRows, cTableColumns; // the current table's size
    // The font-document hook (FmtFontDocHook): handed the document's current page record.
    void (*pfnFontDocHook)(struct DSPPAGE* pPage);
    // The refresh back-up (FmtBackUpForRefresh).
    int iRowStartAnswer;           // answer of FmtBackToRowStart
    BYTE bTopReached;              // set by FmtBackOneLine at the top of the text
    // The font list and the current font (FmtSelectFontRecord and its neighbours).
    FMTFONTLIST fonts;
    WORD wFontCode;                // the current font code
    WORD iFontRecord = 0xFFFF;     // number of the current font record; 0xFFFF none
    FMTFONTREC* pFontCur;          // the two current-font pointers
    FMTFONTREC* pFontDraw;
    BYTE fFixedPitch;              // from the current record
    BYTE fWideWidths;
    WORD wFontAttrWord;            // attribute word of the current record
    WORD iFontCached = 0xFFFF;     // a cached font record number; 0xFFFF none
    BYTE fCharTableBuilding;       // FmtCharTableBuild builds the supported-character bits
    // What the column check at a break reads, and the answers of its formatter checks.
    BYTE bFormatScan;              // format-scan byte: bit 0x01 a scan pass runs
    BYTE bModeFlags;               // the formatter's mode flags; the writing-tools pair removal clears them
    BYTE fProofExcluded;           // the formatter's state keeps edits from being marked for proofing
    BYTE bColumnSuspend;           // 1 while column handling is suspended
    WORD wColumnRecordId;          // id of the current column record
    WORD wDocColumnId;             // the document's column id
    int iColumnRecheckAnswer;      // answer of FmtColumnRecheck (0: the column holds)
    int iTableCheckAnswer;         // answer of FmtTableCheck (0: the table holds)
    SHORT asCurrentPair[2];        // what FmtCurrentValuePair answers
    SHORT sCursorPosition;         // what FmtCursorPositionValue answers
    int iPrepareRangeAnswer;       // what FmtPrepareDrawRange answers (0: ready)
    // What the document's start state is taken from (EngSaveStartState), and the start code's
    // mark (EngStartCodeHandler).
    BYTE abStartSettings[4];       // the formatter's four start settings bytes
    LONG alStartPos[2];            // the two start position words, 1/1200 inch
    BYTE bStartCodeFlags;          // kFmtStartCodeMarked once a start code of subgroup 33-44 ran
    // The vertical placing of note texts (EngNoteLayoutBegin).
    LONG lColumnRecordTop;         // first value of the current column record
    LONG lNoteAreaTop, lNoteAreaBottom;   // the note area
    LONG lHeaderOffset1, lHeaderOffset2;  // the two header offsets added to the note area
    LONG lHeaderAreaBottom;        // the bottom of the header area
    WORD cColumns = 1;             // the column count while columns are active
    BYTE bNoteColumnState;         // column state byte cleared outside columns
    std::vector<FMTHEADERREC> headers;   // the header list
    WORD iHeaderCurrent;           // the header list's current index
    // The page records (engine/pagerecord.h).
    FMTPAGEFORMAT pageFormat;      // the current page format
    BYTE bFmtMode;                 // the formatter's state number; 0, 2 and 14 format sub-documents
    BYTE bPageFlags;               // the formatter's page flags; a new page record clears 0x0A
    BYTE bPageHolds;               // the page holds covering the current page: 0x01 the first,
                                   // 0x02 the second (which yields to a begin with flag 0x20)
    BYTE bAreaChanged;             // bit n: the settings of page area n changed
    LONG alAreaHeight[kFmtPageAreas];   // heights the area placement answers, 1/1200 inch
    BYTE fTableContinues;          // the page begins inside a table started on an earlier page
    BYTE bTableFlags;              // that table's flags; 0x20 its header repeats on each page
    LONG lTableHeader;             // its header's height, 1/1200 inch
    // The note being edited: its number, whether notes are numbered, and its 52-byte record
    // (the layout of the note record is in engine/subdocopen.cpp).
    BYTE bNoteNumber;
    BYTE fNoteNumbering = 1;
    BYTE abNoteRecord[52];
    // The positions of the 27 text lists at the start of each page (FmtListPositionsAtPage), and
    // the two counters that move list 3's position when a parked text is cut back.
    std::vector<std::array<DWORD, 27>> listStarts;
    DWORD cTrimBase;
    DWORD cTrimReached;
    // The turn of the text being formatted, in quarter turns (1 to 3; any other value none).
    BYTE bTextTurn;
    // What the code interpreter (format/interp/interp.h) reads and writes beside the measures.
    BYTE bWrapState;               // 0x04 while a wrap runs
    BYTE fWrapPending;             // a measure wrapped 16 bits: the step wraps the line next
    BYTE bStepByte2;               // 0x20: an overflowing line forces no wrap
    BYTE bKeepLineByte;            // set by 0xD4/0x10; 0x01: an overflowing line forces no wrap
    BYTE bMarkerByte;              // 0x02: break chances are not recorded
    BYTE bSuppressBreak;           // 0x01: no break is inserted before a setting
    // What the line-end processing (format/breaks/lineend.h) reads beside the line measures.
    // The one break-state byte: the line-end decisions set its bits, and the interpreter's
    // setting codes, page codes and break chances read them (kFmtBs*: row hold pending, page
    // re-check, balancing, checks off).
    BYTE breakState;
    BYTE pageVerdictOnly;          // 0x80: every line end goes straight to the page verdict
    WORD noteReserve;              // depth reserved on the page for its notes
    BYTE noteBreakState;           // kFmtNb* bits: the page break put before a note's line
    WORD noteBreaks;               // page breaks put before a note's line (FmtBreakBeforeNote)
    WORD pendingBreaks;            // break positions the wrap has still to place on the line
    BYTE indentKind;               // non-zero while a temporary indent is in force
    // The last codes breaks went in front of (FmtBreakInFrontAllowed): each one's distance to the
    // text's end, and the breaks put in front of it since it was first met; the oldest place
    // gives way to a new one.
    std::array<DWORD, 8> adwBreakGuardAt{};
    std::array<WORD, 8> acBreaksAtGuard{};
    BYTE iBreakGuardOldest;
    WORD cLayoutLoops;             // breaks refused as a loop of the layout (FmtBreakInFrontAllowed)
    DWORD dwBreakChance = 0xFFFFFFFF;   // text offset of the line's break chance; none
    BYTE bLineExtremes;            // 0x03: the line's height extremes are due
    WORD wOpenStyle;               // the open paragraph style (0xDD/0x04); 0 none
    BYTE bAlignByte;               // 0x01: a justified line was finished by 0x88
    BYTE fGenerating;              // tables of contents, lists or indexes are generated
    BYTE fBracketPass;             // the bracket pass is active
    BYTE bSgmlState;               // 0x80: an SGML end code met no opening code; 0x10 the
                                   // table tagger takes breaks; 0x0B the text hook is off
    WORD wViewBits;                // view bits; 0x2080 keep the SGML text hook off
    BYTE bPageEvent;               // the page byte of the page-event code: 0x01, 0x80
    BYTE bTextState;               // the text-state byte: 0x02, 0x04 (drop cap), 0x08, 0x80
    WORD wPageWord;                // the page word a page-event code carries
    BYTE bViewFlags;               // 0x01: the document shows as a web page; codes are kept
    BYTE cReentry;                 // raised while the line start is re-established
    BYTE fEditSuppress;            // edits are suppressed: redundant codes are kept
    // The table context of the line-end decisions (inside a table while lTablePos is set; the
    // row and cell are iCellRow and iCellColumn): the current row's flags (0x01, 0x02, 0x08,
    // 0x10 and the value in 0xE0) and the rows it spans; the open cell's column span;
    // tblLayoutFlags 0x01 while the table engine lays rows out without splitting them. The
    // highest page and column any cell of the row reached.
    BYTE tblRowFlags;
    BYTE tblRowSpan = 1;
    BYTE tblCellSpan = 1;
    BYTE tblLayoutFlags;
    WORD rowMaxPage;
    DWORD rowMaxColumn;
    // ---- Lines and the vertical position (format/breaks/) ----
    // The line being formatted; FmtBeginLine copies it into the line list and opens the next one
    // as a copy of the record it appends.
    DSPLINE lineRec;
    // The number EngNumberedListAppend gave on the current line: the formatter's own, beside
    // the layout record, whose fields the display reads.
    WORD lineListNumber;
    // Vertical position of the next line's top below the page top: vPos in page view, vPos2 in
    // the other views (a page starts them at the body top and at 0); vCount the line count
    // step's running total. absTop and absTop2 are the page record's absolute tops plus them.
    WORD vPos, vPos2;
    WORD vCount;
    LONG absTop, absTop2;
    // The line's height rules (the fixed height, leading, spacing and paragraph spacing are the
    // settings' wLineHeight, wLeading, dwLineSpacing, wParaSpacing2 and dwParaSpacing).
    WORD minHeight;                // smallest line height
    WORD lineAscent, lineDescent;  // largest extents met on the line, and in the second measure
    WORD lineAscent2, lineDescent2;
    WORD runAscent, runDescent;    // the extents the last line ended with, taken by the next
    WORD runAscent2, runDescent2;
    WORD fontAscent, fontDescent;  // the current font's
    DWORD countUnit = 1;           // the line-count step per line, and its factor after a
    DWORD countFactor = 1;         // paragraph end
    // The page body and the current column's limits. The page margins set in the document and
    // the paragraph margin adjustments (positive adds an offset, negative moves the limit from
    // the other side) are settings: settings.wMarginLeft, wMarginRight, sMarginAdjustLeft and
    // sMarginAdjustRight.
    WORD pageBodyLeft, pageBodyRight;
    WORD colLimitLeft, colLimitRight;
    WORD lineStartX, lineStartX2;  // where the line starts, both measures
    WORD indentStep;               // the offset of the temporary indent that ended last
    BYTE lineFlags2;               // kFmtLf2* bits
    BYTE paraBorderState;          // kFmtBorder* bits: the border kinds in force
    // The border and fill codes (format/handlers/borders.h): the number of the next border
    // record of the pass (list 17), and per kind the five extents (left, right, top, bottom,
    // inside; 1/1200 inch) and the number of the record in force.
    DWORD borderSerial;
    std::array<WORD, 5> pageBorderExtents{}, paragraphBorderExtents{}, columnBorderExtents{};
    DWORD pageBorderId, paragraphBorderId, columnBorderId;
    BYTE pageState;                // kFmtPs* bits
    BYTE boxLineMode;              // lines beside boxes are laid out
    BYTE docOptions;               // document option byte: 0x08 no justification allowance
    DWORD paraCount;               // paragraphs counted from the top
    DWORD segmentTotal;            // segment records of the lines passed
    WORD lineTextStates;           // text states saved on the line (lists 20 and 21)
    // As-you-go proofing over the lines: the kinds still pending (bit 0x01 spelling, 0x02
    // grammar, as the as-you-go mode byte), the kinds a line is marked for whatever is pending,
    // and the proofing state byte (non-zero while a check runs over the text).
    BYTE proofPending;
    BYTE proofForced;
    BYTE proofState;
    WORD rowSpaceAbove = 100;      // the current table row's spacing above and below its lines
    WORD rowSpaceBelow = 48;
    // What the outline and numbering state gives the line being closed: kDlLineNumDef for the
    // kind flags, and the outline bits (kDxOutline*, kDxPageNumbers) for the extra flags.
    WORD lineKindBits;
    WORD lineExtraBits;
    // The tab stops (a stop at kFmtTabEnd ends them) and whether they count from the margin.
    std::array<SHORT, 40> tabStops = [] { std::array<SHORT, 40> a{}; a.fill(-1); return a; }();
    BYTE tabRelative;
    // The tab set's other halves (format/handlers/tabset.h): each stop's kind and the base the
    // set was made against.
    std::array<BYTE, 40> tabKinds{};
    WORD tabBase;
    // The tab record (format/breaks/tabrecord.h): the 20-byte record of a stop whose definition
    // byte is 64 or more, read from the tab set's packet (tabPacket; 0 when the document has
    // none) or cleared.
    std::array<BYTE, 20> tabRecord{};
    WORD tabPacket;
    // The formatter's option byte: bit 0x04 (kFmtOptStyleE0) turns the insert of an empty style
    // code into the reset of the count code (format/breaks/breakutil.h).
    BYTE bFmtOptions;
    // Raised for every tab set and code line step taken forward, lowered for each taken back.
    WORD layoutChangeCount;
    // Justification counting (format/handlers/justify.h): on while fJustifyCounting is set, one
    // count per kind 0-5.
    BYTE fJustifyCounting;
    std::array<WORD, 6> justifyCounts{};
    // Hyphenation on (1) or off (0), and the flags of the language record in force (0x02: the
    // language forbids hyphenation).
    BYTE hyphenation;
    BYTE bLanguageFlags;
    // The open-style stack of style-definition runs, named regions and table styles
    // (FmtStylePop) and the style-tracking byte: while its bit kFmtStyleTracking is set, styles
    // are tracked in the style tree. Each entry keeps the bit as it stood when it was pushed;
    // a pop clears it and takes the new top's.
    struct OPENSTYLE {
        WORD wStyle;
        BYTE bFlags;
    };
    std::vector<OPENSTYLE> openStyles;
    BYTE bStyleTrack;
    // Generated text (format/handlers/gentext.h): the text a code stands for (99 characters and
    // a terminator), the converter installed for it, and the widths its codes measured.
    std::array<WCHAR16, 100> genText{};
    BYTE* (*pfnCharConverter)(BYTE* pOut, BYTE* pEnd);
    WORD genWidth, genWidth2;
    // The date format in force: its key (the language's date-format key it was loaded for, or a
    // code's two key bytes) and text of at most 63 characters; dateLangKey the current language's.
    WORD dateFormatKey = 0xFFFF;
    std::array<WCHAR16, 64> dateFormat{};
    WORD dateLangKey;
    // What the advance codes (format/handlers/advance.h) keep of the line and page: the line's
    // last advance, its lowest-width mark, the tab base and character mark an absolute advance
    // notes, the page's horizontal and vertical advance counts, and the vertical range met on
    // the line (fLineVRange once the first vertical advance noted it).
    WORD lastAdvance;
    WORD lowWidthMark = 0xFFFF;
    WORD advanceTabBase;
    WORD lineCharMark;
    WORD hAdvanceCount;
    WORD vAdvanceCount;
    BYTE fLineVRange;
    WORD lineVMin, lineVMax;
    // The review spans (format/handlers/spans.h): 0x01 span A open, 0x02 span B open, their
    // marks (0xFFFF none) and the object span A was opened in; bDisplayChange 0x01 is raised by
    // every span code.
    BYTE spanFlags;
    WORD spanAId = 0xFFFF, spanBId = 0xFFFF, spanAExtra = 0xFFFF;
    BYTE bDisplayChange;
    WORD wObjectNumber;            // the current object number
    BYTE fBlockUpdating;           // the block-protect update runs (its re-entry guard)
    BYTE fPageStartPullBack;       // a page's first line begins with a page-balancing code kept for undo
    BYTE bCommentLines;            // the view shows comments as lines of their own (no line step)
    BYTE cOutlineDefs;             // outline definitions in force (their nesting count)
    BYTE shownCodeDepth;           // nesting of codes shown as text; outline marks stay while set
    // The page's totals that codes standing on a line of their own add to (FmtCodeLineStep):
    // the line units and their second measure, the second height total and the 32-bit count.
    WORD pageLineTotal, pageLineTotal2, pageTotal2;
    DWORD pageLineCount;
    // The drop caps met in the pass (format/handlers/dropcapcode.h): their records, and the index
    // of the current one (dropCapRec is dropCaps[dropCapIndex]).
    std::vector<FMTDROPCAPREC> dropCaps;
    DWORD dropCapIndex;
    // The cap the lines being laid out stand beside (FmtDropCapRoomOfLine), the last one placed
    // or replayed; fActive clear when none.
    FMTDROPCAPWRAP dropCapWrap;
    // Where the last DropCap code met ends (its text offset past it) and its line (the line
    // list's index plus 1; 0 none): the markers behind it belong to it (FmtDropCapStrayMarker).
    DWORD dropCapCodeEnd;
    DWORD dropCapCodeLine;
    // The endnote area (format/handlers/endnotes.h): the first endnote not yet placed, the
    // endnotes met, the summed height placed at the area and the space above it, the open areas,
    // and the list of the records placed (its position endnoteListPos).
    WORD endnoteFirstPending;
    DWORD endnoteCount;
    WORD endnoteHeight, endnoteGap;
    BYTE endnoteAreaDepth;
    std::vector<REFENDNOTE> endnoteList;
    DWORD endnoteListPos;
    // The floating cell's table state (format/handlers/floatcell.h): its packet ids, cell word and
    // byte, number-format word and bytes, number kind and the length of its formula block.
    struct FLOATCELL {
        WORD awIds[2];
        WORD wCell;
        BYTE bCell;
        WORD wNumberFormat;
        BYTE abNumberFormat[8];
        BYTE bNumKind;
        WORD cbFormula;
    } floatCell;
    // Line numbering: the kLn* flags, the next number, the first printed, every n-th printed,
    // the number after a restart, the line-list index up to which lines are numbered; the
    // settings' font word, attribute word, colour bytes, distance word and style, with the
    // lock byte (bit 0x01: the settings are frozen) and the document's settings they come from.
    BYTE lineNumFlags;
    WORD lineNumber = 1, lineNumFirst = 1;
    BYTE lineNumInterval = 1;
    WORD lineNumRestart = 1;
    DWORD lineNumLimit = 0xFFFFFFFF;
    DSPLINENUMDEF lineNumDef;
    DSPLINENUMDEF docLineNumDef = {0, 0, {0, 0, 0, 100}, 0, 0, 0};   // black, full shade
    WORD docLineNumFirst = 1;
    BYTE lineNumLock;
    NOTESEPLINE noteSep = kNoteSepDefault;
    // The group-code rows' bookkeeping: extremes, the aligned run, marks (engine/fmtgroupstate.h).
    FMTGROUPSTATE grp;
};

// The formatter's state.
extern FMTSTATE g_fmt;
