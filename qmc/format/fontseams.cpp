// fontseams.cpp: stand-ins of the formatter's font routines for quick font and the system
// style copier. Each records its call in the seam log.
#include "format/fontseams.h"

#include "dialogs/21/fontsample.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"

// SEAM: keeps the call and makes an empty font packet with one use, for the system style
// copier, whose built-in fonts pass a companion packet where the builder reads a character set.
// The full builder is BoxFontPacketFromParams (boxes/fontpacket.h), which the font commands and
// quick font use; the copier moves to it when the built-in font table lands.
WORD FntMakeFontPacket(const CQMToken* pToken, int nParams, int nSize, BYTE bAttr, int nAngle)
{
    EngSeamRecord("FntMakeFontPacket", nParams);
    FNTPACKETCALL call{nParams, pToken != nullptr ? UINT(pToken->m_cParams) : 0u};
    if (pToken != nullptr && pToken->ParamIsString(0) && pToken->ParamPointer(0) != nullptr)
        call.strFace = static_cast<const char16_t*>(pToken->ParamPointer(0));
    for (int i = 1; i < nParams; ++i)
        call.values.push_back(pToken != nullptr && pToken->HasParam(UINT(i)) ? pToken->ParamValue(UINT(i)) : 0);
    call.nSize = nSize;
    call.bAttr = bAttr;
    call.nAngle = nAngle;
    call.fAlternate = g_fntSeams.fAlternateFace;
    if (!g_fntSeams.fMakeFails && g_eng.pfx.pArea != nullptr)
        call.wId = WORD(newPrefix(g_eng.pfx.pArea, kFntPacketType, 0, 0));
    g_fntSeams.calls.push_back(call);
    return call.wId;
}

// SEAM: a name that carries the number; the formatter's table of built-in fonts replaces it.
std::u16string FntBuiltInFaceName(WORD wNumber)
{
    EngSeamRecord("FntBuiltInFaceName", wNumber);
    return u"Builtin" + std::u16string(1, char16_t(u'0' + wNumber % 10));
}

// SEAM: as FntBuiltInFaceName for the alternate script.
std::u16string FntBuiltInAltFaceName(WORD wNumber)
{
    EngSeamRecord("FntBuiltInAltFaceName", wNumber);
    return u"AltBuiltin" + std::u16string(1, char16_t(u'0' + wNumber % 10));
}

void FntGetFontMetrics(FONTSAMPLE* pSample)
{
    EngSeamRecord("FntGetFontMetrics", pSample != nullptr ? pSample->bKind : -1);
}
