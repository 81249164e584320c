// The record of the certificates issued: which certificates and duplicates
// it lists and how, the report of the program folder run on it, and the
// command line.

#include "common/csv.h"
#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "dane_raportow.h"
#include "group/duplikat.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "reports/rejestr_swiadectw_reguly.h"
#include "reports/rejestr_swiadectw_wsadowo.h"
#include "templates/zestawy_wzorow.h"

#include <QCommandLineParser>
#include <QStringDecoder>
#include <QtTest>

using xercesc::DOMElement;

class TestRejestrSwiadectw : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    TGrupa m_grupa;
    const int m_klasa = LiczbaKlas - 1; // the last class: its certificates go on numbered blanks

    // A student with an end-of-year certificate of the class.
    DOMElement *Uczen(const char *nazwisko, const char *imie, const char *pesel, const QStringList &wartosci)
    {
        DOMElement *u = DodajUcznia(m_grupa.Korzen());
        UstawAtrybut(u, QStringLiteral("nazwisko"), QString::fromUtf8(nazwisko));
        UstawAtrybut(u, QStringLiteral("imie"), QString::fromUtf8(imie));
        UstawAtrybut(u, QStringLiteral("pesel"), QString::fromUtf8(pesel));
        DOMElement *dok = DodajWypdok(u, RodzajKoniecRoku, NazwaKlasy(m_klasa));
        for (const QString &w : wartosci)
            ZapiszWartosc(dok, w.section(u'=', 0, 0), w.section(u'=', 1));
        return u;
    }

    QString Zapisana()
    {
        const QString sciezka = m_srodowisko.sciezka(QStringLiteral("8b.gpa"));
        if (!QFile::exists(sciezka))
            m_grupa.ZapiszGrupe(sciezka);
        return sciezka;
    }

    int Uruchom(const QStringList &argumenty)
    {
        QCommandLineParser parser;
        DodajOpcjeRejestruSwiadectw(parser);
        parser.addPositionalArgument(QStringLiteral("plik"), QString());
        if (!parser.parse(QStringList{QStringLiteral("tessora")} + argumenty))
            return -1;
        return RejestrSwiadectwWsadowo(parser);
    }

private slots:
    void initTestCase()
    {
        InicjujHelper();
        xml::Inicjuj();
        PrzywrocDomyslne();
        WczytajZestawyWzorow(SciezkaDefinicjiWzorow(ProgramFolder()));
        m_grupa.NowaGrupa();
        // Today's forms, the last set listed: they serve the class.
        UstawTekstPodelementu(m_grupa.Korzen(), QStringLiteral("zestaw_wzorow"),
                              ListaZestawowWzorow().Nazwa(ListaZestawowWzorow().Liczba() - 1));
        DOMElement *klasa = DodajKlase(m_grupa.Korzen(), NazwaKlasy(m_klasa), 2026);
        UstawAtrybut(klasa, QStringLiteral("aktywna"), 1);
        DOMElement *dok = DodajWypdok(klasa, RodzajKoniecRoku, NazwaKlasy(m_klasa));
        for (const auto &[nazwa, wartosc] : {std::pair{"dnia", "26 czerwca"}, std::pair{"dnia_rok", "2026"},
                                             std::pair{"symbol_klasy", "8b"}, std::pair{"rokuszkolnym", "2025"},
                                             std::pair{"rokuszkolnym2", "2026"}})
            ZapiszWartosc(dok, QString::fromUtf8(nazwa), QString::fromUtf8(wartosc));

        Uczen("Nowak", "Anna", "11270212345", {"numer_blankietu=SP/8/0451"});
        DOMElement *olena = Uczen("Kovalenko", "Olena", "", {"numer_blankietu= SP/8/0452 "});
        UstawAtrybut(olena, QStringLiteral("dokument_tozsamosci"), QStringLiteral("FX 1234567"));
        Uczen("Dudek", "Dawid", "11312312345", {"nie_otrzymal=nie", "numer_blankietu="});
        Uczen("Zając", "Adrian", "11022712345", {});
        DOMElement *jakub = Uczen("Wójcik", "Jakub", "11210712345", {"numer_blankietu=SP/8/0453"});
        TDuplikat d;
        d.Data = QDate(2026, 11, 3);
        d.Podpisali = QStringLiteral("Anna Kowalska");
        d.NumerBlankietu = QStringLiteral("D/0007");
        ZapiszDuplikat(ZnajdzWypdok(jakub, RodzajKoniecRoku, NazwaKlasy(m_klasa)), d);
        // A student of another class has nothing here.
        DodajWypdok(DodajUcznia(m_grupa.Korzen()), RodzajKoniecRoku, NazwaKlasy(0));
    }

    // Certificates with a blank number, and duplicates after their
    // certificate; a certificate not granted has none; the students still
    // without a number are named.
    void wpisy()
    {
        const TRejestrSwiadectw r = RejestrSwiadectw(m_grupa.Korzen(), Uczniowie(m_grupa.Korzen()), m_klasa);
        QCOMPARE(r.Klasa, NazwaKlasy(m_klasa) + QStringLiteral(" (8b), rok szkolny 2025/2026"));
        QCOMPARE(WierszeCsvRejestru(r),
                 (QList<QStringList>{
                     {"Lp.", "Nazwisko i imiona", "PESEL lub dokument tożsamości", "Numer druku", "Data wydania",
                      "Dokument"},
                     {"1", "Nowak Anna", "11270212345", "SP/8/0451", "26 czerwca 2026 r.", "świadectwo"},
                     {"2", "Kovalenko Olena", "FX 1234567", "SP/8/0452", "26 czerwca 2026 r.", "świadectwo"},
                     {"3", "Wójcik Jakub", "11210712345", "SP/8/0453", "26 czerwca 2026 r.", "świadectwo"},
                     {"4", "Wójcik Jakub", "11210712345", "D/0007", "3 listopada 2026 r.", "duplikat"},
                 }));
        QCOMPARE(r.BezNumeru, QStringList{QStringLiteral("Zając Adrian")});
        QVERIFY(UwagaBezNumeru(r).contains(QStringLiteral("Zając Adrian")));
    }

    // The program's report prints the title, the class and every entry.
    void raport()
    {
        TRaportRejestru raport;
        QString blad;
        QVERIFY2(raport.Otworz(blad), qPrintable(blad));
        TStrumienStron strumien;
        const TWynikZadania wynik = GenerujStrumien(
            raport.Zadanie(RejestrSwiadectw(m_grupa.Korzen(), Uczniowie(m_grupa.Korzen()), m_klasa)), strumien);
        QVERIFY2(wynik.Ok, qPrintable(wynik.Blad));
        const QString teksty = TekstyStrony(strumien.Strony.first()).join(u'|');
        for (const QString &t : {QStringLiteral("Ewidencja wydanych świadectw i ich duplikatów"),
                                 QStringLiteral("FX 1234567"), QStringLiteral("D/0007"),
                                 QStringLiteral("3 listopada 2026 r."), QStringLiteral("4.")})
            QVERIFY2(teksty.contains(t), qPrintable(t + QStringLiteral(" w: ") + teksty));
    }

    void wierszPolecen_data()
    {
        QTest::addColumn<QStringList>("opcje");
        QTest::addColumn<int>("kod");
        QTest::newRow("csv") << QStringList{"--rejestr-swiadectw", "rejestr.csv"} << WynikGotowe;
        QTest::newRow("pdf, klasa podana") << QStringList{"--rejestr-swiadectw", "rejestr.pdf", "--klasa",
                                                          QString::number(4 + m_klasa)}
                                           << WynikGotowe;
        QTest::newRow("inne rozszerzenie") << QStringList{"--rejestr-swiadectw", "rejestr.txt"} << WynikZleOpcje;
        QTest::newRow("nieznana klasa") << QStringList{"--rejestr-swiadectw", "rejestr.csv", "--klasa", "12"}
                                        << WynikZleOpcje;
        QTest::newRow("klasy nie ma w pliku") << QStringList{"--rejestr-swiadectw", "rejestr.csv", "--klasa", "4"}
                                              << WynikBlad;
    }

    void wierszPolecen()
    {
        QFETCH(QStringList, opcje);
        QFETCH(int, kod);
        const QString wyjscie = m_srodowisko.sciezka(opcje[1]);
        QFile::remove(wyjscie);
        opcje[1] = wyjscie;
        QCOMPARE(Uruchom(opcje << Zapisana()), kod);
        QCOMPARE(QFile::exists(wyjscie), kod == WynikGotowe);
        if (kod == WynikGotowe && wyjscie.endsWith(QStringLiteral(".csv"))) {
            const QString tresc = QStringDecoder("windows-1250")(SrodowiskoTestowe::czytaj(wyjscie));
            QVERIFY2(tresc.contains(QStringLiteral("Wójcik Jakub")) && tresc.contains(QStringLiteral("D/0007")),
                     qPrintable(tresc));
        }
    }
};

QTEST_MAIN(TestRejestrSwiadectw)
#include "test_rejestr_swiadectw.moc"
