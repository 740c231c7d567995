// faceenumseams.h: the font library's list of the faces of the current output device, until the
// library enumerates a device's faces.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// One face of the device: its name and its style name (empty for none), UTF-8.
struct FNTDEVICEFACE {
    std::string strFace;
    std::string strStyle;
};

// What the stand-in answers; tests set it.
struct FNTFACEENUMSEAMS {
    std::vector<FNTDEVICEFACE> faces;
};
extern FNTFACEENUMSEAMS g_fntFaceEnumSeams;

// SEAM: the faces of the current output device in the library's order. The font library will
// enumerate the device's faces through fontconfig; the stand-in answers g_fntFaceEnumSeams and
// records the call.
[[nodiscard]] std::vector<FNTDEVICEFACE> FntEnumDeviceFaces();
