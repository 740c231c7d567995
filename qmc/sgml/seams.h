// seams.h: stand-ins for the SGML editing layer's state and routines whose own work is not built yet.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// What the stand-ins answer from; tests set it.
struct SGCSEAMS {
    BOOL fSgmlDocument;        // the current document is an SGML document
    BOOL fCommandEnabled;      // SgcCommandEnabled's answer
};
extern SGCSEAMS g_sgcSeams;

[[nodiscard]] BOOL SgcIsSgmlDocument();
[[nodiscard]] BOOL SgcCommandEnabled(const CQMToken& tok);
