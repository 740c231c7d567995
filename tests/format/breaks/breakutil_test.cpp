// breakutil_test.cpp: the marked-variant test, the plain 0xE0 insert and the 0xDD code's parts.
#include "../state/steptest.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/breakutil.h"

class BreakUtil : public StepTest {
protected:
    BYTES Text() const { return TextOf(m_pText); }
};

TEST_F(BreakUtil, MarkedVariantFromTheFirstDataByte)
{
    struct Row {
        const char* name;
        BYTES code;
        BYTE bKind;
    };
    const BYTE sub00[] = {0x00, 0x20};
    const BYTE sub20[] = {0x20};
    const Row rows[] = {
        {"sub-code 0x00 first", FmtBreakGroupMake(20, sub00, 2), 0x0A},
        {"the terminator first", FmtBreakGroupMake(20, sub20, 1), 0x02},
        {"no break data", FmtBreakGroupMake(20, nullptr, 0), 0x02},
        {"a single-byte break", B(0xBC), 0x02},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), r.code}, 1);
        BYTE bKind = 0x02;
        FmtMarkIfEmptyData(&bKind);
        EXPECT_EQ(bKind, r.bKind);
    }
}

TEST_F(BreakUtil, PlainE0CodeGoesInBeforeTheCursor)
{
    Make({Ch("ab")}, 1);
    FmtInsertE0Code(1);
    EXPECT_EQ(Text(), Txt({Ch("a"), V(0xE0, 1), Ch("b")}));
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
}

TEST_F(BreakUtil, DdDataSubgroupsAndBytes)
{
    struct Row {
        const char* name;
        WORD wArg;
        BYTE bType;
        BYTE bSubgroup, bFlags;
    };
    const Row rows[] = {
        {"type 1", 0, 1, 10, 0x83},
        {"type 3", 5, 3, 4, 0x82},
        {"an argument", 5, 0, 2, 0x82},
        {"plain", 0, 0, 0, 0x82},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const FMTDDDATA dd = FmtBuildDdData(0x1234, r.wArg, r.bType, 0xBEEF);
        EXPECT_EQ(dd.bSubgroup, r.bSubgroup);
        const BYTES code = FmtDdCodeMake(dd);
        VARCODEVIEW v{};
        ASSERT_TRUE(EngVarCodeParse(code.data(), code.size(), &v));
        EXPECT_EQ(v.bFlags, r.bFlags);
        ASSERT_EQ(v.nIds, 1u);
        EXPECT_EQ(v.pIds[0] | v.pIds[1] << 8, 0x1234);
        EXPECT_EQ(BYTES(v.pData, v.pData + v.cbData), (BYTES{0, 0, 0xEF, 0xBE}));
    }
}
