// settingsavers_test.cpp: the one-setting savers, the VuvuvIvovevo option saver and the
// as-you-go modes that the correction switches want.
#include "commands/settingtest.h"

#include "commands/settingsavers.h"
#include "core/appservices.h"
#include "core/token.h"
#include "tools/asyougo.h"
#include "tools/settingseams.h"

namespace {

// The engine flag bytes and the word-end byte are globals that outlive a test, so the fixture
// keeps their old values, starts each test from zero and puts them back afterwards. A test can
// therefore set them freely and read any non-zero result as the work of the call under test.
class SaversTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        m_bFlags1 = g_eng.bAutoFlags1;
        m_bFlags2 = g_eng.bAutoFlags2;
        m_bWordEnd = g_prfAsYouGo.bWordEnd;
        g_eng.bAutoFlags1 = 0;
        g_eng.bAutoFlags2 = 0;
        g_prfAsYouGo.bWordEnd = 0;
        g_prfAsYouGoOptions = 0;
    }
    void TearDown() override
    {
        g_eng.bAutoFlags1 = m_bFlags1;
        g_eng.bAutoFlags2 = m_bFlags2;
        g_prfAsYouGo.bWordEnd = m_bWordEnd;
        SettingsTest::TearDown();
    }

private:
    BYTE m_bFlags1 = 0;
    BYTE m_bFlags2 = 0;
    BYTE m_bWordEnd = 0;
};

TEST_F(SaversTest, EachSaverWritesItsValuesWithTheirTypesAndWidths)
{
    // The two bytes differ so that the byte order shows: 0x0203 has to be stored as 3, 2. The drag
    // limit below uses four different bytes for the same reason.
    g_appDisplaySettings.wColorDisplayModel = 0x0203;
    g_appTableSettings.fUseLrsDatabase = 1;
    g_appTableSettings.fExpandWithCodes = 0;
    g_appTableSettings.fOutlineTabEvery = 1;
    // 600 is 0x0258, which gives the stored bytes 0x58, 0x02.
    g_appTableSettings.wOutlineTabValue = 600;
    g_appDisplaySettings.dwDragLimit = 0x01020304;
    CmdSaveColorModel();
    CmdSaveLrsSwitch();
    CmdSaveZovezUderiFormat();
    CmdSaveOutlineTab();
    CmdSaveDragLimit();
    // The type word alone does not fix the width. The colour model and the drag limit are both
    // numbers, yet one takes two bytes and the other four, while a flag takes four bytes and a
    // short two.
    ExpectStored({
        {Sub("Color Printing Palette"), "Color Display Model", kSysRegTypeNumber, {3, 2}},
        {kSetShared, "Use LRS Database", kSysRegTypeFlag, {1, 0, 0, 0}},
        {Sub("ZovezUderi"), "Expand with Format Codes", kSysRegTypeFlag, {0, 0, 0, 0}},
        {Sub("Outline"), "Tab Every", kSysRegTypeFlag, {1, 0, 0, 0}},
        {Sub("Outline"), "Tab Value", kSysRegTypeShort, {0x58, 0x02}},
        {Sub("Display"), "Drag Limit", kSysRegTypeNumber, {4, 3, 2, 1}},
    });
    // What was written comes back through the readers.
    g_appDisplaySettings = APPDISPLAYSETTINGS{};
    // The records are emptied first, so the values checked below can only have come from the
    // registry.
    g_appTableSettings = APPTABLESETTINGS{};
    ASSERT_TRUE(AppReadColorPalette());
    ASSERT_TRUE(AppReadSharedSettings());
    ASSERT_TRUE(AppReadOutline());
    EXPECT_EQ(g_appDisplaySettings.wColorDisplayModel, 0x0203);
    EXPECT_EQ(g_appTableSettings.fUseLrsDatabase, 1u);
    EXPECT_EQ(g_appTableSettings.wOutlineTabValue, 600);
}

TEST_F(SaversTest, AKeyThatCannotBeOpenedIsNotReported)
{
    {
        // The block covers just the two savers. It ends with the inner scope, before the keys are
        // looked up.
        BlockUserRegistryWrites block;
        CmdSaveLrsSwitch();
        CmdSaveDragLimit();
    }
    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, kSetShared));
    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, Sub("Display").c_str()));
}

TEST_F(SaversTest, MakeItFitWritesOneForTheListedItemsAndZeroForTheRest)
{
    // Of the five cells only the integers 1 and 16 count, so two of the six names come out as on.
    CQMToken tok(0x0500);
    ASSERT_TRUE(tok.SetParamCount(5));
    tok.SetParamInteger(0, 1);
    tok.SetParamInteger(1, 3);        // no item: ignored
    tok.SetParamU16(2, 2);            // not an integer cell: ignored
    tok.SetParamInteger(4, 16);       // parameter 3 absent
    CmdSaveMakeItFit(&tok);
    const std::string k = Sub("Make It Fit");
    const std::vector<BYTE> on = {1, 0, 0, 0};
    const std::vector<BYTE> off = {0, 0, 0, 0};
    // The unlisted items are expected as stored zeros and not as missing values, so an earlier 1
    // would not survive a new save.
    ExpectStored({
        {k, "Left Margin", kSysRegTypeFlag, on},
        {k, "Right Margin", kSysRegTypeFlag, off},
        {k, "Top Margin", kSysRegTypeFlag, off},
        {k, "Bottom Margin", kSysRegTypeFlag, off},
        {k, "Font Size", kSysRegTypeFlag, on},
        {k, "Line Spacing", kSysRegTypeFlag, off},
    });
}

TEST_F(SaversTest, VuvuvIvovevoOptionsWriteByCommand)
{
    struct ROW {
        const char* name;
        WORD wCommand;
        std::vector<LONG> params;     // integer cells; -1 leaves the cell empty
        BYTE bOptions;                // the bridge's as-you-go options
        std::vector<WANTVALUE> want;
        // ExpectStored looks only at the values it is given and passes over extra ones, so names
        // that must not be written need this list of their own.
        std::vector<const char*> absent;
    };
    const std::string k = Sub("VuvuvIvovevo");
    const ROW rows[] = {
        {"VuvuvIvovevo", 0x037B, {0}, 0, {{k, "VuvuvIvovevo", kSysRegTypeFlag, {0, 0, 0, 0}}}, {}},
        {"sentence spaces are 16-bit", 0x0381, {2}, 0, {{k, "Space(s) at End of Sentence", kSysRegTypeShort, {2, 0}}}, {}},
        {"a smart quote with one parameter writes only the switch", 0x037E, {1}, 0,
         {{k, "Single SmartQuotes", kSysRegTypeFlag, {1, 0, 0, 0}}},
         {"Single SmartQuote Open", "Single SmartQuote Close"}},
        {"with three the characters too", 0x037F, {1, 0x201C, 0x201D}, 0,
         {{k, "Double SmartQuotes", kSysRegTypeFlag, {1, 0, 0, 0}},
          {k, "Double SmartQuote Open", kSysRegTypeShort, {0x1C, 0x20}},
          {k, "Double SmartQuote Close", kSysRegTypeShort, {0x1D, 0x20}}},
         {}},
        {"an empty open character is not written", 0x037F, {0, -1, 0x201D}, 0,
         {{k, "Double SmartQuote Close", kSysRegTypeShort, {0x1D, 0x20}}}, {"Double SmartQuote Open"}},
        {"0x040C with 0xFFFF writes the prompt option", 0x040C, {0xFFFF}, 0x02,
         {{k, "PromptAsYouGo", kSysRegTypeFlag, {1, 0, 0, 0}}}, {"ProofReadAsYouGo"}},
        {"0x040C with another value writes its low byte", 0x040C, {0x0102}, 0x02,
         {{k, "ProofReadAsYouGo", kSysRegTypeByte, {2}}}, {"PromptAsYouGo"}},
        {"QuickSymbols", 0x041D, {1}, 0, {{k, "QuickSymbols", kSysRegTypeFlag, {1, 0, 0, 0}}}, {}},
        {"no parameters: nothing", 0x037C, {}, 0, {}, {"Capitalize First Letter of Sentence"}},
        {"another command: nothing", 0x0382, {1}, 0, {}, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs an empty registry. The row with three parameters stores "Double
        // SmartQuote Open", and the next row expects that same name to be absent.
        DropRegistry();
        g_prfAsYouGoOptions = row.bOptions;
        CQMToken tok(row.wCommand);
        ASSERT_TRUE(tok.SetParamCount(UINT(row.params.size())) || row.params.empty());
        for (UINT i = 0; i < row.params.size(); ++i) {
            // The test is on the sign, so 0xFFFF, which is 65535 in a LONG, is still set as a
            // value and only -1 leaves a gap.
            if (row.params[i] >= 0)
                tok.SetParamInteger(i, row.params[i]);
        }
        CmdSaveVuvuvIvovevoOption(&tok);
        ExpectStored(row.want);
        for (const char* pszName : row.absent)
            EXPECT_FALSE(Stored(k, pszName)) << pszName;
    }
}

TEST_F(SaversTest, WantedModesFollowTheCorrectionSwitches)
{
    struct ROW {
        const char* name;
        BYTE bFlags1;
        BYTE bFlags2;
        BYTE bOn;      // which = 1
        // Despite its name, this is the mask that the switch-off call clears, as the last test
        // shows. In each row the two masks share out the bits of 9: 0 and 9, 8 and 1, or 9 and 0.
        BYTE bKeep;    // which = 0
    };
    // The numbers in the row names read both flag bytes as one word with bAutoFlags2 on top, so
    // its lowest bit appears as 0x0100.
    const ROW rows[] = {
        {"no switch", 0, 0, 0, 9},
        {"a switch outside the bits: none", kEngAuto1SingleQuotes | kEngAuto1TabsIndent, 0, 0, 9},
        {"capitalise (0x0001)", kEngAuto1Capitalize, 0, 8, 1},
        {"VuvuvIvovevo (0x0040)", kEngAuto1Vuvuv, 0, 8, 1},
        {"CapsFix (0x0100)", 0, kEngAuto2CapsFix, 8, 1},
        {"QuickBullets (0x0200)", 0, kEngAuto2QuickBullets, 8, 1},
        {"exception list (0x4000)", 0, kEngAuto2ExceptionList, 8, 1},
        {"replace word alone (0x8000)", 0, kEngAuto2ReplaceWord, 9, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Both bytes are set for every row, so no switch carries over from the row before.
        g_eng.bAutoFlags1 = row.bFlags1;
        g_eng.bAutoFlags2 = row.bFlags2;
        EXPECT_EQ(EdtWantedAutoProofModes(1), row.bOn);
        EXPECT_EQ(EdtWantedAutoProofModes(0), row.bKeep);
    }
}

TEST_F(SaversTest, AfterEveryWriteTheWantedModesAreSwitchedOn)
{
    // Replace word asks for modes 9 in the table above. The byte starts at 0, so the 9 below shows
    // that the saver also switched the modes on.
    g_eng.bAutoFlags2 = kEngAuto2ReplaceWord;
    CQMToken tok(0x041C);
    ASSERT_TRUE(tok.SetParamCount(1));
    tok.SetParamInteger(0, 1);
    CmdSaveVuvuvIvovevoOption(&tok);
    EXPECT_EQ(g_prfAsYouGo.bWordEnd, 9);
    // The switch-off wrapper stops the kept modes that are no option of the bridge.
    g_prfAsYouGo.bWordEnd = 0x0F;
    g_eng.bAutoFlags2 = 0;
    // With capitalise alone, mask 1 is to be stopped: 0x0F loses bit 1 and becomes 0x0E. Bit 8
    // stays because it is wanted, and bits 2 and 4 are in neither mask.
    g_eng.bAutoFlags1 = kEngAuto1Capitalize;   // modes to keep: 1
    g_prfAsYouGoOptions = 0;
    EdtSwitchOffUnwantedProofModes();
    EXPECT_EQ(g_prfAsYouGo.bWordEnd, 0x0E);
    g_prfAsYouGo.bWordEnd = 0x0F;
    // Now bit 1 belongs to the options, so nothing is left to stop and 0x0F stays whole.
    g_prfAsYouGoOptions = 0x01;
    EdtSwitchOffUnwantedProofModes();
    EXPECT_EQ(g_prfAsYouGo.bWordEnd, 0x0F) << "mode 1 is an option of the bridge";
    g_prfAsYouGo.bWordEnd = 0;
    // The options are still 0x01 here. With options 0 the table above gives 8 for capitalise, and
    // here 9 is expected.
    EdtSwitchOnCorrectionModes();
    EXPECT_EQ(g_prfAsYouGo.bWordEnd, 9);
}

}  // namespace
