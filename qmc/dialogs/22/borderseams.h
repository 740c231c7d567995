// borderseams.h: the box dialogs' default border style, as the system style copier uses it,
// until the box dialogs' work lands.
#pragma once

#include "platform/win/wintypes.h"

// Makes a new border-style packet holding the default border in the current document's prefix
// area; its id with one use, or 0 when none could be made.
[[nodiscard]] WORD DlgNewDefaultBorderPacket();
