// recordedboxdraw.h: a box working record whose content drawer records its calls (as
// "BoxDrawContent" with the box's x, in the seam log) and answers what the test set, for the
// tests of the page display that watch which boxes it draws and in what order.
#pragma once

#include "boxes/draw/boxwork.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsplists.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"

#include <gtest/gtest.h>

// What the recording drawer answers (1 drawn, 0 not).
inline int& RecordedBoxDrawResult()
{
    static int s_result = 1;
    return s_result;
}

inline int RecordedBoxDraw(DSPBOX* pBox, DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("BoxDrawContent", pBox->x);
    return RecordedBoxDrawResult();
}

// A working record drawn by the recording drawer.
inline BOXWORKREC RecordedBoxWork()
{
    BOXWORKREC w{};
    w.pfnDraw = RecordedBoxDraw;
    RecordedBoxDrawResult() = 1;
    return w;
}

// For the scope of a test: the current document's box display records are one box whose working
// record is *pWork (its cached rendering, for instance); the records before come back after.
class ScopedDocumentBox {
public:
    explicit ScopedDocumentBox(BOXWORKREC* pWork) : m_saved(g_eng.doc.aLists[kDspListBoxes])
    {
        DAMLIST& boxes = g_eng.doc.aLists[kDspListBoxes];
        boxes = DAMLIST{};
        DSPBOX box{};
        box.contentLink = pWork;
        EXPECT_TRUE(DAMinit(&boxes, sizeof(DSPBOX), 4 * sizeof(DSPBOX)));
        EXPECT_NE(DAMadd(&boxes, &box), nullptr);
    }
    ~ScopedDocumentBox()
    {
        DAMreset(&g_eng.doc.aLists[kDspListBoxes]);
        g_eng.doc.aLists[kDspListBoxes] = m_saved;
    }
    ScopedDocumentBox(const ScopedDocumentBox&) = delete;
    ScopedDocumentBox& operator=(const ScopedDocumentBox&) = delete;

private:
    DAMLIST m_saved;
};
