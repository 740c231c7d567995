// typingatend_test.cpp: text typed at the end of a new document through the engine's typing
// entry, then formatted as the display update formats it: the last line is laid out anew, so a
// hard return gives a second line record and a long paragraph wraps into several; the formatting
// ends at the end of the text.
#include "pagetest.h"

#include "core/token.h"
#include "engine/redrawflags.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "engine/windowglue.h"
#include "format/fmtstate.h"
#include "format/state/widewidth.h"
#include "platform/maker/tpi/tpi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TypingAtEnd : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        g_eng.pDocCur = &g_eng.doc;
        // A new document after its first key: a character between the deletion brackets typing
        // puts around it, laid out once from a reformat request at its start. The brackets are
        // codes the walk back to the line start steps over.
        MakeTextWith(BYTES{0xF1, 0x02, 0x01, 0x00, 0xF1, 'z', 0xF1, 0x03, 0x01, 0x00, 0xF1}, 0);
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
        (void)EngMarkDirty(0);
        FormatToEnd(/*bComplete=*/true);
        ASSERT_EQ(g_eng.doc.dwDirtyStart, 0u) << "the first layout completed the end";
        // Reformatting was last recorded as starting on this page: a typed character asks for
        // a reformat from the cursor rather than stretching the range over itself.
        g_fmt.reformat.iPage = 0;
        // Lines of at most five words "abcd" with their spaces: the sixth word wraps.
        FMTSTATE& f = g_fmt;
        const WORD wWord = WORD(FmtCharWidth('a') + FmtCharWidth('b') + FmtCharWidth('c') + FmtCharWidth('d'));
        f.settings.wMarginLeft = 0;
        f.settings.wMarginRight = WORD(Page()->pageWidth - (5 * wWord + 4 * FmtWideWidth(0x20) + wWord / 2));
        FmtSetLineLimits();
        f.lineReserve = 0;
        g_eng.redraw.flags = 0;
    }
    void TearDown() override
    {
        g_eng.pTypedText = nullptr;
        g_eng.redraw.flags = 0;
        g_eng.pDocCur = nullptr;
        PageTest::TearDown();
    }
    // Types the text as the keyboard does: one typing command for each character.
    static void Type(const std::u16string& s)
    {
        for (char16_t ch : s) {
            const WCHAR16 awz[2] = {WCHAR16(ch), 0};
            CQMToken token(2);
            ASSERT_TRUE(token.SetParamCount(1));
            token.SetParamString(0, awz);
            ASSERT_EQ(EngTypeText(&token), 0);
        }
    }
    // Formats as the display update does, line by line to the end of the text; false when the
    // end is not reached within the budget.
    static bool FormatAsTheDisplayDoes()
    {
        for (int i = 0; i < 200; ++i) {
            if (EngForwardToLineEnd() == kEngLineEndAtTextEnd)
                return true;
        }
        return false;
    }
    // The line records laid out: those before the current one, and the current.
    std::vector<DSPLINE> LineRecords() const
    {
        std::vector<DSPLINE> v;
        const DWORD iCurrent = List(kDspListLines)->iCurrent;
        for (DWORD i = 0; i <= iCurrent; ++i)
            v.push_back(Rec<DSPLINE>(kDspListLines, i));
        EngListSeek(List(kDspListLines), iCurrent);
        return v;
    }
    // The offset of the first occurrence of b in the text.
    DWORD OffsetOf(BYTE b) const
    {
        const BYTES t = TextOf(m_pText);
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] == b)
                return DWORD(i);
        }
        ADD_FAILURE() << "no byte " << int(b) << " in the text";
        return 0;
    }
};

TEST_F(TypingAtEnd, AHardReturnStartsASecondLineBelowTheFirst)
{
    Type(u"abc");
    ASSERT_TRUE(FormatAsTheDisplayDoes()) << "formatting never reached the end of the text";
    Type(std::u16string(1, char16_t(kTpiEnterChar)) + u"xyz");
    ASSERT_TRUE(FormatAsTheDisplayDoes()) << "formatting never reached the end of the text";
    EXPECT_EQ(g_eng.doc.dwDirtyStart, 0u) << "the end was completed";
    EXPECT_TRUE(EngTextCursorAtEnd());
    const std::vector<DSPLINE> lines = LineRecords();
    ASSERT_EQ(lines.size(), 2u) << "one line record for each line";
    EXPECT_EQ(lines[0].textStart, 0u);
    EXPECT_EQ(lines[1].textStart, OffsetOf('x')) << "the second line starts after the return";
    EXPECT_EQ(lines[1].topNormal - lines[0].topNormal, kLine) << "the second line lies a line below";
    EXPECT_EQ(g_fmt.cLines, 1u) << "the first line is counted as formatted";
}

TEST_F(TypingAtEnd, ALongParagraphWrapsIntoLinesOfFiveWords)
{
    std::u16string para;
    for (int i = 0; i < 12; ++i)
        para += u"abcd ";
    para += u"abcd";
    Type(para);
    ASSERT_TRUE(FormatAsTheDisplayDoes()) << "formatting never reached the end of the text";
    EXPECT_EQ(g_eng.doc.dwDirtyStart, 0u);
    const std::vector<DSPLINE> lines = LineRecords();
    ASSERT_EQ(lines.size(), 3u) << "thirteen words: five, five and three";
    const BYTES t = TextOf(m_pText);
    for (size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GT(lines[i].textStart, lines[i - 1].textStart);
        ASSERT_LT(lines[i].textStart, t.size());
        EXPECT_EQ(t[lines[i].textStart], 'a') << "each line starts with a word";
        EXPECT_EQ(lines[i].topNormal - lines[i - 1].topNormal, kLine);
    }
    // Typing on, and a return, keeps the layout going: the fourth line after the return.
    Type(std::u16string(1, char16_t(kTpiEnterChar)) + u"xyz");
    ASSERT_TRUE(FormatAsTheDisplayDoes()) << "formatting never reached the end of the text";
    ASSERT_EQ(LineRecords().size(), 4u);
    EXPECT_EQ(LineRecords()[3].textStart, OffsetOf('x'));
}

}  // namespace
