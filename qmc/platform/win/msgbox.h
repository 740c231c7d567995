// msgbox.h: message boxes. Every box is recorded (owner, text, caption, style) and answered by
// what a test has queued or its handler; otherwise, while the desktop shows the program's
// windows, the user answers it in a modal dialog, and headless the style's default button does.
#pragma once

#include "platform/win/wintypes.h"

#include <functional>
#include <string>
#include <vector>

// Button sets.
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
// Icons.
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_USERICON 0x00000080L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONSTOP MB_ICONHAND
// Default button.
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
// Modality and the rest.
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_HELP 0x00004000L
#define MB_NOFOCUS 0x00008000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000L
#define MB_TOPMOST 0x00040000L
#define MB_RIGHT 0x00080000L
#define MB_RTLREADING 0x00100000L
#define MB_SERVICE_NOTIFICATION 0x00200000L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L
#define MB_MODEMASK 0x00003000L
#define MB_MISCMASK 0x0000C000L

// The buttons' answers (also the standard dialog control ids).
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

struct HELPINFO;
using MSGBOXCALLBACK = void(CALLBACK*)(HELPINFO* lpHelpInfo);

struct MSGBOXPARAMSA {
    UINT cbSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpszText;
    LPCSTR lpszCaption;
    DWORD dwStyle;
    LPCSTR lpszIcon;
    DWORD_PTR dwContextHelpId;
    MSGBOXCALLBACK lpfnMsgBoxCallback;
    DWORD dwLanguageId;
};
using LPMSGBOXPARAMSA = MSGBOXPARAMSA*;

// The pressed button's id; 0 with ERROR_INVALID_MSGBOX_STYLE for an unknown button set.
int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
int WINAPI MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);
int WINAPI MessageBoxExA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType, WORD wLanguageId);
int WINAPI MessageBoxIndirectA(const MSGBOXPARAMSA* lpmbp);

// --- Test control -----------------------------------------------------------------------------

// One box as it was asked for, and the answer it gave.
struct MSGBOXRECORD {
    HWND hWndOwner = nullptr;
    std::string strText;       // UTF-8
    std::string strCaption;    // "Error" when the caller gave none, as Win32 shows it
    UINT uType = 0;
    int nAnswer = 0;
};

// Answers a button id for a box, or 0 to let the box take its default button.
using PLATMSGBOXHANDLER = std::function<int(const MSGBOXRECORD& box)>;

// Queues an answer for the next box. Queued answers are used first, one per box, then the
// handler, then the default button. An answer that the box's buttons cannot give is a test's
// mistake and stops the program.
void PlatMsgBoxQueueAnswer(int nAnswer);
// Sets (or, with an empty function, removes) the handler that answers boxes.
void PlatMsgBoxSetHandler(PLATMSGBOXHANDLER fn);
// The last cLast boxes, oldest first (fewer when fewer were shown). The most recent 256 are kept.
std::vector<MSGBOXRECORD> PlatMsgBoxRecords(size_t cLast);
// How many boxes were shown since the last reset.
size_t PlatMsgBoxCount();
// Forgets records, queued answers and the handler.
void PlatMsgBoxReset();
// The box as a modal dialog the user answers (its icon, text and buttons; Enter presses the
// default button, Esc Cancel, a button's letter that button): what MessageBox shows while the
// desktop shows the program's windows. The button chosen; 0 when the dialog could not be made.
int PlatMsgBoxRunDialog(HWND hWndOwner, const MSGBOXRECORD& box);
// The buttons of a style, left to right (with Help last under MB_HELP); empty for an unknown set.
std::vector<int> PlatMsgBoxButtons(UINT uType);
// The button a box of this style answers when nobody presses anything else.
int PlatMsgBoxDefaultAnswer(UINT uType);
