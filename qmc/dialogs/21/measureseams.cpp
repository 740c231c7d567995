// measureseams.cpp: stand-in for the dialogs' measure formatting.
#include "dialogs/21/measureseams.h"

#include <cstdio>

namespace {
constexpr const char* kDlgUnitSuffixes[kDlgUnitCount] = {"\"", "i", "cm", "mm", "p", "w"};
}  // namespace

const char* DlgUnitSuffix(int nUnit)
{
    return nUnit >= 0 && nUnit < kDlgUnitCount ? kDlgUnitSuffixes[nUnit] : kDlgUnitSuffixes[0];
}

// SEAM: see measureseams.h.
std::string DlgFormatMeasure(LONG lValue, int nUnit)
{
    char sz[48];
    switch (nUnit) {
    case 2:
        std::snprintf(sz, sizeof sz, "%.2f", double(lValue) * 2.54 / 1200.0);
        break;
    case 3:
        std::snprintf(sz, sizeof sz, "%.1f", double(lValue) * 25.4 / 1200.0);
        break;
    case 4:
        std::snprintf(sz, sizeof sz, "%.1f", double(lValue) * 72.0 / 1200.0);
        break;
    case 5:
        std::snprintf(sz, sizeof sz, "%ld", long(lValue));
        break;
    default:
        std::snprintf(sz, sizeof sz, "%.2f", double(lValue) / 1200.0);
        break;
    }
    return std::string(sz) + DlgUnitSuffix(nUnit);
}
