// memfile.h: CMemFile, a file held in one block of memory. The block grows by the grow-by in
// steps as writes pass its end; a memory file over a caller's fixed block (grow-by 0) refuses
// to grow with the memory exception.
#pragma once

#include "platform/afx/file.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // A memory file over the caller's block, as Attach describes.
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    // Makes the caller's block the file. With nGrowBytes 0 the block's bytes are the file's
    // contents and it cannot grow; otherwise the file starts empty, the block is storage that
    // grows by realloc (so it must come from malloc) and Detach hands it back.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Hands the block to the caller (who frees it with free) and leaves the file empty.
    BYTE* Detach();

    DWORD GetPosition() const override { return m_nPosition; }
    // Any position from 0 up is allowed; reading there answers nothing and writing there
    // fills the gap with zeros.
    LONG Seek(LONG lOff, UINT nFrom) override;
    DWORD GetLength() const override { return m_nFileSize; }
    void SetLength(DWORD dwNewLen) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override {}
    void Close() override;
    void Abort() override;

    // A memory file has no name on disk to open.
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

protected:
    // The block's memory, through malloc, realloc and free, so that a derived class can
    // supply memory of its own or watch the block grow.
    virtual BYTE* Alloc(DWORD nBytes);
    virtual BYTE* Realloc(BYTE* lpMem, DWORD nBytes);
    virtual void Free(BYTE* lpMem);
    // Grows the block to hold at least dwNewLen bytes, in whole steps of the grow-by.
    virtual void GrowFile(DWORD dwNewLen);

    UINT m_nGrowBytes;
    DWORD m_nPosition = 0;
    DWORD m_nBufferSize = 0;
    DWORD m_nFileSize = 0;
    BYTE* m_lpBuffer = nullptr;
    BOOL m_bAutoDelete = TRUE;           // FALSE while the block belongs to the caller
};
