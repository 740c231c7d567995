// linetest.h: the line tests' fixture: the formatting fixture with the document's display lists
// made, a current page record of known width and margins, and the first line record current.
#pragma once

#include "../state/steptest.h"

#include "display/lines/dsplists.h"
#include "docwnd/fmtviewseams.h"
#include "engine/listtable.h"
#include "engine/liststep.h"
#include "engine/reclists.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/tblstate.h"

#include <cstring>

class LineTest : public StepTest {
protected:
    static constexpr WORD kPageWidth = 10200;

    void SetUp() override
    {
        StepTest::SetUp();
        ASSERT_EQ(EngInitDocLists(g_eng.doc.aLists, g_eng.doc.adwLockParams), 1);
        auto* pPage = static_cast<DSPPAGE*>(EngListSeek(List(kDspListPages), 0));
        pPage->pageWidth = kPageWidth;
        pPage->minLeftMargin = 300;
        pPage->minRightMargin = 300;
        pPage->bodyOffset = 1200;
        EngListSeek(List(kDspListLines), 0);
        g_vwFmtSeams = VWFMTSEAMS{};
        g_fmt.settings.dwLineSpacing = 0x10000;
        g_fmt.settings.dwParaSpacing = 0x10000;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        for (DAMLIST& l : g_eng.doc.aLists)
            DAMreset(&l);
        StepTest::TearDown();
    }
    // The border extents the line steps read as insets: the column border's top, and the
    // paragraph border's top, inside and bottom.
    static void BorderInsets(WORD wSpacing, WORD wFirst, WORD wSecond, WORD wLast)
    {
        g_fmt.columnBorderExtents[2] = wSpacing;
        g_fmt.paragraphBorderExtents[2] = wFirst;
        g_fmt.paragraphBorderExtents[4] = wSecond;
        g_fmt.paragraphBorderExtents[3] = wLast;
    }
    static DAMLIST* List(UINT i) { return &g_eng.doc.aLists[i]; }
    static DSPPAGE* Page() { return static_cast<DSPPAGE*>(EngListRecord(List(kDspListPages), 0)); }
    // Marks line records iFirst to iLast as finished lines of an earlier layout (what a layout
    // stores); the current record stays current.
    static void MarkLaidOut(DWORD iFirst, DWORD iLast)
    {
        DAMLIST* l = List(kDspListLines);
        const bool fHadCurrent = l->pCurrent != nullptr;
        const DWORD iHere = l->iCurrent;
        for (DWORD i = iFirst; i <= iLast; ++i)
            static_cast<DSPLINE*>(EngListSeek(l, i))->extraFlags3 |= kDx3LaidOut;
        if (fHadCurrent)
            EngListSeek(l, iHere);
    }
    // Marks the current line record (record 0 when none is current) as a line of an earlier
    // layout: outside the reformat range its codes are replayed, not decided.
    static void LaidOutBefore()
    {
        DAMLIST* l = List(kDspListLines);
        const DWORD i = l->pCurrent != nullptr ? l->iCurrent : 0;
        MarkLaidOut(i, i);
        EngListSeek(l, i);
    }
    // Gives the table state a cell and row state that no sub-code leaves out (the column span's
    // entry in column iColumn) and answers it.
    static FMTTABLESTATE FillCellState(UINT iColumn)
    {
        FmtTableStateReset();
        return SetCellState(iColumn);
    }
    // The same cell and row state set over the table state as it stands (its columns and their
    // definitions kept), as a table being formatted has it.
    static FMTTABLESTATE SetCellState(UINT iColumn)
    {
        FMTTABLESTATE& t = g_fmtTbl;
        t.cellAttrFlags = 0x05;
        t.cellJust = 2;
        t.shading = 40;
        t.attrWord = 0x1234;
        t.cellWord = 0x0102;
        t.cellFlagByte = 0x11;
        t.cellWidthByte = 7;
        t.cellWord2 = 0x0304;
        t.formula = {30, 1, 2, 3};
        t.numberFormat = {1, 2, 3, 4, 5, 6, 7, 8};
        t.heldValue = true;
        t.columns[iColumn] = FMTTBLCOLUMN{100, 200, 9, 11};
        t.cell.marginFlags = 0x0F;
        t.cell.margins[0] = 60;
        t.cell.margins[5] = 70;
        const BYTE g0[] = {1, 2, 3, 4}, g2[] = {9, 9, 9, 9};
        std::memcpy(t.cell.groups[0], g0, 4);
        std::memcpy(t.cell.groups[2], g2, 4);
        t.headerByte = kFmtTblHeaderRow;
        t.rowState = 0x02;
        t.rowWord = 500;
        return t;
    }
    // The cell and row state the table sub-codes save is back as it was in want (the entry of
    // column iColumn for the column span's).
    static void ExpectCellStateBack(const FMTTABLESTATE& want, UINT iColumn)
    {
        const FMTTABLESTATE& t = g_fmtTbl;
        EXPECT_EQ(t.cellJust, want.cellJust);
        EXPECT_EQ(t.cellAttrFlags, want.cellAttrFlags);
        EXPECT_EQ(t.shading, want.shading);
        EXPECT_EQ(t.attrWord, want.attrWord);
        EXPECT_EQ(t.cellWord, want.cellWord);
        EXPECT_EQ(t.cellFlagByte, want.cellFlagByte);
        EXPECT_EQ(t.cellWidthByte, want.cellWidthByte);
        EXPECT_EQ(t.cellWord2, want.cellWord2);
        EXPECT_EQ(t.formula, want.formula);
        EXPECT_EQ(t.numberFormat, want.numberFormat);
        EXPECT_EQ(std::memcmp(&t.columns[iColumn], &want.columns[iColumn], sizeof(FMTTBLCOLUMN)), 0);
        EXPECT_EQ(std::memcmp(&t.cell, &want.cell, sizeof(CELLBORDERS)), 0);
        EXPECT_EQ(t.headerByte, want.headerByte);
        EXPECT_EQ(t.rowState, want.rowState);
        EXPECT_EQ(t.rowWord, want.rowWord);
    }
    // The sub-code types of a break-data stream, in order.
    static std::vector<BYTE> TypesOf(const BYTES& data)
    {
        std::vector<BYTE> types;
        for (size_t pos = 0; pos < data.size();) {
            types.push_back(data[pos]);
            UINT cb = FmtSubcodeSize(data[pos]);
            if (cb == kFmtSubSizeStored && pos + 2 < data.size())
                cb = UINT(data[pos + 1] | data[pos + 2] << 8);
            if (cb == 0 || cb == kFmtSubSizeStored)
                break;
            pos += cb;
        }
        return types;
    }
    template <class T>
    static const T& Rec(UINT iList, DWORD i)
    {
        const void* p = EngListRecord(List(iList), i);
        EXPECT_NE(p, nullptr) << "list " << iList << " record " << i;
        return *static_cast<const T*>(p);
    }
};

// A line of 400 units and four characters, 200 high, at 1200 on a page whose body ends at 14000:
// the state a line end meets in the line-end and page tests.
class LineEndTest : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        Page()->bodyBottom = 14000;
        FMTSTATE& f = g_fmt;
        f.vPos = 1200;
        f.lineAscent = 150;
        f.lineDescent = 50;
        f.lineWidth = 400;
        f.lineTextChars = 4;
        f.lineLimit = 9000;
    }
    BYTES Text() const { return TextOf(m_pText); }
};
