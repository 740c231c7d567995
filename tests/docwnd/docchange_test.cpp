// The size of the code at the cursor and the change flush that opens the next undo step.
#include "engine/steptest.h"

#include "core/charmap.h"
#include "docwnd/docchange.h"
#include "engine/reformat.h"
#include "platform/maker/qstr/codesize.h"

namespace {

using DocChangeTest = StepTest;

TEST_F(DocChangeTest, CurrentCodeSize)
{
    const std::initializer_list<BYTES> parts = {Ch("a"), B(0xCC), W(0x20D4, 0, {1, 2, 3}), F(0xF1, {1, 2, 3}),
                                                B(0xFF), B(0xF2)};
    Make(parts, 0);
    const WORD want[] = {1, 1, WORD(W(0x20D4, 0, {1, 2, 3}).size()), 5, 1};
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(VwGetCurrentCodeSize(), want[i]);
        EngTextMoveForward(want[i]);
        EXPECT_EQ(Cursor(), At(parts, i + 1));
    }
    EXPECT_EQ(VwGetCurrentCodeSize(), CrbctSize(0xF2)) << "a cut code at the end is measured without reading past it";
    EngTextMoveForward(1);
    EXPECT_EQ(VwGetCurrentCodeSize(), 0) << "the end";

    Make(parts, 0);
    g_eng.fTextOnly = 1;
    EXPECT_EQ(VwGetCurrentCodeSize(), 0) << "text-only mode";
    g_eng.fTextOnly = 0;

    CHARMAP map{};
    SysCharMapSetDefault(&map);
    map.bKind = 0x80;
    map.wWidth = 2;
    g_eng.pfx.context.pCharMap = &map;
    EXPECT_EQ(VwGetCurrentCodeSize(), 2) << "a character takes the map's width";
    g_eng.pfx.context.pCharMap = nullptr;
}

TEST_F(DocChangeTest, FlushOpensAStepOnlyWhenAChangeWaits)
{
    struct ROW { const char* name; BYTE fChanged; WORD wSuspend; WORD wGroup; int want; };
    const ROW rows[] = {
        {"a change waits", 1, 0, 0, 1},
        {"nothing changed", 0, 0, 0, 0},
        {"updates suspended", 1, 1, 0, 0},
        {"the group is kept", 1, 0, 0x10, 0},
        {"other group bits do not keep it", 1, 0, 0x0F, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.fDocChanged = r.fChanged;
        g_eng.wUpdateSuspend = r.wSuspend;
        g_eng.wChangeGroup = r.wGroup;
        g_eng.bUpdateRequest = 0;
        g_eng.bChangeUpdate = 0;
        g_eng.doc.cUndoSteps = 0;
        g_eng.doc.cRedoSteps = 0;
        g_eng.doc.wStepCounter = 6;
        EXPECT_EQ(VwFlushDocumentChanged(), r.want);
        EXPECT_EQ(g_eng.bUpdateRequest & kEngUpdatePending, kEngUpdatePending);
        EXPECT_EQ(g_eng.fDocChanged, r.want ? 0 : r.fChanged) << "the flag stays set when no step opened";
        EXPECT_EQ(g_eng.bChangeUpdate, r.want ? 0x03 : 0);
        // A step opened is the table's new entry, numbered after the counter, and current.
        EXPECT_EQ(g_eng.doc.cUndoSteps, r.want ? 1 : 0);
        EXPECT_EQ(g_eng.doc.wSerial, r.want ? 7 : g_eng.doc.wSerial);
        if (r.want) {
            EXPECT_EQ(g_eng.doc.aUndoSteps[0].wStep, 7);
        }
    }
}

}  // namespace
