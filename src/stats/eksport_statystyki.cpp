#include "stats/eksport_statystyki.h"

#include "common/csv.h"
#include "common/zmienne_konf.h"

#include "platform/odczyt_pliku.h"
#include "platform/zapis_pliku.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <map>
#include <xlsxwriter.h>

namespace
{

const QString RozszerzenieCsv = QStringLiteral("csv");
const QString RozszerzenieSkoroszytu = QStringLiteral("xlsx");
// A statistics workbook takes kilobytes; the bound only guards the read back.
constexpr qint64 MaksRozmiarSkoroszytu = qint64(64) << 20;
// The sheet as a new workbook names it.
constexpr const char *NazwaArkusza = "Arkusz1";

// The number format of a cell with `cyfr` decimals ("0", "0.00").
QByteArray FormatLiczby(int cyfr)
{
    return cyfr > 0 ? "0." + QByteArray(cyfr, '0') : QByteArray("0");
}

// Writes the workbook into `sciezka`; false with the library's reason.
bool ZapiszXlsx(const TTabela &tabela, const QString &sciezka, QString &blad)
{
    lxw_workbook *skoroszyt = workbook_new(QFile::encodeName(sciezka).constData());
    if (!skoroszyt) {
        blad = QStringLiteral("nie można utworzyć skoroszytu");
        return false;
    }
    lxw_worksheet *arkusz = workbook_add_worksheet(skoroszyt, NazwaArkusza);
    std::map<int, lxw_format *> formaty;
    auto format = [&](int cyfr) {
        lxw_format *&f = formaty[cyfr];
        if (!f) {
            f = workbook_add_format(skoroszyt);
            format_set_num_format(f, FormatLiczby(cyfr).constData());
        }
        return f;
    };
    int szerokoscPierwszej = 0;
    for (int w = 0; w < tabela.LiczbaWierszy(); ++w) {
        const QList<TKomorka> &wiersz = tabela.Wiersze[w];
        for (int k = 0; k < wiersz.size(); ++k) {
            const TKomorka &c = wiersz[k];
            if (c.Liczbowa)
                worksheet_write_number(arkusz, lxw_row_t(w), lxw_col_t(k), c.Wartosc, format(c.Cyfr));
            else if (!c.Tekst.isEmpty())
                worksheet_write_string(arkusz, lxw_row_t(w), lxw_col_t(k), c.Tekst.toUtf8().constData(),
                                       nullptr);
        }
        if (!wiersz.isEmpty())
            szerokoscPierwszej = std::max(szerokoscPierwszej, int(wiersz.first().Tekst.size()));
    }
    // The names in the first column readable without widening it by hand.
    if (szerokoscPierwszej > 0)
        worksheet_set_column(arkusz, 0, 0, std::min(szerokoscPierwszej + 2, 80), nullptr);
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

bool ZapiszCsvTabeli(const TTabela &tabela, const QString &sciezka, QString *blad)
{
    return ZapiszCsv(sciezka, tabela.Teksty(), SeparatorCsv, blad);
}

bool ZapiszSkoroszyt(const TTabela &tabela, const QString &sciezka, QString *blad)
{
    // The library writes only to a file of its own naming: the workbook is
    // made in a private temporary file and then written as every output is
    // (platform/zapis_pliku).
    QTemporaryFile tymczasowy(QDir(QDir::tempPath()).filePath(QStringLiteral("tessora-XXXXXX.xlsx")));
    QString powod;
    QByteArray dane;
    if (!tymczasowy.open())
        powod = tymczasowy.errorString();
    else if (ZapiszXlsx(tabela, tymczasowy.fileName(), powod) &&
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
