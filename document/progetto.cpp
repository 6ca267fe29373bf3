/*
 * Binds each section of the project file, and of a zone inside it, to the callbacks that write,
 * read and clear it. The constructor fills the registry Sezioni once; afterwards a caller looks up
 * a section's entry and runs it, and the callback moves the data between an XML node and either
 * the pages owned by Progetto or the documents held by the shared ContestoApplicazione. The enum
 * value of a section is its index in the tag tables, the registry and the kept sections alike, so
 * the enums, the tables and the order arrays must change together; the static_asserts check part
 * of that at compile time.
 */
#include "document/progetto.h"

#include "app/contesto_applicazione.h"
#include "document/file_progetto.h"
#include "document/sezioni/impianto_accumulo.h"
#include "document/sezioni/impianto_acs.h"
#include "document/sezioni/impianto_distribuzione.h"
#include "document/sezioni/elaborati_relazione.h"
#include "document/sezioni/impianto_generatore.h"
#include "document/sezioni/impianto_solare.h"
#include "document/sezioni/impianto_subalterni.h"
#include "document/sezioni/impianto_emissione_regolazione.h"
#include "document/sezioni/sezione_dati_generali_zona.h"
#include "document/sezioni/sezione_edificio.h"
#include "document/sezioni/sezione_involucro.h"
#include "document/sezioni/sezione_ventilazione.h"
#include "document/zone.h"

#include <QLockFile>

namespace {

// The position is the enum value, so the tags must stand in the order in which SezioneProgetto
// declares its values. The checks below notice a tag that is absent, not two that have changed
// places: such a swap would compile and save one section under the other's name.
constexpr std::array<const char16_t*, NumeroSezioniProgetto> TagProgetto{
    u"Config",        u"Edificio",     u"Dati_Progettista", u"Dati_Climatici",
    u"Subalterni",    u"Strutture",    u"Zone",             u"Distribuzione",
    u"Accumulo",      u"Generatore",   u"Acqua_Calda_Sanitaria", u"Solare_Termico",
    u"Output_11300",  u"Attestati",    u"Relazione_L10",    u"Stampe_Personalizzate",
};

// Same rule as TagProgetto, for the order of SezioneZona. Acqua_Calda_Sanitaria stands in both
// tables: the enum type passed to TagSezione decides which table is used, and the parent element
// tells the two apart in the file.
constexpr std::array<const char16_t*, NumeroSezioniZona> TagZona{
    u"Dati_Generali",         u"Ventilazione",          u"Apporti_Termici_Interni",
    u"Acqua_Calda_Sanitaria", u"Emissione_Regolazione", u"Involucro",
};

// Without a range check, so that it can run inside the static_asserts. Run-time access to the
// arrays goes through Posto instead.
constexpr std::size_t Indice(SezioneProgetto s) { return static_cast<std::size_t>(s); }
constexpr std::size_t Indice(SezioneZona s) { return static_cast<std::size_t>(s); }

// The place of a section in the registry's arrays. A value written after
// Numero_ compiles, but has no place: the program stops at its first use
// (the registration at start-up, so every test that makes a project fails
// with this text) rather than write past the end of the arrays.
std::size_t Posto(SezioneProgetto s)
{
    // The comparison is made on the unsigned value, so Numero_ itself is refused as well as
    // anything after it. qFatal does not return, hence whatever reaches the return below is a
    // valid index.
    if (Indice(s) >= static_cast<std::size_t>(NumeroSezioniProgetto))
        qFatal("SezioneProgetto value %d is after Numero_: put it before Numero_ in document/progetto.h, then give it "
               "its place in the orders of RegistroSezioni and its tag in TagProgetto (document/progetto.cpp)",
               static_cast<int>(s));
    return Indice(s);
}

std::size_t Posto(SezioneZona s)
{
    // The same guard against the size of the zone arrays. The two overloads stay separate because
    // each message names the table and the orders to be completed for its own enum.
    if (Indice(s) >= static_cast<std::size_t>(NumeroSezioniZona))
        qFatal("SezioneZona value %d is after Numero_: put it before Numero_ in document/progetto.h, then give it "
               "its place in the zone orders of RegistroSezioni and its tag in TagZona (document/progetto.cpp)",
               static_cast<int>(s));
    return Indice(s);
}

// Each order names every section once: an order left one short when a section
// is added would silently write or read another section twice and the new one
// never, and a section without its tag would be written untagged.
template <typename Sezione, std::size_t N>
constexpr bool OgniSezioneUnaVolta(const std::array<Sezione, N>& ordine)
{
    // Counts how often each section appears. An order with fewer initialisers than N is padded by
    // the language with the value 0, so the section numbered 0 is counted twice and the forgotten
    // one zero times.
    std::array<int, N> volte{};
    for (const Sezione s : ordine) {
        // Tested before the count is touched: an index outside volte would not be a constant
        // expression, and the compiler would report that instead of the text of the static_assert.
        if (Indice(s) >= N)
            return false;
        ++volte[Indice(s)];
    }
    // Both errors show up here. With N = 6, an order that holds section 2 twice and section 5
    // nowhere gives volte[2] = 2 and volte[5] = 0, and either one is enough to refuse it.
    for (const int v : volte)
        if (v != 1)
            return false;
    return true;
}

template <std::size_t N>
constexpr bool OgniTagPresente(const std::array<const char16_t*, N>& tag)
{
    // A table with fewer initialisers than sections ends in null pointers, so the null test has to
    // come before the first character is looked at. An empty text is refused too, since it could
    // not name an element.
    for (const char16_t* t : tag)
        if (t == nullptr || *t == u'\0')
            return false;
    return true;
}

// Writing and reading have separate orders because the sequences may differ; each one must be a
// complete permutation of the sections by itself.
static_assert(OgniSezioneUnaVolta(RegistroSezioni::OrdineScrittura),
              "every SezioneProgetto needs its place, once, in RegistroSezioni::OrdineScrittura (document/progetto.h)");
static_assert(OgniSezioneUnaVolta(RegistroSezioni::OrdineLettura),
              "every SezioneProgetto needs its place, once, in RegistroSezioni::OrdineLettura (document/progetto.h)");
static_assert(OgniSezioneUnaVolta(RegistroSezioni::OrdineScritturaZona),
              "every SezioneZona needs its place, once, in RegistroSezioni::OrdineScritturaZona (document/progetto.h)");
static_assert(OgniSezioneUnaVolta(RegistroSezioni::OrdineLetturaZona),
              "every SezioneZona needs its place, once, in RegistroSezioni::OrdineLetturaZona (document/progetto.h)");
// When a section is added at the end of the enum without its tag, the array grows with Numero_ and
// its last entry is null, which stops the build here.
static_assert(OgniTagPresente(TagProgetto), "every SezioneProgetto needs its element tag in TagProgetto (document/progetto.cpp)");
static_assert(OgniTagPresente(TagZona), "every SezioneZona needs its element tag in TagZona (document/progetto.cpp)");

// A project document that no page or calculation filled is still a cleared
// document without a tag of its own; the file gets the section's tag so that
// it reads back as the same (empty) section.
void AccodaCopiaDocumento(const XmlNode& radice, const XmlNode& documento, SezioneProgetto sezione)
{
    // There is no element to clone in a null document, so an empty one is created directly under
    // the section's tag.
    if (documento.isNull()) {
        radice.NewChild(TagSezione(sezione));
        return;
    }
    // The rename below is done on the clone, so the document held in memory keeps its own tag and
    // saving does not alter it. A document that already has a tag is written under that tag, even
    // if it is not the section's.
    const XmlNode copia = documento.Clone();
    if (copia.GetTag() == QLatin1String("unnamed"))
        copia.SetTag(TagSezione(sezione));
    // The copy is the section itself: attached, not copied a second time.
    radice.MoveChildTree(copia);
}

XmlNode NuovoDocumento(const QString& radice)
{
    // The qualification is needed: the plain name would find this helper and call it again without
    // end.
    const XmlNode doc = XmlNode::NuovoDocumento(radice);
    doc.SetEncoding(QStringLiteral("ISO-8859-1"));
    return doc;
}

} // namespace

QString TagSezione(SezioneProgetto sezione)
{
    // A new QString is built at each call from the static text, so the caller may keep or change
    // it freely.
    return QString::fromUtf16(TagProgetto[Posto(sezione)]);
}

QString TagSezione(SezioneZona sezione)
{
    return QString::fromUtf16(TagZona[Posto(sezione)]);
}

bool RegistroSezioni::SoloZoneClimatizzate(SezioneZona sezione)
{
    // Dati_Generali, Ventilazione and Involucro give false and so concern every zone. A section
    // added later also gives false until it is named here.
    return sezione == SezioneZona::ApportiTermiciInterni || sezione == SezioneZona::AcquaCaldaSanitaria
           || sezione == SezioneZona::EmissioneRegolazione;
}

VoceSezione RegistroSezioni::Registra(SezioneProgetto sezione, VoceSezione voce)
{
    // The whole entry is replaced, not merged: a callback left empty in the new one is empty
    // afterwards, even if the old entry had it. The old entry is returned, so a caller that
    // replaces one for a while can register it again later. The sequence of the calls does not
    // matter, because the place comes from the enum.
    return std::exchange(progetto_[Posto(sezione)], std::move(voce));
}

VoceSezioneZona RegistroSezioni::Registra(SezioneZona sezione, VoceSezioneZona voce)
{
    return std::exchange(zona_[Posto(sezione)], std::move(voce));
}

const VoceSezione& RegistroSezioni::Voce(SezioneProgetto sezione) const
{
    // The reference points into the registry itself: after another Registra for the same section
    // it shows the new entry, so copy it if the old one must survive.
    return progetto_[Posto(sezione)];
}

const VoceSezioneZona& RegistroSezioni::Voce(SezioneZona sezione) const
{
    return zona_[Posto(sezione)];
}

// ---------------------------------------------------------------------------

bool LeggiSezioneZona(SezioneZona sezione, const XmlNode& zona, const PagineLetturaZona& pagine,
                      const QString& codiceProcedura, QString* messaggio)
{
    // The pages to fill come from the caller through pagine. The project's own readers pass
    // PagineZona(), while another caller can read the same zone element into a different set of
    // pages with the same code.
    switch (sezione) {
    case SezioneZona::DatiGenerali:
        // Of these cases only this one uses codiceProcedura, which is why the registered readers
        // of the other zone sections pass an empty one.
        return mZone::LeggiDatiGeneraliZona(zona, pagine.Zona.ZoneGenerale, codiceProcedura, messaggio);
    case SezioneZona::Ventilazione:
        return Ventilazione::LeggiVentilazione(zona, pagine.Zona.Ventilazione, messaggio);
    case SezioneZona::ApportiTermiciInterni:
        return ApportiTermici::LeggiApporti(zona, pagine.Zona.ApportiTermici, messaggio);
    case SezioneZona::AcquaCaldaSanitaria:
        // The hot water of a zone involves two pages: besides its own, the reader receives the
        // general page of the same set, so both must belong to the same zone.
        return SystemInfo::LeggiACSZona(zona, pagine.ACSQhw, pagine.Zona.ZoneGenerale, messaggio);
    case SezioneZona::EmissioneRegolazione:
        return SystemInfo::LeggiEmissioneRegolazione(zona, pagine.EmissioneRegolazione, messaggio);
    case SezioneZona::Involucro:
        return SystemInfo::LeggiInvolucro(zona, pagine.Zona, messaggio);
    // Listed instead of a default branch, so that compilers which check enum switches can warn
    // when a new section has no case.
    case SezioneZona::Numero_:
        break;
    }
    // Reached only by a value without a reader: nothing is read, the message stays as it was and
    // the result counts as success.
    return true;
}

Progetto::Progetto(ContestoApplicazione& contesto)
    : contesto_(contesto), gestore_(std::make_unique<GestoreZone>(*this))
{
    // The zone manager already exists at this point but is published in the context only on the
    // next line, when every section has its entry.
    RegistraSezioniPredefinite();
    // The context receives a plain pointer and does not own it; gestore_ does, and the destructor
    // has to take it back.
    contesto_.GestioneZone = gestore_.get();
}

Progetto::~Progetto()
{
    // Let go first, while the zone manager and the rest of the project are still whole.
    BloccoFile.reset();
    // A project created later on the same context has put its own manager here. Without the
    // comparison, destroying the older project would clear the pointer of the newer one.
    if (contesto_.GestioneZone == gestore_.get())
        contesto_.GestioneZone = nullptr;
}

SceltaProcedura Progetto::SceltaDaPagina() const
{
    // Taken from the page at the moment of the call, not from the procedure in force in the
    // context. The numeric codes become decimal text: a page code 2 gives "2", the form in which
    // the context's CodiceProcedura is compared in the callbacks below.
    SceltaProcedura scelta;
    scelta.CodiceProcedura = QString::number(Generale.CodiceProcedura);
    scelta.ProceduraLimitiU = QString::number(Generale.CodiceVerificaU);
    scelta.AnnoLimitiU = Generale.RiferimentoVerificaU;
    scelta.EdificioPubblico = Generale.EdificioPubblico;
    return scelta;
}

const XmlNode& Progetto::SezioneConservata(SezioneProgetto sezione) const
{
    // For a section that was not kept, or after DimenticaSezioniConservate, this is a default
    // XmlNode; test it before use.
    return conservate_[Posto(sezione)];
}

void Progetto::ConservaSezione(SezioneProgetto sezione, const XmlNode& elemento)
{
    // One element is kept per section: a second call for the same section replaces the first.
    conservate_[Posto(sezione)] = elemento;
}

void Progetto::DimenticaSezioniConservate()
{
    // Clears every place at once, so that elements kept from one file cannot turn up in the next.
    conservate_.fill(XmlNode());
}

// Every section of the project file and of a Zona is registered here, each
// with its writer, reader and reset: a new project calls every reset
// (mFileOp::NuovoProgetto), and Progetto.NuovoProgettoAzzeraOgniSezione fails
// for a section without one or whose reset leaves a value.
void Progetto::RegistraSezioniPredefinite()
{
    // The callbacks stored in Sezioni outlive this function. Capturing c and e by reference is
    // still valid, because they refer to the context and to a member of this object, not to
    // locals. It follows that the context must outlive the project, and that the project must stay
    // at its address while its entries are in use.
    ContestoApplicazione& c = contesto_;
    StatoImpiantoElaborati& e = ImpiantoElaborati;

    // The braces fill an entry by position: writer, reader, reset, then one more callback that no
    // project section supplies here.
    Sezioni.Registra(SezioneProgetto::Config,
                     {[this](const XmlNode& radice) { ModuloA::ScriviConfig(radice, contesto_.VersioneProgramma); },
                      [this](const XmlNode& radice, QString*) {
                          // The reading of the calculation type reports no outcome here, so this
                          // section always counts as read and its message is never set.
                          ModuloB::LeggiTipoCalcolo(*this, radice);
                          return true;
                      },
                      // What Config holds of the user's: the calculation type (the season filter).
                      [this] { FiltroElementi = QStringLiteral("<i> <e>"); }, {}});

    Sezioni.Registra(SezioneProgetto::Edificio,
                     {[this](const XmlNode& radice) { ModuloA::ScriviEdificio(radice, Generale); },
                      [this, &c](const XmlNode& radice, QString* m) {
                          // The verification document of the context goes along with the page, so
                          // reading this section can involve more than Generale.
                          return ModuloA::LeggiEdificio(radice, Generale, m, c.DocVerifiche);
                      },
                      [this] {
                          // Comes before the assignments below, which clear what this reset leaves
                          // in place.
                          Generale.ResetForm();
                          // What the file gave the two procedure choices besides their codes
                          // (texts, references) is the previous project's: a new project has
                          // none, as at start. The page's own reset keeps them for an import,
                          // which sets the codes only.
                          Generale.DescrizioneProcedura.clear();
                          Generale.PosizioneProcedura = -1;
                          Generale.RiferimentoVerificaEPi.clear();
                          Generale.DescrizioneVerificaU.clear();
                          // SceltaDaPagina passes this text on as AnnoLimitiU: left over, it would
                          // carry the previous project's reference into the choices of the new
                          // one.
                          Generale.RiferimentoVerificaU.clear();
                      },
                      {}});

    Sezioni.Registra(SezioneProgetto::DatiProgettista,
                     {[this](const XmlNode& radice) { ModuloB::ScriviDatiProgettista(radice, DatiProgettista); },
                      [this](const XmlNode& radice, QString* m) {
                          return ModuloB::LeggiDatiProgettista(radice, DatiProgettista, m);
                      },
                      [this] { DatiProgettista.ResetForm(); }, {}});

    Sezioni.Registra(SezioneProgetto::DatiClimatici,
                     {[this, &c](const XmlNode& radice) {
                          // The climate section lives in two places, the page and
                          // DocValoriClimatici. Writer, reader and reset handle both, so that the
                          // values never belong to a different project than the page.
                          ModuloA::ScriviDatiClimatici(radice, DatiClimatici, c.DocValoriClimatici);
                      },
                      [this, &c](const XmlNode& radice, QString* m) {
                          return ModuloA::LeggiDatiClimatici(radice, DatiClimatici, c.DocValoriClimatici, m);
                      },
                      [this, &c] {
                          DatiClimatici.ResetForm();
                          c.DocValoriClimatici = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
                      },
                      {}});

    Sezioni.Registra(SezioneProgetto::Subalterni,
                     {[this](const XmlNode& radice) {
                          // Only the Lombardy procedure has sub-units: a project switched to
                          // another one no longer carries them.
                          if (contesto_.CodiceProcedura == QLatin1String("2"))
                              SystemInfo::ScriviSubalterni(radice, Subalterni);
                      },
                      [this](const XmlNode& radice, QString* m) {
                          // Unlike the writer, the reader does not look at the procedure:
                          // sub-units found in a file are handed to the page in any case, and the
                          // test on the code in force is made when saving.
                          return SystemInfo::LeggiSubalterni(radice, Subalterni, m);
                      },
                      [this] { Subalterni.ResetForm(); }, {}});

    Sezioni.Registra(SezioneProgetto::Strutture,
                     {[&c](const XmlNode& radice) {
                          AccodaCopiaDocumento(radice, c.DocStruttureProgetto, SezioneProgetto::Strutture);
                      },
                      [&c](const XmlNode& radice, QString*) {
                          const XmlNode s = radice.GetChildWithTag(TagSezione(SezioneProgetto::Strutture));
                          // A file without this element gives an empty document, so the structures
                          // of the project open before do not remain. The clone makes the document
                          // independent of the tree of the file just read.
                          c.DocStruttureProgetto = s.isNull() ? NuovoDocumento(TagSezione(SezioneProgetto::Strutture))
                                                              : s.Clone();
                          return true;
                      },
                      [&c] { c.DocStruttureProgetto = NuovoDocumento(TagSezione(SezioneProgetto::Strutture)); }, {}});

    Sezioni.Registra(SezioneProgetto::Zone,
                     {[this](const XmlNode& radice) { ModuloB::ScriviZone(*this, radice); },
                      [this](const XmlNode& radice, QString* m) { return ModuloB::LeggiZone(*this, radice, m); },
                      // No zone left: the new project adds its first one after the resets.
                      [this, &c] {
                          // The zones are held in the document, in the current zone and in the
                          // list; all three are emptied together, since a current zone left over
                          // would refer to one that the list no longer has.
                          c.DocZone = XmlNode::NuovoDocumento(QStringLiteral("Zone"));
                          ZonaCorrente.clear();
                          mZone::SvuotaListaZone(*this);
                      },
                      {}});

    Sezioni.Registra(SezioneProgetto::Distribuzione,
                     {[this](const XmlNode& radice) { SystemInfo::ScriviDistribuzione(radice, Impianto.DistrRiscaldamento); },
                      [this](const XmlNode& radice, QString* m) {
                          return SystemInfo::LeggiDistribuzione(radice, Impianto.DistrRiscaldamento, m);
                      },
                      [this] { Impianto.DistrRiscaldamento.ResetForm(); }, {}});

    Sezioni.Registra(SezioneProgetto::Accumulo,
                     {[this](const XmlNode& radice) {
                          SystemInfo::ScriviAccumuloRiscaldamento(radice, Impianto.RiscAccumulo);
                      },
                      [this](const XmlNode& radice, QString* m) {
                          return SystemInfo::LeggiAccumuloRiscaldamento(radice, Impianto.RiscAccumulo, m);
                      },
                      [this] { Impianto.RiscAccumulo.ResetForm(); }, {}});

    Sezioni.Registra(SezioneProgetto::Generatore,
                     {[&e](const XmlNode& radice) { XMLGeneratore::ScriviGeneratore(radice, e.Generatori); },
                      [&e](const XmlNode& radice, QString* m) {
                          return XMLGeneratore::LeggiGeneratore(radice, e.Generatori, m);
                      },
                      [&e] { e.Generatori.ResetForm(); }, {}});

    Sezioni.Registra(SezioneProgetto::AcquaCaldaSanitaria,
                     {[this](const XmlNode& radice) {
                          // One element gathers three pages. Writer, reader and reset must name
                          // the same three, otherwise a page would be saved but not restored, or
                          // would survive into a new project.
                          SystemInfo::ScriviACSImpianto(radice, Impianto.ACSDistribuzione, Impianto.ACSAccumulo,
                                                        Impianto.ACSCircuitoPrimario);
                      },
                      [this](const XmlNode& radice, QString* m) {
                          return SystemInfo::LeggiACSImpianto(radice, Impianto.ACSDistribuzione, Impianto.ACSAccumulo,
                                                              Impianto.ACSCircuitoPrimario, m);
                      },
                      [this] {
                          Impianto.ACSDistribuzione.ResetForm();
                          Impianto.ACSAccumulo.ResetForm();
                          Impianto.ACSCircuitoPrimario.ResetForm();
                      },
                      {}});

    Sezioni.Registra(SezioneProgetto::SolareTermico,
                     {[&e](const XmlNode& radice) { SolareTermico::xml_write_ST(radice, e.SolareTermico, e.AccumuloSolare); },
                      [&e](const XmlNode& radice, QString* m) {
                          return SolareTermico::xml_read_ST(radice, e.SolareTermico, e.AccumuloSolare, m);
                      },
                      [&e] {
                          // The solar collectors and their storage share one element, so they are
                          // also cleared together.
                          e.SolareTermico.ResetForm();
                          e.AccumuloSolare.ResetForm();
                      },
                      {}});

    Sezioni.Registra(SezioneProgetto::Output11300,
                     {[&c](const XmlNode& radice) {
                          // After a reset DocRisultati has no tag of its own; AccodaCopiaDocumento
                          // gives the saved copy the tag Output_11300, by which it can be found
                          // again.
                          AccodaCopiaDocumento(radice, c.DocRisultati, SezioneProgetto::Output11300);
                      },
                      [this](const XmlNode& radice, QString*) {
                          ModuloA::LeggiRisultati(*this, radice);
                          return true;
                      },
                      [&c] { c.DocRisultati = XmlNode::NuovoDocumento(); }, {}});

    // Builds the entry of a section that is a plain copy of one context document. The member
    // pointer says which one, so a single pair of callbacks serves them all. No reset is set here:
    // each user of the helper must add its Azzera before registering the entry.
    const auto copiaDocumento = [&c](SezioneProgetto sezione, XmlNode ContestoApplicazione::*documento) {
        VoceSezione voce;
        // The section and the member pointer are captured by value because the locals are gone
        // when the callback runs. The document itself is looked up at each call, so what is saved
        // is the one held at that moment, not the one present at registration.
        voce.Scrivi = [&c, sezione, documento](const XmlNode& radice) {
            AccodaCopiaDocumento(radice, c.*documento, sezione);
        };
        voce.Leggi = [&c, sezione, documento](const XmlNode& radice, QString*) {
            // Here a missing element leaves the document as it is, unlike the Strutture reader.
            // Whoever loads a file has to run the resets first if nothing of the earlier project
            // may remain.
            const XmlNode s = radice.GetChildWithTag(TagSezione(sezione));
            if (!s.isNull())
                c.*documento = s.Clone();
            return true;
        };
        return voce;
    };
    {
        VoceSezione voce = copiaDocumento(SezioneProgetto::Attestati, &ContestoApplicazione::DocAttestati);
        // The certificate pages read their subject when it is chosen in the
        // gallery; a new project only clears them.
        voce.Azzera = [&c, &e] {
            // The document, the two certificate pages and the current certificate go together: a
            // page left filled would show data that the emptied document no longer holds.
            c.DocAttestati = NuovoDocumento(TagSezione(SezioneProgetto::Attestati));
            e.Attestati.AzzeraDati();
            e.EmiliaRomagna.AzzeraDati();
            e.AttestatoCorrente.clear();
        };
        Sezioni.Registra(SezioneProgetto::Attestati, std::move(voce));
    }
    {
        VoceSezione voce = copiaDocumento(SezioneProgetto::RelazioneL10, &ContestoApplicazione::DocRelazioneL10);
        // The report page of the procedure reads the file's element too; the
        // report document keeps its copy.
        const auto leggiDocumento = voce.Leggi;
        // leggiDocumento is a copy of the reader taken before this assignment replaces it; calling
        // voce.Leggi from inside would only reach this same callback.
        voce.Leggi = [&c, &e, leggiDocumento](const XmlNode& radice, QString* m) {
            // Stays true when the file has no report element: the page is then not touched and the
            // absence is no error.
            bool ok = true;
            // Each reader gets its own text, so that the second cannot overwrite what the first
            // reported.
            QString messaggioPagina;
            if (const XmlNode r = radice.GetChildWithTag(TagSezione(SezioneProgetto::RelazioneL10))) {
                // The page is chosen by the code in the context at this moment, so the procedure
                // of the file must be in force before this section is read. Code "3" fills the
                // Emilia page, any other code the general one.
                ok = c.CodiceProcedura == QLatin1String("3")
                         ? SystemInfo::LeggiRelazioneEmilia(r, e.Lex10Emilia, &messaggioPagina)
                         : SystemInfo::LeggiRelazioneGenerale(r, e.Lex10Generale, &messaggioPagina);
            }
            QString messaggioDocumento;
            // Run even when the page failed: the document still receives its copy of the element,
            // and the failure is remembered in ok.
            if (!leggiDocumento(radice, &messaggioDocumento))
                ok = false;
            // With only one text that text is passed on, with two they are joined by a line break,
            // the page's first. With neither, *m becomes empty and loses what the caller had in
            // it. A null m is allowed.
            if (m)
                *m = messaggioPagina.isEmpty()     ? messaggioDocumento
                     : messaggioDocumento.isEmpty() ? messaggioPagina
                                                    : messaggioPagina + u'\n' + messaggioDocumento;
            return ok;
        };
        voce.Azzera = [&c, &e] {
            // Both report pages are cleared whatever the procedure, because the new project may
            // use the other one.
            c.DocRelazioneL10 = NuovoDocumento(TagSezione(SezioneProgetto::RelazioneL10));
            // The page's reset keeps its tables; a new project has none.
            e.Lex10Emilia = PaginaLex10Emilia{};
            e.Lex10Generale.ResetForm();
        };
        Sezioni.Registra(SezioneProgetto::RelazioneL10, std::move(voce));
    }
    {
        VoceSezione voce =
            copiaDocumento(SezioneProgetto::StampePersonalizzate, &ContestoApplicazione::DocStampePersonalizzate);
        // Left without a tag; the writer supplies Stampe_Personalizzate when the project is saved.
        voce.Azzera = [&c] { c.DocStampePersonalizzate = XmlNode::NuovoDocumento(); };
        Sezioni.Registra(SezioneProgetto::StampePersonalizzate, std::move(voce));
    }

    // --- Zone sections --------------------------------------------------------------
    Sezioni.Registra(SezioneZona::DatiGenerali,
                     VoceSezioneZona{[this, &c](const XmlNode& zona) {
                                         // The procedure is read from the context at each call, so
                                         // a change made after registration takes effect at the
                                         // next save.
                                         mZone::ScriviDatiGeneraliZona(zona, Zona.ZoneGenerale, c.CodiceProcedura);
                                     },
                                     [this, &c](const XmlNode& zona, QString* m) {
                                         // PagineZona() is evaluated inside the callback, so each
                                         // reading gets the pages as they are then. This section
                                         // has no compacting callback: a caller must expect an
                                         // empty one.
                                         return LeggiSezioneZona(SezioneZona::DatiGenerali, zona, PagineZona(),
                                                                 c.CodiceProcedura, m);
                                     },
                                     [this] { Zona.ZoneGenerale.ResetForm(); }, {}, {}});

    Sezioni.Registra(SezioneZona::Ventilazione,
                     VoceSezioneZona{[this](const XmlNode& zona) {
                                         Ventilazione::ScriviVentilazione(zona, Zona.Ventilazione);
                                     },
                                     [this](const XmlNode& zona, QString* m) {
                                         return LeggiSezioneZona(SezioneZona::Ventilazione, zona, PagineZona(), {}, m);
                                     },
                                     [this] { Zona.Ventilazione.ResetForm(); },
                                     [this] { return Zona.Ventilazione.CompattaZone(); }, {}});

    Sezioni.Registra(SezioneZona::ApportiTermiciInterni,
                     VoceSezioneZona{[this](const XmlNode& zona) {
                                         ApportiTermici::ScriviApporti(zona, Zona.ApportiTermici);
                                     },
                                     [this](const XmlNode& zona, QString* m) {
                                         return LeggiSezioneZona(SezioneZona::ApportiTermiciInterni, zona, PagineZona(),
                                                                 {}, m);
                                     },
                                     [this] { Zona.ApportiTermici.ResetForm(); },
                                     [this] { return Zona.ApportiTermici.CompattaZone(); }, {}});

    Sezioni.Registra(SezioneZona::AcquaCaldaSanitaria,
                     VoceSezioneZona{[this](const XmlNode& zona) {
                                         // The page belongs to the plant group although the
                                         // section is written once per zone; the general page of
                                         // the zone is passed too, as in the reader.
                                         SystemInfo::ScriviACSZona(zona, Impianto.ACSQhw, Zona.ZoneGenerale);
                                     },
                                     [this](const XmlNode& zona, QString* m) {
                                         return LeggiSezioneZona(SezioneZona::AcquaCaldaSanitaria, zona, PagineZona(),
                                                                 {}, m);
                                     },
                                     [this] { Impianto.ACSQhw.ResetForm(); },
                                     [this] { return Impianto.ACSQhw.CompattaZoneVw(); }, {}});

    Sezioni.Registra(SezioneZona::EmissioneRegolazione,
                     VoceSezioneZona{[this](const XmlNode& zona) {
                                         SystemInfo::ScriviEmissioneRegolazione(zona, Impianto.EmissioneRegolazione);
                                     },
                                     [this](const XmlNode& zona, QString* m) {
                                         return LeggiSezioneZona(SezioneZona::EmissioneRegolazione, zona, PagineZona(),
                                                                 {}, m);
                                     },
                                     [this] { Impianto.EmissioneRegolazione.ResetForm(); },
                                     [this] { return Impianto.EmissioneRegolazione.CompattaZoneER(); }, {}});

    Sezioni.Registra(SezioneZona::Involucro,
                     VoceSezioneZona{[this](const XmlNode& zona) { SystemInfo::ScriviInvolucro(zona, Zona); },
                                     [this](const XmlNode& zona, QString* m) {
                                         return LeggiSezioneZona(SezioneZona::Involucro, zona, PagineZona(), {}, m);
                                     },
                                     [this] {
                                         // The envelope of a zone is spread over seven pages. A
                                         // page added to it needs its line here and in the
                                         // compacting callback below.
                                         Zona.InvolucroOpaco.ResetForm();
                                         Zona.InvolucroTrasparente.ResetForm();
                                         Zona.CapacitaTermica.ResetForm();
                                         Zona.PontiTermici.ResetForm();
                                         Zona.AmbientiNonClimatizzati.ResetForm();
                                         Zona.EdificiAdiacenti.ResetForm();
                                         Zona.Pavimenti.ResetForm();
                                     },
                                     [this] {
                                         // The chain stops at the first page that returns false:
                                         // if PontiTermici refuses, the three pages after it are
                                         // not compacted, while the three before it already are.
                                         return Zona.InvolucroOpaco.CompattaZone()
                                                && Zona.InvolucroTrasparente.CompattaZone()
                                                && Zona.CapacitaTermica.CompattaZone() && Zona.PontiTermici.CompattaPT()
                                                && Zona.AmbientiNonClimatizzati.CompattaZone()
                                                && Zona.EdificiAdiacenti.CompattaZone()
                                                && Zona.Pavimenti.CompattaZone();
                                     },
                                     {}});
}
