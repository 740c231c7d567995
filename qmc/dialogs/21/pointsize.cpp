// pointsize.cpp: a font size as points.
#include "dialogs/21/pointsize.h"

#include "platform/win/winlocale.h"

std::string DlgDecimalSeparator()
{
    char sz[8] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, sz, int(sizeof sz)) <= 1 || sz[0] == '\0')
        return ".";
    return sz;
}

std::string DlgFormatPointSize(WORD wSize)
{
    // Tenths of a point are 5 units; a remainder of 2 or more goes up to the next tenth.
    constexpr unsigned kUnitsPerTenth = 5;
    constexpr unsigned kUnitsPerPoint = 50;
    const unsigned uRounded = (unsigned(wSize) + 3) / kUnitsPerTenth * kUnitsPerTenth;
    std::string s = std::to_string(uRounded / kUnitsPerPoint);
    const unsigned uTenths = (uRounded % kUnitsPerPoint) / kUnitsPerTenth;
    if (uTenths != 0) {
        s += DlgDecimalSeparator()[0];
        s += char('0' + uTenths);
    }
    return s;
}
