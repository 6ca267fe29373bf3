#pragma once
// Every field of the page states, walked by name: the project's page states
// filled with a value in each field, and two states compared field by field,
// each difference named by its path ("ImpiantoElaborati.SolareTermico.Uloop").
//
// C++ cannot list a struct's members, so each state names them below; the
// list is bound to the struct (a structured binding of the whole struct), so
// a member added to a state and not to its list does not compile ("type
// decomposes into N elements, but only N-1 names were provided"): add its
// name there, in the struct's order.

#include "document/progetto.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace campi_pagine {

template <typename T>
struct CampiDi;  // the names and the members of a state, below

// The names of a list written as the macro's text ("A, B,\n  C").
inline std::vector<std::string> DividiNomi(std::string_view testo)
{
    std::vector<std::string> nomi;
    std::string nome;
    for (const char c : testo) {
        if (c == ',') {
            nomi.push_back(nome);
            nome.clear();
        } else if (c != ' ' && c != '\n' && c != '\t') {
            nome += c;
        }
    }
    nomi.push_back(nome);
    return nomi;
}

} // namespace campi_pagine

#define CAMPI_PAGINA(Struttura_, ...)                                                               \
    template <>                                                                                     \
    struct campi_pagine::CampiDi<Struttura_> {                                                      \
        static constexpr std::string_view Struttura = #Struttura_;                                  \
        static const std::vector<std::string>& Nomi()                                               \
        {                                                                                           \
            static const std::vector<std::string> nomi = DividiNomi(#__VA_ARGS__);                  \
            return nomi;                                                                            \
        }                                                                                           \
        static auto Membri(Struttura_& s)                                                           \
        {                                                                                           \
            auto& [__VA_ARGS__] = s;                                                                \
            return std::tie(__VA_ARGS__);                                                           \
        }                                                                                           \
        static auto Membri(const Struttura_& s)                                                     \
        {                                                                                           \
            const auto& [__VA_ARGS__] = s;                                                          \
            return std::tie(__VA_ARGS__);                                                           \
        }                                                                                           \
    };

CAMPI_PAGINA(PaginaAttestati, chkNuovaCostruzione, chkPassProp, chkRiqualif, txtRiferimentiCat, TxtIndirizzo,
             txtTipologiaEdilizia, txtTipologiaCostrutt, txtAnno, txtNumAppartamenti, txtDestUso,
             txtAnnoInstRisc, txtTipologiaRisc, txtPotNomRisc, txtCombRisc, txtAnnoInstAcs, txtTipologiaACS,
             txtPotNomACS, txtCombACS, txtAnnoInstRaff, txtTipologiaRaff, txtPotNomRaff, txtCombRaff,
             txtAnnoInstIll, txtTipologiaIll, txtPotNomIll, txtAnnoInstRinn, txtTipologiaRinn, txtPotNomRinn,
             txtProprieta, txtIndirizzoProp, txtTelefonoProp, txtEMailProp, txtProgettistaArch,
             txtIndirizzoPArch, txtTelefPArch, txtProgettistaImp, txtIndirizzoPImp, txtTelefPImp,
             txtCostruttore, txtIndirizzoCost, txtTelefCost, txtDirettLavori, txtIndirizzoDLav, txtTelefDLav,
             txtIntervento, txtPrestEn, txtTemp, txtPrestEnRagg, txtTempRagg, cboTipoLavoro, txtProvenienza,
             txtAQENote, txtACECodiceCert, txtACEValidita, txtACENote, txtACESopralluoghi1,
             txtACESopralluoghi2, txtACESopralluoghi3)
CAMPI_PAGINA(PaginaEmiliaRomagna, TxtIndirizzo, txtTipologiaEdilizia, txtDestUso, txtPianoInterno,
             txtFoglioParticellaSub, txtOrigineDatiPrj, txtTipoImpiantoFER, txtDescrizioneImpiantoFER,
             txtEnergiaProdottaImpiantoFER, txtBACS, txtCaratteristicheSistemaEstivo,
             txtCaratteristicheSistemaInvernale, txtCaratteristicheImpiantiACS, txtAltriDispositivi,
             txtProprieta, txtTipoIntervento, txtProgettistaArch, txtProgettistaImp, txtCostruttore,
             txtDirettLavori, txtCaratteristicheInvolucroEdilizio, txtTOp, TxtTBas, txtTCop, txtTInf,
             txtDataAQE, txtTempMinInv, txtTempMaxEst, txtUmRel, txtcombustibile, txt6_4Nricambi,
             txt6_4portataAriaRic, txt6_4portataAriaRec, txt6_4EtaRec, gridRaccomandazioni)
CAMPI_PAGINA(PaginaLex10Generale, txtProgettoPer, txtSitoIn, txtPermesso, DTP, cboCategoria, txtNumUnita,
             txtCommittente, txtProgettista, txtDirettore, chkPiante, chkProspetti, chkElaborati, txtTempEst,
             txtTempInt, txtUmidita)
CAMPI_PAGINA(PaginaLex10Emilia, txt1ProgettoPer, txt1SitoIn, txt1Permesso, txt1Data, txt1Classificazione,
             txt1Num, txt1Committente, txt1Progettista, txt1Direttore, chk2Piante, chk2Prospetti,
             chk2Elaborati, txt3TempMin, txt3TempMax, txt3UmRel, txt4TempIntInv, txt4UmRelInv, txt4TempIntEst,
             txt4UmRelEst, Cbo5aTipologia, txt5aDescrImp, txt5aSistemaGen, txt5aSistemaReg, txt5aSistemaCont,
             txt5aSistemaDistr, txt5aSistemaVent, txt5aSistemaAcc, cbo5aSistemiAcs, txt5aDatiGenACS,
             txt5aDurezzaH2O, txt5bFluido, txt5bPn, txt5bEtaBio, txt5bCombustibile, vs5bEta100, vs5bEta30,
             vs5bEtaBio, cbo5cConduzione, txt5cSistemaTele, txt5cSistemaTermoCT, txt5cSistemaTermoZone,
             txt5cDispositivi, txt5cBACS, txt5_1_d, vs5_1_e, txt5_1_f, txt5_1_g, txt5_1_h, txt5_1_i, txt6_1_c,
             txt6_2, txt6_4Nricambi, txt6_4portataAriaRic, txt6_4portataAriaRec, txt6_4EtaRec, txt6_6_a,
             txt6_6_c, txt6_7_a, txt6_7_b, txt6_7_c, txt6_7_d, vs6_7_a, vs6_7_b, vs6_7_c, txt7, txt8,
             txt9NPiante, txt9NProspetti, txt9NElab1, txt9NElab2, txt9NSchemi, txt9NTabOpachi, txt9NTabFin,
             txt9NElabVent, txt9Altro)
CAMPI_PAGINA(DatiAccumulo, OrigineAccumulo, SuperficieEsterna, SpessoreIsolante, ConduttivitaIsolante, KBoll,
             OrigineKBoll, TMediaAccumulo, TAmbiente, InAmbienteNonRiscaldato, PerditeOrarie)
CAMPI_PAGINA(PaginaAccumulo, Tipo, AccumuloPresente, OrigineDati, Qls, AmbienteNonRiscaldato, Dati)
CAMPI_PAGINA(DatiFabbisognoACS, Descrizione, CalcoloPer, SuperficieUtile, NumeroUnita, TipoAttivita,
             NumeroLetti, Vw)
CAMPI_PAGINA(PaginaACSQhw, Elementi, OrigineEtaEr, EtaErog, Generatore, OrigineGn, TipoApparecchio, Versione,
             EtaGn, OrigineDistribuzione, EtaD, TipologiaSistema, CoefficientePerdita, CoefficienteRecupero,
             Accumulo, OrigineAccumulo, AmbienteNonRiscaldato, QAcc)
CAMPI_PAGINA(DatiDistribuzioneACS, Descrizione, Ricircolo, MetodoDiCalcolo, TipoDiSistema,
             CoefficientePerdita, CoefficienteRecupero, AppendiceA, PompePresenti, FvPompa, VelocitaPompa,
             Wpo)
CAMPI_PAGINA(PaginaACSDistribuzione, Elementi)
CAMPI_PAGINA(PaginaACSCircuitoPrimario, Presente, Collegamento, AppendiceA, PompePresenti, VelocitaPompa, Wpo)
CAMPI_PAGINA(StratoIsolante, NumeroStrato, SpessoreStrato, OrigineLambdaStrato, LambdaStrato)
CAMPI_PAGINA(DatiAppendiceA, PosizioneTubazioni, FattoreBtrx, PercentualeRecupero, OrigineTrasmittanza,
             TipoTubazioni, DiametroEsterno, NumeroStrati, CodiceAria, Interasse, Strati, OrigineLambdaG,
             LambdaG, OrigineProfondita, Profondita, TrasmittanzaMensile, Trasmittanza,
             TrasmittanzaDaCalcolare, Lunghezza, StaffePresenti, LunghezzaStaffe, NumeroPompe, NumeroValvole,
             NumeroFlange, LunghezzaEquivalente, TrasmittanzaEquivalente, TemperaturaAmbiente,
             TempMediaRiscaldamento, OrigineTempMedia, DescrizioneOrigineTempMedia, TemperaturaMandata,
             TemperaturaRitorno, PotenzaUnitaTerminali, EsponenteCurvaTerminali, TerminaleProspettoA1,
             OrigineTempMediaRaffrescamento, TempMediaRaffrescamento)
CAMPI_PAGINA(DatiWpo, TipoCalcolo, Fattore, PortataAcqua, Prevalenza, PotenzaElettrica)
CAMPI_PAGINA(DatiDistribuzioneZona, Descrizione, ModalitaFunzionamento, MetodoDiCalcolo, CircuitoPrimario,
             TipoImpianto, TipoIsolamento, NumeroPiani, TipoDistribuzione, TipologiaImpianto, ValoreProspetto,
             NumeroPianiRaffrescamento, TipoDistribuzioneRaffrescamento, AppendiceA, PompePresenti,
             FunzionamentoPompa, FvPompa, VelocitaPompa, Wpo, VentilatoriPresenti, FunzionamentoVentilatore,
             VelocitaVentilatore, FvVentilatore, OrigineWvn, ConoscoRendimento, PortataAria, PressioneTotale,
             RendimentoElettroventilatore, TipoVentilatore, CorrenteAssorbita, Tensione, CosFi,
             PotenzaElettricaVentilatore, RendimentoRiscaldamento, RendimentoRaffrescamento)
CAMPI_PAGINA(PaginaDistrRiscaldamento, Elementi)
CAMPI_PAGINA(DatiSottosistemaER, OrigineEmissione, Descrizione, AltezzaLocale, OrigineCaricoTermico, Volume,
             PotenzaTotaleTerminali, Terminali, PerPareteRiflettente, PerPareteEsternaNonIso,
             PerTemperaturaMandata, TipoPannelli, OrigineRegolazione, TipoRegolazione,
             CaratteristicheRegolazione, AusiliariPresenti, OrigineAusiliari, FabbisogniElettrici,
             FunzionamentoVentilatore, Riscaldamento, Raffrescamento, RendimentoEmissione,
             RendimentoRegolazione)
CAMPI_PAGINA(PaginaEmissioneRegolazione, Elementi)
CAMPI_PAGINA(DatiTemperatureAcqua, Origine, TemperatureMandata, TemperatureRitorno, TipoRegolazione,
             EsponenteCurva, TemperaturaMandataProgetto, TemperaturaRitornoProgetto, TemperaturaSetpoint,
             PotenzaTerminali, TemperaturaAmbienteProgetto, TemperaturaMediaRete, OrigineTemperaturaRete,
             TipoRete)
CAMPI_PAGINA(VettoreEnergetico, TipoCombustibile, FattoreConversioneEP, FattoreEmissioneCO2, UnitaMisura, PCI)
CAMPI_PAGINA(PaginaGeneratoreRendPrecalcolati, Descrizione, TipoGeneratore, TipologiaGeneratore,
             TipoBruciatore, FluidoTermovettore, PotenzaNominale, Rendimento100, Rendimento30,
             RendimentoCombustione, PotAuxPn, PompaPrimaria, Vettore, RapportoPotenze, DT, TemperaturaRitorno,
             F1Abilitato, F7Abilitato, TemperaturaRitornoAbilitata, Antecedente96, F2, F2Accumulo, F3, F4, F5,
             F6)
CAMPI_PAGINA(PaginaGeneratoreDirettiva, Descrizione, TipoGeneratore, TipoBruciatore, Ubicazione, Vettore,
             TemperatureAcqua, PotenzaTermicaUtile, RendPotenzaNominale, PotenzaUtileIntermedia,
             RendPotenzaIntermedia, FrazionePerditeCaricoNullo, PerditeCaricoNullo, PotAuxPn, PotAuxPint,
             PotAuxPo)
CAMPI_PAGINA(PaginaGeneratoreAnalitico, Descrizione, PotenzaTermicaFocolare, PotenzaTermicaRiferimento,
             Tipologia, Ubicazione, CircolazioneAcqua, TipoGeneratore, Vettore, SistemaModulare, NumeroModuli,
             OrigineDati, TemperatureAcqua, TipoCaldaia, TipoIsolamento, TipoBruciatore, AltezzaCamino,
             P1chon, P1gnenv, P1choff, TemperaturaAmbienteTest, TemperaturaGeneratoreTest, ProspettoB19,
             ProspettoB20, ProspettoB21, PcnMin, P1chonmin, Wbrmin, Condensazione, RendimentoPmin,
             RendimentoPn, FumiAcquaPmin, FumiAcquaPn, Modulazione, O2flDryMin, O2flDry, Humair, Humfl,
             CombustibileCondensazione, PotereCalorificoInferiore, VolumeAriaStechiometrica, VolumeFumiSecchi,
             ProduzioneVaporAcqua, OrigineDatiEnergiaAusiliaria, TipoApparecchio, Wbr, Waf,
             FattoreCaricoImpostato, FattoriCarico)
CAMPI_PAGINA(PaginaPompaCalore, Descrizione, Pnom, TipoEnergia, TipoSorgente, Cop, Tref, TipoCombustibile,
             FattoreEmissioneCO2)
CAMPI_PAGINA(PaginaGeneratore, MetodoCalcolo, RendPrecalcolati, Direttiva, Analitico, PompaCalore)
CAMPI_PAGINA(StatoGeneratori, Combinato, GeneratoreACSDedicato, Riscaldamento, ACS)
CAMPI_PAGINA(OstruzioneSolare, AzimutScomparire, AzimutApparire, Altezza)
CAMPI_PAGINA(PaginaSolareTermico, Utilizzo, OrigineDati, Qsolout, TipologiaCollettore, CalcoloPer,
             SuperficieApertura, PercentualeFabbisogno, Inclinazione, Azimut, Nloop, RendimentoCollettore,
             CoeffScambio, NloopDefinito, Uloop, A1, A2, IAM, IAMValore, Riflettanza, RiflettanzaMesi,
             NumeroOstruzioni, Ostruzioni, AccumuloAcqua, Vnom, RiscaldatoreAusiliario, Integrazione, Vbu,
             PerditeDistribuzione, CircolazioneForzata, PotenzaAusiliari, PotenzaAusiliariValore,
             PotenzaAusiliariCalcolata)
CAMPI_PAGINA(ElementoDivisorio, CodiceStruttura, Descrizione, Superficie, Trasmittanza)
CAMPI_PAGINA(DatiAmbienteNonClimatizzato, Descrizione, OrigineBtrx, Hue, Hiu, Ht, Hv, Btrx, Volume,
             TassoRicambioAria, Superficie, Hu, DivisoriVersoZona, DivisoriVersoEsterno, ZonaNonClimatizzata,
             Riscaldamento, Raffrescamento, AmbienteConfinante)
CAMPI_PAGINA(PaginaAmbientiNonClimatizzati, Elementi)
CAMPI_PAGINA(DatiEdificioAdiacente, Descrizione, Hia, Superficie, Divisori, TemperatureMensili,
             TemperaturaCostante, Riscaldamento, Raffrescamento)
CAMPI_PAGINA(PaginaEdificiAdiacenti, Elementi)
CAMPI_PAGINA(DatiApporto, OrigineDeiDati, Descrizione, DestinazioneUso, ApportiGlobali, ApportiOccupanti,
             ApportiApparecchiature, NumeroUnita, SuperficieUtileDiPavimento, ApportiInterni, Raffrescamento,
             Riscaldamento)
CAMPI_PAGINA(PaginaApportiTermici, Elementi)
CAMPI_PAGINA(DatiCapacitaTermica, Codice_Struttura, Lato, Descrizione, Superficie, Origine_Dei_Dati, Capacita,
             Intonaco, Isolamento, Pareti_Esterne, Pavimento, Numero_Piani, Riscaldamento, Raffrescamento)
CAMPI_PAGINA(PaginaCapacitaTermica, Elementi)
CAMPI_PAGINA(PaginaDatiClimatici, Regione, Provincia, Comune, OrigineAltezzaLivelloMare, Hslm, Latitudine,
             Lrif1, Lrif2, Lrif, OrigineGradiGiorno, GradiGiorno, ZonaClimatica, ZonaGeografica,
             OrigineConduttivitaTerreno, CategoriaTerreno, ConduttivitaTerreno, OrigineVelocitaVento,
             ZonaVento, DirezionePrevalenteVento, VelocitaVento, ZonaVentoRiferimento,
             VelocitaVentoRiferimento, PressioneVaporeSito, PressioneVaporeRichiesta)
CAMPI_PAGINA(PaginaDatiProgettista, ACECertificatore, ACENome, ACEIndirizzo, ACETelefono, ACETitolo,
             ACEOrdine, ACEDichiarazione, ACEInfo, AQENome, AQEIndirizzo, AQETelefono, AQETitolo, AQEOrdine,
             AQERuolo)
CAMPI_PAGINA(PaginaGenerale, DescrizioneProgetto, AmbitoIntervento, MetodoDiCalcolo, CodiceProcedura,
             DescrizioneProcedura, PosizioneProcedura, RiferimentoVerificaEPi, CodiceVerificaU,
             DescrizioneVerificaU, RiferimentoVerificaU, EdificioPubblico, ClassificazioneEdificio,
             AltezzaLocale, CentroStorico, DestinazioneUsoEPacs, TestoDestinazioneUsoEPacs,
             MoltiplicatoreEPacs, Fpel, Fem, VolumeLordo, OrigineSuperficie, Superficie,
             OrigineSuperficieUtile, SuperficieUtile, ACERisc, ACERAff, ACEAcs, ACEIll)
CAMPI_PAGINA(DatiOpaco, Descrizione, Superficie, Esposizione, Fattore_assorbimento_solare,
             Maggiorazione_Ponti_Termici, Trasmittanza_Termica, Origine_Dei_Dati, Ostruzioni_Distanza,
             Ostruzioni_Altezza, Ostruzioni_Angolo, Orizzontale_Distanza, Orizzontale_Profondita,
             Orizzontale_Angolo, Verticale_Distanza, Verticale_Profondita, Verticale_Angolo, Raffrescamento,
             Riscaldamento, Asol, Fr, Prospetto_Selezionato, Tipo_Copertura, Zona_Climatica,
             Anno_Di_Costruzione, Tipo_Struttura, Tipo_Chiusura_Verticale, Spessore, Tipologia,
             Codice_Struttura)
CAMPI_PAGINA(PaginaInvolucroOpaco, Elementi)
CAMPI_PAGINA(DatiTrasparente, Codice_Struttura, Descrizione, Numero_Serramenti, Superficie_Serramento,
             Esposizione, Trasmittanza_Termica, Emissivita_Superficie_Esterna, Chiusure_Oscuranti_Origine,
             Resistenza_Termica_Addizionale, Trasmittanza_Energia_Solare_Origine, Ggl, Superficie_Vetro,
             Schermatura_Permanente_Origine, Fglsh, Ostruzioni_Distanza, Ostruzioni_Altezza,
             Orizzontale_Distanza, Orizzontale_Profondita, Verticale_Distanza, Verticale_Profondita,
             Verticale_Angolo, Orizzontale_Angolo, Ostruzioni_Angolo, Gglsh, Frazione_Telaio,
             Fattore_Schermatura_Mensile, Asol, Fr, Chiusure_Oscuranti_Stato, Schermatura_Permanente_Stato,
             Schermatura_Mobile_Stato, Raffrescamento, Riscaldamento, Tipo_Chiusura, Permeabilita_Chiusura,
             Tipo_Vetro, Tipo_Tenda, Trasmissione_Tenda, Posizione_Tenda, Origine_Dei_Dati,
             Prospetto_Selezionato, Tipo_Vetrata, Ug, Uf)
CAMPI_PAGINA(PaginaInvolucroTrasparente, Elementi)
CAMPI_PAGINA(DatiPavimento, CodiceStruttura, Descrizione, Superficie, OrigineTrasmittanza, Trasmittanza,
             AmbienteConfinante, Btrg, Hg, Riscaldamento, Raffrescamento, ProspettoSelezionato,
             SpessoreSolaio, TipoSolaio, ZonaClimatica, AnnoDiCostruzione)
CAMPI_PAGINA(PaginaPavimenti, Elementi)
CAMPI_PAGINA(DatiPonteTermico, OrigineDatiStruttura, CodiceStruttura, Descrizione, Lunghezza, OrigineDati,
             TipoPonteTermico, ImmaginePonteTermico, DimensioniPonteTermico, Trasmittanza, Riscaldamento,
             Raffrescamento, PonteTermicoCondiviso, ValoreEffettivo)
CAMPI_PAGINA(PaginaPontiTermici, Elementi)
CAMPI_PAGINA(DatiSubalterno, Codice, Descrizione)
CAMPI_PAGINA(PaginaSubalterni, Elementi)
CAMPI_PAGINA(DatiZonaVentilazione, Descrizione, DestinazioneUso, Volume, OrigineTassoRicambio, Ambiente, Area,
             TassoRicambioAria, Qop, Qos, Ns, TipoVentilazione, OrigineK, SistemaVentilazione, CoefficienteK,
             RendimentoRecuperatore, TassoRicambioNotturno, QveDes, QveExtra, Qve, Bve, Hveadj,
             Raffrescamento, Riscaldamento, VentilazioneNotturna)
CAMPI_PAGINA(PaginaVentilazione, Elementi, PortataProgetto)
CAMPI_PAGINA(DatiGeneraliZona, DescrizioneZona, Climatizzata, CodiceSubalterno, DescrizioneSubalterno,
             IndiceDestinazioneUso, IndiceOrigineTempInvernale, IndiceOrigineTempEstiva, TempInvernale,
             TempEstiva, TempInvernaleAssente, TempEstivaAssente, Classificazione, IndiceTipoVerifica,
             TestoTipoVerifica, AltezzaLocale, VolumeLordo, IndiceOrigineSuperficie, TestoOrigineSuperficie,
             IndiceOrigineSuperficieUtile, TestoOrigineSuperficieUtile, Superficie, SuperficieUtile,
             IndiceRipartizione, TestoRipartizione, Millesimi, ServizioRaffrescamento, ServizioRiscaldamento,
             ServizioACS, ServizioIlluminazione)
CAMPI_PAGINA(PaginaZoneGenerale, Dati, DatiZonaCaricati, FrameClassificazioneAbilitato, ACSMassaH2O,
             ACSCaloreSpecH2O, ACSTempErogazione, ACSTempIngresso)
CAMPI_PAGINA(StatoInvolucro, InvolucroOpaco, InvolucroTrasparente, CapacitaTermica, PontiTermici,
             AmbientiNonClimatizzati, EdificiAdiacenti, Pavimenti)
CAMPI_PAGINA(StatoImpiantoElaborati, Generatori, SolareTermico, AccumuloSolare, Lex10Generale, Lex10Emilia,
             Attestati, EmiliaRomagna, AttestatoCorrente)
CAMPI_PAGINA(StatoImpianto, EmissioneRegolazione, ACSQhw, DistrRiscaldamento, RiscAccumulo, ACSDistribuzione,
             ACSAccumulo, ACSCircuitoPrimario)
CAMPI_PAGINA(StatiPagineProgetto, Generale, DatiClimatici, DatiProgettista, Subalterni, Zona, Impianto,
             ImpiantoElaborati)

// The current zone's states: the envelope's (its base) and its own.
template <>
struct campi_pagine::CampiDi<StatoZona> {
    static constexpr std::string_view Struttura = "StatoZona";
    // A member added to StatoZona itself changes its size: name it here too.
    static_assert(sizeof(StatoZona) == sizeof(StatoInvolucro) + sizeof(PaginaZoneGenerale) +
                                           sizeof(PaginaVentilazione) + sizeof(PaginaApportiTermici),
                  "a member of StatoZona is not in its list (tests/document/campi_pagine.h)");
    static const std::vector<std::string>& Nomi()
    {
        static const std::vector<std::string> nomi = [] {
            std::vector<std::string> n = CampiDi<StatoInvolucro>::Nomi();
            for (const char* proprio : {"ZoneGenerale", "Ventilazione", "ApportiTermici"})
                n.emplace_back(proprio);
            return n;
        }();
        return nomi;
    }
    template <typename S>
    static auto Membri(S& s)
    {
        return std::tuple_cat(CampiDi<StatoInvolucro>::Membri(s), std::tie(s.ZoneGenerale, s.Ventilazione, s.ApportiTermici));
    }
};

namespace campi_pagine {

template <typename T>
concept ConCampi = requires { CampiDi<T>::Struttura; };

template <typename T>
struct Vettore : std::false_type {};
template <typename T, typename A>
struct Vettore<std::vector<T, A>> : std::true_type {};
template <typename T>
struct Serie : std::false_type {};
template <typename T, std::size_t N>
struct Serie<std::array<T, N>> : std::true_type {};
template <typename T>
struct Opzionale : std::false_type {};
template <typename T>
struct Opzionale<std::optional<T>> : std::true_type {};

// Calls f(name, member) for each member of s, in the struct's order.
template <typename S, typename F>
void PerOgniCampo(S& s, F&& f)
{
    using T = std::remove_const_t<S>;
    const auto& nomi = CampiDi<T>::Nomi();
    auto membri = CampiDi<T>::Membri(s);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(nomi[I], std::get<I>(membri)), ...);
    }(std::make_index_sequence<std::tuple_size_v<decltype(membri)>>{});
}

// Calls f(name, member of a, member of b) for each member.
template <typename T, typename F>
void PerOgniCoppia(const T& a, const T& b, F&& f)
{
    const auto& nomi = CampiDi<T>::Nomi();
    auto ma = CampiDi<T>::Membri(a);
    auto mb = CampiDi<T>::Membri(b);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(nomi[I], std::get<I>(ma), std::get<I>(mb)), ...);
    }(std::make_index_sequence<std::tuple_size_v<decltype(ma)>>{});
}

// The members that are no value of the page but the page's kind, given when
// it is made (the storage page of heating, hot water or solar).
inline bool Fisso(std::string_view struttura, std::string_view campo)
{
    return struttura == "PaginaAccumulo" && campo == "Tipo";
}

// Gives every field a value other than the one it holds (a list grows by one
// record, every record filled): n makes each number and text its own.
template <typename T>
void Riempi(T& v, int& n)
{
    if constexpr (ConCampi<T>) {
        PerOgniCampo(v, [&](const std::string& nome, auto& campo) {
            if (!Fisso(CampiDi<T>::Struttura, nome))
                Riempi(campo, n);
        });
    } else if constexpr (std::is_same_v<T, bool>) {
        v = !v;
    } else if constexpr (std::is_enum_v<T>) {
        v = static_cast<T>(static_cast<std::underlying_type_t<T>>(v) + 1);
    } else if constexpr (std::is_integral_v<T>) {
        v = static_cast<T>(v + 1 + n++ % 3);
    } else if constexpr (std::is_floating_point_v<T>) {
        v = static_cast<T>(v + 1.25 + n++);
    } else if constexpr (std::is_same_v<T, QString>) {
        v = QStringLiteral("Valore %1").arg(n++);
    } else if constexpr (std::is_same_v<T, QStringList>) {
        v << QStringLiteral("Valore %1").arg(n++);
    } else if constexpr (Opzionale<T>::value) {
        auto valore = v.value_or(typename T::value_type{});
        Riempi(valore, n);
        v = valore;
    } else if constexpr (Serie<T>::value) {
        for (auto& e : v)
            Riempi(e, n);
    } else if constexpr (Vettore<T>::value) {
        v.emplace_back();
        for (auto& e : v)
            Riempi(e, n);
    } else {
        static_assert(!sizeof(T), "a field of a type campi_pagine::Riempi cannot fill: teach it the type");
    }
}

template <typename T>
std::string Testo(const T& v)
{
    return ::testing::PrintToString(v);
}

// The fields of a and b that differ, each "path: a ≠ b" (a list of another
// length is one difference, then its records alike up to the shorter).
template <typename T>
void Differenze(const T& a, const T& b, const std::string& percorso, std::vector<std::string>& diverse)
{
    if constexpr (ConCampi<T>) {
        PerOgniCoppia(a, b, [&](const std::string& nome, const auto& x, const auto& y) {
            Differenze(x, y, percorso.empty() ? nome : percorso + "." + nome, diverse);
        });
    } else if constexpr (Serie<T>::value || Vettore<T>::value) {
        if (a.size() != b.size())
            diverse.push_back(percorso + ": " + std::to_string(a.size()) + " elementi invece di " +
                              std::to_string(b.size()));
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            Differenze(a[i], b[i], percorso + "[" + std::to_string(i) + "]", diverse);
    } else if (!(a == b)) {
        diverse.push_back(percorso + ": " + Testo(a) + " invece di " + Testo(b));
    }
}

// The page states the project holds (its base StatiPagineProgetto, bound to
// its list above like every state), each by name.
template <typename P>
auto StatiPagine(P& p)
{
    using Stati = std::conditional_t<std::is_const_v<P>, const StatiPagineProgetto, StatiPagineProgetto>;
    return CampiDi<StatiPagineProgetto>::Membri(static_cast<Stati&>(p));
}
inline const std::vector<std::string>& NomiStatiPagine()
{
    return CampiDi<StatiPagineProgetto>::Nomi();
}

inline void RiempiProgetto(Progetto& p, int& n)
{
    std::apply([&](auto&... stato) { (Riempi(stato, n), ...); }, StatiPagine(p));
}

// The fields of the page states of a that differ from b's, but for those
// under the paths left out ("Zona", "Impianto.ACSQhw").
inline std::vector<std::string> DifferenzeProgetto(const Progetto& a, const Progetto& b,
                                                   const std::vector<std::string>& esclusi = {})
{
    std::vector<std::string> diverse;
    auto sa = StatiPagine(a);
    auto sb = StatiPagine(b);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (Differenze(std::get<I>(sa), std::get<I>(sb), NomiStatiPagine()[I], diverse), ...);
    }(std::make_index_sequence<std::tuple_size_v<decltype(sa)>>{});
    std::erase_if(diverse, [&](const std::string& d) {
        return std::ranges::any_of(esclusi, [&](const std::string& e) {
            return d.size() > e.size() && d.starts_with(e)
                   && std::string_view(".:[").find(d[e.size()]) != std::string_view::npos;
        });
    });
    return diverse;
}

} // namespace campi_pagine

