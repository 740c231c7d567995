// appframe.cpp: the steps every operation of the application interface shares: texts handed to
// the component, the display hold, the focus, the markers and the end of selections and box
// editing.
#include "frame/assistant/internal.h"

#include "cmdnumbers.h"
#include "core/appvariables.h"
#include "commands/cmdframe.h"
#include "core/token.h"
#include "display/driver/update.h"
#include "display/viewstate.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "format/fmtstate.h"
#include "graphics/gfxseams.h"
#include "platform/maker/qstr/convert.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <cstring>

namespace {

// Marker flags the operations' markers carry.
constexpr BYTE kVantelMarkFlag08 = 0x08;

}  // namespace

// The server is tested along with the manager because callers use pServer with no test of their
// own. Null means no component is there to answer.
CVantelManager* VantelReadyManager()
{
    CVantelManager* pManager = FrmAssistantManager();
    return pManager != nullptr && pManager->component.pServer != nullptr ? pManager : nullptr;
}

// The block comes from the component's own allocator. On failure the output stays null. A cbBlock
// of 0 asks for a block that just fits the text and its ending zero.
HRESULT VantelGiveText(const std::string& str, size_t cbBlock, LPSTR* ppszOut)
{
    *ppszOut = nullptr;
    CVantelManager* pManager = VantelReadyManager();
    if (pManager == nullptr)
        return E_FAIL;
    const size_t cb = cbBlock != 0 ? cbBlock : str.size() + 1;
    auto* psz = static_cast<char*>(pManager->component.pServer->Alloc(ULONG(cb)));
    if (psz == nullptr)
        return E_FAIL;
    // A longer text is cut to leave room for the zero: with a block of 22, at most 21 bytes are
    // copied.
    const size_t cch = std::min(str.size(), cb - 1);
    std::memcpy(psz, str.data(), cch);
    psz[cch] = 0;
    *ppszOut = psz;
    return S_OK;
}

std::u16string VantelWiden(LPCSTR psz)
{
    if (psz == nullptr)
        return {};
    std::u16string str(std::strlen(psz) + 1, u'\0');
    const UINT cch = Q6azTowz(reinterpret_cast<LPWSTR16>(str.data()), psz);
    str.resize(cch);
    return str;
}

std::string VantelNarrow(const WCHAR16* pwz)
{
    if (pwz == nullptr)
        return {};
    size_t cch = 0;
    while (pwz[cch] != 0)
        ++cch;
    // Three bytes are reserved for each 16-bit unit and one for the zero, so 4 units get 13. The
    // resize below trims this to the length Q6wzToaz returned.
    std::string str(3 * cch + 1, '\0');
    const UINT cb = Q6wzToaz(str.data(), pwz);
    str.resize(cb);
    return str;
}

// Pairs with VantelReleaseDisplay, which tests the same flag. refresh must not change between the
// two calls, or the hold count goes out of balance.
void VantelHoldDisplay(const CVantelManager& m)
{
    if (m.refresh)
        ++g_eng.cRefreshHold;
}

void VantelReleaseDisplay(const CVantelManager& m)
{
    if (!m.refresh)
        return;
    EngRefreshHoldRelease();
    DspUpdateDisplay();
}

void VantelFocusView()
{
    // IsWindow covers a handle that is still stored after its window was destroyed.
    if (g_dsp.pView != nullptr && g_dsp.pView->hWnd != nullptr && IsWindow(g_dsp.pView->hWnd))
        SetFocus(g_dsp.pView->hWnd);
}

// The caller ends the marker with EngMarkReturn, which goes back to it, or EngMarkFree, which only
// gives it up.
BYTE VantelSaveMarker()
{
    FmtGotoSavedMark();
    const BYTE h = EngMarkSaveBefore();
    if (ENGMARK* pMark = EngMarkSlot(h); pMark != nullptr) {
        EngMarkSetFlag40(h);
        pMark->bFlags |= kVantelMarkFlag08;
    }
    return h;
}

void VantelEndSelection()
{
    CQMToken selectOff(kCmdSelectOff);
    CmdEndCommand(&selectOff);
}

void VantelEndBoxEditing()
{
    if (g_eng.pEditedBox != nullptr)
        GfxEndBoxEditing();
}

bool VantelBoxVariable(WORD wNumber, LONG* plValue)
{
    CQMToken tok(wNumber);
    // The size test ensures that four value bytes are present. They are read low byte first, so 34
    // 12 00 00 gives 0x1234. On failure *plValue is left untouched.
    if (CmdEvalAppEnvVariable(&tok) != 0 || tok.m_pResult == nullptr || tok.m_cbResult < kTokResultValueAt + 4)
        return false;
    const BYTE* p = tok.m_pResult + kTokResultValueAt;
    *plValue = LONG(DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24);
    return true;
}

void VantelApplyCursorState()
{
    EngSnapshotCursorState(0);
    EngAfterCommandCodes();
}
