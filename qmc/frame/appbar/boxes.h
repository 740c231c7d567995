// boxes.h: the status-box classes of kinds 0 to 18 (the shadow-cursor box, kind 16, stands with
// the application core in core/appinit.h): what each shows, how it notices a change, how wide it
// wants to be and what a click does.
#pragma once

#include "cmdnumbers.h"
#include "frame/appbar/statusbox.h"
#include "platform/maker/qstr/qstrtypes.h"

#include <string>

struct SIGNSTATE;

// String and command numbers the boxes share with their tests.
enum : UINT {
    kIdsFontBoxPoints = 2411,      // after the size: "pt"
    kIdsPrinterBoxSample = 2412,
    kIdsTagBoxLabel = 2413,
    kIdsLgcBoxNone = 2414,
    kIdsLgcBoxName = 2415,
    kIdsInsertBoxModes = 2416,     // "insert,typeover"
    kIdsAlignBoxLabel = 2417,
    kIdsZoomBoxSuffix = 2418,
    kIdsNumLockBox = 2419,
    kIdsScrollLockBox = 2420,
    kIdsTableBoxItem = 2421,
    kIdsTableBoxModes = 2422,      // six labels by the mode word
    kIdsTableBoxMore = 2424,
    kIdsSignNone = 2425,
    kIdsSignGood = 2426,
    kIdsSignProblem = 2427,
    kIdsSignUntrusted = 2428,
    kIdsSelectBox = 2809,
    kIdsCasperBox = 5493,
    kIdsCapsLockBox = 5494,
    kIdsTableBoxSample = 5495,
    kIdsPositionLabels = 5496,     // "Pg ,Ln ,Pos "
    kIdsTableBoxCell = 5529,       // "Cell,Col"
    kIdsPrinterBoxNone = 5530,
    kIdsTableBoxFallback = 5531,
};
enum : WORD {
    kCmdSignatureDlg = 0x85E9,
    kCmdSignatureCreateDlg = 0x85EA,
};

// The boxes active while the current window's switch-lock word is zero (lock keys, time,
// insert, table): their shared enabled test.
class CSwitchLockBox : public CStatusBox {
public:
    using CStatusBox::CStatusBox;
    BOOL UpdateEnabled(int nIgnored) override;
};

// Kinds 7, 8 and 9: latched while the key's toggle is on; a click toggles the key.
class CLockKeyBox : public CSwitchLockBox {
public:
    CLockKeyBox(int nKind, int nVirtKey, UINT uTextId);
    int Place(int x, int y, int nFixedWidth, int nHeight, HDC hdc) override;
    int Refresh() override;   // samples the toggle; always 1, the lock boxes repaint every time
    int Format() override;    // style 4 while the toggle is on, else 1
    void Click(int nMouseFlag) override;
    int Kind() override;
    int Measure(HDC hdc) override;
    BYTE m_bLockState;        // 1 while the key's toggle is on
private:
    int m_nKind;
    int m_nVirtKey;
    UINT m_uTextId;
};
class CCapsLockBox : public CLockKeyBox {
public:
    CCapsLockBox();
};
class CNumLockBox : public CLockKeyBox {
public:
    CNumLockBox();
};
class CScrollLockBox : public CLockKeyBox {
public:
    CScrollLockBox();
};
// The operating-system family the Num Lock click answers to: TRUE on the family that sets the
// keyboard state directly, where no key press is synthesised. A test may replace it.
extern BOOL (*g_pfnFrmNumLockSetsState)();

// Kind 0: the font, style and size at the insertion point, drawn in a font of its own.
class CFontBox : public CStatusBox {
public:
    CFontBox();
    ~CFontBox() override;
    int Refresh() override;
    int Format() override;
    void Click(int nMouseFlag) override;
    BOOL UpdateEnabled(int nIgnored) override;
    int Kind() override;
    int Measure(HDC hdc) override;
    void Paint(HDC hdc, const RECT* pRect) override;
    WORD m_wFont;             // the font entry, size (1/3600 inch) and attributes shown
    WORD m_wSize;
    WORD m_wAttrs;
    COLORREF m_crText;
    HFONT m_hFont;            // the box's own font; null until formatted
    WORD m_wFontAttrs;        // the attributes m_hFont was made for
};

// Kind 1: latched while text is selected.
class CSelectBox : public CStatusBox {
public:
    CSelectBox();
    int Place(int x, int y, int nFixedWidth, int nHeight, HDC hdc) override;
    int Refresh() override;
    int Format() override;
    void Click(int nMouseFlag) override;
    BOOL UpdateEnabled(int nIgnored) override;
    int Kind() override;
    int Measure(HDC hdc) override;
    WORD m_wSelection;
};

// Kind 2: insert or typeover.
class CInsertBox : public CSwitchLockBox {
public:
    CInsertBox();
    int Refresh() override;
    int Format() override;
    void Click(int nMouseFlag) override;
    int Kind() override;
    int Measure(HDC hdc) override;
    BYTE m_bTypeover;
};

// Kind 3: today's date in the user's date format (a 16-bit text).
class CDateBox : public CStatusBox {
public:
    CDateBox();
    int Refresh() override;
    int Format() override;
    void Click(int nMouseFlag) override;
    BOOL UpdateEnabled(int nIgnored) override;
    int Kind() override;
    int Measure(HDC hdc) override;
    const void* GetText(BOOL* pfWide) override;
    void DrawText(HDC hdc, RECT* pRect) override;
    WCHAR16 m_wzDate[126];
    WORD m_wYear;
    BYTE m_bMonth;
    BYTE m_bDay;
};

// Kind 4: the editing context: the table cell with its value, the text column, a mode, a merge
// field or a variable.
class CTableColBox : public CSwitchLockBox {
public:
    CTableColBox();
    int Place(int x, int y, int nFixedWidth, int nHeight, HDC hdc) override;
    int Refresh() override;
    int Format() override;
    void Click(int nMouseFlag) override;
    int Kind() override;
    int Measure(HDC hdc) override;
    const void* GetText(BOOL* pfWide) override;
    void DrawText(HDC hdc, RECT* pRect) override;
    int FormatModeWord();
    int FormatFallback();
    int FormatItem();
    int FormatVariable();
    WCHAR16 m_wzText[127];    // at most 126 characters and the terminator
    BYTE m_bStateFlags;       // bit 0 selects the second fallback label
    WORD m_wItem;
    WORD m_wModeWord;
    WORD m_wVarKey;
    WORD m_wCellRow;          // row + 1
    WORD m_wCellColumn;       // low 14 bits
    BYTE m_bTableState;
    BYTE m_bTableFormat;
    WORD m_wCellWord;
    BYTE m_bTextColumn;
    BYTE m_cTextColumns;
};
inline constexpr int kTableBoxTextChars = 126;

// Kind 5: the decimal alignment character.
class CAlignBox : public CStatusBox {
public:
    CAlignBox();
    int Refresh() override;
    int Format() override;
    void Click(int nMouseFlag) override;
    BOOL UpdateEnabled(int nIgnored) override;
    int Kind() override;
    int Measure(HDC hdc) override;
    const void* GetText(BOOL* pfWide) override;
    void DrawText(HDC hdc, RECT* pRect) override;
    WORD m_wAlignChar;
    BYTE m_bAlignFlags;
    WCHAR16 m_wzText[kStatusBoxTextSize];
};

// Kind 6: the zoom percentage.
class CZoomBox : public CStatusBox {
public:
    CZoomBox();
    int Refresh() override;
    int Format() override;
    void Click(int nMouseFlag) override;
    BOOL UpdateEnabled(int nIgnored) override;
    int Kind() override;
    int Measure(HDC hdc) override;
    WORD m_wZoom;
};

// Kind 10: the current printer.
class CPrinterBox : public CStatusBox {
public:
    CPrinterBox();
    int Refresh() override;   // its needs-format flag: it changes only when marked
    int Format() override;
    void Click(int nMouseFlag) override;
    BOOL UpdateEnabled(int nIgnored) override;
    int Kind() override;
    int Measure(HDC hdc) override;
    const void* GetText(BOOL* pfWide) override;   // the short name
    char m_szShortName[kStatusBoxTextSize];   // the name with every backslash doubled
};

// Kind 11: the current keyboard's name.
class CKeyBoardBox : public CStatusBox {
public:
    CKeyBoardBox();
    int Refresh() override;
    int Format() override;
    void Click(int nMouseFlag) override;
    BOOL UpdateEnabled(int nIgnored) override;
    int Kind() override;
    int Measure(HDC hdc) override;
};

// Kind 12: page, vertical and horizontal position of the insertion point.
class CCombinedPosBox : public CStatusBox {
public:
    CCombinedPosBox();
    int Refresh() override;
    int Format() override;
    void Click(int nMouseFlag) override;
    BOOL UpdateEnabled(int nIgnored) override;
    int Kind() override;
    int Measure(HDC hdc) override;
    WORD m_wPage;
    LONG m_lVertical;         // 1/1200 inch
    LONG m_lHorizontal;
    WORD m_wPageCopy;
    LONG m_lSampleH;
    LONG m_lSampleV;
};

// Kind 13: the time of day; a click types it.
class CTimeBox : public CSwitchLockBox {
public:
    CTimeBox();
    int Refresh() override;
    int Format() override;
    void Click(int nMouseFlag) override;
    int Kind() override;
    int Measure(HDC hdc) override;
    LONGLONG m_llMinuteStart;   // seconds since the epoch at the start of the minute shown; -1 none
};

// Kind 14: the element holding the insertion point of an SGML or XML document.
class CCurrentTagBox : public CStatusBox {
public:
    CCurrentTagBox();
    int Refresh() override;
    int Format() override;
    void Click(int nMouseFlag) override;
    BOOL UpdateEnabled(int nIgnored) override;
    int Kind() override;
    int Measure(HDC hdc) override;
    WCHAR16 m_wzTag[kStatusBoxTextSize];
};

// Kind 15: the name of the current compiled logic.
class CLGCNameBox : public CStatusBox {
public:
    CLGCNameBox();
    int Refresh() override;
    int Format() override;
    void Click(int nMouseFlag) override;
    BOOL UpdateEnabled(int nIgnored) override;
    int Kind() override;
    int Measure(HDC hdc) override;
    char m_szName[kStatusBoxTextSize];
};

// Kind 17: the document language's name and code.
class CLanguageBox : public CStatusBox {
public:
    CLanguageBox();
    int Refresh() override;   // always 1
    int Format() override;
    void Click(int nMouseFlag) override;
    BOOL UpdateEnabled(int nIgnored) override;
    int Kind() override;
    int Measure(HDC hdc) override;
};

// Kind 18: the current document's signature state.
class CSignatureBox : public CStatusBox {
public:
    CSignatureBox();
    ~CSignatureBox() override;
    int Refresh() override;   // always 1
    int Format() override;
    void Click(int nMouseFlag) override;
    BOOL UpdateEnabled(int nIgnored) override;
    int Kind() override;
    int Measure(HDC hdc) override;
    void DrawIcon(HDC hdc, int nKind) override;
    // Loads what is missing of the six pictures; TRUE when all six exist.
    BOOL LoadBitmaps();
    void DeleteGdiObjects();
    // good, untrusted only, problem; each normal then disabled
    HBITMAP m_ahBitmaps[6];
};
inline constexpr UINT kSignBitmapGood = 7339;
inline constexpr UINT kSignBitmapProblem = 7340;
inline constexpr UINT kSignBitmapUntrusted = 7341;

// String uId of the language resources cut to cchMax characters; empty when it is missing.
[[nodiscard]] std::string FrmBoxLoadString(UINT uId, size_t cchMax = kStatusBoxTextSize);
// Label n (from 0) of a comma-separated string, empty labels skipped as strtok skips them.
[[nodiscard]] std::string FrmBoxLabel(const std::string& s, int n);
// The box's 8-bit text becomes s, cut to 63 bytes.
void FrmBoxSetText(CStatusBox* pBox, const std::string& s);

// The current document's signature state, or null (the box's source; a test may replace it).
extern SIGNSTATE* (*g_pfnFrmCurrentSignState)();
