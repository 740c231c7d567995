// proofwell.cpp: stand-ins for the language's writing-tools library and the embedded objects.
#include "core/proofwell.h"

#include "engine/seamlog.h"

APPPROOFWELL g_appProofwell{};

int AppLoadProofwell()
{
    EngSeamRecord("AppLoadProofwell", g_appProofwell.iLoadAnswer);
    return g_appProofwell.iLoadAnswer;
}

void EngRunAtMark()
{
    EngSeamRecord("EngRunAtMark");
}
