// proofrange_test.cpp: the range set-up of a proofing check job over fixture texts (the
// range-end code read back whole, the markers, the scopes, selections and table selections)
// and the as-you-go check of the pages of a page list.
#include "edittest.h"

#include "commands/proofrange.h"
#include "core/appseams.h"
#include "display/lines/dsplists.h"
#include "tables/insseams.h"
#include "tools/asyougo.h"
#include "tools/checkjob.h"
#include "tools/proofrun.h"

#include <string>
#include <vector>

namespace {

// The bytes differ from one another, so a swapped byte order shows: RangeEnd expects this key in
// the text lowest byte first, as 78 56 34 12.
constexpr DWORD kJobKey = 0x12345678;

// Fixture for the range set-up of a check job. The page dialog's answer lives in the global
// g_prfRunSeams, so it is reset on both sides of a test. Otherwise an answer set by one test would
// still refuse or accept the pages in the next.
class ProofRange : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        g_prfRunSeams = PRFRUNSEAMS{};
        // Must be the key that RangeEnd spells out. Tests that build their own job set the same
        // key, or their text comparison would fail.
        m_job.dwKey = kJobKey;
    }
    void TearDown() override
    {
        g_prfRunSeams = PRFRUNSEAMS{};
        EditTest::TearDown();
    }
    // The range-end code of the fixture's job, as it stands in the text.
    static BYTES RangeEnd() { return V(0xE2, 0x03, 0, {1, 0x78, 0x56, 0x34, 0x12}); }
    // Counts the marker slots in use. Tests take the count before and after a set-up, so a marker
    // that was not freed shows as a difference.
    static DWORD InUse() { return g_eng.pfx.marks.cInUse; }
    static BYTE MarkFlags(BYTE h)
    {
        // A handle without a slot gives no flags, so an expectation on a flag fails there instead
        // of reading through a null pointer.
        const ENGMARK* p = EngMarkSlot(h);
        return p != nullptr ? p->bFlags : 0;
    }
    int Set(int nScope) { return PrfSetCheckRange(&m_job, nScope); }
    // A text of the pieces with the cursor at offset dwCursor.
    void At(std::initializer_list<BYTES> parts, DWORD dwCursor)
    {
        Make(parts, 0);
        MoveTo(dwCursor);
    }
    PRFCHECKJOB m_job{};
};

// With 2 to 5 selected in abcdefgh the code goes in after the e, at offset 5, and the cursor ends
// at 2. The second half repeats the check with a job that keeps the selection and counts the
// markers.
TEST_F(ProofRange, ASelectionCheckEndsTheSelectionAndKeepsItsRangeThroughTheCopiedMarks)
{
    At({Ch("abcdefgh")}, 0);
    Select(2, 5);
    // Shows that the selection is really on first. Without this the later test for 0 would pass
    // even if Select had done nothing.
    ASSERT_NE(g_eng.doc.wSelection, 0);
    m_job.fKeepSelection = 0;
    EXPECT_EQ(Set(kPrfScopeSelection), 0);
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "the selection was ended";
    EXPECT_EQ(Text(), Txt({Ch("abcde"), RangeEnd(), Ch("fgh")})) << "the range ends at the selection's end";
    EXPECT_EQ(Cursor(), 2u) << "and starts at its start";
    // The length is taken from the expected code itself, so the marker offset below follows the
    // code's size.
    const DWORD cbCode = DWORD(RangeEnd().size());
    EXPECT_EQ(MarkOffset(m_job.hRangeEnd), 5 + cbCode) << "the range-end marker stands behind the code";
    // The mask keeps just the two flags of interest, and comparing with both of them requires both
    // to be set.
    EXPECT_EQ(MarkFlags(m_job.hRangeEnd) & (kEngMarkFound | kEngMarkFollows), kEngMarkFound | kEngMarkFollows);

    // A job that keeps the selection leaves it on.
    At({Ch("abcdefgh")}, 0);
    Select(1, 3);
    PRFCHECKJOB keep{};
    keep.dwKey = kJobKey;
    keep.fKeepSelection = 1;
    // Counted after Select, so what the selection itself uses is already in the number and the
    // difference is the work of the set-up alone.
    const DWORD cInUse = InUse();
    EXPECT_EQ(PrfSetCheckRange(&keep, kPrfScopeSelection), 0);
    EXPECT_NE(g_eng.doc.wSelection, 0);
    EXPECT_EQ(InUse(), cInUse + 2) << "the job's two markers; the copies of the ends were freed";
    EXPECT_EQ(Text(), Txt({Ch("abc"), RangeEnd(), Ch("defgh")}));
}

// A table selection's range (from its first cell to the start of the cell after its last) is
// tested on a formatted table in tests/tables/tblpos_test.cpp.

TEST_F(ProofRange, TheRangeEndCodeIsPlacedUnlessTheEndIsAtTheVeryStartOfTheText)
{
    // The expected text is given in pieces, and the number of pieces says whether a code is
    // expected: one piece means no code, more than one means that RangeEnd is among them.
    struct ROW {
        const char* pszName;
        DWORD dwCursor;
        int nScope;
        std::vector<BYTES> want;
        DWORD dwCursorAfter;
    } rows[] = {
        {"a word check at the start of the text places nothing", 0, kPrfScopeWord, {Ch("abcd")}, 0},
        {"a word check further in places the code at the cursor", 2, kPrfScopeWord, {Ch("ab"), RangeEnd(), Ch("cd")}, 2},
        {"a check of the whole text places it at the end and starts at the top", 2, 25, {Ch("abcd"), RangeEnd()}, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        At({Ch("abcd")}, row.dwCursor);
        // A new job for each row, so that no marker handle from the row before can satisfy the
        // check of hRangeEnd.
        PRFCHECKJOB job{};
        job.dwKey = kJobKey;
        EXPECT_EQ(PrfSetCheckRange(&job, row.nScope), 0);
        // Text returns one run of bytes, so the pieces are joined before the comparison.
        BYTES want;
        for (const BYTES& b : row.want)
            want.insert(want.end(), b.begin(), b.end());
        EXPECT_EQ(Text(), want);
        EXPECT_EQ(Cursor(), row.dwCursorAfter);
        EXPECT_EQ(job.hRangeEnd != 0, row.want.size() > 1) << "a range-end marker only with the code";
    }
}

// The hard case is a range whose start and end are the same place. The code is inserted exactly
// there, and both the cursor and the insertion marker have to end up in front of it at 3, not
// behind it.
TEST_F(ProofRange, AfterTheSetUpOfAnEmptyRangeTheCursorStandsBeforeTheRangeEndCode)
{
    At({Ch("abcdef")}, 3);
    // An empty selection: both ends are the insertion marker, which text typed at it pushes on.
    Select(3, 3);
    (void)EngMarkSetGravity(g_eng.doc.hSavedInsertMark);
    // The selection is kept, so the insertion marker is still the selection's end while the code
    // goes in.
    m_job.fKeepSelection = 1;
    EXPECT_EQ(Set(kPrfScopeSelection), 0);
    EXPECT_EQ(Text(), Txt({Ch("abc"), RangeEnd(), Ch("def")}));
    EXPECT_EQ(Cursor(), 3u);
    // Peeking at the cursor must find the range-end code itself. Offset 3 alone would not show
    // what stands there.
    EXPECT_EQ(EngCodePeek(), kPrfCodeRangeEnd);
    EXPECT_EQ(InsertAt(), 3u) << "the insertion marker stayed in front of the code";
    EXPECT_EQ(MarkFlags(g_eng.doc.hSavedInsertMark) & kEngMarkFollows, kEngMarkFollows) << "its gravity is back";
    // The job left the selection on, so the test turns it off itself.
    g_eng.doc.wSelection = 0;
}

// The dialog's answer comes from iPageDialog: -1 and 0 each end the set-up with a result of their
// own and an untouched text, while 2 lets it go on and return 0.
TEST_F(ProofRange, APageCountDialogThatRefusesEndsTheSetUpBeforeAnyCodeIsPlaced)
{
    struct ROW {
        const char* pszName;
        int iDialog;
        int iWant;
        bool fCode;
    } rows[] = {
        {"cancelled", -1, kPrfPagesCancelled, false},
        {"no pages", 0, kPrfPagesNone, false},
        {"two pages", 2, 0, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        At({Ch("abcd")}, 2);
        g_prfRunSeams.iPageDialog = row.iDialog;
        PRFCHECKJOB job{};
        job.dwKey = kJobKey;
        EXPECT_EQ(PrfSetCheckRange(&job, kPrfScopePages), row.iWant);
        // Asks just whether the text changed. Where the code goes is not part of this test.
        EXPECT_EQ(Text() != Txt({Ch("abcd")}), row.fCode);
        // Holds for the refused rows too, so a job whose set-up was refused still owns a
        // range-start marker.
        EXPECT_NE(job.hRangeStart, 0) << "the range start is renewed first";
    }
}

TEST_F(ProofRange, ScopesWithoutARangeEndPlaceNoneAndStartAtTheTop)
{
    // For each of these scopes the cursor goes from 3 to 0 and the text stays as it was.
    for (int nScope : {4, 9, 11, 17, 24}) {
        SCOPED_TRACE(nScope);
        At({Ch("abcd")}, 3);
        PRFCHECKJOB job{};
        job.dwKey = kJobKey;
        // The job is given scope 25, for which a code is placed at the end of the text. No code
        // may appear here, which shows that the scope passed as argument decides and not the one
        // stored in the job.
        job.dwScope = 25;
        (void)SeamCallNames();
        EXPECT_EQ(PrfSetCheckRange(&job, nScope), 0);
        EXPECT_EQ(Text(), Txt({Ch("abcd")}));
        // Not even the move to the scope's end is made, so the missing code is not the result of a
        // move that failed.
        EXPECT_TRUE(SeamValues("PrfMoveToScopeEnd").empty());
        EXPECT_EQ(Cursor(), 0u);
        EXPECT_EQ(job.hRangeEnd, 0);
    }
}

TEST_F(ProofRange, EverySetUpRenewsTheRangeStartMarkerAtTheCursor)
{
    At({Ch("abcdef")}, 1);
    EXPECT_EQ(Set(kPrfScopeDocument), 0);
    // Counted after the first set-up, so the job's marker is already included. A second set-up
    // that did not free the old marker would raise the number by one.
    const DWORD cInUse = InUse();
    EXPECT_EQ(MarkFlags(m_job.hRangeStart) & kEngMarkFound, kEngMarkFound);
    EXPECT_EQ(MarkOffset(m_job.hRangeStart), 1u);
    // Another cursor position tells a renewed marker from one that was left alone: it must now
    // read 4 and not 1.
    MoveTo(4);
    EXPECT_EQ(Set(kPrfScopeDocument), 0);
    EXPECT_EQ(InUse(), cInUse) << "the old marker was freed";
    EXPECT_EQ(MarkOffset(m_job.hRangeStart), 4u);
    EXPECT_EQ(MarkFlags(m_job.hRangeStart) & kEngMarkFound, kEngMarkFound);

    // PrfGotoRangeStart returns to it; a job without one leaves the cursor.
    MoveTo(0);
    PrfGotoRangeStart(&m_job);
    EXPECT_EQ(Cursor(), 4u);
    // A zeroed job has the range-start handle 0, which stands for no marker.
    PRFCHECKJOB none{};
    MoveTo(2);
    PrfGotoRangeStart(&none);
    EXPECT_EQ(Cursor(), 2u);
}

TEST_F(ProofRange, AFullMarkerTableLeavesTheJobWithoutMarkersButStillPlacesTheCode)
{
    At({Ch("abcd")}, 2);
    std::vector<BYTE> taken;
    // Takes markers until none is left. The handles are collected because they have to be given
    // back at the end of the test.
    for (BYTE h = EngMarkSave(); h != kEngMarkNone; h = EngMarkSave())
        taken.push_back(h);
    // Running out of markers is not an error for the set-up: it returns 0, leaves both handles at
    // 0 and places the code all the same.
    EXPECT_EQ(Set(kPrfScopeWord), 0);
    EXPECT_EQ(m_job.hRangeStart, 0);
    EXPECT_EQ(m_job.hRangeEnd, 0);
    EXPECT_EQ(Text(), Txt({Ch("ab"), RangeEnd(), Ch("cd")}));
    EXPECT_EQ(Cursor(), 2u) << "no range-start marker to go back to: the cursor stays before the code";
    for (BYTE h : taken)
        EngMarkFree(h);
}

// Offset 5 is saved in a marker and the cursor is then moved to 1, so the range start tells which
// of the two places was used.
TEST_F(ProofRange, TheSetUpGoesToTheSavedPositionFirstAndKeepsTheSubstructureState)
{
    At({Ch("abcdef")}, 5);
    const BYTE hSaved = EngMarkSave();
    const BYTE hOld = g_eng.doc.hSavedInsertMark;
    // The document's own marker is swapped for the test's. The old handle is kept so that it can
    // be put back.
    g_eng.doc.hSavedInsertMark = hSaved;
    MoveTo(1);
    // An arbitrary nonzero state, which must turn up unchanged in the job's wSubstructState.
    g_eng.doc.wEditState = 7;
    m_job.fReturnFirst = 1;
    EXPECT_EQ(Set(kPrfScopeWord), 0);
    EXPECT_EQ(MarkOffset(m_job.hRangeStart), 5u) << "the range starts where the saved position was";
    EXPECT_EQ(m_job.wSubstructState, 7);
    g_eng.doc.wEditState = 0;
    // The old handle goes back before the test's marker is freed, so the document does not hold
    // the handle of a freed slot.
    g_eng.doc.hSavedInsertMark = hOld;
    EngMarkFree(hSaved);
}

// The page checks over a page list of four pages, page 1 current.
class ProofPages : public ProofRange {
protected:
    void SetUp() override
    {
        ProofRange::SetUp();
        DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
        ASSERT_TRUE(DAMinit(pPages, sizeof(DSPPAGE), 4 * sizeof(DSPPAGE)));
        for (int i = 0; i < 4; ++i)
            ASSERT_NE(DAMadd(pPages, nullptr), nullptr);
        // Makes page 1 the current page. The tests rely on it, because this is the one page that
        // the formatter can reach here.
        ASSERT_NE(DAMlockx(pPages, 1), nullptr);
        // Together these two modes are the value 3 that the tests expect in a page after its
        // check.
        m_record.bWantedModes = kPrfModeSpelling | kPrfModeGrammar;
        // The checks need a view: with a null one nothing runs, as the row without a view shows.
        m_record.pView = &m_view;
        g_appSeams = APPSEAMS{};
        g_prfAsYouGo.cPassNesting = 0;
        At({Ch("abcd")}, 2);
    }
    void TearDown() override
    {
        DAMreset(&g_eng.doc.aLists[kDspListPages]);
        g_appSeams = APPSEAMS{};
        // A row of the last test sets this global. It is cleared here too, in case a test ends
        // early.
        g_eng.bProofing = 0;
        ProofRange::TearDown();
    }
    static DSPPAGE* Page(DWORD i) { return static_cast<DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], i)); }
    // Reads the modes of all four pages at once, so a comparison also catches a write to the wrong
    // page.
    static std::vector<BYTE> Proofed()
    {
        std::vector<BYTE> v;
        for (DWORD i = 0; i < 4; ++i)
            v.push_back(Page(i)->proofedModes);
        return v;
    }
    PRFAYGRECORD m_record{};
};

TEST_F(ProofPages, TheCurrentPageLackingAWantedModeIsCheckedAndGetsTheWantedModes)
{
    // Spelling is done and grammar is not, so one missing mode must be enough to have the page
    // checked.
    Page(1)->proofedModes = kPrfModeSpelling;
    (void)SeamCallNames();
    EXPECT_EQ(PrfCheckPages(&m_record, 1, 1), 1);
    EXPECT_EQ(SeamValues("PrfCheckScope"), (std::vector<LONG>{kPrfScopePage}));
    // The page's modes go from 1 of the 2 wanted to both, and its neighbours stay at 0.
    EXPECT_EQ(Proofed(), (std::vector<BYTE>{0, 3, 0, 0}));
    EXPECT_EQ(g_prfAsYouGo.cPassNesting, 0) << "the nesting is lowered again";
}

TEST_F(ProofPages, PagesProofedForEveryWantedModeOrOutOfOrderCheckNothing)
{
    struct ROW {
        const char* pszName;
        DWORD iFirst, iLast;
    } rows[] = {
        {"first after last", 2, 1},
        {"every page proofed", 0, 3},
        {"past the list's end", 4, 0xFFFFFFFF},
    };
    // The extra bit makes the pages hold more than is wanted. A test for equality would check them
    // again, while a test for missing modes finds none.
    for (DWORD i = 0; i < 4; ++i)
        Page(i)->proofedModes = kPrfModeSpelling | kPrfModeGrammar | 0x04;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        (void)SeamCallNames();
        EXPECT_EQ(PrfCheckPages(&m_record, row.iFirst, row.iLast), 0);
        EXPECT_TRUE(SeamValues("PrfCheckScope").empty());
        EXPECT_EQ(Cursor(), 2u) << "the formatter stays where it was";
    }
}

TEST_F(ProofPages, APageTheFormatterCannotReachKeepsItsProofedModes)
{
    // Without line records the formatter's walk meets the end or the top before page 3 or 0.
    (void)SeamCallNames();
    EXPECT_EQ(PrfCheckPages(&m_record, 3, 3), 0);
    EXPECT_EQ(PrfCheckPages(&m_record, 0, 0), 0);
    EXPECT_TRUE(SeamValues("PrfCheckScope").empty());
    // The modes must stay 0. If they were set without a check, the page would count as proofed and
    // be passed over later.
    EXPECT_EQ(Proofed(), (std::vector<BYTE>{0, 0, 0, 0}));
}

TEST_F(ProofPages, NothingRunsWhileTheChecksAreHeldBack)
{
    // The address of the record serves as a handle that is not null. No window is created for it.
    HWND hDialog = reinterpret_cast<HWND>(&m_record);
    // Lambdas without captures convert to plain function pointers, so the record and the handle
    // are passed in as parameters.
    struct ROW {
        const char* pszName;
        void (*set)(PRFAYGRECORD&, HWND);
    } rows[] = {
        {"a check job runs", [](PRFAYGRECORD&, HWND) { g_eng.bProofing = kEngProofJobRunning; }},
        {"input-state bit 0x02", [](PRFAYGRECORD&, HWND) { g_appSeams.dwInputState = 0x02; }},
        {"no view", [](PRFAYGRECORD& r, HWND) { r.pView = nullptr; }},
        {"the busy word", [](PRFAYGRECORD& r, HWND) { r.wBusy = 1; }},
        {"a dialog hosts a document view", [](PRFAYGRECORD&, HWND h) { g_appSeams.hDocViewDialog = h; }},
        {"the second busy word", [](PRFAYGRECORD& r, HWND) { r.wBusy2 = 1; }},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        // Rows change a copy, so a cleared view or a busy word ends with its row. The globals are
        // not covered by the copy and are reset at the end of the loop.
        PRFAYGRECORD record = m_record;
        row.set(record, hDialog);
        (void)SeamCallNames();
        // The range holds page 1, which can be reached and lacks both modes, so a result of 0
        // comes from the row's condition.
        EXPECT_EQ(PrfCheckPages(&record, 0, 3), 0);
        EXPECT_TRUE(SeamValues("PrfCheckScope").empty());
        EXPECT_EQ(Proofed(), (std::vector<BYTE>{0, 0, 0, 0}));
        g_eng.bProofing = 0;
        g_appSeams = APPSEAMS{};
    }
    // Held back by none of them, the current page is checked (the others cannot be reached).
    EXPECT_EQ(PrfCheckPages(&m_record, 1, 3), 1);
    // The counterpart to the rows: with the unchanged record the same page is checked.
    EXPECT_EQ(Proofed()[1], 3);
}

}  // namespace
