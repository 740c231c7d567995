// ftpserver.cpp: the upload destination's record, its stored form and its dialog controls.
#include "files/ftpserver.h"

#include "core/regkey.h"
#include "engine/seamlog.h"
#include "platform/win/codepage.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"
#include "platform/win/winuser.h"

#include <cstring>

namespace {

// FtpSetDialogHooks replaces this whole, by value; a null member makes the matching dialog
// function below record its name and give a fixed answer.
FTPDIALOGHOOKS s_ftpDialogHooks{};

// Takes null as empty text and cuts a longer one to N - 1 characters, so dst is always terminated.
template <size_t N>
void FtpCopy(char (&dst)[N], LPCSTR psz)
{
    const size_t cch = psz != nullptr ? strnlen(psz, N - 1) : 0;
    if (cch != 0)
        std::memcpy(dst, psz, cch);
    dst[cch] = '\0';
}

template <size_t N>
void FtpReadControl(HWND hDlg, int nId, char (&dst)[N])
{
    // Emptied first, so a control that cannot be read gives empty text rather than what the field
    // held before.
    dst[0] = '\0';
    (void)GetDlgItemTextA(hDlg, nId, dst, static_cast<int>(N));
    dst[N - 1] = '\0';
}

// Appends a zero-terminated text to the stored form; false when it does not fit.
bool FtpPutText(BYTE* pOut, DWORD cbOut, DWORD& at, LPCSTR psz)
{
    const size_t cch = std::strlen(psz);
    // The terminator counts too: with at 10 and cbOut 16, five characters fit and six do not. A
    // refused text leaves at and the buffer unchanged.
    if (at + cch + 1 > cbOut)
        return false;
    std::memcpy(pOut + at, psz, cch + 1);
    at += static_cast<DWORD>(cch + 1);
    return true;
}

// Reads a zero-terminated text of the stored form into a field; false when the terminator is
// missing within the value or the text does not fit the field.
template <size_t N>
bool FtpGetText(const BYTE* pData, DWORD cb, DWORD& at, char (&dst)[N])
{
    // Testing at against cb first keeps cb - at from wrapping and the search inside the value.
    const void* pEnd = at < cb ? std::memchr(pData + at, 0, cb - at) : nullptr;
    if (pEnd == nullptr)
        return false;
    const size_t cch = static_cast<const BYTE*>(pEnd) - (pData + at);
    if (cch >= N)
        return false;
    std::memcpy(dst, pData + at, cch + 1);
    at += static_cast<DWORD>(cch + 1);
    return true;
}

} // namespace

void FtpServerClear(FTPSERVER* pServer)
{
    *pServer = FTPSERVER{};
}

// Overwrites the fields that have a control and leaves stored and deleted alone, so an edited
// entry is still known as one already in the registry. The record counts as changed even when the
// texts are the same.
void FtpServerFromDialog(FTPSERVER* pServer, HWND hDlg)
{
    FtpReadControl(hDlg, kFtpCtlName, pServer->name);
    FtpReadControl(hDlg, kFtpCtlHost, pServer->host);
    char szPort[16];
    FtpReadControl(hDlg, kFtpCtlPort, szPort);
    // An unsigned number; anything else (or a number past 65535) is the default port.
    unsigned long ulPort = 0;
    bool fNumber = szPort[0] != '\0';
    for (const char* p = szPort; *p != '\0' && fNumber; ++p) {
        if (*p < '0' || *p > '9')
            fNumber = false;
        else
            ulPort = ulPort * 10 + static_cast<unsigned long>(*p - '0');
        // Tested after each digit, so the number cannot overflow: "70000" reaches 7000, then
        // 70000, and ends the loop with port 0, while "21" gives 2, then 21.
        if (ulPort > 0xFFFF)
            fNumber = false;
    }
    pServer->port = fNumber ? static_cast<WORD>(ulPort) : 0;
    FtpReadControl(hDlg, kFtpCtlUser, pServer->user);
    if (IsDlgButtonChecked(hDlg, kFtpCtlAskPassword) == BST_CHECKED) {
        pServer->askPassword = TRUE;
        pServer->password[0] = '\0';
    } else {
        pServer->askPassword = FALSE;
        FtpReadControl(hDlg, kFtpCtlPassword, pServer->password);
    }
    FtpReadControl(hDlg, kFtpCtlFolder, pServer->folder);
    pServer->changed = TRUE;
}

void FtpServerToDialog(const FTPSERVER* pServer, HWND hDlg)
{
    (void)SetDlgItemTextA(hDlg, kFtpCtlName, pServer->name);
    (void)SetDlgItemTextA(hDlg, kFtpCtlHost, pServer->host);
    // Port 0 leaves the control untouched; if it is empty, FtpServerFromDialog reads it back as 0.
    if (pServer->port != 0)
        (void)SetDlgItemTextA(hDlg, kFtpCtlPort, std::to_string(pServer->port).c_str());
    (void)SetDlgItemTextA(hDlg, kFtpCtlUser, pServer->user);
    if (!pServer->askPassword)
        (void)SetDlgItemTextA(hDlg, kFtpCtlPassword, pServer->password);
    (void)CheckDlgButton(hDlg, kFtpCtlAskPassword, pServer->askPassword ? BST_CHECKED : BST_UNCHECKED);
    (void)SetDlgItemTextA(hDlg, kFtpCtlFolder, pServer->folder);
}

// Only marks the record; the registry value goes when FtpServerSave next runs on it.
void FtpServerMarkDeleted(FTPSERVER* pServer)
{
    pServer->changed = TRUE;
    pServer->deleted = TRUE;
}

BOOL FtpServerSameName(const FTPSERVER* pServer, const FTPSERVER* pOther)
{
    // Case is ignored, as it is in registry value names, and the name is the value name under
    // which FtpServerSave writes the entry.
    return lstrcmpiA(pServer->name, pOther->name) == 0 ? TRUE : FALSE;
}

BOOL FtpServerSameConnection(const FTPSERVER* pServer, const FTPSERVER* pOther)
{
    return lstrcmpiA(pServer->host, pOther->host) == 0 && lstrcmpiA(pServer->user, pOther->user) == 0 &&
                   lstrcmpiA(pServer->password, pOther->password) == 0 && pServer->port == pOther->port
               ? TRUE
               : FALSE;
}

// The name and the stored and deleted flags stay the target's own, so the next save writes the
// copied connection under the target's name.
void FtpServerCopyConnection(FTPSERVER* pServer, const FTPSERVER* pOther)
{
    FtpCopy(pServer->host, pOther->host);
    FtpCopy(pServer->user, pOther->user);
    FtpCopy(pServer->password, pOther->password);
    FtpCopy(pServer->folder, pOther->folder);
    pServer->port = pOther->port;
    pServer->askPassword = pOther->askPassword;
    pServer->passwordGiven = pOther->passwordGiven;
    pServer->changed = TRUE;
}

// Writes host, port, user, ask byte, password and folder in the order FtpServerFromStored reads
// them. Answers the bytes used, or 0 when something does not fit; the buffer may then be partly
// filled.
DWORD FtpServerToStored(const FTPSERVER* pServer, BYTE* pOut, DWORD cbOut)
{
    DWORD at = 0;
    if (!FtpPutText(pOut, cbOut, at, pServer->host) || at + 2 > cbOut)
        return 0;
    // Low byte first: port 8080 (0x1F90) is stored as 0x90, 0x1F.
    pOut[at++] = static_cast<BYTE>(pServer->port & 0xFF);
    pOut[at++] = static_cast<BYTE>(pServer->port >> 8);
    if (!FtpPutText(pOut, cbOut, at, pServer->user) || at + 1 > cbOut)
        return 0;
    // The password is asked in every run: it never reaches the registry.
    pOut[at++] = 1;
    // The password's place must still be written, since the reader expects a text between the ask
    // byte and the folder.
    if (!FtpPutText(pOut, cbOut, at, "") || !FtpPutText(pOut, cbOut, at, pServer->folder))
        return 0;
    return at;
}

BOOL FtpServerFromStored(FTPSERVER* pServer, LPCSTR pszName, const BYTE* pData, DWORD cb)
{
    // Parsed into a local record, so a value cut short or with an overlong text leaves *pServer as
    // it was.
    FTPSERVER server{};
    FtpCopy(server.name, pszName);
    DWORD at = 0;
    if (!FtpGetText(pData, cb, at, server.host) || at + 2 > cb)
        return FALSE;
    server.port = static_cast<WORD>(pData[at] | (pData[at + 1] << 8));
    at += 2;
    if (!FtpGetText(pData, cb, at, server.user) || at + 1 > cb)
        return FALSE;
    server.askPassword = pData[at++] != 0 ? TRUE : FALSE;
    if (!FtpGetText(pData, cb, at, server.password) || !FtpGetText(pData, cb, at, server.folder))
        return FALSE;
    server.stored = TRUE;
    if (server.password[0] != '\0') {
        // An older form held the password: it serves this run and the entry is written again
        // without it.
        server.askPassword = TRUE;
        // Marked as given so that FtpServerAskPassword does not ask for it in this run.
        server.passwordGiven = TRUE;
        server.changed = TRUE;
    }
    *pServer = server;
    return TRUE;
}

LONG FtpServerSave(FTPSERVER* pServer, CSysRegKey& key)
{
    // Needs stored as well: a record deleted before it was ever written has no value to remove,
    // and the next test answers 0 for it.
    if (pServer->stored && pServer->deleted) {
        const LONG lResult = key.DeleteValue(pServer->name);
        if (lResult == ERROR_SUCCESS) {
            pServer->stored = FALSE;
            pServer->changed = FALSE;
        }
        return lResult;
    }
    if (!pServer->changed || pServer->deleted)
        return 0;
    BYTE stored[kFtpStoredMax];
    const DWORD cb = FtpServerToStored(pServer, stored, sizeof stored);
    // The changed flag stays set here, as after a failed SetValue, so a later save tries again.
    if (cb == 0)
        return ERROR_INSUFFICIENT_BUFFER;
    const LONG lResult = key.SetValue(pServer->name, REG_BINARY, stored, cb, TRUE, FALSE);
    if (lResult == ERROR_SUCCESS) {
        pServer->stored = TRUE;
        pServer->changed = FALSE;
    }
    return lResult;
}

BOOL FtpServerAskPassword(FTPSERVER* pServer, HWND hOwner)
{
    // No question is needed without a host, with a password kept in the record, or once one was
    // given.
    if (pServer->host[0] == '\0' || !pServer->askPassword || pServer->passwordGiven)
        return TRUE;
    return FtpRunPasswordDialog(pServer, hOwner) == IDOK ? TRUE : FALSE;
}

void FtpSetDialogHooks(const FTPDIALOGHOOKS* pHooks)
{
    // Null clears the hooks.
    s_ftpDialogHooks = pHooks != nullptr ? *pHooks : FTPDIALOGHOOKS{};
}

// SEAM: see ftpserver.h.
INT_PTR FtpRunConfirmReplace(LPCSTR pszName, HWND hOwner)
{
    if (s_ftpDialogHooks.pfnConfirmReplace != nullptr)
        return s_ftpDialogHooks.pfnConfirmReplace(pszName, hOwner);
    EngSeamRecord("CWebConfirmDlg");
    return IDOK;
}

// SEAM: see ftpserver.h.
INT_PTR FtpRunPasswordDialog(FTPSERVER* pServer, HWND hOwner)
{
    if (s_ftpDialogHooks.pfnAskPassword != nullptr) {
        const INT_PTR nResult = s_ftpDialogHooks.pfnAskPassword(pServer, hOwner);
        // Set only on IDOK, so after a cancelled question FtpServerAskPassword asks again.
        if (nResult == IDOK)
            pServer->passwordGiven = TRUE;
        return nResult;
    }
    // Without a hook the answer is a cancel, which FtpServerAskPassword passes on as FALSE.
    EngSeamRecord("CWebPasswordDlg");
    return IDCANCEL;
}
