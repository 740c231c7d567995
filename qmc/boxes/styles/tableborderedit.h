// tableborderedit.h: the table border edit (border edit kind 4): the bracket round the commands
// that set a table's border, fills and alternation, during which the border and fill command
// family answers through the table-border context.
#pragma once

class CQMToken;

// TableBorderEditBegin (no parameters), inside a table only: begins a kind-4 border edit loaded
// with the table's border style (an empty edit when the table has none or its packet yields no
// data), keeps the table's settings byte (TBLLAYOUT::bSettings) and pushes the table-border
// context. Nothing outside a table, while it is already open or while a text border is edited.
int TableBorderEditBegin(CQMToken* pToken);
// TableBorderEditEnd (State 1 save, 0 cancel): on save, a kind-4 edit still current whose
// border does not follow the table's style (settings bit 0x08 clear) marks the table's border
// changed (change bit 0x01) when its style id is not 0, an alternation of the table's own
// (settings bits 0x03 set, 0x80 clear) marks the alternation changed (0x10), and the table's
// definition is written again when that changed its change byte; on cancel the kept settings
// byte comes back.
// Either way the context is popped and the kind-4 edit ended. Nothing without an open edit.
int TableBorderEditEnd(CQMToken* pToken);
// Whether a table border edit is open (between its begin and its end).
[[nodiscard]] bool BoxTableBorderEditOpen();
