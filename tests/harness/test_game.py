# SPDX-License-Identifier: MIT
"""The game's end as a check reads it (harness/game.py), with stand-ins for the game: each way a
run may end, and whether the check fails for it."""
import contextlib
import io
import tempfile
import unittest

from harness.game import Game, GameFailed
from harness.patience import wait

# (what the stand-in does, how the check leaves it, its expected status, whether that fails).
ENDS = [
    ("runs until it is asked to end", "echo ready; exec sleep 60", "running", 0, False),
    ("ends by itself with status 0", "exit 0", "ended", 0, False),
    ("ends by itself with another status", "exit 3", "ended", 0, True),
    ("ends with the status it should", "exit 3", "ended", 3, False),
    ("crashes", "kill -SEGV $$", "ended", 0, True),
    ("aborts while it runs", "kill -ABRT $$", "ended", 0, True),
    ("a sanitizer reports, then it goes on",
     "echo 'ERROR: AddressSanitizer: heap-use-after-free' >&2; echo ready; exec sleep 60", "running", 0, True),
    ("undefined behaviour is reported", "echo 'x.cpp:3:5: runtime error: signed integer overflow' >&2; exit 0",
     "ended", 0, True),
    ("ignores the request to end", "trap '' TERM; echo ready; exec sleep 60", "running", 0, True),
]


class GameEndTest(unittest.TestCase):
    def test_each_end(self):
        for what, script, left, expected, fails in ENDS:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                output = io.StringIO()
                failed = None
                try:
                    with contextlib.redirect_stdout(output), Game("sh", ["-c", script], folder,
                                                                  expected=expected) as game:
                        if left == "ended":
                            game.process.wait(30)
                        else:
                            # Left once the stand-in has done what it does before it runs on.
                            self.assertTrue(wait(lambda: "ready" in open(game.log).read(), 30, 0.01))
                            self.assertIsNone(game.process.poll())
                except GameFailed as error:
                    failed = str(error)
                self.assertEqual(failed is not None, fails, f"{what}: {failed}")

    def test_output_is_kept(self):
        with tempfile.TemporaryDirectory() as folder:
            output = io.StringIO()
            with contextlib.redirect_stdout(output), Game("sh", ["-c", "echo said >&2; echo shown"], folder) as game:
                game.process.wait(30)
            self.assertIn("  | said\n", output.getvalue())
            self.assertIn("  | shown\n", output.getvalue())

    def test_a_failing_check_is_not_hidden(self):
        """Where the check fails already, its own failure is what reaches the caller."""
        with tempfile.TemporaryDirectory() as folder, contextlib.redirect_stdout(io.StringIO()):
            with self.assertRaises(AssertionError):
                with Game("sh", ["-c", "exit 3"], folder) as game:
                    game.process.wait(30)
                    raise AssertionError("the check's own")


if __name__ == "__main__":
    unittest.main()
