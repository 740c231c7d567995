// spoolrender_test.cpp: the spool process's renderer over jobs the job writers and the spooling
// graphics device write: pages onto image DCs (ink and colour compared in regions) and whole
// jobs onto printer DCs writing PDF (page count and page sizes).
#include "print/spooljob.h"
#include "print/spoolrender.h"

#include "print/jobclient.h"
#include "print/paper.h"
#include "print/prnobject.h"
#include "print/spooldevice.h"
#include "jobtest.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/win/gdiinfo.h"
#include "platform/win/wingdix.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace {

constexpr DWORD kSrtDpi = 600;
constexpr double kSrtScale = 0.1;        // image pixels per job unit: 60 dots per inch
constexpr int kSrtImageCx = 510;         // Letter at 60 dots per inch
constexpr int kSrtImageCy = 660;
constexpr uint32_t kSrtWhite = 0xFFFFFF;
constexpr DWORD kSrtSans = 1;            // font identifiers of the jobs
constexpr DWORD kSrtMono = 2;

bool SrtIsInk(uint32_t v) { return (v & 0xFFFFFF) != kSrtWhite; }
bool SrtIsDark(uint32_t v) { return ((v >> 16) & 0xFF) < 100 && ((v >> 8) & 0xFF) < 100 && (v & 0xFF) < 100; }
bool SrtIsRed(uint32_t v) { return ((v >> 16) & 0xFF) > 180 && ((v >> 8) & 0xFF) < 90 && (v & 0xFF) < 90; }
bool SrtIsBlue(uint32_t v) { return ((v >> 16) & 0xFF) < 90 && ((v >> 8) & 0xFF) < 90 && (v & 0xFF) > 180; }
bool SrtIsGreen(uint32_t v) { return ((v >> 16) & 0xFF) < 90 && ((v >> 8) & 0xFF) > 150 && (v & 0xFF) < 90; }

long SrtCount(const DibDc& dib, RECT rc, const std::function<bool(uint32_t)>& pred)
{
    rc.left = std::max<LONG>(rc.left, 0);
    rc.top = std::max<LONG>(rc.top, 0);
    rc.right = std::min<LONG>(rc.right, dib.cx);
    rc.bottom = std::min<LONG>(rc.bottom, dib.cy);
    long n = 0;
    for (LONG y = rc.top; y < rc.bottom; ++y)
        for (LONG x = rc.left; x < rc.right; ++x)
            n += pred(dib.bits[y * dib.cx + x]) ? 1 : 0;
    return n;
}

// The box around every inked pixel; empty when there is none.
RECT SrtInkBox(const DibDc& dib)
{
    RECT rc{dib.cx, dib.cy, 0, 0};
    for (int y = 0; y < dib.cy; ++y)
        for (int x = 0; x < dib.cx; ++x)
            if (SrtIsInk(dib.bits[y * dib.cx + x])) {
                rc.left = std::min<LONG>(rc.left, x);
                rc.top = std::min<LONG>(rc.top, y);
                rc.right = std::max<LONG>(rc.right, x + 1);
                rc.bottom = std::max<LONG>(rc.bottom, y + 1);
            }
    return rc;
}

// Job units to image pixels.
LONG SrtPx(LONG l) { return LONG(std::lround(l * kSrtScale)); }
RECT SrtPxRect(LONG l, LONG t, LONG r, LONG b) { return RECT{SrtPx(l), SrtPx(t), SrtPx(r), SrtPx(b)}; }

LOGFONTA SrtFont(const char* pszFace, LONG lHeight)
{
    LOGFONTA lf{};
    lf.lfHeight = -lHeight;
    lf.lfWeight = 400;
    std::strncpy(lf.lfFaceName, pszFace, LF_FACESIZE - 1);
    return lf;
}

PRNPAPERBLOCK SrtPaper(LONG lWidth, LONG lHeight, DWORD dwOrient)
{
    PRNPAPERBLOCK p{};
    p.alFirst[1] = lWidth;
    p.alFirst[2] = lHeight;
    p.alSecond[4] = LONG(dwOrient);
    const std::u16string strName = u"Letter";
    std::copy(strName.begin(), strName.end(), p.szName);
    return p;
}

// A packed 2 x 2 DIB of one colour, 24 bits a pixel, bottom-up.
std::vector<BYTE> SrtPackedDib(COLORREF cr)
{
    PRNBYTES b;
    b.u32(40).u32(2).u32(2).u16(1).u16(24).u32(0).u32(16).u32(0).u32(0).u32(0).u32(0);
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 2; ++x)
            b.u8(GetBValue(cr)).u8(GetGValue(cr)).u8(GetRValue(cr));
        b.u8(0).u8(0);
    }
    return b;
}

// A metafile of this program that fills (0, 0)-(500, 500) green.
std::vector<BYTE> SrtGreenMetafile()
{
    HDC hdc = CreateMetaFileA(nullptr);
    HBRUSH hBrush = CreateSolidBrush(RGB(0, 200, 0));
    SelectObject(hdc, hBrush);
    SelectObject(hdc, GetStockObject(NULL_PEN));
    Rectangle(hdc, 0, 0, 501, 501);
    HMETAFILE hmf = CloseMetaFile(hdc);
    DeleteObject(hBrush);
    std::vector<BYTE> v(GetMetaFileBitsEx(hmf, 0, nullptr));
    GetMetaFileBitsEx(hmf, UINT(v.size()), v.data());
    DeleteMetaFile(hmf);
    return v;
}

struct PrnRenderTest : PrnJobTest {
    void SetUp() override
    {
        PrnJobTest::SetUp();
        StartJob();
    }
    void TearDown() override
    {
        DropGfx();
        PrnJobTest::TearDown();
    }
    // A job with its resolution, a Letter paper and two fonts, the sans-serif one selected.
    void StartJob()
    {
        OpenJob();
        ASSERT_EQ(m_client.PutTwoLongRecord(kPrnRecResolution, kSrtDpi, kSrtDpi), 1);
        ASSERT_EQ(m_client.PutPaperBlock(SrtPaper(10200, 13200, kPrnOrientPortrait)), 1);
        ASSERT_EQ(m_client.DefineFontDirect(kSrtSans, PRNFONTVALUES{}, u"Arial", SrtFont("Arial", 240)), 1);
        ASSERT_EQ(m_client.DefineFontDirect(kSrtMono, PRNFONTVALUES{}, u"Courier New", SrtFont("Courier New", 240)), 1);
        ASSERT_EQ(m_client.SelectFont(kSrtSans), 1);
    }
    // The next row of a table starts a job of its own.
    void Restart()
    {
        DropGfx();
        if (m_client.IsJobOpen())
            (void)m_client.CloseJobFile(TRUE, nullptr, nullptr, nullptr);
        StartJob();
    }
    void DropGfx()
    {
        if (m_pBase != nullptr)
            giBaseDelete(m_pBase);
        m_pBase = nullptr;
    }
    // The print view's graphics device, recording into the job.
    CGIBASE& Gfx()
    {
        if (m_pBase == nullptr) {
            m_pBase = giBaseCreate();
            EXPECT_TRUE(PrnInitGraphicsBase(m_pBase, &m_client, /*lPageQmu=*/10200, kSrtDpi, kSrtDpi));
        }
        return *m_pBase;
    }
    // A line of length lLen from (x, y), turned by the angle of cosine dCos and sine dSin.
    void TurnedLine(LONG x, LONG y, double dCos, double dSin, LONG lLen)
    {
        CGIBASE& g = Gfx();
        ASSERT_EQ(g.TfmPush(), 0);
        ASSERT_EQ(g.TfmTranslate(x, y), 0);
        ASSERT_EQ(g.TfmRotate(0, 0, dCos, dSin), 0);
        ASSERT_EQ(g.MoveTo(0, 0), 0);
        ASSERT_EQ(g.LineTo(lLen, 0), 0);
        ASSERT_EQ(g.TfmPop(), 0);
    }
    // A 2 x 2 bitmap of 24 bits a pixel (rows of 8 bytes, bottom-up) stretched over rc.
    void Bitmap2x2(const BYTE (&abPixels)[16], const RECT& rc)
    {
        GIBITMAP bmp;
        bmp.cx = 2;
        bmp.cy = 2;
        bmp.bBitsPerPixel = 24;
        bmp.pBits = abPixels;
        ASSERT_EQ(Gfx().BitmapDraw(&rc, &bmp, 2, 0), 0);
    }
    void Text(LONG x, LONG y, const std::u16string& str)
    {
        ASSERT_EQ(m_client.PutOp78(x, y), 1);
        ASSERT_EQ(m_client.PutOp169(reinterpret_cast<LPCWSTR>(str.data()), DWORD(str.size())), 1);
    }
    void Colour(WORD wType, DWORD r, DWORD g, DWORD b, DWORD shade = 100)
    {
        const DWORD adw[4] = {r, g, b, shade};
        const int n = wType == kPrnRecOp88 ? m_client.PutOp88(adw)
                      : wType == kPrnRecOp97 ? m_client.PutOp97(adw)
                                             : m_client.PutOp101(adw);
        ASSERT_EQ(n, 1);
    }
    // Closes the job and reads it with the spool process's reader.
    void Close()
    {
        const std::string strPath = m_client.JobFilePath();
        ASSERT_EQ(m_client.CloseJobFile(FALSE, nullptr, nullptr, nullptr), 1);
        std::string strError;
        ASSERT_TRUE(m_job.Read(strPath, &strError)) << strError;
    }
    // Ends the page, closes the job and draws its page iPage onto a white image.
    std::unique_ptr<DibDc> EndAndRender(int iPage = 0)
    {
        EXPECT_EQ(m_client.EndPage(), 1);
        Close();
        return Render(iPage);
    }
    std::unique_ptr<DibDc> Render(int iPage)
    {
        auto pDib = std::make_unique<DibDc>(kSrtImageCx, kSrtImageCy);
        pDib->Fill(kSrtWhite);
        EXPECT_TRUE(SpoolRenderPage(m_job, iPage, pDib->hdc, kSrtScale));
        return pDib;
    }
    CSpoolJob m_job;
    CGIBASE* m_pBase = nullptr;
};

// A few pages as the print view draws them: text in two fonts, a turned line, a red rectangle
// and a blue bitmap on page one, a landscape page two, and a portrait page three.
TEST_F(PrnRenderTest, AJobOfAFewPagesComesOutAsAPdfOfThosePagesAndDrawsTheirContent)
{
    Text(600, 1200, u"Hello");
    ASSERT_EQ(m_client.SelectFont(kSrtMono), 1);
    Text(600, 2400, u"World");
    CGIBASE& g = Gfx();
    ASSERT_EQ(g.ColorSetRgbt(255, 0, 0, 0, 1, kGiSlotShapeFill, 0), 0);
    ASSERT_EQ(g.RectSqr(kGiShapeFill, 3000, 3000, 4000, 4000), 0);
    ASSERT_EQ(g.PenSetSize(kGiSlotShapeOutline, 30, 30), 0);
    TurnedLine(3000, 1500, std::sqrt(0.5), std::sqrt(0.5), 1400);   // 45 degrees
    const BYTE abBlue[2 * 4 * 2] = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0};
    Bitmap2x2(abBlue, RECT{600, 4500, 1600, 5500});
    ASSERT_EQ(m_client.EndPage(), 1);

    ASSERT_EQ(PrnTestPutPaper(m_client, 10200, 13200, kPrnLandscape), 1);
    Text(600, 1200, u"Wide");
    ASSERT_EQ(m_client.EndPage(), 1);
    ASSERT_EQ(PrnTestPutPaper(m_client, 13200, 10200, kPrnPortrait), 1);
    Text(600, 1200, u"Three");
    ASSERT_EQ(m_client.EndPage(), 1);
    Close();

    // The PDF: three pages, the second landscape.
    HDC hdc = SpoolCreatePrinterDC(m_job, nullptr, 72);
    ASSERT_NE(hdc, nullptr);
    ASSERT_TRUE(SpoolRenderJob(m_job, hdc));
    std::vector<BYTE> pdf;
    ASSERT_TRUE(GdiGetPrinterOutput(hdc, &pdf));
    DeleteDC(hdc);
    const PRNPDFPAGES pages = PrnTestPdfPages(pdf);
    EXPECT_EQ(pages.nPages, 3);
    EXPECT_EQ(pages.boxes, (std::vector<std::string>{"612 x 792", "792 x 612", "612 x 792"}));

    // Page one on an image: ink where each text is, the line turned up from its start, red in
    // the rectangle, blue in the bitmap's rectangle, and nothing where nothing was drawn.
    std::unique_ptr<DibDc> p = Render(0);
    EXPECT_GT(SrtCount(*p, SrtPxRect(600, 1000, 2400, 1260), SrtIsDark), 60) << "Hello";
    EXPECT_GT(SrtCount(*p, SrtPxRect(600, 2200, 2400, 2460), SrtIsDark), 60) << "World";
    EXPECT_EQ(SrtCount(*p, SrtPxRect(600, 1300, 2400, 2100), SrtIsInk), 0) << "between the lines of text";
    const RECT rcRed = SrtPxRect(3020, 3020, 3980, 3980);
    EXPECT_EQ(SrtCount(*p, rcRed, SrtIsRed), (rcRed.right - rcRed.left) * (rcRed.bottom - rcRed.top));
    const RECT rcBlue = SrtPxRect(620, 4520, 1580, 5480);
    EXPECT_EQ(SrtCount(*p, rcBlue, SrtIsBlue), (rcBlue.right - rcBlue.left) * (rcBlue.bottom - rcBlue.top));
    // 45 degrees counter-clockwise: the line's middle is up and to the right of its start.
    EXPECT_GT(SrtCount(*p, SrtPxRect(3400, 1000, 3600, 1200), SrtIsInk), 0) << "along the turned line";
    EXPECT_EQ(SrtCount(*p, SrtPxRect(3600, 1450, 4400, 1550), SrtIsInk), 0) << "where the line would lie unturned";
    EXPECT_EQ(SrtCount(*p, SrtPxRect(4200, 3000, 5100, 6600), SrtIsInk), 0) << "the page's empty right side";

    // Page two draws its own text and nothing of page one.
    std::unique_ptr<DibDc> p2 = Render(1);
    EXPECT_GT(SrtCount(*p2, SrtPxRect(600, 1000, 2400, 1260), SrtIsDark), 40);
    EXPECT_EQ(SrtCount(*p2, SrtPxRect(3000, 3000, 4000, 4000), SrtIsInk), 0);
}

TEST_F(PrnRenderTest, TheTwoFontsDrawDifferently)
{
    Text(600, 1200, u"iiiii");
    ASSERT_EQ(m_client.SelectFont(kSrtMono), 1);
    Text(600, 2400, u"iiiii");
    std::unique_ptr<DibDc> p = EndAndRender();
    // Five narrow letters of the proportional face are shorter than five of the fixed one.
    const auto right = [&](LONG yTop, LONG yBottom) {
        LONG x = 0;
        for (LONG yy = SrtPx(yTop); yy < SrtPx(yBottom); ++yy)
            for (LONG xx = 0; xx < p->cx; ++xx)
                if (SrtIsInk(p->bits[yy * p->cx + xx]))
                    x = std::max(x, xx);
        return x;
    };
    EXPECT_LT(right(1000, 1260), right(2200, 2460) - 5);
}

TEST_F(PrnRenderTest, AFontDefinitionsLogicalFontShapesTheText)
{
    struct INK {
        RECT box;
        long n = 0;
    };
    const auto draw = [&](const LOGFONTA& lf) {
        Restart();
        EXPECT_EQ(m_client.DefineFontDirect(3, PRNFONTVALUES{}, u"Face", lf), 1);
        EXPECT_EQ(m_client.SelectFont(3), 1);
        Text(1000, 3000, u"HHHH");
        std::unique_ptr<DibDc> p = EndAndRender();
        return INK{SrtInkBox(*p), SrtCount(*p, RECT{0, 0, p->cx, p->cy}, SrtIsInk)};
    };
    const LOGFONTA plain = SrtFont("Arial", 240);
    const INK base = draw(plain);
    struct ROW {
        const char* name;
        std::function<void(LOGFONTA&)> change;
        std::function<bool(const INK&)> holds;
    };
    const auto w = [](const RECT& rc) { return rc.right - rc.left; };
    const auto h = [](const RECT& rc) { return rc.bottom - rc.top; };
    const ROW rows[] = {
        {"weight 700 inks more", [](LOGFONTA& lf) { lf.lfWeight = 700; }, [&](const INK& k) { return k.n > base.n * 11 / 10; }},
        {"twice the height", [](LOGFONTA& lf) { lf.lfHeight *= 2; },
         [&](const INK& k) { return h(k.box) > h(base.box) * 17 / 10 && w(k.box) > w(base.box) * 17 / 10; }},
        {"a narrow width", [](LOGFONTA& lf) { lf.lfWidth = 40; },
         [&](const INK& k) { return w(k.box) < w(base.box) * 8 / 10 && h(k.box) == h(base.box); }},
        {"an underline below the baseline", [](LOGFONTA& lf) { lf.lfUnderline = TRUE; },
         [&](const INK& k) { return k.box.bottom > base.box.bottom; }},
        {"an escapement of 90 degrees runs up", [](LOGFONTA& lf) { lf.lfEscapement = lf.lfOrientation = 900; },
         [&](const INK& k) { return h(k.box) > w(k.box) && k.box.bottom <= SrtPx(3000) + 1; }},
        {"a courier face", [](LOGFONTA& lf) { std::strcpy(lf.lfFaceName, "Courier New"); },
         [&](const INK& k) { return w(k.box) != w(base.box); }},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        LOGFONTA lf = plain;
        row.change(lf);
        const INK k = draw(lf);
        EXPECT_TRUE(row.holds(k)) << "ink " << k.n << " in " << w(k.box) << " x " << h(k.box) << ", plain " << base.n
                                  << " in " << w(base.box) << " x " << h(base.box);
    }
}

TEST_F(PrnRenderTest, TextPositionRecordsPlaceTheNextRun)
{
    struct ROW {
        const char* name;
        std::function<void(CPrintJobClient&)> move;
        LONG x, y;   // where the run's baseline starts, job units
    };
    const ROW rows[] = {
        {"78 from the page origin", [](CPrintJobClient& c) { c.PutOp148(1000, 500); c.PutOp78(200, 1000); }, 1200, 1500},
        {"79 moves by", [](CPrintJobClient& c) { c.PutOp78(1000, 1000); c.PutOp79(500, 300); }, 1500, 1300},
        {"153 along the direction", [](CPrintJobClient& c) { c.PutOp78(1000, 1000); c.PutOp153(700, 200); }, 1700, 1200},
        {"170 to a column", [](CPrintJobClient& c) { c.PutOp78(1000, 1000); c.PutOp170(2500); }, 2500, 1000},
        {"173 to a point", [](CPrintJobClient& c) { c.PutOp78(1000, 1000); c.PutOp173(2000, 3000); }, 2000, 3000},
        {"171 advances", [](CPrintJobClient& c) { c.PutOp78(1000, 1000); c.PutOp171(900); }, 1900, 1000},
        {"154 shifts the baseline", [](CPrintJobClient& c) { c.PutOp78(1000, 1000); c.PutOp154(0, 400); }, 1000, 1400},
        {"163 raises a superscript", [](CPrintJobClient& c) { c.PutOp78(1000, 1000); c.PutOp163(300); }, 1000, 700},
        {"163 lowers a subscript", [](CPrintJobClient& c) { c.PutOp78(1000, 1000); c.PutOp163(DWORD(-200)); }, 1000, 1200},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        row.move(m_client);
        ASSERT_EQ(m_client.PutOp169(u"H", 1), 1);
        std::unique_ptr<DibDc> p = EndAndRender();
        const RECT rc = SrtInkBox(*p);
        EXPECT_NEAR(rc.left, SrtPx(row.x), 3);
        EXPECT_NEAR(rc.bottom, SrtPx(row.y), 2) << "an H stands on its baseline";
    }
}

TEST_F(PrnRenderTest, RunsAdvanceByTheirGlyphWidths)
{
    ASSERT_EQ(m_client.PutOp78(600, 1200), 1);
    ASSERT_EQ(m_client.PutOp169(u"He", 2), 1);
    ASSERT_EQ(m_client.PutOp169(u"llo", 3), 1);
    std::unique_ptr<DibDc> pSplit = EndAndRender();
    Restart();
    Text(600, 1200, u"Hello");
    std::unique_ptr<DibDc> pWhole = EndAndRender();
    const RECT a = SrtInkBox(*pSplit);
    const RECT b = SrtInkBox(*pWhole);
    EXPECT_EQ(a.left, b.left);
    EXPECT_NEAR(a.right, b.right, 1) << "the second run starts where the first ended";
}

// A text with its advances puts every character at them, not at the font's own widths, and the
// next run starts where the advances end: a run of 'I's spread to 300 units each ends 300 units a
// character further on than the same run at 100 each, and a text after either begins at its end.
TEST_F(PrnRenderTest, ATextWithAdvancesPlacesItsCharactersAtThem)
{
    const auto inkBox = [this](WORD wAdvance) {
        const std::u16string str = u"IIIII";
        const std::vector<WORD> adv(str.size(), wAdvance);
        EXPECT_EQ(m_client.PutOp78(600, 1200), 1);
        EXPECT_EQ(m_client.PutOp169(str.data(), DWORD(str.size()), adv.data()), 1);
        std::unique_ptr<DibDc> pDib = EndAndRender();
        Restart();
        return SrtInkBox(*pDib);
    };
    const RECT narrow = inkBox(100);
    const RECT wide = inkBox(300);
    EXPECT_EQ(narrow.left, wide.left);
    EXPECT_NEAR(wide.right - narrow.right, SrtPx(4 * 200), 1) << "the last character moved by the wider advances";

    // The position after the run: the first run's advances, then a second run.
    const std::vector<WORD> adv(2, 400);
    ASSERT_EQ(m_client.PutOp78(600, 1200), 1);
    ASSERT_EQ(m_client.PutOp169(u"II", 2, adv.data()), 1);
    ASSERT_EQ(m_client.PutOp169(u"I", 1), 1);
    std::unique_ptr<DibDc> pAfter = EndAndRender();
    Restart();
    Text(600 + 800, 1200, u"I");
    std::unique_ptr<DibDc> pAlone = EndAndRender();
    EXPECT_NEAR(SrtInkBox(*pAfter).right, SrtInkBox(*pAlone).right, 1) << "the next run starts at the advances' end";
}

// A rectangle command (record 82, the print view's band fill) draws inside its rectangle and
// nowhere else: kind 1 fills it, kind 0 draws it as a piece of a line with the pen.
TEST_F(PrnRenderTest, ARectangleCommandDrawsInItsRectangle)
{
    struct ROW {
        const char* name;
        LONG x, y, cx, cy, kind;
    };
    const ROW rows[] = {
        {"a fill", 600, 600, 2400, 1200, 1},
        {"a line piece across", 600, 3000, 3600, 60, 0},
        {"a line piece down", 4500, 600, 60, 2400, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const LONG al[5] = {r.x, r.y, r.cx, r.cy, r.kind};
        ASSERT_EQ(m_client.PutOp82(al), 1);
        std::unique_ptr<DibDc> pDib = EndAndRender();
        Restart();
        const RECT rc = SrtPxRect(r.x, r.y, r.x + r.cx, r.y + r.cy);
        const long cInside = SrtCount(*pDib, rc, SrtIsInk);
        EXPECT_GT(cInside, (rc.right - rc.left) * (rc.bottom - rc.top) / 2) << "most of the rectangle is inked";
        const RECT box = SrtInkBox(*pDib);
        EXPECT_GE(box.left, rc.left - 1);
        EXPECT_GE(box.top, rc.top - 1);
        EXPECT_LE(box.right, rc.right + 1);
        EXPECT_LE(box.bottom, rc.bottom + 1);
    }
}

TEST_F(PrnRenderTest, RotationRecordsAddUpAndPassAWholeTurn)
{
    struct ROW {
        const char* name;
        std::vector<float> angles;
        RECT inked;   // around the start (2500, 3000) in job units, where the run lies
    };
    // The run of Hs reaches about 1,000 units from its start and is 170 high.
    const ROW rows[] = {
        {"none", {}, {2500, 2700, 3600, 3000}},
        {"90 runs up", {90}, {2500 - 300, 1900, 2500, 3000}},
        {"270 runs down", {270}, {2500, 3000, 2800, 4100}},
        {"two 270s leave 180", {270, 270}, {1400, 3000, 2500, 3300}},
        {"five 90s leave 90", {90, 90, 90, 90, 90}, {2500 - 300, 1900, 2500, 3000}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        for (float f : row.angles)
            ASSERT_EQ(m_client.SetRotation(f), 1);
        Text(2500, 3000, u"HHHHH");
        std::unique_ptr<DibDc> p = EndAndRender();
        const RECT rcIn = SrtPxRect(row.inked.left, row.inked.top, row.inked.right, row.inked.bottom);
        const RECT rcAll = SrtInkBox(*p);
        EXPECT_GT(SrtCount(*p, rcIn, SrtIsInk), 100);
        EXPECT_GE(rcAll.left, rcIn.left - 3);
        EXPECT_GE(rcAll.top, rcIn.top - 3);
        EXPECT_LE(rcAll.right, rcIn.right + 3);
        EXPECT_LE(rcAll.bottom, rcIn.bottom + 3);
    }
}

TEST_F(PrnRenderTest, ColoursFollowPushPopAndReset)
{
    Colour(kPrnRecOp88, 255, 0, 0);
    ASSERT_EQ(m_client.PushAttributes(), 1);
    Colour(kPrnRecOp88, 0, 0, 255);
    Text(600, 1200, u"HHH");
    ASSERT_EQ(m_client.PopAttributes(), 1);
    Text(600, 2400, u"HHH");
    ASSERT_EQ(m_client.ResetAttributes(), 1);
    Text(600, 3600, u"HHH");
    std::unique_ptr<DibDc> p = EndAndRender();
    const RECT rcBlue = SrtPxRect(600, 1000, 2400, 1260);
    const RECT rcRed = SrtPxRect(600, 2200, 2400, 2460);
    const RECT rcBlack = SrtPxRect(600, 3400, 2400, 3660);
    EXPECT_GT(SrtCount(*p, rcBlue, SrtIsBlue), 40);
    EXPECT_EQ(SrtCount(*p, rcBlue, SrtIsRed), 0);
    EXPECT_GT(SrtCount(*p, rcRed, SrtIsRed), 40) << "the pop brought red back";
    EXPECT_EQ(SrtCount(*p, rcRed, SrtIsBlue), 0);
    EXPECT_GT(SrtCount(*p, rcBlack, SrtIsDark), 15) << "the reset made the text black, in the default font";
    EXPECT_EQ(SrtCount(*p, rcBlack, SrtIsRed), 0);
    // The reset also forgot the font: the text still shows in the default face.
}

TEST_F(PrnRenderTest, TheDrawingModeUnderlinesStrikesAndShades)
{
    struct ROW {
        const char* name;
        DWORD dwMode;
        RECT probe;                                  // job units
        std::function<bool(uint32_t)> pred;
        bool fInk;
    };
    // A gap from x 1000 to 3000 at baseline 1500 after the position moves with 170; shaded
    // text "HH" at (1000, 3000) with the highlight colour green.
    const ROW rows[] = {
        {"underline under the gap", 0x4000, {1100, 1510, 2900, 1560}, SrtIsDark, true},
        {"no underline without the mode", 0, {1100, 1510, 2900, 1560}, SrtIsInk, false},
        {"strike-out through the gap", 0x2000, {1100, 1400, 2900, 1480}, SrtIsDark, true},
        {"shading behind the text", 0x0400, {1000, 2850, 1100, 3000}, SrtIsGreen, true},
        {"highlight behind the text", 0x0010u << 16, {1000, 2850, 1100, 3000}, SrtIsGreen, true},
        {"no shading without the mode", 0, {1000, 2850, 1300, 3000}, SrtIsGreen, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        Colour(kPrnRecOp97, 0, 200, 0);
        ASSERT_EQ(m_client.PutOp87(row.dwMode), 1);
        ASSERT_EQ(m_client.PutOp78(1000, 1500), 1);
        ASSERT_EQ(m_client.PutOp170(3000), 1);
        Text(1000, 3000, u"HH");
        std::unique_ptr<DibDc> p = EndAndRender();
        const long n = SrtCount(*p, SrtPxRect(row.probe.left, row.probe.top, row.probe.right, row.probe.bottom), row.pred);
        EXPECT_EQ(n > 0, row.fInk) << n;
    }
}

TEST_F(PrnRenderTest, PlacedTextDrawsAtItsOwnPlacement)
{
    PRNTEXTPLACEMENT place{};
    place.awValue[0] = 2000;
    place.awValue[1] = 4000;
    ASSERT_EQ(m_client.PutOp78(500, 500), 1);
    ASSERT_EQ(m_client.PutOp57(place, u"H", 1, nullptr), 1);
    ASSERT_EQ(m_client.PutOp169(u"H", 1), 1);   // still at the text position, which 57 did not move
    std::unique_ptr<DibDc> p = EndAndRender();
    EXPECT_GT(SrtCount(*p, SrtPxRect(2000, 3800, 2250, 4000), SrtIsInk), 20);
    EXPECT_GT(SrtCount(*p, SrtPxRect(500, 300, 750, 500), SrtIsInk), 20);
}

TEST_F(PrnRenderTest, PicturesDrawInTheirRectangleOrLeaveItEmpty)
{
    struct ROW {
        const char* name;
        BYTE bKind;
        std::vector<BYTE> bytes;
        std::function<bool(uint32_t)> pred;
        bool fFilled;
    };
    std::vector<BYTE> broken = SrtGreenMetafile();
    broken.resize(broken.size() - 3);
    const ROW rows[] = {
        {"bitmap data", 33, SrtPackedDib(RGB(0, 0, 255)), SrtIsBlue, true},
        {"metafile data", 31, SrtGreenMetafile(), SrtIsGreen, true},
        {"a metafile cut short", 31, broken, SrtIsInk, false},
        {"bitmap data that is no bitmap", 33, {1, 2, 3, 4, 5, 6}, SrtIsInk, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        const LONG al[5] = {1000, 1000, 500, 500, LONG(row.bytes.size())};
        ASSERT_EQ(m_client.PutOp89(row.bKind, al), 1);
        ASSERT_EQ(m_client.PutOp90(row.bytes.data(), DWORD(row.bytes.size())), 1);
        ASSERT_EQ(m_client.PutOp91(), 1);
        // Passthrough data is for a printer's own language: nothing of it is drawn.
        const BYTE abRaw[4] = {0x1B, 'E', 0x1B, 'E'};
        ASSERT_EQ(m_client.PutOp72(4), 1);
        ASSERT_EQ(m_client.PutOp73(abRaw, 4), 1);
        ASSERT_EQ(m_client.PutOp74(), 1);
        std::unique_ptr<DibDc> p = EndAndRender();
        const RECT rcIn = SrtPxRect(1020, 1020, 1480, 1480);
        const long cIn = (rcIn.right - rcIn.left) * (rcIn.bottom - rcIn.top);
        EXPECT_EQ(SrtCount(*p, rcIn, row.pred), row.fFilled ? cIn : 0);
        const RECT rcAll = SrtInkBox(*p);
        if (row.fFilled) {
            EXPECT_GE(rcAll.left, SrtPx(1000) - 1);
            EXPECT_LE(rcAll.right, SrtPx(1500) + 1);
            EXPECT_LE(rcAll.bottom, SrtPx(1500) + 1) << "nothing outside the picture's rectangle";
        }
    }
}

TEST_F(PrnRenderTest, AnUndrawableRecordIsSkippedAndThePageGoesOn)
{
    // A polyline whose count claims more points than it holds, written as it stands.
    PRNBYTES bad;
    bad.u16(kGiShapeFill).u32(50).u32(0).u32(0).zeros(kPrnGfxPointListTail);
    ASSERT_EQ(m_client.PutRecord(kPrnGfxPolyline, bad.v.data(), DWORD(bad.v.size())), 1);
    ASSERT_EQ(m_client.PutRecord(kPrnGfxTfmPop, nullptr, 0), 1);   // nothing pushed: changes nothing
    ASSERT_EQ(Gfx().ColorSetRgbt(255, 0, 0, 0, 1, kGiSlotShapeFill, 0), 0);
    ASSERT_EQ(Gfx().RectSqr(kGiShapeFill, 1000, 1000, 2000, 2000), 0);
    std::unique_ptr<DibDc> p = EndAndRender();
    const RECT rc = SrtPxRect(1020, 1020, 1980, 1980);
    EXPECT_EQ(SrtCount(*p, rc, SrtIsRed), (rc.right - rc.left) * (rc.bottom - rc.top));
}

TEST_F(PrnRenderTest, AttributesAndFontsCarryIntoLaterPages)
{
    Colour(kPrnRecOp88, 255, 0, 0);
    Text(600, 1200, u"One");
    ASSERT_EQ(m_client.EndPage(), 1);
    Text(600, 1200, u"Two");   // still red: the colour record is not written again
    std::unique_ptr<DibDc> p = EndAndRender(1);
    EXPECT_GT(SrtCount(*p, SrtPxRect(600, 1000, 2400, 1260), SrtIsRed), 40);
}

TEST_F(PrnRenderTest, AJobPrintedToAFileLeavesTheWholePdfThere)
{
    Text(600, 1200, u"File");
    ASSERT_EQ(m_client.EndPage(), 1);
    Close();
    const std::string strPdf = TestHome() + "/out.pdf";
    HDC hdc = SpoolCreatePrinterDC(m_job, strPdf.c_str(), 100);
    ASSERT_NE(hdc, nullptr);
    ASSERT_TRUE(SpoolRenderJob(m_job, hdc));
    DeleteDC(hdc);
    std::ifstream in(strPdf, std::ios::binary);
    const std::vector<BYTE> pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(pdf.size(), 4u);
    EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 4), "%PDF");
    const PRNPDFPAGES pages = PrnTestPdfPages(pdf);
    EXPECT_EQ(pages.nPages, 1);
    EXPECT_EQ(pages.boxes, std::vector<std::string>{"612 x 792"});
}

// ---- The PDF of a job drawn as vector pages against the same job drawn as page images ----

// A program found on the PATH; empty when it is not installed.
std::string SrtTool(const char* pszName)
{
    const char* pszPath = std::getenv("PATH");
    std::stringstream dirs(pszPath != nullptr ? pszPath : "");
    std::string strDir;
    while (std::getline(dirs, strDir, ':')) {
        const std::string strFull = strDir + "/" + pszName;
        if (!strDir.empty() && access(strFull.c_str(), X_OK) == 0)
            return strFull;
    }
    return std::string();
}

std::string SrtReadFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The greatest "/Width" of the images a PDF's objects describe; 0 without one.
long SrtWidestImage(const std::string& pdf)
{
    long nWidest = 0;
    for (size_t pos = pdf.find("/Width "); pos != std::string::npos; pos = pdf.find("/Width ", pos + 1))
        nWidest = std::max(nWidest, std::atol(pdf.c_str() + pos + 7));
    return nWidest;
}

// A page of a PDF rasterised by Ghostscript or pdftoppm at nDpi, as 0x00RRGGBB pixels.
struct SrtPicture {
    int cx = 0, cy = 0;
    std::vector<uint32_t> px;
    [[nodiscard]] uint32_t At(int x, int y) const { return px[size_t(y) * size_t(cx) + size_t(x)]; }
};

bool SrtRasterise(const std::string& strPdf, int nDpi, SrtPicture* pOut)
{
    const std::string strPpm = strPdf + ".ppm";
    std::string strCmd;
    if (const std::string gs = SrtTool("gs"); !gs.empty())
        strCmd = gs + " -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=ppmraw -r" + std::to_string(nDpi) + " -sOutputFile='" +
                 strPpm + "' '" + strPdf + "'";
    else if (const std::string ppm = SrtTool("pdftoppm"); !ppm.empty())
        strCmd = ppm + " -r " + std::to_string(nDpi) + " -singlefile '" + strPdf + "' '" + strPdf + "'";
    if (strCmd.empty() || std::system(strCmd.c_str()) != 0)
        return false;
    const std::string bytes = SrtReadFile(strPpm);
    std::remove(strPpm.c_str());
    // P6, width, height, maximum, one white-space byte, then the pixels.
    size_t pos = 0;
    std::vector<long> fields;
    while (fields.size() < 4 && pos < bytes.size()) {
        if (bytes[pos] == '#') {
            while (pos < bytes.size() && bytes[pos] != '\n')
                ++pos;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(bytes[pos])) != 0) {
            ++pos;
            continue;
        }
        const size_t start = pos;
        while (pos < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[pos])) == 0)
            ++pos;
        const std::string strField = bytes.substr(start, pos - start);
        fields.push_back(fields.empty() ? (strField == "P6" ? 6 : -1) : std::atol(strField.c_str()));
    }
    ++pos;
    if (fields.size() != 4 || fields[0] != 6 || fields[3] != 255 || fields[1] <= 0 || fields[2] <= 0 ||
        bytes.size() < pos + size_t(fields[1]) * size_t(fields[2]) * 3)
        return false;
    pOut->cx = int(fields[1]);
    pOut->cy = int(fields[2]);
    pOut->px.resize(size_t(pOut->cx) * size_t(pOut->cy));
    for (size_t i = 0; i < pOut->px.size(); ++i) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + pos + 3 * i);
        pOut->px[i] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    return true;
}

// The text a PDF holds, through pdftotext or Ghostscript's text device; false without either.
bool SrtPdfText(const std::string& strPdf, std::string* pText)
{
    const std::string strTxt = strPdf + ".txt";
    std::string strCmd;
    if (const std::string t = SrtTool("pdftotext"); !t.empty())
        strCmd = t + " '" + strPdf + "' '" + strTxt + "'";
    else if (const std::string gs = SrtTool("gs"); !gs.empty())
        strCmd = gs + " -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=txtwrite -sOutputFile='" + strTxt + "' '" + strPdf + "'";
    if (strCmd.empty() || std::system(strCmd.c_str()) != 0)
        return false;
    *pText = SrtReadFile(strTxt);
    std::remove(strTxt.c_str());
    return true;
}

// Of the pixels that are more ink than paper in picture a (a channel under half), the share
// that b does not ink within two pixels: text smoothed differently at its edges misses little,
// and so does a word whose letters the page image put on its own whole pixels (a nine-letter
// word can end two pixels from where the vector page ends it); a mark missing or moved by a
// few pixels misses much.
double SrtMissedInk(const SrtPicture& a, const SrtPicture& b, RECT rc, long* pnInk)
{
    const auto strong = [](uint32_t v) { return ((v >> 16) & 0xFF) < 128 || ((v >> 8) & 0xFF) < 128 || (v & 0xFF) < 128; };
    long nInk = 0, nMissed = 0;
    for (int y = std::max<int>(1, rc.top); y + 1 < a.cy && y < rc.bottom; ++y)
        for (int x = std::max<int>(1, rc.left); x + 1 < a.cx && x < rc.right; ++x) {
            if (!strong(a.At(x, y)))
                continue;
            ++nInk;
            bool fNear = false;
            for (int dy = -2; dy <= 2 && !fNear; ++dy)
                for (int dx = -2; dx <= 2 && !fNear; ++dx)
                    fNear = strong(b.At(std::clamp(x + dx, 0, b.cx - 1), std::clamp(y + dy, 0, b.cy - 1)));
            nMissed += fNear ? 0 : 1;
        }
    *pnInk = nInk;
    return nInk == 0 ? 1.0 : double(nMissed) / double(nInk);
}

// One page with text in two faces and sizes, a line across, a turned line, a filled rectangle
// and a two-colour bitmap, drawn once as a page image and once as vector drawing: the vector PDF
// rasterises to the picture of the image PDF (same paper, every mark where it was), keeps no
// page image, carries its fonts, and gives its text back.
TEST_F(PrnRenderTest, AVectorPdfLooksLikeThePageImagePdfAndKeepsItsText)
{
    constexpr DWORD kSmallMono = 3;
    ASSERT_EQ(m_client.DefineFontDirect(kSmallMono, PRNFONTVALUES{}, u"Courier New", SrtFont("Courier New", 120)), 1);
    Text(600, 1200, u"Quarterly");
    ASSERT_EQ(m_client.SelectFont(kSmallMono), 1);
    Colour(kPrnRecOp88, 0, 0, 255);
    Text(600, 2000, u"Ledger");
    CGIBASE& g = Gfx();
    ASSERT_EQ(g.ColorSetRgbt(255, 0, 0, 0, 1, kGiSlotShapeFill, 0), 0);
    ASSERT_EQ(g.RectSqr(kGiShapeFill, 3000, 3000, 4200, 3900), 0);
    ASSERT_EQ(g.PenSetSize(kGiSlotShapeOutline, 20, 20), 0);
    ASSERT_EQ(g.MoveTo(600, 2600), 0);
    ASSERT_EQ(g.LineTo(6000, 2600), 0);
    TurnedLine(5000, 4500, 0.5, std::sqrt(0.75), 1500);   // 60 degrees
    // Bottom-up: green over blue on the left, blue over green.
    const BYTE abPixels[2 * 8] = {255, 0, 0, 0, 200, 0, 0, 0, 0, 200, 0, 255, 0, 0, 0, 0};
    Bitmap2x2(abPixels, RECT{600, 4500, 2000, 5900});
    ASSERT_EQ(m_client.EndPage(), 1);
    Close();

    constexpr int kDpi = 150;
    const std::string strImage = TestHome() + "/image.pdf";
    const std::string strVector = TestHome() + "/vector.pdf";
    for (const auto& [strPdf, ePages] : {std::pair{strImage, SPOOLPAGES::Image}, std::pair{strVector, SPOOLPAGES::Vector}}) {
        HDC hdc = SpoolCreatePrinterDC(m_job, strPdf.c_str(), kDpi, ePages);
        ASSERT_NE(hdc, nullptr);
        ASSERT_TRUE(SpoolRenderJob(m_job, hdc));
        DeleteDC(hdc);
    }
    const std::string image = SrtReadFile(strImage);
    const std::string vector = SrtReadFile(strVector);
    const PRNPDFPAGES pages = PrnTestPdfPages(std::vector<BYTE>(vector.begin(), vector.end()));
    EXPECT_EQ(pages.nPages, 1);
    EXPECT_EQ(pages.boxes, std::vector<std::string>{"612 x 792"});
    EXPECT_NE(vector.find("/FontFile"), std::string::npos) << "the vector PDF embeds its fonts";
    EXPECT_EQ(image.find("/FontFile"), std::string::npos);
    // The image PDF's page is one picture as wide as the paper (1275 dots); the vector PDF's
    // only picture is the bitmap's rectangle (1400 job units: 350 dots).
    EXPECT_EQ(SrtWidestImage(image), 1275);
    EXPECT_EQ(SrtWidestImage(vector), 350);

    if (SrtTool("gs").empty() && SrtTool("pdftoppm").empty())
        GTEST_SKIP() << "no PDF rasteriser (gs or pdftoppm) installed";
    SrtPicture picImage, picVector;
    ASSERT_TRUE(SrtRasterise(strImage, kDpi, &picImage));
    ASSERT_TRUE(SrtRasterise(strVector, kDpi, &picVector));
    ASSERT_EQ(picVector.cx, picImage.cx);
    ASSERT_EQ(picVector.cy, picImage.cy);
    ASSERT_EQ(picImage.cx, 1275);   // Letter at 150 dots an inch
    // Job units at 600 an inch to pixels at 150: a quarter.
    const auto px = [](LONG l) { return LONG(l / 4); };
    // Around each mark, each picture's ink is where the other has it: the mark in place in
    // the vector PDF, nothing added around it.
    struct {
        const char* pszMark;
        RECT rc;   // job units
    } const marks[] = {
        {"Quarterly", {500, 850, 6400, 1400}},  {"Ledger", {500, 1800, 6400, 2150}},
        {"line", {500, 2450, 6400, 2750}},      {"rectangle", {2900, 2900, 4300, 4000}},
        {"turned line", {4900, 3100, 6000, 4600}}, {"bitmap", {500, 4400, 2100, 6000}},
    };
    for (const auto& m : marks) {
        const RECT rc{px(m.rc.left), px(m.rc.top), px(m.rc.right), px(m.rc.bottom)};
        long nInk = 0;
        EXPECT_LT(SrtMissedInk(picImage, picVector, rc, &nInk), 0.02) << m.pszMark << " missing in the vector PDF";
        EXPECT_GT(nInk, 150) << m.pszMark << " drawn in the image PDF";
        EXPECT_LT(SrtMissedInk(picVector, picImage, rc, &nInk), 0.02) << m.pszMark << " added in the vector PDF";
    }
    long nAll = 0;
    EXPECT_LT(SrtMissedInk(picVector, picImage, RECT{0, 0, picImage.cx, picImage.cy}, &nAll), 0.01)
        << "the vector PDF draws nothing else";
    const auto count = [&](const SrtPicture& pic, RECT rc, const std::function<bool(uint32_t)>& pred) {
        long n = 0;
        for (LONG y = rc.top; y < rc.bottom; ++y)
            for (LONG x = rc.left; x < rc.right; ++x)
                n += pred(pic.At(int(x), int(y))) ? 1 : 0;
        return n;
    };
    const RECT rcRed{px(3000) + 2, px(3000) + 2, px(4200) - 2, px(3900) - 2};
    EXPECT_EQ(count(picVector, rcRed, SrtIsRed), (rcRed.right - rcRed.left) * (rcRed.bottom - rcRed.top));
    const RECT rcTopLeft{px(600) + 2, px(4500) + 2, px(1300) - 2, px(5200) - 2};
    EXPECT_EQ(count(picVector, rcTopLeft, SrtIsBlue), (rcTopLeft.right - rcTopLeft.left) * (rcTopLeft.bottom - rcTopLeft.top));
    const RECT rcTopRight{px(1300) + 2, px(4500) + 2, px(2000) - 2, px(5200) - 2};
    EXPECT_EQ(count(picVector, rcTopRight, SrtIsGreen), (rcTopRight.right - rcTopRight.left) * (rcTopRight.bottom - rcTopRight.top));
    EXPECT_GT(count(picVector, RECT{px(600), px(1000), px(2800), px(1260)}, SrtIsDark), 100) << "Quarterly";
    EXPECT_GT(count(picVector, RECT{px(600), px(1880), px(1800), px(2030)}, SrtIsBlue), 30) << "Ledger";

    std::string strText;
    if (!SrtPdfText(strVector, &strText))
        GTEST_SKIP() << "no PDF text extractor installed";
    EXPECT_NE(strText.find("Quarterly"), std::string::npos) << strText;
    EXPECT_NE(strText.find("Ledger"), std::string::npos) << strText;
}

TEST_F(PrnRenderTest, AJobWithoutPagesIsNoDocument)
{
    Close();
    HDC hdc = SpoolCreatePrinterDC(m_job, nullptr, 72);
    ASSERT_NE(hdc, nullptr);
    EXPECT_FALSE(SpoolRenderJob(m_job, hdc));
    DeleteDC(hdc);
    DibDc dib(10, 10);
    EXPECT_FALSE(SpoolRenderPage(m_job, 0, dib.hdc, 1.0)) << "a page the job does not have";
}

}  // namespace
