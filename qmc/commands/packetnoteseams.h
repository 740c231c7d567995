// packetnoteseams.h: the editing layer's bookkeeping of packets a command brought into the
// document, until that bookkeeping lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: hands packet wPacket of the current document to the editing layer's packet bookkeeping
// (with the flag 1; the packet's type decides what is recorded). The stand-in records its call
// with the packet.
void CmdNotePacket(WORD wPacket);
