// subdocfile.h: the opening of a master document's subdocument files, as the editing layer's
// subdocument workers call it. Closing them is FilCloseUpdatedFile (files/docfiles.h).
#pragma once

#include "files/namesetter.h"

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

// Opens the subdocument file the holder names, for reading or writing (nMode).
// Reading goes through FilOpenSubdocument: a file found under the name as it stands answers
// kFilSubdocOpened with *ppFile open; one found under another name (in the documents folder, or
// with ".qmd" added) answers kFilSubdocNewName with the holder set to that name and nothing open,
// so the caller records the name and opens again; a missing file asks message 3862 and answers
// kFilSubdocFailed when the user goes on without it (yes), kFilSubdocCancelled when not.
// Writing goes through the output file (FilCreateOutputFile, made directly): kFilSubdocOpened
// with a new document file open after its header, kFilSubdocNewName with the holder set to the
// name the user chose and the file open under it, kFilSubdocCancelled, or kFilSubdocFailed with
// nothing open.
[[nodiscard]] int FilOpenSubdocFile(FILNAMEHOLDER* pName, int nMode, WFILE** ppFile);
