// styleattrend_test.cpp: a style whose codes switch an attribute on ends with its paragraph: the
// text after it is plain again, on the page and for what is typed there, and stepping back into
// the styled text finds the attribute on there again; bold switched on and off at the cursor
// leaves the next bold in force. A heading's open style ends with its paragraph too: in the
// paragraph after it no style is open, StyleUpdate there leaves the heading as it is and Enter puts
// in no style's off code; stepping back into the heading's text finds it open again.
#include "e2etest.h"

#include "core/token.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "display/screen/viewcmds.h"
#include "display/dspstate.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {


constexpr WORD kStaBold = 0x1000;   // attribute 12 in the formatter's attribute word
constexpr LONG kStaBoldAttr = 12;
constexpr LONG kStaParagraphStyle = 3;
constexpr LONG kStaCharacterStyle = 2;

struct StyleEndCase {
    const char* name;
    LONG lType;              // the style's type
    bool fFromTop;           // the text laid out again from the top before it is looked at
};

void PrintTo(const StyleEndCase& c, std::ostream* os)
{
    *os << c.name;
}

class StyleAttrEnd : public EndToEnd {
protected:
    static int SendNamed(const char* pszCommand, const char16_t* pszStyle)
    {
        CQMToken t(TestCommandNumber(pszCommand));
        EXPECT_NE(t.SetParamCount(1), 0u);
        EXPECT_NE(t.SetParamString(0, reinterpret_cast<LPCWSTR16>(pszStyle)), 0);
        return t.Send();
    }
    // The style "Strong" of type lType, made from the current formatting while bold is on: its
    // codes switch bold on. A paragraph style's Enter ends its paragraph with a hard return, so
    // the next paragraph has no style. Bold is off again at the cursor after.
    static void MakeBoldStyle(LONG lType)
    {
        ASSERT_EQ(Command("AttributeAppearanceOn", {kStaBoldAttr}), 0);
        CQMToken create(TestCommandNumber("StyleCreate"));
        ASSERT_NE(create.SetParamCount(3), 0u);
        ASSERT_NE(create.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Strong")), 0);
        ASSERT_NE(create.SetParamInteger(1, lType), 0);
        ASSERT_NE(create.SetParamInteger(2, 1), 0);   // from the current formatting
        ASSERT_EQ(create.Send(), 0);
        ASSERT_EQ(Command("AttributeAppearanceOff", {kStaBoldAttr}), 0);
        if (lType == kStaParagraphStyle) {
            ASSERT_EQ(SendNamed("StyleEditBegin", u"Strong"), 0);
            ASSERT_EQ(Command("StyleEnterKeySetting", {0}), 0);
            ASSERT_EQ(Command("StyleEditEnd", {1}), 0);
        }
        // The bold code taken out again is laid out afresh from the top: the attribute state at
        // the cursor is plain again.
        LayOut(true);
    }
    // The document laid out, from its top when asked (as a resized view lays it out), the
    // insertion point kept.
    static void LayOut(bool fFromTop)
    {
        if (fFromTop)
            DspReformatAfterResize(g_dsp.pView);
        FormatKeepingPlace();
    }
    // The ink of each run "mmmm" as the page draws it: the band from above its ascent down to a
    // pixel below its baseline, some 620 units wide.
    static std::vector<long> InkOfRuns()
    {
        E2EPagePicture pic(1100, 700);
        pic.Draw(kVwViewDraft);
        std::vector<long> ink;
        for (const E2ERUN& run : E2EPagePicture::Runs())
            if (run.text == "mmmm")
                ink.push_back(pic.Ink(run.x - 50, run.y - 220, run.x + 700, run.y + E2EPagePicture::kUnitsPerPixel));
        return ink;
    }
};

class StyleAttrsEnd : public StyleAttrEnd, public ::testing::WithParamInterface<StyleEndCase> {};

// Bold text is drawn with wider strokes: the same text takes clearly more ink.
bool StaBolder(long lBold, long lPlain)
{
    return lBold * 100 > lPlain * 115;
}
bool StaAboutTheSame(long a, long b)
{
    return a * 100 < b * 108 && b * 100 < a * 108;
}

// A plain paragraph, then a paragraph in a style whose codes switch bold on (a paragraph style put
// on the typed paragraph, or a character style switched on and typed in), then the paragraph
// typed after Enter: the style's bold ends with its paragraph, and stepping back over the return
// finds it on again. Before, the paragraph after the style was bold too.
TEST_P(StyleAttrsEnd, ABoldStylesAttributesEndWithIt)
{
    const StyleEndCase& c = GetParam();
    MakeBoldStyle(c.lType);
    // An empty paragraph first keeps the first line's ascent inside the page drawn.
    if (c.lType == kStaParagraphStyle) {
        ASSERT_EQ(Typed("|mmmm|mmmm"), 0);
        ASSERT_EQ(SendNamed("StyleSystemOn", u"Strong"), 0);
        // The styled paragraph laid out in the style's codes (as the program lays it out after
        // the command, or from the top), then the paragraph after it typed.
        LayOut(c.fFromTop);
        ASSERT_EQ(Command("PosDocBottom"), 0);
        ASSERT_EQ(Typed("|mmmm"), 0);
    } else {
        ASSERT_EQ(Typed("|mmmm|"), 0);
        ASSERT_EQ(SendNamed("StyleSystemOn", u"Strong"), 0);
        ASSERT_EQ(Typed("mmmm"), 0);
        LayOut(c.fFromTop);
        ASSERT_EQ(Typed("|mmmm"), 0);
    }
    LayOut(c.fFromTop);
    EXPECT_EQ(g_fmt.wAttrMask & kStaBold, 0) << "plain at the end of the text after the style";
    const std::vector<long> ink = InkOfRuns();
    ASSERT_EQ(ink.size(), 3u);
    EXPECT_TRUE(StaBolder(ink[1], ink[0])) << "the styled text is bold: " << ink[1] << " against " << ink[0];
    EXPECT_TRUE(StaAboutTheSame(ink[2], ink[0])) << "the text after it is plain: " << ink[2] << " against " << ink[0];
    // Back into the styled paragraph, over the return that ends it.
    ASSERT_EQ(Command("PosLineBeg"), 0);
    ASSERT_EQ(Command("MoveLeft"), 0);
    EXPECT_NE(g_fmt.wAttrMask & kStaBold, 0) << "bold in the styled text";
    ASSERT_EQ(Command("PosDocBottom"), 0);
    EXPECT_EQ(g_fmt.wAttrMask & kStaBold, 0) << "plain at the document's end again";
}

INSTANTIATE_TEST_SUITE_P(
    Styles, StyleAttrsEnd,
    ::testing::Values(
        StyleEndCase{"ParagraphStyleAsTyped", kStaParagraphStyle, false},
        StyleEndCase{"ParagraphStyleLaidOutFromTheTop", kStaParagraphStyle, true},
        StyleEndCase{"CharacterStyleAsTyped", kStaCharacterStyle, false},
        StyleEndCase{"CharacterStyleLaidOutFromTheTop", kStaCharacterStyle, true}),
    [](const ::testing::TestParamInfo<StyleEndCase>& info) { return std::string(info.param.name); });

// A character style whose codes switch bold on, switched on and off again inside a paragraph
// (the style box's StyleOff), with a word typed in it and one after it: the word after the
// style's off code is plain, as typed and laid out from the top, and at the cursor; stepping back
// into the styled word finds bold on there, and the end of the text is plain again. Before, bold
// ran on past the off code to the paragraph's end.
TEST_F(StyleAttrEnd, ACharacterStyleSwitchedOffEndsItsBoldThere)
{
    MakeBoldStyle(kStaCharacterStyle);
    ASSERT_EQ(Typed("|mmmm|"), 0);
    ASSERT_EQ(SendNamed("StyleSystemOn", u"Strong"), 0);
    ASSERT_EQ(Typed("mmmm"), 0);
    ASSERT_EQ(SendNamed("StyleOff", u"Strong"), 0);
    EXPECT_EQ(g_fmt.wAttrMask & kStaBold, 0) << "plain at the cursor after the style's end";
    ASSERT_EQ(Typed("mmmm"), 0);
    for (const bool fFromTop : {false, true}) {
        SCOPED_TRACE(fFromTop ? "laid out from the top" : "as typed");
        LayOut(fFromTop);
        EXPECT_EQ(g_fmt.wAttrMask & kStaBold, 0) << "plain at the end of the text";
        const std::vector<long> ink = InkOfRuns();
        ASSERT_EQ(ink.size(), 3u);
        EXPECT_TRUE(StaBolder(ink[1], ink[0])) << "the styled word is bold: " << ink[1] << " against " << ink[0];
        EXPECT_TRUE(StaAboutTheSame(ink[2], ink[0])) << "the word after it is plain: " << ink[2] << " against " << ink[0];
    }
    // Back into the styled word, over the plain one and the off code.
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(Command("MoveLeft"), 0);
    EXPECT_NE(g_fmt.wAttrMask & kStaBold, 0) << "bold in the styled word";
    ASSERT_EQ(Command("PosDocBottom"), 0);
    EXPECT_EQ(g_fmt.wAttrMask & kStaBold, 0) << "plain at the document's end again";
}

// Bold switched on and straight off again at the top of the text, with nothing typed, leaves its
// two codes kept for undo there, and a layout from the top leaves the cursor among them; a word
// typed (the cursor passes the kept run's closing bracket), then bold switched on again in the
// next paragraph: the second word is bold, as typed and laid out from the top. Before, the layout
// took everything after the kept run for kept text too, marked the new bold code ignored and drew
// the word plain (so a style made from the current formatting lost its bold the same way).
TEST_F(StyleAttrEnd, BoldOnAndStraightOffLeavesTheNextBoldInForce)
{
    ASSERT_EQ(Command("AttributeAppearanceOn", {kStaBoldAttr}), 0);
    ASSERT_EQ(Command("AttributeAppearanceOff", {kStaBoldAttr}), 0);
    // Laid out from the top (as a resized view is): the insertion point stays among the kept codes.
    LayOut(true);
    ASSERT_EQ(Typed("mmmm|"), 0);
    ASSERT_EQ(Command("AttributeAppearanceOn", {kStaBoldAttr}), 0);
    ASSERT_EQ(Typed("mmmm"), 0);
    for (const bool fFromTop : {false, true}) {
        SCOPED_TRACE(fFromTop ? "laid out from the top" : "as typed");
        LayOut(fFromTop);
        EXPECT_NE(g_fmt.wAttrMask & kStaBold, 0) << "bold at the end of the second word";
        const std::vector<long> ink = InkOfRuns();
        ASSERT_EQ(ink.size(), 2u);
        EXPECT_TRUE(StaBolder(ink[1], ink[0])) << "the second word is bold: " << ink[1] << " against " << ink[0];
    }
}


// The shape of a text: each code's word and size, the letters as they stand. A layout may mark
// codes ignored or fill their saved areas, but it never puts a code in or takes one out.
std::vector<std::pair<WORD, UINT>> StaTextShape(const std::vector<BYTE>& text)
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

// Bold switched on, a word, a character style whose codes bring bold too, a word, the style's
// end, a word: the bold switched on before the style runs on past the style's end, as typed, laid
// out again and again, and from the top; no layout changes the text (before, a layout from the
// top put a hard return in front of the style's on code, the style's open state never cleared),
// and each step back over the nested bold code raised bold's count, so the outer bold code was
// found changing nothing and the words were drawn plain.
TEST_F(StyleAttrEnd, BoldRunsOnThroughACharacterStyleThatBringsBold)
{
    MakeBoldStyle(kStaCharacterStyle);
    ASSERT_EQ(Typed("|mmmm|"), 0);
    ASSERT_EQ(Command("AttributeAppearanceOn", {kStaBoldAttr}), 0);
    ASSERT_EQ(Typed("mmmm"), 0);
    ASSERT_EQ(SendNamed("StyleSystemOn", u"Strong"), 0);
    ASSERT_EQ(Typed("mmmm"), 0);
    ASSERT_EQ(SendNamed("StyleOff", u"Strong"), 0);
    EXPECT_NE(g_fmt.wAttrMask & kStaBold, 0) << "bold at the cursor after the style's end";
    ASSERT_EQ(Typed("mmmm"), 0);
    const auto shape = StaTextShape(AllText());
    for (const bool fFromTop : {false, true, false, true}) {
        SCOPED_TRACE(fFromTop ? "laid out from the top" : "as typed");
        LayOut(fFromTop);
        EXPECT_EQ(StaTextShape(AllText()), shape) << "the layout left the text as it was";
        EXPECT_NE(g_fmt.wAttrMask & kStaBold, 0) << "bold at the end of the text";
        EXPECT_EQ(g_eng.doc.attrOnCount[kStaBoldAttr], 1) << "bold's one use open at the end";
        // The runs of the second paragraph, however the drawing joins words of one look.
        E2EPagePicture pic(1100, 700);
        pic.Draw(kVwViewDraft);
        long lPlain = -1;
        size_t cWords = 0;
        for (const E2ERUN& run : E2EPagePicture::Runs()) {
            const size_t n = run.text.size() / 4;
            if (n == 0 || run.text != std::string(4 * n, 'm'))
                continue;
            const long lInk = pic.Ink(run.x - 50, run.y - 220, run.x + LONG(n) * 700, run.y + E2EPagePicture::kUnitsPerPixel) / long(n);
            if (lPlain < 0) {
                lPlain = lInk;
                continue;
            }
            cWords += n;
            EXPECT_TRUE(StaBolder(lInk, lPlain)) << "\"" << run.text << "\" is bold: " << lInk << " a word against " << lPlain;
        }
        EXPECT_EQ(cWords, 3u) << "the three words of the second paragraph drawn";
    }
    // Back into the styled word and out again.
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(Command("MoveLeft"), 0);
    EXPECT_NE(g_fmt.wAttrMask & kStaBold, 0) << "bold in the styled word";
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(Command("MoveRight"), 0);
    EXPECT_NE(g_fmt.wAttrMask & kStaBold, 0) << "bold at the end of the last word again";
    // Each step taken back: the last word, the style's end, the styled word, the style, the bold
    // word, bold; the text after each Undo is laid out from the top without a change.
    for (const char* pszStep : {"the last word", "the style's end", "the styled word", "the style", "the bold word", "bold"}) {
        SCOPED_TRACE(pszStep);
        ASSERT_EQ(Command("Undo"), 0);
        LayOut(false);
        const auto shapeUndone = StaTextShape(AllText());
        LayOut(true);
        EXPECT_EQ(StaTextShape(AllText()), shapeUndone) << "the layout left the text as it was";
        EXPECT_GE(g_eng.doc.attrOnCount[kStaBoldAttr], 0);
        EXPECT_LE(g_eng.doc.attrOnCount[kStaBoldAttr], 2);
    }
    EXPECT_EQ(g_fmt.wAttrMask & kStaBold, 0) << "plain once bold is taken back";
}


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
    const auto shape = StaTextShape(AllText());
    for (const bool fFromTop : {false, true}) {
        SCOPED_TRACE(fFromTop ? "laid out from the top" : "as typed");
        if (fFromTop)
            DspReformatAfterResize(g_dsp.pView);
        FormatKeepingPlace();
        EXPECT_EQ(StaTextShape(AllText()), shape) << "the layout left the text as it was";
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
    const auto before = StaTextShape(AllText());
    ASSERT_EQ(Command("EnterKey"), 0);
    const auto after = StaTextShape(AllText());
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
