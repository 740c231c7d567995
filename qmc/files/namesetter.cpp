// namesetter.cpp: stand-ins for the file layer's file-name setter and packet reader.
// SEAM: the file layer's CFileName also resolves the name's broker item and keeps the two words;
// its file-name packets carry the name's form and further fields, and its macro form quotes the
// name. Until it lands the setter keeps an owned copy of the text, a file-name packet holds the
// name as a zero-ended 16-bit text, and the macro form is the path itself.
#include "files/namesetter.h"

#include "core/app.h"
#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <cstring>
#include <vector>

void FilNameSet(FILNAMEHOLDER* pHolder, WORD wForm, const void* pText)
{
    if (pHolder->pName == nullptr)
        return;
    if (pHolder->fOwnsText && pHolder->pName->pValue != nullptr)
        HeapFree(AppHeap(), 0, pHolder->pName->pValue);
    pHolder->pName->wForm = wForm;
    pHolder->pName->pValue = nullptr;
    pHolder->fOwnsText = FALSE;
    if (pText == nullptr)
        return;
    size_t cb = 0;
    if (wForm == kQmfnWide) {
        const auto* pw = static_cast<const WORD*>(pText);
        while (pw[cb / 2] != 0)
            cb += 2;
        cb += 2;
    } else {
        cb = std::strlen(static_cast<const char*>(pText)) + 1;
    }
    void* pCopy = HeapAlloc(AppHeap(), 0, cb);
    if (pCopy == nullptr)
        return;
    std::memcpy(pCopy, pText, cb);
    pHolder->pName->pValue = pCopy;
    pHolder->fOwnsText = TRUE;
}

BOOL FilNameLoadFromPacket(FILNAMEHOLDER* pHolder, PFXAREA* pArea, DWORD dwId)
{
    EngSeamRecord("FilNameLoadFromPacket", LONG(dwId));
    const LONG cb = getPrefixSize(pArea, dwId);
    if (cb < 0)
        return FALSE;
    std::vector<WORD> name(size_t(cb) / 2 + 1, 0);
    if (cb > 0 && readPrefixData(pArea, dwId, 0, name.data(), cb & ~1) < 0)
        return FALSE;
    FilNameSet(pHolder, kQmfnWide, name.data());
    return TRUE;
}

namespace {

// The holder's name as a zero-ended 16-bit path; empty when it has none.
std::vector<WCHAR16> WidePath(const FILNAMEHOLDER* pHolder)
{
    constexpr int kMaxChars = 4096;
    std::vector<WCHAR> wide(kMaxChars, 0);
    if (pHolder == nullptr || pHolder->pName == nullptr || pHolder->pName->pValue == nullptr)
        return {};
    const int cch = WioQMFNameToWStr(pHolder->pName, wide.data(), int(wide.size() * sizeof(WCHAR)));
    if (cch <= 0)
        return {};
    return std::vector<WCHAR16>(wide.begin(), wide.begin() + cch + 1);
}

}  // namespace

DWORD FilNameStoreInPacket(const FILNAMEHOLDER* pHolder, PFXAREA* pArea, DWORD dwId, BYTE bType)
{
    EngSeamRecord("FilNameStoreInPacket", LONG(dwId));
    const std::vector<WCHAR16> path = WidePath(pHolder);
    if (path.empty() || pArea == nullptr)
        return 0;
    const LONG cb = LONG(path.size() * sizeof(WCHAR16));
    std::vector<BYTE> bytes(size_t(cb), 0);
    for (size_t i = 0; i < path.size(); ++i)
        WdsPutU16(bytes.data() + 2 * i, path[i]);
    const bool fNew = dwId == 0;
    if (fNew)
        dwId = newPrefix(pArea, bType, 0, cb);
    else if (getPrefixType(pArea, dwId) != bType || setPrefixSize(pArea, dwId, cb) != 0)
        return 0;
    if (dwId == 0)
        return 0;
    if (writePrefixData(pArea, dwId, 0, bytes.data(), cb) != cb) {
        if (fNew)
            (void)deleteSinglePrefix(pArea, dwId);
        return 0;
    }
    return dwId;
}

BOOL FilNameMacroForm(const FILNAMEHOLDER* pHolder, std::vector<WCHAR16>* pText)
{
    *pText = WidePath(pHolder);
    return pText->empty() ? FALSE : TRUE;
}
