// headers.cpp: header, footer and watermark codes.
#include "format/handlers/headers.h"

#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/packetuseseams.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/handlers/pagecodes.h"
#include "format/handlers/structstate.h"
#include "format/interp/interp.h"
#include "platform/maker/wds/wds.h"

namespace {

// Keeps the header, footer and watermark slots in force as the cursor passes their codes. Going
// forward, the code's saved area first takes the slot being replaced, then the slot takes the
// code's packet, flags and occurrence; going back, the saved slot is put in force again. Both
// directions register the packet's use and report a changed page setting.
constexpr BYTE kHdrLastKind = 6;
constexpr BYTE kHdrFirstWatermark = 4;
constexpr int kHdrStyleRefused = 2;
constexpr WORD kHdrTwoPackets = 0x0100;

// Packs the slot into seven bytes without padding: packet at 0, flags at 2, wSubdocWord at 3,
// count at 5. HdrGetSlot reads the same offsets, so the two must change together.
void HdrPutSlot(BYTE* p, const FMTHFSLOT& s)
{
    FmtPutWord(p, s.wPacket);
    p[2] = s.bFlags;
    FmtPutWord(p + 3, s.wSubdocWord);
    FmtPutWord(p + 5, s.wCount);
}

FMTHFSLOT HdrGetSlot(const BYTE* p)
{
    return FMTHFSLOT{FmtGetWord(p), p[2], FmtGetWord(p + 3), FmtGetWord(p + 5)};
}

void HdrRegister(const FMTHCODE& c, BYTE bKind)
{
    const WORD wPacket = c.nIds != 0 ? FmtGetWord(c.pIds) : WORD(0);
    if (wPacket == 0)
        return;
    EngRegisterPacketUse(wPacket, EngTextCursorOffset());
    if ((g_fmt.bStyleTrack & kFmtStyleTracking) != 0) {
        const WORD wWord = WORD((bKind << 8) | kFmtHeaderGroup);
        // Two ids raise the high byte by one: kind 2 passes 0x02 there with one id and 0x03 with
        // two.
        EngCallHook(g_engHooks.pfnStyleTreePassCode, wPacket, c.nIds >= 2 ? WORD(wWord + kHdrTwoPackets) : wWord);
    }
}

// The work inside the reformat range before the slot is taken: ActMove to go on, else the
// action that ends the call.
int HdrPrepare(FMTHCODE* pCode, BYTE bKind)
{
    FMTSTRUCTSTATE& s = g_fmtStruct;
    if (!FmtHandlerSizeSaved(pCode, kFmtHfSlotBytes))
        return ActIgnore;
    FMTHCODE& c = *pCode;
    const FMTHFSLOT& slot = s.hfSlots[bKind];
    if ((*c.pFlags & kFmtHeaderPageBits) != 0) {
        if (FmtCodeHasPacketIds(1, c.pFlags, c.cbTotal) != 0)
            return ActDelete;
        if (c.nIds >= 2 && FmtGetWord(c.pIds + 2) != 0) {
            const WORD wSecond = FmtGetWord(c.pIds + 2);
            // The second packet stays only while styles are tracked and the hook answers something
            // other than 2. Zeroing its id afterwards keeps a later pass from deleting it again.
            if ((g_fmt.bStyleTrack & kFmtStyleTracking) == 0 ||
                EngCallHook(g_engHooks.pfnStyleTreeQueryPacket, 0, wSecond) == kHdrStyleRefused) {
                if (g_eng.pfx.pArea != nullptr)
                    (void)deletePrefix(g_eng.pfx.pArea, wSecond);
                FmtPutWord(c.pIds + 2, 0);
            }
        }
    } else {
        const WORD wPacket = c.nIds != 0 ? FmtGetWord(c.pIds) : WORD(0);
        // The code has no page bits in this branch, so it repeats only a slot that has none either
        // and holds the same packet.
        const bool bSame = wPacket == slot.wPacket && (*c.pFlags & kFmtHeaderPageBits) == (slot.bFlags & kFmtHeaderPageBits);
        if (bSame && FmtKeepRedundantCodes() == 0)
            return ActDelete;
    }
    HdrPutSlot(c.pSaved, slot);
    return ActMove;
}

} // namespace

int FmtHeaderCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return ActMove;
    const BYTE bKind = BYTE(c.wCode >> 8);
    if (bKind > kHdrLastKind)
        return ActIgnore;
    FMTSTRUCTSTATE& s = g_fmtStruct;
    // During a reformat the preparation runs even in replay; otherwise a replay leaves the saved
    // area as it is.
    if (replay == 0 || (g_eng.doc.bFmtFlags & kEngFmtReformat) != 0) {
        const int iAction = HdrPrepare(&c, bKind);
        if (iAction != ActMove)
            return iAction;
    }
    FMTHFSLOT& slot = s.hfSlots[bKind];
    slot.wPacket = c.nIds != 0 ? FmtGetWord(c.pIds) : WORD(0);
    slot.bFlags = *c.pFlags;
    // The code's first data byte is the occurrence of its text (odd pages 0x01, even 0x02); the
    // page areas are placed by it.
    slot.wSubdocWord = c.cbData != 0 ? c.pData[0] : WORD(0);
    slot.wCount = WORD(slot.wCount + 1);
    HdrRegister(c, bKind);
    FmtPageSettingChanged();
    // Kind 0 sets 0x02 and kind 6 sets 0x80, the byte's top bit.
    s.bPageFlags |= BYTE(0x02u << bKind);
    if (bKind >= kHdrFirstWatermark)
        ++s.cWatermarks;
    return ActMove;
}

void FmtHeaderBack()
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return;
    const BYTE bKind = BYTE(c.wCode >> 8);
    if (bKind > kHdrLastKind || c.cbSaved < kFmtHfSlotBytes)
        return;
    FMTSTRUCTSTATE& s = g_fmtStruct;
    // The whole slot comes back, so wCount also returns to its value before the code.
    s.hfSlots[bKind] = HdrGetSlot(c.pSaved);
    if (bKind >= kHdrFirstWatermark && s.cWatermarks != 0)
        --s.cWatermarks;
    HdrRegister(c, bKind);
    FmtPageSettingChanged();
}
