// changenotice_test.cpp: the engine's change notice: what an edit notes, and the order and
// content in which the listeners receive it.
#include "engine/changenotice.h"
#include "engine/engstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how edits gather into one pending notice and how a run hands it to the listeners.
// EngNoteChange merges kinds and range into g_engChange, and EngRunChangeNotice passes the result
// to the formatter slot and then the display slot. The recording listeners append a copy to
// s_heard, so the order of its entries is the order of the calls. Slots, pending notice and
// current document are global, which is why the fixture saves or clears them around each test.
struct HEARD {
    std::string who;
    ENGCHANGE change;
};
std::vector<HEARD> s_heard;

void HeardByFormatter(const ENGCHANGE& c) { s_heard.push_back({"formatter", c}); }
void HeardByDisplay(const ENGCHANGE& c) { s_heard.push_back({"display", c}); }

// The formatter's listener edits again while the notice runs.
void FormatterThatEdits(const ENGCHANGE& c)
{
    s_heard.push_back({"formatter", c});
    // Noted from inside the run, with a kind and range unlike the outer edit's, so a mix-up of the
    // two would be visible.
    EngNoteChange(kEngChangeLayout, 40, 50);
}

// Puts recording listeners in both slots and gives the program's own back afterwards.
class ChangeNoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Setting a slot answers the listener it held, which is kept here for TearDown to put
        // back.
        m_pfnFormatter = EngListenForChanges(kEngListenFormatter, HeardByFormatter);
        m_pfnDisplay = EngListenForChanges(kEngListenDisplay, HeardByDisplay);
        // A notice left pending by earlier code would otherwise merge into the first one noted
        // here.
        EngDropChangeNotice();
        s_heard.clear();
        m_pDocBefore = g_eng.hDocCurrent;
    }
    void TearDown() override
    {
        EngListenForChanges(kEngListenFormatter, m_pfnFormatter);
        EngListenForChanges(kEngListenDisplay, m_pfnDisplay);
        EngDropChangeNotice();
        // The tests point this at a DOCSTATE on their own stack, so it must not outlive them.
        g_eng.hDocCurrent = m_pDocBefore;
    }
    ENGCHANGEFN m_pfnFormatter = nullptr;
    ENGCHANGEFN m_pfnDisplay = nullptr;
    DOCSTATE* m_pDocBefore = nullptr;
};

TEST_F(ChangeNoticeTest, NotesGatherIntoOneRangeAndOneSetOfKinds)
{
    struct NOTE {
        UINT uKinds;
        DWORD dwA, dwB;
    };
    struct ROW {
        const char* name;
        std::vector<NOTE> notes;
        UINT uKinds;
        DWORD dwFirst, dwLast;
    };
    // Each row gives the notes in order, then the merged result. Notes 20 to 22 and 3 to 4 give 3
    // to 22: the lowest start and the highest end, including the gap between them.
    const ROW rows[] = {
        {"one insertion", {{kEngChangeText, 5, 9}}, kEngChangeText, 5, 9},
        {"given backwards", {{kEngChangeCodes, 9, 5}}, kEngChangeCodes, 5, 9},
        {"apart: the range covers both",
         {{kEngChangeText, 20, 22}, {kEngChangeCodes, 3, 4}}, kEngChangeText | kEngChangeCodes, 3, 22},
        {"inside the first: the range stays", {{kEngChangeText, 3, 30}, {kEngChangeText, 10, 11}},
         kEngChangeText, 3, 30},
        {"a note without a kind adds nothing",
         {{kEngChangeText, 5, 9}, {0, 0, 100}}, kEngChangeText, 5, 9},
        {"an empty range still tells", {{kEngChangeLayout, 7, 7}}, kEngChangeLayout, 7, 7},
    };
    DOCSTATE doc{};
    g_eng.hDocCurrent = &doc;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        for (const NOTE& n : r.notes)
            EngNoteChange(n.uKinds, n.dwA, n.dwB);
        EXPECT_EQ(g_engChange.uKinds, r.uKinds);
        EXPECT_EQ(g_engChange.dwFirst, r.dwFirst);
        EXPECT_EQ(g_engChange.dwLast, r.dwLast);
        EXPECT_EQ(g_engChange.hDoc, &doc);
        // Without this the next row's notes would widen this row's range.
        EngDropChangeNotice();
    }
    EngNoteChange(0, 1, 2);
    EXPECT_EQ(g_engChange.uKinds, 0u) << "nothing noted: nothing pending";
}

TEST_F(ChangeNoticeTest, RunsOnceFormatterFirstThenDisplayWithTheSameNotice)
{
    DOCSTATE doc{};
    g_eng.hDocCurrent = &doc;
    EngNoteChange(kEngChangeText, 4, 6);
    g_eng.hDocCurrent = nullptr;   // the notice keeps the document the edit was in
    EngRunChangeNotice();
    ASSERT_EQ(s_heard.size(), 2u);
    EXPECT_EQ(s_heard[0].who, "formatter");
    EXPECT_EQ(s_heard[1].who, "display");
    for (const HEARD& h : s_heard) {
        SCOPED_TRACE(h.who);
        EXPECT_EQ(h.change.uKinds, UINT(kEngChangeText));
        EXPECT_EQ(h.change.dwFirst, 4u);
        EXPECT_EQ(h.change.dwLast, 6u);
        EXPECT_EQ(h.change.hDoc, &doc);
    }
    EXPECT_EQ(g_engChange.uKinds, 0u) << "the notice is cleared by its run";
    EngRunChangeNotice();
    EXPECT_EQ(s_heard.size(), 2u) << "a second run without an edit tells no one";
}

TEST_F(ChangeNoticeTest, AnEditDuringTheRunWaitsForTheNextRun)
{
    // This replaces only the recorder; TearDown still restores the listener that SetUp saved.
    EngListenForChanges(kEngListenFormatter, FormatterThatEdits);
    EngNoteChange(kEngChangeText, 1, 2);
    EngRunChangeNotice();
    ASSERT_EQ(s_heard.size(), 2u);
    EXPECT_EQ(s_heard[1].change.uKinds, UINT(kEngChangeText))
        << "the display hears the edit that was run, not the formatter's own";
    // The listener's edit is pending by itself: 40 to 50, with neither the kind nor the range of
    // the 1 to 2 already being delivered.
    EXPECT_EQ(g_engChange.uKinds, UINT(kEngChangeLayout));
    EXPECT_EQ(g_engChange.dwFirst, 40u);
    EXPECT_EQ(g_engChange.dwLast, 50u);
}

TEST_F(ChangeNoticeTest, SlotsAnswerWhatTheyHeldAndEmptySlotsAreSkipped)
{
    EXPECT_EQ(EngListenForChanges(kEngListenFormatter, nullptr), &HeardByFormatter);
    // Indexes just past either end of the slots answer null and store nothing; the single display
    // entry below confirms it.
    EXPECT_EQ(EngListenForChanges(ENGLISTENER(kEngListenerCount), HeardByFormatter), nullptr);
    EXPECT_EQ(EngListenForChanges(ENGLISTENER(-1), HeardByFormatter), nullptr);
    EngNoteChange(kEngChangeCodes, 0, 3);
    EngRunChangeNotice();
    ASSERT_EQ(s_heard.size(), 1u) << "no slot outside the range was written";
    EXPECT_EQ(s_heard[0].who, "display");
}

}  // namespace
