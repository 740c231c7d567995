// dialog_test.cpp: the dialog manager: compiled templates become windows at the right places,
// loading by number, the first focus and the default button, the keyboard interface, the modal
// loop and the item helpers.
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/resource.h"
#include "platform/win/ids.h"
#include "platform/win/wingdi.h"
#include "support/dlgsupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The same face the FONT line of kNavTemplate names. The placement test builds its own font from
// it, so changing one without the other makes the measured base units differ from the dialog's.
constexpr char kFace[] = "Liberation Sans";
constexpr DWORD kEsAutoHScroll = 0x0080;     // ES_AUTOHSCROLL

// A dialog of the kinds of controls the keyboard interface tells apart.
const std::string kNavTemplate = R"(
DIALOG 300 10 20 200 120
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Navigation"
FONT 8 "Liberation Sans"
LTEXT "&Name:" -1 7 9 30 8
EDITTEXT 101 40 7 100 12 ES_AUTOHSCROLL
AUTORADIOBUTTON "&Red" 102 7 30 60 10 WS_GROUP | WS_TABSTOP
AUTORADIOBUTTON "Gree&n" 103 7 42 60 10
AUTORADIOBUTTON "&Blue" 104 7 54 60 10
AUTOCHECKBOX "&Whole words" 105 7 70 80 10 WS_GROUP
EDITTEXT 106 100 70 40 12 NOT WS_TABSTOP
DEFPUSHBUTTON "OK" IDOK 90 100 50 14 WS_GROUP
PUSHBUTTON "Cancel" IDCANCEL 145 100 50 14
END
)";

// Every message a test dialog procedure sees, and what it answers to WM_INITDIALOG.
struct DLGLOG {
    std::vector<std::pair<UINT, WPARAM>> commands;   // WM_COMMAND BN_CLICKED: id and code
    // LogDlgProc returns this as its answer to WM_INITDIALOG: TRUE lets the dialog manager set the
    // first focus, FALSE leaves the focus alone.
    BOOL bInitAnswer = TRUE;
    int nInitFocusId = 0;                            // with FALSE, the control it focuses itself
    LPARAM lInitParam = 0;
    // The wParam of WM_INITDIALOG, the control that gets the focus if the answer is TRUE.
    HWND hInitFocusArg = nullptr;
    std::string strAtOk;                             // the text of control 101 when OK came
    bool bEndOnOkCancel = false;                     // OK and Cancel end the dialog (modal tests)
    // Runs again at each idle until the dialog ends, so a step that does not end it is repeated.
    std::function<void(HWND)> fnIdle;                // run by the owner on WM_ENTERIDLE
    // Never set back within a test, so the limit in OwnerProc covers all modal dialogs of one test
    // together.
    int cIdle = 0;
};
// The window procedures are plain callbacks with no pointer to the fixture, so they reach its log
// through this. It is set before the first window is created and cleared after the last is
// destroyed; both procedures also cope with null.
DLGLOG* g_pLog = nullptr;

// Records what the dialog manager sends and acts only where a test has asked for it through the
// log. FALSE hands a message on to the dialog manager's own handling, TRUE marks a command as
// done.
INT_PTR CALLBACK LogDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (g_pLog == nullptr)
        return FALSE;
    switch (uMsg) {
    case WM_INITDIALOG:
        g_pLog->lInitParam = lParam;
        g_pLog->hInitFocusArg = reinterpret_cast<HWND>(wParam);
        // Meant to go with bInitAnswer = FALSE; with TRUE the dialog manager would move the focus
        // on afterwards.
        if (g_pLog->nInitFocusId != 0)
            SetFocus(GetDlgItem(hDlg, g_pLog->nInitFocusId));
        return g_pLog->bInitAnswer;
    case WM_COMMAND:
        // Edit fields send WM_COMMAND too, with a notification such as EN_CHANGE in the high word.
        // BN_CLICKED is 0, so this filter keeps clicks as well as the commands that Enter and
        // Escape produce.
        if (HIWORD(wParam) == BN_CLICKED)
            g_pLog->commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        // The text is read before EndDialog below, while the control surely still exists. It is
        // stored even when the dialog stays open.
        if (LOWORD(wParam) == IDOK) {
            char sz[64] = "";
            GetDlgItemTextA(hDlg, 101, sz, sizeof sz);
            g_pLog->strAtOk = sz;
        }
        // The standard buttons end a modal dialog with their id.
        if (g_pLog->bEndOnOkCancel && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
            EndDialog(hDlg, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

// The owner of modal dialogs: WM_ENTERIDLE runs the test's next step.
LRESULT CALLBACK OwnerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // A modal loop sends WM_ENTERIDLE to the owner when its queue is empty, with the dialog's
    // handle in lParam. The dialog has thus handled all earlier input before the next step runs.
    if (uMsg == WM_ENTERIDLE && g_pLog != nullptr && wParam == MSGF_DIALOGBOX) {
        const HWND hDlg = reinterpret_cast<HWND>(lParam);
        // A script that runs out ends the dialog so that no test can hang.
        if (++g_pLog->cIdle > 20) {
            // Idles 1 to 20 run the step, the 21st ends the dialog. The result -2 differs from
            // IDOK, from IDCANCEL and from the -1 of a dialog that could not be created, so a
            // runaway script fails its test visibly.
            EndDialog(hDlg, -2);
            return 0;
        }
        if (g_pLog->fnIdle)
            g_pLog->fnIdle(hDlg);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Gives each test a visible owner window, a fresh log and a clean keyboard. Modeless tests go
// through Create and look at m_hDlg; modal tests compile into m_bytes, put their input into
// m_log.fnIdle and call the dialog box function themselves, since it returns only once the dialog
// is over. Either way LogDlgProc reports into m_log.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Done here and again in TearDown, so that a key left down by one test does not act as a
        // modifier in the next.
        InputResetKeyboard();
        g_pLog = &m_log;
        WNDCLASSA wc{};
        wc.lpfnWndProc = &OwnerProc;
        wc.lpszClassName = "DialogTestOwner";
        // The result is not looked at; a class that cannot be used shows up in the window check
        // below.
        RegisterClassA(&wc);
        m_hOwner = CreateWindowExA(0, "DialogTestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 500,
                                   400, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hOwner, nullptr);
        // Drains what creating the owner has queued, so that a test starts with an empty queue.
        DlgTestPump(nullptr);
    }
    // The order matters: the dialog goes before its owner, and the log stays connected until the
    // pump is through, because destroying windows still sends messages to both procedures. The
    // IsWindow check covers a dialog that has already been destroyed. WresReset undoes a resource
    // file chosen by the test.
    void TearDown() override
    {
        if (m_hDlg != nullptr && IsWindow(m_hDlg))
            DestroyWindow(m_hDlg);
        DestroyWindow(m_hOwner);
        DlgTestPump(nullptr);
        g_pLog = nullptr;
        InputResetKeyboard();
        WresReset();
    }

    // Compiles the source and makes a modeless dialog of it, owned by m_hOwner; null if either
    // step fails. lParam arrives with WM_INITDIALOG. A second call overwrites m_hDlg, and TearDown
    // destroys only the latest, so destroy the first dialog before calling again.
    HWND Create(const std::string& strSource, LPARAM lParam = 0)
    {
        m_bytes = DlgTestCompile(strSource);
        if (m_bytes.empty())
            return nullptr;
        m_hDlg = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(m_bytes.data()), m_hOwner,
                                            &LogDlgProc, lParam);
        return m_hDlg;
    }
    HWND Item(int nId) const { return GetDlgItem(m_hDlg, nId); }
    // A control's rectangle in the dialog's client coordinates.
    RECT ItemRect(int nId) const
    {
        RECT rc{};
        GetWindowRect(Item(nId), &rc);
        // A RECT is passed as its two corner points; null as the source window means screen
        // coordinates.
        MapWindowPoints(nullptr, m_hDlg, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    DLGLOG m_log;
    HWND m_hOwner = nullptr;
    HWND m_hDlg = nullptr;
    // Owns the compiled template, so the pointer handed to the dialog functions stays valid for
    // the whole test.
    std::vector<uint8_t> m_bytes;
};

// --- Templates ---------------------------------------------------------------------------------

TEST_F(DialogTest, CompiledTemplateHoldsWin32Layout)
{
    // Two items cover both ways of naming a class: CONTROL gives it as text, PUSHBUTTON as an
    // ordinal. There is no STYLE line, so the defaults show.
    const std::vector<uint8_t> b = DlgTestCompile(R"(
DIALOG 7 1 2 30 40
CAPTION "Hé"
FONT 9 "Face"
CONTROL "x" 5 "MyClass" 0x12 3 4 5 6 WS_EX_CLIENTEDGE
PUSHBUTTON "&Go" IDOK 1 1 20 10
END)");
    ASSERT_FALSE(b.empty());
    const auto* t = reinterpret_cast<const DLGTEMPLATE*>(b.data());
    // WS_POPUP, WS_BORDER and WS_SYSMENU are the defaults without a STYLE line; CAPTION adds
    // WS_CAPTION and FONT adds DS_SETFONT. Without DS_SETFONT a reader would not expect the point
    // size and the face.
    EXPECT_EQ(t->style, DWORD(WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION | DS_SETFONT));
    EXPECT_EQ(t->cdit, 2);
    EXPECT_EQ(t->x, 1);
    EXPECT_EQ(t->cy, 40);
    // After the fixed 18-byte header come 16-bit units: menu, class, title, then the font. The é
    // has to be a single unit here, not the bytes of the source text.
    const auto* w = reinterpret_cast<const WORD*>(b.data() + sizeof(DLGTEMPLATE));
    EXPECT_EQ(w[0], 0);                               // no menu
    EXPECT_EQ(w[1], 0);                               // the dialog class
    EXPECT_EQ(w[2], u'H');
    EXPECT_EQ(w[3], u'é');
    EXPECT_EQ(w[4], 0);
    EXPECT_EQ(w[5], 9);                               // point size, then the face
    EXPECT_EQ(w[6], u'F');
    // The first item starts on a 4-byte boundary after the face's terminator.
    const size_t offItem = (sizeof(DLGTEMPLATE) + 2 * (5 + 1 + 5) + 3) & ~size_t(3);
    // The 11 words are menu, class, three for the title, the point size and five for "Face" with
    // its terminator: 18 + 22 = 40, which is already a multiple of 4, so the first item starts at
    // 40.
    const auto* it = reinterpret_cast<const DLGITEMTEMPLATE*>(b.data() + offItem);
    // The number given in the source is joined to the defaults WS_CHILD and WS_VISIBLE; it does
    // not replace them.
    EXPECT_EQ(it->style, DWORD(WS_CHILD | WS_VISIBLE | 0x12));
    EXPECT_EQ(it->dwExtendedStyle, DWORD(WS_EX_CLIENTEDGE));
    EXPECT_EQ(it->id, 5);
    EXPECT_EQ(it->cy, 6);
    const auto* c = reinterpret_cast<const WORD*>(b.data() + offItem + sizeof(DLGITEMTEMPLATE));
    EXPECT_EQ(c[0], u'M');                            // a class by name
    // The push button's class is the BUTTON ordinal.
    const size_t offSecond = (offItem + sizeof(DLGITEMTEMPLATE) + 2 * (8 + 2 + 1) + 3) & ~size_t(3);
    // Behind the first item's header lie "MyClass" with 8 words, "x" with 2 and one word for the
    // size of the creation data: 40 + 18 + 22 = 80, again aligned.
    const auto* it2 = reinterpret_cast<const DLGITEMTEMPLATE*>(b.data() + offSecond);
    EXPECT_EQ(it2->style, DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON));
    EXPECT_EQ(it2->id, IDOK);
    const auto* c2 = reinterpret_cast<const WORD*>(b.data() + offSecond + sizeof(DLGITEMTEMPLATE));
    // 0xFFFF says that an ordinal follows in place of a class name; 0x0080 is the one for BUTTON.
    EXPECT_EQ(c2[0], 0xFFFF);
    EXPECT_EQ(c2[1], 0x0080);
    // The text keeps its ampersand; marking the mnemonic is left to the control.
    EXPECT_EQ(c2[2], u'&');
}

TEST_F(DialogTest, ShortcutStylesAddToTheirDefaults)
{
    struct ROW {
        const char* line;
        DWORD style;
    };
    // A named style is added to the keyword's defaults, and NOT takes a default away. The combo
    // box is the special case: CBS_SIMPLE is 1 and CBS_DROPDOWN is 2, so adding them would give 3,
    // CBS_DROPDOWNLIST. CBS_SIMPLE therefore counts only when the source names no type.
    const ROW rows[] = {
        {"COMBOBOX 1 0 0 9 9", DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_SIMPLE)},
        {"COMBOBOX 1 0 0 9 9 CBS_DROPDOWN | CBS_SORT", DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_SORT)},
        {"LTEXT \"a\" 1 0 0 9 9 SS_RIGHT | NOT WS_GROUP", DWORD(WS_CHILD | WS_VISIBLE | SS_RIGHT)},
        {"DEFPUSHBUTTON \"a\" 1 0 0 9 9 NOT WS_TABSTOP", DWORD(WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON)},
        {"PUSHBUTTON \"a\" 1 0 0 9 9 BS_DEFPUSHBUTTON", DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON)},
        {"EDITTEXT 1 0 0 9 9 ES_MULTILINE | WS_VSCROLL", DWORD(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE | WS_VSCROLL)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.line);
        const std::vector<uint8_t> b = DlgTestCompile(std::string("DIALOG 1 0 0 9 9\n") + row.line + "\nEND\n");
        ASSERT_FALSE(b.empty());
        // No caption, no font: the item follows the three empty arrays.
        const size_t offItem = (sizeof(DLGTEMPLATE) + 6 + 3) & ~size_t(3);
        // Each empty array is one zero word: 18 + 6 = 24, already on a 4-byte boundary. There is
        // no point size either, since without a FONT line no font data is written.
        EXPECT_EQ(reinterpret_cast<const DLGITEMTEMPLATE*>(b.data() + offItem)->style, row.style);
    }
}

TEST_F(DialogTest, BadSourcesAreRefusedWithTheLine)
{
    struct ROW {
        const char* name;
        const char* source;
        const char* message;
    };
    // The messages start with the name given to ResCompileDialogs and a line counted from 1. A
    // missing END is reported at the line of its DIALOG, not at the end of the text. In the last
    // row the two zeros are the style and the extended style, so 7 is the first value with no
    // place.
    const ROW rows[] = {
        {"unknown style", "DIALOG 1 0 0 10 10\nSTYLE WS_POPUP | WS_NOSUCH\nEND\n", "test:2: unknown style 'WS_NOSUCH'"},
        {"no end", "DIALOG 1 0 0 10 10\nLTEXT \"a\" 1 0 0 1 1\n", "test:1: DIALOG 1 has no END"},
        {"coordinate too large", "DIALOG 1 0 0 40000 10\nEND\n", "test:1: width 40000 is out of range"},
        {"open string", "DIALOG 1 0 0 10 10\nLTEXT \"a 1 0 0 1 1\nEND\n", "test:2: a text is not closed"},
        {"twice", "DIALOG 1 0 0 1 1\nEND\nDIALOG 1 0 0 1 1\nEND\n", "test:3: dialog 1 is given twice"},
        {"unknown control", "DIALOG 1 0 0 1 1\nSLIDER 1 0 0 1 1\nEND\n", "test:2: unknown control keyword 'SLIDER'"},
        {"outside", "LTEXT \"a\" 1 0 0 1 1\n", "test:1: 'LTEXT' outside a DIALOG block"},
        {"extra", "DIALOG 1 0 0 1 1\nPUSHBUTTON \"a\" 1 0 0 1 1 0 0 7\nEND\n", "test:2: unexpected '7'"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<RESDIALOG> dialogs;
        std::string strErrors;
        EXPECT_FALSE(ResCompileDialogs(row.source, "test", dialogs, strErrors));
        EXPECT_NE(strErrors.find(row.message), std::string::npos) << strErrors;
        // All or nothing: in the "twice" row the first dialog is correct, yet it must not be
        // handed out either.
        EXPECT_TRUE(dialogs.empty());
    }
}

TEST_F(DialogTest, ControlsSitAtTheirDialogUnitsInPixels)
{
    ASSERT_NE(Create(kNavTemplate), nullptr);
    // The base units follow from the template's font, measured here on our own.
    HDC hdc = CreateCompatibleDC(nullptr);
    LOGFONTA lf{};
    // Points to pixels, rounded: at 96 dpi it is (8 * 96 + 36) / 72 = 11, so the height is -11.
    // The minus sign asks for a character height rather than a cell height.
    lf.lfHeight = -(8 * GetDeviceCaps(hdc, LOGPIXELSY) + 36) / 72;
    std::strcpy(lf.lfFaceName, kFace);
    HFONT hFont = CreateFontIndirectA(&lf);
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    SIZE size{};
    TEXTMETRICA tm{};
    GetTextExtentPoint32A(hdc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
    GetTextMetricsA(hdc, &tm);
    // The old font goes back first, because a font still selected into a device context must not
    // be deleted.
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
    DeleteDC(hdc);
    // The average width of the 52 letters, rounded to the nearest pixel: for a width of 299 it is
    // 299 / 26 = 11, then (11 + 1) / 2 = 6, where the exact value is 5.75.
    const int cxBase = (size.cx / 26 + 1) / 2;
    const int cyBase = tm.tmHeight;
    // Stops here if the measuring failed, since base units of zero would make the comparisons
    // below meaningless.
    ASSERT_GT(cxBase, 3);
    ASSERT_GT(cyBase, 8);
    // Horizontal units are quarters of the base width, vertical ones eighths of the base height,
    // rounded to the nearest pixel. With a base height of 13, 7 units are (91 + 4) / 8 = 11
    // pixels.
    auto px = [](int n, int base, int div) { return (n * base + div / 2) / div; };

    const RECT rcEdit = ItemRect(101);
    EXPECT_EQ(rcEdit.left, px(40, cxBase, 4));
    EXPECT_EQ(rcEdit.top, px(7, cyBase, 8));
    EXPECT_EQ(rcEdit.right - rcEdit.left, px(100, cxBase, 4));
    EXPECT_EQ(rcEdit.bottom - rcEdit.top, px(12, cyBase, 8));
    const RECT rcOk = ItemRect(IDOK);
    EXPECT_EQ(rcOk.left, px(90, cxBase, 4));
    EXPECT_EQ(rcOk.top, px(100, cyBase, 8));
    RECT rcClient{};
    GetClientRect(m_hDlg, &rcClient);
    // The template's size is that of the client area; caption and frame come on top of it.
    EXPECT_EQ(rcClient.right, px(200, cxBase, 4));
    EXPECT_EQ(rcClient.bottom, px(120, cyBase, 8));
    RECT rcUnits{10, 20, 200, 120};
    ASSERT_TRUE(MapDialogRect(m_hDlg, &rcUnits));
    EXPECT_EQ(rcUnits.left, px(10, cxBase, 4));
    EXPECT_EQ(rcUnits.bottom, px(120, cyBase, 8));
    // Cleared first, so that the code read below can only come from the failing call.
    SetLastError(0);
    EXPECT_FALSE(MapDialogRect(m_hOwner, &rcUnits)) << "a window that is no dialog has no dialog units";
    EXPECT_EQ(GetLastError(), 1420u);
    EXPECT_FALSE(EndDialog(m_hOwner, 1));
    // The client area's origin lies at the template's position in the owner's client area.
    POINT ptClient{0, 0};
    ClientToScreen(m_hDlg, &ptClient);
    POINT ptOwner{px(10, cxBase, 4), px(20, cyBase, 8)};
    ClientToScreen(m_hOwner, &ptOwner);
    EXPECT_EQ(ptClient.x, ptOwner.x);
    EXPECT_EQ(ptClient.y, ptOwner.y);

    // Ids, texts, classes and styles come from the template; the controls use its font.
    char sz[64];
    GetWindowTextA(Item(105), sz, sizeof sz);
    EXPECT_STREQ(sz, "&Whole words");
    // Window class names are not case sensitive, so the comparison is not either.
    GetClassNameA(Item(101), sz, sizeof sz);
    EXPECT_STRCASEEQ(sz, "EDIT");
    EXPECT_EQ(DWORD(GetWindowLongA(Item(101), GWL_STYLE)),
              DWORD(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | kEsAutoHScroll));
    // The only edit field here without WS_TABSTOP, taken away by NOT in the template; the keyboard
    // tests rely on it.
    EXPECT_EQ(DWORD(GetWindowLongA(Item(106), GWL_STYLE)), DWORD(WS_CHILD | WS_VISIBLE | WS_BORDER));
    EXPECT_EQ(GetParent(Item(IDCANCEL)), m_hDlg);
    EXPECT_NE(SendMessageA(m_hDlg, WM_GETFONT, 0, 0), 0);
    GetWindowTextA(m_hDlg, sz, sizeof sz);
    EXPECT_STREQ(sz, "Navigation");
    EXPECT_EQ(GetWindow(m_hDlg, GW_OWNER), m_hOwner);
    EXPECT_FALSE(IsWindowVisible(m_hDlg)) << "a template without WS_VISIBLE is not shown";
}

TEST_F(DialogTest, TemplatesLoadByNumberFromTheResourceFile)
{
    ASSERT_TRUE(DlgTestUseResources(kNavTemplate));
    HRSRC hRes = FindResourceA(nullptr, MAKEINTRESOURCE(300), RT_DIALOG);
    ASSERT_NE(hRes, nullptr);
    // The text "#300" and the number 300 name the same resource and must give the same handle.
    EXPECT_EQ(FindResourceA(nullptr, "#300", RT_DIALOG), hRes);
    EXPECT_GT(SizeofResource(nullptr, hRes), sizeof(DLGTEMPLATE));
    m_hDlg = CreateDialogParamA(nullptr, MAKEINTRESOURCE(300), m_hOwner, &LogDlgProc, 77);
    ASSERT_NE(m_hDlg, nullptr);
    EXPECT_EQ(m_log.lInitParam, 77);
    EXPECT_NE(Item(104), nullptr);

    SetLastError(0);
    EXPECT_EQ(CreateDialogParamA(nullptr, MAKEINTRESOURCE(301), m_hOwner, &LogDlgProc, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
    // Where creating a dialog answers null, the modal call answers -1, a value the standard button
    // ids cannot be mistaken for.
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCE(301), m_hOwner, &LogDlgProc, 0), -1);
    // 300 exists, but not under this type, and the error has to tell that apart from a missing
    // number.
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCE(300), "RT_HELPINFO"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

TEST_F(DialogTest, DamagedTemplateIsRefused)
{
    // The template cut short in the middle of its controls, and one claiming more controls
    // than it holds.
    std::vector<uint8_t> b = DlgTestCompile(kNavTemplate);
    // Makes sure that the first 100 bytes really are a part and not the whole template.
    ASSERT_GT(b.size(), 100u);
    RESTEXT cut{400, {}};
    RESTEXT over{401, {}};
    // The first item starts at byte 80 and its header ends at 98, so 100 bytes stop after the
    // first word of its class. Each byte becomes two hex digits, the form in which the resource
    // image takes its data.
    for (size_t i = 0; i < 100; ++i) {
        char sz[3];
        std::snprintf(sz, sizeof sz, "%02X", b[i]);
        cut.strText += sz;
    }
    // The control count follows two 4-byte style fields, so this is its low byte: 9 controls
    // become 255. It is changed only after the cut copy was made, which keeps the two kinds of
    // damage apart.
    b[8] = 0xFF;                                     // cdit
    for (uint8_t x : b) {
        char sz[3];
        std::snprintf(sz, sizeof sz, "%02X", x);
        over.strText += sz;
    }
    // The image around the damaged templates is well formed, so loading the file succeeds and the
    // refusal has to come from reading the template.
    const std::vector<uint8_t> image = ResWriteImage({RESMODULE{kResDialogModule, {cut, over}}});
    const std::string strPath = TestHome() + "/damaged.qrs";
    FILE* f = std::fopen(strPath.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(image.data(), 1, image.size(), f);
    std::fclose(f);
    ASSERT_TRUE(WresUseFile(strPath.c_str()));
    for (int nId : {400, 401}) {
        SCOPED_TRACE(nId);
        SetLastError(0);
        EXPECT_EQ(CreateDialogParamA(nullptr, MAKEINTRESOURCE(nId), m_hOwner, &LogDlgProc, 0), nullptr);
        // Not the error for a missing name: the resource was found and its content refused.
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
    }
}

// --- Focus and the default button ----------------------------------------------------------------

TEST_F(DialogTest, InitDialogAnswerDecidesTheFirstFocus)
{
    ASSERT_NE(Create(kNavTemplate + ""), nullptr);
    ShowWindow(m_hDlg, SW_SHOW);
    // The label comes first in the template but is no tab stop, so the edit field is the first
    // choice.
    EXPECT_EQ(m_log.hInitFocusArg, Item(101)) << "WM_INITDIALOG names the first tab stop";
    EXPECT_EQ(GetFocus(), Item(101));
    // An edit field that gets the focus from the dialog is selected whole.
    SetDlgItemTextA(m_hDlg, 101, "abc");
    // Leaves an empty selection behind the first letter, so that the 0 to 3 found below can only
    // come from the focus moving back.
    SendMessageA(Item(101), EM_SETSEL, 1, 1);
    // With TRUE as lParam, wParam is the handle of the control to go to. The detour over the check
    // box is needed so that the field gets the focus anew.
    SendMessageA(m_hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(105)), TRUE);
    SendMessageA(m_hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(101)), TRUE);
    // Neither 0 nor 3, so an unanswered EM_GETSEL would show.
    DWORD dwStart = 9;
    DWORD dwEnd = 9;
    SendMessageA(Item(101), EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    EXPECT_EQ(dwStart, 0u);
    EXPECT_EQ(dwEnd, 3u);
    // Destroyed here because Create is about to overwrite m_hDlg.
    DestroyWindow(m_hDlg);

    m_log.bInitAnswer = FALSE;
    m_log.nInitFocusId = 105;
    ASSERT_NE(Create(kNavTemplate), nullptr);
    ShowWindow(m_hDlg, SW_SHOW);
    EXPECT_EQ(GetFocus(), Item(105)) << "FALSE keeps the focus where the dialog put it";
}

TEST_F(DialogTest, DefaultButtonComesFromTheTemplateAndFollowsTheFocus)
{
    ASSERT_NE(Create(kNavTemplate), nullptr);
    ShowWindow(m_hDlg, SW_SHOW);
    // The low word holds the id, the high word DC_HASDEFID to say that there is one.
    EXPECT_EQ(SendMessageA(m_hDlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    // The button kind sits in the low bits of the style, so the mask removes WS_TABSTOP and the
    // rest before comparing.
    auto type = [&](int nId) { return GetWindowLongA(Item(nId), GWL_STYLE) & BS_TYPEMASK; };

    SendMessageA(m_hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDCANCEL)), TRUE);
    EXPECT_EQ(GetFocus(), Item(IDCANCEL));
    EXPECT_EQ(type(IDCANCEL), BS_DEFPUSHBUTTON) << "the focused push button takes the border";
    EXPECT_EQ(type(IDOK), BS_PUSHBUTTON);
    SendMessageA(m_hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(101)), TRUE);
    EXPECT_EQ(type(IDCANCEL), BS_PUSHBUTTON) << "leaving the buttons gives it back";
    EXPECT_EQ(type(IDOK), BS_DEFPUSHBUTTON);

    // The focus is in the edit field now, so the border can move only because of this message.
    EXPECT_TRUE(SendMessageA(m_hDlg, DM_SETDEFID, IDCANCEL, 0));
    EXPECT_EQ(SendMessageA(m_hDlg, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
    EXPECT_EQ(type(IDCANCEL), BS_DEFPUSHBUTTON);
    EXPECT_EQ(type(IDOK), BS_PUSHBUTTON);
}

// --- The keyboard interface ----------------------------------------------------------------------

TEST_F(DialogTest, KeysMoveTheFocusAndPressButtons)
{
    ASSERT_NE(Create(kNavTemplate), nullptr);
    ShowWindow(m_hDlg, SW_SHOW);
    DlgTestPump(m_hDlg);
    CheckRadioButton(m_hDlg, 102, 104, 102);
    ASSERT_EQ(GetFocus(), Item(101));
    // Disabled so that the Tab rows below have to pass over it.
    EnableWindow(Item(105), FALSE);

    // The modifiers go down before the key and come up after it. The pump at the end lets the
    // dialog handle everything before the row is checked.
    auto press = [&](UINT vk, bool bShift = false, bool bAlt = false) {
        if (bShift)
            InputKeyDown(VK_SHIFT);
        if (bAlt)
            InputKeyDown(VK_MENU);
        InputKeyPress(vk);
        if (bAlt)
            InputKeyUp(VK_MENU);
        if (bShift)
            InputKeyUp(VK_SHIFT);
        DlgTestPump(m_hDlg);
    };
    struct ROW {
        const char* name;
        std::function<void()> act;
        int nFocus;                      // the control with the focus afterwards
        std::vector<std::pair<UINT, WPARAM>> commands;
    };
    // The rows build on one another: each starts with the focus the one before has left, so none
    // can be moved or run alone. Alt+N has two candidates, "&Name:" and "Gree&n"; from Cancel the
    // search wraps to the top and meets the label first. The label cannot take the focus and
    // passes it on to field 101 without a command.
    const std::vector<ROW> rows = {
        // Tab skips the radio buttons after the first of the group, the disabled check box and
        // the edit field without WS_TABSTOP, and wraps.
        {"tab to the group", [&] { press(VK_TAB); }, 102, {}},
        {"tab to OK", [&] { press(VK_TAB); }, IDOK, {}},
        {"tab to Cancel", [&] { press(VK_TAB); }, IDCANCEL, {}},
        {"tab wraps", [&] { press(VK_TAB); }, 101, {}},
        {"shift tab back", [&] { press(VK_TAB, true); }, IDCANCEL, {}},
        {"enter on a focused push button", [&] { press(VK_RETURN); }, IDCANCEL, {{IDCANCEL, BN_CLICKED}}},
        {"mnemonic of a label goes to its field", [&] { press('N', false, true); }, 101, {}},
        {"enter elsewhere is the default button", [&] { press(VK_RETURN); }, 101, {{IDOK, BN_CLICKED}}},
        {"escape is cancel", [&] { press(VK_ESCAPE); }, 101, {{IDCANCEL, BN_CLICKED}}},
        {"mnemonic of a radio button", [&] { press('B', false, true); }, 104, {{104, BN_CLICKED}}},
        {"down wraps in the group", [&] { press(VK_DOWN); }, 102, {{102, BN_CLICKED}}},
        {"up wraps back", [&] { press(VK_UP); }, 104, {{104, BN_CLICKED}}},
        {"up again", [&] { press(VK_UP); }, 103, {{103, BN_CLICKED}}},
        {"a plain letter on a button is a mnemonic", [&] { press('R'); }, 102, {{102, BN_CLICKED}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_log.commands.clear();
        row.act();
        EXPECT_EQ(GetFocus(), Item(row.nFocus));
        // The exact list is compared, so an extra or doubled click fails as well.
        EXPECT_EQ(m_log.commands, row.commands);
    }
    // The last row chose 102 after 103 had been checked, so the check mark must have moved with
    // the focus.
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, 102), UINT(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, 103), UINT(BST_UNCHECKED));
    // Letters typed into the edit field stay there.
    SendMessageA(m_hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(101)), TRUE);
    m_log.commands.clear();
    // Both letters are mnemonics, of Red and Blue, and the last row showed that a plain letter
    // works as one on a button. An edit field asks for characters itself, so here they must become
    // text.
    InputTypeText("rb");
    DlgTestPump(m_hDlg);
    char sz[16];
    GetDlgItemTextA(m_hDlg, 101, sz, sizeof sz);
    EXPECT_STREQ(sz, "rb");
    EXPECT_TRUE(m_log.commands.empty());
}

TEST_F(DialogTest, TabAndGroupOrderWithoutKeys)
{
    ASSERT_NE(Create(kNavTemplate), nullptr);
    ShowWindow(m_hDlg, SW_SHOW);
    // With no control to start from, forward gives the first tab stop and backward the last.
    EXPECT_EQ(GetNextDlgTabItem(m_hDlg, nullptr, FALSE), Item(101));
    EXPECT_EQ(GetNextDlgTabItem(m_hDlg, nullptr, TRUE), Item(IDCANCEL));
    // Control 106 lies between the two but has no WS_TABSTOP.
    EXPECT_EQ(GetNextDlgTabItem(m_hDlg, Item(105), FALSE), Item(IDOK));
    // The group runs from one WS_GROUP to the next: 102 opens it and 105 opens the following one,
    // so after 104 comes 102 again.
    EXPECT_EQ(GetNextDlgGroupItem(m_hDlg, Item(104), FALSE), Item(102));
    EXPECT_EQ(GetNextDlgGroupItem(m_hDlg, Item(102), TRUE), Item(104));
    ShowWindow(Item(103), SW_HIDE);
    EXPECT_EQ(GetNextDlgGroupItem(m_hDlg, Item(102), FALSE), Item(104)) << "hidden controls are skipped";
    // The next WS_GROUP is on OK. Moving within a group does not ask for WS_TABSTOP, so 106 counts
    // here although Tab passes it.
    EXPECT_EQ(GetNextDlgGroupItem(m_hDlg, Item(105), FALSE), Item(106)) << "a group of two";
    EXPECT_EQ(GetNextDlgGroupItem(m_hDlg, Item(106), FALSE), Item(105));
}

TEST_F(DialogTest, CloseIsCancelUnlessCancelIsDisabled)
{
    ASSERT_NE(Create(kNavTemplate), nullptr);
    SendMessageA(m_hDlg, WM_CLOSE, 0, 0);
    // Delivers the command even if closing has only posted it. The procedure logs it without
    // ending anything, so the same dialog serves for the second half.
    DlgTestPump(m_hDlg);
    EXPECT_EQ(m_log.commands, (std::vector<std::pair<UINT, WPARAM>>{{IDCANCEL, BN_CLICKED}}));
    m_log.commands.clear();
    EnableWindow(Item(IDCANCEL), FALSE);
    SendMessageA(m_hDlg, WM_CLOSE, 0, 0);
    DlgTestPump(m_hDlg);
    EXPECT_TRUE(m_log.commands.empty());
}

// --- Modal dialogs ---------------------------------------------------------------------------------

TEST_F(DialogTest, ModalDialogRunsItsOwnLoopAndAnswersEndDialogsCode)
{
    // m_hDlg stays null in the modal tests: the call below creates and destroys the dialog itself,
    // and TearDown has only the owner to remove.
    m_bytes = DlgTestCompile(kNavTemplate);
    m_log.bEndOnOkCancel = true;
    bool bOwnerDisabled = false;
    bool bShown = false;
    m_log.fnIdle = [&](HWND hDlg) {
        // Noted while the dialog runs, because the owner is enabled again by the time the call
        // returns.
        bOwnerDisabled = !IsWindowEnabled(m_hOwner);
        bShown = IsWindowVisible(hDlg) != FALSE;
        // Type into the field and press Enter, as a user would.
        InputTypeText("42");
        // The focus is in field 101, not on a button, so Enter presses the default button OK.
        InputKeyPress(VK_RETURN);
    };
    // The dialog starts from a handler of the outer loop, which goes on afterwards.
    INT_PTR nResult = 0;
    m_log.commands.clear();
    // A thread message starts the dialog from inside the loop below, so that the modal loop runs
    // nested in another.
    PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
    bool bSecondSeen = false;
    MSG msg;
    // Ends when the queue is empty, at the latest after 50 messages. It dispatches nothing and
    // only watches for the two thread messages.
    for (int i = 0; i < 50 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_APP) {
            nResult = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(m_bytes.data()), m_hOwner,
                                              &LogDlgProc, 0);
            // Posted after the dialog has ended; it is seen only if the modal loop has left the
            // outer one working.
            PostThreadMessageA(GetCurrentThreadId(), WM_APP + 1, 0, 0);
        }
        if (msg.message == WM_APP + 1)
            bSecondSeen = true;
    }
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(m_log.strAtOk, "42");
    EXPECT_TRUE(bOwnerDisabled);
    EXPECT_TRUE(bShown) << "shown when the queue first ran dry";
    EXPECT_TRUE(IsWindowEnabled(m_hOwner));
    EXPECT_TRUE(bSecondSeen) << "the outer loop goes on";
    EXPECT_EQ(m_log.commands, (std::vector<std::pair<UINT, WPARAM>>{{IDOK, BN_CLICKED}}));
    EXPECT_EQ(GetWindow(m_hOwner, GW_ENABLEDPOPUP), nullptr) << "the dialog is gone";
}

// The window that had the keyboard before a modal dialog has it again afterwards, whether the
// dialog ended by its buttons or by the owner's loop being told to quit.
TEST_F(DialogTest, TheKeyboardGoesBackToTheWindowThatHadItBeforeTheDialog)
{
    const HWND hEdit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, m_hOwner, nullptr,
                                       nullptr, nullptr);
    ASSERT_NE(hEdit, nullptr);
    SetFocus(hEdit);
    ASSERT_EQ(GetFocus(), hEdit);
    m_bytes = DlgTestCompile(kNavTemplate);
    m_log.bEndOnOkCancel = true;
    HWND hFocusInside = nullptr;
    m_log.fnIdle = [&](HWND) {
        hFocusInside = GetFocus();
        // Escape acts as Cancel, and LogDlgProc ends the dialog with that id.
        InputKeyPress(VK_ESCAPE);
    };
    const INT_PTR nResult = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(m_bytes.data()),
                                                    m_hOwner, &LogDlgProc, 0);
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_NE(hFocusInside, hEdit) << "the dialog had the keyboard while it ran";
    EXPECT_EQ(GetFocus(), hEdit);
    EXPECT_EQ(GetActiveWindow(), m_hOwner) << "the owner is the active window again";
    DestroyWindow(hEdit);
}

TEST_F(DialogTest, QuitEndsTheModalLoopAndReachesTheOuterOne)
{
    m_bytes = DlgTestCompile(kNavTemplate);
    m_log.bEndOnOkCancel = true;
    // Asks the thread to quit while the modal loop is the one reading the queue; EndDialog is not
    // called.
    m_log.fnIdle = [](HWND) { PostQuitMessage(5); };
    const INT_PTR nResult = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(m_bytes.data()),
                                                    m_hOwner, &LogDlgProc, 0);
    // No code was given through EndDialog, so the answer is 0, which is neither a button's id nor
    // the -1 of a failure.
    EXPECT_EQ(nResult, 0);
    EXPECT_TRUE(IsWindowEnabled(m_hOwner));
    MSG msg{};
    // The modal loop has taken WM_QUIT and must put it back with the same exit code, or the outer
    // loop would never hear of it. Removing it here also keeps it away from the pump in TearDown.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
}

// --- Item helpers ---------------------------------------------------------------------------------

TEST_F(DialogTest, ItemNumbersReadAndWrite)
{
    ASSERT_NE(Create(kNavTemplate), nullptr);
    struct ROW {
        const char* text;
        BOOL bSigned;
        BOOL bOk;
        UINT nValue;
    };
    // Blanks around the number are allowed, other characters after it are not. The large values
    // lie at the limits: 4294967295 is the last unsigned value that fits, 2147483648 is one too
    // many for a signed number, and -2147483648 just fits as 0x80000000.
    const ROW rows[] = {
        {"  42 ", FALSE, TRUE, 42},
        {"-5", TRUE, TRUE, UINT(-5)},
        {"-5", FALSE, FALSE, 0},
        {"12a", TRUE, FALSE, 0},
        {"", TRUE, FALSE, 0},
        {"4294967295", FALSE, TRUE, 4294967295u},
        {"4294967296", FALSE, FALSE, 0},
        {"2147483648", TRUE, FALSE, 0},
        {"-2147483648", TRUE, TRUE, 0x80000000u},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.text);
        SetDlgItemTextA(m_hDlg, 101, row.text);
        // Neither TRUE nor FALSE, so the check below shows that the call has written its answer. A
        // failure also gives the value 0, and only this flag tells it from a real 0.
        BOOL bOk = 2;
        EXPECT_EQ(GetDlgItemInt(m_hDlg, 101, &bOk, row.bSigned), row.nValue);
        EXPECT_EQ(bOk, row.bOk);
    }
    EXPECT_TRUE(SetDlgItemInt(m_hDlg, 101, UINT(-7), TRUE));
    char sz[16];
    GetDlgItemTextA(m_hDlg, 101, sz, sizeof sz);
    EXPECT_STREQ(sz, "-7");
    // The same 32 bits read without a sign: 4294967296 - 7 = 4294967289.
    SetDlgItemInt(m_hDlg, 101, UINT(-7), FALSE);
    GetDlgItemTextA(m_hDlg, 101, sz, sizeof sz);
    EXPECT_STREQ(sz, "4294967289");
}

TEST_F(DialogTest, RadioAndCheckButtonsByNumber)
{
    ASSERT_NE(Create(kNavTemplate), nullptr);
    EXPECT_TRUE(CheckRadioButton(m_hDlg, 102, 104, 103));
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, 102), UINT(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, 103), UINT(BST_CHECKED));
    // Checking one button of the range clears the others, so 103 has to lose its mark.
    EXPECT_TRUE(CheckRadioButton(m_hDlg, 102, 104, 104));
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, 103), UINT(BST_UNCHECKED));
    EXPECT_TRUE(CheckDlgButton(m_hDlg, 105, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, 105), UINT(BST_CHECKED));
    // No control has this number, so the call has to report failure.
    EXPECT_FALSE(CheckDlgButton(m_hDlg, 999, BST_CHECKED));
}

}  // namespace

// The shared script runs one step per idle dialog, on the dialogs of its own window and of a
// watched one, and cancels a dialog that outlives its steps.
TEST_F(DialogTest, ScriptRunsItsStepsOnModalDialogsAndCancelsOnceTheyRunOut)
{
    m_bytes = DlgTestCompile(kNavTemplate);
    // The steps only press buttons; it is LogDlgProc that ends the dialog, and only with this flag
    // set.
    m_log.bEndOnOkCancel = true;
    const auto run = [&](HWND hOwner) {
        return DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(m_bytes.data()), hOwner,
                                       &LogDlgProc, 0);
    };
    DlgTestScript script;
    script.Watch(m_hOwner);
    // One step runs per idle: the first dialog takes the first two, text and then OK, and the
    // second dialog takes the third, which does both at once.
    script.Set({[](HWND hDlg) { DlgTestScript::SetText(hDlg, 101, "first"); },
                [](HWND hDlg) { DlgTestScript::Press(hDlg, IDOK); },
                [](HWND hDlg) {
                    DlgTestScript::SetText(hDlg, 101, "second");
                    DlgTestScript::Press(hDlg, IDOK);
                }});
    EXPECT_EQ(run(script.Owner()), IDOK);
    EXPECT_EQ(m_log.strAtOk, "first");
    EXPECT_EQ(run(m_hOwner), IDOK) << "a watched window's dialogs run the next step";
    EXPECT_EQ(m_log.strAtOk, "second");
    EXPECT_EQ(script.StepsRun(), 3u);
    // One entry for each step run, not for each dialog, so two dialogs give three captions.
    EXPECT_EQ(script.Captions(), (std::vector<std::string>{"Navigation", "Navigation", "Navigation"}));
    // No step is left for this third dialog, so the script cancels it and counts one overrun
    // instead of letting the test hang.
    EXPECT_EQ(run(m_hOwner), IDCANCEL);
    EXPECT_EQ(script.Overruns(), 1);
}
