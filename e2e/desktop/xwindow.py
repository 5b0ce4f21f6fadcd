# What the scripts that act on the program's window as a window manager
# would share: the X library, the display, and the program's top-level
# windows found by title. Xvfb has no window manager, so the scripts talk to
# the X server directly.
import ctypes
import re
import subprocess
import sys

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p


def open_display():
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    return display


def windows_titled(title):
    """The top-level windows with that title, leaving out the small ones GTK keeps for itself."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True, check=True).stdout
    windows = [
        int(match.group(1), 16)
        for match in re.finditer(r'^\s*0x([0-9a-f]+) "' + re.escape(title) + r'": .*?(\d+)x(\d+)', tree, re.M)
        if int(match.group(2)) > 100
    ]
    if not windows:
        sys.exit(f"no window titled {title!r}")
    return windows
