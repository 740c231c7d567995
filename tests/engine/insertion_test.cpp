// Tests of the insertion driver: whole texts and use counts after one insertion.
#include "engine/insertion.h"
#include "codes/outline.h"
#include "engine/instest.h"
#include "support/tblrange.h"

#include "core/qmexception.h"
#include "engine/codes.h"
#include "engine/codeat.h"
#include "engine/textstore.h"
#include "platform/win/heap.h"
#include "sgml/seams.h"
#include "tables/insseams.h"
#include "engine/markers.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/stylecheck.h"
#include "format/codestep.h"
#include "format/fmtstate.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class InsertionTest : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
    }
    void TearDown() override
    {
        PlatHeapFailReset();
        InsTest::TearDown();
    }
    // Inserts a variable-length code from its data buffer (flags byte first).
    static int Insert(WORD wCode, BYTES data)
    {
        const UINT wSizeArg = UINT(data.size()) + 7;
        return EngInsertCode(BYTE(wCode), BYTE(wCode >> 8), wSizeArg, data.data(), nullptr, nullptr);
    }
};

TEST_F(InsertionTest, AnOpeningPairedCodeLeavesItsClosingPartnerAfterIt)
{
    Make({Ch("a"), Ch("b")}, 1);
    EXPECT_EQ(Insert(0x10D4, {0x02}), 0);
    ExpectText({Ch("a"), W(0x10D4, 2), W(0x11D4, 3), Ch("b")});
    EXPECT_EQ(Cursor(), 1u) << "back at the insertion point";
    EXPECT_EQ(g_eng.cInsertNesting, 0);
}

TEST_F(InsertionTest, AParagraphCodeReplacesTheOlderOneAndGoesToTheParagraphStart)
{
    Make({Ch("x"), B(kCodeHardReturn), W(0x0ED3, 0, {1}), Ch("a"), Ch("b")}, 4);
    EXPECT_EQ(Insert(0x0ED3, {0x00, 2}), 0);
    ExpectText({Ch("x"), B(kCodeHardReturn), W(0x0ED3, 0, {2}), Ch("a"), Ch("b")});
    EXPECT_EQ(Cursor(), 1u + 1u + 11u + 1u) << "back at the insertion point, after 'a'";
}

// A paragraph-level code goes in after the settings that open its paragraph, even one that ranks
// before them (0x0ED3): ahead of them, a setting would stand after the code on the line, where the
// formatter puts a break in front of it and the paragraph's text lands on a line of its own. The
// undo marks round the settings are passed with them; the insertion point is never passed.
TEST_F(InsertionTest, AParagraphCodeGoesInAfterTheSettingsThatOpenItsParagraph)
{
    const BYTES margin = W(0x00D2, 0, {0x60, 0x09});
    const BYTES height = W(0x00D3, 0, {0x2C, 0x01});
    const WORD kMark = 0x02F1, kClose = 0x03F1;
    struct Case {
        const char* name;
        std::initializer_list<BYTES> text;
        size_t iCursor;
        std::vector<WORD> want;   // the text's code words afterwards
    };
    const Case cases[] = {
        {"after a hard return", {Ch("x"), B(kCodeHardReturn), margin, height, Ch("a"), Ch("b")}, 5,
         {'x', kCodeHardReturn, 0x00D2, 0x00D3, 0x0ED3, 'a', 'b'}},
        {"at the top, the settings in their steps' marks", {Br(2, 5), margin, Br(3, 5), Ch("a"), Ch("b")}, 4,
         {kMark, 0x00D2, kClose, 0x0ED3, 'a', 'b'}},
        {"the insertion point among the settings", {margin, height, Ch("a")}, 1, {0x00D2, 0x0ED3, 0x00D3, 'a'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.text, c.iCursor);
        EXPECT_EQ(Insert(0x0ED3, {0x00, 2}), 0);
        std::vector<WORD> words;
        EngTextMoveRawTo(0);
        while (!EngTextCursorAtEnd()) {
            words.push_back(EngCodePeek());
            const WORD cb = VwGetCurrentCodeSize();
            ASSERT_NE(cb, 0);
            EngTextMoveRawTo(EngTextCursorOffset() + cb);
        }
        EXPECT_EQ(words, c.want);
    }
}

// A hard return put in with the step, after text the formatter measured: the step is raw, so the
// formatter's next step starts the line again from the return. A first-line indent put in then
// and passed acts at the start of its line; a formatter still counting "ab" on the line would put
// a break in front of it.
TEST_F(InsertionTest, TheStepAfterAnInsertionLeavesTheFormatterToStartItsLineAgain)
{
    Make({Ch("a"), Ch("b")}, 0);
    ASSERT_NE(FmtCodeAdvance(), 0);
    ASSERT_NE(FmtCodeAdvance(), 0);
    ASSERT_NE(g_fmt.lineTextChars, 0) << "the formatter measured the line's text";
    EXPECT_EQ(EngInsertCodeAndStep(kCodeHardReturn, 0, 0, nullptr), 0);
    EXPECT_EQ(Cursor(), 3u) << "after the return";
    BYTES indent{0x00, 0x58, 0x02};
    ASSERT_EQ(Insert(0x0BD3, indent), 0);
    EXPECT_EQ(Cursor(), 3u);
    ASSERT_NE(FmtCodeAdvance(), 0);
    ExpectText({Ch("a"), Ch("b"), B(kCodeHardReturn), W(0x0BD3, 0, {0x58, 0x02})});
    EXPECT_EQ(g_fmt.settings.sFirstIndent, 600);
}

TEST_F(InsertionTest, UseCountsOfAStateCodeWithTwoListedIds)
{
    struct Row {
        const char* pszName;
        BYTE bFlags;
        LONG lFirst, lSecond;
    };
    const Row rows[] = {{"packets with flag 0x08", 0x08, 3, 2}, {"packets without it", 0x00, 2, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        g_eng.pfx.pArea = nullptr;
        freePrefixArea(m_pArea);
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        FlaggedPacket(5, r.bFlags);
        FlaggedPacket(6, r.bFlags);
        Make({Ch("a"), Ch("b")}, 1);
        EXPECT_EQ(Insert(0x1AD4, {0x80, 2, 5, 0, 6, 0}), 0);
        ExpectText({Ch("a"), VI(0x1AD4, {5, 6}), Ch("b")}, {{5, r.lFirst}, {6, r.lSecond}});
    }
}

TEST_F(InsertionTest, NoRecordMeansNothingWrittenAndTheExtraUseGivenBack)
{
    FlaggedPacket(5, 0x08);
    Make({Ch("a"), Ch("b")}, 1);
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(Insert(0x1AD4, {0x80, 1, 5, 0}), 1);
    PlatHeapFailReset();
    ExpectText({Ch("a"), Ch("b")}, {{5, 1}});
    EXPECT_EQ(g_eng.cInsertNesting, 0);
}

TEST_F(InsertionTest, SgmlEditingTakesTheCode)
{
    Make({Ch("a")}, 0);
    g_sgcSeams.fEditingActive = TRUE;
    EngSeamCallsClear();
    EXPECT_EQ(Insert(0x10D4, {0x00}), 0);
    ExpectText({Ch("a")});
    const std::vector<std::string> calls = Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SgmCodeHook"), calls.end());
}

TEST_F(InsertionTest, ACellBlockIsInsertedOncePerColumnUnlessItSpansTheTable)
{
    struct Row {
        const char* pszName;
        int iTableLastRow;
        int cInsertions;
    };
    const Row rows[] = {{"2 x 2 in three rows", 2, 2}, {"2 x 2 in two rows", 1, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make({Ch("a"), Ch("b")}, 1);
        g_eng.doc.bTableCursor = kEngTableIn;
        // Columns 0 and 1, rows 0 and 1 of a table of four columns.
        SetTableCellRange(TRUE, TBLCELLRANGE{0, 1, 0, 1, 4, r.iTableLastRow + 1});
        const WORD wCells = g_eng.doc.wSelection;   // a selection of single cells
        EXPECT_EQ(Insert(0x10D4, {0x00}), 0);
        BYTES expected = Ch("a");
        for (int i = 0; i < r.cInsertions; ++i) {
            const BYTES c = W(0x10D4, 0);
            expected.insert(expected.end(), c.begin(), c.end());
        }
        expected.push_back('b');
        EXPECT_EQ(Text(), expected);
        EXPECT_EQ(g_eng.doc.wSelection, wCells) << "the selection state is put back";
        EXPECT_EQ(g_eng.cInsertNesting, 0);
    }
    g_eng.doc.wSelection = 0;
}

TEST_F(InsertionTest, ABlockSelectionIsInsertedOncePerLineBetweenItsPositions)
{
    struct Row {
        const char* pszName;
        WORD wKind;
        bool bPrepared;
        bool bAnchorLater;   // the anchor is the block's later end
    };
    const Row rows[] = {{"tabular", kEngSelTabular, false, false},
                        {"rectangular", kEngSelRectangular, true, false},
                        {"the anchor at the later end", kEngSelTabular, false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        // Three lines "abc", "def", "ghi"; the block runs from after 'a' on the first line to
        // after 'e' on the second: x 20 to 40 past the left margin with a pitch of 20.
        Make({Ch("abc"), B(kCodeHardReturn), Ch("def"), B(kCodeHardReturn), Ch("ghi")}, 2);
        const DWORD dwAnchor = r.bAnchorLater ? 6 : 1;
        const DWORD dwInsert = r.bAnchorLater ? 1 : 6;
        GoTo(dwInsert);
        g_fmt.fixedWidth = 20;
        g_fmt.settings.wMarginLeft = 1200;
        // The lines start at the left margin: the running widths are positions on the page.
        g_fmt.lineStartX = g_fmt.lineStartX2 = 1200;
        g_eng.doc.hSelAnchor = MarkAt(dwAnchor);
        g_eng.doc.hSavedInsertMark = MarkAt(dwInsert);
        g_eng.doc.wSelection = r.wKind;
        // The anchor's column is its snapshot's, the insertion point's the highlight cache's.
        g_eng.doc.selAnchor.x = r.bAnchorLater ? 1240 : 1220;
        g_eng.doc.xHighlight = r.bAnchorLater ? 1220 : 1240;
        (void)Calls();
        EXPECT_EQ(Insert(0x10D4, {0x00}), 0);
        ExpectText({Ch("a"), W(0x10D4, 0), Ch("bc"), B(kCodeHardReturn), Ch("d"), W(0x10D4, 0), Ch("ef"),
                    B(kCodeHardReturn), Ch("ghi")});
        EXPECT_EQ(g_eng.doc.wSelection, r.wKind) << "the selection state is put back";
        // After 'e' the anchor has both inserted codes before it.
        const DWORD cbCode = DWORD(W(0x10D4, 0).size());
        EXPECT_EQ(MarkOffset(g_eng.doc.hSelAnchor), r.bAnchorLater ? 6 + 2 * cbCode : 1u)
            << "the anchor is back at its kept place";
        const std::vector<std::string> calls = Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "EdtPrepareRectangle"), r.bPrepared ? 1 : 0);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "EdtMarkSelectionRedraw"), 1);
        EXPECT_EQ(g_eng.cInsertNesting, 0);
        EngMarkFree(g_eng.doc.hSelAnchor);
        EngMarkFree(g_eng.doc.hSavedInsertMark);
        g_eng.doc.hSelAnchor = g_eng.doc.hSavedInsertMark = kEngMarkNone;
    }
}

TEST_F(InsertionTest, ACodeRedirectedIntoAStyleIsNotWrittenIntoTheText)
{
    PfxBindCacheReaders(m_pArea);
    BYTE style[34] = {};
    style[26] = 2;
    style[27] = 0x40;
    const DWORD id = newPrefix(m_pArea, '0', 0x40, 0);
    ASSERT_NE(id, 0u);
    ASSERT_EQ(writePrefixData(m_pArea, id, 0, style, sizeof style), LONG(sizeof style));
    PFXCACHEENTRY* p = PfxCacheGet(id);
    ASSERT_NE(p, nullptr);
    p->lPosition = 10;
    Make({Ch("a"), Ch("b")}, 1);
    g_eng.bScanState = kEngScanStyleMet;
    EngSeamCallsClear();
    const BYTE bAttr = 2;
    EXPECT_EQ(EngInsertCode(kCodeAttrOn, bAttr, 0, const_cast<BYTE*>(&bAttr), nullptr, nullptr), 0);
    g_eng.bScanState = 0;
    PfxBindCacheReaders(nullptr);
    ExpectText({Ch("a"), Ch("b")});
    const std::vector<std::string> calls = Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "StyBeginStylePass"), calls.end());
    EXPECT_EQ(g_eng.cInsertNesting, 0);
}

}  // namespace

namespace {

class WalkStopTest : public InsTest {};

TEST_F(WalkStopTest, TheStopRuleByLevel)
{
    struct Row {
        const char* pszName;
        std::initializer_list<BYTES> text;
        size_t iCursor;
        BYTE bLevel;
        BYTE bPropFlags;
        BYTE bInsMode;
        int nStop;
    };
    const Row rows[] = {
        {"level 1 stops", {Ch("a"), Ch("b")}, 1, 1, 0, 0, 1},
        {"the top of the text stops", {Ch("a")}, 0, 2, 0, 0, 1},
        {"mode bit 0x08 stops", {Ch("a"), Ch("b")}, 1, 2, 0, kEngInsModeWalkStop, 1},
        {"level 2 walks over text", {Ch("a"), Ch("b")}, 1, 2, 0, 0, 0},
        {"level 2 stops at a hard break", {B(kCodeHardReturn), Ch("b")}, 1, 2, 0, 0, 1},
        {"level 2 stops at 0x87", {B(0x87), Ch("b")}, 1, 2, 0, 0, 1},
        {"level 4 walks over a hard return", {B(kCodeHardReturn), Ch("b")}, 1, 4, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make(r.text, r.iCursor);
        g_eng.bInsMode = r.bInsMode;
        EXPECT_EQ(EngInsertWalkStop(0x0ED3, r.bPropFlags, r.bLevel), r.nStop);
        g_eng.bInsMode = 0;
    }
}

TEST_F(WalkStopTest, ReplaceModeStopsUnlessTheCodeStopsAtHardBreaks)
{
    Make({Ch("a"), Ch("b")}, 1);
    g_eng.fReplaceMode = 1;
    EXPECT_EQ(EngInsertWalkStop(0x0ED3, 0, 2), 1);
    EXPECT_EQ(EngInsertWalkStop(0x04DD, kPropStopAtHardBreak, 2), 0);
    g_eng.fReplaceMode = 0;
}

}  // namespace

namespace {

class InsertionNestingTest : public InsTest {};

TEST_F(InsertionNestingTest, TheNestingCounterIsLoweredWhenAnExceptionPasses)
{
    Make({Ch("a"), Ch("b")}, 1);
    BYTE data[] = {0x00};
    auto throwing = [](void*) { throw CQuillmarkException(1); };
    EXPECT_THROW(EngInsertCode(0xD4, 0x10, 8, data, throwing, nullptr), CQuillmarkException);
    EXPECT_EQ(g_eng.cInsertNesting, 0);
}

TEST_F(InsertionNestingTest, TheHookRunsOnceTheCodeIsWritten)
{
    Make({Ch("a"), Ch("b")}, 1);
    BYTE data[] = {0x00};
    static BYTES s_seen;
    s_seen.clear();
    auto hook = [](void*) {
        BYTE bLead = 0, bSub = 0;
        DWORD cb = 0;
        BYTE* p = nullptr;
        BYTE* q = nullptr;
        if (EngCodeDecode(&bLead, &bSub, &cb, &p, &q) == 0)
            s_seen = {bLead, bSub};
    };
    ASSERT_EQ(EngInsertCode(0xD4, 0x10, 8, data, hook, nullptr), 0);
    EXPECT_EQ(s_seen, (BYTES{0xD4, 0x10})) << "the code stands after the cursor when the hook runs";
}

}  // namespace

namespace {

class SelectionRefreshTest : public InsertionTest {};


TEST_F(SelectionRefreshTest, TheStateIsTakenAtTheAnchorWhenItFollowsInsertions)
{
    // "a|bc" selected up to the anchor after a state code: the new code goes in at offset 1.
    const std::initializer_list<BYTES> parts = {Ch("a"), Ch("bc"), W(0x1BD4), Ch("d")};
    struct Row {
        const char* pszName;
        bool bSelection;
        bool bFollows;
        std::vector<LONG> at;   // where the state was taken, in the text after the insertion
        DWORD dwCache;          // a word of the selection cache afterwards
    };
    const Row rows[] = {
        {"no selection: nothing taken", false, false, {}, 7},
        {"a plain anchor: at the cursor stepped forward to text", true, false, {12}, 7},
        {"an anchor that follows insertions: stepped back to text from it", true, true, {14}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make(parts, 1);
        GoTo(At(parts, 3));
        g_eng.doc.hSelAnchor = r.bFollows ? EngMarkSaveBefore() : EngMarkSave();
        GoTo(1);
        g_eng.doc.wSelection = r.bSelection ? 1 : 0;
        g_eng.adwSelCache[3] = 7;
        EngSeamCallsClear();
        ASSERT_EQ(Insert(0x1AD4, {0x00, 5}), 0);
        ExpectText({Ch("a"), W(0x1AD4, 0, {5}), Ch("bc"), W(0x1BD4), Ch("d")});
        EXPECT_EQ(SeamValues("FmtTakeCursorState"), r.at) << "where the formatter took its cursor state";
        EXPECT_EQ(g_eng.adwSelCache[3], r.dwCache);
        EXPECT_EQ(Cursor(), 1u) << "back at the insertion point";
        EngMarkFree(g_eng.doc.hSelAnchor);
        g_eng.doc.hSelAnchor = kEngMarkNone;
        g_eng.doc.wSelection = 0;
    }
}

}  // namespace

namespace {

// The walk over a selection: the codes between its ends are examined.
class SelectionWalkTest : public InsTest {
protected:
    void TearDown() override
    {
        EngMarkFree(g_eng.doc.hSelAnchor);
        g_eng.doc.hSelAnchor = kEngMarkNone;
        g_eng.doc.wSelection = 0;
        InsTest::TearDown();
    }
    // Selects from dwAnchor to dwCursor (the cursor at the later end) and inserts the code.
    static int InsertOver(DWORD dwAnchor, DWORD dwCursor, WORD wCode, BYTES data)
    {
        GoTo(dwCursor);
        g_eng.doc.hSelAnchor = MarkAt(dwAnchor);
        g_eng.doc.wSelection = 1;
        return EngInsertCode(BYTE(wCode), BYTE(wCode >> 8), UINT(data.size()) + 7, data.data(), nullptr, nullptr);
    }
};

TEST_F(SelectionWalkTest, ALevelOneCodeSupersedesItsWordsInsideTheSelection)
{
    // Outside outline mode every 0x64D4 and 0x65D4 inside the selection goes; in outline mode the
    // walk back from the range end meets the last 0x64D4 outside any nested pair (it goes), then
    // the pair 0x64D4..0x65D4 nested by its 0x65D4 (it stays).
    const std::initializer_list<BYTES> before = {Ch("a"), W(0x64D4, 1), Ch("b"), W(0x65D4, 1),
                                                 Ch("c"), W(0x64D4, 1), Ch("d")};
    const DWORD cbText = DWORD(Txt(before).size());
    struct Row {
        const char* pszName;
        BOOL fOutline;
        BYTES after;
    };
    const Row rows[] = {
        {"outside outline mode", FALSE,
         Txt({Ch("a"), W(0x64D4, 1), Ch("bcd"), W(0x65D4, 1)})},
        {"in outline mode", TRUE,
         Txt({Ch("a"), W(0x64D4, 1), W(0x64D4, 1), Ch("b"), W(0x65D4, 1), Ch("cd"), W(0x65D4, 1)})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make(before, 0);
        g_styOutline.bDisplay = r.fOutline ? kStyOutlineModeSet : 0;
        EXPECT_EQ(InsertOver(1, cbText, 0x64D4, {0x01}), 0);
        EXPECT_EQ(Text(), r.after);
        // The selection was made forwards: the insertion point is its later end, and it comes
        // back there, in front of the closing code.
        EXPECT_EQ(Cursor(), DWORD(r.after.size() - Txt({W(0x65D4, 1)}).size())) << "back at the insertion point";
        EngMarkFree(g_eng.doc.hSelAnchor);
        g_eng.doc.hSelAnchor = kEngMarkNone;
    }
}

TEST_F(SelectionWalkTest, AParagraphCodeOverASelectionSupersedesItsWordInsideTheSelection)
{
    // The code goes to the paragraph start, before the selection; the older one inside the
    // selection is found on the walk from the range end back to the insertion point.
    Make({Ch("x"), B(kCodeHardReturn), Ch("ab"), W(0x0ED3, 0, {1}), Ch("c")}, 0);
    const DWORD cbText = DWORD(Text().size());
    EXPECT_EQ(InsertOver(3, cbText, 0x0ED3, {0x00, 2}), 0);
    ExpectText({Ch("x"), B(kCodeHardReturn), W(0x0ED3, 0, {2}), Ch("abc")});
}

}  // namespace
