// docname.cpp: the current document's file name from its holder.
#include "files/docname.h"

#include "engine/engstate.h"
#include "files/holder.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wio/wio.h"

#include <vector>

namespace {

constexpr int kDnPathMax = 4096;

// The holder's name as 8-bit text; false without one.
bool DnAnsiName(std::string* pstr)
{
    if (g_eng.hDocCurrent == nullptr || g_eng.doc.pHolder == nullptr || g_eng.doc.pHolder->pName == nullptr)
        return false;
    // The buffer starts zero-filled, so a conversion that writes nothing still reads back as an
    // empty string.
    std::vector<char> buf(kDnPathMax);
    if (WioQMFNameToAnsi(static_cast<const QMFNAME*>(g_eng.doc.pHolder->pName), buf.data(), int(buf.size())) < 0)
        return false;
    *pstr = buf.data();
    return true;
}

std::u16string DnWide(const std::string& str)
{
    // No UTF-8 sequence gives more 16-bit units than it has bytes.
    std::vector<WCHAR16> buf(str.size() + 1);
    (void)Q6azTowz(buf.data(), str.c_str());
    // Copying stops at the first zero unit, which drops the unused tail of buf.
    return std::u16string(reinterpret_cast<const char16_t*>(buf.data()));
}

}  // namespace

bool FilDocumentName(bool fFull, std::u16string* pstr)
{
    std::string str;
    if (!DnAnsiName(&str))
        return false;
    // For "/docs/a.txt" the last slash is at 5, so six characters go and "a.txt" stays; a name
    // ending in a slash becomes empty, still with true.
    if (!fFull) {
        const size_t iSlash = str.find_last_of('/');
        if (iSlash != std::string::npos)
            str.erase(0, iSlash + 1);
    }
    *pstr = DnWide(str);
    return true;
}

BOOL FilDocHasFileName()
{
    std::string str;
    // A holder's empty name passes DnAnsiName, hence the second test.
    return DnAnsiName(&str) && !str.empty() ? TRUE : FALSE;
}

LPCWSTR16 FilDocFullName()
{
    static std::vector<WCHAR16> s_name(1, 0);
    std::string str;
    if (!DnAnsiName(&str))
        str.clear();
    // Refilling with zeros clears a longer earlier name, and may move the buffer, leaving earlier
    // pointers dangling.
    s_name.assign(str.size() + 1, 0);
    (void)Q6azTowz(s_name.data(), str.c_str());
    return s_name.data();
}
