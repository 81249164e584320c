#include "dialogs/wybierz_uczniow_swd.h"

TWybierzUczniowSWD::TWybierzUczniowSWD(QWidget *rodzic, const xercesc::DOMElement *grupa)
    : TWybierzUczniow(rodzic)
{
    Wypelnij(TekstyUczniow(grupa));
}

bool WybierzUczniowGrupy(QWidget *rodzic, const xercesc::DOMElement *grupa, QList<int> &wybrani)
{
    TWybierzUczniowSWD okno(rodzic, grupa);
    if (okno.exec() != QDialog::Accepted)
        return false;
    wybrani = okno.Zaznaczeni();
    return true;
}
