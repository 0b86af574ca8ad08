# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The menu above the window: English beside German, imperial beside metric,
chosen by keyboard, remembered across loads, a damaged stored choice ignored;
the guide at F1 at the focused control's section, also offline; every caption
fits its control's designed size in both languages and units.

Each test has a browser of its own: a stored choice must not reach the
shared browsers of the other tests."""

import unittest

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import browser
from test_accessibility import ax_node, ax_text, axe_violations

ELECTRIC = {"Edit1": "7", "Edit2": "20", "Edit3": "1700"}
STORE = "skarnel.choices"


# The drawn text of every caption of the window against the boxes of all
# other controls and captions: overlaps, and the smallest gap to a neighbour
# on the same line.
CAPTION_ROOM = """
const form = document.getElementById('Form1').getBoundingClientRect();
const textRects = (el) => {
  const parts = el.classList.contains('spread') ? Array.from(el.children) : [el];
  return parts.map((part) => {
    const range = document.createRange();
    range.selectNodeContents(part);
    return range.getBoundingClientRect();
  }).filter((r) => r.width > 0);
};
const items = [];
for (const el of document.querySelectorAll('#Form1 .c')) {
  if (el.getClientRects().length === 0 || getComputedStyle(el).visibility === 'hidden') continue;
  const caption = el.matches('label, span.c:not(.field), h2, button.wide');
  const rects = caption ? textRects(el) : [el.getBoundingClientRect()];
  for (const r of rects) items.push({id: el.id, caption, r});
}
const overlaps = [];
let tightest = null;
let captions = 0;
for (const a of items) {
  if (!a.caption) continue;
  ++captions;
  if (a.r.left < form.left - 0.5 || a.r.right > form.right + 0.5) overlaps.push(a.id + ' outside the window');
  for (const b of items) {
    if (a === b || a.id === b.id) continue;
    // A check box's caption lies beside its square, a field's beside it.
    if (b.id === a.id.replace(/-caption$/, '')) continue;
    // The raised "2" of a square unit is set into its unit.
    const elA = document.getElementById(a.id), elB = document.getElementById(b.id);
    if (elA.htmlFor && elA.htmlFor === elB.htmlFor && [elA, elB].some((e) => e.textContent === '2')) continue;
    const across = Math.min(a.r.bottom, b.r.bottom) - Math.max(a.r.top, b.r.top);
    if (across <= 1) continue;
    const gap = Math.max(b.r.left - a.r.right, a.r.left - b.r.right);
    if (gap < -0.5) overlaps.push(a.id + ' on ' + b.id);
    else if (b.r.left >= a.r.right - 0.5 && (tightest === null || gap < tightest[0])) tightest = [gap, a.id, b.id];
  }
}
return {overlaps, tightest, captions};
"""


# In the guide's window: where the row of the address's anchor lies, with
# its section's heading (the last heading before it) and its table's header
# row.
GUIDE_PLACE = """
const target = document.getElementById(decodeURIComponent(location.hash.slice(1)));
const row = target.closest('tr, h1, h2, h3, h4, h5, h6, p, li') || target;
const table = target.closest('table');
const headings = Array.from(document.querySelectorAll('h1, h2, h3, h4, h5, h6'))
    .filter((h) => h === row || (h.compareDocumentPosition(row) & Node.DOCUMENT_POSITION_FOLLOWING));
const r = row.getBoundingClientRect();
return {rowTop: r.top, rowBottom: r.bottom, headingTop: headings[headings.length - 1].getBoundingClientRect().top,
        headerTop: table ? table.querySelector('tr').getBoundingClientRect().top : null,
        view: window.innerHeight, scrollY: window.scrollY};
"""


class Fresh(unittest.TestCase):
    LANG = "de-DE"

    def setUp(self):
        self.driver = browser.chromium(self.LANG)
        self.addCleanup(self.driver.quit)
        browser.load(self.driver)

    def lang(self):
        return self.driver.execute_script("return document.documentElement.lang")

    def stored(self):
        return self.driver.execute_script(f"return localStorage.getItem('{STORE}')")

    def choose(self, radio):
        browser.click(self.driver, radio)

    def example(self, sep):
        browser.fill(self.driver, ELECTRIC, sep)
        browser.click(self.driver, "Button1")
        self.assertFalse(browser.error_box_open(self.driver))
        return browser.values(self.driver, ["Edit4", "Edit5", "Edit6", "Edit7"])


class EnglishBrowser(Fresh):
    LANG = "en-US"

    def test_opens_in_english_and_works_in_imperial(self):
        self.assertEqual(self.lang(), "en")
        self.assertEqual(browser.control(self.driver, "Label1").text, "Cells (6 - 12)")
        self.assertIsNone(self.stored())
        self.choose("choiceImperial")
        self.assertEqual(self.example("."),
                         {"Edit4": "7.98", "Edit5": "159.6", "Edit6": "39.4080702900712", "Edit7": "5.1"})
        self.assertEqual(browser.control(self.driver, "Label6").text, "oz")
        # A screen reader hears the English names in the chosen units.
        # A result's name leaves the heading to its group ("Results:").
        for element, name in (("Edit6", "Max. model weight, oz"), ("results", "Results:"), ("Edit2", "Static current (3 - 50), A"),
                              ("Button6", "Select climb class “very good” (−9 m/s)"),
                              ("CheckBox1", "Gearbox")):
            with self.subTest(element):
                self.assertEqual(ax_text(ax_node(self.driver, element), "name"), name)
        # The error box speaks the window's language.
        browser.type_into(self.driver, "Edit1", "abc")
        browser.click(self.driver, "Button1")
        self.assertEqual(browser.control(self.driver, "errorMessage").text,
                         "Cells: 'abc' is not a number.")
        browser.click(self.driver, "errorOk")

    def test_choice_wins_over_the_browser_and_survives_a_reload(self):
        self.choose("choiceGerman")
        self.assertEqual(self.lang(), "de")
        self.driver.refresh()
        browser.wait_ready(self.driver)
        self.assertEqual(self.lang(), "de")
        self.assertEqual(browser.control(self.driver, "Label1").text, "Anzahl Zellen (6 - 12)")
        self.assertTrue(self.driver.execute_script("return document.getElementById('choiceGerman').checked"))

    def test_damaged_stored_choice_is_ignored(self):
        for damaged in ("language=xx\nunits=furlongs\n", "\u0000\ufffd=", "language=EN\n" * 1000):
            with self.subTest(damaged=damaged[:20]):
                self.driver.execute_script(f"localStorage.setItem('{STORE}', arguments[0])", damaged)
                self.driver.refresh()
                browser.wait_ready(self.driver)
                self.assertFalse(browser.error_box_open(self.driver))
                self.assertEqual(self.lang(), "en")
                self.assertEqual(self.example(".")["Edit6"], "1117.2")


class GermanBrowser(Fresh):
    def test_menu_by_keyboard_and_english_imperial_with_comma(self):
        self.assertEqual(self.lang(), "de")
        # From the top of the page the first Tab reaches the menu's language.
        self.driver.execute_script("document.activeElement.blur(); window.focus()")
        ActionChains(self.driver).send_keys(Keys.TAB).perform()
        self.assertEqual(browser.active_id(self.driver), "choiceGerman")
        ActionChains(self.driver).send_keys(Keys.ARROW_DOWN).perform()
        self.assertEqual(self.lang(), "en")
        self.assertEqual(browser.active_id(self.driver), "choiceEnglish")
        # Tab to the units, arrow to imperial.
        ActionChains(self.driver).send_keys(Keys.TAB, Keys.ARROW_DOWN).perform()
        self.assertEqual(browser.active_id(self.driver), "choiceImperial")
        self.assertEqual(self.stored(), "language=en\nunits=imperial\npack=nicd\n")
        self.assertEqual(self.example(","),
                         {"Edit4": "7,98", "Edit5": "159,6", "Edit6": "39,4080702900712", "Edit7": "5,1"})
        # Back to metric: the weight as a metric run writes it.
        self.choose("choiceMetric")
        self.assertEqual(browser.value(self.driver, "Edit6"), "1117,2")

    def test_a_lipo_pack_reads_series_and_parallel_and_is_remembered(self):
        """Chosen in the menu, a LiPo pack captions the cell count in series
        cells, reads "3S2P" as two strings of three and keeps it as typed;
        the choice is stored with the others and holds after a reload, and
        the window computes as before once NiCd/NiMH is chosen again."""
        self.choose("choiceLiPo")
        self.assertEqual(browser.control(self.driver, "Label1").text, "Zellen (1 - 12 S)")
        self.assertEqual(self.stored(), "language=de\nunits=metric\npack=lipo\n")
        browser.fill(self.driver, {"Edit1": "3S2P", "Edit2": "20", "Edit3": "4400"}, ",")
        browser.click(self.driver, "Button1")
        self.assertFalse(browser.error_box_open(self.driver))
        self.assertEqual(browser.values(self.driver, ["Edit1", "Edit4", "Edit5", "Edit6", "Edit7"]),
                         {"Edit1": "3S2P", "Edit4": "10,95", "Edit5": "219", "Edit6": "1533", "Edit7": "13,2"})
        browser.screenshot(self.driver, "lipo-3s2p-wide")
        browser.load(self.driver)
        self.assertTrue(self.driver.execute_script("return document.getElementById('choiceLiPo').checked"))
        self.assertEqual(browser.control(self.driver, "Label1").text, "Zellen (1 - 12 S)")
        self.choose("choiceNiCd")
        self.assertEqual(browser.control(self.driver, "Label1").text, "Anzahl Zellen (6 - 12)")
        self.assertEqual(self.example(","),
                         {"Edit4": "7,98", "Edit5": "159,6", "Edit6": "1117,2", "Edit7": "5,1"})

    def test_every_caption_fits_in_the_window(self):
        """In the page's own fonts on the wide screen, all four combinations
        of language and units: the text of each caption of the 90 rows
        (labels, box captions, button captions) stays inside the window and
        clear of every other control and caption. The window's labels size
        themselves to their text, so a caption's room is up to its
        neighbours; the tightest gap is printed."""
        tightest = {}
        for language, units in (("choiceGerman", "choiceMetric"), ("choiceGerman", "choiceImperial"),
                                ("choiceEnglish", "choiceMetric"), ("choiceEnglish", "choiceImperial")):
            self.choose(language)
            self.choose(units)
            found = self.driver.execute_script(CAPTION_ROOM)
            self.assertGreater(found["captions"], 40)
            with self.subTest(language=language, units=units):
                self.assertEqual(found["overlaps"], [])
            if found["tightest"]:
                tightest[(language, units)] = found["tightest"]
        for (language, units), (gap, caption, neighbour) in tightest.items():
            print(f"\n    tightest caption ({language}, {units}): {caption}, {gap:.1f} px from {neighbour}", end="")
        print()

    def test_superscripts_follow_their_units(self):
        """The raised "2" of "dm²" and "gr/dm²" stands as far after its unit's
        drawn text as in the German metric design, whatever the unit reads
        ("ft", "g/dm", "oz/ft"); in German metric it stays where designed."""
        gaps = """
        const out = [];
        for (const [unit, raised] of [['Label20', 'Label21'], ['Label25', 'Label26']]) {
          const range = document.createRange();
          range.selectNodeContents(document.getElementById(unit));
          out.push([document.getElementById(unit).textContent,
                    document.getElementById(raised).getBoundingClientRect().left - range.getBoundingClientRect().right,
                    getComputedStyle(document.getElementById(raised)).transform]);
        }
        return out;
        """
        self.choose("choiceGerman")
        self.choose("choiceMetric")
        designed = self.driver.execute_script(gaps)
        self.assertEqual([(unit, transform) for unit, _, transform in designed], [("dm", "none"), ("gr/dm", "none")])
        for language, units in (("choiceGerman", "choiceImperial"), ("choiceEnglish", "choiceMetric"),
                                ("choiceEnglish", "choiceImperial")):
            self.choose(language)
            self.choose(units)
            with self.subTest(language=language, units=units):
                for (unit, gap, _), (_, designed_gap, _) in zip(self.driver.execute_script(gaps), designed):
                    self.assertAlmostEqual(gap, designed_gap, delta=0.5, msg=f"the 2 after {unit!r}")
        browser.screenshot(self.driver, "superscripts-english-imperial")

    def test_f1_opens_the_focused_controls_section_also_offline(self):
        server = browser.Server()
        self.addCleanup(server.stop)
        browser.load(self.driver, server.url)
        browser.wait_service_worker(self.driver)
        for _ in range(3):
            if self.driver.execute_script("return !!navigator.serviceWorker.controller"):
                break
            self.driver.refresh()
            browser.wait_ready(self.driver)
        page = self.driver.current_window_handle

        def f1_on(element):
            if element:
                browser.control(self.driver, element).click()
            else:
                self.driver.execute_script("document.activeElement.blur()")
            before = set(self.driver.window_handles)
            ActionChains(self.driver).send_keys(Keys.F1).perform()
            opened = set(self.driver.window_handles) - before
            self.assertEqual(len(opened), 1)
            self.driver.switch_to.window(opened.pop())
            browser.wait_loaded(self.driver)
            address = self.driver.current_url.rsplit("/", 1)[-1]
            target = self.driver.execute_script("return !!document.getElementById(location.hash.slice(1))")
            self.driver.close()
            self.driver.switch_to.window(page)
            return address, target

        self.assertEqual(f1_on("Edit15"), ("guide-de.html#ewd-heights", True))
        self.assertEqual(f1_on(None), ("guide-de.html#top", True))
        self.choose("choiceEnglish")
        server.stop()
        browser.cdp(self.driver, "Network.enable")
        browser.cdp(self.driver, "Network.emulateNetworkConditions",
                    {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.assertEqual(f1_on("Edit15"), ("guide-en.html#ewd-heights", True))
        self.assertEqual(f1_on("Label2"), ("guide-en.html#current", True))

    def guide_place(self):
        """What the guide's window shows of the row its address names: the
        row's top and bottom, its section's heading and its table's header
        row, in the window's coordinates."""
        return self.driver.execute_script(GUIDE_PLACE)

    def wait_guide_at(self, ending):
        WebDriverWait(self.driver, 10).until(lambda d: d.current_url.endswith(ending))
        browser.wait_loaded(self.driver)

        def shown(_):
            p = self.guide_place()
            return p if 0 <= p["rowTop"] and p["rowBottom"] <= p["view"] and (
                p["headingTop"] >= 0 or p["rowBottom"] - p["headingTop"] > p["view"]) else False
        try:
            WebDriverWait(self.driver, 5).until(shown)
        except TimeoutException:
            pass
        return self.guide_place()

    def check_row_shown(self, place):
        """The row whole in the window, with its section's heading above it
        where both fit, else with its table's header row."""
        self.assertGreaterEqual(place["rowTop"], 0, place)
        self.assertLessEqual(place["rowBottom"], place["view"], place)
        if place["rowBottom"] - place["headingTop"] <= place["view"]:
            self.assertGreaterEqual(place["headingTop"], 0, place)
        else:
            self.assertIsNotNone(place["headerTop"], place)
            self.assertGreaterEqual(place["headerTop"], 0, place)

    def test_guide_shows_the_row_with_its_heading_and_follows_the_language(self):
        page = self.driver.current_window_handle
        before = set(self.driver.window_handles)
        browser.control(self.driver, "Edit20").click()
        ActionChains(self.driver).send_keys(Keys.F1).perform()
        WebDriverWait(self.driver, 10).until(lambda d: len(set(d.window_handles) - before) == 1)
        guide = (set(self.driver.window_handles) - before).pop()
        self.driver.switch_to.window(guide)
        place = self.wait_guide_at("guide-de.html#ewd")
        self.check_row_shown(place)
        self.assertGreater(place["scrollY"], 0, "the guide's top, not the row's section")
        browser.screenshot(self.driver, "guide-f1-de")

        # English chosen in the page: the guide turns to the English page
        # at once, at the same row, in the same window.
        self.driver.switch_to.window(page)
        self.choose("choiceEnglish")
        self.driver.switch_to.window(guide)
        place = self.wait_guide_at("guide-en.html#ewd")
        self.check_row_shown(place)
        self.assertEqual(self.driver.execute_script("return document.documentElement.lang"), "en")
        browser.screenshot(self.driver, "guide-after-language-switch-en")

        # The next F1 uses that window again.
        self.driver.switch_to.window(page)
        browser.control(self.driver, "Edit2").click()
        ActionChains(self.driver).send_keys(Keys.F1).perform()
        self.driver.switch_to.window(guide)
        self.check_row_shown(self.wait_guide_at("guide-en.html#current"))
        self.assertEqual(set(self.driver.window_handles) - before, {guide})

    def test_guide_picture_fits_a_narrow_window(self):
        """The window's picture, 929 px wide, in a guide window of 720 px:
        scaled to its width, nothing to scroll sideways; in a wide window as
        wide as the guide's column of text (52em, 832 px) lets it, never
        wider than itself."""
        browser.load_plain(self.driver, browser.url() + "guide-en.html#climb-classes")
        measure = ("const img = document.querySelector('img');"
                   " const body = getComputedStyle(document.body);"
                   " return {width: img.getBoundingClientRect().width, natural: img.naturalWidth,"
                   " room: document.documentElement.clientWidth,"
                   " column: document.body.clientWidth - parseFloat(body.paddingLeft) - parseFloat(body.paddingRight),"
                   " sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth};")
        for width, scaled in ((720, True), (1200, False)):
            with self.subTest(width=width):
                browser.cdp(self.driver, "Emulation.setDeviceMetricsOverride",
                            {"width": width, "height": 560, "deviceScaleFactor": 1, "mobile": False})
                WebDriverWait(self.driver, 5).until(
                    lambda d: d.execute_script("return document.documentElement.clientWidth") <= width)
                found = self.driver.execute_script(measure)
                self.assertEqual(found["natural"], 929, found)
                self.assertLessEqual(found["sideways"], 0, found)
                if scaled:
                    self.assertLessEqual(found["width"], found["room"], found)
                    self.assertLess(found["width"], found["natural"], found)
                else:
                    self.assertAlmostEqual(found["width"], min(found["natural"], found["column"]), delta=0.5,
                                           msg=found)
        browser.cdp(self.driver, "Emulation.clearDeviceMetricsOverride")

    def test_axe_clean_in_english_and_on_the_guide(self):
        self.choose("choiceEnglish")
        self.assertEqual(axe_violations(self.driver), [])
        browser.click(self.driver, "openAbout")
        self.assertEqual(axe_violations(self.driver), [])
        self.assertIn("https://github.com/skarnel/skarnel",
                      browser.control(self.driver, "aboutText").text)
        browser.click(self.driver, "aboutOk")
        for guide in ("guide-de.html", "guide-en.html"):
            with self.subTest(guide):
                browser.load_plain(self.driver, browser.url() + guide)
                self.assertEqual(axe_violations(self.driver), [])
                # Its own stylesheet applies under the site's policy.
                self.assertNotEqual(self.driver.execute_script(
                    "return getComputedStyle(document.body).backgroundColor"), "rgba(0, 0, 0, 0)")


if __name__ == "__main__":
    unittest.main()
