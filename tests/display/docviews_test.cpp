// docviews_test.cpp: a released document's pictures go with it: the page picture and the box
// picture made for its number are freed, another document's are kept (the number is given to
// the next document made, which would take them for its own pages).
#include "display/docviews.h"

#include "display/driver/picturecache.h"
#include "display/screen/pagepicture.h"

#include <gtest/gtest.h>

namespace {

class DocViews : public ::testing::Test {
protected:
    void SetUp() override { Make(3, 3); }
    void TearDown() override
    {
        DspReleaseOffscreenDC();
        g_dspPictures = DSPPICTURES{};
    }
    static void Make(BYTE bPage, BYTE bBox)
    {
        DspReleaseOffscreenDC();
        g_pDspPagePicture = new PAGEPICTURE{};
        g_pDspPagePicture->document = bPage;
        g_dspPictures.box = DSPBOXPICTURE{};
        g_dspPictures.box.made = 1;
        g_dspPictures.box.document = bBox;
    }
};

TEST_F(DocViews, ThePicturesOfTheReleasedNumberGoAndOthersStay)
{
    struct Case {
        BYTE bPage, bBox, bReleased;
        bool fPageKept, fBoxKept;
    };
    for (const Case& c : {Case{3, 3, 5, true, true}, Case{3, 3, 3, false, false}, Case{3, 5, 5, true, false},
                          Case{5, 3, 5, false, true}}) {
        SCOPED_TRACE(testing::Message() << "page " << int(c.bPage) << ", box " << int(c.bBox) << ", released "
                                        << int(c.bReleased));
        Make(c.bPage, c.bBox);
        DspReleaseDocumentViews(c.bReleased);
        EXPECT_EQ(g_pDspPagePicture != nullptr, c.fPageKept);
        EXPECT_EQ(g_dspPictures.box.made != 0, c.fBoxKept);
    }
}

}  // namespace
