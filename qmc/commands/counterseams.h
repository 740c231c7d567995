// counterseams.h: the creation of a counter by name, until the counter commands build it.
#pragma once

#include "commands/counterdef.h"

// SEAM: creates a counter packet (type 17) named pwzName with one level of digits and answers its
// id, its definition in *pDef; 0 when the packet cannot be made. The full routine adds the five
// level texts from the resource library and registers the counter's run-time entry.
[[nodiscard]] WORD EdtCreateCounter(COUNTERDEF* pDef, LPCWSTR16 pwzName);
