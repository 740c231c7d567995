// groupfamily.cpp: the group-list family of a box's attributes: reset, stored override form and
// overlay.
#include "boxes/families/families.h"
#include "boxes/groups/groups.h"

// Turns a box's group list into its stored override form and back, and lays one such record over
// another. Writer and reader mirror each other: the sub mask says which parts follow, and each
// entry's flag byte says which offset pairs follow it. A change to one side's order or conditions
// needs the same change in the other.
void BoxGroupListReset(BOXGROUPATTR* pRec)
{
    *pRec = BOXGROUPATTR{};
}

void BoxGroupListWriteOverride(const BOXGROUPATTR& rec, BOXWRITER& w)
{
    const WORD m = WORD(rec.wSubMask & (kBoxGroupSubFlags | kBoxGroupSubEntries));
    // With neither part present a lone zero word stands for the section, with no size slot to
    // patch.
    if (m == 0) {
        w.Word(0);
        return;
    }
    const size_t iSlot = w.SizeSlot();
    w.Word(m);
    if ((m & kBoxGroupSubFlags) != 0) {
        w.Word(rec.wChange);
        w.Word(rec.wFlags);
    }
    if ((m & kBoxGroupSubEntries) != 0) {
        w.Word(WORD(rec.entries.size()));
        for (const BOXGROUPENTRY& e : rec.entries) {
            w.Byte(e.bFlags);
            if ((e.bFlags & kBoxGroupEntryOffsets) != 0) {
                // Negative offsets survive the casts: -5 is stored as 0xFFFB and read back as -5.
                w.Word(WORD(e.x));
                w.Word(WORD(e.y));
            }
            if ((e.bFlags & kBoxGroupEntrySecond) != 0) {
                w.Word(WORD(e.x2));
                w.Word(WORD(e.y2));
            }
            w.Id(e.wGroupId);
        }
    }
    w.PatchSize(iSlot);
}

bool BoxGroupListReadOverride(BOXGROUPATTR* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    BOXREADER s{};
    if (!BoxReadOverrideSection(r, &s))
        return true;
    pRec->wSubMask = s.Word();
    if ((pRec->wSubMask & kBoxGroupSubFlags) != 0) {
        pRec->wChange = s.Word();
        pRec->wFlags = s.Word();
    }
    bool fAll = true;
    if ((pRec->wSubMask & kBoxGroupSubEntries) != 0) {
        const WORD n = s.Word();
        // Each entry takes at least its flag byte: a count past the bytes left is damage.
        s.Need(n);
        pRec->entries.assign(n, BOXGROUPENTRY{});
        for (BOXGROUPENTRY& e : pRec->entries) {
            e.bFlags = s.Byte();
            if ((e.bFlags & kBoxGroupEntryOffsets) != 0) {
                e.x = SHORT(s.Word());
                e.y = SHORT(s.Word());
            }
            if ((e.bFlags & kBoxGroupEntrySecond) != 0) {
                e.x2 = SHORT(s.Word());
                e.y2 = SHORT(s.Word());
            }
            // A failed id makes the result false, but the loop goes on so that the later entries
            // are still read.
            if (!ids.Take(&e.wGroupId))
                fAll = false;
        }
    }
    return fAll;
}

void BoxGroupListOverlay(BOXGROUPATTR* pDst, const BOXGROUPATTR& src)
{
    if ((src.wSubMask & kBoxGroupSubEntries) != 0)
        pDst->entries = src.entries;
    if ((src.wSubMask & kBoxGroupSubFlags) != 0) {
        // Only bits in the source's change mask move: flags 0x0088 under change 0x8080 and flags
        // 0x8000 become 0x8008.
        pDst->wFlags = WORD((pDst->wFlags & ~src.wChange) | (src.wFlags & src.wChange));
        pDst->wChange = src.wChange;
    }
    pDst->wSubMask = src.wSubMask;
}
