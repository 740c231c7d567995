// bandrepaint_test.cpp: a repaint of a strip of the window after an edit, as an expose of part
// of the window asks for it, draws each line of the strip as a repaint of the whole window draws
// it: also a strip that starts below the edited line, whose lines were laid out before the edit.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "engine/pagefind.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bandrepaint {

constexpr const char* kLongParagraph =
    "The quick brown fox jumps over the lazy dog and then the dog will chase the fox across the field "
    "until sunset, when the farmer comes home.";
// Typed at the long paragraph's end: it wraps onto a new line.
constexpr const char* kWrapsOn =
    " And then the whole farm sits down to a long supper of apples, pears, bread and cheese, and they all "
    "talk until late.";
// Short paragraphs after the edited one, enough to run onto a second page: the window the edit was
// drawn in showed the first page only.
constexpr int kFillerParagraphs = 66;

struct BandCase {
    const char* name;
    void (*prepare)();   // types the document and makes the edit, through the commands
};

class BandRepaint : public EndToEnd {
protected:
    static void TypedFillerParagraphs()
    {
        for (int i = 0; i < kFillerParagraphs; ++i)
            ASSERT_EQ(Typed("|A paragraph of the page."), 0);
    }

    // Each line of the pages the picture holds drawn alone, as the repaint of its band draws it,
    // then the whole picture: the pixels inside each line's band (its edge rows left out, which
    // a table's borders may touch) are the same both ways, and so is the text the band wrote.
    void ExpectBandsAsTheWholePicture()
    {
        const DSPPAGE* pFirst = PageRecord(0);
        ASSERT_NE(pFirst, nullptr);
        const LONG lFirstTop = EngPageTopInView(*pFirst);
        m_pic->Draw(kVwViewPage);
        const POINT origin = m_pic->PageOrigin();
        struct BAND {
            DWORD iPage;
            LONG top, bottom;
            std::vector<uint32_t> pixels;
            std::vector<E2ERUN> runs;
        };
        std::vector<BAND> bands;
        for (DWORD iPage = 0; iPage < EngPageCount(); ++iPage) {
            const DSPPAGE page = *PageRecord(iPage);
            const LONG y = origin.y + EngPageTopInView(page) - lFirstTop;
            for (DWORD i = 0; i < page.lineCount; ++i) {
                const DSPLINE line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
                BAND b{iPage, y + line.topPage, y + line.topPage + line.heightPage, {}, {}};
                if (line.heightPage <= 2 * kUnitsPerPixel || b.bottom > m_pic->HeightUnits())
                    continue;
                const LONG band[2] = {b.top, b.bottom};
                m_pic->Draw(kVwViewPage, false, 100, band);
                b.pixels = BandPixels(b.top, b.bottom);
                b.runs = E2EPagePicture::Runs();
                bands.push_back(b);
            }
        }
        ASSERT_GT(bands.size(), 0u);
        m_pic->Draw(kVwViewPage);
        const std::vector<E2ERUN> whole = E2EPagePicture::Runs();
        for (const BAND& b : bands) {
            const std::string strBand = TextOf(b.runs, b.top, b.bottom);
            SCOPED_TRACE(::testing::Message() << "page " << b.iPage << ", band at " << b.top << ": \"" << strBand << "\"");
            EXPECT_EQ(strBand, TextOf(whole, b.top, b.bottom)) << "the text the band wrote";
            const std::vector<uint32_t> wholePixels = BandPixels(b.top, b.bottom);
            size_t cUnlike = 0;
            for (size_t k = 0; k < wholePixels.size() && k < b.pixels.size(); ++k)
                cUnlike += wholePixels[k] != b.pixels[k] ? 1 : 0;
            EXPECT_EQ(cUnlike, 0u) << "pixels of the band unlike the whole picture's";
        }
    }

private:
    // The text of the runs whose pen stood inside a band (document units), in drawing order.
    static std::string TextOf(const std::vector<E2ERUN>& runs, LONG top, LONG bottom)
    {
        std::string s;
        for (const E2ERUN& r : runs)
            if (r.y >= top && r.y < bottom)
                s += r.text;
        return s;
    }
    // The pixels of the picture's rows inside a band (document units), the edge rows left out.
    std::vector<uint32_t> BandPixels(LONG top, LONG bottom)
    {
        std::vector<uint32_t> v;
        for (LONG y = top + kUnitsPerPixel; y < bottom - kUnitsPerPixel; y += kUnitsPerPixel)
            for (LONG x = 0; x < m_pic->WidthUnits(); x += kUnitsPerPixel)
                v.push_back(m_pic->ColourAt(x, y));
        return v;
    }
};

// Edits on the first page of a text that runs onto a second, made while the window showed the
// first page only, then the window grown to two pages: typing that wraps a paragraph onto a new
// line, typing that pushes words down, Backspace that takes a letter, joins two paragraphs or
// pulls words up to a line; and Backspace in a cell of a table other than the last, with
// paragraphs after the table and with the table at the text's end. The lines below the edit have
// records laid out before it; each strip repaint draws its lines from the text as it reads now.
TEST_F(BandRepaint, AStripBelowAnEditDrawsWhatTheWholeWindowDraws)
{
    const BandCase cases[] = {
        {"typing wraps a new line",
         [] {
             ASSERT_EQ(Typed(kLongParagraph), 0);
             TypedFillerParagraphs();
             ASSERT_EQ(Command("PosDocTop"), 0);
             ASSERT_EQ(Command("PosLineDown"), 0);
             ASSERT_EQ(Command("PosLineEnd"), 0);
             TypedKeys(kWrapsOn);
         }},
        {"typing in a first line pushes words down",
         [] {
             ASSERT_EQ(Typed(kLongParagraph), 0);
             TypedFillerParagraphs();
             ASSERT_EQ(Command("PosDocTop"), 0);
             ASSERT_EQ(Command("PosWordNext"), 0);
             ASSERT_EQ(Command("PosWordNext"), 0);
             TypedKeys("extraordinarily ");
         }},
        {"Backspace takes a letter",
         [] {
             TypedFillerParagraphs();
             ASSERT_EQ(Command("PosDocTop"), 0);
             ASSERT_EQ(Command("PosLineDown"), 0);
             ASSERT_EQ(Command("PosLineEnd"), 0);
             ASSERT_EQ(Command("DeleteCharPrevious"), 0);
         }},
        {"Backspace joins two paragraphs",
         [] {
             TypedFillerParagraphs();
             ASSERT_EQ(Command("PosDocTop"), 0);
             ASSERT_EQ(Command("PosLineDown"), 0);
             ASSERT_EQ(Command("PosLineDown"), 0);
             ASSERT_EQ(Command("PosLineBegin"), 0);
             ASSERT_EQ(Command("DeleteCharPrevious"), 0);
         }},
        {"Backspace at a soft line start pulls words up",
         [] {
             ASSERT_EQ(Typed(kLongParagraph), 0);
             ASSERT_EQ(Typed(kLongParagraph), 0);
             TypedFillerParagraphs();
             ASSERT_EQ(Command("PosDocTop"), 0);
             ASSERT_EQ(Command("PosLineDown"), 0);
             ASSERT_EQ(Command("PosLineBegin"), 0);
             for (int i = 0; i < 6; ++i)
                 ASSERT_EQ(Command("DeleteCharPrevious"), 0);
         }},
        {"Backspace in a first-row cell, a page of paragraphs after the table",
         [] {
             TypedFillerParagraphs();
             ASSERT_EQ(Command("PosDocTop"), 0);
             ASSERT_EQ(TypedTable3x2(), 0);
             ASSERT_EQ(AtCellTextEnd(0, 1), 0);
             ASSERT_EQ(Command("DeleteCharPrevious"), 0);
         }},
        {"Backspace in a first-row cell, two paragraphs after the table",
         [] {
             ASSERT_EQ(Typed("|After the table.|And more."), 0);
             ASSERT_EQ(Command("PosDocTop"), 0);
             ASSERT_EQ(TypedTable3x2(), 0);
             ASSERT_EQ(AtCellTextEnd(0, 1), 0);
             ASSERT_EQ(Command("DeleteCharPrevious"), 0);
         }},
        {"Backspace in a first-row cell, the table at the text's end",
         [] {
             ASSERT_EQ(TypedTable3x2(), 0);
             ASSERT_EQ(AtCellTextEnd(0, 0), 0);
             ASSERT_EQ(Command("DeleteCharPrevious"), 0);
         }},
    };
    for (const BandCase& bc : cases) {
        SCOPED_TRACE(bc.name);
        // The document window's view, one page high, through which the commands' display updates
        // lay out and draw.
        m_pic->Draw(kVwViewPage);
        bc.prepare();
        if (HasFatalFailure())
            return;
        // The window grown to two pages: its repaints show what the edit left below it.
        m_pic = std::make_unique<E2EPagePicture>(1020, 2 * 1320 + 100);
        ExpectBandsAsTheWholePicture();
        TearDown();
        SetUp();
    }
}

}  // namespace bandrepaint
