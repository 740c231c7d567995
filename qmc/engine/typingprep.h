// typingprep.h: where typed text goes: the insertion point is moved over the codes after it that
// typed text follows, before the text goes in.
#pragma once

#include "platform/win/wintypes.h"

// Prepares the insertion point for typed text. Re-establishes the current line when the engine
// asks for it (EngLineSettle). Answers 1 while the nested-edit counter is non-zero, doing
// nothing more. Otherwise walks forward over the codes after the insertion point that typed text
// follows (EngTypedTextFollows) and stops right before the first code that typed text goes
// before (a character, a break, an attribute, the start of a hidden run: the line is settled
// again there). The walk ends with the insertion point back where it started when it reaches
// the end of the text, a code that may not stand here (EngCodeAllowedHere) or the style code
// 0x02DD; never before a closing bracket it passed (the text would be hidden with the run), so
// it then stays behind the last one. An insertion point left right behind the off code (0x05DD)
// of a style closed at its paragraph's end, right before the hard break (as Enter closes a
// heading or a list item), steps back with formatting in front of the style's off codes, when
// they stand there as the style holds them: the text typed there is the paragraph's, in its
// style. Answers 0.
int EngPrepareTyping();

// 1 when typed text goes after the code wCode standing right after the insertion point: the
// closing bracket of a run kept for undo (text before it would be hidden with the run), and the
// style codes that take effect from the start of a paragraph (group 0xDD with an insertion level
// above the cursor's: a paragraph style switched on), so that the text typed there takes the
// style. 0 for every other code, the formatter's setting codes included: the formatter keeps
// those at the start of their line itself.
[[nodiscard]] int EngTypedTextFollows(WORD wCode);
