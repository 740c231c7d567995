// typingpage_test.cpp: the display's mode-flag routines and the typing-page snapshot taken when
// typing begins and put back at each line start.
#include "display/lines/typingpage.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "engine/enginetest.h"
#include "format/fmtstate.h"
#include "display/dspstate.h"

namespace {

// Supplies the page record that the snapshot routines work on. Those routines take no arguments
// and reach it through the current entry of the page list.
class TypingPageTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_fmt.cLines = 0;
        g_fmt.vCount = g_fmt.vPos = g_fmt.vPos2 = 0;
        // The list's current entry is pointed straight at the fixture's member, so what a test
        // writes to page is what the snapshot reads and what the restore overwrites.
        g_eng.doc.aLists[kDspListPages].pCurrent = reinterpret_cast<BYTE*>(&page);
    }
    void TearDown() override
    {
        // The page dies with the fixture, so the list must let go of it here or it would keep a
        // dangling pointer after the test.
        g_eng.doc.aLists[kDspListPages].pCurrent = nullptr;
        EngineTest::TearDown();
    }
    // The formatter and page values a snapshot is taken from, all from base.
    void SetValues(WORD base, DWORD dirtyStart)
    {
        // Apart from the dirty start, each field gets base plus its own number from 1 to 10, so a
        // mixed-up pair of fields shows. With base 100, vPos is 104 and pageHeightPage is 110.
        g_eng.doc.dwDirtyStart = dirtyStart;
        g_eng.doc.dwDirtyExtent = base + 1u;
        g_fmt.cLines = base + 2u;
        g_fmt.vCount = WORD(base + 3);
        g_fmt.vPos = WORD(base + 4);
        g_fmt.vPos2 = WORD(base + 5);
        page.lineCount = base + 6u;
        page.textStateCount = WORD(base + 7);
        page.extentHeight = WORD(base + 8);
        page.pageHeightNormal = WORD(base + 9);
        page.pageHeightPage = WORD(base + 10);
    }
    // Whether the values are those SetValues(base, ...) gave, but for the dirty start.
    void ExpectValues(WORD base, WORD vPos)
    {
        // vPos is a separate argument because a restore keeps the larger of the saved and the
        // current position, so it need not equal base + 4.
        EXPECT_EQ(g_eng.doc.dwDirtyExtent, base + 1u);
        EXPECT_EQ(g_fmt.cLines, base + 2u);
        EXPECT_EQ(g_fmt.vCount, base + 3);
        EXPECT_EQ(g_fmt.vPos, vPos);
        EXPECT_EQ(g_fmt.vPos2, base + 5);
        EXPECT_EQ(page.lineCount, base + 6u);
        EXPECT_EQ(page.textStateCount, base + 7);
        EXPECT_EQ(page.extentHeight, base + 8);
        EXPECT_EQ(page.pageHeightNormal, base + 9);
        EXPECT_EQ(page.pageHeightPage, base + 10);
    }

    DSPPAGE page{};
};

TEST_F(TypingPageTest, SetAndClearAnswerTheirBits)
{
    g_eng.dwModeFlags = 0x100;
    // Setting answers the bits passed in, not the resulting flags: 0x100 with 0x10004 set is
    // 0x10104, yet the answer is 0x10004. Clearing answers the complement of its argument, so
    // clearing every bit gives 0.
    EXPECT_EQ(DspSetDisplayFlags(0x10004), 0x10004u);
    EXPECT_EQ(g_eng.dwModeFlags, 0x10104u);
    EXPECT_EQ(DspClearDisplayFlags(0x4), ~DWORD(0x4));
    EXPECT_EQ(g_eng.dwModeFlags, 0x10100u);
    EXPECT_EQ(DspClearDisplayFlags(0xFFFFFFFF), 0u);
    EXPECT_EQ(g_eng.dwModeFlags, 0u) << "-1 clears every bit";
}

TEST_F(TypingPageTest, LineBegunAndTypingPageHoldOnlyUnlocked)
{
    struct ROW { const char* name; DWORD flags; bool begun; bool onPage; };
    const ROW rows[] = {
        {"typing page", kDspModeTypingPage, true, true},
        {"no typing page", 0, true, false},
        {"first lock", kDspModeTypingPage | 0x01, false, false},
        {"second lock", kDspModeTypingPage | 0x02, false, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Assigned afresh for each row, which also removes the line-begun bit that the row before
        // may have set. Either of the two low bits is enough to lock both routines.
        g_eng.dwModeFlags = r.flags;
        EXPECT_EQ(FmtOnTypingPage(&page), r.onPage);
        DspMarkTypingLineBegun();
        EXPECT_EQ((g_eng.dwModeFlags & kDspModeLineBegun) != 0, r.begun);
    }
    // The page must have the centring offset kept with the snapshot.
    g_eng.dwModeFlags = kDspModeTypingPage;
    // The page still has its zero offset, so 300 in the snapshot no longer matches it, and the
    // typing-page flag alone is not enough.
    g_dsp.typingPageSnap.lCenterOffset = 300;
    EXPECT_FALSE(FmtOnTypingPage(&page));
    EXPECT_FALSE(FmtOnTypingPage(nullptr));
}

TEST_F(TypingPageTest, TheSnapshotIsTakenOnlyInTypingModeUnlocked)
{
    struct ROW { const char* name; DWORD flags; bool taken; };
    const ROW rows[] = {
        {"typing mode", kEngModeTypingPart, true},
        {"other typing mode", kEngModeTypingLine, false},
        {"locked", kEngModeTypingPart | 0x01, false},
        {"locked by the second bit", kEngModeTypingPart | 0x02, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Emptied before each row, so a snapshot that is not taken reads as zeros. The two values
        // checked are the dirty start, 50, and the last of the numbered values, 100 + 10 = 110.
        g_dsp.typingPageSnap = DSPTYPINGSNAP{};
        g_eng.dwModeFlags = r.flags;
        SetValues(100, 50);
        DspSnapshotTypingState();
        EXPECT_EQ(g_dsp.typingPageSnap.dwDirtyStart, r.taken ? 50u : 0u);
        EXPECT_EQ(g_dsp.typingPageSnap.pageHeightPage, r.taken ? 110u : 0u);
    }
}

TEST_F(TypingPageTest, ALineStartPutsTheTypingPageBackWhenTheRangeReachesFurther)
{
    g_eng.dwModeFlags = kEngModeTypingPart;
    SetValues(100, 50);
    DspSnapshotTypingState();

    // Formatting went on: the range now ends nearer the end of the text, and the values grew.
    SetValues(200, 20);
    g_fmt.vPos = 90;   // below the saved 104: the larger one stays
    // The extra bit 0x04 shows that a restore clears the reformat bit alone and leaves the other
    // format flags as they were.
    g_eng.doc.bFmtFlags = kEngFmtReformat | 0x04;
    DspRestoreTypingPage();
    EXPECT_EQ(g_eng.dwModeFlags, kEngModeTypingPart | kDspModeLineBegun);
    EXPECT_EQ(g_eng.doc.dwDirtyStart, 50u);
    ExpectValues(100, 104);
    EXPECT_EQ(g_eng.doc.bFmtFlags, 0x04) << "the reformat request is dropped";

    // The snapshot is not used up by a restore: the same one is applied again here, this time
    // against a position of 400 that is larger than the saved 104.
    SetValues(200, 20);
    g_fmt.vPos = 400;
    DspRestoreTypingPage();
    EXPECT_EQ(g_fmt.vPos, 400) << "the larger position stays";
}

TEST_F(TypingPageTest, ALineStartLeavesTheValuesWithoutANeedOrASnapshot)
{
    struct ROW { const char* name; DWORD flags; DWORD dirtyNow; DWORD flagsAfter; };
    const ROW rows[] = {
        {"the snapshot's range ends later", kEngModeTypingPart, 60, kEngModeTypingPart | kDspModeLineBegun},
        {"the same end", kEngModeTypingPart, 50, kEngModeTypingPart | kDspModeLineBegun},
        {"no snapshot held", kEngModeTypingLine, 20, kEngModeTypingLine},
        {"locked", kEngModeTypingPart | 0x01, 20, kEngModeTypingPart | 0x01},
        {"locked by the second bit", kEngModeTypingPart | 0x02, 20, kEngModeTypingPart | 0x02},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Every row first takes a real snapshot in typing mode and only then switches to its own
        // flags. Values that stay put are therefore due to the mode, the lock or the range, not to
        // an empty snapshot.
        g_eng.dwModeFlags = kEngModeTypingPart;
        SetValues(100, 50);
        DspSnapshotTypingState();
        g_eng.dwModeFlags = r.flags;
        SetValues(200, r.dirtyNow);
        g_eng.doc.bFmtFlags = kEngFmtReformat;
        DspRestoreTypingPage();
        // A range that needs no restore still marks the line as begun, as the first two rows show.
        // The other rows leave the flags exactly as they were.
        EXPECT_EQ(g_eng.dwModeFlags, r.flagsAfter);
        EXPECT_EQ(g_eng.doc.dwDirtyStart, r.dirtyNow);
        ExpectValues(200, 204);
        EXPECT_EQ(g_eng.doc.bFmtFlags, kEngFmtReformat);
    }
}

}  // namespace
