// dropcaprec.h: the drop-cap record of the formatter and the snapshots of the formatting state
// that the drop-cap placement keeps in it.
#pragma once

#include "engine/redrawflags.h"
#include "platform/win/wintypes.h"

// A snapshot of the formatting state that a drop cap switches between: the text's state before
// the cap and the state its characters are set in.
struct FMTDROPCAPSNAP {
    WORD wAttrMask;            // the attributes in force (g_fmt.wAttrMask)
    BYTE bAttr;                // the attribute byte
    BYTE abTextColor[3];       // the colour bytes of the settings
    WORD wFontCode;            // the font code
    WORD vCount, vPos2, vPos;  // the vertical position and line count
    WORD lineChars, lineWidth2, lineWidth;   // the line's running measures
    WORD wLineHeight, wLineHeight2;          // the settings' line heights
    DWORD dwLineSpacing;       // the settings' line spacing (16.16) and its word
    WORD wLineSpacingWord;
    // The font in force (g_eng.curFont): its entry and size, which applying the snapshot makes
    // current again, and the actual fonts of both channels it had, which the drawing selects.
    WORD wFontEntry;
    WORD wFontSize;            // 1/3600 inch
    WORD wFontId;
    WORD wFontId2;
};

// The room a placed cap takes beside the lines that follow it: its rectangle on its page (page
// measures, both ends inside), the page's id, and the top of the line holding the cap's
// characters; fActive while lines are laid out beside it.
struct FMTDROPCAPWRAP {
    SHORT left, right, top, bottom;
    WORD pageId;
    WORD capLineTop;
    BYTE fActive;
};

// The cap's rectangle and the wrap rectangle beside it, on the page, both ends inside.
struct FMTDROPCAPRECTS {
    RECT16 cap;
    RECT16 wrap;
};

// Which snapshot of the record.
enum : int {
    kFmtDropCapTextState = 0,  // the text's state before the cap
    kFmtDropCapCapState = 1,   // the state for the cap characters
};

// The drop-cap record of the paragraph being formatted: the fields the drop-cap code and its
// markers read and write.
struct FMTDROPCAPREC {
    WORD attrSet;              // attribute bits the cap turns on and off (bits 0x80 and up count)
    WORD attrClear;
    WORD fontPacket;           // the cap's font packet; 0 the text font
    BYTE abCapColour[3];       // the cap's colour, taken with kFmtDropCapOptColour
    BYTE charCount;            // characters in the cap; 0 the first word
    WORD awWidthAdjust[2];     // the two width adjustments of the cap
    WORD startTextChars;       // lineTextChars at the start marker
    DWORD startOffset;         // the start marker's text offset
    DWORD startLine;           // the line-list index of the start marker's line
    DWORD lineOffset;          // lines from the start marker's line to the cap's first line
    // What the placement (format/handlers/dropcap.h) reads of the definition and computes.
    DWORD sizeLines;           // the cap's height in lines, 16.16
    DWORD gapLines;            // space below the cap in lines, 16.16
    BYTE options;              // kFmtDropCapOpt* bits
    WORD capHeight;            // the cap's height, 1/1200 inch
    WORD marginShare;          // part of the cap in the left margin: 0xFFFF all, else 16.16; 0 none
    WORD fillPacket;           // the cap's fill style packet; 0 none
    BYTE fBorder;              // the cap has a border style
    WORD capInsetTop;          // the space above and below the cap's characters in its height
    WORD capInsetBottom;
    WORD frameInsets;          // the border and fill insets taken from the height
    LONG capFontSize;          // the cap font's size (FmtDropCapFontHeight)
    WORD capGap;               // the space below the cap
    WORD hAdjust;              // horizontal adjustment of the text beside the cap
    WORD firstCharWidth;       // the width of the cap's first character
    WORD startWidth;           // lineWidth at the cap's first character
    SHORT capRight;            // the right edge of the cap's rectangle (FmtDropCapPlace)
    // What the cap's line gives the sizing and the placement (FmtDropCapLineValues, when the
    // cap begins): the height from the leading's start down to the line's top, and the line's
    // top space below the running position, 1/1200 inch.
    WORD pageLineHeight;
    WORD lineTopSpace;
    FMTDROPCAPSNAP textState;  // the text's state before the cap
    FMTDROPCAPSNAP capState;   // the state for the cap's characters
    // The distance from one text line's baseline to the next's at the cap (FmtDropCapBegin).
    WORD linePitch;
    // The cap's rectangle and its wrap rectangle on the page, and where the placed cap keeps the
    // following lines out (FmtDropCapPlace).
    FMTDROPCAPRECTS capRects;
    WORD marginPart;           // how far the cap stands left of where its characters started
    FMTDROPCAPWRAP wrap;
};
