// outlineformatdlg_test.cpp: the outline definition dialog driven headless on its dialog data:
// the presets' formats, a new definition named and given a preset, a level's leading word set
// off from its number, the mode and the single level, and the refusals of OK (no name, a level
// too long) that keep the dialog open.
#include "dialogs/21/outlineformatdlg.h"

#include "support/dlgsupport.h"

#include "engine/namedpackets.h"
#include "engine/nametable.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Stops at the first zero or after cch characters, so a slot filled to its end without a
// terminator is read no further than its size.
std::u16string Text(const WCHAR16* pwz, size_t cch)
{
    std::u16string s;
    for (size_t i = 0; i < cch && pwz[i] != 0; ++i)
        s.push_back(char16_t(pwz[i]));
    return s;
}

// N is taken from the array itself. At most N - 1 characters are copied and the terminator follows
// them, so a string too long for the slot is cut but stays terminated. What lies behind the
// terminator is left as it was.
template <size_t N>
void Put(WCHAR16 (&slot)[N], const std::u16string& s)
{
    size_t i = 0;
    for (; i < s.size() && i + 1 < N; ++i)
        slot[i] = WCHAR16(s[i]);
    slot[i] = 0;
}

// The joined format of a level.
std::u16string Format(const STYOUTLINEDLG& d, int iLevel)
{
    // The join works on a copy, so reading a format leaves the level in the dialog data as the
    // dialog left it for the checks that follow.
    STYOUTLINELEVEL level = d.aLevels[iLevel];
    StyOutlineFormatJoin(&level);
    return Text(level.szFormat, kOfFormatChars);
}

// The dialog data of a definition whose levels hold the paragraph preset's formats.
STYOUTLINEDLG ParagraphData(const std::u16string& name)
{
    // Zeroed, so the change masks start empty and a bit found in them after a run was set during
    // that run.
    STYOUTLINEDLG d{};
    Put(d.szName, name);
    d.cLevels = kOfLevels;
    d.dwFormatsPresent = 1;
    for (int i = 0; i < kOfLevels; ++i) {
        // The whole format goes into szFormat first, since the split reads it from there. Format()
        // above goes the other way and joins the level again before comparing.
        Put(d.aLevels[i].szFormat, DlgOutlinePresetFormat(kOfdPresetParagraph, i));
        StyOutlineFormatSplit(&d.aLevels[i]);
    }
    return d;
}

// A control's notification as the control sends it.
void Notify(HWND hDlg, int nId, UINT uCode)
{
    (void)SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, uCode), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nId)));
}

void Choose(HWND hDlg, int nId, int iItem)
{
    (void)SendDlgItemMessageA(hDlg, nId, CB_SETCURSEL, WPARAM(iItem), 0);
    // CB_SETCURSEL does not make the combo box send CBN_SELCHANGE. Without this notification the
    // list would show the new item while the dialog knew nothing of the choice.
    Notify(hDlg, nId, CBN_SELCHANGE);
}

void TypeInCombo(HWND hDlg, int nId, const std::string& text)
{
    (void)SetDlgItemTextA(hDlg, nId, text.c_str());
    // CBN_EDITCHANGE stands for typing by the user, so it is sent by hand here. It comes after the
    // text is set, so a handler that reads the control finds the new text.
    Notify(hDlg, nId, CBN_EDITCHANGE);
}

// The first heading style's system number, which the style list offers.
constexpr LRESULT kFirstHeadingStyle = 68;

class OutlineFormatDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ifstream in(QM_SOURCE_DIR "/res/en/dialogs.txt", std::ios::binary);
        const std::string dialogs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A fatal failure here makes GoogleTest skip the test body, while TearDown still runs.
        ASSERT_TRUE(DlgTestUseResources(dialogs));
        // The message box records outlive a test. Clearing them here and in TearDown makes the
        // counts the tests check their own.
        PlatMsgBoxReset();
    }
    void TearDown() override
    {
        PlatMsgBoxReset();
        WresReset();
    }
    // Runs the dialog on the data with the script's steps: its result.
    static INT_PTR Run(DlgTestScript& script, STYOUTLINEDLG* pData)
    {
        // The dialog works on the caller's record through the pointer, so the tests read its
        // results from their own data once DoModal has returned. The script's steps must be set
        // before the call, as it returns only when the dialog has closed.
        CCreateFormatDialog dlg(pData, CWnd::FromHandle(script.Owner()));
        return dlg.DoModal();
    }
    static std::string LoadedText(UINT uNumber)
    {
        LPSTR psz = WresLoadString(kWresModuleLanguage, uNumber);
        // The text is copied before the loaded string is freed. A string that cannot be loaded
        // comes out empty instead of being read through a null pointer.
        std::string s = psz != nullptr ? psz : "";
        WresFreeString(psz);
        return s;
    }
};

// iLevel counts from 0, as the dialog data does.
struct PresetCase {
    int nPreset;
    int iLevel;
    std::u16string format;
};

// GoogleTest finds this function by the argument's type and uses it to show the parameter of a
// failed case. Levels are printed from 1, so the case with iLevel 8 reads "level 9".
void PrintTo(const PresetCase& c, std::ostream* os)
{
    *os << "preset " << c.nPreset << " level " << c.iLevel + 1;
}

class OutlinePresets : public ::testing::TestWithParam<PresetCase> {};

TEST_P(OutlinePresets, EachPresetGivesEachLevelItsFormat)
{
    EXPECT_EQ(DlgOutlinePresetFormat(GetParam().nPreset, GetParam().iLevel), GetParam().format);
}

// In the legal preset the format grows with the level: index 0 has one number, index 2 has three
// (1.1.1) and index 8 has nine. The two bullets given by code are strings of one character.
INSTANTIATE_TEST_SUITE_P(Formats, OutlinePresets,
                         ::testing::Values(PresetCase{kOfdPresetParagraph, 0, u"1."},
                                           PresetCase{kOfdPresetParagraph, 3, u"(1)"},
                                           PresetCase{kOfdPresetOutline, 0, u"I."},
                                           PresetCase{kOfdPresetOutline, 8, u"1)"},
                                           PresetCase{kOfdPresetLegal, 0, u"1"},
                                           PresetCase{kOfdPresetLegal, 2, u"1.1.1"},
                                           PresetCase{kOfdPresetLegal, 8, u"1.1.1.1.1.1.1.1.1"},
                                           PresetCase{kOfdPresetBullets, 0, std::u16string(1, char16_t(0x0400))},
                                           PresetCase{kOfdPresetBullets, 2, u"-"},
                                           PresetCase{kOfdPresetBullets, 8, std::u16string(1, char16_t(0x040A))},
                                           PresetCase{kOfdPresetUser, 1, u"a."}));

TEST_F(OutlineFormatDialog, ANewDefinitionNeedsANameAndTakesThePresetChosen)
{
    STYOUTLINEDLG data = ParagraphData(u"");
    DlgTestScript script;
    // Both flags start as the opposite of what is expected, so a step that never ran cannot pass
    // for a good result.
    bool fOkEnabledEmpty = true;
    bool fOkEnabledNamed = false;
    // The first step posts the OK command to the dialog itself, since the button is disabled at
    // that point and could not be clicked. Being posted, the command is handled after the step has
    // returned, and the second step then finds the dialog still open.
    script.Set({[&](HWND h) {
                    fOkEnabledEmpty = IsWindowEnabled(GetDlgItem(h, IDOK)) != FALSE;
                    // OK pressed with no name: the refusal, and the dialog stays.
                    PostMessageA(h, WM_COMMAND, IDOK, 0);
                },
                [&](HWND h) {
                    DlgTestScript::SetText(h, kOfIdName, "Steps");
                    // Read directly after the text is set, so OK has to be enabled while SetText
                    // runs and not by some later message.
                    fOkEnabledNamed = IsWindowEnabled(GetDlgItem(h, IDOK)) != FALSE;
                    Choose(h, kOfIdAllFormats, kOfdPresetLegal);
                    DlgTestScript::Press(h, IDOK);
                }});
    EXPECT_EQ(Run(script, &data), IDOK);
    EXPECT_EQ(script.StepsRun(), 2u) << "the first OK left the dialog open";
    EXPECT_FALSE(fOkEnabledEmpty) << "a new definition starts without a name";
    EXPECT_TRUE(fOkEnabledNamed);
    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(5);
    // Fatal, because boxes[0] is read next and an empty list has no such element.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, LoadedText(kIdsOfdNoName));
    EXPECT_EQ(Text(data.szName, kOfNameChars), u"Steps");
    EXPECT_NE(data.dwChanged & kOfChangeName, 0u);
    EXPECT_EQ(data.dwFormatsChanged, kOfAllLevels) << "a preset changes every level";
    EXPECT_EQ(Format(data, 0), u"1");
    EXPECT_EQ(Format(data, 2), u"1.1.1") << "no space put into the higher levels' numbers";
    EXPECT_EQ(DlgOutlinePresetOf(data), kOfdPresetLegal);
}

// A definition being edited shows its name: a system definition, held under its packed
// one-character name, the short name the name table gives its number; a user definition its
// own. Showing it changes nothing of the record.
TEST_F(OutlineFormatDialog, AnEditedDefinitionShowsTheNameItGoesUnder)
{
    EngNameTableReset();
    const UINT uSystemNumbers = 45;
    WCHAR16 wzPacked[2] = {};
    PfxPackedName(uSystemNumbers, wzPacked);
    const char* pszShort = EngGetCachedString(uSystemNumbers);
    ASSERT_NE(pszShort, nullptr);
    // A short name of one character could not be told from the packed name, and the first row
    // below would then prove nothing.
    ASSERT_GT(std::string(pszShort).size(), 1u) << "the name table names the definition";
    // In the first row the name held and the name shown differ; in the second they are the same.
    const struct {
        std::u16string name;
        std::string shown;
    } rows[] = {
        {std::u16string(1, char16_t(wzPacked[0])), pszShort},
        {u"Steps", "Steps"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        STYOUTLINEDLG data = ParagraphData(row.name);
        std::string shown;
        bool fNameEnabled = true;
        DlgTestScript script;
        script.Set({[&](HWND h) {
            char sz[64] = "";
            (void)GetDlgItemTextA(h, kOfIdName, sz, int(sizeof sz));
            shown = sz;
            fNameEnabled = IsWindowEnabled(GetDlgItem(h, kOfIdName)) != FALSE;
            // The dialog is left with Cancel and nothing is edited, so the checks on the name and
            // its change bit concern the showing alone.
            DlgTestScript::Press(h, IDCANCEL);
        }});
        (void)Run(script, &data);
        ASSERT_EQ(script.StepsRun(), 1u);
        EXPECT_EQ(shown, row.shown);
        EXPECT_FALSE(fNameEnabled) << "an edited definition keeps its name";
        EXPECT_EQ(Text(data.szName, kOfNameChars), row.name) << "the record keeps the name it goes under";
        EXPECT_EQ(data.dwChanged & kOfChangeName, 0u);
    }
}

TEST_F(OutlineFormatDialog, LevelEditsMarkTheirLevelAndAWordIsSetOffFromItsNumber)
{
    STYOUTLINEDLG data = ParagraphData(u"Chapters");
    // Starts as 1, so that the 0 checked at the end can only come from the choice of numbers only.
    data.dwStylesPresent = 1;
    DlgTestScript script;
    bool fNameLocked = false;
    int iPreset = -1;
    int iHeading = -1;
    script.Set({[&](HWND h) {
        fNameLocked = IsWindowEnabled(GetDlgItem(h, kOfIdName)) == FALSE;
        iPreset = int(SendDlgItemMessageA(h, kOfIdAllFormats, CB_GETCURSEL, 0, 0));
        // Level 2: its leading text and number part typed; level 3: two leading zeros.
        (void)SendDlgItemMessageA(h, kOfdIdLevels, LB_SETCURSEL, 1, 0);
        // LB_SETCURSEL sends no LBN_SELCHANGE either. The notification moves the dialog to the
        // newly selected level; without it the edits below would not reach the level they are
        // meant for.
        Notify(h, kOfdIdLevels, LBN_SELCHANGE);
        // "Part" is typed without a space behind it. The space in the expected "Part A)" is put in
        // by the dialog.
        TypeInCombo(h, kOfIdBefore, "Part");
        TypeInCombo(h, kOfIdNumber, "A)");
        (void)SendDlgItemMessageA(h, kOfdIdLevels, LB_SETCURSEL, 2, 0);
        Notify(h, kOfdIdLevels, LBN_SELCHANGE);
        Choose(h, kOfIdLeadingZeros, 2);
        // Level 4 takes the first heading style, system style 68, from the style list.
        (void)SendDlgItemMessageA(h, kOfdIdLevels, LB_SETCURSEL, 3, 0);
        Notify(h, kOfdIdLevels, LBN_SELCHANGE);
        // The style is looked up by its item data, so the test does not depend on the order or the
        // wording of the list.
        for (LRESULT i = 0, c = SendDlgItemMessageA(h, kOfIdLevelStyle, CB_GETCOUNT, 0, 0); i < c; ++i)
            if (SendDlgItemMessageA(h, kOfIdLevelStyle, CB_GETITEMDATA, WPARAM(i), 0) == kFirstHeadingStyle)
                iHeading = int(i);
        // When the style is not found the choice is skipped, as an index of -1 would clear the
        // selection. The dialog still closes with OK, and the assertion on iHeading reports the
        // failure.
        if (iHeading >= 0)
            Choose(h, kOfIdLevelStyle, iHeading);
        // Chosen after the heading style. The style still ends up in level 4 and in the change
        // mask, though dwStylesPresent becomes 0.
        Choose(h, kOfIdNumbersOnly, 1);
        DlgTestScript::Press(h, IDOK);
    }});
    EXPECT_EQ(Run(script, &data), IDOK);
    EXPECT_TRUE(fNameLocked) << "a definition being edited keeps its name";
    EXPECT_EQ(iPreset, kOfdPresetParagraph) << "the preset its levels match";
    EXPECT_EQ(Format(data, 1), u"Part A)") << "the word set off from its number on OK";
    EXPECT_EQ(Format(data, 0), u"1.") << "the other levels as they were";
    EXPECT_EQ(data.aLevels[2].bLeadingZeros, 2);
    ASSERT_GE(iHeading, 0) << "the style list offers the heading styles";
    EXPECT_EQ(data.aLevels[3].bStyleNumber, kFirstHeadingStyle);
    // The masks hold one bit for each level, counted from 0: the style of level 4 is bit 3 (value
    // 8), the leading zeros of level 3 are bit 2 (value 4).
    EXPECT_EQ(data.dwStylesChanged, 1u << 3);
    EXPECT_EQ(data.dwZerosChanged, 1u << 2);
    // Only the bit of level 2 is tested, so other bits may be set in this mask, unlike in the two
    // above.
    EXPECT_NE(data.dwFormatsChanged & (1u << 1), 0u);
    EXPECT_NE(data.dwChanged & kOfChangeNumbersOnly, 0u);
    EXPECT_EQ(data.dwStylesPresent, 0u) << "numbers only: no level styles";
    EXPECT_EQ(data.dwFormatsPresent, 1u);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
}

TEST_F(OutlineFormatDialog, OneLevelKeepsTheFirstAndATooLongLevelIsRefused)
{
    STYOUTLINEDLG data = ParagraphData(u"Long");
    DlgTestScript script;
    LRESULT cRowsWithText = -1;
    script.Set({[&](HWND h) {
                    // The text has 19 characters before the level's number is added. No level is
                    // selected first, so it goes to the level the dialog starts on.
                    TypeInCombo(h, kOfIdBefore, "Nineteen characters");
                    DlgTestScript::Press(h, IDOK);
                },
                [&](HWND h) {
                    // Setting the radio marks is not a click, so the dialog is told of the new
                    // mode by the notification that follows.
                    CheckRadioButton(h, kOfdIdSingleLevel, kOfdIdAllLevels, kOfdIdSingleLevel);
                    Notify(h, kOfdIdSingleLevel, BN_CLICKED);
                    // Counting starts from 0 only here, so the initial -1 shows that the step was
                    // never reached. LB_GETTEXTLEN gives a negative value for a row that does not
                    // exist, so missing rows and empty rows are both left out of the count.
                    cRowsWithText = 0;
                    for (int i = 0; i < kOfLevels; ++i)
                        if (SendDlgItemMessageA(h, kOfdIdLevels, LB_GETTEXTLEN, WPARAM(i), 0) > 0)
                            ++cRowsWithText;
                    DlgTestScript::Press(h, IDCANCEL);
                }});
    // The dialog ends with Cancel, yet the checks below find the single level in the record: the
    // mode is written when it is clicked, not held back until OK.
    EXPECT_EQ(Run(script, &data), IDCANCEL);
    EXPECT_EQ(script.StepsRun(), 2u) << "the refused OK left the dialog open";
    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(5);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, LoadedText(kIdsOfdTooLong));
    EXPECT_EQ(cRowsWithText, 1) << "one level shown";
    EXPECT_EQ(data.cLevels, 1);
    EXPECT_NE(data.bFlags & kOfFlagSingleLevel, 0);
    EXPECT_NE(data.dwChanged & kOfChangeType, 0u);
}

}  // namespace
