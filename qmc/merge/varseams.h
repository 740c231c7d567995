// varseams.h: stand-in for the address book's last selection that the application variables
// read.
#pragma once

// SEAM: the number of entries of the address book's last selection, 0 when there is no
// selection object; answers g_nMrgAddressSelection (-1 standing for no object). The address-book
// bridge will ask its selection object.
[[nodiscard]] int MrgAddressBookSelectionCount();
extern int g_nMrgAddressSelection;
