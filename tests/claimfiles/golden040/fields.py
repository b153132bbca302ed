#!/usr/bin/env python3
"""Turns the hand-written field listings of the golden claim files into the
bytes a clerk's agency expects, independently of the program.

Each case folder holds, for every claim file the run must write, a listing
named like the file plus ".fields": records in file order, each opened by
its kind (cover040, cover050, general, treatment, prescription, memo) on a
line of its own, then "N = value" lines by field number (a value in double
quotes keeps its blanks). Shorthands: in a general record "dN = a|b|...",
the ten items of diagnosis group N; in a treatment record "gK = a|b|...",
the items of line group K from its first ("항번호"), with "0" as the third
item choosing the subtotal form. Fields not listed are empty. The bytes go
to the file of the listing's name without ".fields", each record ended by
CR LF, in code page 949.

Run: python3 fields.py  (from this folder or with the folder as argument)
"""
import pathlib
import sys

def widths(spec):
    return [tuple(f.split(',')) for f in spec.split()]

# (type, width) of every field, from the record tables.
HEAD = widths('X,10 X,8 9,5 9,3')
COVER040 = widths('X,3 X,10 X,4 X,1 X,1 X,1 X,8 X,1 X,1 X,6 9,6 9,12 9,12 9,12 9,12 9,6 9,12 9,12 9,12 9,12'
                  ' 9,2.2 9,2.2 9,1.7 9,10 X,35 X,8 X,20 X,20 X,13 X,2 X,350 X,350 X,350 X,350 X,350')
COVER050 = COVER040[:1] + [('X', '3')] + COVER040[1:30] + [('X', '5')] + COVER040[30:]
DIAGNOSIS = widths('X,5 X,4 X,1 X,1 9,1 9,2 X,8 X,1 9,2 9,1')
GENERAL = (HEAD + widths('X,1 X,2 X,6 X,8 X,1 X,2 X,1 X,13 X,12 X,12 Y,13') + DIAGNOSIS * 12
           + [('X', str(18 * int(w))) for _, w in DIAGNOSIS]
           + widths('X,10 X,6 9,3 9,3 X,31 9,1 9,8 9,8 9,3 9,8 9,10 9,10 9,10 X,1 9,1 9,1 9,1 9,1 9,2 9,2 9,2'
                    ' 9,8 9,8 X,2 9,2 X,3 9,8 X,28 X,4 X,10 X,12 X,13 X,1 9,7 9,5 X,2 9,3'))
SUBTOTAL_GROUP = widths('X,2 X,2 X,1 X,9 X,3 X,1 9,9 X,7 X,3 9,8 X,8 X,1 X,8 X,8 X,2 X,50 X,140')
LINE_GROUP = widths('X,2 X,2 X,1 X,9 X,3 X,1 9,8.1 9,5.2 9,3 9,8 X,8 X,1 X,8 X,8 X,2 X,50 X,140')
PRESCRIPTION = HEAD + widths('X,3 X,1 X,5 X,13 9,3 9,2 9,3 X,1 X,9 9,5.2 9,2 9,3 X,8 9,3')
MEMO = HEAD + widths('X,3 X,1 X,5') + [('X', '70')] * 25 + widths('X,8 9,3')
SIZES = {'cover040': 2018, 'cover050': 2026, 'general': 1115, 'treatment': 2406, 'prescription': 89, 'memo': 1796}


def cut(data, n):
    """Bytes cut to n without splitting a two-byte character, blank-filled."""
    out = b''
    i = 0
    while i < len(data):
        size = 2 if data[i] >= 0x81 and i + 1 < len(data) else 1
        if len(out) + size > n:
            break
        out += data[i:i + size]
        i += size
    return out + b' ' * (n - len(out))


def fmt(kind, width, value):
    n, _, m = width.partition('.')
    n, m = int(n), int(m or 0)
    data = value.encode('cp949')
    if kind == '9':
        whole, point, frac = value.partition('.')
        whole = whole.rjust(n, '0')[-n:] if n else ''
        frac = (frac if point else '').ljust(m, '0')[:m]
        return (whole + frac).encode('ascii')
    if kind == 'Y':
        return (data + b'0' * n)[:n]
    return cut(data, n + m)


def build(kind, values):
    if kind == 'treatment':
        fields = HEAD + widths('X,1 X,2 X,6')
        for k in range(1, 10):
            fields += SUBTOTAL_GROUP if values.get(17 * k - 7) == '0' else LINE_GROUP
        fields += widths('X,10 9,3')
    else:
        fields = {'cover040': COVER040, 'cover050': COVER050, 'general': GENERAL,
                  'prescription': PRESCRIPTION, 'memo': MEMO}[kind]
    line = b''.join(fmt(t, w, values.get(i + 1, '')) for i, (t, w) in enumerate(fields))
    assert len(line) == SIZES[kind], (kind, len(line))
    return line


def records(text):
    kind, values = None, {}
    for raw in text.splitlines():
        line = raw.strip()
        if not line or line.startswith('#'):
            continue
        if '=' not in line:
            if kind:
                yield build(kind, values)
            kind, values = line, {}
            continue
        name, value = (part.strip() for part in line.split('=', 1))
        if len(value) >= 2 and value[0] == value[-1] == '"':
            value = value[1:-1]
        if name[0] in 'dg' and name[1:].isdigit():
            first = 16 + 10 * (int(name[1:]) - 1) if name[0] == 'd' else 17 * int(name[1:]) - 9
            for j, item in enumerate(value.split('|')):
                values[first + j] = item
        else:
            values[int(name)] = value
    if kind:
        yield build(kind, values)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent)
    for listing in sorted(root.glob('*/*.fields')):
        data = b''.join(r + b'\r\n' for r in records(listing.read_text(encoding='utf-8')))
        listing.with_suffix('').write_bytes(data)


if __name__ == '__main__':
    main()
