// archive.h: CArchive, the framework's binary stream over a CFile. Numbers are stored
// little-endian at their Win32 widths (int and UINT as 32 bits); a CString is a length
// prefix and its bytes; objects are stored with class tags so that a reader can create them.
// A loading archive throws CArchiveException(endOfFile) when a value runs past the data.
#pragma once

#include "platform/afx/afxstr.h"
#include "platform/afx/except.h"
#include "platform/afx/object.h"

#include <memory>

class CDocument;
class CFile;
struct AFXARCHIVEMAPS;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // An archive over pFile that stores or loads through a buffer of nBufSize bytes (the
    // caller's lpBuf when given). The file stays the caller's.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // Writes out what is buffered (unless made with bNoFlushOnDelete) and lets go of the file.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // Byte blocks. Read answers how many bytes came, fewer at the end of the data, and
    // never throws for that.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Stores: writes the buffer to the file. Loads: moves the file back to the first byte
    // not yet taken from the buffer.
    void Flush();
    void Close();
    // Lets go of the file without writing the buffer and without throwing.
    void Abort();

    // Text lines. WriteString writes the text as it is, without its zero or a newline.
    // ReadString reads up to a newline, which it removes with a carriage return before it;
    // FALSE (or null) when the data had ended before anything was read.
    void WriteString(LPCTSTR lpsz);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    BOOL ReadString(CString& rString);

    CArchive& operator<<(BYTE by);
    CArchive& operator<<(char ch) { return *this << BYTE(ch); }
    CArchive& operator<<(WORD w);
    CArchive& operator<<(SHORT n) { return *this << WORD(n); }
    CArchive& operator<<(LONG l) { return *this << DWORD(l); }
    CArchive& operator<<(DWORD dw);
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);

    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(char& ch);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(SHORT& n);
    CArchive& operator>>(LONG& l);
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);

    // Counts: a 16-bit count, or 0xFFFF and a 32-bit count from 0xFFFF up.
    void WriteCount(DWORD dwCount);
    DWORD ReadCount();

    // Objects. The first time an object or class is stored it is written in full (a class
    // tag with schema and name, then the object's Serialize); later references are numbers.
    // Loading creates each object through its class record and checks that it is of
    // pClassRefRequested (when given).
    void WriteObject(const CObject* pOb);
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    // The schema of the object being loaded, for its Serialize; (UINT)-1 once asked.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    CDocument* m_pDocument = nullptr;    // the document being stored or loaded, for Serialize
    CString m_strFileName;

protected:
    // Makes nBytesNeeded bytes available in the buffer or throws endOfFile.
    void FillBuffer(UINT nBytesNeeded);
    void CheckStoring();
    void CheckLoading();
    // A fixed-size value from the buffer, little-endian.
    void ReadRaw(BYTE* pb, UINT cb);
    void WriteRaw(const BYTE* pb, UINT cb);
    // A CString's bytes after its length prefix, read in steps so that a damaged length
    // fails at the end of the data rather than in one huge allocation.
    void ReadStringBytes(CString& rString, DWORD nLength);
    // The object and class maps, made when the first object is stored or loaded.
    AFXARCHIVEMAPS& Maps();

    CFile* m_pFile;
    UINT m_nMode;
    UINT m_nBufSize;
    std::unique_ptr<BYTE[]> m_pOwnBuf;
    BYTE* m_lpBufStart;
    BYTE* m_lpBufMax;
    BYTE* m_lpBufCur;
    UINT m_nObjectSchema = UINT(-1);
    std::unique_ptr<AFXARCHIVEMAPS> m_pMaps;

    friend CArchive& operator<<(CArchive& ar, const CString& string);
    friend CArchive& operator>>(CArchive& ar, CString& string);
};

CArchive& operator<<(CArchive& ar, const CString& string);
CArchive& operator>>(CArchive& ar, CString& string);
CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);
