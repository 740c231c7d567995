// openstate.h: the state of the open path that the load commands, the open services and the
// open-file cache share: the open mode, the flags a running open sets and reads, and the name
// and format of the file opened last.
#pragma once

#include "engine/docpassword.h"
#include "platform/maker/wio/wio.h"

// Open modes (FILOPENSTATE::bOpenMode).
enum : BYTE {
    kFilOpenModeNormal = 0,
    kFilOpenModeCache = 1,     // FilOpenWithCache loads: files are closed afterwards unless cached
    // kFilOpenModeMerge (2, files/filecache.h): a merge run, in which cached entries lose their
    // transient mark
};

struct FILOPENSTATE {
    BYTE bOpenMode;            // kFilOpenModeNormal, kFilOpenModeCache or kFilOpenModeMerge
    BYTE fOpenInProgress;      // a load command runs
    BYTE fConverting;          // the conversion open runs inside the open command
    BYTE fLoadIntoCurrent;     // the next open command loads into the current document once
    BYTE fOpenIntoNewWindow;   // the open command loads into a new document (FilLoadIntoNewDocument)
    BYTE fInsert;              // FilOpenAndLoadInsert runs: the file is inserted, never kept
    BYTE fSummaryWork;         // the summary's save-as drives the retrieve command
    BYTE fOpenChoice;          // the new-document dialog's open choice: conversion mode 1, not 3
    BYTE fPasswordGiven;       // the conversion open took a typed password
    QMFNAME* pCurrentName;     // a wdupQMFNAME copy of the name opened last, or null
    WORD wFormatCode;          // the format code of the file opened last
    // The password of the document loaded last, taken from its file after a good load.
    WORD cbDocPassword;        // 0: none
    BYTE abDocPassword[kEngPasswordMax];
    WORD wDocPasswordKind;     // the file's cipher mode (512 or 768)
    // The answer of the last load command (0, or the dispatcher's failure), which the dispatcher
    // does not hand back to the command's sender.
    int nLoadResult;
};
extern FILOPENSTATE g_filOpenState;
