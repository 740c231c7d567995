// dspareas.h: the small records of the page areas: header and footer areas (list 8), note areas
// (list 11) and the page box depth entries (list 18).
#pragma once

#include "display/lines/dsppage.h"
#include "platform/win/wintypes.h"

// A header, footer or watermark area of a page (DSPPAGE::areaIds). The drawer raises height to
// height2 when that is larger.
struct DSPAREAREC {
    WORD subDoc;            // the sub-document drawn in the area
    WORD height;            // its height, document units
    WORD height2;           // the larger height it may take
    WORD top;               // its top below the page top
    WORD left;              // its left edge, document units from the page's left
    WORD width;             // its width; 0: the page's whole width
};

inline constexpr WORD kDnaSpanMask = 0x7FFF;    // DSPNOTEAREA::span: the span
inline constexpr WORD kDnaSpanFlag = 0x8000;    // and a flag in its top bit

// A note area of a page (DSPPAGE::firstNoteArea, noteAreaCount).
struct DSPNOTEAREA {
    WORD subDoc;            // the notes' sub-document
    BYTE column;            // column of the area
    BYTE placement;         // placement kinds
    BYTE placement2;
    WORD gapAbove;          // space above it
    WORD left;              // left edge and width
    WORD width;
    WORD span;              // kDnaSpanMask and kDnaSpanFlag
    WORD top;               // top and height
    WORD height;
    WORD separatorWidth;    // width of its separator line
};

// Where the lines of a note area's sub-document start below the page top: the page body's top
// for an area in a column (column byte nonzero), else below the strip above the header areas.
[[nodiscard]] inline LONG DspNoteAreaLinesTop(const DSPPAGE& page, const DSPNOTEAREA& area)
{
    return area.column != 0 ? LONG(page.bodyOffset) : LONG(page.topAreaHeight);
}

// The top of a page's footnote separator space below the page top: below the page's text
// (extentHeight) and not above footnoteTop; on a page whose notes stand at the bottom
// (kDpNotesAtBottom) it ends at the footer zone's top. A footnote stands its offset below it.
[[nodiscard]] inline LONG DspFootnoteSeparatorTop(const DSPPAGE& page)
{
    if ((page.pageFlags & kDpNotesAtBottom) != 0)
        return LONG(page.bottomAreaTop) - page.separatorHeight;
    return LONG(page.footnoteTop) > LONG(page.extentHeight) ? LONG(page.footnoteTop) : LONG(page.extentHeight);
}

// A page box depth entry (DSPPAGE::boxListStart, boxListCount).
struct DSPBOXDEPTH {
    WORD position;          // where the box's depth starts
    WORD height;            // how deep it reaches
};
