#!/usr/bin/env python3
"""gen.py: writes qmc/codes/codedesc.tbl, the rows of the code-description table, from
tools/codedesc/codedesc.rows and the command numbers of qmc/core/cmddata/commands.tbl.

    tools/codedesc/gen.py          rewrites qmc/codes/codedesc.tbl
    tools/codedesc/gen.py --check  exits 1 when the checked-in table differs from what it makes

The rows are written out of key order (the program sorts the table on its first lookup)."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ROWS = os.path.join(ROOT, "tools", "codedesc", "codedesc.rows")
COMMANDS = os.path.join(ROOT, "qmc", "core", "cmddata", "commands.tbl")
OUT = os.path.join(ROOT, "qmc", "codes", "codedesc.tbl")

# Code-key rows whose edit half is not their own key: the code-key route's own entries.
KEY_OVERRIDES = {0xFFE0: 0x801F, 0x00D6: 0x00CF, 0x01D6: 0x00D0, 0x02D6: 0x00D1,
                 0x03D6: 0x00D2, 0x04D6: 0x00D3, 0x05D6: 0x00D4, 0x48D4: 0x8B00}
LABEL = re.compile(r"^[A-Z]\d+$")


def command_numbers():
    names = {}
    with open(COMMANDS, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 3 and parts[0].startswith("0x") and parts[2] != "-":
                names.setdefault(parts[2], int(parts[0], 16))
    return names


def parse_rows():
    names = command_numbers()
    rows = []
    with open(ROWS, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            group, body = line.split(":", 1)
            group = int(group, 16)
            for item in body.split(";"):
                words = item.split()
                sub, name = int(words[0], 16), int(words[1])
                key = (0xFF00 | sub) if group == 0xFF else (sub << 8 | group)
                label, flags, edit, bykey = None, 0, 0, False
                i = 2
                while i < len(words):
                    w = words[i]
                    if LABEL.match(w):
                        label = w
                    elif w.startswith("f"):
                        flags = int(w[1:], 16)
                    elif w == "k":
                        bykey = True
                    elif w == "e":
                        i += 1
                        cmd = words[i]
                        if cmd.startswith("#"):
                            edit = int(cmd[1:], 16)
                        elif cmd in names:
                            edit = names[cmd]
                        else:
                            sys.exit(f"gen.py: {ROWS}:{n}: no command named {cmd}")
                    else:
                        sys.exit(f"gen.py: {ROWS}:{n}: cannot read '{w}' in '{item.strip()}'")
                    i += 1
                if bykey:
                    edit = KEY_OVERRIDES.get(key, key)
                rows.append((key, name, label, flags, edit))
    keys = [r[0] for r in rows]
    if len(set(keys)) != len(keys):
        sys.exit("gen.py: two rows share a key")
    return rows


def render(rows):
    # A fixed scramble of the key order: the table must not depend on being stored sorted.
    rows = sorted(rows, key=lambda r: ((r[0] * 40503) & 0xFFFF, r[0]))
    lines = ["// codedesc.tbl: the rows of the code-description table, written by tools/codedesc/gen.py",
             "// from tools/codedesc/codedesc.rows; edit those and run the script. Out of key order on",
             "// purpose: RvcFindCodeDesc sorts the table on its first lookup.",
             "// {key, name text, formatter, display flags << 16 | edit command or code key}"]
    for key, name, label, flags, edit in rows:
        fmt = f"kRvcFmt{label}" if label else "kRvcFmtNone"
        lines.append(f"{{0x{key:04X}, {name}, {fmt}, 0x{flags:04X}{edit:04X}}},")
    return "\n".join(lines) + "\n"


def main():
    text = render(parse_rows())
    if "--check" in sys.argv[1:]:
        with open(OUT, encoding="utf-8") as f:
            sys.exit(0 if f.read() == text else 1)
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
