// importseams.h: the import of a file packet as a new packet of the current area, and of a
// replaced packet's contents, until the packet import is built.
#pragma once

#include "platform/win/wintypes.h"

struct PFXIDMAP;
struct WFILE;

// SEAM: copies file packet wFileId plainly into the current area (under its own id when that is
// free, else a new one; the data now or on demand with the options' byte 2 bit 0x20; hidden with
// fHidden) and maps the file id to it in *ppMap. The packet import will choose by type between
// copying, keeping and reusing, and import the copy's contents. The new id, or 0. Records its
// call.
[[nodiscard]] WORD PfxImportFilePacket(WFILE* pFile, WORD wFileId, int nCountMode, PFXIDMAP** ppMap, DWORD dwOptions,
                                       BOOL fHidden);
// SEAM: imports the children and the text of a packet that replaced wId with file packet
// wFileId's data; the packet import will translate every id they carry. Records its call.
void PfxImportPacketContents(WFILE* pFile, WORD wFileId, WORD wId, PFXIDMAP** ppMap, DWORD dwOptions, BOOL fHidden);
