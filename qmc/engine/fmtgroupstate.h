// fmtgroupstate.h: the running bookkeeping that the group-code rows and the line extremes, aligned
// runs and formatting font keep beside the settings: the line's height extremes, the open
// aligned run, and the small state bytes and counters the marks, runs and markers raise.
#pragma once

#include "platform/win/wintypes.h"

// Bits of FMTEXTREMES::bState (FMTSTATE::bLineExtremes is the same byte's pending pair).
enum : BYTE {
    kExtAbovePending = 0x01,   // the line's above value changed: the extremes are due
    kExtBelowPending = 0x02,
    kExtAboveKnown = 0x04,     // the extreme above the baseline holds a value
    kExtBelowKnown = 0x08,
    kExtAboveEarlier = 0x10,   // the kept value above comes from an earlier item
    kExtBelowEarlier = 0x20,
};

// The extremes of the line above and below the baseline (document units). The kept pair is the
// line's own (FMTSTATE::lineAscent and lineDescent, which the line record reads); these are the
// values it is computed from. The state byte is FMTSTATE::bLineExtremes.
struct FMTEXTREMES {
    WORD aboveCurrent, belowCurrent;   // the item being measured
    WORD aboveDefault, belowDefault;   // the line's starting values from the settings
    WORD aboveFloorMate, belowFloorMate;   // companions of FMTSTATE::wAboveFloor, wBelowFloor
    WORD aboveLine, belowLine;         // the largest values of the line so far
    WORD leadAbove, leadBelow;         // the current font's two leading values
    WORD lineLeadAbove, lineLeadBelow; // the largest leading values of the line so far
    WORD lastWidth = 0xFFFF;           // lineWidth when the extremes were last brought up to date
    WORD refAbove, refBelow;           // the page's reference values
    BYTE bState2;                      // 0x01: every new extreme asks for the line-height pass
    BYTE cLineObjects;                 // objects on the line (each asks for that pass too)
};

// The aligned run that text after a centre, flush-right or decimal tab forms. Measures in the
// order characters, secondary width, width (lineChars, lineWidth2, lineWidth).
inline constexpr int kAlignChars = 0;
inline constexpr int kAlignWidth2 = 1;
inline constexpr int kAlignWidth = 2;
struct FMTALIGNRUN {
    WORD awStart[3];           // the measures where the run starts
    WORD awTarget[3];          // where the run is placed
    WORD awPos[3];             // the alignment position of the tab, per measure
    WORD awFloor[3];           // where the text before the tab code ends: the run never starts
                               // left of it (0: no text before it to keep clear of)
    DWORD dwRecord;            // text offset of the tab code's record of the three targets
    WORD wMaxWidth;            // the running maximum width of the line
};

// The state bytes and counters that the group-code rows keep and no setting code restores.
// Bit of the redraw byte (FMTGROUPSTATE::bRedraw): the page drawer's overlap pass (pass 2) met a
// line with segments, whose area it drew over again.
inline constexpr BYTE kFmtRedrawSegmentsRedone = 0x02;

struct FMTGROUPSTATE {
    FMTEXTREMES ext;
    FMTALIGNRUN align;
    BYTE bBreakPending;        // a break is pending: a definition code puts 0xB9 in front
    BYTE bDecimalFlag;         // ")" also ends a decimal alignment outside tables
    BYTE bWideHandling;        // the display record asks for wide-character handling
    WORD wStyleNode;           // the current style node; 0 none
    WORD wParaStyle;           // the style recorded as the current paragraph style
    BYTE bRedraw;              // 0x80 redraw the line, 0x40 display change, 0x01 colour changed,
                               // kFmtRedrawSegmentsRedone
    BYTE bGenerateNeeded;      // bit 0x01: a generation is needed
    BYTE bObjectState;         // 0x01 a span is open, 0x02 a span ended
    WORD wCommentOpen;         // the open comment id; 0 none
    WORD wCommentId;           // the document's current comment id
    BYTE bWebByte;             // 0x01 a web form is open, 0x02 a web marker
    BYTE bPageLayout;          // bit 0x01: the page layout changed
    WORD wSpecialChar;         // the document's special character (0xD4/0x3E)
    WORD wDocSettings;         // 0x200, 0x400 double-sided bits of the document settings
    // Revision marks: the last serial and the open reviewer sets of the two sorts; the line's set.
    WORD wRevisionSerial;
    BYTE bRevOpen1, bRevOpen2, bRevLine;
    BYTE bRevByte;             // 0x02, 0x04: marks outside the main text
    BYTE bRevView = 0x02;      // bit 0x02: every mark is shown, none deleted
    WORD wFontFlags, wFontFlags2;   // the formatting font's flags words (first and second list)
    // The paper metrics cached for one form.
    WORD wMetricsForm = 0xFFFF;
    WORD awMetrics[8];
    WORD awViewMetrics[8];     // the view block's copy
    BYTE bPrintReduction;
};
