// An encrypted class file: opened with its password and saved again with it,
// its backup and the recovery copy encrypted as well, and no byte of a
// student's PESEL on the disk at any moment, temporary files included. A
// wrong password is asked again, a damaged or cut-off file and a file
// without a password are refused and nothing is written. The rules of a new
// password: its strength, and when it is taken.

#include "common/helper.h"
#include "group/grupa.h"
#include "group/haslo_pliku.h"
#include "group/kopia_odzyskiwania.h"
#include "group/pliki_grupy.h"
#include "platform/szyfrowanie.h"
#include "platform/zapis_pliku.h"
#include "srodowisko_testowe.h"

#include <QDirIterator>
#include <QTest>

#include <sys/stat.h>

Q_DECLARE_METATYPE(TPoziomHasla)

namespace
{

const QByteArray Pesel = "12345678903";
const QByteArray Klasa = "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\n"
                         "<grupa><nazwa>4a</nazwa><uczen imie=\"Ala\" nazwisko=\"Nowak\" pesel=\"" +
                         Pesel + "\"/></grupa>\n";

QString PeselUcznia(const TGrupa &grupa)
{
    return TekstAtrybutu(Uczniowie(grupa.Korzen()).value(0), QStringLiteral("pesel"));
}

// The password source of a test: gives the passwords in turn, then none, and
// records what it was told.
struct TZrodlo {
    QList<std::shared_ptr<const szyfr::THaslo>> hasla;
    QStringList bledy;
    void Ustaw()
    {
        szyfr::UstawZrodloHasla([this](const QString &, const QString &poprzedniBlad) {
            bledy << poprzedniBlad;
            return hasla.isEmpty() ? nullptr : hasla.takeFirst();
        });
    }
};

} // namespace

class TestGrupaZaszyfrowana : public QObject
{
    Q_OBJECT

    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;
    std::shared_ptr<const szyfr::THaslo> m_haslo = szyfr::THaslo::Z(QStringLiteral("Jeż w rękawiczkach 7"));
    std::shared_ptr<const szyfr::THaslo> m_zle = szyfr::THaslo::Z(QStringLiteral("jeż w rękawiczkach 7"));
    QString m_plik;
    QStringList m_zPeselem; // files seen holding the PESEL in the clear

    QString Sciezka(const QString &nazwa) const { return m_srodowisko->sciezka(nazwa); }

    // Every file under the test's folder holding the PESEL in the clear.
    QStringList ZPeselem() const
    {
        QStringList pliki;
        for (QDirIterator it(m_srodowisko->katalog(), QDir::Files | QDir::Hidden,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString sciezka = it.next();
            if (SrodowiskoTestowe::czytaj(sciezka).contains(Pesel))
                pliki << sciezka;
        }
        return pliki;
    }

    // The class written encrypted to m_plik from its plain form (which is
    // then removed), and opened again with the password.
    void Przygotuj(TGrupa &grupa)
    {
        const QString jawny = Sciezka(QStringLiteral("jawny.gpa"));
        QVERIFY(SrodowiskoTestowe::zapisz(jawny, Klasa));
        QVERIFY(grupa.WczytajGrupe(jawny));
        TBladPliku blad;
        QVERIFY2(ZapiszZKopiaZapasowa(grupa, m_plik, blad, TZapisGrupy::NowyPlik, m_haslo),
                 qPrintable(blad.tekst));
        grupa.Zamknij();
        QVERIFY(QFile::remove(jawny));
    }

private slots:
    void init()
    {
        m_srodowisko = std::make_unique<SrodowiskoTestowe>();
        InicjujHelper();
        szyfr::UstawKosztKlucza(1, 8192); // the format's own tests use the program's cost
        UstawObslugeOkienek([](const QString &, const QString *, unsigned) { return int(IDOK); });
        m_plik = Sciezka(QStringLiteral("4a.gpa"));
        m_zPeselem.clear();
        // Before every step of every write: what is on the disk then.
        zapis::UstawPunktKontrolny([this](zapis::TKrok) {
            m_zPeselem << ZPeselem();
            return 0;
        });
    }
    void cleanup()
    {
        zapis::UstawPunktKontrolny({});
        szyfr::UstawZrodloHasla({});
        szyfr::UstawKosztKlucza(0, 0);
        m_srodowisko.reset();
    }

    void zapisIOtwarcie()
    {
        TGrupa grupa;
        Przygotuj(grupa);
        m_zPeselem.clear(); // the plain fixture was there until now

        TZrodlo zrodlo{{m_haslo}, {}};
        zrodlo.Ustaw();
        QVERIFY(grupa.WczytajGrupe(m_plik));
        QCOMPARE(PeselUcznia(grupa), QString::fromLatin1(Pesel));
        QVERIFY(grupa.Haslo() == m_haslo);
        QCOMPARE(zrodlo.bledy, QStringList{QString()});

        // Saved again with its own password, the old file kept as its backup.
        TBladPliku blad;
        QVERIFY(ZapiszZKopiaZapasowa(grupa, m_plik, blad, TZapisGrupy::PlikGrupy));
        QVERIFY(szyfr::JestZaszyfrowany(SrodowiskoTestowe::czytaj(m_plik)));
        QDir folder(m_srodowisko->katalog());
        const QStringList kopie = folder.entryList({QStringLiteral("4a *.gpa~")}, QDir::Files);
        QCOMPARE(kopie.size(), 1);
        QVERIFY(szyfr::JestZaszyfrowany(SrodowiskoTestowe::czytaj(folder.filePath(kopie.first()))));
        struct stat st {
        };
        QCOMPARE(::stat(QFile::encodeName(m_plik).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);

        // The recovery copy, left behind as by a crash, opens with the
        // password and knows its class file again.
        {
            TKopiaOdzyskiwania kopia;
            QVERIFY(kopia.Zapisz(grupa, m_plik));
            QVERIFY(szyfr::JestZaszyfrowany(SrodowiskoTestowe::czytaj(kopia.Sciezka())));
        }
        const QList<TKopiaPozostawiona> pozostawione = PozostawioneKopie();
        QCOMPARE(pozostawione.size(), 1);
        QVERIFY(pozostawione.first().Zaszyfrowana);
        QVERIFY(PytanieOKopie(pozostawione.first()).contains(QStringLiteral("zaszyfrowanej grupy")));
        zrodlo.hasla = {m_haslo};
        TGrupa odzyskana;
        QVERIFY(WczytajKopie(pozostawione.first(), odzyskana));
        QCOMPARE(odzyskana.NazwaPliku(), m_plik);
        QVERIFY(odzyskana.Haslo() == m_haslo);

        m_zPeselem << ZPeselem();
        QCOMPARE(m_zPeselem, QStringList());
    }

    // A wrong password is asked again; the right one then opens the file.
    void zleHasloPonownie()
    {
        TGrupa grupa;
        Przygotuj(grupa);
        TZrodlo zrodlo{{m_zle, m_haslo}, {}};
        zrodlo.Ustaw();
        QVERIFY(grupa.WczytajGrupe(m_plik));
        QCOMPARE(zrodlo.bledy.size(), 2);
        QCOMPARE(zrodlo.bledy.at(1), szyfr::OpisBledu(szyfr::TBlad::HasloLubUszkodzony));
    }

    void odmowy_data()
    {
        QTest::addColumn<QString>("zmiana");
        QTest::addColumn<int>("hasel"); // how many times the right password is at hand
        QTest::addColumn<QString>("powod");
        QTest::addColumn<int>("pytan");
        QTest::newRow("złe hasło") << "złe hasło" << 0 << szyfr::OpisBledu(szyfr::TBlad::HasloLubUszkodzony)
                                   << 2;
        QTest::newRow("bez hasła") << "" << 0 << KomunikatBrakuHasla << 1;
        // A class file is one chunk: damage there looks like a wrong password.
        QTest::newRow("zmieniony bajt")
            << "bajt" << 1 << szyfr::OpisBledu(szyfr::TBlad::HasloLubUszkodzony) << 2;
        QTest::newRow("urwany") << "urwany" << 1 << szyfr::OpisBledu(szyfr::TBlad::Niekompletny) << 1;
    }
    void odmowy()
    {
        QFETCH(QString, zmiana);
        QFETCH(int, hasel);
        QFETCH(QString, powod);
        QFETCH(int, pytan);
        TGrupa grupa;
        Przygotuj(grupa);
        QByteArray dane = SrodowiskoTestowe::czytaj(m_plik);
        if (zmiana == u"bajt")
            dane[dane.size() - 3] = char(dane[dane.size() - 3] ^ 0x20);
        else if (zmiana == u"urwany")
            dane.truncate(60);
        QVERIFY(SrodowiskoTestowe::zapisz(m_plik, dane));
        const QStringList przed = QDir(m_srodowisko->katalog()).entryList(QDir::AllEntries | QDir::Hidden);
        m_zPeselem.clear();

        TZrodlo zrodlo;
        if (zmiana == u"złe hasło")
            zrodlo.hasla = {m_zle};
        for (int i = 0; i < hasel; ++i)
            zrodlo.hasla << m_haslo;
        zrodlo.Ustaw();
        TBladPliku blad;
        QVERIFY(!grupa.WczytajGrupe(m_plik, &blad));
        QVERIFY(!grupa.Aktywna());
        QVERIFY(!grupa.Haslo());
        QCOMPARE(blad.tekst, powod);
        QCOMPARE(zrodlo.bledy.size(), pytan);
        QCOMPARE(SrodowiskoTestowe::czytaj(m_plik), dane);
        QCOMPARE(QDir(m_srodowisko->katalog()).entryList(QDir::AllEntries | QDir::Hidden), przed);
        QCOMPARE(m_zPeselem, QStringList());
    }

    void silaHasla_data()
    {
        QTest::addColumn<QString>("haslo");
        QTest::addColumn<TPoziomHasla>("poziom");
        QTest::newRow("pusty") << "" << TPoziomHasla::ZaKrotkie;
        QTest::newRow("siedem znaków") << "Xq7!pZ2" << TPoziomHasla::ZaKrotkie;
        QTest::newRow("jedna litera powtarzana") << "aaaaaaaaaaaaaaaa" << TPoziomHasla::Slabe;
        QTest::newRow("kolejne znaki") << "abcdefgh12345678" << TPoziomHasla::Slabe;
        QTest::newRow("imię z rokiem") << "Kasia2014!" << TPoziomHasla::Srednie;
        QTest::newRow("czternaście znaków różnych rodzajów") << "Zielony4Most!x" << TPoziomHasla::Dobre;
        QTest::newRow("cztery słowa") << "młotek chmura sałata rower" << TPoziomHasla::BardzoDobre;
    }
    void silaHasla()
    {
        QFETCH(QString, haslo);
        QFETCH(TPoziomHasla, poziom);
        const TSilaHasla sila = OcenHaslo(haslo);
        QVERIFY2(sila.Poziom == poziom, qPrintable(sila.Opis));
    }

    void noweHaslo_data()
    {
        QTest::addColumn<QString>("haslo");
        QTest::addColumn<QString>("powtorzone");
        QTest::addColumn<QString>("uwaga"); // empty: taken
        QTest::newRow("krótkie") << "kot"
                                 << "kot"
                                 << "co najmniej 8 znaków";
        QTest::newRow("polskie litery liczą się jak znaki") << "żółćżółć"
                                                            << "żółćżółć"
                                                            << "";
        QTest::newRow("niepowtórzone") << "żółty kot"
                                       << ""
                                       << "jeszcze raz";
        QTest::newRow("różne") << "żółty kot"
                               << "żółty kot!"
                               << "różnią";
        QTest::newRow("słabe, ale przyjęte") << "aaaaaaaa"
                                             << "aaaaaaaa"
                                             << "";
    }
    void noweHaslo()
    {
        QFETCH(QString, haslo);
        QFETCH(QString, powtorzone);
        QFETCH(QString, uwaga);
        QString tekst;
        QCOMPARE(NoweHasloDoPrzyjecia(haslo, powtorzone, tekst), uwaga.isEmpty());
        QVERIFY2(uwaga.isEmpty() ? tekst.isEmpty() : tekst.contains(uwaga), qPrintable(tekst));
    }
};

QTEST_GUILESS_MAIN(TestGrupaZaszyfrowana)
#include "test_grupa_zaszyfrowana.moc"
