// counterref.cpp: the level array a counter reference names, and the stand-ins of the
// formatter's counter work.
#include "format/counterref.h"

#include "engine/codes.h"
#include "engine/counters.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"

namespace {

constexpr BYTE kCounterDefFlags = 8;
constexpr int kRetiredType = '.';

}  // namespace

int FmtCounterArrayByRef(WORD wRef, WORD** ppwLevels)
{
    *ppwLevels = nullptr;
    PFXAREA* pArea = PfxBoundArea();
    const int nType = getPrefixType(pArea, wRef);
    if (wRef == 0 || nType == 0 || nType == kRetiredType || getPrefixFlags(pArea, wRef) != kCounterDefFlags)
        return kFmtCounterNoArray;
    CTRRECORD* pRec = EngCounterValuesGet(&g_eng.counters, wRef);
    if (pRec == nullptr)
        return kFmtCounterNoArray;
    *ppwLevels = pRec->awLevels;
    return 0;
}

// SEAM: records the call; the formatter will step the built-in counters to the cursor.
void FmtBuiltInCountersUpdate()
{
    EngSeamRecord("FmtBuiltInCountersUpdate");
}

void FmtSetLevelMethod(UINT iLevel, UINT uMethod)
{
    // The code keeps the level 0-based; the formatter sizes and fills its saved area when it
    // first passes it.
    const BYTE abData[2] = {BYTE(iLevel > 0 ? iLevel - 1 : 0), BYTE(uMethod)};
    VARCODEDEF def{BYTE(kFmtLevelMethodCode & 0xFF), BYTE(kFmtLevelMethodCode >> 8), 0};
    def.pData = abData;
    def.cbData = sizeof abData;
    const std::vector<BYTE> code = EngVarCodeMake(def);
    EngInsertBytes(code.data(), DWORD(code.size()), 0);
}

// SEAM: records the call; the formatter's interpreter will take the code's content.
void FmtCodeContentStep(WORD wLength)
{
    EngSeamRecord("FmtCodeContentStep", wLength);
}
