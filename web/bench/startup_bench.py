#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's start-up against its yardsticks, in headless Chromium:

    startup_bench.py SITE [ROUNDS]        (default 15 rounds)

Three pages are served by the same server from the site (build-web/site):

- the page itself;
- the scriptless page: the same generated index.html with its <script> tags
  and the module's preload removed, the yardstick the goals are set
  against: what the page costs beyond its own HTML and style is its scripts
  and its module;
- the anchor (anchor.html beside this file, a bare page with one labelled
  input), for comparison with earlier figures.

Each round loads the three in turn, the order rotating from round to round,
after two unmeasured rounds, without the HTTP cache and with the service
worker bypassed. For each load:

- first contentful paint (the paint timing entry);
- ready: for the page, the moment it marks itself ready (the module loaded
  and the window's start-up run), for the others their load event.

Prints the medians, the ratios of the medians (goals: first contentful paint
at most 1.1 x the scriptless page's, ready at most 1.5 x the scriptless
page's load) and, for the page, the median timings of each resource it
fetched, with Chromium's word on whether it blocked rendering: what stands
before the first paint.
"""
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

from selenium.webdriver.support.ui import WebDriverWait

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from screenshots import browser  # noqa: E402

# Runs before any script of either page: the load event, the page's ready
# mark and the first contentful paint, each in ms since navigation start.
PROBE = """
addEventListener('load', () => { window.__loadAt = performance.now(); });
new PerformanceObserver((list) => {
  for (const e of list.getEntries()) {
    if (e.name === 'first-contentful-paint') window.__fcpAt = e.startTime;
  }
}).observe({type: 'paint', buffered: true});
new MutationObserver((_, observer) => {
  if (document.documentElement && document.documentElement.dataset.ready === '1') {
    window.__readyAt = performance.now();
    observer.disconnect();
  }
}).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-ready']});
"""

RESOURCES = """
const nav = performance.getEntriesByType('navigation')[0];
const out = [['(document)', 0, nav.responseEnd, 'n/a'],
             ['(DOMContentLoaded)', nav.domContentLoadedEventStart, nav.domContentLoadedEventEnd, 'n/a']];
for (const r of performance.getEntriesByType('resource')) {
  out.push([r.name.split('/').pop(), r.startTime, r.responseEnd, r.renderBlockingStatus || '?']);
}
return out;
"""


def load(driver, url: str, ready_key: str) -> tuple:
    driver.get(url)
    WebDriverWait(driver, 30).until(
        lambda d: d.execute_script(f"return window.{ready_key} && window.__fcpAt"))
    return driver.execute_script(f"return [window.__fcpAt, window.{ready_key}]")


def scriptless(page: str) -> str:
    """The page without its scripts and without the module's preload."""
    out, scripts = re.subn(r'<script\b[^>]*>\s*</script>\n?', "", page)
    out, preloads = re.subn(r'<link rel="preload" href="skarnel\.wasm"[^>]*>\n?', "", out)
    if scripts == 0 or preloads != 1 or "<script" in out:
        sys.exit("startup_bench.py: the page's scripts or its preload are not where expected")
    return out


def main() -> int:
    site = pathlib.Path(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    anchor = site / "bench-anchor.html"
    shutil.copyfile(HERE / "anchor.html", anchor)
    plain = site / "bench-scriptless.html"
    plain.write_text(scriptless((site / "index.html").read_text(encoding="utf-8")), encoding="utf-8")
    server = subprocess.Popen([sys.executable, str(HERE.parent / "serve.py"), str(site), "0"],
                              stdout=subprocess.PIPE, text=True)
    try:
        url = server.stdout.readline().split()[-1]
        with tempfile.TemporaryDirectory() as profile:
            driver = browser(profile, 1000, 460, False)
            try:
                driver.execute_cdp_cmd("Network.enable", {})
                driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
                driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
                driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
                page, bare, still, resources = [], [], [], {}

                def run_page():
                    page.append(load(driver, url, "__readyAt"))
                    for name, start, end, blocking in driver.execute_script(RESOURCES):
                        resources.setdefault(name, []).append((start, end, blocking))

                def run_anchor():
                    bare.append(load(driver, url + anchor.name, "__loadAt"))

                def run_scriptless():
                    still.append(load(driver, url + plain.name, "__loadAt"))

                steps = (run_page, run_scriptless, run_anchor)
                for _ in range(2):
                    for step in steps:
                        step()
                page.clear()
                resources.clear()
                bare.clear()
                still.clear()
                for i in range(rounds):
                    for k in range(len(steps)):
                        steps[(i + k) % len(steps)]()
            finally:
                driver.quit()
    finally:
        server.terminate()
        server.wait()
        anchor.unlink()
        plain.unlink()

    def med(rows, k):
        return statistics.median(r[k] for r in rows)

    print(f"{rounds} rounds, order rotating, no HTTP cache, service worker bypassed\n")
    print("| page | median first contentful paint ms | min | median ready ms | min |")
    print("|---|---:|---:|---:|---:|")
    for name, rows in (("Skarnel (ready: module ready)", page), ("scriptless page (ready: load event)", still),
                       ("anchor (ready: load event)", bare)):
        print(f"| {name} | {med(rows, 0):.1f} | {min(r[0] for r in rows):.1f} | {med(rows, 1):.1f} | "
              f"{min(r[1] for r in rows):.1f} |")
    fcp = med(page, 0) / med(still, 0)
    ready = med(page, 1) / med(still, 1)
    print("\nratios of the medians against the scriptless page:")
    print(f"  first contentful paint {fcp:.2f}x (goal <= 1.1x): {'goal met' if fcp <= 1.1 else 'GOAL MISSED'}")
    print(f"  ready / its load {ready:.2f}x (goal <= 1.5x): {'goal met' if ready <= 1.5 else 'GOAL MISSED'}")
    print(f"against the anchor: first contentful paint {med(page, 0) / med(bare, 0):.2f}x, "
          f"ready / its load {med(page, 1) / med(bare, 1):.2f}x")
    print(f"  first contentful paint before ready by {med(page, 1) - med(page, 0):.1f} ms (median of the page)")

    print("\nWhat the page fetches, medians in ms since navigation start (render-blocking as Chromium reports):\n")
    print("| resource | start | response end | render-blocking |")
    print("|---|---:|---:|---|")
    for name, rows in sorted(resources.items(), key=lambda kv: statistics.median(r[0] for r in kv[1])):
        blocking = ",".join(sorted({r[2] for r in rows}))
        print(f"| {name} | {statistics.median(r[0] for r in rows):.1f} | "
              f"{statistics.median(r[1] for r in rows):.1f} | {blocking} |")
    print(f"| first contentful paint | {med(page, 0):.1f} | | |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
