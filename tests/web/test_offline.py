# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""After one visit the page works with no network, at every address it has:
its service worker serves every file. Proven twice over: the browser is switched offline through the
DevTools protocol, and the server that served the page is stopped."""

import unittest

import browser


class Offline(unittest.TestCase):
    def setUp(self):
        # A server and a browser of this test's own: it stops the server.
        self.server = browser.Server()
        self.addCleanup(self.server.stop)
        self.driver = browser.chromium("de-DE")
        self.addCleanup(self.driver.quit)

    def controlled(self):
        return self.driver.execute_script("return !!navigator.serviceWorker.controller")

    def test_computes_after_reload_without_network(self):
        browser.load(self.driver, self.server.url)
        browser.wait_service_worker(self.driver)
        # A worker that claims no page controls the next load of it.
        for _ in range(3):
            if self.controlled():
                break
            self.driver.refresh()
            browser.wait_ready(self.driver)
        self.assertTrue(self.controlled())

        self.server.stop()
        browser.cdp(self.driver, "Network.enable")
        browser.cdp(self.driver, "Network.emulateNetworkConditions",
                    {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.driver.refresh()
        browser.wait_ready(self.driver)
        self.assertFalse(self.driver.execute_script("return navigator.onLine"))
        browser.fill(self.driver, {"Edit1": "7", "Edit2": "20", "Edit3": "1700"}, ",")
        browser.click(self.driver, "Button1")
        self.assertEqual(browser.values(self.driver, ["Edit4", "Edit5", "Edit6", "Edit7"]),
                         {"Edit4": "7,98", "Edit5": "159,6", "Edit6": "1117,2", "Edit7": "5,1"})
        # The error box too is part of what was cached.
        browser.type_into(self.driver, "Edit1", "abc")
        browser.click(self.driver, "Button1")
        self.assertEqual(browser.control(self.driver, "errorMessage").text, "'abc' ist kein gültiger Gleitkommawert.")
        browser.click(self.driver, "errorOk")

        # Every address of the page opens it: its file's name, a query (as a
        # link or a home-screen icon may add), a fragment. Each one after a
        # page of another address, so that each is a new load.
        for address in ("index.html", "?from=home", "index.html?from=home#Edit6", "#Edit1", "index.html#Edit1"):
            with self.subTest(address):
                self.driver.execute_script("window.skarnelEarlierPage = true")
                browser.load(self.driver, self.server.url + address)
                self.assertIsNone(self.driver.execute_script("return window.skarnelEarlierPage"))
                self.assertTrue(self.controlled())
                browser.fill(self.driver, {"Edit1": "7", "Edit2": "20", "Edit3": "1700"}, ",")
                browser.click(self.driver, "Button1")
                self.assertEqual(browser.value(self.driver, "Edit6"), "1117,2")


if __name__ == "__main__":
    unittest.main()
