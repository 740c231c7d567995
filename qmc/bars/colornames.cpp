// colornames.cpp: the colour table behind the colour names.
#include "bars/colornames.h"

#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wres/wres.h"

#include <string>
#include <vector>

namespace {

// Red, green and blue of each named colour, in the order of the names.
constexpr BYTE kBarColorTable[kBarColorCount][3] = {
    {0, 0, 0},       {128, 128, 128}, {192, 192, 192}, {255, 255, 255}, {255, 224, 192}, {224, 176, 144},
    {176, 112, 80},  {0, 0, 80},      {0, 0, 128},     {0, 0, 255},     {176, 176, 255}, {200, 144, 255},
    {160, 64, 255},  {96, 0, 192},    {0, 90, 80},     {0, 128, 128},   {0, 128, 255},   {160, 208, 255},
    {176, 255, 255}, {112, 255, 255}, {0, 255, 255},   {0, 80, 0},      {0, 128, 0},     {0, 255, 0},
    {176, 255, 176}, {255, 255, 144}, {255, 255, 0},   {255, 204, 0},   {80, 0, 0},      {128, 0, 0},
    {255, 0, 0},     {255, 176, 176}, {255, 184, 112}, {255, 128, 0},   {255, 96, 0},    {80, 0, 80},
    {128, 0, 128},   {255, 0, 255},   {255, 176, 255}, {255, 160, 208}, {255, 128, 192}, {255, 0, 128},
};
// The answer for an unmatched name has the same bytes as row 9 of the table, so only the return
// value tells a real match from none.
constexpr BYTE kBarNoColor[3] = {0, 0, 255};

}  // namespace

int BarColorByName(LPCWSTR16 pwzName, BYTE abRgb[3])
{
    // A null name fails the loop condition at once and takes the same way out as an unknown one.
    for (UINT i = 0; pwzName != nullptr && i < kBarColorCount; ++i) {
        // Row i of the table belongs to text 6411 + i, so row 9 is named by text 6420; rows and
        // texts must keep the same order.
        const std::string strName = WresLoadText(kWresModuleLanguage, kBarColorFirstText + i);
        // A text that loads empty is skipped, so it can never match an empty name.
        if (strName.empty())
            continue;
        std::vector<WCHAR16> wz(strName.size() + 1, 0);
        Q6azTowz(wz.data(), strName.c_str());
        if (wwstricmp(wz.data(), pwzName) != 0)
            continue;
        for (int c = 0; c < 3; ++c)
            abRgb[c] = kBarColorTable[i][c];
        return 1;
    }
    for (int c = 0; c < 3; ++c)
        abRgb[c] = kBarNoColor[c];
    return 0;
}
