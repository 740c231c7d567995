// createdfile.h: CreatedFile, the record of a file made while a document is published: its path
// and whether the file goes when the record does.
#pragma once

#include "platform/afx/afxstr.h"
#include "platform/win/wintypes.h"

class CreatedFile {
public:
    CreatedFile() = default;
    CreatedFile(const char* pszPath, BOOL fDelete) : m_strPath(pszPath), m_fDelete(fDelete) {}
    // Deletes the file (WioFileDelete) when m_fDelete is set; a file already gone is no error.
    ~CreatedFile();
    CreatedFile(const CreatedFile&) = delete;
    CreatedFile& operator=(const CreatedFile&) = delete;

    CString m_strPath;         // the file's full path
    BOOL m_fDelete = FALSE;    // the file is temporary: it goes with the record
};
