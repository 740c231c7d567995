// summaryseams.h: the document summary and the document statistics as the notes-database
// exchange calls them, until the file layer lands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"
#include "tables/dateseams.h"

#include <string>
#include <vector>

class CQMToken;

// The summary's types of value.
enum : WORD {
    kFilSumText = 1,
    kFilSumName = 2,           // a name or a list of names
    kFilSumDate = 4,           // a date, kept as its six numbers
};

// A summary field's definition: its number and its name.
struct FILSUMFIELDDEF {
    WORD wField;
    std::u16string strName;
};
// An entry of the open document's summary.
struct FILSUMENTRY {
    WORD wField;
    WORD wType;                // kFilSum*
    BOOL fHasValue;
    std::u16string strText;    // the value of a text or name
    TBLDATE date;              // the value of a date
    std::u16string strDescription;   // a user-defined field's (above 51) own name; else empty
};
// A field set through FilSummarySetField.
struct FILSUMSET {
    WORD wField;
    std::u16string strValue;
    WORD wType;
    bool operator==(const FILSUMSET&) const = default;
};
// The document statistics.
struct FILDOCSTATS {
    LONG lChars, lWords, lLines, lSentences, lParagraphs, lPages, lAvgWordLength, lAvgWordsPerSentence,
        lMaxWordsPerSentence;
};

// What the stand-ins answer from and what they were given; tests set and read it.
struct FILSUMMARYSEAMS {
    std::vector<FILSUMFIELDDEF> defs;    // the field definitions
    std::vector<FILSUMENTRY> entries;    // the open document's summary
    std::vector<FILSUMSET> set;          // every FilSummarySetField, in order
    BOOL fStatsFail;                     // the statistics fail
    FILDOCSTATS stats;                   // what the statistics count (added to the starts)
};
extern FILSUMMARYSEAMS g_filSummarySeams;

// The definition of a summary field, or null.
const FILSUMFIELDDEF* FilSummaryFieldDef(WORD wField);
// The entries of the open document's summary (0 without a summary); i from 1.
int FilSummaryEntryCount();
const FILSUMENTRY* FilSummaryEntry(int i);
// Stores parameter 0 (a 16-bit text) under the token's number as a field of the type in
// parameter 1; 0.
int FilSummarySetField(CQMToken* pToken);
// Counts the document's statistics into the record (its line and page counts start as the
// caller set them); FALSE when they cannot be counted.
BOOL FilDocStatistics(FILDOCSTATS* pStats);
