// boxseams.cpp: stand-in for the current style name.
#include "bars/boxseams.h"

BARBOXSEAMS g_barBoxSeams{};

std::string EdtCurrentStyleName()
{
    return g_barBoxSeams.strStyleName;
}
