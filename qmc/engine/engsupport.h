// engsupport.h: small services the engine shares with the formatter, the frame and the
// commands: the wrap of a line around the boxes of its page, the counter mark, flag-word and
// line-count tests, the child-window index, counted strings, subclass undoing, and the table
// charts setting.
#pragma once

#include "platform/win/winuser.h"
#include "platform/win/wintypes.h"

class CQMToken;

// The horizontal room of a line (1/1200 inch): from lLeft up to lRight.
struct FMTHRANGE {
    LONG lLeft;
    LONG lRight;
};

// Narrows the room of the line at y on page wPage around the boxes anchored there
// (BoxPageBoxes), skipping boxes of content kind 223 and of wrap mode 6. A box counts when y lies
// strictly inside its vertical extent; its horizontal extent is the box's, or for a contour the
// smallest left and largest right of the segments that overlap [y, y + lHeight). Then by the
// wrap mode: 1, or 0 with more room to the left of the box than to its right, the line must end
// before the box; 2 it must start after it; 4 and 5 take the side that is open (the left one
// first); any other mode blocks the line. Answers 1 at the first box that leaves no room (the
// line cannot be placed there), else 0 with *pRange narrowed.
[[nodiscard]] int FmtWrapAroundBoxes(WORD wPage, FMTHRANGE* pRange, LONG y, LONG lHeight);

// While g_eng.fCounterMark is set, writes at pBuffer the 4-byte mark 0x11, the running counter
// (low byte first), 0x11, and answers the position after it; otherwise answers pBuffer.
BYTE* FmtCounterMark(BYTE* pBuffer);

// A record whose state block carries a 16-bit flag word.
struct ENGSTATEBLOCK {
    WORD wFlags;
};
inline constexpr int kEngFlagWordWhole = 255;
// For the selector 255 the whole flag word; otherwise 1 when the selector shares a bit with the
// word's low byte, else 0.
[[nodiscard]] int EngFlagWordTest(const ENGSTATEBLOCK* pRecord, int nSelector);

// The two counts of EngPageLineCount.
struct ENGLINECOUNTS {
    int cFull;       // lines carrying every bit of 0x300A
    int cMarked;     // lines carrying 0x0020
};
// Counts the line flag words from pLine up to, not including, pLimit into *pCounts (added to
// what it holds).
void EngPageLineCount(ENGLINECOUNTS* pCounts, const WORD* pLine, const WORD* pLimit);

// The frame's table of child windows.
struct FRMCHILDTABLE {
    HWND hMain;
    const HWND* phChildren;
    int cChildren;
};
// 1 for the main window, the index of the window in the child table, or -1.
[[nodiscard]] int FrmFindChildIndex(const FRMCHILDTABLE* pTable, HWND hWnd);

// A counted string: a length word, then a text on the engine heap.
struct ENGCOUNTEDSTR {
    WORD cb;
    void* pText;
};
// Frees the text and clears the address; the length stays.
void EngFreeCountedString(ENGCOUNTEDSTR* pString);

// A window subclassed by the engine: the window and the procedure it had before.
struct SYSSUBCLASS {
    HWND hWnd;
    WNDPROC pfnSaved;
};
// When the window still exists, puts the saved procedure back (GWLP_WNDPROC) and clears the
// window's user data (GWLP_USERDATA).
void SysRestoreWindowProc(const SYSSUBCLASS* pSubclass);

// The handler of product command 0x0399 (parameter State): State 1 sets bit 0x08 of the table
// settings flags (charts follow their tables), State 0 clears it; both answer 0. Any other State
// answers kTokBadParam and changes nothing.
int TableUpdateAssociatedCharts(CQMToken* pToken);

// The handler of product command 0x03D2: the token's one parameter (an 8-bit text, or a file name
// as its 8-bit path; empty without one), cut to 299 bytes, handed to WebLaunchBrowser; its
// answer (0, or kTokBadParam for an address it refuses).
int WebLaunchWebBrowser(CQMToken* pToken);

// 1 when the code is no hard break (EngIsNotHardBreak answers 1), else EngIsNotKeepBreak's answer
// for it.
[[nodiscard]] int EngCodeBreaksHere(BYTE bCode, BYTE bSubgroup);
