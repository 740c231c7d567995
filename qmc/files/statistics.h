// statistics.h: the document statistics: one walk over the current text (or the selection) that
// counts characters, words, lines, sentences, paragraphs and pages, with two averages and the
// longest sentence, and the query that hands the nine figures to macros.
#pragma once

#include "platform/win/wintypes.h"

struct TOKENPARAM;

// The registry key whose default value lists the word delimiters (at most 4 characters).
inline constexpr char kFilDelimitersKey[] = "Software\\Tavix\\Quillmark\\10\\Delimiters";
// The longest delimiter list used; a longer value is no list.
inline constexpr size_t kFilDelimitersMax = 4;

// FilCountDocumentStatistics's answers.
enum : int {
    kFilStatsDone = 0,       // the walk ended (at the end of the range, or stopped by progress)
    kFilStatsNoLanguage = 1, // the language module could not be made ready
};

// Counts the current text, or the selection when one is on, into the nine counts, each added
// to what the caller put there: characters, words, lines (1 for the text itself, 1 for each
// line or page end, 1 for each note or header text walked), sentences, paragraphs, pages (the
// highest page reached, 1-based; null neither counts pages nor reports progress), then the
// average word length, the average words per sentence and the longest sentence, which the walk
// sets rather than adds to. The texts of headers, footers, notes, box texts and captions are
// walked as they are met; pages are never raised inside a header's or a box's text. While pages
// are counted, progress goes to VwStatisticsProgress; its stop ends the walk at once with the
// counts reached and no averages. The insertion point and the selection are as they were
// afterwards, whatever the answer. kFilStatsNoLanguage when the language module is not ready;
// without a current text only the line of the text itself is counted.
int FilCountDocumentStatistics(DWORD* pdwChars, DWORD* pdwWords, DWORD* pdwLines, DWORD* pdwSentences,
                               DWORD* pdwParagraphs, DWORD* pdwPages, DWORD* pdwAvgWordLength,
                               DWORD* pdwAvgWordsPerSentence, DWORD* pdwMaxWordsPerSentence);

// envDocumentInformation (0x412A): the nine counts of the current document from zero, as nine
// 'F' cells in the order above (*pnCount 9); no cells (*pnCount 0, null) when the cells cannot
// be made or the language module is not ready.
TOKENPARAM* envDocumentInformation(WORD wNumber, TOKENPARAM* pArgs, int cArgs, int* pnCount);

// Progress of the document statistics count, only while its dialog is open: dispatches the
// waiting messages (Enter or Esc typed posts WM_COMMAND IDCANCEL to the dialog); answers 1 when
// the count was cancelled (the dialog's call counter is 0), else counts the call and on every
// 501st writes the six counts (characters, words, lines, sentences, paragraphs, pages). 0 when
// the count goes on.
int VwStatsPump(const DWORD adwCounts[6]);
// The same routine under the name the statistics count uses.
int VwStatisticsProgress(const DWORD adwCounts[6]);
// Writes each non-zero count as decimal text into items 11, 13, ..., 27 of the dialog.
void VwStatsShowCounts(HWND hDlg, const DWORD adwCounts[9]);
