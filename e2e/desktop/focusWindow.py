# Takes the keyboard focus away from the program's window ("away") or gives
# it back ("back"), as switching to another program and back does. Xvfb has
# no window manager, so the focus is set on the X server directly: to no
# window at all, or to the top-level window whose title is given, which GTK
# sees as its window becoming active again.
import ctypes
import sys

from xwindow import open_display, windows_titled, x11

title, where = sys.argv[1], sys.argv[2]
if where not in ("away", "back"):
    sys.exit("say away or back")
windows = windows_titled(title)

NONE = 0
REVERT_TO_NONE = 0
CURRENT_TIME = 0

x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = open_display()
x11.XSetInputFocus(display, windows[0] if where == "back" else NONE, REVERT_TO_NONE, CURRENT_TIME)
x11.XSync(display, 0)
