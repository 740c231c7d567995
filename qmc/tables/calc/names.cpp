// names.cpp: resolving a formula's name references among the names the tables register in the
// key index.
#include "tables/calc/names.h"

#include "engine/namedentries.h"
#include "tables/calc/compile.h"
#include "tables/calc/calcstatus.h"
#include "tables/calc/numio.h"
#include "tables/tblnames.h"

#include <algorithm>
#include <vector>

// Turns the text of a name reference into a rectangle of cells. CalcResolveName splits the text at
// its separators. A lone part is looked up among the current table's names and then the
// document's; two or three parts become areas that are intersected, with a table name allowed in
// front. The lookups use the document and table in g_calcCell and the splitting uses the decimal
// character in g_calcSep, so both must be set for the formula at hand before a call.
CALCCELLCTX g_calcCell{};

namespace {

// A name looked up: its kind byte (1 range, 2 row, 3 column, 4 cell, 5 table, 6 floating cell)
// and its reference words.
struct NMFOUND {
    BYTE bKind = 0;
    WORD aw[4] = {};
};

// 0 found, 1 not a name, 42 a document name borne twice.
WORD NmLookup(WORD wOwner, const std::u16string& part, NMFOUND* pFound)
{
    // An empty or overlong part counts as not a name, so the callers go on to their next way of
    // reading it.
    if (part.empty() || part.size() > kEngNamedNameMax)
        return 1;
    std::vector<WCHAR16> name(part.begin(), part.end());
    name.push_back(0);
    BYTE ab[kEngNamedDataMax] = {};
    WORD wSerial = 0;
    // Cleared before the lookup because it is tested afterwards; a value left by an earlier name
    // would make this one look like a duplicate.
    g_nTblDuplicateName = 0;
    if (EngNamedEntryData(g_calcCell.wDoc, wOwner, name.data(), ab, &wSerial) != 0)
        return 1;
    // Owner 0 stands for the document's names; only there is a duplicate reported as an error.
    if (wOwner == 0 && g_nTblDuplicateName != 0)
        return kCalcErrNameTwice;
    pFound->bKind = ab[0];
    // The reference words follow the kind byte, low byte first: word 0 lies in ab[1] and ab[2],
    // word 3 in ab[7] and ab[8].
    for (int i = 0; i < 4; ++i)
        pFound->aw[i] = WORD(ab[1 + 2 * i] | (ab[2 + 2 * i] << 8));
    return 0;
}

// The rectangle a name inside a table covers for intersections and joins.
CALCREF NmArea(WORD wTable, const NMFOUND& f)
{
    CALCREF r{wTable, 0, 0, 0, 0};
    // A row covers all columns and a column all rows, so that intersecting the two leaves one
    // cell: row 4 and column 2 give rows 4 to 4, columns 2 to 2.
    switch (f.bKind) {
    case kTblRefBlock: r = {wTable, f.aw[0], f.aw[1], f.aw[2], f.aw[3]}; break;
    case kTblRefRow: r = {wTable, f.aw[0], 0, f.aw[0], kCalcLastColumn}; break;
    case kTblRefColumn: r = {wTable, 0, f.aw[0], kCalcLastRow, f.aw[0]}; break;
    case kTblRefCell: r = {wTable, f.aw[0], f.aw[1], f.aw[0], f.aw[1]}; break;
    default: r = {wTable, 0, 0, kCalcLastRow, kCalcLastColumn}; break;
    }
    return r;
}

// The result is built in a local first, so pOut may point at one of the inputs, as it does in
// CalcResolveName. It stays unchanged when the rectangles share no cell.
bool NmIntersect(const CALCREF& a, const CALCREF& b, CALCREF* pOut)
{
    CALCREF r{a.wTable, std::max(a.wRow1, b.wRow1), std::max(a.wColumn1, b.wColumn1), std::min(a.wRow2, b.wRow2),
              std::min(a.wColumn2, b.wColumn2)};
    if (r.wRow1 > r.wRow2 || r.wColumn1 > r.wColumn2)
        return false;
    *pOut = r;
    return true;
}

bool NmIsSeparator(char16_t ch)
{
    return ch == u'.' || ch == u',' || ch == char16_t(g_calcSep.wCurDecimal);
}

// A part of a two- or three-part name inside a table: a name, an address or range, or two
// names joined by a colon or by two separators. 0 or an error.
WORD NmPartArea(WORD wTable, const std::u16string& part, CALCREF* pOut)
{
    NMFOUND f;
    const WORD w = NmLookup(wTable, part, &f);
    if (w == kCalcErrNameTwice)
        return w;
    // A registered name wins over an address spelled the same way. Other kinds have no area inside
    // a table and fall through to the address test.
    if (w == 0 && f.bKind >= kTblRefBlock && f.bKind <= kTblRefCell) {
        *pOut = NmArea(wTable, f);
        return 0;
    }
    CALCADDR a;
    if (CalcParseAddress(part, &a)) {
        // The corners of a range may come in either order; the minimum and maximum below put the
        // upper left one first, as NmIntersect needs.
        const int r2 = a.fRange ? a.nRow2 : a.nRow1;
        const int c2 = a.fRange ? a.nColumn2 : a.nColumn1;
        *pOut = {wTable, WORD(std::min(a.nRow1, r2)), WORD(std::min(a.nColumn1, c2)), WORD(std::max(a.nRow1, r2)),
                 WORD(std::max(a.nColumn1, c2))};
        return 0;
    }
    // A colon is preferred, and a doubled separator joins only when there is none. In JAN..MAR the
    // join is found at 3 with length 2, leaving JAN and MAR.
    size_t at = part.find(u':');
    size_t cbJoin = 1;
    if (at == std::u16string::npos) {
        for (size_t i = 0; i + 1 < part.size(); ++i)
            if (NmIsSeparator(part[i]) && NmIsSeparator(part[i + 1])) {
                at = i;
                cbJoin = 2;
                break;
            }
    }
    if (at == std::u16string::npos)
        return kCalcErrName;
    NMFOUND f1, f2;
    if (NmLookup(wTable, part.substr(0, at), &f1) != 0 || NmLookup(wTable, part.substr(at + cbJoin), &f2) != 0 ||
        f1.bKind < kTblRefBlock || f1.bKind > kTblRefCell || f2.bKind < kTblRefBlock || f2.bKind > kTblRefCell)
        return kCalcErrName;
    // The join is the smallest rectangle holding both areas, including cells between them that
    // belong to neither.
    const CALCREF a1 = NmArea(wTable, f1);
    const CALCREF a2 = NmArea(wTable, f2);
    *pOut = {wTable, std::min(a1.wRow1, a2.wRow1), std::min(a1.wColumn1, a2.wColumn1), std::max(a1.wRow2, a2.wRow2),
             std::max(a1.wColumn2, a2.wColumn2)};
    return 0;
}

// Splits at the separators; a doubled separator stays inside its part.
std::vector<std::u16string> NmSplit(const std::u16string& text)
{
    // Starting with one empty part means that an empty text gives one empty part and a trailing
    // separator an empty last one; CalcResolveName rejects both.
    std::vector<std::u16string> parts(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        if (NmIsSeparator(ch)) {
            // Both characters are taken at once so that the second cannot split either: A.B..C
            // gives A and B..C, which NmPartArea can then read as a join.
            if (i + 1 < text.size() && NmIsSeparator(text[i + 1])) {
                parts.back() += text.substr(i, 2);
                ++i;
                continue;
            }
            parts.emplace_back();
            continue;
        }
        parts.back().push_back(ch);
    }
    return parts;
}

}  // namespace

std::vector<std::u16string> CalcSplitNameParts(const std::u16string& text)
{
    return NmSplit(text);
}

WORD CalcResolveName(const std::u16string& text, CALCREF* pRef)
{
    const std::vector<std::u16string> parts = NmSplit(text);
    if (parts.size() > 3)
        return kCalcErrName;
    for (const std::u16string& p : parts)
        if (p.empty() || p.size() > kCalcNamePartMax)
            return kCalcErrName;
    const CALCCELLCTX& c = g_calcCell;
    NMFOUND f;
    if (parts.size() == 1) {
        WORD wTable = c.wTable;
        // The current table's names come first and hide document names spelled alike. A floating
        // cell has no table and goes straight to the document.
        WORD w = c.wTable != 0 ? NmLookup(c.wTable, parts[0], &f) : WORD(1);
        if (w == 1) {
            wTable = 0;
            w = NmLookup(0, parts[0], &f);
        }
        if (w != 0)
            return w == 1 ? kCalcErrName : w;
        switch (f.bKind) {
        case kTblRefBlock: *pRef = {wTable, f.aw[0], f.aw[1], f.aw[2], f.aw[3]}; break;
        // A lone row name means its cell in the current column, and a lone column name its cell in
        // the current row. Behind a table name the same row stands for all its columns, because
        // NmPartArea is used there.
        case kTblRefRow: *pRef = {wTable, f.aw[0], c.wColumn, f.aw[0], c.wColumn}; break;
        case kTblRefColumn: *pRef = {wTable, c.wRow, f.aw[0], c.wRow, f.aw[0]}; break;
        case kTblRefCell: *pRef = {wTable, f.aw[0], f.aw[1], f.aw[0], f.aw[1]}; break;
        case kTblRefTable: *pRef = {f.aw[0], 0, 0, kCalcLastRow, kCalcLastColumn}; break;
        case kTblRefFloat: *pRef = {0, 0, f.aw[0], 0, f.aw[0]}; break;
        default: return kCalcErrName;
        }
        return 0;
    }
    WORD wTable = c.wTable;
    size_t first = 0;
    // The first of several parts may name a table. When it is no document name, two parts are both
    // read as areas of the current table, but three parts need the table in front.
    const WORD w = NmLookup(0, parts[0], &f);
    if (w == kCalcErrNameTwice)
        return w;
    if (w == 0) {
        if (f.bKind != kTblRefTable)
            return kCalcErrName;
        wTable = f.aw[0];
        first = 1;
    } else if (parts.size() == 3) {
        return kCalcErrName;
    }
    if (wTable == 0)
        return kCalcErrName;
    CALCREF r{};
    WORD e = NmPartArea(wTable, parts[first], &r);
    // Each further area narrows the result, and areas without a common cell are an error. For a
    // table name with one part the loop does not run. *pRef is written only once all parts have
    // succeeded.
    for (size_t i = first + 1; e == 0 && i < parts.size(); ++i) {
        CALCREF r2{};
        e = NmPartArea(wTable, parts[i], &r2);
        if (e == 0 && !NmIntersect(r, r2, &r))
            e = kCalcErrName;
    }
    if (e != 0)
        return e;
    *pRef = r;
    return 0;
}
