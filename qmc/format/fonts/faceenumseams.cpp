// faceenumseams.cpp: stand-in of the device face enumeration (see faceenumseams.h).
#include "format/fonts/faceenumseams.h"

#include "engine/seamlog.h"

FNTFACEENUMSEAMS g_fntFaceEnumSeams{};

std::vector<FNTDEVICEFACE> FntEnumDeviceFaces()
{
    EngSeamRecord("FntEnumDeviceFaces", LONG(g_fntFaceEnumSeams.faces.size()));
    return g_fntFaceEnumSeams.faces;
}
