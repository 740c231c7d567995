// oftenv.h: the font library tests' fontconfig configuration: only the font directories of the
// Liberation and DejaVu packages, with the system's configuration rules, so that matches and
// fallback orders do not depend on what else a machine has installed.
#pragma once

#include "platform/maker/oft/oft.h"

#include <string>

struct OFTTESTENV {
    std::string strLiberationDir;   // the directory of Liberation Serif's files
    std::string strDejaVuDir;       // the directory of DejaVu Sans's files
    std::string strDejaVuSansFile;  // DejaVu Sans (Book)
    bool bReady = false;
};

// Finds the two packages' directories through the machine's configuration (once), then makes
// the tests' configuration current: both directories, or only Liberation's when bWithDejaVu
// is false. Answers the directories; bReady is false when either face is not installed.
const OFTTESTENV& OftTestUseConfig(bool bWithDejaVu = true);

// A descriptor for a face name at a size in 1/3600 inch, with a weight code and italic.
OFTFontDescriptor OftTestDesc(const char* pszFace, int nSize3600 = 600, BYTE bWeight = 0, bool bItalic = false);
