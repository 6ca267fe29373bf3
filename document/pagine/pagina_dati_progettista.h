#pragma once
// Page state of the technician and certifier page (the options dialog keeps
// the same fields for the user's defaults).

#include <QString>

struct PaginaDatiProgettista {
    // Certifying subject.
    int ACECertificatore = -1;             // index in ListaTipiSoggettoCertificatore
    QString ACENome;
    QString ACEIndirizzo;
    QString ACETelefono;
    QString ACETitolo;
    QString ACEOrdine;
    QString ACEDichiarazione;
    QString ACEInfo;
    // Qualified technician.
    QString AQENome;
    QString AQEIndirizzo;
    QString AQETelefono;
    QString AQETitolo;
    QString AQEOrdine;
    QString AQERuolo;

    // Every text empty, no category.
    void ResetForm() { *this = PaginaDatiProgettista{}; }

    bool operator==(const PaginaDatiProgettista&) const = default;
};
