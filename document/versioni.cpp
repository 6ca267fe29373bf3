// The driver of the project upgrade and the steps of the layouts "1.00" to
// "1.11".

#include "document/versioni.h"

#include "app/contesto_applicazione.h"
#include "app/liste_generali.h"
#include "app/liste_impianti.h"
#include "document/pagine/pagina_involucro_opaco.h"
#include "document/versioni_comuni.h"

#include <array>
#include <vector>

using namespace mVersioni::dettaglio;

namespace mVersioni {

bool PassoDaEseguire(const QString& versioneFile, const QString& etichetta)
{
    // Plain text order, as the files have always been compared: "1.1" runs
    // the steps from "1.10" on, "" runs them all, "2" none.
    return QString::compare(versioneFile, etichetta) <= 0;
}

void AggiornaProgetto(ContestoApplicazione& contesto, const XmlNode& documento, const QString& percorso)
{
    // The file itself is left alone: the upgraded project reaches the disk
    // only when the user saves it.
    Q_UNUSED(percorso);
    if (!documento)
        return;
    const QString versione = mCalcolo::LeggiContenuto(documento, QStringLiteral("Config"),
                                                      QStringLiteral("DB_Version"));
    if (QString::compare(versione, QLatin1String(VersioneCorrenteProgetto)) >= 0)
        return;

    struct Passo
    {
        const char* etichetta;
        std::function<void()> esegui;
    };
    const XmlNode& d = documento;
    const std::array<Passo, 20> passi{{
        {"1.00", [&] { Aggiorna100(d); }},
        {"1.01", [&] { Aggiorna101(d); }},
        {"1.02", [&] { Aggiorna102(d); }},
        {"1.03", [&] { Aggiorna103(d); }},
        {"1.04", [&] { Aggiorna104(d); }},
        {"1.05", [&] { Aggiorna105(d); }},
        {"1.06", [&] { Aggiorna106(d); }},
        {"1.07", [&] { Aggiorna107(d); }},
        {"1.08", [&] { Aggiorna108(d); }},
        {"1.09", [&] { Aggiorna109(d); }},
        {"1.10", [&] { Aggiorna110(d); }},
        {"1.11", [&] { Aggiorna111(d); }},
        {"1.12", [&] { Aggiorna112(contesto, d); }},
        {"1.13", [&] { Aggiorna113(d); }},
        {"1.14", [&] { Aggiorna114(d); Aggiorna114VerificaVetri(contesto, d); }},
        {"1.15", [&] { Aggiorna115Edificio(contesto, d); Aggiorna115Giaciture(d); }},
        {"1.16", [&] { Aggiorna116(d); }},
        {"1.17", [&] { Aggiorna117(d); }},
        {"1.18", [&] { Aggiorna118(d); }},
        {"1.19", [&] { Aggiorna119(d); }},
    }};
    // The version read here decides every step, whatever a step writes.
    for (const Passo& passo : passi) {
        if (PassoDaEseguire(versione, QString::fromLatin1(passo.etichetta)))
            passo.esegui();
    }
}

// --- 1.00 -------------------------------------------------------------------------

void Aggiorna100(const XmlNode& documento)
{
    // The oldest files wrote booleans in Italian. Only contents that are
    // exactly the word change; attributes and texts with blanks stay.
    if (!documento)
        return;
    std::vector<XmlNode> pila{documento};
    while (!pila.empty()) {
        const XmlNode nodo = pila.back();
        pila.pop_back();
        const QString contenuto = nodo.GetContent();
        if (contenuto == QLatin1String("Vero"))
            nodo.SetContent(QStringLiteral("True"));
        else if (contenuto == QLatin1String("Falso"))
            nodo.SetContent(QStringLiteral("False"));
        for (XmlNode figlio = nodo.FirstChild(); figlio; figlio = figlio.NextSibling())
            pila.push_back(figlio);
    }
    const XmlNode config = documento.GetChildWithTag(QStringLiteral("Config"));
    if (config)
        config.UpdateChildContent(QStringLiteral("DB_Version"), QStringLiteral("1.01"));
}

// --- 1.01 -------------------------------------------------------------------------

namespace {

void AggiornaEmissione101(const XmlNode& sottosistema)
{
    const XmlNode emissione = sottosistema.GetChildWithTag(QStringLiteral("Emissione"));
    // A subsystem already in the later layout keeps what it has.
    if (!emissione || emissione.HasChildWithTag(QStringLiteral("Carico_Termico")))
        return;
    const double rendimento = Numero(emissione.GetChildContent(QStringLiteral("Rendimento_Emissione")));
    emissione.RemoveChild(QStringLiteral("Rendimento_Emissione"));

    const XmlNode carico = emissione.NewChildAfter(1, QStringLiteral("Carico_Termico"));
    NuovaScelta(carico, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("1"),
                mArrayCombo::ListaOriginiCaricoTermico().value(0));
    emissione.NewChildAfter(2, QStringLiteral("Rendimento_Emissione"), TestoSingolo(rendimento));

    const double altezza = Numero(sottosistema.GetChildContent(QStringLiteral("Altezza_Locale")));
    const XmlNode terminali = emissione.GetChildWithTag(QStringLiteral("Terminali"));
    if (!terminali)
        return;
    const int terminale = Codice(terminali.GetChildContent(QStringLiteral("Codice")));
    int codice = 0;
    if (altezza >= 4.0) {
        if (terminale == 7)
            codice = 1;
        else if (terminale == 8)
            codice = 2;
    } else {
        if (terminale == 6)
            codice = 1;
        else if (terminale >= 7 && terminale <= 9)
            codice = 2;
    }
    const QString testo = codice > 0 ? mArrayCombo::ListaTipiPannelli().value(codice - 1) : QString();
    Scelta(terminali.NewChildAfter(2, QStringLiteral("Tipo_Pannelli")), QString::number(codice), testo);
}

void AggiornaEdificioAdiacente101(const XmlNode& edificio)
{
    const QString vecchio = QStringLiteral("Temperatura_Edificio_Adiacente");
    if (!edificio.HasChildWithTag(vecchio))
        return;
    const QString valore = TestoSingolo(Numero(edificio.GetChildContent(vecchio)));
    edificio.RemoveChild(vecchio);
    const XmlNode mensile = edificio.NewChild(QStringLiteral("Temperatura_Media_Mensile"));
    for (const QString& mese : ModuloA::NomiMesiBrevi())
        mensile.AddAttribute(mese, valore);
}

} // namespace

void Aggiorna101(const XmlNode& documento)
{
    PerOgniZona(documento, [](const XmlNode& zona) {
        zona.AddAttribute(QStringLiteral("id"), zona.GetChildContent(QStringLiteral("Descrizione")));
        PerOgni(zona.GetChildWithTag(QStringLiteral("Emissione_Regolazione")), QStringLiteral("Sottosistema"),
                [](const XmlNode& s) {
                    if (HaFigli(s))
                        AggiornaEmissione101(s);
                });
        PerOgni(mCalcolo::TrovaNodo(zona, QStringLiteral("Involucro"), QStringLiteral("Edifici_Adiacenti")),
                QStringLiteral("Edificio"), [](const XmlNode& e) {
                    if (HaFigli(e))
                        AggiornaEdificioAdiacente101(e);
                });
    });
}

// --- 1.02 -------------------------------------------------------------------------

void Aggiorna102(const XmlNode& documento)
{
    PerOgniZona(documento, [](const XmlNode& zona) {
        zona.AddOrUpdateAttribute(QStringLiteral("id"), zona.GetChildContent(QStringLiteral("Descrizione")));
    });
    const XmlNode edificio = documento.GetChildWithTag(QStringLiteral("Edificio"));
    if (edificio)
        Scelta(edificio.NewChildAfter(1, QStringLiteral("Metodo_Di_Calcolo")), QStringLiteral("0"));
}

// --- 1.03 -------------------------------------------------------------------------

void Aggiorna103(const XmlNode& documento)
{
    PerOgniZona(documento, [](const XmlNode& zona) {
        PerOgni(mCalcolo::TrovaNodo(zona, QStringLiteral("Involucro"), QStringLiteral("Ponti_Termici")),
                QStringLiteral("Ponte_Termico"), [](const XmlNode& ponte) {
                    const XmlNode u = ponte.GetChildWithTag(QStringLiteral("Trasmittanza_Termica"));
                    if (!HaFigli(ponte) || !u)
                        return;
                    u.NewChild(QStringLiteral("Ponte_Termico_Condiviso"), QStringLiteral("False"));
                    u.NewChild(QStringLiteral("Valore_Effettivo"),
                               TestoSingolo(Numero(u.GetChildContent(QStringLiteral("Valore")))));
                });
    });
}

// --- 1.04 -------------------------------------------------------------------------

void Aggiorna104(const XmlNode& documento)
{
    const auto correggi = [](const XmlNode& accumulo) {
        if (!HaFigli(accumulo))
            return;
        const XmlNode flag = mCalcolo::TrovaNodo(accumulo, QStringLiteral("Perdite_Accumulo"),
                                                 QStringLiteral("In_Ambiente_Non_Risc"));
        if (flag.GetContent() == QLatin1String("Vero"))
            flag.SetContent(QStringLiteral("True"));
        else if (flag.GetContent() == QLatin1String("Falso"))
            flag.SetContent(QStringLiteral("False"));
    };
    correggi(documento.GetChildWithTag(QStringLiteral("Accumulo")));
    correggi(mCalcolo::TrovaNodo(documento, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Accumulo")));
}

// --- 1.05 -------------------------------------------------------------------------

namespace {

void AggiungiRecupero105(const XmlNode& appendice)
{
    const QString tag = QStringLiteral("Percentuale_Di_Utilizzo_Recupero");
    if (appendice && !appendice.HasChildWithTag(tag))
        appendice.NewChildAfter(3, tag, QStringLiteral("100"));
}

} // namespace

void Aggiorna105(const XmlNode& documento)
{
    PerOgniZona(documento, [](const XmlNode& zona) {
        const XmlNode generali = zona.GetChildWithTag(QStringLiteral("Dati_Generali"));
        const XmlNode riscaldata = generali.GetChildWithTag(QStringLiteral("Zona_Riscaldata"));
        if (riscaldata)
            riscaldata.SetTag(QStringLiteral("Zona_Climatizzata"));
        const XmlNode allegati = generali.GetChildWithTag(QStringLiteral("Allegati"));
        if (allegati)
            allegati.SetTag(QStringLiteral("Classificazione"));
    });
    // Every distribution entry with data gets the share; a blank entry in
    // the middle of the list does not stop the ones after it.
    PerOgni(documento.GetChildWithTag(QStringLiteral("Distribuzione")), QStringLiteral("Zona"),
            [](const XmlNode& z) {
                if (HaFigli(z))
                    AggiungiRecupero105(mCalcolo::TrovaNodo(z, QStringLiteral("Rendimento_Distribuzione"),
                                                            QStringLiteral("Appendice_A")));
            });
    PerOgni(mCalcolo::TrovaNodo(documento, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Distribuzione")),
            QStringLiteral("Zona"), [](const XmlNode& z) {
                if (HaFigli(z))
                    AggiungiRecupero105(mCalcolo::TrovaNodo(z, QStringLiteral("Rendimento_Distribuzione_ACS"),
                                                            QStringLiteral("Appendice_A")));
            });
    AggiungiRecupero105(mCalcolo::TrovaNodo(documento, QStringLiteral("Acqua_Calda_Sanitaria"),
                                            QStringLiteral("Circuito_Primario"), QStringLiteral("Appendice_A")));
}

// --- 1.06 -------------------------------------------------------------------------

void Aggiorna106(const XmlNode& documento)
{
    PerOgniZona(documento, [](const XmlNode& zona) {
        PerOgni(mCalcolo::TrovaNodo(zona, QStringLiteral("Involucro"), QStringLiteral("Capacita_Termica")),
                QStringLiteral("Elemento"), [](const XmlNode& elemento) {
                    if (!HaFigli(elemento))
                        return;
                    const XmlNode c = elemento.NewChild(QStringLiteral("Caratteristiche_Costruttive"));
                    for (const char* tag : {"Intonaco", "Isolamento", "Pareti_Esterne", "Pavimento", "Numero_Piani"})
                        SceltaVuota(c, QString::fromLatin1(tag));
                });
    });
}

// --- 1.07 -------------------------------------------------------------------------

namespace {

void SceltaVuoteIn(const XmlNode& padre, std::initializer_list<const char*> tag)
{
    if (!padre)
        return;
    for (const char* t : tag)
        SceltaVuota(padre, QString::fromLatin1(t));
}

QString Angolo(const XmlNode& nodo, const QString& distanza, const QString& altezza)
{
    const float a = static_cast<float>(Numero(nodo.GetChildContent(distanza)));
    const float b = static_cast<float>(Numero(nodo.GetChildContent(altezza)));
    return mGlobal::TestoNumero(CalcolaAngolo(a, b));
}

void AngoliOmbreggiamento107(const XmlNode& elemento)
{
    const XmlNode ostruzioni = elemento.GetChildWithTag(QStringLiteral("Ostruzioni"));
    if (ostruzioni)
        ostruzioni.NewChild(QStringLiteral("Angolo"),
                            Angolo(ostruzioni, QStringLiteral("Distanza"), QStringLiteral("Altezza")));
    const XmlNode aggetti = elemento.GetChildWithTag(QStringLiteral("Aggetti"));
    if (aggetti) {
        aggetti.NewChild(QStringLiteral("Orizzontale_Angolo"),
                         Angolo(aggetti, QStringLiteral("Orizzontale_Distanza"),
                                QStringLiteral("Orizzontale_Profondita")));
        aggetti.NewChild(QStringLiteral("Verticale_Angolo"),
                         Angolo(aggetti, QStringLiteral("Verticale_Distanza"), QStringLiteral("Verticale_Profondita")));
    }
}

void AggiornaTrasparente107(const XmlNode& t)
{
    SceltaVuoteIn(t.GetChildWithTag(QStringLiteral("Chiusure_Oscuranti")), {"Tipo_Chiusura", "Permeabilita_Chiusura"});
    SceltaVuoteIn(t.GetChildWithTag(QStringLiteral("Trasmittanza_Energia_Solare")), {"Tipo_Vetro"});
    SceltaVuoteIn(t.GetChildWithTag(QStringLiteral("Schermatura_Permanente")),
                  {"Tipo_Tenda", "Trasmissione_Tenda", "Posizione_Tenda"});

    // The plain transmittance becomes a structure; one that already is a
    // structure keeps its data.
    const QString tagU = QStringLiteral("Trasmittanza_Termica");
    const XmlNode vecchia = t.GetChildWithTag(tagU);
    if (!HaFigli(vecchia)) {
        const QString u = vecchia.GetContent();
        if (vecchia)
            vecchia.RemoveFromTree();
        const XmlNode nuova = t.NewChild(tagU);
        NuovaScelta(nuova, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("2"));
        SceltaVuoteIn(nuova, {"Prospetto_Selezionato", "Tipo_Vetrata", "Ug", "Uf"});
        nuova.NewChild(QStringLiteral("Valore"), u);
    }
    AngoliOmbreggiamento107(t);
}

} // namespace

void Aggiorna107(const XmlNode& documento)
{
    PerOgniZona(documento, [](const XmlNode& zona) {
        const XmlNode involucro = zona.GetChildWithTag(QStringLiteral("Involucro"));
        PerOgni(involucro.GetChildWithTag(QStringLiteral("Ambienti_Non_Climatizzati")), QStringLiteral("Ambiente"),
                [](const XmlNode& a) {
                    if (HaFigli(a))
                        SceltaVuoteIn(a.GetChildWithTag(QStringLiteral("Fattore_Di_Correzione_Btrx")),
                                      {"Ambiente_confinante"});
                });
        PerOgni(involucro.GetChildWithTag(QStringLiteral("Trasparenti")), QStringLiteral("Trasparente"),
                [](const XmlNode& t) {
                    if (HaFigli(t))
                        AggiornaTrasparente107(t);
                });
        PerOgni(involucro.GetChildWithTag(QStringLiteral("Pavimenti")), QStringLiteral("Pavimento"),
                [](const XmlNode& p) {
                    if (HaFigli(p))
                        SceltaVuoteIn(p.GetChildWithTag(QStringLiteral("Trasmittanza_Termica")),
                                      {"Prospetto_Selezionato", "Spessore_Solaio", "Tipo_Solaio", "Zona_Climatica",
                                       "Anno_Di_Costruzione"});
                });
        PerOgni(involucro.GetChildWithTag(QStringLiteral("Opachi")), QStringLiteral("Opaco"), [](const XmlNode& o) {
            if (!HaFigli(o))
                return;
            SceltaVuoteIn(o.GetChildWithTag(QStringLiteral("Trasmittanza_Termica")),
                          {"Prospetto_Selezionato", "Tipo_Copertura", "Zona_Climatica", "Anno_Di_Costruzione",
                           "Tipo_Struttura", "Tipo_Chiusura_Verticale", "Spessore"});
            AngoliOmbreggiamento107(o);
        });
    });
    PerOgni(documento.GetChildWithTag(QStringLiteral("Stampe_Personalizzate")), QStringLiteral("Documento"),
            [](const XmlNode& d) { d.NewChild(QStringLiteral("Versione_Campi"), QStringLiteral("1.01")); });
    // The print models of those versions are installed files: opening a
    // project never deletes them (the start-up clean-up of old models does).
}

void Aggiorna108(const XmlNode& documento)
{
    // This layout changed no element; its only change concerned an installed
    // model, which opening a project leaves alone.
    Q_UNUSED(documento);
}

// --- 1.09 -------------------------------------------------------------------------

void Aggiorna109(const XmlNode& documento)
{
    const XmlNode clima = documento.GetChildWithTag(QStringLiteral("Dati_Climatici"));
    if (clima)
        clima.NewChild(QStringLiteral("Origine_Hslm"), QStringLiteral("Inserimento manuale"));
}

// --- 1.10 -------------------------------------------------------------------------

namespace {

void SpostaOrigine110(const XmlNode& elemento)
{
    if (!HaFigli(elemento))
        return;
    const XmlNode u = elemento.GetChildWithTag(QStringLiteral("Trasmittanza_Termica"));
    const XmlNode origine = u.GetChildWithTag(QStringLiteral("Origine_Dei_Dati"));
    const int codice = Codice(origine.GetChildContent(QStringLiteral("Codice")));
    NuovaScelta(elemento, QStringLiteral("Origine_Dei_Dati"), QString::number(codice));
    if (origine)
        origine.RemoveFromTree();
}

} // namespace

void Aggiorna110(const XmlNode& documento)
{
    PerOgniZona(documento, [](const XmlNode& zona) {
        const XmlNode involucro = zona.GetChildWithTag(QStringLiteral("Involucro"));
        PerOgni(involucro.GetChildWithTag(QStringLiteral("Opachi")), QStringLiteral("Opaco"), SpostaOrigine110);
        PerOgni(involucro.GetChildWithTag(QStringLiteral("Ponti_Termici")), QStringLiteral("Ponte_Termico"),
                [](const XmlNode& p) {
                    if (HaFigli(p))
                        NuovaScelta(p, QStringLiteral("Origine_Dati_Struttura"), QStringLiteral("2"),
                                    QStringLiteral("Inserimento manuale"));
                });
        PerOgni(involucro.GetChildWithTag(QStringLiteral("Trasparenti")), QStringLiteral("Trasparente"),
                SpostaOrigine110);
        PerOgni(involucro.GetChildWithTag(QStringLiteral("Pavimenti")), QStringLiteral("Pavimento"), SpostaOrigine110);
    });
}

// --- 1.11 -------------------------------------------------------------------------

void Aggiorna111(const XmlNode& documento)
{
    PerOgni(documento.GetChildWithTag(QStringLiteral("Stampe_Personalizzate")), QStringLiteral("Documento"),
            [](const XmlNode& d) {
                const QString tag = QStringLiteral("Modello_Di_Partenza");
                const XmlNode modello = d.GetChildWithTag(tag);
                const QString vecchio = modello.GetContent();
                QString nuovo;
                if (vecchio == QLatin1String("Risultati di calcolo"))
                    nuovo = QStringLiteral("Util-Risultati di calcolo");
                else if (vecchio == QLatin1String("Indicatori di prestazione energetica di impianto"))
                    nuovo = QStringLiteral("Util-Indicatori di prestazione energetica di impianto");
                if (!modello || nuovo.isEmpty())
                    return;
                modello.SetContent(nuovo);
                d.UpdateAttribute(QStringLiteral("id"), nuovo);
            });
}

} // namespace mVersioni
