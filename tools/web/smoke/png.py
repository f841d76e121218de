"""Reads the PNGs Chromium's screenshots give (8-bit RGB or RGBA, not
interlaced) into rows of pixels, and compares regions of them."""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {2: 3, 6: 4}  # colour type -> samples per pixel


class PngError(Exception):
    pass


class Picture:
    def __init__(self, width, height, channels, rows):
        self.width, self.height, self.channels, self.rows = width, height, channels, rows

    def pixel(self, x, y):
        c = self.channels
        return tuple(self.rows[y][x * c : x * c + 3])

    def box(self, fx0, fy0, fx1, fy1):
        """Pixel bounds of a region given as fractions of the picture."""
        x0, x1 = int(fx0 * self.width), max(int(fx0 * self.width) + 1, int(fx1 * self.width))
        y0, y1 = int(fy0 * self.height), max(int(fy0 * self.height) + 1, int(fy1 * self.height))
        return max(0, x0), max(0, y0), min(self.width, x1), min(self.height, y1)

    def pixels(self, region=(0, 0, 1, 1)):
        x0, y0, x1, y1 = self.box(*region)
        c = self.channels
        for y in range(y0, y1):
            row = self.rows[y]
            for x in range(x0, x1):
                yield row[x * c], row[x * c + 1], row[x * c + 2]

    def mean(self, region=(0, 0, 1, 1)):
        n, total = 0, [0, 0, 0]
        for p in self.pixels(region):
            n += 1
            for i in range(3):
                total[i] += p[i]
        return tuple(t / n for t in total) if n else (0.0, 0.0, 0.0)

    def lit_fraction(self, region=(0, 0, 1, 1), threshold=24):
        """Share of pixels brighter than near-black in any channel."""
        n = lit = 0
        for p in self.pixels(region):
            n += 1
            lit += max(p) > threshold
        return lit / n if n else 0.0


def difference(a, b, region=(0, 0, 1, 1)):
    """Mean absolute channel difference (0..255) of two same-size pictures."""
    if (a.width, a.height) != (b.width, b.height):
        raise PngError(f"sizes differ: {a.width}x{a.height} and {b.width}x{b.height}")
    n = total = 0
    for p, q in zip(a.pixels(region), b.pixels(region)):
        n += 1
        total += abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2])
    return total / (3 * n) if n else 0.0


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(kind, line, prev, bpp):
    if kind == 0:
        return line
    out = bytearray(line)
    n = len(out)
    if kind == 1:
        for i in range(bpp, n):
            out[i] = (out[i] + out[i - bpp]) & 0xFF
    elif kind == 2:
        for i in range(n):
            out[i] = (out[i] + prev[i]) & 0xFF
    elif kind == 3:
        for i in range(n):
            left = out[i - bpp] if i >= bpp else 0
            out[i] = (out[i] + ((left + prev[i]) >> 1)) & 0xFF
    elif kind == 4:
        for i in range(n):
            left = out[i - bpp] if i >= bpp else 0
            up_left = prev[i - bpp] if i >= bpp else 0
            out[i] = (out[i] + _paeth(left, prev[i], up_left)) & 0xFF
    else:
        raise PngError(f"unknown filter type {kind}")
    return out


def decode(data):
    if not data.startswith(SIGNATURE):
        raise PngError("not a PNG")
    pos, header, idat = len(SIGNATURE), None, []
    while pos + 8 <= len(data):
        length, kind = struct.unpack_from("!I4s", data, pos)
        body = data[pos + 8 : pos + 8 + length]
        if len(body) != length:
            raise PngError("truncated chunk")
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack("!IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise PngError("no IHDR")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace:
        raise PngError(f"unsupported PNG: depth {depth}, colour type {colour}, interlace {interlace}")
    channels = CHANNELS[colour]
    stride = width * channels
    raw = zlib.decompress(b"".join(idat))
    if len(raw) != height * (stride + 1):
        raise PngError("image data has the wrong size")
    rows, prev = [], bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        line = _unfilter(raw[start], raw[start + 1 : start + 1 + stride], prev, channels)
        rows.append(bytes(line))
        prev = line
    return Picture(width, height, channels, rows)
