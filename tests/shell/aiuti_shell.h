#pragma once
// Shared by the shell tests: one QApplication for the whole test program
// (offscreen), a temporary home with its own settings file and user
// folders, and the main window started on it with the user standing in
// through the dialog and file-dialog hooks.

#include "app/contesto_applicazione.h"
#include "app/liste_zona.h"
#include "document/pagine/impianto_generatore.h"
#include "document/pagine/pagina_apporti_termici.h"
#include "document/pagine/pagina_capacita_termica.h"
#include "document/pagine/pagina_zone_generale.h"
#include "document/pagine/pagina_ventilazione.h"
#include "document/pagine/ventilazione_calcoli.h"
#include "document/sezioni/impianto_generatore.h"
#include "document/sezioni/sezione_involucro.h"
#include "document/sezioni/sezioni_comuni.h"
#include "document/sezioni/sezione_ventilazione.h"
#include "engine/driver/controllo_calcolo.h"
#include "input/ui/pagina_input.h"
#include "input/ui/pannello_attivita.h"
#include "shell/ui/avvio_programma.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/frm_msg.h"
#include "xml/percorsi_xml.h"
#include "xml/xml_node.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace shell_test {

inline QApplication& Applicazione()
{
    static int argc = 1;
    static char nome[] = "test_shell";
    static char* argv[] = {nome, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        QApplication::setOrganizationName(QStringLiteral("VorlanTest"));
        QApplication::setApplicationName(QStringLiteral("BRX4700Test"));
        return a;
    }();
    return *app;
}

inline void ScriviFile(const QString& percorso, const QByteArray& contenuto)
{
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << percorso.toStdString();
    file.write(contenuto);
}

// The climate of a site in place of a saved project's, as the climate page
// would have built it from the tables (the tests' fixture).
inline void SostituisciClima(const XmlNode& progetto)
{
    const XmlNode clima = XmlNode::NuovoDocumento();
    ASSERT_TRUE(clima.LoadXmlFile(QStringLiteral(BRX_TEST_FIXTURES "/dati_climatici.xml")));
    const XmlNode vecchio = progetto.GetChildWithTag(QStringLiteral("Dati_Climatici"));
    ASSERT_FALSE(vecchio.isNull());
    for (int i = 0; i < progetto.GetNumChildren(); ++i)
        if (progetto.GetChild(i) == vecchio) {
            vecchio.RemoveFromTree();
            progetto.InsertChildTreeBefore(i, clima);
            return;
        }
}

// A project without a plant calculates its building steps only: the plant
// and index steps are left out while this lives. With conEnergiaUtile the
// useful-energy step stays in, for pages that feed it (emission).
struct SoloPassiEdificio
{
    mCalcolo::AgganciCalcolo completi = mCalcolo::AgganciRegistrati();
    explicit SoloPassiEdificio(bool conEnergiaUtile = false)
    {
        mCalcolo::AgganciCalcolo& a = mCalcolo::AgganciRegistrati();
        a.AcquaCaldaSanitaria = a.RecuperoPerditeAcs = a.FabbisognoTermico = a.Generazione = a.EnergiaPrimaria =
            a.IndiciPrestazione = {};
        if (!conEnergiaUtile)
            a.EnergiaTermicaUtileEffettiva = {};
        a.SoloPassiPresenti = true;
    }
    ~SoloPassiEdificio() { mCalcolo::AgganciRegistrati() = completi; }
    SoloPassiEdificio(const SoloPassiEdificio&) = delete;
    SoloPassiEdificio& operator=(const SoloPassiEdificio&) = delete;
};

// A new project's zones have no set-point, volume or useful area: the
// calculation refuses them. What the zone pages would hold once filled in.
inline void CompilaGeneratore(const XmlNode& progetto);

// The capacity, internal-gains and ventilation entries of a conditioned zone
// in the form the zone pages read them: an entry without a description,
// which the pages would drop (the zone then calculated without it), takes
// one and keeps its figures; a zone with none gets one (for ventilation the
// conventional air change of a dwelling on 200 m³).
inline void CompilaCapacitaApportiEVentilazione(const XmlNode& zona)
{
    const auto numero = [](const XmlNode& e, const char* tag, float predefinito) {
        const QString t = e.GetChildContent(QString::fromLatin1(tag));
        return t.isEmpty() ? predefinito : t.toFloat();
    };
    const auto vero = [](const XmlNode& e, const char* tag) {
        return e.GetChildContent(QString::fromLatin1(tag)) != u"False";
    };
    const auto daCompilare = [](const XmlNode& sezione) {
        for (XmlNode e = sezione ? sezione.FirstChild() : XmlNode(); e; e = e.NextSibling())
            if (!e.GetChildContent(QStringLiteral("Descrizione")).isEmpty())
                return false;
        return true;
    };
    XmlNode involucro = zona.GetChildWithTag(QStringLiteral("Involucro"));
    if (!involucro)
        involucro = zona.NewChild(QStringLiteral("Involucro"));
    const XmlNode capacita = involucro.GetChildWithTag(QStringLiteral("Capacita_Termica"));
    if (daCompilare(capacita)) {
        PaginaCapacitaTermica pagina;
        pagina.Elementi.clear();
        for (XmlNode e = capacita ? capacita.FirstChild() : XmlNode(); e; e = e.NextSibling()) {
            if (e.GetNumChildren() == 0)
                continue;
            DatiCapacitaTermica d;
            d.Descrizione = QStringLiteral("Strutture della zona");
            d.Origine_Dei_Dati = 1; // typed
            d.Lato = -1; // a side only for a project component, as the page leaves it
            d.Superficie = numero(e, "Superficie", 100.0f);
            d.Capacita = numero(e, "Capacita", 165.0f);
            d.Riscaldamento = vero(e, "Riscaldamento");
            d.Raffrescamento = vero(e, "Raffrescamento");
            pagina.Elementi.push_back(d);
        }
        if (pagina.Elementi.empty()) {
            DatiCapacitaTermica d;
            d.Descrizione = QStringLiteral("Strutture della zona");
            d.Origine_Dei_Dati = 1;
            d.Lato = -1;
            d.Superficie = 100.0f;
            d.Capacita = 165.0f;
            d.Riscaldamento = d.Raffrescamento = true;
            pagina.Elementi.push_back(d);
        }
        involucro.RemoveChild(QStringLiteral("Capacita_Termica"));
        Involucro::ScriviCapacitaTermica(involucro, pagina);
    }
    const XmlNode apporti = zona.GetChildWithTag(QStringLiteral("Apporti_Termici_Interni"));
    if (daCompilare(apporti)) {
        PaginaApportiTermici pagina;
        pagina.Elementi.clear();
        for (XmlNode e = apporti ? apporti.FirstChild() : XmlNode(); e; e = e.NextSibling()) {
            if (e.GetNumChildren() == 0)
                continue;
            DatiApporto d;
            d.OrigineDeiDati = QStringLiteral("1");
            d.Descrizione = QStringLiteral("Locali della zona");
            d.NumeroUnita = 1;
            d.SuperficieUtileDiPavimento = numero(e, "Superficie_Utile_Di_Pavimento", 100.0f);
            d.ApportiInterni = numero(e, "Apporti_Interni", 450.0f);
            d.Riscaldamento = vero(e, "Riscaldamento");
            d.Raffrescamento = vero(e, "Raffrescamento");
            pagina.Elementi.push_back(d);
        }
        if (pagina.Elementi.empty()) {
            DatiApporto d;
            d.OrigineDeiDati = QStringLiteral("1");
            d.Descrizione = QStringLiteral("Locali della zona");
            d.NumeroUnita = 1;
            d.SuperficieUtileDiPavimento = 100.0f;
            d.ApportiInterni = 450.0f;
            d.Riscaldamento = d.Raffrescamento = true;
            pagina.Elementi.push_back(d);
        }
        zona.RemoveChild(QStringLiteral("Apporti_Termici_Interni"));
        ApportiTermici::ScriviApporti(zona, pagina);
    }
    const XmlNode ventilazione = zona.GetChildWithTag(QStringLiteral("Ventilazione"));
    if (daCompilare(ventilazione)) {
        PaginaVentilazione pagina;
        pagina.Elementi.clear();
        // Natural air change of a dwelling at the conventional rate, on the
        // volume that gives the coefficient Hve,adj the entry held (1200 J/(m³K)
        // times the flow), else on 200 m³.
        const auto voce = [](float hveadj) {
            DatiZonaVentilazione d;
            PaginaVentilazione::AzzeraRecord(d);
            d.Descrizione = QStringLiteral("Ricambio d'aria della zona");
            d.DestinazioneUso = 0; // E.1 (1), a dwelling
            d.OrigineTassoRicambio = 0; // the conventional rate
            d.TipoVentilazione = 0; // natural
            d.TassoRicambioAria = mVentilazione::RicambioConvenzionale;
            d.Volume = hveadj > 0.0f ? hveadj * 3600.0f / (1200.0f * d.TassoRicambioAria) : 200.0f;
            float portata = 0.0f;
            mVentilazione::CalcolaPortataProgetto(d.DestinazioneUso, d.OrigineTassoRicambio, d.TipoVentilazione, d.Volume,
                                                  d.TassoRicambioAria, 0.0f, 0.0f, {}, portata);
            PaginaVentilazione::CalcolaPortate(d, portata);
            return d;
        };
        for (XmlNode e = ventilazione ? ventilazione.FirstChild() : XmlNode(); e; e = e.NextSibling()) {
            if (e.GetNumChildren() == 0)
                continue;
            DatiZonaVentilazione d = voce(numero(e, "Hveadj", -1.0f));
            d.Riscaldamento = vero(e, "Riscaldamento");
            d.Raffrescamento = vero(e, "Raffrescamento");
            pagina.Elementi.push_back(d);
        }
        if (pagina.Elementi.empty())
            pagina.Elementi.push_back(voce(-1.0f));
        zona.RemoveChild(QStringLiteral("Ventilazione"));
        Ventilazione::ScriviVentilazione(zona, pagina);
    }
}

inline void CompilaZone(const XmlNode& progetto)
{
    // The generator page refuses a blank generator as well.
    CompilaGeneratore(progetto);
    for (XmlNode zona = progetto.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); zona; zona = zona.NextSibling()) {
        const XmlNode dg = zona.GetChildWithTag(QStringLiteral("Dati_Generali"));
        mCalcolo::TrovaNodo(dg, QStringLiteral("Temperatura_Interna"), QStringLiteral("Riscaldamento"))
            .UpdateChildContent(QStringLiteral("Temperatura"), QStringLiteral("20"));
        mCalcolo::TrovaNodo(dg, QStringLiteral("Temperatura_Interna"), QStringLiteral("Raffrescamento"))
            .UpdateChildContent(QStringLiteral("Temperatura"), QStringLiteral("26"));
        if (dg.GetChildContent(QStringLiteral("Zona_Climatizzata")) == u"True") {
            // A finished zone names its use and where its set-points come
            // from: typed, as the two above.
            if (!dg.HasChildWithTag(QStringLiteral("Destinazione_Uso")))
                Sezioni::ScriviScelta(dg, QStringLiteral("Destinazione_Uso"), 0, ModuloB::ListaDestinazioniUso());
            const std::pair<const char*, const QStringList&> stagioni[] = {
                {"Riscaldamento", ListaOriginiTemperaturaInvernale()},
                {"Raffrescamento", ListaOriginiTemperaturaEstiva()}};
            for (const auto& [stagione, origini] : stagioni) {
                const XmlNode t = mCalcolo::TrovaNodo(dg, QStringLiteral("Temperatura_Interna"), QString::fromLatin1(stagione));
                if (!t.HasChildWithTag(QStringLiteral("Origine_Dei_Dati")))
                    Sezioni::ScriviScelta(t, QStringLiteral("Origine_Dei_Dati"), int(origini.indexOf(QStringLiteral("Inserimento manuale"))), origini);
            }
        }
        dg.UpdateChildContent(QStringLiteral("Classificazione"), QStringLiteral("True"));
        dg.UpdateChildContent(QStringLiteral("Volume_Lordo"), QStringLiteral("300"));
        const XmlNode su = dg.GetChildWithTag(QStringLiteral("Superficie_Utile"));
        su.GetChildWithTag(QStringLiteral("Origine_Dei_Dati")).UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("1"));
        su.UpdateChildContent(QStringLiteral("Valore"), QStringLiteral("100"));
        if (dg.GetChildContent(QStringLiteral("Zona_Climatizzata")) == u"True")
            CompilaCapacitaApportiEVentilazione(zona);
    }
    // The per-mille shares the zone page asks for when the indices are
    // apportioned by tables, left untyped: the building shared equally.
    std::vector<XmlNode> senzaQuota;
    int climatizzate = 0;
    for (XmlNode zona = progetto.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); zona; zona = zona.NextSibling()) {
        const XmlNode dg = zona.GetChildWithTag(QStringLiteral("Dati_Generali"));
        if (dg.GetChildContent(QStringLiteral("Zona_Climatizzata")) != u"True")
            continue;
        ++climatizzate;
        const XmlNode ipe = dg.GetChildWithTag(QStringLiteral("Indice_Prestazione_Energetica"));
        if (mCalcolo::LeggiContenuto(ipe, QStringLiteral("Modalita"), QStringLiteral("Codice")).trimmed() == u"2"
            && !(ipe.GetChildContent(QStringLiteral("Quota_Millesimale")).toDouble() > 0.0))
            senzaQuota.push_back(ipe);
    }
    for (const XmlNode& ipe : senzaQuota)
        ipe.UpdateChildContent(QStringLiteral("Quota_Millesimale"), QString::number(1000.0 / climatizzate, 'f', 2));
}

// The same in a saved project file, read and written back.
inline void SostituisciClimaNelFile(const QString& percorso)
{
    const XmlNode progetto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(progetto.LoadXmlFile(percorso));
    ASSERT_NO_FATAL_FAILURE(SostituisciClima(progetto));
    ASSERT_TRUE(progetto.SaveXml(percorso));
}

inline void CompilaZoneNelFile(const QString& percorso)
{
    const XmlNode progetto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(progetto.LoadXmlFile(percorso));
    CompilaZone(progetto);
    ASSERT_TRUE(progetto.SaveXml(percorso));
}

// F9 on the open project with the building steps only: its first message is the OK.
inline void CalcolaSoloEdificio(frmMain& f)
{
    SoloPassiEdificio soloEdificio;
    f.MSG().ClearReportlist();
    f.Ribbon().Azione(50008)->trigger();
    ASSERT_GE(f.MSG().NumeroRighe(), 1);
    EXPECT_EQ(f.MSG().TestoRiga(0), QStringLiteral("Controllo/Calcolo OK")) << f.MSG().TestoRiga(0).toStdString();
}

// A new project's heating generator (Directive 92/42, the default method) is
// blank: what its page would hold once filled in. A project that describes
// its generator keeps it.
inline void CompilaGeneratore(const XmlNode& progetto)
{
    const XmlNode riscaldamento = mCalcolo::TrovaNodo(progetto, QStringLiteral("Generatore"),
                                                      QStringLiteral("Riscaldamento"));
    const XmlNode vecchio = riscaldamento ? riscaldamento.GetChildWithTag(QStringLiteral("Calcolo_Direttiva")) : XmlNode();
    if (!vecchio || !vecchio.GetChildContent(QStringLiteral("Descrizione")).isEmpty())
        return;
    PaginaGeneratoreDirettiva d;
    d.Descrizione = QStringLiteral("Caldaia");
    d.TipoGeneratore = 0;
    d.TipoBruciatore = 1;
    d.Ubicazione = 2;
    d.Vettore.CambiaCombustibile(0);
    d.TemperatureAcqua.Azzera();
    d.TemperatureAcqua.Origine = 1;
    for (std::size_t m = 1; m <= 12; ++m) {
        d.TemperatureAcqua.TemperatureMandata[m] = 70.0f;
        d.TemperatureAcqua.TemperatureRitorno[m] = 50.0f;
    }
    d.PotenzaTermicaUtile = 24.0;
    d.PotenzaUtileIntermedia = 7.2;
    d.RendPotenzaNominale = 90.0;
    d.RendPotenzaIntermedia = 92.0;
    d.FrazionePerditeCaricoNullo = 0.75;
    d.PerditeCaricoNullo = 120.0;
    d.PotAuxPn = 80.0;
    d.PotAuxPint = 30.0;
    d.PotAuxPo = 15.0;
    vecchio.RemoveFromTree();
    XMLGeneratore::ScriviCalcoloDirettiva(d, riscaldamento);
}

inline QByteArray LeggiFile(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A temporary home: settings file, documents folder (user tables and
// projects below it), a data folder with the installed images.
class AmbienteShell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Applicazione();
        ASSERT_TRUE(casa_.isValid());
        QDir().mkpath(Documenti());
    }

    void TearDown() override
    {
        ChiudiSenzaDomande();
        programma_.reset();
    }

    QString Casa(const QString& relativo = QString()) const
    {
        return relativo.isEmpty() ? casa_.path() : casa_.filePath(relativo);
    }
    QString Documenti() const { return Casa(QStringLiteral("Documenti")); }
    QString FileImpostazioni() const { return Casa(QStringLiteral("impostazioni.ini")); }

    // The settings file as another run would see it.
    QString Impostazione(const QString& chiave) const
    {
        QSettings s(FileImpostazioni(), QSettings::IniFormat);
        return s.value(chiave).toString();
    }
    void ScriviImpostazione(const QString& chiave, const QString& valore)
    {
        QSettings s(FileImpostazioni(), QSettings::IniFormat);
        s.setValue(chiave, valore);
    }

    // Starts the program; the answers queued in Risposte stand in for the user
    // (an empty queue answers "Annulla").
    frmMain& Avvia(bool pagine = true)
    {
        OpzioniProgramma opzioni;
        opzioni.Pagine = pagine;
        opzioni.FileImpostazioni = FileImpostazioni();
        opzioni.Avvio.CartellaDati = QStringLiteral(BRX_DATA_DIR);
        opzioni.Avvio.CartellaDocumenti = Documenti();
        opzioni.Splash = false;
        opzioni.DopoRegistrazionePagine = DopoRegistrazionePagine;
        programma_ = std::make_unique<AvvioProgramma>(opzioni);
        EXPECT_TRUE(programma_->Avvia(Applicazione()));
        // Every calculation step is registered by the start.
        EXPECT_EQ(mCalcolo::PassiMancanti(mCalcolo::AgganciRegistrati()), QStringList());
        frmMain& f = *programma_->Finestra();
        f.TD().ImpostaRisponditore([this](const DomandaDialogo& d) {
            Domande.push_back(d);
            if (Risposte.empty())
                return DialogoAttivita::IdAnnulla;
            const qint16 r = Risposte.front();
            Risposte.pop_front();
            return r;
        });
        f.ChiediFileApertura = [this](const QString&, const QString&, const QString&) { return FileScelto; };
        f.ChiediFileSalvataggio = [this](const QString&, const QString&, const QString&) { return FileScelto; };
        return f;
    }

    // Closes the window dropping unsaved changes; true when it closed.
    bool ChiudiSenzaDomande()
    {
        if (!programma_ || !programma_->Finestra())
            return true;
        frmMain& f = *programma_->Finestra();
        f.ProgettoAperto().ProgettoModificato = false;
        for (auto a : {ArchivioUtente::Strutture, ArchivioUtente::MaterialiUtente, ArchivioUtente::Opzioni})
            f.SegnaArchivioModificato(a, false);
        // What the pages show unconfirmed is dropped too.
        const QScopedValueRollback<bool> senzaConferme(PaginaInput::RegolaSospesa, true);
        const bool chiusa = f.close();
        return chiusa;
    }

    // Closes the window and ends the program: what it leaves on the disk is
    // what the next start reads.
    void Chiudi()
    {
        EXPECT_TRUE(ChiudiSenzaDomande());
        programma_.reset();
    }

    // Closes and starts again on the same settings.
    frmMain& Riavvia(bool pagine = true)
    {
        Chiudi();
        return Avvia(pagine);
    }

    // "Salva con nome" answered with `scelto`: the project is no longer
    // modified and its file stands at `percorso`.
    void SalvaCome(frmMain& f, const QString& scelto, const QString& percorso)
    {
        FileScelto = scelto;
        f.EseguiComando(50004);
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
        ASSERT_TRUE(QFileInfo::exists(percorso));
    }

    frmMain& F() { return *programma_->Finestra(); }
    ContestoApplicazione& C() { return programma_->Contesto(); }

    std::deque<qint16> Risposte;
    // Runs at each start between the registration of the pages and the window.
    std::function<void()> DopoRegistrazionePagine;
    std::vector<DomandaDialogo> Domande;
    QString FileScelto;

private:
    QTemporaryDir casa_;
    std::unique_ptr<AvvioProgramma> programma_;
};

// "path = text" for every element and attribute below `nodo`; an element is
// named by its tag, its id and its place among the brothers with the same tag.
inline void Appiattisci(const XmlNode& nodo, const QString& percorso, QMap<QString, QString>& righe)
{
    QMap<QString, int> contatori;
    for (XmlNode f = nodo.FirstChild(); f; f = f.NextSibling()) {
        const QString tag = f.GetTag();
        const int n = ++contatori[tag];
        const QString id = f.GetAttrValue(QStringLiteral("id"));
        const QString nome = percorso + u'/' + tag
                             + (id.isEmpty() ? QStringLiteral("[%1]").arg(n) : QStringLiteral("[@id=%1]").arg(id));
        if (!f.FirstChild())
            righe[nome] = f.GetContent();
        for (int a = 0; a < f.NumAttributes(); ++a)
            righe[nome + QStringLiteral("/@") + f.GetAttributeName(a)] = f.GetAttributeValue(a);
        Appiattisci(f, nome, righe);
    }
}

// The user's gesture before typing a list page's first element: "Aggiungi",
// on each list whose panel shows no element (and so takes no keys).
inline void AggiungiSeVuoto(QWidget& pagina)
{
    for (PannelloAttivita* a : pagina.findChildren<PannelloAttivita*>())
        if (a->SenzaElemento() && a->Dettaglio() && !a->Dettaglio()->isEnabled())
            a->Clic(PannelloAttivita::Aggiungi);
}

} // namespace shell_test
