// summaryseams.cpp: the stand-in for the document statistics.
// SEAM: the file layer counts the statistics over the text; until it does the counts are a
// test's.
#include "files/summaryseams.h"

#include "engine/seamlog.h"

FILSUMMARYSEAMS g_filSummarySeams{};

BOOL FilDocStatistics(FILDOCSTATS* pStats)
{
    EngSeamRecord("FilDocStatistics", pStats->lLines * 100 + pStats->lPages);
    if (g_filSummarySeams.fStatsFail)
        return FALSE;
    const FILDOCSTATS& add = g_filSummarySeams.stats;
    pStats->lChars += add.lChars;
    pStats->lWords += add.lWords;
    pStats->lLines += add.lLines;
    pStats->lSentences += add.lSentences;
    pStats->lParagraphs += add.lParagraphs;
    pStats->lPages += add.lPages;
    pStats->lAvgWordLength += add.lAvgWordLength;
    pStats->lAvgWordsPerSentence += add.lAvgWordsPerSentence;
    pStats->lMaxWordsPerSentence += add.lMaxWordsPerSentence;
    return TRUE;
}
