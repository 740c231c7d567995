// holder.h: the 4-byte holder object a document owns from its creation to its release.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the holder's one field; the file layer keeps the document's file-name record in it.
struct FILHOLDER {
    void* pName;               // the held file-name record, or null
};

// A new empty holder, or null when memory is short.
[[nodiscard]] FILHOLDER* FilHolderCreate();
// Frees the holder; null does nothing.
void FilHolderDelete(FILHOLDER* pHolder);
