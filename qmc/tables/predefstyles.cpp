// predefstyles.cpp: the 44 predefined table styles as one table of data, composed into a style
// record through the setters (see predefstyles.h).
#include "tables/predefstyles.h"

#include "boxes/styles/fillstyle.h"
#include "boxes/support/support.h"
#include "engine/linestyles.h"
#include "engine/engstate.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"
#include "tables/stylecapture.h"
#include "tables/tblstyles.h"

#include <array>
#include <vector>

namespace {

// Holds the data of the predefined table styles and turns a style number into a filled style
// record. Chained setters build the data at compile time, each returning a changed copy; PdCompose
// then takes one entry and passes the parts that are set to the TblStyleSet functions, which
// resolve style numbers to ids, count those ids in refCount and mark what was written.
// TblStyleBuildPredefined picks the entry from a zero or negative number, while
// TblMakeBuiltInStyle starts from a stored style packet. TblStyleSetBorderAndLine has to run
// before the other setters, because it assigns refCount and flagsA afresh.
constexpr SHORT kPdU = kTblStyleUnset;
// Unset and none differ: kPdU leaves a side or fill out of the record, with no flag, mask bit or
// id, while kPdN writes id 0 and marks it as set. The number 0 is neither; L(0) asks for line
// style 0, where L(kPdN) asks for no line.
constexpr SHORT kPdN = kTblStyleNone;

// Attribute words and justifications the styles use.
constexpr WORD kPdBold = 0x1000;
constexpr WORD kPdBoldLarge = 0x1004;
constexpr WORD kPdBoldItalic = 0x1100;
constexpr WORD kPdItalic = 0x0100;
// Left is 0, the same as the just of an untouched part, so the mask bit kPdMaskJust is what tells
// a part that asks for left from one that says nothing.
constexpr WORD kPdLeft = 0;
constexpr WORD kPdCentre = 2;
constexpr WORD kPdRight = 3;
// These bits go from cellMask into the mask of TBLCELLATTRS unchanged, so they must keep the
// values that mask uses.
constexpr WORD kPdMaskAttr = 0x01;
constexpr WORD kPdMaskJust = 0x08;

// One part of a predefined style: a line set (left, right, top, bottom, inside), a fill with its
// colours, and cell attributes. Composed by chained setters so that the table below reads as the
// style sheet does.
struct PDPART {
    // Left, right, top, bottom, inside: the same order as the arguments and mask bits in
    // TblStyleSetLineSet, so the two must change together.
    std::array<SHORT, 5> lines{kPdU, kPdU, kPdU, kPdU, kPdU};
    SHORT fill = kPdU;
    // A flag of its own, because the four bytes have no value that could mean unset.
    bool colored = false;
    std::array<BYTE, 4> rgbs{};
    WORD cellMask = 0;
    WORD attr = 0;
    WORD just = 0;

    // The index must be 0 to 4. Returning a copy keeps the setters usable in the constexpr table.
    constexpr PDPART Side(int i, SHORT n) const { PDPART p = *this; p.lines[size_t(i)] = n; return p; }
    constexpr PDPART L(SHORT n) const { return Side(0, n); }
    constexpr PDPART R(SHORT n) const { return Side(1, n); }
    constexpr PDPART T(SHORT n) const { return Side(2, n); }
    constexpr PDPART B(SHORT n) const { return Side(3, n); }
    constexpr PDPART I(SHORT n) const { return Side(4, n); }
    constexpr PDPART Fill(SHORT n) const { PDPART p = *this; p.fill = n; return p; }
    constexpr PDPART Rgb(BYTE r, BYTE g, BYTE b, BYTE s) const
    {
        PDPART p = *this;
        p.colored = true;
        p.rgbs = {r, g, b, s};
        return p;
    }
    // The mask is OR-ed, so A, J and Joined combine in whatever order they are chained:
    // Joined().A(kPdBold).J(kPdCentre) gives kTblAttrsJoined with 0x09, attr 0x1000 and just 2.
    constexpr PDPART A(WORD w) const { PDPART p = *this; p.cellMask |= kPdMaskAttr; p.attr = w; return p; }
    constexpr PDPART J(WORD w) const { PDPART p = *this; p.cellMask |= kPdMaskJust; p.just = w; return p; }
    constexpr PDPART Joined() const { PDPART p = *this; p.cellMask |= kTblAttrsJoined; return p; }
    // A side of kPdN counts as a line here. Last(P().B(kPdN)) in style 15 therefore still reaches
    // the record, as a bottom side with id 0.
    constexpr bool HasLines() const
    {
        for (SHORT n : lines)
            if (n != kPdU)
                return true;
        return false;
    }
};
constexpr PDPART P() { return PDPART{}; }

// A predefined style: border and default line, the border sides, the table part (body lines,
// fill and its colours, body cells), the second fill, the alternation (stored kind, bands of one),
// up to two row entries, the last row, the first and last columns and the skew.
struct PDSTYLE {
    SHORT border = 1;
    SHORT line = 0;
    std::array<SHORT, 5> borderSides{kPdU, kPdU, kPdU, kPdU, kPdU};
    PDPART table;
    SHORT secondFill = kPdU;
    bool secondColored = false;
    std::array<BYTE, 4> secondRgbs{};
    BYTE alt = 0;
    std::array<PDPART, 2> rows{};
    BYTE rowCount = 0;
    PDPART last, first, lastCol;
    bool skew = false;
    BYTE skewFlags = 0;
    SHORT skewRow = 0, skewColumn = 0;

    constexpr PDSTYLE Sides(SHORT l, SHORT r, SHORT t, SHORT b) const
    {
        PDSTYLE s = *this;
        // The inside slot stays unset, so the border sides add at most four ids to the record.
        s.borderSides = {l, r, t, b, kPdU};
        return s;
    }
    constexpr PDSTYLE Table(PDPART p) const { PDSTYLE s = *this; s.table = p; return s; }
    constexpr PDSTYLE Second(SHORT n, BYTE r, BYTE g, BYTE b, BYTE sh) const
    {
        PDSTYLE s = *this;
        s.secondFill = n;
        s.secondColored = true;
        s.secondRgbs = {r, g, b, sh};
        return s;
    }
    constexpr PDSTYLE Alt(BYTE k) const { PDSTYLE s = *this; s.alt = k; return s; }
    // Entries keep the order of the calls, as in style 15, where the joined bold row comes first.
    // There is room for two; a third call in the constexpr table would index past the array and
    // fail to compile.
    constexpr PDSTYLE Row(PDPART p) const { PDSTYLE s = *this; s.rows[s.rowCount++] = p; return s; }
    constexpr PDSTYLE Last(PDPART p) const { PDSTYLE s = *this; s.last = p; return s; }
    constexpr PDSTYLE First(PDPART p) const { PDSTYLE s = *this; s.first = p; return s; }
    constexpr PDSTYLE LastCol(PDPART p) const { PDSTYLE s = *this; s.lastCol = p; return s; }
    constexpr PDSTYLE Skew(BYTE f, SHORT r, SHORT c) const
    {
        PDSTYLE s = *this;
        s.skew = true;
        s.skewFlags = f;
        s.skewRow = r;
        s.skewColumn = c;
        return s;
    }
};
// Give a style number or kPdN for both arguments: they are written to the record without a test
// for kPdU.
constexpr PDSTYLE S(SHORT border, SHORT line)
{
    PDSTYLE s;
    s.border = border;
    s.line = line;
    return s;
}

constexpr BYTE kPdRows = 1;
constexpr BYTE kPdColumns = 2;

// The 44 styles, by the numbers the user gives them.
constexpr PDSTYLE kPdStyles[] = {
    /* 0 */ S(1, kPdN),
    /* 1 */ S(kPdN, kPdN),
    /* 2 */ S(1, kPdN).Sides(kPdN, kPdU, kPdU, kPdU).Table(P().L(0))
        .Row(P().L(0).B(0).A(kPdBold).J(kPdCentre)).First(P().J(kPdLeft)).LastCol(P().J(kPdLeft)),
    /* 3 */ S(1, kPdN).Sides(kPdN, kPdU, kPdU, kPdU).Row(P().L(0).B(0).J(kPdCentre)).Last(P().J(kPdLeft))
        .First(P().L(0).J(kPdLeft)).LastCol(P().J(kPdLeft)),
    /* 4 */ S(1, kPdN).Sides(kPdN, kPdU, kPdU, kPdU).Table(P().L(0))
        .Row(P().L(0).B(0).A(kPdBold).J(kPdCentre)).Last(P().L(0).T(0)).First(P().L(0).J(kPdLeft))
        .LastCol(P().J(kPdLeft)),
    /* 5 */ S(kPdN, kPdN).Row(P().B(10).A(kPdBold).J(kPdLeft)).First(P().R(10).A(kPdBold).J(kPdLeft)),
    /* 6 */ S(1, 0),
    /* 7 */ S(2, 0),
    /* 8 */ S(1, 0).Row(P().Joined().A(kPdBold).J(kPdCentre)).First(P().J(kPdLeft)),
    /* 9 */ S(kPdN, 0).Row(P().A(kPdBoldItalic).J(kPdLeft)).Last(P().A(kPdBold).J(kPdLeft))
        .First(P().A(kPdBoldItalic).J(kPdLeft)).LastCol(P().A(kPdBold).J(kPdLeft)),
    /* 10 */ S(kPdN, kPdN).Table(P().B(0)),
    /* 11 */ S(kPdN, 0).Row(P().L(kPdN).R(kPdN).T(10).B(1).I(kPdN).Joined().A(kPdBoldLarge).J(kPdCentre))
        .Last(P().B(10)).First(P().L(kPdN).J(kPdLeft)).LastCol(P().R(kPdN).J(kPdLeft)),
    /* 12 */ S(2, 0).Row(P().B(1).J(kPdCentre)),
    /* 13 */ S(2, 0).Row(P().B(1).A(kPdBold).J(kPdCentre)).First(P().J(kPdLeft)).LastCol(P().J(kPdRight)),
    /* 14 */ S(2, 0).Table(P().J(kPdCentre)).Row(P().B(1).I(kPdN).Joined().A(kPdBold).J(kPdCentre))
        .Last(P().J(kPdCentre)).First(P().J(kPdCentre)).LastCol(P().J(kPdCentre)),
    /* 15 */ S(2, kPdN).Row(P().I(kPdN).Joined().A(kPdBold).J(kPdCentre))
        .Row(P().L(kPdN).R(kPdN).T(kPdN).B(0).I(kPdN).J(kPdCentre)).Last(P().B(kPdN))
        .First(P().R(0).B(0).J(kPdLeft)).LastCol(P().L(0).B(0).J(kPdLeft)),
    /* 16 */ S(2, 0).Row(P().B(10).I(kPdN).Joined().J(kPdCentre)).First(P().R(1).J(kPdLeft))
        .LastCol(P().L(1).J(kPdLeft)),
    /* 17 */ S(1, 0).Row(P().Fill(0).J(kPdCentre)).First(P().J(kPdLeft)),
    /* 18 */ S(1, 0).Row(P().Fill(0).Joined().A(kPdBoldLarge).J(kPdLeft)).Last(P().J(kPdLeft))
        .First(P().J(kPdLeft)).LastCol(P().J(kPdLeft)),
    /* 19 */ S(2, 0).Row(P().Fill(1).Joined().A(kPdBold).J(kPdCentre)),
    /* 20 */ S(2, 0).Table(P().J(kPdCentre)).Row(P().B(1).Fill(0).A(kPdBold).J(kPdCentre))
        .First(P().Fill(0).A(kPdBold).J(kPdCentre)),
    /* 21 */ S(1, 0).Table(P().Fill(0)).Alt(kPdColumns),
    /* 22 */ S(1, kPdN).Table(P().Fill(0)).Alt(kPdColumns).Row(P().B(0).A(kPdBold).J(kPdLeft))
        .First(P().A(kPdBold).J(kPdLeft)),
    /* 23 */ S(1, kPdN).Table(P().Fill(0)).Alt(kPdColumns).Row(P().T(kPdN).B(0).A(kPdBoldItalic).J(kPdLeft))
        .Last(P().T(0).A(kPdBold).J(kPdLeft)).First(P().A(kPdBold).J(kPdLeft)).LastCol(P().A(kPdBold).J(kPdLeft)),
    /* 24 */ S(2, 0).Table(P().Fill(0).J(kPdCentre)).Alt(kPdColumns)
        .Row(P().I(kPdN).Fill(kPdN).Joined().A(kPdBold).J(kPdCentre)).Row(P().B(1).J(kPdCentre))
        .First(P().J(kPdLeft)),
    /* 25 */ S(kPdN, kPdN).Second(9, 255, 255, 128, 100).Alt(kPdColumns).Table(P().J(kPdRight))
        .Row(P().T(0).B(1).Fill(kPdN).A(kPdBoldLarge)).Last(P().T(1).B(10)).First(P().Fill(1).A(kPdBold))
        .LastCol(P().Fill(1).A(kPdBoldItalic)),
    /* 26 */ S(1, 0).Table(P().Fill(0)).Alt(kPdRows),
    /* 27 */ S(1, kPdN).Table(P().Fill(0).L(0)).Alt(kPdRows).Row(P().A(kPdBold).J(kPdCentre))
        .First(P().L(kPdN).J(kPdLeft)).LastCol(P().J(kPdRight)),
    /* 28 */ S(2, 0).Table(P().Fill(0).T(kPdN)).Alt(kPdRows).Row(P().L(kPdN).B(1).I(kPdN).J(kPdLeft))
        .First(P().J(kPdLeft)).LastCol(P().J(kPdLeft)),
    /* 29 */ S(kPdN, kPdN).Table(P().B(0)).Row(P().T(10).B(10).A(kPdBold).J(kPdLeft)).Last(P().B(10)),
    /* 30 */ S(kPdN, kPdN).Table(P().J(kPdLeft)).Row(P().B(10).Joined().A(kPdBoldLarge).J(kPdCentre))
        .Row(P().B(10).A(kPdBold)).Last(P().T(0).B(10)).LastCol(P().J(kPdRight)),
    /* 31 */ S(1, 0).Sides(kPdN, kPdN, kPdN, kPdN).Row(P().B(10).J(kPdLeft)).Last(P().T(10).J(kPdLeft))
        .First(P().J(kPdLeft)).LastCol(P().J(kPdLeft)),
    /* 32 */ S(kPdN, kPdN).Table(P().Fill(9).Rgb(255, 255, 128, 100).B(0).J(kPdRight))
        .Row(P().T(0).B(0).Fill(9).Rgb(255, 255, 0, 100)).Last(P().A(kPdBold))
        .First(P().L(0).R(0).B(0).Fill(9).Rgb(255, 255, 0, 100)).LastCol(P().L(10).R(10).B(0).A(kPdBold)),
    /* 33 */ S(1, kPdN).Table(P().Fill(9).Rgb(128, 255, 255, 100).J(kPdRight))
        .Row(P().B(0).Fill(9).Rgb(0, 255, 128, 100).A(kPdBold)).Last(P().T(0).A(kPdBold))
        .First(P().Fill(9).Rgb(128, 255, 128, 100).A(kPdBold)).LastCol(P().L(0).A(kPdBold)),
    /* 34 */ S(kPdN, kPdN).Table(P().J(kPdRight)).Row(P().T(0).B(1).Fill(kPdN).Joined().A(kPdBoldLarge).J(kPdCentre))
        .Last(P().T(1).B(10).Fill(1).A(kPdBold)).First(P().Fill(0)).LastCol(P().Fill(1)),
    /* 35 */ S(kPdN, kPdN).Table(P().J(kPdRight)).Row(P().Fill(9).Rgb(0, 194, 128, 100).A(kPdBold))
        .Last(P().T(1).I(kPdN).A(kPdBold)).First(P().A(kPdBold)).LastCol(P().L(0)),
    /* 36 */ S(kPdN, kPdN).Table(P().Fill(9).Rgb(255, 255, 0, 100).J(kPdLeft))
        .Row(P().B(10).Fill(4).Rgb(255, 0, 0, 50).A(kPdBoldItalic)).Last(P().B(10)).First(P().A(kPdBoldItalic)),
    /* 37 */ S(kPdN, kPdN).Table(P().J(kPdLeft))
        .Row(P().L(0).R(0).T(10).B(0).Fill(4).Rgb(0, 128, 255, 50).A(kPdBoldItalic))
        .Last(P().L(0).R(0).T(0).B(10).Fill(2)).First(P().A(kPdBold)),
    /* 38 */ S(1, kPdN).Table(P().Fill(0).J(kPdLeft))
        .Row(P().B(10).Fill(4).Rgb(0, 128, 255, 50).A(kPdBoldItalic).J(kPdLeft)).Last(P().T(10).Fill(kPdN))
        .First(P().A(kPdBold)),
    /* 39 */ S(1, 0).Table(P().J(kPdLeft)).Row(P().L(8).R(9).T(8).B(9).Fill(10).Joined().A(kPdBold).J(kPdCentre))
        .Row(P().L(8).R(9).T(8).B(9).Fill(10).A(kPdItalic)).Last(P().A(kPdBold))
        .First(P().L(8).R(9).T(8).B(9).Fill(10).A(kPdItalic)).LastCol(P().A(kPdBold)),
    /* 40 */ S(1, 0).Skew(0x01, -45, 0).Row(P().A(kPdBold).J(kPdLeft)),
    /* 41 */ S(1, 0).Skew(0x02, 0, -45).First(P().A(kPdBold).J(kPdLeft)),
    /* 42 */ S(1, 0).Skew(0x23, -45, -45).Row(P().A(kPdBold).J(kPdLeft)).First(P().A(kPdBold).J(kPdLeft)),
    /* 43 */ S(1, 0).Skew(0x33, 45, -45).Row(P().A(kPdBold).J(kPdLeft)).LastCol(P().A(kPdBold).J(kPdLeft)),
};
// The position in the table is the style number, so an entry put in the middle would renumber
// those after it. The range checks further down use kTblStylePredefinedLast, and this assertion
// keeps them in step with the array bounds.
static_assert(std::size(kPdStyles) == size_t(kTblStylePredefinedLast) + 1);

// A side value's line id: a predefined line style, or 0 for none.
WORD PdLineId(SHORT n)
{
    return n == kPdN ? 0 : WORD(PfxGetTypeBPacket(SHORT(-n), nullptr, FALSE));
}

void PdSetLines(TBLSTYLE* pStyle, TBLLINESET* pSet, const std::array<SHORT, 5>& a)
{
    TblStyleSetLineSet(pStyle, pSet, a[0], a[1], a[2], a[3], a[4]);
}

void PdSetCells(TBLCELLATTRS* pAttrs, const PDPART& p)
{
    // The number type and its extra byte go in as 0, since a part has none to give and its setters
    // add no mask bit for one.
    TblStyleSetCellAttrs(pAttrs, p.cellMask, p.attr, p.just, 0, 0);
}

// A last-row or column part: its flags in A (lines, fill) and B (fill colours, cells).
struct PDPARTFLAGS {
    WORD aLines, aFill, bFillColors, bAttrs;
};

// Copies what the part sets and raises one flag for each kind of setting, so that what it leaves
// open stays unflagged. LastCol(P().J(kPdRight)) in style 13 writes cell attributes and raises
// bAttrs alone; flagsA and refCount stay as they were.
void PdSetPart(TBLSTYLE* pStyle, TBLSTYLEPART* pPart, const PDPART& p, const PDPARTFLAGS& f)
{
    if (p.HasLines()) {
        PdSetLines(pStyle, &pPart->lines, p.lines);
        pStyle->flagsA |= f.aLines;
    }
    // The test has to be made here, because TblStyleSetFill would take kPdU for a style number and
    // negate it.
    if (p.fill != kPdU) {
        TblStyleSetFill(pStyle, &pPart->fillId, p.fill);
        pStyle->flagsA |= f.aFill;
    }
    if (p.colored) {
        TblStyleSetFillColors(&pPart->fillColors, p.rgbs[0], p.rgbs[1], p.rgbs[2], p.rgbs[3]);
        pStyle->flagsB |= f.bFillColors;
    }
    if (p.cellMask != 0) {
        PdSetCells(&pPart->attrs, p);
        pStyle->flagsB |= f.bAttrs;
    }
}

// The row counterpart of PdSetPart: the flags live in the entry itself, not in the style's flagsA
// and flagsB. The style is still passed in, because the ids of a row's lines and fill count in its
// refCount.
TBLSTYLEROW PdRowEntry(TBLSTYLE* pStyle, const PDPART& p)
{
    TBLSTYLEROW r;
    if (p.HasLines()) {
        PdSetLines(pStyle, &r.lines, p.lines);
        r.flags |= kTblEntryLines;
    }
    if (p.fill != kPdU) {
        TblStyleSetFill(pStyle, &r.fillId, p.fill);
        r.flags |= kTblEntryFill;
    }
    if (p.colored) {
        TblStyleSetFillColors(&r.fillColors, p.rgbs[0], p.rgbs[1], p.rgbs[2], p.rgbs[3]);
        r.flags |= kTblEntryFillColors;
    }
    if (p.cellMask != 0) {
        PdSetCells(&r.attrs, p);
        r.flags |= kTblEntryAttrs;
    }
    return r;
}

// Expects a fresh record: flagsB, the part masks and skewFlags are only added to, so bits from
// earlier use would stay. As an example of the count, style 5 starts at 2 for border and default
// line, then gains 1 for the row's bottom line and 1 for the first column's right line, which
// makes 4.
void PdCompose(TBLSTYLE* pStyle, const PDSTYLE& d)
{
    TBLSTYLE& s = *pStyle;
    // Must stay first, since it overwrites refCount and flagsA, which the steps below add to.
    TblStyleSetBorderAndLine(pStyle, d.border, d.line);
    bool bSides = false;
    for (SHORT n : d.borderSides)
        bSides = bSides || n != kPdU;
    if (bSides) {
        PdSetLines(pStyle, &s.borderSides, d.borderSides);
        s.flagsA |= kTblStyleABorderSides;
    }
    if (d.table.HasLines()) {
        PdSetLines(pStyle, &s.body, d.table.lines);
        s.flagsA |= kTblStyleABodyLines;
    }
    if (d.table.fill != kPdU) {
        TblStyleSetFill(pStyle, &s.fillId, d.table.fill);
        s.flagsA |= kTblStyleAFill;
    }
    if (d.table.colored) {
        TblStyleSetFillColors(&s.fillColors, d.table.rgbs[0], d.table.rgbs[1], d.table.rgbs[2], d.table.rgbs[3]);
        s.flagsB |= kTblStyleBFillColors;
    }
    if (d.table.cellMask != 0) {
        PdSetCells(&s.bodyAttrs, d.table);
        s.flagsB |= kTblStyleBBodyAttrs;
    }
    // Independent of the table's own fill: style 25 sets a second fill and leaves the first unset,
    // so just the second gets a flag and an id.
    if (d.secondFill != kPdU) {
        TblStyleSetFill(pStyle, &s.secondFillId, d.secondFill);
        s.flagsA |= kTblStyleASecondFill;
    }
    if (d.secondColored) {
        TblStyleSetFillColors(&s.secondFillColors, d.secondRgbs[0], d.secondRgbs[1], d.secondRgbs[2], d.secondRgbs[3]);
        s.flagsB |= kTblStyleBSecondFillColors;
    }
    // Without alternation the mode and both spans keep the values the record came with.
    if (d.alt != 0) {
        s.altMode = d.alt;
        s.altSpan = 1;
        s.altSpan2 = 1;
    }
    // Emptied first because the entries are appended; rowCount below must equal the number of
    // entries.
    s.rows.clear();
    for (BYTE i = 0; i < d.rowCount; ++i)
        s.rows.push_back(PdRowEntry(pStyle, d.rows[i]));
    s.rowCount = d.rowCount;
    s.firstRow = 0;
    // The four flags must belong to the part passed beside them, lines and fill from the A word,
    // colours and cells from the B word, as PdSetPart cannot check the pairing.
    PdSetPart(pStyle, &s.lastRow, d.last,
              {kTblStyleALastRowLines, kTblStyleALastRowFill, kTblStyleBLastRowFillColors, kTblStyleBLastRowAttrs});
    PdSetPart(pStyle, &s.firstCol, d.first,
              {kTblStyleAFirstColLines, kTblStyleAFirstColFill, kTblStyleBFirstColFillColors, kTblStyleBFirstColAttrs});
    PdSetPart(pStyle, &s.lastCol, d.lastCol,
              {kTblStyleALastColLines, kTblStyleALastColFill, kTblStyleBLastColFillColors, kTblStyleBLastColAttrs});
    if (d.skew) {
        TblStyleSetSkew(pStyle, d.skewFlags, d.skewRow, d.skewColumn);
        s.flagsA |= kTblStyleASkew;
    }
}

}  // namespace

// Starts the count at 2, one for the border and one for the default line, and does so even when
// either is none and its id is 0. Both arguments need a style number or kPdN. Calling it after
// other setters would lose their counts and their flagsA bits.
void TblStyleSetBorderAndLine(TBLSTYLE* pStyle, SHORT nBorder, SHORT nLine)
{
    TBLSTYLE& s = *pStyle;
    s.refCount = 2;
    s.flagsA = kTblStyleABorder | kTblStyleADefaultLine;
    s.borderId = nBorder == kPdN ? 0 : BoxResolveBorderStyle(SHORT(-nBorder));
    s.defaultLineId = PdLineId(nLine);
}

// Writes the sides that are given and skips those that are kPdU, which keep their earlier id and
// mask bit. A side of kPdN gets id 0 with its mask bit set, so the mask is what tells no line from
// not specified. Each side written adds 1 to refCount, none included: the first row of style 11
// sets all five and adds 5. The caller raises the flag for the set.
void TblStyleSetLineSet(TBLSTYLE* pStyle, TBLLINESET* pSet, SHORT nLeft, SHORT nRight, SHORT nTop,
                        SHORT nBottom, SHORT nInside)
{
    const SHORT an[5] = {nLeft, nRight, nTop, nBottom, nInside};
    constexpr WORD kBits[5] = {kTblSideLeft, kTblSideRight, kTblSideTop, kTblSideBottom, kTblSideInside};
    for (size_t i = 0; i < 5; ++i) {
        if (an[i] == kPdU)
            continue;
        pSet->mask |= kBits[i];
        pSet->ids[i] = PdLineId(an[i]);
        ++pStyle->refCount;
    }
}

// The count goes up for none as well, where the field becomes 0. Fill 9 is resolved as -9. kPdU is
// not recognised, so callers test for it first, and they also raise the matching flag.
void TblStyleSetFill(TBLSTYLE* pStyle, WORD* pwField, SHORT nFill)
{
    ++pStyle->refCount;
    *pwField = nFill == kPdN ? 0 : BoxResolveFillStyle(SHORT(-nFill), nullptr, FALSE);
}

// The mask accumulates but the four values are replaced on every call, so everything for one part
// belongs in one call. Bold set first and a justification in a second call with attr 0 would leave
// the attribute bit on with the value 0.
void TblStyleSetCellAttrs(TBLCELLATTRS* pPart, WORD wMask, WORD wAttr, WORD wJust, WORD wNumType, BYTE bNumExtra)
{
    pPart->mask |= wMask;
    pPart->attr = wAttr;
    pPart->just = wJust;
    pPart->numType = wNumType;
    pPart->numExtra = bNumExtra;
}

// Flags are added to those present, while both angles are replaced. Style 40 gives flag 0x01 with
// a row angle of -45, style 41 flag 0x02 with a column angle of -45. The caller sets
// kTblStyleASkew.
void TblStyleSetSkew(TBLSTYLE* pStyle, BYTE bFlags, SHORT nRowAngle, SHORT nColumnAngle)
{
    pStyle->skewFlags |= bFlags;
    pStyle->skewRow = nRowAngle;
    pStyle->skewColumn = nColumnAngle;
}

// Foreground and background receive the same four bytes, so one colour serves both. No id is
// involved and refCount does not change.
void TblStyleSetFillColors(TBLFILLCOLORS* pPart, BYTE bRed, BYTE bGreen, BYTE bBlue, BYTE bShade)
{
    pPart->mask |= 0x03;
    pPart->fore = {bRed, bGreen, bBlue, bShade};
    pPart->back = pPart->fore;
}

// The sign of the number chooses the source: above 0 the style is captured from pCells and
// nLibrary, from 0 down to -43 it is composed from the table, where those two arguments are not
// used. A null record or a number below -43 changes nothing.
void TblStyleBuildPredefined(TBLSTYLE* pStyle, SHORT nNumber, CQMToken* pCells, int nLibrary)
{
    if (pStyle == nullptr)
        return;
    if (nNumber > 0) {
        (void)TblStyleCapture(pStyle, pCells, nLibrary);
        return;
    }
    if (nNumber < -kTblStylePredefinedLast)
        return;
    // The checks above leave 0 to -43, so the index is 0 to 43; -25 picks style 25.
    PdCompose(pStyle, kPdStyles[-nNumber]);
}

// Rebuilds the style of a packet that stands for a predefined one. Only the low word of the id
// counts, as the packet number. Nothing happens without a bound area, for packet 0, for a packet
// of another type, or when reading or parsing fails.
void TblMakeBuiltInStyle(DWORD dwId)
{
    PFXAREA* pArea = PfxBoundArea();
    const WORD wPacket = WORD(dwId);
    if (pArea == nullptr || wPacket == 0 || getPrefixType(pArea, wPacket) != kTblStylePacketType)
        return;
    LONG cb = 0;
    BYTE* p = PfxReadWholePacket(pArea, wPacket, &cb);
    TBLSTYLE s;
    const bool bRead = p != nullptr && TblStyleParse(p, size_t(cb), &s);
    EngHeapFree(p);
    // In such a packet nameLength carries the style number, 0 or negative, in place of a length. A
    // positive value is left alone, as is one below -43, which has no entry in the table. The
    // packet buffer is already released here; just the parsed number is still needed.
    if (bRead && s.nameLength <= 0 && s.nameLength >= -kTblStylePredefinedLast)
        TblStyleMaterialise(wPacket, s.nameLength);
}
