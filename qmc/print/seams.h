// seams.h: stand-ins for the print front end's state whose own work is not built yet.
#pragma once

// What the stand-ins answer from; tests set it.
struct PRNSEAMS {
    int cLinks;                // entries of the link list
};
extern PRNSEAMS g_prnSeams;

// The number of entries in the link list.
[[nodiscard]] int ObjLinkCount();
