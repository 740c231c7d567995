// watchedfile.h: the two template files whose changes made outside the program the engine
// watches, taken from the engine's document slots.
#pragma once

#include "platform/maker/wio/wio.h"

// Which watched file FilWatchedFile answers.
inline constexpr int kFilWatchedDefault = 1;   // the default template (or the template being edited)
inline constexpr int kFilWatchedDocument = 2;  // the active document window's template, else the additional one

// The open file record of watched file nWhich in the engine's document slots (the slot that
// EngSlotOfKey gives for the default or the document's template key, so file 2 follows the active
// document window), with the slot's prefix area attached to it so that its prefix answers from
// the area. Null, with notice 12 queued, when nWhich is neither 1 nor 2 or the slot has no open
// file or no area. The slot keeps the file: the caller does not close it.
[[nodiscard]] WFILE* FilWatchedFile(int nWhich);
