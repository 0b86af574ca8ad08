# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the browser tests beside this file (or the modules named on the
command line) and closes with one line of counts:

    /usr/bin/python3 tests/web/run_tests.py [test_behaviour ...]

Expects what browser.py expects in the environment (scripts/test-web.sh sets
it up)."""

import os
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import browser  # noqa: E402  pylint: disable=wrong-import-position


class TimedResult(unittest.TextTestResult):
    """Names each test's run time, so a slow one shows."""

    def startTest(self, test):
        self._started = time.monotonic()
        super().startTest(test)

    def stopTest(self, test):
        super().stopTest(test)
        self.stream.writeln(f"    ({time.monotonic() - self._started:.1f} s) {test.id()}")
        self.stream.flush()


def main(names):
    loader = unittest.TestLoader()
    if names:
        suite = unittest.TestSuite(loader.loadTestsFromName(n) for n in names)
    else:
        suite = loader.discover(HERE, pattern="test_*.py", top_level_dir=HERE)
    runner = unittest.TextTestRunner(verbosity=1, resultclass=TimedResult, stream=sys.stdout)
    try:
        result = runner.run(suite)
    finally:
        browser.quit_shared()
    # A test with failing subtests is listed once per subtest: count tests.
    # A class whose set-up failed ran none of its tests and counts once.
    failed = {id(t) for t, _ in result.failures + result.errors}
    ran_and_failed = {id(t) for t, _ in result.failures + result.errors if hasattr(t, "_testMethodName")}
    skipped = len(result.skipped)
    passed = result.testsRun - len(ran_and_failed) - skipped
    print(f"web: {passed} passed, {len(failed)} failed" + (f", {skipped} skipped" if skipped else ""))
    return 0 if result.wasSuccessful() and result.testsRun > 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
