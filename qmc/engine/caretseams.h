// caretseams.h: what placing the caret asks of the engine: the scroll range measured again after
// the cursor moved, until the engine's scroll work is built.
#pragma once

// SEAM: measures the document's scroll range again for the current view after the cursor moved;
// records its call. The engine's scroll work will set the view's scroll bars from it.
void EngUpdateScrollRange();
