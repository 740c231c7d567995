// numtype.cpp: formatting a value under a number type (see numtype.h).
#include "tables/numtype.h"

#include "engine/engstate.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "tables/calc/datetext.h"
#include "tables/calc/datetime.h"
#include "tables/calc/numio.h"
#include "tables/langtables.h"
#include "tables/tblnav.h"

#include <cstring>

namespace {

constexpr int kNtRoom = 20;
constexpr int kNtBufferChars = 128;
constexpr BYTE kNtSymbolFirst = 0x80;

constexpr size_t kNtDateChars = 128;
constexpr double kNtElapsedDays = 366;

std::u16string NtText(const TBLTEXT& t) { return std::u16string(t.begin(), t.end()); }

// The length of the hour field that starts the picture: a field code, or a run of hour letters;
// 0 when the picture does not start with the hour.
size_t NtLeadingHour(const std::u16string& picture)
{
    if (picture.empty())
        return 0;
    if (picture[0] == kCalcTimePicture[0])
        return 1;
    size_t n = 0;
    while (n < picture.size() && (picture[n] == u'h' || picture[n] == u'H'))
        ++n;
    return n;
}

std::u16string NtDateText(double d, BYTE bNumber)
{
    std::u16string picture = TblDatePicture(bNumber);
    if (d >= 0 && d < 1 && !CalcPictureHasTime(picture))
        picture = kCalcTimePicture;
    std::u16string out;
    const size_t cchHour = NtLeadingHour(picture);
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
    if (nType == kTblNtDate) {
        if ((rec.wFormat & kTblNumTypeMoreBytes) != 0) {
            double dFactor = 0;
            std::memcpy(&dFactor, rec.abMore, sizeof dFactor);
            d *= dFactor;
        }
        return NtDateText(d, BYTE(wType));
    }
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
        int nCurrency = rec.bExtra & kTblNtCurrencyIndexMask;
        if (nCurrency >= kTblCurrencies)
            nCurrency = 0;
        pStage->wType = WORD((pStage->wType & ~kTblNtDigitsMask) | (g_tblCurrencies[nCurrency].bFormat & 0x0F));
        pStage->wChanges |= kTblNsDigits;
    }
}

void TblStageNumberDigits(TBLNUMSTAGE* pStage, int nDigits)
{
    if (nDigits < 0 || nDigits > 15)
        return;
    pStage->wType = WORD((pStage->wType & ~kTblNtDigitsMask) | nDigits);
    pStage->wChanges |= kTblNsDigits;
}

void TblApplyNumberType(const TBLNUMSTAGE& stage, WORD* pwType, BYTE* pbExtra)
{
    const WORD c = stage.wChanges;
    if ((c & kTblNsFormat) != 0) {
        *pwType = stage.wType;
        *pbExtra = stage.bExtra;
    }
    const int nType = (*pwType & kTblNtTypeMask) >> 8;
    if (nType == kTblNtDate) {
        if ((c & kTblNsDate) != 0) {
            *pwType = WORD((*pwType & 0xFF00) | (stage.wType & 0x00FF));
            *pbExtra = 0;
        }
        return;
    }
    if (nType == kTblNtText) {
        *pwType = kTblNtTextOnly;
        *pbExtra = 0;
        return;
    }
    auto take = [&](WORD wChange, WORD wBits) {
        if ((c & wChange) != 0)
            *pwType = WORD((*pwType & ~wBits) | (stage.wType & wBits));
    };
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

const char16_t* TblCellDateFormat()
{
    static std::u16string s_picture;
    if (((g_eng.doc.bTableState | g_eng.doc.bTableCursor) & kEngTableIn) == 0)
        return nullptr;
    const WORD wColumn = TblCurrentColumn();
    if (wColumn == kTblNoCell || wColumn >= g_fmtTbl.columnDefs.size())
        return nullptr;
    const WORD wType = g_fmtTbl.columnDefs[wColumn].numType;
    if (TblNumberFormatType(wType) != kTblNtDate)
        return nullptr;
    s_picture = TblDatePicture(BYTE(wType));
    return s_picture.c_str();
}
