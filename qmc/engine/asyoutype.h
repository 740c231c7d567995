// asyoutype.h: the as-you-type processing that an editing handler runs after its insert.
#pragma once

// Runs the pending automatic correction of the word before the insertion point, outside every
// nested insert (the insert and typing nesting counters are 0) and while proofing is not held;
// 1 when it changed the text, else 0.
int EngAsYouTypeHook();
