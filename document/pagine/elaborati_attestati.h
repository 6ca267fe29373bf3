#pragma once
// Page states of the certificate pages: the national page and the
// Emilia-Romagna page. The fields keep the pages' control names, which the
// certificate merge fields and the sections use.

#include <QString>

#include <array>

struct PaginaAttestati {
    int chkNuovaCostruzione = 0;        // check values (2 greyed)
    int chkPassProp = 0;
    int chkRiqualif = 0;
    QString txtRiferimentiCat;
    QString TxtIndirizzo, txtTipologiaEdilizia, txtTipologiaCostrutt, txtAnno, txtNumAppartamenti, txtDestUso;
    QString txtAnnoInstRisc, txtTipologiaRisc, txtPotNomRisc, txtCombRisc;
    QString txtAnnoInstAcs, txtTipologiaACS, txtPotNomACS, txtCombACS;
    QString txtAnnoInstRaff, txtTipologiaRaff, txtPotNomRaff, txtCombRaff;
    QString txtAnnoInstIll, txtTipologiaIll, txtPotNomIll;
    QString txtAnnoInstRinn, txtTipologiaRinn, txtPotNomRinn;
    QString txtProprieta, txtIndirizzoProp, txtTelefonoProp, txtEMailProp;
    QString txtProgettistaArch, txtIndirizzoPArch, txtTelefPArch;
    QString txtProgettistaImp, txtIndirizzoPImp, txtTelefPImp;
    QString txtCostruttore, txtIndirizzoCost, txtTelefCost;
    QString txtDirettLavori, txtIndirizzoDLav, txtTelefDLav;
    std::array<QString, 5> txtIntervento{};
    std::array<QString, 5> txtPrestEn{};
    std::array<QString, 5> txtTemp{};
    QString txtPrestEnRagg;             // a number in the locale's form
    QString txtTempRagg;
    int cboTipoLavoro = -1;             // position in ListaTipiLavoro
    QString txtProvenienza;
    QString txtAQENote;
    QString txtACECodiceCert, txtACEValidita, txtACENote;
    QString txtACESopralluoghi1, txtACESopralluoghi2, txtACESopralluoghi3;

    // Every box empty, nothing chosen, boxes unticked.
    void AzzeraDati() { *this = PaginaAttestati{}; }

    bool operator==(const PaginaAttestati&) const = default;
};

struct PaginaEmiliaRomagna {
    QString TxtIndirizzo, txtTipologiaEdilizia, txtDestUso, txtPianoInterno, txtFoglioParticellaSub, txtOrigineDatiPrj;
    QString txtTipoImpiantoFER, txtDescrizioneImpiantoFER, txtEnergiaProdottaImpiantoFER;
    QString txtBACS, txtCaratteristicheSistemaEstivo, txtCaratteristicheSistemaInvernale,
        txtCaratteristicheImpiantiACS, txtAltriDispositivi;
    QString txtProprieta, txtTipoIntervento;
    QString txtProgettistaArch, txtProgettistaImp, txtCostruttore, txtDirettLavori;
    QString txtCaratteristicheInvolucroEdilizio, txtTOp, TxtTBas, txtTCop, txtTInf;
    QString txtDataAQE, txtTempMinInv, txtTempMaxEst, txtUmRel, txtcombustibile;
    QString txt6_4Nricambi, txt6_4portataAriaRic, txt6_4portataAriaRec, txt6_4EtaRec;
    // gridRaccomandazioni: row 0 is the header; rows 1 .. 5 hold the data,
    // columns: intervention, payback years, primary energy saved, CO2 saved.
    static constexpr int RigheRaccomandazioni = 6;
    std::array<std::array<QString, 4>, RigheRaccomandazioni> gridRaccomandazioni{};

    // Every box empty and the grid's data rows emptied.
    void AzzeraDati() { *this = PaginaEmiliaRomagna{}; }

    bool operator==(const PaginaEmiliaRomagna&) const = default;
};
