// tabset.cpp: the tab-set code and the compact run encoding of the formatter's tab stops.
#include "format/handlers/tabset.h"

#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/interp/interp.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr UINT kTabHeaderBytes = 4;     // origin, base word, entry count
constexpr UINT kTabEntryBytes = 3;
constexpr BYTE kTabRunMax = 0x7F;
constexpr UINT kTabPacketBytes = 2;   // the packet id kept behind a saved set

struct TABENCODER {
    BYTE* pOut;
    UINT cEntries = 0;
    UINT iRunEntry = 0;           // the entry of the open run; valid while cRun != 0
    BYTE cRun = 0;
    WORD wRunDistance = 0;
    SHORT sRunFirst = 0;          // position of the run's first stop
    BYTE bKind = 0;

    void Put(BYTE k, WORD v)
    {
        BYTE* p = pOut + kTabHeaderBytes + kTabEntryBytes * cEntries++;
        p[0] = k;
        FmtPutWord(p + 1, v);
    }
    // A run that holds a single stop is that stop written plainly.
    void CloseRun()
    {
        if (cRun == 1) {
            BYTE* p = pOut + kTabHeaderBytes + kTabEntryBytes * iRunEntry;
            p[0] = bKind;
            FmtPutWord(p + 1, WORD(sRunFirst));
        }
        cRun = 0;
    }
};

} // namespace

UINT FmtTabSetEncode(BYTE* pBuffer)
{
    const FMTSTATE& f = g_fmt;
    TABENCODER e{pBuffer};
    UINT iCursor = 0;
    SHORT sPos = 0;
    SHORT sPrev = 0;
    BYTE bKind = 0;
    bool fFirst = true;
    while (FmtTabSetNextStop(&iCursor, &sPos, &bKind) == 0) {
        const WORD wDistance = WORD(sPos - sPrev);
        if (fFirst || bKind != e.bKind) {
            e.CloseRun();
            e.Put(bKind, WORD(sPos));
            e.bKind = bKind;
        } else if (e.cRun != 0 && wDistance == e.wRunDistance && e.cRun < kTabRunMax) {
            ++e.cRun;
            pBuffer[kTabHeaderBytes + kTabEntryBytes * e.iRunEntry] = BYTE(kFmtTabRun | e.cRun);
        } else {
            e.CloseRun();
            e.iRunEntry = e.cEntries;
            e.cRun = 1;
            e.wRunDistance = wDistance;
            e.sRunFirst = sPos;
            e.Put(BYTE(kFmtTabRun | 1), wDistance);
        }
        fFirst = false;
        sPrev = sPos;
    }
    e.CloseRun();
    pBuffer[0] = f.tabRelative;
    FmtPutWord(pBuffer + 1, f.tabBase);
    pBuffer[3] = BYTE(e.cEntries);
    return kTabHeaderBytes + kTabEntryBytes * e.cEntries;
}

int FmtTabSetNextStop(UINT* piCursor, SHORT* psPosition, BYTE* pbKind)
{
    const FMTSTATE& f = g_fmt;
    const UINT i = *piCursor;
    if (i >= kFmtTabStops || f.tabStops[i] == -1)
        return 1;
    *psPosition = f.tabStops[i];
    *pbKind = f.tabKinds[i];
    *piCursor = i + 1;
    return 0;
}

void FmtDefaultTabSet()
{
    FMTSTATE& f = g_fmt;
    for (UINT i = 0; i < kFmtTabStops; ++i) {
        f.tabStops[i] = SHORT((i + 1) * kFmtDefaultTabStep);
        f.tabKinds[i] = 0;
    }
    f.tabRelative = 0;
    f.tabBase = 0;
    f.tabPacket = 0;
}

const BYTE* FmtTabSetDecode(const BYTE* pData, UINT cbData)
{
    FMTSTATE& f = g_fmt;
    UINT cStops = 0;
    const BYTE* p = pData;
    if (cbData >= kTabHeaderBytes) {
        f.tabRelative = pData[0];
        f.tabBase = FmtGetWord(pData + 1);
        const UINT cEntries = std::min<UINT>(pData[3], (cbData - kTabHeaderBytes) / kTabEntryBytes);
        p = pData + kTabHeaderBytes;
        SHORT sPos = 0;
        BYTE bKind = 0;
        for (UINT i = 0; i < cEntries && cStops < kFmtTabStops; ++i, p += kTabEntryBytes) {
            const BYTE k = p[0];
            const WORD v = FmtGetWord(p + 1);
            if ((k & kFmtTabRun) == 0) {
                sPos = SHORT(v);
                bKind = k;
                f.tabStops[cStops] = sPos;
                f.tabKinds[cStops++] = bKind;
                continue;
            }
            for (UINT r = 0; r < UINT(k & kTabRunMax) && cStops < kFmtTabStops; ++r) {
                sPos = SHORT(sPos + v);
                f.tabStops[cStops] = sPos;
                f.tabKinds[cStops++] = bKind;
            }
        }
    }
    for (UINT i = cStops; i < kFmtTabStops; ++i) {
        f.tabStops[i] = -1;
        f.tabKinds[i] = 0;
    }
    f.layoutChangeCount = WORD(f.layoutChangeCount + (FmtSteppingBack() ? -1 : 1));
    return p;
}

int FmtTabSetCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbData < kTabHeaderBytes)
        return ActMove;
    // A code that lists packets names the packet of its stops' records first.
    const WORD wPacket = c.nIds != 0 ? FmtGetWord(c.pIds) : WORD(0);
    if (replay == 0) {
        BYTE abOld[kFmtTabSetMaxBytes + kTabPacketBytes];
        UINT cbOld = FmtTabSetEncode(abOld);
        const UINT cbCode = kTabHeaderBytes + kTabEntryBytes * c.pData[3];
        if (cbOld == cbCode && cbCode <= c.cbData && std::memcmp(abOld, c.pData, cbOld) == 0 &&
            wPacket == f.tabPacket && FmtKeepRedundantCodes() == 0)
            return ActDelete;
        // The packet in force goes behind the old set, so that the step back gives the records
        // back with the stops; an area without it (no packet was in force) reads as none.
        if (f.tabPacket != 0) {
            FmtPutWord(abOld + cbOld, f.tabPacket);
            cbOld += kTabPacketBytes;
        }
        if (FmtHandlerSizeSaved(&c, cbOld))
            std::memcpy(c.pSaved, abOld, cbOld);
    }
    FmtTabSetDecode(c.pData, c.cbData);
    f.tabPacket = wPacket;
    return ActMove;
}

int FmtTabSetBack(BYTE* /*pData*/)
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbSaved < kTabHeaderBytes)
        return 0;   // never taken forward outside replay: it holds no set to go back to
    FmtTabSetDecode(c.pSaved, c.cbSaved);
    const UINT cbSet = kTabHeaderBytes + kTabEntryBytes * c.pSaved[3];
    g_fmt.tabPacket = cbSet + kTabPacketBytes <= c.cbSaved ? FmtGetWord(c.pSaved + cbSet) : WORD(0);
    return 0;
}
