// testfonts.h: a document font cache for the line drawer's tests: two display fonts over one
// width table, in the current document's font lists, and the recording view as the current
// view. Width table: set 0 codes 0x20 to 0x7F and set 36 (range 15) codes 0x21 to 0x7E, one byte
// each: letters 10 wide, other characters of set 0 20, set 36 30; 'q' is missing (0). Both
// fonts have space width 7, wide width 40, average width 12; font 1 is of kind 2.
#pragma once

#include "display/driver/drawctx.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "format/fonts/fontcache.h"
#include "platform/maker/dam/dam.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

#include <cctype>
#include <string>
#include <vector>

struct DSPTESTFONTS {
    DAMLIST widths{};
    DAMLIST screens{};
    std::vector<BYTE> table;
    VIEWSTATE view{};

    void Install()
    {
        RecVopReset();
        DAMinit(&widths, sizeof(WIDTHREC), 8 * sizeof(WIDTHREC));
        DAMinit(&screens, sizeof(AFONTSCREEN), 8 * sizeof(AFONTSCREEN));
        table.assign(128 + 0x60 + 94, 0);
        for (int c = 0x20; c < 0x80; ++c)
            table[128 + c - 0x20] = BYTE(std::isalpha(c) ? 10 : 20);
        table[128 + 'q' - 0x20] = 0;
        for (int c = 0; c < 94; ++c)
            table[128 + 0x60 + c] = 30;
        WIDTHREC w{};
        w.setFirst[0] = 0x20;
        w.setCount[0] = 0x60;
        w.setFirst[15] = 0x21;
        w.setCount[15] = 94;
        w.table = table.data();
        w.cbTable = DWORD(table.size());
        DAMadd(&widths, &w);
        for (int i = 0; i < 2; ++i) {
            AFONTSCREEN s{};
            s.font = RecVopDummy<CActualFont>(i);
            s.spaceWidth = 7;
            s.dbcsWidth = 40;
            s.avgWidth = 12;
            s.ascent = 90;
            s.descent = 30;
            s.widthRecIndex = 0;
            s.setClass = BYTE(i == 0 ? 0 : 2);
            DAMadd(&screens, &s);
        }
        Tag();
        g_eng.pfx.fonts.apLists[2] = &widths;
        g_eng.pfx.fonts.apLists[3] = &screens;
        view.ops = RecVopTable();
        g_dsp.pView = &view;
    }
    // Logs the fonts' display fonts as font0 and font1 (again after a RecVopReset).
    static void Tag()
    {
        for (int i = 0; i < 2; ++i)
            RecVopTag(RecVopDummy<CActualFont>(i), "font" + std::to_string(i));
    }
    void Remove()
    {
        g_eng.pfx.fonts.apLists[2] = nullptr;
        g_eng.pfx.fonts.apLists[3] = nullptr;
        g_dsp.pView = nullptr;
        DAMreset(&widths);
        DAMreset(&screens);
        RecVopReset();
    }
    // The context's font is font 0, as sent.
    static void UseFont0(DRAWCTX& c)
    {
        c.fontSlot = 0;
        c.sentFontSlot = 0;
        c.spaceWidth = 7;
        c.wideWidth = 40;
        c.widthTable = 0;
    }
};
