#!/usr/bin/env python3
"""Makes a package CPack wrote repeat byte for byte: every member's time is
SOURCE_DATE_EPOCH, owners are root, members are sorted by name, and the compressors write no time
or name of their own.
  normalise_package.py FILE...   (.deb or .zip, rewritten in place)
"""
import gzip
import io
import lzma
import os
import sys
import tarfile
import time
import zipfile

EPOCH = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))  # 0: the times stay as CPack wrote them


def normalise_tar(data: bytes) -> bytes:
    with tarfile.open(fileobj=io.BytesIO(data), mode="r:") as src:
        members = [(m, src.extractfile(m).read() if m.isfile() else None) for m in src.getmembers()]
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode="w:", format=tarfile.GNU_FORMAT) as dst:
        for member, content in sorted(members, key=lambda pair: pair[0].name):
            member.mtime = EPOCH or member.mtime
            member.uid = member.gid = 0
            member.uname = member.gname = "root"
            dst.addfile(member, io.BytesIO(content) if content is not None else None)
    return out.getvalue()


def normalise_member(name: str, data: bytes) -> bytes:
    if name.endswith(".tar.gz"):
        return gzip.compress(normalise_tar(gzip.decompress(data)), compresslevel=9, mtime=0)
    if name.endswith(".tar.xz"):
        return lzma.compress(normalise_tar(lzma.decompress(data)), format=lzma.FORMAT_XZ)
    if name.endswith(".tar"):
        return normalise_tar(data)
    return data


def normalise_deb(path: str) -> None:
    with open(path, "rb") as f:
        blob = f.read()
    if not blob.startswith(b"!<arch>\n"):
        raise SystemExit(f"{path}: not an ar archive")
    pos, members = 8, []
    while pos < len(blob):
        header = blob[pos:pos + 60]
        name = header[:16].decode().strip().rstrip("/")
        size = int(header[48:58].decode().strip())
        members.append((name, blob[pos + 60:pos + 60 + size]))
        pos += 60 + size + (size & 1)
    out = bytearray(b"!<arch>\n")
    # The order of an ar archive is the format's own (debian-binary, control, data): kept.
    for name, data in members:
        data = normalise_member(name, data)
        out += f"{name:<16}{EPOCH or int(time.time()):<12}{0:<6}{0:<6}{100644:<8}{len(data):<10}`\n".encode()
        out += data
        if len(data) & 1:
            out += b"\n"
    with open(path, "wb") as f:
        f.write(out)


def normalise_zip(path: str) -> None:
    with zipfile.ZipFile(path) as src:
        entries = [(info, src.read(info)) for info in src.infolist()]
    # Zip times are DOS times from 1980 on; the epoch's date, in UTC.
    stamp = time.gmtime(max(EPOCH or int(time.time()), 315532800))[:6]
    with zipfile.ZipFile(path, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=9) as dst:
        for info, data in sorted(entries, key=lambda pair: pair[0].filename):
            fixed = zipfile.ZipInfo(info.filename, date_time=stamp)
            fixed.external_attr = info.external_attr
            fixed.create_system = 3
            fixed.compress_type = zipfile.ZIP_DEFLATED if not info.is_dir() else zipfile.ZIP_STORED
            dst.writestr(fixed, data)


def main() -> None:
    for path in sys.argv[1:]:
        if path.endswith(".deb"):
            normalise_deb(path)
        elif path.endswith(".zip"):
            normalise_zip(path)


if __name__ == "__main__":
    main()
