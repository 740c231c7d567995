// process_test.cpp: the program's module and file name, user and computer names, and its
// environment, with Win32's answers for buffers that are too small.
#include "platform/win/library.h"
#include "platform/win/process.h"
#include "platform/win/winerror.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Checks the Win32-style process queries against what the system itself reports: the test
// program's path, the password database and values the tests set. The common thread is the buffer
// protocol, where each call has its own rule for what it returns, and which last error it sets,
// when the buffer is too small. Tests therefore set the last error to a known value before many of
// the calls, and calls that take a size by pointer are made twice, first to learn the size and
// then to fetch the text. For a path of 20 characters, a size of 21 succeeds, while 20 returns 20
// with 19 characters stored.
TEST(ModuleFileName, RunningProgramWithWin32sCutRule)
{
    const std::string& strPath = TestProgramPath();
    ASSERT_FALSE(strPath.empty());
    const DWORD cch = static_cast<DWORD>(strPath.size());
    const struct {
        const char* name;
        DWORD nSize;
        DWORD dwAnswer;
        DWORD dwError;
        std::string strText;
    } rows[] = {
        {"ample buffer", cch + 10, cch, ERROR_SUCCESS, strPath},
        {"exactly room for the terminator", cch + 1, cch, ERROR_SUCCESS, strPath},
        {"one short: cut by one and terminated", cch, cch, ERROR_INSUFFICIENT_BUFFER, strPath.substr(0, cch - 1)},
        {"room for the terminator only", 1, 1, ERROR_INSUFFICIENT_BUFFER, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Four bytes more than the call is told about, all 'X': the one at index nSize shows
        // whether it wrote too far.
        std::vector<char> buf(row.nSize + 4, 'X');
        // An arbitrary earlier error, so that the ERROR_SUCCESS rows prove that the call clears
        // it. This matters as cch is the answer both for a whole path and for one cut by one
        // character, and the last error alone tells them apart.
        SetLastError(0xBAD);
        EXPECT_EQ(GetModuleFileNameA(nullptr, buf.data(), row.nSize), row.dwAnswer);
        EXPECT_EQ(GetLastError(), row.dwError);
        EXPECT_EQ(std::string(buf.data()), row.strText);
        EXPECT_EQ(buf[row.nSize], 'X') << "nothing written past the buffer";
    }
    // With size 0 there is no room even for a terminator, so the null buffer must not be written
    // to.
    EXPECT_EQ(GetModuleFileNameA(nullptr, nullptr, 0), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
}

TEST(ModuleHandle, ProgramAndLoadedLibrariesButNoMissingOnes)
{
    const HMODULE hProgram = GetModuleHandleA(nullptr);
    ASSERT_NE(hProgram, nullptr);
    EXPECT_EQ(GetModuleHandleA(nullptr), hProgram);
    char sz[4096];
    ASSERT_GT(GetModuleFileNameA(hProgram, sz, sizeof sz), 0u);
    EXPECT_EQ(std::string(sz), TestProgramPath());

    SetLastError(0);
    EXPECT_EQ(GetModuleHandleA("NOSUCHLIB100.DLL"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));

    // The C library is loaded in any program linked to it, so this finds a system library without
    // loading one.
    const HMODULE hLibc = GetModuleHandleA("libc.so.6");
    ASSERT_NE(hLibc, nullptr);
    ASSERT_GT(GetModuleFileNameA(hLibc, sz, sizeof sz), 0u);
    EXPECT_NE(std::string(sz).find("libc"), std::string::npos) << sz;

    // The address of a local variable is a non-null handle that belongs to no module.
    int nNotAModule = 0;
    EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(&nNotAModule), sz, sizeof sz), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}

// Gives the component registered below something to export; the test does not call it.
LONG_PTR ComponentEntry()
{
    return 0;
}

// Modules are found by base name, without regard to case or folder, and loads are counted: the
// second load returns the same handle, so two FreeLibrary calls are needed before the handle stops
// answering.
TEST(ModuleHandle, ALoadedComponentAnswersThePathItWasLoadedBy)
{
    ASSERT_TRUE(PlatRegisterComponent("PATHTEST100.DLL", {{"Entry", ComponentEntry}}));
    const HMODULE h = LoadLibraryA("/opt/suite/PATHTEST100.DLL");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetModuleHandleA("pathtest100.dll"), h);
    char sz[64];
    // 11 characters for "/opt/suite/" and 15 for the file name; the terminator is not counted.
    EXPECT_EQ(GetModuleFileNameA(h, sz, sizeof sz), 26u);
    EXPECT_STREQ(sz, "/opt/suite/PATHTEST100.DLL");
    const HMODULE hAgain = LoadLibraryA("other/PATHTEST100.DLL");
    EXPECT_EQ(hAgain, h);
    GetModuleFileNameA(h, sz, sizeof sz);
    EXPECT_STREQ(sz, "/opt/suite/PATHTEST100.DLL") << "the first load's path stays";
    FreeLibrary(hAgain);
    FreeLibrary(h);
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameA(h, sz, sizeof sz), 0u) << "unloaded";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    // Removes the registration so that it does not outlast this test.
    PlatUnregisterComponent("PATHTEST100.DLL");
}

TEST(UserName, LoginNameAndTheSizeNeededWithItsTerminator)
{
    const passwd* pw = getpwuid(geteuid());
    ASSERT_NE(pw, nullptr);
    // Copied at once, as getpwuid returns storage that a later lookup may overwrite.
    const std::string strExpected = pw->pw_name;
    const DWORD cbNeeded = static_cast<DWORD>(strExpected.size() + 1);

    // Room for the terminator alone, so any login name is too long for it.
    char sz[1] = {'X'};
    DWORD cb = 1;
    SetLastError(0);
    EXPECT_FALSE(GetUserNameA(sz, &cb));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(cb, cbNeeded);

    std::vector<char> buf(cb);
    EXPECT_TRUE(GetUserNameA(buf.data(), &cb));
    EXPECT_EQ(cb, cbNeeded) << "the count includes the terminator";
    EXPECT_EQ(std::string(buf.data()), strExpected);
}

TEST(ComputerName, ShortCapitalNameAndBufferOverflow)
{
    DWORD cch = 0;
    SetLastError(0);
    // A size of 0 asks how much is needed; the answer in cch includes the terminator.
    EXPECT_FALSE(GetComputerNameA(nullptr, &cch));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BUFFER_OVERFLOW));
    ASSERT_GT(cch, 1u);
    ASSERT_LE(cch, DWORD(MAX_COMPUTERNAME_LENGTH + 1));

    std::vector<char> buf(cch);
    const DWORD cchBuffer = cch;
    EXPECT_TRUE(GetComputerNameA(buf.data(), &cch));
    EXPECT_EQ(cch, cchBuffer - 1) << "on success the count leaves out the terminator";
    const std::string strName(buf.data());
    EXPECT_EQ(strName.size(), cch);
    // A host name with a domain must have been cut before its first dot.
    EXPECT_EQ(strName.find('.'), std::string::npos);
    for (char ch : strName)
        EXPECT_FALSE(ch >= 'a' && ch <= 'z') << strName;
}

TEST(Environment, SetGetAndRemoveWithWin32sCounts)
{
    ASSERT_TRUE(SetEnvironmentVariableA("QM_TEST_VAR", "hello"));
    char sz[16];
    const struct {
        const char* name;
        DWORD nSize;
        DWORD dwAnswer;
    } rows[] = {
        {"ample buffer: the length", sizeof sz, 5},
        {"exact fit", 6, 5},
        {"one short: the size needed with the terminator", 5, 6},
        {"no buffer", 0, 6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetEnvironmentVariableA("QM_TEST_VAR", row.nSize ? sz : nullptr, row.nSize), row.dwAnswer);
        // An answer below the size means the text was copied; otherwise it is the size needed. For
        // "hello", 5 < 6 is a copy, while 6 for a size of 5 leaves sz unchecked.
        if (row.dwAnswer < row.nSize) {
            EXPECT_STREQ(sz, "hello");
        }
    }
    ASSERT_TRUE(SetEnvironmentVariableA("QM_TEST_VAR", ""));
    // 0 is returned both for an empty value and for a missing one, so the call must replace this
    // error with ERROR_SUCCESS.
    SetLastError(0xBAD);
    EXPECT_EQ(GetEnvironmentVariableA("QM_TEST_VAR", sz, sizeof sz), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS)) << "an empty value is not a missing one";

    // A null value removes the variable, unlike the empty string above.
    ASSERT_TRUE(SetEnvironmentVariableA("QM_TEST_VAR", nullptr));
    EXPECT_EQ(GetEnvironmentVariableA("QM_TEST_VAR", sz, sizeof sz), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ENVVAR_NOT_FOUND));
    EXPECT_FALSE(SetEnvironmentVariableA("A=B", "x"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

}  // namespace
