// boxcreate.h: making a graphics box from the menus, toolbars and macros: the box-creation
// commands (a text box, a box of a chosen style), the command that creates a box of a style and
// selects it, the create-or-edit entry that the rest of the program makes boxes through, and the
// commands that enter and leave a box's text or caption.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

class CQMToken;

// The box-creation state: set while a creation command runs.
struct GFXCREATESTATE {
    BOOL fBusy;
};
extern GFXCREATESTATE g_gfxCreate;

// The graphics style ids the creation commands choose without a parameter.
inline constexpr LONG kGfxStyleIdTextBox = 2;
inline constexpr LONG kGfxStyleIdEquation = 7;
inline constexpr LONG kGfxStyleIdChosen = -1;   // the box row's first entry
// The content types a style gives its boxes (envBoxContentType).
inline constexpr LONG kGfxContentText = 1;
inline constexpr LONG kGfxContentImage = 3;
inline constexpr LONG kGfxContentEquation = 4;

// The first cell of a box query of the current box as a number; 0 when it answers no cells.
[[nodiscard]] LONG GfxBoxQueryNumber(WORD wQuery);

// TextBoxCreate (0x81DA), EquationCreate (0x81DB) and GraphicCreateBox (0x8283): a string
// parameter names the box style, an integer one is the style id; without one TextBoxCreate takes
// the text box style (id 2), EquationCreate the equation style (id 7) and GraphicCreateBox the
// row's first entry. The style's content type decides: text makes the box at the insertion point
// with its text open for typing (EdtCreateTextBox), an image asks for the graphic file
// (GfxBrowseGraphicForBox), an equation makes the box with its equation open for typing
// (GfxCreateEquationBox), anything else makes the box and redraws it. Answers 0; -95 for a
// parameter that is neither a string nor a number.
int GfxCreateBoxCommand(CQMToken* pToken);

// BoxCreate (0x82A8, parameter BoxType: a style id or name): sends the box engine's creation
// command (0x0119) with a copy of the parameters; on success the new box becomes the current box
// number and is selected. Answers the creation command's result.
int GfxBoxCreate(CQMToken* pToken);

// Makes an equation box of the chosen style (strStyle, else g_boxUi's kind) at the insertion
// point with the selection handles hidden, and opens its equation for typing (BoxContentEdit):
// the program's own editor is the only one. TRUE when the box was made and its equation opened.
BOOL GfxCreateEquationBox(const std::string& strStyle);

// Makes a box of the chosen style (nMode 1: BoxCreate with strStyle, or with the style number
// g_boxUi.lCreateKind when strStyle is empty and that number is not negative) or opens the
// current box for editing (nMode 0: BoxEdit with the current box number; TRUE at once while a
// box is being edited). TRUE when the command answered 0.
BOOL AppBoxCreateOrEdit(int nMode, const std::string& strStyle);

// BoxOLEEditObject (0x818E): opens the image of the box being edited in its drawing program
// (EdtEditBoxObject), the image-tools palette of the current document window closed first
// (FigurePaletteDlgEnd's handler). -96 without a box, for a box of another content than an image
// (envBoxContentType 3), or when the object was not activated; else 0.
int GfxBoxObjectEdit(CQMToken* pToken);
// Closes the image tools palette of the current document window when it is open
// (FigurePaletteDlgEnd's handler run at once).
void GfxCloseImageToolsPalette();

// BoxCaptionEdit (0x81BF), BoxTextEdit (0x81C1): enter the current box's caption or text for
// typing (EdtEnterBoxText with BoxContentEdit or the caption's command); BoxCaptionEditEnd
// (0x81C0), BoxTextEditEnd (0x81C2): leave it with the refresh held. Answers the entry's or the
// leave's result; -99 for any other number.
int GfxBoxTextEditCommand(CQMToken* pToken);
