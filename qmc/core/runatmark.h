// runatmark.h: the embedded objects re-established at their markers after an edit.
#pragma once

// SEAM: re-establishes each entry of the document's embedded-object list at its marker. The
// list is empty until embedded objects exist, so the stand-in only records its call.
void EngRunAtMark();
