// envqueries.cpp: the formatting-state queries.
#include "format/fonts/envqueries.h"

#include "cmdnumbers.h"
#include "display/lines/dsppage.h"
#include "engine/attreditseams.h"
#include "engine/codes.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/predicates.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "format/handlers/notes.h"
#include "format/interp/alignlayout.h"
#include "format/state/linequeries.h"

namespace {

// The cell kinds of the answers.
enum class CELL : BYTE { U, E, I, X, W, J };

// Query numbers with a case of their own.
enum : WORD {
    kEnvAttrMasked = 0x4008,
    kEnvFontFirst = 0x4009,          // envFontExtraLarge; attribute bit 0
    kEnvFontLast = 0x4018,           // envFontSmallCaps; attribute bit 15
    kEnvTextColor3 = 0x4056,
};

// The code word of an endnote: envEndnote answers the number of the last one before the cursor.
constexpr WORD kEnvEndnoteCode = 0x02D7;

// Joins two bytes, low byte first, so the pair 0x2C, 0x01 reads as 0x012C, or 300. Both i and i +
// 1 must be inside the line numbering array, because the index is not checked here.
WORD LnWord(size_t i)
{
    const BYTE* p = g_fmt.settings.abLineNumbering;
    return WORD(p[i] | (p[i + 1] << 8));
}

// Flag bytes and masked bits pass through here so that a set bit such as 0x04 answers 1 and not
// its own weight.
LONG Bool(LONG l) { return l != 0 ? 1 : 0; }

// Classifies the code word next to the cursor: 0 for characters, soft spaces and 16-bit
// characters; the break index 208 - subgroup for a 0xD0 code; otherwise the code word.
LONG CodeAnswer(WORD wCode)
{
    // The low byte of a code word is its group and the high byte its subgroup; the tests below
    // look at the group alone.
    const BYTE bLead = BYTE(wCode & 0xFF);
    if (wCode == 0 || bLead <= kCodeCharLast || bLead == kCodeSoftSpace || bLead == kCodeExtChar)
        return 0;
    // Subgroup 4, the word 0x04D0, answers 204. The subtraction is signed, so a subgroup above 208
    // gives a negative answer.
    if (bLead == kCodeVarFirst)
        return 208 - LONG(wCode >> 8);
    return wCode;
}

// The code before the cursor, the skip codes before it stepped back over (and stepped forward
// again).
LONG LeftCodeAnswer()
{
    // Without a text store there is no code to look at, and the answer is the same 0 that a plain
    // character gives.
    if (g_eng.pText == nullptr)
        return 0;
    // Adds up the bytes stepped over, so that one forward move puts the cursor back exactly where
    // it was. A query must not leave the cursor moved.
    DWORD cbBack = 0;
    WORD w = EngCodePeekBack();
    while (w != 0 && EngIsSkipCode(w) != 0) {
        const int cb = EngTextStepBackRaw();
        // A step that moves nothing would make the loop peek at the same code for ever, and a
        // negative size would wrap when added to the unsigned sum.
        if (cb <= 0)
            break;
        cbBack += DWORD(cb);
        w = EngCodePeekBack();
    }
    (void)EngTextMoveForward(cbBack);
    // The word was read before the cursor went forward again, so it is still the code found behind
    // the skip codes.
    return CodeAnswer(w);
}

// Unprintable margins and paper sizes of the current page record.
bool PageValue(WORD wNumber, LONG* pl)
{
    const DSPPAGE* pPage = FmtCurrentPage();
    // With no page record the query still succeeds: the caller gets a cell holding 0, not a null
    // array.
    if (pPage == nullptr) {
        *pl = 0;
        return true;
    }
    const DSPPAGE& p = *pPage;
    switch (wNumber) {
    case 0x4154: *pl = p.leftOffset; return true;
    // The right margin is what the page width and the left offset leave of the paper: 10200 - 9600
    // - 300 gives 300. The casts keep the subtraction signed, so a page wider than its paper
    // answers a negative number. The bottom margin below works the same way.
    case 0x4155: *pl = LONG(p.paperWidth) - LONG(p.pageWidth) - LONG(p.leftOffset); return true;
    case 0x4156: *pl = p.topOffset; return true;
    case 0x4157: *pl = LONG(p.paperHeight) - LONG(p.pageHeightPage) - LONG(p.topOffset); return true;
    case 0x4158: *pl = p.paperWidth; return true;
    case 0x4159: *pl = p.paperHeight; return true;
    case 0x4152: *pl = p.noteNumber; return true;
    default: return false;
    }
}

// The value and cell kind of a one-cell query; false for numbers without a case.
bool QueryValue(WORD wNumber, const TOKENPARAM* pArgs, int nArgs, CELL* pKind, LONG* pl)
{
    const FMTSTATE& f = g_fmt;
    const FMTSETTINGS& s = f.settings;
    // Null when no attribute record is being edited; the attribute, colour and shade queries then
    // fall back to the document's own state.
    const ENGATTREDIT* pEdit = EngAttrEditContext();
    if (wNumber >= kEnvFontFirst && wNumber <= kEnvFontLast) {
        // The query's distance from the first number is its attribute bit: 0x400B is 2 further on
        // and tests 0x0004.
        const WORD wBit = WORD(1u << (wNumber - kEnvFontFirst));
        // The mask tells which attributes the edited record sets itself. An attribute outside the
        // mask keeps the document's value, so each bit is decided separately.
        const WORD wFrom = pEdit != nullptr && (pEdit->wMask & wBit) != 0 ? pEdit->wValue : g_eng.doc.attrOnMask;
        *pKind = CELL::U;
        *pl = wFrom & wBit;
        // The answer is the bit in its place, not 0 or 1: an active 0x4018 answers 0x8000.
        return true;
    }
    if (wNumber >= kCmdEnvTextColorRed && wNumber <= kCmdEnvTextColorBlue) {
        // Relies on the three colour query numbers being consecutive, in the order of the colour
        // bytes.
        const size_t i = size_t(wNumber - kCmdEnvTextColorRed);
        *pKind = CELL::E;
        *pl = pEdit != nullptr ? pEdit->abColor[i] : s.abTextColor[i];
        return true;
    }
    if (wNumber >= 0x423D && wNumber <= 0x4240) {
        // Red, blue, green, shading: the queries' order, not the colour's.
        static constexpr size_t kIndex[] = {0, 2, 1, 3};
        *pKind = CELL::E;
        *pl = s.abUnderlineColor[kIndex[wNumber - 0x423D]];
        return true;
    }
    if (wNumber >= 0x4154 && wNumber <= 0x4159) {
        *pKind = CELL::X;
        // Only the value comes from the page record; the cell kind is set beforehand because
        // PageValue does not know it.
        return PageValue(wNumber, pl);
    }
    switch (wNumber) {
    case kCmdEnvLeftCode: *pKind = CELL::U; *pl = LeftCodeAnswer(); return true;
    case kCmdEnvRightCode:
        *pKind = CELL::U;
        *pl = g_eng.pText != nullptr ? CodeAnswer(EngCodePeek()) : 0;
        return true;
    case 0x4006: *pKind = CELL::E; *pl = f.bIndentApplies; return true;
    case 0x4007: *pKind = CELL::E; *pl = f.alignState; return true;
    // Answers those attributes of the caller's mask that are on, so a mask of 0x0005 with only bit
    // 2 on gives 0x0004. Without a parameter the answer is 0, and bits above the low 16 are
    // dropped.
    case kEnvAttrMasked:
        *pKind = CELL::U;
        *pl = nArgs > 0 && pArgs != nullptr ? (pArgs[0].GetValue() & g_eng.doc.attrOnMask) & 0xFFFF : 0;
        return true;
    case 0x4019: *pKind = CELL::X; *pl = s.wMarginTop; return true;
    case 0x401A: *pKind = CELL::X; *pl = s.wMarginBottom; return true;
    case 0x401B: *pKind = CELL::E; *pl = s.bSuppress; return true;
    case 0x401D: *pKind = CELL::I; *pl = Bool(s.bCenterCurrentPage); return true;
    case 0x401E: *pKind = CELL::I; *pl = Bool(s.bCenterPages); return true;
    case 0x401F: *pKind = CELL::I; *pl = Bool(s.bWidowOrphan); return true;
    case 0x4020: *pKind = CELL::X; *pl = s.wFootnoteSpace; return true;
    case 0x4021: *pKind = CELL::X; *pl = s.wEndnoteSpace; return true;
    case 0x4022: *pKind = CELL::X; *pl = s.wFootnoteMinimum; return true;
    case 0x4023: *pKind = CELL::X; *pl = s.wEndnoteMinimum; return true;
    case 0x4024: *pKind = CELL::I; *pl = Bool(s.bFootnoteRestart); return true;
    case 0x4025: *pKind = CELL::I; *pl = Bool(s.bFootnoteContinued); return true;
    case 0x4026: *pKind = CELL::I; *pl = Bool(s.bFootnotePosition); return true;
    case 0x402A: *pKind = CELL::X; *pl = s.wMarginLeft; return true;
    case 0x402B: *pKind = CELL::X; *pl = s.wMarginRight; return true;
    case 0x402F: *pKind = CELL::J; *pl = LONG(s.dwLineSpacing); return true;
    // Zone bytes are fractions of 256: 26 becomes (2600 + 128) / 256, which is 10 percent.
    case 0x4030: *pKind = CELL::E; *pl = FmtZonePercent(s.bHyphZoneLeft); return true;
    case 0x4031: *pKind = CELL::E; *pl = FmtZonePercent(s.bHyphZoneRight); return true;
    // Values outside 1 to 5 are reported as 0, so a caller sees only the numbers 0 to 5.
    case 0x4033:
        *pKind = CELL::I;
        *pl = f.justifyKind >= 1 && f.justifyKind <= 5 ? f.justifyKind : 0;
        return true;
    // The bit has the opposite sense to the answer: 0x08 set gives 0, clear gives 1.
    case 0x4034: *pKind = CELL::I; *pl = (f.bHyphOptions & 0x08) == 0 ? 1 : 0; return true;
    case 0x4035: *pKind = CELL::X; *pl = s.wLeading; return true;
    // The two settings exclude each other here: a nonzero wParaSpacing2 wins and dwParaSpacing is
    // not looked at. The cell kind differs between the branches, so a caller has to check the type
    // of the cell before it uses the value.
    case kCmdEnvSpacingBelowPar:
        if (s.wParaSpacing2 != 0) {
            *pKind = CELL::X;
            *pl = s.wParaSpacing2;
        } else {
            *pKind = CELL::J;
            *pl = LONG(s.dwParaSpacing);
        }
        return true;
    case 0x4037: *pKind = CELL::X; *pl = s.sFirstIndent; return true;
    case 0x4038: *pKind = CELL::W; *pl = s.sMarginAdjustLeft; return true;
    case 0x4039: *pKind = CELL::W; *pl = s.sMarginAdjustRight; return true;
    // This query and the next test separate bits of the same options byte.
    case 0x403B: *pKind = CELL::I; *pl = Bool(s.abLineNumbering[kFmtLnOptions] & kLnCountBlank); return true;
    case 0x403C: *pKind = CELL::I; *pl = Bool(s.abLineNumbering[kFmtLnOptions] & kLnNewspaper); return true;
    case 0x403D: *pKind = CELL::U; *pl = f.lineNumRestart; return true;
    case 0x403E: *pKind = CELL::U; *pl = f.lineNumber; return true;
    case 0x403F: *pKind = CELL::U; *pl = LnWord(kFmtLnFirst); return true;
    case 0x4040: *pKind = CELL::E; *pl = s.abLineNumbering[kFmtLnInterval]; return true;
    case 0x4041: *pKind = CELL::X; *pl = LnWord(kFmtLnPosition); return true;
    case 0x4051: *pKind = CELL::U; *pl = s.wDecimalChar; return true;
    case 0x4052: *pKind = CELL::U; *pl = s.wThousandsChar; return true;
    case 0x4053: *pKind = CELL::I; *pl = Bool(s.bUnderlineSpaces); return true;
    case 0x4054: *pKind = CELL::I; *pl = Bool(s.bUnderlineTabs); return true;
    case 0x4055: *pKind = CELL::I; *pl = Bool(s.bKerning); return true;
    case 0x4123: *pKind = CELL::E; *pl = f.cColumns; return true;
    case 0x4124: *pKind = CELL::E; *pl = f.iColumn; return true;
    case 0x4125: *pKind = CELL::U; *pl = s.awPageNumberBase[0]; return true;
    // The edited record's shade is taken whenever there is a record; unlike the attribute bits, no
    // mask is consulted.
    case kCmdEnvTextShade: *pKind = CELL::E; *pl = pEdit != nullptr ? pEdit->bShade : s.bTextShade; return true;
    // Only the low two bits are answered; other bits of the byte stay hidden from the caller.
    case 0x413E: *pKind = CELL::E; *pl = g_eng.doc.bModified & 0x03; return true;
    case 0x4140: *pKind = CELL::I; *pl = g_eng.wInsertMode & 0x01; return true;
    case 0x4153: *pKind = CELL::U; *pl = LONG(FmtRunningNoteNumber(kEnvEndnoteCode)); return true;
    case 0x4160: {
        const DSPPAGE* pPage = FmtCurrentPage();
        *pKind = CELL::I;
        *pl = pPage != nullptr ? Bool(pPage->numberPosKind) : 0;
        return true;
    }
    case 0x4207: *pKind = CELL::E; *pl = s.bDisplayDirection; return true;
    // The style number goes out as it is stored; passing it through Bool would lose which style it
    // is.
    case 0x4239: *pKind = CELL::I; *pl = s.bUnderlineStyle; return true;
    // Leaves kind and value as the caller set them; FmtEnvQuery turns the false into a null answer
    // with count 0.
    default: return false;
    }
}

// The one place where a cell kind becomes a typed parameter. A new CELL value needs a case here,
// or its cells would be left as they were made.
void SetCell(TOKENPARAM& cell, CELL kind, LONG l)
{
    switch (kind) {
    case CELL::U: (void)cell.SetTypeU(l, 0); break;
    case CELL::E: (void)cell.SetEnum(l, 0); break;
    case CELL::I: (void)cell.SetInteger(l, 0); break;
    case CELL::X: (void)cell.SetTypeX(l, 0); break;
    case CELL::W: (void)cell.SetTypeW(l, 0); break;
    case CELL::J: (void)cell.SetReal(l, 0); break;
    }
}

// One answer cell before the array is made.
struct CELLVALUE {
    CELL kind;
    LONG l;
};

// A new array of the n cells; null (count 0) when it cannot be made.
TOKENPARAM* MakeCells(const CELLVALUE* pCells, size_t n, int* pnCount)
{
    // The engine's allocator also receives pnCount, so the count is set there and not in this
    // function.
    TOKENPARAM* p = EngParamCells(n, pnCount);
    if (p == nullptr)
        return nullptr;
    for (size_t i = 0; i < n; ++i)
        SetCell(p[i], pCells[i].kind, pCells[i].l);
    return p;
}

}  // namespace

// The value is worked out before the cell array is requested, so a number without a case costs no
// allocation. The count is cleared first, which keeps it 0 on the early return.
TOKENPARAM* FmtEnvQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    CELL kind = CELL::U;
    LONG l = 0;
    if (!QueryValue(wNumber, pArgs, nArgs, &kind, &l))
        return nullptr;
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells == nullptr)
        return nullptr;
    SetCell(pCells[0], kind, l);
    return pCells;
}

// The case fills a local array and MakeCells then builds the answer, so the default branch can
// return with nothing to release. Each case must fill all three cells, since the array starts
// uninitialised.
TOKENPARAM* FmtEnvQuery3(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    const FMTSETTINGS& s = g_fmt.settings;
    CELLVALUE cells[3];
    switch (wNumber) {
    case kCmdEnvBinding: {
        // Bit 0x04 is a separate flag stored with the edge and is answered in the third cell. A
        // byte of 0x06 therefore gives edge 2 and flag 1, while an edge outside 1 to 3 is answered
        // as 0.
        const BYTE bEdge = BYTE(s.bBindingEdge & ~0x04);
        cells[0] = {CELL::I, bEdge >= 1 && bEdge <= 3 ? bEdge : 0};
        cells[1] = {CELL::X, s.wBindingWidth};
        cells[2] = {CELL::I, Bool(s.bBindingEdge & 0x04)};
        break;
    }
    case kEnvTextColor3:
        for (size_t i = 0; i < 3; ++i)
            cells[i] = {CELL::E, s.abTextColor[i]};
        break;
    case kCmdEnvBlockProtect:
        cells[0] = {CELL::X, s.wProtectA};
        cells[1] = {CELL::E, s.bProtect};
        cells[2] = {CELL::X, s.wProtectB};
        break;
    default:
        return nullptr;
    }
    return MakeCells(cells, 3, pnCount);
}

// Works as FmtEnvQuery3 does, with two cells that each case must fill.
TOKENPARAM* FmtEnvQuery2(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    const FMTSETTINGS& s = g_fmt.settings;
    CELLVALUE cells[2];
    switch (wNumber) {
    case kCmdEnvLineHeight:
        // A fixed line height answers 0 and the height; else 1 and the line's own height (its
        // ascent plus descent, at least the least height).
        cells[0] = {CELL::E, s.wLineHeight != 0 ? 0 : 1};
        cells[1] = {CELL::U, FmtCurrentLineHeight()};
        break;
    case kCmdEnvDotLeader: {
        // Both outputs start at 0, so the cells hold defined values even if the call leaves them
        // alone.
        WCHAR16 wChar = 0;
        BYTE bSpacing = 0;
        FmtDocDotLeader(&wChar, &bSpacing);
        cells[0] = {CELL::U, wChar};
        cells[1] = {CELL::E, bSpacing};
        break;
    }
    case kCmdEnvCharSpaceWidth:
        cells[0] = {CELL::U, s.wSpacingChar};
        cells[1] = {CELL::U, s.wSpacingSpace};
        break;
    case kCmdEnvSpaceExpansion:
        cells[0] = {CELL::U, s.wJustifyLimitLow};
        cells[1] = {CELL::U, s.wJustifyLimitHigh};
        break;
    default:
        return nullptr;
    }
    return MakeCells(cells, 2, pnCount);
}
