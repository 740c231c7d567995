// notifyseams.cpp: stand-in for the engine's document-changed notice.
#include "engine/notifyseams.h"

#include "engine/seamlog.h"

int EngNotifyDocumentChanged()
{
    EngSeamRecord("EngNotifyDocumentChanged");
    return 0;
}
