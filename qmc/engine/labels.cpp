// labels.cpp: the labels commands and their state checks.
#include "engine/labels.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/tokenparam.h"
#include "files/labelsfile.h"
#include "engine/docoptions.h"
#include "engine/labelstaterec.h"
#include "engine/notices.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <string>
#include <vector>

namespace {

using LABELDEF = std::array<BYTE, kEngLabelsDefBytes>;

// The 8-bit path of a file-name cell; empty when it is none.
std::string PathOfCell(const TOKENPARAM& cell)
{
    // A cell that is no file name, or one without a pointer, gives an empty path instead of an
    // error; callers treat that as a file that cannot be used.
    if (cell.dwType != kTpFileName || cell.GetPointer() == nullptr)
        return {};
    // The flag tells the two forms of the pointer apart: 8-bit text that can be taken as it is, or
    // a QMFNAME that must be converted. It has to be tested before either cast.
    if ((cell.wFlags & kTpfHeapPath) != 0)
        return static_cast<const char*>(cell.GetPointer());
    std::vector<char> buf(4096);
    if (WioQMFNameToAnsi(static_cast<const QMFNAME*>(cell.GetPointer()), buf.data(), int(buf.size())) <= 0)
        return {};
    return buf.data();
}

// The 8-bit path of file-name parameter i; empty when it is none.
std::string PathParam(const CQMToken& tok, UINT i)
{
    return tok.HasParam(i) ? PathOfCell(tok.Param(i)) : std::string();
}

// Text parameter i cut to kEngLabelsNameChars characters.
std::u16string NameParam(const CQMToken& tok, UINT i)
{
    std::u16string s;
    if (tok.HasParam(i) && tok.ParamIsString(i)) {
        const LPCWSTR16 pwz = static_cast<LPCWSTR16>(tok.ParamPointer(i));
        // A longer name is cut silently. LabelsDefine, LabelsDelete and LabelsSelect all take
        // their name through here, so the same overlong name still finds the definition stored
        // under its cut form.
        for (UINT k = 0; pwz != nullptr && pwz[k] != 0 && k < kEngLabelsNameChars; ++k)
            s.push_back(char16_t(pwz[k]));
    }
    return s;
}

// The name of a definition, read only within its field.
std::u16string DefName(const BYTE* pDef)
{
    std::u16string s;
    // The field holds one word more than the longest name. The bound ends the scan when no zero
    // word stands in the field, so a definition from a damaged file cannot lead the read past its
    // bytes.
    for (UINT k = 0; k < kEngLabelsNameChars + 1; ++k) {
        const WORD w = WdsGetU16(pDef + kEngLabelsNameOffset + 2 * k);
        if (w == 0)
            break;
        s.push_back(char16_t(w));
    }
    return s;
}

// Compares without regard to case, one 16-bit unit at a time, so "Address" and "ADDRESS" name the
// same definition.
bool SameName(const std::u16string& a, const std::u16string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k) {
        if (std::towlower(wint_t(a[k])) != std::towlower(wint_t(b[k])))
            return false;
    }
    return true;
}

// Stores the low 16 bits, low byte first, whatever the host's byte order: 300 (0x012C) becomes 2C
// 01. Higher bits are dropped, which is why LabelsDefineCheck limits the measures to 65535.
void PutLabelWord(BYTE* p, LONG l)
{
    p[0] = BYTE(l);
    p[1] = BYTE(l >> 8);
}

// The definition of that name in the area: 1 found (*pdwId, *pDef), 0 none, -1 a damaged one met.
int FindInArea(PFXAREA* pArea, const std::u16string& name, DWORD* pdwId, LABELDEF* pDef)
{
    // Id 0 ends the search, and each further search starts at id + 1 so that the packet just
    // looked at is not met again.
    for (DWORD id = getPrefix(pArea, kEngLabelsDefType, 0); id != 0; id = getPrefix(pArea, kEngLabelsDefType, id + 1)) {
        // A short read ends the search at once, even if a match might follow: with one name
        // unreadable, the answer "none" could not be relied on and LabelsDefine might add a second
        // definition of the same name.
        if (readPrefixData(pArea, id, 0, pDef->data(), LONG(kEngLabelsDefBytes)) != LONG(kEngLabelsDefBytes))
            return -1;
        if (SameName(DefName(pDef->data()), name)) {
            *pdwId = id;
            return 1;
        }
    }
    return 0;
}

// The changing commands' frame: the file opened for writing, its prefix loaded into a new area,
// changed by pfnChange (0: write the file anew; else its notice was queued and nothing is
// written), the file written anew. Every failure leaves the file as it was.
template <typename CHANGE>
int ChangeLabelsFile(const std::string& path, CHANGE change)
{
    BOOL fReadOnly = FALSE;
    WFILE* pFile = FilOpenLabelsFile(path.c_str(), &fReadOnly);
    if (pFile == nullptr) {
        EngQueueNoticeCode(kEngNoticeLabelsNotOpened);
        return 0;
    }
    // The open succeeds for a read-only file too, so the mode must be looked at here, before any
    // work is done on a change that could not be written back.
    if (fReadOnly) {
        FilCloseFileIfOpen(pFile);
        EngQueueNoticeCode(kEngNoticeLabelsReadOnly);
        return 0;
    }
    PFXAREA* pArea = newPrefixArea();
    if (pArea == nullptr) {
        FilCloseFileIfOpen(pFile);
        EngQueueNoticeCode(kEngNoticeLabelsNotOpened);
        return 0;
    }
    // The change runs on the area in memory alone. When the load fails or the change answers
    // non-zero, the write is skipped, and half-made changes go away with the area.
    if (loadFilePrefixes(pArea, pFile) != 0) {
        EngQueueNoticeCode(kEngNoticeLabelsRead);
    } else if (change(pArea) == 0) {
        const int iWrite = FilWriteLabelsFile(path.c_str(), pArea, pFile);
        // The write was handed the open file, so the pointer is dropped here; otherwise the close
        // at the end would be given the same file again.
        pFile = nullptr;
        if (iWrite != 0)
            EngQueueNoticeCode(kEngNoticeLabelsNotWritten);
    }
    freePrefixArea(pArea);
    FilCloseFileIfOpen(pFile);
    // The answer is 0 on failure as well; what went wrong is told through the queued notice, not
    // through the return value.
    return 0;
}

// Parameter i as a measure, 32 bits.
LONG Measure(const CQMToken& tok, UINT i)
{
    // The four unit types are converted by GetParamMeasureLong, and other types give their plain
    // value. LabelsDefineCheck and LabelsDefine both read measures through here, so the value
    // checked is the value stored.
    switch (tok.Param(i).dwType) {
    case kTpCentimetres:
    case kTpInches:
    case kTpMillimetres:
    case kTpPoints:
        return tok.GetParamMeasureLong(i);
    default:
        return tok.ParamValue(i);
    }
}

// Inserts the labels code with the definition's bytes 2 to 101.
int InsertLabelsCode(const BYTE* pDef)
{
    // Byte 0 of the data stays 0 and byte i of the definition goes to i - 1, so the sheet width at
    // bytes 2 and 3 lands at 1 and 2. The flag word in bytes 0 and 1 is not part of the code.
    BYTE abData[1 + kEngLabelsDefBytes - 2] = {};
    std::copy(pDef + 2, pDef + kEngLabelsDefBytes, abData + 1);
    return EngInsertCode(kEngLabelsGroup, kEngLabelsSubgroup, kEngLabelsCodeSizeArg, abData, nullptr, nullptr);
}

}  // namespace

int LabelsFileCreate(CQMToken* pToken)
{
    const std::string path = PathParam(*pToken, 0);
    PFXAREA* pArea = newPrefixArea();
    if (pArea == nullptr) {
        EngQueueNoticeCode(kEngNoticeLabelsNoArea);
        return 0;
    }
    // A new file is an empty area written without a source file. The empty path is tested first,
    // so the write is not tried with it, and both failures share one notice.
    if (path.empty() || FilWriteLabelsFile(path.c_str(), pArea, nullptr) != 0)
        EngQueueNoticeCode(kEngNoticeLabelsNotWritten);
    freePrefixArea(pArea);
    return 0;
}

int LabelsFileDescription(CQMToken* pToken)
{
    std::vector<BYTE> text;
    if (pToken->ParamIsString(1)) {
        const LPCWSTR16 pwz = static_cast<LPCWSTR16>(pToken->ParamPointer(1));
        for (UINT k = 0; pwz != nullptr && pwz[k] != 0; ++k)
            text.insert(text.end(), {BYTE(pwz[k]), BYTE(pwz[k] >> 8)});
    }
    // The terminator is added even when there is no text, so the packet has at least two bytes.
    // EngLabelsReadDescription needs that to tell an empty description from none.
    text.insert(text.end(), {0, 0});
    return ChangeLabelsFile(PathParam(*pToken, 0), [&](PFXAREA* pArea) {
        // Every old description goes whatever its uses: a packet with more than one would
        // outlive one deletePrefix, and readers take the first description they find.
        for (DWORD dwOld = getPrefix(pArea, kEngLabelsDescType, 0); dwOld != 0;
             dwOld = getPrefix(pArea, kEngLabelsDescType, dwOld + 1)) {
            (void)setPrefixCount(pArea, dwOld, 1);
            (void)setHiddenPrefixCount(pArea, dwOld, 0);
            // The type is asked again after the deletion: a packet that still has one has
            // survived, and going on would leave two descriptions in the file.
            if (deletePrefix(pArea, dwOld) != 0 || getPrefixType(pArea, dwOld) != 0) {
                EngQueueNoticeCode(kEngNoticeLabelsWrite);
                return 1;
            }
        }
        // If this fails the old descriptions are already gone from the area, but the answer 1
        // keeps the area from being written, so the file still has them.
        const DWORD dwNew = newPrefix(pArea, kEngLabelsDescType, 0, LONG(text.size()));
        if (dwNew == 0) {
            EngQueueNoticeCode(kEngNoticeLabelsNoPacket);
            return 1;
        }
        if (writePrefixData(pArea, dwNew, 0, text.data(), LONG(text.size())) != LONG(text.size())) {
            EngQueueNoticeCode(kEngNoticeLabelsWrite);
            return 1;
        }
        return 0;
    });
}

int LabelsDefine(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    const std::u16string name = NameParam(tok, 1);
    LABELDEF def{};
    // The layout, which EngLabelsListDefinitions reads back: flags at 0, sheet width at 2, sheet
    // length at 4, the two counts at 6 and 7, ten measures from 8, then the name.
    PutLabelWord(&def[0], tok.ParamValue(2));
    PutLabelWord(&def[2], Measure(tok, 3));
    PutLabelWord(&def[4], Measure(tok, 4));
    def[6] = BYTE(tok.ParamValue(5));
    def[7] = BYTE(tok.ParamValue(6));
    // Parameters 7 to 16 take two bytes each: parameter 7 goes to offset 8 and parameter 16 to
    // offset 26.
    for (UINT i = 7; i <= 16; ++i)
        PutLabelWord(&def[8 + 2 * (i - 7)], Measure(tok, i));
    // The definition began as zeros and NameParam leaves at least one word of the field unused, so
    // the stored name is terminated without writing a zero.
    for (size_t k = 0; k < name.size(); ++k)
        PutLabelWord(&def[kEngLabelsNameOffset + 2 * k], name[k]);
    return ChangeLabelsFile(PathParam(tok, 0), [&](PFXAREA* pArea) {
        DWORD dwId = 0;
        LABELDEF old{};
        const int iFound = FindInArea(pArea, name, &dwId, &old);
        if (iFound < 0) {
            EngQueueNoticeCode(kEngNoticeLabelsDamaged);
            return 1;
        }
        // A definition found under the name is overwritten in its own packet, which keeps names
        // unique; a new packet is made just for a new name. The test for 0 below can therefore
        // fail only after newPrefix.
        if (iFound == 0)
            dwId = newPrefix(pArea, kEngLabelsDefType, 0, LONG(kEngLabelsDefBytes));
        if (dwId == 0) {
            EngQueueNoticeCode(kEngNoticeLabelsNoPacket);
            return 1;
        }
        if (writePrefixData(pArea, dwId, 0, def.data(), LONG(kEngLabelsDefBytes)) != LONG(kEngLabelsDefBytes)) {
            EngQueueNoticeCode(kEngNoticeLabelsWrite);
            return 1;
        }
        return 0;
    });
}

int LabelsDelete(CQMToken* pToken)
{
    const std::u16string name = NameParam(*pToken, 1);
    return ChangeLabelsFile(PathParam(*pToken, 0), [&](PFXAREA* pArea) {
        DWORD dwId = 0;
        LABELDEF def{};
        const int iFound = FindInArea(pArea, name, &dwId, &def);
        if (iFound < 0) {
            EngQueueNoticeCode(kEngNoticeLabelsRead);
            return 1;
        }
        // Answering 1 for an unknown name also spares the file a rewrite that would change
        // nothing.
        if (iFound == 0) {
            EngQueueNoticeCode(kEngNoticeLabelsNoName);
            return 1;
        }
        deleteSinglePrefix(pArea, dwId);
        return 0;
    });
}

int LabelsSelect(CQMToken* pToken)
{
    const std::u16string name = NameParam(*pToken, 1);
    BOOL fReadOnly = FALSE;
    // Selecting changes nothing in the file, so the read-only answer is ignored and the packets
    // are read straight from the file without loading an area.
    WFILE* pFile = FilOpenLabelsFile(PathParam(*pToken, 0).c_str(), &fReadOnly);
    if (pFile == nullptr) {
        EngQueueNoticeCode(kEngNoticeLabelsNotOpened);
        return 0;
    }
    LABELDEF def{};
    bool fFound = false;
    for (DWORD id = getFilePrefix(pFile, kEngLabelsDefType, 0); id != 0; id = getFilePrefix(pFile, kEngLabelsDefType, id + 1)) {
        // As in FindInArea, a definition that cannot be read whole stops the search. This early
        // return has to close the file itself.
        if (readFilePrefixData(pFile, id, 0, def.data(), LONG(kEngLabelsDefBytes)) != LONG(kEngLabelsDefBytes)) {
            FilCloseFileIfOpen(pFile);
            EngQueueNoticeCode(kEngNoticeLabelsRead);
            return 0;
        }
        if (SameName(DefName(def.data()), name)) {
            fFound = true;
            break;
        }
    }
    // The matching definition is already in def, so the file can be closed on both outcomes before
    // the code is inserted.
    FilCloseFileIfOpen(pFile);
    if (!fFound) {
        EngQueueNoticeCode(kEngNoticeLabelsNoName);
        return 0;
    }
    return InsertLabelsCode(def.data());
}

int LabelsOff(CQMToken* /*pToken*/)
{
    const LABELDEF def{};
    // The bit marks the insertion as the one that turns labels off. It is set just around the call
    // and cleared before the result is returned, so that a failed insertion does not leave it set
    // for the next one.
    g_eng.bCodeInsertState |= kEngInsertLabelsOff;
    const int iResult = InsertLabelsCode(def.data());
    g_eng.bCodeInsertState &= BYTE(~kEngInsertLabelsOff);
    return iResult;
}

int LabelsFileSelect(CQMToken* pToken)
{
    // Without a usable file name the command answers 0 and the labels file chosen earlier stays in
    // force.
    if (!pToken->ParamIsFileName(0) || pToken->ParamPointer(0) == nullptr)
        return 0;
    if ((pToken->Param(0).wFlags & kTpfHeapPath) != 0) {
        // An 8-bit path: cut at 260 bytes, never inside a UTF-8 character.
        const char* psz = static_cast<const char*>(pToken->ParamPointer(0));
        // Here psz[n] is the first byte left out. If a three-byte character fills bytes 259 to
        // 261, n starts at 260, sees a continuation byte, steps to 259, finds the lead byte and
        // stops, so 259 bytes are kept. A path of exactly 260 bytes has its terminator there and
        // stays whole.
        size_t n = std::min<size_t>(std::char_traits<char>::length(psz), kEngLabelsPathBytes);
        if (n == kEngLabelsPathBytes)
            while (n > 0 && (BYTE(psz[n]) & 0xC0) == 0x80)
                --n;
        std::copy(psz, psz + n, g_eng.szLabelsFile);
        g_eng.szLabelsFile[n] = '\0';
        return 0;
    }
    std::vector<WCHAR> wide(4096);
    // The size is passed in bytes, not characters. A failed conversion leaves the earlier path
    // untouched.
    if (WioQMFNameToWStr(static_cast<const QMFNAME*>(pToken->ParamPointer(0)), wide.data(), int(wide.size() * sizeof(WCHAR))) <= 0)
        return 0;
    std::vector<WCHAR16> w16(wide.begin(), wide.end());
    (void)Q6wzToazN(g_eng.szLabelsFile, w16.data(), kEngLabelsPathBytes);
    return 0;
}

int LabelsNameCheck(CQMToken* pToken)
{
    // A non-zero answer is the one-based position of the parameter refused; a wrong number of
    // parameters counts as 1.
    if (pToken->m_cParams != 2 || !pToken->ParamIsFileName(0))
        return 1;
    return pToken->ParamIsString(1) ? 0 : 2;
}

int LabelsFileCheck(CQMToken* pToken)
{
    return pToken->m_cParams == 1 && pToken->ParamIsFileName(0) ? 0 : 1;
}

int LabelsDefineCheck(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams != 17 || !tok.ParamIsFileName(0))
        return 1;
    if (!tok.ParamIsString(1))
        return 2;
    const LONG lFlags = tok.ParamValue(2);
    // At least one of the two low bits must be set, and beside them just 0x200 is allowed: 0x201
    // passes, while 0x200 alone and 0x005 are refused.
    if ((lFlags & 3) == 0 || (lFlags & ~LONG(0x203)) != 0)
        return 3;
    // Values are stored in 16 bits (measures) and 8 bits (counts): any other is refused rather
    // than stored wrapped.
    LONG al[17] = {};
    // The array is indexed by parameter number, so entries 0 to 2 stay unused. The answer is again
    // a one-based position: a count of 256 in parameter 5 answers 6.
    for (UINT i = 3; i <= 16; ++i) {
        const bool fCount = i == 5 || i == 6;
        al[i] = fCount ? tok.ParamValue(i) : Measure(tok, i);
        if (al[i] < 0 || al[i] > (fCount ? 255 : 65535))
            return int(i + 1);
    }
    const long long W = al[7], L = al[8];
    const long long cCols = al[5], cRows = al[6];
    // The first rule broken picks the notice. Margins must leave some of the label, so a sum equal
    // to its size is refused. With 3 columns of width 1000, gaps of 100 and a sheet margin of 200,
    // the sheet needs 2 * 100 + 3 * 1000 + 200 = 3400, and 3399 is refused. A zero count is tested
    // first because it would make the gap term negative and could let the sheet pass.
    WORD wNotice = 0;
    if (al[13] + al[14] >= W)
        wNotice = kEngNoticeLabelsMarginsWide;
    else if (al[15] + al[16] >= L)
        wNotice = kEngNoticeLabelsMarginsLong;
    else if (cCols == 0 || al[3] < (cCols - 1) * al[11] + cCols * W + al[9])
        wNotice = kEngNoticeLabelsSheetWidth;
    else if (cRows == 0 || al[4] < (cRows - 1) * al[12] + cRows * L + al[10])
        wNotice = kEngNoticeLabelsSheetLength;
    if (wNotice == 0)
        return 0;
    EngQueueNoticeCode(wNotice);
    return 1;
}

namespace {

// One cell for each parameter LabelsDefine takes, in the same order, so cell i of a label
// corresponds to parameter i.
constexpr UINT kLabelCells = 17;

// Fills 17 cells from a label's values: the sheet (two words), the counts, the ten measures and
// the name; LabelFlags as an enumeration cell (fEnum) or an integer. 0 when a copy failed.
int FillLabelCells(TOKENPARAM* pCells, WORD wFlags, bool fEnum, WORD wSheetWidth, WORD wSheetLength, BYTE cCols,
                   BYTE cRows, const WORD* pwMeasures, LPCWSTR16 pwzName)
{
    // The file cell is left without a name but keeps the later cells in place. The results are
    // joined with a bitwise and, so each setter runs even after one has failed, and a single 0
    // makes the whole answer 0.
    int fOk = pCells[0].SetFileName(nullptr, 0);
    fOk &= pCells[1].SetString(pwzName, 0);
    fOk &= fEnum ? pCells[2].SetEnum(wFlags, 0) : pCells[2].SetInteger(wFlags, 0);
    fOk &= pCells[3].SetTypeX(wSheetWidth, 0);
    fOk &= pCells[4].SetTypeX(wSheetLength, 0);
    fOk &= pCells[5].SetInteger(cCols, 0);
    fOk &= pCells[6].SetInteger(cRows, 0);
    for (UINT k = 0; k < 10; ++k)
        fOk &= pCells[7 + k].SetTypeX(pwMeasures[k], 0);
    return fOk;
}

// The labels file a file-name cell names, opened in either mode; null when it cannot be.
WFILE* OpenNamedFile(const TOKENPARAM* pFileName)
{
    BOOL fReadOnly = FALSE;
    return pFileName != nullptr ? FilOpenLabelsFile(PathOfCell(*pFileName).c_str(), &fReadOnly) : nullptr;
}

// The cells made, or null with notice 1 and count 0 when a copy failed.
TOKENPARAM* CellsOrNotice(TOKENPARAM* pCells, int fOk, int* pnCount)
{
    if (fOk != 0)
        return pCells;
    // The cells belong to this function once passed in: on failure they are freed here, and the
    // count that EngParamCells set must be cleared too, or the caller would see cells behind a
    // null pointer.
    EngParamArrayFree(pCells);
    *pnCount = 0;
    EngQueueNoticeCode(1);
    return nullptr;
}

}  // namespace

TOKENPARAM* EngQueryCurrentLabel(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    TOKENPARAM* pCells = EngParamCells(kLabelCells, pnCount);
    if (pCells == nullptr)
        return nullptr;
    // The values come from the formatter's current state, not from a labels file, and the flag
    // cell is a plain integer 0.
    const FMTLABELSTATE& s = g_fmtLabels;
    WCHAR16 awzName[std::size(s.labelSheetName)] = {};
    // The last element is left out of the copy so that the zero there ends the name even when the
    // state's name fills its whole field.
    std::copy(std::begin(s.labelSheetName), std::end(s.labelSheetName) - 1, awzName);
    return CellsOrNotice(pCells,
                         FillLabelCells(pCells, 0, false, s.labelSheetWidth, s.labelSheetHeight, s.labelCols,
                                        s.labelRows, s.awMeasures, awzName),
                         pnCount);
}

TOKENPARAM* EngLabelsListDefinitions(const TOKENPARAM* pFileName, int* pnCount)
{
    *pnCount = 0;
    WFILE* pFile = OpenNamedFile(pFileName);
    if (pFile == nullptr)
        return nullptr;
    // The definitions are gathered first because the cell array is made in one piece and needs
    // their number; the file can also be closed before any cell is filled.
    std::vector<LABELDEF> defs;
    for (DWORD id = getFilePrefix(pFile, kEngLabelsDefType, 0); id != 0; id = getFilePrefix(pFile, kEngLabelsDefType, id + 1)) {
        LABELDEF def{};
        // Unlike LabelsSelect, the listing passes over a definition that cannot be read whole and
        // still shows the others.
        if (readFilePrefixData(pFile, id, 0, def.data(), LONG(kEngLabelsDefBytes)) == LONG(kEngLabelsDefBytes))
            defs.push_back(def);
    }
    FilCloseFileIfOpen(pFile);
    if (defs.empty())
        return nullptr;
    TOKENPARAM* pCells = EngParamCells(defs.size() * kLabelCells, pnCount);
    if (pCells == nullptr)
        return nullptr;
    int fOk = 1;
    for (size_t n = 0; n < defs.size(); ++n) {
        const BYTE* p = defs[n].data();
        WORD awMeasures[10];
        for (UINT k = 0; k < 10; ++k)
            awMeasures[k] = WdsGetU16(p + 8 + 2 * k);
        std::u16string name = DefName(p);
        std::vector<WCHAR16> wz(name.begin(), name.end());
        wz.push_back(0);
        // Each definition has 17 cells in the one flat array, so the third starts at cell 34. One
        // failed copy in any of them gives up the whole list.
        fOk &= FillLabelCells(pCells + n * kLabelCells, WdsGetU16(p), true, WdsGetU16(p + 2), WdsGetU16(p + 4), p[6],
                              p[7], awMeasures, wz.data());
    }
    return CellsOrNotice(pCells, fOk, pnCount);
}

TOKENPARAM* EngLabelsReadDescription(const TOKENPARAM* pFileName, int* pnCount)
{
    *pnCount = 0;
    WFILE* pFile = OpenNamedFile(pFileName);
    if (pFile == nullptr)
        return nullptr;
    // The text is read within its packet and always terminated.
    std::vector<WCHAR16> wz;
    const DWORD id = getFilePrefix(pFile, kEngLabelsDescType, 0);
    const LONG cb = id != 0 ? getFilePrefixSize(pFile, id) : 0;
    if (cb >= 2) {
        std::vector<BYTE> raw(size_t(cb), 0);
        if (readFilePrefixData(pFile, id, 0, raw.data(), cb) == cb) {
            // The bound k + 1 < cb leaves a stray last byte unread: a packet of 5 bytes yields the
            // words at 0 and 2.
            for (LONG k = 0; k + 1 < cb; k += 2) {
                const WORD w = WdsGetU16(raw.data() + k);
                if (w == 0)
                    break;
                wz.push_back(w);
            }
            wz.push_back(0);
        }
    }
    FilCloseFileIfOpen(pFile);
    // An empty description has at least its terminator in wz by now, so an empty vector means
    // there was no packet of two bytes or more, or that it could not be read; the count is then
    // still 0.
    if (wz.empty())
        return nullptr;
    return EngParamCellString(wz.data(), pnCount);
}
