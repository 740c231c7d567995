// importseams.h: the data-import command runner, until the merge's data import is built.
#pragma once

class CQMToken;

// SEAM: runs a data-import command token (its number, then its parameters); records the number
// and the first parameter's value (x 65536 + value) and answers 0.
int MrgRunImportCommand(CQMToken* pToken);
