# Asks the top-level window argv[1] (an X window id) to close, as a window
# manager's close button does: a WM_DELETE_WINDOW message. Through libX11
# itself (ctypes), as xdotool here has no such command.
import ctypes
import ctypes.util
import sys

X = ctypes.CDLL(ctypes.util.find_library("X11"))
X.XOpenDisplay.restype = ctypes.c_void_p
X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XInternAtom.restype = ctypes.c_ulong
X.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
X.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
X.XFlush.argtypes = [ctypes.c_void_p]
X.XCloseDisplay.argtypes = [ctypes.c_void_p]


class MensajeCliente(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class Evento(ctypes.Union):
    _fields_ = [("xclient", MensajeCliente), ("pad", ctypes.c_long * 24)]


ClientMessage = 33
pantalla = X.XOpenDisplay(None)
if not pantalla:
    sys.exit("no display")
ventana = int(sys.argv[1], 0)
e = Evento()
e.xclient.type = ClientMessage
e.xclient.window = ventana
e.xclient.message_type = X.XInternAtom(pantalla, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.data[0] = X.XInternAtom(pantalla, b"WM_DELETE_WINDOW", 0)
e.xclient.data[1] = 0  # CurrentTime
if not X.XSendEvent(pantalla, ventana, 0, 0, ctypes.byref(e)):
    sys.exit("XSendEvent failed")
X.XFlush(pantalla)
X.XCloseDisplay(pantalla)
