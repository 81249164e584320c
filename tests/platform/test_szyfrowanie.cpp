// Encrypted files as the write path makes them: the content comes back
// whole whatever its length against the chunks, and a wrong password, any
// changed byte, a file cut short or lengthened and a header asking the
// impossible are refused with the reason the teacher will read.

#include "platform/szyfrowanie.h"
#include "platform/zapis_pliku.h"
#include "srodowisko_testowe.h"

#include <QTest>
#include <QtEndian>

using szyfr::TBlad;
// Lets TBlad be a QTest data column, as in odmowy_data.
Q_DECLARE_METATYPE(szyfr::TBlad)

namespace
{

// The content goes in chunks of this size (each sealed with 17 bytes more)
// after a header of 70 bytes; docs/szyfrowanie.md describes the layout.
constexpr int Porcja = 1 << 16;
constexpr int Naglowek = 70;
constexpr int Narzut = 17;

// A repeating pattern 23 bytes long; since 65536 is not a multiple of 23, each chunk starts at a
// different point of the pattern.
QByteArray Tresc(int dlugosc)
{
    QByteArray dane(dlugosc, Qt::Uninitialized);
    for (int i = 0; i < dlugosc; ++i)
        dane[i] = char('a' + i % 23);
    return dane;
}

} // namespace

class TestSzyfrowanie : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    std::shared_ptr<const szyfr::THaslo> m_haslo = szyfr::THaslo::Z(QStringLiteral("żółty kot śpi na oknie"));
    QByteArray m_tresc = Tresc(2 * Porcja + 100);
    QByteArray m_plik; // m_tresc encrypted with m_haslo

    // Encrypts through the program's own save path and returns the bytes on disk; a failed save is
    // only warned about, and the checks that follow then fail.
    QByteArray Zaszyfruj(const QByteArray &tresc, const QString &nazwa)
    {
        zapis::TOpcjeZapisu opcje;
        opcje.Haslo = m_haslo;
        const QString sciezka = m_srodowisko.sciezka(nazwa);
        const zapis::TWynikZapisu wynik = zapis::ZapiszBajty(sciezka, tresc, opcje);
        if (!wynik.Zapisany)
            qWarning() << wynik.Blad;
        return SrodowiskoTestowe::czytaj(sciezka);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_haslo);
        // The program's own cost is used for the first file only.
        QByteArray jawne;
        const QByteArray pelny = Zaszyfruj("abc", QStringLiteral("koszt_programu"));
        // The 64-bit little-endian value at offset 22 of a file made with the program's cost must
        // be 64 MiB; the row "pamięć ponad miarę" below overwrites this same field.
        QCOMPARE(qFromLittleEndian<quint64>(pelny.constData() + 22), quint64(64) << 20);
        QCOMPARE(szyfr::Odszyfruj(pelny, *m_haslo, jawne), TBlad::Brak);
        QCOMPARE(jawne, QByteArray("abc"));
        // Every later file, m_plik included, is made with this cost; cleanupTestCase calls it
        // again with zeros.
        szyfr::UstawKosztKlucza(1, 8192);
        m_plik = Zaszyfruj(m_tresc, QStringLiteral("trzy_porcje"));
        // 131172 bytes of content fill three chunks, so the file is 70 + 3 × 17 + 131172 = 131293
        // bytes.
        QCOMPARE(m_plik.size(), Naglowek + 3 * Narzut + m_tresc.size());
    }

    // An empty content, one exactly filling its chunk (the last chunk is then
    // full), and content over several chunks.
    void wracaCalosc_data()
    {
        QTest::addColumn<int>("dlugosc");
        QTest::newRow("pusta") << 0;
        QTest::newRow("pełna porcja") << Porcja;
        QTest::newRow("trzy porcje") << 2 * Porcja + 100;
    }
    void wracaCalosc()
    {
        QFETCH(int, dlugosc);
        const QByteArray tresc = Tresc(dlugosc);
        // The three-chunk length equals m_tresc's, so that case reuses m_plik instead of
        // encrypting again.
        const QByteArray plik = dlugosc == m_tresc.size() ? m_plik : Zaszyfruj(tresc, QStringLiteral("plik"));
        QVERIFY(szyfr::JestZaszyfrowany(plik));
        // The first 32 plain bytes must not appear in the file; empty content is exempt because an
        // empty array is found in any file.
        QVERIFY(!plik.contains(tresc.left(32)) || dlugosc == 0);
        QByteArray jawne;
        QCOMPARE(szyfr::Odszyfruj(plik, *m_haslo, jawne), TBlad::Brak);
        QCOMPARE(jawne, tresc);
    }

    void odmowy_data()
    {
        QTest::addColumn<QByteArray>("plik");
        QTest::addColumn<bool>("inneHaslo");
        QTest::addColumn<TBlad>("blad");
        const auto zmieniony = [this](int pozycja) {
            QByteArray p = m_plik;
            p[pozycja] = char(p[pozycja] ^ 0x01);
            return p;
        };
        const auto zBajtem = [this](int pozycja, char bajt) {
            QByteArray p = m_plik;
            p[pozycja] = bajt;
            return p;
        };
        const auto zLiczba = [this](int pozycja, quint64 wartosc) {
            QByteArray p = m_plik;
            qToLittleEndian<quint64>(wartosc, p.data() + pozycja);
            return p;
        };
        // Offset of the second chunk: 70 + 65536 + 17 = 65623.
        const int drugaPorcja = Naglowek + Porcja + Narzut;
        QTest::newRow("inne hasło") << m_plik << true << TBlad::HasloLubUszkodzony;
        // Damage in the header or the first chunk gives the same answer as a wrong password, while
        // from the second chunk on the file is reported as damaged.
        QTest::newRow("bajt soli") << zmieniony(Naglowek - 30) << false << TBlad::HasloLubUszkodzony;
        QTest::newRow("bajt nagłówka strumienia")
            << zmieniony(Naglowek - 1) << false << TBlad::HasloLubUszkodzony;
        QTest::newRow("bajt pierwszej porcji")
            << zmieniony(Naglowek + 5) << false << TBlad::HasloLubUszkodzony;
        QTest::newRow("bajt drugiej porcji") << zmieniony(drugaPorcja + 5) << false << TBlad::Uszkodzony;
        QTest::newRow("bajt ostatniej porcji") << zmieniony(m_plik.size() - 1) << false << TBlad::Uszkodzony;
        // A cut exactly at a chunk boundary reads as an incomplete file, but a cut inside a chunk
        // reads as damage.
        QTest::newRow("urwany po porcji") << m_plik.left(drugaPorcja) << false << TBlad::Niekompletny;
        QTest::newRow("urwany w porcji") << m_plik.left(drugaPorcja + 1000) << false << TBlad::Uszkodzony;
        QTest::newRow("urwany w nagłówku") << m_plik.left(Naglowek - 1) << false << TBlad::Niekompletny;
        QTest::newRow("bajt dopisany") << m_plik + 'x' << false << TBlad::Uszkodzony;
        // Single header bytes and 64-bit fields are overwritten at fixed offsets; each such header
        // must be refused before any content is decrypted.
        QTest::newRow("nowsza wersja") << zBajtem(8, 2) << false << TBlad::NowszaWersja;
        QTest::newRow("inna funkcja klucza") << zBajtem(9, 1) << false << TBlad::UszkodzonyNaglowek;
        QTest::newRow("pamięć ponad miarę")
            << zLiczba(22, quint64(1) << 40) << false << TBlad::UszkodzonyNaglowek;
        QTest::newRow("obliczenia ponad miarę") << zLiczba(14, 1000000) << false << TBlad::UszkodzonyNaglowek;
        QTest::newRow("plik bez szyfrowania")
            << QByteArray("<?xml version=\"1.0\"?><grupa/>") << false << TBlad::NieZaszyfrowany;
    }
    void cleanupTestCase() { szyfr::UstawKosztKlucza(0, 0); }

    void odmowy()
    {
        QFETCH(QByteArray, plik);
        QFETCH(bool, inneHaslo);
        QFETCH(TBlad, blad);
        // The other password differs only by a trailing "!".
        const auto haslo = inneHaslo ? szyfr::THaslo::Z(QStringLiteral("żółty kot śpi na oknie!")) : m_haslo;
        // Filled beforehand so that the check below shows a failed decryption leaves the output
        // empty.
        QByteArray jawne = "coś";
        QCOMPARE(szyfr::Odszyfruj(plik, *haslo, jawne), blad);
        QVERIFY(jawne.isEmpty());
        // Every refusal needs a text the user can be shown.
        QVERIFY(!szyfr::OpisBledu(blad).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSzyfrowanie)
#include "test_szyfrowanie.moc"
