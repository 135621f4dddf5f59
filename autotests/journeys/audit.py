"""The page's accessibility audit: axe-core, one exact version (axe/
package-lock.json), run in the page against WCAG 2.0, 2.1 and 2.2 A and AA and
best practice.
Installed with npm into axe/node_modules on first use; once there, nothing
is fetched again.

    import audit
    problems = audit.violations(page.evaluate)   # [] when the page is clean
"""

import json
import os
import shutil
import subprocess

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "axe")
MODULE = os.path.join(FOLDER, "node_modules", "axe-core")
# WCAG 2.0, 2.1 and 2.2 A and AA, and axe's own best practice.
TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"]

# Each violation reduced to what a person reads in a report; the targets are
# CSS selectors, those inside frames or shadow trees joined by " >>> ".
RUN = """
axe.run(document, {runOnly: {type: 'tag', values: %s}}).then(result => result.violations.map(v => ({
    id: v.id, impact: v.impact, help: v.help,
    targets: v.nodes.map(n => n.target.map(t => Array.isArray(t) ? t.join(' >>> ') : t).join(' >>> ')),
})))
"""


def pinned():
    """The version the lock file holds."""
    with open(os.path.join(FOLDER, "package-lock.json"), encoding="utf-8") as f:
        return json.load(f)["packages"]["node_modules/axe-core"]["version"]


def installed():
    """The version in node_modules, or None."""
    try:
        with open(os.path.join(MODULE, "package.json"), encoding="utf-8") as f:
            return json.load(f)["version"]
    except (OSError, ValueError, KeyError):
        return None


def ensure():
    """Installs the pinned axe-core unless it is there already, and returns
    the path of axe.min.js. Asks no registry when it is there."""
    if installed() != pinned():
        npm = shutil.which("npm")
        if not npm:
            raise RuntimeError("the audit needs npm to install axe-core (Debian: npm)")
        subprocess.run([npm, "ci", "--prefer-offline", "--no-audit", "--no-fund", "--loglevel=error"],
                       cwd=FOLDER, check=True, stdout=subprocess.DEVNULL)
        if installed() != pinned():
            raise RuntimeError(f"npm ci left no axe-core {pinned()} in {MODULE}")
    return os.path.join(MODULE, "axe.min.js")


def violations(evaluate):
    """The page's violations of WCAG 2 A and AA that axe-core finds, one
    short line each: rule, impact, where, and what to do; [] when none.
    evaluate(expression) runs a script in the page and returns its JSON value,
    awaiting a promise."""
    if not evaluate("typeof window.axe === 'object'"):
        with open(ensure(), encoding="utf-8") as f:
            evaluate(f.read() + "\n;true")
        if not evaluate("typeof window.axe === 'object'"):
            raise RuntimeError("axe-core did not load in the page")
    found = evaluate(RUN % json.dumps(TAGS)) or []
    return [f"{v['id']} ({v['impact'] or 'unrated'}): {', '.join(v['targets'])} — {v['help']}" for v in found]
