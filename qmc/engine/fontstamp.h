// fontstamp.h: the default font packet of a new document, stamped when a fixed template is made.
#pragma once

struct DOCSTATE;

// Writes the default font into the current document's font packet (the document whose handle
// is given), so that a new template starts with the program's default font.
void EngStampDefaultFontPacket(DOCSTATE* hDoc);
