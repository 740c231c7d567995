// convertseams.h: the character conversion of text inserted into a document, until the input
// layer converts between character maps while it filters.
#pragma once

// SEAM: converts the character or single-byte code after the cursor to the current document's
// character map as inserted text is filtered; the full routine rewrites characters the map
// cannot hold. Accepts every code unchanged and records the call.
void EngConvertInserted();
