// handlertest.h: the fixture of the code handler tests: the formatting fixture with the text
// inside the reformat range, and the code after the cursor read back.
#pragma once

#include "format/breaks/linetest.h"

#include "engine/engstate.h"
#include "engine/reformat.h"
#include "support/seamcalls.h"
#include "engine/textstore.h"
#include "format/handlers/handlercode.h"

#include <string>

class HandlerTest : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
    }
    // The text, with the cursor at the start of piece i, inside the reformat range (the handlers
    // may change the text) or beyond it.
    void MakeAt(std::initializer_list<BYTES> parts, size_t i = 0)
    {
        Make(parts, At(parts, i));
        g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength();
    }
    static void Back(bool fOn = true)
    {
        if (fOn)
            g_eng.doc.bFmtFlags |= kEngFmtLineChanged;
        else
            g_eng.doc.bFmtFlags &= BYTE(~kEngFmtLineChanged);
    }
    static FMTHCODE Code()
    {
        FMTHCODE c{};
        EXPECT_TRUE(FmtHandlerCode(&c));
        return c;
    }
    // A line one inch in from the left and the line-height state of a line of 270 units: spacing
    // 20 + 10, the font's leading 5 above, extremes 180 and 50; the running tops 2000 (page view)
    // and 800 (draft view).
    static void LineOf270()
    {
        FMTSTATE& f = g_fmt;
        f.wLimitLeft = 1200;
        f.wLimitRight = 9000;
        FMTEXTREMES& ext = f.grp.ext;
        ext.lineLeadAbove = 20;
        ext.lineLeadBelow = 10;
        ext.leadAbove = 5;
        ext.aboveLine = 180;
        ext.belowLine = 50;
        f.vPos = 2000;
        f.vPos2 = 800;
    }
    static BYTES Saved()
    {
        const FMTHCODE c = Code();
        return BYTES(c.pSaved, c.pSaved + c.cbSaved);
    }
    static BYTES Data()
    {
        const FMTHCODE c = Code();
        return BYTES(c.pData, c.pData + c.cbData);
    }
    BYTES Text() const { return TextOf(m_pText); }
    // The calls a seam of that name recorded since the log was last cleared.
    static int SeamCount(const char* pszName)
    {
        int n = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            n += std::string(c.pszName) == pszName ? 1 : 0;
        return n;
    }
};
