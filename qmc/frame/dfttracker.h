// dfttracker.h: the splitter bar of a resizable docked tool ("TrackerBarWClass"): a thin child of
// the host along the tool's inner edge that the user drags, within limits, to share the host's
// extent anew between the tools inside and outside it.
#pragma once

#include "platform/win/wintypes.h"

class DftNode;
class CCancelWatcher;

inline constexpr char kDftTrackerClassName[] = "TrackerBarWClass";
inline constexpr int kDftDefaultThickness = 5;
// The help context a help request over a bar gets.
inline constexpr DWORD kDftTrackerHelpContext = 513;

// One per resizable docked node, owned and deleted by its DftNode.
class DftTrackerBar {
public:
    // Creates the bar window (WS_CHILD | WS_VISIBLE, size 0) on hWndHost; thickness 0 means 5.
    DftTrackerBar(HWND hWndHost, HINSTANCE hInstance, DftNode* pNode, BOOL fVertical, int nThickness);
    ~DftTrackerBar();
    DftTrackerBar(const DftTrackerBar&) = delete;
    DftTrackerBar& operator=(const DftTrackerBar&) = delete;

    // Moves the bar along the tool: x = pos for a vertical bar, y = pos for a horizontal one.
    void Place(int nPos);
    void Show();
    void Hide();
    void Paint();
    void InvertTrackLine();
    void BeginTrack(int nLo, int nHi);
    // 0 while not tracking, else 1: moves the line to the pointer (bar coordinates), clamped.
    int Track(POINT ptBar);
    // Ends a drag: *pnPos is the line's position, or -1 when nothing is to change; answers 1
    // when the position is at a limit.
    int EndTrack(int* pnPos);
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    HWND window = nullptr;
    HINSTANCE instance = nullptr;
    DftNode* node = nullptr;
    BOOL vertical = FALSE;
    int thicknessH = kDftDefaultThickness;   // across the top-bottom axis
    int thicknessW = kDftDefaultThickness;   // across the left-right axis
    BOOL tracking = FALSE;
    BOOL lineShown = FALSE;
    RECT trackRect{};                        // host client coordinates
    int minPos = 0, maxPos = 0;
    int grab = 0;                            // the pointer's offset inside the bar at the press

private:
    CCancelWatcher* m_pWatcher = nullptr;
    HWND m_hWndHost = nullptr;
};
