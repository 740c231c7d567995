// oftenum.cpp: the installed typefaces, listed once through fontconfig; a face's handle is its
// place in that list plus one, so handles stay valid for the whole run.
#include "platform/maker/oft/oftenum.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <strings.h>
#include <vector>

namespace {

// Lists the installed fonts through fontconfig, folds them into one entry per family and answers
// enumeration and lookups from that list. The public methods all reach it through Faces(), whose
// call_once runs ReadFaces on first use and makes concurrent callers wait for it to finish.
// Nothing changes the vector afterwards, so it is read without a lock and handles keep their
// meaning.
struct FACETABLE {
    std::once_flag once;
    std::vector<OFTFACEDATA> faces;
};

FACETABLE& Table()
{
    static FACETABLE s_table;
    return s_table;
}

// One entry per family: scalable when any of its members is, the style of the member whose
// weight is nearest regular and upright.
void ReadFaces(std::vector<OFTFACEDATA>* pFaces)
{
    // On failure the list stays empty for the rest of the run, since call_once does not run a
    // normally completed fill again.
    if (FcInit() == FcFalse)
        return;
    FcPattern* pat = FcPatternCreate();
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_SCALABLE, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* set = FcFontList(nullptr, pat, os);
    struct MEMBER {
        int nDistance;
        OFTFACEDATA data;
    };
    std::vector<MEMBER> members;
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcChar8* pFamily = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &pFamily) != FcResultMatch || pFamily == nullptr || *pFamily == 0)
            continue;
        FcChar8* pStyle = nullptr;
        (void)FcPatternGetString(set->fonts[i], FC_STYLE, 0, &pStyle);
        FcBool fScalable = FcFalse;
        (void)FcPatternGetBool(set->fonts[i], FC_SCALABLE, 0, &fScalable);
        // These defaults stand when a pattern lacks the property, so such a member counts as
        // regular and upright.
        int nWeight = FC_WEIGHT_REGULAR;
        int nSlant = FC_SLANT_ROMAN;
        (void)FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &nWeight);
        (void)FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &nSlant);
        MEMBER m;
        // The 1000 outweighs weight differences: an upright bold (200 against 80, distance 120)
        // beats a regular italic (distance 1000).
        m.nDistance = std::abs(nWeight - FC_WEIGHT_REGULAR) + (nSlant != FC_SLANT_ROMAN ? 1000 : 0);
        // The strings belong to the pattern, so they are copied before the set is destroyed.
        m.data.strFace = reinterpret_cast<const char*>(pFamily);
        m.data.strStyle = pStyle != nullptr ? reinterpret_cast<const char*>(pStyle) : "";
        m.data.fScalable = fScalable != FcFalse ? TRUE : FALSE;
        members.push_back(std::move(m));
    }
    if (set != nullptr)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    // Brings a family's members together, nearest first. The merge below relies on both, as it
    // compares only with the last entry and keeps the first member's style.
    std::stable_sort(members.begin(), members.end(), [](const MEMBER& a, const MEMBER& b) {
        const int n = strcasecmp(a.data.strFace.c_str(), b.data.strFace.c_str());
        return n != 0 ? n < 0 : a.nDistance < b.nDistance;
    });
    for (const MEMBER& m : members) {
        if (!pFaces->empty() && strcasecmp(pFaces->back().strFace.c_str(), m.data.strFace.c_str()) == 0) {
            pFaces->back().fScalable = pFaces->back().fScalable || m.data.fScalable;
            continue;
        }
        pFaces->push_back(m.data);
    }
}

const std::vector<OFTFACEDATA>& Faces()
{
    FACETABLE& t = Table();
    std::call_once(t.once, [&t] { ReadFaces(&t.faces); });
    return t.faces;
}

}  // namespace

int COFTEnumFonts::EnumTypeFaces(COFTDocument* /*pDoc*/, OFTENUMFACEPROC pfnProc, void* pData, DWORD dwFilter)
{
    if (pfnProc == nullptr)
        return 0;
    const std::vector<OFTFACEDATA>& faces = Faces();
    int cCalls = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
        if (dwFilter == kOftFaceFilterScalable && !faces[i].fScalable)
            continue;
        ++cCalls;
        // The handle comes from the unfiltered index, so a filtered run can skip numbers: if only
        // the first face is a bitmap, handles start at 2.
        if (pfnProc(DWORD(i + 1), &faces[i], pData) == 0)
            break;
    }
    return cCalls;
}

BOOL COFTEnumFonts::GetFaceData(DWORD hFace, OFTFACEDATA* pData)
{
    const std::vector<OFTFACEDATA>& faces = Faces();
    // Zero must be refused before the subtraction below, which would wrap around.
    if (pData == nullptr || hFace == 0 || hFace > faces.size())
        return FALSE;
    *pData = faces[hFace - 1];
    return TRUE;
}

DWORD COFTEnumFonts::FindFace(const char* pszFace)
{
    if (pszFace == nullptr || *pszFace == 0)
        return 0;
    const std::vector<OFTFACEDATA>& faces = Faces();
    for (size_t i = 0; i < faces.size(); ++i)
        if (strcasecmp(faces[i].strFace.c_str(), pszFace) == 0)
            return DWORD(i + 1);
    return 0;
}
