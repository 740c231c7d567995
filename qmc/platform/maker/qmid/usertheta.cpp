// usertheta.cpp: the menu library's user items, kept in the templates' data stores, and the
// program-wide table that gives each one its user command.
#include "platform/maker/qmid/usertheta.h"

#include "platform/maker/qmid/resources.h"
#include "platform/maker/wds/datastore.h"
#include "platform/seamhook.h"
#include "platform/win/winuser.h"

#include <string>
#include <vector>

// Stores user items as resources in data stores and gives each a command number by which the rest
// of the program refers to it. QmidUserThetaAdd serializes a record, stores it and obtains its
// command; QmidUserThetaWhere turns a command back into store and id, and QmidThetaRetrieve uses
// that to rebuild a heap record, which QmidUserItemInvoke runs and frees. They share s_commands,
// where an entry's position determines its command. The two functions at the end stand apart: they
// record the call and answer from g_qmidThetaSeams.
QMIDTHETASEAMS g_qmidThetaSeams{kQmidNoUserCommand, FALSE};

namespace {

// The user commands given so far, by command - 0xE000: the store and resource of each.
struct USERCOMMAND {
    WORD wStore;
    WORD wId;
};
// Entries are overwritten in place but not erased or reordered, because the index is the command:
// entry 3 is command 0xE003.
std::vector<USERCOMMAND> s_commands;

// 0xE4FF - 0xE000 + 1 gives 0x500, so at most 1280 commands exist at once.
constexpr size_t kUserCommands = size_t(kQmidUserCommandLast - kQmidUserCommandFirst) + 1;

// Only ASCII counts here; accented letters are dropped from internal names.
bool IsLetterOrDigit(WCHAR16 ch, bool* pbDigit)
{
    *pbDigit = ch >= '0' && ch <= '9';
    return *pbDigit || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// The stored form: the kind, then the text, hint and data, each a character count and its
// 16-bit characters.
void PutWord(std::vector<BYTE>& out, WORD w)
{
    // Low byte first, whatever the machine's byte order: 0x0102 is stored as 02 01, which GetWord
    // reverses.
    out.push_back(BYTE(w & 0xFF));
    out.push_back(BYTE(w >> 8));
}

void PutText(std::vector<BYTE>& out, const std::u16string& str)
{
    PutWord(out, WORD(str.size()));
    for (char16_t ch : str)
        PutWord(out, WORD(ch));
}

// On a short buffer neither the position nor the output changes; otherwise the position moves on
// two bytes.
bool GetWord(const std::vector<BYTE>& in, size_t* pAt, WORD* pw)
{
    if (*pAt + 2 > in.size())
        return false;
    *pw = WORD(in[*pAt] | (in[*pAt + 1] << 8));
    *pAt += 2;
    return true;
}

bool GetText(const std::vector<BYTE>& in, size_t* pAt, std::u16string* pstr)
{
    WORD cch = 0;
    // The whole text is checked against the remaining bytes before any character is read, so the
    // GetWord calls in the loop cannot fail.
    if (!GetWord(in, pAt, &cch) || *pAt + size_t(cch) * 2 > in.size())
        return false;
    pstr->clear();
    for (WORD i = 0; i < cch; ++i) {
        WORD w = 0;
        (void)GetWord(in, pAt, &w);
        *pstr += char16_t(w);
    }
    return true;
}

bool KnownKind(WORD wKind)
{
    return wKind == kQmidThetaMacro || wKind == kQmidThetaScript || wKind == kQmidThetaSubMenu ||
           wKind == kQmidThetaProgram;
}

std::u16string Text(const WCHAR16* pwz)
{
    return pwz != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(pwz)) : std::u16string();
}

}  // namespace

std::u16string QmidThetaInternalName(const WCHAR16* pwzText)
{
    std::u16string name;
    const std::u16string text = Text(pwzText);
    if (text.size() < 2)
        return name;
    for (char16_t ch : text) {
        bool bDigit = false;
        // Skipped characters do not end the name, so "3rd Row 2" becomes "rdRow2": the leading 3
        // is dropped, while the 2 is kept because the name has begun.
        if (!IsLetterOrDigit(WCHAR16(ch), &bDigit) || (bDigit && name.empty()))
            continue;
        name += ch;
        if (name.size() == kQmidThetaNameChars)
            break;
    }
    return name;
}

QMIDTHETAITEM* QmidThetaCreate(WORD wKind, const WCHAR16* pwzText, const WCHAR16* pwzHint, const WCHAR16* pwzData)
{
    // The kind is checked before allocating, so a refusal leaves nothing to free.
    if (!KnownKind(wKind))
        return nullptr;
    auto* pItem = new QMIDTHETAITEM{};
    pItem->wKind = wKind;
    pItem->name = QmidThetaInternalName(pwzText);
    pItem->text = Text(pwzText);
    pItem->hint = Text(pwzHint);
    pItem->data = Text(pwzData);
    return pItem;
}

WORD QmidUserThetaCommandOf(WORD wStore, WORD wId)
{
    if (wId == kWdsNoId || WdsGetType(wStore, wId) != kQmidResUserItem)
        return kQmidNoUserCommand;
    for (size_t i = 0; i < s_commands.size(); ++i)
        if (s_commands[i].wStore == wStore && s_commands[i].wId == wId)
            return WORD(kQmidUserCommandFirst + i);
    // A command whose resource has gone is given again before the table grows.
    for (size_t i = 0; i < s_commands.size(); ++i)
        if (WdsGetType(s_commands[i].wStore, s_commands[i].wId) != kQmidResUserItem) {
            // Reusing the slot leaves every other entry's index, and so its command, as it was.
            s_commands[i] = USERCOMMAND{wStore, wId};
            return WORD(kQmidUserCommandFirst + i);
        }
    // Reached only when no entry could be reused, so all 1280 commands belong to existing items.
    if (s_commands.size() == kUserCommands)
        return kQmidNoUserCommand;
    s_commands.push_back(USERCOMMAND{wStore, wId});
    return WORD(kQmidUserCommandFirst + s_commands.size() - 1);
}

BOOL QmidUserThetaWhere(WORD wCommand, WORD* pwStore, WORD* pwId)
{
    if (wCommand < kQmidUserCommandFirst || wCommand > kQmidUserCommandLast)
        return FALSE;
    const size_t i = size_t(wCommand - kQmidUserCommandFirst);
    // The type is asked again on each call, since the resource may have been deleted after its
    // command was given. The outputs are written only on success.
    if (i >= s_commands.size() || WdsGetType(s_commands[i].wStore, s_commands[i].wId) != kQmidResUserItem)
        return FALSE;
    *pwStore = s_commands[i].wStore;
    *pwId = s_commands[i].wId;
    return TRUE;
}

WORD QmidUserThetaAdd(WORD wStore, const QMIDTHETAITEM* pItem)
{
    if (pItem == nullptr || !KnownKind(pItem->wKind) || wStore == kQmidProgramResources)
        return kQmidNoUserCommand;
    std::vector<BYTE> data;
    PutWord(data, pItem->wKind);
    PutText(data, pItem->text);
    PutText(data, pItem->hint);
    PutText(data, pItem->data);
    // An empty name, or one the store has already, takes the first free number after it.
    const std::u16string base = pItem->name.empty() ? u"UserItem" : pItem->name.substr(0, kQmidThetaNameChars - 5);
    // The base is cut to 59 characters so that a number of up to four digits still fits within 64.
    // If "Print" is taken, the loop tries Print2, then Print3; an unnamed item starts at
    // UserItem1, then UserItem2.
    std::u16string name = pItem->name.empty() ? base + u"1" : pItem->name;
    for (int n = 2; WdsGetID(wStore, kQmidResUserItem, reinterpret_cast<const WCHAR16*>(name.c_str()), -1) != kWdsNoId;
         ++n) {
        // Gives up once the name ending in 9999 is taken too.
        if (n > 9999)
            return kQmidNoUserCommand;
        const std::string digits = std::to_string(n);
        name = base + std::u16string(digits.begin(), digits.end());
    }
    const WORD wId = WdsAdd(wStore, kQmidResUserItem, reinterpret_cast<const WCHAR16*>(name.c_str()), -1,
                            data.data(), LONG(data.size()));
    if (wId == kWdsNoId)
        return kQmidNoUserCommand;
    const WORD wCommand = QmidUserThetaCommandOf(wStore, wId);
    // Without a command the item could not be reached, so the resource just added is removed again
    // and the store is left without it.
    if (wCommand == kQmidNoUserCommand)
        (void)WdsDelete(wStore, wId);
    return wCommand;
}

QMIDTHETAITEM* QmidThetaRetrieve(UINT /*uModule*/, int /*nReserved*/, WORD wItem, WORD /*wResFile*/)
{
    WORD wStore = 0;
    WORD wId = 0;
    if (!QmidUserThetaWhere(wItem, &wStore, &wId))
        return nullptr;
    std::vector<BYTE> data;
    if (!QmidResourceData(wStore, kQmidResUserItem, wId, data))
        return nullptr;
    auto* pItem = new QMIDTHETAITEM{};
    size_t at = 0;
    WCHAR16 awName[kQmidThetaNameChars + 1] = {};
    // The reads must follow the order in which QmidUserThetaAdd writes: kind, text, hint, data. A
    // truncated record or unknown kind frees the partly filled item and yields null.
    if (!GetWord(data, &at, &pItem->wKind) || !GetText(data, &at, &pItem->text) || !GetText(data, &at, &pItem->hint) ||
        !GetText(data, &at, &pItem->data) || !KnownKind(pItem->wKind)) {
        delete pItem;
        return nullptr;
    }
    (void)WdsGetName(WdsItem(wStore, wId), awName, int(kQmidThetaNameChars));
    // The name is not in the serialized data; it comes from the resource itself, so it includes
    // any number QmidUserThetaAdd appended.
    pItem->name = reinterpret_cast<const char16_t*>(awName);
    return pItem;
}

void QmidThetaDestroy(QMIDTHETAITEM* pItem)
{
    delete pItem;
}

BOOL QmidUserItemRegistered(WORD wCommand)
{
    WORD wStore = 0;
    WORD wId = 0;
    return QmidUserThetaWhere(wCommand, &wStore, &wId);
}

WORD QmidUserItemInvoke(WORD /*wResFile*/, WORD wItem)
{
    QMIDTHETAITEM* pItem = QmidThetaRetrieve(0, 0, wItem, 0);
    if (pItem == nullptr)
        return 0;
    // Only scripts act here; the other kinds fall through to the same cleanup and answer 0.
    // SendMessageW returns after the window has handled each character, so they arrive in order
    // and the record outlives the loop. The 1 is the repeat count. With no focus window nothing is
    // typed.
    if (pItem->wKind == kQmidThetaScript) {
        // The script is played as the keys that type it, in the window that has the focus.
        if (const HWND hFocus = GetFocus(); hFocus != nullptr)
            for (char16_t ch : pItem->data)
                (void)SendMessageW(hFocus, WM_CHAR, WPARAM(ch), 1);
    }
    QmidThetaDestroy(pItem);
    return 0;
}

WORD QmidUserThetaGetID(DWORD /*dwSlot*/, WORD wResId)
{
    EngSeamRecord("QmidUserThetaGetID", wResId);
    return g_qmidThetaSeams.wThetaId;
}

BOOL QmidUserThetaInvoke(DWORD /*dwSlot*/, WORD wThetaId)
{
    EngSeamRecord("QmidUserThetaInvoke", wThetaId);
    return g_qmidThetaSeams.fInvokeSucceeds;
}
