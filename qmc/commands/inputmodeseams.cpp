// inputmodeseams.cpp: the stand-in input mode.
#include "commands/inputmodeseams.h"

int g_nEdtInputModeSeam = 0;

// SEAM: see inputmodeseams.h.
int EdtInputMode()
{
    return g_nEdtInputModeSeam;
}
