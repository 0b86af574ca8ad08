# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A result is never read as another figure: every result field with its
widest realistic text, on the wide page (41 px fields, 11 px font) and on a
phone. A field not being edited shows its text from the first character;
where the text does not fit, it is drawn smaller or rounded to the digits
that fit, its sign and exponent kept, and the field still holds the whole
text for copying, a screen reader and the next run.

'#' stands for the decimal separator (German here: ',').
"""

import unittest
from decimal import ROUND_HALF_UP, Decimal

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import browser

ELECTRIC = {"Edit1": "7", "Edit2": "20", "Edit3": "1700"}
WING_ONLY_ABOVE = {"Edit14": "100", "Edit15": "0", "Edit16": "1", "Edit17": "100", "Edit18": "0", "Edit19": "0"}
# Wing and stabiliser at the same angle, as on aerobatic models: an EWD of
# 0 but for the last bits of the arithmetic.
SAME_ANGLE = {"Edit14": "150", "Edit15": "20", "Edit16": "19", "Edit17": "90", "Edit18": "10", "Edit19": "9#4"}

# (what, class and mode clicks, inputs, result field, its whole text)
CASES = [
    ("voltage, twelve cells", [], {"Edit1": "12", "Edit2": "10"}, "Edit4", "14#16"),
    ("power, a current with two decimals", [], {"Edit1": "7", "Edit2": "9#37"}, "Edit5", "77#3962"),
    ("model weight, the worked example", [], ELECTRIC, "Edit6", "1117#2"),
    ("model weight, five digits", ["CheckBox1", "Button9"], {"Edit1": "12", "Edit2": "25"}, "Edit6", "10080"),
    ("flight time, sevenths of a minute", [], {"Edit1": "7", "Edit2": "7", "Edit3": "1700"}, "Edit7",
     "14#5714285714286"),
    ("wing area", [], {"Edit8": "1473", "Edit9": "227"}, "Edit11", "33#4371"),
    ("wing loading", [], {"Edit8": "1855", "Edit9": "150", "Edit10": "1234"}, "Edit12", "44#3486073674753"),
    ("wing loading, all digits", [], {"Edit8": "1500", "Edit9": "213", "Edit10": "1234"}, "Edit12", "38#622848200313"),
    ("model weight in ounces", ["choiceImperial"], ELECTRIC, "Edit6", "39#4080702900712"),
    ("negative EWD", [], WING_ONLY_ABOVE, "Edit20", "-0#5729"),
    ("EWD zero up to rounding", [], SAME_ANGLE, "Edit20", "2#26137468126164E-16"),
]

# What the page shows of a field: its own text, or the text laid over it.
SHOWN = """
const edit = document.getElementById(arguments[0]);
const over = edit.nextElementSibling;
const overStyle = getComputedStyle(over);
const editStyle = getComputedStyle(edit);
return {
  value: edit.value,
  scrollLeft: edit.scrollLeft,
  ownFits: edit.scrollWidth <= edit.clientWidth,
  ownDrawn: !/^rgba\\(.*, 0\\)$/.test(editStyle.color),
  shown: overStyle.display === 'none' ? '' : over.textContent,
  shownFits: over.scrollWidth <= over.clientWidth,
  shownPx: parseFloat(overStyle.fontSize),
  designedPx: parseFloat(editStyle.fontSize),
  least: parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--least-font')),
};
"""


def plain(number, separator):
    """A decimal in positional notation, trailing zeros and a trailing
    separator dropped."""
    text = format(number, "f")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text.replace(".", separator)


def roundings(whole, separator=","):
    """The roundings of a figure a field may show, most digits first, worked
    out with Python's decimal module (halves away from zero): fewer decimals
    down to the digits before the separator and one significant digit at
    least, the exponent kept; a whole number too wide turns to the exponent
    form."""
    mantissa, _, power = whole.replace(separator, ".").partition("E")
    number = Decimal(mantissa)
    digits = len(number.as_tuple().digits)
    out = []
    if power:
        for places in range(digits - 1, -1, -1):
            out.append(plain(number.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP), separator) + "E" + power)
    else:
        integer = number.adjusted() + 1
        lowest = max(0, 1 - integer)
        for places in range(-number.as_tuple().exponent, lowest - 1, -1):
            out.append(plain(number.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP), separator))
        if integer >= 2:
            scaled = number.scaleb(-(integer - 1))
            for places in range(digits - 1, -1, -1):
                out.append(plain(scaled.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP), separator)
                           + "E" + str(integer - 1))
    unique = []
    for text in out:
        if text != whole and text not in unique:
            unique.append(text)
    return unique


# How wide a text is in a field's font at a size, as the page measures.
MEASURE = """
const style = getComputedStyle(document.getElementById(arguments[0]));
const context = document.createElement('canvas').getContext('2d');
context.font = `${style.fontStyle} ${style.fontWeight} ${arguments[2]}px ${style.fontFamily}`;
const edit = document.getElementById(arguments[0]);
return [context.measureText(arguments[1]).width,
        edit.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)];
"""


class Figures:
    PHONE = None

    @classmethod
    def setUpClass(cls):
        cls.driver = browser.shared("de-DE", phone=cls.PHONE)

    def compute(self, clicks, inputs):
        browser.load(self.driver)
        # The units chosen are kept across loads: metric unless asked for.
        if "choiceImperial" not in clicks:
            browser.click(self.driver, "choiceMetric")
        for name in clicks:
            browser.click(self.driver, name)
        browser.fill(self.driver, inputs, ",")
        browser.click(self.driver, "Button1")
        self.assertFalse(browser.error_box_open(self.driver))

    def shown(self, field):
        return self.driver.execute_script(SHOWN, field)

    def check_readable(self, field, whole):
        """The field holds the whole text and shows it whole, smaller, or
        rounded to as many digits as fit at the smallest size."""
        s = self.shown(field)
        self.assertEqual(s["value"], whole)
        self.assertEqual(s["scrollLeft"], 0)
        if s["shown"] == "":
            # The field's own text, whole, in the designed font.
            self.assertTrue(s["ownDrawn"])
            self.assertTrue(s["ownFits"], f"{whole!r} runs past its field")
            return s
        self.assertFalse(s["ownDrawn"], "the field's own text drawn beneath what is laid over it")
        self.assertTrue(s["shownFits"], f"{s['shown']!r} runs past its field")
        self.assertGreaterEqual(s["shownPx"], s["designedPx"] * s["least"] - 0.01)
        self.assertNotIn("\u2026", s["shown"])
        if s["shown"] != whole:
            forms = roundings(whole)
            self.assertIn(s["shown"], forms, f"{whole!r} shown as {s['shown']!r}")
            # As many digits as fit: one more would not have fitted.
            at = forms.index(s["shown"])
            longer = forms[at - 1] if at > 0 else whole
            width, room = self.driver.execute_script(MEASURE, field, longer, s["shownPx"])
            self.assertGreater(width, room, f"{longer!r} would have fitted, {s['shown']!r} is shown")
        return s

    def test_widest_results_readable(self):
        layout = "phone" if self.PHONE else "wide"
        for what, clicks, inputs, field, whole in CASES:
            whole = whole.replace("#", ",")
            with self.subTest(what):
                self.compute(clicks, inputs)
                self.check_readable(field, whole)
                self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})",
                                           browser.control(self.driver, field))
                browser.screenshot(self.driver, f"figure-{layout}-{field}-{whole}")

    def test_designed_figures_fit_as_designed(self):
        # Four- and five-digit weights fit the window's field in its font:
        # no smaller font, no cut.
        for clicks, inputs, whole in (([], ELECTRIC, "1117,2"), (["CheckBox1", "Button9"],
                                                                 {"Edit1": "12", "Edit2": "25"}, "10080")):
            with self.subTest(whole):
                self.compute(clicks, inputs)
                s = self.check_readable("Edit6", whole)
                self.assertEqual(s["shown"], "")

    def test_exponent_kept_when_rounded(self):
        self.compute([], SAME_ANGLE)
        s = self.check_readable("Edit20", "2,26137468126164E-16")
        self.assertTrue(s["shown"].startswith("2") and s["shown"].endswith("E-16"), s["shown"])
        # A screen reader reads the whole text.
        node = browser.cdp(self.driver, "Accessibility.getPartialAXTree",
                           {"nodeId": self.node("Edit20"), "fetchRelatives": False})["nodes"][0]
        self.assertEqual(node.get("value", {}).get("value"), "2,26137468126164E-16")

    def node(self, element_id):
        root = browser.cdp(self.driver, "DOM.getDocument", {"depth": 0})["root"]["nodeId"]
        return browser.cdp(self.driver, "DOM.querySelector", {"nodeId": root, "selector": f"#{element_id}"})["nodeId"]

    def test_shown_from_the_start_after_focus_passed_through(self):
        self.compute([], dict(SAME_ANGLE, Edit8="1855", Edit9="150", Edit10="1234"))
        fields = (("Edit12", "44,3486073674753"), ("Edit20", "2,26137468126164E-16"))
        before = {field: self.shown(field) for field, _ in fields}
        for field, whole in fields:
            with self.subTest(field):
                edit = browser.control(self.driver, field)
                edit.click()
                # Being edited, the field shows its own text, and End takes
                # it to its last digits.
                edit.send_keys(Keys.END)
                editing = self.shown(field)
                self.assertEqual(editing["shown"], "")
                self.assertTrue(editing["ownDrawn"])
                self.assertGreater(editing["scrollLeft"], 0)
                ActionChains(self.driver).send_keys(Keys.TAB).perform()
                after = self.check_readable(field, whole)
                self.assertEqual(after["shown"], before[field]["shown"])
                self.assertNotEqual(after["shown"], "")

    def test_typed_text_rounded_once_left(self):
        self.compute([], {})
        browser.type_into(self.driver, "Edit10", "12345678901234567890")
        ActionChains(self.driver).send_keys(Keys.TAB).perform()
        # A whole number far too wide turns to the exponent form.
        s = self.check_readable("Edit10", "12345678901234567890")
        self.assertTrue(s["shown"].startswith("1") and s["shown"].endswith("E19"), s["shown"])
        # Emptied, nothing is laid over the field any more.
        browser.click(self.driver, "Button2")
        s = self.shown("Edit10")
        self.assertEqual((s["value"], s["shown"], s["ownDrawn"]), ("", "", True))


class Wide(Figures, unittest.TestCase):
    PHONE = False


class Phone(Figures, unittest.TestCase):
    PHONE = True


if __name__ == "__main__":
    unittest.main()
