// Keeps a fixed-size top-level window at its size through a window
// manager's maximize or full-screen request.
//
// Under Wayland, Qt draws its own title bar with a maximize button even on a
// fixed-size window; the compositor then configures the window maximized,
// and a surface that does not take the configured size is a protocol error
// that ends the program. The window therefore lets the maximized size be
// taken for a moment, asks to be normal again at once, and is fixed again
// when it is back at its own size. Its controls never move.
#pragma once

class QWidget;

class QSize;

// Watches Ventana (whose fixed size is already set) for its whole life.
void MantenerTamanoFijo(QWidget& Ventana);
// Fixes Ventana, watched, at another size (the window on a smaller screen).
void CambiarTamanoFijo(QWidget& Ventana, const QSize& Tamano);
// Stops watching Ventana and lets the user resize it (the window with aids).
void SoltarTamanoFijo(QWidget& Ventana);
