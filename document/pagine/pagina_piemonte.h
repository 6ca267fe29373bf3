#pragma once
// Page state of the Piemonte certificate page: the data of one certificate
// subject that the calculation cannot supply. The fields keep the page's
// control names; the SICEE writer and reader (certificates/) map them onto
// the registry's element names.
//
// Kinds: text as typed; numbers as typed in the locale's form (the writer
// only turns "," into "."); list codes are the "id" of the chosen entry of
// the SICEE code lists (none: nothing chosen); dates as shown, dd/mm/yyyy
// (empty: no date); flags are check values (0 clear, 1 ticked, 2 greyed).

#include <QString>

#include <optional>

struct PaginaPiemonte {
    // " Anagrafica edificio"
    QString Txt1Indirizzo, txt1Numero, txt1CAP, txt1Sezione, txt1Foglio, txt1Particella, txt1Subalterno;
    QString txt1Piano, txt1Piani, txt1NumApp, txt1Scala, txt1Interno, txt1Note;
    // " Co-Certificatore"
    QString txt2NomeCo, txt2CognomeCo, txt2Matr;
    // " Dati generali"
    std::optional<int> cbo3Dest;
    QString txt3AnnoCostr, txt3AnnoUltimaRistrutturazione, txt3TipologiaEdificio;
    std::optional<int> cbo3Motivazione;
    QString txt3FerACS, txt3FERAcsTo, txt3PrestazioneEnergeticaRaggiungibile; // numbers
    QString txt3UlterioriInfo;
    // " Sopralluoghi"
    QString Data4;
    QString txt4Note;
    std::optional<int> cbo4Redazione;
    // " Normative energetiche"
    QString Data5;
    int chk5Obblighi = 0;
    QString txt5SeNoPerche, txt5Note;
    // " Impianti": heating
    int chk6Bollino = 0;
    QString txt6Bollino, txt6CodImpianto, txt6AnnoInstRisc;
    QString txt6PnRisc;                                                        // number
    std::optional<int> cbo6ClasseRisc, cbo6FonteRisc;
    QString txt6Unita;
    int chk6Contabilizzazione = 0;
    std::optional<int> cbo6TipoImpianto;
    QString txt6TipoTerminali, txt6TipoDistr, txt6TipoReg;
    // " Impianti": domestic hot water
    QString txt6AnnoInstACS;
    QString txt6PnAcs;                                                         // number
    std::optional<int> cbo6ClasseAcs, cbo6FonteAcs;
    // " Consumi reali" (numbers)
    QString txt8AnnualeTermico, txt8AnnualeElettrico, txt8AnnualeTermicoFER, txt8AbnnualeElettricoFer;
    QString txt8MedioTermico, txt8MedioEle;
    // " Energia fonti rinnovabili"
    QString txt9Tecno, txt9AnnoInst;
    QString txt9EnergiaTerm, txt9EnergiaEle, txt9AutoCTermico, txt9AutoCEle, txt9QuotaFER; // numbers

    // Every field empty, nothing chosen, boxes unticked; the two efficiency
    // class lists go back to their first entry when the page has one (its code).
    void AzzeraDati(std::optional<int> primaClasseEfficienza = std::nullopt)
    {
        *this = PaginaPiemonte{};
        cbo6ClasseRisc = primaClasseEfficienza;
        cbo6ClasseAcs = primaClasseEfficienza;
    }

    bool operator==(const PaginaPiemonte&) const = default;
};
