// templatefile.h: template files for the tests of the template stores and of what closes them:
// one made with a prefix of one packet and a text after it, the packet types read back, and a
// document file that names its template.
#pragma once

#include "files/namesetter.h"
#include "files/templatestores.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <string>

// The bytes written as a template's text, after its prefix.
inline constexpr char kStoreText[] = "the template's own text";

// A template file at strPath: a prefix of one packet of type bType holding strData, then the text.
inline void StoreMakeTemplate(const std::string& strPath, BYTE bType = 'a', const std::string& strData = "alpha")
{
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
    WFILE* pFile = createQMCFile(pName, 1, 10, 2, 2);
    wfreeQMFNAME(pName);
    ASSERT_NE(pFile, nullptr) << strPath;
    PFXAREA* pArea = newPrefixArea();
    const DWORD id = newPrefix(pArea, bType, 0, 0);
    EXPECT_EQ(writePrefixData(pArea, id, 0, strData.data(), LONG(strData.size())), LONG(strData.size()));
    EXPECT_EQ(savePrefix(pArea, pFile), 0);
    EXPECT_EQ(wwrite(pFile, kStoreText, sizeof kStoreText - 1), LONG(sizeof kStoreText - 1));
    EXPECT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);
    freePrefixArea(pArea);
    EXPECT_EQ(wclose(pFile), 0);
}

// The packet types a template file's prefix holds, in id order ("<no file>", "<damaged>" first
// when it cannot be read).
inline std::string StorePacketTypes(const std::string& strPath)
{
    WFILE* pFile = WioFileOpen(strPath.c_str(), kWioRead);
    if (pFile == nullptr)
        return "<no file>";
    std::string s;
    PFXAREA* pArea = newPrefixArea();
    if (loadFilePrefixes(pArea, pFile) != 0)
        s = "<damaged>";
    for (DWORD id = getPrefix(pArea, kPfxAnyType, 1); id != 0; id = getPrefix(pArea, kPfxAnyType, id + 1))
        s += char(getPrefixType(pArea, id));
    freePrefixArea(pArea);
    wclose(pFile);
    return s;
}

// A document file at strPath whose packet 22 names pszTemplate (no packet for null).
inline void StoreMakeTiedDocument(const std::string& strPath, const char* pszTemplate)
{
    PFXAREA* pArea = newPrefixArea();
    if (pszTemplate != nullptr) {
        FILNAMEHOLDER h;
        FilNameConstruct(&h);
        EXPECT_TRUE(FilNameSetCopy(&h, kQmfnAnsi, pszTemplate));
        EXPECT_NE(FilNameStoreInPacket(&h, pArea, 0, kFilTemplateNamePacket, kFilTemplateNameFlags), 0u);
        FilNameDestroy(&h);
    }
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
    WFILE* pFile = createQMCFile(pName, 1, 10, 2, 2);
    wfreeQMFNAME(pName);
    EXPECT_EQ(savePrefix(pArea, pFile), 0);
    EXPECT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);
    wclose(pFile);
    freePrefixArea(pArea);
}
