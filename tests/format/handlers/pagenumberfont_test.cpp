// pagenumberfont_test.cpp: a document whose page-number position code names the number's font
// (or leaves it to the document) is formatted from the top; the page record the display draws
// the number from carries that font, its line height, attributes and shade.
#include "engine/doctest.h"

#include "engine/codes.h"
#include "engine/fontlists.h"
#include "engine/textstore.h"
#include "format/breaks/pagestate.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontadd.h"
#include "format/fonts/fontcache.h"
#include "format/handlers/pagecodes.h"
#include "format/interp/codeview.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/wds/wds.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr WORD kPosCode = 0x03D1;
constexpr BYTE kKindBottomCentre = 6;

// The record as the code carries it: position byte (bit 0x01: a font is given), font packet,
// second packet, kind, size, font entry number, two words, a word, three attribute bytes, the
// colour byte, the line-height sum, a byte and the position as written.
struct POSREC {
    bool fFont;
    WORD wPacket;
    WORD wSize;
    WORD iEntry;
    BYTE bKind;
    BYTE abAttrs[2];
    BYTE bColour;
};

std::vector<BYTE> RecordBytes(const POSREC& r)
{
    std::vector<BYTE> b(kFmtPageNumPosBytes, 0);
    b[0] = r.fFont ? 0x01 : 0x00;
    WdsPutU16(b.data() + 1, r.wPacket);
    b[5] = r.bKind;
    WdsPutU16(b.data() + 6, r.wSize);
    WdsPutU16(b.data() + 8, r.iEntry);
    b[14] = r.abAttrs[0];
    b[15] = r.abAttrs[1];
    b[17] = r.bColour;
    return b;
}

class PageNumberFont : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_NE(Create(), nullptr);
        FONTENTRY entry{};
        ASSERT_TRUE(FntTestListFace("Courier New", &entry, &m_iMono));
        m_wMonoPacket = entry.wPacketId;
        ASSERT_NE(g_eng.curFont.iEntry, m_iMono);
        m_iBody = g_eng.curFont.iEntry;
        m_wBodySize = g_eng.curFont.wSize;
    }
    void TearDown() override
    {
        g_fmt = FMTSTATE{};
        g_fmtPg = FMTPAGESTATE{};
        DocTest::TearDown();
    }
    // The position code with record r, then a line of text, formatted from the top to the end.
    static void FormatWith(const POSREC& r)
    {
        std::vector<BYTE> data = RecordBytes(r);
        const WORD wId = r.wPacket;
        VARCODEDEF def{BYTE(kPosCode), BYTE(kPosCode >> 8), kVarFlagHasIds};
        def.pIds = &wId;
        def.nIds = 1;
        def.pData = data.data();
        def.cbData = UINT(data.size());
        std::vector<BYTE> text = EngVarCodeMake(def);
        const BYTES line = Ch("page one\xCC");
        text.insert(text.end(), line.begin(), line.end());
        EngInsertBytes(text.data(), DWORD(text.size()), 0);
        for (int i = 0; i < 400 && !EngTextCursorAtEnd(); ++i)
            FmtCodeAdvance();
        ASSERT_TRUE(EngTextCursorAtEnd()) << "formatting the text did not reach its end";
    }
    // The actual font of entry iEntry at wSize, upright, and its ascent plus descent.
    static WORD ActualOf(WORD iEntry, WORD wSize, WORD* pwHeight)
    {
        WORD wFont = 0;
        EXPECT_EQ(EngFontSizeEntry(iEntry, wSize, 0, 0, &wFont, 0, &g_eng.pfx.fonts, g_dsp.pView), 0);
        FONTCACHE cache = FntCacheOfLists(&g_eng.pfx.fonts);
        AFONTREC rec{};
        EXPECT_TRUE(DAMcopy(cache.actualList, wFont, &rec));
        *pwHeight = WORD(rec.ascent + rec.descent);
        return wFont;
    }
    static const DSPPAGE& FirstPage()
    {
        DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
        static DSPPAGE page{};
        EXPECT_TRUE(pages.cRecords >= 1 && DAMcopy(&pages, 0, &page));
        return page;
    }
    WORD m_iMono = 0, m_wMonoPacket = 0, m_iBody = 0, m_wBodySize = 0;
};

// The number prints in the font its code names, found again by its packet when the entry number
// the code carries is stale; or in the document's main font when the code names none.
TEST_F(PageNumberFont, TheNumbersFontReachesThePage)
{
    struct CASE {
        const char* name;
        bool fFont;
        WORD iEntryWritten;          // the entry number the code carries
        bool fMono;                  // the page's number prints in the named face (else the body font)
        WORD wSize;
    };
    const CASE cases[] = {
        {"font named, entry number right", true, 0, true, 1440},
        {"font named, entry number stale", true, 0x7777, true, 1440},
        {"no font: the document's defaults", false, 0x7777, false, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const WORD iWritten = c.iEntryWritten == 0 ? m_iMono : c.iEntryWritten;
        FormatWith({c.fFont, c.fFont ? m_wMonoPacket : WORD(0), c.wSize, iWritten, kKindBottomCentre, {0, 0}, 0});
        WORD wHeight = 0;
        const WORD wExpected = c.fMono ? ActualOf(m_iMono, c.wSize, &wHeight) : ActualOf(m_iBody, m_wBodySize, &wHeight);
        const DSPPAGE& page = FirstPage();
        EXPECT_EQ(page.numberPosKind, kKindBottomCentre);
        EXPECT_EQ(page.numberFont, wExpected);
        EXPECT_EQ(page.numberLineHeight, wHeight);
        EXPECT_GT(wHeight, 0);
        // The code itself now names the entry and keeps the height.
        EXPECT_EQ(g_fmtPg.pageNumberPos.fontRecord, c.fMono ? m_iMono : m_iBody);
        EXPECT_EQ(g_fmtPg.pageNumberPos.lineHeightSum, wHeight);
    }
}

// A larger size gives a taller number line in a font of its own; a named face is not the body's.
TEST_F(PageNumberFont, SizeAndFaceChangeTheNumber)
{
    FormatWith({true, m_wMonoPacket, 720, m_iMono, kKindBottomCentre, {0, 0}, 0});
    const WORD wSmallHeight = FirstPage().numberLineHeight;
    WORD wBodyHeight = 0;
    EXPECT_NE(FirstPage().numberFont, ActualOf(m_iBody, m_wBodySize, &wBodyHeight)) << "the number is not in the body font";
    TearDown();
    SetUp();
    FormatWith({true, m_wMonoPacket, 2880, m_iMono, kKindBottomCentre, {0, 0}, 0});
    WORD wLargeHeight = 0;
    EXPECT_EQ(FirstPage().numberFont, ActualOf(m_iMono, 2880, &wLargeHeight));
    EXPECT_EQ(FirstPage().numberLineHeight, wLargeHeight);
    EXPECT_GT(wLargeHeight, 2 * wSmallHeight);
}

// Attributes and shade reach the page; a colour byte of 0 is full strength. A page without
// numbers has no number font.
TEST_F(PageNumberFont, AttributesShadeAndNoNumbers)
{
    struct CASE {
        BYTE bKind;
        BYTE abAttrs[2];
        BYTE bColour;
        WORD wAttrs;
        BYTE bShade;
        bool fFont;
    };
    const CASE cases[] = {
        {kKindBottomCentre, {0x01, 0x00}, 0, 0x0001, 100, true},
        {kKindBottomCentre, {0x04, 0x02}, 40, 0x0204, 40, true},
        {0, {0, 0}, 0, 0, 100, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(int(c.bKind) * 1000 + c.bColour);
        TearDown();
        SetUp();
        FormatWith({true, m_wMonoPacket, 1440, m_iMono, c.bKind, {c.abAttrs[0], c.abAttrs[1]}, c.bColour});
        const DSPPAGE& page = FirstPage();
        EXPECT_EQ(page.numberAttributes, c.wAttrs);
        EXPECT_EQ(page.numberColor[3], c.bShade);
        EXPECT_EQ(page.numberColor[0] | page.numberColor[1] | page.numberColor[2], 0);
        EXPECT_EQ(page.numberLineHeight != 0, c.fFont);
    }
}

}  // namespace
