#pragma once
// Page state of the thermal bridges page: the bridges of the current zone.

#include <QString>

#include <vector>

// One thermal bridge. A default-constructed record is all zero; the page's
// blank values come from PaginaPontiTermici::AzzeraPT.
struct DatiPonteTermico {
    int OrigineDatiStruttura = 0;    // ListaOriginiPonteTermico: 0 project component, 1 manual
    QString CodiceStruttura;
    QString Descrizione;
    float Lunghezza = 0.0f;
    int OrigineDati = 0;             // ListaOriginiPsiPonteTermico: 0 EN ISO 14683, 1 manual
    int TipoPonteTermico = 0;        // ListaTipiPonteTermico
    int ImmaginePonteTermico = 0;    // case picture within the family
    int DimensioniPonteTermico = 0;  // ListaDimensioniPonteTermico
    float Trasmittanza = 0.0f;       // psi [W/(m K)]
    bool Riscaldamento = false;
    bool Raffrescamento = false;
    bool PonteTermicoCondiviso = false;
    float ValoreEffettivo = 0.0f;    // psi counted by the zone

    bool operator==(const DatiPonteTermico&) const = default;
};

struct PaginaPontiTermici {
    std::vector<DatiPonteTermico> Elementi;

    PaginaPontiTermici() { ResetForm(); }
    bool operator==(const PaginaPontiTermici&) const = default;

    void ResetForm();
    void AzzeraPT(int riga);
    static void AzzeraRecord(DatiPonteTermico& d);
    bool CompattaPT();
    int AggiungiRiga();
    void EliminaElemento(int riga);
    void ScambiaElementi(int a, int b);
    int DuplicaElemento(int riga);

    // Effective psi: half of psi for a bridge shared with another zone.
    static float CalcolaValoreEffettivo(float psi, bool condiviso);
    // Derived values of a store: the code is kept only for a project
    // component, and the effective psi follows the shared flag.
    static void CalcolaValoriDerivati(DatiPonteTermico& d);
};
