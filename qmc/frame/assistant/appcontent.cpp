// appcontent.cpp: the application interface's reading and replacing of a named element's
// content: its selected text, its image file name, typed text and inserted files.
#include "frame/assistant/internal.h"

#include "cmdnumbers.h"
#include "codes/elementseams.h"
#include "commands/appvariables.h"
#include "core/token.h"
#include "docwnd/caretrelease.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/fmtstate.h"
#include "graphics/gfxseams.h"
#include "platform/maker/wio/wio.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr LONG kCtClipboard = 0;
constexpr LONG kCtText = 1;
constexpr LONG kCtFileName = 2;
constexpr LONG kCtPaste = 0;
constexpr LONG kCtType = 1;
constexpr LONG kCtFile = 2;
constexpr LONG kCtKeyTypeText = 2;
constexpr LONG kCtBoxContentImage = 3;

bool CtIsEmpty(LPCSTR psz)
{
    return psz == nullptr || *psz == 0;
}

bool CtIsBox(WORD wCode)
{
    return (wCode & 0xFF) == 0xDF && (wCode >> 8) <= 3;
}

bool CtIsWatermark(WORD wCode)
{
    return wCode == 0x04D6 || wCode == 0x05D6;
}

// A system variable's text result as 8-bit text; empty when it has none.
std::string CtVariableText(WORD wNumber)
{
    CQMToken tok(wNumber);
    if (CmdEvalAppEnvVariable(&tok) != 0 || tok.m_pResult == nullptr || tok.m_cbResult <= kTokResultDataAt)
        return {};
    const BYTE* p = tok.m_pResult;
    const DWORD dwKind = DWORD(p[kTokResultKindAt]) | DWORD(p[kTokResultKindAt + 1]) << 8;
    if (dwKind == kTokResultWideText)
        return VantelNarrow(reinterpret_cast<const WCHAR16*>(p + kTokResultDataAt));
    if (dwKind == kTokResultAnsiText || dwKind == kTokResultAnsiText2)
        return std::string(reinterpret_cast<const char*>(p + kTokResultDataAt));
    return {};
}

// The image steps of a box or watermark: the content becomes an image retrieved from the file.
int CtRetrieveImage(LPCSTR pszFile)
{
    CQMToken type(kCmdBoxContentType);
    (void)type.SetParamCount(1);
    (void)type.SetParamInteger(0, kCtBoxContentImage);
    (void)GfxSendTokenRecordResult(&type);
    CQMToken retrieve(kCmdBoxImageRetrieve);
    (void)retrieve.SetParamCount(2);
    (void)retrieve.SetParamInteger(0, 1);
    QMFNAME name{kQmfnAnsi, const_cast<char*>(pszFile), nullptr};
    (void)retrieve.SetParamFileName(1, &name);
    const int nResult = GfxSendTokenRecordResult(&retrieve) ? 0 : 1;
    CQMToken update(kCmdBoxUpdateDisplay);
    (void)update.Send();
    VantelEndBoxEditing();
    return nResult;
}

}  // namespace

HRESULT CAppInterface::GetContent(LPCSTR pszName, LONG /*lIgnored*/, void** ppData, LONG* plLength, LONG* plKind)
{
    if (ppData == nullptr || plLength == nullptr || plKind == nullptr)
        return E_POINTER;
    *ppData = nullptr;
    *plLength = 0;
    CVantelManager* pManager = VantelReadyManager();
    if (pManager == nullptr || !StyTreeExists())
        return E_FAIL;
    CVantelManager& m = *pManager;
    const BYTE hMarker = VantelSaveMarker();
    VantelHoldDisplay(m);
    HRESULT hr = S_OK;
    if (!CtIsEmpty(pszName)) {
        VantelEndSelection();
        hr = SelectElement(pszName, 0);
    }
    const auto* pElement = static_cast<const STYELEMENT*>(m.currentElement);
    if (hr == S_OK && *plKind == kCtText) {
        // The selected text without its codes; nothing selected gives no text.
        const std::string str = g_eng.doc.wSelection != 0 ? CtVariableText(kCmdEnvSelectedText) : std::string();
        if (!str.empty()) {
            LPSTR psz = nullptr;
            hr = VantelGiveText(str, 0, &psz);
            *ppData = psz;
            *plLength = hr == S_OK ? LONG(str.size()) : 0;
        }
    } else if (hr == S_OK && *plKind == kCtFileName) {
        // The image file of a box: a block sized to the name and its terminator.
        hr = E_FAIL;
        if (pElement != nullptr && CtIsBox(pElement->wCode)) {
            const std::string str = CtVariableText(kCmdEnvBoxContentFilename);
            LPSTR psz = nullptr;
            if (!str.empty() && VantelGiveText(str, 0, &psz) == S_OK) {
                *ppData = psz;
                *plLength = LONG(str.size());
                hr = S_OK;
            }
        }
    } else if (hr == S_OK) {
        // FIXME: the copy in the program's own clipboard format (kind 0) waits for that format's
        // writer; the watermark and page-border image names wait for the box editor's file name.
        *plKind = kCtClipboard;
        hr = E_FAIL;
    }
    VantelEndBoxEditing();
    VantelEndSelection();
    EngMarkReturn(hMarker);
    FmtRefreshAtCursor(0);
    VantelReleaseDisplay(m);
    VantelFocusView();
    return hr;
}

HRESULT CAppInterface::SetContent(LPCSTR pszName, LPCSTR pszText, LONG lLength, LONG lMode, LONG /*lIgnored*/)
{
    if (pszText == nullptr)
        return E_FAIL;
    CVantelManager* pManager = VantelReadyManager();
    if (pManager == nullptr)
        return E_FAIL;
    CVantelManager& m = *pManager;
    const BYTE hMarker = VantelSaveMarker();
    VantelHoldDisplay(m);
    const bool fNamed = !CtIsEmpty(pszName);
    if (fNamed) {
        CQMToken exitSub(kCmdSubstructureExit);
        (void)GfxSendTokenRecordResult(&exitSub);
        VantelEndBoxEditing();
        VantelEndSelection();
        const HRESULT hrSelect = SelectElement(pszName, lMode == kCtType ? 1 : 0);
        if (hrSelect != S_OK) {
            VantelReleaseDisplay(m);
            EngMarkReturn(hMarker);
            return hrSelect;
        }
        // The element's name waits for the style tree while the content goes in.
        const std::u16string name = VantelWiden(pszName).substr(0, kVantelNameChars - 1);
        std::copy(name.begin(), name.end(), m.pendingName);
        m.pendingName[name.size()] = 0;
        m.pendingNameSet = TRUE;
    }
    const auto* pElement = static_cast<const STYELEMENT*>(m.currentElement);
    const WORD wCode = fNamed && pElement != nullptr ? pElement->wCode : 0;
    int nResult = 1;
    if (lMode == kCtType) {
        const std::u16string text = VantelWiden(pszText);
        CQMToken tok(kCmdKeyType);
        (void)tok.SetParamCount(2);
        (void)tok.SetParamInteger(0, kCtKeyTypeText);
        (void)tok.SetParamString(1, reinterpret_cast<const WCHAR16*>(text.c_str()));
        nResult = tok.Send();
    } else if (lMode == kCtFile && fNamed) {
        if (CtIsBox(wCode)) {
            nResult = CtRetrieveImage(pszText);
        } else if (CtIsWatermark(wCode)) {
            CQMToken edit(WORD(wCode == 0x04D6 ? 0x00D3 : 0x00D4));
            (void)edit.SetParamCount(1);
            (void)edit.SetParamInteger(0, 2);
            (void)edit.Send();
            nResult = CtRetrieveImage(pszText);
            CQMToken exitSub(kCmdSubstructureExit);
            (void)GfxSendTokenRecordResult(&exitSub);
        } else if (wCode != 0 && wCode != 0x06D6) {
            CQMToken insert(kCmdFileInsert);
            (void)insert.SetParamCount(1);
            QMFNAME name{kQmfnAnsi, const_cast<char*>(pszText), nullptr};
            (void)insert.SetParamFileName(0, &name);
            nResult = insert.Send();
        }
    } else if (lMode == kCtPaste) {
        // The block is a 32-bit length and the data: a length whose block would not fit a 32-bit
        // size is refused before anything changes.
        if (lLength < 0 || int64_t(lLength) + 4 > INT32_MAX) {
            nResult = 1;
        } else {
            // FIXME: the paste of the program's own clipboard format waits for that format's
            // reader; nothing is replaced meanwhile.
            nResult = 1;
        }
    }
    VantelReleaseDisplay(m);
    VantelFocusView();
    if (fNamed)
        EngMarkReturn(hMarker);
    else
        EngMarkFree(hMarker);
    FmtRefreshAtCursor(0);
    (void)EngCaretHoldRelease();
    m.pendingNameSet = FALSE;
    return nResult == 0 ? S_OK : E_FAIL;
}
