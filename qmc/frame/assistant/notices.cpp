// notices.cpp: what the panel is told (the context kind, the position texts of the elements the
// user creates and edits, the notice command) and the find command on which every element
// operation rests.
#include "frame/assistant/internal.h"

#include "cmdnumbers.h"
#include "codes/elementseams.h"
#include "core/appvariables.h"
#include "engine/engstate.h"
#include "graphics/boxpacketseams.h"
#include "graphics/ctxmenuseams.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/rect.h"
#include "commands/cmdframe.h"
#include "core/token.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/maker/wmac/wmacparse.h"
#include "tools/elementfindseams.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The names of the context kinds; null where a kind has none.
constexpr const char* kContextNames[] = {
    "Main", "EquationEditor", "Table", "Box", "Header", "Footer", "Footnote", "Endnote", "Outline",
    "Watermark", "Comment", "SGML", "SelectedText", "MultiBox", "GraphicLine", "Hypertext", "DropCap",
    "TableCell", "NamedText", "InternetPublisher", "DrawingLayerSolid", "DrawingLayerLine", "Label",
    "Envelope", "TableAll", "IPTable", "IPGraphicBox", "IPGraphicLine", "IPSelectedText", "IPHyperlink",
    "MacroEditor", "TemplateEditor", "Columns",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,   // 33 to 40
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,            // 41 to 47
    "MergeForm", "MergeTable", "MergeText", "FloatingCell", "QMDocument",
};
// A kind is its own index here, so inserting or dropping a name shifts each later kind. The 33
// leading names, 15 nulls and 5 trailing names make the 53; the assertion catches a changed count,
// not two names swapped.
static_assert(sizeof kContextNames / sizeof kContextNames[0] == 53, "kinds 0 to 52");

constexpr char kFeatureCategory[] = "QMFeature";
// The content type of a box whose content is text.
constexpr WORD kVantelBoxTextContent = 3;

// The codes a position notice may name: none, and the element codes.
constexpr WORD kValidCodes[] = {0,      0x00D6, 0x00D7, 0x00DF, 0x01D6, 0x01DF, 0x02D6, 0x02D7, 0x02DF,
                                0x03D6, 0x03DF, 0x04D6, 0x05D6, 0x06D6, 0x16D3, 0x1DD4, 0x2AD4, 0x60D4};

// A 16-bit text of at most kVantelNameChars characters as 8-bit text.
std::unique_ptr<char[]> Narrow(const WCHAR16* pwz)
{
    // The bound is tested before the character is read, so a text without a terminator is read no
    // further than kVantelNameChars. A null pointer gives an empty string, not a null result.
    int cch = 0;
    while (pwz != nullptr && cch < kVantelNameChars && pwz[cch] != 0)
        ++cch;
    // Q6wzToaz is given no length, so it gets a cut copy that has its own terminator.
    auto copy = std::make_unique<WCHAR16[]>(size_t(cch) + 1);
    std::copy_n(pwz, cch, copy.get());
    copy[size_t(cch)] = 0;
    // Room for three bytes per 16-bit character and the terminator: 10 characters get 31 bytes.
    auto out = std::make_unique<char[]>(3 * size_t(cch) + 1);
    Q6wzToaz(out.get(), copy.get());
    return out;
}

// Makes no null test: the caller must pass a terminated text.
int WideLength(const WCHAR16* pwz)
{
    int cch = 0;
    while (pwz[cch] != 0)
        ++cch;
    return cch;
}

}  // namespace

HRESULT FrmVantelValidCode(WORD wCode)
{
    return std::find(std::begin(kValidCodes), std::end(kValidCodes), wCode) != std::end(kValidCodes) ? S_OK : E_FAIL;
}

// Tells the component the name of the context kind. S_OK means the component took it; each filter
// that stops the notice answers E_FAIL.
HRESULT CVantelManager::ContextChanged(int nContextKind)
{
    if (hidden)
        return E_FAIL;
    // The proofing tools' run and the notice after it are not passed on.
    if (FndProofingRuns()) {
        // Set again at each notice refused during the run, so exactly one further notice is
        // swallowed once the run is over, and the one after that passes.
        skipContext = TRUE;
        return E_FAIL;
    }
    if (skipContext) {
        skipContext = FALSE;
        return E_FAIL;
    }
    // The range is tested before the table is indexed. A kind in the gap, such as 40, is refused
    // like one out of range.
    if (nContextKind < 0 || nContextKind >= int(std::size(kContextNames)) || kContextNames[nContextKind] == nullptr)
        return E_FAIL;
    ISysAssistServer* pServer = component.pServer;
    if (pServer == nullptr || !notify)
        return E_FAIL;
    // MacroGuard answers whether the guard was already on. It is released below only if this call
    // raised it; otherwise a nested call would end the guard of its caller too early.
    const BOOL fWasOn = MacroGuard(TRUE);
    const HRESULT hr = pServer->Notify(0, kFeatureCategory, kContextNames[nContextKind]);
    if (!fWasOn)
        MacroGuard(FALSE);
    // Success codes other than S_OK, S_FALSE for one, also count as refused.
    return hr == S_OK ? S_OK : E_FAIL;
}

// Kind 1 asks the component for a text and writes it to pwzText; kinds 2 and 3 hand pwzText to the
// component. Other kinds with a valid code only clear docFresh and succeed.
HRESULT CVantelManager::NotifyContext(int nNoticeKind, int nCode, int /*nIgnored*/, WCHAR16* pwzText)
{
    ISysAssistServer* pServer = component.pServer;
    // A refusal here leaves docFresh as it was. The code is cut to 16 bits before the lookup, so
    // 0x100D6 passes as 0x00D6.
    if (hidden || pServer == nullptr || FndProofingRuns() || FAILED(FrmVantelValidCode(WORD(nCode))))
        return E_FAIL;
    const BYTE abPosition[kSysAssistPositionBlock] = {};
    if (nNoticeKind == 1 && notify && pwzText != nullptr) {
        char szText[kSysAssistTextMax] = {};
        const BOOL fWasOn = MacroGuard(TRUE);
        (void)pServer->GetPositionText(abPosition, szText);
        if (!fWasOn)
            MacroGuard(FALSE);
        // The last byte is forced to zero, so the conversion finds an end even if the component
        // filled the whole block.
        szText[kSysAssistTextMax - 1] = 0;
        // An empty answer leaves the caller's text untouched. No size is passed in, so pwzText
        // must have room for kVantelNameChars characters.
        if (szText[0] != 0)
            Q6azTowzN(pwzText, szText, kVantelNameChars - 1);
    } else if ((nNoticeKind == 2 || nNoticeKind == 3) && !docFresh && notify && pwzText != nullptr) {
        const auto text = Narrow(pwzText);
        const BOOL fWasOn = MacroGuard(TRUE);
        if (nNoticeKind == 2)
            (void)pServer->PutPositionText(text.get(), abPosition);
        else
            (void)pServer->PutPositionText2(text.get(), abPosition);
        if (!fWasOn)
            MacroGuard(FALSE);
    }
    // The first accepted notice after a panel document is opened uses up the mark, whatever its
    // kind. If that notice is of kind 2 or 3, its text is not passed on, yet the answer is S_OK.
    docFresh = FALSE;
    return S_OK;
}

// Works on a local copy, so what kind 1 answers does not reach the caller. A null text becomes an
// empty one, which kinds 2 and 3 still deliver.
HRESULT CVantelManager::NotifyContext(int nNoticeKind, int nCode, int nIgnored, const char* pszText)
{
    WCHAR16 awzText[kVantelNameChars] = {};
    if (pszText != nullptr)
        Q6azTowzN(awzText, pszText, kVantelNameChars - 1);
    const HRESULT hr = NotifyContext(nNoticeKind, nCode, nIgnored, awzText);
    return hr;
}

void CVantelManager::SetPendingPosition(int a, int b, int nValue)
{
    // Stored and never delivered: the panel has no step that reads it.
    CVantelManager* pManager = FrmAssistantManager();
    if (pManager == nullptr)
        return;
    pManager->pendingPosition = VANTELPENDING{WORD(a), WORD(b), WORD(nValue), 1, 0};
}

// Keeps the text of the edited box when pt lies in its frame. Each early return leaves the text
// captured before in place.
void CVantelManager::CaptureBoxText(POINT pt)
{
    if (g_eng.pEditedBox == nullptr)
        return;
    CQMToken type(kCmdEnvBoxContentType);
    if (CmdEvalAppEnvVariable(&type) != 0 || type.m_pResult == nullptr)
        return;
    const BYTE* pValue = type.m_pResult + kTokResultValueAt;
    // The value is read low byte first: the bytes 03 00 give 3, a text box.
    if ((pValue[0] | pValue[1] << 8) != kVantelBoxTextContent)
        return;
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    const DWORD dwId = GfxEditedBoxPacket();
    if (pArea == nullptr || dwId == 0)
        return;
    auto text = std::make_unique<char[]>(kSysAssistTextMax);
    // One byte less than the buffer is asked for, which leaves room for the terminator set at
    // index cb.
    const LONG cb = readPrefixData(pArea, dwId, 0, text.get(), kSysAssistTextMax - 1);
    if (cb < 0)
        return;
    text[size_t(cb)] = 0;
    RECT rcFrame{};
    if (!GfxEditedBoxFrame(&rcFrame) || !PtInRect(&rcFrame, pt))
        return;
    capturedText = std::move(text);
}

// Hands the pending name out once: a second call fails until a name is set again.
HRESULT CVantelManager::TakePendingName(int /*nIgnored*/, WCHAR16* pwzOut, int cchOut)
{
    if (!pendingNameSet || pwzOut == nullptr || cchOut <= 0)
        return E_FAIL;
    // cchOut counts the terminator: a name of 5 characters with cchOut 4 gives 3 characters and
    // the zero. The rest is lost, as the flag is cleared all the same.
    const int cch = std::min(WideLength(pendingName), cchOut - 1);
    std::copy_n(pendingName, cch, pwzOut);
    pwzOut[cch] = 0;
    pendingNameSet = FALSE;
    return S_OK;
}

// Unlike the notices, this passes the component's own result code through unchanged.
HRESULT CVantelManager::TranslateName(const WCHAR16* pwzName, char* pszOut, ULONG cbOut)
{
    ISysAssistServer* pServer = component.pServer;
    if (pServer == nullptr || pwzName == nullptr || pszOut == nullptr)
        return E_FAIL;
    const auto name = Narrow(pwzName);
    const BOOL fWasOn = MacroGuard(TRUE);
    const HRESULT hr = pServer->TranslateName(name.get(), pszOut, cbOut);
    if (!fWasOn)
        MacroGuard(FALSE);
    return hr;
}

int CVantelManager::FindElement(CQMToken* pToken)
{
    if (!pToken->HasParam(0) || !pToken->ParamIsString(0))
        return kVantelUnavailable;
    const auto* pwzName = static_cast<const WCHAR16*>(pToken->ParamPointer(0));
    auto* pElement = pwzName != nullptr ? StyTreeFindByName(pwzName, WideLength(pwzName)) : nullptr;
    // Assigned before the null test, so a failed lookup also clears the element of an earlier
    // find.
    currentElement = pElement;
    if (pElement == nullptr)
        return kVantelUnavailable;
    const bool fSearchAll = (pElement->wFlags & kStyElementSearchAll) != 0;
    // When the code at the cursor is already the wanted one, the command ends here and the
    // selection is left alone. Elements marked for a full search skip this shortcut.
    if (!fSearchAll) {
        WORD wCode = 0;
        WORD wPacketId = 0;
        StyTreeQueryCode(&wCode, &wPacketId);
        if (wCode == pElement->wCode && wPacketId == pElement->wPacketId)
            return 0;
    }
    // The selection is ended only once a search is certain to follow.
    CQMToken selectOff(kCmdSelectOff);
    CmdEndCommand(&selectOff);
    return FndFindElementCode(pElement->wCode, pElement->wPacketId, fSearchAll ? 2 : 1, 1) ? 0 : kVantelUnavailable;
}

int FrmVantelFindElement(CQMToken* pToken)
{
    CVantelManager* pManager = FrmAssistantManager();
    return pManager != nullptr ? pManager->FindElement(pToken) : kVantelUnavailable;
}

// Passes a category and value chosen by the caller to the component. The tests of ContextChanged
// for a hidden panel, switched-off notices and proofing do not apply here.
int NotifyOmniguide(CQMToken* pToken)
{
    CVantelManager* pManager = FrmAssistantManager();
    if (pManager == nullptr || pManager->component.pServer == nullptr)
        return kVantelUnavailable;
    if (pToken->m_cParams != 2 || !pToken->ParamIsString(0) || !pToken->ParamIsString(1))
        return kVantelUnavailable;
    const auto category = Narrow(static_cast<const WCHAR16*>(pToken->ParamPointer(0)));
    const auto value = Narrow(static_cast<const WCHAR16*>(pToken->ParamPointer(1)));
    const BOOL fWasOn = pManager->MacroGuard(TRUE);
    const HRESULT hr = pManager->component.pServer->Notify(0, category.get(), value.get());
    if (!fWasOn)
        pManager->MacroGuard(FALSE);
    return hr == S_OK ? 0 : kVantelUnavailable;
}

HRESULT VantelFormatValue(const BYTE* pResult, LPSTR* ppszOut)
{
    *ppszOut = nullptr;
    if (pResult == nullptr)
        return E_FAIL;
    // Built byte by byte, low byte first, so the result block needs no alignment.
    auto u32 = [](const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; };
    const DWORD dwKind = u32(pResult + kTokResultKindAt);
    const BYTE* pValue = pResult + kTokResultValueAt;
    switch (dwKind) {
    case kTokResultTypeA:
        return VantelGiveText(u32(pValue) != 0 ? "TRUE" : "FALSE", 0, ppszOut);
    case kTokResultInteger:
    case kTokResultUnits:
        // The cast to LONG keeps the sign: the bytes FE FF FF FF give "-2", not 4294967294.
        return VantelGiveText(std::to_string(LONG(u32(pValue))), 0, ppszOut);
    case kTokResultWideText:
        return VantelGiveText(VantelNarrow(reinterpret_cast<const WCHAR16*>(pResult + kTokResultDataAt)), 0, ppszOut);
    case kTokResultAnsiText:
    case kTokResultAnsiText2:
        return VantelGiveText(reinterpret_cast<const char*>(pResult + kTokResultDataAt), 0, ppszOut);
    // Refused by itself, ahead of the range test that admits the floating kinds.
    case 135:
        return E_FAIL;
    default:
        break;
    }
    if (dwKind < kTokResultCentimetres || dwKind > kTokResultUnits)
        return E_FAIL;
    // The floating kinds keep a double in the value's eight bytes.
    const uint64_t qw = uint64_t(u32(pValue)) | uint64_t(u32(pValue + 4)) << 32;
    // The bits are copied, not converted: qw holds the pattern of the double, not its numeric
    // value.
    double d = 0;
    std::memcpy(&d, &qw, sizeof d);
    char sz[64] = {};
    if (WmacFloattoStringAZ(d, int(dwKind), sz, sizeof sz) == 0)
        return E_FAIL;
    return VantelGiveText(sz, 0, ppszOut);
}
