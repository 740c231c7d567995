// endnoteseams.h: the endnote records the formatter's endnote area reads, until the reference
// tools' note records land.
#pragma once

#include "engine/endnoterec.h"
#include "platform/win/wintypes.h"

#include <vector>

// What the stand-in answers from: the document's endnotes in order; tests set them.
struct REFENDNOTESEAMS {
    std::vector<REFENDNOTE> notes;
};
extern REFENDNOTESEAMS g_refEndnoteSeams;

// SEAM: endnote iNote's record, null past the last. The reference tools will read the note
// records of the document's endnote list.
[[nodiscard]] REFENDNOTE* RefEndnoteRecord(DWORD iNote);
