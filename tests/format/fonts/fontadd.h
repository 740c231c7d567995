// fontadd.h: a test face's actual font at 12 points added to a font cache, for the tests that
// need actual fonts in a document's lists.
#pragma once

#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/qstr/convert.h"

#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The actual font of a face at 12 points on the font document, registered in the cache; its
// number.
inline WORD FntTestAddFont(COFTDocument& doc, const char* pszFace, FONTCACHE* pCache)
{
    OFTFontDescriptor d{};
    Q6azTowzN(d.szFace, pszFace, kOftFaceChars);
    d.fSize = 200;
    d.nSizeUnits = kOftSizeUnitsQMU;
    AFONTREC rec{};
    EXPECT_EQ(FntFillActualFont(&rec, doc.GetActualFont(d, 0), TRUE), 1);
    AFONTSCREEN scr{};
    FntMakeScreenRecord(rec, &scr);
    WORD w = 0xFFFF;
    EXPECT_EQ(FntAddActualFont(&rec, &scr, &w, pCache), 0);
    return w;
}

// A face at 12 points described from its actual font and listed in the current document's font
// list with a packet of its own: true with its entry in *piEntry and the entry in *pEntry.
inline bool FntTestListFace(const char* pszFace, FONTENTRY* pEntry, WORD* piEntry)
{
    COFTDocument* pDoc = g_eng.fontSel.curFontDoc;
    CActualFont* pFont = pDoc->GetDefaultFont(pszFace, 0, nullptr, 400, 0, 12.0f, kOftSizeUnitsPoints);
    if (pFont == nullptr)
        return false;
    *pEntry = FONTENTRY{};
    const int nDesc = FntDescFromActualFont(pEntry, pFont);
    pDoc->DeleteActualFont(pFont);
    return nDesc == 1 && EngFontPacketGetOrAdd(pEntry, piEntry, g_eng.pfx.fonts.apLists[0], g_eng.pfx.pArea) == 1;
}

// A font packet of the current document read back: its entry (header values, names) and the
// face name its names begin with; fRead false when the id names no readable font packet.
struct FNTTESTPACKET {
    bool fRead = false;
    FONTENTRY entry{};
    std::u16string strFace;
};
inline FNTTESTPACKET FntTestReadPacket(WORD wId)
{
    FNTTESTPACKET pk;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (getPrefixType(pArea, wId) != kEngFontPacketType)
        return pk;
    const LONG cb = getPrefixSize(pArea, wId);
    std::vector<BYTE> bytes(size_t(cb > 0 ? cb : 0));
    if (bytes.empty() || readPrefixData(pArea, wId, 0, bytes.data(), cb) != cb ||
        EngFontEntryFromPacket(&pk.entry, bytes.data(), cb) != 0)
        return pk;
    for (size_t i = kEngFontHeaderBytes; i + 1 < bytes.size() && (bytes[i] | bytes[i + 1]) != 0; i += 2)
        pk.strFace.push_back(char16_t(WdsGetU16(&bytes[i])));
    pk.fRead = true;
    return pk;
}
