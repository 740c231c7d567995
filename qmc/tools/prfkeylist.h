// prfkeylist.h: the proofing tools' list of command keys (the commands the tools menu gives its
// tools), loaded on first need, and the test of a key against it.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// The loaded list: empty and not loaded until the first test of a key loads it.
struct PRFKEYLIST {
    BOOL fLoaded;
    std::vector<WORD> keys;
};
extern PRFKEYLIST g_prfKeyList;

// What the loading stand-in answers; tests set it.
struct PRFKEYLISTSEAMS {
    BOOL fLoadFails;            // the tools' registry cannot be read
    std::vector<WORD> keys;     // the command keys the tools would be given
    int cLoads;                 // loads asked for
};
extern PRFKEYLISTSEAMS g_prfKeyListSeams;

// SEAM: loads the tools' command keys into the list (TRUE) or fails (FALSE, the list stays
// unloaded). The stand-in counts the load and copies g_prfKeyListSeams.keys; the proofing tools
// will build their tool set from the registry and the component, assign each tool its menu
// command and list those commands.
BOOL PrfLoadKeyList(PRFKEYLIST* pList);

// Whether the loaded list holds the key; the list is loaded first when it is not, and a load that
// fails answers FALSE (and is tried again by the next test).
[[nodiscard]] BOOL PrfKeyListed(WORD wKey);

// Forgets the list, so that the next test loads it again.
void PrfFreeKeyList();
