// qmg2text_test.cpp: text lines and text blocks of QMG2 pictures laid out from their text data
// and drawn through a text-drawing object over a fixed-metric test face, whose runs are recorded.
#include "boxes/qmg2/qmg2render.h"
#include "boxes/textdraw/textdraw.h"
#include "platform/maker/vgx/gidevice.h"
#include "support/pixels.h"
#include "support/qmg2writer.h"

#include <gtest/gtest.h>

#include <string>

using namespace qmg2w;

namespace {

struct RUN {
    LONG x, y;
    std::string text;
};

int RecordRun(TEXTDRAW* pTd, WORD, LONG x, LONG y, const WCHAR16* pRun, int cch, const CTFMMATRIX&, const LONG*)
{
    auto* runs = static_cast<std::vector<RUN>*>(pTd->pOutput->pUser);
    std::string s;
    for (int i = 0; i < cch; ++i)
        s.push_back(char(pRun[i]));
    runs->push_back(RUN{x, y, s});
    return 0;
}

// The text's font descriptor: the 22 descriptor bytes and the face name.
Bytes FontDescriptor(const char* pszFace)
{
    Bytes b(22, 0);
    for (const char* p = pszFace; *p != 0; ++p)
        b.push_back(BYTE(*p));
    b.push_back(0);
    return b;
}

// The prologue's font settings: character width and height, the descriptor.
Bytes FontSettings(WORD cx, WORD cy)
{
    Bytes d = FontDescriptor("QM Picture Face");
    d.resize(38, 0);
    return Rec(kQmg2FontSettings, Body().U16(cx).U16(cy).Raw(d));
}

// A group code of the text: group, subgroup, size, flags, data size, data, size, group.
Bytes Group(BYTE bGroup, BYTE bSub, const Bytes& data)
{
    const WORD s = WORD(10 + data.size());
    Bytes b{bGroup, bSub, BYTE(s), BYTE(s >> 8), 0, BYTE(data.size()), BYTE(data.size() >> 8)};
    b.insert(b.end(), data.begin(), data.end());
    b.insert(b.end(), {BYTE(s), BYTE(s >> 8), bGroup});
    return b;
}

Bytes Text(const std::string& s)
{
    Bytes b;
    for (char c : s)
        b.push_back(c == ' ' ? BYTE(0x80) : c == '\n' ? BYTE(0xCC) : BYTE(c));
    return b;
}
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes TextBlock(RECT rc, const Bytes& text)
{
    return Rec(kQmg2TextBlock, Body().U16(0).C16(SHORT(rc.left)).C16(SHORT(rc.top)).C16(SHORT(rc.right)).C16(SHORT(rc.bottom)),
               {Rec(kQmg2TextData, text)});
}
Bytes TextLine(WORD wLineFlags, POINT pt, BYTE bH, BYTE bV, const Bytes& text)
{
    return Rec(kQmg2TextLine, Body().U16(0).U16(wLineFlags).C16(SHORT(pt.x)).C16(SHORT(pt.y)).U8(bH).U8(bV).I32(0),
               {Rec(kQmg2TextData, text)});
}

class Qmg2Text : public ::testing::Test {
protected:
    void SetUp() override
    {
        OFTTESTFACE f;
        f.strName = "QM Picture Face";
        f.nUnitsPerEm = 1000;
        f.nAscent = 800;
        f.nDescent = 200;
        f.nAdvance = 500;
        f.sets = {0};
        OftRegisterTestFace(f);
        m_output = TEXTDRAWOUTPUT{nullptr, RecordRun, &m_runs};
        m_dev.SetRecording(true);
        TextDrawInit(&m_td, &m_doc, &m_dev, &m_output);
    }
    // Draws the records with the font settings (characters 100 units high: 50 wide, ascent 80).
    std::vector<std::string> Draw(const std::vector<Bytes>& records, WORD wFlags = 0)
    {
        m_runs.clear();
        const size_t cStart = m_dev.CallLog().size();
        WFILE* pFile = TempFile(File(0, RECT{0, 0, 1000, 1000}, records, {FontSettings(50, 100)}));
        QMG2STREAM stream;
        EXPECT_EQ(BoxQmg2OpenFile(pFile, &stream), 0);
        QMG2RENDER state;
        DWORD cPrologue = 0;
        RECT rcImage{};
        EXPECT_EQ(BoxQmg2Begin(&state, nullptr, &m_td, &m_dev, stream, wFlags, nullptr, nullptr, &cPrologue, nullptr,
                               nullptr, &rcImage),
                  0);
        EXPECT_EQ(BoxQmg2Prologue(&state, cPrologue, rcImage), 0);
        QMG2HEADER h;
        while ((state.wFlags & kQmg2Stop) == 0 && BoxQmg2ReadHeader(&state, &h) == kQmg2HdrRecord)
            BoxQmg2DrawRecord(&state, h);
        BoxQmg2End(&state);
        wclose(pFile);
        EXPECT_EQ(m_dev.TransformDepth(), 0u);
        EXPECT_EQ(m_dev.AttrsDepth(), 0u);
        return std::vector<std::string>(m_dev.CallLog().begin() + LONG(cStart), m_dev.CallLog().end());
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const RUN& r : m_runs)
            out.push_back(r.text);
        return out;
    }

    COFTDocument m_doc{nullptr, nullptr};
    CGIBASE m_dev{kGiDisplayDevice};
    std::vector<RUN> m_runs;
    TEXTDRAWOUTPUT m_output{};
    TEXTDRAW m_td;
};

TEST_F(Qmg2Text, TextBlockLinesWordsAndBaselines)
{
    Draw({TextBlock(RECT{100, 200, 600, 900}, Text("ab cd\nef"))});
    ASSERT_EQ(Texts(), (std::vector<std::string>{"ab", "cd", "ef"}));
    // Words at 50 units a character, a space of 50; the baseline at the ascent (80) less a fifth
    // of the internal leading (0); the next line 100 / 16 + 100 + 100 / 16 lower.
    EXPECT_EQ(m_runs[0].x, 0);
    EXPECT_EQ(m_runs[1].x, 150);
    EXPECT_EQ(m_runs[0].y, 80);
    EXPECT_EQ(m_runs[2].x, 0);
    EXPECT_EQ(m_runs[2].y, 80 + 6 + 100 + 6);
}

void MarkBegin(TEXTDRAW* pTd)
{
    static_cast<std::vector<RUN>*>(pTd->pOutput->pUser)->push_back(RUN{0, 0, "<"});
}
void MarkEnd(TEXTDRAW* pTd)
{
    static_cast<std::vector<RUN>*>(pTd->pOutput->pUser)->push_back(RUN{0, 0, ">"});
}

TEST_F(Qmg2Text, EachTextIsOneBracketedRun)
{
    m_output.pfnRunBegin = MarkBegin;
    m_output.pfnRunEnd = MarkEnd;
    Draw({TextBlock(RECT{100, 200, 600, 900}, Text("ab cd")), TextLine(0, POINT{0, 0}, 0, 3, Text("ef")),
          TextBlock(RECT{100, 100, 100, 500}, Text("gh"))});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"<", "ab", "cd", ">", "<", "ef", ">"}))
        << "an empty frame opens no run";
}

TEST_F(Qmg2Text, EmptyFrameDrawsNothingAndSkipsItsSubRecords)
{
    const Bytes after = Rec(kQmg2Polyline, Body().U16(0x8000).U16(2).C16(1).C16(1).C16(2).C16(2));
    for (const RECT& rc : {RECT{100, 100, 100, 500}, RECT{100, 500, 600, 500}, RECT{600, 100, 100, 500}}) {
        const auto log = Draw({TextBlock(rc, Text("ab")), after});
        EXPECT_TRUE(m_runs.empty());
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string("Polyline(32769, 2)")), 1);
    }
}

TEST_F(Qmg2Text, FullJustificationSpreadsOverSpacesAndNeverDividesByNone)
{
    const Bytes full = Group(0xD3, 0x05, {4});
    // A 500-wide block: "a b" is 150 wide, the 350 left go to the one space.
    Draw({TextBlock(RECT{0, 0, 500, 900}, Cat({full, Text("a b")}))});
    ASSERT_EQ(Texts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m_runs[1].x, 500 - 50);
    // Without a space there is nothing to spread.
    Draw({TextBlock(RECT{0, 0, 500, 900}, Cat({full, Text("abc")}))});
    ASSERT_EQ(Texts(), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(m_runs[0].x, 0);
}

TEST_F(Qmg2Text, LongWordIsDrawnInRunsOfTheWordBuffer)
{
    Draw({TextLine(0, POINT{0, 0}, 0, 3, Text(std::string(150, 'w')))});
    ASSERT_EQ(m_runs.size(), 2u);
    EXPECT_EQ(m_runs[0].text.size(), 99u);
    EXPECT_EQ(m_runs[1].text.size(), 51u);
    EXPECT_EQ(m_runs[1].x, 99 * 50);
}

TEST_F(Qmg2Text, AttributeCodeOfTheWrongSizeEndsTheText)
{
    const Bytes good = Group(0xE1, 0x0C, {10, 20, 30, 0});
    const Bytes bad = Group(0xE1, 0x0C, {10, 20, 30});
    auto log = Draw({TextLine(0, POINT{0, 0}, 0, 3, Cat({Text("ab "), good, Text("cd")}))});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("ColorSetRgbt(10, 20, 30, 0, 1, 3)")), 1)
        << "the text outline colour, slot 3";
    Draw({TextLine(0, POINT{0, 0}, 0, 3, Cat({Text("ab "), bad, Text("cd")}))});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"ab"}));
}

TEST_F(Qmg2Text, TextLineMirrorsAndAligns)
{
    auto log = Draw({TextLine(0x4000, POINT{300, 400}, 1, 3, Text("abcd"))});
    EXPECT_NE(std::find(log.begin(), log.end(), std::string("TfmScale(-1, 1)")), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), std::string("TfmTranslate(-100, 0)")), log.end()) << "centred: half of 200";
    ASSERT_EQ(m_runs.size(), 1u);
    EXPECT_EQ(m_runs[0].y, 0) << "alignment 3: the baseline at the point";
    Draw({TextLine(0, POINT{300, 400}, 0, 0, Text("ab"))});
    ASSERT_EQ(m_runs.size(), 1u);
    EXPECT_EQ(m_runs[0].y, 80) << "alignment 0: the text hangs below the point";
    // Under the text-frames flag the measured box is framed instead.
    log = Draw({TextLine(0, POINT{300, 400}, 0, 3, Text("ab"))}, kQmg2TextFrames);
    EXPECT_TRUE(m_runs.empty());
    EXPECT_NE(std::find(log.begin(), log.end(), std::string("RectSqr(32768, 0, -80, 100, 20)")), log.end());
}

TEST_F(Qmg2Text, UnderlineBelowTheRun)
{
    const Bytes on{0xF2, 14, 0xF2};
    const auto log = Draw({TextLine(0, POINT{0, 0}, 0, 3, Cat({on, Text("ab")}))});
    ASSERT_EQ(m_runs.size(), 1u);
    std::vector<std::string> lines;
    for (const std::string& c : log)
        if (c.rfind("Polyline", 0) == 0 || c.rfind("AttrsSetCur", 0) == 0)
            lines.push_back(c);
    // The text's own sets around the run, then the line on them and the shape sets after.
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("Polyline(40961, 2)")), lines.end());
}

TEST_F(Qmg2Text, DamagedTextEndsTheBlockWithoutLooping)
{
    // A group whose size runs past the data, at the start and after a word; lines of no
    // characters at all.
    const Bytes cut{0xD4, 0x04, 0x40, 0x00, 0x00, 0x03, 0x00};
    Draw({TextBlock(RECT{0, 0, 500, 900}, cut)});
    EXPECT_TRUE(m_runs.empty());
    Draw({TextBlock(RECT{0, 0, 500, 900}, Cat({Text("ab\n"), cut, Text("cd")}))});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"ab"}));
    Draw({TextBlock(RECT{0, 0, 500, 30000}, Cat({Text("\n\n\n"), Bytes{0xF2, 0x80, 0xF2}, Text("e")}))});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"e"}));
}

Bytes TextPath(WORD wPathFlags, std::initializer_list<POINT> path, const Bytes& text, bool fOffset = false, WORD wOffset = 0)
{
    Body b;
    b.U16(0).U16(wPathFlags);
    if (fOffset)
        b.U16(wOffset);
    Body pl;
    pl.U16(0x8000).U16(WORD(path.size()));
    for (const POINT& p : path)
        pl.C16(SHORT(p.x)).C16(SHORT(p.y));
    return Rec(kQmg2TextPath, b, {Rec(kQmg2Polyline, pl), TextLine(0, POINT{0, 0}, 0, 3, text)});
}

TEST_F(Qmg2Text, TextAlongAPath)
{
    // The placing of each character, after the path is opened.
    const auto places = [](const std::vector<std::string>& log) {
        std::vector<std::string> out;
        bool fPath = false;
        for (const std::string& c : log) {
            fPath = fPath || c == "TextPathOpen()";
            if (fPath && (c.rfind("TfmTranslate", 0) == 0 || c.rfind("TfmRotateAngle", 0) == 0))
                out.push_back(c);
        }
        return out;
    };
    // Along x: each character at its distance, turned by 0, moved by half its width; the base
    // line at the point (vertical alignment 3).
    auto log = Draw({TextPath(0x0003, {{0, 0}, {1000, 0}}, Text("ab"))});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(places(log), (std::vector<std::string>{"TfmTranslate(0, 0)", "TfmRotateAngle(0)", "TfmTranslate(25, 0)",
                                                    "TfmTranslate(50, 0)", "TfmRotateAngle(0)", "TfmTranslate(25, 0)"}));
    EXPECT_EQ(m_runs[0].x, -25);
    EXPECT_TRUE(std::find(log.begin(), log.end(), std::string("Polyline(32769, 2)")) == log.end() ||
                std::find(log.begin(), log.end(), std::string("TextPathOpen()")) < std::find(log.begin(), log.end(), std::string("Polyline(32769, 2)")))
        << "the path's shape goes into the path";
    // Up the page, from an offset of a half, centred: "ab" (100 wide) centred on 500.
    log = Draw({TextPath(0x0003 | 0x08, {{0, 0}, {0, -1000}}, Text("ab"), true, 0x8000)});
    EXPECT_EQ(places(log), (std::vector<std::string>{"TfmTranslate(0, -450)", "TfmRotateAngle(90)", "TfmTranslate(25, 0)",
                                                    "TfmTranslate(0, -500)", "TfmRotateAngle(90)", "TfmTranslate(25, 0)"}));
    // Mirrored about the text's centre: "b" first along the path.
    log = Draw({TextPath(0x0003 | 0x0100, {{0, 0}, {1000, 0}}, Text("ab"))});
    EXPECT_EQ(places(log)[0], "TfmTranslate(50, 0)");
    EXPECT_EQ(places(log)[3], "TfmTranslate(0, 0)");
    // Under the text-frames flag only the path's shape is drawn.
    log = Draw({TextPath(0x0003, {{0, 0}, {1000, 0}}, Text("ab"))}, kQmg2TextFrames);
    EXPECT_TRUE(m_runs.empty());
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("Polyline(32769, 2)")), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("TextPathOpen()")), 0);
}

// Text of a picture drawn on a DC through the display's text hook: dark pixels inside the text
// block, none outside it.
TEST(Qmg2TextPixels, TextBlockOnTheDc)
{
    DibDc dc(200, 100);
    dc.Fill(0xFFFFFF);
    CGIWINDISPLAY dev;
    (void)dev.DCSet(dc.hdc);
    COFTDocument doc(nullptr, nullptr);
    TEXTDRAW td;
    TextDrawInit(&td, &doc, &dev, &kTextDrawDisplayOutput);
    Bytes d(22, 0);
    for (const char* p = "DejaVu Sans"; *p != 0; ++p)
        d.push_back(BYTE(*p));
    d.resize(38, 0);
    OFTFontDescriptor probe{};
    for (size_t i = 0; i < 11; ++i)
        probe.szFace[i] = WCHAR16("DejaVu Sans"[i]);
    probe.fSize = 40;
    probe.nSizeUnits = kOftSizeUnitsQMU;
    CActualFont* pFont = doc.GetActualFont(probe, 0);
    if (pFont == nullptr)
        GTEST_SKIP() << "no DejaVu Sans installed";
    doc.DeleteActualFont(pFont);
    const Bytes file = File(0, RECT{0, 0, 200, 100}, {TextBlock(RECT{20, 20, 180, 80}, Text("WWW"))},
                            {Rec(kQmg2FontSettings, Body().U16(20).U16(40).Raw(d))});
    WFILE* pFile = TempFile(file);
    ASSERT_EQ(BoxQmg2DrawFile(pFile, &dev, &td, 0, nullptr), 0);
    wclose(pFile);
    GdiFlush();
    int cInside = 0, cOutside = 0;
    for (int y = 0; y < dc.cy; ++y)
        for (int x = 0; x < dc.cx; ++x) {
            if ((dc.At(x, y) & 0xFFFFFF) == 0xFFFFFF)
                continue;
            (x >= 20 && x < 180 && y >= 20 && y < 80 ? cInside : cOutside)++;
        }
    EXPECT_GT(cInside, 100);
    EXPECT_EQ(cOutside, 0);
}

}  // namespace
