// outlib_test.cpp: the outside libraries open at their first call, not at the process's start,
// and their routines reach the libraries' own.
#include "platform/outlibs/outlib.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <curl/curl.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Whether a shared library whose file name starts with PREFIX is mapped into this process.
bool Mapped(const std::string& strPrefix)
{
    std::ifstream maps("/proc/self/maps");
    std::string strLine;
    while (std::getline(maps, strLine)) {
        const size_t nSlash = strLine.rfind('/');
        if (nSlash != std::string::npos && strLine.compare(nSlash + 1, strPrefix.size(), strPrefix) == 0)
            return true;
    }
    return false;
}

TEST(OutLib, NoOutsideLibraryIsLoadedAtStart)
{
    // Nothing in the test main calls them, so none may be mapped before the first call. (Run by
    // itself, as the test runner runs each test, the process has made no call at all.)
    if (::testing::UnitTest::GetInstance()->test_to_run_count() != 1)
        GTEST_SKIP() << "meaningful only as the process's one test";
    for (const char* pszLib : {"libSDL2", "libcurl", "libcups", "libgnutls", "libkrb5"}) {
        SCOPED_TRACE(pszLib);
        EXPECT_FALSE(Mapped(pszLib));
    }
}

TEST(OutLib, TheFirstCallOpensTheLibraryAndReachesItsRoutine)
{
    EXPECT_EQ(SDL_strlen("four"), 4u);
    EXPECT_TRUE(Mapped("libSDL2"));
    char szCopy[4];
    EXPECT_EQ(SDL_strlcpy(szCopy, "cut here", sizeof szCopy), 8u);
    EXPECT_STREQ(szCopy, "cut");
}

size_t CollectBody(char* pch, size_t nSize, size_t nCount, void* pvBody)
{
    static_cast<std::string*>(pvBody)->append(pch, nSize * nCount);
    return nSize * nCount;
}

TEST(OutLib, TheVariableArgumentCallsPassTheirWordOn)
{
    // A file read through libcurl: the option calls pass a pointer, a callback, a long and a
    // curl_off_t on, and the information call hands a curl_off_t back through its pointer.
    char szPath[] = "/tmp/qmoutlib-XXXXXX";
    const int fd = mkstemp(szPath);
    ASSERT_GE(fd, 0);
    const std::string strBody = "twelve bytes";
    ASSERT_EQ(write(fd, strBody.data(), strBody.size()), static_cast<ssize_t>(strBody.size()));
    close(fd);

    CURL* hCurl = curl_easy_init();
    ASSERT_NE(hCurl, nullptr);
    const std::string strUrl = std::string("file://") + szPath;
    std::string strRead;
    // Reads the file from the start the options give; false when the transfer failed.
    const auto read = [&](auto setStart) {
        curl_easy_reset(hCurl);
        strRead.clear();
        EXPECT_EQ(curl_easy_setopt(hCurl, CURLOPT_URL, strUrl.c_str()), CURLE_OK);
        EXPECT_EQ(curl_easy_setopt(hCurl, CURLOPT_WRITEFUNCTION, &CollectBody), CURLE_OK);
        EXPECT_EQ(curl_easy_setopt(hCurl, CURLOPT_WRITEDATA, &strRead), CURLE_OK);
        setStart();
        return curl_easy_perform(hCurl) == CURLE_OK;
    };
    // A pointer: the range's text.
    ASSERT_TRUE(read([&] { EXPECT_EQ(curl_easy_setopt(hCurl, CURLOPT_RANGE, "0-5"), CURLE_OK); }));
    EXPECT_EQ(strRead, "twelve");
    curl_off_t nDownloaded = -1;
    EXPECT_EQ(curl_easy_getinfo(hCurl, CURLINFO_SIZE_DOWNLOAD_T, &nDownloaded), CURLE_OK);
    EXPECT_EQ(nDownloaded, 6);
    // A long and a curl_off_t: the offset to start from.
    ASSERT_TRUE(read([&] { EXPECT_EQ(curl_easy_setopt(hCurl, CURLOPT_RESUME_FROM, 7L), CURLE_OK); }));
    EXPECT_EQ(strRead, "bytes");
    ASSERT_TRUE(read([&] {
        EXPECT_EQ(curl_easy_setopt(hCurl, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(3)), CURLE_OK);
    }));
    EXPECT_EQ(strRead, "lve bytes");
    curl_easy_cleanup(hCurl);
    unlink(szPath);
}

TEST(OutLib, ALibraryFoundIsOpenedOnceAndItsRoutinesLookedUp)
{
    using PFNCOS = double (*)(double);
    const auto pfnCos = reinterpret_cast<PFNCOS>(OutLibSymbol("libm.so.6", "cos"));
    ASSERT_NE(pfnCos, nullptr);
    EXPECT_DOUBLE_EQ(pfnCos(0.0), 1.0);
    EXPECT_EQ(OutLibSymbol("libm.so.6", "sqrt"), OutLibSymbol("libm.so.6", "sqrt"));
}

TEST(OutLibDeathTest, AMissingLibraryOrRoutineStopsTheProcessNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(OutLibSymbol("libqmnosuchlib.so.1", "QmRoutine"),
                 "cannot load libqmnosuchlib.so.1 for QmRoutine");
    EXPECT_DEATH(OutLibSymbol("libm.so.6", "QmNoSuchRoutine"), "libm.so.6 has no routine QmNoSuchRoutine");
}

}  // namespace
