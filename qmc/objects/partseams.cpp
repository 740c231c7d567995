// partseams.cpp: stand-ins for the embedded parts' operations.
// SEAM: the object layer's parts are in-place objects with sites, clients and views; until it
// lands each operation changes the record's own field and records its call with the part's
// first letter, so that the order of a close can be read.
#include "objects/partseams.h"

#include "engine/seamlog.h"

namespace {

LONG PartTag(const OBJPART* pPart)
{
    return pPart->pszName != nullptr ? pPart->pszName[0] : 0;
}

} // namespace

void ObjPartSiteAddRef(OBJPART* pPart)
{
    EngSeamRecord("ObjPartSiteAddRef", PartTag(pPart));
    ++pPart->cSiteRefs;
}

void ObjPartSiteRelease(OBJPART* pPart)
{
    EngSeamRecord("ObjPartSiteRelease", PartTag(pPart));
    --pPart->cSiteRefs;
}

void ObjPartDeactivate(OBJPART* pPart)
{
    EngSeamRecord("ObjPartDeactivate", PartTag(pPart));
    pPart->fActive = FALSE;
}

void ObjPartCloseObject(OBJPART* pPart, int nPhase)
{
    EngSeamRecord(nPhase == 1 ? "ObjPartClose1" : "ObjPartClose2", PartTag(pPart));
}

void ObjPartReleaseClient(OBJPART* pPart)
{
    EngSeamRecord("ObjPartReleaseClient", PartTag(pPart));
}

void ObjPartReleaseExtra(OBJPART* pPart)
{
    EngSeamRecord("ObjPartReleaseExtra", PartTag(pPart));
    pPart->fExtraRef = FALSE;
}

std::string g_strObjSeamPartTitle;

int ObjSetPartTitle(OBJPART* pPart, const char* pszDocName, const char* pszContainerName)
{
    EngSeamRecord("ObjSetPartTitle", PartTag(pPart));
    g_strObjSeamPartTitle = std::string(pszDocName != nullptr ? pszDocName : "") + "|" +
                            (pszContainerName != nullptr ? pszContainerName : "");
    return 1;
}

// SEAM: the object layer will walk the window's part tree and set each automation site's
// document number and name; the stand-in records the number.
void AppNotifyPartNames(HWND /*hWndDoc*/, int nNumber, const WCHAR16* /*pwszName*/)
{
    EngSeamRecord("AppNotifyPartNames", nNumber);
}

// SEAM: the macro layer will show its feature bar in the current document window; the stand-in
// records the call.
int MacroEditControlBar(CQMToken* /*pToken*/)
{
    EngSeamRecord("MacroEditControlBar");
    return 0;
}

// SEAM: see partseams.h.
void ObjPartUpdateItems(OBJPART* pPart)
{
    EngSeamRecord("ObjPartUpdateItems", PartTag(pPart));
}

// SEAM: see partseams.h.
void ObjDeactivateWindowPart(HWND /*hFrame*/) { EngSeamRecord("ObjDeactivateWindowPart"); }

// SEAM: see partseams.h.
void ObjReleaseContainerParts(OBJCONTAINER* /*pContainer*/) { EngSeamRecord("ObjReleaseContainerParts"); }
