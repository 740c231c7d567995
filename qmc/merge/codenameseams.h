// codenameseams.h: what the page display asks of the merge engine until it lands.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// SEAM: the name the display shows for a merge code (0xDE) of subgroup bSubgroup, with its
// opening bracket, as engine text. The stand-in records its call and answers "MRG", the
// subgroup in two hex digits and "("; the merge engine will name its codes.
[[nodiscard]] std::u16string EngMergeCodeName(BYTE bSubgroup);
