// Page states: blank values, list operations and the pure-data reactions.

#include "document/pagine/elenco_elementi.h"
#include "document/pagine/impianto_acs.h"
#include "document/pagine/impianto_distribuzione.h"
#include "document/pagine/impianto_emissione_regolazione.h"
#include "document/pagine/pagina_dati_climatici.h"
#include "document/pagine/pagina_generale.h"
#include "document/pagine/pagina_subalterni.h"
#include "document/pagine/stato_zona.h"
#include "document/pagine/ventilazione_calcoli.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Starts from the page's blank values instead of a plain DatiOpaco, so fields whose blank value is
// not zero, such as Esposizione at -1, are right. The description is the one field that may
// differ, which makes Opaco("") and Opaco("  ") place holders and Opaco("A") an element.
DatiOpaco Opaco(const QString& descrizione)
{
    DatiOpaco d;
    PaginaInvolucroOpaco::AzzeraRecord(d);
    d.Descrizione = descrizione;
    return d;
}

} // namespace

// Reads the pages straight after construction, with no ResetForm call, so the constructor alone
// must supply one element with the page's blank values. The fields checked are ones where a zeroed
// record would mostly give another answer, such as -1 for "nothing chosen" or 1 for a count.
TEST(Pagine, ListaNuovaHaUnElementoVuotoConValoriDiPagina)
{
    PaginaInvolucroOpaco opaco;
    // Stops the test here when the list is empty, because the next lines index element 0.
    ASSERT_EQ(opaco.Elementi.size(), 1u);
    EXPECT_EQ(opaco.Elementi[0].Esposizione, -1);
    EXPECT_EQ(opaco.Elementi[0].Origine_Dei_Dati, 2);
    EXPECT_TRUE(opaco.Elementi[0].Riscaldamento);

    PaginaInvolucroTrasparente tr;
    EXPECT_EQ(tr.Elementi[0].Numero_Serramenti, 1);
    EXPECT_FLOAT_EQ(tr.Elementi[0].Emissivita_Superficie_Esterna, 0.837f);
    EXPECT_EQ(tr.Elementi[0].Origine_Dei_Dati, 2);
    EXPECT_EQ(tr.Elementi[0].Ug, -1);

    PaginaVentilazione ve;
    // Qop is held as text, so its blank value is the string "0" and not an empty string;
    // OrigineDeiDati below is the text "-1" in the same way.
    EXPECT_EQ(ve.Elementi[0].Qop, QStringLiteral("0"));
    EXPECT_FLOAT_EQ(ve.Elementi[0].Bve, 1.0f);

    PaginaApportiTermici ap;
    EXPECT_EQ(ap.Elementi[0].OrigineDeiDati, QStringLiteral("-1"));
    EXPECT_EQ(ap.Elementi[0].NumeroUnita, 1);

    PaginaPontiTermici pt;
    EXPECT_EQ(pt.Elementi[0].TipoPonteTermico, -1);
    EXPECT_EQ(pt.Elementi[0].OrigineDati, 0);
}

// Compaction is judged on content, not position: a place holder in the middle and one at the end
// both go, and A stays before B.
TEST(Pagine, CompattazioneTogliVuotiEMantieneOrdine)
{
    PaginaInvolucroOpaco p;
    p.Elementi = {Opaco("A"), Opaco("  "), Opaco("B"), Opaco("")};
    // The return value is checked on a list that compacts normally; for this page a true result
    // goes with a list that has been rewritten.
    EXPECT_TRUE(p.CompattaZone());
    ASSERT_EQ(p.Elementi.size(), 2u);
    EXPECT_EQ(p.Elementi[0].Descrizione, "A");
    EXPECT_EQ(p.Elementi[1].Descrizione, "B");

    // With nothing worth keeping the list does not end up empty: one blank record remains, so code
    // that reads element 0 still finds one. A record built as DatiOpaco{} in its place would fail
    // the check on Origine_Dei_Dati, which must be 2.
    p.Elementi = {Opaco(""), Opaco(" ")};
    p.CompattaZone();
    ASSERT_EQ(p.Elementi.size(), 1u);
    EXPECT_EQ(p.Elementi[0].Origine_Dei_Dati, 2); // blank values, not zeros
}

namespace {

// One list page state: a described element, the record under test, another
// described element; the page's own compaction keeps the record or drops it.
template <typename Pagina, typename T>
void CasiSegnaposto(const char* nome, std::function<void(T&)> dato, std::function<void(Pagina&)> compatta)
{
    // Together with the trace set inside the loop this puts both the page and the case into a
    // failure message, which is needed because the same assertion lines run for many page types.
    SCOPED_TRACE(nome);
    // Works on a copy made anew at each call, so a case that alters its record cannot affect the
    // next one.
    const auto blank = [] {
        T d;
        Pagina::AzzeraRecord(d);
        return d;
    };
    // The neighbours carry both a description and data, so no rule about place holders can drop
    // them. If one is missing after compaction, the page removed the wrong record.
    const auto descritto = [&](const char* testo) {
        T d = blank();
        d.Descrizione = QString::fromLatin1(testo);
        dato(d);
        return d;
    };
    // Tells whether the record type has the two season flags. It is a constant, but it is tested
    // below with a plain if, so the season cases are compiled for every record type and the setter
    // has to cope with types that lack the flags.
    constexpr bool stagioni = ElencoElementi::ConStagioni<T>;
    struct Caso {
        const char* come;
        std::function<void(T&)> imposta;
        bool elemento;
    };
    // Returns a setter for the two season flags. The inner if constexpr discards the assignments
    // for a record type without those members, which would otherwise not compile; for such a type
    // the setter does nothing.
    const auto stagione = [](bool risc, bool raff) {
        return [=](T& d) {
            if constexpr (ElencoElementi::ConStagioni<T>) {
                d.Riscaldamento = risc;
                d.Raffrescamento = raff;
            }
        };
    };
    // The last value of each row says whether the record counts as an element. Data alone is
    // enough and a real description alone is enough, while spaces count as no description. Both
    // the page's blank record and the T{} record count as empty, though their field values can
    // differ.
    std::vector<Caso> casi = {
        {"the page's blank record", [](T&) {}, false},
        {"the all-zero record a list grows by", [](T& d) { d = T{}; }, false},
        {"a description of spaces", [](T& d) { d.Descrizione = QStringLiteral("   "); }, false},
        {"data and no description", [&](T& d) { dato(d); }, true},
        {"data and a description of spaces", [&](T& d) { dato(d); d.Descrizione = QStringLiteral(" "); }, true},
        {"a description and no data", [](T& d) { d.Descrizione = QStringLiteral("Solo nome"); }, true},
    };
    // Run only for records with season flags: elsewhere the setter does nothing, and these rows
    // would merely repeat the blank, all-zero and data cases.
    if (stagioni) {
        // The flags a list sets by itself (a tick on a row added and left
        // blank, a page's season rule) make no element; with data they are an
        // element's seasons.
        casi.push_back({"heating only, nothing else", stagione(true, false), false});
        casi.push_back({"cooling only, nothing else", stagione(false, true), false});
        // Assigning T{} has to come before the flags are set, since it overwrites the whole
        // record, flags included.
        casi.push_back({"no season, all-zero", [&](T& d) { d = T{}; stagione(false, false)(d); }, false});
        // The same flags that make no element in the rows above must not hide the data: one filled
        // field turns the record into an element whose seasons are then kept.
        casi.push_back({"cooling only with data", [&](T& d) { stagione(false, true)(d); dato(d); }, true});
        casi.push_back({"heating only with data", [&](T& d) { stagione(true, false)(d); dato(d); }, true});
    }
    // Each case is checked twice: first by asking Segnaposto directly, then through the page's own
    // compaction. The second check catches a page that compacts by some other rule than the shared
    // one.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.come);
        T d = blank();
        c.imposta(d);
        // Segnaposto answers the opposite question, true for a record to drop, hence the negation.
        // It is given the page's AzzeraRecord because what counts as blank differs from page to
        // page.
        EXPECT_EQ(ElencoElementi::Segnaposto(d, &T::Descrizione, Pagina::AzzeraRecord), !c.elemento);

        Pagina p;
        // The record under test sits between two real elements, so its removal shows as a size of
        // 2 and any change of order shows at the ends of the list.
        p.Elementi = {descritto("Primo"), d, descritto("Ultimo")};
        compatta(p);
        EXPECT_EQ(p.Elementi.size(), c.elemento ? 3u : 2u);
        // Below two elements the end checks mean nothing: front() and back() would be the same
        // record, or undefined on an empty list. The size check above has already reported the
        // failure.
        if (p.Elementi.size() < 2)
            continue;
        EXPECT_EQ(p.Elementi.front().Descrizione, QStringLiteral("Primo"));
        EXPECT_EQ(p.Elementi.back().Descrizione, QStringLiteral("Ultimo"));
        // A kept record must come through unchanged, so a description of one space is not trimmed
        // by these compactions. The size is tested again because with two elements index 1 would
        // be "Ultimo", and the failure would point at the wrong thing.
        if (c.elemento && p.Elementi.size() == 3)
            EXPECT_TRUE(p.Elementi[1] == d);
    }
}

} // namespace

// A record is dropped as a place holder only when it holds nothing but the
// blank values: an element read from a file with data and no description is
// kept by every list, as the calculation counts it.
TEST(Pagine, SegnapostoSoloSeNonContieneNulla)
{
    // The template arguments are written out because a lambda cannot be deduced as a std::function
    // parameter. Each call fills one data field of its record, which must be enough to keep it,
    // and passes the compaction as a callable since the pages name that method differently.
    CasiSegnaposto<PaginaInvolucroOpaco, DatiOpaco>(
        "opachi", [](DatiOpaco& d) { d.Superficie = 12.5f; }, [](auto& p) { p.CompattaZone(); });
    CasiSegnaposto<PaginaInvolucroTrasparente, DatiTrasparente>(
        "trasparenti", [](DatiTrasparente& d) { d.Superficie_Serramento = 1.8f; }, [](auto& p) { p.CompattaZone(); });
    CasiSegnaposto<PaginaPavimenti, DatiPavimento>(
        "pavimenti", [](DatiPavimento& d) { d.Superficie = 40.0f; }, [](auto& p) { p.CompattaZone(); });
    // The compaction of this page is CompattaPT; the plant pages further down have names of their
    // own too, such as CompattaZoneER and CompattaZoneVw. A list page new to the program gets a
    // call of its own in this test.
    CasiSegnaposto<PaginaPontiTermici, DatiPonteTermico>(
        "ponti termici", [](DatiPonteTermico& d) { d.Lunghezza = 6.0f; }, [](auto& p) { p.CompattaPT(); });
    CasiSegnaposto<PaginaCapacitaTermica, DatiCapacitaTermica>(
        "capacità", [](DatiCapacitaTermica& d) { d.Superficie = 20.0f; }, [](auto& p) { p.CompattaZone(); });
    CasiSegnaposto<PaginaAmbientiNonClimatizzati, DatiAmbienteNonClimatizzato>(
        "ambienti", [](DatiAmbienteNonClimatizzato& d) { d.Hue = 3.5f; }, [](auto& p) { p.CompattaZone(); });
    CasiSegnaposto<PaginaEdificiAdiacenti, DatiEdificioAdiacente>(
        "edifici adiacenti", [](DatiEdificioAdiacente& d) { d.Hia = 5.0f; }, [](auto& p) { p.CompattaZone(); });
    CasiSegnaposto<PaginaVentilazione, DatiZonaVentilazione>(
        "ventilazione", [](DatiZonaVentilazione& d) { d.Volume = 300.0f; }, [](auto& p) { p.CompattaZone(); });
    CasiSegnaposto<PaginaApportiTermici, DatiApporto>(
        "apporti", [](DatiApporto& d) { d.ApportiGlobali = 4.0f; }, [](auto& p) { p.CompattaZone(); });
    CasiSegnaposto<PaginaEmissioneRegolazione, DatiSottosistemaER>(
        "emissione", [](DatiSottosistemaER& d) { d.Volume = 250.0f; }, [](auto& p) { p.CompattaZoneER(); });
    CasiSegnaposto<PaginaDistrRiscaldamento, DatiDistribuzioneZona>(
        "distribuzione", [](DatiDistribuzioneZona& d) { d.ValoreProspetto = 0.95f; }, [](auto& p) { p.CompattaZoneD(); });
    CasiSegnaposto<PaginaACSQhw, DatiFabbisognoACS>(
        "fabbisogno ACS", [](DatiFabbisognoACS& d) { d.SuperficieUtile = 80.0f; }, [](auto& p) { p.CompattaZoneVw(); });
    CasiSegnaposto<PaginaACSDistribuzione, DatiDistribuzioneACS>(
        "distribuzione ACS", [](DatiDistribuzioneACS& d) { d.CoefficientePerdita = 0.08f; },
        [](auto& p) { p.CompattaZoneDist(); });
}

// Follows one list through a fixed sequence, so each expectation depends on the steps before it:
// A,B is swapped to B,A, duplicating index 0 gives B,A,B, and deleting index 0 gives A,B.
TEST(Pagine, OperazioniDiElencoFuoriIntervalloNonFannoNulla)
{
    PaginaInvolucroOpaco p;
    p.Elementi = {Opaco("A"), Opaco("B")};
    // Index 7 is past the end and -1 is what a list with no selection commonly gives; neither may
    // touch the list.
    p.EliminaElemento(7);
    p.EliminaElemento(-1);
    // One valid index is not enough: with the other out of range the swap does nothing at all, so
    // A must still be first when the valid swap runs below.
    p.ScambiaElementi(0, 9);
    // -1 reports that no copy was made, which a caller can tell from any real index.
    EXPECT_EQ(p.DuplicaElemento(5), -1);
    ASSERT_EQ(p.Elementi.size(), 2u);
    p.ScambiaElementi(0, 1);
    EXPECT_EQ(p.Elementi[0].Descrizione, "B");
    // The copy goes to the end of the list and not next to its original. With two elements its
    // index is 2, and that index is the return value.
    EXPECT_EQ(p.DuplicaElemento(0), 2);
    EXPECT_EQ(p.Elementi[2].Descrizione, "B");
    p.EliminaElemento(0);
    EXPECT_EQ(p.Elementi[0].Descrizione, "A");
    // The last record is blanked, never removed.
    p.Elementi.resize(1);
    // One record is left, so deleting it must give it back the page's blank values. Esposizione is
    // checked for -1 because a zeroed record would show 0 there.
    p.EliminaElemento(0);
    ASSERT_EQ(p.Elementi.size(), 1u);
    EXPECT_TRUE(p.Elementi[0].Descrizione.isEmpty());
    EXPECT_EQ(p.Elementi[0].Esposizione, -1);
    // A blanking row far beyond the end is refused instead of growing the list without bound.
    p.AzzeraElemento(1 << 30);
    // 1 << 30 asks for row 1073741824; the size staying at 1 shows that the call neither grew the
    // list up to that row nor appended to it.
    EXPECT_EQ(p.Elementi.size(), 1u);
}

// The duplicate check comes before any removal: a refused compaction leaves the list whole, blank
// row included, so the user still sees the rows as they were typed.
TEST(Pagine, SubalterniDuplicatiBloccanoLaCompattazione)
{
    PaginaSubalterni p;
    // "AB1" and "ab1" count as the same code, so the comparison ignores case. The blank row
    // between them shows that the pair need not be adjacent.
    p.Elementi = {{"AB1", "uno"}, {"", ""}, {"ab1", "due"}};
    QString messaggio;
    int riga = -1;
    EXPECT_FALSE(p.CompattaSubalterni(&messaggio, &riga));
    // The reported row is the first of the two equal codes, index 0, and not the later one at
    // index 2.
    EXPECT_EQ(riga, 0);
    EXPECT_EQ(p.Elementi.size(), 3u);
    EXPECT_EQ(messaggio,
              QStringLiteral("Impossibile salvare. Il codice è duplicato! Modificare i dati e procedere al salvataggio."));
    p.Elementi[2].Codice = "AB2";
    // With the codes distinct the blank row is dropped, from 3 to 2. The call without arguments
    // shows that the message and the row are optional outputs.
    EXPECT_TRUE(p.CompattaSubalterni());
    EXPECT_EQ(p.Elementi.size(), 2u);
}

// The flow is worked out in two steps: CalcolaPortataProgetto gives the hourly design flow, which
// CalcolaPortate then turns into the per-second flows and the heat transfer stored in the record.
TEST(Pagine, PortateDiVentilazione)
{
    DatiZonaVentilazione d;
    PaginaVentilazione::AzzeraRecord(d);
    d.DestinazioneUso = 0;
    d.TipoVentilazione = 0;
    d.Volume = 100.0f;
    d.TassoRicambioAria = 0.5f;
    float portata = 0.0f;
    // The result is an outcome code and the flow comes back through the last argument, so the
    // outcome is asserted before the flow is used. Here 100 of volume at 0.5 changes per hour
    // gives 50.
    ASSERT_EQ(mVentilazione::CalcolaPortataProgetto(d.DestinazioneUso, d.OrigineTassoRicambio, d.TipoVentilazione,
                                                    d.Volume, d.TassoRicambioAria, d.CoefficienteK,
                                                    d.RendimentoRecuperatore, {}, portata),
              mVentilazione::EsitoPortata::Calcolata);
    EXPECT_FLOAT_EQ(portata, 50.0f);
    PaginaVentilazione::CalcolaPortate(d, portata);
    // 50 / 3600 = 0.0138889, from hours to seconds. Hveadj is that flow times 1200, 16.6667, with
    // no extra flow while night ventilation is off.
    EXPECT_NEAR(d.QveDes, 0.0138889, 1e-7);
    EXPECT_FLOAT_EQ(d.QveExtra, 0.0f);
    EXPECT_NEAR(d.Hveadj, 16.6667, 1e-4);

    // Night ventilation splits the result: the design flow drops to 0.67 of 0.0138889, which is
    // 0.0093056, and the night rate adds 0.33 of 2 x 100 / 3600, which is 0.0183333.
    d.VentilazioneNotturna = true;
    d.TassoRicambioNotturno = 2.0f;
    PaginaVentilazione::CalcolaPortate(d, portata);
    EXPECT_NEAR(d.QveDes, 0.0093056, 1e-7);
    EXPECT_NEAR(d.QveExtra, 0.0183333, 1e-7);
    // Qve is the sum of the two parts, 0.0093056 + 0.0183333 = 0.0276389, and Hveadj follows the
    // sum: 0.0276389 x 1200 = 33.1667.
    EXPECT_NEAR(d.Qve, 0.0276389, 1e-7);
    EXPECT_NEAR(d.Hveadj, 33.1667, 1e-4);
}

// Runs the update twice on the same record, so the second call starts from what the first one
// left. That is how the test sees which fields a change of OrigineBtrx clears and which it keeps.
TEST(Pagine, AmbienteNonClimatizzatoCalcoloAnalitico)
{
    DatiAmbienteNonClimatizzato d;
    PaginaAmbientiNonClimatizzati::AzzeraRecord(d);
    d.Descrizione = " Cantina ";
    d.OrigineBtrx = 0;
    // A leftover choice from another way of giving the factor; with OrigineBtrx 0 the update must
    // put it back to -1.
    d.AmbienteConfinante = 4;
    d.DivisoriVersoZona[0] = {"", "Solaio", 10.0f, 1.0f};
    d.DivisoriVersoEsterno[0] = {"", "Muro", 20.0f, 0.5f};
    d.TassoRicambioAria = 0.5f;
    d.Volume = 100.0f;
    PaginaAmbientiNonClimatizzati::AggiornaDatiAmbiente(d);
    EXPECT_EQ(d.Descrizione, "Cantina");
    // The surface is that of the partitions towards the zone alone, 10, without the 20 of the
    // outer wall. Hiu is 10 x 1.0 and Ht is 20 x 0.5, both 10.
    EXPECT_FLOAT_EQ(d.Superficie, 10.0f);
    EXPECT_FLOAT_EQ(d.Hiu, 10.0f);
    EXPECT_FLOAT_EQ(d.Ht, 10.0f);
    // 0.5 changes of 100 per hour are 50 / 3600 per second, times 1200 gives 16.6667. Hue adds Ht
    // to it, 26.6667.
    EXPECT_NEAR(d.Hv, 16.6667, 1e-4);
    EXPECT_NEAR(d.Hue, 26.6667, 1e-4);
    // 26.6667 / (26.6667 + 10) is 0.72727, stored rounded to two decimals. Hu is then 10 x 0.73 =
    // 7.3, so it uses the rounded factor; the exact one would give 7.27.
    EXPECT_FLOAT_EQ(d.Btrx, 0.73f);
    EXPECT_NEAR(d.Hu, 7.3, 1e-5);
    EXPECT_EQ(d.AmbienteConfinante, -1);

    // No adjoining space is chosen at this point, because the first update reset
    // AmbienteConfinante to -1, so the factor and Hu come out as 0.
    d.OrigineBtrx = 3;
    PaginaAmbientiNonClimatizzati::AggiornaDatiAmbiente(d);
    EXPECT_FLOAT_EQ(d.Btrx, 0.0f);
    EXPECT_FLOAT_EQ(d.Hu, 0.0f);
    // Ht, Hv and Hue stay from the analytic store; the outside elements too.
    EXPECT_FLOAT_EQ(d.Ht, 10.0f);
    EXPECT_FLOAT_EQ(d.DivisoriVersoEsterno[0].Superficie, 20.0f);

    // With all conductances at zero the ratio would be 0 / 0; the function must return 0 and not a
    // NaN that would spread through the sums.
    EXPECT_FLOAT_EQ(CalcolaBtrx(0.0f, 0.0f, 0.0f), 0.0f);
    // The lookup answers 0 for a code it has no factor for, -1 included, so an unset choice needs
    // no check at the caller.
    EXPECT_FLOAT_EQ(TrovaFattoreCorrezioneBtrx(9), 0.0f);
    EXPECT_FLOAT_EQ(TrovaFattoreCorrezioneBtrx(6), 1.0f);
    EXPECT_FLOAT_EQ(TrovaFattoreCorrezioneBtrx(11), 0.0f);
    EXPECT_FLOAT_EQ(TrovaFattoreCorrezioneBtrx(-1), 0.0f);
}

// The second calculation on the same record shows that the effective value is always derived from
// Trasmittanza: halving the stored result instead would make a repeated update shrink it again.
TEST(Pagine, PonteTermicoCondivisoContaMeta)
{
    DatiPonteTermico d;
    PaginaPontiTermici::AzzeraRecord(d);
    d.Trasmittanza = 0.1f;
    d.PonteTermicoCondiviso = true;
    d.OrigineDatiStruttura = 1;
    d.CodiceStruttura = "PT1";
    PaginaPontiTermici::CalcolaValoriDerivati(d);
    EXPECT_FLOAT_EQ(d.ValoreEffettivo, 0.05f);
    // With OrigineDatiStruttura at 1 the structure code no longer applies, so the calculation
    // clears it.
    EXPECT_TRUE(d.CodiceStruttura.isEmpty());
    d.PonteTermicoCondiviso = false;
    PaginaPontiTermici::CalcolaValoriDerivati(d);
    EXPECT_FLOAT_EQ(d.ValoreEffettivo, 0.1f);
}

TEST(Pagine, CapacitaDaProspetto16)
{
    // The fields are in the order of the arguments of CalcolaCapacitaProspetto, so a row reads as
    // one call followed by its expected value.
    struct Caso {
        int intonaco, isolamento, pareti, pavimento, piani;
        float atteso;
    };
    const Caso casi[] = {
        {0, 0, 0, 0, 0, 75}, {0, 0, 99, 2, 2, 115},  // internal insulation ignores the wall class
        {0, 1, 1, 0, 0, 105}, {0, 1, 1, 0, 1, 95}, {0, 1, 1, 0, 2, 95},
        {1, 1, 2, 2, 2, 165}, {1, 0, 0, 1, 2, 135},
        {-1, 0, 0, 0, 0, 0}, {0, 1, 2, 0, 0, 0}, {1, 1, 0, 0, 3, 0}, {1, 1, 0, -1, 0, 0},
    };
    // A combination the table does not hold gives 0, whether an index is negative, too high
    // (floors at 3) or merely not offered: plaster 0 with insulation 1 has no wall class 2, while
    // plaster 1 has one and gives 165. The digits after the check identify the failing row.
    for (const Caso& c : casi)
        EXPECT_FLOAT_EQ(PaginaCapacitaTermica::CalcolaCapacitaProspetto(c.intonaco, c.isolamento, c.pareti,
                                                                        c.pavimento, c.piani),
                        c.atteso)
            << c.intonaco << c.isolamento << c.pareti << c.pavimento << c.piani;
    // The offered wall classes agree with the table: one single choice where the wall class is
    // ignored, three for plaster 1 with insulation 1, and an empty list while the plaster is not
    // chosen.
    EXPECT_EQ(PaginaCapacitaTermica::ListaPareti(1, 0), QStringList{"Qualsiasi"});
    EXPECT_EQ(PaginaCapacitaTermica::ListaPareti(1, 1).size(), 3);
    EXPECT_TRUE(PaginaCapacitaTermica::ListaPareti(-1, 1).isEmpty());
}

// The angles are derived only where there are lengths to derive them from, so each of the three
// pairs is put in a different state: both lengths, one length, none.
TEST(Pagine, OpacoAngoliEAreaSolare)
{
    DatiOpaco d = Opaco("Parete");
    d.Fattore_assorbimento_solare = 0.6f;
    d.Trasmittanza_Termica = 0.5f;
    d.Superficie = 10.0f;
    d.Esposizione = 4;
    d.Ostruzioni_Distanza = 10.0f;
    d.Ostruzioni_Altezza = 5.0f;
    d.Orizzontale_Profondita = 5.0f; // depth without distance gives 0
    d.Verticale_Angolo = 12.5f;      // typed angle kept when both lengths are 0
    PaginaInvolucroOpaco::CalcolaValoriDerivati(d);
    // 0.6 x 0.5 x 10 = 3, times a further 0.04 gives the expected 0.12.
    EXPECT_NEAR(d.Asol, 0.12, 1e-7);
    // The angle whose tangent is 5 / 10, 26.565 degrees, stored rounded to two decimals.
    EXPECT_FLOAT_EQ(d.Ostruzioni_Angolo, 26.57f);
    EXPECT_FLOAT_EQ(d.Orizzontale_Angolo, 0.0f);
    EXPECT_FLOAT_EQ(d.Verticale_Angolo, 12.5f);
    // The obstruction lengths are still set, yet with exposure 0 the factor Fr must be exactly 1.
    d.Esposizione = 0;
    PaginaInvolucroOpaco::CalcolaValoriDerivati(d);
    EXPECT_FLOAT_EQ(d.Fr, 1.0f);

    EXPECT_EQ(PaginaInvolucroOpaco::SetArraySelezionaProspetto(1).size(), 2);
    EXPECT_EQ(PaginaInvolucroOpaco::SetArraySelezionaProspetto(5).size(), 3);
    EXPECT_EQ(PaginaInvolucroOpaco::SetArraySpessoreChiusuraVerticale(5, 0).size(), 10);
    // The lists hold texts as shown to the user, with a decimal comma; the second argument selects
    // another list for the same structure, starting at "0,25".
    EXPECT_EQ(PaginaInvolucroOpaco::SetArraySpessoreChiusuraVerticale(5, 1).front(), "0,25");
    EXPECT_EQ(PaginaInvolucroOpaco::SetArraySpessoreChiusuraVerticale(0, 0).front(), "0,20");
}

// The calculation writes into fields it also reads, so the order of the two calls matters, and
// Fglsh has to be typed again before the second.
TEST(Pagine, TrasparenteAreaSolareMensile)
{
    DatiTrasparente d;
    PaginaInvolucroTrasparente::AzzeraRecord(d);
    d.Descrizione = "Finestra";
    d.Esposizione = 6;
    d.Superficie_Serramento = 1.5f;
    d.Superficie_Vetro = 1.2f;
    d.Numero_Serramenti = 2;
    d.Ggl = 0.75f;
    d.Fglsh = 0.4f;
    std::array<float, 12> frazioni{};
    // The same fraction in each month makes the twelve results equal, so one expected value serves
    // the whole array.
    frazioni.fill(0.5f);
    PaginaInvolucroTrasparente::CalcolaValoriDerivati(d, frazioni);
    // One minus glass over window area, 1 - 1.2 / 1.5 = 0.2.
    EXPECT_NEAR(d.Frazione_Telaio, 0.2, 1e-6);
    EXPECT_FLOAT_EQ(d.Fglsh, 1.0f);             // no screens
    // 0.675 is 0.75 x 0.9. Gglsh takes the typed 0.4 although Fglsh itself ends up as 1, so it has
    // to be worked out before Fglsh is overwritten.
    EXPECT_NEAR(d.Gglsh, 0.675 * 0.4, 1e-6);    // from the typed factor
    // 0.675 x 1.2 of glass x 2 windows = 1.62. With no screens the 0.5 monthly fraction has no
    // effect.
    for (float a : d.Asol)
        EXPECT_NEAR(a, 1.62, 1e-5);

    d.Schermatura_Permanente_Stato = true;
    // Needed because the first call replaced the typed factor with 1; without this line the
    // monthly factor below would be 1 instead of 0.7.
    d.Fglsh = 0.4f;
    PaginaInvolucroTrasparente::CalcolaValoriDerivati(d, frazioni);
    // A permanent screen switches the mobile screen flag on as well, and the monthly factor is
    // then weighted: the unscreened half counts 1 and the screened half 0.4, which gives 0.7.
    EXPECT_TRUE(d.Schermatura_Mobile_Stato);
    EXPECT_NEAR(d.Fattore_Schermatura_Mensile[0], 0.5 + 0.5 * 0.4, 1e-6);

    EXPECT_EQ(PaginaInvolucroTrasparente::GetArrayTrasmissioneTenda(2),
              (QStringList{"0,1", "0,3", "0,5"}));
    EXPECT_TRUE(PaginaInvolucroTrasparente::GetArrayTrasmissioneTenda(-1).isEmpty());
}

// Two ways to the same Hg: from surface, transmittance and Btrg, 12.5 x 0.8 x 0.8 = 8, or with
// OrigineTrasmittanza 3 straight from the value passed in, whatever the other fields hold.
TEST(Pagine, PavimentoBtrgEHg)
{
    DatiPavimento d;
    PaginaPavimenti::AzzeraRecord(d);
    d.OrigineTrasmittanza = 2;
    d.Superficie = 12.5f;
    d.Trasmittanza = 0.8f;
    d.AmbienteConfinante = 2;
    PaginaPavimenti::CalcolaValoriDerivati(d);
    EXPECT_FLOAT_EQ(d.Btrg, 0.8f);
    EXPECT_NEAR(d.Hg, 8.0, 1e-5);
    d.OrigineTrasmittanza = 3;
    PaginaPavimenti::CalcolaValoriDerivati(d, 3.25f);
    EXPECT_FLOAT_EQ(d.Hg, 3.25f);
    // An unset choice gives 1, which leaves the product unchanged; TrovaFattoreCorrezioneBtrx
    // answers 0 for the same index.
    EXPECT_FLOAT_EQ(FattoreBtrg(-1), 1.0f);
}

// Origin 0 lets the intended use set the temperature and origin 1 keeps the typed one. The two
// origins are independent, so changing the use may move one temperature and leave the other.
TEST(Pagine, ZonaTemperatureDiDefaultEClassificazione)
{
    PaginaZoneGenerale p;
    p.CambiaOrigineTempInvernale(0);
    p.CambiaOrigineTempEstiva(0);
    p.CambiaDestinazioneUso(9);
    EXPECT_FLOAT_EQ(p.Dati.TempInvernale, 28.0f);
    EXPECT_FLOAT_EQ(p.Dati.TempEstiva, 28.0f);
    p.CambiaDestinazioneUso(10);
    EXPECT_FLOAT_EQ(p.Dati.TempInvernale, 18.0f);
    EXPECT_FLOAT_EQ(p.Dati.TempEstiva, 24.0f);
    p.CambiaOrigineTempInvernale(1);
    // Use 0 brings 26 for the summer, which still has origin 0, while the winter keeps the 18 it
    // held when its origin became manual.
    p.CambiaDestinazioneUso(0);
    EXPECT_FLOAT_EQ(p.Dati.TempInvernale, 18.0f); // manual value kept
    EXPECT_FLOAT_EQ(p.Dati.TempEstiva, 26.0f);
    // Clearing the winter origin sets both temperatures to 0, the summer one included.
    p.CambiaOrigineTempInvernale(-1);
    EXPECT_FLOAT_EQ(p.Dati.TempInvernale, 0.0f);
    EXPECT_FLOAT_EQ(p.Dati.TempEstiva, 0.0f);

    PaginaGenerale g;
    g.OrigineSuperficie = 1;
    g.ClassificazioneEdificio = 1;
    g.ACEIll = true;
    // A typed surface that must not survive: turning classification on sets it to 0 while the
    // origin of the surface is taken over from the general page.
    p.Dati.Superficie = 50.0f;
    p.CambiaClassificazione(true, g);
    EXPECT_EQ(p.Dati.IndiceOrigineSuperficie, 1);
    EXPECT_FLOAT_EQ(p.Dati.Superficie, 0.0f);
    EXPECT_EQ(p.Dati.IndiceRipartizione, 1);
    EXPECT_EQ(p.Dati.TestoRipartizione, "Tabelle millesimali");
    EXPECT_EQ(p.Dati.TestoTipoVerifica, "Edifici non residenziali");
    EXPECT_TRUE(p.Dati.ServizioIlluminazione);
    // Turning classification off undoes the choices it brought in, so the allocation index goes
    // back to -1 and not to 0, a value that could be a real choice.
    p.CambiaClassificazione(false, g);
    EXPECT_EQ(p.Dati.IndiceRipartizione, -1);
    EXPECT_FALSE(p.Dati.ServizioRiscaldamento);
}

// Dirties pages of different shapes before the reset: plain fields, a list with one more element,
// and arrays nested inside a record, which a reset of the outer fields alone would miss.
TEST(Pagine, StatoZonaResetTogliTuttoDellaZonaPrecedente)
{
    StatoZona z;
    z.ZoneGenerale.Dati.Classificazione = true;
    z.ZoneGenerale.Dati.TestoTipoVerifica = "Edifici residenziali";
    z.ZoneGenerale.Dati.Climatizzata = false;
    z.InvolucroOpaco.Elementi = {Opaco("A"), Opaco("B")};
    z.AmbientiNonClimatizzati.Elementi[0].DivisoriVersoZona[3].Superficie = 4.0f;
    z.EdificiAdiacenti.Elementi[0].TemperatureMensili[5] = 21.0f;
    z.Pavimenti.Elementi[0].CodiceStruttura = "PAV";
    z.ResetForm();
    // The expected state is a newly constructed one, so a changed default needs no edit here. It
    // also requires ResetForm and the constructors to agree.
    const StatoZona nuovo;
    EXPECT_EQ(z.ZoneGenerale.Dati, nuovo.ZoneGenerale.Dati);
    // Checked by value as well: a comparison with a new state would still pass if both came out as
    // not conditioned.
    EXPECT_TRUE(z.ZoneGenerale.Dati.Climatizzata);
    EXPECT_EQ(z.InvolucroOpaco.Elementi, nuovo.InvolucroOpaco.Elementi);
    EXPECT_EQ(z.AmbientiNonClimatizzati.Elementi, nuovo.AmbientiNonClimatizzati.Elementi);
    EXPECT_EQ(z.EdificiAdiacenti.Elementi, nuovo.EdificiAdiacenti.Elementi);
    EXPECT_EQ(z.Pavimenti.Elementi, nuovo.Pavimenti.Elementi);
}

// Fem depends on the procedure code and Fpel on the chosen table entry, so the test moves each
// input by itself and watches the field that should follow.
TEST(Pagine, PaginaGeneraleEClimatica)
{
    PaginaGenerale g;
    g.Fpel = 0.5;
    g.CodiceProcedura = 4;
    g.ResetForm();
    EXPECT_DOUBLE_EQ(g.Fpel, 0.187);
    EXPECT_DOUBLE_EQ(g.Fem, 0.4332) << "a new project is national";
    // The factor follows the procedure code, wherever the list puts it.
    g.CodiceProcedura = 4;
    // Code and list position deliberately disagree, so an implementation that reads the position
    // would pick another factor.
    g.PosizioneProcedura = 1;
    g.ImpostaFattoreEmissione();
    EXPECT_DOUBLE_EQ(g.Fem, 0.47);
    g.CodiceProcedura = 3;
    g.PosizioneProcedura = 3;
    g.ImpostaFattoreEmissione();
    EXPECT_DOUBLE_EQ(g.Fem, 0.4332);
    g.Prospetto_OnClick(1);
    EXPECT_DOUBLE_EQ(g.Fpel, 0.2108);
    // An entry the table does not have leaves Fpel at the value of the previous choice instead of
    // clearing it.
    g.Prospetto_OnClick(7);
    EXPECT_DOUBLE_EQ(g.Fpel, 0.2108);

    PaginaDatiClimatici c;
    EXPECT_EQ(c.OrigineGradiGiorno, 1);
    // A category chosen on the page brings its conductivity.
    c.CategoriaTerreno = 1;
    c.ConduttivitaTerreno = ConduttivitaCategoriaTerreno(1);
    EXPECT_DOUBLE_EQ(c.ConduttivitaTerreno, 2.0);
    // Switching the origin to 1 drops the category but keeps the 2.0 it had brought.
    c.CambiaOrigineConduttivitaTerreno(1);
    EXPECT_EQ(c.CategoriaTerreno, -1);
    EXPECT_DOUBLE_EQ(c.ConduttivitaTerreno, 2.0);
}
