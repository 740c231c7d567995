// editcontext_test.cpp: the editing-context classification: the context number and code word
// for sub-documents, tables, graphic and box editing, lists, selections and the view mode.
#include "format/fonts/editcontext.h"
#include "support/gfxeditmode.h"
#include "codes/outline.h"

#include "boxes/layerseams.h"
#include "support/drawboxes.h"
#include "commands/seams.h"
#include "engine/ctxseams.h"
#include "engine/engstate.h"
#include "engine/varseams.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "graphics/seams.h"
#include "sgml/seams.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The drawing box that the drawing-layer rows make current, with its shape.
std::unique_ptr<TestDrawBoxes> s_pDrawBoxes;
// Static, so the address given to SetCurrent stays valid after the row's setter has returned.
CShape s_layerShape(kSkTypeRectangle, RECT{0, 0, 100, 100});

// The classification reads globals from several modules, and Reset brings them all to the
// plain-text state. It runs around each test and also before each row, so a row has to set only
// what makes it differ from plain text.
class EditContext : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        g_engCtxSeams = ENGCTXSEAMS{};
        // The neutral value is 1, because 0 marks a list paragraph. With a zeroed field the plain
        // rows would come out as context 8.
        g_engVarSeams.nPrevFlagged = 1;
        s_pDrawBoxes.reset();
        TestSetGraphicEditMode(0);
        g_sgcSeams.fSgmlDocument = FALSE;
        // Drops the pointer to the static s_info that the window row installs, so later rows do
        // not see its view mode.
        FrmSetCurDocWndInfo(nullptr);
        g_styOutline.bDisplay = 0;
        g_eng.doc.wContextKind = 0;
        g_eng.doc.bTableState = 0;
        g_eng.doc.wSelection = 0;
        g_eng.doc.bDocMode = 0;
        FmtStateReset();
    }
};

// Each row makes one call and checks both results, the context number returned and the code word
// written. The rows with two conditions fix which one wins: graphic editing gives 14 even with a
// selection, and a web document's comment keeps 10 instead of the web text's 19.
TEST_F(EditContext, ContextsAndCodeWords)
{
    // Static for two reasons: a setter without captures can reach it, and the window pointer set
    // from it must outlive the setter.
    static DOCWNDINFO s_info;
    struct ROW {
        const char* name;
        // A plain function pointer, so the setters cannot capture and may touch only globals and
        // statics.
        void (*set)();
        WORD wContext;
        WORD wCode;
    } rows[] = {
        {"plain text", [] {}, 0, 0},
        {"plain text of an SGML document", [] { g_sgcSeams.fSgmlDocument = TRUE; }, 11, 0},
        {"an SGML document with its text hook off", [] { g_sgcSeams.fSgmlDocument = TRUE; g_fmt.wViewBits = 0x2000; }, 0, 0},
        {"a footnote", [] { g_eng.doc.wContextKind = 1; }, 6, 0xD7},
        {"a footer of the second kind in SGML", [] { g_eng.doc.wContextKind = 6; g_sgcSeams.fSgmlDocument = TRUE; }, 39, 0x3D6},
        {"the first header", [] { g_eng.doc.wContextKind = 3; }, 4, 0xD6},
        {"the second watermark", [] { g_eng.doc.wContextKind = 8; }, 9, 0x5D6},
        {"a comment", [] { g_eng.doc.wContextKind = 13; }, 10, 0x1DD4},
        {"a cell inside a note answers at once", [] {
             // A table inside a note gives 25, not the 2 of an ordinary cell. Drop-capital editing
             // is switched on as well to show that its 16 does not replace this answer.
             g_eng.doc.wContextKind = 14;
             g_eng.doc.bTableState = kEngTableIn;
             g_engCtxSeams.fDropCapEditing = TRUE;
         }, 25, 0x2AD4},
        {"graphic line editing, even with a selection", [] { TestSetGraphicEditMode(1); g_eng.doc.wSelection = 1; }, 14, 0xDF},
        {"a drawing layer whose object is hit", [] {
             TestSetGraphicEditMode(2);
             s_pDrawBoxes = std::make_unique<TestDrawBoxes>();
             s_pDrawBoxes->SetCurrent(&s_layerShape);
         }, 20, 0xDF},
        {"a web document's text", [] { g_eng.doc.bDocMode = kEngDocModeWeb; }, 19, 0},
        {"a web document's table", [] { g_eng.doc.bDocMode = kEngDocModeWeb; g_eng.doc.bTableState = kEngTableIn; }, 25, 0x2AD4},
        {"a web document's comment keeps its context", [] { g_eng.doc.bDocMode = kEngDocModeWeb; g_eng.doc.wContextKind = 13; }, 10, 0x1DD4},
        {"a web document's selected object", [] { g_eng.doc.bDocMode = kEngDocModeWeb; g_engCtxSeams.fObjectSelected = TRUE; }, 28, 0},
        {"drop-capital editing", [] { g_engCtxSeams.fDropCapEditing = TRUE; }, 16, 0},
        {"drop-capital editing in a table keeps 16", [] {
             // The two results are settled separately here: the context stays at 16, while the
             // code word becomes the table's.
             g_engCtxSeams.fDropCapEditing = TRUE;
             g_eng.doc.bTableState = kEngTableIn;
         }, 16, 0x2AD4},
        {"a table cell", [] { g_eng.doc.bTableState = kEngTableIn; }, 2, 0x2AD4},
        {"a cell selection of whole rows and columns", [] {
             // Selection bit 0x0100 in a table gives 17, and 24 once whole rows and columns are
             // covered. The value 1 used by the rows outside tables gives 12.
             g_eng.doc.bTableState = kEngTableIn;
             g_eng.doc.wSelection = 0x0100;
             g_engCtxSeams.fWholeRowsAndColumns = TRUE;
         }, 24, 0x2AD4},
        {"a cell selection", [] { g_eng.doc.bTableState = kEngTableIn; g_eng.doc.wSelection = 0x0100; }, 17, 0x2AD4},
        {"a list paragraph", [] { g_engVarSeams.nPrevFlagged = 0; }, 8, 0},
        {"a list paragraph keeps its context under a selection", [] {
             // The list's 8 wins over the selection's 12.
             g_engVarSeams.nPrevFlagged = 0;
             g_eng.doc.wSelection = 1;
         }, 8, 0},
        {"a selection", [] { g_eng.doc.wSelection = 1; }, 12, 0},
        {"a collapsed selection", [] { g_eng.doc.wSelection = 1; g_engCtxSeams.fSelectionCollapsed = TRUE; }, 0, 0},
        {"a selected object", [] { g_engCtxSeams.fObjectSelected = TRUE; }, 15, 0},
        {"the window's mode word 1", [] {
             s_info = DOCWNDINFO{};
             s_info.viewMode = 1;
             FrmSetCurDocWndInfo(&s_info);
         }, 31, 0},
        {"a page definition of kind 5", [] { g_fmt.settings.abPageDef[7] = 5; }, 23, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        row.set();
        // A filler that no row expects, so the rows with code word 0 prove that the function
        // writes 0 and does not leave the word alone.
        WORD wCode = 0xABCD;
        EXPECT_EQ(FmtGetEditContext(&wCode), row.wContext);
        EXPECT_EQ(wCode, row.wCode);
    }
}

// There is no Reset between the two calls, so it is the second call itself that must clear bit
// 0x01.
TEST_F(EditContext, AListParagraphSetsTheContextFlagAndAnotherPlaceClearsIt)
{
    WORD wCode = 0;
    g_engVarSeams.nPrevFlagged = 0;
    (void)FmtGetEditContext(&wCode);
    EXPECT_EQ(g_engCtxSeams.bContextFlags & 0x01, 0x01);
    g_engVarSeams.nPrevFlagged = 1;
    (void)FmtGetEditContext(&wCode);
    EXPECT_EQ(g_engCtxSeams.bContextFlags & 0x01, 0);
}

}  // namespace
