#!/usr/bin/env python3
"""The site's zip for game portals (platform/web/site_zip.py): index.html at its root, exactly the
site's files and nothing else, and the same bytes from the same files whatever their times on
disk, with every member's time the source's.

usage: site_zip_test.py SITE_ZIP_PY SITE_DIR FILE...
"""
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

SCRIPT, SITE, FILES = sys.argv[1], sys.argv[2], sys.argv[3:]


def pack(out, epoch):
    env = dict(os.environ, SOURCE_DATE_EPOCH=str(epoch))
    subprocess.run([sys.executable, SCRIPT, SITE, out, *FILES], env=env, check=True)
    with open(out, "rb") as f:
        return f.read()


class SiteZip(unittest.TestCase):
    def test_listing_reproducibility_and_times(self):
        with tempfile.TemporaryDirectory() as scratch:
            first = os.path.join(scratch, "first.zip")
            second = os.path.join(scratch, "second.zip")
            epoch = 1700000000  # 2023-11-14 22:13:20 UTC
            one = pack(first, epoch)
            # The files' own times change; the zip does not.
            for name in FILES:
                os.utime(os.path.join(SITE, name))
            self.assertEqual(pack(second, epoch), one)
            with zipfile.ZipFile(first) as archive:
                names = archive.namelist()
                self.assertIn("index.html", names)
                self.assertEqual(names, sorted(FILES), "exactly the site's files, sorted")
                for member in archive.infolist():
                    self.assertEqual(member.date_time, (2023, 11, 14, 22, 13, 20), member.filename)
                    self.assertEqual(member.extra, b"", member.filename)
                    self.assertEqual(member.external_attr >> 16, 0o100644, member.filename)
                    with open(os.path.join(SITE, member.filename), "rb") as f:
                        self.assertEqual(archive.read(member), f.read(), member.filename)

    def test_a_site_without_its_page_is_refused(self):
        with tempfile.TemporaryDirectory() as scratch:
            result = subprocess.run(
                [sys.executable, SCRIPT, SITE, os.path.join(scratch, "x.zip"),
                 *[f for f in FILES if f != "index.html"]], capture_output=True, text=True)
            self.assertNotEqual(result.returncode, 0)
            self.assertFalse(os.path.exists(os.path.join(scratch, "x.zip")))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
