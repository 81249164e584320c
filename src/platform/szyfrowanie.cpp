#include "platform/szyfrowanie.h"

#include <QtEndian>

#include <array>
#include <cstring>
#include <sodium.h>

namespace szyfr
{

namespace
{

using Strumien = crypto_secretstream_xchacha20poly1305_state;

constexpr quint8 Wersja = 1;
constexpr quint8 AlgorytmArgon2id = crypto_pwhash_ALG_ARGON2ID13;
// The content goes in chunks of 64 KiB.
constexpr quint32 RozmiarPorcji = 1 << 16;
// What a file written today asks of the key derivation: well under a second
// on a school computer. Stored in the header, so later versions may ask more.
constexpr quint64 OpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr quint64 MemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
// What a file read may ask: more than this is taken as damage, so a header
// cannot make the program compute for hours or claim all the memory.
constexpr quint64 MaksOpsLimit = 64;
constexpr quint64 MaksMemLimit = quint64(1) << 30;
constexpr quint32 NajmniejszaPorcja = 1 << 10;
constexpr quint32 NajwiekszaPorcja = 1 << 24;

constexpr int DlugoscSoli = crypto_pwhash_SALTBYTES;
constexpr int DlugoscKlucza = crypto_secretstream_xchacha20poly1305_KEYBYTES;
constexpr int DlugoscNaglowkaStrumienia = crypto_secretstream_xchacha20poly1305_HEADERBYTES;
constexpr int Narzut = crypto_secretstream_xchacha20poly1305_ABYTES;

// The offsets of the header's fields.
constexpr int PozWersji = DlugoscSygnatury;
constexpr int PozAlgorytmu = PozWersji + 1;
constexpr int PozPorcji = PozAlgorytmu + 1;
constexpr int PozOps = PozPorcji + 4;
constexpr int PozMem = PozOps + 8;
constexpr int PozSoli = PozMem + 8;
constexpr int PozStrumienia = PozSoli + DlugoscSoli;
constexpr int DlugoscNaglowka = PozStrumienia + DlugoscNaglowkaStrumienia;

struct TKoszt {
    quint64 ops = OpsLimit;
    quint64 mem = MemLimit;
};

TKoszt &Koszt()
{
    static TKoszt koszt;
    return koszt;
}

bool Gotowy()
{
    static const bool gotowy = sodium_init() >= 0;
    return gotowy;
}

// Memory libsodium guards, for a key and the stream state that holds it.
template <typename T> struct TChronione {
    T *p = static_cast<T *>(sodium_malloc(sizeof(T)));
    ~TChronione() { sodium_free(p); }
    TChronione() = default;
    TChronione(const TChronione &) = delete;
    TChronione &operator=(const TChronione &) = delete;
};
using TKlucz = std::array<unsigned char, DlugoscKlucza>;

bool WyprowadzKlucz(unsigned char *klucz, const THaslo &haslo, const unsigned char *sol, quint64 ops,
                    quint64 mem)
{
    return crypto_pwhash(klucz, DlugoscKlucza, haslo.Dane(), haslo.Dlugosc(), sol, ops, size_t(mem),
                         AlgorytmArgon2id) == 0;
}

const unsigned char *U(const char *p)
{
    return reinterpret_cast<const unsigned char *>(p);
}

} // namespace

bool JestZaszyfrowany(const QByteArray &dane)
{
    return dane.startsWith(QByteArrayView(Sygnatura, DlugoscSygnatury));
}

void UstawKosztKlucza(quint64 opslimit, quint64 memlimit)
{
    Koszt() = opslimit && memlimit ? TKoszt{opslimit, memlimit} : TKoszt{};
}

// --- THaslo ---------------------------------------------------------------------------------

std::shared_ptr<const THaslo> THaslo::Z(const QString &tekst)
{
    QByteArray utf8 = tekst.toUtf8();
    auto haslo = Z(utf8);
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    return haslo;
}

std::shared_ptr<const THaslo> THaslo::Z(const QByteArray &utf8)
{
    if (!Gotowy())
        return nullptr;
    std::shared_ptr<THaslo> haslo(new THaslo);
    // One byte at least: sodium_malloc(0) need not give memory.
    haslo->m_dane = static_cast<char *>(sodium_malloc(size_t(utf8.size()) + 1));
    if (!haslo->m_dane)
        return nullptr;
    std::memcpy(haslo->m_dane, utf8.constData(), size_t(utf8.size()));
    haslo->m_dlugosc = size_t(utf8.size());
    return haslo;
}

THaslo::~THaslo()
{
    sodium_free(m_dane);
}

// --- Writing --------------------------------------------------------------------------------

struct TSzyfrowanie::TStan {
    TChronione<Strumien> strumien;
    QByteArray naglowek;
    // The content waiting for its chunk, and the sealed chunk, both guarded.
    unsigned char *jawne = static_cast<unsigned char *>(sodium_malloc(RozmiarPorcji));
    unsigned char *szyfr = static_cast<unsigned char *>(sodium_malloc(RozmiarPorcji + Narzut));
    quint32 wPorcji = 0;
    bool zakonczony = false;
    ~TStan()
    {
        sodium_free(jawne);
        sodium_free(szyfr);
    }
};

TSzyfrowanie::TSzyfrowanie(QIODevice &cel, std::shared_ptr<const THaslo> haslo)
    : m_cel(cel), m_haslo(std::move(haslo))
{
}

TSzyfrowanie::~TSzyfrowanie() = default;

bool TSzyfrowanie::Rozpocznij()
{
    if (!Gotowy() || !m_haslo)
        return false;
    auto stan = std::make_unique<TStan>();
    TChronione<TKlucz> klucz;
    if (!stan->strumien.p || !stan->jawne || !stan->szyfr || !klucz.p)
        return false;
    QByteArray &n = stan->naglowek;
    n.resize(DlugoscNaglowka);
    auto *b = reinterpret_cast<unsigned char *>(n.data());
    std::memcpy(b, Sygnatura, DlugoscSygnatury);
    b[PozWersji] = Wersja;
    b[PozAlgorytmu] = AlgorytmArgon2id;
    qToLittleEndian<quint32>(RozmiarPorcji, b + PozPorcji);
    const TKoszt koszt = Koszt();
    qToLittleEndian<quint64>(koszt.ops, b + PozOps);
    qToLittleEndian<quint64>(koszt.mem, b + PozMem);
    randombytes_buf(b + PozSoli, DlugoscSoli);
    if (!WyprowadzKlucz(klucz.p->data(), *m_haslo, b + PozSoli, koszt.ops, koszt.mem))
        return false;
    crypto_secretstream_xchacha20poly1305_init_push(stan->strumien.p, b + PozStrumienia, klucz.p->data());
    if (m_cel.write(n) != n.size())
        return false;
    m_stan = std::move(stan);
    return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool TSzyfrowanie::Zapieczetuj(bool ostatni)
{
    TStan &s = *m_stan;
    unsigned long long dlugosc = 0;
    crypto_secretstream_xchacha20poly1305_push(s.strumien.p, s.szyfr, &dlugosc, s.jawne, s.wPorcji,
                                               U(s.naglowek.constData()), size_t(s.naglowek.size()),
                                               ostatni ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
                                                       : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
    sodium_memzero(s.jawne, s.wPorcji);
    s.wPorcji = 0;
    return m_cel.write(reinterpret_cast<const char *>(s.szyfr), qint64(dlugosc)) == qint64(dlugosc);
}

qint64 TSzyfrowanie::writeData(const char *dane, qint64 ile)
{
    if (!m_stan || m_stan->zakonczony)
        return -1;
    TStan &s = *m_stan;
    for (qint64 zapisane = 0; zapisane < ile;) {
        // A full chunk is sealed only when more content follows: the last
        // chunk, full or not, is the one tagged FINAL.
        if (s.wPorcji == RozmiarPorcji && !Zapieczetuj(false))
            return -1;
        const quint32 ile_teraz = quint32(std::min<qint64>(ile - zapisane, RozmiarPorcji - s.wPorcji));
        std::memcpy(s.jawne + s.wPorcji, dane + zapisane, ile_teraz);
        s.wPorcji += ile_teraz;
        zapisane += ile_teraz;
    }
    return ile;
}

bool TSzyfrowanie::Zakoncz()
{
    if (!m_stan || m_stan->zakonczony)
        return false;
    m_stan->zakonczony = true;
    return Zapieczetuj(true);
}

// --- Reading --------------------------------------------------------------------------------

QString OpisBledu(TBlad blad)
{
    switch (blad) {
    case TBlad::Brak:
        break;
    case TBlad::NieZaszyfrowany:
        return QStringLiteral("to nie jest zaszyfrowany plik grupy");
    case TBlad::NowszaWersja:
        return QStringLiteral("plik zaszyfrowała nowsza wersja programu; zainstaluj aktualizację");
    case TBlad::UszkodzonyNaglowek:
        return QStringLiteral("nagłówek zaszyfrowanego pliku jest uszkodzony");
    case TBlad::HasloLubUszkodzony:
        return QStringLiteral("hasło jest nieprawidłowe albo plik jest uszkodzony");
    case TBlad::Uszkodzony:
        return QStringLiteral("zaszyfrowany plik jest uszkodzony (jego treść została zmieniona)");
    case TBlad::Niekompletny:
        return QStringLiteral("zaszyfrowany plik jest niekompletny (urwany)");
    case TBlad::BrakPamieci:
        return QStringLiteral("zabrakło pamięci do odszyfrowania pliku");
    }
    return {};
}

TBlad Odszyfruj(const QByteArray &zaszyfrowane, const THaslo &haslo, QByteArray &jawne)
{
    jawne.clear();
    if (!JestZaszyfrowany(zaszyfrowane))
        return TBlad::NieZaszyfrowany;
    if (zaszyfrowane.size() < DlugoscNaglowka)
        return TBlad::Niekompletny;
    const auto *b = U(zaszyfrowane.constData());
    if (b[PozWersji] != Wersja)
        return b[PozWersji] > Wersja ? TBlad::NowszaWersja : TBlad::UszkodzonyNaglowek;
    const quint32 porcja = qFromLittleEndian<quint32>(b + PozPorcji);
    const quint64 ops = qFromLittleEndian<quint64>(b + PozOps);
    const quint64 mem = qFromLittleEndian<quint64>(b + PozMem);
    if (b[PozAlgorytmu] != AlgorytmArgon2id || porcja < NajmniejszaPorcja || porcja > NajwiekszaPorcja ||
        ops < crypto_pwhash_OPSLIMIT_MIN || ops > MaksOpsLimit || mem < crypto_pwhash_MEMLIMIT_MIN ||
        mem > MaksMemLimit)
        return TBlad::UszkodzonyNaglowek;
    if (!Gotowy())
        return TBlad::BrakPamieci;

    TChronione<Strumien> strumien;
    TChronione<TKlucz> klucz;
    if (!strumien.p || !klucz.p || !WyprowadzKlucz(klucz.p->data(), haslo, b + PozSoli, ops, mem))
        return TBlad::BrakPamieci;
    if (crypto_secretstream_xchacha20poly1305_init_pull(strumien.p, b + PozStrumienia, klucz.p->data()) != 0)
        return TBlad::UszkodzonyNaglowek;

    const qsizetype koniec = zaszyfrowane.size();
    QByteArray wynik;
    wynik.reserve(koniec - DlugoscNaglowka);
    QByteArray porcjaJawna(porcja, Qt::Uninitialized);
    qsizetype poz = DlugoscNaglowka;
    TBlad blad = TBlad::Niekompletny;
    for (bool pierwsza = true;; pierwsza = false) {
        const qsizetype reszta = koniec - poz;
        if (reszta < Narzut)
            break; // no FINAL chunk: the file was cut short
        const qsizetype dlugosc = std::min<qsizetype>(reszta, qsizetype(porcja) + Narzut);
        unsigned long long ile = 0;
        unsigned char znacznik = 0;
        if (crypto_secretstream_xchacha20poly1305_pull(
                strumien.p, reinterpret_cast<unsigned char *>(porcjaJawna.data()), &ile, &znacznik, b + poz,
                size_t(dlugosc), b, DlugoscNaglowka) != 0) {
            blad = pierwsza ? TBlad::HasloLubUszkodzony : TBlad::Uszkodzony;
            break;
        }
        wynik.append(porcjaJawna.constData(), qsizetype(ile));
        poz += dlugosc;
        if (znacznik == crypto_secretstream_xchacha20poly1305_TAG_FINAL) {
            blad = poz == koniec ? TBlad::Brak : TBlad::Uszkodzony;
            break;
        }
        if (dlugosc < qsizetype(porcja) + Narzut)
            break; // a short chunk that is not the last: cut short
    }
    Wytrzyj(porcjaJawna);
    if (blad == TBlad::Brak)
        jawne = std::move(wynik);
    else
        Wytrzyj(wynik);
    return blad;
}

void Wytrzyj(QByteArray &dane)
{
    if (!dane.isEmpty())
        sodium_memzero(dane.data(), size_t(dane.size()));
}

// --- Where passwords come from ----------------------------------------------------------

namespace
{
TZrodloHasla &Zrodlo()
{
    static TZrodloHasla zrodlo;
    return zrodlo;
}
} // namespace

void UstawZrodloHasla(TZrodloHasla zrodlo)
{
    Zrodlo() = std::move(zrodlo);
}

std::shared_ptr<const THaslo> PoprosOHaslo(const QString &sciezka, const QString &poprzedniBlad)
{
    const TZrodloHasla &zrodlo = Zrodlo();
    return zrodlo ? zrodlo(sciezka, poprzedniBlad) : nullptr;
}

} // namespace szyfr
