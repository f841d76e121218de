"""The soak's growth rule: a slow leak fails it, memory that climbs while
new things show and then holds does not, and a run that is new to the end
is not judged."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import battle_soak  # noqa: E402


def curve(kb_at, minutes=10, step=10):
    return [(t, kb_at(t)) for t in range(0, minutes * 60 + 1, step)]


class PlateauGrowth(unittest.TestCase):
    def test_cases(self):
        rise_then_hold = curve(lambda t: 53 * 1024 + min(t, 360) / 360 * 27 * 1024)
        cases = [
            # what, samples, first showings (game seconds), fails
            ("a leak of 1 MB a minute", curve(lambda t: 54 * 1024 + t / 60 * 1024), {"battle": 1}, True),
            ("27 MB while the level map first shows, then flat", rise_then_hold, {"map": 350}, False),
            ("the same climb with nothing new after minute 1", rise_then_hold, {"battle": 60}, False),
            ("flat from the start", curve(lambda t: 54 * 1024), {"battle": 1}, False),
        ]
        for what, samples, firsts, fails in cases:
            with self.subTest(what):
                growth, plateau = battle_soak.plateau_growth(samples, firsts)
                self.assertIsNotNone(plateau)
                self.assertEqual(growth > max(2.0, 0.05 * plateau[1] / 1024), fails, growth)

    def test_new_to_the_end_is_not_judged(self):
        growth, plateau = battle_soak.plateau_growth(curve(lambda t: 50 * 1024 + t * 100, minutes=2), {"menu": 100})
        self.assertIsNone(plateau)
        self.assertEqual(growth, 0.0)


if __name__ == "__main__":
    unittest.main()
