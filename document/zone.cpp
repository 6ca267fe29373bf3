#include "document/zone.h"

#include "app/avanzamento.h"
#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "app/messaggi.h"
#include "app/procedura.h"
#include "xml/percorsi_xml.h"
#include "document/file_progetto.h"
#include "document/sezioni/sezioni_comuni.h"
#include "document/progetto.h"
#include "document/testi_memorizzati.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

const QString kZona = QStringLiteral("Zona");
const QString kZone = QStringLiteral("Zone");
const QString kDescrizione = QStringLiteral("Descrizione");
const QString kId = QStringLiteral("id");
const QString kNuovaZona = QStringLiteral("Nuova zona");

// The OK button of the delete question.
constexpr qint16 IdOkEliminaZona = 1957;

// Walks the Zona children of a zones document in zone order.
template <typename Azione>
void PerOgniZona(const XmlNode& zone, Azione azione)
{
    for (XmlNode z = zone.GetChildWithTag(kZona); !z.isNull(); z = z.NextSibling())
        if (z.TagEquals(kZona))
            azione(z);
}

XmlNode NuovaZona(const XmlNode& zone, const QString& nome)
{
    const XmlNode z = zone.NewChild(kZona);
    z.AddAttribute(kId, nome);
    z.NewChild(kDescrizione, nome);
    return z;
}

QString Chiave(const QString& nome)
{
    return nome.trimmed().toLower();
}

// Name with "(n)" for n > 1, the base cut so that the whole name stays within
// the longest name: the suffix is what keeps the name unique, so it is never cut.
QString NomeConSuffisso(const QString& base, int n)
{
    if (n <= 1)
        return base.left(mZone::LunghezzaMassimaNome).trimmed();
    const QString suffisso = QStringLiteral(" (%1)").arg(n);
    return base.left(mZone::LunghezzaMassimaNome - suffisso.size()).trimmed() + suffisso;
}

void PostaMessaggio(Progetto& p, const QString& testo, qint16 tipo)
{
    p.Contesto().Messaggi().Messaggio(testo, tipo);
}

void AssicuraDocZone(Progetto& p)
{
    XmlNode& doc = p.Contesto().DocZone;
    if (doc.isNull()) {
        doc = XmlNode::NuovoDocumento(kZone);
        doc.SetEncoding(QStringLiteral("ISO-8859-1"));
    } else if (!doc.TagEquals(kZone)) {
        doc.SetTag(kZone);
    }
}

void NotificaSelettore(Progetto& p)
{
    if (p.Shell)
        p.Shell->AggiornaSelettoreZone(p.ListaZone, p.ZonaCorrente);
}

} // namespace

// ---------------------------------------------------------------------------

void GestoreZone::SalvaZonaCorrente()
{
    mZone::SalvaZonaCorrente(progetto_);
}

void GestoreZone::CaricaPrimaZona()
{
    ModuloB::RicaricaListaZone(progetto_);
    if (!progetto_.ListaZone.isEmpty())
        mZone::CambiaZona(progetto_, progetto_.ListaZone.first(), true);
}

int GestoreZone::RigheDistribuzioneRiscaldamento()
{
    return static_cast<int>(progetto_.Impianto.DistrRiscaldamento.Elementi.size());
}

void GestoreZone::RiduciDistribuzioneRiscaldamento()
{
    PaginaDistrRiscaldamento& pagina = progetto_.Impianto.DistrRiscaldamento;
    for (int riga = static_cast<int>(pagina.Elementi.size()) - 1; riga >= 1; --riga)
        pagina.EliminaRigaGriglia(riga);
}

// ---------------------------------------------------------------------------

namespace mZone {

XmlNode TrovaZonaPerNome(const XmlNode& docZone, const QString& nome)
{
    for (XmlNode z = docZone.GetChildWithTag(kZona); !z.isNull(); z = z.NextSibling())
        if (z.TagEquals(kZona) && z.GetChildContent(kDescrizione) == nome)
            return z;
    return {};
}

XmlNode TrovaZonaPerId(const XmlNode& docZone, const QString& id)
{
    for (XmlNode z = docZone.GetChildWithTag(kZona); !z.isNull(); z = z.NextSibling())
        if (z.TagEquals(kZona) && z.HasAttribute(kId) && z.GetAttrValue(kId) == id)
            return z;
    return {};
}

void AzzeraFormZona(Progetto& p)
{
    ++p.LettureZona;
    p.UltimoInvolucro.reset();
    p.ZonaLetta = false;
    for (const SezioneZona s : RegistroSezioni::OrdineScritturaZona)
        if (const auto& azzera = p.Sezioni.Voce(s).Azzera)
            azzera();
    if (p.Shell)
        p.Shell->ZonaCaricata();
}

bool CambiaZona(Progetto& p, QString nome, bool saltaSalvataggio)
{
    // An empty name means "no zone": it can never be a zone's name.
    if (nome.trimmed().isEmpty())
        return true;
    bool letta = true;
    AssicuraDocZone(p);
    const XmlNode& zone = p.Contesto().DocZone;
    // The zone left written from its pages, then the new one read into
    // them: each about as long as the other on a large zone.
    using mAvanzamento::TrattoAvanzamento;
    std::optional<TrattoAvanzamento> tratto(std::in_place, 0, 400);
    mAvanzamento::Avanzamento(0, 1);

    if (saltaSalvataggio) {
        ModuloB::AggiornaZoneNonClimatizzate(p);
    } else if (p.ZonaCorrente.isEmpty()) {
        // Pages that belong to no zone become the new zone's data, but never
        // overwrite a zone that already exists under that name.
        if (TrovaZonaPerNome(zone, nome).isNull()) {
            p.ZonaCorrente = nome;
            ModuloB::ScriviZona(p, NuovaZona(zone, nome));
        }
    } else {
        XmlNode corrente = TrovaZonaPerNome(zone, p.ZonaCorrente);
        if (corrente.isNull())
            corrente = NuovaZona(zone, p.ZonaCorrente);
        ModuloB::ScriviZona(p, corrente);
    }

    tratto.emplace(400, 1000);
    const XmlNode z = TrovaZonaPerNome(zone, nome);
    if (z.isNull()) {
        // The pages told of the reset see the new zone as the current one.
        p.ZonaCorrente = nome;
        AzzeraFormZona(p);
        ModuloB::ScriviZona(p, NuovaZona(zone, nome));
    } else {
        p.ZonaCorrente = nome;
        letta = ModuloB::LeggiZona(p, z);
    }
    p.ZonaCorrente = nome;
    p.Zona.ZoneGenerale.Dati.DescrizioneZona = nome;
    ModuloB::RicaricaListaZone(p);
    return letta;
}

void SalvaZonaCorrente(Progetto& p)
{
    const XmlNode z = TrovaZonaPerId(p.Contesto().DocZone, p.ZonaCorrente);
    if (!z.isNull())
        ModuloB::ScriviZona(p, z);
}

bool ApplicaACSQhw(Progetto& p)
{
    const auto& applica = p.Sezioni.Voce(SezioneZona::AcquaCaldaSanitaria).Applica;
    return applica ? applica() : true;
}

bool AggiungiZona(Progetto& p)
{
    if (p.ListaZone.isEmpty()) {
        // The first zone: both seasons on, as for a new project.
        p.FiltroElementi = QStringLiteral("<i> <e>");
        if (p.Shell)
            p.Shell->ApplicaFiltroElementi(p.FiltroElementi);
        CambiaZona(p, kNuovaZona, false);
    } else {
        if (!ApplicaACSQhw(p))
            return false;
        QString nome;
        for (int n = 1; n <= MassimoSuffisso && nome.isEmpty(); ++n) {
            const QString candidato = NomeConSuffisso(kNuovaZona, n);
            if (!p.ListaZone.contains(candidato))
                nome = candidato;
        }
        if (nome.isEmpty()) {
            PostaMessaggio(p,
                           QStringLiteral("Impossibile aggiungere una nuova zona: i nomi da \"%1\" a \"%2\" "
                                          "sono già tutti in uso. Rinominare o eliminare qualche zona.")
                               .arg(kNuovaZona, NomeConSuffisso(kNuovaZona, MassimoSuffisso)),
                           TipoMessaggio::Errore);
            return false;
        }
        CambiaZona(p, nome, false);
    }
    p.ProgettoModificato = true;
    return true;
}

bool DuplicaZona(Progetto& p, QString nome)
{
    if (!ApplicaACSQhw(p))
        return false;
    CambiaZona(p, nome, false);
    const XmlNode& zone = p.Contesto().DocZone;
    const XmlNode originale = TrovaZonaPerId(zone, nome);
    if (originale.isNull())
        return false;
    const XmlNode copia = originale.Clone();

    QSet<QString> usati;
    PerOgniZona(zone, [&](const XmlNode& z) { usati.insert(Chiave(z.GetAttrValue(kId))); });
    const QString base = ModuloB::TogliSuffissoNumerico(nome);
    QString nuovo;
    for (int n = 1; n <= MassimoSuffisso && nuovo.isEmpty(); ++n) {
        const QString candidato = NomeConSuffisso(base, n);
        if (!candidato.isEmpty() && !usati.contains(Chiave(candidato)))
            nuovo = candidato;
    }
    if (nuovo.isEmpty()) {
        PostaMessaggio(p,
                       QStringLiteral("Impossibile duplicare la zona \"%1\": non è stato trovato un nome libero "
                                      "per la copia.")
                           .arg(nome),
                       TipoMessaggio::Errore);
        return false;
    }
    copia.UpdateAttribute(kId, nuovo);
    copia.UpdateChildContent(kDescrizione, nuovo);

    if (p.Shell) {
        QString scelto = nuovo;
        if (!p.Shell->DuplicazioneZona(copia, scelto))
            return false;
        scelto = scelto.trimmed().left(LunghezzaMassimaNome).trimmed();
        if (scelto != nuovo) {
            if (!VerificaNomeZona(p, scelto, nuovo)) {
                PostaMessaggio(p,
                               QStringLiteral("Attenzione! Impossibile rinominare la zona. Descrizione zona già "
                                              "esistente."),
                               TipoMessaggio::Errore);
                return false;
            }
            nuovo = scelto;
            copia.UpdateAttribute(kId, nuovo);
            copia.UpdateChildContent(kDescrizione, nuovo);
        }
    }

    zone.AddChildTree(copia);
    p.ZonaCorrente = nuovo;
    CambiaZona(p, nuovo, true);
    p.ProgettoModificato = true;
    AggiornaZoneClassificate(p, false);
    return true;
}

bool VerificaNomeZona(const Progetto& p, const QString& nuovo, const QString& vecchio)
{
    const QString chiave = Chiave(nuovo);
    if (chiave.isEmpty())
        return false;
    if (chiave == Chiave(vecchio))
        return true;
    if (chiave == QLatin1String("edificio"))
        return false;
    bool libero = true;
    PerOgniZona(p.Contesto().DocZone, [&](const XmlNode& z) {
        if (Chiave(z.GetChildContent(kDescrizione)) == chiave)
            libero = false;
    });
    return libero;
}

namespace {

// The certificate data of a zone are kept under its name: they follow a rename.
void RinominaAttestato(const XmlNode& attestati, const QString& vecchio, const QString& nuovo)
{
    const XmlNode zone = mCalcolo::TrovaNodo(attestati, kZone);
    const XmlNode z = TrovaZonaPerId(zone, vecchio);
    if (!z.isNull())
        z.UpdateAttribute(kId, nuovo);
}

// An unheated space of any zone may be an unconditioned zone of the
// project, named in its "Zona_Non_Climatizzata": the name follows a rename,
// in the stored zones and in the current zone's page.
void RinominaRiferimentiNonClimatizzati(Progetto& p, const QString& vecchio, const QString& nuovo)
{
    const QString tagRiferimento = QStringLiteral("Zona_Non_Climatizzata");
    PerOgniZona(p.Contesto().DocZone, [&](const XmlNode& z) {
        const XmlNode ambienti = mCalcolo::TrovaNodo(z, QStringLiteral("Involucro"),
                                                     QStringLiteral("Ambienti_Non_Climatizzati"));
        for (XmlNode a = ambienti.GetChildWithTag(QStringLiteral("Ambiente")); !a.isNull(); a = a.NextSibling()) {
            const XmlNode riferimento = a.GetChildWithTag(tagRiferimento);
            if (!riferimento.isNull() && riferimento.GetContent() == vecchio)
                riferimento.SetContent(nuovo);
        }
    });
    for (DatiAmbienteNonClimatizzato& d : p.Zona.AmbientiNonClimatizzati.Elementi)
        if (d.ZonaNonClimatizzata == vecchio)
            d.ZonaNonClimatizzata = nuovo;
}

} // namespace

bool RinominaZona(Progetto& p, QString vecchio, QString nuovo)
{
    ContestoApplicazione& c = p.Contesto();
    const XmlNode z = TrovaZonaPerNome(c.DocZone, vecchio);
    if (z.isNull())
        return false;
    z.UpdateChildContent(kDescrizione, nuovo);
    z.UpdateAttribute(kId, nuovo);
    RinominaAttestato(c.DocAttestati, vecchio, nuovo);
    RinominaAttestato(c.DocProgetto.GetChildWithTag(QStringLiteral("Attestati")), vecchio, nuovo);
    RinominaRiferimentiNonClimatizzati(p, vecchio, nuovo);
    if (p.ZonaCorrente == vecchio) {
        p.ZonaCorrente = nuovo;
        p.Zona.ZoneGenerale.Dati.DescrizioneZona = nuovo;
    }
    p.ProgettoModificato = true;
    ModuloB::RicaricaListaZone(p);
    ModuloB::AggiornaZoneNonClimatizzate(p);
    return true;
}

bool RinominaZonaCorrente(Progetto& p, const QString& testo)
{
    if (p.ZonaCorrente.isEmpty())
        return false;
    const QString nuovo = testo.trimmed().left(LunghezzaMassimaNome).trimmed();
    if (!VerificaNomeZona(p, nuovo, p.ZonaCorrente)) {
        QString messaggio;
        if (nuovo.isEmpty())
            messaggio = QStringLiteral("Attenzione! La descrizione della zona non può essere vuota.");
        else if (Chiave(nuovo) == QLatin1String("edificio"))
            messaggio = QStringLiteral("Attenzione! Impossibile assegnare questa descrizione a una zona.");
        else
            messaggio = QStringLiteral("Attenzione! Impossibile rinominare la zona. Descrizione zona già esistente.");
        PostaMessaggio(p, messaggio, TipoMessaggio::Errore);
        return false;
    }
    if (nuovo == p.ZonaCorrente)
        return true;
    RinominaZona(p, p.ZonaCorrente, nuovo);
    AggiornaZoneClassificate(p, true);
    return true;
}

bool EliminaZona(Progetto& p, QString nome)
{
    ContestoApplicazione& c = p.Contesto();
    const XmlNode z = TrovaZonaPerNome(c.DocZone, nome);
    if (z.isNull())
        return false;
    z.RemoveFromTree();
    if (p.ZonaCorrente == nome) {
        // The pages held the deleted zone: nothing of it may be stored into
        // the zone that becomes current next.
        p.ZonaCorrente.clear();
        AzzeraFormZona(p);
    }
    ModuloB::RicaricaListaZone(p);
    if (p.ListaZone.isEmpty()) {
        c.DocZone.Clear();
        p.ZonaCorrente.clear();
        AzzeraFormZona(p);
    }
    p.ProgettoModificato = true;
    AggiornaZoneClassificate(p, false);
    return true;
}

QString TestoConfermaEliminazione(const QString& nome)
{
    return QStringLiteral("Continuando saranno azzerati tutti i dati della zona:<LineBreak/><LineBreak/><Bold>")
           + ModuloA::CodificaEntitaXml(nome)
           + QStringLiteral("</Bold>.<LineBreak/><LineBreak/>Si desidera proseguire?");
}

bool EliminaZonaConConferma(Progetto& p, QString nome)
{
    if (ModuloC::MostraMessaggio(p.Contesto(), TestoConfermaEliminazione(nome), IdOkEliminaZona, true, 1)
        != IdOkEliminaZona)
        return false;
    if (!EliminaZona(p, nome))
        return false;
    if (p.ListaZone.isEmpty())
        AggiungiZona(p);
    else if (p.ZonaCorrente.isEmpty())
        CambiaZona(p, p.ListaZone.first(), true);
    return true;
}

bool OrientaZona(Progetto& p, QString nome)
{
    CambiaZona(p, nome, false);
    const XmlNode z = TrovaZonaPerId(p.Contesto().DocZone, nome);
    if (z.isNull() || !p.Shell || !p.Shell->OrientamentoZona(z))
        return false;
    // The dialog turned the stored elements: the pages show them again.
    CambiaZona(p, nome, true);
    p.ProgettoModificato = true;
    return true;
}

bool SpostaZona(Progetto& p, QString nome, int direzione)
{
    const XmlNode z = TrovaZonaPerNome(p.Contesto().DocZone, nome);
    if (z.isNull() || direzione == 0)
        return false;
    XmlNode vicina = z;
    do {
        vicina = direzione < 0 ? vicina.PreviousSibling() : vicina.NextSibling();
    } while (!vicina.isNull() && !vicina.TagEquals(kZona));
    if (vicina.isNull() || !z.SwapNode(vicina))
        return false;
    p.ProgettoModificato = true;
    ModuloB::RicaricaListaZone(p);
    return true;
}

void OrdinaZone(Progetto& p)
{
    ModuloB::RicaricaListaZone(p);
    AggiornaZoneClassificate(p, false);
}

void AggiornaZoneClassificate(Progetto& p, bool salvaPrima)
{
    if (salvaPrima)
        SalvaZonaCorrente(p);
    QStringList elenco;
    PerOgniZona(p.Contesto().DocZone, [&](const XmlNode& z) {
        const bool classificata =
            mCalcolo::LeggiContenuto(z, QStringLiteral("Dati_Generali"), QStringLiteral("Classificazione"))
            == QLatin1String("True");
        elenco << (classificata ? z.GetAttrValue(kId) : QString());
    });
    if (elenco.isEmpty())
        elenco << QString();
    p.ElencoZoneClassificate = elenco;
    if (p.Shell)
        p.Shell->ZoneClassificateAggiornate(elenco);
}

void SvuotaListaZone(Progetto& p)
{
    p.ListaZone.clear();
    NotificaSelettore(p);
}

QString ChiaveSubalterno(const QString& zona)
{
    return QStringLiteral("subalterno|") + zona;
}

} // namespace mZone

// ---------------------------------------------------------------------------

namespace ModuloB {

QString TogliSuffissoNumerico(const QString& testo)
{
    if (testo.isEmpty())
        return testo;
    if (!testo.endsWith(u')') || !testo.contains(u'('))
        return mGlobal::SenzaSpazi(testo).toString();
    const qsizetype aperta = testo.lastIndexOf(u'(');
    const QStringView dentro = QStringView(testo).mid(aperta + 1, testo.size() - aperta - 2);
    if (mGlobalFunctions::LeggiNumeroLocale(dentro) != 0.0)
        return mGlobal::SenzaSpaziFinali(QStringView(testo).left(aperta)).toString();
    return testo;
}

namespace {

bool SezioneLettaPerIntero(const Progetto& p, const XmlNode& zona, SezioneZona s)
{
    if (p.SezioniNonLette.isEmpty())
        return true;
    const QString nome = zona.GetChildContent(kDescrizione);
    return std::none_of(p.SezioniNonLette.cbegin(), p.SezioniNonLette.cend(), [&](const Progetto::SezioneNonLetta& v) {
        return v.Zona == nome && v.Sezione == static_cast<int>(s);
    });
}

// Puts the children of `padre` in the order given (each of them its child);
// children left out follow in their order. Nothing moves when the order is
// already that one.
void Riordina(const XmlNode& padre, QList<XmlNode> ordine)
{
    for (XmlNode f = padre.FirstChild(); f; f = f.NextSibling())
        if (!ordine.contains(f))
            ordine.append(f);
    bool uguale = true;
    qsizetype i = 0;
    for (XmlNode f = padre.FirstChild(); f && uguale; f = f.NextSibling(), ++i)
        uguale = i < ordine.size() && ordine.at(i) == f;
    if (uguale)
        return;
    for (const XmlNode& f : std::as_const(ordine))
        padre.MoveChildTree(f);
}

// The parts of the current zone's section just written that its page left
// as it was after the read: they take back the stored children (`vecchia`,
// the section before the write). A part the page has changed since is the
// page's from now on.
void RimettiPartiConservate(Progetto& p, const XmlNode& zona, SezioneZona s, const XmlNode& vecchia,
                            const QHash<QString, QString>& scrittePrima)
{
    const XmlNode nuova = zona.GetChildWithTag(TagSezione(s));
    QList<XmlNode> figliVecchi;
    for (XmlNode f = vecchia ? vecchia.FirstChild() : XmlNode(); f; f = f.NextSibling())
        figliVecchi.append(f);
    p.PartiConservate.removeIf([&](const Progetto::ParteConservata& parte) {
        if (parte.Sezione != static_cast<int>(s))
            return false;
        // The section's own attributes: no page writes them.
        if (parte.Tag.isEmpty()) {
            mTestiMemorizzati::RimettiAttributi(vecchia, nuova);
            return !nuova;
        }
        if (!nuova || scrittePrima.value(parte.Tag) != parte.Impronta)
            return true;
        // The stored children take the place of the written ones: moved, not
        // copied (the old section is dropped after the write).
        mTestiMemorizzati::RimettiFigli(nuova, figliVecchi, parte.Tag, false);
        return false;
    });
}

// After a zone is read into the pages: the parts of its sections whose
// stored values the pages would not write again are recorded, to be written
// back as they stand (RimettiPartiConservate), and told once.
void ConservaValoriNonLetti(Progetto& p, const XmlNode& zona, const QList<SezioneZona>& escluse,
                            const QStringList& rifiuti, bool avvisa)
{
    constexpr int Mostrati = 12;
    QStringList valori;
    int numero = 0;
    for (const SezioneZona s : RegistroSezioni::OrdineScritturaZona) {
        const auto& scrivi = p.Sezioni.Voce(s).Scrivi;
        const QString tag = TagSezione(s);
        const XmlNode vecchia = zona.GetChildWithTag(tag);
        if (!scrivi || !vecchia || escluse.contains(s))
            continue;
        const XmlNode prova = XmlNode::NuovoDocumento(kZona);
        scrivi(prova);
        const XmlNode nuova = prova.GetChildWithTag(tag);
        // The section's own attributes its writer does not write: a part of
        // no tag, put back on the section at every write.
        if (const XmlNode attributi = mTestiMemorizzati::AttributiNonScritti(vecchia, nuova)) {
            mTestiMemorizzati::ValoriPersi persi = mTestiMemorizzati::ValoriNonRiscritti(
                {attributi}, {}, Sezioni::NomeSezione(tag), std::max(0, Mostrati - static_cast<int>(valori.size())));
            p.PartiConservate.append({static_cast<int>(s), QString(), QString()});
            valori << persi.primi;
            numero += persi.numero;
        }
        QStringList tags;
        for (XmlNode f = vecchia.FirstChild(); f; f = f.NextSibling())
            if (!tags.contains(f.GetTag()))
                tags << f.GetTag();
        for (const QString& t : std::as_const(tags)) {
            const QList<XmlNode> scritte = mTestiMemorizzati::FigliConTag(nuova, t);
            mTestiMemorizzati::ValoriPersi persi =
                mTestiMemorizzati::ValoriNonRiscritti(mTestiMemorizzati::FigliConTag(vecchia, t), scritte,
                                                      Sezioni::NomeSezione(t), Mostrati - static_cast<int>(valori.size()));
            if (persi.numero == 0)
                continue;
            p.PartiConservate.append({static_cast<int>(s), t, mTestiMemorizzati::TestoFigli(scritte)});
            mTestiMemorizzati::TogliGiaNominati(persi, rifiuti);
            valori << persi.primi;
            numero += persi.numero;
        }
    }
    // The zone's own attributes but its id (another program's): the zone's
    // write leaves them where they are.
    const XmlNode propri = XmlNode::NuovoDocumento(kZona);
    propri.AddAttribute(kId, QString());
    if (const XmlNode attributi = mTestiMemorizzati::AttributiNonScritti(zona, propri)) {
        const mTestiMemorizzati::ValoriPersi persi = mTestiMemorizzati::ValoriNonRiscritti(
            {attributi}, {}, Sezioni::NomeLeggibile(kZona), std::max(0, Mostrati - static_cast<int>(valori.size())));
        valori << persi.primi;
        numero += persi.numero;
    }
    // An element of the zone no section stands for (another program's):
    // the zone's write leaves it where it is.
    QStringList sezioni{kDescrizione};
    for (const SezioneZona s : RegistroSezioni::OrdineScritturaZona)
        sezioni << TagSezione(s);
    for (XmlNode f = zona.FirstChild(); f; f = f.NextSibling()) {
        if (sezioni.contains(f.GetTag()))
            continue;
        const mTestiMemorizzati::ValoriPersi persi = mTestiMemorizzati::ValoriNonRiscritti(
            {f}, {}, Sezioni::NomeLeggibile(f.GetTag()), Mostrati - static_cast<int>(valori.size()));
        valori << persi.primi;
        numero += persi.numero;
    }
    if (numero == 0 || !avvisa)
        return;
    QString elenco = valori.join(QStringLiteral("; "));
    if (numero > valori.size())
        elenco += QStringLiteral("; e altri %1").arg(numero - valori.size());
    const QString nome = zona.GetChildContent(kDescrizione);
    const QString testo =
        numero == 1
            ? QStringLiteral("Zona \"%1\": un valore del progetto non è mostrato dalle pagine della zona; resta nel "
                             "progetto così com'è finché la parte che lo contiene non viene modificata nella sua "
                             "pagina: %2.")
                  .arg(nome, elenco)
            : QStringLiteral("Zona \"%1\": %2 valori del progetto non sono mostrati dalle pagine della zona; restano "
                             "nel progetto così come sono finché la parte che li contiene non viene modificata nella "
                             "sua pagina: %3.")
                  .arg(nome, QString::number(numero), elenco);
    // Keyed by the zone: shown again, the zone's row takes the place of the
    // one before instead of adding another.
    p.Contesto().Messaggi().MessaggioConChiave(QStringLiteral("valori-conservati|") + nome, testo,
                                               TipoMessaggio::Avviso);
}

} // namespace

namespace {

// What the write of a zone's envelope depends on besides the pages' values:
// whether the section was read whole (a section read in part tells its
// write to the check before a calculation) and the parts of it kept as the
// file held them.
bool LettaPerIntero(const Progetto& p, const XmlNode& zona)
{
    return SezioneLettaPerIntero(p, zona, SezioneZona::Involucro);
}

QList<Progetto::ParteConservata> PartiDellInvolucro(const Progetto& p)
{
    QList<Progetto::ParteConservata> parti;
    for (const Progetto::ParteConservata& parte : p.PartiConservate)
        if (parte.Sezione == static_cast<int>(SezioneZona::Involucro))
            parti.append(parte);
    return parti;
}

} // namespace

// True when the zone's envelope is the element last written from the pages,
// nothing filled the pages since, and they hold the same values under the
// same conditions: a write would give that element again.
bool InvolucroComeScritto(const Progetto& p, const XmlNode& zona)
{
    const Progetto::InvolucroScritto* u = p.UltimoInvolucro.get();
    if (!u || u->Letture != p.LettureZona || !u->Sezione || u->Sezione.GetParent() != zona
        || zona.GetChildWithTag(TagSezione(SezioneZona::Involucro)) != u->Sezione)
        return false;
    if (u->LettaPerIntero != LettaPerIntero(p, zona) || u->Conservata != (zona == p.ZonaConservata)
        || u->Parti != PartiDellInvolucro(p))
        return false;
    return InvolucroSempreUguale || u->Valori == p.Zona.Involucro();
}

namespace {

// Keeps what the envelope just written into the zone came from.
void RicordaInvolucro(Progetto& p, const XmlNode& zona)
{
    if (!p.UltimoInvolucro)
        p.UltimoInvolucro = std::make_unique<Progetto::InvolucroScritto>();
    Progetto::InvolucroScritto& u = *p.UltimoInvolucro;
    u.Sezione = zona.GetChildWithTag(TagSezione(SezioneZona::Involucro));
    u.Letture = p.LettureZona;
    u.LettaPerIntero = LettaPerIntero(p, zona);
    u.Conservata = zona == p.ZonaConservata;
    u.Parti = PartiDellInvolucro(p);
    u.Valori = p.Zona.Involucro();
    u.CopiaZona = XmlNode();
}

} // namespace

namespace {

// The lists of a Zona its pages compact, as their readers find them: the
// section, the element searched below the Zona, the list element inside it
// when there is one, the record tag.
struct ElencoZonaScritta
{
    SezioneZona sezione;
    const char* contenitore;
    const char* lista;
    const char* record;
};
constexpr ElencoZonaScritta kElenchiZonaScritta[] = {
    {SezioneZona::Ventilazione, "Ventilazione", nullptr, "Zona_Ventilazione"},
    {SezioneZona::ApportiTermiciInterni, "Apporti_Termici_Interni", nullptr, "Apporto"},
    {SezioneZona::AcquaCaldaSanitaria, "Acqua_Calda_Sanitaria", "Fabbisogno_ACS", "Zona"},
    {SezioneZona::EmissioneRegolazione, "Emissione_Regolazione", nullptr, "Sottosistema"},
    {SezioneZona::Involucro, "Opachi", nullptr, "Opaco"},
    {SezioneZona::Involucro, "Trasparenti", nullptr, "Trasparente"},
    {SezioneZona::Involucro, "Capacita_Termica", nullptr, "Elemento"},
    {SezioneZona::Involucro, "Ponti_Termici", nullptr, "Ponte_Termico"},
    {SezioneZona::Involucro, "Ambienti_Non_Climatizzati", nullptr, "Ambiente"},
    {SezioneZona::Involucro, "Edifici_Adiacenti", nullptr, "Edificio"},
    {SezioneZona::Involucro, "Pavimenti", nullptr, "Pavimento"},
};

} // namespace

void CompattaElenchiZona(const XmlNode& zona, std::optional<SezioneZona> sezione)
{
    for (const ElencoZonaScritta& e : kElenchiZonaScritta) {
        if (sezione && *sezione != e.sezione)
            continue;
        XmlNode elenco = zona.SearchForTag(XmlNode(), QString::fromLatin1(e.contenitore));
        if (elenco && e.lista)
            elenco = elenco.GetChildWithTag(QString::fromLatin1(e.lista));
        if (elenco)
            Sezioni::CompattaElenco(elenco, QString::fromLatin1(e.record));
    }
}

void ScriviZona(Progetto& p, const XmlNode& zona)
{
    const int sezioni = int(std::size(RegistroSezioni::OrdineScritturaZona));
    int scritte = 0;
    // The zone's children as they stood: each section written again goes
    // back to the place it had, and an element this program does not know
    // keeps its place among them.
    QList<XmlNode> prima;
    for (XmlNode f = zona.FirstChild(); f; f = f.NextSibling())
        prima.append(f);
    QStringList riscritte;
    for (const SezioneZona s : RegistroSezioni::OrdineScritturaZona) {
        const mAvanzamento::TrattoAvanzamento tratto(scritte * 1000 / sezioni, (scritte + 1) * 1000 / sezioni);
        ++scritte;
        const QString tag = TagSezione(s);
        const auto& scrivi = p.Sezioni.Voce(s).Scrivi;
        // The envelope, by far the largest section, as the last write left
        // it: written again it would come out the same.
        if (scrivi && s == SezioneZona::Involucro && InvolucroComeScritto(p, zona))
            continue;
        if (scrivi) {
            // Rewritten from the pages: nothing of the old section stays but
            // the text of the values the pages hold unchanged, so a zone
            // shown and left as it was keeps its text, and the parts kept
            // as the file held them.
            const XmlNode vecchia = zona.GetChildWithTag(tag);
            riscritte << tag;
            while (zona.RemoveChild(tag)) {
            }
            scrivi(zona);
            // The blank records the pages still hold are no records of the
            // zone written (a save drops them from the pages too).
            CompattaElenchiZona(zona, s);
            // A section read in part, as its page writes it: the check before a
            // calculation knows it by that, and by what the write below leaves.
            const bool nonLetta = !SezioneLettaPerIntero(p, zona, s);
            const QString dallaPagina = nonLetta ? mFileOp::TestoSezione(zona, tag) : QString();
            // The parts holding values the page does not hold, as the page
            // wrote them now, before any stored text is given back.
            QHash<QString, QString> scritte;
            const bool conservate = vecchia && zona == p.ZonaConservata
                                    && std::any_of(p.PartiConservate.cbegin(), p.PartiConservate.cend(),
                                                   [&](const Progetto::ParteConservata& parte) {
                                                       return parte.Sezione == static_cast<int>(s);
                                                   });
            if (conservate)
                for (const Progetto::ParteConservata& parte : std::as_const(p.PartiConservate))
                    if (parte.Sezione == static_cast<int>(s))
                        scritte.insert(parte.Tag, mTestiMemorizzati::TestoFigli(mTestiMemorizzati::FigliConTag(
                                                      zona.GetChildWithTag(tag), parte.Tag)));
            if (vecchia)
                mTestiMemorizzati::MantieniTesti(vecchia, zona.GetChildWithTag(tag));
            if (conservate) {
                RimettiPartiConservate(p, zona, s, vecchia, scritte);
                // The stored lists given back hold no blank record either.
                CompattaElenchiZona(zona, s);
            }
            if (nonLetta)
                mFileOp::RicordaScritturaNonLetta(p, zona, static_cast<int>(s), dallaPagina);
            if (s == SezioneZona::Involucro)
                RicordaInvolucro(p, zona);
        }
        // A section this program does not edit yet keeps its data and its
        // place, as an element it does not know.
    }
    QList<XmlNode> ordine;
    QStringList messe;
    for (const XmlNode& f : std::as_const(prima)) {
        const QString tag = f.GetTag();
        if (!riscritte.contains(tag)) {
            ordine.append(f);
        } else if (!messe.contains(tag)) {
            messe << tag;
            for (XmlNode g = zona.FirstChild(); g; g = g.NextSibling())
                if (g.TagEquals(tag))
                    ordine.append(g);
        }
    }
    // A section the zone lacked goes where the writing order puts it: after
    // the nearest section before it, else before the nearest after it.
    const auto posto = [&](const QString& tag, bool dopo) -> qsizetype {
        for (qsizetype i = dopo ? ordine.size() - 1 : 0; dopo ? i >= 0 : i < ordine.size(); dopo ? --i : ++i)
            if (ordine.at(i).TagEquals(tag))
                return dopo ? i + 1 : i;
        return -1;
    };
    for (qsizetype k = 0; k < riscritte.size(); ++k) {
        const QString& tag = riscritte.at(k);
        if (messe.contains(tag))
            continue;
        messe << tag;
        qsizetype dove = -1;
        for (qsizetype j = k - 1; j >= 0 && dove < 0; --j)
            dove = posto(riscritte.at(j), true);
        for (qsizetype j = k + 1; j < riscritte.size() && dove < 0; ++j)
            dove = posto(riscritte.at(j), false);
        if (dove < 0)
            dove = ordine.size();
        for (XmlNode g = zona.FirstChild(); g; g = g.NextSibling())
            if (g.TagEquals(tag))
                ordine.insert(dove++, g);
    }
    Riordina(zona, ordine);
    AggiornaZoneNonClimatizzate(p);
}

namespace {

// The sections of a zone that the notices name, in words.
const QStringList kSezioniNominate{
    QStringLiteral("Dati_Generali"),      QStringLiteral("Opachi"),
    QStringLiteral("Pavimenti"),          QStringLiteral("Capacita_Termica"),
    QStringLiteral("Trasparenti"),        QStringLiteral("Ponti_Termici"),
    QStringLiteral("Ventilazione"),       QStringLiteral("Apporti_Termici_Interni"),
    QStringLiteral("Ambienti_Non_Climatizzati"), QStringLiteral("Edifici_Adiacenti"),
    QStringLiteral("Emissione_Regolazione"), QStringLiteral("Acqua_Calda_Sanitaria"),
};

// Where a choice stands in its zone, in words: the zone, the section and the
// element ("Zona \"A\", strutture opache, \"Parete nord\"", or "elemento 2"
// for an element without a description).
QString PostoScelta(const QString& nomeZona, const XmlNode& scelta)
{
    QList<XmlNode> catena;
    for (XmlNode n = scelta; n && !n.TagEquals(kZona); n = n.GetParent())
        catena.prepend(n);
    QString posto = QStringLiteral("Zona \"%1\"").arg(nomeZona);
    qsizetype sezione = -1;
    for (qsizetype i = catena.size() - 1; i >= 0 && sezione < 0; --i)
        if (kSezioniNominate.contains(catena.at(i).GetTag()))
            sezione = i;
    if (sezione < 0)
        return posto;
    posto += QStringLiteral(", ") + Sezioni::NomeSezione(catena.at(sezione).GetTag());
    // The choice's ancestor just below the section: an element of a list,
    // by its description or its place, else a group of fields by its name.
    if (sezione + 2 < catena.size()) {
        const XmlNode elemento = catena.at(sezione + 1);
        const QString descrizione = elemento.GetChildContent(kDescrizione).trimmed();
        int numero = 1;
        for (XmlNode f = elemento.PreviousSibling(); f; f = f.PreviousSibling())
            if (f.TagEquals(elemento.GetTag()))
                ++numero;
        bool altri = numero > 1;
        for (XmlNode f = elemento.NextSibling(); f && !altri; f = f.NextSibling())
            altri = f.TagEquals(elemento.GetTag());
        if (!descrizione.isEmpty())
            posto += QStringLiteral(", \"%1\"").arg(descrizione.left(40));
        else if (altri)
            posto += QStringLiteral(", elemento %1").arg(numero);
        else
            posto += QStringLiteral(", ") + Sezioni::NomeLeggibile(elemento.GetTag());
    }
    return posto;
}

} // namespace

void CompletaScelteZone(Progetto& p)
{
    ContestoApplicazione& c = p.Contesto();
    QStringList avvisi;
    // Read aside: the pages of the current zone are not touched.
    auto stato = std::make_unique<StatoZona>();
    auto acs = std::make_unique<PaginaACSQhw>();
    auto emissione = std::make_unique<PaginaEmissioneRegolazione>();
    const PagineLetturaZona pagine{*stato, *acs, *emissione};
    int zone = 0;
    PerOgniZona(c.DocZone, [&zone](const XmlNode&) { ++zone; });
    int lette = 0;
    PerOgniZona(c.DocZone, [&](const XmlNode& zona) {
        // Each zone its share of the open's bar.
        const mAvanzamento::TrattoAvanzamento tratto(lette * 1000 / zone, (lette + 1) * 1000 / zone);
        ++lette;
        stato->ResetForm();
        acs->ResetForm();
        emissione->ResetForm();
        const QString nome = zona.GetChildContent(kDescrizione);
        const bool climatizzata = mCalcolo::LeggiContenuto(zona, QStringLiteral("Dati_Generali"),
                                                           QStringLiteral("Zona_Climatizzata"))
                                  != QLatin1String("False");
        for (const SezioneZona s : RegistroSezioni::OrdineLetturaZona) {
            if (!climatizzata && RegistroSezioni::SoloZoneClimatizzate(s))
                continue;
            Sezioni::CompletamentoScelte completamento;
            QString messaggio;
            const bool letta = LeggiSezioneZona(s, zona, pagine, c.CodiceProcedura, &messaggio);
            avvisi << completamento.Applica([&nome](const XmlNode& scelta) { return PostoScelta(nome, scelta); });
            // A value no reader can take stops the calculation of this zone
            // too, shown or not, naming it.
            if (!letta && Sezioni::ValoriNonPresi(messaggio))
                mFileOp::SegnaSezioneNonLettaInZona(p, zona, static_cast<int>(s), messaggio);
        }
    });
    if (avvisi.isEmpty())
        return;
    constexpr qsizetype mostrati = 20;
    // Each choice says which of the two it was read by: the code, or the
    // description beside a code no entry has.
    QString testo = QStringLiteral("Alcune scelte del progetto hanno un codice e una descrizione che non indicano "
                                   "la stessa voce: ciascuna è letta come detto qui, e ora il codice e la "
                                   "descrizione sono quelli della voce letta: %1")
                        .arg(QStringList(avvisi.mid(0, mostrati)).join(QStringLiteral("; ")));
    if (avvisi.size() > mostrati)
        testo += QStringLiteral("; e altre %1").arg(avvisi.size() - mostrati);
    PostaMessaggio(p, testo + u'.', TipoMessaggio::Avviso);
}

namespace {

// A reader's sentence after the zone's name and a colon goes on in lower case.
QString DopoDuePunti(const QString& frase)
{
    return frase.isEmpty() ? frase : frase.at(0).toLower() + frase.mid(1);
}

} // namespace

bool LeggiZona(Progetto& p, const XmlNode& zona)
{
    bool letta = true;
    // The sections into the page states, then the pages shown again (a
    // long list filled row by row).
    std::optional<mAvanzamento::TrattoAvanzamento> tratto(std::in_place, 0, 500);
    // The current zone read again (the calculation's alignment does it) has
    // been told already.
    const bool diNuovo = !zona.isNull() && zona == p.ZonaConservata;
    ++p.LettureZona;
    p.UltimoInvolucro.reset();
    p.ZonaConservata = XmlNode();
    p.PartiConservate.clear();
    p.ZonaLetta = !zona.isNull();
    // Every page starts from its new-zone state, so a section the Zona lacks
    // never shows the previous zone's data.
    for (const SezioneZona s : RegistroSezioni::OrdineScritturaZona)
        if (const auto& azzera = p.Sezioni.Voce(s).Azzera)
            azzera();
    if (!zona.isNull()) {
        const bool climatizzata = mCalcolo::LeggiContenuto(zona, QStringLiteral("Dati_Generali"),
                                                           QStringLiteral("Zona_Climatizzata"))
                                  != QLatin1String("False");
        const QString nome = zona.GetChildContent(kDescrizione);
        QList<QPair<SezioneZona, QString>> nonLette;
        const int sezioni = int(std::size(RegistroSezioni::OrdineLetturaZona));
        int lette = 0;
        QList<SezioneZona> ridotte;
        for (const SezioneZona s : RegistroSezioni::OrdineLetturaZona) {
            // Each section its share, within which a long list tells its own.
            const mAvanzamento::TrattoAvanzamento tratto(lette * 1000 / sezioni, (lette + 1) * 1000 / sezioni);
            ++lette;
            if (!climatizzata && RegistroSezioni::SoloZoneClimatizzate(s))
                continue;
            const auto& leggi = p.Sezioni.Voce(s).Leggi;
            if (!leggi)
                continue;
            QString messaggio;
            if (!leggi(zona, &messaggio)) {
                if (!messaggio.isEmpty())
                    PostaMessaggio(p, QStringLiteral("Zona \"%1\": %2").arg(nome, DopoDuePunti(messaggio)),
                                   TipoMessaggio::Avviso);
                if (Sezioni::ElementiTralasciati(messaggio)) {
                    p.ElenchiRidotti << QStringLiteral("Zona \"%1\": %2").arg(nome, DopoDuePunti(messaggio));
                    ridotte << s;
                }
                // Elements the file lacks keep their defaults; a value the
                // page could not take leaves it holding another one.
                if (Sezioni::ValoriNonPresi(messaggio)) {
                    nonLette.append({s, messaggio});
                    letta = false;
                }
            }
        }
        // Recorded once every section is in its page: a later section may
        // fill a page that an earlier one writes.
        for (const auto& [s, messaggio] : nonLette)
            mFileOp::SegnaSezioneNonLetta(p, nome, static_cast<int>(s), true, messaggio);
        // A list cut at the limit is written as its page holds it: the save
        // asks about it. A section read in part keeps what its page does not
        // hold like any other, the value refused included: the calculation
        // asks about that one.
        QStringList rifiuti;
        for (const auto& [s, messaggio] : nonLette)
            rifiuti << messaggio;
        p.ZonaConservata = zona;
        ConservaValoriNonLetti(p, zona, ridotte, rifiuti, !diNuovo);
    }
    tratto.emplace(500, 1000);
    if (p.Shell)
        p.Shell->ZonaCaricata();
    return letta;
}

void AggiornaZoneNonClimatizzate(Progetto& p)
{
    QStringList elenco;
    PerOgniZona(p.Contesto().DocZone, [&](const XmlNode& z) {
        if (mCalcolo::LeggiContenuto(z, QStringLiteral("Dati_Generali"), QStringLiteral("Zona_Climatizzata"))
            == QLatin1String("False"))
            elenco << z.GetChildContent(kDescrizione);
    });
    if (elenco.isEmpty())
        elenco << QString();
    if (elenco == p.ElencoZoneNonClimatizzate)
        return;
    p.ElencoZoneNonClimatizzate = elenco;
    if (p.Shell)
        p.Shell->ZoneNonClimatizzateAggiornate(elenco);
}

const XmlNode& ZoneDaScrivere(Progetto& p)
{
    mZone::SalvaZonaCorrente(p);
    return ZoneScritte(p);
}

const XmlNode& ZoneScritte(Progetto& p)
{
    AssicuraDocZone(p);
    // The zone page writes a sub-unit only under procedure "2"; the zones not
    // shown since (or read from a file) follow the same rule.
    if (p.Contesto().CodiceProcedura != QLatin1String("2"))
        ModuloC::TogliSubalterniZone(p.Contesto().DocZone);
    return p.Contesto().DocZone;
}

bool ScriviZone(Progetto& p, const XmlNode& padre)
{
    ContestoApplicazione& c = p.Contesto();
    const XmlNode& zone = ZoneDaScrivere(p);
    // The project document built anew takes the zones themselves: a copy of
    // thousands of elements at every build (F9, save, merge) bought nothing,
    // since the calculation and the open leave DocZone in that document anyway.
    if (padre == c.DocProgetto && zone.GetParent().isNull() && padre.MoveChildTree(zone)) {
        // A handle found in the tree keeps the tree alive, as after an open.
        c.DocZone = padre.LastChild();
        return true;
    }
    padre.AddChildTree(zone);
    return true;
}

bool LeggiZone(Progetto& p, const XmlNode& radice, QString* messaggio)
{
    ContestoApplicazione& c = p.Contesto();
    const XmlNode zone = radice.GetChildWithTag(kZone);
    if (zone.isNull()) {
        c.DocZone = XmlNode::NuovoDocumento(kZone);
        c.DocZone.SetEncoding(QStringLiteral("ISO-8859-1"));
    } else {
        c.DocZone = zone;
    }

    // Zones are found by name: a zone without a name, or with the name of an
    // earlier zone, could never be reached, and storing into it would
    // overwrite the other one. It gets a free name instead.
    QStringList problemi;
    QSet<QString> nomi;
    PerOgniZona(c.DocZone, [&](const XmlNode& z) { nomi.insert(z.GetChildContent(kDescrizione)); });
    QSet<QString> visti;
    int posizione = 0;
    PerOgniZona(c.DocZone, [&](const XmlNode& z) {
        ++posizione;
        QString nome = z.GetChildContent(kDescrizione);
        // A name is one line: the zone selector, the pages and the printed
        // documents cannot show a line break or a tab, and writing would not
        // keep it as it was typed. Put on one line here, and told.
        if (std::any_of(nome.cbegin(), nome.cend(), [](QChar ch) { return ch.unicode() < 0x20; })) {
            QString riga = nome;
            for (QChar& ch : riga)
                if (ch.unicode() < 0x20)
                    ch = u' ';
            riga = riga.simplified();
            problemi << QStringLiteral("la descrizione della zona n. %1 contiene un a capo o una tabulazione, che una "
                                       "descrizione non può contenere: è stata scritta su una riga, \"%2\"")
                            .arg(posizione)
                            .arg(riga);
            z.UpdateChildContent(kDescrizione, riga);
            nomi.insert(riga);
            nome = riga;
        }
        if (!nome.trimmed().isEmpty() && !visti.contains(nome)) {
            visti.insert(nome);
            if (z.GetAttrValue(kId) != nome || !z.HasAttribute(kId))
                z.UpdateAttribute(kId, nome);
            return;
        }
        const QString base = nome.trimmed().isEmpty() ? QStringLiteral("Zona") : ModuloB::TogliSuffissoNumerico(nome);
        QString nuovo;
        for (int n = 2; n <= mZone::MassimoSuffisso + 1 && nuovo.isEmpty(); ++n) {
            const QString candidato = NomeConSuffisso(base, n);
            if (!nomi.contains(candidato))
                nuovo = candidato;
        }
        if (nuovo.isEmpty()) // every name taken: the position is unique
            nuovo = QStringLiteral("Zona n. %1").arg(posizione);
        nomi.insert(nuovo);
        visti.insert(nuovo);
        z.UpdateChildContent(kDescrizione, nuovo);
        z.UpdateAttribute(kId, nuovo);
        problemi << (nome.trimmed().isEmpty()
                         ? QStringLiteral("la zona n. %1 non ha una descrizione: è stata chiamata \"%2\"")
                               .arg(posizione)
                               .arg(nuovo)
                         : QStringLiteral("la zona n. %1 ha la stessa descrizione di un'altra zona (\"%2\"): è "
                                          "stata rinominata \"%3\"")
                               .arg(posizione)
                               .arg(nome, nuovo));
    });

    AggiornaZoneNonClimatizzate(p);
    {
        // Reading every zone aside weighs about as much as showing the first.
        const mAvanzamento::TrattoAvanzamento tratto(mAvanzamento::TrattoAvanzamento::DelResto{500});
        CompletaScelteZone(p);
    }
    CaricaListaZone(p);
    if (messaggio)
        *messaggio = problemi.isEmpty()
                         ? QString()
                         : QStringLiteral("Sezione \"Zone\" del progetto: %1.").arg(problemi.join(QStringLiteral("; ")));
    return problemi.isEmpty();
}

void CaricaListaZone(Progetto& p)
{
    RicaricaListaZone(p);
    if (p.ListaZone.isEmpty()) {
        p.ZonaCorrente.clear();
        mZone::AzzeraFormZona(p);
        NotificaSelettore(p);
        return;
    }
    p.ZonaCorrente = p.ListaZone.first();
    mZone::CambiaZona(p, p.ZonaCorrente, true);
}

bool ApplicaGeneratori(Progetto& p)
{
    const auto& applica = p.Sezioni.Voce(SezioneProgetto::Generatore).Applica;
    if (applica && !applica())
        return false;
    // The solar thermal plant is checked with the generation it feeds, so
    // that unchecked solar data never reach the calculation.
    const auto& solare = p.Sezioni.Voce(SezioneProgetto::SolareTermico).Applica;
    return solare ? solare() : true;
}

void RicaricaListaZone(Progetto& p)
{
    QStringList lista;
    PerOgniZona(p.Contesto().DocZone, [&](const XmlNode& z) { lista << z.GetChildContent(kDescrizione); });
    p.ListaZone = lista;
    NotificaSelettore(p);
}

} // namespace ModuloB

namespace mZone {

namespace {

// The copy holds the zone as it stands but for the envelope, which is the
// element `involucro` in the zone and is not compared: the same element the
// copy was taken with.
bool UgualeSalvoInvolucro(const XmlNode& copia, const XmlNode& zona, const XmlNode& involucro)
{
    if (!copia.TagEquals(zona.GetTag()) || copia.NumAttributes() != zona.NumAttributes())
        return false;
    for (int i = 0; i < zona.NumAttributes(); ++i)
        if (copia.GetAttributeName(i) != zona.GetAttributeName(i) || copia.GetAttributeValue(i) != zona.GetAttributeValue(i))
            return false;
    XmlNode a = copia.FirstChild(), b = zona.FirstChild();
    for (; a && b; a = a.NextSibling(), b = b.NextSibling()) {
        if (b == involucro ? !a.TagEquals(b.GetTag()) : !a.StessoContenuto(b))
            return false;
    }
    return !a && !b;
}

} // namespace

XmlNode ZonaCorrenteComeScritta(Progetto& p)
{
    const XmlNode zona = TrovaZonaPerNome(p.Contesto().DocZone, p.ZonaCorrente);
    if (!zona || !ModuloB::InvolucroComeScritto(p, zona))
        return {};
    // The copy of an earlier run serves while its envelope is the one written
    // (a new write drops it) and the other sections, written at every build,
    // hold the same. A copy that no longer matches the zone only makes the
    // zone read again: it is never taken for the pages' values.
    Progetto::InvolucroScritto& u = *p.UltimoInvolucro;
    if (!u.CopiaZona || !UgualeSalvoInvolucro(u.CopiaZona, zona, u.Sezione))
        u.CopiaZona = zona.Clone();
    return u.CopiaZona;
}

bool RileggiZonaCorrente(Progetto& p, const XmlNode& comeScritta)
{
    const XmlNode zona = TrovaZonaPerNome(p.Contesto().DocZone, p.ZonaCorrente);
    if (comeScritta && zona && zona.StessoContenuto(comeScritta)) {
        // Nothing read: the checks of a reload that would give the pages'
        // own values back.
        ModuloB::AggiornaZoneNonClimatizzate(p);
        return true;
    }
    return CambiaZona(p, p.ZonaCorrente, true);
}

} // namespace mZone
