// autoformat_test.cpp: the format-as-you-go rules on typed text: dashes, smart quotes and the
// spacing at a sentence end, with the proofing request answered by a scripted double.
#include "frame/assistant/vantelmgr.h"
#include "format/state/steptest.h"

#include "codes/autolist.h"
#include "commands/autoformat.h"
#include "engine/codes.h"
#include "engine/fmtsupport.h"
#include "engine/subdocopen.h"
#include "commands/tabseams.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/pfxcontext.h"
#include "engine/proofcodes.h"
#include "platform/maker/wds/wds.h"
#include "commands/undo.h"
#include "engine/markers.h"
#include "engine/enginetest.h"
#include "support/seamcalls.h"
#include "format/codestep.h"
#include "format/state/typing.h"
#include "tools/typingseams.h"
#include "tools/sentencecaps.h"
#include "objects/language.h"
#include "engine/deletion.h"
#include "engine/fmtstaterec.h"
#include "platform/win/winuser.h"

#include <memory>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Both variables are at file scope because the double that uses them is a free function with no
// object of its own. SetUp clears them, so a test starts with answer 0 and an empty record.
DWORD g_dwAnswer = 0;                  // what the scripted component answers to request 56
std::vector<std::u16string> g_asked;   // the windows of the requests it was sent

void ScriptedRequest(PRFREQUEST* pRequest)
{
    // Requests of another kind are neither recorded nor answered, so the length of g_asked counts
    // the "around" requests alone.
    if (pRequest->wRequest != kPrfRequestAround)
        return;
    // The length is given outright, so a zero inside the seven-character window is kept instead of
    // ending the string early.
    g_asked.emplace_back(reinterpret_cast<const char16_t*>(pRequest->achAround), 7);
    pRequest->dwAnswer = g_dwAnswer;
}

// The text without its paragraph numbers (each pair with what it shows): a list's drawn bullet
// or number is the number's, not the typed marker's.
BYTES WithoutParagraphNumbers(const BYTES& text)
{
    // Walks code by code, not byte by byte, so that a byte inside a longer code is never mistaken
    // for the start of a number.
    BYTES kept;
    bool fInNumber = false;
    for (size_t at = 0; at < text.size();) {
        const UINT cb = EngRawCodeSize(text.data() + at, text.size() - at);
        // A size of 0 means no code could be measured here, and the walk could not move on. The
        // text is then returned whole, so a search in it still sees everything.
        if (cb == 0)
            return text;
        // The code's first two bytes are joined low byte first: D4 32 gives 0x32D4. A one-byte
        // code gets a high byte of 0 and so can match neither bracket of a number.
        const WORD w = WORD(text[at] | (cb > 1 ? text[at + 1] << 8 : 0));
        const bool fBegin = w == 0x32D4;
        // The begin code itself is tested here because fInNumber is raised after this line;
        // without fBegin the opening code would be kept.
        if (!fInNumber && !fBegin)
            kept.insert(kept.end(), text.begin() + ptrdiff_t(at), text.begin() + ptrdiff_t(at + cb));
        // The flag drops after the copy step has run, so the end code 0x33D4 is left out with its
        // number. A number that is never closed swallows the rest of the text.
        fInNumber = (fInNumber || fBegin) && w != 0x33D4;
        at += cb;
    }
    return kept;
}

// Four different values, installed as the smart quotes in SetUp, so a result shows both which
// quote was chosen and which side it belongs to.
constexpr WCHAR16 kSingleOpen = 0x0409, kSingleClose = 0x040A, kDoubleOpen = 0x0423, kDoubleClose = 0x0424;

// The rules read global switches and engine state. SetUp gives each test a known start and
// TearDown takes back what tests switch on; a test that changes other globals, such as the tab
// stops, must restore them itself.
class AutoFormat : public StepTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that the settings below are applied on top of its state
        // and not the other way round.
        StepTest::SetUp();
        g_eng.pDocCur = &g_eng.doc;
        g_fmt.lineLimit = 0xFFFF;
        g_fmt.wLimitRight = 0xFFFF;
        // The whole structure is reset before the one pointer is set, so no other seam left by an
        // earlier test stays in force.
        g_prfTypingSeams = PRFTYPINGSEAMS{};
        g_prfTypingSeams.pfnRequest = ScriptedRequest;
        g_dwAnswer = 0;
        g_asked.clear();
        // The order matters: single open, single close, double open, double close. Swapping two
        // entries would make the quote test report the wrong side.
        const WORD awQuotes[4] = {kSingleOpen, kSingleClose, kDoubleOpen, kDoubleClose};
        std::copy(awQuotes, awQuotes + 4, g_eng.awSmartQuotes);
        // Calls recorded during the set-up are dropped, so a test that looks at the record finds
        // what its own typing caused.
        EngSeamCallsClear();
        // A manager without a component: it keeps the changes typing announces.
        m_pManager = std::make_unique<CVantelManager>();
    }
    // Owned by the fixture. It is created last in SetUp and released before the base TearDown, so
    // it exists for the whole test body, where Announced reads its pending change.
    std::unique_ptr<CVantelManager> m_pManager;
    void TearDown() override
    {
        g_prfTypingSeams = PRFTYPINGSEAMS{};
        g_eng.bAutoFlags1 = g_eng.bAutoFlags2 = g_eng.bAutoFlags3 = 0;
        g_eng.dwSentenceSpaces = 0;
        g_eng.cAutoChange = 0;
        g_eng.bToolsActive = 0;
        g_eng.doc.wContextKind = 0;
        std::fill(g_eng.awSmartQuotes, g_eng.awSmartQuotes + 4, WORD(0));
        g_eng.pDocCur = nullptr;
        m_pManager.reset();
        StepTest::TearDown();
    }
    // Hands the whole string over in one call; c_str supplies the closing zero, the one sign of
    // its length that the callee gets.
    static void Type(const std::u16string& s)
    {
        FmtInsertTypedText(reinterpret_cast<LPCWSTR16>(s.c_str()));
    }
    // Returns at most one entry, since there is a single pending position. Reading it clears it,
    // so a second call without new typing gives an empty list; keep the result in a variable if it
    // is needed twice.
    static std::vector<LONG> Announced()
    {
        // The change waits in the manager as a pending position; reading takes it.
        std::vector<LONG> v;
        CVantelManager* pManager = FrmAssistantManager();
        if (pManager != nullptr && pManager->pendingPosition.fPending) {
            // Packs the slot into the high word and the kind into the low word, the same form as
            // the expected (kEdtAutoSlot << 16) | kind. The cast to DWORD keeps the shift
            // unsigned.
            v.push_back(LONG((DWORD(pManager->pendingPosition.a) << 16) | pManager->pendingPosition.b));
            pManager->pendingPosition = VANTELPENDING{};
        }
        return v;
    }
};

// A typed hyphen is stored as this one-byte code and not as a character, so the expected texts
// have to spell it this way.
const BYTES kHy = B(kCodeHyphenChar);

// The dash is made when the letter after the hyphens arrives, and for a run of exactly two or
// three. With a fourth hyphen the run is left as typed, so the rule must look at the whole run and
// not just its last characters.
TEST_F(AutoFormat, TypedLetterAfterTwoOrThreeHyphensMakesADash)
{
    struct ROW {
        const char* name;
        std::u16string typed;
        BYTE bDashes;
        std::initializer_list<BYTES> expected;
        size_t cAnnounced;
    } rows[] = {
        {"two hyphens", u"a--b", kEngAuto3Dashes, {Ch("a"), Ext(kEdtDashTwo), Ch("b")}, 1},
        {"three hyphens", u"a---b", kEngAuto3Dashes, {Ch("a"), Ext(kEdtDashThree), Ch("b")}, 1},
        {"four hyphens stay", u"a----b", kEngAuto3Dashes, {Ch("a"), kHy, kHy, kHy, kHy, Ch("b")}, 0},
        {"a single hyphen stays", u"a-b", kEngAuto3Dashes, {Ch("a"), kHy, Ch("b")}, 0},
        {"switch off", u"a--b", 0, {Ch("a"), kHy, kHy, Ch("b")}, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty text, so neither hyphens nor letters of the row before can
        // fall into the look back.
        Make({}, 0);
        EngSeamCallsClear();
        g_eng.bAutoFlags3 = row.bDashes;
        // Cleared so that a value found after typing was put there by this row.
        g_edtUndo.wKindOverride = 0;
        // Taken before typing, to tell afterwards whether the change opened an undo step of its
        // own.
        const WORD cStepsBefore = g_eng.doc.cUndoSteps;
        Type(row.typed);
        EXPECT_EQ(Text(), Txt(row.expected));
        const std::vector<LONG> announced = Announced();
        // Must be an ASSERT: the next block reads announced[0], which does not exist when the list
        // is empty.
        ASSERT_EQ(announced.size(), row.cAnnounced);
        if (row.cAnnounced != 0) {
            EXPECT_EQ(announced[0], (kEdtAutoSlot << 16) | kEdtAutoKindDash);
            // The change is named after the as-you-type command: pending, or on the step it opened.
            const bool fStepOpened = g_eng.doc.cUndoSteps > cStepsBefore;
            // If a step was opened, the name has moved to the newest step; otherwise it still
            // waits in wKindOverride. Reading just one of the two places would fail for the other
            // course.
            EXPECT_EQ(fStepOpened ? g_eng.doc.aUndoSteps[g_eng.doc.cUndoSteps - 1].wKind : g_edtUndo.wKindOverride,
                      0x037B);
        }
        // A name left waiting could be given to the next row's step.
        g_edtUndo.wKindOverride = 0;
        // The counter marks an automatic change in progress. It has to come back to 0, because a
        // value above it keeps the rules idle, as the next test shows.
        EXPECT_EQ(g_eng.cAutoChange, 0);
    }
}

// Each row sets a single blocking state on text that would otherwise become a dash. The letter
// must still be inserted; just the rule is held off.
TEST_F(AutoFormat, RulesStayIdleWhenTheirStateForbids)
{
    struct ROW {
        const char* name;
        void (*pfnSet)();
    } rows[] = {
        {"an automatic change in progress", [] { g_eng.cAutoChange = 1; }},
        {"a box's content in its handler", [] { g_eng.doc.wContextKind = 12; }},
        {"no proofing component", [] { g_prfTypingSeams.pfnRequest = nullptr; }},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Offset 3 is after the letter and two one-byte hyphen codes, so typing "b" completes the
        // "a--b" that the test above turns into a dash.
        Make({Ch("a"), kHy, kHy}, 3);
        g_eng.bAutoFlags3 = kEngAuto3Dashes;
        row.pfnSet();
        g_asked.clear();
        Type(u"b");
        EXPECT_EQ(Text(), Txt({Ch("a"), kHy, kHy, Ch("b")}));
        // With the component in place, an empty record shows that the rule stopped before asking,
        // not that it asked and then ignored the answer.
        EXPECT_TRUE(g_asked.empty());
        // All three states are put back after every row, so the next row is blocked by its own
        // state and by nothing left over.
        g_eng.cAutoChange = 0;
        g_eng.doc.wContextKind = 0;
        g_prfTypingSeams.pfnRequest = ScriptedRequest;
    }
}

// Fixes the shape of the seven-character window, on which the component's answer depends: the
// typed character stands at index 4.
TEST_F(AutoFormat, TheRequestSeesFourCharactersBeforeTheTypedOneAndThreeFrom)
{
    // The insertion point is between "e" and "x". Typing "Q" gives "abcdeQxy", so the window is
    // "bcde" before it, then "Q", then "xy". The "a" is a fifth character back and falls outside.
    Make({Ch("abcdexy")}, 5);
    g_eng.bAutoFlags3 = kEngAuto3Dashes;
    Type(u"Q");
    // One typed character leads to one request; the ASSERT also guards the index below.
    ASSERT_EQ(g_asked.size(), 1u);
    EXPECT_EQ(g_asked[0], u"bcdeQxy");
    EXPECT_EQ(Cursor(), 6u) << "the insertion point ends after the typed character";
}

// Just an exact number of spaces is corrected: mode 2 turns two into one but leaves three, mode 1
// turns one into two but leaves two. Switch 0x20 works without a sentence end and gives way when
// the answer reports one.
TEST_F(AutoFormat, SentenceEndSpacingFollowsTheModeAndTheAnswer)
{
    const BYTES sp = B(kCodeSoftSpace);
    struct ROW {
        const char* name;
        DWORD dwMode;
        BYTE bAuto1;
        DWORD dwAnswer;
        std::initializer_list<BYTES> before;
        std::initializer_list<BYTES> expected;
    } rows[] = {
        {"mode 2, two spaces become one", 2, 0, kPrfAroundSentenceEnd, {Ch("a."), sp, sp}, {Ch("a."), sp, Ch("B")}},
        {"mode 2, three spaces stay", 2, 0, kPrfAroundSentenceEnd, {Ch("a."), sp, sp, sp}, {Ch("a."), sp, sp, sp, Ch("B")}},
        {"mode 2 on a replacement answer", 2, 0, kPrfAroundReplace, {Ch("a."), sp, sp}, {Ch("a."), sp, Ch("B")}},
        {"mode 1, one space becomes two", 1, 0, kPrfAroundSentenceEnd, {Ch("a."), sp}, {Ch("a."), sp, sp, Ch("B")}},
        {"mode 1, two spaces stay", 1, 0, kPrfAroundSentenceEnd, {Ch("a."), sp, sp}, {Ch("a."), sp, sp, Ch("B")}},
        {"no sentence end: mode 2 idle", 2, 0, 0, {Ch("a."), sp, sp}, {Ch("a."), sp, sp, Ch("B")}},
        {"switch 0x20 without the flags", 0, kEngAuto1SingleSpace, 0, {Ch("a,"), sp, sp}, {Ch("a,"), sp, Ch("B")}},
        {"switch 0x20 with a sentence end, mode 0", 0, kEngAuto1SingleSpace, kPrfAroundSentenceEnd, {Ch("a."), sp, sp},
         {Ch("a."), sp, sp, Ch("B")}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The insertion point goes to the end of the encoded text, behind the spaces that the rule
        // has to look back over.
        Make(row.before, DWORD(Txt(row.before).size()));
        g_eng.dwSentenceSpaces = row.dwMode;
        g_eng.bAutoFlags1 = row.bAuto1;
        g_dwAnswer = row.dwAnswer;
        Type(u"B");
        EXPECT_EQ(Text(), Txt(row.expected));
        // The cursor must follow the correction. In the first row it starts at 4, after "a." and
        // two spaces; one space goes, "B" comes, and it ends at 4 again, the end of the new text.
        EXPECT_EQ(Cursor(), Txt(row.expected).size());
    }
}

// Checks whether the replacement routine is called, by its name in the call record; what the
// routine would put into the text is not looked at.
TEST_F(AutoFormat, TheReplacementRunsUnlessTheAnswerHoldsItBack)
{
    // The second value carries both bits, so it shows that the holding bit wins over the request
    // to replace.
    for (DWORD dwAnswer : {kPrfAroundReplace, kPrfAroundReplace | kPrfAroundNoReplace}) {
        SCOPED_TRACE(dwAnswer);
        Make({Ch("teh")}, 3);
        g_eng.dwSentenceSpaces = 2;
        g_dwAnswer = dwAnswer;
        // The record is emptied right before typing, so a replacement call from the first pass
        // cannot be taken for one in the second.
        EngSeamCallsClear();
        Type(u" ");
        const std::vector<std::string> names = SeamCallNames();
        const bool fReplaced = std::find(names.begin(), names.end(), "PrfVuvuvIvovevoReplace") != names.end();
        // The expectation is worked out from the answer itself: the call must be there exactly
        // when the holding bit is clear.
        EXPECT_EQ(fReplaced, (dwAnswer & kPrfAroundNoReplace) == 0);
    }
}

// The choice comes from what stands before the insertion point. After a letter or digit the quote
// closes, after an opener or a break it opens. A space is looked past: a letter and a space still
// give an opening quote, but an open quote of the same sort and a space give the closing one.
TEST_F(AutoFormat, SmartQuoteDependsOnTheCharacterBefore)
{
    const BYTES sp = B(kCodeSoftSpace);
    constexpr BYTE kBoth = kEngAuto1SingleQuotes | kEngAuto1DoubleQuotes;
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> before;
        WCHAR16 chTyped;
        BYTE bAuto1;
        WCHAR16 chExpected;
    } rows[] = {
        {"double at the top", {}, u'"', kBoth, kDoubleOpen},
        {"double after a letter", {Ch("a")}, u'"', kBoth, kDoubleClose},
        {"double after an opener", {Ch("(")}, u'"', kBoth, kDoubleOpen},
        {"double after a hyphen code", {Ch("a"), kHy}, u'"', kBoth, kDoubleOpen},
        {"double after a close quote", {Ch("a"), Ext(kDoubleClose)}, u'"', kBoth, kDoubleOpen},
        {"double after a letter and a space", {Ch("a"), sp}, u'"', kBoth, kDoubleOpen},
        {"double after an open quote and a space", {Ext(kDoubleOpen), sp}, u'"', kBoth, kDoubleClose},
        {"double after the paragraph code", {Ch("a"), V(0xD3, 0x0B)}, u'"', kBoth, kDoubleOpen},
        {"double after a line end", {Ch("a"), B(kCodeHardReturn)}, u'"', kBoth, kDoubleOpen},
        {"double after a digit", {Ch("2")}, u'"', kBoth, kDoubleClose},
        {"double after a digit, straight with numbers", {Ch("2")}, u'"', kBoth | kEngAuto1QuotesNumbers, u'"'},
        {"double switch off", {Ch("(")}, u'"', kEngAuto1SingleQuotes, u'"'},
        {"single after a letter: the apostrophe", {Ch("n")}, u'\'', kBoth, kSingleClose},
        {"single after an open double quote", {Ext(kDoubleOpen)}, u'\'', kBoth, kSingleOpen},
        {"single after an open single and a space", {Ext(kSingleOpen), sp}, u'\'', kBoth, kSingleClose},
        {"single switch off", {}, u'\'', kEngAuto1DoubleQuotes, u'\''},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const DWORD dwEnd = DWORD(Txt(row.before).size());
        Make(row.before, dwEnd);
        g_eng.bAutoFlags1 = row.bAuto1;
        // The function returns the character to use and inserts nothing, so the checks below can
        // demand an unchanged text. With its switch off, or after a digit when numbers keep
        // straight quotes, it gives back the character it was passed.
        EXPECT_EQ(EdtSmartQuote(row.chTyped), row.chExpected);
        EXPECT_EQ(Cursor(), dwEnd) << "the look back leaves the insertion point";
        EXPECT_EQ(Text(), Txt(row.before));
    }
}

// Answer 1 means the key was dealt with, even when nothing was inserted: with no further stop the
// text stays and no change is announced. Answer 0 leaves the key to the caller. Direction 1 is
// forward and 0 is backward.
TEST_F(AutoFormat, TabToIndentInsertsByTheNextStopOrTakesAnIndentBack)
{
    const BYTES indent = V(0xE0, 0x30);
    struct ROW {
        const char* name;
        BYTE bAuto1;
        BYTE bStopType;          // 0xFF: no stop at all
        std::initializer_list<BYTES> before;
        bool fAtEnd;             // the insertion point after the text, else at its top
        int nDirection;
        int iAnswer;
        std::initializer_list<BYTES> expected;
        bool fAnnounced;
    } rows[] = {
        {"forward, plain stop: indent", kEngAuto1TabsIndent, 0, {Ch("ab")}, false, 1, 1, {indent, Ch("ab")}, true},
        {"forward, aligned stop: tab", kEngAuto1TabsIndent, 0x20, {Ch("ab")}, false, 1, 1, {V(0xE0, 0x11), Ch("ab")}, true},
        {"forward, no further stop", kEngAuto1TabsIndent, 0xFF, {Ch("ab")}, false, 1, 1, {Ch("ab")}, false},
        {"backward over an indent", kEngAuto1TabsIndent, 0, {indent}, true, 0, 1, {}, true},
        {"backward elsewhere: back tab", kEngAuto1TabsIndent, 0, {}, true, 0, 1, {V(0xE0, 0x00)}, true},
        {"switch off", 0, 0, {Ch("ab")}, false, 1, 0, {Ch("ab")}, false},
        {"a numbered paragraph is the caller's", kEngAuto1TabsIndent, 0,
         {V(0xD4, 0x33), V(0xD4, 0x32, 0x02)}, true, 1, 0, {V(0xD4, 0x33), V(0xD4, 0x32, 0x02)}, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Every entry is first set to position 0xFFFF, which here stands for no stop. A row with
        // bStopType 0xFF leaves it so; the others place one stop at 600.
        std::fill(std::begin(g_eng.aTabStops), std::end(g_eng.aTabStops), ENGTABSTOP{0xFFFF, 0, 0});
        if (row.bStopType != 0xFF)
            g_eng.aTabStops[0] = ENGTABSTOP{600, row.bStopType, 0};
        const BYTES before = Txt(row.before);
        // The size is that of the encoded text, since an insertion point is a byte offset and an
        // indent code takes more than one byte.
        Make(row.before, row.fAtEnd ? DWORD(before.size()) : 0);
        g_eng.bAutoFlags1 = row.bAuto1;
        EngSeamCallsClear();
        EXPECT_EQ(EdtTabToIndent(row.nDirection), row.iAnswer);
        EXPECT_EQ(Text(), Txt(row.expected));
        const std::vector<LONG> announced = Announced();
        EXPECT_EQ(announced, row.fAnnounced ? std::vector<LONG>{(kEdtAutoSlot << 16) | kEdtAutoKindTabIndent}
                                            : std::vector<LONG>{});
    }
    // The fixture's own TearDown does not touch the tab stops, so they go back to their default
    // value here.
    std::fill(std::begin(g_eng.aTabStops), std::end(g_eng.aTabStops), ENGTABSTOP{});
}

// Two states override the plain rule by stop type. When the tab moves text, the stop's kind no
// longer matters and a back tab takes out the indent of its paragraph. At the start of counting
// text, tab and back tab change the level, which is answered with 1 but not announced.
TEST_F(AutoFormat, TabToIndentMovesTextBetweenStopsOrChangesACountingLevel)
{
    const BYTES indent = V(0xE0, 0x30);
    const BYTES number = Txt({V(0xD4, 0x33), V(0xD4, 0x32, 0x02)});
    // Both strings end in an explicit 0, as they are handed over by pointer alone. The digits are
    // accepted as counting; the letters are not and fall back to the plain rule.
    static constexpr WCHAR16 kCounting[] = {'1', ',', ' ', '2', ',', ' ', '3', ',', ' ', '4', 0};
    static constexpr WCHAR16 kLetters[] = {'a', ',', ' ', 'b', ',', ' ', 'c', ',', 0};
    struct ROW {
        const char* name;
        BYTE bLinePos;
        const WCHAR16* pwzNumbering;
        bool fStop;              // a stop (kind 0x20) at 600
        std::initializer_list<BYTES> before;
        // A byte offset. The indent code takes 10 bytes, so 12 is the end of indent plus "ab";
        // when the indent goes, the cursor must come out at 2. Offset 13 includes the single byte
        // 0xCC, which starts a new paragraph, so the indent before it is out of reach.
        DWORD dwCursor;
        int nDirection;
        int iAnswer;
        std::initializer_list<BYTES> expected;
        DWORD dwCursorAfter;     // an inserted code stands after the insertion point, as the
                                 // code writer leaves it
        bool fAnnounced;
    } rows[] = {
        {"moving: a tab indents whatever the stop's kind", kEdtLinePosTabMovesText, nullptr, true,
         {Ch("ab")}, 0, 1, 1, {indent, Ch("ab")}, 0, true},
        {"moving: no further stop", kEdtLinePosTabMovesText, nullptr, false, {Ch("ab")}, 0, 1, 1, {Ch("ab")}, 0, false},
        {"moving: a back tab takes out the paragraph's indent", kEdtLinePosTabMovesText, nullptr, true,
         {indent, Ch("ab")}, 12, 0, 1, {Ch("ab")}, 2, true},
        {"moving: no indent in the paragraph is the caller's", kEdtLinePosTabMovesText, nullptr, true,
         {indent, B(0xCC), Ch("ab")}, 13, 0, 0, {indent, B(0xCC), Ch("ab")}, 13, false},
        {"moving: a numbered paragraph is the caller's", kEdtLinePosTabMovesText, nullptr, true,
         {number, Ch("ab")}, DWORD(number.size()), 1, 0, {number, Ch("ab")}, DWORD(number.size()), false},
        {"counting: a tab at the start is a level down", 0, kCounting, true,
         {Ch("ab")}, 0, 1, 1, {indent, Ch("ab")}, 0, false},
        {"counting: a back tab at the start is a level up", 0, kCounting, true,
         {indent, Ch("ab")}, 10, 0, 1, {Ch("ab")}, 0, false},
        {"counting: first level, a back tab is the caller's", 0, kCounting, true,
         {Ch("ab")}, 0, 0, 0, {Ch("ab")}, 0, false},
        {"other numbering: the plain rule", 0, kLetters, true,
         {Ch("ab")}, 0, 1, 1, {V(0xE0, 0x11), Ch("ab")}, 0, true},
        {"counting, inside the text: the plain rule", 0, kCounting, true,
         {Ch("ab")}, 1, 1, 1, {Ch("a"), V(0xE0, 0x11), Ch("b")}, 1, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::fill(std::begin(g_eng.aTabStops), std::end(g_eng.aTabStops), ENGTABSTOP{0xFFFF, 0, 0});
        if (row.fStop)
            g_eng.aTabStops[0] = ENGTABSTOP{600, 0x20, 0};
        Make(row.before, row.dwCursor);
        g_eng.bAutoFlags1 = kEngAuto1TabsIndent;
        // These two seams replace what would be read from the line and its numbering. They are set
        // on every row, so a row without numbering resets the pointer to null.
        g_edtTabSeams.bLinePosFlags = row.bLinePos;
        g_edtTabSeams.pwzNumberingText = row.pwzNumbering;
        EngSeamCallsClear();
        EXPECT_EQ(EdtTabToIndent(row.nDirection), row.iAnswer);
        EXPECT_EQ(Text(), Txt(row.expected));
        EXPECT_EQ(Cursor(), row.dwCursorAfter);
        EXPECT_EQ(Announced(), row.fAnnounced ? std::vector<LONG>{(kEdtAutoSlot << 16) | kEdtAutoKindTabIndent}
                                              : std::vector<LONG>{});
    }
    // The seams are global and the fixture does not clear them. Left set, they would change the
    // outcome of the plain tab test above if it ran later.
    g_edtTabSeams = EDTTABSEAMS{};
    std::fill(std::begin(g_eng.aTabStops), std::end(g_eng.aTabStops), ENGTABSTOP{});
}

// Characters are deleted and the new word typed, while codes between them are passed over and
// stay. The attribute used as the word mark goes along when the flag is set; otherwise it ends up
// before the new word.
TEST_F(AutoFormat, ReplaceTypedWordSkipsDeletesAndTypesWithoutRules)
{
    const BYTES bold = F(kCodeAttrOn, {12});
    const BYTES mark = F(kCodeAttrOn, {5});
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> before;
        int cbSkip, cbCount, fFlag;
        std::initializer_list<BYTES> expected;
    } rows[] = {
        {"a word after a skipped one", {Ch("I teh end")}, 4, 6, 0, {Ch("I the end")}},
        {"codes are passed, not counted", {Ch("a"), bold, Ch("teh")}, 2, 6, 0, {Ch("a"), bold, Ch("the")}},
        {"the word mark stays without the flag", {Ch("te"), mark, Ch("h")}, 0, 6, 0, {mark, Ch("the")}},
        {"the word mark goes with the flag", {Ch("te"), mark, Ch("h")}, 0, 6, 1, {Ch("the")}},
        {"the end of the text ends the deletion", {Ch("teh")}, 0, 40, 0, {Ch("the")}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.before, 0);
        // The dash rule is switched on deliberately: if the replacement were typed with the rules
        // running, the scripted component would be asked and g_asked would not stay empty.
        g_eng.bAutoFlags3 = kEngAuto3Dashes;
        g_asked.clear();
        EdtReplaceTypedWord(row.cbSkip, row.cbCount, reinterpret_cast<LPCWSTR16>(u"the"), row.fFlag);
        EXPECT_EQ(Text(), Txt(row.expected));
        EXPECT_TRUE(g_asked.empty()) << "the typed replacement runs no rule";
        EXPECT_EQ(g_eng.cAutoChange, 0);
    }
}

// Plain TEST without the fixture, since the parser works on a string and an output record and
// needs no document.
TEST(BulletPattern, TypedPatternsAreReadInTheirOrder)
{
    struct ROW {
        const char16_t* text;
        bool fMatch;
        // The rows fix the numbers: 0 digits, 1 and 2 small and capital letters, 3 and 4 small and
        // capital Roman numerals, 5 a bullet, 6 an outline of several levels. A single "C" is read
        // as the third letter, not as the Roman hundred.
        int nKind;
        LONG lNumber;
        WORD wBullet;
        // Counts the opener and the closing mark but not a separator behind them: "(3)" gives 3,
        // and "0042)" followed by 0xF909 gives 5.
        int cchPattern;
        BOOL fOpener;
    } rows[] = {
        {u"*", true, 5, 0, 0x0622, 1, FALSE},
        {u"o ", true, 5, 0, 0x0622, 1, FALSE},
        {u"+", true, 5, 0, 0x0548, 1, FALSE},
        {u"-", true, 5, 0, 0x0432, 1, FALSE},
        {u">", true, 5, 0, 0x061B, 1, FALSE},
        {u"O", true, 5, 0, 0x0400, 1, FALSE},
        {u"^", true, 5, 0, 0x0660, 1, FALSE},
        {u"\u0520", true, 5, 0, 0x0520, 1, FALSE},
        {u"(*", true, 5, 0, 0x0622, 2, TRUE},
        {u"1.", true, 0, 1, 0, 2, FALSE},
        {u"0042)\uF909", true, 0, 42, 0, 5, FALSE},
        {u"12345.", false, 0, 0, 0, 0, FALSE},
        {u"7", true, 0, 7, 0, 1, FALSE},
        {u"(3)", true, 0, 3, 0, 3, TRUE},
        {u"iv.", true, 3, 4, 0, 3, FALSE},
        {u"XII)", true, 4, 12, 0, 4, FALSE},
        {u"iiii.", false, 0, 0, 0, 0, FALSE},
        {u"a.", true, 1, 1, 0, 2, FALSE},
        {u"C)", true, 2, 3, 0, 2, FALSE},
        {u"ab.", false, 0, 0, 0, 0, FALSE},
        {u"1.a.i.", true, 6, 0, 0, 6, FALSE},
        {u"A.1.a.i.0.1.A.1.a.", false, 0, 0, 0, 0, FALSE},
        {u"1.x", false, 0, 0, 0, 0, FALSE},
        {u"", false, 0, 0, 0, 0, FALSE},
    };
    for (const ROW& row : rows) {
        std::u16string text(row.text);
        // Narrowed to plain bytes for the failure message; the parser gets the untouched 16-bit
        // text.
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        // A new zeroed record per row, so a field the parser does not fill cannot show a value
        // from the row before.
        STYNUMBERPATTERN p{};
        ASSERT_EQ(EdtParseBulletPattern(reinterpret_cast<LPCWSTR16>(text.c_str()), &p), row.fMatch);
        // After a refusal the record is not examined, so nothing is promised about its content in
        // that case.
        if (!row.fMatch)
            continue;
        EXPECT_EQ(p.nKind, row.nKind);
        EXPECT_EQ(p.lNumber, row.lNumber);
        EXPECT_EQ(p.wBullet, row.wBullet);
        EXPECT_EQ(p.cchPattern, row.cchPattern);
        EXPECT_EQ(p.fOpener, row.fOpener);
        EXPECT_EQ(p.fOutline, row.nKind == 6 ? TRUE : FALSE);
    }
    // Leading zeros are counted apart from the value: "007." has three digits, of which the two
    // before the 7 count.
    STYNUMBERPATTERN p{};
    ASSERT_TRUE(EdtParseBulletPattern(reinterpret_cast<LPCWSTR16>(u"007."), &p));
    EXPECT_EQ(p.cLeadingZeros, 2);
}

// A prefix area bound as the document's for the list styles QuickBullets' markers make.
struct CListStyleArea {
    CListStyleArea()
    {
        pArea = newPrefixArea();
        g_eng.pfx.pArea = pArea;
        // The readers are bound after the area exists and has been made the document's own, as
        // they are given the same pointer.
        PfxBindCacheReaders(pArea);
    }
    // Undoes the constructor in reverse: the readers and the document let go of the area before it
    // is freed, so neither is left pointing at released memory.
    ~CListStyleArea()
    {
        PfxBindCacheReaders(nullptr);
        g_eng.pfx.pArea = nullptr;
        freePrefixArea(pArea);
    }
    // Owned by this object. The tests keep it in a local for their whole body, as the list styles
    // made by the rule live in it.
    PFXAREA* pArea;
};

// The steps form one story and must run in this order, since the kind remembered from one decides
// the next. "1." makes a list and "2." is then refused as the same kind; "+" after "*" is accepted
// because the bullet differs. A word without a pattern clears the memory, so "+" works again.
TEST_F(AutoFormat, QuickBulletsAppliesNumberingOnceForTheSameKind)
{
    const CListStyleArea area;
    const BYTES indent = V(0xE0, 0x30);
    g_eng.bAutoFlags2 = kEngAuto2QuickBullets;
    // Reset once before the loop and not inside it; a reset on every step would make the refusals
    // for a repeated kind impossible.
    g_edtAuto = EDTAUTOSTATE{};
    struct STEP {
        const char* name;
        std::u16string typed;
        int nReason;
        int iAnswer;
    } steps[] = {
        {"first number", u"1.", kEdtBulletReasonTab, 1},
        {"the same kind again", u"2.", kEdtBulletReasonTab, 0},
        {"a bullet", u"*", kEdtBulletReasonSpace, 1},
        {"another bullet", u"+", kEdtBulletReasonSpace, 1},
        {"the same bullet", u"+", kEdtBulletReasonSpace, 0},
        {"no pattern forgets the kind", u"word", kEdtBulletReasonTab, 0},
        {"a bullet after it", u"+", kEdtBulletReasonSpace, 1},
        {"another reason", u"1.", 3, 0},
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(step.name);
        const std::string typed(step.typed.begin(), step.typed.end());
        // The insertion point stands right after the marker: 1 byte for the hard return, 10 for
        // the indent and the marker's length, so 13 for "1.". The "xy" behind it shows that text
        // after the marker is left alone.
        Make({B(kCodeHardReturn), indent, Ch(typed), Ch("xy")}, DWORD(1 + indent.size() + typed.size()));
        // The mark is taken at the insertion point and stays owned by the test, which frees it
        // after the call whatever the answer.
        const BYTE hMark = EngMarkSave();
        EngSeamCallsClear();
        EXPECT_EQ(EdtQuickBullets(hMark, reinterpret_cast<LPCWSTR16>(step.typed.c_str()), step.nReason), step.iAnswer);
        EngMarkFree(hMark);
        // A refusal has to leave no trace: the text is byte for byte as made and no change is
        // pending.
        if (step.iAnswer == 0) {
            EXPECT_EQ(Text(), Txt({B(kCodeHardReturn), indent, Ch(typed), Ch("xy")}));
            EXPECT_TRUE(Announced().empty());
            continue;
        }
        // The pattern goes (what the list draws is its number's), the indent stays and the
        // paragraph's list codes follow it.
        const BYTES text = Text();
        const BYTES marker = Ch(typed);
        // A list may draw the very "1." that was typed. Its number codes are removed first, so the
        // search finds a leftover marker and not the drawn number.
        const BYTES typedText = WithoutParagraphNumbers(text);
        EXPECT_EQ(std::search(typedText.begin(), typedText.end(), marker.begin(), marker.end()), typedText.end());
        // The list's outline definition takes effect from the paragraph's start, ahead of the
        // indent, which stays before the text.
        const BYTES def{0xD3, 0x0E};
        // Just the first two bytes are searched for, so the check does not depend on what the rest
        // of the code holds.
        const BYTES ind{0xE0, 0x30};
        const auto itDef = std::search(text.begin(), text.end(), def.begin(), def.end());
        const auto itIndent = std::search(text.begin(), text.end(), ind.begin(), ind.end());
        EXPECT_EQ(text.front(), kCodeHardReturn);
        EXPECT_NE(itDef, text.end());
        // Together with the lines around it this fixes the order: hard return, list definition,
        // indent, "xy". An indent that was lost would give text.end() and fail the check against
        // text.end() - 2.
        EXPECT_LT(itDef, itIndent);
        EXPECT_LT(itIndent, text.end() - 2);
        EXPECT_EQ(BYTES(text.end() - 2, text.end()), Ch("xy"));
        EXPECT_EQ(Announced(), std::vector<LONG>{(kEdtAutoSlot << 16) | kEdtAutoKindBullets});
        STYNUMBERPATTERN p{};
        ASSERT_TRUE(EdtParseBulletPattern(reinterpret_cast<LPCWSTR16>(step.typed.c_str()), &p));
        // The pattern is parsed again to get the expected kind, which must now be the remembered
        // one, as the following step depends on it.
        EXPECT_EQ(g_edtAuto.nLastBulletKind, p.nKind);
    }
    // Global state, so the last remembered kind is dropped before another test can be refused
    // because of it.
    g_edtAuto = EDTAUTOSTATE{};
}

// The Tab after a marker typed at a paragraph's start: what stands before the marker decides.
// Codes that stand for no text (a setting code a new text starts with, an indent) stay where they
// are and the marker becomes a list item; a character before it, or a typing bracket between its
// characters, is read as the screen leaves it.
TEST_F(AutoFormat, AMarkerBeforeTheTabIsReadThroughCodesThatStandForNoText)
{
    const CListStyleArea area;
    struct ROW {
        const char* name;
        BYTES before;        // what stands between the paragraph's break and the marker
        BYTES marker;        // the marker as typed, brackets and all
        int iAnswer;
    } rows[] = {
        {"a setting code", W(0x01D1, 0, {0x10, 0x00}), Ch("1."), 1},
        {"a line setting code", W(0x00D2, 0, {0x10, 0x00}), Ch("1."), 1},
        {"an indent", V(0xE0, 0x30), Ch("1."), 1},
        {"nothing", {}, Ch("1."), 1},
        {"the marker's characters closed in their typing brackets",
         {}, Txt({F(kCodeBracket, {2, 0, 0}), Ch("1."), F(kCodeBracket, {3, 0, 0})}), 1},
        {"a word", Ch("x "), Ch("1."), 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.bAutoFlags2 = kEngAuto2QuickBullets;
        // Cleared for every row, because all of them use "1." and a remembered kind would have the
        // second row refused as a repeat.
        g_edtAuto = EDTAUTOSTATE{};
        Make({B(kCodeHardReturn), r.before, r.marker, Ch("xy")}, DWORD(1 + r.before.size() + r.marker.size()));
        // Unlike EdtQuickBullets, this call gets neither a marker nor a mark. It has to read the
        // marker back from the text before the insertion point, which is why the codes in front of
        // it matter.
        EXPECT_EQ(EdtTypedMarkerTab(), r.iAnswer);
        const BYTES text = Text();
        const BYTES marker = Ch("1.");
        const bool fMarkerLeft = std::search(text.begin(), text.end(), marker.begin(), marker.end()) != text.end();
        EXPECT_EQ(fMarkerLeft, r.iAnswer == 0) << "the marker goes only when it made a list";
        // The code before the marker stays (its group and subgroup; the formatter may have
        // filled its saved area since).
        if (!r.before.empty() && r.iAnswer == 1) {
            // The first two bytes identify the code. The row with a word before the marker does
            // not come here, since its answer is 0.
            const BYTES lead(r.before.begin(), r.before.begin() + 2);
            EXPECT_NE(std::search(text.begin(), text.end(), lead.begin(), lead.end()), text.end())
                << "the code before the marker stays";
        }
    }
    g_eng.bAutoFlags2 = 0;
    g_edtAuto = EDTAUTOSTATE{};
}

// QuickBullets stays idle in a web document, while the engine's work buffer is held, inside
// a style's content opened for editing, and in a paragraph that starts with a drop cap (what is
// typed there is the cap's text).
TEST_F(AutoFormat, QuickBulletsIsIdleInAWebDocumentAWorkBufferOrAStyle)
{
    // The rows need a working list area even where 0 is expected: the first and last rows must
    // succeed, which shows that the others are refused because of their own state.
    const CListStyleArea area;
    const BYTES indent = V(0xE0, 0x30);
    const struct ROW {
        const char* name;
        BYTE bDocMode;
        bool fWorkBuffer;
        WORD wContextKind;
        BYTES before;   // before the paragraph's hard return
        BYTES lead;     // at the paragraph's start
        int iAnswer;
    } rows[] = {
        {"plain text", 0, false, 0, {}, {}, 1},
        {"a web document", kEngDocModeWeb, false, 0, {}, {}, 0},
        {"the work buffer held", 0, true, 0, {}, {}, 0},
        {"a style's content", 0, false, kEngKindStyle, {}, {}, 0},
        {"a drop cap starts the paragraph", 0, false, 0, {}, W(kEdtCodeDropCapStart), 0},
        {"a drop cap in the paragraph before", 0, false, 0, W(kEdtCodeDropCapStart), {}, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this reset the last row would repeat the kind accepted in the first and be
        // refused for that reason instead.
        g_edtAuto = EDTAUTOSTATE{};
        g_eng.bAutoFlags2 = kEngAuto2QuickBullets;
        // The same code is placed once before the hard return and once after it. Only the latter
        // is in the marker's own paragraph and holds the rule off, so the look back for a drop cap
        // has to end at the break.
        Make({row.before, B(kCodeHardReturn), row.lead, indent, Ch("1."), Ch("xy")},
             DWORD(row.before.size() + 1 + row.lead.size() + indent.size() + 2));
        g_eng.doc.bDocMode = row.bDocMode;
        g_eng.doc.wContextKind = row.wContextKind;
        if (row.fWorkBuffer) {
            // An answer of 0 means the buffer was obtained. It is held across the call and given
            // back before the next row, which would otherwise find it taken.
            ASSERT_EQ(EngAllocWorkBuffer(), 0);
        }
        const BYTE hMark = EngMarkSave();
        EXPECT_EQ(EdtQuickBullets(hMark, reinterpret_cast<LPCWSTR16>(u"1."), kEdtBulletReasonTab), row.iAnswer);
        EngMarkFree(hMark);
        if (row.fWorkBuffer)
            EngFreeWorkBuffer();
        g_eng.doc.bDocMode = 0;
        g_eng.doc.wContextKind = 0;
        if (row.iAnswer == 0) {
            EXPECT_EQ(Text(), Txt({row.before, B(kCodeHardReturn), row.lead, indent, Ch("1."), Ch("xy")}));
        }
    }
    g_edtAuto = EDTAUTOSTATE{};
}

}  // namespace

namespace {

// Codes without text are looked past until a hard return or the top of the text is reached. A soft
// space counts as a character here, so even a lone space after the break gives false.
TEST_F(AutoFormat, ParagraphStartLooksBackToTheHardBreakOverCodesOnly)
{
    const BYTES bold = F(kCodeAttrOn, {12});
    const BYTES indent = V(0xE0, 0x30);
    const BYTES hr = B(kCodeHardReturn);
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> before;
        bool fAnswer;
    } rows[] = {
        {"top of the text", {}, true},
        {"codes only to the top", {bold, indent}, true},
        {"just after a hard return", {Ch("ab"), hr}, true},
        {"codes after a hard return", {Ch("ab"), hr, indent, bold}, true},
        {"a character before", {Ch("ab"), hr, Ch("x")}, false},
        {"a soft space before", {hr, B(kCodeSoftSpace)}, false},
        {"a character behind codes", {hr, Ch("x"), bold}, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTES before = Txt(row.before);
        // A "z" follows the insertion point, so the answer cannot rest on being at the end of the
        // text.
        Make({Txt(row.before), Ch("z")}, DWORD(before.size()));
        EXPECT_EQ(EdtAtParagraphStart(), row.fAnswer);
        // This is a question and not a move: the look back has to put the insertion point back and
        // leave the text as it was.
        EXPECT_EQ(Cursor(), before.size());
        EXPECT_EQ(Text(), Txt({before, Ch("z")}));
    }
}

// The two outcomes differ in effect. With a space before, the answer is 1 and the cursor ends in
// front of that space, also when a code lies between. Otherwise the answer is 0, the cursor stays,
// and with nDelete set a soft space directly ahead, or behind codes, is deleted.
TEST_F(AutoFormat, PrevCharIsSpaceStepsBeforeASpaceOrDeletesTheSoftSpaceAhead)
{
    const BYTES bold = F(kCodeAttrOn, {12});
    const BYTES sp = B(kCodeSoftSpace);
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> before, after;
        int nDelete;
        int iAnswer;
        DWORD dwCursorAfter;                   // from the start of the text
        std::initializer_list<BYTES> expected;
    } rows[] = {
        {"a space before: stepped over", {Ch("a"), sp}, {Ch("b")}, 1, 1, 1, {Ch("a"), sp, Ch("b")}},
        {"a space behind a code", {Ch("a"), sp, bold}, {Ch("b")}, 0, 1, 1, {Ch("a"), sp, bold, Ch("b")}},
        {"a letter, delete: the soft space ahead goes", {Ch("a")}, {bold, sp, Ch("b")}, 1, 0, 1,
         {Ch("a"), bold, Ch("b")}},
        {"a letter, no delete", {Ch("a")}, {sp, Ch("b")}, 0, 0, 1, {Ch("a"), sp, Ch("b")}},
        {"a letter, a letter ahead", {Ch("a")}, {Ch("b"), sp}, 1, 0, 1, {Ch("a"), Ch("b"), sp}},
        {"top of the text", {}, {sp}, 1, 0, 0, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTES before = Txt(row.before);
        Make({before, Txt(row.after)}, DWORD(before.size()));
        EXPECT_EQ(EdtPrevCharIsSpace(row.nDelete), row.iAnswer);
        // In the first row the cursor goes from 2 to 1, before the space. In the delete row it
        // stays at 1 while the space behind the attribute code disappears.
        EXPECT_EQ(Cursor(), row.dwCursorAfter);
        EXPECT_EQ(Text(), Txt(row.expected));
    }
}

// The run is counted as a whole: "--==" has two of each and reaches four. Hyphens may be followed
// by equals signs but not the reverse, and an equals sign makes the line double. A space or 0xF90A
// may follow the run; a letter spoils it.
TEST_F(AutoFormat, LinePatternsAreRunsOfAtLeastFourEndedBySeparators)
{
    struct ROW {
        std::u16string typed;
        bool fLine;
        BOOL fDouble;
    } rows[] = {
        {u"----", true, FALSE},
        {u"---", false, FALSE},
        {u"--==", true, TRUE},
        {u"====", true, TRUE},
        {u"-------- ", true, FALSE},
        {u"----\xF90A", true, FALSE},
        {u"-=-=", false, FALSE},
        {u"==--", false, FALSE},
        {u"----x", false, FALSE},
        {u"", false, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::string(row.typed.begin(), row.typed.end()));
        // Set to 2, which is neither TRUE nor FALSE, so a match that forgets to write its result
        // fails the comparison.
        BOOL fDouble = 2;
        EXPECT_EQ(EdtParseLinePattern(reinterpret_cast<LPCWSTR16>(row.typed.c_str()), &fDouble), row.fLine);
        if (row.fLine) {
            EXPECT_EQ(fDouble, row.fDouble);
        }
    }
    BOOL fDouble = FALSE;
    // A null pointer is accepted as input and simply counts as no pattern.
    EXPECT_FALSE(EdtParseLinePattern(nullptr, &fDouble));
}

// The line commands and HardReturn as QuickLines sends them: number, first cell and whether the
// rules were held off. HardReturn puts its hard return in, as the command does.
struct SENTLINE {
    WORD wNumber;
    LONG lValue;
    // Read at the moment the command arrives: true when cAutoChange is above 0, so that what the
    // command inserts does not set off the typing rules again.
    bool fRulesHeld;
    // Lets the tests compare whole vectors, so a missing, additional or misplaced command fails as
    // well as a wrong value.
    bool operator==(const SENTLINE&) const = default;
};
std::vector<SENTLINE> g_sentLines;

int CaptureLineCommand(CQMToken* pToken)
{
    // A command without parameters is recorded with -1, which sets it apart from one whose first
    // parameter is 0.
    g_sentLines.push_back({pToken->m_wNumber, pToken->m_cParams != 0 ? pToken->ParamValue(0) : -1,
                           g_eng.cAutoChange != 0});
    // This command alone changes the text. It inserts the hard return and steps over it, so
    // whatever is written next lands behind the break, as the expected text requires.
    if (pToken->m_wNumber == 0x0055) {
        EngInsertByte(kCodeHardReturn);
        (void)FmtCodeAdvance();
    }
    return 0;
}

TEST_F(AutoFormat, QuickLinesTurnsTheTypedRunIntoAGraphicsLine)
{
    // The four commands are answered by the capture function, so the test sees what would be sent
    // and in which order without drawing a line.
    CTokTestHandler create(0x0161, CaptureLineCommand);
    CTokTestHandler style(0x0170, CaptureLineCommand);
    CTokTestHandler end(0x0167, CaptureLineCommand);
    CTokTestHandler hardReturn(0x0055, CaptureLineCommand);
    // The current serial is taken once and built into the expected codes, so the test does not
    // depend on how often it was raised earlier.
    const WORD wSerial = EngCurrentProofSerial();
    // Builds a state code for the writing tools: the kind, then the serial twice with its low byte
    // first, then 1. A serial of 0x0102 would stand as 02 01 02 01.
    auto tools = [wSerial](BYTE bKind) {
        return W(0x5FD4, 0, {bKind, BYTE(wSerial), BYTE(wSerial >> 8), BYTE(wSerial), BYTE(wSerial >> 8), 1});
    };
    const BYTES hr = B(kCodeHardReturn);
    struct ROW {
        const char* name;
        BYTE bSwitches;
        std::u16string typed;
        int nReason;
        int iAnswer;
        LONG lStyle;
        // On by default, so the rows that do not care can leave it out; the one row that gives 0
        // expects the line without the surrounding state codes.
        BYTE bToolsActive = 0x01;
    } rows[] = {
        {"four hyphens: a single line", kEngAuto2QuickLines, u"----", kEdtLinesReasonEnter, 1, 0},
        {"hyphens then equals signs: a double line", kEngAuto2QuickLines, u"--==", kEdtLinesReasonEnter, 1, 1},
        {"no writing tool on: no state codes", kEngAuto2QuickLines, u"----", kEdtLinesReasonEnter, 1, 0, 0},
        {"three hyphens: no line", kEngAuto2QuickLines, u"---", kEdtLinesReasonEnter, 0, 0},
        {"another reason", kEngAuto2QuickLines, u"----", kEdtBulletReasonTab, 0, 0},
        {"switch off", 0, u"----", kEdtLinesReasonEnter, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string typed(row.typed.begin(), row.typed.end());
        const BYTES before = Txt({Ch("ab"), hr, Ch(typed)});
        Make({before}, DWORD(before.size()));
        g_eng.bAutoFlags2 = row.bSwitches;
        g_eng.bToolsActive = row.bToolsActive;
        const BYTE hMark = EngMarkSave();
        g_sentLines.clear();
        EngSeamCallsClear();
        EXPECT_EQ(EdtQuickLines(hMark, reinterpret_cast<LPCWSTR16>(row.typed.c_str()), row.nReason), row.iAnswer);
        // The refused case leaves by continue, so it has to free the mark itself; the release at
        // the end of the loop is not reached.
        if (row.iAnswer == 0) {
            EXPECT_EQ(Text(), before);
            EXPECT_TRUE(g_sentLines.empty());
            EXPECT_TRUE(Announced().empty());
            EngMarkFree(hMark);
            continue;
        }
        // The order is part of the check: create, set the style, end, then the hard return. The
        // style value is 0 for a single line and 1 for a double one, and the rules are held during
        // all four.
        EXPECT_EQ(g_sentLines, (std::vector<SENTLINE>{{0x0161, 0, true}, {0x0170, row.lStyle, true},
                                                      {0x0167, 1, true}, {0x0055, -1, true}}));
        EXPECT_EQ(g_eng.cAutoChange, 0);
        // The typed run went; the line stands between a close and an open of the writing tools,
        // when a tool is on.
        const BYTES close = row.bToolsActive != 0 ? tools(kToolsKindClose) : BYTES{};
        const BYTES open = row.bToolsActive != 0 ? tools(kToolsKindOpen) : BYTES{};
        EXPECT_EQ(Text(), Txt({Ch("ab"), hr, close, hr, open}));
        // Measured up to and including the second hard return. The opening state code is written
        // behind the cursor, so text typed next goes in front of it.
        const DWORD dwNewParagraph = DWORD(Txt({Ch("ab"), hr, close, hr}).size());
        EXPECT_EQ(Cursor(), dwNewParagraph) << "at the break the new paragraph starts after";
        EXPECT_EQ(EngMarkCompare(hMark), 2) << "the marker follows";
        EXPECT_EQ(Announced(), std::vector<LONG>{(kEdtAutoSlot << 16) | kEdtAutoKindLines});
        EngMarkFree(hMark);
    }
}

}  // namespace

namespace {

std::vector<std::u16string> g_capsWindows;   // the windows the sentence analysis was asked about

// A letter after a full stop and a space starts a sentence.
DWORD CapsSentenceClasses(const WCHAR16* pch, int cch)
{
    // A window of another length is not recorded and gets no class, which keeps the fixed indexes
    // below within the window.
    if (cch != 7)
        return 0;
    g_capsWindows.emplace_back(reinterpret_cast<const char16_t*>(pch), 7);
    // Index 4 is the typed character, so index 3 is the one before it. For "Hi. t" the window
    // starts "Hi. t": the stop is at 2, the space at 3. The space may come as 0x20 or as a value
    // from 0xF900 to 0xF9FF.
    const bool fSpace = pch[3] == 0x20 || (pch[3] >= 0xF900 && pch[3] <= 0xF9FF);
    return pch[2] == u'.' && fSpace ? kLngPairCapital : 0;
}

// Takes over the AutoFormat set-up but removes the component, so that a capital can come from the
// scripted sentence classes alone.
class SentenceCaps : public AutoFormat {
protected:
    void SetUp() override
    {
        // Must run before the next line: the base SetUp installs ScriptedRequest and would undo
        // the null pointer.
        AutoFormat::SetUp();
        g_prfTypingSeams.pfnRequest = nullptr;   // no proofing component: the language module decides
        g_lngHooks.pfnCharPair = CapsSentenceClasses;
        g_capsWindows.clear();
        // A remembered capital can keep the next small letter small, so one left by an earlier
        // test would change the first result here.
        PrfForgetLastCapital();
    }
    void TearDown() override
    {
        g_lngHooks.pfnCharPair = nullptr;
        g_fmt.settings.bProofwellDisable = 0;
        BYTE ab[256] = {};
        // An all-zero table means no key down and no toggle on, so Caps Lock does not reach into
        // later tests.
        SetKeyboardState(ab);
        PrfForgetLastCapital();
        AutoFormat::TearDown();
    }
    static void CapsLock(bool fOn)
    {
        BYTE ab[256] = {};
        // For a toggle key the low bit of its entry is the switched-on state; the high bit would
        // mean that the key is being held down.
        ab[VK_CAPITAL] = fOn ? 1 : 0;
        SetKeyboardState(ab);
    }
};

// The first row proves that the capital comes; each of the others changes one condition and
// expects the character as typed, with nothing announced.
TEST_F(SentenceCaps, TheFirstLetterTypedAfterASentenceEndBecomesACapitalUnlessSomethingHoldsItBack)
{
    const BYTES sp = B(kCodeSoftSpace);
    struct ROW {
        const char* name;
        BYTE bAuto1;
        std::u16string typed;
        void (*pfnSet)();
        const char* pszResult;
        bool fAnnounced;
    } rows[] = {
        {"a small letter", kEngAuto1Capitalize, u" t", [] {}, "T", true},
        {"switched off", 0, u" t", [] {}, "t", false},
        {"a digit", kEngAuto1Capitalize, u" 3", [] {}, "3", false},
        {"a capital already", kEngAuto1Capitalize, u" T", [] {}, "T", false},
        {"Caps Lock on", kEngAuto1Capitalize, u" t", [] { CapsLock(true); }, "t", false},
        {"the writing tools disabled", kEngAuto1Capitalize, u" t", [] { g_fmt.settings.bProofwellDisable = 1; }, "t",
         false},
        {"a box's content", kEngAuto1Capitalize, u" t", [] { g_eng.doc.wContextKind = 12; }, "t", false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The text ends with the full stop, and every row types the space and the character in one
        // go. So the sentence end is recognised from a space that was itself just typed.
        Make({Ch("Hi.")}, 3);
        g_eng.bAutoFlags1 = row.bAuto1;
        row.pfnSet();
        (void)Announced();
        Type(row.typed);
        // The typed space is expected as the soft space code, not as a character.
        EXPECT_EQ(Text(), Txt({Ch("Hi."), sp, Ch(row.pszResult)}));
        EXPECT_EQ(Cursor(), Txt({Ch("Hi."), sp, Ch(row.pszResult)}).size()) << "the cursor ends after the letter";
        const std::vector<LONG> announced = Announced();
        ASSERT_EQ(announced.size(), row.fAnnounced ? 1u : 0u);
        if (row.fAnnounced)
            EXPECT_EQ(announced[0], (kEdtAutoSlot << 16) | kPrfAutoKindCapital);
        EXPECT_EQ(g_eng.cAutoChange, 0);
        // Everything a row may have set is put back, including the remembered capital; otherwise
        // the row after the first would stay small for the wrong reason.
        g_fmt.settings.bProofwellDisable = 0;
        g_eng.doc.wContextKind = 0;
        CapsLock(false);
        PrfForgetLastCapital();
    }
}

// The same switch and hook as above, but without a full stop, so every letter has to stay small.
TEST_F(SentenceCaps, OnlyALetterThatStartsASentenceIsAskedAboutAndChanged)
{
    Make({Ch("Hi")}, 2);
    g_eng.bAutoFlags1 = kEngAuto1Capitalize;
    Type(u" there");
    EXPECT_EQ(Text(), Txt({Ch("Hi"), B(kCodeSoftSpace), Ch("there")}));
    ASSERT_FALSE(g_capsWindows.empty());
    // The typed character is asked about fifth, with four characters before it.
    EXPECT_EQ(g_capsWindows.back().substr(0, 5), u"there");
}

// The remembered capital is what respects the user's correction: after "T" is deleted, a "t" typed
// at the same place is not raised again. The hold ends with that sentence, so the "t" after "to."
// becomes a capital.
TEST_F(SentenceCaps, ASmallLetterTypedBackOverTheCapitalStaysUntilTheNextSentence)
{
    const BYTES sp = B(kCodeSoftSpace);
    Make({Ch("Hi.")}, 3);
    g_eng.bAutoFlags1 = kEngAuto1Capitalize;
    Type(u" t");
    ASSERT_EQ(Text(), Txt({Ch("Hi."), sp, Ch("T")}));
    EXPECT_EQ(PrfLastCapital(), u'T');
    // The user takes the capital back and types the small letter again.
    ASSERT_NE(FmtCodeRetreat(), 0);
    (void)EngDeleteCode();
    Type(u"t");
    EXPECT_EQ(Text(), Txt({Ch("Hi."), sp, Ch("t")}));
    // A later sentence gets its capital again.
    Type(u"o. t");
    EXPECT_EQ(Text(), Txt({Ch("Hi."), sp, Ch("to."), sp, Ch("T")}));
}

// Calls the routine directly on finished text, so that a code can lie between the mark and the
// letter. The first character behind the codes decides: in "-a" it is the hyphen, and the "a"
// after it is not touched.
TEST_F(SentenceCaps, TheCapitalReplacesTheCharacterBehindCodesThatStandForNone)
{
    const BYTES sp = B(kCodeSoftSpace);
    const BYTES bold = F(kCodeAttrOn, {BYTE(12)});
    struct ROW {
        const char* name;
        const char* pszAfter;
        const char* pszResult;
        bool fMoved;
    } rows[] = {
        {"a small letter behind an attribute", "tea", "Tea", true},
        {"a capital already", "Tea", "Tea", false},
        {"a digit", "3a", "3a", false},
        {"no letter with a capital", "-a", "-a", false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Offset 4 is after "Hi." and the space, in front of the attribute code, so the routine
        // has to look past that code to find the letter.
        Make({Ch("Hi."), sp, bold, Ch(row.pszAfter)}, 4);
        g_eng.bAutoFlags1 = kEngAuto1Capitalize;
        const BYTE hTyped = EngMarkSave();
        PrfCapitalizeSentenceStart(hTyped);
        // The attribute must still stand before the letter, so the replacement goes in behind the
        // code.
        EXPECT_EQ(Text(), Txt({Ch("Hi."), sp, bold, Ch(row.pszResult)}));
        // Changed: the cursor and the marker behind the capital; else the cursor where it was.
        const DWORD dwAfter = DWORD(Txt({Ch("Hi."), sp, bold, Ch("T")}).size());
        // The cursor is checked before EngMarkSeek moves it. After a change it stands behind the
        // capital, at 4 plus the attribute code's size plus 1; otherwise it is still at 4.
        EXPECT_EQ(Cursor(), row.fMoved ? dwAfter : 4u);
        // Moving to the mark makes its position readable through Cursor, which shows that the mark
        // was carried along as well.
        EngMarkSeek(hTyped);
        EXPECT_EQ(Cursor(), row.fMoved ? dwAfter : 4u);
        EngMarkFree(hTyped);
        // The first row leaves a "T" remembered; it is dropped so that the remaining rows are
        // decided by their own text.
        PrfForgetLastCapital();
    }
}

}  // namespace
