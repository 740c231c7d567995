// worddelete.h: the engine's entries for deleting inside words and its move to a word's start.
#pragma once

#include "platform/win/wintypes.h"

// Deletes the code after the cursor in the nested mode (grouped with the deletions around it in
// one undo item) through the editing step; answers the code deleted, 0 when nothing went.
WORD EngDeleteNextCodeQuiet();
// Deletes the code after the cursor inside a word: flag 1 through EngDeleteForward, flag 0 in
// the nested mode. When nothing went the cursor steps over the code, so that a word deletion
// never stops on a code it cannot remove. Answers the code deleted, 0 when nothing went.
WORD EngDeleteWordCode(int fForward);
// Moves the insertion point back to the start of the word before it, over the word's characters
// only (EngCodeIsWordChar with its text reading).
void EngGotoWordStart();
