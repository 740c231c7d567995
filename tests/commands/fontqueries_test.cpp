// fontqueries_test.cpp: the queries of the box being edited: its content packet inside or
// naming a file, its text angle and its text style.
#include "engine/areatest.h"
#include "engine/celltext.h"

#include "boxes/seams.h"
#include "commands/fontqueries.h"
#include "engine/pfxbuild.h"
#include "engine/pfxcache.h"
#include "engine/tokenparam.h"
#include "files/namepacket.h"
#include "platform/win/heap.h"

#include <string>
#include <vector>

namespace {

class BoxQueries : public PfxAreaTest {
protected:
    void TearDown() override
    {
        g_boxSeams.pEdited = nullptr;
        PfxAreaTest::TearDown();
    }
};

TEST_F(BoxQueries, TheContentPacketIsInsideUnlessItNamesAFile)
{
    PFXAREA* pSaved = g_eng.pfx.pArea;
    g_eng.pfx.pArea = m_pArea;
    int nCount = -1;
    EXPECT_EQ(EngQueryBoxContentInternal(0x40BD, nullptr, 0, &nCount), nullptr) << "no box";
    EXPECT_EQ(nCount, 0);
    BOXRECORD box{};
    g_boxSeams.pEdited = &box;
    const QMFNAME named{kQmfnWide, const_cast<char16_t*>(u"/pictures/harbour.png"), nullptr};
    const WORD wNamed = WORD(FilStoreNamePacket(m_pArea, kFilNamePacketType, 0, 0, &named, kFilNameModeChild));
    const WORD wEmpty = WORD(Add(kFilNamePacketType, pfxbuild::BYTES{0, 0}));   // a name packet of a file
    const WORD wData = WORD(Add(25, pfxbuild::BYTES{1, 2, 3, 4, 5, 6}));
    const WORD wOpen = WORD(Add(kFilNamePacketType, pfxbuild::BYTES{'a', 0, 'b', 0}));
    ASSERT_NE(wNamed, 0);
    ASSERT_NE(wEmpty, 0);
    struct ROW {
        const char* pszName;
        WORD wPacket;
        int nInternal;              // -1: no cell
        const char16_t* pwzFile;    // null: no cell
    };
    const ROW rows[] = {
        {"no content packet", 0, -1, nullptr},
        {"a packet the prefix does not hold", 900, -1, nullptr},
        {"a name packet names an outside file", wNamed, 0, u"/pictures/harbour.png"},
        {"an empty name keeps the content inside", wEmpty, 1, nullptr},
        {"a data packet is held inside", wData, 1, nullptr},
        {"a name that never ends is no name", wOpen, 1, nullptr},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        box.wContentFile = r.wPacket;
        TOKENPARAM* p = EngQueryBoxContentInternal(0x40BD, nullptr, 0, &nCount);
        if (r.nInternal < 0) {
            EXPECT_EQ(p, nullptr);
            EXPECT_EQ(nCount, 0);
        } else {
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(nCount, 1);
            EXPECT_EQ(p[0].GetValue(), r.nInternal);
            EngParamArrayFree(p);
        }
        p = EngQueryBoxContentFilename(0x40BE, nullptr, 0, &nCount);
        if (r.pwzFile == nullptr) {
            EXPECT_EQ(p, nullptr);
            EXPECT_EQ(nCount, 0);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(nCount, 1);
        EXPECT_EQ(p[0].dwType, DWORD(kTpFileName));
        const auto* pName = static_cast<const QMFNAME*>(p[0].GetPointer());
        ASSERT_NE(pName, nullptr);
        EXPECT_EQ(pName->wForm, kQmfnWide);
        EXPECT_EQ(std::u16string(static_cast<const char16_t*>(pName->pValue)), r.pwzFile);
        EngParamArrayFree(p);
    }
    // No room for the name: notice 1 and no cell.
    box.wContentFile = wNamed;
    PlatHeapFailAt(nullptr, 1);
    EXPECT_EQ(EngQueryBoxContentFilename(0x40BE, nullptr, 0, &nCount), nullptr);
    PlatHeapFailReset();
    EXPECT_EQ(nCount, 0);
    g_eng.pfx.pArea = pSaved;
}

TEST_F(BoxQueries, TheTextAngleAndTheTextStyleOfTheBoxBeingEdited)
{
    int nCount = -1;
    EXPECT_EQ(EngQueryBoxTextAngle(0x40D7, nullptr, 0, &nCount), nullptr) << "no box";
    EXPECT_EQ(nCount, 0);
    BOXRECORD box{};
    g_boxSeams.pEdited = &box;
    for (BYTE bRotation : {0x00, 0x04, 0x08, 0x0C, 0xF3}) {
        SCOPED_TRACE(int(bRotation));
        box.bRotation = bRotation;
        TOKENPARAM* p = EngQueryBoxTextAngle(0x40D7, nullptr, 0, &nCount);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p[0].GetValue(), (bRotation & 0x0C) >> 2);
        EngParamArrayFree(p);
    }

    EXPECT_EQ(EngQueryBoxTextDefaultStyle(0x40D8, nullptr, 0, &nCount), nullptr) << "no style";
    box.wTextStyle = WORD(Add('0', pfxbuild::Style(2, 0, 0, u"Caption")));
    TOKENPARAM* p = EngQueryBoxTextDefaultStyle(0x40D8, nullptr, 0, &nCount);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(nCount, 1);
    ASSERT_TRUE(p[0].IsString());
    EXPECT_EQ(CellText(p[0]), u"Caption");
    EngParamArrayFree(p);
    box.wTextStyle = WORD(Add('0', pfxbuild::Style(2, 0, 0, pfxbuild::Packed(35))));
    p = EngQueryBoxTextDefaultStyle(0x40D8, nullptr, 0, &nCount);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p[0].IsIntType());
    EXPECT_EQ(p[0].GetValue(), 35);
    EngParamArrayFree(p);
    // No room for the cells: notice 1, no exception.
    PlatHeapFailAt(nullptr, 1);
    EXPECT_EQ(EngQueryBoxTextDefaultStyle(0x40D8, nullptr, 0, &nCount), nullptr);
    PlatHeapFailReset();
    EXPECT_EQ(nCount, 0);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeNoMemory});
}

}  // namespace
