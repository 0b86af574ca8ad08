# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page does what the window does, driven by clicks and keys: whatever
reads or writes numbers with the browser's language set to German (",") and
to American English ("."), the modes, keys and the clipboard in German.

Expected texts are the modeller's figures; '#' stands for the decimal
separator of the language.
"""

import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import browser

FIELDS = [f"Edit{i}" for i in range(1, 21)]
ELECTRIC = {"Edit1": "7", "Edit2": "20", "Edit3": "1700"}

# The visible controls in the window's tab order (its layout table), the
# separators left out: they take no focus.
TAB_ORDER = ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Button1", "Edit6", "Edit7", "CheckBox1", "Button2",
             "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13",
             "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7", "CheckBox8",
             "Button3", "Button4", "Button5", "Button6", "Button7", "Button8", "Button9", "Button10", "Button11",
             "Edit14", "Edit15", "Edit16", "Edit17", "Edit18", "Edit19", "Edit20"]

# The error box's messages in the window's language: not a number, overflow.
# German as designed; English names the field.
MESSAGES = {
    "de-DE": {"Edit1": "'%s' ist kein gültiger Gleitkommawert.", "Edit2": "'%s' ist kein gültiger Gleitkommawert.",
              "overflow": "Gleitkommaüberlauf."},
    "en-US": {"Edit1": "Cells: '%s' is not a number.", "Edit2": "Static current: '%s' is not a number.",
              "overflow": "Model weight: '1E400' is too large."},
}
# The stops of the menu above the window, which the keyboard reaches first:
# the chosen language, the chosen units, the guide, the About box.
MENU_STOPS = ["choiceGerman", "choiceMetric", "choiceNiCd", "openGuide", "openAbout"]


class Page:
    """A fresh page for each test, in the browser of the class's language."""

    LANG = None

    @classmethod
    def setUpClass(cls):
        cls.driver = browser.shared(cls.LANG)
        cls.sep = browser.SEPARATOR[cls.LANG]

    def setUp(self):
        browser.load(self.driver)

    def texts(self, expected):
        return {name: text.replace("#", self.sep) for name, text in expected.items()}

    def run_example(self, clicks_before, inputs, expected):
        for name in clicks_before:
            browser.click(self.driver, name)
        browser.fill(self.driver, inputs, self.sep)
        browser.click(self.driver, "Button1")
        self.assertFalse(browser.error_box_open(self.driver), self.driver.find_element("id", "errorMessage").text)
        self.assertEqual(browser.values(self.driver, expected), self.texts(expected))


class Numbers(Page):
    """What reads or writes numbers: in each language."""

    def test_language_sets_the_separator(self):
        self.assertEqual(self.driver.execute_script("return navigator.language"), self.LANG)

    def test_worked_examples(self):
        examples = [
            ("electric, sehr gut", [], ELECTRIC,
             {"Edit4": "7#98", "Edit5": "159#6", "Edit6": "1117#2", "Edit7": "5#1", "Edit20": "0"}),
            ("electric with gearbox", ["CheckBox1"], ELECTRIC,
             {"Edit4": "7#98", "Edit5": "159#6", "Edit6": "1675#8", "Edit7": "5#1"}),
            ("electric, gut", ["Button7"], {"Edit1": "8", "Edit2": "10", "Edit3": "2000"},
             {"Edit4": "9#44", "Edit5": "94#4", "Edit6": "944", "Edit7": "12"}),
            ("wing area and loading", [], {"Edit8": "1500", "Edit9": "200", "Edit10": "1200"},
             {"Edit11": "30", "Edit12": "40", "Edit4": "", "Edit6": ""}),
            ("EWD, wing above stabiliser", [],
             {"Edit14": "200", "Edit15": "25", "Edit16": "20", "Edit17": "120", "Edit18": "15", "Edit19": "15"},
             {"Edit20": "1#43225"}),
            ("EWD, both surfaces inclined", [],
             {"Edit14": "180", "Edit15": "30", "Edit16": "20", "Edit17": "100", "Edit18": "12", "Edit19": "10"},
             {"Edit20": "2#03697777777778"}),
            ("thrust, gut", ["Button11", "Button7"], {"Edit13": "800"},
             {"Edit6": "2400", "Edit4": "", "Edit5": "", "Edit7": ""}),
            ("corrections written back", [], {"Edit1": "4", "Edit2": "2"},
             {"Edit1": "6", "Edit2": "3", "Edit4": "4#72", "Edit5": "9#44", "Edit6": "66#08"}),
            ("input typed with separators and an exponent", [],
             {"Edit1": " 12 ", "Edit2": "+5", "Edit3": "1e3", "Edit8": "8#26", "Edit9": "#5"},
             {"Edit4": "14#16", "Edit5": "70#8", "Edit6": "495#6", "Edit7": "12", "Edit11": "0#000413"}),
        ]
        for name, clicks, inputs, expected in examples:
            with self.subTest(name):
                browser.load(self.driver)
                self.run_example(clicks, inputs, expected)

    def test_each_class_button_selects_only_its_class(self):
        # 7 cells at 20 A give 159.6 W; each class carries its grams per watt.
        grams_per_watt = {"Button3": ("CheckBox2", "478#8"), "Button4": ("CheckBox3", "638#4"),
                          "Button5": ("CheckBox4", "798"), "Button6": ("CheckBox5", "1117#2"),
                          "Button7": ("CheckBox6", "1596"), "Button8": ("CheckBox7", "2394"),
                          "Button9": ("CheckBox8", "3192")}
        browser.fill(self.driver, ELECTRIC, self.sep)
        # From the lowest class upwards, so that each click has another class to untick.
        for button, (box, weight) in reversed(grams_per_watt.items()):
            with self.subTest(button):
                browser.click(self.driver, button)
                self.assertEqual(browser.ticked(self.driver), [box])
                self.assertEqual(browser.red(self.driver), [box])
                browser.click(self.driver, "Button1")
                self.assertEqual(browser.value(self.driver, "Edit6"), weight.replace("#", self.sep))

    def test_class_ticked_through_its_caption(self):
        browser.fill(self.driver, ELECTRIC, self.sep)
        browser.caption_of(self.driver, "CheckBox8").click()
        self.assertEqual(browser.ticked(self.driver), ["CheckBox5", "CheckBox8"])
        self.assertEqual(browser.red(self.driver), ["CheckBox5"])
        browser.click(self.driver, "Button1")
        # The lowest ticked class counts: "schwach", 20 g per watt.
        self.assertEqual(browser.value(self.driver, "Edit6"), "3192")
        # Unticked again, "sehr gut" counts once more.
        browser.caption_of(self.driver, "CheckBox8").click()
        self.assertEqual(browser.ticked(self.driver), ["CheckBox5"])
        browser.click(self.driver, "Button1")
        self.assertEqual(browser.value(self.driver, "Edit6"), "1117#2".replace("#", self.sep))
        # No class at all: the model weight is 0.
        browser.caption_of(self.driver, "CheckBox5").click()
        self.assertEqual(browser.ticked(self.driver), [])
        browser.click(self.driver, "Button1")
        self.assertEqual(browser.value(self.driver, "Edit6"), "0")

    def test_thrust_mode_and_back(self):
        browser.fill(self.driver, ELECTRIC, self.sep)
        browser.click(self.driver, "Button11")
        shown = {n: browser.control(self.driver, n).is_displayed() for n in ("Edit1", "Edit2", "Edit3", "Edit13")}
        self.assertEqual(shown, {"Edit1": False, "Edit2": False, "Edit3": False, "Edit13": True})
        # Hidden, the electric fields keep their texts and still count until a
        # thrust is entered.
        browser.click(self.driver, "Button1")
        self.assertEqual(browser.value(self.driver, "Edit6"), "1117#2".replace("#", self.sep))
        browser.type_into(self.driver, "Edit13", "800")
        browser.click(self.driver, "Button1")
        self.assertEqual(browser.values(self.driver, ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"]),
                         {"Edit1": "", "Edit2": "", "Edit3": "", "Edit4": "", "Edit5": "", "Edit6": "2000",
                          "Edit7": ""})
        browser.click(self.driver, "Button10")
        shown = {n: browser.control(self.driver, n).is_displayed() for n in ("Edit1", "Edit2", "Edit3", "Edit13")}
        self.assertEqual(shown, {"Edit1": True, "Edit2": True, "Edit3": True, "Edit13": False})
        self.assertEqual(browser.value(self.driver, "Edit13"), "")

    def test_error_messages(self):
        other = "." if self.sep == "," else ","
        # The window opens in the browser's language, and says its errors in it.
        messages = MESSAGES[self.LANG]
        cases = [
            ("text in a field", "Edit1", "abc", messages["Edit1"] % "abc"),
            ("the other language's separator", "Edit2", f"2{other}5", messages["Edit2"] % f"2{other}5"),
            ("beyond the double range", "Edit10", "1E400", messages["overflow"]),
        ]
        for name, field, text, message in cases:
            for by_keyboard in (False, True):
                with self.subTest(name, keyboard=by_keyboard):
                    browser.load(self.driver)
                    browser.fill(self.driver, ELECTRIC, self.sep)
                    browser.type_into(self.driver, field, text)
                    before = browser.all_fields(self.driver)
                    rechnen = browser.control(self.driver, "Button1")
                    if by_keyboard:
                        self.driver.execute_script("arguments[0].focus()", rechnen)
                        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
                    else:
                        rechnen.click()
                    self.assertTrue(browser.error_box_open(self.driver))
                    self.assertEqual(browser.control(self.driver, "errorMessage").text, message)
                    self.assertEqual(self.error_box_title(), "skarnel")
                    # Modal: the page beneath takes no input until OK.
                    self.assertTrue(self.driver.execute_script(
                        "return document.getElementById('errorBox').matches(':modal')"))
                    if by_keyboard:
                        self.assertEqual(browser.active_id(self.driver), "errorOk")
                        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
                    else:
                        browser.click(self.driver, "errorOk")
                    self.assertFalse(browser.error_box_open(self.driver))
                    self.assertEqual(browser.active_id(self.driver), "Button1")
                    self.assertEqual(browser.all_fields(self.driver), before)

    def error_box_title(self):
        return self.driver.execute_script(
            "const box = document.getElementById('errorBox');"
            " const by = box.getAttribute('aria-labelledby');"
            " return by ? by.split(/\\s+/).map(id => document.getElementById(id).textContent.trim()).join(' ')"
            "           : box.getAttribute('aria-label');")


class Controls(Page):
    """Modes, keys and the clipboard, which no language changes."""

    def test_starts_in_electric_mode_with_sehr_gut(self):
        shown = {name: browser.control(self.driver, name).is_displayed()
                 for name in ("Edit1", "Edit2", "Edit3", "Edit13")}
        self.assertEqual(shown, {"Edit1": True, "Edit2": True, "Edit3": True, "Edit13": False})
        self.assertEqual(browser.ticked(self.driver), ["CheckBox5"])
        self.assertEqual(browser.red(self.driver), ["CheckBox5"])
        # Red indeed, and only there.
        colours = self.driver.execute_script(
            "return ['CheckBox5', 'CheckBox6'].map(n => getComputedStyle(document.querySelector(`label[for=${n}]`))"
            ".color.match(/[0-9.]+/g).slice(0, 3).map(Number))")
        (r, g, b), other = colours
        self.assertTrue(r > 2 * g and r > 2 * b, colours)
        self.assertNotEqual(colours[0], other)
        self.assertEqual(set(browser.all_fields(self.driver).values()), {""})

    def test_loeschen_empties_every_field_and_keeps_the_choices(self):
        browser.click(self.driver, "CheckBox1")
        browser.click(self.driver, "Button4")
        browser.fill(self.driver, dict(ELECTRIC, Edit8="1500", Edit9="200", Edit10="1200", Edit14="200"), self.sep)
        browser.click(self.driver, "Button1")
        self.assertNotEqual(browser.value(self.driver, "Edit11"), "")
        browser.click(self.driver, "Button2")
        self.assertEqual(browser.all_fields(self.driver), {name: "" for name in FIELDS})
        self.assertEqual(browser.ticked(self.driver), ["CheckBox1", "CheckBox3"])
        self.assertEqual(browser.red(self.driver), ["CheckBox3"])

    def test_enter_presses_the_focused_button_only(self):
        browser.fill(self.driver, ELECTRIC, self.sep)
        self.driver.execute_script("window.skarnelNotReloaded = true")
        # Enter in a field presses nothing and sends nothing anywhere.
        browser.control(self.driver, "Edit3").send_keys(Keys.ENTER)
        self.assertEqual(browser.value(self.driver, "Edit4"), "")
        self.assertTrue(self.driver.execute_script("return window.skarnelNotReloaded === true"))
        # Enter on "rechnen", then on "löschen", presses each.
        for button, check in (("Button1", lambda: browser.value(self.driver, "Edit4") == "7#98".replace("#", self.sep)),
                              ("Button2", lambda: set(browser.all_fields(self.driver).values()) == {""})):
            with self.subTest(button):
                self.driver.execute_script("arguments[0].focus()", browser.control(self.driver, button))
                ActionChains(self.driver).send_keys(Keys.ENTER).perform()
                self.assertTrue(check())
        self.assertTrue(self.driver.execute_script("return window.skarnelNotReloaded === true"))

    def test_tab_order_follows_the_window(self):
        hidden = {"electric": {"Edit13"}, "thrust": {"Edit1", "Edit2", "Edit3"}}
        for mode, button in (("electric", "Button10"), ("thrust", "Button11")):
            with self.subTest(mode):
                browser.click(self.driver, button)
                expected = [n for n in TAB_ORDER if n not in hidden[mode]]
                self.driver.execute_script("arguments[0].focus()", browser.control(self.driver, expected[0]))
                seen = [browser.active_id(self.driver)]
                for _ in expected[1:]:
                    ActionChains(self.driver).send_keys(Keys.TAB).perform()
                    seen.append(browser.active_id(self.driver))
                self.assertEqual(seen, expected)
                # And Shift+Tab goes back the same way.
                ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
                self.assertEqual(browser.active_id(self.driver), expected[-2])

    def test_tab_leaves_the_page_at_either_end(self):
        # No trap: from the last control Tab goes on out of the page, as from
        # any page, and so does Shift+Tab from the first.
        expected = MENU_STOPS + [n for n in TAB_ORDER if n != "Edit13"]
        for backwards in (False, True):
            with self.subTest(backwards=backwards):
                seen, left = browser.tab_out(self.LANG, backwards=backwards)
                self.assertTrue(left, seen)
                self.assertEqual(seen, expected[::-1] if backwards else expected)

    def test_class_and_mode_buttons_say_whether_pressed(self):
        def pressed():
            return {n: ax_property(ax_node(self.driver, n), "pressed")
                    for n in ("Button3", "Button6", "Button8", "Button10", "Button11")}

        def current():
            return self.driver.execute_script(
                "return Array.from(document.querySelectorAll('[aria-current=true]'), e => e.id)")

        self.assertEqual(pressed(), {"Button3": "false", "Button6": "true", "Button8": "false",
                                     "Button10": "true", "Button11": "false"})
        self.assertEqual(current(), ["CheckBox5"])
        browser.click(self.driver, "Button8")
        browser.click(self.driver, "Button11")
        self.assertEqual(pressed(), {"Button3": "false", "Button6": "false", "Button8": "true",
                                     "Button10": "false", "Button11": "true"})
        self.assertEqual(current(), ["CheckBox7"])
        # A box ticked by hand is not the selected class.
        browser.caption_of(self.driver, "CheckBox2").click()
        self.assertEqual(current(), ["CheckBox7"])
        self.assertEqual(ax_property(ax_node(self.driver, "Button3"), "pressed"), "false")

    def test_results_said_after_rechnen(self):
        region = ax_node(self.driver, "announcement")
        self.assertEqual((region["role"]["value"], ax_property(region, "live")), ("status", "polite"))
        browser.fill(self.driver, ELECTRIC, self.sep)
        rechnen = browser.control(self.driver, "Button1")
        rechnen.click()
        said = browser.control(self.driver, "announcement").get_property("textContent")
        self.assertEqual(said, "Ergebnis: Spannung unter Last, Volt: 7,98; Modellgewicht bis, gr: 1117,2; "
                               "Eingangsleistung, Watt: 159,6; Flugdauer ca., Min.: 5,1; EWD, Grad: 0")
        # The focus stays where the user pressed.
        self.assertEqual(browser.active_id(self.driver), "Button1")
        # The same results once more are said once more: the text changes.
        rechnen.click()
        again = browser.control(self.driver, "announcement").get_property("textContent")
        self.assertNotEqual(again, said)
        self.assertEqual(again.strip(), said)
        # An error is said by its box; the words of the last results stay.
        browser.type_into(self.driver, "Edit1", "abc")
        rechnen.click()
        self.assertTrue(browser.error_box_open(self.driver))
        self.assertEqual(browser.control(self.driver, "announcement").get_property("textContent"), again)

    def test_separator_change_while_open(self):
        # The browser's language turns from German to English and back, as
        # when the user changes it: the figures in the fields follow, and the
        # next run reads them (the EWD result among them) without an error.
        self.addCleanup(set_language, self.driver, "de-DE")
        ewd = {"Edit14": "100", "Edit15": "0", "Edit16": "1", "Edit17": "100", "Edit18": "0", "Edit19": "0"}
        browser.fill(self.driver, dict(ELECTRIC, Edit8="1500", Edit9="200,5", Edit10="1200", **ewd), ",")
        browser.click(self.driver, "Button1")
        results = {"Edit4": "7#98", "Edit5": "159#6", "Edit6": "1117#2", "Edit7": "5#1", "Edit9": "200#5",
                   "Edit11": "30#075", "Edit20": "-0#5729"}
        self.assertEqual(browser.values(self.driver, results), {n: t.replace("#", ",") for n, t in results.items()})
        for lang, sep in (("en-US", "."), ("de-DE", ",")):
            with self.subTest(lang):
                set_language(self.driver, lang)
                expected = {n: t.replace("#", sep) for n, t in results.items()}
                self.assertEqual(browser.values(self.driver, results), expected)
                browser.click(self.driver, "Button1")
                self.assertFalse(browser.error_box_open(self.driver),
                                 browser.control(self.driver, "errorMessage").text)
                self.assertEqual(browser.values(self.driver, results), expected)
                self.assertEqual(browser.values(self.driver, ["Edit1", "Edit12"]),
                                 {"Edit1": "7", "Edit12": "39#9002493765586".replace("#", sep)})

    def test_paste_keeps_the_first_line(self):
        # A real paste through the clipboard, with Ctrl+V.
        origin = self.driver.execute_script("return location.origin")
        browser.cdp(self.driver, "Browser.grantPermissions",
                    {"origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        for clip, expected in (("20\r\n30", "20"), ("1700\n", "1700"), ("7\t8\n9", "7\t8"), ("\n5", "")):
            with self.subTest(repr(clip)):
                outcome = self.driver.execute_async_script(
                    "const done = arguments[arguments.length - 1];"
                    " navigator.clipboard.writeText(arguments[0]).then(() => done('ok'), e => done(String(e)));", clip)
                self.assertEqual(outcome, "ok")
                browser.type_into(self.driver, "Edit2", "")
                browser.control(self.driver, "Edit2").send_keys(Keys.CONTROL, "v")
                self.assertEqual(browser.value(self.driver, "Edit2"), expected)
        # Pasted into the middle of a text, the line goes where the cursor is.
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; navigator.clipboard.writeText('2\\n9').then(done);")
        browser.type_into(self.driver, "Edit3", "1700")
        field = browser.control(self.driver, "Edit3")
        field.send_keys(Keys.HOME, Keys.RIGHT, Keys.CONTROL, "v")
        self.assertEqual(browser.value(self.driver, "Edit3"), "12700")


def ax_node(driver, element_id):
    root = browser.cdp(driver, "DOM.getDocument", {"depth": 0})["root"]["nodeId"]
    node = browser.cdp(driver, "DOM.querySelector", {"nodeId": root, "selector": f"#{element_id}"})["nodeId"]
    return browser.cdp(driver, "Accessibility.getPartialAXTree", {"nodeId": node, "fetchRelatives": False})["nodes"][0]


def ax_property(node, name):
    for p in node.get("properties", []):
        if p["name"] == name:
            return str(p["value"]["value"]).lower()
    return None


def set_language(driver, lang):
    """The browser's language changed while the page is open: what the page
    reads as navigator.language, then the event the browser sends."""
    agent = driver.execute_script("return navigator.userAgent")
    browser.cdp(driver, "Emulation.setUserAgentOverride", {"userAgent": agent, "acceptLanguage": lang})
    driver.execute_script("window.dispatchEvent(new Event('languagechange'))")


class German(Numbers, Controls, unittest.TestCase):
    LANG = "de-DE"


class AmericanEnglish(Numbers, unittest.TestCase):
    LANG = "en-US"


if __name__ == "__main__":
    unittest.main()
