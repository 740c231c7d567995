// paperlookupseams.cpp: the paper lookups of the printing front end (stand-ins).
#include "print/paperlookupseams.h"

#include "engine/seamlog.h"

#include <cctype>

// Answers the paper lookups from a list in memory instead of a printer's forms. Both searches walk
// g_prnPaperSeams.papers in order, return the first entry that fits and record their call; the
// list accessor and the name helpers record nothing.
PRNPAPERSEAMS g_prnPaperSeams{};

const std::vector<PAPERDEF>& PrnPaperList()
{
    // This is the live list, so later changes to it show through the reference.
    return g_prnPaperSeams.papers;
}

namespace {

constexpr char kLandscapeWord[] = "Landscape";
constexpr size_t kLandscapeChars = sizeof kLandscapeWord - 1;

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter because tolower is undefined for negative char values other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

// SEAM: see paperlookupseams.h.
bool PrnFindPaperByName(const std::string& strName, BOOL fLabels, PAPERDEF* pDef)
{
    EngSeamRecord("PrnFindPaperByName", fLabels);
    for (const PAPERDEF& d : g_prnPaperSeams.papers) {
        // With fLabels, a paper of the same name but another type is passed over and the search
        // goes on.
        if (SameName(d.strName, strName) && (!fLabels || d.bType == kPaperTypeLabels)) {
            *pDef = d;
            return true;
        }
    }
    return false;
}

// SEAM: see paperlookupseams.h.
std::string PrnPaperNameForSize(LONG lWidth, LONG lHeight, BYTE bOrientation)
{
    EngSeamRecord("PrnPaperNameForSize", lWidth);
    for (const PAPERDEF& d : g_prnPaperSeams.papers) {
        if (d.lWidth == lWidth && d.lHeight == lHeight && d.bOrientation == bOrientation)
            return d.strName;
    }
    return {};
}

// SEAM: see paperlookupseams.h.
bool PrnIsLandscapeName(const std::string& strName)
{
    // The word alone counts as a landscape name here, and stripping it leaves an empty string.
    return strName.size() >= kLandscapeChars && strName.compare(strName.size() - kLandscapeChars, kLandscapeChars, kLandscapeWord) == 0;
}

// SEAM: see paperlookupseams.h.
std::string PrnStripLandscapeName(const std::string& strName)
{
    if (!PrnIsLandscapeName(strName))
        return strName;
    std::string s = strName.substr(0, strName.size() - kLandscapeChars);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// SEAM: see paperlookupseams.h.
std::string PrnAppendLandscapeName(const std::string& strName)
{
    return strName + " " + kLandscapeWord;
}
