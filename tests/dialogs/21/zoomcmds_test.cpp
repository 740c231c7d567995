// zoomcmds_test.cpp: the stepping rule of ZoomIn and ZoomOut and the kinds the zoom values stand
// for (the commands on a shown window are tested with the document frames).
#include "dialogs/21/zoomcmds.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoomSteps, InAndOutFollowTheStepRuleWithinTheLimits)
{
    struct ROW {
        LONG lFrom;
        bool fIn;
        LONG lTo;
    } rows[] = {
        {100, true, 130}, {130, true, 162}, {355, true, 400}, {400, true, 400},
        {100, false, 70}, {70, false, 42}, {42, false, 25}, {25, false, 25},
    };
    for (const ROW& r : rows)
        EXPECT_EQ(DlgZoomNextStep(r.lFrom, r.fIn), r.lTo) << r.lFrom << (r.fIn ? " in" : " out");
}

TEST(ZoomSteps, EachFittedValueHasItsKindAndEveryOtherIsAPercentage)
{
    EXPECT_EQ(DlgZoomKindOf(kZoomValueMarginWidth), kZoomKindMarginWidth);
    EXPECT_EQ(DlgZoomKindOf(kZoomValuePageWidth), kZoomKindPageWidth);
    EXPECT_EQ(DlgZoomKindOf(kZoomValueFullPage), kZoomKindFullPage);
    EXPECT_EQ(DlgZoomKindOf(0xFFFE), kZoomKindFullPage) << "as the 16-bit cell carries it";
    EXPECT_EQ(DlgZoomKindOf(150), kZoomKindPercent);
    EXPECT_EQ(DlgZoomKindOf(-4), kZoomKindPercent);
}

}  // namespace
