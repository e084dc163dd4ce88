#!/usr/bin/python3
"""Prints the target path of a Windows shortcut (.lnk): the local base path of its link
information, which a shortcut to a file on a local drive carries.
usage: lnk_target.py FILE.lnk"""
import struct
import sys

data = open(sys.argv[1], "rb").read()
if len(data) < 0x4C or struct.unpack_from("<I", data, 0)[0] != 0x4C:
    sys.exit("not a shortcut")
flags = struct.unpack_from("<I", data, 0x14)[0]
pos = 0x4C
if flags & 0x1:  # a list of item IDs comes first
    pos += 2 + struct.unpack_from("<H", data, pos)[0]
if not flags & 0x2:
    sys.exit("the shortcut has no link information")
header = struct.unpack_from("<IIIIIII", data, pos)
size, header_size, info_flags, _, local_offset = header[:5]
if not info_flags & 0x1:
    sys.exit("the shortcut's target is not on a local drive")
if header_size >= 0x24:  # the path in UTF-16 as well
    wide = struct.unpack_from("<I", data, pos + 0x1C)[0]
    end = data.index(b"\0\0", pos + wide)
    end += (end - pos - wide) % 2
    print(data[pos + wide:end].decode("utf-16-le"))
else:
    end = data.index(b"\0", pos + local_offset)
    print(data[pos + local_offset:end].decode("cp1252"))
