// walkseams.h: what the backward line walks need from the line-end and page work of the
// formatter, until that work is built.
#pragma once

// SEAM: steps the formatter's line record back to the previous line after a step back reached
// the top; the backward restore's work keeps the line list. Records its call.
void FmtLineStepBack();
