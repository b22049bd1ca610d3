#!/usr/bin/env python3
"""Counts what the pages of an r10ph PDF draw, as a recipe for a raw replay with plain QPainter
calls (raw_qpdf): the pages; text items and their glyphs per font and size; rectangles per fill
colour; clipped texts; stroked lines; images drawn.

Usage: pdf_recipe.py IN.pdf OUT.txt
The PDF is first rewritten with `qpdf --qdf` (streams decompressed, strings in hexadecimal), so
that its content streams read as plain operators.
"""
import collections
import os
import re
import subprocess
import sys
import tempfile

TOKEN = re.compile(rb'<[0-9a-fA-F\s]*>|\((?:\\.|[^\\)])*\)|\[[^\]]*\]|[^\s()\[\]<>]+', re.S)
HUNDREDTHS_PER_POINT = 2540 / 72  # the page model's unit, in which font sizes are written


def objects(data):
    found = {}
    for match in re.finditer(rb'\n(\d+) 0 obj\n', data):
        found[int(match.group(1))] = data[match.end():data.find(b'endobj', match.end())]
    return found


def base_fonts(bodies):
    """Font resource names (F0, F1...) to their base font names."""
    names = {}
    for body in bodies.values():
        for match in re.finditer(rb'/(F\d+) (\d+) 0 R', body):
            font = bodies.get(int(match.group(2)), b'')
            base = re.search(rb'/BaseFont /([A-Za-z0-9+_-]+)', font)
            if base:
                names[match.group(1).decode()] = base.group(1).decode()
    return names


def glyphs_of(operand):
    """Two-byte glyph codes in a hexadecimal string or a TJ array of them."""
    return sum(len(re.sub(rb'\s', b'', hex_digits)) // 4
               for hex_digits in re.findall(rb'<([0-9a-fA-F\s]*)>', operand))


def main():
    source, recipe = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as scratch:
        plain = os.path.join(scratch, 'plain.pdf')
        subprocess.run(['qpdf', '--qdf', '--object-streams=disable', source, plain], check=True)
        data = open(plain, 'rb').read()
    bodies = objects(data)
    fonts = base_fonts(bodies)
    items, glyphs, rects = collections.Counter(), collections.Counter(), collections.Counter()
    clips = lines = images = 0
    for body in bodies.values():
        start = body.find(b'stream\n')
        head = body[:start]
        if start < 0 or b'/Length1' in head or b'/Subtype /Image' in head or b'/Metadata' in head:
            continue
        operands, font, size, fill, pending = [], None, 0.0, '0 0 0', 0
        for token in TOKEN.findall(body[start + 7:body.rfind(b'endstream')]):
            if token[:1] in b'(<[' and token[:2] != b'<<':
                operands.append(token)
                continue
            word = token.decode('latin1')
            if word == 'Tf':
                font, size = operands[-2].decode()[1:], float(operands[-1])
            elif word in ('Tj', 'TJ'):
                key = (font, round(size / HUNDREDTHS_PER_POINT, 1))
                items[key] += 1
                glyphs[key] += glyphs_of(operands[-1])
            elif word == 'rg':
                fill = ' '.join(operand.decode() for operand in operands[-3:])
            elif word == 're':
                pending += 1
            elif word in ('f', 'f*', 'B', 'B*'):
                rects[fill] += pending
                pending = 0
            elif word == 'S':
                lines += 1
                pending = 0
            elif word == 'n':
                clips += 1 if pending else 0
                pending = 0
            elif word == 'Do':
                images += 1
            if word not in ('Tj', 'TJ'):
                operands.append(token)
            del operands[:-4]
    pages = len(re.findall(rb'/Type /Page\b', data))
    with open(recipe, 'w') as out:
        out.write(f'# from {source}\npages {pages}\n')
        for (font, points), count in sorted(items.items(), key=str):
            base = fonts.get(font, '')
            bold, italic = int('Bold' in base), int('Italic' in base or 'Oblique' in base)
            out.write(f'text {bold} {italic} {points:g} {count} {glyphs[(font, points)]}  # {base}\n')
        for fill, count in rects.items():
            rgb = ''.join(f'{round(float(c) * 255):02x}' for c in fill.split())
            out.write(f'rect {rgb} {count}\n')
        out.write(f'clip {clips}\nline {lines}\nimage {images}\n')


if __name__ == '__main__':
    main()
