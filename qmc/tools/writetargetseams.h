// writetargetseams.h: the find tools' checks of a file about to be written (may it be written,
// replace or rename), as the file library's output file asks them, until the tools' own dialogs
// are built.
#pragma once

#include "platform/win/wintypes.h"

struct FILNAMEHOLDER;

// What the stand-ins answer; tests script them.
struct FNDWRITETARGETSEAMS {
    int anAnswers[8];          // FndCheckWriteTarget's answers for its next calls, in order
    int cAnswers;              // how many are scripted; once all are given every call answers 1
    int iNext;
    int nReplaceAnswer;        // FndAskReplaceOrRename's answer
    char szNewName[260];       // the name the holder takes on answer 2 ("": none is set)
};
extern FNDWRITETARGETSEAMS g_fndWriteTargetSeams;

// SEAM: whether the file pszName may be written: 0 refused, 1 go ahead, 2 renamed (the new name
// in pNewName), 6 and 7 further answers, -1 cancelled. fNewName 1 lets a new name be given;
// bNoQuestion 1 asks nothing. The tools will test the file and ask with message 3873 or the
// replace-or-rename dialog; the stand-in gives the scripted answers and records each.
int FndCheckWriteTarget(LPCSTR pszName, FILNAMEHOLDER* pNewName, int fNewName, BYTE bNoQuestion);
// SEAM: the replace-or-rename dialog for pszName with message nMessage (3874 or 3875); on the
// answer 2 the holder takes the new name. The stand-in answers nReplaceAnswer (and sets
// szNewName on 2), recording the message number.
int FndAskReplaceOrRename(FILNAMEHOLDER* pNewName, LPCSTR pszName, int nMessage);
