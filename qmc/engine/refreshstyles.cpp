// refreshstyles.cpp: the style refresh over every style of the document.
#include "engine/refreshstyles.h"
#include "engine/enghooks.h"

#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/reformat.h"
#include "engine/stylemarks.h"
#include "engine/stylerefresh.h"
#include "platform/maker/wds/wds.h"

namespace {

// Puts the work buffer back and closes the batch the refresh opened, however it ends.
struct REFRESHSCOPE {
    BYTE* pWorkBuffer = g_eng.pWorkBuffer;
    bool bBatch = false;
    REFRESHSCOPE() { g_eng.pWorkBuffer = nullptr; }
    ~REFRESHSCOPE()
    {
        if (bBatch)
            (void)EngBatchEnd();
        g_eng.pWorkBuffer = pWorkBuffer;
    }
    REFRESHSCOPE(const REFRESHSCOPE&) = delete;
    REFRESHSCOPE& operator=(const REFRESHSCOPE&) = delete;
};

bool NotYetDone(const PFXCACHEENTRY* e)
{
    return (e->bWorkFlags & kPfxWorkStyleFresh) == 0;
}

void RefreshInParent()
{
    DOCSTATE* hSelf = g_eng.hDocCurrent;
    DOCSTATE* hParent = g_eng.doc.hParent;
    g_eng.wOpenStyle = 0;
    if (EngSelectDocument(hParent) == nullptr) {
        EngReselectAfterFailure(hSelf);
        return;
    }
    EngRefreshStyles();
    (void)EngSelectDocument(hSelf);
}

// Every style and outline definition of the bound area takes its place in the named-entry list,
// so that the marks reach the styles no scan has met yet.
void DecodeNamedPackets()
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return;
    static constexpr BYTE kTypes[] = {'0', '1'};
    for (DWORD dwId = getPrefixList(pArea, kTypes, 2, 1); dwId != 0; dwId = getPrefixList(pArea, kTypes, 2, dwId + 1))
        (void)PfxCacheGet(dwId);
}

void RefreshHere()
{
    DecodeNamedPackets();
    (void)EngResetStyleMarks();
    const WORD wDefault = EngSystemStyleId(kEngDefaultFontStyle);
    if (wDefault != 0) {
        const PFXCACHEENTRY* e = PfxCacheGet(wDefault);
        if (e != nullptr && NotYetDone(e))
            (void)PfxStyleRefresh(wDefault);
    }
    // Refreshing a style refreshes the styles it names first and marks them done; the mark is
    // read at each step, so those are passed over.
    for (PFXCACHEENTRY* e = PfxNamedNewest(); e != nullptr; e = e->pPrev) {
        if (e->bKind != kPfxKindOutline && NotYetDone(e))
            (void)PfxStyleRefresh(e->wId);
    }
}

}  // namespace

void EngRefreshStyles()
{
    REFRESHSCOPE scope;
    if (EngCurrentContextKind() == kPfxKeyOwn) {
        (void)EngBatchBegin();
        scope.bBatch = true;
        if (EngCallHook(g_engHooks.pfnBeginStylePass, 0) != 0)
            return;
    }
    // A sub-document whose markers rest while its parent is current lives in its parent's
    // context and takes its styles from there.
    if (g_eng.doc.hParent != nullptr && (g_eng.doc.bDocFlags & kEngDocFlagSuspendMarks) != 0) {
        RefreshInParent();
        return;
    }
    RefreshHere();
}
