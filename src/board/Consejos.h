#pragma once
// The tooltips of the window's buttons and option panels: what each does
// that its caption does not say (what it deletes, where it writes, what it
// prints). A tooltip on a panel shows over its options too, as an option
// without one of its own hands the request to its panel.

#include <QString>

struct ControlesVentana;

// Ruta is the state file as the window reads and writes it (a path in the
// working folder), named in full in the tooltips that touch it.
void PonerConsejos(const ControlesVentana& Mandos, const QString& Ruta);
