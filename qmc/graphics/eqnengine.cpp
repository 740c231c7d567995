// eqnengine.cpp: stand-in of the equation engine (see eqnengine.h): an equation's source text
// laid out as one line of its characters.
#include "graphics/eqnengine.h"

#include "boxes/content/equation/eqncontent.h"
#include "boxes/qmg2/qmg2read.h"
#include "boxes/textdraw/textdraw.h"
#include "engine/engstate.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <vector>

namespace {

constexpr WORD kEngineSizeFactor = 3;   // 1/3600 inch per document unit

PFXAREA* EngineArea()
{
    return g_eng.pfx.pArea;
}

std::vector<BYTE> PacketData(WORD wId)
{
    std::vector<BYTE> data;
    const LONG cb = wId != 0 ? getPrefixSize(EngineArea(), wId) : 0;
    if (cb <= 0)
        return data;
    data.resize(size_t(cb));
    if (readPrefixData(EngineArea(), wId, 0, data.data(), cb) != cb)
        data.clear();
    return data;
}

// The characters of a text packet: behind its header {count, offset, lengths}, the plain
// characters of its text (the codes between them are left out).
std::vector<WCHAR16> SourceCharacters(WORD wTextId)
{
    std::vector<WCHAR16> chars;
    const std::vector<BYTE> data = PacketData(wTextId);
    if (data.size() < 6)
        return chars;
    const DWORD dwOffset = WdsGetU32(&data[2]);
    for (size_t i = dwOffset; i < data.size(); ++i)
        if (data[i] >= 0x20 && data[i] < 0x7F)
            chars.push_back(WCHAR16(data[i]));
    return chars;
}

// The display form: a u16 count and the line's 16-bit characters.
std::vector<WCHAR16> DisplayCharacters(WORD wDisplayId)
{
    std::vector<WCHAR16> chars;
    const std::vector<BYTE> data = PacketData(wDisplayId);
    if (data.size() < 2)
        return chars;
    const size_t n = std::min<size_t>(WdsGetU16(data.data()), (data.size() - 2) / 2);
    for (size_t i = 0; i < n; ++i)
        chars.push_back(WdsGetU16(&data[2 + 2 * i]));
    return chars;
}

int LayOut(EQNREQUEST* p)
{
    EQNCONTENT& rec = *p->pRecord;
    const std::vector<WCHAR16> chars = SourceCharacters(rec.wTextId);
    const DWORD cbNeed = DWORD(2 + 2 * chars.size());
    if (p->pWork == nullptr || p->cbWork < cbNeed)
        return 3;
    WdsPutU16(p->pWork, WORD(chars.size()));
    for (size_t i = 0; i < chars.size(); ++i)
        WdsPutU16(p->pWork + 2 + 2 * i, chars[i]);
    p->cbFill = cbNeed;
    const LONG lEm = p->wFontSize / kEngineSizeFactor;
    rec.wHeight = WORD(lEm);
    rec.wWidth = WORD(std::min<LONG>(LONG(chars.size()) * lEm / 2, 0xFFFF));
    rec.wDepth = WORD(lEm / 4);
    return kEqnDone;
}

int Draw(EQNREQUEST* p)
{
    if (p->pGi == nullptr)
        return kEqnDone;
    std::vector<WCHAR16> chars = DisplayCharacters(p->wDisplayId);
    chars.push_back(0);
    // The equation's font (its entry of the document's font list) at the equation's size, drawn
    // through the display's text output onto the device.
    TEXTDRAW td;
    TextDrawInit(&td, g_eng.fontSel.curFontDoc, p->pGi, &kTextDrawDisplayOutput);
    td.pFontList = g_eng.pfx.fonts.apLists[0];
    (void)TextDrawSetFontByIndex(&td, p->nFontIndex >= 0 ? WORD(p->nFontIndex) : 0);
    const WORD wEm = WORD(p->wFontSize / kEngineSizeFactor);
    (void)TextDrawSetSize(&td, wEm);
    const LONG lBaseline = LONG(p->pRecord != nullptr ? p->pRecord->wDepth : 0) << 16;
    (void)TextDrawStringAt(&td, 0, lBaseline, chars.data(), 0);
    TextDrawFree(&td);
    return kEqnDone;
}

int Write(EQNREQUEST* p)
{
    const std::vector<BYTE> body = PacketData(p->wDisplayId);
    std::vector<BYTE> rec = {4, kQmg2TextLine, 0};
    if (body.size() < 0xFF) {
        rec.push_back(BYTE(body.size()));
    } else {
        rec.insert(rec.end(), {0xFF, BYTE(body.size()), BYTE(body.size() >> 8)});
    }
    if (body.size() >= 0x8000)
        return 3;
    rec.insert(rec.end(), body.begin(), body.end());
    if (p->pOutput == nullptr || wwrite(p->pOutput, rec.data(), DWORD(rec.size())) != LONG(rec.size()))
        return 7;
    p->cbWritten = DWORD(rec.size());
    return kEqnDone;
}

}  // namespace

EQNENGINESEAMS g_eqnEngineSeams{};

// SEAM: see eqnengine.h.
int EqnEngineEntry(EQNREQUEST* pRequest)
{
    if (g_eqnEngineSeams.nAnswer != 0)
        return g_eqnEngineSeams.nAnswer;
    if (pRequest == nullptr || pRequest->pRecord == nullptr)
        return 3;
    switch (pRequest->bOperation) {
    case kEqnOpLayOut:
    case kEqnOpPrepare: return LayOut(pRequest);
    case kEqnOpDraw: return Draw(pRequest);
    case kEqnOpWrite: return Write(pRequest);
    default: return 0;
    }
}
