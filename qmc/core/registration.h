// registration.h: the class registrations of the Macrolex automation object and the script
// interface object under HKEY_CLASSES_ROOT.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// nRegister 1: writes the object's keys (replacing existing values) and registers its type
// library from "<program base name>.TLB" beside the program, once per process (later calls
// return at once). 0: removes the type library's registration for version 10.0 and the same
// keys, and forgets that they were written. Answers 1 either way.
int AppRegisterOleClasses(int nRegister);
// The same for the script interface object ("Quillmark.Script"), whose type library lies in the
// program's own resources.
inline constexpr char kScriptProgId[] = "Quillmark.Script.10";
inline constexpr char kScriptIndependentProgId[] = "Quillmark.Script";
int AppRegisterScriptClass(int nRegister);

class CDocTemplate;

// The icon library that must lie beside the program for the shell registration to be written.
inline constexpr char kIconLibraryName[] = "oficon100.dll";
// Texts of the open and print verbs.
inline constexpr UINT kStrOpenVerb = 7207;
inline constexpr UINT kStrPrintVerb = 7208;

// Registers the document type of pTemplate with the shell (its open, print and printto verbs and
// icon), replacing the whole key of its file-type identifier. Nothing is written without a
// template, either verb text, the program and the icon library beside it, or the template's
// file-type identifier and name. The open verb keeps its DDE form only when
// "QM10Doc\shell\open\ddeexec" is registered already.
void AppScanProgramFolder(CDocTemplate* pTemplate);
// The same for a host program at strHost, whose folder is searched for the icon library.
void AppScanFolderOf(CDocTemplate* pTemplate, const std::string& strHost);
