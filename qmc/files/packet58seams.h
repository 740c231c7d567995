// packet58seams.h: the file subsystem's part in writing a whole document, until it is built.
#pragma once

struct PFXAREA;

// SEAM: runs the writer of the document's type-58 packet before the prefix is saved, which may
// rebuild that packet (with flag 0x08 while it is to be written). The stand-in records its call.
void FilWriteDocPacket58(PFXAREA* pArea);
