// contextbars_test.cpp: a move that takes the insertion point into another kind of text asks for
// the context check (the idle job that switches the bars), whether or not it drew anything; a move
// that stays in the same kind asks for nothing.
#include "e2etest.h"

#include "core/ctxchange.h"
#include "core/idleseams.h"
#include "format/fonts/editcontext.h"
#include "tables/tblnav.h"

namespace contextbars_e2e {

// The editing context at the caret, as the context check reads it: 0 the main text, 2 a table.
constexpr WORD kCtxMain = 0;
constexpr WORD kCtxTable = 2;
WORD EditContextHere()
{
    WORD wCode = 0;
    return FmtGetEditContext(&wCode);
}

// "Table:", then a table of three cells in one row at the text's end, the insertion point in its
// first cell; the bars show the table's kind, as the context check left them.
class ContextBars : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        m_wBarKindWas = g_appContext.wBarKind;
        ASSERT_EQ(Typed("Table:|"), 0);
        ASSERT_EQ(Command("TableCreate", {3, 1}), 0);
        ASSERT_EQ(EditContextHere(), kCtxTable);
        g_appContext.wBarKind = kCtxTable;
        g_appIdleRequests.fContextChanged = FALSE;
    }
    void TearDown() override
    {
        g_appContext.wBarKind = m_wBarKindWas;
        g_appIdleRequests.fContextChanged = FALSE;
        EndToEnd::TearDown();
    }
    WORD m_wBarKindWas = 0;
};

TEST_F(ContextBars, AMoveIntoAnotherKindOfTextAsksForTheContextCheck)
{
    struct Step {
        const char* command;
        bool fInTable;    // where the move leaves the insertion point
        bool fChecked;    // the context check is asked for
    };
    const Step steps[] = {
        {"PosTableCellNext", true, false},   // within the table: the table's bar stays
        {"PosDocBottom", false, true},       // Ctrl+End out of the table at the text's end
        {"PosDocTop", false, false},         // the bars show the main text's kind by then
        {"PosDocBottom", false, false},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.command);
        ASSERT_EQ(Command(st.command), 0);
        EXPECT_EQ(TblInTable(), st.fInTable);
        EXPECT_EQ(g_appIdleRequests.fContextChanged != FALSE, st.fChecked);
        // The context check, as the idle loop runs it: the bars now show the kind at the cursor.
        if (g_appIdleRequests.fContextChanged)
            g_appContext.wBarKind = EditContextHere();
        g_appIdleRequests.fContextChanged = FALSE;
    }
    EXPECT_EQ(g_appContext.wBarKind, kCtxMain);
}

}  // namespace contextbars_e2e
