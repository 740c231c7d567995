// scanseams.h: the scanner connection that the File menu's scanner commands use, until the
// graphics work builds it. No scanner source exists on this platform.
#pragma once

#include "platform/win/wintypes.h"

// The connection handle; null: none.
using HGFXSCAN = void*;
// The acquisition's answer when no source delivered an image.
inline constexpr int kGfxScanNoSource = -1;

// SEAM: opens the scanner connection for the program instance and its main window; records the
// call and answers g_hGfxScanSeam (null: no scanner source). The graphics work will connect to
// the source manager.
[[nodiscard]] HGFXSCAN GfxScanOpen(HINSTANCE hInstance, HWND hWndMain);
// What the stand-in's GfxScanOpen answers; tests set a handle to have a connection open.
extern HGFXSCAN g_hGfxScanSeam;
// SEAM: shows the source selection of an open connection; records the call.
void GfxScanSelectSource(HGFXSCAN hScan);
// SEAM: acquires an image into the file pszFile; records the call and answers kGfxScanNoSource
// (nothing written). The graphics work will transfer the image and answer its result.
[[nodiscard]] int GfxScanAcquire(HGFXSCAN hScan, LPCSTR pszFile);
// SEAM: closes the connection; records the call.
void GfxScanClose(HGFXSCAN hScan);
