// reglink.h: CSysRegLinkResolver, which expands link values: 16-bit texts that name other
// registry values, join their texts with literal text and list alternatives.
#pragma once

#include "platform/win/wintypes.h"

#include <set>
#include <string>
#include <vector>

// Failures of an expansion, kept as the resolver's last error.
inline constexpr DWORD kSysLinkErrQuote = 0xE2D50001;     // a quote is not closed
inline constexpr DWORD kSysLinkErrReference = 0xE2D50002; // a reference is not closed
inline constexpr DWORD kSysLinkErrSyntax = 0xE2D50003;    // closing character outside a reference, or a loop
// The most an expansion may produce, in bytes.
inline constexpr size_t kSysLinkMaxOutput = 0x100000;

// The name of the text value under HKEY_CURRENT_USER that holds the five syntax characters.
inline constexpr const char* kSysLinkSyntaxValue = "Omnifold Logical Syntax Characters";

// Where a reference's text points: a root, the key path below it (empty: the root itself) and
// the value name.
struct SYSREGREF {
    HKEY hRoot = nullptr;
    std::string strKey;
    std::string strValue;
};

// Splits a reference or link-target text. "\HKEY_LOCAL_MACHINE\K\V" names V in K under that
// root (any case); a leading backslash followed by anything else (or with no second backslash)
// means HKEY_CURRENT_USER and the text after the backslash; no leading backslash means below
// HKEY_CURRENT_USER\Software. The text after the last backslash is the value name.
SYSREGREF SysRegParseReference(const std::string& strRef);

class CSysRegLinkResolver {
public:
    CSysRegLinkResolver() = default;
    ~CSysRegLinkResolver();
    CSysRegLinkResolver(const CSysRegLinkResolver&) = delete;
    CSysRegLinkResolver& operator=(const CSysRegLinkResolver&) = delete;

    // Opens HKEY_CURRENT_USER and HKEY_CURRENT_USER\Software (created when missing) and reads the
    // syntax characters, writing the defaults back when the stored ones are missing or unusable.
    // False with the last error set when a key cannot be opened.
    bool Init();

    // Expands one link text. On success the result is in *pResult: the value's data when a
    // reference reached a plain value (*pdwType then its stored type), else the expanded text
    // with a 16-bit terminator (*pdwType the link type, protected bit as given). In target mode
    // a reference that reaches a plain value, a missing value or a key that does not open
    // yields its own text, so the result names the value a write should go to. False on
    // failure, with the reason in the last error; the resolver is then empty again.
    bool Expand(const std::u16string& strLink, DWORD* pdwType, bool bTarget, std::vector<BYTE>* pResult);

    DWORD GetLastError() const { return m_dwLastError; }
    const std::u16string& GetSyntax() const { return m_strSyntax; }

private:
    enum class RESOLVED { Fail, Nothing, Link, Plain };
    struct TOKEN;

    int NextToken(const std::u16string& str, size_t& pos, TOKEN& tok);
    RESOLVED ExpandLevel(const std::u16string& strLink, DWORD* pdwType, bool bTarget);
    RESOLVED ResolveReference(const std::u16string& strRef, DWORD* pdwType, bool bTarget);
    bool CrossJoin(size_t ibA, size_t ibB);
    bool Append(const WCHAR* p, size_t cch);
    bool AppendBytes(const BYTE* p, size_t cb);
    void MergeQuotes(size_t ibFrom);
    bool Fail(DWORD dwError);
    void CloseKeys();

    HKEY m_hSyntaxKey = nullptr;
    HKEY m_hBaseKey = nullptr;
    std::u16string m_strSyntax;              // quote, join, open, close, separator
    std::vector<BYTE> m_out;                 // shared by every level of one expansion
    std::set<std::string> m_visited;         // references being expanded, upper-cased
    DWORD m_dwLastError = 0;
    int m_nDepth = 0;                        // levels of the expansion in progress
};
