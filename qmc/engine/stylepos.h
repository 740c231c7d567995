// stylepos.h: the scan positions of style packets kept while a document is not current. A
// document that has a parent or sub-documents shares its family's prefix area, and the other
// documents of the family scan the same style packets: each keeps its own positions aside.
#pragma once

// Saves the position of every entry of the named-packet list into a new table (engine heap, in
// DOCSTATE::pStylePositions of the current document; a table kept from before is freed first)
// and resets the positions to -1. When the table cannot be had the positions stay as they are.
void EngSaveStylePositions();
// Writes the positions of the current document's table back into the entries of style packets
// and frees the table. Nothing without a table.
void EngRestoreStylePositions();
