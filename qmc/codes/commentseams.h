// commentseams.h: the copy of a box style's text, until the style work lands with it.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The answer of the stand-in CodCopyStyleText; tests set it.
struct CODCOMMENTSEAMS {
    WORD wStyleTextCopy;       // the copy of a box style's text; 0 when it cannot be made
};
extern CODCOMMENTSEAMS g_codCommentSeams;

// SEAM: copies the text packet wStyleText of a box style into a new packet; answers its id, or 0
// when it cannot be made. Records the call with wStyleText.
[[nodiscard]] WORD CodCopyStyleText(WORD wStyleText);
