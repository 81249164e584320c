// Text layout: line breaking on the reference measurement, multi-line fields
// with their slots, justification, indent, hatching and overflow, and the
// single-line placement relative to the dotted lines. Geometry is checked on
// what the drawing routines record.

#include "view/multilinia.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
const double Skala100 = 96.0 / 254.0; // zoom 100 at 96 dpi

TDokFormat Format(TKropki kropki = TKropki::Brak, int odstep = 0, int kropkiOdstep = 12,
                  TJustowanie just = TJustowanie::Lewo)
{
    TDokFormat f;
    f.Nazwa = QStringLiteral("tekst");
    f.Czcionka = TCzcionka{QStringLiteral("Times New Roman"), 11};
    f.Odstep = odstep;
    f.Just = just;
    f.Kropki = kropki;
    f.KropkiOdstep = kropki == TKropki::Brak ? 0 : kropkiOdstep;
    return f;
}

QStringList Teksty(const std::vector<TLinijka> &linie)
{
    QStringList t;
    for (const TLinijka &l : linie)
        t.append(l.Tekst());
    return t;
}

// A drawing into an image with a recorder.
struct Rysunek {
    QImage obraz{1200, 1200, QImage::Format_ARGB32};
    TRejestrRysowania rejestr;
    QPainter malarz;
    TPowierzchnia p;
    Rysunek() : malarz(&obraz), p(malarz, &rejestr) { obraz.fill(Qt::white); }

    QList<TElementRysunku> Teksty() const { return rejestr.Wybierz(TElementRysunku::Tekst); }
    QList<TElementRysunku> Kreski() const { return rejestr.Wybierz(TElementRysunku::Kreska); }
    QList<TElementRysunku> Kropki() const { return rejestr.Wybierz(TElementRysunku::Kropki); }
};

const TProstokat Strona{0, 0, 1200, 1200};
} // namespace

class TestMultilinia : public QObject
{
    Q_OBJECT

private slots:
    void podzialNaLinie_data();
    void podzialNaLinie();
    void wyrazNieNaKoncuPrzechodziDoNastepnejLinii();
    void dlugiWyrazNieZostawiaPustejLinii();
    void ukladNieZalezyOdPowiekszenia();
    void ukladJestUzywanyPonownie();
    void przepelnienieObcinaDoLinijek();
    void justowanieWciecieIKreskowanieCzesciowe();
    void pustaLiniaMiedzyAkapitamiJestKreskowana();
    void memoPonizejJednejLinijkiNicNieRysuje();
    void kropkiPodTekstemPodnosza();
    void kropkiObokZostawiajaOdstep();
    void poleKropkowanePonizejStronyRysujeRaz();
    void trybKropekWylaczony();
    void wyrownanie_data();
    void wyrownanie();
    void kropkiWypelniajaOdcinek();
    void geometria();
    void tekstWLiniiDlaEdytora();
    void dopasowanieLinii_data();
    void dopasowanieLinii();
    void dopasowanieZalezyOdListyWyrazow();
    void najwezszyZnakWInnymRozmiarze();
    void tekstZachowanyRysujeTakSamo();
    void kropkiWPdfJakZCzcionki_data();
    void kropkiWPdfJakZCzcionki();
};

void TestMultilinia::podzialNaLinie_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QStringList>("linie");
    QTest::addColumn<QList<bool>>("zawijana"); // Naturalna == 0

    QTest::newRow("dwa znaki nowej linii dają pustą linię")
        << QStringLiteral("Ala ma kota.\n\nKot ma Alę.") << QStringList{"Ala ma kota.", "", "Kot ma Alę."}
        << QList<bool>{false, true, false};
    QTest::newRow("końcowy znak nowej linii nie daje pustej linii")
        << QStringLiteral("Ala ma kota.\n") << QStringList{"Ala ma kota."} << QList<bool>{false};
    QTest::newRow("CR LF, tabulatory i wielokrotne spacje to separatory")
        << QStringLiteral("Ala\tma  kota.\r\nKot\r\n") << QStringList{"Ala ma kota.", "Kot"}
        << QList<bool>{false, false};
    QTest::newRow("znaki sterujące wypadają z wyrazu")
        << QStringLiteral("A\x01la \x02 ma") << QStringList{"Ala ma"} << QList<bool>{false};
    QTest::newRow("pusty tekst") << QString() << QStringList{} << QList<bool>{};
}

void TestMultilinia::podzialNaLinie()
{
    QFETCH(QString, tekst);
    QFETCH(QStringList, linie);
    QFETCH(QList<bool>, zawijana);

    TMultilinia uklad;
    uklad.UstawSzerokoscLinii(1500);
    uklad.UstawMaxLinii(10);
    uklad.Uloz(Format().Czcionka, tekst);
    QCOMPARE(Teksty(uklad.Linie()), linie);
    for (int i = 0; i < zawijana.size(); ++i)
        QCOMPARE(uklad.Linie()[size_t(i)].Naturalna == 0, zawijana[i]);
    QVERIFY(!uklad.Przepelnienie());
}

void TestMultilinia::wyrazNieNaKoncuPrzechodziDoNastepnejLinii()
{
    // Find a width at which, without the word list, the first line ends with
    // the one-letter word "w"; with "W" in the list (any case) that word
    // starts the second line instead.
    const QString tekst =
        QStringLiteral("Uczeń pracował bardzo sumiennie w szkole i poza nią przez cały rok.");
    const QStringList lista{QStringLiteral("W"), QStringLiteral("i")};
    int szerokosc = 0;
    for (int s = 200; s <= 1500 && !szerokosc; s += 5) {
        TMultilinia bez;
        bez.UstawSzerokoscLinii(s);
        bez.UstawMaxLinii(20);
        bez.Uloz(Format().Czcionka, tekst);
        if (bez.Linie().size() >= 2 && bez.Linie()[0].Wyrazy.back().Tekst == QStringLiteral("w"))
            szerokosc = s;
    }
    QVERIFY2(szerokosc, "no width puts \"w\" at the end of the first line");

    TMultilinia z;
    z.UstawSzerokoscLinii(szerokosc);
    z.UstawMaxLinii(20);
    z.UstawNieNaKoncu(&lista);
    z.Uloz(Format().Czcionka, tekst);
    const QStringList linie = Teksty(z.Linie());
    QCOMPARE(linie.value(0), QStringLiteral("Uczeń pracował bardzo sumiennie"));
    QVERIFY2(linie.value(1).startsWith(QStringLiteral("w szkole")), qPrintable(linie.join('|')));
    QCOMPARE(z.Linie()[0].Naturalna, 0); // still justified
    // Every word is kept, in order, and no line ends with a listed word
    // unless it is the last line.
    QCOMPARE(linie.join(' '), tekst);
    for (int i = 0; i + 1 < linie.size(); ++i) {
        const QString ostatni = linie[i].section(' ', -1).toLower();
        QVERIFY2(ostatni != "w" && ostatni != "i", qPrintable(linie.join('|')));
    }
}

void TestMultilinia::dlugiWyrazNieZostawiaPustejLinii()
{
    TMultilinia uklad;
    uklad.UstawSzerokoscLinii(100); // 1 cm
    uklad.UstawMaxLinii(10);
    uklad.Uloz(Format().Czcionka, QStringLiteral("Konstantynopolitańczykowianeczka ma"));
    QCOMPARE(Teksty(uklad.Linie()), (QStringList{"Konstantynopolitańczykowianeczka", "ma"}));
}

void TestMultilinia::ukladNieZalezyOdPowiekszenia()
{
    // The same layout object draws at zoom 50, 100 and 300 and on a 600 dpi
    // surface without breaking the lines again.
    TMultilinia uklad;
    uklad.UstawSzerokoscLinii(800);
    uklad.UstawMaxLinii(10);
    const TDokFormat f = Format();
    const QString tekst =
        QStringLiteral("Uczeń wykazuje duże zainteresowanie naukami przyrodniczymi, chętnie "
                       "uczestniczy w konkursach i pomaga kolegom w nauce.");
    const qint64 przed = TMultilinia::LiczbaUlozen();
    QList<QStringList> wiersze;
    for (double skala : {Skala100 / 2, Skala100, Skala100 * 3, 600.0 / 254}) {
        Rysunek r;
        const TProstokat pole{10, 10, 10 + NaUrzadzenie(800, skala), 10 + NaUrzadzenie(500, skala)};
        RysujMemo(r.p, uklad, f, f.Czcionka.toQFont(ZaokraglijDoParzystej(skala * 254)),
                  TCzcionka{"Times New Roman", 11}.toQFont(96), pole, Strona, tekst, skala, skala, 5, 0,
                  TOpcjeMemo{});
        QStringList t;
        for (const auto &e : r.Teksty())
            t.append(e.tekst);
        wiersze.append(t);
    }
    QCOMPARE(TMultilinia::LiczbaUlozen() - przed, 1);
    QVERIFY(wiersze[0].size() >= 2);
    for (const QStringList &w : wiersze)
        QCOMPARE(w, wiersze[0]);
}

void TestMultilinia::ukladJestUzywanyPonownie()
{
    TMultilinia uklad;
    uklad.UstawSzerokoscLinii(800);
    uklad.UstawMaxLinii(4);
    const TCzcionka c = Format().Czcionka;
    const qint64 przed = TMultilinia::LiczbaUlozen();
    uklad.Linie(c, QStringLiteral("jeden dwa"));
    uklad.Linie(c, QStringLiteral("jeden dwa"));
    QCOMPARE(TMultilinia::LiczbaUlozen() - przed, 1);
    // Another text, another font, a forced recompute or a changed width
    // lays the text out again.
    uklad.Linie(c, QStringLiteral("trzy"));
    QCOMPARE(Teksty(uklad.Linie()), QStringList{"trzy"});
    TCzcionka wieksza = c;
    wieksza.Rozmiar = 14;
    uklad.Linie(wieksza, QStringLiteral("trzy"));
    uklad.Linie(wieksza, QStringLiteral("trzy"), true);
    QCOMPARE(TMultilinia::LiczbaUlozen() - przed, 4);
    uklad.UstawSzerokoscLinii(700);
    QVERIFY(!uklad.Ulozone());
    uklad.SzerokoscPx = 5; // device values keep the layout
    uklad.Linie(wieksza, QStringLiteral("trzy"));
    uklad.WcieciePx = 3;
    QVERIFY(uklad.Ulozone());
}

void TestMultilinia::przepelnienieObcinaDoLinijek()
{
    TMultilinia uklad;
    uklad.UstawSzerokoscLinii(1000);
    uklad.UstawMaxLinii(3);
    const TDokFormat f = Format();
    const QString tekst = QStringLiteral("jeden\ndwa\ntrzy\ncztery\npięć");
    Rysunek r;
    const TProstokat pole{100, 100, 100 + NaUrzadzenie(1000, Skala100), 100 + NaUrzadzenie(300, Skala100)};
    RysujMemo(r.p, uklad, f, f.Czcionka.toQFont(96), f.Czcionka.toQFont(96), pole, Strona, tekst, Skala100,
              Skala100, 3, 0, TOpcjeMemo{});
    QVERIFY(uklad.Przepelnienie());
    QStringList narysowane;
    for (const auto &e : r.Teksty())
        narysowane.prepend(e.tekst); // slots are drawn bottom up
    QCOMPARE(narysowane, (QStringList{"jeden", "dwa", "trzy"}));

    // Exactly as many lines as slots (a final line feed adds none) fits.
    uklad.Uloz(f.Czcionka, QStringLiteral("jeden\ndwa\ntrzy\n"));
    QVERIFY(!uklad.Przepelnienie());

    // A value millions of characters long is read only as far as the slots
    // could show it: the layout holds a line's worth of a word that never
    // ends, and the field is flagged.
    uklad.Uloz(f.Czcionka, QString(5'000'000, QLatin1Char('x')));
    QVERIFY(uklad.Przepelnienie());
    QCOMPARE(uklad.Linie().size(), size_t(1));
    QVERIFY(uklad.Linie()[0].Wyrazy[0].Tekst.size() < 10'000);
    uklad.Uloz(f.Czcionka, QStringLiteral("słowo ").repeated(1'000'000));
    QVERIFY(uklad.Przepelnienie());
    QCOMPARE(uklad.Linie().size(), size_t(4));
    // Blanks after the last word draw nothing, however many.
    uklad.Uloz(f.Czcionka, QStringLiteral("jeden dwa") + QString(1'000'000, QLatin1Char(' ')));
    QVERIFY(!uklad.Przepelnienie());
}

void TestMultilinia::justowanieWciecieIKreskowanieCzesciowe()
{
    const TDokFormat f = Format();
    const QString tekst = QStringLiteral(
        "Uczeń wykazuje duże zainteresowanie naukami przyrodniczymi, chętnie uczestniczy w konkursach.");
    TMultilinia uklad;
    uklad.UstawSzerokoscLinii(1000);
    uklad.UstawWciecie(150);
    uklad.UstawMaxLinii(4);
    Rysunek r;
    const double s = Skala100 * 2;
    const TProstokat pole{50, 50, 50 + NaUrzadzenie(1000, s), 50 + NaUrzadzenie(400, s)};
    TOpcjeMemo opcje;
    opcje.Kreskuj = true;
    opcje.KreskujCzesci = true;
    opcje.TrybKropek = false;
    RysujMemo(r.p, uklad, f, f.Czcionka.toQFont(ZaokraglijDoParzystej(s * 254)), f.Czcionka.toQFont(192),
              pole, Strona, tekst, s, s, 4, 150, opcje);
    const auto teksty = r.rejestr.Wybierz(TElementRysunku::Tekst);
    QVERIFY(uklad.Linie().size() >= 2);
    const int liczba = int(uklad.Linie().size());
    QCOMPARE(teksty.size(), liczba);

    const int wciecie = NaUrzadzenie(150, s);
    for (const auto &e : teksty) {
        const int pitch = pole.Wysokosc() / 4;
        QCOMPARE(e.y, pole.Dol - (3 - e.slot) * pitch); // baselines on the slot bottoms
        QCOMPARE(e.x1, e.slot == 0 ? pole.Lewo + wciecie : pole.Lewo);
        const bool zawijana = uklad.Linie()[size_t(e.slot)].Naturalna == 0;
        if (zawijana) // stretched to the full width
            QVERIFY2(qAbs(e.x2 - pole.Prawo) <= 1, qPrintable(QString::number(e.x2)));
        else
            QVERIFY(e.x2 < pole.Prawo - 20);
    }
    // The last line's tail and the empty slots are hatched; wrapped lines are not.
    const auto kreski = r.rejestr.Wybierz(TElementRysunku::Kreska);
    QCOMPARE(kreski.size(), 4 - liczba + 1);
    for (const auto &k : kreski) {
        QCOMPARE(k.x2, pole.Prawo);
        if (k.slot == liczba - 1) {
            const auto ostatni = std::find_if(teksty.begin(), teksty.end(),
                                              [&](const auto &e) { return e.slot == liczba - 1; });
            QCOMPARE(k.x1, ostatni->x2);
        } else {
            QVERIFY(k.slot >= liczba);
            QCOMPARE(k.x1, pole.Lewo);
        }
    }
}

void TestMultilinia::pustaLiniaMiedzyAkapitamiJestKreskowana()
{
    const TDokFormat f = Format();
    TMultilinia uklad;
    uklad.UstawSzerokoscLinii(1000);
    uklad.UstawMaxLinii(3);
    Rysunek r;
    const TProstokat pole{0, 0, NaUrzadzenie(1000, Skala100), NaUrzadzenie(300, Skala100)};
    TOpcjeMemo opcje;
    opcje.Kreskuj = true;
    opcje.TrybKropek = false;
    RysujMemo(r.p, uklad, f, f.Czcionka.toQFont(96), f.Czcionka.toQFont(96), pole, Strona,
              QStringLiteral("Akapit pierwszy.\n\nAkapit drugi.\n"), Skala100, Skala100, 3, 0, opcje);
    const auto kreski = r.Kreski();
    QCOMPARE(kreski.size(), 1); // no partial hatching: only the empty line
    QCOMPARE(kreski[0].slot, 1);
    const int skok = pole.Wysokosc() / 3;
    QCOMPARE(kreski[0].y, (pole.Dol - skok) - skok / 2);
    QCOMPARE(kreski[0].x1, pole.Lewo);
}

void TestMultilinia::memoPonizejJednejLinijkiNicNieRysuje()
{
    const TDokFormat f = Format(TKropki::Pod);
    TMultilinia uklad;
    uklad.UstawSzerokoscLinii(500);
    uklad.UstawMaxLinii(0);
    Rysunek r;
    TOpcjeMemo opcje;
    opcje.Kreskuj = true;
    RysujMemo(r.p, uklad, f, f.Czcionka.toQFont(96), f.Czcionka.toQFont(96), {0, 0, 200, 100}, Strona,
              QStringLiteral("tekst"), Skala100, Skala100, 0, 0, opcje);
    QVERIFY(r.rejestr.Elementy.isEmpty());
}

void TestMultilinia::kropkiPodTekstemPodnosza()
{
    // "pod" with Odstep 15: the baseline is 1.5 mm above the dotted line on
    // the field's bottom edge, at any scale.
    for (double s : {Skala100, Skala100 * 2, 600.0 / 254}) {
        const TDokFormat f = Format(TKropki::Pod, 15);
        Rysunek r;
        const TProstokat pole{40, 100, 40 + NaUrzadzenie(800, s), 100 + NaUrzadzenie(60, s)};
        r.p.UstawCzcionke(f.Czcionka.toQFont(96));
        const TProstokat duza{0, 0, 5000, 5000};
        const bool kropkowy = RysujLinie(r.p, pole, duza, f.Czcionka.toQFont(96), true, true,
                                         QStringLiteral("Jan"), s, s, f, pole.Wysokosc(), pole.Szerokosc());
        QVERIFY(kropkowy);
        const auto t = r.Teksty();
        QCOMPARE(t.size(), 1);
        QCOMPARE(t[0].y, pole.Dol - NaUrzadzenie(15, s));
        QCOMPARE(t[0].x1, pole.Lewo);
        const auto k = r.Kropki();
        QCOMPARE(k.size(), 1);
        QCOMPARE(k[0].y, pole.Dol);
        QCOMPARE(k[0].x1, pole.Lewo);
        QVERIFY(k[0].x2 <= pole.Prawo && k[0].x2 > pole.Prawo - 8);
    }
}

void TestMultilinia::kropkiObokZostawiajaOdstep()
{
    const double s = Skala100 * 2;
    const TDokFormat f = Format(TKropki::Obok, 15, 12);
    Rysunek r;
    const TProstokat pole{40, 100, 40 + NaUrzadzenie(800, s), 100 + NaUrzadzenie(60, s)};
    r.p.UstawCzcionke(f.Czcionka.toQFont(192));
    QVERIFY(RysujLinie(r.p, pole, Strona, f.Czcionka.toQFont(192), true, true, QStringLiteral("bardzo dobry"),
                       s, s, f, pole.Wysokosc(), pole.Szerokosc()));
    const auto t = r.Teksty();
    QCOMPARE(t.size(), 1);
    QCOMPARE(t[0].y, pole.Dol); // on the baseline, not raised
    const auto k = r.Kropki();
    QCOMPARE(k.size(), 1);
    QCOMPARE(k[0].x1, t[0].x2 + NaUrzadzenie(12, s));
    QCOMPARE(k[0].y, pole.Dol);

    // A text filling the field leaves no dots (none drawn backwards over it).
    Rysunek r2;
    r2.p.UstawCzcionke(f.Czcionka.toQFont(192));
    const TProstokat waskie{40, 100, 80, 130};
    RysujLinie(r2.p, waskie, Strona, f.Czcionka.toQFont(192), true, true, QStringLiteral("bardzo dobry"), s,
               s, f, 30, 40);
    QVERIFY(r2.Kropki().isEmpty());
}

void TestMultilinia::poleKropkowanePonizejStronyRysujeRaz()
{
    // A "pod" field reaching below the page: placed plainly on the cut
    // bottom edge, once, and reported as not dotted.
    const TDokFormat f = Format(TKropki::Pod, 15);
    Rysunek r;
    const TProstokat strona{0, 0, 500, 300};
    const TProstokat pole{10, 280, 400, 320};
    r.p.UstawCzcionke(f.Czcionka.toQFont(96));
    QVERIFY(!RysujLinie(r.p, pole, strona, f.Czcionka.toQFont(96), true, true, QStringLiteral("Jan"),
                        Skala100, Skala100, f, 40, 390));
    const auto t = r.Teksty();
    QCOMPARE(t.size(), 1);
    QCOMPARE(t[0].y, 300);
    QVERIFY(r.Kropki().isEmpty());
}

void TestMultilinia::trybKropekWylaczony()
{
    // Without the dotted mode the text sits on the bottom edge and no dots
    // are drawn, whatever the format says.
    for (TKropki k : {TKropki::Pod, TKropki::Obok}) {
        const TDokFormat f = Format(k, 15);
        Rysunek r;
        r.p.UstawCzcionke(f.Czcionka.toQFont(96));
        QVERIFY(!RysujLinie(r.p, {10, 10, 300, 40}, Strona, f.Czcionka.toQFont(96), true, false,
                            QStringLiteral("Jan"), Skala100, Skala100, f, 30, 290));
        QCOMPARE(r.Teksty().value(0).y, 40);
        QVERIFY(r.Kropki().isEmpty());
    }
}

void TestMultilinia::wyrownanie_data()
{
    QTest::addColumn<int>("kod");
    QTest::addColumn<int>("kotwica");
    QTest::addColumn<int>("lewyKoniec"); // 0: at the anchor, 1: ends at it, 2: centred on it
    QTest::newRow("lewo") << 1 << 100 << 0;
    QTest::newRow("prawo") << 2 << 301 << 1;
    QTest::newRow("centruj") << 3 << 200 << 2;
    QTest::newRow("nieczytelny") << 0 << 100 << 0;
}

void TestMultilinia::wyrownanie()
{
    QFETCH(int, kod);
    QFETCH(int, kotwica);
    QFETCH(int, lewyKoniec);
    Rysunek r;
    r.p.UstawCzcionke(Format().Czcionka.toQFont(96));
    const int x = Wyrownaj(r.p, TJustowanie(kod), 100, 201);
    QCOMPARE(x, kotwica);
    const QString t = QStringLiteral("Warszawa");
    const int w = r.p.Szerokosc(t);
    r.p.Pisz(x, 50, t);
    const auto e = r.Teksty().value(0);
    const int oczekiwany = lewyKoniec == 0 ? x : lewyKoniec == 1 ? x - w : x - w / 2;
    QVERIFY2(qAbs(e.x1 - oczekiwany) <= 1, qPrintable(QString::number(e.x1)));
    QCOMPARE(r.p.Pozycja().x(), e.x2);
}

void TestMultilinia::kropkiWypelniajaOdcinek()
{
    Rysunek r;
    r.p.UstawCzcionke(TCzcionka{"Times New Roman", 11}.toQFont(96));
    RysujKropki(r.p, 300, 20, 100); // any order
    const auto k = r.Kropki();
    QCOMPARE(k.size(), 1);
    QCOMPARE(k[0].x1, 20);
    QVERIFY(k[0].x2 <= 300 + 1 && k[0].x2 >= 300 - r.p.Szerokosc("."));
    QVERIFY(k[0].liczba > 0);
    RysujKropki(r.p, 20, 21, 100); // too short for one dot
    QCOMPARE(r.Kropki().size(), 1);
}

void TestMultilinia::geometria()
{
    // Field rectangle: bottom-left placement, negative size from the sheet,
    // halves rounded to even.
    const TProstokat r = ProstokatPola({100, 500}, {-100, 200}, 0.5, 0.25, {10, 20}, {2100, 2970});
    QCOMPARE(r, (TProstokat{60, 95, 1060, 145}));
    const TProstokat polowki = ProstokatPola({5, 7}, {3, 1}, 0.5, 0.5, {0, 0}, {100, 100});
    QCOMPARE(polowki.Lewo, 2);        // 2.5 -> 2
    QCOMPARE(polowki.Dol, 4);         // 3.5 -> 4
    QCOMPARE(polowki.Szerokosc(), 2); // 1.5 -> 2
    QCOMPARE(polowki.Wysokosc(), 0);  // 0.5 -> 0

    // Edges are inside.
    const TProstokat p{10, 10, 20, 20};
    QVERIFY(PunktWProstokacie({10, 10}, p));
    QVERIFY(PunktWProstokacie({20, 20}, p));
    QVERIFY(!PunktWProstokacie({21, 15}, p));

    // Meeting: overlap, touching edge, a cross, containment; not apart.
    QVERIFY(ProstokatyNachodza({15, 15, 30, 30}, p));
    QVERIFY(ProstokatyNachodza({20, 0, 30, 10}, p));
    QVERIFY(ProstokatyNachodza({0, 14, 40, 16}, p));
    QVERIFY(ProstokatyNachodza({12, 12, 13, 13}, p));
    QVERIFY(!ProstokatyNachodza({21, 0, 30, 30}, p));

    TProstokat c{0, 5, 15, 40};
    PrzytnijProstokat(c, p);
    QCOMPARE(c, (TProstokat{10, 10, 15, 20}));
}

void TestMultilinia::tekstWLiniiDlaEdytora()
{
    const QStringList linie =
        TekstWLinii(Format().Czcionka, QStringLiteral("  język   angielski  "), 2000, nullptr);
    QCOMPARE(linie, QStringList{"język angielski"});
    QVERIFY(TekstWLinii(Format().Czcionka, QString(), 2000, nullptr).isEmpty());
    // Narrow: one word per line.
    QCOMPARE(TekstWLinii(Format().Czcionka, QStringLiteral("ab cd ef"), 10, nullptr),
             (QStringList{"ab", "cd", "ef"}));
}

// A single-line text too wide for its field: the largest font step at which
// it fits whole; else, with a follow-up line, the words that fit in the full
// font (not ending on a word that may not end a line) and the rest handed
// on; else cut at the smallest font, ending in an ellipsis. Judged on the
// reference measurement.
void TestMultilinia::dopasowanieLinii_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("szerokosc"); // 0.1 mm
    QTest::addColumn<bool>("ciagDalszy");
    QTest::addColumn<int>("wynik"); // 0 whole at full size, 1 whole and smaller, 2 handed on, 3 cut

    const QString szkola =
        QStringLiteral("Szkoła Podstawowa Specjalna dla Dzieci i Młodzieży Niesłyszącej i Słabosłyszącej");
    QTest::newRow("mieści się") << QStringLiteral("Szkoła Podstawowa") << 800 << false << 0;
    QTest::newRow("mniejsza czcionka") << szkola << 1300 << false << 1;
    QTest::newRow("mniejsza czcionka zamiast ciągu dalszego") << szkola << 1300 << true << 1;
    QTest::newRow("ciąg dalszy") << szkola << 700 << true << 2;
    QTest::newRow("obcięty") << szkola << 700 << false << 3;
    QTest::newRow("jeden wyraz za długi na ciąg dalszy")
        << QStringLiteral("Konstantynopolitańczykowianeczka") << 150 << true << 3;
    QTest::newRow("pusty") << QString() << 100 << false << 0;
    // Values of megabytes: cut, or handed on whole, at the cost of what the
    // field can show.
    QTest::newRow("miliony znaków") << QString(3'000'000, QLatin1Char('x')) << 700 << false << 3;
    QTest::newRow("miliony znaków w ciągu dalszym")
        << QStringLiteral("Szkoła Podstawowa ").repeated(200'000).trimmed() << 700 << true << 2;
}

void TestMultilinia::dopasowanieLinii()
{
    QFETCH(QString, tekst);
    QFETCH(int, szerokosc);
    QFETCH(bool, ciagDalszy);
    QFETCH(int, wynik);
    const TCzcionka czcionka{QStringLiteral("Times New Roman"), 12};
    const QStringList nieNaKoncu{QStringLiteral("i"), QStringLiteral("dla")};
    auto szerokoscW = [&](const QString &t, double skala) {
        return qRound(QFontMetricsF(CzcionkaWSkali(czcionka, skala)).horizontalAdvance(t));
    };
    const int dostepna = NaReferencyjne(szerokosc);

    const TLiniaWPolu l = DopasujLinie(czcionka, tekst, szerokosc, ciagDalszy, &nieNaKoncu);
    QCOMPARE(l.Calosc, tekst);
    QVERIFY2(szerokoscW(l.Tekst, l.Skala) <= dostepna, qPrintable(l.Tekst));
    QVERIFY(l.Skala >= NajmniejszaSkalaCzcionki - 1e-9 && l.Skala <= 1.0);
    QCOMPARE(l.Przepelnienie, wynik == 3);
    switch (wynik) {
    case 0:
        QCOMPARE(l.Tekst, tekst);
        QCOMPARE(l.Skala, 1.0);
        break;
    case 1:
        // The largest step that fits: one step larger does not.
        QCOMPARE(l.Tekst, tekst);
        QVERIFY(l.Skala < 1.0);
        QVERIFY(szerokoscW(tekst, l.Skala + KrokSkaliCzcionki) > dostepna);
        QVERIFY(l.Reszta.isEmpty());
        break;
    case 2: {
        QCOMPARE(l.Skala, 1.0);
        QCOMPARE(l.Tekst + QLatin1Char(' ') + l.Reszta, tekst);
        const QString ostatni = l.Tekst.section(QLatin1Char(' '), -1);
        QVERIFY2(!nieNaKoncu.contains(ostatni), qPrintable(l.Tekst));
        // Not a word less than needed: the next word would not fit.
        const QString zNastepnym = l.Tekst + QLatin1Char(' ') + l.Reszta.section(QLatin1Char(' '), 0, 0);
        if (!nieNaKoncu.contains(l.Reszta.section(QLatin1Char(' '), 0, 0)))
            QVERIFY(szerokoscW(zNastepnym, 1.0) > dostepna);
        break;
    }
    case 3: {
        QCOMPARE(l.Skala, NajmniejszaSkalaCzcionki);
        QVERIFY(l.Tekst.endsWith(QStringLiteral("…")));
        const QString poczatek = l.Tekst.chopped(1);
        QVERIFY(!poczatek.isEmpty());
        QVERIFY(tekst.startsWith(poczatek));
        QVERIFY(l.Reszta.isEmpty());
        break;
    }
    }
}

// A fitted line is kept for the process; the words that may not end a line
// are part of what it is kept by, so another list fits the text anew.
void TestMultilinia::dopasowanieZalezyOdListyWyrazow()
{
    const TCzcionka czcionka{QStringLiteral("Times New Roman"), 12};
    const QString tekst =
        QStringLiteral("Szkoła Podstawowa Specjalna dla Dzieci i Młodzieży Niesłyszącej i Słabosłyszącej");
    const QStringList zadne;
    const TLiniaWPolu bez = DopasujLinie(czcionka, tekst, 700, true, &zadne);
    const QString ostatni = bez.Tekst.section(QLatin1Char(' '), -1);
    QVERIFY(!bez.Reszta.isEmpty());
    const QStringList zakazane{ostatni};
    const TLiniaWPolu z = DopasujLinie(czcionka, tekst, 700, true, &zakazane);
    QVERIFY2(!z.Tekst.endsWith(QLatin1Char(' ') + ostatni), qPrintable(z.Tekst));
    QCOMPARE(z.Tekst + QLatin1Char(' ') + z.Reszta, tekst);
    QCOMPARE(DopasujLinie(czcionka, tekst, 700, true, &zadne).Tekst, bez.Tekst);
}

// The narrowest glyph of a font in another size, measured on a copy of the
// full size's engine, is what a font of that size measures itself: the limit
// of what a field can show does not move. The templates' faces, each at every
// step of the font.
void TestMultilinia::najwezszyZnakWInnymRozmiarze()
{
    const QList<TCzcionka> czcionki{{QStringLiteral("Times New Roman"), 12},
                                    {QStringLiteral("Times New Roman"), 14, true},
                                    {QStringLiteral("Arial"), 7, false, true},
                                    {QStringLiteral("Courier New"), 20}};
    for (const TCzcionka &c : czcionki)
        for (double skala = 1.0; skala >= NajmniejszaSkalaCzcionki - 1e-9; skala -= KrokSkaliCzcionki) {
            const QFont f = CzcionkaWSkali(c, skala);
            QCOMPARE(NajwezszyZnakWRozmiarze(f, CzcionkaWSkali(c, 1.0)), NajwezszyZnak(QFontMetricsF(f)));
        }
}

// Texts drawn from their kept layouts land pixel for pixel where drawText
// puts them: plain and aligned texts, justified words, dotted runs, a text
// drawn a second time, and a text with a tab (drawn as before).
void TestMultilinia::tekstZachowanyRysujeTakSamo()
{
    auto rysuj = [](bool zachowane) {
        Rysunek r;
        TUlozoneTeksty teksty;
        if (zachowane)
            r.p.UlozoneTeksty = &teksty;
        QFont f(QStringLiteral("Times New Roman"));
        f.setPixelSize(23);
        for (int raz = 0; raz < 2; ++raz) {
            const int y = 100 + raz * 500;
            r.p.UstawCzcionke(f);
            r.p.UstawWyrownanie(TWyrownanieTekstu::Lewo);
            r.p.Pisz(10, y, QStringLiteral("Świadectwo ukończenia szkoły"));
            r.p.UstawWyrownanie(TWyrownanieTekstu::Prawo);
            r.p.Pisz(1190, y + 50, QStringLiteral("zachowanie: wzorowe"));
            r.p.UstawWyrownanie(TWyrownanieTekstu::Srodek);
            r.p.Pisz(600, y + 100, QStringLiteral("Jan\tKowalski"));
            r.p.UstawWyrownanie(TWyrownanieTekstu::Lewo);
            r.p.UstawJustowanie(37, 3);
            r.p.Pisz(10, y + 150, QStringLiteral("język polski bardzo dobry"));
            r.p.WylaczJustowanie();
            RysujKropki(r.p, 10, 1150, y + 200);
        }
        r.malarz.end();
        return r.obraz;
    };
    QCOMPARE(rysuj(true), rysuj(false));
}


// Into a PDF a run of dots is one dotted line: on paper the same dots, round
// or square as the font's, at the same places, as the font's glyphs give.
void TestMultilinia::kropkiWPdfJakZCzcionki_data()
{
    QTest::addColumn<QString>("kroj");
    QTest::newRow("okrągłe") << QStringLiteral("Times New Roman");
    QTest::newRow("kwadratowe") << QStringLiteral("Arial");
}

void TestMultilinia::kropkiWPdfJakZCzcionki()
{
    QFETCH(QString, kroj);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("poppler-utils (pdftoppm) nie są zainstalowane: uruchom scripts/setup");
    QTemporaryDir katalog;
    auto strona = [&](bool linia) {
        const QString pdf = katalog.filePath(linia ? QStringLiteral("linia.pdf") : QStringLiteral("tekst.pdf"));
        {
            QPdfWriter pisarz(pdf);
            pisarz.setResolution(1200);
            QPainter malarz(&pisarz);
            TUlozoneTeksty teksty;
            TPowierzchnia p(malarz);
            p.UlozoneTeksty = &teksty;
            p.UstawCzcionke(TCzcionka{kroj, 11}.toQFont(1200));
            const QString kropki(40, QLatin1Char('.'));
            if (linia)
                p.RysujKropki(QPointF(300, 400), kropki);
            else
                p.RysujTekst(QPointF(300, 400), kropki);
        }
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-f"),
                                                    QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                    QStringLiteral("-W"), QStringLiteral("1500"), QStringLiteral("-H"),
                                                    QStringLiteral("300"), QStringLiteral("-gray"), pdf,
                                                    katalog.filePath(QStringLiteral("s"))});
        pdftoppm.waitForFinished(-1);
        return QImage(katalog.filePath(QStringLiteral("s-1.pgm")));
    };
    // Each dot: its ink and the centre of its ink along the line; and the
    // height of the ink's centre.
    struct TKropka {
        double tusz = 0, srodek = 0;
    };
    auto kropki = [](const QImage &obraz, double &wysokosc) {
        QList<TKropka> wynik;
        bool w = false;
        double wszystko = 0;
        wysokosc = 0;
        for (int x = 0; x < obraz.width(); ++x) {
            double kolumna = 0;
            for (int y = 0; y < obraz.height(); ++y) {
                const int t = 255 - qGray(obraz.pixel(x, y));
                kolumna += t;
                wysokosc += double(t) * y;
            }
            if (kolumna > 0 && !w)
                wynik.append(TKropka());
            w = kolumna > 0;
            if (w) {
                wynik.last().tusz += kolumna;
                wynik.last().srodek += kolumna * x;
            }
            wszystko += kolumna;
        }
        for (TKropka &k : wynik)
            k.srodek /= k.tusz;
        wysokosc /= std::max(wszystko, 1.0);
        return wynik;
    };
    double wysokoscTekstu, wysokoscLinii;
    const QList<TKropka> zTekstu = kropki(strona(false), wysokoscTekstu);
    const QList<TKropka> zLinii = kropki(strona(true), wysokoscLinii);
    QCOMPARE(zTekstu.size(), 40);
    QCOMPARE(zLinii.size(), zTekstu.size());
    // At 600 dpi a renderer puts glyphs and line ends on whole pixels: the
    // same dots differ by up to a pixel in place and a pixel's worth of ink.
    QVERIFY2(qAbs(wysokoscLinii - wysokoscTekstu) < 1.0, qPrintable(QString::number(wysokoscLinii - wysokoscTekstu)));
    for (qsizetype i = 0; i < zTekstu.size(); ++i) {
        QVERIFY2(qAbs(zLinii[i].srodek - zTekstu[i].srodek) < 1.5, qPrintable(QString::number(i)));
        QVERIFY2(qAbs(zLinii[i].tusz - zTekstu[i].tusz) < zTekstu[i].tusz / 5, qPrintable(QString::number(i)));
    }
}

QTEST_MAIN(TestMultilinia)
#include "test_multilinia.moc"
