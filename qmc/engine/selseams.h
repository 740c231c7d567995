// selseams.h: a stand-in for the start of a movement selection until the engine's selection
// commands are built.
#pragma once

// Opens a movement selection in the direction (1 forward) and its bracket, which
// AppEndModalState closes.
void EngSelectStart(int nDirection);
