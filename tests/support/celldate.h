// celldate.h: gives the current table cell a date number type whose picture is a given text, the
// way the table layer reads a cell's date picture (its column's number type, a row of the
// language's date table), and puts every part back when it goes.
#pragma once

#include "engine/engstate.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "tables/langtables.h"

#include <algorithm>
#include <string>

class TestCellDate {
public:
    // The row of the date table the picture goes to: the type word names it.
    static constexpr int kRow = kTblDateRows - 1;
    static constexpr WORD kDateType = 0x0800;

    // fInTable: the insertion point is put in a table as well (else the test says where it is).
    TestCellDate(const std::u16string& picture, bool fInTable)
        : m_pSavedRows(g_pTblDateRows), m_iSavedColumn(g_fmt.iCellColumn),
          m_wSavedType(g_fmtTbl.columnDefs[0].numType), m_bSavedState(g_eng.doc.bTableState)
    {
        if (m_pSavedRows != nullptr)
            std::copy(&m_pSavedRows[0][0], &m_pSavedRows[0][0] + kTblDateRows * kTblDateRowChars, &m_rows[0][0]);
        std::fill(std::begin(m_rows[kRow]), std::end(m_rows[kRow]), WCHAR16(0));
        for (size_t i = 0; i < picture.size() && i + 1 < size_t(kTblDateRowChars); ++i)
            m_rows[kRow][i] = WCHAR16(picture[i]);
        g_pTblDateRows = m_rows;
        g_fmt.iCellColumn = 0;
        g_fmtTbl.columnDefs[0].numType = WORD(kDateType | kRow);
        if (fInTable)
            g_eng.doc.bTableState |= kEngTableIn;
    }
    ~TestCellDate()
    {
        g_pTblDateRows = m_pSavedRows;
        g_fmt.iCellColumn = m_iSavedColumn;
        g_fmtTbl.columnDefs[0].numType = m_wSavedType;
        g_eng.doc.bTableState = m_bSavedState;
    }
    TestCellDate(const TestCellDate&) = delete;
    TestCellDate& operator=(const TestCellDate&) = delete;

private:
    WCHAR16 m_rows[kTblDateRows][kTblDateRowChars] = {};
    WCHAR16 (*m_pSavedRows)[kTblDateRowChars];
    decltype(g_fmt.iCellColumn) m_iSavedColumn;
    WORD m_wSavedType;
    BYTE m_bSavedState;
};
