// support.h: small routines of the box engine that others call: resolving a border style name to
// its packet.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The border style packet ('D') of a counted name: nLength above 0 for a name of that many bytes
// of pwzName, 0 or below for minus a predefined number; -127 answers 0 without a lookup. A packet
// of that name in the document (with bTemplates also the templates) answers; otherwise the style
// is created from its name (a number from its predefined numbered style, a name with the
// defaults) while the current and saved border edits are set aside, and its new id answered. 0
// when none can be found or made; the edits set aside are restored in every case.
[[nodiscard]] WORD BoxResolveBorderStyle(SHORT nLength, LPCWSTR16 pwzName = nullptr, BOOL bTemplates = FALSE);
