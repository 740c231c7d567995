// main.cpp: the main of every test program. It gives the process a fresh QUILLMARK_HOME and
// XDG folders below it before any test runs, and removes them when the tests end.
#include "support/seamcalls.h"
#include "support/testhome.h"

#include "core/connect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
std::string s_strHome;
std::string s_strProgram;
}  // namespace

const std::string& TestHome() { return s_strHome; }
const std::string& TestProgramPath() { return s_strProgram; }

int main(int argc, char** argv)
{
    std::error_code ec;
    s_strProgram = std::filesystem::canonical("/proc/self/exe", ec).string();

    const char* pszTmp = std::getenv("TMPDIR");
    std::string strTemplate = std::string(pszTmp != nullptr && *pszTmp ? pszTmp : "/tmp") + "/qmtest-XXXXXX";
    if (mkdtemp(strTemplate.data()) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    s_strHome = strTemplate;
    setenv("QUILLMARK_HOME", s_strHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (s_strHome + "/xdg-config").c_str(), 1);
    setenv("XDG_DATA_HOME", (s_strHome + "/xdg-data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (s_strHome + "/xdg-run").c_str(), 1);
    // No test reaches the system's CUPS: a test that needs it puts a double in its place.
    setenv("QUILLMARK_CUPS", "off", 1);
    const pid_t pidMain = getpid();

    // The floors connect to the engine as the program's start-up connects them.
    AppConnectSubsystems();
    // The stand-ins report their calls to the tests' recorder; the program records nothing.
    SeamRecorderInstall();
    ::testing::InitGoogleTest(&argc, argv);
    const int nResult = RUN_ALL_TESTS();

    // A child process started by fork() must not remove its parent's folder.
    if (getpid() == pidMain)
        std::filesystem::remove_all(s_strHome, ec);
    return nResult;
}
