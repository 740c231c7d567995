// settingseams.cpp: stand-in for the menu library's keyboard association.
#include "platform/maker/qmid/settingseams.h"

#include "platform/seamhook.h"

// SEAM: the menu library will rewrite the shortcut texts; this records the switch.
void QmidMenuAssociateKeyboard(BOOL fOn)
{
    EngSeamRecord("QmidMenuAssociateKeyboard", fOn);
}
