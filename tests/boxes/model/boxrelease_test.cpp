// boxrelease_test.cpp: a released document's box lists go with it: its taken-up boxes, its
// current box and its selection are freed and leave the edit stack, while the current document's
// lists stay as they were; a sub-document frees the boxes it listed itself and leaves its parent's
// lists, which its own started as a copy of, to the parent.
#include "engine/doctest.h"

#include "boxes/edit/editcycle.h"
#include "boxes/model/boxlist.h"

namespace {

using BoxRelease = DocTest;

// Takes up a box in the current document at text offset lOffset, makes it the box under edit
// and pushes that edit; answers the box.
BOXINST* BoxReleaseTakeUp(LONG lOffset, WORD wPacket)
{
    BOXINST* pBox = BoxInstNew();
    pBox->working.wPacketId = wPacket;
    (void)BoxInsertNode(wPacket, 0, BOXPOS{lOffset, 0}, pBox);
    BoxLists().pUnderEdit = pBox;
    BoxPushEdit();
    BoxLists().pUnderEdit = nullptr;
    return pBox;
}

TEST_F(BoxRelease, AReleasedDocumentsBoxesLeaveTheEditStackAndTheCurrentDocumentKeepsItsOwn)
{
    BoxListsFree();
    DOCSTATE* a = Create();
    ASSERT_NE(a, nullptr);
    BOXINST* pInA = BoxReleaseTakeUp(0, 11);
    // A current box that no node holds, and a selection of the listed box.
    BoxLists().pCurrent = BoxInstNew();
    BoxLists().pSelection = new BOXSELNODE{pInA, nullptr};
    ASSERT_EQ(BoxCountSelected(), 1);

    // A sub-document opens with a copy of its parent's lists: its release leaves them to a.
    DOCSTATE* s = MakeSubDoc(9, 0);
    ASSERT_NE(s, nullptr);
    s->boxLists = BoxLists();
    EngReleaseDocument(s);
    EXPECT_TRUE(BoxOnEditStack(pInA));
    EXPECT_EQ(BoxCountSelected(), 1);
    EXPECT_EQ(BoxLists().pHead->pBox, pInA);

    DOCSTATE* b = Create();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(g_eng.hDocCurrent, b);
    EXPECT_EQ(BoxLists().pHead, nullptr) << "b starts with lists of its own";
    BOXINST* pInB = BoxReleaseTakeUp(0, 22);
    BOXNODE* pHeadB = BoxLists().pHead;
    ASSERT_EQ(BoxEditDepth(), 2);

    EngReleaseDocument(a);
    Forget(a);
    EXPECT_FALSE(BoxOnEditStack(pInA)) << "the edit stack may not name a freed box";
    EXPECT_TRUE(BoxOnEditStack(pInB));
    EXPECT_EQ(BoxEditDepth(), 1);
    EXPECT_EQ(BoxLists().pHead, pHeadB);
    EXPECT_EQ(BoxGetNumber(pInB), 0);
    EXPECT_EQ(BoxCountSelected(), 0);

    // The current document released: nothing is left naming its boxes.
    EngReleaseDocument(b);
    Forget(b);
    EXPECT_EQ(BoxEditDepth(), 0);
    EXPECT_EQ(BoxLists().pHead, nullptr);
    EXPECT_EQ(BoxLists().pCurrent, nullptr);
    ClearNotices();
}

// A sub-document opens with a copy of its parent's lists and lists boxes of its own in front of
// the parent's: whether it goes alone, with its parent or while it is current, its own boxes are
// freed once and the parent's stay with the parent until it goes (before, a sub-document's boxes
// were only forgotten).
TEST_F(BoxRelease, ASubDocumentsOwnBoxesGoWithItAndItsParentsStayWithTheParent)
{
    enum class Goes { Alone, WithItsParent, WhileCurrent };
    struct Row {
        const char* what;
        Goes goes;
    };
    const Row rows[] = {
        {"released alone", Goes::Alone},
        {"released with its parent", Goes::WithItsParent},
        {"current as its parent is released", Goes::WhileCurrent},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BoxListsFree();
        const long cBefore = BoxInstLiveCount();
        DOCSTATE* a = Create();
        ASSERT_NE(a, nullptr);
        // The parent's box, listed and being edited: the box whose text the sub-document holds.
        BOXINST* pParents = BoxInstNew();
        pParents->wFlags = kBoxInstFromCode;
        (void)BoxInsertNode(11, 0, BOXPOS{0, 0}, pParents);
        BoxSetCurrent(pParents);
        BOXNODE* const pParentsNode = BoxLists().pHead;

        DOCSTATE* s = MakeSubDoc(9, 0);
        ASSERT_NE(s, nullptr);
        s->boxLists = BoxLists();
        ASSERT_NE(EngSelectDocument(s), nullptr);
        ASSERT_EQ(g_eng.hDocCurrent, s);
        // Two boxes of the sub-document's own text, one of them selected.
        BOXINST* pOwn = BoxInstNew();
        (void)BoxListNode(22, 0, BOXPOS{0, 0}, pOwn);
        (void)BoxListNode(22, 1, BOXPOS{5, 0}, BoxInstNew());
        BoxLists().pSelection = new BOXSELNODE{pOwn, BoxLists().pSelection};
        ASSERT_EQ(BoxCurrent(), pParents) << "the box being edited is the parent's";
        ASSERT_EQ(BoxInstLiveCount(), cBefore + 3);

        if (row.goes == Goes::Alone) {
            ASSERT_NE(EngSelectDocument(a), nullptr);
            EngReleaseDocument(s);
            EXPECT_EQ(BoxInstLiveCount(), cBefore + 1) << "the sub-document's own boxes went";
            EXPECT_EQ(BoxLists().pHead, pParentsNode) << "the parent's list is as it was";
            EXPECT_EQ(pParentsNode->pNext, nullptr);
            EXPECT_EQ(BoxCurrent(), pParents);
            EXPECT_EQ(BoxCountSelected(), 0);
        } else if (row.goes == Goes::WithItsParent) {
            ASSERT_NE(EngSelectDocument(a), nullptr);
        }
        EngReleaseDocument(a);
        Forget(a);
        EXPECT_EQ(BoxInstLiveCount(), cBefore) << "every box went, once";
        EXPECT_EQ(BoxEditDepth(), 0);
        EXPECT_EQ(BoxLists().pHead, nullptr);
        EXPECT_EQ(BoxLists().pCurrent, nullptr);
        ClearNotices();
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
