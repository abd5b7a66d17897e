#!/usr/bin/env python3
"""Builds the game's two levels, assets/scenes/Room_1.json and Room_2.json, from room layouts (Python 3 standard
library only).

    tools/make_levels.py [ASSETS_DIR]      (default: assets/ beside this tools/ folder)

Rooms are rectangles of the floor plan; walls are lines along their sides with openings cut for doorways, so a
wall, floor, ceiling or doorway is never a hand-typed box. Furniture is the glTF props of tools/make_models.py,
each with a box collider. The output is committed; run this again after changing a layout. The same layout always
writes the same files.

The world is left-handed, Y up: facing +Z, +X is to the right. Walls are 0.2 m thick and centred on their line;
rooms are 3 m high and doorways 2.2 m.
"""

import json
import os
import sys

WALL = 0.2
HEIGHT = 3.0
DOORWAY = 2.2
MATERIALS = "data/room_materials.json#"


def num(value):
    value = round(float(value), 4) + 0.0
    return int(value) if value == int(value) else value


def vec(values):
    return [num(v) for v in values]


# ---------------------------------------------------------------------------------------------------------------
# Objects and components.


def obj(name, position=None, rotation=None, scale=None, layer=None, components=None, children=None, id=None,
        active=None, tag=None):
    o = {}
    if id:
        o["id"] = id
    o["name"] = name
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if layer:
        o["layer"] = layer
    if position is not None:
        o["position"] = vec(position)
    if rotation is not None:
        o["rotation"] = vec(rotation)
    if scale is not None:
        o["scale"] = vec(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def solid(name, center, size, material, receive_shadows=True):
    """A box of the building: drawn, and solid to the player, the enemy and the navigation mesh."""
    renderer = {"type": "MeshRenderer", "mesh": "box", "material": MATERIALS + material}
    if not receive_shadows:
        renderer["receiveShadows"] = False
    return obj(name, center, scale=size, layer="Ground", components=[{"type": "BoxCollider"}, renderer])


def prop(name, model, position, yaw=0.0, collider=None):
    """A model from models/props/, standing at `position`; `collider` is (center, size) in the prop's own axes."""
    components = [{"type": "ModelNodes", "model": "models/props/%s.glb" % model}]
    layer = None
    if collider:
        center, size = collider
        components.insert(0, {"type": "BoxCollider", "center": vec(center), "size": vec(size)})
        layer = "Ground"
    return obj(name, position, rotation=[0, yaw, 0] if yaw else None, layer=layer, components=components)


# The footprint of each prop as the player meets it: (center, size) of its box collider.
PROP_BOXES = {
    "bed": ((0, 0.5, 0), (1.04, 1.0, 2.05)),
    "wardrobe": ((0, 1.03, 0), (1.26, 2.06, 0.64)),
    "bookshelf": ((0, 0.9, 0), (0.97, 1.8, 0.32)),
    "shelf": ((0, 0.9, 0), (0.97, 1.8, 0.32)),
    "table": ((0, 0.38, 0), (1.4, 0.76, 0.8)),
    "chair": ((0, 0.5, 0), (0.44, 1.0, 0.42)),
    "cabinet": ((0, 0.45, 0), (0.8, 0.9, 0.47)),
    "bathtub": ((0, 0.33, 0), (0.75, 0.66, 1.6)),
    "crate": ((0, 0.25, 0), (0.62, 0.5, 0.52)),
    "crate_stack": ((0, 0.6, 0), (0.62, 1.2, 0.52)),
    "radiator": ((0, 0.38, 0), (0.9, 0.68, 0.1)),
    "stairway": ((0, 1.25, 1.65), (1.32, 2.5, 3.3)),
}


def furniture(name, model, position, yaw=0.0):
    return prop(name, model, position, yaw, PROP_BOXES.get(model))


def decoration(name, model, position, yaw=0.0):
    """A prop out of the way (on a wall, under the ceiling): drawn, not solid."""
    return prop(name, model, position, yaw)


def light(name, position, color, intensity, range_, id=None, active=None, shadows=False, flicker=None):
    """A point light; `shadows` marks it as casting on Medium and High, `flicker` is a LightFlicker pattern."""
    components = [{"type": "Light", "lightType": 0, "color": vec(list(color) + [1]), "intensity": intensity,
                   "range": range_}]
    if shadows:
        components[0]["shadows"] = True
    if flicker:
        components.append({"type": "LightFlicker", "pattern": flicker, "rate": 10})
    return obj(name, position, id=id, active=active, components=components)


def air(fog_color, density, ambient):
    return obj("Air", id="air", components=[{"type": "RenderSettings", "fog": True, "fogMode": 1,
                                             "fogColor": vec(list(fog_color) + [1]), "fogDensity": density,
                                             "ambientLight": vec(list(ambient) + [1])}])


def marker(position):
    """The pale ring a usable object shows when the player is near."""
    return obj("HudMarker", position, components=[
        {"type": "SpriteRenderer", "sprite": "sprites/hud/marker.png", "color": [1, 1, 1, 0.9], "size": [0.12, 0.12],
         "faceCamera": True},
        {"type": "HUD_Element"}])


def message(clip, key):
    return {"Clip": "audio/voice/%s.ogg" % clip, "MessageKey": key}


def note(id, name, position, yaw, record, extra=None, roll=0):
    paper = id + "Paper"
    component = {"type": "Note", "_noteData": "data/notes.json#%d" % record,
                 "_noteSprite": "#%s/SpriteRenderer" % paper}
    component.update(extra or {})
    return obj(name, position, rotation=[roll, yaw, 0], layer="Interactive", id=id,
               components=[{"type": "BoxCollider", "size": [0.3, 0.4, 0.03]}, component],
               children=[obj("Paper", id=paper, components=[{"type": "SpriteRenderer", "size": [0.27, 0.36]}]),
                         marker((0, 0.28, -0.03))])


def door_sound():
    return {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "outputAudioMixerGroup": "Sounds"}


def voice_source():
    """A character's spoken lines: on the voices group, so that the voice volume reaches them."""
    return {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "outputAudioMixerGroup": "Voices"}


def door(id, name, hinge, yaw=0.0, record=1, material="door", locks=None):
    """A door on its hinge at the left post of a 1.4 m doorway; `locks` adds the lock (a ClosedDoor) in front."""
    components = [{"type": "BoxCollider", "center": [0.7, 1.1, 0], "size": [1.36, 2.18, 0.08]}, door_sound()]
    if locks:
        components.append(locks)
    components.append({"type": "Door", "_doorData": "data/doors.json#%d" % record})
    children = [obj("Panel", (0.7, 1.1, 0), scale=(1.36, 2.18, 0.08),
                    components=[{"type": "MeshRenderer", "mesh": "box", "material": MATERIALS + material}]),
                marker((1.12, 1.15, -0.12))]
    if not yaw:
        return obj(name, hinge, layer="Interactive", id=id, components=components, children=children)
    # A door swings to its open angle from none, so a turned doorway turns a hinge object the door stands in.
    return obj(name + "Hinge", hinge, rotation=[0, yaw, 0],
               children=[obj(name, layer="Interactive", id=id, components=components, children=children)])


def trigger(id, name, center, size, components):
    return obj(name, center, layer="Ignore Raycast", id=id,
               components=[{"type": "BoxCollider", "isTrigger": True, "size": vec(size)}] + components)


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


# ---------------------------------------------------------------------------------------------------------------
# The building: rooms, walls along lines with openings, floors and ceilings.


class Building:
    def __init__(self, name):
        self.name = name
        self.parts = []

    def room(self, name, x0, x1, z0, z1, floor, ceiling="plaster", lamp_overhead=False):
        """Floor and ceiling slabs of a room whose wall lines are x0..x1 and z0..z1. Under `lamp_overhead` the room's
        casting lamp hangs above everything standing in it, so nothing comes between the lamp and the ceiling and the
        ceiling is spared the shadow test."""
        h = WALL / 2.0
        cx, cz = (x0 + x1) / 2.0, (z0 + z1) / 2.0
        size = (x1 - x0 + WALL, WALL, z1 - z0 + WALL)
        self.parts.append(solid(name + "Floor", (cx, -h, cz), size, floor))
        if ceiling:
            self.parts.append(solid(name + "Ceiling", (cx, HEIGHT + h, cz), size, ceiling,
                                    receive_shadows=not lamp_overhead))

    def wall(self, name, along, at, start, end, material, openings=()):
        """A wall on the line z = at (along "x") or x = at (along "z") from start to end, with doorway openings
        (a, b) along it; an opening leaves a lintel above the doorway's height."""
        h = WALL / 2.0
        pieces = []
        cursor = start - h
        for a, b in sorted(openings):
            if a > cursor:
                pieces.append((cursor, a, 0.0, HEIGHT))
            pieces.append((a, b, DOORWAY, HEIGHT))
            cursor = b
        if end + h > cursor:
            pieces.append((cursor, end + h, 0.0, HEIGHT))
        for index, (a, b, y0, y1) in enumerate(pieces):
            middle, length = (a + b) / 2.0, b - a
            center = (middle, (y0 + y1) / 2.0, at) if along == "x" else (at, (y0 + y1) / 2.0, middle)
            size = (length, y1 - y0, WALL) if along == "x" else (WALL, y1 - y0, length)
            suffix = "" if len(pieces) == 1 else str(index + 1)
            self.parts.append(solid(name + suffix, center, size, material))

    def object(self):
        return obj(self.name, children=self.parts)


# ---------------------------------------------------------------------------------------------------------------
# Room_1: the house's ground floor at night.
#
#   study (west)   | hall with the dining table, checkpoint, code lock | corridor | kitchen (east)
#                  | bedroom (start)                                    | corridor | bathroom
#                  | stair hall behind the locked door, the way down
#
# The bedroom, hall and stair hall are one line along +Z from the start, door behind door.


def code_note_reader(title="Note_Code_FullName", description="Note_Code_Description"):
    """The reading view of a page with the lock's code: its digits show the saved code (a CodeViewer)."""
    def rect(anchored, size, anchor=(0.5, 0.5)):
        return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
                "anchoredPosition": vec(anchored), "sizeDelta": vec(size)}

    def text(size, color, value=""):
        return {"type": "Text", "text": value, "fontSize": size, "alignment": 4, "raycastTarget": False,
                "color": color}

    def localized(key):
        return {"type": "LocalizeStringEvent", "TableReference": "Interactive", "TableEntryReference": key}

    ink = [0.03, 0.025, 0.02, 1]
    digits = [obj("CodeDigit%d" % i, id="codeDigit%d" % i,
                  components=[rect((-165.0 + 110.0 * i, -40), (100, 130)), text(96, [0.02, 0.015, 0.012, 1], "\u2013")])
              for i in range(4)]
    close = obj("CodeNoteCloseButton", id="codeNoteClose", components=[
        rect((0, -300), (360, 80)), {"type": "Image", "color": [0.0094, 0.0078, 0.0078, 0.92]},
        {"type": "Button", "theme": "data/ui_theme.json#menu",
         "onClick": [call("#codeNoteReader/CodeLockPanel", "Close")]},
        {"type": "ButtonShortcut", "button": "#codeNoteClose/Button", "key": "escape", "gamepadButton": "buttonEast"}],
        children=[obj("Label", components=[
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
             "sizeDelta": [0, 0]}, text(34, [0.82, 0.78, 0.72, 1]), localized("Note_Close")])])
    page = obj("Page", components=[rect((0, 0), (900, 760)), {"type": "Image", "color": [0.72, 0.66, 0.52, 1]}],
               children=[obj("CodeNoteTitle", components=[rect((0, 300), (800, 70)), text(44, ink),
                                                          localized(title)]),
                         obj("CodeNoteText", components=[rect((0, 170), (780, 170)), text(30, ink),
                                                         localized(description)]),
                         obj("CodeDigits", components=[rect((0, 0), (500, 160))], children=digits),
                         close])
    panel = obj("CodeNotePanel", id="codeNotePanel", active=False, components=[
        {"type": "PointerRelease"},
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
         "sizeDelta": [0, 0]},
        {"type": "Canvas", "sortingOrder": 30, "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5,
         "fitNarrowScreens": True, "portraitReferenceResolution": [1600, 2000]},
        {"type": "Image", "color": [0, 0, 0, 0.6]}], children=[page])
    return obj("CodeNoteReader", id="codeNoteReader", components=[
        {"type": "CodeViewer", "Symbols": ["#codeDigit%d/Text" % i for i in range(4)]},
        {"type": "CodeLockPanel", "_panel": "#codeNotePanel", "_wheels": []}], children=[panel])


def tutorial_prompt():
    """The first hints, on screen from the start: the switch, then, once the light is on, how to use things, the
    journal and the pause; gone when the bedroom is left."""
    return obj("TutorialPrompt", id="tutorialPrompt", components=[
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
         "sizeDelta": [0, 0]},
        {"type": "Canvas", "sortingOrder": 5, "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5,
         "fitNarrowScreens": True, "portraitReferenceResolution": [1600, 2000]}],
        children=[obj("TutorialPromptText", id="tutorialPromptText", components=[
            {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 250],
             "sizeDelta": [1300, 110]},
            {"type": "Text", "text": "", "fontSize": 34, "alignment": 4, "raycastTarget": False,
             "color": [0.85, 0.82, 0.75, 0.9]},
            {"type": "LocalizeStringEvent", "TableReference": "Interactive",
             "TableEntryReference": "Tutorial_LightSwitch"}])])


def cabinet(position, yaw=0.0):
    """A cupboard with its opening towards +X (turned by `yaw`), its door swung by a code lock."""
    parts = [
        ("CabinetBack", (-0.27, 0.6, 0), (0.04, 1.2, 0.84)),
        ("CabinetSideNorth", (0, 0.6, 0.4), (0.58, 1.2, 0.04)),
        ("CabinetSideSouth", (0, 0.6, -0.4), (0.58, 1.2, 0.04)),
        ("CabinetTop", (0, 1.18, 0), (0.58, 0.04, 0.84)),
        ("CabinetShelf", (0, 0.3, 0), (0.54, 0.04, 0.8)),
    ]
    children = [solid(name, center, size, "table") for name, center, size in parts]
    leaf = obj("CabinetDoor", id="cabinetDoor", layer="Ignore Raycast",
               components=[door_sound(), {"type": "Door", "_doorData": "data/doors.json#3"}],
               children=[solid("CabinetDoorPanel", (0.4, 0.6, 0), (0.8, 1.2, 0.03), "door")])
    children.append(obj("CabinetHinge", (0.3, 0, -0.4), rotation=[0, -90, 0], children=[leaf]))
    return obj("Cabinet", position, rotation=[0, yaw, 0] if yaw else None, id="cabinet", children=children)


def room_1():
    house = Building("House")
    # Rooms: the line of bedroom, hall and stair hall, the study to the west, corridor, bathroom and kitchen east.
    house.room("Bedroom", -4.1, 4.1, -4.1, 4.0, "woodFloor", lamp_overhead=True)
    house.room("Hall", -4.1, 4.1, 4.0, 12.0, "woodFloor", lamp_overhead=True)
    house.room("StairHall", -4.1, 4.1, 12.0, 18.1, "concrete")
    house.room("Study", -9.1, -4.1, 4.0, 12.0, "woodFloor")
    house.room("Corridor", 4.1, 6.1, -4.1, 12.0, "woodFloor")
    house.room("Bathroom", 6.1, 10.1, -4.1, 4.0, "tiles")
    house.room("Kitchen", 6.1, 10.1, 4.0, 12.0, "tiles")
    # Walls running along X (at a Z), then along Z (at an X).
    house.wall("BedroomWallSouth", "x", -4.1, -4.1, 4.1, "wallpaper")
    house.wall("HallWall", "x", 4.0, -4.1, 4.1, "wallpaper", [(-0.7, 0.7)])
    house.wall("StairWall", "x", 12.0, -4.1, 4.1, "plaster", [(-0.7, 0.7)])
    house.wall("StairHallWallNorth", "x", 18.1, -4.1, 4.1, "concrete")
    house.wall("StudyWallSouth", "x", 4.0, -9.1, -4.1, "wallpaper")
    house.wall("StudyWallNorth", "x", 12.0, -9.1, -4.1, "wallpaper")
    house.wall("CorridorWallSouth", "x", -4.1, 4.1, 10.1, "plaster")
    house.wall("CorridorWallNorth", "x", 12.0, 4.1, 10.1, "plaster")
    house.wall("BathroomWallNorth", "x", 4.0, 6.1, 10.1, "tiles")
    house.wall("BedroomWallWest", "z", -4.1, -4.1, 4.0, "wallpaper")
    house.wall("HallWallWest", "z", -4.1, 4.0, 12.0, "wallpaper", [(4.5, 5.9)])
    house.wall("StairHallWallWest", "z", -4.1, 12.0, 18.1, "concrete")
    house.wall("StudyWallWest", "z", -9.1, 4.0, 12.0, "wallpaper")
    house.wall("BedroomWallEast", "z", 4.1, -4.1, 4.0, "wallpaper")
    house.wall("HallWallEast", "z", 4.1, 4.0, 12.0, "wallpaper", [(10.4, 11.8)])
    house.wall("StairHallWallEast", "z", 4.1, 12.0, 18.1, "concrete")
    house.wall("CorridorWallEast", "z", 6.1, -4.1, 12.0, "plaster", [(0.8, 2.2), (5.0, 6.4)])
    house.wall("HouseWallEast", "z", 10.1, -4.1, 12.0, "tiles")

    furnishings = obj("Furnishings", children=[
        # Bedroom.
        furniture("Bed", "bed", (-2.95, 0, -3.4), 90),
        furniture("BedsideChair", "chair", (1.6, 0, -3.55), 170),
        furniture("Wardrobe", "wardrobe", (3.65, 0, 2.8), -90),
        decoration("BedroomPicture", "picture_frame", (0.8, 1.45, -3.98)),
        decoration("BedroomRadiator", "radiator", (-3.93, 0, -1.0), 90),
        # Hall: the dining table where the key lies, its chairs, a shelf by the study door.
        furniture("Table", "table", (2.8, 0, 8.0)),
        furniture("TableChairNorth", "chair", (2.8, 0, 9.0), 180),
        furniture("HallShelf", "shelf", (3.82, 0, 5.0), -90),
        decoration("HallPicture", "picture_frame", (3.98, 1.5, 6.2), -90),
        decoration("HallRadiator", "radiator", (-2.0, 0, 4.16)),
        # Study: books along the west wall, a desk with a lamp under the window.
        furniture("StudyBookshelfSouth", "bookshelf", (-8.82, 0, 6.0), 90),
        furniture("StudyBookshelfMiddle", "bookshelf", (-8.82, 0, 7.05), 90),
        furniture("StudyBookshelfNorth", "bookshelf", (-8.82, 0, 8.1), 90),
        furniture("StudyDesk", "table", (-6.6, 0, 11.2)),
        furniture("StudyChair", "chair", (-7.6, 0, 10.5), 20),
        furniture("StudyBoxes", "crate_stack", (-5.0, 0, 11.5), 15),
        decoration("StudyPictureEast", "picture_frame", (-4.22, 1.5, 8.5), -90),
        decoration("StudyPictureSouth", "picture_frame", (-7.5, 1.5, 4.12)),
        decoration("StudyRadiator", "radiator", (-6.6, 0, 4.16)),
        # Corridor, bathroom and kitchen.
        decoration("CorridorRadiator", "radiator", (5.98, 0, 8.5), -90),
        decoration("CorridorPicture", "picture_frame", (4.22, 1.5, -1.5), 90),
        furniture("Bathtub", "bathtub", (9.6, 0, -2.9)),
        decoration("BathroomPipes", "pipes", (9.0, 0, -3.96)),
        furniture("BathroomCabinet", "cabinet", (6.5, 0, -3.7), 90),
        furniture("KitchenTable", "table", (8.1, 0, 8.0), 90),
        furniture("KitchenChairWest", "chair", (7.4, 0, 8.0), 90),
        furniture("KitchenChairEast", "chair", (8.8, 0, 8.3), -90),
        furniture("KitchenCupboard", "cabinet", (9.8, 0, 5.2), -90),
        furniture("KitchenShelf", "shelf", (9.82, 0, 10.6), -90),
        furniture("PantryBoxes", "crate_stack", (6.6, 0, 11.5)),
        furniture("PantryCrate", "crate", (7.4, 0, 11.6), 20),
        decoration("KitchenPipes", "pipes", (8.1, 0, 11.96)),
        # Stair hall: the stairs up are blocked with boxes; the way on is down, at the far end.
        furniture("StairsUp", "stairway", (-3.3, 0, 13.0)),
        furniture("StairBox", "crate", (-3.3, 2.4, 16.1)),
        furniture("StairHallCrates", "crate_stack", (3.4, 0, 13.0), -10),
        furniture("StairHallCrate", "crate", (3.5, 0, 13.8), 30),
        decoration("StairHallPipes", "pipes", (2.6, 0, 17.96)),
    ])

    switch = obj("LightSwitch", (-3.95, 1.3, 0), layer="Interactive", id="switch", components=[
        {"type": "BoxCollider", "size": [0.1, 0.2, 0.14]},
        {"type": "SimpleInteractive", "_nameKey": "LightSwitch_Name",
         "OnSelect": [call("#lamp", "SetActive", True), call("#roomComment/SimplePhrase", "SayPhrase"),
                      call("#tutorialPromptText/LocalizeStringEvent", "SetEntry", "Tutorial_Explore")]}],
        children=[obj("Plate", scale=(0.1, 0.2, 0.14),
                      components=[{"type": "MeshRenderer", "mesh": "box", "material": MATERIALS + "switch"}]),
                  marker((0.12, 0.22, 0))])

    key = obj("RoomKey", (2.8, 0.8, 8), rotation=[0, 30, 0], layer="Interactive", id="key", components=[
        {"type": "BoxCollider", "size": [0.3, 0.1, 0.3]}, {"type": "Item", "_itemData": "data/items.json#1"}],
        children=[obj("Blade", scale=(0.05, 0.02, 0.16),
                      components=[{"type": "MeshRenderer", "mesh": "box", "material": MATERIALS + "brass"}]),
                  obj("Bow", (0, 0, -0.1), scale=(0.07, 0.02, 0.07),
                      components=[{"type": "MeshRenderer", "mesh": "cylinder", "material": MATERIALS + "brass"}]),
                  marker((0, 0.18, 0))])

    lock = {"type": "ClosedDoor", "_doorData": "data/doors.json#2", "_key": "data/items.json#1",
            "_closedMessage": message("door_locked", "Door_Locked"),
            "OnOpen": [call("#lockedDoor/ClosedDoor", "DestroyThis")]}

    objects = [
        obj("InitialPoint", (0, 0, -2), id="start", tag="InitialPoint"),
        house.object(),
        furnishings,
        air((0.01, 0.01, 0.015), 0.12, (0.03, 0.03, 0.04)),
        # Lights. The ceiling lamp waits for the switch; the moon through the west window shows the switch.
        light("CeilingLamp", (0, 2.8, 0), (1, 0.85, 0.6), 1.4, 9, id="lamp", active=False, shadows=True),
        light("Moonlight", (-3.2, 1.9, 0.5), (0.45, 0.55, 0.9), 1.2, 3.5),
        light("HallLight", (0, 2.8, 8), (0.6, 0.7, 1), 0.5, 7, shadows=True),
        light("StairLight", (0, 2.8, 15), (1, 0.4, 0.3), 0.6, 6, flicker="mmmmamammmmmzmmmmmaammmm"),
        light("StudyLamp", (-6.3, 1.3, 11.2), (1, 0.75, 0.45), 0.9, 5, shadows=True),
        light("CorridorLight", (5.1, 2.7, 3.0), (0.9, 0.85, 0.7), 0.35, 6, flicker="mmmmmmmmmmmmmamammmmmmmmmmmmmma"),
        light("KitchenLight", (8.1, 2.7, 8.0), (0.7, 0.8, 1), 0.45, 6),
        light("BathroomLight", (8.1, 2.7, 0.0), (0.8, 0.9, 0.85), 0.3, 5, flicker="mmaaammmmmmammmmmmzmmmm"),
        decoration("StudyDeskLamp", "lamp", (-6.3, 0.765, 11.35)),
        switch,
        tutorial_prompt(),
        trigger("bedroomLeft", "BedroomDoorway", (0, 1, 4.6), (1.4, 2, 0.6),
                [{"type": "TriggerEnterEvent", "OnTrigger": [call("#tutorialPrompt", "SetActive", False)]}]),
        door("door", "Door", (-0.7, 0, 4)),
        trigger("checkpoint", "SaveCheckpoint", (0, 1, 6), (3, 2, 1), [{"type": "SaveProgressTrigger"}]),
        key,
        door("lockedDoor", "LockedDoor", (-0.7, 0, 12), record=2, material="lockedDoor", locks=lock),
        # Someone walks below the stair hall when the player first comes near the locked door: heard, not seen.
        obj("StrangerBelow", (0, -0.5, 16), id="strangerBelow", components=[
            {"type": "AudioSource", "clip": "audio/stranger_step_1.wav", "playOnAwake": False, "loop": False,
             "spatialBlend": 1, "maxDistance": 20, "outputAudioMixerGroup": "Sounds"}],
            children=[obj("Voice", id="strangerBelowVoice", components=[
                {"type": "AudioSource", "clip": "audio/stranger_patrol_1.wav", "playOnAwake": False,
                 "spatialBlend": 1, "maxDistance": 20, "outputAudioMixerGroup": "Sounds"}])]),
        # A player who stays in the bedroom hears the steps below all the same, a while after the start.
        obj("StrangerBelowTimer", id="strangerBelowTimer", components=[
            {"type": "EnableEvent", "OnEvent": [call("#strangerBelowTimer/TimerEvent", "InvokeEvent", 45.0)]},
            {"type": "TimerEvent", "OnTimer": [call("#strangerBelow/AudioSource", "Play")]}]),
        trigger("strangerHeard", "StrangerHeardTrigger", (0, 1, 9.6), (8, 2, 0.6), [
            {"type": "TriggerEnterEvent", "OnTrigger": [call("#strangerBelow/AudioSource", "Play"),
                                                        call("#strangerBelowVoice/AudioSource", "Play"),
                                                        call("#strangerHeard", "SetActive", False)]}]),
        # The last save before the way down, with the key spent in the lock behind.
        trigger("stairCheckpoint", "StairHallCheckpoint", (0, 1, 14.8), (7.9, 2, 1), [{"type": "SaveProgressTrigger"}]),
        trigger("exit", "LevelExit", (0, 1, 16), (3, 2, 1), [
            {"type": "NextLevel"},
            {"type": "TriggerEnterEvent", "OnTrigger": [call("#exit/NextLevel", "LoadNextLevel", "Room_2")]}]),
        obj("FallSafety", id="fallSafety", components=[{"type": "FallSafety"}]),
        obj("QuestGiver", id="questGiver", components=[{"type": "QuestGiver"}]),
        obj("RoomComment", id="roomComment",
            components=[{"type": "SimplePhrase", "_message": message("room1_comment", "Room1_Comment")}]),
        note("welcomeNote", "WelcomeNote", (3.95, 1.4, -1), 90, 1,
             {"OnSelect": [call("#questGiver/QuestGiver", "AddQuest", "data/quests.json#1")]}),
        note("codeNote", "CodeNote", (-3.95, 1.4, 7), -90, 2,
             {"OnSelect": [call("#codeNoteReader/CodeLockPanel", "Open")]}),
        note("studyNote", "StudyNote", (-6.3, 0.79, 11.0), 0, 5, roll=90),
        code_note_reader(),
        cabinet((-3.7, 0, 9.5)),
        note("cabinetNote", "CabinetNote", (-3.75, 0.52, 9.5), -90, 3),
        {"template": "resources/CodeLock", "id": "codeLock", "name": "CabinetCodeLock",
         "position": [-3.95, 1.3, 10.3], "rotation": [0, -90, 0],
         "overrides": {"#root/CodeLock": {
             "OnOpen": [call("#cabinetDoor/Door", "OpenByBot"),
                        call("#questGiver/QuestGiver", "DoneQuest", "data/quests.json#1")],
             "OnLoaded": [call("#cabinetDoor/Door", "OpenByBot")]}}},
    ]
    return {"objects": objects}


# ---------------------------------------------------------------------------------------------------------------
# Room_2: the cellar under the house.
#
#   storage (north-west)  | open doorway to the main cellar
#   boiler room (west)    | main cellar, through a door:: the stairs down behind the start, the survivor's closet on the east
#                         | wall, a broken floor east of the stairs, the way out at the far end
#
# The stranger walks the main cellar's west side and through the storage and back; the boiler room's door can be
# shut behind the player, and crates, pipes and furniture give cover.


def room_2():
    cellar = Building("Cellar")
    cellar.room("Cellar", -6.1, 4.1, -4.1, 14.1, "concrete", "concrete", lamp_overhead=True)
    cellar.room("BoilerRoom", -12.1, -6.1, 2.0, 9.0, "concrete", "concrete")
    cellar.room("Storage", -12.1, -6.1, 9.0, 14.1, "woodFloor", "concrete")
    cellar.wall("CellarWallSouth", "x", -4.1, -6.1, 4.1, "concrete")
    cellar.wall("CellarWallNorth", "x", 14.1, -12.1, 4.1, "concrete")
    cellar.wall("BoilerWallSouth", "x", 2.0, -12.1, -6.1, "concrete")
    cellar.wall("StorageWall", "x", 9.0, -12.1, -6.1, "plaster")
    cellar.wall("CellarWallWest", "z", -6.1, -4.1, 14.1, "concrete", [(3.0, 4.4), (9.6, 11.0)])
    cellar.wall("OuterWallWest", "z", -12.1, 2.0, 14.1, "concrete")
    cellar.wall("CellarWallEast", "z", 4.1, -4.1, 14.1, "concrete")
    # The broken floor east of the stairs: floorboards over a drop into the dark, the solid floor round it.
    parts = cellar.parts
    cellar.parts = [p for p in parts if p["name"] != "CellarFloor"]
    for name, x0, x1, z0, z1 in (("CellarFloorWest", -6.2, 2.2, -4.2, 14.2),
                                 ("CellarFloorSouth", 2.2, 4.2, -4.2, -1.5),
                                 ("CellarFloorEast", 2.2, 4.2, 4.0, 14.2)):
        cellar.parts.append(solid(name, ((x0 + x1) / 2, -WALL / 2, (z0 + z1) / 2), (x1 - x0, WALL, z1 - z0),
                                  "concrete"))

    furnishings = obj("Furnishings", children=[
        # The stairs the player came down, behind the start; the top is shut.
        furniture("StairsDown", "stairway", (0, 0, -0.75), 180),
        decoration("StairPipes", "pipes", (-2.6, 0, -3.96)),
        furniture("BrokenFloorCrate", "crate", (3.6, 0, -2.2), 25),
        # A row of shelves down the middle of the main cellar hides the survivor's corner from the stranger's walk.
        furniture("CellarShelfRow1", "shelf", (-1.0, 0, 6.6), 90),
        furniture("CellarShelfRow2", "shelf", (-1.0, 0, 7.6), -90),
        furniture("CellarShelfRow3", "shelf", (-1.0, 0, 8.6), 90),
        furniture("CellarShelfRow4", "shelf", (-1.0, 0, 9.6), -90),
        # The main cellar: crates to hide behind on the way to the exit.
        furniture("CellarCrates", "crate_stack", (1.8, 0, 10.6), 10),
        furniture("CellarCrate", "crate", (2.5, 0, 11.4), -15),
        furniture("CellarShelf", "shelf", (-5.82, 0, 2.6), 90),
        furniture("CellarCratesNorth", "crate_stack", (2.6, 0, 13.5), -20),
        decoration("CellarPipesNorth", "pipes", (-1.0, 0, 13.96)),
        decoration("CellarRadiator", "radiator", (3.98, 0, 11.0), -90),
        # Boiler room: pipes, a boiler of crates and a bathtub left to rust.
        decoration("BoilerPipesSouth", "pipes", (-9.1, 0, 2.14), 180),
        decoration("BoilerPipesNorth", "pipes", (-7.6, 0, 8.86)),
        furniture("BoilerCrates", "crate_stack", (-11.5, 0, 3.0)),
        furniture("BoilerCrate", "crate", (-11.4, 0, 3.8), 40),
        furniture("OldBathtub", "bathtub", (-8.0, 0, 8.3), 90),
        furniture("BoilerShelf", "shelf", (-9.0, 0, 2.3)),
        # Storage: wardrobes and boxes, with room to stand behind them.
        furniture("StorageWardrobe", "wardrobe", (-11.75, 0, 12.4), 90),
        furniture("StorageCrates", "crate_stack", (-7.0, 0, 13.5), -10),
        furniture("StorageCrate", "crate", (-11.3, 0, 9.8)),
        furniture("StorageBed", "bed", (-9.5, 0, 13.45), 90),
        furniture("StorageChair", "chair", (-10.6, 0, 10.0), 60),
        decoration("StoragePicture", "picture_frame", (-9.5, 1.2, 13.98), 180),
    ])

    stranger = {
        "template": "resources/Stranger", "id": "stranger", "name": "Stranger", "position": [-3, 0, 6],
        "rotation": [0, 90, 0],
        "overrides": {
            "#stranger/BotStrategy": {"PatrolPoints": ["#strangerPoint0", "#strangerPoint1", "#strangerPoint2"]},
            "#stranger/BotPatrolPoints": {"PatrolPoints": ["#strangerPoint0", "#strangerPoint1", "#strangerPoint2"]}}}

    closet_parts = [
        ("ClosetBack", (3.95, 1.2, 8), (0.1, 2.4, 2.2)),
        ("ClosetSideSouth", (3.2, 1.2, 6.95), (1.5, 2.4, 0.1)),
        ("ClosetSideNorth", (3.2, 1.2, 9.05), (1.5, 2.4, 0.1)),
        ("ClosetTop", (3.2, 2.45, 8), (1.5, 0.1, 2.2)),
        ("ClosetPostSouth", (2.5, 1.2, 7.15), (0.1, 2.4, 0.3)),
        ("ClosetPostNorth", (2.5, 1.2, 8.85), (0.1, 2.4, 0.3)),
    ]
    closet = obj("SurvivorCloset", id="survivorCloset",
                 children=[solid(name, c, s, "wall") for name, c, s in closet_parts] +
                 [obj("Survivor", (3.4, 0.85, 8), scale=(0.4, 1.7, 0.4), id="survivorFigure",
                      components=[{"type": "MeshRenderer", "mesh": "box", "material": MATERIALS + "fabric"}])])
    closet_door = obj("SurvivorDoorHinge", (2.5, 0, 7.32), rotation=[0, -90, 0], children=[
        obj("SurvivorDoor", layer="Ignore Raycast", id="survivorDoor",
            components=[door_sound(), {"type": "Door", "_doorData": "data/doors.json#1"}],
            children=[solid("SurvivorDoorPanel", (0.68, 1.1, 0), (1.36, 2.18, 0.06), "door")])])
    survivor_voice = obj("SurvivorVoice", (2.4, 1.3, 8), layer="Interactive", id="survivorVoice", components=[
        {"type": "BoxCollider", "size": [0.1, 1.4, 0.9]}, voice_source(),
        {"type": "Dialogue", "Container": "dialogues/survivor.json",
         "OnDialogueEnded": [call("#survivorSaver/GameSaver", "SaveGame")]},
        {"type": "EventContainer", "EventDictionaryElements": [
            {"Name": "I'll open the door.", "Event": [call("#survivorDoor/Door", "UseDoor"),
                                                      call("#survivorFade/MaterialProperty", "ChangeProperty")]},
            {"Name": "How can I help?", "Event": []},
            {"Name": "I'll find it.", "Event": [call("#survivorQuests/QuestGiver", "AddQuest", "data/quests.json#2")]}]}],
        children=[marker((-0.08, 0.3, 0))])

    objects = [
        obj("InitialPoint", id="start", tag="InitialPoint"),
        cellar.object(),
        furnishings,
        air((0.015, 0.012, 0.01), 0.14, (0.025, 0.022, 0.02)),
        light("HallLamp", (0, 2.4, 6), (1.0, 0.78, 0.55), 1.2, 8, id="light", shadows=True),
        light("StairFootLamp", (-1.2, 2.6, 0.2), (0.9, 0.8, 0.6), 0.5, 5),
        light("BoilerGlow", (-11.0, 0.8, 5.5), (1.0, 0.45, 0.2), 0.9, 6, shadows=True),
        light("StorageBulb", (-9.0, 2.6, 11.5), (0.8, 0.85, 1.0), 0.35, 6, flicker="mmmamammmmmmmmaaaammmmmmm"),
        light("ExitLight", (0, 2.6, 13.4), (0.55, 0.7, 0.9), 0.5, 5),
        obj("StrangerPoint0", (-3, 0, 6), id="strangerPoint0"),
        obj("StrangerPoint1", (-3.0, 0, 9.8), id="strangerPoint1"),
        obj("StrangerPoint2", (-9.5, 0, 11.5), id="strangerPoint2"),
        stranger,
        door("boilerDoor", "BoilerDoor", (-6.1, 0, 3.0), -90),
        # The boiler room, off the stranger's walk behind its door, is the cellar's safe place: it saves. Like the
        # exit, it stays more than 3 m from the stranger's walk, whose look-around sphere would set it off.
        trigger("checkpoint", "CellarCheckpoint", (-10.0, 1, 5.0), (2, 2, 2), [{"type": "SaveProgressTrigger"}]),
        # At the foot of the stairs the key is missed: it stayed in the lock upstairs, and there is no way back.
        obj("KeyCheck", id="keyCheck", components=[
            {"type": "FindInventoryEvent", "FindedItem": "data/items.json#1",
             "FindedMessage": message("room2_key_spent", "Room2_KeySpent"),
             "NotFindedMessage": message("room2_no_way_back", "Room2_NoWayBack")}]),
        trigger("keyCheckTrigger", "KeyCheckTrigger", (0, 1, 1.0), (3, 2, 0.6), [
            {"type": "TriggerEnterEvent", "OnTrigger": [call("#keyCheck/FindInventoryEvent", "FindItem"),
                                                        call("#keyCheckTrigger", "SetActive", False)]}]),
        # Any body in the exit's volume ends the game, the stranger's 3 m look-around sphere too: its walk keeps
        # more than that away.
        trigger("exit", "LevelExit", (0, 1, 13.3), (3, 2, 1), [
            {"type": "NextLevel"},
            {"type": "TriggerEnterEvent", "OnTrigger": [call("#exit/NextLevel", "LoadNextLevel", "Menu")]}]),
        obj("FallSafety", id="fallSafety", components=[{"type": "FallSafety"}]),
        note("cellarNote", "CellarNote", (1.2, 0.02, 4), 0, 4, roll=90),
        closet,
        closet_door,
        # As the closet opens, the figure in it fades away.
        obj("SurvivorFade", id="survivorFade",
            components=[{"type": "MaterialProperty", "_girlParts": ["#survivorFigure"], "_changeSpeed": 0.4}]),
        obj("SurvivorQuests", id="survivorQuests", components=[{"type": "QuestGiver"}]),
        obj("SurvivorSaver", id="survivorSaver", components=[{"type": "GameSaver"}]),
        survivor_voice,
        # The cellar key the survivor asks for, in a cupboard of the boiler room behind a code lock. The digits are
        # scratched by the boiler: the code was saved upstairs, so they show from the first visit. The lock shares
        # the game's one code and open flag with the cabinet upstairs.
        note("boilerNote", "BoilerNote", (-11.95, 1.4, 5.2), -90, 6,
             {"OnSelect": [call("#codeNoteReader/CodeLockPanel", "Open")]}),
        code_note_reader("Note_Boiler_FullName", "Note_Boiler_Description"),
        cabinet((-11.75, 0, 7.2)),
        obj("CellarKey", (-11.72, 0.38, 7.2), rotation=[0, 80, 0], layer="Interactive", id="cellarKey", components=[
            {"type": "BoxCollider", "size": [0.3, 0.1, 0.3]},
            {"type": "Item", "_itemData": "data/items.json#2",
             "OnSelect": [call("#survivorQuests/QuestGiver", "DoneQuest", "data/quests.json#2")]}],
            children=[obj("Blade", scale=(0.05, 0.02, 0.16),
                          components=[{"type": "MeshRenderer", "mesh": "box", "material": MATERIALS + "metal"}]),
                      obj("Bow", (0, 0, -0.1), scale=(0.07, 0.02, 0.07),
                          components=[{"type": "MeshRenderer", "mesh": "cylinder", "material": MATERIALS + "metal"}]),
                      marker((0, 0.18, 0))]),
        {"template": "resources/CodeLock", "id": "codeLock", "name": "BoilerCodeLock",
         "position": [-11.95, 1.3, 8.0], "rotation": [0, -90, 0],
         "overrides": {"#root/CodeLock": {"OnOpen": [call("#cabinetDoor/Door", "OpenByBot")],
                                          "OnLoaded": [call("#cabinetDoor/Door", "OpenByBot")]}}},
    ]
    return {"objects": objects}


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # One top-level object a line: small to read in, and a change shows as the lines of the objects it touched.
    lines = [json.dumps(o, ensure_ascii=False) for o in value["objects"]]
    with open(path, "w", encoding="utf-8") as out:
        out.write('{"objects": [\n' + ",\n".join(lines) + "\n]}\n")
    print("wrote %s" % path)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                                "assets")
    assets = os.path.normpath(assets)
    write_json(os.path.join(assets, "scenes", "Room_1.json"), room_1())
    write_json(os.path.join(assets, "scenes", "Room_2.json"), room_2())


if __name__ == "__main__":
    main()
