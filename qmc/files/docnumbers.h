// docnumbers.h: the tables of untitled numbers: the nine numbers 1 to 9 that document windows
// take for their untitled names and for switching between documents, and the nine that template
// windows take from a table of their own.
#pragma once

// How many numbers each table holds, the most documents that can be open at once.
inline constexpr int kFilDocNumbers = 9;

// Which table a window's number came from (DOCWNDINFO::numberTable).
enum : unsigned char {
    kFilNumberDocument = 0,
    kFilNumberTemplate = 1,
};

// Takes the first free document number, 1 to 9, and marks it used; 0 when all nine are used.
[[nodiscard]] int SysAllocSlotNumber();
// Gives a document number back; a number outside 1 to 9 or not taken changes nothing.
void SysFreeSlotNumber(int nNumber);
// Whether document number nNumber is taken.
[[nodiscard]] bool FilDocNumberTaken(int nNumber);

// Takes the first free template number, 1 to 9, and marks it used; 0 when all nine are used.
[[nodiscard]] int FilAllocTemplateNumber();
// Whether template number nNumber is taken.
[[nodiscard]] bool FilTemplateNumberTaken(int nNumber);
// Clears entry nNumber of the document table.
void FilFreeDocumentNumber(int nNumber);
// Gives a window's number back to the table it came from (kFilNumber*): only that entry is
// cleared, so a document and a template window that hold the same number each keep theirs until
// their own window goes. A number outside 1 to 9 changes nothing.
void FilFreeUntitledNumber(int nNumber, int nTable);
