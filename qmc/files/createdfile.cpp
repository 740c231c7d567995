// createdfile.cpp: the record of a file made while publishing.
#include "files/createdfile.h"

#include "platform/maker/wio/wio.h"

CreatedFile::~CreatedFile()
{
    if (m_fDelete && !m_strPath.IsEmpty())
        (void)WioFileDelete(m_strPath);
}
