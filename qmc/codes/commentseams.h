// commentseams.h: the style packet of a comment, until the style work lands with it.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// SEAM: the answer of CodCommentStylePacket; tests set it.
struct CODCOMMENTSEAMS {
    WORD wStylePacket;         // the packet made for a comment's style; 0 when none can be made
};
extern CODCOMMENTSEAMS g_codCommentSeams;

// SEAM: makes the style packet of a comment with the style named pwzStyle; answers its id, or 0
// when it cannot be made. Records the call.
[[nodiscard]] WORD CodCommentStylePacket(LPCWSTR16 pwzStyle);
