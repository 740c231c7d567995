// sizebox_test.cpp: a size chosen from the property bar's size box sets the size of what is typed
// next: the box filled as its list opens, the choice handed on by the bars' dispatcher, the text
// typed and formatted, and the size at the cursor read back.
#include "e2etest.h"

#include "bars/bartable.h"
#include "bars/propbar/propbar.h"
#include "cmdnumbers.h"
#include "engine/textstore.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "format/fonts/cursorstate.h"
#include "format/fonts/fontboxes.h"
#include "format/fonts/quickfont.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/win/winuser.h"

#include <string>

namespace {

std::vector<LONG> g_sizesSent;
int RecordSize(CQMToken* pToken)
{
    g_sizesSent.push_back(pToken->m_cParams > 0 ? pToken->GetParamMeasure(0) : -1);
    return 0;
}

class SizeBox : public EndToEnd {
protected:
    // The ascent of line i of the first page.
    static WORD LineAscent(DWORD i)
    {
    const DSPPAGE* pPage = PageRecord(0);
    if (pPage == nullptr || pPage->lineCount <= i)
        return 0;
    return E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine + i).ascent;
    }

};

TEST_F(SizeBox, ASizeChosenInTheBoxSizesTheTextTypedNext)
{
    // A first line at the document's 12 points.
    ASSERT_EQ(Typed("Small|"), 0);
    FormatDocument();
    // The box as the bar makes it: a drop-down combo box drawn by its owner.
    const HWND hBox = CreateWindowExA(0, "COMBOBOX", "",
                                      WS_POPUP | WS_VSCROLL | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0, 0,
                                      120, 240, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hBox, nullptr);
    BARCONTROL control;
    control.wCommand = kCmdPowerSize;
    control.wKind = kBarCtlCombo;
    control.hWnd = hBox;
    BARINFO bar{};
    BARNOTIFY n{};
    n.hdr.code = kBarnSubclass;
    n.wCommand = kCmdPowerSize;
    n.pControl = &control;
    ASSERT_EQ(BarDispatchNotify(&n, &bar, 0), 1);
    // Taken over, the box shows the size at the cursor.
    char szField[32] = {};
    GetWindowTextA(hBox, szField, sizeof szField);
    EXPECT_STREQ(szField, "12");
    // Its list opens filled; 24 is chosen.
    n.hdr.code = kBarnComboOpen;
    ASSERT_EQ(BarDispatchNotify(&n, &bar, 0), 1);
    const LRESULT i24 = SendMessageA(hBox, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("24"));
    ASSERT_NE(i24, CB_ERR);
    EXPECT_EQ(SendMessageA(hBox, CB_GETCURSEL, 0, 0), SendMessageA(hBox, CB_FINDSTRINGEXACT, WPARAM(-1),
                                                                    reinterpret_cast<LPARAM>("12")))
        << "the size at the cursor is selected";
    SendMessageA(hBox, CB_SETCURSEL, WPARAM(i24), 0);
    n.hdr.code = kBarnComboPick;
    EXPECT_EQ(BarDispatchNotify(&n, &bar, 0), 1);
    ASSERT_EQ(Typed("Large"), 0);
    FormatDocument();
    // The line typed after the choice stands at twice the size.
    ASSERT_GT(LineAscent(0), 0);
    EXPECT_GE(LineAscent(1), LineAscent(0) * 19 / 10);
    EXPECT_LE(LineAscent(1), LineAscent(0) * 21 / 10);
    // The box follows the cursor on its next refresh.
    BARCTLINFO info{};
    info.wCommand = kCmdPowerSize;
    info.wKind = kBarCtlCombo;
    info.hWnd = hBox;
    EXPECT_EQ(FntRefreshComboText(&bar, 0, &info), kCmdFontDlg);
    DestroyWindow(hBox);
}

}  // namespace
