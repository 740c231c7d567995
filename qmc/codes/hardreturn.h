// hardreturn.h: the hard return command: a line break typed in the text, which a paragraph
// style may turn into the style's following style.
#pragma once

class CQMToken;

// The handler of HardReturn (and of the command that leaves the following style pending, which
// shares it): the style rule (StyHandleReturn) inserts the break itself when a paragraph style
// continues; otherwise the hard return code goes in at the cursor with the engine's nesting
// counter raised, the word before it is processed as typed, and the line is redrawn. Answers 0.
int StyHardReturn(CQMToken* pToken);
