// textexport.cpp: a native document file read as plain text.
#include "files/textexport.h"

#include "core/charmap.h"
#include "engine/codes.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"

#include <memory>
#include <vector>

namespace {


// One program character as UTF-8.
void AppendChar(std::string* pText, WCHAR16 wChar)
{
    // A zero from the map adds nothing, so no NUL gets into the text.
    if (wChar == 0)
        return;
    const WCHAR16 awz[2] = {wChar, 0};
    char sz[16];
    const UINT cb = TpiQmToAnsiBuff(awz, sz, sizeof sz);
    pText->append(sz, cb);
}

}  // namespace

int FilReadNativeText(WFILE* pFile, std::string* pText)
{
    if (pFile == nullptr || pText == nullptr)
        return kWcvtErrRead;
    pText->clear();
    BYTE abHeader[kQmcHeaderSize];
    if (wseek(pFile, 0, 0) < 0)
        return kWcvtErrRead;
    const LONG cbHeader = wread(pFile, abHeader, sizeof abHeader);
    if (cbHeader < 0)
        return kWcvtErrRead;
    // A short header counts as damage, while a negative count above is a read error.
    if (cbHeader != LONG(sizeof abHeader) || abHeader[0] != 0xFF || abHeader[1] != 'Q' || abHeader[2] != 'M' ||
        abHeader[3] != 'C')
        return kWcvtErrDamaged;
    const LONG lSize = wfsize(pFile);
    const DWORD dwText = WdsGetU32(abHeader + kQmcOffDocArea);
    if (lSize < 0)
        return kWcvtErrRead;
    // An offset equal to the file size is allowed and gives an empty text. The upper bound also
    // keeps the subtraction that sizes the buffer from wrapping.
    if (dwText < DWORD(kQmcHeaderSize) || dwText > DWORD(lSize))
        return kWcvtErrDamaged;

    // The built-in map is the starting point that the file's own map is read over.
    std::unique_ptr<CHARMAP, void (*)(CHARMAP*)> pMap(SysCharMapNewDefault(), SysCharMapFree);
    if (pMap == nullptr)
        return kWcvtErrRead;
    if (SysCharMapRead(pFile, pMap.get()) != 0)
        return kWcvtErrDamaged;
    // The loop below looks up one byte per character, which a wider map would not fit.
    if (pMap->wWidth != 1)
        return kWcvtErrCannotConvert;

    std::vector<BYTE> text(size_t(DWORD(lSize) - dwText));
    if (wseek(pFile, LONG(dwText), 0) < 0)
        return kWcvtErrRead;
    if (!text.empty() && wread(pFile, text.data(), DWORD(text.size())) != LONG(text.size()))
        return kWcvtErrRead;

    // Each pass starts on the first byte of a character or code. Stepping by anything but the
    // whole code would read a code's data bytes as text.
    for (size_t i = 0; i < text.size();) {
        const BYTE* p = text.data() + i;
        const BYTE b = *p;
        if (b <= kCodeCharLast) {
            AppendChar(pText, pMap->awForward[b]);
            ++i;
            continue;
        }
        if (b == kCodeSoftSpace || b == kCodeHardSpace)
            pText->push_back(' ');
        else if (b == kCodeHyphenChar)
            pText->push_back('-');
        else if (b == kCodeHardReturn)
            pText->append("\r\n");
        // The codes turned into text above are measured here too. A bad size therefore ends the
        // read with the text gathered so far still in pText.
        const UINT cb = EngRawCodeSize(p, text.size() - i);
        if (cb == 0)
            return kWcvtErrDamaged;
        // The character's low byte comes first: 0x41 then 0x01 gives 0x0141.
        if (b == kGroupTab)
            pText->push_back('\t');
        else if (b == kCodeExtChar && cb >= 4)
            AppendChar(pText, WCHAR16(p[1] | p[2] << 8));
        i += cb;
    }
    return 0;
}
