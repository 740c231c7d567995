// linetest.h: what the line-editing, object-click and scrapbook tests share: a recorder of the
// commands a routine sends and answers for the queries it asks, over the dispatcher's test
// hook, on a fixture that starts every neighbour's state afresh.
#pragma once

#include "boxes/seams.h"
#include "support/gfxeditmode.h"
#include "commands/subdocstate.h"
#include "core/lineedit.h"
#include "disptest.h"
#include "docwnd/lineseams.h"
#include "display/viewstate.h"
#include "docwnd/wndstate.h"
#include "engine/engstate.h"
#include "frame/seams.h"
#include "graphics/lineseams.h"
#include "platform/win/caret.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <map>
#include <memory>
#include <vector>

// One command sent: its number and its cells' values (0 for an unfilled cell).
struct SENTCMD {
    WORD wNumber;
    std::vector<LONG> values;
    bool operator==(const SENTCMD&) const = default;
};

inline std::vector<SENTCMD>& SentCommands()
{
    static std::vector<SENTCMD> s_sent;
    return s_sent;
}
// The engine error each recorded command queues (0, none, unless set).
inline std::map<WORD, int>& SentAnswers()
{
    static std::map<WORD, int> s_answers;
    return s_answers;
}
// The cells each query answers, as integers.
inline std::map<WORD, std::vector<LONG>>& QueryAnswers()
{
    static std::map<WORD, std::vector<LONG>> s_answers;
    return s_answers;
}

inline int RecordSent(CQMToken* pToken)
{
    SENTCMD sent{pToken->m_wNumber, {}};
    // Texts, names and pointers are recorded as 0: only numbers are compared.
    for (UINT i = 0; i < pToken->m_cParams; ++i) {
        const DWORD dwType = pToken->Param(i).dwType;
        const bool bPointer = dwType == kTpString || dwType == kTpAnsiString || dwType == kTpMacroString ||
                              dwType == kTpFileName || dwType == kTpPointer;
        sent.values.push_back(pToken->HasParam(i) && !bPointer ? pToken->ParamValue(i) : 0);
    }
    SentCommands().push_back(sent);
    // A product command fails by queuing an engine error; its handler's answer is not read.
    const int nAnswer = SentAnswers()[pToken->m_wNumber];
    if (nAnswer != 0)
        DspPushError(WORD(nAnswer), nullptr);
    return nAnswer;
}

inline TOKENPARAM* AnswerQuery(WORD wNumber, TOKENPARAM*, int, int* pnCount)
{
    const auto it = QueryAnswers().find(wNumber);
    if (it == QueryAnswers().end() || it->second.empty())
        return nullptr;
    TOKENPARAM* p = EngParamArrayAlloc(it->second.size());
    for (size_t i = 0; i < it->second.size(); ++i)
        p[i].SetInteger(it->second[i], 0);
    *pnCount = int(it->second.size());
    return p;
}

// A top-level window of a plain class: the caret's window or a tool window.
inline HWND LineTestWindow(DWORD dwStyle)
{
    static const ATOM s_atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "QmLineTestWindow";
        return RegisterClassA(&wc);
    }();
    if (s_atom == 0)
        return nullptr;
    return CreateWindowExA(0, "QmLineTestWindow", "", dwStyle, 0, 0, 60, 40, nullptr, nullptr, nullptr, nullptr);
}

class LineTest : public DispTest {
protected:
    void SetUp() override
    {
        DispTest::SetUp();
        ResetLines();
        FrmSetCurDocWndInfo(&m_info);
    }
    void TearDown() override
    {
        m_hooks.clear();
        if (m_hCaretWnd != nullptr) {
            DestroyCaret();
            DestroyWindow(m_hCaretWnd);
            g_dsp.pView = nullptr;
            g_vwWnd.fCaretExists = FALSE;
        }
        ResetLines();
        DispTest::TearDown();
    }
    void ResetLines()
    {
        g_lineEdit = LINEEDITSTATE{};
        g_gfxLineSeams = GFXLINESEAMS{};
        g_gfxLineSeams.lines.reserve(16);   // the records stay where they are
        g_vwLineSeams = VWLINESEAMS{};
        g_boxSeams = BOXSEAMS{};
        g_boxEdit = BOXEDITSTATE{};
        BoxLists().wCurrentBox = 0;
        g_boxUi = BOXUISTATE{};
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        g_fAppCaretFlag = TRUE;
        g_fAppCaretHold = FALSE;
        TestSetGraphicEditMode(0);
        m_info = DOCWNDINFO{};
        SentCommands().clear();
        SentAnswers().clear();
        EngSeamCallsClear();
        DispTestDrainErrors();
        QueryAnswers().clear();
    }
    // Records every listed command and answers every listed query through the test hook.
    void Hook(std::initializer_list<WORD> commands, std::initializer_list<WORD> queries = {})
    {
        for (WORD w : commands)
            m_hooks.push_back(std::make_unique<CTokTestHandler>(w, CMDENTRY{RecordSent, 0, 0, nullptr, 0}));
        for (WORD w : queries)
            m_hooks.push_back(std::make_unique<CTokTestHandler>(w, ENVENTRY{AnswerQuery, 0, 0}));
    }
    // Puts a line into the document and, with bEdit, selects it for editing.
    GFXLINEREC* AddLine(WORD wNumber, RECT rc, bool bVertical, bool bEdit)
    {
        g_gfxLineSeams.lines.push_back({wNumber, bVertical, rc, 1000u + wNumber, 900u});
        if (bEdit) {
            EXPECT_TRUE(AppSelectLine(wNumber));
        }
        return &g_gfxLineSeams.lines.back();
    }
    // Makes the current view one whose window has the focus and the thread's caret, hidden
    // cHide times; the view's hide count agrees.
    void UseCaretView(int cHide)
    {
        if (m_hCaretWnd == nullptr) {
            m_hCaretWnd = LineTestWindow(WS_POPUP | WS_VISIBLE);
            ASSERT_NE(m_hCaretWnd, nullptr);
        }
        DestroyCaret();
        ASSERT_TRUE(CreateCaret(m_hCaretWnd, nullptr, 2, 10));   // made hidden once
        if (cHide == 0)
            ShowCaret(m_hCaretWnd);
        for (int i = 1; i < cHide; ++i)
            HideCaret(m_hCaretWnd);
        ASSERT_EQ(PlatCaretHideCount(), cHide);
        m_caretView = VIEWSTATE{};
        m_caretView.hWnd = m_hCaretWnd;
        m_caretView.wCaretHide = WORD(cHide);
        g_vwWnd.fCaretExists = TRUE;
        SetFocus(m_hCaretWnd);
        ASSERT_EQ(GetFocus(), m_hCaretWnd);
        g_dsp.pView = &m_caretView;
    }
    DOCWNDINFO m_info{};
    std::vector<std::unique_ptr<CTokTestHandler>> m_hooks;
    HWND m_hCaretWnd = nullptr;
    VIEWSTATE m_caretView{};
};
