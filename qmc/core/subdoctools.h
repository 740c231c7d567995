// subdoctools.h: ending the editing tools of a sub-document when it is left, until the
// sub-document editing work of the application core lands.
#pragma once

// SEAM: ends the tools (bars, ruler, status) that editing the current sub-document brought up.
// Records its call.
void EngEndSubDocTools();
