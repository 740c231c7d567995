// settingseams.h: the conversion service's code-page record and its dialog, as the CodePage
// commands use them, until the service's code-page set-up is built.
#pragma once

#include "platform/win/wintypes.h"

// The code pages the conversion service uses: which are given (bits 0x1 DOS, 0x2 Windows, 0x4
// input file, 0x8 output file) and the four 16-bit code pages in that order.
enum : DWORD {
    kWcvtPageDos = 0x1,
    kWcvtPageWindows = 0x2,
    kWcvtPageInput = 0x4,
    kWcvtPageOutput = 0x8,
};
struct WCVTCODEPAGES {
    DWORD dwMask;
    WORD awPages[4];
};
// The service's record, and what its dialog answers; tests set them.
struct WCVTSEAMS {
    WCVTCODEPAGES current;     // what WcvtSetupCodepages stored last
    WCVTCODEPAGES dialog;      // what the dialog gives back (its mask 0: cancelled)
    int cSetups;               // calls of WcvtSetupCodepages
};
extern WCVTSEAMS g_wcvtSeams;

// SEAM: the service's current code pages (all four, mask 0xF); records the call.
void WcvtGetCodepages(WCVTCODEPAGES* pPages);
// SEAM: takes the pages whose mask bit is set into the service's record; records the mask.
void WcvtSetupCodepages(const WCVTCODEPAGES* pPages);
// SEAM: the service's code-page dialog over the record: copies g_wcvtSeams.dialog into it and
// answers its mask; records the call.
DWORD WcvtSetupCodepagesDialog(HWND hWndOwner, WCVTCODEPAGES* pPages);
