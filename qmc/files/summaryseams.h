// summaryseams.h: the document statistics as the notes-database exchange calls them, until the
// statistics are counted over the text.
#pragma once

#include "platform/win/wintypes.h"

// The document statistics.
struct FILDOCSTATS {
    LONG lChars, lWords, lLines, lSentences, lParagraphs, lPages, lAvgWordLength, lAvgWordsPerSentence,
        lMaxWordsPerSentence;
};

// What the stand-in answers from and what it was given; tests set and read it.
struct FILSUMMARYSEAMS {
    BOOL fStatsFail;                     // the statistics fail
    FILDOCSTATS stats;                   // what the statistics count (added to the starts)
};
extern FILSUMMARYSEAMS g_filSummarySeams;

// Counts the document's statistics into the record (its line and page counts start as the
// caller set them); FALSE when they cannot be counted.
BOOL FilDocStatistics(FILDOCSTATS* pStats);
