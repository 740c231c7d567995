// wordtables.cpp: loading the word tables of numbers in words.
#include "codes/wordtables.h"

// SEAM: the reveal codes layer loads the texts 2285 to 2316 into its tables; until it does, no
// table is loaded and numbers in words write nothing.
bool RvcLoadNumberWords()
{
    return false;
}

// SEAM: as RvcLoadNumberWords, for the texts 2317 to 2348.
bool RvcLoadOrdinalWords()
{
    return false;
}
