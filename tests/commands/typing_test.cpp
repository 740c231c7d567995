// typing_test.cpp: the character validity test, the state function of typing, the typing
// commands through the executor, the minus sign, the hard page, typeover and the code tests it
// uses.
#include "cmdnumbers.h"
#include "format/state/steptest.h"

#include "codes/styseams.h"
#include "commands/codetests.h"
#include "commands/typing.h"
#include "core/charmap.h"
#include "core/dispatch.h"
#include "core/exec.h"
#include "core/token.h"
#include "engine/markers.h"
#include "engine/pfxcontext.h"
#include "support/seamcalls.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "engine/typingprep.h"
#include "frame/seams.h"

#include <string>
#include <vector>

namespace {

// The parameter values RecordTypeover has seen, oldest first, with -1 for a token that came
// without parameters. It stands at file scope because the handler is a plain function with no
// access to the fixture, and SetUp empties it so that a test finds its own values alone.
std::vector<LONG> g_typeoverSent;

// Notes the parameter before handing the same token on to Typeover, so the flag still changes as
// it would without the recording and a test can check both the message and its effect.
int RecordTypeover(CQMToken* pToken)
{
    g_typeoverSent.push_back(pToken->m_cParams > 0 ? pToken->ParamValue(0) : -1);
    return Typeover(pToken);
}

// Fixture for the tests that work on the global engine and formatter state. SetUp resets the
// seams, the prefix context stack and the recorded calls before a test; TearDown takes out the
// pointers a test may have left in g_eng. The state is shared by the whole process, so a field a
// test changes outside these two methods has to be put back by that test.
class TypingCmds : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        g_eng.pfxStack = PFXCONTEXTSTACK{};
        g_eng.pDocCur = &g_eng.doc;
        // Both limits get the largest WORD value, which keeps the short texts of these tests well
        // below them.
        g_fmt.lineLimit = 0xFFFF;
        g_fmt.wLimitRight = 0xFFFF;
        g_typeoverSent.clear();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_eng.pTypedText = nullptr;
        // The minus sign test points this at m_map, which dies with the fixture; left in place, it
        // would dangle when the next test runs.
        g_eng.doc.pDocCharMap = nullptr;
        g_eng.pfxStack = PFXCONTEXTSTACK{};
        g_eng.pDocCur = nullptr;
        StepTest::TearDown();
    }
    // Picks out of the recorded seam calls those with the given names, in call order and with
    // repeats kept. A test can so check how often a call came without listing the unrelated calls
    // around it.
    static std::vector<std::string> Calls(std::initializer_list<const char*> names)
    {
        std::vector<std::string> v;
        for (const std::string& s : SeamCallNames())
            for (const char* p : names)
                if (s == p)
                    v.push_back(s);
        return v;
    }
    CHARMAP m_map{};
};

TEST(TypingChars, ValidityFollowsTheSetSizes)
{
    // The high byte of a character is its set and the low byte its offset in the set: 0x0C1F and
    // 0x0C20 are neighbours in set 0x0C, the first refused and the second accepted. The rows also
    // reach sets above 14, which the counting loop below does not.
    struct ROW {
        WCHAR16 ch;
        BOOL fValid;
    } rows[] = {
        {0x0041, TRUE}, {0x0010, FALSE}, {0x015F, TRUE}, {0x01F2, FALSE}, {0x0C1F, FALSE},
        {0x0C20, TRUE}, {0x2400, TRUE},  {0x24FF, FALSE}, {0x0F00, FALSE}, {0xE000, FALSE},
        {0xDFFE, TRUE}, {0x2300, FALSE}, {0x0000, FALSE},
    };
    for (const ROW& row : rows)
        EXPECT_EQ(EdtIsValidChar(row.ch), row.fValid) << std::hex << row.ch;
    // The number of valid offsets in sets 0 to 14. The loop tries all 256 offsets of a set, so set
    // 5 with 255 has a single refused offset. The sum checks how many are valid, not which; the
    // rows above pin down single characters.
    const int aSizes[15] = {95, 242, 145, 88, 102, 255, 238, 229, 219, 123, 250, 63, 255, 196, 220};
    for (int s = 0; s < 15; ++s) {
        int cValid = 0;
        for (int i = 0; i < 256; ++i)
            cValid += EdtIsValidChar(WCHAR16((s << 8) | i)) ? 1 : 0;
        EXPECT_EQ(cValid, aSizes[s]) << "set " << s;
    }
}

TEST(TypingChars, TheStateFunctionNamesTheFirstBadParameter)
{
    static const WCHAR16 awz[] = {'a', 0};
    struct ROW {
        const char* name;
        WORD wNumber;
        std::vector<char> cells;   // 'U' a 16-bit value 0x41, 'u' an invalid character, 'Q' a text, 'I' an integer, '0' empty
        int iAnswer;
    } rows[] = {
        {"0x0001 without parameters", kCmdTypeCharacter, {}, 1},
        {"0x0001 with a character", kCmdTypeCharacter, {'U'}, 0},
        {"0x0001 with a count", kCmdTypeCharacter, {'U', 'U'}, 0},
        {"0x0001 with an invalid character", kCmdTypeCharacter, {'u'}, 1},
        {"0x0001 with a text", kCmdTypeCharacter, {'Q'}, 1},
        {"0x0001 with an empty character cell", kCmdTypeCharacter, {'0'}, 1},
        {"0x0001 with a count of another type", kCmdTypeCharacter, {'U', 'I'}, 2},
        {"KeyType without parameters", kCmdKeyType, {}, 1},
        {"KeyType with texts", kCmdKeyType, {'Q', 'Q'}, 0},
        {"KeyType with a number second", kCmdKeyType, {'Q', 'U'}, 2},
        {"KeyType with an empty third", kCmdKeyType, {'Q', 'Q', '0'}, 3},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken tok(row.wNumber);
        // A row without cells leaves the token with no parameters, which is a different case from
        // a '0' cell, where the parameter exists but holds no value.
        if (!row.cells.empty()) {
            ASSERT_TRUE(tok.SetParamCount(UINT(row.cells.size())));
        }
        for (UINT i = 0; i < row.cells.size(); ++i) {
            switch (row.cells[i]) {
            case 'U': tok.SetParamU16(i, 0x41); break;
            case 'u': tok.SetParamU16(i, 0x0010); break;
            case 'Q': tok.SetParamString(i, awz); break;
            case 'I': tok.SetParamInteger(i, 3); break;
            // A '0' cell lands here and stays as SetParamCount made it.
            default: break;
            }
        }
        EXPECT_EQ(EdtTypingState(&tok), row.iAnswer);
    }
}

TEST_F(TypingCmds, TheCharacterCommandEchoesOnceAndInsertsCountTimes)
{
    Make({Ch("ab")}, 1);
    CQMToken tok(kCmdTypeCharacter);
    ASSERT_TRUE(tok.SetParamCount(2));
    tok.SetParamU16(0, 'x');
    tok.SetParamU16(1, 3);
    // Goes through the executor, so the state function is asked before the command runs. With the
    // cursor after "a", the count of 3 gives "axxxb", while the echo is recorded once and not
    // three times.
    EXPECT_EQ(TokExecProductCommand(&tok), 0);
    EXPECT_EQ(Text(), Ch("axxxb"));
    EXPECT_EQ(SeamValues("EdtEchoTypedText"), std::vector<LONG>{'x'});
    EXPECT_EQ(g_eng.cTypingNesting, 0);

    // An invalid character is refused by the state function: nothing is typed.
    EngSeamCallsClear();
    // The count of 3 is still in the second cell, so the refusal that follows comes from the
    // character alone.
    tok.SetParamU16(0, 0x0010);
    EXPECT_EQ(TokExecProductCommand(&tok), kExecBadParams);
    EXPECT_EQ(Text(), Ch("axxxb"));
    EXPECT_TRUE(SeamValues("EdtEchoTypedText").empty());
}

TEST_F(TypingCmds, TypeCharTypesTheSetAndOffset)
{
    Make({Ch("ab")}, 1);
    CQMToken tok(0x0058);
    ASSERT_TRUE(tok.SetParamCount(2));
    // The first byte is the set and the second the offset: 1 and 0x41 make the character (1 << 8)
    // | 0x41 = 0x0141, which is echoed as one value and stored as an extended character.
    tok.SetParamByte(0, 1);
    tok.SetParamByte(1, 0x41);
    EXPECT_EQ(TypeChar(&tok), 0);
    EXPECT_EQ(SeamValues("EdtEchoTypedText"), std::vector<LONG>{0x0141});
    EXPECT_EQ(Text(), Txt({Ch("a"), Ext(0x0141), Ch("b")}));
    EXPECT_EQ(Calls({"EdtEchoTypedText"}), (std::vector<std::string>{"EdtEchoTypedText"}));
}

// Typed text goes after the closing bracket of a run kept for undo: before it, the text would
// stand inside the hidden run. Any other bracket after the cursor stays after the typed text.
TEST_F(TypingCmds, TypedTextGoesAfterTheEndOfAHiddenRun)
{
    // Br(0) and Br(1) open and close a hidden run, Br(2) and Br(3) a present one; a second
    // argument is the step number. In the first row piece 3 is the closing Br(1), so the X lands
    // between it and "c". In the last row piece 2 is a present Br(3), and the X stays in front of
    // it.
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> text;
        size_t iCursor;   // the cursor stands before this piece
        std::initializer_list<BYTES> after;
    } rows[] = {
        {"before the end of a hidden run", {Ch("a"), Br(0), Ch("b"), Br(1), Ch("c")}, 3,
         {Ch("a"), Br(0), Ch("b"), Br(1), Ch("X"), Ch("c")}},
        {"before the ends of two nested runs", {Br(0, 2), Br(0), Ch("b"), Br(1), Br(1, 2)}, 3,
         {Br(0, 2), Br(0), Ch("b"), Br(1), Br(1, 2), Ch("X")}},
        {"before the start of a hidden run", {Ch("a"), Br(0), Ch("b"), Br(1)}, 1,
         {Ch("a"), Ch("X"), Br(0), Ch("b"), Br(1)}},
        {"before the end of present text", {Br(2), Ch("a"), Br(3)}, 2, {Br(2), Ch("a"), Ch("X"), Br(3)}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // At turns the piece index into the byte offset that Make takes, so a row stays right
        // whatever the length of its codes.
        Make(row.text, At(row.text, row.iCursor));
        CQMToken tok(0x0058);
        ASSERT_TRUE(tok.SetParamCount(2));
        tok.SetParamByte(0, 0);
        tok.SetParamByte(1, 'X');
        EXPECT_EQ(TypeChar(&tok), 0);
        EXPECT_EQ(Text(), Txt(row.after));
    }
}

// Typed text goes after a paragraph style switched on at the cursor, so that it takes the style,
// and before any other code (the formatter's setting codes included); it is put back where the
// cursor stood when nothing but such codes follows, or a code that may not stand among the text,
// or the style code 0x02DD.
TEST_F(TypingCmds, TypedTextGoesAfterAParagraphStyle)
{
    const BYTES style = W(0x04DD, 0, {0, 0, 1});           // a paragraph style switched on
    const BYTES style2 = W(0x06DD, 0, {0, 0});             // a second one
    const BYTES def = W(0x0ED3, 0, BYTES(40, 0));          // an outline definition
    const BYTES bold = F(0xF2, {1, 0});                    // an attribute switched on
    const BYTES link = W(0x02DD, 0, {0, 0, 0});
    const BYTES tab = W(0x11E0);
    // The two rules combine in the row with a hidden run's end and then a style: the cursor first
    // passes Br(1), then the style, finds the end of the text and goes back. It goes back to the
    // place after Br(1), not to where it began, or the X would stand inside the hidden run.
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> text;
        size_t iCursor;   // the cursor stands before this piece
        std::initializer_list<BYTES> after;
    } rows[] = {
        {"a character comes first", {Ch("a"), Ch("b")}, 1, {Ch("a"), Ch("X"), Ch("b")}},
        {"after a paragraph style", {style, Ch("b")}, 0, {style, Ch("X"), Ch("b")}},
        {"after two paragraph styles", {style, style2, Ch("b")}, 0, {style, style2, Ch("X"), Ch("b")}},
        {"before an outline definition", {def, Ch("b")}, 0, {Ch("X"), def, Ch("b")}},
        {"before an attribute", {Ch("a"), bold, Ch("b")}, 1, {Ch("a"), Ch("X"), bold, Ch("b")}},
        {"after the style, before the attribute", {style, bold, Ch("b")}, 0, {style, Ch("X"), bold, Ch("b")}},
        {"before a hard return", {Ch("a"), B(0xCC), Ch("b")}, 1, {Ch("a"), Ch("X"), B(0xCC), Ch("b")}},
        {"after the style, before a hard return", {style, B(0xCC)}, 0, {style, Ch("X"), B(0xCC)}},
        {"after the style, before a tab", {style, tab, Ch("b")}, 0, {style, Ch("X"), tab, Ch("b")}},
        {"nothing but a style up to the end", {Ch("a"), style}, 1, {Ch("a"), Ch("X"), style}},
        {"a style and then the style code 0x02DD", {style, link, Ch("b")}, 0, {Ch("X"), style, link, Ch("b")}},
        {"past a hidden run's end, then nothing but a style", {Br(0), Ch("b"), Br(1), style}, 3,
         {Br(0), Ch("b"), Br(1), Ch("X"), style}},
        {"past a style, before a hidden run's start", {style, Br(0), Ch("b"), Br(1)}, 0,
         {style, Ch("X"), Br(0), Ch("b"), Br(1)}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.text, At(row.text, row.iCursor));
        CQMToken tok(0x0058);
        ASSERT_TRUE(tok.SetParamCount(2));
        tok.SetParamByte(0, 0);
        tok.SetParamByte(1, 'X');
        EXPECT_EQ(TypeChar(&tok), 0);
        EXPECT_EQ(Text(), Txt(row.after));
    }
}

// Inside a nested edit the insertion point is not touched: the answer is 1.
TEST_F(TypingCmds, TypingPreparationWaitsForANestedEdit)
{
    const BYTES style = W(0x04DD, 0, {0, 0, 1});
    Make({style, Ch("b")}, 0);
    // Raised by hand to stand for an edit in progress. It must come down again below, both for the
    // second call and because the counter is global.
    ++g_eng.cNestCounter;
    EXPECT_EQ(EngPrepareTyping(), 1);
    --g_eng.cNestCounter;
    EXPECT_EQ(EngTextCursorOffset(), 0u);
    EXPECT_EQ(EngPrepareTyping(), 0);
    // The same call now moves past the style, so the refused call before it had left the cursor at
    // 0 and the work still to be done.
    EXPECT_EQ(EngTextCursorOffset(), DWORD(style.size()));
}

// The typing counter as SeeNesting found it. 0xFF means the handler has not run, which a start
// value of 0 could not tell from a counter that was never raised.
BYTE g_bNestingSeen = 0xFF;

// Test handler that samples the typing counter at the moment the command arrives; after TypeChar
// has returned the counter is back at 0 and the raise can no longer be seen.
int SeeNesting(CQMToken* /*pToken*/)
{
    g_bNestingSeen = g_eng.cTypingNesting;
    return 0;
}

TEST_F(TypingCmds, TheTypingCounterIsRaisedWhileTheTextGoesIn)
{
    // The tab key's character sends the Tab command from inside the typed-text path.
    Make({Ch("ab")}, 1);
    // Puts SeeNesting in the place of command 0x0050, the Tab command, so that the dispatch from
    // inside TypeChar ends in the sampling handler.
    CTokTestHandler tab(0x0050, SeeNesting);
    CQMToken tok(0x0058);
    ASSERT_TRUE(tok.SetParamCount(2));
    // Set 0xF9 and offset 0x09 make the character 0xF909, which TypeChar turns into a command
    // instead of inserting it.
    tok.SetParamByte(0, 0xF9);
    tok.SetParamByte(1, 0x09);
    g_bNestingSeen = 0xFF;
    EXPECT_EQ(TypeChar(&tok), 0);
    EXPECT_EQ(g_bNestingSeen, 1) << "raised while the text goes in";
    EXPECT_EQ(g_eng.cTypingNesting, 0) << "and lowered afterwards";
}

TEST_F(TypingCmds, TheMinusSignGoesThroughTheMapOrAsAnExtendedCharacter)
{
    struct ROW {
        const char* name;
        bool bDefaultMap;
        BYTES inserted;
    } rows[] = {
        {"a map with no byte for it", false, Ext(0x002D)},
        {"the default map has the byte", true, B(0x2D)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab")}, 1);
        // Starts each row from a zeroed map, because the member keeps what the previous row put
        // in. Filling it with the default map is what gives the second row its byte 0x2D.
        m_map = CHARMAP{};
        if (row.bDefaultMap)
            SysCharMapSetDefault(&m_map);
        g_eng.doc.pDocCharMap = &m_map;
        // Cleared so that the bits checked below can come from this call alone.
        g_eng.redraw.flags = 0;
        EngSeamCallsClear();
        EXPECT_EQ(MinusSign(nullptr), 0);
        EXPECT_EQ(Text(), Txt({Ch("a"), row.inserted, Ch("b")}));
        EXPECT_EQ(SeamValues("EdtEchoTypedText"), std::vector<LONG>{0x2D});
        EXPECT_EQ(g_eng.redraw.flags & 0x0012, 0x0012) << "the line is drawn again";
        EXPECT_EQ(g_eng.cTypingNesting, 0);
    }
    // Spells out the bytes the first row relies on: the code byte 0xF0 at both ends, with the
    // offset 0x2D and then the set 0x00 between them.
    EXPECT_EQ(Ext(0x002D), (BYTES{0xF0, 0x2D, 0x00, 0xF0}));
}

TEST_F(TypingCmds, AHardPageGoesBeforeAnAnchoredBoxOnItsLine)
{
    const BYTES box = W(0x01DF);
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        // A byte offset. 1 + box.size() + 1 counts "a", the box code and "b", so the cursor stands
        // between "b" and "c". In the row with the hard return, box.size() + 2 counts the box,
        // 0xCC and "b", the same place in the text.
        DWORD dwCursor;
        BYTE bPlace;
        WORD cNest;
        int iStyleTakes;
        BYTES after;
    } rows[] = {
        {"the box code moves down with the text after it", {Ch("a"), box, Ch("bc")}, 1 + DWORD(box.size()) + 1, 0x20, 0, 0,
         Txt({Ch("a"), B(0xC7), box, Ch("bc")})},
        {"a box on an earlier line stays", {box, B(0xCC), Ch("bc")}, DWORD(box.size()) + 2, 0x20, 0, 0,
         Txt({box, B(0xCC), Ch("b"), B(0xC7), Ch("c")})},
        {"without automatic placement: at the insertion point", {Ch("a"), box, Ch("bc")}, 1 + DWORD(box.size()) + 1, 0, 0,
         0, Txt({Ch("a"), box, Ch("b"), B(0xC7), Ch("c")})},
        {"inside a nested edit: at the insertion point", {Ch("a"), box, Ch("bc")}, 1 + DWORD(box.size()) + 1, 0x20, 1, 0,
         Txt({Ch("a"), box, Ch("b"), B(0xC7), Ch("c")})},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.parts, row.dwCursor);
        // 0x20 turns automatic placement on. With it the hard page 0xC7 goes in front of the box
        // although the cursor stands after "b"; with 0, or while the nest counter is raised, it
        // goes in at the cursor.
        g_eng.doc.bPlaceFlags = row.bPlace;
        g_eng.cNestCounter = row.cNest;
        g_eng.redraw.flags = 0;
        EngSeamCallsClear();
        EXPECT_EQ(EdtHardPageCommand(nullptr), 0);
        EXPECT_EQ(Text(), row.after);
        EXPECT_EQ(SeamValues("PrfProcessTypedWord"), row.iStyleTakes ? std::vector<LONG>{} : std::vector<LONG>{4});
        EXPECT_EQ(g_eng.redraw.flags & kRedrawRangeOpen, kRedrawRangeOpen) << "the changed range is noted";
        // Lowered before the next row builds its text, and so that the last row leaves nothing
        // behind for later tests.
        g_eng.cNestCounter = 0;
    }
}

TEST_F(TypingCmds, TypeoverFollowsItsStateAndTheKeySendsTheInverse)
{
    Make({Ch("ab")}, 1);
    // Routes the Typeover command through RecordTypeover. If TypeoverKey called Typeover directly,
    // the flag would still change but the list would stay empty and the check below would fail.
    CTokTestHandler recorded(kCmdTypeover, RecordTypeover);
    g_eng.doc.bTypeover = 0;
    EXPECT_EQ(TypeoverKey(nullptr), 0);
    EXPECT_EQ(g_eng.doc.bTypeover, kEngTypeoverOn);
    EXPECT_EQ(TypeoverKey(nullptr), 0);
    EXPECT_EQ(g_eng.doc.bTypeover, 0);
    // The key sends the state it wants, not a toggle: from off it sends 1, and from on it sends 0.
    EXPECT_EQ(g_typeoverSent, (std::vector<LONG>{1, 0})) << "sent through the dispatcher, so a macro records it";

    CQMToken on(kCmdTypeover);
    ASSERT_TRUE(on.SetParamCount(1));
    on.SetParamInteger(0, 1);
    // Typeover still answers 0 in review mode, so the answer does not show whether the flag was
    // changed; the flag has to be looked at.
    g_eng.doc.bSelMode = kEngSelModeReview;
    EXPECT_EQ(Typeover(&on), 0);
    EXPECT_EQ(g_eng.doc.bTypeover, 0) << "review mode leaves the flag";
    g_eng.doc.bSelMode = 0;
    EXPECT_EQ(Typeover(&on), 0);
    EXPECT_EQ(g_eng.doc.bTypeover, kEngTypeoverOn);
    g_eng.doc.bTypeover = 0;
}

TEST_F(TypingCmds, TheTypeoverStepReplacesWhatATypedCharacterMay)
{
    // The step takes away codes up to and including one replaceable item. With "a", 0x86, "bc" the
    // soft return goes, then "b", and "c" stays. With 0x82, 0x80, "c" the soft hyphen goes, the
    // soft space counts as the replaced character, and "c" stays again.
    struct ROW {
        const char* name;
        BYTE bTypeover;
        std::initializer_list<BYTES> parts;
        BYTES after;
    } rows[] = {
        {"a character is replaced", 1, {Ch("a"), Ch("bc")}, Ch("ac")},
        {"a soft return goes and the step goes on", 1, {Ch("a"), B(0x86), Ch("bc")}, Ch("ac")},
        {"a soft hyphen goes too", 1, {Ch("a"), B(0x82), B(0x80), Ch("c")}, Ch("ac")},
        {"a hard return stays", 1, {Ch("a"), B(0xCC), Ch("c")}, Txt({Ch("a"), B(0xCC), Ch("c")})},
        {"the end of the text: nothing", 1, {Ch("a")}, Ch("a")},
        {"outside typeover mode nothing", 0, {Ch("a"), Ch("bc")}, Ch("abc")},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.parts, 1);
        g_eng.doc.bTypeover = row.bTypeover;
        // This step makes room and inserts nothing itself, which is why no 'x' shows up in the
        // expected texts.
        EdtTypeoverPrepare('x');
        EXPECT_EQ(Text(), row.after);
        EXPECT_EQ(Cursor(), 1u);
        g_eng.doc.bTypeover = 0;
    }
}

TEST_F(TypingCmds, ReplaceableCodes)
{
    struct ROW {
        const char* name;
        // A code of several bytes is given as a WORD with its group in the low byte and its
        // subcode in the high byte: 0x30E0 is subcode 0x30 of group 0xE0.
        WORD wCode;
        // Not 0 while the position is inside a hidden run. The same 'a' is replaceable at depth 0
        // and not at depth 1.
        WORD wPairDepth;
        BOOL fReplaceable;
    } rows[] = {
        {"a character", 'a', 0, TRUE},
        {"a character inside a hidden run", 'a', 1, FALSE},
        {"the left indent", 0x30E0, 0, FALSE},
        {"the double indent", 0x38E0, 0, FALSE},
        {"the back tab", 0x00E0, 0, FALSE},
        {"a tab with bit 0x04", 0x14E0, 0, TRUE},
        {"a tab with bit 0x08", 0x28E0, 0, TRUE},
        {"a break that is not hard", 0xCF, 0, TRUE},
        {"the soft return hyphen is no break", 0x86, 0, FALSE},
        {"a hard return", 0xCC, 0, FALSE},
        {"the soft space", 0x80, 0, TRUE},
        {"the hard space", 0x81, 0, TRUE},
        {"the hyphen", 0x84, 0, TRUE},
        {"an extended character", 0x00F0, 0, TRUE},
        {"the soft hyphen", 0x82, 0, FALSE},
        {"a formatting code", 0x05D3, 0, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.wPairDepth = row.wPairDepth;
        EXPECT_EQ(EdtCodeReplaceable(row.wCode, 'x'), row.fReplaceable);
    }
    g_eng.wPairDepth = 0;
    // The second argument says whether indents are left out: 0x30E0 counts as a tab code with
    // FALSE and does not with TRUE.
    EXPECT_TRUE(EdtIsTabCode(0x30E0, FALSE)) << "an indent is a tab code with indents";
    EXPECT_FALSE(EdtIsTabCode(0x30E0, TRUE));
    EXPECT_FALSE(EdtIsTabCode(0x40E0, FALSE));
    EXPECT_TRUE(EdtIsBackTabCode(0x00E0));
    EXPECT_FALSE(EdtIsBackTabCode(0x10E0));
}

TEST_F(TypingCmds, ATabIsReplacedWhenTheCharacterReachesPastItsStop)
{
    // The tab's measure follows its data: a one-byte area, then the stop it aligns to.
    struct ROW {
        const char* name;
        WORD wStop;
        BOOL fReplaceable;
    } rows[] = {
        {"a stop the character passes", 100, TRUE},
        {"a stop far ahead", 60000, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The stop is stored low byte first: 100 becomes 0x64, 0x00 and 60000 becomes 0x60, 0xEA.
        const BYTES tab = WS(0x10E0, {BYTE(row.wStop), BYTE(row.wStop >> 8)}, 0, {7});
        Make({Ch("a"), tab, Ch("b")}, 1);
        // With the left edge at 0 and a line width of 50, the stop at 100 is 50 units away and the
        // one at 60000 is 59950 away, so one character gets past the first and not the second.
        g_fmt.xLineLeft = 0;
        g_fmt.lineWidth = 50;
        EXPECT_EQ(EdtCodeReplaceable(0x10E0, 'x'), row.fReplaceable);
    }
    // This tab carries no stop after its data, so there is nothing to compare the character's
    // width with, and the tab is kept.
    Make({Ch("a"), W(0x10E0, 0, {7}), Ch("b")}, 1);
    EXPECT_FALSE(EdtCodeReplaceable(0x10E0, 'x')) << "a fresh tab has no measure to pass";
}

}  // namespace
