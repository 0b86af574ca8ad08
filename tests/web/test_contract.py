# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's HTML, its script and its module agree on one set of names, the
contract the page generator writes before page.js (web/page_contract.h). A
name the script looks for that the HTML lacks, or a key of a change list the
script does not know, makes the script skip a control without an error:
these tests find such a gap where the behaviour tests would only see a
control that quietly stays as it was."""

import json
import unittest

import browser

# A second module beside the page's own, driven through the calls page.js
# makes, so that the change lists themselves can be read.
MODULE = """
const done = arguments[arguments.length - 1];
const encoder = new TextEncoder();
const decoder = new TextDecoder();
createSkarnel().then((m) => {
  const put = (text) => {
    const bytes = encoder.encode(text);
    m.HEAPU8.set(bytes, m._skarnel_buffer(bytes.length));
    return bytes.length;
  };
  const changes = () => {
    const at = m._skarnel_changes();
    return JSON.parse(decoder.decode(m.HEAPU8.subarray(at, at + m._skarnel_length())));
  };
  const c = skarnelContract;
  const number = (list, name) => list.indexOf(name) + 1;
  const out = {};
  out.beforeStart = changes();
  m._skarnel_start(0, put('de-DE'));
  out.start = changes();
  m._skarnel_set_text(number(c.fields, 'Edit3'), put('1700'));
  out.typed = changes();
  for (const [field, text] of [['Edit1', '7'], ['Edit2', '20']]) m._skarnel_set_text(number(c.fields, field), put(text));
  m._skarnel_click(number(c.buttons, c.computes));
  out.computed = changes();
  m._skarnel_choose(put('language=en'));
  out.english = changes();
  m._skarnel_choose(put('units=imperial'));
  out.imperial = changes();
  m._skarnel_set_text(number(c.fields, 'Edit1'), put('x'));
  m._skarnel_click(number(c.buttons, c.computes));
  out.error = changes();
  done(out);
}, (e) => done({failed: String(e)}));
"""


class Contract(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = browser.shared("de-DE")
        browser.load(cls.driver)
        cls.contract = cls.driver.execute_script("return skarnelContract")
        cls.driver.set_script_timeout(30)
        cls.lists = cls.driver.execute_async_script(MODULE)

    def script(self, source, *arguments):
        return self.driver.execute_script(source, *arguments)

    def test_every_name_the_contract_gives_is_on_the_page(self):
        c = self.contract
        missing_ids = self.script(
            "return Object.values(skarnelContract.id).filter((id) => !document.getElementById(id))")
        self.assertEqual(missing_ids, [], "ids of the contract the page lacks")
        # Each row by its kind: the element the script words it on.
        selector = {
            c["kind"]["field"]: "input[type=text]",
            c["kind"]["box"]: "input[type=checkbox]",
            c["kind"]["classButton"]: "button[data-box]",
            c["kind"]["modeButton"]: "button",
            c["kind"]["button"]: "button",
            c["kind"]["label"]: "span, label, h2",
            c["kind"]["spreadLabel"]: "span, label, h2",
            c["kind"]["separator"]: "hr",
        }
        wrong = self.script("""
            const [selector, suffix] = arguments;
            const out = [];
            for (const [id, kind] of Object.entries(skarnelContract.rows)) {
              const element = document.getElementById(id);
              if (!element || !element.matches(selector[kind])) out.push(id + ' (' + kind + ')');
              if (kind === skarnelContract.kind.box && !document.getElementById(id + suffix.caption)) {
                out.push(id + suffix.caption);
              }
              if (kind === skarnelContract.kind.modeButton &&
                  !element.querySelector('.' + skarnelContract.cls.caption)) {
                out.push(id + ' without its caption');
              }
            }
            return out;""", selector, c["suffix"])
        self.assertEqual(wrong, [], "rows of the contract the page lacks or has as another kind of element")
        for group, names in (("fields", "field"), ("boxes", "box")):
            with self.subTest(group=group):
                self.assertEqual(sorted(c[group]),
                                 sorted(k for k, v in c["rows"].items() if v == c["kind"][names]))
        self.assertEqual(c["rows"][c["computes"]], c["kind"]["button"])
        self.assertIn(c["legendsRow"], c["rows"])
        # The guide has a section for every row the contract names, and its top.
        self.assertEqual(set(c["sections"]), set(c["rows"]) | {""})
        unused_data = self.script("""
            return Object.values(skarnelContract.data).filter((name) =>
                !document.querySelector('[data-' + name.replace(/[A-Z]/g, (x) => '-' + x.toLowerCase()) + ']'))""")
        self.assertEqual(unused_data, [], "data- attributes of the contract no element has")
        # A class is on an element of the page as it opens, or, set by the
        # script only (a field's text drawn smaller), styled by the page.
        unused_classes = self.script("""
            const style = Array.from(document.styleSheets, (s) => Array.from(s.cssRules, (r) => r.cssText).join('\\n'))
                .join('\\n');
            return Object.values(skarnelContract.cls).filter((name) =>
                !document.querySelector('.' + name) && !style.includes('.' + name));""")
        self.assertEqual(unused_classes, [], "classes of the contract neither on the page nor in its style")

    def test_every_control_of_the_form_is_in_the_contract(self):
        # The other way round: an id in the form the contract does not name
        # is a control the script never words or updates.
        strays = self.script("""
            const c = skarnelContract;
            const known = (id) => id in c.rows || Object.values(c.id).includes(id) || Object.values(c.suffix).some((s) =>
                id.endsWith(s) && id.slice(0, -s.length) in c.rows);
            return Array.from(document.querySelectorAll('#' + c.id.form + ' [id]'))
                .filter((e) => !known(e.id) && !e.matches('fieldset.' + c.cls.section)).map((e) => e.id);""")
        self.assertEqual(strays, [])

    def test_change_lists_use_only_the_contract_s_keys_and_rows(self):
        self.assertNotIn("failed", self.lists, self.lists.get("failed"))
        c = self.contract
        keys = set(c["key"].values())
        top = {c["key"][k] for k in ("language", "title", "guide", "choices", "heading", "error", "rows")}
        for event, changes in self.lists.items():
            with self.subTest(event=event):
                self.assertLessEqual(set(changes), top, json.dumps(changes)[:300])
                for row in changes.get(c["key"]["rows"], []):
                    self.assertLessEqual(set(row), keys)
                    self.assertIn(row[c["key"]["id"]], c["rows"])

    def test_change_lists_tell_what_changed_and_nothing_the_page_shows(self):
        k = self.contract["key"]
        rows = lambda event: {r[k["id"]]: r for r in self.lists[event].get(k["rows"], [])}  # noqa: E731
        self.assertEqual(self.lists["beforeStart"], {})
        # The start tells every row's words, the language with its choices,
        # and FormCreate's state.
        start = rows("start")
        self.assertEqual(set(start), set(self.contract["rows"]))
        self.assertEqual(self.lists["start"][k["language"]], "de")
        self.assertIn("units=metric", self.lists["start"][k["choices"]].split("\n"))
        # A typed text is the page's already: not handed back.
        self.assertNotIn("Edit3", rows("typed"))
        # "rechnen" writes the results and words nothing.
        computed = rows("computed")
        for result in ("Edit4", "Edit5", "Edit6", "Edit7"):
            self.assertNotEqual(computed[result].get(k["text"], ""), "", result)
        self.assertFalse(any(k["caption"] in r or k["name"] in r for r in computed.values()))
        self.assertNotIn(k["language"], self.lists["computed"])
        # A language tells the words that differ, and only those.
        english = self.lists["english"]
        self.assertEqual(english[k["language"]], "en")
        self.assertEqual(english[k["guide"]], "guide-en.html")
        self.assertIn("language=en", english[k["choices"]].split("\n"))
        worded = rows("english")
        self.assertLess(len(worded), len(start), "words equal in both languages are not told again")
        self.assertTrue(all(k["text"] not in r for r in worded.values()))
        # Units convert the figures and say the units' captions.
        imperial = rows("imperial")
        self.assertIn(k["text"], imperial["Edit6"], "the result in grams, now in ounces")
        self.assertIn("units=imperial", self.lists["imperial"][k["choices"]].split("\n"))
        # An error is told once, with the list.
        self.assertTrue(self.lists["error"].get(k["error"]))


if __name__ == "__main__":
    unittest.main()
