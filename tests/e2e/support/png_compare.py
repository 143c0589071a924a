#!/usr/bin/env python3
"""Compares two PNG pictures pixel for pixel, as RGBA: the whole of SMALL against the
part of BIG at X,Y (0,0 by default); more SMALL X,Y pairs may follow, BIG read once. Pixels of alpha 0 are equal whatever their colour.
With --colours FILE, prints the picture's colours instead, RRGGBBAA, one a line.
Reads what Tiled and TARVO write (8-bit RGB/RGBA, indexed of any depth, every filter),
with the standard library alone. Exit 0 when equal; else the first difference."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    at, idat, plte, trns = 8, b"", b"", b""
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + n]
        at += 12 + n
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            plte = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
    if interlace:
        sys.exit(f"{path}: interlaced")
    raw = zlib.decompress(idat)
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    bpp = max(1, channels * depth // 8)
    stride = (w * channels * depth + 7) // 8
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(h):
        f, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    pixels = []
    for line in rows:
        row = []
        for x in range(w):
            if ctype == 3:
                bit = x * depth
                i = (line[bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
                alpha = trns[i] if i < len(trns) else 255
                rgba = tuple(plte[3 * i:3 * i + 3]) + (alpha,)
            elif ctype == 6:
                rgba = tuple(line[4 * x:4 * x + 4])
            elif ctype == 2:
                rgba = tuple(line[3 * x:3 * x + 3]) + (255,)
            else:
                sys.exit(f"{path}: colour type {ctype} is not read here")
            row.append((0, 0, 0, 0) if rgba[3] == 0 else rgba)
        pixels.append(row)
    return w, h, pixels


def main():
    args = sys.argv[1:]
    if len(args) == 2 and args[0] == "--colours":
        _, _, pixels = read_png(args[1])
        for c in sorted({p for row in pixels for p in row}):
            print("%02x%02x%02x%02x" % c)
        return
    if len(args) < 2 or (len(args) > 3 and len(args) % 2 == 0):
        sys.exit("usage: png_compare.py BIG SMALL [X,Y [SMALL X,Y ...]]")
    bw, bh, big = read_png(args[0])
    pairs = [(args[i], args[i + 1] if i + 1 < len(args) else None) for i in range(1, len(args), 2)]
    for path, at in pairs:
        sw, sh, small = read_png(path)
        ox, oy = map(int, at.split(",")) if at else (0, 0)
        if not at and (bw, bh) != (sw, sh):
            sys.exit(f"sizes differ: {bw} x {bh} and {sw} x {sh}")
        if ox + sw > bw or oy + sh > bh:
            sys.exit(f"{path}: {sw} x {sh} at {ox},{oy} does not fit in {bw} x {bh}")
        for y in range(sh):
            if big[oy + y][ox:ox + sw] != small[y]:
                x = next(x for x in range(sw) if big[oy + y][ox + x] != small[y][x])
                sys.exit(f"{path} at {ox},{oy}: pixel {x},{y}: {big[oy + y][ox + x]} and {small[y][x]}")

main()
