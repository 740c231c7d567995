// doccreate.h: creating a new empty document in a fixed order, with the exact unwind of a
// failed creation, and releasing a document with its sub-documents.
#pragma once

#include "engine/engstate.h"

// Creates a new empty document and answers its handle (the address of its DOCSTATE home), or
// null. The new document is current on success; on failure every step already done is undone
// in reverse order and the previously current document is current again (when that cannot be
// done, CQuillmarkException(1) is thrown). fromPrinter non-zero takes the screen view's initial
// resolution from the current printer record instead of 1 and 1.
// Notices on failure: 1 for a failed allocation, 0x5000 for a text, lists or printer fonts
// that cannot be made current, 0x5076 (alone) when the document-number table is full.
[[nodiscard]] DOCSTATE* EngCreateDocument(int fromPrinter);

// Releases a document, its open sub-documents (last opened first), and everything it owns.
// Releasing the current document leaves none current; releasing another leaves the current
// one current with its blocks unchanged. A null handle queues notice 0x5000.
void EngReleaseDocument(DOCSTATE* hDoc);
// The marker table of a family: the embedded copy while a document of the family is current
// (its home is stale then), else the home itself; null for no family.
ENGMARKTABLE* EngFamilyMarks(DOCPFXSTATE* hPfx);
