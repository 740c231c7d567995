// papersize_test.cpp: paper-size codes put into a text by name or by measures, their state
// function, and envPaperSizeType read back from the code in force.
#include "engine/instest.h"

#include "commands/papersize.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/tokenparam.h"
#include "format/codestep.h"
#include "print/paper.h"
#include "print/printsettings.h"
#include "sgml/seams.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Takes paper-size tokens (0x0095) from the parameter check through insertion to the answer read
// back. Fill builds a token, EdtPaperSizeState judges it, PaperSizeSelect puts the code in the
// text, and ToEnd must then pass the code before Ask can report it as the one in force. Program
// settings are released before and after each test, so the printer's forms start from the same
// state.
class PaperSize : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        PrnReleaseProgramSettings();   // the built-in printer's forms, Letter among them
        Make({{'a', 'b'}}, 1);
    }
    void TearDown() override
    {
        PrnReleaseProgramSettings();
        InsTest::TearDown();
    }
    struct ARGS {
        const char16_t* pwzName;   // null: the parameter is left out
        std::vector<LONG> values;  // width, height (1/1200 inch), type, landscape switch
    };
    // The count covers the name even when it is null, so values[i] is parameter i + 1 in either
    // case.
    static void Fill(CQMToken& tok, const ARGS& a)
    {
        (void)tok.SetParamCount(UINT(1 + a.values.size()));
        if (a.pwzName != nullptr)
            (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(a.pwzName));
        for (size_t i = 0; i < a.values.size(); ++i) {
            if (i < 2) {
                (void)tok.SetParamTypeF(UINT(i + 1), a.values[i]);   // a measure in 1/1200 inch
            } else {
                (void)tok.SetParamInteger(UINT(i + 1), a.values[i]);
            }
        }
    }
    // Steps until FmtCodeAdvance answers 0, which carries the position past the inserted code.
    static void ToEnd()
    {
        while (FmtCodeAdvance() != 0) {
        }
    }
    // The six answers of envPaperSizeType: five numbers and the name.
    static std::pair<std::vector<LONG>, std::u16string> Ask()
    {
        // Stays 0 if the query fails to set it. The check on 6 does not stop the function, so the
        // loops below test the count again before reading a cell.
        int cCells = 0;
        TOKENPARAM* p = EdtPaperSizeTypeQuery(0x4028, nullptr, 0, &cCells);
        std::pair<std::vector<LONG>, std::u16string> r;
        EXPECT_EQ(cCells, 6);
        for (int k = 0; k < 5 && k < cCells; ++k)
            r.first.push_back(p[k].GetValue());
        if (cCells == 6) {
            for (auto pw = static_cast<LPCWSTR16>(p[5].GetPointer()); pw != nullptr && *pw != 0; ++pw)
                r.second.push_back(char16_t(*pw));
        }
        // The numbers and the name are copied into r by now, so nothing returned depends on the
        // array.
        EngParamArrayFree(p);
        return r;
    }
};

TEST_F(PaperSize, StateFunctionNamesTheFirstBadParameter)
{
    // An answer of 0 accepts the token; otherwise it is the parameter's number counted from 1, so
    // the width is 2 and the type 4. A name may stand alone, but once a measure is given, width,
    // height and type are needed: stopping after the width answers 2, after the height 3.
    const struct {
        const char* name;
        bool fNoParams;
        ARGS args;
        int nAnswer;
    } rows[] = {
        {"nothing", true, {}, 0},
        {"name alone", false, {u"Letter", {}}, 0},
        {"36 characters", false, {u"abcdefghijabcdefghijabcdefghijabcdef", {}}, 0},
        {"37 characters", false, {u"abcdefghijabcdefghijabcdefghijabcdefg", {}}, 1},
        {"two", false, {u"A", {100}}, 2},
        {"three", false, {u"A", {100, 100}}, 3},
        {"zero width", false, {u"A", {0, 100, 1}}, 2},
        {"zero height", false, {u"A", {100, 0, 1}}, 3},
        {"type 10", false, {u"A", {100, 100, 10}}, 4},
        {"type 255", false, {u"A", {100, 100, 255}}, 0},
        {"five", false, {u"A", {100, 100, 1, 1}}, 0},
        {"six", false, {u"A", {100, 100, 1, 1, 1}}, 6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken tok(0x0095);
        if (!row.fNoParams) {
            Fill(tok, row.args);
        }
        EXPECT_EQ(EdtPaperSizeState(&tok), row.nAnswer);
    }
}

TEST_F(PaperSize, CodesComeFromThePrinterOrTheMeasures)
{
    // Measures wider than high come back turned over with the landscape switch set: 13200 by 10200
    // is answered as 10200 by 13200. The name comes back without its " Landscape" suffix. That
    // suffix takes 10 of the 36 characters allowed, which is why the long name keeps only its
    // first 26.
    const struct {
        const char* name;
        ARGS args;
        std::vector<LONG> answer;   // word, width, height, type, landscape
        std::u16string strName;
    } rows[] = {
        {"unknown name, four parameters", {u"Custom", {6000, 9000, 1}}, {0, 6000, 9000, 1, 0}, u"Custom"},
        {"known name", {u"letter", {}}, {0, 10200, 13200, 1, 0}, u"letter"},
        {"landscape name", {u"Letter Landscape", {}}, {0, 10200, 13200, 1, 1}, u"Letter"},
        {"wider than high", {u"Wide", {13200, 10200, 1}}, {0, 10200, 13200, 1, 1}, u"Wide"},
        {"switch in the fifth", {u"Custom", {6000, 9000, 2, 1}}, {0, 6000, 9000, 2, 1}, u"Custom"},
        {"long name cut before the suffix", {u"abcdefghijabcdefghijabcdefghijabcdef", {13200, 10200, 1}},
         {0, 10200, 13200, 1, 1}, u"abcdefghijabcdefghijabcdef"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new text for each row, so the code of the row before cannot answer for this one.
        Make({{'a', 'b'}}, 1);
        CQMToken tok(0x0095);
        Fill(tok, row.args);
        ASSERT_EQ(EdtPaperSizeState(&tok), 0);
        EXPECT_EQ(PaperSizeSelect(&tok), 0);
        ToEnd();
        const auto answer = Ask();
        EXPECT_EQ(answer.first, row.answer);
        EXPECT_EQ(answer.second, row.strName);
    }
}

TEST_F(PaperSize, LandscapeCodeHoldsTheWiderSizeAsWidthAndTheSuffixedName)
{
    CQMToken tok(0x0095);
    Fill(tok, {u"Wide", {13200, 10200, 1}});
    EXPECT_EQ(PaperSizeSelect(&tok), 0);
    const BYTES text = TextOf(m_pText);
    // The reads below use fixed offsets as far as p[36], so a short text has to end the test here.
    ASSERT_GT(text.size(), 2u + 83u);
    // The code's data after its group, subgroup, size, flags byte and data-size word: index and
    // checksum 0, height, width, type, 1, length.
    const auto itCode = std::find(text.begin(), text.end(), BYTE(0xD1));
    ASSERT_NE(itCode, text.end());
    // Those leading fields take 1 + 1 + 2 + 1 + 2 = 7 bytes.
    const BYTE* p = &*itCode + 7;
    EXPECT_EQ(p[0] | p[1] | p[2], 0);
    // Words are stored low byte first: 10200 is 0x27D8, so p[3] is 0xD8 and p[4] is 0x27. The
    // measures stay as given here; it is the query that turns them over.
    EXPECT_EQ(p[3] | p[4] << 8, 10200);
    EXPECT_EQ(p[5] | p[6] << 8, 13200);
    EXPECT_EQ(p[8], 1);
    EXPECT_EQ(p[9], 14);   // "Wide Landscape"
    std::string name;
    // Each character takes two bytes, and the low one is enough for this ASCII name.
    for (int i = 0; i < p[9]; ++i)
        name.push_back(char(p[10 + 2 * i]));
    EXPECT_EQ(name, "Wide Landscape");

    // An envelope keeps its name; nothing at all is inserted without parameters.
    Make({{'a', 'b'}}, 1);
    CQMToken env(0x0095);
    Fill(env, {u"Env", {13200, 10200, 5}});
    EXPECT_EQ(PaperSizeSelect(&env), 0);
    ToEnd();
    EXPECT_EQ(Ask().second, u"Env");
    Make({{'a', 'b'}}, 1);
    CQMToken none(0x0095);
    EXPECT_EQ(PaperSizeSelect(&none), 0);
    EXPECT_EQ(TextOf(m_pText), (BYTES{'a', 'b'}));
}

TEST_F(PaperSize, InsertionPointComesBackAfterTheCodeOnceTheLineIsFormatted)
{
    const struct {
        const char* name;
        BOOL fSgml;     // SGML editing takes the code instead of the text
        DWORD cbCode;   // bytes the text gains
    } rows[] = {
        {"written into the text", FALSE, 2 + kEdtPaperCodeBytes + 7},
        {"passed on", TRUE, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Make({{'a', 'b', 'c', 'd'}}, 1);
        // On only around the insertion: it is reset before the text is measured, so it cannot leak
        // into a later row or test.
        g_sgcSeams.fEditingActive = row.fSgml;
        // Between "b" and "c", so the expected offset of 2 + cbCode is the place straight after
        // the code, with "c" next.
        GoTo(2);
        // Compared afterwards to show that any mark taken during the insertion was given back.
        const BYTE cMarks = g_eng.pfx.marks.cInUse;
        CQMToken tok(0x0095);
        Fill(tok, {u"Custom", {6000, 9000, 1}});
        EXPECT_EQ(PaperSizeSelect(&tok), 0);
        g_sgcSeams.fEditingActive = FALSE;
        EXPECT_EQ(EngTextLength(), 4 + row.cbCode);
        EXPECT_EQ(EngTextCursorOffset(), 2 + row.cbCode);
        EXPECT_EQ(g_eng.pfx.marks.cInUse, cMarks);
    }
}

} // namespace
