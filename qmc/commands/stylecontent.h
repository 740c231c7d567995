// stylecontent.h: a style's content as the editing commands read and size it: its four
// sections read into the engine's work buffer, and the sizes recomputed after an edit.
#pragma once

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
