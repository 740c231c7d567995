// linestylecmds_test.cpp: the line-style edit as its commands drive it: creating and editing a
// style, its segments and their total thickness, the end with save or cancel, the commands'
// state tests and the segment queries.
#include "engine/pfxbuild.h"

#include "boxes/lines/linestyle.h"
#include "codes/libseams.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "boxes/lines/linestylecmds.h"
#include "support/seamcalls.h"
#include "engine/tokenparam.h"
#include "files/odmapath.h"
#include "engine/notices.h"

#include <string>
#include <vector>

namespace {

using pfxbuild::BYTES;

// Drives the line-style edit the way its commands do, by filling a token and calling the command
// function. Creating or editing a style opens g_eng.pLineStyleEdit; creating or editing a segment
// opens g_eng.pLineSegEdit inside it, where the value commands and queries work. Ending the
// segment with 1 puts it into the style, and ending the style with 1 writes the packet, while 0
// leaves the packet alone. The state tests answer 0 when a command may run and 1 when it may not.
// Tests check the edit record, the stored bytes, the notices and the redraw flags.
class LineStyleCmds : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        // These globals outlive a test, so the library answers, edit flags, redraw flags and
        // waiting notices of the last one are cleared first.
        g_styLibSeams = STYLIBSEAMS{};
        g_eng.bEditFlags = 0;
        g_eng.redraw.flags = 0;
        DropNotices();
    }
    void TearDown() override
    {
        // A test can finish with its edit open, as the state tests do, or stop at a failed ASSERT,
        // so the edit is freed here in either case.
        EngLineStyleEditFree();
        DropNotices();
        PfxAreaTest::TearDown();
    }
    static std::vector<WORD> DropNotices()
    {
        std::vector<WORD> v;
        // Pops until the queue answers 0, so a check both reads the notices and leaves the queue
        // empty for the next one.
        for (WORD w = 0; EngPopNotice(&w, nullptr, 0, FALSE) != 0;)
            v.push_back(w);
        return v;
    }
    // Runs a command with integer parameters; its answer.
    static int Run(int (*pfn)(CQMToken*), std::vector<LONG> params)
    {
        // The token number is the same for every command; pfn alone decides which one runs.
        CQMToken tok(0x0192);
        tok.SetParamCount(UINT(params.size()));
        for (UINT i = 0; i < params.size(); ++i)
            tok.SetParamInteger(i, params[i]);
        return pfn(&tok);
    }
    // Runs a command whose first parameter is a name, then integers.
    static int RunNamed(int (*pfn)(CQMToken*), const std::u16string& name, std::vector<LONG> more = {})
    {
        CQMToken tok(0x0192);
        tok.SetParamCount(UINT(1 + more.size()));
        tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str()));
        // The name holds parameter 0, so the integers move up by one: more[0] becomes parameter 1.
        for (UINT i = 0; i < more.size(); ++i)
            tok.SetParamInteger(i + 1, more[i]);
        return pfn(&tok);
    }
    // The state test's answer for a command with integer parameters.
    static int State(int (*pfn)(CQMToken*), std::vector<LONG> params) { return Run(pfn, params); }
    // Adds segment n with a width through the commands.
    static void AddSegment(LONG n, LONG lWidth)
    {
        // A failed ASSERT in here returns from this helper only; the calling test goes on and
        // fails at its own checks.
        ASSERT_EQ(Run(LineSegmentCreate, {n}), 0);
        CQMToken tok(0x019B);
        tok.SetParamCount(1);
        // The width is passed as a measure, not as an integer, so Run cannot be used for it.
        tok.SetParamMeasure(0, lWidth);
        ASSERT_EQ(LineSegmentWidth(&tok), 0);
        ASSERT_EQ(Run(LineSegmentEnd, {1}), 0);
    }
    BYTES Bytes(DWORD id)
    {
        // Sized from the packet itself, so comparing two results also shows a change of length.
        BYTES b(size_t(getPrefixSize(m_pArea, id)));
        readPrefixData(m_pArea, id, 0, b.data(), LONG(b.size()));
        return b;
    }
    // One query's single integer cell, or -1 without a cell.
    static LONG Query(TOKENPARAM* (*pfn)(WORD, TOKENPARAM*, int, int*))
    {
        int n = 0;
        TOKENPARAM* p = pfn(0, nullptr, 0, &n);
        // The value is taken out before the array is freed. An unset cell and a missing one both
        // give -1, so no test may expect -1 as a real value.
        const LONG l = n == 1 && p != nullptr && p[0].IsSet() ? p[0].GetValue() : -1;
        EngParamArrayFree(p);
        return l;
    }
};

// Where the total thickness and the segments of a style packet with a name of L bytes lie.
WORD TotalOf(const BYTES& b, size_t cbName) { return WORD(b[13 + cbName] | (b[14 + cbName] << 8)); }
BYTE CountOf(const BYTES& b, size_t cbName) { return b[15 + cbName]; }

TEST_F(LineStyleCmds, SegmentsKeepTheTotalThroughCreateEditAndEnd)
{
    ASSERT_EQ(RunNamed(LineStyleCreate, u"Rule"), 0);
    ASSERT_NE(g_eng.pLineStyleEdit, nullptr);
    // The id is kept now because ending the edit clears pLineStyleEdit, and the packet is read
    // back afterwards.
    const DWORD id = g_eng.pLineStyleEdit->dwId;
    AddSegment(0, 16);
    AddSegment(1, 32);
    AddSegment(2, 16);
    // Spacing counts only between segments: the widths make 64 and two spacings of 16 make 32,
    // while the last segment's own spacing stays out.
    EXPECT_EQ(g_eng.pLineStyleEdit->rec.wTotal, 96) << "16 + 16 + 32 + 16 + 16";
    EXPECT_EQ(Query(envLineSegmentCount), 3);
    ASSERT_EQ(Run(LineStyleEnd, {1}), 0);
    EXPECT_EQ(g_eng.pLineStyleEdit, nullptr);
    BYTES b = Bytes(id);
    EXPECT_EQ(TotalOf(b, 8), 96);
    EXPECT_EQ(CountOf(b, 8), 3);
    // 16 + 8 reaches the first entry, 13 steps over it, and the width lies 3 bytes into the
    // second.
    EXPECT_EQ(b[16 + 8 + 13 + 3], 32) << "the second segment's width, low byte";
    EXPECT_NE(g_eng.bEditFlags & kEngEditFlagReformat, 0);
    EXPECT_EQ(g_eng.redraw.flags, 0x04);
    EXPECT_NE(g_eng.doc.bPfxChange & kEngPfxChanged, 0);

    // Edited again: the middle segment goes with its spacing.
    ASSERT_EQ(RunNamed(LineStyleEdit, u"rule", {0}), 0) << "found with letter case ignored";
    ASSERT_NE(g_eng.pLineStyleEdit, nullptr);
    EXPECT_EQ(g_eng.pLineStyleEdit->rec.segments.size(), 3u);
    // Numbers count from 0, so 1 is the middle segment. Its 32 and one spacing of 16 leave the
    // total: 96 - 48 = 48.
    ASSERT_EQ(Run(LineSegmentDelete, {1}), 0);
    // An existing segment edited wider: the total follows.
    ASSERT_EQ(Run(LineSegmentEdit, {1}), 0);
    CQMToken tok(0x019B);
    tok.SetParamCount(1);
    tok.SetParamMeasure(0, 40);
    ASSERT_EQ(LineSegmentWidth(&tok), 0);
    ASSERT_EQ(Run(LineSegmentEnd, {1}), 0);
    // An unrelated bit is set beforehand to show that the save adds its own flag and does not
    // overwrite the others.
    g_eng.redraw.flags = 0x80;
    ASSERT_EQ(Run(LineStyleEnd, {1}), 0);
    b = Bytes(id);
    EXPECT_EQ(TotalOf(b, 8), 72) << "16 + 16 + 40";
    EXPECT_EQ(CountOf(b, 8), 2);
    EXPECT_EQ(g_eng.redraw.flags, 0x84) << "0x80 kept, 0x04 added";
}

TEST_F(LineStyleCmds, EndingAnEmptyStyleStoresOneSegmentAndCancelWritesNothing)
{
    ASSERT_EQ(RunNamed(LineStyleCreate, u"Empty"), 0);
    const DWORD id = g_eng.pLineStyleEdit->dwId;
    // The packet can be read already: creating a style stores it at once, not only when the edit
    // ends.
    BYTES b = Bytes(id);
    b[7] |= 0x01;   // marked: the save takes the mark away
    ASSERT_EQ(writePrefixData(m_pArea, id, 0, b.data(), LONG(b.size())), LONG(b.size()));
    ASSERT_EQ(Run(LineStyleEnd, {1}), 0);
    b = Bytes(id);
    // No segment was added, so the save supplies a plain one of width 16, which is then the whole
    // total.
    EXPECT_EQ(CountOf(b, 10), 1);
    EXPECT_EQ(TotalOf(b, 10), 16);
    EXPECT_EQ(b[7] & 0x01, 0);
    EXPECT_EQ(b.size(), size_t(16 + 10 + 13)) << "16 + L + one plain segment";

    // State 0: the edit ends and nothing is written.
    // One parameter: the file layer looks in the document and its templates; the document holds it.
    ASSERT_EQ(RunNamed(LineStyleEdit, u"Empty"), 0);
    AddSegment(0, 48);
    // The save above set the reformat flag, so it is cleared to show that a cancel does not set it
    // again.
    g_eng.bEditFlags = 0;
    ASSERT_EQ(Run(LineStyleEnd, {0}), 0);
    EXPECT_EQ(g_eng.pLineStyleEdit, nullptr);
    // Compares the whole packet, so neither the added segment of 48 nor a new total can have
    // reached it.
    EXPECT_EQ(Bytes(id), b);
    EXPECT_EQ(g_eng.bEditFlags, 0);
}

// The line styles the box engine was told were saved.
std::vector<WORD> g_lscSavedStyles;

TEST_F(LineStyleCmds, ASavedStyleOfTheDocumentIsHandedToTheBoxEngine)
{
    // The hook is shared by the whole engine, so the old one is kept and put back at the end.
    void (*const pfnSaved)(WORD) = g_engHooks.pfnLineStyleSaved;
    // Only a lambda without captures converts to a plain function pointer, which is why the list
    // it fills stands outside the test.
    g_engHooks.pfnLineStyleSaved = [](WORD w) { g_lscSavedStyles.push_back(w); };
    g_lscSavedStyles.clear();
    ASSERT_EQ(RunNamed(LineStyleCreate, u"Told"), 0);
    const DWORD id = g_eng.pLineStyleEdit->dwId;
    ASSERT_EQ(Run(LineStyleEnd, {1}), 0);
    EXPECT_EQ(g_lscSavedStyles, std::vector<WORD>{WORD(id)}) << "saved";
    ASSERT_EQ(RunNamed(LineStyleEdit, u"Told"), 0);
    ASSERT_EQ(Run(LineStyleEnd, {0}), 0);
    EXPECT_EQ(g_lscSavedStyles.size(), 1u) << "cancelled: nothing changed";
    // A style of the library belongs to no box of the document.
    ASSERT_EQ(RunNamed(LineStyleCreate, u"InLibrary", {1}), 0);
    ASSERT_NE(g_eng.pLineStyleEdit, nullptr);
    ASSERT_EQ(Run(LineStyleEnd, {1}), 0);
    EXPECT_EQ(g_lscSavedStyles.size(), 1u) << "a library's style";
    g_engHooks.pfnLineStyleSaved = pfnSaved;
}

TEST_F(LineStyleCmds, NoticesForAnExistingOrMissingStyle)
{
    ASSERT_EQ(RunNamed(LineStyleCreate, u"Twice"), 0);
    ASSERT_EQ(Run(LineStyleEnd, {1}), 0);
    // The seam calls made while the first style was created are dropped, so that only the second
    // attempt's library call is listed.
    EngSeamCallsClear();
    EXPECT_EQ(RunNamed(LineStyleCreate, u"Twice", {1}), 0);
    EXPECT_EQ(g_eng.pLineStyleEdit, nullptr);
    EXPECT_EQ(DropNotices(), std::vector<WORD>{0x5006});
    EXPECT_EQ(SeamCallNames(), std::vector<std::string>{"CmdSelectStyleLibrary"}) << "the library was asked";

    EXPECT_EQ(RunNamed(LineStyleEdit, u"Nowhere", {0}), 0);
    EXPECT_EQ(g_eng.pLineStyleEdit, nullptr);
    EXPECT_EQ(DropNotices(), std::vector<WORD>{0x5002});

    // A library that cannot be selected fails the command, unlike a taken name, which answers 0
    // and leaves a notice. The single notice found at the end belongs to number 127, so this
    // failure posted none.
    g_styLibSeams.nSelectLibrary = 1;
    EXPECT_EQ(RunNamed(LineStyleCreate, u"Lib", {1}), kTokFailed) << "the library cannot be had";
    EXPECT_EQ(g_eng.pLineStyleEdit, nullptr);
    EXPECT_EQ(Run(LineStyleCreate, {127}), 0) << "the no-line number";
    EXPECT_EQ(DropNotices(), std::vector<WORD>{0x5006});
}

TEST_F(LineStyleCmds, StateTestsRefuseWhenTheirConditionsFail)
{
    EXPECT_EQ(State(EngLineStyleEndState, {1}), 1) << "no open edit";
    EXPECT_EQ(State(EngLineSegmentCreateState, {0}), 1) << "no open edit";
    EXPECT_EQ(State(EngLineSegmentOpenState, {}), 1);
    ASSERT_EQ(RunNamed(LineStyleCreate, u"S"), 0);
    EXPECT_EQ(RunNamed(EngLineStyleCreateState, u"T"), 1) << "an edit is open";
    // One segment is now stored, and the limits in the table are measured against that count of 1.
    AddSegment(0, 16);
    struct ROW {
        const char* name;
        int (*pfn)(CQMToken*);
        std::vector<LONG> params;
        int want;
    };
    // Creating accepts numbers up to the count, where 1 appends; deleting accepts one more, up to
    // 2; editing needs a segment that exists, so 2 is refused.
    const ROW rows[] = {
        {"end with State 1", EngLineStyleEndState, {1}, 0},
        {"end with State 2", EngLineStyleEndState, {2}, 1},
        {"end without State", EngLineStyleEndState, {}, 1},
        {"segment at the count", EngLineSegmentCreateState, {1}, 0},
        {"segment beyond the count", EngLineSegmentCreateState, {2}, 1},
        {"segment with two parameters", EngLineSegmentCreateState, {0, 0}, 1},
        {"delete at the count plus 1", EngLineSegmentDeleteState, {2}, 0},
        {"delete beyond it", EngLineSegmentDeleteState, {3}, 1},
        {"edit beyond the count", EngLineSegmentEditState, {2}, 1},
        {"segment end without a segment edit", EngLineSegmentEndState, {1}, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(State(row.pfn, row.params), row.want);
    }
    // The tests in the next table need an open segment edit; without one, even ending a segment
    // was refused above.
    ASSERT_EQ(Run(LineSegmentEdit, {0}), 0);
    // The built-in patterns end at 16, and the first parameter has to be 0 for the pattern to be
    // taken.
    const ROW open[] = {
        {"pattern 16", EngLineSegmentSetQMG2State, {0, 16}, 0},
        {"pattern 17", EngLineSegmentSetQMG2State, {0, 17}, 1},
        {"pattern count 1", EngLineSegmentSetQMG2State, {1, 4}, 1},
        {"one parameter", EngLineSegmentSetQMG2State, {0}, 1},
        {"segment end State 0", EngLineSegmentEndState, {0}, 0},
        {"segment end State 3", EngLineSegmentEndState, {3}, 1},
        {"dash data without a dash array", EngLineSegmentSetUserDataState, {5}, 1},
    };
    for (const ROW& row : open) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(State(row.pfn, row.params), row.want);
    }
    // The style was never ended, yet its name already counts as taken. The name test does not mind
    // the open edit, so a new name passes although creating a style would be refused.
    EXPECT_EQ(RunNamed(EngLineStyleNameState, u"S"), 1) << "a name a line style has";
    EXPECT_EQ(RunNamed(EngLineStyleNameState, u"New"), 0);
    EXPECT_EQ(RunNamed(EngLineStyleNameState, u""), 1) << "empty";
}

TEST_F(LineStyleCmds, SegmentValuesAndTheirQueries)
{
    EXPECT_EQ(Query(envLineSegmentWidth), -1) << "no cell without an open segment";
    EXPECT_EQ(Query(envLineSegmentCount), -1);
    ASSERT_EQ(RunNamed(LineStyleCreate, u"Q"), 0);
    ASSERT_EQ(Run(LineSegmentCreate, {0}), 0);
    // A new segment starts with width 16, spacing 16 and shading 100 before any value command has
    // run.
    EXPECT_EQ(Query(envLineSegmentWidth), 16);
    EXPECT_EQ(Query(envLineSegmentSpacing), 16);
    EXPECT_EQ(Query(envLineSegmentShading), 100);
    // The colour's five parameters: no name, red, green, blue, shading.
    CQMToken colour(0x019D);
    colour.SetParamCount(5);
    // Parameter 0 stays unset to say that no name is given; 1, 2 and 3 go in as red, green and
    // blue and 0x32 as the shading.
    for (UINT i = 1; i < 5; ++i)
        colour.SetParamInteger(i, i < 4 ? LONG(i) : 0x32);
    ASSERT_EQ(LineSegmentColor(&colour), 0);
    // One packed number is refused and changes nothing, so the queries below still see the colour
    // from the five parameters.
    EXPECT_EQ(Run(LineSegmentColor, {LONG(0x32030201)}), kTokBadParam) << "a number where the name stands";
    EXPECT_EQ(Query(envLineSegmentRed), 1);
    EXPECT_EQ(Query(envLineSegmentGreen), 2);
    EXPECT_EQ(Query(envLineSegmentBlue), 3);
    EXPECT_EQ(Query(envLineSegmentShading), 0x32);

    // The first parameter switches the wave on. While it is 0 the answer is 0, even with one of
    // the other three set; otherwise the switch that is set gives 1, 2 or 3.
    struct ROW { const char* name; std::vector<LONG> params; LONG want; } wavy[] = {
        {"off", {0, 1, 0, 0}, 0}, {"first switch", {1, 1, 0, 0}, 1},
        {"second switch", {1, 0, 1, 0}, 2}, {"third switch", {1, 0, 0, 1}, 3},
    };
    for (const ROW& row : wavy) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(Run(LineSegmentWavy, row.params), 0);
        EXPECT_EQ(Query(envLineSegmentWavy), row.want);
    }
    ASSERT_EQ(Run(LineSegmentWavyWidth, {0x1B}), 0);
    EXPECT_EQ(Query(envLineSegmentWavyWidth), 0x0B) << "the low four bits";
    // Both values share one byte: wave 3 in the top two bits gives 0xC0 and width 0x0B shifted by
    // 2 gives 0x2C, together 0xEC.
    EXPECT_EQ(g_eng.pLineSegEdit->seg.bFlags, 0xC0 | (0x0B << 2));

    ASSERT_EQ(Run(LineSegmentSetQMG2, {0, 7}), 0);
    EXPECT_EQ(Query(envLineSegmentQMG2Pattern), 7);
    // A user dash array takes no more lengths than it has room for.
    ASSERT_EQ(Run(LineSegmentSetUser, {1}), 0);
    EXPECT_EQ(State(EngLineSegmentSetUserDataState, {5}), 0);
    ASSERT_EQ(Run(LineSegmentSetUserData, {5}), 0);
    EXPECT_EQ(State(EngLineSegmentSetUserDataState, {6}), 1) << "no room left";
    // Room for three, two given: the count stored is two.
    ASSERT_EQ(Run(LineSegmentSetUser, {3}), 0);
    EXPECT_EQ(Query(envLineSegmentQMG2Pattern), -1) << "no pattern cell for a user dash array";
    ASSERT_EQ(Run(LineSegmentSetUserData, {10}), 0);
    ASSERT_EQ(Run(LineSegmentSetUserData, {20}), 0);
    ASSERT_EQ(Run(LineSegmentSetUserEnd, {}), 0);
    int n = 0;
    TOKENPARAM* p = envLineSegmentSetUserData(0, nullptr, 0, &n);
    ASSERT_EQ(n, 1);
    // The cell points to bytes, low byte first: a 4-byte count of what follows, here 6, then the
    // dash count 2 and the lengths 10 and 20. They are compared before the array is freed.
    const auto* pb = static_cast<const BYTE*>(p[0].GetPointer());
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(BYTES(pb, pb + 10), (BYTES{6, 0, 0, 0, 2, 0, 10, 0, 20, 0})) << "byte count, dash count, lengths";
    EngParamArrayFree(p);
    ASSERT_EQ(Run(LineSegmentEnd, {1}), 0);
    const DWORD id = g_eng.pLineStyleEdit->dwId;
    ASSERT_EQ(Run(LineStyleEnd, {1}), 0);
    const BYTES b = Bytes(id);
    const size_t at = 16 + 2;   // the first segment, behind a name of 2 bytes
    // The size word does not count itself: 10 fixed bytes and two lengths make 14, so the packet
    // ends at 18 + 2 + 14 = 34.
    EXPECT_EQ(b[at], 2 * 2 + 10) << "the segment's size follows the lengths given";
    EXPECT_EQ(b[at + 2] & 0x01, 0x01);
    EXPECT_EQ(b[at + 11], 2);
    EXPECT_EQ(b.size(), at + 2 + 14);

    // Setting a built-in pattern frees the dash array.
    ASSERT_EQ(RunNamed(LineStyleEdit, u"Q", {0}), 0);
    ASSERT_EQ(Run(LineSegmentEdit, {0}), 0);
    // The style was reopened from its packet, so the dash array dropped here is the one read back
    // from storage.
    ASSERT_EQ(Run(LineSegmentSetQMG2, {0, 4}), 0);
    EXPECT_EQ(g_eng.pLineSegEdit->seg.bFlags & 0x01, 0);
    EXPECT_TRUE(g_eng.pLineSegEdit->seg.dashes.empty());
    // Reset because the earlier query left 1 here, which would hide a query that did not set the
    // count.
    n = 0;
    p = envLineSegmentSetUserData(0, nullptr, 0, &n);
    ASSERT_EQ(n, 1);
    EXPECT_FALSE(p[0].IsSet()) << "an empty cell";
    EngParamArrayFree(p);
}

}  // namespace
