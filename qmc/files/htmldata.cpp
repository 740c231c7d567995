// htmldata.cpp: the typed values of HTML attributes and their byte forms, the attributes that hold
// them, and the little-endian helpers of the web packets.
#include "files/htmlelement.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/win/heap.h"

#include <cstring>

// Turns the attributes of web packets into objects and back. An attribute is a 7-byte head
// followed by its values, and a value is a type byte followed by a form that the type decides.
// CHTMLAttribute::Read checks the head and lets CHTMLData::Read take one value after another, each
// telling how many bytes it used. Writing goes the other way and takes the length in the head from
// GetSize, so GetSize and Write of a class must agree. Numbers are stored low byte first.
void WebPutWord(WEBBYTES& out, WORD w)
{
    out.push_back(BYTE(w));
    out.push_back(BYTE(w >> 8));
}

// The low word goes first: 0x11223344 is written as 44 33 22 11.
void WebPutDword(WEBBYTES& out, DWORD d)
{
    WebPutWord(out, WORD(d));
    WebPutWord(out, WORD(d >> 16));
}

namespace {

// The bytes of a zero-ended run of units of cbUnit bytes inside [p, p + cb): the count before
// the terminator, or -1 when there is no terminator inside.
long WebTerminatedLength(const BYTE* p, size_t cb, size_t cbUnit)
{
    // Steps by whole units, so a zero pair across two units does not count: 41 00 00 42 00 00 in
    // units of 2 gives 4, not 1. An incomplete unit at the end is not read.
    for (size_t i = 0; i + cbUnit <= cb; i += cbUnit) {
        bool bZero = true;
        for (size_t k = 0; k < cbUnit; ++k)
            bZero = bZero && p[i + k] == 0;
        if (bZero)
            return long(i);
    }
    return -1;
}

} // namespace

// ---- CHTMLData -------------------------------------------------------------------------------

bool CHTMLData::IsOfClass(int nClass) const
{
    // Class numbers are not type bytes: class 8, for example, is type 1. The number and string
    // classes each take several types, and an unknown class matches nothing.
    switch (nClass) {
    case 0: return m_bType == 0;
    case 1: return m_bType == kWebTypeShort;
    case kWebClassNumber:
        return m_bType == kWebTypeNumber || m_bType == kWebTypeLength || m_bType == 20 || m_bType == kWebTypeFlags ||
               m_bType == 24;
    case kWebClassEnum: return m_bType == kWebTypeEnum;
    case 4: return m_bType == 4;
    case 5: return m_bType == kWebTypeLong8;
    case kWebClassString:
        return m_bType == kWebTypeAnsi || m_bType == kWebTypeWide || m_bType == kWebTypeWordList ||
               m_bType == kWebTypeAnsi2;
    case kWebClassColor: return m_bType == kWebTypeColor;
    case 8: return m_bType == 1;
    default: return false;
    }
}

// Reads the value at the front of cbValue bytes. Null means that it is cut short or lacks its
// terminator, and *pcbUsed is then 0. A value that is read uses at least its type byte, which is
// what lets the loop in CHTMLAttribute::Read come to an end.
std::unique_ptr<CHTMLData> CHTMLData::Read(const BYTE* p, size_t cbValue, size_t* pcbUsed)
{
    *pcbUsed = 0;
    if (cbValue < 1)
        return nullptr;
    const BYTE bType = p[0];
    const BYTE* q = p + 1;
    const size_t cb = cbValue - 1;
    if (CHTMLDataValue::TakesType(bType)) {
        // These widths must match CHTMLDataValue::GetSize, or a value written would not be read
        // back whole.
        const size_t n = bType == kWebTypeShort ? 2 : bType == kWebTypeLong8 ? 8 : 4;
        if (cb < n)
            return nullptr;
        uint64_t qw = 0;
        for (size_t i = 0; i < n; ++i)
            qw |= uint64_t(q[i]) << (8 * i);
        *pcbUsed = 1 + n;
        return std::make_unique<CHTMLDataValue>(bType, qw);
    }
    switch (bType) {
    case kWebTypeAnsi:
    case kWebTypeAnsi2: {
        // An extra byte and an extra word stand before the text. With the type byte and the
        // closing zero, "abc" uses 4 + 3 + 1 = 8 bytes.
        if (cb < 3)
            return nullptr;
        const long n = WebTerminatedLength(q + 3, cb - 3, 1);
        if (n < 0)
            return nullptr;
        *pcbUsed = 4 + size_t(n) + 1;
        return std::make_unique<CHTMLDataChar>(bType, q[0], WORD(q[1] | (q[2] << 8)), WEBBYTES(q + 3, q + 3 + n));
    }
    case kWebTypeWide:
    case kWebTypeWordList: {
        // The length is in bytes: two characters give 4, and the value uses 1 + 4 + 2 = 7 bytes.
        const long n = WebTerminatedLength(q, cb, 2);
        if (n < 0)
            return nullptr;
        *pcbUsed = 1 + size_t(n) + 2;
        return std::make_unique<CHTMLDataChar>(bType, BYTE(0), WORD(0), WEBBYTES(q, q + n));
    }
    case kWebTypeEnum: {
        if (cb < 8)
            return nullptr;
        WEBREADER r{q, cb};
        const DWORD dwValue = r.Dword();
        const DWORD dwList = r.Dword();
        *pcbUsed = 9;
        return std::make_unique<CHTMLDataEnum>(dwValue, dwList);
    }
    case kWebTypeColor: {
        // A colour takes every byte left in its attribute: the name runs to its zero or to
        // the end of the attribute.
        if (cb < 4)
            return nullptr;
        const DWORD dwColor = DWORD(q[1] | (q[2] << 8) | (q[3] << 16));
        const BYTE* pName = q + 4;
        const size_t cbName = cb - 4;
        // Bytes behind the name's zero are dropped, though they count as used.
        const long n = WebTerminatedLength(pName, cbName, 1);
        std::string name(reinterpret_cast<const char*>(pName), n < 0 ? cbName : size_t(n));
        *pcbUsed = cbValue;
        return std::make_unique<CHTMLDataColor>(q[0], dwColor, std::move(name));
    }
    default:
        // Raw bytes take every byte left in their attribute.
        *pcbUsed = cbValue;
        return std::make_unique<CHTMLDataByte>(bType, WEBBYTES(q, q + cb));
    }
}

// ---- CHTMLDataValue --------------------------------------------------------------------------

CHTMLDataValue::CHTMLDataValue(BYTE bType, LONG lValue)
    : CHTMLData(bType), m_qwValue(uint64_t(int64_t(lValue)))
{
    // The signed value was widened to 64 bits and is cut back here: -1 is kept as 0xFFFFFFFF, and
    // only the 8-byte type keeps all 64 bits.
    if (bType != kWebTypeLong8)
        m_qwValue &= 0xFFFFFFFFu;
}

// Read asks this before its switch, so a type accepted here never reaches the cases there.
bool CHTMLDataValue::TakesType(BYTE bType)
{
    return (bType >= 2 && bType <= 5) || (bType >= 12 && bType <= 21) || bType == 24;
}

// The type byte is counted: 1 + 2, 1 + 8 or 1 + 4. Write takes its number of value bytes from
// this.
size_t CHTMLDataValue::GetSize() const
{
    if (m_bType == kWebTypeShort)
        return 3;
    return m_bType == kWebTypeLong8 ? 9 : 5;
}

void CHTMLDataValue::Write(WEBBYTES& out) const
{
    out.push_back(m_bType);
    const size_t n = GetSize() - 1;
    for (size_t i = 0; i < n; ++i)
        out.push_back(BYTE(m_qwValue >> (8 * i)));
}

// ---- CHTMLDataByte ---------------------------------------------------------------------------

void CHTMLDataByte::Write(WEBBYTES& out) const
{
    out.push_back(m_bType);
    // No length or terminator follows, and Read takes raw bytes up to the end of the attribute. A
    // value written after this one would be read as part of it.
    out.insert(out.end(), m_bytes.begin(), m_bytes.end());
}

// ---- CHTMLDataChar ---------------------------------------------------------------------------

CHTMLDataChar::CHTMLDataChar(BYTE bType, LPCSTR pszText) : CHTMLData(bType)
{
    if (pszText != nullptr)
        m_body.assign(pszText, pszText + std::strlen(pszText));
}

CHTMLDataChar::CHTMLDataChar(BYTE bType, LPCWSTR16 pwzText) : CHTMLData(bType)
{
    if (pwzText == nullptr)
        return;
    // A 16-bit text and a word list end alike, at a zero unit; both are stored low byte first.
    for (size_t i = 0; pwzText[i] != 0; ++i) {
        m_body.push_back(BYTE(pwzText[i]));
        m_body.push_back(BYTE(pwzText[i] >> 8));
    }
}

size_t CHTMLDataChar::GetSize() const
{
    if (m_bType == kWebTypeAnsi || m_bType == kWebTypeAnsi2)
        return 4 + m_body.size() + 1;
    return 1 + m_body.size() + 2;
}

void CHTMLDataChar::Write(WEBBYTES& out) const
{
    out.push_back(m_bType);
    if (m_bType == kWebTypeAnsi || m_bType == kWebTypeAnsi2) {
        out.push_back(m_bExtra);
        WebPutWord(out, m_wExtra);
        out.insert(out.end(), m_body.begin(), m_body.end());
        out.push_back(0);
        return;
    }
    out.insert(out.end(), m_body.begin(), m_body.end());
    WebPutWord(out, 0);
}

bool CHTMLDataChar::GetAnsiText(std::string* pOut) const
{
    // An ANSI body is handed out as stored and a 16-bit text is converted. A word list answers
    // true with an empty text, as GetWideText does for it.
    if (m_bType == kWebTypeAnsi || m_bType == kWebTypeAnsi2) {
        pOut->assign(m_body.begin(), m_body.end());
        return true;
    }
    WEBWSTRING w;
    if (!GetWideText(&w))
        return false;
    // Leaves room for four bytes for each unit and a zero; the string is then cut to the text it
    // holds.
    std::string s(w.size() * 4 + 1, '\0');
    (void)Q6wzToazN(s.data(), w.c_str(), UINT(s.size()));
    s.resize(std::strlen(s.c_str()));
    *pOut = std::move(s);
    return true;
}

bool CHTMLDataChar::GetWideText(WEBWSTRING* pOut) const
{
    pOut->clear();
    if (m_bType == kWebTypeWordList)
        return true;
    if (m_bType == kWebTypeWide) {
        for (size_t i = 0; i + 1 < m_body.size(); i += 2)
            pOut->push_back(WCHAR16(m_body[i] | (m_body[i + 1] << 8)));
        return true;
    }
    if (m_bType != kWebTypeAnsi && m_bType != kWebTypeAnsi2)
        return false;
    const std::string s(m_body.begin(), m_body.end());
    // There is one unit for each byte and one for the zero, so the conversion must not give more
    // units than the text has bytes.
    std::vector<WCHAR16> w(s.size() + 1, 0);
    (void)Q6azTowz(w.data(), s.c_str());
    pOut->assign(w.data());
    return true;
}

// ---- CHTMLDataEnum and CHTMLDataColor --------------------------------------------------------

void CHTMLDataEnum::Write(WEBBYTES& out) const
{
    out.push_back(m_bType);
    WebPutDword(out, m_dwValue);
    WebPutDword(out, m_dwList);
}

void CHTMLDataColor::Write(WEBBYTES& out) const
{
    out.push_back(m_bType);
    out.push_back(m_bExtra);
    out.push_back(BYTE(m_dwColor));
    out.push_back(BYTE(m_dwColor >> 8));
    out.push_back(BYTE(m_dwColor >> 16));
    // Without a name the value is 5 bytes long and has no zero; Read then finds the end of the
    // attribute and gives an empty name.
    if (m_name.empty())
        return;
    out.insert(out.end(), m_name.begin(), m_name.end());
    out.push_back(0);
}

// ---- CHTMLAttribute --------------------------------------------------------------------------

CHTMLAttribute::CHTMLAttribute(DWORD dwId, std::unique_ptr<CHTMLData> pFirst) : m_dwId(dwId)
{
    AddValue(std::move(pFirst));
}

std::unique_ptr<CHTMLAttribute> CHTMLAttribute::Read(WEBREADER& r)
{
    constexpr size_t kHead = 7;   // u16 id, u32 value bytes, flag byte
    if (!r.Has(kHead))
        return nullptr;
    // Reading goes on in a copy, so r moves only when the whole attribute was good and stays at
    // its start when null is returned.
    WEBREADER h = r;
    const WORD wId = h.Word();
    const DWORD dwLength = h.Dword();
    const BYTE bFlags = h.Byte();
    if (dwLength > h.cb)
        return nullptr;
    // AddValue passes over the null first value, so the attribute starts empty.
    auto pAttr = std::make_unique<CHTMLAttribute>(wId, nullptr);
    pAttr->m_bFlags = bFlags;
    const BYTE* p = h.p;
    size_t cbLeft = dwLength;
    // Each value sees only the bytes left in this attribute and cannot run into the next one. A
    // single damaged value gives up the whole attribute.
    while (cbLeft > 0) {
        size_t cbUsed = 0;
        std::unique_ptr<CHTMLData> pValue = CHTMLData::Read(p, cbLeft, &cbUsed);
        if (pValue == nullptr)
            return nullptr;
        pAttr->m_values.push_back(std::move(pValue));
        p += cbUsed;
        cbLeft -= cbUsed;
    }
    r = h;
    r.Skip(dwLength);
    return pAttr;
}

void CHTMLAttribute::AddValue(std::unique_ptr<CHTMLData> pValue)
{
    if (pValue != nullptr)
        m_values.push_back(std::move(pValue));
}

const CHTMLData* CHTMLAttribute::FindValueOfType(BYTE bType) const
{
    for (const auto& v : m_values)
        if (v->Type() == bType)
            return v.get();
    return nullptr;
}

// When several values fit, the first in stored order is returned.
const CHTMLData* CHTMLAttribute::FindValueOfClass(int nClass) const
{
    for (const auto& v : m_values)
        if (v->IsOfClass(nClass))
            return v.get();
    return nullptr;
}

size_t CHTMLAttribute::GetSize() const
{
    size_t cb = 7;
    for (const auto& v : m_values)
        cb += v->GetSize();
    return cb;
}

void CHTMLAttribute::Write(WEBBYTES& out) const
{
    WebPutWord(out, WORD(m_dwId));
    // The stored length leaves out the head: with "abc" as its one ANSI value the attribute has 15
    // bytes, and 8 is written here.
    WebPutDword(out, DWORD(GetSize() - 7));
    out.push_back(m_bFlags);
    for (const auto& v : m_values)
        v->Write(out);
}

void CHTMLAttribute::WriteToToken(CQMToken& token, UINT i) const
{
    WEBBYTES bytes;
    Write(bytes);
    // The cell takes the block over as it is: the attribute's form holds zero bytes, so it must
    // never be copied as a text.
    auto* pBlock = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, bytes.size()));
    // When memory is short the token is left as it was, and the caller is not told.
    if (pBlock == nullptr)
        return;
    std::memcpy(pBlock, bytes.data(), bytes.size());
    (void)token.SetParamAnsiString(i, reinterpret_cast<LPCSTR>(pBlock), kTpfHandedOver);
}
