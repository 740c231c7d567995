// clipinsert.h: putting a clip file (or any document file) into the current document at the
// insertion point.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct WFILE;
struct PFXAREA;

// Bits of the kind word beside the clip kind in its low byte.
inline constexpr DWORD kClipInsertSelect = 0x10;        // leave the inserted text selected
inline constexpr DWORD kClipInsertSpecial = 0x80000;    // paste special
// Filters.
inline constexpr int kClipFilterAll = 255;
inline constexpr int kClipFilterNoFormat = 0;
inline constexpr int kClipFilterTextOnly = 512;
inline constexpr int kClipFilterFunctions = 1279;
// Load flags this routine adds.
inline constexpr DWORD kClipLoadAlways = 0x1000;
inline constexpr DWORD kClipLoadFormats = 0x08000000;   // unless the filter is 512
inline constexpr DWORD kClipLoadSystem = 0x20000000;    // a clip from the system clipboard

// Reads the clip's codes and puts them in at the insertion point: its header and code-stream
// offset are checked against the file's size, every code must lie whole inside the stream and
// every packet a code lists must be in the file's prefix; the packets come into the document
// under new ids and the codes name them. An active selection is replaced only once the clip is
// in place, so a clip that cannot be loaded leaves the document as it was. The inserted text goes
// in after the after-edit update, inside the current undo step's brackets (an empty pair is
// taken out again when the load fails). When the editing layer cleans up spaces
// (EdtClipCleansSpaces: CleanUpSpaces on, no language driver), for text clips, the classes of
// the characters beside the insertion point go to the post-pass as its cleanup notes; when it
// took a doubled space out and no space followed the insertion point, a space (0x80) follows
// the inserted text. For text clips the
// formatting in effect at the insertion point is closed before the inserted text and opened
// again after it (filters with bit 0x01); the paste post-pass removes what the filter excludes;
// with kClipInsertSelect the inserted text ends selected, else the cursor ends after it. While
// the document-variables editor is open the filter is 512 (text only); while the formatter runs (bit 0x80 of its code-state byte, bit 0x04 of the second one clear) the
// filter is 0 and spaces are not cleaned up; else an SGML document takes filter 0 unless bit
// 0x80 of the engine's SGML mode byte is set. A box code (0x00DF, 0x01DF or 0x02DF by its
// anchor) that ends the inserted text is taken into box editing (0x011B with the box count
// before the paste + 1) and may overlap (0x012B, 1); a box on its page is then, when no box came
// in meanwhile, placed at the view's scroll position (0x013C with 0, x, y). The load
// flags with this routine's own (g_edtClip.dwLoadFlags keeps them). 0; 1 when the clip could
// not be loaded.
[[nodiscard]] int EdtInsertFile(WFILE* pFile, DWORD dwKind, int nFilter, DWORD dwLoadFlags);
// Reads a clip whole: its code stream into *pStream, with the packets its codes list brought
// into pTarget under new ids (kept in *pAdopted) and the codes renamed to them. The header's
// stream offset, every code's size and every listed packet are checked against the file; false
// for a damaged clip, with nothing left in pTarget.
[[nodiscard]] bool EdtClipAdopt(WFILE* pFile, PFXAREA* pTarget, std::vector<BYTE>* pStream, std::vector<WORD>* pAdopted);
