// hyphenpage_test.cpp: hyphenation on the page: with hyphenation turned on by its command, typed
// text whose long word meets a line end is broken inside the word with a hyphen, where the
// writing tools' module (the system's English patterns) allows a break, and the page's next line
// starts with the rest of the word; with hyphenation off the word wraps whole.
#include "e2etest.h"

#include "core/folders.h"
#include "core/hyphmodule.h"
#include "core/optlibs.h"
#include "display/lines/dspline.h"
#include "files/hyphenate.h"
#include "platform/win/library.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr char kHyphenPageWord[] = "internationalization";
// Where the English patterns break it: in-ter-na-tion-al-iza-tion.
const std::set<size_t> kHyphenPageBreaks = {2, 5, 7, 11, 13, 16};
constexpr BYTE kHyphenPageSpace = 0x80;
constexpr BYTE kHyphenPageSoftReturn = 0xCF;

// A place where the text was broken inside a word with a hyphen.
struct HYPHENPAGEBREAK {
    std::string before;     // the word's characters before the hyphen code
    std::string after;      // and after the line break that follows it
    DWORD dwNextLine;       // the text offset after the line break
};

bool HyphenPageWordByte(BYTE b)
{
    return b > 0x20 && b < 0x80;
}

// The breaks in the raw text, whose offsets the line records count; the marks that typing
// leaves between characters (5-byte brackets 0xF1 .. 0xF1) are passed over.
std::vector<HYPHENPAGEBREAK> HyphenPageBreaks(const std::vector<BYTE>& text)
{
    constexpr size_t kBracket = 5;
    std::vector<HYPHENPAGEBREAK> v;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != kHyphCodeLineHyphen || text[i + 1] != 0xBC)
            continue;
        HYPHENPAGEBREAK b;
        for (size_t j = i; j > 0;) {
            if (text[j - 1] == 0xF1 && j >= kBracket && text[j - kBracket] == 0xF1) {
                j -= kBracket;
                continue;
            }
            if (!HyphenPageWordByte(text[j - 1]))
                break;
            b.before.insert(b.before.begin(), char(text[--j]));
        }
        for (size_t j = i + 2; j < text.size();) {
            if (text[j] == 0xF1 && j + kBracket <= text.size() && text[j + kBracket - 1] == 0xF1) {
                j += kBracket;
                continue;
            }
            if (!HyphenPageWordByte(text[j]))
                break;
            b.after.push_back(char(text[j++]));
        }
        b.dwNextLine = DWORD(i + 2);
        v.push_back(b);
    }
    return v;
}

class HyphenPage : public EndToEnd, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (!SysHyphenModuleBuilt())
            GTEST_SKIP() << "built without libhyphen";
        if (!SysFileExists(std::string(kSysHyphenPatternFolder) + "hyph_en_US.dic"))
            GTEST_SKIP() << "the English patterns are not installed (hyphen-en-us)";
        // As start-up does: the modules of the patterns there are.
        ASSERT_GT(SysInstallHyphenModules(), 0);
        g_eng.wDocLanguage = WORD('U' | ('S' << 8));
        g_eng.bHyphenFlags = 0;
        HyphReset();
    }
    void TearDown() override
    {
        HyphReset();
        EngUnloadHyphenation();
        for (const char* psz : {"PW10LDUS.dll", "PW10LDEN.dll", "PW10LDUK.dll", "PW10LDCE.dll", "PW10LDOZ.dll",
                                "PW10LDEJ.dll"})
            PlatUnregisterComponent(psz);
        g_eng.wDocLanguage = 0;
        EndToEnd::TearDown();
    }
    // Types the words that fill several lines, turns hyphenation on at the paragraph's start (as
    // after Home) when bOn, and lays the document out. The words typed.
    std::string TypeTheWords(bool bOn)
    {
        std::string strTyped;
        for (int i = 0; i < 12; ++i)
            strTyped += std::string("Word ") + kHyphenPageWord + " ";
        EXPECT_EQ(Typed(strTyped.c_str()), 0);
        if (bOn) {
            CursorTo(0);
            EXPECT_EQ(Command("Hyphenation", {1}), 0);
        }
        FormatDocument();
        return strTyped;
    }
};

TEST_P(HyphenPage, ALongWordAtTheLineEndIsHyphenatedWhereThePatternsAllow)
{
    const bool bOn = GetParam();
    const std::string strTyped = TypeTheWords(bOn);
    ASSERT_FALSE(HasFailure());
    // The text sets no zones: it has the language's, 10 and 4 percent of the line.
    EXPECT_EQ(g_fmt.settings.bHyphZoneLeft, 26);
    EXPECT_EQ(g_fmt.settings.bHyphZoneRight, 10);
    EXPECT_LT(g_fmt.lineReserve, g_fmt.wLimitRight) << "the zone reaches back from the right limit";

    const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
    const std::vector<HYPHENPAGEBREAK> breaks = HyphenPageBreaks(AllText());
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const DSPPAGE page = *pPage;
    ASSERT_GE(page.lineCount, 3u) << "the typed text fills several lines";
    std::set<DWORD> lineStarts;
    std::map<DWORD, DSPLINE> lineBefore;   // the line before each line start
    for (DWORD i = 0; i < page.lineCount; ++i) {
        const DSPLINE line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
        lineStarts.insert(line.textStart);
        if (i + 1 < page.lineCount)
            lineBefore[E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i + 1).textStart] = line;
    }

    if (!bOn) {
        EXPECT_TRUE(breaks.empty()) << "no word is hyphenated with hyphenation off";
        EXPECT_GE(std::count(text.begin(), text.end(), kHyphenPageSoftReturn), 2) << "the lines wrap at spaces";
        return;
    }
    ASSERT_FALSE(breaks.empty()) << "some line end meets the long word inside its hyphenation zone";
    for (const HYPHENPAGEBREAK& b : breaks) {
        SCOPED_TRACE(b.before + "-" + b.after);
        EXPECT_EQ(b.before + b.after, kHyphenPageWord) << "the word is kept whole across the break";
        EXPECT_EQ(kHyphenPageBreaks.count(b.before.size()), 1u) << "the break is one the patterns allow";
        EXPECT_EQ(lineStarts.count(b.dwNextLine), 1u) << "the page's next line starts with the rest of the word";
        // The language's left zone is a tenth of the line (26/256): the hyphenated line runs
        // into it, leaving less room than the zone at its end.
        const auto it = lineBefore.find(b.dwNextLine);
        ASSERT_NE(it, lineBefore.end());
        const DSPLINE& line = it->second;
        ASSERT_GT(line.innerRight, line.innerLeft);
        EXPECT_LE(line.slack, (line.innerRight - line.innerLeft) * 26 / 256) << "the break lies within the zone";
    }
    // The text is otherwise what was typed: the codes of the breaks taken out, it reads the same.
    std::string strRead;
    for (BYTE b : text) {
        if (HyphenPageWordByte(b))
            strRead.push_back(char(b));
        else if (b == kHyphenPageSpace || b == kHyphenPageSoftReturn)
            strRead.push_back(' ');
    }
    std::string strExpected = strTyped;
    EXPECT_NE(strRead.find(strExpected.substr(0, strExpected.size() - 1)), std::string::npos) << strRead;
}

// Hyphenation turned on in one document (or left off) does not carry into a document made after it.
TEST_P(HyphenPage, ANewDocumentStartsWithHyphenationOff)
{
    const bool bOnBefore = GetParam();
    (void)TypeTheWords(bOnBefore);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(HyphenPageBreaks(AllText()).empty(), !bOnBefore) << "the document before as it was set";

    ASSERT_NE(Create(), nullptr);
    (void)TypeTheWords(false);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(g_fmt.hyphenation, 0);
    EXPECT_TRUE(HyphenPageBreaks(AllText()).empty()) << "no word of the new document is hyphenated";
    const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
    EXPECT_GE(std::count(text.begin(), text.end(), kHyphenPageSoftReturn), 2) << "its lines wrap at spaces";
}

INSTANTIATE_TEST_SUITE_P(Hyphenation, HyphenPage, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

} // namespace
