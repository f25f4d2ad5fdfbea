#!/usr/bin/env python3
"""Lists the characters the page's fonts must hold, so the fonts packed with the page can be cut down to them.

Writes two files: the UI font's text (every character of the three language files, every non-ASCII character of
the string literals in the code, and printable ASCII) and the emoji font's code points (the U'\\U...' and U'\\u...'
characters of the code, and the emoji of the language files), as pyftsubset reads them.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
ui_out, emoji_out = pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])

ui = set(chr(c) for c in range(0x20, 0x7F))
emoji = set()
for f in sorted((root / "assets" / "lang").glob("*.txt")):
    ui.update(f.read_text(encoding="utf-8"))
escape = re.compile(r"\\U([0-9A-Fa-f]{8})|\\u([0-9A-Fa-f]{4})")
for folder in ("game", "toolkit", "engine"):
    for f in sorted((root / folder).rglob("*.cpp")) + sorted((root / folder).rglob("*.h")):
        text = f.read_text(encoding="utf-8", errors="replace")
        ui.update(ch for ch in text if ord(ch) > 0x7F)
        for m in escape.finditer(text):
            emoji.add(int(m.group(1) or m.group(2), 16))
for ch in list(ui):
    if 0x2190 <= ord(ch) <= 0x2BFF or ord(ch) >= 0x1F000:
        emoji.add(ord(ch))  # arrows, symbols and pictographs: the colour font draws them
ui.discard("\n")
ui.discard("\r")
ui_out.write_text("".join(sorted(ui)), encoding="utf-8")
emoji_out.write_text(",".join(f"U+{c:04X}" for c in sorted(emoji)), encoding="utf-8")
print(f"web: fonts cover {len(ui)} text characters and {len(emoji)} emoji")
