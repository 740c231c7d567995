// fontqueries_test.cpp: the queries of the current box's content that the engine's query rows
// route: its text's angle, default style and file, answered by the box's content family.
#include "engine/areatest.h"
#include "engine/celltext.h"

#include "boxes/boxrecord.h"
#include "boxes/model/boxlist.h"
#include "boxes/seams.h"
#include "commands/fontqueries.h"
#include "engine/pfxbuild.h"
#include "engine/tokenparam.h"
#include "files/namepacket.h"

#include <string>
#include <vector>

namespace {

class BoxQueries : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        m_pSaved = g_eng.pfx.pArea;
        g_eng.pfx.pArea = m_pArea;
    }
    void TearDown() override
    {
        BoxLists().pCurrent = nullptr;
        g_eng.pfx.pArea = m_pSaved;
        PfxAreaTest::TearDown();
    }
    // Makes the current box one of text content; answers its text record.
    BOXRECORD& TextBox()
    {
        m_box.working.content.bType = kBoxCtText;
        m_box.working.content.pText = new BOXRECORD{};
        BoxLists().pCurrent = &m_box;
        return *m_box.working.content.pText;
    }

    BOXINST m_box{};
    PFXAREA* m_pSaved = nullptr;
};

using QUERYFN = TOKENPARAM* (*)(WORD, TOKENPARAM*, int, int*);
struct BOXQUERYROW {
    const char* pszName;
    QUERYFN pfn;
    WORD wNumber;
};
const BOXQUERYROW kBoxQueryRows[] = {
    {"envBoxTextAngle", EngQueryBoxTextAngle, 0x40D7},
    {"envBoxTextDefaultStyle", EngQueryBoxTextDefaultStyle, 0x40D8},
    {"envBoxContentInternal", EngQueryBoxContentInternal, 0x40BD},
    {"envBoxContentFilename", EngQueryBoxContentFilename, 0x40BE},
};

TEST_F(BoxQueries, WithoutACurrentBoxNoQueryAnswers)
{
    for (const BOXQUERYROW& row : kBoxQueryRows) {
        SCOPED_TRACE(row.pszName);
        int nCount = -1;
        EXPECT_EQ(row.pfn(row.wNumber, nullptr, 0, &nCount), nullptr);
        EXPECT_EQ(nCount, 0);
    }
}

// The rows the engine's query table routes here answer what the current text box holds: before,
// they read a record nothing in the program filled, and never answered.
TEST_F(BoxQueries, TheCurrentTextBoxAnswersItsAngleAndItsFile)
{
    BOXRECORD& text = TextBox();
    for (BYTE bRotation : {0x00, 0x04, 0x08, 0x0C, 0xF3}) {
        SCOPED_TRACE(int(bRotation));
        text.bRotation = bRotation;
        int nCount = 0;
        TOKENPARAM* p = EngQueryBoxTextAngle(0x40D7, nullptr, 0, &nCount);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(nCount, 1);
        EXPECT_EQ(p[0].GetValue(), (bRotation & 0x0C) >> 2);
        EngParamArrayFree(p);
    }
    int nCount = -1;
    EXPECT_EQ(EngQueryBoxTextDefaultStyle(0x40D8, nullptr, 0, &nCount), nullptr) << "no default style set";
    EXPECT_EQ(nCount, 0);
    EXPECT_EQ(EngQueryBoxContentFilename(0x40BE, nullptr, 0, &nCount), nullptr) << "no file named";

    const QMFNAME named{kQmfnWide, const_cast<char16_t*>(u"/texts/harbour.txt"), nullptr};
    text.wContentFile = WORD(FilStoreNamePacket(m_pArea, kFilNamePacketType, 0, 0, &named, kFilNameModeChild));
    ASSERT_NE(text.wContentFile, 0);
    text.abChangeMask[1] = kBoxMaskFile;
    TOKENPARAM* p = EngQueryBoxContentFilename(0x40BE, nullptr, 0, &nCount);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(nCount, 1);
    ASSERT_EQ(p[0].dwType, DWORD(kTpFileName));
    const auto* pName = static_cast<const QMFNAME*>(p[0].GetPointer());
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(pName->pValue)), u"/texts/harbour.txt");
    EngParamArrayFree(p);
    p = EngQueryBoxContentInternal(0x40BD, nullptr, 0, &nCount);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0].GetValue(), 0) << "the text lies in an outside file";
    EngParamArrayFree(p);
}

// A box of another content answers its own family's values: an empty box none of the text ones.
TEST_F(BoxQueries, AnEmptyBoxAnswersNoTextQuery)
{
    m_box.working.content.bType = kBoxCtEmpty;
    BoxLists().pCurrent = &m_box;
    for (const BOXQUERYROW& row : kBoxQueryRows) {
        SCOPED_TRACE(row.pszName);
        int nCount = -1;
        EXPECT_EQ(row.pfn(row.wNumber, nullptr, 0, &nCount), nullptr);
        EXPECT_EQ(nCount, 0);
    }
}

}  // namespace
