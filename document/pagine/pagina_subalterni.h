#pragma once
// Page state of the cadastral sub-units page (a project list, kept across
// zone switches).

#include <QString>

#include <vector>

struct DatiSubalterno {
    QString Codice;
    QString Descrizione;

    bool operator==(const DatiSubalterno&) const = default;
};

struct PaginaSubalterni {
    std::vector<DatiSubalterno> Elementi;

    PaginaSubalterni() { ResetForm(); }

    // One blank sub-unit.
    void ResetForm();
    // Blank values of record riga (the list grows to reach it).
    void AzzeraSubalterni(int riga);
    // Drops the sub-units without a code. Refuses (false, list unchanged,
    // message 6 in *messaggio, index of the first of the pair in *riga) when
    // two codes clash: a later code whose first 12 characters equal an
    // earlier trimmed code, letter case ignored.
    bool CompattaSubalterni(QString* messaggio = nullptr, int* riga = nullptr);
};
