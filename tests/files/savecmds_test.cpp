// savecmds_test.cpp: the save commands' decisions over documents of each kind (named, untitled,
// read-only, foreign format, template, copy save) against the dialog shown, the question asked
// and the save command sent; SaveAll over modified and clean windows; the save before a close;
// the summary filled on save and the name proposed from the first words.
#include "engine/doctest.h"
#include "support/gfxeditmode.h"

#include "cmdnumbers.h"
#include "core/appstate.h"
#include "core/passworddlg.h"
#include "core/errreport.h"
#include "core/settingreaders.h"
#include "core/shelltest.h"
#include "core/token.h"
#include "dialogs/25/saveformatdlg.h"
#include "dialogs/25/savedlgseams.h"
#include "display/viewstate.h"
#include "engine/codes.h"
#include "engine/docslots.h"
#include "engine/textstore.h"
#include "files/brokerui.h"
#include "files/filepaths.h"
#include "files/filesave.h"
#include "files/textexport.h"
#include "core/filconnect.h"
#include "platform/maker/wcvt/wcvt.h"
#include "files/loadfixture.h"
#include "files/openstate.h"
#include "files/savecmds.h"
#include "engine/tokenparam.h"
#include "files/summary.h"
#include "files/templatestores.h"
#include "platform/maker/wds/datastore.h"
#include "frame/attachedframe.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "frame/docframestage.h"
#include "graphics/gfxseams.h"
#include "graphics/saveboxseams.h"
#include "objects/docobjseams.h"
#include "platform/path.h"
#include "platform/win/msgbox.h"
#include "platform/com/comclass.h"
#include "platform/maker/ofob/ofob.h"
#include "platform/win/registry.h"
#include "support/dlgsupport.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Compares the recorded seam calls by their text, not by pointer, and counts the matches. The
// record is shared and only grows until EngSeamCallsClear, so a count covers everything since the
// last clear; a test that loops over rows must clear it in each pass if it expects a count per
// row.
int SeamCount(const char* pszName)
{
    int n = 0;
    for (const SEAMCALL& c : EngSeamCalls())
        n += std::strcmp(c.pszName, pszName) == 0 ? 1 : 0;
    return n;
}

constexpr WORD kScSave = kFilCmdSaveAs;          // 239
constexpr WORD kScSaveCopy = kFilCmdSaveCopy;    // 979

// The save command's line as the log writes it: the target and the format.
std::string SaveLine(WORD wCommand, const std::string& strPath, int nFormat)
{
    // Four hex digits, a space, the letter and the terminator take 7 of the 16 bytes. With command
    // 239, format 4 and the path /d/a.qmd the whole line reads "00EF o|/d/a.qmd|4". The command
    // handler and the expected values both go through this function, so its layout can change in
    // one place.
    char sz[16];
    std::snprintf(sz, sizeof sz, "%04X o", wCommand);
    return std::string(sz) + "|" + strPath + "|" + std::to_string(nFormat);
}

// Runs the save commands against a current document in a window, with dialogs scripted or answered
// by seams and message boxes recorded. The inner save command is not judged by a file on disk: the
// handler set in SetUp notes its target, format and password in the static members, and the tests
// compare those notes.
class SaveCmdTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // The program's texts and dialogs, as the build compiles them.
        std::ifstream in(QM_SOURCE_DIR "/res/en/dialogs.txt", std::ios::binary);
        ASSERT_TRUE(DlgTestUseResources(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())));
        // The broker's file dialog, and every dialog a test does not script cancelled.
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        // Revoking first makes the publish below start from an unpublished server even if
        // something earlier in the process left it published. Both need the CoInitialize above,
        // and TearDown undoes them in the opposite order.
        OfobRevoke();
        ASSERT_TRUE(SUCCEEDED(OfobPublish()));
        m_pScript = std::make_unique<DlgTestScript>();
        // The report and the two settings blocks are globals that other tests use too, so their
        // old values are kept here and put back in TearDown. Anything new that a test changes in
        // global state needs the same treatment.
        m_pSavedReport = g_pAppErrorReport;
        g_pAppErrorReport = AppErrorReportCreate();
        ASSERT_NE(g_pAppErrorReport, nullptr);
        AppErrorClear(g_pAppErrorReport);
        m_savedFiles = g_appFileSettings;
        m_savedEnv = g_appEnvSettings;
        m_strDir = TestFolder();
        std::snprintf(g_appFileSettings.szDocuments, sizeof g_appFileSettings.szDocuments, "%s", m_strDir.c_str());
        g_appFileSettings.wSaveFormatIndex = 1;   // the native format by default
        g_appFileSettings.fKeepOriginalFormat = 0;
        FilResetCurrentFolders();
        PlatMsgBoxReset();
        g_dlgSaveSeams = DLGSAVESEAMS{};
        g_objDocSeams = OBJDOCSEAMS{};
        g_filSaveState = FILSAVESTATE{};
        g_dwAppMode = 0;
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        // The document's own file exists on disk before any test runs. A save over it therefore
        // meets an existing target, which shows that the own file is treated apart from other
        // existing files.
        m_strPath = PathJoin(m_strDir, "letter.qmd");
        LfWriteDocFile(m_strPath, "old");
        Window(m_info, m_view, m_hDoc, m_strPath);
        FrmSetCurDocWndInfo(&m_info);
        // The handler stands behind the inner save command and FileSave. It captures nothing, so
        // it can reach only the static members and globals, which is why the notes it takes are
        // static.
        m_log.OnCommand([](CQMToken* pToken) {
            if (pToken->m_wNumber == kScSave || pToken->m_wNumber == kScSaveCopy) {
                // The first character of the cell's text is dropped so that the plain path
                // remains, which is what SaveLine gets when a test builds the line it expects.
                std::string str = SaveLine(pToken->m_wNumber, ShellCellText(pToken->Param(0)).substr(1),
                                           int(pToken->ParamValue(1)));
                s_saves.push_back(str);
                // The password and the cipher mode are copied at the moment the save is sent,
                // because the tests ask what the save was given, not what the state holds when the
                // command has returned. The length comes from the count, not from a terminator.
                s_strPasswordAtSave.assign(reinterpret_cast<const char*>(g_filSaveState.abNewPassword),
                                           g_filSaveState.cbNewPassword);
                s_wCipherAtSave = g_filSaveState.wCipherMode;
                // A failure set by a test is handed over as the save's error and used up at once.
                // The first save then fails and a retry within the same command succeeds; if the
                // value stayed set, the retry would fail as well. With no failure set this writes
                // 0.
                g_filSaveState.wSaveError = s_wFailNext;
                s_wFailNext = 0;
            }
            // SaveAll moves from document to document, so the current one is noted while the
            // command runs; after SaveAll returns, the original document is current again and the
            // order could no longer be seen.
            if (pToken->m_wNumber == kCmdFileSave)
                s_currentAtSave.push_back(g_eng.hDocCurrent);
        });
        // Static members outlive the fixture object, so the notes of the test before would still
        // be here. The seam calls are cleared last, so that calls made while the document and its
        // window were set up are not counted by a test.
        s_saves.clear();
        s_currentAtSave.clear();
        s_wFailNext = 0;
        EngSeamCallsClear();
    }
    // Undoes SetUp while the members still exist. The current window is cleared first because it
    // points at m_info, which dies with the fixture, and the base class comes last because it was
    // set up first.
    void TearDown() override
    {
        FrmSetCurDocWndInfo(nullptr);
        g_appFileSettings = m_savedFiles;
        g_appEnvSettings = m_savedEnv;
        g_dlgSaveSeams = DLGSAVESEAMS{};
        g_objDocSeams = OBJDOCSEAMS{};
        g_filSaveState = FILSAVESTATE{};
        // Only the length is reset: a length of 0 means no stored password, whatever the bytes
        // hold. Without it the password test would leave its password to the tests that follow.
        g_filOpenState.cbDocPassword = 0;
        g_dwAppMode = 0;
        PlatMsgBoxReset();
        AppErrorReportFree(g_pAppErrorReport);
        g_pAppErrorReport = m_pSavedReport;
        // The script owns a window and was made after the class object was published and COM
        // initialised, so it goes before both are taken down.
        m_pScript.reset();
        OfobRevoke();
        CoUninitialize();
        WresReset();   // the other tests find the default texts again
        DocTest::TearDown();
    }
    // Ties a view, a document and a path together as a native-format window and gives it a frame.
    // The caller owns info and view, and both must outlive the frame stage's use of them. The
    // document kind is left as the record has it, so a test that needs a template or a macro sets
    // it afterwards.
    void Window(DOCWNDINFO& info, VIEWSTATE& view, DOCSTATE* hDoc, const std::string& strPath)
    {
        view.hDoc = hDoc;
        info.view = &view;
        info.ownsBinding = 1;
        info.binding = nullptr;
        info.fileName = strPath.c_str();
        info.fileFormat = kFilFormatNative;
        ASSERT_NE(m_frames.Add(&info), nullptr);
    }
    // FileSave (or another number) with the parameters given: a target text (none when empty), a
    // format (-1 none), Overwrite (-1 none) and the plain-question flag.
    static int Save(WORD wNumber, const std::string& strTarget = "", int nFormat = -1, int nOverwrite = -1,
                    bool bPlain = false)
    {
        // Calls the command function directly instead of sending a command, so the value compared
        // in the tests is FileSave's own result. A parameter that is not given is left unset in
        // the token.
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(4);
        if (!strTarget.empty())
            (void)tok.SetParamAnsiString(0, strTarget.c_str());
        if (nFormat >= 0)
            (void)tok.SetParamInteger(1, nFormat);
        // The bound is 0 and not 1 because 0 is a real answer that refuses to overwrite, while -1
        // leaves the parameter out and makes the command ask. The same holds for the format above,
        // where 0 is also passed on as a value.
        if (nOverwrite >= 0)
            (void)tok.SetParamInteger(2, nOverwrite);
        if (bPlain)
            (void)tok.SetParamEnum(3, 1);
        return ::FileSave(&tok);
    }
    // The document's modified bits, set while it is current (its home record is stale then).
    static void SetModified(DOCSTATE* hDoc, BYTE bBits)
    {
        // Selecting the document is a lasting effect: it stays current after this returns. When
        // several documents are marked in a row, the last one marked is the one the test goes on
        // with.
        ASSERT_NE(EngSelectDocument(hDoc), nullptr);
        g_eng.doc.bModified = bBits;
    }
    static std::vector<std::string> Texts()
    {
        // Reads up to 16 recorded boxes and keeps only their texts. A test that also needs the
        // buttons or the icon reads the records themselves.
        std::vector<std::string> v;
        for (const MSGBOXRECORD& r : PlatMsgBoxRecords(16))
            v.push_back(r.strText);
        return v;
    }

    // SetUp clears the two lists and the pending failure. The password and cipher notes are not
    // cleared there, so a test that reads them must reset them itself or be sure that a save was
    // sent first.
    static inline std::vector<std::string> s_saves;
    static inline std::vector<DOCSTATE*> s_currentAtSave;
    static inline WORD s_wFailNext = 0;
    static inline std::string s_strPasswordAtSave;
    static inline WORD s_wCipherAtSave = 0;
    std::unique_ptr<DlgTestScript> m_pScript;
    CShellCommandLog m_log{
        {kScSave, kScSaveCopy, kCmdFileSave, kFilSaveCopyNumber, kCmdZadudezevSet, kCmdMasterDocCondenseDlg}};
    DOCSTATE* m_hDoc = nullptr;
    DOCWNDINFO m_info{}, m_info2{}, m_info3{};
    // Declared after the window records, so it is destroyed before them and the frames go while
    // the records they were added with still exist. Keep that order when moving members.
    CAttachedFrameStage m_frames;   // each window's frame
    VIEWSTATE m_view{}, m_view2{}, m_view3{};
    std::string m_strDir, m_strPath;
    APPFILESETTINGS m_savedFiles{};
    APPENVSETTINGS m_savedEnv{};
    ERRORREPORT* m_pSavedReport = nullptr;
};

// Overwrite on an existing target that is not the document's own file.
struct OVERWRITECASE {
    const char* pszName;
    int nOverwrite;           // -1: the parameter is left out
    int nBoxAnswer;           // the answer to message 3815, 0 when none is expected
    int nResult;
    bool bSaved;
};

// Runs the five ways an existing foreign target can be treated, then shows that the refusal does
// not apply to the document's own file.
TEST_F(SaveCmdTest, OverwriteOfAnExistingTargetFollowsTheParameter)
{
    const OVERWRITECASE cases[] = {
        {"refused", 0, 0, kTokFailed, false},
        {"allowed", 1, 0, 0, true},
        {"asked yes", 2, IDYES, 0, true},
        {"asked no", 2, IDNO, -97, false},
        {"left out asks", -1, IDNO, -97, false},
    };
    const std::string strOther = PathJoin(m_strDir, "other.qmd");
    LfWriteDocFile(strOther, "x");
    for (const OVERWRITECASE& c : cases) {
        SCOPED_TRACE(c.pszName);
        PlatMsgBoxReset();
        s_saves.clear();
        // A successful save gives the window the target's name. After the row "allowed" the window
        // would be called other.qmd, and the next row would then save over its own file without
        // the question it expects.
        m_info.fileName = m_strPath.c_str();
        if (c.nBoxAnswer != 0)
            PlatMsgBoxQueueAnswer(c.nBoxAnswer);
        EXPECT_EQ(Save(kCmdFileSave, strOther, kFilFormatNative, c.nOverwrite), c.nResult);
        EXPECT_EQ(s_saves.size(), c.bSaved ? 1u : 0u);
        const std::vector<std::string> texts = Texts();
        if (c.nBoxAnswer != 0) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_NE(texts[0].find("already exists"), std::string::npos) << texts[0];
            // 36 is MB_YESNO (4) plus MB_ICONQUESTION (32). The mask keeps the button and icon
            // bits and leaves out the default button and the modality, which this test does not
            // fix.
            EXPECT_EQ(PlatMsgBoxRecords(1)[0].uType & 0xFF, 36u) << "yes/no with the question mark";
        } else if (c.nOverwrite == 0) {
            // Refusing also brings up a box, but as a reported error and not as a question. So one
            // text is expected here although no answer was queued.
            ASSERT_EQ(texts.size(), 1u) << "message 265 is reported";
            EXPECT_NE(texts[0].find("in use"), std::string::npos) << texts[0];
        } else {
            EXPECT_TRUE(texts.empty());
        }
    }
    // The document's own file is saved over without a question.
    PlatMsgBoxReset();
    s_saves.clear();
    // The last row answered no, so the window still has its own path here. Overwrite is 0, the
    // value that made the first row fail, yet the save goes through and no box appears, because
    // the target is the window's own file.
    EXPECT_EQ(Save(kCmdFileSave, m_strPath, kFilFormatNative, 0), 0);
    EXPECT_EQ(s_saves, std::vector<std::string>{SaveLine(kScSave, m_strPath, 4)});
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
}

// A document of a foreign format saved by FileSave without parameters.
struct FORMATCASE {
    const char* pszName;
    WORD wFormat;             // the window's format
    bool bKeepSetting;        // "On Save, keep documents original file format"
    bool bPlain;              // the plain-question flag
    int nDialog;              // the format dialog's choice: its radio, or IDCANCEL
    int nBox;                 // the answer to 3989, 0 when no box is expected
    bool bDialogAsked;
    int nResult;
    int nSavedFormat;         // -1: nothing saved
};

// Walks the ways a foreign format is settled: by the format dialog, by the setting, by a plain
// yes/no box or by the caller's format parameter. Format 4 and format 6 pass without a question
// and are saved as they are.
TEST_F(SaveCmdTest, AForeignFormatIsAskedAboutUnlessTheSettingOrTheCallerDecides)
{
    // Reading a row: format 150 with the default radio is saved as 4, with the keep radio as 150.
    // "Choose" confirms the format dialog and goes on to a save dialog that nothing is scripted
    // for, so that one is cancelled and the result is -97. A format that cannot be written is
    // replaced even when the setting says keep: 166 becomes 160, 210 becomes 54 and 409 becomes
    // 161.
    const FORMATCASE cases[] = {
        {"default format", 150, false, false, kSfdIdDefault, 0, true, 0, 4},
        {"keep", 150, false, false, kSfdIdKeep, 0, true, 0, 150},
        {"choose: the save dialog is cancelled", 150, false, false, kSfdIdChoose, 0, true, -97, -1},
        {"cancel saves nothing", 150, false, false, IDCANCEL, 0, true, -97, -1},
        {"setting keeps", 150, true, false, kSfdIdDefault, 0, false, 0, 150},
        {"unwritable maps", 166, true, false, kSfdIdDefault, 0, false, 0, 160},
        {"unwritable maps 210", 210, true, false, kSfdIdDefault, 0, false, 0, 54},
        {"unwritable maps 409", 409, true, false, kSfdIdDefault, 0, false, 0, 161},
        {"plain yes keeps", 150, false, true, kSfdIdDefault, IDYES, false, 0, 150},
        {"plain no cancels", 150, false, true, kSfdIdDefault, IDNO, false, -97, -1},
        {"native is not asked", 4, false, false, IDCANCEL, 0, false, 0, 4},
        {"compound is not asked", 6, false, false, IDCANCEL, 0, false, 0, 6},
    };
    for (const FORMATCASE& c : cases) {
        SCOPED_TRACE(c.pszName);
        PlatMsgBoxReset();
        EngSeamCallsClear();
        s_saves.clear();
        // Set in each pass because a save changes the window's format to the one it was saved in;
        // after the first row it would be 4 and the question would no longer come.
        m_info.fileFormat = c.wFormat;
        g_appFileSettings.fKeepOriginalFormat = c.bKeepSetting ? 1 : 0;
        // The format question answered with its radio and OK (or Cancel); every other dialog
        // cancelled. What it showed: the question and the source format's radio.
        std::string strQuestion, strKeep;
        bool bDefaultChecked = false;
        m_pScript.reset();   // the old owner gone before the new one is made active
        m_pScript = std::make_unique<DlgTestScript>();
        // The step holds references to this pass's locals, so it may run only while this pass's
        // Save does. That is why the script is replaced for each row and not shared.
        m_pScript->Set({[&](HWND hDlg) {
            char sz[300] = {};
            GetDlgItemTextA(hDlg, kSfdIdText, sz, sizeof sz);
            strQuestion = sz;
            GetDlgItemTextA(hDlg, kSfdIdKeep, sz, sizeof sz);
            strKeep = sz;
            // Read before the radio is changed below; afterwards it would show the row's choice
            // and not what the dialog proposed when it opened.
            bDefaultChecked = IsDlgButtonChecked(hDlg, kSfdIdDefault) == BST_CHECKED;
            if (c.nDialog != IDCANCEL)
                CheckRadioButton(hDlg, kSfdIdDefault, kSfdIdChoose, c.nDialog);
            DlgTestScript::Press(hDlg, c.nDialog == IDCANCEL ? IDCANCEL : IDOK);
        }});
        if (c.nBox != 0)
            PlatMsgBoxQueueAnswer(c.nBox);
        EXPECT_EQ(Save(kCmdFileSave, "", -1, -1, c.bPlain), c.nResult);
        const std::vector<std::string>& seen = m_pScript->Captions();
        // Only the first caption is compared, since the "choose" row shows a second dialog after
        // the format question. An empty list counts as not asked, which also keeps front() from
        // being called on an empty vector.
        EXPECT_EQ(!seen.empty() && seen.front() == "Save Format", c.bDialogAsked);
        if (c.bDialogAsked) {
            // The source format's name, where the conversion service has one, else the radio's own.
            char szName[80] = {};
            const bool bNamed = WcvtQueryTypeName(c.wFormat, szName, sizeof szName) > 0;
            EXPECT_NE(strQuestion.find("This document was opened from " + std::string(szName)), std::string::npos)
                << strQuestion;
            std::string strBare = strKeep;
            // The ampersand marks the access key and is not part of the name. The check must stay
            // fatal: erasing at npos would throw and end the test with an exception instead of a
            // readable failure.
            ASSERT_NE(strBare.find('&'), std::string::npos);
            strBare.erase(strBare.find('&'), 1);
            EXPECT_EQ(strBare, bNamed ? std::string(szName) : std::string("Keep its format"));
            EXPECT_TRUE(bDefaultChecked) << "the default format is proposed";
        }
        EXPECT_EQ(PlatMsgBoxCount(), c.nBox != 0 ? 1u : 0u);
        if (c.nSavedFormat < 0) {
            EXPECT_TRUE(s_saves.empty());
        } else {
            EXPECT_EQ(s_saves, std::vector<std::string>{SaveLine(kScSave, m_strPath, c.nSavedFormat)});
        }
    }
    // A format the caller gives is never asked about.
    EngSeamCallsClear();
    s_saves.clear();
    m_info.fileFormat = 150;
    g_appFileSettings.fKeepOriginalFormat = 0;
    // A new script begins with no captions, so the empty list checked below proves that this save
    // showed no dialog. The setting is off, so without the format parameter format 150 would have
    // been asked about.
    m_pScript.reset();
    m_pScript = std::make_unique<DlgTestScript>();
    EXPECT_EQ(Save(kCmdFileSave, m_strPath, 150), 0);
    EXPECT_TRUE(m_pScript->Captions().empty());
    EXPECT_EQ(s_saves, std::vector<std::string>{SaveLine(kScSave, m_strPath, 150)});
}

// Saves first under a new name and then as a copy in format 160. The first changes the window's
// name and its management name; the second must leave both the name and the native format alone,
// or the next plain save would go to the copy.
TEST_F(SaveCmdTest, AfterASaveUnderANameTheWindowTakesItAndACopyKeepsTheOldOne)
{
    const std::string strNew = PathJoin(m_strDir, "new name.qmd");
    EXPECT_EQ(Save(kCmdFileSave, strNew, kFilFormatNative), 0);
    EXPECT_EQ(s_saves, std::vector<std::string>{SaveLine(kScSave, strNew, 4)});
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(m_info.fileName)), strNew);
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(m_info.managementName)), strNew);
    EXPECT_EQ(SeamCount("ObjMarkDocumentSaved"), 1);

    s_saves.clear();
    const std::string strCopy = PathJoin(m_strDir, "copy.qmd");
    EXPECT_EQ(Save(kFilSaveCopyNumber, strCopy, 160), 0);
    EXPECT_EQ(s_saves, std::vector<std::string>{SaveLine(kScSaveCopy, strCopy, 160)});
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(m_info.fileName)), strNew) << "the copy keeps the window's name";
    EXPECT_EQ(m_info.fileFormat, kFilFormatNative);
}

// A merge window saved under another name tells the merge layer its path changed; saved under
// its own name, copied, or in an ordinary window, nothing is told.
TEST_F(SaveCmdTest, AMergeWindowSavedUnderANewNameUpdatesItsLinks)
{
    // The merge kind is read through the window's binding, so this record is attached to the
    // window for the length of the test and only its kind changes from row to row.
    DOCWNDLINKS links{};
    m_info.binding = &links;
    struct ROW {
        const char* pszName;
        BYTE bMerge;
        WORD wCommand;
        const char* pszTarget;   // below the folder; null: the window's own file
        int cUpdates;
    } rows[] = {
        {"a form file under a new name", 1, kCmdFileSave, "form2.qmd", 1},
        {"a data file under a new name", 2, kCmdFileSave, "data2.qmd", 1},
        {"a form file under its own name", 1, kCmdFileSave, nullptr, 0},
        {"a copy of a form file", 1, kFilSaveCopyNumber, "copy.qmd", 0},
        {"an ordinary window", 0, kCmdFileSave, "plain2.qmd", 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        links.mergeKind = r.bMerge;
        // The row before may have renamed the window. Without the reset, the row that saves a form
        // file under its own name would be saving under a new one and would count an update.
        m_info.fileName = m_strPath.c_str();
        EngSeamCallsClear();
        const std::string strTarget = r.pszTarget != nullptr ? PathJoin(m_strDir, r.pszTarget) : m_strPath;
        EXPECT_EQ(Save(r.wCommand, strTarget, kFilFormatNative), 0);
        EXPECT_EQ(SeamCount("MrgUpdateDocumentLinks"), r.cUpdates);
        if (r.cUpdates != 0) {
            // The value is 2 for the form row and for the data row alike, so it does not depend on
            // the merge kind.
            EXPECT_EQ(EngSeamLastValue("MrgUpdateDocumentLinks"), 2);
        }
    }
    // The record is a local of this test while m_info lives on into TearDown, so the pointer must
    // not be left behind.
    m_info.binding = nullptr;
}

// An ordinary window goes through the scripted file dialog, a template window through the seam
// with its queued answers. Both begin without a name, so neither can be saved before a dialog has
// given one.
TEST_F(SaveCmdTest, AnUntitledDocumentNeedsTheDialogAndATemplateWindowShowsItsOwn)
{
    m_info.fileName = "";
    EXPECT_EQ(Save(kCmdFileSave), -97) << "the file dialog was cancelled";
    // One overrun means that one dialog came up with no step scripted for it and was cancelled. It
    // shows that the dialog really appeared, which the result -97 alone would not.
    EXPECT_EQ(m_pScript->Overruns(), 1);
    EXPECT_TRUE(s_saves.empty());

    m_info.documentKind = kDocKindTemplate;
    const std::string strChosen = PathJoin(m_strDir, "memo.qmt");
    // Answers are taken from the front of this queue, one for each time the template dialog is
    // shown, and an empty queue acts as Cancel. The seam also keeps the name the dialog was
    // offered, in strTemplateTarget.
    g_dlgSaveSeams.templateAnswers.push_back({IDOK, strChosen});
    EXPECT_EQ(Save(kCmdFileSave), 0);
    EXPECT_EQ(g_dlgSaveSeams.strTemplateTarget, "*.qmt") << "an untitled template proposes the template extension";
    EXPECT_EQ(s_saves, std::vector<std::string>{SaveLine(kScSave, strChosen, 4)});
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(m_info.fileName)), strChosen);
}

TEST_F(SaveCmdTest, AnUntitledDocumentShowsTheSaveDialogWithItsFirstWords)
{
    g_appFileSettings.fUseDefaultExtension = 1;
    std::snprintf(g_appFileSettings.szDefaultExtension, sizeof g_appFileSettings.szDefaultExtension, "qmd");
    // Document text holds a space as a code of its own, so inserted text is built with that code
    // and the expected names with a plain space.
    const std::string sp(1, char(kCodeSoftSpace));
    const std::string strText = "Quarterly" + sp + "plan";
    EngInsertBytes(reinterpret_cast<const BYTE*>(strText.data()), DWORD(strText.size()), 0);
    m_info.fileName = "";
    std::string strName, strFolder, strCaption;
    m_pScript->Set({[&](HWND hDlg) {
        char sz[300] = {};
        GetDlgItemTextA(hDlg, kFilDlgName, sz, sizeof sz);
        strName = sz;
        GetDlgItemTextA(hDlg, kFilDlgFolder, sz, sizeof sz);
        strFolder = sz;
        GetWindowTextA(hDlg, sz, sizeof sz);
        strCaption = sz;
        // The type chosen decides the format: the second of the service's save types.
        const HWND hType = GetDlgItem(hDlg, kFilDlgType);
        // CB_SETCURSEL does not make the combo box notify its parent, so the selection message is
        // followed by the notification a user's click would cause. Without it the dialog would not
        // learn of the new type. The index counts from 0, so 1 is the second entry.
        SendMessageA(hType, CB_SETCURSEL, 1, 0);
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(kFilDlgType, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hType));
        DlgTestScript::SetText(hDlg, kFilDlgName, "plan.qmd");
        DlgTestScript::Press(hDlg, IDOK);
    }});
    EXPECT_EQ(Save(kCmdFileSave), 0);
    EXPECT_EQ(strName, "Quarterly plan.qmd") << "the first words, with the document extension";
    EXPECT_NE(strFolder.find(m_strDir), std::string::npos) << "the current documents folder: " << strFolder;
    EXPECT_EQ(strCaption, "Save");
    const std::string strChosen = PathJoin(m_strDir, "plan.qmd");
    EXPECT_EQ(s_saves, std::vector<std::string>{SaveLine(kScSave, strChosen, 161)}) << "lines kept as text";
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(m_info.fileName)), strChosen);
    // The window takes the format chosen in the dialog as well as the name, so the next save
    // starts from 161 and not from the native format.
    EXPECT_EQ(m_info.fileFormat, 161);
}

// The first queued answer is the document's own path, which brings the read-only message and the
// dialog again; the second is another path and ends the loop. Only that second path reaches the
// save command.
TEST_F(SaveCmdTest, AReadOnlyDocumentIsNeverSavedUnderItsOwnName)
{
    m_info.documentKind = kDocKindTemplate;
    g_eng.doc.bDocFlags |= kEngDocFlagReadOnly;
    const std::string strOther = PathJoin(m_strDir, "elsewhere.qmt");
    g_dlgSaveSeams.templateAnswers.push_back({IDOK, m_strPath});
    g_dlgSaveSeams.templateAnswers.push_back({IDOK, strOther});
    EXPECT_EQ(Save(kCmdFileSave), 0);
    EXPECT_EQ(SeamCount("CSaveTemplateDialog"), 2) << "the dialog comes again";
    // The seam holds the name offered by the latest showing, so this is the second dialog's
    // proposal and not the first's.
    EXPECT_EQ(g_dlgSaveSeams.strTemplateTarget, "") << "with an empty name";
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("read-only"), std::string::npos) << texts[0];
    EXPECT_EQ(s_saves, std::vector<std::string>{SaveLine(kScSave, strOther, 4)});
    g_eng.doc.bDocFlags &= BYTE(~kEngDocFlagReadOnly);
}

// The window has a name, so the first save goes out without a dialog. Its failure opens the
// dialog, and the chosen path is sent as a second save; both attempts are in the list, and the
// window takes the name that worked.
TEST_F(SaveCmdTest, AFailedSaveShowsTheDialogAgain)
{
    m_info.documentKind = kDocKindTemplate;
    const std::string strRetry = PathJoin(m_strDir, "retry.qmt");
    g_dlgSaveSeams.templateAnswers.push_back({IDOK, strRetry});
    s_wFailNext = kFilSaveErrWrite;
    EXPECT_EQ(Save(kCmdFileSave), 0);
    EXPECT_EQ(s_saves, (std::vector<std::string>{SaveLine(kScSave, m_strPath, 4), SaveLine(kScSave, strRetry, 4)}));
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(m_info.fileName)), strRetry);
    // A cancelled second dialog ends the command.
    s_saves.clear();
    // By now the window is called retry.qmt and the answer queue is empty. The save is sent once,
    // fails, and the dialog it opens is cancelled, so the list holds one line and the result is
    // -97.
    s_wFailNext = kFilSaveErrWrite;
    EXPECT_EQ(Save(kCmdFileSave), -97);
    EXPECT_EQ(s_saves.size(), 1u);
}

TEST_F(SaveCmdTest, ADescriptiveNameReplacesAShortOneAndTheOldFileMayGo)
{
    g_appEnvSettings.fDescriptiveAsFilename = 1;
    {
        // The field is set through a token whose number is the field's own number and whose single
        // parameter is the text, the same way a command would set it.
        CQMToken name(kFilSumDescriptiveName);
        ASSERT_NE(name.SetParamCount(1), 0);
        ASSERT_NE(name.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Annual report")), 0);
        ASSERT_EQ(FilSumSetField(&name), 0);
    }
    m_info.documentKind = kDocKindTemplate;
    struct ROW {
        const char* pszName;
        int nAnswer;          // to message 3975
        bool bOldKept;
    };
    const ROW rows[] = {{"yes deletes the old file", IDYES, false}, {"no keeps it", IDNO, true}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        PlatMsgBoxReset();
        // The row before answered yes and so deleted this file. It is written again so that its
        // presence after the save depends on this row's answer alone.
        LfWriteDocFile(m_strPath, "old");
        m_info.fileName = m_strPath.c_str();
        const std::string strNew = PathJoin(m_strDir, "Annual report.qmt");
        g_dlgSaveSeams.templateAnswers.assign({{IDOK, strNew}});
        PlatMsgBoxQueueAnswer(r.nAnswer);
        EXPECT_EQ(Save(kCmdFileSave), 0);
        EXPECT_EQ(g_dlgSaveSeams.strTemplateTarget, "Annual report") << "the descriptive name is proposed";
        const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(4);
        ASSERT_EQ(boxes.size(), 1u);
        // 0x124 is MB_YESNO (4), MB_ICONQUESTION (0x20) and MB_DEFBUTTON2 (0x100). The second
        // button is No, so pressing Enter without reading keeps the old file; the wide mask is
        // there to check that default too.
        EXPECT_EQ(boxes[0].uType & 0xFFF, 0x124u);
        EXPECT_NE(boxes[0].strText.find(m_strPath), std::string::npos) << boxes[0].strText;
        EXPECT_NE(boxes[0].strText.find(strNew), std::string::npos) << boxes[0].strText;
        EXPECT_EQ(PathExists(m_strPath), r.bOldKept);
    }
    // A long name is kept: no proposal, no question.
    PlatMsgBoxReset();
    // "letter" was short enough to be replaced by the descriptive name, this one is not, although
    // the option is still on and the summary still has its descriptive name. No answers are
    // queued, so a box or dialog would show in the count or the result.
    const std::string strLong = PathJoin(m_strDir, "a rather long name.qmt");
    m_info.fileName = strLong.c_str();
    s_saves.clear();
    EXPECT_EQ(Save(kCmdFileSave), 0);
    EXPECT_EQ(s_saves, std::vector<std::string>{SaveLine(kScSave, strLong, 4)});
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
}

TEST_F(SaveCmdTest, AnUntitledDocumentIsProposedItsFirstWords)
{
    const std::string sp(1, char(kCodeSoftSpace));
    const std::string strText = "Budget" + sp + "notes";
    EngInsertBytes(reinterpret_cast<const BYTE*>(strText.data()), DWORD(strText.size()), 0);
    m_info.documentKind = kDocKindTemplate;
    m_info.fileName = "";
    // No answer is queued, so the dialog is cancelled, but the proposal has been recorded by then.
    // The name is built from the text and gets the template extension because of the window's
    // kind.
    EXPECT_EQ(Save(kCmdFileSave), -97);
    EXPECT_EQ(g_dlgSaveSeams.strTemplateTarget, "Budget notes.qmt");
}

// Checks the command that is sent on rather than a save made here: FileSaveAsDlg picks a path and
// passes it with the format to a further command, whose line is compared as the log writes it.
TEST_F(SaveCmdTest, SaveAsAsksForTheNameAndSendsTheSaveWithIt)
{
    m_info.documentKind = kDocKindTemplate;
    const std::string strChosen = PathJoin(m_strDir, "chosen.qmt");
    struct ROW {
        const char* pszName;
        WORD wNumber;             // FileSaveAsDlg or the copy save-as
        int nPathResult;          // what the document object answers to the new path
        int nResult;
        const char* pszSent;      // the save command's number as the log writes it
    };
    const ROW rows[] = {
        {"save as", kCmdFileSaveAsDlg, 0, 0, "814E"},
        {"copy save as", kFilSaveAsCopyNumber, 0, 0, "8565"},
        {"the object keeps its path", kCmdFileSaveAsDlg, 1, kFilSaveAsPathFailed, "814E"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        (void)m_log.Take();
        // The path is reported to the document object as well. When the object answers 1 the
        // command returns its own failure code, yet the save line is still expected in the log, so
        // that failure does not mean that nothing was sent.
        g_objDocSeams.nSetPathResult = r.nPathResult;
        g_dlgSaveSeams.templateAnswers.assign({{IDOK, strChosen}});
        CQMToken tok(r.wNumber);
        EXPECT_EQ(FileSaveAsDlg(&tok), r.nResult);
        EXPECT_EQ(m_log.Take(), std::vector<std::string>{std::string(r.pszSent) + " o1: " + strChosen + ", I4"});
    }
    // Cancelled: nothing is sent.
    g_objDocSeams.nSetPathResult = 0;
    g_dlgSaveSeams.templateAnswers.clear();
    CQMToken tok(kCmdFileSaveAsDlg);
    EXPECT_EQ(FileSaveAsDlg(&tok), -97);
    EXPECT_TRUE(m_log.Take().empty());
    // A read-only document chooses again after 3808.
    g_eng.doc.bDocFlags |= kEngDocFlagReadOnly;
    // The own path is refused with one box and the dialog comes again, as in FileSave. Only the
    // second path may appear in the log.
    g_dlgSaveSeams.templateAnswers.assign({{IDOK, m_strPath}, {IDOK, strChosen}});
    PlatMsgBoxReset();
    EXPECT_EQ(FileSaveAsDlg(&tok), 0);
    EXPECT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_EQ(m_log.Take(), std::vector<std::string>{"814E o1: " + strChosen + ", I4"});
    g_eng.doc.bDocFlags &= BYTE(~kEngDocFlagReadOnly);
    // A macro window saves its macro.
    m_info.documentKind = kDocKindMacro;
    EXPECT_EQ(FileSaveAsDlg(&tok), 0);
    EXPECT_EQ(SeamCount("MacSaveMacroDocument"), 1);
    EXPECT_TRUE(m_log.Take().empty());
}

// With a graphics box in edit, Save As first asks what to save. Choice 1 saves the image and sends
// no document save, 2 goes on to the document, 0 cancels. A failing image save is returned as -97,
// the same value as a cancel, and not as the 5 it answered.
TEST_F(SaveCmdTest, WhileABoxIsEditedSaveAsOffersToSaveItsImage)
{
    m_info.documentKind = kDocKindTemplate;
    struct ROW {
        const char* pszName;
        INT_PTR nChoice;          // the selection dialog's answer
        int nImageResult;         // what the image save answers
        int nResult;
        int cImageSaves;
        bool bDocumentSaved;
    };
    const ROW rows[] = {
        {"the image", 1, 0, 0, 1, false},
        {"the image fails", 1, 5, -97, 1, false},
        {"the document", 2, 0, 0, 0, true},
        {"cancelled", 0, 0, -97, 0, false},
        {"nobody answers: the stand-in's answer, the whole document", -1, 0, 0, 0, true},
    };
    TestSetGraphicEditMode(2);   // a box, not a line
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        EngSeamCallsClear();
        (void)m_log.Take();
        // A negative choice stands for the seam's default, taken from a freshly made structure so
        // that this row follows that default if it is ever changed.
        g_dlgSaveSeams.nSelectResult = r.nChoice >= 0 ? r.nChoice : DLGSAVESEAMS{}.nSelectResult;
        g_gfxSaveBoxSeams.nResult = r.nImageResult;
        g_dlgSaveSeams.templateAnswers.assign({{IDOK, PathJoin(m_strDir, "doc.qmt")}});
        CQMToken tok(kCmdFileSaveAsDlg);
        EXPECT_EQ(FileSaveAsDlg(&tok), r.nResult);
        EXPECT_EQ(SeamCount("GfxSaveBoxImage"), r.cImageSaves);
        EXPECT_EQ(m_log.Take().size(), r.bDocumentSaved ? 1u : 0u);
    }
    // The edit mode is global and TearDown does not reset it, so it must be left at 0 here for the
    // tests that follow.
    TestSetGraphicEditMode(0);
    g_gfxSaveBoxSeams = GFXSAVEBOXSEAMS{};
}

// Three kinds of window in one test. A macro is saved by its own routine, and any failure there
// comes back as kTokFailed. A part meant for its container updates the container instead of
// writing a file. The other part kind is written first and reported afterwards.
TEST_F(SaveCmdTest, AMacroWindowSavesItsMacroAndAPartGoesBackToItsContainer)
{
    m_info.documentKind = kDocKindMacro;
    g_objDocSeams.nMacroSaveResult = 0;
    EXPECT_EQ(Save(kCmdFileSave), 0);
    g_objDocSeams.nMacroSaveResult = 1;
    EXPECT_EQ(Save(kCmdFileSave), kTokFailed);
    EXPECT_EQ(SeamCount("MacSaveMacroDocument"), 2);
    EXPECT_TRUE(s_saves.empty());

    m_info.documentKind = kDocKindOrdinary;
    g_objDocSeams.nPartKind = kObjPartForContainer;
    EXPECT_EQ(Save(kCmdFileSave), 0);
    EXPECT_EQ(SeamCount("ObjUpdateEmbeddedPart"), 1);
    EXPECT_TRUE(s_saves.empty()) << "the part is not written to a file";
    g_objDocSeams.nPartKind = kObjPartOther;
    EXPECT_EQ(Save(kCmdFileSave), 0);
    EXPECT_EQ(s_saves.size(), 1u);
    // The seam record is not cleared in between, so 2 is one call from the container part and one
    // from this part.
    EXPECT_EQ(SeamCount("ObjUpdateEmbeddedPart"), 2) << "the other part kind is told after its save";
}

// Three documents, two of them modified with different bits, and the clean one current. Both bits
// must count as modified, the saves must come in window order, and the walk must end where it
// began.
TEST_F(SaveCmdTest, SaveAllSavesOnlyModifiedDocumentsAndComesBackToTheCurrentOne)
{
    DOCSTATE* hB = Create();
    DOCSTATE* hC = Create();
    ASSERT_NE(hB, nullptr);
    ASSERT_NE(hC, nullptr);
    Window(m_info2, m_view2, hB, PathJoin(m_strDir, "b.qmd"));
    Window(m_info3, m_view3, hC, PathJoin(m_strDir, "c.qmd"));
    // The three windows' document frames, the last made first so that the walk meets them in
    // turn.
    CDocFrameStage stage;
    ASSERT_TRUE(stage.Ok());
    for (DOCWNDINFO* p : {&m_info3, &m_info2, &m_info})
        ASSERT_NE(stage.Add(p), nullptr);
    SetModified(m_hDoc, 0x01);
    SetModified(hC, 0x02);
    // Marked last on purpose: SetModified leaves its document selected, so hB is the engine's
    // current document and agrees with the current window set on the next line.
    SetModified(hB, 0);
    FrmSetCurDocWndInfo(&m_info2);
    // The log answers FileSave in place of the real command. The unusual value 0x10 shows that
    // SaveAll hands back the save's result and not a fixed success.
    m_log.Answer(kCmdFileSave, 0x10);
    CQMToken tok(kCmdSaveAll);
    EXPECT_EQ(SaveAll(&tok), 0x10);
    EXPECT_EQ(s_currentAtSave, (std::vector<DOCSTATE*>{m_hDoc, hC})) << "the clean document is not saved";
    EXPECT_EQ(FrmCurDocWndInfo(), &m_info2);
    EXPECT_EQ(g_eng.hDocCurrent, hB);

    // A modal state saves nothing.
    s_currentAtSave.clear();
    g_dwAppMode |= kFilAppModeModal;
    EXPECT_EQ(SaveAll(&tok), 0);
    EXPECT_TRUE(s_currentAtSave.empty());
    // Another number is not SaveAll's.
    CQMToken other(kCmdFileSave);
    // A token that carries another command's number is turned away with -93, so SaveAll cannot be
    // run under FileSave's number by mistake.
    EXPECT_EQ(SaveAll(&other), -93);
}

// The password of a protected template saved through its dialog, by the target format.
struct PASSWORDCASE {
    const char* pszName;
    WORD wFormat;
    // A negative value makes the script press Cancel in the password dialog.
    int nKind;                // the kind chosen in the dialog (its radio button); 0 leaves the default
    const char* pszConfirm;   // what the second field gets
    int nResult;
    int cDialogs;             // password dialogs shown
    WORD wCipher;             // the cipher mode the save was sent with
    const char* pszPassword;  // the password it was sent with
};

// With password protection on, the target's format decides whether the dialog comes and which
// cipher mode is used. Formats 4 and 2 ask for a password; formats 0 and 150 ask nothing and lose
// the stored one. A cancelled dialog stops the save altogether.
TEST_F(SaveCmdTest, TheNewPasswordIsAskedByTheTargetFormat)
{
    const PASSWORDCASE cases[] = {
        {"native: enhanced by default", 4, 0, "secret", 0, 1, 768, "secret"},
        {"native: standard", 4, kPwdIdStandard, "secret", 0, 1, 512, "secret"},
        {"native: compatible", 4, kPwdIdCompatible, "secret", 0, 1, 512, "secret"},
        {"older format: plain", 2, 0, "secret", 0, 1, 512, "secret"},
        {"format 0 drops it", 0, 0, "secret", 0, 0, 0, ""},
        {"a foreign format drops it", 150, 0, "secret", 0, 0, 0, ""},
        {"cancelled", 4, -1, "secret", -97, 1, 0, ""},
        {"confirmation differs: asked again, then cancelled", 4, 0, "other", -97, 1, 0, ""},
    };
    g_appEnvSettings.fPasswordProtect = 1;
    // Keeps the format question out of the way, so that the row with format 150 reaches the
    // password step in that format and is not turned into the native one.
    g_appFileSettings.fKeepOriginalFormat = 1;
    m_info.documentKind = kDocKindTemplate;
    for (const PASSWORDCASE& c : cases) {
        SCOPED_TRACE(c.pszName);
        PlatMsgBoxReset();
        s_saves.clear();
        s_strPasswordAtSave.clear();
        s_wCipherAtSave = 0;
        g_filSaveState = FILSAVESTATE{};
        // A stored password is put in place for each row. The formats that cannot hold one must
        // remove it, and that can be seen only if there was one to begin with.
        g_filOpenState.cbDocPassword = 3;
        std::memcpy(g_filOpenState.abDocPassword, "old", 3);
        m_info.fileFormat = c.wFormat;
        m_info.fileName = "";   // untitled: the dialog is shown
        const std::string strTarget = PathJoin(m_strDir, std::string("protected ") + std::to_string(c.wFormat) + ".qmt");
        g_dlgSaveSeams.templateAnswers.assign({{IDOK, strTarget}});
        DlgTestScript& script = *m_pScript;
        SetActiveWindow(script.Owner());   // the password dialog's owner is the active window
        // The same script serves all the rows and its captions pile up, so the count before the
        // save tells where this row's captions begin.
        const size_t cCaptions = script.Captions().size();
        const int nKind = c.nKind;
        const std::string strConfirm = c.pszConfirm;
        script.Set({[&](HWND hDlg) {
            if (nKind < 0) {
                DlgTestScript::Press(hDlg, IDCANCEL);
                return;
            }
            DlgTestScript::SetText(hDlg, kPwdIdPassword, "secret");
            DlgTestScript::SetText(hDlg, kPwdIdConfirm, strConfirm);
            if (nKind != 0)
                CheckRadioButton(hDlg, kPwdIdEnhanced, kPwdIdCompatible, nKind);
            DlgTestScript::Press(hDlg, IDOK);
        }});
        EXPECT_EQ(Save(kCmdFileSave, "", -1, -1), c.nResult);
        // Counts scripted steps, not showings. When the confirmation differs the dialog comes a
        // second time, finds no step left and is cancelled, so that row still has 1.
        EXPECT_EQ(int(script.StepsRun()), c.cDialogs);
        if (c.cDialogs != 0) {
            ASSERT_GT(script.Captions().size(), cCaptions);
            EXPECT_EQ(script.Captions().at(cCaptions), "Password Protection");
        }
        if (c.nResult == 0) {
            ASSERT_EQ(s_saves.size(), 1u);
            EXPECT_EQ(s_wCipherAtSave, c.wCipher);
            EXPECT_EQ(s_strPasswordAtSave, c.pszPassword);
            // A cipher mode of 0 means that the format took no password. The stored password must
            // then be gone, and in the other successful rows still be there.
            EXPECT_EQ(g_filOpenState.cbDocPassword != 0, c.wCipher != 0) << "a dropped password is gone";
        } else {
            EXPECT_TRUE(s_saves.empty());
        }
        // Only the row with a differing confirmation comes in here. The plain cancel row has
        // "secret" as its confirmation, so no box is asked of it.
        if (std::string(c.pszConfirm) != "secret") {
            ASSERT_EQ(PlatMsgBoxCount(), 1u);
            EXPECT_NE(Texts().at(0).find("do not match"), std::string::npos);
        }
    }
    g_appEnvSettings.fPasswordProtect = 0;
    // Without the option the password stays as it is and nothing is asked.
    DlgTestScript& script = *m_pScript;
    SetActiveWindow(script.Owner());
    script.Set({});
    // Only the length is set; the bytes "old" are still in the buffer from the last pass of the
    // loop above. The save has to be given those three bytes without a dialog.
    g_filOpenState.cbDocPassword = 3;
    m_info.fileFormat = 4;
    m_info.fileName = "";
    g_dlgSaveSeams.templateAnswers.assign({{IDOK, PathJoin(m_strDir, "kept.qmt")}});
    s_saves.clear();
    EXPECT_EQ(Save(kCmdFileSave), 0);
    EXPECT_EQ(script.StepsRun(), 0u);
    EXPECT_EQ(s_strPasswordAtSave, "old") << "the stored password is the one the save keeps";
}

struct CLOSECASE {
    const char* pszName;
    int nKind;
    bool bMacroRecord;
    LONG lSaveResult;
    int nBox;                 // the answer to 3905, 0 when no box is expected
    int nResult;
};

// FilSaveBeforeClose sends FileSave, whose answer each row sets, and returns 1 when the window may
// close and 0 when it must stay. A failed save normally keeps the window open without a box. Only
// a macro window that has its macro record asks, and OK then lets it close despite the failure.
TEST_F(SaveCmdTest, TheSaveBeforeACloseAsksOnlyForAMacroThatFailed)
{
    DOCWNDMACRO macro{};
    const CLOSECASE cases[] = {
        {"saved", kDocKindOrdinary, false, 0, 0, 1},
        {"failed", kDocKindOrdinary, false, kTokFailed, 0, 0},
        {"macro failed, close anyway", kDocKindMacro, true, kTokFailed, IDOK, 1},
        {"macro failed, keep it open", kDocKindMacro, true, kTokFailed, IDCANCEL, 0},
        {"macro without its record", kDocKindMacro, false, kTokFailed, 0, 0},
    };
    for (const CLOSECASE& c : cases) {
        SCOPED_TRACE(c.pszName);
        PlatMsgBoxReset();
        m_info.documentKind = c.nKind;
        m_info.macroRecord = c.bMacroRecord ? &macro : nullptr;
        m_log.Answer(kCmdFileSave, c.lSaveResult);
        if (c.nBox != 0)
            PlatMsgBoxQueueAnswer(c.nBox);
        EXPECT_EQ(FilSaveBeforeClose(m_info.frameWnd), c.nResult);
        ASSERT_EQ(PlatMsgBoxCount(), c.nBox != 0 ? 1u : 0u);
        if (c.nBox != 0) {
            // 0x2021 is MB_OKCANCEL (1), MB_ICONQUESTION (0x20) and MB_TASKMODAL (0x2000). The
            // whole value is compared here, so adding a flag to the box changes this test.
            EXPECT_EQ(PlatMsgBoxRecords(1)[0].uType, 0x2021u);
        }
    }
    m_info.macroRecord = nullptr;
}

struct SUMMARYCASE {
    const char* pszName;
    const char* pszList;      // "DefaultFieldList"; null: no value
    bool bHasFields;          // the summary has fields already
    bool bDescriptive;        // the summary has a descriptive name
    std::vector<WORD> fields; // the fields added, in order
};

TEST_F(SaveCmdTest, TheSummaryOnSaveAddsTheDefaultFieldsAndTheFileName)
{
    // "5, 7,x" gives 5 and 7, skips the x and then adds field 17 for the file name. When no usable
    // number is left, the built-in list is used, which has 17 at its front. 65553 is 65536 + 17:
    // cut to 16 bits it would become 17 and come before 5, so the expected order 5, 17 proves that
    // it was skipped. A summary that already has a field or a descriptive name gets nothing from
    // the list.
    const SUMMARYCASE cases[] = {
        {"list from the registry", "5, 7,x", false, false, {5, 7, 17}},
        {"nothing usable in the list", "x,,0", false, false, {17, 18, 14, 39, 5, 48, 46, 2, 26, 1}},
        {"no list", nullptr, false, false, {17, 18, 14, 39, 5, 48, 46, 2, 26, 1}},
        {"a number past 16 bits is skipped", "65553,5", false, false, {5, 17}},
        {"fields already there", "5", true, false, {2, 17}},
        {"a descriptive name keeps everything", "5", false, true, {17}},
    };
    const auto setField = [](WORD wField, const char16_t* pwz) {
        CQMToken tok(wField);
        ASSERT_NE(tok.SetParamCount(1), 0);
        ASSERT_NE(tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(pwz)), 0);
        ASSERT_EQ(FilSumSetField(&tok), 0);
    };
    for (const SUMMARYCASE& c : cases) {
        SCOPED_TRACE(c.pszName);
        (void)FilSumDeletePacket();
        if (c.bHasFields)
            setField(2, u"x");
        if (c.bDescriptive)
            setField(17, u"Report");
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Document Summary\\Fields", 0,
                                  nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
                  ERROR_SUCCESS);
        // The size includes the terminator, as a REG_SZ value needs. For a row without a list the
        // value is deleted, since the row before has left its own; the result is ignored because
        // the value may not exist.
        if (c.pszList != nullptr)
            ASSERT_EQ(RegSetValueExA(hKey, "DefaultFieldList", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.pszList),
                                     DWORD(std::strlen(c.pszList) + 1)),
                      ERROR_SUCCESS);
        else
            (void)RegDeleteValueA(hKey, "DefaultFieldList");
        RegCloseKey(hKey);
        FilAddSummaryOnSave("/docs/Quarterly report.qmd");
        std::vector<WORD> fields;
        int cCells = 0;
        // The array is laid out in groups of four cells, with the field number in the first, hence
        // the step of 4. The caller gets the array and must give it back with EngParamArrayFree
        // once the numbers are copied out.
        TOKENPARAM* pCells = FilSumGetAll(&cCells);
        for (int i = 0; i < cCells; i += 4)
            fields.push_back(WORD(pCells[i].GetValue()));
        EngParamArrayFree(pCells);
        EXPECT_EQ(fields, c.fields);
        // Only the last part of the path is stored as the name, with its extension. A descriptive
        // name that is already there is not replaced by it.
        EXPECT_EQ(FilSumFieldText(17), c.bDescriptive ? u"Report" : u"Quarterly report.qmd");
    }
    (void)FilSumDeletePacket();
}

struct NAMECASE {
    const char* pszName;
    std::string strText;
    UINT cchMax;
    const char* pszExpected;
};

TEST_F(SaveCmdTest, TheProposedNameIsTakenFromTheFirstWords)
{
    const std::string sp(1, char(kCodeSoftSpace));
    // The length is given because the bytes include a zero; built from the literal alone, the
    // string would end there and lose the closing byte.
    const std::string mark("\xF1\x02\x05\x00\xF1", 5);   // a single mark of an edit's serial
    // Setting codes that carry no words: a left margin, and a bold attribute's on and off codes.
    const BYTE abInch[2] = {0xB0, 0x04};
    const std::vector<BYTE> marginCode = EngVarCodeMake(VARCODEDEF{0xD2, 0x00, 0, nullptr, 0, abInch, 2});
    const std::string margin(marginCode.begin(), marginCode.end());
    const std::string boldOn("\xF2\x0C\xF2", 3);
    const std::string boldOff("\xF3\x0C\xF3", 3);
    // The limit row shows the cut: in "abc defgh ij" a limit of 8 falls inside "defgh", so the
    // name goes back to the space before that word and only "abc" is left. A full stop, a
    // character not allowed in file names, a doubled space and a return each end the name where
    // they stand, while leading spaces, edit marks and attribute codes are passed over without
    // ending it.
    const NAMECASE cases[] = {
        {"words", "Annual" + sp + "report" + sp + "draft", 67, "Annual report draft"},
        {"marks of kept edits between the letters", "Sa" + mark + "ved" + mark + sp + mark + "text", 67, "Saved text"},
        {"a full stop ends it", "Dear" + sp + "Sir." + sp + "More", 67, "Dear Sir"},
        {"forbidden characters", "a:b", 67, "a"},
        {"a second space ends it", "One" + sp + sp + "Two", 67, "One"},
        {"spaces before the text", sp + sp + "Lead", 67, "Lead"},
        {"cut back to a space at the limit", "abc" + sp + "defgh" + sp + "ij", 8, "abc"},
        {"a return ends it", "Line" + std::string(1, char(kCodeHardReturn)) + "Next", 67, "Line"},
        {"nothing to take", std::string(1, char(kCodeHardReturn)), 67, ""},
        {"setting codes before the words are stepped over", margin + margin + "Notes" + sp + "on" + sp + "the" + sp + "trip",
         67, "Notes on the trip"},
        {"an attribute's codes inside the words", "Notes" + sp + boldOn + "on" + boldOff + sp + "it", 67, "Notes on it"},
    };
    for (const NAMECASE& c : cases) {
        SCOPED_TRACE(c.pszName);
        const auto* p = reinterpret_cast<const BYTE*>(c.strText.data());
        EXPECT_EQ(FilDescriptiveNameOf(p, c.strText.size(), c.cchMax, nullptr), c.pszExpected);
    }
    // From the document itself, the cursor left where it was.
    const std::string strText = "Minutes" + sp + "of" + sp + "the" + sp + "meeting";
    EngInsertBytes(reinterpret_cast<const BYTE*>(strText.data()), DWORD(strText.size()), 0);
    // The cursor offset is taken after the insertion and compared at the end, because making the
    // name reads from the start of the document and must not move the user's position. The 22
    // returned is the length of "Minutes of the meeting" without its terminator.
    const DWORD dwAt = EngTextCursorOffset();
    char sz[kFilDescriptiveMax + 1] = {};
    EXPECT_EQ(FilMakeDescriptiveName(sz, sizeof sz), 22);
    EXPECT_STREQ(sz, "Minutes of the meeting");
    EXPECT_EQ(EngTextCursorOffset(), dwAt);
}

// The save pipeline itself behind the commands: the files are really written.
class SaveCmdFileTest : public DocTest {
protected:
    // No command log is set here, so the inner save command reaches the real code. The application
    // hooks and the native text reader are process-wide, and their old values are kept for
    // TearDown.
    void SetUp() override
    {
        DocTest::SetUp();
        m_savedHooks = g_filAppHooks;
        FilConnectApp();
        m_pfnReader = WcvtSetNativeTextReader(FilReadNativeText);
        g_filSaveState = FILSAVESTATE{};
        m_strDir = TestFolder();
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        m_view.hDoc = m_hDoc;
        m_info.view = &m_view;
        m_info.fileFormat = kFilFormatNative;
        ASSERT_NE(m_frames.Add(&m_info), nullptr);
        FrmSetCurDocWndInfo(&m_info);
    }
    void TearDown() override
    {
        // After a real save the window may still hold its file and a kept one open. They are
        // closed while the record can still be read, and a null pointer means that none is held.
        for (WFILE* pFile : {m_info.openFile, m_info.keptFile}) {
            if (pFile != nullptr)
                (void)wclose(pFile);
        }
        FrmSetCurDocWndInfo(nullptr);
        (void)WcvtSetNativeTextReader(m_pfnReader);
        g_filAppHooks = m_savedHooks;
        g_filSaveState = FILSAVESTATE{};
        DocTest::TearDown();
    }
    static std::string FileText(const std::string& strPath) { return LfNativeText(strPath); }
    // Passes only a target and the native format, so neither Overwrite nor the plain-question flag
    // is given. The number decides whether this is a save or a copy save.
    static int Send(WORD wNumber, const std::string& strPath)
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(2);
        (void)tok.SetParamAnsiString(0, strPath.c_str());
        (void)tok.SetParamInteger(1, kFilFormatNative);
        return ::FileSave(&tok);
    }

    FILAPPHOOKS m_savedHooks{};
    WCVTNATIVETEXTREADER m_pfnReader = nullptr;
    DOCSTATE* m_hDoc = nullptr;
    DOCWNDINFO m_info{};
    VIEWSTATE m_view{};
    std::string m_strDir;
    CAttachedFrameStage m_frames;   // the window's frame
};

// Reads the written files back: the space code in the document comes out as a plain space in the
// extracted text. The copy has the same text, but the window must go on pointing at the first
// file.
TEST_F(SaveCmdFileTest, ASaveWritesTheDocumentAndACopyLeavesTheWindowsName)
{
    const std::string strText = "Saved" + std::string(1, char(kCodeSoftSpace)) + "words";
    EngInsertBytes(reinterpret_cast<const BYTE*>(strText.data()), DWORD(strText.size()), 0);
    const std::string strFirst = PathJoin(m_strDir, "first.qmd");
    ASSERT_EQ(Send(kCmdFileSave, strFirst), 0);
    EXPECT_EQ(FileText(strFirst), "Saved words");
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(m_info.fileName)), strFirst);

    const std::string strCopy = PathJoin(m_strDir, "copy.qmd");
    ASSERT_EQ(Send(kFilSaveCopyNumber, strCopy), 0);
    EXPECT_EQ(FileText(strCopy), "Saved words");
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(m_info.fileName)), strFirst) << "the copy keeps the window's name";
}

// A template window's store record holds its own handle on the template file and a data store
// over the document's prefix. The save replaces the file; the record must take the saved file,
// so that a later write-back of the store keeps the saved text rather than the old file's.
TEST_F(SaveCmdFileTest, ATemplateWindowsStoreTakesTheSavedFile)
{
    const std::string strPath = PathJoin(m_strDir, "memo.qmt");
    LfWriteDocFile(strPath, "old");
    const int kSlot = 7;
    DOCSLOT& slot = EngDocSlotTable()[kSlot];
    // Builds the slot as an open template store would have it: its own read/write handle on the
    // file, a data store over the document's own prefix area, a use count and the window as
    // editor. The handle is opened anew each time because a save replaces the file behind the old
    // one.
    const auto edit = [&](DWORD cUses) {
        slot = DOCSLOT{};
        std::snprintf(slot.szName, sizeof slot.szName, "%s", strPath.c_str());
        slot.pFile = WioFileOpen(strPath.c_str(), kWioRead | kWioWrite);
        ASSERT_NE(slot.pFile, nullptr);
        slot.pArea = g_eng.pfx.pArea;
        slot.wDataStore = WdsDataStoreOpenPFA(g_eng.pfx.pArea, slot.pFile, kWdsModeWrite);
        ASSERT_NE(slot.wDataStore, 0);
        slot.dwOpenMode = kWioRead | kWioWrite;
        slot.cUses = cUses;
        slot.hEditor = m_info.frameWnd;
    };
    DOCWNDLINKS links{};
    // This index is the link between the window and the slot. Through it the save finds the record
    // whose handle and store have to be renewed.
    links.templateStore = kSlot;
    m_info.binding = &links;
    m_info.documentKind = kDocKindTemplate;
    m_info.fileName = strPath.c_str();
    edit(1);
    const std::string strText = "new" + std::string(1, char(kCodeSoftSpace)) + "text";
    EngInsertBytes(reinterpret_cast<const BYTE*>(strText.data()), DWORD(strText.size()), 0);
    ASSERT_EQ(Send(kCmdFileSave, strPath), 0);
    EXPECT_EQ(FileText(strPath), "new text");
    EXPECT_NE(slot.wDataStore, 0) << "the store is open again over the document's prefix";
    EXPECT_EQ(slot.pArea, g_eng.pfx.pArea);
    ASSERT_NE(slot.pFile, nullptr);
    EXPECT_EQ(LfNativeText(strPath), "new text");
    // The editor goes; the store is written back from its file as it now is.
    slot.hEditor = nullptr;
    // The flush writes the store through the record's file handle. If the handle still belonged to
    // the file from before the save, the text read back below would not be the saved one.
    EXPECT_EQ(FilFlushTemplateStore(kSlot, FALSE), 0);
    EXPECT_EQ(FileText(strPath), "new text") << "the write-back kept the saved text";

    // Saved under another name, the record follows the window's file; a record no document
    // uses is cleared.
    edit(1);
    const std::string strOther = PathJoin(m_strDir, "other.qmt");
    ASSERT_EQ(Send(kCmdFileSave, strOther), 0);
    EXPECT_STREQ(slot.szName, strOther.c_str());
    EXPECT_NE(slot.wDataStore, 0);
    slot.hEditor = nullptr;
    EXPECT_EQ(FilFlushTemplateStore(kSlot, FALSE), 0);
    EXPECT_EQ(FileText(strOther), "new text");

    // A use count of 0 means that no document needs the record, so the save clears it instead of
    // opening the store again. The prefix area was shared with the current document, and clearing
    // the record must not free it.
    edit(0);
    ASSERT_EQ(Send(kCmdFileSave, strPath), 0);
    EXPECT_EQ(slot.wDataStore, 0);
    EXPECT_EQ(slot.pFile, nullptr);
    EXPECT_EQ(slot.szName[0], '\0');
    EXPECT_NE(g_eng.pfx.pArea, nullptr) << "the document keeps its prefix";
    m_info.binding = nullptr;
}

}   // namespace
