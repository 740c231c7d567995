// wcvt.h: the maker's conversion service: the formats it tells files apart by, and its code-page
// set-up. The program's 8-bit texts are UTF-8, so a code page needs no tables; the library keeps
// which code pages were set up and for what.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Formats of the conversion service that the program tells apart.
enum : int {
    kWcvtUnknown = 0,
    kWcvtPng = 300,
    kWcvtJpeg = 301,
    kWcvtBmp = 302,
    kWcvtGif = 303,
    kWcvtWave = 417,           // a sound clip
    kWcvtMidi = 419,           // a sound clip
    kWcvtText = 420,
    kWcvtRtf = 421,
    kWcvtHtml = 424,
};

// The format of the file of that name; kWcvtUnknown when it cannot be told.
[[nodiscard]] int WcvtDetectFileFormat(LPCSTR pszFileName);

// Sets up the conversion of a code page for a use (2: the keyboard's characters) with its
// parameters; 0 on success, 1 for code page 0.
int WcvtSetCodepage(UINT uCodePage, int nUse, DWORD dwParams);
// The code page last set up for a use, 0 when none was.
[[nodiscard]] UINT WcvtCodepageInUse(int nUse);
// Forgets every set-up (tests).
void WcvtReset();

// One character of a code page (set up with WcvtSetCodepage) as a document character. The
// window layer delivers every key as one Unicode character whatever the code page, so every
// code page converts as TpiAnsiToQm does.
[[nodiscard]] WCHAR16 WcvtNtvToQm(UINT uCodePage, UINT uChar);
