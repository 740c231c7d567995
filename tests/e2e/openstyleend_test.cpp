// openstyleend_test.cpp: a heading's open style ends with its paragraph. In the paragraph typed
// after it no style is open (the formatter's open-style word is 0), StyleUpdate there leaves the
// heading as it is and Enter puts in no style's off code; stepping back into the heading's
// paragraph finds the heading open again; a layout from the top changes nothing in the text.
#include "e2etest.h"

#include "core/token.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "display/screen/viewcmds.h"
#include "format/fmtstate.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr LONG kOseHeading1 = 68;
constexpr double kOseHeadingSize = 300;   // Heading 1: 18 points in document units
constexpr int kOseBoldWeight = 600;

enum class OseHow {
    TurnedOnThenTyped,     // the heading turned on in an empty paragraph, typed, then Enter
    PutOnTyped,            // put on the typed paragraph, then Enter at its end
    PutOnOneWithTextAfter  // put on a paragraph that has a paragraph after it already
};

struct OpenStyleEndCase {
    const char* name;
    OseHow how;
};

void PrintTo(const OpenStyleEndCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each code's word and size, the letters as they stand.
std::vector<std::pair<WORD, UINT>> OseTextShape(const std::vector<BYTE>& text)
{
    std::vector<std::pair<WORD, UINT>> shape;
    for (size_t i = 0; i < text.size();) {
        const UINT cb = EngRawCodeSize(text.data() + i, text.size() - i);
        if (cb == 0)
            break;
        shape.emplace_back(EngCodeWordAt(text.data() + i, text.size() - i), cb);
        i += cb;
    }
    return shape;
}

class OpenStyleEnd : public EndToEnd, public ::testing::WithParamInterface<OpenStyleEndCase> {
protected:
    // "Title" made a first-level heading with "After" in the paragraph after it, the cursor at
    // the end of the text; the heading's style id.
    WORD HeadingThenParagraph(OseHow how)
    {
        EXPECT_EQ(Typed("Plain|"), 0);
        WORD wHeading = 0;
        if (how == OseHow::PutOnOneWithTextAfter) {
            EXPECT_EQ(Typed("Title|After"), 0);
            EXPECT_EQ(Command("PosLineBeg"), 0);
            EXPECT_EQ(Command("MoveLeft"), 0);
            EXPECT_EQ(Command("StyleSystemOn", {kOseHeading1}), 0);
            FormatKeepingPlace();
            wHeading = g_fmt.wOpenStyle;
            EXPECT_EQ(Command("PosDocBottom"), 0);
            FormatKeepingPlace();
            return wHeading;
        }
        if (how == OseHow::TurnedOnThenTyped) {
            EXPECT_EQ(Command("StyleSystemOn", {kOseHeading1}), 0);
            EXPECT_EQ(Typed("Title"), 0);
        } else {
            EXPECT_EQ(Typed("Title"), 0);
            EXPECT_EQ(Command("StyleSystemOn", {kOseHeading1}), 0);
            EXPECT_EQ(Command("PosDocBottom"), 0);
        }
        FormatKeepingPlace();
        wHeading = g_fmt.wOpenStyle;
        EXPECT_EQ(Command("EnterKey"), 0);
        EXPECT_EQ(Typed("After"), 0);
        FormatKeepingPlace();
        return wHeading;
    }
    // The run drawn for "Title" is a first-level heading's: bold at its size.
    void ExpectTitleAHeading()
    {
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        const std::vector<E2ERUN>& runs = E2EPagePicture::Runs();
        const auto it = std::find_if(runs.begin(), runs.end(), [](const E2ERUN& r) { return r.text == "Title"; });
        ASSERT_NE(it, runs.end());
        EXPECT_NEAR(it->sizeQmu, kOseHeadingSize, 1.0) << "the heading at its size";
        EXPECT_GE(it->weight, kOseBoldWeight) << "the heading is bold";
    }
};

// Before, a heading put on a paragraph with text after it stayed the open style in the paragraphs
// after it: the formatter's open-style word named it there, and Enter there wrote the heading's
// off code into the plain paragraph.
TEST_P(OpenStyleEnd, TheParagraphAfterAHeadingHasNoStyleOpen)
{
    const WORD wHeading = HeadingThenParagraph(GetParam().how);
    ASSERT_NE(wHeading, 0) << "the heading is the open style in its paragraph";
    const auto shape = OseTextShape(AllText());
    for (const bool fFromTop : {false, true}) {
        SCOPED_TRACE(fFromTop ? "laid out from the top" : "as typed");
        if (fFromTop)
            DspReformatAfterResize(g_eng.pView);
        FormatKeepingPlace();
        EXPECT_EQ(OseTextShape(AllText()), shape) << "the layout left the text as it was";
        EXPECT_EQ(g_fmt.wOpenStyle, 0) << "no style open after the heading's paragraph";
    }
    // Back into the heading's text, over the return that ends its paragraph (and the off code
    // that Enter closed it with), and out again.
    ASSERT_EQ(Command("PosLineBeg"), 0);
    ASSERT_EQ(Command("MoveLeft"), 0);
    ASSERT_EQ(Command("MoveLeft"), 0);
    EXPECT_EQ(g_fmt.wOpenStyle, wHeading) << "the heading open in its own paragraph";
    ASSERT_EQ(Command("PosDocBottom"), 0);
    EXPECT_EQ(g_fmt.wOpenStyle, 0) << "none open at the end of the text again";
    // StyleUpdate in the plain paragraph leaves the heading as it was.
    (void)Command("StyleUpdate");
    ExpectTitleAHeading();
    // Enter again ends the plain paragraph with its return alone: no style's off code goes in.
    ASSERT_EQ(Command("PosDocBottom"), 0);
    const auto before = OseTextShape(AllText());
    ASSERT_EQ(Command("EnterKey"), 0);
    const auto after = OseTextShape(AllText());
    const auto styleCodes = [](const std::vector<std::pair<WORD, UINT>>& s) {
        return std::count_if(s.begin(), s.end(), [](const std::pair<WORD, UINT>& c) { return (c.first & 0xFF) == 0xDD; });
    };
    EXPECT_EQ(styleCodes(after), styleCodes(before)) << "Enter in the plain paragraph writes no style code";
    EXPECT_EQ(g_fmt.wOpenStyle, 0) << "no style open in the new paragraph";
}

INSTANTIATE_TEST_SUITE_P(
    Styles, OpenStyleEnd,
    ::testing::Values(OpenStyleEndCase{"HeadingTurnedOnThenTyped", OseHow::TurnedOnThenTyped},
                      OpenStyleEndCase{"HeadingPutOnATypedParagraph", OseHow::PutOnTyped},
                      OpenStyleEndCase{"HeadingPutOnAParagraphWithOneAfter", OseHow::PutOnOneWithTextAfter}),
    [](const ::testing::TestParamInfo<OpenStyleEndCase>& info) { return std::string(info.param.name); });

}  // namespace
