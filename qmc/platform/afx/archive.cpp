// archive.cpp: CArchive's buffer, its numbers, texts and byte blocks, and the class tags of
// stored objects.
#include "platform/afx/archive.h"

#include "platform/afx/file.h"
#include "platform/afx/internal.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// Object tags. A stored object or class is numbered from 1 in the order first written;
// 0 is the null object.
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;            // a class written in full follows
constexpr WORD wClassTag = 0x8000;               // a class number in the low 15 bits
constexpr WORD wBigObjectTag = 0x7FFF;           // a 32-bit tag follows
constexpr DWORD dwBigClassTag = 0x80000000;      // in a 32-bit tag: a class number
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
// A class whose schema carries this bit reads any stored schema and asks GetObjectSchema.
constexpr UINT kVersionableSchema = 0x80000000;

// The minimum buffer an archive works with: the largest single value it reads at once.
constexpr UINT kMinBufSize = 128;
// The step in which a stored text's bytes are read.
constexpr DWORD kStringChunk = 65536;

} // namespace

// What has been stored (pointer to number) or loaded (number to class or object) so far.
struct AFXARCHIVEMAPS {
    std::unordered_map<const void*, DWORD> storeMap;
    struct LOADED {
        CRuntimeClass* pClass;
        CObject* pObject;
    };
    std::vector<LOADED> loadArray{LOADED{nullptr, nullptr}};   // entry 0 is the null object
    DWORD nMapCount = 1;
};

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pFile(pFile), m_nMode(nMode), m_nBufSize(UINT(std::max(nBufSize, int(kMinBufSize))))
{
    if (lpBuf != nullptr && nBufSize >= int(kMinBufSize)) {
        m_lpBufStart = static_cast<BYTE*>(lpBuf);
    } else {
        m_pOwnBuf.reset(new BYTE[m_nBufSize]);
        m_lpBufStart = m_pOwnBuf.get();
    }
    m_lpBufCur = m_lpBufStart;
    // A loading archive starts with nothing buffered; a storing one with the whole buffer free.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    if (pFile != nullptr)
        m_strFileName = pFile->GetFilePath();
}

CArchive::~CArchive()
{
    if (m_pFile != nullptr && (m_nMode & bNoFlushOnDelete) == 0) {
        // A destructor may not throw: a failure to write the rest is lost here, as it is for
        // any caller that did not Close.
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
    Abort();
}

AFXARCHIVEMAPS& CArchive::Maps()
{
    if (m_pMaps == nullptr)
        m_pMaps = std::make_unique<AFXARCHIVEMAPS>();
    return *m_pMaps;
}

void CArchive::CheckStoring()
{
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
}

void CArchive::CheckLoading()
{
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
}

void CArchive::FillBuffer(UINT nBytesNeeded)
{
    CheckLoading();
    const UINT nUnused = UINT(m_lpBufMax - m_lpBufCur);
    if (nUnused >= nBytesNeeded)
        return;
    // Keep what is left at the start of the buffer, then read to fill the rest.
    std::memmove(m_lpBufStart, m_lpBufCur, nUnused);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nUnused;
    while (UINT(m_lpBufMax - m_lpBufStart) < nBytesNeeded) {
        const UINT nRead = m_pFile->Read(m_lpBufMax, m_nBufSize - UINT(m_lpBufMax - m_lpBufStart));
        if (nRead == 0)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
        m_lpBufMax += nRead;
    }
}

void CArchive::ReadRaw(BYTE* pb, UINT cb)
{
    FillBuffer(cb);
    std::memcpy(pb, m_lpBufCur, cb);
    m_lpBufCur += cb;
}

void CArchive::WriteRaw(const BYTE* pb, UINT cb)
{
    CheckStoring();
    if (UINT(m_lpBufMax - m_lpBufCur) < cb)
        Flush();
    std::memcpy(m_lpBufCur, pb, cb);
    m_lpBufCur += cb;
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    BYTE* pDest = static_cast<BYTE*>(lpBuf);
    UINT nLeft = nMax;
    // What the buffer holds first, then straight from the file.
    const UINT nBuffered = std::min(nLeft, UINT(m_lpBufMax - m_lpBufCur));
    std::memcpy(pDest, m_lpBufCur, nBuffered);
    m_lpBufCur += nBuffered;
    pDest += nBuffered;
    nLeft -= nBuffered;
    while (nLeft > 0) {
        const UINT nRead = m_pFile->Read(pDest, nLeft);
        if (nRead == 0)
            break;
        pDest += nRead;
        nLeft -= nRead;
    }
    return nMax - nLeft;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    const BYTE* pSrc = static_cast<const BYTE*>(lpBuf);
    if (nMax < UINT(m_lpBufMax - m_lpBufCur)) {
        std::memcpy(m_lpBufCur, pSrc, nMax);
        m_lpBufCur += nMax;
        return;
    }
    // A block that does not fit goes to the file directly, after what is buffered.
    Flush();
    m_pFile->Write(pSrc, nMax);
}

void CArchive::Flush()
{
    if (m_pFile == nullptr)
        return;
    if (IsLoading()) {
        const UINT nUnread = UINT(m_lpBufMax - m_lpBufCur);
        if (nUnread != 0)
            m_pFile->Seek(-LONG(nUnread), CFile::current);
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
        return;
    }
    if (m_lpBufCur != m_lpBufStart)
        m_pFile->Write(m_lpBufStart, UINT(m_lpBufCur - m_lpBufStart));
    m_lpBufCur = m_lpBufStart;
}

void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_pFile = nullptr;
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

CArchive& CArchive::operator<<(BYTE by)
{
    WriteRaw(&by, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD w)
{
    const BYTE ab[2] = {BYTE(w), BYTE(w >> 8)};
    WriteRaw(ab, 2);
    return *this;
}

CArchive& CArchive::operator<<(DWORD dw)
{
    const BYTE ab[4] = {BYTE(dw), BYTE(dw >> 8), BYTE(dw >> 16), BYTE(dw >> 24)};
    WriteRaw(ab, 4);
    return *this;
}

CArchive& CArchive::operator<<(float f)
{
    static_assert(sizeof(float) == 4);
    DWORD dw = 0;
    std::memcpy(&dw, &f, 4);
    return *this << dw;
}

CArchive& CArchive::operator<<(double d)
{
    static_assert(sizeof(double) == 8);
    uint64_t q = 0;
    std::memcpy(&q, &d, 8);
    BYTE ab[8];
    for (int i = 0; i < 8; ++i)
        ab[i] = BYTE(q >> (8 * i));
    WriteRaw(ab, 8);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& by)
{
    ReadRaw(&by, 1);
    return *this;
}

CArchive& CArchive::operator>>(char& ch)
{
    BYTE by = 0;
    *this >> by;
    ch = char(by);
    return *this;
}

CArchive& CArchive::operator>>(WORD& w)
{
    BYTE ab[2];
    ReadRaw(ab, 2);
    w = WORD(ab[0] | (ab[1] << 8));
    return *this;
}

CArchive& CArchive::operator>>(SHORT& n)
{
    WORD w = 0;
    *this >> w;
    n = SHORT(w);
    return *this;
}

CArchive& CArchive::operator>>(DWORD& dw)
{
    BYTE ab[4];
    ReadRaw(ab, 4);
    dw = DWORD(ab[0]) | (DWORD(ab[1]) << 8) | (DWORD(ab[2]) << 16) | (DWORD(ab[3]) << 24);
    return *this;
}

CArchive& CArchive::operator>>(LONG& l)
{
    DWORD dw = 0;
    *this >> dw;
    l = LONG(dw);
    return *this;
}

CArchive& CArchive::operator>>(float& f)
{
    DWORD dw = 0;
    *this >> dw;
    std::memcpy(&f, &dw, 4);
    return *this;
}

CArchive& CArchive::operator>>(double& d)
{
    BYTE ab[8];
    ReadRaw(ab, 8);
    uint64_t q = 0;
    for (int i = 0; i < 8; ++i)
        q |= uint64_t(ab[i]) << (8 * i);
    std::memcpy(&d, &q, 8);
    return *this;
}

void CArchive::WriteCount(DWORD dwCount)
{
    if (dwCount < 0xFFFF) {
        *this << WORD(dwCount);
        return;
    }
    *this << WORD(0xFFFF) << dwCount;
}

DWORD CArchive::ReadCount()
{
    WORD w = 0;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD dw = 0;
    *this >> dw;
    return dw;
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz != nullptr)
        Write(lpsz, UINT(std::strlen(lpsz)));
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    CheckLoading();
    if (nMax == 0)
        return nullptr;
    UINT nStored = 0;
    bool bAny = false;
    // Bytes are taken one at a time from the buffer; the end of the data ends the line.
    for (;;) {
        if (m_lpBufCur == m_lpBufMax) {
            try {
                FillBuffer(1);
            } catch (CArchiveException* e) {
                e->Delete();
                break;
            }
        }
        const char ch = char(*m_lpBufCur++);
        bAny = true;
        if (ch == '\n')
            break;
        if (nStored + 1 < nMax)
            lpsz[nStored++] = ch;
    }
    if (!bAny) {
        lpsz[0] = '\0';
        return nullptr;
    }
    if (nStored > 0 && lpsz[nStored - 1] == '\r')
        --nStored;
    lpsz[nStored] = '\0';
    return lpsz;
}

BOOL CArchive::ReadString(CString& rString)
{
    CheckLoading();
    rString.Empty();
    std::string line;
    bool bAny = false;
    for (;;) {
        if (m_lpBufCur == m_lpBufMax) {
            try {
                FillBuffer(1);
            } catch (CArchiveException* e) {
                e->Delete();
                break;
            }
        }
        const char ch = char(*m_lpBufCur++);
        bAny = true;
        if (ch == '\n')
            break;
        line += ch;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    rString = CString(line.data(), int(line.size()));
    return bAny;
}

void CArchive::ReadStringBytes(CString& rString, DWORD nLength)
{
    std::string text;
    while (text.size() < nLength) {
        const DWORD nStep = std::min<DWORD>(kStringChunk, nLength - DWORD(text.size()));
        const size_t nOld = text.size();
        text.resize(nOld + nStep);
        if (Read(text.data() + nOld, nStep) != nStep)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
    }
    rString = CString(text.data(), int(text.size()));
}

CArchive& operator<<(CArchive& ar, const CString& string)
{
    // One byte below 255; else 0xFF and a word below 0xFFFE; else 0xFF, 0xFFFF and a double
    // word. The word 0xFFFE is never a length: it marks a text of 16-bit characters.
    const DWORD nLength = DWORD(string.GetLength());
    if (nLength < 0xFF) {
        ar << BYTE(nLength);
    } else if (nLength < 0xFFFE) {
        ar << BYTE(0xFF) << WORD(nLength);
    } else {
        ar << BYTE(0xFF) << WORD(0xFFFF) << nLength;
    }
    ar.Write(static_cast<LPCTSTR>(string), nLength);
    return ar;
}

// The length after the first byte of a prefix, whose value (below 0xFF) was already read.
static DWORD AfxReadLongLength(CArchive& ar, WORD& wMarker)
{
    ar >> wMarker;
    if (wMarker == 0xFFFE || wMarker < 0xFFFF)
        return wMarker;
    DWORD dw = 0;
    ar >> dw;
    return dw;
}

CArchive& operator>>(CArchive& ar, CString& string)
{
    BYTE by = 0;
    ar >> by;
    if (by < 0xFF) {
        ar.ReadStringBytes(string, by);
        return ar;
    }
    WORD wMarker = 0;
    const DWORD nLength = AfxReadLongLength(ar, wMarker);
    if (wMarker != 0xFFFE) {
        ar.ReadStringBytes(string, nLength);
        return ar;
    }
    // A text of 16-bit characters: a second prefix counts characters, not bytes; the text
    // becomes UTF-8 here.
    ar >> by;
    DWORD nChars = by;
    if (by == 0xFF) {
        nChars = AfxReadLongLength(ar, wMarker);
        if (wMarker == 0xFFFE)
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    }
    if (nChars > 0x7FFFFFFF)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    CString bytes;
    ar.ReadStringBytes(bytes, nChars * 2);
    std::u16string wide(nChars, u'\0');
    const BYTE* pb = reinterpret_cast<const BYTE*>(static_cast<LPCTSTR>(bytes));
    for (DWORD i = 0; i < nChars; ++i)
        wide[i] = char16_t(pb[2 * i] | (pb[2 * i + 1] << 8));
    const std::string utf8 = AfxUtf16ToUtf8(wide.data(), wide.size());
    string = CString(utf8.data(), int(utf8.size()));
    return ar;
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    AFXARCHIVEMAPS& maps = Maps();
    const auto it = maps.storeMap.find(pClassRef);
    if (it != maps.storeMap.end()) {
        const DWORD nClassIndex = it->second;
        if (nClassIndex < wBigObjectTag) {
            *this << WORD(wClassTag | nClassIndex);
            return;
        }
        *this << wBigObjectTag << DWORD(dwBigClassTag | nClassIndex);
        return;
    }
    if (maps.nMapCount >= nMaxMapCount)
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    *this << wNewClassTag;
    pClassRef->Store(*this);
    maps.storeMap[pClassRef] = maps.nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (pOb == nullptr) {
        *this << wNullTag;
        return;
    }
    AFXARCHIVEMAPS& maps = Maps();
    const auto it = maps.storeMap.find(pOb);
    if (it != maps.storeMap.end()) {
        const DWORD nObIndex = it->second;
        if (nObIndex < wBigObjectTag) {
            *this << WORD(nObIndex);
            return;
        }
        *this << wBigObjectTag << nObIndex;
        return;
    }
    CRuntimeClass* pClassRef = pOb->GetRuntimeClass();
    if (pClassRef->m_wSchema == kAfxNoSchema)
        AfxThrowNotSupportedException();     // only serialisable classes can be read back
    WriteClass(pClassRef);
    if (maps.nMapCount >= nMaxMapCount)
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    maps.storeMap[pOb] = maps.nMapCount++;
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    AFXARCHIVEMAPS& maps = Maps();
    WORD wTag = 0;
    *this >> wTag;
    DWORD obTag = 0;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (DWORD(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    CRuntimeClass* pClassRef = nullptr;
    UINT nSchema = 0;
    if (wTag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (pClassRef == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        const bool bVersionable = (pClassRef->m_wSchema & kVersionableSchema) != 0;
        if (!bVersionable && (pClassRef->m_wSchema & ~kVersionableSchema) != nSchema)
            AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName);
        if (maps.nMapCount >= nMaxMapCount)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        maps.loadArray.push_back({pClassRef, nullptr});
        ++maps.nMapCount;
    } else if ((obTag & dwBigClassTag) == 0) {
        // Not a class but a reference to an object already loaded (or null).
        if (pObTag != nullptr)
            *pObTag = obTag;
        return nullptr;
    } else {
        const DWORD nClassIndex = obTag & ~dwBigClassTag;
        if (nClassIndex == 0 || nClassIndex >= maps.loadArray.size() || maps.loadArray[nClassIndex].pClass == nullptr)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        pClassRef = maps.loadArray[nClassIndex].pClass;
        nSchema = pClassRef->m_wSchema & ~kVersionableSchema;
    }
    if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    if (pSchema != nullptr)
        *pSchema = nSchema;
    if (pObTag != nullptr)
        *pObTag = obTag;
    return pClassRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    CheckLoading();
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    AFXARCHIVEMAPS& maps = Maps();
    if (pClassRef == nullptr) {
        if (obTag >= maps.loadArray.size() || (obTag != 0 && maps.loadArray[obTag].pObject == nullptr))
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        CObject* pOb = maps.loadArray[obTag].pObject;
        if (pOb != nullptr && pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        return pOb;
    }
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr)
        AfxThrowMemoryException();
    const size_t nIndex = maps.loadArray.size();
    maps.loadArray.push_back({nullptr, pOb});
    ++maps.nMapCount;
    const UINT nSchemaSaved = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // The object is not whole: it is deleted, and a later reference to it is damage.
        maps.loadArray[nIndex].pObject = nullptr;
        m_nObjectSchema = nSchemaSaved;
        delete pOb;
        throw;
    }
    m_nObjectSchema = nSchemaSaved;
    return pOb;
}

UINT CArchive::GetObjectSchema()
{
    const UINT nResult = m_nObjectSchema;
    m_nObjectSchema = UINT(-1);
    return nResult;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}
