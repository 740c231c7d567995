// appbar.h: the application bar along the bottom of the main frame: its module state, its
// window, the preparation of its device contexts, the document-button pane and the kinds of its
// status boxes.
#pragma once

#include "bars/notifyseams.h"
#include "frame/appbar/boxsetting.h"
#include "frame/appbar/statusbox.h"
#include "platform/com/dataobj.h"
#include "platform/win/winuser.h"
#include "platform/win/wintypes.h"
#include "platform/win/winuser.h"

#include <vector>

struct STATUSAREA;
struct APPBARPANE;

// The drop target of the bar window: a drag held over a document button brings that document to
// the front. Its count starts at 0; the pane holds one reference and the drop registration
// another, and the last release deletes it. The drag events themselves are the document
// buttons' (bars).
class CQMTBDropTarget final : public IDropTarget {
public:
    CQMTBDropTarget(HWND hWndBar, APPBARPANE* pPane) : m_hWndBar(hWndBar), m_pPane(pPane) {}
    CQMTBDropTarget(const CQMTBDropTarget&) = delete;
    CQMTBDropTarget& operator=(const CQMTBDropTarget&) = delete;

    // IUnknown and IDropTarget answer the object itself.
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    HRESULT DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    HRESULT DragLeave() override;
    HRESULT Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;

    HWND m_hWndBar;                     // the bar window it is registered for
    APPBARPANE* m_pPane;                // the pane that owns it
    IUnknown* m_pCompanion = nullptr;   // an optional companion, released with the target
    UINT_PTR m_uHoverTimer = 0;         // the drop-hover timer while it runs, else 0
    int m_iHover = -1;                  // the button the hover timer waits on

private:
    ~CQMTBDropTarget();
    ULONG m_cRef = 0;
};

// The bar window's identifier as a child of the main frame, and its class.
inline constexpr UINT kAppBarId = 0x112E;
inline constexpr char kAppBarClass[] = "QMTBarWindowClassQM";

// The bar's private messages.
inline constexpr UINT kAppBarMsgGetDC = 0x1400;          // answers a prepared device context
inline constexpr UINT kAppBarMsgClientRect = 0x1401;     // writes the client rectangle at lParam
inline constexpr UINT kAppBarMsgRepaintText = 0x1402;    // reformats and repaints the text boxes
inline constexpr UINT kAppBarMsgReleaseDC = 0x1403;      // releases the context in lParam
inline constexpr UINT kAppBarMsgSetCallback = 0x1405;    // installs lParam as paint callback
inline constexpr UINT kAppBarMsgRelayout = 0x1406;       // lays the bar out as WM_SIZE does

// The bar's menu (resource) and its commands.
inline constexpr UINT kAppBarMenu = 227;
inline constexpr UINT kAppBarMenuHide = 10;
inline constexpr UINT kAppBarMenuEdit = 12;
inline constexpr UINT kAppBarMenuEndEdit = 13;
inline constexpr UINT kAppBarMenuHelp = 14;
inline constexpr UINT kAppBarMenuClose = 15;
inline constexpr DWORD kAppBarHelpContext = 569;

// Where the document buttons lie in the bar, filled when the bar lays out its pane: left, top,
// the width the buttons share, height, the narrowest and widest button, gap, border.
struct BARAPPGEOMETRY {
    int left;
    int top;
    int cxTotal;
    int cy;
    int cxItemMin;
    int cxItemMax;
    int cxGap;
    int cxBorder;
};
extern BARAPPGEOMETRY g_barAppGeometry;

// The module state of the application bar: one bar per program.
struct FRMAPPBAR {
    ATOM atomClass;                 // the registered class, 0 until registered
    HWND hWnd;                      // the bar window, or null
    STATUSAREA* pStatusArea;        // the box area, or null
    APPBARPANE* pPane;              // the document-button pane, or null
    HFONT hFont;                    // the bar font (the shared interface font or its own)
    WORD wFontSize;                 // the "Font Size" choice the font was made for
    int cyBar;                      // the bar's height for its font
    int cxPaneMargin;               // the pane's left x and the least room kept for it
    int yTop;                       // top of the pane and the area inside the bar
    HBRUSH hbrFace;                 // the button-face brush: the bar's background
    BARPAINTPROC pfnPaintCallback;  // set while another party paints the bar, or null
    POINT ptSaved;                  // the pen position kept between paints
    HFONT hFontSaved;               // the context's font before the bar font was selected
    BOOL fCustomise;                // the bar's settings dialog is open
    BOOL fOwnFont;                  // hFont was made for the bar and is deleted with it
    UINT_PTR uHoverTimer;           // the area's hover timer while it runs, else 0
};
extern FRMAPPBAR g_frmAppBar;

// The document-button pane on the left of the bar.
struct APPBARPANE {
    HINSTANCE hInstance;
    HWND hWndMDIClient;      // whose document frames the buttons stand for
    HWND hWndBar;            // the owner window
    HFONT hFont;             // the bar font
    void* pButtons;          // the button list (BARDOCBUTTONS), null until made
    CQMTBDropTarget* pDropTarget;   // the drop target registered for the bar, null until made
    int x;                   // the pane margin
    int y;                   // the bar's top
    int cx;                  // given width less the horizontal border
    int cy;                  // bar height less twice the vertical border
    int cxButtonMin;         // 10/4 of the horizontal dialog base unit
    int cyButtonUnit;        // 79/8 of the vertical dialog base unit
    int cxBorder;            // half the horizontal dialog base unit
    int cyBorder;            // an eighth of the vertical dialog base unit
    BOOL fPressed;           // a button is held with the mouse captured
    BOOL fSameProc;          // every subclassed window had the same previous procedure
    WNDPROC pfnFirstProc;    // the first previous procedure met

    // Fills the members and makes the pane the current one.
    void Init(HINSTANCE hInst, HWND hMDIClient, HWND hBar, HFONT hFontBar, int xLeft, int yTop, int cxWidth,
              int cyHeight);
    // Makes the button list and the drop target and registers the target for the bar window:
    // RegisterDragDrop's answer, or 0 when the target could not be made (the parts are then
    // released again and the bar has no document buttons).
    int CreateParts();
    // Size type 1 (minimised) is ignored; otherwise the pane takes the width and height.
    void Resize(UINT nType, int cxWidth, int cyHeight);
    // Draws the buttons and fills the gaps between them with the face brush.
    void Paint(HDC hdc);
    // Takes the drop registration back, releases the drop target and frees the button list;
    // answers the target's last release count (0 without one).
    ULONG Release();
    // Releases the parts and stops being the current pane; answers Release's result.
    ULONG Destroy();
};

// Dialog base units as the bar uses them: at least 4 across and 8 down.
[[nodiscard]] int FrmAppBarBaseUnitX();
[[nodiscard]] int FrmAppBarBaseUnitY();

// Registers the class once and makes the bar with its area and pane as a child of hParent at
// the given rectangle; null when the class or the window cannot be made.
HWND FrmCreateAppBar(HWND hParent, int x, int y, int cx, int cy);
// Makes the bar along the bottom of hFrame's client area; keeps and answers it.
HWND FrmCreateAppBarForFrame(HWND hFrame);
LRESULT CALLBACK FrmAppBarWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Prepares a context of the bar: face brush, bar font, transparent, black text, face background;
// with fRestorePen the pen goes back to the saved position.
void FrmAppBarPrepareDC(HDC hdc, BOOL fRestorePen);
// Saves the pen position and puts the context's previous font back.
void FrmAppBarSaveDC(HDC hdc);
// The bar's font for a "Font Size" choice: 1 the interface font, 2 five units smaller, another
// value a character height in pixels.
HFONT FrmAppBarMakeFont(WORD wFontSize, BOOL* pfOwn);
// The bar's font (the interface font until the bar has made its own).
[[nodiscard]] HFONT FrmStatusFont();
// The status line: a resource text shown on the bar in place of the first text box's text until
// that box's next refresh.
void FrmShowStatusMessage(UINT uString);
// The prompt line of an open menu: a text stands across the bar, over the document buttons and
// the boxes, until a null or empty text gives the bar back (at once). While another party paints
// the bar (a ruler readout, the timed backup) no prompt is shown.
inline constexpr size_t kFrmPromptLineSize = 256;
void FrmShowStatusText(const char* pszText);
// The prompt standing on the bar; empty when none.
[[nodiscard]] const char* FrmPromptLineText();
// Where the prompt line stands in the bar's client area: from the document buttons' margin to the
// last box's right edge, as high as the first text box; empty without a bar.
void FrmPromptLineRect(RECT* prc);
// The bar's configured boxes from the settings: the user's list, or the default list when
// "Use Default" is set or no box was read.
[[nodiscard]] std::vector<STATUSBOXSETTING> FrmAppBarSettingsBoxes();
// Whether a box is being dragged with the mouse captured.
[[nodiscard]] BOOL FrmAppBarDragging();
