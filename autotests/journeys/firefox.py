"""Headless Firefox ESR driven over WebDriver BiDi, which Firefox has built
in: the same few calls as browser.Browser (Chromium), so that one journey
runs in both. A fresh profile each time, kept off the network but for the
page's own server; the browser and its profile are gone after close()."""

import base64
import itertools
import json
import os
import shutil

import actions
import harness
import wsclient
from browser import LOOPBACK, Launched, NotYet

# Nothing of Firefox's own reaches out: no updates, telemetry, studies,
# captive portal or connectivity probes, safe browsing lists, remote
# settings, add-on or plugin downloads, prefetching or new-tab feeds.
PREFERENCES = {
    "app.update.auto": False,
    "app.update.disabledForTesting": True,
    "app.update.checkInstallTime": False,
    "app.normandy.enabled": False,
    "app.normandy.api_url": "",
    "app.shield.optoutstudies.enabled": False,
    "browser.aboutwelcome.enabled": False,
    "browser.contentblocking.report.lockwise.enabled": False,
    "browser.discovery.enabled": False,
    "browser.newtabpage.enabled": False,
    "browser.newtabpage.activity-stream.feeds.section.topstories": False,
    "browser.newtabpage.activity-stream.feeds.snippets": False,
    "browser.newtabpage.activity-stream.feeds.telemetry": False,
    "browser.newtabpage.activity-stream.telemetry": False,
    "browser.newtabpage.activity-stream.showSponsored": False,
    "browser.newtabpage.activity-stream.showSponsoredTopSites": False,
    "browser.ping-centre.telemetry": False,
    "browser.region.network.url": "",
    "browser.region.update.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.downloads.remote.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.provider.google.updateURL": "",
    "browser.safebrowsing.provider.google4.updateURL": "",
    "browser.safebrowsing.provider.mozilla.updateURL": "",
    "browser.search.update": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage": "about:blank",
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.tabs.warnOnClose": False,
    "browser.topsites.contile.enabled": False,
    "browser.urlbar.suggest.quicksuggest.sponsored": False,
    "browser.urlbar.quicksuggest.enabled": False,
    "captivedetect.canonicalURL": "",
    "datareporting.healthreport.uploadEnabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.usage.uploadEnabled": False,
    "dom.push.connection.enabled": False,
    "dom.push.serverURL": "",
    "extensions.blocklist.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "extensions.systemAddon.update.enabled": False,
    "extensions.update.enabled": False,
    "geo.provider.network.url": "",
    "identity.fxaccounts.enabled": False,
    "media.gmp-gmpopenh264.enabled": False,
    "media.gmp-manager.url": "",
    "messaging-system.rsexperimentloader.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.http.speculative-parallel-limit": 0,
    "network.prefetch-next": False,
    "network.trr.mode": 5,
    "security.OCSP.enabled": 0,
    "security.remote_settings.crlite_filters.enabled": False,
    "security.remote_settings.intermediates.enabled": False,
    "services.settings.server": "data:,#remote-settings-off/v1",
    "services.sync.enabled": False,
    "toolkit.telemetry.archive.enabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "toolkit.telemetry.server": "",
    "toolkit.telemetry.unified": False,
}


def firefox():
    for name in ("firefox-esr", "firefox"):
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no Firefox on PATH (Debian: firefox-esr)")



# What Firefox says of a script run while its page is being replaced.
BETWEEN_DOCUMENTS = ("no such frame", "no such handle", "DiscardedBrowsingContextError", "Actor",
                     "has been destroyed", "navigated away", "unknown error: AbortError")


def plain(value):
    """A BiDi remote value as JSON's: objects and arrays opened, anything
    that has no JSON form (a node, a window) as its type."""
    kind = value.get("type")
    if kind in ("undefined", "null"):
        return None
    if kind in ("string", "boolean"):
        return value["value"]
    if kind == "number":
        number = value["value"]
        return {"NaN": None, "-0": 0, "Infinity": float("inf"), "-Infinity": float("-inf")}.get(number, number) \
            if isinstance(number, str) else number
    if kind == "bigint":
        return int(value["value"])
    if kind in ("array", "set"):
        return [plain(v) for v in value.get("value", [])]
    if kind in ("object", "map"):
        return {(k if isinstance(k, str) else str(plain(k))): plain(v) for k, v in value.get("value", [])}
    return {"type": kind}


class Browser(Launched, actions.Person):
    """Headless Firefox ESR with one tab, its events kept in order."""

    name = "Firefox"

    def __init__(self, width=1280, height=900, scale=1, touch=False, preferences=None):
        def arguments(profile):
            with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as f:
                for name, value in {**PREFERENCES, **(preferences or {})}.items():
                    f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
            return [firefox(), "--headless", "--remote-debugging-port=0", "--profile", profile, "--no-remote",
                    "about:blank"]
        self._launch(arguments, "mirveta-firefox.", width, height, scale, touch)

    def _connect(self):
        # Firefox names the port it chose in the profile once it listens.
        port_file = os.path.join(self.profile, "WebDriverBiDiServer.json")

        def port():
            if self._ended():
                raise RuntimeError(f"Firefox ended at start with status {self.process.returncode}")
            try:
                with open(port_file, encoding="utf-8") as f:
                    return json.load(f).get("ws_port")
            except (OSError, ValueError):
                return None
        number = harness.wait_for("Firefox's WebDriver BiDi port", port)
        self.socket = wsclient.connect(f"ws://{LOOPBACK}:{number}/session", timeout=harness.LIMIT)
        self.ids = itertools.count(1)
        self.log = []          # the page's console and errors, in order
        self.requests = []     # every address the page asked for
        self.contexts = {}     # every tab, by id: its latest address
        self.reported = set()  # those opened() has told of
        self.call("session.new", capabilities={"alwaysMatch": {"acceptInsecureCerts": False}})
        tree = self.call("browsingContext.getTree", maxDepth=0)["contexts"]
        self.context = tree[0]["context"]
        self.call("session.subscribe", events=["browsingContext.contextCreated", "browsingContext.navigationStarted",
                                               "log.entryAdded", "network.beforeRequestSent"])
        self.touch = False

    # The protocol.

    def call(self, method, **params):
        number = next(self.ids)
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        while True:
            reply = json.loads(self.socket.recv(timeout=harness.LIMIT))
            if reply.get("id") == number:
                if reply.get("type") == "error":
                    text = f"{reply.get('error')}: {reply.get('message', '')}"
                    if any(words in text for words in BETWEEN_DOCUMENTS):
                        raise NotYet(f"{method}: {text}")
                    raise RuntimeError(f"{method}: {text}")
                return reply.get("result", {})
            self._event(reply)

    def _event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "log.entryAdded":
            text = params.get("text") or ""
            self.log.append((params.get("timestamp", 0),
                             ("exception: " if params.get("type") == "javascript" else "") + text))
        elif method == "network.beforeRequestSent":
            self.requests.append(params["request"]["url"])
        elif method in ("browsingContext.contextCreated", "browsingContext.navigationStarted"):
            if not params.get("parent"):
                self.contexts[params["context"]] = params.get("url", "")

    def pump(self):
        """Reads the events that have come, without waiting."""
        for message in self._messages():
            self._event(message)

    def evaluate(self, script):
        result = self.call("script.evaluate", expression=script, target={"context": self.context},
                           awaitPromise=True, resultOwnership="none")
        if result.get("type") == "exception":
            details = result.get("exceptionDetails", {})
            text = details.get("text") or json.dumps(details.get("exception"))
            raise RuntimeError(f"{script[:200]}: {text}")
        return plain(result["result"])

    def open(self, address):
        # The journey's own tab in front: a page in a tab behind another
        # takes no focus, and the focus is part of what is checked.
        self.call("browsingContext.activate", context=self.context)
        self.call("browsingContext.navigate", context=self.context, url=address, wait="none")

    def reload(self):
        self.call("browsingContext.reload", context=self.context, wait="none")

    def go(self, delta):
        """The browser's Back (-1) or Forward (+1), as its buttons do."""
        self.call("browsingContext.traverseHistory", context=self.context, delta=delta)

    def viewport(self, width, height, scale=1, touch=False):
        self.call("browsingContext.setViewport", context=self.context, viewport={"width": width, "height": height},
                  devicePixelRatio=scale)
        self.touch = touch

    def screenshot(self, path):
        data = self.call("browsingContext.captureScreenshot", context=self.context)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    # A person's keys, mouse and fingers.

    def _act(self, source):
        self.call("input.performActions", context=self.context, actions=[source])
        self.call("input.releaseActions", context=self.context)

    def opened(self, limit=harness.LIMIT):
        """The address of the next tab the page has opened, once it has
        one; the tab is closed again."""
        def found():
            self.pump()
            fresh = [(context, url) for context, url in self.contexts.items() if context != self.context
                     and url not in ("", "about:blank") and context not in self.reported]
            return fresh[0] if fresh else None
        context, url = harness.wait_for("a new tab", found, limit)
        self.reported.add(context)
        try:
            self.call("browsingContext.close", context=context)
        except (RuntimeError, NotYet):
            pass  # closed by itself already
        self.call("browsingContext.activate", context=self.context)
        return url
