// notes.h: the note code 0xD7/0x02, which opens a note kept outside the running text.
#pragma once

#include "platform/win/wintypes.h"

// Inside the reformat range the code must name its packet (else ActDelete); a second packet is
// released unless the style tree keeps it; in the web view the code keeps the note-style byte
// in the last of a 5-byte saved area; the note record takes the packet ids, the flag byte and the
// ten state bytes of the data. In both modes the note number rises into the record, the packet
// is registered at the code and the note flags (and in the web view the display change) are set.
int FmtNoteCode(int replay, BYTE* pFlags, BYTE* pData);
