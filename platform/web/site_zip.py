#!/usr/bin/env python3
"""Packs the browser program's site into one zip for game portals, index.html at its root.

The zip is the same byte for byte whenever the files are: members sorted by name, every time
stamp the source's (SOURCE_DATE_EPOCH, else the last commit's time, else 1980-01-01), the same
permissions for every file, no extra fields, deflated at level 9.

usage: site_zip.py SITE_DIR OUT.zip FILE...
"""
import os
import subprocess
import sys
import time
import zipfile


def source_time(repo):
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        out = subprocess.run(["git", "-C", repo, "log", "-1", "--format=%ct"],
                             capture_output=True, text=True, check=True).stdout.strip()
        return int(out)
    except (OSError, subprocess.CalledProcessError, ValueError):
        return 315532800  # 1980-01-01, the first time a zip can hold


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    site, out, names = argv[1], argv[2], sorted(set(argv[3:]))
    if "index.html" not in names:
        print("site_zip.py: the site has no index.html", file=sys.stderr)
        return 1
    stamp = time.gmtime(max(source_time(os.path.dirname(os.path.abspath(__file__))), 315532800))
    date_time = (stamp.tm_year, stamp.tm_mon, stamp.tm_mday, stamp.tm_hour, stamp.tm_min,
                 stamp.tm_sec)
    partial = out + ".part"
    with zipfile.ZipFile(partial, "w") as archive:
        for name in names:
            with open(os.path.join(site, name), "rb") as f:
                data = f.read()
            member = zipfile.ZipInfo(name, date_time)
            member.compress_type = zipfile.ZIP_DEFLATED
            member.create_system = 3  # Unix, so that the permissions below are read
            member.external_attr = 0o100644 << 16
            archive.writestr(member, data, compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
    os.replace(partial, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
