// aboutbox.h: the maker's utility library's About box.
#pragma once

#include "platform/win/winuser.h"

// What the box shows: a caption and two texts of the language resource library and a version
// text, in the box's rectangle (screen pixels: left, top, width, height).
struct WABOUTREC {
    UINT cbSize;               // sizeof(WABOUTREC)
    HWND hWndOwner;
    UINT idsCaption;
    UINT idsText1;
    UINT idsText2;
    LPCSTR pszVersion;         // may be empty
    RECT rcBox;                // left, top, width and height

};

// Controls of the box.
inline constexpr int kAboutIdText1 = 101;
inline constexpr int kAboutIdText2 = 102;
inline constexpr int kAboutIdVersion = 103;

// Shows the box modally until it is closed; IDOK, or -1 for a record of another size or a box
// that cannot be made.
INT_PTR WAboutBox(const WABOUTREC* pRec);
