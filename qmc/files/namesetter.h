// namesetter.h: what the file-name holder (core/filname.h) does with its name: sets its form
// and text, takes a borrowed, copied, macro or namespace name, converts it to 8-bit and 16-bit
// text, and stores it in or loads it from a prefix packet (files/namepacket.h).
#pragma once

#include "core/filname.h"
#include "platform/maker/qstr/qstrtypes.h"

#include <vector>

struct PFXAREA;

// Sets the record's form, then the text (FilNameSetText). Nothing without a record. Answers
// what FilNameSetText answers.
BOOL FilNameSet(FILNAMEHOLDER* pHolder, WORD wForm, const void* pText);
// Frees the holder's owned text (clearing fOwnsText). For a record of form 1 the text is an
// 8-bit path made a namespace item (FilNameSetNamespacePath, its answer); when no item can be
// made the record keeps form 1 without an item, which every conversion answers 0 for. For any
// other form the pointer becomes the record's value, borrowed: a caller that hands over a text
// of the private heap sets fOwnsText itself. Answers 1, or 0 for a namespace path that names
// nothing or a holder without a record.
BOOL FilNameSetText(FILNAMEHOLDER* pHolder, const void* pText);
// FilNameSet with a private-heap copy of the 8-bit text, which the holder owns (fOwnsText): for
// a text that does not outlive the call, such as a name built in a local buffer. Answers 0
// when the copy cannot be made or the holder has no record.
BOOL FilNameSetCopy(FILNAMEHOLDER* pHolder, WORD wForm, LPCSTR pszText);
// Releases the holder, then holds pName borrowed: the holder never frees it. Answers pHolder.
FILNAMEHOLDER* FilNameAttach(FILNAMEHOLDER* pHolder, QMFNAME* pName);
// Does nothing when pOther is pHolder; else releases the holder and holds the file layer's
// copy of pOther's record (wdupQMFNAME; none when pOther has no record). Answers pHolder.
FILNAMEHOLDER* FilNameCopyFrom(FILNAMEHOLDER* pHolder, const FILNAMEHOLDER* pOther);
// Releases the holder and holds MacroNameToQMFNAME (the text), a file-layer record. Answers
// the record, null when it cannot be made.
QMFNAME* FilNameSetMacroName(FILNAMEHOLDER* pHolder, LPCWSTR16 pwzName);
// Makes the 8-bit path a namespace item of the object broker. When an item is made, the held
// record is released by its allocator and the holder holds a file-layer record of form 1 that
// keeps its own reference to the item; answers 1. Answers 0 and leaves the record as it was
// when nothing can be made.
BOOL FilNameSetNamespacePath(FILNAMEHOLDER* pHolder, LPCSTR pszPath);

// Conversions. Each writes a terminated text within n (bytes for 8-bit, 16-bit units for 16-bit
// buffers) and answers 1, or 0 (a form without text, a null record or value, no room) for any
// form outside 0, 1, 2 and 4. Forms 0, 2 and 4 copy at most n - 1 units; form 1 asks its item:
// ToAnsi and ToWide for property 0x10422 (its path), the display names for its display name.
BOOL FilNameToAnsi(const FILNAMEHOLDER* pHolder, LPSTR pszBuffer, int n);
BOOL FilNameToWide(const FILNAMEHOLDER* pHolder, LPWSTR16 pwzBuffer, int n);
BOOL FilNameToAnsiDisplayName(const FILNAMEHOLDER* pHolder, LPSTR pszBuffer, int n);
BOOL FilNameToWideDisplayName(const FILNAMEHOLDER* pHolder, LPWSTR16 pwzBuffer, int n);
// These two read the buffer's current text first (the caller has put another form of the same
// name there). Shared: property 0x10442 for a namespace item whose buffer holds ":Internet",
// else the file layer's 8-bit path. Alternate: for a namespace item property 0x10442 when the
// buffer holds "::ODMA" or "@DADedadar", else 0x10421; ToAnsi for forms 0, 2 and 4.
BOOL FilNameToAnsiShared(const FILNAMEHOLDER* pHolder, LPSTR pszBuffer, int n);
BOOL FilNameToAnsiAlternate(const FILNAMEHOLDER* pHolder, LPSTR pszBuffer, int n);
// The file layer's 8-bit path (WioQMFNameToAnsi), its answer.
int FilNameToAnsiPlain(const FILNAMEHOLDER* pHolder, LPSTR pszBuffer, int n);

// A private-heap copy of a 16-bit text of the file layer's allocator, which is freed (wfree)
// either way. Null for null, or when the copy cannot be made.
LPWSTR16 FilHeapCopyWideString(LPWSTR16 pwzText);
// The name's last part (the file layer's trunc) as a private-heap 16-bit text, or null for a
// holder without a name or a name that has no file part.
[[nodiscard]] LPWSTR16 FilNameTruncated(const FILNAMEHOLDER* pHolder);
// The name as the macro language writes it (QMFNAMEToMacroName), as a 16-bit text with its
// terminator in *pText. FALSE (pText emptied) for a holder whose name has none.
BOOL FilNameMacroForm(const FILNAMEHOLDER* pHolder, std::vector<WCHAR16>* pText);

// Releases the holder, then holds the name the packet keeps (FilLoadNamePacket in nMode, a
// record of the private heap that the holder owns). FALSE, the holder left empty, when nothing
// can be loaded.
BOOL FilNameLoadFromPacket(FILNAMEHOLDER* pHolder, PFXAREA* pArea, DWORD dwId, int nMode = 0);
// The name a packet of a document file keeps (FilReadFileNamePacket) becomes the holder's owned
// 16-bit text (form 4). FALSE for a packet that cannot be read or no memory.
BOOL FilNameLoadFromFilePacket(FILNAMEHOLDER* pHolder, WFILE* pFile, DWORD dwId);
// Stores the holder's name in a name packet of bType: a form-101 name as an embedded file,
// any other through FilStoreNamePacket (bFlags, bEmbed, nMode). For dwId 0 the new packet (one
// use) is answered; otherwise packet dwId, which must be of bType, takes the new packet's flags
// and data (its own children and long-name records go). Answers the packet's id; 0 (nothing made
// or changed) for a holder without a name, or a packet that cannot be made or written.
[[nodiscard]] DWORD FilNameStoreInPacket(const FILNAMEHOLDER* pHolder, PFXAREA* pArea, DWORD dwId, BYTE bType,
                                         BYTE bFlags = 0, BYTE bEmbed = 0, int nMode = 0);
// The 8-bit name (at most 300 bytes) of a packet of the current document, loaded in mode 0; the
// text lives in this module until the next call. Null when it cannot be loaded or converted.
LPCSTR FilPacketNameToAnsi(WORD wPacket);
