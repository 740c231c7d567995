// delseams.h: editing-layer routines that the engine's deletions call, until the editing
// commands are built.
#pragma once

// SEAM: the review hook, run when a deletion steps over a code it may not remove; the review
// layer notes the place. Records its call.
void EdtReviewHook();
