// boxlife_test.cpp: the box records of a document live as long as it: opening and closing
// documents with boxes in the main text, in headers, footers and notes and in a text box's text,
// and closing one while a box is being edited, frees every box record once, and ending an edit
// after its document has gone touches nothing of it.
#include "e2etest.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/edit/editcycle.h"
#include "boxes/model/boxlist.h"
#include "core/token.h"
#include "engine/doccreate.h"
#include "engine/engstate.h"
#include "engine/subdocopen.h"
#include "engine/subdocs.h"
#include "graphics/boxend.h"
#include "graphics/boxselect.h"

namespace {

constexpr WORD kBoxLifeCmdCreateBox = 0x0119;
constexpr WORD kBoxLifeCmdEndBox = 0x0121;
constexpr WORD kBoxLifeCmdHeaderA = 0x00CF;
constexpr WORD kBoxLifeCmdFooterA = 0x00D1;
constexpr LONG kBoxLifeCreate = 1;

class BoxLife : public EndToEnd {
protected:
    // A figure box made at the insertion point and its edit ended with Save.
    static void Figure()
    {
        ASSERT_EQ(TestSendCommandNumber(kBoxLifeCmdCreateBox, {kBoxTypeFigure}), 0);
        ASSERT_EQ(TestSendCommandNumber(kBoxLifeCmdEndBox, {1}), 0);
    }
    // A header, a footer or a note (made with its command) holding text and a figure box, left
    // again for the body's end.
    static void SubTextWithFigure(WORD wCommand, const char* pszCommand)
    {
        if (pszCommand != nullptr)
            ASSERT_EQ(Command(pszCommand), 0);
        else
            ASSERT_EQ(TestSendCommandNumber(wCommand, {kBoxLifeCreate}), 0);
        ASSERT_EQ(Typed("Words "), 0);
        Figure();
        ASSERT_EQ(Command("SubstructureExit"), 0);
        ASSERT_EQ(Command("PosDocBottom"), 0);
    }
    // The records of the box commands' handler stack: one for each open box edit.
    static UINT HandlerRecords()
    {
        return g_eng.pAttrHandlerStack != nullptr ? g_eng.pAttrHandlerStack->cCount : 0;
    }
    // The document the user is in released whole, from wherever the user is in it (a header or a
    // box's text stays current until its release); the fixture forgets it.
    void CloseCurrent()
    {
        DOCSTATE* hTop = g_eng.hDocCurrent;
        for (DOCSTATE* h = EngCurrentParent(); h != nullptr; h = h->hParent)
            hTop = h;
        EngReleaseDocument(hTop);
        Forget(hTop);
    }
};

TEST_F(BoxLife, ClosingADocumentFreesEveryBoxRecordOnce)
{
    // Where the user is as the document goes.
    enum class At { Body, BoxInBody, BoxInHeader, TextBoxText };
    struct Row {
        const char* what;
        bool fHeader, fFooter, fNote, fTextBox;
        At at;
    };
    const Row rows[] = {
        {"boxes in the main text", false, false, false, false, At::Body},
        {"a box in a header", true, false, false, false, At::Body},
        {"boxes in a header, a footer and a note", true, true, true, false, At::Body},
        {"a text box", false, false, false, true, At::Body},
        {"a box being edited", false, false, false, false, At::BoxInBody},
        {"a box being edited beside a header's and a note's", true, false, true, false, At::BoxInBody},
        {"a box being edited in a header", true, false, false, false, At::BoxInHeader},
        {"typing in a text box's text beside a note", false, false, true, false, At::TextBoxText},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(Create(), nullptr);
        const long cBefore = BoxInstLiveCount();
        // The open edits and their handler records as the document comes (other tests' may be
        // left in the process's state): the document's own go with it.
        const int nEditsBefore = BoxEditNesting();
        const UINT cHandlersBefore = HandlerRecords();
        ASSERT_EQ(Typed("Body text.|"), 0);
        Figure();
        ASSERT_EQ(Typed("More.|"), 0);
        if (row.fHeader)
            SubTextWithFigure(kBoxLifeCmdHeaderA, nullptr);
        if (row.fFooter)
            SubTextWithFigure(kBoxLifeCmdFooterA, nullptr);
        if (row.fNote)
            SubTextWithFigure(0, "FootnoteCreate");
        if (row.fTextBox)
            MakeTextBox("Inside the box.");
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        switch (row.at) {
        case At::Body:
            break;
        case At::BoxInBody:
            ASSERT_EQ(TestSendCommandNumber(kBoxLifeCmdCreateBox, {kBoxTypeFigure}), 0);
            break;
        case At::BoxInHeader:
            ASSERT_EQ(TestSendCommandNumber(kBoxLifeCmdHeaderA, {kBoxLifeCreate}), 0);
            ASSERT_EQ(TestSendCommandNumber(kBoxLifeCmdCreateBox, {kBoxTypeFigure}), 0);
            ASSERT_NE(EngCurrentParent(), nullptr) << "the user is in the header";
            break;
        case At::TextBoxText:
            ASSERT_EQ(Command("TextBoxCreate"), 0);
            ASSERT_EQ(Typed("Typed"), 0);
            ASSERT_NE(EngCurrentParent(), nullptr) << "the user is in the box's text";
            break;
        }
        EXPECT_GT(BoxInstLiveCount(), cBefore) << "the boxes were taken up";
        CloseCurrent();
        EXPECT_EQ(BoxInstLiveCount(), cBefore) << "every box record went with its document, once";
        EXPECT_EQ(BoxEditDepth(), 0);
        EXPECT_EQ(BoxEditNesting(), nEditsBefore) << "no edit of the closed document is left open";
        EXPECT_EQ(HandlerRecords(), cHandlersBefore) << "the box commands reach no box of the closed document";
        if (row.at != At::Body) {
            // The edit is ended in the document the user goes on in: there is none to end, and
            // nothing of the closed document's box is touched.
            ASSERT_NE(Create(), nullptr);
            EXPECT_EQ(BoxCurrentInstance(), nullptr);
            (void)TestSendCommandNumber(kBoxLifeCmdEndBox, {1});
            EXPECT_EQ(GfxEndBoxEditing(), -93) << "no box is being edited";
            EXPECT_EQ(BoxEditNesting(), nEditsBefore);
            EXPECT_EQ(BoxInstLiveCount(), cBefore);
            ASSERT_EQ(Typed("Next."), 0);
            FormatDocument();
            CloseCurrent();
        }
        if (HasFatalFailure())
            return;
    }
}

// A box made in a header, a footer or a note is numbered in that text: the body's boxes keep
// their numbers (before, the header's box took number 0 in the body's list too, and the body's
// boxes moved up one for good).
TEST_F(BoxLife, ABoxInAHeaderOrANoteLeavesTheBodysBoxNumbersAsTheyWere)
{
    struct Row {
        const char* what;
        WORD wCommand;
        const char* pszCommand;
    };
    const Row rows[] = {
        {"header", kBoxLifeCmdHeaderA, nullptr},
        {"footer", kBoxLifeCmdFooterA, nullptr},
        {"note", 0, "FootnoteCreate"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(Create(), nullptr);
        ASSERT_EQ(Typed("First.|"), 0);
        Figure();
        ASSERT_EQ(Typed("Second.|"), 0);
        Figure();
        BOXINST** ppFirst = BoxFindByNumber(0);
        BOXINST** ppSecond = BoxFindByNumber(1);
        ASSERT_TRUE(ppFirst != nullptr && *ppFirst != nullptr && ppSecond != nullptr && *ppSecond != nullptr);
        const BOXINST* pFirst = *ppFirst;
        const BOXINST* pSecond = *ppSecond;
        SubTextWithFigure(row.wCommand, row.pszCommand);
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        ASSERT_EQ(EngCurrentParent(), nullptr) << "back in the body";
        EXPECT_EQ(BoxGetNumber(pFirst), 0);
        EXPECT_EQ(BoxGetNumber(pSecond), 1);
        EXPECT_EQ(BoxFindByNumber(2), nullptr) << "the body lists its own two boxes";
        CloseCurrent();
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
