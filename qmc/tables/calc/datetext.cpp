// datetext.cpp: the reader of date and time texts.
#include "tables/calc/datetext.h"

#include "platform/win/winlocale.h"
#include "tables/langtables.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Reads dates and times out of text and turns weekday and month names into numbers and back.
// TblParseDate walks a format and the text in step through a DtReader, while TblParseDateLenient
// ignores separators and assigns bare numbers in the order that TblDefaultDateOrder finds in the
// default format. Formats come in two kinds, picture letters such as "d/M/yyyy" or field marks,
// whose high byte is 0xFA and whose low byte is the item number. The name functions near the end
// share DtLocaleName, which asks the user's locale first and falls back to English. Some results
// live in static storage that the next call rewrites.
constexpr WCHAR16 kDtFieldMark = 0xFA00;
// Each number is both the index into TBLDATE::an and the bit number in the field mask. The weekday
// has a number so that a format can hold it, but its value is neither stored nor flagged.
enum : int { kDtYear = 0, kDtMonth = 1, kDtDay = 2, kDtHour = 3, kDtMinute = 4, kDtSecond = 5, kDtWeekday = 6 };

bool DtIsSpace(char16_t ch)
{
    return ch == u' ' || ch == char16_t(128) || ch == char16_t(160) || ch == char16_t(3232);
}
bool DtIsDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}
char16_t DtUpper(char16_t ch)
{
    return ch >= u'a' && ch <= u'z' ? char16_t(ch - 32) : ch;
}
bool DtIsLetter(char16_t ch)
{
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || ch >= 0xC0;
}

// The month names to read: the user's language's full and short names, then English.
const std::vector<std::pair<std::u16string, int>>& DtMonthNames()
{
    // Filled on the first call and kept, so a later change of the user's locale does not reach
    // these names.
    static std::vector<std::pair<std::u16string, int>> names;
    if (!names.empty())
        return names;
    static constexpr const char* kEnglish[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                                 "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    // The bytes of the name are widened one to one and only a to z are upper-cased.
    // DtReader::Month folds the text with the same DtUpper, so both sides compare alike.
    auto add = [&](const char* psz, int nMonth) {
        std::u16string s;
        for (const char* p = psz; *p != 0; ++p)
            s.push_back(DtUpper(char16_t(static_cast<unsigned char>(*p))));
        if (!s.empty())
            names.emplace_back(s, nMonth);
    };
    for (int m = 0; m < 12; ++m) {
        char sz[64] = {};
        if (GetLocaleInfoA(GetUserDefaultLCID(), LOCALE_SMONTHNAME1 + m, sz, int(sizeof sz)) > 0)
            add(sz, m + 1);
        if (GetLocaleInfoA(GetUserDefaultLCID(), LOCALE_SABBREVMONTHNAME1 + m, sz, int(sizeof sz)) > 0)
            add(sz, m + 1);
    }
    for (int m = 0; m < 12; ++m) {
        add(kEnglish[m], m + 1);
        const char szShort[4] = {kEnglish[m][0], kEnglish[m][1], kEnglish[m][2], 0};
        add(szShort, m + 1);
    }
    return names;
}

// A forward cursor over a zero-terminated text that it does not own. A read that fails leaves the
// position where it was.
class DtReader {
public:
    explicit DtReader(const char16_t* p) : m_p(p) {}
    // Takes at most cMax digits, which lets fields stand without a separator: under "yyyyMMdd",
    // "20240305" splits into 2024, 3 and 5. Without a digit it fails and sets *pn to 0.
    bool Number(int cMax, int* pn)
    {
        int c = 0;
        int n = 0;
        while (c < cMax && DtIsDigit(*m_p)) {
            n = n * 10 + (*m_p - u'0');
            ++m_p;
            ++c;
        }
        *pn = n;
        return c > 0;
    }
    // A month number or name: the longest name that the text begins with.
    bool Month(int* pn)
    {
        if (DtIsDigit(*m_p))
            return Number(2, pn);
        size_t cBest = 0;
        for (const auto& [name, nMonth] : DtMonthNames()) {
            size_t k = 0;
            while (k < name.size() && m_p[k] != 0 && DtUpper(m_p[k]) == name[k])
                ++k;
            // The whole name must match, and only a longer match replaces an earlier one. "MARCH
            // 5" matches both MAR and MARCH, and the five letters win, so no "CH" is left over to
            // fail the next literal.
            if (k == name.size() && k > cBest) {
                cBest = k;
                *pn = nMonth;
            }
        }
        if (cBest == 0)
            return false;
        m_p += cBest;
        if (*m_p == u'.' && cBest <= 3)   // a short name's point
            ++m_p;
        return true;
    }
    // Accepts any run of letters without checking that it names a day.
    bool Weekday()
    {
        const char16_t* p0 = m_p;
        while (DtIsLetter(*m_p))
            ++m_p;
        return m_p != p0;
    }
    void Spaces()
    {
        while (DtIsSpace(*m_p))
            ++m_p;
    }
    bool Literal(char16_t ch)
    {
        if (DtUpper(*m_p) != DtUpper(ch))
            return false;
        ++m_p;
        return true;
    }
    bool AtEnd()
    {
        Spaces();
        return *m_p == 0;
    }

private:
    const char16_t* m_p;
};

// The letter count of the picture does not limit the year or month: the year takes up to four
// digits, and the month takes a number or a name even under "M".
bool DtReadField(DtReader& r, int nField, int cLetters, TBLDATE* pDate)
{
    switch (nField) {
    case kDtYear: return r.Number(4, &pDate->an[kDtYear]);
    case kDtMonth: return r.Month(&pDate->an[kDtMonth]);
    case kDtWeekday: return r.Weekday();
    default: return r.Number(cLetters > 2 ? cLetters : 2, &pDate->an[nField]);
    }
}

// Case matters only for M and m, which tell month from minute; the other letters work in either
// case.
int DtPictureField(char16_t ch)
{
    switch (ch) {
    case u'y':
    case u'Y': return kDtYear;
    case u'M': return kDtMonth;
    case u'd':
    case u'D': return kDtDay;
    case u'h':
    case u'H': return kDtHour;
    case u'm': return kDtMinute;
    case u's':
    case u'S': return kDtSecond;
    default: return -1;
    }
}

}  // namespace

// The pointer is into a static string that every call assigns anew, so copy the text if it must
// outlast the next call.
const char16_t* TblDefaultDateFormat()
{
    static std::u16string s;
    s.assign(g_strTblDefaultDate.begin(), g_strTblDefaultDate.end());
    return s.c_str();
}

// Number 0, a number past the table, a missing table and an empty row all give the default format.
std::u16string TblDatePicture(BYTE bNumber)
{
    std::u16string s;
    if (bNumber != 0 && bNumber < kTblDateRows && g_pTblDateRows != nullptr) {
        const WCHAR16* pRow = g_pTblDateRows[bNumber];
        // A row that fills all its characters has no terminator, so the length bound must be
        // tested before the character.
        for (int k = 0; k < kTblDateRowChars && pRow[k] != 0; ++k)
            s.push_back(char16_t(pRow[k]));
    }
    if (s.empty())
        s = TblDefaultDateFormat();
    return s;
}

// The list is rebuilt in the same static vector on each call, so an earlier reference sees the new
// content. Empty rows are left out, so a position in the list need not be the row number less one.
const std::vector<std::u16string>& TblDateFormats()
{
    static std::vector<std::u16string> formats;
    formats.clear();
    if (g_pTblDateRows == nullptr)
        return formats;
    for (int n = 1; n <= kTblFurtherDateFormats && n < kTblDateRows; ++n) {
        const WCHAR16* pRow = g_pTblDateRows[n];
        std::u16string s;
        for (int k = 0; k < kTblDateRowChars && pRow[k] != 0; ++k)
            s.push_back(char16_t(pRow[k]));
        if (!s.empty())
            formats.push_back(s);
    }
    return formats;
}

// With "d/M/yyyy", the text "5/Mar/2024" gives day 5, month 3, year 2024 and the mask 4 + 2 + 1 =
// 7. *pDate and *puFields are written only on success. Values are not checked against the calendar
// here.
BOOL TblParseDate(const char16_t* pwzText, const char16_t* pwzFormat, TBLDATE* pDate, UINT* puFields)
{
    if (pwzText == nullptr || pwzFormat == nullptr || *pwzFormat == 0)
        return FALSE;
    // One field mark anywhere makes the whole format a marked one, in which letters such as d or M
    // are literal text.
    bool fFieldItems = false;
    for (const char16_t* f = pwzFormat; *f != 0; ++f)
        fFieldItems = fFieldItems || (*f & 0xFF00) == kDtFieldMark;
    TBLDATE date{};
    UINT uFields = 0;
    DtReader r(pwzText);
    r.Spaces();
    for (const char16_t* f = pwzFormat; *f != 0;) {
        int nField = -1;
        int cLetters = 1;
        if (fFieldItems && (*f & 0xFF00) == kDtFieldMark) {
            // The items put the weekday at 3, before the time, while the field numbers put it
            // last, hence the table.
            static constexpr int kItem[7] = {kDtYear, kDtMonth, kDtDay, kDtWeekday, kDtHour, kDtMinute, kDtSecond};
            const int i = *f & 0xFF;
            if (i > 6)
                return FALSE;
            nField = kItem[i];
            ++f;
        } else if (!fFieldItems && (nField = DtPictureField(*f)) >= 0) {
            const char16_t ch = *f;
            cLetters = 0;
            while (*f == ch) {
                ++f;
                ++cLetters;
            }
            // Three or more d's mean the day's name, so "ddd" reads letters where "dd" reads a
            // number.
            if (nField == kDtDay && cLetters >= 3)
                nField = kDtWeekday;
            cLetters = nField == kDtYear || nField == kDtMonth ? cLetters : 2;
        } else {
            // A space in the format matches any number of spaces in the text, also none. Other
            // characters must match one for one, apart from the case of a to z.
            if (DtIsSpace(*f))
                r.Spaces();
            else if (!r.Literal(*f))
                return FALSE;
            ++f;
            continue;
        }
        if (!DtReadField(r, nField, cLetters, &date))
            return FALSE;
        if (nField != kDtWeekday)
            uFields |= 1u << nField;
    }
    if (!r.AtEnd())
        return FALSE;
    *pDate = date;
    if (puFields != nullptr)
        *puFields = uFields;
    return TRUE;
}

// Gives the field numbers in the order they first appear: "dd.MM.yyyy" yields {2, 1, 0}. A format
// that lacks one of the three falls back to month, day, year.
std::array<int, 3> TblDefaultDateOrder()
{
    std::array<int, 3> order{};
    int cOrder = 0;
    const char16_t* pFormat = TblDefaultDateFormat();
    bool fFieldItems = false;
    for (const char16_t* f = pFormat; *f != 0; ++f)
        fFieldItems = fFieldItems || (*f & 0xFF00) == kDtFieldMark;
    for (const char16_t* f = pFormat; *f != 0 && cOrder < 3; ++f) {
        int n = -1;
        if (fFieldItems && (*f & 0xFF00) == kDtFieldMark && (*f & 0xFF) <= 2)
            n = *f & 0xFF;
        else if (!fFieldItems)
            n = DtPictureField(*f);
        // The search covers only the filled part of the array. The unfilled entries are 0, which
        // is also kDtYear, and would make the year look already taken.
        if (n >= kDtYear && n <= kDtDay && std::find(order.begin(), order.begin() + cOrder, n) == order.begin() + cOrder)
            order[size_t(cOrder++)] = n;
    }
    if (cOrder != 3)
        order = {kDtMonth, kDtDay, kDtYear};
    return order;
}

// Takes three to six numbers: the date in the default order, then hour, minute and second. Unlike
// TblParseDate it does not test its pointers, so all three must be valid.
BOOL TblParseDateLenient(const char16_t* pwzText, TBLDATE* pDate, UINT* puFields)
{
    // The order of the date fields in the default format.
    const std::array<int, 3> order = TblDefaultDateOrder();
    std::vector<int> numbers;
    for (const char16_t* p = pwzText; *p != 0;) {
        if (DtIsDigit(*p)) {
            int n = 0;
            int c = 0;
            while (DtIsDigit(*p)) {
                // Five digits at most, which also keeps n far from overflowing.
                if (++c > 5)
                    return FALSE;
                n = n * 10 + (*p++ - u'0');
            }
            // The test below 128 comes first because the cast to char would otherwise turn a wide
            // character into an unrelated one that might match a separator.
            numbers.push_back(n);
        } else if (DtIsSpace(*p) || (*p < 128 && *p != 0 && std::strchr("/-.:,", char(*p)) != nullptr)) {
            ++p;
        } else {
            return FALSE;
        }
    }
    if (numbers.size() < 3 || numbers.size() > 6)
        return FALSE;
    TBLDATE date{};
    for (size_t k = 0; k < 3; ++k)
        date.an[order[k]] = numbers[k];
    // For year, month, day order, "2024-3-5 14:30" gives five numbers; 14 and 30 go to hour and
    // minute, and the time part of the mask is (1 << 5) - (1 << 3) = 24, bits 3 and 4.
    for (size_t k = 3; k < numbers.size(); ++k)
        date.an[kDtHour + (k - 3)] = numbers[k];
    *pDate = date;
    *puFields = kTblDateDateFields | (numbers.size() > 3 ? ((1u << (kDtHour + numbers.size() - 3)) - (1u << kDtHour)) : 0);
    return TRUE;
}

namespace {

// The weekday names (Monday first) or month names of a class, full or short: the user's
// language's, and English for a name the language does not give.
std::u16string DtLocaleName(int nClass, int nIndex, bool fEnglish = false)
{
    static constexpr const char* kDays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                             "Friday", "Saturday", "Sunday"};
    static constexpr const char* kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                                "July",    "August",   "September", "October", "November", "December"};
    LCTYPE type = 0;
    const char* pszEnglish = nullptr;
    switch (nClass) {
    case kTblNameWeekday: type = LOCALE_SDAYNAME1 + nIndex; pszEnglish = kDays[nIndex]; break;
    case kTblNameWeekdayShort: type = LOCALE_SABBREVDAYNAME1 + nIndex; pszEnglish = kDays[nIndex]; break;
    case kTblNameMonth: type = LOCALE_SMONTHNAME1 + nIndex; pszEnglish = kMonths[nIndex]; break;
    default: type = LOCALE_SABBREVMONTHNAME1 + nIndex; pszEnglish = kMonths[nIndex]; break;
    }
    char sz[64] = {};
    std::u16string s;
    if (!fEnglish && GetLocaleInfoA(GetUserDefaultLCID(), type, sz, int(sizeof sz)) > 0)
        for (const char* p = sz; *p != 0; ++p)
            s.push_back(char16_t(static_cast<unsigned char>(*p)));
    // Reached when English is asked for, when the locale call fails, or when it gives an empty
    // name. The result is therefore never empty; a short English name is the first three letters,
    // such as "Wed".
    if (s.empty()) {
        const size_t cch = nClass == kTblNameWeekdayShort || nClass == kTblNameMonthShort ? 3 : std::strlen(pszEnglish);
        for (size_t k = 0; k < cch; ++k)
            s.push_back(char16_t(pszEnglish[k]));
    }
    return s;
}

std::u16string DtUpperText(const std::u16string& s)
{
    std::u16string u = s;
    // Letters 0xE0 to 0xFE lie 0x20 above their capitals, so 0xE4 becomes 0xC4; 0xF7 is the
    // division sign and stays. The length does not change.
    for (char16_t& ch : u)
        ch = ch >= 0xE0 && ch <= 0xFE && ch != 0xF7 ? char16_t(ch - 0x20) : DtUpper(ch);
    return u;
}

int DtPeriod(int nClass)
{
    return nClass == kTblNameWeekday || nClass == kTblNameWeekdayShort ? 7 : 12;
}

}  // namespace

// Compares without regard to case, after trimming spaces, with the local and the English name of
// each entry. *pnIndex counts from 0, Monday or January first; the outputs stay untouched when
// nothing matches.
BOOL TblReadDateName(const std::u16string& text, int* pnClass, int* pnIndex)
{
    size_t first = 0, last = text.size();
    while (first < last && DtIsSpace(text[first]))
        ++first;
    while (last > first && DtIsSpace(text[last - 1]))
        --last;
    if (first == last)
        return FALSE;
    // The key has at least one character here, so back() is valid. A lone point leaves it empty,
    // and no name matches that.
    std::u16string key = DtUpperText(text.substr(first, last - first));
    if (key.back() == u'.')
        key.pop_back();   // a short name's point
    // Full names before short ones, so that a name both full and short reads as full.
    for (int nClass : {kTblNameWeekday, kTblNameMonth, kTblNameWeekdayShort, kTblNameMonthShort}) {
        for (int i = 0; i < DtPeriod(nClass); ++i) {
            if (DtUpperText(DtLocaleName(nClass, i)) == key || DtUpperText(DtLocaleName(nClass, i, true)) == key) {
                *pnClass = nClass;
                *pnIndex = i;
                return TRUE;
            }
        }
    }
    return FALSE;
}

std::u16string TblDateNameText(int nClass, int nIndex, BOOL fUpper)
{
    if (nClass < kTblNameWeekday || nClass > kTblNameMonthShort)
        return {};
    const int n = DtPeriod(nClass);
    // Wraps the index in both directions, so a series can run on past the end: weekday 7 is Monday
    // again, and -1 gives (-1 + 7) % 7 = 6, Sunday.
    const std::u16string s = DtLocaleName(nClass, ((nIndex % n) + n) % n);
    return fUpper ? DtUpperText(s) : s;
}

std::u16string TblUpperText(const std::u16string& text)
{
    return DtUpperText(text);
}

// True needs at least one letter and none that upper-casing would change: "MAY 5" passes, "May"
// and "12" do not.
BOOL TblIsUpperText(const std::u16string& text)
{
    bool fLetter = false;
    for (char16_t ch : text) {
        // Codes up to 63, among them digits, spaces and common punctuation, have no case and do
        // not decide the answer.
        if (ch <= 63)
            continue;
        if (DtUpperText(std::u16string(1, ch))[0] != ch)
            return FALSE;
        fLetter = fLetter || DtIsLetter(ch);
    }
    return fLetter ? TRUE : FALSE;
}

int TblDateNamePeriod(int nClass)
{
    return DtPeriod(nClass);
}
