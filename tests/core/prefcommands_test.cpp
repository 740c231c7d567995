// prefcommands_test.cpp: the preference commands: their parameter checks, the settings and
// flags they change, what they send, and a round trip through PrefSave and the readers.
#include "bars/bartest.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "codes/rvcsave.h"
#include "engine/enghooks.h"
#include "core/settingreaders.h"
#include "commands/settingtest.h"

#include "core/prefcommands.h"
#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/locale.h"
#include "core/shellcmds.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "dialogs/25/settingseams.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "frame/settingseams.h"
#include "objects/settingseams.h"
#include "platform/maker/oft/settingseams.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "platform/maker/wcvt/settingseams.h"
#include "platform/path.h"
#include "platform/userdirs.h"
#include "support/slotclose.h"

#include <filesystem>
#include <utility>

namespace {

// A command token whose cells a test fills by type letter.
class Tok {
public:
    // The cell count is fixed here and the cells start unfilled, so a cell no test fills reaches
    // the command as absent. That differs from a cell holding 0, and many expectations below turn
    // on the difference.
    Tok(WORD wNumber, UINT cParams) : m_tok(wNumber) { EXPECT_TRUE(m_tok.SetParamCount(cParams)); }
    // The setters return the token itself so that a whole command fits in one expression. The kind
    // of setter matters as much as the value: several commands refuse a U16 cell where they take
    // an integer.
    Tok& I(UINT i, LONG l) { m_tok.SetParamInteger(i, l); return *this; }
    Tok& U(UINT i, LONG l) { m_tok.SetParamU16(i, l); return *this; }
    Tok& C(UINT i, LONG l) { m_tok.SetParamEnum(i, l); return *this; }
    Tok& N(UINT i, const char* psz) { m_tok.SetParamAnsiString(i, psz); return *this; }
    // The cast passes the literal's 16-bit units through unchanged, so an engine code such as
    // 0xF909 reaches the command just as written.
    Tok& Q(UINT i, const char16_t* pwz) { m_tok.SetParamString(i, reinterpret_cast<LPCWSTR16>(pwz)); return *this; }
    // Calls the handler directly instead of going through dispatch, so the answer compared in a
    // test is the handler's own return value.
    int Run(int (*pfn)(CQMToken*)) { return pfn(&m_tok); }
    CQMToken m_tok;
};

// The commands the handlers send, with their first cell's value (-1 when it has none).
std::vector<std::pair<WORD, LONG>> g_sent;
// Stands in for the receiving commands and answers 0. Just the number and cell 0 are kept, so a
// command sent without cells, such as PrefSave, shows up as {kCmdPrefSave, -1}.
int RecordSend(CQMToken* p)
{
    g_sent.emplace_back(p->m_wNumber, p->m_cParams > 0 && p->HasParam(0) ? p->ParamValue(0) : -1);
    return 0;
}
// The view's zoom after a fitted zoom (query 0x40F1).
LONG g_lViewZoom = 87;
// Answers the query with a freshly allocated array of one cell and reports its length through
// pnCount. The array is not freed here; it passes to the caller.
TOKENPARAM* ViewZoom(WORD, TOKENPARAM*, int, int* pnCount)
{
    TOKENPARAM* p = EngParamArrayAlloc(1);
    (void)p[0].SetInteger(g_lViewZoom, 0);
    *pnCount = 1;
    return p;
}

class PrefTest : public SettingsTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, and the values set below then stand when the test body
        // starts. These are globals that outlast a test, so each test needs them put back to a
        // known start.
        SettingsTest::SetUp();
        g_sent.clear();
        g_appPrintSettings = APPPRINTSETTINGS{};
        g_appImportSettings = APPIMPORTSETTINGS{",", "\r\n", "", "\"", 2};
        g_dlgPrefSeams = DLGPREFSEAMS{};
        // The association succeeds unless a test says otherwise. The documents test sets this to
        // FALSE and leaves it so, relying on this line to undo it for the next test.
        g_fObjAssociateAnswer = TRUE;
        g_wcvtSeams = WCVTSEAMS{};
        // The hyphenation test overwrites the whole flag byte, so the value found here is kept for
        // TearDown.
        m_bHyphen = g_eng.bHyphenFlags;
        m_strDir = PathJoin(PlatUserConfigDir(), "prefdirs");
        // Creates the test folder and docs in one go. No test may create "missing" or "nofolder"
        // beside it, because the refusals of a bad path depend on their absence.
        std::filesystem::create_directories(m_strDir + "/docs");
    }
    void TearDown() override
    {
        g_eng.bHyphenFlags = m_bHyphen;
        std::filesystem::remove_all(m_strDir);
        SettingsTest::TearDown();
    }
    std::string Dir(const char* pszSub) const { return m_strDir + "/" + pszSub; }

    // As members these handlers are in place before SetUp runs and go after TearDown, so whatever
    // the commands under test send by these numbers lands in g_sent.
    CTokTestHandler m_zoom{0x8207, RecordSend};
    CTokTestHandler m_merge{0x01D3, RecordSend};
    CTokTestHandler m_symbols{0x8121, RecordSend};
    CTokTestHandler m_hypertext{0x0179, RecordSend};
    CTokTestHandler m_wordSelect{0x0378, RecordSend};
    CTokTestHandler m_save{kCmdPrefSave, RecordSend};
    // The zoom query gets its own answer through ViewZoom instead of RecordSend, so asking for the
    // zoom leaves no entry in g_sent.
    CTokTestHandler m_query{0x40F1, ENVENTRY{ViewZoom, 0, 0}};
    std::string m_strDir;

private:
    BYTE m_bHyphen = 0;
};

// The rows build on one another: the settings are not reset between them. The second 150 sends
// nothing because the row before stored 150, and type 4 sends 87 because the fitted zooms before
// it left 87 as the stored percent.
TEST_F(PrefTest, ZoomChecksItsTypeAndPercentAndSendsTheZoom)
{
    struct ROW {
        const char* name;
        LONG lType;
        LONG lPercent;        // -1: absent
        int nResult;
        WORD wType;           // settings afterwards
        WORD wPercent;
        // The mark for "nothing sent" is -2 because -1 already has a meaning: RecordSend notes it
        // for a command without a first cell.
        LONG lSent;           // DisplayZoom's cell; -2: nothing sent
    };
    const ROW rows[] = {
        {"type 0 with 24 is refused", 0, 24, kTokBadParam, 0, 100, -2},
        {"type 0 with 401 is refused", 0, 401, kTokBadParam, 0, 100, -2},
        {"type 0 without a percent is refused", 0, -1, kTokBadParam, 0, 100, -2},
        {"type 5 is refused", 5, -1, kTokBadParam, 0, 100, -2},
        {"type 0 with 150", 0, 150, 0, 0, 150, 150},
        {"nothing changed: nothing sent", 0, 150, 0, 0, 150, -2},
        {"type 1: margin width, then the view's zoom", 1, -1, 0, 1, 87, 0xFFFD},
        {"type 2: page width", 2, -1, 0, 2, 87, 0xFFFF},
        {"type 3: full page", 3, -1, 0, 3, 87, 0xFFFE},
        {"type 4 sends the stored percent", 4, -1, 0, 4, 87, 87},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The sent list and the flag are cleared for each row so that a row sees its own effects,
        // while the display settings are carried over on purpose.
        g_sent.clear();
        g_cmdSettingFlags.fDisplay = 0;
        Tok tok(0x82DC, 2);
        tok.I(0, row.lType);
        if (row.lPercent >= 0)
            tok.U(1, row.lPercent);
        EXPECT_EQ(tok.Run(CmdPrefZoom), row.nResult);
        // For types 1 to 3 the percent expected is 87, which comes from ViewZoom and not from the
        // token: the command sends the fitted zoom first and then stores what the view reports.
        EXPECT_EQ(g_appDisplaySettings.wZoomType, row.wType);
        EXPECT_EQ(g_appDisplaySettings.wZoomPercent, row.wPercent);
        // A refused command and one that changes nothing look alike from here: no DisplayZoom and
        // no display flag. Only the answer, checked above, tells them apart.
        if (row.lSent == -2) {
            EXPECT_TRUE(g_sent.empty());
            EXPECT_EQ(g_cmdSettingFlags.fDisplay, 0u);
            continue;
        }
        // The assertion ends the test when the count is wrong, since g_sent[0] must not be read
        // from an empty list.
        ASSERT_EQ(g_sent.size(), 1u);
        EXPECT_EQ(g_sent[0], (std::pair<WORD, LONG>{0x8207, row.lSent}));
        EXPECT_EQ(g_cmdSettingFlags.fDisplay, 1u);
    }
}

TEST_F(PrefTest, MergeCodesStoresTheValueAndShowsMarkersForAnyLargerOne)
{
    EXPECT_EQ(Tok(0x82DD, 1).I(0, 3).Run(CmdPrefMergeCodes), 0);
    EXPECT_EQ(g_appDisplaySettings.wMergeCodes, 3);
    // The stored value and the sent one differ: 3 is kept as 3, but the command sent carries 2.
    EXPECT_EQ(g_sent, (std::vector<std::pair<WORD, LONG>>{{0x01D3, 2}}));
    EXPECT_EQ(g_cmdSettingFlags.fDisplay, 1u);
    g_sent.clear();
    EXPECT_EQ(Tok(0x82DD, 1).I(0, 4).Run(CmdPrefMergeCodes), kTokBadParam);
    // Sending 3 again after the refused 4 also shows that the refusal left the stored 3 alone. Had
    // 4 been stored, this call would be a change and would send something.
    EXPECT_EQ(Tok(0x82DD, 1).I(0, 3).Run(CmdPrefMergeCodes), 0);
    EXPECT_TRUE(g_sent.empty()) << "unchanged: nothing sent";
}

TEST_F(PrefTest, HyphenationSetsThePromptBitsAndRaisesTheFlagEvenUnchanged)
{
    struct ROW {
        const char* name;
        LONG lPrompt;
        BYTE bBefore;
        BYTE bAfter;
    };
    const ROW rows[] = {
        {"0 sets both", 0, 0x00, 0x03},
        {"1 sets 0x01 and clears 0x02", 1, 0x02, 0x01},
        {"2 after 0 leaves both set", 2, 0x03, 0x03},
        {"2 sets 0x02 and leaves 0x01 clear", 2, 0x00, 0x02},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The mark bit is set in the byte before and expected after, so a handler that wrote the
        // two prompt bits over the whole byte would fail. With prompt 1 and 0x02 before, bit 0x02
        // goes and 0x01 comes, and the mark stays.
        g_eng.bHyphenFlags = BYTE(row.bBefore | kEngHyphenPromptMark);
        // The setting already holds the value the token brings, which makes every row an unchanged
        // one. The flag must go up all the same, unlike in the zoom and merge codes commands.
        g_appEnvSettings.wHyphenationPrompt = WORD(row.lPrompt);
        g_cmdSettingFlags.fHyphenation = 0;
        EXPECT_EQ(Tok(0x82E6, 1).I(0, row.lPrompt).Run(CmdPrefHyphenation), 0);
        EXPECT_EQ(g_eng.bHyphenFlags, BYTE(row.bAfter | kEngHyphenPromptMark));
        EXPECT_EQ(g_cmdSettingFlags.fHyphenation, 1u);
    }
    EXPECT_EQ(Tok(0x82E6, 1).I(0, 3).Run(CmdPrefHyphenation), kTokBadParam);
}

TEST_F(PrefTest, SizeRatiosAreForcedIntoOneTo999)
{
    // The two ends of the range in one token: 0 is raised to 1 and 1000 lowered to 999. Cells 1 to
    // 4 stay absent.
    EXPECT_EQ(Tok(0x8309, 6).U(0, 0).U(5, 1000).Run(CmdPrefPrintSizeRatio), 0);
    EXPECT_EQ(g_appPrintSettings.awSizes[0], 1);
    EXPECT_EQ(g_appPrintSettings.awSizes[5], 999);
    EXPECT_EQ(g_appPrintSettings.awSizes[4], 200) << "absent: unchanged";
    // The font library's table is in a different order from the settings. The 1 stored at
    // awSizes[0] arrives at position 4, the 200 of awSizes[4] stands at position 0, and position 5
    // is the same in both.
    EXPECT_EQ(g_awPftRelSizes[0], 200);
    EXPECT_EQ(g_awPftRelSizes[4], 1);
    EXPECT_EQ(g_awPftRelSizes[5], 999);
    EXPECT_EQ(g_cmdSettingFlags.fSizeRatios, 1u);
    EngSeamCallsClear();
    // The comparison with the old value comes after the clamping: 0 becomes 1, which is what
    // awSizes[0] already holds, so the font library is not called.
    EXPECT_EQ(Tok(0x8309, 6).U(0, 0).Run(CmdPrefPrintSizeRatio), 0);
    EXPECT_EQ(EngSeamLastValue("pftSetRelSizePercentages"), -1) << "nothing changed";
    // AttributeSizeRatios: one ratio, the font library untouched.
    EXPECT_EQ(Tok(0x82D3, 2).I(0, 0).U(1, 1200).Run(CmdAttributeSizeRatios), 0);
    // Cell 0 is a selector, not an index into awSizes: 0 leads to entry 4 and 6 to entry 5, while
    // 7 is refused. The ratio is clamped as above, 1200 to 999 and 0 to 1.
    EXPECT_EQ(g_appPrintSettings.awSizes[4], 999);
    EXPECT_EQ(Tok(0x82D3, 2).I(0, 6).U(1, 0).Run(CmdAttributeSizeRatios), 0);
    EXPECT_EQ(g_appPrintSettings.awSizes[5], 1);
    EXPECT_EQ(Tok(0x82D3, 2).I(0, 7).U(1, 50).Run(CmdAttributeSizeRatios), kTokBadParam);
    // The recorded calls were last cleared before the unchanged print command, so -1 here covers
    // the three AttributeSizeRatios calls too.
    EXPECT_EQ(EngSeamLastValue("pftSetRelSizePercentages"), -1);
}

// A parameter of the wrong type answers -95; what was applied before it stays, what comes
// after it is not applied.
TEST_F(PrefTest, AWrongTypeStopsTheCommandAfterTheParametersBeforeIt)
{
    EXPECT_EQ(Tok(0x82E0, 3).I(0, 1).N(1, "x").I(2, 1).Run(CmdPrefBeep), kTokBadParam);
    EXPECT_TRUE(g_fAppBeepOnError);
    EXPECT_EQ(g_appEnvSettings.fBeepOnFindFailure, 0u);
    // Cell 0 is left out and cell 1 given. An absent cell is no error and does not end the
    // command, so the cell after it is still applied and the flag raised.
    EXPECT_EQ(Tok(0x830C, 2).I(1, 0).Run(CmdPrefTOA), 0);
    EXPECT_EQ(g_appTableSettings.fToaUnderlining, 0u) << "absent: unchanged";
    EXPECT_EQ(g_appTableSettings.fToaDashRuns, 0u);
    EXPECT_EQ(g_cmdSettingFlags.fToa, 1u);
    // The value 0 would do; it is the U16 type of the cell that is refused.
    EXPECT_EQ(Tok(0x82ED, 1).U(0, 0).Run(CmdPrefPrintEnvironment), kTokBadParam);
    EXPECT_EQ(Tok(0x830A, 2).I(0, 4).Run(CmdPrefPrintRedline), kTokBadParam);
    // Of a longer text just the first character is kept, so "#x" gives '#'.
    EXPECT_EQ(Tok(0x830A, 2).I(0, 2).Q(1, u"#x").Run(CmdPrefPrintRedline), 0);
    EXPECT_EQ(g_appPrintSettings.wRedlineMethod, 2);
    EXPECT_EQ(g_appPrintSettings.wRedlineCharacter, '#');
}

TEST_F(PrefTest, EquationEditorWithoutParametersDoesNothing)
{
    // A token without cells is answered with 0 and raises no flag, whereas the environment command
    // below treats a wrong count as a bad parameter.
    EXPECT_EQ(Tok(0x854B, 0).Run(CmdPrefEquationEditor), 0);
    EXPECT_EQ(g_cmdSettingFlags.fEquation, 0u);
    // 0x103 is 0x100 + 3, and what is stored is 0x103 & 0xFF = 3. The absent cell 1 does not
    // hinder it.
    EXPECT_EQ(Tok(0x854B, 2).I(0, 0x103).Run(CmdPrefEquationEditor), 0);
    EXPECT_EQ(g_appEnvSettings.bEquationEditorType, 3) << "the low byte";
    EXPECT_EQ(g_cmdSettingFlags.fEquation, 1u);
}

TEST_F(PrefTest, EnvironmentTakesItsFifteenParametersInOrder)
{
    EXPECT_EQ(Tok(0x82E5, 14).Run(CmdPrefEnvironment), kTokBadParam) << "count 15";
    Tok tok(0x82E5, 15);
    // Cells 3 and 7 are left empty. The user colour is spread over cells 2 to 4, which go to
    // abUserColor[0] to [2], so the gap at 3 falls in the middle of the colour.
    tok.Q(0, u"Grace").Q(1, u"GH").C(2, 200).C(4, 7).I(5, 1).I(6, 0).I(8, 0).I(9, 0).I(10, 2).I(11, 0).I(12, 1).I(13, 1)
        .I(14, 1);
    EXPECT_EQ(tok.Run(CmdPrefEnvironment), 0);
    const APPENVSETTINGS& e = g_appEnvSettings;
    EXPECT_STREQ(e.szUserName, "Grace");
    EXPECT_STREQ(e.szUserInitials, "GH");
    EXPECT_EQ(e.abUserColor[0], 200);
    EXPECT_EQ(e.abUserColor[1], 0) << "absent green is 0";
    EXPECT_EQ(e.abUserColor[2], 7);
    EXPECT_EQ(e.fConfirmCodeDeletion, 1u);
    EXPECT_EQ(e.fSlowSave, 1u);
    EXPECT_FALSE(g_fAppHypertextKeys);
    // The reformat choice comes in with the environment cells but is kept with the print settings
    // and has its own flag, which is why fReformat is expected beside fEnvironment.
    EXPECT_EQ(g_appPrintSettings.fReformatForPrinter, 0u);
    EXPECT_EQ(g_appExitSettings.wSaveWorkspace, 2);
    EXPECT_EQ(e.fZadudezevOnOpen, 1u);
    EXPECT_EQ(e.fOldStyleSelection, 1u);
    EXPECT_EQ(e.fSelectWords, 0u);
    EXPECT_EQ(g_cmdSettingFlags.fEnvironment, 1u);
    EXPECT_EQ(g_cmdSettingFlags.fReformat, 1u);
    // The vector comparison fixes the order as well as the contents: 0x0179 goes out before
    // 0x0378, both with 0.
    EXPECT_EQ(g_sent, (std::vector<std::pair<WORD, LONG>>{{0x0179, 0}, {0x0378, 0}}));
}

TEST_F(PrefTest, EnvironmentRefusesTooLongTextsAndAnUnknownSaveWorkspace)
{
    struct ROW {
        const char* name;
        UINT iParam;
        // A null text in the row for cell 0 means "use strLong", the 81 characters built below the
        // table. In the row for cell 10 the text is not used and lValue counts instead.
        const char16_t* pwz;
        LONG lValue;
    };
    const ROW rows[] = {
        {"a name of 81 characters", 0, nullptr, 0},
        {"initials of 4 characters", 1, u"ABCD", 0},
        {"Save Workspace 3", 10, nullptr, 3},
    };
    const std::u16string strLong(81, u'n');
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_appEnvSettings = APPENVSETTINGS{};
        // Starts at 1, a value that neither the refused 3 nor a reset to 0 would leave, so any
        // write to the setting shows.
        g_appExitSettings.wSaveWorkspace = 1;
        g_cmdSettingFlags.fEnvironment = 0;
        Tok tok(0x82E5, 15);
        if (row.iParam == 10)
            tok.I(10, row.lValue);
        else
            tok.Q(row.iParam, row.pwz != nullptr ? row.pwz : strLong.c_str());
        // Nothing is cut to fit here: a text over its limit is refused, leaving the setting and
        // the flag as they were. The documents command further down shortens its texts instead.
        EXPECT_EQ(tok.Run(CmdPrefEnvironment), kTokBadParam);
        EXPECT_STREQ(g_appEnvSettings.szUserName, "");
        EXPECT_STREQ(g_appEnvSettings.szUserInitials, "");
        EXPECT_EQ(g_appExitSettings.wSaveWorkspace, 1);
        EXPECT_EQ(g_cmdSettingFlags.fEnvironment, 0u);
    }
    // 80 characters fit.
    const std::u16string strMax(80, u'm');
    EXPECT_EQ(Tok(0x82E5, 15).Q(0, strMax.c_str()).Run(CmdPrefEnvironment), 0);
    EXPECT_EQ(std::strlen(g_appEnvSettings.szUserName), 80u);
}

TEST_F(PrefTest, ALocationWithAMissingFolderChangesNothing)
{
    // The settings start with values that differ from those in the token, so a partial update
    // would show.
    std::strcpy(g_appFileSettings.szSpreadsheetFolder, "old");
    g_appFileSettings.fUpdateQuickList = 1;
    const std::string strDocs = Dir("docs");
    // Cell 0 names a folder that exists and cell 1 one that does not, yet "old" survives. The
    // paths are therefore checked before the first one is stored, unlike in PrefBeep, where
    // earlier cells stay applied. The temporary from Dir lives until the end of the full
    // expression, which includes Run.
    EXPECT_EQ(Tok(0x82F9, 5).N(0, strDocs.c_str()).N(1, Dir("missing").c_str()).I(4, 0)
                  .Run(CmdPrefLocationOfSpreadsheetFiles),
              kTokBadParam);
    EXPECT_STREQ(g_appFileSettings.szSpreadsheetFolder, "old");
    EXPECT_EQ(g_appFileSettings.fUpdateQuickList, 1u);
    EXPECT_EQ(g_cmdSettingFlags.fFileLocations, 0u);
    // An existing folder and an empty text are taken.
    EXPECT_EQ(Tok(0x82F9, 5).N(0, strDocs.c_str()).N(1, "").I(4, 0).Run(CmdPrefLocationOfSpreadsheetFiles), 0);
    EXPECT_EQ(g_appFileSettings.szSpreadsheetFolder, strDocs);
    EXPECT_EQ(g_appFileSettings.fUpdateQuickList, 0u);
    EXPECT_EQ(g_cmdSettingFlags.fFileLocations, 1u);
    // A file must be a file or a name that can be made where it stands.
    EXPECT_EQ(Tok(0x82FA, 5).N(2, Dir("nofolder/labels.lab").c_str()).Run(CmdPrefLocationOfPrinterFiles), kTokBadParam);
    // labels.lab does not exist, but the folder it would stand in does, and that is enough. Above,
    // the folder itself was missing.
    EXPECT_EQ(Tok(0x82FA, 5).N(2, Dir("labels.lab").c_str()).I(3, 1).Run(CmdPrefLocationOfPrinterFiles), 0);
    EXPECT_EQ(g_appFileSettings.szLabelFile, Dir("labels.lab"));
    EXPECT_EQ(g_appFileSettings.wLabelsToDisplay, 1);
    EXPECT_EQ(Tok(0x82DF, 2).N(0, Dir("docs").c_str()).Run(CmdPrefBackupPath), 0);
    EXPECT_EQ(g_appFileSettings.szBackupFolder, strDocs);
}

TEST_F(PrefTest, DocumentsCutTheExtensionAndFormatAndAnswer160WhenTheAssociationRefuses)
{
    EXPECT_EQ(Tok(0x82F7, 7).Run(CmdPrefLocationOfDocuments), kTokBadParam) << "count 8";
    const std::string strFormat(60, 'f');
    // Both texts are longer than their fields and are cut, not refused: "abcdefgh" keeps 5
    // characters and the 60 letters of the format keep 50.
    EXPECT_EQ(Tok(0x82F7, 8).N(2, "abcdefgh").N(4, strFormat.c_str()).Run(CmdPrefLocationOfDocuments), 0);
    EXPECT_STREQ(g_appFileSettings.szDefaultExtension, "abcde");
    EXPECT_EQ(std::string(g_appFileSettings.szSaveFormat), std::string(50, 'f'));
    EXPECT_EQ(g_cmdSettingFlags.fFileLocations, 1u);
    g_fObjAssociateAnswer = FALSE;
    // 160 is an answer of its own, distinct from kTokBadParam: the token is in order and it is the
    // association that failed.
    EXPECT_EQ(Tok(0x82F7, 8).N(2, "qmd").Run(CmdPrefLocationOfDocuments), 160);
}

TEST_F(PrefTest, TemplatesReopenTheirSlotsWhenTheirFilesChange)
{
    const std::string strFolder = Dir("docs");
    // The extension is cut to 5 characters as for documents, "qmtxyz" to "qmtxy", while the file
    // name is stored as given and joined to the folder only for the slot.
    EXPECT_EQ(Tok(0x82F8, 7).N(0, strFolder.c_str()).N(2, "letters.qmt").N(4, "qmtxyz").Run(CmdPrefLocationOfTemplates),
              0);
    EXPECT_EQ(g_appFileSettings.szTemplateFolder, strFolder);
    EXPECT_STREQ(g_appFileSettings.szTemplateFile, "letters.qmt");
    EXPECT_STREQ(g_cmdSavedSettings.szTemplateExtension, "qmtxy");
    // The default template's store follows: the new file opened there (made, being missing).
    EXPECT_EQ(std::string(EngDocSlotTable()[kEngSlotDefault].szName), strFolder + "/letters.qmt");
    EXPECT_NE(EngDocSlotTable()[kEngSlotDefault].pFile, nullptr);
    EXPECT_EQ(g_cmdSettingFlags.fFileLocations, 1u);
    // The store number is kept as a mark of the open template. If the next command reopened the
    // default slot, the comparison below is there to notice it.
    const WORD wDefaultStore = EngDocSlotTable()[kEngSlotDefault].wDataStore;
    // This token has no folder cell, so the bare name is joined to the template folder that the
    // first command stored.
    EXPECT_EQ(Tok(0x82F8, 7).N(3, "objects.qmt").Run(CmdPrefLocationOfTemplates), 0);
    EXPECT_EQ(EngDocSlotTable()[kEngSlotDefault].wDataStore, wDefaultStore)
        << "only the additional objects template changed";
    EXPECT_EQ(std::string(EngDocSlotTable()[kEngSlotAdditional].szName), strFolder + "/objects.qmt")
        << "a bare name lies in the template folder";
    EXPECT_EQ(Tok(0x82F8, 7).N(2, Dir("nofolder/x.qmt").c_str()).Run(CmdPrefLocationOfTemplates), kTokBadParam);
    EXPECT_STREQ(g_appFileSettings.szTemplateFile, "letters.qmt");
    // Both slots were opened on files in the test folder and the slot table is global. They are
    // closed here, before TearDown removes the folder, and marked as never opened so that a later
    // test finds them unused.
    for (const int nSlot : {kEngSlotDefault, kEngSlotAdditional}) {
        TestCloseSlot(nSlot);
        EngDocSlotTable()[nSlot].cUses = 0;
        EngDocSlotTable()[nSlot].dwOpenMode = kEngSlotNeverOpened;
    }
}

TEST_F(PrefTest, PrintChoicesAreSentWhenTheyChange)
{
    // These four handlers are locals because no other test here looks at the print commands; they
    // catch what is sent until the end of this body.
    CTokTestHandler copies(0x0100, RecordSend);
    CTokTestHandler by(0x0101, RecordSend);
    CTokTestHandler graphics(0x00FF, RecordSend);
    CTokTestHandler ink(0x00F5, RecordSend);
    EXPECT_EQ(Tok(0x8302, 2).U(0, 3).I(1, 1).Run(CmdPrefPrintCopies), 0);
    // The same token a second time must add nothing to g_sent, and neither must the two refused
    // ones. The list is compared once at the end, so any extra send among the five calls would
    // show there.
    EXPECT_EQ(Tok(0x8302, 2).U(0, 3).I(1, 1).Run(CmdPrefPrintCopies), 0);
    EXPECT_EQ(Tok(0x8302, 2).I(1, 2).Run(CmdPrefPrintCopies), kTokBadParam);
    EXPECT_EQ(Tok(0x8307, 3).I(0, 2).I(2, 1).Run(CmdPrefPrintDoc), 0);
    EXPECT_EQ(Tok(0x8307, 3).I(1, 4).Run(CmdPrefPrintDoc), kTokBadParam);
    EXPECT_EQ(g_sent, (std::vector<std::pair<WORD, LONG>>{{0x0100, 3}, {0x0101, 1}, {0x00FF, 2}, {0x00F5, 1}}));
}

TEST_F(PrefTest, RulerBarShowTogglesTheWindowsRulerAndWritesTheGroupAtOnce)
{
    DOCWNDINFO info{};
    DOCWNDINFO* pOld = FrmCurDocWndInfo();
    // The window info is a local, and the global pointer must be set back to pOld before it goes
    // out of scope. The checks in between are EXPECTs, which do not leave the function, so the
    // last line is reached even after a failure.
    FrmSetCurDocWndInfo(&info);
    // Without cells the command toggles: 0 to 1 here, back to 0 at the next call. With one cell it
    // sets the value given, and a count of 2 is refused even though cell 0 is valid.
    EXPECT_EQ(Tok(0x8186, 0).Run(CmdRulerBarShow), 0);
    EXPECT_EQ(info.rulerShown, 1);
    EXPECT_EQ(g_appEnvSettings.fRulerOnNew, 1u);
    EXPECT_EQ(Tok(0x8186, 0).Run(CmdRulerBarShow), 0);
    EXPECT_EQ(info.rulerShown, 0);
    ExpectStored({{Sub("Ruler"), "Show Ruler on New Document", kSysRegTypeFlag, {0, 0, 0, 0}}});
    // The group has already been written by the command itself, so no flag is left up for a later
    // PrefSave.
    EXPECT_EQ(g_cmdSettingFlags.fRuler, 0u);
    EXPECT_EQ(Tok(0x8186, 1).I(0, 1).Run(CmdRulerBarShow), 0);
    EXPECT_EQ(info.rulerShown, 1);
    EXPECT_EQ(Tok(0x8186, 2).I(0, 0).Run(CmdRulerBarShow), kTokBadParam);
    EXPECT_EQ(info.rulerShown, 1);
    FrmSetCurDocWndInfo(pOld);
}

TEST_F(PrefTest, RulerFollowsShowOnNewUnlessTheWindowIsSplit)
{
    DOCWNDINFO info{};
    DOCWNDINFO* pOld = FrmCurDocWndInfo();
    FrmSetCurDocWndInfo(&info);
    g_appEnvSettings.fRulerOnNew = 0;
    int nFacing = 0;
    // The pointer serves purely as "not null", the sign of a split window. It leads to an int and
    // not to a FACINGSTATE, so this works as long as the command tests the pointer without reading
    // through it.
    info.facingPages = reinterpret_cast<FACINGSTATE*>(&nFacing);
    EXPECT_EQ(Tok(0x830B, 3).I(0, 1).Run(CmdPrefRuler), 0);
    EXPECT_EQ(info.rulerShown, 0) << "split into panes";
    EXPECT_EQ(g_cmdSettingFlags.fRuler, 1u);
    info.facingPages = nullptr;
    // The switch goes to 0 first so that the following 1 is a real change, now in a window that is
    // not split.
    EXPECT_EQ(Tok(0x830B, 3).I(0, 0).Run(CmdPrefRuler), 0);
    EXPECT_EQ(Tok(0x830B, 3).I(0, 1).I(2, 0).Run(CmdPrefRuler), 0);
    EXPECT_EQ(info.rulerShown, 1);
    EXPECT_EQ(Tok(0x830B, 3).U(1, 0).Run(CmdPrefRuler), kTokBadParam);
    FrmSetCurDocWndInfo(pOld);
}

TEST_F(PrefTest, UnitsOfMeasureTakeZeroToFiveAndTellTheStatusBar)
{
    const int nOld = g_nAppUnitOfMeasure;
    EXPECT_EQ(Tok(0x82FF, 2).I(0, 6).Run(CmdPrefUnitsOfMeasure), kTokBadParam);
    EXPECT_EQ(g_nAppUnitOfMeasure, nOld);
    EXPECT_EQ(Tok(0x82FF, 2).I(0, 4).Run(CmdPrefUnitsOfMeasure), 0);
    EXPECT_EQ(g_nAppUnitOfMeasure, 4);
    // The status bar units are set to 1, apart from the 4 in the token, to show that cell 0 alone
    // does not reach them. Cell 1 does, and it sets both fields.
    g_eng.bStatusUnits = 1;
    g_eng.bStatusUnits2 = 1;
    EXPECT_EQ(Tok(0x82FF, 2).I(0, 4).Run(CmdPrefUnitsOfMeasure), 0);
    EXPECT_EQ(g_eng.bStatusUnits, 1) << "the status bar's unit is unchanged";
    // Cleared so that the changed-units bit found afterwards must come from the next command.
    g_engCursorShown.dwMask = 0;
    EXPECT_EQ(Tok(0x82FF, 2).I(1, 3).Run(CmdPrefUnitsOfMeasure), 0);
    EXPECT_EQ(g_eng.bStatusUnits, 3);
    EXPECT_EQ(g_eng.bStatusUnits2, 3);
    EXPECT_NE(g_engCursorShown.dwMask & kEngCursorUnitsChanged, 0u) << "the ruler shows its measures anew";
    EXPECT_EQ(g_cmdSettingFlags.fDisplay, 1u);
    g_nAppUnitOfMeasure = nOld;
}

TEST_F(PrefTest, CodePageHandsOnOnlyTheGivenPages)
{
    EXPECT_EQ(Tok(0x82AD, 3).Run(CmdCodePage), kTokBadParam);
    // Four empty cells form a valid token: the answer is 0, but the mask built from the cells
    // present is empty and the converter is not called.
    EXPECT_EQ(Tok(0x82AD, 4).Run(CmdCodePage), 0);
    EXPECT_EQ(g_wcvtSeams.cSetups, 0) << "an empty mask is not handed on";
    EXPECT_EQ(Tok(0x82AD, 4).U(1, 1252).U(3, 850).Run(CmdCodePage), 0);
    // The mask follows from which cells are present: cell 1 gives the Windows bit and cell 3 the
    // output bit. The pages sit in the array at the index of their cell.
    EXPECT_EQ(EngSeamLastValue("WcvtSetupCodepages"), LONG(kWcvtPageWindows | kWcvtPageOutput));
    EXPECT_EQ(g_wcvtSeams.current.awPages[1], 1252);
    EXPECT_EQ(g_wcvtSeams.current.awPages[3], 850);
    EXPECT_EQ(g_wcvtSeams.current.awPages[0], 0);
    // The dialog's answer goes out as CodePage with the cells of its mask.
    g_wcvtSeams.dialog = WCVTCODEPAGES{kWcvtPageDos | kWcvtPageInput, {437, 0, 1250, 0}};
    // The dialog's mask names pages 0 and 2, so 437 and 1250 are taken over. Page 1 is outside the
    // mask and keeps the 1252 of the earlier command.
    EXPECT_EQ(Tok(0x80D7, 0).Run(CmdCodePageDlg), 0);
    EXPECT_EQ(g_wcvtSeams.current.awPages[0], 437);
    EXPECT_EQ(g_wcvtSeams.current.awPages[2], 1250);
    EXPECT_EQ(g_wcvtSeams.current.awPages[1], 1252);
    // An empty mask is how the dialog reports that it was cancelled. The count of setups is noted
    // first because the calls above have already raised it.
    g_wcvtSeams.dialog = WCVTCODEPAGES{};
    const int cBefore = g_wcvtSeams.cSetups;
    EXPECT_EQ(Tok(0x80D7, 0).Run(CmdCodePageDlg), 0);
    EXPECT_EQ(g_wcvtSeams.cSetups, cBefore) << "cancelled: nothing sent";
}

TEST_F(PrefTest, MenuTurningOffTheRecentFilesClearsThemAndSaves)
{
    EXPECT_EQ(Tok(0x8300, 3).I(1, 0).Run(CmdPrefMenu), 0);
    EXPECT_EQ(EngSeamLastValue("FilRecentFilesClear"), 42509);
    // The clearing is not left for the next save: the command sends PrefSave itself, which has no
    // cells and so is recorded with -1.
    EXPECT_EQ(g_sent, (std::vector<std::pair<WORD, LONG>>{{kCmdPrefSave, -1}}));
    EXPECT_EQ(g_cmdSettingFlags.fMenu, 1u);
    // Turning the quick tips off switches a live bar's prompts off.
    const BarComScope com;
    const BARINFO* pBar = BarTestInstall(0, kBarLocTop);
    ASSERT_NE(pBar, nullptr);
    // The delay starts at -2 so that the -1 read back must have been set by the command.
    QmidTTSetPromptDelay(pBar->hWnd, -2);
    EXPECT_EQ(Tok(0x8300, 3).I(0, 0).I(2, 0).Run(CmdPrefMenu), 0);
    EXPECT_EQ(QmidTTPromptDelay(pBar->hWnd), -1);
    BarTestDropTable();
}

// The help-prompts switch is the reveal-codes pane's too: its code prompts follow it, and its
// settings are to be saved; the other switches leave it.
TEST_F(PrefTest, MenuHelpPromptsSwitchIsTheRevealCodesPanesPromptSwitch)
{
    // Both the reveal-codes settings and their dirty flag are put back at the end, since this test
    // changes them and the fixture's own SetUp lines do not reset them.
    const APPREVEALSETTINGS saved = g_appRevealSettings;
    const BOOL fSavedDirty = g_fRvcSettingsDirty;
    g_appEnvSettings.fDisplayQuicktips = 1;
    g_appRevealSettings.fHelpPrompts = 1;
    g_fRvcSettingsDirty = FALSE;
    // Cell 0 is a different switch, and the cell for the prompts is absent. Both the setting and
    // the dirty flag must hold still.
    EXPECT_EQ(Tok(0x8300, 3).I(0, 0).Run(CmdPrefMenu), 0);
    EXPECT_EQ(g_appRevealSettings.fHelpPrompts, 1u) << "another switch: the prompts stay";
    EXPECT_FALSE(g_fRvcSettingsDirty);
    EXPECT_EQ(Tok(0x8300, 3).I(2, 0).Run(CmdPrefMenu), 0);
    EXPECT_EQ(g_appRevealSettings.fHelpPrompts, 0u);
    EXPECT_TRUE(g_fRvcSettingsDirty) << "the pane's settings are saved with the next save";
    // Lowered again so that switching the prompts back on has to raise it anew.
    g_fRvcSettingsDirty = FALSE;
    EXPECT_EQ(Tok(0x8300, 3).I(2, 1).Run(CmdPrefMenu), 0);
    EXPECT_EQ(g_appRevealSettings.fHelpPrompts, 1u);
    EXPECT_TRUE(g_fRvcSettingsDirty);
    g_appRevealSettings = saved;
    g_fRvcSettingsDirty = fSavedDirty;
}

TEST_F(PrefTest, MenuShortcutSwitchShowsOrDropsTheKeyboardsTextsOnTheProgramsMenu)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    const HQMIDKEYBOARD hKeyboard = QmidKeyboardLoad(0, kQmidDefaultKeyboard, 0, 0);
    ASSERT_NE(hKeyboard, nullptr);
    // The command works on the program's menu through this global, so the menu is loaded into it
    // together with the keyboard that supplies the key texts.
    g_hQmidAppMenu = QmidMenuLoad(0, 29954, 0, hKeyboard, 0);
    ASSERT_NE(g_hQmidAppMenu, nullptr);
    const HMENU hBar = QmidMenuGetWindowsHMENU(g_hQmidAppMenu, 0);
    auto saveText = [&] {
        char sz[64] = {};
        // Reads the text back from the Windows menu itself, finding the item by its command id so
        // that its position does not matter. The buffer starts zeroed, so an item that is not
        // found gives an empty string.
        GetMenuStringA(hBar, kCmdFileSave, sz, int(sizeof sz), MF_BYCOMMAND);
        return std::string(sz);
    };
    EXPECT_EQ(saveText(), "&Save\bCtrl+S");
    // Set to 1 so that the 0 in the next token counts as a change. Switching off drops everything
    // from the \b on, leaving "&Save".
    g_appEnvSettings.fDisplayShortcutKeys = 1;
    EXPECT_EQ(Tok(0x8300, 3).I(0, 0).Run(CmdPrefMenu), 0);
    EXPECT_EQ(saveText(), "&Save");
    EXPECT_EQ(Tok(0x8300, 3).I(0, 1).Run(CmdPrefMenu), 0);
    EXPECT_EQ(saveText(), "&Save\bCtrl+S");
    // The menu was loaded with the keyboard, so it goes first and the keyboard last. The global is
    // nulled in between so that nothing later picks up a destroyed menu.
    QmidMenuDestroy(g_hQmidAppMenu, 0, 0);
    g_hQmidAppMenu = nullptr;
    QmidKeyboardDestroy(hKeyboard);
}

TEST_F(PrefTest, LanguageSetStoresTheSuiteLanguageAndShowsMessage4000)
{
    // The same "DE" that is taken below is refused here because the count is 2 and not 1. The next
    // line has the right count but an integer in place of the text.
    EXPECT_EQ(Tok(0x8306, 2).N(0, "DE").Run(CmdPrefLanguageSet), kTokBadParam);
    EXPECT_EQ(Tok(0x8306, 1).I(0, 1).Run(CmdPrefLanguageSet), kTokBadParam);
    EXPECT_EQ(Tok(0x8306, 1).N(0, "DE").Run(CmdPrefLanguageSet), 0);
    char sz[16] = {};
    (void)SysGetSuiteLanguage(sz);
    EXPECT_STREQ(sz, "DE");
    // -1 is what the seam reports when it was not called, so any other value means that the
    // message box was put up.
    EXPECT_NE(EngSeamLastValue("DlgMsgBoxShow"), -1);
    SysResetSuiteLanguageForTest();
}

TEST_F(PrefTest, ImportOptionsAreConvertedAndRefusedWhenTooLong)
{
    // A plain control character and the engine's code for one both come out as the control.
    const char16_t szCodeTab[] = {0xF909, 0};
    // The code 0xF909 becomes the tab character 0x09, and the plain "\n" stays what it is. Cells 2
    // and 3 are absent.
    EXPECT_EQ(Tok(0x8301, 4).Q(0, szCodeTab).Q(1, u"\n").Run(CmdPrefImportOptions), 0);
    EXPECT_STREQ(g_appImportSettings.szFieldDelimiters, "\t");
    EXPECT_STREQ(g_appImportSettings.szRecordDelimiters, "\n");
    EXPECT_EQ(g_mrgImportFlags.fDelimiters, 1u);
    // The strip characters are refused when too long instead of being cut, and the empty text from
    // SetUp remains.
    EXPECT_EQ(Tok(0x8301, 4).Q(2, u"abcde").Run(CmdPrefImportOptions), kTokBadParam);
    EXPECT_STREQ(g_appImportSettings.szStripCharacters, "");
    EXPECT_EQ(Tok(0x82E2, 1).I(0, 3).Run(CmdPrefMetafileOptions), kTokBadParam);
    EXPECT_EQ(Tok(0x82E2, 1).I(0, 0).Run(CmdPrefMetafileOptions), 0);
    // The import and metafile options raise flags in g_mrgImportFlags, not in g_cmdSettingFlags as
    // the other preference commands do.
    EXPECT_EQ(g_mrgImportFlags.fMetafile, 1u);
}

TEST_F(PrefTest, CompatibilityOptionsOneAndTwoDoNothing)
{
    const BYTE bBefore = g_eng.bCompatFlags;
    // The first argument is on or off, the second the option. Options 1 and 2 give a nonzero
    // answer and leave the byte alone; option 5 answers 0 and sets or clears its own bit.
    EXPECT_NE(EdtApplyCompatibilityOption(1, 1), 0);
    EXPECT_NE(EdtApplyCompatibilityOption(1, 2), 0);
    EXPECT_EQ(g_eng.bCompatFlags, bBefore);
    EXPECT_EQ(EdtApplyCompatibilityOption(1, 5), 0);
    EXPECT_EQ(g_eng.bCompatFlags, BYTE(bBefore | kEngCompatFlagOption5));
    EXPECT_EQ(EdtApplyCompatibilityOption(0, 5), 0);
    EXPECT_EQ(g_eng.bCompatFlags, BYTE(bBefore & ~kEngCompatFlagOption5));
}

TEST_F(PrefTest, TheDialogCommandsRunTheirDialogs)
{
    EXPECT_EQ(Tok(0x8056, 0).Run(CmdPrefDocSummaryDlg), 1);
    EXPECT_EQ(EngSeamLastValue("CPrefSummaryDlg"), 173);
    EXPECT_EQ(Tok(0x8065, 0).Run(CmdSetPasswordDlg), 1);
    EXPECT_EQ(EngSeamLastValue("CSetPwrdDlg"), 152);
    // The cell's value is handed on to the compatibility sheet, so the 3 given here is the 3
    // recorded by the seam.
    EXPECT_EQ(Tok(0x866F, 1).I(0, 3).Run(CmdPrefCompatibilityDlg), 0);
    EXPECT_EQ(EngSeamLastValue("DlgRunCompatibilitySheet"), 3);
    EXPECT_EQ(Tok(0x85DD, 0).Run(CmdEnvironmentSettingsDlg), 0);
    EXPECT_TRUE(g_sent.empty()) << "no change: no PrefSave";
    // The dialog's report of a change is what decides on the save: the same command sent nothing a
    // moment ago.
    g_dlgPrefSeams.fEnvChanged = TRUE;
    EXPECT_EQ(Tok(0x85DD, 0).Run(CmdEnvironmentSettingsDlg), 0);
    EXPECT_EQ(g_sent, (std::vector<std::pair<WORD, LONG>>{{kCmdPrefSave, -1}}));
}

// A setting of every group changed through its command, saved by PrefSave and read back by the
// start-up readers from the same registry.
TEST_F(PrefTest, SettingsChangedByTheirCommandsComeBackFromTheReaders)
{
    CQMToken save(kCmdPrefSave);
    // The commands are asserted, not merely expected, because reading back a setting that was
    // never stored would prove nothing.
    ASSERT_EQ(Tok(0x82DD, 1).I(0, 0).Run(CmdPrefMergeCodes), 0);
    ASSERT_EQ(Tok(0x82DE, 10).I(3, 0).Run(CmdPrefLiteCodes), 0);
    ASSERT_EQ(Tok(0x82E3, 5).I(2, 1).Run(CmdPrefDocSummary), 0);
    ASSERT_EQ(Tok(0x82E0, 3).I(0, 0).I(2, 1).Run(CmdPrefBeep), 0);
    ASSERT_EQ(Tok(0x82E6, 1).I(0, 1).Run(CmdPrefHyphenation), 0);
    ASSERT_EQ(Tok(0x82E5, 15).Q(0, u"Ada").Q(1, u"AL").C(3, 9).I(6, 1).I(8, 1).I(10, 2).I(11, 1).Run(CmdPrefEnvironment), 0);
    ASSERT_EQ(Tok(0x8300, 3).I(0, 0).Run(CmdPrefMenu), 0);
    ASSERT_EQ(Tok(0x830B, 3).I(1, 0).Run(CmdPrefRuler), 0);
    ASSERT_EQ(Tok(0x82DF, 2).N(0, Dir("docs").c_str()).Run(CmdPrefBackupPath), 0);
    ASSERT_EQ(Tok(0x830A, 2).I(0, 3).Run(CmdPrefPrintRedline), 0);
    ASSERT_EQ(Tok(0x8309, 6).U(1, 90).Run(CmdPrefPrintSizeRatio), 0);
    ASSERT_EQ(Tok(0x830C, 2).I(0, 1).Run(CmdPrefTOA), 0);
    // Calls the real handler. A PrefSave sent by number would end in the fixture's RecordSend,
    // which notes it and writes nothing.
    ASSERT_EQ(CmdPrefSave(&save), 0);
    // The three flags are joined with |, so the result is 0 only if the save has lowered every one
    // of them.
    EXPECT_EQ(g_cmdSettingFlags.fEnvironment | g_cmdSettingFlags.fSymbols | g_cmdSettingFlags.fFileLocations, 0u);

    // What the commands left in memory is wiped before reading. The single values are set to the
    // opposite of what was saved, TRUE for the error beep and FALSE for hypertext, so a reader
    // that did nothing would be noticed.
    g_appDisplaySettings = APPDISPLAYSETTINGS{};
    g_appEnvSettings = APPENVSETTINGS{};
    g_appFileSettings = APPFILESETTINGS{};
    g_appPrintSettings = APPPRINTSETTINGS{};
    g_appTableSettings = APPTABLESETTINGS{};
    g_fAppBeepOnError = TRUE;
    g_fAppHypertextKeys = FALSE;
    g_appExitSettings.wSaveWorkspace = 0;
    RegStoreDropForTest();
    ASSERT_TRUE(AppReadDisplay());
    ASSERT_TRUE(AppReadSummary());
    ASSERT_TRUE(AppReadEnvironment());
    ASSERT_TRUE(AppReadRuler());
    ASSERT_TRUE(AppReadFileLocations());
    ASSERT_TRUE(AppReadPrintSettings());
    ASSERT_TRUE(AppReadAuthorities());
    const APPENVSETTINGS& e = g_appEnvSettings;
    EXPECT_EQ(g_appDisplaySettings.wMergeCodes, 0);
    // Cell 3 of the token went to entry 2 of the array, so cells and entries are not numbered
    // alike here.
    EXPECT_EQ(g_appDisplaySettings.afSymbols[2], 0u);
    EXPECT_EQ(e.fSummaryOnSave, 1u);
    EXPECT_EQ(e.fBeepOnFindFailure, 1u);
    EXPECT_FALSE(g_fAppBeepOnError);
    EXPECT_EQ(e.wHyphenationPrompt, 1);
    EXPECT_STREQ(e.szUserName, "Ada");
    EXPECT_STREQ(e.szUserInitials, "AL");
    EXPECT_EQ(e.abUserColor[1], 9);
    EXPECT_EQ(e.fConfirmFormulaDeletion, 1u);
    EXPECT_EQ(g_appExitSettings.wSaveWorkspace, 2);
    EXPECT_TRUE(g_fAppHypertextKeys) << "Activate Hypertext";
    // Guards the call through the pointer on the next line. The hook is expected to answer with
    // the value just read, not with one fixed earlier.
    ASSERT_NE(g_engHooks.pfnActivateHypertext, nullptr);
    EXPECT_EQ(g_engHooks.pfnActivateHypertext(), 1) << "new documents and clicks take the setting read";
    // Put back by hand, since the fixture's own lines do not reset this global and a later test
    // would find it switched on.
    g_fAppHypertextKeys = FALSE;
    EXPECT_EQ(e.fSelectWords, 1u);
    EXPECT_EQ(e.fDisplayShortcutKeys, 0u);
    EXPECT_EQ(e.fTabsSnapToGrid, 0u);
    EXPECT_EQ(g_appFileSettings.szBackupFolder, Dir("docs"));
    EXPECT_EQ(g_appPrintSettings.wRedlineMethod, 3);
    EXPECT_EQ(g_appPrintSettings.awSizes[1], 90);
    EXPECT_EQ(g_appTableSettings.fToaUnderlining, 1u);
}

}  // namespace
