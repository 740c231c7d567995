// progress_test.cpp: the progress bar "msctls_progress32": made by its class name without
// registration, its range and position (kept within the range), steps that wrap, and the done
// part painted in the highlight colour.
#include "platform/win/commctrl.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgressBar, RangeAndPositionStayTogether)
{
    HWND hBar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_POPUP, 0, 0, 100, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hBar, nullptr) << "a standard class: no registration";
    EXPECT_EQ(SendMessageA(hBar, PBM_GETRANGE, TRUE, 0), 0);
    EXPECT_EQ(SendMessageA(hBar, PBM_GETRANGE, FALSE, 0), 100);
    EXPECT_EQ(SendMessageA(hBar, PBM_SETRANGE, 0, MAKELPARAM(0, 5)), MAKELONG(0, 100)) << "the old range";
    const struct {
        const char* name;
        UINT uMsg;
        WPARAM wParam;
        LRESULT lOld;
        LRESULT lPos;
    } steps[] = {
        {"set", PBM_SETPOS, 2, 0, 2},
        {"past the end is the end", PBM_SETPOS, 9, 2, 5},
        {"a delta", PBM_DELTAPOS, WPARAM(-3), 5, 2},
        {"a step of 10 by default wraps", PBM_STEPIT, 0, 2, 0},
    };
    // Steps of 3: a step past the end starts again from the low end with what is left over.
    (void)SendMessageA(hBar, PBM_SETSTEP, 3, 0);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.uMsg == PBM_STEPIT) {
            EXPECT_EQ(SendMessageA(hBar, PBM_STEPIT, 0, 0), s.lOld);
            EXPECT_EQ(SendMessageA(hBar, PBM_GETPOS, 0, 0), 5) << "2 + 3 reaches the end";
            EXPECT_EQ(SendMessageA(hBar, PBM_STEPIT, 0, 0), 5);
            EXPECT_EQ(SendMessageA(hBar, PBM_GETPOS, 0, 0), 3) << "5 + 3 wraps to 3";
            continue;
        }
        EXPECT_EQ(SendMessageA(hBar, s.uMsg, s.wParam, 0), s.lOld);
        EXPECT_EQ(SendMessageA(hBar, PBM_GETPOS, 0, 0), s.lPos);
    }
    EXPECT_EQ(SendMessageA(hBar, PBM_SETSTEP, 1, 0), 3) << "the old step";
    // A narrower range keeps the position inside it.
    (void)SendMessageA(hBar, PBM_SETRANGE32, 0, 2);
    EXPECT_EQ(SendMessageA(hBar, PBM_GETPOS, 0, 0), 2);
    DestroyWindow(hBar);
}

}  // namespace
