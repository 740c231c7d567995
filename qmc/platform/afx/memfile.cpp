// memfile.cpp: CMemFile's block and its growth.
#include "platform/afx/memfile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Keeps a growable byte block behind the file interface, tracking the block's size, the file's
// length and the position separately. Write and SetLength go through GrowFile before touching
// bytes, while Seek only moves the position and may leave it past the end. An ownership flag
// decides whether Attach, Close and the destructor free the block.
IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    // During destruction this calls CMemFile's own Free, not a derived override, so a class with
    // its own allocator has to call Close from its own destructor.
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer == nullptr ? 0 : nBufferSize;
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    // A block that cannot grow counts as existing contents in full; a growable one counts as empty
    // storage.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return lpBuffer;
}

BYTE* CMemFile::Alloc(DWORD nBytes)
{
    return static_cast<BYTE*>(std::malloc(nBytes));
}

BYTE* CMemFile::Realloc(BYTE* lpMem, DWORD nBytes)
{
    return static_cast<BYTE*>(std::realloc(lpMem, nBytes));
}

void CMemFile::Free(BYTE* lpMem)
{
    std::free(lpMem);
}

void CMemFile::GrowFile(DWORD dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    // Whole steps of the grow-by, computed in 64 bits so that a size near 4 GB cannot wrap.
    const uint64_t nSteps = (uint64_t(dwNewLen) - m_nBufferSize + m_nGrowBytes - 1) / m_nGrowBytes;
    // With a grow-by of 1024 and an empty block, a request for 1500 bytes takes 2 steps and gives
    // 2048.
    const uint64_t nNewSize = m_nBufferSize + nSteps * m_nGrowBytes;
    if (nNewSize > 0xFFFFFFFFu)
        AfxThrowMemoryException();
    BYTE* lpNew = m_lpBuffer == nullptr ? Alloc(DWORD(nNewSize)) : Realloc(m_lpBuffer, DWORD(nNewSize));
    if (lpNew == nullptr)
        AfxThrowMemoryException();
    // The members change only after the allocation succeeds, so a failed realloc leaves the old
    // block and its contents in use.
    m_lpBuffer = lpNew;
    m_nBufferSize = DWORD(nNewSize);
}

LONG CMemFile::Seek(LONG lOff, UINT nFrom)
{
    int64_t nBase = 0;
    if (nFrom == current)
        nBase = m_nPosition;
    else if (nFrom == end)
        nBase = m_nFileSize;
    else if (nFrom != begin)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    const int64_t nNewPos = nBase + lOff;
    // The new position is also returned as a LONG, hence the limit of 0x7FFFFFFF.
    if (nNewPos < 0 || nNewPos > 0x7FFFFFFF)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    m_nPosition = DWORD(nNewPos);
    return LONG(nNewPos);
}

void CMemFile::SetLength(DWORD dwNewLen)
{
    if (dwNewLen > m_nBufferSize)
        GrowFile(dwNewLen);
    // Shrinking keeps the block and its old bytes, so lengthening again must clear them.
    if (dwNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, dwNewLen - m_nFileSize);
    if (dwNewLen < m_nPosition)
        m_nPosition = dwNewLen;
    m_nFileSize = dwNewLen;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    // At position 8 of a 10-byte file, a request for 5 bytes yields 2.
    const UINT nRead = std::min<DWORD>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return nRead;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (uint64_t(m_nPosition) + nCount > 0xFFFFFFFFu)
        AfxThrowMemoryException();
    const DWORD nEnd = m_nPosition + nCount;
    GrowFile(nEnd);
    // With length 10 and position 15, bytes 10 to 14 are cleared before the data lands.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memmove(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nEnd;
    if (nEnd > m_nFileSize)
        m_nFileSize = nEnd;
}

void CMemFile::Close()
{
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
}

void CMemFile::Abort()
{
    Close();
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException*)
{
    AfxThrowNotSupportedException();
}
