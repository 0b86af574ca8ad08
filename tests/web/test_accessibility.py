# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""axe-core finds no WCAG 2.1 A or AA fault, light and dark, wide and on a
phone; every control has the name a screen reader reads on the desktop."""

import os
import unittest

import browser

AXE = os.path.join(browser.HERE, "node_modules", "axe-core", "axe.min.js")
TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"]

# The accessible names of the fields, captions and units as a screen reader
# says them. The results stand in a group named by their heading,
# "Ergebnis:", which is said once on entering it: the desktop's "Ergebnis:
# Spannung unter Last, Volt" is the group's name and the field's.
RESULTS_HEADING = "Ergebnis:"
RESULTS = ("Edit4", "Edit5", "Edit6", "Edit7", "Edit11", "Edit12", "Edit20")
FIELD_NAMES = {
    "Edit1": "Anzahl Zellen (6 - 12)", "Edit2": "Standstrom (3 - 50), A", "Edit3": "Akkukapazität, mAh",
    "Edit4": "Spannung unter Last, Volt", "Edit5": "Eingangsleistung, Watt",
    "Edit6": "Modellgewicht bis, gr", "Edit7": "Flugdauer ca., Min.",
    "Edit8": "Spannweite, mm", "Edit9": "Tragflächentiefe, mm", "Edit10": "Modellgewicht, gr",
    "Edit11": "Tragflächeninhalt, dm²", "Edit12": "Tragflächenbelastung, gr/dm²",
    "Edit13": "Standschub, gr", "Edit14": "Flächentiefe, Tragfläche, mm",
    "Edit15": "Höhe Nasenleiste, Tragfläche, mm", "Edit16": "Höhe Endleiste, Tragfläche, mm",
    "Edit17": "Flächentiefe, Höhenleitwerk, mm", "Edit18": "Höhe Nasenleiste, Höhenleitwerk, mm",
    "Edit19": "Höhe Endleiste, Höhenleitwerk, mm", "Edit20": "EWD, Grad",
}
ADVICE = "Modell auf ebene Platte stellen und nahe am Rumpf die Abstände von der Platte zu den Flügeln messen."
DESCRIPTIONS = {"Edit15": ADVICE, "Edit16": ADVICE, "Edit18": ADVICE, "Edit19": ADVICE,
                "Edit20": "( EWD = EinstellWinkelDifferenz )"}
OTHER_NAMES = {
    "Button1": "rechnen", "Button2": "löschen",
    "Button3": "Steigklasse „spitze“ (−22 m/s) wählen", "Button4": "Steigklasse „enorm“ (−16 m/s) wählen",
    "Button5": "Steigklasse „stark“ (−13 m/s) wählen", "Button6": "Steigklasse „sehr gut“ (−9 m/s) wählen",
    "Button7": "Steigklasse „gut“ (−6 m/s) wählen", "Button8": "Steigklasse „mittel“ (−4 m/s) wählen",
    "Button9": "Steigklasse „schwach“ (−3 m/s) wählen",
    "Button10": "Elektroantrieb: Zellen, Strom und Kapazität eingeben", "Button11": "Standschub eingeben",
    "CheckBox1": "Getriebe J/N",
    "CheckBox2": "spitze, −22 m/s", "CheckBox3": "enorm, −16 m/s", "CheckBox4": "stark, −13 m/s",
    "CheckBox5": "sehr gut, −9 m/s", "CheckBox6": "gut, −6 m/s", "CheckBox7": "mittel, −4 m/s",
    "CheckBox8": "schwach, −3 m/s",
}


def axe_violations(driver):
    if not driver.execute_script("return typeof axe !== 'undefined'"):
        with open(AXE, encoding="utf-8") as f:
            driver.execute_script(f.read())
    found = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        " axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}})"
        "   .then(r => done(r.violations.map(v => v.id + ': ' + v.nodes.map(n => n.target.join(' ')).join(', '))),"
        "         e => done(['axe failed: ' + e]));", TAGS)
    return found


def ax_node(driver, element_id):
    """The accessibility tree's node of an element, as the browser computes it."""
    root = browser.cdp(driver, "DOM.getDocument", {"depth": 0})["root"]["nodeId"]
    node = browser.cdp(driver, "DOM.querySelector", {"nodeId": root, "selector": f"#{element_id}"})["nodeId"]
    if not node:
        raise AssertionError(f"no element {element_id}")
    return browser.cdp(driver, "Accessibility.getPartialAXTree", {"nodeId": node, "fetchRelatives": False})["nodes"][0]


def ax_text(node, key):
    return node.get(key, {}).get("value", "")


class Audit(unittest.TestCase):
    def audit(self, driver, shot):
        for scheme in ("light", "dark"):
            with self.subTest(scheme):
                try:
                    browser.set_dark(driver, scheme == "dark")
                    browser.load(driver)
                    browser.fill(driver, {"Edit1": "7", "Edit2": "20", "Edit3": "1700"}, ",")
                    browser.click(driver, "Button1")
                    self.assertEqual(axe_violations(driver), [])
                    browser.full_page_screenshot(driver, f"{shot}-{scheme}")
                    # The error box, open over the page.
                    browser.type_into(driver, "Edit1", "abc")
                    browser.click(driver, "Button1")
                    self.assertTrue(browser.error_box_open(driver))
                    self.assertEqual(axe_violations(driver), [])
                    browser.screenshot(driver, f"{shot}-{scheme}-error")
                finally:
                    browser.set_dark(driver, False)

    def test_wide(self):
        self.audit(browser.shared("de-DE"), "wide")

    def test_phone(self):
        self.audit(browser.shared("de-DE", phone=True), "phone-audit")

    def test_thrust_mode(self):
        driver = browser.shared("de-DE")
        browser.load(driver)
        browser.click(driver, "Button11")
        self.assertEqual(axe_violations(driver), [])


class Names(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = browser.shared("de-DE")

    def setUp(self):
        browser.load(self.driver)

    def test_fields_named_as_on_the_desktop(self):
        for mode in ("Button10", "Button11"):
            browser.click(self.driver, mode)
            for field, name in FIELD_NAMES.items():
                if browser.control(self.driver, field).is_displayed():
                    with self.subTest(field):
                        node = ax_node(self.driver, field)
                        self.assertEqual(ax_text(node, "name"), name)
                        self.assertEqual(ax_text(node, "description"), DESCRIPTIONS.get(field, ""))

    def test_results_heard_once_with_their_heading(self):
        """Wide and on the phone: each result lies in the group named by the
        results' heading, and neither its name nor, on the phone, the label
        shown above it says the heading again."""
        for phone in (False, True):
            driver = browser.shared("de-DE", phone=phone)
            browser.load(driver)
            browser.fill(driver, {"Edit1": "7", "Edit2": "20", "Edit3": "1700"}, ",")
            browser.click(driver, "Button1")
            for field in RESULTS:
                with self.subTest(field=field, phone=phone):
                    group = driver.execute_script(
                        "const g = document.getElementById(arguments[0]).closest('fieldset');"
                        " return g ? g.id : null", field)
                    self.assertIsNotNone(group)
                    self.assertEqual(ax_text(ax_node(driver, group), "name"), RESULTS_HEADING)
                    self.assertEqual(ax_text(ax_node(driver, field), "name"), FIELD_NAMES[field])
                    if phone:
                        label = driver.execute_script(
                            "const l = document.querySelector(`label.phone[for='${arguments[0]}']`);"
                            " return l && l.getClientRects().length > 0 ? l.innerText.trim() : null", field)
                        self.assertEqual(label, FIELD_NAMES[field])
            if phone:
                browser.full_page_screenshot(driver, "phone-results-de")

    def test_buttons_and_boxes_named_as_on_the_desktop(self):
        for control, name in OTHER_NAMES.items():
            with self.subTest(control):
                self.assertEqual(ax_text(ax_node(self.driver, control), "name"), name)

    def test_class_boxes_are_one_group(self):
        groups = self.driver.execute_script("""
            return Array.from({length: 7}, (_, i) => {
              const g = document.getElementById('CheckBox' + (i + 2)).closest('fieldset, [role=group]');
              return g ? (g.id || g.getAttribute('aria-labelledby') || g.tagName) : null;
            });""")
        self.assertIsNotNone(groups[0])
        self.assertEqual(set(groups), {groups[0]})


if __name__ == "__main__":
    unittest.main()
