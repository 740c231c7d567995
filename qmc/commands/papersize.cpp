// papersize.cpp: the paper-size code's command and query.
#include "commands/papersize.h"

#include "commands/smallcodes.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/codestep.h"
#include "format/interp/papercode.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "print/paper.h"
#include "sgml/seams.h"

#include <string>
#include <vector>

namespace {

// Offsets in the writer's buffer: its flags byte first, then the code's data.
constexpr UINT kAtData = 1;
constexpr UINT kAtWord = kAtData + kFmtPaperChecksum;   // the byte that envPaperSizeType answers first
constexpr UINT kAtHeight = kAtData + kFmtPaperLength;
constexpr UINT kAtWidth = kAtData + kFmtPaperWidth;
constexpr UINT kAtType = kAtData + kFmtPaperType;
constexpr UINT kAtLandscape = kAtData + kFmtPaperLandscape;
constexpr UINT kAtNameLength = kAtData + kFmtPaperNameLength;
constexpr UINT kAtName = kAtData + kFmtPaperName;
constexpr UINT kCodeDataBytes = kEdtPaperCodeBytes - 1;

bool ValidType(LONG l)
{
    return (l >= 1 && l <= 9) || l == 255;
}

std::string NarrowName(const CQMToken& tok)
{
    std::string s;
    for (auto pwz = static_cast<LPCWSTR16>(tok.ParamPointer(0)); pwz != nullptr && *pwz != 0; ++pwz)
        s.push_back(char(*pwz & 0xFF));
    return s;
}

} // namespace

int EdtPaperSizeState(CQMToken* pToken)
{
    const UINT c = pToken->m_cParams;
    if (c == 0)
        return 0;
    if (c == 2 || c == 3 || c > 5)
        return int(c);
    const bool fName = pToken->HasParam(0);
    if (c == 1 && !fName)
        return 1;
    if (fName) {
        const auto pwz = pToken->ParamIsString(0) ? static_cast<LPCWSTR16>(pToken->ParamPointer(0)) : nullptr;
        if (pwz == nullptr || wwstrlen(pwz) > 2 * kEdtPaperNameChars)   // bytes
            return 1;
    }
    if (c == 1)
        return 0;
    if (!pToken->HasParam(1) || pToken->GetParamMeasureLong(1) <= 0)
        return 2;
    if (!pToken->HasParam(2) || pToken->GetParamMeasureLong(2) <= 0)
        return 3;
    if (!pToken->HasParam(3) || !pToken->IsParamIntType(3) || !ValidType(pToken->ParamValue(3)))
        return 4;
    if (c == 5 && (!pToken->HasParam(4) || !pToken->IsParamIntType(4)))
        return 5;
    return 0;
}

int PaperSizeSelect(CQMToken* pToken)
{
    const UINT c = pToken->m_cParams;
    if (g_eng.pText == nullptr || c == 0)
        return 0;
    const bool fName = pToken->HasParam(0) && pToken->ParamIsString(0);
    PAPERDEF def{};
    bool fFound = false;
    if (fName) {
        std::string strName = NarrowName(*pToken);
        const bool fLandscapeName = PrnIsLandscapeName(strName);
        if (fLandscapeName)
            strName = PrnStripLandscapeName(strName);
        const BOOL fLabels = c >= 4 && pToken->HasParam(3) && pToken->ParamValue(3) == kPaperTypeLabels;
        fFound = PrnFindPaperByName(strName, fLabels, &def);
        def.strName = strName;
        if (fFound && fLandscapeName)
            def.bOrientation = kPaperLandscape;
    }
    if (!fFound) {
        if (c < 4)
            return 0;
        def.lWidth = pToken->GetParamMeasureLong(1);
        def.lHeight = pToken->GetParamMeasureLong(2);
        def.bType = BYTE(pToken->ParamValue(3));
        def.bOrientation = kPaperPortrait;
        if (c == 4 && def.lHeight < def.lWidth) {
            // Exchanged here so that the landscape step below puts the wider size back as width.
            std::swap(def.lWidth, def.lHeight);
            def.bOrientation = kPaperLandscape;
        }
    }
    if (c == 5)
        def.bOrientation = pToken->ParamValue(4) == 1 ? kPaperLandscape : kPaperPortrait;
    const bool fLandscape = def.bOrientation == kPaperLandscape;
    if (fLandscape) {
        if (def.bType != kPaperTypeEnvelope) {
            // The name field holds 36 characters: the name is cut so that " Landscape" fits.
            def.strName = PrnAppendLandscapeName(def.strName.substr(0, kEdtPaperNameBeforeLandscape));
        }
        std::swap(def.lWidth, def.lHeight);
    }
    BYTE ab[kEdtPaperCodeBytes] = {};
    WdsPutU16(ab + kAtHeight, WORD(def.lHeight));
    WdsPutU16(ab + kAtWidth, WORD(def.lWidth));
    ab[kAtType] = def.bType;
    ab[kAtLandscape] = fLandscape ? 1 : 0;
    if (fName) {
        const size_t cch = std::min<size_t>(def.strName.size(), kEdtPaperNameChars);
        ab[kAtNameLength] = BYTE(cch);
        // Each character takes two bytes, its low byte first; the high byte is always 0.
        for (size_t i = 0; i < cch; ++i)
            ab[kAtName + 2 * i] = BYTE(def.strName[i]);
    }
    (void)EdtInsertVarCode(BYTE(kEdtCodePaperSize), BYTE(kEdtCodePaperSize >> 8), ab, kEdtPaperCodeBytes);
    if (!SgmEditingActive()) {
        // The line is formatted past the new code so that its paper takes effect at once; the
        // insertion point comes back after it. While the engine passes codes on, none was written.
        const BYTE hMark = EngMarkHere();
        (void)EngForwardToLineEnd();
        EngMarkReturn(hMark);
    }
    return 0;
}

TOKENPARAM* EdtPaperSizeTypeQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    TOKENPARAM* pCells = EngParamCells(6, pnCount);
    if (pCells == nullptr)
        return nullptr;
    // The data of the nearest paper-size code before the insertion point.
    std::vector<BYTE> code;
    VARCODEVIEW v{};
    std::vector<BYTE> data;
    if (EdtReadVarCodeBefore(kEdtCodePaperSize, &code, &v) && v.cbData >= kCodeDataBytes)
        data.assign(v.pData, v.pData + kCodeDataBytes);
    LONG lWord = 0, lWidth = 0, lHeight = 0, lType = 0, lLandscape = 0;
    std::string strName;
    if (!data.empty()) {
        // Offsets in the code's data are one less than in the writer's buffer (no flags byte).
        lWord = data[kAtWord - 1];
        lHeight = WdsGetU16(data.data() + kAtHeight - 1);
        lWidth = WdsGetU16(data.data() + kAtWidth - 1);
        lType = data[kAtType - 1];
        lLandscape = data[kAtLandscape - 1];
        const size_t cch = std::min<size_t>(data[kAtNameLength - 1], kEdtPaperNameChars);
        for (size_t i = 0; i < cch; ++i)
            strName.push_back(char(data[kAtName - 1 + 2 * i]));
        if (PrnIsLandscapeName(strName)) {
            strName = PrnStripLandscapeName(strName);
            std::swap(lWidth, lHeight);
            lLandscape = 1;
        } else if (cch == 0) {
            strName = PrnPaperNameForSize(lWidth, lHeight, lLandscape != 0 ? kPaperLandscape : kPaperPortrait);
        }
    }
    (void)pCells[0].SetTypeU(lWord, 0);
    (void)pCells[1].SetInteger(lWidth, 0);
    (void)pCells[2].SetInteger(lHeight, 0);
    (void)pCells[3].SetInteger(lType, 0);
    (void)pCells[4].SetInteger(lLandscape, 0);
    std::vector<WCHAR16> wide(strName.begin(), strName.end());
    wide.push_back(0);
    (void)pCells[5].SetString(wide.data(), 0);
    return pCells;
}
