#!/usr/bin/env python3
"""make-ico.py OUT.ico PNG...: a Windows icon file holding the PNG renderings as they are.

Windows reads PNG images inside an icon at every size; each entry gives the image's size
(0 standing for 256) and where its bytes start.
"""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG file")
    return struct.unpack(">II", data[16:24])


def main(out, pngs):
    images = [open(path, "rb").read() for path in pngs]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, bodies = b"", b""
    for data in images:
        width, height = png_size(data)
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        bodies += data
        offset += len(data)
    with open(out, "wb") as ico:
        ico.write(header + entries + bodies)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
