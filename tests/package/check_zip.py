#!/usr/bin/python3
"""Checks the Windows zip made by CPack from the win32 build:
    check_zip.py VANTOREL-ZIP
The zip holds one folder with VANTOREL_KV.EXE, README.txt and LICENSE.txt, nothing else; the
two texts have CRLF line ends (and no bare LF); the README covers the keys, the menus, the rules
and the licence; the EXE is a PE32 GUI program whose version resource names the product, the
version 0.63, a description and the copyright, and whose application manifest is well-formed
XML declaring per-monitor (v2) DPI awareness with the older dpiAware setting beside it."""
import io
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

import pefile

EXPECTED = {"VANTOREL_KV.EXE", "README.txt", "LICENSE.txt"}
VERSION = "0.63"


def fail(message):
    print("check_zip: " + message)
    sys.exit(1)


def crlf_text(name, data):
    if b"\r\n" not in data:
        fail(f"{name} has no CRLF line ends")
    if data.replace(b"\r\n", b"").count(b"\n"):
        fail(f"{name} has a bare LF")
    return data.decode("utf-8")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    with zipfile.ZipFile(sys.argv[1]) as archive:
        files = {}
        for info in archive.infolist():
            if info.is_dir():
                continue
            folder, _, base = info.filename.rpartition("/")
            if "/" in folder:
                fail(f"{info.filename} is nested too deep")
            files[base] = archive.read(info)
    if set(files) != EXPECTED:
        fail(f"the zip holds {sorted(files)}, not {sorted(EXPECTED)}")

    readme = crlf_text("README.txt", files["README.txt"])
    for needle in ("VANTOREL_KV.EXE", "keypad 4", "Ctrl+E", "Ctrl+H", "Ctrl+X", "About",
                   "three or more equal pieces", "MIT licence", "LICENSE.txt", VERSION):
        if needle not in readme:
            fail(f"README.txt does not mention {needle!r}")
    if "```" in readme or "](" in readme:
        fail("README.txt is Markdown, not plain text")
    licence = crlf_text("LICENSE.txt", files["LICENSE.txt"])
    if not licence.startswith("MIT License") or "Permission is hereby granted" not in licence:
        fail("LICENSE.txt is not the MIT licence")

    pe = pefile.PE(data=files["VANTOREL_KV.EXE"])
    if pe.FILE_HEADER.Machine != 0x14C or pe.OPTIONAL_HEADER.Subsystem != 2:
        fail("VANTOREL_KV.EXE is not a 32-bit x86 GUI program")
    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                for key, value in table.entries.items():
                    strings[key.decode()] = value.decode()
    if not strings:
        fail("VANTOREL_KV.EXE has no version resource")
    fixed = pe.VS_FIXEDFILEINFO[0]
    if (fixed.FileVersionMS, fixed.ProductVersionMS) != ((0 << 16) | 63, (0 << 16) | 63):
        fail(f"the fixed version is {fixed.FileVersionMS:#x}, not 0.63")
    wanted = {
        "ProductName": "The Vantorel -KESTRAVO edition-",
        "ProductVersion": VERSION,
        "FileVersion": VERSION,
        "OriginalFilename": "VANTOREL_KV.EXE",
    }
    for key, value in wanted.items():
        if strings.get(key) != value:
            fail(f"{key} is {strings.get(key)!r}, not {value!r}")
    if "puzzle" not in strings.get("FileDescription", ""):
        fail(f"FileDescription is {strings.get('FileDescription')!r}")
    if "Copyright" not in strings.get("LegalCopyright", "") or "MIT" not in strings["LegalCopyright"]:
        fail(f"LegalCopyright is {strings.get('LegalCopyright')!r}")
    # The icon groups stay as they were: 100 then 101, each a 32 x 32 and a 16 x 16 of 16 colours.
    groups = [e for e in pe.DIRECTORY_ENTRY_RESOURCE.entries if e.id == 14]
    if not groups or [g.id for g in groups[0].directory.entries] != [100, 101]:
        fail("the icon groups are not 100 and 101")
    # The application manifest: type 24, id 1, the one Windows reads when the process starts. A
    # manifest that is not well-formed XML keeps the program from starting at all.
    manifests = [e for e in pe.DIRECTORY_ENTRY_RESOURCE.entries if e.id == 24]
    if not manifests or [m.id for m in manifests[0].directory.entries] != [1]:
        fail("VANTOREL_KV.EXE has no application manifest with id 1")
    data_entry = manifests[0].directory.entries[0].directory.entries[0].data.struct
    manifest = pe.get_data(data_entry.OffsetToData, data_entry.Size)
    try:
        root = ElementTree.fromstring(manifest)
    except ElementTree.ParseError as error:
        fail(f"the application manifest is not well-formed XML: {error}")
    settings = {}
    for namespace, name in (("http://schemas.microsoft.com/SMI/2005/WindowsSettings", "dpiAware"),
                            ("http://schemas.microsoft.com/SMI/2016/WindowsSettings", "dpiAwareness")):
        element = root.find(f".//{{{namespace}}}{name}")
        settings[name] = element.text.strip() if element is not None and element.text else None
    if settings != {"dpiAware": "true/pm", "dpiAwareness": "PerMonitorV2, PerMonitor"}:
        fail(f"the application manifest declares {settings}")
    print(f"check_zip: {sorted(files)}, version resource {strings}, DPI awareness {settings}")
    return 0


sys.exit(main())
