#pragma once
// The state file stores text in windows-1252.

#include <QString>

// True when every character of Texto can be stored in the state file as
// one line: representable in windows-1252, and no CR or LF.
bool EsTextoGuardable(const QString& Texto);
