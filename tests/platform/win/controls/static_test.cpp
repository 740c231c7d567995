// static_test.cpp: the static control: its drawn label, clicks with and without SS_NOTIFY,
// and images set with STM_SETIMAGE.
#include "ctltest.h"

namespace {

using StaticTest = CtlTest;

TEST_F(StaticTest, LabelShowsItsTextAndGreysWhenDisabled)
{
    HWND h = Make("STATIC", "WWW", SS_LEFT, 5, 10, 10, 100, 20);
    EXPECT_GT(CountPixels(h, CtlIsDark), 20);
    // Disabled text is drawn in the grey text colour: nothing stays black, but it shows.
    EnableWindow(h, FALSE);
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(CountPixels(h, CtlIsDark), 0);
    // Any colour but the face counts here, because the check for dark pixels can no longer see the
    // greyed text.
    EXPECT_GT(CountPixels(h, [&](COLORREF cr) { return cr != crFace; }), 20);
}

TEST_F(StaticTest, LabelsAndFieldsAlignTheirText)
{
    struct ROW {
        const char* name;
        const char* cls;
        DWORD dwStyle;
        int nThird;   // the third of the width that holds the text
    };
    // Each control is 240 pixels wide, so a third is 80 pixels and "WW" fits inside one. Centred
    // text lies around x = 120, within 80..160, which is third 1.
    const ROW rows[] = {
        {"static left", "STATIC", SS_LEFT, 0},
        {"static centre", "STATIC", SS_CENTER, 1},
        {"static right", "STATIC", SS_RIGHT, 2},
        {"edit left", "EDIT", ES_LEFT | ES_AUTOHSCROLL, 0},
        {"edit centre", "EDIT", ES_CENTER | ES_AUTOHSCROLL, 1},
        {"edit right", "EDIT", ES_RIGHT | ES_AUTOHSCROLL, 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND h = Make(row.cls, "WW", row.dwStyle, 3, 10, 10, 240, 20);
        const std::vector<long> thirds = DarkThirds(h);
        for (int k = 0; k < 3; ++k) {
            if (k == row.nThird) {
                EXPECT_GT(thirds[static_cast<size_t>(k)], 10) << "third " << k;
            } else {
                // Exactly 0 is expected, so a border or a caret drawn dark in another third would
                // fail the row as well as misplaced text.
                EXPECT_EQ(thirds[static_cast<size_t>(k)], 0) << "third " << k;
            }
        }
        // Every row uses the same place and the same id, so the control has to go before the next
        // one is made there.
        DestroyWindow(h);
    }
}

TEST_F(StaticTest, ParentChoosesColoursThroughCtlColor)
{
    HWND h = Make("STATIC", "WWW", SS_LEFT, 5, 10, 10, 100, 20);
    HBRUSH hbr = CreateSolidBrush(RGB(250, 200, 0));
    // The brush must be in place before CountPixels paints the control, since the parent hands it
    // over while the painting is going on. The list of asked messages is emptied first so that its
    // front belongs to this control.
    CtlColorAnswer() = hbr;
    CtlColorAsked().clear();
    RECT rc{};
    GetClientRect(h, &rc);
    const long nBack = CountPixels(h, [](COLORREF cr) { return cr == RGB(250, 200, 0); });
    // The parent's brush fills what the text leaves, and its text colour draws the text.
    EXPECT_GT(nBack, rc.right * rc.bottom / 2);
    // The background (250, 200, 0) has no blue and much red, so it fails both halves of this test
    // and only pixels of the text are counted.
    EXPECT_GT(CountPixels(h, [](COLORREF cr) { return GetBValue(cr) > 150 && GetRValue(cr) < 100; }), 10);
    ASSERT_FALSE(CtlColorAsked().empty());
    EXPECT_EQ(CtlColorAsked().front(), static_cast<UINT>(WM_CTLCOLORSTATIC));
    // The window goes before the brush, so that it cannot be painted again with a brush already
    // deleted.
    DestroyWindow(h);
    DeleteObject(hbr);
}

TEST_F(StaticTest, PrefixUnderlinesUnlessNoPrefix)
{
    // "&_" underlines the '_'... the underline of "&W" adds pixels below the letter's foot.
    HWND hPrefix = Make("STATIC", "&W", SS_LEFT, 1, 10, 10, 60, 20);
    HWND hPlain = Make("STATIC", "W", SS_LEFT, 2, 10, 40, 60, 20);
    HWND hNoPrefix = Make("STATIC", "&W", SS_LEFT | SS_NOPREFIX, 3, 10, 70, 60, 20);
    // All three labels have the same size and the same letter W, so a difference in dark pixels
    // can come only from the underline or from a drawn '&'.
    const long nPrefix = CountPixels(hPrefix, CtlIsDark);
    const long nPlain = CountPixels(hPlain, CtlIsDark);
    EXPECT_GT(nPrefix, nPlain);          // the underline
    EXPECT_GT(CountPixels(hNoPrefix, CtlIsDark), nPlain);   // the '&' itself
}

TEST_F(StaticTest, ClicksNotifyOnlyWithNotifyStyle)
{
    HWND hQuiet = Make("STATIC", "quiet", SS_LEFT, 1, 10, 10, 100, 20);
    HWND hNotify = Make("STATIC", "notify", SS_LEFT | SS_NOTIFY, 2, 10, 40, 100, 20);
    Pump();
    CtlNotes().clear();
    Click(hQuiet);
    Click(hNotify);
    EXPECT_EQ(Count(1, STN_CLICKED), 0);
    // The whole list is compared, so a second note from the one click would fail too.
    EXPECT_EQ(Codes(2), std::vector<UINT>{STN_CLICKED});
    EXPECT_EQ(SendMessageA(hQuiet, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, SetImageAnswersThePreviousImageOfTheRightKind)
{
    HWND h = Make("STATIC", "", SS_BITMAP | SS_REALSIZEIMAGE, 1, 10, 10, 40, 40);
    // The bitmaps get no defined contents, which is enough here because only their handles are
    // compared.
    HBITMAP hbm1 = CreateBitmap(8, 8, 1, 32, nullptr);
    HBITMAP hbm2 = CreateBitmap(8, 8, 1, 32, nullptr);
    EXPECT_EQ(SendMessageA(h, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hbm1)), 0);
    EXPECT_EQ(SendMessageA(h, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hbm2)),
              reinterpret_cast<LRESULT>(hbm1));
    EXPECT_EQ(SendMessageA(h, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(hbm2));
    // An icon does not go into a bitmap static.
    EXPECT_EQ(SendMessageA(h, STM_SETIMAGE, IMAGE_ICON, 1), 0);
    EXPECT_EQ(SendMessageA(h, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(hbm2));
    // The test made both bitmaps and deletes them itself, after the control that refers to one of
    // them is gone.
    DestroyWindow(h);
    DeleteObject(hbm1);
    DeleteObject(hbm2);
}

TEST_F(StaticTest, BitmapIsDrawnAtTheOrigin)
{
    HWND h = Make("STATIC", "", SS_BITMAP | SS_REALSIZEIMAGE, 1, 10, 10, 40, 40);
    HDC hdcScreen = GetDC(nullptr);
    // The bitmap is made to match the screen DC because a new memory DC holds a one-bit bitmap,
    // and a bitmap made to match that would lose the red.
    HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, 10, 10);
    ReleaseDC(nullptr, hdcScreen);
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    const RECT rc{0, 0, 10, 10};
    HBRUSH hbr = CreateSolidBrush(RGB(200, 10, 30));
    FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
    // The bitmap is taken out of the DC before the DC is deleted and before the control gets it,
    // since a bitmap can be selected into only one DC at a time.
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
    SendMessageA(h, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hbm));
    // 10 x 10 pixels make 100. An exact count shows that the picture is neither stretched to the
    // 40 x 40 control nor cut off.
    EXPECT_EQ(CountPixels(h, [](COLORREF cr) { return cr == RGB(200, 10, 30); }), 100);
    DestroyWindow(h);
    DeleteObject(hbm);
}

}  // namespace
