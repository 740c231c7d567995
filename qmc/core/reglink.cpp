// reglink.cpp: expansion of link values: tokens, references to other values, joins of
// alternatives, and the syntax characters kept in the registry.
#include "core/reglink.h"

#include "core/regkey.h"
#include "platform/win/codepage.h"
#include "platform/win/registry.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Quote, join, open, close, separator.
constexpr char16_t kDefaultSyntax[] = u"\"*<>|";
constexpr size_t kSyntaxChars = 5;
// A stored syntax text may be longer than the five characters in use; the rest, up to this length,
// is accepted and ignored.
constexpr size_t kSyntaxMaxChars = 15;
// A chain of links deeper than this is refused, so that a registry full of links cannot
// exhaust the stack.
constexpr int kMaxDepth = 64;
constexpr WCHAR kMergeQuote = u'"';

// Registry names ignore case, so root names and the entries of m_visited are compared in this
// form. The cast keeps negative char values away from std::toupper.
std::string ToUpper(std::string s)
{
    for (char& ch : s)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// The 16-bit text in 8-bit form; false when it cannot be converted.
bool Narrow(const std::u16string& str, std::string& strOut)
{
    strOut.clear();
    // An empty text is answered here because the conversion call returns 0 for it, which would
    // look like a failure.
    if (str.empty())
        return true;
    const int cb = WideCharToMultiByte(CP_ACP, 0, str.data(), int(str.size()), nullptr, 0, nullptr, nullptr);
    if (cb <= 0)
        return false;
    strOut.resize(size_t(cb));
    return WideCharToMultiByte(CP_ACP, 0, str.data(), int(str.size()), strOut.data(), cb, nullptr, nullptr) == cb;
}

// 8-bit bytes as 16-bit text; false when they cannot be converted.
bool Widen(const BYTE* p, size_t cb, std::u16string& strOut)
{
    strOut.clear();
    if (cb == 0)
        return true;
    const auto* psz = reinterpret_cast<LPCSTR>(p);
    const int cch = MultiByteToWideChar(CP_ACP, 0, psz, int(cb), nullptr, 0);
    if (cch <= 0)
        return false;
    strOut.resize(size_t(cch));
    return MultiByteToWideChar(CP_ACP, 0, psz, int(cb), strOut.data(), cch) == cch;
}

std::u16string FromBytes(const std::vector<BYTE>& buf)
{
    std::u16string str(buf.size() / sizeof(WCHAR), u'\0');
    std::memcpy(str.data(), buf.data(), str.size() * sizeof(WCHAR));
    const size_t iEnd = str.find(u'\0');
    if (iEnd != std::u16string::npos)
        str.resize(iEnd);
    return str;
}

struct REFROOT {
    const char* pszName;
    HKEY hRoot;
};
// The names must stay in upper case: SysRegParseReference compares them exactly with an
// upper-cased part of the reference.
const REFROOT kRefRoots[] = {
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},         {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},       {"HKEY_USERS", HKEY_USERS},
    {"HKEY_PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA}, {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    {"HKEY_DYN_DATA", HKEY_DYN_DATA},
};

} // namespace

// "App\Key\V" gives HKEY_CURRENT_USER, key "Software\App\Key" and value "V";
// "\HKEY_LOCAL_MACHINE\SOFTWARE\X\V" gives that root, key "SOFTWARE\X" and value "V". A first part
// that is no root name stays in the key: "\Foo\V" is value "V" of HKEY_CURRENT_USER\Foo. A root
// name with no second backslash is taken as a value name.
SYSREGREF SysRegParseReference(const std::string& strRef)
{
    SYSREGREF ref;
    ref.hRoot = HKEY_CURRENT_USER;
    std::string strRest = strRef;
    bool bBase = true;
    if (!strRef.empty() && strRef[0] == '\\') {
        bBase = false;
        strRest = strRef.substr(1);
        const size_t iSecond = strRef.find('\\', 1);
        if (iSecond != std::string::npos) {
            const std::string strName = ToUpper(strRef.substr(1, iSecond - 1));
            for (const REFROOT& root : kRefRoots) {
                if (strName != root.pszName)
                    continue;
                ref.hRoot = root.hRoot;
                strRest = strRef.substr(iSecond + 1);
                break;
            }
        }
    }
    // The last backslash parts key from value, so a trailing one leaves an empty value name, which
    // means the key's default value.
    const size_t iLast = strRest.rfind('\\');
    if (iLast == std::string::npos) {
        ref.strValue = strRest;
    } else {
        ref.strKey = strRest.substr(0, iLast);
        ref.strValue = strRest.substr(iLast + 1);
    }
    // Without a leading backslash everything lies below HKEY_CURRENT_USER\Software.
    if (bBase)
        ref.strKey = ref.strKey.empty() ? std::string("Software") : "Software\\" + ref.strKey;
    return ref;
}

enum class TOKENKIND { Text, Join, Reference, Separator };

struct CSysRegLinkResolver::TOKEN {
    TOKENKIND kind = TOKENKIND::Text;
    size_t iBegin = 0;
    size_t iEnd = 0;   // one past the token
};

CSysRegLinkResolver::~CSysRegLinkResolver() { CloseKeys(); }

// The handles are reset so that a second call, as when Init fails and the destructor follows,
// closes nothing twice.
void CSysRegLinkResolver::CloseKeys()
{
    if (m_hSyntaxKey != nullptr)
        RegCloseKey(m_hSyntaxKey);
    if (m_hBaseKey != nullptr)
        RegCloseKey(m_hBaseKey);
    m_hSyntaxKey = nullptr;
    m_hBaseKey = nullptr;
}

bool CSysRegLinkResolver::Init()
{
    m_strSyntax = kDefaultSyntax;
    m_out.clear();
    m_visited.clear();
    if (RegOpenKeyExA(HKEY_CURRENT_USER, nullptr, 0, kSysRegDefaultAccess, &m_hSyntaxKey) != ERROR_SUCCESS) {
        m_hSyntaxKey = nullptr;
        m_dwLastError = ERROR_CANTOPEN;
        return false;
    }

    // A syntax value is used when it is a text of five to fifteen 16-bit characters; otherwise
    // the defaults are used and written back so the next reader finds a usable value.
    BYTE buf[kSyntaxMaxChars * 4 + 1] = {};
    // The buffer has 15 * 4 + 1 = 61 bytes. A longer value fails with ERROR_MORE_DATA and so
    // counts as unusable.
    DWORD cb = sizeof(buf);
    DWORD dwType = 0;
    std::u16string strStored;
    const LONG lStatus = RegQueryValueExA(m_hSyntaxKey, kSysLinkSyntaxValue, nullptr, &dwType, buf, &cb);
    bool bUsable = lStatus == ERROR_SUCCESS && dwType == REG_SZ && Widen(buf, cb, strStored);
    if (bUsable) {
        const size_t iEnd = strStored.find(u'\0');
        if (iEnd != std::u16string::npos)
            strStored.resize(iEnd);
        bUsable = strStored.size() >= kSyntaxChars && strStored.size() <= kSyntaxMaxChars;
    }
    if (bUsable) {
        m_strSyntax = strStored.substr(0, kSyntaxChars);
    } else {
        const char szDefault[] = "\"*<>|";
        // The size includes the terminator. A failed write does not stop Init, since m_strSyntax
        // already holds the defaults.
        RegSetValueExA(m_hSyntaxKey, kSysLinkSyntaxValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(szDefault),
                       sizeof(szDefault));
    }

    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software", 0, nullptr, REG_OPTION_NON_VOLATILE, kSysRegDefaultAccess,
                        nullptr, &m_hBaseKey, nullptr) != ERROR_SUCCESS) {
        m_hBaseKey = nullptr;
        CloseKeys();
        m_strSyntax = kDefaultSyntax;
        m_dwLastError = ERROR_CANTOPEN;
        return false;
    }
    m_out.reserve(0x1000);
    return true;
}

// The answer is always false, so a caller can return it directly. Clearing m_visited here lets
// ResolveReference leave on a failure without removing its own entry.
bool CSysRegLinkResolver::Fail(DWORD dwError)
{
    m_dwLastError = dwError;
    m_out.clear();
    m_visited.clear();
    return false;
}

bool CSysRegLinkResolver::AppendBytes(const BYTE* p, size_t cb)
{
    // Written as a subtraction so that no sum can overflow; it cannot wrap, because m_out never
    // grows past the limit.
    if (cb > kSysLinkMaxOutput - m_out.size())
        return Fail(ERROR_OUTOFMEMORY);
    m_out.insert(m_out.end(), p, p + cb);
    return true;
}

bool CSysRegLinkResolver::Append(const WCHAR* p, size_t cch)
{
    return AppendBytes(reinterpret_cast<const BYTE*>(p), cch * sizeof(WCHAR));
}

// 1 and the token at pos, 0 at the end of the text, -1 on a syntax failure.
int CSysRegLinkResolver::NextToken(const std::u16string& str, size_t& pos, TOKEN& tok)
{
    if (pos >= str.size())
        return 0;
    const WCHAR chQuote = m_strSyntax[0];
    const WCHAR chJoin = m_strSyntax[1];
    const WCHAR chOpen = m_strSyntax[2];
    const WCHAR chClose = m_strSyntax[3];
    const WCHAR chSep = m_strSyntax[4];
    const WCHAR ch = str[pos];
    tok.iBegin = pos;
    if (ch == chQuote) {
        // The next quote character ends the token. The token keeps both quotes, so that CrossJoin
        // can later tell a quoted separator from one that parts alternatives.
        const size_t iClose = str.find(chQuote, pos + 1);
        if (iClose == std::u16string::npos)
            return Fail(kSysLinkErrQuote), -1;
        tok.kind = TOKENKIND::Text;
        tok.iEnd = iClose + 1;
    } else if (ch == chJoin) {
        tok.kind = TOKENKIND::Join;
        tok.iEnd = pos + 1;
    } else if (ch == chOpen) {
        // The first closing character ends the reference, so references cannot nest.
        const size_t iClose = str.find(chClose, pos + 1);
        if (iClose == std::u16string::npos)
            return Fail(kSysLinkErrReference), -1;
        tok.kind = TOKENKIND::Reference;
        tok.iEnd = iClose + 1;
    } else if (ch == chSep) {
        tok.kind = TOKENKIND::Separator;
        tok.iEnd = pos + 1;
    } else {
        size_t i = pos;
        // A join character does not stop running text: "a*b" is one Text token. It is a Join only
        // where a token starts, as in "<A>*<B>", right after the first reference.
        while (i < str.size() && str[i] != chQuote && str[i] != chOpen && str[i] != chSep) {
            if (str[i] == chClose)
                return Fail(kSysLinkErrSyntax), -1;
            ++i;
        }
        tok.kind = TOKENKIND::Text;
        tok.iEnd = i;
    }
    pos = tok.iEnd;
    return 1;
}

bool CSysRegLinkResolver::Expand(const std::u16string& strLink, DWORD* pdwType, bool bTarget,
                                 std::vector<BYTE>* pResult)
{
    pResult->clear();
    m_out.clear();
    m_visited.clear();
    // Works on a copy, so the caller's type changes only on success. It has to come in as the
    // link's type: when no plain value is met it stays so, and that is what adds the terminator
    // below.
    DWORD dwType = *pdwType;
    if (ExpandLevel(strLink, &dwType, bTarget) == RESOLVED::Fail)
        return false;
    *pResult = std::move(m_out);
    // A text result ends with a 16-bit terminator; an empty one is a lone terminator.
    if ((dwType & ~kSysRegProtected) == kSysRegTypeLink)
        pResult->insert(pResult->end(), sizeof(WCHAR), 0);
    *pdwType = dwType;
    m_out.clear();
    m_visited.clear();
    return true;
}

CSysRegLinkResolver::RESOLVED CSysRegLinkResolver::ExpandLevel(const std::u16string& strLink, DWORD* pdwType,
                                                               bool bTarget)
{
    if (m_nDepth >= kMaxDepth)
        return Fail(ERROR_OUTOFMEMORY), RESOLVED::Fail;
    struct DEPTH {
        int& n;
        explicit DEPTH(int& nDepth) : n(nDepth) { ++n; }
        ~DEPTH() { --n; }
    } depth(m_nDepth);

    // All levels append to the same m_out; this offset marks where the text of this level begins.
    const size_t ibLevel = m_out.size();
    size_t pos = 0;
    TOKEN tok;
    for (;;) {
        int r = NextToken(strLink, pos, tok);
        if (r < 0)
            return RESOLVED::Fail;
        if (r == 0)
            break;
        // Joins and separators that arrive here are copied like text; a copied separator later
        // parts the alternatives that CrossJoin splits.
        if (tok.kind != TOKENKIND::Reference) {
            if (!Append(strLink.data() + tok.iBegin, tok.iEnd - tok.iBegin))
                return RESOLVED::Fail;
            continue;
        }
        const size_t ibA = m_out.size();
        // The substring leaves out the two delimiters: "<ab>" has iBegin 0 and iEnd 4, so 2
        // characters from offset 1 give "ab".
        RESOLVED res = ResolveReference(strLink.substr(tok.iBegin + 1, tok.iEnd - tok.iBegin - 2), pdwType, bTarget);
        // A plain value has replaced the whole output, so the rest of this text and of the outer
        // levels is skipped, and MergeQuotes with it.
        if (res == RESOLVED::Fail || res == RESOLVED::Plain)
            return res;
        // After a reference that resolved to nothing no join is looked for; a join character there
        // is copied as text.
        if (res != RESOLVED::Link)
            continue;
        // An expanded link followed by joins: each further reference multiplies the alternatives.
        for (;;) {
            const size_t posJoin = pos;
            TOKEN join;
            r = NextToken(strLink, pos, join);
            if (r < 0)
                return RESOLVED::Fail;
            if (r == 0 || join.kind != TOKENKIND::Join) {
                // The token is no join, so it is put back for the outer loop to read again.
                pos = posJoin;
                break;
            }
            TOKEN ref;
            r = NextToken(strLink, pos, ref);
            if (r < 0)
                return RESOLVED::Fail;
            if (r == 0 || ref.kind != TOKENKIND::Reference)
                return Fail(kSysLinkErrSyntax), RESOLVED::Fail;
            const size_t ibB = m_out.size();
            res = ResolveReference(strLink.substr(ref.iBegin + 1, ref.iEnd - ref.iBegin - 2), pdwType, bTarget);
            if (res == RESOLVED::Fail || res == RESOLVED::Plain)
                return res;
            // The product is stored from ibA on, so a further join multiplies it again: references
            // with 2, 2 and 3 alternatives give 4 and then 12.
            if (!CrossJoin(ibA, ibB))
                return RESOLVED::Fail;
        }
    }
    MergeQuotes(ibLevel);
    return RESOLVED::Link;
}

CSysRegLinkResolver::RESOLVED CSysRegLinkResolver::ResolveReference(const std::u16string& strRef, DWORD* pdwType,
                                                                    bool bTarget)
{
    std::string strRef8;
    if (!Narrow(strRef, strRef8))
        return Fail(ERROR_CANTOPEN), RESOLVED::Fail;
    const SYSREGREF ref = SysRegParseReference(strRef8);

    // A key or value that is not there resolves to nothing; a write through the link then
    // names it, so that it is created.
    auto nothing = [&]() {
        if (bTarget && !Append(strRef.data(), strRef.size()))
            return RESOLVED::Fail;
        return RESOLVED::Nothing;
    };
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(ref.hRoot, ref.strKey.c_str(), 0, kSysRegDefaultAccess, &hKey) != ERROR_SUCCESS)
        return nothing();
    // Closes the key on each return below. The key stays open during the nested ExpandLevel, so a
    // chain of links holds one open key per level.
    struct CLOSER {
        HKEY h;
        ~CLOSER() { RegCloseKey(h); }
    } closer{hKey};

    DWORD dwStored = 0;
    DWORD cb = 0;
    if (RegQueryValueExA(hKey, ref.strValue.c_str(), nullptr, &dwStored, nullptr, &cb) != ERROR_SUCCESS)
        return nothing();

    if ((dwStored & ~kSysRegProtected) != kSysRegTypeLink) {
        // A plain value ends the expansion: the output becomes its data (in target mode its name).
        m_out.clear();
        *pdwType = dwStored;
        if (bTarget)
            return Append(strRef.data(), strRef.size()) ? RESOLVED::Plain : RESOLVED::Fail;
        if (cb > kSysLinkMaxOutput)
            return Fail(ERROR_OUTOFMEMORY), RESOLVED::Fail;
        std::vector<BYTE> buf(cb);
        DWORD dwType = 0;
        if (RegQueryValueExA(hKey, ref.strValue.c_str(), nullptr, &dwType, buf.data(), &cb) != ERROR_SUCCESS)
            return Fail(ERROR_CANTOPEN), RESOLVED::Fail;
        buf.resize(cb);
        // Other types are copied byte for byte. A REG_SZ is still reported as REG_SZ although its
        // data is now 16-bit: "abc" with its terminator, 4 bytes as stored, is handed on as 8.
        if (dwType != REG_SZ)
            return AppendBytes(buf.data(), buf.size()) ? RESOLVED::Plain : RESOLVED::Fail;
        // Plain text values are handed on as 16-bit text.
        std::u16string strText;
        if (!Widen(buf.data(), buf.size(), strText))
            return Fail(ERROR_CANTOPEN), RESOLVED::Fail;
        return Append(strText.data(), strText.size()) ? RESOLVED::Plain : RESOLVED::Fail;
    }

    // A link: one that is already being expanded leads back to itself.
    const std::string strAtom = ToUpper(strRef8);
    // m_visited holds the references of the current chain. Expand does not enter the outermost
    // link, so a value A holding "<A>" is expanded once more and caught at the second reference to
    // A.
    if (m_visited.count(strAtom) != 0)
        return Fail(kSysLinkErrSyntax), RESOLVED::Fail;
    if (cb > kSysLinkMaxOutput)
        return Fail(ERROR_OUTOFMEMORY), RESOLVED::Fail;
    std::vector<BYTE> buf(cb);
    if (RegQueryValueExA(hKey, ref.strValue.c_str(), nullptr, nullptr, buf.data(), &cb) != ERROR_SUCCESS)
        return Fail(ERROR_CANTOPEN), RESOLVED::Fail;
    buf.resize(cb);
    m_visited.insert(strAtom);
    const RESOLVED res = ExpandLevel(FromBytes(buf), pdwType, bTarget);
    if (res == RESOLVED::Fail)
        return res;
    // Removed again so that one link may stand twice in a text, as in "<A>*<A>"; only a link
    // inside its own expansion is refused.
    m_visited.erase(strAtom);
    return res == RESOLVED::Plain ? RESOLVED::Plain : RESOLVED::Link;
}

// Joins each alternative in [ibA, ibB) with each one from ibB to the end of m_out: "a|b" and "x|y"
// become "ax|ay|bx|by".
bool CSysRegLinkResolver::CrossJoin(size_t ibA, size_t ibB)
{
    const WCHAR chQuote = m_strSyntax[0];
    const WCHAR chSep = m_strSyntax[4];
    auto split = [&](size_t ibFrom, size_t ibTo) {
        // Starting with one empty part makes an empty range count as one empty alternative, so
        // joining a reference that resolved to nothing leaves the other side as it is.
        std::vector<std::u16string> parts(1);
        bool bQuoted = false;
        for (size_t ib = ibFrom; ib + sizeof(WCHAR) <= ibTo; ib += sizeof(WCHAR)) {
            WCHAR ch = 0;
            std::memcpy(&ch, m_out.data() + ib, sizeof(WCHAR));
            if (ch == chQuote)
                bQuoted = !bQuoted;
            if (ch == chSep && !bQuoted) {
                parts.emplace_back();
                continue;
            }
            parts.back() += ch;
        }
        return parts;
    };
    const std::vector<std::u16string> a = split(ibA, ibB);
    const std::vector<std::u16string> b = split(ibB, m_out.size());
    // With one alternative on each side the two already stand next to each other in m_out, which
    // is the joined text.
    if (a.size() < 2 && b.size() < 2)
        return true;
    std::u16string strJoined;
    bool bFirst = true;
    for (const std::u16string& strA : a) {
        for (const std::u16string& strB : b) {
            if (!bFirst)
                strJoined += chSep;
            bFirst = false;
            strJoined += strA;
            strJoined += strB;
        }
    }
    m_out.resize(ibA);
    return Append(strJoined.data(), strJoined.size());
}

// Adjacent quoted parts merge: each pair of quotes side by side in this level's text goes.
void CSysRegLinkResolver::MergeQuotes(size_t ibFrom)
{
    const size_t cch = (m_out.size() - ibFrom) / sizeof(WCHAR);
    std::u16string str(cch, u'\0');
    std::memcpy(str.data(), m_out.data() + ibFrom, cch * sizeof(WCHAR));
    std::u16string strMerged;
    for (size_t i = 0; i < str.size(); ++i) {
        // A text "ab" in quotes directly followed by "cd" in quotes becomes one quoted abcd. Pairs
        // are taken from the left without overlap, so three quotes in a row leave one.
        if (str[i] == kMergeQuote && i + 1 < str.size() && str[i + 1] == kMergeQuote) {
            ++i;
            continue;
        }
        strMerged += str[i];
    }
    if (strMerged.size() == str.size())
        return;
    m_out.resize(ibFrom);
    // Inserted without the size check of AppendBytes, because the merged text is shorter than the
    // one it replaces.
    m_out.insert(m_out.end(), reinterpret_cast<const BYTE*>(strMerged.data()),
                 reinterpret_cast<const BYTE*>(strMerged.data()) + strMerged.size() * sizeof(WCHAR));
}
