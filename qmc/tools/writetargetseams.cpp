// writetargetseams.cpp: stand-ins for the tools' checks of a file about to be written.
#include "tools/writetargetseams.h"

#include "engine/seamlog.h"
#include "files/namesetter.h"

#include <iterator>

// Plays back scripted answers to the checks made before a file is written, and records the calls.
// Both checks share SetNewName, so an answer of 2 fills the caller's name holder in the same way.
FNDWRITETARGETSEAMS g_fndWriteTargetSeams{};

namespace {
constexpr int kFndAnswerRenamed = 2;

void SetNewName(FILNAMEHOLDER* pNewName)
{
    if (pNewName != nullptr && g_fndWriteTargetSeams.szNewName[0] != '\0')
        FilNameSet(pNewName, kQmfnAnsi, g_fndWriteTargetSeams.szNewName);
}
}  // namespace

// SEAM: see writetargetseams.h.
int FndCheckWriteTarget(LPCSTR /*pszName*/, FILNAMEHOLDER* pNewName, int /*fNewName*/, BYTE bNoQuestion)
{
    FNDWRITETARGETSEAMS& s = g_fndWriteTargetSeams;
    int nAnswer = 1;
    // iNext moves on only while a scripted answer is left: with cAnswers 2, the third call answers
    // 1. The array bound still holds when cAnswers is above 8.
    if (s.iNext >= 0 && s.iNext < s.cAnswers && s.iNext < int(std::size(s.anAnswers)))
        nAnswer = s.anAnswers[s.iNext++];
    if (nAnswer == kFndAnswerRenamed)
        SetNewName(pNewName);
    EngSeamRecord("FndCheckWriteTarget", bNoQuestion);
    EngSeamRecord("FndCheckWriteTarget.answer", nAnswer);
    return nAnswer;
}

// SEAM: see writetargetseams.h.
int FndAskReplaceOrRename(FILNAMEHOLDER* pNewName, LPCSTR /*pszName*/, int nMessage)
{
    EngSeamRecord("FndAskReplaceOrRename", nMessage);
    if (g_fndWriteTargetSeams.nReplaceAnswer == kFndAnswerRenamed)
        SetNewName(pNewName);
    return g_fndWriteTargetSeams.nReplaceAnswer;
}
