// Tests of the graphics interface's input hooks and the state its operations keep: an
// installed hook takes the call with the device's handle and the operation's own arguments
// until the device calls itself; handles resolve only while their device lives; text paths
// collect device points; attribute sets push and pop; the matrix answers the transform.
#include "platform/maker/vgx/gidevice.h"

#include "support/pixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the hooks saw: the operation, the device their handle resolved to, two values.
struct HOOKCALL {
    int nId;
    // Taken from the handle while the hook runs. The expected rows leave it null because the test
    // compares it with the fixture's device instead.
    CGIBASE* pDevice;
    long a;
    long b;
};
// Hooks are plain functions with no context argument, so they report through this global. It
// outlives each fixture and must be cleared before every step that counts calls.
std::vector<HOOKCALL> g_calls;

// Each hook returns its own number, 77 to 81, so a result shows which hook answered and cannot be
// mistaken for kGiOk.
int HookMoveTo(GIHANDLE h, LONG x, LONG y)
{
    g_calls.push_back({kGiInMoveTo, giQueryClassPtr(h), x, y});
    return 77;
}
int HookPolyline(GIHANDLE h, UINT uFlags, const POINT* pPoints, int cPoints)
{
    // The last point's x shows that both the array and its count arrived: for {1, 2}, {30, 40} and
    // a count of 2 it logs 30. With no points it logs -1 rather than index before the array.
    g_calls.push_back({kGiInPolyline, giQueryClassPtr(h), long(uFlags), cPoints > 0 ? pPoints[cPoints - 1].x : -1});
    return 78;
}
int HookColorSetRgbt(GIHANDLE h, BYTE r, BYTE, BYTE, BYTE, int, int nSlot, int)
{
    g_calls.push_back({kGiInColorSetRgbt, giQueryClassPtr(h), r, nSlot});
    return 79;
}
int HookTfmPop(GIHANDLE h)
{
    g_calls.push_back({kGiInTfmPop, giQueryClassPtr(h), 0, 0});
    return 80;
}
int HookFillMethodSet(GIHANDLE h, BYTE bSet, BYTE bMethod)
{
    g_calls.push_back({kGiInFillMethodSet, giQueryClassPtr(h), bSet, bMethod});
    return 81;
}

// Installs five hooks on a plain CGIBASE. The framework builds a new fixture for each test, so a
// hook removed in one test is back in the next.
class GiInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        const int aIds[] = {kGiInMoveTo, kGiInPolyline, kGiInColorSetRgbt, kGiInTfmPop, kGiInFillMethodSet};
        // Matched to aIds by position, so both arrays must keep the same order and the same length
        // as the count passed below.
        const GIINFUNC aFuncs[] = {GiInEntry<kGiInMoveTo>(HookMoveTo), GiInEntry<kGiInPolyline>(HookPolyline),
                                   GiInEntry<kGiInColorSetRgbt>(HookColorSetRgbt), GiInEntry<kGiInTfmPop>(HookTfmPop),
                                   GiInEntry<kGiInFillMethodSet>(HookFillMethodSet)};
        ASSERT_EQ(m_dev._InFuncsSet(aIds, aFuncs, 5), kGiOk);
    }
    CGIBASE m_dev{kGiDisplayDevice};
};

TEST_F(GiInputTest, HookedOperationsGoToTheHookUntilTheDeviceCallsItself)
{
    const POINT pts[2] = {{1, 2}, {30, 40}};
    struct ROW {
        const char* name;
        // Takes the device as an argument so that one row can run twice: first hooked, then with
        // the device calling itself.
        std::function<int(CGIBASE&)> call;
        int nHookResult;
        HOOKCALL expected;
    };
    const ROW rows[] = {
        {"MoveTo", [](CGIBASE& d) { return d.MoveTo(5, 6); }, 77, {kGiInMoveTo, nullptr, 5, 6}},
        {"Polyline", [&](CGIBASE& d) { return d.Polyline(kGiShapeOutline, pts, 2); }, 78,
         {kGiInPolyline, nullptr, long(kGiShapeOutline), 30}},
        {"ColorSetRgbt", [](CGIBASE& d) { return d.ColorSetRgbt(200, 0, 0, 0, 1, kGiSlotShapeFill, 0); }, 79,
         {kGiInColorSetRgbt, nullptr, 200, kGiSlotShapeFill}},
        {"TfmPop", [](CGIBASE& d) { return d.TfmPop(); }, 80, {kGiInTfmPop, nullptr, 0, 0}},
        {"FillMethodSet", [](CGIBASE& d) { return d.FillMethodSet(BYTE(2), BYTE(1)); }, 81,
         {kGiInFillMethodSet, nullptr, 2, 1}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_calls.clear();
        EXPECT_EQ(row.call(m_dev), row.nHookResult);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].nId, row.expected.nId);
        EXPECT_EQ(g_calls[0].pDevice, &m_dev) << "the hook's handle resolves to the device";
        EXPECT_EQ(g_calls[0].a, row.expected.a);
        EXPECT_EQ(g_calls[0].b, row.expected.b);

        g_calls.clear();
        // With this flag set the same call bypasses the installed hook. It has to be cleared again
        // before the next row, whose first call expects its hook to answer.
        m_dev.FlagsSet(kGiFlagSelfCall);
        EXPECT_NE(row.call(m_dev), row.nHookResult) << "the base does its own work";
        m_dev.FlagsSet(0);
        EXPECT_TRUE(g_calls.empty());
    }
    // The base's own work ran while the flag was set: its state followed.
    EXPECT_EQ(m_dev.CurrentPoint().x, 5);
    BYTE rgbt[4] = {};
    // The hooks only record, so the 200 stored here can only come from the second, self-calling
    // pass.
    ASSERT_EQ(m_dev.ColorQueryRgbt8(kGiSlotShapeFill, rgbt), 0);
    EXPECT_EQ(rgbt[0], 200);
    EXPECT_EQ(m_dev.FillMethod(), 1);
}

TEST_F(GiInputTest, AnOperationWithoutAHookAndTheLandedFormsKeepTheirOwnWork)
{
    // LineTo is not among the five installed identifiers, so the call reaches the device's own
    // code and moves the current point.
    EXPECT_EQ(m_dev.LineTo(3, 4), kGiOk);
    EXPECT_EQ(m_dev.CurrentPoint().x, 3);
    // The landed one-argument form answers the method before; routed through the hook here.
    g_calls.clear();
    (void)m_dev.FillMethodSet(1);
    // The one-argument overload ends in the same hook as the two-argument one, with the method
    // arriving as the last argument.
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].b, 1);
}

TEST_F(GiInputTest, ATableWithAnIdentifierOutOfRangeInstallsNothing)
{
    CGIBASE dev(kGiDisplayDevice);
    // Zero and 58 lie just outside the accepted identifiers, and -1 covers negative values.
    for (int nBad : {0, 58, -1}) {
        SCOPED_TRACE(nBad);
        // The valid identifier comes first on purpose: if entries were stored as they were
        // checked, MoveTo's hook would remain after the refusal.
        const int aIds[] = {kGiInMoveTo, nBad};
        const GIINFUNC aFuncs[] = {GiInEntry<kGiInMoveTo>(HookMoveTo), GiInEntry<kGiInMoveTo>(HookMoveTo)};
        EXPECT_EQ(dev._InFuncsSet(aIds, aFuncs, 2), kGiErrArgument);
        EXPECT_EQ(dev.InFuncQuery(kGiInMoveTo), nullptr);
    }
    // A null hook removes one.
    const int nId = kGiInMoveTo;
    const GIINFUNC pNull = nullptr;
    EXPECT_EQ(m_dev._InFuncsSet(&nId, &pNull, 1), kGiOk);
    g_calls.clear();
    EXPECT_EQ(m_dev.MoveTo(1, 1), kGiOk);
    EXPECT_TRUE(g_calls.empty());
}

TEST(GiDevice, AHandleResolvesOnlyWhileItsDeviceLives)
{
    auto pDev = std::make_unique<CGIBASE>(kGiDisplayDevice);
    // Copied out while the device is alive, because the handle is looked up again after the object
    // is gone.
    const GIHANDLE h = pDev->Handle();
    EXPECT_EQ(giQueryClassPtr(h), pDev.get());
    pDev.reset();
    EXPECT_EQ(giQueryClassPtr(h), nullptr);
    EXPECT_EQ(giQueryClassPtr(nullptr), nullptr);
}

TEST(GiDevice, KindAssociationExtentAndResolution)
{
    CGIBASE dev(kGiDisplayDevice);
    EXPECT_EQ(dev.QueryType(), kGiDisplayDevice);
    dev._PSSetType(kGiDisplaySpool);
    EXPECT_EQ(dev.QueryType(), 3);
    // Association needs both an extent and a resolution. The calls below supply them one at a
    // time, so each missing part is seen to be refused.
    EXPECT_EQ(dev._PSAssociate(), kGiErrArgument) << "no extent or resolution yet";
    EXPECT_EQ(dev.MaxSet(4999, 4999), kGiOk);
    EXPECT_EQ(dev._PSAssociate(), kGiErrArgument) << "no resolution yet";
    EXPECT_EQ(dev.DpiSet(0, 600), kGiErrArgument);
    EXPECT_EQ(dev.DpiSet(600, 600), kGiOk);
    EXPECT_EQ(dev._PSAssociate(), kGiOk);
    EXPECT_TRUE(dev.Associated());
    EXPECT_EQ(dev.lExtentX, 4999);
    EXPECT_EQ(dev.MaxExtent().cy, 4999);
    EXPECT_EQ(dev.lResY, 600);
}

TEST(GiDevice, TheMatrixAnswersTheTransformInForce)
{
    struct ROW {
        const char* name;
        std::function<void(CGIBASE&)> apply;
        CTFMMATRIX expected;
    };
    // Expected values are the flags, then M11, M12, M21, M22, Dx and Dy. Both scale and translate
    // rows keep the offset at 10, 20; combined in the opposite order, it would be scaled too, to
    // 20, 60. The rotation vector (0, 5) is reduced to unit length, giving cosine 0 and sine 1.
    // The skew vectors become the matrix rows.
    const ROW rows[] = {
        {"identity", [](CGIBASE&) {}, {kTfmIdentityFlags, 1, 0, 0, 1, 0, 0}},
        {"translate then scale before it", [](CGIBASE& d) { d.TfmTranslate(10, 20); d.TfmScale(2, 3); },
         {kTfmNoShear, 2, 0, 0, 3, 10, 20}},
        {"scale, then translate after it", [](CGIBASE& d) { d.TfmScale(2, 3); (void)d.TfmTranslate(1, 0, 10, 20); },
         {kTfmNoShear, 2, 0, 0, 3, 10, 20}},
        {"a quarter turn by cosine and sine", [](CGIBASE& d) { (void)d.TfmRotate(0, 0, 0, 5); },
         {kTfmNoTranslate, 0, -1, 1, 0, 0, 0}},
        {"skew by the unit vectors' images", [](CGIBASE& d) { (void)d.TfmSkew(0, 0, GIFPOINT{1, 0.5f}, GIFPOINT{0.25f, 1}); },
         {kTfmNoTranslate | kTfmUnitScale, 1, 0.5, 0.25, 1, 0, 0}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A new device for each row, since transforms accumulate on the one they are applied to.
        CGIBASE dev(kGiDisplayDevice);
        row.apply(dev);
        CTFMMATRIX m{};
        ASSERT_EQ(dev.TfmQuery(&m), kGiOk);
        EXPECT_EQ(m.dwFlags, row.expected.dwFlags);
        EXPECT_DOUBLE_EQ(m.eM11, row.expected.eM11);
        EXPECT_DOUBLE_EQ(m.eM12, row.expected.eM12);
        EXPECT_DOUBLE_EQ(m.eM21, row.expected.eM21);
        EXPECT_DOUBLE_EQ(m.eM22, row.expected.eM22);
        EXPECT_DOUBLE_EQ(m.eDx, row.expected.eDx);
        EXPECT_DOUBLE_EQ(m.eDy, row.expected.eDy);
    }
    CGIBASE dev(kGiDisplayDevice);
    EXPECT_EQ(dev.TfmRotate(0, 0, 0, 0), kGiErrArgument) << "a zero vector names no turn";
    EXPECT_EQ(dev.TfmTranslate(2, 0, 1, 1), kGiErrArgument) << "no third order";
    const CTFMMATRIX set{0, 2, 0, 0, 2, 7, 8};
    EXPECT_EQ(dev.TfmSet(0, 0, &set), kGiOk);
    // The refused calls left the identity in place, and the set matrix gives 1 * 2 + 1 * 0 + 7 =
    // 9.
    EXPECT_EQ(dev.Apply(1, 1).x, 9);
}

// A device drawing into a DIB section, to see what reaches the DC.
class GiTextPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dc.Fill(0xFFFFFF);
        (void)m_dev.DCSet(m_dc.hdc);
        // Outline and fill share one blue, so Blue() counts whatever reaches the bitmap by either
        // route.
        m_dev.ColorSetRgbt(0, 0, 255, 0, 1, kGiSlotShapeOutline, 0);
        m_dev.ColorSetRgbt(0, 0, 255, 0, 1, kGiSlotShapeFill, 0);
    }
    long Blue()
    {
        // GDI may batch drawing calls, so they must be flushed before the bitmap's pixels are
        // counted.
        GdiFlush();
        return PixCount(m_dc.hbm, RECT{0, 0, 64, 64}, RGB(0, 0, 255));
    }
    CGIWINDISPLAY m_dev;
    DibDc m_dc{64, 64};
};

TEST_F(GiTextPathTest, DrawingBetweenOpenAndCloseIsCollectedNotDrawn)
{
    // The shift tells device points from logical ones: (0, 0) must be collected as (10, 0).
    m_dev.TfmTranslate(10, 0);
    ASSERT_EQ(m_dev.TextPathOpen(nullptr), kGiOk);
    EXPECT_TRUE(m_dev.TextPathIsOpen());
    m_dev.MoveTo(0, 0);
    m_dev.LineTo(20, 0);
    const POINT pts[2] = {{20, 20}, {0, 20}};
    // Its points join those of MoveTo and LineTo in a single path, completing a square of side 20.
    m_dev.Polyline(kGiShapeOutline, pts, 2);
    EXPECT_EQ(Blue(), 0) << "nothing drawn while the path is open";
    const std::vector<POINT> expected{{10, 0}, {30, 0}, {30, 20}, {10, 20}};
    ASSERT_EQ(m_dev.TextPath().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(m_dev.TextPath()[i].x, expected[i].x) << i;
        EXPECT_EQ(m_dev.TextPath()[i].y, expected[i].y) << i;
    }
    EXPECT_EQ(m_dev.TextPathClose(), kGiOk);
    EXPECT_EQ(m_dev.TextPathClose(), kGiErrArgument) << "none open any more";
    EXPECT_EQ(m_dev.TextPathEnd(), kGiOk);
    // The square covers about 400 pixels, and the lower limit leaves room for how its edges are
    // rasterised.
    EXPECT_GT(Blue(), 300) << "the closed path is filled when ended";
    EXPECT_TRUE(m_dev.TextPath().empty());

    // Outside a path, the same line is drawn.
    m_dc.Fill(0xFFFFFF);
    m_dev.MoveTo(0, 30);
    m_dev.LineTo(20, 30);
    // The translation is still in force, so the line runs from x 10 to 30, about 20 pixels.
    EXPECT_GE(Blue(), 20);
}

TEST_F(GiTextPathTest, ADiscardedPathDrawsNothing)
{
    m_dev.TextPathOpen(nullptr);
    m_dev.RectSqr(kGiShapeFill, 0, 0, 20, 20);
    m_dev.TextPathDiscard();
    EXPECT_FALSE(m_dev.TextPathIsOpen());
    // Ending after a discard still succeeds, but the rectangle collected earlier is gone and
    // nothing is filled.
    EXPECT_EQ(m_dev.TextPathEnd(), kGiOk);
    EXPECT_EQ(Blue(), 0);
}

TEST(GiDevice, AttributeSetsPushAndPopWhole)
{
    CGIBASE dev(kGiDisplayDevice);
    dev.ColorSetRgbt(10, 20, 30, 0, 1, kGiSlotTextFill, 0);
    dev.PenSetSize(kGiSlotShapeOutline, 4, 5);
    // An empty stack answers 1, not kGiOk, and the push and pop below still work afterwards.
    EXPECT_EQ(dev.AttrsPop(), 1) << "nothing pushed";
    EXPECT_EQ(dev.AttrsPush(), kGiOk);
    dev.ColorSetRgbt(99, 99, 99, 0, 1, kGiSlotTextFill, 0);
    dev.PenSetSize(kGiSlotShapeOutline, 9, 9);
    EXPECT_EQ(dev.AttrsSetCur(1, kGiSlotTextOutline), kGiOk);
    // The first argument picks the role, 0 for filling and 1 for outlines, so 2 is refused.
    EXPECT_EQ(dev.AttrsSetCur(2, 0), kGiErrArgument);
    EXPECT_EQ(dev.Attrs().abCur[1], kGiSlotTextOutline);
    EXPECT_EQ(dev.AttrsPop(), kGiOk);
    BYTE rgbt[4] = {};
    dev.ColorQueryRgbt8(kGiSlotTextFill, rgbt);
    EXPECT_EQ(rgbt[0], 10);
    // Pen sizes return with the colours: 4 from before the push, not the 9 set after it.
    EXPECT_EQ(dev.Attrs().aSet[kGiSlotShapeOutline].wPenCx, 4);
    EXPECT_EQ(dev.Attrs().abCur[1], kGiSlotShapeOutline) << "the outline set chosen before the push";
    EXPECT_EQ(dev.AttrsDepth(), 0u);
    EXPECT_EQ(dev.ColorSetDIX(2, 0, nullptr), kGiErrArgument) << "two tables are neither grey nor colour";
    // kGiSlots is the number of sets, so as an index it is one past the last.
    EXPECT_EQ(dev.MixSet(kGiSlots, 1), kGiErrArgument) << "no fifth set";
}

}  // namespace
