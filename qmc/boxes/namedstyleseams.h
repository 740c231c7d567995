// namedstyleseams.h: the box code's maker of predefined box attribute families ('C'), until the
// box engine keeps its attribute families.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct BOXNAMEDSEAMS {
    WORD wAttrFamily;          // BoxGetNamedAttrFamily's packet
};
extern BOXNAMEDSEAMS g_boxNamedSeams;

// SEAM: the packet of the box attribute family ('C') of the counted name, the predefined one made
// when missing; 0 for the name -127. The stand-in records its call with nLength and answers
// g_boxNamedSeams.wAttrFamily.
[[nodiscard]] WORD BoxGetNamedAttrFamily(SHORT nLength, LPCWSTR16 pwzName, int nFlag);
