// saveseams.h: the document save routine as the editing layer's save wrapper calls it, until
// the file layer's save pipeline is built.
#pragma once

class CQMToken;
struct DOCSTATE;

// What the stand-in answers and what it saw; tests set and read it.
struct FILSAVESEAMS {
    int nAnswer;               // FilSaveDocument's answer
    DOCSTATE* hSaved;          // the document current at the last save
};
extern FILSAVESEAMS g_filSaveSeams;

// SEAM: saves the current document as the save command's token asks (its name, format and
// options). The stand-in records the token's number and answers g_filSaveSeams.nAnswer; the file
// layer will run the save pipeline. It keeps the document current at the call in hSaved.
int FilSaveDocument(CQMToken* pToken);
