// docnumbers.h: the table of untitled numbers: the nine numbers 1 to 9 that document windows
// take for their untitled names and for switching between documents.
#pragma once

// How many numbers the table holds, the most documents that can be open at once.
inline constexpr int kFilDocNumbers = 9;

// Takes the first free number, 1 to 9, and marks it used; 0 when all nine are used.
[[nodiscard]] int SysAllocSlotNumber();
// Gives a number back; a number outside 1 to 9 or not taken changes nothing.
void SysFreeSlotNumber(int nNumber);
// Whether number nNumber is taken.
[[nodiscard]] bool FilDocNumberTaken(int nNumber);
