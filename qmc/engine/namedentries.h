// namedentries.h: named entries of the key index: names (of tables, floating cells and the
// names defined inside them) filed under a case-blind hash so that a name is found without a
// scan of the text.
#pragma once

#include "engine/keyindex.h"
#include "platform/maker/qstr/qstrtypes.h"

// A named entry: key {kind | 0x100, owner id, name hash, serial}, where the kind is the
// document's number and the owner 0 for the names of tables and floating cells themselves, else
// the table packet whose inside names it holds. Its data: the name in upper case with its
// terminator, then a kind byte followed by 8 bytes (kind byte 1), 4 bytes (kind byte 4) or 2
// bytes (any other), whose first word is the packet id the name stands for. The entry's length
// is 15 + the name's bytes without the terminator + the bytes after the kind byte.
inline constexpr WORD kEngNamedKeyBit = 0x100;
inline constexpr UINT kEngNamedNameAt = kKeyEntryMin;
inline constexpr UINT kEngNamedFixedBytes = kKeyEntryMin + 3;   // head, terminator, kind byte
// The longest name an entry takes, in characters: with 8 data bytes it still fits one block.
inline constexpr UINT kEngNamedNameMax = 255;
// The most bytes EngNamedEntryData copies: the kind byte and 8 bytes.
inline constexpr UINT kEngNamedDataMax = 9;

// Code with which a second entry of one name under owner 0 is reported to the tables.
inline constexpr int kEngDuplicateNameCode = 42;

// Results of EngNamedEntryAdd.
inline constexpr int kEngNamedAdded = 0;
inline constexpr int kEngNamedExists = 1;
inline constexpr int kEngNamedAddFailed = 2;

// The bytes after the kind byte: 8 for kind byte 1, 4 for kind byte 4, else 2.
[[nodiscard]] UINT EngNamedDataBytes(BYTE bKind);

// The hash of a name: over its characters, i counting from 0, the sum of (the character in
// upper case XOR i), in 16 bits. So it is the same for any case of the name.
[[nodiscard]] WORD EngNameHash(LPCWSTR16 pwzName);

// Seeks the entry of pwzName under {kind | 0x100, owner}, first turning the name to upper case
// in place. Answers 0 with the entry's key, block and offset in pResult, else the non-zero
// status of the walk's last step (kKeyNextEmpty for an empty index, and so on). With owner 0 a
// second entry of the same name is reported to the tables (TblReportDuplicateName, code 42);
// the first one is still the answer. Entries whose shape does not match their length word are
// passed over.
[[nodiscard]] int EngSeekNamedEntry(WORD wKind, WORD wOwner, LPWSTR16 pwzName, KEYRESULT* pResult);

// Seeks as EngSeekNamedEntry and, when found (0), copies the kind byte and the bytes after it
// (9, 5 or 3 bytes) to pData (room for kEngNamedDataMax) and the serial (k3) to *pwSerial.
// Answers the seek's status; nothing is written when it is not 0.
[[nodiscard]] int EngNamedEntryData(WORD wKind, WORD wOwner, LPWSTR16 pwzName, BYTE* pData, WORD* pwSerial);

// Adds an entry for pwzName (upper-cased in place) under {kind | 0x100, owner} with pData: the
// kind byte and the 8, 4 or 2 bytes after it. kEngNamedExists without adding when an entry of
// that name and owner exists and fAlways is FALSE; otherwise the entry goes in under a serial
// not yet used under that kind, owner and hash (TblNewSerial) and the answer is kEngNamedAdded.
// kEngNamedAddFailed when the name is longer than kEngNamedNameMax, no serial is left, or no
// index block can be had (notice 2 queued then); the index is as it was.
[[nodiscard]] int EngNamedEntryAdd(WORD wKind, WORD wOwner, LPWSTR16 pwzName, const BYTE* pData, BOOL fAlways);

// Deletes the named entries of one table packet or floating cell under a kind: first every
// owner-0 entry whose first data word after the kind byte is wId, then every entry owned by
// wId (the box {kind | 0x100, wId, 0, 0} to {kind | 0x100, wId, 0xFFFF, 0xFFFF}).
void EngKeyIndexDeleteEntries(WORD wKind, WORD wId);
