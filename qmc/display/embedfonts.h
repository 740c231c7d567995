// embedfonts.h: the display's part in a document's fonts: the stream callback through which the
// font library writes and reads embedded faces in their packets, the deletion of those packets
// and of a font document's fonts, the face-name match of find and replace, and small font
// helpers.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class COFTDocument;

// Operations of the embedding stream.
inline constexpr int kDspStreamAppend = 1;   // append cb bytes at p to the buffer
inline constexpr int kDspStreamWrite = 2;    // write the buffer as a new type-57 packet
inline constexpr int kDspEmbedNoMemory = 5;  // the error an append that cannot grow reports

// The font library's stream callback over the type-57 packets of the current prefix area:
// operation 1 appends cb bytes to a growable buffer (1; when the buffer cannot grow, error 5 is
// reported, the buffer is discarded and the answer is 0, so that no damaged face is written);
// operation 2 writes the buffer as a new type-57 packet and frees it (1; 0 when nothing is
// buffered or the packet cannot be made); operation 3 copies up to cb bytes of packet dwPacket
// from the running offset into p and answers how many (0 at the packet's end, -1 when the packet
// cannot be read), never past the packet's end; operation 4 resets the offset (1); any other
// operation answers 0.
int DspEmbedStreamCallback(int nOp, DWORD dwPacket, BYTE* p, int cb);
// Frees the embedding buffer (a stream given up half way).
void DspEmbedStreamReset();
// Deletes every type-57 packet of the current prefix area.
void DspDeleteEmbeddedFontPackets();
// Embeds the faces the current document uses into type-57 packets of its prefix area: every
// type-57 packet is deleted first; then for each entry of the font list whose font packet is in
// use (use count not 0), every font its size table made has its metrics handed to the font
// library's embedding (COFTEmbedFonts::EmbedFont over DspEmbedStreamCallback), each face once.
// The stream's buffer is freed on every way out, an exception's included. TRUE when every such
// font's face was written; FALSE (going on with the others) when one could not be, or without a
// font document or prefix area.
BOOL DspEmbedDocumentFonts();
// DspEmbedDocumentFonts when the current document's "embed fonts" setting is on (DOCSTATE::
// bEmbedFonts); else TRUE and nothing is written or deleted.
BOOL DspEmbedFontsIfSet();
// Deletes every font the font document made (the library's DeleteAllDocumentFonts).
void DspDeleteDocumentFonts(COFTDocument* pFontDoc);
// Whether a searched name names the face: it begins with the whole face name and then either
// ends, or goes on with one or more spaces and the whole style name. A name that is only the
// start of the face name does not match.
[[nodiscard]] BOOL DspFaceNameMatches(LPCWSTR16 pwzName, LPCSTR pszFace, LPCSTR pszStyle);
// The same for the document font wFont of the current document (its face and style names from
// the font library); FALSE for a font number the document does not have.
[[nodiscard]] BOOL DspFontMatchesName(WORD wFont, LPCWSTR16 pwzName);
// An enumeration callback that accepts every item.
[[nodiscard]] inline int DspCallbackTrue() { return 1; }
// The 16-bit word high x 256 + low.
[[nodiscard]] inline WORD DspPackBytes(BYTE bHigh, BYTE bLow) { return WORD((bHigh << 8) | bLow); }
