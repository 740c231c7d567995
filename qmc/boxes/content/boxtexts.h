// boxtexts.h: the text of a graphics box: its text packet, angle, default style and content file
// name, set by the box text commands that the box content family hands the text record of a box
// with a text content.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct BOXRECORD;

// The size argument that sizes a box to its content.
inline constexpr LONG kBoxSizeToContent = 2;

// Runs the box text command of the token on the box pBox (pContext: the executor's context):
// SubstructureExit closes the box's text sub-document; BoxContentEdit gives the box a text of
// its own and enters it; BoxTextAngle sets the angle (and swaps the sides of a box sized to its
// content in one direction when the angle turns between straight and quarter-turn); BoxText-
// DefaultStyle sets or removes the default style's font packet; BoxTextFilename stores the
// content file's name. Answers 0; 1 for another command and for a box text command that is not
// available (BoxTextCheckCommand). Throws CQuillmarkException(1) when a
// box style's text cannot be copied.
int BoxTextCommand(BOXRECORD* pBox, void* pContext, CQMToken* pToken);
