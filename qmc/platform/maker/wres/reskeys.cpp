// reskeys.cpp: keyboard resources from their source form to the compact form the resource file
// keeps and back, checked, and the names of keys.
#include "platform/maker/wres/reskeys.h"

#include "platform/maker/wres/ressource.h"
#include "platform/win/winuser.h"

#include <cstdio>

namespace {

// The keys that have a name of their own; letters and digits are named by themselves and
// F1 to F24 by number.
struct RESKEYNAME {
    // Matched with == against a whole virtual-key code; ResBareKeyName takes the first row that
    // fits.
    uint8_t bVirtualKey;
    const char* pszName;
};
// This one table serves both directions: ResBareKeyName looks a code up here, and ResParseBareKey
// finds a name by asking for the name of each code. A name added here can be written and read at
// once, but it must differ from the other names, or the lower code would win on reading.
constexpr RESKEYNAME kResKeyNames[] = {
    {VK_BACK, "Backspace"}, {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"},    {VK_PRIOR, "PgUp"},  {VK_NEXT, "PgDn"},    {VK_END, "End"},
    {VK_HOME, "Home"},      {VK_LEFT, "Left"},   {VK_UP, "Up"},        {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},      {VK_INSERT, "Ins"},  {VK_DELETE, "Del"},
};

// Each name includes its "+", so ResKeyName can append it and ResParseKeyName can strip it as one
// piece.
struct RESSHIFTNAME {
    uint8_t bShift;
    std::string_view name;
};
// The order in which a name lists its shift keys.
constexpr RESSHIFTNAME kResShiftNames[] = {
    {kResKeyCtrl, "Ctrl+"}, {kResKeyShift, "Shift+"}, {kResKeyAlt, "Alt+"},
};

std::string ResBareKeyName(uint8_t bVirtualKey)
{
    // Virtual-key codes of letters and digits equal their upper-case ASCII codes, so the code
    // itself is the name. Lower-case letters are left out because those values belong to other
    // keys: 0x73, ASCII 's', is F4.
    if ((bVirtualKey >= 'A' && bVirtualKey <= 'Z') || (bVirtualKey >= '0' && bVirtualKey <= '9'))
        return std::string(1, char(bVirtualKey));
    // VK_F1 is 0x70, so 0x74 gives 0x74 - 0x70 + 1 = 5, "F5".
    if (bVirtualKey >= VK_F1 && bVirtualKey <= VK_F24)
        return "F" + std::to_string(bVirtualKey - VK_F1 + 1);
    for (const RESKEYNAME& k : kResKeyNames) {
        if (k.bVirtualKey == bVirtualKey)
            return k.pszName;
    }
    return {};
}

// A key's name without its shift words; false for a name no key has.
bool ResParseBareKey(std::string_view name, uint8_t& bVirtualKey)
{
    // Tries the codes in rising order and compares their names exactly, so "ctrl" or "del" match
    // nothing. The counter is an int because a uint8_t would wrap before reaching 256.
    for (int vk = 1; vk < 256; ++vk) {
        if (ResBareKeyName(uint8_t(vk)) == name) {
            bVirtualKey = uint8_t(vk);
            return true;
        }
    }
    return false;
}

}  // namespace

std::string ResKeyName(uint8_t bVirtualKey, uint8_t bShift)
{
    const std::string strKey = ResBareKeyName(bVirtualKey);
    // Without this test an unnamed key would come out as bare shift words such as "Ctrl+".
    if (strKey.empty())
        return {};
    std::string str;
    for (const RESSHIFTNAME& s : kResShiftNames) {
        if ((bShift & s.bShift) != 0)
            str += s.name;
    }
    return str + strKey;
}

bool ResParseKeyName(std::string_view name, uint8_t& bVirtualKey, uint8_t& bShift)
{
    // Strips shift words from the front until a whole pass finds none, which allows any order.
    // "Alt+Ctrl+S" loses "Alt+" in the first pass and "Ctrl+" in the second, leaving "S" with
    // bShift 0x04 | 0x02 = 0x06. On failure bShift may already have been changed.
    bShift = 0;
    for (bool bFound = true; bFound;) {
        bFound = false;
        for (const RESSHIFTNAME& s : kResShiftNames) {
            // A shift word met a second time is not stripped, so "Ctrl+Ctrl+S" is left as
            // "Ctrl+S", which no bare key matches, and the name is refused.
            if (name.substr(0, s.name.size()) != s.name || (bShift & s.bShift) != 0)
                continue;
            bShift |= s.bShift;
            name.remove_prefix(s.name.size());
            bFound = true;
        }
    }
    // The empty test must come first: ResBareKeyName answers an empty string for an unnamed code,
    // so an empty name would match the first such code.
    return !name.empty() && ResParseBareKey(name, bVirtualKey);
}

bool ResParseKeyboardSource(std::string_view source, std::string_view name, std::vector<RESKEYBOARD>& keyboards,
                            std::string& strErrors)
{
    // strErrors may hold messages from earlier sources; the result depends on whether it grew
    // during this call.
    const size_t cErrorsBefore = strErrors.size();
    auto fail = [&](size_t nLine, const std::string& what) { ResAddError(strErrors, name, nLine, what); };
    bool bOpen = false;
    RESKEYBOARD current{};
    size_t nLineOpened = 0;
    RESLINES lines{source};
    std::string_view line;
    while (lines.NextStatement(line)) {
        const size_t nLine = lines.nLine;
        if (line.substr(0, 9) == "KEYBOARD ") {
            uint64_t n = 0;
            std::string_view number = line.substr(9);
            while (!number.empty() && ResIsBlank(number.front()))
                number.remove_prefix(1);
            // The keyboard already open stays open, and the keys that follow are added to it.
            if (bOpen) {
                fail(nLine, "KEYBOARD inside a keyboard: an END is missing");
                continue;
            }
            // After a bad number no keyboard is open, so its keys and its END are reported as
            // well.
            if (!ResParseNumber(number, kResMaxNumber, n)) {
                fail(nLine, "KEYBOARD needs one number from 0 to 65535");
                continue;
            }
            current = RESKEYBOARD{uint32_t(n), {}};
            bOpen = true;
            nLineOpened = nLine;
            continue;
        }
        if (line == "END") {
            if (!bOpen) {
                fail(nLine, "END without a KEYBOARD");
                continue;
            }
            keyboards.push_back(std::move(current));
            bOpen = false;
            continue;
        }
        if (!bOpen) {
            fail(nLine, "\"" + std::string(line) + "\" outside a KEYBOARD");
            continue;
        }
        // "key name" command
        const size_t iClose = line.size() > 1 && line.front() == '"' ? line.find('"', 1) : std::string_view::npos;
        // npos covers a line without an opening quote and one whose quote is not closed.
        if (iClose == std::string_view::npos) {
            fail(nLine, "a key needs a quoted key name and a command number");
            continue;
        }
        const std::string_view keyName = line.substr(1, iClose - 1);
        // The number, up to a comment that may end the line.
        std::string_view command = line.substr(iClose + 1);
        // The search starts behind the closing quote, and without a '#' find gives npos, which
        // keeps the whole rest.
        command = command.substr(0, command.find('#'));
        while (!command.empty() && ResIsBlank(command.front()))
            command.remove_prefix(1);
        while (!command.empty() && ResIsBlank(command.back()))
            command.remove_suffix(1);
        RESKEY key;
        uint64_t nCommand = 0;
        if (!ResParseKeyName(keyName, key.bVirtualKey, key.bShift)) {
            fail(nLine, "\"" + std::string(keyName) + "\" is not a key name (for example \"Ctrl+Shift+F5\")");
            continue;
        }
        if (!ResParseNumber(command, 0xFFFF, nCommand) || nCommand == 0) {
            fail(nLine, "a key needs a command number from 1 to 65535 after its name");
            continue;
        }
        key.wCommand = uint16_t(nCommand);
        // Key and shift state are compared after parsing, so "Ctrl+Shift+S" and "Shift+Ctrl+S"
        // count as the same key. Two keys may send the same command.
        bool bTwice = false;
        for (const RESKEY& k : current.keys)
            bTwice = bTwice || (k.bVirtualKey == key.bVirtualKey && k.bShift == key.bShift);
        if (bTwice) {
            fail(nLine, "key \"" + std::string(keyName) + "\" is given twice in keyboard " +
                            std::to_string(current.nNumber));
            continue;
        }
        current.keys.push_back(key);
    }
    // A keyboard still open here was not added to keyboards; the message points to the line that
    // opened it.
    if (bOpen)
        fail(nLineOpened, "KEYBOARD " + std::to_string(current.nNumber) + " is not closed by END");
    ResSortByNumber(keyboards, name, "keyboard", strErrors);
    // On false, keyboards can still hold the entries that were read, so callers must go by the
    // result.
    return strErrors.size() == cErrorsBefore;
}

std::vector<uint8_t> ResEncodeKeyboard(const RESKEYBOARD& keyboard)
{
    std::vector<uint8_t> v;
    ResPut16(v, kResKeyboardVersion);
    // A keyboard read from source fits the 16-bit count easily: 75 named keys times 8 shift states
    // allow at most 600 distinct entries.
    ResPut16(v, static_cast<uint32_t>(keyboard.keys.size()));
    // "Ctrl+S" with command 300 (0x012C) becomes the bytes 53 02 2C 01.
    for (const RESKEY& k : keyboard.keys) {
        v.push_back(k.bVirtualKey);
        v.push_back(k.bShift);
        ResPut16(v, k.wCommand);
    }
    return v;
}

bool ResDecodeKeyboard(const uint8_t* p, size_t cb, std::vector<RESKEY>& keys, std::string& strError)
{
    keys.clear();
    if (p == nullptr || cb < 4) {
        strError = "a keyboard of " + std::to_string(cb) + " bytes is shorter than its 4-byte head";
        return false;
    }
    const uint16_t nVersion = uint16_t(p[0] | (p[1] << 8));
    const size_t cKeys = size_t(p[2] | (p[3] << 8));
    if (nVersion != kResKeyboardVersion) {
        strError = "keyboard version " + std::to_string(nVersion) + " is not known";
        return false;
    }
    // The size must match exactly, so trailing bytes are refused too: 3 keys need 4 + 3 * 4 = 16
    // bytes. The loop below relies on this and reads without further bounds checks.
    if (cb != 4 + cKeys * 4) {
        strError = "a keyboard of " + std::to_string(cKeys) + " keys needs " + std::to_string(4 + cKeys * 4) +
                   " bytes, not " + std::to_string(cb);
        return false;
    }
    constexpr uint8_t fKnown = kResKeyShift | kResKeyCtrl | kResKeyAlt;
    for (size_t i = 0; i < cKeys; ++i) {
        const uint8_t* k = p + 4 + i * 4;
        if ((k[1] & ~fKnown) != 0 || k[0] == 0) {
            strError = "key " + std::to_string(i) + " at offset " + std::to_string(4 + i * 4) +
                       " has no key or unknown shift bits";
            // Keys before the bad one were already added; clearing keeps a caller from using half
            // a keyboard.
            keys.clear();
            return false;
        }
        keys.push_back(RESKEY{k[0], k[1], uint16_t(k[2] | (k[3] << 8))});
    }
    return true;
}

std::vector<RESTEXT> ResKeyboardsAsTexts(const std::vector<RESKEYBOARD>& keyboards)
{
    std::vector<RESTEXT> texts;
    for (const RESKEYBOARD& k : keyboards)
        texts.push_back(RESTEXT{k.nNumber, ResHexText(ResEncodeKeyboard(k))});
    return texts;
}
