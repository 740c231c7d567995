// Drop caps: the quick styles, the current style, the queries' percent, the feature bar command,
// the launchers and the dialog's order of commands around the font dialog.
#include "bars/propbar/dropcap.h"
#include "engine/rangetest.h"

#include "boxes/dropcap/dropcap.h"
#include "support/dropcapcode.h"
#include "cmdnumbers.h"
#include "commands/cmdseams.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/21/dropcapdlgseams.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "support/seamcalls.h"
#include "engine/tokenparam.h"
#include "format/fontseams.h"
#include "frame/frmseams.h"
#include "platform/win/win32.h"
#include "support/statusrecord.h"
#include "support/curdocwnd.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every drop-cap and font command is logged into the seam log as "XXXX(cells)" with 'J' cells as
// 16.16 hex, and the queries answer what the test set, also logged. The document's text is one
// paragraph that opens with a drop cap code.
class DropCapTest : public RangeTest {
protected:
    StatusRecorder m_status;   // notes the busy notifications in the seam log
    // Static, as are s_log and the handlers that use it: the token tables take plain function
    // pointers, which have no fixture to reach. SetUp empties both for each test.
    static inline std::map<WORD, std::pair<DWORD, LONG>> s_answers;   // query -> cell type, value
    // A real cell is written as its raw 16.16 value in hex without a letter, so 3.0 gives "30000".
    // A string gives "Q" whatever its text, and other cells give their type letter and a decimal
    // value, as in "I255".
    static std::string Cell(const TOKENPARAM& c)
    {
        char sz[32];
        if (c.dwType == kTpReal)
            std::snprintf(sz, sizeof sz, "%lX", static_cast<unsigned long>(c.GetFixed()));
        else if (c.dwType == kTpString)
            std::snprintf(sz, sizeof sz, "Q");
        else
            std::snprintf(sz, sizeof sz, "%c%ld", char(c.dwType), long(c.GetValue()));
        return sz;
    }
    // The text goes into s_log and only its index into the seam log, so that Calls() can list
    // commands and seam calls in one order.
    static int Record(CQMToken* pToken)
    {
        char sz[16];
        std::snprintf(sz, sizeof sz, "%04X", pToken->m_wNumber);
        std::string str = sz;
        for (UINT i = 0; i < pToken->m_cParams; ++i)
            str += (i == 0 ? " " : ",") + Cell(pToken->Param(i));
        s_log.push_back(str);
        // The text must be pushed first, since the index recorded is that of the last entry.
        EngSeamRecord("cmd", LONG(s_log.size() - 1));
        return 0;
    }
    // A query that the test gave no answer for returns null with a count of 0. Otherwise a new
    // array of one cell is made for each call. Nothing is logged here, so the expected lists hold
    // commands but no queries.
    static TOKENPARAM* Answer(WORD wNumber, TOKENPARAM*, int, int* pnCount)
    {
        *pnCount = 0;
        const auto it = s_answers.find(wNumber);
        if (it == s_answers.end())
            return nullptr;
        TOKENPARAM* p = EngParamArrayAlloc(1);
        *pnCount = 1;
        if (it->second.first == kTpReal)
            (void)p[0].SetReal(it->second.second, 0);
        else
            (void)p[0].SetInteger(it->second.second, 0);
        return p;
    }
    static inline std::vector<std::string> s_log;

    void SetUp() override
    {
        RangeTest::SetUp();
        // 3 << 16 is the size 3 in 16.16. HasDropCapCode() looks for the bytes of a code made with
        // these same arguments, so the two must change together.
        Make({TestDropCapCode(1, 3 << 16), Ch("ab")}, 1);
        // With these handlers in place a command that is sent is only noted and does not edit the
        // document. A test that needs the real edit goes through EditDirect().
        for (WORD w : {0x035D, 0x035E, 0x035F, 0x0360, 0x0361, 0x0366, 0x00BE, 0x00BF, 0x00C0})
            m_hooks.push_back(std::make_unique<CTokTestHandler>(w, CMDENTRY{&Record, 0, 0, nullptr, 0}));
        for (WORD w : {0x41B8, 0x41B9, 0x41BE, 0x41E5, 0x41C3, 0x413D, 0x4057, 0x4058, 0x4059})
            m_hooks.push_back(std::make_unique<CTokTestHandler>(w, ENVENTRY{&Answer, 0, 0}));
        s_answers.clear();
        s_log.clear();
        // Cleared after the base setup and Make, so that the calls they caused are not counted.
        // The seam log holds indexes into s_log, so emptying s_log alone would leave them pointing
        // at nothing.
        EngSeamCallsClear();
        g_dlgDropCapSeams = DLGDROPCAPSEAMS{};
        g_eng.doc.wSelection = 0;
        g_fmt.wAttrMask = 0;
        // The tests expect the hold to be back at 0 after a command and at 1 inside the dialog, so
        // each starts from 0; TearDown puts the earlier count back.
        m_cSavedHold = g_eng.cRefreshHold;
        g_eng.cRefreshHold = 0;
    }
    void TearDown() override
    {
        g_eng.cRefreshHold = m_cSavedHold;
        // The handlers live as long as these pointers, and they go before the base fixture is
        // taken down, in the reverse of the order in SetUp.
        m_hooks.clear();
        RangeTest::TearDown();
    }
    // Whether the text still holds a drop cap code.
    bool HasDropCapCode() const
    {
        // A plain byte search: a drop cap code with other arguments would not be found.
        const BYTES t = Text();
        const BYTES code = TestDropCapCode(1, 3 << 16);
        return std::search(t.begin(), t.end(), code.begin(), code.end()) != t.end();
    }
    // The box engine's own edit, opened and ended past the recording handlers.
    static void EditDirect(WORD wNumber)
    {
        CQMToken tok(wNumber);
        // The end command carries one integer cell, here 0; the begin command is passed without
        // cells.
        if (wNumber == kCmdDropCapEnd) {
            (void)tok.SetParamCount(1);
            (void)tok.SetParamInteger(0, 0);
        }
        EXPECT_EQ(BoxDropCapCommand(&tok), 0);
    }
    // The commands and the seam calls that matter, in order.
    static std::vector<std::string> Calls()
    {
        // Seam calls under other names are dropped. The font dialog is listed with its page, as
        // "dialog 2", and the redraw kind with its value; the other seam calls appear by name
        // alone.
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls()) {
            const std::string strName = c.pszName;
            if (strName == "cmd")
                v.push_back(s_log[size_t(c.lValue)]);
            else if (strName.rfind("EngStatusNotify", 0) == 0 || strName.rfind("Box", 0) == 0 ||
                     strName == "DlgFontDialog")
                v.push_back(strName == "DlgFontDialog" ? "dialog " + std::to_string(c.lValue)
                                                                  : strName == "BoxSetEditedRedrawKind"
                                                                        ? strName + " " + std::to_string(c.lValue)
                                                                        : strName);
        }
        // Each call thus returns only what happened since the one before. s_log is left to grow,
        // which keeps the indexes of later entries right.
        EngSeamCallsClear();
        return v;
    }
    std::vector<std::unique_ptr<CTokTestHandler>> m_hooks;
    BYTE m_cSavedHold = 0;
};

TEST_F(DropCapTest, TheQuickStylesSendTheirValuesAsFixedCells)
{
    struct Row {
        int nIndex;
        std::vector<std::string> calls;
    };
    // The cells are 16.16 in hex: 640000 is 100, 320000 is 50, 30000 is 3 and 10000 is 1. Styles 1
    // to 3 differ only in the 0361 value, style 0 sends a single command, and an index outside 0
    // to 3 sends nothing.
    const std::vector<Row> rows = {
        {-1, {}},
        {4, {}},
        {0, {"035F"}},
        {1, {"035D", "0361 640000", "0366 0", "0360 30000", "035E 10000"}},
        {2, {"035D", "0361 320000", "0366 0", "0360 30000", "035E 10000"}},
        {3, {"035D", "0361 0", "0366 0", "0360 30000", "035E 10000"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nIndex);
        VwDropCapApplyStyle(r.nIndex);
        EXPECT_EQ(Calls(), r.calls);
        EXPECT_EQ(g_eng.cRefreshHold, 0) << "the hold is released";
    }
    // With an edited box set, the style also records a redraw kind. The box is a local, so the
    // saved pointer has to be back before the test returns.
    ENGEDITEDBOX box{};
    ENGEDITEDBOX* pSaved = g_eng.pEditedBox;
    g_eng.pEditedBox = &box;
    VwDropCapApplyStyle(0);
    g_eng.pEditedBox = pSaved;
    EXPECT_EQ(Calls(), (std::vector<std::string>{"035F", "BoxSetEditedRedrawKind 132"}));
}

TEST_F(DropCapTest, TheCurrentStyleComparesSizeAndAdjustments)
{
    struct Row {
        const char* pszName;
        LONG lSize, lHorizontal, lVertical;   // 16.16 as the engine stores them (horizontal: fraction)
        int nStyle;
    };
    // Styles 1 and 3 need a size of exactly 3, no vertical adjustment and a horizontal fraction of
    // 1 or 0. Any other row with a size is reported as 2, even size 4 with the fraction of style
    // 1, and size 0 gives 0.
    const Row rows[] = {
        {"style 1", 0x30000, 0x10000, 0, 1},     {"style 2", 0x30000, 0x8000, 0, 2},
        {"style 3", 0x30000, 0, 0, 3},           {"none", 0, 0, 0, 0},
        {"size 4", 0x40000, 0x10000, 0, 2},      {"fractional size", 0x38000, 0, 0, 2},
        {"vertical 1", 0x30000, 0, 0x10000, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        s_answers = {{0x41B8, {kTpReal, r.lSize}}, {0x41B9, {kTpReal, r.lHorizontal}}, {0x41BE, {kTpReal, r.lVertical}}};
        EXPECT_EQ(VwDropCapCurrentStyle(), r.nStyle);
    }
    // The log now holds the calls of all seven rows. Only its start is checked, and it is then
    // emptied so that the next list covers a single read.
    EXPECT_EQ(Calls().front(), "EngStatusNotifyA");
    EngSeamCallsClear();
    (void)VwDropCapCurrentStyle();
    // With no drop cap edit open, the read opens one and ends it with 0, between the two busy
    // notifications.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"EngStatusNotifyA", "035D", "035E 0", "EngStatusNotifyB"}));
    // The recorded 035D opens nothing, so the edit is opened in the box engine itself. The read
    // must then leave out both its begin and its end.
    EditDirect(kCmdDropCapBegin);
    ASSERT_TRUE(BoxDropCapEditing());
    (void)VwDropCapCurrentStyle();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"EngStatusNotifyA", "EngStatusNotifyB"})) << "already open";
    EditDirect(kCmdDropCapEnd);
    EXPECT_FALSE(BoxDropCapEditing());
}

TEST_F(DropCapTest, TheHorizontalQueryTurnsTheFractionIntoAPercent)
{
    struct Row {
        LONG lStored;
        LONG lPercent;
    };
    // The rows pin the rounding. 656 is 1.001 percent and gives 1; 4 is 0.006 percent and also
    // gives 1, while 3, at 0.005 percent, gives 0. Plain truncation, rounding to nearest or
    // rounding up would each fail one of these.
    const Row rows[] = {{0x8000, 50}, {0x10000, 100}, {0, 0}, {656, 1}, {3, 0}, {4, 1}, {0x4000, 25}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lStored);
        s_answers = {{0x41B9, {kTpReal, r.lStored}}};
        // The percent itself comes back as 16.16, so the stored 0x8000 gives 50 << 16, or
        // 0x320000.
        EXPECT_EQ(VwDropCapQuery(0x41B9), r.lPercent << 16);
    }
    s_answers = {{0x41B8, {kTpReal, 0x30000}}};
    EXPECT_EQ(VwDropCapQuerySize(), 0x30000) << "other queries as they are";
}

TEST_F(DropCapTest, TheFeatureBarAddsADropCapOnlyWhereThereIsNone)
{
    CQMToken tok(0x84C7);
    // A nonzero answer to 0x41E5 means that there is a drop cap already, and the command then
    // succeeds without sending anything. With 0 it sends the same commands as quick style 3.
    s_answers = {{0x41E5, {kTpInteger, 1}}};
    EXPECT_EQ(tok.Send(), 0);
    EXPECT_TRUE(Calls().empty());
    s_answers = {{0x41E5, {kTpInteger, 0}}};
    EXPECT_EQ(tok.Send(), 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"035D", "0361 0", "0366 0", "0360 30000", "035E 10000"}));
}

TEST_F(DropCapTest, DialogFlagsAndAttributes)
{
    EXPECT_EQ(VwDropCapDialogFlags(TRUE, TRUE), 0x260F78u);
    EXPECT_EQ(VwDropCapDialogFlags(FALSE, TRUE), 0x209FFEu + 0x40000u);
    EXPECT_EQ(VwDropCapDialogFlags(FALSE, FALSE), 0x209FFEu + 0x20000u);
    struct Row {
        DWORD dwAttr, dwFlags;
    };
    // 0x0800 and 0x4000 share the flag 0x04, and both together still give 0x04, so the flags are
    // combined as bits and not added. An attribute without a flag gives 0.
    const Row rows[] = {{0x0080, 0x20}, {0x0100, 0x02}, {0x0200, 0x40}, {0x0400, 0x100}, {0x1000, 0x01},
                        {0x2000, 0x200}, {0x0800, 0x04}, {0x4000, 0x04}, {0x4800, 0x04}, {0x0001, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dwAttr);
        EXPECT_EQ(VwDropCapAttrFlags(r.dwAttr), r.dwFlags);
    }
}

TEST_F(DropCapTest, TheDialogClosesAsTheUserEndedIt)
{
    struct Row {
        const char* pszName;
        int nResult;
        BOOL fRemove;
        LONG lHadDropCap;
        std::vector<std::string> close;   // what follows the dialog
        bool bCodeStays;                  // the paragraph's drop cap code is still there
    };
    g_fmt.wAttrMask = 0x44;   // the attributes at the cursor, without a selection
    // A result of 1 sends colour, face and size before the end command, unless removal was asked
    // for. A result of 2 outweighs the removal flag. What then happens to the code depends on the
    // 0x41E5 answer: a drop cap that was there before stays, and one that was not is taken out.
    const std::vector<Row> rows = {
        {"OK", 1, FALSE, 1, {"00BE I255", "00BF Q", "00C0 W600", "035E 10000"}, true},
        {"remove", 1, TRUE, 1, {"035E 0"}, false},
        {"remove cancelled", 2, TRUE, 1, {"035E 0"}, true},
        {"cancel without a drop cap before", 2, FALSE, 0, {"035E 0"}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        // Two of the rows delete the code, so each row starts from fresh text.
        Make({TestDropCapCode(1, 3 << 16), Ch("ab")}, 1);
        g_dlgDropCapSeams.nResult = r.nResult;
        g_dlgDropCapSeams.fRemoveDropCap = r.fRemove;
        g_dlgDropCapSeams.lColor = 255;
        g_dlgDropCapSeams.pszFace = "Serif";
        g_dlgDropCapSeams.lSize = 600;
        // The text colour red 255, green 0, blue 0.
        s_answers = {{0x41E5, {kTpInteger, r.lHadDropCap}}, {0x41C3, {kTpInteger, 0x0180}}, {0x4057, {kTpInteger, 255}}};
        CQMToken tok(0x85E7);
        EXPECT_EQ(VwDropCapDialog(&tok), 0);
        std::vector<std::string> calls = Calls();
        const auto it = std::find(calls.begin(), calls.end(), "dialog 0");
        // An assertion that stops the test, because the next line steps past the found entry.
        ASSERT_NE(it, calls.end());
        EXPECT_EQ(std::vector<std::string>(it + 1, calls.end()), r.close);
        EXPECT_EQ(HasDropCapCode(), r.bCodeStays);
        EXPECT_EQ(g_eng.cRefreshHold, 0);
        EXPECT_EQ(g_nDlgModalDepth, 0);
    }
    const DROPCAPFONTDLG& seen = g_dlgDropCapSeams.seen;
    EXPECT_EQ(seen.dwFlags, 0x209FFEu + 0x40000u);
    // The answer 0x0180 to 0x41C3 is 0x0080 and 0x0100 together, which map to 0x20 and 0x02.
    EXPECT_EQ(seen.dwAttrFlags, 0x22u);
    EXPECT_EQ(seen.sample.bKind, 6);
    EXPECT_EQ(seen.sample.dPointSize, 600.0);
    EXPECT_EQ(seen.sample.bMode, 3);
    EXPECT_EQ(seen.uTitle, 5224u);
    EXPECT_EQ(seen.uSampleText, 32776u);
    EXPECT_EQ(seen.lShade, 100) << "no shade answered: 100";
    EXPECT_EQ(seen.dwAttrMask, 0x44u);
    // Only 0x4057 is answered, with 255. The queries for the other two parts return nothing and
    // count as 0.
    EXPECT_EQ(seen.lCurrentColor, 0x0000FF) << "red | green << 8 | blue << 16";
    g_fmt.wAttrMask = 0;
}

TEST_F(DropCapTest, TheDialogRunsUnderTheRefreshHoldAndABatch)
{
    s_answers = {{0x41E5, {kTpInteger, 1}}};
    CQMToken tok(0x85E7);
    EXPECT_EQ(VwDropCapDialog(&tok), 0);
    // The seams keep their default values here, which take the path of OK: colour 0 and size 0 are
    // sent, then the end with 10000.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"EngStatusNotifyA", "035D", "EngStatusNotifyB", "EngStatusNotifyA",
                                                 "EngStatusNotifyB", "035D", "dialog 0", "00BE I0", "00BF Q",
                                                 "00C0 W0", "035E 10000"}));
    EXPECT_EQ(g_dlgDropCapSeams.cHoldSeen, 1) << "hit-testing answers nothing while the dialog runs";
    EXPECT_EQ(g_dlgDropCapSeams.nDepthSeen, 1);
}

TEST_F(DropCapTest, TheLaunchersOpenTheDialogAtTheirPage)
{
    s_answers = {{0x41E5, {kTpInteger, 1}}};
    struct Row {
        WORD wNumber;
        LONG lPage;
    };
    // The launchers return 1 when sent, unlike the feature bar command, which returns 0. The page
    // is read from the logged dialog entry, so 0x8077 must leave "dialog 2".
    for (const Row& r : {Row{0x8074, 0}, Row{0x806C, 0}, Row{0x8077, 2}}) {
        SCOPED_TRACE(r.wNumber);
        CQMToken tok(r.wNumber);
        EXPECT_EQ(tok.Send(), 1);
        const std::vector<std::string> calls = Calls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "dialog " + std::to_string(r.lPage)), calls.end());
    }
}

TEST_F(DropCapTest, TheFocusReturnsToTheDocumentUnlessADialogHoldsIt)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "DropCapTestDoc";
    (void)RegisterClassA(&wc);
    HWND hDoc = CreateWindowExA(0, "DropCapTestDoc", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                nullptr, nullptr);
    HWND hOther = CreateWindowExA(0, "DropCapTestDoc", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                  nullptr, nullptr);
    TestCurrentDocWnd current(hDoc);
    (void)SetFocus(hOther);
    // A modal depth above 0 keeps the style command from moving the focus. The depth is global, so
    // it must be lowered by the same amount, and the second call then finds it at 0 and gives the
    // focus to the document.
    DlgModalDepthAdjust(1);
    VwDropCapApplyStyle(2);
    EXPECT_EQ(GetFocus(), hOther) << "a dialog holds the focus";
    DlgModalDepthAdjust(-1);
    VwDropCapApplyStyle(2);
    EXPECT_EQ(GetFocus(), hDoc);
    DestroyWindow(hOther);
    DestroyWindow(hDoc);
}

}  // namespace
