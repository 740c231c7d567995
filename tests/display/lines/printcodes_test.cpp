// printcodes_test.cpp: the postal bar code drawn through the recording graphics device and the
// recording view, and the codes that only the printed output uses (links, bookmarks, printer
// commands) handed to the print layer's stand-ins and the raw-output slot.
#include "display/lines/postnet.h"
#include "display/lines/printcodes.h"

#include "display/driver/drawctx.h"
#include "display/lines/testfonts.h"
#include "display/lines/textrun.h"
#include "engine/areatest.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "print/codeseams.h"
#include "print/jobcapture.h"
#include "print/printerops.h"

#include <string>
#include <vector>

namespace {

using STRS = std::vector<std::string>;

class DspPrintCodes : public AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        m_fonts.Install();
        // The bars go to this device, while the calls around them go to the recording view, so a
        // bar code leaves its traces in two separate logs.
        m_fonts.view.pDevice = &m_gi;
        m_gi.SetRecording(true);
        g_prnCodeSeams = PRNCODESEAMS{};
    }
    void TearDown() override
    {
        g_prnCodeSeams = PRNCODESEAMS{};
        m_fonts.Remove();
        AreaTest::TearDown();
    }
    // A context whose reader stands after the lead byte of the first code of the text.
    void At(const BYTES& text, WORD wViewMode)
    {
        m_fonts.view.wViewMode = wViewMode;
        // The context is built afresh on each call, so anything a test wants to set in it has to
        // come after At.
        m_ctx = DRAWCTX{};
        m_ctx.reader = AfterLead(text);
        m_ctx.baselineY = 1000;
        // This empties the view's log but not the device's, which keeps growing through a test.
        // Loops over rows therefore note its length first and look at what was added.
        RecVopReset();
    }
    // Code data with the packet id at offset 5 (and a second at 7).
    static BYTES WithPackets(BYTE bFirst, WORD wId, WORD wId2 = 0)
    {
        // Both ids are stored low byte first, and the second is written even when it is 0, so the
        // data is nine bytes long in either case.
        return {bFirst, 0, 0, 0, 0, BYTE(wId), BYTE(wId >> 8), BYTE(wId2), BYTE(wId2 >> 8)};
    }
    DSPTESTFONTS m_fonts;
    CGIBASE m_gi{kGiDisplayDevice};
    DRAWCTX m_ctx{};
};

// A bar code code of the digits: first byte 0, the size word (digits plus 4), four bytes, the
// digits and their zero.
BYTES Postnet(const std::string& digits, BYTE bFirst = 0)
{
    // The size covers the four bytes and the digits but not the ending zero: "12345" gives 9,
    // while the code's data is 13 bytes long with the first byte, the size word and the zero.
    const WORD wSize = WORD(digits.size() + 4);
    BYTES d{bFirst, BYTE(wSize), BYTE(wSize >> 8), 0, 0, 0, 0};
    d.insert(d.end(), digits.begin(), digits.end());
    d.push_back(0);
    return W(0x30D4, 0, d);
}

// The bars a log of LineRect calls draws, as 'F' (full) and 'h' (half), each checked for its
// place: x advancing by 56 from 0, 19 wide, from y 0.
std::string Bars(const STRS& log)
{
    std::string bars;
    LONG x = 0;
    for (const std::string& s : log) {
        // Calls that set the colour, line style or transform are passed over without moving x, so
        // a log may be handed in whole.
        if (s.rfind("LineRect(", 0) != 0)
            continue;
        const std::string full = "LineRect(" + std::to_string(x) + ", 0, " + std::to_string(x + 19) + ", 151, 0)";
        const std::string half = "LineRect(" + std::to_string(x) + ", 0, " + std::to_string(x + 19) + ", 59, 0)";
        // A bar of the wrong size or place becomes '?' and x still moves on, so one bad bar shows
        // up at its own position in the compared string instead of spoiling the ones after it.
        bars += s == full ? 'F' : s == half ? 'h' : '?';
        x += 56;
    }
    return bars;
}

// Each digit gives five bars, two of them full, between one full frame bar at either end. The
// check digit brings the sum to a multiple of ten: 15 needs 5, 0 needs 0, and "1-2" sums to 3 and
// needs 7, drawn as FhhhF. The nines row draws thirty groups because its check digit is a 9 as
// well.
TEST_F(DspPrintCodes, BarCodeBarsFollowTheTableWithACheckDigitAndFrameBars)
{
    struct ROW {
        const char* name;
        std::string digits;
        std::string bars;
    } rows[] = {
        // 1 + 2 + 3 + 4 + 5 = 15: check digit 5.
        {"12345", "12345", "F" "hhhFF" "hhFhF" "hhFFh" "hFhhF" "hFhFh" "hFhFh" "F"},
        {"no digits: the check digit 0", "", "F" "FFhhh" "F"},
        {"characters that are not digits give no bars and do not count", "1-2", "F" "hhhFF" "hhFhF" "FhhhF" "F"},
        // 29 nines: 261, check digit 9 (a byte sum would have wrapped to 5).
        {"a sum past a byte", std::string(29, '9'), "F" + [] { std::string s; for (int i = 0; i < 30; ++i) s += "FhFhh"; return s; }() + "F"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        At(Postnet(row.digits), kVwViewDraft);
        // The device's log still holds the bars of the earlier rows.
        const size_t cBefore = m_gi.CallLog().size();
        DspDrawPostnet(&m_ctx);
        const STRS log(m_gi.CallLog().begin() + ptrdiff_t(cBefore), m_gi.CallLog().end());
        EXPECT_EQ(Bars(log), row.bars);
    }
}

// The width fits the bars exactly: 32 bars at a step of 56 put the last one at 1736, and it ends
// at 1755, so the band is 1756 wide. Full bars run from 0 to 151, hence 152 high. With the axis
// turned, y 0 is the foot of the band, so full and half bars stand on the same line.
TEST_F(DspPrintCodes, BarCodeCallsBracketTheBarsAndTurnTheAxisUpwards)
{
    At(Postnet("12345"), kVwViewDraft);
    DspDrawPostnet(&m_ctx);
    // Five digits: 5 * 280 + 356 wide; the band's top 152 above the baseline 1000.
    EXPECT_EQ(RecVopLog(), (STRS{"BeginGraphic()", "PushDrawState()", "ShiftOrigin(0, 848)",
                                 "PushTransform(0, 0, 1756, 152, 0, 0, 0x00000000, 0x00000000)", "PopTransform()",
                                 "PopDrawState()", "EndGraphic(0, 848, 1756, 152, 0)"}));
    const STRS& log = m_gi.CallLog();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(STRS(log.begin(), log.begin() + 4),
              (STRS{"ColorSetRgbt(0, 0, 0, 0, 1, 2)", "LineSetStyle(0, 2)", "TfmTranslate(0, 152)", "TfmScale(1, -1)"}));
    // Four set-up calls, then (5 digits + 1 check digit) * 5 + 2 frame bars = 32.
    EXPECT_EQ(log.size(), 4u + 32u);
}

// The window counts as dark when none of its three parts is above 32, so 32, 10, 0 is dark and 33,
// 0, 0 is not. The bars then take the window text colour. That colour is set to 200, 210, 220 for
// the other rows too, and they must still come out black.
TEST_F(DspPrintCodes, BarCodeColourFollowsADarkWindowOnScreenOnly)
{
    // The system colours are shared beyond this test, so both are kept here and put back at the
    // end.
    const COLORREF crWindow = GetSysColor(COLOR_WINDOW);
    const COLORREF crText = GetSysColor(COLOR_WINDOWTEXT);
    struct ROW {
        const char* name;
        COLORREF window;
        WORD viewMode;
        std::string colour;
    } rows[] = {
        {"light window", RGB(255, 255, 255), kVwViewDraft, "ColorSetRgbt(0, 0, 0, 0, 1, 2)"},
        {"dark window on screen", RGB(32, 10, 0), kVwViewDraft, "ColorSetRgbt(200, 210, 220, 0, 1, 2)"},
        {"one part above 32", RGB(33, 0, 0), kVwViewDraft, "ColorSetRgbt(0, 0, 0, 0, 1, 2)"},
        {"dark window when printing", RGB(0, 0, 0), kDspViewModePrint, "ColorSetRgbt(0, 0, 0, 0, 1, 2)"},
    };
    PlatSetSysColor(COLOR_WINDOWTEXT, RGB(200, 210, 220));
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PlatSetSysColor(COLOR_WINDOW, row.window);
        At(Postnet("1"), row.viewMode);
        const size_t cBefore = m_gi.CallLog().size();
        DspDrawPostnet(&m_ctx);
        ASSERT_GT(m_gi.CallLog().size(), cBefore);
        // The colour is the first device call of a bar code, so the entry at the old length
        // belongs to this row.
        EXPECT_EQ(m_gi.CallLog()[cBefore], row.colour);
    }
    PlatSetSysColor(COLOR_WINDOW, crWindow);
    PlatSetSysColor(COLOR_WINDOWTEXT, crText);
}

// Both logs must be empty: the code is turned down before BeginGraphic, so no empty graphic is
// opened and closed in the view either.
TEST_F(DspPrintCodes, BarCodeWithANonZeroFirstByteDrawsNothing)
{
    At(Postnet("12345", 1), kVwViewDraft);
    DspDrawPostnet(&m_ctx);
    EXPECT_TRUE(RecVopLog().empty());
    EXPECT_TRUE(m_gi.CallLog().empty());
}

// The link code carries just the packet ids. Colour and attribute 14 are found by looking ahead
// through the text inside the link, up to the 0x35D4 code that ends it. A packet that is absent or
// can't be read leaves its part empty, but the link is still handed over.
TEST_F(DspPrintCodes, HyperlinkIsHandedOverWithItsFileTextColourAndAttribute)
{
    const WORD wFile = Packet(Utf16z(u"/docs/target.qmd"));
    const WORD wText = Packet(Utf16z(u"See here"));
    struct ROW {
        const char* name;
        BYTES link;
        std::initializer_list<BYTES> inside;
        WORD viewMode;
        size_t cLinks;
        std::string file;
        std::u16string text;
        BOOL coloured;
        BOOL attribute;
        BYTE rgb[3];
    } rows[] = {
        {"file, text, colour and attribute 14", W(0x34D4, 0, WithPackets(0, wFile, wText)),
         {Ch("ab"), W(0x18D4, 0, {10, 20, 30, 0}), F(0xF2, {14}), Ch("c")}, kDspViewModePrint, 1,
         "/docs/target.qmd", u"See here", TRUE, TRUE, {10, 20, 30}},
        {"no packets: no file and an empty text; another attribute does not count",
         W(0x34D4, 0, WithPackets(0, 0, 0)), {F(0xF2, {3}), Ch("c")}, kDspViewModePrint, 1, "", u"", FALSE, FALSE,
         {0, 0, 0}},
        {"codes after the link's end do not count", W(0x34D4, 0, WithPackets(0, 0, wText)),
         {Ch("a"), W(0x35D4), W(0x18D4, 0, {1, 2, 3, 0}), F(0xF2, {14})}, kDspViewModePrint, 1, "", u"See here",
         FALSE, FALSE, {0, 0, 0}},
        {"a missing text packet", W(0x34D4, 0, WithPackets(0, 0, 99)), {Ch("a")}, kDspViewModePrint, 1, "", u"",
         FALSE, FALSE, {0, 0, 0}},
        {"on screen nothing is handed over", W(0x34D4, 0, WithPackets(0, wFile, wText)), {Ch("a")}, kVwViewDraft,
         0, "", u"", FALSE, FALSE, {0, 0, 0}},
    };
    PRNJOBCAPTURE job;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // adwLink[0] counts links across calls; clearing it here lets each row expect exactly its
        // own 0 or 1.
        PrnClearLinkState();
        BYTES text = row.link;
        for (const BYTES& p : row.inside)
            text.insert(text.end(), p.begin(), p.end());
        At(text, row.viewMode);
        const DWORD dwAt = EngReaderOffset(&m_ctx.reader);
        DspEmitHyperlink(&m_ctx);
        // Looking ahead moves through the text, so the position must be put back, or the codes
        // inside the link would be passed over when drawing goes on.
        EXPECT_EQ(EngReaderOffset(&m_ctx.reader), dwAt) << "the reader stays at the link";
        const std::vector<PRNREADRECORD> recs = job.Records();
        // Capturing starts again for the next row. The records of this row are already held in
        // recs, so the checks below don't depend on the job.
        job.Open();
        ASSERT_EQ(recs.size(), row.cLinks);
        EXPECT_EQ(PrnVopState().adwLink[0], row.cLinks);
        if (row.cLinks == 0)
            continue;
        // Record 93: its flags (a names block, the colour as the active flag, the attribute),
        // a zero, the colour, the 8-bit text with its zero, then the target's split.
        ASSERT_EQ(recs[0].wType, 93);
        // Each read moves on through the payload, so the order of the checks below is the layout
        // of the record and can't be changed. For the first row the flags are 0x80 | 0x01 | 0x02 =
        // 0x83.
        PRNPAYLOAD p(recs[0].payload);
        EXPECT_EQ(p.U8(), (row.file.empty() ? 0 : 0x80) | (row.coloured ? 0x01 : 0) | (row.attribute ? 0x02 : 0));
        EXPECT_EQ(p.U8(), 0);
        EXPECT_EQ(p.Bytes(3), (std::vector<BYTE>{row.rgb[0], row.rgb[1], row.rgb[2]}));
        std::string strText;
        for (char16_t c : row.text)
            strText += char(c);
        // The stored length counts the ending zero, so "See here" is 9 bytes long. An empty text
        // has length 0 and no zero.
        EXPECT_EQ(p.Text8(p.U16()), strText.empty() ? std::string() : strText + std::string(1, '\0'));
        STRS names;
        for (int i = 0; i < 6; ++i) {
            const std::string s = p.Text8(p.U16());
            names.push_back(s.empty() ? s : s.substr(0, s.size() - 1));
        }
        if (!row.file.empty())
            EXPECT_EQ(names, (STRS{"", "", "docs", "", "target.qmd", ""}));
        else
            EXPECT_EQ(names, (STRS{"", "", "", "", "", ""}));
        // Nothing may follow the sixth name; a field too many would otherwise go unnoticed.
        EXPECT_TRUE(p.AtEnd());
    }
    PrnClearLinkState();
}

TEST_F(DspPrintCodes, BookmarksHandOverTheirStartAndEnd)
{
    // The name starts at offset 4, after the flags byte at offset 2. The three-byte packet below
    // therefore ends before a name could begin.
    auto mark = [this](BYTE bFlags, const std::u16string& name) {
        BYTES d{0, 0, bFlags, 0};
        const BYTES n = Utf16z(name);
        d.insert(d.end(), n.begin(), n.end());
        return Packet(d);
    };
    const WORD wPlain = mark(0, u"intro");
    // Flag 0x10 in the packet makes the bookmark a block, whose start and end come from two
    // separate codes. The code's own flags tell them apart, 0x07 for the start and 0x06 for the
    // end. Without 0x10 a single code gives both marks.
    const WORD wBlock = mark(0x10, u"part");
    const WORD wEmpty = mark(0, u"");
    const WORD wShort = Packet({0, 0, 0});
    struct ROW {
        const char* name;
        BYTE codeFlags;
        WORD id;
        WORD viewMode;
        STRS marks;
    } rows[] = {
        {"a plain bookmark: start and end at once", 0, wPlain, kDspViewModePrint, {"start intro", "end intro"}},
        {"a block's start code (flags 0x07)", 0x07, wBlock, kDspViewModePrint, {"start part"}},
        {"a block's end code", 0x06, wBlock, kDspViewModePrint, {"end part"}},
        {"an empty name", 0, wEmpty, kDspViewModePrint, {}},
        {"a packet too short for a name", 0, wShort, kDspViewModePrint, {}},
        {"a packet that cannot be read", 0, 99, kDspViewModePrint, {}},
        {"on screen", 0, wPlain, kVwViewDraft, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_prnCodeSeams.marks.clear();
        At(W(0x25D4, row.codeFlags, WithPackets(0, row.id)), row.viewMode);
        DspEmitBookmark(&m_ctx);
        EXPECT_EQ(g_prnCodeSeams.marks, row.marks);
    }
}

// The data bytes of RawOutput lines: kind, count, and the bytes between the quotes.
struct RAWCALL {
    std::string head;
    std::string data;
};
std::vector<RAWCALL> RawCalls(const STRS& log)
{
    std::vector<RAWCALL> calls;
    for (const std::string& s : log) {
        const size_t q = s.find('"');
        if (s.rfind("RawOutput(", 0) != 0 || q == std::string::npos)
            continue;
        // After the opening quote come the data, a closing quote and a bracket, hence the 3. In
        // RawOutput(1, 3, "abc") the quote is at 16 and the line is 22 long, which leaves 22 - 16
        // - 3 = 3 characters.
        calls.push_back({s.substr(0, q), s.substr(q + 1, s.size() - q - 3)});
    }
    return calls;
}

// 10000 bytes make two full pieces and a rest of 10000 - 2 * 4096 = 1808. The letters run on
// across the cuts: 4096 % 26 is 14, so the second piece starts with 'o', and pieces lost, repeated
// or out of step change the joined text.
TEST_F(DspPrintCodes, PrinterCommandGoesOutInPiecesOf4096)
{
    BYTES command(10000);
    for (size_t i = 0; i < command.size(); ++i)
        command[i] = BYTE('a' + i % 26);
    const WORD wId = Packet(command);
    // A first byte of 1 means that the packet holds the command itself, sent as kind 1. With 0, as
    // in the next test, the packet holds a file name, sent as kind 0.
    At(W(0x15D4, 0, WithPackets(1, wId)), kDspViewModePrint);
    DspSendPrinterCommand(&m_ctx);
    const std::vector<RAWCALL> calls = RawCalls(RecVopLog());
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].head, "RawOutput(1, 4096, ");
    EXPECT_EQ(calls[1].head, "RawOutput(1, 4096, ");
    EXPECT_EQ(calls[2].head, "RawOutput(1, 1808, ");
    EXPECT_EQ(calls[0].data + calls[1].data + calls[2].data, std::string(command.begin(), command.end()));
}

// The count of 15 is two bytes for the form, twelve for the path and one for its zero. The log
// writes the bytes 4 and 0 as escapes, so the expected string is longer than the data it stands
// for. In the other rows nothing at all may go out, not even an empty call.
TEST_F(DspPrintCodes, PrinterCommandNamingAFileSendsTheNameAndNothingElseOnFailure)
{
    const WORD wName = Packet(Utf16z(u"/tmp/raw.prn"));
    struct ROW {
        const char* name;
        BYTES code;
        WORD viewMode;
        STRS heads;
        std::string data;
    } rows[] = {
        // The name's bytes: form 4 (little-endian), the 8-bit path, its zero.
        {"a file name", W(0x15D4, 0, WithPackets(0, wName)), kDspViewModePrint, {"RawOutput(0, 15, "},
         "\\u0004\\u0000/tmp/raw.prn\\u0000"},
        {"a missing packet", W(0x15D4, 0, WithPackets(1, 99)), kDspViewModePrint, {}, ""},
        {"a missing name packet", W(0x15D4, 0, WithPackets(0, 99)), kDspViewModePrint, {}, ""},
        {"a code without data", W(0x15D4), kDspViewModePrint, {}, ""},
        {"on screen", W(0x15D4, 0, WithPackets(0, wName)), kVwViewDraft, {}, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        At(row.code, row.viewMode);
        DspSendPrinterCommand(&m_ctx);
        const std::vector<RAWCALL> calls = RawCalls(RecVopLog());
        STRS heads;
        for (const RAWCALL& c : calls)
            heads.push_back(c.head);
        EXPECT_EQ(heads, row.heads);
        // Rows that send nothing have no first call to look at; the comparison of the heads has
        // already judged them.
        if (!calls.empty()) {
            EXPECT_EQ(calls[0].data, row.data);
        }
    }
}

}  // namespace
