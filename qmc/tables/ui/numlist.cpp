// numlist.cpp: the number types edited by the dialogs and the format list.
#include "tables/ui/numlist.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "tables/barstate.h"
#include "tables/langtables.h"
#include "tables/numtype.h"

TBLNUMEDIT g_tblNumEdits[kTblNumFamilies]{};

namespace {

// The first command of each family; the others follow in this order.
constexpr WORD kNlFirstCommand[kTblNumFamilies] = {0x02C6, 0x02D0, 0x02D9, 0x02FF};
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
    return g_tblCurrencies[nCurrency].bFormat & 0x0F;
}

// The format type's own word and extra byte, as the number-format table gives them.
TBLNUMEDIT NlTableDefaults(int nType)
{
    if (nType < 0 || nType >= kTblNumTypes)
        nType = 0;
    const TBLNUMTYPE& rec = g_tblNumTypes[nType];
    return TBLNUMEDIT{WORD((rec.wFormat & ~kTblNtTypeMask) | (nType << 8)), rec.bExtra};
}

}  // namespace

TBLNUMEDIT TblNumberTypeDefaults(int nType)
{
    TBLNUMEDIT e = NlTableDefaults(nType);
    if (NlCurrencyType(nType))
        e.wType = WORD((e.wType & ~kTblNtDigitsMask) | NlCurrencyDigits(0));
    return e;
}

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
            if ((e.wType & 0xFF) != (d.wType & 0xFF))
                NlSend(nFamily, kNlDateFormat, e.wType & 0xFF);
        } else if (nType != kTblNtText) {
            const auto differs = [&](WORD wMask) { return (e.wType & wMask) != (d.wType & wMask); };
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
            const WORD wAgainst = fOtherCurrency ? WORD(NlCurrencyDigits(nCurrency)) : wTypeDigits;
            if (wDigits != wAgainst)
                NlSend(nFamily, kNlDigits, wDigits);
        }
    }
    (void)TokSendIntegers(kCmdTableFormat, {});
    const TBLBARHOOKS& h = g_tblBarHooks;
    const HWND hWnd = h.pfnCurrentDocWindow != nullptr ? h.pfnCurrentDocWindow() : nullptr;
    if (hWnd != nullptr && h.pfnRefreshDocWindow != nullptr)
        h.pfnRefreshDocWindow(hWnd);
}

void TblChooseFormatType(int nData)
{
    if (nData == kTblNumListDialog) {
        (void)TokSendIntegers(kCmdTableNumberTypeDlg, {});
        return;
    }
    if (nData < 0 || nData >= kTblNumTypes)
        return;
    const int nFamily = (g_eng.doc.bTableState & kEngTableFloatingCell) != 0 ? kTblNumFamilyFloating : kTblNumFamilyCell;
    g_tblNumEdits[nFamily] = TblNumberTypeDefaults(nData);
    TblSendNumberTypeCommands(nFamily);
}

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
