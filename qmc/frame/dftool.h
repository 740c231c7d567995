// dftool.h: the docking tool interface (DfTool) and the ready-made tool with a plain child
// window of its own (SimpleDfTool).
//
// A docking tool sits against one side of its host window or floats in a pane; the host's
// docking list (dftlist.h), its layout tree (dfttree.h), the floating panes, the splitter bars
// and the drag all talk to it only through the virtual operations below, whose order derived
// tools keep. Whoever creates a tool owns it, except that a docking list deletes the tools of
// its top and bottom chains and of its floating panes when it goes, and a tool that answers
// kDftAnsRemove to a state code.
#pragma once

#include "platform/win/wintypes.h"

struct MSG;
class DftDrag;

// Side codes of a tool: where it is docked, or 0 while it floats.
enum : int {
    kDftSideLeft = -2,
    kDftSideTop = -1,
    kDftSideFloat = 0,
    kDftSideBottom = 1,
    kDftSideRight = 2,
};

// The flags word of a tool, fixed by its constructor.
enum : DWORD {
    kDftResizable = 0x0001,      // docked, it has a splitter bar and the layout may size it
    kDftFloatable = 0x0002,      // it has a floating size; its window shows the move cursor
    kDftFollowSameDoc = 0x0004,  // follows the active window to another window of its document
    kDftFollowOtherDoc = 0x0008, // follows the active window to a window of another document
    kDftAllowLeft = 0x0010,
    kDftAllowRight = 0x0020,
    kDftAllowTop = 0x0040,
    kDftAllowBottom = 0x0080,
    kDftNoHorzSizing = 0x0200,   // its floating pane has no left and right sizing edges
    kDftNoVertSizing = 0x0400,   // its floating pane has no top and bottom sizing edges
};

// Answers of DfTool::OnState.
enum : int {
    kDftAnsNone = 0,    // nothing to report
    kDftAnsStop = 1,    // the list stops offering the code and reports 1
    kDftAnsRemove = 2,  // the list takes the tool out and deletes it
    kDftAnsFocus = 3,   // the tool holds (or wants) the keyboard focus
};

// State codes the list relays to its tools (DftList::ApplyState) or sends to one tool.
enum : int {
    kDftStateLeave = 0,        // the document context is about to go
    kDftStateDocFocus = 1,     // the document takes the focus
    kDftStateShow = 2,         // tools are to be shown
    kDftStateHide = 3,         // tools are to be hidden
    kDftStateSelStarted = 6,   // a command started a selection
    kDftStateSelEnded = 7,     // a selection was ended
    kDftStateToolFocus = 8,    // a tool took the focus
    kDftStateViewFocus = 9,    // the view got the focus while a tool had it
    kDftStateHandedOver = 10,  // the tool now belongs to another window's list
    kDftStateAskFocus = 11,    // does the tool hold the focus? (kDftAnsFocus for yes)
};

class DfTool {
public:
    explicit DfTool(DWORD dwFlags);
    DfTool(const DfTool&) = delete;
    DfTool& operator=(const DfTool&) = delete;
    // Destroys the tool window.
    virtual ~DfTool();

    // The tool's rectangle in its parent's client coordinates; nonzero when there is a window.
    virtual BOOL GetRect(RECT* prc) = 0;
    // A rectangle whose width and height are the tool's minimum size.
    virtual void GetMinRect(RECT* prc) = 0;
    // Moves the tool to rc (parent coordinates); answers 1.
    virtual int SetRect(const RECT& rc) = 0;
    virtual int GetWidth() = 0;
    virtual int GetMinWidth() = 0;
    virtual int GetMaxWidth();            // -1: no limit
    virtual int SetWidth(int cx) = 0;
    virtual int GetHeight() = 0;
    virtual int GetMinHeight() = 0;
    virtual int GetMaxHeight();           // -1: no limit
    virtual int SetHeight(int cy) = 0;
    virtual int GetSide() = 0;
    virtual int SetSide(int nSide) = 0;
    virtual DWORD GetFlags();
    virtual HWND GetWindow();
    virtual int Query(DWORD dwWhat) = 0;
    // Shows the window without activating it.
    virtual void Show();
    virtual void Hide();
    // Nonzero when the tool consumed the message.
    virtual BOOL PreTranslate(MSG* pMsg) = 0;
    // One of the kDftAns answers to a kDftState code.
    virtual int OnState(int nCode) = 0;
    // The caption of the tool's floating pane, or null; FreeTitle gets back what this gave.
    virtual char* GetTitle() = 0;
    virtual void FreeTitle(char* pszTitle) = 0;
    virtual HWND GetOwner() = 0;
    // The area of the last layout pass (owner's client coordinates), or the owner's client
    // rectangle while none was recorded.
    virtual void GetDockArea(RECT* prc);
    virtual void SetDockArea(const RECT& rc);
    // With kDftFloatable: the window's client rectangle, its right edge at GetMinWidth for a
    // top or bottom tool and its bottom at GetMinHeight for a left or right one; else empty.
    virtual void GetFloatSize(RECT* prc);
    // The window's client rectangle mapped into the owner's client coordinates.
    virtual void GetCurrentRect(RECT* prc);
    // A layout pass gave the tool the remaining area rc: records it as the dock area.
    virtual void OnLaidOut(const RECT& rc);
    // Asked before the tool's floating pane closes: nonzero keeps the pane.
    virtual int OnClose(int nWhy);
    // The tool is about to float.
    virtual void PrepareFloat();

    DWORD m_dwFlags;       // the flags word (kDft flags)
    RECT m_rcDockArea;     // owner's client coordinates; empty until a layout pass
    HWND m_hWnd;           // the tool window
};

// A tool with a plain child window of class "DfToolWndClass", which it creates. A press on the
// window starts a drag (DftDrag) that moves the tool to another side or floats it.
class SimpleDfTool : public DfTool {
public:
    // Creates the tool window as a child of hOwner. ptPos is not used here: derived tools hand
    // it to DftList::AddTool.
    SimpleDfTool(DWORD dwFlags, HINSTANCE hInstance, HWND hOwner, int nSide, const POINT* ptPos);
    // Takes the tool out of its owner's list (when the owner has one) and lays the owner out
    // again; then the window goes.
    ~SimpleDfTool() override;

    BOOL GetRect(RECT* prc) override;
    int SetRect(const RECT& rc) override;
    int GetWidth() override;
    int GetMinWidth() override;
    int GetMaxWidth() override;
    int GetHeight() override;
    int GetMinHeight() override;
    int GetMaxHeight() override;
    int GetSide() override;
    int SetSide(int nSide) override;
    int Query(DWORD dwWhat) override;
    BOOL PreTranslate(MSG* pMsg) override;
    int OnState(int nCode) override;
    char* GetTitle() override;
    void FreeTitle(char* pszTitle) override;
    HWND GetOwner() override;

    // Registers "DfToolWndClass" once and creates the tool's window, a child of hParent at the
    // tool's GetRect, with the tool as creation parameter. Answers the window or null.
    static HWND CreateToolWindow(SimpleDfTool* pTool, HINSTANCE hInstance, HWND hParent);
    // The window procedure of "DfToolWndClass".
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    HWND m_hOwner;         // the host whose docking list holds the tool
    int m_nSide;           // kDftSide code
};

// The tool window's class and its window words (pointer-sized, in memory only).
inline constexpr char kDfToolWndClass[] = "DfToolWndClass";
inline constexpr int kDfToolWordTool = 0;                          // the SimpleDfTool
inline constexpr int kDfToolWordDrag = int(sizeof(LONG_PTR));      // the DftDrag in progress, or 0

// Sends hWnd WM_SIZE with its rectangle's size and the kind SIZE_MAXIMIZED, SIZE_MINIMIZED or
// SIZE_RESTORED for its show state, so that it lays itself out again.
void DftSendSize(HWND hWnd);
