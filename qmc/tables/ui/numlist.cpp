// numlist.cpp: the number types edited by the dialogs and the format list.
#include "tables/ui/numlist.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winuser.h"
#include "tables/barstate.h"
#include "tables/langtables.h"
#include "tables/calc/datetext.h"
#include "tables/calc/datetime.h"
#include "tables/numtype.h"
#include "tables/tblinsdel.h"
#include "tables/tblnav.h"
#include "tables/ui/dlgsupport.h"
#include "docwnd/uphooks.h"
#include "engine/enghooks.h"

#include <algorithm>

// Holds the number type being edited for each family of commands and turns it into commands, and
// supplies the format list and the number-type sheet with what they show. Choosing a list entry
// puts that type's defaults in the family's slot of g_tblNumEdits and sends it. Sending names the
// type first and then just the settings that differ from its table entry, so slot and table must
// be read the same way. The reading functions go the other way: they collect the types of cells or
// columns and note where these differ from the first.
TBLNUMEDIT g_tblNumEdits[kTblNumFamilies]{};

namespace {

// The first command of each family; the others follow in this order.
constexpr WORD kNlFirstCommand[kTblNumFamilies] = {0x02C6, 0x02D0, 0x02D9, 0x02FF};
// Offsets from a family's first command, so their values must follow the command numbers. Family 1
// starts at 0x02D0 and its rounding command is 0x02D3; offset 8 gives 0x02D8, the last number
// before family 2 begins at 0x02D9.
enum : WORD {
    kNlFormat = 0,
    kNlDigits = 1,
    kNlDateFormat = 2,
    kNlRound = 3,
    kNlCommas = 4,
    kNlNegative = 5,
    kNlSymbol = 6,
    kNlAlign = 7,
    kNlCurrency = 8,
};

void NlSend(int nFamily, WORD wWhich, LONG lValue)
{
    (void)TokSendIntegers(WORD(kNlFirstCommand[nFamily] + wWhich), {lValue});
}

bool NlCurrencyType(int nType)
{
    return nType == 4 || nType == 5;
}

int NlCurrencyDigits(int nCurrency)
{
    if (nCurrency < 0 || nCurrency >= kTblCurrencies)
        nCurrency = 0;
    // The low four bits hold the digits: a bFormat of 0x12 would give 2. An unknown currency has
    // been turned into entry 0 above.
    return g_tblCurrencies[nCurrency].bFormat & 0x0F;
}

// The format type's own word and extra byte, as the number-format table gives them.
TBLNUMEDIT NlTableDefaults(int nType)
{
    if (nType < 0 || nType >= kTblNumTypes)
        nType = 0;
    const TBLNUMTYPE& rec = g_tblNumTypes[nType];
    // The type number goes into the high byte, so type 5 adds 0x0500 to the other format bits of
    // the entry.
    return TBLNUMEDIT{WORD((rec.wFormat & ~kTblNtTypeMask) | (nType << 8)), rec.bExtra};
}

}  // namespace

TBLNUMEDIT TblNumberTypeDefaults(int nType)
{
    TBLNUMEDIT e = NlTableDefaults(nType);
    // Currency types take their digits from currency 0 and not from the type table.
    // TblSendNumberTypeCommands compares with the table, so a difference between the two goes out
    // as a digits command.
    if (NlCurrencyType(nType))
        e.wType = WORD((e.wType & ~kTblNtDigitsMask) | NlCurrencyDigits(0));
    return e;
}

// Sends the family's edited type. The format command goes first, since what follows is stated as a
// difference from that type's defaults. TableFormat and the window refresh come at the end even
// when nothing differs.
void TblSendNumberTypeCommands(int nFamily)
{
    if (nFamily < 0 || nFamily >= kTblNumFamilies)
        return;
    const TBLNUMEDIT& e = g_tblNumEdits[nFamily];
    const int nType = TblNumberFormatType(e.wType);
    NlSend(nFamily, kNlFormat, nType);
    const TBLNUMEDIT d = NlTableDefaults(nType);
    // The type's own digits, against which the edited digits are compared.
    const WORD wTypeDigits = WORD(d.wType & kTblNtDigitsMask);
    if (e.wType != d.wType || e.bExtra != d.bExtra) {
        if (nType == kTblNtDate) {
            // For a date the low byte is the date format, and the number settings tested below do
            // not apply.
            if ((e.wType & 0xFF) != (d.wType & 0xFF))
                NlSend(nFamily, kNlDateFormat, e.wType & 0xFF);
        } else if (nType != kTblNtText) {
            const auto differs = [&](WORD wMask) { return (e.wType & wMask) != (d.wType & wMask); };
            // The negative style is moved down six bits for the command, so 0x40 goes out as 1.
            if (differs(kTblNtNegativeMask))
                NlSend(nFamily, kNlNegative, (e.wType & kTblNtNegativeMask) >> 6);
            if (differs(kTblNtThousands))
                NlSend(nFamily, kNlCommas, (e.wType & kTblNtThousands) != 0 ? 1 : 0);
            if (differs(kTblNtRound))
                NlSend(nFamily, kNlRound, (e.wType & kTblNtRound) != 0 ? 1 : 0);
            if (differs(kTblNtCurrencySymbol))
                NlSend(nFamily, kNlSymbol, (e.wType & kTblNtCurrencySymbol) != 0 ? 1 : 0);
            if ((e.bExtra & kTblNtCurrencyAligned) != (d.bExtra & kTblNtCurrencyAligned))
                NlSend(nFamily, kNlAlign, (e.bExtra & kTblNtCurrencyAligned) != 0 ? 1 : 0);
            const int nCurrency = e.bExtra & kTblNtCurrencyIndexMask;
            const bool fOtherCurrency = nCurrency != (d.bExtra & kTblNtCurrencyIndexMask);
            if (fOtherCurrency)
                NlSend(nFamily, kNlCurrency, nCurrency);
            const WORD wDigits = WORD(e.wType & kTblNtDigitsMask);
            // A newly chosen currency is compared with its own digits. If the type has 2 and the
            // new currency 0, edited digits of 0 send nothing and edited digits of 2 send 2. The
            // currency command therefore has to go before the digits.
            const WORD wAgainst = fOtherCurrency ? WORD(NlCurrencyDigits(nCurrency)) : wTypeDigits;
            if (wDigits != wAgainst)
                NlSend(nFamily, kNlDigits, wDigits);
        }
    }
    (void)TokSendIntegers(kCmdTableFormat, {});
    const HWND hWnd = EngCallHook(g_engHooks.pfnCurDocWnd, nullptr);
    if (hWnd != nullptr)
        EngCallHook(g_wndUpHooks.pfnRefreshDocWindow, hWnd);
}

void TblChooseFormatType(int nData)
{
    // The dialog entry is no type number, so it is handled before the range check and changes no
    // stored type.
    if (nData == kTblNumListDialog) {
        (void)TokSendIntegers(kCmdTableNumberTypeDlg, {});
        return;
    }
    if (nData < 0 || nData >= kTblNumTypes)
        return;
    const int nFamily = (g_eng.doc.bTableState & kEngTableFloatingCell) != 0 ? kTblNumFamilyFloating : kTblNumFamilyCell;
    // The whole slot is replaced, so settings edited earlier for this family do not carry over to
    // the new type.
    g_tblNumEdits[nFamily] = TblNumberTypeDefaults(nData);
    TblSendNumberTypeCommands(nFamily);
}

// Answers 2 for the whole table, 1 for full columns and 0 for anything else. In a table of 5 rows
// and 4 columns, rows 0 to 4 with columns 1 to 2 give 1, with columns 0 to 3 they give 2, and rows
// 1 to 2 give 0 whatever the columns.
int TblNumberTypeStartPage(bool fSelection, int iFirstRow, int iLastRow, int iFirstColumn, int iLastColumn, int cRows,
                           int cColumns)
{
    if (!fSelection)
        return 0;
    const bool fAllRows = iFirstRow == 0 && iLastRow >= cRows - 1;
    const bool fAllColumns = iFirstColumn == 0 && iLastColumn >= cColumns - 1;
    if (fAllRows && fAllColumns)
        return 2;
    return fAllRows ? 1 : 0;
}

namespace {

std::string NlResourceText(UINT uText)
{
    LPSTR psz = WresLoadString(kWresModuleLanguage, uText);
    // The text is copied before the resource string is freed; a string that cannot be loaded
    // becomes an empty text.
    std::string text = psz != nullptr ? psz : "";
    WresFreeString(psz);
    return text;
}

}  // namespace

std::string TblFormatTypeName(int nType)
{
    if (nType < 0 || nType >= kTblNumTypes)
        nType = 0;
    const TBLTEXT& t = g_tblNumTypes[nType].strName;
    std::vector<WCHAR16> wz(t.begin(), t.end());
    wz.push_back(0);
    // Room for three bytes per 16-bit unit and a closing zero, so a name of 8 units gets 25 bytes.
    // The converter's answer then cuts the text to its real length.
    std::string text(3 * t.size() + 1, '\0');
    text.resize(Q6wzToaz(text.data(), wz.data()));
    return text;
}

// The first entry stands for a selection whose types differ, so type i sits at list position i +
// 1. Users of the list go by nData and not by position.
std::vector<TBLNUMLISTENTRY> TblFormatTypeEntries()
{
    std::vector<TBLNUMLISTENTRY> entries;
    entries.push_back({NlResourceText(kTblNumListDifferText), kTblNumListNone});
    for (int i = 0; i < kTblNumTypes; ++i)
        entries.push_back({TblFormatTypeName(i), i});
    entries.push_back({NlResourceText(kTblNumListDialogText), kTblNumListDialog});
    return entries;
}

void TblFillFormatTypeList(HWND hList, BOOL fListBox)
{
    if (hList == nullptr)
        return;
    const UINT uInsert = fListBox != FALSE ? LB_INSERTSTRING : CB_INSERTSTRING;
    const UINT uSetData = fListBox != FALSE ? LB_SETITEMDATA : CB_SETITEMDATA;
    for (const TBLNUMLISTENTRY& e : TblFormatTypeEntries()) {
        // Inserting at -1 appends without sorting, even in a list with a sort style, which keeps
        // the order of the entries. The string messages of list and combo boxes differ, hence the
        // choice by fListBox.
        const LRESULT i = SendMessageA(hList, uInsert, WPARAM(-1), reinterpret_cast<LPARAM>(e.text.c_str()));
        // A negative answer means the string was not added, so there is no item to give the data
        // to.
        if (i >= 0)
            (void)SendMessageA(hList, uSetData, WPARAM(i), LPARAM(e.nData));
    }
}

void TblChooseFormatType(HWND hList, BOOL fListBox)
{
    if (hList == nullptr)
        return;
    const LRESULT i = SendMessageA(hList, fListBox != FALSE ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
    // Windows answers -1 when nothing is selected.
    if (i < 0)
        return;
    const LRESULT lData = SendMessageA(hList, fListBox != FALSE ? LB_GETITEMDATA : CB_GETITEMDATA, WPARAM(i), 0);
    TblChooseFormatType(int(lData));
}

// ---- What the number-type sheet reads ----

namespace {

// The current cell's number type and whether it is its own.
bool NlReadCell(TBLNUMEDIT* pType, bool* pfOwn)
{
    BOOL fOwn = FALSE;
    if (!TblCurrentCellNumberType(&pType->wType, &pType->bExtra, nullptr, &fOwn))
        return false;
    *pfOwn = fOwn != FALSE;
    return true;
}

TBLNUMEDIT NlColumnType(WORD wColumn)
{
    // A column without a definition reads as a default TBLNUMEDIT.
    if (wColumn >= g_fmtTbl.columnDefs.size())
        return TBLNUMEDIT{};
    return TBLNUMEDIT{g_fmtTbl.columnDefs[wColumn].numType, g_fmtTbl.columnDefs[wColumn].numExtra};
}

}  // namespace

// Without a range just the current cell is read. The first cell that can be read sets the values
// shown, and later ones are compared with it by type alone, so two cells of one type with
// different digits do not count as mixed.
TBLNUMSHOWN TblReadCellNumberTypes(const TBLCELLRANGE* pRange)
{
    TBLNUMSHOWN shown;
    if (!TblInTable())
        return shown;
    // Walking the range moves the insertion point, so its place is marked here and returned to
    // once all cells are read.
    const BYTE hHere = EngMarkHere();
    bool fFirst = true;
    const auto visit = [&]() {
        TBLNUMEDIT t{};
        bool fOwn = false;
        // A cell that cannot be read is passed over, and the next one may still become the first.
        if (!NlReadCell(&t, &fOwn))
            return;
        if (fFirst) {
            fFirst = false;
            shown.first = t;
            shown.column = NlColumnType(TblCurrentColumn());
            shown.fUseColumn = !fOwn;
            return;
        }
        // fUseColumn holds the opposite of the first cell's fOwn, so equal values mean a
        // difference: the first follows its column (true) and this one has its own type (true).
        if (fOwn == shown.fUseColumn)
            shown.fUseColumnMixed = true;
        if (TblNumberFormatType(t.wType) != TblNumberFormatType(shown.first.wType))
            shown.fTypeMixed = true;
    };
    if (pRange == nullptr)
        visit();
    else
        TblWalkRangeCells(*pRange, [&](const TBLGRIDCELL&) { visit(); });
    EngMarkReturn(hHere);
    return shown;
}

TBLNUMSHOWN TblReadColumnNumberTypes(int iFirst, int iLast)
{
    TBLNUMSHOWN shown;
    const int cColumns = int(g_fmtTbl.columnDefs.size());
    if (!TblInTable() || cColumns == 0)
        return shown;
    // With 4 columns, 2 to 9 becomes 2 to 3, and a last column before the first becomes the first.
    // The lower bound of iLast relies on iFirst having been clamped already.
    iFirst = std::clamp(iFirst, 0, cColumns - 1);
    iLast = std::clamp(iLast, iFirst, cColumns - 1);
    shown.first = NlColumnType(WORD(iFirst));
    shown.column = shown.first;
    // Columns are read from their definitions, so the column's type is by nature the one in use
    // and the insertion point need not move.
    shown.fUseColumn = true;
    for (int i = iFirst + 1; i <= iLast; ++i)
        if (TblNumberFormatType(NlColumnType(WORD(i)).wType) != TblNumberFormatType(shown.first.wType))
            shown.fTypeMixed = true;
    return shown;
}

std::u16string TblFormatPreviewText(WORD wType, BYTE bExtra)
{
    // A date type previews the present moment, with the picture picked by the low byte of wType.
    if (TblNumberFormatType(wType) == kTblNtDate)
        return CalcMomentText(CalcNowSerial(), TblDatePicture(BYTE(wType)));
    // A negative sample of four digits lets the negative style and the thousands separator show in
    // the preview.
    constexpr double kSample = -1234;
    constexpr size_t kMarkSpaces = 10;
    std::u16string text;
    for (char16_t ch : TblFormatNumber(kSample, wType, bExtra)) {
        // These marks stand for the gap of an aligned currency symbol and are no printable text,
        // so each is shown as ten spaces.
        if (ch == kTblNtMarkAfterSymbol || ch == kTblNtMarkBeforeSymbol)
            text.append(kMarkSpaces, u' ');
        else
            text.push_back(ch);
    }
    return text;
}
