// commentseams.h: the comment layer's check of a comment's text packet, until the comment layer
// lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the packet the comment layer refuses to open (0 none); tests set it.
extern WORD g_wRefRefusedComment;

// SEAM: 1 when the comment layer refuses to open the comment whose text is packet wText; records
// the call with wText.
[[nodiscard]] int RefCommentRefuses(WORD wText);
