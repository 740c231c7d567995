// retrieveseams.h: stand-in for the styles' retrieval of a style packet from its template file.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// What the stand-in answers and saw; tests set and read it.
struct STYRETRIEVESEAMS {
    WORD wAnswer;                  // the id it answers
    std::vector<WORD> ids;         // the ids it was asked for
    std::vector<int> typesSeen;    // the packet's type while it was asked
};
extern STYRETRIEVESEAMS g_styRetrieveSeams;

// SEAM: brings style packet wId up to date from the template file it came from and answers the
// id of the template's style it took (0 for none); the styles will read the template's packet.
// The stand-in answers g_styRetrieveSeams.wAnswer and records the id and the packet's type.
WORD StyRetrieveFromFile(WORD wId);
