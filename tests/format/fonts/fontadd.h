// fontadd.h: a test face's actual font at 12 points added to a font cache, for the tests that
// need actual fonts in a document's lists.
#pragma once

#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/qstr/convert.h"

#include <gtest/gtest.h>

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
