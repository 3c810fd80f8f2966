#!/usr/bin/env python3
"""Extends a backdrop SVG beyond the 2:3 area the scenes are laid out in, in place.

Phones from 3:4 to 9:21 show up to 7.5 world units across and 15.6 up around that area, so a
backdrop drawn for 7 x 10.4 units needs more picture at every edge. This draws it: the picture is
kept as it was, in the middle, and each new band beyond an edge continues it: `mirror` shows the
picture as seen in that edge (a wall with its pattern goes on up), `stretch` draws the edge's last
few pixels on across the band (a plain floor or counter front goes on down, with nothing upside
down in it). A pale wash that deepens away from the edge softens the bands, so the part a child
looks at stays the liveliest. The middle of the picture
stays its middle, so sprites with a middle pivot stand where they stood.

  tools/art/extend_backdrop.py FILE.svg [--width PX] [--height PX] [--top mirror|stretch]
                               [--bottom mirror|stretch]

Running it again on an extended file does nothing (the file says it is extended).
"""
import argparse
import re
import sys

MARK = "<!-- extended beyond the layout area by tools/art/extend_backdrop.py -->"


def main() -> int:
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("svg")
    p.add_argument("--width", type=int, default=780, help="new width in px (100 px a unit)")
    p.add_argument("--height", type=int, default=1580, help="new height in px")
    p.add_argument("--wash", default="#ffffff", help="colour of the wash over the new bands")
    p.add_argument("--top", choices=["mirror", "stretch"], default="mirror")
    p.add_argument("--bottom", choices=["mirror", "stretch"], default="mirror")
    a = p.parse_args()

    text = open(a.svg, encoding="utf-8").read()
    if MARK in text:
        return 0
    m = re.search(r"<svg\b[^>]*>", text)
    if not m:
        sys.exit(f"{a.svg}: no <svg> element")
    head = m.group(0)
    w = int(re.search(r'\bwidth="(\d+)"', head).group(1))
    h = int(re.search(r'\bheight="(\d+)"', head).group(1))
    if a.width < w or a.height < h:
        sys.exit(f"{a.svg}: {w} x {h} is already larger than {a.width} x {a.height}")
    body_end = text.rindex("</svg>")
    body = text[m.end():body_end]
    sx = (a.width - w) // 2
    sy = (a.height - h) // 2
    W, H = w + 2 * sx, h + 2 * sy

    new_head = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{W}" height="{H}" viewBox="{-sx} {-sy} {W} {H}">')
    # Bands: top and bottom over the picture's width, then left and right over the full height
    # (so the corners continue the top and bottom bands).
    out = [new_head, "  " + MARK, '  <g id="xb-picture">' + body + "  </g>"]
    out.append("  <defs>")
    out.append(f'    <clipPath id="xb-top"><rect x="0" y="{-sy}" width="{w}" height="{sy}"/></clipPath>')
    out.append(f'    <clipPath id="xb-bottom"><rect x="0" y="{h}" width="{w}" height="{sy}"/></clipPath>')
    out.append(f'    <clipPath id="xb-left"><rect x="{-sx}" y="{-sy}" width="{sx}" height="{H}"/></clipPath>')
    out.append(f'    <clipPath id="xb-right"><rect x="{w}" y="{-sy}" width="{sx}" height="{H}"/></clipPath>')
    out.append(f'    <linearGradient id="xb-wash-up" x1="0" y1="1" x2="0" y2="0">'
               f'<stop offset="0" stop-color="{a.wash}" stop-opacity="0.15"/>'
               f'<stop offset="1" stop-color="{a.wash}" stop-opacity="0.45"/></linearGradient>')
    out.append(f'    <linearGradient id="xb-wash-down" x1="0" y1="0" x2="0" y2="1">'
               f'<stop offset="0" stop-color="{a.wash}" stop-opacity="0.15"/>'
               f'<stop offset="1" stop-color="{a.wash}" stop-opacity="0.45"/></linearGradient>')
    out.append("  </defs>")
    out.append('  <g id="xb-tall">')
    out.append('    <use xlink:href="#xb-picture"/>')
    # The strip a stretched band is drawn from, in px of the picture's edge.
    strip = 6
    k = sy / strip
    top = ("matrix(1 0 0 -1 0 0)" if a.top == "mirror" else f"matrix(1 0 0 {k} 0 {-sy})")
    bottom = (f"matrix(1 0 0 -1 0 {2 * h})" if a.bottom == "mirror"
              else f"matrix(1 0 0 {k} 0 {h - k * (h - strip)})")
    if a.top == "stretch":
        out.append(f'    <clipPath id="xb-top-strip"><rect x="0" y="0" width="{w}" height="{strip}"/></clipPath>')
    if a.bottom == "stretch":
        out.append(f'    <clipPath id="xb-bottom-strip"><rect x="0" y="{h - strip}" width="{w}" height="{strip}"/></clipPath>')
    def band(clip, transform, strip_clip, wash_y, wash):
        inner = '<use xlink:href="#xb-picture"/>'
        if strip_clip:
            inner = f'<g clip-path="url(#{strip_clip})">{inner}</g>'
        return (f'    <g clip-path="url(#{clip})"><g transform="{transform}">{inner}</g>'
                f'<rect x="0" y="{wash_y}" width="{w}" height="{sy}" fill="url(#{wash})"/></g>')
    out.append(band("xb-top", top, "xb-top-strip" if a.top == "stretch" else None, -sy,
                    "xb-wash-up"))
    out.append(band("xb-bottom", bottom, "xb-bottom-strip" if a.bottom == "stretch" else None, h,
                    "xb-wash-down"))
    out.append("  </g>")
    if sx > 0:
        out.append(f'  <g clip-path="url(#xb-left)"><use xlink:href="#xb-tall" transform="matrix(-1 0 0 1 0 0)"/></g>')
        out.append(f'  <g clip-path="url(#xb-right)"><use xlink:href="#xb-tall" transform="matrix(-1 0 0 1 {2 * w} 0)"/></g>')
    out.append("</svg>")
    # The picture's own comment (what it is, where things stand) stays at the top of the body.
    open(a.svg, "w", encoding="utf-8").write("\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
