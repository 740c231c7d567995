// slotseams.h: the file layer's part in opening a template slot: its current file, the save of
// a new document into an open file, a fixed slot's first-use set-up and the language setting
// that picks a new file's minor version. Stand-ins until the file layer is built.
#pragma once

#include "platform/maker/wio/wio.h"

struct DOCSTATE;

// What the stand-ins answer from; tests set it.
struct FILSLOTSEAMS {
    int nSaveResult;           // FilSaveToOpenFile's answer: 0, or the file layer's error code
    int nLanguage;             // FilLanguageSetting's answer
};
extern FILSLOTSEAMS g_filSlotSeams;

// The file the file layer is working on (loading, saving); null when none.
[[nodiscard]] WFILE* FilCurrentFile();
void FilSetCurrentFile(WFILE* pFile);

// Saves the document, which is current, into the open file from its position on (prefix,
// then codes). 0, or the file layer's error code.
[[nodiscard]] int FilSaveToOpenFile(DOCSTATE* hDoc, WFILE* pFile);

// Sets up a fixed template slot (0 to 4) whose file was just created: its first contents come
// from the resource text nTextId (0: none).
void FilSlotFirstUse(int nSlot, int nTextId);

// The program's language setting; 4 makes new document files of minor version 1.
[[nodiscard]] int FilLanguageSetting();
