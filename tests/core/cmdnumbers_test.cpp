// cmdnumbers_test.cpp: the generated header names every named command number as the catalogue
// does, and no source file retypes a command number in a constant of its own.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/catalogue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- The generated names agree with the catalogue -------------------------------------------

struct NAMEDROW {
    const char* pszName;          // the table's name
    unsigned short wConstant;     // the generated constant
};

TEST(CommandNumberNames, EachRangeNamesItsNumbersAsTheCatalogueDoes)
{
    // One or two rows from every range of the command space, and the queries' lower-case names.
    const NAMEDROW rows[] = {
        {"KeyType", kCmdKeyType},
        {"SelectOff", kCmdSelectOff},
        {"envLeftChar", kCmdEnvLeftChar},
        {"envFont", kCmdEnvFont},
        {"FileOpenDlg", kCmdFileOpenDlg},
        {"EditCut", kCmdEditCut},
        {"SetCancel", kCmdSetCancel},
        {"PrintDlg", kCmdPrintDlg},
        {"PowerFont", kCmdPowerFont},
        {"ToolbarName", kCmdToolbarName},
        {"envDocBlank", kCmdEnvDocBlank},
    };
    for (const NAMEDROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        WORD wNumber = 0;
        ASSERT_TRUE(TokNameToNumber(row.pszName, &wNumber));
        EXPECT_EQ(row.wConstant, wNumber);
    }
}

// ---- No constant retypes a command number ----------------------------------------------------

// A constant definition found in a source text.
struct DEFINITION {
    int nLine;
    std::string strName;
    unsigned long ulValue;
};

bool IsIdentChar(char c) { return std::isalnum((unsigned char)c) || c == '_'; }

bool HasWord(const std::string& s, const char* pszWord)
{
    const size_t cch = std::strlen(pszWord);
    for (size_t i = s.find(pszWord); i != std::string::npos; i = s.find(pszWord, i + 1)) {
        const bool fStart = i == 0 || !IsIdentChar(s[i - 1]);
        const bool fEnd = i + cch >= s.size() || !IsIdentChar(s[i + cch]);
        if (fStart && fEnd)
            return true;
    }
    return false;
}

// Reads a number (hex or decimal, with an optional u suffix) at s[i]; false when none is there.
bool ReadNumber(const std::string& s, size_t& i, unsigned long& ulValue)
{
    if (i >= s.size() || !std::isdigit((unsigned char)s[i]))
        return false;
    size_t iEnd = i;
    const bool fHex = s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0;
    iEnd += fHex ? 2 : 0;
    while (iEnd < s.size() && (fHex ? std::isxdigit((unsigned char)s[iEnd]) : std::isdigit((unsigned char)s[iEnd])))
        ++iEnd;
    if (iEnd < s.size() && (s[iEnd] == 'u' || s[iEnd] == 'U'))
        ++iEnd;
    if (iEnd < s.size() && IsIdentChar(s[iEnd]))
        return false;
    ulValue = std::stoul(s.substr(i, iEnd - i), nullptr, 0);
    i = iEnd;
    return true;
}

// Every `name = number` in a declaration of a constant or an enumeration, and every
// `#define NAME number`, line by line. Comments after // are left out, and so are lines that
// open with a string literal (text that a test feeds to a parser).
std::vector<DEFINITION> FindDefinitions(const std::string& strText)
{
    std::vector<DEFINITION> defs;
    std::istringstream in(strText);
    bool fEnumPending = false;
    bool fInEnum = false;
    int nLine = 0;
    for (std::string strLine; std::getline(in, strLine);) {
        ++nLine;
        std::string s = strLine.substr(0, strLine.find("//"));
        size_t iFirst = s.find_first_not_of(" \t");
        if (iFirst != std::string::npos && s[iFirst] == '"')
            continue;
        if (iFirst != std::string::npos && s[iFirst] == '#') {
            std::istringstream ss(s.substr(iFirst + 1));
            std::string strWord, strName, strValue, strRest;
            ss >> strWord >> strName >> strValue;
            if (strWord == "define" && !(ss >> strRest)) {
                if (strValue.size() > 2 && strValue.front() == '(' && strValue.back() == ')')
                    strValue = strValue.substr(1, strValue.size() - 2);
                size_t i = 0;
                unsigned long ul = 0;
                if (ReadNumber(strValue, i, ul) && i == strValue.size())
                    defs.push_back({nLine, strName, ul});
            }
            continue;
        }
        if (HasWord(s, "enum"))
            fEnumPending = true;
        if (fEnumPending && s.find('{') != std::string::npos) {
            fInEnum = true;
            fEnumPending = false;
        }
        const size_t iEq = s.find('=');
        const bool fConstant = (HasWord(s, "constexpr") || HasWord(s, "const")) &&
                               s.substr(0, iEq).find('(') == std::string::npos;
        if (fInEnum || fConstant) {
            for (size_t i = s.find('='); i != std::string::npos; i = s.find('=', i + 1)) {
                if ((i + 1 < s.size() && s[i + 1] == '=') || (i > 0 && std::strchr("=!<>+-*/|&^%", s[i - 1])))
                    continue;
                size_t iNameEnd = i;
                while (iNameEnd > 0 && s[iNameEnd - 1] == ' ')
                    --iNameEnd;
                size_t iName = iNameEnd;
                while (iName > 0 && IsIdentChar(s[iName - 1]))
                    --iName;
                size_t iValue = s.find_first_not_of(' ', i + 1);
                unsigned long ul = 0;
                if (iName == iNameEnd || iValue == std::string::npos || !ReadNumber(s, iValue, ul))
                    continue;
                const size_t iAfter = s.find_first_not_of(' ', iValue);
                if (iAfter != std::string::npos && std::strchr(",;}", s[iAfter]) == nullptr)
                    continue;
                defs.push_back({nLine, s.substr(iName, iNameEnd - iName), ul});
            }
        }
        if (fInEnum && s.find('}') != std::string::npos)
            fInEnum = false;
        if (fEnumPending && s.find(';') != std::string::npos)
            fEnumPending = false;
    }
    return defs;
}

// Constants whose name mentions a command and whose value happens to be a named command
// number, but which name something else.
const std::set<std::string>& NotCommandNumbers()
{
    static const std::set<std::string> s_names = {
        // flag bits of the command records
        "kCmdAUpdateClass", "kCmdAQuiet", "kCmdAMayDeferFont", "kXCmdANeverRecorded",
        // kinds of menu entries, merge bits, modes, a document slot, outline code bytes
        "kQmidUserEntryDocCommand", "kQmidUserEntryAppCommand", "kMrgUserCommands",
        "kAppModeCommandReplay", "kHlEndCommandMode", "kEngSlotTemplateCommands",
        "kOcmdNumberSetGroup", "kOcmdParagraphNumber",
        // results and error classes
        "kErrClassCommandLine", "kEdtCommandUnavailable", "kEdtCommandStateRefuses",
        "kCmdQueryNoCells",
        // tests' own identifiers of a control or an accelerator, and a test's any-command
        "kRunCommand", "kTestAccelCommand", "kCmd", "kQuery",
    };
    return s_names;
}

bool EndsWith(const std::string& s, const std::string& strEnd)
{
    return s.size() >= strEnd.size() && s.compare(s.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower((unsigned char)c));
    return s;
}

// Whether a definition retypes a named command number: its value is a named number of the
// table and its name either ends in that number's name or says it is a command (or, for the
// queries and settings from 0x4000 up, a query, an environment value or a variable). Win32's
// all-capital names, the bounds of ranges and sizes are not command numbers.
bool RetypesCommand(const DEFINITION& d, const std::map<unsigned long, std::string>& names)
{
    const auto it = names.find(d.ulValue);
    if (it == names.end())
        return false;
    const std::string& strName = d.strName;
    if (strName.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos)
        return false;
    if (EndsWith(Lower(strName), Lower(it->second)))
        return true;
    bool fSaysCommand = false;
    for (const char* pszWord : {"Cmd", "cmd", "Command"})
        fSaysCommand = fSaysCommand || strName.find(pszWord) != std::string::npos;
    for (const char* pszWord : {"Qry", "Query", "Env", "Var"})
        fSaysCommand = fSaysCommand || (d.ulValue >= 0x4000 && strName.find(pszWord) != std::string::npos);
    if (!fSaysCommand || NotCommandNumbers().count(strName))
        return false;
    for (const char* pszEnd : {"First", "Last", "Max", "Count", "Bytes"}) {
        if (EndsWith(strName, pszEnd))
            return false;
    }
    return true;
}

// The named numbers of the command table.
std::map<unsigned long, std::string> TableNames()
{
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/qmc/core/cmddata/commands.tbl");
    std::map<unsigned long, std::string> names;
    for (std::string strLine; std::getline(in, strLine);) {
        std::istringstream ss(strLine.substr(0, strLine.find('#')));
        std::string strNumber, strType, strName;
        if (ss >> strNumber >> strType >> strName && strName != "-")
            names[std::stoul(strNumber, nullptr, 16)] = strName;
    }
    return names;
}

std::vector<std::string> Retyped(const std::string& strText, const std::map<unsigned long, std::string>& names)
{
    std::vector<std::string> found;
    for (const DEFINITION& d : FindDefinitions(strText)) {
        if (RetypesCommand(d, names))
            found.push_back(d.strName);
    }
    return found;
}

TEST(CommandNumberNames, TheCheckFindsEveryFormOfARetypedNumber)
{
    const std::map<unsigned long, std::string> names = {
        {0x0005, "SelectOff"}, {0x0003, "SelectOn"}, {0x80DF, "FileOpenDlg"},
        {0x8195, "TabKey"},    {0x405A, "envFont"},  {0x4119, "envSelectedText"},
    };
    const std::string strText =
        "constexpr WORD kRgnCmdSelectOff = 0x0005;        // a command under another prefix\n"
        "static const unsigned short kPickCmd = 3;        // a command under a name of its own\n"
        "enum : WORD {\n"
        "    kKbFileOpenDlg = 0x80DF,                     // the table's name as a suffix\n"
        "    kKbTab = 0x8195, kEnvFont = 0x405A,\n"
        "};\n"
        "#define QM_CMD_TAB_KEY 0x8195\n"
        "enum : WORD { kQrySelection = 0x4119, kSizeOfQry = 0x0003 };  // a query; a size\n"
        "#define kDefCmdOn (3)\n"
        "constexpr int kCmdAQuiet = 0x0005;               // a flag bit, known not to be a command\n"
        "constexpr WORD kCmdRangeFirst = 0x0003;          // a range's bound\n"
        "constexpr WORD kCmdUnnamed = 0x0007;             // a number without a name\n"
        "constexpr LONG kSomeMode = 5;                    // says nothing of a command\n"
        "if (wCmd == 0x0005) x = 3;                       // no definition\n"
        "const WORD wCmdLocal = SomeCall(5);\n";
    const std::vector<std::string> want = {"kRgnCmdSelectOff", "kPickCmd", "kKbFileOpenDlg", "kEnvFont",
                                           "kQrySelection", "kDefCmdOn"};
    EXPECT_EQ(want, Retyped(strText, names));
}

TEST(CommandNumberNames, NoSourceFileRetypesANamedCommandNumber)
{
    const std::map<unsigned long, std::string> names = TableNames();
    ASSERT_GT(names.size(), 2000u) << "the command table was not read";
    namespace fs = std::filesystem;
    std::vector<std::string> faults;
    int cFiles = 0;
    for (const char* pszDir : {"qmc", "tests"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(QM_SOURCE_DIR) / pszDir)) {
            const std::string strExt = entry.path().extension().string();
            if (!entry.is_regular_file() || (strExt != ".h" && strExt != ".cpp"))
                continue;
            ++cFiles;
            std::ifstream in(entry.path());
            std::ostringstream ss;
            ss << in.rdbuf();
            for (const DEFINITION& d : FindDefinitions(ss.str())) {
                if (!RetypesCommand(d, names))
                    continue;
                char szValue[8];
                std::snprintf(szValue, sizeof szValue, "0x%04lX", d.ulValue);
                std::string strConstant = names.at(d.ulValue);
                strConstant[0] = char(std::toupper((unsigned char)strConstant[0]));
                faults.push_back(fs::relative(entry.path(), QM_SOURCE_DIR).string() + ":" +
                                 std::to_string(d.nLine) + ": " + d.strName + " = " + szValue +
                                 " retypes kCmd" + strConstant + " of cmdnumbers.h");
            }
        }
    }
    EXPECT_GT(cFiles, 1000) << "the source tree was not found at " << QM_SOURCE_DIR;
    std::string strFaults;
    for (const std::string& s : faults)
        strFaults += s + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " constants retype command numbers:\n" << strFaults;
}

}  // namespace
