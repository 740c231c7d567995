// prnhooks.h: what printing asks of the application's floor, reached through one record that
// start-up fills (core/connect.h): the program's print client, which start-up makes.
#pragma once

class CPrintJobClient;

struct PRNAPPHOOKS {
    // The program's print client, or null while there is none.
    CPrintJobClient* (*pfnJobClient)();
};
extern PRNAPPHOOKS g_prnAppHooks;

// The client every printer operation writes its records through: null when start-up has not
// connected printing or made no client.
[[nodiscard]] CPrintJobClient* PrnJobClient();
