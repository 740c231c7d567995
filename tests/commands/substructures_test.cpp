// substructures_test.cpp: the anchor codes of headers, footers, watermarks, the page border and
// notes (token in, whole code out), their option codes, the search of the edit action and the
// substructure queries.
#include "engine/instest.h"

#include "support/dlgsupport.h"

#include "commands/celltest.h"

#include "commands/substructures.h"
#include "codes/styletree.h"
#include "support/seamcalls.h"
#include "platform/com/comtypes.h"
#include "core/token.h"
#include "engine/codeat.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/tokenparam.h"
#include "engine/notices.h"
#include "support/docpages.h"
#include "platform/maker/wres/wres.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Engine state lives in the global g_eng and in the notice list, and both outlast a test. The
// fixture therefore empties the notices at either end of a test and puts back the document fields
// that the tests change.
class Substructures : public InsBytesTest {
protected:
    void SetUp() override
    {
        InsBytesTest::SetUp();
        // The resources must be in place before a note command runs: the row with empty characters
        // expects the characters '*', '#', '$', '%' and '@' from them.
        ASSERT_TRUE(DlgTestUseResources("")) << "the default note characters";
        (void)Notices();
    }
    void TearDown() override
    {
        (void)Notices();
        // A document mode or column flag left set would change the codes that the next test gets,
        // as the endnote and web document tests show.
        g_eng.doc.bDocMode = 0;
        g_eng.doc.bDocState = 0;
        g_eng.doc.bColumns = 0;
        // The query tests park a mark here. It is released once, and the field then goes back to
        // kEngMarkNone so that the freed handle is not used again.
        if (g_eng.doc.hSavedInsertMark != kEngMarkNone)
            EngMarkFree(g_eng.doc.hSavedInsertMark);
        g_eng.doc.hSavedInsertMark = kEngMarkNone;
        WresReset();
        InsBytesTest::TearDown();
    }
    // Calls a command, option or state function directly with a token built from the cells. The
    // order of the cells is the order of the parameters, and a '-' cell fills a place without
    // giving a value.
    static int Run(WORD wNumber, const std::vector<TCELL>& cells, int (*pfn)(CQMToken*))
    {
        CQMToken tok(wNumber);
        FillTokenCells(tok, cells);
        return pfn(&tok);
    }
    // Taking the notices also removes them, so a second call reports just what was raised since
    // the first. Tests with several steps rely on this.
    static std::vector<WORD> Notices() { return TakeNotices(); }
    // The highest id of a packet of that type, 0 none.
    WORD LastOfType(BYTE bType) const
    {
        // The ids are walked upwards, so the last match is the highest. The walk ends at 0x3FF; a
        // packet with a higher id would not be seen.
        WORD wLast = 0;
        for (WORD w = 1; w < 0x400; ++w)
            if (getPrefixType(m_pArea, w) == bType)
                wLast = w;
        return wLast;
    }
    // The id a new packet takes: the lowest free one.
    WORD NextFreeId() const
    {
        // Type 0 marks a free id. Call this before the command under test, because afterwards the
        // id is taken and the answer is a different one.
        WORD w = 1;
        while (getPrefixType(m_pArea, w) != 0)
            ++w;
        return w;
    }
    // Whether the text holds the code's bytes, and where (the offset of its first byte; -1 none).
    LONG Where(const BYTES& code) const
    {
        // The search compares raw bytes and reports the first match. A missing code gives -1,
        // which is smaller than any real offset, so a test that compares two offsets must first
        // make sure that the code was found.
        const BYTES text = Text();
        const auto it = std::search(text.begin(), text.end(), code.begin(), code.end());
        return it == text.end() ? -1 : LONG(it - text.begin());
    }
};

TEST_F(Substructures, OptionCodesAreWrittenWhole)
{
    const BYTES w1{0, 0, 0, 0, 0, 0, 0, 0, 0};
    struct ROW {
        const char* name;
        WORD wNumber;
        std::vector<TCELL> cells;
        BYTES code;
    } rows[] = {
        {"header separation half an inch", 0x0287, {{'m', 600}}, W(0x1AD1, 0, {0x58, 0x02})},
        {"footer separation", 0x0288, {{'m', 300}}, W(0x1BD1, 0, {0x2C, 0x01})},
        {"footnote method upper Roman", 0x0274, {{'i', 4}}, W(0x07D9, 0, {0, 4})},
        {"endnote characters cut to five with a zero after", 0x0275, {{'i', 5}, {'s', 0, u"abcdef"}},
         W(0x08D9, 0, {0, 5, 'a', 0, 'b', 0, 'c', 0, 'd', 0, 'e', 0, 0, 0})},
        {"empty characters take the default ones", 0x0274, {{'i', 5}, {'s', 0, u""}},
         W(0x07D9, 0, {0, 5, '*', 0, '#', 0, '$', 0, '%', 0, '@', 0, 0, 0})},
        {"method 6 inserts nothing", 0x0274, {{'i', 6}}, {}},
        {"characters without the parameter insert nothing", 0x0274, {{'i', 5}}, {}},
    };
    // Numbers are stored low byte first: 600 is 0x0258 and appears as 58 02, 300 is 0x012C and
    // appears as 2C 01. The six characters "abcdef" become five 16-bit units and a zero unit, 12
    // bytes after the two leading ones.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The second argument counts the pieces in front of the insertion point, not bytes. Here 0
        // puts it before "ab"; 1 would put it behind the whole piece, at offset 2.
        Make({Ch("ab")}, 0);
        // The answer is 0 even for the rows that insert nothing, so a refusal shows in the
        // unchanged text and in the notices.
        EXPECT_EQ(Run(row.wNumber, row.cells, EdtSubstructureOption), 0);
        ExpectText({row.code, Ch("ab")});
    }
    // The notices of all rows are compared together, which also proves that the other rows, method
    // 6 among them, raise none.
    EXPECT_EQ(Notices(), std::vector<WORD>{0x5077}) << "the characters were missing once";
}

TEST_F(Substructures, TheSeparatorLineTakesItsStyleAndTheLineInForce)
{
    Make({Ch("ab")}, 0);
    // The token below gives 120, 240 and 2 but leaves its first place open. The other values must
    // come from here: 0x0300 appears as 00 03, 0x0040 as 40 00, and the 5 as the listed id.
    g_fmt.noteSep.length = 0x0300;
    g_fmt.noteSep.position = 0x0040;
    g_fmt.noteSep.lineStyle = 5;
    // The id 5 that the separator in force names needs a packet behind it.
    Packet(5);
    EXPECT_EQ(Run(0x0093, {{'-'}, {'m', 120}, {'m', 240}, {'i', 2}}, EdtSubstructureOption), 0);
    EXPECT_GE(Where(VI(0x0ED1, {5}, {120, 0, 240, 0, 2, 0x00, 0x03, 0x40, 0x00})), 0)
        << "the style, width and position of the separator in force";

    // NewHFWOccurrence keeps the occurrence for the anchor of the open substructure.
    g_eng.bHeaderOption = 0x80;
    EXPECT_EQ(Run(0x0289, {{'i', 2}}, EdtSubstructureOption), 0);
    EXPECT_EQ(g_eng.bHeaderOption, 0x82) << "the option bit stays";
}

TEST_F(Substructures, EndnotePlacementBreaksAndRestarts)
{
    struct ROW {
        const char* name;
        BYTE bColumns;
        LONG lRestart;
        BYTE bBreak;
        bool fRestart;
    } rows[] = {
        {"a page break, no restart", 0, 0, 0xC7, false},
        {"in columns a column break, restarting at 1", 1, 1, 0xC9, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab")}, 0);
        g_eng.doc.bColumns = row.bColumns;
        EXPECT_EQ(Run(0x00AC, {{'i', row.lRestart}}, EdtSubstructureOption), 0);
        // The insertion driver places each code where it takes effect.
        EXPECT_GE(Where(W(0x14D3, 3)), 0) << "the placement code";
        EXPECT_GE(Where(B(row.bBreak)), 0) << "the break";
        EXPECT_EQ(Where(W(0x08D8, 0, {1, 0, 1, 0})) >= 0, row.fRestart) << "the restart at 1";
        // The searches above prove presence only. The exact size rules out extra or doubled codes:
        // two placement codes, one break byte, the two letters and, when restarting, 14 bytes
        // more.
        EXPECT_EQ(Text().size(), W(0x14D3, 3).size() + W(0x15D3, 3).size() + 1 + 2 + (row.fRestart ? 14u : 0u));
    }
}

TEST_F(Substructures, DiscontinueWritesOneIdZeroAndThePageBorderGoesInFrontOfItsCode)
{
    Make({Ch("ab")}, 1);
    // Cleared first, so that bit 0x04 found afterwards was set by this command.
    g_eng.redraw.flags = 0;
    EXPECT_EQ(Run(0x00D1, {{'i', 0}}, EdtHeaderFamilyCommand), 0);
    EXPECT_EQ(Text().size(), 2 + VI(0x02D6, {0}, {0}).size());
    EXPECT_GE(Where(VI(0x02D6, {0}, {0})), 0);
    EXPECT_NE(g_eng.redraw.flags & 0x04, 0) << "a whole redraw";

    // After a page-border code on its page: the new code goes in front of it.
    const BYTES border = VI(0x06D6, {0}, {3});
    // The two codes differ just in their occurrence, 0 against 3, which is enough for Where to
    // tell them apart.
    const BYTES stop = VI(0x06D6, {0}, {0});
    Make({Ch("a"), border, Ch("b"), Ch("c")}, 3);
    EXPECT_EQ(Run(0x03BF, {{'i', 0}}, EdtHeaderFamilyCommand), 0);
    // This has to stop the test on failure: a missing code gives -1 and would pass the comparison
    // below.
    ASSERT_GE(Where(stop), 0);
    EXPECT_LT(Where(stop), Where(border));

    // A page break between them: the code stays on the page of the insertion point.
    Make({border, B(0xC7), Ch("b")}, 2);
    EXPECT_EQ(Run(0x03BF, {{'i', 0}}, EdtHeaderFamilyCommand), 0);
    EXPECT_GT(Where(stop), Where(B(0xC7)));
}

TEST_F(Substructures, CreateMakesTheTextPacketAndTheAnchor)
{
    // This is the style that the token names by id 7. It starts with one use, so the count of 2 at
    // the end is that use plus the anchor's.
    Packet(7);
    Make({Ch("ab")}, 1);
    // Read before the command runs, while the id that the new text will take is still free.
    const WORD wText = NextFreeId();
    // Without a document the new text cannot be opened (subdocstate_test opens one); the packets
    // and the anchor are made all the same.
    (void)Run(0x00D0, {{'i', 1}, {'i', 2}, {'-'}, {'i', 7}}, EdtHeaderFamilyCommand);
    EXPECT_EQ(getPrefixType(m_pArea, wText), 8);
    EXPECT_EQ(getPrefixFlags(m_pArea, wText), 2);
    BYTE ab[10] = {};
    ASSERT_EQ(readPrefixData(m_pArea, wText, 0, ab, 10), 10);
    EXPECT_EQ(BYTES(ab, ab + 10), (BYTES{1, 0, 10, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_GE(Where(VI(0x01D6, {wText, 7}, {2})), 0) << "the anchor lists the text and the style";
    EXPECT_EQ(getPrefixCount(m_pArea, 7), 2) << "the style gained the anchor's use";
    EXPECT_NE(g_eng.dwHistoryTimer, 0u) << "the place was recorded in the cursor history";
}

// Without a style parameter the assistant panel, while it answers, names the style; the code it
// is asked for is the new anchor's.
TEST_F(Substructures, WithoutAStyleTheAssistantNamesOne)
{
    // The hook is a plain function pointer, so the lambda cannot capture locals; static variables
    // carry the question out and the answer in.
    static WORD s_wAsked = 0;
    static HRESULT s_hrAnswer = S_OK;
    g_pfnEdtAskDefaultStyle = [](WORD wCode, LPWSTR16 pwzName, int cchMax) -> HRESULT {
        s_wAsked = wCode;
        // The name needs room for two units, the letter and its closing zero.
        if (s_hrAnswer == S_OK && cchMax >= 2) {
            pwzName[0] = 'H';
            pwzName[1] = 0;
        }
        return s_hrAnswer;
    };
    Make({Ch("ab")}, 1);
    (void)Run(0x00D0, {{'i', 1}, {'i', 2}}, EdtHeaderFamilyCommand);
    EXPECT_EQ(s_wAsked, 0x01D6);
    // The name the assistant gave is a new name packet (type '[': flags, hash, the name), listed
    // after the anchor's new text.
    const WORD wText = LastOfType(8);
    const WORD wName = LastOfType(0x5B);
    ASSERT_NE(wText, 0);
    ASSERT_NE(wName, 0);
    BYTE abName[7] = {};
    // Seven bytes: one of flags, two of hash, two for 'H' and two for the closing zero.
    ASSERT_EQ(getPrefixSize(m_pArea, wName), 7);
    ASSERT_EQ(readPrefixData(m_pArea, wName, 0, abName, 7), 7);
    EXPECT_EQ(abName[3] | abName[4] << 8, 'H');
    EXPECT_EQ(abName[1] | abName[2] << 8, StyNameHash(reinterpret_cast<const WCHAR16*>(u"H")));
    EXPECT_GE(Where(VI(0x01D6, {wText, wName}, {2})), 0) << "the anchor lists the named style";
    // No answer: no style.
    s_hrAnswer = E_FAIL;
    Make({Ch("ab")}, 1);
    (void)Run(0x00D0, {{'i', 1}, {'i', 2}}, EdtHeaderFamilyCommand);
    // The name packet from the first half is still there after Make, so an unchanged highest id is
    // what shows that no further one was added.
    EXPECT_EQ(LastOfType(0x5B), wName) << "no name packet made";
    EXPECT_GE(Where(VI(0x01D6, {LastOfType(8)}, {2})), 0) << "the anchor lists its text only";
    // TearDown does not clear the hook, and later tests would otherwise still be answered by this
    // lambda.
    g_pfnEdtAskDefaultStyle = nullptr;
}

TEST_F(Substructures, EditSearchesBackThenForwardForALiveAnchor)
{
    // No header A anywhere.
    Make({Ch("ab"), VI(0x03D6, {0}, {3}, 0x80)}, 1);
    EXPECT_EQ(Run(0x00CF, {{'i', 2}}, EdtHeaderFamilyCommand), kEdtNoticeNoSubstructure);
    EXPECT_EQ(Notices(), std::vector<WORD>{0x501F});
    EXPECT_EQ(Cursor(), 2u) << "the insertion point stays";

    // Footer B only after the insertion point, behind a dead one (a discontinuing code, whose
    // occurrence is 0; or kind 6 although it has an occurrence): the forward search finds the
    // live one, written as Create writes it (flags 0x80, occurrence 3).
    struct DEAD {
        BYTE bOccurrence;
        BYTE bFlags;
    };
    for (const DEAD d : {DEAD{0, 0x80}, DEAD{3, 0x86}}) {
        SCOPED_TRACE(int(d.bFlags));
        const BYTES dead = VI(0x03D6, {0}, {d.bOccurrence}, d.bFlags);
        const BYTES live = VI(0x03D6, {0}, {3}, 0x80);
        // Nothing but "ab" lies behind the insertion point, so the search has to turn forward. The
        // dead code comes first there; stopping at it would leave the insertion point at offset 2.
        Make({Ch("ab"), dead, Ch("c"), live}, 1);
        (void)Run(0x00D2, {{'i', 2}}, EdtHeaderFamilyCommand);
        const std::vector<WORD> notices = Notices();
        // Only this notice is ruled out; others may be raised without failing the test.
        EXPECT_EQ(std::count(notices.begin(), notices.end(), WORD(0x501F)), 0) << "the live code was found";
        EXPECT_EQ(Cursor(), DWORD(2 + dead.size() + 1)) << "in front of the live code";
    }
}

TEST_F(Substructures, AFootnoteRequestMakesAnEndnoteInAWebDocumentThatAsksForThem)
{
    struct ROW {
        const char* name;
        BYTE bDocMode;
        BYTE bDocState;
        WORD wCode;
    } rows[] = {
        {"a footnote", 0, 0x04, 0x00D7},
        {"an endnote in a web document", 0x01, 0x08, 0x02D7},
        {"a web document that does not ask", 0x01, 0x00, 0x00D7},
    };
    // Both bits are needed for an endnote: 0x01 in the mode and 0x08 in the state. The third row
    // has the mode alone and keeps the footnote code.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab")}, 0);
        g_eng.doc.bDocMode = row.bDocMode;
        g_eng.doc.bDocState = row.bDocState;
        const WORD wText = NextFreeId();
        (void)Run(0x00D5, {}, EdtNoteCreate);
        g_eng.doc.bDocMode = 0;
        g_eng.doc.bDocState = 0;
        VARCODEVIEW v{};
        const BYTES text = Text();
        ASSERT_TRUE(EngVarCodeParse(text.data(), text.size(), &v)) << "the note code leads the text";
        // The group is the low byte and the subgroup the high one, so 0x02D7 is group 0xD7 with
        // subgroup 2.
        EXPECT_EQ(WORD(v.bGroup | (v.bSubgroup << 8)), row.wCode);
        EXPECT_EQ(v.bFlags, 0x83);
        ASSERT_EQ(v.nIds, 1u);
        EXPECT_EQ(WORD(v.pIds[0] | (v.pIds[1] << 8)), wText);
    }
}

TEST_F(Substructures, ANoteByNumberIsSoughtFromTheRunningNumber)
{
    const BYTES note = VI(0x00D7, {0}, {}, 0x03);
    Make({Ch("a"), note, Ch("b"), note, Ch("c")}, 5);
    const DWORD dwEnd = Cursor();
    // The text has two notes, so number 5 cannot be reached.
    EXPECT_EQ(Run(0x0104, {{'u', 5}}, EdtNoteOpenByNumber), kEdtNoticeNoSubstructure);
    EXPECT_EQ(Notices(), std::vector<WORD>{0x501F});
    EXPECT_EQ(Cursor(), dwEnd) << "nothing found: the insertion point stays";
    // Note 1 lies behind the insertion point: the search goes back to it.
    (void)Run(0x0104, {{'u', 1}}, EdtNoteOpenByNumber);
    // The notice of the failed search was already taken above, so an empty list here means that
    // this search succeeded.
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(Cursor(), 1u) << "in front of the first note";
}

TEST_F(Substructures, QueriesReadTheCodesInForce)
{
    Make({VI(0x02D6, {0}, {2}), W(0x1BD1, 0, {0x2C, 0x01}), W(0x07D9, 0, {0, 5, 'x', 0, 'y', 0, 0, 0}), Ch("ab")}, 3);
    // The insertion point is behind the three codes, which are therefore in force at the mark.
    // TearDown frees the mark.
    g_eng.doc.hSavedInsertMark = EngMarkSave();
    struct ROW {
        const char* name;
        WORD wNumber;
        LONG lValue;
    } rows[] = {
        {"footer A occurs on even pages", 0x4143, 2},
        {"no header A", 0x4141, 0},
        {"the footer separation", 0x4151, 300},
        {"the footnote method", 0x4193, 5},
        {"the endnote method", 0x4194, 0},
        {"the current kind", 0x4190, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        int c = 0;
        // The query returns an array and its length through c. The caller owns the array and hands
        // it to EngParamArrayFree. The expected 300 is the 2C 01 of the separation code; a setting
        // without a code in the text answers 0.
        TOKENPARAM* p = EdtSubstructureQuery(row.wNumber, nullptr, 0, &c);
        ASSERT_EQ(c, 1);
        EXPECT_EQ(p[0].GetValue(), row.lValue);
        EngParamArrayFree(p);
    }
    int c = 0;
    TOKENPARAM* p = EdtSubstructureQuery(0x4195, nullptr, 0, &c);
    ASSERT_EQ(c, 1);
    ASSERT_TRUE(p[0].IsString());
    // The string is read up to its zero unit, so the type is asserted before the cast.
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(p[0].GetPointer())), u"xy");
    EngParamArrayFree(p);
}

TEST_F(Substructures, InParagraphQueriesLookBetweenTheHardReturns)
{
    // Footer A in the paragraph before, header B and the page border in the cursor's paragraph.
    Make({VI(0x02D6, {0}, {3}), B(0xCC), Ch("a"), VI(0x01D6, {0}, {3}), Ch("b"), VI(0x06D6, {0}, {1}), B(0xCC), Ch("c")}, 4);
    // The insertion point is between header B and "b": header B lies behind it and the page border
    // ahead, so the queries must look both ways, yet stop at the 0xCC on either side.
    g_eng.doc.hSavedInsertMark = EngMarkSave();
    const DWORD dwAt = Cursor();
    struct ROW {
        WORD wNumber;
        LONG lValue;
    } rows[] = {{0x41E7, 0}, {0x41E8, 1}, {0x41E9, 0}, {0x41F7, 1}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.wNumber);
        int c = 0;
        TOKENPARAM* p = EdtSubstructureQuery(row.wNumber, nullptr, 0, &c);
        ASSERT_EQ(c, 1);
        EXPECT_EQ(p[0].GetValue(), row.lValue);
        EngParamArrayFree(p);
        // A query may search through the text but must leave the insertion point where it was.
        EXPECT_EQ(Cursor(), dwAt);
    }
}

TEST_F(Substructures, ThePageQueryAsksTheWatermarkAreasOfTheCurrentPage)
{
    Make({Ch("ab")}, 0);
    // Two pages with no areas but a header on each; the second is current.
    DocPageList pages;
    for (int i = 0; i < 2; ++i) {
        DSPPAGE* pPage = pages.Add();
        // Zero is a valid area id, as the header below shows, so an absent area needs kDpAreaNone.
        std::fill(std::begin(pPage->areaIds), std::end(pPage->areaIds), kDpAreaNone);
        pPage->areaIds[kDpAreaHeaderA] = 0;
    }
    // A wrong count of results gives -1, which cannot be mistaken for the answers 0 and 1.
    const auto answer = [] {
        int c = 0;
        TOKENPARAM* p = EdtSubstructureQuery(0x41F3, nullptr, 0, &c);
        const LONG l = c == 1 ? p[0].GetValue() : -1;
        EngParamArrayFree(p);
        return l;
    };
    EXPECT_EQ(answer(), 0) << "a header is no watermark";
    pages.At(0)->areaIds[kDpAreaWatermarkA] = 1;
    EXPECT_EQ(answer(), 0) << "a watermark on another page";
    // The seventh area counts as a watermark area too, and this one is on the current page.
    pages.At(1)->areaIds[kDpAreaSeventh] = 2;
    EXPECT_EQ(answer(), 1);
    // The areas set above remain, so the 0 comes from the missing current page alone.
    DocPageList::List().pCurrent = nullptr;
    EXPECT_EQ(answer(), 0) << "no current page";
}

TEST_F(Substructures, StateFunctionsRefuseWhatTheCommandsCannotDo)
{
    // An answer of 0 accepts the token. For the header family a bad value is answered with its
    // place: action 1, occurrence 2, state 3. A context that forbids the command answers 1, even
    // when the token has no parameters.
    struct ROW {
        const char* name;
        int (*pfn)(CQMToken*);
        WORD wKind;
        std::vector<TCELL> cells;
        int iAnswer;
    } rows[] = {
        {"header edit in the main text", EdtHeaderFamilyState, 0, {{'i', 2}, {'i', 3}}, 0},
        {"header inside a footnote", EdtHeaderFamilyState, 1, {{'i', 2}}, 1},
        {"header action 3", EdtHeaderFamilyState, 0, {{'i', 3}}, 1},
        {"header occurrence 4", EdtHeaderFamilyState, 0, {{'i', 1}, {'i', 4}}, 2},
        {"header state 2", EdtHeaderFamilyState, 0, {{'i', 1}, {'i', 1}, {'i', 2}}, 3},
        {"note inside a header", EdtNoteCommandState, 3, {}, 1},
        {"note inside style content", EdtNoteCommandState, 16, {}, 0},
        {"occurrence in the main text", EdtNewOccurrenceState, 0, {{'i', 1}}, 1},
        {"occurrence in a header", EdtNewOccurrenceState, 3, {{'i', 1}}, 0},
        {"distance without a parameter", EdtDistanceState, 0, {}, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.doc.wContextKind = row.wKind;
        // One token number serves all the functions here; the rows vary only the function, the
        // context kind and the cells.
        CQMToken tok(0x00CF);
        FillTokenCells(tok, row.cells);
        EXPECT_EQ(row.pfn(&tok), row.iAnswer);
    }
    // TearDown leaves this field alone, so the test itself returns to the main text.
    g_eng.doc.wContextKind = 0;
}

}  // namespace
