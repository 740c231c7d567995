// numtype.cpp: formatting a value under a number type (see numtype.h).
#include "tables/numtype.h"

#include "tables/floatcell.h"

#include "cmdnumbers.h"
#include "commands/cmdframe.h"
#include "core/token.h"
#include "engine/afteredit.h"
#include "engine/codewriter.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "format/editnotes.h"
#include "format/fmtstate.h"
#include "tables/calc/datetext.h"
#include "tables/calc/datetime.h"
#include "tables/calc/calcrec.h"
#include "tables/cellcb.h"
#include "tables/calc/numio.h"
#include "tables/editedcell.h"
#include "tables/floatcell.h"
#include "tables/fmtcmds.h"
#include "tables/langtables.h"
#include "tables/styleapply.h"
#include "tables/tablemodel.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <cstring>
#include <vector>

namespace {

// The characters a formatted number may take. TblFormatNumber subtracts the sign decoration and
// the currency symbol from it before it asks for the digits.
constexpr int kNtRoom = 20;
constexpr int kNtBufferChars = 128;
constexpr BYTE kNtSymbolFirst = 0x80;

constexpr size_t kNtDateChars = 128;
// Only values from 0 up to this many days show their leading hour as elapsed time; from 366 on the
// hour is an ordinary clock hour.
constexpr double kNtElapsedDays = 366;

std::u16string NtText(const TBLTEXT& t) { return std::u16string(t.begin(), t.end()); }

// The length of the hour field that starts the picture: a field code, or a run of hour letters;
// 0 when the picture does not start with the hour.
size_t NtLeadingHour(const std::u16string& picture)
{
    if (picture.empty())
        return 0;
    // A one-character field code counts as the whole hour field, while spelled hours count letter
    // by letter, so "hh:mm" gives 2.
    if (picture[0] == kCalcTimePicture[0])
        return 1;
    size_t n = 0;
    while (n < picture.size() && (picture[n] == u'h' || picture[n] == u'H'))
        ++n;
    return n;
}

// Formats a day count under date format bNumber. The picture is chosen first, then a leading hour
// field is replaced by total hours, and CalcMomentText writes the rest.
std::u16string NtDateText(double d, BYTE bNumber)
{
    std::u16string picture = TblDatePicture(bNumber);
    // A value from 0 to below 1 has no whole day to show, so a picture without a time field gives
    // way to the time picture.
    if (d >= 0 && d < 1 && !CalcPictureHasTime(picture))
        picture = kCalcTimePicture;
    std::u16string out;
    const size_t cchHour = NtLeadingHour(picture);
    // The hour field is written here because a clock hour would wrap at 24: 1.5 days gives 36, and
    // 0.25 gives 06. The remaining picture still gets the full value, so the minutes match. The
    // added 1e-9 keeps a product just under a whole hour from being cut to the hour before.
    if (cchHour != 0 && d >= 0 && d < kNtElapsedDays) {
        // Elapsed time: the whole hours since day 0, then the rest of the picture.
        const auto nHours = static_cast<long long>(d * 24 + 1e-9);
        if (nHours < 10)
            out += u'0';
        for (char ch : std::to_string(nHours))
            out += char16_t(ch);
        out += CalcMomentText(d, picture.substr(cchHour));
    } else {
        out = CalcMomentText(d, picture);
    }
    if (out.size() > kNtDateChars)
        out.resize(kNtDateChars);
    return out;
}

}  // namespace

// Answers the type as an index that is valid for g_tblNumTypes: type values of 10 and above, which
// have no record there, fall back to 0.
int TblNumberFormatType(WORD wType)
{
    const int nType = (wType & kTblNtTypeMask) >> 8;
    return nType >= 10 ? 0 : nType;
}

// Builds the text in stages: scale the value by the type's factor, work out the room left for
// digits, get the digits from CalcNumberToText, then put symbol, sign marks and closing texts
// around them. Dates leave early through NtDateText. With alignment on, a mark character goes
// between symbol and number, which TblInsertCellText drops again.
std::u16string TblFormatNumber(double d, WORD wType, BYTE bExtra)
{
    // A staged index can exceed the currency table, as TableCellNumberSelectCurrency accepts it;
    // 50 and above format as currency 0 here, which keeps the array access in range.
    int nCurrency = bExtra & kTblNtCurrencyIndexMask;
    if (nCurrency >= kTblCurrencies)
        nCurrency = 0;
    const bool fAligned = (bExtra & kTblNtCurrencyAligned) != 0;
    const int nType = TblNumberFormatType(wType);
    const TBLNUMTYPE& rec = g_tblNumTypes[nType];
    if (nType == kTblNtDate) {
        if ((rec.wFormat & kTblNumTypeMoreBytes) != 0) {
            double dFactor = 0;
            std::memcpy(&dFactor, rec.abMore, sizeof dFactor);
            d *= dFactor;
        }
        // For a date the low byte of the type word is the date format's number, not digits and
        // flags, so none of the number settings below may be read from it.
        return NtDateText(d, BYTE(wType));
    }
    // A word of 0 carries no settings at all, so it takes the default settings of type 0, with the
    // type bits cleared.
    if (wType == 0)
        wType = WORD(g_tblNumTypes[0].wFormat & ~kTblNtTypeMask);
    // The further bytes hold a double that multiplies the value: a factor of 100 turns 0.25 into
    // 25. It is copied out because a byte array need not be aligned for a double.
    if ((rec.wFormat & kTblNumTypeMoreBytes) != 0) {
        double dFactor = 0;
        std::memcpy(&dFactor, rec.abMore, sizeof dFactor);
        d *= dFactor;
    }
    const bool fNegative = d < 0;
    const TBLCURRENCY& cur = g_tblCurrencies[nCurrency];
    const std::u16string symbol = NtText(cur.astrTexts[1]);
    const bool fSymbol = (wType & kTblNtCurrencySymbol) != 0;
    const bool fSymbolFirst = fSymbol && (cur.bFormat & kNtSymbolFirst) != 0;
    const WORD wNegative = WORD(wType & kTblNtNegativeMask);
    const std::u16string crdr = NtText(cur.astrTexts[fNegative ? 3 : 2]);

    // The room shrinks by style, not by sign, except that the CR/DR text itself depends on the
    // sign. With a one-character symbol and a two-character CR/DR text, 20 - (1 + 2) - 1 leaves
    // 16.
    int nRoom = kNtRoom;
    if (wNegative == kTblNtNegParentheses)
        nRoom -= 1;
    else if (wNegative == kTblNtNegCrDr)
        nRoom -= int(1 + crdr.size());
    if (fSymbol)
        nRoom -= int(symbol.size());
    int nDigits = (wType & kTblNtDigitsMask);
    // The digit count applies only when the digits class bit stands in the type's defaults or in
    // the word itself; otherwise -1 is passed in its place.
    if ((rec.wFormat & kTblNtDigitsClass) == 0 && (wType & kTblNtDigitsClass) == 0)
        nDigits = -1;
    WORD wFlags = 0;
    if ((wType & kTblNtThousands) != 0)
        wFlags |= kCalcFmtThousands;
    if (nType == kTblNtScientific)
        wFlags |= kCalcFmtScientific;
    // The flags travel in a global, so they are assigned afresh, even when 0, directly before the
    // conversion; otherwise those of an earlier conversion would remain.
    g_wCalcFormatFlags = wFlags;
    WCHAR16 awNumber[kNtBufferChars] = {};
    const int cch = CalcNumberToText(nDigits, awNumber, kNtBufferChars, d, nRoom);
    std::u16string digits(awNumber, awNumber + (cch > 0 ? cch : 0));

    std::u16string out;
    // The opening parenthesis goes outside the symbol when unaligned, as in ($5), but next to the
    // digits when aligned, so that the symbol stands apart from the number: $, the mark, then (5).
    const bool fParen = fNegative && wNegative == kTblNtNegParentheses;
    if (fSymbolFirst) {
        if (fParen && !fAligned)
            out += u'(';
        out += symbol;
        if (fAligned)
            out += char16_t(kTblNtMarkAfterSymbol);
        if (fParen && fAligned)
            out += u'(';
    } else if (fParen) {
        out += u'(';
    }
    // The converter's own minus is removed for every style and put back only for style 0, after a
    // leading symbol, as in $-5. Left in, it would double the sign as (-5).
    if (!digits.empty() && digits[0] == u'-') {
        digits.erase(0, 1);
        if (wNegative == 0)
            out += u'-';
    }
    out += digits;
    if (fParen)
        out += u')';
    if (wNegative == kTblNtNegCrDr) {
        out += u' ';
        out += crdr;
    }
    if ((rec.wFormat & kTblNumTypeThirdText) != 0)
        out += NtText(rec.strThird);
    if (fSymbol && !fSymbolFirst) {
        if (fAligned)
            out += char16_t(kTblNtMarkBeforeSymbol);
        out += symbol;
    }
    return out;
}

// Replaces the staged word and extra byte with the type's defaults, so settings staged earlier
// give way to them. The digits are the exception: a staged count survives, and digits may be
// chosen before or after the type.
void TblStageNumberFormat(TBLNUMSTAGE* pStage, int nType)
{
    if (nType < 0 || nType > kTblNtText)
        return;
    const TBLNUMTYPE& rec = g_tblNumTypes[nType];
    const WORD wDigits = WORD(pStage->wType & kTblNtDigitsMask);
    const bool fDigitsStaged = (pStage->wChanges & kTblNsDigits) != 0;
    pStage->wType = WORD((rec.wFormat & ~kTblNtTypeMask) | (nType << 8));
    pStage->bExtra = rec.bExtra;
    pStage->wChanges |= kTblNsFormat;
    if (fDigitsStaged) {
        pStage->wType = WORD((pStage->wType & ~kTblNtDigitsMask) | wDigits);
    } else if (nType == 4 || nType == 5) {
        // Types 4 and 5 take their digits from their default currency and stage them as a change:
        // a currency byte of 0x82 gives 2 digits.
        int nCurrency = rec.bExtra & kTblNtCurrencyIndexMask;
        if (nCurrency >= kTblCurrencies)
            nCurrency = 0;
        pStage->wType = WORD((pStage->wType & ~kTblNtDigitsMask) | (g_tblCurrencies[nCurrency].bFormat & 0x0F));
        pStage->wChanges |= kTblNsDigits;
    }
}

// A count outside 0-15 leaves the stage as it was, since it would spill into the other bits of the
// word.
void TblStageNumberDigits(TBLNUMSTAGE* pStage, int nDigits)
{
    if (nDigits < 0 || nDigits > 15)
        return;
    pStage->wType = WORD((pStage->wType & ~kTblNtDigitsMask) | nDigits);
    pStage->wChanges |= kTblNsDigits;
}

// Merges the stage into one number type. A staged format replaces word and extra byte whole and
// must come first, because the resulting type decides which other changes apply. The rest change
// only their own bits, so unstaged settings keep their old values. kTblNsUseColumn is not looked
// at here.
void TblApplyNumberType(const TBLNUMSTAGE& stage, WORD* pwType, BYTE* pbExtra)
{
    const WORD c = stage.wChanges;
    if ((c & kTblNsFormat) != 0) {
        *pwType = stage.wType;
        *pbExtra = stage.bExtra;
    }
    const int nType = (*pwType & kTblNtTypeMask) >> 8;
    // A date accepts only a new date format; its low byte is that number, and the digit or sign
    // changes below would corrupt it. On other types a staged date format alone does nothing.
    if (nType == kTblNtDate) {
        if ((c & kTblNsDate) != 0) {
            *pwType = WORD((*pwType & 0xFF00) | (stage.wType & 0x00FF));
            *pbExtra = 0;
        }
        return;
    }
    // Text has one fixed word and no extra byte, whatever else was staged.
    if (nType == kTblNtText) {
        *pwType = kTblNtTextOnly;
        *pbExtra = 0;
        return;
    }
    // Copies the given bits from the stage only when their change bit is set, clearing the old
    // ones first so that a setting can also be turned off.
    auto take = [&](WORD wChange, WORD wBits) {
        if ((c & wChange) != 0)
            *pwType = WORD((*pwType & ~wBits) | (stage.wType & wBits));
    };
    // The old count is always cleared, but the new one goes in only when the resulting word has
    // the digits class bit.
    if ((c & kTblNsDigits) != 0) {
        *pwType &= WORD(~kTblNtDigitsMask);
        if ((*pwType & kTblNtDigitsClass) != 0)
            *pwType |= WORD(stage.wType & kTblNtDigitsMask);
    }
    take(kTblNsRound, kTblNtRound);
    take(kTblNsThousands, kTblNtThousands);
    take(kTblNsNegative, kTblNtNegativeMask);
    take(kTblNsSymbol, kTblNtCurrencySymbol);
    if ((c & kTblNsAlign) != 0)
        *pbExtra = BYTE((*pbExtra & ~kTblNtCurrencyAligned) | (stage.bExtra & kTblNtCurrencyAligned));
    if ((c & kTblNsCurrency) != 0)
        *pbExtra = BYTE((*pbExtra & ~kTblNtCurrencyIndexMask) | (stage.bExtra & kTblNtCurrencyIndexMask));
}

namespace {

// The current cell's number type (its own, else its table style's, else its column's), its flags
// byte and whether the type is its own.
BOOL NtCurrentCell(WORD* pwType, BYTE* pbExtra, BYTE* pbFlags, BOOL* pfOwn = nullptr)
{
    *pwType = 0;
    *pbExtra = 0;
    *pbFlags = 0;
    if (pfOwn != nullptr)
        *pfOwn = FALSE;
    // A floating cell follows no column: its number type is its begin code's.
    if ((g_eng.doc.bTableState & kEngTableFloatingCell) != 0 && g_eng.pText != nullptr) {
        // The answer says both whether a type was found and whether it is the cell's own, as there
        // is no column to fall back on.
        const BOOL fFound = TblFloatingCellNumberType(pwType, pbExtra);
        if (pfOwn != nullptr)
            *pfOwn = fFound;
        return fFound;
    }
    if (!TblInTable() || TblCurrentRow() == kTblNoCell)
        return FALSE;
    const WORD wColumn = TblCurrentColumn();
    if (wColumn == kTblNoCell)
        return FALSE;
    // The cell's own number type stands in its start code; without a text there is no code.
    TBLCELL cell{};
    BOOL fCell = FALSE;
    if (g_eng.pText != nullptr) {
        // Reading the record moves the insertion point to the start of the cell, so the place is
        // marked first and returned to afterwards.
        const BYTE hHere = EngMarkHere();
        fCell = TblReadCellRecord(&cell);
        EngMarkReturn(hHere);
    }
    if (fCell)
        *pbFlags = cell.flags;
    // An explicit type of 0 still counts as the cell's own; without the explicit flag, 0 means
    // that the cell follows its style or column.
    if (fCell && (cell.explicitNumType != 0 || cell.numType != 0)) {
        *pwType = cell.numType;
        *pbExtra = cell.numExtra;
        if (pfOwn != nullptr)
            *pfOwn = TRUE;
    } else {
        if (wColumn < g_fmtTbl.columnDefs.size()) {
            *pwType = g_fmtTbl.columnDefs[wColumn].numType;
            *pbExtra = g_fmtTbl.columnDefs[wColumn].numExtra;
        }
        // The table's style gives a cell without a type of its own the style's, over its column's.
        const WORD wRow = TblCurrentRow();
        // The style lookup takes the last row's index, so a row count of 0 is kept out: 0 - 1
        // would become 65535 in a WORD.
        if (wRow != kTblNoCell && g_fmt.cTableRows > 0)
            (void)TblStyleCellNumberType(wRow, wColumn, g_fmt.cTableColumns, WORD(g_fmt.cTableRows - 1), pwType, pbExtra);
    }
    return TRUE;
}

}  // namespace

BOOL TblCurrentCellNumberType(WORD* pwType, BYTE* pbExtra, BYTE* pbFlags, BOOL* pfOwn)
{
    // The inner lookup writes the flags unconditionally, so a caller that passes none gets this
    // local byte in their place.
    BYTE bFlags = 0;
    return NtCurrentCell(pwType, pbExtra, pbFlags != nullptr ? pbFlags : &bFlags, pfOwn);
}

void TblPrepareCellNumberState()
{
    // Outside a table cell the lookup clears all three held fields, so nothing of the previous
    // cell's type remains.
    TBLHELDCELL& h = g_tblHeldCell;
    (void)NtCurrentCell(&h.wNumType, &h.bNumExtra, &h.bCellFlags);
}

// Answers the date picture of the current cell, or null when its type is not a date. The pointer
// leads into a static string that the next successful call overwrites, so a caller must copy what
// it wants to keep.
const char16_t* TblCellDateFormat()
{
    static std::u16string s_picture;
    if (((g_eng.doc.bTableState | g_eng.doc.bTableCursor) & kEngTableIn) == 0)
        return nullptr;
    WORD wType = 0;
    BYTE bExtra = 0;
    if (!TblCurrentCellNumberType(&wType, &bExtra)) {
        // Only the insertion point's own table byte says it is in a table: its column's type.
        const WORD wColumn = TblCurrentColumn();
        if (wColumn == kTblNoCell || wColumn >= g_fmtTbl.columnDefs.size())
            return nullptr;
        wType = g_fmtTbl.columnDefs[wColumn].numType;
    }
    if (TblNumberFormatType(wType) != kTblNtDate)
        return nullptr;
    s_picture = TblDatePicture(BYTE(wType));
    return s_picture.c_str();
}

namespace {

constexpr WORD kNtSoftSpace = 0x80;
constexpr BYTE kNtHardSpace = 0x81;
constexpr WCHAR16 kNtNoBreakSpace = 160;
constexpr WCHAR16 kNtNoBreakSpace2 = 3232;

}  // namespace

// Puts the characters in from last to first, which gives the right order because each insertion
// leaves the point in front of what it wrote: for "AB", B goes in, then A before it. Empty text
// inserts nothing.
void TblInsertCellText(const std::u16string& text)
{
    for (size_t i = text.size(); i-- > 0;) {
        const WORD ch = WORD(text[i]);
        if (ch == kTblNtMarkAfterSymbol || ch == kTblNtMarkBeforeSymbol)
            continue;   // the alignment codes that stand for the marks are not written yet
        // Both no-break characters become the single hard-space byte, written raw so that it does
        // not pass through the character conversion.
        if (ch == kNtNoBreakSpace || ch == kNtNoBreakSpace2)
            (void)EngInsertRawBytes(&kNtHardSpace, 1);
        else
            // A space, or the stream's code for one, goes in as the space between words (the
            // writer turns the character 0x20 into the soft-space byte; 0x80 would be written as
            // the character of that number).
            EngInsertCharCode(ch == 32 || ch == kNtSoftSpace ? WORD(32) : ch);
    }
}

void TblReplaceCellText(const std::u16string& text)
{
    TBLNOTEHOLD hold;
    // The cell's line is noted for the redraw from where it stands now, before its text goes.
    (void)EdtNoteChangedRange();
    TblClearCellContents();
    (void)TblSkipContentCodes(0);
    EngBracketEditHere();
    TblInsertCellText(text);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    // Whatever command wrote the cell, the screen shows the new text when the command ends.
    EdtRequestLineRedraw();
}

// Rewrites the cell's text from the value in its calculation record. The cell is left alone when
// there is no record or value, when the record carries an error, or when the cell is of the text
// type.
void TblRefreshCellValue()
{
    if (!TblInTable() || g_fmtTbl.packetIds[0] == 0 || TblCurrentRow() == kTblNoCell ||
        TblCurrentColumn() == kTblNoCell)
        return;
    // The record's key is document, table packet, row and column, in this order.
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, g_fmtTbl.packetIds[0], TblCurrentRow(), TblCurrentColumn()};
    std::vector<BYTE> rec(kCalcWorkSize);
    if (CalcReadRecord(awKey, rec.data()) == 0)
        return;
    const WORD wFlags = CalcRecFlags(rec.data());
    if ((wFlags & kCalcHasValue) == 0 || (wFlags & kCalcHasError) != 0)
        return;
    const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubValue);
    double d = 0;
    // The entry's length word follows its one-byte tag; any size but that of a double is refused
    // before the copy.
    if (p == nullptr || KeyGetWord(p + 1) != sizeof d)
        return;
    std::memcpy(&d, p + kCalcSubHead, sizeof d);
    WORD wType = 0;
    BYTE bExtra = 0;
    (void)TblCurrentCellNumberType(&wType, &bExtra);
    if (TblNumberFormatType(wType) == kTblNtText)
        return;
    TblReplaceCellText(TblFormatNumber(d, wType, bExtra));
    // The cell's text now comes from the value, so the mark that the value came from the text is
    // cleared. The record is written back only when that mark was set.
    if ((wFlags & kCalcValueFromText) != 0) {
        CalcRecSetFlags(rec.data(), WORD(wFlags & ~kCalcValueFromText));
        (void)CalcWriteRecord(rec.data());
    }
}

// ---- The number-type commands -------------------------------------------------------------

namespace {

// Stops short of kTblNsUseColumn (0x0200), which TableCellUseColumnNumberType sets or clears by
// itself.
constexpr WORD kNtAllSettings = 0x01FF;   // change bits 0x01 to 0x100
constexpr LONG kNtLastDigits = 15;
constexpr LONG kNtLastNegative = 2;

bool NtHas(const CQMToken* p)
{
    return p != nullptr && p->HasParam(0) != FALSE;
}

// The stage of the number type; a table-wide command also stages every column.
TBLNUMSTAGE& NtStage(const CQMToken& t)
{
    // Relies on the table-wide number commands having consecutive numbers. As a side effect it
    // marks the shared stage as table-wide, so the commands check their parameters before calling
    // it.
    if (t.m_wNumber >= kCmdTableNumberFormat && t.m_wNumber <= kCmdTableNumberSelectCurrency)
        g_tblFmtStage.wChanges |= kTblFsWholeTable;
    return g_tblFmtStage.num;
}

// A State parameter sets or clears the bits of the staged word.
int NtStageWordFlag(CQMToken* pToken, WORD wBits, WORD wChange)
{
    if (!NtHas(pToken))
        return 0;
    TBLNUMSTAGE& s = NtStage(*pToken);
    // Any value other than 1 turns the setting off. The change bit is set either way, so that
    // turning off is staged too.
    s.wType = pToken->ParamValue(0) == 1 ? WORD(s.wType | wBits) : WORD(s.wType & ~wBits);
    s.wChanges |= wChange;
    return 0;
}

}  // namespace

int TableCellNumberFormat(CQMToken* pToken)
{
    if (!NtHas(pToken))
        return 0;
    const LONG lType = pToken->ParamValue(0);
    if (lType < 0 || lType > kTblNtText)
        return 0;   // nothing staged: the cells keep their number type
    TblStageNumberFormat(&NtStage(*pToken), int(lType));
    return 0;
}

int TableCellNumberDecimalDigits(CQMToken* pToken)
{
    if (!NtHas(pToken))
        return 0;
    const LONG lDigits = pToken->ParamValue(0);
    if (lDigits < 0 || lDigits > kNtLastDigits)
        return 0;
    TblStageNumberDigits(&NtStage(*pToken), int(lDigits));
    return 0;
}

int TableCellNumberDateFormat(CQMToken* pToken)
{
    if (!NtHas(pToken))
        return 0;
    const LONG lFormat = pToken->ParamValue(0);
    if (lFormat < 0 || lFormat > 0xFF)
        return 0;
    TBLNUMSTAGE& s = NtStage(*pToken);
    // Keeps the high byte, so a type staged earlier survives; only the date format number in the
    // low byte changes.
    s.wType = WORD((s.wType & 0xFF00) | lFormat);
    s.wChanges |= kTblNsDate;
    return 0;
}

int TableCellNumberRound(CQMToken* pToken)
{
    return NtStageWordFlag(pToken, kTblNtRound, kTblNsRound);
}

int TableCellNumberUseCommas(CQMToken* pToken)
{
    return NtStageWordFlag(pToken, kTblNtThousands, kTblNsThousands);
}

int TableCellNumberUseCurrency(CQMToken* pToken)
{
    return NtStageWordFlag(pToken, kTblNtCurrencySymbol, kTblNsSymbol);
}

int TableCellNumberNegativeNumber(CQMToken* pToken)
{
    if (!NtHas(pToken))
        return 0;
    const LONG lStyle = pToken->ParamValue(0);
    if (lStyle < 0 || lStyle > kNtLastNegative)
        return 0;
    TBLNUMSTAGE& s = NtStage(*pToken);
    // The style occupies the two bits from bit 6 up: 0 gives 0, 1 gives 0x40 and 2 gives 0x80.
    s.wType = WORD((s.wType & ~kTblNtNegativeMask) | (lStyle << 6));
    s.wChanges |= kTblNsNegative;
    return 0;
}

int TableCellNumberAlignCurrency(CQMToken* pToken)
{
    if (!NtHas(pToken))
        return 0;
    TBLNUMSTAGE& s = NtStage(*pToken);
    s.bExtra = pToken->ParamValue(0) == 1 ? BYTE(s.bExtra | kTblNtCurrencyAligned)
                                          : BYTE(s.bExtra & ~kTblNtCurrencyAligned);
    s.wChanges |= kTblNsAlign;
    return 0;
}

// Stages the currency index as given, together with the currency's digits, so a different digit
// count has to be staged after this command.
int TableCellNumberSelectCurrency(CQMToken* pToken)
{
    if (!NtHas(pToken))
        return 0;
    const LONG lCurrency = pToken->ParamValue(0);
    if (lCurrency < 0 || lCurrency > kTblNtCurrencyIndexMask)
        return 0;
    TBLNUMSTAGE& s = NtStage(*pToken);
    s.bExtra = BYTE((s.bExtra & ~kTblNtCurrencyIndexMask) | lCurrency);
    s.wChanges |= kTblNsCurrency;
    // An index beyond the table formats as currency 0, and takes its digits.
    const int nCurrency = lCurrency < kTblCurrencies ? int(lCurrency) : 0;
    TblStageNumberDigits(&s, g_tblCurrencies[nCurrency].bFormat & kTblNtDigitsMask);
    return 0;
}

// State 1 stages an empty type and the wish to follow the column. Any other state copies the
// column's present type into the stage as the cell's own, or 0 when there is no such column.
int TableCellUseColumnNumberType(CQMToken* pToken)
{
    if (!NtHas(pToken))
        return 0;
    TBLNUMSTAGE& s = g_tblFmtStage.num;
    if (pToken->ParamValue(0) == 1) {
        s.wType = 0;
        s.bExtra = 0;
        s.wChanges |= kTblNsUseColumn;
    } else {
        const WORD wColumn = TblCurrentColumn();
        const bool fColumn = TblInTable() && wColumn < g_fmtTbl.columnDefs.size();
        s.wType = fColumn ? g_fmtTbl.columnDefs[wColumn].numType : WORD(0);
        s.bExtra = fColumn ? g_fmtTbl.columnDefs[wColumn].numExtra : BYTE(0);
        s.wChanges &= WORD(~kTblNsUseColumn);
    }
    // Every setting counts as changed, so that the staged type replaces the cell's old one
    // completely instead of mixing with it.
    s.wChanges |= kNtAllSettings;
    return 0;
}
