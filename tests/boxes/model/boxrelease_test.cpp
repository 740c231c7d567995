// boxrelease_test.cpp: a released document's box lists go with it: its taken-up boxes, its
// current box and its selection are freed and leave the edit stack, while the current document's
// lists stay as they were; a sub-document's lists, its parent's copy, are left to the parent.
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

}  // namespace
