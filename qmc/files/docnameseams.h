// docnameseams.h: the current document's file name as the formatter's file-name code reads it,
// until the file layer's name records land.
#pragma once

#include <string>

// What the stand-in answers; tests set it.
struct FILDOCNAMESEAMS {
    bool fHasRecord;           // the document has a file-name record
    std::u16string strFull;    // its full name (with the path)
    std::u16string strPlain;   // its plain name
};
extern FILDOCNAMESEAMS g_filDocNameSeams;

// SEAM: the document's full name (fFull) or plain name into *pstr; false without a file-name
// record. The file layer will read the document's record.
bool FilDocumentName(bool fFull, std::u16string* pstr);
