// adoption.h: making text from another document's prefix consistent with the current one: the
// references of its codes re-pointed at the current area, bracket serials cleared, and the
// child list and text of a copied text packet adopted.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct CHARMAP;
struct PFXAREA;
struct PFXIDMAP;
struct WFILE;

// Bits of the flags word the re-pointing reads (the import's options).
inline constexpr DWORD kEngRemapKindRewrite = 0x08000000;   // 0xD4 reference kinds 0 (or 6) become 7
inline constexpr DWORD kEngRemapKind6Keep = 0x00001000;     // kind 6 stays unless 0x20000000 is set
inline constexpr DWORD kEngRemapKind6Force = 0x20000000;

// A length that lets a walk run to the end of its text.
inline constexpr DWORD kEngWalkWholeText = 0xFFFFFFFF;
// One pass over the codes of a text and the packet ids they carry (EngWalkCodeIds).
struct ENGCODEWALK {
    // Called for each id of a code's packet list, with whether the code lies inside a bracket
    // (hidden text); its answer replaces the id when bWriteIds is set.
    WORD (*pfnId)(WORD wId, bool bHidden, void* pContext);
    void* pContext;
    bool bClearSerials;      // bracket codes get serial 0
    bool bWriteIds;
    DWORD dwKindOptions;     // kEngRemapKindRewrite and its two companions; 0 rewrites nothing
    // The code upgrade: only 0xD4 codes of subgroups 26 and 27 under 156 bytes are looked at;
    // they become 78 and 79 (marking the edit context changed) and only their ids are handed on.
    bool bUpgradeRefs = false;
};
// Walks cbLength bytes of codes of text packet wPacketId of the bound area (the document text
// from the cursor on when wPacketId is 0, or from lFrom when that is not negative) as
// EngRemapTextReferences describes, handing each listed id to the walk's routine. Answers the
// bytes walked.
DWORD EngWalkCodeIds(WORD wPacketId, DWORD cbLength, const ENGCODEWALK& walk, LONG lFrom = -1);

// Walks cbLength bytes of codes of text packet wPacketId of the bound area (the document text
// from the cursor on when wPacketId is 0), in place through a code reader: characters are
// stepped over by the current map's width; a bracket code (0xF1) gets serial 0 and moves the
// bracket depth (an even kind opens, an odd kind closes; kinds with bit 0x02 do not count);
// other fixed-length codes are stepped over by their crbct size (1 when unknown); a
// variable-length code has each id of its packet list (flags byte bit 0x80) replaced by
// PfxTranslatePacketId's answer, hidden inside brackets, and under kEngRemapKindRewrite a 0xD4
// code of subgroup 24, 26, 27, 28, 78 or 79 of kind 0, or of kind 6 unless kEngRemapKind6Keep
// is set without kEngRemapKind6Force, gets kind 7. No text moves and no marker. Ends at the
// end of the text or at a code whose size is below the least code. Answers the bytes walked.
DWORD EngRemapTextReferences(WFILE* pFile, DWORD cbLength, DWORD* pdwOptions, WORD wPacketId, PFXIDMAP** ppMap,
                             const CHARMAP* pFileMap);

// Makes packet wId of the bound area, just copied from pFile, consistent with it: a packet
// without a child list or text (flags 0x01, 0x02) is left alone. Each non-zero child id is
// replaced by PfxImportOrCount's answer (with kPfxImportSharedIds set while the options have
// kPfxImportCopyNamed); then the text, whose header (piece count, start, lengths) is checked
// against the packet's size, is re-pointed (EngRemapTextReferences) when pFileMap is null or
// equal to the document's map, else converted piece by piece into the document's map (each
// character through its 16-bit value; one the document's map lacks becomes F0, the value, F0),
// the new lengths written and the size set to the text start plus their sum. Answers wId, or 0
// when a read, a child's import or a write fails, or the header is damaged.
[[nodiscard]] WORD EngAdoptPacketText(WFILE* pFile, WORD wId, const CHARMAP* pFileMap, PFXIDMAP** ppMap,
                                      DWORD* pdwOptions);

// Results of EngConvertPacketTextMap other than 0.
inline constexpr int kEngMapTextDamaged = 28;   // the text header or a piece does not hold together
inline constexpr int kEngMapTextWrite = 26;     // a write or the size change failed
// Converts the text of packet wId of pArea from map pFrom to map pTo: after the child list (flag
// 0x01: a count and that many ids) comes the text header (piece count, text start, one length a
// piece), checked against the packet's size; each piece is converted (each character through its
// 16-bit value, one pTo lacks becoming F0, the value, F0; codes copied whole), the new lengths
// written and the size set to the text start plus their sum. The piece count stays. 0 also for a
// packet without text (flag 0x02 clear); kEngMapTextDamaged with the packet as it was when the
// header, the child list or a piece does not hold together or cannot be read; kEngMapTextWrite
// when a write fails.
[[nodiscard]] int EngConvertPacketTextMap(PFXAREA* pArea, WORD wId, const CHARMAP* pFrom, const CHARMAP* pTo);

// ---- Inserted text -------------------------------------------------------------------------

// Appends character wCode of map pFrom (one byte, or two of a multi-byte map) in map pTo to
// *pOut through its 16-bit value: a space stays one byte; a character pTo lacks becomes F0, the
// 16-bit value (low byte first), F0.
void EngConvertInsertedChar(const CHARMAP* pFrom, const CHARMAP* pTo, WORD wCode, std::vector<BYTE>* pOut);
// Converts the *pcbLength bytes of inserted text after the cursor from pFileMap into the
// document's map. In mode 0 the ids of its codes are translated first (PfxTranslatePacketId
// through the engine's import map, hidden inside brackets). Characters then pass
// EngConvertInsertedChar, codes stay as they are; the converted text replaces the old, the
// cursor stays before it and *pcbLength takes its length. 0; 1 with the text as it was when a
// code runs past the text or no room can be made.
int EngConvertInsertedText(WFILE* pFile, DWORD* pcbLength, const CHARMAP* pFileMap, DWORD* pdwOptions, int nMode);
// The last step after inserted text (cbLength bytes after the cursor) is in place: one use of
// the document's type-21 packet is given up; the text is converted (mode 0) when pFileMap
// differs from the document's map, and otherwise, in an unchanged document or under both
// kPfxImportMarkA and kPfxImportMarkB, the ids of its codes are translated. 0, or 1 when the
// conversion failed.
int EngFinishInsertedText(WFILE* pFile, DWORD cbLength, const CHARMAP* pFileMap, DWORD* pdwOptions);
// Inserts cb bytes of characters and codes before the cursor, which ends after them: a
// variable-length code whole by its size word, a fixed-length one by its crbct size, any other
// byte alone; the packet id at offset 6 of a 0xD4 code of subgroup 26 or 78 gets a use first.
// A fixed-length code whose size crbct does not give, a code running past the buffer or room
// running out ends the insertion. Answers the bytes inserted.
DWORD EngInsertCodeBuffer(WFILE* pFile, const BYTE* pBuffer, DWORD cb);

// The code word (lead byte low, subgroup high) whose data replacement extends the dirty range
// rather than asking for a reformat.
inline constexpr WORD kEngCodeExtendsDirty = 0x0CE2;
// Replaces cbOld bytes of the code after the cursor, from *ppPos (a pointer into the code after
// the gap), with cbNew bytes of pNew. A shrinking code loses bytes after the cursor and its head
// (the bytes before *ppPos) moves up; a growing one gains them there and its head moves down;
// markers keep their sides either way. A variable-length code (0xD0-0xEF) whose size changed
// gets both size words corrected. Then code 0x0CE2 extends the dirty range and any other asks
// for a reformat. *ppPos points at the new data on return (the window may not reach its end
// in a small buffer). Answers 0; 1 with nothing changed when *ppPos does not lie after the gap,
// the text ends within the old bytes or no room can be made.
int EngReplaceCodeData(const BYTE* pNew, BYTE** ppPos, UINT cbNew, UINT cbOld);
// Copies the total size of the variable-length code after the cursor into its trailing size
// word (3 bytes before its end): in place when the whole code lies in the window (0), else by
// moving over the code, writing the word before the gap and moving back (1). Answers -1,
// writing nothing, at the end, for another code, or when the size is below the least code or
// runs past the text.
int EngCodeFixTrailingSize();
