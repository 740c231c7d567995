// progfolder.h: a test fixture that gives the program a folder of the test's own (its path is
// the program's path for the test), a second folder to run from, and an empty registry; and a
// guard that sets the user's locale through the environment for one test (support/userlocale.h).
#pragma once

#include "core/folders.h"
#include "core/locale.h"
#include "coretest.h"
#include "platform/win/filedirs.h"
#include "platform/win/process.h"
#include "support/testhome.h"
#include "support/userlocale.h"

#include <fstream>
#include <string>

class ProgramFolderTest : public CoreRegTest {
protected:
    void SetUp() override
    {
        CoreRegTest::SetUp();
        static int s_nFolder = 0;
        ++s_nFolder;
        m_strProgram = TestHome() + "/prog" + std::to_string(s_nFolder) + "/";
        m_strOther = TestHome() + "/other" + std::to_string(s_nFolder) + "/";
        ASSERT_TRUE(SysMakeFolderTree(m_strProgram));
        ASSERT_TRUE(SysMakeFolderTree(m_strOther));
        PlatSetProgramPathForTest((m_strProgram + "quillmark").c_str());
        m_strStartFolder = SysCurrentFolder();
        SysResetSuiteLanguageForTest();
    }
    void TearDown() override
    {
        _chdir(m_strStartFolder.c_str());
        PlatSetProgramPathForTest(nullptr);
        SysResetSuiteLanguageForTest();
        CoreRegTest::TearDown();
    }
    static void Touch(const std::string& strPath, const std::string& strText = "marker\n")
    {
        std::ofstream(strPath) << strText;
    }
    // Moves the program into a folder whose path is far longer than 260 bytes.
    void UseLongProgramFolder()
    {
        m_strProgram += std::string(150, 'a') + "/" + std::string(150, 'b') + "/";
        ASSERT_TRUE(SysMakeFolderTree(m_strProgram));
        PlatSetProgramPathForTest((m_strProgram + "quillmark").c_str());
    }
    void SetPreferred(const std::string& strCode)
    {
        SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavix\\Application Manager\\10", "PreferredLanguage", strCode);
    }

    std::string m_strProgram;
    std::string m_strOther;
    std::string m_strStartFolder;
};
