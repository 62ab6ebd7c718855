// The state file's character set: which characters a cell may hold, and
// the windows-1252 table behind it.
#include "Codificacion.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {

// One row of the table: the case's test name, the text, and whether EsTextoGuardable must accept
// it.
struct CasoGuardable {
    const char* Nombre;
    QString Texto;
    bool Guardable;
};

class StorableText : public testing::TestWithParam<CasoGuardable> {};

TEST_P(StorableText, AcceptsOnlyWhatTheFileKeepsOnOneLine) {
    EXPECT_EQ(EsTextoGuardable(GetParam().Texto), GetParam().Guardable) << GetParam().Nombre;
}

// Accepted cases include characters whose windows-1252 byte lies in 0x80-0x9F and Latin-1 ones.
// Rejected ones are CR and LF, which would split the cell's line, C1 controls such as U+0080 (byte
// 0x80 holds the euro sign instead), characters with no byte at all, and a surrogate pair. A
// single rejected character rejects the whole text, as in "5中". The empty text is accepted.
INSTANTIATE_TEST_SUITE_P(
    Characters, StorableText,
    testing::Values(CasoGuardable{"empty", QString(), true},
                    CasoGuardable{"ascii", QStringLiteral("Az09 ~!"), true},
                    CasoGuardable{"tab", QStringLiteral("a\tb"), true},
                    CasoGuardable{"e_acute", QStringLiteral("é"), true},
                    CasoGuardable{"y_diaeresis_FF", QStringLiteral("ÿ"), true},
                    CasoGuardable{"nbsp_A0", QString(QChar(0x00A0)), true},
                    CasoGuardable{"euro_80", QStringLiteral("€"), true},
                    CasoGuardable{"low_quote_201A", QString(QChar(0x201A)), true},
                    CasoGuardable{"Y_diaeresis_178_9F", QString(QChar(0x0178)), true},
                    CasoGuardable{"CR", QStringLiteral("1\r"), false},
                    CasoGuardable{"LF", QStringLiteral("\n1"), false},
                    CasoGuardable{"C1_80", QString(QChar(0x0080)), false},
                    CasoGuardable{"C1_81_undefined_byte", QString(QChar(0x0081)), false},
                    CasoGuardable{"C1_9D", QString(QChar(0x009D)), false},
                    CasoGuardable{"L_stroke_141", QString(QChar(0x0141)), false},
                    CasoGuardable{"CJK", QStringLiteral("5中"), false},
                    CasoGuardable{"emoji_surrogate_pair", QStringLiteral("7😀"), false}),
    [](const testing::TestParamInfo<CasoGuardable>& Info) { return Info.param.Nombre; });

// The five bytes windows-1252 leaves undefined; the tests below treat them apart from the other
// 251.
constexpr bool EsByteIndefinido(int B) {
    return B == 0x81 || B == 0x8D || B == 0x8F || B == 0x90 || B == 0x9D;
}

TEST(Windows1252, EveryDefinedByteRoundTripsAndTheUndefinedDoNot) {
    for (int B = 0; B < 256; ++B) {
        const char Byte = static_cast<char>(B);
        const std::optional<char16_t> C = CaracterWindows1252(Byte);
        if (EsByteIndefinido(B)) {
            EXPECT_FALSE(C) << std::hex << B;
            continue;
        }
        ASSERT_TRUE(C) << std::hex << B;
        // The round trip: the character a defined byte decodes to must encode back to that same
        // byte.
        EXPECT_EQ(ByteWindows1252(*C), Byte) << std::hex << B;
    }
    // 251 defined bytes; every other character of the 16-bit range has none.
    int ConByte = 0;
    // Count the 16-bit values that encode to some byte. With the round trip above, this proves
    // that exactly the 251 characters decoded from defined bytes have a byte, so the table is one
    // to one.
    for (int C = 0; C <= 0xFFFF; ++C)
        ConByte += ByteWindows1252(static_cast<char16_t>(C)).has_value();
    EXPECT_EQ(ConByte, 251);
}

// An independent table: ICU's converter, where Qt was built with it. ICU
// maps the five undefined bytes to C1 controls, which the file does not hold.
TEST(Windows1252, AgreesWithTheSystemConverter) {
    // Stateless makes each decode call independent of the bytes decoded before it.
    QStringDecoder Sistema("windows-1252", QStringDecoder::Flag::Stateless);
    if (!Sistema.isValid())
        GTEST_SKIP() << "Qt has no windows-1252 converter here";
    for (int B = 0; B < 256; ++B) {
        if (EsByteIndefinido(B))
            continue;
        const char Byte = static_cast<char>(B);
        const QString Esperado = Sistema.decode(QByteArrayView(&Byte, 1));
        // Each defined byte must decode to exactly one UTF-16 unit, or comparing against
        // Esperado[0] would miss the rest.
        ASSERT_EQ(Esperado.size(), 1);
        EXPECT_EQ(CaracterWindows1252(Byte), Esperado[0].unicode()) << std::hex << B;
    }
}

TEST(Windows1252, EncodesAndDecodesTexts) {
    // One string mixes an ASCII digit with characters from both the 0x80-0x9F range and the
    // Latin-1 half, so both parts of the table are exercised.
    EXPECT_EQ(CodificarWindows1252(QStringLiteral("7€é‚")), QByteArray("7\x80\xE9\x82"));
    // One character without a byte makes the whole encoding yield no value, not a partial result.
    EXPECT_FALSE(CodificarWindows1252(QStringLiteral("a中")));
    EXPECT_EQ(DecodificarWindows1252("7\x80\xE9\x82"), QStringLiteral("7€é‚"));
    // An undefined byte anywhere in the input makes decoding yield no value.
    EXPECT_FALSE(DecodificarWindows1252("ab\x8F"));
    // Empty input decodes to a null QString, which is a success and not a failure.
    EXPECT_EQ(DecodificarWindows1252(""), QString());
}

} // namespace
