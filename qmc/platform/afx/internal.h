// internal.h: declarations shared only inside the framework's directory.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>
#include <string>

// afxstr.cpp
// UTF-8 of cch 16-bit units; an unpaired surrogate becomes U+FFFD.
std::string AfxUtf16ToUtf8(const WCHAR* pwch, size_t cch);

// afxmsgbox.cpp
// Names the application for the captions of its message boxes.
void AfxSetAppName(LPCTSTR lpszAppName);

// winthread.cpp
class CException;
class CQuillmarkException;
class CWnd;
struct MSG;
// The safe result of a message whose handler threw, after the thread has reported it.
LRESULT AfxProcessWndProcException(CException* e, const MSG* pMsg);
LRESULT AfxProcessEngineException(const CQuillmarkException& e, const MSG* pMsg);
// Called as a window's last message arrives: when it is the thread's main window, the
// thread's message loop is told to end.
void AfxOnMainWindowDestroyed(CWnd* pWnd);

// dialog.cpp
// Centres a top-level window over its owner (over the work area when the owner is hidden or
// minimised), kept inside the work area.
void AfxCenterWindow(HWND hWnd);

// wnd.cpp
// Makes pWnd the object of the next window this thread creates, before its first message; the
// unhook undoes it (and removes the creation hook) once the window is made.
void AfxHookWindowCreate(CWnd* pWnd);
void AfxUnhookWindowCreate();
