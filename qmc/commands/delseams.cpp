// delseams.cpp: stand-ins of the editing layer's part in deletions; each records its call.
#include "commands/delseams.h"

#include "engine/seamlog.h"

void EdtReviewHook()
{
    EngSeamRecord("EdtReviewHook");
}
