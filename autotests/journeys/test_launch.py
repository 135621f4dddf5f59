#!/usr/bin/env python3
"""A browser that fails at its start leaves nothing behind: neither its
process group (the browser and its helpers) nor its temporary profile. Run
with stand-ins for Chromium and Firefox that fail each way a real one can:
no port named, a port nothing listens on, a port that takes the connection
and never answers, an end at once, no browser at all. Python alone."""

import os
import shutil
import signal
import socket
import sys
import tempfile
import textwrap
import unittest

# Every wait here is for a browser that will never come: a short limit.
os.environ["MIRVETA_JOURNEY_LIMIT"] = "3"

import browser  # noqa: E402
import firefox  # noqa: E402
import harness  # noqa: E402

# The stand-in: writes its own and its helper's process ids, then does what
# FAKE_MODE says. Its helper is in its process group, as a browser's are.
FAKE = textwrap.dedent("""\
    #!{python}
    import json, os, subprocess, sys, time
    arguments = sys.argv[1:]
    chromium = any(a.startswith("--user-data-dir=") for a in arguments)
    profile = (next(a.split("=", 1)[1] for a in arguments if a.startswith("--user-data-dir=")) if chromium
               else arguments[arguments.index("--profile") + 1])
    helper = subprocess.Popen([sys.executable, "-c", "import time; time.sleep(600)"])
    with open(os.environ["FAKE_PIDS"], "w") as f:
        f.write(f"{{os.getpid()}} {{helper.pid}}")
    mode, port = os.environ["FAKE_MODE"], os.environ.get("FAKE_PORT", "")
    if mode == "ends":
        helper.kill()
        sys.exit(3)
    if mode == "port":
        if chromium:
            with open(os.path.join(profile, "DevToolsActivePort"), "w") as f:
                f.write(port + "\\n/devtools/browser/stand-in\\n")
        else:
            with open(os.path.join(profile, "WebDriverBiDiServer.json"), "w") as f:
                json.dump({{"ws_port": int(port)}}, f)
    time.sleep(600)
    """)

ENGINES = (("Chromium", browser.Browser, "chromium"), ("Firefox", firefox.Browser, "firefox-esr"))


def gone(pid):
    """Whether a process has ended (a zombie not yet reaped has)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


class FailedStart(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="mirveta-launch-test.")
        self.bin = os.path.join(self.work, "bin")
        self.profiles = os.path.join(self.work, "profiles")
        self.pids = os.path.join(self.work, "pids")
        os.makedirs(self.bin)
        os.makedirs(self.profiles)
        self.saved = dict(os.environ), tempfile.tempdir
        # The profiles where the test can look; only the stand-ins on PATH.
        tempfile.tempdir = self.profiles
        os.environ.update(PATH=self.bin, FAKE_PIDS=self.pids)
        self.listener = None

    def tearDown(self):
        os.environ.clear()
        os.environ.update(self.saved[0])
        tempfile.tempdir = self.saved[1]
        if self.listener is not None:
            self.listener.close()
        for pid in self.started():  # should the browser outlive the test
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.work, ignore_errors=True)

    def started(self):
        try:
            with open(self.pids) as f:
                return [int(p) for p in f.read().split()]
        except (FileNotFoundError, ValueError):
            return []

    def install(self, name, mode, port=None):
        path = os.path.join(self.bin, name)
        with open(path, "w") as f:
            f.write(FAKE.format(python=sys.executable))
        os.chmod(path, 0o755)
        os.environ["FAKE_MODE"] = mode
        if port is not None:
            os.environ["FAKE_PORT"] = str(port)

    def silent_port(self):
        """A port that takes connections and never says a word."""
        self.listener = socket.create_server((browser.LOOPBACK, 0))
        return self.listener.getsockname()[1]

    def free_port(self):
        with socket.create_server((browser.LOOPBACK, 0)) as s:
            return s.getsockname()[1]

    def check_nothing_left(self, engine, expect_processes=True):
        started = self.started()
        if expect_processes:
            self.assertEqual(len(started), 2, f"the {engine} stand-in never ran")
        harness.wait_for(f"{engine}'s process group to end", lambda: all(gone(pid) for pid in started), limit=10)
        self.assertEqual(os.listdir(self.profiles), [], f"{engine}'s profile was left behind")

    def test_failed_starts(self):
        # (what the stand-in does, the error the journey gets)
        cases = (
            ("names no port", "sleeps", lambda: None, harness.Stuck),
            ("names a port nothing listens on", "port", self.free_port, ConnectionRefusedError),
            ("names a port that never answers", "port", self.silent_port, TimeoutError),
            ("ends at once", "ends", lambda: None, RuntimeError),
        )
        for engine, make, name in ENGINES:
            for what, mode, port, error in cases:
                with self.subTest(engine=engine, browser=what):
                    self.install(name, mode, port())
                    with self.assertRaises(error):
                        make().close()
                    self.check_nothing_left(engine)
                    os.remove(os.path.join(self.bin, name))
                    if self.listener is not None:
                        self.listener.close()
                        self.listener = None

    def test_no_browser(self):
        for engine, make, _ in ENGINES:
            with self.subTest(engine=engine):
                with self.assertRaisesRegex(RuntimeError, "on PATH"):
                    make().close()
                self.check_nothing_left(engine, expect_processes=False)


if __name__ == "__main__":
    unittest.main()
