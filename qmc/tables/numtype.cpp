// numtype.cpp: formatting a value under a number type (see numtype.h).
#include "tables/numtype.h"

#include "tables/calc/numio.h"
#include "tables/langtables.h"

#include <cstring>

namespace {

constexpr int kNtRoom = 20;
constexpr int kNtBufferChars = 128;
constexpr BYTE kNtSymbolFirst = 0x80;

std::u16string NtText(const TBLTEXT& t) { return std::u16string(t.begin(), t.end()); }

}  // namespace

int TblNumberFormatType(WORD wType)
{
    const int nType = (wType & kTblNtTypeMask) >> 8;
    return nType >= 10 ? 0 : nType;
}

std::u16string TblFormatNumber(double d, WORD wType, BYTE bExtra)
{
    int nCurrency = bExtra & kTblNtCurrencyIndexMask;
    if (nCurrency >= kTblCurrencies)
        nCurrency = 0;
    const bool fAligned = (bExtra & kTblNtCurrencyAligned) != 0;
    const int nType = TblNumberFormatType(wType);
    const TBLNUMTYPE& rec = g_tblNumTypes[nType];
    if (wType == 0)
        wType = WORD(g_tblNumTypes[0].wFormat & ~kTblNtTypeMask);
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

    int nRoom = kNtRoom;
    if (wNegative == kTblNtNegParentheses)
        nRoom -= 1;
    else if (wNegative == kTblNtNegCrDr)
        nRoom -= int(1 + crdr.size());
    if (fSymbol)
        nRoom -= int(symbol.size());
    int nDigits = (wType & kTblNtDigitsMask);
    if ((rec.wFormat & kTblNtDigitsClass) == 0 && (wType & kTblNtDigitsClass) == 0)
        nDigits = -1;
    WORD wFlags = 0;
    if ((wType & kTblNtThousands) != 0)
        wFlags |= kCalcFmtThousands;
    if (nType == kTblNtScientific)
        wFlags |= kCalcFmtScientific;
    g_wCalcFormatFlags = wFlags;
    WCHAR16 awNumber[kNtBufferChars] = {};
    const int cch = CalcNumberToText(nDigits, awNumber, kNtBufferChars, d, nRoom);
    std::u16string digits(awNumber, awNumber + (cch > 0 ? cch : 0));

    std::u16string out;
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
