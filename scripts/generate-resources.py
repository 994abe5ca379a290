#!/usr/bin/python3
"""Draws the editor's pictures, icon and cursors and writes its skin document.

The pictures are vector art drawn here with Cairo; the skin cuts its picture
parts from them and places the device view's controls over the panels painted
into the background, so both come from the one set of rectangles below.
Outputs (committed; the build only embeds them):
  Resources/Pictures/*.png, Resources/Icons/Application.png,
  Resources/Cursors/DropMove.png, Resources/Cursors/DropCopy.png,
  Resources/Skins/Skins.xml
Regenerate with: /usr/bin/python3 scripts/generate-resources.py
(needs Debian's python3-cairo and fonts-liberation2).
"""

import math
import os
from xml.sax.saxutils import quoteattr

import cairo

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")
FONT = "Liberation Sans"

# ---------------------------------------------------------------------------
# Palette: a dark slate theme with a teal accent and an amber "on" light.

PALETTE = {
    "Window": 0xFF121519,
    "Surface": 0xFF1A1E24,
    "Panel": 0xFF20252D,
    "PanelEdge": 0xFF2E3540,
    "Field": 0xFF2A3039,
    "FieldHover": 0xFF323945,
    "FieldPressed": 0xFF1C2026,
    "Border": 0xFF3B4450,
    "BorderHover": 0xFF566171,
    "Accent": 0xFF35B8C4,
    "AccentDim": 0xFF2F6F78,
    "AccentDimHover": 0xFF35808A,
    "AccentDimPressed": 0xFF27606A,
    "Menu": 0xFF232830,
    "MenuHover": 0xFF2D343E,
    "Text": 0xFFE6EAEF,
    "TextDim": 0xFF9AA5B3,
    "TextDisabled": 0xFF5C6672,
    "TextDark": 0xFF15181C,
    "Black": 0xFF000000,
    "ToolTip": 0xFFEEE8AA,
    "Amber": 0xFFF2A93B,
    "SelectionOverlay": 0x6035B8C4,
    "HoverOverlay": 0x1EFFFFFF,
    "PressedOverlay": 0x38000000,
}


def rgba(argb, alpha_scale=1.0):
    return ((argb >> 16 & 0xFF) / 255.0, (argb >> 8 & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
            (argb >> 24 & 0xFF) / 255.0 * alpha_scale)


def colour(name, alpha_scale=1.0):
    return rgba(PALETTE[name], alpha_scale)


# ---------------------------------------------------------------------------
# Geometry shared by the pictures and the skin.

DEVICE_VIEW = (760, 440)
MENU_HEIGHT = 24
MAIN_SIZE = (DEVICE_VIEW[0], DEVICE_VIEW[1] + MENU_HEIGHT)

# Device view children (x, y, width, height), in the device view's client area.
COMPANY_LABEL = (24, 14, 150, 36)
PRODUCT_LABEL = (536, 14, 200, 36)
PRODUCT_IMAGE = (24, 62, 340, 120)
MIDI_CHANNEL = (388, 62, 348, 56)
TRANSPOSE_PANEL = (388, 126, 348, 56)
ARP_HEADING = (24, 194, 300, 20)
ARPEGGIATOR = (24, 218, 712, 110)
PROGRAM_BANK = (24, 340, 712, 76)

COMBO_HEIGHT = 25
UPDOWN_BUTTON_WIDTH = 18
PROGRAM_BUTTON = (76, 30)
ONOFF_BUTTON = (104, 25)
ARP_COLUMN = (14, 116, 104)  # first x, step, width
PROGRAM_CARD = (0, 180, 172)  # first x, step, width: the cards span the bank
SCROLL_THICKNESS = 12
ABOUT_SIZE = (380, 176)
DIALOG_BUTTON = (80, 26)

# Picture atlases: name -> (file, x, y, width, height).
CE = "CE.png"
ASSETS = "assets.png"
COMBO = "combo_btn_NormalDPI.png"
ONOFF = "OnOffButton_NormalDPI.png"
BACKGROUND = "Session Skin 2B.png"
FILES = {  # skin file name -> file in Resources/Pictures
    CE: "CE.png",
    ASSETS: "Assets.png",
    COMBO: "Combo_Btn_NormalDPI.png",
    ONOFF: "OnOffButton_NormalDPI.png",
    BACKGROUND: "Session_Skin_2B.png",
}

BUTTON_STATES = ["Normal", "Hover", "Pressed", "Focused", "FocusedHover", "FocusedPressed", "Disabled"]
SCROLL_STATES = ["Normal", "Hover", "Pressed", "Disabled"]
ARROWS = ["Up", "Down", "Left", "Right"]
COMBO_STATES = ["Normal", "Hover", "Open", "Disabled"]

ATLAS = {}
for kind, arrow in enumerate(ARROWS):
    for index, state in enumerate(SCROLL_STATES):
        ATLAS[f"Arrow.{arrow}.{state}"] = (CE, index * 12, kind * 12, 12, 12)
ATLAS["Check.Unselect"] = (CE, 48, 0, 16, 16)
ATLAS["Check.Select"] = (CE, 64, 0, 16, 16)
ATLAS["Submenu.Normal"] = (CE, 80, 0, 8, 8)
ATLAS["Submenu.Selected"] = (CE, 88, 0, 8, 8)
ATLAS["Submenu.Disabled"] = (CE, 80, 8, 8, 8)
ATLAS["Step.Up.Normal"] = (CE, 48, 16, 9, 5)
ATLAS["Step.Down.Normal"] = (CE, 57, 16, 9, 5)
ATLAS["Step.Up.Disabled"] = (CE, 66, 16, 9, 5)
ATLAS["Step.Down.Disabled"] = (CE, 75, 16, 9, 5)
for index, state in enumerate(COMBO_STATES):
    ATLAS[f"Combo.{state}"] = (COMBO, index * 18, 0, 18, COMBO_HEIGHT)
for on in (0, 1):
    for index, state in enumerate(BUTTON_STATES):
        ATLAS[f"OnOff.{'On' if on else 'Off'}.{state}"] = (
            ONOFF, 0, (on * 7 + index) * ONOFF_BUTTON[1], *ONOFF_BUTTON)
ATLAS["CompanyLogo"] = (ASSETS, 0, 0, COMPANY_LABEL[2], COMPANY_LABEL[3])
ATLAS["ProductLogo"] = (ASSETS, 150, 0, PRODUCT_LABEL[2], PRODUCT_LABEL[3])
ATLAS["ProductImage"] = (ASSETS, 0, 36, PRODUCT_IMAGE[2], PRODUCT_IMAGE[3])
for row, label in enumerate(["Get", "Send"]):
    for index, state in enumerate(BUTTON_STATES):
        ATLAS[f"{label}.{state}"] = (ASSETS, index * PROGRAM_BUTTON[0], 156 + row * PROGRAM_BUTTON[1],
                                     *PROGRAM_BUTTON)
ATLAS["Background"] = (BACKGROUND, 0, 0, *DEVICE_VIEW)

PICTURE_SIZES = {CE: (96, 48), ASSETS: (7 * PROGRAM_BUTTON[0], 216), COMBO: (4 * 18, COMBO_HEIGHT),
                 ONOFF: (ONOFF_BUTTON[0], 14 * ONOFF_BUTTON[1]), BACKGROUND: DEVICE_VIEW}


# ---------------------------------------------------------------------------
# Drawing helpers.

def rounded_rect(cr, x, y, w, h, r):
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def fill_rounded(cr, rect, r, source):
    rounded_rect(cr, *rect, r)
    if isinstance(source, cairo.Pattern):
        cr.set_source(source)
    else:
        cr.set_source_rgba(*source)
    cr.fill()


def stroke_rounded(cr, rect, r, rgba_value, width=1.0):
    x, y, w, h = rect
    rounded_rect(cr, x + width / 2, y + width / 2, w - width, h - width, r)
    cr.set_source_rgba(*rgba_value)
    cr.set_line_width(width)
    cr.stroke()


def vertical_gradient(y0, y1, top, bottom):
    gradient = cairo.LinearGradient(0, y0, 0, y1)
    gradient.add_color_stop_rgba(0, *top)
    gradient.add_color_stop_rgba(1, *bottom)
    return gradient


def lighten(rgba_value, amount):
    r, g, b, a = rgba_value
    return (r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a)


def text(cr, x, y, w, h, content, size, rgba_value, bold=True, spacing=0.0, align=0.5):
    """Draws a line of text centred vertically in the box; align 0 left, 0.5 centre, 1 right."""
    cr.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)
    advances = [cr.text_extents(ch).x_advance for ch in content]
    width = sum(advances) + spacing * (len(content) - 1)
    ascent, descent = cr.font_extents()[:2]
    pen_x = x + (w - width) * align
    baseline = y + (h + ascent - descent) / 2
    cr.set_source_rgba(*rgba_value)
    for ch, advance in zip(content, advances):
        cr.move_to(pen_x, baseline)
        cr.show_text(ch)
        pen_x += advance + spacing


def chevron(cr, cx, cy, size, direction, rgba_value, width=1.6):
    """An open arrow head pointing up, down, left or right, centred on (cx, cy)."""
    half = size / 2
    quarter = size / 4
    points = {
        "Up": [(-half, quarter), (0, -quarter), (half, quarter)],
        "Down": [(-half, -quarter), (0, quarter), (half, -quarter)],
        "Left": [(quarter, -half), (-quarter, 0), (quarter, half)],
        "Right": [(-quarter, -half), (quarter, 0), (-quarter, half)],
    }[direction]
    cr.move_to(cx + points[0][0], cy + points[0][1])
    for px, py in points[1:]:
        cr.line_to(cx + px, cy + py)
    cr.set_source_rgba(*rgba_value)
    cr.set_line_width(width)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()


def triangle(cr, x, y, w, h, direction, rgba_value):
    if direction == "Up":
        cr.move_to(x, y + h)
        cr.line_to(x + w / 2, y)
        cr.line_to(x + w, y + h)
    else:
        cr.move_to(x, y)
        cr.line_to(x + w / 2, y + h)
        cr.line_to(x + w, y)
    cr.close_path()
    cr.set_source_rgba(*rgba_value)
    cr.fill()


def triangle_right(cr, x, y, w, h, rgba_value):
    cr.move_to(x, y)
    cr.line_to(x + w, y + h / 2)
    cr.line_to(x, y + h)
    cr.close_path()
    cr.set_source_rgba(*rgba_value)
    cr.fill()


def picture(name):
    size = PICTURE_SIZES[name]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, *size)
    return surface, cairo.Context(surface)


def save(surface, *path):
    surface.write_to_png(os.path.join(ROOT, *path))


def cell(name):
    return ATLAS[name][1:]


# ---------------------------------------------------------------------------
# The pictures.

def draw_ce():
    surface, cr = picture(CE)
    arrow_colours = {"Normal": colour("TextDim"), "Hover": colour("Text"), "Pressed": colour("Accent"),
                     "Disabled": colour("TextDisabled")}
    backgrounds = {"Normal": colour("Field"), "Hover": colour("FieldHover"),
                   "Pressed": colour("FieldPressed"), "Disabled": colour("Panel")}
    for arrow in ARROWS:
        for state in SCROLL_STATES:
            x, y, w, h = cell(f"Arrow.{arrow}.{state}")
            cr.rectangle(x, y, w, h)
            cr.set_source_rgba(*backgrounds[state])
            cr.fill()
            chevron(cr, x + w / 2, y + h / 2, 6, arrow, arrow_colours[state], 1.5)
    for name, back, mark in (("Check.Unselect", None, colour("Accent")),
                             ("Check.Select", colour("AccentDim"), colour("Text"))):
        x, y, w, h = cell(name)
        if back:
            cr.rectangle(x, y, w, h)
            cr.set_source_rgba(*back)
            cr.fill()
        cr.move_to(x + 3.5, y + 8.5)
        cr.line_to(x + 6.5, y + 11.5)
        cr.line_to(x + 12.5, y + 4.5)
        cr.set_source_rgba(*mark)
        cr.set_line_width(2)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke()
    for state, rgba_value in (("Normal", colour("TextDim")), ("Selected", colour("Text")),
                              ("Disabled", colour("TextDisabled"))):
        x, y, w, h = cell(f"Submenu.{state}")
        triangle_right(cr, x + 2, y + 1, 4, 6, rgba_value)
    for direction in ("Up", "Down"):
        for state, rgba_value in (("Normal", colour("TextDim")), ("Disabled", colour("TextDisabled"))):
            x, y, w, h = cell(f"Step.{direction}.{state}")
            triangle(cr, x, y, w, h, direction, rgba_value)
    save(surface, "Pictures", FILES[CE])


def draw_combo():
    surface, cr = picture(COMBO)
    looks = {"Normal": ("Field", "TextDim"), "Hover": ("FieldHover", "Text"),
             "Open": ("FieldHover", "Accent"), "Disabled": ("Panel", "TextDisabled")}
    for state, (back, arrow) in looks.items():
        x, y, w, h = cell(f"Combo.{state}")
        cr.rectangle(x, y, w, h)
        cr.set_source_rgba(*colour(back))
        cr.fill()
        cr.rectangle(x, y + 4, 1, h - 8)
        cr.set_source_rgba(*colour("Border"))
        cr.fill()
        chevron(cr, x + 9.5, y + h / 2, 8, "Up" if state == "Open" else "Down", colour(arrow), 1.8)
    save(surface, "Pictures", FILES[COMBO])


def button_body(cr, rect, state, base, radius=4):
    """A raised button: body gradient, rim and focus ring by state."""
    x, y, w, h = rect
    pressed = "Pressed" in state
    hover = "Hover" in state
    disabled = state == "Disabled"
    # Hover lifts the whole body; pressed sinks it, darkest at the top.
    top = lighten(base, 0.16 if hover else 0.05)
    bottom = lighten(base, 0.06) if hover else base
    if pressed:
        top, bottom = tuple(c * 0.7 for c in base[:3]) + (base[3],), tuple(c * 0.9 for c in base[:3]) + (base[3],)
    if disabled:
        top = bottom = colour("Panel")
    fill_rounded(cr, (x + 0.5, y + 0.5, w - 1, h - 1), radius, vertical_gradient(y, y + h, top, bottom))
    rim = colour("BorderHover" if hover and not disabled else "Border")
    if "Focused" in state:
        rim = colour("Accent")
    stroke_rounded(cr, rect, radius, rim)
    if not pressed and not disabled:
        cr.move_to(x + radius, y + 1.5)
        cr.line_to(x + w - radius, y + 1.5)
        cr.set_source_rgba(1, 1, 1, 0.08)
        cr.set_line_width(1)
        cr.stroke()


def draw_onoff():
    surface, cr = picture(ONOFF)
    for on in (False, True):
        for state in BUTTON_STATES:
            x, y, w, h = cell(f"OnOff.{'On' if on else 'Off'}.{state}")
            button_body(cr, (x, y, w, h), state, colour("Field"))
            cx, cy = x + 13, y + h / 2
            disabled = state == "Disabled"
            if on and not disabled:
                glow = cairo.RadialGradient(cx, cy, 1, cx, cy, 8)
                glow.add_color_stop_rgba(0, *colour("Amber", 0.55))
                glow.add_color_stop_rgba(1, *colour("Amber", 0.0))
                cr.arc(cx, cy, 8, 0, 2 * math.pi)
                cr.set_source(glow)
                cr.fill()
            cr.arc(cx, cy, 4, 0, 2 * math.pi)
            lamp = colour("Amber") if on else colour("FieldPressed")
            if disabled:
                lamp = colour("Amber", 0.35) if on else colour("Panel")
            cr.set_source_rgba(*lamp)
            cr.fill_preserve()
            cr.set_source_rgba(*colour("Black", 0.6))
            cr.set_line_width(1)
            cr.stroke()
    save(surface, "Pictures", FILES[ONOFF])


def draw_logo_company(cr, rect):
    x, y, w, h = rect
    # A stylised "H" mark: two bars joined by a key-shaped bridge.
    mark = (x + 2, y + 4, 28, 28)
    fill_rounded(cr, mark, 6, colour("Accent"))
    cr.set_source_rgba(*colour("Window"))
    cr.rectangle(mark[0] + 7, mark[1] + 6, 4, 16)
    cr.rectangle(mark[0] + 17, mark[1] + 6, 4, 16)
    cr.rectangle(mark[0] + 11, mark[1] + 12, 6, 4)
    cr.fill()
    text(cr, x + 38, y, w - 38, h, "HAVREL", 19, colour("Text"), True, 2.2, 0.0)


def draw_logo_product(cr, rect):
    x, y, w, h = rect
    text(cr, x, y - 2, w, h * 0.66, "VELTRA", 21, colour("Text"), True, 3.0, 1.0)
    text(cr, x, y + h * 0.58, w, h * 0.42, "PROGRAM EDITOR", 8.5, colour("Accent"), True, 2.0, 1.0)


def draw_keyboard(cr, rect):
    """The product: a compact controller with two rows of pads and 25 keys."""
    x, y, w, h = rect
    body = (x + 6, y + 8, w - 12, h - 16)
    cr.save()
    fill_rounded(cr, (body[0] + 2, body[1] + 4, body[2], body[3]), 10, colour("Black", 0.45))
    fill_rounded(cr, body, 10, vertical_gradient(body[1], body[1] + body[3], rgba(0xFF3A414C),
                                                 rgba(0xFF252A32)))
    stroke_rounded(cr, body, 10, colour("Border"))
    bx, by, bw, bh = body
    # Control strip: knob, screen, pads.
    cr.arc(bx + 22, by + 20, 8, 0, 2 * math.pi)
    cr.set_source_rgba(*colour("FieldPressed"))
    cr.fill_preserve()
    cr.set_source_rgba(*colour("BorderHover"))
    cr.stroke()
    cr.move_to(bx + 22, by + 20)
    cr.line_to(bx + 22, by + 14)
    cr.set_source_rgba(*colour("Accent"))
    cr.set_line_width(1.5)
    cr.stroke()
    fill_rounded(cr, (bx + 40, by + 12, 54, 16), 2, rgba(0xFF0E2A2E))
    text(cr, bx + 40, by + 12, 54, 16, "PROG 1", 8, colour("Accent"), True, 1.0)
    for pad in range(8):
        px = bx + 108 + pad * 25
        lit = pad in (1, 4)
        fill_rounded(cr, (px, by + 10, 20, 20), 3, colour("Amber", 0.85) if lit else colour("FieldHover"))
        stroke_rounded(cr, (px, by + 10, 20, 20), 3, colour("Black", 0.5))
    # Keys: 15 white keys with black keys in the usual pattern.
    kx, ky, kw, kh = bx + 10, by + 38, bw - 20, bh - 46
    white = kw / 15.0
    for key in range(15):
        fill_rounded(cr, (kx + key * white + 0.5, ky, white - 1, kh), 2,
                     vertical_gradient(ky, ky + kh, rgba(0xFFF4F6F8), rgba(0xFFC9CFD6)))
    for key in range(14):
        if key % 7 in (2, 6):
            continue
        cx = kx + (key + 1) * white
        fill_rounded(cr, (cx - white * 0.3, ky, white * 0.6, kh * 0.6), 1.5,
                     vertical_gradient(ky, ky + kh * 0.6, rgba(0xFF30353D), rgba(0xFF111316)))
    cr.restore()


def draw_assets():
    surface, cr = picture(ASSETS)
    draw_logo_company(cr, cell("CompanyLogo"))
    draw_logo_product(cr, cell("ProductLogo"))
    draw_keyboard(cr, cell("ProductImage"))
    for label, caption, glyph in (("Get", "GET", "Down"), ("Send", "SEND", "Up")):
        for state in BUTTON_STATES:
            x, y, w, h = cell(f"{label}.{state}")
            button_body(cr, (x, y, w, h), state, colour("Field"))
            disabled = state == "Disabled"
            ink = colour("TextDisabled") if disabled else colour("Text")
            accent = colour("TextDisabled") if disabled else colour("Accent")
            shift = 1 if "Pressed" in state else 0
            # An arrow into the computer for GET, out to the keyboard for SEND.
            chevron(cr, x + 16, y + h / 2 + shift, 8, glyph, accent, 2.0)
            text(cr, x + 24, y + shift, w - 30, h, caption, 11, ink, True, 1.2)
    save(surface, "Pictures", FILES[ASSETS])


def panel_card(cr, rect, radius=6):
    x, y, w, h = rect
    fill_rounded(cr, (x, y + 2, w, h), radius, colour("Black", 0.35))
    fill_rounded(cr, rect, radius, vertical_gradient(y, y + h, colour("Panel"), rgba(0xFF1D2229)))
    stroke_rounded(cr, rect, radius, colour("PanelEdge"))


def draw_background():
    surface, cr = picture(BACKGROUND)
    w, h = DEVICE_VIEW
    cr.rectangle(0, 0, w, h)
    cr.set_source(vertical_gradient(0, h, rgba(0xFF1C2128), rgba(0xFF14171C)))
    cr.fill()
    # Header band with a thin accent line under it.
    cr.rectangle(0, 0, w, 58)
    cr.set_source(vertical_gradient(0, 58, rgba(0xFF20262E), rgba(0xFF1A1F26)))
    cr.fill()
    cr.rectangle(0, 57, w, 1)
    cr.set_source_rgba(*colour("Accent", 0.35))
    cr.fill()
    fill_rounded(cr, PRODUCT_IMAGE, 8, rgba(0xFF171B21))
    stroke_rounded(cr, PRODUCT_IMAGE, 8, colour("PanelEdge"))
    panel_card(cr, MIDI_CHANNEL)
    panel_card(cr, TRANSPOSE_PANEL)
    x, y, pw, ph = TRANSPOSE_PANEL
    cr.rectangle(x + pw // 2, y + 10, 1, ph - 20)
    cr.set_source_rgba(*colour("PanelEdge"))
    cr.fill()
    hx, hy, hw, hh = ARP_HEADING
    cr.rectangle(hx + 118, hy + hh / 2, ARPEGGIATOR[2] - 118, 1)
    cr.set_source_rgba(*colour("PanelEdge"))
    cr.fill()
    panel_card(cr, ARPEGGIATOR)
    first, step, width = PROGRAM_CARD
    bx, by, bw, bh = PROGRAM_BANK
    for card in range(4):
        panel_card(cr, (bx + first + card * step, by, width, bh))
    save(surface, "Pictures", FILES[BACKGROUND])


def draw_icon():
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, 64, 64)
    cr = cairo.Context(surface)
    fill_rounded(cr, (2, 2, 60, 60), 12, vertical_gradient(2, 62, rgba(0xFF2A3039), rgba(0xFF15181C)))
    stroke_rounded(cr, (2, 2, 60, 60), 12, colour("Accent"), 2)
    for key in range(5):
        fill_rounded(cr, (11 + key * 8.6, 26, 7.6, 26), 1.5, rgba(0xFFEEF1F4))
    for key in (0, 1, 3):
        fill_rounded(cr, (16 + key * 8.6, 26, 5, 15), 1, rgba(0xFF15181C))
    for pad in range(3):
        fill_rounded(cr, (11 + pad * 15, 11, 12, 9), 2,
                     colour("Amber") if pad == 1 else colour("Accent", 0.85))
    save(surface, "Icons", "Application.png")


def draw_cursor(file, copy):
    """A pointer (hot spot at 1, 1) with a dragged sheet; the copy cursor adds a plus sign."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, 32, 32)
    cr = cairo.Context(surface)
    cr.move_to(1, 1)
    for px, py in ((1, 17), (5, 13), (8, 20), (11, 19), (8, 12), (13, 12)):
        cr.line_to(px, py)
    cr.close_path()
    cr.set_source_rgba(1, 1, 1, 1)
    cr.fill_preserve()
    cr.set_source_rgba(0, 0, 0, 1)
    cr.set_line_width(1)
    cr.stroke()
    cr.rectangle(13.5, 17.5, 12, 9)
    cr.set_source_rgba(1, 1, 1, 0.9)
    cr.fill_preserve()
    cr.set_source_rgba(0, 0, 0, 1)
    cr.stroke()
    if copy:
        cr.arc(25, 25, 5.5, 0, 2 * math.pi)
        cr.set_source_rgba(*colour("Accent"))
        cr.fill()
        cr.rectangle(22, 24.25, 6, 1.5)
        cr.rectangle(24.25, 22, 1.5, 6)
        cr.set_source_rgba(1, 1, 1, 1)
        cr.fill()
    save(surface, "Cursors", file)


# ---------------------------------------------------------------------------
# The skin document.

class Skin:
    def __init__(self):
        self.colorizers = []
        self.parts = []
        self.looks = []
        self.look_lists = []
        self.defined_parts = set()
        self.defined_looks = set()

    # Drawing material --------------------------------------------------------

    def colorizer(self, name, argb):
        self.colorizers.append(f'<Colorizer Name="{name}" ColorType="SolidFill" Color="0x{argb:08X}"/>')

    def colour_part(self, name, colorizer):
        self.parts.append(f'<Part Name="{name}" Width="1" Height="1" ResizeType="Stretch" '
                          f'ColorizerName="{colorizer}"/>')
        self.defined_parts.add(name)

    def picture_part(self, name, atlas, resize="Stretch"):
        file, x, y, w, h = ATLAS[atlas]
        self.parts.append(f'<Part Name="{name}" Width="{w}" Height="{h}" ResizeType="{resize}" '
                          f'ImageFile={quoteattr(file)} ImageLocX="{x}" ImageLocY="{y}"/>')
        self.defined_parts.add(name)

    def look(self, name, client, offsets=(0, 0, 0, 0), non_client=(), text=None):
        assert client in self.defined_parts, client
        lines = [f'<Look Name="{name}">',
                 f'  <ClientPart Name="{client}" OffsetLeft="{offsets[0]}" OffsetTop="{offsets[1]}" '
                 f'OffsetRight="{offsets[2]}" OffsetBottom="{offsets[3]}"/>']
        if non_client:
            lines.append('  <NonClientParts>')
            for part, attributes in non_client:
                assert part in self.defined_parts, part
                extra = "".join(f' {key}="{value}"' for key, value in attributes.items())
                lines.append(f'    <NonClientPart Name="{part}"{extra}/>')
            lines.append('  </NonClientParts>')
        if text:
            assert text["TextForegroundPart"] in self.defined_parts
            extra = " ".join(f'{key}="{value}"' for key, value in text.items())
            lines.append(f'  <TextProperties {extra}/>')
        lines.append('</Look>')
        self.looks.append("\n".join(lines))
        self.defined_looks.add(name)

    def look_list(self, name, entries):
        for entry in entries:
            assert entry in self.defined_looks, entry
        lines = [f'<LookList Name="{name}" NumLooks="{len(entries)}">']
        lines += [f'  <Look Name="{look}" Index="{index}"/>' for index, look in enumerate(entries)]
        lines.append('</LookList>')
        self.look_lists.append("\n".join(lines))

    # Document ------------------------------------------------------------------

    def document(self, controls):
        def section(tag, items):
            body = "\n".join(indent(item, 6) for item in items)
            return f"    <{tag}>\n{body}\n    </{tag}>"

        tree = "\n".join(indent(control, 8) for control in controls)
        return "\n".join([
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
            '<!-- Generated by scripts/generate-resources.py; edit the script, not this file. -->',
            '<Zavora_Skin_Definitions>',
            '  <Application Name="Kestrane">',
            section("Colorizers", self.colorizers),
            section("Parts", self.parts),
            section("Looks", self.looks),
            section("LookLists", self.look_lists),
            '    <Skins>',
            f'      <Skin Name="Skin1" FontName="Arial" FontSize="9" FontStyle="0">',
            tree,
            '      </Skin>',
            '    </Skins>',
            '  </Application>',
            '</Zavora_Skin_Definitions>',
            ''])


def indent(text_block, spaces):
    pad = " " * spaces
    return "\n".join(pad + line for line in text_block.split("\n"))


def text_box(foreground, left=6, right=-4, h_align=0.0, top=0.15, bottom=0.85, nudge=0):
    """Text placement; nudge moves the line down so that capitals, not the line box, sit centred."""
    return {"TextLeftRel": 0, "TextLeftAbs": left, "TextRightRel": 1, "TextRightAbs": right,
            "TextHAlign": h_align, "TextTopRel": top, "TextTopAbs": nudge, "TextBottomRel": bottom,
            "TextBottomAbs": nudge, "TextVAlign": 0.5, "TextForegroundPart": foreground}


def frame(part, inset=0):
    """Four one-pixel edges of a part, drawn over the client area."""
    return [
        (part, {"OffsetLeft": inset, "OffsetTop": inset, "OffsetRight": -inset, "Height": 1}),
        (part, {"OffsetLeft": inset, "OffsetBottom": -inset, "OffsetRight": -inset, "Height": 1}),
        (part, {"OffsetLeft": inset, "OffsetTop": inset, "OffsetBottom": -inset, "Width": 1}),
        (part, {"OffsetRight": -inset, "OffsetTop": inset, "OffsetBottom": -inset, "Width": 1}),
    ]


def define_material(skin):
    for name, argb in [("Transparent", 0x00FFFFFF), ("AlmostTransparent", 0x01FFFFFF)] + list(PALETTE.items()):
        skin.colorizer(name, argb)
    for name in PALETTE:
        skin.colour_part(f"SolidColor.{name}", name)
    skin.colour_part("SolidColor.White", "Text")
    skin.colour_part("Transparent", "Transparent")
    skin.colour_part("AlmostTransparent", "AlmostTransparent")
    for atlas in ATLAS:
        skin.picture_part(f"Picture.{atlas}", atlas)

    white = "SolidColor.White"
    dim = "SolidColor.TextDim"
    disabled = "SolidColor.TextDisabled"

    # Plain surfaces.
    skin.look("Transparent", "Transparent")
    skin.look("AlmostTransparent", "AlmostTransparent")
    skin.look("Kestrane.MainControl.Body", "SolidColor.Window")
    skin.look("Kestrane.DeviceView.Body", "Picture.Background")
    skin.look("Kestrane.Panel", "Transparent")
    skin.look("Kestrane.CompanyLogo", "Picture.CompanyLogo")
    skin.look("Kestrane.ProductLogo", "Picture.ProductLogo")
    skin.look("Kestrane.ProductImage", "Picture.ProductImage")
    # The About box: an accent strip along the top and a rule between the logos and the texts.
    skin.look("Kestrane.DialogAbout.Body", "SolidColor.Surface", non_client=frame("SolidColor.Border") + [
        ("SolidColor.Accent", {"OffsetLeft": 1, "OffsetTop": 1, "OffsetRight": -1, "Height": 2}),
        ("SolidColor.PanelEdge", {"OffsetLeft": 24, "OffsetTop": 66, "OffsetRight": -24, "Height": 1})])
    skin.look("Kestrane.DialogAbout.Text", "Transparent", text=text_box(white, 0, 0))
    skin.look("Kestrane.Label.Heading", "Transparent", text=text_box("SolidColor.Accent", 0, 0))
    skin.look("Kestrane.Label.Section", "Transparent", text=text_box(dim, 0, 0))
    skin.look("Kestrane.ProgramLabel", "Transparent", text=text_box(white, 0, 0, 0.5))

    # Buttons cut from pictures: program buttons and the arpeggiator switch.
    for label in ("Get", "Send"):
        for state in BUTTON_STATES:
            skin.look(f"Kestrane.Button.{label}.{state}", f"Picture.{label}.{state}")
    for on in ("Off", "On"):
        for state in BUTTON_STATES:
            ink = disabled if state == "Disabled" else white
            skin.look(f"Kestrane.Button.OnOff.{on}.{state}", f"Picture.OnOff.{on}.{state}",
                      text=text_box(ink, 26, -6, 0.5, nudge=1))

    # Text buttons of dialogs: a field with a frame, the accent frame while focused.
    dialog_buttons = {
        "Normal": ("SolidColor.Field", "SolidColor.Border", white),
        "Hover": ("SolidColor.FieldHover", "SolidColor.BorderHover", white),
        "Pressed": ("SolidColor.FieldPressed", "SolidColor.Accent", white),
        "Focused": ("SolidColor.Field", "SolidColor.Accent", white),
        "FocusedHover": ("SolidColor.FieldHover", "SolidColor.Accent", white),
        "FocusedPressed": ("SolidColor.FieldPressed", "SolidColor.Accent", white),
        "Disabled": ("SolidColor.Panel", "SolidColor.PanelEdge", disabled),
    }
    for state, (fill, edge, ink) in dialog_buttons.items():
        skin.look(f"Kestrane.Button.Dialog.{state}", fill, non_client=frame(edge),
                  text=text_box(ink, 4, -4, 0.5, nudge=1))

    # Combo boxes.
    combo_states = {
        "Closed": ("SolidColor.Field", "SolidColor.Border", "Normal"),
        "ClosedFocused": ("SolidColor.Field", "SolidColor.Accent", "Normal"),
        "ClosedHover": ("SolidColor.FieldHover", "SolidColor.BorderHover", "Hover"),
        "ClosedHoverFocused": ("SolidColor.FieldHover", "SolidColor.Accent", "Hover"),
        "OpenFocused": ("SolidColor.FieldHover", "SolidColor.Accent", "Open"),
        "OpenHover": ("SolidColor.FieldHover", "SolidColor.Accent", "Open"),
    }
    for state, (fill, edge, arrow) in combo_states.items():
        strip = ("Picture.Combo." + arrow,
                 {"OffsetRight": -1, "OffsetTop": 1, "OffsetBottom": -1, "Width": 18})
        skin.look(f"Kestrane.ComboBox.{state}", fill, non_client=[strip] + frame(edge),
                  text=text_box(white, 8, -22, nudge=1))
    skin.look("Kestrane.ListBox", "SolidColor.Menu", (1, 1, -1, -1), frame("SolidColor.AccentDim"))
    rows = {"Normal": "SolidColor.Menu", "Hover": "SolidColor.MenuHover", "Pressed": "SolidColor.FieldPressed",
            "Selected": "SolidColor.AccentDim", "SelectedHover": "SolidColor.AccentDimHover",
            "SelectedPressed": "SolidColor.AccentDimPressed"}
    for state, fill in rows.items():
        skin.look(f"Kestrane.ListBoxItem.{state}", fill, text=text_box(white, 8, -4, nudge=1))
    skin.look("Kestrane.ListBoxItem.Disabled", "SolidColor.Menu", text=text_box(disabled, 8, -4, nudge=1))

    # Text boxes of the numeric up-downs, with the step arrows drawn at the right.
    def step_arrows(ink):
        return [("SolidColor.Border", {"OffsetRight": -19, "OffsetTop": 5, "OffsetBottom": -5, "Width": 1}),
                (f"Picture.Step.Up.{ink}", {"OffsetRight": -5, "OffsetTop": 6}),
                (f"Picture.Step.Down.{ink}", {"OffsetRight": -5, "OffsetBottom": -6})]

    text_boxes = {
        "Normal": ("SolidColor.Field", "SolidColor.Border", white, "Normal"),
        "Hover": ("SolidColor.FieldHover", "SolidColor.BorderHover", white, "Normal"),
        "Focused": ("SolidColor.FieldPressed", "SolidColor.Accent", white, "Normal"),
        "FocusedHover": ("SolidColor.FieldPressed", "SolidColor.Accent", white, "Normal"),
        "Disabled": ("SolidColor.Panel", "SolidColor.PanelEdge", disabled, "Disabled"),
    }
    for state, (fill, edge, ink, arrows) in text_boxes.items():
        skin.look(f"Kestrane.TextBox.{state}", fill, non_client=step_arrows(arrows) + frame(edge),
                  text=text_box(ink, 8, -24, nudge=1))
    skin.look("Kestrane.TextBox.Cue", "AlmostTransparent", text=text_box(dim, 8, -24, nudge=1))
    skin.look("Kestrane.TextBox.Selection", "SolidColor.SelectionOverlay", text=text_box(white, 8, -24, nudge=1))
    skin.look("Kestrane.NumericUpDown.Button.Hover", "SolidColor.HoverOverlay")
    skin.look("Kestrane.NumericUpDown.Button.Pressed", "SolidColor.PressedOverlay")

    # Scroll bars.
    for arrow in ARROWS:
        for state in SCROLL_STATES:
            skin.look(f"CE.Scroll.{arrow}.{state}", f"Picture.Arrow.{arrow}.{state}")
    for state, fill in (("Normal", "SolidColor.BorderHover"), ("Hover", "SolidColor.TextDim"),
                        ("Pressed", "SolidColor.Accent"), ("Disabled", "SolidColor.Border")):
        skin.look(f"CE.ScrollV.Thumb.{state}", fill, (3, 1, -3, -1))
        skin.look(f"CE.ScrollH.Thumb.{state}", fill, (1, 3, -1, -3))
    for state, fill in (("Normal", "SolidColor.Surface"), ("Clicked", "SolidColor.FieldPressed"),
                        ("Disabled", "SolidColor.Panel")):
        skin.look(f"CE.Scroll.Channel.{state}", fill)
    skin.look("CE.Corner", "SolidColor.Surface")

    # Menus.
    # The bar's client area stops above its bottom line, so the titles never cover it.
    skin.look("CE.MenuBar", "SolidColor.Surface", (0, 0, 0, -1),
              non_client=[("SolidColor.PanelEdge", {"OffsetLeft": 0, "OffsetRight": 0, "OffsetBottom": 0,
                                                    "Height": 1})])
    title = text_box(white, 10, -10, 0.5)
    skin.look("CE.MainMenu.MenuItem.Normal", "SolidColor.Surface", text=title)
    skin.look("CE.MainMenu.MenuItem.Hover", "SolidColor.FieldHover", text=title)
    skin.look("CE.MainMenu.MenuItem.Open", "SolidColor.AccentDim", text=title)
    skin.look("CE.MainMenu.MenuItem.Disabled", "SolidColor.Surface", text=text_box(disabled, 10, -10, 0.5))
    skin.look("CE.MainMenu", "SolidColor.Menu", (1, 1, -1, -1), frame("SolidColor.Border"))
    menu_rows = {
        "Unselected": ("SolidColor.Menu", white, None),
        "UnselectedHover": ("SolidColor.MenuHover", white, None),
        "UnselectedPressed": ("SolidColor.FieldPressed", white, None),
        "UnselectedSubmenu": ("SolidColor.Menu", white, "Normal"),
        "UnselectedSubmenuHover": ("SolidColor.MenuHover", white, "Normal"),
        "UnselectedSubmenuPressed": ("SolidColor.FieldPressed", white, "Normal"),
        "UnselectedDisabled": ("SolidColor.Menu", disabled, None),
        "Selected": ("SolidColor.AccentDim", white, None),
        "SelectedHover": ("SolidColor.AccentDimHover", white, None),
        "SelectedPressed": ("SolidColor.AccentDimPressed", white, None),
        "SelectedSubmenu": ("SolidColor.AccentDim", white, "Selected"),
        "SelectedSubmenuHover": ("SolidColor.AccentDimHover", white, "Selected"),
        "SelectedSubmenuPressed": ("SolidColor.AccentDimPressed", white, "Selected"),
    }
    for state, (fill, ink, arrow) in menu_rows.items():
        marks = [(f"Picture.Submenu.{arrow}", {"OffsetRight": -8})] if arrow else []
        # The label's margins stay inside the room the menu measures beside its texts: 19 pixels
        # before the label, 15 after the hot-key text and 20 between them.
        skin.look(f"CE.MenuItem.{state}", fill, non_client=marks, text=text_box(ink, 24, -28, 0.0, 0.1, 0.9))
    skin.look("CE.MenuItem.Separator", "SolidColor.Menu",
              non_client=[("SolidColor.Border", {"OffsetLeft": 8, "OffsetRight": -8, "Height": 1})])
    skin.look("CE.MenuItem.Check.Unselect", "Picture.Check.Unselect")
    skin.look("CE.MenuItem.Check.Select", "Picture.Check.Select")
    skin.look("CE.Text.CenterRight", "Transparent", text=text_box(dim, 0, 0, 1.0))
    skin.look("ToolTip", "SolidColor.ToolTip", non_client=frame("SolidColor.Black"),
              text=text_box("SolidColor.TextDark", 2, -2, 0.0, 0.0, 1.0) | {"TextTopAbs": 2,
                                                                            "TextBottomAbs": -2})

    # Look lists. Buttons and rows have 14 states: 0-6 off, 7-13 on (the same looks where
    # a control has no on state).
    def fourteen(prefix):
        return [f"{prefix}.{state}" for state in BUTTON_STATES] * 2

    def scroll_button(arrow):
        normal, hover, pressed, disabled_look = (f"CE.Scroll.{arrow}.{s}" for s in SCROLL_STATES)
        return [normal, hover, pressed, normal, hover, pressed, disabled_look] * 2

    skin.look_list("Transparent.1", ["Transparent"])
    skin.look_list("Transparent.14", ["Transparent"] * 14)
    skin.look_list("Kestrane.MainControl.Body", ["Kestrane.MainControl.Body"])
    skin.look_list("Kestrane.DeviceView.Body", ["Kestrane.DeviceView.Body"])
    skin.look_list("Kestrane.Panel", ["Kestrane.Panel"])
    for name in ("CompanyLogo", "ProductLogo", "ProductImage", "DialogAbout.Body", "DialogAbout.Text",
                 "Label.Heading", "Label.Section", "ProgramLabel"):
        skin.look_list(f"Kestrane.{name}", [f"Kestrane.{name}"])
    skin.look_list("Kestrane.Button.GetProgram", fourteen("Kestrane.Button.Get"))
    skin.look_list("Kestrane.Button.SendProgram", fourteen("Kestrane.Button.Send"))
    skin.look_list("Kestrane.Button.Dialog", fourteen("Kestrane.Button.Dialog"))
    skin.look_list("Kestrane.Button.OnOff", [f"Kestrane.Button.OnOff.{on}.{state}" for on in ("Off", "On")
                                             for state in BUTTON_STATES])
    skin.look_list("Kestrane.ComboBox.Dark", [f"Kestrane.ComboBox.{state}" for state in combo_states] +
                   ["Kestrane.ComboBox.Closed"])
    skin.look_list("Kestrane.ListBox", ["Kestrane.ListBox"])
    item = "Kestrane.ListBoxItem"
    plain = [f"{item}.Normal", f"{item}.Hover", f"{item}.Pressed"]
    selected = [f"{item}.Selected", f"{item}.SelectedHover", f"{item}.SelectedPressed"]
    skin.look_list("Kestrane.ListBoxItem", plain * 2 + [f"{item}.Disabled"] + selected * 2 +
                   [f"{item}.Disabled"])
    tb = "Kestrane.TextBox"
    skin.look_list("Kestrane.TextBox", [f"{tb}.Normal", f"{tb}.Hover", f"{tb}.Normal", f"{tb}.Focused",
                                        f"{tb}.FocusedHover", f"{tb}.FocusedHover", f"{tb}.Disabled",
                                        f"{tb}.Normal", f"{tb}.Hover", f"{tb}.Cue", f"{tb}.Selection",
                                        f"{tb}.Selection", f"{tb}.Focused", f"{tb}.Disabled"])
    up_down = ["AlmostTransparent", "Kestrane.NumericUpDown.Button.Hover", "Kestrane.NumericUpDown.Button.Pressed"]
    skin.look_list("Kestrane.NumericUpDown.Button", (up_down * 2 + ["AlmostTransparent"]) * 2)
    for axis, dec, inc in (("H", "Left", "Right"), ("V", "Up", "Down")):
        skin.look_list(f"CE.Scroll{axis}.Dec", scroll_button(dec))
        skin.look_list(f"CE.Scroll{axis}.Inc", scroll_button(inc))
        skin.look_list(f"CE.Scroll{axis}.Channel", [f"CE.Scroll.Channel.{s}" for s in ("Normal", "Clicked",
                                                                                       "Disabled")])
        thumb = [f"CE.Scroll{axis}.Thumb.{s}" for s in SCROLL_STATES]
        skin.look_list(f"CE.Scroll{axis}.Thumb", (thumb[:3] * 2 + thumb[3:]) * 2)
    skin.look_list("CE.Corner", ["CE.Corner"])
    skin.look_list("CE.MenuBar", ["CE.MenuBar"])
    skin.look_list("CE.MainMenu.MenuItem", [f"CE.MainMenu.MenuItem.{s}" for s in ("Normal", "Hover", "Open",
                                                                                  "Disabled")])
    skin.look_list("CE.MainMenu", ["CE.MainMenu"])
    skin.look_list("CE.MenuItem", [f"CE.MenuItem.{state}" for state in menu_rows] + ["CE.MenuItem.Separator"])
    skin.look_list("CE.MenuItem.Check", ["Transparent"] * 7 + ["CE.MenuItem.Check.Unselect"] +
                   ["CE.MenuItem.Check.Select"] * 6)
    skin.look_list("CE.Text.CenterRight", ["CE.Text.CenterRight"])
    skin.look_list("ToolTip", ["ToolTip"])


# The control tree --------------------------------------------------------------

def control(name, cls, look_list, layout, children=(), skin=None, params=(), font=None):
    attributes = {"Class": cls, "Name": name}
    attributes.update(layout)
    for axis in "XY":
        # A size without its own offset would take the descriptor's default (16 by 40 pixels)
        # on top of the reference it names.
        if attributes.get(f"{axis}SizeToControl", "Self") != "Self":
            attributes.setdefault(f"{axis}SizeAbs", 0)
    if font:
        attributes.update(font)
    head = "<SubControl " + " ".join(f"{key}={quoteattr(str(value))}" for key, value in attributes.items()) + ">"
    lines = [head]
    if params:
        lines.append("  <CreateParamList>")
        lines += [f'    <CreateParam ID="{param}" Type="Boolean">True</CreateParam>' for param in params]
        lines.append("  </CreateParamList>")
    skin_tag = f'<Skin Name="{skin or look_list}" LookList="{look_list}"'
    if children:
        lines.append(f"  {skin_tag}>")
        lines += [indent(child, 4) for child in children]
        lines.append("  </Skin>")
    else:
        lines.append(f"  {skin_tag}/>")
    lines.append("</SubControl>")
    return "\n".join(lines)


def at(x, y, w, h, reference="Client"):
    """A fixed rectangle in the parent's client area (or relative to the parent)."""
    return {"XPositionToControl": reference, "XPositionAbs": x, "YPositionToControl": reference,
            "YPositionAbs": y, "XSizeToControl": "Self", "XSizeAbs": w, "YSizeToControl": "Self", "YSizeAbs": h}


def fill_client(y=0):
    # Below a strip of height y, the rest of the client area: a size relative to the client names
    # its far edge, so the control ends at the client's bottom.
    return {"XPositionToControl": "Client", "XPositionAbs": 0, "YPositionToControl": "Client", "YPositionAbs": y,
            "XSizeToControl": "Client", "XSizeRel": 1, "YSizeToControl": "Client", "YSizeRel": 1}


BOLD_SMALL = {"FontName": "Arial", "FontSize": 8, "FontStyle": 1}
BOLD = {"FontName": "Arial", "FontSize": 9, "FontStyle": 1}
HEADING = {"FontName": "Arial", "FontSize": 10, "FontStyle": 1}


def scroll_bar(name, vertical):
    """A bar docked to the parent's right or bottom edge, as thick as the corner."""
    axis = "V" if vertical else "H"
    docked = {"XIsDocked": "True", "YIsDocked": "True"}
    if vertical:
        layout = {"XPositionToControl": "Parent", "XPositionRel": 1, "XPlacementAnchor": 1,
                  "XSizeToControl": "corner", "XSizeRel": 0,
                  "YPositionToControl": "Parent", "YPositionRel": 0, "YSizeToControl": "corner", "YSizeRel": 0}
        dec = at(0, 0, 0, SCROLL_THICKNESS) | {"XSizeToControl": "Parent", "XSizeRel": 1}
        inc = {"XPositionToControl": "Parent", "XPositionRel": 0, "XSizeToControl": "Parent", "XSizeRel": 1,
               "YPositionToControl": "Parent", "YPositionRel": 1, "YPlacementAnchor": 1,
               "YSizeToControl": "Self", "YSizeAbs": SCROLL_THICKNESS}
        channel = {"XPositionToControl": "Parent", "XPositionRel": 0, "XSizeToControl": "Parent", "XSizeRel": 1,
                   "YPositionToControl": "dec", "YPositionRel": 1, "YSizeToControl": "inc", "YSizeRel": 0}
        thumb = at(0, 0, 0, 20) | {"XSizeToControl": "Parent", "XSizeRel": 1}
    else:
        layout = {"YPositionToControl": "Parent", "YPositionRel": 1, "YPlacementAnchor": 1,
                  "YSizeToControl": "corner", "YSizeRel": 0,
                  "XPositionToControl": "Parent", "XPositionRel": 0, "XSizeToControl": "corner", "XSizeRel": 0}
        dec = at(0, 0, SCROLL_THICKNESS, 0) | {"YSizeToControl": "Parent", "YSizeRel": 1}
        inc = {"YPositionToControl": "Parent", "YPositionRel": 0, "YSizeToControl": "Parent", "YSizeRel": 1,
               "XPositionToControl": "Parent", "XPositionRel": 1, "XPlacementAnchor": 1,
               "XSizeToControl": "Self", "XSizeAbs": SCROLL_THICKNESS}
        channel = {"YPositionToControl": "Parent", "YPositionRel": 0, "YSizeToControl": "Parent", "YSizeRel": 1,
                   "XPositionToControl": "dec", "XPositionRel": 1, "XSizeToControl": "inc", "XSizeRel": 0}
        thumb = at(0, 0, 20, 0) | {"YSizeToControl": "Parent", "YSizeRel": 1}
    thumb_control = control("thumb", "Framework.Button", f"CE.Scroll{axis}.Thumb", thumb)
    return control(name, "Framework.ScrollBar", "Transparent.1", layout | docked, [
        control("dec", "Framework.Button", f"CE.Scroll{axis}.Dec", dec),
        control("inc", "Framework.Button", f"CE.Scroll{axis}.Inc", inc),
        control("channel", "Framework.ScrollChannel", f"CE.Scroll{axis}.Channel", channel, [thumb_control]),
    ])


def corner(cls="Framework.Label", height=SCROLL_THICKNESS):
    """The filler between the bars; its size is the bars' thickness (0 height: no horizontal bar)."""
    return control("corner", cls, "CE.Corner", {
        "XPositionToControl": "Parent", "XPositionRel": 1, "XPlacementAnchor": 1,
        "YPositionToControl": "Parent", "YPositionRel": 1, "YPlacementAnchor": 1,
        "XSizeToControl": "Self", "XSizeAbs": SCROLL_THICKNESS, "YSizeToControl": "Self",
        "YSizeAbs": height, "XIsDocked": "True", "YIsDocked": "True"}, params=["NOT_FOCUSABLE"])


def popup_menu(name, layout):
    centred = {"YPositionToControl": "Parent", "YPositionRel": 0.5, "YPlacementAnchor": 0.5}
    hot_key = control("hotKeyLabel", "Framework.Label", "CE.Text.CenterRight", {
        "XPositionToControl": "Parent", "XPositionRel": 1, "XPositionAbs": -15, "XPlacementAnchor": 1,
        "XSizeToControl": "Self", "XSizeAbs": 0, "TextOverflowXType": "Expand",
        "YSizeToControl": "Parent", "YSizeRel": 1} | centred, params=["NOT_FOCUSABLE", "USE_PARENT_TOOLTIP"])
    check = control("checkBox", "Framework.Button", "CE.MenuItem.Check", {
        "XPositionToControl": "Parent", "XPositionAbs": 3, "XSizeToControl": "Self", "XSizeAbs": 16,
        "YSizeToControl": "Self", "YSizeAbs": 16} | centred,
        params=["NOT_FOCUSABLE", "USE_PARENT_TOOLTIP", "AUTO_VALUE_SET"])
    item = control("templateItem", "Framework.MenuItem", "CE.MenuItem", {
        "XPositionToControl": "Client", "XPositionAbs": 0, "XSizeToControl": "Client", "XSizeRel": 1,
        "TextOverflowXType": "Expand",
        "YPositionToControl": "Client", "YPositionAbs": 0, "YSizeToControl": "Self", "YSizeAbs": 8,
        "YIsDocked": "True", "TextOverflowYType": "Expand"}, [hot_key, check], params=["NOT_FOCUSABLE"])
    return control(name, "Framework.PopupMenu", "CE.MainMenu", layout | {"ClipToParent": "False", "Z_Order": 9998},
                   [scroll_bar("hBar", False), scroll_bar("vBar", True), corner(), item])


def label(name, look_list, rect, font=BOLD_SMALL):
    return control(name, "Framework.Label", look_list, at(*rect), params=["NOT_FOCUSABLE"], font=font)


def combo_box(name, rect):
    row = control("templateItem", "Framework.ListBoxItem", "Kestrane.ListBoxItem", {
        "XPositionToControl": "Client", "XPositionAbs": 0, "XSizeToControl": "Client", "XSizeRel": 1,
        "YPositionToControl": "Client", "YPositionAbs": 0, "YSizeToControl": "Self", "YSizeAbs": 18,
        "YMinSizeToControl": "Self", "YMinSizeAbs": 18}, params=["NOT_FOCUSABLE"])
    list_box = control("listBox", "Framework.ListBox", "Kestrane.ListBox", {
        "IsVisible": "False", "ClipToParent": "False", "Z_Order": 9997,
        "XPositionToControl": "Parent", "XPositionRel": 0, "YPositionToControl": "Parent", "YPositionRel": 1,
        "XSizeToControl": "Parent", "XSizeRel": 1, "YSizeToControl": "Self", "YSizeAbs": 80,
        "XMinSizeToControl": "Self", "XMinSizeAbs": 0, "YMinSizeToControl": "Self", "YMinSizeAbs": 0},
        [scroll_bar("vBar", True), corner("Kestrane.MainControl.DeviceView.ControllerBody", 0), row])
    return control(name, "Framework.ComboBox", "Kestrane.ComboBox.Dark", at(*rect), [list_box],
                   skin="Kestrane.ComboBox")


def numeric_up_down(name, rect):
    x, y, w, h = rect
    right = {"XPositionToControl": "Parent", "XPositionRel": 1, "XPositionAbs": -1, "XPlacementAnchor": 1,
             "XSizeToControl": "Self", "XSizeAbs": UPDOWN_BUTTON_WIDTH}
    up = right | {"YPositionToControl": "Parent", "YPositionAbs": 1, "YSizeToControl": "Parent", "YSizeRel": 0.5}
    down = right | {"YPositionToControl": "Parent", "YPositionRel": 0.5, "YSizeToControl": "Parent",
                    "YSizeRel": 1, "YSizeAbs": -1}
    thumbs = [control(thumb, "Framework.Button", "Transparent.14", at(0, 0, 0, 0), params=["NOT_FOCUSABLE"])
              for thumb in ("thumbEnd", "thumbStart")]
    return control(name, "Framework.NumericUpDown", "Transparent.1", at(*rect), [
        control("textBox", "Framework.TextBox", "Kestrane.TextBox", fill_client(), font=BOLD),
        control("buttonDown", "Framework.Button", "Kestrane.NumericUpDown.Button", down, params=["NOT_FOCUSABLE"]),
        control("buttonUp", "Framework.Button", "Kestrane.NumericUpDown.Button", up, params=["NOT_FOCUSABLE"]),
        control("slider1", "Framework.Slider", "Transparent.1", at(0, 0, 0, 0), thumbs, params=["NOT_FOCUSABLE"]),
    ], skin="Kestrane.NumericUpDown.Body")


def arpeggiator():
    first, step, width = ARP_COLUMN
    top_row = [("arpModeLabel", "arpModeComboBox"), ("arpOctaveLabel", "arpOctaveComboBox"),
               ("arpLatchLabel", "arpLatchComboBox"),
               ("noteRepeatTimeDivLabel", "noteRepeatTimeDivisionComboBox"),
               ("noteRepeatClockLabel", "noteRepeatClockComboBox"), ("tapTempoLabel", "tapTempComoBox")]
    children = []
    for column, (label_name, combo_name) in enumerate(top_row):
        x = first + column * step
        children.append(label(label_name, "Kestrane.Label.Section", (x, 10, width, 16)))
        children.append(combo_box(combo_name, (x, 28, width, COMBO_HEIGHT)))
    children.append(control("arpEnabledButton", "Framework.Button", "Kestrane.Button.OnOff",
                            at(first, 78, *ONOFF_BUTTON), font=BOLD))
    children.append(label("tempoLabel", "Kestrane.Label.Section", (first + step, 83, 52, 16)))
    children.append(numeric_up_down("tempoNumericUpDown", (first + step + 52, 78, 80, COMBO_HEIGHT)))
    return control("arpeggiator", "Kestrane.Arpeggiator", "Kestrane.Panel", at(*ARPEGGIATOR), children)


def program_bank():
    first, step, width = PROGRAM_CARD
    children = []
    for index in range(4):
        x = first + index * step
        children.append(label(f"program{index + 1}Label", "Kestrane.ProgramLabel", (x, 6, width, 20)))
        children.append(control(f"getProgram{index + 1}", "Framework.Button", "Kestrane.Button.GetProgram",
                                at(x + 5, 32, *PROGRAM_BUTTON)))
        children.append(control(f"sendProgram{index + 1}", "Framework.Button", "Kestrane.Button.SendProgram",
                                at(x + width - 5 - PROGRAM_BUTTON[0], 32, *PROGRAM_BUTTON)))
    return control("programBankPanel", "Kestrane.ProgramBankPanel", "Kestrane.Panel", at(*PROGRAM_BANK), children)


def edit_panels():
    midi = control("midiChannel", "Kestrane.MidiChannel", "Kestrane.Panel", at(*MIDI_CHANNEL), [
        label("midiChannelLabel", "Kestrane.Label.Section", (16, 18, 130, 20)),
        combo_box("midiChannelComboBox", (MIDI_CHANNEL[2] - 16 - 160, 15, 160, COMBO_HEIGHT)),
    ])
    half = TRANSPOSE_PANEL[2] // 2

    def one_value(name, cls, label_name, up_down_name, x):
        return control(name, cls, "Kestrane.Panel", at(x, 0, half, TRANSPOSE_PANEL[3]), [
            label(label_name, "Kestrane.Label.Section", (16, 18, 80, 20)),
            numeric_up_down(up_down_name, (half - 16 - 66, 15, 66, COMBO_HEIGHT)),
        ])

    transpose = control("transposePanel", "Kestrane.TransposePanel", "Kestrane.Panel", at(*TRANSPOSE_PANEL), [
        one_value("octave", "Kestrane.Octave", "octaveLabel", "octaveNumericUpDown", 0),
        one_value("transpose", "Kestrane.Transpose", "transposeLabel", "transposeNumericUpDown", half),
    ])
    return midi, transpose


def device_view():
    midi, transpose = edit_panels()
    product = {"XPositionToControl": "Client", "XPositionRel": 1, "XPositionAbs": -24, "XPlacementAnchor": 1,
               "YPositionToControl": "Client", "YPositionAbs": PRODUCT_LABEL[1], "XSizeToControl": "Self",
               "XSizeAbs": PRODUCT_LABEL[2], "YSizeToControl": "Self", "YSizeAbs": PRODUCT_LABEL[3]}
    # In reading order, top left to bottom right: the focus follows the children's order on Tab.
    return control("viewDevice", "Kestrane.MainControl.DeviceView", "Kestrane.DeviceView.Body",
                   fill_client(MENU_HEIGHT), [
        label("companyLabel", "Kestrane.CompanyLogo", COMPANY_LABEL),
        control("productLabel", "Framework.Label", "Kestrane.ProductLogo", product, params=["NOT_FOCUSABLE"]),
        label("productImage", "Kestrane.ProductImage", PRODUCT_IMAGE),
        midi,
        transpose,
        label("arpeggiatorLabel", "Kestrane.Label.Heading", ARP_HEADING, HEADING),
        arpeggiator(),
        program_bank(),
    ])


def main_control():
    menu_bar = control("mainMenu", "Framework.MainMenu", "CE.MenuBar", {
        "XPositionToControl": "Client", "XPositionAbs": 0, "YPositionToControl": "Client", "YPositionAbs": 0,
        "XSizeToControl": "Client", "XSizeRel": 1, "YSizeToControl": "Self", "YSizeAbs": MENU_HEIGHT}, [
        control("templateMenu", "Framework.ComboMenu", "CE.MainMenu.MenuItem", {
            "XPositionToControl": "Client", "XPositionAbs": 0, "XSizeToControl": "Self", "XSizeAbs": 0,
            "XMinSizeToControl": "Self", "XMinSizeAbs": 44, "TextOverflowXType": "Expand",
            "YPositionToControl": "Parent", "YPositionRel": 0.5, "YPlacementAnchor": 0.5,
            "YSizeToControl": "Self", "YSizeAbs": MENU_HEIGHT}, [
            popup_menu("popupMenu", {"IsVisible": "False", "XPositionToControl": "Parent", "XPositionRel": 0,
                                     "XPositionAbs": 0, "YPositionToControl": "Parent", "YPositionRel": 1,
                                     "XSizeToControl": "Self", "XSizeAbs": 70, "YSizeToControl": "Self",
                                     "YSizeAbs": 71}),
        ]),
    ])
    width, height = MAIN_SIZE
    # The window opens at its saved place, else at the screen's corner; equal minimum
    # and maximum sizes make it a fixed-size window.
    fixed = {"XMinSizeToControl": "Self", "XMinSizeAbs": width, "XMaxSizeToControl": "Self", "XMaxSizeAbs": width,
             "YMinSizeToControl": "Self", "YMinSizeAbs": height, "YMaxSizeToControl": "Self",
             "YMaxSizeAbs": height}
    return control("mainControl", "Kestrane.MainControl", "Kestrane.MainControl.Body",
                   at(0, 0, width, height) | fixed, [menu_bar, device_view()])


def about_dialog():
    width, height = ABOUT_SIZE
    centred = {"XPositionToControl": "Client", "XPositionRel": 0.5, "XPlacementAnchor": 0.5,
               "YPositionToControl": "Client", "YPositionRel": 0.5, "YPlacementAnchor": 0.5,
               "XSizeToControl": "Self", "XSizeAbs": width, "YSizeToControl": "Self", "YSizeAbs": height}
    ok_width, ok_height = DIALOG_BUTTON
    return control("dialogAbout", "Kestrane.DialogAbout", "Kestrane.DialogAbout.Body", centred, [
        label("labelCopyright", "Kestrane.DialogAbout.Text", (24, 100, 332, 20), None),
        label("companyLogo", "Kestrane.CompanyLogo", (24, 20, *COMPANY_LABEL[2:])),
        control("productLogo", "Framework.Label", "Kestrane.ProductLogo",
                at(width - 24 - 200, 20, 200, 36), params=["NOT_FOCUSABLE"]),
        label("labelProduct", "Kestrane.DialogAbout.Text", (24, 74, 332, 24), BOLD),
        control("buttonOK", "Framework.Button", "Kestrane.Button.Dialog",
                at(width - 24 - ok_width, height - 16 - ok_height, ok_width, ok_height), font=BOLD),
    ])


def tool_tip():
    layout = at(0, 0, 0, 0) | {"TextOverflowXType": "Expand", "TextOverflowYType": "Expand",
                               "Z_Order": 9999, "ClipToParent": "False", "TabStop": -1}
    return control("toolTip", "Framework.ToolTip", "ToolTip", layout)


def write_skin():
    skin = Skin()
    define_material(skin)
    controls = [popup_menu("contextMenu", at(0, 0, 50, 50)), tool_tip(), about_dialog(), main_control()]
    with open(os.path.join(ROOT, "Skins", "Skins.xml"), "w", encoding="utf-8") as out:
        out.write(skin.document(controls))


def main():
    draw_ce()
    draw_combo()
    draw_onoff()
    draw_assets()
    draw_background()
    draw_icon()
    draw_cursor("DropMove.png", False)
    draw_cursor("DropCopy.png", True)
    write_skin()


if __name__ == "__main__":
    main()
