// boxmodel_test.cpp: the box list's numbering, positions that survive the edit gap, the code data
// of a box and its sizes, and the box number the line drawer takes from a box code.
#include "boxes/boxfixture.h"

#include "boxes/seams.h"
#include "engine/readers.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>

namespace {

class BoxModel : public BoxTest {
protected:
    // Nodes numbered 0 to n - 1, each with a box whose packet id is its first number + 100, so
    // that a node can be told by its box.
    std::vector<BOXINST*> List(WORD n)
    {
        std::vector<BOXINST*> boxes;
        for (WORD i = 0; i < n; ++i) {
            BOXINST* pBox = BoxInstNew();
            pBox->working.wPacketId = WORD(100 + i);
            (void)BoxInsertNode(WORD(100 + i), BoxCountAt(), BOXPOS{LONG(i), 0}, pBox);
            boxes.push_back(pBox);
        }
        return boxes;
    }
    static WORD BoxCountAt()
    {
        WORD n = 0;
        for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext)
            ++n;
        return n;
    }
    static std::vector<WORD> Numbers(const std::vector<BOXINST*>& boxes)
    {
        std::vector<WORD> v;
        for (BOXINST* p : boxes)
            v.push_back(BoxGetNumber(p));
        return v;
    }
};

TEST_F(BoxModel, InsertingANumberShiftsTheLaterOnes)
{
    const std::vector<BOXINST*> old = List(4);
    BOXINST* pNew = BoxInstNew();
    BOXNODE* pHead = BoxInsertNode(7, 2, BOXPOS{50, 0}, pNew);
    EXPECT_EQ(pHead->pBox, pNew);
    EXPECT_EQ(pHead->cUses, 1);
    EXPECT_EQ(Numbers(old), (std::vector<WORD>{0, 1, 3, 4}));
    EXPECT_EQ(BoxGetNumber(pNew), 2);
    ASSERT_NE(BoxFindByNumber(2), nullptr);
    EXPECT_EQ(*BoxFindByNumber(2), pNew);
    EXPECT_EQ(BoxFindByNumber(5), nullptr);
}

TEST_F(BoxModel, MovingANumber)
{
    struct ROW {
        WORD wFrom, wTo;
        std::vector<WORD> want;
    };
    const ROW rows[] = {
        {1, 3, {0, 3, 1, 2, 4}},
        {3, 1, {0, 2, 3, 1, 4}},
        {2, 2, {0, 1, 2, 3, 4}},
        {0, 4, {4, 0, 1, 2, 3}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::to_string(row.wFrom) + " to " + std::to_string(row.wTo));
        BoxListsFree();
        const std::vector<BOXINST*> boxes = List(5);
        // The even boxes show their number in their caption; every box has a rendering (the
        // marker stands for its cached picture) and a valid layout.
        int aiPicture[5] = {};
        for (size_t i = 0; i < boxes.size(); ++i) {
            BOXATTRS& a = boxes[i]->working;
            a.wDisplay = kBoxDisplayValid;
            a.layout.wFlags = kBoxLayoutValid;
            a.pRenderCache = &aiPicture[i];
            if (i % 2 == 0) {
                a.caption.bPresence = kBoxCaptionHasNumber;
                a.caption.wNumberStyle = 40;
            }
        }
        BoxMoveNumber(row.wFrom, row.wTo);
        EXPECT_EQ(Numbers(boxes), row.want);
        // A box whose number changed and that shows it loses its rendering; the others keep it.
        for (size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(i);
            const BOXATTRS& a = boxes[i]->working;
            const bool fDropped = row.want[i] != i && i % 2 == 0;
            EXPECT_EQ((a.wDisplay & kBoxDisplayValid) == 0, fDropped);
            EXPECT_EQ((a.layout.wFlags & kBoxLayoutValid) == 0, fDropped);
            EXPECT_EQ(a.pRenderCache == nullptr, fDropped);
        }
    }
}

TEST_F(BoxModel, RemovingANumberDropsAUseThenTheNode)
{
    const std::vector<BOXINST*> boxes = List(4);
    BOXNODE* pNode = nullptr;
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext)
        if (p->wNumber == 1)
            pNode = p;
    ASSERT_NE(pNode, nullptr);
    pNode->cUses = 2;
    BoxRemoveNumber(1);
    BOXPOS pos{};
    EXPECT_EQ(BoxFindNodeByBox(boxes[1], &pos), 1) << "a node with a second use stays";
    EXPECT_EQ(pNode->cUses, 1);
    EXPECT_EQ(pNode->wNumber, 1);
    EXPECT_EQ(BoxGetNumber(boxes[2]), 1) << "the later numbers go down all the same";
    // Removing the current box's node frees the node but not the current box.
    BoxLists().pCurrent = boxes[3];
    BoxRemoveNumber(2);
    EXPECT_EQ(BoxGetNumber(boxes[3]), 0);
    EXPECT_EQ(BoxFindNodeByBox(boxes[3], &pos), 0);
    EXPECT_EQ(BoxLists().pCurrent->working.wPacketId, 103);
}

TEST_F(BoxModel, PositionsAreFoundInEitherForm)
{
    Make({Ch("abcdefgh"), Ch("ijkl")}, 1);   // the cursor after "abcdefgh"
    const DWORD dwLength = EngTextLength();
    ASSERT_EQ(dwLength, 12u);
    // Stored before the gap: counted from the top.
    (void)BoxInsertNode(1, 0, BOXPOS{3, 0}, nullptr);
    // Stored after the gap: counted from the end.
    LONG lTop = 0;
    LONG lEnd = 0;
    BoxPosForms(10, &lTop, &lEnd);
    EXPECT_EQ(lTop, 10);
    EXPECT_EQ(lEnd, ~LONG(2));
    (void)BoxInsertNode(2, 1, BOXPOS{lEnd, 1}, nullptr);

    // The gap moves past both: each is still found by the other form, and by its own.
    BoxPosForms(3, &lTop, &lEnd);
    ASSERT_NE(BoxFindNodeByPosition(BOXPOS{lEnd, 0}), nullptr);
    EXPECT_NE(BoxFindNodeByPosition(BOXPOS{3, 0}), nullptr);
    EXPECT_EQ(BoxFindNodeByPosition(BOXPOS{3, 1}), nullptr) << "the side byte must match";
    EXPECT_NE(BoxFindNodeByPosition(BOXPOS{10, 1}), nullptr);
    EXPECT_EQ(BoxFindNodeByPosition(BOXPOS{9, 1}), nullptr);
    EXPECT_EQ(BoxFindNodeByPosition(BOXPOS{kBoxPosDetached, 0}), nullptr);
    // The number of the node at a position, asked in either form.
    const struct {
        const char* name;
        BOXPOS pos;
        WORD wNumber;
    } rows[] = {
        {"stored from the top, asked from the end", BOXPOS{lEnd, 0}, 0},
        {"stored from the top, asked from the top", BOXPOS{3, 0}, 0},
        {"stored from the end, asked from the top", BOXPOS{10, 1}, 1},
        {"another side byte", BOXPOS{3, 1}, kBoxNoNumber16},
        {"no node there", BOXPOS{9, 1}, kBoxNoNumber16},
        {"no position", BOXPOS{kBoxPosDetached, 0}, kBoxNoNumber16},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(BoxNumberAtPosition(r.pos), r.wNumber);
    }

    // Moving a node's position: found by the old one in either form, then at the new one.
    BoxPosForms(3, &lTop, &lEnd);
    ASSERT_NE(BoxSetNodePosition(BOXPOS{lEnd, 0}, BOXPOS{5, 0}), nullptr);
    EXPECT_EQ(BoxFindNodeByPosition(BOXPOS{3, 0}), nullptr);
    EXPECT_NE(BoxFindNodeByPosition(BOXPOS{5, 0}), nullptr);
    EXPECT_EQ(BoxCountOnPage(BoxLists().pHead->wPage), 2);
}

TEST_F(BoxModel, ReferencesAndSelection)
{
    BOXREF ref{};
    ref.wCounterId = 9;
    EXPECT_EQ(BoxFillRef(&ref, nullptr, BOXPOS{4, 1}), 0);
    EXPECT_EQ(ref.pBox, nullptr);
    EXPECT_EQ(ref.wCounterId, 0);
    BOXINST* pBox = BoxInstNew();
    pBox->working.counter.wCounterId = 12;
    EXPECT_EQ(BoxFillRef(&ref, pBox, BOXPOS{4, 1}), 1);
    EXPECT_EQ(ref.pBox, pBox);
    EXPECT_EQ(ref.pEditBox, pBox);
    EXPECT_EQ(ref.pos.lOffset, 4);
    EXPECT_EQ(ref.pos.bSide, 1);
    EXPECT_EQ(ref.wCounterId, 12);
    EXPECT_EQ(ref.pFill, &pBox->working.fill);
    EXPECT_EQ(BoxCountSelected(), 0);
    BoxLists().pSelection = new BOXSELNODE{pBox, new BOXSELNODE{pBox, nullptr}};
    EXPECT_EQ(BoxCountSelected(), 2);
    BoxLists().pCurrent = pBox;   // freed with the lists
}

TEST_F(BoxModel, CodeDataOfABoxThatOverridesNothing)
{
    BOXATTRS& a = Block(kBoxTypeFigure, 21);
    const std::vector<BYTE> data = BoxBuildCodeData(a, 3);
    // S = 2 (the single word 0), n = 0.
    ASSERT_EQ(data.size(), 2u + 4 + 0 + 18);
    EXPECT_EQ(data[0], 0x80);
    EXPECT_EQ(data[1], 1);
    EXPECT_EQ(WdsGetU16(data.data() + 2), 21);
    EXPECT_EQ(WdsGetU16(data.data() + 4), 3) << "the box number";
    EXPECT_TRUE(std::all_of(data.begin() + 6, data.begin() + 18, [](BYTE b) { return b == 0; }));
    EXPECT_EQ(WdsGetU16(data.data() + 18), 4) << "the override length";
    EXPECT_EQ(WdsGetU16(data.data() + 20), 0) << "the override block";
    EXPECT_EQ(WdsGetU16(data.data() + 22), 0) << "the closing word";
    EXPECT_EQ(BoxCodeSubgroup(a), kBoxAnchorParagraph);

    // With overrides the size follows S + 4 + 2n + 18.
    a.wOverride = kBoxOvHyperlink | kBoxOvWrap;
    a.wrap.wSubMask = kBoxWrapGroupWrap;
    a.hyperlink.wSubMask = kBoxLinkGroupTargets;
    a.hyperlink.bChange = a.hyperlink.bPresence = 0x03;
    a.hyperlink.awTargets[0] = 5;
    a.hyperlink.awTargets[1] = 6;
    BOXWRITER w;
    BoxAttrsWriteOverrides(a, w);
    ASSERT_EQ(w.ids.size(), 2u);
    EXPECT_EQ(BoxBuildCodeData(a, 0).size(), w.bytes.size() + 4 + 2 * 2 + 18);
    const BOXCODEPARTS parts = BoxBuildCodeParts(a, 0);
    EXPECT_EQ(parts.ids, (std::vector<WORD>{21, 5, 6}));
    EXPECT_EQ(parts.data.size(), w.bytes.size() + 18) << "without flags, count and ids";
}

TEST_F(BoxModel, AnchorKindsGiveTheCodeSubgroup)
{
    const struct {
        BYTE bAnchor;
        int nSubgroup;   // -1: damaged
    } rows[] = {{0x00, 0}, {0x09, 1}, {0x12, 2}, {0x06, 2}, {0x03, -1}, {0x07, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.bAnchor));
        BOXATTRS& a = Block(kBoxTypeFigure);
        a.position.bAnchor = row.bAnchor;
        if (row.nSubgroup < 0) {
            EXPECT_THROW((void)BoxCodeSubgroup(a), CQuillmarkException);
            continue;
        }
        EXPECT_EQ(BoxCodeSubgroup(a), row.nSubgroup);
    }
}

TEST_F(BoxModel, DamagedCodeDataIsRefused)
{
    BOXATTRS& a = Block(kBoxTypeFigure, 21);
    a.wOverride = kBoxOvWrap;
    a.wrap.wSubMask = kBoxWrapGroupWrap;
    a.wrap.bChangeB = 0x0F;
    a.wrap.bWrap = 3;
    std::vector<BYTE> data = BoxBuildCodeData(a, 0);
    std::vector<BYTE> cut(data.begin(), data.end() - 3);
    std::vector<BYTE> noFlag = data;
    noFlag[0] = 0;
    for (const auto* p : {&cut, &noFlag}) {
        BOXATTRS& b = Block(kBoxTypeFigure, 21);
        EXPECT_THROW(BoxReadCodeData(&b, p->data(), p->size()), CQuillmarkException);
    }
    WORD wPacket = 0;
    WORD wNumber = 0;
    EXPECT_EQ(BoxCodeDataHeader(data.data(), 3, &wPacket, &wNumber), 1);
}

TEST_F(BoxModel, LineDrawerNumberComesFromTheList)
{
    // A box code of the one layout: group, subgroup, size, flags 0x80, one id, data size, data
    // (box number 7), size, group.
    const std::vector<BYTE> data = {7, 0, 0, 0};
    BYTES code = {0xDF, 0x01, 0, 0, 0x80, 1, 21, 0, BYTE(data.size()), 0};
    code.insert(code.end(), data.begin(), data.end());
    const WORD cb = WORD(code.size() + 3);
    code[2] = BYTE(cb);
    code.insert(code.end(), {BYTE(cb), 0, 0xDF});
    Make({Ch("ab"), code, Ch("c")}, 0);
    CODEREADER r{};
    ASSERT_EQ(EngReaderOpenText(&r, 2), 2);
    (void)EngReaderGetByte(&r);
    EXPECT_EQ(BoxGetNumber(&r), 7u) << "not listed: the number the data carries";
    (void)BoxInsertNode(21, 4, BOXPOS{2, 0}, nullptr);
    EXPECT_EQ(BoxGetNumber(&r), 4u) << "listed: the list's number";
}

// A box code in the text's one layout from the parts BoxBuildCodeParts gives.
BYTES BoxCodeBytes(BYTE bSubgroup, const BOXCODEPARTS& parts)
{
    BYTES code = {0xDF, bSubgroup, 0, 0, 0x80, BYTE(parts.ids.size())};
    for (WORD w : parts.ids)
        code.insert(code.end(), {BYTE(w), BYTE(w >> 8)});
    code.insert(code.end(), {BYTE(parts.data.size()), BYTE(parts.data.size() >> 8)});
    code.insert(code.end(), parts.data.begin(), parts.data.end());
    const WORD cb = WORD(code.size() + 3);
    code[2] = BYTE(cb);
    code[3] = BYTE(cb >> 8);
    code.insert(code.end(), {BYTE(cb), BYTE(cb >> 8), 0xDF});
    return code;
}

TEST_F(BoxModel, TheBoxCodeAtTheCursorLoadsItsStyleAndOverrides)
{
    BOXATTRS& style = Block(kBoxTypeText);
    const WORD wPacket = BoxAttrsWritePacket(m_pArea, style);
    ASSERT_NE(wPacket, 0);
    BOXATTRS& box = Empty();
    ASSERT_EQ(BoxAttrsReadPacket(m_pArea, wPacket, &box), 0);
    box.wOverride = kBoxOvHyperlink | kBoxOvWrap;
    box.wrap.wSubMask = kBoxWrapGroupWrap;
    box.wrap.bChangeB = 0x0F;
    box.wrap.bWrap = 2;
    box.hyperlink.wSubMask = kBoxLinkGroupTargets;
    box.hyperlink.bChange = box.hyperlink.bPresence = 0x04;
    box.hyperlink.awTargets[2] = Target();
    box.hyperlink.wSubMask |= kBoxLinkGroupAction;
    box.hyperlink.bAction = 2;
    Make({Ch("ab"), BoxCodeBytes(1, BoxBuildCodeParts(box, 0)), Ch("c")}, 1);
    BOXATTRS& back = Empty();
    ASSERT_EQ(BoxLoadAttrsAtCursor(&back), 0);
    EXPECT_EQ(BoxStoredText(back), BoxStoredText(box));
    EXPECT_EQ(back.wOverride, box.wOverride);
    EXPECT_TRUE(BoxHyperlinkHasTarget(back.hyperlink));

    // Another code, or a code whose style packet is not a box style, loads nothing.
    Make({Ch("ab"), BoxCodeBytes(1, BoxBuildCodeParts(box, 0)), Ch("c")}, 0);
    EXPECT_EQ(BoxLoadAttrsAtCursor(&back), 1);
    BOXCODEPARTS wrong = BoxBuildCodeParts(box, 0);
    wrong.ids[0] = Target();
    Make({Ch("ab"), BoxCodeBytes(1, wrong), Ch("c")}, 1);
    EXPECT_EQ(BoxLoadAttrsAtCursor(&back), 1);
    // Damaged overrides: the override length claims more than the data holds.
    BOXCODEPARTS damaged = BoxBuildCodeParts(box, 0);
    damaged.data[14] = 0xF0;
    Make({Ch("ab"), BoxCodeBytes(1, damaged), Ch("c")}, 1);
    EXPECT_EQ(BoxLoadAttrsAtCursor(&back), 3);
    EXPECT_EQ(back.wPacketId, 0);
}

TEST_F(BoxModel, TheQuickStepPassesABoxCodeAndKeepsItsNodeInStep)
{
    BOXATTRS& style = Block(kBoxTypeButton);
    style.wPacketId = BoxAttrsWritePacket(m_pArea, style);
    const BYTES code = BoxCodeBytes(1, BoxBuildCodeParts(style, 0));
    Make({Ch("ab"), code, Ch("c")}, 1);
    LONG lTop = 0;
    LONG lEnd = 0;
    BoxPosForms(2, &lTop, &lEnd);
    (void)BoxInsertNode(style.wPacketId, 0, BOXPOS{lEnd, 0}, nullptr);
    EXPECT_EQ(BoxQuickCodeHandler(0x01DF), 0x01DF);
    EXPECT_EQ(EngTextCursorOffset(), 2 + code.size());
    EXPECT_EQ(BoxLists().pHead->pos.lOffset, 2) << "the position in the form the text store gives now";
    // Another code is only passed.
    Make({Ch("ab"), code, Ch("c")}, 1);
    BoxLists().pHead->pos.lOffset = lEnd;
    EXPECT_EQ(BoxQuickCodeHandler(0x05D4), 0x05D4);
    EXPECT_EQ(EngTextCursorOffset(), 2 + code.size());
    EXPECT_EQ(BoxLists().pHead->pos.lOffset, lEnd);
}

}  // namespace
