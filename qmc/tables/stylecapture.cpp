// stylecapture.cpp: a table style captured from the current table (see stylecapture.h).
#include "tables/stylecapture.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/styles/tableborder.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/pfxcontext.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "format/handlers/codeattrs.h"
#include "format/breaks/tblstate.h"
#include "tables/altfill.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"
#include "tables/tablerecord.h"
#include "tables/tbllines.h"
#include "tables/tblnav.h"
#include "tables/tblrows.h"
#include "tables/tblstyles.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// These three bits live in SCSNAP::flags, while the side bits and kScFillNone live in
// SCSNAP::lineFlags. The values overlap: 0x04 means a spanning cell in the one and the top side in
// the other, so a test must name the right field.
constexpr BYTE kScSpans = 0x04;        // snapshot flags
constexpr BYTE kScOwnFill = 0x02;
constexpr BYTE kScOwnLine = 0x01;
constexpr BYTE kScSideBits = 0x0F;     // line flags of the four sides
constexpr BYTE kScFillNone = 0x10;     // the fill explicitly none
constexpr BYTE kScJustMask = 0x07;
constexpr BYTE kScCellJustSet = 0x02;  // TBLCELL::flags: the cell has its own justification
constexpr BYTE kScSpanMask = 0x7F;
// It is compared with byte 3 of a colour array. A colour whose byte 3 holds this value counts as
// not given, whatever its other bytes are.
constexpr BYTE kScUnset = 0xFF;        // a colour's shade when it is not set
constexpr WORD kScColorMask = 15;
constexpr size_t kScSides = 4;         // left, right, top, bottom (the line-set order)
// Entry i belongs to sides[i], so one index serves the line ids, the bits of lineFlags and the
// mask of a TBLLINESET.
constexpr BYTE kScSideFlag[kScSides] = {0x01, 0x02, 0x04, 0x08};

// One cell as the capture sees it.
struct SCSNAP {
    BYTE flags = 0;
    WORD attr = 0, attr2 = 0, numType = 0;
    BYTE numExtra = 0, just = 0;
    std::array<BYTE, 4> fore{}, back{}, line{};
    BYTE lineFlags = 0;
    std::array<WORD, kScSides> sides{};   // left, right, top, bottom line ids
    WORD fill = 0;
};

// The snapshot of the cell at (wRow, wColumn); false when no cell of that row is reached. The
// span flag follows the scan's direction (fColumn: the cell runs down the whole table).
bool ScSnap(WORD wRow, WORD wColumn, bool fColumn, WORD wLast, SCSNAP* pSnap, int* piSpan)
{
    *pSnap = SCSNAP{};
    // The move changes the current position and nothing here moves it back, so the caller has to
    // hold a saved mark. The row is checked after the move because arriving at a cell of another
    // row counts as not reached.
    if (TblGotoCell(wRow, wColumn) != 0 || !TblInTable() || TblCurrentRow() != wRow)
        return false;
    // The cell found may begin to the left of wColumn when it spans columns, so its real start is
    // read back rather than assumed.
    const WORD wStart = TblCurrentColumn();
    // A span stored as 0 is taken as 1.
    const int cSpan = (g_fmt.tblCellSpan & kScSpanMask) == 0 ? 1 : (g_fmt.tblCellSpan & kScSpanMask);
    // This is the step from the column asked for to the first column past the cell. Asked for
    // column 2, with a cell that starts at 1 and spans 3, it gives 1 + 3 - 2 = 2, so the scan goes
    // on at column 4.
    if (piSpan != nullptr)
        *piSpan = int(wStart) + cSpan - int(wColumn);
    TBLCELL c;
    if (!TblReadCellRecord(&c))
        return false;
    SCSNAP& s = *pSnap;
    const int cColumns = g_fmt.cTableColumns;
    // In a row scan the flag needs a cell that starts at column 0 and is as wide as the table, so
    // one cell makes up the whole row.
    if (!fColumn && wStart == 0 && c.colSpan == cColumns)
        s.flags |= kScSpans;
    if (fColumn && wRow == 0 && c.rowSpan == wLast + 1)
        s.flags |= kScSpans;
    // One set shade is enough: a cell with just a foreground or just a background colour has its
    // own fill colours.
    if (c.fillFore[3] != kScUnset || c.fillBack[3] != kScUnset)
        s.flags |= kScOwnFill;
    if (c.lineColor[3] != kScUnset)
        s.flags |= kScOwnLine;
    s.attr = c.attr;
    s.attr2 = c.attr2;
    s.numType = c.numType;
    s.numExtra = c.numExtra;
    // The stored justification counts when the cell's own flag is set. Without the flag it reads
    // as 0, which the later comparisons treat as nothing given.
    s.just = (c.flags & kScCellJustSet) != 0 ? BYTE(c.just & kScJustMask) : 0;
    s.fore = c.fillFore;
    s.back = c.fillBack;
    s.line = c.lineColor;
    s.lineFlags = c.lineFlags;
    // TBLCELL keeps top, left, bottom, right, fill.
    s.sides = {c.ids[1], c.ids[3], c.ids[0], c.ids[2]};
    s.fill = c.ids[4];
    return true;
}

// Three things count as lines: a side flag even with line id 0, an own line colour even with no
// side given, and a nonzero line id.
bool ScHasLines(const SCSNAP& s)
{
    if ((s.lineFlags & kScSideBits) != 0 || (s.flags & kScOwnLine) != 0)
        return true;
    for (WORD w : s.sides)
        if (w != 0)
            return true;
    return false;
}
// An explicit none counts as a fill. It lets a row of cells that refuse a fill differ from a row
// that says nothing about one.
bool ScHasFill(const SCSNAP& s)
{
    return (s.lineFlags & kScFillNone) != 0 || s.fill != 0 || (s.flags & kScOwnFill) != 0;
}
bool ScAnyAttr(const SCSNAP& s)
{
    return s.attr != 0 || s.attr2 != 0 || s.numType != 0 || s.numExtra != 0 || s.just != 0;
}
bool ScAnyAttr(const TBLCELLATTRS& a)
{
    return a.attr != 0 || a.attr2 != 0 || a.numType != 0 || a.numExtra != 0 || a.just != 0;
}
// Fill ids alone do not decide: the explicit none and all four bytes of both colours must agree
// too.
bool ScSameFill(const SCSNAP& a, const SCSNAP& b)
{
    return (a.lineFlags & kScFillNone) == (b.lineFlags & kScFillNone) && a.fill == b.fill && a.fore == b.fore &&
           a.back == b.back;
}
// Besides the ids, side flags and own-colour flag, the colour bytes must match even when neither
// cell has the own-colour flag.
bool ScSameLines(const SCSNAP& a, const SCSNAP& b)
{
    return a.sides == b.sides && (a.lineFlags & kScSideBits) == (b.lineFlags & kScSideBits) &&
           (a.flags & kScOwnLine) == (b.flags & kScOwnLine) && a.line == b.line;
}
bool ScSameAttrs(const SCSNAP& a, const SCSNAP& b)
{
    return a.attr == b.attr && a.attr2 == b.attr2 && a.numType == b.numType && a.numExtra == b.numExtra &&
           a.just == b.just;
}

// A scan: three verdicts and the snapshot kept so far, fed cell by cell.
struct SCSCAN {
    // Feed sets the verdicts from the first cell. After that a verdict can fall but cannot rise
    // again, because its block is skipped once it is false.
    bool started = false;
    bool lines = false, fill = false, attrs = false;
    SCSNAP kept;
    // This points into the caller's style, which must outlive the scan. It stays null when the
    // style has no body attributes, and while the body itself is being captured.
    const TBLCELLATTRS* pBody = nullptr;   // the style's body attributes, for the verdict

    // False before the first cell, so a scan loop always gets to try one. Afterwards it lets the
    // loops stop as soon as no verdict can survive.
    [[nodiscard]] bool Over() const { return started && !lines && !fill && !attrs; }
    void Feed(SCSNAP snap)
    {
        // The first cell decides what there is to look for. If it has no lines, the lines verdict
        // is false for the whole scan, even if later cells have them.
        if (!started) {
            started = true;
            kept = snap;
            lines = ScHasLines(snap);
            fill = ScHasFill(snap);
            attrs = (snap.flags & kScSpans) != 0 || ScAnyAttr(snap);
            return;
        }
        // Lines are reduced to what all cells share, side by side. Kept ids {5, 5, 7, 7} met by
        // {5, 5, 7, 9} become {5, 5, 7, 0}, and the verdict holds because three sides are left.
        // Just the side bits are cleared in lineFlags, so kScFillNone is still there for the fill
        // test below.
        if (lines) {
            bool bLeft = false;
            for (size_t i = 0; i < kScSides; ++i) {
                const BYTE f = kScSideFlag[i];
                if (kept.sides[i] != snap.sides[i] || (kept.lineFlags & f) != (snap.lineFlags & f)) {
                    kept.sides[i] = snap.sides[i] = 0;
                    kept.lineFlags &= BYTE(~f);
                    snap.lineFlags &= BYTE(~f);
                }
                bLeft = bLeft || kept.sides[i] != 0 || (kept.lineFlags & f) != 0;
            }
            // The colour is all or nothing: one cell with a different colour or own-colour flag
            // ends the lines, even where the sides agree. With no common side left, a shared own
            // colour alone keeps the verdict.
            const bool bColour = (kept.flags & kScOwnLine) != 0;
            if ((kept.flags & kScOwnLine) != (snap.flags & kScOwnLine) || kept.line != snap.line)
                lines = false;
            else if (!bLeft && !bColour)
                lines = false;
        }
        // Fills are not reduced to a common part as lines are; one differing cell ends the
        // verdict.
        if (fill && !ScSameFill(kept, snap))
            fill = false;
        // The attributes fall in four independent groups, and a group that differs becomes 0. The
        // two attribute words form one group and are dropped together.
        if (attrs) {
            if (kept.just != snap.just)
                kept.just = snap.just = 0;
            if (kept.attr != snap.attr || kept.attr2 != snap.attr2) {
                kept.attr = snap.attr = 0;
                kept.attr2 = snap.attr2 = 0;
            }
            if (kept.numType != snap.numType)
                kept.numType = snap.numType = 0;
            if (kept.numExtra != snap.numExtra)
                kept.numExtra = snap.numExtra = 0;
            // The span flag survives as long as the cells fed all span; one that does not removes
            // it.
            if ((snap.flags & kScSpans) == 0)
                kept.flags &= BYTE(~kScSpans);
            // Body attributes keep the verdict alive even when the cells have nothing in common,
            // since that too differs from the body. With a body justification of 2 and cells
            // justified 1 and 3, kept.just is 0 and ScParts later gives a part that sets 0 over
            // the 2.
            attrs = ScAnyAttr(kept) || (pBody != nullptr && ScAnyAttr(*pBody)) || (snap.flags & kScSpans) != 0;
        }
    }
};

// The parts a scan's survivors give.
struct SCPARTS {
    // These flags tell which members below hold a value. lineColor is set just together with
    // lines, and fillColors just together with fill.
    bool lines = false, lineColor = false, fill = false, fillColors = false, attrs = false;
    TBLLINESET set;
    TBLLINECOLOR color;
    WORD fillId = 0;
    TBLFILLCOLORS fillCols;
    TBLCELLATTRS cells;
};

// Drops what equals the style's body, then turns the survivors into parts.
SCPARTS ScParts(const TBLSTYLE& style, const SCSCAN& scan, bool fCompareBody)
{
    // fCompareBody is true for rows and columns, which are stored as differences from the body,
    // and false when the body itself is being worked out and there is nothing yet to compare with.
    SCPARTS p;
    const SCSNAP& k = scan.kept;
    bool bLines = scan.started && scan.lines;
    bool bFill = scan.started && scan.fill;
    bool bAttrs = scan.started && scan.attrs;
    const bool bBodyAttrs = (style.flagsB & kTblStyleBBodyAttrs) != 0;
    if (fCompareBody) {
        // The lines are dropped when they repeat the body's. A side must be present in both or
        // absent in both, and a present side must have the same line id.
        if (bLines && (style.flagsA & kTblStyleABodyLines) != 0) {
            bool bSame = ((k.flags & kScOwnLine) != 0) == ((style.flagsB & kTblStyleBCellLineColor) != 0);
            for (size_t i = 0; i < kScSides && bSame; ++i) {
                const bool bKept = k.sides[i] != 0 || (k.lineFlags & kScSideFlag[i]) != 0;
                const bool bBody = (style.body.mask & kScSideFlag[i]) != 0;
                bSame = bKept == bBody && (!bKept || k.sides[i] == style.body.ids[i]);
            }
            if (bSame)
                bLines = false;
        }
        // The comparison is made just for a style without alternation. With bands, fillId belongs
        // to one of the two bands, so a match with it would not show that the row or column looks
        // like the body.
        if (bFill && (style.flagsA & kTblStyleAFill) != 0 && style.altMode == 0 && k.fill == style.fillId) {
            const bool bOwn = (k.flags & kScOwnFill) != 0;
            const bool bStyleColours = (style.flagsB & kTblStyleBFillColors) != 0;
            // With equal ids the fill is dropped if neither side has colours, or if both have them
            // and they are identical. Colours on one side alone keep it as a real difference.
            if (!bOwn && !bStyleColours)
                bFill = false;
            else if (bOwn && bStyleColours && k.fore == style.fillColors.fore && k.back == style.fillColors.back)
                bFill = false;
        }
        // The comparison replaces the scan's verdict. That works because the kept attributes are
        // all 0 whenever the verdict is false or no cell was fed, so 0 is what gets compared with
        // the body's values.
        if (bBodyAttrs) {
            const TBLCELLATTRS& b = style.bodyAttrs;
            bAttrs = !(k.just == b.just && k.attr == b.attr && k.attr2 == b.attr2 && k.numType == b.numType &&
                       k.numExtra == b.numExtra);
        }
    }
    if (bLines) {
        p.lines = true;
        for (size_t i = 0; i < kScSides; ++i) {
            // A flagged side enters the mask even with line id 0. The mask, not a nonzero id,
            // therefore tells whether a side is given.
            if (k.sides[i] != 0 || (k.lineFlags & kScSideFlag[i]) != 0) {
                p.set.mask |= kScSideFlag[i];
                p.set.ids[i] = k.sides[i];
            }
        }
        if ((k.flags & kScOwnLine) != 0) {
            p.lineColor = true;
            p.color = {kScColorMask, k.line};
        }
    }
    if (bFill) {
        p.fill = true;
        p.fillId = k.fill;
        if ((k.flags & kScOwnFill) != 0) {
            p.fillColors = true;
            // Bit 0x01 marks a set foreground and 0x02 a set background. Both colours are copied
            // below in either case, so a reader must go by the mask.
            p.fillCols.mask = WORD((k.fore[3] != kScUnset ? 0x01 : 0) | (k.back[3] != kScUnset ? 0x02 : 0));
            p.fillCols.fore = k.fore;
            p.fillCols.back = k.back;
        }
    }
    if (bAttrs) {
        const TBLCELLATTRS& b = style.bodyAttrs;
        p.attrs = true;
        TBLCELLATTRS& a = p.cells;
        a = {0, k.attr, k.attr2, k.numType, k.numExtra, k.just};
        // A group enters the mask when either the kept value or the body's is nonzero. A kept
        // justification of 0 against a body value of 2 gives bit 0x08 with the value 0, which
        // states that the body's justification does not apply here.
        if (k.attr != 0 || k.attr2 != 0 || b.attr != 0 || b.attr2 != 0)
            a.mask |= 0x01;
        if (k.numType != 0 || b.numType != 0)
            a.mask |= 0x02;
        if (k.numExtra != 0 || b.numExtra != 0)
            a.mask |= 0x04;
        if (k.just != 0 || b.just != 0)
            a.mask |= 0x08;
        // The joined bit is added apart from the four value groups, so a row made of one spanning
        // cell can be told from a row of equal cells.
        if ((k.flags & kScSpans) != 0)
            a.mask |= kTblAttrsJoined;
    }
    return p;
}

// Scans the cells of row wRow from column 0 by each cell's span.
SCSCAN ScScanRow(const TBLSTYLE& style, WORD wRow, WORD wLast)
{
    // The body attributes are passed on just when the style's flag says they are valid, since the
    // verdict in Feed depends on them.
    SCSCAN scan;
    scan.pBody = (style.flagsB & kTblStyleBBodyAttrs) != 0 ? &style.bodyAttrs : nullptr;
    const int cColumns = g_fmt.cTableColumns;
    int iColumn = 0;
    while (iColumn < cColumns && !scan.Over()) {
        SCSNAP s;
        int cStep = 1;
        // A cell that cannot be reached ends the row, and what was gathered up to there still
        // counts.
        if (!ScSnap(wRow, WORD(iColumn), false, wLast, &s, &cStep))
            break;
        scan.Feed(s);
        // A step of at least 1 keeps the loop from standing still when the span reported ends at
        // or before the column asked for.
        iColumn += cStep > 0 ? cStep : 1;
    }
    return scan;
}

// A part of the last row or a column, with its flags in A and B.
struct SCPARTFLAGS {
    // The first and last columns and the last row have the same kind of part but different bits in
    // flagsA and flagsB. This carries the bits so that ScStorePart can serve all three.
    WORD aLines, aFill, bLineColor, bFillColors, bAttrs;
};
// Bits are set here but not cleared: a part missing from p leaves the style's earlier value and
// flag as they were.
void ScStorePart(TBLSTYLE* pStyle, TBLSTYLEPART* pPart, const SCPARTS& p, const SCPARTFLAGS& f)
{
    if (p.lines) {
        pPart->lines = p.set;
        pStyle->flagsA |= f.aLines;
        if (p.lineColor) {
            pPart->lineColor = p.color;
            pStyle->flagsB |= f.bLineColor;
        }
    }
    if (p.fill) {
        pPart->fillId = p.fillId;
        pStyle->flagsA |= f.aFill;
        if (p.fillColors) {
            pPart->fillColors = p.fillCols;
            pStyle->flagsB |= f.bFillColors;
        }
    }
    if (p.attrs) {
        pPart->attrs = p.cells;
        pStyle->flagsB |= f.bAttrs;
    }
}

// A fill as the band search compares it: present (some common fill) with its id, colours and
// explicit none.
struct SCFILL {
    bool any = false;
    SCSNAP snap;
    // Two entries without a common fill are equal whatever their snapshots hold. Rows with mixed
    // fills and rows with no fill can thus make up one band together.
    bool operator==(const SCFILL& o) const { return any == o.any && (!any || ScSameFill(snap, o.snap)); }
};
SCFILL ScCommonFill(const std::vector<SCSNAP>& cells)
{
    SCFILL f;
    if (cells.empty())
        return f;
    // One differing cell gives the same result as no fill at all, with any left false.
    for (const SCSNAP& s : cells)
        if (!ScSameFill(s, cells.front()))
            return f;
    f.any = ScHasFill(cells.front());
    f.snap = cells.front();
    return f;
}

// Bands over the sequence of uniform fills from index iStart to the end: lengths of the first two
// bands and whether the rest keeps the alternation.
struct SCBANDS {
    bool holds = false;
    size_t start = 0, span1 = 0, span2 = 0;
    SCFILL fill1, fill2;
};
// Finds the lengths of the first two runs of equal fills, then tests the whole sequence against
// them. holds becomes true just when that test passes, so the callers must check it before using
// the spans.
SCBANDS ScFindBands(const std::vector<SCFILL>& fills, size_t iStart)
{
    SCBANDS b;
    b.start = iStart;
    if (iStart >= fills.size())
        return b;
    b.fill1 = fills[iStart];
    size_t i = iStart;
    while (i < fills.size() && fills[i] == b.fill1)
        ++i;
    b.span1 = i - iStart;
    // One fill up to the end means there is no second band. span2 stays 0 and holds stays false.
    if (i >= fills.size())
        return b;
    b.fill2 = fills[i];
    const size_t iSecond = i;
    while (i < fills.size() && fills[i] == b.fill2)
        ++i;
    b.span2 = i - iSecond;
    // The rest continues: span-1 rows like band 1, span-2 like band 2, the last band maybe short.
    const size_t period = b.span1 + b.span2;
    // For A A B A A B A the spans are 2 and 1 and the period 3; index 6 gives 6 % 3 = 0, which is
    // below 2 and matches A, so a cut-off last band passes. For A A B A B, index 4 gives 1 and
    // wants A but finds B, so the bands do not hold.
    for (size_t k = iStart; k < fills.size(); ++k) {
        const bool bFirst = (k - iStart) % period < b.span1;
        if (!(fills[k] == (bFirst ? b.fill1 : b.fill2)))
            return b;
    }
    b.holds = true;
    return b;
}

void ScFillPart(const SCFILL& f, WORD* pwId, TBLFILLCOLORS* pColors)
{
    *pwId = f.any ? f.snap.fill : 0;
    *pColors = TBLFILLCOLORS{};
    // Colours are taken just from a fill that has its own; otherwise the colour set stays as
    // freshly constructed.
    if (f.any && (f.snap.flags & kScOwnFill) != 0) {
        pColors->mask = WORD((f.snap.fore[3] != kScUnset ? 0x01 : 0) | (f.snap.back[3] != kScUnset ? 0x02 : 0));
        pColors->fore = f.snap.fore;
        pColors->back = f.snap.back;
    }
}

// A band may be without a fill. Its id is then 0 and its flag is not set, while altMode and the
// two spans still record the pattern. The index where the search began is not stored.
void ScRecordBands(TBLSTYLE* pStyle, BYTE bMode, const SCBANDS& b)
{
    TBLSTYLE& s = *pStyle;
    s.altMode = bMode;
    ScFillPart(b.fill1, &s.fillId, &s.fillColors);
    ScFillPart(b.fill2, &s.secondFillId, &s.secondFillColors);
    if (s.fillId != 0)
        s.flagsA |= kTblStyleAFill;
    if (s.secondFillId != 0)
        s.flagsA |= kTblStyleASecondFill;
    if (s.fillColors.mask != 0)
        s.flagsB |= kTblStyleBFillColors;
    if (s.secondFillColors.mask != 0)
        s.flagsB |= kTblStyleBSecondFillColors;
    s.altSpan = WORD(b.span1);
    s.altSpan2 = WORD(b.span2);
}

}  // namespace

WORD TblTableLastRow()
{
    // The result 0 stands both for a position outside a table and for a table with a single row,
    // so callers must test TblInTable themselves.
    if (!TblInTable())
        return 0;
    WORD wLast = 0;
    // The walk moves through the table, so the position is saved here and restored after the loop,
    // whichever way the loop ends.
    const BYTE hBack = EngMarkSave();
    if (TblGotoCell(0, 0) == 0 && TblInTable()) {
        for (;;) {
            const WORD wRow = TblCurrentRow();
            // The no-cell value is tested before the maximum is taken, or it would be counted as a
            // row number.
            if (wRow == kTblNoCell)
                break;
            wLast = std::max(wLast, wRow);
            if (TblNextCell() != 0 || !TblInTable())
                break;
        }
    }
    EngMarkReturn(hBack);
    return wLast;
}

bool TblStyleRowInEntries(const TBLSTYLE& style, WORD wRow)
{
    // The range is half open: firstRow 0 with rowCount 2 covers rows 0 and 1. With rowCount 0 no
    // row is covered. The sum is formed as UINT so that it does not wrap at the size of a WORD.
    return wRow >= style.firstRow && UINT(wRow) < UINT(style.firstRow) + style.rowCount;
}

WORD TblStyleCaptureRow(const TBLSTYLE& style, TBLSTYLEROW* pEntry, WORD wRow)
{
    *pEntry = TBLSTYLEROW{};
    // With fewer than three columns there is no inner column to serve as the body, so the entry
    // stays empty and the result is 0.
    if (g_fmt.cTableColumns < 3)
        return 0;
    const WORD wLast = TblTableLastRow();
    // The row is stored as its difference from the style's body, so TblStyleCaptureBody has to run
    // first. A result of 0 means that nothing in the row needs an entry.
    const SCPARTS p = ScParts(style, ScScanRow(style, wRow, wLast), true);
    TBLSTYLEROW& e = *pEntry;
    if (p.lines) {
        e.flags |= kTblEntryLines;
        e.lines = p.set;
        if (p.lineColor) {
            e.flags |= kTblEntryLineColor;
            e.lineColor = p.color;
        }
    }
    if (p.fill) {
        e.flags |= kTblEntryFill;
        e.fillId = p.fillId;
        if (p.fillColors) {
            e.flags |= kTblEntryFillColors;
            e.fillColors = p.fillCols;
        }
    }
    if (p.attrs) {
        e.flags |= kTblEntryAttrs;
        e.attrs = p.cells;
    }
    return e.flags;
}

void TblStyleCaptureLastRow(TBLSTYLE* pStyle, WORD wLast)
{
    // A last row that already has an entry, as in a table made of header rows throughout, is not
    // captured a second time.
    if (g_fmt.cTableColumns < 3 || TblStyleRowInEntries(*pStyle, wLast))
        return;
    const SCPARTS p = ScParts(*pStyle, ScScanRow(*pStyle, wLast, wLast), true);
    ScStorePart(pStyle, &pStyle->lastRow, p,
                {kTblStyleALastRowLines, kTblStyleALastRowFill, kTblStyleBLastRowLineColor,
                 kTblStyleBLastRowFillColors, kTblStyleBLastRowAttrs});
}

void TblStyleCaptureColumn(TBLSTYLE* pStyle, WORD wColumn, WORD wLast)
{
    // The scan covers rows 1 to wLast - 1, so it needs at least three rows; the first and last
    // rows have parts of their own.
    if (wLast < 2)
        return;
    SCSCAN scan;
    scan.pBody = (pStyle->flagsB & kTblStyleBBodyAttrs) != 0 ? &pStyle->bodyAttrs : nullptr;
    for (WORD wRow = 1; wRow < wLast && !scan.Over(); ++wRow) {
        // Rows with entries carry their own look and would spoil what the column's other cells
        // have in common.
        if (TblStyleRowInEntries(*pStyle, wRow))
            continue;
        SCSNAP s;
        // Unlike in a row scan, a cell that is not reached is passed over and the scan goes on
        // with the next row.
        if (ScSnap(wRow, wColumn, true, wLast, &s, nullptr))
            scan.Feed(s);
    }
    const SCPARTS p = ScParts(*pStyle, scan, true);
    if (wColumn == 0)
        ScStorePart(pStyle, &pStyle->firstCol, p,
                    {kTblStyleAFirstColLines, kTblStyleAFirstColFill, kTblStyleBFirstColLineColor,
                     kTblStyleBFirstColFillColors, kTblStyleBFirstColAttrs});
    else
        ScStorePart(pStyle, &pStyle->lastCol, p,
                    {kTblStyleALastColLines, kTblStyleALastColFill, kTblStyleBLastColLineColor,
                     kTblStyleBLastColFillColors, kTblStyleBLastColAttrs});
}

// The body is the inside of the table: columns 1 to count - 2 and rows 1 to wLast - 1, without the
// rows that have entries. Its attributes come first from the column definitions, with the cells
// consulted where these disagree.
void TblStyleCaptureBody(TBLSTYLE* pStyle, WORD wLast, bool fLines, bool fFill)
{
    TBLSTYLE& st = *pStyle;
    const int cColumns = g_fmt.cTableColumns;
    if (cColumns <= 2)
        return;
    // The column records the formatter decoded from the column codes: attribute word,
    // number-type word, extra byte, justification.
    const auto& columns = g_fmtTbl.columnDefs;
    // Column 1 gives the candidate values for the columns after it. In a table of three columns
    // the loop does not run, and column 1 alone decides.
    const TBLCOLUMN& c1 = columns[1];
    WORD attr = c1.attr, attr2 = c1.attr2, numType = c1.numType;
    BYTE numExtra = c1.numExtra, just = BYTE(c1.alignFlags & kScJustMask);
    bool bAttr = true, bType = true, bExtra = true, bJust = true;
    for (int i = 2; i <= cColumns - 2; ++i) {
        const TBLCOLUMN& c = columns[size_t(i)];
        bAttr = bAttr && c.attr == attr && c.attr2 == attr2;
        bType = bType && c.numType == numType;
        bExtra = bExtra && c.numExtra == numExtra;
        bJust = bJust && BYTE(c.alignFlags & kScJustMask) == just;
    }
    // When the column definitions agree on all groups and neither lines nor fill are wanted, the
    // cells need not be visited at all.
    const bool fAttrs = !(bAttr && bType && bExtra && bJust);
    SCSCAN scan;
    if (fLines || fFill || fAttrs) {
        for (WORD wRow = 1; wRow < wLast && !scan.Over(); ++wRow) {
            if (TblStyleRowInEntries(st, wRow))
                continue;
            for (int iColumn = 1; iColumn <= cColumns - 2 && !scan.Over(); ++iColumn) {
                SCSNAP s;
                if (ScSnap(wRow, WORD(iColumn), false, wLast, &s, nullptr))
                    scan.Feed(s);
            }
        }
    }
    // The body is not compared with itself, so the common values come back undiminished.
    const SCPARTS p = ScParts(st, scan, false);
    if (fLines && p.lines) {
        st.body = p.set;
        st.flagsA |= kTblStyleABodyLines;
        if (p.lineColor) {
            st.cellLineColor = p.color;
            st.flagsB |= kTblStyleBCellLineColor;
        }
    }
    if (fFill && p.fill) {
        st.fillId = p.fillId;
        st.flagsA |= kTblStyleAFill;
        if (p.fillColors) {
            st.fillColors = p.fillCols;
            st.flagsB |= kTblStyleBFillColors;
        }
    }
    // A group on which the columns disagree starts again from 0 and may then take the value the
    // cells have in common. With justifications 1 and 2 in the inner columns, just becomes the
    // cells' shared own value, or 0 if they have none. Groups on which the columns agree keep the
    // columns' value.
    if (!bAttr)
        attr = attr2 = 0;
    if (!bType)
        numType = 0;
    if (!bExtra)
        numExtra = 0;
    if (!bJust)
        just = 0;
    if (p.attrs) {
        if (!bAttr) {
            attr = p.cells.attr;
            attr2 = p.cells.attr2;
        }
        if (!bType)
            numType = p.cells.numType;
        if (!bExtra)
            numExtra = p.cells.numExtra;
        if (!bJust)
            just = BYTE(p.cells.just);
    }
    // With all values 0, the flag and the earlier bodyAttrs are left alone.
    if (attr != 0 || attr2 != 0 || numType != 0 || numExtra != 0 || just != 0) {
        TBLCELLATTRS& a = st.bodyAttrs;
        a = {0, attr, attr2, numType, numExtra, just};
        a.mask = WORD((attr != 0 || attr2 != 0 ? 0x01 : 0) | (numType != 0 ? 0x02 : 0) | (numExtra != 0 ? 0x04 : 0) |
                      (just != 0 ? 0x08 : 0));
        st.flagsB |= kTblStyleBBodyAttrs;
    }
}

void TblStyleDetectAlternation(TBLSTYLE* pStyle, WORD wLast)
{
    const int cColumns = g_fmt.cTableColumns;
    // Rows: the common fill of columns 1 to count - 2 of each row before the last.
    std::vector<SCFILL> rows;
    for (WORD wRow = 0; wRow < wLast; ++wRow) {
        std::vector<SCSNAP> cells;
        for (int iColumn = 1; iColumn <= cColumns - 2; ++iColumn) {
            SCSNAP s;
            if (ScSnap(wRow, WORD(iColumn), false, wLast, &s, nullptr))
                cells.push_back(s);
        }
        // One entry is added for each row even if none of its cells was reached, so the index in
        // rows stays equal to the row number.
        rows.push_back(ScCommonFill(cells));
    }
    size_t iStart = 0;
    // Leading rows with entries of their own are not part of the pattern, so the search starts
    // after them.
    while (iStart < rows.size() && TblStyleRowInEntries(*pStyle, WORD(iStart)))
        ++iStart;
    SCBANDS b = ScFindBands(rows, iStart);
    if (b.holds && b.span1 > 0 && b.span2 > 0) {
        // The start is not recorded, so an odd one is made up for by exchanging the bands. If rows
        // 1 to 4 are A B A B, the stored order becomes B, A; counted from row 0, row 1 then still
        // falls on A.
        if (b.start % 2 == 1) {
            std::swap(b.fill1, b.fill2);
            std::swap(b.span1, b.span2);
        }
        // At least one row must follow the first two bands, or nothing has been seen to repeat.
        // With start 0, spans 3 and 3 and wLast 6, 6 < 6 fails and the columns are tried instead.
        if (b.start + b.span1 + b.span2 < wLast) {
            ScRecordBands(pStyle, kTblAltRows, b);
            return;
        }
    }
    // Columns: the common fill of rows 0 to last - 1 of each column.
    std::vector<SCFILL> columns;
    // Here all columns take part, the first and last included, whereas the row search leaves those
    // two out.
    for (int iColumn = 0; iColumn < cColumns; ++iColumn) {
        std::vector<SCSNAP> cells;
        for (WORD wRow = 0; wRow < wLast; ++wRow) {
            SCSNAP s;
            if (ScSnap(wRow, WORD(iColumn), true, wLast, &s, nullptr))
                cells.push_back(s);
        }
        columns.push_back(ScCommonFill(cells));
    }
    b = ScFindBands(columns, 0);
    // As with the rows, two bands that merely fill the width are not enough; a further column has
    // to confirm the pattern.
    if (b.holds && b.span1 > 0 && b.span2 > 0 && b.start + b.span1 + b.span2 < size_t(cColumns))
        ScRecordBands(pStyle, kTblAltColumns, b);
}

void TblStyleCompleteParts(TBLSTYLE* pStyle, WORD wLast)
{
    TBLSTYLE& st = *pStyle;
    const int cColumns = g_fmt.cTableColumns;
    if (cColumns < 2)
        return;
    const WORD wLastColumn = WORD(cColumns - 1);
    // Settles where a row meets the first and last columns. A row equal to the body has no part of
    // its own, but a column part may say something else for its end cell. If that cell looks like
    // its neighbour in column 1, the row is given the body's values explicitly. It works on plain
    // flags because row entries and the last row keep theirs in different places.
    auto complete = [&](WORD wRow, bool* pbLines, bool* pbFill, bool* pbAttrs, TBLLINESET* pLines,
                        TBLLINECOLOR* pLineColor, bool* pbLineColor, WORD* pwFill, TBLFILLCOLORS* pFillColors,
                        bool* pbFillColors, TBLCELLATTRS* pAttrs) {
        SCSNAP first, second, last;
        // All three cells are needed for the comparisons; if one cannot be reached, the row's
        // parts stay as they are.
        if (!ScSnap(wRow, 0, false, wLast, &first, nullptr) || !ScSnap(wRow, 1, false, wLast, &second, nullptr) ||
            !ScSnap(wRow, wLastColumn, false, wLast, &last, nullptr))
            return;
        // Fill from the first or the last column's part.
        const bool bFirstFill = (st.flagsA & kTblStyleAFirstColFill) != 0;
        const bool bLastFill = (st.flagsA & kTblStyleALastColFill) != 0;
        if (!*pbFill && bFirstFill && (ScSameFill(first, second) || (first.lineFlags & kScFillNone) != 0)) {
            *pbFill = true;
            *pwFill = st.fillId;
            if ((st.flagsB & kTblStyleBFillColors) != 0) {
                *pFillColors = st.fillColors;
                *pbFillColors = true;
            }
        }
        // The last column is asked just if the first has not already supplied the fill, and the
        // value taken is the body's in both cases.
        if (!*pbFill && bLastFill && (ScSameFill(last, second) || (last.lineFlags & kScFillNone) != 0)) {
            *pbFill = true;
            *pwFill = st.fillId;
            if ((st.flagsB & kTblStyleBFillColors) != 0) {
                *pFillColors = st.fillColors;
                *pbFillColors = true;
            }
        }
        // Lines.
        const bool bFirstLines = (st.flagsA & kTblStyleAFirstColLines) != 0;
        const bool bLastLines = (st.flagsA & kTblStyleALastColLines) != 0;
        auto takeBody = [&]() {
            *pbLines = true;
            *pLines = st.body;
            if ((st.flagsB & kTblStyleBCellLineColor) != 0) {
                *pLineColor = st.cellLineColor;
                *pbLineColor = true;
            }
        };
        if (!*pbLines && bFirstLines && (ScSameLines(first, second) || (first.lineFlags & kScSideBits) != 0))
            takeBody();
        if (!*pbLines && bLastLines && (ScSameLines(last, second) || (last.lineFlags & kScSideBits) != 0))
            takeBody();
        // Attributes.
        const bool bFirstAttrs = (st.flagsB & kTblStyleBFirstColAttrs) != 0;
        const bool bLastAttrs = (st.flagsB & kTblStyleBLastColAttrs) != 0;
        if (!bFirstAttrs && !bLastAttrs)
            return;
        // These are the attribute groups the column parts actually give. The mask 0x0F keeps to
        // the four value groups.
        WORD wColumnBits = 0;
        if (bFirstAttrs)
            wColumnBits |= st.firstCol.attrs.mask & 0x0F;
        if (bLastAttrs)
            wColumnBits |= st.lastCol.attrs.mask & 0x0F;
        // Nothing is left to add when the row itself already states all groups the columns give.
        if (*pbAttrs && (pAttrs->mask & wColumnBits) == wColumnBits)
            return;
        if (!ScSameAttrs(first, second))
            return;
        const TBLCELLATTRS& b = st.bodyAttrs;
        // A row without attributes takes the body's whole set, mask included.
        if (!*pbAttrs) {
            *pAttrs = b;
            *pbAttrs = true;
            return;
        }
        // A row with attributes gets just the groups it lacks. With column bits 0x09 and a row
        // mask of 0x01, bit 0x08 is added with the body's justification, and the row's own
        // attribute words stay.
        for (WORD bit : {WORD(0x01), WORD(0x02), WORD(0x04), WORD(0x08)}) {
            if ((wColumnBits & bit) == 0 || (pAttrs->mask & bit) != 0)
                continue;
            pAttrs->mask |= bit;
            switch (bit) {
            case 0x01: pAttrs->attr = b.attr; pAttrs->attr2 = b.attr2; break;
            case 0x02: pAttrs->numType = b.numType; break;
            case 0x04: pAttrs->numExtra = b.numExtra; break;
            default: pAttrs->just = b.just; break;
            }
        }
    };
    // Both limits are tested, so a rowCount larger than the list cannot lead past its end.
    for (size_t i = 0; i < st.rows.size() && i < st.rowCount; ++i) {
        TBLSTYLEROW& e = st.rows[i];
        bool bLines = (e.flags & kTblEntryLines) != 0, bFill = (e.flags & kTblEntryFill) != 0;
        bool bAttrs = (e.flags & kTblEntryAttrs) != 0;
        bool bLineColor = (e.flags & kTblEntryLineColor) != 0, bFillColors = (e.flags & kTblEntryFillColors) != 0;
        complete(WORD(st.firstRow + i), &bLines, &bFill, &bAttrs, &e.lines, &e.lineColor, &bLineColor, &e.fillId,
                 &e.fillColors, &bFillColors, &e.attrs);
        // The flags are rebuilt from these five bits alone; another bit set in an entry would be
        // lost here.
        e.flags = WORD((bLines ? kTblEntryLines : 0) | (bFill ? kTblEntryFill : 0) | (bAttrs ? kTblEntryAttrs : 0) |
                       (bLineColor ? kTblEntryLineColor : 0) | (bFillColors ? kTblEntryFillColors : 0));
    }
    if (g_fmt.cTableColumns < 3 || TblStyleRowInEntries(st, wLast))
        return;
    bool bLines = (st.flagsA & kTblStyleALastRowLines) != 0, bFill = (st.flagsA & kTblStyleALastRowFill) != 0;
    bool bAttrs = (st.flagsB & kTblStyleBLastRowAttrs) != 0;
    bool bLineColor = (st.flagsB & kTblStyleBLastRowLineColor) != 0;
    bool bFillColors = (st.flagsB & kTblStyleBLastRowFillColors) != 0;
    complete(wLast, &bLines, &bFill, &bAttrs, &st.lastRow.lines, &st.lastRow.lineColor, &bLineColor,
             &st.lastRow.fillId, &st.lastRow.fillColors, &bFillColors, &st.lastRow.attrs);
    // Sets or clears the bit, so the style's flags follow the outcome either way.
    auto flag = [](WORD* pw, WORD bit, bool b) { *pw = b ? WORD(*pw | bit) : WORD(*pw & ~bit); };
    flag(&st.flagsA, kTblStyleALastRowLines, bLines);
    flag(&st.flagsA, kTblStyleALastRowFill, bFill);
    flag(&st.flagsB, kTblStyleBLastRowAttrs, bAttrs);
    flag(&st.flagsB, kTblStyleBLastRowLineColor, bLineColor);
    flag(&st.flagsB, kTblStyleBLastRowFillColors, bFillColors);
}

namespace {

// The parts the table's border carries beyond its style's id, as the table has it (its style
// with the border part of the table's definition applied): the sides whose lines the part
// itself gives become the border-sides line set, a border drawn in its own colour gives the
// border line colour, a shadow the shadow part.
void ScCaptureBorderParts(TBLSTYLE* pStyle, WORD wBorder)
{
    // All border parts are reset first, so a style captured again does not keep sides, a colour or
    // a shadow from an earlier border.
    TBLSTYLE& st = *pStyle;
    st.flagsA &= WORD(~(kTblStyleABorderSides | kTblStyleAShadow));
    st.flagsB &= WORD(~kTblStyleBBorderColor);
    st.borderSides = {};
    st.borderColor = {};
    st.shadowLocation = 0;
    st.shadowSize = 0;
    st.shadowColor = {};
    BORDEREDIT edit{};
    if (wBorder == 0 || BoxLoadBorderData(&edit, wBorder) != 0 || edit.pData == nullptr) {
        BoxFreeBorderData(edit.pData);
        return;
    }
    BoxApplyTableBorderPart(&edit);
    const BORDERDATA* pData = edit.pData;
    // The pointer is taken from edit after the part has been applied, and tested again, rather
    // than kept from before the call.
    if (pData == nullptr)
        return;
    const BORDERDATA& d = *pData;
    // The border's sides in the line-set order (left, right, top, bottom) are its own.
    const WORD wOwn = WORD(edit.wTouchedLines & d.bLineMask & (kBdLineLeft | kBdLineRight | kBdLineTop | kBdLineBottom));
    // The same index serves kScSideFlag, borderSides.ids and awLines. This relies on the kBdLine
    // bits having the same values as kScSideFlag.
    for (UINT i = 0; i < kScSides; ++i) {
        if ((wOwn & kScSideFlag[i]) == 0)
            continue;
        st.borderSides.mask |= kScSideFlag[i];
        st.borderSides.ids[i] = d.awLines[i];
    }
    if (st.borderSides.mask != 0)
        st.flagsA |= kTblStyleABorderSides;
    if ((d.bFlags & kBdUseColour) != 0) {
        st.borderColor = {kScColorMask, {d.abColour[0], d.abColour[1], d.abColour[2], d.abColour[3]}};
        st.flagsB |= kTblStyleBBorderColor;
    }
    if (d.bShadowLocation != kBdShadowNone) {
        st.shadowLocation = d.bShadowLocation;
        st.shadowSize = d.wShadowSize;
        st.shadowColor = {d.abShadowColour[0], d.abShadowColour[1], d.abShadowColour[2], d.abShadowColour[3]};
        st.flagsA |= kTblStyleAShadow;
    }
    // d refers to this data, so everything needed has to be copied into the style before it is
    // freed.
    BoxFreeBorderData(edit.pData);
}

}  // namespace

// Returns 1 after a capture, and 0 for a null style or a position outside a table. The order of
// steps matters: the table's settings and the header rows come first, then the body, which skips
// those rows. Rows and columns follow, since they are stored as differences from the body.
// TblStyleCompleteParts comes last because it reads the finished row and column parts.
int TblStyleCapture(TBLSTYLE* pStyle, CQMToken* /*pCells*/, int nLibrary)
{
    if (pStyle == nullptr)
        return 0;
    // The table lives in the document: a current library steps aside for the capture.
    const bool fLibrary = nLibrary != 0 && g_eng.pfxStack.cEntries > 0;
    if (fLibrary)
        EngPopDocumentContext();
    // Once the document context has been popped, each way out has to call this, or the library
    // would not be current again for the caller.
    auto backToLibrary = [&]() {
        if (!fLibrary)
            return;
        TBLSTYLELIB lib;
        (void)TblStyleLibraryEnter(nLibrary, &lib);   // notice 21 when it cannot be
    };
    if (!TblInTable()) {
        backToLibrary();
        return 0;
    }
    TBLSTYLE& st = *pStyle;
    const BYTE hBack = EngMarkSave();
    const WORD wLast = TblTableLastRow();
    // The table's own settings.
    const WORD wBorder = g_fmtTbl.packetIds[1];
    // The id is stored even when it is 0; the flag tells whether the table has a border.
    st.borderId = wBorder;
    if (wBorder != 0)
        st.flagsA |= kTblStyleABorder;
    else
        st.flagsA &= WORD(~kTblStyleABorder);
    ScCaptureBorderParts(pStyle, wBorder);
    st.flagsA |= kTblStyleADefaultLine;
    st.defaultLineId = g_fmtTbl.packetIds[2];
    // The table's own line colour is taken just along with a default line. TblStyleCaptureBody may
    // replace it later with the colour the body cells share.
    if (st.defaultLineId != 0 && (g_fmtTbl.tableFlags & kTblOptionOwnLineColor) != 0) {
        st.cellLineColor = {kScColorMask, g_fmtTbl.tableBytes};
        st.flagsB |= kTblStyleBCellLineColor;
    }
    TBLFILLVALUE f;
    if (TblFirstFill(&f)) {
        st.fillId = f.id;
        st.flagsA |= kTblStyleAFill;
        const WORD wMask = WORD((f.fore[3] != kScUnset ? 0x01 : 0) | (f.back[3] != kScUnset ? 0x02 : 0));
        if (wMask != 0) {
            st.fillColors = {wMask, f.fore, f.back};
            st.flagsB |= kTblStyleBFillColors;
        }
    }
    if (TblSecondFill(&f)) {
        st.secondFillId = f.id;
        st.flagsA |= kTblStyleASecondFill;
        const WORD wMask = WORD((f.fore[3] != kScUnset ? 0x01 : 0) | (f.back[3] != kScUnset ? 0x02 : 0));
        if (wMask != 0) {
            st.secondFillColors = {wMask, f.fore, f.back};
            st.flagsB |= kTblStyleBSecondFillColors;
        }
    }
    st.altMode = BYTE(g_tblLayout.bSettings & kTblAltKindMask);
    st.altSpan = g_tblLayout.altBands[0];
    st.altSpan2 = g_tblLayout.altBands[1];
    // One nonzero angle is enough to record both, together with their flags.
    if (g_tblLayout.skewAngles[0] != 0 || g_tblLayout.skewAngles[1] != 0) {
        st.skewRow = SHORT(g_tblLayout.skewAngles[0]);
        st.skewColumn = SHORT(g_tblLayout.skewAngles[1]);
        st.skewFlags = g_tblLayout.skewFlags;
        st.flagsA |= kTblStyleASkew;
        st.flagsB |= kTblStyleBCapturedSkew;
    }
    // Row entries: the header rows, which follow one another from the first.
    st.rows.clear();
    st.rowCount = 0;
    st.firstRow = 0;
    if (g_fmt.cTableColumns >= 3) {
        bool bFound = false;
        // Just the first unbroken run of header rows is taken. With headers in rows 0, 1 and 3,
        // firstRow is 0 and rowCount 2, and row 3 is treated like any other row.
        for (WORD wRow = 0; wRow <= wLast; ++wRow) {
            const bool bHeader = TblRowIsHeader(wRow);
            if (bHeader && !bFound) {
                bFound = true;
                st.firstRow = wRow;
            }
            if (bFound && !bHeader)
                break;
            if (bHeader)
                ++st.rowCount;
        }
    }
    // A fill or alternation from the table's settings takes precedence; the cells' common fill is
    // looked for just when the settings give none.
    const bool fBodyFill = st.altMode == 0 && (st.flagsA & (kTblStyleAFill | kTblStyleASecondFill)) == 0;
    TblStyleCaptureBody(pStyle, wLast, true, fBodyFill);
    if (st.rowCount != 0) {
        for (WORD i = 0; i < st.rowCount; ++i) {
            TBLSTYLEROW e;
            (void)TblStyleCaptureRow(st, &e, WORD(st.firstRow + i));
            // The entry is added even if it is empty, because entry i stands for row firstRow + i
            // and a gap would shift the later ones.
            st.rows.push_back(e);
        }
    } else {
        TBLSTYLEROW e;
        // Without header rows, row 0 gets an entry just if it differs from the body.
        if (TblStyleCaptureRow(st, &e, 0) != 0) {
            st.rows.push_back(e);
            st.rowCount = 1;
            st.firstRow = 0;
        }
    }
    // The test is repeated because TblStyleCaptureBody may have found a common fill in the
    // meantime. Bands must be settled before the last row and the columns are captured, since
    // ScParts compares fills differently once altMode is set.
    if (st.altMode == 0 && (st.flagsA & (kTblStyleAFill | kTblStyleASecondFill)) == 0)
        TblStyleDetectAlternation(pStyle, wLast);
    TblStyleCaptureLastRow(pStyle, wLast);
    TblStyleCaptureColumn(pStyle, 0, wLast);
    // In a table of one column, the last column is column 0, which has just been captured.
    if (g_fmt.cTableColumns > 1)
        TblStyleCaptureColumn(pStyle, WORD(g_fmt.cTableColumns - 1), wLast);
    TblStyleCompleteParts(pStyle, wLast);
    // The position belongs to the document, so it is restored before the library is entered again.
    EngMarkReturn(hBack);
    backToLibrary();
    return 1;
}
