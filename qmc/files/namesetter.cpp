// namesetter.cpp: stand-ins for the file layer's file-name setter and packet reader.
// SEAM: the file layer's CFileName also resolves the name's broker item and keeps the two words;
// its file-name packets carry the name's form and further fields. Until it lands the setter keeps
// an owned copy of the text, and a file-name packet is read as a zero-ended 16-bit name.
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
