#include "Codificacion.h"

// Placeholder until the windows-1252 table lands: Latin-1 without CR or LF.
bool EsTextoGuardable(const QString& Texto) {
    for (QChar C : Texto)
        if (C.unicode() > 0xFF || C == u'\r' || C == u'\n')
            return false;
    return true;
}
