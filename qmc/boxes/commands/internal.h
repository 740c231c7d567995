// internal.h: declarations shared by the files of the box command executor.
#pragma once

#include "boxes/model/boxlist.h"
#include "platform/win/wintypes.h"

#include <string>

class CQMToken;

// ---- styleedit.cpp ----
// Style begin (BoxStyleCreate with fCreate, BoxStyleEdit without): the style becomes the box
// under edit with the executor's handlers on the attribute handler stack. Throws 20524 for a new
// style whose name exists, 20525 for a packet locked by the document model, 20526 for a style a
// box of the document uses; the edit is dropped first.
int BoxStyleBegin(const CQMToken& tok, BOOL fCreate);
// Style end: lState 0 Cancel, 1 Save (the style packet rewritten from the working attributes).
int BoxStyleEnd(LONG lState);

// ---- executor.cpp ----
// Parameter i as a measure (1/1200 inch): a measure or a number as such, an integer by its value.
[[nodiscard]] LONG BoxParamMeasure(const CQMToken& tok, UINT i);
// WebBoxHTMLProperties on the current box.
int BoxWebHtmlProperties(CQMToken* pToken);
// The text of the block's HTML properties packet; empty when it has none or it is damaged.
[[nodiscard]] std::u16string BoxHtmlPropertiesText(const BOXATTRS& attrs);

// ---- apply.cpp ----
// The content type byte of a block: from its own override section when that sets the type
// group, else from the style's full section.
[[nodiscard]] BYTE BoxContentTypeOf(const BOXATTRS& attrs);
