// elementseams.cpp: the stand-in element tree of the style tree, filled by tests.
#include "codes/elementseams.h"

#include <algorithm>

// Answers style tree queries from one global record, g_styElementSeams, which the callers fill
// beforehand. Lookups by name, the free-name test, renaming and marking all go through one
// recursive search of the top nodes, so they agree on which element a name means.
STYELEMENTSEAMS g_styElementSeams;

namespace {

bool SameName(const STYELEMENT& e, const WCHAR16* pwz, int cch)
{
    // A length of zero or less matches nothing, so nodes without a name are never found.
    return cch > 0 && e.name.size() == static_cast<size_t>(cch) && std::equal(e.name.begin(), e.name.end(), pwz);
}

STYELEMENT* FindIn(std::vector<std::unique_ptr<STYELEMENT>>& nodes, const WCHAR16* pwz, int cch)
{
    // Depth first: a node comes before its children, and they before its next sibling, so the
    // first of several equal names in that order wins.
    for (auto& p : nodes) {
        if (SameName(*p, pwz, cch))
            return p.get();
        if (STYELEMENT* pChild = FindIn(p->children, pwz, cch); pChild != nullptr)
            return pChild;
    }
    return nullptr;
}

}  // namespace

// SEAM: see elementseams.h.
BOOL StyTreeBuild() { return g_styElementSeams.fTreeExists; }
BOOL StyTreeRefresh() { return g_styElementSeams.fTreeExists; }
BOOL StyTreeExists() { return g_styElementSeams.fTreeExists; }
BOOL StyTreeRebuilding() { return g_styElementSeams.fRebuilding; }
BOOL StyTreeTracking() { return g_styElementSeams.fTracking; }

STYELEMENT* StyTreeFindByName(const WCHAR16* pwzName, int cch)
{
    return pwzName == nullptr ? nullptr : FindIn(g_styElementSeams.top, pwzName, cch);
}

int StyTreeReadName(const STYELEMENT* pNode, WCHAR16* pwzOut, int cchMax)
{
    if (pNode == nullptr || cchMax <= 0)
        return 0;
    // One place is kept for the terminator: a six-character name with cchMax 4 gives cch 3 and the
    // 0 at index 3.
    const int cch = std::min(static_cast<int>(pNode->name.size()), cchMax - 1);
    std::copy_n(pNode->name.begin(), cch, pwzOut);
    pwzOut[cch] = 0;
    return cch;
}

void StyTreeQueryCode(WORD* pwCode, WORD* pwPacketId)
{
    *pwCode = g_styElementSeams.wCodeAtCursor;
    *pwPacketId = g_styElementSeams.wPacketAtCursor;
}

BOOL StyTreeNameIsFree(const WCHAR16* pwzName, int cch)
{
    return StyTreeFindByName(pwzName, cch) == nullptr;
}

BOOL StyTreeRename(const WCHAR16* pwzOld, int cchOld, const WCHAR16* pwzNew, int cchNew)
{
    STYELEMENT* p = StyTreeFindByName(pwzOld, cchOld);
    // The element's own present name counts as used, so renaming it to the same name answers
    // FALSE.
    if (p == nullptr || cchNew <= 0 || !StyTreeNameIsFree(pwzNew, cchNew))
        return FALSE;
    p->name.assign(pwzNew, pwzNew + cchNew);
    return TRUE;
}

void StyTreeMarkText(const WCHAR16* pwzName, int cch)
{
    if (STYELEMENT* p = StyTreeFindByName(pwzName, cch); p != nullptr)
        p->wFlags |= kStyElementTab;
}

BOOL StyTreeIsElementCode(WORD wCode)
{
    static constexpr WORD kCodes[] = {0x00D6, 0x00D7, 0x00DF, 0x01D6, 0x01DF, 0x02D6, 0x02D7,
                                      0x02DF, 0x03D6, 0x04D6, 0x05D6, 0x06D6, 0x1DD4};
    return std::find(std::begin(kCodes), std::end(kCodes), wCode) != std::end(kCodes);
}

std::vector<std::unique_ptr<STYELEMENT>>& StyTreeTopNodes()
{
    // The live list, not a copy: changes made through it show in later searches.
    return g_styElementSeams.top;
}
