// menulibrary.h: the menu library's drawing tables for owner-drawn menu items: the menu font,
// its text height, the check mark's size and an item's height, set up once for the process.
#pragma once

#include "platform/win/wintypes.h"

struct BARMENULIBRARY {
    BOOL fReady = FALSE;
    HFONT hMenuFont = nullptr;   // the system's menu font (kept for the process)
    int cyText = 0;              // the menu font's height with its leading
    int cxCheck = 0;             // the check mark's box
    int cyCheck = 0;
    int cyItem = 0;              // an owner-drawn item's height: the taller of text and check
};
extern BARMENULIBRARY g_barMenuLibrary;

// Sets up the tables once; TRUE when they are (again) ready, FALSE when the menu font cannot be
// had (the tables stay unset and a later call tries again).
[[nodiscard]] BOOL BarMenuLibraryInit();
// Tests: while set, BarMenuLibraryInit answers FALSE (ready or not) as when the font cannot be made.
extern bool g_fBarMenuLibraryFails;
