# Asks the program's window to close the way a window manager does: a
# WM_DELETE_WINDOW client message, which GTK turns into the window's close
# request. Xvfb has no window manager, so the message goes straight to the
# top-level window whose title is given.
import ctypes
import re
import subprocess
import sys

title = sys.argv[1]
tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True, check=True).stdout
windows = [
    int(match.group(1), 16)
    for match in re.finditer(r'^\s*0x([0-9a-f]+) "' + re.escape(title) + r'": .*?(\d+)x(\d+)', tree, re.M)
    if int(match.group(2)) > 100
]
if not windows:
    sys.exit(f"no window titled {title!r}")


class ClientMessage(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
        ("pad", ctypes.c_long * 24),
    ]


x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
protocols = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
delete = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
for window in windows:
    event = ClientMessage(type=33, send_event=1, display=display, window=window, message_type=protocols, format=32)
    event.data[0] = delete
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
