// renamedoc.h: the current document taking another file's name.
#pragma once

struct QMFNAME;

// The current document takes the name: its 8-bit form (at most 299 bytes) becomes the window's
// title and the path of its record, the window takes the format code of the file opened last,
// and the document is tied to the template that file names (FilAssociateTemplateFromFile, as
// a structured document when it is one). A null or empty name changes nothing.
void FilRenameCurrentDocument(const QMFNAME* pName);
