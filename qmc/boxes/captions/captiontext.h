// captiontext.h: the caption's text, a sub-document kept in its own text packet: made on the
// first edit, opened for editing and written back into its packet.
#pragma once

#include "boxes/model/boxattrs.h"
#include "platform/win/wintypes.h"

struct BOXREF;
struct DOCSTATE;

// The sub-document kind of a caption text.
inline constexpr WORD kBoxCaptionTextKind = 10;

// Edits the caption text of the current box (the caption of its working attributes). A caption
// never edited first gets a new empty text packet (type 8, flags 2, the 10-byte empty header),
// whose id the caption stores as its own (change and presence 0x01, sub-mask 0x8000); a caption
// whose packet is the text the document shows now gets a copy of it. Either way the box code is
// written again, then the text is opened. Answers 1 when the text is open and current, 0 when
// it could not be opened. Throws CQuillmarkException 1 when a packet cannot be made or copied.
int BoxCaptionEditText(BOXCAPTIONATTR* pRec, BOXREF* pRef);
// Opens the caption's text as a sub-document (kind 10) at the cursor with its text loaded, and
// makes it current: the document, or null when the caption has no text or it cannot be opened.
// A new caption (fNew) starts with the style codes of the caption styles: predefined style 35
// when the caption has an initial style, predefined style 18 when it has a number style.
[[nodiscard]] DOCSTATE* BoxCaptionOpenText(const BOXCAPTIONATTR& rec, BOOL fNew);
// Writes an open caption text back into its packet and closes it: 1 when it was saved or was
// not open, 0 when it could not be saved (it stays open).
int BoxCaptionSaveText(const BOXCAPTIONATTR& rec);
// Formats the caption of the block for the box layout in the width *pwWidth (at least twice the
// document's least column room), *pwHeight its second input: the requested width and extra are
// kept in the caption, the text is laid out at the width (BoxMeasureTextPacket) and its measures
// are kept as the caption's formatted width (the widest line), height and depth, which are
// answered: *pwWidth the width, *pwHeight the height, *pwDepth the depth. A caption without text
// answers 0 for all three; one whose text packet cannot be read answers the measures it last kept.
void BoxCaptionFormat(BOXATTRS* pAttrs, WORD* pwWidth, WORD* pwHeight, WORD* pwDepth);
