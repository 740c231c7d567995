#!/usr/bin/env python3
"""Tests of scripts/check-layers over small trees of their own: what it refuses, what the frozen
list lets through, and how the list only shrinks."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "check-layers")

RULES = textwrap.dedent("""\
    # ground first
    floor platform: platform
    floor engine: engine base
    floor format: format
    floor app: core
    """)


class Tree:
    """A source tree with qmc/ files given as {path: text}, the rules and an exception list."""

    def __init__(self, files, exceptions=None, rules=RULES):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        for rel, text in files.items():
            path = os.path.join(self.root, "qmc", rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        self.write("qmc/LAYERS", rules)
        if exceptions is not None:
            self.write("qmc/LAYERS.exceptions", exceptions)

    def write(self, rel, text):
        with open(os.path.join(self.root, rel), "w") as f:
            f.write(text)

    def read(self, rel):
        with open(os.path.join(self.root, rel)) as f:
            return f.read()

    def run(self, *args):
        p = subprocess.run([sys.executable, SCRIPT, "--root", self.root, *args],
                           capture_output=True, text=True)
        return p.returncode, p.stdout + p.stderr


def inc(*headers):
    return "".join(f'#include "{h}"\n' for h in headers)


class CheckTest(unittest.TestCase):
    def test_what_the_floors_allow_and_forbid(self):
        rows = [
            # name, file, its includes, expected exit code
            ("own directory", "engine/a.cpp", ["engine/b.h"], 0),
            ("same floor, other directory", "engine/a.cpp", ["base/token.h"], 0),
            ("a floor below", "format/a.cpp", ["engine/b.h", "platform/w.h"], 0),
            ("the top reaches everything", "core/a.cpp", ["format/f.h", "base/t.h"], 0),
            ("system and local headers are not checked", "engine/a.cpp", ["local.h"], 0),
            ("one floor up", "engine/a.cpp", ["format/f.h"], 1),
            ("the ground reaching up", "platform/a.h", ["base/token.h"], 1),
            ("a header, not only a source", "format/a.h", ["core/app.h"], 1),
        ]
        for name, path, headers, rc in rows:
            with self.subTest(name):
                t = Tree({path: "// x\n" + inc(*headers) + "#include <vector>\n"}, "")
                got, out = t.run()
                self.assertEqual(got, rc, out)
                if rc:
                    self.assertIn(f"qmc/{path}:2:", out, "names the file and the line")

    def test_a_unit_stands_on_its_own_floor(self):
        rules = RULES + "floor engine: core/token\n"
        rows = [
            ("the engine includes the unit moved down", "engine/a.cpp", ["core/token.h"], 0),
            ("the unit's source is on its floor too", "engine/a.cpp", ["core/token.cpp"], 0),
            ("the rest of its directory stays up", "engine/a.cpp", ["core/app.h"], 1),
            ("the unit may not include its directory's top", "core/token.cpp", ["core/app.h"], 1),
            ("the unit includes its own floor", "core/token.h", ["engine/heap.h"], 0),
            ("the top includes the unit", "core/app.cpp", ["core/token.h"], 0),
        ]
        for name, path, headers, rc in rows:
            with self.subTest(name):
                t = Tree({path: inc(*headers)}, "", rules)
                got, out = t.run()
                self.assertEqual(got, rc, out)

    def test_a_directory_no_floor_names_is_refused(self):
        t = Tree({"newdir/a.cpp": inc("engine/b.h")}, "")
        rc, out = t.run()
        self.assertEqual(rc, 2)
        self.assertIn("newdir", out)

    def test_the_frozen_list_holds_a_unit_and_only_its_directories(self):
        files = {
            "engine/glue.cpp": inc("engine/glue.h", "format/f.h"),
            "engine/glue.h": inc("core/app.h"),
            "engine/other.cpp": inc("format/f.h"),
        }
        t = Tree(files, "engine/glue: format core  # f.h, app.h\n")
        rc, out = t.run()
        self.assertEqual(rc, 1, out)
        self.assertIn("qmc/engine/other.cpp:1:", out, "a unit the list does not name fails")
        self.assertNotIn("glue", out, "the .cpp and its .h are one unit, both held")
        t.write("qmc/LAYERS.exceptions", "engine/glue: format core\nengine/other: format\n")
        self.assertEqual(t.run()[0], 0)
        t.write("qmc/LAYERS.exceptions", "engine/glue: format\nengine/other: format\n")
        rc, out = t.run()
        self.assertEqual(rc, 1, "a directory the entry does not name is not held")
        self.assertIn('"core/app.h"', out)

    def test_a_stale_entry_fails_and_prune_drops_it(self):
        files = {"engine/glue.cpp": inc("format/f.h"), "engine/clean.cpp": inc("engine/x.h")}
        header = "# frozen\n\n"
        t = Tree(files, header + "engine/glue: format core  # f.h, app.h\n"
                        "engine/clean: format  # gone\n")
        rc, out = t.run()
        self.assertEqual(rc, 1)
        self.assertIn("'engine/glue' no longer includes core", out)
        self.assertIn("'engine/clean' no longer includes format", out)
        rc, out = t.run("--prune")
        self.assertEqual(rc, 0, out)
        self.assertEqual(t.read("qmc/LAYERS.exceptions"),
                         header + f"{'engine/glue: format':<44} # f.h, app.h\n")
        self.assertEqual(t.run()[0], 0)

    def test_prune_never_adds(self):
        t = Tree({"engine/a.cpp": inc("format/f.h")}, "")
        t.run("--prune")
        self.assertEqual(t.read("qmc/LAYERS.exceptions"), "")
        self.assertEqual(t.run()[0], 1)

    def test_list_makes_an_exception_list_that_passes(self):
        files = {
            "engine/a.cpp": inc("format/f.h", "core/app.h", "format/g.h"),
            "base/t.h": inc("core/x.h"),
            "format/ok.cpp": inc("engine/b.h"),
        }
        t = Tree(files)
        rc, listing = t.run("--list")
        self.assertEqual(rc, 0)
        lines = listing.splitlines()
        self.assertEqual([l.split("#")[0].strip() for l in lines],
                         ["base/t: core", "engine/a: format core"])
        self.assertIn("f.h, g.h, app.h", lines[1])
        t.write("qmc/LAYERS.exceptions", listing)
        self.assertEqual(t.run()[0], 0)

    def test_a_unit_listed_twice_is_refused(self):
        t = Tree({"engine/a.cpp": inc("format/f.h")}, "engine/a: format\nengine/a: format\n")
        self.assertEqual(t.run()[0], 2)


if __name__ == "__main__":
    unittest.main()
