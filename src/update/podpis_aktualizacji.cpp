#include "update/podpis_aktualizacji.h"

#include "common/zmienne_konf.h"

#include <QCryptographicHash>
#include <QFile>

#include <sodium.h>

static_assert(DlugoscPodpisu == crypto_sign_BYTES);

QByteArray KluczAktualizacji()
{
    const QByteArray::FromBase64Result klucz = QByteArray::fromBase64Encoding(
        KluczPublicznyAktualizacji.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return klucz && klucz.decoded.size() == crypto_sign_PUBLICKEYBYTES ? klucz.decoded : QByteArray();
}

bool PodpisPoprawny(QByteArrayView dane, QByteArrayView podpis, QByteArrayView klucz)
{
    static const bool gotowy = sodium_init() >= 0;
    if (!gotowy || podpis.size() != crypto_sign_BYTES || klucz.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(podpis.data()),
                                       reinterpret_cast<const unsigned char *>(dane.data()),
                                       static_cast<unsigned long long>(dane.size()),
                                       reinterpret_cast<const unsigned char *>(klucz.data())) == 0;
}

QByteArray SkrotPliku(const QString &sciezka)
{
    QFile plik(sciezka);
    QCryptographicHash skrot(QCryptographicHash::Sha256);
    if (!plik.open(QIODevice::ReadOnly) || !skrot.addData(&plik) || plik.error() != QFileDevice::NoError)
        return {};
    return skrot.result();
}
