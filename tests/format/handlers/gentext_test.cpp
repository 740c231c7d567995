// gentext_test.cpp: the generated-text codes and their converters: page-number format, named
// characters, file name and date format.
#include "format/handlers/handlertest.h"

#include "boxes/edit/lookup.h"
#include "support/shorttextpackets.h"
#include "core/app.h"
#include "engine/charconv.h"
#include "engine/resstring.h"
#include "platform/win/heap.h"
#include "engine/internal.h"
#include "files/docnamefixture.h"
#include "format/handlers/gentext.h"
#include "format/interp/interp.h"
#include "support/dlgsupport.h"
#include "support/celldate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the handlers that turn a code into text of their own: page-number format, named
// character, file name and date. A test puts one code at the cursor with MakeAt and calls its
// handler. It then reads the result either as characters from g_fmt.genText or as engine codes
// through EngConvertedCodes, which runs the converter in force. Converter and name provider are
// global state, so TearDown clears both before the next test.
class GenText : public HandlerTest {
protected:
    CShortTextPackets m_texts;   // the page-number texts
    void SetUp() override
    {
        HandlerTest::SetUp();
        EngSetCharNameProvider(nullptr);
    }
    void TearDown() override
    {
        m_texts.Release();
        EngSetCharConverter(nullptr);
        EngSetCharNameProvider(nullptr);
        HandlerTest::TearDown();
    }
    // The interpreter's step over the code after the cursor (its row for 0xD4/0x3E installs the
    // character's converter).
    static void Interpret()
    {
        WORD w = 0;
        ++g_fmt.interpDepth;
        (void)FmtInterpretCode(*EngCurText().pGapEnd, &w);
    }
    static BYTES Converted()
    {
        UINT cb = 0;
        const BYTE* p = EngConvertedCodes(&cb);
        return BYTES(p, p + cb);
    }
    // Low byte first, as the text packets and code data here hold their characters: 0xF924 becomes
    // 24 F9.
    static BYTES Words(std::initializer_list<WCHAR16> chars)
    {
        BYTES v;
        for (WCHAR16 ch : chars) {
            v.push_back(BYTE(ch));
            v.push_back(BYTE(ch >> 8));
        }
        return v;
    }
    static BYTES WordsOf(const std::u16string& s)
    {
        BYTES v;
        for (char16_t ch : s) {
            v.push_back(BYTE(ch));
            v.push_back(BYTE(ch >> 8));
        }
        return v;
    }
    // Reads up to the first zero, or the whole buffer when it holds none, so anything left behind
    // a terminator is not seen.
    static std::u16string GenString()
    {
        std::u16string s;
        for (WCHAR16 ch : g_fmt.genText) {
            if (ch == 0)
                break;
            s += char16_t(ch);
        }
        return s;
    }
};

TEST_F(GenText, PageNumberConverterTurnsTheFormatIntoCodes)
{
    // The page refers to its text by number, so this has to be the 7 that m_texts is filled under.
    Page()->numberText = 7;
    m_texts.Set(7, Words({'P', 0x20, 0xF924, 0xF925, 0xF921, 0xF926, 0x263A, 0, 'Z'}));
    MakeAt({W(0x40D4), Ch("a")});
    EXPECT_EQ(FmtPageNumberFormatCode(0, nullptr, nullptr), ActMove);
    // In order, P stays, 0x20 becomes 0x80, 0xF924 becomes 0x81 and 0xF925 becomes 0x84. 0xF921
    // and 0xF926 each become a pair of 0xDA codes, subgroups 6 and 7 for the one, 0x14 and 0x15
    // for the other.
    BYTES expected = {'P', 0x80, 0x81, 0x84};
    for (BYTE bSub : {BYTE(6), BYTE(0x14)}) {
        const BYTES first = V(0xDA, bSub, 0, {0});
        const BYTES second = V(0xDA, BYTE(bSub + 1));
        // The first code of a pair carries one data byte and the second none, hence 11 bytes
        // against 10.
        ASSERT_EQ(first.size(), 11u);
        ASSERT_EQ(second.size(), 10u);
        expected.insert(expected.end(), first.begin(), first.end());
        expected.insert(expected.end(), second.begin(), second.end());
    }
    // 0x263A goes out as its two bytes, low one first, between 0xF0 marks. The Z behind the zero
    // must not appear.
    expected.insert(expected.end(), {0xF0, 0x3A, 0x26, 0xF0});   // no map holds it; 0 ends
    EXPECT_EQ(Converted(), expected);
    EXPECT_EQ(g_fmt.pfnCharConverter, &FmtPageNumberConverter);
    // The codes are measured onto the line: a letter, the soft and the hard space.
    m_texts.Set(7, Words({'p', 0x20, 0xF924}));
    g_fmt.lineWidth = 1000;
    EXPECT_EQ(FmtPageNumberFormatCode(0, nullptr, nullptr), ActMove);
    // The letter takes 27 units and each space 25, 77 in all, so the line grows from 1000 to 1077.
    EXPECT_EQ(g_fmt.genWidth, (10 + 15 + 2) + 25 + 25);
    EXPECT_EQ(g_fmt.lineWidth, 1000 + g_fmt.genWidth);
    // Replaying installs nothing.
    EngSetCharConverter(nullptr);
    // A first argument of 1 is a replay. The converter must be null after it, where the layout
    // calls above put FmtPageNumberConverter in force.
    EXPECT_EQ(FmtPageNumberFormatCode(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.pfnCharConverter, nullptr);
}

TEST_F(GenText, NamedCharactersTakeTheirNamesByRange)
{
    ASSERT_TRUE(DlgTestUseResources(""));
    // Answers for 0xFA05 alone and writes no terminator, so the name ends after "Ok" only if the
    // caller's buffer already ends it there.
    EngSetCharNameProvider([](WCHAR16 ch, LPWSTR16 pwz) -> BOOL {
        if (ch != 0xFA05)
            return FALSE;
        pwz[0] = 'O';
        pwz[1] = 'k';
        return TRUE;
    });
    struct ROW { const char* name; WCHAR16 ch; std::string text; };
    const ROW rows[] = {
        {"tab", 0x0009, "Tab"},
        {"hard return", 0x000A, "Hard Return"},
        {"paragraph end", 0x000D, "Paragraph End"},
        {"0x0B has an empty name", 0x000B, ""},
        {"page number", 0xF920, "Page Number"},
        {"volume number", 0xF923, "Volume Number"},
        {"total pages", 0xF926, "Total Pages"},
        {"another page character has no name", 0xF924, ""},
        {"the provider's name", 0xFA05, "Ok"},
        {"the provider has none", 0xFA06, ""},
        {"the name table holds none", 0xFB10, ""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        MakeAt({W(0x3ED4, 0, {BYTE(r.ch), BYTE(r.ch >> 8)}), Ch("a")});
        Interpret();
        // The character itself stays first in genText even when its name is empty; the name
        // appears only on conversion.
        EXPECT_EQ(g_fmt.genText[0], r.ch);
        EXPECT_EQ(Converted(), BYTES(r.text.begin(), r.text.end()));
    }
}

TEST_F(GenText, FileNameLosesTheDocumentManagementPrefixAndIsStoredWhenItChanged)
{
    CTestDocName docName;
    // The prefix up to and including "odma\" has to go, and the forward slashes have to come out
    // as backslashes.
    docName.Set(u"@dadEDADAR\\::odma\\lib/doc/7");
    MakeAt({W(0x2ED4, 0, {0x01}), Ch("a")});
    EXPECT_EQ(FmtFileNameCode(0, nullptr, nullptr), ActMove);
    const std::u16string shown = u"lib\\doc\\7";
    EXPECT_EQ(GenString(), shown);
    // The saved area is a character count in a word, then the characters without a terminator. For
    // the nine characters of lib\doc\7 that is 09 00 and 18 more bytes.
    BYTES saved = {BYTE(shown.size()), 0};
    const BYTES chars = WordsOf(shown);
    saved.insert(saved.end(), chars.begin(), chars.end());
    EXPECT_EQ(Saved(), saved);
    EXPECT_EQ(Converted(), BYTES({'l', 'i', 'b', '\\', 'd', 'o', 'c', '\\', '7'}));
    EXPECT_EQ(g_eng.redraw.flags & 0x0012, 0x0012) << "the line is asked to be drawn again";
    // The same name again leaves the code alone.
    const BYTES before = Text();
    EXPECT_EQ(FmtFileNameCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(Text(), before);
    // The plain name, and no record at all: an empty name.
    MakeAt({W(0x2ED4, 0, {0x00}), Ch("a")});
    EXPECT_EQ(FmtFileNameCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(GenString(), u"7") << "the name after the last folder";
    docName.Clear();
    // The code still holds the saved "7" from the call before, so this also shows that a stored
    // name is replaced by a zero count when the record is gone.
    EXPECT_EQ(FmtFileNameCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(Saved(), BYTES({0, 0}));
    EXPECT_EQ(GenString(), u"");
}

TEST_F(GenText, DateFormatCodesTakeTheFormatAndStepBack)
{
    FMTSTATE& f = g_fmt;
    f.dateFormatKey = f.dateLangKey = 0x0409;
    f.dateFormat[0] = 'd';
    f.dateFormat[1] = 0;
    // The data is the key, low byte first, then the format with its terminator: 09 04 64 00 00 00.
    // Key and text both equal what is in force, so the code is redundant.
    BYTES same = {0x09, 0x04};
    const BYTES d = Words({'d', 0});
    same.insert(same.end(), d.begin(), d.end());
    MakeAt({W(0x22D4, 0, same), Ch("a")});
    EXPECT_EQ(FmtDateFormatCode(0, nullptr, nullptr), ActDelete) << "the format in force";
    // A changed format keeps the old one in the saved area; a long one is cut to 63 characters.
    BYTES code = {0x07, 0x00};
    const BYTES longText = WordsOf(std::u16string(80, u'x'));
    code.insert(code.end(), longText.begin(), longText.end());
    code.insert(code.end(), {0, 0});
    MakeAt({W(0x22D4, 0, code), Ch("a")});
    EXPECT_EQ(FmtDateFormatCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(f.dateFormatKey, 0x0007);
    // Building the string from the pointer reads up to a zero, so this also checks that the cut
    // format is terminated right after its 63rd character.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(f.dateFormat.data())), std::u16string(63, u'x'));
    // The old key and terminated text are saved in the same layout as the code's own data, which
    // is what the step back reads to restore them.
    BYTES saved = {0x09, 0x04};
    saved.insert(saved.end(), d.begin(), d.end());
    EXPECT_EQ(Saved(), saved);
    Back();
    EXPECT_EQ(FmtDateFormatBack(nullptr), 0);
    EXPECT_EQ(f.dateFormatKey, 0x0409);
    EXPECT_EQ(f.dateFormat[0], 'd');
    // Without the old terminator, the x characters of the long format would still follow the d.
    EXPECT_EQ(f.dateFormat[1], 0);
}

TEST_F(GenText, DateCodeUsesTheCellsDateFormatInsideATable)
{
    FMTSTATE& f = g_fmt;
    // Equal keys keep the N in place; were they different, the language's default would be loaded
    // over it.
    f.dateFormatKey = f.dateLangKey = 1;
    f.dateFormat[0] = 'N';
    f.dateFormat[1] = 0;
    const TestCellDate cell(u"C", /*fInTable=*/false);
    MakeAt({W(0x20D4), Ch("a")});
    EXPECT_EQ(FmtDateCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(GenString(), u"N");
    EXPECT_EQ(Converted(), BYTES({'N'}));
    g_eng.doc.bTableState = kEngTableIn;
    // The same code is laid out again with only the table state changed, so that alone switches
    // from N to the cell's format.
    EXPECT_EQ(FmtDateCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(GenString(), u"C");
    g_eng.doc.bTableState = 0;
}

TEST_F(GenText, TheLanguagesDefaultFormatIsReloadedWhenTheKeyChanged)
{
    FMTSTATE& f = g_fmt;
    f.dateFormatKey = 1;
    f.dateLangKey = 2;
    f.dateFormat[0] = 'N';
    // Keys 1 and 2 differ, so the call loads the default for key 2 and records that key. It
    // returns g_fmt's own buffer, not a copy, so a later format change shows through the pointer.
    LPCWSTR16 pwz = FmtCurrentDateFormat();
    EXPECT_EQ(f.dateFormatKey, 2);
    EXPECT_EQ(pwz, f.dateFormat.data());
    EXPECT_NE(f.dateFormat[0], 'N') << "the language's default replaced it";
}

// The error callback below captures nothing, so it hands its code to the test through this global.
int g_nNameError = 0;

TEST_F(GenText, AProviderWithoutMemoryHearsOfIt)
{
    g_nNameError = 0;
    EngSetCharNameProvider([](WCHAR16, LPWSTR16 pwz) -> BOOL {
        pwz[0] = 'N';
        return TRUE;
    }, [](int nCode) { g_nNameError = nCode; });
    // The failure is armed for the next call only and must be reset before the second one, which
    // needs its memory to succeed.
    PlatHeapFailAt(AppHeap(), 1);
    EXPECT_EQ(EngCharNameFromProvider(0xFA01), nullptr);
    PlatHeapFailReset();
    EXPECT_EQ(g_nNameError, kEngCharNameNoMemory);
    LPWSTR16 pwz = EngCharNameFromProvider(0xFA01);
    ASSERT_NE(pwz, nullptr);
    EXPECT_EQ(pwz[0], 'N');
    // The name returned belongs to the caller, who frees it with EngFreeStringW.
    EngFreeStringW(pwz);
}

} // namespace
