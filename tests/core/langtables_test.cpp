// langtables_test.cpp: resource data handed out or copied, and the language tables that start-up
// loads once: from the build's own pack, and from a pack whose number-type resource is cut short.
#include "core/boottest.h"

#include "core/app.h"
#include "core/errreport.h"
#include "core/langtables.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/heap.h"
#include "platform/win/resource.h"
#include "support/dlgsupport.h"
#include "tables/langtables.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TBLTEXT Text(const char* psz)
{
    return TBLTEXT(psz, psz + std::strlen(psz));
}

class LangTablesTest : public ::testing::Test {
protected:
    CBootResources m_boot;
    void SetUp() override
    {
        AppFreeLanguageTables();
        AppErrorClearFatal();
    }
    void TearDown() override
    {
        AppFreeLanguageTables();
        AppErrorClearFatal();
    }
};

TEST_F(LangTablesTest, ThePackGivesTheNumberTypesTheCurrenciesAndTheDateRows)
{
    ASSERT_TRUE(AppLoadLanguageTables());
    EXPECT_EQ(g_tblNumTypes[0].strName, Text("General"));
    // Only the percent type carries a multiplier (100) and a text after the number ("%"): the
    // record's flag bits are its own, not the format type.
    for (int i = 0; i < kTblNumTypes; ++i) {
        SCOPED_TRACE(i);
        const WORD wMore = i == 3 ? kTblNumTypeMoreBytes : 0;
        EXPECT_EQ(g_tblNumTypes[i].wFormat & kTblNumTypeMoreBytes, wMore);
        EXPECT_EQ(g_tblNumTypes[i].wFormat & kTblNumTypeThirdText, i == 3 ? kTblNumTypeThirdText : 0);
    }
    double dFactor = 0;
    std::memcpy(&dFactor, g_tblNumTypes[3].abMore, sizeof dFactor);
    EXPECT_EQ(dFactor, 100.0);
    EXPECT_EQ(g_tblNumTypes[3].strThird, Text("%"));
    EXPECT_EQ(g_tblNumTypes[2].strSecond, Text("1234.56"));
    EXPECT_EQ(g_tblNumTypes[6].strSecond, Text("1,234.56"));
    EXPECT_EQ(g_tblNumTypes[4].wFormat & kTblNumTypeCurrency, kTblNumTypeCurrency);
    EXPECT_EQ(g_tblNumTypes[9].strName, Text("Text"));
    EXPECT_EQ(g_tblNumTypes[9].strSecond, Text("Text only"));
    // Currencies: four texts and the byte; the language's own has two digits, symbol first.
    EXPECT_EQ(g_tblCurrencies[0].bFormat, kTblCurrencyDefaultByte);
    EXPECT_EQ(g_tblCurrencies[1].astrTexts[0], Text("US Dollar"));
    EXPECT_EQ(g_tblCurrencies[1].astrTexts[1], Text("$"));
    EXPECT_EQ(g_tblCurrencies[1].astrTexts[2], Text("CR"));
    EXPECT_EQ(g_tblCurrencies[1].astrTexts[3], Text("DR"));
    EXPECT_EQ(g_tblCurrencies[1].bFormat, 0x82);
    EXPECT_EQ(g_tblCurrencies[4].bFormat & 0x8F, 0x80) << "the yen: no digits, symbol first";
    EXPECT_EQ(g_tblCurrencies[9].bFormat & 0x8F, 0x02) << "the krona: symbol after";
    EXPECT_FALSE(g_strTblDefaultDate.empty());
    ASSERT_NE(g_pTblDateRows, nullptr);
    EXPECT_EQ(g_pTblDateRows[kTblDateRows - 1][kTblDateRowChars - 1], 0);

    // Once a run: a second call keeps what is there.
    g_tblNumTypes[0].wFormat = 0x1234;
    ASSERT_TRUE(AppLoadLanguageTables());
    EXPECT_EQ(g_tblNumTypes[0].wFormat, 0x1234);
}

// A pack's number types end where its resource ends: type 0 is whole, type 1's name runs past the
// end, so type 1 and the rest keep zero defaults.
TEST_F(LangTablesTest, ARecordRunningPastTheResourceEndsTheTable)
{
    RESMODULE data{kWresFirstDataType + 10, {}};
    std::string strErrors;
    ASSERT_TRUE(ResParseSource("8 05 00 07 41 00 00 00 09 02 00 42 00 43\n", "rcdata", data.texts, strErrors))
        << strErrors;
    ASSERT_TRUE(WresTestUseModules({data}, "langtables-test.qrs"));
    ASSERT_TRUE(AppLoadLanguageTables());
    EXPECT_EQ(g_tblNumTypes[0].wFormat, 5);
    EXPECT_EQ(g_tblNumTypes[0].bExtra, 7);
    EXPECT_EQ(g_tblNumTypes[0].strName, Text("A"));
    for (int i = 1; i < kTblNumTypes; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_tblNumTypes[i].wFormat, 0);
        EXPECT_TRUE(g_tblNumTypes[i].strName.empty());
    }
    // The pack holds no currency texts: the table is empty but for the default's byte.
    EXPECT_TRUE(g_tblCurrencies[1].astrTexts[0].empty());
    EXPECT_EQ(g_tblCurrencies[0].bFormat, kTblCurrencyDefaultByte);
}

TEST_F(LangTablesTest, ResourceDataIsHandedOutOrCopiedNeverPastTheCallersBlock)
{
    void* pData = nullptr;
    DWORD cb = 0;
    ASSERT_EQ(AppLoadResourceData(nullptr, kAppNumTypesResource, RT_RCDATA, &pData, &cb, FALSE), 1);
    ASSERT_NE(pData, nullptr);
    ASSERT_GT(cb, 8u);
    const void* const pResource = pData;
    const DWORD cbResource = cb;

    // Into the caller's block of 4 bytes: only 4 are written.
    BYTE ab[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    pData = ab;
    cb = 4;
    ASSERT_EQ(AppLoadResourceData(nullptr, kAppNumTypesResource, RT_RCDATA, &pData, &cb, TRUE), 1);
    EXPECT_EQ(cb, 4u);
    EXPECT_EQ(std::memcmp(ab, pResource, 4), 0);
    EXPECT_EQ(ab[4], 0xEE);

    // A new block of the resource's size.
    pData = nullptr;
    cb = 0;
    ASSERT_EQ(AppLoadResourceData(nullptr, kAppNumTypesResource, RT_RCDATA, &pData, &cb, TRUE), 1);
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(cb, cbResource);
    EXPECT_EQ(std::memcmp(pData, pResource, cb), 0);
    HeapFree(AppHeap(), 0, pData);

    // A missing resource.
    pData = nullptr;
    cb = 0;
    EXPECT_EQ(AppLoadResourceData(nullptr, 0x7FFF, RT_RCDATA, &pData, &cb, FALSE), 0);
    EXPECT_EQ(AppErrorLastFatal(), kFatalNoText);
}

}   // namespace
