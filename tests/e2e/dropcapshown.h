// dropcapshown.h: what a picture of a page (the screen's or the printed paper's) shows of a
// paragraph's first four lines with or without a drop cap: where the margin is, how far the first
// letter reaches across the first two lines and where their text starts, and how tall a run of
// inked rows the first letter's columns hold.
#pragma once

#include "e2etest.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace dropcapshown {

// A paragraph of more than four lines between inch margins, the first in its document, whose first
// letter is a capital.
inline constexpr const char* kParagraph =
    "Quite a long paragraph of plain words runs on here, line after line, so that the drop cap "
    "at its start has lines enough to stand beside: the first three of them wrap to its right, "
    "and the fourth and later lines go back to the left margin, where the text of a paragraph "
    "without a drop cap would start as well, as every reader expects to see it on the page. One "
    "more sentence of words is there to make sure that the paragraph is long enough for five lines.";

inline constexpr LONG kPixel = E2EPagePicture::kUnitsPerPixel;
// A glyph's ink starts a pixel or two from its pen.
inline constexpr LONG kInkSlack = 3 * kPixel;

// What a picture of the page shows of the paragraph's first four lines, read through ink(left,
// top, right, bottom) over document units, the page at (x, y); columns from the page's left.
struct CAPSHOWN {
    LONG lMargin = -1;     // the fourth line's first inked column: the margin
    LONG lFirstEnd = -1;   // the first blank column right of the first letter, over lines 1 and 2
    LONG lTextStart = -1;  // the first inked column right of it there: where their text starts
    LONG lTallest = 0;     // the longest run of inked rows of the first letter's columns
};

// The first column from lFrom on that ink(column, rows) finds ink in (fInk) or none in (!fInk);
// a column inked in every row (a guide) counts as blank. -1 for none before lTo.
template <class INK>
LONG FirstColumn(INK ink, LONG x, LONG top, LONG bottom, LONG lFrom, LONG lTo, bool fInk)
{
    const long cRows = (bottom - top) / kPixel;
    for (LONG lx = lFrom; lx < lTo; lx += kPixel) {
        const long n = ink(x + lx, top, x + lx + kPixel, bottom);
        if ((n != 0 && n < cRows) == fInk)
            return lx;
    }
    return -1;
}

// Over the first two lines' rows (and a line above them), the first letter's columns end at the first blank column after
// the margin (for body text, at the end of the first words). A cap's letter is a closed outline
// that inks every row it stands over, where lines of body text leave blank rows between them.
template <class INK>
CAPSHOWN Shown(INK ink, LONG x, LONG y, const std::vector<DSPLINE>& lines, LONG lPageWidth)
{
    CAPSHOWN s;
    const DSPLINE& fourth = lines[3];
    s.lMargin = FirstColumn(ink, x, y + fourth.topPage + kPixel, y + fourth.topPage + fourth.heightPage - kPixel, 2 * kPixel,
                            lPageWidth - 2 * kPixel, true);
    // From a line above the paragraph (a large letter's top may stand above its line) down to the
    // third line.
    const LONG top = y + std::max<LONG>(0, LONG(lines[0].topPage) - lines[0].heightPage);
    const LONG bottom = y + lines[2].topPage - kPixel;
    const LONG lFirst = FirstColumn(ink, x, top, bottom, s.lMargin - kInkSlack, lPageWidth - 2 * kPixel, true);
    s.lFirstEnd = FirstColumn(ink, x, top, bottom, lFirst + kPixel, lPageWidth - 2 * kPixel, false);
    s.lTextStart = FirstColumn(ink, x, top, bottom, s.lFirstEnd, lPageWidth - 2 * kPixel, true);
    LONG lRun = 0;
    for (LONG ly = top - y; ly < fourth.topPage + fourth.heightPage; ly += kPixel) {
        lRun = ink(x + s.lMargin - kInkSlack, y + ly, x + s.lFirstEnd, y + ly + kPixel) > 0 ? lRun + kPixel : 0;
        s.lTallest = std::max(s.lTallest, lRun);
    }
    return s;
}

inline std::string Describe(const CAPSHOWN& s)
{
    std::ostringstream os;
    os << "margin " << s.lMargin << ", first letter to " << s.lFirstEnd << ", text from " << s.lTextStart
       << ", tallest run " << s.lTallest;
    return os.str();
}

}  // namespace dropcapshown
