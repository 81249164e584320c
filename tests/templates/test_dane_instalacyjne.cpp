// The data installed with the program: the template sets, every template they
// name, the images of the templates and the sample class. Everything is read
// from the installed-data folder of the build tree, as the program reads it.

#include "group/grupa.h"
#include "group/przedmioty.h"
#include "platform/xml.h"
#include "srodowisko_testowe.h"
#include "templates/dokument.h"
#include "templates/przedmioty_ramowe.h"
#include "templates/xml_wzor_dokumentu.h"
#include "view/multilinia.h"
#include "zestawy_danych.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QtTest>

namespace
{

QString KatalogProgramu()
{
    return qEnvironmentVariable("TESSORA_PROGRAM_DIR");
}

// Names computed from the student's personal data (scope "uczen").
const QSet<QString> NazwyWyliczane = {"numer",    "nazwisko",  "urodzon", "uczeszczal", "realizowal",
                                      "otrzymal", "ukonczyl",  "ur_dnia", "ur_rok",     "data_ur",
                                      "w",        "miejsc_ur", "woj",     "pesel",      "dokument_tozsamosci"};
// Values shared by the whole class (scope "klasa").
const QSet<QString> NazwyKlasy = {"do_klasy",
                                  "promocja_do_klasy",
                                  "rokuszkolnym",
                                  "rokuszkolnym2",
                                  "symbol_klasy",
                                  "sp_przed",
                                  "sp_po",
                                  "sp_nr",
                                  "im_1",
                                  "im_2",
                                  "szkola_w",
                                  "szkola_woj",
                                  "uchwala_rady_dnia",
                                  "uchwala_rady_rok",
                                  "miejscowosc",
                                  "dnia",
                                  "dnia_rok",
                                  "wykaz_ocen",
                                  "stopka"};
// The student's own fields with a fixed meaning.
const QSet<QString> NazwyUcznia = {"promocje",    "nie_otrzymal",    "adnotacja_1",        "adnotacja_2",
                                   "zachowanie",  "religia",         "religia_2",          "ind_tok_nauki",
                                   "szczeg_osiag", "średnia",        "pieczec_tekst",      "fotografia_tekst_mp",
                                   "duplikat",    "duplikat_podpisali", "duplikat_data",   "numer_blankietu"};

// What the program writes into every new document of a student, whether or
// not its template shows it.
const QSet<QString> WpisywaneDoNowych = {"promocje", "adnotacja_1", "adnotacja_2"};
// The student's entries of the grade sheet, kept in the same documents and
// shown on the grade-sheet tab rather than on a form.
const QSet<QString> WpisyArkuszaOcen = {"opuszczone_ogółem", "nieusprawiedliwionych", "egzaminy", "uchwała_rady",
                                        "ao_egzamin"};
// The data of a duplicate, kept beside the certificate and printed through
// its lines (group/duplikat.h).
const QSet<QString> DaneDuplikatu = {"data_duplikatu", "oryginal_podpisali", "podpisy_nieczytelne",
                                     "numer_blankietu_duplikatu"};

// A subject's name or grade field: a named subject, or a numbered slot's name
// field (prefix + n) or grade field (prefix + n + "_ocena").
bool PolePrzedmiotu(const QString &nazwa)
{
    if (IndeksNazwanegoPrzedmiotu(nazwa) >= 0)
        return true;
    if (!KategoriaPrefiksu(nazwa))
        return false;
    QString baza = nazwa;
    if (baza.endsWith(QStringLiteral("_ocena")))
        baza.chop(6);
    return NumerNazwy(baza) >= 1;
}

// Free text fields of our templates: "we" (the "(e)" of "w(e)" before the place
// of birth) and the partial grades of a subject on the report card.
bool PoleWolne(const QString &nazwa)
{
    if (nazwa == QStringLiteral("we"))
        return true;
    const QString czastkowe = QStringLiteral("czastkowe_");
    if (!nazwa.startsWith(czastkowe))
        return false;
    const QString przedmiot = nazwa.mid(czastkowe.size());
    return przedmiot == QStringLiteral("religia") ||
           (!przedmiot.endsWith(QStringLiteral("_ocena")) && PolePrzedmiotu(przedmiot));
}

// Why a field breaks the naming rules; empty when it keeps them.
QString BladNazwy(const TDokPole &p)
{
    const bool edytowalne = p.Rodzaj == TRodzajPola::Memo ||
                            (p.Rodzaj == TRodzajPola::Edit && p.Edycja != QStringLiteral("brak"));
    if (p.Nazwa.isEmpty())
        return edytowalne ? QStringLiteral("pole do wypełnienia bez nazwy") : QString();
    if (NazwyWyliczane.contains(p.Nazwa))
        return p.Zakres == QStringLiteral("uczen") ? QString() : QStringLiteral("brak zakresu uczen");
    if (p.Zakres == QStringLiteral("uczen") || p.Zakres == QStringLiteral("program"))
        return QStringLiteral("zakres %1 dla pola zapisywanego").arg(p.Zakres);
    if (NazwyKlasy.contains(p.Nazwa))
        return p.Zakres == QStringLiteral("klasa") ? QString() : QStringLiteral("brak zakresu klasa");
    if (p.Zakres == QStringLiteral("klasa"))
        return QStringLiteral("pole ucznia w zakresie klasa");
    if (NazwyUcznia.contains(p.Nazwa) || PolePrzedmiotu(p.Nazwa) || PoleWolne(p.Nazwa))
        return QString();
    return QStringLiteral("nieznana nazwa");
}

bool PeselPoprawny(const QString &pesel)
{
    static const int wagi[10] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    if (pesel.size() != 11)
        return false;
    int suma = 0;
    for (int i = 0; i < 11; ++i)
        if (!pesel.at(i).isDigit())
            return false;
    for (int i = 0; i < 10; ++i)
        suma += wagi[i] * pesel.at(i).digitValue();
    return (10 - suma % 10) % 10 == pesel.at(10).digitValue();
}

// The date of birth coded in a PESEL (months + 20 for the years 2000-2099).
QString DataZPeselu(const QString &pesel)
{
    int rok = pesel.left(2).toInt(), miesiac = pesel.mid(2, 2).toInt();
    const int dzien = pesel.mid(4, 2).toInt();
    rok += miesiac > 20 ? 2000 : 1900;
    miesiac %= 20;
    return QDate(rok, miesiac, dzien).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

class TestDaneInstalacyjne : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    QList<TZestawDanych> m_zestawy;
    // Every template file named by the sets.
    QStringList m_wzory;

    TDokDokument Model(const QString &plik)
    {
        TPlikWzoru wzor = WczytajPlikWzoru(KatalogProgramu(), plik);
        return TDokDokument(wzor.Korzen());
    }

private slots:
    void initTestCase()
    {
        xml::Inicjuj();
        QVERIFY2(!KatalogProgramu().isEmpty(), "TESSORA_PROGRAM_DIR nie jest ustawione");
        m_zestawy = WczytajZestawyDanych(KatalogProgramu());
        QVERIFY(!m_zestawy.isEmpty());
        for (const TZestawDanych &zestaw : m_zestawy)
            for (const auto &klasa : zestaw.Klasy)
                for (int w = 0; w < 3; ++w)
                    if (klasa[w] && !m_wzory.contains(*klasa[w]))
                        m_wzory << *klasa[w];
    }

    // Every class of every set has both certificates, the report card and a
    // grade-sheet report; certificates are A4 sheets of two pages, report
    // cards A5 portrait (two of them side by side on an A4 sheet in series).
    void zestawyKompletne()
    {
        for (const TZestawDanych &zestaw : m_zestawy) {
            QVERIFY(!zestaw.KategoriaArkuszy.isEmpty());
            for (const auto &klasa : zestaw.Klasy) {
                for (const auto &wpis : klasa)
                    QVERIFY2(wpis.has_value(), qPrintable(zestaw.Nazwa));
                for (int w : {0, 1}) {
                    const TDokDokument model = Model(*klasa[w]);
                    QCOMPARE(model.Rozmiar, QSize(2100, 2970));
                    QCOMPARE(model.LiczbaStron(), 2);
                }
                QCOMPARE(Model(*klasa[2]).Rozmiar, QSize(1485, 2100));
            }
        }
    }

    void wzory_data()
    {
        QTest::addColumn<QString>("plik");
        for (const QString &plik : m_wzory)
            QTest::newRow(qPrintable(plik)) << plik;
    }

    // No unusable format, sheet or field; every format a field names exists;
    // every image loads; every field name has a meaning.
    void wzory()
    {
        QFETCH(QString, plik);
        const TDokDokument model = Model(plik);
        QVERIFY(!model.Nazwa.isEmpty());
        for (int i = 0; i < model.Formaty.Liczba(); ++i)
            QVERIFY2(model.Formaty.Pozycje[i].has_value(), qPrintable(QString("format %1").arg(i)));

        QStringList bledy;
        QSet<int> numery;
        for (int s = 0; s < model.LiczbaStron(); ++s) {
            const TDokStrona &strona = model.Strony[s];
            QVERIFY(strona.MaOffset());
            QVERIFY2(!numery.contains(strona.Numer), "powtórzony numer strony");
            numery.insert(strona.Numer);
            for (int f = 0; f < strona.LiczbaPol(); ++f) {
                const QString gdzie = QStringLiteral("strona %1, pole %2").arg(s).arg(f);
                const TDokPole *pole = strona.Pole(f);
                if (!pole) {
                    bledy << gdzie + ": nieużywalne";
                    continue;
                }
                const QString miejsce = gdzie + " (" + pole->Nazwa + ")";
                const QRect prostokat(model.PozycjaPola(*pole) - QPoint(0, model.RozmiarPola(*pole).height()),
                                      model.RozmiarPola(*pole));
                if (!QRect(QPoint(0, 0), model.Rozmiar).contains(prostokat))
                    bledy << miejsce + ": poza arkuszem";
                if (pole->Rodzaj == TRodzajPola::Edit || pole->Rodzaj == TRodzajPola::Memo) {
                    if (!model.Formaty.Znajdz(pole->Format))
                        bledy << miejsce + ": brak formatu " + pole->Format;
                }
                if (pole->Rodzaj == TRodzajPola::Memo && pole->Linijek < 1)
                    bledy << miejsce + ": linijek < 1";
                if (pole->Rodzaj == TRodzajPola::Image) {
                    if (QImage(QDir(KatalogProgramu()).filePath(pole->Tekst)).isNull())
                        bledy << miejsce + ": nie można wczytać obrazu " + pole->Tekst;
                }
                if (pole->JestPolemOceny() && KlasyfikujPole(pole->Nazwa, false).Flagi == 0)
                    bledy << miejsce + ": pole oceny bez przedmiotu";
                // A fixed text of the form fits its place in the format's own size.
                if (pole->Rodzaj == TRodzajPola::Edit && pole->Edycja == QStringLiteral("brak")) {
                    const TDokFormat *format = model.Formaty.Znajdz(pole->Format);
                    if (format && DopasujLinie(format->Czcionka, pole->Tekst,
                                               model.RozmiarPola(*pole).width(), false, nullptr)
                                          .Skala < 1.0)
                        bledy << miejsce + ": napis „" + pole->Tekst + "” nie mieści się w polu";
                }
                // A follow-up line and the field a row depends on are
                // single-line fields of the same sheet.
                for (const QString &inne : {pole->CiagDalszy, pole->GdyWypelnione}) {
                    const TDokPole *cel = inne.isEmpty() ? nullptr : strona.Pole(strona.IndeksPola(inne));
                    if (!inne.isEmpty() && (!cel || cel->Rodzaj != TRodzajPola::Edit))
                        bledy << miejsce + ": brak pola " + inne + " na tej stronie";
                }
                const QString blad = BladNazwy(*pole);
                if (!blad.isEmpty())
                    bledy << miejsce + ": " + blad;
            }
        }
        QVERIFY2(bledy.isEmpty(), qPrintable(bledy.join('\n')));

        // The subjects the templates offer: behaviour and religion, and the
        // nine compulsory subjects of classes IV-VI named on the 2010 forms;
        // today's forms write every subject in, with a compulsory row for
        // each subject of the framework curriculum's stage.
        AnalizujPrzedmioty(&model);
        const TAnalizaPrzedmiotow &analiza = AnalizaPrzedmiotow();
        QVERIFY(analiza.Zachowanie);
        QVERIFY(analiza.Religia);
        if (plik.startsWith(QStringLiteral("sp_2023_"))) {
            QCOMPARE(analiza.LiczbaPrzedmiotow, 0);
            const int etap = int(WczytajPrzedmiotyRamowe(QDir(KatalogProgramu()).filePath("sp_2023_przedmioty.txt"))
                                     .size());
            QVERIFY2(analiza.MaksNumer[1] >= (plik.contains(QStringLiteral("ukonczenia")) ? etap : 13),
                     qPrintable(QString::number(analiza.MaksNumer[1])));
        } else {
            QCOMPARE(analiza.LiczbaPrzedmiotow, 9);
            QVERIFY(analiza.MaksNumer[0] >= 1); // languages
        }
        AnalizujPrzedmioty(nullptr);
    }

    // A report card has every subject row of the certificates of its class
    // (named subjects, languages, compulsory and additional slots), so that
    // the card and the certificate list the same subjects and give the same
    // average.
    void wywiadowkaMaPrzedmiotySwiadectw()
    {
        auto oceny = [&](const QString &plik) {
            QSet<QString> wynik;
            for (const TDokStrona &s : Model(plik).Strony)
                for (const auto &p : s.Pola)
                    if (p && p->JestPolemOceny())
                        wynik.insert(p->Nazwa);
            return wynik;
        };
        for (const TZestawDanych &zestaw : m_zestawy)
            for (const auto &klasa : zestaw.Klasy) {
                const QSet<QString> karta = oceny(*klasa[2]);
                for (int w : {0, 1}) {
                    const QSet<QString> brak = oceny(*klasa[w]) - karta;
                    QVERIFY2(brak.isEmpty(), qPrintable(*klasa[w] + ": " +
                                                        QStringList(brak.cbegin(), brak.cend()).join(", ")));
                }
            }
    }

    void klasaPrzykladowa_data()
    {
        QTest::addColumn<QString>("plik");
        QTest::addColumn<int>("adnotacje");
        QTest::newRow("IV-VI, wzory z 2010 r.") << "klasa_przykladowa.gpa" << 1;
        QTest::newRow("VII, dzisiejsze wzory") << "klasa_przykladowa_7.gpa" << 0;
        QTest::newRow("VIII, dzisiejsze wzory") << "klasa_przykladowa_8.gpa" << 0;
    }

    // A sample class opens with the class-file module; its set exists; its
    // PESEL numbers are valid and agree with the dates of birth and the sex
    // (a student without one has an identity document); every value it
    // stores belongs to a field of the template that shows it.
    void klasaPrzykladowa()
    {
        QFETCH(QString, plik);
        QFETCH(int, adnotacje);
        TGrupa grupa;
        const QString sciezka = QDir(KatalogProgramu()).filePath("przyklad/" + plik);
        QVERIFY(grupa.WczytajGrupe(sciezka));
        const auto *korzen = grupa.Korzen();
        const QString nazwaZestawu = TekstPodelementu(korzen, "zestaw_wzorow");
        const auto zestaw = std::find_if(m_zestawy.cbegin(), m_zestawy.cend(),
                                         [&](const TZestawDanych &z) { return z.Nazwa == nazwaZestawu; });
        QVERIFY(zestaw != m_zestawy.cend());

        // The field names of the templates of each class.
        QList<QSet<QString>> pola(LiczbaKlas);
        for (int k = 0; k < zestaw->Klasy.size(); ++k)
            for (int w = 0; w < 3; ++w)
                if (zestaw->Klasy[k][w])
                    for (const TDokStrona &s : Model(*zestaw->Klasy[k][w]).Strony)
                        for (const auto &p : s.Pola)
                            if (p && !p->Nazwa.isEmpty())
                                pola[zestaw->PierwszaKlasa + k].insert(p->Nazwa);

        const auto uczniowie = Uczniowie(korzen);
        QVERIFY(uczniowie.size() >= 10);
        int zWyroznieniem = 0, zAdnotacja = 0;
        QStringList bledy;
        for (const auto *u : uczniowie) {
            const QString kto = TekstAtrybutu(u, "imie") + " " + TekstAtrybutu(u, "nazwisko");
            const QString pesel = TekstAtrybutu(u, "pesel");
            if (pesel.isEmpty() && !TekstAtrybutu(u, "dokument_tozsamosci").isEmpty()) {
                // no PESEL: the passport stands in for it
            } else if (!PeselPoprawny(pesel)) {
                bledy << kto + ": PESEL " + pesel;
                continue;
            } else if (DataZPeselu(pesel) != TekstAtrybutu(u, "data_ur")) {
                bledy << kto + ": data urodzenia inna niż w numerze PESEL";
            } else if ((pesel.at(9).digitValue() % 2 == 0) != (TekstAtrybutu(u, "plec") == "K")) {
                bledy << kto + ": płeć inna niż w numerze PESEL";
            }
            zAdnotacja += LiczbaAtrybutu(u, "adnotacja");
            for (const auto *dok : DokumentyWypelnione(u)) {
                zWyroznieniem += LiczbaAtrybutu(dok, "wyroznienie");
                const int k = IndeksKlasy(TekstAtrybutu(dok, "klasa"));
                if (k < 0) {
                    bledy << kto + ": dokument bez klasy";
                    continue;
                }
                for (const auto *wartosc : xml::Dzieci(dok, "wyppola"))
                    if (!pola[k].contains(TekstAtrybutu(wartosc, "nazwa")) &&
                        !WpisywaneDoNowych.contains(TekstAtrybutu(wartosc, "nazwa")) &&
                        !WpisyArkuszaOcen.contains(TekstAtrybutu(wartosc, "nazwa")) &&
                        !DaneDuplikatu.contains(TekstAtrybutu(wartosc, "nazwa")))
                        bledy << kto + ": pole spoza wzorów: " + TekstAtrybutu(wartosc, "nazwa");
            }
        }
        QVERIFY2(bledy.isEmpty(), qPrintable(bledy.join('\n')));
        QVERIFY(zWyroznieniem > 0);
        QCOMPARE(zAdnotacja, adnotacje);
    }
};

QTEST_MAIN(TestDaneInstalacyjne)
#include "test_dane_instalacyjne.moc"
