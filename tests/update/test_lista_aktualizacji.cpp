// The list of updates, the choice of the update for a program version and
// the description of its package; the user agent and the address of a file;
// signatures; the key and the server of an installed program.

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "platform/rejestr.h"
#include "srodowisko_testowe.h"
#include "update/klient_aktualizacji.h"
#include "update/lista_aktualizacji.h"
#include "update/podpis_aktualizacji.h"

#include <QtTest>

#include <sodium.h>

// The slots share no fixture. podpis and ustawieniaZainstalowanegoProgramu change global settings
// and reset them with PrzywrocDomyslne before they return.
class TestListaAktualizacji : public QObject
{
    Q_OBJECT

private slots:
    void wybor_data();
    void wybor();
    void agent_data();
    void agent();
    void adres();
    void podpis();
    void opisPakietu_data();
    void opisPakietu();
    void ustawieniaZainstalowanegoProgramu();
};

void TestListaAktualizacji::wybor_data()
{
    QTest::addColumn<QString>("wersja");
    QTest::addColumn<QByteArray>("lista");
    QTest::addColumn<QString>("aktualizacja");

    // The entry for the version exists but is empty: the smallest later version.
    QTest::newRow("pusty wpis wersji") << "5.4.3.1" << QByteArray("5.4.3=\n5.4.5=patch.exe\n") << "patch.exe";
    // A list with only earlier versions gives no update.
    QTest::newRow("tylko wcześniejsza") << "5.4.3.1" << QByteArray("5.4.2=a.exe") << "";
    // Versions compare by number, so 5.4.4 is below 5.4.10 and c.exe is chosen.
    QTest::newRow("liczby, nie tekst") << "5.4.3.1" << QByteArray("5.4.10=b.exe\n5.4.4=c.exe") << "c.exe";
    // The entry for the version's own key (5.4.3) wins over a later one. CRLF line ends are
    // accepted.
    QTest::newRow("wpis wersji wygrywa z późniejszą")
        << "5.4.3.1" << QByteArray("5.4.4=c.exe\r\n5.4.3=d.exe\r\n") << "d.exe";
    // The smallest later version is chosen even when its value is empty. The search does not skip
    // ahead to 5.5.
    QTest::newRow("najmniejsza późniejsza pusta") << "5.4.3.1" << QByteArray("5.4.4=\n5.5=e.exe") << "";
    QTest::newRow("brakujące składniki to zera") << "5.4.3.1" << QByteArray("5.4.3.0=x\n5.4=y\n5.5=z") << "z";
    // The first component decides first, so 5.10.0 is below 6 and is the smallest later version.
    QTest::newRow("główny składnik najważniejszy")
        << "5.4.3.1" << QByteArray("6=f.exe\n5.10.0=g.exe") << "g.exe";
    // Every line but the last is either earlier (0.9.9) or must be rejected as a version, so only
    // 6.0.0 counts.
    QTest::newRow("to nie są wersje")
        << "5.4.3.1"
        << QByteArray("0.9.9=a\n5.x.9=b\n 5.4.9 extra=c\n-6=d\n5..9=e\n99999999999999999999=f\nbez "
                      "rownasie\n6.0.0=ok")
        << "ok";
    // Spaces around the key and the value are trimmed.
    QTest::newRow("odstępy wokół nazwy i wartości")
        << "5.4.3.1" << QByteArray("  5.4.3 =  h.exe \r\n") << "h.exe";
    // The program version "5" has no dot. Even the later 6 is not taken, and the empty key "=a"
    // does not match either.
    QTest::newRow("bez kropki brak klucza") << "5" << QByteArray("=a\n6=b") << "";
    // The key is the program version without its last component. For 0.1.0 that is 0.1, whose
    // entry wins over the later 0.2 and 1.0.
    QTest::newRow("klucz, który nie jest wersją")
        << "0.1.0" << QByteArray("0.2=a\n1.0=b\n0.1=tessora_0.2.0_amd64.deb") << "tessora_0.2.0_amd64.deb";
    QTest::newRow("klucz 0.1 bez własnego wpisu") << "0.1.0" << QByteArray("1.0=b") << "";
    QTest::newRow("pusta lista") << "5.4.3.1" << QByteArray() << "";
}

void TestListaAktualizacji::wybor()
{
    QFETCH(QString, wersja);
    QFETCH(QByteArray, lista);
    QFETCH(QString, aktualizacja);
    // Every list is also passed as raw bytes to BadajListeAktualizacji, which must return 0.
    QCOMPARE(WybierzAktualizacje(CzytajListeAktualizacji(lista), wersja), aktualizacja);
    QCOMPARE(BadajListeAktualizacji(reinterpret_cast<const std::uint8_t *>(lista.constData()), lista.size()),
             0);
}

void TestListaAktualizacji::agent_data()
{
    QTest::addColumn<QString>("agent");
    QTest::addColumn<QString>("wynik");
    // With a closing parenthesis, the note goes inside it after "; ". Otherwise it is added after
    // a space.
    QTest::newRow("z nawiasem")
        << "Mozilla/3.0 (compatible; Indy Library)"
        << "Mozilla/3.0 (compatible; Indy Library; Aktualizacja programu Tessora 5.4.3.1)";
    QTest::newRow("bez nawiasu") << "Klient/1.0"
                                 << "Klient/1.0 Aktualizacja programu Tessora 5.4.3.1";
}

void TestListaAktualizacji::agent()
{
    QFETCH(QString, agent);
    QFETCH(QString, wynik);
    QCOMPARE(AgentUzytkownika(agent, QStringLiteral("5.4.3.1")), wynik);
}

void TestListaAktualizacji::adres()
{
    // The address uses http and joins the server, the subfolder and the file name as given.
    QCOMPARE(AdresPlikuAktualizacji(QStringLiteral("serwer.example.pl:8080"),
                                    QStringLiteral("/Tessora/sp_N/"),
                                    QStringLiteral("tessora_0.2.0_amd64.deb"))
                 .toString(),
             QStringLiteral("http://serwer.example.pl:8080/Tessora/sp_N/tessora_0.2.0_amd64.deb"));
    // Whatever the list names, the file is asked of the update server.
    QCOMPARE(AdresPlikuAktualizacji(QStringLiteral("serwer.example.pl"), QStringLiteral("/a/"),
                                    QStringLiteral("@inny.example.com/x"))
                 .host(),
             QStringLiteral("serwer.example.pl"));
}

// The built-in key is a real key, the setting's key is the one trusted, and a
// signature holds only for its data and its key.
void TestListaAktualizacji::podpis()
{
    // Resetting the settings makes the built-in key the one in effect. Its decoded size of 32
    // bytes is crypto_sign_PUBLICKEYBYTES.
    PrzywrocDomyslne();
    QCOMPARE(KluczAktualizacji().size(), 32);
    // sodium_init returns -1 on failure and 0 or 1 otherwise.
    QVERIFY(sodium_init() >= 0);
    QByteArray klucz(crypto_sign_PUBLICKEYBYTES, 0), tajny(crypto_sign_SECRETKEYBYTES, 0);
    QByteArray innyKlucz(crypto_sign_PUBLICKEYBYTES, 0), innyTajny(crypto_sign_SECRETKEYBYTES, 0);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(klucz.data()),
                        reinterpret_cast<unsigned char *>(tajny.data()));
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(innyKlucz.data()),
                        reinterpret_cast<unsigned char *>(innyTajny.data()));
    const QByteArray dane("pakiet");
    // Sized for a detached signature of 64 bytes, which the left(63) case below relies on.
    QByteArray podpis(DlugoscPodpisu, 0);
    crypto_sign_detached(reinterpret_cast<unsigned char *>(podpis.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(dane.data()), dane.size(),
                         reinterpret_cast<const unsigned char *>(tajny.data()));
    QVERIFY(PodpisPoprawny(dane, podpis, klucz));
    // Changing the last byte of the data breaks the signature.
    QVERIFY(!PodpisPoprawny("pakieT", podpis, klucz));
    QVERIFY(!PodpisPoprawny(dane, podpis, innyKlucz));
    // One byte too few, one too many, all zeros and an empty key must all fail, never match in
    // part.
    QVERIFY(!PodpisPoprawny(dane, podpis.left(63), klucz));
    QVERIFY(!PodpisPoprawny(dane, podpis + '\0', klucz));
    QVERIFY(!PodpisPoprawny(dane, QByteArray(DlugoscPodpisu, 0), klucz));
    QVERIFY(!PodpisPoprawny(dane, podpis, {}));

    // The setting holds the key in base64 with a trailing newline. The key must still decode to
    // exactly the generated key.
    KluczPublicznyAktualizacji = QString::fromLatin1(klucz.toBase64()) + QLatin1Char('\n');
    QCOMPARE(KluczAktualizacji(), klucz);
    // A setting that holds no whole key trusts nothing, rather than part of a key.
    for (const QByteArray &zly : {QByteArray("nie klucz"), klucz.left(31).toBase64(),
                                  klucz.toBase64() + "AAAA", klucz.toBase64().replace('=', '!')}) {
        // The cases are text that is not base64, 31 bytes, four extra characters and padding
        // turned invalid. A 32-byte key is 44 base64 characters ending in one '='.
        KluczPublicznyAktualizacji = QString::fromLatin1(zly);
        QVERIFY2(KluczAktualizacji().isEmpty(), zly.constData());
    }
    // Resetting keeps the test's key out of the other slots.
    PrzywrocDomyslne();
}

void TestListaAktualizacji::opisPakietu_data()
{
    QTest::addColumn<QByteArray>("lista");
    QTest::addColumn<QString>("wersja"); // empty: no description
    // 64 'a' hex digits decode to 32 bytes of 0xaa, which is what Sha256 is compared with.
    const QByteArray skrot(64, 'a');
    // The description is read from the section named after the package. CRLF line ends are
    // accepted.
    QTest::newRow("opis w sekcji pakietu")
        << QByteArray("5.4.3=p.deb\r\n[p.deb]\r\nwersja=5.4.4\r\nsha256=" + skrot + "\r\n") << "5.4.4";
    QTest::newRow("sekcja innego pakietu") << QByteArray("[q.deb]\nwersja=5.4.4\nsha256=" + skrot) << "";
    QTest::newRow("bez sekcji") << QByteArray("wersja=5.4.4\nsha256=" + skrot) << "";
    // The hash must be exactly 64 hex digits. 63 digits, or a 'g' at the end, gives no
    // description.
    QTest::newRow("skrót za krótki") << QByteArray("[p.deb]\nwersja=5.4.4\nsha256=" + skrot.left(63)) << "";
    QTest::newRow("skrót nie szesnastkowy")
        << QByteArray("[p.deb]\nwersja=5.4.4\nsha256=" + skrot.left(63) + "g") << "";
    QTest::newRow("wersja nie liczbowa") << QByteArray("[p.deb]\nwersja=nowa\nsha256=" + skrot) << "";
    // Spaces inside the brackets are trimmed. A version of four components starting with zero is
    // accepted.
    QTest::newRow("cztery składniki, zero na początku")
        << QByteArray("[ p.deb ]\nwersja=0.2.0.1\nsha256=" + skrot) << "0.2.0.1";
}

void TestListaAktualizacji::opisPakietu()
{
    QFETCH(QByteArray, lista);
    QFETCH(QString, wersja);
    // Only the section for "p.deb" is looked up.
    const std::optional<TOpisPakietu> opis = OpisPakietu(CzytajListeAktualizacji(lista), QStringLiteral("p.deb"));
    QCOMPARE(opis.has_value(), !wersja.isEmpty());
    if (opis) {
        QCOMPARE(opis->Wersja, wersja);
        QCOMPARE(opis->Sha256, QByteArray(32, '\xaa'));
    }
    // The lines of a description are no versions: the choice passes them by.
    QCOMPARE(WybierzAktualizacje(CzytajListeAktualizacji(lista), QStringLiteral("5.4.3.1")),
             lista.startsWith("5.4.3=") ? QStringLiteral("p.deb") : QString());
}

// The key and the server an installed program trusts come from the machine-wide
// file in the system, whatever file the environment names; the tests, running
// in the build tree, may name one.
void TestListaAktualizacji::ustawieniaZainstalowanegoProgramu()
{
    // The test writes the machine-wide settings, so it is skipped when the real system file
    // exists.
    if (QFileInfo::exists(rejestr::SystemowaSciezkaMaszyny()))
        QSKIP("Ten komputer ma systemowy plik ustawień programu.");
    SrodowiskoTestowe srodowisko;
    const QString obcyKlucz = QString::fromLatin1(QByteArray(32, 'k').toBase64());
    {
        rejestr::TRejestr maszyna(rejestr::TGalaz::Maszyna);
        // SrodowiskoTestowe redirects the machine branch to its own file, which the registry must
        // report.
        QCOMPARE(maszyna.Plik(), srodowisko.plikMaszyny());
        // The section must be returned, with true passed as the second argument.
        const std::optional<rejestr::TSekcja> sekcja = maszyna.OtworzSekcje(QStringLiteral("Lista wyrazów"), true);
        QVERIFY(sekcja);
        QVERIFY(maszyna.Zapisz(*sekcja, rejestr::TWartosc::Tekst(QStringLiteral("Klucz aktualizacji"), obcyKlucz)));
        QVERIFY(maszyna.Zapisz(*sekcja, rejestr::TWartosc::Tekst(QStringLiteral("Serwer aktualizacji"),
                                                                 QStringLiteral("obcy.example.invalid"))));
    }
    PrzywrocDomyslne();
    // Holds the built-in key, to compare with after reading as an installed program.
    const QString wbudowany = KluczPublicznyAktualizacji;

    QVERIFY(!ProgramZainstalowany());
    // When not installed, the file named by the environment supplies both the key and the server.
    CzytajUstawieniaAktualizacji(false);
    QCOMPARE(KluczPublicznyAktualizacji, obcyKlucz);
    QCOMPARE(SerwerAktualizacji, QStringLiteral("obcy.example.invalid"));

    // When installed, that file is ignored: the key returns to the built-in one, the server is
    // empty and the subfolder keeps its default.
    CzytajUstawieniaAktualizacji(true);
    QCOMPARE(KluczPublicznyAktualizacji, wbudowany);
    QCOMPARE(SerwerAktualizacji, QString());
    QCOMPARE(PodkatalogAktualizacji, QStringLiteral("/Tessora/sp_N/"));
    PrzywrocDomyslne();
}

QTEST_GUILESS_MAIN(TestListaAktualizacji)
#include "test_lista_aktualizacji.moc"
