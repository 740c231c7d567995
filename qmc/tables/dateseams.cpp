// dateseams.cpp: stand-ins for the language's date formats and the date parser.
// SEAM: the tables subsystem reads the formats from the language's resources and parses any of
// them. Until it lands the formats are a test's, and the parser knows one kind of format: a
// text of the letters Y, M, D, h, m and s (one letter a number, in any order) and separators,
// which a text matches when it has a number at each letter and the same separators between.
#include "tables/dateseams.h"

#include "engine/seamlog.h"

TBLDATESEAMS g_tblDateSeams{};

const char16_t* TblDefaultDateFormat()
{
    return g_tblDateSeams.strDefault.c_str();
}

const std::vector<std::u16string>& TblDateFormats()
{
    return g_tblDateSeams.further;
}

// SEAM: see dateseams.h.
const char16_t* TblCellDateFormat()
{
    EngSeamRecord("TblCellDateFormat");
    return g_tblDateSeams.strCellFormat.empty() ? nullptr : g_tblDateSeams.strCellFormat.c_str();
}

void TblLoadDateFormats()
{
    EngSeamRecord("TblLoadDateFormats");
    g_tblDateSeams.further = g_tblDateSeams.toLoad;
}

BOOL TblParseDate(const char16_t* pwzText, const char16_t* pwzFormat, TBLDATE* pDate)
{
    static constexpr char16_t kLetters[] = u"YMDhms";
    TBLDATE date{};
    const char16_t* p = pwzText;
    for (const char16_t* f = pwzFormat; *f != 0; ++f) {
        int iField = -1;
        for (int i = 0; i < 6; ++i)
            iField = kLetters[i] == *f ? i : iField;
        if (iField < 0) {
            if (*p != *f)
                return FALSE;
            ++p;
            continue;
        }
        if (*p < u'0' || *p > u'9')
            return FALSE;
        int n = 0;
        for (; *p >= u'0' && *p <= u'9' && n < 100000; ++p)
            n = n * 10 + (*p - u'0');
        date.an[iField] = n;
    }
    if (*p != 0)
        return FALSE;
    *pDate = date;
    return TRUE;
}
