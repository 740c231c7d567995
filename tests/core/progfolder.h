// progfolder.h: a test fixture that gives the program a folder of the test's own (its path is
// the program's path for the test), a second folder to run from, and an empty registry; and a
// guard that sets the user's locale through the environment for one test.
#pragma once

#include "core/folders.h"
#include "core/locale.h"
#include "coretest.h"
#include "platform/win/filedirs.h"
#include "platform/win/process.h"
#include "support/testhome.h"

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
    void SetPreferred(const std::string& strCode)
    {
        SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavix\\Application Manager\\10", "PreferredLanguage", strCode);
    }

    std::string m_strProgram;
    std::string m_strOther;
    std::string m_strStartFolder;
};

// Sets LANG (LC_ALL and LC_MESSAGES unset) for its lifetime.
class CScopedUserLocale {
public:
    explicit CScopedUserLocale(const char* pszLang)
    {
        for (int i = 0; i < 3; ++i) {
            char sz[256] = {};
            m_bHad[i] = GetEnvironmentVariableA(kVars[i], sz, sizeof sz) != 0;
            m_strOld[i] = sz;
            SetEnvironmentVariableA(kVars[i], nullptr);
        }
        SetEnvironmentVariableA("LANG", pszLang);
    }
    ~CScopedUserLocale()
    {
        for (int i = 0; i < 3; ++i)
            SetEnvironmentVariableA(kVars[i], m_bHad[i] ? m_strOld[i].c_str() : nullptr);
    }
    CScopedUserLocale(const CScopedUserLocale&) = delete;
    CScopedUserLocale& operator=(const CScopedUserLocale&) = delete;

private:
    static constexpr const char* kVars[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    bool m_bHad[3] = {};
    std::string m_strOld[3];
};
