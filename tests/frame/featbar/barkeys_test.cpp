// barkeys_test.cpp: the bar controls inside a window whose keyboard belongs to the text: the
// command filter's keys, focus steps, mnemonics, PaneNext, the buttons' capture, tips and the
// help query.
#include "featbarfixture.h"

#include "cmdnumbers.h"
#include "core/hints.h"
#include "core/linkwnd.h"
#include "core/predispatch.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "frame/featbar/barkeys.h"
#include "frame/featbar/bartips.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/cursor.h"

#include <cstring>

namespace {

// Bit 24 of a key message's lParam, which Windows sets for extended keys such as the separate
// arrow, Home, End and Delete keys.
constexpr LPARAM kExt = 0x01000000;

// Builds the lParam of a key press: repeat count 1 in the low word, the scan code in bits 16 to 23
// and the extended bit if asked for. VK_END has scan code 0x4F, so extended it gives 0x014F0001.
// Taking the scan code from MapVirtualKeyA keeps the expected values in step with the keyboard
// layout in use.
LPARAM KeyParam(UINT uVk, bool fExtended)
{
    return 1 | LPARAM((MapVirtualKeyA(uVk, 0) & 0xFF) << 16) | (fExtended ? kExt : 0);
}

// Each test starts with bar 907 shown and its edit, control 40, at hand. The tests watch two logs:
// CtlLog for messages that reached the controls, and BarCommands for WM_COMMANDs that reached the
// bar's procedure.
class BarKeysTest : public FeatBarTest {
protected:
    void SetUp() override
    {
        FeatBarTest::SetUp();
        ASSERT_EQ(Show(907, RecordingBarProc<1>, 0), 1);
        m_hEdit = GetDlgItem(Area(), 40);
        ASSERT_NE(m_hEdit, nullptr);
    }
    void TearDown() override
    {
        // The key state belongs to the thread, not to the window, so a Shift left down would turn
        // characters in later tests into mnemonics.
        SetShift(false);
        FeatBarTest::TearDown();
    }
    // Asks the filter directly, without the dispatcher in between. An answer of 0 means the bar
    // took the command; -93 means it was not taken and runs as usual.
    static int Filter(WORD wCmd)
    {
        CQMToken tok(wCmd);
        return FrmBarCommandFilter(&tok);
    }
    // The whole table is read first because SetKeyboardState replaces all 256 entries, and the
    // other keys must keep their state. The high bit, 0x80, marks a key as down.
    static void SetShift(bool fDown)
    {
        BYTE ab[256] = {};
        GetKeyboardState(ab);
        ab[VK_SHIFT] = fDown ? 0x80 : 0;
        SetKeyboardState(ab);
    }
    HWND m_hEdit = nullptr;
};

TEST_F(BarKeysTest, EditingAndCursorCommandsBecomeKeysForTheFocusedControl)
{
    SetFocus(m_hEdit);
    ASSERT_NE(m_bars.dwFilter, nullptr) << "the focus on a bar control switches the filter on";
    EXPECT_TRUE(FrmFeatureBarActive());
    // Each row pairs a command with the exact messages the focused edit must hear, in order.
    // DeleteWord, for instance, arrives as Control and then Backspace. The extended bit matters as
    // well: Delete carries it for DeleteCharNext but not after Control in DeleteToEndOfLine.
    struct ROW {
        const char* name;
        WORD wCmd;
        std::vector<CTLHEARD> heard;
    } rows[] = {
        {"PosLineEnd", kCmdPosLineEnd, {{WM_KEYDOWN, VK_END, KeyParam(VK_END, true)}}},
        {"product 38", 38, {{WM_KEYDOWN, VK_END, KeyParam(VK_END, true)}}},
        {"PosLineBeg", kCmdPosLineBeg, {{WM_KEYDOWN, VK_HOME, KeyParam(VK_HOME, true)}}},
        {"DeleteCharNext", kCmdDeleteCharNext, {{WM_KEYDOWN, VK_DELETE, KeyParam(VK_DELETE, true)}}},
        {"PosWordPrevious", kCmdPosWordPrevious, {{WM_KEYDOWN, VK_LEFT, KeyParam(VK_LEFT, true)}}},
        {"SelectCharNext", kCmdSelectCharNext, {{WM_KEYDOWN, VK_RIGHT, KeyParam(VK_RIGHT, true)}}},
        {"PosLineUp", kCmdPosLineUp, {{WM_KEYDOWN, VK_UP, KeyParam(VK_UP, true)}}},
        {"PosLineDown", kCmdPosLineDown, {{WM_KEYDOWN, VK_DOWN, KeyParam(VK_DOWN, true)}}},
        {"PosPageNext: not extended", kCmdPosPageNext, {{WM_KEYDOWN, VK_NEXT, KeyParam(VK_NEXT, false)}}},
        {"SelectScreenUp: not extended", kCmdSelectScreenUp, {{WM_KEYDOWN, VK_PRIOR, KeyParam(VK_PRIOR, false)}}},
        {"DeleteCharPrevious", kCmdDeleteCharPrevious, {{WM_KEYDOWN, VK_BACK, KeyParam(VK_BACK, false)}}},
        {"DeleteWord", kCmdDeleteWord,
         {{WM_KEYDOWN, VK_CONTROL, KeyParam(VK_CONTROL, false)}, {WM_KEYDOWN, VK_BACK, KeyParam(VK_BACK, false)}}},
        {"DeleteToEndOfLine", kCmdDeleteToEndOfLine,
         {{WM_KEYDOWN, VK_CONTROL, KeyParam(VK_CONTROL, false)}, {WM_KEYDOWN, VK_DELETE, KeyParam(VK_DELETE, false)}}},
        {"Hyphen", kCmdHyphen,
         {{WM_KEYDOWN, VK_OEM_MINUS, KeyParam(VK_OEM_MINUS, false)}, {WM_CHAR, '-', KeyParam(VK_OEM_MINUS, false)}}},
        {"EditCut", kCmdEditCut, {{WM_CUT, 0, 0}}},
        {"Copy", kCmdCopy, {{WM_COPY, 0, 0}}},
        {"EditPaste", kCmdEditPaste, {{WM_PASTE, 0, 0}}},
        {"QMCharactersDlg", kCmdQMCharactersDlg, {{0x841, 0, 0}}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Emptied for each row, so the comparison also fails when a command sends more messages
        // than its row lists.
        CtlLog().clear();
        EXPECT_EQ(Filter(r.wCmd), 0);
        EXPECT_EQ(CtlLog(), r.heard);
        EXPECT_EQ(GetFocus(), m_hEdit);
    }
    CtlLog().clear();
    EXPECT_EQ(Filter(kCmdFileNew), -93) << "any other command runs";
    EXPECT_TRUE(CtlLog().empty());
    // Escape goes to the edit and the keyboard back to the text.
    EXPECT_EQ(Filter(kCmdSetCancel), 0);
    // Escape does not come as WM_KEYDOWN like the other keys but as message 0x83E, with the key
    // code and key data in the usual places.
    EXPECT_EQ(CtlLog(), (std::vector<CTLHEARD>{{0x83E, VK_ESCAPE, KeyParam(VK_ESCAPE, false)}}));
    EXPECT_EQ(GetFocus(), m_hPane);
    EXPECT_EQ(m_bars.dwFilter, nullptr) << "the focus left: the filter went with it";
}

// The same command is sent twice through the dispatcher, once with the focus in the bar and once
// in the text. The first answer of 0 stops it from going on to the document; the second, -93, lets
// it through because the filter left together with the focus.
TEST_F(BarKeysTest, TheDispatcherHandsACommandToTheFilterWhileABarControlHasTheFocus)
{
    SetFocus(m_hEdit);
    CtlLog().clear();
    CQMToken tok(kCmdPosLineEnd);
    EXPECT_EQ(TokPreDispatch(&tok), 0) << "handled for the bar: the text's insertion point stays";
    EXPECT_EQ(CtlLog(), (std::vector<CTLHEARD>{{WM_KEYDOWN, VK_END, KeyParam(VK_END, true)}}));
    SetFocus(m_hPane);
    EXPECT_EQ(m_bars.dwFilter, nullptr) << "the focus left the bar and the filter with it";
    CtlLog().clear();
    CQMToken again(kCmdPosLineEnd);
    EXPECT_EQ(TokPreDispatch(&again), -93);
    EXPECT_TRUE(CtlLog().empty());
}

TEST_F(BarKeysTest, TheFilterStandsAsideWithoutAFocusInTheBar)
{
    SetFocus(m_hEdit);
    // Bit 0x02 alone makes the filter stand aside even though the edit has the focus; 0x12 adds
    // bit 0x10, which overrides that.
    g_appSeams.dwInputState = 0x02;
    EXPECT_EQ(Filter(kCmdPosLineEnd), -93) << "the state word's 0x02 without 0x10";
    g_appSeams.dwInputState = 0x12;
    EXPECT_EQ(Filter(kCmdPosLineEnd), 0) << "with 0x10 the bar still takes it";
    g_appSeams.dwInputState = 0;
    // The focus left without the control hearing of it: the first command removes the filter.
    ASSERT_NE(m_bars.dwFilter, nullptr);
    const HWND hEdit = m_hEdit;
    // With the bar's own procedure replaced, the edit loses the focus without the bar's code
    // noticing. The filter therefore stays installed, which the check after the focus change
    // confirms, and the next command has to find out for itself.
    SetWindowLongPtrA(hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingEditProc));
    SetFocus(m_hPane);
    ASSERT_NE(m_bars.dwFilter, nullptr);
    CtlLog().clear();
    // The command that finds the stale filter removes it and still gets -93, so it is not lost to
    // the user.
    EXPECT_EQ(Filter(kCmdPosLineEnd), -93);
    EXPECT_EQ(m_bars.dwFilter, nullptr);
    EXPECT_TRUE(CtlLog().empty());
    SetFocus(nullptr);
    EXPECT_EQ(Filter(kCmdPosLineEnd), -93) << "no focus at all";
}

// Follows the focus by control id: from 40 Tab goes to 41, then past the disabled button to 43,
// and Shift+Tab passes over it again on the way back to 41. The key and the plain command forms of
// Tab act alike.
TEST_F(BarKeysTest, TabStepsOverStaticsAndDisabledControlsAndWraps)
{
    const HWND hApply = GetDlgItem(Area(), 41);
    const HWND hFish = GetDlgItem(Area(), 43);
    const HWND hOk = GetDlgItem(Area(), IDOK);
    SetFocus(m_hEdit);
    EXPECT_EQ(Filter(kCmdTabKey), 0);
    EXPECT_EQ(GetFocus(), hApply);
    EXPECT_EQ(Filter(kCmdTab), 0);
    EXPECT_EQ(GetFocus(), hFish) << "the disabled button is passed over";
    EXPECT_EQ(Filter(kCmdShiftTabKey), 0);
    EXPECT_EQ(GetFocus(), hApply);
    SetFocus(hOk);
    EXPECT_EQ(Filter(kCmdTabKey), 0);
    // Wrapping takes the area's first child as it is, without the skipping done between
    // neighbours, so here the focus lands on a static.
    EXPECT_EQ(GetFocus(), GetWindow(Area(), GW_CHILD)) << "past the last: the first, static or not";
}

TEST_F(BarKeysTest, EnterGivesTheBarsOkItsCommandAndTheTextTheFocus)
{
    SetFocus(m_hEdit);
    BarCommands().clear();
    EXPECT_EQ(Filter(kCmdHardReturn), 0);
    // Stops the test if nothing arrived, since the next line reads the first entry. The control's
    // id is in the low word of the command's wParam.
    ASSERT_FALSE(BarCommands().empty());
    EXPECT_EQ(LOWORD(BarCommands()[0]), IDOK);
    EXPECT_EQ(GetFocus(), m_hPane);
    // On a button, that button is pressed.
    SetFocus(GetDlgItem(Area(), 41));
    BarCommands().clear();
    EXPECT_EQ(Filter(kCmdEnterKey), 0);
    ASSERT_FALSE(BarCommands().empty());
    EXPECT_EQ(LOWORD(BarCommands()[0]), 41);
}

// Each row starts with the focus in the text and Shift held. The character is matched without
// regard to case, and a static has no command of its own, so its letter moves the focus to the
// control that follows: 'f' ends on the edit, 40.
TEST_F(BarKeysTest, MnemonicsWithShiftDown)
{
    struct ROW {
        const char* name;
        UINT uChar;
        BOOL fTaken;
        WORD wCommand;     // the command the area heard, 0 none
        int nFocusId;      // the control that has the focus afterwards, 0 unchanged
    } rows[] = {
        // A push button's command gives the keyboard back to the text, as a click does.
        {"a button's letter, either case", 'A', TRUE, 41, 0},
        {"a static gives the control after it", 'f', TRUE, 0, 40},
        {"a disabled control does nothing", 'v', FALSE, 0, 0},
        {"&& is no mnemonic", 'c', FALSE, 0, 0},
        {"a digit key names its digit", '%', TRUE, 44, 0},
        {"no control has it", 'q', FALSE, 0, 0},
    };
    SetShift(true);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SetFocus(m_hPane);
        BarCommands().clear();
        EXPECT_EQ(FrmBarMnemonic(m_hPane, r.uChar), r.fTaken);
        // True when the first command the area heard carries the id the row names, so a command
        // from the wrong control does not count as a hit.
        const bool fHeard = !BarCommands().empty() && LOWORD(BarCommands()[0]) == r.wCommand;
        EXPECT_EQ(fHeard, r.wCommand != 0);
        // A focus id of 0 stands for the text pane, where the focus was put before the call.
        EXPECT_EQ(GetFocus(), r.nFocusId != 0 ? GetDlgItem(Area(), r.nFocusId) : m_hPane);
    }
    // The space bar: the first pop-up down control gets its pop-up button's command.
    CtlLog().clear();
    // The space bar goes by the kind of control, not by a letter in its caption. Its command, id
    // 7, is heard by the pop-up control itself and not by the area.
    EXPECT_TRUE(FrmBarMnemonic(m_hPane, ' '));
    EXPECT_EQ(CtlLog(), (std::vector<CTLHEARD>{{WM_COMMAND, 7, 0}}));
    // Shift has to be up before the last check, which tries a letter that was taken while Shift
    // was down.
    SetShift(false);
    EXPECT_FALSE(FrmBarMnemonic(m_hPane, 'a')) << "without Shift the character is the text's";
}

TEST_F(BarKeysTest, ACharacterIsAMnemonicUnlessTheControlWantsCharacters)
{
    SetShift(true);
    BarCommands().clear();
    CtlLog().clear();
    // With Shift down 'a' would match button 41, so an empty command log shows that the edit's
    // wish for characters wins over the mnemonic.
    SendMessageA(m_hEdit, WM_CHAR, 'a', 1);
    EXPECT_EQ(CtlLog(), (std::vector<CTLHEARD>{{WM_CHAR, 'a', 1}})) << "the edit wants its characters";
    EXPECT_TRUE(BarCommands().empty());
    SendMessageA(GetDlgItem(Area(), 43), WM_CHAR, 'a', 1);
    ASSERT_FALSE(BarCommands().empty()) << "a button's character is a mnemonic";
    EXPECT_EQ(LOWORD(BarCommands()[0]), 41);
    BarCommands().clear();
    // The same letter sent as WM_SYSCHAR, the form it has with Alt held, must press the same
    // button.
    SendMessageA(GetDlgItem(Area(), 43), WM_SYSCHAR, 'A', 1);
    ASSERT_FALSE(BarCommands().empty());
    EXPECT_EQ(LOWORD(BarCommands()[0]), 41);
}

// The two forms of WM_COMMAND are told apart here. With a zero high word and no window in lParam
// it is a menu command that names a control, and the area acts on that control. With a
// notification code, here 500, and the control's handle it is a message from the control itself.
TEST_F(BarKeysTest, AMenuCommandNamingAControlActsOnTheControl)
{
    const HWND hPopup = GetDlgItem(Area(), 45);
    SetFocus(m_hPane);
    BarCommands().clear();
    CtlLog().clear();
    // A pop-up control gets the command of its pop-up button.
    SendMessageA(Area(), WM_COMMAND, 45, 0);
    EXPECT_EQ(CtlLog(), (std::vector<CTLHEARD>{{WM_COMMAND, 7, 0}}));
    // An edit just takes the focus.
    SendMessageA(Area(), WM_COMMAND, 40, 0);
    EXPECT_EQ(GetFocus(), m_hEdit);
    EXPECT_TRUE(BarCommands().empty()) << "neither reached the bar's procedure";
    // A pop-up control done with the focus gives it back to the text.
    SendMessageA(Area(), WM_COMMAND, MAKEWPARAM(45, 500), reinterpret_cast<LPARAM>(hPopup));
    EXPECT_EQ(GetFocus(), m_hPane);
    EXPECT_TRUE(BarCommands().empty());
}

// Covers the three cases in turn: from the text the focus goes to the area's first child, from a
// control inside the bar back to the text, and with the bar hidden it stays where it is.
TEST_F(BarKeysTest, PaneNextMovesTheFocusBetweenBarAndText)
{
    SetFocus(m_hPane);
    EXPECT_EQ(PaneNext(nullptr), 0);
    EXPECT_EQ(GetFocus(), GetWindow(Area(), GW_CHILD));
    SetFocus(m_hEdit);
    EXPECT_EQ(PaneNext(nullptr), 0);
    EXPECT_EQ(GetFocus(), m_hPane);
    FrmHideFeatureBar();
    EXPECT_EQ(PaneNext(nullptr), 0);
    EXPECT_EQ(GetFocus(), m_hPane) << "no bar shown: nothing moves";
}

TEST_F(BarKeysTest, AButtonCommandsOnlyWhenReleasedOverIt)
{
    const HWND hApply = GetDlgItem(Area(), 41);
    SetFocus(hApply);
    SendMessageA(hApply, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    // The capture makes the button hear the release wherever the pointer is by then, which the
    // second half of the test relies on.
    EXPECT_EQ(GetCapture(), hApply);
    SendMessageA(hApply, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(GetCapture(), nullptr);
    // The button's command is posted, not sent, so it is still in the queue at this point.
    // Clearing the log here and then emptying the queue leaves just the posted command to count.
    BarCommands().clear();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    ASSERT_EQ(BarCommands().size(), 1u) << "posted to the area";
    EXPECT_EQ(LOWORD(BarCommands()[0]), 41);

    SetFocus(hApply);
    SendMessageA(hApply, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    // The point is in the button's client coordinates, so -50 lies to the left of it. The capture
    // ends without a command, yet the focus still goes back to the text.
    SendMessageA(hApply, WM_LBUTTONUP, 0, MAKELPARAM(-50, 200));
    BarCommands().clear();
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_TRUE(BarCommands().empty()) << "released outside: nothing";
    EXPECT_EQ(GetFocus(), m_hPane);
}

TEST_F(BarKeysTest, AMoveOverAHintedControlStartsTheTipTimerUnlessABarControlHasTheFocus)
{
    const HWND hApply = GetDlgItem(Area(), 41);
    // The first field is the control's id and the last the number of the hint's string. Without a
    // row for 41 the mouse move would have no hint to wait for.
    const BARHINT hints[] = {{41, 0, 3707}};
    FrmSetBarHints(907, hints, 1);
    SetFocus(m_hPane);
    (void)BarSetTipsAllowed(TRUE);
    ASSERT_FALSE(FrmTipPending());
    SendMessageA(hApply, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(FrmTipPending()) << "timer 4031 runs on the area";
    // Turning tips off, as a bar control's focus does, ends the pending tip.
    EXPECT_EQ(BarSetTipsAllowed(FALSE), 1);
    EXPECT_FALSE(FrmTipPending());
    (void)BarSetTipsAllowed(TRUE);
    SetFocus(m_hEdit);
    EXPECT_FALSE(BarTipsAllowed()) << "a bar control with the focus suspends tips";
    SendMessageA(hApply, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_FALSE(FrmTipPending());
    SetFocus(m_hPane);
    EXPECT_TRUE(BarTipsAllowed());
    // Takes the rows off bar 907 again, so that a later test which expects no hint for control 41
    // does not find this one.
    FrmSetBarHints(907, nullptr, 0);
}

TEST_F(BarKeysTest, WhenTheTimerFiresTheHintOfTheControlUnderThePointerShows)
{
    const HWND hApply = GetDlgItem(Area(), 41);
    const BARHINT hints[] = {{41, 0, 3708}};
    FrmSetBarHints(907, hints, 1);
    SetFocus(m_hPane);
    (void)BarSetTipsAllowed(TRUE);
    RECT rc{};
    GetWindowRect(hApply, &rc);
    // The hint is chosen by what lies under the pointer when the timer fires, so the pointer is
    // really moved to the middle of the button. GetWindowRect and SetCursorPos both use screen
    // coordinates, so nothing needs converting.
    SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    SendMessageA(hApply, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    ASSERT_TRUE(FrmTipPending());
    // The timer message is sent by hand, so the test does not have to wait for the delay and does
    // not depend on its length.
    SendMessageA(Area(), WM_TIMER, kFrmBarTipTimer, 0);
    EXPECT_NE(g_appHint.nState, kAppHintIdle);
    EXPECT_STREQ(g_appHint.szText, WresLoadText(kWresModuleLanguage, 3708).c_str());
    EXPECT_TRUE(FrmTipPending()) << "the tip's mouse hook watches the pointer";
    // A key on the control ends it.
    SendMessageA(hApply, WM_KEYDOWN, VK_SPACE, 0);
    // FrmTipPending covers both stages, the running timer and the shown tip with its mouse hook,
    // so a false answer here means that the key ended both.
    EXPECT_FALSE(FrmTipPending());
    EXPECT_EQ(g_appHint.nState, kAppHintIdle);
    FrmSetBarHints(907, nullptr, 0);
}

TEST_F(BarKeysTest, TheCloseButtonHasItsFixedHintAndUnnamedControlsNone)
{
    const HWND hStatic = GetWindow(Area(), GW_CHILD);
    EXPECT_EQ(FrmFindControlHint(907, hStatic), nullptr) << "id -1";
    EXPECT_EQ(FrmFindControlHint(907, GetDlgItem(Area(), 41)), nullptr) << "no row for it";
    const BARHINT rows[] = {{41, 0, 3708}};
    FrmSetBarHints(907, rows, 1);
    const BARHINT* p = FrmFindControlHint(907, GetDlgItem(Area(), 41));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->wString, 3708);
    char sz[300];
    ASSERT_TRUE(FrmHintText(*p, sz, sizeof sz));
    EXPECT_STREQ(sz, WresLoadText(kWresModuleLanguage, 3708).c_str());
    ShowWindow(GetDlgItem(Area(), 41), SW_HIDE);
    // The row for 41 is still set at this point, so it is the control's visibility alone that
    // takes the hint away.
    EXPECT_EQ(FrmFindControlHint(907, GetDlgItem(Area(), 41)), nullptr) << "an invisible control";
    FrmSetBarHints(907, nullptr, 0);
}

TEST_F(BarKeysTest, TheHelpQueryNamesTheBarAndTheControlWithinTheRequest)
{
    LINKHELPREQ req{};
    req.cbSize = sizeof req;
    req.bFlags = 0x40 | 0x02;
    // Filling the topic with 'x' leaves no null in it, so the string comparison below holds only
    // if the answer wrote its own terminator.
    std::memset(req.szTopic, 'x', sizeof req.szTopic);
    EXPECT_EQ(SendMessageA(GetDlgItem(Area(), 41), WutlLinkHelpMessage(), 0x1002, reinterpret_cast<LPARAM>(&req)), 1);
    EXPECT_STREQ(req.szTopic, "907 41");
    // The request's 0x40 is cleared once it has been answered, while the requester's other bit,
    // 0x02, is left as it was.
    EXPECT_EQ(req.bFlags, 0x02);
    // A requester whose record ends before the topic gets nothing written.
    LINKHELPREQ shortReq{};
    // The size says that the record ends where the topic begins. The query must respect that,
    // although the memory behind it exists here: it answers 0 and leaves 0x40 set, so the
    // requester can tell that nothing was filled in.
    shortReq.cbSize = offsetof(LINKHELPREQ, szTopic);
    shortReq.bFlags = 0x40;
    EXPECT_EQ(SendMessageA(GetDlgItem(Area(), 41), WutlLinkHelpMessage(), 0x1002, reinterpret_cast<LPARAM>(&shortReq)), 0);
    EXPECT_EQ(shortReq.bFlags, 0x40);
}

// Here the focus is one level deeper than in the tests above: in an edit inside combo box 12, not
// in a direct child of the area. The filter has to find the combo from the edit and address the
// list commands to it.
TEST_F(FeatBarTest, FileOpenAndTheCellMovesDropAndCloseAComboBoxsList)
{
    ASSERT_EQ(Show(901, RecordingBarProc<1>, 0), 1);
    const HWND hCombo = GetDlgItem(Area(), 12);
    ASSERT_NE(hCombo, nullptr);
    const HWND hComboEdit = CreateWindowExA(0, "WinEd100", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hCombo, nullptr,
                                            nullptr, nullptr);
    SetFocus(hComboEdit);
    CtlLog().clear();
    for (WORD wCmd : {kCmdFileOpenDlg, kCmdPosCellDown, kCmdPosCellUp}) {
        CQMToken tok(wCmd);
        EXPECT_EQ(FrmBarCommandFilter(&tok), 0);
    }
    // The three commands give open, close and open, in the order of the loop above.
    EXPECT_EQ(CtlLog(), (std::vector<CTLHEARD>{{CB_SHOWDROPDOWN, TRUE, 0}, {CB_SHOWDROPDOWN, FALSE, 0},
                                                {CB_SHOWDROPDOWN, TRUE, 0}}));
    // In the combo's edit part Enter is the combo's own: no OK takes its place.
    CQMToken enter(kCmdEnterKey);
    BarCommands().clear();
    EXPECT_EQ(FrmBarCommandFilter(&enter), 0);
    ASSERT_FALSE(BarCommands().empty());
    // The command carries the combo's own id, 12, where an ordinary edit in the bar would have
    // produced IDOK.
    EXPECT_EQ(LOWORD(BarCommands()[0]), 12);
    // QMCharactersDlg in the combo's edit part opens the characters there.
    SetFocus(hComboEdit);
    CtlLog().clear();
    CQMToken chars(kCmdQMCharactersDlg);
    EXPECT_EQ(FrmBarCommandFilter(&chars), 0);
    EXPECT_EQ(CtlLog(), (std::vector<CTLHEARD>{{0x841, 0, 0}}));
    EXPECT_EQ(GetFocus(), hComboEdit);
}

}  // namespace
