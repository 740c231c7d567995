// loadfixture.h: document files for the open path's tests, written with the program's own
// container writer, and the count of the process's open descriptors, which tells whether a file
// was really closed.
#pragma once

#include "files/textexport.h"
#include "platform/filetest.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A document file at strPath: the header, an empty prefix, then the text bytes.
inline void LfWriteDocFile(const std::string& strPath, const std::string& strText)
{
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
    ASSERT_NE(pName, nullptr);
    WFILE* pFile = createQMCFile(pName, 1, 10, 2, 1);
    wfreeQMFNAME(pName);
    ASSERT_NE(pFile, nullptr) << strPath;
    PFXAREA* pArea = newPrefixArea();
    ASSERT_NE(pArea, nullptr);
    ASSERT_EQ(savePrefix(pArea, pFile), 0);
    freePrefixArea(pArea);
    if (!strText.empty()) {
        ASSERT_EQ(wwrite(pFile, strText.data(), DWORD(strText.size())), LONG(strText.size()));
    }
    ASSERT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);
    ASSERT_EQ(wclose(pFile), 0);
}

// The descriptors the process holds open now.
inline int LfOpenDescriptors()
{
    int n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

// Opens a path read-only through the file layer.
inline WFILE* LfOpen(const std::string& strPath)
{
    QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
    return wopen(&name, kWioRead);
}

// The plain text of a native document file, read through the program's own reader.
inline std::string LfNativeText(const std::string& strPath)
{
    WFILE* pFile = LfOpen(strPath);
    EXPECT_NE(pFile, nullptr) << strPath;
    if (pFile == nullptr)
        return {};
    std::string str;
    EXPECT_EQ(FilReadNativeText(pFile, &str), 0);
    (void)wclose(pFile);
    return str;
}
