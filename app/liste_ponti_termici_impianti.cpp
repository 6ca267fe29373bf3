/*
 * Supplies the combo texts for pumps, fans, storage, hot water, distribution, thermal bridges and
 * the certificate data. Each function keeps its list in a local static, fills it on the first call
 * and returns the same object by const reference afterwards. The functions do not call one
 * another, but several lists are near twins whose entries stand in a different order, so a
 * position has meaning only together with its own list. ListaTipiImpianto also matters outside
 * this namespace, because mArrayCombo::VociNumeroPiani uses the same numbering.
 */
#include "app/liste_ponti_termici_impianti.h"

namespace mArrayCombo1 {

// Pumps, storage and domestic hot water

const QStringList& ListaOriginiPotenzaPompa()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-2:2008  6.7.3 formula 23"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaOriginiPerditeAccumulo()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-2:2008 6.9.3 formula 32"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaOriginiAccumuloAcs()
{
    // With manual input as the sole entry it becomes Codice 1, whereas ListaOriginiPerditeAccumulo
    // stores the same text as Codice 2. Code that looks for manual input cannot test one fixed
    // number for all lists.
    static const QStringList lista{
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaOriginiDistribuzioneAcs()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-2:2008 Prospetto 30"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaOriginiErogazioneAcs()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-2:2008  6.9.1"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaOriginiFabbisognoAcs()
{
    // Manual input is third here (Codice 3), after the two building uses.
    static const QStringList lista{
        QStringLiteral("Edifici destinati ad abitazioni"),
        QStringLiteral("Edifici a destinazione diversa dalle abitazioni"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaAttivitaAcs()
{
    // Hotels come in two runs of four, by stars: without laundry at 0 to 3, with laundry at 4 to
    // 7. Three stars with laundry is thus position 6, Codice 7. The asterisks are plain text and
    // are what tells the entries of a run apart.
    static const QStringList lista{
        QStringLiteral("Hotel senza lavanderia*"),
        QStringLiteral("Hotel senza lavanderia**"),
        QStringLiteral("Hotel senza lavanderia***"),
        QStringLiteral("Hotel senza lavanderia****"),
        QStringLiteral("Hotel con lavanderia*"),
        QStringLiteral("Hotel con lavanderia**"),
        QStringLiteral("Hotel con lavanderia***"),
        QStringLiteral("Hotel con lavanderia****"),
        QStringLiteral("Altre attività ricettive diverse dalle precedenti"),
        QStringLiteral("Attività ospedaliera day hospital"),
        QStringLiteral("Attività ospedaliera con pernottamento e lavanderia"),
        QStringLiteral("Scuole"),
        QStringLiteral("Scuole materne e asili nido"),
        QStringLiteral("Attività sportive/palestre"),
        QStringLiteral("Uffici"),
        QStringLiteral("Negozi"),
        QStringLiteral("Ristoranti"),
        QStringLiteral("Catering e self service"),
    };
    return lista;
}

const QStringList& ListaMetodiDistribuzioneAcs()
{
    // Appendix A comes first and the table second. ListaMetodiDistribuzione has them in the
    // opposite order, so Appendix A is Codice 1 here and Codice 2 there.
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-2:2008 Appendice A"),
        QStringLiteral("UNI/TS 11300-2:2008 Prospetto 30"),
    };
    return lista;
}

const QStringList& ListaSistemiDistribuzioneAcs()
{
    static const QStringList lista{
        QStringLiteral("Sistemi installati prima dell'entrata in vigore della legge 373/76"),
        QStringLiteral("Sistemi installati dopo dell'entrata in vigore della legge 373/76"),
    };
    return lista;
}

const QStringList& ListaCollegamentiCircuitoPrimario()
{
    // A distance of exactly 5 m belongs to the first two entries, which differ by insulation;
    // beyond 5 m insulation no longer matters for the choice. The last text ends in a blank that
    // is saved with it, so trimming it would break an exact comparison with stored projects.
    static const QStringList lista{
        QStringLiteral("Distanza tra serbatoio e generatore <=5 m e tubazioni di collegamento isolate"),
        QStringLiteral("Distanza tra serbatoio e generatore <=5 m e tubazioni di collegamento non isolate"),
        QStringLiteral("Distanza tra serbatoio e generatore >5 m "),
    };
    return lista;
}

// Thermal bridges after EN ISO 14683 (origin of psi, families, dimension systems)

const QStringList& ListaOriginiPsiPonteTermico()
{
    static const QStringList lista{
        QStringLiteral("UNI EN ISO 14683:2008"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaTipiPonteTermico()
{
    // The letters in brackets are not a unique key: GF appears at position 7 for floors on the
    // ground and at 8 for floors over a ventilated space. Use the position to tell the two apart.
    static const QStringList lista{
        QStringLiteral("Coperture (R)"),
        QStringLiteral("Balconi, poggioli (B)"),
        QStringLiteral("Angoli (C)"),
        QStringLiteral("Pavimenti ai piani intermedi (IF)"),
        QStringLiteral("Pareti interne (IW)"),
        QStringLiteral("Pilastri (P)"),
        QStringLiteral("Serramenti di porte e finestre (W)"),
        QStringLiteral("Pavimenti su terreno (GF)"),
        QStringLiteral("Pavimenti su spazio aerato (GF)"),
    };
    return lista;
}

const QStringList& ListaDimensioniPonteTermico()
{
    // In EN ISO 14683 a psi value holds for one system of dimensions, so a changed order here
    // would pair saved choices with the wrong system.
    static const QStringList lista{
        QStringLiteral("interne"),
        QStringLiteral("totali interne"),
        QStringLiteral("esterne"),
    };
    return lista;
}

// Heating and cooling distribution

const QStringList& ListaFunzionamentoPompa()
{
    // Position 0 is the pump that stops with the generator, 1 the one that keeps running.
    // ListaFunzionamentoVentilatoreDistribuzione follows the same order.
    static const QStringList lista{
        QStringLiteral("E' previsto l'arresto della pompa alla fermata del generatore durante il tempo di attivazione"),
        QStringLiteral("Pompa sempre in funzione durante il tempo di attivazione del generatore"),
    };
    return lista;
}

const QStringList& ListaVelocitaPompa()
{
    static const QStringList lista{
        QStringLiteral("a velocità costante"),
        QStringLiteral("a velocità variabile"),
    };
    return lista;
}

const QStringList& ListaModalitaFunzionamento()
{
    // The combined mode comes first, so the positions are plain numbers and not flags to be added:
    // 0 is both, 1 heating, 2 cooling.
    static const QStringList lista{
        QStringLiteral("Riscaldamento/Raffrescamento"),
        QStringLiteral("Riscaldamento"),
        QStringLiteral("Raffrescamento"),
    };
    return lista;
}

const QStringList& ListaMetodiDistribuzione()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-2-3 Valori da prospetto"),
        QStringLiteral("UNI/TS 11300-2:2008 Appendice A"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaTipiDistribuzione()
{
    // Ordered from the newest building period to the oldest. The missing blanks after some full
    // stops are part of the stored text.
    static const QStringList lista{
        QStringLiteral("Montanti in traccia nei paramenti interni.Isolamento secondo legge 10/91. Periodo di costruzione: dopo il 1993."),
        QStringLiteral("Montanti in traccia nei paramenti interni o nell'intercapedine.Isolamento leggero. Periodo di costruzione: 1993-1977."),
        QStringLiteral("Montanti correnti nell'intercapedine.Senza isolamento.Periodo di costruzione: prima del 1976."),
    };
    return lista;
}

const QStringList& ListaTipiImpianto()
{
    // Positions 1 and 2 are the selectors that mArrayCombo::VociNumeroPiani accepts; the
    // autonomous plant at 0 has no storey list there. Reordering these entries would attach the
    // wrong storeys to a plant.
    static const QStringList lista{
        QStringLiteral("Impianti autonomi"),
        QStringLiteral("Impianti centralizzati a distribuzione orizzontale"),
        QStringLiteral("Impianti centralizzati con montanti di distribuzione"),
    };
    return lista;
}

const QStringList& ListaIsolamentoDistribuzione()
{
    // Also runs from newest to oldest, but splits the years before 1977 in two, unlike
    // ListaTipiDistribuzione. A system from 1970 is position 2 here, and one from 1950 position 3.
    static const QStringList lista{
        QStringLiteral("Legge 10/91. (Periodo di realizzazione dopo il 1993)"),
        QStringLiteral("Discreto. (Periodo di realizzazione 1993-1977)"),
        QStringLiteral("Medio. (Periodo di realizzazione 1976-1961)"),
        QStringLiteral("Insufficiente. (Periodo di realizzazione prima del 1961)"),
    };
    return lista;
}

const QStringList& ListaCorrezioniDistribuzione()
{
    // "Nessuna correzione" is a real choice stored as Codice 1, distinct from Codice 0, which
    // means that nothing was chosen.
    static const QStringList lista{
        QStringLiteral("Nessuna correzione"),
        QStringLiteral("Impianto a radiatori a temperatura variabile"),
        QStringLiteral("Impianto a ventilconvettori"),
        QStringLiteral("Impianto a pannelli"),
    };
    return lista;
}

const QStringList& ListaFunzionamentoVentilatoreDistribuzione()
{
    // The stopping fan comes first, the reverse of mArrayCombo::ListaFunzionamentoVentilatore.
    static const QStringList lista{
        QStringLiteral("E' previsto l'arresto del ventilatore alla fermata del generatore durante il tempo di attivazione"),
        QStringLiteral("Ventilatore sempre in funzione durante il tempo di attivazione del generatore"),
    };
    return lista;
}

const QStringList& ListaVelocitaVentilatore()
{
    static const QStringList lista{
        QStringLiteral("a velocità costante"),
        QStringLiteral("a velocità variabile"),
    };
    return lista;
}

const QStringList& ListaOriginiPotenzaVentilatore()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-2:2008  6.7.3 formula 25/27"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaRendimentoVentilatoreNoto()
{
    // The positive answer is position 0, so the index must not be used as a boolean: 0 means that
    // the efficiency is available, 1 that it is not.
    static const QStringList lista{
        QStringLiteral("E' disponibile il rendimento dell'elettroventilatore"),
        QStringLiteral("Non è disponibile il rendimento dell'elettroventilatore"),
    };
    return lista;
}

const QStringList& ListaTipiVentilatore()
{
    static const QStringList lista{
        QStringLiteral("monofase"),
        QStringLiteral("trifase"),
    };
    return lista;
}

const QStringList& ListaTipiDistribuzioneRaffrescamento()
{
    static const QStringList lista{
        QStringLiteral("Rendimento di distribuzione di una rete ad anello nel piano terreno e montanti verticali"),
        QStringLiteral("Rendimento di distribuzione di una rete distribuzione orizzontale di piano"),
    };
    return lista;
}

const QStringList& ListaNumeroPianiRaffrescamento()
{
    // One to five storeys sit at the number minus one, and anything above five at position 5. The
    // riser list in mArrayCombo::VociNumeroPiani ends with five and more instead, so seven storeys
    // are position 5 here but 4 there.
    static const QStringList lista{
        QStringLiteral("1 piano"),
        QStringLiteral("2 piani"),
        QStringLiteral("3 piani"),
        QStringLiteral("4 piani"),
        QStringLiteral("5 piani"),
        QStringLiteral("più di 5 piani"),
    };
    return lista;
}

// Apportionment, certificate, certifier, surface position of a component

const QStringList& ListaCriteriRipartizione()
{
    static const QStringList lista{
        QStringLiteral("Potenza impiegata"),
        QStringLiteral("Tabelle millesimali"),
    };
    return lista;
}

const QStringList& ListaOriginiDatiAttestato()
{
    static const QStringList lista{
        QStringLiteral("Progetto energetico"),
        QStringLiteral("Rilievo sull'edificio"),
    };
    return lista;
}

const QStringList& ListaTipiSoggettoCertificatore()
{
    // The slash in the first and last entries is plain text within one choice, not a separator.
    static const QStringList lista{
        QStringLiteral("Ente/Organismo pubblico"),
        QStringLiteral("Tecnico abilitato"),
        QStringLiteral("Energy Manager"),
        QStringLiteral("Organismo/Società"),
    };
    return lista;
}

const QStringList& ListaPosizioniSuperficie()
{
    // The first letter gives the kind of surface and the second what it faces: outside, inside or
    // ground. The outside and inside groups have three entries each, the ground group just two, as
    // there is no ceiling against the ground. A position therefore cannot be computed as three
    // times the group plus the kind: that would give 8 for PT, which stands at 7.
    static const QStringList lista{
        QStringLiteral("VE=Verticale esterno"),
        QStringLiteral("SE=Solaio esterno(flusso ascendente)"),
        QStringLiteral("PE=Pavimento esterno(flusso discendente)"),
        QStringLiteral("VI=Verticale interno"),
        QStringLiteral("SI=Solaio interno(flusso ascendente)"),
        QStringLiteral("PI=Pavimento interno(flusso discendente)"),
        QStringLiteral("VT=Verticale terreno"),
        QStringLiteral("PT=Pavimento terreno"),
    };
    return lista;
}

} // namespace mArrayCombo1
