// groups.cpp: box groups: the group selection list, grouping and ungrouping with each member's
// group list innermost first, the text box over a drawing object and the moving of members.
#include "boxes/groups/groups.h"

#include "boxes/commands/executor.h"
#include "boxes/drawobj/drawobj.h"
#include "boxes/edit/boxroutines.h"
#include "boxes/edit/editcycle.h"
#include "boxes/edit/lookup.h"
#include "boxes/model/boxcode.h"
#include "boxes/model/boxlist.h"
#include "boxes/model/boxlistops.h"
#include "cmdnumbers.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "docwnd/docchange.h"
#include "engine/codeat.h"
#include "engine/codeover.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "graphics/drawtoolseams.h"
#include "platform/maker/shapekit/shape.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace {

inline constexpr WORD kCmdBoxPlace = 0x013C;
inline constexpr WORD kCmdBoxNewOfStyle = 0x0119;
inline constexpr WORD kCmdBoxRestack = 0x03F2;

// The engine's group selection list and the nesting counter of group operations.
BOXGROUPNODE* s_pHead = nullptr;
int s_nNesting = 0;

struct NESTING {
    NESTING() { ++s_nNesting; }
    ~NESTING() { --s_nNesting; }
};

// One undo step for an operation that changes several boxes: after the first box's change the
// later ones stay in the step it opened.
class ONESTEP {
public:
    ONESTEP() : m_wWas(g_eng.wChangeGroup) {}
    ~ONESTEP() { g_eng.wChangeGroup = m_wWas; }
    ONESTEP(const ONESTEP&) = delete;
    ONESTEP& operator=(const ONESTEP&) = delete;
    static void Next() { g_eng.wChangeGroup |= kEngChangeGroupKeep; }

private:
    WORD m_wWas;
};

PFXAREA* Area()
{
    return g_eng.pfx.pArea;
}

bool Listed(const BOXINST* pBox)
{
    BOXPOS pos;
    return BoxFindNodeByBox(pBox, &pos) != 0;
}

bool InList(const BOXINST* pBox)
{
    for (BOXGROUPNODE* p = s_pHead; p != nullptr; p = p->pNext)
        if (p->pBox == pBox)
            return true;
    return false;
}

// The box numbered wNumber - 1: its node's instance, read from its code (which lists it there)
// when none is taken up; null when there is none. The insertion point stays where it stands.
BOXINST* BoxOfNumber(WORD wNumber)
{
    if (wNumber == 0)
        return nullptr;
    if (BOXINST** pp = BoxFindByNumber(WORD(wNumber - 1)); pp != nullptr && *pp != nullptr)
        return *pp;
    const DWORD dwCursor = EngTextCursorOffset();
    BOXINST* pBox = BoxAtNumber(WORD(wNumber - 1));
    EngTextMoveRawTo(dwCursor);
    return pBox;
}

// The taken-up boxes of the box list in the order of their numbers.
std::vector<BOXINST*> ListedBoxes()
{
    std::vector<std::pair<WORD, BOXINST*>> boxes;
    for (BOXNODE* n = BoxLists().pHead; n != nullptr; n = n->pNext)
        if (n->pBox != nullptr)
            boxes.emplace_back(n->wNumber, n->pBox);
    std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<BOXINST*> out;
    for (const auto& b : boxes)
        out.push_back(b.second);
    return out;
}

// The recorded member count of a group packet; 0 when it cannot be read.
WORD MemberCount(WORD wGroup)
{
    BYTE ab[2] = {0, 0};
    if (Area() == nullptr || getPrefixType(Area(), wGroup) != kBoxGroupPacketType
        || readPrefixData(Area(), wGroup, 0, ab, 2) != 2)
        return 0;
    return WORD(ab[0] | ab[1] << 8);
}

// Gives up one use of the packet, never below none.
void ReleaseUse(WORD wId)
{
    if (Area() != nullptr && wId != 0 && getPrefixCount(Area(), wId) > 0)
        (void)deletePrefix(Area(), wId);
}

// The list's nodes with the last box of the text first: a member's code that grows when it is
// saved then moves no code still to be opened.
std::vector<BOXGROUPNODE*> NodesFromTheEnd()
{
    std::vector<BOXGROUPNODE*> v;
    for (BOXGROUPNODE* p = s_pHead; p != nullptr; p = p->pNext)
        v.push_back(p);
    auto key = [](const BOXGROUPNODE* p) { return Listed(p->pBox) ? LONG(BoxGetNumber(p->pBox)) : -1; };
    std::stable_sort(v.begin(), v.end(), [&](const BOXGROUPNODE* a, const BOXGROUPNODE* b) { return key(a) > key(b); });
    return v;
}

// Whether a member's change goes through an edit of the box: a listed box that is not open is
// opened by its number and saved, so that its code takes the change.
bool CommitsThroughEdit(const BOXINST* pBox)
{
    return Listed(pBox) && (pBox->wFlags & kBoxInstFromCode) == 0 && BoxCurrent() != pBox;
}

// The number of taken-up boxes whose attributes refer to the group packet.
int ReferringBoxes(WORD wGroup)
{
    int n = 0;
    for (BOXINST* p = BoxFindByPacketRef(wGroup); p != nullptr; p = BoxFindNextByPacketRef(wGroup, p))
        ++n;
    return n;
}

// Runs fn on the member's working attributes: through an edit of the box when CommitsThroughEdit,
// else where it stands (both of its blocks, so that a later edit starts from the change).
template <class F>
void EditMember(BOXINST* pBox, F fn)
{
    if (CommitsThroughEdit(pBox)) {
        LONG n = LONG(BoxGetNumber(pBox)) + 1;
        BoxEditBegin(&n);
        if (BoxCurrent() != nullptr) {
            fn(&BoxCurrent()->working);
            BoxCurrent()->wFlags |= kBoxInstChanged;
            BoxCommitCurrentEdit(1);
        }
        return;
    }
    fn(&pBox->working);
    if (BoxCurrent() != pBox)
        fn(&pBox->stored);
    pBox->wFlags |= kBoxInstChanged;
}

}  // namespace

BOXGROUPNODE* BoxGroupListHead()
{
    return s_pHead;
}

int BoxGroupListCount()
{
    int n = 0;
    for (BOXGROUPNODE* p = s_pHead; p != nullptr; p = p->pNext)
        ++n;
    return n;
}

int BoxGroupListAdd(BOXINST* pBox)
{
    if (pBox == nullptr)
        return 0;
    // 1. A grouped box brings every box of its innermost group.
    const std::vector<BOXGROUPENTRY>& entries = pBox->working.groupList.entries;
    const WORD wGroup = entries.empty() ? 0 : entries.front().wGroupId;
    std::vector<BOXINST*> boxes;
    if (wGroup == 0) {
        boxes.push_back(pBox);
    } else {
        for (BOXINST* p : ListedBoxes())
            if (BoxAttrsReferencesPacket(p->working, wGroup) != 0)
                boxes.push_back(p);
        if (std::find(boxes.begin(), boxes.end(), pBox) == boxes.end())
            boxes.insert(boxes.begin(), pBox);
    }
    // 2. Each new node goes right after the first, so that the first added stays first.
    for (BOXINST* p : boxes) {
        if (InList(p))
            continue;
        auto* pNode = new (std::nothrow) BOXGROUPNODE;
        if (pNode == nullptr) {
            if (BoxCountSelected() == 1)
                BoxGroupListClear();
            return 0;
        }
        pNode->pBox = p;
        const bool fGrouped = !p->working.groupList.entries.empty();
        pNode->wFlags = fGrouped ? WORD(kBoxGroupMember | kBoxGroupGrouped) : kBoxGroupMember;
        pNode->wGroupId = fGrouped ? p->working.groupList.entries.front().wGroupId : 0;
        if (s_pHead == nullptr) {
            s_pHead = pNode;
        } else {
            pNode->pNext = s_pHead->pNext;
            s_pHead->pNext = pNode;
        }
    }
    return 1;
}

void BoxGroupListClear()
{
    if (s_nNesting != 0)
        return;
    while (s_pHead != nullptr) {
        BOXGROUPNODE* p = s_pHead;
        s_pHead = p->pNext;
        delete p;
    }
}

int BoxGroupListRemove(int nNumber)
{
    BOXGROUPNODE* pFound = nullptr;
    for (BOXGROUPNODE* p = s_pHead; p != nullptr && pFound == nullptr; p = p->pNext)
        if (p->pBox != nullptr && Listed(p->pBox) && int(BoxGetNumber(p->pBox)) + 1 == nNumber)
            pFound = p;
    if (pFound == nullptr)
        return 0;
    const bool fGrouped = (pFound->wFlags & kBoxGroupGrouped) != 0;
    const WORD wGroup = pFound->wGroupId;
    const BOXGROUPNODE* pTarget = pFound;
    BOXGROUPNODE** pp = &s_pHead;
    while (*pp != nullptr) {
        BOXGROUPNODE* p = *pp;
        const bool fGo = p == pTarget || (fGrouped && (p->wFlags & kBoxGroupGrouped) != 0 && p->wGroupId == wGroup);
        if (fGo) {
            *pp = p->pNext;
            delete p;
        } else {
            pp = &p->pNext;
        }
    }
    return 1;
}

BOOL BoxGroupCanGroup()
{
    if (BoxCountSelected() < 2 || s_pHead == nullptr)
        return FALSE;
    const WORD wFirst = s_pHead->wGroupId;
    for (BOXGROUPNODE* p = s_pHead; p != nullptr; p = p->pNext) {
        if ((p->wFlags & kBoxGroupGrouped) == 0 || p->wGroupId != wFirst)
            return TRUE;
    }
    return FALSE;
}

BOOL BoxGroupCanUngroup()
{
    if (BoxCountSelected() < 2 || s_pHead == nullptr)
        return FALSE;
    const WORD wFirst = s_pHead->wGroupId;
    for (BOXGROUPNODE* p = s_pHead; p != nullptr; p = p->pNext) {
        if ((p->wFlags & kBoxGroupGrouped) == 0 || p->wGroupId != wFirst)
            return FALSE;
    }
    return TRUE;
}

int BoxGroupCreate(WORD wFlags)
{
    // 1. The list's boxes make the group: at least two of them.
    if (s_pHead == nullptr || BoxGroupListCount() < 2 || Area() == nullptr)
        return 0;
    if (!BoxGroupCanGroup() && wFlags == 0)
        return 0;
    // 2.
    const NESTING nesting;
    BOXINST* pWasCurrent = BoxCurrent();
    LONG alOrigin[4] = {0, 0, 0, 0};
    BoxSelectionBounds(alOrigin);
    // 3. The group packet records how many boxes it was made with.
    const WORD cMembers = WORD(BoxGroupListCount());
    const DWORD dwGroup = newPrefix(Area(), kBoxGroupPacketType, 0, 2);
    if (dwGroup == 0)
        throw CQuillmarkException(1);
    const BYTE abCount[2] = {BYTE(cMembers), BYTE(cMembers >> 8)};
    (void)writePrefixData(Area(), dwGroup, 0, abCount, 2);
    const WORD wGroup = WORD(dwGroup);
    // 4. Every member's new entry goes in front of its old ones.
    const ONESTEP step;
    for (BOXGROUPNODE* pNode : NodesFromTheEnd()) {
        pNode->wFlags |= kBoxGroupGrouped;
        pNode->wGroupId = wGroup;
        BOXINST* pBox = pNode->pBox;
        const WORD wNodeFlags = pNode->wFlags;
        std::vector<BOXGROUPENTRY> oldEntries = pBox->working.groupList.entries;
        std::vector<BOXGROUPENTRY> entries;
        BOXGROUPENTRY e;
        e.wGroupId = wGroup;
        WORD wOffsets = 0;
        if ((wFlags & kBoxGroupCreateOffsets) != 0) {
            e.bFlags |= kBoxGroupEntryOffsets;
            e.x = SHORT(LONG(pBox->working.position.wHorzOffset) - alOrigin[0]);
            e.y = SHORT(LONG(pBox->working.position.wVertOffset) - alOrigin[1]);
            wOffsets = kBoxGroupOffsets;
        }
        if ((wFlags & kBoxGroupCreateText) != 0)
            e.bFlags |= kBoxGroupEntryText;
        entries.push_back(e);
        (void)incrementPrefixCount(Area(), wGroup);
        // An old entry of a group that lost members (fewer boxes refer to it than it was made
        // with) is stale: it goes, with the box's use of it.
        for (const BOXGROUPENTRY& old : oldEntries) {
            if (old.wGroupId != 0 && ReferringBoxes(old.wGroupId) < int(MemberCount(old.wGroupId))) {
                ReleaseUse(old.wGroupId);
                continue;
            }
            entries.push_back(old);
        }
        EditMember(pBox, [&](BOXATTRS* a) {
            BOXGROUPATTR& g = a->groupList;
            g.entries = entries;
            g.wSubMask |= kBoxGroupSubFlags | kBoxGroupSubEntries;
            g.wChange |= WORD(wNodeFlags | wOffsets);
            g.wFlags |= WORD(wNodeFlags | wOffsets);
            a->wOverride |= kBoxOvGroupList;
        });
        ONESTEP::Next();
    }
    // 5.
    if (pWasCurrent != nullptr && BoxCurrent() != pWasCurrent && Listed(pWasCurrent)) {
        LONG n = LONG(BoxGetNumber(pWasCurrent)) + 1;
        try {
            BoxEditBegin(&n);
        } catch (const CQuillmarkException&) {
        }
    }
    // 6. The page's boxes are restacked so that the group's members stand together. Restacking
    // saves the boxes it moves, which ends an open edit: a text box just put over a shape, whose
    // text is edited next, is restacked when its edit ends.
    if (wFlags == 0) {
        CQMToken restack(kCmdBoxRestack);
        if (restack.SetParamCount(1) != 0 && restack.SetParamInteger(0, 0xFFFF) != 0 && BoxCurrent() != nullptr)
            (void)BoxExecuteCommand(&restack);
    }
    // 7. The creation's own use goes.
    ReleaseUse(wGroup);
    return 1;
}

int BoxGroupDissolve()
{
    if (!BoxGroupCanUngroup() && !(s_nNesting > 0 && s_pHead != nullptr))
        return 0;
    const NESTING nesting;
    const WORD wFirstGroup = s_pHead->wGroupId;
    const ONESTEP step;
    for (BOXGROUPNODE* pNode : NodesFromTheEnd()) {
        pNode->wFlags = WORD(pNode->wFlags & ~kBoxGroupGrouped);
        pNode->wGroupId = 0;
        BOXINST* pBox = pNode->pBox;
        if (pBox->working.groupList.entries.empty())
            continue;
        std::vector<BOXGROUPENTRY> entries = pBox->working.groupList.entries;
        entries.erase(entries.begin());
        ReleaseUse(wFirstGroup);
        if (!entries.empty()) {
            pNode->wFlags |= kBoxGroupGrouped;
            pNode->wGroupId = entries.front().wGroupId;
        }
        const WORD wNodeFlags = pNode->wFlags;
        EditMember(pBox, [&](BOXATTRS* a) {
            BOXGROUPATTR& g = a->groupList;
            g.entries = entries;
            g.wChange = WORD((g.wChange | wNodeFlags) & ~kBoxGroupOffsets);
            g.wFlags = WORD((g.wFlags | wNodeFlags) & ~kBoxGroupOffsets);
            if (entries.empty())
                g.wSubMask = WORD(g.wSubMask & ~(kBoxGroupSubFlags | kBoxGroupSubEntries));
            if (g.wSubMask == 0)
                a->wOverride = WORD(a->wOverride & ~kBoxOvGroupList);
        });
        ONESTEP::Next();
    }
    return 1;
}

int BoxIsGroupedWithText()
{
    const BOXINST* pBox = BoxCurrent();
    if (pBox == nullptr || (pBox->working.wOverride & kBoxOvGroupList) == 0 || pBox->working.groupList.entries.empty())
        return 0;
    return (pBox->working.groupList.entries.front().bFlags & (kBoxGroupEntryText | kBoxGroupEntryTextToo)) != 0 ? 1 : 0;
}

BOOL BoxGroupTextRect(const BOXINST* pDrawBox, RECT* prcText)
{
    if (pDrawBox == nullptr || pDrawBox->working.drawObject.pShape == nullptr)
        return FALSE;
    const CShape& s = *pDrawBox->working.drawObject.pShape;
    const BOXPOSITIONATTR& pos = pDrawBox->working.position;
    // The text frame of an adjustable shape, else its bounds, from the shape's origin.
    const RECT rc = s.TextFrame();
    const LONG w = rc.right - rc.left, h = rc.bottom - rc.top;
    const LONG mx = std::min<LONG>(w / 4, 40);
    const LONG my = std::min<LONG>(h / 4, 40);
    const LONG x = LONG(pos.wHorzOffset) + rc.left + mx;
    const LONG y = s.IsAdjustable() ? LONG(pos.wVertOffset) + my + LONG(pos.wHeight) - rc.bottom
                                    : LONG(pos.wVertOffset) + rc.top + my;
    *prcText = RECT{x, y, x + w - 2 * mx, y + h - 2 * my};
    return TRUE;
}

void BoxSetSizeAndPosition(LONG x, LONG y, LONG w, LONG h)
{
    BOXINST* pBox = BoxCurrent();
    if (pBox == nullptr)
        return;
    BOXPOSITIONATTR& p = pBox->working.position;
    p.bHorzFlags = BYTE(p.bHorzFlags & ~0x03);
    p.wSubMask |= kBoxPosGroupHorz | kBoxPosGroupWidth | kBoxPosGroupHeight;
    p.wWidth = WORD(std::clamp<LONG>(w, 0, 0xFFFF));
    p.wHeight = WORD(std::clamp<LONG>(h, 0, 0xFFFF));
    pBox->working.wOverride |= kBoxOvPosition;
    CQMToken place(kCmdBoxPlace);
    if (place.SetParamCount(3) != 0 && place.SetParamInteger(0, 0) != 0 && place.SetParamInteger(1, x) != 0
        && place.SetParamInteger(2, y) != 0)
        (void)BoxExecuteCommand(&place);
}

void BoxGroupPlaceTextInShape()
{
    BOXINST* pDraw = BoxCurrent();
    RECT rc;
    if (!BoxGroupTextRect(pDraw, &rc) || pDraw->working.groupList.entries.empty())
        return;
    const WORD wGroup = pDraw->working.groupList.entries.front().wGroupId;
    for (BOXINST* p : ListedBoxes()) {
        if (p == pDraw || BoxAttrsReferencesPacket(p->working, wGroup) == 0)
            continue;
        EditMember(p, [&](BOXATTRS* a) {
            BOXPOSITIONATTR& pos = a->position;
            pos.bHorzFlags = BYTE(pos.bHorzFlags & ~0x03);
            pos.wSubMask |= kBoxPosGroupHorz | kBoxPosGroupVert | kBoxPosGroupWidth | kBoxPosGroupHeight;
            pos.wHorzOffset = WORD(rc.left);
            pos.wVertOffset = WORD(rc.top);
            pos.wWidth = WORD(rc.right - rc.left);
            pos.wHeight = WORD(rc.bottom - rc.top);
            a->wOverride |= kBoxOvPosition;
        });
    }
}

int BoxAddText()
{
    BOXINST* pDraw = BoxCurrent();
    if (pDraw == nullptr)
        return 0;
    // The list holds the drawing box alone.
    BoxGroupListClear();
    if (BoxGroupListAdd(pDraw) == 0)
        return 0;
    RECT rc;
    if (!BoxGroupTextRect(pDraw, &rc))
        return 0;
    std::u16string strStyle;
    if (!GfxChooseBoxStyle(&strStyle))
        return 0;
    // The text box of the chosen style, over the shape.
    BoxCommitCurrentEdit(1);
    // The text box's code goes right after the drawing box's, so that it stands above the shape
    // and no code before it moves.
    if (ENGCODEAT c{}; EngCodeAtCursor(&c) && c.bLead == kBoxCodeGroup)
        (void)EngStepOverCode();
    CQMToken create(kCmdBoxNewOfStyle);
    if (create.SetParamCount(1) == 0
        || create.SetParamString(0, reinterpret_cast<LPCWSTR16>(strStyle.c_str())) == 0)
        return 0;
    if (BoxCreate(create) != 0 || BoxCurrent() == nullptr)
        return 0;
    BOXINST* pText = BoxCurrent();
    CQMToken type(kCmdBoxContentType);
    if (type.SetParamCount(1) != 0 && type.SetParamInteger(0, kBoxCtText) != 0)
        (void)BoxExecuteCommand(&type);
    BoxSetSizeAndPosition(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    CQMToken overlap(kCmdBoxOverlap);
    if (overlap.SetParamCount(1) != 0 && overlap.SetParamInteger(0, 1) != 0)
        (void)BoxExecuteCommand(&overlap);
    // The text box stays open: its text is edited next.
    (void)BoxGroupListAdd(pText);
    (void)BoxGroupCreate(kBoxGroupCreateText | kBoxGroupCreateFlag8);
    CQMToken edit(kCmdBoxContentEdit);
    (void)edit.Send();
    CQMToken centre(kCmdJustification);
    if (centre.SetParamCount(1) != 0 && centre.SetParamInteger(0, 2) != 0)
        (void)centre.Send();
    return 1;
}

void BoxGroupMove(LONG dx, LONG dy)
{
    BOXINST* pWasCurrent = BoxCurrent();
    if (pWasCurrent == nullptr)
        return;
    BoxGroupListClear();
    (void)BoxGroupListAdd(pWasCurrent);
    const NESTING nesting;
    for (BOXGROUPNODE* pNode = s_pHead; pNode != nullptr; pNode = pNode->pNext) {
        BOXINST* pBox = pNode->pBox;
        const BOXGROUPATTR& g = pBox->working.groupList;
        if ((g.wFlags & kBoxGroupOffsets) == 0 || g.entries.empty())
            break;
        const BOXGROUPENTRY e = g.entries.front();
        EditMember(pBox, [&](BOXATTRS* a) {
            BOXPOSITIONATTR& pos = a->position;
            pos.bAnchor |= 0x10;   // overlap
            pos.wSubMask |= kBoxPosGroupAnchor | kBoxPosGroupHorz | kBoxPosGroupVert;
            pos.wHorzOffset = WORD(dx + e.x);
            pos.wVertOffset = WORD(dy + e.y);
            a->wOverride |= kBoxOvPosition;
        });
    }
    (void)BoxGroupDissolve();
}

int BoxSelectionIsTextOnShape()
{
    int cText = 0, cShape = 0, cAll = 0;
    for (BOXSELNODE* p = BoxLists().pSelection; p != nullptr; p = p->pNext) {
        ++cAll;
        if (p->pBox == nullptr)
            continue;
        if (p->pBox->working.content.bType == kBoxCtText)
            ++cText;
        else if (p->pBox->working.drawObject.pShape != nullptr)
            ++cShape;
    }
    return cAll == 2 && cText == 1 && cShape == 1 ? 1 : 0;
}

int BoxSelectionDelete()
{
    if (BoxCountSelected() < 2)
        return 0;
    // The members go from the highest number down, so that the numbers still to come stay.
    std::vector<WORD> numbers;
    for (BOXGROUPNODE* p = s_pHead; p != nullptr; p = p->pNext)
        if (p->pBox != nullptr && Listed(p->pBox))
            numbers.push_back(BoxGetNumber(p->pBox));
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    BoxGroupListClear();
    // An open box edit ends first: a box open for editing cannot be deleted by its number.
    if (BoxCurrent() != nullptr)
        BoxCommitCurrentEdit(1);
    {
        const ONESTEP step;
        for (WORD n : numbers) {
            CQMToken del(0x011A);
            if (del.SetParamCount(1) != 0 && del.SetParamInteger(0, LONG(n) + 1) != 0)
                (void)BoxEditAndDelete(del);
            ONESTEP::Next();
        }
    }
    BoxSelectionClear();
    g_eng.doc.bModified = 1;
    return 1;
}

void BoxGroupListFromSelection()
{
    BoxGroupListClear();
    for (BOXSELNODE* p = BoxLists().pSelection; p != nullptr; p = p->pNext)
        (void)BoxGroupListAdd(p->pBox);
}

int BoxSelectionFromNumbers(const WORD* pwNumbers, int cNumbers)
{
    BoxSelectionClear();
    BoxGroupListClear();
    if (cNumbers < 2)
        return 0;
    BOXSELNODE** ppTail = &BoxLists().pSelection;
    std::vector<BOXINST*> boxes;
    for (int i = 0; i < cNumbers; ++i) {
        BOXINST* pBox = BoxOfNumber(pwNumbers[i]);
        if (pBox == nullptr || std::find(boxes.begin(), boxes.end(), pBox) != boxes.end())
            continue;
        auto* pNode = new (std::nothrow) BOXSELNODE{pBox, nullptr};
        if (pNode == nullptr)
            break;
        *ppTail = pNode;
        ppTail = &pNode->pNext;
        boxes.push_back(pBox);
    }
    if (boxes.size() < 2) {
        BoxSelectionClear();
        return 0;
    }
    BoxGroupListFromSelection();
    return int(boxes.size());
}

int BoxGroupMateNumbers(WORD wNumber, WORD* pwMates, int cMax)
{
    const BOXINST* pBox = BoxOfNumber(wNumber);
    if (pBox == nullptr || pBox->working.groupList.entries.empty())
        return 0;
    const WORD wGroup = pBox->working.groupList.entries.front().wGroupId;
    int n = 0;
    for (BOXINST* p : ListedBoxes()) {
        if (p == pBox || n >= cMax || BoxAttrsReferencesPacket(p->working, wGroup) == 0)
            continue;
        pwMates[n++] = WORD(BoxGetNumber(p) + 1);
    }
    return n;
}
