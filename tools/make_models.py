#!/usr/bin/env python3
"""Builds the game's glTF models and the stranger's animator controller (Python 3 standard library only).

    tools/make_models.py [ASSETS_DIR]      (default: assets/ beside this tools/ folder)

Writes models/stranger.glb (the enemy: skeleton, skinned body, six clips), animators/Stranger.json and the
static props under models/props/. The output is committed; run this again after changing it. Every number is
written the same way on every run, so an unchanged generator gives unchanged files.

glTF's own axes are used here: Y up, the figure facing +Z, its left side towards +X. The game's loader mirrors X
into the game's left-handed world.
"""

import json
import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------------------------------------------
# Small vector and quaternion helpers (quaternions as [x, y, z, w]).


def quat_axis_angle(axis, degrees):
    half = math.radians(degrees) / 2.0
    s = math.sin(half)
    return [axis[0] * s, axis[1] * s, axis[2] * s, math.cos(half)]


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return [aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz]


def euler(x=0.0, y=0.0, z=0.0):
    """Degrees about X, then Y, then Z (intrinsic order Z * Y * X)."""
    q = quat_axis_angle((1, 0, 0), x)
    q = quat_mul(quat_axis_angle((0, 1, 0), y), q)
    return quat_mul(quat_axis_angle((0, 0, 1), z), q)


def rounded(values, digits=5):
    return [round(v, digits) + 0.0 for v in values]


# ---------------------------------------------------------------------------------------------------------------
# Writing a binary glTF.


class GltfBuilder:
    """Collects buffers, accessors and the JSON of one model, then writes it as .glb."""

    def __init__(self):
        self.blob = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": "Quiet Rooms tools/make_models.py"},
                    "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "materials": [],
                    "buffers": [], "bufferViews": [], "accessors": []}

    def _view(self, data, target=None):
        while len(self.blob) % 4:
            self.blob.append(0)
        view = {"buffer": 0, "byteOffset": len(self.blob), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.blob.extend(data)
        self.doc["bufferViews"].append(view)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, kind, component="f", target=None, bounds=False):
        """values: a flat list; kind: SCALAR, VEC2, VEC3, VEC4 or MAT4; component: f (float), H (ushort), B, I."""
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[kind]
        codes = {"f": 5126, "H": 5123, "B": 5121, "I": 5125}
        data = struct.pack("<%d%s" % (len(values), component), *values)
        accessor = {"bufferView": self._view(data, target), "componentType": codes[component],
                    "count": len(values) // width, "type": kind}
        if bounds:
            columns = [values[i::width] for i in range(width)]
            accessor["min"] = rounded([min(c) for c in columns])
            accessor["max"] = rounded([max(c) for c in columns])
        self.doc["accessors"].append(accessor)
        return len(self.doc["accessors"]) - 1

    def material(self, name, color, roughness=0.9, metallic=0.0, texture_png=None, emissive=None):
        material = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": rounded(color),
                                                           "metallicFactor": metallic,
                                                           "roughnessFactor": roughness}}
        if texture_png is not None:
            image = {"name": name, "mimeType": "image/png", "bufferView": self._view(texture_png)}
            self.doc.setdefault("images", []).append(image)
            self.doc.setdefault("samplers", [{"magFilter": 9729, "minFilter": 9987}])
            self.doc.setdefault("textures", []).append({"sampler": 0, "source": len(self.doc["images"]) - 1})
            material["pbrMetallicRoughness"]["baseColorTexture"] = {"index": len(self.doc["textures"]) - 1}
        if emissive is not None:
            material["emissiveFactor"] = rounded(emissive)
        self.doc["materials"].append(material)
        return len(self.doc["materials"]) - 1

    def node(self, name, translation=None, rotation=None, **extra):
        node = {"name": name}
        if translation is not None:
            node["translation"] = rounded(translation)
        if rotation is not None:
            node["rotation"] = rounded(rotation)
        node.update(extra)
        self.doc["nodes"].append(node)
        return len(self.doc["nodes"]) - 1

    def child(self, parent, child):
        self.doc["nodes"][parent].setdefault("children", []).append(child)

    def mesh(self, name, primitives):
        """primitives: [(MeshData, material index)]"""
        out = []
        for data, material in primitives:
            attributes = {"POSITION": self.accessor(data.positions, "VEC3", target=34962, bounds=True),
                          "NORMAL": self.accessor(data.normals, "VEC3", target=34962),
                          "TEXCOORD_0": self.accessor(data.uvs, "VEC2", target=34962)}
            if data.joints:
                attributes["JOINTS_0"] = self.accessor(data.joints, "VEC4", component="B", target=34962)
                attributes["WEIGHTS_0"] = self.accessor(data.weights, "VEC4", target=34962)
            index_kind = "H" if data.vertex_count() < 65536 else "I"
            out.append({"attributes": attributes, "material": material, "mode": 4,
                        "indices": self.accessor(data.indices, "SCALAR", component=index_kind, target=34963)})
        self.doc["meshes"].append({"name": name, "primitives": out})
        return len(self.doc["meshes"]) - 1

    def write(self, path):
        while len(self.blob) % 4:
            self.blob.append(0)
        self.doc["buffers"] = [{"byteLength": len(self.blob)}]
        text = json.dumps(self.doc, separators=(",", ":"), sort_keys=True).encode("utf-8")
        while len(text) % 4:
            text += b" "
        total = 12 + 8 + len(text) + 8 + len(self.blob)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(struct.pack("<III", 0x46546C67, 2, total))
            out.write(struct.pack("<II", len(text), 0x4E4F534A))
            out.write(text)
            out.write(struct.pack("<II", len(self.blob), 0x004E4942))
            out.write(bytes(self.blob))
        print("wrote %s (%d bytes)" % (path, total))


class MeshData:
    """Triangles as flat lists, for one primitive. Front faces counter-clockwise seen from outside (glTF's rule)."""

    def __init__(self):
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []
        self.joints, self.weights = [], []

    def vertex_count(self):
        return len(self.positions) // 3

    def quad(self, corners, normal, joint=None, uv_scale=(1.0, 1.0)):
        """corners counter-clockwise seen from the side the normal points to."""
        base = self.vertex_count()
        for corner, uv in zip(corners, ((0, 1), (1, 1), (1, 0), (0, 0))):
            self.positions.extend(rounded(corner))
            self.normals.extend(rounded(normal))
            self.uvs.extend([uv[0] * uv_scale[0], uv[1] * uv_scale[1]])
            if joint is not None:
                self.joints.extend([joint, 0, 0, 0])
                self.weights.extend([1.0, 0.0, 0.0, 0.0])
        self.indices.extend([base, base + 1, base + 2, base, base + 2, base + 3])

    def box(self, center, size, joint=None, uv_scale=(1.0, 1.0)):
        cx, cy, cz = center
        hx, hy, hz = size[0] / 2.0, size[1] / 2.0, size[2] / 2.0
        x0, x1, y0, y1, z0, z1 = cx - hx, cx + hx, cy - hy, cy + hy, cz - hz, cz + hz
        faces = [
            ([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], (0, 0, 1)),
            ([(x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0)], (0, 0, -1)),
            ([(x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1)], (1, 0, 0)),
            ([(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], (-1, 0, 0)),
            ([(x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0)], (0, 1, 0)),
            ([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0)),
        ]
        for corners, normal in faces:
            self.quad(corners, normal, joint, uv_scale)

    def limb(self, top, bottom, radius_top, radius_bottom, joint=None, sides=6, depth_scale=1.0):
        """A tapered prism from `top` down to `bottom` (both on one vertical line), with flat caps."""
        x, y_top, z = top
        y_bottom = bottom[1]
        ring = []
        for i in range(sides):
            a = 2.0 * math.pi * (i + 0.5) / sides
            ring.append((math.sin(a), math.cos(a) * depth_scale))
        for i in range(sides):
            (s0, c0), (s1, c1) = ring[i], ring[(i + 1) % sides]
            mid = 2.0 * math.pi * (i + 1.0) / sides
            normal = (math.sin(mid), 0.0, math.cos(mid))
            corners = [(x + s0 * radius_bottom, y_bottom, z + c0 * radius_bottom),
                       (x + s1 * radius_bottom, y_bottom, z + c1 * radius_bottom),
                       (x + s1 * radius_top, y_top, z + c1 * radius_top),
                       (x + s0 * radius_top, y_top, z + c0 * radius_top)]
            self.quad(corners, normal, joint)
        for y, radius, up in ((y_top, radius_top, 1.0), (y_bottom, radius_bottom, -1.0)):
            base = self.vertex_count()
            for s, c in ring:
                self.positions.extend(rounded((x + s * radius, y, z + c * radius)))
                self.normals.extend([0.0, up, 0.0])
                self.uvs.extend([0.5 + s * 0.5, 0.5 + c * 0.5])
                if joint is not None:
                    self.joints.extend([joint, 0, 0, 0])
                    self.weights.extend([1.0, 0.0, 0.0, 0.0])
            for i in range(1, sides - 1):
                tri = [base, base + i, base + i + 1]
                self.indices.extend(tri if up > 0 else [tri[0], tri[2], tri[1]])


def png(width, height, pixel):
    """An RGB PNG; pixel(x, y) -> (r, g, b) in 0..255."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def noise(x, y, seed):
    """A repeatable hash noise in 0..1."""
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


# ---------------------------------------------------------------------------------------------------------------
# The stranger: a tall, thin, faceless figure in a long dark coat.

# (name, parent, offset from the parent in metres). Arms hang straight down; every rest rotation is identity.
SKELETON = [
    ("Root", None, (0.0, 0.0, 0.0)),
    ("Hips", "Root", (0.0, 1.10, 0.0)),
    ("Spine", "Hips", (0.0, 0.15, 0.0)),
    ("Chest", "Spine", (0.0, 0.22, 0.0)),
    ("Neck", "Chest", (0.0, 0.30, 0.0)),
    ("Head", "Neck", (0.0, 0.11, 0.0)),
]
for side, sign in (("Left", 1.0), ("Right", -1.0)):
    SKELETON += [
        (side + "Shoulder", "Chest", (0.05 * sign, 0.24, 0.0)),
        (side + "UpperArm", side + "Shoulder", (0.15 * sign, -0.02, 0.0)),
        (side + "LowerArm", side + "UpperArm", (0.0, -0.35, 0.0)),
        (side + "Hand", side + "LowerArm", (0.0, -0.32, 0.0)),
        (side + "UpperLeg", "Hips", (0.10 * sign, -0.06, 0.0)),
        (side + "LowerLeg", side + "UpperLeg", (0.0, -0.48, 0.0)),
        (side + "Foot", side + "LowerLeg", (0.0, -0.47, 0.0)),
    ]
JOINTS = [name for name, _, _ in SKELETON]


def joint_world_positions():
    world = {}
    for name, parent, offset in SKELETON:
        base = world[parent] if parent else (0.0, 0.0, 0.0)
        world[name] = tuple(b + o for b, o in zip(base, offset))
    return world


def stranger_body():
    """Two primitives: the coat (torso, arms, legs) and the pale skin (head, neck, hands)."""
    w = joint_world_positions()
    j = JOINTS.index
    coat, skin = MeshData(), MeshData()
    coat.box((0.0, 1.07, 0.0), (0.30, 0.18, 0.18), j("Hips"))
    coat.limb((0.0, 1.42, 0.0), (0.0, 1.16, 0.0), 0.15, 0.145, j("Spine"), sides=8, depth_scale=0.6)
    coat.limb((0.0, 1.77, 0.0), (0.0, 1.42, 0.0), 0.125, 0.15, j("Chest"), sides=8, depth_scale=0.6)
    skin.limb((0.0, 1.90, 0.0), (0.0, 1.76, 0.0), 0.035, 0.04, j("Neck"))
    # A long, smooth, featureless head, a little forward of the neck.
    skin.limb((0.0, 2.14, 0.015), (0.0, 1.90, 0.015), 0.075, 0.065, j("Head"), sides=8, depth_scale=1.15)
    for side in ("Left", "Right"):
        sx = w[side + "UpperArm"][0]
        coat.box((sx * 0.75, w[side + "Shoulder"][1] - 0.02, 0.0), (0.13, 0.07, 0.10), j(side + "Shoulder"))
        coat.limb(w[side + "UpperArm"], w[side + "LowerArm"], 0.042, 0.036, j(side + "UpperArm"))
        coat.limb(w[side + "LowerArm"], w[side + "Hand"], 0.036, 0.03, j(side + "LowerArm"))
        hand = w[side + "Hand"]
        skin.box((hand[0], hand[1] - 0.09, 0.0), (0.035, 0.19, 0.08), j(side + "Hand"))
        leg = w[side + "UpperLeg"]
        coat.limb((leg[0], leg[1] + 0.02, leg[2]), w[side + "LowerLeg"], 0.065, 0.05, j(side + "UpperLeg"))
        coat.limb(w[side + "LowerLeg"], (leg[0], w[side + "Foot"][1] + 0.03, 0.0), 0.046, 0.034,
                  j(side + "LowerLeg"))
        foot = w[side + "Foot"]
        coat.box((foot[0], 0.04, 0.05), (0.08, 0.08, 0.25), j(side + "Foot"))
    return coat, skin


def track(name, path, times, values, interpolation="LINEAR"):
    return {"node": name, "path": path, "times": times, "values": values, "interpolation": interpolation}


def swing(name, times, angles, axis=(1, 0, 0)):
    """A rotation track about one axis; angles in degrees, one a time."""
    return track(name, "rotation", times, [quat_axis_angle(axis, a) for a in angles])


def cycle(period, count=8):
    return [round(period * i / count, 4) for i in range(count + 1)]


def wave(amplitude, phase=0.0, offset=0.0, count=8, harmonics=1):
    return [round(offset + amplitude * math.sin(2 * math.pi * (harmonics * i / count + phase)), 3)
            for i in range(count + 1)]


def gait(period, legs, knees, arms, elbows, lean, bob):
    """A walking or running loop. Positive rotation about X swings a hanging limb backwards."""
    t = cycle(period)
    tracks = [
        track("Hips", "translation", t, [[0.0, 1.10 + b, 0.0] for b in wave(bob, 0.25, harmonics=2)]),
        swing("Spine", t, wave(1.5, 0.0, lean * 0.4), (0, 1, 0)),
        swing("Chest", t, [lean] * len(t)),
        swing("Neck", t, [-lean * 0.6] * len(t)),
        swing("Head", t, wave(2.0, 0.1, -lean * 0.3, harmonics=2)),
    ]
    for side, phase in (("Left", 0.0), ("Right", 0.5)):
        tracks += [
            swing(side + "UpperLeg", t, wave(legs, phase + 0.25)),
            swing(side + "LowerLeg", t, [max(0.0, v) for v in wave(knees, phase, knees * 0.35)]),
            swing(side + "Foot", t, wave(legs * 0.4, phase + 0.5)),
            swing(side + "UpperArm", t, wave(arms, phase + 0.75)),
            swing(side + "LowerArm", t, [min(0.0, v) for v in wave(elbows, phase + 0.75, -elbows)]),
        ]
    return tracks


def idle_clip():
    t = cycle(3.2)
    tracks = [
        swing("Chest", t, wave(1.2, 0.0, 2.0)),
        swing("Neck", t, wave(1.0, 0.3, -2.0)),
        swing("Head", t, wave(3.0, 0.1, 4.0), (0, 0, 1)),
        swing("Spine", t, wave(0.8, 0.6)),
    ]
    for side, sign in (("Left", 1.0), ("Right", -1.0)):
        tracks.append(swing(side + "UpperArm", t, wave(1.5 * sign, 0.2, 3.0 * sign), (0, 0, 1)))
        tracks.append(swing(side + "LowerArm", t, wave(2.0, 0.4, -6.0)))
    return tracks


def look_around_clip():
    t = [0.0, 0.8, 1.6, 2.0, 2.8, 3.6, 4.0]
    heads = [0.0, 55.0, 55.0, 0.0, -55.0, -55.0, 0.0]
    return [
        track("Head", "rotation", t, [euler(x=8.0 if abs(a) > 1 else 0.0, y=a) for a in heads]),
        swing("Neck", t, [a * 0.3 for a in heads], (0, 1, 0)),
        swing("Chest", t, [a * 0.2 for a in heads], (0, 1, 0)),
        swing("LeftLowerArm", t, [-6.0] * len(t)),
        swing("RightLowerArm", t, [-6.0] * len(t)),
    ]


def attack_clip():
    # Both arms rise and reach forward, the body lunges, then settles: 1.2 s, played once.
    t = [0.0, 0.25, 0.45, 0.7, 1.2]
    reach = [0.0, -40.0, -100.0, -95.0, 0.0]
    return [
        track("Hips", "translation", t, [[0.0, 1.10, z] for z in (0.0, -0.05, 0.25, 0.3, 0.0)]),
        swing("Chest", t, [0.0, -8.0, 25.0, 22.0, 0.0]),
        swing("Head", t, [0.0, -10.0, 10.0, 15.0, 0.0]),
        swing("LeftUpperArm", t, reach),
        swing("RightUpperArm", t, reach),
        swing("LeftLowerArm", t, [0.0, -60.0, -10.0, -15.0, 0.0]),
        swing("RightLowerArm", t, [0.0, -60.0, -10.0, -15.0, 0.0]),
        swing("LeftUpperLeg", t, [0.0, 10.0, -35.0, -30.0, 0.0]),
        swing("LeftLowerLeg", t, [0.0, 20.0, 15.0, 10.0, 0.0]),
        swing("RightUpperLeg", t, [0.0, 5.0, 20.0, 15.0, 0.0]),
    ]


def talk_clip():
    t = cycle(2.0)
    return [
        swing("Head", t, wave(6.0, 0.0, 2.0, harmonics=2)),
        # A small, sudden tilt now and then: held keys.
        track("Neck", "rotation", [0.0, 0.7, 1.3], [euler(z=0.0), euler(z=7.0), euler(z=-3.0)], "STEP"),
        swing("RightUpperArm", t, wave(12.0, 0.0, -30.0)),
        swing("RightLowerArm", t, wave(15.0, 0.25, -55.0)),
        swing("Chest", t, wave(1.5, 0.5, 2.0)),
    ]


STRANGER_CLIPS = {
    "Idle": idle_clip,
    "Walk": lambda: gait(1.1, legs=24.0, knees=35.0, arms=14.0, elbows=12.0, lean=4.0, bob=0.025),
    "Run": lambda: gait(0.66, legs=42.0, knees=75.0, arms=38.0, elbows=55.0, lean=14.0, bob=0.05),
    "LookAround": look_around_clip,
    "Attack": attack_clip,
    "Talk": talk_clip,
}


def add_animation(builder, name, tracks, nodes):
    samplers, channels = [], []
    for entry in tracks:
        width = 4 if entry["path"] == "rotation" else 3
        values = []
        for value in entry["values"]:
            values.extend(rounded(value[:width]))
        times = entry["times"]
        samplers.append({"input": builder.accessor(times, "SCALAR", bounds=True),
                         "output": builder.accessor(values, "VEC4" if width == 4 else "VEC3"),
                         "interpolation": entry["interpolation"]})
        channels.append({"sampler": len(samplers) - 1, "target": {"node": nodes[entry["node"]], "path": entry["path"]}})
    builder.doc.setdefault("animations", []).append({"name": name, "samplers": samplers, "channels": channels})


def make_stranger(path):
    builder = GltfBuilder()
    top = builder.node("Stranger")
    builder.doc["scenes"][0]["nodes"].append(top)
    nodes = {}
    for name, parent, offset in SKELETON:
        nodes[name] = builder.node(name, translation=offset)
        builder.child(nodes[parent] if parent else top, nodes[name])
    coat_material = builder.material("Coat", [0.07, 0.07, 0.08, 1.0], roughness=0.95)
    skin_material = builder.material("PaleSkin", [0.62, 0.6, 0.58, 1.0], roughness=0.7)
    coat, skin = stranger_body()
    mesh = builder.mesh("StrangerBody", [(coat, coat_material), (skin, skin_material)])
    world = joint_world_positions()
    inverse_binds = []
    for name in JOINTS:
        x, y, z = world[name]
        inverse_binds.extend([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, round(-x, 5), round(-y, 5), round(-z, 5), 1])
    builder.doc["skins"] = [{"name": "StrangerSkeleton", "joints": [nodes[n] for n in JOINTS],
                             "skeleton": nodes["Root"],
                             "inverseBindMatrices": builder.accessor(inverse_binds, "MAT4")}]
    body = builder.node("Body", mesh=mesh, skin=0)
    builder.child(top, body)
    for clip, make in STRANGER_CLIPS.items():
        add_animation(builder, clip, make(), nodes)
    builder.write(path)


def stranger_controller():
    model = "models/stranger.glb"

    def state(name, loop=True, speed=1.0, transitions=()):
        return {"name": name, "clip": {"model": model, "animation": name}, "speed": speed, "loop": loop,
                "transitions": list(transitions)}

    def when(parameter, mode, threshold=None):
        condition = {"parameter": parameter, "mode": mode}
        if threshold is not None:
            condition["threshold"] = threshold
        return condition

    run_above = 2.2
    moving_above = 0.1
    return {
        "parameters": [
            {"name": "Speed", "type": "Float", "default": 0.0},
            {"name": "IsMoving", "type": "Bool", "default": False},
            {"name": "Attack", "type": "Trigger"},
            {"name": "LookAround", "type": "Trigger"},
            {"name": "StopLookAround", "type": "Trigger"},
        ],
        "defaultState": "Idle",
        "states": [
            state("Idle", transitions=[
                {"to": "Run", "conditions": [when("IsMoving", "If"), when("Speed", "Greater", run_above)],
                 "duration": 0.25},
                {"to": "Walk", "conditions": [when("IsMoving", "If"), when("Speed", "Greater", moving_above)],
                 "duration": 0.25},
            ]),
            state("Walk", transitions=[
                {"to": "Idle", "conditions": [when("IsMoving", "IfNot")], "duration": 0.3},
                {"to": "Idle", "conditions": [when("Speed", "Less", moving_above)], "duration": 0.3},
                {"to": "Run", "conditions": [when("Speed", "Greater", run_above)], "duration": 0.2},
            ]),
            state("Run", transitions=[
                {"to": "Idle", "conditions": [when("IsMoving", "IfNot")], "duration": 0.3},
                {"to": "Walk", "conditions": [when("Speed", "Less", run_above)], "duration": 0.25},
            ]),
            state("LookAround", transitions=[
                {"to": "Idle", "conditions": [when("StopLookAround", "If")], "duration": 0.4},
            ]),
            state("Attack", loop=False, transitions=[
                {"to": "Idle", "exitTime": 1.0, "duration": 0.3},
            ]),
            state("Talk", transitions=[
                {"to": "Walk", "conditions": [when("IsMoving", "If"), when("Speed", "Greater", moving_above)],
                 "duration": 0.3},
            ]),
        ],
        "anyStateTransitions": [
            {"to": "Attack", "conditions": [when("Attack", "If")], "duration": 0.1},
            {"to": "LookAround", "conditions": [when("LookAround", "If")], "duration": 0.3},
        ],
    }


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, indent=2)
        out.write("\n")
    print("wrote %s" % path)


# ---------------------------------------------------------------------------------------------------------------
# Static props: boxes with generated textures. Each stands on the ground at its origin, its front towards +Z.

def wood_texture(seed, base=(92, 62, 40)):
    def pixel(x, y):
        grain = 0.5 + 0.5 * math.sin(x * 0.55 + 3.0 * math.sin(y * 0.09 + seed) + noise(x // 3, y, seed) * 1.5)
        shade = 0.75 + 0.2 * grain + 0.1 * noise(x, y, seed + 1)
        return bytes(min(255, int(c * shade)) for c in base)
    return png(64, 64, pixel)


def cloth_texture(seed, base):
    def pixel(x, y):
        weave = 0.9 + 0.1 * ((x + y) % 2) - 0.12 * noise(x // 2, y // 2, seed)
        return bytes(min(255, int(c * weave)) for c in base)
    return png(32, 32, pixel)


def painting_texture(seed):
    # A dark, blurred landscape: a sky band over a field, and a pale smudge that could be a figure.
    def pixel(x, y):
        sky = y < 26
        base = (70, 78, 92) if sky else (52, 58, 40)
        fade = 0.8 + 0.2 * noise(x // 4, y // 4, seed)
        figure = 40 if (29 <= x <= 33 and 20 <= y <= 36) else 0
        return bytes(min(255, int(c * fade) + figure) for c in base)
    return png(64, 64, pixel)


def table(mesh):
    mesh.box((0.0, 0.74, 0.0), (1.4, 0.05, 0.8), uv_scale=(2.0, 1.0))
    for x in (-0.64, 0.64):
        for z in (-0.34, 0.34):
            mesh.box((x, 0.36, z), (0.06, 0.72, 0.06))


def chair(mesh):
    mesh.box((0.0, 0.45, 0.0), (0.44, 0.04, 0.42))
    for x in (-0.19, 0.19):
        for z in (-0.18, 0.18):
            mesh.box((x, 0.22, z), (0.04, 0.44, 0.04))
        mesh.box((x, 0.72, -0.19), (0.04, 0.52, 0.04))
    for y in (0.62, 0.8, 0.96):
        mesh.box((0.0, y, -0.19), (0.38, 0.06, 0.025))


def shelf(mesh):
    for x in (-0.47, 0.47):
        mesh.box((x, 0.9, 0.0), (0.03, 1.8, 0.32))
    for y in (0.05, 0.45, 0.85, 1.25, 1.65, 1.79):
        mesh.box((0.0, y, 0.0), (0.91, 0.025, 0.3))
    mesh.box((0.0, 0.9, -0.155), (0.97, 1.8, 0.01))


def cabinet(mesh):
    mesh.box((0.0, 0.45, 0.0), (0.8, 0.9, 0.45))
    mesh.box((-0.2, 0.47, 0.23), (0.38, 0.82, 0.02))
    mesh.box((0.2, 0.47, 0.23), (0.38, 0.82, 0.02))


def lamp_base(mesh):
    mesh.limb((0.0, 0.03, 0.0), (0.0, 0.0, 0.0), 0.12, 0.13, sides=10)
    mesh.limb((0.0, 1.45, 0.0), (0.0, 0.03, 0.0), 0.015, 0.015, sides=6)


def lamp_shade(mesh):
    mesh.limb((0.0, 1.62, 0.0), (0.0, 1.38, 0.0), 0.13, 0.21, sides=10)


def frame(mesh):
    for y in (0.0, 0.56):
        mesh.box((0.0, y + 0.02, 0.0), (0.46, 0.04, 0.03))
    for x in (-0.21, 0.21):
        mesh.box((x, 0.3, 0.0), (0.04, 0.6, 0.03))


def canvas(mesh):
    mesh.quad([(-0.19, 0.04, 0.0), (0.19, 0.04, 0.0), (0.19, 0.56, 0.0), (-0.19, 0.56, 0.0)], (0, 0, 1))


def bed_frame(mesh):
    mesh.box((0.0, 0.3, 0.0), (1.0, 0.12, 2.0))
    mesh.box((0.0, 0.5, -1.0), (1.04, 1.0, 0.05))
    mesh.box((0.0, 0.35, 1.0), (1.04, 0.7, 0.05))
    for x in (-0.48, 0.48):
        for z in (-0.96, 0.96):
            mesh.box((x, 0.12, z), (0.05, 0.24, 0.05))


def bed_linen(mesh):
    mesh.box((0.0, 0.45, 0.02), (0.96, 0.18, 1.92))
    mesh.box((0.0, 0.6, -0.78), (0.6, 0.1, 0.3))


def door_frame(mesh):
    for x in (-0.5, 0.5):
        mesh.box((x, 1.05, 0.0), (0.08, 2.1, 0.14))
    mesh.box((0.0, 2.14, 0.0), (1.08, 0.08, 0.14))


def door_leaf(mesh):
    # Built around its hinge at the leaf's origin, so turning the node about Y swings the door.
    mesh.box((0.45, 1.02, 0.0), (0.9, 2.04, 0.04))
    mesh.box((0.82, 1.0, 0.04), (0.04, 0.12, 0.04))


def wardrobe(mesh):
    mesh.box((0.0, 1.0, 0.0), (1.2, 2.0, 0.6))
    mesh.box((0.0, 2.03, 0.0), (1.26, 0.06, 0.64))
    for x in (-0.3, 0.3):
        mesh.box((x, 1.02, 0.31), (0.58, 1.86, 0.02))


def wardrobe_handles(mesh):
    for x in (-0.04, 0.04):
        mesh.box((x, 1.05, 0.33), (0.02, 0.14, 0.02))


def books(mesh):
    # Rows of spines of uneven height on the lower four boards of the shelf; a gap here and there.
    for row, y in enumerate((0.065, 0.465, 0.865, 1.265)):
        x = -0.44
        index = 0
        while x < 0.42:
            width = 0.03 + 0.02 * ((index * 7 + row * 3) % 3)
            height = 0.22 + 0.03 * ((index * 5 + row) % 4)
            if (index + row) % 9 != 4:
                mesh.box((x + width / 2.0, y + height / 2.0, 0.0), (width, height, 0.2))
            x += width + 0.004
            index += 1


def bathtub(mesh):
    mesh.box((0.0, 0.3, 0.0), (0.75, 0.1, 1.6))
    for x in (-0.35, 0.35):
        mesh.box((x, 0.4, 0.0), (0.05, 0.5, 1.6))
    for z in (-0.78, 0.78):
        mesh.box((0.0, 0.4, z), (0.75, 0.5, 0.05))
    for x in (-0.3, 0.3):
        for z in (-0.7, 0.7):
            mesh.limb((x, 0.25, z), (x, 0.0, z), 0.04, 0.03, sides=6)


def pipes(mesh):
    # Two pipes along the wall under the ceiling with a drop to the floor at one end; 2 m long along X.
    for y in (2.55, 2.7):
        mesh.box((0.0, y, 0.0), (2.0, 0.08, 0.08))
    mesh.box((0.96, 1.32, 0.0), (0.08, 2.64, 0.08))
    for x in (-0.8, 0.0, 0.8):
        mesh.box((x, 2.62, -0.04), (0.05, 0.22, 0.02))


def crate(mesh):
    mesh.box((0.0, 0.25, 0.0), (0.6, 0.5, 0.5))
    mesh.box((0.0, 0.25, 0.255), (0.62, 0.06, 0.01))
    mesh.box((0.0, 0.25, -0.255), (0.62, 0.06, 0.01))


def crate_stack(mesh):
    crate(mesh)
    mesh.box((0.08, 0.7, -0.02), (0.5, 0.4, 0.42))
    mesh.box((-0.05, 1.03, 0.02), (0.36, 0.26, 0.3))


def radiator(mesh):
    for i in range(9):
        mesh.box((-0.4 + i * 0.1, 0.38, 0.0), (0.06, 0.6, 0.08))
    for y in (0.1, 0.66):
        mesh.box((0.0, y, 0.0), (0.9, 0.04, 0.05))


def stairway(mesh):
    # Twelve steps rising 2.4 m along +Z over 3.3 m, with a stringer on each side.
    for step in range(12):
        top = 0.2 * (step + 1)
        mesh.box((0.0, top / 2.0, 0.275 * step + 0.1375), (1.2, top, 0.275), uv_scale=(2.0, 1.0))
    for x in (-0.63, 0.63):
        mesh.box((x, 1.25, 1.65), (0.06, 2.5, 3.3))


def handrail(mesh):
    for z in (0.2, 1.6, 3.1):
        mesh.box((0.6, 0.2 * (z / 0.275 + 1) + 0.45, z), (0.04, 0.9, 0.04))
    for i in range(12):
        mesh.box((0.6, 0.2 * (i + 1) + 0.9, 0.275 * i + 0.1375), (0.05, 0.05, 0.29))


def make_prop(path, name, parts):
    """parts: [(node name, build(mesh), material arguments, node translation or None)]; the first is the top."""
    builder = GltfBuilder()
    materials = {}
    top = None
    for node_name, build, material, translation in parts:
        key = material["name"]
        if key not in materials:
            materials[key] = builder.material(**material)
        data = MeshData()
        build(data)
        mesh = builder.mesh(node_name, [(data, materials[key])])
        index = builder.node(node_name, translation=translation, mesh=mesh)
        if top is None:
            top = index
            builder.doc["scenes"][0]["nodes"].append(top)
            builder.doc["nodes"][top]["name"] = name
        else:
            builder.child(top, index)
    builder.write(path)


def make_props(folder):
    wood = {"name": "Wood", "color": [1, 1, 1, 1], "roughness": 0.8, "texture_png": wood_texture(1)}
    dark_wood = {"name": "DarkWood", "color": [1, 1, 1, 1], "roughness": 0.75,
                 "texture_png": wood_texture(2, (60, 40, 28))}
    painted = {"name": "PaintedWood", "color": [1, 1, 1, 1], "roughness": 0.6,
               "texture_png": wood_texture(3, (150, 145, 130))}
    linen = {"name": "Linen", "color": [1, 1, 1, 1], "roughness": 1.0,
             "texture_png": cloth_texture(4, (170, 165, 150))}
    shade = {"name": "LampShade", "color": [1, 1, 1, 1], "roughness": 1.0, "emissive": [0.35, 0.3, 0.2],
             "texture_png": cloth_texture(5, (200, 180, 140))}
    metal = {"name": "Metal", "color": [0.2, 0.2, 0.2, 1.0], "roughness": 0.4, "metallic": 1.0}
    rusty = {"name": "RustyMetal", "color": [1, 1, 1, 1], "roughness": 0.7, "metallic": 0.6,
             "texture_png": cloth_texture(7, (96, 70, 52))}
    enamel = {"name": "Enamel", "color": [0.78, 0.76, 0.7, 1], "roughness": 0.3}
    cardboard = {"name": "Cardboard", "color": [1, 1, 1, 1], "roughness": 1.0,
                 "texture_png": cloth_texture(8, (132, 104, 70))}
    spines = {"name": "Spines", "color": [1, 1, 1, 1], "roughness": 0.9,
              "texture_png": cloth_texture(9, (110, 44, 38))}
    picture = {"name": "Painting", "color": [1, 1, 1, 1], "roughness": 0.9, "texture_png": painting_texture(6)}
    props = {
        "table": ("Table", [("Table", table, wood, None)]),
        "chair": ("Chair", [("Chair", chair, wood, None)]),
        "shelf": ("Shelf", [("Shelf", shelf, dark_wood, None)]),
        "cabinet": ("Cabinet", [("Cabinet", cabinet, dark_wood, None)]),
        "bed": ("Bed", [("Bed", bed_frame, dark_wood, None), ("Linen", bed_linen, linen, None)]),
        "lamp": ("Lamp", [("Lamp", lamp_base, metal, None), ("Shade", lamp_shade, shade, None)]),
        "picture_frame": ("PictureFrame", [("PictureFrame", frame, dark_wood, None),
                                           ("Canvas", canvas, picture, [0.0, 0.0, 0.005])]),
        "door": ("Door", [("Door", door_frame, painted, None), ("Leaf", door_leaf, painted, [-0.45, 0.0, 0.0])]),
        "wardrobe": ("Wardrobe", [("Wardrobe", wardrobe, dark_wood, None), ("Handles", wardrobe_handles, metal, None)]),
        "bookshelf": ("Bookshelf", [("Bookshelf", shelf, dark_wood, None), ("Books", books, spines, None)]),
        "bathtub": ("Bathtub", [("Bathtub", bathtub, enamel, None)]),
        "pipes": ("Pipes", [("Pipes", pipes, rusty, None)]),
        "crate": ("Crate", [("Crate", crate, cardboard, None)]),
        "crate_stack": ("CrateStack", [("CrateStack", crate_stack, cardboard, None)]),
        "radiator": ("Radiator", [("Radiator", radiator, rusty, None)]),
        "stairway": ("Stairway", [("Stairway", stairway, wood, None), ("Handrail", handrail, dark_wood, None)]),
    }
    for file_name, (name, parts) in props.items():
        make_prop(os.path.join(folder, file_name + ".glb"), name, parts)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                                "assets")
    assets = os.path.normpath(assets)
    make_stranger(os.path.join(assets, "models", "stranger.glb"))
    write_json(os.path.join(assets, "animators", "Stranger.json"), stranger_controller())
    make_props(os.path.join(assets, "models", "props"))


if __name__ == "__main__":
    main()
