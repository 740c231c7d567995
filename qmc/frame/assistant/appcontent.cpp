// appcontent.cpp: the application interface's reading and replacing of a named element's
// content: its selected text, its image file name, typed text and inserted files.
#include "frame/assistant/internal.h"

#include "cmdnumbers.h"
#include "codes/elementseams.h"
#include "core/appvariables.h"
#include "commands/clipboard.h"
#include "commands/clipinsert.h"
#include "commands/clipwrite.h"
#include "commands/exitcopy.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "display/viewstate.h"
#include "docwnd/caretrelease.h"
#include "docwnd/clipfile.h"
#include "docwnd/mouse.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/fmtstate.h"
#include "graphics/gfxseams.h"
#include "graphics/pickseams.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/cursor.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr LONG kCtClipboard = 0;
constexpr LONG kCtText = 1;
constexpr LONG kCtFileName = 2;
constexpr LONG kCtPaste = 0;
constexpr LONG kCtType = 1;
constexpr LONG kCtFile = 2;
constexpr LONG kCtKeyTypeText = 2;
constexpr LONG kCtBoxContentImage = 3;
// The box commands of a box's replacement: delete by number, place on the page.
constexpr WORD kCtBoxDeleteCmd = 0x011A;
constexpr WORD kCtBoxPlaceCmd = 0x013C;
// envBoxAttachTo of a box anchored to a character.
constexpr LONG kCtBoxAnchorCharacter = 64;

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

constexpr WORD kCtPageBorder = 0x06D6;
constexpr WORD kCtPageBorderCmd = 0x03BF;
constexpr LONG kCtEditAction = 2;

bool CtIsWatermarkOrBorder(WORD wCode)
{
    return CtIsWatermark(wCode) || wCode == kCtPageBorder;
}

// The command that enters a watermark (A 0xD3, B 0xD4) or the page border for editing.
WORD CtEditCommand(WORD wCode)
{
    return wCode == 0x04D6 ? WORD(0x00D3) : wCode == 0x05D6 ? WORD(0x00D4) : kCtPageBorderCmd;
}

void CtSendEdit(WORD wCode)
{
    CQMToken edit(CtEditCommand(wCode));
    (void)edit.SetParamCount(1);
    (void)edit.SetParamInteger(0, kCtEditAction);
    (void)edit.Send();
}

void CtExitSubstructure()
{
    CQMToken exitSub(kCmdSubstructureExit);
    (void)GfxSendTokenRecordResult(&exitSub);
}

// The image steps of a box, a watermark or the page border: the content becomes an image
// retrieved from the file. A box or watermark is first given the image content type with its
// selection handles hidden, and its frame shows again at the end; the page border is already an
// image box. 0 when the retrieval succeeded.
int CtRetrieveImage(LPCSTR pszFile, bool fSetType)
{
    if (fSetType) {
        GfxHideSelectionHandles();
        CQMToken type(kCmdBoxContentType);
        (void)type.SetParamCount(1);
        (void)type.SetParamInteger(0, kCtBoxContentImage);
        (void)GfxSendTokenRecordResult(&type);
    }
    CQMToken retrieve(kCmdBoxImageRetrieve);
    (void)retrieve.SetParamCount(2);
    (void)retrieve.SetParamInteger(0, 1);
    QMFNAME name{kQmfnAnsi, const_cast<char*>(pszFile), nullptr};
    (void)retrieve.SetParamFileName(1, &name);
    const int nResult = GfxSendTokenRecordResult(&retrieve) ? 0 : 1;
    CQMToken update(kCmdBoxUpdateDisplay);
    (void)update.Send();
    VantelEndBoxEditing();
    if (fSetType)
        GfxShowBoxFrame();
    return nResult;
}

// The image file of a watermark or the page border: the element is entered for editing and,
// when the box editor takes it, its image file name is the answer; the editing is left again
// (and the page border's frame shown). Empty when there is none.
std::string CtEditedImageName(WORD wCode)
{
    CtSendEdit(wCode);
    std::string str;
    if (AppBoxCreateOrEdit(1, std::string()) != FALSE)
        str = CtVariableText(kCmdEnvBoxContentFilename);
    CtExitSubstructure();
    if (wCode == kCtPageBorder)
        GfxShowBoxFrame();
    return str;
}

// The program's clipboard format as the component holds it: a 32-bit length (little-endian),
// then that many bytes of the clip file.
constexpr DWORD kCtBlockHeader = 4;
// DragTextEnd's action that writes the selection as a raw clip and touches nothing else.
constexpr LONG kCtDragRawClip = 9;

// A clip file's bytes; false for an empty or unreadable file or one whose block would not fit
// a 32-bit size.
bool CtReadClip(WFILE* pFile, std::vector<BYTE>& bytes)
{
    const LONG lSize = pFile != nullptr ? wfsize(pFile) : -1;
    if (lSize <= 0 || int64_t(lSize) + kCtBlockHeader > INT32_MAX || wseek(pFile, 0, 0) != 0)
        return false;
    bytes.resize(size_t(lSize));
    return wread(pFile, bytes.data(), DWORD(lSize)) == lSize;
}

// The pointer's place in the view as the two position cells the drag commands take.
void CtPointerCells(LONG* plX, LONG* plY)
{
    *plX = 0;
    *plY = 0;
    POINT pt{};
    (void)GetCursorPos(&pt);
    if (g_dsp.pView != nullptr && g_dsp.pView->hWnd != nullptr)
        (void)ScreenToClient(g_dsp.pView->hWnd, &pt);
    (void)VwPointCells(VwPackPoint(pt.x, pt.y), plX, plY);
}

// Copies the selection (or the edited box) in the program's clipboard format and answers the
// clip's bytes: a box through the graphic copy, text as a raw drag clip (DragAndDrop, then
// DragTextEnd 9 at the pointer). The clip written for the copy is closed again and the user's
// clipboard (its clip and kind) is put back, so a read by the panel leaves it as it was.
bool CtCopySelection(std::vector<BYTE>& bytes)
{
    if (VwClipStateSave() == 0)
        return false;
    const BYTE bKindBefore = g_edtClip.bKind;
    WFILE* const pBefore = g_vwClip.pCurrentClip;
    if (g_eng.pEditedBox != nullptr) {
        CQMToken copy(kFmtCmdGraphicCopy);
        (void)copy.Send();
    } else {
        LONG lX = 0;
        LONG lY = 0;
        CtPointerCells(&lX, &lY);
        CQMToken start(kCmdDragAndDrop);
        (void)start.SetParamCount(2);
        (void)start.SetParamInteger(0, lX);
        (void)start.SetParamInteger(1, lY);
        (void)start.Send();
        CQMToken end(kCmdDragTextEnd);
        (void)end.SetParamCount(3);
        (void)end.SetParamEnum(0, kCtDragRawClip);
        (void)end.SetParamInteger(1, lX);
        (void)end.SetParamInteger(2, lY);
        (void)end.Send();
    }
    WFILE* const pClip = g_vwClip.pCurrentClip;
    const bool fRead = pClip != nullptr && pClip != pBefore && CtReadClip(pClip, bytes);
    if (pClip != nullptr && pClip != pBefore)
        (void)wclose(VwClipForget(pClip));
    VwClipStateRestore();
    g_edtClip.bKind = bKindBefore;
    return fRead;
}

// The clip's bytes in a block the component allocates: the length word, then the bytes.
HRESULT CtGiveBlock(const std::vector<BYTE>& bytes, void** ppData, LONG* plLength)
{
    CVantelManager* pManager = VantelReadyManager();
    if (pManager == nullptr)
        return E_FAIL;
    auto* pBlock = static_cast<BYTE*>(pManager->component.pServer->Alloc(ULONG(bytes.size() + kCtBlockHeader)));
    if (pBlock == nullptr)
        return E_FAIL;
    const DWORD cb = DWORD(bytes.size());
    for (DWORD i = 0; i < kCtBlockHeader; ++i)
        pBlock[i] = BYTE(cb >> (8 * i));
    std::memcpy(pBlock + kCtBlockHeader, bytes.data(), bytes.size());
    *ppData = pBlock;
    *plLength = LONG(cb);
    return S_OK;
}

// The data of a block in the program's clipboard format, read within its stated size: the block
// is lLength + 4 bytes, its length word may not claim more than lLength, and what it holds must be
// a clip (a document file whose code stream starts inside it). False for anything else.
bool CtReadBlock(const BYTE* pBlock, LONG lLength, std::vector<BYTE>& data)
{
    if (pBlock == nullptr || lLength < 0 || int64_t(lLength) + kCtBlockHeader > INT32_MAX)
        return false;
    DWORD cb = 0;
    for (DWORD i = 0; i < kCtBlockHeader; ++i)
        cb |= DWORD(pBlock[i]) << (8 * i);
    if (cb > DWORD(lLength) || cb < DWORD(kQmcHeaderSize))
        return false;
    const BYTE* p = pBlock + kCtBlockHeader;
    if (p[kQmcOffSignature] != 0xFF || p[1] != 'Q' || p[2] != 'M' || p[3] != 'C')
        return false;
    DWORD dwStream = 0;
    for (DWORD i = 0; i < 4; ++i)
        dwStream |= DWORD(p[kQmcOffDocArea + i]) << (8 * i);
    if (dwStream < DWORD(kQmcHeaderSize) || dwStream >= cb)
        return false;
    data.assign(p, p + cb);
    return true;
}

// Puts the clip's bytes in at the cursor in place of the selection: the selection goes only once
// the clip is in, so a clip that cannot be loaded leaves the document as it was. 0 when it went in.
int CtPasteClip(const std::vector<BYTE>& data)
{
    WFILE* pClip = nullptr;
    if (EdtOpenClipFile(&pClip) != 0)
        return 1;
    int nResult = 1;
    if (wwrite(pClip, data.data(), DWORD(data.size())) == LONG(data.size()) && wseek(pClip, 0, 0) == 0)
        nResult = EdtInsertFile(pClip, kClipKindText, kClipFilterAll, 0);
    (void)wclose(pClip);
    return nResult;
}

// Where the box being edited stands: its number, and its position when it keeps one.
struct CTBOXPLACE {
    LONG lShown;           // its shown number (from 1); 0 when none is read
    bool fPlace;           // false for a box anchored to a character, or no position read
    LONG lX, lY;           // horizontal and vertical position, 1/1200 inch
};

CTBOXPLACE CtBoxPlace()
{
    CTBOXPLACE place{0, false, 0, 0};
    if (!VantelBoxVariable(kCmdEnvBoxNumber, &place.lShown))
        place.lShown = 0;
    LONG lAnchor = 0;
    if (VantelBoxVariable(kCmdEnvBoxAttachTo, &lAnchor) && lAnchor != kCtBoxAnchorCharacter)
        place.fPlace = VantelBoxVariable(kCmdEnvBoxHorizontalOffset, &place.lX)
                       && VantelBoxVariable(kCmdEnvBoxVerticalOffset, &place.lY);
    return place;
}

// Deletes the box of the shown number; 0 when it went. A box the box engine refuses to open
// (it raises its error) is not deleted.
int CtDeleteBox(LONG lShown)
{
    if (lShown < 1)
        return 1;
    CQMToken del(kCtBoxDeleteCmd);
    (void)del.SetParamCount(1);
    (void)del.SetParamInteger(0, lShown);
    try {
        return del.Send();
    } catch (const CQuillmarkException&) {
        return 1;
    }
}

// Places the box being edited at the kept position: no characters moved, then the two measures.
void CtPlaceBox(const CTBOXPLACE& place)
{
    CQMToken tok(kCtBoxPlaceCmd);
    (void)tok.SetParamCount(3);
    (void)tok.SetParamInteger(0, 0);
    (void)tok.SetParamMeasure(1, place.lX);
    (void)tok.SetParamMeasure(2, place.lY);
    (void)tok.Send();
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
        if (pElement != nullptr && (CtIsBox(pElement->wCode) || CtIsWatermarkOrBorder(pElement->wCode))) {
            const std::string str = CtIsBox(pElement->wCode) ? CtVariableText(kCmdEnvBoxContentFilename)
                                                             : CtEditedImageName(pElement->wCode);
            LPSTR psz = nullptr;
            if (!str.empty() && VantelGiveText(str, 0, &psz) == S_OK) {
                *ppData = psz;
                *plLength = LONG(str.size());
                hr = S_OK;
            }
        }
    } else if (hr == S_OK) {
        // Any other kind is the copy in the program's clipboard format, which needs a selection
        // or an edited box.
        *plKind = kCtClipboard;
        std::vector<BYTE> bytes;
        hr = E_FAIL;
        if ((g_eng.doc.wSelection != 0 || g_eng.pEditedBox != nullptr) && CtCopySelection(bytes))
            hr = CtGiveBlock(bytes, ppData, plLength);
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
            nResult = CtRetrieveImage(pszText, true);
        } else if (CtIsWatermark(wCode)) {
            CtSendEdit(wCode);
            nResult = CtRetrieveImage(pszText, true);
            CtExitSubstructure();
        } else if (wCode == kCtPageBorder) {
            // The border's box is taken into editing before its image is retrieved.
            CtSendEdit(wCode);
            CQMToken boxEdit(kCmdBoxEdit);
            (void)boxEdit.SetParamCount(1);
            (void)boxEdit.SetParamU16(0, 1);
            (void)boxEdit.Send();
            nResult = CtRetrieveImage(pszText, false);
            CtExitSubstructure();
        } else if (wCode != 0) {
            CQMToken insert(kCmdFileInsert);
            (void)insert.SetParamCount(1);
            QMFNAME name{kQmfnAnsi, const_cast<char*>(pszText), nullptr};
            (void)insert.SetParamFileName(0, &name);
            nResult = insert.Send();
        }
    } else if (lMode == kCtPaste) {
        // The content is what selecting the element selected (a region's text, a note, a table,
        // a header's code); the clip takes its place. A block that is no clip, or whose length
        // would not fit, is refused before anything changes.
        std::vector<BYTE> data;
        if (CtReadBlock(reinterpret_cast<const BYTE*>(pszText), lLength, data)) {
            if (!CtIsBox(wCode)) {
                nResult = CtPasteClip(data);
            } else {
                // A box keeps its number and, unless it moves with a character, its place: the
                // box selecting it opened is read, its editing ends, it is deleted by its number,
                // the clip goes in, and the box the clip brought is selected and placed where
                // the old one stood. A box that cannot be deleted takes no clip.
                const CTBOXPLACE kept = CtBoxPlace();
                VantelEndBoxEditing();
                nResult = CtDeleteBox(kept.lShown);
                if (nResult == 0)
                    nResult = CtPasteClip(data);
                if (nResult == 0 && kept.fPlace && SelectElement(pszName, 0) == S_OK) {
                    CtPlaceBox(kept);
                    VantelEndBoxEditing();
                }
            }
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
