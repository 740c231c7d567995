// tabletest.h: the table tests' fixture: the line fixture inside a table whose table, row and
// cell records 0 are current, with row 0 and cell 0 open.
#pragma once

#include "linetest.h"

#include "display/lines/dsprow.h"
#include "format/breaks/tblstate.h"

class TableTest : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        FmtTableStateReset();
        FMTSTATE& f = g_fmt;
        f.lTablePos = 0;
        f.iCellRow = 0;
        f.iCellColumn = 0;
        pTable = static_cast<DSPTABLE*>(EngListSeek(List(kDspListTables), 0));
        pRow = static_cast<DSPROW*>(EngListSeek(List(kDspListRows), 0));
        pCell = static_cast<DSPCELL*>(EngListSeek(List(kDspListCells), 0));
    }
    // A copy of record i of a list, the list's cursor left where it was.
    template <class T>
    static T Peek(UINT iList, DWORD i)
    {
        DAMLIST* pList = List(iList);
        const DWORD iCurrent = pList->iCurrent;
        const bool bCurrent = pList->pCurrent != nullptr;
        const T r = Rec<T>(iList, i);
        if (bCurrent)
            EngListSeek(pList, iCurrent);
        return r;
    }
    DSPTABLE* pTable = nullptr;
    DSPROW* pRow = nullptr;
    DSPCELL* pCell = nullptr;
};
