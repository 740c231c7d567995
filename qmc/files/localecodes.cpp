// localecodes.cpp: a new default template's first codes from the regional settings: one code a
// setting that has a value, its value placed in the code's data (layouts in
// docs/formats/localecodes.md).
#include "files/localecodes.h"

#include "engine/codes.h"
#include "files/apphooks.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wmac/wmac.h"
#include "platform/maker/wio/wio.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// How a setting's text becomes the code's data.
enum class VALUE {
    kMeasure,      // a measure in the source unit: u32 1/1200 inch
    kLetters,      // the first two letters of the text
    kText,         // 16-bit text with its terminator
    kDigit,        // one byte 0 to 9
    kPercent,      // u16: the percentage scaled by 256/100
    kPaper,        // u16 byte length, the name as 16-bit text, u32 width, u32 height
    kMarginsSet,   // u32 row 1's measure, then u32 measures of the two settings
    kIntegerPair,  // two u32 integers of the two settings
    kInteger,      // u32
};

struct ROW {
    int nSetting;
    int nSecond;       // the second setting of a code made from two; 0 for one
    BYTE bGroup;
    BYTE bSubgroup;
    VALUE value;
};

constexpr ROW kRows[] = {
    {234, 0, 0xD2, 0x01, VALUE::kMeasure},
    {233, 0, 0xD2, 0x00, VALUE::kMeasure},
    {231, 0, 0xD1, 0x00, VALUE::kMeasure},
    {232, 0, 0xD1, 0x01, VALUE::kMeasure},
    {270, 0, 0xD4, 0x1C, VALUE::kLetters},
    {272, 0, 0xD4, 0x00, VALUE::kText},
    {271, 0, 0xD4, 0x01, VALUE::kText},
    {273, 0, 0xD3, 0x05, VALUE::kDigit},
    {274, 0, 0xD3, 0x06, VALUE::kDigit},
    {275, 0, 0xD3, 0x02, VALUE::kPercent},
    {276, 0, 0xD3, 0x03, VALUE::kPercent},
    {kFilLocalePaperName, 0, 0xD1, 0x11, VALUE::kPaper},
    {277, 278, 0xD3, 0x04, VALUE::kMarginsSet},
    {279, 280, 0xD4, 0x24, VALUE::kIntegerPair},
    {281, 0, 0xD1, 0x06, VALUE::kDigit},
    {282, 0, 0xD3, 0x07, VALUE::kInteger},
    {283, 0, 0xD3, 0x19, VALUE::kInteger},
};
constexpr int kRowKeptForMargins = 1;
constexpr int kSettingBytes = 256;

std::string Setting(int nItem)
{
    char sz[kSettingBytes] = {};
    if (nItem == 0 || g_filAppHooks.pfnLocaleSetting == nullptr)
        return {};
    g_filAppHooks.pfnLocaleSetting(nItem, sz, sizeof sz);
    sz[sizeof sz - 1] = '\0';
    return sz;
}

void PutU16(std::vector<BYTE>& v, WORD w)
{
    v.push_back(BYTE(w));
    v.push_back(BYTE(w >> 8));
}

void PutU32(std::vector<BYTE>& v, LONG l)
{
    PutU16(v, WORD(DWORD(l)));
    PutU16(v, WORD(DWORD(l) >> 16));
}

// A measure given in the source unit, in 1/1200 inch.
LONG Measure(const std::string& strText, WORD wUnit)
{
    WMACVALUE v{wUnit, 0, std::strtod(strText.c_str(), nullptr)};
    (void)WmacValueConvert(&v, kWmacUnits1200, kWmacUnits1200);
    return v.wKind == kWmacUnits1200 ? v.lValue : 0;
}

// The engine characters of a UTF-8 text, without a terminator.
std::vector<WCHAR16> Wide(const std::string& strText)
{
    std::vector<WCHAR16> aw(strText.size() + 1, 0);
    aw.resize(Q6azTowz(aw.data(), strText.c_str()));
    return aw;
}

void PutText(std::vector<BYTE>& v, const std::vector<WCHAR16>& aw)
{
    for (const WCHAR16 w : aw)
        PutU16(v, w);
}

}  // namespace

BYTE* FilInitialCodesFromLocale(DWORD* pcbSize)
{
    if (pcbSize != nullptr)
        *pcbSize = 0;
    const WORD wUnit = Setting(kFilLocaleMeasurement) == "1" ? kWmacInches : kWmacCentimetres;
    std::vector<BYTE> codes;
    LONG lKept = 0;
    for (int iRow = 0; iRow < int(std::size(kRows)); ++iRow) {
        const ROW& r = kRows[iRow];
        const std::string strFirst = Setting(r.nSetting);
        const std::string strSecond = Setting(r.nSecond);
        if (strFirst.empty() && strSecond.empty())
            continue;
        std::vector<BYTE> data;
        switch (r.value) {
        case VALUE::kMeasure: {
            const LONG l = Measure(strFirst, wUnit);
            if (iRow == kRowKeptForMargins)
                lKept = l;
            PutU32(data, l);
            break;
        }
        case VALUE::kLetters:
            data.push_back(BYTE(strFirst[0]));
            data.push_back(BYTE(strFirst.size() > 1 ? strFirst[1] : 0));
            break;
        case VALUE::kText: {
            std::vector<WCHAR16> aw = Wide(strFirst);
            aw.push_back(0);
            PutText(data, aw);
            break;
        }
        case VALUE::kDigit:
            data.push_back(BYTE(std::strtol(strFirst.c_str(), nullptr, 10) % 10));
            break;
        case VALUE::kPercent:
            PutU16(data, WORD(std::strtol(strFirst.c_str(), nullptr, 10) * 256 / 100));
            break;
        case VALUE::kPaper: {
            const std::vector<WCHAR16> aw = Wide(strFirst);
            PutU16(data, WORD(2 * aw.size()));
            PutText(data, aw);
            const bool bLetter = strFirst == "Letter";
            PutU32(data, bLetter ? kFilLetterWidth : kFilOtherPaperWidth);
            PutU32(data, bLetter ? kFilLetterHeight : kFilOtherPaperHeight);
            break;
        }
        case VALUE::kMarginsSet:
            PutU32(data, lKept);
            PutU32(data, strFirst.empty() ? 0 : Measure(strFirst, wUnit));
            PutU32(data, strSecond.empty() ? 0 : Measure(strSecond, wUnit));
            break;
        case VALUE::kIntegerPair:
            PutU32(data, std::strtol(strFirst.c_str(), nullptr, 10));
            PutU32(data, std::strtol(strSecond.c_str(), nullptr, 10));
            break;
        case VALUE::kInteger:
            PutU32(data, std::strtol(strFirst.c_str(), nullptr, 10));
            break;
        }
        VARCODEDEF def{r.bGroup, r.bSubgroup, 0};
        def.pData = data.data();
        def.cbData = UINT(data.size());
        const std::vector<BYTE> code = EngVarCodeMake(def);
        codes.insert(codes.end(), code.begin(), code.end());
    }
    if (codes.empty())
        return nullptr;
    // Zeroed, with one spare byte after the codes.
    BYTE* pBlock = static_cast<BYTE*>(wmalloc(codes.size() + 1));
    if (pBlock == nullptr)
        return nullptr;
    std::memset(pBlock, 0, codes.size() + 1);
    std::memcpy(pBlock, codes.data(), codes.size());
    if (pcbSize != nullptr)
        *pcbSize = DWORD(codes.size());
    return pBlock;
}
