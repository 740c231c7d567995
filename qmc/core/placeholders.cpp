// placeholders.cpp: the registry of stand-in command handlers, and the stand-ins of the
// application core's own commands and of commands that no subsystem describes yet.
#include "core/placeholders.h"

// No subsystem has claimed these commands yet: they fail like any other stand-in.
int TokUnownedPlaceholderCommand(CQMToken* /*pToken*/)
{
    // The token is never read, so the answer is the same for whatever command is pointed here; it
    // has to agree with the FALSE in this handler's registry row.
    return kTokFailed;
}

const PLACEHOLDER g_placeholders[] = {
    {"not known yet", "qmc/core", TokUnownedPlaceholderCommand, FALSE},
    {"formatter", "qmc/format", FmtPlaceholderCommand, FALSE},
    {"document window", "qmc/docwnd", VwPlaceholderCommand, FALSE},
    {"editing commands", "qmc/commands", CmdPlaceholderProduct, TRUE},
    {"toolbars and menus", "qmc/bars", BarPlaceholderCommand, FALSE},
    {"reveal codes and styles", "qmc/codes", StyPlaceholderCommand, FALSE},
    {"reveal codes and styles", "qmc/codes", StyPlaceholderProduct, TRUE},
    {"graphics boxes", "qmc/boxes", BoxPlaceholderCommand, FALSE},
    {"graphics editing", "qmc/graphics", GfxPlaceholderCommand, FALSE},
    {"writing tools", "qmc/tools", PrfPlaceholderCommand, FALSE},
    {"writing tools", "qmc/tools", PrfPlaceholderProduct, TRUE},
    {"reference tools", "qmc/reference", RefPlaceholderCommand, FALSE},
    {"reference tools", "qmc/reference", RefPlaceholderProduct, TRUE},
    {"merge", "qmc/merge", MrgPlaceholderCommand, FALSE},
    {"merge", "qmc/merge", MrgPlaceholderProduct, TRUE},
    {"objects and macros", "qmc/objects", ObjPlaceholderCommand, FALSE},
    {"SGML model", "qmc/sgml", SgmPlaceholderCommand, FALSE},
    {"SGML model", "qmc/sgml", SgmPlaceholderProduct, TRUE},
    {"SGML editing", "qmc/sgml", SgcPlaceholderCommand, FALSE},
    {"SGML editing", "qmc/sgml", SgcPlaceholderProduct, TRUE},
    {"dialog framework", "qmc/dialogs/21", DlgPlaceholderCommand, FALSE},
    {"dialog framework", "qmc/dialogs/21", DlgPlaceholderProduct, TRUE},
    {"box dialogs", "qmc/dialogs/22", DlgBoxPlaceholderCommand, FALSE},
    {"table dialogs", "qmc/dialogs/23", DlgTablePlaceholderCommand, FALSE},
    {"reference dialogs", "qmc/dialogs/24", DlgRefPlaceholderCommand, FALSE},
    {"reference dialogs", "qmc/dialogs/24", DlgRefPlaceholderProduct, TRUE},
    {"settings dialogs", "qmc/dialogs/25", DlgSetupPlaceholderCommand, FALSE},
    {"settings dialogs", "qmc/dialogs/25", DlgSetupPlaceholderProduct, TRUE},
};
// Counted here because the header declares the array without a bound, so sizeof cannot work on it
// elsewhere; the 28 rows give 28, and added or dropped rows are followed automatically.
const int g_cPlaceholders = int(sizeof g_placeholders / sizeof g_placeholders[0]);

// Scans the rows in order, comparing function addresses. The result points into the static table,
// so it stays valid for the whole run and must not be freed.
const PLACEHOLDER* TokFindPlaceholder(TOKHANDLER pfnHandler)
{
    if (pfnHandler == nullptr)
        return nullptr;
    // The reference matters: with a copy, the address returned below would be that of a dead loop
    // variable.
    for (const PLACEHOLDER& p : g_placeholders) {
        if (p.pfnHandler == pfnHandler)
            return &p;
    }
    return nullptr;
}
