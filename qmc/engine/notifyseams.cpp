// notifyseams.cpp: stand-in for the engine's document-changed notice.
#include "engine/notifyseams.h"

#include "engine/seamlog.h"

int EngNotifyDocumentChanged()
{
    EngSeamRecord("EngNotifyDocumentChanged");
    return 0;
}

void EngRefreshView(int fForce, int /*nValue*/)
{
    EngSeamRecord("EngRefreshView", fForce);
}
