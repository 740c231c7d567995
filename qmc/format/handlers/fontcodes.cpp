// fontcodes.cpp: face and size changes of the two font channels.
#include "format/handlers/fontcodes.h"

#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/interp/interp.h"
#include "platform/maker/dam/dam.h"

namespace {

constexpr UINT kFacePacketAt = 2;
constexpr UINT kSizeAt = 4;
constexpr UINT kActualAt = 6;
constexpr UINT kSizePacketAt = 8;

ENGCURFONT& Channel(int iChannel)
{
    return iChannel == kFmtFontSecond ? g_eng.curFont2 : g_eng.curFont;
}

WORD PacketOfEntry(WORD iEntry)
{
    FONTENTRY e{};
    FONTLISTS& lists = g_eng.pfx.fonts;
    if (lists.apLists[0] == nullptr || iEntry == 0xFFFF || !DAMcopy(lists.apLists[0], iEntry, &e))
        return 0;
    return e.wPacketId;
}

// Makes entry iEntry at wSize the channel's font: the main font through EngFontMakeCurrent
// (which applies it), the second font through its size entry. 0, or 1 when it cannot be had.
int MakeCurrent(int iChannel, WORD iEntry, WORD wSize)
{
    FONTLISTS* pLists = &g_eng.pfx.fonts;
    if (iChannel == kFmtFontMain)
        return EngFontMakeCurrent(pLists, iEntry, wSize);
    ENGCURFONT& cur = g_eng.curFont2;
    WORD wFontId = 0;
    if (EngFontSizeEntry(iEntry, wSize, cur.wAttrs, cur.wAngle, &wFontId, 0, pLists, g_eng.pView) != 0)
        return 1;
    cur.iEntry = iEntry;
    cur.wSize = wSize;
    cur.wFontId = wFontId;
    return 0;
}

} // namespace

bool FmtFontCodeRepeats(int iChannel, bool fFace, const BYTE* pData, UINT cbData)
{
    if (cbData < (fFace ? kFmtFontFaceData : kFmtFontSizeData))
        return false;
    const ENGCURFONT& cur = Channel(iChannel);
    if (fFace)
        return FmtGetWord(pData + kFacePacketAt) == PacketOfEntry(cur.iEntry);
    return FmtGetWord(pData + kSizeAt) == cur.wSize && cbData == kFmtFontFaceData;
}

int FmtFontChangeCode(int iChannel, bool fFace, int replay)
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbData < (fFace ? kFmtFontFaceData : kFmtFontSizeData))
        return ActMove;
    ENGCURFONT& cur = Channel(iChannel);
    const WORD wCurPacket = PacketOfEntry(cur.iEntry);
    const WORD wPacket = FmtGetWord(c.pData + (fFace ? kFacePacketAt : kSizePacketAt));
    const WORD wSize = fFace ? cur.wSize : FmtGetWord(c.pData + kSizeAt);
    if (replay == 0) {
        const bool fSame = FmtFontCodeRepeats(iChannel, fFace, c.pData, c.cbData);
        if (fSame && FmtKeepRedundantCodes() == 0)
            return ActDelete;
        if (FmtHandlerSizeSaved(&c, kFmtFontSaved)) {
            FmtPutWord(c.pSaved, cur.iEntry);
            FmtPutWord(c.pSaved + 2, cur.wAttrs);
            FmtPutWord(c.pSaved + 4, wCurPacket);
            FmtPutWord(c.pSaved + 6, cur.wSize);
            FmtPutWord(c.pSaved + 8, cur.wFontId);
        }
    }
    WORD iEntry = cur.iEntry;
    if (wPacket != wCurPacket &&
        EngFontPacketList(wPacket, &iEntry, &g_eng.pfx.fonts, g_eng.pfx.pArea) != 0)
        return ActMove;
    if (MakeCurrent(iChannel, iEntry, wSize) != 0)
        return ActMove;
    if (replay == 0)
        FmtPutWord(c.pData + kActualAt, cur.wFontId);
    ++g_fmt.docCharCount;
    return ActMove;
}

int FmtFontSizeCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    return FmtFontChangeCode(kFmtFontMain, false, replay);
}

int FmtFont2SizeCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    return FmtFontChangeCode(kFmtFontSecond, false, replay);
}

int FmtFont2FaceCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    return FmtFontChangeCode(kFmtFontSecond, true, replay);
}

int FmtFontCodeBack(int iChannel)
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbSaved < kFmtFontSaved)
        return 0;
    ENGCURFONT& cur = Channel(iChannel);
    cur.wAttrs = FmtGetWord(c.pSaved + 2);
    if (MakeCurrent(iChannel, FmtGetWord(c.pSaved), FmtGetWord(c.pSaved + 6)) != 0) {
        cur.iEntry = FmtGetWord(c.pSaved);
        cur.wSize = FmtGetWord(c.pSaved + 6);
        cur.wFontId = FmtGetWord(c.pSaved + 8);
    }
    return 0;
}

int FmtFont2Back(BYTE* /*pData*/)
{
    return FmtFontCodeBack(kFmtFontSecond);
}
