// subcodes.cpp: the forward and backward routines of the table sub-codes of break codes.
#include "format/handlers/subcodes.h"

#include "format/breaks/breakdata.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/tablerows.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/state/restore.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstring>

namespace {

inline constexpr BYTE kScBreakRowEnd = 0x20;          // break flags: the break ends a row
inline constexpr BYTE kScAttrHasJust = 0x02;          // FmtSubCellAttrs' payload flags
inline constexpr BYTE kScAttrHasWord = 0x01;
inline constexpr WORD kScWebAttrMask = 0x777F;        // attribute bits a web page can show
// Goes into the fourth byte of border group 0. Since it is not 0xFF, ScGroupSet then counts the
// group as set and it is saved in sub-code 0x14.
inline constexpr BYTE kScWebBorderWidth = 100;
inline constexpr BYTE kScNumKindFormulaBit = 0x02;
// The kind is the top three bits of the state byte, so 0x25 & 0xE0 gives 0x20 and the low five
// bits do not change how the offset is worked out.
inline constexpr BYTE kScRowKindLines = 0x20;         // row-state kinds: 0x20-0x3F count lines
inline constexpr BYTE kScRowKindNone = 0x40;          // 0x40-0x5F have no offset
inline constexpr BYTE kScRowKindMask = 0xE0;

bool ScWebView()
{
    return (g_fmt.bViewFlags & 0x01) != 0;
}

// The cell's alignment follows its justification: a set cell justification becomes the
// justification the paragraph runs with.
void ScCellAlign()
{
    FMTTABLESTATE& t = g_fmtTbl;
    ++t.cellAlignCount;
    // A cell justification of 0 means none is set, and the paragraph keeps the justification it
    // has. The alignment count above goes up either way.
    if (t.cellJust != 0)
        g_fmt.justifyKind = BYTE(t.cellJust & 0x0F);
}

// A counted block (16-bit count, then its bytes) in a stored-size sub-code whose payload starts
// at p: the bytes, or false when the count does not fill the sub-code exactly.
bool ScCountedBlock(const BYTE* p, const BYTE** ppBytes, UINT* pcb)
{
    // The stored size (two type bytes and two size words around the payload) stands before p.
    const UINT cbSub = WdsGetU16(p - 2);
    // 8 is the smallest sub-code that can hold a count: two type bytes, two size words and the
    // count word itself. The test also keeps the subtraction below from wrapping under zero.
    if (cbSub < 8)
        return false;
    const UINT cbPayload = cbSub - 6;
    const UINT cb = WdsGetU16(p);
    // The count word and its bytes must fill the payload exactly. A block of 5 bytes has a stored
    // size of 13, so a payload of 7, and 5 + 2 matches.
    if (size_t{cb} + 2 != cbPayload)
        return false;
    *ppBytes = p + 2;
    *pcb = cb;
    return true;
}

// A block whose count does not fit leaves the formula already held in place; a count of 0 empties
// it.
void ScTakeFormula(const BYTE* p)
{
    const BYTE* pBytes = nullptr;
    UINT cb = 0;
    if (!ScCountedBlock(p, &pBytes, &cb))
        return;
    g_fmtTbl.formula.assign(pBytes, pBytes + cb);
}

// Copies the four bytes of one border group. The fourth byte doubles as the "unset" mark (0xFF)
// that ScGroupSet tests before saving.
void ScTakeGroup(int i, const BYTE* p)
{
    std::memcpy(g_fmtTbl.cell.groups[i], p, 4);
}

// The column whose entry FmtSubBackCellSpan put back during the current step back, and the entry
// it held before.
struct SCENTRYBACK {
    // Set while a put-back entry may still have to change columns. The column, and the entry held
    // before, mean something only while this is set.
    bool fPending;
    UINT iColumn;
    FMTTBLCOLUMN previous;
    int iNextColumn;        // the next cell's column, current when the walk began
    bool fColumnMoved;      // FmtSubBackRowSpan moved the current column
};
SCENTRYBACK g_scEntryBack{};

// The current column as an index that is valid for the column table: a negative column counts as
// 0, and one past the table as its last entry.
UINT ScCurrentColumn()
{
    return std::min<UINT>(UINT(std::max<int>(g_fmt.iCellColumn, 0)), kFmtTableMaxColumns - 1);
}

}  // namespace

// ---- Forward -------------------------------------------------------------------------------

void FmtSubRowState(BYTE* p, BYTE /*bKind*/, BYTE bFlags, WORD /*wMode*/)
{
    // This routine serves forward type 0x80 and backward type 0x0B, so in both directions the row
    // state is taken only from a break that ends a row.
    if ((bFlags & kScBreakRowEnd) == 0)
        return;
    FmtTakeRowState(p[0], WdsGetU16(p + 1));
}

// Keeps the raw state and word, which FmtAppendTableSubcodes writes back out, and derives the row
// offset from them.
void FmtTakeRowState(BYTE bState, WORD wWord)
{
    FMTTABLESTATE& t = g_fmtTbl;
    t.rowState = bState;
    FmtTakeRowFlags(bState);
    t.rowWord = wWord;
    switch (t.rowState & kScRowKindMask) {
    // The word counts lines here: 2 lines with an ascent of 200 and a descent of 40 give an offset
    // of 480. The result is cut to 16 bits.
    case kScRowKindLines: t.rowOffset = WORD(t.rowWord * (g_fmt.lineAscent + g_fmt.lineDescent)); break;
    case kScRowKindNone: t.rowOffset = 0; break;
    default: t.rowOffset = t.rowWord; break;
    }
}

void FmtSubFormula(BYTE* p, BYTE, BYTE, WORD)
{
    ScTakeFormula(p);
}

void FmtSubRowSpaceAbove(BYTE* p, BYTE, BYTE bFlags, WORD)
{
    if ((bFlags & kScBreakRowEnd) != 0)
        g_fmt.rowSpaceAbove = WdsGetU16(p);
}

void FmtSubRowSpaceBelow(BYTE* p, BYTE, BYTE bFlags, WORD)
{
    if ((bFlags & kScBreakRowEnd) != 0)
        g_fmt.rowSpaceBelow = WdsGetU16(p);
}

void FmtSubCellAttrs(BYTE* p, BYTE, BYTE, WORD)
{
    FMTTABLESTATE& t = g_fmtTbl;
    const BYTE bFlags = p[0];
    // The flags gather over successive sub-codes, while the shading below is replaced each time.
    // Only the backward routine sets the flags outright.
    t.cellAttrFlags |= bFlags;
    // This reads the cell span in force at this moment, so the order of the sub-codes in the break
    // matters. With the span flag set the cell gets justification 0, and ScCellAlign then leaves
    // the paragraph's own alone.
    if ((bFlags & kScAttrHasJust) != 0)
        t.cellJust = (g_fmt.tblCellSpan & kFmtSpanFlag) != 0 ? 0 : p[1];
    t.shading = p[2];
    if ((bFlags & kScAttrHasWord) != 0) {
        const WORD w = WdsGetU16(p + 3);
        // The mask drops bits 0x8880, so 0x8883 is kept as 0x0003 in a web view.
        t.attrWord = ScWebView() ? WORD(w & kScWebAttrMask) : w;
    }
    (void)FmtSyncAttrWord();
    ScCellAlign();
}

void FmtSubCellSpan(BYTE* p, BYTE, BYTE, WORD)
{
    FMTSTATE& f = g_fmt;
    const int iCell = std::max<int>(f.iCellColumn, 0);
    // At least one column is always left, even when the cell stands past the table's last column.
    // Without that the upper bound of the clamp below could fall under its lower bound, which
    // std::clamp does not allow.
    const int cLeft = std::max(f.cTableColumns - iCell, 1);
    const int cAsked = p[0] & BYTE(~kFmtSpanFlag);
    // In a table of 5 columns a cell in column 3 that asks for 4 gets 2, the columns that remain.
    // A request for 0 becomes 1.
    const int cSpan = std::clamp(cAsked, 1, std::min(cLeft, 0x7F));
    f.tblCellSpan = BYTE(cSpan | (p[0] & kFmtSpanFlag));
    f.tblRowSpan = p[1];
    FmtSetLineLimits();
}

void FmtSubCellBorders(BYTE* p, BYTE, BYTE, WORD)
{
    if (ScWebView()) {
        // In a web view the payload is not read: only the fourth byte of group 0 changes, and
        // group 1 stays as it was.
        g_fmtTbl.cell.groups[0][3] = kScWebBorderWidth;
        return;
    }
    ScTakeGroup(0, p);
    ScTakeGroup(1, p + 4);
}

void FmtSubCellBorders3(BYTE* p, BYTE, BYTE, WORD)
{
    if (!ScWebView())
        ScTakeGroup(2, p);
}

void FmtSubCellWord(BYTE* p, BYTE, BYTE, WORD)
{
    FMTTABLESTATE& t = g_fmtTbl;
    // The old flags are kept because the alignment is taken again only when its bit changes, in
    // either direction.
    const BYTE bOld = t.cellFlagByte;
    t.cellWord = WdsGetU16(p);
    t.cellFlagByte = p[2];
    t.cellWidthByte = p[3];
    if (((bOld ^ t.cellFlagByte) & kFmtCellFlagAlign) != 0)
        ScCellAlign();
}

void FmtSubNumberFormat(BYTE* p, BYTE, BYTE, WORD)
{
    std::memcpy(g_fmtTbl.numberFormat.data(), p, g_fmtTbl.numberFormat.size());
    // The kind byte stands right after the number's bytes. The saved form (0x0E) has no such byte,
    // which is why the backward routine sets the kind itself.
    g_fmtTbl.numKind = p[g_fmtTbl.numberFormat.size()];
    g_fmtTbl.heldValue = true;
    ScCellAlign();
}

void FmtSubCellFlags(BYTE* p, BYTE, BYTE, WORD)
{
    if (ScWebView())
        return;
    // The flags are only added here, so a second sub-code cannot clear what an earlier one set.
    g_fmtTbl.cellFlagByte |= p[0];
    // The same byte is the cell's line flags (its sides set to no line, no fill, its diagonals):
    // kept beside its line-style ids, where the cell's end saves them (sub-code 0x06) and its
    // attribute block takes them.
    g_fmtTbl.cell.marginFlags |= p[0];
}

void FmtSubCellWord2(BYTE* p, BYTE, BYTE, WORD)
{
    g_fmtTbl.cellWord2 = WdsGetU16(p);
}

// ---- Backward ------------------------------------------------------------------------------

void FmtSubBackCellAttrs(BYTE* p, BYTE, BYTE, WORD)
{
    // Reads the seven bytes that FmtAppendTableSubcodes writes as 0x03. Values are assigned, not
    // merged, so flags gathered going forward are undone.
    FMTTABLESTATE& t = g_fmtTbl;
    t.cellAttrFlags = p[0];
    t.cellJust = BYTE(p[1] & 0x0F);
    t.shading = p[2];
    t.attrWord = WdsGetU16(p + 3);
    t.cellWord = WdsGetU16(p + 5);
    (void)FmtSyncAttrWord();
    // The high half of the byte is the paragraph justification as saved. It is put back directly,
    // since ScCellAlign would derive it from the cell's justification instead.
    g_fmt.justifyKind = BYTE(p[1] >> 4);
}

void FmtSubBackCellSpan(BYTE* p, BYTE, BYTE, WORD)
{
    g_fmt.tblCellSpan = p[0];
    const UINT iCell = ScCurrentColumn();
    FMTTBLCOLUMN& c = g_fmtTbl.columns[iCell];
    g_scEntryBack.fPending = true;
    g_scEntryBack.iColumn = iCell;
    // The entry must be copied before the lines below overwrite it through the reference;
    // FmtCellBackSettle may need to put it back.
    g_scEntryBack.previous = c;
    // Two reserved bytes follow the span.
    c.left = WdsGetU16(p + 3);
    c.width = WdsGetU16(p + 5);
    c.firstCell = WdsGetU32(p + 7);
    c.rowStart = WdsGetU32(p + 11);
}

// Has to run before the step back's sub-codes are taken: it drops what an earlier step left
// pending and notes the column before FmtSubBackRowSpan can move it.
void FmtCellBackBegin()
{
    g_scEntryBack.fPending = false;
    g_scEntryBack.fColumnMoved = false;
    g_scEntryBack.iNextColumn = g_fmt.iCellColumn;
}

void FmtCellBackColumn()
{
    // Undoes the move of FmtSubBackRowSpan. Without such a move the current column is left as it
    // is.
    if (g_scEntryBack.fColumnMoved)
        g_fmt.iCellColumn = g_scEntryBack.iNextColumn;
    g_scEntryBack.fColumnMoved = false;
}

// Moves the put-back entry to the column where the step back ended, when that differs from the
// column it was written to. With the entry put in column 2 and the walk ending in column 1, column
// 1 takes the entry and column 2 gets its former one back.
void FmtCellBackSettle()
{
    SCENTRYBACK& e = g_scEntryBack;
    if (!e.fPending)
        return;
    // Cleared before the early return too, so a second call changes nothing.
    e.fPending = false;
    const UINT iEnded = ScCurrentColumn();
    if (iEnded == e.iColumn)
        return;
    std::array<FMTTBLCOLUMN, kFmtTableMaxColumns>& columns = g_fmtTbl.columns;
    // This copy must come first, as the next line overwrites its source.
    columns[iEnded] = columns[e.iColumn];
    columns[e.iColumn] = e.previous;
}

void FmtSubBackCellBorders(BYTE* p, BYTE, BYTE, WORD)
{
    CELLBORDERS& c = g_fmtTbl.cell;
    c.marginFlags = p[0];
    // Six words follow the flag byte, 13 bytes in all, as written for 0x06.
    for (UINT i = 0; i < 6; ++i)
        c.margins[i] = WdsGetU16(p + 1 + 2 * i);
}

void FmtSubBackCellWord(BYTE* p, BYTE, BYTE, WORD)
{
    FMTTABLESTATE& t = g_fmtTbl;
    t.cellWord = WdsGetU16(p);
    t.cellFlagByte = p[2];
    t.cellWidthByte = p[3];
    // Unlike the forward routine, this tests the restored bit itself and not a change in it.
    if ((t.cellFlagByte & kFmtCellFlagAlign) != 0)
        ScCellAlign();
}

void FmtSubBackCellWord2(BYTE* p, BYTE, BYTE, WORD)
{
    g_fmtTbl.cellWord2 = WdsGetU16(p);
}

void FmtSubBackFormula(BYTE* p, BYTE, BYTE, WORD)
{
    ScTakeFormula(p);
    const std::vector<BYTE>& v = g_fmtTbl.formula;
    // The numeric bit of the kind survives only if the formula now held begins with
    // kFmtFormulaNumber. An empty formula clears it.
    if (v.empty() || v[0] != kFmtFormulaNumber)
        g_fmtTbl.numKind &= BYTE(~kScNumKindFormulaBit);
}

void FmtSubBackNumberFormat(BYTE* p, BYTE, BYTE, WORD)
{
    std::memcpy(g_fmtTbl.numberFormat.data(), p, g_fmtTbl.numberFormat.size());
    g_fmtTbl.numKind = kFmtNumKindPlain;
    g_fmtTbl.heldValue = true;
}

void FmtSubBackCellGroups(BYTE* p, BYTE, BYTE, WORD)
{
    ScTakeGroup(0, p);
    ScTakeGroup(1, p + 4);
}

void FmtSubBackCellGroup3(BYTE* p, BYTE, BYTE, WORD)
{
    ScTakeGroup(2, p);
}

void FmtSubBackRowSpan(BYTE* p, BYTE, BYTE, WORD)
{
    FMTSTATE& f = g_fmt;
    f.tblRowSpan = p[0];
    // The current column moves left by the span less one: a value of 3 in column 4 gives column 2,
    // and a value of 1 stays put. The flag bit is masked off first. The line limits are set only
    // after the move.
    f.iCellColumn += 1 - int(p[0] & BYTE(~kFmtSpanFlag));
    g_scEntryBack.fColumnMoved = true;
    FmtSetLineLimits();
}

void FmtSubBackHeaderRow(BYTE*, BYTE, BYTE, WORD)
{
    g_fmtTbl.headerByte |= kFmtTblHeaderRow;
}

// ---- Writing ------------------------------------------------------------------------------

namespace {

// Low byte first: 0x1234 is stored as 0x34, 0x12. ScPutDword likewise puts the low word first.
void ScPutWord(std::vector<BYTE>& v, WORD w)
{
    v.push_back(BYTE(w));
    v.push_back(BYTE(w >> 8));
}

void ScPutDword(std::vector<BYTE>& v, DWORD dw)
{
    ScPutWord(v, WORD(dw));
    ScPutWord(v, WORD(dw >> 16));
}

void ScAppend(std::vector<BYTE>& data, BYTE bType, const std::vector<BYTE>& payload)
{
    (void)FmtSubcodeAppend(data, bType, payload.data(), UINT(payload.size()));
}

bool ScGroupSet(int i)
{
    return g_fmtTbl.cell.groups[i][3] != 0xFF;
}

}  // namespace

// Writes the state as it stands at the call, in the payload layouts that the backward routines
// read. A layout changed here must be changed in its FmtSubBack routine as well. State at its
// default is mostly left out, so a missing sub-code means nothing was saved.
void FmtAppendTableSubcodes(std::vector<BYTE>& data, BYTE bFlags, FMTTBLSUBS part)
{
    const FMTSTATE& f = g_fmt;
    const FMTTABLESTATE& t = g_fmtTbl;
    const CELLBORDERS& b = t.cell;
    if (part == FMTTBLSUBS::RowState) {
        if ((bFlags & kFmtBreakRow) != 0 && FmtCurrentRow() != nullptr && (t.rowState != 0 || t.rowWord != 0)) {
            std::vector<BYTE> p{t.rowState};
            ScPutWord(p, t.rowWord);
            ScAppend(data, 0x0B, p);
        }
        // The row state depends on the row flag alone, so it is dealt with before the test for the
        // cell flag below.
        return;
    }
    if ((bFlags & kFmtBreakCell) == 0)
        return;
    switch (part) {
    case FMTTBLSUBS::Cell: {
        const bool fDefault = FmtCellJustDefault() && t.cellAttrFlags == 0 && t.shading == 0 && t.cellWord == 0;
        if (FmtCurrentRow() != nullptr && (f.tblRowSpan & kFmtSpanFlag) == 0 && !fDefault) {
            // Two justifications share one byte: a paragraph justification of 2 and a cell
            // justification of 3 give 0x23.
            std::vector<BYTE> p{t.cellAttrFlags, BYTE((f.justifyKind << 4) | (t.cellJust & 0x0F)), t.shading};
            ScPutWord(p, t.attrWord);
            ScPutWord(p, t.cellWord);
            ScAppend(data, 0x03, p);
        }
        // The flag bit counts here, so a span of 1 with its flag set is written too.
        if (f.tblCellSpan != 1) {
            const UINT iCell = std::min<UINT>(UINT(std::max(f.iCellColumn, 0)), kFmtTableMaxColumns - 1);
            const FMTTBLCOLUMN& c = t.columns[iCell];
            // The two zero bytes hold the reserved places, so the column entry begins at offset 3,
            // where FmtSubBackCellSpan reads it.
            std::vector<BYTE> p{f.tblCellSpan, 0, 0};
            ScPutWord(p, c.left);
            ScPutWord(p, c.width);
            ScPutDword(p, c.firstCell);
            ScPutDword(p, c.rowStart);
            ScAppend(data, 0x05, p);
        }
        // The cell word travels along but does not call for this sub-code by itself; it is part of
        // the test for 0x03 above.
        if (t.cellFlagByte != 0 || t.cellWidthByte != 0) {
            std::vector<BYTE> p;
            ScPutWord(p, t.cellWord);
            p.push_back(t.cellFlagByte);
            p.push_back(t.cellWidthByte);
            ScAppend(data, 0x07, p);
        }
        if (t.cellWord2 != 0) {
            std::vector<BYTE> p;
            ScPutWord(p, t.cellWord2);
            ScAppend(data, 0x08, p);
        }
        if (!t.formula.empty())
            (void)FmtSubcodeAppendBlock(data, t.formula.data(), UINT(t.formula.size()));
        break;
    }
    case FMTTBLSUBS::NumberFormat:
        // A held value is written whatever its bytes: a held 0.0 is a value too.
        if (t.heldValue)
            ScAppend(data, 0x0E, std::vector<BYTE>(t.numberFormat.begin(), t.numberFormat.end()));
        break;
    case FMTTBLSUBS::Borders:
        if (b.marginFlags != 0 || std::any_of(std::begin(b.margins), std::end(b.margins), [](WORD w) { return w != 0; })) {
            std::vector<BYTE> p{b.marginFlags};
            for (WORD w : b.margins)
                ScPutWord(p, w);
            ScAppend(data, 0x06, p);
        }
        // One set group is enough to write both. The other goes out with its 0xFF mark, so
        // stepping back restores it as unset.
        if (ScGroupSet(0) || ScGroupSet(1)) {
            std::vector<BYTE> p(b.groups[0], b.groups[0] + 4);
            p.insert(p.end(), b.groups[1], b.groups[1] + 4);
            ScAppend(data, 0x14, p);
        }
        if (ScGroupSet(2))
            ScAppend(data, 0x15, std::vector<BYTE>(b.groups[2], b.groups[2] + 4));
        break;
    case FMTTBLSUBS::Spans:
        if (f.tblRowSpan != 1)
            ScAppend(data, 0x1C, {f.tblRowSpan});
        // Has no payload: its presence alone makes FmtSubBackHeaderRow raise the bit.
        if ((t.headerByte & kFmtTblHeaderRow) != 0)
            ScAppend(data, 0x1D, {});
        break;
    // Already handled before the switch.
    case FMTTBLSUBS::RowState: break;
    }
}

// ---- Dispatch ------------------------------------------------------------------------------

void FmtTableSubcodeForward(BYTE bType, BYTE* pPayload, BYTE bKind, BYTE bFlags, WORD wMode)
{
    using FN = void (*)(BYTE*, BYTE, BYTE, WORD);
    // The routines get no length, so the caller must pass a complete payload. For 0x81 the stored
    // size must also stand in the two bytes before it, where ScCountedBlock reads it.
    FN pfn = nullptr;
    switch (bType) {
    case 0x80: pfn = FmtSubRowState; break;
    case 0x81: pfn = FmtSubFormula; break;
    case 0x82: pfn = FmtSubRowSpaceAbove; break;
    case 0x83: pfn = FmtSubRowSpaceBelow; break;
    case 0x84: pfn = FmtSubCellAttrs; break;
    case 0x85: pfn = FmtSubCellSpan; break;
    case 0x86: pfn = FmtSubCellBorders; break;
    case 0x87: pfn = FmtSubCellBorders3; break;
    case 0x88: pfn = FmtSubCellWord; break;
    case 0x89: pfn = FmtSubNumberFormat; break;
    case 0x8B: pfn = FmtSubCellFlags; break;
    case 0x8C: pfn = FmtSubCellWord2; break;
    // Types not listed, 0x8A among them, are passed over without touching the state.
    default: return;
    }
    pfn(pPayload, bKind, bFlags, wMode);
}

void FmtTableSubcodeBack(BYTE bType, BYTE* pPayload, BYTE bKind, BYTE bFlags, WORD wMode)
{
    using FN = void (*)(BYTE*, BYTE, BYTE, WORD);
    FN pfn = nullptr;
    switch (bType) {
    case 0x03: pfn = FmtSubBackCellAttrs; break;
    case 0x05: pfn = FmtSubBackCellSpan; break;
    case 0x06: pfn = FmtSubBackCellBorders; break;
    case 0x07: pfn = FmtSubBackCellWord; break;
    case 0x08: pfn = FmtSubBackCellWord2; break;
    case 0x09: pfn = FmtSubBackFormula; break;
    // Shares the forward routine, so bFlags must carry the break's row-end bit here too or the
    // saved row state is not taken.
    case 0x0B: pfn = FmtSubRowState; break;
    case 0x0E: pfn = FmtSubBackNumberFormat; break;
    case 0x14: pfn = FmtSubBackCellGroups; break;
    case 0x15: pfn = FmtSubBackCellGroup3; break;
    case 0x1C: pfn = FmtSubBackRowSpan; break;
    case 0x1D: pfn = FmtSubBackHeaderRow; break;
    default: return;
    }
    pfn(pPayload, bKind, bFlags, wMode);
}
