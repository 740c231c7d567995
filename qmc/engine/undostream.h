// undostream.h: the deletion buffer (a ring of three DELSLOT records, each an undo byte stream
// kept in a 128-byte page buffer and a temporary file of 128-byte pages) and the undo recorder
// that writes the engine's deleted codes into it.
//
// Layout of a slot's stream. It is read back from its last byte to its first (undelete), so
// every control byte follows the bytes it governs:
//   - a recorded byte b below 250 is b, then its separator;
//   - a recorded byte of 250 or more is b, then the escape 250, then its separator;
//   - the separators: 255 (kUndoSepFollows: on restore the insertion point follows the text) and
//     254 (kUndoSepStays: the insertion point stays where the restore began);
//   - an item or step end is the 16-bit attribute mask in force where the deletions were made
//     (low byte first), then 253 (kUndoStepEnd);
//   - a recorded paired code is its 16-bit value (low byte first), its subgroup, its group and
//     its flags byte, written without separators, then 252 (kUndoPairedCode).
// The temporary file starts with a 16-byte header (0xFF "QMC", u32 16, product 1, file type 0,
// versions 2 and 1, u16 0, u16 16); page n of the stream lies at offset 16 + 128 n. The bytes
// of the last, unfilled page are in the slot's page buffer. A file is made only when the first
// page is full.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;
struct PFXAREA;

inline constexpr UINT kUndoSlots = 3;              // the ring of the deletion buffer
inline constexpr UINT kUndoPageSize = 128;         // bytes per page of a stream
inline constexpr UINT kUndoFileHeaderSize = 16;    // the stream file's header
inline constexpr UINT kUndoMapBlockSize = 15;      // a slot's character-map identity block

// Control bytes of the stream.
enum : BYTE {
    kUndoEscape = 250,       // follows a recorded byte of 250 or more
    kUndoSkip = 251,         // read back as nothing
    kUndoPairedCode = 252,   // ends a recorded paired code
    kUndoStepEnd = 253,      // ends an item or a step, after the attribute mask
    kUndoSepStays = 254,     // separator: the insertion point stays on restore
    kUndoSepFollows = 255,   // separator: the insertion point follows the restored text
};

// Bits of the recorder state byte, the low byte of ENGSTATE::wUndoChange.
enum : WORD {
    kUndoNestMask = 0x000F,  // nesting of operations during which nothing is recorded
    kUndoGrouped = 0x0040,   // the range deletion's grouping flag: the first byte of a code gets 254
};

// Bits of DELSLOT::bFlags.
enum : BYTE {
    kDelSlotOpen = 0x01,     // the slot holds the deletion group (undo step) being written
};

// One slot of the deletion buffer. A slot is empty while cPages and iPagePos are both 0.
struct DELSLOT {
    BYTE bFlags;             // kDelSlot* bits
    BYTE* pMapBlock;         // 15-byte engine-heap block: the character-map identity of the
                             // document the deletions came from (byte 0 the map's kind, bytes
                             // 1-2 the id of its type-6 packet in pArea, low first); null when
                             // the document had the default map
    WORD cPages;             // 128-byte pages written to pFile
    WORD iPagePos;           // bytes of abPage in use (0 to 127): the write position
    BYTE abPage[kUndoPageSize];   // the page being filled
    WFILE* pFile;            // the stream's temporary file; null until the first page is full
    PFXAREA* pArea;          // private copies of the packets the recorded codes list (the
                             // character-map packet first); null until one is needed
};

// The deletion buffer: engine-wide, in ENGSTATE::undo.
struct DELBUFFER {
    DELSLOT aSlots[kUndoSlots];
    BYTE iRing;              // the slot the open or the next deletion group fills (0, 1, 2, 0...)
    BYTE iSelected;          // the slot undelete has selected
    DELSLOT* pSelected;      // that slot, or null
    BYTE fStepPending;       // a deletion group (an undo step) is open and must be closed
    BYTE cFailures;          // raised each time a stream is abandoned; while its low four bits
                             // are not 0 no full page is written
    BYTE fItemOpen;          // bytes were recorded since the last item or step end
    BYTE bItemSep;           // the separator of the open item
    WORD wItemAttr;          // the formatter's attribute mask when the item was opened
};

// ---- The recorder state byte --------------------------------------------------------------

// 1 while recording is on: the low four bits of the recorder state are 0.
[[nodiscard]] int EngRecordingOn();
// Raise and lower the nesting of the recorder state by one (the nested deletions do, for their
// length). Lowering at 0 leaves 0; raising past 15 is a bug of the caller.
void EngRecorderRaise();
void EngRecorderLower();
// Marks an undo step pending, so that the next EngUndoStepClose closes it (the range deletion
// does, before it records anything).
void EngUndoMarkStepPending();

// ---- Stream storage ------------------------------------------------------------------------

// Selects the slot at the ring index and gives it and its write position. When the slot does
// not yet hold the open group, the oldest group in it goes (EngUndoRecordClose), the failure
// count is cleared, and when the current document's character map is not the default map
// EngUndoRecordStart copies it. Marks the slot open and the step pending. 1 when the slot was
// just opened, else 0. A failure of EngUndoRecordStart abandons the slot's stream (the answer
// is still 1; the group then records nothing more until its step is closed).
int EngUndoRecordOpen(DELSLOT** ppSlot, UINT* piPos);
// Advances the write position past the byte just written. When all 128 bytes of the page are
// filled, writes the page to the file (made with its header first, EngUndoFileCreate), raises
// the page count and starts a new page; while the failure count's low four bits are not 0 the
// full page is dropped instead. A failure abandons the stream (EngUndoRecordAbandon).
void EngUndoRecordAdvance(DELSLOT* pSlot);
// While recording is on, writes b at the open slot's write position and advances.
void EngUndoRecordPutByte(BYTE b);
// Opens the slot's temporary file and writes the 16-byte header. 0, or 1 on failure (no file).
int EngUndoFileCreate(DELSLOT* pSlot);
// Closes the file (removing it), frees the private area and the map block and empties the slot
// (counts 0, flags 0). EngUndoRecordAbandon also raises the failure count and keeps the slot
// open for its group, which records nothing more (no byte, no page, no step end) while the
// failure count's low four bits are not 0; the next group clears the count.
void EngUndoRecordClose(DELSLOT* pSlot);
void EngUndoRecordAbandon(DELSLOT* pSlot);
// Makes the slot's private area and map block and copies the current document's character map
// packet (type 6) into the area. 0, or 1 when memory runs out or the packet cannot be copied
// (what was made is freed again). A document without a map packet gets a block with id 0.
int EngUndoRecordStart(DELSLOT* pSlot);
// While recording is on, copies the packet id of the current document into the open slot's
// private area (made on first use) and answers the id it has there (0 for id 0). A failure
// abandons the stream and answers 0.
WORD EngUndoRecordAddPacket(WORD wId);
// Closes every slot (files removed, areas and blocks freed) and clears the buffer; the engine
// does it when it shuts down.
void EngUndoBufferFree();
// At exit: frees the pair table of the paired deletion (EngPairTableFree) and the deletion
// buffer's three stores (EngUndoBufferFree: each slot's area, block and file).
void EngFreeRecorderStores();

// ---- The recorder ----------------------------------------------------------------------------

// Records one byte with its separator (kUndoSepFollows or kUndoSepStays), escaped as the layout
// says. Nothing while recording is off. An open item whose separator differs from sep, or whose
// attribute mask differs from the formatter's now, is ended first (attribute mask, 253).
void EngRecordByte(BYTE b, BYTE bSep);
// Records the n bytes after the cursor as EngRecordByte does, as one item: the first with
// separator 254 when bFlags has kUndoGrouped, the others with 255 (only the first may end the
// open item). The cursor moves over them and comes back. Stops early at the end of the text.
void EngRecordTextBytes(DWORD n, BYTE bFlags);
// Records the code after the cursor (code word, size as the text store gives it) for undo while
// recording is on: its bytes each with separator 255, the first with 254 under kUndoGrouped. For
// a variable-length code with a packet list, each listed id is replaced by the stream's own copy
// (EngUndoRecordAddPacket) and recorded as two bytes. A code whose list does not fit its stored
// size is damaged: its bytes are recorded as they stand and no id is used. The cursor ends where
// it started.
void EngUndoSaveDeletedCode(WORD wCode, DWORD cbSize);
// Writes the end of an item or step into the slot: the formatter's attribute mask, low byte
// first, then 253, each with EngUndoRecordAdvance; the next item starts afresh.
void EngUndoStepWriteEnd(DELSLOT* pSlot);

// ---- Recorder mode switches (each then runs the editing step EngDeleteStep) ------------------

void EngRecorderGroupOn();       // sets kUndoGrouped
void EngRecorderGroupOff();      // clears kUndoGrouped
void EngSetReformatFlag();       // sets the delete mode bit S (kEngDeleteModeS), clears kUndoGrouped
void EngSetReformatGrouped();    // sets the delete mode bit S and kUndoGrouped

// The bounds of EngWaitRecorderTick's wait: idle steps, and milliseconds of GetTickCount.
inline constexpr UINT kEngRecorderWaitSteps = 256;
inline constexpr DWORD kEngRecorderWaitMs = 2000;
// With fStep runs the editing step (EngDeleteStep), otherwise clears the grouping flag; then
// runs the idle jobs one at a time (the hooks record's pfnIdleStep), round after round, until
// the recorder's nesting counter (kUndoNestMask of ENGSTATE::wUndoChange) differs from what it was on entry. The wait is
// bounded: it gives up after kEngRecorderWaitSteps idle steps or kEngRecorderWaitMs on the
// tick clock, whichever comes first. Answers 0 when the counter changed, 1 when it gave up.
[[nodiscard]] int EngWaitRecorderTick(BOOL fStep);
