// cursorslots_test.cpp: the cursor-state slots: which slots a mask copies, their valid bits, and
// the position kept around the copy.
#include "format/fonts/cursorstate.h"

#include "format/state/steptest.h"

#include "engine/fontlists.h"
#include "format/fonts/fontcmds.h"
#include "platform/maker/dam/dam.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks how formatter state is copied into the slots of g_fmtCursorState, how the font state is
// gathered from g_eng and g_fmt, and how font numbers lead to records of the actual-font list. The
// tests write inputs straight into those globals, make one call and read the result back. The
// fixture clears the cursor state on both sides of a test, while a test that swaps fonts, the
// highlight or the font list puts them back itself.
class CursorSlots : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        g_fmtCursorState = FMTCURSORSTATE{};
    }
    void TearDown() override
    {
        g_eng.doc.attrOnMask = 0;
        g_fmtCursorState = FMTCURSORSTATE{};
        StepTest::TearDown();
    }
};

TEST_F(CursorSlots, TheMaskChoosesTheSlotsAndTheStateBitsTheirValidBits)
{
    // Bits 0 and 1 of the flags are the state. A copied slot receives them shifted into its own
    // pair: bits 2-3 for the selection start, 4-5 for slot 2, 6-7 for slot 3. The pair is
    // replaced, not merged: 0x02 | 0x04 becomes 0x02 | 0x08, so the old 0x04 goes.
    struct ROW {
        const char* name;
        BYTE bStateBefore;
        BYTE bMask;
        BYTE bFlagsAfter;
    } rows[] = {
        {"selection start, state bit 1", 0x02 | 0x04, kFmtSlotSelStart, 0x02 | 0x08},
        {"selection start, both state bits", 0x03, kFmtSlotSelStart, 0x03 | 0x0C},
        {"slot 2, state bit 0", 0x01, kFmtSlotTwo, 0x01 | 0x10},
        {"slot 3 and the selection start", 0x01 | 0x80, kFmtSlotThree | kFmtSlotSelStart, 0x01 | 0x40 | 0x04},
        {"an empty mask copies nothing", 0x01 | 0x20, 0, 0x01 | 0x20},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Zeroed for each row, so a slot outside the mask must still read 0 below.
        g_fmtCursorState = FMTCURSORSTATE{};
        g_fmtCursorState.bFlags = row.bStateBefore;
        g_fmt.justifyKind = 3;
        g_fmt.settings.abTextColor[2] = 0x7F;
        FmtSaveCursorState(row.bMask, 0xFF);
        EXPECT_EQ(g_fmtCursorState.bFlags, row.bFlagsAfter);
        const bool fSel = (row.bMask & kFmtSlotSelStart) != 0;
        EXPECT_EQ(g_fmtCursorState.selStart.justifyKind, fSel ? 3 : 0);
        EXPECT_EQ(g_fmtCursorState.selStart.abColor[2], fSel ? 0x7F : 0);
        EXPECT_EQ(g_fmtCursorState.slot2.justifyKind, (row.bMask & kFmtSlotTwo) != 0 ? 3 : 0);
        EXPECT_EQ(g_fmtCursorState.slot3.justifyKind, (row.bMask & kFmtSlotThree) != 0 ? 3 : 0);
    }
}

TEST_F(CursorSlots, ThePositionIsRestoredAfterTheCopy)
{
    // The cursor starts at offset 2, between "ab" and the 0x88 code, and must be there again after
    // the save.
    Make({Ch("ab"), B(0x88), Ch("cd")}, 2);
    g_eng.doc.attrOnMask = 0x0400;
    FmtSaveCursorState(kFmtSlotSelStart, 1);
    EXPECT_EQ(Cursor(), 2u);
    EXPECT_EQ(g_fmtCursorState.selStart.wAttrWord, 0x0400);
}

TEST_F(CursorSlots, TheFontStateTakesTheChannelsAttributesColoursAndHighlight)
{
    // The sizes belong to the engine's global fonts, so they are kept here and written back at the
    // end.
    const WORD wMainBefore = g_eng.curFont.wSize;
    const WORD wSecondBefore = g_eng.curFont2.wSize;
    g_eng.curFont.wSize = 600;
    g_eng.curFont2.wSize = 480;
    g_eng.doc.attrOnMask = 0x1100;
    g_fmt.settings.abTextColor[0] = 9;
    g_fmt.settings.bTextShade = 50;
    FMTFONTSTATE st{};
    FmtGetFontState(&st);
    EXPECT_EQ(st.wMainSize, 600);
    EXPECT_EQ(st.wSecondSize, 480);
    EXPECT_EQ(st.wAttrWord, 0x1100);
    EXPECT_EQ(st.abColor[0], 9);
    EXPECT_EQ(st.bShade, 50);
    EXPECT_EQ(st.bHighlight, 0xFF) << "no highlight open";
    g_eng.doc.highlightOn = 1;
    // The fourth byte is the one that comes back as bHighlight, here 100; the first three are the
    // colour.
    const BYTE abYellow[4] = {0xFF, 0xFF, 0, 100};
    std::copy_n(abYellow, 4, g_eng.doc.highlightOpenColor);
    FmtGetFontState(&st);
    EXPECT_EQ(st.abHighlight[0], 0xFF);
    EXPECT_EQ(st.abHighlight[2], 0);
    EXPECT_EQ(st.bHighlight, 100);
    g_eng.doc.highlightOn = 0;
    const BYTE abNone[4] = {0, 0, 0, 0xFF};
    std::copy_n(abNone, 4, g_eng.doc.highlightOpenColor);
    g_eng.curFont.wSize = wMainBefore;
    g_eng.curFont2.wSize = wSecondBefore;
}

TEST_F(CursorSlots, TheCursorFontsAreTheBaseCurrentAndDefaultActualFonts)
{
    // Three actual fonts whose library objects the test tells apart by address.
    int aObjects[3] = {};
    DAMLIST actual{};
    ASSERT_TRUE(DAMinit(&actual, sizeof(AFONTREC), 4 * sizeof(AFONTREC)));
    for (int& obj : aObjects) {
        AFONTREC r{};
        // These are addresses of ints, good only for comparing; nothing may be read through them.
        r.font = reinterpret_cast<CActualFont*>(&obj);
        ASSERT_NE(DAMadd(&actual, &r), nullptr);
    }
    DAMLIST* const pSaved = g_eng.pfx.fonts.apLists[1];
    const ENGCURFONT savedFont = g_eng.curFont;
    const WORD wSavedCurrent = g_fmt.currentFont;
    g_eng.pfx.fonts.apLists[1] = &actual;
    // The numbers index the list from 0: wFontId 2 gives the third record, currentFont 1 the
    // second, and the default is record 0.
    g_eng.curFont.wFontId = 2;
    g_fmt.currentFont = 1;
    CActualFont* pStart = nullptr;
    CActualFont* pCurrent = nullptr;
    CActualFont* pDefault = nullptr;
    FntGetCursorFonts(&pStart, &pCurrent, &pDefault);
    EXPECT_EQ(pStart, reinterpret_cast<CActualFont*>(&aObjects[2]));
    EXPECT_EQ(pCurrent, reinterpret_cast<CActualFont*>(&aObjects[1]));
    EXPECT_EQ(pDefault, reinterpret_cast<CActualFont*>(&aObjects[0]));
    // The argument chooses a font and is not a record index: 2 answers record 1, the one
    // currentFont names, and 5 answers none.
    EXPECT_EQ(FntGetSelectedActualFont(2), reinterpret_cast<CActualFont*>(&aObjects[1]));
    EXPECT_EQ(FntGetSelectedActualFont(5), nullptr);
    g_fmt.currentFont = 7;
    EXPECT_EQ(FntGetSelectedActualFont(2), nullptr) << "a number the list does not hold";
    // The engine's own list goes back before the reset, since the replacement is a local that ends
    // with this test.
    g_eng.pfx.fonts.apLists[1] = pSaved;
    g_eng.curFont = savedFont;
    g_fmt.currentFont = wSavedCurrent;
    DAMreset(&actual);
}

}  // namespace
