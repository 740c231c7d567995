// recreatedoc_test.cpp: re-creating the current document empty under its own number, the
// document windows that showed it following the new one, and the cases that change nothing.
#include "engine/doctest.h"

#include "commands/smallcodes.h"
#include "core/token.h"
#include "frame/attachedframe.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"

#include <cstring>

namespace {

// Checks that command 0x032A replaces the current document with an empty one under the same
// number, and that it answers 1 and changes nothing when no document or a sub-document is current.
// Recreate sends the token and keeps m_docs in step, because the old handle is released on the way
// and must not be released again. Type gives the old document text, whose absence afterwards shows
// that the new one is empty. The attached-frame state is reset before and after a test, since it
// is shared.
class RecreateDoc : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        FrmWndExtraReset();
    }
    void TearDown() override
    {
        FrmWndExtraReset();
        DocTest::TearDown();
    }
    // Sends 0x032A; the released document leaves the fixture's list and the new one joins it.
    int Recreate()
    {
        // Read before the command: a changed g_eng.hDocCurrent is how this helper learns that the
        // old document is gone. When the command refuses, the handle is the same and the list
        // stays as it was.
        DOCSTATE* hOld = g_eng.hDocCurrent;
        CQMToken tok(0x032A);
        const int n = EdtRecreateDocument(&tok);
        if (g_eng.hDocCurrent != hOld) {
            Forget(hOld);
            if (g_eng.hDocCurrent != nullptr)
                m_docs.push_back(g_eng.hDocCurrent);
        }
        return n;
    }
    static void Type(const char* psz)
    {
        EngInsertBytes(reinterpret_cast<const BYTE*>(psz), DWORD(std::strlen(psz)), 0);
    }
};

TEST_F(RecreateDoc, TheNewEmptyDocumentKeepsTheNumberAndTheWindow)
{
    const struct {
        const char* name;
        bool fWindow;     // a document window shows the document
    } rows[] = {{"shown in a window", true}, {"without a window", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Number 0 is free below the document's number 1: the new document must not take it.
        DOCSTATE* hFirst = Create();
        DOCSTATE* hOld = Create();
        ASSERT_NE(hFirst, nullptr);
        ASSERT_NE(hOld, nullptr);
        EngReleaseDocument(hFirst);
        Forget(hFirst);
        (void)EngSelectDocument(hOld);
        ASSERT_EQ(g_eng.hDocCurrent, hOld);
        const BYTE bNumber = g_eng.doc.bDocNumber;
        ASSERT_EQ(bNumber, 1);
        ASSERT_EQ(g_eng.aDocNumbers[0].cUses, 0);
        Type("some text");
        ASSERT_GT(EngTextLength(), 0u);

        DOCWNDINFO info{};
        VIEWSTATE view{};
        DOCWNDINFO other{};
        VIEWSTATE otherView{};
        // The view's own address gives a handle different from hOld, so the later check can show
        // that only a window on the old document is switched.
        otherView.hDoc = reinterpret_cast<DOCSTATE*>(&otherView);   // another document's window
        other.view = &otherView;
        CAttachedFrameStage frames;   // the document windows open
        ASSERT_NE(frames.Add(&other), nullptr);
        if (row.fWindow) {
            view.hDoc = hOld;
            info.view = &view;
            ASSERT_NE(frames.Add(&info), nullptr);
        }

        EXPECT_EQ(Recreate(), 0);
        DOCSTATE* hNew = g_eng.hDocCurrent;
        ASSERT_NE(hNew, nullptr);
        EXPECT_EQ(g_eng.doc.hSelf, hNew);
        EXPECT_EQ(g_eng.doc.bDocNumber, bNumber);
        EXPECT_EQ(g_eng.aDocNumbers[bNumber].hDoc, hNew);
        EXPECT_EQ(g_eng.aDocNumbers[bNumber].cUses, 1);
        EXPECT_EQ(g_eng.aDocNumbers[0].cUses, 0) << "the free number below stays free";
        EXPECT_NE(DocRecord(bNumber), nullptr);
        EXPECT_EQ(EngTextLength(), 0u);
        EXPECT_EQ(view.hDoc, row.fWindow ? hNew : nullptr);
        EXPECT_EQ(otherView.hDoc, reinterpret_cast<DOCSTATE*>(&otherView));
        FrmWndExtraReset();
        // The next row needs an empty start, because it again expects its second document to get
        // number 1.
        for (DOCSTATE* h : m_docs)
            EngReleaseDocument(h);
        m_docs.clear();
    }
}

TEST_F(RecreateDoc, NothingChangesWithoutADocumentOrInASubDocument)
{
    ASSERT_EQ(g_eng.hDocCurrent, nullptr);
    EXPECT_EQ(Recreate(), 1);
    EXPECT_EQ(g_eng.hDocCurrent, nullptr);

    DOCSTATE* hMain = Create();
    ASSERT_NE(hMain, nullptr);
    // Made while hMain is current, the sub-document has hMain as its parent; the refused command
    // must keep that link too.
    DOCSTATE* hSub = MakeSubDoc(7, 0);
    ASSERT_NE(hSub, nullptr);
    (void)EngSelectDocument(hSub);
    ASSERT_EQ(g_eng.hDocCurrent, hSub);
    EXPECT_EQ(Recreate(), 1);
    EXPECT_EQ(g_eng.hDocCurrent, hSub);
    EXPECT_EQ(g_eng.doc.hParent, hMain);
    (void)EngSelectDocument(hMain);
}

} // namespace
