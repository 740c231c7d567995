// boxcheck.h: the per-box parameter checks of the box position and size commands.
#pragma once

#include "boxes/seams.h"

#include <vector>

// Command numbers of the box commands the per-box checks know.
enum : WORD {
    kBoxCmd013C = 0x013C,
    kBoxCmd0396 = 0x0396,
    kBoxCmd03F1 = 0x03F1,
    kBoxCmd03F2 = 0x03F2,
};


// Whether the token's parameters suit one box, by the token's number and the box's anchor
// kind: 0, or the 1-based index of the parameter refused (1 for a number it does not know).
// Reads the token and the box; changes nothing.
[[nodiscard]] int BoxCheckCommandForBox(const BOXRECORD& box, const CQMToken& tok);
// The boxes the command will change: each selected box for a per-box command while more than
// one box is selected (outside a replay), else the current box; none without either.
[[nodiscard]] std::vector<BOXINST*> BoxCommandTargets(const CQMToken& tok);
// The validator of the box position and size commands: the first non-zero answer of
// BoxCheckCommandForBox over the boxes the command will change; 0 when all pass or none.
int BoxValidatePerBox(CQMToken* pToken);
