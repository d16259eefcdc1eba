"""A small driver of headless Chromium through its DevTools protocol, spoken over a pipe (no network port,
no package from a registry): start it, open a page, evaluate scripts in it, tap and click it, and collect
what its console says."""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time


class BrowserError(Exception):
    """The browser failed, or a page script threw."""


# What the protocol answers when a page is replaced while a script is run in it.
NAVIGATING = ("navigated or closed", "Cannot find context", "Execution context was destroyed")


class Chromium:
    def __init__(self):
        binary = shutil.which("chromium") or shutil.which("chromium-browser")
        if not binary:
            raise BrowserError("chromium is not installed: run scripts/install-deps web")
        self.profile = tempfile.mkdtemp(prefix="pathkeep-chromium-")
        arguments = [
            binary, "--headless", "--remote-debugging-pipe", "--user-data-dir=" + self.profile,
            "--no-first-run", "--no-default-browser-check", "--disable-extensions", "--mute-audio",
            # WebGL without a GPU: Chromium's software renderer, which it no longer picks on its own.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            # As on a phone: sound may start only after a tap.
            "--autoplay-policy=user-gesture-required",
        ]
        # Chromium's sandbox refuses to run as root.
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")
        to_browser, self._to_browser = os.pipe()
        self._from_browser, from_browser = os.pipe()

        def pipes_as_3_and_4():
            os.dup2(to_browser, 3)
            os.dup2(from_browser, 4)

        self.process = subprocess.Popen(arguments + ["about:blank"], preexec_fn=pipes_as_3_and_4,
                                        pass_fds=(3, 4), stdout=subprocess.DEVNULL,
                                        stderr=open(os.path.join(self.profile, "stderr.txt"), "wb"))
        os.close(to_browser)
        os.close(from_browser)
        self._lock = threading.Condition()
        self._answers = {}
        self._events = []
        self._next_id = 0
        self._closed = False
        threading.Thread(target=self._read, daemon=True).start()
        self.session = None

    def _read(self):
        pending = b""
        while True:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                break
            pending += chunk
            *messages, pending = pending.split(b"\0")
            with self._lock:
                for message in messages:
                    data = json.loads(message)
                    if "id" in data:
                        self._answers[data["id"]] = data
                    else:
                        self._events.append(data)
                self._lock.notify_all()
        with self._lock:
            self._closed = True
            self._lock.notify_all()

    def send(self, method, params=None, session=True, timeout=30):
        """Runs one protocol command (on the page when `session`) and returns its result."""
        with self._lock:
            self._next_id += 1
            number = self._next_id
        message = {"id": number, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._lock:
            while number not in self._answers:
                left = deadline - time.monotonic()
                if self._closed or left <= 0:
                    raise BrowserError(f"{method}: no answer from the browser")
                self._lock.wait(left)
            answer = self._answers.pop(number)
        if "error" in answer:
            raise BrowserError(f"{method}: {answer['error'].get('message')}")
        return answer.get("result", {})

    def events(self, method):
        """The events of one kind received so far."""
        with self._lock:
            return [event["params"] for event in self._events if event.get("method") == method]

    def open_page(self):
        """Attaches to the first tab, with the console, the log and page events on."""
        targets = self.send("Target.getTargets", session=False)["targetInfos"]
        page = next(target for target in targets if target["type"] == "page")
        self.session = self.send("Target.attachToTarget", {"targetId": page["targetId"], "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.send(domain + ".enable")

    def evaluate(self, expression, timeout=30):
        """The JSON value of a page expression (awaited when it is a promise)."""
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise BrowserError(f"{expression[:60]}: {details.get('exception', {}).get('description', details)}")
        return result["result"].get("value")

    def wait_until(self, expression, timeout, what):
        """Polls a page expression until it gives a true value, which it returns; a page on its way to the
        next one counts as not there yet."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except BrowserError as error:
                if not any(phrase in str(error) for phrase in NAVIGATING):
                    raise
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                raise BrowserError(f"gave up waiting for {what} after {timeout} s")
            time.sleep(0.02)

    def tap(self, x, y):
        """A finger's tap at a page point (CSS pixels)."""
        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        time.sleep(0.05)
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def click(self, x, y):
        """A left mouse click at a page point (CSS pixels)."""
        self.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                   "clickCount": 1})
            time.sleep(0.05)

    def screenshot(self, path):
        """Writes what the page shows as a PNG and returns its bytes."""
        data = base64.b64decode(self.send("Page.captureScreenshot", {"format": "png"})["data"])
        with open(path, "wb") as out:
            out.write(data)
        return data

    def close(self):
        try:
            self.send("Browser.close", session=False, timeout=5)
        except BrowserError:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
