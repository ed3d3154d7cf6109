#!/usr/bin/env python3
"""Writes a macOS .icns from PNGs, with the Retina (@2x) entries beside the plain ones: each
entry is a PNG under its type code. Usage: make-icns.py OUTPUT.icns FOLDER_OF_gledost-N.png"""

import struct
import sys
from pathlib import Path

# Type code -> pixel size: 16, 32, 64 (32@2x), 128, 256, 512 and 1024 (512@2x), and the
# @2x of 16, 32, 128 and 256.
TYPES = [("icp4", 16), ("icp5", 32), ("icp6", 64), ("ic07", 128), ("ic08", 256),
         ("ic09", 512), ("ic10", 1024), ("ic11", 32), ("ic12", 64), ("ic13", 256), ("ic14", 512)]


def main():
    output, folder = Path(sys.argv[1]), Path(sys.argv[2])
    entries = b""
    for code, size in TYPES:
        data = (folder / f"gledost-{size}.png").read_bytes()
        entries += code.encode("ascii") + struct.pack(">I", 8 + len(data)) + data
    output.write_bytes(b"icns" + struct.pack(">I", 8 + len(entries)) + entries)


if __name__ == "__main__":
    main()
