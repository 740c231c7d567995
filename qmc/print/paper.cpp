// paper.cpp: form records, paper names and their orientation, the form lookups of the current
// settings object, the unprintable margins of a paper and the paper-size commands.
#include "print/paper.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/codepage.h"
#include "print/printsettings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

constexpr char kPaperLetterName[] = "Letter";
constexpr LONG kPaperQmuPerInch = 1200;

constexpr UINT kPaperParams = 13;         // PaperSizeAdd's parameters; PaperSizeResave has one more

// Precondition: parameter i has passed ParamIsString, since the pointer is read as 16-bit text
// without a further test.
std::string PaperParamAnsi(const CQMToken& tok, UINT i)
{
    return PrnAnsiFromWide(static_cast<LPCWSTR16>(tok.ParamPointer(i)));
}

// The parameter check shared by the three commands: parameter 0 a 16-bit text; for k = 0
// (PaperSizeAdd) or 1 (PaperSizeResave) at least k + 13 parameters, k + 1 to k + 4 measures 'W',
// k + 5, k + 6 and k + 8 integers 'I', k + 9 to k + 12 of kind 'X', and for k = 1 parameter 1 a
// 16-bit text too.
bool PaperParamsValid(const CQMToken& tok, UINT k)
{
    if (!tok.HasParam(0) || !tok.ParamIsString(0))
        return false;
    // The highest position read later is k + 12, so k + 13 parameters are needed: 13 for an add,
    // 14 for a resave.
    if (tok.m_cParams < k + kPaperParams)
        return false;
    if (k == 1 && (!tok.HasParam(1) || !tok.ParamIsString(1)))
        return false;
    for (UINT i = k + 1; i <= k + 4; ++i) {
        if (!tok.CheckParam(i, 'W', TRUE))
            return false;
    }
    for (UINT i : {k + 5, k + 6, k + 8}) {
        if (!tok.CheckParam(i, 'I', TRUE))
            return false;
    }
    for (UINT i = k + 9; i <= k + 12; ++i) {
        if (!tok.CheckParam(i, 'X', TRUE))
            return false;
    }
    return true;
}

// The record of PaperSizeAdd's parameters from position k + 1 on, named strName. Flags give
// landscape when their low two bits are 2 (fResave: when bit 1 is set).
PRNFORM PaperFromParams(const CQMToken& tok, UINT k, const std::string& strName, bool fResave)
{
    // The record starts zeroed, so the reserved bytes and lCallerValue, which no parameter
    // supplies, go out as 0.
    PRNFORM f{};
    PrnFormSetName(&f, strName);
    f.lWidth = tok.ParamValue(k + 1);
    f.lLength = tok.ParamValue(k + 2);
    f.lWidthAdjust = tok.ParamValue(k + 3);
    f.lLengthAdjust = tok.ParamValue(k + 4);
    const LONG lFlags = tok.ParamValue(k + 5);
    // The two tests differ for flags 3: an add gives portrait (3 & 3 is 3, not 2), a resave gives
    // landscape (bit 1 is set). Flags 2 mean landscape in both.
    const bool fLandscape = fResave ? (lFlags & 0x02) != 0 : (lFlags & 0x03) == 2;
    f.lOrientation = fLandscape ? kPrnLandscape : kPrnPortrait;
    // The casts cut the source to 16 bits and the type and use to 8, so a type parameter of 260 is
    // kept as 4.
    f.lLocation = WORD(tok.ParamValue(k + 6));
    f.lType = BYTE(tok.ParamValue(k + 7));
    f.bUse = BYTE(tok.ParamValue(k + 8));
    f.lReturnX = tok.ParamValue(k + 9);
    f.lReturnY = tok.ParamValue(k + 10);
    f.lMailX = tok.ParamValue(k + 11);
    f.lMailY = tok.ParamValue(k + 12);
    return f;
}

// Only an exact 0 counts as success; a positive HRESULT such as S_FALSE is answered as a failure
// too.
int PaperAnswer(HRESULT hr)
{
    return hr == 0 ? 0 : kTokFailed;
}

// Fills a paper-size command's parameters from position k on (k = 1 or 2: after the names).
void PaperFillParams(CQMToken& tok, UINT k, const PRNFORM& form)
{
    (void)tok.SetParamMeasure(k, form.lWidth);
    (void)tok.SetParamMeasure(k + 1, form.lLength);
    (void)tok.SetParamMeasure(k + 2, form.lWidthAdjust);
    (void)tok.SetParamMeasure(k + 3, form.lLengthAdjust);
    (void)tok.SetParamInteger(k + 4, form.lOrientation == kPrnLandscape ? kPrnLandscape : kPrnPortrait);
    (void)tok.SetParamInteger(k + 5, form.lLocation);
    (void)tok.SetParamInteger(k + 6, form.lType);
    (void)tok.SetParamInteger(k + 7, form.bUse);
    (void)tok.SetParamTypeX(k + 8, form.lReturnX);
    (void)tok.SetParamTypeX(k + 9, form.lReturnY);
    (void)tok.SetParamTypeX(k + 10, form.lMailX);
    (void)tok.SetParamTypeX(k + 11, form.lMailY);
}

// The length -1 makes the first call count the terminating zero as well, so the buffer holds its
// own terminator. When the conversion answers 0, one zero character remains and the name is sent
// as empty text.
std::u16string PaperWideName(const PRNFORM& form)
{
    const std::string s = PrnFormName(form);
    const int cch = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
    std::u16string w(size_t(std::max(cch, 1)), u'\0');
    if (cch > 0)
        (void)MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, reinterpret_cast<LPWSTR>(w.data()), cch);
    return w;
}

}  // namespace

// ---- Lookups ----

int PrnGetFormByIndex(LONG nIndex, PRNFORM* pOut)
{
    // A lookup can fail by its HRESULT or succeed with the found flag still 0; both become 0 here,
    // and any other flag value becomes 1.
    IPrintJobSettings* p = PrnProgramSettings();
    LONG fFound = 0;
    if (p == nullptr || p->GetFormByIndex(nIndex, pOut, &fFound) != 0)
        return 0;
    return fFound != 0 ? 1 : 0;
}

int PrnFindForm(const PRNFORM& form, PRNFORM* pOut)
{
    IPrintJobSettings* p = PrnProgramSettings();
    LONG fFound = 0;
    if (p == nullptr || p->FindForm(&form, pOut, &fFound) != 0)
        return 0;
    return fFound != 0 ? 1 : 0;
}

int PrnPrinterLacksForm(const PRNFORM& form, PRNFORM* pWork)
{
    *pWork = form;
    if (form.lType != kPrnPaperLabels) {
        if (form.szName[0] == 0) {
            char sz[64];
            // The division drops fractions: 10200 x 13200 gives "Generic 8 x 11 in", although the
            // width is 8.5 inches.
            std::snprintf(sz, sizeof sz, "Generic %d x %d in", int(form.lWidth / kPaperQmuPerInch),
                          int(form.lLength / kPaperQmuPerInch));
            PrnFormSetName(pWork, sz);
        }
    }
    // The work record is what was looked up; a found form replaces it.
    PRNFORM found{};
    // The search fills a separate record, so after a miss pWork still shows the name and sizes
    // that were looked up.
    if (PrnFindForm(*pWork, &found) == 0)
        return 1;
    *pWork = found;
    return 0;
}

int PrnMatchForm(PRNFORM* pForm)
{
    // The mark is remembered before stripping, because the strip removes it from the name. The
    // search then runs on the base paper, and pForm stays stripped even when nothing matches.
    const bool fLandscapeName = PrnIsLandscapeName(*pForm);
    if (fLandscapeName)
        PrnStripLandscapeName(pForm);
    IPrintJobSettings* p = PrnProgramSettings();
    PRNFORM found{};
    LONG fFound = 0;
    if (p == nullptr || p->MatchForm(pForm, &found, &fFound) != 0 || fFound == 0)
        return 0;
    pForm->lType = found.lType;
    // A stripped paper keeps the landscape orientation the strip gave it; otherwise the matched
    // form decides.
    if (!fLandscapeName)
        pForm->lOrientation = found.lOrientation;
    pForm->lWidth = found.lWidth;
    pForm->lLength = found.lLength;
    return 1;
}

void PrnGetPaperMargins(LPCSTR pszName, LONG lCallerValue, LONG lWidth, LONG lLength, BYTE bOrientation,
                        WORD awMargins[4])
{
    PRNFORM form{};
    PrnFormSetName(&form, pszName != nullptr ? pszName : "");
    form.lWidth = lWidth;
    form.lLength = lLength;
    // The page record's byte uses 1 for landscape while the form record uses 2, so the value is
    // translated, not copied. Any byte other than 1 means portrait.
    form.lOrientation = bOrientation == 1 ? kPrnLandscape : kPrnPortrait;
    form.lCallerValue = lCallerValue;
    if (form.szName[0] == 0) {
        // The sizes are turned back to the upright paper before Letter is looked up: 13200 x 10200
        // becomes 10200 x 13200. The orientation field stays landscape.
        if (form.lOrientation == kPrnLandscape)
            std::swap(form.lWidth, form.lLength);
        PrnFormSetName(&form, kPaperLetterName);
    } else if (PrnIsLandscapeName(form)) {
        PrnStripLandscapeName(&form);
    }
    // A failed search leaves the found record empty; the margins are then asked for that.
    PRNFORM found{};
    (void)PrnFindForm(form, &found);
    LONG al[4] = {};
    IPrintJobSettings* p = PrnProgramSettings();
    // A failed call may have written some of the values, so all four are cleared again.
    if (p == nullptr || p->GetUnprintableMargins(al, &found) != 0)
        std::fill(al, al + 4, 0);
    // The settings object answers left, top, right, bottom, and the middle two change places here:
    // 300, 200, 310, 250 becomes 300, 310, 200, 250.
    awMargins[0] = WORD(al[0]);
    awMargins[1] = WORD(al[2]);
    awMargins[2] = WORD(al[1]);
    awMargins[3] = WORD(al[3]);
}

// ---- Papers for the paper-size code and the window data ----

namespace {

// PAPERDEF is filled by position and has the height before the width; both are LONG, so the
// compiler would not notice an exchange.
PAPERDEF PaperDefOf(const PRNFORM& f)
{
    return {PrnFormName(f), f.lLength, f.lWidth, BYTE(f.lType), BYTE(f.lOrientation)};
}

// The type stays 0, which is not an envelope, so the landscape rules judge such a record by its
// name alone.
PRNFORM PaperNamed(const std::string& strName)
{
    PRNFORM f{};
    PrnFormSetName(&f, strName);
    return f;
}

}  // namespace

bool PrnFindPaperByName(const std::string& strName, BOOL fLabels, PAPERDEF* pDef)
{
    PRNFORM f = PaperNamed(strName);
    if (strName.empty() || PrnMatchForm(&f) == 0)
        return false;
    // The type is known only after PrnMatchForm has copied it from the matched form, so this test
    // must follow the match.
    if (fLabels && f.lType != kPrnPaperLabels)
        return false;
    *pDef = PaperDefOf(f);
    // Matching may have stripped the landscape word from f, so the definition gets back the name
    // the caller asked for.
    pDef->strName = strName;
    return true;
}

// The list is one static vector: the next call empties and refills it, so elements and iterators
// from an earlier call must not be kept. The walk ends at the first index that answers 0, and
// without a settings object the list is empty.
const std::vector<PAPERDEF>& PrnPaperList()
{
    static std::vector<PAPERDEF> s_papers;
    s_papers.clear();
    PRNFORM f{};
    for (LONG i = 0; PrnGetFormByIndex(i, &f) != 0; ++i)
        s_papers.push_back(PaperDefOf(f));
    return s_papers;
}

std::string PrnPaperNameForSize(LONG lWidth, LONG lHeight, BYTE bOrientation)
{
    PRNFORM f{};
    f.lWidth = lWidth;
    f.lLength = lHeight;
    f.lOrientation = bOrientation;
    PRNFORM found{};
    // The search may answer a form lying the other way, so its orientation is compared as well
    // before its name is used.
    if (PrnFindForm(f, &found) == 0 || found.lOrientation != LONG(bOrientation))
        return {};
    return PrnFormName(found);
}

bool PrnIsLandscapeName(const std::string& strName)
{
    return PrnIsLandscapeName(PaperNamed(strName));
}

std::string PrnStripLandscapeName(const std::string& strName)
{
    // The sizes are 0 here, so the swap done by the strip has no effect and only the name matters.
    PRNFORM f = PaperNamed(strName);
    PrnStripLandscapeName(&f);
    return PrnFormName(f);
}

std::string PrnAppendLandscapeName(const std::string& strName)
{
    PRNFORM f = PaperNamed(strName);
    // PrnAddLandscapeName ignores a record that is not landscape, so the orientation must be set
    // first. "Letter" then becomes "Letter Landscape".
    f.lOrientation = kPrnLandscape;
    PrnAddLandscapeName(&f);
    return PrnFormName(f);
}

void PrnPaperMetrics(LPCSTR pszForm, WORD awMetrics[8])
{
    WORD aw[4] = {};
    PrnGetPaperMargins(pszForm, 0, 0, 0, /*bOrientation=*/0, aw);
    // One portrait query serves both halves: margins 1, 2, 3, 4 give 1, 2, 3, 4, 3, 4, 2, 1.
    const WORD awAll[8] = {aw[0], aw[1], aw[2], aw[3], aw[2], aw[3], aw[1], aw[0]};
    std::copy(awAll, awAll + 8, awMetrics);
}

// ---- Sending the commands ----

int PrnSendPaperSizeAdd(const PRNFORM& form)
{
    CQMToken tok(kCmdPaperSizeAdd);
    if (tok.SetParamCount(kPaperParams) == 0)
        return 0;
    // The text is held in a local so that the pointer given to the token stays valid until Send
    // has returned.
    const std::u16string name = PaperWideName(form);
    (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str()));
    // The orientation travels as 2 or 1, which PaperFromParams reads back as landscape or
    // portrait.
    PaperFillParams(tok, 1, form);
    return tok.Send() == 0 ? 1 : 0;
}

int PrnSendPaperSizeResave(const PRNFORM& form)
{
    CQMToken tok(kCmdPaperSizeResave);
    if (tok.SetParamCount(kPaperParams + 1) == 0)
        return 0;
    // The same name goes out as old and new name, which leads PaperSizeResave to its ReplaceForm
    // branch. The second name moves the other parameters up by one, hence position 2 below.
    const std::u16string name = PaperWideName(form);
    (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str()));
    (void)tok.SetParamString(1, reinterpret_cast<LPCWSTR16>(name.c_str()));
    PaperFillParams(tok, 2, form);
    return tok.Send() == 0 ? 1 : 0;
}

// ---- Commands ----

int PaperSizeAdd(CQMToken* pToken)
{
    if (!PaperParamsValid(*pToken, 0))
        return kTokBadParam;
    const PRNFORM form = PaperFromParams(*pToken, 0, PaperParamAnsi(*pToken, 0), /*fResave=*/false);
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return kTokFailed;
    return PaperAnswer(p->AddForm(1, &form));
}

int PaperSizeResave(CQMToken* pToken)
{
    if (!PaperParamsValid(*pToken, 1))
        return kTokBadParam;
    const std::string strOld = PaperParamAnsi(*pToken, 0);
    const std::string strNew = PaperParamAnsi(*pToken, 1);
    const PRNFORM form = PaperFromParams(*pToken, 1, strNew, /*fResave=*/true);
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return kTokFailed;
    // The comparison is exact, so a change of letter case alone also counts as a new name.
    if (strOld != strNew) {
        // The old form goes first; if it cannot be deleted, the new one is not added beside it.
        if (p->DeleteForm(strOld.c_str()) != 0)
            return kTokFailed;
        return PaperAnswer(p->AddForm(1, &form));
    }
    return PaperAnswer(p->ReplaceForm(strOld.c_str(), &form));
}

int PaperSizeDelete(CQMToken* pToken)
{
    if (!pToken->HasParam(0) || !pToken->ParamIsString(0))
        return kTokBadParam;
    IPrintJobSettings* p = PrnProgramSettings();
    if (p == nullptr)
        return kTokFailed;
    // The temporary string lives until the whole statement ends, so its pointer holds throughout
    // DeleteForm.
    return PaperAnswer(p->DeleteForm(PaperParamAnsi(*pToken, 0).c_str()));
}
