// quickfonts.cpp: the recent-fonts history, its registry values and its default list.
#include "bars/propbar/quickfonts.h"

#include "core/regkey.h"
#include "format/fonts/quickfont.h"
#include "platform/win/registry.h"
#include "platform/win/resource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

QUICKFONTS g_quickFonts{};

namespace {

// A stored value shorter than this cannot hold the fields up to the font type.
constexpr DWORD kQfLeastStored = kQfUnderline;
// A default-list entry: the attribute word, seven colour and font words, the size, then the name.
constexpr size_t kQfDefaultHead = 18;
constexpr BYTE kQfDefaultEnd = 0xFF;
constexpr char kQuickFontsSubKey[] = "RazazOvezo History List";

// "QuickFont1" to "QuickFont10".
std::string ValueName(int n)
{
    return "QuickFont" + std::to_string(n);
}

// The parent key's path: the history key's up to its last backslash.
std::string ParentPath()
{
    const std::string strKey = kQuickFontsKey;
    return strKey.substr(0, strKey.rfind('\\'));
}

// Reads value n into *pqf. False when it is missing, unreadable or too short to be a record.
bool ReadStored(CSysRegKey& key, int n, QUICKFONT* pqf)
{
    const std::string strName = ValueName(n);
    DWORD cb = 0;
    if (key.QueryValue(strName.c_str(), nullptr, nullptr, nullptr, &cb, FALSE) != ERROR_SUCCESS || cb == 0)
        return false;
    if (cb < kQfLeastStored)
        return false;
    std::vector<BYTE> data(cb);
    if (key.QueryValue(strName.c_str(), nullptr, nullptr, data.data(), &cb, FALSE) != ERROR_SUCCESS)
        return false;
    *pqf = QfEmpty();
    std::memcpy(pqf->data(), data.data(), std::min<size_t>(cb, kQuickFontBytes));
    (*pqf)[kQfFace + kQfFaceBytes - 1] = 0;
    return true;
}

bool LoadDefaults()
{
    const HRSRC hRes = FindResourceA(nullptr, MAKEINTRESOURCEA(kQuickFontsDefaultResource), RT_RCDATA);
    if (hRes == nullptr)
        return false;
    const DWORD cb = SizeofResource(nullptr, hRes);
    const auto* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, hRes)));
    if (p == nullptr)
        return false;
    g_quickFonts.cFonts = BYTE(FntParseQuickFontDefaults(p, cb, g_quickFonts.aFonts));
    return true;
}

}  // namespace

WORD QfWord(const QUICKFONT& qf, size_t off)
{
    return WORD(qf[off] | (qf[off + 1] << 8));
}

void QfSetWord(QUICKFONT* pqf, size_t off, WORD w)
{
    (*pqf)[off] = BYTE(w);
    (*pqf)[off + 1] = BYTE(w >> 8);
}

QUICKFONT QfEmpty()
{
    QUICKFONT qf{};
    qf[kQfUnderline] = 0;
    qf[kQfUnderlineColor + 3] = kQfUnderlineTextColor;
    return qf;
}

int FntParseQuickFontDefaults(const BYTE* p, size_t cb, QUICKFONT* pFonts)
{
    int n = 0;
    size_t off = 0;
    while (n < kQuickFontsMax && off < cb && p[off] != kQfDefaultEnd) {
        // The entry must hold its head and a name that ends within the record's field.
        if (cb - off <= kQfDefaultHead)
            break;
        const BYTE* pName = p + off + kQfDefaultHead;
        const size_t cbRoom = std::min<size_t>(cb - off - kQfDefaultHead, kQfFaceBytes);
        const auto* pEnd = static_cast<const BYTE*>(std::memchr(pName, 0, cbRoom));
        if (pEnd == nullptr)
            break;
        const size_t cchName = size_t(pEnd - pName);
        const BYTE* e = p + off;
        QUICKFONT qf = QfEmpty();
        std::memcpy(qf.data() + kQfFace, pName, cchName);
        QfSetWord(&qf, kQfAttrs, WORD(e[0] | (e[1] << 8)));
        qf[kQfColor] = e[2];
        qf[kQfColor + 1] = e[4];
        qf[kQfColor + 2] = e[6];
        qf[kQfPitchFamily] = e[8];
        qf[kQfCharSet] = e[10];
        qf[kQfPrecision] = e[12];
        qf[kQfFontType] = e[14];
        QfSetWord(&qf, kQfSize, WORD(e[16] | (e[17] << 8)));
        pFonts[n++] = qf;
        off += kQfDefaultHead + cchName + 1;
    }
    return n;
}

BOOL FntLoadRazazOvezo()
{
    CSysRegKey key(kQuickFontsKey, kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    g_quickFonts.cFonts = 0;
    if (key.GetCreated() != REG_CREATED_NEW_KEY) {
        int n = 0;
        while (n < kQuickFontsMax && ReadStored(key, n + 1, &g_quickFonts.aFonts[n]))
            ++n;
        g_quickFonts.cFonts = BYTE(n);
        if (n != 0)
            return TRUE;
    }
    if (!LoadDefaults())
        return FALSE;
    (void)FntSaveRazazOvezo();
    return g_quickFonts.cFonts != 0 ? TRUE : FALSE;
}

BOOL FntSaveRazazOvezo()
{
    if (g_quickFonts.cFonts == 0)
        return TRUE;
    CSysRegKey parent(ParentPath().c_str(), kSysRegDefaultAccess);
    if (!parent.IsOpen())
        return FALSE;
    CSysRegKey key(parent.GetHandle(), kQuickFontsSubKey);
    if (!key.IsOpen())
        return FALSE;
    // The new values first: a failure part-way leaves the old entries beyond it in place.
    const int cFonts = std::min<int>(g_quickFonts.cFonts, kQuickFontsMax);
    for (int i = 0; i < cFonts; ++i) {
        if (!SysRegWriteValue(key, ValueName(i + 1).c_str(), kSysRegTypeRaw, g_quickFonts.aFonts[i].data(),
                              DWORD(kQuickFontBytes)))
            return FALSE;
    }
    // Then what a longer history left behind.
    for (int n = cFonts + 1; n <= kQuickFontsMax; ++n)
        (void)key.DeleteValue(ValueName(n).c_str());
    return TRUE;
}

void FntAddQuickFont(QUICKFONT qf)
{
    QUICKFONTS& h = g_quickFonts;
    if (h.cFonts == 0)
        (void)FntLoadRazazOvezo();
    const int cFonts = std::min<int>(h.cFonts, kQuickFontsMax);
    int iEqual = -1;
    for (int i = 0; i < cFonts && iEqual < 0; ++i)
        if (h.aFonts[i] == qf)
            iEqual = i;
    if (iEqual >= 0) {
        std::copy_backward(h.aFonts, h.aFonts + iEqual, h.aFonts + iEqual + 1);
        h.aFonts[0] = qf;
        return;
    }
    const int cKept = std::min(cFonts, kQuickFontsMax - 1);
    std::copy_backward(h.aFonts, h.aFonts + cKept, h.aFonts + cKept + 1);
    h.aFonts[0] = qf;
    h.cFonts = BYTE(cKept + 1);
}

void FntRememberQuickFont(BOOL fSecondChannel)
{
    FntAddQuickFont(FntQuickFontRecord(fSecondChannel));
    (void)FntSaveRazazOvezo();
}
