#!/usr/bin/env python3
"""Writes the page's Content-Security-Policy into it: a hash of each of its
scripts and of its style, so that the page runs without 'unsafe-inline',
and nothing else of the page's own is allowed but its own files and the
pictures it carries as data: addresses. Usage: csp.py INDEX.HTML
(the page's @CSP@ is replaced in place)."""

import base64
import hashlib
import re
import sys


def sha256(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def main():
    path = sys.argv[1]
    with open(path, encoding="utf-8") as f:
        page = f.read()
    # Scripts of a type of text (the later windows' markup, the program's
    # WebAssembly) are never run, and need no hash.
    scripts = re.findall(r"<script>(.*?)</script>", page, flags=re.S)
    styles = re.findall(r"<style>(.*?)</style>", page, flags=re.S)
    if len(scripts) != 2 or len(styles) != 1 or page.count("@CSP@") != 1:
        sys.exit(f"csp.py: {path} has {len(scripts)} scripts and {len(styles)} styles, not 2 and 1")
    if re.search(r"\son[a-z]+=|\sstyle=", page):
        sys.exit(f"csp.py: {path} has an inline event handler or style attribute, which the policy refuses")
    policy = "; ".join([
        "default-src 'none'",
        "script-src " + " ".join(sha256(s) for s in scripts) + " 'wasm-unsafe-eval'",
        "style-src " + sha256(styles[0]),
        "img-src 'self' data:",
        "manifest-src 'self'",
        "worker-src 'self'",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    with open(path, "w", encoding="utf-8") as f:
        f.write(page.replace("@CSP@", policy))


if __name__ == "__main__":
    main()
