// printcmds.cpp: the print-setting commands. Each query-and-set command answers the current
// value as its result, then applies one set parameter through the settings object; the product
// commands change the print settings the program keeps in the engine state.
#include "print/printcmds.h"

#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/engstate.h"
#include "format/fonts/actualfont.h"
#include "print/fontdoc.h"
#include "platform/maker/wds/wds.h"
#include "print/pagesetupdlg.h"
#include "print/paper.h"
#include "print/printsettings.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using GETLONG = HRESULT (IPrintJobSettings::*)(LONG*);

constexpr UINT kOutMaxBins = 4;   // the bin mask holds one byte per bin

// Folds a setter's HRESULT into a command's answer. The test is for S_OK itself, so another
// success code such as S_FALSE also counts as failure.
int CmdAnswer(HRESULT hr)
{
    return hr == S_OK ? 0 : kTokFailed;
}

// A number parameter: an integer, a 16-bit value or an enumeration.
bool CmdNumberParam(const CQMToken& tok, UINT i, LONG* pl)
{
    if (!tok.HasParam(i))
        return false;
    // A parameter that is set but holds text is refused, and *pl keeps the value the caller gave
    // it. PrintDestination relies on this answer to try the same parameter as a file name next.
    if (!tok.IsParamIntType(i) && !tok.IsParamTypeU(i) && !tok.IsParamEnum(i))
        return false;
    *pl = tok.ParamValue(i);
    return true;
}

// The one set parameter of a query-and-set command: false when the token carries no parameter,
// more than one, or one that is not set.
bool CmdOneParam(const CQMToken& tok)
{
    return tok.m_cParams == 1 && tok.HasParam(0);
}

}  // namespace

bool CmdTextParam(const CQMToken& tok, UINT i, std::string* ps)
{
    if (!tok.HasParam(i))
        return false;
    // 8-bit text is tried first and copied as it stands. A null pointer of this type becomes an
    // empty string and still counts as text; when the function answers false, *ps is left
    // untouched.
    if (tok.CheckParam(i, 'N', TRUE)) {
        const auto psz = static_cast<LPCSTR>(tok.ParamPointer(i));
        *ps = psz != nullptr ? psz : "";
        return true;
    }
    if (tok.ParamIsString(i)) {
        *ps = PrnAnsiFromWide(static_cast<LPCWSTR16>(tok.ParamPointer(i)));
        return true;
    }
    return false;
}

namespace {

void CmdSetTextResult(CQMToken* pToken, const char* psz)
{
    pToken->SetData(kTokResultAnsiText, psz);
}

// The common shape: result from the getter (0 when it fails), then one number parameter to the
// setter, whatever integer type it takes.
template <class T>
int CmdQuerySet(CQMToken* pToken, GETLONG pfnGet, HRESULT (IPrintJobSettings::*pfnSet)(T))
{
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return kTokFailed;
    LONG l = 0;
    if ((p->*pfnGet)(&l) != S_OK)
        l = 0;
    // The result is stored before the parameter is examined, so a bare query gets the current
    // value even though the command then answers kTokFailed.
    pToken->SetResult(kTokResultInteger, l);
    LONG lNew = 0;
    if (!CmdOneParam(*pToken) || !CmdNumberParam(*pToken, 0, &lNew))
        return kTokFailed;
    // T comes from the setter that was passed in, so the LONG is narrowed to the setter's own type
    // here. With a 16-bit T, 65537 would arrive as 1.
    return CmdAnswer((p->*pfnSet)(T(lNew)));
}

// The print device's font document, when the current document has a print view.
COFTDocument* CmdPrintFontDocument()
{
    // The font lookup is made only with a printer view. Without a view or a font record the answer
    // is null, and CmdApplyPrintQuality passes that on as it is.
    VIEWSTATE* pView = g_eng.doc.pPrinterView;
    FNTDOCREC* pRec = pView != nullptr ? FntGetDocumentFonts(pView) : nullptr;
    return pRec != nullptr ? pRec->fontDoc : nullptr;
}

// After the resolution changed: the print device takes the new quality and the document is
// formatted again for the printer.
void CmdApplyPrintQuality()
{
    // The quality goes to the device before the reformat, because the reformat lays the document
    // out for the printer as it then stands.
    FntApplyPrintQuality(CmdPrintFontDocument(), g_eng.fontSel.curPrinter);
    FmtReformatForPrinter();
}

// Works like CmdQuerySet, with two differences: the query reports 0 while the custom-resolution
// flag is clear, so a stored 600 is then answered as 0, and a successful set also reapplies the
// print quality and reformats the document.
int CmdQuerySetDpi(CQMToken* pToken, GETLONG pfnGet, HRESULT (IPrintJobSettings::*pfnSet)(LONG))
{
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return kTokFailed;
    LONG fCustom = 0;
    LONG l = 0;
    if (p->GetCustomDpiFlag(&fCustom) != S_OK || fCustom == 0 || (p->*pfnGet)(&l) != S_OK)
        l = 0;
    pToken->SetResult(kTokResultInteger, l);
    LONG lNew = 0;
    if (!CmdOneParam(*pToken) || !CmdNumberParam(*pToken, 0, &lNew))
        return kTokFailed;
    const int r = CmdAnswer((p->*pfnSet)(lNew));
    // A value the settings refused changes nothing in the layout, so the reformat is left out for
    // it.
    if (r == 0)
        CmdApplyPrintQuality();
    return r;
}

// Replaces one field of the quality byte and keeps the other bits. The value is clamped to 0-3
// before the shift so that it cannot spill into a neighbouring field: with mask 0x30, shift 4 and
// quality 2, a byte of 0x13 becomes 0x23.
void CmdSetQualityBits(BYTE bMask, int nShift, LONG lQuality)
{
    const BYTE b = BYTE((std::clamp<LONG>(lQuality, 0, 3) << nShift) & bMask);
    g_eng.bPrintQuality = BYTE((g_eng.bPrintQuality & ~bMask) | b);
}

// The text field starts at bit 0, so the masked value is already a quality from 0 to 3 and can be
// handed to CmdSetQualityBits without shifting.
BYTE CmdTextQuality()
{
    return BYTE(g_eng.bPrintQuality & kPrnTextQualityMask);
}

}  // namespace

void PrnSetResolutionQuality(LONG lQuality, LONG fGraphicsOff)
{
    // Emptying both fields first is what leaves the graphics quality at 0 when graphics are off.
    // Quality 2 gives 0x22 with graphics and 0x02 without.
    CmdSetQualityBits(kPrnTextQualityMask | kPrnGraphicsQualityMask, 0, 0);
    CmdSetQualityBits(kPrnTextQualityMask, 0, lQuality);
    if (fGraphicsOff == 0)
        CmdSetQualityBits(kPrnGraphicsQualityMask, kPrnGraphicsQualityShift, lQuality);
}

void PrnApplyPrintQuality()
{
    CmdApplyPrintQuality();
}

LONG PrnSetBlock405(const PRNFONTCHOICE& font, LONG nSelector)
{
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return kTokFailed;
    BYTE ab[kPrnSettingsBlock] = {};
    // At most 63 bytes of each name are copied into the zeroed block, so a zero follows the name
    // even when the source array is full and has no terminator.
    std::memcpy(ab + kPrnBlockFaceAt, font.szFace, strnlen(font.szFace, sizeof font.szFace - 1));
    std::memcpy(ab + kPrnBlockStyleAt, font.szStyle, strnlen(font.szStyle, sizeof font.szStyle - 1));
    // The six 32-bit values are laid down in steps of 4 bytes: the attributes at 256 and 260, the
    // others at 264 to 276. The bytes from 280 on stay 0.
    for (size_t i = 0; i < 2; ++i)
        WdsPutU32(ab + kPrnBlockAttributesAt + 4 * i, DWORD(font.alAttributes[i]));
    for (size_t i = 0; i < 4; ++i)
        WdsPutU32(ab + kPrnBlockValuesAt + 4 * i, font.adwValues[i]);
    LONG lResult = 0;
    // The return value has two sources: kTokFailed when the call does not answer S_OK, otherwise
    // whatever SetBlock put in lResult, which is 0 if it wrote nothing.
    if (p->SetBlock(nSelector, kPrnSettingsBlock, ab, &lResult) != S_OK)
        return kTokFailed;
    return lResult;
}

// ---- Query-and-set commands ----

int PrintAction(CQMToken* pToken)
{
    return CmdQuerySet(pToken, &IPrintJobSettings::GetPrintAction, &IPrintJobSettings::SetPrintAction);
}

int PrintResolutionDpiX(CQMToken* pToken)
{
    return CmdQuerySetDpi(pToken, &IPrintJobSettings::GetDpiX, &IPrintJobSettings::SetDpiX);
}

int PrintResolutionDpiY(CQMToken* pToken)
{
    return CmdQuerySetDpi(pToken, &IPrintJobSettings::GetDpiY, &IPrintJobSettings::SetDpiY);
}

// The ink-colour byte follows the settings only when they took the value, so that the program
// and the settings object never disagree about colour.
int PrintInColor(CQMToken* pToken)
{
    const int r = CmdQuerySet(pToken, &IPrintJobSettings::GetPrintInColor, &IPrintJobSettings::SetPrintInColor);
    // An answer of 0 proves that CmdQuerySet found one number parameter, so it can be read again
    // here without a further check.
    if (r == 0)
        g_eng.bInkColour = BYTE(pToken->ParamValue(0));
    return r;
}

int PrintSourceFileName(CQMToken* pToken)
{
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return kTokFailed;
    // The buffer starts as zeros because the getter's answer is not looked at: if the getter
    // writes nothing, the result is empty text.
    char sz[kPrnSettingsText] = {};
    (void)p->GetSourceFileName(sz, sizeof sz);
    CmdSetTextResult(pToken, sz);
    std::string s;
    if (!CmdOneParam(*pToken) || !CmdTextParam(*pToken, 0, &s))
        return kTokFailed;
    return CmdAnswer(p->SetSourceFileName(s.c_str()));
}

int PrintAdvancedRangeData(CQMToken* pToken)
{
    IPrintJobSettings* p = PrnProgramSettings();
    // This command stores no result. It needs exactly four texts, in the order page, secondary,
    // chapter and volume range.
    if (p == nullptr || pToken->m_cParams != 4)
        return kTokFailed;
    // All four texts are read before the first setter runs, so a parameter that is no text leaves
    // every range as it was.
    std::string as[4];
    for (UINT i = 0; i < 4; ++i) {
        if (!CmdTextParam(*pToken, i, &as[i]))
            return kTokFailed;
    }
    // The setters run in parameter order and stop at the first that fails; ranges set before that
    // one keep their new text.
    if (p->SetPageRangeText(as[0].c_str()) != S_OK || p->SetSecondaryRangeText(as[1].c_str()) != S_OK ||
        p->SetChapterRangeText(as[2].c_str()) != S_OK || p->SetVolumeRangeText(as[3].c_str()) != S_OK)
        return kTokFailed;
    return 0;
}

int PrintSettings(CQMToken* pToken)
{
    IPrintJobSettings* p = PrnProgramSettings();
    const UINT c = pToken->m_cParams;
    LONG lAction = 0;
    if (p == nullptr || c < 1 || c > 2 || !CmdNumberParam(*pToken, 0, &lAction))
        return kTokFailed;
    // The actions are 1 add, 2 delete, 3 update and 4 use. This range test is what allows the
    // default branch of the switch to stand for 4; without it, an unknown action would apply the
    // named settings.
    if (lAction < 1 || lAction > 4)
        return kTokFailed;
    if (!pToken->HasParam(1) || !pToken->ParamIsString(1))
        return kTokFailed;
    const std::string s = PrnAnsiFromWide(static_cast<LPCWSTR16>(pToken->ParamPointer(1)));
    switch (lAction) {
    case 1: return CmdAnswer(p->AddNamedSettings(s.c_str()));
    case 2: return CmdAnswer(p->DeleteNamedSettings(s.c_str()));
    case 3: return CmdAnswer(p->UpdateNamedSettings(s.c_str()));
    default: return CmdAnswer(p->UseNamedSettings(s.c_str()));
    }
}

int PrintUseTwoSidedDocCodes(CQMToken* pToken)
{
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return kTokFailed;
    LONG lMode = 0;
    if (p->GetTwoSidedMode(&lMode) != S_OK)
        lMode = 0;
    // Mode 1 is the one that follows the document's codes. The other modes, including the duplex
    // ones that PrintTwoSided sets, are reported as 0.
    pToken->SetResult(kTokResultInteger, lMode == 1 ? 1 : 0);
    LONG l = 0;
    if (!CmdOneParam(*pToken) || !CmdNumberParam(*pToken, 0, &l))
        return kTokFailed;
    // A number other than 1 is answered with success and leaves the two-sided mode as it is.
    if (l != 1)
        return 0;
    return CmdAnswer(p->SetTwoSidedMode(1));
}

int PrintBooklet(CQMToken* pToken)
{
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return kTokFailed;
    PRNPAGESETUP form{};
    LONG alValues[3] = {};
    LONG fBooklet = 0;
    // The setter takes a whole form, so the current one is read first and handed back with the
    // booklet flag replaced. If it cannot be read, the command fails below, since writing the
    // zeroed form back would overwrite the real one.
    const bool fHave = p->GetCurrentForm(&form, alValues, &fBooklet) == S_OK;
    pToken->SetResult(kTokResultInteger, fHave ? fBooklet : 0);
    LONG l = 0;
    if (!fHave || !CmdOneParam(*pToken) || !pToken->IsParamIntType(0))
        return kTokFailed;
    l = pToken->ParamValue(0);
    return CmdAnswer(p->SetCurrentForm(&form, alValues[0], alValues[1], l, 1, 1));
}

int PrintInReverseOrder(CQMToken* pToken)
{
    return CmdQuerySet(pToken, &IPrintJobSettings::GetReverseOrder, &IPrintJobSettings::SetReverseOrder);
}

// The result is a fixed 0: neither the parameters nor the settings object are consulted, so the
// command succeeds even when there is no settings object.
int PrintImageOffset(CQMToken* pToken)
{
    pToken->SetResult(kTokResultInteger, 0);
    return 0;
}

// Another fixed result, 4, that does not depend on the parameters or the settings.
int PrintImageBinding(CQMToken* pToken)
{
    pToken->SetResult(kTokResultInteger, 4);
    return 0;
}

int PrintTwoSided(CQMToken* pToken)
{
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return kTokFailed;
    LONG lMode = 0;
    if (p->GetTwoSidedMode(&lMode) != S_OK)
        lMode = 0;
    // The settings' modes 2 odd, 3 even, 4 long edge, 5 short edge are the options 4, 5, 1, 3.
    LONG lOption = 0;
    // Mode 1, set by PrintUseTwoSidedDocCodes, has no option of its own here and is reported as 0.
    switch (lMode) {
    case 2: lOption = 4; break;
    case 3: lOption = 5; break;
    case 4: lOption = 1; break;
    case 5: lOption = 3; break;
    default: lOption = 0; break;
    }
    pToken->SetResult(kTokResultInteger, lOption);
    LONG l = 0;
    if (!CmdOneParam(*pToken) || !CmdNumberParam(*pToken, 0, &l))
        return kTokFailed;
    LONG lNew = lMode;   // any other option keeps the mode
    // The inverse of the mapping above: option 3 stores mode 5, which the next query reports as 3
    // again. Option 2 matches no case, so the mode just read is written back.
    switch (l) {
    case 0: lNew = 0; break;
    case 1: lNew = 4; break;
    case 3: lNew = 5; break;
    case 4: lNew = 2; break;
    case 5: lNew = 3; break;
    default: break;
    }
    return CmdAnswer(p->SetTwoSidedMode(lNew));
}

int PrintGraphically(CQMToken* pToken)
{
    return CmdQuerySet(pToken, &IPrintJobSettings::GetPrintGraphically, &IPrintJobSettings::SetPrintGraphically);
}

int PrintDestination(CQMToken* pToken)
{
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return kTokFailed;
    LONG fToFile = 0;
    char sz[kPrnSettingsText] = {};
    // The result takes one of three forms: integer 0 when output goes to the printer, the file
    // name as text when one is known, and integer 1 when output goes to a file without a known
    // name.
    if (p->GetPrintToFile(&fToFile) != S_OK || fToFile == 0) {
        pToken->SetResult(kTokResultInteger, 0);
    } else if (p->GetOutputFileName(sz, sizeof sz) == S_OK && sz[0] != 0) {
        CmdSetTextResult(pToken, sz);
    } else {
        pToken->SetResult(kTokResultInteger, 1);
    }
    if (!CmdOneParam(*pToken))
        return kTokFailed;
    LONG l = 0;
    // The number is tried before the text. 1 means a file whose name is not given, hence the null
    // pointer, and numbers other than 0 and 1 are refused. A parameter that is no number goes on
    // to be read as a file name.
    if (CmdNumberParam(*pToken, 0, &l)) {
        if (l == 0)
            return 0;
        if (l == 1)
            return CmdAnswer(p->SetDestination(1, nullptr));
        return kTokFailed;
    }
    std::string s;
    if (!CmdTextParam(*pToken, 0, &s))
        return kTokFailed;
    return CmdAnswer(p->SetDestination(1, s.c_str()));
}

int PrintSortOrder(CQMToken* pToken)
{
    return CmdQuerySet(pToken, &IPrintJobSettings::GetSortOrder, &IPrintJobSettings::SetSortOrder);
}

int PrintCopies(CQMToken* pToken)
{
    return CmdQuerySet(pToken, &IPrintJobSettings::GetCopies, &IPrintJobSettings::SetCopies);
}

int PrintWithDocumentSummary(CQMToken* pToken)
{
    return CmdQuerySet(pToken, &IPrintJobSettings::GetPrintSummary, &IPrintJobSettings::SetPrintSummary);
}

// A set graphics flag is read by the print run as graphics left out; the graphics quality here
// follows the parameter: the text quality when it is not 0, else 0.
int PrintGraphics(CQMToken* pToken)
{
    const int r = CmdQuerySet(pToken, &IPrintJobSettings::GetGraphicsFlag, &IPrintJobSettings::SetGraphicsFlag);
    if (r == 0)
        CmdSetQualityBits(kPrnGraphicsQualityMask, kPrnGraphicsQualityShift,
                          pToken->ParamValue(0) != 0 ? CmdTextQuality() : 0);
    return r;
}

int PrintResolution(CQMToken* pToken)
{
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return kTokFailed;
    LONG lCode = 0;
    if (p->GetResolution(&lCode) != S_OK)
        lCode = 0;
    pToken->SetResult(kTokResultInteger, lCode);
    LONG l = 0;
    if (!CmdOneParam(*pToken) || !CmdNumberParam(*pToken, 0, &l))
        return kTokFailed;
    // Quality 1 low, 2 medium, 3 high are the printer's codes -2, -3, -4; anything else is high.
    const LONG lNew = l == 1 ? -2 : l == 2 ? -3 : -4;
    const HRESULT hr = p->SetResolution(lNew);
    LONG fGraphicsOff = 0;
    (void)p->GetGraphicsFlag(&fGraphicsOff);
    // A quality above 3 is capped to match the high code chosen for it: 7 gives code -4 and
    // quality 3.
    PrnSetResolutionQuality(std::min<LONG>(l, 3), fGraphicsOff);
    if (hr != S_OK)
        return kTokFailed;
    CmdApplyPrintQuality();
    return 0;
}

int PrintRangeTo(CQMToken* pToken)
{
    return CmdQuerySet(pToken, &IPrintJobSettings::GetRangeTo, &IPrintJobSettings::SetRangeTo);
}

int PrintRangeFrom(CQMToken* pToken)
{
    return CmdQuerySet(pToken, &IPrintJobSettings::GetRangeFrom, &IPrintJobSettings::SetRangeFrom);
}

// ---- Product commands ----

// The result carries the stored ink colour; the answer is 0, since a positive answer would be
// read as an error code.
int PrintInkColor(CQMToken* pToken)
{
    LONG l = 0;
    // Without a number the command is a pure query. The byte keeps the low eight bits of the
    // number, so 256 is stored as 0. Unlike PrintInColor, this command does not pass the value to
    // the settings object.
    if (CmdNumberParam(*pToken, 0, &l))
        g_eng.bInkColour = BYTE(l);
    pToken->SetResult(kTokResultInteger, g_eng.bInkColour);
    return 0;
}

int OutputOption(CQMToken* pToken)
{
    LONG lType = 0;
    if (!CmdNumberParam(*pToken, 0, &lType))
        return kTokBadParam;
    // "No output option" is the whole byte: it goes whenever an option is chosen.
    BYTE b = BYTE(g_eng.bOutputBins & ~(kPrnOutSorted | kPrnOutGrouped | kPrnOutBins | kPrnOutNone));
    // Options 1, 2 and 16 replace one another because their bits were cleared above, while the
    // jogger bit survives: 0x05 followed by option 2 becomes 0x06. The default branch drops the
    // jogger too.
    switch (lType) {
    case 1: b |= kPrnOutSorted; break;
    case 2: b |= kPrnOutGrouped; break;
    case 16: {
        b |= kPrnOutBins;
        // One byte a bin, the first in the highest byte; a fifth and later bin have no room.
        DWORD dwMask = 0;
        // Parameter 0 is the option type, so the bins start at parameter 1. The test for a zero
        // count keeps the unsigned subtraction from wrapping round.
        const UINT cBins = std::min<UINT>(pToken->m_cParams > 0 ? pToken->m_cParams - 1 : 0, kOutMaxBins);
        for (UINT i = 0; i < cBins; ++i) {
            LONG lBin = 0;
            // Bins 3 and 1 give 0x03010000. A parameter that is no number leaves its byte 0, and
            // the later bins keep their places.
            if (CmdNumberParam(*pToken, i + 1, &lBin))
                dwMask |= DWORD(BYTE(lBin)) << (24 - 8 * i);
        }
        g_eng.dwBinMask = dwMask;
        break;
    }
    default:
        b = kPrnOutNone;
        g_eng.dwBinMask = 0;
        break;
    }
    g_eng.bOutputBins = b;
    return 0;
}

int OutputOptionsOffsetJogger(CQMToken* pToken)
{
    LONG l = 0;
    // A missing parameter, or one that is no number, counts as off. The other output bits are
    // kept, so sorted output 0x01 becomes 0x05 when the jogger is switched on.
    const bool fOn = CmdNumberParam(*pToken, 0, &l) && l == 1;
    g_eng.bOutputBins = BYTE(fOn ? g_eng.bOutputBins | kPrnOutJogger : g_eng.bOutputBins & ~kPrnOutJogger);
    return 0;
}

int PrintTextQuality(CQMToken* pToken)
{
    LONG l = 0;
    if (!CmdNumberParam(*pToken, 0, &l))
        return kTokBadParam;
    // The settings object is optional here: with none, or when it refuses the value, the quality
    // bits in the engine state are set all the same.
    if (IPrintJobSettings* p = PrnProgramSettings(); p != nullptr)
        (void)p->SetResolution(l);
    CmdSetQualityBits(kPrnTextQualityMask, 0, l);
    return 0;
}

int PrintGraphicsQuality(CQMToken* pToken)
{
    LONG l = 0;
    if (!CmdNumberParam(*pToken, 0, &l))
        return kTokBadParam;
    if (IPrintJobSettings* p = PrnProgramSettings(); p != nullptr)
        (void)p->SetResolution(l);
    // Quality 3 sets 0x30; the text quality in the low bits is not touched.
    CmdSetQualityBits(kPrnGraphicsQualityMask, kPrnGraphicsQualityShift, l);
    return 0;
}

int PrnSetCopiesProduct(CQMToken* pToken)
{
    // A call without parameters is accepted as a success that changes nothing.
    if (pToken->m_cParams == 0)
        return 0;
    if (pToken->m_cParams != 1 || !pToken->IsParamTypeU(0))
        return kTokBadParam;
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return kTokFailed;
    // Going through WORD before LONG keeps the count unsigned: 0xFFFF becomes 65535, not -1.
    return CmdAnswer(p->SetCopies(LONG(WORD(pToken->ParamValue(0)))));
}

// Sets the same setting as PrintSortOrder but stores no result, and a missing number is answered
// with kTokBadParam rather than kTokFailed.
int PrintCopiesBy(CQMToken* pToken)
{
    LONG l = 0;
    if (!CmdNumberParam(*pToken, 0, &l))
        return kTokBadParam;
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return kTokFailed;
    return CmdAnswer(p->SetSortOrder(l));
}
