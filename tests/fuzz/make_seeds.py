#!/usr/bin/env python3
"""Writes the binary seeds of the fuzz corpora (zip archives and classic resource files) from the
contents the resource tests use. The text seeds are kept as they stand; run this again only to
remake the binary ones: python3 tests/fuzz/make_seeds.py"""
import io
import os
import struct
import zipfile

here = os.path.dirname(os.path.abspath(__file__))


def write(corpus, name, data):
    folder = os.path.join(here, "corpus", corpus)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def archive(entries, method=zipfile.ZIP_DEFLATED):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", method) as z:
        for name, text in entries:
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = method
            z.writestr(info, text)
    return out.getvalue()


def resource_file(types, attributes=0):
    """types: [(b'TYPE', [(id, name or None, attributes, data)])], laid out as the writer does."""
    data = b""
    offsets = []
    for _, resources in types:
        offsets.append([])
        for _, _, _, payload in resources:
            offsets[-1].append(len(data))
            data += struct.pack(">I", len(payload)) + payload
    map_header = 28
    type_list = 2 + 8 * len(types)
    count = sum(len(r) for _, r in types)
    name_list = map_header + type_list + 12 * count
    body = struct.pack(">H", (len(types) - 1) & 0xFFFF)
    refs = b""
    names = b""
    reference = map_header + type_list
    for t, (code, resources) in enumerate(types):
        body += code + struct.pack(">HH", len(resources) - 1, reference - map_header)
        for r, (rid, name, attrs, _) in enumerate(resources):
            name_offset = 0xFFFF
            if name is not None:
                name_offset = len(names)
                names += bytes([len(name)]) + name
            off = offsets[t][r]
            refs += struct.pack(">hHB", rid, name_offset, attrs) + off.to_bytes(3, "big") + b"\0\0\0\0"
            reference += 12
    data_offset = 256
    map_bytes = bytearray(map_header) + body + refs + names
    header = struct.pack(">IIII", data_offset, data_offset + len(data), len(data), len(map_bytes))
    map_bytes[0:16] = header
    map_bytes[22:28] = struct.pack(">HHH", attributes, map_header, name_list)
    return header + bytes(240) + data + bytes(map_bytes)


def zip_seeds():
    write("zip_resources", "per_type_archive.zip",
          archive([("InfoXML/", ""), ("InfoXML/1000.xml", "<FromZip/>"), ("deep/er/1001.xml", "<Deep/>"),
                   ("InfoXML/readme.txt", "x")]))
    write("zip_resources", "flat_archive.zip",
          archive([("1000.xml", "<FromZip/>"), ("1001.xml", "<OnlyInZip/>")]))
    write("zip_resources", "stored_entries.zip",
          archive([("9.txt", "nine in the archive"), ("1002.xml", "<Stored/>" * 20)], zipfile.ZIP_STORED))
    write("zip_resources", "empty_archive.zip", archive([]))
    # Read once as taking its declared size: a stored 3-byte entry whose central directory claims
    # 0xF0000000 bytes (113 bytes in all).
    oversized = bytearray(archive([("10.xml", "abc")], zipfile.ZIP_STORED))
    central = oversized.index(b"PK\x01\x02")
    struct.pack_into("<I", oversized, central + 24, 0xF0000000)
    write("zip_resources", "declared_size_too_large.zip", bytes(oversized))


def classic_seeds():
    write("classic_resources", "two_types.rsrc",
          resource_file([(b"TEXT", [(1, b"greeting", 0, b"hello"), (128, None, 0x20, b"")]),
                         (b"STR#", [(-1, None, 0, b"\x00\x02\x03one\x03two")])]))
    write("classic_resources", "one_named.rsrc",
          resource_file([(b"snd ", [(1000, b"Sounds.rsrc", 0, b"\x00\x01" * 16)])], attributes=0x0080))
    write("classic_resources", "empty_map.rsrc", resource_file([]))


if __name__ == "__main__":
    zip_seeds()
    classic_seeds()
