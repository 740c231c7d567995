// cmdgen.cpp: turns the command data table (qmc/core/cmddata/commands.tbl) into the C++ file of
// constant command tables and catalogue rows that the library compiles, and into the header of
// named command numbers that every caller includes in place of its own. The table is checked
// whole first: a row out of order, a gap in a table's range, a duplicate name or a record
// where none belongs stops the build with the line at fault.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What kind of record a number's region has.
enum REGIONKIND { kProduct, kQuery, kExtended, kNoRecord };

struct REGION {
    unsigned uFirst;
    unsigned uLast;
    unsigned uType;
    REGIONKIND kind;
    int iExtTable;              // index among the seven extended tables, else -1
};

// Every number the table may hold a row for. The tables must be complete; the regions
// without a record hold only named numbers.
const REGION kRegions[] = {
    {0x0000, 0x047D, 5, kProduct, -1},
    {0x4000, 0x4257, 18, kQuery, -1},
    {0x8000, 0x80BF, 0, kExtended, 0},
    {0x80C0, 0x80FF, 1, kExtended, 1},
    {0x8100, 0x823F, 2, kExtended, 2},
    {0x8240, 0x8271, 3, kNoRecord, -1},
    {0x8272, 0x8332, 4, kExtended, 3},
    {0x8333, 0x8491, 6, kNoRecord, -1},
    {0x8492, 0x85BD, 9, kExtended, 4},
    {0x85BE, 0x85FD, 10, kExtended, 5},
    {0x85FE, 0x86C5, 11, kExtended, 6},
    {0xA601, 0xA64B, 18, kNoRecord, -1},
    {0xC000, 0xC06C, 8, kNoRecord, -1},
};

struct ROW {
    int nLine;
    unsigned uNumber;
    unsigned uType;
    std::string strName, strHandler, strValidator, strLauncher;
    unsigned long ulFlagsA = 0, ulFlagsB = 0, ulKind = 0;
    bool fNeverRecorded = false;
    const REGION* pRegion = nullptr;
};

std::string g_strInput;

[[noreturn]] void Fail(int nLine, const std::string& strWhat)
{
    std::cerr << g_strInput << ":" << nLine << ": " << strWhat << "\n";
    std::exit(1);
}

bool IsNone(const std::string& s) { return s == "-"; }

bool IsIdentifier(const std::string& s)
{
    if (s.empty() || !(std::isalpha((unsigned char)s[0]) || s[0] == '_'))
        return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum((unsigned char)c) || c == '_'; });
}

unsigned long ParseNumber(int nLine, const std::string& s, const char* pszColumn, unsigned long ulMax)
{
    char* pEnd = nullptr;
    errno = 0;
    const unsigned long ul = std::strtoul(s.c_str(), &pEnd, 0);
    if (s.empty() || *pEnd != '\0' || errno != 0 || s[0] == '-' || ul > ulMax)
        Fail(nLine, std::string("bad ") + pszColumn + " \"" + s + "\"");
    return ul;
}

const REGION* RegionOf(unsigned uNumber)
{
    for (const REGION& r : kRegions) {
        if (uNumber >= r.uFirst && uNumber <= r.uLast)
            return &r;
    }
    return nullptr;
}

// A function column: '-' or an identifier.
std::string FunctionColumn(int nLine, const std::string& s, const char* pszColumn)
{
    if (IsNone(s))
        return {};
    if (!IsIdentifier(s))
        Fail(nLine, std::string("bad ") + pszColumn + " \"" + s + "\"");
    return s;
}

ROW ParseRow(int nLine, const std::vector<std::string>& cols)
{
    if (cols.size() != 10)
        Fail(nLine, "expected 10 columns, found " + std::to_string(cols.size()));
    ROW row;
    row.nLine = nLine;
    row.uNumber = unsigned(ParseNumber(nLine, cols[0], "number", 0xFFFF));
    row.uType = unsigned(ParseNumber(nLine, cols[1], "type", 18));
    row.pRegion = RegionOf(row.uNumber);
    if (row.pRegion == nullptr)
        Fail(nLine, "number " + cols[0] + " lies outside every table and named range");
    if (row.uType != row.pRegion->uType)
        Fail(nLine, "number " + cols[0] + " has dispatch type " +
                        std::to_string(row.pRegion->uType) + ", not " + cols[1]);
    if (!IsNone(cols[2]) && !IsIdentifier(cols[2]))
        Fail(nLine, "bad name \"" + cols[2] + "\"");
    row.strName = IsNone(cols[2]) ? "" : cols[2];

    const REGIONKIND kind = row.pRegion->kind;
    if (kind == kNoRecord) {
        for (size_t i = 3; i < cols.size(); ++i) {
            if (!IsNone(cols[i]))
                Fail(nLine, "number " + cols[0] + " has no record, so column " +
                                std::to_string(i + 1) + " must be '-'");
        }
        if (row.strName.empty())
            Fail(nLine, "a number without a record is listed only for its name");
        return row;
    }
    row.strHandler = FunctionColumn(nLine, cols[3], "handler");
    row.ulFlagsA = ParseNumber(nLine, cols[4], "flagsA", 0xFFFFFFFFul);
    row.ulFlagsB = ParseNumber(nLine, cols[5], "flagsB", 0xFFFFFFFFul);
    row.strValidator = FunctionColumn(nLine, cols[6], "validator");
    if (!row.strValidator.empty() && kind != kProduct)
        Fail(nLine, "only product commands have a validator");
    if (kind == kQuery) {
        if (!IsNone(cols[7]))
            Fail(nLine, "a query is never sent, so norec must be '-'");
    } else {
        row.fNeverRecorded = ParseNumber(nLine, cols[7], "norec", 1) != 0;
    }
    if (kind == kExtended && row.strHandler.empty())
        Fail(nLine, "an extended command needs a handler (a placeholder until it is built)");
    const bool fDialog = kind == kExtended && row.pRegion->iExtTable == 0;
    if (fDialog) {
        row.ulKind = ParseNumber(nLine, cols[8], "kind", 0xFFFF);
        row.strLauncher = FunctionColumn(nLine, cols[9], "launcher");
    } else if (!IsNone(cols[8]) || !IsNone(cols[9])) {
        Fail(nLine, "only dialog commands have launcher columns");
    }
    return row;
}

std::string Fn(const std::string& s) { return s.empty() ? "nullptr" : s; }

std::string Hex(unsigned long ul)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "0x%lX", ul);
    return sz;
}

std::string Hex4(unsigned u)
{
    char sz[8];
    std::snprintf(sz, sizeof sz, "0x%04X", u);
    return sz;
}

// The constant that names a command number in code: kCmd and the table's name with its first
// letter raised, so the queries' names (envFont) read as the others do (kCmdEnvFont).
std::string ConstantName(const std::string& strName)
{
    std::string s = strName;
    s[0] = char(std::toupper((unsigned char)s[0]));
    return "kCmd" + s;
}

// Writes strText to strPath under a temporary name and renames it, so a failed run leaves no
// half file. A file that already holds the text is left alone, so that a change to the table's
// other columns does not recompile every includer of the header. Returns false after reporting
// on standard error.
bool WriteWhole(const std::string& strPath, const std::string& strText)
{
    {
        std::ifstream in(strPath, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        if (in && ss.str() == strText)
            return true;
    }
    const std::string strTemp = strPath + ".tmp";
    {
        std::ofstream o(strTemp, std::ios::binary | std::ios::trunc);
        o << strText;
        if (!o.flush()) {
            std::cerr << "cmdgen: cannot write " << strTemp << "\n";
            return false;
        }
    }
    if (std::rename(strTemp.c_str(), strPath.c_str()) != 0) {
        std::cerr << "cmdgen: cannot rename " << strTemp << " to " << strPath << "\n";
        return false;
    }
    return true;
}

// The header of named command numbers: one constant per named row, in the table's order, with
// a heading where the dispatch type changes. It includes nothing, so any directory may use it.
std::string HeaderText(const std::vector<ROW>& rows)
{
    std::ostringstream out;
    out << "// Made by tools/cmdgen from qmc/core/cmddata/commands.tbl; edit the table, not this file.\n"
           "// cmdnumbers.h: the command numbers by name, one constant per named row of the command\n"
           "// table: kCmd and the row's name with its first letter raised (envFont is kCmdEnvFont).\n"
           "// Code names a command number through these and never retypes one.\n"
           "#pragma once\n";
    const REGION* pLast = nullptr;
    for (const ROW& r : rows) {
        if (r.strName.empty())
            continue;
        if (r.pRegion != pLast) {
            out << "\n// " << Hex4(r.pRegion->uFirst) << "-" << Hex4(r.pRegion->uLast) << ", dispatch type "
                << r.pRegion->uType << "\n";
            pLast = r.pRegion;
        }
        out << "inline constexpr unsigned short " << ConstantName(r.strName) << " = " << Hex4(r.uNumber)
            << ";\n";
    }
    return out.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: cmdgen commands.tbl out.cpp [cmdnumbers.h]\n";
        return 2;
    }
    g_strInput = argv[1];
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cmdgen: cannot read " << argv[1] << "\n";
        return 1;
    }

    std::vector<ROW> rows;
    std::string strLine;
    for (int nLine = 1; std::getline(in, strLine); ++nLine) {
        const size_t iHash = strLine.find('#');
        if (iHash != std::string::npos)
            strLine.resize(iHash);
        std::istringstream ss(strLine);
        std::vector<std::string> cols;
        for (std::string c; ss >> c;)
            cols.push_back(c);
        if (cols.empty())
            continue;
        rows.push_back(ParseRow(nLine, cols));
        if (rows.size() > 1 && rows[rows.size() - 2].uNumber >= rows.back().uNumber)
            Fail(nLine, "numbers must rise from row to row");
    }

    // Every table's range is whole, and every name is used once, also as a constant's name
    // (two names that differ only in the case of their first letter would make one constant).
    std::map<const REGION*, unsigned> cByRegion;
    std::map<std::string, int> lineOfName;
    std::map<std::string, int> lineOfConstant;
    for (const ROW& r : rows) {
        ++cByRegion[r.pRegion];
        if (r.strName.empty())
            continue;
        const auto [it, fNew] = lineOfName.emplace(r.strName, r.nLine);
        if (!fNew)
            Fail(r.nLine, "name " + r.strName + " is also on line " + std::to_string(it->second));
        const auto [itConst, fNewConst] = lineOfConstant.emplace(ConstantName(r.strName), r.nLine);
        if (!fNewConst)
            Fail(r.nLine, "name " + r.strName + " makes the constant " + itConst->first +
                              ", as line " + std::to_string(itConst->second) + " does");
    }
    for (const REGION& reg : kRegions) {
        if (reg.kind == kNoRecord)
            continue;
        const unsigned cWant = reg.uLast - reg.uFirst + 1;
        if (cByRegion[&reg] != cWant)
            Fail(0, "range " + Hex4(reg.uFirst) + "-" + Hex4(reg.uLast) + " has " +
                        std::to_string(cByRegion[&reg]) + " rows, needs " + std::to_string(cWant));
    }

    std::set<std::string> handlers, validators, launchers, valueFns;
    for (const ROW& r : rows) {
        if (r.strHandler.empty())
            continue;
        (r.pRegion->kind == kQuery ? valueFns : handlers).insert(r.strHandler);
    }
    for (const ROW& r : rows) {
        if (!r.strValidator.empty())
            validators.insert(r.strValidator);
        if (!r.strLauncher.empty())
            launchers.insert(r.strLauncher);
    }

    std::ostringstream out;
    out << "// Made by tools/cmdgen from qmc/core/cmddata/commands.tbl; edit the table, not this file.\n"
           "#include \"core/catalogue.h\"\n#include \"core/cmdtables.h\"\n\n";
    for (const std::string& s : handlers)
        out << "int " << s << "(CQMToken* pToken);\n";
    for (const std::string& s : validators)
        if (!handlers.count(s))
            out << "int " << s << "(CQMToken* pToken);\n";
    for (const std::string& s : launchers)
        out << "int " << s << "(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);\n";
    for (const std::string& s : valueFns)
        out << "TOKENPARAM* " << s << "(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);\n";

    out << "\nconst CMDENTRY g_cmdEntries[kCmdEntryCount] = {\n";
    for (const ROW& r : rows) {
        if (r.pRegion->kind != kProduct)
            continue;
        out << "    {" << Fn(r.strHandler) << ", " << Hex(r.ulFlagsA) << ", " << Hex(r.ulFlagsB) << ", "
            << Fn(r.strValidator) << ", " << (r.fNeverRecorded ? "kCmdOwnNeverRecorded" : "0")
            << "}, // " << Hex4(r.uNumber) << "\n";
    }
    out << "};\n";

    for (int t = 0; t < 7; ++t) {
        out << "\nstatic const XCMDENTRY s_xcmdTable" << t << "[] = {\n";
        for (const ROW& r : rows) {
            if (r.pRegion->kind != kExtended || r.pRegion->iExtTable != t)
                continue;
            // The recorder's bit of an extended command lives in flags A.
            const unsigned long ulA = r.ulFlagsA | (r.fNeverRecorded ? 0x4ul : 0ul);
            out << "    {" << r.strHandler << ", " << Hex(ulA) << ", " << Hex(r.ulFlagsB) << "}, // "
                << Hex4(r.uNumber) << "\n";
        }
        out << "};\n";
    }
    out << "\nconst XCMDTABLE g_xcmdTables[kXCmdTableCount] = {\n";
    for (const REGION& reg : kRegions) {
        if (reg.kind != kExtended)
            continue;
        out << "    {" << reg.uType << ", " << Hex4(reg.uFirst) << ", " << (reg.uLast - reg.uFirst + 1)
            << ", s_xcmdTable" << reg.iExtTable << "},\n";
    }
    out << "};\n\nconst DLGLAUNCH g_dlgLaunch[kDlgLaunchCount] = {\n";
    for (const ROW& r : rows) {
        if (r.pRegion->kind == kExtended && r.pRegion->iExtTable == 0)
            out << "    {" << r.ulKind << ", 0, " << Fn(r.strLauncher) << "}, // " << Hex4(r.uNumber) << "\n";
    }
    out << "};\n\nconst ENVENTRY g_envEntries[kEnvEntryCount] = {\n";
    for (const ROW& r : rows) {
        if (r.pRegion->kind == kQuery)
            out << "    {" << Fn(r.strHandler) << ", " << Hex(r.ulFlagsA) << ", " << Hex(r.ulFlagsB)
                << "}, // " << Hex4(r.uNumber) << "\n";
    }

    // The catalogue: named numbers in ascending order, and their indexes sorted by name
    // (byte order, so the lookup is case-sensitive).
    std::vector<const ROW*> named;
    for (const ROW& r : rows) {
        if (!r.strName.empty())
            named.push_back(&r);
    }
    out << "};\n\nconst CATENTRY g_catEntries[] = {\n";
    for (const ROW* p : named)
        out << "    {" << Hex4(p->uNumber) << ", " << p->uType << ", \"" << p->strName << "\"},\n";
    out << "};\nconst int g_cCatEntries = " << named.size() << ";\n";
    std::vector<size_t> byName(named.size());
    for (size_t i = 0; i < byName.size(); ++i)
        byName[i] = i;
    std::sort(byName.begin(), byName.end(),
              [&](size_t a, size_t b) { return std::strcmp(named[a]->strName.c_str(), named[b]->strName.c_str()) < 0; });
    out << "\nconst WORD g_catByName[] = {\n";
    for (size_t i = 0; i < byName.size(); ++i)
        out << (i % 16 == 0 ? "    " : " ") << byName[i] << "," << (i % 16 == 15 ? "\n" : "");
    out << "\n};\n";

    if (!WriteWhole(argv[2], out.str()))
        return 1;
    if (argc == 4 && !WriteWhole(argv[3], HeaderText(rows)))
        return 1;
    return 0;
}
