# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures the page for the performance notes (not a test: it prints
figures and asserts nothing):

  - the bytes a first visit transfers, each file as gzip -9 would send it:
    those the page itself fetches, and every file of the site, which the
    service worker fetches to keep;
  - the time from navigation to a page that computes (the module loaded,
    FormCreate and the first activation run), against a bare page with one
    input, as the ratio of the medians over LOADS loads of each;
  - the time of one "rechnen" in the page: the median over CLICKS clicks.

    /usr/bin/python3 tests/web/measure.py SITE_FOLDER
"""

import gzip
import json
import os
import shutil
import statistics
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import browser  # noqa: E402  pylint: disable=wrong-import-position

LOADS = 15
CLICKS = 200

# Notes when the page reports it can compute, from the very start of each
# document, before any script of the page runs.
READY_WATCH = """
window.skarnelReadyAt = null;
new MutationObserver((_, watch) => {
  if (document.documentElement && document.documentElement.dataset.ready === '1' && window.skarnelReadyAt === null) {
    window.skarnelReadyAt = performance.now();
    watch.disconnect();
  }
}).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-ready']});
"""

BARE = ('<!DOCTYPE html><html lang="de"><head><meta charset="utf-8"><title>bare</title>'
        '<link rel="icon" href="data:,"></head><body><input aria-label="Zahl"></body></html>')


def gzip9(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


def fetched(driver):
    out = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            out.append(message["params"]["request"]["url"])
    return out


def first_visit(site, address):
    driver = browser.chromium("de-DE")
    try:
        fetched(driver)
        browser.load(driver, address)
        browser.wait_service_worker(driver)
        paths = set()
        for url in fetched(driver):
            if url.startswith(address):
                path = urllib.parse.urlparse(url).path.lstrip("/") or "index.html"
                paths.add(path)
        page = sum(gzip9(os.path.join(site, p)) for p in paths if os.path.isfile(os.path.join(site, p)))
        every = sum(gzip9(os.path.join(site, p)) for p in os.listdir(site))
        return sorted(paths), page, every
    finally:
        driver.quit()


def load_times(driver, address, ready_script):
    times = []
    for _ in range(LOADS):
        driver.get(address)
        browser.WebDriverWait(driver, 30).until(lambda d: d.execute_script(ready_script) is not None)
        times.append(driver.execute_script(ready_script))
    return times


def rechnen_times(driver):
    browser.fill(driver, {"Edit1": "7", "Edit2": "20", "Edit3": "1700", "Edit8": "1500", "Edit9": "200",
                          "Edit10": "1200", "Edit14": "180", "Edit15": "30", "Edit16": "20", "Edit17": "100",
                          "Edit18": "12", "Edit19": "10"}, ",")
    # Each click alone, and all of them at once: the browser's clock counts
    # in steps of 0.1 ms, which the mean over many clicks gets below.
    return driver.execute_script(
        "const b = document.getElementById('Button1'); const t = []; const all = performance.now();"
        " for (let i = 0; i < arguments[0]; ++i) { const s = performance.now(); b.click();"
        " t.push(performance.now() - s); } return [t, (performance.now() - all) / arguments[0]];", CLICKS)


def main():
    site = os.path.abspath(sys.argv[1])
    root = os.path.dirname(os.path.dirname(browser.HERE))
    os.environ["SKARNEL_WEB_SERVE"] = f"/usr/bin/python3 {root}/web/serve.py {site} 0"
    server = browser.Server()
    bare_dir = tempfile.mkdtemp(prefix="skarnel-bare-")
    with open(os.path.join(bare_dir, "index.html"), "w", encoding="utf-8") as f:
        f.write(BARE)
    bare_server = None
    try:
        paths, page, every = first_visit(site, server.url)
        print(f"first visit: the page fetches {len(paths)} files, {page} bytes with gzip -9 ({', '.join(paths)});"
              f" the whole site (what the service worker keeps): {every} bytes")

        driver = browser.chromium("de-DE")
        try:
            browser.cdp(driver, "Page.enable")
            browser.cdp(driver, "Page.addScriptToEvaluateOnNewDocument", {"source": READY_WATCH})
            browser.load(driver, server.url)
            skarnel = load_times(driver, server.url, "return window.skarnelReadyAt")
            bare_server = BareServer(bare_dir)
            bare = load_times(driver, bare_server.url,
                              "const n = performance.getEntriesByType('navigation')[0];"
                              " return n && n.loadEventEnd > 0 ? n.loadEventEnd : null")
            ms, mb = statistics.median(skarnel), statistics.median(bare)
            print(f"navigation to a page that computes: median {ms:.1f} ms over {LOADS} loads"
                  f" (service worker in control); bare page with one input: median {mb:.1f} ms; ratio {ms / mb:.2f}")
            browser.load(driver, server.url)
            clicks, mean = rechnen_times(driver)
            print(f"one rechnen: median {statistics.median(clicks) * 1000:.0f} µs over {CLICKS} clicks"
                  f" (max {max(clicks) * 1000:.0f} µs; the browser's clock counts in 100 µs steps),"
                  f" mean {mean * 1000:.0f} µs")
        finally:
            driver.quit()
    finally:
        server.stop()
        if bare_server:
            bare_server.stop()
        shutil.rmtree(bare_dir, ignore_errors=True)


class BareServer(browser.Server):
    """Python's own file server on a free port, for the one-input page."""

    def __init__(self, folder):
        os.environ["SKARNEL_WEB_SERVE"] = f"/usr/bin/python3 -u -m http.server --bind 127.0.0.1 0 --directory {folder}"
        super().__init__()


if __name__ == "__main__":
    main()
