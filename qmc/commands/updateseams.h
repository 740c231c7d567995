// updateseams.h: the editing layer's update of a document packet from a file's packet, which the
// import of styles from the templates uses until the packet import lands.
#pragma once

#include "platform/win/wintypes.h"

struct DOCSLOT;
struct CHARMAP;

// The option word of the import of a style from a template: kEdtUpdateImport
// (engine/styletemplates.h).

// SEAM: brings a document packet up to date from packet *pdwId of a template slot's area,
// translating its text through the template's character map; the document's id in *pdwId.
// The full routine matches the packet by name, remaps its child ids and collects the ids it
// brings in. The stand-in records its call with the options and copies the packet as it is
// (type, flags and bytes) into a new packet of the bound area: 0, or 1 when it cannot be read
// or made.
int EdtUpdatePacketFrom(DOCSLOT* pSlot, const CHARMAP* pMap, DWORD* pdwId, int nMode, DWORD dwOptions);
