// resmenu.cpp: menu resources from their source form to the compact form the resource file
// keeps, and back from that form, checked, for LoadMenuA.
#include "platform/maker/wres/resmenu.h"

#include "platform/maker/wres/ressource.h"

#include <algorithm>

namespace {

// One token of a source line: a word, a number or a quoted text (escapes resolved).
struct MENUTOKEN {
    // Keeps texts apart from keywords and numbers: a quoted "GRAYED" or "12" is not taken as a
    // flag or an id.
    bool bQuoted = false;
    std::string strText;
};

// Splits a line into tokens; false with a message for an unclosed quote or a bad escape.
// Inside quotes: \" a quote, \\ a backslash, \t a tab, \uXXXX any character.
bool ResMenuTokens(std::string_view line, std::vector<MENUTOKEN>& tokens, std::string& strWhat)
{
    size_t i = 0;
    while (i < line.size()) {
        if (ResIsBlank(line[i])) {
            ++i;
            continue;
        }
        // Tested where a token starts, so a '#' inside a word or a quoted text belongs to that
        // token.
        if (line[i] == '#')
            break;                                   // a comment runs to the end of the line
        MENUTOKEN t;
        if (line[i] != '"') {
            // A bare word ends at a blank and at nothing else; a quote in its middle is an
            // ordinary character.
            while (i < line.size() && !ResIsBlank(line[i]))
                t.strText += line[i++];
            tokens.push_back(std::move(t));
            continue;
        }
        t.bQuoted = true;
        ++i;
        // Starts behind the opening quote and relies on ResReadQuoted to move i past the closing
        // one. The third argument lists the letters allowed after a backslash.
        if (!ResReadQuoted(line, i, "\"\\tu", "a quoted text is not closed", t.strText, strWhat))
            return false;
        tokens.push_back(std::move(t));
    }
    return true;
}

// A decimal or 0x hexadecimal number up to nMax.
bool ResMenuNumber(const MENUTOKEN& t, uint32_t nMax, uint32_t& n)
{
    if (t.bQuoted || t.strText.empty())
        return false;
    uint64_t v = 0;
    if (!ResParseNumber(t.strText, nMax, v))
        return false;
    // Loses nothing, as ResParseNumber has held v to nMax, itself a 32-bit value.
    n = static_cast<uint32_t>(v);
    return true;
}

// The flag words after an item; false with a message for an unknown word.
bool ResMenuFlags(const std::vector<MENUTOKEN>& tokens, size_t iFirst, uint16_t& fFlags, std::string& strWhat)
{
    // Flags are added with OR, so the pop-up flag a caller has set stays and a repeated word
    // changes nothing. After a failure fFlags may hold some of the words; both callers then drop
    // the item.
    for (size_t i = iFirst; i < tokens.size(); ++i) {
        if (!tokens[i].bQuoted && tokens[i].strText == "GRAYED") {
            fFlags |= kResMenuGrayed;
            continue;
        }
        if (!tokens[i].bQuoted && tokens[i].strText == "CHECKED") {
            fFlags |= kResMenuChecked;
            continue;
        }
        strWhat = "unknown item flag \"" + tokens[i].strText + "\" (GRAYED or CHECKED)";
        return false;
    }
    return true;
}

// Writes a list depth first, each pop-up's own list directly behind its text. A pop-up "File" with
// one command "Open" takes 6 + 4 bytes for itself, 2 for the inner count and 6 + 4 for the
// command, 22 in all. ResDecodeItems must read the fields in this same order.
void ResEncodeItems(const std::vector<RESMENUITEM>& items, std::vector<uint8_t>& v)
{
    ResPut16(v, static_cast<uint32_t>(items.size()));
    for (const RESMENUITEM& item : items) {
        ResPut16(v, item.fFlags);
        ResPut16(v, item.wId);
        // The length counts UTF-8 bytes, not characters, and no terminator is written.
        ResPut16(v, static_cast<uint32_t>(item.strText.size()));
        v.insert(v.end(), item.strText.begin(), item.strText.end());
        // The flag decides, not whether item.items is empty: an empty pop-up still writes a count
        // of 0, which the reader expects wherever the flag is set.
        if ((item.fFlags & kResMenuPopup) != 0)
            ResEncodeItems(item.items, v);
    }
}

// One reader is passed by reference through all levels of ResDecodeItems, so each level goes on
// where the one below it stopped, and the first failure leaves its message here for ResDecodeMenu
// to hand out.
struct MENUREADER {
    const uint8_t* p;
    size_t cb;
    // Stays at or below cb, since each step forward is checked first; the unsigned differences cb
    // - off therefore cannot wrap.
    size_t off = 0;
    std::string strError;

    bool Read16(uint16_t& n, const char* pszWhat)
    {
        // Comparing the bytes left avoids a sum that could overflow, and with cb 0 it fails before
        // p is read.
        if (cb - off < 2) {
            strError = std::string(pszWhat) + " at offset " + std::to_string(off) + " runs past the end (" +
                       std::to_string(cb) + " bytes)";
            return false;
        }
        n = static_cast<uint16_t>(p[off] | (p[off + 1] << 8));
        off += 2;
        return true;
    }
};

bool ResDecodeItems(MENUREADER& r, std::vector<RESMENUITEM>& items, int nDepth)
{
    // The menu's own list is depth 0, so pop-ups may reach depth 16 and one at 17 is refused, the
    // same limit ResParseMenuSource applies. It also bounds the recursion on damaged data.
    if (nDepth > kResMenuMaxDepth) {
        r.strError = "pop-ups nest deeper than " + std::to_string(kResMenuMaxDepth);
        return false;
    }
    uint16_t cItems = 0;
    if (!r.Read16(cItems, "an item count"))
        return false;
    // Each item takes at least six bytes: a count that claims more than remain is damage.
    if (cItems > (r.cb - r.off) / 6) {
        // The count has already been read, so its own offset is two bytes back.
        r.strError = "a count of " + std::to_string(cItems) + " items at offset " + std::to_string(r.off - 2) +
                     " exceeds the " + std::to_string(r.cb - r.off) + " bytes left";
        return false;
    }
    for (uint16_t k = 0; k < cItems; ++k) {
        RESMENUITEM item;
        uint16_t cbText = 0;
        // The || stops at the first read that fails, which keeps that read's message.
        if (!r.Read16(item.fFlags, "an item's flags") || !r.Read16(item.wId, "an item's id") ||
            !r.Read16(cbText, "an item's text length"))
            return false;
        const uint16_t fKnown = kResMenuGrayed | kResMenuChecked | kResMenuPopup | kResMenuSeparator;
        if ((item.fFlags & ~fKnown) != 0) {
            // Flags, id and length have been read by now, so the item began six bytes back.
            r.strError = "an item at offset " + std::to_string(r.off - 6) + " has unknown flags";
            return false;
        }
        // Must come before the assign below, which would otherwise read past the buffer.
        if (cbText > r.cb - r.off) {
            r.strError = "a text of " + std::to_string(cbText) + " bytes at offset " + std::to_string(r.off) +
                         " runs past the end";
            return false;
        }
        item.strText.assign(reinterpret_cast<const char*>(r.p + r.off), cbText);
        r.off += cbText;
        // Code that takes the text as a C string would stop at the zero byte and show a shortened
        // text.
        if (item.strText.find('\0') != std::string::npos) {
            r.strError = "a text at offset " + std::to_string(r.off - cbText) + " holds a zero byte";
            return false;
        }
        // r.off now stands right behind the text, where the pop-up's own count begins.
        if ((item.fFlags & kResMenuPopup) != 0 && !ResDecodeItems(r, item.items, nDepth + 1))
            return false;
        items.push_back(std::move(item));
    }
    return true;
}

}  // namespace

bool ResParseMenuSource(std::string_view source, std::string_view name, std::vector<RESMENU>& menus,
                        std::string& strErrors)
{
    const size_t cErrorsBefore = strErrors.size();
    // Records a message and leaves the loop to go on with the next line, so one run reports
    // several mistakes.
    auto fail = [&](size_t nLine, const std::string& what) { ResAddError(strErrors, name, nLine, what); };
    // The open menu and pop-ups: stack[0] is the menu's item list, the rest the pop-ups' lists.
    std::vector<std::vector<RESMENUITEM>*> stack;
    // While a menu is open, stack[0] points at current.items. A new MENU is therefore refused
    // until the stack is empty, and only then is current assigned again.
    RESMENU current{};
    size_t nLineOpened = 0;
    RESLINES lines{source};
    std::string_view line;
    while (lines.Next(line)) {
        const size_t nLine = lines.nLine;
        while (!line.empty() && ResIsBlank(line.front()))
            line.remove_prefix(1);
        // What passes here starts with a character that is neither blank nor '#', so a successful
        // ResMenuTokens gives at least one token and t[0] exists.
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<MENUTOKEN> t;
        std::string strWhat;
        if (!ResMenuTokens(line, t, strWhat)) {
            fail(nLine, strWhat);
            continue;
        }
        // A quoted first token counts as no keyword, so it ends in one of the error messages
        // below.
        const std::string& strWord = t[0].bQuoted ? std::string() : t[0].strText;
        if (strWord == "MENU") {
            uint32_t n = 0;
            if (!stack.empty()) {
                fail(nLine, "MENU inside a menu: an END is missing");
                continue;
            }
            if (t.size() != 2 || !ResMenuNumber(t[1], kResMaxNumber, n)) {
                fail(nLine, "MENU needs one number from 0 to 65535");
                continue;
            }
            current = RESMENU{n, {}};
            stack.push_back(&current.items);
            nLineOpened = nLine;
            continue;
        }
        if (strWord == "END") {
            if (stack.empty()) {
                fail(nLine, "END without a MENU or POPUP");
                continue;
            }
            // There is no continue here: the END still closes its level, so one stray word does
            // not upset the nesting of the lines after it.
            if (t.size() != 1)
                fail(nLine, "END takes nothing after it");
            stack.pop_back();
            // The last level was the menu itself, which is now complete and can be moved out; the
            // next MENU fills current anew.
            if (stack.empty())
                menus.push_back(std::move(current));
            continue;
        }
        if (stack.empty()) {
            fail(nLine, "\"" + t[0].strText + "\" outside a MENU");
            continue;
        }
        RESMENUITEM item;
        if (strWord == "POPUP") {
            if (t.size() < 2 || !t[1].bQuoted) {
                fail(nLine, "POPUP needs a quoted text");
                continue;
            }
            item.fFlags = kResMenuPopup;
            item.strText = t[1].strText;
            // An identifier may follow the text: the number by which the menu library finds
            // the pop-up. Without one the pop-up keeps 0.
            size_t iFlags = 2;
            uint32_t nPopupId = 0;
            // A leading digit tells an identifier from a flag word. POPUP "File" 7 GRAYED gives id
            // 7 and flags from token 3; POPUP "File" GRAYED keeps id 0 and reads flags from token
            // 2.
            if (t.size() > 2 && !t[2].bQuoted && !t[2].strText.empty() &&
                (t[2].strText[0] >= '0' && t[2].strText[0] <= '9')) {
                if (!ResMenuNumber(t[2], 0xFFFF, nPopupId)) {
                    fail(nLine, "a POPUP's identifier must be a number from 0 to 65535");
                    continue;
                }
                iFlags = 3;
            }
            item.wId = static_cast<uint16_t>(nPopupId);
            // A POPUP refused here or above opens no level, so the END meant for it closes the
            // enclosing one and more messages may follow.
            if (!ResMenuFlags(t, iFlags, item.fFlags, strWhat)) {
                fail(nLine, strWhat);
                continue;
            }
            // The stack holds the menu plus the open pop-ups, so its size is the depth the new
            // pop-up would have.
            if (static_cast<int>(stack.size()) > kResMenuMaxDepth) {
                fail(nLine, "pop-ups nest deeper than " + std::to_string(kResMenuMaxDepth));
                continue;
            }
            // The item is stored first, then the address of its list is taken from the stored
            // copy. Only the innermost list grows while it is open; the lists around it stay
            // unchanged until it is closed, so the pointers on the stack are not broken by a
            // vector moving its elements.
            stack.back()->push_back(std::move(item));
            stack.push_back(&stack.back()->back().items);
            continue;
        }
        if (strWord != "MENUITEM") {
            fail(nLine, "a line must be MENU, POPUP, MENUITEM or END, not \"" + t[0].strText + "\"");
            continue;
        }
        // The word must be unquoted and alone; MENUITEM "SEPARATOR" 5 is an ordinary command with
        // that text.
        if (t.size() == 2 && !t[1].bQuoted && t[1].strText == "SEPARATOR") {
            item.fFlags = kResMenuSeparator;
            stack.back()->push_back(std::move(item));
            continue;
        }
        uint32_t nId = 0;
        // The size test must stay first, since it guards t[1] and t[2].
        if (t.size() < 3 || !t[1].bQuoted || !ResMenuNumber(t[2], 0xFFFF, nId)) {
            fail(nLine, "MENUITEM needs a quoted text and an id from 0 to 65535, or SEPARATOR");
            continue;
        }
        item.strText = t[1].strText;
        item.wId = static_cast<uint16_t>(nId);
        if (!ResMenuFlags(t, 3, item.fFlags, strWhat)) {
            fail(nLine, strWhat);
            continue;
        }
        stack.back()->push_back(std::move(item));
    }
    // The unclosed menu is not in menus; the message names the line of its MENU, even when a
    // pop-up inside it lacks the END.
    if (!stack.empty())
        fail(nLineOpened, "MENU " + std::to_string(current.nNumber) + " is not closed by END");
    ResSortByNumber(menus, name, "menu", strErrors);
    return strErrors.size() == cErrorsBefore;
}

std::vector<uint8_t> ResEncodeMenu(const RESMENU& menu)
{
    std::vector<uint8_t> v;
    // The version stands in front once; nested lists have none. An empty menu is four bytes, 01 00
    // 00 00.
    ResPut16(v, kResMenuVersion);
    ResEncodeItems(menu.items, v);
    return v;
}

bool ResDecodeMenu(const uint8_t* p, size_t cb, std::vector<RESMENUITEM>& items, std::string& strError)
{
    items.clear();
    MENUREADER r{p, cb};
    uint16_t nVersion = 0;
    if (!r.Read16(nVersion, "the version")) {
        strError = r.strError;
        return false;
    }
    if (nVersion != kResMenuVersion) {
        strError = "menu version " + std::to_string(nVersion) + " is not known";
        return false;
    }
    if (!ResDecodeItems(r, items, 0)) {
        strError = r.strError;
        // ResDecodeItems adds items as it goes, so a failure deep in the data leaves earlier ones
        // behind; they are dropped here.
        items.clear();
        return false;
    }
    // The items must use up the buffer exactly; bytes left over mean that a count or length does
    // not fit the data.
    if (r.off != cb) {
        strError = std::to_string(cb - r.off) + " bytes follow the menu's end at offset " + std::to_string(r.off);
        items.clear();
        return false;
    }
    return true;
}

std::vector<RESTEXT> ResMenusAsTexts(const std::vector<RESMENU>& menus)
{
    std::vector<RESTEXT> texts;
    for (const RESMENU& m : menus)
        texts.push_back(RESTEXT{m.nNumber, ResHexText(ResEncodeMenu(m))});
    return texts;
}
