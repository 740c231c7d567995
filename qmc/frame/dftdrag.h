// dftdrag.h: dragging a docking tool: DftDrag follows the pointer from a press on a tool window
// and shows where the tool would dock or float with an exclusive-or outline on the screen
// (DftDragFrame); CCancelWatcher ends a tool drag or a splitter drag on Escape.
#pragma once

#include "platform/win/wintypes.h"

class SimpleDfTool;
class DftTrackerBar;
class DftDrag;

// The property on the main frame that names the one cancel watcher, and on the focus window
// during a tool drag.
inline constexpr char kDftCancelWatcherProp[] = "CCancelWatcher<>::this";
inline constexpr char kDftDragProp[] = "DftDrag::this";
// DftDrag::End's answer when no outline was shown.
inline constexpr int kDftNoDrop = 100;

// An outline drawn by exclusive-or on the screen.
class DftDragFrame {
public:
    DftDragFrame();                 // makes the 8 by 8 checkerboard brush
    ~DftDragFrame();                // Erase, then the brush goes
    DftDragFrame(const DftDragFrame&) = delete;
    DftDragFrame& operator=(const DftDragFrame&) = delete;

    // kind 1: a frame as thick as the sizing border; 2: one pixel thick; other: the whole
    // rectangle. brushMode 1: the halftone brush (PATINVERT), else InvertRect.
    void Show(const RECT& rc, int nKind, int nBrushMode);
    void Hide();
    void Erase();

    RECT rect{};
    int kind = 0;
    int brushMode = 0;
    RECT edges[4]{};                // top, bottom, left, right as last drawn
    BOOL shown = FALSE;
    BOOL edgesOnScreen = FALSE;
    HBRUSH brush = nullptr;
};

// Watches the keyboard for Escape during a drag; at most one exists (a property on the main frame).
class CCancelWatcher {
public:
    explicit CCancelWatcher(DftDrag* pDrag);
    explicit CCancelWatcher(DftTrackerBar* pBar);
    ~CCancelWatcher();
    CCancelWatcher(const CCancelWatcher&) = delete;
    CCancelWatcher& operator=(const CCancelWatcher&) = delete;
    static LRESULT CALLBACK HookProc(int nCode, WPARAM wParam, LPARAM lParam);

    DftDrag* drag = nullptr;
    DftTrackerBar* bar = nullptr;
    HHOOK hook = nullptr;
    HWND propWindow = nullptr;      // the window carrying the property, or null
};

class DftDrag {
public:
    // dwPress: the press point, x in the low 16 bits and y in the high 16 (tool-window client).
    DftDrag(SimpleDfTool* pTool, DWORD dwPress);
    ~DftDrag();
    DftDrag(const DftDrag&) = delete;
    DftDrag& operator=(const DftDrag&) = delete;

    int OnMouseMove(WPARAM wKeys, DWORD dwPoint);
    bool BeyondThreshold(POINT pt) const;
    void Begin(POINT ptPress);
    void Track(POINT pt, BOOL fForceFloat);
    void Retrack(BOOL fForceFloat);
    // The side chosen, or kDftNoDrop without an outline; *pptOrigin: the floating pane's client origin.
    int End(POINT* pptOrigin);
    static LRESULT CALLBACK CtrlWatchProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    SimpleDfTool* tool = nullptr;
    int side = 0;
    HWND focusWindow = nullptr;
    POINT pointer{};
    int grabX = 0, grabY = 0;
    DWORD press = 0;
    int thresholdX = 0, thresholdY = 0;
    DftDragFrame* frame = nullptr;
    RECT target{};
    RECT floatRect{};
    RECT bandTop{}, bandBottom{}, bandLeft{}, bandRight{};
    int extraH = 0, extraV = 0;

private:
    CCancelWatcher* m_pWatcher = nullptr;
};
