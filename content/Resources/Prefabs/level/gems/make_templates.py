#!/usr/bin/env python3
"""Writes the gem templates of the levels: the gem ores (one per level palette and gem),
the dust and burst particles of each palette and the ten decorative props of the gem spots.

Run it in this folder (python3 make_templates.py) after changing a layout, a palette or a
gem here, rather than editing the JSON by hand; README.md says what the pieces are for.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# The ore is drawn 2.5 x 2.0 units; the levels' ore is 1.2 times that (3.0 x 2.4), so its
# middle is 1.152 above the ground. A spot stands at that middle: the gem, the tool's target.
SCALE = 1.2
CENTRE_HEIGHT = 0.96 * SCALE

PALETTES = {
    # name: (dust and shard tint)
    "meadow": "#C3CAD4",
    "canyon": "#C5A8FF",
    "river": "#A7B0BE",
    "quarry": "#E3B587",
}

# gem picture: halo tint
GEMS = {
    "ruby": "#FF7A7A",
    "emerald": "#6EE59A",
    "diamond": "#7FD0FF",
    "star": "#FFE066",
    "heart": "#D39BFF",
    "drop": "#63E6DA",
}

# Chunk offsets from the ore's middle (units, before SCALE), from the art note.
CHUNKS = {
    "inner": {1: (0.255, -0.160), 2: (-0.160, -0.175), 3: (-0.220, -0.070), 4: (-0.220, 0.240),
              5: (0.115, 0.240), 6: (0.275, 0.070)},
    "middle": {1: (0.575, -0.245), 2: (0.220, -0.515), 3: (-0.315, -0.510), 4: (-0.595, -0.260),
               5: (-0.600, 0.245), 6: (-0.310, 0.480), 7: (0.345, 0.455), 8: (0.615, 0.205)},
    "outer": {1: (0.740, -0.595), 2: (0.205, -0.780), 3: (-0.480, -0.715), 4: (-0.915, -0.410),
              5: (-1.050, 0.040), 6: (-0.855, 0.515), 7: (-0.310, 0.815), 8: (0.485, 0.750),
              9: (0.900, 0.485), 10: (1.040, -0.025)},
}
# Knocked out in child order: the top and the side facing the digger first, the bottom last.
ORDER = {
    "outer": [6, 7, 5, 8, 4, 9, 3, 10, 2, 1],
    "middle": [5, 6, 4, 7, 3, 8, 2, 1],
    "inner": [4, 5, 3, 6, 2, 1],
}
# Half-widths of each layer's outline (units, before SCALE); the outer one has a flat bottom.
OUTLINES = {"outer": (1.22, 1.0), "middle": (0.85, 0.70), "inner": (0.49, 0.40)}
FLAT_BOTTOM = -0.96
CHUNK_ORDER = {"outer": 6, "middle": 5, "inner": 4}

LAYER_GEM = 14       # taps only: the tool's layer (Car) does not touch it
LAYER_TRIGGER = 12   # the core: the one layer the tool digs at
SLIT = 0.025         # half-width of the cut that makes a ring one simple outline

PROPS = ["prop_mushroom", "prop_bone", "prop_fossil", "prop_cactus", "prop_signpost",
         "prop_bucket_spade", "prop_cone", "prop_barrel", "prop_pebbles", "prop_crystals"]


def colour(hex_rgb, alpha=1.0):
    h = hex_rgb.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [alpha]


def r3(v):
    return round(v, 3)


def contour(half, start, end, steps, flat=None):
    """Points of an ellipse from angle start to end (radians), cut by a flat bottom."""
    pts = []
    for i in range(steps + 1):
        a = start + (end - start) * i / steps
        x, y = half[0] * math.cos(a), half[1] * math.sin(a)
        if flat is not None and y < flat:
            y = flat
        pts.append((x, y))
    return pts


def ring(outer, inner, flat=None):
    """A ring as one outline: round the outer edge, across a thin cut at the bottom, back round the inner edge."""
    def angle_at(half, x):
        return -math.pi / 2 + math.asin(max(-1.0, min(1.0, x / half[0])))
    o0, o1 = angle_at(outer, SLIT), 3 * math.pi / 2 - (angle_at(outer, SLIT) + math.pi / 2)
    i0, i1 = angle_at(inner, SLIT), 3 * math.pi / 2 - (angle_at(inner, SLIT) + math.pi / 2)
    pts = contour(outer, o0, o1, 40, flat) + list(reversed(contour(inner, i0, i1, 28)))
    return [[r3(x * SCALE), r3(y * SCALE)] for x, y in without_straight_runs(pts)]


def without_straight_runs(pts):
    """Drops the corners in the middle of a straight run (the flat bottom), which would make slivers."""
    out = []
    n = len(pts)
    for i, p in enumerate(pts):
        a, b = pts[i - 1], pts[(i + 1) % n]
        cross = (p[0] - a[0]) * (b[1] - a[1]) - (p[1] - a[1]) * (b[0] - a[0])
        if abs(cross) > 1e-6:
            out.append(p)
    return out


def ellipse(half):
    pts = contour(half, 0, 2 * math.pi * 23 / 24, 23)
    return [[r3(x * SCALE), r3(y * SCALE)] for x, y in pts]


def sprite(path, order, **extra):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingLayerName": "Props", "sortingOrder": order}
    c.update(extra)
    return c


def layer_group(index, layer, palette):
    name = "GemsCollider0%d" % (index + 1)
    inner_layers = ["outer", "middle", "inner"]
    kind = inner_layers[index]
    if kind == "outer":
        points = ring(OUTLINES["outer"], OUTLINES["middle"], FLAT_BOTTOM)
    elif kind == "middle":
        points = ring(OUTLINES["middle"], OUTLINES["inner"])
    else:
        points = ellipse(OUTLINES["inner"])
    chunks = []
    for n in ORDER[kind]:
        x, y = CHUNKS[kind][n]
        chunks.append({
            "name": "%s_%02d" % (kind, n),
            "layer": layer,
            "transform": {"position": [r3(x * SCALE), r3(y * SCALE), 0], "scale": [SCALE, SCALE, 1]},
            "components": [sprite("Textures/levels/gems/ore/ore_%s_%s_%02d" % (palette, kind, n), CHUNK_ORDER[kind])],
        })
    return {
        "id": "g%d" % (index + 1),
        "name": name,
        "tag": "Gems",
        "layer": layer,
        "components": [
            {"type": "PolygonCollider2D", "isTrigger": True, "points": points},
            {"type": "TestGemsDestroy", "G_GemsOre": "#ore", "G_GemsPar": "#dust",
             "Glod_animator": {"ref": "glow", "component": "Animator"}},
        ],
        "children": chunks,
    }


def ore_template(palette, gem):
    groups = [
        layer_group(0, LAYER_GEM, palette),
        layer_group(1, LAYER_GEM, palette),
        layer_group(2, LAYER_TRIGGER, palette),
    ]
    groups[0]["//"] = ("The three layers, outer first. Their outlines do not overlap, so a tap hits one layer; "
                       "only the core (GemsCollider03) is on a layer the tool touches, so the tool is in one "
                       "trigger at a time and a chunk comes out every interval of contact, whichever layer it is from.")
    root = {
        "id": "root",
        "name": "GemOre_%s_%s" % (palette, gem),
        "tag": "Prop",
        "layer": LAYER_GEM,
        "//": ("The root stands on its spot, at the ore's middle (%.3f above the ground). Its collider is the gem's "
               "tap target, off until the gem has grown; tagged Prop so a tap on the gem never drives the digger." % CENTRE_HEIGHT),
        "components": [
            sprite("Textures/levels/gems/gem_glow", 0, color=[1, 1, 1, 0],
                   **{"//": "Never drawn: the root's own bounds, for the glow's on-screen pause."}),
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 1},
            {"type": "CircleCollider2D", "radius": 0.75, "enabled": False},
            {"type": "OnClickGemsEvent", "_Gem": "#gem"},
        ],
        "children": [
            {
                "id": "gem",
                "name": "Gem",
                "layer": LAYER_GEM,
                "transform": {"scale": [0, 0, 0]},
                "components": [
                    sprite("Textures/levels/gems/gem_%s" % gem, 3),
                    {"type": "TweenScale", "enabled": False, "from": [0, 0, 0], "to": [1.4, 1.4, 1.4], "duration": 0.6,
                     "method": "BounceOut", "ignoreTimeScale": False,
                     "onFinished": [{"target": "#root", "component": "OnClickGemsEvent", "method": "ShowCollider"}]},
                ],
            },
            {
                "id": "ore",
                "name": "Ore",
                "layer": LAYER_GEM,
                "components": [
                    {"type": "GemsOreEvent", "G_GemsColliderArray": ["#g1", "#g2", "#g3"], "Gem_Transform": "#root",
                     "G_ParticlePre": "Prefabs/level/gems/GemBurst_%s" % palette},
                ],
                "children": [
                    {
                        "id": "glow",
                        "name": "Glow",
                        "layer": LAYER_GEM,
                        "components": [{"type": "Animator", "controller": "Animations/gems/GlowController"}],
                        "children": [
                            {"name": "Halo", "layer": LAYER_GEM,
                             "components": [sprite("Textures/levels/gems/gem_glow", 1, color=colour(GEMS[gem], 0.6))]},
                            {"name": "Sparkle", "layer": LAYER_GEM,
                             "transform": {"position": [r3(0.55 * SCALE), r3(0.5 * SCALE), 0], "scale": [0, 0, 1]},
                             "components": [sprite("Textures/levels/gems/gem_sparkle", 9)]},
                        ],
                    },
                ] + groups + [
                    {
                        "id": "dust",
                        "name": "Dust",
                        "layer": LAYER_GEM,
                        "components": [{"type": "GemsParticleInit", "G_ParticlePrefab": "Prefabs/level/gems/GemDust_%s" % palette,
                                        "particleCount": 5}],
                    },
                ],
            },
        ],
    }
    return {"$type": "template", "object": root}


def particles(texture, tint, **fields):
    c = {"type": "ParticleSystem", "texture": texture, "startColor": tint, "simulationSpace": "World",
         "shape": "Circle", "looping": False, "playOnAwake": False, "fadeOut": True,
         "sortingLayerName": "Props", "sortingOrder": 10}
    c.update(fields)
    return c


def dust_template(palette):
    tint = colour(PALETTES[palette], 0.9)
    return {"$type": "template", "object": {
        "name": "GemDust_%s" % palette,
        "layer": LAYER_GEM,
        "//": "One puff where a chunk came out; the pool starts each idle copy, one a frame.",
        "components": [particles("Textures/levels/gems/ore_dust", tint, duration=0.15, burstCount=3, rateOverTime=10,
                                 startLifetime=0.55, startSpeed=1.4, startSize=0.8, gravityModifier=-0.08,
                                 shapeRadius=0.25, maxParticles=8)],
    }}


def burst_template(palette):
    tint = colour(PALETTES[palette], 1.0)
    return {"$type": "template", "object": {
        "name": "GemBurst_%s" % palette,
        "layer": LAYER_GEM,
        "//": "The layer breaking open: shards that fall (started by the ore), a cloud of dust and a ring of sparkles.",
        "components": [particles("Textures/levels/gems/ore_shard", tint, duration=0.1, burstCount=14, rateOverTime=0,
                                 startLifetime=1.1, startSpeed=5.5, startSize=0.5, gravityModifier=1.4,
                                 shapeRadius=0.5, maxParticles=20, fadeOut=False)],
        "children": [
            {"name": "Dust", "layer": LAYER_GEM,
             "components": [particles("Textures/levels/gems/ore_dust", colour(PALETTES[palette], 0.85), playOnAwake=True,
                                      duration=0.1, burstCount=8, rateOverTime=0, startLifetime=0.9, startSpeed=1.6,
                                      startSize=1.5, gravityModifier=-0.05, shapeRadius=0.7, maxParticles=10,
                                      sortingOrder=9)]},
            {"name": "Sparkles", "layer": LAYER_GEM,
             "components": [particles("Textures/levels/gems/gem_sparkle", [1, 1, 1, 1], playOnAwake=True, duration=0.1,
                                      burstCount=10, rateOverTime=0, startLifetime=0.8, startSpeed=3.2, startSize=0.55,
                                      gravityModifier=0, shapeRadius=0.3, maxParticles=10, sortingOrder=11)]},
        ],
    }}


def prop_template(index, picture):
    return {"$type": "template", "object": {
        "name": "GemProp_%d" % index,
        "layer": 0,
        "//": "Stands at a gem spot instead of an ore: the spot is the ore's middle, so the picture's foot is %.3f below it." % CENTRE_HEIGHT,
        "children": [
            {"name": picture, "transform": {"position": [0, r3(-CENTRE_HEIGHT), 0]},
             "components": [sprite("Textures/levels/decor/%s" % picture, 2)]},
        ],
    }}


def write(name, doc):
    path = os.path.join(HERE, name + ".json")
    text = json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    for palette in PALETTES:
        write("GemDust_%s" % palette, dust_template(palette))
        write("GemBurst_%s" % palette, burst_template(palette))
        for gem in GEMS:
            write("GemOre_%s_%s" % (palette, gem), ore_template(palette, gem))
    for i, picture in enumerate(PROPS):
        write("GemProp_%d" % i, prop_template(i, picture))


if __name__ == "__main__":
    main()
