// comment.cpp: the comment code.
#include "format/handlers/comment.h"

#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/packetuseseams.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/handlers/linestep.h"
#include "format/interp/codetable.h"
#include "format/interp/interp.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>

namespace {

constexpr LONG kCommentPacketHead = 4;
constexpr int kStyleRefused = 2;
constexpr SHORT kCommentLineUnits = 4;

// The comment's packet is there and holds at least its head.
bool PacketReads(WORD wPacket)
{
    BYTE ab[kCommentPacketHead];
    return g_eng.pfx.pArea != nullptr && readPrefixData(g_eng.pfx.pArea, wPacket, 0, ab, kCommentPacketHead) == kCommentPacketHead;
}

void Register(WORD wPacket)
{
    EngRegisterPacketUse(wPacket, EngTextCursorOffset());
    if ((g_fmt.bStyleTrack & kFmtStyleTracking) != 0)
        EngCallHook(g_engHooks.pfnStyleTreePassCode, wPacket, kFmtCommentCode);
}

} // namespace

// A comment stands inside the line being laid out: it takes the room of a line (draft view draws
// it as a box across that line, the line's text after it below the box) without closing the
// line's record, which holds the text on both sides of the code. Closed at the code, the line
// would be cut into records that name no text of their own, and none of the text would be drawn.
int FmtCommentCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return ActMove;
    const bool fFull = replay == 0 || (g_eng.doc.bFmtFlags & kEngFmtReformat) != 0;
    if (fFull) {
        if (FmtCodeHasPacketIds(1, c.pFlags, c.cbTotal) != 0)
            return ActDelete;
        if (c.nIds >= 2 && FmtGetWord(c.pIds + 2) != 0) {
            const WORD wStyle = FmtGetWord(c.pIds + 2);
            if ((f.bStyleTrack & kFmtStyleTracking) == 0 ||
                EngCallHook(g_engHooks.pfnStyleTreeQueryPacket, 0, wStyle) == kStyleRefused) {
                if (g_eng.pfx.pArea != nullptr)
                    (void)deletePrefix(g_eng.pfx.pArea, wStyle);
                FmtPutWord(c.pIds + 2, 0);
            }
        }
        // The line pair takes the area's first two words. Leaving the comment wrote its geometry
        // there and past it (its text's width, then the final width, which the balloon of its
        // icon reads): the area keeps that length, never cut back to the pair's.
        if (!FmtHandlerSizeSaved(&c, std::max<UINT>(kFmtLinePairBytes, c.cbSaved)))
            return ActMove;
        FmtCodeLineAdvancePair(c.pSaved);
    }
    if (c.nIds < 1 || c.cbSaved < kFmtLinePairBytes)
        return ActMove;
    if (f.bCommentLines != 0)
        ++f.layoutChangeCount;
    else
        FmtCodeLineRoom(kCommentLineUnits, SHORT(FmtGetWord(c.pSaved)));
    const WORD wPacket = FmtGetWord(c.pIds);
    if (!PacketReads(wPacket))
        return ActDelete;
    Register(wPacket);
    return ActMove;
}

int FmtCommentBack(BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.nIds < 1 || c.cbSaved < kFmtLinePairBytes)
        return 0;
    if (f.bCommentLines != 0)
        --f.layoutChangeCount;
    else
        FmtCodeLineRoom(-kCommentLineUnits, SHORT(-SHORT(FmtGetWord(c.pSaved))));
    const WORD wPacket = FmtGetWord(c.pIds);
    if (PacketReads(wPacket))
        Register(wPacket);
    return 0;
}

UINT FmtCodeExtraLength(WORD wCode)
{
    if (wCode == kFmtCommentCode)
        return kFmtLinePairBytes;
    const int cb = FmtCodeTableSavedLength(LOBYTE(wCode), HIBYTE(wCode));
    return cb > 0 ? UINT(cb) : 0;
}

DWORD FmtFirstLineRecord(LONG* plHeight, LONG* plTop)
{
    *plHeight = 0;
    *plTop = 0;
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    const DWORD cLines = EngListLaidOut(pLines);
    if (pLines->cbRecord < sizeof(DSPLINE) || cLines == 0)
        return 0;
    const auto* pFirst = static_cast<const DSPLINE*>(DAMlock(pLines, 0));
    if (pFirst != nullptr) {
        *plHeight = pFirst->heightNormal;
        *plTop = pFirst->topNormal;
    }
    (void)DAMlock(pLines, cLines - 1);
    return cLines;
}

LONG FmtWidestLine()
{
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    const DWORD cPages = EngListLaidOut(pPages);
    if (pPages->cbRecord < sizeof(DSPPAGE) || cPages == 0)
        return 0;
    const DWORD iCurrent = pPages->iCurrent;
    LONG lWidest = 0;
    for (DWORD i = 0; i < cPages; ++i) {
        if (const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(pPages, i)))
            lWidest = std::max<LONG>(lWidest, pPage->widestLine);
    }
    (void)DAMlock(pPages, iCurrent);
    return lWidest;
}
