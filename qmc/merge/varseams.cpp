// varseams.cpp: stand-in for the address book's last selection.
#include "merge/varseams.h"

int g_nMrgAddressSelection = -1;

// SEAM: see varseams.h.
int MrgAddressBookSelectionCount() { return g_nMrgAddressSelection < 0 ? 0 : g_nMrgAddressSelection; }
