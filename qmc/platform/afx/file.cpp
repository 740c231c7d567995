// file.cpp: CFile's names. FIXME: the disk operations wait for the Win32 file functions.
#include "platform/afx/file.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile()
{
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}
CFile::~CFile() {}
BOOL CFile::Open(LPCTSTR, UINT, CFileException*) { AfxThrowNotSupportedException(); }
DWORD CFile::GetPosition() const { AfxThrowNotSupportedException(); }
LONG CFile::Seek(LONG, UINT) { AfxThrowNotSupportedException(); }
DWORD CFile::GetLength() const { AfxThrowNotSupportedException(); }
void CFile::SetLength(DWORD) { AfxThrowNotSupportedException(); }
UINT CFile::Read(void*, UINT) { AfxThrowNotSupportedException(); }
void CFile::Write(const void*, UINT) { AfxThrowNotSupportedException(); }
void CFile::Flush() {}
void CFile::Close() {}
void CFile::Abort() {}
void CFile::Rename(LPCTSTR, LPCTSTR) { AfxThrowNotSupportedException(); }
void CFile::Remove(LPCTSTR) { AfxThrowNotSupportedException(); }
CString CFile::GetFileName() const
{
    const int n = m_strFileName.ReverseFind('/');
    return m_strFileName.Mid(n + 1);
}
CString CFile::GetFileTitle() const
{
    CString s = GetFileName();
    const int n = s.ReverseFind('.');
    return n < 0 ? s : s.Left(n);
}
