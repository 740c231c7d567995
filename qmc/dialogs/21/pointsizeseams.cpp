// pointsizeseams.cpp: stand-in for the dialogs' point-size formatting.
#include "dialogs/21/pointsizeseams.h"

std::string DlgFormatPointSize(WORD wSize)
{
    // 50 units of 1/3600 inch are one point; tenths are kept.
    const unsigned uTenths = (unsigned(wSize) + 2) / 5;
    std::string s = std::to_string(uTenths / 10);
    if (uTenths % 10 != 0)
        s += "." + std::to_string(uTenths % 10);
    return s;
}
