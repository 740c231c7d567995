// stylecontent.h: a style's content as the editing commands read and size it: its four
// sections read into the engine's work buffer, and the sizes recomputed after an edit.
#pragma once

#include "engine/enghooks.h"
#include "platform/win/wintypes.h"

struct STYRECORD;

// The flag of a style entry whose content has been read and sized again.
inline constexpr BYTE kEdtStyleContentRead = 0x10;

// Reads the content of style packet wId (the four sections pEntry sizes, from the entry's text
// offset, 32 bytes past its names) of the bound prefix area into the engine's work buffer. 0; 1,
// with nothing read, when there is no area or work buffer, or the content is larger than the
// work buffer or runs past the packet (its sizes come from a file); kWioErrIo when the read
// itself fails.
int EdtReadStyleContent(WORD wId, const STYRECORD* pEntry);

// After an edit of the content (cbContent bytes now): sets the entry's content-read flag and
// makes its fourth section what lies after the first three. FALSE (the entry unchanged) when
// the first three sections are longer than the content.
BOOL EdtStyleContentSizes(STYRECORD* pEntry, DWORD cbContent);

// Modes of EdtPutCodeInStyle: kEdtStyleCodeInsert, kEdtStyleCodeRemove (engine/enghooks.h).
// The entry flag of a style held in a template.
inline constexpr BYTE kEdtStyleInTemplate = 0x01;
// The code before which a code put into a style's content goes.
inline constexpr WORD kEdtStyleInsertBefore = 0x3CD4;

// Puts a code into the content of style wStyle (kEdtStyleCodeInsert: before its first 0xD4/0x3C,
// or at its end, through the insertion driver with the size argument, data, hook and its
// argument) or takes the first code of the group and subgroup out of it (kEdtStyleCodeRemove).
// A style held in a template (entry flag 0x01) of an SGML document is edited in its template:
// the style of the same name (case ignored) in the default template, else in the additional
// one, in that template's document context, which is left again on every way out; the
// template's slot is marked changed when the style was written. 1 when neither template has it.
// In any other document such a style is retrieved first (EdtRetrieveStyleOnce); when that
// answered a template style, the style gains a use and the skip code 0xD4/0x54 naming the style
// and the answered id goes before the insertion point.
// The content is opened as a sub-document of kind 16 at the insertion point with the
// style-state bits raised, edited, sized again (EdtStyleContentSizes) and written back into
// the style packet; the document is current again afterwards and a work buffer made here is
// freed. 0; the entry's read error; 1 when the work buffer, the content or the sub-document
// cannot be had; the style writer's error.
int EdtPutCodeInStyle(int nMode, WORD wStyle, BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, BYTE* pData,
                      void (*pfnHook)(void*), void* pArg);

// The packet type a style carries while it is retrieved from its template.
inline constexpr BYTE kEdtStyleRetrievingType = 123;
// Retrieves style packet wId from its template once per operation: the first call for an id
// copies the style of its name in the default template, else the additional one, into the bound
// area with the packets it names (StyRetrieveFromFile), with the document's packet typed
// kEdtStyleRetrievingType for the duration (so that nothing of the copy stands in for it) and its
// own type after, and keeps the answer; later calls answer the kept answer. Answers the id of the
// copy, or 0 when no template has the style or the copy failed.
WORD EdtRetrieveStyleOnce(WORD wId);
// Ends the operation: forgets the ids retrieved.
void EdtRetrieveStyleReset();
