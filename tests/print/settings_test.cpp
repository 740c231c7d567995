// settings_test.cpp: the print-settings object and the print-setting commands: the query-and-set
// commands as one table, their mappings, the named sets kept in the registry, and the product
// commands that change the print settings the program keeps itself.
#include "print/printcmds.h"

#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/doctest.h"
#include "engine/engstate.h"
#include "engine/redrawflags.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"
#include "print/pagesetupdlg.h"
#include "print/paper.h"
#include "print/prnclasses.h"
#include "print/printsettings.h"
#include "print/tokfill.h"
#include "platform/win/registry.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// What a test changes of the engine state, put back afterwards.
class PrintSettingsTest : public ::testing::Test {
protected:
    // Dropping the settings object makes the next S() build a new one with the default values. The
    // four engine fields are saved because the commands write to them directly, outside that
    // object.
    void SetUp() override
    {
        PrnReleaseProgramSettings();
        m_bQuality = g_eng.bPrintQuality;
        m_bInk = g_eng.bInkColour;
        m_bBins = g_eng.bOutputBins;
        m_dwMask = g_eng.dwBinMask;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        PrnReleaseProgramSettings();
        g_eng.bPrintQuality = m_bQuality;
        g_eng.bInkColour = m_bInk;
        g_eng.bOutputBins = m_bBins;
        g_eng.dwBinMask = m_dwMask;
    }
    // Asks for the object on each call, so a test can release the settings and go on using S()
    // without holding a stale pointer.
    static IPrintJobSettings& S() { return *PrnProgramSettings(); }
    static LONG Get(HRESULT (IPrintJobSettings::*pfn)(LONG*))
    {
        // A value no setting here uses, so a getter that succeeds without writing its answer is
        // noticed.
        LONG l = -12345;
        EXPECT_EQ((S().*pfn)(&l), S_OK);
        return l;
    }
    // Reads the old value a command left in its token. Without a result it gives -12345, which
    // matches none of the expected values.
    static LONG IntResult(const CQMToken& tok)
    {
        if (tok.m_pResult == nullptr)
            return -12345;
        EXPECT_EQ(WdsGetU32(tok.m_pResult + kTokResultKindAt), DWORD(kTokResultInteger));
        return LONG(WdsGetU32(tok.m_pResult + kTokResultValueAt));
    }
    static std::string TextResult(const CQMToken& tok)
    {
        if (tok.m_pResult == nullptr || WdsGetU32(tok.m_pResult + kTokResultKindAt) != kTokResultAnsiText)
            return "<no text>";
        return reinterpret_cast<const char*>(tok.m_pResult + kTokResultDataAt);
    }

    BYTE m_bQuality = 0;
    BYTE m_bInk = 0;
    BYTE m_bBins = 0;
    DWORD m_dwMask = 0;
};

using prntest::FILL;
using prntest::Int;
using prntest::U16;
using prntest::Ansi;
using prntest::Wide;
// No parameters at all: the token asks for the value and sets nothing.
const FILL kNone = [](CQMToken&) {};
// One parameter is counted but never given a value, so the command has to check the parameter's
// type and not just the count.
const FILL kUnset = [](CQMToken& t) { (void)t.SetParamCount(1); };
const FILL kTwo = [](CQMToken& t) {
    (void)t.SetParamCount(2);
    (void)t.SetParamInteger(0, 1);
    (void)t.SetParamInteger(1, 1);
};

// One call does both halves: it puts the old value into the token's result and then applies the
// parameter. The result is there even when the set is refused, so the return code alone tells
// whether anything was stored.
TEST_F(PrintSettingsTest, QueryAndSetCommandsAnswerTheOldValueAndApplyOneParameter)
{
    using G = HRESULT (IPrintJobSettings::*)(LONG*);
    const struct {
        const char* name;
        int (*pfn)(CQMToken*);
        FILL fill;
        int nAnswer;
        // Also the default, as each row starts with a new settings object: 1 for the action and
        // the copies, -4 for the resolution, 0 for most others.
        LONG lResult;   // the value before the set
        G pfnStored;
        LONG lStored;   // the value after
    } rows[] = {
        {"action set", PrintAction, Int(3), 0, 1, &IPrintJobSettings::GetPrintAction, 3},
        {"action refused by the settings", PrintAction, Int(6), kTokFailed, 1, &IPrintJobSettings::GetPrintAction, 1},
        {"a query alone", PrintAction, kNone, kTokFailed, 1, &IPrintJobSettings::GetPrintAction, 1},
        {"an unset parameter", PrintAction, kUnset, kTokFailed, 1, &IPrintJobSettings::GetPrintAction, 1},
        {"two parameters", PrintAction, kTwo, kTokFailed, 1, &IPrintJobSettings::GetPrintAction, 1},
        {"a text where a number goes", PrintAction, Ansi("3"), kTokFailed, 1, &IPrintJobSettings::GetPrintAction, 1},
        {"two-sided long edge", PrintTwoSided, Int(1), 0, 0, &IPrintJobSettings::GetTwoSidedMode, 4},
        {"two-sided short edge", PrintTwoSided, Int(3), 0, 0, &IPrintJobSettings::GetTwoSidedMode, 5},
        {"odd pages only", PrintTwoSided, Int(4), 0, 0, &IPrintJobSettings::GetTwoSidedMode, 2},
        {"even pages only", PrintTwoSided, Int(5), 0, 0, &IPrintJobSettings::GetTwoSidedMode, 3},
        {"another option keeps the mode", PrintTwoSided, Int(2), 0, 0, &IPrintJobSettings::GetTwoSidedMode, 0},
        {"low resolution", PrintResolution, Int(1), 0, -4, &IPrintJobSettings::GetResolution, -2},
        {"medium resolution", PrintResolution, U16(2), 0, -4, &IPrintJobSettings::GetResolution, -3},
        {"any other quality is high", PrintResolution, Int(7), 0, -4, &IPrintJobSettings::GetResolution, -4},
        {"copies", PrintCopies, U16(5), 0, 1, &IPrintJobSettings::GetCopies, 5},
        {"no copies is refused", PrintCopies, U16(0), kTokFailed, 1, &IPrintJobSettings::GetCopies, 1},
        {"reverse order", PrintInReverseOrder, Int(1), 0, 0, &IPrintJobSettings::GetReverseOrder, 1},
        {"graphically", PrintGraphically, Int(1), 0, 0, &IPrintJobSettings::GetPrintGraphically, 1},
        {"collated", PrintSortOrder, Int(1), 0, 0, &IPrintJobSettings::GetSortOrder, 1},
        {"with the summary", PrintWithDocumentSummary, Int(1), 0, 0, &IPrintJobSettings::GetPrintSummary, 1},
        {"graphics left out", PrintGraphics, Int(1), 0, 0, &IPrintJobSettings::GetGraphicsFlag, 1},
        {"range from", PrintRangeFrom, U16(7), 0, 0, &IPrintJobSettings::GetRangeFrom, 7},
        {"range to", PrintRangeTo, U16(9), 0, 0, &IPrintJobSettings::GetRangeTo, 9},
        {"black ink", PrintInColor, Int(0), 0, 1, &IPrintJobSettings::GetPrintInColor, 0},
        {"the document's two-sided codes", PrintUseTwoSidedDocCodes, Int(1), 0, 0,
         &IPrintJobSettings::GetTwoSidedMode, 1},
        {"only 1 uses the codes", PrintUseTwoSidedDocCodes, Int(2), 0, 0, &IPrintJobSettings::GetTwoSidedMode, 0},
        {"image offset changes nothing", PrintImageOffset, Int(5), 0, 0, &IPrintJobSettings::GetTwoSidedMode, 0},
        {"image binding changes nothing", PrintImageBinding, Int(1), 0, 4, &IPrintJobSettings::GetTwoSidedMode, 0},
        {"custom horizontal resolution", PrintResolutionDpiX, Int(300), 0, 0, &IPrintJobSettings::GetDpiX, 300},
        {"custom vertical resolution", PrintResolutionDpiY, Int(150), 0, 0, &IPrintJobSettings::GetDpiY, 150},
        {"no resolution of 0", PrintResolutionDpiY, Int(0), kTokFailed, 0, &IPrintJobSettings::GetCustomDpiFlag, 0},
    };
    // Options and stored values differ for some commands. Two-sided options 1, 3, 4 and 5 are
    // stored as modes 4, 5, 2 and 3, and resolutions 1 and 2 as -2 and -3, with other numbers
    // giving -4. A refused value, such as action 6, leaves the default in place.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this a row would report the value set by the row before as its old value.
        PrnReleaseProgramSettings();
        CQMToken tok(0);
        row.fill(tok);
        EXPECT_EQ(row.pfn(&tok), row.nAnswer);
        EXPECT_EQ(IntResult(tok), row.lResult);
        EXPECT_EQ(Get(row.pfnStored), row.lStored);
    }
}

// The query has to turn the stored mode back into the option: 3 is stored as mode 5 and must read
// as 3 again.
TEST_F(PrintSettingsTest, TwoSidedOptionsReadBackAsTheyWereSet)
{
    // Option 2 is left out because it keeps the mode that is already set and so has no value of
    // its own to read back.
    for (LONG lOption : {0, 1, 3, 4, 5}) {
        SCOPED_TRACE(lOption);
        CQMToken set(0);
        Int(lOption)(set);
        ASSERT_EQ(PrintTwoSided(&set), 0);
        // A token without parameters answers kTokFailed, so the return value is dropped and the
        // result alone is checked.
        CQMToken query(0);
        (void)PrintTwoSided(&query);
        EXPECT_EQ(IntResult(query), lOption);
    }
    // Mode 1 is shared by two commands: PrintTwoSided reads it as 0, while
    // PrintUseTwoSidedDocCodes reads it as 1.
    CQMToken set(0);
    Int(1)(set);
    ASSERT_EQ(PrintUseTwoSidedDocCodes(&set), 0);
    CQMToken query(0);
    (void)PrintTwoSided(&query);
    EXPECT_EQ(IntResult(query), 0) << "mode 1 has no option of its own";
    CQMToken codes(0);
    (void)PrintUseTwoSidedDocCodes(&codes);
    EXPECT_EQ(IntResult(codes), 1);
}

// The text quality is in the two lowest bits and the graphics quality in bits 4 and 5. A setting
// of 7 is limited to 3 and written to both, which gives 0x33.
TEST_F(PrintSettingsTest, ResolutionSetsTheQualityBitsAndReformatsForThePrinter)
{
    const struct {
        const char* name;
        LONG lGraphicsFlag;
        FILL fill;
        BYTE bQuality;
    } rows[] = {
        {"high, limited to 3, graphics too", 0, Int(7), 0x33},
        {"low", 0, Int(1), 0x11},
        {"graphics left out keep no graphics quality", 1, Int(2), 0x02},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PrnReleaseProgramSettings();
        // Set after the release, which would drop it, and before the command, which reads it to
        // decide on the graphics bits.
        ASSERT_EQ(S().SetGraphicsFlag(row.lGraphicsFlag), S_OK);
        // Starting with each bit set shows that old bits are cleared: with graphics left out, 0xFF
        // must become 0x02 under the mask and not 0x32.
        g_eng.bPrintQuality = 0xFF;
        EngSeamCallsClear();
        CQMToken tok(0);
        row.fill(tok);
        EXPECT_EQ(PrintResolution(&tok), 0);
        // The mask limits the check to the two quality fields; the byte's other bits are not
        // compared.
        EXPECT_EQ(g_eng.bPrintQuality & 0x33, row.bQuality);
    }
}

// A custom resolution and a resolution code exclude each other, and the one set last counts.
TEST_F(PrintSettingsTest, CustomResolutionIsAnsweredOnlyWhileItsFlagIsSet)
{
    CQMToken set(0);
    Int(360)(set);
    ASSERT_EQ(PrintResolutionDpiX(&set), 0);
    CQMToken query(0);
    (void)PrintResolutionDpiX(&query);
    EXPECT_EQ(IntResult(query), 360);
    LONG lX = 0;
    LONG lY = 0;
    PrnSettingsDpi(&S(), &lX, &lY);
    EXPECT_EQ(lX, 360);
    EXPECT_EQ(lY, 360) << "one custom value stands for both until the other is set";
    // A resolution code drops the custom resolution.
    CQMToken res(0);
    // After the code is set the query answers 0 and not 360, and both axes return to the printer's
    // own resolution.
    Int(3)(res);
    ASSERT_EQ(PrintResolution(&res), 0);
    CQMToken again(0);
    (void)PrintResolutionDpiX(&again);
    EXPECT_EQ(IntResult(again), 0);
    PrnSettingsDpi(&S(), &lX, &lY);
    EXPECT_EQ(lX, 1200) << "the built-in printer's resolution: the document's unit";
    EXPECT_EQ(lY, 1200);
}

TEST_F(PrintSettingsTest, TheInkColourFollowsOnlyASetterThatSucceeded)
{
    // Differs from the 2 set next, so the change can be seen.
    g_eng.bInkColour = 1;
    CQMToken solid(0);
    // The two sides keep this colour differently: the engine's byte becomes 2, while the settings
    // hold 1, as the last check shows.
    Int(2)(solid);
    EXPECT_EQ(PrintInColor(&solid), 0);
    EXPECT_EQ(g_eng.bInkColour, 2);
    CQMToken refused(0);
    // The settings refuse 9, so the engine's byte must keep its 2. This fails if the byte is
    // written before the setter has answered.
    Int(9)(refused);
    EXPECT_EQ(PrintInColor(&refused), kTokFailed);
    EXPECT_EQ(g_eng.bInkColour, 2) << "the program and the settings must not disagree";
    EXPECT_EQ(Get(&IPrintJobSettings::GetPrintInColor), 1);
}

// The type of the parameter decides: a number picks the printer or a file, a text is taken as the
// file's name and turns printing to a file on as well.
TEST_F(PrintSettingsTest, DestinationIsThePrinterAFileOrANamedFile)
{
    const struct {
        const char* name;
        FILL fill;
        int nAnswer;
        LONG lToFile;
        std::string strFile;
    } rows[] = {
        {"0 is the printer and changes nothing", Int(0), 0, 0, ""},
        {"1 prints to the kept file", Int(1), 0, 1, ""},
        {"an 8-bit name", Ansi("/tmp/out.pdf"), 0, 1, "/tmp/out.pdf"},
        {"a 16-bit name", Wide(u"/tmp/wide.pdf"), 0, 1, "/tmp/wide.pdf"},
        {"another number", Int(2), kTokFailed, 0, ""},
        {"two parameters", kTwo, kTokFailed, 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PrnReleaseProgramSettings();
        CQMToken tok(0);
        row.fill(tok);
        EXPECT_EQ(PrintDestination(&tok), row.nAnswer);
        // The result is the destination before the call, and the new settings object of each row
        // starts with the printer.
        EXPECT_EQ(IntResult(tok), 0) << "the printer before";
        EXPECT_EQ(Get(&IPrintJobSettings::GetPrintToFile), row.lToFile);
        char sz[kPrnSettingsText] = {};
        ASSERT_EQ(S().GetOutputFileName(sz, sizeof sz), S_OK);
        EXPECT_EQ(std::string(sz), row.strFile);
        // The query answers in three forms: 0 for the printer, 1 for a file without a name, and
        // the name itself as text once there is one.
        CQMToken query(0);
        (void)PrintDestination(&query);
        if (row.lToFile == 0)
            EXPECT_EQ(IntResult(query), 0);
        else if (row.strFile.empty())
            EXPECT_EQ(IntResult(query), 1) << "a file without a name";
        else
            EXPECT_EQ(TextResult(query), row.strFile);
    }
}

// Texts may arrive as 8-bit or 16-bit strings, and both are read back as 8-bit text.
TEST_F(PrintSettingsTest, TextCommandsStoreTheirTexts)
{
    CQMToken src(0);
    Wide(u"/docs/report.qmd")(src);
    EXPECT_EQ(PrintSourceFileName(&src), 0);
    CQMToken query(0);
    (void)PrintSourceFileName(&query);
    EXPECT_EQ(TextResult(query), "/docs/report.qmd");

    // Exactly four texts are needed. The first is stored as the page range and the last as the
    // volume range, and an empty one is accepted.
    CQMToken ranges(0);
    (void)ranges.SetParamCount(4);
    (void)ranges.SetParamAnsiString(0, "3-5,9");
    (void)ranges.SetParamAnsiString(1, "");
    (void)ranges.SetParamAnsiString(2, "2");
    (void)ranges.SetParamString(3, reinterpret_cast<LPCWSTR16>(u"1-2"));
    EXPECT_EQ(PrintAdvancedRangeData(&ranges), 0);
    char sz[kPrnRangeText] = {};
    ASSERT_EQ(S().GetPageRangeText(sz, sizeof sz), S_OK);
    EXPECT_STREQ(sz, "3-5,9");
    ASSERT_EQ(S().GetVolumeRangeText(sz, sizeof sz), S_OK);
    EXPECT_STREQ(sz, "1-2");

    CQMToken three(0);
    (void)three.SetParamCount(3);
    for (UINT i = 0; i < 3; ++i)
        (void)three.SetParamAnsiString(i, "1");
    EXPECT_EQ(PrintAdvancedRangeData(&three), kTokFailed);
    CQMToken tooLong(0);
    (void)tooLong.SetParamCount(4);
    // One character over the limit, in the third text only, while the other three are short: a
    // single text that is too long refuses the whole command.
    const std::string s82(82, '1');
    for (UINT i = 0; i < 4; ++i)
        (void)tooLong.SetParamAnsiString(i, i == 2 ? s82.c_str() : "7");
    EXPECT_EQ(PrintAdvancedRangeData(&tooLong), kTokFailed) << "a range text holds 81 characters";
}

// The booklet flag is stored together with the current form, so setting it has to carry the form
// through unchanged, here still Letter.
TEST_F(PrintSettingsTest, BookletTakesOneIntegerAndKeepsTheForm)
{
    CQMToken on(0);
    Int(1)(on);
    EXPECT_EQ(PrintBooklet(&on), 0);
    EXPECT_EQ(IntResult(on), 0);
    PRNPAGESETUP setup{};
    LONG al[3] = {};
    LONG fBooklet = 0;
    ASSERT_EQ(S().GetCurrentForm(&setup, al, &fBooklet), S_OK);
    EXPECT_EQ(fBooklet, 1);
    EXPECT_EQ(PrnFormName(setup.form), "Letter");
    CQMToken text(0);
    // A text is refused even when it reads as a number. The result still gives the old value, the
    // 1 set before.
    Ansi("0")(text);
    EXPECT_EQ(PrintBooklet(&text), kTokFailed);
    EXPECT_EQ(IntResult(text), 1);
}

// Action 1 adds a set, 2 deletes it, 3 updates one that exists and 4 makes it the current
// settings. The steps build on each other, so their order matters.
TEST_F(PrintSettingsTest, NamedSettingsAreSavedAndUsedAgain)
{
    // Builds the token for one action; a null name leaves the second parameter out. Unlike the
    // query-and-set commands, this one leaves no result in the token.
    auto send = [](LONG lAction, const char16_t* pwzName) {
        CQMToken tok(0);
        (void)tok.SetParamCount(pwzName != nullptr ? 2 : 1);
        (void)tok.SetParamInteger(0, lAction);
        if (pwzName != nullptr)
            (void)tok.SetParamString(1, reinterpret_cast<LPCWSTR16>(pwzName));
        const int r = PrintSettings(&tok);
        EXPECT_EQ(tok.m_pResult, nullptr) << "no query result";
        return r;
    };
    ASSERT_EQ(S().SetCopies(4), S_OK);
    ASSERT_EQ(S().SetPageRangeText("2-3"), S_OK);
    ASSERT_EQ(S().SetTwoSidedMode(5), S_OK);
    EXPECT_EQ(send(1, u"Drafts"), 0);
    EXPECT_EQ(send(1, u"Drafts"), kTokFailed) << "added once";
    // The values are put back to others before the set is used, so that finding 4, "2-3" and 5
    // again can only come from the saved set.
    ASSERT_EQ(S().SetCopies(1), S_OK);
    ASSERT_EQ(S().SetPageRangeText(""), S_OK);
    ASSERT_EQ(S().SetTwoSidedMode(0), S_OK);

    // A new settings object finds the set in the registry.
    PrnReleaseProgramSettings();
    EXPECT_EQ(send(4, u"Drafts"), 0);
    EXPECT_EQ(Get(&IPrintJobSettings::GetCopies), 4);
    EXPECT_EQ(Get(&IPrintJobSettings::GetTwoSidedMode), 5);
    char sz[kPrnRangeText] = {};
    ASSERT_EQ(S().GetPageRangeText(sz, sizeof sz), S_OK);
    EXPECT_STREQ(sz, "2-3");

    // 6 goes into the set through action 3, then the current value is changed to 1. Using the set
    // must bring 6 back; an update that did nothing would bring back the 4 saved first.
    ASSERT_EQ(S().SetCopies(6), S_OK);
    EXPECT_EQ(send(3, u"Drafts"), 0);
    ASSERT_EQ(S().SetCopies(1), S_OK);
    EXPECT_EQ(send(4, u"Drafts"), 0);
    EXPECT_EQ(Get(&IPrintJobSettings::GetCopies), 6) << "updated";

    // Deleted before the failure cases, so the next use of the name has to fail.
    EXPECT_EQ(send(2, u"Drafts"), 0);
    EXPECT_EQ(send(4, u"Drafts"), kTokFailed) << "deleted";
    EXPECT_EQ(send(3, u"Missing"), kTokFailed) << "only a set that exists is updated";
    EXPECT_EQ(send(5, u"Drafts"), kTokFailed) << "no action 5";
    EXPECT_EQ(send(1, nullptr), kTokFailed) << "no name";
}

// A stored set has to be checked before any of it is applied, because a refusal must not leave the
// settings half changed.
TEST_F(PrintSettingsTest, ADamagedNamedSetIsRefused)
{
    ASSERT_EQ(S().AddNamedSettings("Short"), S_OK);
    // Cut the stored bytes to half: reading must notice and refuse, leaving the settings alone.
    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Print Settings", 0, KEY_ALL_ACCESS,
                            &hKey),
              ERROR_SUCCESS);
    // Replaces the stored value with 64 bytes, of which the first is 1 and the rest are 0.
    BYTE ab[64] = {1, 0, 0, 0};
    ASSERT_EQ(RegSetValueExA(hKey, "Short", 0, REG_BINARY, ab, sizeof ab), ERROR_SUCCESS);
    RegCloseKey(hKey);
    // Not the default of 1, so a refusal that reset the settings would show as well as one that
    // applied the damaged bytes.
    ASSERT_EQ(S().SetCopies(2), S_OK);
    EXPECT_NE(S().UseNamedSettings("Short"), S_OK);
    EXPECT_EQ(Get(&IPrintJobSettings::GetCopies), 2);
}

// Type 16 is followed by bin numbers, which fill the mask from its highest byte down: bins 1 and 3
// give 0x01030000. Four bytes hold four bins, so the fifth is dropped without an error.
TEST_F(PrintSettingsTest, OutputOptionsBuildTheBinsByteAndMask)
{
    const struct {
        const char* name;
        std::vector<LONG> params;
        BYTE bBins;
        DWORD dwMask;
    } rows[] = {
        {"bins 1 and 3", {16, 1, 3}, 0x30, 0x01030000},
        {"a fifth bin has no room", {16, 1, 2, 3, 4, 5}, 0x30, 0x01020304},
        {"sorted", {1}, 0x01, 0},
        {"grouped", {2}, 0x02, 0},
        {"any other type is no option", {7}, 64, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A starting value that is neither sorted nor grouped, so the rows show whether the option
        // replaced it: type 1 turns 64 into 1, while type 7 ends with 64 again.
        g_eng.bOutputBins = 64;
        g_eng.dwBinMask = 0;
        CQMToken tok(0);
        (void)tok.SetParamCount(UINT(row.params.size()));
        for (size_t i = 0; i < row.params.size(); ++i)
            (void)tok.SetParamInteger(UINT(i), row.params[i]);
        EXPECT_EQ(OutputOption(&tok), 0);
        EXPECT_EQ(g_eng.bOutputBins, row.bBins);
        EXPECT_EQ(g_eng.dwBinMask, row.dwMask);
    }
    // The jogger is a bit of its own that the options leave alone.
    CQMToken on(0);
    // Turned on before the sorted option and expected to outlast it. The 64 left by the last row,
    // in contrast, is gone once the option is set.
    Int(1)(on);
    EXPECT_EQ(OutputOptionsOffsetJogger(&on), 0);
    CQMToken sorted(0);
    Int(1)(sorted);
    EXPECT_EQ(OutputOption(&sorted), 0);
    EXPECT_EQ(g_eng.bOutputBins, kPrnOutJogger | kPrnOutSorted);
    CQMToken off(0);
    // Here 3 turns the jogger off, and the sorted bit stays.
    Int(3)(off);
    EXPECT_EQ(OutputOptionsOffsetJogger(&off), 0);
    EXPECT_EQ(g_eng.bOutputBins, kPrnOutSorted);
}

// These commands write the engine's fields or hand the value to the settings object, and where
// they reach the settings, a value those refuse comes back as kTokFailed.
TEST_F(PrintSettingsTest, ProductCommandsChangeTheProgramsSettingsAndPassValuesOn)
{
    g_eng.bPrintQuality = 0x33;
    CQMToken text(0);
    Int(2)(text);
    EXPECT_EQ(PrintTextQuality(&text), 0);
    CQMToken graphics(0);
    Int(1)(graphics);
    EXPECT_EQ(PrintGraphicsQuality(&graphics), 0);
    // Each command changes its own two bits: 0x33 becomes 0x32 with text quality 2, then 0x12 with
    // graphics quality 1.
    EXPECT_EQ(g_eng.bPrintQuality, 0x12);

    CQMToken ink(0);
    Int(2)(ink);
    EXPECT_EQ(PrintInkColor(&ink), 0);
    EXPECT_EQ(g_eng.bInkColour, 2);
    // The result is the value just passed, where the query-and-set commands answer the old one.
    EXPECT_EQ(IntResult(ink), 2);

    CQMToken copies(0);
    U16(7)(copies);
    EXPECT_EQ(PrnSetCopiesProduct(&copies), 0);
    EXPECT_EQ(Get(&IPrintJobSettings::GetCopies), 7);
    CQMToken notU16(0);
    // The parameter must be a 16-bit number. A plain integer is turned away with kTokBadParam
    // before it reaches the settings, so the copies stay at 7.
    Int(3)(notU16);
    EXPECT_EQ(PrnSetCopiesProduct(&notU16), kTokBadParam);
    EXPECT_EQ(Get(&IPrintJobSettings::GetCopies), 7);

    CQMToken by(0);
    Int(2)(by);
    EXPECT_EQ(PrintCopiesBy(&by), 0);
    EXPECT_EQ(Get(&IPrintJobSettings::GetSortOrder), 2);
    CQMToken byBad(0);
    Int(3)(byBad);
    EXPECT_EQ(PrintCopiesBy(&byBad), kTokFailed) << "the settings know three ways";

    PRNFONTCHOICE font{};
    std::strcpy(font.szFace, "Liberation Serif");
    EXPECT_EQ(PrnSetBlock405(font, 1), 0);
}

// Turning graphics on copies the text quality into the graphics bits, 0x02 becoming 0x22; turning
// it off clears those bits and leaves the text quality.
TEST_F(PrintSettingsTest, GraphicsKeepTheTextQualityOrNone)
{
    g_eng.bPrintQuality = 0x02;
    CQMToken on(0);
    Int(1)(on);
    ASSERT_EQ(PrintGraphics(&on), 0);
    EXPECT_EQ(g_eng.bPrintQuality, 0x22);
    CQMToken off(0);
    Int(0)(off);
    ASSERT_EQ(PrintGraphics(&off), 0);
    EXPECT_EQ(g_eng.bPrintQuality, 0x02);
}

// Initialize accepts kPrnClientId alone. A refused call does not spoil the object, since the same
// one is initialised properly afterwards.
TEST_F(PrintSettingsTest, TheSettingsObjectServesOnlyItsClient)
{
    void* pv = nullptr;
    ASSERT_EQ(PrnSettingsObjectCreate(IID_IPrintJobSettings, &pv), S_OK);
    auto* p = static_cast<IPrintJobSettings*>(pv);
    EXPECT_EQ(p->Initialize(nullptr, "en", 0x12345), E_INVALIDARG) << "another client's identifier";
    EXPECT_EQ(p->Initialize(nullptr, "en", kPrnClientId), S_OK);
    char sz[kPrnSettingsText] = {};
    ASSERT_EQ(p->GetPrinterName(sz, sizeof sz), S_OK);
    EXPECT_STREQ(sz, "Quillmark PDF");
    ASSERT_EQ(p->GetLanguageCode(sz, sizeof sz), S_OK);
    EXPECT_STREQ(sz, "en");
    EXPECT_NE(p->SelectPrinter("Nowhere"), S_OK);
    EXPECT_EQ(p->RunPrintDialog(nullptr), E_POINTER) << "the dialog needs somewhere to answer";
    // The object was created for this test and is not the one S() gives, so the fixture's release
    // does not cover it.
    p->Release();
}

// Printers added for the run are selected by name, with their own port and resolutions.
TEST_F(PrintSettingsTest, AnAddedPrinterIsSelectableWithItsResolutions)
{
    PRNPRINTERSPEC spec;
    spec.strName = "Settings 150-600";
    spec.strPort = "LPT7:";
    // The place in the array follows from the resolution code as -code - 1: code -1 is entry 0 and
    // code -4 is entry 3.
    spec.alDpi[0] = 150;   // draft
    spec.alDpi[3] = 600;   // high
    (void)PrnAddPrinter(spec);   // kept for the run: a repeated run of this test finds it there
    EXPECT_FALSE(PrnAddPrinter(spec)) << "a name is taken once";
    PRNPRINTERSPEC bad = spec;
    bad.strName = "Settings zero dpi";
    // The name is a new one, so the resolution of 0 is the one thing left to refuse.
    bad.alDpi[1] = 0;
    EXPECT_FALSE(PrnAddPrinter(bad));
    bad.strName.clear();
    // Made valid again, so that the empty name is now the sole reason for the refusal.
    bad.alDpi[1] = 300;
    EXPECT_FALSE(PrnAddPrinter(bad)) << "no name";
    EXPECT_NE(S().SelectPrinter("Settings zero dpi"), S_OK) << "a refused printer is not listed";

    ASSERT_EQ(S().SelectPrinter("Settings 150-600"), S_OK);
    char sz[kPrnSettingsText] = {};
    ASSERT_EQ(S().GetPortName(sz, sizeof sz), S_OK);
    EXPECT_STREQ(sz, "LPT7:");
    // Code -2 reads entry 1, which this printer does not set, and gets 1200; the other two get the
    // values given above.
    const struct { LONG lCode; LONG lDpi; } rows[] = {{-1, 150}, {-2, 1200}, {-4, 600}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lCode);
        ASSERT_EQ(S().SetResolution(r.lCode), S_OK);
        LONG lX = 0;
        LONG lY = 0;
        PrnSettingsDpi(&S(), &lX, &lY);
        EXPECT_EQ(lX, r.lDpi);
        EXPECT_EQ(lY, r.lDpi);
    }
    // Selecting a printer changes the current one for these settings and leaves the default as it
    // was.
    ASSERT_EQ(S().GetDefaultPrinterName(sz, sizeof sz), S_OK);
    EXPECT_STREQ(sz, "Quillmark PDF") << "the default stays the built-in printer";
}

// The print commands over a document: a change of the print quality lays the document out again.
class PrintQualityReformat : public DocTest {
protected:
    // The document fixture is set up first and taken down last, so the settings are released while
    // the engine state it provides is still there.
    void SetUp() override
    {
        DocTest::SetUp();
        PrnReleaseProgramSettings();
    }
    void TearDown() override
    {
        PrnReleaseProgramSettings();
        g_eng.redraw.flags = 0;
        DocTest::TearDown();
    }
};

TEST_F(PrintQualityReformat, AResolutionTakenRedrawsTheDocumentMeasuredAgainARefusedOneDoesNot)
{
    ASSERT_NE(Create(), nullptr);
    const BYTE abText[] = {'a', 'b', 'c'};
    EngInsertBytesLong(abText, sizeof abText);   // after the cursor
    (void)EngTextMoveForwardLong(2);
    // Cleared after the insertion and the cursor move, so that a flag found later comes from the
    // print command.
    g_eng.redraw.flags = 0;
    CQMToken high(0);
    Int(3)(high);
    EXPECT_EQ(PrintResolution(&high), 0);
    EXPECT_NE(g_eng.redraw.flags & kRedrawWhole, 0) << "laid out and redrawn for the new quality";
    // The new layout must not move the cursor, which stays after the second of the three
    // characters.
    EXPECT_EQ(EngTextCursorOffset(), 2u);

    g_eng.redraw.flags = 0;
    CQMToken bad(0);
    // A negative resolution is refused by the settings, and the layout must not run for it: the
    // flags stay exactly 0.
    Int(-5)(bad);
    EXPECT_EQ(PrintResolutionDpiX(&bad), kTokFailed);
    EXPECT_EQ(g_eng.redraw.flags, 0) << "a refused resolution changes nothing";
}

}  // namespace
