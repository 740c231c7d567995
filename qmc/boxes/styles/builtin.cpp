// builtin.cpp: predefined fill and border styles written again into their packets.
#include "boxes/styles/builtin.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/styles/borderstyle.h"
#include "boxes/styles/fillstyle.h"
#include "engine/engstate.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"

namespace {

// The packet's child-id count, its two bytes before the name and the name's stored length; false
// when the packet cannot be read that far.
bool BiNameOf(DWORD dwId, BYTE bType, BYTE abFlags[2], SHORT* pnLength)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || getPrefixType(pArea, dwId) != bType)
        return false;
    LONG cb = 0;
    BYTE* p = PfxReadWholePacket(pArea, dwId, &cb);
    if (p == nullptr)
        return false;
    // Skips the child ids, two bytes each. With two ids at is 4, the flag bytes are at 10 and 11
    // and the length at 12, so 14 bytes are needed. A packet too short for its count gets at = cb,
    // which fails the next test.
    const LONG at = cb >= 2 ? 2 * LONG(WdsGetU16(p)) : cb;
    const bool bOk = at + 10 <= cb;
    if (bOk) {
        abFlags[0] = p[at + 6];
        abFlags[1] = p[at + 7];
        *pnLength = SHORT(WdsGetU16(p + at + 8));
    }
    EngHeapFree(p);
    return bOk;
}

}  // namespace

void BoxMakeBuiltInContent(DWORD dwId)
{
    BYTE abFlags[2] = {};
    SHORT n = 0;
    // A positive length is a user's name, and numbers below the last predefined fill have no
    // definition to restore.
    if (!BiNameOf(dwId, kPfxTypeFillStyle, abFlags, &n) || n > 0 || n < kFillStylePredefinedLast)
        return;
    FILLSTYLE* p = BoxNewFillStyle();
    if (p == nullptr)
        return;
    BoxFillStyleDefaults(p, ENGCOUNTEDTEXT{n, nullptr});
    BoxApplyPredefinedFill(p, n);
    // Put back after the defaults, which clear the whole record.
    p->bFlags1 = abFlags[0];
    p->bFlags2 = abFlags[1];
    // A temporary edit serves only to pass id and record to the writer; the record is freed
    // separately below.
    FILLEDIT edit{0, 0, 0, WORD(dwId), p};
    (void)BoxWriteFillStyle(&edit);
    BoxFreeFillStyle(p);
}

void BoxMakeBuiltInAttributes(DWORD dwId)
{
    BYTE abFlags[2] = {};
    SHORT n = 0;
    // Accepts lengths 0 to -14, the range BoxApplyNumberedBorderStyle handles once negated.
    if (!BiNameOf(dwId, kPfxTypeBorderStyle, abFlags, &n) || n > 0 || n < -kBorderStyleNumberedLast)
        return;
    BORDERDATA* p = BoxNewBorderData();
    if (p == nullptr)
        return;
    BoxBorderDataDefaults(p, ENGCOUNTEDTEXT{n, nullptr});
    BoxApplyNumberedBorderStyle(p, -n);
    // These two bytes belong to the packet, not to the numbered style, so the stored values
    // replace those of the fresh record.
    p->bReserved = abFlags[0];
    p->bStyleFlags = abFlags[1];
    (void)BoxWriteBorderStyle(WORD(dwId), p);
    BoxFreeBorderData(p);
}
