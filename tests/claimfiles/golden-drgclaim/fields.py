#!/usr/bin/env python3
"""Works out the bytes of the golden DRG claim files from each case's
input.txt, independently of the program, by the record tables of the DRG
claim files (field by field, type, width and value).

input.txt: "name = value" lines (a value in double quotes keeps its
blanks): version, year, month, group, kind (the selection items), answer
(the typed claim number), today (YYYYMMDD), provider, claimant, maker,
jumin, agent, department; then "[row]" blocks ("completed", "f<N>" work-list
field texts as the master-file save leaves them) and "[slip]" blocks (the
chart_slip lines: chart, ymd, kwa, ipwe, row, code, codey, hang, class,
danga, dose, days, price). The files go next to input.txt, named as the
claim names them, records ended by CR LF, in code page 949.

Run: python3 fields.py  (from this folder or with the folder as argument)
"""
import pathlib
import struct
import sys
from datetime import date, timedelta
from decimal import Decimal, ROUND_HALF_UP

CERTIFICATION = '000000000000000000000020050701'


def unquoted(v):
    v = v.strip()
    if len(v) >= 2 and v[0] == '"' and v[-1] == '"':
        return v[1:-1]
    return v


def read_input(path):
    top, rows, slips, cur = {}, [], [], None
    for raw in path.read_text(encoding='utf-8').split('\n'):
        if not raw.strip():
            continue
        if raw.strip() == '[row]':
            cur = {}
            rows.append(cur)
            continue
        if raw.strip() == '[slip]':
            cur = {}
            slips.append(cur)
            continue
        key, value = raw.split('=', 1)
        (cur if cur is not None else top)[key.strip()] = unquoted(value)
    return top, rows, slips


def field(t, w, value):
    value = '' if value is None else str(value)
    if t == '9':
        return (('0' * w) + value)[-w:].encode('cp949')
    b = value.encode('cp949')[:w]
    b.decode('cp949')  # the cases cut no character in two
    return b + b' ' * (w - len(b))


def record(fields, total):
    out = b''.join(field(t, w, v) for t, w, v in fields)
    assert len(out) == total, (len(out), total)
    return out


def f32text(x):
    f = struct.unpack('f', struct.pack('f', float(x)))[0]
    for p in range(1, 10):
        t = '%.*g' % (p, f)
        if struct.unpack('f', struct.pack('f', float(t)))[0] == f:
            d = Decimal(t)
            s = format(d, 'f')
            if '.' in s:
                s = s.rstrip('0').rstrip('.')
            return s
    raise ValueError(x)


def dose100(x):
    return str((Decimal(f32text(x)) * 100).quantize(Decimal(1), rounding=ROUND_HALF_UP))


def memo_code(s):
    code = s['codey'].strip()
    if len(code) == 8 and code.endswith('000') and int(s['class']) == 1:
        return code[:5]
    return code


def slips_of(row, slips, dept, star):
    first = row['f54'].strip()
    d0 = date(int(first[:4]), int(first[4:6]), int(first[6:8]))
    last = (d0 + timedelta(days=int(row['f55']) - 1)).strftime('%Y%m%d')
    out = []
    for s in slips:
        if s['chart'] != row['f63'].strip() or int(s['kwa']) != dept or int(s['ipwe']) != 2:
            continue
        if not (first <= s['ymd'] <= last):
            continue
        if int(s['class']) <= 0 or not s['codey'].strip() or float(s['dose']) <= 0 or float(s['days']) <= 0:
            continue
        if star and not s['code'].endswith('*'):
            continue
        if not star and s['hang'] != 'M.':
            continue
        out.append(s)
    return sorted(out, key=lambda s: (s['ymd'], int(s['row'])))


def build(folder):
    top, rows, slips = read_input(folder / 'input.txt')
    v2 = top['version'] == '2'
    ym = top['year'][:4] + top['month'][:2]
    number = ('000' + str(int(top['answer'])))[-3:]
    key = ym + 'D' + number
    stem = ym + number + top['group'][0] + top['kind'][0]
    supplementary = top['kind'][0] != '0'
    dept = int(top['department'])
    prov = top['provider']
    files = {'D020.1': [], 'D020.2': [], 'D020.3': [], 'H010': []}
    if v2:
        files['D020.4'] = []
    count = cost = share = claim = 0
    for row in rows:
        if row.get('completed') != '1':
            continue
        count += 1
        n = '%05d' % count
        f = lambda k: row.get('f%d' % k, '')
        f10 = top['kind'][0] if supplementary else ' '
        cost += int(f(58))
        share += int(f(59))
        claim += int(f(60))
        marks = ''.join(f(k).strip() for k in range(44, 49))
        route = f(49)
        if v2:
            gen = [('X', 10, key), ('9', 5, n), ('X', 4, 'D020'), ('X', 8, prov), ('X', 8, f(5)), ('X', 1, ''),
                   ('X', 1, ''), ('X', 1, f10), ('X', 7, f(11)), ('X', 5, f(12)), ('X', 2, f(13)), ('X', 20, f(7)),
                   ('X', 20, f(6)), ('X', 20, f(8)), ('X', 13, f(9)), ('X', 1, f(57)), ('9', 3, f(56)),
                   ('9', 3, f(55)), ('X', 1, route[:1]), ('X', 1, route[-1:]), ('X', 6, f(61)), ('X', 5, marks),
                   ('9', 10, f(58)), ('9', 10, f(59)), ('9', 10, ''), ('9', 10, f(60)), ('9', 10, f(62)),
                   ('X', 10, ''), ('X', 10, '')]
            files['D020.1'].append(record(gen, 215))
            dia = [('X', 10, key), ('9', 5, n), ('X', 5, f(14)), ('X', 8, f(54)), ('X', 2, f(51))]
            dia += [('X', 5, f(k)) for k in range(15, 24)] + [('X', 5, '')]
            files['D020.2'].append(record(dia, 80))
        else:
            gen = [('X', 10, key), ('9', 5, n), ('X', 4, 'D020'), ('X', 8, prov), ('X', 8, f(5)), ('X', 1, ''),
                   ('X', 1, ''), ('X', 20, f(7)), ('X', 20, f(8)), ('X', 13, f(9)), ('X', 20, f(6)),
                   ('X', 20, ''), ('X', 1, f(57)), ('9', 3, f(56)), ('9', 3, f(55)), ('9', 10, f(58)),
                   ('9', 10, f(59)), ('9', 10, f(60)), ('9', 10, ''), ('9', 10, ''), ('9', 10, ''),
                   ('X', 1, route[:1]), ('X', 1, route[-1:]), ('X', 6, f(61)), ('X', 5, marks), ('X', 1, f10),
                   ('X', 7, f(11)), ('X', 5, f(12)), ('X', 2, f(13)), ('X', 250, f(64))] + [('X', 250, '')] * 6
            files['D020.1'].append(record(gen, 1975))
            dia = [('X', 10, key), ('9', 5, n), ('X', 5, f(14)), ('X', 1, f(50)), ('X', 8, f(54)), ('X', 2, f(51)),
                   ('X', 1, f(52)), ('X', 4, f(53))] + [('X', 5, f(k)) for k in range(15, 24)]
            files['D020.2'].append(record(dia, 81))
        line = 0
        for k in range(24, 44):
            if not f(k).strip():
                continue
            line += 1
            cat = '08' if k <= 33 else ('09' if k <= 38 else '10')
            rec = [('X', 10, key), ('9', 5, n), ('X', 2, cat), ('9', 4 if v2 else 3, str(line)), ('X', 9, f(k))]
            files['D020.3'].append(record(rec, 30 if v2 else 29))
        if v2:
            memos = [(c, f(k)) for c, k in (('MT001', 52), ('MT002', 53), ('MT006', 65), ('MS004', 66))
                     if f(k).strip()]
            for s in slips_of(row, slips, dept, False):
                memos.append(('MT007', '/'.join(['MRI', s['ymd'], s['class'], memo_code(s), f32text(s['danga']),
                                                 dose100(s['dose']), f32text(s['days']), f32text(s['price'])])))
            for s in slips_of(row, slips, dept, True):
                memos.append(('MT998', '/'.join([s['class'], memo_code(s), dose100(s['dose']),
                                                 f32text(s['days'])])))
            for c, text in memos:
                rec = [('X', 10, key), ('X', 5, n), ('X', 1, '1'), ('X', 4, ''), ('X', 5, c), ('X', 700, text)]
                files['D020.4'].append(record(rec, 725))
    kind = '1' if supplementary else ''
    if v2:
        head = [('X', 3, '060'), ('X', 3, '060'), ('X', 10, key), ('X', 4, 'H010'), ('X', 8, prov), ('X', 1, '1'),
                ('X', 1, '4'), ('X', 1, kind), ('X', 1, ''), ('X', 1, '1'), ('X', 1, ''), ('X', 1, '1'),
                ('X', 6, ym), ('9', 6, count), ('9', 12, cost), ('9', 12, share), ('9', 12, ''), ('9', 12, claim),
                ('9', 12, ''), ('9', 4, ''), ('9', 4, ''), ('9', 8, ''), ('9', 12, ''), ('X', 8, top['today']),
                ('X', 20, top['claimant']), ('X', 20, top['maker']), ('X', 13, top['jumin'].replace('-', '')),
                ('X', 35, CERTIFICATION), ('X', 5, top['agent']), ('X', 1750, '')]
        files['H010'].append(record(head, 1986))
    else:
        head = [('X', 3, '050'), ('X', 10, key), ('X', 4, 'H010'), ('X', 1, '4'), ('X', 1, '1'), ('X', 1, kind),
                ('X', 8, prov), ('X', 1, '1'), ('X', 1, '1'), ('X', 6, ym), ('9', 6, count), ('9', 12, cost),
                ('9', 12, share), ('9', 12, claim), ('9', 12, ''), ('9', 6, count), ('9', 12, cost),
                ('9', 12, share), ('9', 12, claim), ('9', 12, ''), ('9', 4, ''), ('9', 4, ''), ('9', 8, ''),
                ('9', 10, ''), ('X', 35, ''), ('X', 8, top['today']), ('X', 20, top['claimant']),
                ('X', 20, top['maker']), ('X', 13, top['jumin']), ('X', 2, ''), ('X', 5, '')] + [('X', 250, '')] * 7
        files['H010'].append(record(head, 2023))
    for old in folder.iterdir():
        if old.name not in ('input.txt',):
            old.unlink()
    for rec, lines in files.items():
        (folder / (stem + rec)).write_bytes(b''.join(l + b'\r\n' for l in lines))


def main():
    here = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent)
    for case in sorted(p for p in here.iterdir() if p.is_dir()):
        build(case)


if __name__ == '__main__':
    main()
