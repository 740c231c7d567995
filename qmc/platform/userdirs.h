// userdirs.h: where the program keeps what belongs to one user. With QUILLMARK_HOME set
// (every test sets it to a fresh folder) everything lives below that folder; otherwise the
// XDG folders are used. Each function creates its folder (mode 0700) when it is missing and
// answers its path without a trailing separator.
#pragma once

#include <string>

// Settings, the registry files among them: $QUILLMARK_HOME/config, else
// $XDG_CONFIG_HOME/quillmark, else ~/.config/quillmark.
std::string PlatUserConfigDir();
// Data the user owns (templates, backups, dictionaries): $QUILLMARK_HOME/data, else
// $XDG_DATA_HOME/quillmark, else ~/.local/share/quillmark.
std::string PlatUserDataDir();
// Locks, sockets and shared memory names that live while programs run: $QUILLMARK_HOME/run,
// else $XDG_RUNTIME_DIR/quillmark, else <temporary folder>/quillmark-run-<uid>.
std::string PlatRuntimeDir();
// Temporary files: $QUILLMARK_HOME/tmp, else $TMPDIR (or /tmp)/quillmark-<uid>.
std::string PlatTempDir();
