// tabrow.h: the tab row, the lower strip of the ruler (or the tab bar floating in the document
// window): the paragraph's tab stops as pictures over the text bands, the shaded part left of the
// lowest allowed tab, tips, and the change check of the idle update.
#pragma once

#include "platform/win/wintypes.h"

// One tab of the row: a node of a circular doubly linked list with a sentinel.
struct FRMTAB {
    FRMTAB* pNext;
    FRMTAB* pPrev;
    LONG lPos;            // document units, after conversion
    LONG lValue;          // the paragraph's raw stored position; -2 for tabs the ruler makes
    int nType;            // 0 to 7, the picture index
    BYTE fVisible;        // inside a band at the last drawing
    BYTE fDragged;
    BYTE fHidden;         // not drawn (being dragged)
    BYTE fInRange;        // selected by a range drag
    BYTE fCovered;
};
inline constexpr LONG kTabValueMade = -2;
// The help topic the tab row (docked or in the document) answers the help assistant with.
inline constexpr DWORD kFrmTabRowHelpContext = 530;

// The tab row's record, the window's user data.
struct FRMTABROW {
    FRMTAB head;          // the sentinel: head.pNext is the first tab, head.pPrev the last
    int cTabs;
    LONG lLeftLimit;      // the lowest allowed tab position, stored at each drawing
    LONG lOrigin;
    int nNewType;         // the type a new tab gets
    BYTE fRelative;       // tabs count from the paragraph's left edge
    HWND hWnd;
    HWND hDocFrame;
    HWND hRulerFrame;
    BYTE fFloating;       // the row floats in the document window (8202)
    BYTE fOffWindow;      // a drag has left the window upwards
};

// One entry of the picture table of the eight tab types.
struct FRMTABBITMAP {
    int nIndex;
    int nCode;            // the readout kind of the type (9 to 16)
    HBITMAP hbm;
    short cy, cx;
    int xHot;             // the picture's hot spot: where the tab's position lies in it
};
inline constexpr int kTabTypes = 8;
extern FRMTABBITMAP g_frmTabBitmaps[kTabTypes];
// Fills the table once the pictures are loaded (again after FrmTabBitmapsStale).
void FrmInitTabBitmapTable();
void FrmTabBitmapsStale();
// The tip text number of a type.
UINT FrmTabTipId(int nType);

// The most tabs a paragraph holds; a stored 0xFFFF ends them early.
inline constexpr int kParaTabMax = 40;
inline constexpr WORD kParaTabEnd = 0xFFFF;
// Two tabs closer than this are one.
inline constexpr LONG kTabMinGap = 75;

LRESULT CALLBACK FrmTabRowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
FRMTABROW* FrmTabRowInfo(HWND hWnd);
HWND FrmActiveTabRow(HWND hWnd);
FRMTABROW* FrmActiveTabRowInfo(HWND hWnd);
FRMTABROW* FrmSetTabRowLimit(HWND hWnd, LONG lLimit);
FRMTABROW* FrmSetTabRowRelative(HWND hWnd, BYTE fRelative);
BOOL FrmTabRowRelativeFlag(HWND hWnd);
BOOL FrmIsDockedTabRow(HWND hWnd);
BOOL FrmIsTabRow(HWND hWnd);
// Low four bits 1, 2, 3 give 1, 2, 3 (5, 6, 7 with 0x10); anything else 0 (4 with 0x10).
int FrmTabBitmapIndex(BYTE bKind);
LONG FrmRelativeTabPosition(WORD wStored);
void FrmLoadTabRow(HWND hRow);
BOOL FrmInsertTab(HWND hRow, LONG lPos, LONG lValue, int nType, BOOL fRedraw);
void FrmRemoveTab(HWND hRow, FRMTAB* pTab);
void FrmClearTabList(HWND hRow);
// Fills a tab node: its position, stored value and type, its flag bytes cleared.
void FmtRecordInit(FRMTAB* pTab, LONG lPos, LONG lValue, int nType);
// The tab before a given one in the row's circular list; null for the first.
FRMTAB* FmtRulerTabBefore(const FRMTABROW* pRow, const FRMTAB* pTab);
LONG FrmTabRowLimit(HWND hRow);
void FrmDrawTabRow(HWND hRow, HDC hdc);
int FrmRedrawTabRow(HWND hFrame);
// Reloads the tab row of the window from the paragraph's tab set and paints it again from the
// position lFrom (document units) to its right end; 0 when the engine does not run or there is
// no row.
int FrmRedrawTabRowFrom(HWND hFrame, LONG lFrom);
// 0 nothing to do, -1 redraw whole, else the position to redraw from.
LONG FrmTabRowChanged(HWND hFrame);
FRMTAB* FrmTabRowHitTest(HWND hRow, int x);
LPSTR FrmTabTipText(LPSTR pszOut, HWND hRow, int x, int y, int nType);
// The floating tab row (the tab bar in the document window) while one exists, else null.
HWND FrmFloatingTabRow();
