#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures the built page in headless Chromium, for docs/performance.md:

    measure.py SITE [RUNS]

- what a first visit transfers: every file of the site, each gzip -9;
- the time from navigation to a page that computes (the page marks itself
  ready once the module is loaded and the window's start-up has run), against
  a bare page with one input field and nothing else (its load event), both
  served by the same server, without the HTTP cache or the service worker,
  alternated in one run; the ratio of the medians;
- the time of one "rechnen" in the page: the 7 cells / 20 A / 1700 mAh
  example clicked many times, performance.now() around the clicks, each
  click with the change list it hands the page applied.
"""
import gzip
import pathlib
import statistics
import subprocess
import sys
import tempfile

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from screenshots import HERE, browser  # noqa: E402

# Records when the page marks itself ready; runs before any script of the page.
READY_PROBE = """
addEventListener('load', () => { window.__loadAt = performance.now(); });
new MutationObserver((_, observer) => {
  if (document.documentElement && document.documentElement.dataset.ready === '1') {
    window.__readyAt = performance.now();
    observer.disconnect();
  }
}).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-ready']});
"""

BARE_PAGE = ('<!DOCTYPE html><html lang="de"><head><meta charset="utf-8"><title>bare</title></head>'
             '<body><input aria-label="Zahl" inputmode="decimal"></body></html>\n')


def main() -> int:
    site = pathlib.Path(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    sizes = {f.name: len(gzip.compress(f.read_bytes(), 9)) for f in sorted(site.iterdir()) if f.is_file()}
    print("transfer of a first visit, gzip -9:")
    for name, size in sizes.items():
        print(f"  {name:24} {size:7} B")
    print(f"  {'total':24} {sum(sizes.values()):7} B ({sum(sizes.values()) / 1024:.1f} KiB)")

    (site / "bare.html").write_text(BARE_PAGE, encoding="utf-8")
    server = subprocess.Popen([sys.executable, str(HERE / "serve.py"), str(site), "0"], stdout=subprocess.PIPE,
                              text=True)
    try:
        url = server.stdout.readline().split()[-1]
        with tempfile.TemporaryDirectory() as profile:
            driver = browser(profile, 1000, 460, False)
            try:
                driver.execute_cdp_cmd("Network.enable", {})
                driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
                driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
                driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": READY_PROBE})
                page, bare = [], []
                for _ in range(runs):
                    driver.get(url + "bare.html")
                    WebDriverWait(driver, 20).until(lambda d: d.execute_script("return window.__loadAt"))
                    bare.append(driver.execute_script("return window.__loadAt"))
                    driver.get(url)
                    WebDriverWait(driver, 20).until(lambda d: d.execute_script("return window.__readyAt"))
                    page.append(driver.execute_script("return window.__readyAt"))
                print(f"navigation to a page that computes: median {statistics.median(page):.1f} ms "
                      f"(min {min(page):.1f}, max {max(page):.1f}, {runs} runs)")
                print(f"navigation to a bare page with one input: median {statistics.median(bare):.1f} ms "
                      f"(min {min(bare):.1f}, max {max(bare):.1f})")
                print(f"ratio of the medians: {statistics.median(page) / statistics.median(bare):.2f}")

                for field, text in (("Edit1", "7"), ("Edit2", "20"), ("Edit3", "1700")):
                    driver.find_element(By.ID, field).send_keys(text)
                clicks = 5000
                per_click = driver.execute_script(
                    "const b = document.getElementById('Button1'); b.click();"
                    "const t0 = performance.now();"
                    "for (let i = 0; i < arguments[0]; ++i) b.click();"
                    "return (performance.now() - t0) / arguments[0];", clicks)
                result = driver.find_element(By.ID, "Edit7").get_attribute("value")
                print(f"one \"rechnen\" with its change list applied: {per_click * 1000:.1f} µs "
                      f"(mean of {clicks} clicks; flight time shown: {result})")
            finally:
                driver.quit()
    finally:
        server.terminate()
        server.wait()
        (site / "bare.html").unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main())
