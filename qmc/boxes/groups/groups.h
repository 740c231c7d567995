// groups.h: box groups: the group-list family of a box's attributes (its stored form and
// overlay), the engine's group selection list, grouping and ungrouping, the text box over a
// drawing object, moving the members of a group, and the multiple selection's store and delete.
#pragma once

#include "boxes/families/boxstream.h"
#include "boxes/groups/groupattr.h"
#include "platform/win/wintypes.h"

struct BOXINST;
class CQMToken;

// The prefix packet type of a group: its data is a u16 member count.
inline constexpr BYTE kBoxGroupPacketType = 76;

// ---- The family ----
void BoxGroupListReset(BOXGROUPATTR* pRec);
// u16 length, u16 sub-mask, group 0x8000 (change and flags words), group 0x4000 (u16 count, per
// entry its flags and the pairs they name; each id to the child-id list); u16 0 for no group.
void BoxGroupListWriteOverride(const BOXGROUPATTR& rec, BOXWRITER& w);
// Reads the section: false when an entry's id is missing (the family is then dropped). Throws
// kBoxErrDamaged for a section past its bytes.
bool BoxGroupListReadOverride(BOXGROUPATTR* pRec, BOXREADER& r, BOXIDLIST& ids);
// Group 0x4000: the entries copied; group 0x8000: the flags merged by the change word.
void BoxGroupListOverlay(BOXGROUPATTR* pDst, const BOXGROUPATTR& src);

// ---- The group selection list ----
struct BOXGROUPNODE {
    WORD wFlags = 0;                   // kBoxGroupMember, kBoxGroupGrouped
    BOXINST* pBox = nullptr;
    WORD wGroupId = 0;
    BOXGROUPNODE* pNext = nullptr;
};
// The list's first node, null when empty.
[[nodiscard]] BOXGROUPNODE* BoxGroupListHead();
[[nodiscard]] int BoxGroupListCount();
// Adds the box and every box of its innermost group (the boxes whose attributes refer to that
// group packet, in the box list's order) behind the list's first node. 0 when a node cannot be
// made (the list is cleared when one box is selected), else 1.
int BoxGroupListAdd(BOXINST* pBox);
// Frees every node unless a group operation runs.
void BoxGroupListClear();
// Removes the member numbered nNumber - 1 and, when it was grouped, every member of its group:
// 1 when found.
int BoxGroupListRemove(int nNumber);
// At least two boxes selected and the list holds a member not grouped, or members of different
// groups / every member grouped in one group.
[[nodiscard]] BOOL BoxGroupCanGroup();
[[nodiscard]] BOOL BoxGroupCanUngroup();

// Flags of BoxGroupCreate.
enum : WORD {
    kBoxGroupCreateOffsets = 0x0001,   // record each member's offsets from the group's origin
    kBoxGroupCreateFlag8 = 0x0008,     // makes the flags non-zero, nothing more
    kBoxGroupCreateText = 0x0100,      // the text-on-shape mark; the display is redrawn
};
// Groups the list's boxes in a new group packet: each member's new entry goes first. 0 when
// nothing was grouped, else 1.
int BoxGroupCreate(WORD wFlags);
// Ungroups the list's innermost group: each member drops its first entry. 0 when not possible.
int BoxGroupDissolve();
// 1 when the current box's group list's first entry is a text-on-shape group.
[[nodiscard]] int BoxIsGroupedWithText();
// The text box of a drawing object's group placed inside the shape (from the drawing box).
void BoxGroupPlaceTextInShape();
// The text rectangle of a drawing box's shape relative to the box, less the margins (a quarter
// of its width and height, each at most 40): the place and size of a text box over the shape.
// FALSE when the box has no shape.
BOOL BoxGroupTextRect(const BOXINST* pDrawBox, RECT* prcText);
// Sizes and places the current box (x, y, width, height).
void BoxSetSizeAndPosition(LONG x, LONG y, LONG w, LONG h);
// BoxAddText (0x045A): a text box over the current drawing box, grouped with it. 0 without a
// chosen style or a shape, else 1.
int BoxAddText();
// Moves every member of the current box's group by its recorded offsets plus (dx, dy).
void BoxGroupMove(LONG dx, LONG dy);
// 1 when the selection holds exactly one text box and one box with a shape.
[[nodiscard]] int BoxSelectionIsTextOnShape();
// Deletes the selected boxes (at least two), as one undo step: 1 when deleted.
int BoxSelectionDelete();

// ---- The selection made in the window ----
// The group selection list rebuilt from the selection list: each selected box with its group.
void BoxGroupListFromSelection();
// The boxes of a multiple selection by their numbers + 1 (as the window's selection names them):
// the selection list holds each and the group selection list the same boxes expanded to whole
// groups. Each box is its listed instance, read from its code (the insertion point put back)
// when none is taken up. Fewer than two boxes empty both lists. Answers the number of boxes
// selected.
int BoxSelectionFromNumbers(const WORD* pwNumbers, int cNumbers);
// The numbers + 1 of the other boxes of the innermost group of box wNumber - 1, in the box
// list's order, at most cMax of them: how many.
int BoxGroupMateNumbers(WORD wNumber, WORD* pwMates, int cMax);
