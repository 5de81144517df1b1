#!/usr/bin/env python3
"""Writes the browser program's page into the site: index.html with the scripts at the end of its
body (the loader emscripten wrote, then the page scripts, as index.html lists them) joined into
one page.js in the same order, and the head's preloads of those scripts made one preload of
page.js; boot.js and page.css beside it. With esbuild, page.js, boot.js and page.css are
minified (top-level names kept: the page scripts share them). The sources stay as written.

One script instead of five is 1.2 KB less gzipped and four requests fewer before the first frame.

usage: site_page.py PAGE_DIR SITE_DIR [ESBUILD]
"""
import os
import re
import subprocess
import sys
import tempfile

SCRIPT = re.compile(r'[ \t]*<script src="([^"/:]+\.js)"></script>\n')
PRELOAD = re.compile(r'[ \t]*<link rel="preload" href="([^"/:]+\.js)" as="script">\n')


def minify(esbuild, source, target):
    if esbuild:
        subprocess.run([esbuild, source, "--minify", "--log-level=warning",
                        "--outfile=" + target], check=True)
    else:
        with open(source, "rb") as f, open(target, "wb") as out:
            out.write(f.read())


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    page, site = argv[1], argv[2]
    esbuild = argv[3] if len(argv) == 4 else ""
    with open(os.path.join(page, "index.html"), encoding="utf-8") as f:
        html = f.read()
    body_at = html.index("<body>")
    scripts = SCRIPT.findall(html[body_at:])
    if not scripts or "vantorel.js" not in scripts:
        print("site_page.py: index.html loads no vantorel.js at the end of its body",
              file=sys.stderr)
        return 1

    # page.js: the scripts joined, each ending its statements, in the body's order, all strict
    # (as the page scripts are each; the loader is written to run strict too).
    with tempfile.TemporaryDirectory() as scratch:
        joined = os.path.join(scratch, "page.js")
        with open(joined, "w", encoding="utf-8") as out:
            out.write("'use strict';\n")
            for name in scripts:
                source = os.path.join(site if name == "vantorel.js" else page, name)
                with open(source, encoding="utf-8") as f:
                    out.write(f.read().rstrip() + "\n;\n")
        minify(esbuild, joined, os.path.join(site, "page.js"))
    for name in ("boot.js", "page.css"):
        minify(esbuild, os.path.join(page, name), os.path.join(site, name))

    # index.html: the first tag of the joined scripts, in the head's preloads and in the body,
    # becomes page.js's; the others go.
    def first_only(pattern, text):
        seen = False

        def sub(match):
            nonlocal seen
            if match.group(1) not in scripts:
                return match.group(0)
            if seen:
                return ""
            seen = True
            return match.group(0).replace(match.group(1), "page.js")

        return pattern.sub(sub, text)

    head = first_only(PRELOAD, html[:body_at])
    body = first_only(SCRIPT, html[body_at:])
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
        f.write(head + body)
    # The site holds the joined script only.
    for name in scripts:
        path = os.path.join(site, name)
        if os.path.exists(path):
            os.remove(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
