// Tests of the symbols of hidden codes (slots 56 and 57) and the code icons (slot 63).
#include "display/screen/symbols.h"

#include "display/screen/icons.h"
#include "display/screen/screenctx.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/sysinfo.h"
#include "support/dlgsupport.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Draws symbols and icons into a white 64 by 48 bitmap and judges them by the pixels that are no
// longer white. One document unit is one pixel here, so a pen position can be read straight off as
// a bitmap coordinate. SetUp loads the icon bitmaps from the source tree as the only resource
// module before it binds the view. The drawing tests rely on the bitmap being white at the start,
// while the lookup tables need no pixels.
class ScreenSymbolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DspResetScreenSettings();
        DspScreenReset();
        PlatSysInfoReset();
        std::ifstream in(QM_SOURCE_DIR "/res/en/bitmaps.txt", std::ios::binary);
        const std::string strSource((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        RESMODULE bitmaps{0x102, {}};
        std::string strErrors;
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs, so
        // it has to cope with a view that was not bound.
        ASSERT_TRUE(ResParseSource(strSource, "bitmaps.txt", bitmaps.texts, strErrors)) << strErrors;
        ASSERT_TRUE(WresTestUseModules({bitmaps}, "bitmaps.qrs"));
        m_view.scaleH = {1, 1, 1};
        m_view.scaleV = {1, 1, 1};
        m_view.wZoom = 100;
        m_view.wMarkerWidth = 16;
        m_view.wMarkerHeight = 16;
        m_dc.Fill(0xFFFFFF);
        DspScreenBind(&m_view, m_dc.hdc);
    }
    void TearDown() override
    {
        DspFreeSymbolStrips();
        DspScreenReset();
        DspResetScreenSettings();
        OftClearTestFaces();
        WresReset();
        g_vw.pDrawView = nullptr;
    }
    long NotWhite()
    {
        // GDI may batch its drawing, so the flush must come before the bitmap's bits are read. The
        // result is 3072 less the white pixels; anything drawn in white goes uncounted.
        GdiFlush();
        return 64L * 48 - PixCount(m_dc.hbm, RECT{0, 0, 64, 48}, RGB(255, 255, 255));
    }
    VIEWSTATE m_view{};
    DibDc m_dc{64, 48};
};

TEST_F(ScreenSymbolTest, CodesChooseTheirCellInTheStrip)
{
    // Cell 0 is a real cell and -1 means no symbol. The subgroup can decide: 0xD0 gives cell 90
    // with subgroup 1, cell 0 with 4 and none with 2.
    const struct {
        DWORD code;
        UINT subgroup;
        int cell;
    } rows[] = {
        {0x20, 0, 70}, {0xCF, 0, 90}, {0xD0, 1, 90}, {0xCC, 0, 0}, {0xD0, 4, 0}, {0xD4, 4, 50}, {0xD4, 5, 50},
        {0x82, 0, 60}, {0x83, 0, 60}, {0xD1, 4, 80}, {0xD1, 5, 80}, {0xE0, 0x00, 10}, {0xE0, 0x13, 10},
        {0xE0, 0x18, 10}, {0xE0, 0x50, 10}, {0xE0, 0x90, 10}, {0xE0, 0xD0, 10}, {0xE0, 0x80, 20},
        {0xE0, 0x30, 30}, {0xE0, 0x3F, 30}, {0xE0, 0x40, 40}, {0xE0, 0x48, 40}, {0xE0, 0x20, -1},
        {0xD0, 2, -1}, {0xD4, 6, -1}, {0x41, 0, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.code << "/" << r.subgroup);
        EXPECT_EQ(DspSymbolCellOffset(r.code, r.subgroup), r.cell);
        m_view.bShowCodes = 1;
        // The test is for 0 or more, since 0xCC sits in cell 0 and must still count as shown. With
        // bShowCodes off, even codes that have a cell answer 0.
        EXPECT_EQ(DspScreenShowsCodeAsSymbol(r.code, r.subgroup), r.cell >= 0 ? 1 : 0);
        m_view.bShowCodes = 0;
        EXPECT_EQ(DspScreenShowsCodeAsSymbol(r.code, r.subgroup), 0);
    }
}

TEST_F(ScreenSymbolTest, TheSpaceSymbolIsASquareOfTheAscentLessOneOnTheBaseline)
{
    OFTTESTFACE f;
    f.strName = "QM Symbol Face";
    f.sets = {0};
    OftRegisterTestFace(f);
    COFTDocument doc{nullptr, nullptr};
    doc.AssociateResolution(96, 96);
    OFTFontDescriptor d{};
    // The face name takes 16-bit characters, so it is widened one by one; the zeroed descriptor
    // supplies the terminator.
    for (size_t i = 0; i < f.strName.size(); ++i)
        d.szFace[i] = static_cast<WCHAR16>(f.strName[i]);
    d.fSize = 200;
    d.nSizeUnits = kOftSizeUnitsQMU;
    m_view.draw.curFont = doc.GetActualFont(d, 0);
    ASSERT_NE(m_view.draw.curFont, nullptr);
    OFTMETRICS m{};
    QMFM q{};
    ASSERT_TRUE(doc.GetFontMetrics(m_view.draw.curFont, &m, &q, 0));
    const LONG a = m.nAscent;
    // An ascent of at least 3 gives a square of at least 2 by 2, so the two corners checked below
    // are different pixels.
    ASSERT_GT(a, 2);
    // With an ascent of 12 the square is 11 by 11, or 121 pixels: columns 10 to 20 and rows 19 to
    // 29, just above the baseline at 30. An ascent over 31 would run off the top and spoil the
    // count.
    m_view.draw.penX = 10;
    m_view.draw.penY = 30;

    // The three draws share one bitmap with no refill, so the first two must leave it white for
    // the last count to hold. Drawing follows fShowSymbols; bShowCodes stays 0 throughout.
    DspScreenDrawSymbol(0x20, 0);
    EXPECT_EQ(NotWhite(), 0) << "symbols are off";
    g_dspScreenSettings.fShowSymbols = TRUE;
    DspScreenDrawSymbol(0x41, 0);
    EXPECT_EQ(NotWhite(), 0) << "a code without a symbol";
    DspScreenDrawSymbol(0x20, 0);
    EXPECT_EQ(NotWhite(), (a - 1) * (a - 1)) << "the space cell is black all over";
    EXPECT_EQ(m_dc.At(10, 30 + 1 - a) & 0xFFFFFF, 0u) << "its top left corner";
    EXPECT_EQ(m_dc.At(10 + a - 2, 30 - 1) & 0xFFFFFF, 0u) << "its bottom right corner";
    EXPECT_EQ(m_dc.At(10, 30) & 0xFFFFFF, 0xFFFFFFu) << "nothing on the baseline row";
}

TEST_F(ScreenSymbolTest, CodeIconsByCode)
{
    const struct {
        WORD subgroup, group;
        WORD extra;
        WORD bitmap;
    } rows[] = {
        {9, 0xD4, 0, 7350}, {0x0E, 0xD4, 0, 7351}, {0x0F, 0xD4, 0, 7352}, {0x3A, 0xD4, 0, 7353},
        {0x3B, 0xD4, 0, 7354}, {0x14, 0xD3, 0, 7358}, {0x31, 0xD4, 0, 7359}, {4, 0xD3, 0, 7447},
        {6, 0xDD, 0, 7565}, {4, 0xDD, 0x09, 7520}, {4, 0xDD, 0x08, 7788}, {4, 0xDD, 0x28, 7789},
        {4, 0xDD, 0x38, 7790}, {4, 0xDD, 0x00, 7521}, {4, 0xDD, 0x07, 7528}, {4, 0xDD, 0x23, 7532},
        {4, 0xDD, 0x35, 7542}, {0x1D, 0xD4, 0, 7349}, {0xFF, 0xFF, 2, 7348}, {0xFF, 0xFF, 1, 7349},
        {0x20, 0xD4, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.bitmap);
        // The group is the low byte, the subgroup the next, and the extra value starts at bit 16:
        // {4, 0xDD, 0x09} becomes 0x904DD. The last row answers 0, meaning no icon of its own.
        const DWORD code = (static_cast<DWORD>(r.extra) << 16) | (r.subgroup << 8) | r.group;
        EXPECT_EQ(DspCodeIconBitmap(code), r.bitmap);
    }
    // Height 0 draws nothing; a known icon draws its bitmap, an unknown one the question mark.
    DspScreenDrawCodeIcon(4, 4, 16, 0, 0x09D4);
    EXPECT_EQ(NotWhite(), 0);
    DspScreenDrawCodeIcon(4, 4, 16, 16, 0x09D4);
    EXPECT_GT(NotWhite(), 10);
    // Without this refill the pixels of the first icon would satisfy the next check even if
    // nothing were drawn.
    m_dc.Fill(0xFFFFFF);
    DspScreenDrawCodeIcon(4, 4, 16, 16, 0x20D4);
    EXPECT_GT(NotWhite(), 10) << "the question-mark icon";
}

}  // namespace
