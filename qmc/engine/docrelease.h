// docrelease.h: the document-number table's uses, and the release of a document's 27 lists.
#pragma once

#include "engine/engstate.h"
#include "engine/listtable.h"

// Answered by EngAllocDocNumber when every entry is taken (not 255: 255 is a valid number).
inline constexpr WORD kEngDocNumberNone = kEngDocNumbers;
// Notice queued when the document-number table is full.
inline constexpr WORD kEngNoticeTooManyDocs = 0x5076;

// Takes the lowest entry of g_eng.aDocNumbers with use count 0, stores the handle and the view
// in it and sets its use count to 1; answers its index. When all 256 are in use, queues notice
// 0x5076 and answers kEngDocNumberNone with the table unchanged.
[[nodiscard]] WORD EngAllocDocNumber(DOCSTATE* hDoc, VIEWSTATE* pScreenView);
// One more use of a taken entry: a sub-document opened under the document of that number.
void EngAddDocNumberUse(BYTE bNumber);
// One use fewer. The entry becomes free when its count reaches 0, and its handle and view are
// cleared then so that nothing finds the released document through it. A free entry is left
// as it is.
void EngFreeDocNumberUse(BYTE bNumber);

// Lists whose records own further blocks, released through the formatter before the reset.
inline constexpr UINT kEngListsWithOwnedRecords[] = {5, 7, 16, 17, 21};

// Has the formatter release what the records of lists 5, 7, 16, 17 and 21 own (in that order),
// then resets all 27 lists (DAMreset): every block goes, the sizes stay.
void EngReleaseDocLists(DAMLIST lists[kEngTextLists]);

// A released document's markers, in its family's table: their suspension lifted when the document
// rested them, then every marker of its text freed but those kept for a later use (0x10) or for
// the find engine (0x40).
void EngReleaseDocumentMarks(const DOCSTATE& doc);
