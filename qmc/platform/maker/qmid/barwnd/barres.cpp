// barres.cpp: bar resources: their stored form, and finding and reading them in the program's
// own resources and in a template's data store.
#include "platform/maker/qmid/barwnd/barwnd.h"

#include "platform/maker/wds/datastore.h"
#include "platform/maker/wres/wres.h"

#include <algorithm>
#include <memory>

namespace {

// The longest name, in 16-bit units, that decoding accepts; a larger stored length rejects the
// whole bar.
constexpr int kBarNameMax = 63;

WORD Word(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }

void PutWord(std::vector<BYTE>& v, WORD w)
{
    v.push_back(BYTE(w & 0xFF));
    v.push_back(BYTE(w >> 8));
}

// Exact, case-sensitive match; the closing test for 0 turns away a longer pwsz that merely begins
// with a.
bool NamesEqual(const std::vector<WCHAR16>& a, const WCHAR16* pwsz)
{
    size_t i = 0;
    for (; i < a.size(); ++i) {
        if (pwsz[i] != a[i])
            return false;
    }
    return pwsz[i] == 0;
}

}  // namespace

// Reads a name length, the name, an item count and then four bytes per item, all in little-endian
// words. Bytes after the last item are ignored. A false answer can leave the name already filled
// in, so out counts only after true.
bool QmidBarDecode(const BYTE* p, size_t cb, QMIDBARRES& out)
{
    out = QMIDBARRES{};
    if (p == nullptr || cb < 2)
        return false;
    const size_t cchName = Word(p);
    if (cchName > kBarNameMax)
        return false;
    size_t off = 2;
    // The extra 2 covers the item count behind the name, which is read before the next size check:
    // a 3-character name needs 8 bytes here.
    if (cb - off < cchName * 2 + 2)
        return false;
    for (size_t i = 0; i < cchName; ++i)
        out.name.push_back(Word(p + off + 2 * i));
    off += cchName * 2;
    const size_t cItems = Word(p + off);
    off += 2;
    if (cItems > kQmidBarMaxItems || cb - off < cItems * 4)
        return false;
    for (size_t i = 0; i < cItems; ++i)
        out.items.push_back(QMIDBARITEM{Word(p + off + 4 * i), Word(p + off + 4 * i + 2)});
    return true;
}

// Writes the layout QmidBarDecode reads: a 2-character name with one item takes 2 + 4 + 2 + 4 = 12
// bytes.
std::vector<BYTE> QmidBarEncode(const QMIDBARRES& bar)
{
    std::vector<BYTE> v;
    PutWord(v, WORD(bar.name.size()));
    for (WCHAR16 ch : bar.name)
        PutWord(v, ch);
    PutWord(v, WORD(bar.items.size()));
    for (const QMIDBARITEM& it : bar.items) {
        PutWord(v, it.wCommand);
        PutWord(v, it.wKind);
    }
    return v;
}

bool QmidBarLoad(WORD wStore, WORD wResource, QMIDBARRES& out)
{
    out = QMIDBARRES{};
    if (wResource == kWdsNoId)
        return false;
    if (wStore == 0) {
        DWORD cb = 0;
        // The pointer frees the data on each return; decoding copies what it needs into out first.
        const std::unique_ptr<void, void (*)(LPVOID)> pData(WresLoadData(kQmidBarResourceType, wResource, &cb),
                                                             WresFreeData);
        return pData != nullptr && QmidBarDecode(static_cast<const BYTE*>(pData.get()), cb, out);
    }
    if (WdsGetType(wStore, wResource) != kQmidBarResourceType)
        return false;
    const LONG cb = WdsExtDataLength(wStore, wResource);
    if (cb <= 0)
        return false;
    std::vector<BYTE> data(static_cast<size_t>(cb));
    // A read of any other length than announced fails, so a partly filled buffer is never decoded.
    if (WdsExtDataGet(wStore, wResource, data.data(), cb) != cb)
        return false;
    return QmidBarDecode(data.data(), data.size(), out);
}

WORD QmidBarFind(WORD wStore, const WCHAR16* pwszName)
{
    if (pwszName == nullptr || pwszName[0] == 0)
        return kWdsNoId;
    if (wStore != 0)
        return WdsGetID(wStore, kQmidBarResourceType, pwszName, -1);
    // The program's own bars are few and numbered low: look at each.
    for (WORD w = 1; w < kQmidProgramBarLimit; ++w) {
        // Numbers that don't load are skipped, so gaps do no harm; among equal names the lowest
        // number wins.
        QMIDBARRES bar;
        if (QmidBarLoad(0, w, bar) && NamesEqual(bar.name, pwszName))
            return w;
    }
    return kWdsNoId;
}

bool QmidBarName(WORD wStore, WORD wResource, WCHAR16* pwzName, int cchName)
{
    if (pwzName == nullptr || cchName <= 0)
        return false;
    // Emptied before loading, so a failure leaves an empty string.
    pwzName[0] = 0;
    QMIDBARRES bar;
    if (!QmidBarLoad(wStore, wResource, bar) || bar.name.empty())
        return false;
    // A longer name is cut and still answers true: 6 characters into a buffer of 4 give 3 and the
    // closing 0.
    const size_t n = std::min<size_t>(bar.name.size(), size_t(cchName - 1));
    for (size_t i = 0; i < n; ++i)
        pwzName[i] = bar.name[i];
    pwzName[n] = 0;
    return true;
}
