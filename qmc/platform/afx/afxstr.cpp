// afxstr.cpp: CString's operations.
#include "platform/afx/afxstr.h"

#include "platform/afx/internal.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/codepage.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

// Implements CString over a std::string of bytes, with indexes and lengths counted in bytes.
// Editing methods clamp positions and counts to the text, and null text arguments are mostly taken
// as empty. Searches and comparisons go through C string functions and so stop at the first zero
// byte, although the stored text can hold more after it. Formatting builds its result in a
// separate string and swaps it in last; message formats are first parsed into pieces, then their
// arguments are read in number order, then the pieces are printed.
std::string::size_type SafeLen(LPCTSTR lpsz)
{
    return lpsz == nullptr ? 0 : std::strlen(lpsz);
}

// White space as the C locale's isspace sees it, on bytes; bytes of UTF-8 sequences are never space.
bool IsSpaceByte(char ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// The zero byte is excluded because strchr would match it against the set's own terminator. A null
// set contains nothing.
bool InSet(LPCTSTR lpszSet, char ch)
{
    return ch != '\0' && lpszSet != nullptr && std::strchr(lpszSet, ch) != nullptr;
}

} // namespace

std::string AfxUtf16ToUtf8(const WCHAR* pwch, size_t cch)
{
    return PlatUtf16ToUtf8(pwch, cch);
}

// A negative nRepeat gives an empty text instead of a huge size after the cast to size_t.
CString::CString(TCHAR ch, int nRepeat) : m_str(size_t(std::max(nRepeat, 0)), ch) {}

namespace {

// Callers pass a string number where a text is expected by putting it in the low 16 bits of
// the pointer, as Win32's resource names do; no text lives at such an address.
bool IsStringNumber(LPCTSTR lpsz)
{
    return lpsz != nullptr && (reinterpret_cast<ULONG_PTR>(lpsz) >> 16) == 0;
}

} // namespace

// A pointer value of 42 loads string 42 instead of being read as an address; if the load fails the
// text is empty. The assignment and append operators that take LPCTSTR make no such test and need
// a real text.
CString::CString(LPCTSTR lpsz)
{
    if (IsStringNumber(lpsz)) {
        LoadString(UINT(reinterpret_cast<ULONG_PTR>(lpsz)));
        return;
    }
    if (lpsz != nullptr)
        m_str = lpsz;
}

// Copies exactly nLength bytes, zero bytes included, so the source needs no terminator but must
// have that many readable bytes.
CString::CString(LPCTSTR lpch, int nLength)
{
    if (lpch != nullptr && nLength > 0)
        m_str.assign(lpch, size_t(nLength));
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<LPCTSTR>(psz)) {}

CString::CString(LPCWSTR lpsz)
{
    if (lpsz == nullptr)
        return;
    // Counts UTF-16 units up to the zero unit, so a surrogate pair counts as two.
    size_t cch = 0;
    while (lpsz[cch] != 0)
        ++cch;
    m_str = AfxUtf16ToUtf8(lpsz, cch);
}

CString& CString::operator=(LPCTSTR lpsz)
{
    // The source may point into this very text.
    m_str = std::string(lpsz == nullptr ? "" : lpsz);
    return *this;
}

CString& CString::operator=(TCHAR ch)
{
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator=(const unsigned char* psz)
{
    return *this = reinterpret_cast<LPCTSTR>(psz);
}

CString& CString::operator=(LPCWSTR lpsz)
{
    return *this = CString(lpsz);
}

void CString::Empty()
{
    m_str.clear();
    // clear alone may keep the allocation; this asks the library to give it back.
    m_str.shrink_to_fit();
}

TCHAR CString::GetAt(int nIndex) const
{
    // The terminator's position is out of range too. The assert vanishes when NDEBUG is defined,
    // which leaves the range to the caller.
    assert(nIndex >= 0 && nIndex < GetLength() && "CString index out of range");
    return m_str[size_t(nIndex)];
}

void CString::SetAt(int nIndex, TCHAR ch)
{
    assert(nIndex >= 0 && nIndex < GetLength() && "CString index out of range");
    m_str[size_t(nIndex)] = ch;
}

CString& CString::operator+=(const CString& string)
{
    m_str += string.m_str;
    return *this;
}

CString& CString::operator+=(LPCTSTR lpsz)
{
    // The temporary copy lets lpsz point into this very text, whose storage may move as it grows.
    m_str.append(std::string(lpsz == nullptr ? "" : lpsz));
    return *this;
}

CString& CString::operator+=(TCHAR ch)
{
    m_str += ch;
    return *this;
}

CString operator+(const CString& string1, const CString& string2)
{
    CString s(string1);
    s += string2;
    return s;
}

CString operator+(const CString& string, LPCTSTR lpsz)
{
    CString s(string);
    s += lpsz;
    return s;
}

CString operator+(LPCTSTR lpsz, const CString& string)
{
    CString s(lpsz);
    s += string;
    return s;
}

CString operator+(const CString& string, TCHAR ch)
{
    CString s(string);
    s += ch;
    return s;
}

CString operator+(TCHAR ch, const CString& string)
{
    CString s(ch);
    s += string;
    return s;
}

// The comparison operators below and the null-as-empty rule rest on this method. Bytes after an
// embedded zero do not count, so two texts that differ only there are equal.
int CString::Compare(LPCTSTR lpsz) const
{
    return std::strcmp(m_str.c_str(), lpsz == nullptr ? "" : lpsz);
}

int CString::CompareNoCase(LPCTSTR lpsz) const
{
    return strcasecmp(m_str.c_str(), lpsz == nullptr ? "" : lpsz);
}

int CString::Collate(LPCTSTR lpsz) const
{
    // The order follows the LC_COLLATE locale in force, unlike the byte order of Compare.
    return std::strcoll(m_str.c_str(), lpsz == nullptr ? "" : lpsz);
}

// Lowers copies of both texts and collates those. MakeLower changes A to Z alone, so case
// differences in other letters still count.
int CString::CollateNoCase(LPCTSTR lpsz) const
{
    CString a(*this);
    CString b(lpsz);
    a.MakeLower();
    b.MakeLower();
    return a.Collate(b);
}

CString CString::Mid(int nFirst) const
{
    // The whole length is more than can follow nFirst, and the other overload cuts it to what
    // remains.
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    const int nLen = GetLength();
    // The start is clamped first because the limit on the count depends on it. On "abcdef", Mid(4,
    // 10) becomes start 4, count 2 and gives "ef"; Mid(-2, 3) becomes start 0 with the count still
    // 3 and gives "abc".
    nFirst = std::clamp(nFirst, 0, nLen);
    nCount = std::clamp(nCount, 0, nLen - nFirst);
    return CString(m_str.data() + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    const int nLen = GetLength();
    // Clamping before the subtraction keeps the start from going negative: Right(9) of a 6-byte
    // text starts at 0.
    nCount = std::clamp(nCount, 0, nLen);
    return Mid(nLen - nCount, nCount);
}

CString CString::SpanIncluding(LPCTSTR lpszCharSet) const
{
    const size_t n = std::strspn(m_str.c_str(), lpszCharSet == nullptr ? "" : lpszCharSet);
    return Left(int(n));
}

CString CString::SpanExcluding(LPCTSTR lpszCharSet) const
{
    // With a null set nothing stops the span, so the result is the text up to its first zero.
    const size_t n = std::strcspn(m_str.c_str(), lpszCharSet == nullptr ? "" : lpszCharSet);
    return Left(int(n));
}

// Changes ASCII letters only; the bytes of multi-byte UTF-8 characters lie outside the range and
// stay intact.
void CString::MakeUpper()
{
    for (char& ch : m_str) {
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
    }
}

void CString::MakeLower()
{
    for (char& ch : m_str) {
        if (ch >= 'A' && ch <= 'Z')
            ch = char(ch - 'A' + 'a');
    }
}

void CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
}

int CString::Replace(TCHAR chOld, TCHAR chNew)
{
    // Equal characters report 0 replacements, even when the character occurs.
    if (chOld == chNew)
        return 0;
    int nCount = 0;
    for (char& ch : m_str) {
        if (ch == chOld) {
            ch = chNew;
            ++nCount;
        }
    }
    return nCount;
}

int CString::Replace(LPCTSTR lpszOld, LPCTSTR lpszNew)
{
    const std::string strOld(lpszOld == nullptr ? "" : lpszOld);
    const std::string strNew(lpszNew == nullptr ? "" : lpszNew);
    // An empty search text would match at nFrom without advancing it, and the loop below would not
    // end.
    if (strOld.empty())
        return 0;
    // Matches are found in the original text left to right and never overlap, so a new text
    // that contains the old one is not replaced again.
    std::string out;
    int nCount = 0;
    size_t nFrom = 0;
    for (size_t nAt = m_str.find(strOld); nAt != std::string::npos; nAt = m_str.find(strOld, nFrom)) {
        out.append(m_str, nFrom, nAt - nFrom);
        out += strNew;
        // The next search starts behind the match in the old text. Replacing "a" by "aa" in "aba"
        // gives "aabaa" and a count of 2.
        nFrom = nAt + strOld.size();
        ++nCount;
    }
    if (nCount == 0)
        return 0;
    // Adds what follows the last match.
    out.append(m_str, nFrom, std::string::npos);
    m_str.swap(out);
    return nCount;
}

int CString::Remove(TCHAR chRemove)
{
    const size_t nOld = m_str.size();
    // remove moves the kept bytes to the front and returns their new end; erase then cuts off the
    // leftover tail.
    m_str.erase(std::remove(m_str.begin(), m_str.end(), chRemove), m_str.end());
    return int(nOld - m_str.size());
}

int CString::Insert(int nIndex, TCHAR ch)
{
    // A negative index inserts at the front and one past the end appends.
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_str.insert(size_t(nIndex), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCTSTR pstr)
{
    nIndex = std::clamp(nIndex, 0, GetLength());
    // The copy allows pstr to point into the text being changed.
    m_str.insert(size_t(nIndex), std::string(pstr == nullptr ? "" : pstr));
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    const int nLen = GetLength();
    nIndex = std::clamp(nIndex, 0, nLen);
    // A count that reaches past the end deletes the rest: Delete(4, 10) on "abcdef" leaves "abcd"
    // and returns 4.
    nCount = std::clamp(nCount, 0, nLen - nIndex);
    m_str.erase(size_t(nIndex), size_t(nCount));
    return GetLength();
}

void CString::TrimLeft()
{
    size_t n = 0;
    while (n < m_str.size() && IsSpaceByte(m_str[n]))
        ++n;
    // The bytes are counted first and erased in one go, so the remaining text moves once.
    m_str.erase(0, n);
}

void CString::TrimLeft(TCHAR chTarget)
{
    size_t n = 0;
    while (n < m_str.size() && m_str[n] == chTarget)
        ++n;
    m_str.erase(0, n);
}

void CString::TrimLeft(LPCTSTR lpszTargets)
{
    size_t n = 0;
    while (n < m_str.size() && InSet(lpszTargets, m_str[n]))
        ++n;
    m_str.erase(0, n);
}

void CString::TrimRight()
{
    size_t n = m_str.size();
    while (n > 0 && IsSpaceByte(m_str[n - 1]))
        --n;
    m_str.resize(n);
}

void CString::TrimRight(TCHAR chTarget)
{
    size_t n = m_str.size();
    while (n > 0 && m_str[n - 1] == chTarget)
        --n;
    m_str.resize(n);
}

void CString::TrimRight(LPCTSTR lpszTargets)
{
    size_t n = m_str.size();
    while (n > 0 && InSet(lpszTargets, m_str[n - 1]))
        --n;
    m_str.resize(n);
}

int CString::Find(TCHAR ch) const
{
    return Find(ch, 0);
}

int CString::Find(TCHAR ch, int nStart) const
{
    // Searching stops at the first zero, as for any C text.
    const size_t nLen = SafeLen(m_str.c_str());
    if (nStart < 0 || size_t(nStart) >= nLen)
        return -1;
    // The range leaves out the terminator, so a search for the zero character finds nothing. The
    // result counts from the start of the text, not from nStart.
    const void* p = std::memchr(m_str.data() + nStart, ch, nLen - size_t(nStart));
    return p == nullptr ? -1 : int(static_cast<const char*>(p) - m_str.data());
}

int CString::Find(LPCTSTR lpszSub) const
{
    return Find(lpszSub, 0);
}

int CString::Find(LPCTSTR lpszSub, int nStart) const
{
    const size_t nLen = SafeLen(m_str.c_str());
    // Unlike the character search, nStart may equal the length, where an empty lpszSub still
    // matches: Find("", 3) on "abc" gives 3.
    if (lpszSub == nullptr || nStart < 0 || size_t(nStart) > nLen)
        return -1;
    const char* p = std::strstr(m_str.c_str() + nStart, lpszSub);
    return p == nullptr ? -1 : int(p - m_str.c_str());
}

int CString::ReverseFind(TCHAR ch) const
{
    // strrchr counts the terminator as part of the text, so searching for the zero character gives
    // the length up to it, not -1.
    const char* p = std::strrchr(m_str.c_str(), ch);
    return p == nullptr ? -1 : int(p - m_str.c_str());
}

int CString::FindOneOf(LPCTSTR lpszCharSet) const
{
    const char* p = std::strpbrk(m_str.c_str(), lpszCharSet == nullptr ? "" : lpszCharSet);
    return p == nullptr ? -1 : int(p - m_str.c_str());
}

void CString::Format(LPCTSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

void CString::Format(UINT nFormatID, ...)
{
    CString strFormat;
    // If the string cannot be loaded the format is empty, and so is the result.
    strFormat.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    FormatV(strFormat, args);
    va_end(args);
}

BOOL CString::LoadString(UINT nID)
{
    // Texts come from the language resource library, the program's one resource module.
    LPSTR psz = WresLoadString(kWresModuleLanguage, nID);
    if (psz == nullptr) {
        Empty();
        return FALSE;
    }
    // The text is copied before the resource string is freed on the next line.
    m_str = psz;
    WresFreeString(psz);
    return TRUE;
}

void CString::FormatV(LPCTSTR lpszFormat, va_list argList)
{
    // Measure first, then print into a buffer of that size: the arguments may point into
    // this very text, so the old text stays until the new one is complete.
    va_list argsMeasure;
    // Measuring uses up a va_list, so it works on a copy and leaves argList for the real print.
    va_copy(argsMeasure, argList);
    const int nLen = std::vsnprintf(nullptr, 0, lpszFormat, argsMeasure);
    va_end(argsMeasure);
    if (nLen < 0) {
        m_str.clear();
        return;
    }
    std::string out(size_t(nLen), '\0');
    // The size passed includes the terminator, which lands on the zero that std::string keeps
    // behind its data. For "%d" with 120, nLen is 3 and four bytes are written.
    std::vsnprintf(out.data(), size_t(nLen) + 1, lpszFormat, argList);
    m_str.swap(out);
}

// Grows the text but does not shrink it. Added bytes are zero and count in GetLength until
// ReleaseBuffer sets the real length. The pointer holds until the text is next changed.
LPTSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength > GetLength())
        m_str.resize(size_t(nMinBufLength));
    return m_str.data();
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    m_str.resize(size_t(std::max(nNewLength, 0)));
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    // A negative length means up to the first zero: after GetBuffer(10) and writing "abc" into an
    // empty text, the 10 bytes are cut to 3.
    if (nNewLength < 0)
        nNewLength = int(std::strlen(m_str.c_str()));
    assert(nNewLength <= GetLength() && "ReleaseBuffer past the buffer");
    m_str.resize(size_t(std::min(nNewLength, GetLength())));
}

void CString::FreeExtra()
{
    m_str.shrink_to_fit();
}

// Nothing is really locked: a later change to the text can still move the storage and leave the
// pointer stale.
LPTSTR CString::LockBuffer()
{
    return m_str.data();
}

void CString::UnlockBuffer() {}

bool operator==(const CString& s1, const CString& s2) { return s1.Compare(s2) == 0; }
bool operator==(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) == 0; }
// With the plain text on the left, the operands are swapped for Compare, so the ordering operators
// of this form test the opposite sign.
bool operator==(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
bool operator!=(const CString& s1, const CString& s2) { return s1.Compare(s2) != 0; }
bool operator!=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) != 0; }
bool operator!=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
bool operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
bool operator<(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) < 0; }
bool operator<(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) > 0; }
bool operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
bool operator>(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) > 0; }
bool operator>(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) < 0; }
bool operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
bool operator<=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) <= 0; }
bool operator<=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) >= 0; }
bool operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }
bool operator>=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) >= 0; }
bool operator>=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) <= 0; }

namespace {

// One piece of a message format: literal text, or insert nArg with its printf conversion.
struct MSGPIECE {
    std::string strText;             // the literal, or the conversion without '%' ("s", "5d", "lld")
    int nArg = 0;                    // 1 to 99 for an insert, 0 for a literal
};

// The printf conversion of an insert's "!...!" part, or empty when it is not one we print.
std::string MsgConversion(const std::string& strSpec)
{
    std::string out;
    size_t i = 0;
    // Collects flags, width and precision. A '*' is not accepted, so an insert cannot take its
    // width from a further argument.
    while (i < strSpec.size() && std::strchr("-+ #0123456789.", strSpec[i]) != nullptr)
        out += strSpec[i++];
    if (strSpec.compare(i, 3, "I64") == 0) {
        out += "ll";
        i += 3;
    } else if (i < strSpec.size() && (strSpec[i] == 'l' || strSpec[i] == 'h')) {
        ++i;                         // Win32's long is 32 bits, like int; h passes as int too
    }
    // Exactly one conversion letter must remain. "I64d" becomes "lld" and "5lu" becomes "5u",
    // while an empty part or trailing characters are refused.
    if (i + 1 != strSpec.size() || std::strchr("diuxXocsp", strSpec[i]) == nullptr)
        return std::string();
    return out + strSpec[i];
}

// Splits the format into pieces in text order. "%1 of %2!d!%n" gives insert 1 as "s", the literal
// " of ", insert 2 as "d" and a literal CR LF.
std::vector<MSGPIECE> MsgParse(LPCTSTR lpszFormat)
{
    std::vector<MSGPIECE> pieces;
    std::string literal;
    auto flush = [&] {
        if (!literal.empty())
            pieces.push_back({literal, 0});
        literal.clear();
    };
    for (const char* p = lpszFormat; *p != '\0'; ++p) {
        if (*p != '%') {
            literal += *p;
            continue;
        }
        const char ch = p[1];
        // A lone '%' at the very end is dropped.
        if (ch == '\0')
            break;
        ++p;
        if (ch == '0')
            break;                                   // the text ends here
        if (ch < '1' || ch > '9') {
            // Characters without a special meaning stand for themselves, so "%%" gives '%' and
            // "%!" gives '!'.
            literal += ch == 'n' ? "\r\n" : ch == 't' ? "\t" : ch == 'r' ? "\r" : std::string(1, ch);
            continue;
        }
        // Remembers the '%' so that an insert refused below can be copied whole.
        const char* pInsert = p - 1;
        int nArg = ch - '0';
        // At most two digits belong to the number: "%123" is insert 12 followed by the literal
        // "3".
        if (p[1] >= '0' && p[1] <= '9')
            nArg = nArg * 10 + (*++p - '0');
        std::string strConv = "s";
        if (p[1] == '!') {
            const char* pEnd = std::strchr(p + 2, '!');
            // Without a closing '!' the insert stays a plain string, and the opening '!' is read
            // as literal text on the next round.
            if (pEnd != nullptr) {
                strConv = MsgConversion(std::string(p + 2, pEnd));
                p = pEnd;
            }
        }
        if (strConv.empty()) {
            literal.append(pInsert, p + 1);          // a conversion we cannot print stays as written
            continue;
        }
        // The literal gathered so far has to go in ahead of the insert to keep the order.
        flush();
        pieces.push_back({strConv, nArg});
    }
    flush();
    return pieces;
}

} // namespace

void CString::FormatMessage(LPCTSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    FormatMessageV(lpszFormat, args);
    va_end(args);
}

void CString::FormatMessage(UINT nFormatID, ...)
{
    CString strFormat;
    strFormat.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    FormatMessageV(strFormat, args);
    va_end(args);
}

void CString::FormatMessageV(LPCTSTR lpszFormat, va_list argList)
{
    const std::vector<MSGPIECE> pieces = MsgParse(lpszFormat == nullptr ? "" : lpszFormat);
    // The arguments are taken in order of their numbers; each one's type is the conversion of
    // the first insert that names it. A number no insert names is taken as a pointer.
    int nMaxArg = 0;
    for (const MSGPIECE& piece : pieces)
        nMaxArg = std::max(nMaxArg, piece.nArg);
    // Slot 0 stays unused so that insert numbers index directly.
    std::vector<std::string> conversions(size_t(nMaxArg) + 1);
    for (const MSGPIECE& piece : pieces) {
        if (piece.nArg != 0 && conversions[size_t(piece.nArg)].empty())
            conversions[size_t(piece.nArg)] = piece.strText;
    }
    struct ARG {
        long long n = 0;
        const void* pv = nullptr;
    };
    // The arguments are read once, in number order, into this table, because a va_list cannot be
    // revisited while inserts may repeat or come in another order.
    std::vector<ARG> args(size_t(nMaxArg) + 1);
    for (int i = 1; i <= nMaxArg; ++i) {
        const std::string& conv = conversions[size_t(i)];
        // "%1 %3" still takes three arguments; the second, which no insert names, is skipped as a
        // pointer. Its real argument should therefore be pointer-sized.
        const char chType = conv.empty() ? 'p' : conv.back();
        if (chType == 's' || chType == 'p')
            args[size_t(i)].pv = va_arg(argList, const void*);
        else if (conv.find("ll") != std::string::npos)
            args[size_t(i)].n = va_arg(argList, long long);
        else
            args[size_t(i)].n = va_arg(argList, int);
    }
    std::string out;
    for (const MSGPIECE& piece : pieces) {
        if (piece.nArg == 0) {
            out += piece.strText;
            continue;
        }
        const ARG& arg = args[size_t(piece.nArg)];
        const std::string strFormat = "%" + piece.strText;
        // The last character is the conversion letter; MsgConversion guarantees one, and inserts
        // without a conversion part have "s".
        const char chType = piece.strText.back();
        // Each insert is printed on its own by Format with the '%' put back, and a null string
        // argument prints as empty text.
        CString strInsert;
        if (chType == 's')
            strInsert.Format(strFormat.c_str(), arg.pv == nullptr ? "" : static_cast<const char*>(arg.pv));
        else if (chType == 'p')
            strInsert.Format(strFormat.c_str(), arg.pv);
        else if (piece.strText.find("ll") != std::string::npos)
            strInsert.Format(strFormat.c_str(), arg.n);
        else
            strInsert.Format(strFormat.c_str(), int(arg.n));
        out += strInsert.m_str;
    }
    // Swapped in last, since string arguments may point into the old text.
    m_str.swap(out);
}
