"""The kill driver's check: it must tell a kept save from a lost or corrupt one."""
import json
import os
import tempfile
import unittest
import zlib

import kill_saves

ALWAYS = ["currency", "level"]


def blob(coins):
    return json.dumps({"currency": coins, "level": 1}).encode()


class FakeRun:
    def __init__(self, *saved, repairs=(), errors=(), announced=None):
        self.saves = [(i + 1, len(b), zlib.crc32(b)) for i, b in enumerate(saved)]
        self.repairs, self.errors = list(repairs), list(errors)
        # A save said to be on its way as the run was killed.
        self.announced = (len(saved) + 1, len(announced), zlib.crc32(announced)) if announced else None


class CheckTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        self.chain = kill_saves.Chain(self.dir)

    def tearDown(self):
        self.tmp.cleanup()

    def put(self, name, data):
        with open(os.path.join(self.dir, name), "wb") as f:
            f.write(data)

    def check(self, run):
        out = {}
        kill_saves.check(self.chain, run, ALWAYS, out)
        return out

    def test_the_file_against_the_saves_reported(self):
        a, b, c = blob(1), blob(2), blob(3)
        cases = [
            # (file, age, first word of the problem or None)
            (c, 0, None),
            (b, 1, None),
            (a, 2, "LOST"),
            (blob(4), -1, None),  # renamed into place, killed before its line
            (c[: len(c) // 2], -1, "CORRUPT"),
            (b"[1, 2]", -1, "CORRUPT"),
            (json.dumps({"currency": 9}).encode(), -1, "CORRUPT"),
            (None, None, "LOST"),
        ]
        for data, age, problem in cases:
            with self.subTest(data=data):
                self.setUp()
                if data is not None:
                    self.put("settings.json", data)
                out = self.check(FakeRun(a, b, c))
                self.assertEqual(out["age"], age)
                if problem is None:
                    self.assertEqual(out["problems"], [])
                else:
                    self.assertTrue(out["problems"] and out["problems"][0].startswith(problem), out["problems"])

    def test_a_save_on_its_way_that_repeats_an_older_one_is_kept_not_lost(self):
        # The sound switched off, on and off again: the fourth save, killed
        # before its line, holds what the second held.
        a, b, c = blob(1), blob(2), blob(3)
        self.put("settings.json", b)
        out = self.check(FakeRun(a, b, c, announced=b))
        self.assertEqual(out["age"], -1)
        self.assertEqual(out["problems"], [])
        # Without the announcement the same file is two saves behind.
        self.setUp()
        self.put("settings.json", a)
        out = self.check(FakeRun(a, b, c, announced=b))
        self.assertTrue(out["problems"][0].startswith("LOST"), out["problems"])

    def test_a_folder_the_game_never_saved_in_holds_anything(self):
        self.put("settings.json", b'{"inTutorial": []}')
        self.assertEqual(self.check(FakeRun())["problems"], [])
        os.remove(os.path.join(self.dir, "settings.json"))
        self.assertEqual(self.check(FakeRun())["problems"], [])

    def test_the_saves_add_up_over_the_runs_of_a_folder(self):
        a, b = blob(1), blob(2)
        self.put("settings.json", b)
        self.assertEqual(self.check(FakeRun(a, b))["age"], 0)
        # The next run saved nothing: the file is still its last.
        self.assertEqual(self.check(FakeRun())["age"], 0)
        self.put("settings.json", a)
        self.assertEqual(self.check(FakeRun())["age"], 1)

    def test_what_the_folder_and_the_log_must_not_show(self):
        a = blob(1)
        self.put("settings.json", a)
        self.put("settings.json.tmp.99", a[:3])
        out = self.check(FakeRun(a))
        self.assertTrue(out["midWrite"])
        self.assertEqual(out["problems"], [])
        # The next run saved, so the game's start-up should have removed it.
        out = self.check(FakeRun(a, repairs=["WARNING: settings.json: \"level\" was 0, now 1"], errors=["ERROR: x"]))
        self.assertEqual(len(out["problems"]), 3, out["problems"])
        self.put("settings.json.corrupt", b"{")
        os.remove(os.path.join(self.dir, "settings.json.tmp.99"))
        self.assertTrue(self.check(FakeRun())["problems"][0].startswith("CORRUPT"))


if __name__ == "__main__":
    unittest.main()
