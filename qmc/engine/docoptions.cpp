// docoptions.cpp: the printer check of a loaded document and small services of the engine base.
#include "engine/docoptions.h"

#include "core/app.h"
#include "core/token.h"
#include "engine/docdefaults.h"
#include "engine/engstate.h"
#include "engine/resstring.h"
#include "objects/seams.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"
#include "print/printer.h"
#include "print/seams.h"

#include <cstring>
#include <vector>

namespace {

// A 16-bit text and its terminator, appended to the message.
void Append(std::vector<WCHAR16>& v, const WCHAR16* pwz)
{
    for (; pwz != nullptr && *pwz != 0; ++pwz)
        v.push_back(*pwz);
}

// The message around the two printer names, in one private-heap block the caller frees; null
// when a text or the block cannot be had.
WCHAR16* PrinterMessage(const WCHAR16* pwzDocument, const WCHAR16* pwzInForce)
{
    std::vector<WCHAR16> text;
    for (UINT uString : {kEngStrPrinterCheck1, kEngStrPrinterCheck2, kEngStrPrinterCheck3}) {
        WCHAR16* pwz = EngLoadStringW(uString);
        if (pwz == nullptr)
            return nullptr;
        Append(text, pwz);
        EngFreeStringW(pwz);
        if (uString == kEngStrPrinterCheck1)
            Append(text, pwzDocument);
        if (uString == kEngStrPrinterCheck2)
            Append(text, pwzInForce);
    }
    text.push_back(0);
    auto* pBlock = static_cast<WCHAR16*>(HeapAlloc(EngHeap(), 0, text.size() * sizeof(WCHAR16)));
    if (pBlock != nullptr)
        std::memcpy(pBlock, text.data(), text.size() * sizeof(WCHAR16));
    return pBlock;
}

bool QuietStart()
{
    const CQMApp* pApp = AppGetApp();
    if (pApp != nullptr && pApp->m_bRunEmbedded)
        return true;
    return (MacState() & kEngMacQuietMask) == kEngMacQuietState;
}

}  // namespace

int EngCheckDocumentPrinter(PFXAREA* pArea, DWORD dwId)
{
    if (!PrnCheckPrinterAtLoad())
        return 0;
    const LONG cb = getPrefixSize(pArea, dwId);
    if (cb <= 0)
        return 0;
    std::vector<BYTE> packet(static_cast<size_t>(cb));
    if (readPrefixData(pArea, dwId, 0, packet.data(), cb) != cb)
        return 0;

    // The packet's name: 16-bit characters from byte 2 up to a terminator or the packet's end.
    std::vector<WCHAR16> name;
    for (LONG at = kPrnPacketName; at + 1 < cb; at += 2) {
        const WCHAR16 ch = WdsGetU16(packet.data() + at);
        if (ch == 0)
            break;
        name.push_back(ch);
    }
    name.push_back(0);
    char* pszDoc = g_eng.doc.szPrinterName;
    pszDoc[0] = 0;
    if (!PrnKeepCurrentPrinter() && cb >= 2 && WdsGetU16(packet.data()) == kPrnPacketTag)
        (void)Q6wzToazN(pszDoc, name.data(), kEngPrinterNameBytes);

    CQMToken token(kEngCmdSelectPrinter);
    if (token.SetParamCount(2)) {
        token.SetParamFileName(0, nullptr);
        token.SetParamU16(1, 1);
        (void)token.Send();
    }

    const WCHAR16* pwzInForce = PrnCurrentRecord()->szName;
    if (pwzInForce[0] == 0 || wwstricmp(pwzInForce, name.data()) == 0)
        return 0;
    if (!QuietStart()) {
        WCHAR16* pwzText = PrinterMessage(name.data(), pwzInForce);
        if (pwzText != nullptr)
            PrnShowPrepDocDialog(1, pwzText);
        EngHeapFree(pwzText);
    }
    // The document now carries the printer in force.
    if (EngWritePrinterPacket(pArea) != 0)
        (void)deleteSinglePrefix(pArea, dwId);
    return 0;
}
