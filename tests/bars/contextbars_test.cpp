// contextbars_test.cpp: the program's own property bars follow the editing-context numbers: the
// bar resource shown for context c (70 + the bar that BarContextBarFor gives) is named for that
// context, every context with a bar finds one, and no bar in the property bars' range is left
// that no context shows.
#include "bars/bartable.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/wres/wres.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

std::string CtxBarName(const QMIDBARRES& bar)
{
    std::string s;
    for (WCHAR16 c : bar.name)
        s.push_back(char(c));
    return s;
}

class ContextBarResources : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs")); }
    void TearDown() override { WresReset(); }
};

// Each context and the name of the bar it shows (nullptr: the context has no bar).
struct CtxBarRow {
    int nContext;
    const char* pszName;
};
constexpr CtxBarRow kCtxBarRows[] = {
    {0, "Property Bar: Text"},
    {1, nullptr},                                   // the equation editor keeps the bar it had
    {2, "Property Bar: Tables"},
    {3, "Property Bar: Graphics"},
    {4, "Property Bar: Headers and Footers"},
    {5, "Property Bar: Headers and Footers"},       // footers share the headers' bar
    {6, "Property Bar: Footnotes and Endnotes"},
    {7, "Property Bar: Footnotes and Endnotes"},
    {8, "Property Bar: Outline"},
    {9, "Property Bar: Watermarks"},
    {10, "Property Bar: Comment"},
    {11, "Property Bar: SGML"},
    {12, "Property Bar: Selection"},
    {13, "Property Bar: Multiple Boxes"},
    {14, "Property Bar: Lines"},
    {15, "Property Bar: Hypertext"},
    {16, "Property Bar: Drop Cap"},
    {17, "Property Bar: Table Cells"},
    {18, nullptr},
    {19, "Property Bar: Web"},
    {20, "Property Bar: Drawing"},
    {21, "Property Bar: Drawing Lines"},
    {22, nullptr},
    {23, "Property Bar: Envelopes"},
    {24, "Property Bar: Whole Tables"},
    {25, "Property Bar: Web Tables"},
    {26, "Property Bar: Web Graphics"},
    {27, "Property Bar: Web Lines"},
    {28, "Property Bar: Web Selection"},
    {29, "Property Bar: Web Hypertext"},
    {30, "Property Bar: Macros"},
    {31, nullptr},
    {32, "Property Bar: Columns"},
    {33, "Property Bar: SGML Text"},
    {34, "Property Bar: SGML Tables"},
    {35, "Property Bar: SGML Graphics"},
    {36, "Property Bar: SGML Multiple Boxes"},
    {37, "Property Bar: SGML Selection"},
    {38, "Property Bar: SGML Headers and Footers"},
    {39, "Property Bar: SGML Headers and Footers"},
    {40, "Property Bar: SGML Footnotes and Endnotes"},
    {41, "Property Bar: SGML Footnotes and Endnotes"},
    {42, "Property Bar: SGML Watermarks"},
    {43, "Property Bar: SGML Outline"},
    {44, "Property Bar: SGML Drawing"},
    {45, "Property Bar: SGML Drawing Lines"},
    {46, "Property Bar: Text Boxes"},
    {47, "Property Bar: SGML Text Boxes"},
    {48, nullptr},
};

bool CtxBarHas(const QMIDBARRES& bar, WORD wCommand)
{
    for (const QMIDBARITEM& it : bar.items)
        if (it.wCommand == wCommand)
            return true;
    return false;
}

}  // namespace

TEST_F(ContextBarResources, EachContextShowsABarNamedForIt)
{
    for (const CtxBarRow& r : kCtxBarRows) {
        SCOPED_TRACE(r.nContext);
        const int nBar = BarContextBarFor(r.nContext);
        if (r.pszName == nullptr) {
            EXPECT_LT(nBar, 0) << "no bar for this context";
            continue;
        }
        ASSERT_GE(nBar, 0);
        QMIDBARRES bar;
        ASSERT_TRUE(QmidBarLoad(0, WORD(kBarContextResourceBase + nBar), bar));
        EXPECT_EQ(CtxBarName(bar), r.pszName);
        EXPECT_FALSE(bar.items.empty());
    }
}

// The property bars' range holds only bars some context shows, each under its own name.
TEST_F(ContextBarResources, NoPropertyBarIsLeftThatNoContextShows)
{
    std::set<int> shown;
    for (int c = 0; c <= 47; ++c)
        if (const int nBar = BarContextBarFor(c); nBar >= 0)
            shown.insert(kBarContextResourceBase + nBar);
    std::set<std::string> names;
    for (WORD n = kBarContextResourceBase; n < kQmidProgramBarLimit; ++n) {
        QMIDBARRES bar;
        if (!QmidBarLoad(0, n, bar))
            continue;
        SCOPED_TRACE(n);
        EXPECT_EQ(shown.count(n), 1u) << CtxBarName(bar) << " is no context's bar";
        EXPECT_TRUE(names.insert(CtxBarName(bar)).second) << "two bars named " << CtxBarName(bar);
    }
    EXPECT_EQ(names.size(), shown.size()) << "every shown number has its bar";
    // The toolbars below keep their own names.
    for (const auto& [wBar, pszName] : {std::pair<WORD, const char*>{1, "Main"}, {2, "Font"}, {3, "Format"},
                                        {4, "Tables"}, {20, "Document Tools"}, {23, "Print Preview"}}) {
        QMIDBARRES bar;
        ASSERT_TRUE(QmidBarLoad(0, wBar, bar)) << wBar;
        EXPECT_EQ(CtxBarName(bar), pszName);
    }
}

// The subjects' own commands stand on their bars: the table bars carry the cells' fill buttons,
// the drop capital's bar its commands.
TEST_F(ContextBarResources, SubjectBarsCarryTheirSubjectsCommands)
{
    struct ROW {
        int nContext;
        WORD wCommand;
    } rows[] = {
        {2, kCmdPowerTableForegroundFillColorMru},  {17, kCmdPowerTableForegroundFillColorMru},
        {24, kCmdPowerTableBackgroundFillColorMru}, {25, kCmdPowerTableBackgroundFillColorMru},
        {34, kCmdPowerTableBackgroundFillColorMru}, {16, kCmdDropCapCharacterSize},
        {16, kCmdDropCapOff},
        // The outline bar: an item's level, the family, the levels shown, body text and icons.
        {8, kCmdOutlineParagraphPromote}, {8, kCmdOutlineParagraphDemote}, {8, kCmdPropOutlShowFam},
        {8, kCmdPropOutlHideFam}, {8, kCmdPropOutlShowLevel}, {8, kCmdPropOutlShowHideBody},
        {8, kCmdPropOutlShowIcons}, {8, kCmdPropOutlModify}, {43, kCmdPropOutlShowFam},
        {43, kCmdPropOutlShowLevel}, {43, kCmdPropOutlShowIcons},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.nContext);
        QMIDBARRES bar;
        ASSERT_TRUE(QmidBarLoad(0, WORD(kBarContextResourceBase + BarContextBarFor(r.nContext)), bar));
        EXPECT_TRUE(CtxBarHas(bar, r.wCommand)) << std::hex << r.wCommand;
    }
}
