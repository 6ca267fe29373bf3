#pragma once
// Page state of the general data page: the project-wide data that the
// "Edificio" section stores. Numbers are the values of the page's number
// fields (0 stands for an empty field, as the fields read back; the EPacs
// units, where 0 is a value, keep an empty field apart).

#include "document/pagine/impianto_campi.h"

#include <QString>

struct PaginaGenerale {
    QString DescrizioneProgetto;
    // Intervention code (the item data of the chosen entry: 1 to 7 or 10).
    int AmbitoIntervento = 1;
    int MetodoDiCalcolo = 0;               // list index, -1 none
    // Calculation procedure: its code (item data) and the text shown.
    int CodiceProcedura = 1;
    QString DescrizioneProcedura;
    // Position of the chosen procedure in the procedure list (-1 none).
    int PosizioneProcedura = -1;
    QString RiferimentoVerificaEPi;
    // Transmittance-limit set: its procedure code and the text shown.
    int CodiceVerificaU = 1;
    QString DescrizioneVerificaU;
    QString RiferimentoVerificaU;
    bool EdificioPubblico = false;
    int ClassificazioneEdificio = 0;       // list index, -1 none
    double AltezzaLocale = 0.0;
    // Emilia-Romagna additions.
    bool CentroStorico = false;
    int DestinazioneUsoEPacs = -1;         // list index itself
    QString TestoDestinazioneUsoEPacs;
    // Empty until typed: a 0 is a value of its own (the uses whose limit
    // may have no units).
    CampoNumero MoltiplicatoreEPacs;
    // Conversion factors.
    double Fpel = 0.187;
    double Fem = 0.4332;
    // Envelope.
    double VolumeLordo = 0.0;
    int OrigineSuperficie = 0;             // list index, -1 none
    double Superficie = 0.0;
    int OrigineSuperficieUtile = 0;        // list index, -1 none
    double SuperficieUtile = 0.0;
    // Services to include in the certificate.
    bool ACERisc = true;
    bool ACERAff = true;
    bool ACEAcs = true;
    bool ACEIll = false;

    PaginaGenerale() { ResetForm(); }

    // New-project state.
    void ResetForm();
    // A value picked in the fp,el table: 1 gives 0.2108, 2 gives 0.187,
    // anything else is ignored.
    void Prospetto_OnClick(int valore);
    // The CO2 factor button: 0.47 for the Piemonte procedure (4), else 0.4332.
    void ImpostaFattoreEmissione();
    // The origin of an area: an automatic origin empties its value.
    void CambiaOrigineSuperficie(int indice);
    void CambiaOrigineSuperficieUtile(int indice);

    bool operator==(const PaginaGenerale&) const = default;
};
