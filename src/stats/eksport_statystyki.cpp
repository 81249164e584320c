#include "stats/eksport_statystyki.h"

#include "common/csv.h"
#include "common/zmienne_konf.h"

#include "platform/odczyt_pliku.h"
#include "platform/zapis_pliku.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <map>
#include <xlsxwriter.h>

namespace
{

const QString RozszerzenieCsv = QStringLiteral("csv");
const QString RozszerzenieSkoroszytu = QStringLiteral("xlsx");
const QString ArkuszWykresow = QStringLiteral("Wykresy");

// The first row of a table on a sheet: below the title and an empty row.
int PierwszyWiersz(const QString &tytul)
{
    return tytul.isEmpty() ? 0 : 2;
}
// A statistics workbook takes kilobytes; the bound only guards the read back.
constexpr qint64 MaksRozmiarSkoroszytu = qint64(64) << 20;

// The number format of a cell with `cyfr` decimals ("0", "0.00").
QByteArray FormatLiczby(int cyfr)
{
    return cyfr > 0 ? "0." + QByteArray(cyfr, '0') : QByteArray("0");
}

// Sheet names as a workbook takes them: without []:*?/\, at most 31
// characters, each once.
QStringList NazwyArkuszy(const QList<TArkuszEksportu> &arkusze)
{
    QStringList nazwy{ArkuszWykresow};
    for (const TArkuszEksportu &a : arkusze) {
        QString n = a.Nazwa;
        n.remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")));
        n = n.trimmed().left(31);
        if (n.isEmpty())
            n = QStringLiteral("Arkusz");
        QString wolna = n;
        for (int i = 2; nazwy.contains(wolna, Qt::CaseInsensitive); ++i)
            wolna = n.left(31 - 4) + QStringLiteral(" (%1)").arg(i);
        nazwy.append(wolna);
    }
    nazwy.removeFirst();
    return nazwy;
}

QByteArray Utf8(const QString &s)
{
    return s.toUtf8();
}

// Writes the workbook into `sciezka`; false with the library's reason.
bool ZapiszXlsx(const QString &tytul, const QList<TArkuszEksportu> &arkusze, const QList<TWykresSkoroszytu> &wykresy,
                const QString &sciezka, QString &blad)
{
    lxw_workbook *skoroszyt = workbook_new(QFile::encodeName(sciezka).constData());
    if (!skoroszyt) {
        blad = QStringLiteral("nie można utworzyć skoroszytu");
        return false;
    }
    std::map<int, lxw_format *> formaty;
    auto format = [&](int cyfr) {
        lxw_format *&f = formaty[cyfr];
        if (!f) {
            f = workbook_add_format(skoroszyt);
            format_set_num_format(f, FormatLiczby(cyfr).constData());
        }
        return f;
    };
    lxw_format *pogrubiony = workbook_add_format(skoroszyt);
    format_set_bold(pogrubiony);
    const int pierwszy = PierwszyWiersz(tytul);
    const QStringList nazwy = NazwyArkuszy(arkusze);

    for (int a = 0; a < arkusze.size(); ++a) {
        const TTabela &tabela = arkusze[a].Tabela;
        lxw_worksheet *arkusz = workbook_add_worksheet(skoroszyt, Utf8(nazwy[a]).constData());
        if (!tytul.isEmpty())
            worksheet_write_string(arkusz, 0, 0, Utf8(tytul).constData(), pogrubiony);
        QList<int> szerokosci;
        for (int w = 0; w < tabela.LiczbaWierszy(); ++w) {
            const QList<TKomorka> &wiersz = tabela.Wiersze[w];
            const auto r = lxw_row_t(pierwszy + w);
            for (int k = 0; k < wiersz.size(); ++k) {
                const TKomorka &c = wiersz[k];
                if (c.Liczbowa)
                    worksheet_write_number(arkusz, r, lxw_col_t(k), c.Wartosc, format(c.Cyfr));
                else if (!c.Tekst.isEmpty())
                    worksheet_write_string(arkusz, r, lxw_col_t(k), Utf8(c.Tekst).constData(),
                                           w == 0 ? pogrubiony : nullptr);
                if (szerokosci.size() <= k)
                    szerokosci.append(0);
                szerokosci[k] = std::max(szerokosci[k], int(c.Tekst.size()));
            }
        }
        // The texts readable without widening the columns by hand; printed
        // one page wide, a wide table across the paper.
        for (int k = 0; k < szerokosci.size(); ++k)
            worksheet_set_column(arkusz, lxw_col_t(k), lxw_col_t(k), std::clamp(szerokosci[k] + 2, 8, 60), nullptr);
        worksheet_fit_to_pages(arkusz, 1, 0);
        if (szerokosci.size() > 6)
            worksheet_set_landscape(arkusz);
    }

    if (!wykresy.isEmpty()) {
        lxw_worksheet *arkusz = workbook_add_worksheet(skoroszyt, Utf8(ArkuszWykresow).constData());
        worksheet_fit_to_pages(arkusz, 1, 0);
        if (!tytul.isEmpty())
            worksheet_write_string(arkusz, 0, 0, Utf8(tytul).constData(), pogrubiony);
        int wiersz = pierwszy;
        for (const TWykresSkoroszytu &w : wykresy) {
            const TTabela &tabela = arkusze[w.Arkusz].Tabela;
            const QByteArray arkuszDanych = Utf8(nazwy[w.Arkusz]);
            const int liczba = tabela.LiczbaWierszy() - 1;
            const uint8_t rodzaj = w.Opis.Poziomy ? (w.Opis.Skumulowany ? LXW_CHART_BAR_STACKED : LXW_CHART_BAR)
                                                  : (w.Opis.Skumulowany ? LXW_CHART_COLUMN_STACKED : LXW_CHART_COLUMN);
            lxw_chart *wykres = workbook_add_chart(skoroszyt, rodzaj);
            if (!w.Opis.Tytul.isEmpty())
                chart_title_set_name(wykres, Utf8(w.Opis.Tytul).constData());
            for (const auto &[kolumna, seria] : w.Serie) {
                lxw_chart_series *s = chart_add_series(wykres, nullptr, nullptr);
                chart_series_set_categories(s, arkuszDanych.constData(), lxw_row_t(pierwszy + 1),
                                            lxw_col_t(w.Kategorie), lxw_row_t(pierwszy + liczba),
                                            lxw_col_t(w.Kategorie));
                chart_series_set_values(s, arkuszDanych.constData(), lxw_row_t(pierwszy + 1), lxw_col_t(kolumna),
                                        lxw_row_t(pierwszy + liczba), lxw_col_t(kolumna));
                chart_series_set_name(s, Utf8(seria.Nazwa).constData());
                lxw_chart_fill wypelnienie{};
                wypelnienie.color = lxw_color_t(seria.Kolor.rgb() & 0xFFFFFF);
                chart_series_set_fill(s, &wypelnienie);
                if (w.Opis.Etykiety) {
                    chart_series_set_labels(s);
                    // In a stack a part of nothing is no part: its 0 stays unwritten.
                    if (w.Opis.Skumulowany)
                        chart_series_set_labels_num_format(s, "0;-0;;@");
                }
            }
            // A bar chart turns the axes: its values run along x.
            lxw_chart_axis *wartosci = w.Opis.Poziomy ? wykres->x_axis : wykres->y_axis;
            lxw_chart_axis *kategorie = w.Opis.Poziomy ? wykres->y_axis : wykres->x_axis;
            if (w.Opis.Od)
                chart_axis_set_min(wartosci, *w.Opis.Od);
            if (w.Opis.Do)
                chart_axis_set_max(wartosci, *w.Opis.Do);
            if (w.Opis.Poziomy) {
                // The categories from the top down, as printed; the values stay below.
                chart_axis_set_reverse(kategorie);
                chart_axis_set_crossing_max(kategorie);
            }
            chart_legend_set_position(wykres, w.Opis.Legenda && w.Serie.size() > 1 ? LXW_CHART_LEGEND_BOTTOM
                                                                                    : LXW_CHART_LEGEND_NONE);
            // A bar chart grows with its bars, 14 pixels each (the chart is 288 high at scale 1).
            lxw_chart_options opcje{};
            opcje.x_scale = 2;
            const qsizetype slupki = liczba * (w.Opis.Skumulowany ? 1 : w.Serie.size());
            opcje.y_scale = w.Opis.Poziomy ? std::max(1.5, 0.3 + slupki * 14.0 / 288) : 1.5;
            worksheet_insert_chart_opt(arkusz, lxw_row_t(wiersz), 0, wykres, &opcje);
            wiersz += int(opcje.y_scale * 15) + 2;
        }
    }

    const lxw_error wynik = workbook_close(skoroszyt);
    if (wynik != LXW_NO_ERROR) {
        blad = QString::fromUtf8(lxw_strerror(wynik));
        return false;
    }
    return true;
}

} // namespace

TPlikEksportu PlikEksportu(const QString &sciezka)
{
    const QString rozszerzenie = QFileInfo(sciezka).suffix();
    if (rozszerzenie.compare(RozszerzenieCsv, Qt::CaseInsensitive) == 0)
        return {sciezka, TFormatEksportu::Csv};
    if (rozszerzenie.compare(RozszerzenieSkoroszytu, Qt::CaseInsensitive) == 0)
        return {sciezka, TFormatEksportu::Skoroszyt};
    return {sciezka + u'.' + RozszerzenieSkoroszytu, TFormatEksportu::Skoroszyt};
}

QList<TArkuszEksportu> ArkuszeZestawienia(const QList<TTabelaZestawienia> &tabele)
{
    QList<TArkuszEksportu> arkusze;
    for (const TTabelaZestawienia &t : tabele)
        if (t.LiczbaWierszyDanych() > 0)
            arkusze.append({t.Nazwa, t.Tabela});
    return arkusze;
}

QList<TWykresSkoroszytu> WykresySkoroszytu(const QList<TTabelaZestawienia> &tabele, const QList<TOpisWykresu> &wykresy)
{
    QList<TWykresSkoroszytu> wynik;
    for (const TOpisWykresu &opis : wykresy) {
        // The sheet of the chart's table: its place among the tables with rows.
        int arkusz = 0;
        const TTabelaZestawienia *tabela = nullptr;
        for (const TTabelaZestawienia &t : tabele) {
            if (t.Polaczenie.compare(opis.Polaczenie, Qt::CaseInsensitive) == 0) {
                tabela = &t;
                break;
            }
            if (t.LiczbaWierszyDanych() > 0)
                ++arkusz;
        }
        if (!tabela || tabela->LiczbaWierszyDanych() == 0)
            continue;
        TWykresSkoroszytu w{opis, arkusz, int(tabela->Kolumny.indexOf(opis.Kategorie)), {}};
        if (w.Kategorie < 0)
            continue;
        QList<TSeriaWykresu> serie = opis.Serie;
        if (serie.isEmpty())
            for (const QString &k : tabela->Kolumny)
                if (k != opis.Kategorie)
                    serie.append({k, {}, {}, {}});
        for (int i = 0; i < serie.size(); ++i) {
            TSeriaWykresu s = serie[i];
            const int kolumna = int(tabela->Kolumny.indexOf(s.Pole));
            bool liczby = false;
            for (int r = 1; kolumna >= 0 && r < tabela->Tabela.LiczbaWierszy(); ++r)
                liczby |= tabela->Tabela.Wiersze[r].value(kolumna).Liczbowa;
            if (!liczby)
                continue;
            if (s.Nazwa.isEmpty())
                s.Nazwa = tabela->Tabela.Tekst(0, kolumna);
            if (!s.Kolor.isValid())
                s.Kolor = KolorSerii(i);
            w.Serie.append({kolumna, s});
        }
        if (!w.Serie.isEmpty())
            wynik.append(w);
    }
    return wynik;
}

bool ZapiszCsvTabel(const QString &tytul, const QList<TArkuszEksportu> &arkusze, const QString &sciezka,
                    QString *blad)
{
    QList<QStringList> wiersze;
    if (!tytul.isEmpty())
        wiersze.append({tytul});
    for (const TArkuszEksportu &a : arkusze) {
        if (arkusze.size() > 1) {
            wiersze.append(QStringList());
            wiersze.append(QStringList{a.Nazwa});
        }
        wiersze += a.Tabela.Teksty();
    }
    return ZapiszCsv(sciezka, wiersze, SeparatorCsv, blad);
}

bool ZapiszSkoroszytTabel(const QString &tytul, const QList<TArkuszEksportu> &arkusze,
                          const QList<TWykresSkoroszytu> &wykresy, const QString &sciezka, QString *blad)
{
    // The library writes only to a file of its own naming: the workbook is
    // made in a private temporary file and then written as every output is
    // (platform/zapis_pliku).
    QTemporaryFile tymczasowy(QDir(QDir::tempPath()).filePath(QStringLiteral("tessora-XXXXXX.xlsx")));
    QString powod;
    QByteArray dane;
    if (!tymczasowy.open())
        powod = tymczasowy.errorString();
    else if (ZapiszXlsx(tytul, arkusze, wykresy, tymczasowy.fileName(), powod) &&
             !odczyt::CzytajPlik(tymczasowy.fileName(), MaksRozmiarSkoroszytu, dane, powod))
        powod = QStringLiteral("skoroszyt tymczasowy: ") + powod;
    if (!powod.isEmpty()) {
        if (blad)
            *blad = QStringLiteral("Nie można zapisać pliku \"%1\": %2").arg(sciezka, powod);
        return false;
    }
    const zapis::TWynikZapisu wynik = zapis::ZapiszBajty(sciezka, dane);
    if (!wynik.Zapisany && blad)
        *blad = zapis::KomunikatBledu(sciezka, wynik);
    return wynik.Zapisany;
}
