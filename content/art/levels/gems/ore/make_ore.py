#!/usr/bin/env python3
"""Draws the gem ore chunks: three rings of rock round a gem, one picture per chunk, one set per level palette.
Every palette shares the same shapes, so one table of chunk places fits all of them.

    python3 make_ore.py [OUT_DIR]    (default: the current folder) -- prints the table for the art note

It rewrites every ore_*.svg it makes; change a palette or the shapes here rather than in the pictures."""
import math, os, random, sys
OUT = sys.argv[1] if len(sys.argv) > 1 else '.'
RX, RY, FLOOR = 122.0, 100.0, 96.0          # ore half-width, half-height and flat bottom (px, y down)
BOUNDS = (0.0, 0.40, 0.70, 1.0)             # ring edges as fractions of the outline radius
LAYERS = (('inner', 6, 0.3), ('middle', 8, 0.05), ('outer', 10, 0.42))   # name, chunk count, rotation (radians)
STROKE, PAD = 5, 4

def wobble(theta, j):
    # smooth, repeatable unevenness of ring edge j
    return 1 + 0.045 * math.sin(3 * theta + 1.3 * j) + 0.03 * math.sin(7 * theta + 2.1 * j + 0.5)

OUTER_CRACKS = []   # filled by chunks(): the outer edge bulges between the outer layer's cracks

def bulge(theta):
    if not OUTER_CRACKS:
        return 1.0
    gaps = [((theta - a) % (2 * math.pi)) for a in OUTER_CRACKS]
    after = min(gaps)
    span = 2 * math.pi / len(OUTER_CRACKS)
    t = min(after / span, 1.0)
    return 1 + 0.07 * math.sin(math.pi * t) ** 0.7

def edge_point(theta, j):
    f = BOUNDS[j]
    if f == 0:
        return (3.0, -6.0)
    k = f * wobble(theta, j) * (bulge(theta) if j == 3 else 1.0)
    x, y = RX * k * math.cos(theta), RY * k * math.sin(theta)
    if j == 3:
        y = min(y, FLOOR)
    return (x, y)

def crack_angles(n, rot, seed):
    r = random.Random(seed)
    return [rot + 2 * math.pi * i / n + r.uniform(-0.12, 0.12) for i in range(n)]

def crack(theta, j_in, j_out, seed):
    # a crack from ring edge j_in to j_out with a small kink halfway
    a, b = edge_point(theta, j_in), edge_point(theta, j_out)
    r = random.Random(seed)
    mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
    nx, ny = -(b[1] - a[1]), b[0] - a[0]
    ln = math.hypot(nx, ny) or 1
    s = r.uniform(-0.12, 0.12) * (0.3 if j_in == 0 else 1) * math.hypot(b[0] - a[0], b[1] - a[1])
    return [a, (mx + nx / ln * s, my + ny / ln * s), b]

def arc(j, t0, t1):
    steps = max(2, int(abs(t1 - t0) / math.radians(6)))
    return [edge_point(t0 + (t1 - t0) * i / steps, j) for i in range(steps + 1)]

def chunks():
    out = []
    OUTER_CRACKS[:] = crack_angles(LAYERS[2][1], LAYERS[2][2], 13)
    for li, (name, n, rot) in enumerate(LAYERS):
        angles = crack_angles(n, rot, 11 + li)
        cracks = [crack(t, li, li + 1, 100 * li + i) for i, t in enumerate(angles)]
        for i in range(n):
            t0, t1 = angles[i], angles[(i + 1) % n] + (2 * math.pi if i == n - 1 else 0)
            c0, c1 = cracks[i], cracks[(i + 1) % n]
            outer = arc(li + 1, t1, t0)   # the chunk's outer edge, for its highlight or shade
            if li == 0:
                # a wedge: out along one crack, round the ring edge, back in along the next crack to the middle
                poly = c0 + arc(1, t0, t1)[1:-1] + c1[::-1][:-1]
            else:
                poly = c0 + arc(li + 1, t0, t1)[1:-1] + c1[::-1] + arc(li, t1, t0)[1:-1]
            out.append((name, i + 1, poly, (t0 + t1) / 2, li, outer))
    return out

# (light, base, dark) tints; outer chunks alternate between the first two
PALETTES = {
    'meadow': {'outer': [('#D6DBE2', '#A7B0BE', '#7B8494'), ('#C3CAD4', '#939DAD', '#6B7584')],
               'middle': [('#E3B587', '#B9774A', '#8A5230')], 'inner': [('#FFFFFF', '#FFF4D6', '#D9C2A0')],
               'moss': ('#9BE07E', '#6CCB4F', '#3F9A36')},
    'canyon': {'outer': [('#C7B2FF', '#9B6DFF', '#6F47CC'), ('#B99BFF', '#875AEB', '#5F3CB8')],
               'middle': [('#E6DBFF', '#C5A8FF', '#9B6DFF')], 'inner': [('#FFE0EE', '#FF9EC7', '#E07AA6')]},
    'river':  {'outer': [('#C8D3E4', '#8E9DB8', '#5B6472'), ('#D6DBE2', '#A7B0BE', '#6E7888')],
               'middle': [('#DCEBFF', '#9DC4EE', '#5F8FCC')], 'inner': [('#FFFFFF', '#BDEBFF', '#7FD3F7')]},
    'quarry': {'outer': [('#E3B587', '#B9774A', '#8A5230'), ('#D9A06E', '#A8683E', '#7A4527')],
               'middle': [('#FFC28A', '#FF8C2B', '#D9661A')], 'inner': [('#FFF6C8', '#FFC928', '#E0A400')]},
}

def path(pts, dx, dy, close=True):
    d = 'M ' + ' L '.join(f'{x - dx:.1f} {y - dy:.1f}' for x, y in pts)
    return d + (' Z' if close else '')

def radial_inset(pts, d):
    # each point moved d px towards the ore's centre, so the line runs parallel to the edge inside the chunk
    out = []
    for x, y in pts:
        r = math.hypot(x, y) or 1
        out.append((x * (1 - d / r), y * (1 - d / r)))
    return out

def write_all():
    table = []
    for pal_name, pal in PALETTES.items():
        for name, idx, poly, mid, li, outer in chunks():
            xs = [p[0] for p in poly]; ys = [p[1] for p in poly]
            x0, y0 = math.floor(min(xs) - PAD), math.floor(min(ys) - PAD)
            x1, y1 = math.ceil(max(xs) + PAD), math.ceil(max(ys) + PAD)
            w, h = x1 - x0, y1 - y0
            tints = pal[name]
            light, base, dark = tints[(idx - 1) % len(tints)]
            facing = -math.cos(mid) * 0.6 - math.sin(mid) * 0.8        # towards the top-left light
            fid = f'ore_{pal_name}_{name}_{idx:02d}'
            body = [f'    <path d="{path(poly, x0, y0)}" fill="url(#r)"/>']
            # a highlight or a shade just inside the chunk's outer edge
            edge = radial_inset(outer[1:-1] if len(outer) > 3 else outer, 7.5)
            if li == 0:
                edge = radial_inset(arc(1, mid - 0.3, mid + 0.3), 8)
            if facing > 0.25:
                body.append(f'    <path d="{path(edge, x0, y0, False)}" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="4"/>')
            elif facing < -0.35:
                body.append(f'    <path d="{path(edge, x0, y0, False)}" fill="none" stroke="{dark}" stroke-width="4"/>')
            if 'moss' in pal and li == 2 and -math.sin(mid) > 0.55:
                m = pal['moss']
                lower = radial_inset(outer, 15)
                lower = [(x, y + (4 if i % 2 else -2)) for i, (x, y) in enumerate(lower)]
                cap = outer + lower[::-1]
                body.append(f'    <path d="{path(cap, x0, y0)}" fill="{m[1]}" stroke-width="3"/>')
                body.append(f'    <path d="{path(radial_inset(outer[1:-1], 6), x0, y0, False)}" fill="none" stroke="{m[0]}" stroke-width="4"/>')
            r = random.Random(100 * li + idx)
            cx = sum(xs) / len(xs) - x0; cy = sum(ys) / len(ys) - y0
            if li == 0:
                body.append(f'    <circle cx="{cx + r.uniform(-4, 4):.1f}" cy="{cy + r.uniform(-4, 4):.1f}" r="3.5" fill="#FFFFFF" stroke="none"/>')
            else:
                body.append(f'    <circle cx="{cx + r.uniform(-5, 5):.1f}" cy="{cy + r.uniform(-3, 5):.1f}" r="3" fill="{dark}" stroke="none"/>')
            svg = f'''<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
  <!-- Gem ore chunk, {pal_name} rock, {name} layer, chunk {idx}: {w / 100:.2f}x{h / 100:.2f} world units, pivot centre.
       Made by make_ore.py; its place in the ore is in content/art/levels/README.md. -->
  <defs>
    <linearGradient id="r" x1="0.1" y1="0" x2="0.8" y2="1">
      <stop offset="0" stop-color="{light}"/><stop offset="0.5" stop-color="{base}"/><stop offset="1" stop-color="{dark}"/>
    </linearGradient>
  </defs>
  <g stroke="#2B2B3A" stroke-width="{STROKE}" stroke-linejoin="round" stroke-linecap="round">
{chr(10).join(body)}
  </g>
</svg>
'''
            open(os.path.join(OUT, fid + '.svg'), 'w').write(svg)
            if pal_name == 'meadow':
                table.append((name, idx, (x0 + w / 2) / 100, -(y0 + h / 2) / 100, w, h))
    return table

if __name__ == '__main__':
    # Prints the table of chunk places for the art note.
    for name, idx, x, y, w, h in write_all():
        print(f'| {name} | {idx:02d} | ({x:.3f}, {y:.3f}) | {w}x{h} |')
