// substfont_test.cpp: substitute fonts for the 16-bit characters the current font lacks, over
// the document's font lists with fixed-metric test faces.
#include "format/fonts/fontcachetest.h"

#include "core/qmexception.h"
#include "engine/fontlists.h"
#include "engine/widthlocks.h"
#include "format/fmtstate.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "format/state/substfont.h"
#include "format/state/widewidth.h"
#include "display/viewstate.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/qstr/convert.h"
#include "display/dspstate.h"

namespace {

constexpr char kBaseFace[] = "QM Subst Base";   // sets 0 only: lacks the set-1 characters
constexpr char kWideFace[] = "QM Subst Wide";   // sets 0 and 1, wider

class SubstFont : public FontCacheFixture {
protected:
    void SetUp() override
    {
        FontCacheFixture::SetUp();
        FmtStateReset();
        OFTTESTFACE f;
        f.strName = kBaseFace;
        f.sets = {0};
        OftRegisterTestFace(f);
        f.strName = kWideFace;
        f.nAdvance = 700;
        f.sets = {0, 1};
        OftRegisterTestFace(f);
        // The document's font lists are the fixture's.
        for (int i = 1; i <= 3; ++i)
            m_saved[i] = g_eng.pfx.fonts.apLists[i];
        g_eng.pfx.fonts.apLists[1] = &m_actual;
        g_eng.pfx.fonts.apLists[2] = &m_width;
        g_eng.pfx.fonts.apLists[3] = &m_screen;
        m_base = Add(kBaseFace);
        m_wide = Add(kWideFace);
        // A set-1 character the wide face's encoding gives a width and the base face lacks.
        MakeCurrent(m_wide);
        for (WCHAR16 ch = 0x0100; ch < 0x0200 && m_chSetOne == 0; ++ch) {
            WORD w = 0;
            if (FmtLookupWidth(g_fmt.widthRec, ch, 0, 0, 0, &w) != 0)
                m_chSetOne = ch;
        }
        ASSERT_NE(m_chSetOne, 0);
        MakeCurrent(m_base);
        WORD w = 0;
        ASSERT_EQ(FmtLookupWidth(g_fmt.widthRec, m_chSetOne, 0, 0, 0, &w), 0);
        ASSERT_FALSE(m_doc.HasCharacter(Rec(m_base).font, m_chSetOne));
    }
    void TearDown() override
    {
        for (int i = 1; i <= 3; ++i)
            g_eng.pfx.fonts.apLists[i] = m_saved[i];
        FmtStateReset();
        FontCacheFixture::TearDown();
    }
    // Makes font w the current font of both width sources, as selecting it does.
    void MakeCurrent(WORD w)
    {
        ASSERT_EQ(EngBuildWidthRecords(w, FALSE, &m_cache, 0xFFFF), 0);
        const WIDTHREC* p = EngLockWidthRecord(Rec(w).widthRecIndex, &m_width);
        ASSERT_NE(p, nullptr);
        FMTSTATE& f = g_fmt;
        f.widthRec = f.widthRec2 = p;
        f.fixedPitch = f.fixedPitch2 = 0;
        f.charSpacing = f.charSpacing2 = 0;
        f.currentFont = w;
        f.substSetKey = 0xFF;
        f.substFont = 0xFFFF;
        f.substLocked = 0xFFFF;
    }

    DAMLIST* m_saved[4]{};
    WORD m_base = 0xFFFF;
    WORD m_wide = 0xFFFF;
    WCHAR16 m_chSetOne = 0;
};

// The current font answers 1; another font is locked for both sources once; a font the lists
// do not hold is an engine failure with code 1.
TEST_F(SubstFont, UsingAFontAsTheSubstitute)
{
    EXPECT_EQ(FmtUseSubstFont(m_base, TRUE, &m_cache), 1);
    EXPECT_EQ(g_fmt.substRec, nullptr) << "nothing is locked for the current font";

    EXPECT_EQ(FmtUseSubstFont(m_wide, TRUE, &m_cache), 0);
    ASSERT_NE(g_fmt.substRec, nullptr);
    EXPECT_EQ(g_fmt.substRec, g_fmt.substRec2);
    EXPECT_EQ(g_fmt.substLocked, m_wide);
    EXPECT_EQ(g_fmt.substWidth, Rec(m_wide).avgWidth);
    const WORD cLocks = g_fmt.substRec->lockCount;
    EXPECT_EQ(FmtUseSubstFont(m_wide, TRUE, &m_cache), 0);
    EXPECT_EQ(g_fmt.substRec->lockCount, cLocks) << "the font locked last is not locked again";

    try {
        FmtUseSubstFont(WORD(m_wide + 5), TRUE, &m_cache);
        ADD_FAILURE() << "an unknown font was used";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), 1);
    }
}

// The substitute draws on the screen with the current font: its display slot is made for the
// view's zoom when it becomes the substitute, and is left alone while it fits.
TEST_F(SubstFont, TheSubstitutesDisplaySlotFollowsTheZoom)
{
    VIEWSTATE view{};
    VIEWSTATE* pSaved = g_dsp.pView;
    g_dsp.pView = &view;
    struct ROW {
        WORD wZoom;
        WORD wSlotZoom;    // the zoom the slot is made for afterwards
    };
    const ROW rows[] = {{100, 100}, {200, 200}, {0, 100}, {75, 75}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.wZoom);
        view.wZoom = r.wZoom;
        g_fmt.substLocked = 0xFFFF;   // locked afresh, as a new substitute is
        EXPECT_EQ(FmtUseSubstFont(m_wide, TRUE, &m_cache), 0);
        AFONTSCREEN screen{};
        ASSERT_TRUE(DAMcopy(&m_screen, m_wide, &screen));
        EXPECT_EQ(screen.wZoomPercent, r.wSlotZoom);
        ASSERT_NE(screen.font, nullptr);
        EXPECT_EQ(screen.font->Zoom(), r.wSlotZoom);
    }
    // The current font's own slot is not touched by using it.
    AFONTSCREEN base{};
    ASSERT_TRUE(DAMcopy(&m_screen, m_base, &base));
    EXPECT_EQ(FmtUseSubstFont(m_base, TRUE, &m_cache), 1);
    AFONTSCREEN after{};
    ASSERT_TRUE(DAMcopy(&m_screen, m_base, &after));
    EXPECT_EQ(after.font, base.font);
    g_dsp.pView = pSaved;
}

// A font paired to show its lowercase through another stands for that font when the link is
// followed.
TEST_F(SubstFont, ALinkedFontIsFollowed)
{
    AFONTREC rec = Rec(m_wide);
    rec.pairFlags = kFntPairReduced;
    rec.pairPartner = m_base;
    ASSERT_TRUE(DAMreplace(&m_actual, m_wide, &rec));
    EXPECT_EQ(FmtUseSubstFont(m_wide, TRUE, &m_cache), 1) << "followed to the current font";
    EXPECT_EQ(FmtUseSubstFont(m_wide, FALSE, &m_cache), 0) << "not followed";
}

// A character the current font lacks measures as the substitute font itself measures it, and
// the set key keeps that font for the next character of the set.
TEST_F(SubstFont, ALackingCharacterMeasuresWithTheSubstitute)
{
    MakeCurrent(m_wide);
    const WORD wOwn = FmtWideWidth(m_chSetOne);
    MakeCurrent(m_base);
    const WORD wFallback = FmtWideWidth(0x0241);   // set 2: no face has it, the first entry
    ASSERT_NE(wOwn, wFallback) << "the fixture must tell the two apart";

    g_fmt.substSetKey = 1;
    g_fmt.substFont = m_wide;
    EXPECT_EQ(FmtWideWidth(m_chSetOne), wOwn);
    EXPECT_EQ(FmtWideWidth2(m_chSetOne), wOwn);
    EXPECT_EQ(g_fmt.substLocked, m_wide);

    g_fmt.currentFont = 0xFFFF;   // without a current font no substitute is asked
    WORD w = 0;
    EXPECT_EQ(FmtSubstWidth(m_chSetOne, FALSE, &w), 0);
}

// With nothing cached the library's chain or the document's fonts find the face that has the
// character; the set key then remembers a font that has it.
TEST_F(SubstFont, TheChainFindsAFontThatHasTheCharacter)
{
    WORD w = 0;
    ASSERT_EQ(FmtSubstWidth(m_chSetOne, FALSE, &w), 1);
    EXPECT_NE(w, 0);
    if (g_fmt.substSetKey == 1) {
        EXPECT_TRUE(m_doc.HasCharacter(Rec(g_fmt.substFont).font, m_chSetOne));
    } else {
        EXPECT_EQ(g_fmt.substLocked, m_wide) << "the document's own font with the character";
    }
}

// Emptying the width list (a second prefix load, a document's release) takes every formatter
// pointer into it along: the next measure locks the records anew instead of reading freed ones.
TEST_F(SubstFont, FreedWidthTablesLeaveNoPointerBehind)
{
    MakeCurrent(m_wide);
    const WORD wOwn = FmtWideWidth(m_chSetOne);
    MakeCurrent(m_base);
    g_fmt.substSetKey = 1;
    g_fmt.substFont = m_wide;
    ASSERT_EQ(FmtWideWidth(m_chSetOne), wOwn);
    ASSERT_NE(g_fmt.substRec, nullptr);
    ASSERT_EQ(g_fmt.substLocked, m_wide);

    FntFreeWidthTables(&m_cache);
    EXPECT_EQ(g_fmt.widthRec, nullptr);
    EXPECT_EQ(g_fmt.widthRec2, nullptr);
    EXPECT_EQ(g_fmt.substRec, nullptr);
    EXPECT_EQ(g_fmt.substRec2, nullptr);
    EXPECT_EQ(g_fmt.substLocked, 0xFFFF);
    EXPECT_EQ(g_fmt.substFont, 0xFFFF);

    // The current font's record made and locked again, as the next font selection does, with
    // the substitution's state left as the freeing left it: the lacking character is measured
    // by a substitute found anew, through a record of the new list.
    for (WORD w : {m_base, m_wide}) {
        AFONTREC rec = Rec(w);
        rec.widthRecIndex = kFntNotBuilt;
        ASSERT_TRUE(DAMreplace(&m_actual, w, &rec));
    }
    ASSERT_EQ(EngBuildWidthRecords(m_base, FALSE, &m_cache, 0xFFFF), 0);
    g_fmt.widthRec = g_fmt.widthRec2 = EngLockWidthRecord(Rec(m_base).widthRecIndex, &m_width);
    ASSERT_NE(g_fmt.widthRec, nullptr);
    const WORD wAgain = FmtWideWidth(m_chSetOne);
    ASSERT_NE(g_fmt.substRec, nullptr);
    EXPECT_NE(g_fmt.substLocked, 0xFFFF);
    bool bInList = false;
    for (DWORD i = 0; i < m_width.cRecords; ++i)
        bInList = bInList || EngListRecord(&m_width, i) == g_fmt.substRec;
    EXPECT_TRUE(bInList) << "the substitute's record is one of the new list";
    EXPECT_NE(wAgain, FmtWideWidth(0x0241)) << "measured by a substitute, not the fallback entry";
}

}  // namespace
