// stepnumbers.h: the numbered-entry table (the undo step table, DOCSTATE::aUndoSteps) loaded from
// a document's type-119 packet, and renumbered from 1.
#pragma once

#include "platform/win/wintypes.h"

struct PFXAREA;

// The packet type of the saved step table: two 16-bit counts b and c, then b + c records of
// three 16-bit words (step number, bracket count, kind), little-endian.
inline constexpr BYTE kPfxTypeStepTable = 119;
inline constexpr LONG kEngStepTableHeader = 4;
inline constexpr LONG kEngStepTableRecord = 6;
// Answers of EngLoadPacket119.
enum : int {
    kEngStepsLoaded = 0,
    kEngStepsDamaged = 1,   // missing, not the size its counts say, or more entries than the table holds
};

// Loads packet dwId of the area into the step table: record i goes to entry i (entries counted
// from 1), its words to the step number, the bracket count and the kind, the before-cursor count
// cleared; b + c entries are then in use, the last c of them the redo list, the step counter is
// entry b + c's step number and the current serial entry b's (0 for none). A damaged packet
// changes nothing and answers kEngStepsDamaged.
[[nodiscard]] int EngLoadPacket119(PFXAREA* pArea, DWORD dwId);
// Walks to the end of the current text, sets entry i's step number to i for every entry in use
// and the current serial to the count of entries.
void EngRenumberEntries();
