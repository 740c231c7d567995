// wmacparse.cpp: reading command statements into parsed records, and number formatting.
#include "platform/maker/wmac/wmacparse.h"

#include "platform/maker/qstr/convert.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns the text of a command statement into a heap record of packed bytes, and formats floating
// values as text. WmacTokenFromAnsi reads the name, has the resolver in s_pfnResolve turn it into
// a number, collects the parameters as WMACCELL values and then packs them into one block. A
// resolver must be set first, since without one each parse answers null. The record owns its text
// cells' strings, so it is released through WmacTokenFree, not a plain free.
WMACRESOLVER s_pfnResolve = nullptr;

// A parameter as parsed, before packing; with fGiven false it was left empty, as the second one in
// "(5;)".
struct WMACCELL {
    DWORD dwType;
    bool fGiven;
    LONG lValue;
    std::string strText;
};

void PutU16(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
}

// Low byte first whatever the host's order; GetU32 is the inverse.
void PutU32(BYTE* p, DWORD dw)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(dw >> (8 * i));
}

DWORD GetU32(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

const char* SkipBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
        ++p;
    return p;
}

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.';
}

// One parameter up to ';' or ')'; false when it does not parse.
bool ParseParam(const char*& p, WMACCELL& cell)
{
    // On success p is left on the ';' or ')' that ended the parameter, and the caller steps over
    // it.
    p = SkipBlanks(p);
    cell = WMACCELL{kWmacCellInteger, false, 0, {}};
    if (*p == ';' || *p == ')')
        return true;
    if (*p == '"') {
        ++p;
        for (;;) {
            if (*p == 0)
                return false;
            // A doubled quote stands for one quote inside the text: "a""b" between its outer
            // quotes yields a"b.
            if (*p == '"' && p[1] == '"') {
                cell.strText += '"';
                p += 2;
                continue;
            }
            if (*p == '"')
                break;
            cell.strText += *p++;
        }
        ++p;
        cell.dwType = kWmacCellText;
        cell.fGiven = true;
        p = SkipBlanks(p);
        return *p == ';' || *p == ')';
    }
    const char* pStart = p;
    if (*p == '-')
        ++p;
    // strtol would itself skip blanks or take a plus sign; this check refuses "- 5" and "+5" and
    // ensures at least one digit is read.
    if (std::isdigit(static_cast<unsigned char>(*p)) == 0)
        return false;
    char* pEnd = nullptr;
    const long l = std::strtol(pStart, &pEnd, 10);
    p = SkipBlanks(pEnd);
    cell.lValue = LONG(l);
    cell.fGiven = true;
    return *p == ';' || *p == ')';
}

}  // namespace

void WmacSetCommandResolver(WMACRESOLVER pfn)
{
    s_pfnResolve = pfn;
}

// Answers a record the caller owns, with *ppszText moved past what was read; on failure the answer
// is null and *ppszText is unchanged.
BYTE* WmacTokenFromAnsi(HINSTANCE /*hInstance*/, ATOM /*atom*/, void* /*pWork*/, LPCSTR* ppszText)
{
    if (ppszText == nullptr || *ppszText == nullptr || s_pfnResolve == nullptr)
        return nullptr;
    const char* p = SkipBlanks(*ppszText);
    const bool fVariable = *p == '?';
    if (fVariable)
        ++p;
    const char* pName = p;
    while (IsNameChar(*p))
        ++p;
    if (p == pName)
        return nullptr;
    const std::string strName(pName, p);
    WORD wNumber = 0;
    if (!s_pfnResolve(strName.c_str(), &wNumber))
        return nullptr;
    std::vector<WMACCELL> cells;
    const char* pAfterName = p;
    p = SkipBlanks(p);
    if (!fVariable && *p == '(') {
        ++p;
        for (;;) {
            WMACCELL cell;
            // Tested before the push, so a list of exactly kWmacMaxParams still passes and one
            // more fails the whole statement.
            if (!ParseParam(p, cell) || cells.size() >= size_t(kWmacMaxParams))
                return nullptr;
            cells.push_back(cell);
            if (*p == ')')
                break;
            ++p;   // the ';'
        }
        ++p;       // the ')'
        // "()" is a command without parameters.
        if (cells.size() == 1 && !cells[0].fGiven)
            cells.clear();
    } else {
        // Gives back the blanks skipped while looking for '(', so the text resumes right after the
        // name. A '?' name takes this path even when a '(' follows.
        p = pAfterName;
    }
    const size_t cb = kWmacRecCellsAt + kWmacCellSize * cells.size();
    // Zeroed memory matters: cell bytes not written below stay 0, including the pointer of a text
    // cell whose string is not allocated yet.
    auto* pRecord = static_cast<BYTE*>(std::calloc(1, cb));
    if (pRecord == nullptr)
        return nullptr;
    PutU16(pRecord + kWmacRecNumberAt, wNumber);
    PutU32(pRecord + kWmacRecCountAt, DWORD(cells.size()));
    for (size_t i = 0; i < cells.size(); ++i) {
        BYTE* pCell = pRecord + kWmacRecCellsAt + kWmacCellSize * i;
        const WMACCELL& c = cells[i];
        if (!c.fGiven) {
            pCell[5] = kWmacCellNotGiven;
            continue;
        }
        PutU32(pCell, c.dwType);
        if (c.dwType == kWmacCellText) {
            auto* pwz = static_cast<WCHAR16*>(std::calloc(c.strText.size() + 1, sizeof(WCHAR16)));
            if (pwz == nullptr) {
                // The cell already has its text type but a null pointer, so the release frees the
                // earlier strings and does nothing for this one.
                WmacTokenFree(pRecord);
                return nullptr;
            }
            Q6azTowz(pwz, c.strText.c_str());
            // Only the pointer goes into the cell, copied bytewise because its place in the record
            // need not be aligned.
            std::memcpy(pCell + 8, &pwz, sizeof pwz);
        } else {
            PutU32(pCell + 8, DWORD(c.lValue));
        }
    }
    *ppszText = p;
    return pRecord;
}

void WmacTokenFree(BYTE* pRecord)
{
    if (pRecord == nullptr)
        return;
    const DWORD cCells = WmacRecordCount(pRecord);
    for (DWORD i = 0; i < cCells; ++i) {
        BYTE* pCell = pRecord + kWmacRecCellsAt + kWmacCellSize * i;
        if (GetU32(pCell) == kWmacCellText) {
            WCHAR16* pwz = nullptr;
            std::memcpy(&pwz, pCell + 8, sizeof pwz);
            std::free(pwz);
        }
    }
    std::free(pRecord);
}

WORD WmacRecordNumber(const BYTE* pRecord)
{
    return WORD(pRecord[kWmacRecNumberAt] | pRecord[kWmacRecNumberAt + 1] << 8);
}

DWORD WmacRecordCount(const BYTE* pRecord)
{
    return GetU32(pRecord + kWmacRecCountAt);
}

// Points into the record, so it is valid until WmacTokenFree; i must be below WmacRecordCount, as
// it is not checked here.
const BYTE* WmacRecordCell(const BYTE* pRecord, DWORD i)
{
    return pRecord + kWmacRecCellsAt + kWmacCellSize * i;
}

int WmacFloattoStringAZ(double dValue, int nFormat, LPSTR pszOut, int cbOut)
{
    if (pszOut == nullptr || cbOut <= 0)
        return 0;
    // The format is the cell type of the value; measures and reals keep three decimals.
    const bool fThreeDecimals = nFormat >= 130 && nFormat <= 136;
    const int n = fThreeDecimals ? std::snprintf(pszOut, size_t(cbOut), "%.3f", dValue)
                                 : std::snprintf(pszOut, size_t(cbOut), "%g", dValue);
    // snprintf answers the length it needed without the terminator: "2.500" is 5, so a 5-byte
    // buffer gives an empty string and 0, and 6 bytes suffice.
    if (n < 0 || n >= cbOut) {
        pszOut[0] = 0;
        return 0;
    }
    // The C library follows the locale; the macro language always writes a point.
    for (char* p = pszOut; *p != 0; ++p)
        if (*p == ',')
            *p = '.';
    return n;
}
