// paragraphsettings_test.cpp: a paragraph-level code given in the first paragraph of a document
// whose text starts with setting codes (a new document's template codes, or margins the user set
// at the top). Ctrl+Home lands after the settings, the typed text follows them, and the code
// (centre, right, a left margin) goes in after the settings as well: the paragraph stays one,
// laid out as a whole as the code says, and no setting is lost.
#include "e2etest.h"

#include "commands/celltest.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "engine/changenotice.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/textstore.h"
#include "engine/watchedfiles.h"
#include "files/apphooks.h"
#include "files/localecodes.h"
#include "format/fmtstate.h"
#include "platform/maker/wio/wio.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace paragraphsettings {

constexpr WORD kJustificationCode = 0x05D3;
constexpr WORD kLeftMarginCode = 0x00D2;
constexpr WORD kFirstLineIndentCode = 0x0BD3;
constexpr BYTE kUndoMark = 0xF1;
constexpr BYTE kBreakBeforeSetting = 0xB9;   // the formatter's break in front of a setting on a line
constexpr BYTE kHardReturn = 0xCC;
constexpr LONG kCommandMargin = 3000;   // the margin command's left margin
constexpr const char* kFirstRest = "Rest of the line";
constexpr const char* kTyped = "Typed ";

// The regional settings a new default template takes its first codes from: margins, paper,
// language, justification and spacing, so that the codes of every group stand mixed at the top.
const std::map<int, std::string>& LocaleSettings()
{
    static const std::map<int, std::string> s = {
        {kFilLocaleMeasurement, "1"}, {234, "1"}, {233, "1.5"}, {231, "1"}, {232, "1"}, {270, "EN"},
        {272, "English"}, {273, "0"}, {275, "100"}, {kFilLocalePaperName, "Letter"}, {282, "3"},
    };
    return s;
}
void LocaleSetting(int nItem, LPSTR pszOut, int cbOut)
{
    const auto it = LocaleSettings().find(nItem);
    std::snprintf(pszOut, size_t(cbOut), "%s", it != LocaleSettings().end() ? it->second.c_str() : "");
}

int SendMeasure(const char* pszCommand, LONG lValue)
{
    CQMToken t(TestCommandNumber(pszCommand));
    FillTokenCells(t, {{'m', lValue}});
    return t.Send();
}

// The document's two paragraphs after its top's setting codes.
int TypeParagraphs()
{
    return TestTypeText((std::string(kFirstRest) + "|Second paragraph").c_str());
}

// The top's settings as a document of an older make has them (its template's first codes written
// into its text; a new document keeps them as its initial codes, out of its text): the codes at
// the top of the text, the cursor after them as the document opens.
void FromTemplate()
{
    void (*pfnSaved)(int, LPSTR, int) = g_filAppHooks.pfnLocaleSetting;
    g_filAppHooks.pfnLocaleSetting = LocaleSetting;
    DWORD cb = 0;
    BYTE* p = FilInitialCodesFromLocale(&cb);
    g_filAppHooks.pfnLocaleSetting = pfnSaved;
    ASSERT_NE(p, nullptr);
    (void)EngInsertRawBytes(p, cb);
    wfree(p);
    EngPassTemplateSettingCodes();
    EngNoteChange(kEngChangeText | kEngChangeCodes, 0, EngTextLength());
    ASSERT_EQ(TypeParagraphs(), 0);
}

// The top's settings as the user sets them: the text typed, then a left margin and a line
// height given at its top, each in the marks of its own undo step.
void ByCommands()
{
    ASSERT_EQ(TypeParagraphs(), 0);
    ASSERT_EQ(TestSendCommand("PosDocTop", {}), 0);
    ASSERT_EQ(SendMeasure("MarginLeft", 2400), 0);
    ASSERT_EQ(SendMeasure("LineHeight", 300), 0);
}

struct TopCase {
    const char* name;
    void (*pfnSettings)();
};

enum class PLACE { kMiddle, kRight, kMargin };

struct CodeCase {
    const char* name;
    int (*pfnGive)();   // gives the code at the insertion point
    WORD wCode;         // the code it writes
    PLACE place;        // where the first paragraph's line stands after it
};

int GiveCentre() { return TestSendCommand("JustifyCenter", {}); }
int GiveRight() { return TestSendCommand("JustifyRight", {}); }
int GiveMargin() { return SendMeasure("MarginLeft", kCommandMargin); }

// How far the ink may stand from where its alignment puts it (side bearings, rounding to whole
// pixels), in document units.
constexpr LONG kInkSlack = 120;

// The code words of the text from its top, undo marks and the codes kept disabled for undo
// (passed over where they would act) left out.
std::vector<WORD> Codes()
{
    const DWORD dwHere = EngTextCursorOffset();
    EngTextMoveRawTo(0);
    std::vector<WORD> v;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        ENGCODEAT code{};
        const bool bDisabled = EngCodeAtCursor(&code) && code.pFlags != nullptr && (*code.pFlags & kVarFlagDisabled) != 0;
        if (BYTE(w) != kUndoMark && !bDisabled)
            v.push_back(w);
        const WORD cb = VwGetCurrentCodeSize();
        if (cb == 0)
            break;
        EngTextMoveRawTo(EngTextCursorOffset() + cb);
    }
    EngTextMoveRawTo(dwHere);
    return v;
}
// A character or a soft space.
bool IsText(WORD w) { return w < 0x80 || w == 0x80; }
// The setting codes before the text's first character.
std::vector<WORD> LeadingSettings(const std::vector<WORD>& codes)
{
    std::vector<WORD> v;
    for (WORD w : codes) {
        if (IsText(w))
            break;
        if (BYTE(w) >= 0xD1 && BYTE(w) <= 0xD4)
            v.push_back(w);
    }
    return v;
}

// The settings put in here stay in the formatter's running state.
class ParagraphSettings : public EndToEndOwnFormatter,
                          public ::testing::WithParamInterface<std::tuple<TopCase, CodeCase>> {
protected:
    void SetUp() override
    {
        EndToEndOwnFormatter::SetUp();
        ASSERT_NE(g_dsp.pView, nullptr);
        g_dsp.pView->scaleH = {1, WORD(kUnitsPerPixel), 1};
    }
};

TEST_P(ParagraphSettings, TheCodeGoesAfterTheSettingsAndTheParagraphStaysWhole)
{
    const auto& [top, code] = GetParam();
    top.pfnSettings();
    if (HasFatalFailure())
        return;
    FormatDocument();
    const std::vector<WORD> before = LeadingSettings(Codes());
    ASSERT_FALSE(before.empty()) << "the text starts with its settings";

    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(Typed(kTyped), 0);
    ASSERT_EQ(code.pfnGive(), 0);
    FormatDocument();

    // Every setting is still before the text, the new code among them; the code it supersedes
    // (an older one of its word) is gone.
    const std::vector<WORD> codes = Codes();
    const std::vector<WORD> after = LeadingSettings(codes);
    EXPECT_EQ(std::count(after.begin(), after.end(), code.wCode), 1) << "one code of the word, before the text";
    for (WORD w : before) {
        if (w != code.wCode) {
            EXPECT_NE(std::find(after.begin(), after.end(), w), after.end()) << std::hex << w << " kept before the text";
        }
    }
    // Nothing in the first paragraph's text ends its line: no setting and no break in front of one.
    const auto itText = std::find_if(codes.begin(), codes.end(), IsText);
    const auto itEnd = std::find(itText, codes.end(), WORD(kHardReturn));
    ASSERT_NE(itEnd, codes.end());
    for (auto it = itText; it != itEnd; ++it) {
        EXPECT_FALSE(BYTE(*it) >= 0xD1 && BYTE(*it) <= 0xD3) << std::hex << *it << " inside the paragraph's text";
        EXPECT_NE(BYTE(*it), kBreakBeforeSetting) << "a break inside the paragraph's text";
    }

    // On the page: the typed text and the rest of its paragraph are one line, placed as a whole.
    m_pic->Draw(kVwViewPage);
    m_pic->Save(std::string("paragraphsettings-") + top.name + "-" + code.name);
    EXPECT_EQ(E2EPagePicture::Text(), std::string(kTyped) + kFirstRest + "\nSecond paragraph");
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const DSPPAGE page = *pPage;
    ASSERT_EQ(page.lineCount, 2u);
    const auto first = E2ERecord<DSPLINE>(kDspListLines, page.firstLine);
    const auto second = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + 1);
    const VIEWSTATE& v = m_pic->View();
    LONG lLeft = 0, lRight = 0;
    ASSERT_TRUE(m_pic->LineInkSpan(first, v.draw.pageX + v.draw.pageLeft, v.draw.pageY + v.draw.pageTop,
                                   page.pageWidth, /*fSkipGuides=*/true, &lLeft, &lRight));
    switch (code.place) {
    case PLACE::kMiddle:
        EXPECT_NEAR((lLeft + lRight) / 2, (first.innerLeft + first.innerRight) / 2, kInkSlack) << "centred as a whole";
        EXPECT_EQ(second.innerLeft, first.innerLeft) << "the second paragraph keeps the margin";
        break;
    case PLACE::kRight:
        EXPECT_NEAR(lRight, LONG(first.innerRight), kInkSlack) << "ends at the right limit";
        EXPECT_GT(lLeft, LONG(first.innerLeft) + 10 * kInkSlack) << "moved in from the left";
        break;
    case PLACE::kMargin:
        EXPECT_EQ(LONG(first.innerLeft), kCommandMargin) << "the whole paragraph at the new margin";
        EXPECT_NEAR(lLeft, kCommandMargin, kInkSlack);
        EXPECT_EQ(LONG(second.innerLeft), kCommandMargin) << "and the paragraph after it";
        break;
    }
}

// Settings given at the top of a typed paragraph, the insertion point back in front of them, then
// a code given from the paragraph's end: the code's walk back and the new layout of the line keep
// the settings (they were laid out when the insertion point passed them, the values they replace
// recorded), and the line stands at the margin they set.
class SettingsAtATypedTop : public EndToEndOwnFormatter, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(SettingsAtATypedTop, ACodeGivenFromTheParagraphsEndKeepsThem)
{
    const CodeCase& code = GetParam();
    ASSERT_EQ(TypeParagraphs(), 0);
    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(SendMeasure("MarginLeft", 2400), 0);
    ASSERT_EQ(SendMeasure("FirstLineIndent", 600), 0);
    ASSERT_EQ(Command("PosLineEnd"), 0);
    ASSERT_EQ(code.pfnGive(), 0);
    FormatDocument();
    const std::vector<WORD> settings = LeadingSettings(Codes());
    for (WORD w : {kLeftMarginCode, kFirstLineIndentCode, code.wCode})
        EXPECT_EQ(std::count(settings.begin(), settings.end(), w), 1) << std::hex << w << " before the text";
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(LONG(E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine).innerLeft), 2400) << "at the margin";
}

INSTANTIATE_TEST_SUITE_P(Justifications, SettingsAtATypedTop,
                         ::testing::Values(CodeCase{"Centre", GiveCentre, kJustificationCode, PLACE::kMiddle},
                                           CodeCase{"Right", GiveRight, kJustificationCode, PLACE::kRight}),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Tops, ParagraphSettings,
    ::testing::Combine(::testing::Values(TopCase{"Template", FromTemplate}, TopCase{"Commands", ByCommands}),
                       ::testing::Values(CodeCase{"Centre", GiveCentre, kJustificationCode, PLACE::kMiddle},
                                         CodeCase{"Right", GiveRight, kJustificationCode, PLACE::kRight},
                                         CodeCase{"Margin", GiveMargin, kLeftMarginCode, PLACE::kMargin})),
    [](const ::testing::TestParamInfo<std::tuple<TopCase, CodeCase>>& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace paragraphsettings
