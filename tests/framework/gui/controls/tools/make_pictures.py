#!/usr/bin/env python3
# Writes the pictures of the test plug-in's all-controls GUI into its "PNG_" folder: a knob film strip
# of 64 frames (2100 ...), a fader thumb, slit, groove, meter and toggle pictures (2010 ...).
import math, os, struct, sys, zlib

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '../../model/fixtures/TQTestPlugin/PNG_')

def png(path, w, h, pixel):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw.extend(pixel(x, y))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    with open(os.path.join(OUT, path), 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))

def rgb(hexa, a=255):
    return (int(hexa[0:2], 16), int(hexa[2:4], 16), int(hexa[4:6], 16), a)

def mix(c0, c1, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))

def knob(i):
    angle = math.radians(-135 + 270 * i / 63.0)
    tip = (15.5 + 12 * math.sin(angle), 15.5 - 12 * math.cos(angle))
    def pixel(x, y):
        dx, dy = x - 15.5, y - 15.5
        r = math.hypot(dx, dy)
        if r > 14.5:
            return (0, 0, 0, 0)
        # Distance from the pointer segment centre -> tip.
        px, py = tip[0] - 15.5, tip[1] - 15.5
        t = max(0.0, min(1.0, (dx * px + dy * py) / (px * px + py * py)))
        if math.hypot(dx - t * px, dy - t * py) < 1.6:
            return rgb('f0d040')
        return rgb('202428') if r > 13.5 else rgb('404a56')
    return pixel

for i in range(64):
    png('%d.png' % (2100 + i), 32, 32, knob(i))
png('2010.png', 18, 10, lambda x, y: rgb('303030') if y in (4, 5) else rgb('c8ccd0'))
png('2011.png', 4, 100, lambda x, y: mix(rgb('ff4020'), rgb('20e040'), y / 99.0))
png('2012.png', 4, 100, lambda x, y: rgb('182018'))
png('2013.png', 24, 110, lambda x, y: rgb('101214') if 10 <= x <= 13 and 4 <= y <= 105 else (0, 0, 0, 0))
png('2014.png', 10, 100, lambda x, y: rgb('141814'))
png('2015.png', 10, 100, lambda x, y: mix(rgb('ff3020'), rgb('30f050'), y / 99.0))
png('2016.png', 24, 16, lambda x, y: rgb('a04040') if 2 <= x <= 21 and 2 <= y <= 13 else rgb('503030'))
png('2017.png', 24, 16, lambda x, y: rgb('40e060') if 2 <= x <= 21 and 2 <= y <= 13 else rgb('305030'))
# A radio grid of four cells: unlit and lit.
png('2018.png', 80, 16, lambda x, y: rgb('1c2430') if x % 20 in (0, 19) or y in (0, 15) else rgb('34404e'))
png('2019.png', 80, 16, lambda x, y: rgb('1c2430') if x % 20 in (0, 19) or y in (0, 15) else rgb('50a0f0'))
# The all-controls GUI's base picture.
png('2020.png', 320, 240, lambda x, y: rgb('343a44') if x % 40 == 0 or y % 40 == 0 else rgb('2a2e36'))
