// formatcodes_test.cpp: the format-code insertion commands (token in, whole codes out), their
// state functions, the colour names and the overstrike codes.
#include "core/envsettings.h"
#include "objects/language.h"
#include "support/fakeproofwell.h"
#include "codes/styletree.h"
#include "engine/instest.h"

#include "support/dlgsupport.h"

#include "bars/colornames.h"
#include "commands/apphooks.h"
#include "commands/formatcodes.h"
#include "engine/windowglue.h"
#include "core/exec.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "support/seamcalls.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/handlers/spans.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wres/wres.h"
#include "codes/styseams.h"
#include "tools/typingseams.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A token's cells, one letter each: 'i' an integer, 'e' an enumeration byte, 'm' a measure in
// 1/1200 inch, 'x' an unsigned 16-bit measure, 's' a text.
struct CELL {
    char cKind;
    LONG lValue = 0;
    std::u16string text = {};
};

// Cell i becomes parameter i. With no cells the function returns before SetParamCount, so the
// token stays exactly as its constructor left it; the rows without parameters rely on that. The
// fatal assertion here leaves Fill but not its caller, so a test would still run the command on an
// unfilled token.
void Fill(CQMToken& tok, const std::vector<CELL>& cells)
{
    if (cells.empty())
        return;
    ASSERT_TRUE(tok.SetParamCount(UINT(cells.size())));
    for (UINT i = 0; i < cells.size(); ++i) {
        const CELL& c = cells[i];
        switch (c.cKind) {
        case 'i': tok.SetParamInteger(i, c.lValue); break;
        case 'e': tok.SetParamEnum(i, c.lValue); break;
        case 'm': tok.SetParamMeasure(i, c.lValue); break;
        case 'x': tok.SetParamTypeX(i, c.lValue); break;
        // A text cell ignores lValue, which is why the rows write a 0 between 's' and the text.
        // The pointer goes into the cell's own string, so the cells have to outlive this call.
        case 's': tok.SetParamString(i, reinterpret_cast<LPCWSTR16>(c.text.c_str())); break;
        default: break;
        }
    }
}

class FormatCodes : public InsBytesTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first. The typing seams are then cleared, so that a correction
        // left waiting by another test can't add calls to this one. If the resources don't load,
        // the fatal failure keeps the test body from running, but TearDown still runs.
        InsBytesTest::SetUp();
        g_prfTypingSeams = PRFTYPINGSEAMS{};
        ASSERT_TRUE(DlgTestUseResources("")) << "the program's texts, the colour names among them";
    }
    void TearDown() override
    {
        // The order is the reverse of SetUp: the resources and the seams go before the base
        // fixture they were set up on.
        WresReset();
        g_prfTypingSeams = PRFTYPINGSEAMS{};
        InsBytesTest::TearDown();
    }
    // Drives the command function directly, without the executor and its state functions, so
    // values the state function would refuse still reach the handler. The token dies here with its
    // result; a test that reads the result has to build its own token.
    static int Run(WORD wNumber, const std::vector<CELL>& cells)
    {
        CQMToken tok(wNumber);
        Fill(tok, cells);
        return EdtFormatCodeCommand(&tok);
    }
    // The name of colour text n, as the resource file words it.
    static std::u16string ColorName(UINT n)
    {
        const std::string s = WresLoadText(kWresModuleLanguage, n);
        // One extra cell holds the terminator, and the returned string leaves it out. The length
        // is taken from the bytes of the loaded text, so this counts on one 16-bit cell per byte;
        // a shorter conversion would leave zeros at the end of the name.
        std::vector<WCHAR16> wz(s.size() + 1, 0);
        Q6azTowz(wz.data(), s.c_str());
        return std::u16string(wz.begin(), wz.begin() + std::ptrdiff_t(s.size()));
    }
};

TEST_F(FormatCodes, EachMemberInsertsItsWholeCode)
{
    const std::u16string orange = ColorName(6444);
    ASSERT_FALSE(orange.empty()) << "the colour names are in the resource file";
    // Builds a spelling of the name that differs in case at each even index, so the TextColor row
    // matches only if the lookup ignores case. A name such as Orange would turn into orAnGe: 'O'
    // and 'g' and 'a' change, the odd positions stay.
    std::u16string mixed = orange;
    for (size_t i = 0; i < mixed.size(); i += 2)
        mixed[i] = char16_t(mixed[i] >= u'a' && mixed[i] <= u'z' ? mixed[i] - 32 : mixed[i] + (mixed[i] >= u'A' && mixed[i] <= u'Z' ? 32 : 0));
    // The expected bytes hold values already converted. Suppress items 0, 3 and 7 set bits 1 + 8 +
    // 128 = 0x89. Advance left by 1200 stores -1200 as 16 bits, 0xFB50, low byte first. A
    // hyphenation zone is scaled from hundredths to 256ths and rounded: 10 gives 25.6, stored as
    // 26, and 99 gives 253.44, stored as 253.
    struct ROW {
        const char* name;
        WORD wNumber;
        // A colour row may start with a text cell. A known name decides the colour by itself; with
        // an unknown one the three numbers after it are used. UnderlineColor adds a fourth byte,
        // the shade, which is 100 unless a fifth cell gives another.
        std::vector<CELL> cells;
        BYTES code;   // what goes in before "ab"; empty: nothing
    } rows[] = {
        {"Justification 5", 0x00A3, {{'i', 5}}, W(0x05D3, 0, {5})},
        {"Justification 6 inserts nothing", 0x00A3, {{'i', 6}}, {}},
        {"Suppress 0, 3, 7", 0x0064, {{'i', 0}, {'i', 3}, {'i', 7}}, W(0x02D1, 0, {0x89})},
        {"Suppress with one mask", 0x0064, {{'e', 0x44}}, W(0x02D1, 0, {0x44})},
        {"Advance left an inch", 0x00B1, {{'i', 0}, {'m', 1200}}, W(0x04D4, 0, {0, 0x50, 0xFB})},
        {"Advance to line 2 inches", 0x00B1, {{'i', 5}, {'m', 2400}}, W(0x05D4, 0, {1, 0x60, 0x09})},
        {"Advance 6 inserts nothing", 0x00B1, {{'i', 6}, {'m', 2400}}, {}},
        {"HyphenationZoneLeft 10", 0x009E, {{'i', 10}}, W(0x02D3, 0, {26})},
        {"HyphenationZoneRight 99", 0x009F, {{'i', 99}}, W(0x03D3, 0, {253})},
        {"Binding right half an inch", 0x0094, {{'i', 1}, {'m', 600}}, W(0x0FD1, 0, {1, 0x58, 0x02, 0})},
        {"Binding alternating", 0x0094, {{'i', 2}, {'m', 600}, {'i', 1}}, W(0x0FD1, 0, {2, 0x58, 0x02, 1})},
        {"DoubleSidedPrint 2 inserts nothing", 0x0211, {{'i', 2}}, {}},
        {"DoubleSidedPrint 3", 0x0211, {{'i', 3}}, W(0x13D1, 0, {3})},
        {"ForcePage 3 inserts nothing", 0x0063, {{'i', 3}}, {}},
        {"ForcePage new", 0x0063, {{'i', 2}}, W(0x13D3, 0, {2})},
        {"UnderlineStyle 9 stores 0", 0x0429, {{'i', 9}}, W(0x62D4, 0, {0})},
        {"CenterPages on", 0x008A, {{'i', 7}}, W(0x05D1, 0, {1})},
        {"FootnotePosition 2 is the page bottom", 0x0092, {{'i', 2}}, W(0x0DD1, 0, {0})},
        {"Hyphenation without a parameter is on", 0x00A4, {}, W(0x06D3, 0, {1})},
        {"Hyphenation 0", 0x00A4, {{'i', 0}}, W(0x06D3, 0, {0})},
        {"LineHeight a measure and a minimum", 0x009C, {{'m', 300}, {'m', 240}}, W(0x00D3, 0, {0x2C, 0x01, 0xF0, 0x00})},
        {"LineHeight an integer as it is", 0x009C, {{'i', 0}}, W(0x00D3, 0, {0, 0, 0, 0})},
        {"WordLetterSpacing", 0x00C7, {{'i', 100}, {'i', 60}}, W(0x23D4, 0, {100, 0, 60, 0})},
        {"TextColor by unknown name and numbers", 0x00BE, {{'s', 0, u"nosuch"}, {'e', 10}, {'e', 20}, {'e', 30}},
         W(0x18D4, 0, {10, 20, 30})},
        {"TextColor by a name in any case", 0x00BE, {{'s', 0, mixed}}, W(0x18D4, 0, {255, 128, 0})},
        {"TextColor three numbers", 0x00BE, {{'e', 1}, {'e', 2}, {'e', 3}}, W(0x18D4, 0, {1, 2, 3})},
        {"UnderlineColor by name has shade 100", 0x0436, {{'s', 0, orange}}, W(0x63D4, 0, {255, 128, 0, 100})},
        {"UnderlineColor three numbers", 0x0436, {{'e', 1}, {'e', 2}, {'e', 3}}, W(0x63D4, 0, {1, 2, 3, 100})},
        {"UnderlineColor with a shade", 0x0436, {{'s', 0, u"x"}, {'e', 1}, {'e', 2}, {'e', 3}, {'e', 40}},
         W(0x63D4, 0, {1, 2, 3, 40})},
        {"BlockProtect on", 0x00CB, {{'i', 1}}, W(0x26D4, 1, {0, 0})},
        {"BlockProtect 2 inserts nothing", 0x00CB, {{'i', 2}}, {}},
        {"SubdividePageOff", 0x0097, {}, W(0x14D1, 0, {1, 1})},
        {"OverstrikeCreate", 0x00CD, {{'s', 0, u"ab"}}, W(0x29D4, 0, {'a', 0, 'b', 0, 0, 0})},
        {"the language code", 0x00AE, {{'s', 0, u"de"}}, W(0x01D4, 0, {'d', 'e'})},
        {"Language", 0x00C3, {{'s', 0, u"fr"}}, W(0x1CD4, 0, {'f', 'r'})},
        {"Language with its flag", 0x00C3, {{'s', 0, u"fr"}, {'e', 0x20}}, W(0x1CD4, 0x20, {'f', 'r'})},
        {"SoftSpace", 0x004B, {}, B(0x80)},
        {"HyphenationIgnore", 0x00BB, {}, B(0x90)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh document for each row, with the insertion point before "ab", so the inserted
        // code must be the very first thing in the text.
        Make({Ch("ab")}, 0);
        // Cleared after the document is made, so that the flags read below come from the command
        // alone.
        g_eng.redraw.flags = 0;
        EXPECT_EQ(Run(row.wNumber, row.cells), 0);
        // An empty code adds nothing to the expected text, so the same line proves that a refused
        // value leaves the document untouched.
        ExpectText({row.code, Ch("ab")});
        // Whatever nesting the insertion opened must be closed again, on the refused rows as well
        // as on the ones that insert.
        EXPECT_EQ(g_eng.cInsertNesting, 0);
        EXPECT_EQ(g_eng.doc.bPlaceFlags, 0);
        // Redrawing is checked for the Justification rows alone: 5 inserts a code and must ask for
        // a whole redraw, while 6 inserts nothing and must ask for none.
        if (row.wNumber == 0x00A3) {
            EXPECT_EQ(g_eng.redraw.flags, row.code.empty() ? 0 : kRedrawWhole);
        }
    }
}

// TextColor colours the word at the insertion point through a selection of its own, which it
// ends again; without an anchor it only inserts the code.
TEST_F(FormatCodes, TextColorSelectsTheWordForTheColourAndEndsThatSelection)
{
    // The loop value serves twice: as the setting that allows a word selection and, further down,
    // as the expected value of bSelHold.
    for (int fAnchor : {1, 0}) {
        SCOPED_TRACE(fAnchor);
        // The insertion point stands between "ab" and "cd", in the middle of one word, so there
        // are letters on both sides for the selection to take in.
        Make({Ch("ab"), Ch("cd")}, 1);
        g_appEnvSettings.fSelectWords = DWORD(fAnchor);
        g_lngHooks.pfnCharPair = TestSentenceClasses;
        EngSeamCallsClear();
        EXPECT_EQ(Run(0x00BE, {{'e', 1}, {'e', 2}, {'e', 3}}), 0);
        EXPECT_EQ(g_eng.selBracket.cDepth, 0) << "the word selection's bracket is closed";
        EXPECT_EQ(g_eng.cRefreshHold, 0);
        EXPECT_EQ(g_eng.bSelHold, fAnchor) << "the selection was held only when one was made";
        const BYTES text = Text();
        const BYTES code = W(0x18D4, 0, {1, 2, 3});
        // The code is searched for anywhere in the text, because with a word selection it need not
        // stand at the old insertion point.
        EXPECT_NE(std::search(text.begin(), text.end(), code.begin(), code.end()), text.end()) << "the colour code is in";
        // The hold outlives the command, as the check above shows for the first pass. It is
        // cleared by hand because the second pass expects 0.
        g_eng.bSelHold = 0;
        g_eng.bSelHold2 = 0;
        g_eng.doc.wSelection = 0;
    }
    // TearDown of this fixture doesn't touch the word setting or the character hook, so the test
    // puts both back itself.
    g_appEnvSettings.fSelectWords = 0;
    g_lngHooks.pfnCharPair = nullptr;
}

// Inside a selection another command holds open (QuickFont hands its colour to TextColor so),
// TextColor makes no selection of its own and leaves the held one open for the rest of that
// command.
TEST_F(FormatCodes, TextColorInsideAHeldSelectionLeavesItOpen)
{
    Make({Ch("ab"), Ch("cd")}, 1);
    g_appEnvSettings.fSelectWords = 1;
    g_lngHooks.pfnCharPair = TestSentenceClasses;
    // Plays the outer command: it opens the selection bracket before TextColor runs. The depth of
    // 1 asserted next is the precondition of the whole test, since otherwise TextColor would be
    // free to make a selection of its own.
    ASSERT_EQ(EngSelectStart(0, 0), 1);
    ASSERT_EQ(g_eng.selBracket.cDepth, 1);
    EXPECT_EQ(Run(0x00BE, {{'e', 4}, {'e', 5}, {'e', 6}}), 0);
    // Depth 1 rules out two mistakes at once: 0 would mean TextColor closed a bracket it didn't
    // open, and 2 that it opened one and left it.
    EXPECT_EQ(g_eng.selBracket.cDepth, 1) << "the outer command's bracket stays open";
    EXPECT_EQ(g_eng.bSelHold, 1);
    const BYTES text = Text();
    const BYTES code = W(0x18D4, 0, {4, 5, 6});
    EXPECT_NE(std::search(text.begin(), text.end(), code.begin(), code.end()), text.end()) << "the colour code is in";
    // Ends the selection in place of the outer command; the depth must drop from 1 to 0, so
    // exactly one bracket was open.
    CmdAppEndModalState();
    EXPECT_EQ(g_eng.selBracket.cDepth, 0);
    g_appEnvSettings.fSelectWords = 0;
    g_lngHooks.pfnCharPair = nullptr;
    g_eng.bSelHold = 0;
    g_eng.bSelHold2 = 0;
    g_eng.doc.wSelection = 0;
}

// Here the token goes through the executor, which asks the state function before the command. That
// changes the outcome for UnderlineStyle 9: run directly it stores 0, but through the executor it
// is refused with kExecBadParams and the text stays as it was.
TEST_F(FormatCodes, TheExecutorRunsTheMembersFromTheCommandTable)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        LONG lValue;
        // Zone 30 scales to 30 * 256 / 100 = 76.8 and is stored as 77. The refused row has no
        // code, so its text must come out unchanged.
        BYTES code;
        int iAnswer;
    } rows[] = {
        {"Justification", 0x00A3, 2, W(0x05D3, 0, {2}), kExecDone},
        {"UnderlineStyle 9 is refused by its state function", 0x0429, 9, {}, kExecBadParams},
        {"HyphenationZoneLeft 30", 0x009E, 30, W(0x02D3, 0, {77}), kExecDone},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab")}, 0);
        CQMToken tok(row.wNumber);
        Fill(tok, {{'i', row.lValue}});
        EXPECT_EQ(TokExecProductCommand(&tok), row.iAnswer);
        ExpectText({row.code, Ch("ab")});
    }
}

TEST_F(FormatCodes, SingleBytesRunTheWordAndTheAsYouTypeProcessing)
{
    Make({Ch("a"), Ch("b")}, 1);
    g_eng.redraw.flags = 0;
    // With a correction waiting, the command has to run it and ask for the re-check; the second
    // half of the test shows the case without one.
    g_prfTypingSeams.fCorrectionPending = TRUE;
    EngSeamCallsClear();
    EXPECT_EQ(Run(0x004C, {}), 0);
    ExpectText({Ch("a"), B(0x81), Ch("b")});
    const std::vector<std::string> calls = SeamCallNames();
    const std::vector<std::string> want = {"PrfProcessTypedWord", "PrfRunPendingCorrection", "PrfRecheckWordHere"};
    // Other seam calls may come in between. Keeping just the three wanted names, in the order they
    // were made, lets one comparison check both their presence and their sequence.
    std::vector<std::string> seen;
    for (const std::string& s : calls)
        if (std::find(want.begin(), want.end(), s) != want.end())
            seen.push_back(s);
    EXPECT_EQ(seen, want) << "the space ends a word first; a correction then asks for a re-check";
    EXPECT_EQ(g_eng.redraw.flags, 0x0012) << "the line is drawn again";

    // No correction pending: nothing to re-check.
    Make({Ch("a"), Ch("b")}, 1);
    // The flag isn't set again for this half: the run above must have used up the waiting
    // correction, or the re-check would be recorded here too.
    EngSeamCallsClear();
    EXPECT_EQ(Run(0x004D, {}), 0);
    ExpectText({Ch("a"), B(0x82), Ch("b")});
    EXPECT_TRUE(SeamValues("PrfRecheckWordHere").empty());
}

// A language code runs the correction waiting for the word before it (typed in the language
// in force until then) and asks for that word to be checked again; with none waiting, neither.
TEST_F(FormatCodes, ALanguageCodeRunsTheCorrectionWaitingForTheWordBeforeIt)
{
    struct ROW {
        const char* name;
        BOOL fPending;
        // The calls expected from the two filtered names, in order. The correction has to run
        // before the re-check is asked for; an empty list means neither may be called.
        std::vector<std::string> calls;
    } rows[] = {
        {"a correction waits", TRUE, {"PrfRunPendingCorrection", "PrfRecheckWordHere"}},
        {"nothing waits", FALSE, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab"), Ch("cd")}, 1);
        g_prfTypingSeams.fCorrectionPending = row.fPending;
        EngSeamCallsClear();
        EXPECT_EQ(Run(0x00C3, {{'s', 0, u"fr"}}), 0);
        ExpectText({Ch("ab"), W(0x1CD4, 0, {'f', 'r'}), Ch("cd")});
        std::vector<std::string> seen;
        for (const std::string& s : SeamCallNames())
            if (s == "PrfRunPendingCorrection" || s == "PrfRecheckWordHere")
                seen.push_back(s);
        EXPECT_EQ(seen, row.calls);
        EXPECT_FALSE(g_prfTypingSeams.fCorrectionPending) << "no correction is left waiting";
    }
}

TEST_F(FormatCodes, ANamedRegionListsANewStyleNamePacketAndEndsTheSelection)
{
    Make({Ch("ab")}, 0);
    // Set by hand so that the check near the end can see the command clear it.
    g_eng.doc.wSelection = 1;
    EXPECT_EQ(Run(0x03CE, {{'s', 0, u"Region"}, {'i', 1}}), 0);
    // A new name packet (type '[') holds the name; the code's flags 0x81 list it, and its data is
    // the 1 after the list.
    WORD wName = 0;
    // The id of the new packet isn't returned, so the scan takes the lowest id from 1 to 0xFF
    // whose type is '['. Zero serves as "not found", and the assertion below stops the test before
    // it is used.
    for (WORD w = 1; w < 0x100 && wName == 0; ++w)
        if (getPrefixType(m_pArea, w) == 0x5B)
            wName = w;
    ASSERT_NE(wName, 0);
    WCHAR16 wz[8] = {};
    // The answer is the length of the name, 6 for "Region". The limit of 7 in a buffer of 8 zeroed
    // cells leaves at least one zero, so the string built from it ends properly.
    EXPECT_EQ(StyReadNamePacket(wName, wz, 7), 6);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(wz)), u"Region");
    const BYTES text = Text();
    // Fatal, because the slice below reads up to index 10 and would run past the end of a shorter
    // text.
    ASSERT_GE(text.size(), 11u);
    EXPECT_EQ(text[0], 0xD4);
    // The packet's id stands in the code low byte first, which ties the code in the text to the
    // packet found by the scan.
    EXPECT_EQ(BYTES(text.begin() + 4, text.begin() + 11), (BYTES{0x81, 1, BYTE(wName), BYTE(wName >> 8), 1, 0, 1}));
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "the selection was ended";
    // No name: no packet, nothing is inserted.
    Make({Ch("ab")}, 0);
    EXPECT_EQ(Run(0x03CE, {{'s', 0, u""}, {'i', 1}}), 0);
    ExpectText({Ch("ab")});
}

// The state reported is the block state in force at the insertion point: the formatter's.
TEST_F(FormatCodes, BlockProtectWithoutAParameterOnlyReportsTheState)
{
    Make({Ch("ab")}, 0);
    // The two states are no block at all and an open block with both flag bits set. The document
    // is made once, since the command must not change it in either pass.
    for (BYTE bState : {BYTE(0), BYTE(kFmtBlockOpen | kFmtBlockUncrossed)}) {
        SCOPED_TRACE(int(bState));
        g_fmt.settings.bProtect = bState;
        // The token is built here and not through Run, which would discard the result that this
        // test reads.
        CQMToken tok(0x00CB);
        EXPECT_EQ(EdtFormatCodeCommand(&tok), 0);
        ASSERT_NE(tok.m_pResult, nullptr);
        EXPECT_EQ(tok.m_pResult[kTokResultKindAt], kTokResultTypeA);
        // The answer is a plain 0 or 1, although the formatter's byte holds flag bits: whatever
        // non-zero value it has is reported as 1.
        EXPECT_EQ(tok.m_pResult[kTokResultValueAt], bState != 0 ? 1 : 0);
        ExpectText({Ch("ab")});
    }
    g_fmt.settings.bProtect = 0;
}

// The begin goes in only where no block is open, the end only inside one.
TEST_F(FormatCodes, BlockProtectOpensOutsideABlockAndClosesInsideOne)
{
    struct ROW {
        const char* name;
        bool fOpen;   // a protected block open at the insertion point
        LONG lState;
        BYTES code;
    } rows[] = {
        {"on outside a block", false, 1, W(0x26D4, 1, {0, 0})},
        {"off outside a block", false, 0, {}},
        {"off inside a block", true, 0, W(0x27D4, 1, {0, 0})},
        {"on inside a block", true, 1, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab")}, 0);
        // The block is faked through the formatter's state alone, with no begin code in the text,
        // so the expected text holds just what the command adds.
        g_fmt.settings.bProtect = row.fOpen ? BYTE(kFmtBlockOpen | kFmtBlockUncrossed) : 0;
        EXPECT_EQ(Run(0x00CB, {{'i', row.lState}}), 0);
        ExpectText({row.code, Ch("ab")});
    }
    g_fmt.settings.bProtect = 0;
    g_eng.bStateByte26 = 0;
}

// State functions decide whether a command may run with its parameters: 0 accepts, other values
// refuse. In the Advance rows a bad Where or a lone parameter answers 1 and a bad distance 2. A
// distance to the right ends at 0x7FFF, because it is stored signed, while a position for Where 2
// may reach 0x8000.
TEST_F(FormatCodes, StateFunctionsRefuseWhatTheHandlersCannotStore)
{
    struct ROW {
        const char* name;
        std::function<int(CQMToken*)> pfn;
        std::vector<CELL> cells;
        // The limits follow from the stored sizes. A line height takes 0 to 0xFFFF, so -1 and
        // 0x10000 are refused. A zone of 99 scales to 253, but 100 would scale to 256, which
        // doesn't fit one byte.
        int iAnswer;
    } rows[] = {
        {"Suppress 0, 3, 7", EdtSuppressState, {{'i', 0}, {'i', 3}, {'i', 7}}, 0},
        {"Suppress top and bottom", EdtSuppressState, {{'i', 0}, {'i', 1}}, 2},
        {"Suppress a mask with bits 0 and 1", EdtSuppressState, {{'e', 0x03}}, 1},
        {"Suppress a mask with bit 0", EdtSuppressState, {{'e', 0x05}}, 0},
        {"Suppress nothing", EdtSuppressState, {}, 1},
        {"Suppress nine items", EdtSuppressState,
         {{'i', 2}, {'i', 2}, {'i', 2}, {'i', 2}, {'i', 2}, {'i', 2}, {'i', 2}, {'i', 2}, {'i', 2}}, 1},
        {"Suppress an item past 7", EdtSuppressState, {{'i', 2}, {'i', 8}}, 2},
        {"Advance left the most", EdtAdvanceState, {{'i', 0}, {'m', 0x7FFF}}, 0},
        {"Advance left too far", EdtAdvanceState, {{'i', 1}, {'m', 0x8000}}, 2},
        {"Advance to a position past 0x7FFF", EdtAdvanceState, {{'i', 2}, {'x', 0x8000}}, 0},
        {"Advance right past 0x7FFF", EdtAdvanceState, {{'i', 1}, {'x', 0x8000}}, 2},
        {"Advance Where 6", EdtAdvanceState, {{'i', 6}, {'m', 10}}, 1},
        {"Advance one parameter", EdtAdvanceState, {{'i', 0}}, 1},
        {"UnderlineStyle 6", EdtUnderlineStyleState, {{'i', 6}}, 0},
        {"UnderlineStyle 9", EdtUnderlineStyleState, {{'i', 9}}, 1},
        {"LineHeight an inch", EdtLineHeightState, {{'m', 1200}}, 0},
        {"LineHeight 0 asks for the automatic height", EdtLineHeightState, {{'i', 0}}, 0},
        {"LineHeight the most", EdtLineHeightState, {{'i', 0xFFFF}}, 0},
        {"LineHeight past 16 bits", EdtLineHeightState, {{'i', 0x10000}}, 1},
        {"LineHeight negative", EdtLineHeightState, {{'i', -1}}, 1},
        {"LineHeight without its height", EdtLineHeightState, {}, 1},
        {"HyphenationZone 99", EdtHyphenZoneState, {{'i', 99}}, 0},
        {"HyphenationZone 100", EdtHyphenZoneState, {{'i', 100}}, 1},
        {"Language of two letters", EdtLanguageState, {{'s', 0, u"de"}}, 0},
        {"Language of three letters", EdtLanguageState, {{'s', 0, u"deu"}}, 1},
        {"Language empty", EdtLanguageState, {{'s', 0, u""}}, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The same token number serves every row. The functions are called directly, so the table
        // decides which one runs and the number plays no part in choosing it.
        CQMToken tok(0x0064);
        Fill(tok, row.cells);
        EXPECT_EQ(row.pfn(&tok), row.iAnswer);
    }
}

TEST_F(FormatCodes, ColourNamesGiveTheirTableColoursAndOthersBlue)
{
    // Starts as 1, 1, 1, a colour none of the lookups gives, so the zeros expected for black prove
    // that the function wrote them.
    BYTE abRgb[3] = {1, 1, 1};
    const std::u16string black = ColorName(6411);
    const std::u16string fuchsia = ColorName(6452);
    ASSERT_FALSE(black.empty());
    EXPECT_EQ(BarColorByName(reinterpret_cast<LPCWSTR16>(black.c_str()), abRgb), 1);
    EXPECT_EQ(BYTES(abRgb, abRgb + 3), (BYTES{0, 0, 0}));
    EXPECT_EQ(BarColorByName(reinterpret_cast<LPCWSTR16>(fuchsia.c_str()), abRgb), 1);
    EXPECT_EQ(BYTES(abRgb, abRgb + 3), (BYTES{255, 0, 128}));
    // An unknown name answers 0 but still fills the colour, with blue. A caller that ignores the
    // answer therefore gets a defined colour, not the one from the lookup before.
    EXPECT_EQ(BarColorByName(reinterpret_cast<LPCWSTR16>(u"no colour"), abRgb), 0);
    EXPECT_EQ(BYTES(abRgb, abRgb + 3), (BYTES{0, 0, 255}));
    EXPECT_EQ(BarColorByName(nullptr, abRgb), 0);
}

// The data is a flags byte, two bytes per character and a two-byte terminator. Fifty characters
// would need 1 + 100 + 2 = 103 bytes; 44 of them take 1 + 88 + 2 = 91, with the terminator at 89
// and 90.
TEST_F(FormatCodes, ALongOverstrikeKeepsWholeCharactersAndItsTerminator)
{
    const std::u16string fifty(50, u'x');
    BYTE ab[kOverstrikeMaxData] = {};
    EXPECT_EQ(EdtOverstrikeData(reinterpret_cast<const WCHAR16*>(fifty.c_str()), ab), kOverstrikeMaxData);
    EXPECT_EQ(ab[0], 0) << "the flags byte";
    // Character n, counted from 0, has its low byte at 1 + 2n, so the 44th (n = 43) is at 87 and
    // its high byte at 88. A cut in the middle of a character would show here.
    EXPECT_EQ(ab[87], 'x');
    EXPECT_EQ(ab[88], 0) << "the 44th character's high byte";
    EXPECT_EQ(ab[89], 0);
    EXPECT_EQ(ab[90], 0) << "the terminator";
    EXPECT_EQ(ab[2 * 44 - 1], 'x') << "44 characters are kept";
}

TEST_F(FormatCodes, OverstrikeEditReplacesTheNearestOverstrike)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> before;
        size_t iCursor;   // before this piece
        std::initializer_list<BYTES> after;
    } rows[] = {
        {"none: nothing changes", {Ch("a"), Ch("bc")}, 1, {Ch("a"), Ch("bc")}},
        {"one after the insertion point", {Ch("a"), W(0x29D4, 0, {'o', 0, 0, 0}), Ch("b")}, 1,
         {Ch("a"), W(0x29D4, 0, {'n', 0, 0, 0}), Ch("b")}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.before, row.iCursor);
        // The replaced code lies after the insertion point, so the same offset must come back even
        // though the edit had to go to the code and change it.
        const DWORD dwCursor = Cursor();
        // The new text has a single letter, as the old one has, so the code differs in one byte:
        // 'o' becomes 'n', followed by its high byte and the terminator.
        EXPECT_EQ(Run(0x00CE, {{'s', 0, u"n"}}), 0);
        ExpectText(row.after);
        EXPECT_EQ(Cursor(), dwCursor) << "the insertion point returns";
    }
}

}  // namespace
