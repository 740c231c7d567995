// typing_test.cpp: the typing fast path's bookkeeping in the mode-flag word: the lock bits stop
// every routine, the count test, the plain-text test and the style preview's check.
#include "display/driver/typing.h"

#include "display/lines/dsppage.h"
#include "display/lines/typingpage.h"
#include "engine/enginetest.h"
#include "display/dspstate.h"

namespace {

using DspTypingTest = EngineTest;

// The word is compared as a whole at the end, so a single bit set or dropped by any routine below
// fails the test for that lock bit.
TEST_F(DspTypingTest, ALockedWordStopsEveryTypingRoutine)
{
    for (DWORD dwLock : {kEngModeLocked, kEngModeBusy}) {
        SCOPED_TRACE(dwLock);
        // The other bits go in with the lock so that a routine that overlooked it would have
        // something to act on; the preview check, for one, acts on a word holding
        // kEngModePreviewCheck when no lock is set.
        const DWORD dwWord = dwLock | kEngModeTypingPart | kEngModePreviewCheck | kDspModeTypingPage;
        g_eng.dwModeFlags = dwWord;
        // The two offsets differ on purpose: a snapshot would turn 90 into 40 and a restore would
        // turn 40 into 90, so either copy shows.
        g_eng.doc.dwDirtyStart = 40;
        g_dsp.typingPageSnap.dwDirtyStart = 90;
        // Emptied after the setup, so the empty call list expected below speaks for the typing
        // routines alone.
        EngSeamCallsClear();

        DspCountTypedChar();
        DspNoteTypedChar(0xF901);   // would end the fast path
        DspNoteTypedChar(0x0041);   // would note plain text
        DspMarkTypingLineBegun();
        DspSnapshotTypingState();
        DspRestoreTypingPage();
        EXPECT_EQ(DspPreviewTypingCheck(), 0);
        DSPPAGE page{};
        EXPECT_FALSE(FmtOnTypingPage(&page));

        EXPECT_EQ(g_eng.dwModeFlags, dwWord);
        EXPECT_EQ(g_eng.wTypedChars, 0);
        EXPECT_EQ(g_dsp.typingPageSnap.dwDirtyStart, 90u) << "no snapshot";
        EXPECT_EQ(g_eng.doc.dwDirtyStart, 40u) << "no restore";
        EXPECT_EQ(SeamCallNames(), std::vector<std::string>{});
    }
}

TEST_F(DspTypingTest, TheSixteenthTypedCharacterEndsTheDeferral)
{
    // The count must start at 0 here, which the fixture provides: after 15 calls the test still
    // answers 1, and the 16th call turns the answer to 0.
    for (int i = 1; i <= 15; ++i) {
        DspCountTypedChar();
        EXPECT_EQ(DspTypingCountOk(), 1) << i;
    }
    // However many characters are counted, the word gains just this one bit.
    EXPECT_EQ(g_eng.dwModeFlags, kEngModeTypedCounted);
    DspCountTypedChar();
    EXPECT_EQ(g_eng.wTypedChars, 16);
    EXPECT_EQ(DspTypingCountOk(), 0);

    // The lock bits answer 1 whatever the count; the first clears the line-cleared bit.
    g_eng.dwModeFlags = kEngModeBusy | kEngModeLineCleared;
    // The count still stands at 16, which answered 0 a moment ago, so this 1 can come from the
    // lock bit alone.
    EXPECT_EQ(DspTypingCountOk(), 1);
    EXPECT_EQ(g_eng.dwModeFlags, kEngModeBusy | kEngModeLineCleared);
    g_eng.dwModeFlags = kEngModeLocked | kEngModeLineCleared;
    EXPECT_EQ(DspTypingCountOk(), 1);
    EXPECT_EQ(g_eng.dwModeFlags, kEngModeLocked);
}

TEST_F(DspTypingTest, PlainCharactersKeepTheFastPathAndOthersEndIt)
{
    // Two bits are set at the start so that the outcomes can be told apart: plain text keeps both,
    // 0xF90D loses the typing-line bit, and an ending character leaves kEngModeBusy in place of
    // them all.
    constexpr DWORD kStart = kEngModeTypingLine | kEngModeTypingPart;
    struct ROW { const char* name; WCHAR16 ch; DWORD after; };
    // Both bytes of the character matter. 0x4100 ends the fast path because its low byte is 0,
    // while 0x3042 has a low byte of 0x42 and passes. With the high byte 0xF9, 0xF920 and 0xF961
    // count as plain but 0xF901 does not.
    const ROW rows[] = {
        {"space", 0x0020, kStart | kEngModePlainTyped},
        {"hyphen", 0x002D, kStart | kEngModePlainTyped},
        {"hard space", 0xF920, kStart | kEngModePlainTyped},
        {"0xF961", 0xF961, kStart | kEngModePlainTyped},
        {"letter", 0x0041, kStart | kEngModePlainTyped},
        {"wide character", 0x3042, kStart | kEngModePlainTyped},
        {"0xF90D leaves the typing-line mode", 0xF90D, kEngModeTypingPart | kEngModePlainTyped},
        {"another 0xF9 character", 0xF901, kEngModeBusy},
        {"low byte 0", 0x4100, kEngModeBusy},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.dwModeFlags = kStart;
        DspNoteTypedChar(r.ch);
        EXPECT_EQ(g_eng.dwModeFlags, r.after);
    }
}

TEST_F(DspTypingTest, ProcessedCharactersEndABusyWordWithoutARedraw)
{
    struct ROW { const char* name; DWORD before; WORD redraw; DWORD after; };
    // The reset needs the busy bit and an empty redraw word together; it then clears the
    // typing-part bit too, leaving 0. With either condition missing the word stays as it was.
    const ROW rows[] = {
        {"busy, no redraw: reset", kEngModeBusy | kEngModeTypingPart, 0, 0},
        {"busy with a redraw", kEngModeBusy | kEngModeTypingPart, 1, kEngModeBusy | kEngModeTypingPart},
        {"not busy", kEngModeTypingPart, 0, kEngModeTypingPart},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.dwModeFlags = r.before;
        g_eng.redraw.flags = r.redraw;
        // Starting from 10, each row must reach 15: the characters are added whether or not the
        // word is reset.
        g_eng.wProcessedChars = 10;
        DspNoteProcessedChars(5);
        EXPECT_EQ(g_eng.dwModeFlags, r.after);
        EXPECT_EQ(g_eng.wProcessedChars, 15);
    }
}

TEST_F(DspTypingTest, ThePreviewCheckAsksTheLineCheckAndEndsTheDeferral)
{
    // Without the preview-check bit the routine answers 0 before it asks anything, so no seam call
    // is logged and the typing part survives.
    g_eng.dwModeFlags = kEngModeTypingPart;
    EngSeamCallsClear();
    EXPECT_EQ(DspPreviewTypingCheck(), 0);
    EXPECT_EQ(g_eng.dwModeFlags, kEngModeTypingPart) << "no preview check asked";
    EXPECT_EQ(SeamCallNames(), std::vector<std::string>{});

    // The typed part is already granted: the line check asked for it answers 1.
    g_eng.dwModeFlags = kEngModeTypingPart | kEngModePreviewCheck;
    // The answer is the line check's, but the change to kEngModeBusy does not depend on it; the
    // refusal below leaves the same word.
    EXPECT_EQ(DspPreviewTypingCheck(), 1) << "the check's answer";
    EXPECT_EQ(g_eng.dwModeFlags, kEngModeBusy) << "the word was reset";

    // Inside a sub-document the line check refuses, and the word is reset all the same.
    g_eng.dwModeFlags = kEngModeTypingPart | kEngModePreviewCheck;
    g_eng.doc.wContextKind = 1;
    EXPECT_EQ(DspPreviewTypingCheck(), 0) << "refused in a sub-document";
    EXPECT_EQ(g_eng.dwModeFlags, kEngModeBusy);
    g_eng.doc.wContextKind = 0;
}

}  // namespace
