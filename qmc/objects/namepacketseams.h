// namepacketseams.h: the object layer's writers of the name packets of an embedded object and
// of a linked file, as the file-name packets call them for names of forms 100 and 102, until the
// object layer is built.
#pragma once

#include "platform/win/wintypes.h"

struct PFXAREA;

// SEAM: writes the name of an embedded object (the record pObject, a form-100 name's aux) into
// a new packet of type bType with flags bFlags; answers its number, or 0. The object layer will
// write the name with the object's data in indexed children; the stand-in makes the packet with
// no data and records the type.
[[nodiscard]] DWORD ObjStoreObjectNamePacket(PFXAREA* pArea, BYTE bType, BYTE bFlags, const void* pObject);
// SEAM: writes a linked file's name (the link record pLink, a form-102 name's aux: its 16-bit
// name and 713 bytes of link data) into a new packet of type bType with flags bFlags; answers its
// number, or 0 after deleting what it made. The object layer will write the index {1, child,
// 0x9800}, the name and a 713-byte child of type 116 (reporting error 282 on failure); the
// stand-in makes the packet with no data and records the type.
[[nodiscard]] DWORD ObjStoreLinkNamePacket(PFXAREA* pArea, BYTE bType, BYTE bFlags, const void* pLink);
