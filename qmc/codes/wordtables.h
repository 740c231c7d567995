// wordtables.h: the word tables of numbers in words (resource texts 2285 onwards).
#pragma once

// Loads the cardinal word tables once; true when they are loaded.
bool RvcLoadNumberWords();
// Loads the ordinal word tables once; true when they are loaded.
bool RvcLoadOrdinalWords();
