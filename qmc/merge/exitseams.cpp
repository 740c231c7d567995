// exitseams.cpp: stand-in for the deletion of the merge's files at exit.
#include "merge/exitseams.h"

#include "engine/seamlog.h"

void MrgDeleteExitFiles()
{
    EngSeamRecord("MrgDeleteExitFiles");
}
