#pragma once
// Page state of the zone general data page: the current zone's general data
// and the few page fields that other parts read.

#include <QString>
#include <QStringList>

struct PaginaGenerale;

// The current zone's general data. Member order follows the record; a
// default-constructed record is all zero, the page's blank values come from
// PaginaZoneGenerale::ResetForm.
struct DatiGeneraliZona {
    QString DescrizioneZona;
    bool Climatizzata = false;
    QString CodiceSubalterno;
    QString DescrizioneSubalterno;
    int IndiceDestinazioneUso = 0;
    int IndiceOrigineTempInvernale = 0;
    int IndiceOrigineTempEstiva = 0;
    float TempInvernale = 0.0f;
    float TempEstiva = 0.0f;
    // The zone was read with no temperature stored for the season: written
    // empty again while it stays 0, so the check before a calculation asks
    // for it instead of finding 0 °C.
    bool TempInvernaleAssente = false;
    bool TempEstivaAssente = false;
    bool Classificazione = false;
    int IndiceTipoVerifica = 0;
    QString TestoTipoVerifica;
    float AltezzaLocale = 0.0f;
    float VolumeLordo = 0.0f;
    int IndiceOrigineSuperficie = 0;
    QString TestoOrigineSuperficie;
    int IndiceOrigineSuperficieUtile = 0;
    QString TestoOrigineSuperficieUtile;
    float Superficie = 0.0f;
    float SuperficieUtile = 0.0f;
    int IndiceRipartizione = 0;
    QString TestoRipartizione;
    float Millesimi = 0.0f;
    bool ServizioRaffrescamento = false;
    bool ServizioRiscaldamento = false;
    bool ServizioACS = false;
    bool ServizioIlluminazione = false;

    bool operator==(const DatiGeneraliZona&) const = default;
};

// Default internal temperatures of a use category (index in the use list).
struct TemperaturePredefinite {
    float Invernale;
    float Estiva;
};
TemperaturePredefinite TemperaturaPredefinita(int indiceDestinazioneUso);

struct PaginaZoneGenerale {
    DatiGeneraliZona Dati;
    // False while a zone is being read, so that loading never asks the
    // confirmation for unticking the conditioned box.
    bool DatiZonaCaricati = true;
    // The classification frame is disabled under procedure "4".
    bool FrameClassificazioneAbilitato = true;
    // Hidden constants of the zone's domestic hot water data.
    double ACSMassaH2O = 1000.0;
    double ACSCaloreSpecH2O = 1.162;
    double ACSTempErogazione = 40.0;
    double ACSTempIngresso = 15.0;

    PaginaZoneGenerale() { ResetForm(); }

    // New-zone state. The list texts of the classification choices are
    // cleared too, so that nothing of the previous zone survives a reset.
    void ResetForm();

    // Reactions of the page's choices, applied to the record.
    void CambiaDestinazioneUso(int indice);
    void CambiaOrigineTempInvernale(int indice);
    void CambiaOrigineTempEstiva(int indice);
    void CambiaOrigineSuperficie(int indice);
    void CambiaOrigineSuperficieUtile(int indice);
    void CambiaModalitaRipartizione(int indice);
    // Ticking the classification copies the general page's defaults;
    // unticking clears the classification block.
    void CambiaClassificazione(bool classificata, const PaginaGenerale& generale);
};

// Origin lists of the internal temperatures; the zone page owns them.
const QStringList& ListaOriginiTemperaturaInvernale();
const QStringList& ListaOriginiTemperaturaEstiva();
