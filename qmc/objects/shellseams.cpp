// shellseams.cpp: stand-ins for the object and macro layers' services that requests from
// outside the program reach. SEAM: each records its call and answers from g_objShellSeams;
// the object layer will insert through the in-place object model and run its packet handlers,
// the macro layer will create its server object and resolve macro names against the macro
// folders.
#include "objects/shellseams.h"

#include "core/token.h"
#include "engine/seamlog.h"

OBJSHELLSEAMS g_objShellSeams{};

int ObjInsertDroppedFile(HWND /*hContainer*/, LPCSTR /*pszFile*/)
{
    EngSeamRecord("ObjInsertDroppedFile");
    return g_objShellSeams.fInsertSucceeds ? 1 : 0;
}

void ObjPacketAdded(char chType, WPARAM /*wPacket*/, LPARAM /*lDocument*/)
{
    EngSeamRecord("ObjPacketAdded", chType);
}

void ObjPacketRemoved(char chType, WPARAM /*wPacket*/, LPARAM /*lDocument*/)
{
    EngSeamRecord("ObjPacketRemoved", chType);
}

BOOL MacEnsureServer()
{
    EngSeamRecord("MacEnsureServer");
    if (!g_objShellSeams.fMacServerExists && !g_objShellSeams.fMacServerFails)
        g_objShellSeams.fMacServerExists = TRUE;
    return g_objShellSeams.fMacServerExists;
}

BOOL MacServerExists()
{
    return g_objShellSeams.fMacServerExists;
}

LRESULT MacServerRequest(UINT uRequest, CQMToken* pToken, LPARAM /*lParam*/)
{
    EngSeamRecord("MacServerRequest", static_cast<LONG>(uRequest));
    if (pToken != nullptr)
        EngSeamRecord("MacServerToken", static_cast<LONG>(pToken->m_wNumber | (pToken->m_dwOrigin << 16)));
    if (pToken != nullptr && g_objShellSeams.pResultBlock != nullptr)
        pToken->SetResultFromBlock(g_objShellSeams.pResultBlock);
    return g_objShellSeams.lMacServerResult;
}

int MacServerMode()
{
    return g_objShellSeams.nMacServerMode;
}

BOOL MacResolveMacroName(char* /*pszName*/, int /*cchName*/)
{
    EngSeamRecord("MacResolveMacroName");
    return g_objShellSeams.fMacroNameResolves;
}

WORD MacFindUserFunctionId(int fInDocument, LPCSTR /*pszName*/)
{
    EngSeamRecord("MacFindUserFunctionId", fInDocument);
    return g_objShellSeams.wUserFunctionId;
}

// SEAM: the macro server keeps its flag word and pending exit request; the stand-in answers
// the test's word and keeps the record.
DWORD MacServerFlagWord() { return g_objShellSeams.dwMacServerFlags; }

void MacServerStorePendingExit(LPARAM lRecord)
{
    EngSeamRecord("MacServerStorePendingExit");
    g_objShellSeams.lPendingExit = lRecord;
}

// SEAM: the decoded record's layout is the macro server's; the stand-in reads its first word.
WORD MacTokenRecordCommand(LPARAM lRecord)
{
    return lRecord != 0 ? *reinterpret_cast<const WORD*>(lRecord) : 0;
}

// SEAM: the macro server executes the record's command; the stand-in hands it on as a request
// with the token.
LRESULT MacRunServerToken(CQMToken* pToken, LPARAM lRecord)
{
    EngSeamRecord("MacRunServerToken", MacTokenRecordCommand(lRecord));
    return MacServerRequest(kMacRunServerTokenRequest, pToken, lRecord);
}
