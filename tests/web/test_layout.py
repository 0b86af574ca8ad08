# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page on a phone (360 x 740 CSS px, touch) and zoomed to 200 %: nothing
to scroll sideways on the phone, every control big enough for a finger, a
number pad asked for, and every control reachable and usable."""

import unittest

import browser

# For each visible control: its box and, for a check box, the box of its
# caption, which takes the finger as well; whether it is the topmost element
# at its centre once scrolled into view (for a check box: its caption's
# centre, as the class buttons lie over the class boxes' squares).
CONTROLS = """
const out = [];
for (const el of document.querySelectorAll('input, button')) {
  if (!/^(Edit|Button|CheckBox)[0-9]+$/.test(el.id)) continue;
  const box = el.getBoundingClientRect();
  if (box.width === 0 || box.height === 0 || getComputedStyle(el).visibility === 'hidden') continue;
  const label = el.type === 'checkbox' ? document.querySelector(`label[for="${el.id}"]`) : null;
  const target = label || el;
  target.scrollIntoView({block: 'center', inline: 'center'});
  const r = target.getBoundingClientRect();
  const hit = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
  const own = el.getBoundingClientRect();
  out.push({id: el.id, width: own.width, height: own.height,
            labelWidth: label ? r.width : 0, labelHeight: label ? r.height : 0,
            reachable: !!hit && (hit === target || target.contains(hit) || hit === el),
            left: own.left + scrollX, right: own.right + scrollX,
            topmost: hit ? (hit.id || hit.tagName) : null});
}
scrollTo(0, 0);
return out;
"""


def too_small(c, least=44):
    own = c["width"] >= least and c["height"] >= least
    caption = c["labelWidth"] >= least and c["labelHeight"] >= least
    return not (own or caption)


class Phone(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = browser.shared("de-DE", phone=True)

    def setUp(self):
        browser.load(self.driver)

    def test_emulated_phone(self):
        self.assertEqual(self.driver.execute_script("return [innerWidth, navigator.maxTouchPoints > 0]"), [360, True])

    def test_no_sideways_scrolling(self):
        for mode in ("Button10", "Button11"):
            with self.subTest(mode):
                browser.click(self.driver, mode)
                self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), 360)

    def test_controls_big_enough_and_reachable(self):
        for mode in ("Button10", "Button11"):
            with self.subTest(mode):
                browser.click(self.driver, mode)
                controls = self.driver.execute_script(CONTROLS)
                # Edit13 or Edit1..3 hidden: 19 or 17 fields, 11 buttons, 8 boxes.
                self.assertGreaterEqual(len(controls), 36)
                self.assertEqual([c["id"] for c in controls if too_small(c)], [])
                # A field at least as tall as a finger, whatever its caption.
                self.assertEqual([c["id"] for c in controls if c["id"].startswith("Edit") and c["height"] < 44], [])
                self.assertEqual([(c["id"], c["topmost"]) for c in controls if not c["reachable"]], [])

    def test_fields_ask_for_the_number_pad(self):
        modes = self.driver.execute_script(
            "return Array.from({length: 20}, (_, i) => document.getElementById('Edit' + (i + 1)).inputMode)")
        self.assertEqual(modes, ["decimal"] * 20)

    def test_worked_example_by_touch(self):
        browser.fill(self.driver, {"Edit1": "7", "Edit2": "20", "Edit3": "1700"}, ",")
        browser.click(self.driver, "Button9")
        browser.click(self.driver, "Button6")
        browser.click(self.driver, "Button1")
        self.assertEqual(browser.values(self.driver, ["Edit4", "Edit5", "Edit6", "Edit7"]),
                         {"Edit4": "7,98", "Edit5": "159,6", "Edit6": "1117,2", "Edit7": "5,1"})
        browser.full_page_screenshot(self.driver, "phone-light")
        try:
            browser.set_dark(self.driver, True)
            browser.full_page_screenshot(self.driver, "phone-dark")
        finally:
            browser.set_dark(self.driver, False)

    def test_one_tab_stop_per_class_and_out_at_either_end(self):
        # Through the whole column with Tab, then out of the page; and back
        # with Shift+Tab, out at the top. Each class is one stop, its button.
        classes = [f"Button{i}" for i in range(3, 10)]
        boxes = [f"CheckBox{i}" for i in range(2, 9)]
        for backwards in (False, True):
            with self.subTest(backwards=backwards):
                seen, left = browser.tab_out("de-DE", phone=True, backwards=backwards)
                self.assertTrue(left, seen)
                self.assertEqual([n for n in seen if n in classes], classes[::-1] if backwards else classes)
                self.assertEqual([n for n in seen if n in boxes], [])
                self.assertEqual(len(seen), len(set(seen)), seen)
                # The menu's five stops (the chosen language, units and
                # pack, the guide, the About box), every field shown (Edit13
                # is not), every button and the gearbox box.
                self.assertEqual(len(seen), 5 + 19 + 11 + 1)

    def test_caption_tap_selects_its_class(self):
        browser.fill(self.driver, {"Edit1": "7", "Edit2": "20", "Edit3": "1700"}, ",")
        for box, button, weight in (("CheckBox8", "Button9", "3192"), ("CheckBox8", "Button9", "3192"),
                                    ("CheckBox5", "Button6", "1117,2")):
            with self.subTest(box):
                caption = browser.caption_of(self.driver, box)
                self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", caption)
                caption.click()
                self.assertEqual(browser.ticked(self.driver), [box])
                self.assertEqual(browser.red(self.driver), [box])
                self.assertEqual(browser.control(self.driver, button).get_attribute("aria-pressed"), "true")
                browser.click(self.driver, "Button1")
                self.assertEqual(browser.value(self.driver, "Edit6"), weight)

    def test_results_can_be_selected_and_copied(self):
        browser.fill(self.driver, {"Edit1": "7", "Edit2": "20", "Edit3": "1700"}, ",")
        browser.click(self.driver, "Button1")
        selected = self.driver.execute_script(
            "const f = document.getElementById('Edit4'); f.focus(); f.select();"
            " return f.value.substring(f.selectionStart, f.selectionEnd)")
        self.assertEqual(selected, "7,98")


class Zoom(unittest.TestCase):
    """A 1000 x 700 window at 200 %: the page lays out in 500 x 350 CSS px at
    two device pixels each, as the browser's zoom does."""

    @classmethod
    def setUpClass(cls):
        cls.driver = browser.shared("de-DE")

    def setUp(self):
        browser.cdp(self.driver, "Emulation.setDeviceMetricsOverride",
                    {"width": 500, "height": 350, "deviceScaleFactor": 2, "mobile": False})
        browser.load(self.driver)

    def tearDown(self):
        browser.cdp(self.driver, "Emulation.clearDeviceMetricsOverride")

    def test_every_control_reachable(self):
        self.assertEqual(self.driver.execute_script("return innerWidth"), 500)
        for mode in ("Button10", "Button11"):
            with self.subTest(mode):
                browser.click(self.driver, mode)
                controls = self.driver.execute_script(CONTROLS)
                self.assertGreaterEqual(len(controls), 36)
                self.assertEqual([(c["id"], c["topmost"]) for c in controls if not c["reachable"]], [])
                # Nothing cut off at the left, where no scrolling reaches.
                self.assertEqual([c["id"] for c in controls if c["left"] < 0], [])

    def test_captions_not_cut_off(self):
        cut = self.driver.execute_script("""
            const out = [];
            for (let i = 1; i <= 46; ++i) {
              const el = document.getElementById('Label' + i);
              if (!el) continue;
              const r = el.getBoundingClientRect();
              if (r.width === 0 || r.height === 0) continue;
              // Text beyond a box that hides its overflow is lost.
              const clipped = getComputedStyle(el).overflowX !== 'visible' && el.scrollWidth > el.clientWidth + 1;
              if (r.left + scrollX < 0 || clipped) out.push(el.id);
            }
            return out;""")
        self.assertEqual(cut, [])
        browser.fill(self.driver, {"Edit1": "7", "Edit2": "20", "Edit3": "1700"}, ",")
        browser.click(self.driver, "Button1")
        self.assertEqual(browser.value(self.driver, "Edit6"), "1117,2")
        browser.screenshot(self.driver, "zoom-200")


if __name__ == "__main__":
    unittest.main()
