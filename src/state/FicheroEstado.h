#pragma once
#include <QString>

// The state file, relative to the working directory.
inline const QString NombreFicheroEstado = QStringLiteral("SuDoKu.QDT");
