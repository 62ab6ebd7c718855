#include "Codificacion.h"

#include <array>

namespace {

// Characters of bytes 0x80-0x9F; 0 marks the undefined bytes.
constexpr std::array<char16_t, 32> TablaAltos{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98-9F
};

} // namespace

std::optional<char> ByteWindows1252(char16_t C) {
    if (C < 0x80 || (C >= 0xA0 && C <= 0xFF))
        return static_cast<char>(C);
    if (C <= 0xFF) // a C1 control: its byte means something else here
        return std::nullopt;
    for (std::size_t I = 0; I < TablaAltos.size(); ++I)
        if (TablaAltos[I] == C)
            return static_cast<char>(0x80 + I);
    return std::nullopt;
}

std::optional<char16_t> CaracterWindows1252(char B) {
    const auto U = static_cast<unsigned char>(B);
    if (U < 0x80 || U >= 0xA0)
        return char16_t{U};
    if (const char16_t C = TablaAltos[U - 0x80])
        return C;
    return std::nullopt;
}

bool EsTextoGuardable(QStringView Texto) {
    for (QChar C : Texto)
        if (C == u'\r' || C == u'\n' || !ByteWindows1252(C.unicode()))
            return false;
    return true;
}

std::optional<QByteArray> CodificarWindows1252(QStringView Texto) {
    QByteArray Bytes(Texto.size(), Qt::Uninitialized);
    for (qsizetype I = 0; I < Texto.size(); ++I) {
        const std::optional<char> B = ByteWindows1252(Texto[I].unicode());
        if (!B)
            return std::nullopt;
        Bytes[I] = *B;
    }
    return Bytes;
}

std::optional<QString> DecodificarWindows1252(QByteArrayView Bytes) {
    QString Texto(Bytes.size(), Qt::Uninitialized);
    for (qsizetype I = 0; I < Bytes.size(); ++I) {
        const std::optional<char16_t> C = CaracterWindows1252(Bytes[I]);
        if (!C)
            return std::nullopt;
        Texto[I] = QChar(*C);
    }
    return Texto;
}
