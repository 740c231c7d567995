// statusbox.h: the base of the application bar's status boxes (place, measure, paint the frame,
// the text and the icon, the enabled test by command availability), the kinds of box and the
// factory that makes a box of a kind.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The kinds of status box: the factory's numbers, the kind a box answers, its cell in the icon
// strip and its place in the name and hint tables.
enum : int {
    kStatusBoxFont = 0,
    kStatusBoxSelect = 1,
    kStatusBoxInsert = 2,
    kStatusBoxDate = 3,
    kStatusBoxTableCol = 4,
    kStatusBoxAlign = 5,
    kStatusBoxZoom = 6,
    kStatusBoxCapsLock = 7,
    kStatusBoxNumLock = 8,
    kStatusBoxScrollLock = 9,
    kStatusBoxPrinter = 10,
    kStatusBoxKeyboard = 11,
    kStatusBoxPosition = 12,
    kStatusBoxTime = 13,
    kStatusBoxCurrentTag = 14,
    kStatusBoxLgcName = 15,
    kStatusBoxCasper = 16,
    kStatusBoxLanguage = 17,
    kStatusBoxSignature = 18,
    kStatusBoxKinds = 19,        // the number of kinds; 19 also asks a refresh of every box
};

// Display modes of a box.
enum : int {
    kStatusBoxIconMode = 0,
    kStatusBoxTextMode = 1,
};

inline constexpr int kStatusBoxTextSize = 64;         // bytes of a box's 8-bit text
inline constexpr int kStatusBoxAutoWidth = -1;        // fixed width: measured automatically
inline constexpr int kStatusBoxIconWidth = 20;        // measured width of an icon-mode box
inline constexpr int kStatusBoxIconHeight = 17;       // height of an icon-mode box after placing
inline constexpr int kStatusBoxTextMargin = 12;       // a text's extent + this is its box's width
inline constexpr UINT kStatusBoxStripBitmap = 7370;   // the icon strip: 19 cells, 16 pixels apart
inline constexpr int kStatusBoxCellPitch = 16;
inline constexpr int kStatusBoxCellWidth = 18;
inline constexpr int kStatusBoxCellHeight = 15;
inline constexpr COLORREF kStatusBoxKeyColour = 0xC0C0C0;   // transparent in the strips

// One box of the status-box area. The area makes boxes by kind (FrmCreateStatusBox), places,
// lays out, refreshes and paints them, and deletes them when it rebuilds its list or goes.
// Each refresh runs Refresh; a reported change runs Format and a repaint.
class CStatusBox {
public:
    explicit CStatusBox(int nMode);
    // Uncounts an icon-mode box.
    virtual ~CStatusBox();

    // Stores x and the fixed width, measures when it is automatic, and stores the height and y
    // (an icon box is 17 pixels high, centred in the height but never above y; the icon strip is
    // loaded on first need). Answers the y used.
    virtual int Place(int x, int y, int nFixedWidth, int nHeight, HDC hdc);
    // Samples what the box shows; non-zero when it changed (and needs format is then set).
    virtual int Refresh() = 0;
    // Rebuilds the text (or the frame style) and clears needs format; answers 1.
    virtual int Format() = 0;
    // What a click on an enabled box does; the flag is the mouse flag.
    virtual void Click(int nMouseFlag) = 0;
    // Sets the enabled flag (the argument is ignored) and answers it.
    virtual BOOL UpdateEnabled(int nIgnored) = 0;
    virtual void SetFixedWidth(int nWidth);
    virtual void SetFrameStyle(WORD wStyle);
    // (x, y, x + Width(), y + height); the point is ignored.
    virtual void GetRect(RECT* pRect, POINT pt);
    // The box's kind, 0 to 18.
    virtual int Kind() = 0;
    // The fixed width when it is not automatic, else the measured width.
    virtual int Width();
    virtual int GetFixedWidth();
    // Formats first when needs format is set; answers the text with *pfWide saying whether it is
    // the 16-bit one (WCHAR16) or the 8-bit one. The base answers the 8-bit text.
    virtual const void* GetText(BOOL* pfWide);
    // Draws the frame (unless the style is plain) when a rectangle is given, then the icon or
    // the text (embossed when disabled).
    virtual void Paint(HDC hdc, const RECT* pRect);
    // The box's automatic width, stored as the measured width.
    virtual int Measure(HDC hdc) = 0;
    // Draws the cell of a kind from the normal or the disabled strip.
    virtual void DrawIcon(HDC hdc, int nKind);
    // Draws the text in the rectangle: one line, vertically centred, no prefix.
    virtual void DrawText(HDC hdc, RECT* pRect);

    // 20 in icon mode; in text mode string uId's extent + 12 (0 when the string cannot be
    // loaded, the measured width then unchanged). The width is stored as the measured width.
    int MeasureString(HDC hdc, UINT uId);
    // Measures an 8-bit text as MeasureString measures a string.
    int MeasureText(HDC hdc, LPCSTR psz);
    // Switches between icon (0) and text (1) mode, keeping the icon-box count; answers the mode.
    int SetMode(int nMode);
    // Enabled = whether the command may run now.
    void UpdateFromCommand(UINT uCommand);
    // The text of a disabled box: DrawText in the highlight colour one pixel down and right, then
    // in the shadow colour in place. Leaves the shadow colour selected.
    void DrawEmbossed(HDC hdc, const RECT& rcText);
    // Loads string uId (at most 64 characters) into the text; an empty text when it is missing.
    void LoadText(UINT uId);

    // The number of boxes in icon mode, over every box alive.
    static int IconBoxCount();
    // The shared strips, loaded on first need; null while not loaded.
    static HBITMAP IconStrip();
    static HBITMAP DisabledIconStrip();

    int m_nMode;                         // 1 text mode, 0 icon mode
    BOOL m_bNeedsFormat;                 // set at creation, by marking and by a changed Refresh
    WORD m_wFrameStyle;                  // FrmDrawFrame3D's flags: 1 plain, 4 latched; 0x20/0x40 pressed
    BOOL m_bEnabled;                     // a disabled box draws embossed and ignores clicks
    char m_szText[kStatusBoxTextSize];   // the 8-bit text, zero-terminated
    int m_x;                             // top-left in the bar's client coordinates
    int m_y;
    int m_nFixedWidth;                   // -1: automatic
    int m_nMeasuredWidth;                // from the last measuring
    int m_nHeight;
};

// Makes the box of a kind 0 to 18 with its creation mode; null for any other kind or when memory
// runs out.
CStatusBox* FrmCreateStatusBox(int nKind);

// Deletes the shared normal and disabled icon strips when forced or when no box is in icon mode
// any more.
void FrmFreeStatusBoxStrips(BOOL fForce);

// Sends a box's command token as the program (origin 1); answers the dispatcher's result.
int FrmSendBoxCommand(CQMToken* pToken);
// The same for a command without parameters.
int FrmSendBoxCommand(WORD wCommand);

// The name and hint strings of a kind, 0 for a kind outside 0 to 18.
[[nodiscard]] UINT FrmStatusBoxNameId(int nKind);
[[nodiscard]] UINT FrmStatusBoxHintId(int nKind);

// The insertion point's position in 1/1200 inch: the line formatted to its end first when the
// point lies at or beyond the formatted text, the current column's offset added, and in page view
// (fPageView with the current view in page view) the page's edges added.
void FrmGetInsertionPosition(LONG* plX, LONG* plY, BOOL fPageView);
