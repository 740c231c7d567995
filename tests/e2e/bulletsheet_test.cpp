// bulletsheet_test.cpp: Format > Bullets and Numbering as the user runs it: the sheet opens on the
// numbers page with the list definitions drawn as pictures, and OK applies the one chosen to the
// paragraph at the cursor, which then starts with an outline definition. The property bar's
// bullet palette previews a list and puts it in when chosen.
#include "e2etest.h"
#include "bars/featprev/featprev.h"
#include "bars/propbar/outlinepal.h"
#include "bars/propbar/palchoice.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "platform/win/cursor.h"
#include "menutest.h"

#include "cmdnumbers.h"
#include "codes/autolist.h"
#include "codes/bulletsheet.h"
#include "codes/outlinepickers.h"
#include "codes/lastlist.h"
#include "dialogs/21/bulnumsheet.h"
#include "dialogs/21/outlineformatdlg.h"
#include "codes/outlinerecord.h"
#include "engine/namedpackets.h"
#include "engine/outlinepackets.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "commands/celltest.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "support/dlgsupport.h"
#include "dialogs/25/resumecreatedlg.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr WORD kOutlineDefinitionCode = 0x0ED3;
// The menu bar whose Format pop-up lists the formatting dialogs.
constexpr UINT kDocumentMenu = 24;

// The outline definition codes of the text.
int OutlineDefinitions()
{
    const DWORD dwHere = EngTextCursorOffset();
    (void)EngTextMoveBack(EngTextCursorOffset());
    int c = 0;
    while (!EngTextCursorAtEnd()) {
        if (EngCodePeek() == kOutlineDefinitionCode)
            ++c;
        if (EngTextSkipCode() == 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return c;
}

class BulletSheetEndToEnd : public EndToEnd {};

// A palette event as the palette window sends it to its bar.
LRESULT PaletteEventTo(HWND hPalette, WORD wCommand, UINT uCode, LONG lValue)
{
    PALETTENOTIFY n;
    n.hdr = NMHDR{hPalette, wCommand, uCode};
    n.lValue = lValue;
    return BarPaletteEvent(&n);
}

TEST_F(BulletSheetEndToEnd, TheSheetAppliesTheChosenNumberedListToTheParagraph)
{
    ASSERT_EQ(Typed("Shopping"), 0);
    ASSERT_EQ(OutlineDefinitions(), 0);
    std::string caption;
    LRESULT cShown = 0;
    bool fNumbersPage = false;
    DlgTestScript script;
    script.Set({[&](HWND h) {
        cShown = SendMessageA(GetDlgItem(h, int(kStyBulletNameList)), LB_GETCOUNT, 0, 0);
        fNumbersPage = IsDlgButtonChecked(h, kBnsIdNumbers) == BST_CHECKED;
        (void)SendMessageA(GetDlgItem(h, int(kStyBulletPickerList)), LB_SETCURSEL, 0, 0);
        DlgTestScript::Press(h, IDOK);
    }});
    SetActiveWindow(script.Owner());
    ASSERT_EQ(Command("BulletDlg"), 0);
    ASSERT_EQ(script.Captions(), std::vector<std::string>{"Bullets and Numbering"}) << "the sheet opened";
    EXPECT_TRUE(fNumbersPage);
    EXPECT_GT(cShown, 0) << "the numbered list definitions are listed";
    EXPECT_EQ(g_styLastNumberedList.dwSysOrUser, 1u) << "a system definition was chosen";
    EXPECT_GT(OutlineDefinitions(), 0) << "the paragraph is in the list now";
}

TEST_F(BulletSheetEndToEnd, CancelChangesNothingAndTheFormatMenuOffersTheSheet)
{
    ASSERT_EQ(Typed("Plain"), 0);
    const DWORD cBefore = EngTextLength();
    DlgTestScript script;
    script.Set({[](HWND h) { DlgTestScript::Press(h, IDCANCEL); }});
    SetActiveWindow(script.Owner());
    ASSERT_EQ(Command("BulletDlg"), 0);
    EXPECT_EQ(script.StepsRun(), 1u);
    EXPECT_EQ(EngTextLength(), cBefore);
    EXPECT_EQ(OutlineDefinitions(), 0);
    const HMENU hMenu = LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDocumentMenu));
    ASSERT_NE(hMenu, nullptr);
    EXPECT_TRUE(E2EMenuHolds(hMenu, kCmdBulletDlg));
    DestroyMenu(hMenu);
}

// Create... on the bullets page opens the definition dialog over the sheet; the definition named
// there is a bullet list of the document, listed on the page when the dialog closes.
TEST_F(BulletSheetEndToEnd, CreateMakesANamedDefinitionThePageLists)
{
    ASSERT_EQ(Typed("Plan"), 0);
    DlgTestScript script;
    std::string definitionCaption;
    bool fListed = false;
    std::string listed;
    script.Set({[&](HWND h) {
                    script.Watch(h);   // the definition dialog is the sheet's
                    DlgTestScript::Press(h, kBnsIdBullets);
                },
                [&](HWND h) {
                    // Clicked, the button has the focus, which comes back to it after the dialog.
                    SetFocus(GetDlgItem(h, kBnsIdCreate));
                    DlgTestScript::Press(h, kBnsIdCreate);
                },
                [&](HWND h) {
                    char sz[64] = "";
                    GetWindowTextA(h, sz, sizeof sz);
                    definitionCaption = sz;
                    DlgTestScript::SetText(h, kOfIdName, "Stairs");
                    (void)SendDlgItemMessageA(h, kOfIdAllFormats, CB_SETCURSEL, kOfdPresetBullets, 0);
                    (void)SendMessageA(h, WM_COMMAND, MAKEWPARAM(kOfIdAllFormats, CBN_SELCHANGE),
                                       reinterpret_cast<LPARAM>(GetDlgItem(h, kOfIdAllFormats)));
                    DlgTestScript::Press(h, IDOK);
                },
                [&](HWND h) {
                    const HWND hNames = GetDlgItem(h, int(kStyBulletNameList));
                    for (LRESULT i = 0, c = SendMessageA(hNames, LB_GETCOUNT, 0, 0); i < c; ++i) {
                        char sz[128] = "";
                        (void)SendMessageA(hNames, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(sz));
                        fListed = fListed || std::string(sz).rfind("Stairs", 0) == 0;
                        listed += std::string("[") + sz + "]";
                    }
                    DlgTestScript::Press(h, IDCANCEL);
                }});
    SetActiveWindow(script.Owner());
    ASSERT_EQ(Command("BulletDlg"), 0);
    EXPECT_EQ(script.StepsRun(), 4u);
    EXPECT_EQ(definitionCaption, "List Definition");
    EXPECT_TRUE(fListed) << "the new definition is on the bullets page: " << listed;
    STYOUTLINEREC rec{};
    const WORD wId = PfxFindFontByName(reinterpret_cast<LPCWSTR16>(u"Stairs"));
    ASSERT_NE(wId, 0);
    ASSERT_EQ(PfxLoadDefinitionPacket(wId, &rec), 0);
    std::u16string level3;
    for (size_t i = 0; i < kStyOutlineName && rec.aszLevelNames[2][i] != 0; ++i)
        level3.push_back(char16_t(rec.aszLevelNames[2][i]));
    EXPECT_EQ(level3, std::u16string(1, char16_t(0x0400))) << "the bullets preset's first bullet on every level";
    EXPECT_EQ(rec.bFlags & 0x68, 0x68) << "a single-level bullet definition";
    EXPECT_EQ(PfxFindFontByName(reinterpret_cast<LPCWSTR16>(u"???????????")), 0) << "no temporary name left";
    EXPECT_EQ(OutlineDefinitions(), 0) << "Cancel applied nothing";
}

// Characters typed for a bullet on the bullets page become the chosen bullet definition: one
// made for them the first time (a single-level bullet list with the characters on its first
// level), the same one when they are typed again (Clear between makes nothing); the characters
// are cleared each time, and OK applies the definition.
TEST_F(BulletSheetEndToEnd, CharactersTypedForABulletChooseTheirDefinition)
{
    ASSERT_EQ(Typed("Plan"), 0);
    const std::string kGuillemet = "\xC2\xBB";   // as the edit holds it (UTF-8)
    const char16_t kGuillemetChar = 0x040A;        // as the program holds it: set 4, index 10
    DlgTestScript script;
    std::vector<std::string> afterTyping;
    bool fEditShownOnBullets = false;
    bool fEditShownOnNumbers = true;
    const size_t cBefore = StyDocumentOutlineStyles().size();
    size_t cAfterFirst = 0;
    std::string chosenFirst;
    auto chosenName = [](HWND h) {
        const STYBULLETPAGE& page = g_styBulletPages.aPages[kStyBulletPageBullets];
        const LRESULT i = SendMessageA(GetDlgItem(h, int(page.dwPickerId)), LB_GETCURSEL, 0, 0);
        const PICKERENTRY* p = page.pPicker != nullptr ? page.pPicker->Entry(int(i)) : nullptr;
        std::string name;
        for (const WCHAR16* pwz = p != nullptr ? p->pwzName : nullptr; pwz != nullptr && *pwz != 0 && *pwz != 0xF909;
             ++pwz)
            name.push_back(char(*pwz));
        return name;
    };
    auto editText = [](HWND h) {
        char sz[32] = "";
        (void)GetDlgItemTextA(h, kBnsIdBulletChars, sz, int(sizeof sz));
        return std::string(sz);
    };
    script.Set({[&](HWND h) {
                    fEditShownOnNumbers = IsWindowVisible(GetDlgItem(h, kBnsIdBulletChars)) != FALSE;
                    DlgTestScript::Press(h, kBnsIdBullets);
                },
                [&](HWND h) {
                    fEditShownOnBullets = IsWindowVisible(GetDlgItem(h, kBnsIdBulletChars)) != FALSE;
                    DlgTestScript::SetText(h, kBnsIdBulletChars, kGuillemet);
                    afterTyping.push_back(editText(h));
                    cAfterFirst = StyDocumentOutlineStyles().size();
                    chosenFirst = chosenName(h);
                    // The same character again: the definition made for it, chosen again.
                    SendMessageA(GetDlgItem(h, int(g_styBulletPages.aPages[kStyBulletPageBullets].dwPickerId)),
                                 LB_SETCURSEL, 0, 0);
                    DlgTestScript::SetText(h, kBnsIdBulletChars, kGuillemet);
                    afterTyping.push_back(editText(h));
                    DlgTestScript::Press(h, kBnsIdBulletClear);
                },
                [&](HWND h) {
                    EXPECT_EQ(chosenName(h), chosenFirst) << "typed again, the same definition is chosen";
                    EXPECT_EQ(StyDocumentOutlineStyles().size(), cAfterFirst) << "and no second one made";
                    afterTyping.push_back(editText(h));
                    DlgTestScript::Press(h, IDOK);
                }});
    SetActiveWindow(script.Owner());
    ASSERT_EQ(Command("BulletDlg"), 0);
    ASSERT_EQ(script.StepsRun(), 3u);
    EXPECT_FALSE(fEditShownOnNumbers) << "the bullet characters belong to the bullets page";
    EXPECT_TRUE(fEditShownOnBullets);
    EXPECT_EQ(afterTyping, (std::vector<std::string>{"", "", ""})) << "the characters are cleared each time";
    EXPECT_EQ(cAfterFirst, cBefore + 1) << "the first time, a definition is made for them";
    ASSERT_FALSE(chosenFirst.empty());
    std::u16string name(chosenFirst.begin(), chosenFirst.end());
    const WORD wId = PfxFindFontByName(reinterpret_cast<LPCWSTR16>(name.c_str()));
    ASSERT_NE(wId, 0);
    STYOUTLINEREC rec{};
    ASSERT_EQ(PfxLoadDefinitionPacket(wId, &rec), 0);
    EXPECT_EQ(rec.aszLevelNames[0][0], kGuillemetChar) << "the character typed is the bullet";
    EXPECT_EQ(rec.aszLevelNames[0][1], 0);
    EXPECT_EQ(rec.bFlags & 0xE8, 0x68) << "a single-level bullet definition";
    EXPECT_EQ(OutlineDefinitions(), 1) << "OK applied the definition chosen";
}

// The first bullet definition's bullet as the line drawer hands it to the screen: the
// program's character set 4, index 3, lead byte first.
const std::string kRoundBullet{"\x04\x03"};

// A list started from the sheet's page and typed into: each item's marker drawn at the line's
// start, apart from its text, which stands on the marker's line.
struct SheetListCase {
    const char* name;
    int nPage;                          // the page's button
    std::vector<std::string> markers;   // the marker drawn before each item, as the screen gets it
    bool fMarginFirst = false;          // a margin set at the document's start first
    bool fDrawEachStep = true;          // the page laid out and drawn after the sheet and each item
};

void PrintTo(const SheetListCase& c, std::ostream* os)
{
    *os << c.name;
}

class SheetList : public EndToEnd, public ::testing::WithParamInterface<SheetListCase> {};

TEST_P(SheetList, EachItemTypedIsDrawnAfterItsMarker)
{
    if (GetParam().fMarginFirst) {
        CQMToken margin(TestCommandNumber("MarginLeft"));
        FillTokenCells(margin, {{'m', 1440}});
        ASSERT_EQ(margin.Send(), 0);
        ASSERT_EQ(Command("PosDocBottom"), 0);
    }
    DlgTestScript script;
    script.Set({[&](HWND h) {
                    DlgTestScript::Press(h, GetParam().nPage);
                },
                [&](HWND h) {
                    (void)SendMessageA(GetDlgItem(h, int(kStyBulletPickerList)), LB_SETCURSEL, 0, 0);
                    DlgTestScript::Press(h, IDOK);
                }});
    SetActiveWindow(script.Owner());
    ASSERT_EQ(Command("BulletDlg"), 0);
    ASSERT_EQ(script.StepsRun(), 2u);
    ASSERT_EQ(OutlineDefinitions(), 1) << "the list starts at the paragraph";
    if (GetParam().fDrawEachStep) {
        FormatDocument();
        m_pic->Draw(kVwViewPage);
    }
    const std::vector<std::string> items{"First", "Second"};
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            ASSERT_EQ(Command("EnterKey"), 0);
        }
        ASSERT_EQ(Typed(items[i].c_str()), 0);
        if (GetParam().fDrawEachStep) {
            FormatDocument();
            m_pic->Draw(kVwViewPage);
        }
    }
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    const std::vector<E2ERUN>& runs = E2EPagePicture::Runs();
    std::string drawn;
    for (const E2ERUN& r : runs)
        drawn += "[" + r.text + "]";
    SCOPED_TRACE(drawn);
    ASSERT_EQ(GetParam().markers.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        auto itText = std::find_if(runs.begin(), runs.end(), [&](const E2ERUN& r) { return r.text == items[i]; });
        ASSERT_NE(itText, runs.end()) << items[i] << " drawn as a run of its own";
        auto itMarker = std::find_if(runs.begin(), runs.end(), [&](const E2ERUN& r) {
            return r.text == GetParam().markers[i] && r.y == itText->y;
        });
        ASSERT_NE(itMarker, runs.end()) << items[i] << "'s marker drawn on its line";
        EXPECT_LT(itMarker->x, itText->x) << items[i] << " after its marker";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SheetList,
    ::testing::Values(SheetListCase{"NumbersAfterAMargin", kBnsIdNumbers, {"1.", "2."}, true},
                      SheetListCase{"BulletsAfterAMargin", kBnsIdBullets, {kRoundBullet, kRoundBullet}, true},
                      // A text with no setting codes before the list: the list starts at the
                      // text's very start.
                      SheetListCase{"NumbersInABareText", kBnsIdNumbers, {"1.", "2."}},
                      SheetListCase{"BulletsInABareText", kBnsIdBullets, {kRoundBullet, kRoundBullet}},
                      // Typed right after the sheet closes, as a macro types, with no drawing
                      // between.
                      SheetListCase{"NumbersTypedAtOnce", kBnsIdNumbers, {"1.", "2."}, true, false},
                      SheetListCase{"BulletsTypedAtOnceInABareText", kBnsIdBullets, {kRoundBullet, kRoundBullet}, false,
                                    false}),
    [](const ::testing::TestParamInfo<SheetListCase>& info) { return std::string(info.param.name); });

// Whether the page, laid out and drawn, shows marker on text's line before it; the runs drawn
// told when it does not.
::testing::AssertionResult MarkerDrawnBefore(E2EPagePicture& pic, const std::string& text, const std::string& marker)
{
    (void)EngFormatToPage(0xFFFE);
    pic.Draw(kVwViewPage);
    const std::vector<E2ERUN>& runs = E2EPagePicture::Runs();
    std::string drawn;
    for (const E2ERUN& r : runs)
        drawn += "[" + r.text + "]";
    auto itText = std::find_if(runs.begin(), runs.end(), [&](const E2ERUN& r) { return r.text == text; });
    if (itText == runs.end())
        return ::testing::AssertionFailure() << text << " not drawn as a run of its own: " << drawn;
    auto itMarker = std::find_if(runs.begin(), runs.end(), [&](const E2ERUN& r) {
        return r.text == marker && r.y == itText->y && r.x < itText->x;
    });
    if (itMarker == runs.end())
        return ::testing::AssertionFailure() << "no marker before " << text << ": " << drawn;
    return ::testing::AssertionSuccess();
}

// The sheet's list is a step of its own: Undo takes the list back and leaves the word typed before
// the sheet opened; a second Undo takes the word.
TEST_F(BulletSheetEndToEnd, UndoAfterTheSheetTakesBackOnlyTheList)
{
    ASSERT_EQ(Typed("Shopping"), 0);
    DlgTestScript script;
    script.Set({[](HWND h) { DlgTestScript::Press(h, kBnsIdBullets); },
                [](HWND h) {
                    (void)SendMessageA(GetDlgItem(h, int(kStyBulletPickerList)), LB_SETCURSEL, 0, 0);
                    DlgTestScript::Press(h, IDOK);
                }});
    SetActiveWindow(script.Owner());
    ASSERT_EQ(Command("BulletDlg"), 0);
    ASSERT_EQ(script.StepsRun(), 2u);
    ASSERT_TRUE(MarkerDrawnBefore(*m_pic, "Shopping", kRoundBullet)) << "the sheet applied the list";
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(VisibleLetters(), "Shopping") << "the first Undo keeps the word";
    EXPECT_FALSE(MarkerDrawnBefore(*m_pic, "Shopping", kRoundBullet)) << "the first Undo takes the list";
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(VisibleLetters(), "") << "the second Undo takes the word";
}

}  // namespace

namespace bullet_palette {

class BulletPaletteEndToEnd : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        m_pWasPreview = g_pFeaturePreview;
        m_bWasState = g_eng.fStateOneFlag;
        g_featurePreview = CFeaturePreview{};
        g_pFeaturePreview = &g_featurePreview;
        g_eng.fStateOneFlag = 1;
        m_hPalette = QmidPaletteCreate(nullptr, kCmdPowerBulletMru);
    }
    void TearDown() override
    {
        (void)BarEndFeaturePreview();
        DestroyWindow(m_hPalette);
        BarFreeOutlineSamples();
        g_featurePreview = CFeaturePreview{};
        g_pFeaturePreview = m_pWasPreview;
        g_eng.fStateOneFlag = m_bWasState;
        EndToEnd::TearDown();
    }
    LRESULT Event(UINT uCode, LONG lValue) { return PaletteEventTo(m_hPalette, kCmdPowerBulletMru, uCode, lValue); }
    void PointAt(int i)
    {
        RECT rc{};
        ASSERT_TRUE(QmidPaletteCellRect(m_hPalette, i, &rc));
        POINT pt{rc.left + 2, rc.top + 2};
        ClientToScreen(m_hPalette, &pt);
        SetCursorPos(pt.x, pt.y);
    }
    CFeaturePreview* m_pWasPreview = nullptr;
    BYTE m_bWasState = 0;
    HWND m_hPalette = nullptr;
};

TEST_F(BulletPaletteEndToEnd, AChoiceAfterItsPreviewPutsTheListInWhereTheCursorWas)
{
    ASSERT_EQ(Typed("Shopping list"), 0);
    (void)Event(kPalEvOpening, 0);
    ASSERT_GT(SendMessageA(m_hPalette, kPalMsgCount, 0, 0), 0) << "the bullet lists are offered";
    ASSERT_NE(g_featurePreview.m_dwState & CFeaturePreview::kStateShowing, 0u) << "the opening opened a preview";
    ASSERT_NO_FATAL_FAILURE(PointAt(0));
    (void)Event(kPalEvTimer, LONG(CFeaturePreview::kTimerId));
    EXPECT_EQ(OutlineDefinitions(), 1) << "resting on the list shows it";
    // The window draws the preview, as it draws every change.
    EXPECT_TRUE(MarkerDrawnBefore(*m_pic, "Shopping list", kRoundBullet)) << "the preview shows the bullet";
    (void)Event(kPalEvChoose, 0);
    EXPECT_EQ(g_featurePreview.m_dwState & CFeaturePreview::kStateShowing, 0u) << "the choice ended the preview";
    EXPECT_EQ(OutlineDefinitions(), 1) << "the list chosen is in the paragraph";
    EXPECT_TRUE(MarkerDrawnBefore(*m_pic, "Shopping list", kRoundBullet)) << "the list chosen after its preview";
    // The insertion point is where it stood as the palette opened: the next letter follows the text.
    ASSERT_EQ(Typed("s"), 0);
    EXPECT_NE(VisibleLetters().find("Shoppinglists"), std::string::npos) << VisibleLetters();
}

// A bullet list chosen, taken back by Undo and chosen again is the same list the second time:
// the same codes go in and the bullet is drawn again; each time the page is drawn between, as
// the window draws it.
TEST_F(BulletPaletteEndToEnd, AListChosenAgainAfterUndoDrawsItsBullet)
{
    ASSERT_EQ(Typed("Shopping"), 0);
    (void)Event(kPalEvOpening, 0);
    ASSERT_GT(SendMessageA(m_hPalette, kPalMsgCount, 0, 0), 0);
    (void)Event(kPalEvChoose, 0);
    ASSERT_EQ(OutlineDefinitions(), 1);
    EXPECT_TRUE(MarkerDrawnBefore(*m_pic, "Shopping", kRoundBullet)) << "chosen the first time";
    const DWORD cListed = EngTextLength();
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(VisibleLetters(), "Shopping");
    EXPECT_FALSE(MarkerDrawnBefore(*m_pic, "Shopping", kRoundBullet)) << "no bullet once the list is undone";
    (void)Event(kPalEvOpening, 0);
    (void)Event(kPalEvChoose, 0);
    EXPECT_TRUE(MarkerDrawnBefore(*m_pic, "Shopping", kRoundBullet)) << "chosen again after Undo";
    EXPECT_EQ(OutlineDefinitions(), 1) << "the undone list went when the new one came";
    EXPECT_EQ(EngTextLength(), cListed) << "the same codes go in the second time";
}

// A list chosen with the insertion point on a wrapped paragraph's last line lists the whole
// paragraph: the bullet stands before its first line and every line keeps to the margin.
TEST_F(BulletPaletteEndToEnd, AChoiceOnAWrappedParagraphsLastLineListsTheWholeParagraph)
{
    SideMargins(1200);
    const std::string strLine = "Hello first line of a new document that is long enough to wrap around the right "
                                "margin of the page nicely, and it goes on with many more words to be sure.";
    ASSERT_EQ(Typed((strLine + " " + strLine + " Last words").c_str()), 0);
    (void)EngFormatToPage(0xFFFE);
    m_pic->Draw(kVwViewPage);
    std::vector<E2ERUN> before = E2EPagePicture::Runs();
    ASSERT_GE(before.size(), 2u) << "the paragraph wraps";
    LONG lLeft = 0x7FFFFFFF;
    for (const E2ERUN& r : before)
        lLeft = std::min<LONG>(lLeft, r.x);
    (void)Event(kPalEvOpening, 0);
    (void)Event(kPalEvChoose, 0);
    ASSERT_EQ(OutlineDefinitions(), 1);
    (void)EngFormatToPage(0xFFFE);
    m_pic->Draw(kVwViewPage);
    const std::vector<E2ERUN>& runs = E2EPagePicture::Runs();
    std::string drawn;
    for (const E2ERUN& r : runs)
        drawn += "[" + r.text + "@" + std::to_string(r.x) + "," + std::to_string(r.y) + "]";
    const auto itFirst = std::find_if(runs.begin(), runs.end(), [](const E2ERUN& r) { return r.text.rfind("Hello", 0) == 0; });
    ASSERT_NE(itFirst, runs.end()) << drawn;
    const bool fMarker = std::any_of(runs.begin(), runs.end(), [&](const E2ERUN& r) {
        return r.text == kRoundBullet && r.y == itFirst->y && r.x < itFirst->x;
    });
    EXPECT_TRUE(fMarker) << "the bullet before the first line: " << drawn;
    for (const E2ERUN& r : runs)
        EXPECT_GE(r.x, lLeft) << r.text << " drawn left of the margin: " << drawn;
}

}  // namespace bullet_palette

namespace outline_palette {

// The property bar's outline palette: a list chosen where the same list is in effect asks whether
// to go on with it or start a new one, and the answer decides.
class OutlinePaletteEndToEnd : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        m_hPalette = QmidPaletteCreate(nullptr, kCmdPowerOutlineMru);
    }
    void TearDown() override
    {
        DestroyWindow(m_hPalette);
        BarFreeOutlineSamples();
        EndToEnd::TearDown();
    }
    LRESULT Event(UINT uCode, LONG lValue) { return PaletteEventTo(m_hPalette, kCmdPowerOutlineMru, uCode, lValue); }
    // Chooses the palette's first list as the user does, the question (when asked) answered by
    // nButton; the captions of the dialogs that opened.
    std::vector<std::string> ChooseFirst(int nButton)
    {
        static int s_nButton;
        s_nButton = nButton;
        DlgTestScript script;
        script.Set({[](HWND h) { DlgTestScript::Press(h, s_nButton); }});
        (void)Event(kPalEvOpening, 0);
        EXPECT_GT(SendMessageA(m_hPalette, kPalMsgCount, 0, 0), 0) << "the outline lists are offered";
        (void)Event(kPalEvChoose, 0);
        EXPECT_EQ(script.Overruns(), 0);
        return script.Captions();
    }
    HWND m_hPalette = nullptr;
};

TEST_F(OutlinePaletteEndToEnd, TheListInEffectChosenAgainAsksToResumeOrStartANewOne)
{
    ASSERT_EQ(Typed("Agenda"), 0);
    EXPECT_TRUE(ChooseFirst(IDCANCEL).empty()) << "no list in effect: no question";
    ASSERT_EQ(OutlineDefinitions(), 1);
    const DWORD cListed = EngTextLength();

    EXPECT_EQ(ChooseFirst(IDCANCEL), std::vector<std::string>{"Resume or New List"});
    EXPECT_EQ(EngTextLength(), cListed) << "Cancel changes nothing";
    EXPECT_EQ(OutlineDefinitions(), 1);

    EXPECT_EQ(ChooseFirst(kRcdIdCreate), std::vector<std::string>{"Resume or New List"});
    EXPECT_NE(EngTextLength(), cListed) << "a new list is put in";
    EXPECT_NE(VisibleLetters().find("Agenda"), std::string::npos) << "the text stays";
}

// The property bar's Edit List button: outside a list nothing opens; in one, the definition dialog
// of the list in effect opens, and Cancel leaves the text as it was.
TEST_F(OutlinePaletteEndToEnd, EditListOpensTheDefinitionOfTheListInEffect)
{
    ASSERT_EQ(Typed("Agenda"), 0);
    {
        DlgTestScript script;
        script.Set({[](HWND h) { DlgTestScript::Press(h, IDCANCEL); }});
        EXPECT_EQ(Command("PropOutlModify"), 0);
        EXPECT_TRUE(script.Captions().empty()) << "no list here: nothing to edit";
    }
    ASSERT_TRUE(ChooseFirst(IDCANCEL).empty());
    ASSERT_EQ(OutlineDefinitions(), 1);
    const DWORD cListed = EngTextLength();
    DlgTestScript script;
    script.Set({[](HWND h) { DlgTestScript::Press(h, IDCANCEL); }});
    EXPECT_EQ(Command("PropOutlModify"), 0);
    EXPECT_EQ(script.Captions(), std::vector<std::string>{"List Definition"});
    EXPECT_EQ(EngTextLength(), cListed) << "Cancel changes nothing";
}

}  // namespace outline_palette
