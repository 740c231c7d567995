// aligndistr.h: aligning the selected boxes to a common edge or centre and spreading them evenly
// over a span. The selection becomes groups (a group of boxes moves as one piece); these routines
// work out where each group goes, as a displacement its members all take.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// Align flags.
inline constexpr WORD kAlignLeft = 0x01;
inline constexpr WORD kAlignHCentre = 0x02;
inline constexpr WORD kAlignRight = 0x04;
inline constexpr WORD kAlignTop = 0x10;
inline constexpr WORD kAlignVCentre = 0x20;
inline constexpr WORD kAlignBottom = 0x40;
inline constexpr WORD kAlignRefMargins = 0x100;
inline constexpr WORD kAlignRefColumn = 0x200;
inline constexpr WORD kAlignRefMarginCentre = 0x400;
inline constexpr WORD kAlignRefColumnCentre = 0x800;
// Distribute flags: horizontal in the low four bits, vertical in the next four.
inline constexpr WORD kDistrLeft = 0x01;
inline constexpr WORD kDistrHCentre = 0x02;
inline constexpr WORD kDistrRight = 0x04;
inline constexpr WORD kDistrHGaps = 0x08;
inline constexpr WORD kDistrTop = 0x10;
inline constexpr WORD kDistrVCentre = 0x20;
inline constexpr WORD kDistrBottom = 0x40;
inline constexpr WORD kDistrVGaps = 0x80;
inline constexpr WORD kDistrRefSelection = 0x100;
inline constexpr WORD kDistrRefMargins = 0x200;
inline constexpr WORD kDistrRefColumn = 0x400;
// Selection entry flags.
inline constexpr BYTE kBoxSelSelected = 0x08;
inline constexpr BYTE kBoxSelGrouped = 0x80;

struct BOXAREA {
    LONG x, y, w, h;           // document units on the page
};
// A reference area: left, right, top, bottom (a centre reference has left = right, top = bottom).
struct BOXREFAREA {
    LONG left, right, top, bottom;
};
// One selection entry as the command takes it: its box, group number and flags, and where it is.
struct BOXSELITEM {
    void* pBox;
    WORD wGroup;
    BYTE bFlags;
    BOXAREA area;
};
struct BOXALIGNGROUP {
    std::vector<BOXSELITEM> members;   // the first member names the group
    BOXAREA bounds;                    // the smallest area holding every member
    bool bTakesPart = true;            // a distribution over a column passes groups outside it
    LONG dx = 0, dy = 0;               // where the group goes, against its bounds
};

// The groups of a selection: an entry is taken only when selected; a grouped entry joins (at the
// front) the group whose first member has its group number, any other starts a new group at the
// end. Each group's bounds are computed.
[[nodiscard]] std::vector<BOXALIGNGROUP> BoxAlignBuildGroups(const std::vector<BOXSELITEM>& entries);
// The smallest area holding every member.
[[nodiscard]] BOXAREA BoxAlignBounds(const std::vector<BOXSELITEM>& members);
// The bounds of all the groups together, as a reference area.
[[nodiscard]] BOXREFAREA BoxAlignSelectionArea(const std::vector<BOXALIGNGROUP>& groups);
// The reference of the align flags' reference bits from the page margins' area (wFlags 0x100 the
// area, 0x400 its centre, none the selection; the column references are the caller's).
[[nodiscard]] BOXREFAREA BoxAlignReference(WORD wFlags, const BOXREFAREA& margins, const std::vector<BOXALIGNGROUP>& groups);

// Aligns the group to the reference: new x = left (left edges), right - width (right edges) or
// (left + right - width) / 2 (centres, halved by shifting); y likewise; an axis without a flag
// stays. Sets dx and dy.
void BoxAlignGroup(BOXALIGNGROUP* pGroup, WORD wFlags, const BOXREFAREA& ref);
// Spreads the groups that take part over the span (left to right, top to bottom) by the distribute
// flags, setting dx and dy. With fewer than two groups taking part nothing moves. Steps are signed:
// groups wider than the span overlap evenly within it.
void BoxDistributeGroups(std::vector<BOXALIGNGROUP>* pGroups, WORD wFlags, const BOXREFAREA& span);
