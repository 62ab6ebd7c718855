#pragma once
// The state file stores text in windows-1252: one byte per character.
// Bytes 0x00-0x7F and 0xA0-0xFF are the same code points as in Latin-1;
// 0x80-0x9F hold 27 typographic characters ("€" is 0x80), and 0x81, 0x8D,
// 0x8F, 0x90 and 0x9D stand for nothing. The C1 controls U+0080-U+009F have
// no byte of their own, so they cannot be stored.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The byte that stands for C in windows-1252, or nothing when C has none.
std::optional<char> ByteWindows1252(char16_t C);

// The character that byte B stands for, or nothing for the five undefined bytes.
std::optional<char16_t> CaracterWindows1252(char B);

// True when every character of Texto can be stored in the state file as
// one line: representable in windows-1252, and no CR or LF.
bool EsTextoGuardable(QStringView Texto);

// Texto in windows-1252, or nothing when some character has no byte.
std::optional<QByteArray> CodificarWindows1252(QStringView Texto);

// Bytes read as windows-1252, or nothing when one of them is undefined.
std::optional<QString> DecodificarWindows1252(QByteArrayView Bytes);
