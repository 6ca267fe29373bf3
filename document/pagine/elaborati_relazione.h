#pragma once
// Page states of the two Law 10/91 report pages: the national one and the
// Emilia-Romagna one. The fields keep the pages' control names: they are the
// boxes the report's merge fields and the sections talk about. Number boxes
// of these pages take any text, so they are texts here.

#include <QString>

#include <array>

struct PaginaLex10Generale {
    QString txtProgettoPer;
    QString txtSitoIn;
    QString txtPermesso;
    QString DTP;                        // the permit's date, "gg/mm/aaaa"
    int cboCategoria = -1;              // position in ListaCategorieDPR412
    QString txtNumUnita;
    QString txtCommittente;
    QString txtProgettista;
    QString txtDirettore;
    int chkPiante = 0;                  // check values
    int chkProspetti = 0;
    int chkElaborati = 0;
    QString txtTempEst;
    QString txtTempInt;
    QString txtUmidita;

    // Every box empty, no category, boxes unticked.
    void ResetForm() { *this = PaginaLex10Generale{}; }

    bool operator==(const PaginaLex10Generale&) const = default;
};

struct PaginaLex10Emilia {
    // 1 General information
    QString txt1ProgettoPer, txt1SitoIn, txt1Permesso, txt1Data, txt1Classificazione, txt1Num, txt1Committente,
        txt1Progettista, txt1Direttore;
    // 2 Typological factors (check values)
    int chk2Piante = 0, chk2Prospetti = 0, chk2Elaborati = 0;
    // 3 Climate parameters, 4 technical data
    QString txt3TempMin, txt3TempMax, txt3UmRel;
    QString txt4TempIntInv, txt4UmRelInv, txt4TempIntEst, txt4UmRelEst;
    // 5 Plants; the three combos are read and set by their text
    QString Cbo5aTipologia, txt5aDescrImp, txt5aSistemaGen, txt5aSistemaReg, txt5aSistemaCont, txt5aSistemaDistr,
        txt5aSistemaVent, txt5aSistemaAcc, cbo5aSistemiAcs, txt5aDatiGenACS, txt5aDurezzaH2O;
    QString txt5bFluido, txt5bPn, txt5bEtaBio, txt5bCombustibile;
    std::array<QString, 6> vs5bEta100{};  // value column of each grid row
    std::array<QString, 6> vs5bEta30{};
    std::array<QString, 6> vs5bEtaBio{};  // row 0 is a caption row, never stored
    QString cbo5cConduzione, txt5cSistemaTele, txt5cSistemaTermoCT, txt5cSistemaTermoZone, txt5cDispositivi, txt5cBACS;
    QString txt5_1_d;
    std::array<QString, 4> vs5_1_e{};
    QString txt5_1_f, txt5_1_g, txt5_1_h, txt5_1_i;
    // 6 Main results
    QString txt6_1_c, txt6_2, txt6_4Nricambi, txt6_4portataAriaRic, txt6_4portataAriaRec, txt6_4EtaRec, txt6_6_a,
        txt6_6_c, txt6_7_a, txt6_7_b, txt6_7_c, txt6_7_d;
    std::array<QString, 3> vs6_7_a{};
    std::array<QString, 4> vs6_7_b{};
    std::array<QString, 2> vs6_7_c{};
    // 7, 8, 9
    QString txt7, txt8;
    QString txt9NPiante, txt9NProspetti, txt9NElab1, txt9NElab2, txt9NSchemi, txt9NTabOpachi, txt9NTabFin,
        txt9NElabVent, txt9Altro;

    // Every box empty, every combo without a choice, boxes unticked; the
    // grid cells are left alone.
    void ResetForm();

    bool operator==(const PaginaLex10Emilia&) const = default;
};
