// tabrecord.cpp: the tab stops' definition bytes and the 20-byte tab records of the tab set's
// packet.
#include "format/breaks/tabrecord.h"

#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "format/handlers/tabset.h"
#include "platform/maker/wds/wds.h"

#include <cstring>

namespace {

// The two low bits of a definition with a record are the stop's alignment.
constexpr BYTE kTabDefAlignMask = 0x03;

}  // namespace

int FmtReadTabPacket(BYTE bRecord)
{
    FMTSTATE& f = g_fmt;
    f.tabRecord.fill(0);
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (f.tabPacket == 0 || pArea == nullptr)
        return 1;
    // A packet that ends inside the record holds no record: it reads as cleared, never as a
    // half record.
    const LONG lOffset = LONG(bRecord) * LONG(kFmtTabRecordBytes);
    if (readPrefixData(pArea, f.tabPacket, lOffset, f.tabRecord.data(), LONG(kFmtTabRecordBytes)) != LONG(kFmtTabRecordBytes)) {
        f.tabRecord.fill(0);
        return 1;
    }
    return 0;
}

int FmtTabRecord(UINT iIndex, BYTE* pbKind, BYTE* pRecord)
{
    if (iIndex < 1 || iIndex > kFmtTabDefStops)
        return 1;
    const FMTSTATE& f = g_fmt;
    if (f.tabStops[iIndex - 1] == -1)
        return 1;
    const BYTE bDef = f.tabKinds[iIndex - 1];
    *pbKind = bDef;
    if (bDef < kFmtTabDefWithRecord)
        return 0;
    (void)FmtReadTabPacket(bDef);
    if (pRecord != nullptr)
        std::memcpy(pRecord, f.tabRecord.data(), kFmtTabRecordBytes);
    return 0;
}

int FmtTabIndexAt(SHORT sStart, UINT* piIndex, BYTE* pbKind, BYTE* pbExtra)
{
    UINT iCursor = 0;
    UINT cBefore = 0;
    SHORT sStop = 0;
    BYTE bStopKind = 0;
    bool fFound = false;
    while (FmtTabSetNextStop(&iCursor, &sStop, &bStopKind) == 0) {
        if (sStop > sStart) {
            fFound = true;
            break;
        }
        ++cBefore;
    }
    *piIndex = cBefore + 1;
    BYTE bDef = 0;
    if (!fFound || FmtTabRecord(*piIndex, &bDef, nullptr) != 0)
        return 1;
    if (bDef < kFmtTabDefWithRecord) {
        *pbKind = BYTE(bDef >> 4);
        *pbExtra = 0;
        return 0;
    }
    *pbKind = BYTE(bDef & kTabDefAlignMask);
    *pbExtra = 1;
    return 0;
}
