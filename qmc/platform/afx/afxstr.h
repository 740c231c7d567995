// afxstr.h: CString, the framework's 8-bit text. Its text may hold any bytes, including
// zeros inside when built with a count; the 8-bit code page is UTF-8, so case changes and
// white space touch only ASCII characters and leave the bytes of other characters alone.
#pragma once

#include "platform/win/wintypes.h"

#include <cstdarg>
#include <string>

class CString {
public:
    CString() = default;
    CString(const CString& stringSrc) = default;
    CString(CString&& stringSrc) noexcept = default;
    CString(TCHAR ch, int nRepeat = 1);
    // Null gives an empty text; a value below 0x10000 is a string number, loaded as LoadString does.
    CString(LPCTSTR lpsz);
    CString(LPCTSTR lpch, int nLength);                 // exactly nLength bytes, zeros included
    CString(const unsigned char* psz);
    CString(LPCWSTR lpsz);                              // 16-bit text, converted to UTF-8

    CString& operator=(const CString& stringSrc) = default;
    CString& operator=(CString&& stringSrc) noexcept = default;
    CString& operator=(LPCTSTR lpsz);
    CString& operator=(TCHAR ch);
    CString& operator=(const unsigned char* psz);
    CString& operator=(LPCWSTR lpsz);

    int GetLength() const { return int(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty();

    // Characters by zero-based index; an index outside the text is a caller's bug.
    TCHAR GetAt(int nIndex) const;
    TCHAR operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, TCHAR ch);
    operator LPCTSTR() const { return m_str.c_str(); }

    CString& operator+=(const CString& string);
    CString& operator+=(LPCTSTR lpsz);
    CString& operator+=(TCHAR ch);
    friend CString operator+(const CString& string1, const CString& string2);
    friend CString operator+(const CString& string, LPCTSTR lpsz);
    friend CString operator+(LPCTSTR lpsz, const CString& string);
    friend CString operator+(const CString& string, TCHAR ch);
    friend CString operator+(TCHAR ch, const CString& string);

    // Byte-wise comparisons up to the first zero, answering <0, 0 or >0.
    int Compare(LPCTSTR lpsz) const;
    int CompareNoCase(LPCTSTR lpsz) const;              // ASCII letters compare without case
    int Collate(LPCTSTR lpsz) const;                    // in the current locale's order
    int CollateNoCase(LPCTSTR lpsz) const;

    // Pieces. A start or count past either end is clamped to the text, so the answer is
    // always a piece of it, possibly empty.
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    // The leading run of characters that are (SpanIncluding) or are not (SpanExcluding) in the set.
    CString SpanIncluding(LPCTSTR lpszCharSet) const;
    CString SpanExcluding(LPCTSTR lpszCharSet) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();

    // Each answers the number of replacements or removals made.
    int Replace(TCHAR chOld, TCHAR chNew);
    int Replace(LPCTSTR lpszOld, LPCTSTR lpszNew);      // an empty old text replaces nothing
    int Remove(TCHAR chRemove);
    // Each answers the new length. An index past the end inserts at the end; Delete clamps
    // its range to the text.
    int Insert(int nIndex, TCHAR ch);
    int Insert(int nIndex, LPCTSTR pstr);
    int Delete(int nIndex, int nCount = 1);

    // Without an argument, trimming removes white space (space, tab, CR, LF, VT, FF).
    void TrimLeft();
    void TrimLeft(TCHAR chTarget);
    void TrimLeft(LPCTSTR lpszTargets);
    void TrimRight();
    void TrimRight(TCHAR chTarget);
    void TrimRight(LPCTSTR lpszTargets);

    // Zero-based index of the first match at or after nStart, or -1 (also for a start past the end).
    int Find(TCHAR ch) const;
    int Find(TCHAR ch, int nStart) const;
    int Find(LPCTSTR lpszSub) const;
    int Find(LPCTSTR lpszSub, int nStart) const;
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(LPCTSTR lpszCharSet) const;

    // The text printf would make of the format and arguments; the second form takes the
    // format from the language resource library.
    void Format(LPCTSTR lpszFormat, ...) __attribute__((format(printf, 2, 3)));
    void Format(UINT nFormatID, ...);
    void FormatV(LPCTSTR lpszFormat, va_list argList);

    // The text of a message with numbered inserts, Win32's message format: %1 to %99 take
    // the arguments in order of their numbers, as texts unless a printf conversion follows
    // between exclamation marks (%2!d!, %1!5.2s!; l is 32 bits, I64 64 bits); %% is a percent
    // sign, %n a line break, %t a tab, %. %! and %<space> the character itself, and %0 ends
    // the text.
    void FormatMessage(LPCTSTR lpszFormat, ...);
    void FormatMessage(UINT nFormatID, ...);
    void FormatMessageV(LPCTSTR lpszFormat, va_list argList);

    // The text of that number from the language resource library; FALSE and an empty text
    // when it has none.
    BOOL LoadString(UINT nID);

    // Direct access to the bytes. GetBuffer gives room for at least nMinBufLength bytes and a
    // terminating zero; after writing, ReleaseBuffer sets the length (to the first zero when
    // nNewLength is -1). The text's storage is never shared between CStrings, so LockBuffer
    // has no sharing to prevent and only hands out the buffer.
    LPTSTR GetBuffer(int nMinBufLength);
    LPTSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);
    void FreeExtra();
    int GetAllocLength() const { return int(m_str.capacity()); }
    LPTSTR LockBuffer();
    void UnlockBuffer();

private:
    std::string m_str;
};

bool operator==(const CString& s1, const CString& s2);
bool operator==(const CString& s1, LPCTSTR s2);
bool operator==(LPCTSTR s1, const CString& s2);
bool operator!=(const CString& s1, const CString& s2);
bool operator!=(const CString& s1, LPCTSTR s2);
bool operator!=(LPCTSTR s1, const CString& s2);
bool operator<(const CString& s1, const CString& s2);
bool operator<(const CString& s1, LPCTSTR s2);
bool operator<(LPCTSTR s1, const CString& s2);
bool operator>(const CString& s1, const CString& s2);
bool operator>(const CString& s1, LPCTSTR s2);
bool operator>(LPCTSTR s1, const CString& s2);
bool operator<=(const CString& s1, const CString& s2);
bool operator<=(const CString& s1, LPCTSTR s2);
bool operator<=(LPCTSTR s1, const CString& s2);
bool operator>=(const CString& s1, const CString& s2);
bool operator>=(const CString& s1, LPCTSTR s2);
bool operator>=(LPCTSTR s1, const CString& s2);
