// panepixels.h: a document pane's pixels for the started-program tests that compare what an
// edit's own update left on the screen with a repaint of the whole pane.
#pragma once

#include "display/driver/drivers.h"
#include "engine/markers.h"
#include "format/markgoto.h"
#include "platform/win/caret.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <vector>

// The pane's pixels as they stand, caret hidden: what the screen shows.
inline std::vector<COLORREF> E2EPanePixels(HWND hPane)
{
    RECT rc{};
    GetClientRect(hPane, &rc);
    std::vector<COLORREF> v;
    v.reserve(size_t(rc.right) * size_t(rc.bottom));
    HideCaret(hPane);
    HDC hdc = GetDC(hPane);
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right; ++x)
            v.push_back(GetPixel(hdc, x, y));
    ReleaseDC(hPane, hdc);
    ShowCaret(hPane);
    return v;
}

// The pane painted whole afresh, the document first laid out anew to its end when fLayOutFirst
// (the insertion point kept). The pane is painted over with a colour no drawing uses first: what
// the repaint leaves of it, and so what an earlier drawing left, shows as unlike the screen too.
inline std::vector<COLORREF> E2EPaneRepainted(HWND hPane, bool fLayOutFirst)
{
    if (fLayOutFirst) {
        const BYTE hBack = EngMarkHere();
        (void)EngFormatToPage(0xFFFE);
        EngMarkGoto(hBack);
        EngMarkFree(hBack);
    }
    RECT rc{};
    GetClientRect(hPane, &rc);
    HDC hdc = GetDC(hPane);
    HBRUSH hbr = CreateSolidBrush(RGB(0xFF, 0x00, 0xFF));
    (void)FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
    ReleaseDC(hPane, hdc);
    InvalidateRect(hPane, nullptr, TRUE);
    UpdateWindow(hPane);
    return E2EPanePixels(hPane);
}

// How many pixels of two pictures of a pane cx wide differ, and the first and last rows and
// columns where they do (-1 when none).
struct E2EUNLIKE {
    size_t c = 0;
    int yFirst = -1, yLast = -1, xFirst = -1, xLast = -1;
};

inline E2EUNLIKE E2EPaneUnlike(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int cx)
{
    E2EUNLIKE u;
    u.c = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i])
            continue;
        ++u.c;
        const int y = cx > 0 ? int(i / size_t(cx)) : 0;
        const int x = cx > 0 ? int(i % size_t(cx)) : 0;
        u.yFirst = u.yFirst < 0 ? y : u.yFirst;
        u.yLast = y;
        u.xFirst = u.xFirst < 0 || x < u.xFirst ? x : u.xFirst;
        u.xLast = x > u.xLast ? x : u.xLast;
    }
    return u;
}
