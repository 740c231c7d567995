// cursorline.h: puts the formatter's current line (the current record of the current document's
// line list) where a test wants the insertion point's line. A list that has no records size yet
// is given them, and grows to hold the line; what the object gave the list it takes back when
// it goes, so later tests find the document as it was.
#pragma once

#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "format/breaks/linemeasure.h"

#include <gtest/gtest.h>

class CTestCursorLine {
public:
    CTestCursorLine() = default;
    explicit CTestCursorLine(DWORD iLine) { Set(iLine); }
    ~CTestCursorLine()
    {
        if (m_fMade)
            DAMreset(Lines());
    }
    CTestCursorLine(const CTestCursorLine&) = delete;
    CTestCursorLine& operator=(const CTestCursorLine&) = delete;

    // The line list's current record becomes record iLine.
    void Set(DWORD iLine)
    {
        DAMLIST* pLines = Lines();
        if (pLines->cbRecord == 0) {
            ASSERT_TRUE(DAMinit(pLines, sizeof(DSPLINE), 64 * sizeof(DSPLINE)));
            m_fMade = true;
        }
        ASSERT_NE(EngListSeek(pLines, iLine), nullptr);
        ASSERT_EQ(FmtLineIndex(), iLine);
    }

private:
    static DAMLIST* Lines() { return &g_eng.doc.aLists[kDspListLines]; }
    bool m_fMade = false;
};
