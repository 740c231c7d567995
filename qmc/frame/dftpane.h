// dftpane.h: the floating pane of a docking tool: a small tool-window frame of class
// "DftPaneWClass", owned by the host, whose client area the tool window fills. The host's
// docking list keeps one DftPane record per floating tool (DftList::CreatePane and kin).
#pragma once

#include "platform/win/wintypes.h"

class SimpleDfTool;

// The pane window's styles; every conversion between its client and window rectangles uses them.
inline constexpr DWORD kDftPaneExStyle = 0x180;        // WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW
inline constexpr DWORD kDftPaneStyle = 0x84CC0000;     // popup, clip siblings, border, dialog frame, system menu, sizing frame
inline constexpr char kDftPaneClassName[] = "DftPaneWClass";

// One floating tool, in the list's doubly linked floating list (newest first). The pane window
// keeps the record in window word 0 (pointer-sized), 0 until DftList::CreatePane stores it.
class DftPane {
public:
    DftPane* prev = nullptr;
    DftPane* next = nullptr;
    SimpleDfTool* tool = nullptr;
    HWND window = nullptr;      // the pane frame window, or null

    // Registers "DftPaneWClass" once and creates a pane window owned by hWndOwner, untitled,
    // at position and size 0. Answers it, or null.
    static HWND Create(HWND hWndOwner, HINSTANCE hInstance);
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // Child enumeration: sends ShowSGMLTree and stops at the element-tree window.
    static BOOL CALLBACK CloseTreeWindow(HWND hWndChild, LPARAM lParam);
    // Pulls a window rectangle (screen coordinates) back until one of its corner boxes lies on
    // the nearest monitor's work area; a rectangle with a reachable corner is left alone.
    static void KeepOnScreen(RECT& rcWindow);
};

// The window rectangle of a pane whose client rectangle is rcClient (both screen coordinates).
RECT DftPaneWindowRect(const RECT& rcClient);
