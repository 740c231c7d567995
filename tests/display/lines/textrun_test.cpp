// textrun_test.cpp: the line drawer's text runs: run lengths, font changes, explicit widths,
// two-byte views, coverage of the width tables and the mapping of characters a font lacks.
#include "display/lines/textrun.h"

#include "display/driver/drawctx.h"
#include "display/viewstate.h"
#include "engine/enginetest.h"
#include "platform/maker/qstr/charset.h"
#include "format/fonts/fontcache.h"
#include "support/recordingviewops.h"
#include "display/lines/testfonts.h"
#include "display/dspstate.h"

#include <string>
#include <vector>

namespace {

// The test fonts and the recording view, and a context drawing in font 0.
class DspTextRun : public EngineTest {
protected:
    // The base engine state comes up first. Then the test fonts are installed and the context is
    // pointed at font 0, so each test starts with a context that can draw.
    void SetUp() override
    {
        EngineTest::SetUp();
        m_fonts.Install();
        DSPTESTFONTS::UseFont0(m_ctx);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the fonts go while the engine state still stands.
        m_fonts.Remove();
        EngineTest::TearDown();
    }
    // Feeds the text one character at a time and does not flush, so whatever the run still holds
    // stays pending until DspRunFlush.
    void Put(const std::u16string& s)
    {
        for (char16_t ch : s)
            DspRunPutChar(&m_ctx, WCHAR16(ch));
    }

    DSPTESTFONTS m_fonts;
    // An alias of the view inside m_fonts, not a copy, so flags set through it change the
    // fixture's own view. m_fonts is declared before it because the initialiser names it.
    VIEWSTATE& m_view = m_fonts.view;
    DRAWCTX m_ctx{};
};

TEST_F(DspTextRun, RunsHoldAtMost256BytesAndAnEmptyRunSendsNothing)
{
    DspRunFlush(&m_ctx, 0);
    EXPECT_TRUE(RecVopLog().empty()) << "an empty run";
    // 300 characters are 256 + 44: the run sends itself once when 256 bytes are reached, and the
    // remaining 44 wait for the explicit flush.
    Put(std::u16string(300, u'a'));
    DspRunFlush(&m_ctx, 1);
    const auto log = RecVopTakeOf({"TextOut", "TextOutWidths"});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].substr(0, 12), "TextOut(256,");
    EXPECT_EQ(log[1], "TextOut(44, \"" + std::string(44, 'a') + "\")");
    EXPECT_EQ(g_dsp.runLen, 0);
}

TEST_F(DspTextRun, AFontChangeFlushesAtTheChange)
{
    Put(u"ab");
    // Only the context's slot changes here; nothing is flushed by hand. The next character put has
    // to notice the change, send "ab" and select font1 before it starts the new run, or "ab" would
    // come out in the wrong font.
    m_ctx.fontSlot = 1;
    Put(u"cd");
    DspRunFlush(&m_ctx, 0);
    EXPECT_EQ(RecVopTakeOf({"TextOut", "SetFont"}),
              (std::vector<std::string>{"TextOut(2, \"ab\")", "SetFont(font1)", "TextOut(2, \"cd\")"}));
}

TEST_F(DspTextRun, ExplicitWidthsGoToSlot30AndTheCountIsCleared)
{
    m_view.bTextFlags = kVwTextWidths;
    // 'a' from the table, a space the space width, 'q' uncovered (measured alone: the average
    // width), set 36 from range 15 as its two bytes and a zero width, set 39 in a font of kind 0
    // unmapped: a space.
    for (WCHAR16 ch : {WCHAR16('a'), WCHAR16(' '), WCHAR16('q'), WCHAR16(0x2421), WCHAR16(0x2721)})
        DspRunPutChar(&m_ctx, ch);
    DspRunFlush(&m_ctx, 1);
    const auto log = RecVopTakeOf({"TextOut", "TextOutWidths"});
    ASSERT_EQ(log.size(), 1u);
    // Five characters make six bytes, with one width for each byte. 0x2421 gives '$' (0x24) with
    // width 30 and '!' (0x21) with width 0, so the pair advances by 30 only once. The final 1 is
    // the argument given to the flush.
    EXPECT_EQ(log[0], "TextOutWidths(6, \"a q$! \", [10, 7, 12, 30, 0, 7], 1)");
    EXPECT_EQ(g_dsp.runWidthCount, 0);

    // The widths flag of the view is still set here, so the missing table alone decides which
    // output call is used.
    m_ctx.widthTable = kDspNoWidthTable;
    Put(u"ab");
    DspRunFlush(&m_ctx, 0);
    EXPECT_EQ(RecVopTakeOf({"TextOut", "TextOutWidths"}), (std::vector<std::string>{"TextOut(2, \"ab\")"}))
        << "without a width table the run goes to slot 29";
}

TEST_F(DspTextRun, TwoByteViewsCountCharacters)
{
    // The view flag governs how the drawer stores its text, and the recorder's setting below has
    // to agree with it. The length logged is 3, the characters, not the 6 bytes they take.
    m_view.bTextFlags = kVwTextTwoByte;
    RecVopConfig().twoByteText = true;
    Put(u"abc");
    DspRunFlush(&m_ctx, 0);
    EXPECT_EQ(RecVopTakeOf({"TextOut"}), (std::vector<std::string>{"TextOut(3, \"abc\")"}));
}

TEST_F(DspTextRun, CoverageOfTheWidthTable)
{
    const WIDTHREC* pTable = static_cast<const WIDTHREC*>(DAMlock(&m_fonts.widths, 0));
    struct ROW {
        const char* name;
        BYTE set, code;
        // 0 means covered and 1 means not covered. The width is compared only for covered
        // characters.
        int answer;
        WORD width;
    } rows[] = {
        {"set 0 directly", 0, 'a', 0, 10},
        {"a zero entry is not covered", 0, 'q', 1, 0},
        {"set 36 is range 15", 36, 0x23, 0, 30},
        {"a code below its range", 36, 0x20, 1, 0},
        {"a code past its range", 36, 0x21 + 94, 1, 0},
        {"set 37 is range 16, empty here", 37, 0x23, 1, 0},
        {"sets 15 to 35 never", 20, 0x23, 1, 0},
        {"sets above 38 never", 39, 0x23, 1, 0},
    };
    // A set from 36 on uses the range numbered 21 lower, so 36 is range 15 and 37 is range 16. The
    // code 0x21 + 94 is 0x7F, one past 0x7E, the last of 94 codes that start at 0x21.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        WORD w = 0;
        EXPECT_EQ(DspCharInFont(pTable, row.set, row.code, &w), row.answer);
        if (row.answer == 0) {
            EXPECT_EQ(w, row.width);
        }
    }
    WORD w = 0;
    EXPECT_EQ(DspCharInFont(nullptr, 0, 'a', &w), 1) << "no table";
}

TEST_F(DspTextRun, Range16EntriesFollowTheEarlierRanges)
{
    // Ranges 15 and 16 of 94 codes from 0x21: character (37, 0x23) is entry 224 after the head.
    std::vector<BYTE> table(128 + 2 * 94, 0);
    // 128 entries come first, then the 94 of range 15, then 0x23 - 0x21 = 2 into range 16: 128 +
    // 94 + 2 = 224. The 128 is a fixed lead, since the counts of the ranges before 15 are all zero
    // here.
    table[224] = 55;
    WIDTHREC w{};
    w.setFirst[15] = w.setFirst[16] = 0x21;
    w.setCount[15] = w.setCount[16] = 94;
    w.table = table.data();
    w.cbTable = DWORD(table.size());
    WORD wWidth = 0;
    ASSERT_EQ(DspCharInFont(&w, 37, 0x23, &wWidth), 0);
    EXPECT_EQ(wWidth, 55);
}

TEST_F(DspTextRun, MappingSubstitutesConvertsAndReplaces)
{
    // The ideograph one: a wide character the test font does not cover, 0x88EA in Shift-JIS.
    const WCHAR16 wIdeograph = CsFromUnicode(U'\u4E00');
    // Sets above 38 are never covered by a width table, so this guard makes sure that the
    // ideograph rows below reach the conversion or the replacement.
    ASSERT_GT(wIdeograph >> 8, 38);
    constexpr WORD kScreen = kVwViewDraft;
    constexpr WORD kPrint = kDspViewModePrint;
    struct ROW {
        const char* name;
        WORD viewMode;
        BYTE kind;
        WCHAR16 in;
        int answer;
        WCHAR16 out;
    } rows[] = {
        {"kind 1: 1036 is the backslash", kScreen, 1, 1036, 0, 92},
        {"kind 2: 1110 is the backslash", kScreen, 2, 1110, 0, 92},
        {"kind 0 leaves 1036 alone (set 4 is drawn directly)", kScreen, 0, 1036, 0, 1036},
        {"a covered character", kScreen, 0, 'a', 0, 'a'},
        {"set 11 with kind bit 0x01 when printing", kPrint, 1, 0x0B05, 0, 0x0B05},
        {"set 11 otherwise fails", kPrint, 2, 0x0B05, 1, 0},
        {"an uncovered wide character in the code page of kind 1", kScreen, 1, wIdeograph, 0, 0x88EA},
        {"not converted when printing: the replacement of kind 1", kPrint, 1, wIdeograph, 0, 0x81A0},
        {"of kind 2", kPrint, 2, wIdeograph, 0, 0xA1E0},
        {"of kind 4", kPrint, 4, wIdeograph, 0, 0xA1F5},
        {"of kind 8", kPrint, 8, wIdeograph, 0, 0xA1BC},
        {"no Western character: a kind without a replacement fails", kScreen, 0, wIdeograph, 1, 0},
        {"sets 15 to 35 fail", kScreen, 1, 0x1421, 1, 0},
    };
    // The high byte of a character is its set: 1036 is 0x040C and 1110 is 0x0456, both in set 4,
    // and 0x1421 is in set 20. The rows vary only the view mode and the font's kind; the font slot
    // stays the same.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_view.wViewMode = row.viewMode;
        m_ctx.fontCharSet = row.kind;
        WCHAR16 out = 0;
        // Preset to a value that is not the context's slot, so the comparison below shows that the
        // slot is written on success and on failure alike.
        WORD wSlot = 0xFFFF;
        EXPECT_EQ(DspMapChar(&m_ctx, row.in, &out, &wSlot), row.answer);
        EXPECT_EQ(wSlot, m_ctx.fontSlot);
        if (row.answer == 0) {
            EXPECT_EQ(out, row.out);
        }
    }
}

TEST_F(DspTextRun, DoubleByteReplacementOnASingleByteViewAddsAZeroWidth)
{
    m_view.bTextFlags = kVwTextWidths;
    m_view.wViewMode = kDspViewModePrint;
    m_ctx.fontCharSet = 1;
    // 0x2821 is in set 40, which no width table covers, and a printing view does not convert it.
    // Kind 1 therefore puts its replacement 0x81A0, as the bytes 0x81 and 0xA0 with the widths 40
    // and 0.
    DspRunPutChar(&m_ctx, 0x2821);
    m_ctx.fontCharSet = 2;
    DspRunPutChar(&m_ctx, 0x0B05);   // set 11 in kind 2 fails: a space
    DspRunFlush(&m_ctx, 0);
    EXPECT_EQ(RecVopTakeOf({"TextOutWidths"}),
              (std::vector<std::string>{"TextOutWidths(3, \"\\u0081\\u00A0 \", [40, 0, 7], 0)"}))
        << "lead byte first, then its zero width; a failed mapping is a space";
}

}  // namespace
