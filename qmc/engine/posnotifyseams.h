// posnotifyseams.h: the engine's position listener, until the listeners that follow the
// insertion point are built.
#pragma once

// SEAM: tells the position listener that the current text's position changed (a context's text
// block came back); the listeners will refresh what they show of the position. Records its call
// with the engine's edit-context flags byte at the time.
void EngPositionNotify();
