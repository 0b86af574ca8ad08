# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The error box stays on the screen whatever was pasted: a text of 10,000
characters is quoted cut to one line, and the box fits the viewport, on a
wide screen and on a phone."""

import unittest

from selenium.webdriver.common.keys import Keys

import browser

LONG = ("1234567890" * 1000)[:9999] + "x"
MESSAGE = "'1234567890123456789012345678901\u2026' ist kein gültiger Gleitkommawert."

BOX = """
const r = document.getElementById('errorBox').getBoundingClientRect();
return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
        width: document.documentElement.clientWidth, height: innerHeight};
"""


class ErrorBox:
    PHONE = None

    def test_long_paste_quoted_cut_and_box_on_screen(self):
        driver = browser.shared("de-DE", phone=self.PHONE)
        browser.load(driver)
        origin = driver.execute_script("return location.origin")
        browser.cdp(driver, "Browser.grantPermissions",
                    {"origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        outcome = driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            " navigator.clipboard.writeText(arguments[0]).then(() => done('ok'), e => done(String(e)));", LONG)
        self.assertEqual(outcome, "ok")
        browser.control(driver, "Edit10").send_keys(Keys.CONTROL, "v")
        # The field holds the whole paste; the box quotes its start.
        self.assertEqual(browser.value(driver, "Edit10"), LONG)
        browser.click(driver, "Button1")
        self.assertTrue(browser.error_box_open(driver))
        self.assertEqual(browser.control(driver, "errorMessage").text, MESSAGE)
        box = driver.execute_script(BOX)
        self.assertGreaterEqual(min(box["left"], box["top"]), 0, box)
        self.assertLessEqual(box["right"], box["width"], box)
        self.assertLessEqual(box["bottom"], box["height"], box)
        browser.screenshot(driver, f"error-box-long-{'phone' if self.PHONE else 'wide'}")
        browser.click(driver, "errorOk")
        self.assertFalse(browser.error_box_open(driver))


class Wide(ErrorBox, unittest.TestCase):
    PHONE = False


class Phone(ErrorBox, unittest.TestCase):
    PHONE = True


if __name__ == "__main__":
    unittest.main()
