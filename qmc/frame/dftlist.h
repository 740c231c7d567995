// dftlist.h: the docking list of a host window: the root of its layout tree, its floating panes,
// and the place where tools are added, removed, moved, handed over and told state changes.
//
// Every host window (the main frame, each document frame, an in-place frame, the styles
// editor's document window) has at most one list. It answers kFrmMsgDockingList with it and
// keeps the list given by kFrmMsgDockingListStore; EngGetDftList finds and makes lists that way.
// The list deletes the tools of its top and bottom chains and of its floating panes when it is
// destroyed; left and right tools belong to their creators.
#pragma once

#include "frame/dfttree.h"
#include "platform/win/wintypes.h"

struct MSG;
class DftPane;
class SimpleDfTool;

// The private message with which a window is asked for its docking list (answered as LRESULT,
// 0 without one), and the one with which it is given a list to keep (lParam; 0 clears it).
inline constexpr unsigned kFrmMsgDockingList = 0x812;
inline constexpr unsigned kFrmMsgDockingListStore = 0x813;

class DftList : public DftNodeBase {
public:
    // An empty list for hHost: toolCount 0, no focus in a tool, panes shown, the document area
    // the host's client size. With fFloatOnly every tool added floats.
    DftList(HWND hHost, HINSTANCE hInstance, BOOL fFloatOnly);
    // Deletes the top and bottom tools and the floating ones (their panes destroyed).
    ~DftList() override;

    // The root's own share of the tree: the document area, which gives way to every tool.
    int GetHeight() override;          // m_nAreaHeight
    int GetMinHeight() override;       // 0
    int SetHeight(int cy) override;    // max(cy, 0), changes nothing
    int GetWidth() override;           // m_nAreaWidth
    int GetMinWidth() override;        // 0
    int SetWidth(int cx) override;     // max(cx, 0), changes nothing

    // Lays the top and bottom chains out in *prcArea (the host's client rectangle); *prcArea
    // becomes the document area and m_nAreaHeight its height (negative when the chains'
    // minimums do not fit).
    void FitTopBottom(RECT* prcArea);
    // The same with the left and right chains and widths; a tool whose window is not visible
    // takes no room and its bar is hidden.
    void FitLeftRight(RECT* prcArea);

    // Adds pTool on nSide (floating for 0 or a float-only list; ptPos a screen point or null).
    // Answers 1, or 0 for a null tool or when its pane or node cannot be made. Lays nothing out.
    BOOL AddTool(SimpleDfTool* pTool, int nSide, const POINT* ptPos);
    // Takes pTool out of its chain or pane; the tool itself stays. Nothing for a tool not in the
    // list. Answers whether it was found.
    BOOL RemoveTool(SimpleDfTool* pTool);
    // Moves pTool to nSide (1 at once when it is there already); to side 0 it floats at ptPos.
    BOOL MoveTool(SimpleDfTool* pTool, int nSide, const POINT* ptPos);
    // Moves the pane of a floating tool so that its client area starts at ptPos.
    void MoveFloating(SimpleDfTool* pTool, const POINT* ptPos);
    // Moves every top, bottom and floating tool whose flags carry a bit of the low 16 bits of
    // dwMask to hOther's list (made when it has none) and tells each kDftStateHandedOver.
    // Answers whether it moved one.
    BOOL HandOverTools(HWND hOther, DWORD dwMask);
    // Offers pMsg to the top, bottom and floating tools in turn; 1 when one consumed it.
    BOOL PreTranslate(MSG* pMsg);
    // Shows every floating pane whose tool window is hWnd, and its tool.
    void ShowTool(HWND hWnd);
    // The top-bottom thickness of the splitter bar of the first top, then bottom, tool whose
    // window is hWnd; 0 when none or it has no bar.
    [[nodiscard]] int GetSplitterThickness(HWND hWnd);
    // Does the list's own part of state code nCode and offers it to the top, bottom and
    // floating tools. Answers 1 (a tool stopped it), 3 (a tool took the focus) or 0.
    int ApplyState(int nCode);

    // The floating panes (built with DftPane, dftpane.cpp).
    // Makes pTool's pane record and window and floats the tool in it; null when it cannot.
    DftPane* CreatePane(SimpleDfTool* pTool);
    // Sizes the pane to its tool and places its client area at ptPos (or centred at the bottom
    // of the screen without one).
    void PlacePane(DftPane* pPane, const POINT* ptPos);
    // Moves the pane so that its client area starts at ptPos, and shows it.
    void MovePane(DftPane* pPane, const POINT* ptPos);
    // Gives pTool's window back to the host and destroys its pane; 0 when it has none.
    BOOL DestroyPane(SimpleDfTool* pTool);
    // The pane record of pTool, or null.
    [[nodiscard]] DftPane* FindPane(SimpleDfTool* pTool);

    DftPane* m_pFloating = nullptr;    // the floating panes, newest first
    HWND m_hWnd;                       // the host window
    HINSTANCE m_hInstance;             // for panes, nodes and splitter bars
    int m_nAreaHeight;                 // the document area after the last layout
    int m_nAreaWidth;
    int m_cTools = 0;                  // tools added and not removed
    BOOL m_fFocusInTool = FALSE;       // a docked or floating tool holds the keyboard focus
    BOOL m_fPanesShown = TRUE;         // floating panes are shown
    BOOL m_fFloatOnly;                 // every tool added floats
};

// Deletes hHost's docking list, if any, after clearing the host's reference to it, so that the
// destructors of its tools find no list to take themselves out of.
void FrmFreeDftList(HWND hHost);

// Tells hHost's docking list, when it has one (none is made), state nCode (DftList::ApplyState);
// answers its answer, 0 without a list.
int DftApplyStateOf(HWND hHost, int nCode);

// Ends an active selection (SelectOff, an idle refresh of the command state asked twice, state
// kDftStateSelEnded to the current document window's list); clears the pending-selection mark
// in every case.
void FrmEndSelection();

// The docking list of a window (EngGetDftList runs it through the engine's hooks record): the one
// it answers to kFrmMsgDockingList. When it has none and fCreate is set, a new list is made for it
// (floating every tool for the window of a document active in place) and handed to it with
// kFrmMsgDockingListStore; when the window does not keep it, the list is deleted again and null
// answered. Null for a null or destroyed window.
[[nodiscard]] DftList* FrmGetDftList(HWND hWnd, BOOL fCreate);
// Offers a message to the docking list of document window hWndDoc (never making one); TRUE when
// the list took it (DftList::PreTranslate). FALSE without a list.
BOOL FrmDftPreTranslate(HWND hWndDoc, MSG* pMsg);
