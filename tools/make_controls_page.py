#!/usr/bin/env python3
"""Writes assets/resources/ControlsPage.json, the controls page of the options: a column of keyboard and mouse
bindings, a column of gamepad bindings and a column of look and crouch options, laid out for the 1920x1080
reference. On a canvas too narrow for the three columns (a phone or tablet held upright) the keyboard and gamepad
columns stand side by side and the look column goes below them. Run it again after changing the layout below."""
import json
import pathlib

TEXT = [0.82, 0.78, 0.72, 1]
BUTTON = [0.0094, 0.0078, 0.0078, 0.92]
MARK = [0.4563, 0.0154, 0.0094, 1]
THEME = "data/ui_theme.json#menu"
ROW_Y = [300, 220, 140, 60, -20, -100, -180, -260]
# Below this canvas width the three columns do not fit side by side.
NARROW_WIDTH = 1800
LOOK_COLUMN_X = 660
NOTICE_Y = -335
BUTTONS_Y = -420


def narrow_position(x, y):
    """Where an element placed at (x, y) on the wide page goes on a narrow canvas: the keyboard column moves
    right and the gamepad column left of the centre, the look column goes below them with the conflict notice and
    the buttons after it, and the whole block is centred again."""
    lift = 294
    if y == 450:  # the title
        nx, ny = x, y
    elif x == LOOK_COLUMN_X:
        nx, ny = 0, y - 752
    elif y == NOTICE_Y:
        nx, ny = x, y - 585
    elif y == BUTTONS_Y:
        nx, ny = x, y - 620
    elif x < -200:
        nx, ny = x + 255, y
    else:
        nx, ny = x + 265, y
    return [nx, ny + lift]


def rect(x, y, w, h, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
            "anchoredPosition": [x, y], "sizeDelta": [w, h], "narrowWidth": NARROW_WIDTH,
            "narrowAnchoredPosition": narrow_position(x, y)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def label(name, key, x, y, w, h=60, size=30, align=3, color=TEXT):
    return {"name": name, "components": [
        rect(x, y, w, h),
        {"type": "Text", "fontSize": size, "alignment": align, "raycastTarget": False, "color": color},
        {"type": "LocalizeStringEvent", "TableReference": "UI", "TableEntryReference": key}]}


def highlight(obj_id):
    """A bright bar along the left edge while the element is selected."""
    return {"id": obj_id + "Selected", "name": "SelectedMark", "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
         "anchoredPosition": [-16, 0], "sizeDelta": [10, 0]},
        {"type": "Image", "color": [0.95, 0.85, 0.55, 1], "raycastTarget": False}]}


def button(obj_id, name, key, x, y, w, h, on_click):
    return {"id": obj_id, "name": name, "components": [
        rect(x, y, w, h), {"type": "Image", "color": BUTTON},
        {"type": "Button", "theme": THEME, "onClick": on_click},
        {"type": "SelectionHighlight", "_mark": "#" + obj_id + "Selected"}],
        "children": [highlight(obj_id), dict(label("Label", key, 0, 0, w, h, 32, 4), components=[
            stretch(), {"type": "Text", "fontSize": 32, "alignment": 4, "raycastTarget": False, "color": TEXT},
            {"type": "LocalizeStringEvent", "TableReference": "UI", "TableEntryReference": key}])]}


def binding_row(obj_id, action, part, group, occurrence, x, y, w=210):
    return {"id": obj_id, "name": obj_id[0].upper() + obj_id[1:], "components": [
        rect(x, y, w, 64), {"type": "Image", "color": BUTTON},
        {"type": "Button", "theme": THEME, "onClick": [{"target": "#" + obj_id + "/ControlsOptionsBindingRow",
                                                        "method": "Rebind"}]},
        {"type": "ControlsOptionsBindingRow", "_action": action, "_part": part, "_group": group,
         "_occurrence": occurrence, "_controlText": "#" + obj_id + "Control/Text",
         "_conflictMark": "#" + obj_id + "Conflict", "_page": "#controlsPage/ControlsOptionsPage"},
        {"type": "SelectionHighlight", "_mark": "#" + obj_id + "Selected"}],
        "children": [
            highlight(obj_id),
            {"id": obj_id + "Control", "name": "Control", "components": [
                stretch(), {"type": "Text", "fontSize": 30, "alignment": 4, "raycastTarget": False, "color": TEXT}]},
            {"id": obj_id + "Conflict", "name": "ConflictMark", "active": False, "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                 "anchoredPosition": [0, 0], "sizeDelta": [0, 6]},
                {"type": "Image", "color": [0.9, 0.12, 0.08, 1], "raycastTarget": False}]}]}


def toggle(obj_id, key, method, y):
    return {"id": obj_id, "name": obj_id[0].upper() + obj_id[1:], "components": [
        rect(LOOK_COLUMN_X, y, 480, 64), {"type": "Image", "color": BUTTON},
        {"type": "Toggle", "theme": THEME, "isOn": False, "graphic": "#" + obj_id + "Mark/Image",
         "onValueChanged": [{"target": "#controlsPage/ControlsOptionsPage", "method": method}]},
        {"type": "SelectionHighlight", "_mark": "#" + obj_id + "Selected"}],
        "children": [
            highlight(obj_id),
            {"id": obj_id + "Mark", "name": "Checkmark", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                 "anchoredPosition": [14, 0], "sizeDelta": [36, 36]},
                {"type": "Image", "color": MARK, "raycastTarget": False}]},
            dict(label("Label", key, 0, 0, 0), components=[
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [32, 0],
                 "sizeDelta": [-64, 0]},
                {"type": "Text", "fontSize": 30, "alignment": 3, "raycastTarget": False, "color": TEXT},
                {"type": "LocalizeStringEvent", "TableReference": "UI", "TableEntryReference": key}])]}


def slider(obj_id, method, y):
    return {"id": obj_id, "name": obj_id[0].upper() + obj_id[1:], "components": [
        rect(LOOK_COLUMN_X, y, 480, 40), {"type": "Image", "color": [0.029, 0.0259, 0.023, 1]},
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "theme": THEME,
         "fillRect": "#" + obj_id + "Fill/RectTransform",
         "onValueChanged": [{"target": "#controlsPage/ControlsOptionsPage", "method": method}]},
        {"type": "SelectionHighlight", "_mark": "#" + obj_id + "Selected"}],
        "children": [highlight(obj_id), {"id": obj_id + "Fill", "name": "Fill", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": MARK, "raycastTarget": False}]}]}


def page():
    children = [label("Title", "ControlsTitle", 0, 450, 1200, 90, 56, 4),
                label("KeyboardHeader", "ControlsKeyboardMouse", -560, 380, 640, 60, 36, 4),
                label("GamepadHeader", "ControlsGamepad", 130, 380, 480, 60, 36, 4),
                label("OptionsHeader", "ControlsLook", LOOK_COLUMN_X, 380, 480, 60, 36, 4)]
    # (row, label, action, composite part, how many keys the action has: a second one gets its own row)
    keyboard = [("Forward", "ControlsForward", "Move", "up", 2), ("Back", "ControlsBackward", "Move", "down", 2),
                ("Left", "ControlsLeft", "Move", "left", 2), ("Right", "ControlsRight", "Move", "right", 2),
                ("Jump", "ControlsJump", "Jump", "", 1), ("Use", "ControlsUse", "Use", "", 1),
                ("Crouch", "ControlsCrouch", "SitOrStand", "", 1), ("Journal", "ControlsJournal", "Journal", "", 2)]
    for (name, key, action, part, keys), y in zip(keyboard, ROW_Y):
        children.append(label("Keyboard" + name + "Label", key, -740, y, 300))
        children.append(binding_row("key" + name, action, part, "KeyboardMouse", 0, -475, y))
        if keys > 1:
            children.append(binding_row("key" + name + "Alt", action, part, "KeyboardMouse", 1, -250, y))
    gamepad = [("Move", "ControlsMoveStick", "Move"), ("Look", "ControlsLookStick", "Look"),
               ("Jump", "ControlsJump", "Jump"), ("Use", "ControlsUse", "Use"),
               ("Crouch", "ControlsCrouch", "SitOrStand"), ("Journal", "ControlsJournal", "Journal")]
    for (name, key, action), y in zip(gamepad, ROW_Y):
        children.append(label("Pad" + name + "Label", key, 10, y, 240))
        children.append(binding_row("pad" + name, action, "", "Gamepad", 0, 250, y, 230))
    children += [toggle("invertMouseY", "ControlsInvertMouse", "SetInvertMouseY", 300),
                 toggle("invertStickY", "ControlsInvertStick", "SetInvertStickY", 220),
                 toggle("crouchHold", "ControlsCrouchHold", "SetCrouchHold", 140),
                 label("StickSensitivityLabel", "ControlsStickSensitivity", LOOK_COLUMN_X, 70, 480),
                 slider("stickSensitivity", "SetStickSensitivity", 20),
                 label("StickDeadZoneLabel", "ControlsStickDeadZone", LOOK_COLUMN_X, -50, 480),
                 slider("stickDeadZone", "SetStickDeadZone", -100)]
    notice = label("ConflictNotice", "ControlsConflict", 0, NOTICE_Y, 1600, 60, 32, 4, [0.95, 0.35, 0.3, 1])
    notice["id"] = "conflictNotice"
    notice["active"] = False
    children.append(notice)
    children.append(button("controlsReset", "ResetButton", "ControlsReset", -240, BUTTONS_Y, 420, 84,
                           [{"target": "#controlsPage/ControlsOptionsPage", "method": "ResetToDefaults"}]))
    children.append(button("controlsBack", "BackButton", "Back", 240, BUTTONS_Y, 420, 84,
                           [{"target": "#controlsPage/ControlsOptionsPage", "method": "Back"}]))
    return {"root": {"id": "controlsPage", "name": "ControlsPage", "components": [
        stretch(),
        {"type": "Canvas", "sortingOrder": 40, "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5,
         "fitNarrowScreens": True, "portraitReferenceResolution": [1600, 2000]},
        {"type": "Image", "color": [0.02, 0.018, 0.017, 0.97]},
        {"type": "ControlsOptionsPage", "_actions": "input/PlayerInputActions.json",
         "_invertMouseYToggle": "#invertMouseY/Toggle", "_invertStickYToggle": "#invertStickY/Toggle",
         "_crouchHoldToggle": "#crouchHold/Toggle", "_stickSensitivitySlider": "#stickSensitivity/Slider",
         "_stickDeadZoneSlider": "#stickDeadZone/Slider", "_conflictNotice": "#conflictNotice",
         "_firstSelected": "#keyForward", "_stringTable": "UI", "_waitingKey": "ControlsPressKey"}],
        "children": children}}


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "resources" / "ControlsPage.json"
    out.write_text(json.dumps(page(), indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    print("wrote", out)
