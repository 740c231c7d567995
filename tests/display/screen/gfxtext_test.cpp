// Tests of the size-attribute scaling of text in graphics and of the shape object's four answers
// over a fake shape object.
#include "display/screen/gfxtext.h"

#include "boxes/drawobj/drawobj.h"
#include "support/drawboxes.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/shapekit/seams.h"
#include "platform/maker/wres/wres.h"
#include "support/seamcalls.h"
#include "support/dlgsupport.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/win/wingdi.h"
#include "support/pixels.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Times New Roman at 200 document units (12 points).
OFTFontDescriptor TimesAt200()
{
    // Value-initialising the descriptor leaves the fields not set here at zero, so each test that
    // asks for this font passes the same descriptor.
    OFTFontDescriptor d{};
    Q6azTowzN(d.szFace, "Times New Roman", kOftFaceChars);
    d.fSize = 200;
    d.nSizeUnits = kOftSizeUnitsQMU;
    return d;
}

// The rows use small values so that integer truncation shows. For one and a half, 7 / 2 gives 3
// and the result is 10, where rounding 10.5 would give 11. The three fine bits all take 10 to 6.
// When double and small are both set the answer is 20, so the bits are tested in an order and
// their factors are not combined. Bit 0x80 leaves the value unchanged.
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
    // Width and height differ so that a mix-up shows: the first call must read the width, 7 + 3 =
    // 10, and the second the height, 20 + 10 = 30.
    GFXTEXTOBJ obj{};
    obj.width = 7;
    obj.height = 20;
    obj.sizeAttrs = kGfxSizeOneHalf;
    EXPECT_EQ(DspScaleBySizeAttr(obj), 10);
    EXPECT_EQ(DspScaleHeightBySizeAttr(obj), 30);
}

// The answer joins two sources, the device's TEXTCAPS bits and the type of the font. The object
// has no device here, so only the font separates an answer of 0 from the full set of flags.
TEST(GfxTextCaps, TheDevicesTextCapsAndTheFontsType)
{
    GFXTEXTOBJ obj{};
    EXPECT_EQ(DspGfxTextCaps(obj), 0) << "no font";
    COFTDocument doc{nullptr, nullptr};
    const OFTFontDescriptor d = TimesAt200();
    obj.font = doc.GetActualFont(d, 0);
    ASSERT_NE(obj.font, nullptr);
    EXPECT_EQ(DspGfxFontType(obj.font), kGfxFontOutline);
    // This checks a precondition of the next expectation: the display itself must report these
    // three bits. On a display that lacks one of them this line fails too, which points to the
    // environment and not to the function.
    EXPECT_EQ(GetDeviceCaps(nullptr, TEXTCAPS) & (TC_CR_90 | TC_CR_ANY | TC_SA_CONTIN),
              TC_CR_90 | TC_CR_ANY | TC_SA_CONTIN);
    EXPECT_EQ(DspGfxTextCaps(obj), kGfxCapsTurnAny | kGfxCapsTurn90 | kGfxCapsScalable);
}

// Each advance is the difference between two rounded positions, not a rounded width. The running
// sums 20, 40, 60 become 10.4, 20.8, 31.2 and round to 10, 21, 31, so the advances are 10, 11, 10.
// Rounding errors therefore do not add up: the last position is 200 x 0.52 = 104, while ten widths
// rounded singly would end at 100.
TEST(GfxDrawText, AdvancesComeFromTransformedRunningSums)
{
    CGIWINDISPLAY device;
    device.TfmScale(0.52, 0.52);   // 20 units: 10.4 device units
    const std::vector<LONG> design(10, 20);
    std::vector<int> advances(10, 0);
    DspGfxDeviceAdvances(device, 0, 0, design.data(), 10, advances.data());
    EXPECT_EQ(std::accumulate(advances.begin(), advances.end(), 0), 104) << "not 10 x 10";
    EXPECT_EQ(advances[0], 10);
    EXPECT_EQ(advances[1], 11) << "20.8 rounds to 21";

    // The codes count quarter turns and the results are tenths of a degree, the unit GDI uses for
    // a font's escapement, so code 3 gives 3 x 900 = 2700.
    const struct {
        BYTE code;
        int tenths;
    } turns[] = {{0, 0}, {1, 900}, {2, 1800}, {3, 2700}};
    for (const auto& t : turns)
        EXPECT_EQ(DspGfxEscapement(t.code), t.tenths) << int(t.code);
}

// The return value is a status, 0 for drawn and 1 for refused. The first part checks the pixels
// and that the DC's state is put back; the later parts change the font, the scale or the device of
// the same object, so their order matters.
TEST(GfxDrawText, AStringIsDrawnInTheTextFillColourWithAFontMadeForTheCall)
{
    COFTDocument doc{nullptr, nullptr};
    const OFTFontDescriptor d = TimesAt200();
    DibDc dc(200, 100);
    dc.Fill(0xFFFFFF);
    CGIWINDISPLAY device;
    device.BindDC(dc.hdc);
    device.ColorSetRgbt(200, 0, 0, 0, 1, kGiSlotTextFill, 0);
    device.ColorSetRgbt(200, 0, 0, 0, 1, kGiSlotTextOutline, 0);   // a plain fill: GDI draws it
    GFXTEXTOBJ obj{};
    obj.device = &device;
    obj.font = doc.GetActualFont(d, 0);
    obj.percent = 100;
    obj.height = 150;   // a font 50 pixels high
    ASSERT_NE(obj.font, nullptr);
    const std::u16string text = u"HH";
    const LONG advances[] = {60, 60};
    // A colour that is neither the DC's default black nor the red of the fill. Finding it again
    // after the call shows that the old colour was restored and not just set to some default.
    SetTextColor(dc.hdc, RGB(1, 2, 3));
    EXPECT_EQ(DspGfxDrawText(obj, 10, 70, reinterpret_cast<const WCHAR*>(text.c_str()), 2, GFXTEXTXFORM{0}, advances), 0);
    // GDI may batch its drawing calls, so the batch must be flushed before the bitmap's memory is
    // read directly.
    GdiFlush();
    long nRed = 0;
    for (int yy = 0; yy < dc.cy; ++yy)
        for (int xx = 0; xx < dc.cx; ++xx) {
            const uint32_t v = dc.At(xx, yy);
            // The thresholds allow for smoothed glyph edges. A white background pixel has a green
            // part of 255 and fails the second condition, so the white ground does not add to the
            // count.
            nRed += ((v >> 16) & 0xFF) > 150 && ((v >> 8) & 0xFF) < 80 ? 1 : 0;
        }
    EXPECT_GT(nRed, 50L) << "the text in the text-fill colour";
    EXPECT_EQ(GetTextColor(dc.hdc), RGB(1, 2, 3)) << "the DC's colour is back";
    EXPECT_EQ(GetTextAlign(dc.hdc) & TA_UPDATECP, 0u);
    EXPECT_EQ(GetBkMode(dc.hdc), OPAQUE);

    // 255 characters are refused; a font without metrics cannot be made.
    const std::u16string longText(255, u'a');
    EXPECT_EQ(DspGfxDrawText(obj, 0, 0, reinterpret_cast<const WCHAR*>(longText.c_str()), 255, GFXTEXTXFORM{0}, nullptr), 1);
    // A default-constructed font has no metrics to make a GDI font from. It stays in the object
    // for the next two scale checks, where success can therefore come only from the path that
    // makes no font.
    CActualFont bare;
    obj.font = &bare;
    EXPECT_EQ(DspGfxDrawText(obj, 0, 0, reinterpret_cast<const WCHAR*>(text.c_str()), 2, GFXTEXTXFORM{0}, nullptr), 1);
    // At the size the font was made for (200 units at the display's resolution: 1200 / 96 gives
    // 13 units a pixel, so 15 pixels) the DC's own font writes the string: no font is made.
    ASSERT_EQ(GetDeviceCaps(dc.hdc, LOGPIXELSY), 96);
    // 200 units x 0.075 = 15 pixels, which is the size the DC's own font is accepted for.
    device.TfmScale(0.075, 0.075);
    EXPECT_EQ(DspGfxDrawText(obj, 0, 0, reinterpret_cast<const WCHAR*>(text.c_str()), 2, GFXTEXTXFORM{0}, nullptr), 0);
    // The further scaling moves the text away from 15 pixels, so a font has to be made again, and
    // with the bare font that fails.
    device.TfmScale(2.0, 2.0);
    EXPECT_EQ(DspGfxDrawText(obj, 0, 0, reinterpret_cast<const WCHAR*>(text.c_str()), 2, GFXTEXTXFORM{0}, nullptr), 1);

    // A device without a DC of its own draws on a display DC of its own.
    CGIBASE* pBase = giBaseCreate();
    ASSERT_NE(pBase, nullptr);
    obj.device = pBase;
    // The object still points at the bare font, so the real one has to be put back before a
    // successful draw can be expected.
    obj.font = doc.GetActualFont(d, 0);
    EXPECT_EQ(DspGfxDrawText(obj, 0, 0, reinterpret_cast<const WCHAR*>(text.c_str()), 2, GFXTEXTXFORM{1}, nullptr), 0);
    // The test owns the device it created. The object keeps the old pointer after this, so it must
    // not be used for another draw.
    giBaseDelete(pBase);
}

// The names of the graphics calls logged, without their arguments, and the full lines of one name.
std::vector<std::string> CallNames(const CGIBASE& device)
{
    std::vector<std::string> v;
    // For an entry without a bracket, find returns npos and substr then keeps the whole entry, so
    // such a name is not lost.
    for (const std::string& c : device.CallLog())
        v.push_back(c.substr(0, c.find('(')));
    return v;
}

// GDI draws the string when the fill is plain and the outline has the fill's colour. Another kind
// of fill, or an outline of a different colour, sends each character through a path of its own as
// a region, unless the object's outline field is -1. The expected RgnDraw argument depends on
// whether the outline has its own colour.
TEST(GfxDrawText, FillsGdiCannotShowGoThroughGlyphOutlines)
{
    COFTDocument doc{nullptr, nullptr};
    const OFTFontDescriptor d = TimesAt200();
    DibDc dc(100, 100);
    dc.Fill(0xFFFFFF);
    const std::u16string text = u"HI";
    const struct {
        const char* name;
        BYTE fillKind;
        bool fOutlineColour;
        signed char outline;
        WORD percent;
        bool fOutlines;
        const char* rgnDraw;
        const char* scale;
    } rows[] = {
        {"a plain fill: GDI", kGiFillPlain, false, 0, 100, false, nullptr, nullptr},
        {"a gradient: outlines, filled", kGiFillGradient, false, 0, 100, true, "RgnDraw(8192)", nullptr},
        {"a pattern with an outline colour", kGiFillPattern, true, 0, 100, true, "RgnDraw(40960)", nullptr},
        {"an outline colour alone", kGiFillPlain, true, 0, 50, true, "RgnDraw(40960)", "TfmScaleInt(100, 50, 100, 50)"},
        {"the object forbids outlines", kGiFillGradient, false, -1, 100, false, nullptr, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        dc.Fill(0xFFFFFF);
        CGIWINDISPLAY device;
        device.BindDC(dc.hdc);
        device.ColorSetRgbt(0, 0, 200, 30, 1, kGiSlotTextFill, 0);
        // Without an outline colour of its own the outline slot gets the same 0, 0, 200 as the
        // fill. Equal colours are what makes the row count as having no separate outline.
        device.ColorSetRgbt(r.fOutlineColour ? 200 : 0, 0, r.fOutlineColour ? 0 : 200, 0, 1, kGiSlotTextOutline, 0);
        device.SetTextFillKind(r.fillKind);
        // Recording starts after the colours and the fill kind are set. The checks on the first
        // and last log entries rely on this, since the setup calls would otherwise stand at the
        // front of the log.
        device.SetRecording(true);
        GFXTEXTOBJ obj{&device, doc.GetActualFont(d, 0), 0, r.percent, r.outline, 150, 150};
        ASSERT_NE(obj.font, nullptr);
        EXPECT_EQ(DspGfxDrawText(obj, 10, 80, reinterpret_cast<const WCHAR*>(text.c_str()), 2, GFXTEXTXFORM{0}, nullptr), 0);
        const std::vector<std::string> names = CallNames(device);
        const long nRegions = std::count(names.begin(), names.end(), "RgnOpen");
        EXPECT_EQ(nRegions, r.fOutlines ? 2 : 0) << "one region a character";
        // The rows drawn by GDI stop here. Their rgnDraw is null, and building a std::string from
        // a null pointer below would be undefined behaviour.
        if (!r.fOutlines)
            continue;
        EXPECT_GE(std::count(names.begin(), names.end(), "Polyline"), 2) << "H and I are straight lines";
        // One move goes to the start of the string and one follows each of the two characters, 1 +
        // 2 = 3, so the last character is also followed by its advance.
        EXPECT_EQ(std::count(names.begin(), names.end(), "TfmTranslate"), 3) << "to the start, then by each advance";
        EXPECT_EQ(std::count(device.CallLog().begin(), device.CallLog().end(), std::string(r.rgnDraw)), 2);
        EXPECT_EQ(names.front(), "ColorSetRgbt") << "opaque while drawn";
        // The fill was set with a transparency of 30. The draw first sets the same colour with 0,
        // and its last logged call sets 30 again.
        EXPECT_EQ(device.CallLog().front(), "ColorSetRgbt(0, 0, 200, 0, 1, 1)");
        EXPECT_EQ(device.CallLog().back(), "ColorSetRgbt(0, 0, 200, 30, 1, 1)") << "the transparency back";
        if (r.scale != nullptr) {
            // The percentage is applied once for the whole string. A second call would scale the
            // second character again on top of the first scaling.
            EXPECT_EQ(std::count(device.CallLog().begin(), device.CallLog().end(), std::string(r.scale)), 1);
        }
        EXPECT_EQ(device.FillMethod(), 0) << "the fill method back";
        GdiFlush();
        long nFilled = 0;
        for (int yy = 0; yy < dc.cy; ++yy)
            for (int xx = 0; xx < dc.cx; ++xx)
                nFilled += (dc.At(xx, yy) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        EXPECT_GT(nFilled, 20L) << "the glyph regions are drawn";
        EXPECT_EQ(device.nPushed, 0) << "the transform popped";
    }
}

// The last DC and font are remembered in the global g_dspGfxFont, and a select with the same pair
// returns 0 without touching the DC. Code that puts another font into the DC must therefore forget
// the pair, or the next string is drawn in the wrong font.
TEST(GfxSelectFont, TheFontIsSelectedOnceForADcAndReleasedToTheStockFont)
{
    DibDc dc(8, 8);
    CGIWINDISPLAY device;
    device.BindDC(dc.hdc);
    COFTDocument doc{nullptr, nullptr};
    CActualFont* pFont = doc.GetActualFont(TimesAt200(), 0);
    ASSERT_NE(pFont, nullptr);
    const HFONT hFont = oftdocGetFontHandle(nullptr, pFont);
    ASSERT_NE(hFont, nullptr) << "the font library makes the actual font's GDI font";
    EXPECT_EQ(oftdocGetFontHandle(&doc, pFont), hFont) << "made once and kept";
    CActualFont& font = *pFont;
    GFXTEXTOBJ obj{&device, &font, 0, 100, 0, 0, 0};
    EXPECT_EQ(DspGfxSelectFont(GFXTEXTOBJ{}), 1) << "no DC or font";
    ASSERT_EQ(DspGfxSelectFont(obj), 0);
    EXPECT_EQ(GetCurrentObject(dc.hdc, OBJ_FONT), hFont);
    EXPECT_EQ(g_dspGfxFont.hdc, dc.hdc);
    EXPECT_EQ(g_dspGfxFont.font, &font);
    // The cached pair is not selected again.
    SelectObject(dc.hdc, GetStockObject(SYSTEM_FONT));
    ASSERT_EQ(DspGfxSelectFont(obj), 0);
    EXPECT_NE(GetCurrentObject(dc.hdc, OBJ_FONT), hFont);
    // Forgetting clears the pair and leaves the DC as it is, whereas releasing also puts the stock
    // font into the DC.
    DspGfxForgetFont();
    ASSERT_EQ(DspGfxSelectFont(obj), 0);
    EXPECT_EQ(GetCurrentObject(dc.hdc, OBJ_FONT), hFont) << "forgotten: selected again";
    DspGfxReleaseFont();
    EXPECT_EQ(GetCurrentObject(dc.hdc, OBJ_FONT), GetStockObject(ANSI_VAR_FONT));
    EXPECT_EQ(g_dspGfxFont.hdc, nullptr);

    // The brackets of a text run: the begin forgets the pair, so the run's first string selects
    // its font again even where something else was put into the DC in between; the end puts
    // the stock font back into the DC the run drew on.
    ASSERT_EQ(DspGfxSelectFont(obj), 0);
    SelectObject(dc.hdc, GetStockObject(SYSTEM_FONT));
    DspTextRunBegin();
    EXPECT_EQ(g_dspGfxFont.hdc, nullptr);
    EXPECT_EQ(g_dspGfxFont.font, nullptr);
    ASSERT_EQ(DspGfxSelectFont(obj), 0);
    EXPECT_EQ(GetCurrentObject(dc.hdc, OBJ_FONT), hFont);
    DspTextRunEnd();
    EXPECT_EQ(GetCurrentObject(dc.hdc, OBJ_FONT), GetStockObject(ANSI_VAR_FONT));
    EXPECT_EQ(g_dspGfxFont.hdc, nullptr);
    // The pair is already empty here, so a second end has no DC to act on and the system font must
    // stay. The global also holds no handle of this DC once the test is over.
    SelectObject(dc.hdc, GetStockObject(SYSTEM_FONT));
    DspTextRunEnd();
    EXPECT_EQ(GetCurrentObject(dc.hdc, OBJ_FONT), GetStockObject(SYSTEM_FONT)) << "no run drew: nothing to release";
}

// The scale is the port's width divided by that of the wider text: 550 / 1100 = 0.5. Positions are
// then computed in the scaled space, where the port measures 1100 by 1200. The wider text starts
// at 0 and the 600 wide one at 250, while the rows lie half a line height of 240 above and below
// the middle, at 480 and 720.
TEST(GfxPlaceholder, TwoTextsAreScaledToTheViewPortAndCentred)
{
    EXPECT_STREQ(DspPlaceholderFace(nullptr), "Times New Roman Regular");
    EXPECT_STREQ(DspPlaceholderFace("EN"), "Times New Roman Regular");
    EXPECT_STREQ(DspPlaceholderFace("XX"), "Times New Roman Regular") << "no row: the default";

    // Two texts of 11 and 6 characters, laid out 100 units a character.
    const UINT uFirst = 7001;
    const UINT uSecond = 7002;
    ASSERT_TRUE(WresTestUseModules({RESMODULE{kWresModuleLanguage, {{uFirst, "Cannot show"}, {uSecond, "Image."}}}},
                                   "placeholder.qrs"));
    const LONG n = 11;
    g_skTextSeams = SKTEXTSEAMS{};
    g_skTextSeams.lCharWidth = 100;
    g_skTextSeams.lLineHeight = 240;
    CGIWINDISPLAY device;
    device.SetMaxExtent(50 * n, 600);   // the text is twice as wide as the port: scale 1/2
    device.SetRecording(true);
    EngSeamCallsClear();
    DspGfxDrawPlaceholder(&device, uFirst, uSecond);
    std::vector<LONG> xs;
    std::vector<LONG> ys;
    // The seam logs the horizontal and vertical positions as separate calls, so they are gathered
    // into two lists, each in drawing order: first text, then second.
    for (const SEAMCALL& c : EngSeamCalls()) {
        if (std::string(c.pszName) == "SkDrawText")
            xs.push_back(c.lValue);
        if (std::string(c.pszName) == "SkDrawTextY")
            ys.push_back(c.lValue);
    }
    EXPECT_EQ(xs, (std::vector<LONG>{0, (1100 - 600) / 2})) << "the wider text as wide as the scaled port";
    // The port is 1200 high in the scaled space: the first line's centre at 600, the second below.
    EXPECT_EQ(ys, (std::vector<LONG>{600 - 120, 600 + 120}));
    EXPECT_EQ(std::count(device.CallLog().begin(), device.CallLog().end(), std::string("TfmScale(0.5, 0.5)")), 1);
    EXPECT_EQ(device.nPushed, 0) << "the transform is back";

    // Without a view port nothing is drawn.
    CGIWINDISPLAY empty;
    EngSeamCallsClear();
    DspGfxDrawPlaceholder(&empty, uFirst, uSecond);
    // The log was cleared just before, and -1 is the answer when no such call was made.
    EXPECT_EQ(EngSeamLastValue("SkDrawText"), -1);
    WresReset();
}

TEST(GfxTextHooks, TheTableHoldsTheHooksInTheInterfacesOrder)
{
    const DSPGFXTEXTHOOKS& hooks = DspGfxTextHooks();
    EXPECT_EQ(hooks.pfnTextCaps, &DspGfxTextCaps);
    EXPECT_EQ(hooks.pfnDrawText, &DspGfxDrawText);
    // The reserved slot is null, so a caller must not call through it.
    EXPECT_EQ(hooks.pReserved, nullptr);
    EXPECT_EQ(hooks.pfnSelectFont, &DspGfxSelectFont);
    EXPECT_EQ(hooks.pfnTextCaps(GFXTEXTOBJ{}), 0) << "through the table: no font";
}

// The answers are set by the test through state and flags. The two offsets have different values
// so that swapping them would show, and asked keeps the last index passed to FlagByte.
class FakeShape : public CShape {
public:
    FakeShape() : CShape(kSkTypeRectangle, RECT{0, 0, 100, 100}) {}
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

// The shape is made current but is not put under edit, and the offsets test relies on that
// difference. It is declared before the boxes, so it is destroyed after them and their pointer to
// it stays valid.
class GfxShapeAnswers : public ::testing::Test {
protected:
    void SetUp() override { boxes.SetCurrent(&shape); }
    FakeShape shape;
    TestDrawBoxes boxes;
};

// The state is decided first: an active shape gives 72 whatever its flags. Otherwise the base is
// 32, and 0x40 is added when bit 0x10 is clear, which gives 96 for turning text.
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
    // The index starts at 0, so a 1 shows that the flag byte was really asked for, and with this
    // index.
    EXPECT_EQ(shape.asked, 1);
}

// The first answer depends on the state alone, 2 or 3. The second is 4 when active and otherwise 3
// or 1 by the flag. The third is 3 only for an active shape with kind 4, which is why the inactive
// rows use kind 4 too and still expect 0.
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
        // Starting at -1, which no row expects, makes an output that was never written fail the
        // check.
        int a = -1, b = -1, c = -1;
        EXPECT_EQ(DspShapeTextModes(r.flag, r.kind, &a, &b, &c), 0);
        EXPECT_EQ(a, r.a);
        EXPECT_EQ(b, r.b);
        EXPECT_EQ(c, r.c);
    }
    LONG pair[2] = {-1, -1};
    // The pointer starts non-null so that the null expected afterwards must have been written by
    // the call.
    void* p = &pair;
    EXPECT_EQ(DspShapeDefaultMetrics(pair, &p), 0);
    EXPECT_EQ(pair[0], 0);
    EXPECT_EQ(pair[1], 60);
    EXPECT_EQ(p, nullptr);

    WORD x = 0, y = 0;
    EXPECT_EQ(DspShapeGetOffsets(&x, &y), 1) << "no shape edited";
    EXPECT_EQ(x, 0);
    // The same shape was current all along and the call still failed. Only being under edit makes
    // its offsets available.
    boxes.SetUnderEdit(&shape);
    EXPECT_EQ(DspShapeGetOffsets(&x, &y), 0);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 22);
}

}  // namespace
