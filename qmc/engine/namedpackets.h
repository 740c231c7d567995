// namedpackets.h: the engine's services over named packets: styles ('0'), outline definitions
// ('1'), line, box attribute ('A' to 'D') and table styles ('i'): their names, the lookup of a
// style or outline definition by name or system number, the mark bit of their flag byte, and a
// style's content checksum. All of them work on the area bound for the packet cache
// (PfxBoundArea).
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct STYRECORD;

// A name buffer: 20 characters and the terminator, 42 bytes.
inline constexpr size_t kPfxNameBuffer = 21;
// The answer of PfxFontGetOrAdd for a name that is neither found nor added.
inline constexpr int kPfxErrNoStyle = 0x5002;
// System numbers from this one on are looked up by their display text; below it by the packed
// name itself.
inline constexpr UINT kPfxSystemTextFirst = 98;
// Modes of PfxNamedPacketSetMark.
inline constexpr int kPfxMarkSet = 1;
inline constexpr int kPfxMarkClear = 254;
// The mark bit of a named packet's flag byte.
inline constexpr BYTE kPfxFlagMark = 0x01;
// How many bytes PfxReadEntryDescriptor reads from a style packet.
inline constexpr LONG kPfxStyleDescriptorBytes = 184;

// 1 when the name is a packed number (EngIsPackedCharCode) that names a system style (16 to 126,
// 236, 237), the number in *puNumber; else 0.
[[nodiscard]] int PfxPackedSystemNumber(LPCWSTR16 pwzName, UINT* puNumber);
// The packed name of a system number as 16-bit text: its one character and the terminator.
void PfxPackedName(UINT uNumber, WCHAR16 wzOut[2]);
// The name under which a system number is looked up, into pwzOut (kPfxNameBuffer characters):
// the packed name below 98, the slot's display text widened (cut at 20 characters; empty for an
// empty slot) from 98 on.
void PfxSystemNameText(UINT uNumber, WCHAR16* pwzOut);
// Despite the name, serves styles and outline definitions and the named box and table styles:
// 1 with the packet's name in pwzOut (kPfxNameBuffer characters), 0 when the packet is missing,
// of another type, or damaged. Types '0' and '1' give the cached name; 'A' to 'D' and 'i' read
// the signed length L at 2n + 8 and the name from 2n + 10: L below 1 gives the one character
// (L - 1) & 0xFF; a length beyond 40 bytes, an odd one, or a name past the packet's end is damage.
[[nodiscard]] int PfxFontRecordGet(DWORD dwId, WCHAR16* pwzOut);
// The style or outline definition named pwzName (case ignored), the lowest id first; 0 when
// none. A packed system name also finds an outline definition stored under the number's system
// name text.
[[nodiscard]] WORD PfxFindFontByName(LPCWSTR16 pwzName);
// The style or outline definition of a system number (by its packed name): 0 with the id in
// *pwId, or 1 with 0 stored.
int PfxFindFontByCode(UINT uNumber, WORD* pwId);
// The id of the document's system style of a number, without creating it: the engine's known
// ids of 18, 34 and 35, else the lookup by the packed name; 0 when the document has none.
[[nodiscard]] WORD EngSystemStyleId(BYTE bNumber);
// The system number of a style (its name is a packed system number); 0 for a user style, a
// missing packet or id 0.
[[nodiscard]] BYTE EngStyleSystemNumber(WORD wId);
// The style or outline definition of a name, adding a missing system style (the packed name of
// a system number) through PfxStyleCreateSystem and marking the document's packets changed: 0
// with the id and the cached kind, or kPfxErrNoStyle (the id found, or 0, still stored).
int PfxFontGetOrAdd(LPCWSTR16 pwzName, WORD* pwId, BYTE* pbKind);
// Sets (kPfxMarkSet) or clears (any other mode) the mark bit of a named packet's flag byte and
// refreshes its cache entry. Answers 1 when done; for a packet of another type (0 for a missing
// one) its type, untouched; the services' result of a read or write that failed (not 1), with
// no refresh.
int PfxNamedPacketSetMark(DWORD dwId, int nMode);
// PfxNamedPacketSetMark with kPfxMarkSet.
int PfxNamedPacketMark(DWORD dwId);
// PfxNamedPacketSetMark with kPfxMarkClear: the mark the template reconciliation and the watched
// packets' refresh take away.
int PfxTouchPacket254(DWORD dwId);

// Folds one byte into a style checksum: s = (s >> 15) | ((b + s) << 1), 16 bits.
void PfxStyleChecksumStep(BYTE b, WORD* pwSum);
// Recomputes a style packet's checksum and stores it at 28 (0 is stored as 1), refreshing the
// cache entry when bRefresh is set: 0 done, 1 when a read or write failed or the text it
// names lies outside the packet (nothing written).
int PfxStyleChecksumUpdate(DWORD dwId, BOOL bRefresh);
// The checksum of a style record whose four sections' text lies in pText (cbText bytes, the
// sections one after another): the same sum PfxStyleChecksumUpdate stores for the packet
// written from it.
[[nodiscard]] WORD PfxStyleChecksumCompute(const STYRECORD* pRec, const BYTE* pText, size_t cbText);
// Records where a scan first met a style: the cursor's offset from the top of the text becomes
// the cache entry's position when it has none. Meeting a kind-2 style clears bits 0x20 and 0x40
// of the scan-state byte; a style whose cached flags have 0x40 then sets 0x20 (kind 2) or 0x10
// (any other kind). 0 when this call set the position; 1 without a cache entry or when the
// position was already set.
int PfxStyleNoteFirstUse(DWORD dwId);
// Fills a style record from the first 184 bytes of a style packet (a shorter packet leaves the
// rest 0): 0, or commonerr when the read fails.
int PfxReadEntryDescriptor(DWORD dwId, STYRECORD* pRec);
