// clipboard.h: the clipboard: one process-wide set of formats with their data, opened by one
// window at a time, with delayed rendering through WM_RENDERFORMAT.
#pragma once

#include "platform/win/winerror.h"
#include "platform/win/wintypes.h"

// Standard formats.
#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14
#define CF_HDROP 15

#define ERROR_CLIPBOARD_NOT_OPEN 1418L

// Opens the clipboard for the window (null: for the calling task). FALSE with
// ERROR_ACCESS_DENIED while another window holds it open.
BOOL WINAPI OpenClipboard(HWND hWndNewOwner);
// FALSE with ERROR_CLIPBOARD_NOT_OPEN when it is not open.
BOOL WINAPI CloseClipboard();
// Frees every format's data, sends WM_DESTROYCLIPBOARD to the owner there was, and makes the
// window that opened the clipboard its owner. FALSE with ERROR_CLIPBOARD_NOT_OPEN when it is
// not open.
BOOL WINAPI EmptyClipboard();
// Puts data in a format; the clipboard owns hMem from then on and frees the format's previous
// data. A null hMem offers the format for delayed rendering. Null with
// ERROR_CLIPBOARD_NOT_OPEN when the clipboard is not open, ERROR_INVALID_PARAMETER for format 0.
HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem);
// The data of a format, rendered first by the owner when it was offered for delayed rendering;
// null when the format is not there or the clipboard is not open (ERROR_CLIPBOARD_NOT_OPEN).
HANDLE WINAPI GetClipboardData(UINT uFormat);
// Whether the format is on the clipboard; the clipboard need not be open.
BOOL WINAPI IsClipboardFormatAvailable(UINT format);
int WINAPI CountClipboardFormats();
// The format after uFormat in the order they were put on the clipboard (0: the first); 0 after
// the last.
UINT WINAPI EnumClipboardFormats(UINT uFormat);
// A format number from 0xC000 up for the name, the same for the same name (without regard to
// case); 0 with ERROR_INVALID_PARAMETER for a null or empty name.
UINT WINAPI RegisterClipboardFormatA(LPCSTR lpszFormat);
HWND WINAPI GetClipboardOwner();
HWND WINAPI GetOpenClipboardWindow();

// The clipboard-viewer chain: SetClipboardViewer makes hWndNewViewer the chain's first window and
// answers the one that was first (its next viewer, null when none), then sends it WM_DRAWCLIPBOARD.
// Each viewer passes the chain's messages on to its next one. ChangeClipboardChain takes
// hWndRemove out: when it is first, hWndNewNext becomes first; otherwise the first viewer gets
// WM_CHANGECBCHAIN (wParam the removed window, lParam its next) to pass along. Closing the
// clipboard after its contents changed (emptied or data set) sends the first viewer
// WM_DRAWCLIPBOARD.
HWND WINAPI SetClipboardViewer(HWND hWndNewViewer);
BOOL WINAPI ChangeClipboardChain(HWND hWndRemove, HWND hWndNewNext);
HWND WINAPI GetClipboardViewer();
