// saveseams.h: the document save routine as the editing layer's save wrapper calls it, until
// the file layer's save pipeline is built.
#pragma once

class CQMToken;

// What the stand-in answers; tests set it.
struct FILSAVESEAMS {
    int nAnswer;               // FilSaveDocument's answer
};
extern FILSAVESEAMS g_filSaveSeams;

// SEAM: saves the current document as the save command's token asks (its name, format and
// options). The stand-in records the token's number and answers g_filSaveSeams.nAnswer; the file
// layer will run the save pipeline.
int FilSaveDocument(CQMToken* pToken);
