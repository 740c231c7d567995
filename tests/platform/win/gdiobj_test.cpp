// gdiobj_test.cpp: GDI objects as handles: what GetObject reports for each kind, stale and
// wrong handles, palettes and palette colours, device capabilities, masked transfers, bitmap
// bits, DrawText and glyph outlines.
#include "platform/win/dcwindow.h"
#include "platform/win/wingdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Each object is created with known values and read back through GetObject. All five handles must
// stay live until the closing loop, which deletes them and then uses the dead handles on purpose.
TEST(GdiObjects, GetObjectDescribesEachKind)
{
    HPEN hPen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
    LOGPEN lp{};
    // GetObject returns the number of bytes it wrote. The size is asserted first because the field
    // checks below would otherwise read a structure that is still all zeros.
    ASSERT_EQ(GetObjectA(hPen, sizeof(lp), &lp), static_cast<int>(sizeof(lp)));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));

    LOGBRUSH lbIn{BS_HATCHED, RGB(9, 8, 7), HS_CROSS};
    HBRUSH hbr = CreateBrushIndirect(&lbIn);
    LOGBRUSH lb{};
    ASSERT_EQ(GetObjectA(hbr, sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_HATCHED));
    EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));

    HFONT hf = CreateFontA(-13, 0, 900, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                           CLIP_STROKE_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN, "Times New Roman");
    LOGFONTA lf{};
    ASSERT_EQ(GetObjectA(hf, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfEscapement, 900);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
    // The font was made through the A call and is read here through the W call, so the face name
    // has to arrive as 16-bit characters.
    LOGFONTW lfw{};
    ASSERT_EQ(GetObjectW(hf, sizeof(lfw), &lfw), static_cast<int>(sizeof(lfw)));
    EXPECT_EQ(lfw.lfFaceName[0], u'T');

    // 13 pixels at one bit each need 13 bits, which round up to one 16-bit word, so a row takes 2
    // bytes.
    HBITMAP hbm = CreateBitmap(13, 5, 1, 1, nullptr);
    BITMAP bm{};
    ASSERT_EQ(GetObjectA(hbm, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 13);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidthBytes, 2);  // rows of a device-dependent bitmap are padded to words
    // With no buffer the call answers the size a caller has to provide.
    EXPECT_EQ(GetObjectA(hbm, 0, nullptr), static_cast<int>(sizeof(BITMAP)));

    // A user style alternates dash and gap lengths, here 4 on and 2 off. The count passed to
    // ExtCreatePen has to match this array's length.
    const DWORD style[] = {4, 2};
    LOGBRUSH lbPen{BS_SOLID, RGB(0, 0, 0), 0};
    HPEN hExt = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 3, &lbPen, 2, style);
    ASSERT_NE(hExt, nullptr);
    EXPECT_EQ(GetObjectType(hExt), static_cast<DWORD>(OBJ_EXTPEN));
    EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_SOLID, 3, &lbPen, 0, nullptr), nullptr);  // cosmetic is 1 wide

    // The casts give the braced list a single element type, which the range loop needs. None of
    // these objects was selected into a DC, so each deletion takes effect at once.
    for (HGDIOBJ h : {static_cast<HGDIOBJ>(hPen), static_cast<HGDIOBJ>(hbr), static_cast<HGDIOBJ>(hf),
                      static_cast<HGDIOBJ>(hbm), static_cast<HGDIOBJ>(hExt)}) {
        ASSERT_TRUE(DeleteObject(h));
        // A deleted handle answers "invalid" everywhere, never touching freed memory.
        EXPECT_EQ(GetObjectType(h), 0u);
        // lf serves only as scratch space here; the result must be 0 whatever kind the handle used
        // to be.
        EXPECT_EQ(GetObjectA(h, sizeof(lf), &lf), 0);
        EXPECT_FALSE(DeleteObject(h));
    }
}

TEST(GdiObjects, StockObjectsAndWrongKinds)
{
    struct Row {
        int index;
        DWORD type;
    } rows[] = {
        {WHITE_BRUSH, OBJ_BRUSH}, {NULL_BRUSH, OBJ_BRUSH},      {BLACK_PEN, OBJ_PEN},
        {NULL_PEN, OBJ_PEN},      {SYSTEM_FONT, OBJ_FONT},      {DEFAULT_GUI_FONT, OBJ_FONT},
        {ANSI_VAR_FONT, OBJ_FONT}, {DEFAULT_PALETTE, OBJ_PAL},  {DC_BRUSH, OBJ_BRUSH},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        HGDIOBJ h = GetStockObject(row.index);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GetStockObject(row.index), h);  // the same object every time
        EXPECT_EQ(GetObjectType(h), row.type);
    }
    // DeleteObject reports success on a system brush yet leaves it alive, so code that deletes
    // every brush it was given does no harm.
    HBRUSH hSys = GdiCreateSystemBrush(RGB(1, 1, 1));
    EXPECT_TRUE(DeleteObject(hSys));
    EXPECT_EQ(GetObjectType(hSys), static_cast<DWORD>(OBJ_BRUSH));  // system brushes stay
    // Index 9 is a gap in the stock numbering, and 99 lies past its end.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(99), nullptr);
    HDC hdc = CreateCompatibleDC(nullptr);
    // A palette is selected with SelectPalette, not SelectObject; a DC is no object to select.
    EXPECT_EQ(SelectObject(hdc, GetStockObject(DEFAULT_PALETTE)), nullptr);
    EXPECT_EQ(SelectObject(hdc, hdc), nullptr);
    // Here the DC argument itself is the wrong kind of handle: a brush cast to HDC must be
    // recognised by its type and refused.
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(GetStockObject(WHITE_BRUSH)), GetStockObject(BLACK_PEN)), nullptr);
    // The DC brush paints in the colour the DC gives it.
    HBITMAP hbm = CreateBitmap(2, 2, 1, 32, nullptr);
    SelectObject(hdc, hbm);
    SelectObject(hdc, GetStockObject(DC_BRUSH));
    // The colour is set after the brush was selected, so the brush has to take it from the DC when
    // it paints, not at selection.
    SetDCBrushColor(hdc, RGB(10, 20, 30));
    PatBlt(hdc, 0, 0, 2, 2, PATCOPY);
    EXPECT_EQ(GetPixel(hdc, 1, 1), RGB(10, 20, 30));
    DeleteDC(hdc);
    EXPECT_TRUE(DeleteObject(hbm));  // DeleteDC let go of it
}

TEST(GdiObjects, PalettesResolvePaletteColours)
{
    // LOGPALETTE already declares one entry, so room for three more is enough for the three filled
    // in below.
    std::vector<BYTE> buf(sizeof(LOGPALETTE) + 3 * sizeof(PALETTEENTRY));
    auto* plp = reinterpret_cast<LOGPALETTE*>(buf.data());
    plp->palVersion = 0x300;
    plp->palNumEntries = 3;
    plp->palPalEntry[0] = PALETTEENTRY{10, 0, 0, 0};
    plp->palPalEntry[1] = PALETTEENTRY{0, 200, 0, 0};
    plp->palPalEntry[2] = PALETTEENTRY{0, 0, 250, 0};
    HPALETTE hPal = CreatePalette(plp);
    ASSERT_NE(hPal, nullptr);
    WORD n = 0;
    // For a palette GetObject yields only the entry count, a 16-bit value, hence 2 bytes.
    EXPECT_EQ(GetObjectA(hPal, sizeof(n), &n), 2);
    EXPECT_EQ(n, 3);
    PALETTEENTRY pe[3]{};
    // Five entries are asked for from index 1, but only 1 and 2 exist, so two come back and the
    // three slots of pe suffice. pe[0] is therefore palette entry 1.
    EXPECT_EQ(GetPaletteEntries(hPal, 1, 5, pe), 2u);
    EXPECT_EQ(pe[0].peGreen, 200);
    // By squared distance entry 1 is 100 + 100 = 200 away, while entry 0 is 36300 and entry 2 is
    // 93700 away.
    EXPECT_EQ(GetNearestPaletteIndex(hPal, RGB(0, 190, 10)), 1u);

    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP hbm = CreateBitmap(4, 1, 1, 32, nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    HPALETTE hOldPal = SelectPalette(hdc, hPal, FALSE);
    EXPECT_EQ(hOldPal, GetStockObject(DEFAULT_PALETTE));
    EXPECT_NE(RealizePalette(hdc), GDI_ERROR);
    // SetPixel returns the colour it really set, which shows how each palette form resolved: an
    // index looks up the selected palette, and PALETTERGB gives its own RGB on this device.
    EXPECT_EQ(SetPixel(hdc, 0, 0, PALETTEINDEX(2)), RGB(0, 0, 250));
    EXPECT_EQ(SetPixel(hdc, 1, 0, PALETTERGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetNearestColor(hdc, RGB(7, 8, 9)), RGB(7, 8, 9));  // a true-colour device
    // Deleting the selected palette waits until the DC lets go of it.
    EXPECT_TRUE(DeleteObject(hPal));
    EXPECT_EQ(GetObjectType(hPal), static_cast<DWORD>(OBJ_PAL));
    // Selecting the old palette back is the step that completes the pending deletion, so the
    // handle only turns invalid after it.
    SelectPalette(hdc, hOldPal, FALSE);
    EXPECT_EQ(GetObjectType(hPal), 0u);
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
    // Only the version changes in a buffer that worked before, so the refusal can come from
    // nothing else.
    plp->palVersion = 0x200;
    EXPECT_EQ(CreatePalette(plp), nullptr);
}

TEST(GdiObjects, DeviceCapsAndTheDefaultFontFollowTheResolution)
{
    HDC hdc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(hdc, nullptr);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(hdc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(hdc, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(hdc, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_NE(GetDeviceCaps(hdc, RASTERCAPS) & RC_STRETCHBLT, 0);
    EXPECT_GT(GetDeviceCaps(hdc, HORZRES), 0);
    TEXTMETRICA tm96{};
    ASSERT_TRUE(GetTextMetricsA(hdc, &tm96));  // the system font, height 16 cells at 96 dpi
    EXPECT_EQ(tm96.tmHeight, 16);
    LOGFONTA lf{};
    HFONT hf = CreateFontIndirectA(&lf);  // height 0: a default size
    SelectObject(hdc, hf);
    TEXTMETRICA tmA{};
    ASSERT_TRUE(GetTextMetricsA(hdc, &tmA));
    // The resolution is set without naming a DC, and the DC that already exists must follow it,
    // including the font already selected there.
    GdiSetLogPixels(192, 192);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 192);
    TEXTMETRICA tmB{};
    ASSERT_TRUE(GetTextMetricsA(hdc, &tmB));
    // The system font has to be measured while 192 dpi is still in force. The comparisons wait
    // until 96 is restored, so a failed one cannot leave the changed setting to later tests.
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm192{};
    ASSERT_TRUE(GetTextMetricsA(hdc, &tm192));
    SelectObject(hdc, hf);
    GdiSetLogPixels(96, 96);
    EXPECT_NEAR(tm192.tmHeight, 2 * tm96.tmHeight, 1);  // stock fonts are sized in points
    EXPECT_NEAR(tmB.tmHeight, 2 * tmA.tmHeight, 1);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DeleteObject(hf);
    DeleteDC(hdc);
}

TEST(GdiObjects, MaskBltChoosesTheCodeByTheMask)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP hbm = CreateBitmap(4, 1, 1, 32, nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    HDC hdcSrc = CreateCompatibleDC(nullptr);
    HBITMAP hbmSrc = CreateBitmap(4, 1, 1, 32, nullptr);
    HGDIOBJ hOldSrc = SelectObject(hdcSrc, hbmSrc);
    PatBlt(hdcSrc, 0, 0, 4, 1, WHITENESS);
    // The highest bit is the leftmost pixel, so 0xA0 gives 1 0 1 0 for the four pixels. The second
    // byte only pads the row to a word.
    const BYTE maskBits[] = {0xA0, 0x00};  // 1 0 1 0: 1 takes the foreground code
    HBITMAP hbmMask = CreateBitmap(4, 1, 1, 1, maskBits);
    // Foreground: copy the (white) source; background: leave the (black) destination.
    ASSERT_TRUE(MaskBlt(hdc, 0, 0, 4, 1, hdcSrc, 0, 0, hbmMask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029)));
    EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(hdc, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(hdc, 2, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(hdc, 3, 0), RGB(0, 0, 0));
    // The old bitmaps go back first, so that no DC still holds a bitmap when it is deleted.
    SelectObject(hdcSrc, hOldSrc);
    SelectObject(hdc, hOld);
    DeleteObject(hbmMask);
    DeleteObject(hbmSrc);
    DeleteObject(hbm);
    DeleteDC(hdcSrc);
    DeleteDC(hdc);
}

TEST(GdiObjects, BitmapBitsRoundTripAtOneAndThirtyTwoBits)
{
    // Sizes are refused before anything is allocated.
    EXPECT_EQ(CreateBitmap(100000, 100000, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(-5, 5, 1, 32, nullptr), nullptr);
    // The first row is four ones and eight zeros, the second has ones at pixels 4 to 7. The low
    // four bits of each row's second byte are padding.
    const BYTE mono[] = {0xF0, 0x00, 0x0F, 0x00};  // 12 by 2, rows padded to words
    HBITMAP h1 = CreateBitmap(12, 2, 1, 1, mono);
    BYTE out[4] = {};
    EXPECT_EQ(GetBitmapBits(h1, sizeof(out), out), 4);
    EXPECT_EQ(std::memcmp(out, mono, 4), 0);
    const uint32_t colour[] = {0x123456, 0xABCDEF};
    HBITMAP h32 = CreateBitmap(2, 1, 1, 32, colour);
    uint32_t back[2] = {};
    EXPECT_EQ(GetBitmapBits(h32, sizeof(back), back), 8);
    // The top byte of a 32-bit pixel carries no colour, so it is masked off before comparing.
    EXPECT_EQ(back[1] & 0xFFFFFF, 0xABCDEFu);
    DeleteObject(h1);
    DeleteObject(h32);
}

TEST(GdiText, DrawTextWrapsAlignsAndMeasures)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP hbm = CreateBitmap(200, 100, 1, 32, nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    PatBlt(hdc, 0, 0, 200, 100, WHITENESS);
    HFONT hf = CreateFontA(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SelectObject(hdc, hf);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    // The width of 60 is the limit for wrapping; the bottom starts at 0 because DT_CALCRECT fills
    // it in without drawing.
    RECT rc{0, 0, 60, 0};
    const char* psz = "one two three four five";
    const int h = DrawTextA(hdc, psz, -1, &rc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GT(h, tm.tmHeight);  // more than one line
    // The height must be a whole number of lines: with a line height of 16, three lines would give
    // 48.
    EXPECT_EQ(h % tm.tmHeight, 0);
    EXPECT_EQ(rc.bottom, h);
    EXPECT_LE(rc.right, 60);
    // A single centred line has equal margins within a pixel.
    RECT rcLine{0, 0, 200, 40};
    SetBkMode(hdc, TRANSPARENT);
    ASSERT_GT(DrawTextA(hdc, "Mm", 2, &rcLine, DT_SINGLELINE | DT_CENTER | DT_VCENTER), 0);
    // The bounds start crossed, so if nothing was drawn they stay 200 and 0 and the assertion
    // below fails. right is exclusive: ink from 90 to 109 gives 90 and 110, and margins of 90 on
    // both sides.
    int left = 200, right = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (GetPixel(hdc, x, y) != RGB(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
    ASSERT_LT(left, right);
    EXPECT_NEAR(left, 200 - right, 3);
    // "&&" is a plain ampersand; "&x" is x itself.
    RECT a{0, 0, 0, 0}, b{0, 0, 0, 0};
    // The prefix character takes no width of its own, so both strings must measure the same.
    DrawTextA(hdc, "&Save", -1, &a, DT_SINGLELINE | DT_CALCRECT);
    DrawTextA(hdc, "Save", -1, &b, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(a.right, b.right);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DeleteObject(hf);
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
}

TEST(GdiText, EightBitTextsAreUtf8AndMeasureAsTheirSixteenBitForms)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    HFONT hf = CreateFontW(-18, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, u"Arial");
    SelectObject(hdc, hf);
    // One byte each for G, r and e and two each for the others make seven. The literal is split
    // before the e because it would otherwise be read as another digit of the hex escape.
    const char* pszUtf8 = "Gr\xC3\xB6\xC3\x9F" "e";  // five characters in seven bytes
    const WCHAR wsz[] = u"Gr\u00F6\u00DFe";
    SIZE a{}, w{};
    // The A call counts bytes and the W call 16-bit units, hence 7 against 5 for the same text.
    ASSERT_TRUE(GetTextExtentPoint32A(hdc, pszUtf8, 7, &a));
    ASSERT_TRUE(GetTextExtentPoint32W(hdc, wsz, 5, &w));
    EXPECT_EQ(a.cx, w.cx);
    RECT ra{0, 0, 0, 0}, rw{0, 0, 0, 0};
    DrawTextA(hdc, pszUtf8, -1, &ra, DT_SINGLELINE | DT_CALCRECT);
    DrawTextW(hdc, wsz, -1, &rw, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(ra.right, rw.right);
    EXPECT_EQ(ra.right, a.cx);
    // A byte that does not begin valid UTF-8 is a character of its own.
    SIZE one{}, two{};
    // 0xE9 would open a three-byte sequence, but no continuation byte follows, not even in the
    // doubled string, where the next byte is another 0xE9.
    GetTextExtentPoint32A(hdc, "\xE9", 1, &one);
    GetTextExtentPoint32A(hdc, "\xE9\xE9", 2, &two);
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(two.cx, 2 * one.cx);
    WCHAR face[LF_FACESIZE] = {};
    // The returned length counts the terminator: five letters and a zero make 6.
    EXPECT_EQ(GetTextFaceW(hdc, LF_FACESIZE, face), 6);
    EXPECT_EQ(std::u16string(face), u"Arial");
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DeleteObject(hf);
    DeleteDC(hdc);
}

TEST(GdiText, GlyphOutlinesAreClosedPolygonsInsideTheMetrics)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    HFONT hf = CreateFontA(-100, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SelectObject(hdc, hf);
    // Each FIXED holds the fraction first and then the whole part, so {0, 1} is 1.0 and the matrix
    // leaves the glyph unchanged.
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS gm{};
    // A null buffer asks for the size only; the second call must repeat the same arguments to fill
    // exactly that many bytes.
    const DWORD cb = GetGlyphOutlineA(hdc, 'O', GGO_NATIVE, &gm, 0, nullptr, &identity);
    ASSERT_NE(cb, GDI_ERROR);
    ASSERT_GT(cb, sizeof(TTPOLYGONHEADER));
    std::vector<BYTE> buf(cb);
    ASSERT_EQ(GetGlyphOutlineA(hdc, 'O', GGO_NATIVE, &gm, cb, buf.data(), &identity), cb);
    int nContours = 0;
    // The buffer is a run of contours, each a header followed by its curves, with hdr.cb covering
    // both. Requiring hdr.cb to be at least the header's size keeps the walk moving forward, and
    // the check against cb keeps it inside the buffer.
    for (size_t at = 0; at < cb;) {
        TTPOLYGONHEADER hdr;
        std::memcpy(&hdr, buf.data() + at, sizeof(hdr));
        ASSERT_EQ(hdr.dwType, static_cast<DWORD>(TT_POLYGON_TYPE));
        ASSERT_GE(hdr.cb, sizeof(hdr));
        ASSERT_LE(at + hdr.cb, cb);
        // Every point lies within the black box the metrics report.
        for (size_t p = at + sizeof(hdr); p < at + hdr.cb;) {
            // A curve is two 16-bit words, type and point count, followed by its points. Records
            // are copied out with memcpy because the byte buffer promises no alignment for them.
            WORD type, n;
            std::memcpy(&type, buf.data() + p, 2);
            std::memcpy(&n, buf.data() + p + 2, 2);
            ASSERT_TRUE(type == TT_PRIM_LINE || type == TT_PRIM_QSPLINE || type == TT_PRIM_CSPLINE);
            for (WORD i = 0; i < n; ++i) {
                POINTFX pt;
                std::memcpy(&pt, buf.data() + p + 4 + i * sizeof(POINTFX), sizeof(pt));
                // value is only the whole part of the coordinate, with the fraction dropped, so
                // the left edge is given one unit of slack.
                EXPECT_GE(pt.x.value, gm.gmptGlyphOrigin.x - 1);
                EXPECT_LE(pt.x.value, gm.gmptGlyphOrigin.x + static_cast<LONG>(gm.gmBlackBoxX));
                // y grows upward from the baseline and the glyph origin is the top of the black
                // box, so it is an upper bound.
                EXPECT_LE(pt.y.value, gm.gmptGlyphOrigin.y);
            }
            // A line curve with 3 points takes 4 + 3 * 8 = 28 bytes.
            p += 4 + n * sizeof(POINTFX);
        }
        at += hdr.cb;
        ++nContours;
    }
    EXPECT_EQ(nContours, 2);  // the outside and the hole of an O
    EXPECT_GT(gm.gmCellIncX, 50);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DeleteObject(hf);
    DeleteDC(hdc);
}

}  // namespace
