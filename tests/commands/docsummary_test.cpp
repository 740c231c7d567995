// docsummary_test.cpp: the summary packet made, read back and compared byte for byte, its fields
// set within their sizes through the commands and their state function, and its deletion.
#include "engine/doctest.h"
#include "engine/instest.h"

#include "commands/docsummary.h"
#include "core/token.h"
#include "engine/subdocopen.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"

#include <string>
#include <vector>

namespace {

class DocSummary : public InsTest {
protected:
    static void Fill(CQMToken& tok, const std::u16string& s)
    {
        (void)tok.SetParamCount(1);
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(s.c_str()));
    }
    std::u16string Field(int iField)
    {
        DOCSUMMARY sum{};
        EXPECT_EQ(EdtSummaryRead(m_pArea, &sum), 0);
        return std::u16string(reinterpret_cast<const char16_t*>(sum.aszFields[iField]));
    }
};

TEST_F(DocSummary, NewRecordHoldsTheVersionTheAbstractAndTheDate)
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 15;
    t.tm_wday = 2;
    t.tm_hour = 8;
    t.tm_min = 5;
    t.tm_sec = 9;
    const DWORD dwId = EdtSummaryFindOrCreate(m_pArea, t);
    ASSERT_NE(dwId, 0u);
    EXPECT_EQ(EdtSummaryFindOrCreate(m_pArea, t), dwId);
    EXPECT_EQ(getPrefixSize(m_pArea, dwId), 1404);
    EXPECT_EQ(getPrefixFlags(m_pArea, dwId), 1);
    BYTES ab(1404);
    ASSERT_EQ(readPrefixData(m_pArea, dwId, 0, ab.data(), 1404), 1404);
    const DWORD dwAbstract = WdsGetU16(ab.data() + 2);
    BYTES head(ab.begin(), ab.begin() + 14);
    EXPECT_EQ(head, (BYTES{1, 0, BYTE(dwAbstract), 0, 0xEA, 0x07, 11, 15, 2, 8, 5, 9, 0, 0}));
    EXPECT_EQ(BYTES(ab.begin() + 14, ab.end()), BYTES(1390, 0));
    EXPECT_EQ(getPrefixType(m_pArea, dwAbstract), 8);
    BYTE abAbstract[10] = {};
    ASSERT_EQ(readPrefixData(m_pArea, dwAbstract, 0, abAbstract, 10), 10);
    EXPECT_EQ(BYTES(abAbstract, abAbstract + 10), (BYTES{1, 0, 0x0A, 0, 0, 0, 0, 0, 0, 0}));

    // A packet cut short is refused whole.
    ASSERT_EQ(setPrefixSize(m_pArea, dwId, 1403), 0);
    DOCSUMMARY sum{};
    EXPECT_EQ(EdtSummaryRead(m_pArea, &sum), 25);
}

TEST_F(DocSummary, FieldCommandsAreBoundedByTheStateFunctionAndTheField)
{
    const struct {
        WORD wNumber;
        int iField;      // -1: sets nothing
        size_t cLimit;   // characters the state function still accepts
    } rows[] = {
        {0x0209, -1, 9}, {0x020A, kEdtSumF, 160}, {0x020B, kEdtSumD, 60}, {0x020C, kEdtSumA, 68},
        {0x020D, kEdtSumB, 20}, {0x020E, kEdtSumG, 160}, {0x020F, kEdtSumC, 160}, {0x0210, kEdtSumE, 60},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.wNumber);
        const std::u16string fits(row.cLimit, u'k');
        const std::u16string over(row.cLimit + 1, u'k');
        CQMToken ok(row.wNumber);
        CQMToken bad(row.wNumber);
        Fill(ok, fits);
        Fill(bad, over);
        EXPECT_EQ(EdtSummaryFieldState(&ok), 0);
        EXPECT_EQ(EdtSummaryFieldState(&bad), 1);
        EXPECT_EQ(EdtSummaryFieldCommand(&ok), 0);
        if (row.iField >= 0) {
            EXPECT_EQ(Field(row.iField), fits);
        }
    }
    // Nothing set by 0x0209: every field holds what its own command wrote.
    EXPECT_EQ(Field(kEdtSumB), std::u16string(20, u'k'));

    // A caller that passes the state function by cannot run into the next field.
    const DWORD dwId = getPrefix(m_pArea, kEdtPktSummary, 0);
    const std::u16string longer(300, u'z');
    EXPECT_EQ(EdtSummarySetField(m_pArea, dwId, kEdtSumB, reinterpret_cast<LPCWSTR16>(longer.c_str())), 0);
    EXPECT_EQ(Field(kEdtSumB), std::u16string(20, u'z'));
    EXPECT_EQ(Field(kEdtSumC), std::u16string(160, u'k'));

    CQMToken two(0x020C);
    (void)two.SetParamCount(2);
    (void)two.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"a"));
    (void)two.SetParamString(1, reinterpret_cast<LPCWSTR16>(u"b"));
    EXPECT_EQ(EdtSummaryFieldState(&two), 1);
}

TEST_F(DocSummary, DeleteRemovesTheSummaryAndItsAbstract)
{
    CQMToken del(0x0207);
    EXPECT_EQ(EdtSummaryDelete(&del), 0);   // none: nothing happens
    EXPECT_EQ(getPrefixCount(m_pArea, 0), 1);
    std::tm t{};
    const DWORD dwId = EdtSummaryFindOrCreate(m_pArea, t);
    ASSERT_NE(dwId, 0u);
    BYTE ab[4] = {};
    ASSERT_EQ(readPrefixData(m_pArea, dwId, 0, ab, 4), 4);
    const DWORD dwAbstract = WdsGetU16(ab + 2);
    EXPECT_EQ(EdtSummaryDelete(&del), 0);
    EXPECT_EQ(getPrefix(m_pArea, kEdtPktSummary, 0), 0u);
    EXPECT_EQ(getPrefixType(m_pArea, dwAbstract), 0);
}

class SummaryAbstract : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        g_fmt = FMTSTATE{};
        m_hMain = Create();
        ASSERT_NE(m_hMain, nullptr);
    }
    void TearDown() override
    {
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        g_fmt = FMTSTATE{};
        DocTest::TearDown();
    }
    DOCSTATE* m_hMain = nullptr;
};

TEST_F(SummaryAbstract, OpensTheAbstractOfANewSummaryOrReportsADamagedOne)
{
    const struct {
        const char* name;
        bool fDamage;   // the abstract packet cut below its text header
    } rows[] = {{"new summary", false}, {"damaged abstract", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
        PFXAREA* pArea = g_eng.pfx.pArea;
        if (row.fDamage) {
            DOCSUMMARY sum{};
            ASSERT_EQ(EdtSummaryRead(pArea, &sum), 0) << "made by the first row";
            ASSERT_EQ(setPrefixSize(pArea, sum.wAbstractId, 3), 0);
        }
        ClearNotices();
        CQMToken tok(0x0205);
        EXPECT_EQ(EdtSummaryAbstractCommand(&tok), 0);
        if (row.fDamage) {
            EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
            EXPECT_EQ(NoticeCodes(), std::vector<WORD>{0x501B});
            continue;
        }
        DOCSUMMARY sum{};
        ASSERT_EQ(EdtSummaryRead(pArea, &sum), 0);
        EXPECT_NE(sum.wAbstractId, 0);
        ASSERT_NE(g_eng.hDocCurrent, m_hMain);
        EXPECT_EQ(g_eng.doc.hParent, m_hMain);
        EXPECT_EQ(g_eng.doc.wContextKind, kEngKindEditB);
        EXPECT_EQ(EngTextLength(), 0u);
        EXPECT_TRUE(NoticeCodes().empty());
        ASSERT_EQ(EngSubDocLeaveToParent(/*bSave=*/true), 1);
    }
}

} // namespace
