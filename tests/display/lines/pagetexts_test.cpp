// pagetexts_test.cpp: the page number text, the note continuation messages, a note's number
// and a sub-document drawn into another view, all into the recording view.
#include "display/lines/pagetexts.h"

#include "boxes/edit/lookup.h"
#include "support/shorttextpackets.h"
#include "core/settingreaders.h"
#include "display/driver/drawctx.h"
#include "display/lines/dsppage.h"
#include "display/lines/testfonts.h"
#include "display/lines/textrun.h"
#include "engine/areatest.h"
#include "engine/msgstateseams.h"
#include "engine/numbering.h"
#include "display/dspstate.h"

#include <string>
#include <vector>

namespace {

using STRS = std::vector<std::string>;

// Each character is stored low byte first, the order the packet's text is read in. No ending zero
// is added, so a text made here runs to the end of its packet unless the caller puts a 0 in the
// list.
std::vector<BYTE> Words(std::initializer_list<WCHAR16> w)
{
    std::vector<BYTE> v;
    for (WCHAR16 ch : w) {
        v.push_back(BYTE(ch));
        v.push_back(BYTE(ch >> 8));
    }
    return v;
}

// Zeros are dropped wherever they stand, so a comparison through this helper can't show whether
// the text is terminated; that needs its own check on the vector. Characters from 0x80 up become
// '?', which makes 0x263A read as "?" in the expected strings.
std::string Narrow(const std::vector<WCHAR16>& w)
{
    std::string s;
    for (WCHAR16 ch : w)
        if (ch != 0)
            s += ch < 0x80 ? char(ch) : '?';
    return s;
}

// A page 9000 wide and 15000 high: numbers at 300 from the top or 500 above the bottom with a
// line 200 high, numberX 5000, font 1, colour 4/5/6 at 70; its text in packet 7.
class DspPageTexts : public AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        m_fonts.Install();
        // The message seams and the display settings are globals that outlive one test. TearDown
        // clears the first and puts back the saved copy of the second, so a test may change either
        // freely.
        g_engMsgStateSeams = ENGMSGSTATESEAMS{};
        m_page = DSPPAGE{};
        m_page.pageWidth = 9000;
        m_page.pageHeightPage = 15000;
        m_page.topAreaHeight = 300;
        m_page.bottomAreaHeight = 500;
        m_page.numberLineHeight = 200;
        m_page.numberX = 5000;
        m_page.numberFont = 1;
        m_page.numberAttributes = 0;
        m_page.numberColor[0] = 4;
        m_page.numberColor[1] = 5;
        m_page.numberColor[2] = 6;
        m_page.numberColor[3] = 70;
        m_page.numberText = 7;
        m_page.numbers[0] = 12;
        m_ctx = DRAWCTX{};
        m_ctx.unitDivisor = 1;
        m_ctx.clipBottom = kDcClipUnlimited;   // the whole page may be drawn
        m_ctx.clipRight = 0xFFFF;
        m_savedSettings = g_appDisplaySettings;
        g_appDisplaySettings.dwGuidelineFlags = 0;   // no guides: an erase is one slot 31
        m_ctx.highlightColor[3] = kDcNoHighlight;
        DSPTESTFONTS::UseFont0(m_ctx);
        RecVopReset();
        // The expected calls name objects such as font1 and ctx instead of giving addresses. Where
        // a test resets the log and then compares those names, it tags them again after the reset.
        DSPTESTFONTS::Tag();
    }
    void TearDown() override
    {
        g_appDisplaySettings = m_savedSettings;
        m_texts.Release();
        g_engMsgStateSeams = ENGMSGSTATESEAMS{};
        m_fonts.Remove();
        AreaTest::TearDown();
    }
    // Fills the packet that numberText points to. SetUp leaves it unset, so a test that depends on
    // the wording calls this before it expands or draws the number.
    void Text(std::initializer_list<WCHAR16> w) { m_texts.Set(7, Words(w)); }
    CShortTextPackets m_texts;
    DSPTESTFONTS m_fonts;
    DSPPAGE m_page{};
    DRAWCTX m_ctx{};
    APPDISPLAYSETTINGS m_savedSettings{};
};

// The codes 0xF920 to 0xF923 pick numbers[0] to numbers[3], each written in the style of the same
// index: 3 in lower roman is "iii", 2 in capitals is "B", and 7 with the style left at 0 is "7".
// 0xF924 gives a space, 0xF925 a hyphen, and 0xF926 the document-wide number, where 4 becomes "D".
// A zero ends the text, so the 'z' after it is lost.
TEST_F(DspPageTexts, PageNumberPlaceholdersExpandWithoutLimit)
{
    m_page.numbers[1] = 3;
    m_page.numberStyles[1] = kEngNumRomanLower;
    m_page.numbers[2] = 2;
    m_page.numberStyles[2] = kEngNumUpper;
    m_page.numbers[3] = 7;
    g_dsp.wDocWideNumber = 4;
    g_dsp.bDocWideNumberStyle = kEngNumUpper;
    struct ROW {
        const char* name;
        std::initializer_list<WCHAR16> text;
        std::string want;
    } rows[] = {
        {"the page number", {'P', 'a', 'g', 'e', ' ', 0xF920}, "Page 12"},
        {"the other numbers in their styles", {0xF921, '/', 0xF922, '/', 0xF923}, "iii/B/7"},
        {"space, hyphen and the document-wide number", {0xF925, 0xF924, 0xF926, 0xF925}, "- D-"},
        {"other characters and the end", {'a', 0x263A, 0, 'z'}, "a?"},
        {"an empty text: the page number", {}, "12"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Text(row.text);
        EXPECT_EQ(Narrow(DspPageNumberText(&m_page)), row.want);
    }
    // Fifty numbers in the longest style expand whole: nothing is cut.
    m_page.numbers[0] = 3888;
    // 3888 takes 15 roman letters, so fifty placeholders grow from 100 bytes of packet text to 750
    // characters. A fixed buffer sized from the stored text would cut this short.
    m_page.numberStyles[0] = kEngNumRomanUpper;
    std::vector<BYTE> fifty(100, 0);
    for (size_t i = 0; i < 100; i += 2) {
        // 0x20 then 0xF9 is the placeholder 0xF920, low byte first.
        fifty[i] = 0x20;
        fifty[i + 1] = 0xF9;
    }
    m_texts.Set(7, fifty);
    const std::vector<WCHAR16> text = DspPageNumberText(&m_page);
    std::string want;
    for (int i = 0; i < 50; ++i)
        want += "MMMDCCCLXXXVIII";
    EXPECT_EQ(Narrow(text), want);
    // Narrow has dropped the zeros, so the ending zero is checked on the vector itself.
    EXPECT_EQ(text.back(), 0);
}

// The kind sets both the edge and the side. At the top y is 300 + 7 = 307; at the bottom it is
// 15000 - 500 - 200 + 7 = 14307. In x the text starts at 5000, is centred on it (5000 - 50) or
// ends at it (5000 - 100). Kinds 4 and 8 end at numberX on page 1 and start there on page 2; kinds
// 9 and 10 do the reverse. The page looked at is numbers[0].
TEST_F(DspPageTexts, PageNumberStandsWhereItsKindPutsIt)
{
    // "abcdefghij" is 100 wide; the context's line offset is 7.
    Text({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'});
    const BYTE abOffset[2] = {7, 0};
    // The context holds a pointer to the two offset bytes, not the value, so the array must
    // outlive every draw in this test. The array is const, so the cast relies on the drawing just
    // reading through it.
    m_ctx.lineOffset = const_cast<BYTE*>(abOffset);
    struct ROW {
        BYTE kind;
        WORD page;
        LONG x;
        LONG y;
    } rows[] = {
        {1, 1, 5000, 307},  {2, 1, 4950, 307},  {3, 1, 4900, 307},  {4, 1, 4900, 307},  {4, 2, 5000, 307},
        {9, 1, 5000, 307},  {9, 2, 4900, 307},  {5, 1, 5000, 14307}, {6, 1, 4950, 14307}, {7, 1, 4900, 14307},
        {8, 1, 4900, 14307}, {8, 2, 5000, 14307}, {10, 1, 5000, 14307}, {10, 2, 4900, 14307},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::to_string(row.kind) + " on page " + std::to_string(row.page));
        m_page.numberPosKind = row.kind;
        m_page.numbers[0] = row.page;
        RecVopReset();
        DspDrawPageNumberText(&m_ctx, &m_page, FALSE);
        EXPECT_EQ(RecVopLogOf({"SetPenPosition"}),
                  STRS{"SetPenPosition(" + std::to_string(row.x) + ", " + std::to_string(row.y) + ")"});
    }
    // 0 and 11 lie just outside the kinds that have a place. Erasing is asked for here, so the
    // empty log shows that the band is left alone too, not just the text.
    for (BYTE bKind : {BYTE(0), BYTE(11)}) {
        m_page.numberPosKind = bKind;
        RecVopReset();
        DspDrawPageNumberText(&m_ctx, &m_page, TRUE);
        EXPECT_TRUE(RecVopLog().empty()) << int(bKind);
    }
}

TEST_F(DspPageTexts, PageNumberErasesItsBandAndDrawsInItsOwnState)
{
    Text({'P', 0xF920});
    m_page.numberPosKind = 1;
    // These flags and the forced attribute belong to the text around the number. The number must
    // be drawn without them, and the context must have them back afterwards.
    m_ctx.displayFlags = kDcDispHighlight | kDcDispKerning;
    m_ctx.forcedAttributes = 0x0008;
    struct ROW {
        const char* name;
        WORD viewMode;
        BOOL erase;
        STRS calls;
    } rows[] = {
        {"on screen, erased first", kVwViewDraft, TRUE,
         {"FillBackground(ctx, 0, 300, 9000, 200)", "SetFont(font1)", "SetTextColor(4, 5, 6, 70)",
          "SetPenPosition(5000, 300)", "SegmentMove(0, 0, 0, 0)", "SetJustification(0, 0, 65535, 0, 0)",
          "TextOut(3, \"P12\")"}},
        {"printing, not erased", kDspViewModePrint, FALSE,
         {"SetFont(font1)", "SetTextColor(4, 5, 6, 70)", "SetPenPosition(5000, 300)",
          "SetJustification(0, 5000, 0, 0, 0)", "TextOut(3, \"P12\")", "LineEnded()"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_fonts.view.wViewMode = row.viewMode;
        // The print row uses a different operations table, and its expected calls differ as well:
        // SetJustification gets other arguments, no SegmentMove comes before it, and LineEnded
        // follows the text.
        m_fonts.view.ops = row.viewMode == kDspViewModePrint ? RecVopTableWithLeader() : RecVopTable();
        DSPTESTFONTS::UseFont0(m_ctx);
        RecVopReset();
        DSPTESTFONTS::Tag();
        DspDrawPageNumberText(&m_ctx, &m_page, row.erase);
        EXPECT_EQ(RecVopLogOf({"FillBackground", "SetFont", "SetTextColor", "SetPenPosition", "SegmentMove",
                               "SetJustification", "TextOut", "LineEnded"}),
                  row.calls);
        // The first call shows the state the number is drawn in: its own attributes of 0, although
        // the context forces 0x0008. Later SetAttributes calls are not judged here.
        EXPECT_EQ(RecVopLogOf({"SetAttributes"}).front(), "SetAttributes(0, 4)") << "no highlight, nothing forced";
        EXPECT_EQ(m_ctx.displayFlags, kDcDispHighlight | kDcDispKerning);
        EXPECT_EQ(m_ctx.forcedAttributes, 0x0008);
    }
}

// Reading skips everything before the '$' style code, so "xx" and the "3" behind the '#' code stay
// out. Inside the number 0x80 comes out as a space and 0x84 as a hyphen. Where neither a kind-11
// end nor a line end follows, the packet's end closes the number.
TEST_F(DspPageTexts, NoteNumberIsReadFromItsStyleCodeToItsEnd)
{
    const BYTES styleCode = W(0x0ADD, 0, {'$'});
    const BYTES otherStyle = W(0x0ADD, 0, {'#'});
    const BYTES endCode = W(0x09D4, 0, {11});
    struct ROW {
        const char* name;
        BYTES text;
        BOOL draw;
        STRS out;
    } rows[] = {
        {"up to the kind-11 end", Txt({Ch("xx"), styleCode, Ch("1"), B(0x80), Ch("a"), endCode, Ch("zz")}), TRUE,
         {"TextOut(3, \"1 a\")"}},
        {"up to a line end", Txt({styleCode, Ch("2"), B(0x84), Ext(0x0041), B(0xCC), Ch("zz")}), TRUE,
         {"TextOut(3, \"2-A\")"}},
        {"another style code does not start it", Txt({otherStyle, Ch("3"), styleCode, Ch("4")}), TRUE,
         {"TextOut(1, \"4\")"}},
        {"a segment end flushes", Txt({styleCode, Ch("5"), B(0x88), Ch("6")}), TRUE,
         {"TextOut(1, \"5\")", "TextOut(1, \"6\")"}},
        {"without the draw flag nothing is drawn", Txt({styleCode, Ch("7")}), FALSE, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const WORD wNote = TextPacket(row.text);
        RecVopReset();
        DspDrawNoteNumber(&m_ctx, wNote, row.draw, 100);
        EXPECT_EQ(RecVopLogOf({"TextOut"}), row.out);
    }
    // Attribute and font codes act even without the draw flag: the fonts are set up.
    const WORD wNote = TextPacket(
        Txt({styleCode, F(0xF2, {3}), F(0xF3, {5}), F(0xF3, {0}), W(0x1AD4, 0, {0, 0, 0, 0, 1, 0}), Ch("8")}));
    // Starting from 0x0001, setting bit 3 gives 0x0009, clearing bit 5 changes nothing and
    // clearing bit 0 leaves 0x0008. Bit 5 is there to catch a clear that toggles instead.
    m_ctx.attributes = 0x0001;
    m_ctx.fontId = 0;
    DspDrawNoteNumber(&m_ctx, wNote, FALSE, 100);
    EXPECT_EQ(m_ctx.attributes, 0x0008) << "0xF2 sets bit 3, 0xF3 clears bit 0 and leaves bit 5 clear";
    EXPECT_EQ(m_ctx.fontId, 1);
    // A missing packet reads nothing; the context's reader stays.
    const CODEREADER before = m_ctx.reader;
    RecVopReset();
    DspDrawNoteNumber(&m_ctx, 99, TRUE, 100);
    EXPECT_TRUE(RecVopLogOf({"TextOut"}).empty());
    EXPECT_EQ(m_ctx.reader.dwChunkOffset, before.dwChunkOffset);
}

TEST_F(DspPageTexts, ContinuationMessagesStandAboveAndBelowTheirNote)
{
    g_engMsgStateSeams.fPresent = TRUE;
    // The context must take this state over for the message, so 0x0002 is expected in it after
    // drawing, whatever attributes it held before.
    g_engMsgStateSeams.state.attributes = 0x0002;
    g_engMsgStateSeams.state.textColor[3] = 100;
    g_engMsgStateSeams.state.highlightColor[3] = kDcNoHighlight;
    // The '!' style code starts the number and the kind-11 end stops it, so "9" is drawn and the
    // note's own "text" is not.
    const WORD wNote = TextPacket(Txt({W(0x0ADD, 0, {'!'}), Ch("9"), W(0x09D4, 0, {11}), Ch("text")}));
    const BYTE abOffset[2] = {5, 0};
    m_ctx.lineOffset = const_cast<BYTE*>(abOffset);
    struct ROW {
        const char* name;
        BOOL top;
        STRS calls;
    } rows[] = {
        // "Item 61" after the note's number at x.
        {"above a continued note", TRUE, {"SetPenPosition(1000, 2005)", "TextOut(1, \"9\")", "TextOut(7, \"Item 61\")"}},
        // "Item 60" is 87 wide: it ends at 1000 + 3000.
        {"below a note that continues", FALSE, {"SetPenPosition(3913, 2005)", "TextOut(7, \"Item 60\")"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        RecVopReset();
        // Both messages stand on 2000 + 5 = 2005. The upper one starts at x with the number first;
        // the lower one is set flush right without a number, at 1000 + 3000 - 87 = 3913.
        DspDrawContinuation(&m_ctx, wNote, 1000, 2000, 3000, row.top);
        EXPECT_EQ(RecVopLogOf({"SetPenPosition", "TextOut"}), row.calls);
        EXPECT_EQ(m_ctx.baselineY, 2005);
        EXPECT_EQ(m_ctx.attributes, 0x0002) << "the message's text state";
    }
}

TEST_F(DspPageTexts, SubDocumentIsDrawnIntoAnotherViewWhichIsLeftAsItWas)
{
    VIEWSTATE other{};
    other.ops = RecVopTable();
    other.wViewMode = kVwViewPage;
    RecVopTag(&other, "other");
    VIEWSTATE* const pCurrent = g_dsp.pView;
    (void)DspDrawSubDocToView(5, &other, 100, 200, 3000, 4000);
    const STRS log = RecVopLog();
    // The slices below take five entries from the front and two from the back; a shorter log would
    // make them run out of range, so this has to stop the test.
    ASSERT_GE(log.size(), 5u);
    // The origin moves to 100, 200 before the clip is set, which is why the clip rectangle starts
    // at 0, 0 and carries just the width and height.
    EXPECT_EQ(STRS(log.begin(), log.begin() + 5),
              (STRS{"BeginDraw(other)", "PrepareDC()", "SetPageOrigin(100, 200)", "PushClip()",
                    "SetClipRect(0, 0, 3000, 4000)"}));
    EXPECT_EQ(STRS(log.end() - 2, log.end()), (STRS{"PopClip()", "EndDraw()"}));
    EXPECT_EQ(other.wViewMode, kVwViewPage);
    // The drawing may switch the current view while it works, but the view and the open clip limit
    // must be back when it returns, or later drawing would go to the wrong view or be cut.
    EXPECT_EQ(g_dsp.pView, pCurrent);
    EXPECT_EQ(g_dsp.dwDrawClipHigh, 0xFFFFFFFFu);
    EXPECT_EQ(DspDrawSubDocToView(5, nullptr, 0, 0, 1, 1), 0);
}

}  // namespace
