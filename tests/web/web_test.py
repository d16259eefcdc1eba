#!/usr/bin/env python3
"""The browser build played in headless Chromium, as a player on a phone would: the page is served from
127.0.0.1, the map must be drawn, level 1 is tapped, a tower built and a wave started with the browser's
own touch and mouse input; screenshots must show the game, the console no error; the canvas must follow
the page's size and pixel ratio, sound start with the first tap, analytics reach the endpoint only once it
accepts them, the loading bar move, and the progress survive a reload. Then the edges: a reset from the
settings ends the game and the page says so; a full storage makes saves fail plainly and keeps the old
file; a browser without WebAssembly or WebGL is told so.

usage: web_test.py WEB_DIR [OUT_DIR]   (OUT_DIR keeps the screenshots; default WEB_DIR/../web-test)
"""

import functools
import http.server
import json
import os
import struct
import sys
import threading
import time
import zlib

from chromium import BrowserError, Chromium

API_KEY = "0123456789abcdef0123456789abcdef"
DATA_DIR = "/home/web_user/.local/share/pathkeep"
TRACE = "/tmp/trace.jsonl"
REFUSED_POSTS = 2  # the analytics endpoint is "down" for the first posts


class Server(http.server.ThreadingHTTPServer):
    """Serves the page and plays the analytics endpoint at /analytics."""

    def __init__(self, folder):
        self.posts = []  # (status answered, authorization, events)
        handler = functools.partial(Handler, directory=folder)
        super().__init__(("127.0.0.1", 0), handler)


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if self.path != "/analytics":
            self.send_error(404)
            return
        posts = self.server.posts
        status = 503 if len(posts) < REFUSED_POSTS else 200
        posts.append((status, self.headers.get("Authorization"), json.loads(body)))
        self.send_response(status)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def log_message(self, *args):
        pass


def png_pixels(data):
    """The RGBA rows of an 8-bit RGB or RGBA PNG, as Chromium writes them."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", chunk[:10])
        elif kind == b"IDAT":
            idat += chunk
        at += 12 + length
    assert depth == 8 and color in (2, 6), f"unexpected PNG format {depth}/{color}"
    channels = 4 if color == 6 else 3
    raw, stride, rows, previous = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def check_drawn(name, data):
    """A screenshot shows a drawn game: many colours, none covering most of the picture."""
    width, height, channels, rows = png_pixels(data)
    counts = {}
    for y in range(0, height, 4):
        row = rows[y]
        for x in range(0, width, 4):
            pixel = bytes(row[x * channels:x * channels + 3])
            counts[pixel] = counts.get(pixel, 0) + 1
    samples = sum(counts.values())
    top = max(counts.values()) / samples
    if len(counts) < 100 or top > 0.9:
        raise AssertionError(f"{name}: looks blank ({len(counts)} colours, the commonest covers {top:.0%})")
    print(f"  {name}: {width}x{height}, {len(counts)} colours, the commonest covers {top:.0%}")


class Page:
    """The game's page in the browser, with the game's own view of where things are."""

    def __init__(self, browser):
        self.browser = browser

    def js(self, expression, timeout=30):
        return self.browser.evaluate(expression, timeout)

    def page_point(self, screen):
        """CSS pixels of the page for a game screen point (pixels from the bottom left)."""
        x, y = (float(v) for v in screen.split())
        return self.js(f"""(() => {{
            const canvas = document.getElementById('canvas'), box = canvas.getBoundingClientRect();
            return [box.left + {x} * box.width / canvas.width,
                    box.top + (canvas.height - {y}) * box.height / canvas.height];
        }})()""")

    def locate(self, name):
        """Where the UI object `name` is on the page, once it exists."""
        screen = self.browser.wait_until(
            f"window.Module && Module.calledRun && Module.ccall('pathkeep_locate_ui', 'string', ['string'], "
            f"[{json.dumps(name)}])", 20, f"the UI object {name}")
        return self.page_point(screen)

    def world(self, x, y):
        """Where a world point is on the page, through the game's main camera."""
        screen = self.browser.wait_until(
            f"Module.ccall('pathkeep_locate_world', 'string', ['number', 'number'], [{x}, {y}])", 20,
            "a main camera")
        return self.page_point(screen)

    def trace(self):
        """The game events fired so far."""
        text = self.js(f"Module.FS.analyzePath({json.dumps(TRACE)}).exists ? "
                       f"Module.FS.readFile({json.dumps(TRACE)}, {{encoding: 'utf8'}}) : ''")
        return [json.loads(line) for line in text.splitlines()]

    def wait_for_event(self, name, timeout=20):
        deadline = time.monotonic() + timeout
        while not any(event["event"] == name for event in self.trace()):
            if time.monotonic() > deadline:
                raise AssertionError(f"no {name} event within {timeout} s")
            time.sleep(0.05)

    def stored(self, name):
        """A file of the data folder as the page's local storage keeps it (None when absent)."""
        return self.js(f"localStorage.getItem({json.dumps('pathkeep:' + name)})")

    def canvas_fills_page(self, ratio):
        size = self.js("""(() => {
            const canvas = document.getElementById('canvas'), box = canvas.getBoundingClientRect();
            return {width: canvas.width, height: canvas.height, left: box.left, top: box.top,
                    boxWidth: box.width, boxHeight: box.height, pageWidth: innerWidth, pageHeight: innerHeight};
        })()""")
        expected = (round(size["pageWidth"] * ratio), round(size["pageHeight"] * ratio))
        if (size["left"], size["top"], size["boxWidth"], size["boxHeight"]) != (
                0, 0, size["pageWidth"], size["pageHeight"]) or (size["width"], size["height"]) != expected:
            raise AssertionError(f"the canvas does not fill the page at pixel ratio {ratio}: {size}")
        print(f"  canvas {size['width']}x{size['height']} for a {size['pageWidth']}x{size['pageHeight']} page")


def wait_for_map(page):
    """Milliseconds from the start of the page's navigation to the first frame drawn with the map."""
    page.locate("SettingsButton")
    return page.js("new Promise(done => requestAnimationFrame(() => done(performance.now())))")


def next_page(browser, action):
    """Runs an action that replaces the page (a reload, a tap on "Play again") and waits for the new one."""
    browser.evaluate("window.replaced = true")
    action()
    browser.wait_until("!window.replaced", 15, "the next page")


def console_errors(browser, since, analytics):
    """What the console showed as errors after the first `since` events of each kind. The analytics posts
    the endpoint refused on purpose are logged as failed loads by the browser itself: those are left out."""
    errors = [e["args"] for e in browser.events("Runtime.consoleAPICalled")[since[0]:]
              if e["type"] in ("error", "assert")]
    errors += [e["exceptionDetails"] for e in browser.events("Runtime.exceptionThrown")[since[1]:]]
    errors += [e["entry"] for e in browser.events("Log.entryAdded")[since[2]:] if e["entry"]["level"] == "error"
               and not (e["entry"].get("url") == analytics and "503" in e["entry"]["text"])]
    return errors


def console_marks(browser):
    return tuple(len(browser.events(kind))
                 for kind in ("Runtime.consoleAPICalled", "Runtime.exceptionThrown", "Log.entryAdded"))


def check_each_event_accepted_once(server):
    """Every event the endpoint refused came again until accepted, and none accepted came again."""
    accepted = [e["id"] for status, _, events in server.posts if status == 200 for e in events]
    refused = {e["id"] for status, _, events in server.posts if status != 200 for e in events}
    if len(accepted) != len(set(accepted)) or not refused <= set(accepted):
        raise AssertionError(f"events were lost or sent twice: {server.posts}")


def play(browser, page, server, origin, out_dir):
    """A first visit: the map, level 1, a tower, a wave, a turn to portrait, and the analytics sent."""
    browser.send("Emulation.setDeviceMetricsOverride",
                 {"width": 960, "height": 540, "deviceScaleFactor": 2, "mobile": True})
    browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    browser.send("Page.navigate", {"url": origin + "/index.html"})

    print("the map")
    first_frame = wait_for_map(page)
    print(f"  first map frame drawn {first_frame / 1000:.2f} s after the navigation began")
    page.canvas_fills_page(2)
    # The endpoint refuses the first posts: until one is accepted the events wait in the stored outbox.
    outbox = page.js("Object.keys(localStorage).filter(key => key.startsWith('pathkeep:analytics/'))"
                     ".map(key => localStorage.getItem(key)).join('')")
    if all(status != 200 for status, _, _ in server.posts) and "app_start" not in outbox:
        raise AssertionError(f"app_start is neither delivered nor kept in the outbox: {outbox!r}")
    map_shot = browser.screenshot(os.path.join(out_dir, "map.png"))
    check_drawn("map.png", map_shot)

    print("level 1, tapped with a finger")
    browser.tap(*page.world(0, -1.2))
    page.wait_for_event("StartLevel")
    browser.wait_until("Module.SDL2.audioContext.state === 'running'", 5, "the sound to run after a tap")

    print("a tower, built with the mouse")
    time.sleep(1)
    # As a phone does on a call: the browser suspends the sound; the next input must start it again.
    page.js("Module.SDL2.audioContext.suspend().then(() => Module.SDL2.audioContext.state)")
    browser.click(*page.world(7.9, -0.2))
    page.wait_for_event("TowerPivotClick")
    browser.wait_until("Module.SDL2.audioContext.state === 'running'", 5, "the sound to start again")
    print("  the sound, suspended by the browser, started again with the next click")
    time.sleep(0.3)
    browser.click(*page.world(5.186, 0.95))
    page.wait_for_event("BuildTower")

    print("the first wave, started with a finger")
    time.sleep(0.5)
    browser.tap(*page.locate("PlayPauseButton"))
    page.wait_for_event("StartWave")
    time.sleep(3)
    wave_shot = browser.screenshot(os.path.join(out_dir, "wave.png"))
    check_drawn("wave.png", wave_shot)
    if wave_shot == map_shot:
        raise AssertionError("the level looks like the map")

    away_and_back(page)

    print("the page turned to portrait at pixel ratio 3")
    browser.send("Emulation.setDeviceMetricsOverride",
                 {"width": 450, "height": 800, "deviceScaleFactor": 3, "mobile": True})
    browser.wait_until("document.getElementById('canvas').width === 1350", 5, "the canvas to follow")
    time.sleep(0.5)
    page.canvas_fills_page(3)
    check_drawn("portrait.png", browser.screenshot(os.path.join(out_dir, "portrait.png")))

    print("analytics")
    deadline = time.monotonic() + 20
    while not any(status == 200 and any(e["event"] == "start_lvl" for e in events)
                  for status, _, events in server.posts):
        if time.monotonic() > deadline:
            raise AssertionError(f"start_lvl never reached the endpoint: {server.posts}")
        time.sleep(0.1)
    refused = [events for status, _, events in server.posts if status != 200]
    if len(refused) != REFUSED_POSTS or not any(e["event"] == "app_start" for e in refused[0]):
        raise AssertionError(f"the refused posts are not the first ones with app_start: {server.posts}")
    check_each_event_accepted_once(server)
    if any(authorization != "Bearer " + API_KEY for _, authorization, _ in server.posts):
        raise AssertionError("a post without the API key")
    accepted = [e["event"] for status, _, events in server.posts if status == 200 for e in events]
    print(f"  {len(server.posts)} posts: {REFUSED_POSTS} refused, the events kept until accepted: {accepted}")
    return first_frame


def reload_slowly(browser, page):
    """A reload over a slow line: the loading bar moves, and the progress comes back."""
    print("the page reloaded over a slow line")
    stored = json.loads(page.stored("prefs.json"))
    steps = json.loads(stored["TUTORIAL_STATE"])["CompletedSteps"]
    if len(steps) < 4:
        raise AssertionError(f"the tutorial steps done before the reload were not stored: {stored}")
    # Saves write a temporary file and rename it: once the folder is flushed only the final names are stored.
    items = page.js("Object.keys(localStorage).filter(key => key.startsWith('pathkeep:'))")
    if "pathkeep:prefs.json" not in items or any(".tmp" in item for item in items):
        raise AssertionError(f"the stored data folder holds a temporary file: {items}")
    # Something else stored an item as if inside the preferences file: the game must start all the same.
    page.js("localStorage.setItem('pathkeep:prefs.json/stray', 'x')")
    browser.send("Network.enable")
    browser.send("Network.setCacheDisabled", {"cacheDisabled": True})
    browser.send("Network.emulateNetworkConditions",
                 {"offline": False, "latency": 20, "downloadThroughput": 4e6, "uploadThroughput": -1})
    next_page(browser, lambda: browser.send("Page.reload", {"ignoreCache": True}))
    shown = []
    deadline = time.monotonic() + 30
    while not page.js("window.Module && Module.calledRun === true"):
        if time.monotonic() > deadline:
            raise AssertionError("the game did not start after the reload")
        value = page.js("(document.getElementById('bar') || {getAttribute: () => null}).getAttribute"
                        "('aria-valuenow')")
        if value is not None and (not shown or shown[-1] != int(value)):
            shown.append(int(value))
        time.sleep(0.02)
    browser.send("Network.emulateNetworkConditions",
                 {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    moving = [value for value in shown if 0 < value < 100]
    if len(moving) < 3 or shown != sorted(shown):
        raise AssertionError(f"the loading bar did not move steadily: {shown}")
    print(f"  the loading bar showed {len(moving)} steps between 0 and 100 %")
    wait_for_map(page)
    # The game read the records back (a store it could not read would have been moved aside).
    restored = json.loads(page.js(f"Module.FS.readFile('{DATA_DIR}/prefs.json', {{encoding: 'utf8'}})"))
    if restored != stored:
        raise AssertionError(f"progress changed across the reload:\nbefore {stored}\nafter  {restored}")
    warnings = json.dumps([e["args"] for e in browser.events("Runtime.consoleAPICalled")
                           if e["type"] == "warning"])
    if "cannot restore " + DATA_DIR + "/prefs.json/stray" not in warnings:
        raise AssertionError("the stray storage item was not reported")
    page.js("localStorage.removeItem('pathkeep:prefs.json/stray')")
    print(f"  the game started with the {len(stored)} records kept, the tutorial's {len(steps)} steps included")


def pauses_since(page, seen):
    """Whether each pause or resume of the game after the first `seen` events paused it."""
    return [event["IsPause"] for event in page.trace()[seen:] if event["event"] == "SetPause"]


def away_and_back(page):
    """The game pauses while the page is hidden (another tab, a phone's home screen) or out of focus, and
    plays on when the player comes back."""
    print("the page hidden, then out of focus")
    hidden = ("Object.defineProperty(document, 'hidden', {{value: {0}, configurable: true}});"
              "Object.defineProperty(document, 'visibilityState', {{value: '{1}', configurable: true}});"
              "document.dispatchEvent(new Event('visibilitychange'))")
    for what, leave, back in (
            ("hidden", hidden.format("true", "hidden"), hidden.format("false", "visible")),
            ("out of focus", "window.dispatchEvent(new FocusEvent('blur'))",
             "window.dispatchEvent(new FocusEvent('focus'))")):
        for step, expected in ((leave, [True]), (back, [True, False])):
            seen = len(page.trace()) if expected == [True] else seen
            page.js(step)
            deadline = time.monotonic() + 5
            while pauses_since(page, seen) != expected:
                if time.monotonic() > deadline:
                    raise AssertionError(f"{what}: pauses {pauses_since(page, seen)}, not {expected}")
                time.sleep(0.05)
        print(f"  {what}: the game paused, and played on when the page came back")


def full_screen(browser, page):
    """The settings window's full-screen button takes the whole page to the screen and back, with the mouse
    of a desktop; when the player leaves by the browser's own means, the button follows. After the checks
    of the console: once the page has been on the whole screen, headless Chromium no longer lets the game
    cancel the touches it is sent, and says so as an error."""
    print("full screen from the settings window")
    marks = console_marks(browser)
    fullscreen = "!!document.fullscreenElement"
    browser.click(*page.locate("SettingsButton"))
    time.sleep(0.5)
    browser.click(*page.locate("FullscreenButton"))
    browser.wait_until(fullscreen, 5, "the page on the whole screen")
    if json.loads(page.stored("prefs.json")).get("FULLSCREEN") != "1":
        raise AssertionError("the choice of the whole screen was not saved")
    page.js("document.exitFullscreen().then(() => true)")
    time.sleep(0.5)
    # Had the game not followed, this click would ask to leave the whole screen again.
    browser.click(*page.locate("FullscreenButton"))
    browser.wait_until(fullscreen, 5, "the page on the whole screen again")
    time.sleep(0.5)
    browser.click(*page.locate("FullscreenButton"))
    browser.wait_until("!document.fullscreenElement", 5, "the page in the window")
    time.sleep(0.5)
    if json.loads(page.stored("prefs.json")).get("FULLSCREEN") != "0":
        raise AssertionError("the choice of the window was not saved")
    errors = console_errors(browser, marks, None)
    if errors:
        raise AssertionError(f"the console shows errors: {errors}")
    print("  on the whole screen, left by the browser's own means, chosen again and left by the button")


def reset_progress(browser, page):
    """The settings window's reset erases everything and quits: the page says so, and plays again."""
    print("progress reset from the settings window")
    for button in ("SettingsButton", "ResetButton", "ConfirmResetButton"):
        browser.tap(*page.locate(button))
        time.sleep(0.5)
    browser.wait_until("!document.getElementById('screen').hidden", 5, "the page to say the game closed")
    said = page.js("document.getElementById('message').textContent")
    if "closed" not in said or page.js("document.getElementById('again').hidden"):
        raise AssertionError(f"the page does not say the game has ended: {said!r}")
    print(f"  the page says: {said}")
    again = page.js("(() => { const box = document.getElementById('again').getBoundingClientRect();"
                    " return [box.left + box.width / 2, box.top + box.height / 2]; })()")
    next_page(browser, lambda: browser.tap(*again))
    wait_for_map(page)
    stored = json.loads(page.stored("prefs.json"))
    if "TUTORIAL_STATE" in stored:
        raise AssertionError(f"the reset did not last: {stored}")
    print("  played again from a fresh start")


def full_storage(browser, page):
    """With the page's storage full, saves fail: the console says so, and the stored progress stays whole."""
    print("the page's storage full")
    before = page.stored("prefs.json")
    filled = page.js("""(() => {
        let size = 1 << 24, filled = 0;
        for (let n = 0; size > 0; size >>= 1) {
            try {
                localStorage.setItem('web-test-filler-' + n, 'x'.repeat(size));
                filled += size;
                ++n;
            } catch (e) {}
        }
        return filled;
    })()""")
    marks = console_marks(browser)
    next_page(browser, lambda: browser.send("Page.reload", {"ignoreCache": True}))
    wait_for_map(page)
    # Choosing a level completes the tutorial's first step after the reset: a save that cannot be stored.
    browser.tap(*page.world(0, -1.2))
    page.wait_for_event("StartLevel")
    time.sleep(0.5)
    errors = json.dumps(console_errors(browser, marks, None))
    page.js("Object.keys(localStorage).filter(k => k.startsWith('web-test-filler-'))"
            ".forEach(k => localStorage.removeItem(k))")
    if "cannot save preferences" not in errors or "No space left on device" not in errors:
        raise AssertionError(f"a save into a full storage did not fail plainly: {errors}")
    if page.stored("prefs.json") != before:
        raise AssertionError("the stored progress changed although no save could be stored")
    print(f"  with {filled / 1e6:.1f} M characters of other data, saves failed with an error and kept the old "
          "file")


def without(browser, page, origin, feature, hide):
    """A browser without WebAssembly or WebGL gets a message that says so, and no game."""
    script = browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": hide})["identifier"]
    next_page(browser, lambda: browser.send("Page.navigate", {"url": origin + "/index.html"}))
    try:
        said = browser.wait_until("document.readyState === 'complete' && "
                                  "document.getElementById('message').textContent", 10, "the page's message")
    finally:
        browser.send("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script})
    if feature not in said or page.js("document.getElementById('screen').hidden") or page.js("!!window.Module"):
        raise AssertionError(f"without {feature} the page says {said!r}")
    print(f"  without {feature}: {said}")


def main():
    web_dir = os.path.abspath(sys.argv[1])
    out_dir = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(web_dir, "..", "web-test"))
    os.makedirs(out_dir, exist_ok=True)
    sizes = {name: os.path.getsize(os.path.join(web_dir, name))
             for name in ("pathkeep.wasm", "pathkeep.js", "pathkeep.data")}
    print("payload: " + ", ".join(f"{name} {size / 1e6:.2f} MB" for name, size in sizes.items()) +
          f", {sum(sizes.values()) / 1e6:.2f} MB in all")

    server = Server(web_dir)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    origin = f"http://127.0.0.1:{server.server_address[1]}"
    browser = Chromium()
    try:
        browser.open_page()
        page = Page(browser)
        setup = (f"window.pathkeepEnvironment = {{PATHKEEP_ANALYTICS_URL: '{origin}/analytics', "
                 f"PATHKEEP_ANALYTICS_API_KEY: '{API_KEY}'}};"
                 f"window.pathkeepArguments = ['--trace-events', '{TRACE}'];")
        browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": setup})
        first_frame = play(browser, page, server, origin, out_dir)
        reload_slowly(browser, page)
        reset_progress(browser, page)
        errors = console_errors(browser, (0, 0, 0), origin + "/analytics")
        if errors:
            raise AssertionError(f"the console shows errors: {errors}")
        print("the console showed no error")
        # Three more starts of the game, each with its own events: none delivered before was posted again.
        check_each_event_accepted_once(server)
        print(f"  across the reloads, {len(server.posts)} posts sent each event once")
        full_screen(browser, page)
        full_storage(browser, page)
        print("browsers that cannot run the game")
        without(browser, page, origin, "WebAssembly",
                "Object.defineProperty(window, 'WebAssembly', {value: undefined});")
        without(browser, page, origin, "WebGL", "HTMLCanvasElement.prototype.getContext = () => null;")
        print(f"web test passed: {sum(sizes.values()) / 1e6:.2f} MB payload, first map frame at "
              f"{first_frame / 1000:.2f} s")
    finally:
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    try:
        main()
    except (AssertionError, BrowserError) as failure:
        print(f"web test failed: {failure}", file=sys.stderr)
        sys.exit(1)
