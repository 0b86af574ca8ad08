# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page is drawn and can be used before its module is ready: what the
user types, ticks, presses or chooses meanwhile is not lost, but done, in
order, once the module has started. The module is held back by a server of
this test's own until the test lets it go."""

import functools
import http.server
import threading
import unittest

import browser

ELECTRIC = {"Edit1": "7", "Edit2": "20", "Edit3": "1700"}
RESULTS = ("Edit4", "Edit5", "Edit6", "Edit7")


class HeldModule:
    """Serves the built site on a free port; skarnel.wasm is answered only
    once release() is called."""

    def __init__(self):
        gate = self.gate = threading.Event()

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": "application/wasm", ".js": "text/javascript",
                              ".webmanifest": "application/manifest+json"}

            def do_GET(self):
                if self.path.split("?")[0].endswith("/skarnel.wasm"):
                    gate.wait(60)
                super().do_GET()

            def log_message(self, format, *args):  # noqa: A002 - the base class's name
                pass

        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=browser.site()))
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def release(self):
        self.gate.set()

    def stop(self):
        self.gate.set()
        self.server.shutdown()
        self.server.server_close()


def do(driver, steps):
    for step in steps:
        if step[0] == "type":
            browser.type_into(driver, step[1], step[2])
        else:
            browser.click(driver, step[1])


TYPED = [("type", name, text) for name, text in ELECTRIC.items()]


class BeforeReady(unittest.TestCase):
    def held_page(self):
        """A browser with the page open, its module held back. driver.get
        returns once the page is parsed and its scripts have run: the load
        event waits for the module."""
        server = HeldModule()
        self.addCleanup(server.stop)
        driver = browser.chromium("de-DE", load_strategy="eager")
        self.addCleanup(driver.quit)
        driver.get(server.url)
        self.assertIsNone(driver.execute_script("return document.documentElement.dataset.ready || null"))
        return server, driver

    def test_input_before_ready_is_done_once_ready(self):
        cases = (
            ("typed, then rechnen", TYPED + [("press", "Button1")]),
            ("a class chosen, thrust mode and back, then rechnen",
             TYPED + [("press", "Button3"), ("press", "Button11"), ("press", "Button10"), ("press", "Button1")]),
            ("loeschen clears what came before it, not what came after",
             TYPED + [("press", "Button1"), ("press", "Button2"), ("type", "Edit1", "8"), ("press", "Button4")]),
            ("a box ticked by hand", TYPED + [("press", "CheckBox1")]),
        )
        for name, steps in cases:
            with self.subTest(name):
                server, driver = self.held_page()
                do(driver, steps)
                # Nothing has run yet, and nothing typed is gone.
                typed = {s[1]: s[2] for s in steps if s[0] == "type"}
                self.assertEqual(browser.values(driver, typed), typed)
                self.assertEqual(set(browser.values(driver, RESULTS).values()), {""})
                server.release()
                browser.wait_ready(driver)
                after = (browser.all_fields(driver), browser.ticked(driver), browser.red(driver))
                # The same steps on a page whose module is ready.
                browser.load(driver, server.url)
                do(driver, steps)
                self.assertEqual(after, (browser.all_fields(driver), browser.ticked(driver), browser.red(driver)))
                if ("press", "Button1") == steps[-1]:
                    self.assertNotEqual(after[0]["Edit4"], "")

    def test_language_chosen_before_ready(self):
        server, driver = self.held_page()
        browser.click(driver, "choiceEnglish")
        server.release()
        browser.wait_ready(driver)
        self.assertEqual(driver.execute_script("return document.documentElement.lang"), "en")
        self.assertTrue(driver.execute_script("return document.getElementById('choiceEnglish').checked"))


if __name__ == "__main__":
    unittest.main()
