// textdraw_test.cpp: the text-drawing object over a fixed-metric test face: relative sizes,
// the superscript baseline, push and pop, alignment, runs split where a fallback font takes a
// character, a string that fails at a character no font has, the fonts taken from a descriptor
// list and from the document's font list, code-page mapping and the text-run brackets.
#include "boxes/textdraw/textdraw.h"
#include "engine/enginetest.h"

#include "display/fontmap.h"
#include "engine/fontlists.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/vgx/gidevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the text-drawing object by giving it test faces with round metrics and capturing the runs
// it hands to an output callback. The fixture registers the faces, ties the drawing object to a
// document, a recording device and the callback, and selects a face at size 1000, so expected
// widths and positions can be worked out by hand. Tests then change attributes, sizes, faces or
// code pages, and compare captured runs, font records and return codes. A derived fixture adds a
// document font list built from packets. Positions go in as 16.16 fixed point and reach the
// callback as whole units.
struct RUN {
    WORD wHandle;
    LONG x, y;
    std::vector<WCHAR16> chars;
    std::vector<LONG> widths;
};

// Finds the fixture's vector through the output's pUser, so it needs an output whose pUser is a
// std::vector<RUN>. Characters and widths are copied by count, which lets a test look at them
// after the drawing call has returned. The 0 tells the caller that the run was taken.
int RecordRun(TEXTDRAW* pTd, WORD wHandle, LONG x, LONG y, const WCHAR16* pRun, int cch, const CTFMMATRIX&,
              const LONG* pWidths)
{
    auto* runs = static_cast<std::vector<RUN>*>(pTd->pOutput->pUser);
    runs->push_back(RUN{wHandle, x, y, std::vector<WCHAR16>(pRun, pRun + cch), std::vector<LONG>(pWidths, pWidths + cch)});
    return 0;
}

// Fields other than the face, size and unit stay zero, so two calls with the same name give equal
// descriptors. The descriptor list test relies on this when it expects entries 0 and 2 to share
// one face id.
OFTFontDescriptor Desc(const char* pszFace)
{
    OFTFontDescriptor d{};
    Q6azTowzN(d.szFace, pszFace, kOftFaceChars);
    d.fSize = 200;
    d.nSizeUnits = kOftSizeUnitsQMU;
    return d;
}

// Each test starts with the "QM TextDraw Face" selected at size 1000 and an empty run list. At
// that size 'a' is 500 wide, 'W' is 1000, and the height is 800 + 200 = 1000.
class TextDraw : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        OFTTESTFACE f;
        f.strName = "QM TextDraw Face";
        f.nUnitsPerEm = 1000;
        f.nAscent = 800;
        f.nDescent = 200;
        f.nAdvance = 500;
        f.advances = {{WCHAR16('W'), 1000}};
        // Covering character set 0 alone makes a character of another set go to a fallback font,
        // or fail if no font has it.
        f.sets = {0};
        OftRegisterTestFace(f);
        // A second face, narrower: 400 an em.
        f.strName = "QM TextDraw Narrow";
        f.nAdvance = 400;
        // The record is reused from the first face, so the special 'W' advance has to be cleared
        // or it would carry over to the narrow face.
        f.advances.clear();
        OftRegisterTestFace(f);
        m_output = TEXTDRAWOUTPUT{nullptr, RecordRun, &m_runs};
        m_dev.SetRecording(true);
        TextDrawInit(&m_td, &m_doc, &m_dev, &m_output);
        // The sizes are set before the face because TextDrawSetFace selects the font at the sizes
        // then in force. Tests that draw without a further selection count on 1000.
        m_td.wSize = m_td.wSize2 = 1000;
        ASSERT_EQ(TextDrawSetFace(&m_td, Desc("QM TextDraw Face")), 0);
    }
    void TearDown() override
    {
        // The push test leaves this global set. Without the reset, pushes in later tests of the
        // same process would fail too.
        g_fTextDrawFrameFails = false;
        EngineTest::TearDown();
    }
    LONG WidthOfA()
    {
        // Starting from -1 keeps a width that was not written from passing for a real one.
        LONG w = -1;
        EXPECT_EQ(TextDrawCharWidth(&m_td, WCHAR16('a'), &w), 0);
        return w;
    }
    // Widens byte by byte, going through BYTE so that a char above 127 is not sign-extended.
    // Callers pass c_str(), which supplies the terminating zero the drawing calls stop at, so the
    // string must outlive the call.
    std::u16string Str(const char* p)
    {
        std::u16string s;
        for (; *p != 0; ++p)
            s.push_back(char16_t(BYTE(*p)));
        return s;
    }

    // Members are destroyed in reverse order, so m_td goes first, while the document, device, run
    // list and output it was set up with still exist.
    COFTDocument m_doc{nullptr, nullptr};
    CGIBASE m_dev{kGiDisplayDevice};
    std::vector<RUN> m_runs;
    TEXTDRAWOUTPUT m_output{};
    TEXTDRAW m_td;
};

TEST_F(TextDraw, RelativeSizesScaleTheFont)
{
    // Where several size bits are set, the extra large one wins over fine, small and subscript.
    // Superscript and subscript alone shrink to 60 %, the same as fine.
    struct {
        WORD attrs;
        WORD size;
    } cases[] = {{0, 1000},         {kTdExtraLarge, 2000}, {kTdVeryLarge, 1500}, {kTdLarge, 1200}, {kTdSmall, 800},
                 {kTdFine, 600},    {kTdSuperscript, 600}, {kTdSubscript, 600},  {kTdExtraLarge | kTdFine, 2000},
                 {kTdExtraLarge | kTdSmall | kTdSubscript, 2000}};
    // The attributes replace one another on the same object, and each size is taken from the
    // unscaled 1000, not from the previous result: very large after extra large gives 1500, not
    // 3000. For large, the size 1200 gives an ascent of 960 and a width of 600.
    for (const auto& c : cases) {
        ASSERT_EQ(TextDrawSetAttributes(&m_td, c.attrs), 0);
        ENGFONTRECORD rec;
        ASSERT_EQ(TextDrawGetMetrics(&m_td, &rec), 0);
        EXPECT_EQ(rec.wSize, c.size) << c.attrs;
        // The face's 800/200 split at that size.
        EXPECT_EQ(rec.wAscent, c.size * 8 / 10) << c.attrs;
        LONG w = 0;
        ASSERT_EQ(TextDrawCharWidth(&m_td, WCHAR16('a'), &w), 0);
        EXPECT_EQ(w, c.size / 2) << c.attrs;
    }
}

TEST_F(TextDraw, SuperscriptRaisesTheBaselineBySevenEighthsOfTheNormalHeight)
{
    // Normal height 1000 (ascent 800 + descent 200): 7 x (1000 / 8) = 875.
    ASSERT_EQ(TextDrawSetAttributes(&m_td, kTdSuperscript), 0);
    // The height is that of the unscaled font, although the current font is now at 600. The raise
    // is measured from it; taken from the small font it would be 7 x 75 = 525.
    EXPECT_EQ(m_td.wNormalHeight, 1000);
    LONG x = 0;
    const std::u16string s = Str("ab");
    // x is passed by address and is moved past the string, still in 16.16, while the recorded y is
    // in whole units.
    ASSERT_EQ(TextDrawString(&m_td, &x, 5000 << 16, reinterpret_cast<const WCHAR16*>(s.c_str()), 0), 0);
    ASSERT_EQ(m_runs.size(), 1u);
    EXPECT_EQ(m_runs[0].y, 5000 - 875);
    EXPECT_EQ(x, (300 + 300) << 16) << "60 % of 1000, half an em each";
}

TEST_F(TextDraw, AlignmentAndTheRunsOutput)
{
    const std::u16string s = Str("aW");
    // Alignment 0 starts at x, 1 ends there and 2 centres on it. The string is 500 + 1000 = 1500
    // wide, so from 100 the runs start at 100, -1400 and -650.
    for (const auto& [align, x0] : {std::pair<int, LONG>{0, 100}, {1, 100 - 1500}, {2, 100 - 750}}) {
        m_runs.clear();
        LONG x = 100 << 16;
        ASSERT_EQ(TextDrawString(&m_td, &x, 0, reinterpret_cast<const WCHAR16*>(s.c_str()), align), 0);
        ASSERT_EQ(m_runs.size(), 1u);
        EXPECT_EQ(m_runs[0].x, x0) << align;
        EXPECT_EQ(m_runs[0].widths, (std::vector<LONG>{500, 1000}));
    }
    // The text attribute sets are current while a run is drawn, the shape sets after.
    std::vector<std::string> sets;
    // The device has been recording since SetUp, so its log holds the calls of the three strings
    // above in order. The filter keeps the attribute set changes, and the first four belong to the
    // first string.
    for (const std::string& c : m_dev.CallLog())
        if (c.rfind("AttrsSetCur", 0) == 0)
            sets.push_back(c);
    // Must be an ASSERT: the next check takes begin() + 4, which would run past the end of a
    // shorter list.
    ASSERT_GE(sets.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(sets.begin(), sets.begin() + 4),
              (std::vector<std::string>{"AttrsSetCur(0, 1)", "AttrsSetCur(1, 3)", "AttrsSetCur(0, 0)", "AttrsSetCur(1, 2)"}));
    // An empty string draws nothing.
    m_runs.clear();
    LONG x = 0;
    const WCHAR16 empty[] = {0};
    EXPECT_EQ(TextDrawString(&m_td, &x, 0, empty, 0), 0);
    EXPECT_TRUE(m_runs.empty());
}

TEST_F(TextDraw, PushAndPopRestoreTheStateExactly)
{
    ASSERT_EQ(TextDrawSetAttributes(&m_td, kTdLarge), 0);
    const WORD wHandle = TextDrawGetHandle(&m_td);
    const WORD wFace = m_td.wFace;
    ASSERT_EQ(TextDrawPush(&m_td), 0);
    // The first argument ends up in wSize2 and the second in wSize: 0x1F8000 is 31.5 and becomes
    // 32, 0x2F8000 is 47.5 and becomes 48.
    ASSERT_EQ(TextDrawSetSizes(&m_td, 0x1F8000, 0x2F8000), 0);   // 31.5 and 47.5 round up
    EXPECT_EQ(m_td.wSize, 48);
    EXPECT_EQ(m_td.wSize2, 32);
    ASSERT_EQ(TextDrawSetAttributes(&m_td, kTdSmall), 0);
    EXPECT_NE(TextDrawGetHandle(&m_td), wHandle);
    ASSERT_EQ(TextDrawPop(&m_td), 0);
    EXPECT_EQ(TextDrawGetHandle(&m_td), wHandle);
    EXPECT_EQ(m_td.wFace, wFace);
    EXPECT_EQ(m_td.wAttrs, kTdLarge);
    EXPECT_EQ(m_td.wSize, 1000);
    EXPECT_EQ(m_td.wSize2, 1000);
    ENGFONTRECORD rec;
    ASSERT_EQ(TextDrawGetMetrics(&m_td, &rec), 0);
    // The metrics show that the font itself is back and not just the fields: 1000 with the large
    // attribute is 1200.
    EXPECT_EQ(rec.wSize, 1200);
    // The one saved frame was used up by the pop above, so a further pop reports an error.
    EXPECT_EQ(TextDrawPop(&m_td), kTdErrNoFrame);
    g_fTextDrawFrameFails = true;
    EXPECT_EQ(TextDrawPush(&m_td), kTdErrNoMemory);
    EXPECT_EQ(TextDrawPop(&m_td), kTdErrNoFrame) << "a failed push saved nothing";
}

TEST_F(TextDraw, AFaceThatCannotBeHadFailsTheSelection)
{
    // Writing the field directly leaves the old font selected until TextDrawSelectFont runs. The
    // failed selection then clears the handle, and metrics and drawing fail in turn.
    m_td.wFace = kEngNoFont;
    EXPECT_EQ(TextDrawSelectFont(&m_td), 1);
    EXPECT_EQ(TextDrawGetHandle(&m_td), kEngNoFont);
    ENGFONTRECORD rec;
    EXPECT_EQ(TextDrawGetMetrics(&m_td, &rec), 1);
    LONG x = 0;
    const std::u16string s = Str("a");
    EXPECT_EQ(TextDrawString(&m_td, &x, 0, reinterpret_cast<const WCHAR16*>(s.c_str()), 0), 1);
    EXPECT_TRUE(m_runs.empty());
}

TEST_F(TextDraw, ACharacterNoFontHasFailsTheRestOfTheString)
{
    // 0xFEFE is no character at all: neither the face nor any fallback has it.
    const WCHAR16 s[] = {WCHAR16('a'), WCHAR16('b'), 0xFEFE, WCHAR16('c'), 0};
    LONG x = 0;
    EXPECT_EQ(TextDrawString(&m_td, &x, 0, s, 0), 1);
    EXPECT_TRUE(m_runs.empty()) << "the pending run and the rest are not drawn";
    LONG w = 0;
    EXPECT_EQ(TextDrawCharWidth(&m_td, 0xFEFE, &w), 1);
    // Measuring fails as a whole; it does not settle for the width of the characters before the
    // missing one.
    EXPECT_EQ(TextDrawStringWidth(&m_td, s, &w), 1);
}

TEST_F(TextDraw, AFallbackFontTakesWhatTheFaceLacksInARunOfItsOwn)
{
    // The test face covers set 0 only; a Greek letter (set 8) comes from an installed face.
    const WCHAR16 alpha = 0x0800 | 1;
    WORD wFallback = kEngNoFont;
    // Asks for the fallback first, since which font has the character depends on the machine.
    // Without one, drawing would fail for a reason this test is not about.
    if (EngFontNextFallback(&m_td.fonts, m_td.wHandle, alpha, &wFallback) != 0)
        GTEST_SKIP() << "no installed face has the character";
    const WCHAR16 s[] = {WCHAR16('a'), alpha, WCHAR16('b'), 0};
    LONG x = 0;
    ASSERT_EQ(TextDrawString(&m_td, &x, 0, s, 0), 0);
    // The font changes before and after the Greek letter, which gives three runs. Each starts
    // where the one before it ends: 0, then 500 after 'a', then 500 plus the fallback character's
    // own width.
    ASSERT_EQ(m_runs.size(), 3u);
    EXPECT_EQ(m_runs[0].wHandle, m_runs[2].wHandle);
    EXPECT_NE(m_runs[1].wHandle, m_runs[0].wHandle);
    EXPECT_EQ(m_runs[1].x, 500);
    EXPECT_EQ(m_runs[2].x, 500 + m_runs[1].widths[0]);
    EXPECT_EQ(TextDrawGetHandle(&m_td), m_runs[0].wHandle) << "the start font is current again";
}

TEST_F(TextDraw, AFontFromTheDescriptorListKeepsTheSizes)
{
    const OFTFontDescriptor list[] = {Desc("QM TextDraw Face"), Desc("QM TextDraw Narrow"), Desc("QM TextDraw Face")};
    m_td.pDescriptors = list;
    m_td.cDescriptors = 3;
    struct {
        WORD index;
        int result;
        LONG width;   // of 'a' at size 1000 afterwards
    } cases[] = {{1, 0, 400}, {0, 0, 500}, {2, 0, 500}, {3, 1, 500}, {0xFFFF, 1, 500}};
    // The rows depend on their order: the two missing entries expect 500 because entry 2 was the
    // last one taken. The index equal to the count, 3, is already out of range. The descriptors
    // carry a size of 200, yet wSize stays 1000, since just the face is taken from them.
    for (const auto& c : cases) {
        const WORD wFaceBefore = m_td.wFace;
        EXPECT_EQ(TextDrawSetFontFromBlock(&m_td, c.index), c.result) << c.index;
        EXPECT_EQ(WidthOfA(), c.width) << c.index;
        EXPECT_EQ(m_td.wSize, 1000) << c.index;
        if (c.result != 0) {
            EXPECT_EQ(m_td.wFace, wFaceBefore) << "a missing entry changes nothing";
        }
    }
    // An equal descriptor is the face registered before: entries 0 and 2 share one id.
    ASSERT_EQ(TextDrawSetFontFromBlock(&m_td, 0), 0);
    const WORD wFace0 = m_td.wFace;
    ASSERT_EQ(TextDrawSetFontFromBlock(&m_td, 2), 0);
    EXPECT_EQ(m_td.wFace, wFace0);
    m_td.pDescriptors = nullptr;
    EXPECT_EQ(TextDrawSetFontFromBlock(&m_td, 0), 1) << "a user without a list";
}

// The document's font list: FONTENTRY records decoded from font packets, with size tables.
class TextDrawFontList : public TextDraw {
protected:
    void SetUp() override
    {
        TextDraw::SetUp();
        m_pList = DAMalloc(sizeof(FONTENTRY), 5 * sizeof(FONTENTRY));
        ASSERT_NE(m_pList, nullptr);
        Add(u"QM TextDraw Face", nullptr);       // no size table: 12 points
        // Sizes here are in 1/3600 inch, and a document unit is three of them, so 3600 becomes
        // 1200. The entry keeps a pointer to this record, which is why it is a member and not a
        // local of SetUp.
        m_size = FONTSIZEENTRY{3600, 0, {0, 0, 100}, 0};
        Add(u"QM TextDraw Narrow", &m_size);     // one inch
        Add(u"", nullptr);                       // no face name
        m_tiny = FONTSIZEENTRY{1, 0, {0, 0, 100}, 0};
        Add(u"QM TextDraw Face", &m_tiny);
        m_td.pFontList = m_pList;
    }
    void TearDown() override
    {
        // The drawing object lets go of the list before it is freed, and the base teardown comes
        // last.
        m_td.pFontList = nullptr;
        DAMfree(m_pList);
        TextDraw::TearDown();
    }
    // Builds a font packet by hand: a zeroed header, then the names as 16-bit characters, low byte
    // first. The face is followed by four zero characters, so "QM TextDraw Face" gives 16 + 4 = 20
    // characters and a length of 40. That length is stored in one byte, which limits a face name
    // to 123 characters.
    void Add(const std::u16string& face, FONTSIZEENTRY* pSize)
    {
        std::vector<BYTE> v(kEngFontHeaderBytes, 0);
        const std::u16string names = face + u'\0' + u'\0' + u'\0' + u'\0';
        v[kEngFontNameLengthAt] = BYTE(names.size() * 2);
        for (char16_t c : names) {
            v.push_back(BYTE(c));
            v.push_back(BYTE(c >> 8));
        }
        FONTENTRY e{};
        ASSERT_EQ(EngFontEntryFromPacket(&e, v.data(), LONG(v.size())), 0);
        // The size table is attached after decoding, as the packet built here has none. A null
        // pSize leaves a count of 0.
        e.cSizes = pSize != nullptr ? 1 : 0;
        e.pSizes = pSize;
        ASSERT_NE(DAMadd(m_pList, &e), nullptr);
    }
    DAMLIST* m_pList = nullptr;
    FONTSIZEENTRY m_size{};
    FONTSIZEENTRY m_tiny{};
};

TEST_F(TextDrawFontList, AnEntryGivesTheFaceAndBothSizes)
{
    struct {
        WORD index;
        int result;
        WORD size;     // both sizes afterwards (document units)
        LONG width;    // of 'a'; -1 not looked at
    } cases[] = {
        {1, 0, 1200, 480},     // 3600 / 3, 400 an em
        {0, 0, 200, 100},      // no size table: 600 / 3
        {7, 0, 200, 100},      // past the end: entry 0, current already
        {1, 0, 1200, 480},
        {2, 1, 1200, 480},     // no face name: nothing changes
        {3, 0, 1, -1},         // 1/3600 inch: one unit, not none (its width the library's rounding)
    };
    // The rows run in order on one object. Index 7 falls back to entry 0, which the row before
    // made current; entry 1 is then taken again so that the failure of entry 2 can be seen to
    // leave 1200 and not 200. Widths follow from the face: 1200 x 400 / 1000 = 480.
    for (const auto& c : cases) {
        EXPECT_EQ(TextDrawSetFontByIndex(&m_td, c.index), c.result) << c.index;
        EXPECT_EQ(m_td.wSize, c.size) << c.index;
        EXPECT_EQ(m_td.wSize2, c.size) << c.index;
        if (c.width >= 0) {
            EXPECT_EQ(WidthOfA(), c.width) << c.index;
        }
        EXPECT_NE(TextDrawGetHandle(&m_td), kEngNoFont) << c.index;
    }
}

TEST_F(TextDrawFontList, TheCurrentEntryAgainChangesNothing)
{
    ASSERT_EQ(TextDrawSetFontByIndex(&m_td, 1), 0);
    // A size set by hand does not stop entry 1 from being the current one, so asking for it again
    // keeps 500, and 'a' is 500 x 400 / 1000 = 200 wide.
    ASSERT_EQ(TextDrawSetSize(&m_td, 500), 0);
    EXPECT_EQ(TextDrawSetFontByIndex(&m_td, 1), 0);
    EXPECT_EQ(m_td.wSize, 500) << "the entry is current: its sizes are not taken again";
    EXPECT_EQ(WidthOfA(), 200);
    // Another face made current in between: the entry is taken again, with its sizes.
    ASSERT_EQ(TextDrawSetFace(&m_td, Desc("QM TextDraw Face")), 0);
    ASSERT_EQ(TextDrawSetFontByIndex(&m_td, 1), 0);
    EXPECT_EQ(m_td.wSize, 1200);
    EXPECT_EQ(WidthOfA(), 480);
    // Without a list, or with an empty one, there is nothing to lock.
    DAMLIST* pEmpty = DAMalloc(sizeof(FONTENTRY), 5 * sizeof(FONTENTRY));
    m_td.pFontList = pEmpty;
    EXPECT_EQ(TextDrawSetFontByIndex(&m_td, 0), 1);
    // Dropping the pointer tests the missing list and also detaches the empty one before it is
    // freed below.
    m_td.pFontList = nullptr;
    EXPECT_EQ(TextDrawSetFontByIndex(&m_td, 0), 1);
    DAMfree(pEmpty);
    EXPECT_EQ(m_td.wSize, 1200);
}

TEST_F(TextDraw, StringAtDrawsAsStringDoesFromAFixedX)
{
    const std::u16string s = Str("aW");
    const auto* pz = reinterpret_cast<const WCHAR16*>(s.c_str());
    for (int align : {0, 1, 2}) {
        m_runs.clear();
        // Set anew for each alignment because TextDrawString moves x. Its run serves as the
        // reference that TextDrawStringAt, which takes x by value, has to match.
        LONG x = 300 << 16;
        ASSERT_EQ(TextDrawString(&m_td, &x, 40 << 16, pz, align), 0);
        const std::vector<RUN> expected = m_runs;
        m_runs.clear();
        ASSERT_EQ(TextDrawStringAt(&m_td, 300 << 16, 40 << 16, pz, align), 0);
        ASSERT_EQ(m_runs.size(), expected.size()) << align;
        EXPECT_EQ(m_runs[0].x, expected[0].x) << align;
        EXPECT_EQ(m_runs[0].y, 40) << align;
        EXPECT_EQ(m_runs[0].chars, expected[0].chars) << align;
    }
    const WCHAR16 bad[] = {WCHAR16('a'), 0xFEFE, 0};
    EXPECT_EQ(TextDrawStringAt(&m_td, 0, 0, bad, 0), 1) << "the failure is given back";
}

TEST_F(TextDraw, TheFontRecordIsACopyOfTheCurrentFonts)
{
    ASSERT_EQ(TextDrawSetAttributes(&m_td, kTdVeryLarge), 0);
    ENGFONTRECORD rec, metrics;
    ASSERT_EQ(TextDrawGetFontRecord(&m_td, &rec), 0);
    ASSERT_EQ(TextDrawGetMetrics(&m_td, &metrics), 0);
    EXPECT_EQ(rec.wSize, 1500);
    EXPECT_EQ(rec.wAscent, 1200);
    EXPECT_EQ(rec.wDescent, 300);
    EXPECT_EQ(rec.wHeight, metrics.wHeight);
    // Spoiling the caller's record and reading again shows whether the two share storage.
    rec.wSize = 1;
    ASSERT_EQ(TextDrawGetFontRecord(&m_td, &metrics), 0);
    EXPECT_EQ(metrics.wSize, 1500) << "a copy, not the record";
    m_td.wFace = kEngNoFont;
    ASSERT_EQ(TextDrawSelectFont(&m_td), 1);
    EXPECT_EQ(TextDrawGetFontRecord(&m_td, &rec), 1) << "no font to lock";
}

TEST_F(TextDraw, CodePagesMapTheFontOnlyWhileMappingIsOn)
{
    struct {
        bool fMap, fNoMap;
        WORD wCodePage;
        int result;
        WORD recordPage;   // the font's code page afterwards
    } cases[] = {
        {false, false, 1251, 0, 0},   // mapping not asked for: only stored
        {true, false, 1251, 0, 1251},
        {true, false, 932, 0, 932},
        {true, true, 1251, 0, 0},     // held off by the no-map bit
        {true, false, 874, 1, 0},     // no character set: the font stays as it was
        {true, false, 65001, 1, 0},
        {true, false, 0, 0, 0},       // no code page
    };
    for (const auto& c : cases) {
        // A new object for each row keeps the code page and the mapping of one row out of the
        // next. The face is selected before mapping is turned on, so a mapped font can come only
        // from the TextDrawSetCodePage call below.
        TEXTDRAW td;
        TextDrawInit(&td, &m_doc, &m_dev, &m_output);
        td.wSize = td.wSize2 = 1000;
        ASSERT_EQ(TextDrawSetFace(&td, Desc("QM TextDraw Face")), 0);
        td.fMapCodePages = c.fMap;
        TextDrawSetNoMap(&td, c.fNoMap);
        EXPECT_EQ(TextDrawSetCodePage(&td, c.wCodePage), c.result) << c.wCodePage;
        EXPECT_EQ(td.wCodePage, c.wCodePage) << "stored in every case";
        ENGFONTRECORD rec;
        ASSERT_EQ(TextDrawGetFontRecord(&td, &rec), 0);
        EXPECT_EQ(rec.wCodePage, c.recordPage) << c.wCodePage << (c.fNoMap ? " no map" : "");
    }
}

TEST_F(TextDraw, AFontSelectedWhileMappingIsOnIsMappedToo)
{
    m_td.fMapCodePages = true;
    TextDrawSetNoMap(&m_td, true);
    EXPECT_EQ(m_td.wMapFlags, kTdNoMap);
    // Succeeds although mapping is held off: the page is stored, and is there for the selection
    // made after the hold is lifted.
    ASSERT_EQ(TextDrawSetCodePage(&m_td, 1253), 0);
    ASSERT_EQ(TextDrawSetAttributes(&m_td, kTdLarge), 0);
    ENGFONTRECORD rec;
    ASSERT_EQ(TextDrawGetFontRecord(&m_td, &rec), 0);
    EXPECT_EQ(rec.wCodePage, 0) << "held off";
    TextDrawSetNoMap(&m_td, false);
    EXPECT_EQ(m_td.wMapFlags, 0);
    // Selecting the small font applies the stored 1253 without a second TextDrawSetCodePage call.
    ASSERT_EQ(TextDrawSetAttributes(&m_td, kTdSmall), 0);
    ASSERT_EQ(TextDrawGetFontRecord(&m_td, &rec), 0);
    EXPECT_EQ(rec.wSize, 800);
    EXPECT_EQ(rec.wCodePage, 1253) << "the newly selected font is mapped";
    LONG w = 0;
    EXPECT_EQ(TextDrawCharWidth(&m_td, WCHAR16('a'), &w), 0);
    EXPECT_EQ(w, 400) << "mapping leaves the characters' widths as they are";
}

// The log is reached through a global because the begin and end callbacks receive nothing but the
// drawing object. It must point to a live vector before any of the three callbacks runs, as they
// use it unchecked.
std::vector<std::string>* g_pBrackets = nullptr;
void LogBegin(TEXTDRAW*)
{
    g_pBrackets->push_back("begin");
}
void LogEnd(TEXTDRAW*)
{
    g_pBrackets->push_back("end");
}
int LogText(TEXTDRAW*, WORD, LONG, LONG, const WCHAR16*, int cch, const CTFMMATRIX&, const LONG*)
{
    g_pBrackets->push_back("text " + std::to_string(cch));
    return 0;
}

TEST_F(TextDraw, TheRunBracketsAreTheOutputsOwn)
{
    std::vector<std::string> log;
    g_pBrackets = &log;
    const TEXTDRAWOUTPUT bracketed{nullptr, LogText, nullptr, LogBegin, LogEnd};
    m_td.pOutput = &bracketed;
    const std::u16string s = Str("abc");
    // The caller does the bracketing: the log shows one begin and one end around the text, so
    // TextDrawStringAt adds none of its own.
    TextDrawRunBegin(&m_td);
    ASSERT_EQ(TextDrawStringAt(&m_td, 0, 0, reinterpret_cast<const WCHAR16*>(s.c_str()), 0), 0);
    TextDrawRunEnd(&m_td);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "text 3", "end"}));
    // An output without brackets (a user without a display) has nothing to call.
    log.clear();
    const TEXTDRAWOUTPUT plain{nullptr, LogText, nullptr};
    m_td.pOutput = &plain;
    TextDrawRunBegin(&m_td);
    TextDrawRunEnd(&m_td);
    EXPECT_TRUE(log.empty());
    // With no output at all, ending a run must still do nothing. It also leaves the drawing object
    // without a pointer to the local outputs, which end with this test.
    m_td.pOutput = nullptr;
    TextDrawRunEnd(&m_td);
    EXPECT_NE(kTextDrawDisplayOutput.pfnRunBegin, nullptr);
    EXPECT_NE(kTextDrawDisplayOutput.pfnRunEnd, nullptr);
    g_pBrackets = nullptr;
}

}  // namespace
