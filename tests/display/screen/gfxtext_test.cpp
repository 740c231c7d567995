// Tests of the size-attribute scaling of text in graphics and of the shape object's four answers
// over a fake shape object.
#include "display/screen/gfxtext.h"

#include "boxes/shapeseams.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/qstr/convert.h"
#include "platform/win/wingdi.h"

#include <gtest/gtest.h>

namespace {

TEST(GfxTextSize, SizeAttributesScaleInIntegerArithmetic)
{
    const struct {
        const char* name;
        WORD attrs;
        LONG value, expected;
    } rows[] = {
        {"none", 0, 7, 7},
        {"double", kGfxSizeDouble, 7, 14},
        {"one and a half: 7 + 7 / 2", kGfxSizeOneHalf, 7, 10},
        {"large", kGfxSizeLarge, 10, 12},
        {"small", kGfxSizeSmall, 10, 8},
        {"fine 0x10", 0x10, 10, 6},
        {"fine 0x20", 0x20, 10, 6},
        {"fine 0x40", 0x40, 10, 6},
        {"double wins over small", kGfxSizeDouble | kGfxSizeSmall, 10, 20},
        {"bits above the seven are not sizes", 0x80, 10, 10},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(DspScaleBySizeAttrValue(r.value, r.attrs), r.expected);
    }
    GFXTEXTOBJ obj{};
    obj.width = 7;
    obj.height = 20;
    obj.sizeAttrs = kGfxSizeOneHalf;
    EXPECT_EQ(DspScaleBySizeAttr(obj), 10);
    EXPECT_EQ(DspScaleHeightBySizeAttr(obj), 30);
}

TEST(GfxTextCaps, TheDevicesTextCapsAndTheFontsType)
{
    GFXTEXTOBJ obj{};
    EXPECT_EQ(DspGfxTextCaps(obj), 0) << "no font";
    COFTDocument doc{nullptr, nullptr};
    OFTFontDescriptor d{};
    Q6azTowzN(d.szFace, "Times New Roman", kOftFaceChars);
    d.fSize = 200;
    d.nSizeUnits = kOftSizeUnitsQMU;
    obj.font = doc.GetActualFont(d, 0);
    ASSERT_NE(obj.font, nullptr);
    EXPECT_EQ(DspGfxFontType(obj.font), kGfxFontOutline);
    EXPECT_EQ(GetDeviceCaps(nullptr, TEXTCAPS) & (TC_CR_90 | TC_CR_ANY | TC_SA_CONTIN),
              TC_CR_90 | TC_CR_ANY | TC_SA_CONTIN);
    EXPECT_EQ(DspGfxTextCaps(obj), kGfxCapsTurnAny | kGfxCapsTurn90 | kGfxCapsScalable);
}

class FakeShape : public IBoxShapeObject {
public:
    int StateQuery() override { return state; }
    WORD EditOffsetX() override { return 11; }
    WORD EditOffsetY() override { return 22; }
    BYTE FlagByte(int nWhich) override
    {
        asked = nWhich;
        return flags;
    }
    int state = 0;
    BYTE flags = 0;
    int asked = 0;
};

class GfxShapeAnswers : public ::testing::Test {
protected:
    void SetUp() override { g_boxShapeSeams.pShape = &shape; }
    void TearDown() override { g_boxShapeSeams = BOXSHAPESEAMS{}; }
    FakeShape shape;
};

TEST_F(GfxShapeAnswers, TheTextKindFollowsTheStateAndTheFlagByte)
{
    const struct {
        const char* name;
        int state;
        BYTE flags;
        BYTE kind;
    } rows[] = {
        {"active", 1, 0, 72},
        {"upright text", 0, 0x10, 32},
        {"turning text", 0, 0x00, 32 + 0x40},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        shape.state = r.state;
        shape.flags = r.flags;
        BYTE bKind = 0;
        EXPECT_EQ(DspShapeTextKind(&bKind), 0);
        EXPECT_EQ(bKind, r.kind);
    }
    EXPECT_EQ(shape.asked, 1);
}

TEST_F(GfxShapeAnswers, ModesMetricsAndOffsets)
{
    const struct {
        const char* name;
        int state, flag, kind;
        int a, b, c;
    } rows[] = {
        {"active, kind 4", 1, 0, 4, 2, 4, 3},
        {"active, other kind", 1, 0, 2, 2, 4, 0},
        {"inactive, flag 1", 0, 1, 4, 3, 3, 0},
        {"inactive, flag 0", 0, 0, 4, 3, 1, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        shape.state = r.state;
        int a = -1, b = -1, c = -1;
        EXPECT_EQ(DspShapeTextModes(r.flag, r.kind, &a, &b, &c), 0);
        EXPECT_EQ(a, r.a);
        EXPECT_EQ(b, r.b);
        EXPECT_EQ(c, r.c);
    }
    LONG pair[2] = {-1, -1};
    void* p = &pair;
    EXPECT_EQ(DspShapeDefaultMetrics(pair, &p), 0);
    EXPECT_EQ(pair[0], 0);
    EXPECT_EQ(pair[1], 60);
    EXPECT_EQ(p, nullptr);

    WORD x = 0, y = 0;
    EXPECT_EQ(DspShapeGetOffsets(&x, &y), 1) << "no shape edited";
    EXPECT_EQ(x, 0);
    g_boxShapeSeams.pEdited = &shape;
    EXPECT_EQ(DspShapeGetOffsets(&x, &y), 0);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 22);
}

}  // namespace
