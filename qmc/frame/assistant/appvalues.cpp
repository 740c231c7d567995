// appvalues.cpp: the application interface's operations on values, macros and the panel: the
// walk over style names, reading and setting attributes and special values, running commands
// and macros, placing the docker, the saved state, holding the display and the closing notice.
#include "frame/assistant/internal.h"

#include "cmdnumbers.h"
#include "codes/elementseams.h"
#include "core/appvariables.h"
#include "commands/selqueries.h"
#include "core/catalogue.h"
#include "core/exec.h"
#include "core/linkwnd.h"
#include "core/token.h"
#include "display/driver/update.h"
#include "docwnd/caretrelease.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/nametable.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/tokenparam.h"
#include "format/cursorvalues.h"
#include "format/fmtstate.h"
#include "format/fonts/fontcmds.h"
#include "frame/assistant/vanteldocker.h"
#include "objects/pvarseams.h"
#include "objects/seams.h"
#include "objects/shellseams.h"
#include "platform/afx/winapp.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/maker/wmac/wmacparse.h"
#include "platform/win/atom.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// The answer blocks' sizes.
constexpr size_t kMarkerAnswer = 35;
// These sizes count the ending zero, and VantelGiveText cuts a text that does not fit.
constexpr size_t kSizeAnswer = 32;
// The sixteen readable names, each with its space, come to 204 bytes, so a selection with every
// bit set still fits.
constexpr size_t kAppearanceAnswer = 256;
constexpr size_t kColorAnswer = 35;
constexpr size_t kStyleAnswer = 22;
constexpr size_t kTabAnswer = 6;
constexpr int kPVarMax = 127;
constexpr WORD kHiddenTextCode = 0x42D4;
constexpr WORD kStyleQuery = 0x4162;
constexpr int kStyleNameChars = 43;

// The attribute numbers of the attribute table.
enum : int {
    // GetValue and SetValue switch on what kVantelAttributeNames.Find returns, so these numbers
    // must agree with that table. They are not consecutive: 22 and 27 have no case here.
    kAttrFontFace = 21,
    kAttrFontSize = 23,
    kAttrAppearance = 24,
    kAttrColor = 25,
    kAttrStyle = 26,
    kAttrTab = 28,
};
// The marker and notice commands.
enum : int {
    // These must agree with the numbers kVantelCommandNames.Find returns. GetValue answers only
    // the first; SetValue handles the other four.
    kValGetInspt = 1,
    kValSetInspt = 2,
    kValNotifyOff = 3,
    kValNotifyOn = 4,
    kValClearMark = 5,
};

// The appearance table's reading bit and setting command, in the table's order.
struct APPEARANCE {
    // Written out by GetValue exactly as spelled here, and matched without regard to case by
    // SendAppearance, so a changed spelling alters both directions.
    const char* pszName;
    DWORD dwBit;      // 0: not read
    WORD wCommand;
};
// The order decides the order of the names GetValue returns: bits 0x1100 give "FontItalics
// FontBold ", italics first. The last two rows have no bit, so they can be set but are never
// reported.
constexpr APPEARANCE kAppearances[] = {
    {"FontExtraLarge", 0x0001, 0x8234}, {"FontVeryLarge", 0x0002, 0x8233},  {"FontLarge", 0x0004, 0x8232},
    {"FontSmall", 0x0008, 0x822B},      {"FontFine", 0x0010, 0x822A},       {"FontSuperscrip", 0x0020, 0x8228},
    {"FontSubscrip", 0x0040, 0x8229},   {"FontOutline", 0x0080, 0x8225},    {"FontItalics", 0x0100, 0x8222},
    {"FontShadow", 0x0200, 0x8226},     {"FontRedline", 0x0400, 0x8223},    {"FontDoubleUnderline", 0x0800, 0x8221},
    {"FontBold", 0x1000, 0x821F},       {"FontStrikeout", 0x2000, 0x8224},  {"FontUnderline", 0x4000, 0x8220},
    {"FontSmallCaps", 0x8000, 0x8227},  {"FontReset", 0, kCmdAttributeNormal}, {"FontHidden", 0, kCmdFontHiddenToggle},
};

bool ValIsEmpty(LPCSTR psz)
{
    return psz == nullptr || *psz == 0;
}

int Send(CQMToken& tok)
{
    return tok.Send();
}

// The style in effect asked with one integer parameter 1: a text as it is, an enumeration value
// as the built-in name it indexes; empty when the query gives nothing.
std::u16string QueryStyleName1()
{
    std::u16string str;
    TOKENPARAM arg;
    arg.SetInteger(1, 0);
    int cCells = 0;
    // The answer is an array that this function must give back with EngParamArrayFree. The name is
    // therefore copied into str before the array goes.
    TOKENPARAM* pCells = TokRunEnvQuery(kStyleQuery, &arg, 1, &cCells);
    arg.Release();
    if (pCells == nullptr)
        return str;
    if (cCells > 0 && pCells[0].dwType == kTpString && pCells[0].GetPointer() != nullptr) {
        str = reinterpret_cast<const char16_t*>(pCells[0].GetPointer());
    } else if (cCells > 0 && pCells[0].IsIntType()) {
        // The name table has to be loaded before the enumeration value can be looked up in it.
        EngLoadNameTable();
        if (LPCSTR psz = EngGetCachedString(pCells[0].GetByte()); psz != nullptr)
            str = VantelWiden(psz);
    }
    EngParamArrayFree(pCells);
    return str;
}

std::u16string QueryStyleName2()
{
    // The buffer starts as zeros, so a query that writes nothing yields an empty name.
    WCHAR16 awz[kStyleNameChars] = {};
    EngQueryStringParam(awz, kStyleNameChars);
    return reinterpret_cast<const char16_t*>(awz);
}

// A system variable's value token, evaluated; the token keeps the result block.
bool EvalVariable(CQMToken& tok)
{
    return CmdEvalAppEnvVariable(&tok) == 0 && tok.m_pResult != nullptr;
}

// Call it only after EvalVariable returned true, since m_pResult is read without a test. The bytes
// are joined low byte first: B0 04 00 00 gives 1200.
LONG ResultLong(const CQMToken& tok)
{
    const BYTE* p = tok.m_pResult + kTokResultValueAt;
    return LONG(DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24);
}

// The next statement of the text parsed by the macro library; null when nothing parses.
BYTE* ParseStatement(LPCSTR* ppsz)
{
    WmacSetCommandResolver(&TokNameToNumber);
    BYTE abWork[64] = {};
    return WmacTokenFromAnsi(AfxGetInstanceHandle(), GlobalFindAtomA(kTokAppAtomName), abWork, ppsz);
}

// A token with the record's command number and, with fParams, its parameters; trailing
// parameters not given are left off for product commands.
void TokenFromRecord(const BYTE* pRecord, bool fParams, CQMToken& tok)
{
    tok.TokSetId(WmacRecordNumber(pRecord));
    if (!fParams)
        return;
    // Only the trailing run is dropped. With four cells of which just the second is given, the
    // count becomes 2 and the first cell is skipped below, so the second keeps its position. From
    // number 0x8000 on, the count stays as recorded.
    DWORD cCells = WmacRecordCount(pRecord);
    auto notGiven = [&](DWORD i) { return (WmacRecordCell(pRecord, i)[5] & kWmacCellNotGiven) != 0; };
    if (WmacRecordNumber(pRecord) < 0x8000)
        while (cCells > 0 && notGiven(cCells - 1))
            --cCells;
    // With no cells left, or when the parameter array cannot be set up, the token goes out with
    // its number alone.
    if (cCells == 0 || tok.SetParamCount(cCells) == 0)
        return;
    for (DWORD i = 0; i < cCells; ++i) {
        if (notGiven(i))
            continue;
        const BYTE* pCell = WmacRecordCell(pRecord, i);
        // A cell holds its type in the first two bytes, low byte first, and its value from byte 8:
        // a pointer for text, otherwise a 32-bit integer.
        const DWORD dwType = DWORD(pCell[0]) | DWORD(pCell[1]) << 8;
        if (dwType == kWmacCellText) {
            const WCHAR16* pwz = nullptr;
            // Copied bytewise because the record is a plain byte block, with no promise that the
            // pointer in it is aligned.
            std::memcpy(&pwz, pCell + 8, sizeof pwz);
            (void)tok.SetParamString(i, pwz);
        } else {
            const LONG l = LONG(DWORD(pCell[8]) | DWORD(pCell[9]) << 8 | DWORD(pCell[10]) << 16 | DWORD(pCell[11]) << 24);
            (void)tok.SetParamInteger(i, l);
        }
    }
}

// Playing or running commands is refused while this is true, so a component called from a running
// macro cannot start another one inside it.
bool MacroBusy()
{
    return MacState() != 0 || MacPlayBusyFlag();
}

// Reads a decimal marker number; 0 for an empty or zero value.
WORD MarkerNumber(LPCSTR pszValue)
{
    if (ValIsEmpty(pszValue))
        return 0;
    // Text that does not begin with a number also gives 0, which SetValue refuses.
    return WORD(std::strtoul(pszValue, nullptr, 10) & 0xFFFF);
}

// The end steps of the attribute path: box editing and the selection ended, back to the
// marker, the display released, the focus to the view, one caret hold given back.
void EndAttributeStep(const CVantelManager& m, BYTE hMarker)
{
    // Box editing and the selection are ended before the return to the marker, so that they are
    // closed where the work was done. The display is released only after the cursor is back, which
    // keeps the move inside the hold.
    VantelEndBoxEditing();
    VantelEndSelection();
    EngMarkReturn(hMarker);
    FmtRefreshAtCursor(0);
    VantelReleaseDisplay(m);
    VantelFocusView();
    (void)EngCaretHoldRelease();
}

// Sends one appearance name's commands; false for an unknown name.
bool SendAppearance(const char* pszName)
{
    for (const APPEARANCE& a : kAppearances) {
        if (strcasecmp(a.pszName, pszName) != 0)
            continue;
        if (a.wCommand == kCmdFontHiddenToggle) {
            // At a hidden-text code the hidden text is switched off, else toggled.
            const bool fAtHidden = EngSkipForwardWhile() == kHiddenTextCode;
            if (fAtHidden) {
                CQMToken tok(kCmdHiddenText);
                (void)tok.SetParamCount(1);
                (void)tok.SetParamInteger(0, 0);
                (void)Send(tok);
                return true;
            }
        }
        CQMToken tok(a.wCommand);
        (void)Send(tok);
        return true;
    }
    return false;
}

// Depth-first walk. A named element in use is reported and its children are not visited. A named
// element code that is not in use is passed over together with its children. Other nodes, such as
// unnamed ones, are only passed through to their children.
void WalkStyleNames(CVantelManager& m, std::vector<std::unique_ptr<STYELEMENT>>& nodes, LONG lValue)
{
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    for (auto& p : nodes) {
        const int cch = StyTreeReadName(p.get(), m.nameBuffer.get(), kVantelNameChars);
        // An element counts as in use when the prefix area holds at least one packet under its id.
        // Without a prefix area nothing is in use, and no name is reported.
        const bool fInUse = pArea != nullptr && getPrefixCount(pArea, p->wPacketId) != 0;
        if (cch > 0 && fInUse) {
            // The name is taken out of the shared nameBuffer before the component is called,
            // because the next node read overwrites that buffer.
            const std::string strName = VantelNarrow(m.nameBuffer.get());
            // The guard is on while the component runs its callback. It is switched off again only
            // if it was off before, so a guard set further out stays in force.
            const BOOL fWasOn = m.MacroGuard(TRUE);
            m.component.pServer->AddStyleName(strName.c_str(), lValue);
            if (!fWasOn)
                m.MacroGuard(FALSE);
            continue;
        }
        if (cch > 0 && StyTreeIsElementCode(p->wCode))
            continue;
        WalkStyleNames(m, p->children, lValue);
    }
}

}  // namespace

// ---- Style names ----

HRESULT CAppInterface::ListStyleNames(LPCSTR pszName, LONG lValue)
{
    CVantelManager* pManager = VantelReadyManager();
    if (pManager == nullptr || !StyTreeExists())
        return E_FAIL;
    (void)StyTreeRefresh();
    // An empty name starts at the top of the tree. A given name lists what lies below that
    // element, not the element itself. lValue goes unchanged to each AddStyleName call.
    if (ValIsEmpty(pszName)) {
        WalkStyleNames(*pManager, StyTreeTopNodes(), lValue);
        return S_OK;
    }
    const std::u16string name = VantelWiden(pszName);
    STYELEMENT* pNode = StyTreeFindByName(reinterpret_cast<const WCHAR16*>(name.c_str()), int(name.size()));
    if (pNode == nullptr)
        return E_FAIL;
    WalkStyleNames(*pManager, pNode->children, lValue);
    return S_OK;
}

// ---- Reading values ----

HRESULT CAppInterface::GetValue(LPCSTR pszName, LPCSTR pszAttribute, LPSTR* ppszText)
{
    if (ppszText == nullptr)
        return E_POINTER;
    *ppszText = nullptr;
    // The order matters from here on: the marker command is answered before any hold is taken, and
    // once the hold and the marker exist, each way out must release the one and end the other.
    CVantelManager* pManager = VantelReadyManager();
    if (pManager == nullptr)
        return E_FAIL;
    CVantelManager& m = *pManager;
    // 1. A marker command without an element: only ".GetInspt" answers, and nothing else runs.
    if (ValIsEmpty(pszName) && pszAttribute != nullptr && pszAttribute[0] == '.') {
        if (kVantelCommandNames.Find(pszAttribute) != kValGetInspt)
            return E_FAIL;
        const BYTE h = VantelSaveMarker();
        // A handle without a slot means no marker was saved, so there is nothing to hand out.
        if (EngMarkSlot(h) == nullptr)
            return E_FAIL;
        // The marker now belongs to the component. It stays until SetValue gets the number back,
        // and the set is what lets SetValue tell handed-out markers from others.
        m.handedMarkers.insert(h);
        return VantelGiveText(std::to_string(h), kMarkerAnswer, ppszText);
    }
    // 2. The hold and the marker.
    HRESULT hr = E_FAIL;
    VantelHoldDisplay(m);
    const BYTE hMarker = VantelSaveMarker();
    // 3. The element, entered for editing.
    if (!ValIsEmpty(pszName)) {
        if (!StyTreeExists() || EditElement(pszName) != S_OK) {
            VantelReleaseDisplay(m);
            VantelFocusView();
            // The marker is only freed here, so the cursor is not moved back as it is on the later
            // ways out.
            EngMarkFree(hMarker);
            return E_FAIL;
        }
        // For this code the cursor is tried at the first text after the codes. The new place is
        // kept if it still lies in the region of the element's own packet; otherwise the second
        // marker takes the cursor back.
        if (const auto* pElement = static_cast<const STYELEMENT*>(m.currentElement);
            pElement != nullptr && pElement->wCode == 0x60D4) {
            const BYTE hText = VantelSaveMarker();
            (void)FmtSkipCodesToText();
            if (FmtCurrentRegionId() == pElement->wPacketId)
                EngMarkFree(hText);
            else
                EngMarkReturn(hText);
            FmtRefreshAtCursor(0);
        }
    }
    // 4. and 5. A system variable or a persistent macro variable.
    if (pszAttribute != nullptr && (pszAttribute[0] == '?' || pszAttribute[0] == '!')) {
        if (pszAttribute[0] == '?') {
            // Parsing moves the pointer it is given, so a copy is used. Only the command number is
            // needed from the record, which can be freed before the variable is evaluated.
            LPCSTR p = pszAttribute;
            if (BYTE* pRecord = ParseStatement(&p); pRecord != nullptr) {
                CQMToken tok(WmacRecordNumber(pRecord));
                WmacTokenFree(pRecord);
                if (EvalVariable(tok))
                    hr = VantelFormatValue(tok.m_pResult, ppszText);
            }
        } else {
            // The macro state is set to playing for the read and put back afterwards, whether or
            // not the server could be started.
            const WORD wWas = MacState();
            MacSetState(kMacPlaying);
            if (MacEnsureServer()) {
                const std::u16string name = VantelWiden(pszAttribute + 1).substr(0, kVantelNameChars);
                // One unit more than the limit passed to MacPVarGet, so a value of 127 units still
                // ends in a zero.
                WCHAR16 awz[kPVarMax + 1] = {};
                if (MacPVarGet(reinterpret_cast<const WCHAR16*>(name.c_str()), awz, kPVarMax) >= 0)
                    hr = VantelGiveText(VantelNarrow(awz), 0, ppszText);
            }
            MacSetState(wWas);
        }
        // This path ends without EndAttributeStep: box editing, the selection and the caret hold
        // are left alone.
        EngMarkReturn(hMarker);
        FmtRefreshAtCursor(0);
        VantelReleaseDisplay(m);
        VantelFocusView();
        return hr;
    }
    // 6. The attributes.
    switch (kVantelAttributeNames.Find(pszAttribute)) {
    case kAttrFontFace: {
        CQMToken tok(kCmdEnvFont);
        // The result must reach past the data offset and be marked as wide text before its bytes
        // are read as a string.
        if (EvalVariable(tok) && tok.m_cbResult > kTokResultDataAt) {
            const BYTE* pResult = tok.m_pResult;
            const DWORD dwKind = DWORD(pResult[kTokResultKindAt]) | DWORD(pResult[kTokResultKindAt + 1]) << 8;
            if (dwKind == kTokResultWideText)
                hr = VantelGiveText(VantelNarrow(reinterpret_cast<const WCHAR16*>(pResult + kTokResultDataAt)), 0,
                                    ppszText);
        }
        break;
    }
    case kAttrFontSize: {
        CQMToken tok(kCmdEnvFontSize);
        if (EvalVariable(tok)) {
            // 1/1200 inch to points: 72 / 1200 = 3 * 0.02.
            const double dPoints = double(ResultLong(tok)) * 3 * 0.02;
            char sz[kSizeAnswer] = {};
            if (WmacFloattoStringAZ(dPoints, kTokResultReal, sz, sizeof sz) > 0)
                hr = VantelGiveText(sz, kSizeAnswer, ppszText);
        }
        break;
    }
    case kAttrAppearance: {
        // The attributes are read at the saved mark, so the cursor is placed there first.
        FmtGotoSavedMark();
        const DWORD dwAttrs = EdtGetSelectionAttrs();
        std::string str;
        for (const APPEARANCE& a : kAppearances)
            if (a.dwBit != 0 && (dwAttrs & a.dwBit) != 0)
                str += std::string(a.pszName) + " ";
        hr = VantelGiveText(str, kAppearanceAnswer, ppszText);
        break;
    }
    case kAttrColor: {
        // Three decimal numbers separated by spaces, the same form SetValue reads back: "255 0 0".
        BYTE ab[3] = {};
        FmtCurrentColor(ab);
        hr = VantelGiveText(std::to_string(ab[0]) + " " + std::to_string(ab[1]) + " " + std::to_string(ab[2]),
                            kColorAnswer, ppszText);
        break;
    }
    case kAttrStyle: {
        // The second query is asked only when the first gives no name.
        std::u16string name = QueryStyleName1();
        if (name.empty())
            name = QueryStyleName2();
        hr = VantelGiveText(VantelNarrow(reinterpret_cast<const WCHAR16*>(name.c_str())), kStyleAnswer, ppszText);
        break;
    }
    case kAttrTab: {
        // The flag is read from the manager's current element, the one SetValue changes. Without a
        // current element the answer is "False".
        const auto* pElement = static_cast<const STYELEMENT*>(m.currentElement);
        const bool fTab = pElement != nullptr && (pElement->wFlags & kStyElementTab) != 0;
        hr = VantelGiveText(fTab ? "True" : "False", kTabAnswer, ppszText);
        break;
    }
    default:
        break;
    }
    // Every attribute case comes here, including failed ones and an unknown attribute, so the hold
    // and the marker are always ended.
    EndAttributeStep(m, hMarker);
    return hr;
}

// ---- Setting values ----

HRESULT CAppInterface::SetValue(LPCSTR pszName, LPCSTR pszAttribute, LPCSTR pszValue)
{
    CVantelManager* pManager = VantelReadyManager();
    if (pManager == nullptr)
        return E_FAIL;
    CVantelManager& m = *pManager;
    // 1. A persistent macro variable; the element name is not used.
    if (pszAttribute != nullptr && pszAttribute[0] == '!') {
        if (!MacEnsureServer())
            return E_FAIL;
        // The name is taken without its leading '!'. A null value becomes an empty text of length
        // 0.
        const std::u16string name = VantelWiden(pszAttribute + 1);
        const std::u16string value = VantelWiden(pszValue);
        return MacPVarSet(reinterpret_cast<const WCHAR16*>(name.c_str()), reinterpret_cast<const WCHAR16*>(value.c_str()),
                          int(value.size()))
                   ? S_OK
                   : E_FAIL;
    }
    // 2. The marker and notice commands.
    if (ValIsEmpty(pszName) && pszAttribute != nullptr && pszAttribute[0] == '.') {
        switch (kVantelCommandNames.Find(pszAttribute)) {
        case kValSetInspt:
        case kValClearMark: {
            // Only a marker this interface handed out and has not had back is touched.
            const WORD wMark = MarkerNumber(pszValue);
            // Erasing from the set is both the test and the handing back: a second call with the
            // same number fails, because the marker may meanwhile serve another purpose.
            if (wMark == 0 || m.handedMarkers.erase(wMark) == 0)
                return E_FAIL;
            if (kVantelCommandNames.Find(pszAttribute) == kValSetInspt)
                EngMarkReturn(BYTE(wMark));
            else
                EngMarkFree(BYTE(wMark));
            return S_OK;
        }
        case kValNotifyOff:
            // Switching to the state already in force is reported as E_FAIL, so the component can
            // tell whether its call changed anything.
            if (!m.notify)
                return E_FAIL;
            m.notify = FALSE;
            return S_OK;
        case kValNotifyOn:
            if (m.notify)
                return E_FAIL;
            m.notify = TRUE;
            return S_OK;
        default:
            return E_FAIL;
        }
    }
    // 3. The hold and the element.
    HRESULT hr = E_FAIL;
    VantelHoldDisplay(m);
    // Stands for no marker. It is replaced only when an element is named, and the end step uses it
    // only in that case.
    BYTE hMarker = kEngMarkSlots;
    const bool fElement = !ValIsEmpty(pszName);
    if (fElement) {
        if (!StyTreeExists()) {
            VantelReleaseDisplay(m);
            return E_FAIL;
        }
        hMarker = VantelSaveMarker();
        if (FrmVantelEditNamedElement(pszName) != S_OK) {
            VantelReleaseDisplay(m);
            EngMarkReturn(hMarker);
            FmtRefreshAtCursor(0);
            // A result of 1 is S_FALSE, which passes a SUCCEEDED test. A caller must compare with
            // S_OK to see that the element was not entered.
            return 1;
        }
        // Entering the element already counts as success, so a known element with an unknown
        // attribute gives S_OK, while an unknown attribute without an element gives E_FAIL.
        hr = S_OK;
    }
    // 4. The attribute.
    switch (kVantelAttributeNames.Find(pszAttribute)) {
    case kAttrFontFace: {
        if (pszValue == nullptr) {
            hr = E_FAIL;
            break;
        }
        // The wide text must outlive the Send below, since the parameter is set from its buffer.
        const std::u16string face = VantelWiden(pszValue);
        CQMToken tok(kCmdFont);
        (void)tok.SetParamCount(8);
        (void)tok.SetParamString(0, reinterpret_cast<const WCHAR16*>(face.c_str()));
        (void)tok.SetParamU16(1, 0);
        for (UINT i = 2; i < 7; ++i)
            (void)tok.SetParamEnum(i, 0);
        (void)tok.SetParamInteger(7, 0);
        hr = Send(tok) == 0 ? S_OK : E_FAIL;
        break;
    }
    case kAttrFontSize: {
        if (pszValue == nullptr) {
            hr = E_FAIL;
            break;
        }
        // Points to 1/1200 inch in integer arithmetic: 1200 / 72 = 50 / 3.
        const LONG lPoints = std::strtol(pszValue, nullptr, 10);
        // The multiplication comes first so that the division loses as little as possible: 12
        // gives 600 / 3 = 200, and 11 gives 550 / 3 = 183, which GetValue reads back as 10.98.
        CQMToken tok(kCmdFontSize);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamMeasure(0, LONG(SHORT(lPoints)) * 50 / 3);
        (void)FontSize(&tok);
        hr = S_OK;
        break;
    }
    case kAttrAppearance: {
        if (ValIsEmpty(pszValue)) {
            hr = S_OK;
            break;
        }
        hr = S_OK;
        // Names are sent one at a time in the order given, so "FontBold FontItalics" sends two
        // commands. An unknown name stops the list, but the names before it have already taken
        // effect.
        std::string strList(pszValue);
        size_t iStart = 0;
        while (iStart <= strList.size()) {
            const size_t iSpace = strList.find(' ', iStart);
            const std::string strName = strList.substr(iStart, iSpace == std::string::npos ? std::string::npos : iSpace - iStart);
            if (!SendAppearance(strName.c_str())) {
                hr = E_FAIL;
                break;
            }
            if (iSpace == std::string::npos)
                break;
            iStart = iSpace + 1;
        }
        break;
    }
    case kAttrColor: {
        if (pszValue == nullptr) {
            hr = E_FAIL;
            break;
        }
        int r = 0;
        int g = 0;
        int b = 0;
        // Both tests must hold: at least two spaces, and three numbers read. "10 20" fails the
        // first, and "10 20 x" passes it but yields only two numbers.
        if (std::count(pszValue, pszValue + std::strlen(pszValue), ' ') >= 2
            && std::sscanf(pszValue, "%d %d %d", &r, &g, &b) == 3) {
            // The three colour parts go into parameters 1 to 3; parameter 0 is left unset.
            CQMToken tok(kCmdTextColor);
            (void)tok.SetParamCount(4);
            (void)tok.SetParamEnum(1, r);
            (void)tok.SetParamEnum(2, g);
            (void)tok.SetParamEnum(3, b);
            (void)Send(tok);
            hr = S_OK;
        }
        break;
    }
    case kAttrStyle: {
        if (pszValue == nullptr) {
            hr = E_FAIL;
            break;
        }
        const std::u16string value = VantelWiden(pszValue);
        const bool fInEffect = value == QueryStyleName1() && value == QueryStyleName2();
        CQMToken tok(fInEffect ? kCmdStyleSystemOn : kCmdStyleOff);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamString(0, reinterpret_cast<const WCHAR16*>(value.c_str()));
        (void)Send(tok);
        hr = S_OK;
        break;
    }
    case kAttrTab:
        if (auto* pElement = static_cast<STYELEMENT*>(m.currentElement); pElement != nullptr) {
            // Only a leading capital 'T' sets the flag, which fits the "True" that GetValue
            // returns. Anything else, "true" and null included, clears it.
            if (pszValue != nullptr && pszValue[0] == 'T')
                pElement->wFlags |= kStyElementTab;
            else
                pElement->wFlags &= WORD(~kStyElementTab);
        }
        hr = S_OK;
        break;
    default:
        break;
    }
    // 5. The end.
    VantelEndBoxEditing();
    VantelEndSelection();
    VantelReleaseDisplay(m);
    VantelFocusView();
    (void)EngCaretHoldRelease();
    // The cursor goes back only if an element was entered. Without one, the change was made at the
    // cursor and it stays there.
    if (fElement) {
        EngMarkReturn(hMarker);
        FmtRefreshAtCursor(0);
    }
    return hr;
}

// ---- Macros and commands ----

HRESULT CAppInterface::PlayMacroFile(LPCSTR pszFileAndArgs)
{
    if (pszFileAndArgs == nullptr || MacroBusy())
        return E_FAIL;
    // The file is the text up to its first space; what follows are the macro's arguments. (Taken
    // whole, a text with arguments would name no file and have no ".qxm" extension.)
    const char* pszSpace = std::strchr(pszFileAndArgs, ' ');
    const std::string strFile = pszSpace != nullptr ? std::string(pszFileAndArgs, pszSpace) : std::string(pszFileAndArgs);
    // The extension is looked for in the name part alone, so a dot in a folder name is not taken
    // for one. The comparison ignores case.
    std::string strName;
    WfsPathSplit(strFile.c_str(), nullptr, &strName);
    const size_t iDot = strName.rfind('.');
    const std::string strExt = iDot == std::string::npos ? std::string() : strName.substr(iDot);
    const bool fMacroFile = strcasecmp(strExt.c_str(), ".qxm") == 0;
    // Both flags are saved, set for the playback and put back after it, so that macros started in
    // other ways find them as they were.
    const BOOL fWasOrigin = MacPlayOriginFlag();
    const BOOL fWasList = MacMenuListFlag();
    MacSetPlayOriginFlag(TRUE);
    MacSetMenuListFlag(FALSE);
    if (fMacroFile) {
        CQMToken tok(kCmdMacroFilePlay);
        (void)tok.SetParamCount(pszSpace != nullptr ? 2 : 1);
        QMFNAME name{kQmfnAnsi, const_cast<char*>(strFile.c_str()), nullptr};
        (void)tok.SetParamFileName(0, &name);
        // For "play.qxm a b" the file is "play.qxm" and the second parameter is "a b", in one
        // piece. Without a space only the file parameter is sent.
        if (pszSpace != nullptr)
            (void)tok.SetParamAnsiString(1, pszSpace + 1);
        (void)Send(tok);
    } else {
        // The template command gets the whole text, arguments included, and not just the part
        // before the first space.
        const std::u16string text = VantelWiden(pszFileAndArgs);
        CQMToken tok(kCmdMacroTemplatePlay);
        (void)tok.SetParamCount(2);
        (void)tok.SetParamInteger(0, 1);
        (void)tok.SetParamString(1, reinterpret_cast<const WCHAR16*>(text.c_str()));
        (void)Send(tok);
    }
    MacSetPlayOriginFlag(fWasOrigin);
    MacSetMenuListFlag(fWasList);
    // The component learns nothing of the macro's own result.
    return E_FAIL;
}

HRESULT CAppInterface::RunCommands(LPCSTR pszText)
{
    if (pszText == nullptr || MacroBusy())
        return E_FAIL;
    LPCSTR p = pszText;
    while (*p != 0) {
        BYTE* pRecord = ParseStatement(&p);
        // The first statement that does not parse ends the run. Those before it have been carried
        // out, and the result is still S_OK; the commands' own results are not reported either.
        if (pRecord == nullptr)
            break;
        CQMToken tok(0);
        TokenFromRecord(pRecord, true, tok);
        (void)Send(tok);
        // Freed only after the command has been sent, because text parameters were set from
        // pointers held in the record.
        WmacTokenFree(pRecord);
    }
    return S_OK;
}

HRESULT CAppInterface::RunCommand(LPCSTR pszText)
{
    if (pszText == nullptr || AppModalFlag() || MacroBusy())
        return E_FAIL;
    LPCSTR p = pszText;
    BYTE* pRecord = ParseStatement(&p);
    if (pRecord == nullptr)
        return E_FAIL;
    // With the link hold on, the focus goes to the view before the command is sent.
    if (AppLinkHoldFlag())
        VantelFocusView();
    CQMToken tok(0);
    TokenFromRecord(pRecord, false, tok);
    // Can be freed before sending here: with fParams false the token took only the number, so
    // nothing in it points into the record. Parameters written in the text are therefore not
    // passed on.
    WmacTokenFree(pRecord);
    return Send(tok) == 0 ? S_OK : E_FAIL;
}

// ---- The panel ----

HRESULT CAppInterface::SetPanelRect(LONG lLeft, LONG lTop, LONG lRight, LONG lBottom)
{
    // The plain manager is enough, since only the docker is used and the component's server is not
    // called.
    CVantelManager* pManager = FrmAssistantManager();
    if (pManager == nullptr || pManager->docker == nullptr)
        return E_FAIL;
    RECT rc{lLeft, lTop, lRight, lBottom};
    // The rectangle is adjusted in place first, so SetRect gets the adjusted one and not the
    // caller's numbers.
    pManager->docker->AdjustBorder(&rc, 1, FALSE);
    (void)pManager->docker->SetRect(rc);
    return S_OK;
}

HRESULT CAppInterface::GetSavedState(void** ppData, LONG* plSize)
{
    if (ppData == nullptr || plSize == nullptr)
        return E_POINTER;
    *ppData = nullptr;
    CVantelManager* pManager = VantelReadyManager();
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    if (pManager == nullptr || pArea == nullptr)
        return 1;
    // The state is kept as a packet in the document's prefix area. An id of 0 means there is none,
    // which is answered with 1 (S_FALSE) and a null data pointer.
    const DWORD dwId = getPrefix(pArea, kVantelStatePacket, 1);
    if (dwId == 0)
        return 1;
    const LONG cb = getPrefixSize(pArea, dwId);
    *plSize = cb < 0 ? 0 : cb;
    if (cb <= 0)
        return 1;
    // The block is allocated by the component's server, so the component can free it with its own
    // allocator. *ppData is set only once the block has been obtained.
    void* pBlock = pManager->component.pServer->Alloc(ULONG(cb));
    if (pBlock == nullptr)
        return E_FAIL;
    (void)readPrefixData(pArea, dwId, 0, pBlock, cb);
    *ppData = pBlock;
    return S_OK;
}

HRESULT CAppInterface::Idle()
{
    return S_OK;
}

HRESULT CAppInterface::HoldDisplay(LONG lCode)
{
    CVantelManager* pManager = FrmAssistantManager();
    if (pManager == nullptr)
        return S_OK;
    // Codes 0 and 2 hold the display, 0 by adding to the count and 2 by setting it to 1. Codes 1
    // and 3 let it go, 1 by one release and 3 by a reset. Other codes do nothing and still return
    // S_OK.
    switch (lCode) {
    case 0:
        // With refresh off, VantelHoldDisplay and VantelReleaseDisplay do nothing, so single
        // operations neither add to the component's hold nor redraw during it.
        pManager->refresh = FALSE;
        g_eng.cRefreshHold = WORD(BYTE(g_eng.cRefreshHold + 1));
        break;
    case 2:
        pManager->refresh = FALSE;
        g_eng.cRefreshHold = 1;
        break;
    case 1:
        pManager->refresh = TRUE;
        // The hold is released before the update, so that the update is not itself held back.
        EngRefreshHoldRelease();
        DspUpdateDisplay();
        VantelFocusView();
        break;
    case 3:
        pManager->refresh = TRUE;
        EngRefreshHoldReset();
        DspUpdateDisplay();
        VantelFocusView();
        break;
    default:
        break;
    }
    return S_OK;
}

HRESULT CAppInterface::Closing()
{
    CVantelManager* pManager = FrmAssistantManager();
    if (pManager == nullptr)
        return E_FAIL;
    // Only the flag is set here; nothing is torn down while the component is still inside its
    // call.
    pManager->closing = TRUE;
    return S_OK;
}
