// builtinseams.cpp: stand-ins for the built-in box definitions.
#include "boxes/builtinseams.h"

#include "engine/seamlog.h"

// SEAM: the box engine writes its built-in definition of the packet's kind; recorded until it lands.
void BoxMakeBuiltInContent(DWORD dwId)
{
    EngSeamRecord("BoxMakeBuiltInContent", LONG(dwId));
}

// SEAM: as BoxMakeBuiltInContent for box attributes.
void BoxMakeBuiltInAttributes(DWORD dwId)
{
    EngSeamRecord("BoxMakeBuiltInAttributes", LONG(dwId));
}
