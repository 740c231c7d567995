// summaryseams.cpp: stand-ins for the document summary and the statistics.
// SEAM: the file layer keeps the summary in the document's prefix with its field definitions
// from the language's resources, and counts the statistics over the text; until it lands the
// definitions, entries and counts are a test's, and the fields set are recorded.
#include "files/summaryseams.h"

#include "core/token.h"
#include "engine/seamlog.h"

FILSUMMARYSEAMS g_filSummarySeams{};

const FILSUMFIELDDEF* FilSummaryFieldDef(WORD wField)
{
    for (const FILSUMFIELDDEF& def : g_filSummarySeams.defs) {
        if (def.wField == wField)
            return &def;
    }
    return nullptr;
}

int FilSummaryEntryCount()
{
    return int(g_filSummarySeams.entries.size());
}

const FILSUMENTRY* FilSummaryEntry(int i)
{
    if (i < 1 || i > FilSummaryEntryCount())
        return nullptr;
    return &g_filSummarySeams.entries[size_t(i - 1)];
}

int FilSummarySetField(CQMToken* pToken)
{
    EngSeamRecord("FilSummarySetField", pToken->m_wNumber);
    FILSUMSET set{pToken->m_wNumber, u"", WORD(pToken->GetParamShort(1))};
    if (const auto* pwz = static_cast<const char16_t*>(pToken->ParamPointer(0)); pwz != nullptr)
        set.strValue = pwz;
    g_filSummarySeams.set.push_back(set);
    return 0;
}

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
