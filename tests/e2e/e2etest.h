// e2etest.h: the fixture of the end-to-end tests: a new document built through the program's own
// commands (by their names in the command table), formatted as typing formats it, and drawn with
// the page drawer through the screen's view operations into a page picture whose pixels the
// tests read.
#pragma once

#include "engine/doctest.h"

#include "buildpaths.h"
#include "cmdnumbers.h"
#include "commands/celltest.h"

#include "core/exec.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/screen/screenctx.h"
#include "display/viewopseams.h"
#include "display/viewops.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "display/driver/drawformat.h"
#include "display/driver/drivers.h"
#include "engine/markers.h"
#include "engine/textpackets.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "format/state/refresh.h"
#include "graphics/boxend.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "support/namedcommands.h"
#include "support/pixels.h"
#include "tables/tblnav.h"
#include "boxes/model/boxattrs.h"
#include "boxes/model/boxlist.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// Record i of display list iList of the current document, copied.
template <class T>
T E2ERecord(UINT iList, DWORD i)
{
    T r{};
    (void)DAMcopy(&g_eng.doc.aLists[iList], i, &r);
    return r;
}

// The laid-out lines (a height and a width) of the text parked with packet wPacket, a note's or
// a header's, in their order; none when the packet has no parked text.
inline std::vector<DSPLINE> E2EParkedLines(WORD wPacket)
{
    std::vector<DSPLINE> v;
    DAMLIST* pLists = EngParkedTextLists(wPacket);
    if (pLists == nullptr)
        return v;
    for (DWORD i = 0; i < pLists[kDspListLines].cRecords; ++i) {
        DSPLINE line{};
        if (DAMcopy(&pLists[kDspListLines], i, &line) != 0 && line.heightPage > 0 && line.width > 0)
            v.push_back(line);
    }
    return v;
}

// One run of text as the screen operations drew it: where the pen stood (document units) and
// what it wrote.
struct E2ERUN {
    LONG x = 0, y = 0;
    std::string text;
    LONG raise = 0;   // the view's raise of the text above the baseline (super- and subscript)
    double sizeQmu = 0;   // the em size of the font drawing it, document units (0: no font)
    int weight = 0;       // that font's weight (400 regular, 700 bold)
};

// The text the screen operations drew during the last E2EPagePicture::Draw, in drawing order, a
// '\n' wherever the pen's baseline changes between two runs: what a reader sees on the page, one
// line a row, whatever its pixels.
struct E2ETEXTLOG {
    std::string text;
    std::vector<E2ERUN> runs;           // the same runs, each with its pen position
    const VIEWSTATE* pView = nullptr;   // the view drawn, whose pen the runs start at
    LONG yLast = 0;
    bool fAny = false;
    VIEWOPS screen{};                   // the screen's own operations, which the recording ones call
};
inline E2ETEXTLOG& E2ETextLog()
{
    static E2ETEXTLOG s_log;
    return s_log;
}
// The first run of the last drawing that holds the text (bWhole: that is the whole run); null
// when none does.
inline const E2ERUN* E2EFirstRunWith(const char* psz, bool bWhole = false)
{
    for (const E2ERUN& run : E2ETextLog().runs)
        if (bWhole ? run.text == psz : run.text.find(psz) != std::string::npos)
            return &run;
    return nullptr;
}
// The baseline of the first run that holds the text; -1 when none does.
inline LONG E2EBaselineOf(const char* psz)
{
    const E2ERUN* pRun = E2EFirstRunWith(psz);
    return pRun != nullptr ? pRun->y : -1;
}
inline void E2ENoteRun(UINT count, const BYTE* text)
{
    E2ETEXTLOG& log = E2ETextLog();
    const LONG y = log.pView != nullptr ? log.pView->draw.penY : 0;
    if (log.fAny && y != log.yLast)
        log.text.push_back('\n');
    log.fAny = true;
    log.yLast = y;
    log.text.append(reinterpret_cast<const char*>(text), count);
    const LONG x = log.pView != nullptr ? log.pView->draw.penX : 0;
    const LONG raise = log.pView != nullptr ? log.pView->draw.textRaise : 0;
    const CActualFont* pFont = log.pView != nullptr ? log.pView->draw.curFont : nullptr;
    log.runs.push_back({x, y, std::string(reinterpret_cast<const char*>(text), count), raise,
                        pFont != nullptr ? pFont->SizeQmu() : 0.0, pFont != nullptr ? pFont->Weight() : 0});
}
inline int E2ERecordTextOut(UINT count, const BYTE* text)
{
    E2ENoteRun(count, text);
    return E2ETextLog().screen.TextOut(count, text);
}
inline int E2ERecordTextOutWidths(UINT count, const BYTE* text, const WORD* widths, UINT final)
{
    E2ENoteRun(count, text);
    return E2ETextLog().screen.TextOutWidths(count, text, widths, final);
}

// A page picture: the display lists of the current document drawn through the screen's view
// operations into a letter page of pixels, ten document units (1/1200 inch) a pixel across.
class E2EPagePicture {
public:
    static constexpr LONG kUnitsPerPixel = 10;
    static constexpr uint32_t kPaper = 0xFFFFFF;

    // A letter page of pixels, or a picture of cx by cy pixels (a window wider than the page).
    explicit E2EPagePicture(int cx = 1020, int cy = 1320) : m_savedView(g_dsp.pView), m_dc(cx, cy) {}
    ~E2EPagePicture()
    {
        g_dsp.pView = m_savedView;
        DAMreset(&m_view.drawStack);
        g_dsp.pDspLists = nullptr;
        DspScreenReset();
        DspResetScreenSettings();
        PlatSysInfoReset();
        g_vw.pDrawView = nullptr;
    }
    E2EPagePicture(const E2EPagePicture&) = delete;
    E2EPagePicture& operator=(const E2EPagePicture&) = delete;

    // Draws the whole document into the picture, in the view mode given (kVwViewDraft or
    // kVwViewPage), over white paper: with EngDrawAll, or with EngDrawRange over the picture's
    // area when bRange. At a zoom other than 100 a pixel holds kUnitsPerPixel * 100 / wZoom
    // document units (Ink and the other measures in document units assume zoom 100).
    // With a band (top and bottom, document units in the picture), only that band is drawn, as
    // a repaint of part of the window draws it; fOverLast draws it over what the picture holds,
    // as the window holds the drawing before, instead of over white paper.
    void Draw(WORD wViewMode, bool bRange = false, WORD wZoom = 100, const LONG* plBand = nullptr,
              bool fOverLast = false)
    {
        DspResetScreenSettings();
        DspScreenReset();
        PlatSysInfoReset();
        m_ops = VwViewOpsTemplate();
        DspFillScreenOps(&m_ops);
        E2ETextLog() = E2ETEXTLOG{};
        E2ETextLog().screen = m_ops;
        E2ETextLog().pView = &m_view;
        m_ops.TextOut = E2ERecordTextOut;
        m_ops.TextOutWidths = E2ERecordTextOutWidths;
        DAMreset(&m_view.drawStack);
        // A fresh view keeps no page transform: the one the last drawing kept on the device goes.
        while (m_device.TransformDepth() != 0)
            (void)m_device.PopTransform();
        m_view = VIEWSTATE{};
        m_view.ops = &m_ops;
        // The saved drawing states, as every view set up by the program has them.
        (void)DAMinit(&m_view.drawStack, sizeof(VWDRAWSTATE), sizeof(VWDRAWSTATE));
        m_view.scaleH = {1, WORD(kUnitsPerPixel * 100 / wZoom), 1};
        m_view.scaleV = {1, WORD(kUnitsPerPixel * 100 / wZoom), 1};
        m_view.wZoom = wZoom;
        m_view.wViewMode = wViewMode;
        MeasureMarker(m_view);
        m_view.lVisibleWidth = m_dc.cx * kUnitsPerPixel;
        m_view.lVisibleHeight = m_dc.cy * kUnitsPerPixel;
        m_view.pDevice = &m_device;
        if (!fOverLast)
            m_dc.Fill(kPaper);
        DspScreenBind(&m_view, m_dc.hdc);
        g_dsp.pView = &m_view;
        g_dsp.pDspLists = reinterpret_cast<DSPLISTS*>(g_eng.doc.aLists);
        // The document's extent, as the program's scroll range keeps it: page view centres a
        // page narrower than the window by it, so an extent left 0 would shift the page by half
        // the window.
        m_view.lDocWidth = EngFormattedWidth(&m_view);
        m_view.lDocHeight = EngFormattedDepth();
        // The commands' own display update has taken their redraw requests: a request left
        // pending would narrow the drawing to the lines it names.
        g_eng.redraw.flags = 0;
        // As a paint does: the drawing DCs prepared for text first, released after.
        (void)m_ops.BeginDraw(&m_view);
        (void)m_ops.ClearPartialDraw();
        (void)m_ops.PrepareDC();
        if (plBand != nullptr)
            EngDrawRange(0, plBand[0], m_view.lVisibleWidth, plBand[1] - plBand[0]);
        else if (bRange)
            EngDrawRange(0, 0, m_view.lVisibleWidth, m_view.lVisibleHeight);
        else
            EngDrawAll();
        (void)m_ops.EndDraw();
        GdiFlush();
    }
    // The ink (pixels other than the paper) in a rectangle of document units.
    long Ink(LONG left, LONG top, LONG right, LONG bottom) { return InkOf(m_dc, left, top, right, bottom); }
    // The same of any picture of white paper at kUnitsPerPixel document units a pixel.
    static long InkOf(DibDc& dc, LONG left, LONG top, LONG right, LONG bottom)
    {
        return CountOf(dc, left, top, right, bottom, [](uint32_t c) { return (c & 0xFFFFFF) != kPaper; });
    }
    // How many pixels of a rectangle of document units in a picture at kUnitsPerPixel document
    // units a pixel fIs(0xAARRGGBB) takes.
    template <class IS>
    static long CountOf(DibDc& dc, LONG left, LONG top, LONG right, LONG bottom, IS fIs)
    {
        long n = 0;
        const LONG x0 = std::max<LONG>(0, left / kUnitsPerPixel), x1 = std::min<LONG>(dc.cx, right / kUnitsPerPixel);
        const LONG y0 = std::max<LONG>(0, top / kUnitsPerPixel), y1 = std::min<LONG>(dc.cy, bottom / kUnitsPerPixel);
        for (LONG y = y0; y < y1; ++y)
            for (LONG x = x0; x < x1; ++x)
                n += fIs(dc.At(int(x), int(y))) ? 1 : 0;
        return n;
    }
    // Whether a pixel (0xRRGGBB) is a mid grey: each channel alike, well clear of paper and ink.
    static bool MidGrey(uint32_t c)
    {
        const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
        return r > 0x60 && r < 0xD0 && std::abs(r - g) < 8 && std::abs(r - b) < 8;
    }
    // How many pixels of a picture are a mid grey.
    static long GreyOf(DibDc& dc)
    {
        long n = 0;
        for (int y = 0; y < dc.cy; ++y)
            for (int x = 0; x < dc.cx; ++x)
                n += MidGrey(dc.At(x, y)) ? 1 : 0;
        return n;
    }
    // The smallest rectangle of picture pixels holding every mid grey pixel whose eight neighbours
    // are mid grey too (a fill's inside: the anti-aliased edges of letters hold no such block);
    // empty when there is none.
    static RECT GreyBoundsOf(DibDc& dc)
    {
        RECT rc{dc.cx, dc.cy, -1, -1};
        for (int y = 1; y + 1 < dc.cy; ++y)
            for (int x = 1; x + 1 < dc.cx; ++x) {
                bool fBlock = true;
                for (int dy = -1; dy <= 1 && fBlock; ++dy)
                    for (int dx = -1; dx <= 1 && fBlock; ++dx)
                        fBlock = MidGrey(dc.At(x + dx, y + dy));
                if (!fBlock)
                    continue;
                rc.left = std::min<LONG>(rc.left, x);
                rc.top = std::min<LONG>(rc.top, y);
                rc.right = std::max<LONG>(rc.right, x + 1);
                rc.bottom = std::max<LONG>(rc.bottom, y + 1);
            }
        return rc.right < 0 ? RECT{} : rc;
    }
    RECT GreyBounds() { return GreyBoundsOf(m_dc); }
    // The ink of each pixel column from left to right (document units), over the rows from top
    // to bottom: the shape of a text seen from below, wherever it stands across the picture.
    std::vector<long> InkColumns(LONG left, LONG top, LONG right, LONG bottom)
    {
        std::vector<long> v;
        for (LONG x = left; x < right; x += kUnitsPerPixel)
            v.push_back(Ink(x, top, x + kUnitsPerPixel, bottom));
        return v;
    }
    // The ink of a drawn line across its page (x, y: the page's place in the picture), in document
    // units from the page's left: its first and last inked columns, the guides page view draws
    // along the page's edges left out, and with fSkipGuides also the margin guides (a column inked
    // in every row of the band). false when the band has no ink.
    bool LineInkSpan(const DSPLINE& line, LONG x, LONG y, LONG lPageWidth, bool fSkipGuides, LONG* plLeft,
                     LONG* plRight)
    {
        constexpr LONG kEdge = 2 * kUnitsPerPixel;
        const std::vector<long> cols = InkColumns(x + kEdge, y + line.topPage + kUnitsPerPixel, x + lPageWidth - kEdge,
                                                  y + line.topPage + line.heightPage - kUnitsPerPixel);
        const long cRows = (line.heightPage - 2 * kUnitsPerPixel) / kUnitsPerPixel;
        bool bAny = false;
        for (size_t i = 0; i < cols.size(); ++i) {
            if (cols[i] == 0 || (fSkipGuides && cols[i] >= cRows))
                continue;
            if (!bAny)
                *plLeft = kEdge + LONG(i) * kUnitsPerPixel;
            *plRight = kEdge + LONG(i + 1) * kUnitsPerPixel;
            bAny = true;
        }
        return bAny;
    }
    // The text the last drawing wrote, one line of it a row (E2ETextLog).
    static const std::string& Text() { return E2ETextLog().text; }
    // The runs the last drawing wrote, in drawing order (E2ETextLog).
    static const std::vector<E2ERUN>& Runs() { return E2ETextLog().runs; }
    // Where each line the last drawing wrote starts: the x of its first run, in drawing order.
    static std::vector<LONG> LineStarts()
    {
        std::vector<LONG> starts;
        LONG yLast = -1;
        for (const E2ERUN& r : Runs()) {
            if (r.y != yLast)
                starts.push_back(r.x);
            yLast = r.y;
        }
        return starts;
    }
    // The picture's pixels, 0xRRGGBB each.
    std::vector<uint32_t> Pixels() const
    {
        std::vector<uint32_t> v(m_dc.bits, m_dc.bits + size_t(m_dc.cx) * size_t(m_dc.cy));
        for (uint32_t& u : v)
            u &= 0xFFFFFF;
        return v;
    }
    LONG HeightUnits() const { return m_dc.cy * kUnitsPerPixel; }
    LONG WidthUnits() const { return m_dc.cx * kUnitsPerPixel; }
    // The colour of the pixel holding the point (document units), 0xRRGGBB.
    uint32_t ColourAt(LONG x, LONG y) { return m_dc.At(int(x / kUnitsPerPixel), int(y / kUnitsPerPixel)) & 0xFFFFFF; }
    // How many pixels of a rectangle (document units) are mostly red.
    long RedIn(LONG left, LONG top, LONG right, LONG bottom) { return RedOf(m_dc, left, top, right, bottom); }
    // The same of any picture at kUnitsPerPixel document units a pixel.
    static long RedOf(DibDc& dc, LONG left, LONG top, LONG right, LONG bottom)
    {
        return CountOf(dc, left, top, right, bottom, [](uint32_t c) {
            return (c >> 16 & 0xFF) > 0xB0 && (c >> 8 & 0xFF) < 0x70 && (c & 0xFF) < 0x70;
        });
    }
    // The view the last drawing went through.
    const VIEWSTATE& View() const { return m_view; }
    // The first page's origin in the picture at the last drawing (document units).
    POINT PageOrigin() const
    {
        return POINT{m_view.draw.pageX + m_view.draw.pageLeft, m_view.draw.pageY + m_view.draw.pageTop};
    }
    // The marker cell, the natural size of a code icon in document units, measured from its
    // bitmap at the view's scale as every view the program sets up measures it.
    static void MeasureMarker(VIEWSTATE& v)
    {
        const HBITMAP hbm = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(7349));
        BITMAP bm{};
        if (hbm != nullptr && GetObjectA(hbm, sizeof(bm), &bm) != 0) {
            v.wMarkerWidth = WORD(bm.bmWidth * v.scaleH.wDen);
            v.wMarkerHeight = WORD(bm.bmHeight * v.scaleV.wDen);
        }
        if (hbm != nullptr)
            DeleteObject(hbm);
    }

    void Save(const std::string& strName) { (void)PixSavePng(m_dc.hbm, "/tmp/" + strName + ".png"); }
    // How many pixels of the picture, as the last drawing and the commands' display updates since
    // left it, differ from a fresh drawing of the whole document in wViewMode, which the picture
    // then holds: what the screen shows against what a repaint shows.
    size_t PixelsUnlikeARepaint(WORD wViewMode) { return PixelsUnlikeADrawing(wViewMode, false); }
    // The same against the document formatted to its end first (the insertion point kept): what
    // the screen shows against the layout the text itself gives.
    size_t PixelsUnlikeALayoutAnew(WORD wViewMode) { return PixelsUnlikeADrawing(wViewMode, true); }
    // The share of pixels with ink along a line of the picture (document units), a pixel either
    // side of it: 1.0 for a frame side drawn whole, across (HorizontalInk) or down (VerticalInk).
    double HorizontalInk(LONG y, LONG left, LONG right)
    {
        const LONG cx = (right - left) / kUnitsPerPixel;
        long n = 0;
        for (LONG x = left; x < right; x += kUnitsPerPixel)
            n += Ink(x, y - 10, x + 10, y + 20) > 0 ? 1 : 0;
        return cx > 0 ? double(n) / double(cx) : 0.0;
    }
    double VerticalInk(LONG x, LONG top, LONG bottom)
    {
        const LONG cy = (bottom - top) / kUnitsPerPixel;
        long n = 0;
        for (LONG y = top; y < bottom; y += kUnitsPerPixel)
            n += Ink(x - 10, y, x + 20, y + 10) > 0 ? 1 : 0;
        return cy > 0 ? double(n) / double(cy) : 0.0;
    }

private:
    size_t PixelsUnlikeADrawing(WORD wViewMode, bool fFormatFirst)
    {
        const std::vector<uint32_t> shown = Pixels();
        if (fFormatFirst) {
            const BYTE hBack = EngMarkHere();
            (void)EngFormatToPage(0xFFFE);
            EngMarkGoto(hBack);
            EngMarkFree(hBack);
        }
        Draw(wViewMode);
        const std::vector<uint32_t> drawn = Pixels();
        size_t c = 0;
        for (size_t i = 0; i < shown.size() && i < drawn.size(); ++i)
            c += shown[i] != drawn[i] ? 1 : 0;
        return c;
    }

    VIEWSTATE* m_savedView;
    VIEWOPS m_ops{};
    VIEWSTATE m_view{};
    CGIWINDISPLAY m_device;
    DibDc m_dc;
};

// A draft view of the current document, 6000 units high, whose scrolling moves only its own
// position: it stands in for the window while it lives, so that the tests see where commands
// leave the view.
class E2EScrollingView {
public:
    E2EScrollingView()
    {
        m_ops = VwViewOpsTemplate();
        m_ops.ScrollView = [](VIEWSTATE* pView, LONG dx, LONG dy) -> int {
            pView->lLeftPos += dx;
            pView->lTopPos += dy;
            return 0;
        };
        m_view.ops = &m_ops;
        m_view.scaleH = m_view.scaleV = {1, WORD(E2EPagePicture::kUnitsPerPixel), 1};
        m_view.wZoom = 100;
        m_view.wViewMode = kVwViewDraft;
        m_view.lVisibleWidth = 10200;
        m_view.lVisibleHeight = 6000;
        m_view.lDocWidth = 10200;
        m_view.lDocHeight = 100000;
        m_pSaved = g_dsp.pView;
        g_dsp.pView = &m_view;
    }
    ~E2EScrollingView() { g_dsp.pView = m_pSaved; }
    E2EScrollingView(const E2EScrollingView&) = delete;
    E2EScrollingView& operator=(const E2EScrollingView&) = delete;
    VIEWSTATE& View() { return m_view; }

private:
    VIEWOPS m_ops{};
    VIEWSTATE m_view{};
    VIEWSTATE* m_pSaved = nullptr;
};

// The guides off, as a user who turned them off sees the page: only the table's own lines draw.
class GUIDESOFF {
public:
    GUIDESOFF() : m_dwFlags(g_appDisplaySettings.dwGuidelineFlags), m_bTable(g_eng.bTableGuides)
    {
        g_appDisplaySettings.dwGuidelineFlags = 0;
        g_eng.bTableGuides = BYTE(g_eng.bTableGuides & ~kEngTableGuidesOn);
    }
    ~GUIDESOFF()
    {
        g_appDisplaySettings.dwGuidelineFlags = m_dwFlags;
        g_eng.bTableGuides = m_bTable;
    }
    GUIDESOFF(const GUIDESOFF&) = delete;
    GUIDESOFF& operator=(const GUIDESOFF&) = delete;

private:
    DWORD m_dwFlags;
    BYTE m_bTable;
};

// What Undo and Redo of a box's making are checked against: the printable characters of the
// text (its codes left out), its box codes (lead 0xDF) and the uses of the box's style packet.
struct E2EBOXSTATE {
    std::string letters;
    int cBoxCodes = 0;
    LONG cStyleUses = 0;
    bool operator==(const E2EBOXSTATE&) const = default;
};

inline void PrintTo(const E2EBOXSTATE& s, std::ostream* os)
{
    *os << '"' << s.letters << "\", " << s.cBoxCodes << " box codes, style uses " << s.cStyleUses;
}

// The letters and box codes of a text (each code stepped over by its size), the uses of wStyle.
inline E2EBOXSTATE E2EBoxState(const std::vector<BYTE>& text, WORD wStyle)
{
    E2EBOXSTATE s;
    for (size_t i = 0; i < text.size();) {
        const BYTE b = text[i];
        if (b >= 0xD0 && b <= 0xEF && i + 3 < text.size()) {
            if (b == 0xDF)
                ++s.cBoxCodes;
            i += std::max<size_t>(size_t(text[i + 2] | text[i + 3] << 8), 1);
            continue;
        }
        if (b > 0x20 && b < 0x7F)
            s.letters += char(b);
        ++i;
    }
    s.cStyleUses = wStyle != 0 ? getPrefixCount(g_eng.pfx.pArea, wStyle) : 0;
    return s;
}

class EndToEnd : public DocTest {
protected:
    static constexpr LONG kUnitsPerPixel = E2EPagePicture::kUnitsPerPixel;

    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        ASSERT_NE(Create(), nullptr);
        m_pic = std::make_unique<E2EPagePicture>();
    }
    void TearDown() override
    {
        m_pic.reset();
        WresReset();
        DocTest::TearDown();
    }

    // The printable characters of the current document's visible text, codes and spaces left out.
    static std::string VisibleLetters()
    {
        std::string s;
        for (BYTE b : Visible(g_eng.hDocCurrent))
            if (b > 0x20 && b < 0x7F)
                s += char(b);
        return s;
    }
    // The Font command naming a face, as the property bar's face list sends it; its result.
    static int Face(const char16_t* pszFace)
    {
        CQMToken tok(TestCommandNumber("Font"));
        if (tok.SetParamCount(1) == 0 || tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(pszFace)) == 0)
            return -1;
        return tok.Send();
    }
    // Sends the command of that name with integer parameters; its result.
    static int Command(const char* pszName, std::initializer_list<LONG> params = {})
    {
        return TestSendCommand(pszName, params);
    }
    // The pointer at (x, y) in document units: PositionMove as a click or a drag sends it.
    static int PointAt(LONG x, LONG y)
    {
        CQMToken t(kCmdPositionMove);
        (void)t.SetParamCount(2);
        (void)t.SetParamInteger(0, x);
        (void)t.SetParamInteger(1, y);
        return TokExecProductCommand(&t);
    }
    // Sends the command of that name with its parameters as cells (FillTokenCells); its result.
    static int CommandWithCells(const char* pszName, const std::vector<TCELL>& cells)
    {
        CQMToken t(TestCommandNumber(pszName));
        FillTokenCells(t, cells);
        return t.Send();
    }
    // The left and right margins set to lMargin (document units) by the margin commands.
    static void SideMargins(LONG lMargin)
    {
        for (const char* pszSide : {"MarginLeft", "MarginRight"})
            ASSERT_EQ(CommandWithCells(pszSide, {{'m', lMargin}}), 0);
    }
    // The caret's x (document units) after End on the document's line iLine, reached from the top
    // of the text with Down.
    static LONG CaretXAtLineEnd(DWORD iLine) { return CaretXAtLine(iLine, "PosLineEnd"); }
    // The caret's x (document units) after the move pszMove (PosLineEnd, PosLineBegin) on the
    // document's line iLine, reached from the top of the text with Down.
    static LONG CaretXAtLine(DWORD iLine, const char* pszMove)
    {
        EXPECT_EQ(Command("PosDocTop"), 0);
        for (DWORD i = 0; i < iLine; ++i)
            EXPECT_EQ(Command("PosLineDown"), 0);
        EXPECT_EQ(Command(pszMove), 0);
        return CaretNow().x;
    }
    // Where the caret stands in the view (document units), the caret refreshed first.
    static POINT CaretNow()
    {
        FmtRefreshCaret();
        POINT pt{};
        DWORD dwPlacement = 0;
        FmtCaretPosition(&pt.x, &pt.y, &dwPlacement);
        return pt;
    }
    // Types the text as the keyboard does; '|' ends a paragraph (a hard return).
    static int Typed(const char* psz) { return TestTypeText(psz); }
    // The same a key at a time, each its own command with its own display update, as the keys
    // come from the keyboard.
    static void TypedKeys(const char* psz)
    {
        for (const char* p = psz; *p != 0; ++p) {
            const char sz[2] = {*p, 0};
            ASSERT_EQ(Typed(sz), 0) << "at '" << *p << "'";
        }
    }
    // Formats the document to its end with the page-formatting driver, as the page walk asks for
    // pages beyond those laid out: the text's last line, the one typed last, is closed.
    static void FormatDocument() { (void)EngFormatToPage(0xFFFE); }
    // The page's lines as the last drawing wrote them, spaces and tabs dropped and empty lines
    // left out; the document is formatted to its end and the page drawn first.
    std::vector<std::string> DrawnPageLines()
    {
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        std::vector<std::string> lines;
        std::istringstream in(E2EPagePicture::Text());
        for (std::string line; std::getline(in, line);) {
            std::string kept;
            for (char ch : line)
                if (ch != ' ' && ch != '\t')
                    kept.push_back(ch);
            if (!kept.empty())
                lines.push_back(kept);
        }
        return lines;
    }
    // A text box made with the Insert menu's command at the insertion point, the text typed into
    // it, its text left and its editing ended, the document formatted.
    static void MakeTextBox(const char* pszText)
    {
        ASSERT_EQ(Command("TextBoxCreate"), 0);
        ASSERT_EQ(Typed(pszText), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
        ASSERT_EQ(GfxEndBoxEditing(), 0);
        FormatDocument();
    }
    // A paragraph, then a figure box after it filled with predefined fill 3 (black at 40 %), set
    // not to print when asked; false when a command is refused.
    static bool AddFilledFigure(bool fNotPrinted)
    {
        constexpr WORD kCmdCreateBox = 0x0119, kCmdEndBox = 0x0121;
        constexpr LONG kGreyFill = 3;
        return Typed("Text before the box.|") == 0 && TestSendCommandNumber(kCmdCreateBox, {kBoxTypeFigure}) == 0
               && TestSendCommandNumber(kCmdBoxFill, {kGreyFill}) == 0
               && (!fNotPrinted || TestSendCommandNumber(kCmdBoxSuppress, {1}) == 0)
               && TestSendCommandNumber(kCmdEndBox, {1}) == 0;
    }
    // The document formatted to its end, the insertion point brought back where it stood.
    static void FormatKeepingPlace()
    {
        const BYTE hBack = EngMarkHere();
        FormatDocument();
        EngMarkGoto(hBack);
        EngMarkFree(hBack);
    }
    // The current document formatted, its E2EBoxState.
    static E2EBOXSTATE BoxStateNow(WORD wStyle)
    {
        FormatDocument();
        return E2EBoxState(Visible(g_eng.hDocCurrent), wStyle);
    }
    // Right after a box was made in the main text (the one box of the document) after typing
    // pszTypedLetters: the first Undo takes the box back alone (its code and its code's use of
    // the box style's packet), the typing stays; the second Undo takes back the typing; Redo
    // brings the typing back, then the box.
    static void ExpectBoxUndoneBeforeTheTyping(const char* pszTypedLetters)
    {
        BOXINST** ppBox = BoxFindByNumber(0);
        ASSERT_TRUE(ppBox != nullptr && *ppBox != nullptr) << "a box was made";
        const WORD wStyle = (*ppBox)->working.wPacketId;
        ASSERT_NE(wStyle, 0);
        const E2EBOXSTATE made = BoxStateNow(wStyle);
        ASSERT_EQ(made.letters, pszTypedLetters);
        ASSERT_EQ(made.cBoxCodes, 1);
        const E2EBOXSTATE unboxed{pszTypedLetters, 0, made.cStyleUses - 1};
        const E2EBOXSTATE empty{"", 0, made.cStyleUses - 1};
        ASSERT_EQ(TestSendCommand("Undo", {}), 0);
        EXPECT_EQ(BoxStateNow(wStyle), unboxed) << "the first Undo takes the box away, the typing stays";
        ASSERT_EQ(TestSendCommand("Undo", {}), 0);
        EXPECT_EQ(BoxStateNow(wStyle), empty) << "the second Undo takes the typing back";
        ASSERT_EQ(TestSendCommand("Redo", {}), 0);
        EXPECT_EQ(BoxStateNow(wStyle), unboxed) << "the first Redo brings the typing back";
        ASSERT_EQ(TestSendCommand("Redo", {}), 0);
        EXPECT_EQ(BoxStateNow(wStyle), made) << "the second Redo brings the box back";
    }
    // A table of three columns and two rows made with the create command, its cells typed a1 b1
    // c1 / a2 b2 c2 (Tab between them); the insertion point ends in the last cell. 0 when every
    // command answered 0.
    static int TypedTable3x2()
    {
        int r = Command("TableCreate", {3, 2});
        const char* cells[] = {"a1", "b1", "c1", "a2", "b2", "c2"};
        for (int i = 0; i < 6 && r == 0; ++i) {
            if (i > 0)
                r = Command("TabKey");
            if (r == 0)
                r = Typed(cells[i]);
        }
        return r;
    }

    // The insertion point after the two letters of cell (wRow, wColumn) of the table
    // TypedTable3x2 makes. 0 when every step answered 0.
    static int AtCellTextEnd(WORD wRow, WORD wColumn)
    {
        int r = TblGotoCell(wRow, wColumn);
        for (int i = 0; i < 2 && r == 0; ++i)
            r = Command("PosCharNext");
        return r;
    }

    static const DSPPAGE* PageRecord(DWORD i)
    {
        return static_cast<const DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], i));
    }
    // The pages laid out: up to the one marked the document's last; 0 when none is.
    static DWORD PageCount()
    {
        const DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
        for (DWORD p = 0; p < pages.cRecords; ++p)
            if ((PageRecord(p)->pageFlags & kDpKindMask) == kDpKindLast)
                return p + 1;
        return 0;
    }

    // The ink of each line of the first page as the picture draws it (LineInkSpan: from the
    // page's left, in document units), with the line's record. With fEachAlone every line is
    // drawn by itself, as a repaint of its band draws it, starting in the state its record says.
    struct LINEINK {
        DSPLINE line;
        bool bInk;   // false when the line's band has no ink
        LONG left, right;
    };
    std::vector<LINEINK> FirstPageLineInk(bool fEachAlone, bool fSkipGuides)
    {
        std::vector<LINEINK> v;
        const DSPPAGE* pPage = PageRecord(0);
        if (pPage == nullptr)
            return v;
        const DSPPAGE page = *pPage;
        m_pic->Draw(kVwViewPage);
        const VIEWSTATE& view = m_pic->View();
        const LONG x = view.draw.pageX + view.draw.pageLeft;
        const LONG y = view.draw.pageY + view.draw.pageTop;
        for (DWORD i = 0; i < page.lineCount; ++i) {
            LINEINK ink{E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i), false, 0, 0};
            if (fEachAlone) {
                const LONG band[2] = {y + ink.line.topPage, y + ink.line.topPage + ink.line.heightPage};
                m_pic->Draw(kVwViewPage, false, 100, band);
            }
            ink.bInk = m_pic->LineInkSpan(ink.line, x, y, page.pageWidth, fSkipGuides, &ink.left, &ink.right);
            v.push_back(ink);
        }
        return v;
    }

    std::unique_ptr<E2EPagePicture> m_pic;
};

// The fixture of tests whose codes leave their settings in the formatter's running state, which
// is one record for the process: each test starts from the state the suite began with, and the
// suite gives that state back at its end.
class EndToEndOwnFormatter : public EndToEnd {
protected:
    static void SetUpTestSuite() { s_fmtBegun = g_fmt; }
    static void TearDownTestSuite() { g_fmt = s_fmtBegun; }
    void SetUp() override
    {
        g_fmt = s_fmtBegun;
        EndToEnd::SetUp();
    }

private:
    static inline decltype(g_fmt) s_fmtBegun{};
};
