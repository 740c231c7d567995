// dragdocs_test.cpp: dragging text from one document to another: copy and move to the drop
// document, cancel back to the source, and the actions that only write or delete in the source.
#include "engine/doctest.h"

#include "commands/clipboard.h"
#include "commands/undo.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/brackets.h"
#include "engine/textstore.h"

#include <string>
#include <vector>

namespace {

// PositionMove as these tests answer it: the cursor goes to the end of the text.
int DdMoveToTextEnd(CQMToken* /*pToken*/)
{
    (void)EngTextMoveForward(EngTextLength() - EngTextCursorOffset());
    // The handler returns 0 and leaves the cursor at the end, so dropped text is appended: "bc"
    // dropped on "xyz" gives "xyzbc".
    return 0;
}

// Holds a source and a drop document for each test. Drag, undo and clip state live in globals
// rather than in the fixture, so both SetUp and TearDown reset them to keep one test's drag out of
// the next.
class DragBetweenDocuments : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        g_edtUndo = EDTUNDOSTATE{};
        g_edtClip = EDTCLIPSTATE{};
        MakeDocuments();
    }
    // The source "abcdef" and the drop document "xyz"; documents made before are released.
    void MakeDocuments()
    {
        // Both handles are null on the first call, from SetUp, so nothing is released then; later
        // calls replace the pair left by the row before.
        for (DOCSTATE* h : {m_hDrop, m_hSource}) {
            if (h != nullptr) {
                Forget(h);
                EngReleaseDocument(h);
            }
        }
        m_hSource = Create();
        ASSERT_NE(m_hSource, nullptr);
        const std::string abc = "abcdef";
        // EngInsertBytes takes no document and writes into the current one, so each text has to be
        // inserted before the next Create.
        EngInsertBytes(reinterpret_cast<const BYTE*>(abc.data()), DWORD(abc.size()), 0);
        m_hDrop = Create();
        ASSERT_NE(m_hDrop, nullptr);
        const std::string xyz = "xyz";
        EngInsertBytes(reinterpret_cast<const BYTE*>(xyz.data()), DWORD(xyz.size()), 0);
        // The drop document was created last, so the source is selected again; callers can rely on
        // it being current.
        ASSERT_NE(EngSelectDocument(m_hSource), nullptr);
    }
    void TearDown() override
    {
        g_edtUndo = EDTUNDOSTATE{};
        g_edtClip = EDTCLIPSTATE{};
        DocTest::TearDown();
    }
    // The characters of a document's text outside the runs kept for undo.
    static std::string Letters(DOCSTATE* hDoc)
    {
        std::string s;
        for (const BYTE b : Visible(hDoc)) {
            // Only 'a' to 'z' is kept, so codes in the text don't disturb the comparison. Test
            // texts must therefore be lowercase letters: a space, digit or capital would vanish
            // from the result.
            if (b >= 'a' && b <= 'z')
                s.push_back(char(b));
        }
        return s;
    }
    static int End(LONG lAction)
    {
        // DragTextEnd is called directly, not through the dispatcher. The action goes in parameter
        // 0; the other two are 1 in every test here.
        CQMToken tok(0x0016);
        (void)tok.SetParamCount(3);
        (void)tok.SetParamInteger(0, lAction);
        (void)tok.SetParamInteger(1, 1);
        (void)tok.SetParamInteger(2, 1);
        return DragTextEnd(&tok);
    }
    DOCSTATE* m_hSource = nullptr;
    DOCSTATE* m_hDrop = nullptr;
};

TEST_F(DragBetweenDocuments, TheTextGoesToTheDropDocumentOrStaysInTheSource)
{
    CTokTestHandler move(0x0180, DdMoveToTextEnd);
    // Characters 1 up to 3 of "abcdef" are "bc", so a move leaves "adef" and gives "xyzbc", while
    // a copy leaves the source whole.
    const struct ROW {
        const char* pszName;
        LONG lAction;
        const char* pszSource;
        const char* pszDrop;
        bool bDropCurrent;
    } rows[] = {
        {"0 copies into the drop document", 0, "abcdef", "xyzbc", true},
        {"1 moves into the drop document", 1, "adef", "xyzbc", true},
        {"2 cancels back to the source", 2, "abcdef", "xyz", false},
        {"4 writes the clip and deletes in the source", 4, "adef", "xyz", false},
        {"5 deletes in the source", 5, "adef", "xyz", false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        ASSERT_NE(EngSelectDocument(m_hSource), nullptr);
        SelectChars(1, 3);
        CQMToken start(0x0015);
        ASSERT_EQ(DragAndDrop(&start), 0);
        ASSERT_EQ(g_edtClip.hDragSource, m_hSource);
        // The drop document is made current between start and end, so the actions that finish in
        // the source have to find their way back through the recorded drag source.
        ASSERT_NE(EngSelectDocument(m_hDrop), nullptr);
        EXPECT_EQ(End(row.lAction), 0);
        EXPECT_EQ(g_edtClip.hDragSource, nullptr) << "the drag state is cleared";
        EXPECT_EQ(g_eng.hDocCurrent, row.bDropCurrent ? m_hDrop : m_hSource);
        if (row.bDropCurrent) {
            EXPECT_NE(g_eng.doc.wSelection, 0) << "the dropped text is selected";
        }
        EXPECT_EQ(Letters(m_hSource), row.pszSource);
        EXPECT_EQ(Letters(m_hDrop), row.pszDrop);
        // A copy or move has changed the texts, and the next row expects "abcdef" and "xyz" again.
        MakeDocuments();
    }
}

TEST_F(DragBetweenDocuments, TextDraggedOutOfASubDocumentGoesToItsParent)
{
    CTokTestHandler move(0x0180, DdMoveToTextEnd);
    // The edit state is a global that each row overwrites, so it is put back after the loop.
    const BYTE bEditWas = g_eng.bSubstructEdit;
    // Dragging "ot" out of "note" leaves "ne", and the parent becomes "abcdefot". The two cancels
    // differ only in edit state: with 1 the note becomes current again, with 11 the parent stays
    // current.
    const struct ROW {
        const char* pszName;
        LONG lAction;
        BYTE bEditState;
        const char* pszSub;
        const char* pszParent;
        bool bParentCurrent;
    } rows[] = {
        {"a move out of a note", 1, 1, "ne", "abcdefot", true},
        {"a cancel returns to the note", 2, 1, "note", "abcdef", false},
        {"a cancel from a box text stays where it is", 2, 11, "note", "abcdef", true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        MakeDocuments();
        const WORD wText = TextPacket("");
        DOCSTATE* const hSub = MakeSubDoc(wText, 0, m_hSource);
        ASSERT_NE(hSub, nullptr);
        ASSERT_NE(EngSelectDocument(hSub), nullptr);
        const std::string note = "note";
        EngInsertBytes(reinterpret_cast<const BYTE*>(note.data()), DWORD(note.size()), 0);
        SelectChars(1, 3);
        // This must be set before DragAndDrop, which records it in wDragEditState.
        g_eng.bSubstructEdit = row.bEditState;
        CQMToken start(0x0015);
        ASSERT_EQ(DragAndDrop(&start), 0);
        EXPECT_EQ(g_edtClip.wDragSubdoc, wText);
        EXPECT_EQ(g_edtClip.wDragEditState, row.bEditState);
        // With the state cleared and the parent current, the end of the drag can tell where it
        // began only from what the start recorded.
        g_eng.bSubstructEdit = 0;
        ASSERT_NE(EngSelectDocument(m_hSource), nullptr);
        EXPECT_EQ(End(row.lAction), 0);
        EXPECT_EQ(g_eng.hDocCurrent, row.bParentCurrent ? m_hSource : hSub);
        EXPECT_EQ(Letters(hSub), row.pszSub);
        EXPECT_EQ(Letters(m_hSource), row.pszParent);
        // The cancelled note row ends with the subdocument current, so the parent is selected
        // before the documents are replaced.
        ASSERT_NE(EngSelectDocument(m_hSource), nullptr);
    }
    g_eng.bSubstructEdit = bEditWas;
}

}  // namespace
