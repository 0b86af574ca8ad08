#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Pictures of the built page with a computed example (7 cells, 20 A,
1700 mAh, "rechnen", German separator): wide and phone, light and dark, in
headless Chromium.

    screenshots.py SITE OUTDIR

writes OUTDIR/web-wide.png, web-phone.png, web-wide-dark.png and
web-phone-dark.png. Serves SITE itself on a free port of 127.0.0.1 and stops
the server and the browser by their own handles at the end.
"""
import base64
import pathlib
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

HERE = pathlib.Path(__file__).resolve().parent


def browser(profile: str, width: int, height: int, phone: bool) -> webdriver.Chrome:
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--hide-scrollbars", "--lang=de-DE", f"--user-data-dir={profile}"):
        options.add_argument(flag)
    options.add_experimental_option("prefs", {"intl.accept_languages": "de-DE,de"})
    if phone:
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {"width": width, "height": height, "pixelRatio": 1.0, "touch": True}})
    else:
        options.add_argument(f"--window-size={width},{height}")
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def shoot(url: str, out: pathlib.Path, width: int, height: int, phone: bool, dark: bool) -> None:
    with tempfile.TemporaryDirectory() as profile:
        driver = browser(profile, width, height, phone)
        try:
            if not phone:
                # The viewport, not the window with its frame, is to be that size.
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                       {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
                {"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})
            driver.get(url)
            WebDriverWait(driver, 20).until(
                lambda d: d.execute_script("return document.documentElement.dataset.ready === '1'"))
            for field, text in (("Edit1", "7"), ("Edit2", "20"), ("Edit3", "1700")):
                driver.find_element(By.ID, field).send_keys(text)
            button = driver.find_element(By.ID, "Button1")
            if phone:
                driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", button)
            button.click()
            time.sleep(0.3)
            if phone:
                # The whole column, inputs and results of the example together.
                height = driver.execute_script("return document.documentElement.scrollHeight")
                shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
                    "captureBeyondViewport": True,
                    "clip": {"x": 0, "y": 0, "width": width, "height": height, "scale": 1}})
                out.write_bytes(base64.b64decode(shot["data"]))
            else:
                driver.save_screenshot(str(out))
        finally:
            driver.quit()
    subprocess.run(["convert", str(out), "-strip", "+dither", "-colors", "128", f"PNG8:{out}"], check=True)


def main() -> int:
    site, outdir = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    server = subprocess.Popen([sys.executable, str(HERE / "serve.py"), str(site), "0"], stdout=subprocess.PIPE,
                              text=True)
    try:
        url = server.stdout.readline().split()[-1]
        for name, size, phone in (("wide", (1000, 460), False), ("phone", (360, 740), True)):
            for dark in (False, True):
                out = outdir / f"web-{name}{'-dark' if dark else ''}.png"
                shoot(url, out, *size, phone, dark)
                print(out)
    finally:
        server.terminate()
        server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
