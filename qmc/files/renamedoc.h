// renamedoc.h: the current document's window and its template: the document taking another
// file's name, and the window following a change of the engine's editing context.
#pragma once

struct QMFNAME;

// The current document takes the name: its 8-bit form (at most 299 bytes) becomes the window's
// title and the path of its record, the window takes the format code of the file opened last,
// and the document is tied to the template that file names (FilAssociateTemplateFromFile, as
// a structured document when it is one). A null or empty name changes nothing.
void FilRenameCurrentDocument(const QMFNAME* pName);

// After the engine's editing context changed: with a current document and view, the window's
// record takes the context kind (DOCWNDINFO::subdocKind). A web page whose box text is being
// edited (kinds 10 and 11) holds its web bit back (kEngDocModeWeb becomes kEngDocModeWebHeld)
// and falls back to the default template, whose prefix lists are refreshed.
void FilRefreshTemplateOnState();
