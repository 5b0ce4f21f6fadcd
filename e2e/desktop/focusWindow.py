# Takes the keyboard focus away from the program's window ("away") or gives
# it back ("back"), as switching to another program and back does. Xvfb has
# no window manager, so the focus is set on the X server directly: to no
# window at all, or to the top-level window whose title is given, which GTK
# sees as its window becoming active again.
import ctypes
import re
import subprocess
import sys

title, where = sys.argv[1], sys.argv[2]
if where not in ("away", "back"):
    sys.exit("say away or back")
tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True, check=True).stdout
windows = [
    int(match.group(1), 16)
    for match in re.finditer(r'^\s*0x([0-9a-f]+) "' + re.escape(title) + r'": .*?(\d+)x(\d+)', tree, re.M)
    if int(match.group(2)) > 100
]
if not windows:
    sys.exit(f"no window titled {title!r}")

NONE = 0
REVERT_TO_NONE = 0
CURRENT_TIME = 0

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
x11.XSetInputFocus(display, windows[0] if where == "back" else NONE, REVERT_TO_NONE, CURRENT_TIME)
x11.XSync(display, 0)
