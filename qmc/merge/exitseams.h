// exitseams.h: the merge's list of files to delete at exit, as the main window's teardown
// empties it, until the merge work that fills the list is built.
#pragma once

// SEAM: deletes every file of the list of files to delete at exit (wdelete), frees their name
// records and the list; the merge's data import fills the list. Records its call.
void MrgDeleteExitFiles();
