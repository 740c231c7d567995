// interptest.h: the interpreter's fixture over the formatting fixture: no line overflows and no
// hyphenation zone unless a test sets them, the reformat range placed over the whole text or
// ended at its top, and one interpreter call as the step makes it.
#pragma once

#include "format/state/steptest.h"

#include "engine/internal.h"
#include "support/seamcalls.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/interp/interp.h"

#include <gtest/gtest.h>

class InterpTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        g_fmt.lineLimit = 0xFFFF;   // no line overflows unless a test says so
        g_fmt.lineReserve = 0xFFFF;
        g_fmt.interpDepth = 0;
        EngSeamCallsClear();
    }

    // The whole text inside the reformat range: the interpreter may change it. (Distances count
    // to the end of the text; the range runs from the top down to the end.)
    static void InsideRange() { g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength(); }
    // The range ends at the top: the whole text lies beyond it and the interpreter replays.
    static void BeyondRange()
    {
        g_eng.doc.dwDirtyStart = EngTextLength();
        g_eng.doc.dwDirtyExtent = 0;
    }

    // One interpreter call on the code after the cursor, as the step makes it; the result, with
    // the out word in *pwOut. interpDepth must come back to where it was.
    static int Interpret(WORD* pwOut = nullptr)
    {
        WORD w = 0;
        ++g_fmt.interpDepth;
        const int r = FmtInterpretCode(*EngCurText().pGapEnd, &w);
        EXPECT_EQ(g_fmt.interpDepth, 0) << "every call lowers interpDepth exactly once";
        if (pwOut != nullptr)
            *pwOut = w;
        return r;
    }

    BYTES Text() const { return TextOf(m_pText); }
};
