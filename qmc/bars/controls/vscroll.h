// vscroll.h: the virtual-scroll grids: "QMvscrollListBox.7.32" and its twin "QM8OutlineArray"
// show the items of a hidden sibling list box (the data list) as cells of a picture grid that
// scrolls by whole rows; an owner callback draws each cell.
#pragma once

#include "platform/win/menu.h"
#include "platform/win/winuser.h"

inline constexpr char kVsListClass[] = "QMvscrollListBox.7.32";
inline constexpr char kVsOutlineClass[] = "QM8OutlineArray";

// wParam: dialog identifier of the data list (a sibling); lParam: the draw callback.
inline constexpr UINT kVsMsgAttach = 0x1401;
// Posted to the parent of an outline array on a double click after a press on a cell.
inline constexpr UINT kVsMsgOutlineDblClk = 0x77A;

// The draw callback: the data list window and the cell's record (CtlID the data list's
// identifier, itemID the cell, hDC the paint context, rcItem the cell in client coordinates).
using VSDRAWPROC = LRESULT (*)(HWND hDataList, DRAWITEMSTRUCT* pDraw);

// The class record of "QM8OutlineArray" (the list class differs only in its procedure and name).
void BarVscrollOutlineClass(WNDCLASSA* pwc);
// Registers both classes (once per process); FALSE when either fails.
BOOL BarVscrollRegisterClasses();
LRESULT CALLBACK VsListProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK VsOutlineProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The grid's state, for tests: rows, columns, cell size, selection and scroll offset in pixels.
struct VSGRIDINFO {
    int cRows, cColumns;
    int cxCell, cyCell;
    int iSelection;
    int yOffset;
};
[[nodiscard]] bool BarVscrollInfo(HWND hWnd, VSGRIDINFO* pInfo);
