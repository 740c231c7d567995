// firstlight_test.cpp: the program as a user meets it. The real program binary runs on a private
// X server with a settings home of its own; keys go in through XTEST and the screen is read back
// from the server.
#include "buildpaths.h"
#include "platform/win/present/xvfb.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 900;
// How long the program may take to show a change, polled in small steps.
constexpr auto kPatience = std::chrono::seconds(30);
constexpr auto kPollStep = std::chrono::milliseconds(50);

using PIXELS = std::vector<unsigned long>;

bool IsLight(unsigned long px)
{
    return ((px >> 16) & 0xFF) > 0xF0 && ((px >> 8) & 0xFF) > 0xF0 && (px & 0xFF) > 0xF0;
}

bool IsDark(unsigned long px)
{
    return ((px >> 16) & 0xFF) < 0x60 && ((px >> 8) & 0xFF) < 0x60 && (px & 0xFF) < 0x60;
}

struct RECTI {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // [x0, x1) x [y0, y1)
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

class FirstLight : public testing::Test {
protected:
    void SetUp() override
    {
        m_pX = std::make_unique<CXvfb>(kScreenWidth, kScreenHeight, 96);
        if (!m_pX->Started())
            GTEST_SKIP() << "the desktop tests need Xvfb (scripts/setup installs it): " << m_pX->Error();
        ASSERT_TRUE(XvfbHasXtest(m_pX->Dpy()));
        char szHome[] = "/tmp/qmfirstlightXXXXXX";
        ASSERT_NE(mkdtemp(szHome), nullptr);
        m_home = szHome;
        Start();
    }
    void TearDown() override
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
        m_pX.reset();
        if (!m_home.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_home, ec);
        }
    }

    void Start()
    {
        const std::string strExe = QM_BINARY_DIR "/quillmark";
        std::vector<std::string> env;
        for (char** p = environ; *p != nullptr; ++p) {
            const std::string s = *p;
            if (s.rfind("DISPLAY=", 0) != 0 && s.rfind("QUILLMARK_HOME=", 0) != 0)
                env.push_back(s);
        }
        env.push_back("DISPLAY=" + m_pX->Name());
        env.push_back("QUILLMARK_HOME=" + m_home);
        std::vector<char*> envp;
        for (std::string& s : env)
            envp.push_back(s.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(strExe.c_str()), nullptr};
        ASSERT_EQ(posix_spawn(&m_pid, strExe.c_str(), nullptr, nullptr, argv, envp.data()), 0) << strExe;
    }

    bool Running()
    {
        int status = 0;
        return m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == 0;
    }

    PIXELS Screen() { return XvfbRootPixels(m_pX->Dpy(), 0, 0, kScreenWidth, kScreenHeight); }

    // Polls the screen until pred holds; the last screen read is left in *pOut.
    bool WaitFor(const std::function<bool(const PIXELS&)>& pred, PIXELS* pOut = nullptr)
    {
        const auto end = std::chrono::steady_clock::now() + kPatience;
        PIXELS s;
        do {
            XvfbSync(m_pX->Dpy());
            s = Screen();
            if (!s.empty() && pred(s)) {
                if (pOut != nullptr)
                    *pOut = s;
                return true;
            }
            std::this_thread::sleep_for(kPollStep);
        } while (std::chrono::steady_clock::now() < end && Running());
        if (pOut != nullptr)
            *pOut = s;
        return false;
    }

    // Waits for the page: a large light area on the screen.
    bool PageShown(PIXELS* pOut = nullptr)
    {
        return WaitFor([](const PIXELS& s) {
            const RECTI r = PageArea(s);
            return !r.Empty() && r.x1 - r.x0 > 400 && r.y1 - r.y0 > 400;
        }, pOut);
    }

    // Whether two reads differ at most in a strip a few pixels wide: the blinking caret.
    static bool SameBesideCaret(const PIXELS& a, const PIXELS& b)
    {
        if (a.size() != b.size())
            return false;
        int x0 = kScreenWidth;
        int x1 = -1;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                const int x = int(i % kScreenWidth);
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
        }
        return x1 - x0 < 4;
    }

    // Waits until reads a poll step apart agree (but for the caret): the program has drawn
    // what it had to.
    PIXELS Settled()
    {
        PIXELS last = Screen();
        const auto end = std::chrono::steady_clock::now() + kPatience;
        int nSame = 0;
        while (std::chrono::steady_clock::now() < end && nSame < 4) {
            std::this_thread::sleep_for(kPollStep);
            PIXELS s = Screen();
            nSame = SameBesideCaret(s, last) ? nSame + 1 : 0;
            last = std::move(s);
        }
        return last;
    }

    // The page: the largest block of light rows in the middle column band of the screen.
    static RECTI PageArea(const PIXELS& s)
    {
        // The column at the screen's centre crosses the page; the page's rows are the light
        // ones there, its columns those light on the page's first light row below the margin.
        const int xMid = kScreenWidth / 2;
        int yTop = -1;
        int yBottom = -1;
        for (int y = 0; y < kScreenHeight; ++y) {
            if (IsLight(s[size_t(y) * kScreenWidth + xMid])) {
                if (yTop < 0)
                    yTop = y;
                yBottom = y + 1;
            }
        }
        if (yTop < 0)
            return {};
        const int yProbe = (yTop + yBottom) / 2;
        int x0 = xMid;
        int x1 = xMid;
        while (x0 > 0 && IsLight(s[size_t(yProbe) * kScreenWidth + x0 - 1]))
            --x0;
        while (x1 < kScreenWidth && IsLight(s[size_t(yProbe) * kScreenWidth + x1]))
            ++x1;
        return {x0, yTop, x1, yBottom};
    }

    // The paper's outer edges on row y: from the screen's middle outwards to the first pixel of
    // the grey desk around the page (neither light nor dark); the page's guidelines, text and
    // border lines lie between.
    struct PAPER {
        int x0 = 0, x1 = 0;
    };
    static bool IsDesk(unsigned long px) { return !IsLight(px) && !IsDark(px); }
    static PAPER PaperEdges(const PIXELS& s, int y)
    {
        PAPER p;
        const size_t iRow = size_t(y) * kScreenWidth;
        p.x0 = kScreenWidth / 2;
        while (p.x0 > 0 && !IsDesk(s[iRow + size_t(p.x0) - 1]))
            --p.x0;
        p.x1 = kScreenWidth / 2;
        while (p.x1 < kScreenWidth && !IsDesk(s[iRow + size_t(p.x1)]))
            ++p.x1;
        return p;
    }

    // Where b has a dark pixel inside r that a has not: its rows and columns.
    struct INK {
        int count = 0;
        int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
    };
    static INK NewInk(const PIXELS& a, const PIXELS& b, const RECTI& r)
    {
        INK k;
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) {
                const size_t i = size_t(y) * kScreenWidth + x;
                if (IsDark(b[i]) && !IsDark(a[i])) {
                    ++k.count;
                    k.x0 = std::min(k.x0, x);
                    k.x1 = std::max(k.x1, x);
                    k.y0 = std::min(k.y0, y);
                    k.y1 = std::max(k.y1, y);
                }
            }
        }
        return k;
    }
    // How many pixels inside r differ between a and b.
    static int Changed(const PIXELS& a, const PIXELS& b, const RECTI& r)
    {
        int n = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x)
                n += a[size_t(y) * kScreenWidth + x] != b[size_t(y) * kScreenWidth + x] ? 1 : 0;
        return n;
    }
    // Text, not the caret: many dark pixels spread over many columns (a line of a dozen
    // characters in the regular 12-point face has about 180).
    static bool LooksLikeText(const INK& k) { return k.count > 100 && k.x1 - k.x0 > 40; }

    // Waits for the page, types psz and waits until it shows: the page's inside (away from its
    // edges) and the screen before and after the typing.
    void TypeOnPage(const char* psz, RECTI* pInner, PIXELS* pStart, PIXELS* pTyped)
    {
        ASSERT_TRUE(PageShown(pStart)) << "no page on the screen";
        *pStart = Settled();
        const RECTI page = PageArea(*pStart);
        ASSERT_FALSE(page.Empty());
        *pInner = RECTI{page.x0 + 4, page.y0 + 4, page.x1 - 4, page.y1 - 4};
        Type(psz);
        const RECTI inner = *pInner;
        const PIXELS& start = *pStart;
        ASSERT_TRUE(WaitFor([&](const PIXELS& s) { return LooksLikeText(NewInk(start, s, inner)); }))
            << "no glyphs appeared on the page after typing";
        *pTyped = Settled();
    }
    // Shift+Home: the typed line selected.
    void SelectToLineStart()
    {
        XvfbKey(m_pX->Dpy(), XK_Shift_L, true);
        Key(XK_Home);
        XvfbKey(m_pX->Dpy(), XK_Shift_L, false);
    }

    void Type(const char* psz)
    {
        for (const char* p = psz; *p != 0; ++p) {
            const KeySym k = *p == ' ' ? XK_space : KeySym(*p);
            XvfbKey(m_pX->Dpy(), k, true);
            XvfbKey(m_pX->Dpy(), k, false);
        }
    }
    void Key(KeySym k)
    {
        XvfbKey(m_pX->Dpy(), k, true);
        XvfbKey(m_pX->Dpy(), k, false);
    }
    std::unique_ptr<CXvfb> m_pX;
    std::string m_home;
    pid_t m_pid = -1;
};

TEST_F(FirstLight, TypedTextAppearsOnThePage)
{
    // The page comes up: a large light area on the screen.
    PIXELS start;
    ASSERT_TRUE(PageShown(&start)) << "no page on the screen";
    start = Settled();
    const RECTI page = PageArea(start);
    ASSERT_FALSE(page.Empty());
    // Inside the page, away from its edges.
    const RECTI inner{page.x0 + 4, page.y0 + 4, page.x1 - 4, page.y1 - 4};

    Type("hello world");
    PIXELS typed;
    ASSERT_TRUE(WaitFor([&](const PIXELS& s) { return LooksLikeText(NewInk(start, s, inner)); }, &typed))
        << "no glyphs appeared on the page after typing";
    typed = Settled();
    const INK line = NewInk(start, typed, inner);
    ASSERT_TRUE(LooksLikeText(line));
    // One line of text: its glyphs lie in one band, near the page's top.
    EXPECT_LT(line.y1 - line.y0, 40) << "the typed line's glyphs spread over rows " << line.y0 << ".." << line.y1;
    EXPECT_LT(line.y0 - inner.y0, (inner.y1 - inner.y0) / 3) << "the first line stands near the page's top";
    // A new document takes the one-inch margins of the default template: the text starts an
    // inch in from the paper's left edge (the paper is 8.5 inches wide).
    const PAPER paper = PaperEdges(typed, line.y1 + 4);
    ASSERT_GT(paper.x1 - paper.x0, 400);
    const double dPixelsPerInch = (paper.x1 - paper.x0) / 8.5;
    EXPECT_NEAR(line.x0 - paper.x0, dPixelsPerInch, dPixelsPerInch / 8) << "the text starts at the left margin";
    // The application bar's position box follows the typing: its text (the cursor's place on the
    // line) changes. It stands in the bottom strip left of the date and time boxes, which take
    // the last 200 pixels; the lock and printer boxes beside it do not change.
    const RECTI positionStrip{kScreenWidth / 2, kScreenHeight - 20, kScreenWidth - 200, kScreenHeight};
    EXPECT_TRUE(WaitFor([&](const PIXELS& s) { return Changed(start, s, positionStrip) > 20; }))
        << "the position box did not follow the typed text";

    // Enter and a second line: its glyphs appear below the first line, in one band (the first
    // line may be drawn again meanwhile, so only the rows below it are read).
    Key(XK_Return);
    Type("second line");
    const RECTI below{inner.x0, line.y1 + 2, inner.x1, inner.y1};
    PIXELS second;
    ASSERT_TRUE(WaitFor([&](const PIXELS& s) { return LooksLikeText(NewInk(typed, s, below)); }, &second))
        << "no glyphs appeared below the first line after Enter and the second line";
    second = Settled();
    const INK line2 = NewInk(typed, second, below);
    ASSERT_TRUE(LooksLikeText(line2));
    EXPECT_LT(line2.y1 - line2.y0, 40) << "the second line's glyphs lie in one band";
    EXPECT_LT(line2.y0 - line.y1, 3 * (line.y1 - line.y0) + 10) << "the second line follows the first";

    // Backspace takes the last characters off the screen: ink of the second line goes away.
    Key(XK_BackSpace);
    Key(XK_BackSpace);
    Key(XK_BackSpace);
    PIXELS erased;
    ASSERT_TRUE(WaitFor([&](const PIXELS& s) { return NewInk(s, second, inner).count > 30; }, &erased))
        << "Backspace left the picture as it was";
    erased = Settled();
    const INK gone = NewInk(erased, second, inner);
    ASSERT_GT(gone.count, 30);
    EXPECT_GE(gone.y0, line2.y0 - 2) << "only the second line lost ink";
    EXPECT_GT(gone.x0, line2.x0) << "the characters went from the line's end";

    // Alt and F open the File menu below the menu bar, at the screen's top left, and it stays
    // open when Alt is let go after it showed; Escape twice closes it and leaves menu mode.
    const RECTI topLeft{0, 0, kScreenWidth / 2, kScreenHeight / 2};
    XvfbKey(m_pX->Dpy(), XK_Alt_L, true);
    Key(XK_f);
    PIXELS menu;
    EXPECT_TRUE(WaitFor([&](const PIXELS& s) { return Changed(erased, s, topLeft) > 5000; }, &menu))
        << "Alt+F opened no menu";
    XvfbKey(m_pX->Dpy(), XK_Alt_L, false);
    menu = Settled();
    EXPECT_GT(Changed(erased, menu, topLeft), 5000) << "the menu closed again by itself";
    Key(XK_Escape);
    Key(XK_Escape);
    PIXELS closed;
    EXPECT_TRUE(WaitFor([&](const PIXELS& s) { return Changed(erased, s, topLeft) < 500; }, &closed))
        << "Escape left the menu on the screen";

    // Closing the changed document asks whether to save it: a message box in the middle of the
    // screen; Escape answers Cancel and the document stays.
    const RECTI middle{kScreenWidth / 4, kScreenHeight / 4, 3 * kScreenWidth / 4, 3 * kScreenHeight / 4};
    closed = Settled();
    XvfbKey(m_pX->Dpy(), XK_Control_L, true);
    Key(XK_F4);
    XvfbKey(m_pX->Dpy(), XK_Control_L, false);
    PIXELS asked;
    EXPECT_TRUE(WaitFor([&](const PIXELS& s) { return Changed(closed, s, middle) > 5000; }, &asked))
        << "closing a changed document asked nothing";
    Key(XK_Escape);
    EXPECT_TRUE(WaitFor([&](const PIXELS& s) { return Changed(closed, s, middle) < 500; }))
        << "Cancel left the question on the screen";

    EXPECT_TRUE(Running()) << "the program ended";
}

// The ruler shows the document's margins from the start: the white band of its scale lies
// between markers an inch in from each edge of the paper, without any input first.
TEST_F(FirstLight, TheRulerShowsTheMarginsAtFirstLight)
{
    ASSERT_TRUE(PageShown()) << "no page on the screen";
    const PIXELS s = Settled();
    const RECTI page = PageArea(s);
    ASSERT_FALSE(page.Empty());
    // The paper's edges on a row well inside it, and its top: the first row above that one where
    // the paper's left strip stops being light.
    const int yInside = (page.y0 + page.y1) / 2;
    const PAPER paper = PaperEdges(s, yInside);
    ASSERT_GT(paper.x1 - paper.x0, 400);
    const double dPixelsPerInch = (paper.x1 - paper.x0) / 8.5;
    const int xProbe = paper.x0 + int(4 * dPixelsPerInch);   // inside the margins
    const auto at = [&s](int x, int y) { return s[size_t(y) * kScreenWidth + size_t(x)]; };
    // The ruler's band: the first light rows at the probe from the screen's top, above the page.
    int yBand = -1;
    for (int y = 0; y + 2 < yInside && yBand < 0; ++y)
        if (IsLight(at(xProbe, y)) && IsLight(at(xProbe, y + 1)) && IsLight(at(xProbe, y + 2)))
            yBand = y + 2;
    ASSERT_GE(yBand, 0) << "no light rows above the page's middle";
    const int yPaperTop = page.y0;
    int xLeft = xProbe;
    while (xLeft > 0 && IsLight(at(xLeft - 1, yBand)))
        --xLeft;
    int xRight = xProbe;
    while (xRight + 1 < kScreenWidth && IsLight(at(xRight + 1, yBand)))
        ++xRight;
    const double dTolerance = dPixelsPerInch / 8;
    SCOPED_TRACE("paper " + std::to_string(paper.x0) + ".." + std::to_string(paper.x1) + " top " +
                 std::to_string(yPaperTop) + ", band row " + std::to_string(yBand) + " " + std::to_string(xLeft) +
                 ".." + std::to_string(xRight));
    EXPECT_NEAR(xLeft - paper.x0, dPixelsPerInch, dTolerance) << "the band starts at the left margin";
    EXPECT_NEAR(paper.x1 - xRight, dPixelsPerInch, dTolerance) << "the band ends at the right margin";
    EXPECT_TRUE(Running()) << "the program ended";
}

// The menus answer the keys a user reaches them with: Alt+H opens Help on the menu bar, Alt+Space
// the main window's system menu at the screen's top left; Escape closes each.
TEST_F(FirstLight, AltKeysOpenTheMenuBarsPopupsAndTheSystemMenu)
{
    ASSERT_TRUE(PageShown()) << "no page on the screen";
    const PIXELS before = Settled();
    const RECTI topHalf{0, 0, kScreenWidth, kScreenHeight / 2};
    const RECTI topLeft{0, 0, kScreenWidth / 4, kScreenHeight / 4};
    struct ROW {
        const char* name;
        KeySym key;
        RECTI where;
    };
    const ROW rows[] = {
        {"Alt+H opens Help", XK_h, topHalf},
        {"Alt+Space opens the system menu", XK_space, topLeft},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        XvfbKey(m_pX->Dpy(), XK_Alt_L, true);
        Key(row.key);
        XvfbKey(m_pX->Dpy(), XK_Alt_L, false);
        EXPECT_TRUE(WaitFor([&](const PIXELS& s) { return Changed(before, s, row.where) > 2000; }))
            << "no menu came up";
        // Escape closes the pop-up, a second leaves the bar; under load a key may come before the
        // pop-up's own loop runs, so Escape is pressed again (at most four times in all) until the
        // screen is as it was.
        const auto closed = [&] { return WaitFor([&](const PIXELS& s) { return Changed(before, s, topHalf) < 500; }); };
        Key(XK_Escape);
        Key(XK_Escape);
        bool fClosed = closed();
        for (int i = 0; i < 2 && !fClosed; ++i) {
            Key(XK_Escape);
            fClosed = closed();
        }
        EXPECT_TRUE(fClosed) << "Escape left the menu on the screen";
    }
    EXPECT_TRUE(Running()) << "the program ended";
}

// The program's keyboard answers on the started program: Ctrl+O opens the Open dialog in the
// middle of the screen, and Escape cancels it.
TEST_F(FirstLight, AnAcceleratorRunsItsCommand)
{
    ASSERT_TRUE(PageShown()) << "no page on the screen";
    const PIXELS before = Settled();
    const RECTI middle{kScreenWidth / 4, kScreenHeight / 4, 3 * kScreenWidth / 4, 3 * kScreenHeight / 4};
    XvfbKey(m_pX->Dpy(), XK_Control_L, true);
    Key(XK_o);
    XvfbKey(m_pX->Dpy(), XK_Control_L, false);
    EXPECT_TRUE(WaitFor([&](const PIXELS& s) { return Changed(before, s, middle) > 5000; }))
        << "Ctrl+O showed no dialog";
    Key(XK_Escape);
    EXPECT_TRUE(WaitFor([&](const PIXELS& s) { return Changed(before, s, middle) < 500; }))
        << "Escape left the dialog on the screen";
    EXPECT_TRUE(Running()) << "the program ended";
}

}  // namespace

namespace {

TEST_F(FirstLight, TheFaceBoxPreviewsTheFaceUnderThePointerAndTakesItBack)
{
    RECTI inner;
    PIXELS start;
    PIXELS typed;
    ASSERT_NO_FATAL_FAILURE(TypeOnPage("Preview sample text here", &inner, &start, &typed));
    const RECTI page = PageArea(start);
    SelectToLineStart();
    ASSERT_TRUE(WaitFor([&](const PIXELS& s) { return Changed(typed, s, inner) > 500; })) << "no selection shown";
    const PIXELS selected = Settled();

    // The face box is the property bar's first control, under the toolbar at the frame's top
    // left; its arrow opens the list of faces below it.
    XvfbMoveTo(m_pX->Dpy(), 74, 72);
    XvfbButton(m_pX->Dpy(), 1, true);
    XvfbButton(m_pX->Dpy(), 1, false);
    const RECTI listArea{0, 86, 84, 300};
    PIXELS opened;
    ASSERT_TRUE(WaitFor([&](const PIXELS& s) { return Changed(selected, s, listArea) > 300; }, &opened))
        << "no list opened";
    opened = Settled();
    // The list selects the text's face: a band in the highlight colour. Resting on the row
    // above it (below it when the band is the list's first row), another face, shows the
    // selected text in that face.
    const auto highlighted = [](unsigned long px) { return (px & 0xFF) > 0xA0 && ((px >> 16) & 0xFF) < 0x60; };
    int yBand0 = -1;
    int yBand1 = -1;
    for (int y = listArea.y0; y < listArea.y1; ++y) {
        if (highlighted(opened[size_t(y) * kScreenWidth + 30])) {
            if (yBand0 < 0)
                yBand0 = y;
            yBand1 = y + 1;
        }
    }
    ASSERT_GT(yBand0, 0) << "the list shows no selected face";
    const int cyRow = yBand1 - yBand0;
    const int yNext = yBand0 - listArea.y0 > cyRow ? yBand0 - cyRow / 2 - 1 : yBand1 + cyRow / 2 + 1;
    XvfbMoveTo(m_pX->Dpy(), 30, yNext - 2);
    XvfbMoveTo(m_pX->Dpy(), 32, yNext);
    PIXELS previewed;
    ASSERT_TRUE(WaitFor([&](const PIXELS& s) { return Changed(selected, s, inner) > 200; }, &previewed))
        << "the face under the pointer was not previewed";
    previewed = Settled();
    // Leaving the list takes it back.
    XvfbMoveTo(m_pX->Dpy(), (page.x0 + page.x1) / 2, (page.y0 + page.y1) / 2);
    XvfbMoveTo(m_pX->Dpy(), (page.x0 + page.x1) / 2 + 10, (page.y0 + page.y1) / 2 + 10);
    EXPECT_TRUE(WaitFor([&](const PIXELS& s) { return Changed(previewed, s, inner) > 200; }))
        << "leaving the list did not take the face back";
    // Esc closes the list and ends the preview: the page shows the selected line as before.
    Key(XK_Escape);
    EXPECT_TRUE(WaitFor([&](const PIXELS& s) {
        return Changed(selected, s, inner) < 30 && Changed(selected, s, listArea) < 30;
    })) << "the document or the list did not come back as before the preview";
    ASSERT_TRUE(Running());
}

}  // namespace

namespace {

TEST_F(FirstLight, TheEditMenuOffersCutAndCopyOnlyWithASelection)
{
    RECTI inner;
    PIXELS start;
    PIXELS typed;
    ASSERT_NO_FATAL_FAILURE(TypeOnPage("menu states", &inner, &start, &typed));
    // The Edit menu's Cut and Copy rows, under the menu bar's Edit item; their text is black
    // while they are offered and grey while they are not.
    const RECTI cutAndCopy{50, 88, 130, 124};
    const auto darkIn = [](const PIXELS& s, const RECTI& r) {
        int n = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x)
                n += IsDark(s[size_t(y) * kScreenWidth + x]) ? 1 : 0;
        return n;
    };
    const auto openEdit = [&](int* pnDark) {
        const PIXELS before = Settled();
        XvfbMoveTo(m_pX->Dpy(), 67, 28);
        XvfbButton(m_pX->Dpy(), 1, true);
        XvfbButton(m_pX->Dpy(), 1, false);
        ASSERT_TRUE(WaitFor([&](const PIXELS& s) { return Changed(before, s, RECTI{40, 40, 200, 220}) > 500; }))
            << "the Edit menu did not open";
        *pnDark = darkIn(Settled(), cutAndCopy);
        Key(XK_Escape);
        Key(XK_Escape);
        ASSERT_TRUE(WaitFor([&](const PIXELS& s) { return Changed(before, s, RECTI{40, 40, 200, 220}) < 50; }))
            << "the Edit menu did not close";
    };
    int nWithout = 0;
    openEdit(&nWithout);
    SelectToLineStart();
    ASSERT_TRUE(WaitFor([&](const PIXELS& s) { return Changed(typed, s, inner) > 500; })) << "no selection shown";
    int nWith = 0;
    openEdit(&nWith);
    EXPECT_LT(nWithout, 20) << "Cut and Copy are grey without a selection";
    EXPECT_GT(nWith, 60) << "Cut and Copy are offered with a selection";
    ASSERT_TRUE(Running());
}

// Enter at the start of the second line moves its text down a line: the line left empty at its
// old place is drawn again, so the text does not stay on the screen there as well.
TEST_F(FirstLight, EnterAtALinesStartLeavesTheLineEmptyOnTheScreen)
{
    RECTI inner;
    PIXELS start;
    PIXELS typed;
    TypeOnPage("Above the break", &inner, &start, &typed);
    const INK first = NewInk(start, typed, inner);
    Key(XK_Return);
    Type("Hello");
    const RECTI below1{inner.x0, first.y1 + 2, inner.x1, inner.y1};
    PIXELS second;
    ASSERT_TRUE(WaitFor([&](const PIXELS& s) { return NewInk(typed, s, below1).count > 60; }, &second))
        << "the second line did not appear";
    second = Settled();
    const INK hello = NewInk(typed, second, below1);
    Key(XK_Home);
    Key(XK_Return);
    const RECTI below2{inner.x0, hello.y1 + 2, inner.x1, inner.y1};
    PIXELS moved;
    ASSERT_TRUE(WaitFor([&](const PIXELS& s) { return NewInk(second, s, below2).count > 60; }, &moved))
        << "the text did not move down a line after Enter";
    moved = Settled();
    // Of the second line's band only the page's own furniture is left (the screen before the
    // typing had it too); a few pixels of slack for the caret.
    const RECTI band2{inner.x0, hello.y0, inner.x1, hello.y1 + 1};
    EXPECT_LT(NewInk(start, moved, band2).count, 20) << "the moved text is still drawn at its old place";
    EXPECT_GT(NewInk(start, moved, RECTI{inner.x0, first.y0, inner.x1, first.y1 + 1}).count, 30)
        << "the first line lost its text";
    ASSERT_TRUE(Running());
}

}  // namespace
