// placeholders.h: the stand-in handlers of commands whose subsystem is not built yet, and the
// one registry that lists them, so a test or a report can tell which commands still lack their
// handler. An extended command's stand-in answers kTokFailed (-96); a product command's does
// nothing and answers 0. Each subsystem's work points its rows of the command data at the real
// handlers and drops its stand-ins from this registry.
#pragma once

#include "core/cmdspace.h"
#include "core/cmdtables.h"
#include "core/tokdispatch.h"

struct PLACEHOLDER {
    const char* pszOwner;       // the part of the program that will provide the handlers
    const char* pszDir;         // the directory that holds the stand-in
    TOKHANDLER pfnHandler;
    BOOL fProduct;              // TRUE: stands in for product commands; FALSE: extended ones
};

extern const PLACEHOLDER g_placeholders[];
extern const int g_cPlaceholders;

// The registry row of a handler, or null when the handler is not a stand-in.
[[nodiscard]] const PLACEHOLDER* TokFindPlaceholder(TOKHANDLER pfnHandler);

// not known yet (qmc/core)
int TokUnownedPlaceholderCommand(CQMToken* pToken);
// formatter (qmc/format)
int FmtPlaceholderCommand(CQMToken* pToken);
// document window (qmc/docwnd)
int VwPlaceholderCommand(CQMToken* pToken);
// editing commands (qmc/commands)
int CmdPlaceholderProduct(CQMToken* pToken);
// files (qmc/files)
// printing (qmc/print)
// toolbars and menus (qmc/bars)
int BarPlaceholderCommand(CQMToken* pToken);
// reveal codes and styles (qmc/codes)
int StyPlaceholderCommand(CQMToken* pToken);
int StyPlaceholderProduct(CQMToken* pToken);
// graphics boxes (qmc/boxes)
int BoxPlaceholderCommand(CQMToken* pToken);
// graphics editing (qmc/graphics)
int GfxPlaceholderCommand(CQMToken* pToken);
// writing tools (qmc/tools)
int PrfPlaceholderCommand(CQMToken* pToken);
int PrfPlaceholderProduct(CQMToken* pToken);
// reference tools (qmc/reference)
int RefPlaceholderCommand(CQMToken* pToken);
int RefPlaceholderProduct(CQMToken* pToken);
// merge (qmc/merge)
int MrgPlaceholderCommand(CQMToken* pToken);
int MrgPlaceholderProduct(CQMToken* pToken);
// objects and macros (qmc/objects)
int ObjPlaceholderCommand(CQMToken* pToken);
// SGML model (qmc/sgml)
int SgmPlaceholderCommand(CQMToken* pToken);
int SgmPlaceholderProduct(CQMToken* pToken);
// SGML editing (qmc/sgml)
int SgcPlaceholderCommand(CQMToken* pToken);
int SgcPlaceholderProduct(CQMToken* pToken);
// dialog framework (qmc/dialogs/21)
int DlgPlaceholderCommand(CQMToken* pToken);
int DlgPlaceholderProduct(CQMToken* pToken);
// box dialogs (qmc/dialogs/22)
int DlgBoxPlaceholderCommand(CQMToken* pToken);
// table dialogs (qmc/dialogs/23)
int DlgTablePlaceholderCommand(CQMToken* pToken);
// reference dialogs (qmc/dialogs/24)
int DlgRefPlaceholderCommand(CQMToken* pToken);
int DlgRefPlaceholderProduct(CQMToken* pToken);
// settings dialogs (qmc/dialogs/25)
int DlgSetupPlaceholderCommand(CQMToken* pToken);
int DlgSetupPlaceholderProduct(CQMToken* pToken);
