// sheetkeys_test.cpp: the property sheets run in the started program: the navigation and editing
// keys typed in a page's field stay in the sheet (the document's keyboard took them while a sheet
// ran, deleting and moving in the text behind it), and the sheet's window is a captioned pop-up
// with its title, so the desktop gives it a title bar.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/senders.h"
#include "dialogs/23/tblcreatedlg.h"
#include "dialogs/23/tbllinefill.h"
#include "engine/textstore.h"
#include "frame/docwndinfo.h"
#include "frame/startedapp.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "support/dlgsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {



// What the sheet's window showed while it ran.
struct SHEETSEEN {
    HWND hFocus = nullptr;        // the field the keys went to
    bool fFocusInSheet = false;   // that field is the sheet's
    DWORD dwStyle = 0;
    std::string strTitle;
};

struct SHEETCASE {
    const char* pszName;
    WORD wCommand;                // the menu command that opens the sheet
    bool fInTable;                // the sheet works on a table's cells
};

const SHEETCASE kSheets[] = {
    {"paragraph border/fill", kCmdParagraphBorderDlg, false},
    {"table lines/fill", kCmdTableLineFillDlg, true},
    {"table format", kCmdTableFormatDlg, true},
};

class SheetKeysTest : public ::testing::TestWithParam<SHEETCASE> {
protected:
    CBootResources m_boot;

    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        PlatMsgBoxReset();
    }
    void TearDown() override
    {
        PlatMsgBoxReset();
        WresReset();
    }

    static void Type(const char* psz) { ASSERT_TRUE(StartedAppType(psz)) << "a document window takes the typing"; }
    // Insert > Table with the dialog's opening values.
    static void InsertTable()
    {
        DlgTestScript script;
        script.Set({[](HWND h) { DlgTestScript::Press(h, IDOK); }});
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdTableCreateNewDlg, 0);
        StartedAppDrain();
        EXPECT_EQ(script.StepsRun(), 1u) << "the Create Table dialog ran";
    }
    // Opens the sheet from its menu command, presses the editing and navigation keys in the
    // field that has the focus, then Cancel.
    static SHEETSEEN RunSheetWithKeys(WORD wCommand)
    {
        SHEETSEEN seen;
        DlgTestScript script;
        script.Set({[&](HWND hSheet) {
                        seen.hFocus = GetFocus();
                        seen.fFocusInSheet = seen.hFocus != nullptr && IsChild(hSheet, seen.hFocus);
                        seen.dwStyle = DWORD(GetWindowLongA(hSheet, GWL_STYLE));
                        char sz[256] = "";
                        (void)GetWindowTextA(hSheet, sz, int(sizeof sz));
                        seen.strTitle = sz;
                        for (const WPARAM vk : {VK_BACK, VK_DELETE, VK_LEFT, VK_HOME, VK_UP}) {
                            PostMessageA(seen.hFocus, WM_KEYDOWN, vk, 1);
                            PostMessageA(seen.hFocus, WM_KEYUP, vk, 1);
                        }
                        PostMessageA(hSheet, WM_NULL, 0, 0);
                    },
                    [](HWND hSheet) { DlgTestScript::Press(hSheet, IDCANCEL); }});
        SendMessageA(g_hWndMain, WM_COMMAND, wCommand, 0);
        StartedAppDrain();
        EXPECT_EQ(script.StepsRun(), 2u) << "the sheet ran";
        return seen;
    }
};

TEST_P(SheetKeysTest, KeysTypedInTheFieldsStayInTheSheetWhoseWindowHasItsTitleBar)
{
    const SHEETCASE& c = GetParam();
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    StartedAppDrain();
    if (c.fInTable)
        InsertTable();
    Type("abcd");
    StartedAppDrain();
    const std::vector<BYTE> before = StartedAppRawText();
    const std::string lettersBefore = StartedAppLetters();
    const DWORD dwCursor = EngTextCursorOffset();
    ASSERT_GT(dwCursor, 0u);

    const SHEETSEEN seen = RunSheetWithKeys(c.wCommand);

    EXPECT_TRUE(seen.fFocusInSheet) << "a field of the sheet had the focus";
    EXPECT_EQ(StartedAppRawText(), before) << "Backspace and Delete in the sheet deleted nothing of the text";
    EXPECT_EQ(EngTextCursorOffset(), dwCursor) << "Left, Home and Up in the sheet left the cursor where it was";
    // The keyboard is the document's again once the sheet is gone.
    Type("e");
    StartedAppDrain();
    const std::string lettersAfter = StartedAppLetters();
    EXPECT_EQ(lettersAfter.size(), lettersBefore.size() + 1) << "typing after the sheet reaches the text";
    EXPECT_NE(lettersAfter.find("abcde"), std::string::npos) << "after the letters typed before it";

    // The window is a pop-up with a caption and the sheet's title, which the desktop's title bar shows.
    EXPECT_EQ(seen.dwStyle & WS_CAPTION, DWORD(WS_CAPTION)) << "the desktop draws a title bar only for a caption";
    EXPECT_NE(seen.dwStyle & WS_POPUP, 0u);
    EXPECT_NE(seen.dwStyle & WS_SYSMENU, 0u) << "the title bar has its close box";
    EXPECT_EQ(seen.dwStyle & WS_CHILD, 0u);
    EXPECT_FALSE(seen.strTitle.empty()) << "the title bar shows the sheet's title";
    if (c.wCommand == kCmdParagraphBorderDlg) {
        EXPECT_EQ(seen.strTitle, "Paragraph Border/Fill");
    }
    if (c.wCommand == kCmdTableLineFillDlg) {
        LPSTR psz = WresLoadString(kWresModuleLanguage, kIdsTlfCaption);
        ASSERT_NE(psz, nullptr);
        EXPECT_EQ(seen.strTitle, psz);
        WresFreeString(psz);
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetKeysTest, ::testing::ValuesIn(kSheets),
                         [](const ::testing::TestParamInfo<SHEETCASE>& info) {
                             std::string s;
                             for (const char* p = info.param.pszName; *p != '\0'; ++p)
                                 if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))
                                     s += *p;
                             return s;
                         });

}  // namespace
