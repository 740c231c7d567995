// fontcachetest.h: the fixture of the font-cache tests: one document's font cache over lists of
// its own, and a font document at 1200 dots per inch made current, with the fixed-metric test
// faces each test registers.
#pragma once

#include "engine/enginetest.h"

#include "format/fonts/actualfont.h"
#include "format/fonts/fontadd.h"
#include "format/fonts/fontcache.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/qstr/convert.h"

class FontCacheFixture : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(DAMinit(&m_actual, sizeof(AFONTREC), 5 * sizeof(AFONTREC)));
        ASSERT_TRUE(DAMinit(&m_width, sizeof(WIDTHREC), 5 * sizeof(WIDTHREC)));
        ASSERT_TRUE(DAMinit(&m_screen, sizeof(AFONTSCREEN), 5 * sizeof(AFONTSCREEN)));
        m_cache.actualList = &m_actual;
        m_cache.widthList = &m_width;
        m_cache.screenList = &m_screen;
        m_cache.mapCache = m_maps;
        FntResetMapCache(&m_cache);
        g_eng.fontSel.curFontDoc = &m_doc;
    }
    void TearDown() override
    {
        FntFreeWidthTables(&m_cache);
        DAMreset(&m_actual);
        DAMreset(&m_screen);
        g_eng.fontSel.curFontDoc = nullptr;
        OftClearTestFaces();
        EngineTest::TearDown();
    }
    // The actual font of a face at 12 points, registered; its number.
    WORD Add(const char* pszFace) { return FntTestAddFont(m_doc, pszFace, &m_cache); }
    AFONTREC Rec(WORD w)
    {
        AFONTREC r{};
        EXPECT_TRUE(DAMcopy(&m_actual, w, &r));
        return r;
    }

    COFTDocument m_doc{nullptr, nullptr};
    DAMLIST m_actual{}, m_width{}, m_screen{};
    FNTMAPCACHEENTRY m_maps[kFntMapCacheSize]{};
    FONTCACHE m_cache{};
};
