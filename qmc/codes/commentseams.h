// commentseams.h: the style packet of a comment and the copy of a box style's text, until the
// style work lands with them.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// SEAM: the answer of CodCommentStylePacket; tests set it.
struct CODCOMMENTSEAMS {
    WORD wStylePacket;         // the packet made for a comment's style; 0 when none can be made
    WORD wStyleTextCopy;       // the copy of a box style's text; 0 when it cannot be made
};
extern CODCOMMENTSEAMS g_codCommentSeams;

// SEAM: makes the style packet of a comment with the style named pwzStyle; answers its id, or 0
// when it cannot be made. Records the call.
[[nodiscard]] WORD CodCommentStylePacket(LPCWSTR16 pwzStyle);
// SEAM: copies the text packet wStyleText of a box style into a new packet; answers its id, or 0
// when it cannot be made. Records the call with wStyleText.
[[nodiscard]] WORD CodCopyStyleText(WORD wStyleText);
