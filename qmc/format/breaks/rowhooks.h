// rowhooks.h: what the formatter asks the table engine about a table row at a page end, and the
// table's style data as the table's first row opens. The
// table engine stands above the formatter, so it fills this record at start-up
// (AppConnectSubsystems); an empty slot answers 0 (the line end stands, no row moves).
#pragma once

#include "platform/win/wintypes.h"

struct DSPALTFILL;
struct TBLCOLUMN;

struct FMTROWHOOKS {
    // A line end (break flags bFlags) in a row that must stay whole; fPageFull when the page test
    // found the line past the page. Nonzero when the table engine refuses the line end.
    int (*pfnRowSplitCheck)(BYTE bFlags, BOOL fPageFull) = nullptr;
    // A cell end (the cursor before it, the row's state at hand): nonzero when the table engine
    // moved the row to the next page, so the cell end is read again.
    int (*pfnRowEndMove)() = nullptr;
    // Whether a row move runs: the formatter then decides every line end anew (no replay, no
    // quick path), so that the moved row is laid out on its new page.
    bool (*pfnRowMoveRunning)() = nullptr;
    // A row end that fits: nonzero when the row after it is being moved to the next page, so the
    // row end ends the page.
    int (*pfnRowEndsPage)() = nullptr;
    // The current table's style data (format/breaks/tablestyle.h) as the table's first row opens:
    // false, with null and 0, for a table without a style. The bytes outlive the layout.
    bool (*pfnTableStyleData)(const BYTE** ppData, DWORD* pcbData) = nullptr;
    // The current table's alternating fills (its kind, bands and the two fill records) as the
    // table's first row opens; false for none. The records outlive the layout.
    bool (*pfnTableAltFill)(DSPALTFILL* pFill) = nullptr;
    // The box engine's line-style loader: a new drawing record of line style packet wPacket (null
    // when the packet is missing or unreadable), and its release. The table records own the
    // table's default line style loaded through them.
    void* (*pfnLoadLineStyle)(WORD wPacket) = nullptr;
    void (*pfnFreeLineStyle)(void* pStyle) = nullptr;
    // The box engine's table border loader: new border settings (display/lines/dsptables.h,
    // BORDERSETTINGS) of border style packet wStyle, null for none; and their release. The table
    // records own the outer border loaded through them.
    void* (*pfnLoadTableBorder)(WORD wStyle) = nullptr;
    void (*pfnFreeTableBorder)(void* pSettings) = nullptr;
    // The box engine's fill style reader: the foreground colour (red, green, blue, shading) of
    // fill style packet wFill into pColour; false when the packet yields no fill style.
    bool (*pfnFillStyleColour)(WORD wFill, BYTE* pColour) = nullptr;
    // The table model's steps (tables/tablemodel.h) that the formatter runs as it passes a
    // table's codes, each named by its routine; an empty slot does nothing and answers 0.
    int (*pfnApplyTableCode)(int replay, BYTE* pFlags, BYTE* pData) = nullptr;   // TblApplyTableCode
    void (*pfnColumnDefBack)() = nullptr;                // TblColumnDefBack
    void (*pfnBreakBackBegin)(WORD wFlags) = nullptr;    // TblBreakBackBegin
    void (*pfnBreakBackEnd)(WORD wFlags) = nullptr;      // TblBreakBackEnd
    void (*pfnCellStart)(WORD wFlags) = nullptr;         // TblCellStart
    void (*pfnLeaveTable)() = nullptr;                   // TblLeaveTable
    void (*pfnResolveColumnWidths)() = nullptr;          // TblResolveColumnWidths
    void (*pfnEnterTable)(DWORD dwStart) = nullptr;      // TblEnterTable
    void (*pfnPrepareRecord)() = nullptr;                // TblPrepareRecord
    // TblColumnRead and TblColumnWrite: a column from its saved bytes, and back; an empty writer
    // writes nothing and answers p.
    void (*pfnColumnRead)(const BYTE* p, TBLCOLUMN* pColumn) = nullptr;
    BYTE* (*pfnColumnWrite)(BYTE* p, const TBLCOLUMN& column) = nullptr;
};
extern FMTROWHOOKS g_fmtRowHooks;
