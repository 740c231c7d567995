// cursor_test.cpp: standard cursors and icons as identifiers, the current shape, the display
// count, the clip rectangle and the record of beeps.
#include "platform/win/cursor.h"

#include "platform/win/msgbox.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

namespace {

class Cursor : public ::testing::Test {
protected:
    void SetUp() override { PlatCursorReset(); }
    void TearDown() override { PlatCursorReset(); }
};

TEST_F(Cursor, StandardCursorsLoadAsDistinctSharedHandles)
{
    struct ROW {
        const char* name;
        LPCSTR id;
    };
    const ROW rows[] = {
        {"arrow", IDC_ARROW}, {"ibeam", IDC_IBEAM}, {"wait", IDC_WAIT}, {"cross", IDC_CROSS},
        {"size all", IDC_SIZEALL}, {"size ns", IDC_SIZENS}, {"size we", IDC_SIZEWE},
        {"size nwse", IDC_SIZENWSE}, {"size nesw", IDC_SIZENESW}, {"no", IDC_NO}, {"hand", IDC_HAND},
        {"app starting", IDC_APPSTARTING}, {"up arrow", IDC_UPARROW},
    };
    std::vector<HCURSOR> seen;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        HCURSOR h = LoadCursorA(nullptr, r.id);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(LoadCursorA(nullptr, r.id), h) << "the same cursor twice is one handle";
        EXPECT_EQ(PlatCursorStdId(h), reinterpret_cast<UINT_PTR>(r.id));
        for (HCURSOR hOther : seen)
            EXPECT_NE(h, hOther);
        seen.push_back(h);
    }
    SetLastError(0);
    EXPECT_EQ(LoadCursorA(nullptr, QM_STDRES(32647)), nullptr);
    EXPECT_EQ(GetLastError(), 1814u);
    EXPECT_EQ(LoadCursorA(nullptr, "NOSUCHCURSOR"), nullptr);
    EXPECT_NE(LoadIconA(nullptr, IDI_QUESTION), nullptr);
    EXPECT_EQ(PlatCursorStdId(LoadIconA(nullptr, IDI_QUESTION)), 0u) << "an icon is no cursor";
}

TEST_F(Cursor, SetCursorAnswersThePreviousAndShowCursorCounts)
{
    HCURSOR hArrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR hWait = LoadCursorA(nullptr, IDC_WAIT);
    EXPECT_EQ(SetCursor(hWait), hArrow);
    EXPECT_EQ(SetCursor(nullptr), hWait);
    EXPECT_EQ(GetCursor(), nullptr);
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
}

TEST_F(Cursor, ClipDefaultsToTheScreen)
{
    RECT rc{};
    ASSERT_TRUE(GetClipCursor(&rc));
    EXPECT_EQ(rc.right, GetSystemMetrics(SM_CXSCREEN));
    const RECT rcClip{10, 20, 110, 220};
    ASSERT_TRUE(ClipCursor(&rcClip));
    ASSERT_TRUE(GetClipCursor(&rc));
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.bottom, 220);
    const RECT rcEmpty{5, 5, 5, 9};
    EXPECT_FALSE(ClipCursor(&rcEmpty));
}

TEST_F(Cursor, BeepsAreRecordedInOrder)
{
    MessageBeep(MB_OK);
    MessageBeep(0xFFFFFFFF);
    MessageBeep(MB_ICONERROR);
    const std::vector<UINT> beeps = PlatBeeps();
    ASSERT_EQ(beeps.size(), 3u);
    EXPECT_EQ(beeps[0], static_cast<UINT>(MB_OK));
    EXPECT_EQ(beeps[1], 0xFFFFFFFFu);
    EXPECT_EQ(beeps[2], static_cast<UINT>(MB_ICONHAND));
}

}  // namespace
