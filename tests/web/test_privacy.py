# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page asks nothing of any other site, sends nothing once loaded, keeps
no cookie, runs under a strict Content-Security-Policy and logs no error."""

import json
import re
import unittest

import browser

USE = {"Edit1": "7", "Edit2": "20", "Edit3": "1700", "Edit8": "1500", "Edit9": "200", "Edit10": "1200"}


def requests(driver):
    """The addresses asked over the network since the last call (data: and
    the browser's own chrome: pages reach no one)."""
    out = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            address = message["params"]["request"]["url"]
            if not address.startswith(("data:", "chrome:", "about:")):
                out.append(address)
    return out


class Privacy(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # A first visit: a browser with a new profile.
        cls.driver = browser.chromium("de-DE")
        requests(cls.driver)  # the browser's own, before the page
        browser.load(cls.driver)
        cls.origin = cls.driver.execute_script("return location.origin")
        cls.first_visit = requests(cls.driver)
        cls.console = cls.driver.get_log("browser")

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def test_loads_only_from_its_own_origin(self):
        self.assertTrue(browser.url().startswith(self.origin + "/"), self.origin)
        self.assertTrue(self.first_visit)
        self.assertEqual([u for u in self.first_visit if not u.startswith(self.origin + "/")], [])

    def test_no_request_while_in_use(self):
        # Whatever the service worker still fetched after the load has settled.
        browser.wait_service_worker(self.driver)
        requests(self.driver)
        browser.fill(self.driver, USE, ",")
        for button in ("Button1", "Button7", "CheckBox1", "Button11", "Button10", "Button1", "Button2"):
            browser.click(self.driver, button)
        browser.type_into(self.driver, "Edit1", "abc")
        browser.click(self.driver, "Button1")
        browser.click(self.driver, "errorOk")
        self.assertEqual(requests(self.driver), [])

    def test_no_cookie(self):
        self.assertEqual(self.driver.execute_script("return document.cookie"), "")
        self.assertEqual(browser.cdp(self.driver, "Network.getAllCookies")["cookies"], [])

    def test_no_console_error(self):
        self.assertEqual([e for e in self.console if e["level"] == "SEVERE"], [])

    def test_strict_content_security_policy(self):
        policy = self.driver.execute_script(
            "const m = document.querySelector('meta[http-equiv=\"Content-Security-Policy\" i]');"
            " return m ? m.content : null;")
        self.assertIsNotNone(policy)
        directives = {}
        for part in policy.split(";"):
            words = part.split()
            if words:
                directives[words[0].lower()] = [w.lower() for w in words[1:]]
        scripts = directives.get("script-src", directives.get("default-src"))
        self.assertIsNotNone(scripts, policy)
        for name, sources in directives.items():
            with self.subTest(name):
                self.assertNotIn("'unsafe-inline'", sources)
                self.assertNotIn("'unsafe-eval'", sources)
                # Nothing from another host: no address, no wildcard, no scheme.
                self.assertEqual([s for s in sources if re.match(r"(\*|https?:|[a-z0-9.-]+\.[a-z]{2,})", s)], [])
        # No script in the page itself: every script is a file.
        self.assertEqual(self.driver.execute_script(
            "return Array.from(document.scripts).filter(s => !s.src).length"), 0)
        self.assertEqual(self.driver.execute_script(
            "return Array.from(document.querySelectorAll('*')).flatMap(e => Array.from(e.attributes))"
            ".filter(a => a.name.startsWith('on')).map(a => a.name)"), [])

    def test_policy_is_in_force(self):
        # A script written into the page is refused.
        ran = self.driver.execute_script(
            "window.skarnelInline = false; const s = document.createElement('script');"
            " s.textContent = 'window.skarnelInline = true'; document.body.appendChild(s); s.remove();"
            " return window.skarnelInline;")
        self.assertFalse(ran)


if __name__ == "__main__":
    unittest.main()
