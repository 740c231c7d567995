// connect.h: start-up connects the floors: each higher subsystem fills its slots of the
// engine's hooks record and registers for the engine's change notice.
#pragma once

#include "bars/bartable.h"
#include "bars/barrefresh.h"
#include "bars/colornames.h"
#include "bars/ctxbarseams.h"
#include "bars/linkseams.h"
#include "bars/propbar/palettes.h"
#include "bars/propbar/propbar.h"
#include "bars/propbar/recentfaces.h"
#include "bars/featprev/featprev.h"
#include "boxes/apphooks.h"
#include "core/errreport.h"
#include "boxes/enginelink.h"
#include "boxes/lines/linestyle.h"
#include "boxes/styles/fillstyle.h"
#include "boxes/styles/tableborder.h"
#include "boxes/drawobj/drawobj.h"
#include "boxes/pageseams.h"
#include "codes/objstyles.h"
#include "files/namedstyles.h"
#include "codes/engservices.h"
#include "codes/cellindex.h"
#include "codes/quickstyles.h"
#include "codes/rvcdesc.h"
#include "commands/apphooks.h"
#include "commands/enginelink.h"
#include "commands/selection.h"
#include "display/driver/enginelink.h"
#include "display/dspstate.h"
#include "display/lines/textrun.h"
#include "display/embedfonts.h"
#include "print/prnobject.h"
#include "display/viewmake.h"
#include "display/screen/zoomfont.h"
#include "core/aftercommand.h"
#include "core/app.h"
#include "core/appseams.h"
#include "core/appservices.h"
#include "core/availability.h"
#include "core/freeze.h"
#include "core/cmdline.h"
#include "core/hidebars.h"
#include "core/idlejobs.h"
#include "core/idleseams.h"
#include "core/itemstate.h"
#include "core/lineedit.h"
#include "reference/bookmarkseams.h"
#include "reference/stylescan.h"
#include "merge/caretseams.h"
#include "tools/changeseams.h"
#include "core/dispatch.h"
#include "core/exec.h"
#include "core/filconnect.h"
#include "core/hyphconnect.h"
#include "core/locale.h"
#include "core/mainloop.h"
#include "core/senders.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/startdocs.h"
#include "core/subdocswitch.h"
#include "core/undoback.h"
#include "display/wndservices.h"
#include "docwnd/enginelink.h"
#include "docwnd/facingpages.h"
#include "docwnd/ime.h"
#include "docwnd/uphooks.h"
#include "files/backup.h"
#include "docwnd/linkhooks.h"
#include "files/enginelink.h"
#include "files/hyperfollow.h"
#include "files/macroproject.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "format/breaks/rowhooks.h"
#include "format/enginelink.h"
#include "format/sigpacket.h"
#include "files/signatures.h"
#include "files/statistics.h"
#include "frame/appbar/statusarea.h"
#include "frame/apprepost.h"
#include "frame/appbar/statusbox.h"
#include "frame/assistant/vantelmgr.h"
#include "frame/ctxseams.h"
#include "frame/ctxword.h"
#include "frame/dftlist.h"
#include "frame/dftool.h"
#include "frame/docchildren.h"
#include "frame/dragtip.h"
#include "frame/docwndrecord.h"
#include "frame/enumerators.h"
#include "frame/keyseams.h"
#include "frame/mouseseams.h"
#include "frame/selectat.h"
#include "frame/ruler/guidefeedback.h"
#include "frame/docwndinfo.h"
#include "frame/docframe.h"
#include "frame/featbar/barreport.h"
#include "frame/featbar/featbar.h"
#include "frame/featbar/formulabar.h"
#include "frame/featbar/tablebar.h"
#include "frame/zoomseams.h"
#include "frame/mainservices.h"
#include "frame/frmseams.h"
#include "frame/paneseams.h"
#include "objects/seams.h"
#include "objects/cancelseams.h"
#include "print/enginedlgs.h"
#include "print/printdlgcmds.h"
#include "print/printersel.h"
#include "print/printrun.h"
#include "print/seams.h"
#include "tables/reformat.h"
#include "files/docfiles.h"
#include "core/pfxhelpers.h"
#include "core/optlibs.h"
#include "boxes/seams.h"
#include "codes/builtincodes.h"
#include "codes/outlinestyles.h"
#include "codes/styletree.h"
#include "codes/styseams.h"
#include "files/loaders.h"
#include "files/templatestores.h"
#include "core/appstate.h"
#include "files/webbrowser.h"
#include "codes/wordtables.h"
#include "objects/language.h"
#include "sgml/codehook.h"
#include "sgml/elemlistseams.h"
#include "sgml/insseams.h"
#include "sgml/seams.h"
#include "tables/insseams.h"
#include "tables/tblnames.h"
#include "reference/intlsvc.h"
#include "tools/codenames.h"
#include "print/printer.h"
#include "tables/breaktests.h"
#include "tables/calc/calcrec.h"
#include "tables/editedcell.h"
#include "tables/tblkeys.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"
#include "tables/tblstruct.h"
#include "tools/delseams.h"
#include "codes/insseams.h"
#include "tools/insseams.h"
#include "merge/seams.h"
#include "core/subdoctools.h"
#include "tools/proofrun.h"
#include "tools/toolseams.h"
#include "tools/typingseams.h"
#include "dialogs/21/loopseams.h"
#include "dialogs/21/modelessseams.h"
#include "print/drawseams.h"
#include "display/screen/viewcmds.h"
#include "frame/doclayout.h"
#include "files/webseams.h"
#include "files/websettings.h"
#include "boxes/draw/boxdraw.h"
#include "boxes/display/displayopts.h"
#include "tools/seams.h"
#include "graphics/boxend.h"
#include "graphics/boxframeseams.h"
#include "graphics/lineseams.h"
#include "tools/ctxseams.h"
#include "tools/mouseseams.h"
#include "files/holder.h"
#include "objects/pasteseams.h"
#include "frame/viewhooks.h"
#include "frame/wndhelpers.h"
#include "boxes/select/selection.h"
#include "boxes/model/boxlist.h"
#include "boxes/dropseams.h"
#include "print/printerops.h"
#include "print/fontdoc.h"
#include "print/codeseams.h"
#include "files/namesetter.h"
#include "core/filname.h"
#include "tools/proofmarkseams.h"
#include "reference/reviewseams.h"
#include "merge/seams.h"
#include "files/formfieldseams.h"
#include "boxes/drawseams.h"
#include "boxes/select/overlaps.h"
#include "boxes/seams.h"
#include "boxes/edit/lookup.h"
#include "codes/revealpane.h"
#include "graphics/gfxseams.h"
#include "graphics/boxdrag.h"
#include "graphics/keyseams.h"
#include "graphics/mouseseams.h"
#include "graphics/qfseams.h"
#include "graphics/zoomseams.h"
#include "graphics/markerseams.h"
#include "reference/borderdraw.h"
#include "tools/toolseams.h"
#include "core/wndhelpers.h"
#include "dialogs/21/askreplace.h"
#include "dialogs/21/formatdlgseams.h"
#include "dialogs/21/modelessseams.h"
#include "dialogs/21/outlinedlgseams.h"
#include "dialogs/24/runseams.h"
#include "dialogs/24/seams.h"
#include "dialogs/23/runseams.h"
#include "dialogs/25/statusseams.h"
#include "display/viewstate.h"
#include "dialogs/22/aligndistrseams.h"
#include "frame/seams.h"
#include "frame/setcaption.h"
#include "files/filedialogs.h"
#include "files/filepaths.h"
#include "graphics/imagebrowse.h"
#include "tables/altfill.h"
#include "tables/barstate.h"
#include "tables/ui/chart.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/numio.h"
#include "tables/cellcb.h"
#include "tables/editedcell.h"
#include "tables/tblrowplace.h"
#include "tables/tblstyledata.h"
#include "boxes/boxquery.h"
#include "codes/styletree.h"
#include "dialogs/21/stylecheckseams.h"
#include "display/viewpos.h"
#include "reference/endnoteseams.h"
#include "sgml/seams.h"
#include "tables/breaktests.h"
#include "tables/floatcell.h"
#include "reference/groupseams.h"
#include "reference/fontcode.h"
#include "tables/groupseams.h"
#include "reference/genseams.h"
#include "codes/outlineform.h"
#include "dialogs/21/dlgseams.h"
#include "frame/outlinedef.h"
#include "boxes/groupseams.h"
#include "core/groupseams.h"
#include "sgml/groupseams.h"
#include "boxes/layerseams.h"
#include "graphics/seams.h"
#include "boxes/tablecolseams.h"
#include "boxes/support/support.h"
#include "sgml/tabletagseams.h"
#include "tables/tablerecord.h"
#include "display/lines/typingpage.h"
#include "tools/asyougo.h"
#include "display/driver/update.h"
#include "files/webcodes.h"
#include "sgml/markerseams.h"
#include "tables/tblnav.h"
#include "codes/outlineeditseams.h"
#include "display/driver/services.h"
#include "display/screen/viewcmds.h"
#include "files/docname.h"
#include "objects/regionseams.h"
#include "tables/seams.h"
#include "boxes/dropcap/dropcap.h"
#include "objects/peerseams.h"
#include "sgml/delseams.h"
#include "tools/typingseams.h"
#include "boxes/model/boxstate.h"
#include "boxes/styles/records.h"
#include "boxes/draw/boxwork.h"
#include "boxes/fontpacket.h"
#include "boxes/leaveseams.h"
#include "codes/stylelib.h"
#include "display/driver/wrapareas.h"
#include "tables/ctxseams.h"
#include "tables/mouseseams.h"
#include "tables/qfseams.h"
#include "tables/recalc.h"
#include "tables/subdocexit.h"
#include "files/wrapline.h"
#include "merge/seams.h"
#include "tables/tablemodel.h"
// The box records' group.
#include "boxes/delseams.h"
#include "files/createdfiles.h"
#include "files/webapplets.h"
#include "tables/tblseams.h"
#include "boxes/layout/coderecord.h"
#include "boxes/layout/placerule.h"
#include "files/docname.h"
#include "tables/numtype.h"
#include "boxes/edit/lookup.h"
#include "objects/importseams.h"
#include "reference/importseams.h"
// The routines the document window's units from balloons to ime call up to.
#include "commands/cmdframe.h"
#include "commands/cmdseams.h"
#include "commands/ctseams.h"
#include "commands/highlight.h"
#include "commands/subdocstate.h"
#include "commands/undo.h"
#include "commands/wintitle.h"
#include "core/charrecipient.h"
#include "core/ctxmaps.h"
#include "core/drops.h"
#include "core/lineedit.h"
#include "core/predispatch.h"
#include "dialogs/22/soundseams.h"
#include "frame/docwndrecord.h"
#include "frame/docwndseams.h"
#include "frame/dragseams.h"
#include "frame/mouseseams.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/rulerframe.h"
#include "frame/selectat.h"
#include "graphics/boxselect.h"
#include "graphics/ctxmenuseams.h"
#include "graphics/ctxseams.h"
#include "graphics/dragseams.h"
#include "graphics/mouseseams.h"
#include "graphics/qfseams.h"
#include "merge/noteseams.h"
#include "objects/clipseams.h"
#include "objects/dragseams.h"
#include "tables/cellseams.h"
#include "tables/mouseseams.h"
#include "tables/toolkeyseams.h"
// The commands' and small units' hooks.
#include "core/folders.h"
#include "core/namespaces.h"
#include "core/prefcommands.h"
#include "dialogs/25/resumecreatedlg.h"
#include "files/brokerui.h"
#include "format/fonts/screenfonts.h"
#include "frame/featbar/delaybar.h"
#include "print/paper.h"
#include "platform/maker/ofob/ofobhooks.h"
#include "platform/win/shell/shellhooks.h"

#include <string>

// An international setting of the program's language as text (empty when it has none).
inline std::u16string AppIntlText(int nItem)
{
    // The returned text is a heap copy that this function has to give back, so its characters move
    // into a string that frees itself and the caller owns nothing by hand. A null result skips the
    // loop and leaves str empty; indexing an empty u16string at 0 still yields a zero character,
    // which the separator set-up in AppConnectSubsystems relies on.
    std::u16string str;
    if (LPWSTR16 pwz = SysGetIntlString(nItem, g_szAppLanguage); pwz != nullptr) {
        // The walk uses its own pointer p, so pwz keeps the start address that EngHeapFree needs.
        // Copying stops at the first zero: the units 'a', 'b', 0 give a string of length 2,
        // without the terminator.
        for (LPCWSTR16 p = pwz; *p != 0; ++p)
            str.push_back(char16_t(*p));
        // Freed only after the loop, because p reads from the same block. It sits inside the if,
        // so a null result is not handed to the heap.
        EngHeapFree(pwz);
    }
    return str;
}

// The first character of international text nItem of language pszLanguage: 0 for none or an
// empty text; the copy goes back to the heap it was made on.
inline WCHAR16 AppIntlChar(int nItem, const char* pszLanguage)
{
    // The language comes from the caller here, where AppIntlText is tied to g_szAppLanguage. That
    // lets the engine's hooks ask for a document's language, which may differ from the program's.
    LPWSTR16 pwz = SysGetIntlString(nItem, pszLanguage);
    if (pwz == nullptr)
        return 0;
    // Taken before the block is freed. For an empty text the first unit is its terminator, so the
    // answer is 0 without a separate test; a caller therefore cannot tell an empty text from a
    // missing one.
    const WCHAR16 ch = pwz[0];
    EngHeapFree(pwz);
    return ch;
}

// The open-file dialog of a graphic for a box: pattern "*.*", the graphics folder (else the
// documents' folder), document-management integration and the caller's option. TRUE with the
// chosen file's path.
inline BOOL AppChooseGraphicFile(const char* pszTitle, const char* pszButton, std::string* pstrPath)
{
    char szFolder[kFilPathMax] = {};
    // The graphics folder is tried first; an empty answer, meaning no such folder is known, falls
    // back to the documents' folder. If that is empty too, the dialog is started with an empty
    // folder string.
    std::string strFolder = FilFolderOfKind(kFilFolderCurrentGraphics);
    if (strFolder.empty())
        strFolder = FilFolderOfKind(kFilFolderCurrentDocuments);
    // The dialog call gets a char array and not the string's own storage. snprintf bounds the
    // copy: a folder of kFilPathMax or more characters is cut to kFilPathMax - 1 and still ends in
    // a zero.
    std::snprintf(szFolder, sizeof szFolder, "%s", strFolder.c_str());
    char szPath[kFilPathMax] = {};
    // The pattern goes in twice: as the literal filter argument and as the starting content of
    // this writable name array. Change both together, or the shown name and the filter disagree.
    char szName[kFilPathMax] = "*.*";
    // An out pointer for the dialog's name record. Only szPath is used afterwards, so the record
    // exists here just to be released below.
    QMFNAME* pName = nullptr;
    DWORD dwResult = 0;
    // The call answers 1 when a file was chosen, which the test below depends on. The null first
    // argument and dwResult, which is not read afterwards, are there to satisfy the shared dialog
    // routine's parameter list.
    const int n = FilRunOpenFileDialog(nullptr, szFolder, szPath, &pName, "*.*", szName, pszTitle, pszButton,
                                       kFilDlgOdma | kFilDlgCallerOption | kFilDlgShowCheck, &dwResult,
                                       kFilKindGraphics);
    // Released before the outcome is examined, so the early return for a cancelled dialog and the
    // normal return both leave nothing behind. Moving it below the test would leak the record on
    // the FALSE path.
    wfreeQMFNAME(pName);
    // Both conditions must hold for success: a result of 1 and a path that is not empty. On FALSE
    // *pstrPath is left as the caller had it, so an earlier choice survives a cancelled dialog.
    if (n != 1 || szPath[0] == '\0')
        return FALSE;
    *pstrPath = szPath;
    return TRUE;
}

// Runs a dialog of class D modally and answers its result: the commands' dialog slots.
template <typename D>
inline INT_PTR AppRunModal()
{
    // The dialog object lives for one call. D needs a default constructor and a DoModal whose
    // result converts to INT_PTR; a dialog that takes arguments, like CHyphenDlg below, needs its
    // own lambda. Each instantiation is an ordinary function, so AppRunModal<CListVarDlg> can be
    // stored in a slot directly.
    D dlg;
    return dlg.DoModal();
}

// Connects the formatter, the display, the document window, the editing commands and the box
// engine to the engine, the document reader to the conversion service and the document-file
// library and printing to the application's services; new documents get their windows from start-up's
// window opener. The program runs
// it first in InitInstance and every test program in its main, before anything edits.
inline void AppConnectSubsystems()
{
    // The floors' own connect routines run before the single assignments below. If one of them
    // fills a slot that is also assigned further down, the later assignment stands, so moving
    // these calls to the end could change which routine answers. Most of what follows just stores
    // addresses; the exceptions are the direct calls to connect routines, to
    // CalcRegisterCellCallback and to CalcSetProgramSeparators, which do work at once.
    FmtConnectEngine();
    DspConnectEngine();
    VwConnectEngine();
    EdtConnectEngine();
    BoxConnectEngine();
    // view state: the current view and its display lists are the display's (DSPSTATE), which the
    // engine sets and reads through these slots; the display's lists on the engine heap are freed
    // with the engine's globals; the formatter empties the line drawer's pending run.
    g_engHooks.pfnCurrentView = [] { return g_dsp.pView; };
    // Getter and setter act on the same g_dsp.pView. The lambdas capture nothing and look at g_dsp
    // when called, not when connected, so they follow later changes. The setter stores the pointer
    // and does nothing to the view it replaces; whoever switches views has to keep or free the old
    // one.
    g_engHooks.pfnSetCurrentView = [](VIEWSTATE* pView) { g_dsp.pView = pView; };
    g_engHooks.pfnCurrentLists = [] { return g_dsp.pDspLists; };
    // Like the view setter, this swaps the pointer without freeing the lists it replaces.
    // Releasing them is a separate request through pfnReleaseDisplayLists, so an engine that
    // overwrites the lists without saving or releasing the old ones loses them.
    g_engHooks.pfnSetCurrentLists = [](DSPLISTS* pLists) { g_dsp.pDspLists = pLists; };
    g_engHooks.pfnReleaseDisplayLists = DspReleaseLists;
    g_engHooks.pfnClearRunTable = FmtClearRunTable;
    g_engHooks.pfnCreateScreenView = VwCreateScreenView;
    g_engHooks.pfnCreatePrinterView = VwCreatePrinterView;
    // The two create slots above are answered by the view maker, while freeing goes to a routine
    // of the dialogs' layer. A change to what a view owns has to be checked against
    // DlgFreePreviewContext as well.
    g_engHooks.pfnFreeView = DlgFreePreviewContext;
    g_engHooks.pfnDrawDocument = VwDrawDocument;
    g_engHooks.pfnDocWindowListRemove = VwDocWindowListRemove;
    g_engHooks.pfnZoomFontSlot = DspZoomFontSlot;
    // The switch is looked up by its name, with kSwitchFl as the index into the name table, and
    // the question is put anew at each call. The order of kAppSwitchNames must therefore agree
    // with the kSwitch constants.
    g_engHooks.pfnLineDCSwitchOff = [] { return AppSwitchGiven(kAppSwitchNames[kSwitchFl]); };
    g_engHooks.pfnReleaseLineDC = FrmReleaseOffscreenDc;
    g_engHooks.pfnReleaseCalcTexts = CalcFreeAllTextLists;
    g_engHooks.pfnNewDocumentSettings = AppNewDocumentSettings;
    g_engHooks.pfnIndexLoadedTables = TblIndexLoadedDocument;
    // The same routine is stored again in the engine's own record further down. The box engine and
    // the engine go through separate records, so replacing the routine in one leaves the other on
    // the old one.
    g_boxAppHooks.pfnEndModalState = AppEndModalState;
    g_boxAppHooks.pfnPreviewOn = [] { return g_appPreview.fOn; };
    g_boxAppHooks.pfnAlignDistrSheet = DlgRunAlignDistrSheet;
    g_boxAppHooks.pfnAlignDistrWarning = DlgRunAlignDistrWarning;
    // The box engine's slot has room for a class and a code only. The wrapper adds the program's
    // error report, read from g_pAppErrorReport at call time, and a style of 0, and drops the
    // result, so box code cannot learn from this slot what became of the error.
    g_boxAppHooks.pfnErrorSet = [](int nClass, int nCode) {
        (void)AppErrorSet(g_pAppErrorReport, nClass, nCode, 0);
    };
    // AppChooseGraphicFile answers FALSE for a cancelled dialog and leaves the path string alone,
    // so the graphics browser has to test the result before it uses the path.
    g_gfxBrowseHooks.pfnChooseFile = AppChooseGraphicFile;
    // Unlike the box engine's error slot above, which only sets an error, this one sets it with
    // its text argument and then calls AppErrorReport at once. The order matters: the report call
    // works on the error that the line before has just put into g_pAppErrorReport.
    g_gfxBrowseHooks.pfnShowError = [](int nClass, int nCode, const char* pszArg) {
        (void)AppErrorSetWithArgs(g_pAppErrorReport, nClass, nCode, 0, {AppErrArgText(pszArg)});
        (void)AppErrorReport(g_pAppErrorReport, TRUE);
    };
    // The result is discarded, so a path that could not be remembered does not disturb the
    // browsing. The value name is fixed here, which keeps this history under kFilLastGraphicsValue
    // whatever file the browser passes.
    g_gfxBrowseHooks.pfnRememberFile = [](const char* pszPath) {
        (void)FilAddToRegistryMru(pszPath, kFilLastGraphicsValue);
    };
    // The parameter a[9] is only a pointer in C++, so the compiler does not check its length: the
    // caller must supply room for nine DWORDs. The nine addresses are passed in index order, and a
    // caller reads the counts by position, so changing the order here silently swaps figures.
    g_boxAppHooks.pfnDocumentStatistics = [](DWORD a[9]) {
        return FilCountDocumentStatistics(&a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7], &a[8]);
    };
    // The file layer's three connect routines run after the slots above and before those below.
    // The same rule holds as for the five calls at the top: of two writers of one slot, the later
    // one wins.
    FilConnectEngine();
    FilConnectApp();
    FilConnectHyphenation();
    g_engHooks.pfnLoadProjectPacket = ObjLoadProjectPacket;
    g_engHooks.pfnSelectDocumentChain = EngSelectDocumentChain;
    g_engHooks.pfnFlushTableChange = EngSwitchSelectionMode;
    // The calculator takes its cell routine through a registration call and not through a hooks
    // record, so this is a step carried out now and not a stored slot.
    CalcRegisterCellCallback(TblCellCallback);
    // The formatter's row record is filled in two places: the row and page tests and style
    // look-ups here, and the table entry, cell and column steps near the end of the engine's
    // formatting slots. Look in both before concluding that a slot is unset.
    g_fmtRowHooks.pfnRowSplitCheck = TblRowSplitCheck;
    g_fmtRowHooks.pfnRowEndMove = TblRowEndMove;
    g_fmtRowHooks.pfnRowEndsPage = TblRowEndsPage;
    g_fmtRowHooks.pfnRowMoveRunning = TblRowMoveRunning;
    g_fmtRowHooks.pfnTableStyleData = TblCurrentStyleData;
    g_fmtRowHooks.pfnTableAltFill = TblCurrentAltFill;
    // The formatter handles a line style as an opaque void pointer, so format/ does not need the
    // LINESTYLEREC type. The explicit return type makes the lambda's signature void* instead of
    // the record type that BoxLoadLineStyle gives.
    g_fmtRowHooks.pfnLoadLineStyle = [](WORD wPacket) -> void* { return BoxLoadLineStyle(wPacket); };
    // The cast back is unchecked. It is right only for a pointer that came from pfnLoadLineStyle;
    // since both styles and borders travel as void*, the compiler would not catch a border handed
    // to this slot.
    g_fmtRowHooks.pfnFreeLineStyle = [](void* pStyle) { BoxFreeLineStyle(static_cast<LINESTYLEREC*>(pStyle)); };
    g_fmtRowHooks.pfnLoadTableBorder = [](WORD wStyle) -> void* { return BoxLoadTableBorder(wStyle); };
    // The counterpart of pfnLoadTableBorder, with the same unchecked cast, this time to
    // BORDERSETTINGS. Loads and frees must be matched by kind: line style with line style, border
    // with border.
    g_fmtRowHooks.pfnFreeTableBorder = [](void* p) { BoxFreeTableBorder(static_cast<BORDERSETTINGS*>(p)); };
    // BoxFillStyleColours has a further output that the formatter does not ask for, so null is
    // passed in its place and just the colour at pColour is requested.
    g_fmtRowHooks.pfnFillStyleColour = [](WORD wFill, BYTE* pColour) { return BoxFillStyleColours(wFill, pColour, nullptr); };
    // This runs during connecting, so g_szAppLanguage must already hold the program's language.
    // The first character of each text is taken once and kept by the calculator; a later change of
    // language does not reach it through this line. An item without text gives an empty string,
    // whose element 0 is a zero character, so a missing separator arrives as 0.
    CalcSetProgramSeparators(AppIntlText(227)[0], AppIntlText(262)[0], AppIntlText(230)[0]);
    // In contrast to the three separators just set, the function itself is stored here. Texts the
    // calculator asks for through it are fetched at that moment, with the language g_szAppLanguage
    // then holds.
    g_pfnCalcIntlText = AppIntlText;
    g_engHooks.pfnColorByName = BarColorByName;
    g_engHooks.pfnBlackWindowColourFlag = [] { return g_bBlackWindowBackground; };
    g_engHooks.pfnReportFeatureBar = FrmReportFeatureBar;
    // The window is looked up when the slot is called, so the mark lands on the document window
    // current at that time and not on the one that was current at start-up.
    g_engHooks.pfnMarkWindowChanged = [] { ObjSetDocChanged(FrmCurDocWnd(), 1); };
    g_engHooks.pfnClearContextWord = AppClearContextWord;
    // Without a current window record the kind is dropped silently. The engine gets no answer
    // back, so it cannot count on the kind having been noted.
    g_engHooks.pfnNoteSubdocKind = [](WORD wKind) {
        if (DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr)
            pInfo->subdocKind = wKind;
    };
    // The result says whether there is a current window; the two outputs are written only with
    // TRUE. A template document without a binding gives TRUE, *pfTemplateDoc TRUE and
    // *pwTemplateStore 0, so store 0 can also mean that no binding exists. Callers should set
    // their own defaults before the call.
    g_engHooks.pfnWindowTemplate = [](BOOL* pfTemplateDoc, WORD* pwTemplateStore) -> BOOL {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        if (pInfo == nullptr)
            return FALSE;
        *pfTemplateDoc = pInfo->documentKind == kDocKindTemplate;
        *pwTemplateStore = pInfo->binding != nullptr ? WORD(pInfo->binding->templateStore) : 0;
        return TRUE;
    };
    g_engHooks.pfnAskReplaceNamed = DlgAskReplaceNamed;
    g_engHooks.pfnAfterCommandCodes = AppAfterCommandCodes;
    g_engHooks.pfnBarPopupOpen = BarPopupOpen;
    // The comparison turns whatever non-zero value the setting holds into 1, so callers may
    // compare the answer with TRUE.
    g_engHooks.pfnMarginIconsShown = [] { return BOOL(g_appDisplaySettings.fShowMarginIcons != 0); };
    g_engHooks.pfnLoadProofwell = AppLoadProofwell;
    g_engHooks.pfnIdleStep = AppIdleStep;
    g_engHooks.pfnScanStyleActive = RefScanStyleActive;
    g_engHooks.pfnSelectionEndsOrdered = AppSelectionEndsOrdered;
    // No current window counts as not in reading mode. The null test has to stay in front, because
    // the short circuit keeps readingMode from being read through a null record.
    g_engHooks.pfnReadingMode = [] {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        return BOOL(pInfo != nullptr && pInfo->readingMode != 0);
    };
    // The window is the one asked about, not the current one. FALSE leaves both outputs untouched.
    // TRUE does not promise a document: a window record without a view sets the zoom and puts null
    // into *phDoc, so a caller must test the handle as well as the result.
    g_engHooks.pfnWindowDocument = [](HWND hWnd, WORD* pwZoom, DOCSTATE** phDoc) -> BOOL {
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
        if (pInfo == nullptr)
            return FALSE;
        *pwZoom = pInfo->zoomPercent;
        *phDoc = pInfo->view != nullptr ? pInfo->view->hDoc : nullptr;
        return TRUE;
    };
    // Two records are compared, not two window handles. The test for null is needed: without it an
    // unknown window, asked about while no window is current, would compare null with null and be
    // reported as the current one.
    g_engHooks.pfnIsCurrentWindow = [](HWND hWnd) {
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
        return BOOL(pInfo != nullptr && pInfo == FrmCurDocWndInfo());
    };
    // The handle is turned into its record first. When the look-up finds none, its null is what
    // FrmSetCurDocWndInfo receives, so passing a window without a record asks for no current
    // window at all.
    g_engHooks.pfnSetCurrentWindow = [](HWND hWnd) { FrmSetCurDocWndInfo(FrmGetDocWndInfo(hWnd)); };
    g_engHooks.pfnWindowHasPanes = FrmDocWndHasPanes;
    g_engHooks.pfnGetDftList = FrmGetDftList;
    g_engHooks.pfnDftPreTranslate = FrmDftPreTranslate;
    g_fmtSigHooks.pfnCryptoAvailable = AppCryptoAvailable;
    g_fmtSigHooks.pfnSignatureWindow = FilConnectSignatureWindow;
    g_fmtSigHooks.pfnVerifyDocument = FilSigVerifyCurrent;
    g_pfnVwOpenDocumentWindow = AppOpenNewDocumentWindow;
    g_vwLinkHooks.pfnTextLinkTip = HypShowTipAt;
    g_vwLinkHooks.pfnBoxLinkTip = HypShowBoxTipAt;
    g_vwLinkHooks.pfnLinkTipGone = HypForgetTip;
    g_vwLinkHooks.pfnClickInLink = HypClickInLink;
    // The refresh routine's result is dropped because printing has no use for it. The tables'
    // record below gets an identical wrapper; the records are separate, so a change meant for both
    // has to be made twice.
    g_prnAppHooks.pfnRefreshStatusBox = [](int nKind) { (void)DspRefreshStatusBox(nKind); };
    g_prnAppHooks.pfnReleaseClient = AppReleasePrintClient;
    g_prnEngineHooks.pfnAskPdfFile = PrnAskPdfFile;
    g_tblBarHooks.pfnFirstFeatureBar = FrmFeatureBarIdOf;
    // The bar is handed over as a const void pointer, so tables/ can test it for null or compare
    // it but cannot reach into the bar's record.
    g_tblBarHooks.pfnFormulaBar = [] { return static_cast<const void*>(FrmFindFeatureBar(kFrmBarFormula)); };
    g_tblBarHooks.pfnRefreshStatusBox = [](int nKind) { (void)DspRefreshStatusBox(nKind); };
    g_tblBarHooks.pfnShowFormulaBar = FrmShowFormulaBar;
    // The caller picks the feature, and the remaining arguments are fixed at 0. The document
    // window's help slot further down goes through the same loader with the feature fixed as
    // kSysFeatureHelp.
    g_tblChartHooks.pfnFeatureState = [](int nFeature) { return SysLoadFeatureLibrary(0, nFeature, 0, 0); };
    g_pfnTblCellCommitted = FilPostBackupTimer;
    // commands/: what the editing commands ask of the application floor (commands/apphooks.h).
    g_cmdAppHooks.pfnRunDeferredIdle = EngRunDeferredIdle;
    g_cmdAppHooks.pfnNoteCursorMoved = AppNoteCursorMoved;
    g_cmdAppHooks.pfnDocLanguage = SysDocLanguage;
    g_cmdAppHooks.pfnRefreshMenus = BarRefreshMenus;
    // This only stores the flag; nothing is drawn or moved here. Code that needs the caret to
    // change on screen has to do that itself.
    g_cmdAppHooks.pfnSetCaretFlag = [](BOOL fShown) { g_fAppCaretFlag = fShown; };
    // A lambda that just forwards lets the call use overloads, default arguments and conversions
    // that a bare function name in a slot cannot. Replacing such a wrapper with the name alone
    // compiles only when the routine's signature matches the slot's exactly.
    g_cmdAppHooks.pfnExecProductCommand = [](CQMToken* pToken) { return TokExecProductCommand(pToken); };
    // The same routine also goes into the engine's pfnTokEnvQuery, there without a wrapper. A
    // change to its parameters therefore has to suit both the forwarding here and the plain
    // pointer there.
    g_cmdAppHooks.pfnRunEnvQuery = [](WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount) {
        return TokRunEnvQuery(wNumber, pArgs, nArgs, pnCount);
    };
    g_cmdAppHooks.pfnQueryEnvValue = [](WORD wNumber, int nSelector) { return EngQueryEnvValue(wNumber, nSelector); };
    g_cmdAppHooks.pfnProductEntryForRun = [](WORD wNumber) { return TokProductEntryForRun(wNumber); };
    g_cmdAppHooks.pfnInputStateFlags = [] { return AppInputStateFlags(); };
    g_cmdAppHooks.pfnDocViewDialog = [] { return AppDocViewDialog(); };
    g_cmdAppHooks.pfnDocWndInfoList = FrmDocWndRecords;
    // The commands floor starts this dialog without knowing its class. The slot holds the address
    // of the instantiation, and a new dialog object is built at each call.
    g_cmdAppHooks.pfnUndoHistoryDialog = AppRunModal<CUndoRedoHistNewDlg>;
    g_cmdAppHooks.pfnListVariablesDialog = AppRunModal<CListVarDlg>;
    g_cmdAppHooks.pfnVarsEditorOpen = [] { return g_fDlgVarsEditorOpen; };
    g_cmdAppHooks.pfnBookmarkFindSwitch = EngBookmarkFindSwitch;
    g_cmdAppHooks.pfnCheckAvailable = [](CQMToken* pToken) { return TokCheckAvailable(pToken); };
    g_cmdAppHooks.pfnEndFeaturePreview = BarEndFeaturePreview;
    // Here the style comes from the caller and the result goes back, unlike the box engine's slot,
    // which fixes the style at 0 and returns nothing.
    g_cmdAppHooks.pfnErrorSet = [](int nClass, int nCode, DWORD dwStyle) {
        return AppErrorSet(g_pAppErrorReport, nClass, nCode, dwStyle);
    };
    // The enumerator exists for one pass and is destroyed as the slot returns. Constructing it
    // does not replace the second line: SetCaptions has to be called for the pass to be requested.
    g_cmdAppHooks.pfnSetCaptions = [] {
        CSetCaptionEnumerator captions;
        captions.SetCaptions();
    };
    g_cmdAppHooks.pfnModelessFind = [](UINT uTemplate, HWND* phOwnerDoc) { return DlgModelessFind(uTemplate, phOwnerDoc); };
    g_cmdAppHooks.pfnGotoRefresh = DlgGotoRefresh;
    g_cmdAppHooks.pfnInsertionPosition = FrmGetInsertionPosition;
    g_cmdAppHooks.pfnRepaintPanes = FrmRepaintPanes;
    g_cmdAppHooks.pfnOutlineNumberDialog = AppRunModal<COutlineNumberDlg>;
    g_cmdAppHooks.pfnInsertParagNumDialog = AppRunModal<CInsertParagNumDlg>;
    // AppRunModal cannot serve here because the dialog is constructed from the caller's prompt.
    // The prompt stays the caller's and must remain valid until DoModal returns, which it does
    // when it lives on the caller's stack.
    g_cmdAppHooks.pfnHyphenDialog = [](HYPHENPROMPT* pPrompt) {
        CHyphenDlg dlg(pPrompt);
        return dlg.DoModal();
    };
    // This slot acts on whichever document window is current at the call, while pfnDockedLeave
    // below takes the window from the caller. On leaving, the window concerned need no longer be
    // the current one, so the two should not be merged.
    g_cmdAppHooks.pfnDockedSelectionStarted = [] { (void)DftApplyStateOf(FrmCurDocWnd(), kDftStateSelStarted); };
    g_cmdAppHooks.pfnDockedLeave = [](HWND hWnd) { (void)DftApplyStateOf(hWnd, kDftStateLeave); };
    g_cmdAppHooks.pfnPendingOperation = [](HWND hWnd) { return FrmPendingOperation(hWnd); };
    g_cmdAppHooks.pfnFeatureBarFlags = [](HWND hWnd) { return FrmFeatureBarFlags(hWnd); };
    g_cmdAppHooks.pfnMacroClosing = [] { return AppMacroClosing(); };
    g_cmdAppHooks.pfnDocWndInfoOf = [](HWND hWnd) { return FrmGetDocWndInfo(hWnd); };
    // engine/: the higher floors' routines the engine's units ask midway.
    g_engHooks.pfnRunPendingCorrection = PrfRunPendingCorrection;
    g_engHooks.pfnTakeLinkedFileData = BoxTakeLinkedFileData;
    // From here on many slots differ from their neighbours only in the routine they name. A
    // swapped pair with equal signatures would compile without a word, so match the name on both
    // sides when adding or moving a line.
    g_engHooks.pfnTakeEquationData = BoxTakeEquationData;
    g_engHooks.pfnReportInsertedCode = SgmReportInsertedCode;
    g_engHooks.pfnSgmlEditingActive = SgmEditingActive;
    g_engHooks.pfnSelectElementTree = SgmSelectElementTree;
    g_engHooks.pfnSgmlCodeKindHook = SgmCodeKindHook;
    // The engine's SGML slots are answered by two families of routines, Sgm and Sgc. The slot name
    // does not show which one answers, so search for the slot here before changing either family.
    g_engHooks.pfnSgmlDocument = SgcIsSgmlDocument;
    // The pending word is read from g_sgcSeams when asked for. The slot reports it without
    // clearing it, so asking twice with nothing in between gives the same answer.
    g_engHooks.pfnSgmlPendingWord = [] { return g_sgcSeams.wPending; };
    g_engHooks.pfnStyleTreeTextClosed = StyTreeTextClosed;
    g_engHooks.pfnBeginStylePass = StyBeginStylePass;
    g_engHooks.pfnStyleKind = StyStyleKind;
    g_engHooks.pfnProofBridgeFree = PrfBridgeFree;
    g_engHooks.pfnReportDuplicateName = TblReportDuplicateName;
    g_engHooks.pfnNewNameSerial = TblNewSerial;
    g_engHooks.pfnLoadNumberWords = RvcLoadNumberWords;
    g_engHooks.pfnLoadOrdinalWords = RvcLoadOrdinalWords;
    g_engHooks.pfnLanguageCharClass = LngCharClass;
    g_engHooks.pfnProofCloseStretch = PrfCloseStretch;
    g_engHooks.pfnProofTellBoxMask = PrfTellBoxMask;
    g_engHooks.pfnProofLayerTakeRun = PrfRunTake;
    g_engHooks.pfnProofTakeSerial = PrfTakeSerial;
    g_engHooks.pfnProofTakePosition = PrfTakePosition;
    g_engHooks.pfnProofPageDialog = PrfPageDialog;
    g_engHooks.pfnProofCreateConverter = PrfCreateConverter;
    g_engHooks.pfnSgmlTreeShown = SgmTreeShown;
    g_engHooks.pfnSgmlTreeLeaveSubDoc = SgmTreeLeaveSubDoc;
    g_engHooks.pfnSgmlTreeEnterSubDoc = SgmTreeEnterSubDoc;
    g_engHooks.pfnQm9Selection = [] { return g_fAppQm9Selection; };
    g_engHooks.pfnLanguageBoundaryClass = LngBoundaryClass;
    g_engHooks.pfnLanguageSpaceRule = LngSpaceRule;
    g_engHooks.pfnLanguageTypingCheck = LngTypingCheck;
    g_engHooks.pfnLaunchBrowser = WebLaunchBrowser;
    g_engHooks.pfnStyleBuiltinCodes = StyBuiltinCodes;
    g_engHooks.pfnSystemOutlineDefaults = StySystemOutlineDefaults;
    g_engHooks.pfnConvertLoad = FilConvertLoad;
    g_engHooks.pfnPlainTextLoad = FilPlainTextLoad;
    g_engHooks.pfnReloadWatchedData = FilReloadWatchedData;
    g_engHooks.pfnResolveNameLists = TblResolveNameLists;
    g_engHooks.pfnDropTableNames = TblDropNames;
    g_engHooks.pfnCursorTablePacket = TblCursorTablePacket;
    g_engHooks.pfnRefreshNameAtCursor = TblRefreshNameAtCursor;
    g_engHooks.pfnStyleTreeInUse = StyTreeInUse;
    g_engHooks.pfnStyleTreeState = StyTreeState;
    // The style tree's create, read, write and free slots are all answered by one module. Keep
    // them together when replacing any: a tree made by one implementation must be released by the
    // same one.
    g_engHooks.pfnStyleTreeCreate = StyTreeCreate;
    g_engHooks.pfnStyleTreeRead = StyTreeRead;
    g_engHooks.pfnStyleTreeWrite = StyTreeWrite;
    g_engHooks.pfnStyleTreeFree = StyTreeFree;
    g_engHooks.pfnStyleTreeSetIncomplete = StyTreeSetIncomplete;
    g_engHooks.pfnStyleTreeQueryPacket = StyTreeQueryPacket;
    // StyTreeSetCurrent serves two engine slots: this one directly, and pfnStyleTreePassCode
    // through a wrapper further down. A change in what it does reaches both kinds of caller.
    g_engHooks.pfnStyleTreeSetCurrent = StyTreeSetCurrent;
    g_engHooks.pfnStyleTreeNoteNode = StyTreeNoteNode;
    g_engHooks.pfnMergeStyleTree = StyMergeStyleTree;
    g_engHooks.pfnCreateStylePacket = StyCreateStylePacket;
    g_engHooks.pfnSgmlPositionOnSubdoc = SgmPositionOnSubdoc;
    g_engHooks.pfnTablePlaceAnchor = TblPlaceAnchor;
    // The fatal error is set by its index alone, without the class, code and report that the other
    // error slots deal in, and the result is passed back to the engine.
    g_engHooks.pfnSetFatalError = [](int nIndex) { return AppErrorSetFatal(nIndex); };
    g_engHooks.pfnCreateComHelper = EngCreateComHelper;
    // The international services may be absent, and then the answer is null instead of a text. A
    // caller has to test for null before it reads or copies the result.
    g_engHooks.pfnIntlItemText = [](UINT uItem, UINT uLanguage) -> LPCSTR {
        INTLSERVICES* pIntl = RefIntlServices();
        return pIntl != nullptr ? pIntl->GetItemText(uItem, uLanguage) : nullptr;
    };
    g_engHooks.pfnCodeNameText = FndCodeNameText;
    g_engHooks.pfnCurrentPrinter = PrnCurrentRecord;
    // The flag is reduced to exactly 1 or 0, so the slot's number stays the same even if the flag
    // should hold some other non-zero value.
    g_engHooks.pfnActivateHypertext = [] { return g_fAppHypertextKeys != FALSE ? 1 : 0; };
    g_engHooks.pfnSgmlNewDocumentFlags = SgmNewDocumentFlags;
    g_engHooks.pfnTableNotRowBreak = TblIsNotRowBreak;
    g_engHooks.pfnBreakKindsDisjoint = EngBreakKindsDisjoint;
    g_engHooks.pfnDropCellReference = TblDropCellReference;
    g_engHooks.pfnSkipToNextCell = TblSkipToNextCell;
    g_engHooks.pfnReleaseTable = TblReleaseTable;
    g_engHooks.pfnReleaseCellReference = TblReleaseCellReference;
    g_engHooks.pfnClearCellContents = TblClearCellContents;
    g_engHooks.pfnEnsureTablePacket = TblEnsureTablePacket;
    g_engHooks.pfnProofNoteRangeEdit = PrfNoteRangeEdit;
    g_engHooks.pfnProofInvalidateAll = PrfInvalidateAllProofing;
    g_engHooks.pfnProofEnsureRun = PrfEnsureProofRun;
    g_engHooks.pfnTableInTable = TblInTable;
    g_engHooks.pfnTableSelectedBlock = TblSelectedBlock;
    g_engHooks.pfnTableGotoCell = TblGotoCell;
    g_engHooks.pfnTableNoteCode02D2 = TblNoteCode02D2;
    g_engHooks.pfnSgmlCodeHook = SgmCodeHook;
    g_engHooks.pfnStyleCodeInserted = StyNotifyCodeInserted;
    g_engHooks.pfnRevealCodeMayBeCollected = RvcCodeMayBeCollected;
    g_engHooks.pfnProofNoteToolsPair = PrfNoteToolsPair;
    g_engHooks.pfnSgmlFreeDocData = SgmFreeDocData;
    g_engHooks.pfnSgmlFreeFamilyData = SgmFreeFamilyData;
    g_engHooks.pfnSgmlKeepInsertionHook = SgmKeepInsertionHook;
    g_engHooks.pfnMergeState = MrgState;
    g_engHooks.pfnEndSubDocTools = EngEndSubDocTools;
    g_engHooks.pfnBoxEnterCodeText = BoxEnterCodeText;
    // The formatter's (format/) calls to the floors above.
    g_engHooks.pfnMulViewUnit = [](LONG n) { return VwMulViewUnit(n); };
    g_engHooks.pfnRoundToPixels = VwRoundToPixels;
    g_engHooks.pfnEndnoteRecord = RefEndnoteRecord;
    g_engHooks.pfnBoxEnvQuery = BoxRunEnvQuery;
    g_engHooks.pfnSgmlTreeUpdate = SgmTreeUpdate;
    g_engHooks.pfnSgmlCloseOpenElements = SgmCloseOpenElements;
    // The wrapper discards whatever StyTreeSetCurrent returns and makes the slot's result void. It
    // is the same routine that pfnStyleTreeSetCurrent holds, reached by the formatter as it passes
    // a code.
    g_engHooks.pfnStyleTreePassCode = [](WORD wId, WORD wCode) { StyTreeSetCurrent(wId, wCode); };
    g_engHooks.pfnStyleTreeStepBack = StyTreeStepBack;
    g_engHooks.pfnCloseFloatingCell = TblCloseFloatingCell;
    g_engHooks.pfnStylePacketCheck = DlgStylePacketCheck;
    // The slot number is 0 when there is no current window and also when the window has no
    // binding, so 0 is not proof of a bound document in slot 0. Both branches are cast so that the
    // lambda's result type is DWORD in either case.
    g_engHooks.pfnCurrentWindowDocSlot = [] {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        return pInfo != nullptr && pInfo->binding != nullptr ? DWORD(pInfo->binding->slot) : DWORD(0);
    };
    g_engHooks.pfnMergeCodeName = EngMergeCodeName;
    g_engHooks.pfnRunMergeHook = MrgRunMergeHook;
    g_engHooks.pfnHyphBreakLine = HyphBreakLine;
    g_engHooks.pfnForcedBreakStays = FmtForcedBreakStays;
    // The engine asks for one number and does not see the style record. The record is loaded, read
    // and released within the call, so the engine has nothing to free. wNone is the caller's own
    // answer for a style that cannot be loaded: with wNone 5 and a failed load the result is 5.
    g_engHooks.pfnLineStyleSlot = [](WORD wLineStyle, WORD wNone) {
        LINESTYLEREC* pStyle = BoxLoadLineStyle(wLineStyle);
        if (pStyle == nullptr)
            return wNone;
        // The slot is copied out before the record is freed; reading it in the return statement
        // after the free would use released memory.
        const WORD wSlot = BoxLineStyleSlot(pStyle);
        BoxFreeLineStyle(pStyle);
        return wSlot;
    };
    g_engHooks.pfnUnlinkBoxContent = BoxUnlinkContent;
    g_engHooks.pfnStyleRetrieve = StyRetrieveFromFile;
    g_engHooks.pfnLeaveBoxContent = BoxLeaveContent;
    g_engHooks.pfnTableSubDocExit = TblSubDocExit;
    g_engHooks.pfnEndModalState = AppEndModalState;
    g_engHooks.pfnFontPacketFromParams = [](const CQMToken* pToken, int nParams, WORD wSize, BYTE bValue, int nAngle,
                                            BOOL* pfOwnUse) {
        return BoxFontPacketFromParams(pToken, nParams, wSize, bValue, nAngle, pfOwnUse);
    };
    g_engHooks.pfnAppendWrapEntries = DspAppendWrapEntries;
    g_engHooks.pfnFreeStyleAndFill = BoxFreeStyleAndFill;
    // This is a direct look at g_boxEdit at call time. It reports the pending state without
    // changing it, so clearing the state remains the box engine's work.
    g_engHooks.pfnBoxPending = [] { return g_boxEdit.boxPending; };
    g_engHooks.pfnDropCapDefRead = BoxDropCapDefRead;
    g_engHooks.pfnProofWordEndTestWanted = PrfWordEndTestWanted;
    g_engHooks.pfnProofIsWordEndChar = PrfIsWordEndChar;
    g_engHooks.pfnProofSetWordEnd = PrfSetWordEnd;
    g_engHooks.pfnProofTypedWord = PrfProcessTypedWord;
    g_engHooks.pfnProofCaseTestRefused = PrfCaseTestRefused;
    g_engHooks.pfnProofRequestCallback = PrfRequestCallback;
    g_engHooks.pfnSgmlMarkTreeDirty = SgmMarkTreeDirty;
    g_engHooks.pfnPeerNotifyEvent = ObjPeerNotifyEvent;
    g_engHooks.pfnReopenStyle = StyReopenStyle;
    g_engHooks.pfnCountryId = [] { return g_bAppCountryId; };
    g_engHooks.pfnDocumentBlank = DspIsDocumentBlank;
    // The single-character slot takes its language from the caller. The slot below is for a batch
    // of items in the document's language.
    g_engHooks.pfnIntlChar = AppIntlChar;
    // Fills aw with the first character of each of n items, in the order of anItems; aw must have
    // room for n entries. An item with no text gives 0 in its own place and does not shift the
    // rest: if the second of three is missing, the result is first, 0, third. With n of 0 or less
    // nothing is written.
    g_engHooks.pfnDocIntlChars = [](const int* anItems, WCHAR16* aw, int n) {
        // The language is fetched once, before the loop. The named string keeps the pointer from
        // c_str() valid throughout and makes the whole batch come from one language.
        const std::string strLanguage = SysDocLanguage();
        for (int i = 0; i < n; ++i)
            aw[i] = AppIntlChar(anItems[i], strLanguage.c_str());
    };
    g_engHooks.pfnSetNumberSymbols = TblSetNumberSymbols;
    g_engHooks.pfnDocHasFileName = FilDocHasFileName;
    g_engHooks.pfnDocFullName = FilDocFullName;
    g_engHooks.pfnPageHeight = DspPageHeight;
    g_engHooks.pfnRegionChanged = ObjRegionChanged;
    g_engHooks.pfnSgmlBreakTest = SgmBreakTest;
    g_engHooks.pfnHeaderCellCheck = TblHeaderCellCheck;
    g_engHooks.pfnLayoutSkewedRow = TblLayoutSkewedRow;
    // The engine's second way to TokRunEnvQuery; the commands floor reaches it through
    // pfnRunEnvQuery.
    g_engHooks.pfnTokEnvQuery = TokRunEnvQuery;
    g_engHooks.pfnRequestWrap = FmtRequestWrap;
    g_engHooks.pfnWrapPendingLine = FmtWrapPendingLine;
    g_engHooks.pfnSgmlPlacePositionMarker = SgmPlacePositionMarker;
    g_engHooks.pfnRowTest = TblRowTest;
    g_engHooks.pfnSgmlIsTextCode = SgmIsTextCode;
    g_engHooks.pfnSgmlTreeNoteText = SgmTreeNoteText;
    g_engHooks.pfnSgmlTableTagOffer = SgmTableTagOffer;
    g_engHooks.pfnWebHiddenCode = WebIsHiddenCode;
    g_engHooks.pfnRestoreTypingPage = DspRestoreTypingPage;
    g_engHooks.pfnAsYouGoMode = [] { return g_prfAsYouGo.bMode; };
    g_engHooks.pfnIsDrawing = DspIsDrawing;
    g_engHooks.pfnSgmlViewLocked = SgmViewLocked;
    // The view is read without a null test, so the caller must have one. It is the caller's view
    // that is asked, which need not be the current view in g_dsp.
    g_engHooks.pfnViewDisplayUnit = [](const VIEWSTATE* pView) { return pView->lDisplayUnit; };
    g_engHooks.pfnBorderFromWidths = BoxBorderFromWidths;
    g_engHooks.pfnResolveBorderStyle = [](SHORT nLength) { return BoxResolveBorderStyle(nLength); };
    g_engHooks.pfnSgmlTableTagStart = SgmTableTagStart;
    g_engHooks.pfnIsNotCellBreak = TblIsNotCellBreak;
    g_engHooks.pfnIsNotTableEnd = TblIsNotTableEnd;
    g_engHooks.pfnBoxTextByteTest = BoxTextByteTest;
    g_engHooks.pfnApplyStyleOff = TokApplyStyleOff;
    g_engHooks.pfnSgmlApplyGroupE1 = SgmApplyGroupE1;
    g_engHooks.pfnGraphicEditMode = AppGraphicEditMode;
    // All three outputs are written on each call, so none of the pointers may be null. The
    // line-object answer looks at element 1 of awState alone and becomes 0 or 1: a value of 4
    // there gives 1, and a non-zero element 0 has no effect. The other two are copied as they
    // stand.
    g_engHooks.pfnDrawLayerFlags = [](BOOL* pfLineObject, BOOL* pfHasLayer, BOOL* pfObjectHit) {
        const BOXLAYERSTATE& layer = BoxDrawLayerState();
        *pfLineObject = BOOL(layer.awState[1] != 0);
        *pfHasLayer = layer.fHasLayer;
        *pfObjectHit = layer.fLayerObjectHit;
    };
    // Without a current window the mode is 0. Web view also stores 0 in viewMode, as
    // pfnFrmWebViewRecord below shows, so a zero does not tell the engine that no window is there;
    // pfnFrmHasCurrentWindow answers that.
    g_engHooks.pfnWindowViewMode = [] {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        return pInfo != nullptr ? pInfo->viewMode : WORD(0);
    };
    // The engine names a text by number and supplies one argument for it. The box record starts
    // out zeroed, so fields the initialiser does not set hold 0 and not stack remains, and it
    // lives until the message box has been answered.
    g_engHooks.pfnMessageBoxText = [](UINT uText, const char* pszArg, UINT uStyle) {
        DLGMSGBOX box{};
        DlgMsgBoxInitArgs(&box, uText, {pszArg}, uStyle);
        return DlgMsgBoxShow(&box);
    };
    g_engHooks.pfnOutlineEditorRun = StyOutlineEditorRun;
    g_engHooks.pfnApplyOutlineDefinition = EngApplyOutlineDefinition;
    g_engHooks.pfnGenerationByte = RefGenerationByte;
    g_engHooks.pfnGenerationMarks = RefGenerationMarks;
    g_engHooks.pfnBookmarkFindFlags = RefBookmarkFindFlags;
    g_engHooks.pfnFindBookmarkRecord = RefFindBookmarkRecord;
    g_engHooks.pfnConfirmBookmarkEnd = RefConfirmBookmarkEnd;
    g_engHooks.pfnGotoColumnInRow = [](int iColumn) { return TblGotoColumnInRow(iColumn); };
    g_engHooks.pfnWebStepForward = WebFmtStepForward;
    g_engHooks.pfnGenRecordTarget = GenRecordTarget;
    g_engHooks.pfnApplyFontCode = FmtApplyFontCode;
    // Enter and leave belong together and are answered by the same module. Connect both or
    // neither, so that an entry the SGML side has been told of is also closed there.
    g_engHooks.pfnSgmlEngineEnter = SgcEngineEnterHook;
    g_engHooks.pfnSgmlEngineLeave = SgcEngineLeaveHook;
    g_engHooks.pfnTableBlockBegin = TblBlockBegin;
    // The second part of the formatter's row record starts here, with the steps of going through a
    // table: entering it, reading and writing columns, starting cells and leaving it again.
    g_fmtRowHooks.pfnApplyTableCode = TblApplyTableCode;
    g_fmtRowHooks.pfnEnterTable = TblEnterTable;
    g_fmtRowHooks.pfnPrepareRecord = TblPrepareRecord;
    g_fmtRowHooks.pfnColumnRead = TblColumnRead;
    g_fmtRowHooks.pfnColumnWrite = TblColumnWrite;
    g_fmtRowHooks.pfnCellStart = TblCellStart;
    g_fmtRowHooks.pfnLeaveTable = TblLeaveTable;
    g_fmtRowHooks.pfnResolveColumnWidths = TblResolveColumnWidths;
    g_fmtRowHooks.pfnColumnDefBack = TblColumnDefBack;
    // The begin and end of a backward break are one pair, as pfnEnterTable and pfnLeaveTable are.
    // Whatever replaces one side has to match the state the other side expects.
    g_fmtRowHooks.pfnBreakBackBegin = TblBreakBackBegin;
    g_fmtRowHooks.pfnBreakBackEnd = TblBreakBackEnd;
    // display/: the page display's calls up to printing, the error report, start-up and dialogs.
    g_engHooks.pfnPrnOutputDeviceState = PrnOutputDeviceState;
    g_engHooks.pfnPrnFacingPagePrinting = PrnFacingPagePrinting;
    g_engHooks.pfnPrnIsPrinting = PrnIsPrinting;
    g_engHooks.pfnPrnPrintBits = PrnPrintBits;
    g_engHooks.pfnPrnBoxExclusion = PrnBoxExclusion;
    g_engHooks.pfnPrnDevicePageOffset = PrnDevicePageOffset;
    g_engHooks.pfnPrnOutputResolution = PrnOutputResolution;
    // The display passes a bare code; the class is fixed as kErrClassEngine here. An error of
    // another class has to go through pfnReportError, which takes the class as well.
    g_engHooks.pfnAppEngineErrorSet = [](int nCode) { (void)AppErrorSet(g_pAppErrorReport, kErrClassEngine, nCode, 0); };
    g_engHooks.pfnAppUpdateModeFlags = AppUpdateModeFlags;
    // This hands out the heap text itself, where pfnIntlChar gives one character and frees the
    // text. Whoever calls this slot owns the copy and has to release it with EngHeapFree, as
    // AppIntlText does, after testing for null.
    g_engHooks.pfnSysGetIntlString = SysGetIntlString;
    g_engHooks.pfnAppHasPalette = [] { return BOOL(g_pAppPalette != nullptr); };
    g_engHooks.pfnDlgModelessDialog = DlgModelessDialog;
    // Gives the top position of the active one of two facing pages. With the right page active,
    // lLeftTop 0 and lRightTop 1200, *plTop becomes 1200 and the answer is TRUE. With no window,
    // no facing state or no active side the answer is FALSE and *plTop keeps its old value.
    g_engHooks.pfnFrmActiveFacingTop = [](LONG* plTop) -> BOOL {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        const FACINGSTATE* pFacing = pInfo != nullptr ? pInfo->facingPages : nullptr;
        // Both sides are tested by name because iActive can hold something other than left or
        // right. Without this test the conditional below would take any such value for the right
        // page.
        if (pFacing == nullptr || (pFacing->iActive != kVwFacingLeft && pFacing->iActive != kVwFacingRight))
            return FALSE;
        *plTop = pFacing->iActive == kVwFacingLeft ? pFacing->lLeftTop : pFacing->lRightTop;
        return TRUE;
    };
    g_engHooks.pfnToolInvertMarkedBlocks = ToolInvertMarkedBlocks;
    g_engHooks.pfnStyMarkingModeActive = StyMarkingModeActive;
    g_engHooks.pfnGfxDrawElementMarker = GfxDrawElementMarker;
    g_engHooks.pfnGfxKeyedCopy = GfxKeyedCopy;
    g_engHooks.pfnGfxReleaseCachedBitmap = GfxReleaseCachedBitmap;
    g_engHooks.pfnBoxReadShortTextPacket = BoxReadShortTextPacket;
    g_engHooks.pfnRefDrawBorderBox = RefDrawBorderBox;
    g_engHooks.pfnRefDrawBorderFrame = RefDrawBorderFrame;
    // Falls back from a fitted zoom to a plain percentage, with one exception: a full-page fit
    // stays while fPageView is set. So full page with fPageView FALSE becomes a percentage, and so
    // does any other fit even with fPageView TRUE. Only the kind of fit changes here; the zoom
    // figure itself is not touched.
    g_engHooks.pfnFrmClearFitZoom = [](HWND hFrame, BOOL fPageView) {
        DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
        if (pInfo != nullptr && !(pInfo->fitZoom == kFitFullPage && fPageView))
            pInfo->fitZoom = kFitPercentage;
    };
    g_engHooks.pfnBoxSegmentSetup = BoxSegmentSetup;
    g_engHooks.pfnBoxEscalateRedraw = BoxEscalateRedraw;
    g_engHooks.pfnBoxDrawBehindArea = BoxDrawBehindArea;
    g_engHooks.pfnPrfQueryAutoProofFlags = PrfQueryAutoProofFlags;
    // The output is written in either case. On FALSE *pn holds kBoxNoNumber, so a caller that
    // ignores the result must not use the value as a box number.
    g_engHooks.pfnBoxCodeNumber = [](const CODEREADER* pReader, DWORD* pn) {
        *pn = BoxGetNumber(pReader);
        return BOOL(*pn != kBoxNoNumber);
    };
    g_engHooks.pfnCmpReviewerColor = CmpReviewerColor;
    g_engHooks.pfnFilRegisterFormField = FilRegisterFormField;
    // Answers a fresh duplicate that the caller has to free, or null when the holder has no name
    // record or the packet could not be loaded into it.
    g_engHooks.pfnFilPacketName = [](PFXAREA* pArea, WORD wId) -> QMFNAME* {
        FILNAMEHOLDER holder;
        // Construct and destroy bracket the whole use of the holder. There is no return between
        // them, so the holder is taken down on success and on failure alike; keep it that way when
        // adding a case.
        FilNameConstruct(&holder);
        QMFNAME* pCopy = nullptr;
        // The name record is tested first, because the load is meant to fill it and the duplicate
        // is made from it. Both tests must pass before anything is copied.
        if (holder.pName != nullptr && FilNameLoadFromPacket(&holder, pArea, wId))
            pCopy = wdupQMFNAME(holder.pName);
        // The copy was made before this point because the holder is finished here. Handing out
        // holder.pName itself would leave the caller with the name of a destroyed holder.
        FilNameDestroy(&holder);
        return pCopy;
    };
    g_engHooks.pfnPrnPrintComments = PrnPrintComments;
    g_engHooks.pfnPrnAddBookmark = PrnAddBookmark;
    g_engHooks.pfnPrnBeginLink = PrnBeginLink;
    g_engHooks.pfnPrnEndLink = PrnEndLink;
    g_engHooks.pfnFrmEndDeferredUpdate = FrmEndDeferredUpdate;
    g_engHooks.pfnObjPasteCommand = ObjPasteCommand;
    g_engHooks.pfnBoxDropRefused = BoxDropRefused;
    g_engHooks.pfnBoxCountSelected = BoxCountSelected;
    g_engHooks.pfnBoxNumberAtCursor = BoxNumberAtCursor;
    g_engHooks.pfnBoxPlaceAtDropPoint = BoxPlaceAtDropPoint;
    g_engHooks.pfnFilHolderReplaceName = FilHolderReplaceName;
    g_engHooks.pfnPrfClearAdapterMade = PrfClearAdapterMade;
    g_engHooks.pfnPrfClearWordSkipped = PrfClearWordSkipped;
    g_engHooks.pfnFrmHasCurrentWindow = [] { return BOOL(FrmCurDocWndInfo() != nullptr); };
    // Switches the current window's record into or out of web view. It keeps three places in step:
    // the mode bit in the engine's document, the format and view mode in the window record, and
    // the remembered view mode in the document's web settings. Without a current window none of
    // them is touched, not even the engine's bit.
    g_engHooks.pfnFrmWebViewRecord = [](BOOL fOn) {
        DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        if (pInfo == nullptr)
            return;
        if (fOn) {
            if (CWebDocSettings* pSettings = WebGetDocInternetSettings(1); pSettings != nullptr) {
                // This must come before viewMode is set to 0 below, or the mode to return to would
                // be lost. It is kept in a byte, so a mode has to be below 256 to come back
                // unchanged. The flag set with it marks the byte as valid, since a stored 0 may be
                // a real mode.
                pSettings->m_bDisplayMode = BYTE(pInfo->viewMode);
                pSettings->m_fDisplayModeKept = TRUE;
            }
            // This is done whether or not web settings were obtained. Without settings web view
            // still starts, but the earlier view mode is not remembered.
            g_eng.doc.bDocMode |= kEngDocModeWeb;
            pInfo->fileFormat = kFileFormatWebView;
            pInfo->viewMode = 0;
        } else {
            // The complement is formed at DWORD width, so the web bit alone is cleared and the
            // other document modes stay as they were.
            g_eng.doc.bDocMode &= ~DWORD(kEngDocModeWeb);
            const CWebDocSettings* pSettings = WebGetDocInternetSettings(0);
            // Without settings the window goes back to the plain file format. The settings are
            // asked for with 0 here and with 1 on the way in, and in both places the result is
            // tested for null.
            pInfo->fileFormat = pSettings != nullptr ? pSettings->m_wPageWord : kDspPlainFileFormat;
            // The way back for the mode saved on entry. If the window was in mode 2, entering
            // stored 2 with the flag and set viewMode to 0, and leaving puts 2 back. With no
            // settings or no saved mode, the program's default view is used instead.
            pInfo->viewMode = pSettings != nullptr && pSettings->m_fDisplayModeKept ? pSettings->m_bDisplayMode
                                                                                   : g_appDisplaySettings.wDefaultView;
            // The last step, so the reset is given a record that already holds the restored format
            // and view mode.
            WebResetDocState(pInfo);
        }
    };
    g_engHooks.pfnStyNotifyViewChange = StyNotifyViewChange;
    g_engHooks.pfnBoxReleaseCaches = BoxReleaseCaches;
    // The flag is passed with the value it already holds, so the ruler is not switched. What is
    // wanted is the pass through FrmSetDocWndFlag, not a new value; with no current window nothing
    // is done.
    g_engHooks.pfnFrmRulerFlagRefresh = [] {
        if (DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr)
            FrmSetDocWndFlag(pInfo, pInfo->rulerShown);
    };
    // box drawing: the box engine's drawing and steps that the display's table cells, page boxes,
    // box cache, zoom and shape text call up to, the look-ups the engine's line styles call up to,
    // and the current document window's view the zoom acts on.
    g_engHooks.pfnBoxDrawStyledLine = BoxDrawStyledLine;
    g_engHooks.pfnBoxDrawSolidFill = BoxDrawSolidFill;
    g_engHooks.pfnBoxDrawFillRecordSolid = BoxDrawFillRecordSolid;
    // The source of the look-up is fixed as the document's named packets. Callers through this
    // slot choose the name, its length and the type, but not where the search is made.
    g_engHooks.pfnFilLookupNamedPacket = [](SHORT nLength, LPCWSTR16 pwzName, BYTE bType) {
        return FilLookupNamedPacket(nLength, pwzName, bType, kFilNamedFromDocument);
    };
    g_engHooks.pfnStyLineStyleFromLibrary = StyLineStyleFromLibrary;
    g_engHooks.pfnBoxInTable = BoxInTable;
    g_engHooks.pfnBoxLinkContent = BoxLinkContent;
    g_engHooks.pfnBoxOfOtherContext = BoxOfOtherContext;
    g_engHooks.pfnBoxMarkOnPage = BoxMarkOnPage;
    g_engHooks.pfnBoxWantsPrepare = BoxWantsPrepare;
    g_engHooks.pfnBoxPrepare = BoxPrepare;
    g_engHooks.pfnBoxRegisterNew = BoxRegisterNew;
    g_engHooks.pfnBoxRemovedFlowBox = BoxRemovedFlowBox;
    g_engHooks.pfnBoxLoadContent = BoxLoadContent;
    g_engHooks.pfnBoxDrawPlaceholder = BoxDrawPlaceholder;
    g_engHooks.pfnBoxClearOverlapMarks = BoxClearOverlapMarks;
    g_engHooks.pfnBoxMarkOverlaps = BoxMarkOverlaps;
    g_engHooks.pfnBoxDrawContent = BoxDrawContent;
    g_engHooks.pfnBoxDrawAroundCache = BoxDrawAroundCache;
    g_engHooks.pfnBoxCaptureRect = BoxCaptureRect;
    g_engHooks.pfnBoxCacheDrawStarts = BoxCacheDrawStarts;
    g_engHooks.pfnBoxScreenShowing = BoxScreenShowing;
    g_engHooks.pfnBoxStructZoomChanged = BoxStructZoomChanged;
    g_engHooks.pfnBoxShapeObject = BoxShapeObject;
    g_engHooks.pfnBoxEditedShape = BoxEditedShape;
    // This is the view held by the current window's record, whereas pfnCurrentView answers
    // g_dsp.pView. The two can differ while another view, such as a printer's, is set as current,
    // so the zoom must use this one. Null means that there is no window or that it has no view.
    g_engHooks.pfnFrmCurrentWindowView = []() -> VIEWSTATE* {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        return pInfo != nullptr ? pInfo->view : nullptr;
    };
    // The document window's calls up (docwnd/uphooks.h).
    // The box records' group: the box engine, the file layer and the SGML layer answer the
    // engine's line wrap, code deletion and formatting support.
    g_engHooks.pfnBoxPageBoxes = BoxPageBoxes;
    g_engHooks.pfnBoxQuickCodeHandler = BoxQuickCodeHandler;
    g_engHooks.pfnBoxCurrentRecordFlags = BoxCurrentRecordFlags;
    g_engHooks.pfnBoxCurrentGraphicsState = BoxCurrentGraphicsState;
    g_engHooks.pfnBoxEditedGraphicsLink = BoxEditedGraphicsLink;
    g_engHooks.pfnBoxCodeHasLinkTarget = BoxCodeHasLinkTarget;
    g_engHooks.pfnBoxStateAllowsUnregister = BoxStateAllowsUnregister;
    g_engHooks.pfnBoxUnregisterAtCursor = BoxUnregisterAtCursor;
    g_engHooks.pfnBoxRegisterAtCursor = BoxRegisterAtCursor;
    g_engHooks.pfnFilForgetCreatedFile = FilForgetCreatedFile;
    g_engHooks.pfnWebRemoveApplet = WebRemoveApplet;
    g_engHooks.pfnSgmlReportDeletedStructure = SgmReportDeletedStructure;
    g_engHooks.pfnSgmlReportDeletedText = SgmReportDeletedText;
    g_engHooks.pfnTblEditorMode = TblEditorMode;
    g_engHooks.pfnBoxGetRefAtCursor = BoxGetRefAtCursor;
    g_engHooks.pfnBoxRecordFree = BoxRecordFree;
    g_engHooks.pfnBoxPlaceByRule = BoxPlaceByRule;
    g_engHooks.pfnBoxDeferPlacement = BoxDeferPlacement;
    g_engHooks.pfnBoxPlacementDone = BoxPlacementDone;
    // The entry is copied by value, so the caller's copy may go away at once. There is a single
    // place for it in g_boxEdit: keeping a second entry overwrites the first. pEntry must not be
    // null.
    g_engHooks.pfnBoxKeepPlacement = [](const BOXPLACEENTRY* pEntry) { g_boxEdit.place = *pEntry; };
    g_engHooks.pfnBoxHandLineFigures = BoxHandLineFigures;
    g_engHooks.pfnBoxFillPlacementAttrs = BoxFillPlacementAttrs;
    g_engHooks.pfnBoxFillPageRecordAttrs = BoxFillPageRecordAttrs;
    g_engHooks.pfnBoxEnsureBlockLists = BoxEnsureBlockLists;
    g_engHooks.pfnBoxRegenerateShapeGraphic = BoxRegenerateShapeGraphic;
    g_engHooks.pfnSgmlTreeNoteBox = SgmTreeNoteBox;
    g_engHooks.pfnFilDocumentName = FilDocumentName;
    g_engHooks.pfnTblCellDateFormat = TblCellDateFormat;
    g_engHooks.pfnBoxRegisterAttrPacket = BoxRegisterAttrPacket;
    g_engHooks.pfnBoxFilesDiffer = BoxFilesDiffer;
    g_engHooks.pfnRefAcceptImportedPacket = RefAcceptImportedPacket;
    g_engHooks.pfnRefFindEqualPacket = RefFindEqualPacket;
    g_engHooks.pfnObjImportObjectPacket = ObjImportObjectPacket;
    // Its units from balloons to ime.
    g_wndUpHooks.pfnAppErrorSet = [](int nClass, int nCode, DWORD dwStyle) {
        return AppErrorSet(g_pAppErrorReport, nClass, nCode, dwStyle);
    };
    // The document window's record mostly takes routines as they are. Those that need a fixed
    // argument, a null test or a look at a global go through a lambda.
    g_wndUpHooks.pfnFrmPreviewActive = FrmPreviewActive;
    g_wndUpHooks.pfnFrmDdeCallActive = FrmDdeCallActive;
    g_wndUpHooks.pfnFrmSyncPaneDocument = FrmSyncPaneDocument;
    g_wndUpHooks.pfnFrmFloatingTabRow = FrmFloatingTabRow;
    g_wndUpHooks.pfnEdtOpenUndoStep = EdtOpenUndoStep;
    g_wndUpHooks.pfnObjClipFileForWrite = ObjClipFileForWrite;
    g_wndUpHooks.pfnObjClipDragging = ObjClipDragging;
    g_wndUpHooks.pfnObjClipHandOver = ObjClipHandOver;
    g_wndUpHooks.pfnEdtOpenClipForRead = EdtOpenClipForRead;
    g_wndUpHooks.pfnFrmDocWndIsSpecial = FrmDocWndIsSpecial;
    g_wndUpHooks.pfnFrmTableCornerState = FrmTableCornerState;
    g_wndUpHooks.pfnGfxShapeHandleAt = GfxShapeHandleAt;
    g_wndUpHooks.pfnEdtUndoTopStepNumber = EdtUndoTopStepNumber;
    g_wndUpHooks.pfnEdtUndoTopStep = EdtUndoTopStep;
    g_wndUpHooks.pfnEdtSetCommandMark = EdtSetCommandMark;
    // Raise and lower form a pair, as do pfnEdtRefreshHold and pfnEdtRefreshRelease below. A
    // window routine that calls the first of a pair has to reach the second on each way out, early
    // returns included.
    g_wndUpHooks.pfnEdtNestClass8Raise = EdtNestClass8Raise;
    g_wndUpHooks.pfnEdtNestClass8Lower = EdtNestClass8Lower;
    g_wndUpHooks.pfnEdtGoToDropMarker = EdtGoToDropMarker;
    g_wndUpHooks.pfnEdtUpdateDropMarker = EdtUpdateDropMarker;
    g_wndUpHooks.pfnEdtRefreshHold = EdtRefreshHold;
    g_wndUpHooks.pfnEdtRefreshRelease = EdtRefreshRelease;
    g_wndUpHooks.pfnTblSelectedTools = TblSelectedTools;
    // These two hand out the window record itself, not a copy, and either can be null. Callers
    // need the same null test that the lambdas above make before reading a field.
    g_wndUpHooks.pfnCurDocWndInfo = FrmCurDocWndInfo;
    g_wndUpHooks.pfnGetDocWndInfo = FrmGetDocWndInfo;
    g_wndUpHooks.pfnCmdLeaveSubdocState = CmdLeaveSubdocState;
    g_wndUpHooks.pfnTblCellAtPoint = TblCellAtPoint;
    g_wndUpHooks.pfnEdtDeselectForCommand = EdtDeselectForCommand;
    g_wndUpHooks.pfnDlgStylesEditorActive = DlgStylesEditorActive;
    // Both text and caption come as ready strings here, while the engine's pfnMessageBoxText names
    // its text by number. The record is zeroed first and must last until DlgMsgBoxShow returns.
    g_wndUpHooks.pfnDlgMessageBox = [](LPCSTR pszText, LPCSTR pszCaption, UINT uStyle) {
        DLGMSGBOX box{};
        DlgMsgBoxInitTextCaption(&box, pszText, pszCaption, uStyle, nullptr);
        return DlgMsgBoxShow(&box);
    };
    g_wndUpHooks.pfnCmdSetTitleSuffix = CmdSetTitleSuffix;
    g_wndUpHooks.pfnEdtTitleUpdateMode = EdtTitleUpdateMode;
    g_wndUpHooks.pfnBarShowContextBar = BarShowContextBar;
    g_wndUpHooks.pfnDlgRunCommentInfoDlg = DlgRunCommentInfoDlg;
    g_wndUpHooks.pfnGfxRunBoxDialog = GfxRunBoxDialog;
    g_wndUpHooks.pfnGfxHideSelectionHandles = GfxHideSelectionHandles;
    g_wndUpHooks.pfnTblFormulaBarShown = TblFormulaBarShown;
    g_wndUpHooks.pfnGfxAddBoxToSelection = GfxAddBoxToSelection;
    g_wndUpHooks.pfnGfxSelectBoxAt = GfxSelectBoxAt;
    g_wndUpHooks.pfnGfxEndImageEditMode = GfxEndImageEditMode;
    g_wndUpHooks.pfnFrmDragFeedbackEnded = FrmDragFeedbackEnded;
    g_wndUpHooks.pfnFrmDragTipWindow = FrmDragTipWindow;
    g_wndUpHooks.pfnFrmDragTipClose = FrmDragTipClose;
    g_wndUpHooks.pfnGfxBoxEditing = GfxBoxEditing;
    g_wndUpHooks.pfnGfxBoxEditorTakesFormat = GfxBoxEditorTakesFormat;
    g_wndUpHooks.pfnGfxBoxEditDropped = GfxBoxEditDropped;
    g_wndUpHooks.pfnGfxEndBoxDrag = GfxEndBoxDrag;
    g_wndUpHooks.pfnGfxDragOutline = GfxDragOutline;
    g_wndUpHooks.pfnGfxSnapDropToPage = GfxSnapDropToPage;
    g_wndUpHooks.pfnGfxSelectBoxByNumber = GfxSelectBoxByNumber;
    g_wndUpHooks.pfnAppEndLineEdit = AppEndLineEdit;
    g_wndUpHooks.pfnObjRenderClipAs = ObjRenderClipAs;
    // The number becomes the message's one argument and the style is fixed at 0. It is passed as a
    // LONG, so the caller does not format it.
    g_wndUpHooks.pfnAppErrorSetWithNumber = [](int nClass, int nCode, LONG lNumber) {
        return AppErrorSetWithArgs(g_pAppErrorReport, nClass, nCode, 0, {AppErrArgNumber(lNumber)});
    };
    // Runs a product command from the window without disturbing a command already under way: the
    // state is saved, the command run, the state put back. The commands floor's
    // pfnExecProductCommand does none of this, so the two slots are not interchangeable.
    g_wndUpHooks.pfnRunProductCommand = [](CQMToken* pToken) {
        APPCMDSTATE state{};
        // The saved state sits on this call's own stack, so a command that comes back through the
        // slot saves and restores its own copy, and nested runs unwind in the right order.
        AppSaveCommandState(&state);
        // The result is held in a variable because the restore has to come between the command and
        // the return.
        const int nResult = TokExecProductCommand(pToken);
        AppRestoreCommandState(&state);
        return nResult;
    };
    // The window supplies the handler alone; the other two arguments are fixed at 0 and null. A
    // handler registered here is taken off through the unregister slot below.
    g_wndUpHooks.pfnAppRegisterTaskCallback = [](int (*pfnHandler)(CQMToken* pToken)) {
        return AppRegisterTaskCallback(pfnHandler, 0, nullptr);
    };
    g_wndUpHooks.pfnAppUnregisterTaskCallback = AppUnregisterTaskCallback;
    g_wndUpHooks.pfnFrmGroupShowFlag = FrmGroupShowFlag;
    g_wndUpHooks.pfnFrmReviewPane = FrmReviewPane;
    g_wndUpHooks.pfnFrmIndicatorsShown = FrmIndicatorsShown;
    g_wndUpHooks.pfnFrmIndicatorsBarFirst = FrmIndicatorsBarFirst;
    g_wndUpHooks.pfnFrmShowIndicators = FrmShowIndicators;
    g_wndUpHooks.pfnFrmObjectListRegister = FrmObjectListRegister;
    g_wndUpHooks.pfnFrmNotifyDockedBars = FrmNotifyDockedBars;
    g_wndUpHooks.pfnFrmPropertyBarRefresh = FrmPropertyBarRefresh;
    g_wndUpHooks.pfnFrmRulerBand = FrmRulerBand;
    g_wndUpHooks.pfnFrmRulerFeedbackActive = FrmRulerFeedbackActive;
    g_wndUpHooks.pfnFrmRulerFeedbackErase = FrmRulerFeedbackErase;
    g_wndUpHooks.pfnFrmRulerFeedbackRedraw = FrmRulerFeedbackRedraw;
    g_wndUpHooks.pfnFrmRulerShown = FrmRulerShown;
    g_wndUpHooks.pfnFrmShowRuler = FrmShowRuler;
    g_wndUpHooks.pfnFrmShowScrollBars = FrmShowScrollBars;
    // Only the existence of a top mapped menu is reported. The menu itself stays with core/, and
    // the window acts on it through the two slots that follow.
    g_wndUpHooks.pfnAppMappedMenuOpen = [] { return BOOL(AppTopMappedMenu() != nullptr); };
    g_wndUpHooks.pfnAppMappedMenuCommand = AppMappedMenuCommand;
    g_wndUpHooks.pfnAppPopMappedMenu = AppPopMappedMenu;
    g_wndUpHooks.pfnAppDropFiles = AppDropFiles;
    g_wndUpHooks.pfnQMCharSetRecipient = QMCharSetRecipient;
    g_wndUpHooks.pfnFrmShowDocTabBar = FrmShowDocTabBar;
    g_wndUpHooks.pfnFrmInPlaceItemWindow = FrmInPlaceItemWindow;
    g_wndUpHooks.pfnFrmDocFocusNotice = FrmDocFocusNotice;
    g_wndUpHooks.pfnFrmDockedBarsFocus = FrmDockedBarsFocus;
    g_wndUpHooks.pfnFrmPreviewRedraw = FrmPreviewRedraw;
    g_wndUpHooks.pfnFrmOpenDocumentFrame = FrmOpenDocumentFrame;
    g_wndUpHooks.pfnGfxEraseBoxFrame = GfxEraseBoxFrame;
    g_wndUpHooks.pfnGfxPaintSelectionHandles = GfxPaintSelectionHandles;
    g_wndUpHooks.pfnCmdSetSubdocTitle = CmdSetSubdocTitle;
    g_wndUpHooks.pfnFnoteLeaveNote = FnoteLeaveNote;
    g_wndUpHooks.pfnSysLoadHelpLibrary = [] { return SysLoadFeatureLibrary(0, kSysFeatureHelp, 0, 0); };
    g_wndUpHooks.pfnObjSoundClipAction = ObjSoundClipAction;
    g_wndUpHooks.pfnFrmActivateDocFrame = FrmActivateDocFrame;
    g_wndUpHooks.pfnFrmIndicatorsAvailable = FrmIndicatorsAvailable;
    g_wndUpHooks.pfnFrmPrintPreviewWindow = FrmPrintPreviewWindow;
    // TRUE only when the formula bar is the first of the window's feature bars. With a different
    // bar first and the formula bar behind it the answer is FALSE, as it is when the window has no
    // feature bar.
    g_wndUpHooks.pfnFrmFormulaBarFirst = [](HWND hWnd) {
        const FEATUREBAR* pBar = FrmFirstFeatureBar(hWnd);
        return BOOL(pBar != nullptr && pBar->wBarId == kTblFormulaBarId);
    };
    g_wndUpHooks.pfnFrmTableToolsDialogOpen = FrmTableToolsDialogOpen;
    g_wndUpHooks.pfnGfxAppendBoxChoiceItems = GfxAppendBoxChoiceItems;
    g_wndUpHooks.pfnGfxContextCommand = GfxContextCommand;
    g_wndUpHooks.pfnGfxEditedBoxFrame = GfxEditedBoxFrame;
    g_wndUpHooks.pfnGfxLineEditPartAt = GfxLineEditPartAt;
    g_wndUpHooks.pfnGfxLinePendingChange = GfxLinePendingChange;
    g_wndUpHooks.pfnGfxSelectLineByNumber = GfxSelectLineByNumber;
    g_wndUpHooks.pfnGfxTrackContextMenu = GfxTrackContextMenu;
    g_wndUpHooks.pfnEdtGetCurrentBoxNumber = EdtGetCurrentBoxNumber;
    // The handle is read when asked for, so a tool window opened after start-up is found. A null
    // answer means there is none at that moment.
    g_wndUpHooks.pfnGfxToolWindow = [] { return g_hGfxToolWindow; };
    g_wndUpHooks.pfnTblToolsBarRelease = TblToolsBarRelease;
    g_wndUpHooks.pfnPrfAsYouGoAllows = PrfAsYouGoAllows;
    g_wndUpHooks.pfnPrfContextAction = PrfContextAction;
    g_wndUpHooks.pfnPrfContextMenuAt = PrfContextMenuAt;
    g_wndUpHooks.pfnPrfMenuClosed = PrfMenuClosed;
    g_wndUpHooks.pfnPrfPointerMoved = PrfPointerMoved;
    // The window's units from keyboard to zoomdrag.
    g_wndUpHooks.pfnQueryEnvValue = EngQueryEnvValue;
    g_wndUpHooks.pfnSgcHasElementList = SgcHasElementList;
    g_wndUpHooks.pfnSgcElementName = SgcElementName;
    g_wndUpHooks.pfnSgcFillElementPopup = SgcFillElementPopup;
    g_wndUpHooks.pfnPumpMessages = EngPumpMessages;
    // A plain look at the flag. Creating and closing the status box are separate slots below, and
    // this one does not stop them; the caller has to ask first.
    g_wndUpHooks.pfnStatusBoxesOff = [] { return g_dlgStatusSeams.fBoxesOff; };
    g_wndUpHooks.pfnCreateStatusBox = DlgCreateStatusBox;
    g_wndUpHooks.pfnCloseStatusBox = DlgCloseStatusBox;
    g_wndUpHooks.pfnStatusCallback = ObjStatusCallback;
    g_wndUpHooks.pfnMrgInsertFieldCode = MrgInsertFieldCode;
    g_wndUpHooks.pfnBarCodeDialog = [] {
        CBarCodeDlg dlg;
        return dlg.DoModal();
    };
    // TRUE means that web settings were obtained and hold no image name yet. FALSE covers two
    // cases, no settings and a name already present, so a caller that loads a background only
    // after TRUE has settings at hand and does not replace an image.
    g_wndUpHooks.pfnWebBackgroundWanted = [] {
        const CWebDocSettings* pSettings = WebGetDocInternetSettings(1);
        return BOOL(pSettings != nullptr && pSettings->m_strImageName.empty());
    };
    // The settings are fetched again at this call and not carried over from the question above, so
    // the background goes to the document that is current now.
    g_wndUpHooks.pfnWebLoadBackground = [](LPCSTR pszName, COLORREF rgbBackground) {
        WebLoadBackgroundImage(WebGetDocInternetSettings(1), pszName, rgbBackground);
    };
    g_wndUpHooks.pfnAsYouGoHold = PrfAsYouGoHold;
    g_wndUpHooks.pfnCreateDocTabBar = FrmCreateDocTabBar;
    g_wndUpHooks.pfnDescribeTextCodeWide = RvcDescribeTextCodeWide;
    g_wndUpHooks.pfnSelectOn = CmdSelectOn;
    g_wndUpHooks.pfnCloseGfxToolWindow = GfxCloseToolWindow;
    g_wndUpHooks.pfnFreezeMarkRepaint = AppFreezeMarkRepaint;
    g_wndUpHooks.pfnRefreshDocWindow = AppRefreshDocWindow;
    g_wndUpHooks.pfnPaneScrollBar = FrmPaneScrollBar;
    g_wndUpHooks.pfnRulerScrollTo = FrmRulerScrollTo;
    g_wndUpHooks.pfnGfxScrollDragFeedback = GfxScrollDragFeedback;
    g_wndUpHooks.pfnGfxDrawPendingHandles = GfxDrawPendingHandles;
    g_wndUpHooks.pfnGfxRedrawBoxFrame = GfxRedrawBoxFrame;
    g_wndUpHooks.pfnGfxDrawBoxHandles = GfxDrawBoxHandles;
    g_wndUpHooks.pfnVBarShown = FrmVBarShown;
    g_wndUpHooks.pfnRecalcDocFrame = FrmRecalcDocFrame;
    g_wndUpHooks.pfnShowRevealPane = FrmShowRevealPane;
    g_wndUpHooks.pfnDocFrameWindows = FrmDocFrameWindows;
    g_wndUpHooks.pfnBarWantsShow = FrmBarWantsShow;
    g_wndUpHooks.pfnVBarButtons = FrmVBarButtons;
    g_wndUpHooks.pfnRefreshAppBarItem = BarRefreshAppBarItem;
    g_wndUpHooks.pfnGfxEndBoxEditing = GfxEndBoxEditing;
    g_wndUpHooks.pfnEndLineEditMode = AppEndLineEditMode;
    g_wndUpHooks.pfnTblPositionQuery = TblPositionQuery;
    g_wndUpHooks.pfnTblPositionRestore = TblPositionRestore;
    g_wndUpHooks.pfnQueryCommandState = TokQueryCommandState;
    g_wndUpHooks.pfnGfxRubberBandAnchor = GfxRubberBandAnchor;
    g_wndUpHooks.pfnGfxRubberBandUpdate = GfxRubberBandUpdate;
    g_wndUpHooks.pfnGfxRubberBandRect = GfxRubberBandRect;
    g_wndUpHooks.pfnGfxRubberBandEnd = GfxRubberBandEnd;
    g_wndUpHooks.pfnFigurePaletteEnd = FigurePaletteDlgEnd;
    g_wndUpHooks.pfnGfxLeaveBoxText = GfxLeaveBoxText;
    g_wndUpHooks.pfnGfxReturnToBoxText = GfxReturnToBoxText;
    g_wndUpHooks.pfnGfxEndShapeDrawMode = GfxEndShapeDrawMode;
    g_wndUpHooks.pfnAssistantZoomNotice = FrmAssistantZoomNotice;
    g_wndUpHooks.pfnDisplayMode = FrmDisplayMode;
    g_wndUpHooks.pfnIsSpecialDocument = FrmIsSpecialDocument;
    g_wndUpHooks.pfnScrollRectIntoView = FrmScrollRectIntoView;
    g_wndUpHooks.pfnUpdateBarControls = FrmUpdateBarControls;
    g_wndUpHooks.pfnCancelPreviewDrag = FrmCancelPreviewDrag;
    g_wndUpHooks.pfnUndoBackTo = EngUndoBackTo;
    g_wndUpHooks.pfnEndRulerDrag = FrmEndRulerDrag;
    g_wndUpHooks.pfnReviewBarMnemonic = FrmReviewBarMnemonic;
    g_wndUpHooks.pfnRefreshLockKeys = FrmRefreshLockKeys;
    g_wndUpHooks.pfnGfxBoxEditorTakesKey = GfxBoxEditorTakesKey;
    g_wndUpHooks.pfnGfxShiftRefreshesCursor = GfxShiftRefreshesCursor;
    g_wndUpHooks.pfnTblActiveTool = TblActiveTool;
    // One of the few slots here answered by a window routine, VwFlushTypedChars, so the call goes
    // out through the record and comes back to the same floor.
    g_wndUpHooks.pfnFlushTypedChars = VwFlushTypedChars;
    g_wndUpHooks.pfnBarOfferChar = BarOfferChar;
    g_wndUpHooks.pfnBarKeyToBars = BarKeyToBars;
    g_wndUpHooks.pfnBarAddTypedCharacter = BarAddTypedCharacter;
    g_wndUpHooks.pfnPrfAskRecheck = PrfAskRecheck;
    g_wndUpHooks.pfnCharsetForLocale = AppCharsetForLocale;
    g_wndUpHooks.pfnSetKeyboardCodePage = AppSetKeyboardCodePage;
    g_wndUpHooks.pfnTblQfCellRecord = TblQfCellRecord;
    g_wndUpHooks.pfnTblQfWriteCellRecord = TblQfWriteCellRecord;
    g_wndUpHooks.pfnTblQfSelectionIsOneBlock = TblQfSelectionIsOneBlock;
    g_wndUpHooks.pfnTblQfStructureAvailable = TblQfStructureAvailable;
    g_wndUpHooks.pfnTblQfReadStructure = TblQfReadStructure;
    g_wndUpHooks.pfnTblQfWriteStructure = TblQfWriteStructure;
    g_wndUpHooks.pfnTblGetSelectedCellRange = TblGetSelectedCellRange;
    g_wndUpHooks.pfnStyIsDocumentStyle = StyIsDocumentStyle;
    g_wndUpHooks.pfnStyIdOfName = StyIdOfName;
    g_wndUpHooks.pfnStyNameOfId = StyNameOfId;
    g_wndUpHooks.pfnStyCurrentParagraphStyle = StyCurrentParagraphStyle;
    g_wndUpHooks.pfnStyCurrentCharacterStyle = StyCurrentCharacterStyle;
    g_wndUpHooks.pfnStyQuickFormatLink = StyQuickFormatLink;
    g_wndUpHooks.pfnGfxBoxExists = GfxBoxExists;
    g_wndUpHooks.pfnGfxBoxStyle = GfxBoxStyle;
    g_wndUpHooks.pfnEndSelection = FrmEndSelection;
    g_wndUpHooks.pfnReadingMode = FrmReadingMode;
    g_wndUpHooks.pfnRequestIdleUiUpdate = AppRequestIdleUiUpdate;
    // Freeze and thaw are a pair: a window routine that freezes has to thaw again on each way out,
    // also when it stops early.
    g_wndUpHooks.pfnFreezeWindows = AppFreezeWindows;
    g_wndUpHooks.pfnThawWindows = AppThawWindows;
    g_wndUpHooks.pfnIsDocFrame = FrmIsDocFrame;
    // This and the next few slots read a global at the moment of the call. Storing the value
    // instead would freeze what it was at connecting, before the main window and its dialogs
    // exist.
    g_wndUpHooks.pfnMdiClient = [] { return g_hWndMDIClient; };
    g_wndUpHooks.pfnFindReplaceDialog = [] { return g_hDlgFindReplace; };
    g_wndUpHooks.pfnPumpDepth = [] { return g_appLoop.wPumpDepth; };
    g_wndUpHooks.pfnHideBarsActive = [] { return g_appHideBars.fActive; };
    // TRUE while a macro plays or records, or both; other bits of wMacState do not count. The
    // inner parentheses are needed because != binds more tightly than &: without them the mask
    // would be compared with 0 first.
    g_wndUpHooks.pfnMacroRuns = [] { return BOOL((g_objSeams.wMacState & (kMacPlaying | kMacRecording)) != 0); };
    g_wndUpHooks.pfnMacTakesCancel = MacTakesCancel;
    g_wndUpHooks.pfnGfxBoxEditorExists = [] { return g_gfxKeySeams.fEditorExists; };
    g_wndUpHooks.pfnDocMapRefresh = FrmDocMapRefresh;
    g_wndUpHooks.pfnDragTipHide = FrmDragTipHide;
    g_wndUpHooks.pfnGuideApply = FrmGuideApply;
    g_wndUpHooks.pfnGuideFeedbackClose = FrmGuideFeedbackClose;
    g_wndUpHooks.pfnGfxBoxDragOutlines = GfxBoxDragOutlines;
    g_wndUpHooks.pfnGfxSelectedBoxCount = GfxSelectedBoxCount;
    g_wndUpHooks.pfnGfxSelectedBoxRect = GfxSelectedBoxRect;
    g_wndUpHooks.pfnGfxCommitBoxRect = GfxCommitBoxRect;
    g_wndUpHooks.pfnGfxEndBoxPress = GfxEndBoxPress;
    // This and pfnGfxBoxDragKind at the end of the window's slots read the same g_gfxBoxDrag
    // record: whether a press is armed, and the kind of drag. Ask both without pumping messages in
    // between if the answers are to belong together.
    g_wndUpHooks.pfnGfxBoxPressArmed = [] { return g_gfxBoxDrag.fArmed; };
    g_wndUpHooks.pfnPrfFindInSelectionAsked = PrfFindInSelectionAsked;
    g_wndUpHooks.pfnHighlightAfterMouseSelect = EdtHighlightAfterMouseSelect;
    g_wndUpHooks.pfnTblFormulaFeature = TblFormulaFeature;
    g_wndUpHooks.pfnTblFormulaFlags = TblFormulaFlags;
    g_wndUpHooks.pfnTblSplitBetween = TblSplitBetween;
    g_wndUpHooks.pfnTblToolFeedbackErase = TblToolFeedbackErase;
    g_wndUpHooks.pfnTblUpdatePropertyBarState = TblUpdatePropertyBarState;
    g_wndUpHooks.pfnAppMode = [] { return g_dwAppMode; };
    g_wndUpHooks.pfnHandlerOf = TokHandlerOf;
    g_wndUpHooks.pfnSelectAt = FrmSelectAt;
    g_wndUpHooks.pfnDragAutoScroll = FrmDragAutoScroll;
    g_wndUpHooks.pfnAutoscrollStart = FrmAutoscrollStart;
    g_wndUpHooks.pfnAutoscrollEnd = FrmAutoscrollEnd;
    g_wndUpHooks.pfnDragTipShow = FrmDragTipShow;
    g_wndUpHooks.pfnGuideLineExtent = FrmGuideLineExtent;
    g_wndUpHooks.pfnGuideFeedbackStart = FrmGuideFeedbackStart;
    g_wndUpHooks.pfnGuideFeedbackDraw = FrmGuideFeedbackDraw;
    g_wndUpHooks.pfnGuideFeedbackHide = FrmGuideFeedbackHide;
    g_wndUpHooks.pfnPreviewRestartTimer = FrmPreviewRestartTimer;
    g_wndUpHooks.pfnGfxBeginBoxPress = GfxBeginBoxPress;
    g_wndUpHooks.pfnGfxDragStep = GfxDragStep;
    g_wndUpHooks.pfnGfxBoxDragRuns = GfxBoxDragRuns;
    g_wndUpHooks.pfnGfxShowBoxDragOutline = GfxShowBoxDragOutline;
    g_wndUpHooks.pfnTblFormulaPointing = TblFormulaPointing;
    g_wndUpHooks.pfnTblToolFeedbackExists = TblToolFeedbackExists;
    g_wndUpHooks.pfnTblToolFeedbackDraw = TblToolFeedbackDraw;
    g_wndUpHooks.pfnLineSetCursor = AppLineSetCursor;
    // Two conditions are folded into one answer: the panel's manager exists and reports itself
    // ready. FALSE does not tell which of them failed.
    g_wndUpHooks.pfnAssistantReady = [] {
        const CVantelManager* pPanel = FrmAssistantManager();
        return BOOL(pPanel != nullptr && pPanel->ready);
    };
    // Without a manager the point is dropped. The ready flag is not looked at here, so a caller
    // for whom it matters asks pfnAssistantReady first.
    g_wndUpHooks.pfnAssistantCaptureBoxText = [](POINT pt) {
        if (CVantelManager* pPanel = FrmAssistantManager(); pPanel != nullptr)
            pPanel->CaptureBoxText(pt);
    };
    // A static member function, which is why it fits a plain slot and why no manager has to exist
    // when it is called, unlike the capture above.
    g_wndUpHooks.pfnSetPendingPosition = CVantelManager::SetPendingPosition;
    g_wndUpHooks.pfnGfxBoxDragKind = [] { return g_gfxBoxDrag.wKind; };
    // commands and small units: their calls up through the engine's and the commands floor's
    // records.
    g_engHooks.pfnIntlFormatDate = RefIntlFormatDate;
    g_engHooks.pfnIntlCurrentDate = RefIntlCurrentDate;
    g_engHooks.pfnApplyCompatibilityOption = EdtApplyCompatibilityOption;
    g_engHooks.pfnPrnMatchForm = PrnMatchForm;
    g_engHooks.pfnPrnPaperMetrics = PrnPaperMetrics;
    // last engine units
    g_engHooks.pfnPrnCheckPrinterAtLoad = PrnCheckPrinterAtLoad;
    g_engHooks.pfnPrnKeepCurrentPrinter = PrnKeepCurrentPrinter;
    g_engHooks.pfnPrnShowPrepareDialog = PrnShowPrepareDialog;
    // The application object is looked up at call time and may be missing; the answer is then
    // FALSE, that is, not run embedded. This matters for a program that connects the floors
    // without such an object.
    g_engHooks.pfnAppRunEmbedded = [] {
        const CQMApp* pApp = AppGetApp();
        return pApp != nullptr ? pApp->m_bRunEmbedded : FALSE;
    };
    g_engHooks.pfnMacState = MacState;
    g_engHooks.pfnTblApplyTokenToCells = TblApplyTokenToCells;
    g_engHooks.pfnFilCheckNamePacketA = FilCheckNamePacketA;
    g_engHooks.pfnFilCheckNamePacketB = FilCheckNamePacketB;
    g_engHooks.pfnFilIsTemplateFile = FilIsTemplateFile;
    g_engHooks.pfnFilSourceFormatCode = FilSourceFormatCode;
    // The switch is read by its index straight from the table of switches, while
    // pfnLineDCSwitchOff above asks by name. Both depend on the kSwitch constants matching the
    // order of their tables.
    g_engHooks.pfnInitialFontSwitch = [] { return g_appSwitches[kSwitchDtf].fSet; };
    g_engHooks.pfnPurgeStaleNameLinks = EngPurgeStaleNameLinks;
    g_engHooks.pfnPrfHasPendingWork = PrfHasPendingWork;
    g_engHooks.pfnPrfSetAsYouGoNeeded = PrfSetAsYouGoNeeded;
    // last formatter units: the border records, the packet counts, the refresh after an edit.
    g_engHooks.pfnBorderStyleNew = BoxBorderStyleNew;
    // The border style's load, measure, test and free, with the creation above, work on one kind
    // of record, as the three fill slots below do on another. A record obtained through one group
    // has to be freed through the free slot of that same group.
    g_engHooks.pfnBorderStyleLoad = BoxBorderStyleLoad;
    g_engHooks.pfnBorderStyleMeasure = BoxBorderStyleMeasure;
    g_engHooks.pfnBorderStyleTest = BoxBorderStyleTest;
    g_engHooks.pfnBorderStyleFree = BoxBorderStyleFree;
    g_engHooks.pfnFillNew = BoxFillNew;
    g_engHooks.pfnFillLoad = BoxFillLoad;
    g_engHooks.pfnFillFree = BoxFillFree;
    g_engHooks.pfnStyPacketCountChanged = StyTreePacketCountChanged;
    g_engHooks.pfnBookmarkLastUse = RefBookmarkLastUse;
    g_engHooks.pfnPrfNoteTextChanged = PrfNoteTextChanged;
    g_engHooks.pfnTblNoteTextChanged = TblNoteTextChanged;
    g_engHooks.pfnTblCheckEditedCell = TblCheckEditedCell;
    g_engHooks.pfnMrgAdjustCaret = MrgAdjustCaret;
    g_engHooks.pfnRulerCaretNote = FrmRulerCaretNote;
    g_engHooks.pfnDeleteDocumentFonts = DspDeleteDocumentFonts;
    g_engHooks.pfnSuiteLanguage = SysGetSuiteLanguage;
    // The general form of pfnAppEngineErrorSet: the class comes from the caller. The style is
    // fixed at 0 and the result dropped.
    g_engHooks.pfnReportError = [](int nClass, int nCode) { (void)AppErrorSet(g_pAppErrorReport, nClass, nCode, 0); };
    g_engHooks.pfnSwitchValue = AppSwitchValue;
    // The font and printer boxes are refreshed together, and only while the application bar's
    // window exists. The test is made at each call, so the engine may ask at any time, including
    // before the bar is made or after it has gone.
    g_engHooks.pfnRefreshFontBoxes = [] {
        if (BarAppBarWindow() != nullptr) {
            DspRefreshStatusBox(kStatusBoxFont);
            DspRefreshStatusBox(kStatusBoxPrinter);
        }
    };
    g_engHooks.pfnSavePrinterChoices = BarSavePrinterChoices;
    g_engHooks.pfnCurDocWnd = FrmCurDocWnd;
    // Without a printer the answer is false, and the face and size are left as the caller set
    // them. The null test comes first, so the member function is not called on a null object.
    g_engHooks.pfnPrinterDefaultFont = [](CPrinterObject* pPrinter, int nKind, std::string* pstrFace, float* pfPoints) {
        return pPrinter != nullptr && pPrinter->StoredDefaultFont(nKind, pstrFace, pfPoints);
    };
    g_cmdAppHooks.pfnSetupRevealCodesFont = DspSetupRevealCodesFont;
    g_cmdAppHooks.pfnResumeCreateDialog = DlgRunResumeCreate;
    g_cmdAppHooks.pfnShowDelayCodesBar = FrmShowDelayCodesBar;
    g_ofobHooks.pfnRunFileDialog = FilRunBrokerDialog;
    // The two conversions are opposites, from a path to an identifier list and back, and each is
    // answered by a different module. A change in the list's form has to be made in both.
    g_ofobHooks.pfnIdListFromPath = SysIdListFromPath;
    g_ofobHooks.pfnPathFromIdList = SysNamespacePathFromIdList;
    g_shHooks.pfnFolderForId = [](int nFolder) {
        // The documents and pictures folders are made on demand: their cache fields are built.
        SYSFOLDERCACHE cache;
        // Only these two folders need the cache built first; other identifiers go to the look-up
        // with the cache as it was constructed. The cache is local to the call, so nothing is
        // remembered and each request for one of the two builds it again.
        if (nFolder == CSIDL_PERSONAL || nFolder == 39)   // 39: the pictures folder
            SysFolderCacheBuild(cache);
        return SysFolderForId(cache, nFolder);
    };
    // A document's fonts on the printer device (print/fontdoc.h): the engine's set-up of print
    // views and selection of a document's fonts, and the document window's freeing of a printer view.
    g_engHooks.pfnFreeDocumentFontLoader = FntFreeDocumentFontLoader;
    g_engHooks.pfnSetupPrintDevice = FntSetupPrintDevice;
    g_engHooks.pfnSelectDocumentFonts = FntSelectDocumentFonts;
    g_engHooks.pfnSetOrientation = FntSetOrientation;
    // The odd one out in this group: the engine's slots set up the print device and choose fonts,
    // but it is the document window that asks for a printer view to be freed, so this goes into
    // the window's record.
    g_wndUpHooks.pfnFntFreePrintView = FntFreePrintView;
}
