// Tests of the graphics interface's drawing calls on a screen device bound to a DIB section: the
// transform stack, line pieces, filled and outlined regions, the bound DC and the call log.
#include "platform/maker/vgx/gidevice.h"

#include "support/pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GiDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dc.Fill(0xFFFFFF);
        EXPECT_EQ(m_dev.DCSet(m_dc.hdc), nullptr) << "nothing was bound before";
    }
    long Count(COLORREF cr)
    {
        GdiFlush();
        return PixCount(m_dc.hbm, RECT{0, 0, 64, 200}, cr);
    }
    CGIWINDISPLAY m_dev;
    DibDc m_dc{64, 200};
};

TEST_F(GiDrawTest, TransformsStackAndPointsLandWhereTheyAreDrawn)
{
    m_dev.TfmPush();
    m_dev.TfmTranslate(10, 20);
    m_dev.TfmScale(2, 3);
    POINT pt{4, 5};
    EXPECT_EQ(m_dev.PointsTransform(&pt, 1), 0);
    EXPECT_EQ(pt.x, 10 + 2 * 4);
    EXPECT_EQ(pt.y, 20 + 3 * 5);
    // A one-unit line piece at (4, 5) is the 2 x 3 block at that device point.
    m_dev.ColorSetRgbt(255, 0, 0, 0, 1, kGiSlotShapeOutline, 0);
    m_dev.LineRect(4, 5, 4, 5, 1);
    EXPECT_EQ(Count(RGB(255, 0, 0)), 2 * 3);
    EXPECT_EQ(m_dc.At(pt.x, pt.y) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(m_dev.TfmPop(), 0);
    pt = POINT{4, 5};
    m_dev.PointsTransform(&pt, 1);
    EXPECT_EQ(pt.x, 4) << "the pop gives the transform before back";
    EXPECT_EQ(m_dev.TfmPop(), 1) << "nothing more to pop";
}

TEST_F(GiDrawTest, ALinePieceIncludesItsCorners)
{
    m_dev.ColorSetRgbt(0, 0, 255, 0, 1, kGiSlotShapeOutline, 0);
    m_dev.ColorSetRgbt(0, 255, 0, 0, 0, kGiSlotShapeOutline, 0);   // a background colour draws nothing
    BYTE rgbt[4] = {};
    EXPECT_EQ(m_dev.ColorQueryRgbt8(kGiSlotShapeOutline, rgbt), 0);
    EXPECT_EQ(rgbt[2], 255);
    EXPECT_EQ(rgbt[1], 0);
    EXPECT_EQ(m_dev.LineSetStyle(nullptr, 0, kGiSlotShapeOutline), 0);
    m_dev.LineRect(0, 0, 19, 151, 0);
    EXPECT_EQ(Count(RGB(0, 0, 255)), 20L * 152);
    EXPECT_EQ(m_dc.At(19, 151) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(m_dc.At(20, 151) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(GiDrawTest, RegionsOfPolylinesAndSplinesFillAndOutline)
{
    m_dev.ColorSetRgbt(0, 255, 0, 0, 1, kGiSlotShapeFill, 0);
    m_dev.ColorSetRgbt(255, 0, 0, 0, 1, kGiSlotShapeOutline, 0);
    const POINT square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    m_dev.RgnOpen();
    m_dev.Polyline(kGiShapeClosed, square, 4);
    EXPECT_EQ(Count(RGB(0, 255, 0)), 0) << "nothing until the region is drawn";
    m_dev.RgnDraw(kGiShapeFill);
    EXPECT_GT(Count(RGB(0, 255, 0)), 300);
    EXPECT_EQ(Count(RGB(255, 0, 0)), 0) << "fill only";
    EXPECT_EQ(m_dev.RgnDraw(kGiShapeFill), 1) << "no region open";

    m_dc.Fill(0xFFFFFF);
    const POINT ctrl[] = {{10, 100}, {10, 100}, {50, 100}, {50, 160}, {10, 160}, {10, 160}};
    m_dev.RgnOpen();
    m_dev.BSpline(kGiShapeClosed, ctrl, 6);
    m_dev.RgnDraw(kGiShapeFill | kGiShapeOutline);
    EXPECT_GT(Count(RGB(0, 255, 0)), 200);
    EXPECT_GT(Count(RGB(255, 0, 0)), 40);
    EXPECT_EQ(m_dc.At(5, 50) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(GiDrawTest, TheRecordingBackEndLogsEachCall)
{
    m_dev.SetRecording(true);
    EXPECT_EQ(m_dev.DCSet(nullptr), m_dc.hdc) << "answers the DC bound before";
    m_dev.TfmPush();
    m_dev.TfmTranslate(10, 20);
    m_dev.TfmRotateAngle(90);
    m_dev.TfmScaleInt(2, 3);
    m_dev.LineRect(0, 0, 1, 1, 1);   // no DC: logged, nothing drawn
    m_dev.TfmPop();
    EXPECT_EQ(m_dev.CallLog(), (std::vector<std::string>{"DCSet", "TfmPush()", "TfmTranslate(10, 20)",
                                                         "TfmRotateAngle(90)", "TfmScaleInt(2, 3)",
                                                         "LineRect(0, 0, 1, 1, 1)", "TfmPop()"}));
    EXPECT_EQ(Count(RGB(255, 255, 255)), 64L * 200);
}

}  // namespace
