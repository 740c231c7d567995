// insertseams.cpp: stand-ins of the code writer's entry, the selection bracket of inserting
// commands, the document unit factor and the web browser's handler. Each records its call in the seam log.
#include "engine/insertseams.h"

#include "core/token.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"

ENGINSERTSEAMS g_engInsertSeams;

// SEAM: answers what the test set and, when it opens the bracket, counts it for
// AppEndModalState; the full routine refuses while selection is locked, asks the selection
// layer for the anchor, opens the deferred refresh and turns selecting on.
int EngSelectStart(int nFlags, int /*nDirection*/)
{
    EngSeamRecord("EngSelectStart", nFlags);
    if (g_engInsertSeams.nSelectStart != 0)
        ++g_eng.selBracket.cDepth;
    return g_engInsertSeams.nSelectStart;
}

// SEAM: builds the code through the one code layout and keeps it whole, and gives each listed
// packet its use; the full writer finds the code's place, removes the codes it supersedes,
// runs the code's insert handler and puts the cursor and markers back.
int EngInsertCode(BYTE bGroup, BYTE bSubgroup, UINT cbSizeArg, BYTE* pData, void* /*pHook*/,
                  void* /*pHookArg*/)
{
    EngSeamRecord("EngInsertCode", EngMakeCodeWord(bGroup, bSubgroup));
    // The buffer holds the flags byte, an optional list and the data: cbSizeArg - 7 bytes.
    if (pData == nullptr || cbSizeArg < 8)
        return -1;
    const UINT cbBuffer = cbSizeArg - 7;
    VARCODEDEF def{bGroup, bSubgroup, pData[0]};
    UINT iData = 1;
    std::vector<WORD> ids;
    if ((def.bFlags & kVarFlagHasIds) != 0) {
        if (cbBuffer < 2 || cbBuffer < 2u + 2u * pData[1])
            return -1;
        for (UINT i = 0; i < pData[1]; ++i)
            ids.push_back(WdsGetU16(pData + 2 + 2 * i));
        iData = 2 + 2 * pData[1];
        def.pIds = ids.data();
        def.nIds = UINT(ids.size());
    }
    def.pData = pData + iData;
    def.cbData = cbBuffer - iData;
    std::vector<BYTE> code = EngVarCodeMake(def);
    if (code.empty())
        return -1;
    g_engInsertSeams.codes.push_back(std::move(code));
    for (WORD id : ids)
        if (id != 0 && g_eng.pfx.pArea != nullptr)
            (void)incrementPrefixCount(g_eng.pfx.pArea, id);
    return g_engInsertSeams.nInsertResult;
}

// SEAM: records the code and answers stop; the full rule walks on by the code's level, the
// edit state and the link test.
int EngInsertWalkStop(WORD wCode, BYTE /*bPropFlags*/, BYTE /*bLevel*/)
{
    EngSeamRecord("EngInsertWalkStop", wCode);
    return 1;
}

// SEAM: the factor the test set; the full routine scales by the current view's vertical
// resolution.
LONG EngMulDocUnit(LONG n)
{
    return n * g_engInsertSeams.lDocUnitFactor;
}

// SEAM: keeps the address; the handler will start the browser on it.
int WebLaunchWebBrowser(CQMToken* pToken)
{
    EngSeamRecord("WebLaunchWebBrowser", pToken->m_wNumber);
    if (pToken->IsParamTypeN(0) && pToken->ParamPointer(0) != nullptr)
        g_engInsertSeams.browsed.emplace_back(static_cast<const char*>(pToken->ParamPointer(0)));
    return 0;
}
