# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Debian's headless Chromium through chromedriver, as the browser tests use it.

The page is served by scripts/test-web.sh, which passes its address in
SKARNEL_WEB_URL, the built site's folder in SKARNEL_WEB_SITE and the command
that serves a folder (for a test that needs a server of its own) in
SKARNEL_WEB_SERVE. Screenshots go to SKARNEL_WEB_SHOTS when it is set.

Controls are found by their names (Edit1, Button1, CheckBox1, ...), which the
page gives its elements as ids. Input goes through real clicks and keys.
"""

import atexit
import base64
import os
import re
import shlex
import shutil
import signal
import subprocess
import tempfile
import time

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

CHROMIUM = os.environ.get("SKARNEL_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("SKARNEL_CHROMEDRIVER", "/usr/bin/chromedriver")
HERE = os.path.dirname(os.path.abspath(__file__))

# The phone the layout is checked on: a small one, with touch.
PHONE = {"width": 360, "height": 740, "pixelRatio": 3.0, "touch": True}
WIDE = (1000, 700)

# The decimal separator each browser language reads and writes.
SEPARATOR = {"de-DE": ",", "en-US": "."}


def url():
    return os.environ["SKARNEL_WEB_URL"]


def site():
    return os.environ["SKARNEL_WEB_SITE"]


def chromium(lang="de-DE", phone=False, size=WIDE, load_strategy=None):
    """A new browser with a profile of its own; the caller quits it. A load
    strategy "eager" has driver.get return once the document is parsed and its
    scripts have run, without waiting for the load event."""
    profile = tempfile.mkdtemp(prefix="skarnel-chromium-")
    opts = webdriver.ChromeOptions()
    opts.binary_location = CHROMIUM
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage", f"--user-data-dir={profile}", f"--lang={lang}"):
        opts.add_argument(flag)
    opts.add_experimental_option("prefs", {"intl.accept_languages": lang})
    if phone:
        opts.add_experimental_option("mobileEmulation", {"deviceMetrics": PHONE})
    else:
        opts.add_argument(f"--window-size={size[0]},{size[1]}")
    opts.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    if load_strategy:
        opts.page_load_strategy = load_strategy
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=opts)
    driver.set_script_timeout(120)
    quit_original = driver.quit

    def quit_and_forget():
        try:
            quit_original()
        finally:
            shutil.rmtree(profile, ignore_errors=True)

    driver.quit = quit_and_forget
    return driver


_shared = {}


def shared(lang="de-DE", phone=False):
    """One browser per language and layout for all tests of a run: each test
    loads the page afresh, so no state carries over but the service worker."""
    key = (lang, phone)
    if key not in _shared:
        _shared[key] = chromium(lang, phone)
    return _shared[key]


@atexit.register
def quit_shared():
    for driver in _shared.values():
        try:
            driver.quit()
        except Exception:  # pylint: disable=broad-except
            pass
    _shared.clear()


def load(driver, address=None, timeout=30):
    """Opens the page and waits until the module has run FormCreate and the
    first activation."""
    driver.get(address or url())
    wait_ready(driver, timeout)


def wait_ready(driver, timeout=30):
    try:
        WebDriverWait(driver, timeout).until(
            lambda d: d.execute_script("return document.documentElement.dataset.ready === '1'"))
    except TimeoutException as e:
        raise AssertionError(f"the page never got ready; console: {driver.get_log('browser')}") from e


def wait_service_worker(driver, timeout=30):
    """Waits until the page's service worker is active; fails with what the
    registration shows when it never gets there."""
    state = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        " const late = new Promise(r => setTimeout(r, arguments[0] * 1000, 'late'));"
        " Promise.race([navigator.serviceWorker.ready.then(r => r.active ? r.active.state : 'none'), late])"
        "   .then(s => s !== 'late' ? done(s) : navigator.serviceWorker.getRegistrations().then(rs => done("
        "     'no service worker active after ' + arguments[0] + ' s; registrations: ' + JSON.stringify(rs.map(r =>"
        "       ({scope: r.scope, installing: !!r.installing, waiting: !!r.waiting, active: !!r.active}))))));",
        timeout)
    if state not in ("activating", "activated"):
        raise AssertionError(state)


def control(driver, name):
    return driver.find_element(By.ID, name)


def caption_of(driver, box):
    """The <label> of a check box."""
    return driver.find_element(By.CSS_SELECTOR, f'label[for="{box}"]')


def type_into(driver, name, text):
    """Types over what a field holds: into the field, Ctrl+A, Backspace, the
    text; one round trip to the browser (NULL lets go of Ctrl)."""
    control(driver, name).send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.BACKSPACE, text)


def fill(driver, texts, sep):
    """Types {field: text} with '#' standing for the decimal separator."""
    for name, text in texts.items():
        type_into(driver, name, text.replace("#", sep))


def value(driver, name):
    return control(driver, name).get_property("value")


def values(driver, names):
    return driver.execute_script(
        "const v = {}; for (const n of arguments[0]) v[n] = document.getElementById(n).value; return v;", list(names))


def all_fields(driver):
    return driver.execute_script(
        "const v = {}; for (let i = 1; i <= 20; ++i) v['Edit' + i] = document.getElementById('Edit' + i).value;"
        " return v;")


def ticked(driver):
    """The names of the ticked check boxes."""
    return driver.execute_script(
        "return Array.from({length: 8}, (_, i) => 'CheckBox' + (i + 1))"
        ".filter(n => document.getElementById(n).checked)")


def red(driver):
    """The check boxes whose caption shows the selected class."""
    return driver.execute_script(
        "return Array.from({length: 8}, (_, i) => 'CheckBox' + (i + 1))"
        ".filter(n => document.querySelector(`label[for=\"${n}\"]`).classList.contains('selected'))")


def click(driver, name):
    control(driver, name).click()


def active_id(driver):
    return driver.execute_script("return document.activeElement ? document.activeElement.id : null")


def error_box_open(driver):
    return driver.execute_script("return document.getElementById('errorBox').open")


def cdp(driver, command, params=None):
    return driver.execute_cdp_cmd(command, params or {})


def set_dark(driver, dark):
    features = [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]
    cdp(driver, "Emulation.setEmulatedMedia", {"features": features})


def screenshot(driver, name):
    """Keeps a picture of what the test saw, where the suite asks for them."""
    folder = os.environ.get("SKARNEL_WEB_SHOTS")
    if not folder:
        return None
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".png")
    driver.save_screenshot(path)
    return path


def full_page_screenshot(driver, name):
    """The whole page, not only the viewport: the phone layout is long."""
    folder = os.environ.get("SKARNEL_WEB_SHOTS")
    if not folder:
        return None
    os.makedirs(folder, exist_ok=True)
    shot = cdp(driver, "Page.captureScreenshot", {"captureBeyondViewport": True, "format": "png"})
    path = os.path.join(folder, name + ".png")
    with open(path, "wb") as f:
        f.write(base64.b64decode(shot["data"]))
    return path


class Server:
    """A server of the built site of its own, started by the command in
    SKARNEL_WEB_SERVE (which prints the address it serves), and stopped by its
    process id."""

    def __init__(self, timeout=30):
        command = shlex.split(os.environ["SKARNEL_WEB_SERVE"])
        # Its output goes to a file: a pipe nobody reads would stall it.
        self.log = tempfile.NamedTemporaryFile(prefix="skarnel-serve-", suffix=".log", delete=False)
        # A session of its own, so that the stop also reaches a server that a
        # wrapper script started.
        self.process = subprocess.Popen(command, stdout=self.log, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL, start_new_session=True)
        self.url = None
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.process.poll() is None:
            with open(self.log.name, encoding="utf-8", errors="replace") as f:
                found = re.search(r"http://127\.0\.0\.1:[0-9]+/?", f.read())
            if found:
                self.url = found.group(0).rstrip("/") + "/"
                break
            time.sleep(0.1)
        if not self.url:
            output = self.output()
            self.stop()
            raise AssertionError("the server printed no address: " + output)

    def output(self):
        with open(self.log.name, encoding="utf-8", errors="replace") as f:
            return f.read()

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        if not self.log.closed:
            self.log.close()
            os.unlink(self.log.name)


def tab_out(lang="de-DE", phone=False, backwards=False, start=None, limit=80):
    """Presses Tab (or Shift+Tab) from start, the first (or last) control the
    keyboard reaches, until the focus leaves the page. Returns the controls
    the focus went through, start first, and whether it left. A browser of its
    own: once the focus has left a headless browser's page, it does not leave
    it the same way again."""
    driver = chromium(lang, phone)
    try:
        load(driver)
        if start is None:
            start = driver.execute_script(
                "const all = Array.from(document.querySelectorAll('input, button'))"
                "  .filter(e => e.tabIndex >= 0 && !e.disabled && e.getClientRects().length > 0)"
                "  .sort((a, b) => (a.tabIndex || 1e9) - (b.tabIndex || 1e9));"
                " return all[arguments[0] ? all.length - 1 : 0].id;", backwards)
        driver.execute_script("arguments[0].focus()", control(driver, start))
        seen = [active_id(driver)]
        for _ in range(limit):
            chain = ActionChains(driver)
            if backwards:
                chain.key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT)
            else:
                chain.send_keys(Keys.TAB)
            chain.perform()
            # Out of the page: the window lost the focus, or no element of
            # the page holds it (a headless browser has no bar of its own to
            # take it).
            if driver.execute_script("return !document.hasFocus() || document.activeElement === document.body"):
                return seen, True
            seen.append(active_id(driver))
        return seen, False
    finally:
        driver.quit()


def wait_loaded(driver, timeout=30):
    """Waits until a page without the module (the guide) has loaded."""
    WebDriverWait(driver, timeout).until(lambda d: d.execute_script("return document.readyState === 'complete'"))


def load_plain(driver, address, timeout=30):
    driver.get(address)
    wait_loaded(driver, timeout)
