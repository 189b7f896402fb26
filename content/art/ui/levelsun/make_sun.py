#!/usr/bin/env python3
"""Draws the frames of the level sky's sun (atlas "levelsun", SpriteAnimation prefix "sun_").

Six frames of the smiling sun whose twelve rays turn 5 degrees a frame: the rays repeat every
30 degrees, so frame 6 would be frame 0 again and the loop has no seam. 200x200 px each.
Run it in this folder to draw them again: python3 make_sun.py
"""
import math

SIZE, C = 200, 100.0
RAY_IN, RAY_OUT, RAY_HALF = 70.0, 96.0, 10.0


def ray(angle_deg):
    a = math.radians(angle_deg)
    def pt(r, da):
        return C + r * math.cos(a + da), C + r * math.sin(a + da)
    half = math.atan2(RAY_HALF, RAY_IN)
    (x1, y1), (x2, y2), (x3, y3) = pt(RAY_IN, -half), pt(RAY_OUT, 0), pt(RAY_IN, half)
    return f'    <path d="M {x1:.1f} {y1:.1f} L {x2:.1f} {y2:.1f} L {x3:.1f} {y3:.1f} Z" fill="#FF8C2B"/>'


def frame(i):
    rays = "\n".join(ray(i * 5 + k * 30) for k in range(12))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <!-- The level sky's sun, frame {i + 1} of 6 (rays turned {i * 5} degrees): 200x200 px in the UI. -->
  <defs>
    <radialGradient id="face" cx="0.38" cy="0.34" r="0.7">
      <stop offset="0" stop-color="#FFF1A6"/>
      <stop offset="0.5" stop-color="#FFD23F"/>
      <stop offset="1" stop-color="#FFB020"/>
    </radialGradient>
  </defs>
  <g stroke="#2B2B3A" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
{rays}
    <circle cx="100" cy="100" r="68" fill="url(#face)"/>
    <path d="M 52 79 A 53 53 0 0 1 83 49" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-opacity="0.8"/>
    <ellipse cx="80" cy="94" rx="8" ry="11" fill="#2B2B3A" stroke="none"/>
    <ellipse cx="120" cy="94" rx="8" ry="11" fill="#2B2B3A" stroke="none"/>
    <circle cx="77" cy="89" r="3.2" fill="#FFFFFF" stroke="none"/>
    <circle cx="117" cy="89" r="3.2" fill="#FFFFFF" stroke="none"/>
    <ellipse cx="62" cy="115" rx="9" ry="6" fill="#FF9EC7" stroke="none"/>
    <ellipse cx="138" cy="115" rx="9" ry="6" fill="#FF9EC7" stroke="none"/>
    <path d="M 78 118 Q 100 142 122 118" fill="#F2545B" stroke-width="4"/>
  </g>
</svg>
'''


for i in range(6):
    with open(f"sun_{i + 1:02d}.svg", "w") as f:
        f.write(frame(i))
