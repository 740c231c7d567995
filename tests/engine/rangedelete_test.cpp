// The Delete key, the editing step and the range deletion: whole texts, markers, packet counts
// and the undo stream after each mode.
#include "engine/rangetest.h"

#include "engine/redrawflags.h"
#include "engine/brackets.h"
#include "engine/rangedelete.h"
#include "engine/revmarks.h"
#include "engine/undostream.h"
#include "engine/wordscan.h"
#include "format/editsupport.h"
#include "platform/win/heap.h"
#include "engine/keylevels.h"
#include "support/seamcalls.h"
#include "tables/calc/calcrec.h"
#include "engine/namedentries.h"
#include "tables/tblnames.h"

#include <string>
#include <utility>

namespace {

class RangeDeleteTest : public RangeTest {
protected:
    // Deletes the range [dwFrom, dwTo) of the current text, markers given in the order asked.
    int DeleteRange(WORD wOptions, DWORD dwFrom, DWORD dwTo, bool bReversed = false)
    {
        m_hFirst = MarkAt(dwFrom);
        m_hSecond = MarkAt(dwTo);
        return bReversed ? EngDeleteBetweenMarks(wOptions, m_hSecond, m_hFirst)
                         : EngDeleteBetweenMarks(wOptions, m_hFirst, m_hSecond);
    }
    BYTE m_hFirst = kEngMarkNone;
    BYTE m_hSecond = kEngMarkNone;
};

// Classes for the word-space clean-up: a space separates words, and so do a line end and a hard
// space, as the program's language module classes them.
void SpaceClasses(ENGCHARCLASSREQ* pReq)
{
    pReq->dwOut = pReq->ch == ' ' || pReq->ch == 0xF90A || pReq->ch == 0xF920 ? 0x08 : 0x01;
    pReq->dwKind = 0;
}

TEST_F(RangeDeleteTest, RangeGoesWithItsPacketsInEitherMarkerOrder)
{
    for (bool bReversed : {false, true}) {
        SCOPED_TRACE(bReversed ? "second marker first" : "first marker first");
        Packet(5);
        Packet(7);
        const std::initializer_list<BYTES> parts = {Ch("ab"), Ch("cd"), VI(0x0CD4, {5, 7}), Ch("ef"), Ch("gh")};
        Make(parts, 0);
        EXPECT_EQ(DeleteRange(0, At(parts, 1), At(parts, 4), bReversed), kEngRangeDone);
        EXPECT_EQ(Text(), Txt({Ch("ab"), Ch("gh")}));
        EXPECT_EQ(MarkOffset(m_hFirst), 2u);
        EXPECT_EQ(MarkOffset(m_hSecond), 2u);
        EXPECT_EQ(Cursor(), 2u);
        EXPECT_EQ(getPrefixType(m_pArea, 5), 0) << "packet 5 deleted with its code";
        EXPECT_EQ(getPrefixType(m_pArea, 7), 0);
        EXPECT_EQ(g_eng.fRangeDeleted, 1);
        EXPECT_EQ(g_eng.cInsertNesting, 0);
        EXPECT_EQ(g_eng.cEditMarking, 0);
        EXPECT_EQ(g_eng.cRangeDelete, 0);
        EXPECT_EQ(g_eng.wUndoChange & kUndoNestMask, 0) << "the recorder raise is taken back";
        EXPECT_EQ(g_eng.doc.bTableState, 0) << "the range bit is cleared outside a table";
        g_eng.fRangeDeleted = 0;
        freePrefixArea(m_pArea);
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
    }
}

TEST_F(RangeDeleteTest, KeptRangeStaysBetweenBrackets)
{
    // A step above the open serial: deleted codes are kept between brackets of serial 3.
    g_eng.doc.wSerial = 3;
    g_eng.doc.cUndoSteps = 1;
    g_eng.doc.aUndoSteps[0] = UNDOSTEP{3, 0, 0, 0, 0};
    const std::initializer_list<BYTES> parts = {Ch("a"), Ch("bc"), W(0x0CD4), Ch("e")};
    Make(parts, 0);
    EXPECT_EQ(DeleteRange(0, At(parts, 1), At(parts, 3)), kEngRangeDone);
    EXPECT_EQ(Text(), Txt({Ch("a"), Br(kEngBrOpen, 3), Ch("b"), Ch("c"), W(0x0CD4), Br(kEngBrClose, 3), Ch("e")}))
        << "one pair around the whole run";
    EXPECT_EQ(Cursor(), EngTextLength() - 1) << "the cursor passed the kept codes";
    EXPECT_EQ(MarkOffset(m_hSecond), EngTextLength() - 1 - kEngBracketSize)
        << "the closing bracket written at the second marker went in after it";
    EXPECT_EQ(g_eng.doc.aUndoSteps[0].cBrackets, 1);
}

TEST_F(RangeDeleteTest, BracketsAndProtectedCodesStay)
{
    // A kind-2 bracket whose serial has an entry is kept by the step over it.
    g_eng.doc.cUndoSteps = 1;
    g_eng.doc.aUndoSteps[0] = UNDOSTEP{7, 1, 0, 0, 0};
    const std::initializer_list<BYTES> text = {Ch("a"), Ch("bc"), Br(5, 7), Ch("de"), Ch("f")};
    Make(text, 0);
    EXPECT_EQ(DeleteRange(0, At(text, 1), At(text, 4)), kEngRangeDone);
    EXPECT_EQ(Text(), Txt({Ch("a"), Br(5, 7), Ch("f")})) << "the bracket is refused and passed";

    // In a table with block handling, a cell code and a table break stay and are stepped over.
    g_eng.doc.bTableState = BYTE(kEngTableIn) | kEngTableBlockRange;
    const std::initializer_list<BYTES> cells = {Ch("a"), Ch("b"), W(0x2AD4), Ch("c"), Ch("d")};
    Make(cells, 0);
    EXPECT_EQ(DeleteRange(0, At(cells, 1), At(cells, 4)), kEngRangeDone);
    EXPECT_EQ(Text(), Txt({Ch("a"), W(0x2AD4), Ch("d")}));
    EXPECT_EQ(g_eng.doc.bTableState, BYTE(kEngTableIn) | kEngTableBlockRange) << "in a table no range bit is set";
}

TEST_F(RangeDeleteTest, DeleteToMarkStepsOverBrackets)
{
    g_eng.doc.cUndoSteps = 1;
    g_eng.doc.aUndoSteps[0] = UNDOSTEP{7, 1, 0, 0, 0};
    const std::initializer_list<BYTES> text = {Ch("a"), Ch("bc"), Br(kEngBrMarkOpen, 7), Ch("de"), Ch("f")};
    Make(text, 0);
    const BYTE hA = MarkAt(At(text, 1));
    const BYTE hB = MarkAt(At(text, 4));
    EngDeleteToMark(hB, hA);
    EXPECT_EQ(Text(), Txt({Ch("a"), Br(kEngBrMarkOpen, 7), Ch("f")}));
    EXPECT_EQ(g_eng.doc.wOpenSerial, 7) << "the kept mark opened its serial as it was passed";
    EXPECT_EQ(Cursor(), 6u);
    EXPECT_EQ(g_eng.bBracketStep, 0) << "the bracket-step bit is put back";
}

TEST_F(RangeDeleteTest, TableLayerHearsOfTableCodesFirst)
{
    // The name list of the long cell code's word at offset 12, with the names it registered: its
    // own under owner 0 (standing for table 0x77) and one inside it; and a table name no code names.
    const WORD wList = WORD(TblWriteNamePacket(m_pArea, kTblNamesTable, TBLNAMEPACKET{u"T1", {}}));
    ASSERT_NE(wList, 0);
    const BYTES tableRef = {0, 0, 0, 0, 0, 0, 0x22, 0};
    const BYTES cell = {0, 0, 0, 0, 0, 0, 0x33, 0, 0, 0, 0, 0, BYTE(wList), BYTE(wList >> 8)};
    const BYTES shortCell = {0, 0, 0, 0, 0, 0, 0x55, 0};
    const std::initializer_list<BYTES> parts = {Ch("a"), W(0x44D4, 0, tableRef), W(0x2AD4, 0, cell), W(0x2AD4, 0, shortCell), Ch("z")};
    Make(parts, 0);
    // The key-index entries of the three packets the codes name, and of one they do not.
    g_eng.keyIndex = ENGKEYINDEX{};
    const WORD d = g_eng.doc.bDocNumber;
    const std::vector<CALCKEY> gone = {{d, 0x22, 0, 1}, {WORD(d | 0x200), 0, 1, 0x33}, {d, 0, 0, 0x55}, {WORD(d | 0x200), 0, 2, 0x55}};
    const CALCKEY kept{d, 0x66, 0, 0};
    for (const CALCKEY& k : gone)
        CalcWriteKey(k, 0, kCalcKeyWriteMode);
    CalcWriteKey(kept, 0, kCalcKeyWriteMode);
    const auto named = [&](WORD wOwner, const char16_t* psz, const BYTE* pData) {
        std::vector<WCHAR16> wz(psz, psz + std::char_traits<char16_t>::length(psz) + 1);
        if (pData != nullptr)
            return EngNamedEntryAdd(d, wOwner, wz.data(), pData, TRUE) == kEngNamedAdded;
        BYTE ab[kEngNamedDataMax] = {};
        WORD wSerial = 0;
        return EngNamedEntryData(d, wOwner, wz.data(), ab, &wSerial) == 0;
    };
    const BYTE abT1[] = {5, 0x77, 0}, abT2[] = {5, 0x78, 0}, abCell[] = {4, 1, 0, 2, 0};
    ASSERT_TRUE(named(0, u"T1", abT1));
    ASSERT_TRUE(named(0x77, u"LOW", abCell));
    ASSERT_TRUE(named(0, u"T2", abT2));
    EngDeleteToMark(MarkAt(At(parts, 1)), MarkAt(At(parts, 4)));
    EXPECT_EQ(Text(), Ch("az"));
    DWORD dwFlags = 0;
    for (const CALCKEY& k : gone)
        EXPECT_FALSE(CalcSeekKey(k, &dwFlags)) << "the entry of packet " << k[1] + k[3] << " goes with its code";
    EXPECT_TRUE(CalcSeekKey(kept, &dwFlags));
    EXPECT_FALSE(named(0, u"T1", nullptr)) << "the name list at offset 12 took its names out of the index";
    EXPECT_FALSE(named(0x77, u"LOW", nullptr));
    EXPECT_TRUE(named(0, u"T2", nullptr)) << "a name no deleted code carries stays";
    EngKeyIndexFreeLevels();
}

TEST_F(RangeDeleteTest, NestedAndSilentDeleteKey)
{
    // A step above the open serial keeps deleted codes; the silent form removes them.
    g_eng.doc.wSerial = 3;
    g_eng.doc.cUndoSteps = 1;
    g_eng.doc.aUndoSteps[0] = UNDOSTEP{3, 0, 0, 0, 0};
    Make({Ch("abc")}, 0);
    EXPECT_EQ(EngDeleteForwardSilent(), WORD('a'));
    EXPECT_EQ(Text(), Ch("bc")) << "silent: physical";
    EXPECT_EQ(g_eng.cSilent, 0);
    EXPECT_EQ(g_eng.wUndoChange & kUndoNestMask, 0);
    EXPECT_EQ(EngDeleteForwardNested(), WORD('b'));
    EXPECT_EQ(Text(), Txt({Br(kEngBrOpen, 3), Ch("b"), Br(kEngBrClose, 3), Ch("c")})) << "nested: kept";
    EXPECT_EQ(g_eng.wUndoChange & kUndoNestMask, 0);
    EXPECT_TRUE(Stream(g_eng.undo.iRing).empty()) << "nothing recorded while nested";
}

TEST_F(RangeDeleteTest, WordSpaceCleanUpTakesOneSeparator)
{
    UseProofwell(true);
    g_eng.dwSpaceSetting = 1;
    EngSetCharClassHook(SpaceClasses, nullptr);
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        size_t iFrom, iTo;
        BYTES expected;
    };
    const ROW rows[] = {
        {"between words: the separator before goes", {Ch("ab "), Ch("cd"), Ch(" ef")}, 1, 2, Ch("ab ef")},
        {"at the top: the separator after goes", {Ch("cd"), Ch(" ef")}, 0, 1, Ch("ef")},
        {"range ends with a space: nothing more", {Ch("ab "), Ch("cd "), Ch("ef")}, 1, 2, Ch("ab ef")},
        {"a line's letters: its hard return stays",
         {Ch("ab"), B(kCodeHardReturn), Ch("cd"), Txt({B(kCodeHardReturn), Ch("ef")})}, 2, 3,
         Txt({Ch("ab"), B(kCodeHardReturn), B(kCodeHardReturn), Ch("ef")})},
        {"the first line's letters: its hard return stays", {Ch("cd"), Txt({B(kCodeHardReturn), Ch("ef")})}, 0, 1,
         Txt({B(kCodeHardReturn), Ch("ef")})},
        {"a word after a hard return: the space after it goes",
         {Ch("ab"), B(kCodeHardReturn), Ch("cd"), Ch(" ef")}, 2, 3, Txt({Ch("ab"), B(kCodeHardReturn), Ch("ef")})},
        {"the first word before a hard space: the hard space stays", {Ch("cd"), Txt({B(kCodeHardSpace), Ch("ef")})},
         0, 1, Txt({B(kCodeHardSpace), Ch("ef")})},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.parts, 0);
        EXPECT_EQ(DeleteRange(kEngRangeWordSpace, At(r.parts, r.iFrom), At(r.parts, r.iTo)), kEngRangeDone);
        EXPECT_EQ(Text(), r.expected);
        EXPECT_EQ(g_edt.cAdjust, 1) << "the adjustment counter is put back to its resting 1";
    }
    // Without the language library the clean-up does not run.
    UseProofwell(false);
    const std::initializer_list<BYTES> parts = {Ch("ab "), Ch("cd"), Ch(" ef")};
    Make(parts, 0);
    EXPECT_EQ(DeleteRange(kEngRangeWordSpace, At(parts, 1), At(parts, 2)), kEngRangeDone);
    EXPECT_EQ(Text(), Ch("ab  ef"));
}

TEST_F(RangeDeleteTest, JoinDeletesTheNextParagraphsLeadingCodes)
{
    for (bool bJoin : {true, false}) {
        SCOPED_TRACE(bJoin ? "join" : "no join");
        g_fmt.dwFlaggedLines = 0x10000 | 1;
        const std::initializer_list<BYTES> parts = {Ch("ab"), B(kCodeHardReturn), W(0x0CD4), W(0x1ED4), Ch("cd"), Ch("ef")};
        Make(parts, 0);
        EXPECT_EQ(DeleteRange(bJoin ? kEngRangeJoin : 0, At(parts, 4), At(parts, 5)), kEngRangeDone);
        if (bJoin)
            EXPECT_EQ(Text(), Txt({Ch("ab"), B(kCodeHardReturn), W(0x1ED4), Ch("ef")})) << "0x1ED4 is outside the keep set";
        else
            EXPECT_EQ(Text(), Txt({Ch("ab"), B(kCodeHardReturn), W(0x0CD4), W(0x1ED4), Ch("ef")}));
    }
    // The flagged-line count's low 16 bits must be non-zero.
    g_fmt.dwFlaggedLines = 0x10000;
    const std::initializer_list<BYTES> parts = {Ch("ab"), B(kCodeHardReturn), W(0x0CD4), Ch("cd"), Ch("ef")};
    Make(parts, 0);
    EXPECT_EQ(DeleteRange(kEngRangeJoin, At(parts, 3), At(parts, 4)), kEngRangeDone);
    EXPECT_EQ(Text(), Txt({Ch("ab"), B(kCodeHardReturn), W(0x0CD4), Ch("ef")}));
}

TEST_F(RangeDeleteTest, RevisionMarksStayButTheOwnDeleteStartGoes)
{
    g_eng.bEditMode = kEngEditModeRevisions;
    g_eng.wAuthor = 3;
    const BYTES own = {3, 0};
    const BYTES other = {4, 0};
    // The marks are written with flags 0 here: kinds 1 and 3 would take them to the paired-code
    // and region deletions, whose formatter part is a stand-in that deletes nothing.
    const std::initializer_list<BYTES> parts = {Ch("a"), W(kCodeWordRevStart, 0, own), Ch("b"), W(kCodeWordRevDelStart, 0, own),
                                                Ch("c"), W(kCodeWordRevDelStart, 0, other), W(kCodeWordRevDelEnd, 0, other),
                                                W(kCodeWordRevEnd, 0, own), Ch("d"), Ch("z")};
    Make(parts, 0);
    EXPECT_EQ(DeleteRange(0, At(parts, 0), At(parts, 9)), kEngRangeDone);
    // The other author's marks and the own start stay through the deletion, the own delete start
    // goes; formatting over the kept marks then merges the spans that became empty away (a begin
    // directly followed by its end with the same mark), so only the text after the range is left.
    EXPECT_EQ(Text(), Ch("z"));
    EXPECT_EQ(g_eng.bEditMode, kEngEditModeRevisions) << "the review bit is put back";
    // Without revision marking the marks go like any other code.
    g_eng.bEditMode = 0;
    Make(parts, 0);
    EXPECT_EQ(DeleteRange(0, At(parts, 0), At(parts, 9)), kEngRangeDone);
    EXPECT_EQ(Text(), Ch("z"));
}

TEST_F(RangeDeleteTest, HardReturnIsRecordedAfterTheRangeEvenWhenEmpty)
{
    for (bool bEmpty : {false, true}) {
        SCOPED_TRACE(bEmpty ? "empty range" : "range");
        EngUndoBufferFree();
        Make({Ch("abcd")}, 0);
        EXPECT_EQ(DeleteRange(kEngRangeHardReturn, 1, bEmpty ? 1 : 3), kEngRangeDone);
        EXPECT_EQ(Text(), bEmpty ? Ch("abcd") : Ch("ad"));
        const std::vector<UNDOITEM> items = Stream(g_eng.undo.iRing);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back(), UByte(kCodeHardReturn, kUndoSepFollows)) << "the last item";
        if (!bEmpty) {
            EXPECT_EQ(items.size(), 1u) << "the deletions inside the range record nothing of their own";
        }
    }
}

TEST_F(RangeDeleteTest, PendingStepIsClosedUnlessHeld)
{
    for (BYTE bHold : {BYTE(0), BYTE(1)}) {
        SCOPED_TRACE(bHold ? "held" : "not held");
        EngUndoBufferFree();
        Make({Ch("abcd")}, 0);
        g_eng.doc.bHold = bHold;
        EngRecordByte('x', kUndoSepFollows);
        const BYTE iRing = g_eng.undo.iRing;
        EXPECT_EQ(DeleteRange(0, 1, 3), kEngRangeDone);
        EXPECT_EQ(Text(), Ch("ad"));
        const std::vector<UNDOITEM> items = Stream(iRing);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.front(), UByte('x'));
        if (bHold != 0) {
            EXPECT_EQ(items.size(), 1u);
            EXPECT_EQ(g_eng.undo.iRing, iRing);
        } else {
            EXPECT_EQ(items.size(), 2u);
            EXPECT_EQ(items.back().kind, UNDOITEM::End) << "the earlier step was closed first";
            EXPECT_NE(g_eng.undo.iRing, iRing);
        }
    }
}

TEST_F(RangeDeleteTest, OptionOneRecordsTheSingleDeletions)
{
    Make({Ch("abcd")}, 0);
    EXPECT_EQ(DeleteRange(kEngRangeNoRecord | kEngRangeKeepStep, 1, 3), kEngRangeDone);
    EXPECT_EQ(Text(), Ch("ad"));
    EXPECT_EQ(g_eng.pPairs, nullptr) << "no pair table is made";
    const std::vector<UNDOITEM> items = Stream(g_eng.undo.iRing);
    EXPECT_NE(std::find(items.begin(), items.end(), UByte('b')), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), UByte('c')), items.end());
    EXPECT_EQ(g_eng.fRangeDeleted, 1);
}

TEST_F(RangeDeleteTest, PairTableFailureChangesNoTextAndReportsIt)
{
    UseProofwell(true);
    g_eng.dwSpaceSetting = 1;
    EngSetCharClassHook(SpaceClasses, nullptr);
    g_eng.fToolsPending = 1;
    const std::initializer_list<BYTES> parts = {Ch("ab "), Ch("cd"), Ch(" ef")};
    Make(parts, 0);
    const BYTES before = Text();
    const BYTE hA = MarkAt(At(parts, 1));
    const BYTE hB = MarkAt(At(parts, 2));
    EngHeap();
    PlatHeapFailAt(g_eng.hHeap, 1);
    EXPECT_EQ(EngDeleteBetweenMarks(kEngRangeWordSpace, hA, hB), kEngRangeNoMemory);
    PlatHeapFailReset();
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(g_eng.fRangeDeleted, 0);
    EXPECT_EQ(g_eng.cInsertNesting, 0);
    EXPECT_EQ(g_eng.cEditMarking, 0);
    EXPECT_EQ(g_eng.cRangeDelete, 0);
    EXPECT_EQ(g_eng.wUndoChange, 0);
    for (const std::string& s : Calls())
        EXPECT_NE(s, "EngRemoveCode5FD4Pair") << "no writing-tools pair was touched";

    // The selection passes the failure on and stays.
    g_eng.doc.hSavedInsertMark = hA;
    g_eng.doc.hSelAnchor = hB;
    g_eng.doc.wSelection = 1;
    PlatHeapFailAt(g_eng.hHeap, 1);
    EXPECT_EQ(EngDeleteSelection(kEngRangeWordSpace), kEngRangeNoMemory);
    PlatHeapFailReset();
    EXPECT_EQ(g_eng.doc.wSelection, 1);
    EXPECT_EQ(Text(), before);
}

TEST_F(RangeDeleteTest, SelectionOrdersItsMarkersAndClearsItself)
{
    const std::initializer_list<BYTES> parts = {Ch("ab"), Ch("cd"), Ch("ef")};
    Make(parts, 0);
    // The insertion marker after the anchor: the two are exchanged first.
    g_eng.doc.hSavedInsertMark = MarkAt(At(parts, 2));
    g_eng.doc.hSelAnchor = MarkAt(At(parts, 1));
    g_eng.doc.wSelection = 0x0101;
    g_eng.doc.bTableState = kEngTableIn;
    EXPECT_EQ(EngDeleteSelection(0), kEngRangeDone);
    EXPECT_EQ(Text(), Ch("abef"));
    EXPECT_EQ(g_eng.doc.wSelection, 0);
    EXPECT_EQ(g_eng.doc.bTableCursor, kEngTableIn) << "the table byte was copied to the view's";
    EXPECT_EQ(MarkOffset(g_eng.doc.hSavedInsertMark), 2u);
    const std::vector<std::string> calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "PrfInvalidateAllProofing");
}

TEST_F(RangeDeleteTest, DeleteForwardCases)
{
    // A member of a paired region goes to the formatter's region deletion: an opening member
    // takes its region (an inner region of the same word counted) and nothing else; a closing
    // member, or an opening one without its closing member, stays.
    {
        const struct {
            const char* name;
            std::initializer_list<BYTES> parts;
            WORD want;
            BYTES wantText;
        } regions[] = {
            {"a region", {W(0x10D4, kVarKindPairOpen), Ch("a"), W(0x11D4, kVarKindPairClose), Ch("z")}, 0x10D4, Ch("z")},
            {"a nested region",
             {W(0x10D4, kVarKindPairOpen), W(0x10D4, kVarKindPairOpen), Ch("a"), W(0x11D4, kVarKindPairClose), Ch("b"),
              W(0x11D4, kVarKindPairClose), Ch("z")},
             0x10D4, Ch("z")},
            {"a closing member", {W(0x11D4, kVarKindPairClose), Ch("z")}, 0, {}},
            {"no closing member", {W(0x10D4, kVarKindPairOpen), Ch("a"), W(0x13D4, kVarKindPairClose)}, 0, {}},
        };
        for (const auto& r : regions) {
            SCOPED_TRACE(r.name);
            Make(r.parts, 0);
            const BYTES before = Text();
            EXPECT_EQ(EngDeleteForward(), r.want);
            EXPECT_EQ(Text(), r.want != 0 ? r.wantText : before);
        }
    }

    // With S set a table break stays; a row break whose break kinds meet the column and hard page
    // bits (0x0A) is first stepped over and checked; a plain row start, a table end and a cell
    // break are not.
    struct ROW {
        const char* name;
        BYTE bBreak;
        bool bChecked;
    } rows[] = {
        {"a cell break", 0xC6, false},
        {"a plain row start", 0xC5, false},
        {"a row start at a column break", 0xC2, true},
        {"a row start at a hard page break", 0xC0, true},
        {"a table end", 0xBF, false},
    };
    g_eng.bDeleteMode = kEngDeleteModeS;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const BYTE bBreak = r.bBreak;
        Make({B(bBreak), Ch("a")}, 0);
        g_eng.redraw.flags = 0;
        EXPECT_EQ(EngDeleteForward(), 0);
        EXPECT_EQ(Text(), Txt({B(bBreak), Ch("a")}));
        EXPECT_EQ(Cursor(), 0u);
        EXPECT_EQ(g_eng.redraw.flags, r.bChecked ? kRedrawWhole : 0);
        const std::vector<std::string> calls = Calls();
        EXPECT_EQ(std::find(calls.begin(), calls.end(), "RefReviewHook") != calls.end(), r.bChecked);
    }
    g_eng.bDeleteMode = 0;

    // A note in a document with notes: the formatter backs up and the whole window is redrawn.
    Make({W(0x00D7), Ch("a")}, 0);
    g_eng.doc.cNotes = 1;
    g_eng.redraw.flags = kRedrawReposition | kRedrawRangeOpen;
    EXPECT_EQ(EngDeleteForward(), 0x00D7);
    EXPECT_EQ(Text(), Ch("a"));
    EXPECT_EQ(g_eng.redraw.flags, kRedrawReposition | kRedrawWhole);
    EXPECT_EQ(g_edt.fMoved, 1);

    // Nothing at the end of the text.
    Make({Ch("a")}, 1);
    EXPECT_EQ(EngDeleteForward(), 0);
    EXPECT_EQ(Text(), Ch("a"));
}

TEST_F(RangeDeleteTest, StepRemovesThePageTextsOfItsRegion)
{
    // The stand-in's page counter never moves, so page distance 0 matches and 3 does not.
    const BYTES far = {0, 0, 3, 0};
    const BYTES two = {2};
    // Delay codes name the packet of their delayed codes (one without is deleted when formatted).
    const auto delay = [](const BYTES& data) {
        static const WORD kPacket = 7;
        VARCODEDEF def{0xD1, 0x15, kVarFlagHasIds};
        def.pIds = &kPacket;
        def.nIds = 1;
        def.pData = data.data();
        def.cbData = UINT(data.size());
        return EngVarCodeMake(def);
    };
    const BYTES zero = {0, 0, 0, 0};
    const std::initializer_list<BYTES> parts = {delay(zero), Ch("a"), delay(far), Ch("b"), delay(zero),
                                                W(0x16D1, 0, two), Ch("c")};
    Make(parts, 5);
    g_eng.bDeleteMode = kEngDeleteModeS;
    g_eng.wUndoChange = kUndoGrouped;
    EXPECT_EQ(EngDeleteStep(), 0x15D1);
    EXPECT_EQ(Text(), Txt({Ch("a"), delay(far), Ch("b"), W(0x16D1, 0, two), Ch("c")}));
    EXPECT_EQ(g_eng.bDeleteMode, 0);
    EXPECT_EQ(g_eng.wUndoChange & kUndoGrouped, 0);

    // Without S the code goes through the Delete key; S and grouping end clear as well.
    Make({Ch("ab")}, 0);
    g_eng.wUndoChange = kUndoGrouped;
    EXPECT_EQ(EngDeleteStep(), WORD('a'));
    EXPECT_EQ(Text(), Ch("b"));
    EXPECT_EQ(g_eng.wUndoChange & kUndoGrouped, 0);
}

TEST_F(RangeDeleteTest, StepHandsPairedCodesToThePairTable)
{
    struct ROW {
        const char* name;
        BYTES code;
        BYTE bGroup, bKey;
        bool bClosing;
    };
    const ROW rows[] = {
        {"attribute on", F(0xF2, {5}), 0xF2, 5, false},
        {"attribute off", F(0xF3, {5}), 0xF2, 5, true},
        {"0xFB", F(0xFB, {9, 0, 0, 0}), 0xFB, 9, false},
        {"0xFC", F(0xFC, {9, 0, 0, 0}), 0xFB, 9, true},
        {"kind 4 closing", W(0x12D4, 4), 0xD4, 0x10, true},
        {"kind 1 opening", W(0x10D4, 1), 0xD4, 0x10, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({r.code, Ch("a")}, 0);
        EngPairTableFree();
        g_eng.bDeleteMode = kEngDeleteModeS;
        g_eng.wUndoChange = kUndoGrouped | 1;
        EXPECT_EQ(EngDeleteStep(), 0) << "a member alone is counted and stays";
        EXPECT_EQ(Text(), Txt({r.code, Ch("a")}));
        const PAIRCOUNT* p = EngPairTableEntry(r.bGroup, r.bKey, 0, false);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->cClose, r.bClosing ? 1 : 0);
        EXPECT_EQ(p->cOpen, r.bClosing ? 0 : 1);
        EXPECT_EQ(g_eng.bDeleteMode, 0);
        EXPECT_EQ(g_eng.wUndoChange, 1) << "the grouping bit is cleared, the nesting kept";
    }
}

TEST_F(RangeDeleteTest, PairedCodesGoTogetherOnlyWhenBothAreInTheRange)
{
    // Both members inside: both go.
    const std::initializer_list<BYTES> both = {Ch("x"), W(0x10D4, 1), Ch("ab"), W(0x11D4, 1), Ch("y")};
    Make(both, 0);
    EXPECT_EQ(DeleteRange(0, At(both, 1), At(both, 4)), kEngRangeDone);
    EXPECT_EQ(Text(), Ch("xy"));

    // Only the opening member inside: it stays, counted in the pair table.
    const std::initializer_list<BYTES> one = {Ch("x"), W(0x10D4, 1), Ch("ab"), Ch("y"), W(0x11D4, 1)};
    Make(one, 0);
    EXPECT_EQ(DeleteRange(0, At(one, 1), At(one, 3)), kEngRangeDone);
    EXPECT_EQ(Text(), Txt({Ch("x"), W(0x10D4, 1), Ch("y"), W(0x11D4, 1)}));
    const PAIRCOUNT* p = EngPairTableEntry(0xD4, 0x10, 0, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->cOpen, 1);
    EXPECT_EQ(p->cClose, 0);
}

TEST_F(RangeDeleteTest, RunAndCodeRequest)
{
    Make({Ch("ab"), B(kCodeHardReturn), W(0x0CD4), W(0x1ED4), Ch("cd")}, 4);
    g_fmt.cRequestNesting = 1;
    EXPECT_EQ(EngDeleteRunAndCode(), kEngDeleteRequestAnswer);
    EXPECT_EQ(Text(), Txt({Ch("ab"), B(kCodeHardReturn), Ch("d")}));
    EXPECT_EQ(g_fmt.bRequest & kFmtRequestDeleted, kFmtRequestDeleted);
    EXPECT_EQ(g_fmt.cRequestNesting, 0);
}

}  // namespace
