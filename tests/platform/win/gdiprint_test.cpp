// gdiprint_test.cpp: printer DCs writing PDF: the pages and their sizes in the file that comes
// out (read back from its page dictionaries), the device's capabilities, drawing on a page, and
// outputs that cannot be written.
#include "platform/win/gdiinfo.h"
#include "platform/win/wingdix.h"

#include "support/testhome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const std::string& strPath)
{
    std::ifstream f(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The page dictionaries of a PDF ("/Type /Page", not "/Pages") and their media boxes in
// points, in the order the file holds them.
struct PDFPAGES {
    int nPages = 0;
    std::vector<std::string> boxes;   // "w x h"
};

PDFPAGES PagesOf(const std::string& pdf)
{
    PDFPAGES r;
    const std::regex page(R"(/Type\s*/Page[^s])");
    r.nPages = static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
    const std::regex box(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), box); it != std::sregex_iterator(); ++it)
        r.boxes.push_back((*it)[1].str() + " x " + (*it)[2].str());
    return r;
}

DEVMODEA Devmode(short nDpi, short nPaper, short nOrient)
{
    DEVMODEA dm{};
    dm.dmSize = sizeof(dm);
    dm.dmFields = DM_PRINTQUALITY | DM_PAPERSIZE | DM_ORIENTATION;
    dm.dmPrintQuality = nDpi;
    dm.dmPaperSize = nPaper;
    dm.dmOrientation = nOrient;
    return dm;
}

std::string OutPath(const char* pszName) { return (fs::path(TestHome()) / pszName).string(); }

// Prints a page of each size (in dots) and answers what StartDoc and EndDoc gave.
int PrintPages(HDC hdc, const std::vector<SIZE>& pages, const char* pszOutput = nullptr)
{
    DOCINFOA di{sizeof(DOCINFOA), "Pages", pszOutput, nullptr, 0};
    if (StartDocA(hdc, &di) <= 0)
        return SP_ERROR;
    for (const SIZE& sz : pages) {
        if (!GdiSetPrinterPage(hdc, sz.cx, sz.cy) || StartPage(hdc) <= 0)
            return SP_ERROR;
        Rectangle(hdc, 10, 10, sz.cx / 2, sz.cy / 2);
        if (EndPage(hdc) <= 0)
            return SP_ERROR;
    }
    return EndDoc(hdc);
}

TEST(PrinterDc, PdfHasEveryPageAtItsSize)
{
    // At 72 dots per inch a dot is a point, so the media boxes are the sizes in dots.
    const DEVMODEA dm = Devmode(72, DMPAPER_LETTER, DMORIENT_PORTRAIT);
    const std::string strOut = OutPath("pages.pdf");
    HDC hdc = CreateDCA("WINSPOOL", "Quillmark PDF", strOut.c_str(), &dm);
    ASSERT_NE(hdc, nullptr);
    ASSERT_GT(PrintPages(hdc, {{612, 792}, {792, 612}, {595, 842}}), 0);
    const PDFPAGES pages = PagesOf(ReadWhole(strOut));
    EXPECT_EQ(pages.nPages, 3);
    EXPECT_EQ(pages.boxes, (std::vector<std::string>{"612 x 792", "792 x 612", "595 x 842"}));
    // Nothing is left beside the file it was written as.
    int nFiles = 0;
    for (const auto& e : fs::directory_iterator(TestHome()))
        nFiles += e.path().filename().string().rfind("pages.pdf", 0) == 0 ? 1 : 0;
    EXPECT_EQ(nFiles, 1);
    DeleteDC(hdc);
}

TEST(PrinterDc, DotsOfTheJobScaleToPoints)
{
    // 300 dots per inch: Letter is 2550 by 3300 dots, 612 by 792 points; landscape from the
    // settings swaps them.
    struct Row {
        const char* name;
        DEVMODEA dm;
        int cx, cy;
        const char* box;
    } rows[] = {
        {"letter portrait", Devmode(300, DMPAPER_LETTER, DMORIENT_PORTRAIT), 2550, 3300, "612 x 792"},
        {"letter landscape", Devmode(300, DMPAPER_LETTER, DMORIENT_LANDSCAPE), 3300, 2550, "792 x 612"},
        {"A4 at 150", Devmode(150, DMPAPER_A4, DMORIENT_PORTRAIT), 1240, 1754, "595.2 x 841.92"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HDC hdc = CreateDCA("WINSPOOL", "Quillmark PDF", nullptr, &row.dm);
        ASSERT_NE(hdc, nullptr);
        EXPECT_EQ(GetDeviceCaps(hdc, TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), row.dm.dmPrintQuality);
        EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), row.dm.dmPrintQuality);
        EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), row.cx);
        EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), row.cy);
        EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALWIDTH), row.cx);
        EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALHEIGHT), row.cy);
        EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALOFFSETX), 0);
        EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALOFFSETY), 0);
        EXPECT_EQ(GetDeviceCaps(hdc, HORZSIZE), std::lround(row.cx * 25.4 / row.dm.dmPrintQuality));
        DOCINFOA di{sizeof(DOCINFOA), "Scale", nullptr, nullptr, 0};
        ASSERT_GT(StartDocA(hdc, &di), 0);
        ASSERT_GT(StartPage(hdc), 0);
        ASSERT_GT(EndPage(hdc), 0);
        ASSERT_GT(EndDoc(hdc), 0);
        std::vector<BYTE> pdf;
        ASSERT_TRUE(GdiGetPrinterOutput(hdc, &pdf));
        const std::string text(pdf.begin(), pdf.end());
        EXPECT_EQ(text.rfind("%PDF-", 0), 0u);
        const PDFPAGES pages = PagesOf(text);
        EXPECT_EQ(pages.nPages, 1);
        EXPECT_EQ(pages.boxes, std::vector<std::string>{row.box});
        DeleteDC(hdc);
    }
}

TEST(PrinterDc, ResetDcChangesThePaperBetweenPagesOnly)
{
    const DEVMODEA portrait = Devmode(100, DMPAPER_LETTER, DMORIENT_PORTRAIT);
    const DEVMODEA landscape = Devmode(100, DMPAPER_LETTER, DMORIENT_LANDSCAPE);
    HDC hdc = CreateDCA("WINSPOOL", "Quillmark PDF", nullptr, &portrait);
    ASSERT_NE(hdc, nullptr);
    DOCINFOA di{sizeof(DOCINFOA), "Reset", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(hdc, &di), 0);
    ASSERT_GT(StartPage(hdc), 0);
    // Inside a page the paper stays.
    EXPECT_EQ(ResetDCA(hdc, &landscape), nullptr);
    EXPECT_FALSE(GdiSetPrinterPage(hdc, 100, 100));
    ASSERT_GT(EndPage(hdc), 0);
    EXPECT_EQ(ResetDCA(hdc, &landscape), hdc);
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 1100);
    EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 850);
    ASSERT_GT(StartPage(hdc), 0);
    ASSERT_GT(EndPage(hdc), 0);
    ASSERT_GT(EndDoc(hdc), 0);
    std::vector<BYTE> pdf;
    ASSERT_TRUE(GdiGetPrinterOutput(hdc, &pdf));
    EXPECT_EQ(PagesOf(std::string(pdf.begin(), pdf.end())).boxes,
              (std::vector<std::string>{"612 x 792", "792 x 612"}));
    DeleteDC(hdc);
}

TEST(PrinterDc, DrawingLandsOnThePageInDots)
{
    const DEVMODEA dm = Devmode(200, DMPAPER_LETTER, DMORIENT_PORTRAIT);
    HDC hdc = CreateDCA("WINSPOOL", "Quillmark PDF", nullptr, &dm);
    ASSERT_NE(hdc, nullptr);
    // Between pages there is nothing to draw on.
    EXPECT_FALSE(Rectangle(hdc, 0, 0, 10, 10));
    DOCINFOA di{sizeof(DOCINFOA), "Draw", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(hdc, &di), 0);
    ASSERT_GT(StartPage(hdc), 0);
    EXPECT_EQ(GetPixel(hdc, 5, 5), RGB(255, 255, 255));  // paper is white
    HBRUSH hbr = CreateSolidBrush(RGB(0, 0, 255));
    const RECT rc{1000, 2000, 1200, 2100};
    ASSERT_TRUE(FillRect(hdc, &rc, hbr));
    EXPECT_EQ(GetPixel(hdc, 1000, 2000), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(hdc, 1199, 2099), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(hdc, 1200, 2000), RGB(255, 255, 255));
    // A metric mapping mode follows the printer's resolution: 1 inch is 200 dots.
    SetMapMode(hdc, MM_LOENGLISH);
    POINT pt{100, -100};
    LPtoDP(hdc, &pt, 1);
    EXPECT_EQ(pt.x, 200);
    EXPECT_EQ(pt.y, 200);
    SetMapMode(hdc, MM_TEXT);
    ASSERT_GT(EndPage(hdc), 0);
    ASSERT_GT(EndDoc(hdc), 0);
    DeleteObject(hbr);
    DeleteDC(hdc);
}

// The widths of the images a PDF's objects describe, in the order the file holds them.
std::vector<int> ImageWidthsOf(const std::string& pdf)
{
    std::vector<int> widths;
    const std::regex image(R"(/Subtype\s*/Image[^>]*/Width\s+([0-9]+))");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), image); it != std::sregex_iterator(); ++it)
        widths.push_back(std::stoi((*it)[1].str()));
    return widths;
}

// One page drawn by a vector printer and by an image printer: the vector PDF holds the text's
// font and only the hatched box as an image (a fill of one colour is a shape), the image PDF
// one image of the whole page and no font. A vector page keeps no pixels to read back.
TEST(PrinterDc, AVectorPrinterDrawsOnThePdfPageItself)
{
    const DEVMODEA dm = Devmode(100, DMPAPER_LETTER, DMORIENT_PORTRAIT);
    for (const BOOL fVector : {TRUE, FALSE}) {
        HDC hdc = CreateDCA("WINSPOOL", "Quillmark PDF", nullptr, &dm);
        ASSERT_NE(hdc, nullptr);
        ASSERT_TRUE(GdiSetPrinterVector(hdc, fVector));
        DOCINFOA di{sizeof(DOCINFOA), "Vector", nullptr, nullptr, 0};
        ASSERT_GT(StartDocA(hdc, &di), 0);
        ASSERT_GT(StartPage(hdc), 0);
        EXPECT_FALSE(GdiSetPrinterVector(hdc, !fVector)) << "the choice is made between pages";
        HBRUSH hSolid = CreateSolidBrush(RGB(0, 0, 255));
        const RECT rc{100, 200, 300, 260};
        ASSERT_TRUE(FillRect(hdc, &rc, hSolid));
        HBRUSH hHatch = CreateHatchBrush(HS_CROSS, RGB(255, 0, 0));
        SelectObject(hdc, hHatch);
        ASSERT_TRUE(PatBlt(hdc, 400, 300, 120, 80, PATCOPY));
        EXPECT_TRUE(TextOutA(hdc, 100, 500, "Vector", 6));
        if (fVector)
            EXPECT_EQ(GetPixel(hdc, 150, 230), CLR_INVALID);
        else
            EXPECT_EQ(GetPixel(hdc, 150, 230), RGB(0, 0, 255));
        SelectObject(hdc, GetStockObject(WHITE_BRUSH));
        ASSERT_GT(EndPage(hdc), 0);
        ASSERT_GT(EndDoc(hdc), 0);
        std::vector<BYTE> bytes;
        ASSERT_TRUE(GdiGetPrinterOutput(hdc, &bytes));
        const std::string pdf(bytes.begin(), bytes.end());
        EXPECT_EQ(PagesOf(pdf).boxes, std::vector<std::string>{"612 x 792"});
        EXPECT_EQ(ImageWidthsOf(pdf), fVector ? std::vector<int>{120} : std::vector<int>{850});
        EXPECT_EQ(pdf.find("/FontFile") != std::string::npos, fVector == TRUE);
        DeleteDC(hdc);
        DeleteObject(hSolid);
        DeleteObject(hHatch);
    }
}

TEST(PrinterDc, OutputThatCannotBeWrittenFailsAndLeavesNoFile)
{
    const DEVMODEA dm = Devmode(72, DMPAPER_LETTER, DMORIENT_PORTRAIT);
    // A folder that does not exist: StartDoc fails.
    const std::string strMissing = OutPath("no-such-folder/out.pdf");
    HDC hdc = CreateDCA("WINSPOOL", "Quillmark PDF", strMissing.c_str(), &dm);
    ASSERT_NE(hdc, nullptr);
    DOCINFOA di{sizeof(DOCINFOA), "Missing", nullptr, nullptr, 0};
    EXPECT_EQ(StartDocA(hdc, &di), SP_ERROR);
    EXPECT_EQ(StartPage(hdc), SP_ERROR);
    EXPECT_EQ(EndDoc(hdc), SP_ERROR);
    DeleteDC(hdc);

    // The folder goes while the document is written: EndDoc fails, nothing appears.
    const fs::path dir = fs::path(TestHome()) / "vanishing";
    fs::create_directory(dir);
    const std::string strOut = (dir / "out.pdf").string();
    hdc = CreateDCA("WINSPOOL", "Quillmark PDF", nullptr, &dm);
    ASSERT_NE(hdc, nullptr);
    DOCINFOA diOut{sizeof(DOCINFOA), "Vanishing", strOut.c_str(), nullptr, 0};
    ASSERT_GT(StartDocA(hdc, &diOut), 0);
    ASSERT_GT(StartPage(hdc), 0);
    ASSERT_GT(EndPage(hdc), 0);
    fs::remove_all(dir);
    EXPECT_EQ(EndDoc(hdc), SP_ERROR);
    EXPECT_FALSE(fs::exists(strOut));
    std::vector<BYTE> pdf;
    EXPECT_FALSE(GdiGetPrinterOutput(hdc, &pdf));
    DeleteDC(hdc);

    // An abandoned document leaves nothing either, and a damaged paper is refused.
    const std::string strAborted = OutPath("aborted.pdf");
    hdc = CreateDCA("WINSPOOL", "Quillmark PDF", strAborted.c_str(), &dm);
    ASSERT_GT(StartDocA(hdc, &di), 0);
    ASSERT_GT(StartPage(hdc), 0);
    EXPECT_GT(AbortDoc(hdc), 0);
    for (const auto& e : fs::directory_iterator(TestHome()))
        EXPECT_NE(e.path().filename().string().rfind("aborted.pdf", 0), 0u) << e.path();
    DeleteDC(hdc);
    DEVMODEA bad = dm;
    bad.dmPaperSize = 999;
    EXPECT_EQ(CreateDCA("WINSPOOL", "Quillmark PDF", nullptr, &bad), nullptr);
    bad = dm;
    bad.dmPrintQuality = -3;
    EXPECT_EQ(CreateDCA("WINSPOOL", "Quillmark PDF", nullptr, &bad), nullptr);
}

}  // namespace
