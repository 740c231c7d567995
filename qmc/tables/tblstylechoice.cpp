// tblstylechoice.cpp: the chosen table style's record.
#include "tables/tblstylechoice.h"

// Keeps the chosen table style in one shared record and copies its name in and out as a string.
TBLSTYLECHOICE g_tblStyleChoice{};

std::u16string TblStyleChoiceName()
{
    std::u16string s;
    for (int i = 0; i < kTblStyleNameChars && g_tblStyleChoice.awName[i] != 0; ++i)
        s.push_back(char16_t(g_tblStyleChoice.awName[i]));
    return s;
}

void TblStyleChoiceSetName(const std::u16string& strName)
{
    size_t i = 0;
    // Stops at 80 characters so that the terminator still fits.
    for (; i < strName.size() && i + 1 < size_t(kTblStyleNameChars); ++i)
        g_tblStyleChoice.awName[i] = WCHAR16(strName[i]);
    g_tblStyleChoice.awName[i] = 0;
}
