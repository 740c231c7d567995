// plainsave_test.cpp: Ctrl+S on a document the started program opened from a plain-text file. The
// save asks in a dialog whether to keep plain text or to save in the program's own format, and
// each answer does what it says: keep writes the text back as plain text, the default format
// writes one of the program's documents under the same name that opens again with the text,
// Cancel writes nothing. No answer leaves a message behind, and none loses the typed text.
#include "frame/startedapp.h"

#include "dialogs/25/saveformatdlg.h"
#include "platform/win/input.h"
#include "support/dlgsupport.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string FileBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program's own documents start with its file header's signature.
bool IsProgramDocument(const std::string& s) { return s.rfind("\xFFQMC", 0) == 0; }

class PlainSave : public CStartedAppTest {
protected:
    void TearDown() override
    {
        m_app.reset();
        InputResetKeyboard();
        for (const std::string& str : m_files)
            std::remove(str.c_str());
        CStartedAppTest::TearDown();
    }
    // The program started with the plain-text file on its command line, its windows shown, and
    // "Added " typed at the start of the text.
    void StartOnPlainText(const std::string& strName)
    {
        m_strPath = TestHome() + "/" + strName;
        m_files.push_back(m_strPath);
        {
            std::ofstream out(m_strPath, std::ios::binary);
            out << "Hello plain world\nSecond line\n";
        }
        m_app = std::make_unique<CStartedApp>(m_strPath);
        ASSERT_TRUE(m_app->Started());
        ASSERT_TRUE(StartedAppShowWindows());
        ASSERT_TRUE(StartedAppType("Added "));
        ASSERT_NE(StartedAppLetters().find("AddedHelloplainworld"), std::string::npos) << StartedAppLetters();
    }
    std::unique_ptr<CStartedApp> m_app;
    std::string m_strPath;
    std::vector<std::string> m_files;
};

TEST_F(PlainSave, CtrlSAsksInADialogAndEachAnswerDoesWhatItSays)
{
    enum class EWant { PlainText, ProgramDocument, Untouched };
    struct CASE {
        const char* pszName;
        int nRadio;         // the radio chosen before OK; 0: Cancel pressed
        EWant eWant;
    };
    const CASE cases[] = {
        {"keep plain text", kSfdIdKeep, EWant::PlainText},
        {"the program's own format", kSfdIdDefault, EWant::ProgramDocument},
        {"cancel", 0, EWant::Untouched},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.pszName);
        StartOnPlainText(std::string("notes-") + std::to_string(&c - cases) + ".txt");
        const std::string strBefore = FileBytes(m_strPath);
        PlatMsgBoxReset();
        DlgTestScript script;
        script.Set({[&c](HWND h) {
            if (c.nRadio == 0) {
                DlgTestScript::Press(h, IDCANCEL);
                return;
            }
            CheckRadioButton(h, kSfdIdDefault, kSfdIdChoose, c.nRadio);
            DlgTestScript::Press(h, IDOK);
        }});
        script.Watch(g_hWndMain);   // a dialog the main window owns, unlooked for, is cancelled
        StartedAppCtrlPress('S');
        EXPECT_EQ(script.StepsRun(), 1u) << "the format question is a dialog, answered once";
        EXPECT_EQ(script.Overruns(), 0) << "no second dialog came";
        EXPECT_EQ(PlatMsgBoxCount(), 0u) << (PlatMsgBoxCount() != 0 ? PlatMsgBoxRecords(1)[0].strText : "");
        const std::string strAfter = FileBytes(m_strPath);
        switch (c.eWant) {
        case EWant::PlainText:
            EXPECT_FALSE(IsProgramDocument(strAfter));
            EXPECT_EQ(strAfter.rfind("Added Hello plain world", 0), 0u) << strAfter;
            EXPECT_NE(strAfter.find("Second line"), std::string::npos) << strAfter;
            break;
        case EWant::ProgramDocument: {
            EXPECT_TRUE(IsProgramDocument(strAfter)) << "the program's own document under the same name";
            m_app.reset();
            PlatMsgBoxReset();
            m_app = std::make_unique<CStartedApp>(m_strPath);
            ASSERT_TRUE(m_app->Started());
            EXPECT_EQ(PlatMsgBoxCount(), 0u);
            EXPECT_NE(StartedAppLetters().find("AddedHelloplainworldSecondline"), std::string::npos)
                << "the saved document opens with the text: " << StartedAppLetters();
            break;
        }
        case EWant::Untouched:
            EXPECT_EQ(strAfter, strBefore) << "Cancel writes nothing";
            EXPECT_NE(StartedAppLetters().find("AddedHelloplainworld"), std::string::npos) << "the text stays";
            break;
        }
        m_app.reset();
    }
}

// Saves of one window in a row: plain text kept twice, then the program's own format, then a save
// that asks nothing (the document is the program's own now). Each writes the whole text into the
// same file, with no message and no further dialog.
TEST_F(PlainSave, SavesInARowWriteTheSameFileInTheFormatChosen)
{
    StartOnPlainText("kept.txt");
    struct STEP {
        int nRadio;         // the radio chosen before OK; 0: no question is asked
        bool bProgramDocument;
        const char* pszLetters;   // the start of the file's letters after the save
    };
    const STEP steps[] = {
        {kSfdIdKeep, false, "Added Hello"},
        {kSfdIdKeep, false, "Added More Hello"},
        {kSfdIdDefault, true, nullptr},
        {0, true, nullptr},
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(&step - steps);
        PlatMsgBoxReset();
        DlgTestScript script;
        if (step.nRadio != 0) {
            script.Set({[&step](HWND h) {
                CheckRadioButton(h, kSfdIdDefault, kSfdIdChoose, step.nRadio);
                DlgTestScript::Press(h, IDOK);
            }});
        }
        script.Watch(g_hWndMain);
        StartedAppCtrlPress('S');
        EXPECT_EQ(script.StepsRun(), step.nRadio != 0 ? 1u : 0u);
        EXPECT_EQ(script.Overruns(), 0) << "no other dialog came";
        EXPECT_EQ(PlatMsgBoxCount(), 0u) << (PlatMsgBoxCount() != 0 ? PlatMsgBoxRecords(1)[0].strText : "");
        const std::string strFile = FileBytes(m_strPath);
        EXPECT_EQ(IsProgramDocument(strFile), step.bProgramDocument);
        if (step.pszLetters != nullptr)
            EXPECT_EQ(strFile.rfind(step.pszLetters, 0), 0u) << strFile;
        ASSERT_TRUE(StartedAppType("More "));   // the next save has more to write
    }
    m_app.reset();
    m_app = std::make_unique<CStartedApp>(m_strPath);
    ASSERT_TRUE(m_app->Started());
    EXPECT_NE(StartedAppLetters().find("AddedMoreMoreMoreHelloplainworldSecondline"), std::string::npos)
        << "the last save holds the text: " << StartedAppLetters();
}

}  // namespace
