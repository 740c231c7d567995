// outlinecmds_test.cpp: the outline commands on small documents built from codes: moving through
// items and families, showing levels and body text, single-item levels, selecting and cutting,
// the icons and the level query.
#include "support/stylecodesintext.h"
#include "codes/outlinedoctest.h"
#include "support/seamcalls.h"

#include "cmdnumbers.h"
#include "codes/outline.h"
#include "codes/outlinecmds.h"
#include "codes/outlinefamily.h"
#include "commands/clipboard.h"
#include "commands/selection.h"
#include "core/dispatch.h"
#include "core/hidebars.h"
#include "core/token.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/msgbox.h"

#include <string>
#include <vector>

namespace outline_cmds_test {

// A style code that makes its paragraph an item of 0-based level bLevel.
BYTES Sty(BYTE bLevel)
{
    // The level is the third data byte, after two zero bytes, so Sty(2) makes an item that the
    // level query reports as level 3.
    return W(0x04DD, 0, {0, 0, bLevel});
}
BYTES Num(BYTE bLevel, BYTE bFlags)
{
    // The level and the flags follow two zero bytes. Text between this code and the NumEnd after
    // it is the number as displayed; most tests leave it empty and put the item's words after
    // NumEnd.
    return W(kStyParaNumberBegin, 2, {0, 0, bLevel, bFlags});
}
// A tab code (group 0xE0, subgroup 0x11).
BYTES TabCode()
{
    return W(0x11E0, 0, BYTES{});
}
BYTES NumEnd()
{
    return W(kStyParaNumberEnd, 3);
}
// An outline definition code that starts an outline.
BYTES Def()
{
    // Kind 0 starts an outline, and the default definition id of 0 means the code names no
    // definition packet.
    return OutlineDefCode(0);
}
BYTES Hidden(BYTE bLevel)
{
    return W(kStyHiddenBegin, kStyHiddenCodeFlags, {StyOutlineEncodeLevel(bLevel), bLevel});
}
const BYTES kCR = B(kCodeHardReturn);
// The text as it shows: what a deletion keeps between the open undo step's brackets (0xF1 codes
// of kind 0 and 1) is left out.
BYTES Shown(const BYTES& text)
{
    // A bracket is five bytes long: 0xF1, the kind, two bytes that are not looked at here, and a
    // closing 0xF1.
    constexpr size_t kBracket = 5;
    BYTES out;
    int nDepth = 0;
    for (size_t i = 0; i < text.size();) {
        // Both ends must be 0xF1 and the whole bracket must fit in what is left, so a 0xF1 near
        // the end of the text is copied as an ordinary byte instead of being read past the buffer.
        if (text[i] == 0xF1 && i + kBracket <= text.size() && text[i + kBracket - 1] == 0xF1) {
            // The depth counter lets brackets nest. With an opening, "B", a closing and then "D",
            // the depth goes 0, 1, 0 and only "D" is kept. A closing bracket without an opening
            // one is dropped and leaves the depth at 0, so the unsigned text after it still shows.
            if (text[i + 1] == 0)
                ++nDepth;
            else if (text[i + 1] == 1 && nDepth > 0)
                --nDepth;
            i += kBracket;
            continue;
        }
        // Only bytes at depth 0 belong to the visible text; the scan still steps over the hidden
        // ones one by one so that it finds the closing bracket.
        if (nDepth == 0)
            out.push_back(text[i]);
        ++i;
    }
    return out;
}
// Bytes as hex, the tail first, so a difference shows where the codes' long heads agree.
std::string Hex(const BYTES& b)
{
    std::string s;
    char sz[4];
    // The test decrements after comparing, so the unsigned index runs from size - 1 down to 0 and
    // an empty input gives an empty string. Both sides of a comparison are reversed alike, so
    // equality means the same as on the bytes.
    for (size_t i = b.size(); i-- > 0;) {
        // Two hex digits, a space and the terminator fill the four characters exactly.
        std::snprintf(sz, sizeof sz, "%02X ", b[i]);
        s += sz;
    }
    return s;
}
// Inside an item's paragraph: past its style code, before its letter.
const DWORD kIn = DWORD(Sty(0).size());

// Adds to the document fixture a clean outline state and an empty notice queue around each test.
// Tests set the globals directly, run a handler through Send and read its effect from the text,
// the cursor, the queued notices or the hidden-text packets.
class OutlineCommands : public OutlineDocTest {
protected:
    void SetUp() override
    {
        // The base goes first because it creates the prefix area and the text state; the outline
        // globals are then cleared on top of it.
        OutlineDocTest::SetUp();
        g_styOutline = STYOUTLINESTATE{};
        g_eng.wCurOutline = 0;
        g_eng.bCurOutlineFlags = 0;
        g_eng.bOutlineState = 0;
        g_eng.doc.wSelection = 0;
        // Notices left in the queue by earlier work would otherwise appear in the first Drain of
        // the test.
        Drain();
    }
    void TearDown() override
    {
        // The globals are cleared here as well as in SetUp, so tests that set a current outline or
        // a selection flag need not restore them, and tests of other fixtures do not inherit them.
        Drain();
        g_styOutline = STYOUTLINESTATE{};
        g_eng.bOutlineState = 0;
        g_eng.wCurOutline = 0;
        g_eng.bCurOutlineFlags = 0;
        g_eng.doc.wSelection = 0;
        OutlineDocTest::TearDown();
    }
    // Empties the queue and returns what was in it. Each popped notice is put at the front, so the
    // result is in the reverse of the order of popping.
    static std::vector<WORD> Drain()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.insert(v.begin(), w);
        return v;
    }
    // Builds a token with the integers as its cells and calls the handler directly, not through
    // the dispatcher. It returns void because a fatal assertion may only be used in such a
    // function; when that assertion fails, only Send is left and the handler is not run.
    static void Send(int (*pfn)(CQMToken*), WORD wCmd, std::vector<LONG> ints = {})
    {
        CQMToken tok(wCmd);
        // A command without values keeps the token as constructed, without asking for zero cells.
        if (!ints.empty()) {
            ASSERT_NE(tok.SetParamCount(UINT(ints.size())), 0);
        }
        for (size_t i = 0; i < ints.size(); ++i)
            (void)tok.SetParamInteger(UINT(i), ints[i]);
        EXPECT_EQ(pfn(&tok), 0) << "outline commands report through notices";
    }
    // Asks for the level of the paragraph at the cursor. 0 is a real answer, meaning body text, so
    // a missing answer is reported as -1 to keep the two apart.
    static LONG LevelQuery()
    {
        int cCells = 0;
        TOKENPARAM* p = StyCurrentParagraphLevelQuery(kCmdEnvCurrentParagraphLevel, nullptr, 0, &cCells);
        EXPECT_EQ(cCells, 1);
        // The value has to be read before the array is freed on the following line.
        const LONG l = p != nullptr ? p[0].GetValue() : -1;
        (void)EngParamArrayFree(p);
        return l;
    }
    // The hidden-text packets of the area.
    size_t HiddenPacketCount()
    {
        // Each search resumes one past the id just found, so a packet is counted once, and an id
        // of 0 ends the walk.
        size_t n = 0;
        for (DWORD id = getPrefix(m_pArea, kStyHiddenPacketType, 1); id != 0;
             id = getPrefix(m_pArea, kStyHiddenPacketType, id + 1))
            ++n;
        return n;
    }
};

// A document of an outline: A (level 1), B (2), body text, C (3), D (1), and text after it.
struct DOC {
    BYTES text;
    // Offset a is the size of the definition code, not 0, because that code stands before A's
    // style code.
    DWORD a, b, body, c, d;   // offsets of the paragraphs' starts
};
DOC Outline()
{
    DOC d;
    // The styles 0, 1, 2 and 0 put C in B's family and B in A's, while D ends both. The unstyled
    // body paragraph between B and C lets a test tell moves by paragraph from moves by item.
    const std::vector<BYTES> parts = {Def(), Sty(0), Ch("A"), kCR, Sty(1), Ch("B"), kCR, Ch("body"), kCR,
                                      Sty(2), Ch("C"), kCR, Sty(0), Ch("D"), kCR};
    DWORD at = 0;
    std::vector<DWORD> starts;
    for (size_t i = 0; i < parts.size(); ++i) {
        // A paragraph starts at piece 1, after the definition, and after each hard return. That
        // records pieces 1, 4, 7, 9 and 12, the five starts read below; the empty paragraph after
        // D has no piece and so gets no entry.
        if (i == 1 || (i > 0 && parts[i - 1] == kCR))
            starts.push_back(at);
        d.text.insert(d.text.end(), parts[i].begin(), parts[i].end());
        at += DWORD(parts[i].size());
    }
    d.a = starts[0];
    d.b = starts[1];
    d.body = starts[2];
    d.c = starts[3];
    d.d = starts[4];
    return d;
}

// Plain up and down step by paragraph and stop at body text, while the family moves skip it. Some
// rows start on the style code and others just past it, so both cursor positions within an item
// are covered.
TEST_F(OutlineCommands, MovingThroughItemsAndFamilies)
{
    const DOC doc = Outline();
    struct ROW {
        const char* name;
        int (*pfn)(CQMToken*);
        WORD wCmd;
        DWORD dwFrom;
        DWORD dwTo;   // where the paragraph the cursor lands in starts
    } rows[] = {
        {"up from C goes to the body text", OutlineUp, kCmdOutlineUp, doc.c + kIn, doc.body},
        {"up from the first item stays", OutlineUp, kCmdOutlineUp, doc.a + kIn, doc.a},
        {"down from B goes to the body text", OutlineDown, kCmdOutlineDown, doc.b + kIn, doc.body},
        {"family down from B passes to D (level 1 ends it)", OutlineFamilyDown, kCmdOutlineFamilyDown, doc.b, doc.d},
        {"family right from B goes to C", OutlineFamilyRight, kCmdOutlineFamilyRight, doc.b, doc.c},
        {"family up from C goes to B", OutlineFamilyUp, kCmdOutlineFamilyUp, doc.c + kIn, doc.b},
        {"family up from D goes to A", OutlineFamilyUp, kCmdOutlineFamilyUp, doc.d + kIn, doc.a},
        {"family left from D goes to C", OutlineFamilyLeft, kCmdOutlineFamilyLeft, doc.d + kIn, doc.c},
        {"family up from A stays", OutlineFamilyUp, kCmdOutlineFamilyUp, doc.a + kIn, doc.a},
        {"family down from D stays", OutlineFamilyDown, kCmdOutlineFamilyDown, doc.d + kIn, doc.d},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MakeTextWith(doc.text, row.dwFrom);
        Send(row.pfn, row.wCmd);
        // Brings the cursor back to the start of its paragraph, so the row compares paragraphs and
        // does not depend on which side of the style code the handler stopped.
        StyOutlineGotoItemStart();
        EXPECT_EQ(Cursor(), row.dwTo);
        EXPECT_EQ(Text(), doc.text);
        // A move with nowhere to go is not an error: the rows that stay in place must queue no
        // notice either.
        EXPECT_TRUE(Drain().empty());
    }
}

TEST_F(OutlineCommands, FamilyMovesOutsideAnOutlineQueueNotInOutline)
{
    // The cursor stands before "text". No definition and no item exist, so the family move has
    // nothing to work on and must leave the cursor alone.
    Make({Ch("plain"), kCR, Ch("text")}, 2);
    const DWORD dwWas = Cursor();
    Send(OutlineFamilyDown, kCmdOutlineFamilyDown);
    EXPECT_EQ(Drain(), std::vector<WORD>{kStyNoticeNotInOutline});
    EXPECT_EQ(Cursor(), dwWas);
}

// The step answers true only when both conditions hold: there is no next paragraph, and a
// definition code starts the current one. The three documents below take away one condition at a
// time.
TEST_F(OutlineCommands, DownAtTheLastParagraphTellsWhetherAnOutlineStartsThere)
{
    const DOC doc = Outline();
    MakeTextWith(doc.text, doc.d + kIn);
    EXPECT_FALSE(StyOutlineDownStep()) << "a next paragraph exists (the empty one after D)";
    // The cursor is put before piece 3, the style code, so the definition is already behind it and
    // must be found from within the paragraph.
    Make({Ch("x"), kCR, Def(), Sty(0), Ch("A")}, 3);
    EXPECT_TRUE(StyOutlineDownStep()) << "no next paragraph, and a definition starts this one";
    Make({Ch("x"), kCR, Sty(0), Ch("A")}, 3);
    EXPECT_FALSE(StyOutlineDownStep());
    // The handler itself always answers 0 (a positive answer would read as an error code).
    Make({Ch("x"), kCR, Def(), Sty(0), Ch("A")}, 3);
    Send(OutlineDown, kCmdOutlineDown);
}

TEST_F(OutlineCommands, ShowAboveLevelNineChangesNothing)
{
    const DOC doc = Outline();
    MakeTextWith(doc.text, doc.b);
    // Levels run from 1 to 9, so 10 is the first value refused. The refusal has to come before
    // anything is hidden, which the unchanged text and the packet count of 0 show.
    Send(OutlineShow, kCmdOutlineShow, {10, 0});
    EXPECT_EQ(Drain(), std::vector<WORD>{kStyNoticeLevel});
    EXPECT_EQ(Text(), doc.text);
    EXPECT_EQ(HiddenPacketCount(), 0u);
}

// The first value is the deepest level shown and the second tells whether body text shows. For
// level 1 with State 1, A and D stay while B, the body text and C each become a hidden group,
// which makes 3. The body text goes although State is 1, because the item above it is hidden.
TEST_F(OutlineCommands, ShowLevelAndStateDecideWhatIsHidden)
{
    const DOC doc = Outline();
    struct ROW {
        const char* name;
        LONG lLevel, lState;
        size_t cPackets;   // hidden groups made
        bool fBodyHidden;
    } rows[] = {
        {"level 9, State 0: every item shows, body text hidden", 9, 0, 1, true},
        {"level 9, State 1: nothing is hidden", 9, 1, 0, false},
        {"level 1, State 1: B and C hidden with the body text under them", 1, 1, 3, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The cursor is in D, a level-1 item that stays visible in each row.
        MakeTextWith(doc.text, doc.d + kIn);
        Send(OutlineShow, kCmdOutlineShow, {row.lLevel, row.lState});
        EXPECT_TRUE(Drain().empty());
        EXPECT_EQ(HiddenPacketCount(), row.cPackets);
        // Hiding takes the characters out of the text and into a packet, so a plain search for the
        // word tells whether it is shown.
        const BYTES text = Text();
        const BYTES body = Ch("body");
        const bool fBodyShown = std::search(text.begin(), text.end(), body.begin(), body.end()) != text.end();
        EXPECT_EQ(fBodyShown, !row.fBodyHidden);
        // Showing everything again brings the document back.
        Send(OutlineShow, kCmdOutlineShow, {9, 1});
        Send(OutlineBodyText, kCmdOutlineBodyText, {1});
        // The comparison is byte for byte, so a code left behind by hiding or showing would fail
        // here.
        EXPECT_EQ(Text(), doc.text);
    }
}

TEST_F(OutlineCommands, BodyTextHidesAndShowsOnlyBodyText)
{
    const DOC doc = Outline();
    MakeTextWith(doc.text, doc.a);
    Send(OutlineBodyText, kCmdOutlineBodyText, {0});
    // The document has one body paragraph, so hiding body text makes one group.
    EXPECT_EQ(HiddenPacketCount(), 1u);
    const BYTES text = Text();
    for (const char* psz : {"A", "B", "C", "D"}) {
        const BYTES item = Ch(psz);
        EXPECT_NE(std::search(text.begin(), text.end(), item.begin(), item.end()), text.end()) << psz;
    }
    Send(OutlineBodyText, kCmdOutlineBodyText, {1});
    EXPECT_EQ(Text(), doc.text);
    EXPECT_EQ(HiddenPacketCount(), 0u);
    // The reverse case: the four items are hidden one by one and the body text stays.
    Send(OutlineHideShowingBodyText, kCmdOutlineHideShowingBodyText);
    EXPECT_EQ(HiddenPacketCount(), 4u) << "every item hidden";
}

// Levels here are 0-based, as in the codes: 8 is the deepest and 0 the top. Demoting at 8 or
// promoting at 0 must leave the text as it is, without wrapping round.
TEST_F(OutlineCommands, PromoteAndDemoteOfOneItem)
{
    struct ROW {
        const char* name;
        BYTE bLevel;
        int (*pfn)(CQMToken*);
        WORD wCmd;
        BYTE bAfter;
    } rows[] = {
        {"demote", 2, OutlineParagraphDemote, kCmdOutlineParagraphDemote, 3},
        {"promote", 2, OutlineParagraphPromote, kCmdOutlineParagraphPromote, 1},
        {"a level-9 item is not demoted", 8, OutlineParagraphDemote, kCmdOutlineParagraphDemote, 8},
        {"a level-1 item is not promoted", 0, OutlineParagraphPromote, kCmdOutlineParagraphPromote, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // B and C have the same level, so a command that reached past the item at the cursor would
        // show in C's code. The cursor is before the letter B, behind its style code.
        Make({Def(), Sty(0), Ch("A"), kCR, Sty(row.bLevel), Ch("B"), kCR, Sty(row.bLevel), Ch("C"), kCR}, 5);
        Send(row.pfn, row.wCmd);
        EXPECT_EQ(Text(), Txt({Def(), Sty(0), Ch("A"), kCR, Sty(row.bAfter), Ch("B"), kCR, Sty(row.bLevel), Ch("C"), kCR}))
            << "only the item at the cursor moves";
    }
}

TEST_F(OutlineCommands, BodyTextGetsANumberAtOrBelowTheItemBeforeIt)
{
    // Numbers-only outlines number paragraphs with number codes.
    g_eng.wCurOutline = 1;
    g_eng.bCurOutlineFlags = 0x04;
    g_eng.bOutlineState = 0x02;
    struct ROW {
        const char* name;
        BYTE bItem;
        int (*pfn)(CQMToken*);
        WORD wCmd;
        BYTE bNumber;
    } rows[] = {
        {"demote: one deeper than the item", 2, OutlineParagraphDemote, kCmdOutlineParagraphDemote, 3},
        {"promote: the item's level", 2, OutlineParagraphPromote, kCmdOutlineParagraphPromote, 2},
        {"demote under a level-9 item stays at 9", 8, OutlineParagraphDemote, kCmdOutlineParagraphDemote, 8},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The body paragraph is the last piece and has the cursor. Its new level comes from the
        // numbered item before it: with the item at 2, demoting gives 3 and promoting gives 2,
        // while an item at 8 caps the result at 8.
        Make({Def(), Num(row.bItem, 3), NumEnd(), Ch("A"), kCR, Ch("body")}, 5);
        ASSERT_EQ(LevelQuery(), 0) << "body text has level 0";
        Send(row.pfn, row.wCmd);
        EXPECT_EQ(Text(),
                  Txt({Def(), Num(row.bItem, 3), NumEnd(), Ch("A"), kCR, Num(row.bNumber, 3), NumEnd(), Ch("body")}));
        // The query counts from 1 and the code from 0, so a number code with level 3 must answer
        // 4.
        EXPECT_EQ(LevelQuery(), row.bNumber + 1);
    }
}

TEST_F(OutlineCommands, LevelQueryAnswersOneBasedLevels)
{
    const DOC doc = Outline();
    const struct {
        DWORD dwAt;
        LONG lLevel;
    } rows[] = {{doc.a + kIn, 1}, {doc.b + kIn, 2}, {doc.body + 2, 0}, {doc.c + kIn, 3}};
    // The body paragraph has no style code, so its row stands two characters into the word instead
    // of past a code.
    for (const auto& row : rows) {
        MakeTextWith(doc.text, row.dwAt);
        EXPECT_EQ(LevelQuery(), row.lLevel);
        EXPECT_EQ(Cursor(), row.dwAt) << "the cursor is left where it was";
    }
    Make({Ch("plain")}, 2);
    EXPECT_EQ(LevelQuery(), 0);
}

TEST_F(OutlineCommands, FamilyCommandsRefuseWhileASelectionIsOn)
{
    const DOC doc = Outline();
    const struct {
        int (*pfn)(CQMToken*);
        WORD wCmd;
    } rows[] = {{OutlineFamilyMove, kCmdOutlineFamilyMove}, {OutlineFamilyCopy, kCmdOutlineFamilyCopy},
                {OutlineFamilyCut, kCmdOutlineFamilyCut}, {OutlineFamilySelect, kCmdOutlineFamilySelect},
                {OutlineFamilyDragUp, kCmdOutlineFamilyDragUp}};
    for (const auto& row : rows) {
        MakeTextWith(doc.text, doc.b);
        // Only the flag is set; there is no real selection. It goes on after the text is built and
        // off before the checks, so the next row builds its text without it.
        g_eng.doc.wSelection = 1;
        Send(row.pfn, row.wCmd);
        g_eng.doc.wSelection = 0;
        EXPECT_EQ(Drain(), std::vector<WORD>{kStyNoticeBusy});
        EXPECT_EQ(Text(), doc.text);
    }
}

// B's family is B, the body text and C, because D at level 1 is the first item not deeper than B.
// Selecting leaves the cursor at that end.
TEST_F(OutlineCommands, FamilySelectCoversTheFamilyAndCutTakesItOut)
{
    const DOC doc = Outline();
    MakeTextWith(doc.text, doc.b + kIn);
    Send(OutlineFamilySelect, kCmdOutlineFamilySelect);
    EXPECT_NE(g_eng.doc.wSelection, 0);
    EXPECT_EQ(Cursor(), doc.d) << "the family of B ends where D starts";
    // The family commands refuse while a selection is on, so the flag is cleared before the cut is
    // tried on a fresh text.
    g_eng.doc.wSelection = 0;
    MakeTextWith(doc.text, doc.b + kIn);
    Send(OutlineFamilyCut, kCmdOutlineFamilyCut);
    EXPECT_TRUE(Drain().empty());
    BYTES expected(doc.text.begin(), doc.text.begin() + doc.b);
    expected.insert(expected.end(), doc.text.begin() + doc.d, doc.text.end());
    // The deletion keeps the cut codes between undo brackets in the text, so the comparison goes
    // through Shown.
    EXPECT_EQ(Hex(Shown(Text())), Hex(expected)) << "B, the body text and C went";
    EXPECT_NE(g_edtClip.bKind, 0) << "and are on the clipboard";
}

TEST_F(OutlineCommands, ParagraphDeleteLeavesTheItemOnTheClipboard)
{
    const DOC doc = Outline();
    MakeTextWith(doc.text, doc.c + kIn);
    // Cleared first, so a non-zero kind afterwards can only come from this deletion and not from
    // an earlier cut.
    g_edtClip.bKind = 0;
    Send(OutlineParagraphDelete, kCmdOutlineParagraphDelete);
    BYTES expected(doc.text.begin(), doc.text.begin() + doc.c);
    expected.insert(expected.end(), doc.text.begin() + doc.d, doc.text.end());
    EXPECT_EQ(Hex(Shown(Text())), Hex(expected));
    EXPECT_NE(g_edtClip.bKind, 0);
}

// The rows build on each other, so their order matters. 1 shows the icons, 4 sets the context bit
// and leaves them shown, 0 hides them and keeps the context bit, and 8 clears that bit. The last
// two rows show the icons again and then hide them with 7, so a value other than 1 can hide them
// too.
TEST_F(OutlineCommands, IconsDisplayAndTheContextBit)
{
    struct ROW {
        LONG lState;
        BYTE bDisplay, bContext;
    } rows[] = {{1, 0x02, 0}, {4, 0x02, 0x04}, {0, 0, 0x04}, {8, 0, 0}, {1, 0x02, 0}, {7, 0, 0}};
    g_styOutline.bDisplay = 0;
    g_styOutline.bContext = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.lState);
        Send(OutlineIconsDisplay, kCmdOutlineIconsDisplay, {row.lState});
        EXPECT_EQ(g_styOutline.bDisplay & 0x02, row.bDisplay);
        EXPECT_EQ(g_styOutline.bContext & 0x04, row.bContext);
    }
    // The property bar's button toggles the icons.
    Send(PropOutlShowIcons, kCmdPropOutlShowIcons);
    // The last row left the icons hidden, so the first press shows them and the second hides them.
    EXPECT_EQ(g_styOutline.bDisplay & 0x02, 0x02);
    Send(PropOutlShowIcons, kCmdPropOutlShowIcons);
    EXPECT_EQ(g_styOutline.bDisplay & 0x02, 0);
}

// The switches of the outline bar change no text: each asks the after-command pass itself, so the
// bars (the icons and body-text buttons' checks) follow at once.
int g_cOutlBarRefreshes = 0;
TEST_F(OutlineCommands, TheOutlineSwitchesRefreshTheBars)
{
    const DOC doc = Outline();
    MakeTextWith(doc.text, doc.b);
    // The hook is a global function pointer, so it is saved here and put back at the end;
    // otherwise later tests would go on counting. The counter is global because a lambda with
    // captures does not convert to such a pointer.
    void (*pfnWas)() = g_engHooks.pfnAfterCommandCodes;
    g_engHooks.pfnAfterCommandCodes = [] { ++g_cOutlBarRefreshes; };
    struct ROW {
        const char* pszName;
        int (*pfn)(CQMToken*);
        WORD wCmd;
        std::vector<LONG> ints;
    } rows[] = {
        {"icons on", OutlineIconsDisplay, kCmdOutlineIconsDisplay, {1}},
        {"icons off", OutlineIconsDisplay, kCmdOutlineIconsDisplay, {0}},
        {"bar context", OutlineIconsDisplay, kCmdOutlineIconsDisplay, {4}},
        {"bar set up", OutlineBarSetup, kCmdOutlineBarSetup, {1}},
        {"body text hidden", OutlineBodyText, kCmdOutlineBodyText, {0}},
        {"body text shown", OutlineBodyText, kCmdOutlineBodyText, {1}},
        {"bar button", PropOutlShowHideBody, kCmdPropOutlShowHideBody, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        g_cOutlBarRefreshes = 0;
        Send(row.pfn, row.wCmd, row.ints);
        // At least one pass is required and more are allowed, so a handler may refresh by way of
        // another command.
        EXPECT_GE(g_cOutlBarRefreshes, 1);
    }
    g_engHooks.pfnAfterCommandCodes = pfnWas;
}

// Showing the icons in print preview asks whether to leave it (message 4071); Yes sends
// PrintPreview, No stays; outside print preview, or hiding them, nothing is asked.
std::vector<WORD> g_outlPreviewSent;
int RecordOutlPreview(CQMToken* p)
{
    g_outlPreviewSent.push_back(p->m_wNumber);
    return 0;
}
TEST_F(OutlineCommands, IconsShownInPrintPreviewOfferToLeaveIt)
{
    // For the length of the test the recorder stands in for the PrintPreview command, so a Yes is
    // seen as a sent command and no preview is opened or closed.
    CTokTestHandler hook(kCmdPrintPreview, RecordOutlPreview);
    struct ROW {
        const char* pszName;
        BOOL fPreview;
        LONG lState;
        int nAnswer;       // 0: no question
        size_t cSent;
    } rows[] = {
        {"yes leaves the preview", TRUE, 1, IDYES, 1},
        {"no stays", TRUE, 1, IDNO, 0},
        {"hidden: no question", TRUE, 0, 0, 0},
        {"bar context: no question", TRUE, 4, 0, 0},
        {"outside the preview: no question", FALSE, 1, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        g_appPreview.fOn = row.fPreview;
        g_outlPreviewSent.clear();
        // Clears the boxes counted so far, so the count below belongs to this row alone.
        PlatMsgBoxReset();
        if (row.nAnswer != 0)
            PlatMsgBoxQueueAnswer(row.nAnswer);
        Send(OutlineIconsDisplay, kCmdOutlineIconsDisplay, {row.lState});
        EXPECT_EQ(PlatMsgBoxCount(), row.nAnswer != 0 ? 1u : 0u);
        EXPECT_EQ(g_outlPreviewSent.size(), row.cSent);
        if (row.nAnswer != 0 && PlatMsgBoxCount() == 1) {
            const MSGBOXRECORD box = PlatMsgBoxRecords(1).at(0);
            // The low four bits of the type hold the button set and the next four the icon, so the
            // two are masked out and compared separately.
            EXPECT_EQ(box.uType & 0xF0u, UINT(MB_ICONQUESTION));
            EXPECT_EQ(box.uType & 0x0Fu, UINT(MB_YESNO));
        }
    }
    EXPECT_EQ(g_styOutline.bDisplay & 0x02, 0x02) << "the icons stay shown whatever the answer";
    // The fixture does not reset the preview flag or the message box record, so the test does it.
    g_appPreview.fOn = FALSE;
    PlatMsgBoxReset();
}

TEST_F(OutlineCommands, HandlersLeaveTheRedrawBitClear)
{
    const DOC doc = Outline();
    MakeTextWith(doc.text, doc.b);
    // The bit is set beforehand, so the check proves that the handler clears it and not merely
    // that it never sets it.
    g_eng.bOutlineState = 0x01;
    Send(OutlineFamilyRight, kCmdOutlineFamilyRight);
    EXPECT_EQ(g_eng.bOutlineState & 0x01, 0);
}

// The document of Outline() with its paragraphs in another order (A B body C D are 0 1 2 3 4;
// the family of B is B, the body text and C).
BYTES Reordered(std::vector<int> order)
{
    // Each entry carries its own style code and hard return, so the paragraphs join in any order
    // to a well-formed text that keeps their levels.
    const std::vector<BYTES> paras = {Txt({Sty(0), Ch("A"), kCR}), Txt({Sty(1), Ch("B"), kCR}), Txt({Ch("body"), kCR}),
                                      Txt({Sty(2), Ch("C"), kCR}), Txt({Sty(0), Ch("D"), kCR})};
    BYTES text = Def();
    for (int i : order)
        text.insert(text.end(), paras[size_t(i)].begin(), paras[size_t(i)].end());
    return text;
}

// A paragraph drag moves one paragraph past its neighbour, and a family drag moves the item with
// what is under it past the next or previous family. For A's family down, paragraphs 0 to 3 go
// behind 4, giving 4 0 1 2 3. At either end of the outline the text must come back unchanged.
TEST_F(OutlineCommands, DragsMoveFamiliesAndItemsKeepingTheirLevels)
{
    const DOC doc = Outline();
    // Guards the helper: if its paragraphs drifted from Outline(), the expected orders below would
    // mean nothing.
    ASSERT_EQ(doc.text, Reordered({0, 1, 2, 3, 4}));
    struct ROW {
        const char* name;
        int (*pfn)(CQMToken*);
        WORD wCmd;
        DWORD dwFrom;
        std::vector<int> order;
    } rows[] = {
        {"C down goes past D", OutlineParagraphDragDown, kCmdOutlineParagraphDragDown, doc.c + kIn, {0, 1, 2, 4, 3}},
        {"C up goes before the body text", OutlineParagraphDragUp, kCmdOutlineParagraphDragUp, doc.c + kIn, {0, 1, 3, 2, 4}},
        {"B's family up goes before A", OutlineFamilyDragUp, kCmdOutlineFamilyDragUp, doc.b + kIn, {1, 2, 3, 0, 4}},
        {"A's family down goes past D", OutlineFamilyDragDown, kCmdOutlineFamilyDragDown, doc.a + kIn, {4, 0, 1, 2, 3}},
        {"the last family down stays where it was", OutlineFamilyDragDown, kCmdOutlineFamilyDragDown, doc.d + kIn, {0, 1, 2, 3, 4}},
        {"the first family up stays where it was", OutlineFamilyDragUp, kCmdOutlineFamilyDragUp, doc.a + kIn, {0, 1, 2, 3, 4}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MakeTextWith(doc.text, row.dwFrom);
        Send(row.pfn, row.wCmd);
        EXPECT_TRUE(Drain().empty());
        EXPECT_EQ(Hex(Shown(Text())), Hex(Reordered(row.order)));
        EXPECT_EQ(g_eng.doc.wSelection, 0);
    }
}

// A family past 64 KB moves whole through its clip file, up and down, its levels kept.
TEST_F(OutlineCommands, AFamilyPastSixtyFourKilobytesDragsWhole)
{
    // The B paragraph alone has 70000 letters, more than the 65536 a 16-bit size can count, and
    // 5000 letters of body text follow it in the same family.
    const BYTES a = Txt({Sty(0), Ch("A"), kCR, Sty(1), Ch(std::string(70000, 'b')), kCR, Ch(std::string(5000, 'x')), kCR});
    const BYTES d = Txt({Sty(0), Ch("D"), kCR});
    const BYTES ad = Txt({Def(), a, d});
    const BYTES da = Txt({Def(), d, a});
    // The rows point to the two large texts instead of holding copies; each text is the start of
    // one drag and the result of the other.
    struct ROW {
        const char* name;
        int (*pfn)(CQMToken*);
        WORD wCmd;
        const BYTES* from;
        DWORD dwAt;
        const BYTES* to;
    } rows[] = {
        {"A's family down past D", OutlineFamilyDragDown, kCmdOutlineFamilyDragDown, &ad, DWORD(Def().size()) + kIn, &da},
        {"A's family up before D", OutlineFamilyDragUp, kCmdOutlineFamilyDragUp, &da, DWORD(Txt({Def(), d}).size()) + kIn,
         &ad},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MakeTextWith(*row.from, row.dwAt);
        Send(row.pfn, row.wCmd);
        EXPECT_TRUE(Drain().empty());
        const BYTES shown = Shown(Text());
        EXPECT_EQ(shown.size(), row.to->size());
        // Compared as a plain truth value, so a failure does not print two texts of some 75000
        // bytes.
        EXPECT_TRUE(shown == *row.to) << "the family moved whole, in order";
    }
}

TEST_F(OutlineCommands, ChangeToBodyTextTakesTheNumberOut)
{
    Make({Def(), Num(0, 3), NumEnd(), Ch("A"), kCR, Num(1, 3), Ch("1."), NumEnd(), Ch("B"), kCR, Ch("c")}, 12);
    const BYTES before = Text();
    // Puts the cursor inside the displayed number, between "1" and ".", so the command has to find
    // the begin code behind it and the end code ahead.
    GoTo(DWORD(Txt({Def(), Num(0, 3), NumEnd(), Ch("A"), kCR, Num(1, 3)}).size()) + 1);
    Send(OutlineChangeToBodyText, kCmdOutlineChangeToBodyText);
    EXPECT_EQ(Text(), Txt({Def(), Num(0, 3), NumEnd(), Ch("A"), kCR, Ch("B"), kCR, Ch("c")})) << "begin, text and end go";
    Send(OutlineChangeToBodyText, kCmdOutlineChangeToBodyText);
    EXPECT_EQ(Text(), Txt({Def(), Num(0, 3), NumEnd(), Ch("A"), kCR, Ch("B"), kCR, Ch("c")})) << "body text stays";
    // Over a selection: every paragraph in it.
    MakeTextWith(before, 0);
    (void)EdtSelectOn(3, kSelChar, 0, kSelOptExtent);
    // Moving the cursor to the end stretches the selection, begun at the top, over the whole text.
    GoTo(DWORD(before.size()));
    EdtRefreshCursor();
    Send(OutlineChangeToBodyText, kCmdOutlineChangeToBodyText);
    // (Turning the selection on formatted the text, which completes the definition code.)
    const BYTES text = Text();
    // Only the tail can be compared with known bytes, because the definition code in front has
    // been changed by the formatting.
    const BYTES rest = Txt({Ch("A"), kCR, Ch("B"), kCR, Ch("c")});
    ASSERT_GT(text.size(), rest.size());
    EXPECT_EQ(BYTES(text.end() - rest.size(), text.end()), rest);
    EXPECT_EQ(BYTES(text.begin(), text.begin() + 2), (BYTES{0xD3, 0x0E})) << "only the definition before A";
    // Bytes 2 and 3 of the definition code hold its length, low byte first. The byte at that
    // offset must be the A itself, so no number code is left between the two.
    EXPECT_EQ(text[size_t(text[2] | (text[3] << 8))], rest[0]);
    EXPECT_NE(g_eng.doc.wSelection, 0) << "selected again";
    g_eng.doc.wSelection = 0;
}

TEST_F(OutlineCommands, BulletConversionGivesBodyTextTheLevelOfItsTabs)
{
    // The outline in effect: level n's style is 20 + n.
    g_eng.wCurOutline = 1;
    g_eng.bCurOutlineFlags = 0;
    // The ids run from 20 for level 1 to 27 for level 8, so a style id found in the text tells the
    // level it was given.
    for (int i = 0; i < 8; ++i)
        g_eng.awCurOutlineIds[i] = WORD(20 + i);
    const BYTES tab = TabCode();
    struct ROW {
        const char* name;
        LONG lMode;
    } rows[] = {{"tabs kept", 0}, {"tabs deleted", 1}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A, then "x" after two tabs, "y", an empty paragraph (no word: it stays), D after the end.
        Make({Def(), Sty(0), Ch("A"), kCR, tab, tab, Ch("x"), kCR, Ch("y"), kCR, kCR, Sty(0), Ch("D")}, 0);
        const BYTE hFirst = EngMarkSave();
        // The second mark goes before D's style code, so D lies outside the range to convert.
        GoTo(DWORD(Txt({Def(), Sty(0), Ch("A"), kCR, tab, tab, Ch("x"), kCR, Ch("y"), kCR, kCR}).size()));
        const BYTE hSecond = EngMarkSave();
        EngSeamCallsClear();
        Send(OutlineBulletConvert, 0x040A, {hFirst, hSecond, row.lMode});
        // The marks are saved anew for each row, so they are given back here.
        EngMarkFree(hFirst);
        EngMarkFree(hSecond);
        std::vector<LONG> styles;
        // The style id is in the bits above the low eight of each entry.
        for (const LONG l : TestStyleCodesInText())
            styles.push_back(l >> 8);
        EXPECT_EQ(styles, (std::vector<LONG>{22, 20})) << "x at level 3 (two tabs), y at level 1; the item and the empty line stay";
        const BYTES text = Text();
        const BYTES x = Ch("x");
        const auto it = std::search(text.begin(), text.end(), x.begin(), x.end());
        ASSERT_NE(it, text.end());
        // What stands between A's line and "x": the level style code, and the tabs unless deleted.
        const BYTES before = Txt({Def(), Sty(0), Ch("A"), kCR});
        const BYTES head(text.begin() + before.size(), it);
        // Mode 0 must keep the tab codes before "x" and mode 1 must remove them; the level is the
        // same in both, so it has to be taken from the tabs before they go.
        EXPECT_EQ(std::search(head.begin(), head.end(), tab.begin(), tab.end()) != head.end(), row.lMode == 0);
    }
}

}  // namespace outline_cmds_test

