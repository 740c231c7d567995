// wcvt.h: the maker's conversion service, as far as picked files are detected by it.
#pragma once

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
