// services.h: short services that the page display and the engine share: the byte at the
// cursor, closing and reading files, the default named-list entry, relocking a list set,
// shifting markers, a document's character-map kind and small conversions.
#pragma once

#include "display/lines/dsplists.h"
#include "engine/markers.h"
#include "engine/pagefind.h"
#include "platform/win/menu.h"
#include "platform/win/wintypes.h"

struct DOCSTATE;
struct WFILE;

// The byte after the text cursor, which does not move; at a window edge the next block comes in.
// At the end of the text: 0, with the at-end flag (ENGSTATE::bAtEnd) set.
[[nodiscard]] BYTE DspPeekByte();

// The mode bit a marked close sets on a file before closing it.
inline constexpr DWORD kFilCloseMarked = 0x0200;
// Closes pFile unless the current document still uses it (the current text's unread tail, or a
// stream of the deletion buffer); with fMark it first gets kFilCloseMarked. 1 when it was
// closed, 0 when it was kept or null.
int FilCloseIfNotCurrent(WFILE* pFile, int fMark);
// The format byte of an open document file: the byte at offset 11, into *pbFormat. 0 when it was
// read; nonzero (and *pbFormat untouched) when the file is null, shorter than 12 bytes or cannot
// be read. The file position is put back in every case.
[[nodiscard]] int FilReadFormatByte(WFILE* pFile, BYTE* pbFormat);

// The kind of the named-entry list's records that hold a default name.
inline constexpr BYTE kEngNamedDefaultKind = 18;
// The resource text of the default entry and the buffer it is kept in.
inline constexpr UINT kEngNamedDefaultText = 5633;
inline constexpr DWORD kEngNamedDefaultBytes = 516;
// Appends a kind-18 record to the engine's named-entry list (DSPSTATE::namedEntries, made on
// first use) whose block holds resource text 5633 in a zeroed 516-byte engine-heap buffer. 1, or
// 0 with nothing appended when memory is refused.
int DspAddDefaultListEntry();

// The character-map kind byte of hDoc (the current document's live block when hDoc is current),
// taken from its top parent when it is a sub-document; 0 for the default map or a null document.
[[nodiscard]] BYTE EngCharMapKind(const DOCSTATE* hDoc);

// (left, top, right, bottom) to (x, y, width, height) in *pExtent.
void DspRectToExtent(const RECT* pRect, RECT* pExtent);

// Locks again every one of the 27 lists that holds records at its saved index. When a lock
// fails, the current-record pointers of the lists relocked before it and its own are cleared and
// 0 is answered. Else the line list's current record is copied into the formatter's current line
// (FMTSTATE::lineRec) and 1 is answered.
int EngRelockListSet(DAMLIST lists[kDspListCount], const DWORD adwSaved[kDspListCount]);

// Applies pfnShift(lAmount, cursor distance, marker) to every marker on the current family's
// used chain that is not kEngMarkSuspended.
using ENGMARKSHIFT = void (*)(LONG lAmount, DWORD dwPos, ENGMARK* pMark);
void EngShiftMarkers(LONG lAmount, ENGMARKSHIFT pfnShift);
// Moves the marker by lAmount when it lies before dwPos in the text (its distance to the end is
// larger), or at it without its gravity bit for the current mode (kEngMarkFollows, or
// kEngMarkFollowsFrozen in frozen-sides mode); a marker after dwPos stays.
void EngShiftMarkerCallback(LONG lAmount, DWORD dwPos, ENGMARK* pMark);

// For a deletion bracket (0xF1) runs the engine's notice step with kEngNoticeBracket set in the
// notice flags around it, and answers 0; for any other code deletes the code after the cursor
// silently (EngDeleteCodeSilentNested) and answers what that answers.
WORD EngCodeNotice(WORD wCode);

// A vertical position relative to pPage: in the draft view (view mode 1) the position less the
// page's absolute top in that view; in every other mode the position as it is.
[[nodiscard]] LONG DspPageRelativeY(LONG yPos, const DSPPAGE* pPage);
// The pages of pLists that the vertical range [yTop, yBottom) touches, by their absolute tops and
// heights in the current view mode (the page view's pair in mode 2, else the other): the first
// and last such page into *piFirst and *piLast (kDspSlotEmpty both when none), and the answer,
// the first of them whose body (bodyOffset to bodyBottom below its top) holds yPos, or
// kDspSlotEmpty.
DWORD DspFindPageAt(DSPLISTS* pLists, LONG yPos, LONG yTop, LONG yBottom, DWORD* piFirst, DWORD* piLast);

// With the engine's trailing-code flag (ENGSTATE::fTrailingCodes): steps back over the skip codes
// and 0xFFFF before the cursor; when a step returns code 0x88 the cursor stays before it,
// otherwise it returns to where it was. Nothing without the flag.
void EngBackOverSkipCodes();
