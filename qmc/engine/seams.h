// seams.h: stand-ins for engine routines whose own work is not built yet: making a document
// current, finishing the edit in progress, and the blank-document test.
#pragma once

#include "engine/engstate.h"

// What the stand-ins answer from; tests set it.
struct ENGSEAMS {
    BYTE bDocIsBlank;          // what EngDocIsBlank finds in the current document
    int cFinishEdit;           // EngFinishEdit calls so far
    int cSelect;               // EngSelectDocument calls that changed the current document
};
extern ENGSEAMS g_engSeams;

// Makes the document whose home record is hDoc current and answers the embedded DOCSTATE;
// null for a null handle (no document current then).
DOCSTATE* EngSelectDocument(DOCSTATE* hDoc);
// Brings the edit in progress to its end (the text store's edit state up to date).
void EngFinishEdit();
// 1 when the current document holds nothing; keeps the answer in the document's blank flag.
BYTE EngDocIsBlank();
