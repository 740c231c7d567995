// embedfonts.h: the display's part in a document's fonts: the stream callback through which the
// font library reads an embedded face from its packet, and the deletion of a font document's
// fonts when the document's font lists are reset.
#pragma once

#include "platform/win/wintypes.h"

class COFTDocument;

// The font library's stream callback over the type-57 packet dwPacket of the current prefix
// area: operation 3 copies up to cb bytes from the running offset into p and answers how many
// (0 at the packet's end, -1 when the packet cannot be read); operation 4 resets the offset.
// Never reads past the packet's end.
int DspEmbedStreamCallback(int nOp, DWORD dwPacket, BYTE* p, int cb);
// Deletes every font the font document made (the library's DeleteAllDocumentFonts).
void DspDeleteDocumentFonts(COFTDocument* pFontDoc);
