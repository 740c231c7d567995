// holder.h: the 4-byte holder object a document owns from its creation to its release.
#pragma once

#include "platform/win/wintypes.h"

// The holder's one field: the document's file-name record, which the load commands, the display's
// loads and the saves give it and FilDocumentName reads.
struct FILHOLDER {
    void* pName;               // the held file-name record, or null
};

// A new empty holder, or null when memory is short.
[[nodiscard]] FILHOLDER* FilHolderCreate();
// Frees the holder and the file-name record it keeps; null does nothing.
void FilHolderDelete(FILHOLDER* pHolder);
struct QMFNAME;
// Makes pName (a record of the file layer's allocator, or null) the holder's file name, freeing
// the one it kept. The holder owns the record from then on; without a holder the record is freed.
void FilHolderReplaceName(FILHOLDER* pHolder, QMFNAME* pName);

// Clears a one-word holder (a 32-bit handle or id slot that a record's constructor starts empty):
// writes 0 into *pdwHolder and answers pdwHolder. A null holder is answered as it is.
DWORD* FilClearHandleSlot(DWORD* pdwHolder);
