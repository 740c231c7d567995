// msgboxinit_test.cpp: the message box record built from a text, a caption and a style.
#include "dialogs/21/dlgseams.h"

#include "platform/win/msgbox.h"

#include <gtest/gtest.h>

namespace {

TEST(MsgBoxInit, TakesTextCaptionStyleAndOwner)
{
    struct ROW {
        const char* name;
        HWND hOwner;
    };
    const ROW rows[] = {
        {"no owner window", nullptr},
        {"an owner window", reinterpret_cast<HWND>(0x1234)},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The record starts with values that differ from the ones expected, so a field the call
        // fails to write keeps "old", 0 or 0x99 and its check fails. The row without an owner thus
        // shows that a null owner replaces the old one.
        DLGMSGBOX box{"old", "old", 0, reinterpret_cast<HWND>(0x99)};
        DlgMsgBoxInitTextCaption(&box, "Text", "Caption", MB_YESNO | MB_ICONQUESTION, r.hOwner);
        EXPECT_STREQ(box.pszText, "Text");
        EXPECT_STREQ(box.pszCaption, "Caption");
        EXPECT_EQ(box.uStyle, UINT(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(box.hWndOwner, r.hOwner);
    }
}

}  // namespace
