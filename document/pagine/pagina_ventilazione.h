#pragma once
// Page state of the ventilation page: the ventilation entries of the current
// zone.

#include <QString>

#include <vector>

// One ventilation entry. List choices are list indices (-1 none). A
// default-constructed record is all zero; the page's blank values come from
// PaginaVentilazione::AzzeraZonaVentilazione.
struct DatiZonaVentilazione {
    QString Descrizione;
    int DestinazioneUso = 0;
    float Volume = 0.0f;
    int OrigineTassoRicambio = 0;
    int Ambiente = 0;
    float Area = 0.0f;
    float TassoRicambioAria = 0.0f;
    // Table values as the page shows them: a number or "---".
    QString Qop;
    QString Qos;
    QString Ns;
    int TipoVentilazione = 0;
    int OrigineK = 0;
    int SistemaVentilazione = 0;
    float CoefficienteK = 0.0f;
    float RendimentoRecuperatore = 0.0f;
    float TassoRicambioNotturno = 0.0f;
    float QveDes = 0.0f;
    float QveExtra = 0.0f;
    float Qve = 0.0f;
    float Bve = 0.0f;
    float Hveadj = 0.0f;
    bool Raffrescamento = false;
    bool Riscaldamento = false;
    bool VentilazioneNotturna = false;

    bool operator==(const DatiZonaVentilazione&) const = default;
};

struct PaginaVentilazione {
    std::vector<DatiZonaVentilazione> Elementi;
    // Design air flow [m3/h] last worked out; kept from one store to the next.
    float PortataProgetto = 0.0f;

    PaginaVentilazione() { ResetForm(); }

    void ResetForm();
    void AzzeraZonaVentilazione(int riga);
    static void AzzeraRecord(DatiZonaVentilazione& d);
    bool CompattaZone();
    int AggiungiRiga();
    void EliminaRigaGriglia(int riga);
    void ScambiaElementi(int a, int b);
    int DuplicaElemento(int riga);

    // The derived flows of a store: QveDes, QveExtra, Qve and Hveadj from the
    // design flow [m3/h], the volume, the night air change and bve.
    static void CalcolaPortate(DatiZonaVentilazione& d, float portataProgetto);
};
