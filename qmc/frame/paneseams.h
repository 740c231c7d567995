// paneseams.h: stand-ins for what the frame keeps per document window beside its DOCWNDINFO
// (the bottom pane's height) and for the record of a given window, until the frame's windows
// are built.
#pragma once

#include "frame/docchildren.h"
#include "frame/doclayout.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "platform/win/wintypes.h"

#include <vector>

// The record of the document window hWnd or of the document window it lies in: the first
// record given to FrmSetDocWndInfo whose frame is hWnd or one of its ancestors, else the
// current window's record when that matches; null otherwise.
[[nodiscard]] DOCWNDINFO* FrmGetDocWndInfo(HWND hWnd);
// Lists pInfo among the live records (FrmSetDocWndInfo does; null pInfo: nothing).
void FrmListDocWndInfo(DOCWNDINFO* pInfo);
// pInfo is no longer found (it is being freed).
void FrmForgetDocWndInfo(const DOCWNDINFO* pInfo);
// Every record listed and not forgotten, oldest first.
[[nodiscard]] const std::vector<DOCWNDINFO*>& FrmDocWndInfoList();
// Forgets every extra value and every record given to FrmSetDocWndInfo; the page-button
// height goes back to its default.
void FrmPaneSeamsReset();


// Runs the command of a feature-bar control for the suite's link request: the request record
// carries the command number; answers the command's state word.
DWORD FrmRunFeatureBarCommand(LPARAM lRequest);

