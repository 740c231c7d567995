// fontcodes.cpp: face and size changes of the two font channels.
#include "format/handlers/fontcodes.h"

#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/codes.h"
#include "engine/fontlists.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/interp/codeview.h"
#include "format/interp/interp.h"
#include "platform/maker/dam/dam.h"

namespace {

// The data of a font code, after its packet list: eight bytes {size or 0, 0, actual font, used
// size}, the face's packet the first listed id; a size code that lists no packet keeps the face
// in force. Codes of six or four data bytes (an earlier short form) hold the actual font in their
// second word and no used size.
constexpr UINT kLongFormData = 8;
constexpr UINT kLongActualAt = 4;
constexpr UINT kLongUsedSizeAt = 6;
constexpr UINT kShortActualAt = 2;

struct FONTCODEFIELDS {
    WORD wPacket;      // 0: the channel's face stays
    WORD wSize;        // a size code's size
    BYTE* pActual;     // the actual-font number word, or null when the code has no room for it
    BYTE* pUsedSize;   // the used-size word of the long form, else null
};

// Reads a face (fFace) or size code's fields; false when its data is too short for its kind or
// a face names no packet.
bool ReadFontCode(bool fFace, BYTE bFlags, const BYTE* pIds, UINT nIds, BYTE* pData, UINT cbData,
                  FONTCODEFIELDS* pOut)
{
    *pOut = FONTCODEFIELDS{};
    pOut->wPacket = (bFlags & kVarFlagHasIds) != 0 && nIds != 0 && pIds != nullptr
                        ? WORD(pIds[0] | (pIds[1] << 8))
                        : 0;
    if (cbData >= kLongFormData) {
        pOut->pActual = pData + kLongActualAt;
        pOut->pUsedSize = pData + kLongUsedSizeAt;
    } else if (cbData >= kShortActualAt + 2) {
        pOut->pActual = pData + kShortActualAt;
    }
    if (fFace)
        return pOut->wPacket != 0;
    if (cbData < 2)
        return false;
    pOut->wSize = FmtGetWord(pData);
    return true;
}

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
    if (EngFontSizeEntry(iEntry, wSize, cur.wAttrs, cur.wAngle, &wFontId, 0, pLists, EngCurrentView()) != 0)
        return 1;
    cur.iEntry = iEntry;
    cur.wSize = wSize;
    cur.wFontId = wFontId;
    return 0;
}

} // namespace

bool FmtFontCodeRepeats(int iChannel, bool fFace, const FMTCODEVIEW& v)
{
    if (!v.fVar || !v.fWhole || v.pFlags == nullptr)
        return false;
    const bool fIds = (v.pFlags[0] & kVarFlagHasIds) != 0;
    FONTCODEFIELDS f{};
    if (!ReadFontCode(fFace, v.pFlags[0], fIds ? v.pFlags + 2 : nullptr, fIds ? v.pFlags[1] : 0, v.pData, v.cbData, &f))
        return false;
    const ENGCURFONT& cur = Channel(iChannel);
    const WORD wCurPacket = PacketOfEntry(cur.iEntry);
    if (fFace)
        return f.wPacket == wCurPacket;
    return f.wSize == cur.wSize && (f.wPacket == 0 || f.wPacket == wCurPacket);
}

int FmtFontChangeCode(int iChannel, bool fFace, int replay)
{
    FMTCODEVIEW v{};
    FMTHCODE c{};
    FONTCODEFIELDS f{};
    if (!FmtDecodeAfter(&v) || !FmtHandlerCode(&c) ||
        !ReadFontCode(fFace, c.pFlags[0], c.pIds, c.nIds, c.pData, c.cbData, &f))
        return ActMove;
    ENGCURFONT& cur = Channel(iChannel);
    const WORD wCurPacket = PacketOfEntry(cur.iEntry);
    const WORD wPacket = f.wPacket != 0 ? f.wPacket : wCurPacket;
    const WORD wSize = fFace ? cur.wSize : f.wSize;
    // A change replayed before any layout kept in it the font it replaces (one given at the
    // insertion point, on a line laid out before it went in) acts in a layout alone: the step
    // back over it (FmtFontCodeBack) has no saved font to put in force again, so its own font
    // would stay in force before it, and the next layout of its line would meet it as repeating
    // that font and delete it.
    if (replay != 0 && c.cbSaved < kFmtFontSaved)
        return ActMove;
    if (replay == 0) {
        if (FmtFontCodeRepeats(iChannel, fFace, v) && FmtKeepRedundantCodes() == 0)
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
    // The saved area may have moved the code: its fields are read again for the actual font.
    if (replay == 0 && FmtHandlerCode(&c) &&
        ReadFontCode(fFace, c.pFlags[0], c.pIds, c.nIds, c.pData, c.cbData, &f) && f.pActual != nullptr) {
        FmtPutWord(f.pActual, cur.wFontId);
        if (f.pUsedSize != nullptr)
            FmtPutWord(f.pUsedSize, cur.wSize);
    }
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
