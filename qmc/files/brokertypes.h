// brokertypes.h: what the broker's file dialog shows, apart from its window: the entries of a
// type list and their masks, matching names against masks, and the folders and files of a
// folder as the dialog's list shows them.
#pragma once

#include <string>
#include <vector>

// One entry of a type list "name (pattern)|name (pattern)|...": the entry's whole text as the
// type box shows it, and the masks of its pattern (several separated by ';'). An entry without
// a pattern in parentheses matches every file.
struct FILDLGTYPE {
    std::string strText;
    std::vector<std::string> masks;
};

// The entries of a type list; empty entries are left out.
[[nodiscard]] std::vector<FILDLGTYPE> FilDlgParseTypes(const std::string& strList);
// The index of the entry a selected-type text names: the first whose text starts with it, else
// the first whose pattern in parentheses equals it (strSel "(*.db)"); -1 when none does.
[[nodiscard]] int FilDlgFindType(const std::vector<FILDLGTYPE>& types, const std::string& strSel);
// The first mask of the type when it names one extension ("*.txt"); empty for a type of every
// file ("*.*", "*") or without masks. The extension a save under that type gives a bare name.
[[nodiscard]] std::string FilDlgTypeExtension(const FILDLGTYPE& type);
// True when the text holds a wildcard ('*' or '?'), so that it filters rather than names.
[[nodiscard]] bool FilDlgIsPattern(const std::string& str);
// True when strName matches strMask: '*' any run of characters, '?' one character, letters
// compared without regard to ASCII case; "*.*" and "*" match every name, with or without a dot.
[[nodiscard]] bool FilDlgMatchMask(const std::string& strName, const std::string& strMask);
[[nodiscard]] bool FilDlgMatchAny(const std::string& strName, const std::vector<std::string>& masks);
// The masks of a pattern text "*.a;*.b" (blanks around each mask dropped).
[[nodiscard]] std::vector<std::string> FilDlgSplitMasks(const std::string& strPattern);

// One line of the dialog's list: ".." (the folder above), a folder, or a file.
struct FILDLGENTRY {
    std::string strName;                 // the name in its folder; ".." for the folder above
    bool fFolder = false;
};
// The list of a folder: ".." unless it is the root, its folders, then (unless fFoldersOnly) its
// files matching one of the masks; folders and files each sorted by name (ASCII case ignored,
// then byte order). Names that start with '.' are hidden. Empty (".." aside) when the folder
// cannot be read.
[[nodiscard]] std::vector<FILDLGENTRY> FilDlgListFolder(const std::string& strFolder,
                                                        const std::vector<std::string>& masks, bool fFoldersOnly);
// The text the list shows for an entry: "[name]" for a folder, ".." and file names as they are.
[[nodiscard]] std::string FilDlgEntryText(const FILDLGENTRY& entry);

// strPath made absolute against strBase (when relative) and normalised: no "." or ".."
// components, no doubled or trailing '/' (the root stays "/").
[[nodiscard]] std::string FilDlgResolvePath(const std::string& strBase, const std::string& strPath);
// The folder above strFolder (the root for the root).
[[nodiscard]] std::string FilDlgParentFolder(const std::string& strFolder);
// strFolder + "/" + strName, without doubling the root's '/'.
[[nodiscard]] std::string FilDlgJoin(const std::string& strFolder, const std::string& strName);
// The name with the extension of a default-extension pattern ("*.qmd" gives ".qmd") appended
// when its last component has none; unchanged when the pattern gives no extension.
[[nodiscard]] std::string FilDlgWithDefaultExtension(const std::string& strName, const std::string& strPattern);
