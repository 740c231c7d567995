// appvariables_test.cpp: the application variables read back from the tokens' result blocks,
// and a system-variable query's answer stored as one result.
#include "core/settingflags.h"
#include "core/appvariables.h"

#include "bars/bartable.h"
#include "bars/menus.h"
#include "commands/settingsave.h"
#include "core/dispatch.h"
#include "core/exitsettings.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "engine/varseams.h"
#include "format/fmtstate.h"
#include "format/insgeom.h"
#include "frame/seams.h"
#include "objects/varseams.h"
#include "platform/maker/qstr/convert.h"
#include "platform/path.h"
#include "platform/win/process.h"
#include "print/printsettings.h"
#include "print/varseams.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A result block as the macro layer reads it.
struct VARRESULT {
    // A missing or short result block leaves this at 0 and the other fields empty.
    DWORD dwKind = 0;
    // Filled for the kinds other than the two text kinds. A text result leaves it at 0.
    LONG lValue = 0;
    // Both text kinds end up here, so a test can compare with a plain C string whichever kind came
    // back.
    std::string str;            // an 8-bit text, or a 16-bit one converted
    // Filled for the 16-bit kind alone. It lets a test check the exact units without the
    // conversion in between.
    std::u16string wide;        // a 16-bit text as it stands
};

// Copies the token's result block into plain values, so the answer outlives the token. Eval and
// Run depend on this, because their tokens are locals that are gone when the caller looks at the
// result.
VARRESULT ReadResult(const CQMToken& tok)
{
    VARRESULT r;
    // A token without a result, or with a block shorter than the base size, gives the default
    // VARRESULT instead of a read past the block.
    if (tok.m_pResult == nullptr || tok.m_cbResult < kTokResultBaseSize)
        return r;
    const BYTE* p = tok.m_pResult;
    // The fields are copied with memcpy because the block is a run of bytes, and an offset into it
    // need not be aligned for a DWORD or WORD.
    std::memcpy(&r.dwKind, p + kTokResultKindAt, 4);
    switch (r.dwKind) {
    case kTokResultAnsiText: {
        WORD cb = 0;
        std::memcpy(&cb, p + kTokResultValueAt, 2);
        // The length comes from the 16-bit count at the value offset, not from a terminator, so
        // bytes after the counted text do not matter.
        r.str.assign(reinterpret_cast<const char*>(p + kTokResultDataAt), cb);
        break;
    }
    case kTokResultWideText: {
        WORD cch = 0;
        std::memcpy(&cch, p + kTokResultValueAt, 2);
        // One unit more than the text, set to 0, gives the conversion below a terminated string. A
        // count of 2 makes three units.
        std::vector<WCHAR16> wide(cch + 1, 0);
        std::memcpy(wide.data(), p + kTokResultDataAt, 2 * size_t(cch));
        // The added terminator is left out, so wide holds exactly cch units, including any zero
        // among them.
        r.wide.assign(wide.begin(), wide.end() - 1);
        // The conversion gets no buffer size, so the room is made here: three bytes for each
        // 16-bit unit and one for the terminator. Two units get 7 bytes.
        std::vector<char> ansi(3 * size_t(cch) + 1, 0);
        (void)Q6wzToaz(ansi.data(), wide.data());
        r.str = ansi.data();
        break;
    }
    // Flags, integers and measures share the same four value bytes. An unknown kind is read the
    // same way, and the kind check in ExpectResult then reports it.
    default:
        std::memcpy(&r.lValue, p + kTokResultValueAt, 4);
        break;
    }
    // The vectors and the strings own their memory, so nothing in the returned value points into
    // the token.
    return r;
}

// The result has the kind and, for a text kind, the text (pszText), else the value.
void ExpectResult(const VARRESULT& r, DWORD dwKind, LONG lValue, const char* pszText)
{
    EXPECT_EQ(r.dwKind, dwKind);
    // The null pointer, not the kind, decides which field is compared. An empty string still
    // counts as a text, so a row that expects "" must not pass nullptr.
    if (pszText != nullptr)
        EXPECT_EQ(r.str, pszText);
    else
        EXPECT_EQ(r.lValue, lValue);
}

// No size goes along with the pointer, so the caller's buffer must have room for the text and its
// terminator.
void SetWide(WCHAR16* pwz, const char* psz)
{
    (void)Q6azTowz(pwz, psz);
}

// The variables are computed from global state, so this fixture puts the globals it uses into a
// known state before a test and puts them back afterwards. A test that changes a further global
// needs it added to both SetUp and TearDown, or the change leaks into later tests.
class AppVariables : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = g_appFileSettings;
        m_env = g_appEnvSettings;
        m_saved = g_cmdSavedSettings;
        m_pOldInfo = FrmCurDocWndInfo();
        // The current window is the fixture's own record, set by address, so a test changes m_info
        // directly and the next Eval sees it. The old pointer must come back in TearDown, since
        // m_info goes away with the fixture.
        FrmSetCurDocWndInfo(&m_info);
        BarTable() = BARTABLE{};
        g_engVarSeams = ENGVARSEAMS{};
        g_prnInfoSeams = PRNINFOSEAMS{};
        PrnReleaseProgramSettings();
        m_line = g_fmt.lineRec;
        m_bFmtFlags = g_eng.doc.bFmtFlags;
        g_fmt.lineRec = DSPLINE{};
        // Clears one bit and leaves the others as they were. The cast is needed because the
        // operators work in int. TearDown restores the whole byte from m_bFmtFlags, which is why
        // it is saved first.
        g_eng.doc.bFmtFlags = BYTE(g_eng.doc.bFmtFlags & ~kEngFmtMovedRaw);
        g_macPauseKey = MACPAUSEKEY{};
        g_objMgmtNameSeams = OBJMGMTNAMESEAMS{};
        m_bColumns = g_eng.doc.bColumns;
        // Saved because a test may point the view at a local VIEWSTATE. Without the restore, later
        // tests would read through a pointer to an object that no longer exists.
        m_pView = g_dsp.pView;
    }
    void TearDown() override
    {
        g_appFileSettings = m_file;
        g_appEnvSettings = m_env;
        // SetUp does not touch this flag, so a row that turns it on relies on this reset to keep
        // it from the next row.
        g_fAppHypertextKeys = FALSE;
        g_cmdSavedSettings = m_saved;
        FrmSetCurDocWndInfo(m_pOldInfo);
        BarTable() = BARTABLE{};
        g_engVarSeams = ENGVARSEAMS{};
        g_prnInfoSeams = PRNINFOSEAMS{};
        PrnReleaseProgramSettings();
        g_fmt.lineRec = m_line;
        g_eng.doc.bFmtFlags = m_bFmtFlags;
        g_macPauseKey = MACPAUSEKEY{};
        g_objMgmtNameSeams = OBJMGMTNAMESEAMS{};
        g_eng.doc.bColumns = m_bColumns;
        g_dsp.pView = m_pView;
    }
    // The variable's answer and result.
    static VARRESULT Eval(WORD wNumber, int* pnAnswer = nullptr, std::initializer_list<LONG> params = {})
    {
        // The token's number selects the variable. Parameters, such as the position for 0xC067,
        // are stored by index after their count is set.
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        // The return value tells whether the evaluation succeeded, while the result itself is left
        // in the token. Callers that care about the first pass pnAnswer.
        const int n = CmdEvalAppEnvVariable(&tok);
        if (pnAnswer != nullptr)
            *pnAnswer = n;
        return ReadResult(tok);
    }
    // A bar of the table: its name and four state words.
    // A bar record of the current table: shown, created, kept with the table, released.
    static void Bar(int i, const char* pszName, DWORD fShown, DWORD fCreated, DWORD fMarked, DWORD fReleased)
    {
        // The index goes straight into the table, so it must be a valid bar position. The four
        // words are independent: a released bar can still have its shown word set.
        BARINFO& bar = BarTable().aBars[i];
        SetWide(bar.szName, pszName);
        bar.fShown = fShown;
        bar.fCreated = fCreated;
        bar.fMarkedForSave = fMarked;
        bar.fReleased = fReleased;
    }

    APPFILESETTINGS m_file{};
    APPENVSETTINGS m_env{};
    CMDSAVEDSETTINGS m_saved{};
    DOCWNDINFO m_info{};
    DOCWNDINFO* m_pOldInfo = nullptr;
    BYTE m_bColumns = 0;
    DSPLINE m_line{};
    BYTE m_bFmtFlags = 0;
    VIEWSTATE* m_pView = nullptr;
};

TEST_F(AppVariables, SettingsStateAndConstantsAnswerByKind)
{
    // One row is one variable number in one state. The setUp function changes the globals after
    // the fixture has reset them, so a row lists just what differs from the reset state.
    struct ROW {
        const char* name;
        WORD wNumber;
        std::function<void()> setUp;
        DWORD dwKind;
        LONG lValue;
        const char* pszText;   // for the text kinds
    } rows[] = {
        {"a folder gains its separator", 0xC00A, [] { std::strcpy(g_appFileSettings.szDocuments, "/home/u/docs"); },
         kTokResultAnsiText, 0, "/home/u/docs/"},
        {"a folder keeps its one separator", 0xC00B, [] { std::strcpy(g_appFileSettings.szBackupFolder, "/b/"); },
         kTokResultAnsiText, 0, "/b/"},
        {"the printer folder gains its separator", 0xC016, [] { std::strcpy(g_cmdSavedSettings.szPrinterFolder, "/p"); },
         kTokResultAnsiText, 0, "/p/"},
        {"a bare template name goes into the template folder", 0xC00F,
         [] {
             // Folder and file are stored apart and joined by the variable: "/t" lacks its
             // separator, so "/t" and "letter.qmt" give "/t/letter.qmt".
             std::strcpy(g_appFileSettings.szTemplateFolder, "/t");
             std::strcpy(g_appFileSettings.szTemplateFile, "letter.qmt");
         },
         kTokResultAnsiText, 0, "/t/letter.qmt"},
        {"a template name with a folder stays", 0xC00F,
         [] {
             // The file name brings its own folder here, so the template folder is set but must
             // not appear in the answer.
             std::strcpy(g_appFileSettings.szTemplateFolder, "/t");
             std::strcpy(g_appFileSettings.szTemplateFile, "/x/letter.qmt");
         },
         kTokResultAnsiText, 0, "/x/letter.qmt"},
        {"the additional template goes into its own folder", 0xC010,
         [] {
             // This folder already ends in a separator, and the join must not add a second one.
             std::strcpy(g_appFileSettings.szAdditionalTemplatesFolder, "/more/");
             std::strcpy(g_appFileSettings.szAdditionalObjectsTemplate, "obj.qmt");
         },
         kTokResultAnsiText, 0, "/more/obj.qmt"},
        {"the label file stays as it is", 0xC018, [] { std::strcpy(g_appFileSettings.szLabelFile, "/l/labels"); },
         kTokResultAnsiText, 0, "/l/labels"},
        {"the user name as a 16-bit text", 0xC002, [] { std::strcpy(g_appEnvSettings.szUserName, "Ada"); },
         kTokResultWideText, 0, "Ada"},
        {"green is byte 1 of the user colour", 0xC005, [] { g_appEnvSettings.abUserColor[1] = 0x7F; },
         kTokResultInteger, 0x7F, nullptr},
        {"the document extension", 0xC00C, [] {}, kTokResultAnsiText, 0, "qmd"},
        {"the template extension", 0xC011, [] {}, kTokResultAnsiText, 0, "qmt"},
        {"the supplemental printers folder is empty", 0xC017, [] {}, kTokResultAnsiText, 0, ""},
        {"the button bar name is empty", 0xC05C, [] {}, kTokResultWideText, 0, ""},
        {"hypertext as the setting says", 0xC057, [] { g_fAppHypertextKeys = TRUE; }, kTokResultTypeA, 1, nullptr},
        {"no hypertext without the setting", 0xC057, [] { g_fAppHypertextKeys = FALSE; }, kTokResultTypeA, 0, nullptr},
        {"major version", 0xC026, [] {}, kTokResultInteger, 9, nullptr},
        {"minor version", 0xC027, [] {}, kTokResultInteger, 0, nullptr},
        {"interim version", 0xC028, [] {}, kTokResultInteger, 0, nullptr},
        {"printer type", 0xC023, [] {}, kTokResultInteger, 1, nullptr},
        {"edit screen", 0xC02A, [] {}, kTokResultTypeA, 1, nullptr},
        {"0xC01A has no value", 0xC01A, [] {}, kTokResultInteger, 0, nullptr},
        {"0xC034 has no value", 0xC034, [] {}, kTokResultInteger, 0, nullptr},
        {"a number past the last variable", 0xC06D, [] {}, kTokResultInteger, 0, nullptr},
        {"the built-in printer's name", 0xC022, [] {}, kTokResultAnsiText, 0, "Quillmark PDF"},
        {"the printer's port", 0xC043, [] {}, kTokResultAnsiText, 0, "PDF:"},
        {"the built-in printer prints one side", 0xC065, [] {}, kTokResultTypeA, 0, nullptr},
        {"the copies of the print settings", 0xC053, [] { (void)PrnProgramSettings()->SetCopies(3); },
         kTokResultInteger, 3, nullptr},
        {"who makes the copies", 0xC054, [] { (void)PrnProgramSettings()->SetSortOrder(2); }, kTokResultInteger, 2,
         nullptr},
        {"the template name of the document", 0xC024, [] { g_engVarSeams.strTemplateName = "standard"; },
         kTokResultAnsiText, 0, "standard"},
        {"labels across times down", 0xC068, [] { g_engVarSeams.cAcross = 3; g_engVarSeams.cDown = 10; },
         kTokResultInteger, 30, nullptr},
        {"a pause key character", 0xC037, [] { g_macPauseKey.chKey = 'q'; }, kTokResultWideText, 0, "q"},
        {"a pause key number", 0xC037, [] { g_macPauseKey.wKey = 0x1B; }, kTokResultInteger, 0x1B, nullptr},
        {"no pause key", 0xC037, [] {}, kTokResultWideText, 0, ""},
        {"the insertion point's line", 0xC035, [] { g_fmt.lineRec.topPage = 2400; }, kTokResultUnits, 2400, nullptr},
        {"outside columns the column width is a measure of 0", 0xC04F, [] { g_eng.doc.bColumns = 0; },
         kTokResultUnits, 0, nullptr},
        {"an outline by the paired styles", 0xC04A,
         [] { g_engVarSeams.cPairedStyles = 1; g_engVarSeams.nPrevFlagged = 0; }, kTokResultTypeA, 1, nullptr},
        {"outline options alone need the line flag or the entry", 0xC04A,
         [] { g_engVarSeams.abOutlineOptions[0] = g_engVarSeams.abOutlineOptions[1] = 0x04; },
         kTokResultTypeA, 0, nullptr},
        {"outline options with the line flag", 0xC04A,
         [] {
             // The same two option bytes as in the row before, which alone give 0. The line flag
             // is the one difference and turns the answer into 1.
             g_engVarSeams.abOutlineOptions[0] = g_engVarSeams.abOutlineOptions[1] = 0x04;
             g_engVarSeams.bLineFlags = 0x10;
         },
         kTokResultTypeA, 1, nullptr},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs fresh globals, so the fixture is run again by hand. TearDown must come
        // first: it restores what the last SetUp saved. The other way round, SetUp would save the
        // previous row's changes as the original state. The calls stay paired, because the
        // framework runs SetUp before the body and TearDown after it.
        TearDown();
        SetUp();
        row.setUp();
        int nAnswer = -1;
        const VARRESULT r = Eval(row.wNumber, &nAnswer);
        // Numbers without a value, such as 0xC01A or 0xC06D, also answer 0. They show up as an
        // integer result of 0, not as a failure.
        EXPECT_EQ(nAnswer, 0);
        ExpectResult(r, row.dwKind, row.lValue, row.pszText);
    }
}

TEST_F(AppVariables, AFolderSettingOfAnyLengthGainsItsSeparatorWhole)
{
    // With its terminator the setting takes kAppPathMax bytes. The added separator makes the
    // answer one character longer, so a result built in a buffer of kAppPathMax bytes could not
    // hold it with its terminator.
    std::string strLong(kAppPathMax - 1, 'd');
    strLong[0] = '/';
    std::memcpy(g_appFileSettings.szDocuments, strLong.c_str(), strLong.size() + 1);
    EXPECT_EQ(Eval(0xC00A).str, strLong + "/");
}

TEST_F(AppVariables, TheWindowsDocumentAndRecord)
{
    // A local path is split after its last separator: the folder keeps the separator, and the rest
    // is the name. 0xC038 and 0xC062 agree here, as do 0xC025 and 0xC063, because the document is
    // its own file.
    m_info.fileName = "/work/letters/to-bob.qmd";
    m_info.zoomPercent = 150;
    m_info.documentNumber = 4;
    m_info.rulerShown = 1;
    EXPECT_EQ(Eval(0xC025).str, "to-bob.qmd");
    EXPECT_EQ(Eval(0xC038).str, "/work/letters/");
    EXPECT_EQ(Eval(0xC062).str, "/work/letters/");
    EXPECT_EQ(Eval(0xC063).str, "to-bob.qmd");
    EXPECT_EQ(Eval(0xC060).str, "") << "no document-management path";
    EXPECT_EQ(Eval(0xC04B).lValue, 150);
    EXPECT_EQ(Eval(0xC044).lValue, 4);
    EXPECT_EQ(Eval(0xC031).lValue, 1);
}

TEST_F(AppVariables, ADocumentManagementPathAndTheFileItsObjectNames)
{
    m_info.fileName = "::ODMA/DMS/4711";
    // The management path is split like a folder: "::ODMA/DMS/4711" gives "::ODMA/DMS/" and
    // "4711".
    EXPECT_EQ(Eval(0xC060).str, "::ODMA/DMS/");
    EXPECT_EQ(Eval(0xC061).str, "4711");
    EXPECT_EQ(Eval(0xC062).str, "") << "the window keeps no management object";
    EXPECT_EQ(Eval(0xC063).str, "");
    // Two entries, one each for 0xC062 and 0xC063. The evaluations of 0xC060 and 0xC061 work from
    // the window's file name and do not ask the object.
    EXPECT_EQ(g_objMgmtNameSeams.asked, (std::vector<const DOCWNDINFO*>{&m_info, &m_info}));

    g_objMgmtNameSeams.fKept = TRUE;
    for (const char ch : std::string("/srv/dms/cache/report.qmd"))
        g_objMgmtNameSeams.name.push_back(WCHAR16(ch));
    const VARRESULT folder = Eval(0xC062);
    // The object's name is handed over in 16-bit units, yet the folder comes back as an 8-bit
    // text, the same kind as the folder settings.
    EXPECT_EQ(folder.dwKind, kTokResultAnsiText);
    EXPECT_EQ(folder.str, "/srv/dms/cache/");
    EXPECT_EQ(Eval(0xC063).str, "report.qmd");

    // A local path is its own file: the object is not asked, and there is no management path.
    g_objMgmtNameSeams.asked.clear();
    m_info.fileName = "/work/letters/to-bob.qmd";
    EXPECT_EQ(Eval(0xC062).str, "/work/letters/");
    EXPECT_EQ(Eval(0xC061).str, "");
    EXPECT_TRUE(g_objMgmtNameSeams.asked.empty());
}

TEST_F(AppVariables, ToolbarsCountAndName)
{
    // The list holds the shown toolbars: made, shown and not released.
    Bar(0, "Main", 1, 1, 1, 0);
    Bar(1, "Hidden", 1, 1, 1, 1);   // released by a command: neither counted nor named
    Bar(2, "Draw", 1, 1, 1, 0);
    Bar(3, "Tables", 1, 1, 1, 0);
    Bar(4, "Closed", 0, 1, 1, 0);   // hidden: not in the list
    struct ROW {
        const char* name;
        LONG n;
        int nAnswer;
        const char* pszName;
    } rows[] = {
        {"the first", 1, 0, "Main"}, {"the second passes over a released bar", 2, 0, "Draw"},
        {"the third", 3, 0, "Tables"}, {"0", 0, kTokFailedReported, ""},
        {"above the count", 4, kTokFailedReported, ""}, {"above 10", 11, kTokFailedReported, ""},
    };
    // The position counts listed bars from 1, not table slots. Position 2 is therefore slot 2,
    // "Draw", because slot 1 is released. A position outside the list fails.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        int nAnswer = 1;
        const VARRESULT r = Eval(0xC067, &nAnswer, {row.n});
        EXPECT_EQ(nAnswer, row.nAnswer);
        // A failed position still leaves a result in the token: an empty 16-bit text, the same
        // kind as a found name.
        EXPECT_EQ(r.dwKind, kTokResultWideText);
        EXPECT_EQ(r.str, row.pszName);
    }
    // Five bars are filled in, and slots 0, 2 and 3 count. Slot 1 is released and slot 4 is
    // hidden.
    EXPECT_EQ(Eval(0xC066).lValue, 3);
    Bar(kBarPropertyBar, "Property", 1, 1, 1, 0);
    EXPECT_EQ(Eval(0xC066).lValue, 3) << "the property bar, made and kept with the table, is not a toolbar";
    EXPECT_EQ(Eval(0xC02E).lValue, 1);
    EXPECT_EQ(Eval(0xC02F).lValue, 1) << "bar 0 is shown and made";
    // Slot 0 is now shown but not created, and slots 1 to 3 are created but not shown. Neither
    // half is enough, so 0xC02F drops to 0 although the property bar set above is still shown.
    Bar(0, "Main", 1, 0, 1, 0);
    Bar(1, "Hidden", 0, 1, 1, 1);
    Bar(2, "Draw", 0, 1, 1, 0);
    Bar(3, "Tables", 0, 1, 1, 0);
    EXPECT_EQ(Eval(0xC02F).lValue, 0);
}

TEST_F(AppVariables, DisplayModeWithPanesAnswersFiveWithoutTheQuery)
{
    // Static, so that the lambda can count without a capture. A lambda with a capture could not
    // become the plain function pointer a handler entry takes. The count is set to 0 separately
    // because a static keeps its value if the test runs again.
    static int s_cAsked;
    s_cAsked = 0;
    CTokTestHandler query(0x4104, ENVENTRY{[](WORD, TOKENPARAM*, int, int* pnCount) -> TOKENPARAM* {
                                               ++s_cAsked;
                                               TOKENPARAM* p = EngParamArrayAlloc(1);
                                               (void)p[0].SetInteger(2, 0);
                                               *pnCount = 1;
                                               return p;
                                           },
                                           0, 0});
    // Without facing pages the variable passes on the 2 that the 0x4104 handler puts into its
    // single element.
    EXPECT_EQ(Eval(0xC055).lValue, 2);
    EXPECT_EQ(s_cAsked, 1);
    int facing = 0;
    // The address of an int serves as a non-null pointer. There is no real FACINGSTATE behind it,
    // so the evaluation may test the pointer but must not read through it.
    m_info.facingPages = reinterpret_cast<FACINGSTATE*>(&facing);
    const VARRESULT r = Eval(0xC055);
    EXPECT_EQ(r.dwKind, kTokResultInteger);
    EXPECT_EQ(r.lValue, 5);
    EXPECT_EQ(s_cAsked, 1) << "the query is not asked";
    // The window record stays current until TearDown, so it must not keep the address of a local.
    m_info.facingPages = nullptr;
}

TEST_F(AppVariables, TheLinesBesideTheInsertionPointCompareUnsigned)
{
    // The window runs from 1000 to 1000 + 5000 = 6000. The line above starts at y - h and the line
    // below ends at y + 2h. An answer of 1 means that the line lies outside.
    VIEWSTATE view{};
    view.lTopPos = 1000;
    view.lVisibleHeight = 5000;
    g_dsp.pView = &view;
    struct ROW {
        const char* name;
        LONG y, h;
        LONG lAbove, lBelow;
    } rows[] = {
        {"both lines in the window", 2000, 200, 0, 0},
        {"the line above starts above the window", 1100, 200, 1, 0},
        {"a line taller than its position wraps round: visible above", 100, 300, 0, 0},
        {"the line below ends past the window", 5700, 200, 0, 1},
        {"exactly at the bottom", 5600, 200, 0, 0},
    };
    // Traced: 1100 - 200 = 900 is below 1000, so above is 1. 100 - 300 wraps to a huge unsigned
    // number, which is not below 1000, so above is 0. 5700 + 400 = 6100 passes 6000, so below is
    // 1, while 5600 + 400 = 6000 just fits.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The record's fields are 16-bit, so positions and heights in the rows must stay within
        // 32767.
        g_fmt.lineRec.topPage = SHORT(row.y);
        g_fmt.lineRec.heightPage = SHORT(row.h);
        EXPECT_EQ(Eval(0xC06A).lValue, row.lAbove);
        EXPECT_EQ(Eval(0xC06B).lValue, row.lBelow);
    }
}

TEST_F(AppVariables, RandomStaysWithinFifteenBits)
{
    // Many draws, since a single one could fall inside the range by chance. This checks the limits
    // 0 and 32767, not how the numbers are spread.
    for (int i = 0; i < 200; ++i) {
        const LONG l = Eval(0xC039).lValue;
        ASSERT_GE(l, 0);
        ASSERT_LE(l, 32767);
    }
}

TEST_F(AppVariables, TheLoginNameAndTheProgramsFolder)
{
    char szUser[300] = {};
    // GetUserNameA takes the buffer size in this variable and writes the length back into it, so
    // it must be set before the call.
    DWORD cb = sizeof szUser;
    ASSERT_TRUE(GetUserNameA(szUser, &cb));
    int nAnswer = -1;
    EXPECT_EQ(Eval(0xC040, &nAnswer).str, szUser);
    EXPECT_EQ(nAnswer, 0);
    EXPECT_EQ(Eval(0xC041).lValue, 1);
    PlatSetProgramPathForTest("/opt/qm/bin/quillmark");
    EXPECT_EQ(Eval(0xC03A).str, "/opt/qm/bin/");
    EXPECT_EQ(Eval(0xC03B).str, "/opt/qm/bin/");
    PlatSetProgramPathForTest(nullptr);
    // The current folder depends on where the tests are run, so the check is limited to its form.
    // The text must be found non-empty before back() may be called on it.
    const std::string strCurrent = Eval(0xC03C).str;
    ASSERT_FALSE(strCurrent.empty());
    EXPECT_EQ(strCurrent.back(), kPathSep);
}

// ---- A query's answer as one result ----

std::vector<std::function<void(TOKENPARAM&)>> g_answerCells;
// The start value -1 tells "not called yet" from a call with no arguments. AnswerCells overwrites
// both records at each call.
int g_cArgsSeen = -1;
LONG g_lFirstArg = 0;

// The query handler behind the tests below. It notes the arguments it was given, then builds an
// answer with one element for each function in g_answerCells. It is a plain function, so the cells
// reach it through globals instead of captures.
TOKENPARAM* AnswerCells(WORD, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    g_cArgsSeen = nArgs;
    // The argument array is read just when the count says that it has an element.
    g_lFirstArg = nArgs > 0 ? pArgs[0].GetValue() : 0;
    *pnCount = 0;
    if (g_answerCells.empty())
        return nullptr;
    // A new array is made for each call, so the same cells can answer several queries in a row. A
    // function that does nothing leaves its element unset, which one row relies on.
    TOKENPARAM* p = EngParamArrayAlloc(g_answerCells.size());
    for (size_t i = 0; i < g_answerCells.size(); ++i)
        g_answerCells[i](p[i]);
    *pnCount = int(g_answerCells.size());
    return p;
}

// Runs CmdSetResultFromQuery directly, without a variable in front. The cells are cleared after
// each test because the test for a query without cells sets none and counts on finding the list
// empty.
class QueryResult : public ::testing::Test {
protected:
    void TearDown() override { g_answerCells.clear(); }
    // An iIndex of -1 asks for the query's own default element, and another value names the
    // element. Unlike in Eval, pnAnswer must not be null.
    static VARRESULT Run(WORD wQuery, int iIndex, int* pnAnswer, std::initializer_list<LONG> params = {})
    {
        // The handler is a local and has to be in place while the query runs, so it is made before
        // the token and the call.
        CTokTestHandler h(wQuery, ENVENTRY{AnswerCells, 0, 0});
        CQMToken tok(wQuery);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        *pnAnswer = CmdSetResultFromQuery(&tok, iIndex);
        return ReadResult(tok);
    }
};

TEST_F(QueryResult, EachCellTypeGivesItsKind)
{
    static const WCHAR16 kText[] = {'h', 'i', 0};
    // The numbers are chosen to catch a wrong width or sign: -2 must come back negative, and
    // 60000, which does not fit a signed 16-bit number, must come back positive.
    struct ROW {
        const char* name;
        std::function<void(TOKENPARAM&)> set;
        DWORD dwKind;
        LONG lValue;
        const char* pszText;
    } rows[] = {
        {"'A' a flag", [](TOKENPARAM& c) { c.SetTypeA(1, 0); }, kTokResultTypeA, 1, nullptr},
        {"'B' an integer", [](TOKENPARAM& c) { c.SetByte(-2, 0); }, kTokResultInteger, -2, nullptr},
        {"'C' an integer", [](TOKENPARAM& c) { c.SetEnum(7, 0); }, kTokResultInteger, 7, nullptr},
        {"'U' an integer", [](TOKENPARAM& c) { c.SetTypeU(60000, 0); }, kTokResultInteger, 60000, nullptr},
        {"'H' a measure", [](TOKENPARAM& c) { c.SetTypeH(1200, 0); }, kTokResultUnits, 1200, nullptr},
        {"'X' a measure", [](TOKENPARAM& c) { c.SetTypeX(600, 0); }, kTokResultUnits, 600, nullptr},
        {"'Q' a 16-bit text", [](TOKENPARAM& c) { c.SetString(kText, kTpfOwnBlock); }, kTokResultWideText, 0, "hi"},
        {"an unset element: an empty 8-bit text", [](TOKENPARAM&) {}, kTokResultAnsiText, 0, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_answerCells = {row.set};
        int nAnswer = -1;
        const VARRESULT r = Run(0x4001, -1, &nAnswer);
        EXPECT_EQ(nAnswer, 0);
        ExpectResult(r, row.dwKind, row.lValue, row.pszText);
    }
}

TEST_F(QueryResult, TheQuerysOwnRules)
{
    // Makes a cell function for a given number. The inner lambda copies l, because it is called
    // long after this call has returned.
    const auto integer = [](LONG l) { return [l](TOKENPARAM& c) { c.SetInteger(l, 0); }; };
    struct ROW {
        const char* name;
        WORD wQuery;
        std::vector<std::function<void(TOKENPARAM&)>> cells;
        DWORD dwKind;
        LONG lValue;
        const char* pszText;
    } rows[] = {
        {"a listed flag query turns its integer into a flag", 0x4010, {integer(5)}, kTokResultTypeA, 5, nullptr},
        {"the default element of 0x4028 is 3", 0x4028, {integer(0), integer(1), integer(2), integer(33)},
         kTokResultInteger, 33, nullptr},
        {"the default element of 0x412C is 1", 0x412C, {integer(0), integer(11)}, kTokResultInteger, 11, nullptr},
        {"0x4062 answers bit 0 of element 1 as a flag", 0x4062, {integer(0), integer(6)}, kTokResultTypeA, 0, nullptr},
        {"0x4051 answers a one-character text", 0x4051, {integer('x')}, kTokResultWideText, 0, "x"},
        {"0x405E answers a one-character text", 0x405E, {integer('z')}, kTokResultWideText, 0, "z"},
        {"a default element past the answer is unset", 0x412C, {integer(4)}, kTokResultAnsiText, 0, ""},
    };
    // Traced: the flag query keeps the 5 and changes just the kind, so the flag is not cut down to
    // 1. For 0x4062 element 1 is 6, binary 110, whose bit 0 is 0. For 0x412C with one cell,
    // default element 1 does not exist and gives the empty text of an unset element.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_answerCells = row.cells;
        int nAnswer = -1;
        const VARRESULT r = Run(row.wQuery, -1, &nAnswer);
        EXPECT_EQ(nAnswer, 0);
        ExpectResult(r, row.dwKind, row.lValue, row.pszText);
    }
}

TEST_F(QueryResult, NoCellsAnswer160AndTheSelectedTextAnEmptyText)
{
    int nAnswer = -1;
    VARRESULT r = Run(0x4001, -1, &nAnswer);
    // An answer without cells has its own return code and still leaves an integer 0 in the token.
    // The selected text is the exception: having no selection is a normal state, so it succeeds
    // with an empty 16-bit text.
    EXPECT_EQ(nAnswer, kCmdQueryNoCells);
    EXPECT_EQ(r.dwKind, kTokResultInteger);
    EXPECT_EQ(r.lValue, 0);
    r = Run(0x4119, -1, &nAnswer);
    EXPECT_EQ(nAnswer, 0);
    EXPECT_EQ(r.dwKind, kTokResultWideText);
    EXPECT_EQ(r.str, "");
    // The token had no parameters, so the one argument seen here was added by the evaluation: 2 *
    // 0 + 2 = 2.
    EXPECT_EQ(g_cArgsSeen, 1) << "envSelectedText gets its buffer size";
    EXPECT_EQ(g_lFirstArg, 2) << "twice the selection's length (none) + 2";
}

TEST_F(QueryResult, TheTokensCellsGoToTheQueryAndHypertextTakesItsIndexFromThem)
{
    // The values are 10 plus the element's index, so a result shows at once which element was
    // taken.
    g_answerCells = {[](TOKENPARAM& c) { c.SetInteger(10, 0); }, [](TOKENPARAM& c) { c.SetInteger(11, 0); },
                     [](TOKENPARAM& c) { c.SetInteger(12, 0); }, [](TOKENPARAM& c) { c.SetInteger(13, 0); }};
    int nAnswer = -1;
    // The index 2 picks 12, and the parameters 7 and 8 go on to the handler unchanged, as the two
    // checks after this show.
    EXPECT_EQ(Run(0x4001, 2, &nAnswer, {7, 8}).lValue, 12);
    EXPECT_EQ(g_cArgsSeen, 2);
    EXPECT_EQ(g_lFirstArg, 7);
    // Here the index passed is -1 and the token's first parameter takes its place: 3 picks the
    // last element, 13.
    EXPECT_EQ(Run(0x415C, -1, &nAnswer, {3}).lValue, 13);
    EXPECT_EQ(Run(0x415C, -1, &nAnswer, {4}).lValue, 10) << "an index past 3 is 0";
}

TEST_F(QueryResult, TheSelectedTextLosesItsCodesAndKeepsItsControls)
{
    // Five units go in and three come out: 'a' and 'b' stay, kQChTab becomes a tab character, and
    // 0xF961 and 0xF900 are dropped.
    static const WCHAR16 kText[] = {'a', 0xF961, kQChTab, 'b', 0xF900, 0};
    // The text is element 1. The integer in element 0 must not be taken for it, although the index
    // passed is -1.
    g_answerCells = {[](TOKENPARAM& c) { c.SetInteger(10, 0); },
                     [](TOKENPARAM& c) { c.SetString(kText, kTpfOwnBlock); }};
    int nAnswer = -1;
    const VARRESULT r = Run(0x4119, -1, &nAnswer);
    EXPECT_EQ(r.dwKind, kTokResultWideText);
    // The 16-bit text is compared as it stands, so a code left in it cannot be hidden by the
    // conversion to 8 bits.
    EXPECT_EQ(r.wide, u"a\tb") << "the object's code and the empty code go, the tab becomes a control";
}

TEST_F(QueryResult, AVariableAnsweredByAQueryAndTheDispatchRoute)
{
    g_answerCells = {[](TOKENPARAM& c) { c.SetInteger(1, 0); }};
    // The handler is registered for 0x413E alone. The variable 0xC03D can get its value just by
    // asking that query, so the 1 found below shows that the route works.
    CTokTestHandler h(0x413E, ENVENTRY{AnswerCells, 0, 0});
    CQMToken tok(0xC03D);
    EXPECT_EQ(CmdEvalAppEnvVariable(&tok), 0);
    VARRESULT r = ReadResult(tok);
    EXPECT_EQ(r.dwKind, kTokResultTypeA) << "envDocModified is envDocChanged as a flag";
    EXPECT_EQ(r.lValue, 1);
    // The evaluation asks another query on the token's behalf, and the caller must still find the
    // variable's number in it afterwards.
    EXPECT_EQ(tok.m_wNumber, 0xC03D) << "the token keeps its number";
    // The same entry point takes a query number directly. The flag kind must come out here too,
    // although the cell holds an integer.
    CQMToken query(0x413E);
    EXPECT_EQ(CmdEvalAppEnvVariable(&query), 0) << "a query number is answered as a query";
    r = ReadResult(query);
    EXPECT_EQ(r.dwKind, kTokResultTypeA);
}

} // namespace
