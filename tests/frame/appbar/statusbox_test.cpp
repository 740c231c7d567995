// statusbox_test.cpp: the status boxes' base: widths, the icon-box count, placing, painting the
// text and the icon on pixels, the factory's kinds and the name and hint tables; the grey copy of
// a bitmap the disabled icons come from.
#include "buildpaths.h"
#include "frame/appbar/boxes.h"
#include "frame/appbar/statusbox.h"
#include "core/appinit.h"
#include "core/scratchdc.h"
#include "frame/draw3d.h"
#include "platform/maker/ctl/disablebmp.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// The boxes read their texts and pictures from the program's built resource file.
class SboxResources : public ::testing::Environment {
public:
    // GoogleTest calls this once, before the first test of the whole program. The resource file is
    // named first, so that whatever reads a string or picture later finds it.
    void SetUp() override
    {
        WresUseFile((std::string(QM_BINARY_DIR) + "/quillmark.qrs").c_str());
        AppCreateScratchDCs();   // the icons are drawn through them
    }
    void TearDown() override { AppFreeScratchDCs(); }
};
// The variable exists to make the call run during static initialisation, before the tests start.
// GoogleTest takes ownership of the object, so it must not be deleted here.
const ::testing::Environment* const g_pSboxResources = ::testing::AddGlobalTestEnvironment(new SboxResources);

// A 200 x 40 drawing surface in the face colour with a font of known metrics selected.
struct SboxCanvas {
    DibDc dib{200, 40};
    HFONT hFont = nullptr;
    HGDIOBJ hOldFont = nullptr;
    SboxCanvas()
    {
        const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
        // A COLORREF keeps red in its low byte while the surface's pixels are 0xRRGGBB, so the
        // channels are reordered: RGB(0x10, 0x20, 0x30) is 0x302010 as a COLORREF and goes in as
        // 0x102030.
        dib.Fill((GetRValue(crFace) << 16) | (GetGValue(crFace) << 8) | GetBValue(crFace));
        LOGFONTA lf{};
        // A negative height asks for the character height without the internal leading.
        lf.lfHeight = -16;
        lf.lfQuality = NONANTIALIASED_QUALITY;   // whole pixels in the text's colours
        std::strcpy(lf.lfFaceName, "Liberation Sans");
        hFont = CreateFontIndirectA(&lf);
        hOldFont = SelectObject(dib.hdc, hFont);
    }
    ~SboxCanvas()
    {
        // A font must not be deleted while it is selected, so the old one goes back first. The
        // surface's context still exists at this point, because members are destroyed after the
        // destructor's body.
        SelectObject(dib.hdc, hOldFont);
        DeleteObject(hFont);
    }
    // Measures with the font selected in the canvas, the same context the tests hand to Place, so
    // both widths come from the same metrics.
    int Extent(const char* psz) const
    {
        SIZE size{};
        GetTextExtentPointA(dib.hdc, psz, int(std::strlen(psz)), &size);
        return size.cx;
    }
    // Counts exact matches, leaving out the right column and bottom row as RECT does. This works
    // for text because the font is not smoothed; blended edge pixels would match no system colour.
    long Count(const RECT& rc, COLORREF cr)
    {
        long n = 0;
        for (LONG y = rc.top; y < rc.bottom; ++y)
            for (LONG x = rc.left; x < rc.right; ++x) {
                const uint32_t v = dib.At(x, y);
                if (RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF) == cr)
                    ++n;
            }
        return n;
    }
};

// The text is copied before the resource string is freed. A missing string becomes an empty one,
// which the callers have to check for.
std::string SboxString(UINT uId)
{
    LPSTR psz = WresLoadString(kWresModuleLanguage, uId);
    std::string s = psz != nullptr ? psz : "";
    WresFreeString(psz);
    return s;
}

TEST(StatusBox, WidthIsTheFixedWidthOrTheMeasuredOne)
{
    SboxCanvas canvas;
    struct ROW {
        const char* name;
        int nMode;
        int nFixed;
        int nExpected;   // -1: the caps lock text's extent + 12
    } rows[] = {
        {"fixed 120 in text mode", kStatusBoxTextMode, 120, 120},
        {"fixed 120 in icon mode", kStatusBoxIconMode, 120, 120},
        {"automatic in text mode", kStatusBoxTextMode, kStatusBoxAutoWidth, -1},
        {"automatic in icon mode", kStatusBoxIconMode, kStatusBoxAutoWidth, 20},
    };
    const int cxText = canvas.Extent(SboxString(kIdsCapsLockBox).c_str()) + 12;
    // With the string missing, the extent would be 0 and the expected width a bare 12, so the test
    // stops here instead of comparing against a meaningless number.
    ASSERT_GT(cxText, 12) << "string 5494 is in the resources";
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CCapsLockBox box;
        // The mode is set before Place because it decides the automatic width: text extent + 12 as
        // text, 20 as an icon. A fixed width of 120 wins in both modes.
        box.SetMode(row.nMode);
        box.Place(10, 2, row.nFixed, 20, canvas.dib.hdc);
        EXPECT_EQ(box.Width(), row.nExpected == -1 ? cxText : row.nExpected);
        RECT rc;
        box.GetRect(&rc, POINT{});
        EXPECT_EQ(rc.right - rc.left, box.Width());
        EXPECT_EQ(rc.left, 10);
    }
}

TEST(StatusBox, AMissingStringLeavesTheMeasuredWidth)
{
    SboxCanvas canvas;
    CAlignBox box;   // a text box
    // 77 is an arbitrary mark: if the failed lookup stored anything, even 0, the last check would
    // show it.
    box.m_nMeasuredWidth = 77;
    EXPECT_EQ(box.MeasureString(canvas.dib.hdc, 65000), 0);
    EXPECT_EQ(box.m_nMeasuredWidth, 77);
}

TEST(StatusBox, TheIconCountFollowsModesAndBoxes)
{
    // The count is shared by the whole class and may include boxes made elsewhere, so the checks
    // compare against this starting value.
    const int nBefore = CStatusBox::IconBoxCount();
    {
        CCapsLockBox icon;          // made in icon mode
        CLanguageBox text;          // made in text mode
        EXPECT_EQ(CStatusBox::IconBoxCount(), nBefore + 1);
        icon.SetMode(kStatusBoxTextMode);
        EXPECT_EQ(CStatusBox::IconBoxCount(), nBefore);
        icon.SetMode(kStatusBoxTextMode);   // no change, no count
        EXPECT_EQ(CStatusBox::IconBoxCount(), nBefore);
        text.SetMode(kStatusBoxIconMode);
        // Both boxes are now icons, one by a change from its first mode and one by a change back,
        // hence nBefore + 2. Leaving the block destroys them and must bring the count back to
        // nBefore.
        icon.SetMode(kStatusBoxIconMode);
        EXPECT_EQ(CStatusBox::IconBoxCount(), nBefore + 2);
    }
    EXPECT_EQ(CStatusBox::IconBoxCount(), nBefore) << "deleting icon boxes uncounts them";
}

TEST(StatusBox, AnIconIsCentredButNeverAboveTheBar)
{
    SboxCanvas canvas;
    struct ROW {
        int nMode;
        int nHeight;
        int yExpected;
        int cyExpected;
    } rows[] = {
        {kStatusBoxIconMode, 13, 4, 17},   // lower than an icon: stays at the top
        {kStatusBoxIconMode, 27, 9, 17},   // (27 - 17) / 2 = 5 lower
        {kStatusBoxTextMode, 27, 4, 27},   // a text box takes what it is given
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nHeight);
        CZoomBox box;
        box.SetMode(row.nMode);
        // The answer and m_y must agree, since Place may lower the box from the y it was given. An
        // icon box also takes the icon's height of 17 in place of the one offered: at height 13
        // the centring would give -2, which is held at 0.
        EXPECT_EQ(box.Place(0, 4, kStatusBoxAutoWidth, row.nHeight, canvas.dib.hdc), row.yExpected);
        EXPECT_EQ(box.m_y, row.yExpected);
        EXPECT_EQ(box.m_nHeight, row.cyExpected);
    }
}

TEST(StatusBox, ADisabledTextIsEmbossedAndAnEnabledOneIsDrawnOnce)
{
    const COLORREF crText = GetSysColor(COLOR_BTNTEXT);
    const COLORREF crLight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
    for (const BOOL fEnabled : {TRUE, FALSE}) {
        SCOPED_TRACE(fEnabled ? "enabled" : "disabled");
        // A new canvas for each pass keeps the enabled text's pixels out of the disabled text's
        // counts.
        SboxCanvas canvas;
        CCapsLockBox box;
        box.SetMode(kStatusBoxTextMode);
        box.Place(0, 0, kStatusBoxAutoWidth, 20, canvas.dib.hdc);
        box.m_bEnabled = fEnabled;
        RECT rc;
        box.GetRect(&rc, POINT{});
        box.Paint(canvas.dib.hdc, &rc);
        const RECT rcAll = {0, 0, 200, 40};
        if (fEnabled) {
            EXPECT_GT(canvas.Count(rcAll, crText), 10);
            EXPECT_EQ(canvas.Count(rcAll, crLight), 0);
        } else {
            EXPECT_GT(canvas.Count(rcAll, crLight), 5) << "the highlight copy, one pixel down and right";
            EXPECT_GT(canvas.Count(rcAll, crShadow), 10) << "the shadow copy over it";
            // In a colour scheme where text and shadow are the same colour, the shadow copy also
            // counts as text, so the expected number is then the shadow's own count instead of 0.
            EXPECT_EQ(canvas.Count(rcAll, crText), crText == crShadow ? canvas.Count(rcAll, crShadow) : 0);
        }
    }
}

TEST(StatusBox, APlainBoxHasNoFrameAndALatchedOneIsSunken)
{
    for (const WORD wStyle : {WORD(1), WORD(kFrm3DLatched)}) {
        SCOPED_TRACE(wStyle);
        SboxCanvas canvas;
        CLanguageBox box;
        box.m_szText[0] = '\0';
        // A new box starts out marked for formatting. Clearing the mark keeps the text set here
        // from being rebuilt, so the pixels counted below belong to the frame.
        box.m_bNeedsFormat = FALSE;
        box.Place(20, 5, 60, 20, canvas.dib.hdc);
        box.SetFrameStyle(wStyle);
        RECT rc;
        box.GetRect(&rc, POINT{});
        box.Paint(canvas.dib.hdc, &rc);
        // A sunken frame puts the shadow on the top edge.
        const RECT rcTop = {rc.left + 2, rc.top, rc.right - 2, rc.top + 1};
        // The strip is one pixel high and stops 2 short of both ends, 56 of the 60 pixels, so the
        // corners and side edges do not count.
        const long nShadow = canvas.Count(rcTop, GetSysColor(COLOR_BTNSHADOW));
        if (wStyle == 1)
            EXPECT_EQ(nShadow, 0);
        else
            EXPECT_GT(nShadow, 0);
    }
}

TEST(StatusBox, AnIconIsItsKindsCellOfTheStrip)
{
    // p is how far the picture shifts right and down: 0 for the plain style, 1 for a latched box.
    struct ROW {
        WORD wStyle;
        int p;
    } rows[] = {{1, 0}, {kFrm3DLatched, 1}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.p);
        SboxCanvas c;
        CPrinterBox box;   // kind 10, icon mode
        box.Place(30, 10, kStatusBoxAutoWidth, 17, c.dib.hdc);
        // The pixel loop reads the strip directly, so the test cannot go on without it.
        ASSERT_NE(CStatusBox::IconStrip(), nullptr) << "bitmap 7370 is in the resources";
        box.m_wFrameStyle = row.wStyle;
        box.DrawIcon(c.dib.hdc, box.Kind());
        // Every drawn pixel is the strip's pixel of the kind's cell; key pixels leave the face.
        int cDrawn = 0;
        for (int y = 0; y < kStatusBoxCellHeight; ++y)
            for (int x = 0; x < kStatusBoxCellWidth; ++x) {
                // The cells are stacked downwards, 16 rows to a kind, so kind 10 starts at row 160
                // of the strip.
                const COLORREF crStrip = PixAt(CStatusBox::IconStrip(), x, kStatusBoxPrinter * 16 + y);
                // The picture begins one pixel inside the box's corner plus the shift: for the box
                // at 30, 10 that is 31, 11 when plain and 32, 12 when latched.
                const uint32_t v = c.dib.At(30 + row.p + 1 + x, 10 + row.p + 1 + y);
                const COLORREF crDrawn = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
                if (crStrip == kStatusBoxKeyColour) {
                    EXPECT_EQ(crDrawn, GetSysColor(COLOR_BTNFACE)) << x << "," << y;
                } else {
                    EXPECT_EQ(crDrawn, crStrip) << x << "," << y;
                    ++cDrawn;
                }
            }
        // A cell made up of key pixels alone would pass the loop with nothing drawn; this rules
        // that out.
        EXPECT_GT(cDrawn, 10);
    }
}

TEST(StatusBox, TheFactoryMakesKindsZeroToEighteenInTheirModes)
{
    // 1: made as a text box.
    const int aTextMode[kStatusBoxKinds] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0};
    for (int nKind = 0; nKind < kStatusBoxKinds; ++nKind) {
        SCOPED_TRACE(nKind);
        // The caller owns the box the factory returns, so the pointer deletes it at the end of the
        // round. Kinds 0, 5, 12, 14, 15 and 17 are the ones made as text boxes.
        std::unique_ptr<CStatusBox> pBox(FrmCreateStatusBox(nKind));
        ASSERT_NE(pBox, nullptr);
        EXPECT_EQ(pBox->Kind(), nKind);
        EXPECT_EQ(pBox->m_nMode, aTextMode[nKind]);
        // No Place has run yet, so 50 is the width a box has from its making.
        EXPECT_EQ(pBox->Width(), 50);
        EXPECT_EQ(pBox->m_wFrameStyle, 1);
        EXPECT_TRUE(pBox->m_bNeedsFormat);
    }
    // 19 equals kStatusBoxKinds, the first number past the last kind, so it checks the upper bound
    // exactly; -1 checks the lower one.
    for (const int nKind : {19, 20, -1})
        EXPECT_EQ(FrmCreateStatusBox(nKind), nullptr) << nKind;
}

TEST(StatusBox, NamesAndHintsByKind)
{
    struct ROW {
        int nKind;
        UINT uName;
        UINT uHint;
    } rows[] = {{0, 2464, 2483}, {3, 5922, 2493}, {4, 2463, 2482}, {12, 2462, 2481}, {16, 2479, 2499},
                {18, 2467, 2486}, {19, 0, 0}, {-1, 0, 0}, {255, 0, 0}};
    // Kinds outside 0 to 18 answer 0 for both ids instead of reading past the tables.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nKind);
        EXPECT_EQ(FrmStatusBoxNameId(row.nKind), row.uName);
        EXPECT_EQ(FrmStatusBoxHintId(row.nKind), row.uHint);
    }
    // The rows above check a sample of ids; this loop goes through all the kinds and makes sure
    // their ids lead to real strings in the resource file.
    for (int nKind = 0; nKind < kStatusBoxKinds; ++nKind) {
        SCOPED_TRACE(nKind);
        EXPECT_FALSE(SboxString(FrmStatusBoxNameId(nKind)).empty());
        EXPECT_FALSE(SboxString(FrmStatusBoxHintId(nKind)).empty());
    }
}

TEST(StatusBox, TheGreyCopyKeepsTheKeyAndGreysTheRest)
{
    DibDc src(4, 2);
    const uint32_t aPixels[8] = {0xC0C0C0, 0xFF0000, 0x00FF00, 0x000000, 0xFFFFFF, 0xC0C0C0, 0x0000FF, 0x808080};
    // The pixels fill the bitmap row by row: index 3 is the black one at 3, 0 and index 4 the
    // white one at 0, 1.
    for (int i = 0; i < 8; ++i)
        src.At(i % 4, i / 4) = aPixels[i];
    // GDI lets a bitmap be selected into one context at a time, so it is taken out of this one
    // before the call gets it.
    SelectObject(src.hdc, src.hOld);   // the bitmap is read, not drawn into
    const HBITMAP hGrey = CtlCreateDisableBitmap(4, 2, src.hbm, kStatusBoxKeyColour, 0);
    ASSERT_NE(hGrey, nullptr);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const COLORREF cr = PixAt(hGrey, i % 4, i / 4);
        if (aPixels[i] == 0xC0C0C0) {
            EXPECT_EQ(cr, kStatusBoxKeyColour);
            continue;
        }
        // A grey that came out equal to the key colour would be taken for background when the copy
        // is drawn, leaving a hole in the icon.
        EXPECT_NE(cr, kStatusBoxKeyColour);
        // Equal red, green and blue are what make the pixel grey, whatever its brightness.
        EXPECT_EQ(GetRValue(cr), GetGValue(cr));
        EXPECT_EQ(GetGValue(cr), GetBValue(cr));
        EXPECT_GE(GetRValue(cr), 0x80) << "lightened toward the face";
    }
    EXPECT_LT(GetRValue(PixAt(hGrey, 3, 0)), GetRValue(PixAt(hGrey, 0, 1))) << "black stays darker than white";
    DeleteObject(hGrey);
    // The bitmap goes back into its context, so src is left as it was made when it goes out of
    // scope.
    SelectObject(src.hdc, src.hbm);
    EXPECT_EQ(CtlCreateDisableBitmap(4, 2, nullptr, kStatusBoxKeyColour, 0), nullptr);
}

}  // namespace
