// version_test.cpp: the system version GetVersionExA reports and the hook that changes it, and
// the version information of the program's own library.
#include "platform/win/version.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(Version, ReportsNt50Build2195InEitherRecord)
{
    OSVERSIONINFOEXA ex;
    // Filled with a non-zero byte so that the minor version 0 and the empty string below prove
    // that the call wrote them. The size has to be set after this, or it would be overwritten.
    std::memset(&ex, 0xCC, sizeof(ex));
    ex.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
    ASSERT_TRUE(GetVersionExA(reinterpret_cast<LPOSVERSIONINFOA>(&ex)));
    EXPECT_EQ(ex.dwMajorVersion, 5u);
    EXPECT_EQ(ex.dwMinorVersion, 0u);
    EXPECT_EQ(ex.dwBuildNumber, 2195u);
    EXPECT_EQ(ex.dwPlatformId, DWORD(VER_PLATFORM_WIN32_NT));
    EXPECT_STREQ(ex.szCSDVersion, "");
    EXPECT_EQ(ex.wProductType, VER_NT_WORKSTATION);

    // The shorter record is filled only as far as it goes.
    struct {
        OSVERSIONINFOA info;
        // Guard bytes right behind the record: they must keep their 0xCC, or the call wrote past
        // the size it was given.
        BYTE after[8];
    } small;
    std::memset(&small, 0xCC, sizeof(small));
    small.info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    ASSERT_TRUE(GetVersionExA(&small.info));
    EXPECT_EQ(small.info.dwPlatformId, DWORD(VER_PLATFORM_WIN32_NT));
    for (BYTE b : small.after)
        EXPECT_EQ(b, 0xCC);

    // The major version is in the low byte, the minor in the next and the build in the upper half;
    // the minor is 0 here and drops out of the sum.
    EXPECT_EQ(GetVersion(), 5u | (2195u << 16)) << "major, minor, then the build; top bit clear on NT";
}

TEST(Version, OtherRecordSizesAreRefused)
{
    // No size, one byte short of the small record, and a size between the small and the extended
    // one: only an exact match is accepted.
    for (DWORD cb : {DWORD(0), DWORD(sizeof(OSVERSIONINFOA) - 1), DWORD(sizeof(OSVERSIONINFOA) + 4)}) {
        SCOPED_TRACE(cb);
        OSVERSIONINFOEXA ex{};
        ex.dwOSVersionInfoSize = cb;
        SetLastError(0);
        EXPECT_FALSE(GetVersionExA(reinterpret_cast<LPOSVERSIONINFOA>(&ex)));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
        EXPECT_EQ(ex.dwMajorVersion, 0u) << "nothing filled";
    }
}

TEST(Version, ATestCanSetWhatIsReported)
{
    PlatSetVersionForTest(4, 10, VER_PLATFORM_WIN32_WINDOWS, 2222);
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof(info);
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwMajorVersion, 4u);
    EXPECT_EQ(info.dwMinorVersion, 10u);
    EXPECT_EQ(info.dwBuildNumber, 2222u);
    EXPECT_EQ(info.dwPlatformId, DWORD(VER_PLATFORM_WIN32_WINDOWS));
    // Gives 0x88AE0A04: the top bit for a system that is not NT, 2222 as 0x08AE, minor 10 as 0x0A
    // and major 4.
    EXPECT_EQ(GetVersion(), 0x80000000u | 4u | (10u << 8) | (2222u << 16));

    // The version that was set would otherwise stay for later tests, which expect 5.0.
    PlatResetVersionForTest();
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwMajorVersion, 5u);
    EXPECT_EQ(info.dwPlatformId, DWORD(VER_PLATFORM_WIN32_NT));
}

TEST(FileVersionInfo, OnlyTheOwnLibraryHasItAndTheQueryFindsItsValue)
{
    const std::string strPath = PlatOwnLibraryPath();
    // Starts at a value other than 0, so the check below shows that the call cleared it.
    DWORD dwHandle = 7;
    const DWORD cb = GetFileVersionInfoSizeA(strPath.c_str(), &dwHandle);
    ASSERT_GT(cb, 0u);
    EXPECT_EQ(dwHandle, 0u);
    // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole string.
    const std::string strBase = strPath.substr(strPath.rfind('/') + 1);
    EXPECT_EQ(GetFileVersionInfoSizeA(strBase.c_str(), &dwHandle), cb) << "by its base name too";
    EXPECT_EQ(GetFileVersionInfoSizeA("/usr/lib/other.so", &dwHandle), 0u);

    std::vector<BYTE> block(cb);
    EXPECT_FALSE(GetFileVersionInfoA(strPath.c_str(), 0, cb - 1, block.data())) << "too small";
    ASSERT_TRUE(GetFileVersionInfoA(strPath.c_str(), 0, cb, block.data()));
    void* pValue = nullptr;
    UINT cch = 0;
    // The value found lies inside the block, so the block must stay alive while pValue is used.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904E4\\FileVersion", &pValue, &cch));
    EXPECT_STREQ(static_cast<const char*>(pValue), kPlatProgramFileVersion);
    // The length counts the terminating zero.
    EXPECT_EQ(cch, UINT(std::strlen(kPlatProgramFileVersion) + 1));
    EXPECT_FALSE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904E4\\ProductName", &pValue, &cch));
    // A buffer that does not hold version information must be refused, even for a path that was
    // found before.
    const BYTE abOther[] = {'X', 'X', 'X', 'X', 0};
    EXPECT_FALSE(VerQueryValueA(abOther, "\\StringFileInfo\\040904E4\\FileVersion", &pValue, &cch));
}

}  // namespace
