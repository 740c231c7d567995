// engsupport_test.cpp: the wrap of a line around boxes, the counter mark, the flag-word and
// line-count tests, the child index, counted strings, subclass undoing and the charts setting.
#include "engine/enginetest.h"

#include "boxes/seams.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/breaks.h"
#include "engine/engsupport.h"
#include "engine/predicates.h"
#include "files/webbrowser.h"
#include "platform/win/heap.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using EngSupport = EngineTest;

// Checks small engine routines that need little more than a prepared record: line wrap around
// boxes, marks and flag tests, window helpers, a table setting and the opening of web addresses.
// Most tests run a table of rows, set the global state for a row, call one routine and compare its
// answer with what it left behind. The boxes are fed through a global seam record. The WebBrowser
// fixture swaps the global opener for a recorder, so an accepted address ends up in a list instead
// of a browser.
TEST_F(EngSupport, WrapAroundBoxes)
{
    // A box from x 3000 to 5000 and y 1000 to 2000; the line's room is 1000 to 9000.
    struct ROW {
        const char* name;
        BYTE bMode;
        BYTE bContent;
        LONG lLeft, lRight;   // the box's extent across
        LONG y;
        // 0 means the line has room in the returned range, 1 that the box blocks it.
        int want;
        // Mode 0 compares the free space on both sides. A box from 3000 to 5000 leaves 2000 on the
        // left and 4000 on the right, so the line gets 5000 to 9000; a box from 6000 to 8000
        // leaves 5000 and 1000, so it gets 1000 to 6000.
        FMTHRANGE after;
    } rows[] = {
        {"y at the box's top is not beside it", 1, 0, 3000, 5000, 1000, 0, {1000, 9000}},
        {"y at its bottom neither", 1, 0, 3000, 5000, 2000, 0, {1000, 9000}},
        {"mode 1 ends the line before the box", 1, 0, 3000, 5000, 1500, 0, {1000, 3000}},
        {"mode 2 starts it after the box", 2, 0, 3000, 5000, 1500, 0, {5000, 9000}},
        {"mode 0 takes the wider side: right", 0, 0, 3000, 5000, 1500, 0, {5000, 9000}},
        {"mode 0 takes the wider side: left", 0, 0, 6000, 8000, 1500, 0, {1000, 6000}},
        {"mode 4 takes the open left side", 4, 0, 3000, 5000, 1500, 0, {1000, 3000}},
        {"mode 5 takes the right when the left is shut", 5, 0, 500, 5000, 1500, 0, {5000, 9000}},
        {"mode 1 with no room on the left blocks", 1, 0, 500, 5000, 1500, 1, {1000, 500}},
        {"mode 3 blocks", 3, 0, 3000, 5000, 1500, 1, {1000, 9000}},
        {"mode 6 is skipped", 6, 0, 3000, 5000, 1500, 0, {1000, 9000}},
        {"content kind 223 is skipped", 3, 223, 3000, 5000, 1500, 0, {1000, 9000}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The whole record is reset for each row, so no contour or mode of an earlier box carries
        // over.
        g_boxSeams = {};
        g_boxSeams.cPageBoxes = 1;
        BOXRECORD& box = g_boxSeams.aPageBoxes[0];
        box.bWrapMode = row.bMode;
        box.bContentKind = row.bContent;
        box.lTop = 1000;
        box.lBottom = 2000;
        box.lLeft = row.lLeft;
        box.lRight = row.lRight;
        // The range goes in as the full room of the line and comes back narrowed.
        FMTHRANGE range{1000, 9000};
        EXPECT_EQ(FmtWrapAroundBoxes(1, &range, row.y, 200), row.want);
        // The range is compared only for lines that got room; a blocked row checks the answer
        // alone.
        if (row.want == 0) {
            EXPECT_EQ(range.lLeft, row.after.lLeft);
            EXPECT_EQ(range.lRight, row.after.lRight);
        }
    }
    g_boxSeams = {};
}

TEST_F(EngSupport, ContourWrapUsesTheSegmentsBesideTheLine)
{
    const BOXCONTOURSEG segs[] = {
        {1000, 1400, 4000, 4500},   // beside the line at 1300..1500
        {1400, 1600, 3500, 6000},   // beside it too
        {1600, 2000, 2000, 8000},   // below it: not counted
    };
    g_boxSeams = {};
    g_boxSeams.cPageBoxes = 1;
    BOXRECORD& box = g_boxSeams.aPageBoxes[0];
    box.bWrapMode = 2;
    box.lTop = 1000;
    box.lBottom = 2000;
    box.lLeft = 2000;
    box.lRight = 8000;
    box.pContour = segs;
    box.cContour = 3;
    // The line covers 1300 to 1500, so the first two segments count and the furthest right edge
    // wins: the larger of 4500 and 6000. The box's own right edge, 8000, must not be used while a
    // contour is given.
    FMTHRANGE range{1000, 9000};
    EXPECT_EQ(FmtWrapAroundBoxes(1, &range, 1300, 200), 0);
    EXPECT_EQ(range.lLeft, 6000);
    EXPECT_EQ(range.lRight, 9000);
    g_boxSeams = {};
}

TEST_F(EngSupport, CounterMarkFlagWordAndLineCounts)
{
    BYTE buf[8] = {};
    // The two bytes differ, so the expected mark shows the order: low byte 0x03 first, then 0x02,
    // between two 0x11 codes.
    g_eng.wRunningCounter = 0x0203;
    EXPECT_EQ(FmtCounterMark(buf), buf) << "flag clear: nothing";
    EXPECT_EQ(buf[0], 0);
    g_eng.fCounterMark = 1;
    EXPECT_EQ(FmtCounterMark(buf), buf + 4);
    // The fifth byte is compared too, to show that nothing is written past the four of the mark.
    EXPECT_EQ(std::vector<BYTE>(buf, buf + 5), (std::vector<BYTE>{0x11, 0x03, 0x02, 0x11, 0x00}));

    // The low byte is 0x42, so 0x02 is set and 0x01 is clear. Mask 255 is a special case that
    // returns the whole word. Bit 0x100 is set in the word as well, yet asking for it must give 0.
    const ENGSTATEBLOCK rec{0x8142};
    EXPECT_EQ(EngFlagWordTest(&rec, 255), 0x8142);
    EXPECT_EQ(EngFlagWordTest(&rec, 0x02), 1);
    EXPECT_EQ(EngFlagWordTest(&rec, 0x01), 0);
    EXPECT_EQ(EngFlagWordTest(&rec, 0x100), 0) << "only the low byte counts";

    const WORD lines[] = {0x300A, 0x300B, 0x3008, 0x0020, 0x302A, 0xFFFF};
    ENGLINECOUNTS counts{};
    EngPageLineCount(&counts, lines, lines + 5);   // the last line lies at the limit
    EXPECT_EQ(counts.cFull, 3);
    EXPECT_EQ(counts.cMarked, 2);
}

TEST_F(EngSupport, CodeBreaksHereByTheHardAndKeepRules)
{
    EXPECT_EQ(EngCodeBreaksHere(0x80, 0), 1) << "a soft space is no hard break";
    EXPECT_EQ(EngCodeBreaksHere(0xD4, 0x1A), 1) << "nor is a state code";
    // This is a precondition: only if 0xCC counts as a hard break does the next line test the keep
    // rule. That line compares with the keep rule's own answer, so it holds whichever way that
    // rule decides.
    ASSERT_EQ(EngIsNotHardBreak(0x00CC), 0);
    EXPECT_EQ(EngCodeBreaksHere(0xCC, 0), EngIsNotKeepBreak(0xCC, 0)) << "a hard return: the keep rule";
}

TEST_F(EngSupport, ChildIndexAndCountedString)
{
    // The handles are made-up values; the test creates no window for them.
    const HWND hMain = reinterpret_cast<HWND>(0x10);
    const HWND children[] = {reinterpret_cast<HWND>(0x20), reinterpret_cast<HWND>(0x30)};
    const FRMCHILDTABLE table{hMain, children, 2};
    // The main window gives 1, the same as the second child, so the index alone does not tell the
    // two apart. An unknown handle gives -1.
    EXPECT_EQ(FrmFindChildIndex(&table, hMain), 1);
    EXPECT_EQ(FrmFindChildIndex(&table, children[0]), 0);
    EXPECT_EQ(FrmFindChildIndex(&table, children[1]), 1);
    EXPECT_EQ(FrmFindChildIndex(&table, reinterpret_cast<HWND>(0x40)), -1);

    // The text is allocated from the engine heap, because a heap block must go back to the heap it
    // came from. The pointer is set to null on release, which is what makes the second call
    // harmless.
    ENGCOUNTEDSTR s{6, HeapAlloc(EngHeap(), 0, 8)};
    EngFreeCountedString(&s);
    EXPECT_EQ(s.pText, nullptr);
    EngFreeCountedString(&s);   // a second free is harmless
}

// Two procedures with the same behaviour are needed so that the test can tell by address which one
// is installed.
LRESULT CALLBACK OriginalProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
LRESULT CALLBACK SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST_F(EngSupport, RestoreWindowProcPutsTheSavedProcedureBack)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = OriginalProc;
    wc.lpszClassName = "QmSubclassTest";
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowA("QmSubclassTest", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc));
    // The value is not zero, so that its clearing can be seen, and it needs more than 32 bits, so
    // it fills more than the lower half of the pointer-sized slot.
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0x123456789LL);
    const SYSSUBCLASS sub{hWnd, OriginalProc};
    SysRestoreWindowProc(&sub);
    EXPECT_EQ(GetWindowLongPtrA(hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(OriginalProc));
    EXPECT_EQ(GetWindowLongPtrA(hWnd, GWLP_USERDATA), 0);
    DestroyWindow(hWnd);
    // The record still holds the old handle here, so the routine has to cope with a window that no
    // longer exists.
    SysRestoreWindowProc(&sub);   // the window is gone: nothing happens
}

TEST_F(EngSupport, TableChartsSettingByState)
{
    struct ROW {
        // Without a parameter the token keeps an empty parameter list, which is a different case
        // from a State of 0.
        const char* name;
        bool bParam;
        LONG lState;
        BYTE bBefore;
        int want;
        // Only bit 0x08 may change: 0x01 becomes 0x09 and back, with bit 0x01 kept. A refused
        // State must leave the byte exactly as it was.
        BYTE bAfter;
    } rows[] = {
        {"State 1 sets 0x08", true, 1, 0x01, 0, 0x09},
        {"State 0 clears it", true, 0, 0x09, 0, 0x01},
        {"State 2 is refused", true, 2, 0x09, kTokBadParam, 0x09},
        {"State -1 is refused", true, -1, 0x01, kTokBadParam, 0x01},
        {"no State is refused", false, 0, 0x09, kTokBadParam, 0x09},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.bTableSettings = row.bBefore;
        CQMToken tok(0x0399);
        if (row.bParam) {
            ASSERT_EQ(tok.SetParamCount(1), 1);
            ASSERT_EQ(tok.SetParamInteger(0, row.lState), 1);
        }
        EXPECT_EQ(TableUpdateAssociatedCharts(&tok), row.want);
        EXPECT_EQ(g_eng.bTableSettings, row.bAfter);
    }
}

}  // namespace

namespace {

std::vector<std::string> g_opened;
// The text is copied into the list, so it stays readable after the caller's buffer is gone.
void RecordOpen(const char* psz)
{
    g_opened.emplace_back(psz);
}

class WebBrowser : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_opened.clear();
        // The recorder must be in place before a test body runs, or an accepted address would
        // reach the desktop.
        g_pfnWebOpener = RecordOpen;
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a string literal.
        char szDir[] = "/tmp/qmwebXXXXXX";
        ASSERT_NE(mkdtemp(szDir), nullptr);
        m_dir = szDir;
        m_plain = m_dir + "/page.html";
        m_program = m_dir + "/tool.sh";
        FILE* f = fopen(m_plain.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fclose(f);
        f = fopen(m_program.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fclose(f);
        // Both files are empty; the execute permission is what turns this one into a program.
        chmod(m_program.c_str(), 0755);
    }
    void TearDown() override
    {
        g_pfnWebOpener = WebOpenWithDesktop;
        // The files go first, since rmdir removes only an empty directory.
        unlink(m_plain.c_str());
        unlink(m_program.c_str());
        rmdir(m_dir.c_str());
        EngineTest::TearDown();
    }
    std::string m_dir, m_plain, m_program;
};

TEST_F(WebBrowser, OnlyAddressesThatStartNoProgramAreOpened)
{
    struct ROW {
        const char* name;
        std::string address;
        // The answer alone is not enough: an empty address also gives 0 but opens nothing, so each
        // row states the opened text as well.
        int want;
        std::string opened;   // empty: nothing opened
    } rows[] = {
        {"http", "http://example.org/a", 0, "http://example.org/a"},
        {"https in capitals", "HTTPS://example.org", 0, "HTTPS://example.org"},
        {"mailto", "mailto:someone@example.org", 0, "mailto:someone@example.org"},
        {"file URL", "file:///tmp/x.html", 0, "file:///tmp/x.html"},
        {"a plain local file, by its absolute path", m_dir + "/./page.html", 0, m_plain},
        {"an executable file", m_program, kTokBadParam, ""},
        {"a missing file", m_dir + "/none.html", kTokBadParam, ""},
        {"a directory", m_dir, kTokBadParam, ""},
        {"another scheme", "javascript:alert(1)", kTokBadParam, ""},
        {"a control character", "http://example.org/\nx", kTokBadParam, ""},
        {"empty: nothing to open", "", 0, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts with an empty record, so an address opened by the row before cannot
        // satisfy it.
        g_opened.clear();
        EXPECT_EQ(WebLaunchBrowser(row.address.c_str()), row.want);
        if (row.opened.empty())
            EXPECT_TRUE(g_opened.empty());
        else
            EXPECT_EQ(g_opened, std::vector<std::string>{row.opened});
    }
}

TEST_F(WebBrowser, TheCommandHandsItsParameterOn)
{
    // A token without parameters behaves like an empty address: success, with nothing opened.
    CQMToken none(0x03D2);
    EXPECT_EQ(WebLaunchWebBrowser(&none), 0);
    EXPECT_TRUE(g_opened.empty());

    CQMToken text(0x03D2);
    ASSERT_EQ(text.SetParamCount(1), 1);
    ASSERT_EQ(text.SetParamAnsiString(0, "https://example.org/q?x=1"), 1);
    EXPECT_EQ(WebLaunchWebBrowser(&text), 0);
    EXPECT_EQ(g_opened, std::vector<std::string>{"https://example.org/q?x=1"});

    g_opened.clear();
    CQMToken program(0x03D2);
    ASSERT_EQ(program.SetParamCount(1), 1);
    ASSERT_EQ(program.SetParamAnsiString(0, m_program.c_str()), 1);
    // The refusal has to come back through the command handler unchanged.
    EXPECT_EQ(WebLaunchWebBrowser(&program), kTokBadParam);
    EXPECT_TRUE(g_opened.empty());

    // An address longer than the handler's buffer is cut, not overrun.
    CQMToken longer(0x03D2);
    ASSERT_EQ(longer.SetParamCount(1), 1);
    const std::string address = "http://example.org/" + std::string(400, 'a');
    ASSERT_EQ(longer.SetParamAnsiString(0, address.c_str()), 1);
    EXPECT_EQ(WebLaunchWebBrowser(&longer), 0);
    ASSERT_EQ(g_opened.size(), 1u);
    // The address has 19 + 400 = 419 characters; 299 arrive, the 19 of the prefix and 280 of the
    // letters. The cut address is still opened and the command still succeeds.
    EXPECT_EQ(g_opened[0], address.substr(0, 299));
}

}  // namespace
