// subdocfileseams.h: the file layer's opening of a master document's subdocument files, as the
// editing layer's subdocument workers call it, until the conversion open lands. Closing them is
// FilCloseUpdatedFile (files/docfiles.h).
#pragma once

#include "core/filname.h"

struct WFILE;

// Answers of FilOpenSubdocFile.
enum : int {
    kFilSubdocOpened = 0,      // the file is open
    kFilSubdocFailed = 1,      // it could not be opened; nothing is open
    kFilSubdocCancelled = 2,   // the user cancelled; nothing is open
    kFilSubdocNewName = 3,     // the holder names another file (see FilOpenSubdocFile)
};
// What a subdocument file is opened for.
enum : int { kFilSubdocRead = 0, kFilSubdocWrite = 1 };

// What the stand-in answers; tests script it.
struct FILSUBDOCSEAMS {
    int anAnswers[8];          // the answers of the next calls, in order
    int cAnswers;              // how many of them are scripted
    int iNext;                 // the next one to give; once all are given every call answers 0
    char szNewName[260];       // the name an answer kFilSubdocNewName puts into the holder
};
extern FILSUBDOCSEAMS g_filSubdocSeams;

// SEAM: opens the subdocument file the holder names, for reading or writing (nMode). The file
// layer asks the user where the file cannot be found or written and answers kFilSubdocOpened
// with *ppFile open (for writing: a new document file with its header, positioned after it),
// kFilSubdocFailed or kFilSubdocCancelled with none, or kFilSubdocNewName with the holder set
// to the name the user chose: for writing the file is then open under it, for reading nothing
// is open and the caller opens again under the new name. The stand-in gives the scripted answers
// (recording each), opening the file itself for kFilSubdocOpened and for a write under a new
// name; an open that fails answers kFilSubdocFailed.
[[nodiscard]] int FilOpenSubdocFile(FILNAMEHOLDER* pName, int nMode, WFILE** ppFile);
