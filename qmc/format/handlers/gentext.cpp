// gentext.cpp: generated-text codes (date, date format, file name, named characters, page-number
// format) and the converters that turn their text into document codes.
#include "format/handlers/gentext.h"

#include "boxes/edit/shorttext.h"
#include "core/charmap.h"
#include "display/lines/dsppage.h"
#include "engine/charconv.h"
#include "engine/codes.h"
#include "engine/engdate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/numberdisplay.h"
#include "engine/resstring.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/interp/interp.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr BYTE kGenCodeHyphen = 0x84;
constexpr BYTE kNumberDisplayGroup = 0xDA;
constexpr BYTE kFileNameWithPath = 0x01;
constexpr BYTE kGenDateEnd = 0x21;            // the date code 0xD4/0x20 ends with 0xD4/0x21
constexpr BYTE kGenFileNameEnd = 0x2F;        // the file-name code 0xD4/0x2E with 0xD4/0x2F
constexpr BYTE kGenPageNumberEnd = 0x41;      // the page number in its format 0xD4/0x40 with 0x41
constexpr size_t kGenPageNumberBytes = 1024;  // room for a format's text and display pairs
// The page-number format's special characters.
constexpr WCHAR16 kPnFirstNumber = 0xF920;    // 0xF920-0xF923: page, secondary, chapter, volume
constexpr WCHAR16 kPnHardSpace = 0xF924;
constexpr WCHAR16 kPnHyphen = 0xF925;
constexpr WCHAR16 kPnTotalPages = 0xF926;
constexpr BYTE kPnTotalSubgroup = 0x14;
// Names of the special characters.
constexpr UINT kStrNameTab = 3179;
constexpr UINT kStrNameHardReturn = 3180;
constexpr UINT kStrNameParagraphEnd = 3181;
constexpr UINT kStrNamePageNumbers = 3296;    // 3296-3299 for 0x20-0x23
constexpr UINT kStrNameTotalPages = 3443;
// The document-management prefix a displayed file name loses.
constexpr char16_t kGenOdmaPrefix[] = u"@DADedadar\\::ODMA\\";
constexpr size_t kGenOdmaPrefixChars = 18;
static_assert(std::char_traits<char16_t>::length(kGenOdmaPrefix) == kGenOdmaPrefixChars);

// Writes bytes when they all fit.
bool PutBytes(BYTE** ppOut, BYTE* pEnd, std::initializer_list<BYTE> bytes)
{
    if (UINT(pEnd - *ppOut) < bytes.size())
        return false;
    for (BYTE b : bytes)
        *(*ppOut)++ = b;
    return true;
}

// A character as a document code: its byte through the document's map, else a 0xF0 code.
bool PutChar(BYTE** ppOut, BYTE* pEnd, WCHAR16 ch)
{
    const CHARMAP* pMap = g_eng.pfx.context.pCharMap;
    const WORD wCode = pMap != nullptr ? SysCharMapFromChar(pMap, ch) : (ch < 0x80 ? ch : 0);
    if (wCode >= 0x01 && wCode <= 0x7F)
        return PutBytes(ppOut, pEnd, {BYTE(wCode)});
    return PutBytes(ppOut, pEnd, {kCodeExtChar, BYTE(ch), BYTE(ch >> 8), kCodeExtChar});
}

BYTE* PutText(BYTE* pOut, BYTE* pEnd, LPCWSTR16 pwz)
{
    for (; pwz != nullptr && *pwz != 0; ++pwz) {
        if (!PutChar(&pOut, pEnd, *pwz))
            break;
    }
    return pOut;
}

// A text the caller frees with EngFreeStringW, turned into codes.
BYTE* PutHeapText(BYTE* pOut, BYTE* pEnd, LPWSTR16 pwz)
{
    pOut = PutText(pOut, pEnd, pwz);
    EngFreeStringW(pwz);
    return pOut;
}

BYTE* PutResourceText(BYTE* pOut, BYTE* pEnd, UINT uNumber)
{
    return uNumber == 0 ? pOut : PutHeapText(pOut, pEnd, EngLoadStringW(uNumber));
}

// The two number-display codes: the first with its one data byte, the second without data.
bool PutNumberDisplayPair(BYTE** ppOut, BYTE* pEnd, BYTE bSubgroup)
{
    const BYTE bData = 0;
    VARCODEDEF first{kNumberDisplayGroup, bSubgroup, 0};
    first.pData = &bData;
    first.cbData = 1;
    const VARCODEDEF second{kNumberDisplayGroup, BYTE(bSubgroup + 1), 0};
    std::vector<BYTE> pair = EngVarCodeMake(first);
    const std::vector<BYTE> end = EngVarCodeMake(second);
    pair.insert(pair.end(), end.begin(), end.end());
    if (pair.empty() || UINT(pEnd - *ppOut) < pair.size())
        return false;
    *ppOut = std::copy(pair.begin(), pair.end(), *ppOut);
    return true;
}

// Copies at most cchMax characters of a 0-terminated text that ends within pEnd.
UINT CopyBounded(WCHAR16* pwzTo, UINT cchMax, const BYTE* pFrom, const BYTE* pEnd)
{
    UINT n = 0;
    for (; n < cchMax && pFrom + 2 <= pEnd; ++n, pFrom += 2) {
        const WCHAR16 ch = FmtGetWord(pFrom);
        if (ch == 0)
            break;
        pwzTo[n] = ch;
    }
    pwzTo[n] = 0;
    return n;
}

void SetGenText(const std::u16string& str)
{
    std::array<WCHAR16, 100>& gen = g_fmt.genText;
    const size_t n = std::min<size_t>(str.size(), kFmtGenTextChars);
    std::copy_n(str.begin(), n, gen.begin());
    gen[n] = 0;
}

bool SameDateFormat(const BYTE* pData, UINT cbData)
{
    const FMTSTATE& f = g_fmt;
    if (FmtGetWord(pData) != f.dateFormatKey)
        return false;
    WCHAR16 awz[kFmtDateFormatChars + 1];
    CopyBounded(awz, kFmtDateFormatChars, pData + 2, pData + cbData);
    for (UINT i = 0; i <= kFmtDateFormatChars; ++i) {
        if (awz[i] != f.dateFormat[i])
            return false;
        if (awz[i] == 0)
            return true;
    }
    return true;
}

// Takes a key and format text (bounded by pEnd) as the format in force.
void TakeDateFormat(const BYTE* p, const BYTE* pEnd)
{
    FMTSTATE& f = g_fmt;
    if (pEnd - p < 2)
        return;
    f.dateFormatKey = FmtGetWord(p);
    CopyBounded(f.dateFormat.data(), kFmtDateFormatChars, p + 2, pEnd);
}

// The document's name as the file-name code shows it.
std::u16string DocumentName(bool fFull)
{
    std::u16string str;
    if (!EngCallHook(g_engHooks.pfnFilDocumentName, false, fFull, &str))
        return {};
    if (str.size() < kGenOdmaPrefixChars)
        return str;
    for (size_t i = 0; i < kGenOdmaPrefixChars; ++i) {
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
        if (lower(str[i]) != lower(kGenOdmaPrefix[i]))
            return str;
    }
    str.erase(0, kGenOdmaPrefixChars);
    std::replace(str.begin(), str.end(), u'/', u'\\');
    return str;
}

} // namespace

// ---- Converters -----------------------------------------------------------------------------

BYTE* FmtGenTextConverter(BYTE* pOut, BYTE* pEnd)
{
    return PutText(pOut, pEnd, g_fmt.genText.data());
}

BYTE* FmtCharNameConverterA(BYTE* pOut, BYTE* pEnd)
{
    LPWSTR16 pwz = EngCharNameFromTable(g_fmt.genText[0]);
    return pwz == nullptr ? pOut : PutHeapText(pOut, pEnd, pwz);
}

BYTE* FmtCharNameConverterB(BYTE* pOut, BYTE* pEnd)
{
    LPWSTR16 pwz = EngCharNameFromProvider(g_fmt.genText[0]);
    return pwz == nullptr ? pOut : PutHeapText(pOut, pEnd, pwz);
}

BYTE* FmtCharNameConverterC(BYTE* pOut, BYTE* pEnd)
{
    const BYTE b = BYTE(g_fmt.genText[0]);
    UINT uText = 0;
    if (b >= 0x20 && b <= 0x23)
        uText = kStrNamePageNumbers + (b - 0x20);
    else if (b == 0x26)
        uText = kStrNameTotalPages;
    return PutResourceText(pOut, pEnd, uText);
}

BYTE* FmtCharNameConverterD(BYTE* pOut, BYTE* pEnd)
{
    switch (BYTE(g_fmt.genText[0])) {
    case 0x09: return PutResourceText(pOut, pEnd, kStrNameTab);
    case 0x0A: return PutResourceText(pOut, pEnd, kStrNameHardReturn);
    case 0x0D: return PutResourceText(pOut, pEnd, kStrNameParagraphEnd);
    default: return pOut;   // 0x0B and the rest have an empty name
    }
}

BYTE* FmtPageNumberConverter(BYTE* pOut, BYTE* pEnd)
{
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return pOut;
    BYTE abText[kBoxShortTextMax];
    UINT cb = pPage->numberText != 0
                  ? EngCallHook(g_engHooks.pfnBoxReadShortTextPacket, 0u, pPage->numberText, abText, UINT(sizeof abText))
                  : 0;
    // A page without a format of its own shows its page number alone.
    if (cb < 2 || FmtGetWord(abText) == 0) {
        FmtPutWord(abText, kPnFirstNumber);
        FmtPutWord(abText + 2, 0);
        cb = 4;
    }
    for (UINT i = 0; i + 2 <= cb; i += 2) {
        const WCHAR16 ch = FmtGetWord(abText + i);
        bool fPut = true;
        if (ch == 0)
            break;
        if (ch == 0x0020)
            fPut = PutBytes(&pOut, pEnd, {kCodeSoftSpace});
        else if (ch == kPnHardSpace)
            fPut = PutBytes(&pOut, pEnd, {kCodeHardSpace});
        else if (ch == kPnHyphen)
            fPut = PutBytes(&pOut, pEnd, {kGenCodeHyphen});
        else if (ch >= kPnFirstNumber && ch < kPnHardSpace)
            fPut = PutNumberDisplayPair(&pOut, pEnd, BYTE(2 * (ch - kPnFirstNumber) + 4));
        else if (ch == kPnTotalPages)
            fPut = PutNumberDisplayPair(&pOut, pEnd, kPnTotalSubgroup);
        else
            fPut = PutChar(&pOut, pEnd, ch);
        if (!fPut)
            break;
    }
    return pOut;
}

// ---- Codes ----------------------------------------------------------------------------------

LPCWSTR16 FmtCurrentDateFormat()
{
    FMTSTATE& f = g_fmt;
    if (f.dateLangKey == f.dateFormatKey)
        return f.dateFormat.data();
    const BYTE* pLang = f.settings.abLanguage;
    const char szCode[3] = {char(pLang[0]), char(pLang[1]), 0};
    LPWSTR16 pwz = EngCallHook(g_engHooks.pfnSysGetIntlString, nullptr, kFmtIntlDateFormat, szCode);
    UINT n = 0;
    for (; pwz != nullptr && pwz[n] != 0 && n < kFmtDateFormatChars; ++n)
        f.dateFormat[n] = pwz[n];
    f.dateFormat[n] = 0;
    EngFreeStringW(pwz);
    f.dateFormatKey = f.dateLangKey;
    return f.dateFormat.data();
}

int FmtDateCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    if (replay != 0)
        return ActMove;
    LPCWSTR16 pwzFormat = FmtCurrentDateFormat();
    if ((g_eng.doc.bTableState & kEngTableIn) != 0) {
        if (const char16_t* pCell = EngCallHook(g_engHooks.pfnTblCellDateFormat, nullptr))
            pwzFormat = reinterpret_cast<LPCWSTR16>(pCell);
    }
    FMTSTATE& f = g_fmt;
    f.genText[0] = 0;
    EngFormatDateTime(pwzFormat, nullptr, f.genText.data(), kFmtGenTextChars + 1, 0);
    f.genText[kFmtGenTextChars] = 0;
    // The date is kept between the code and its end code, where the line measures it and the
    // drawer draws it as text; a code without its end code has it measured through the converter.
    if (EngRewriteSpanText(kGenDateEnd, f.genText.data()) < 0)
        EngSetCharConverter(FmtGenTextConverter);
    return ActMove;
}

int FmtDateFormatCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbData < 2)
        return ActMove;
    if (replay == 0) {
        if (SameDateFormat(c.pData, c.cbData) && FmtKeepRedundantCodes() == 0)
            return ActDelete;
        const FMTSTATE& f = g_fmt;
        const UINT cch = UINT(std::char_traits<char16_t>::length(reinterpret_cast<const char16_t*>(f.dateFormat.data())));
        if (FmtHandlerSizeSaved(&c, 2 * cch + 4)) {
            FmtPutWord(c.pSaved, f.dateFormatKey);
            for (UINT i = 0; i <= cch; ++i)
                FmtPutWord(c.pSaved + 2 + 2 * i, f.dateFormat[i]);
        }
    }
    TakeDateFormat(c.pData, c.pData + c.cbData);
    return ActMove;
}

int FmtDateFormatBack(BYTE* /*pData*/)
{
    FMTHCODE c{};
    if (FmtHandlerCode(&c))
        TakeDateFormat(c.pSaved, c.pSaved + c.cbSaved);
    return 0;
}

int FmtFileNameCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbData < 1)
        return ActMove;
    const std::u16string str = DocumentName((c.pData[0] & kFileNameWithPath) != 0);
    const UINT cch = UINT(std::min<size_t>(str.size(), 0x7FFF));
    bool fSame = c.cbSaved >= 2 && FmtGetWord(c.pSaved) == cch && c.cbSaved >= 2 + 2 * cch;
    for (UINT i = 0; fSame && i < cch; ++i)
        fSame = FmtGetWord(c.pSaved + 2 + 2 * i) == str[i];
    if (!fSame && replay == 0 && FmtHandlerSizeSaved(&c, 2 + 2 * cch)) {
        FmtPutWord(c.pSaved, WORD(cch));
        for (UINT i = 0; i < cch; ++i)
            FmtPutWord(c.pSaved + 2 + 2 * i, str[i]);
    }
    SetGenText(str);
    // The name is kept between the code and its end code, as the date is; a code without its end
    // code has it measured through the converter.
    if (EngRewriteSpanText(kGenFileNameEnd, g_fmt.genText.data()) < 0)
        EngSetCharConverter(FmtGenTextConverter);
    if (g_engHooks.pfnRequestLineRedraw != nullptr)
        g_engHooks.pfnRequestLineRedraw();
    return ActMove;
}

int FmtPageNumberFormatCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    if (replay != 0)
        return ActMove;
    // The page number in its format is kept between the code and its end code, its numbers in
    // display pairs that their own handler fills; a code without its end code has it measured
    // through the converter.
    std::vector<BYTE> codes(kGenPageNumberBytes);
    const BYTE* pEnd = FmtPageNumberConverter(codes.data(), codes.data() + codes.size());
    codes.resize(size_t(pEnd - codes.data()));
    if (EngRewriteSpanCodes(kGenPageNumberEnd, codes.data(), DWORD(codes.size())) < 0)
        EngSetCharConverter(FmtPageNumberConverter);
    return ActMove;
}
