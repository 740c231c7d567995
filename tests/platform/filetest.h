// filetest.h: helpers shared by the file tests: a fresh folder for each test below the test
// process's QUILLMARK_HOME, whole-file reads and writes through the C library (so that the code
// under test is not used to check itself), and a guard that restores the current folder.
#pragma once

#include "platform/path.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

// TestHome()/files/<suite>.<test>, empty.
inline std::string TestFolder()
{
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string strName = std::string(pInfo->test_suite_name()) + "." + pInfo->name();
    for (char& ch : strName) {
        if (ch == '/')
            ch = '_';                        // parameterised names hold separators
    }
    const std::string strDir = PathJoin(PathJoin(TestHome(), "files"), strName);
    std::error_code ec;
    std::filesystem::remove_all(strDir, ec);
    std::filesystem::create_directories(strDir, ec);
    return strDir;
}

inline void TestWriteFile(const std::string& strPath, std::string_view bytes)
{
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string TestReadFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts the current folder back when the test ends, whatever the test did to it.
class CwdGuard {
public:
    CwdGuard() { m_strSaved = std::filesystem::current_path().string(); }
    ~CwdGuard() { std::error_code ec; std::filesystem::current_path(m_strSaved, ec); }
    CwdGuard(const CwdGuard&) = delete;
    CwdGuard& operator=(const CwdGuard&) = delete;
private:
    std::string m_strSaved;
};
