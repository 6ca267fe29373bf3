// The range a numeric field accepts is a range the project file holds: the
// largest value a page takes, typed as a person types it, is saved, written
// into the project's section and read back unchanged; the next value up is
// refused on the page, with the field's message, and the saved entry stays
// as it was. A value the file cannot hold never reaches the entry.

#include "supporto_input.h"
#include "tests/tastiera.h"

#include "app/numeri.h"
#include "document/pagine/impianto_acs.h"
#include "document/pagine/pagina_zone_generale.h"
#include "document/file_progetto.h"
#include "document/pagine/pagina_apporti_termici.h"
#include "document/pagine/pagina_dati_climatici.h"
#include "document/progetto.h"
#include "document/sezioni/impianto_acs.h"
#include "document/sezioni/sezione_edificio.h"
#include "document/sezioni/sezione_ventilazione.h"
#include "input/ui/accumulo/frm_accumulo.h"
#include "input/ui/acs_distribuzione/frm_acs_distribuzione.h"
#include "input/ui/adiacenti/frm_edifici_adiacenti.h"
#include "input/ui/ambienti/frm_ambienti_non_climatizzati.h"
#include "input/ui/apporti/frm_apporti_termici.h"
#include "input/ui/capacita/frm_capacita_termica.h"
#include "input/ui/distribuzione/frm_distr_riscaldamento.h"
#include "input/ui/emissione/frm_emissione_regolazione.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/opaco/frm_involucro_opaco.h"
#include "input/ui/pavimenti/frm_pavimenti.h"
#include "input/ui/ponti_termici/frm_ponti_termici.h"
#include "input/ui/trasparente/frm_involucro_trasparente.h"
#include "input/ui/ventilazione/frm_ventilazione.h"
#include "input/ui/zone/frm_zone_generale.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "document/pagine/elaborati_attestati.h"
#include "document/pagine/elaborati_relazione.h"
#include "document/pagine/impianto_generatore.h"
#include "document/pagine/impianto_solare.h"
#include "document/pagine/pagina_generale.h"
#include "document/sezioni/elaborati_attestati.h"
#include "document/sezioni/elaborati_relazione.h"
#include "document/sezioni/impianto_generatore.h"
#include "document/sezioni/impianto_solare.h"
#include "document/sezioni/sezione_edificio.h"
#include "input/ui/attestati/frm_attestati.h"
#include "input/ui/generale/frm_general.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/pagina_metodo_generatore.h"
#include "input/ui/relazione/frm_lex10_generale.h"
#include "input/ui/solare/frm_st.h"
#include "xml/xml_node.h"

#include <QLabel>
#include <QTabWidget>

#include <cmath>
#include <functional>
#include <set>
#include <memory>

using namespace input_test;

namespace {

using tastiera::Digita;
using tastiera::Scegli;

// One page with one numeric field under test.
struct Pagina
{
    virtual ~Pagina() = default;
    virtual QWidget& Finestra() = 0;
    // The entry filled (the field under test left out), ready to save.
    virtual void Compila() = 0;
    virtual QLineEdit* Campo(const char* nome) = 0;
    virtual bool Salva() = 0;
    // The saved value of the field, and the same after the section has been
    // written into a project and read back into a fresh page state.
    virtual double Salvato(const char* nome) const = 0;
    virtual double Riletto(const char* nome) const = 0;
};

struct PaginaACS : Pagina
{
    explicit PaginaACS(ContestoProva& c, int calcoloPer) : per(calcoloPer), f(*c, stato)
    {
        f.resize(1300, 900);
    }
    QWidget& Finestra() override { return f; }
    void Compila() override
    {
        Digita(f.txtDescrizioneZVw, QStringLiteral("Voce"));
        Scegli(f.cboACSCalcoloPer, per);
        if (per == 0) {
            Digita(f.TxtACSSu, QStringLiteral("80"));
            Digita(f.txtNumUnita, QStringLiteral("1"));
        } else if (per == 1) {
            Scegli(f.cboACSTipoAttivita, 1);
            Digita(f.txtACSNumLetti, QStringLiteral("10"));
        } else {
            Digita(f.txtACSVw, QStringLiteral("100"));
        }
    }
    QLineEdit* Campo(const char* nome) override { return f.findChild<QLineEdit*>(QString::fromLatin1(nome)); }
    bool Salva() override { return f.PBSalva_Click(); }
    static double Valore(const DatiFabbisognoACS& d, const char* nome)
    {
        const QString n = QString::fromLatin1(nome);
        if (n == QLatin1String("TxtACSSu"))
            return d.SuperficieUtile;
        if (n == QLatin1String("txtNumUnita"))
            return d.NumeroUnita;
        if (n == QLatin1String("txtACSNumLetti"))
            return d.NumeroLetti;
        return d.Vw;
    }
    double Salvato(const char* nome) const override { return Valore(stato.Elementi.at(0), nome); }
    double Riletto(const char* nome) const override
    {
        const XmlNode zona = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
        PaginaZoneGenerale generale;
        SystemInfo::ScriviACSZona(zona, stato, generale);
        PaginaACSQhw riletta;
        PaginaZoneGenerale generale2;
        QString messaggio;
        EXPECT_TRUE(SystemInfo::LeggiACSZona(zona, riletta, generale2, &messaggio)) << messaggio.toStdString();
        EXPECT_TRUE(messaggio.isEmpty()) << messaggio.toStdString();
        return riletta.Elementi.empty() ? -1.0 : Valore(riletta.Elementi.at(0), nome);
    }

    int per;
    PaginaACSQhw stato;
    frmACSQhw f;
};

// Internal gains: the number of dwellings of an entry (the project file's
// reader takes 16 bits) and the floor area.
struct PaginaApporti : Pagina
{
    explicit PaginaApporti(ContestoProva& c) : progetto(*c), f(*c, progetto.Zona.ApportiTermici)
    {
        CollegaApportiTermici(progetto, f);
        mFileOp::NuovoProgetto(progetto);
        f.resize(1300, 900);
    }
    QWidget& Finestra() override { return f; }
    void Compila() override
    {
        Digita(f.txtDescrizione, QStringLiteral("Alloggi"));
        Scegli(f.cmbOrigineDati, 0);
        Scegli(f.cmbDestinazioneUso, 0);
        Digita(f.txtArea, QStringLiteral("100"));
    }
    QLineEdit* Campo(const char* nome) override { return f.findChild<QLineEdit*>(QString::fromLatin1(nome)); }
    bool Salva() override { return f.btnSalva_Click(); }
    static double Valore(const DatiApporto& d, const char* nome)
    {
        return QLatin1String(nome) == QLatin1String("txtArea") ? d.SuperficieUtileDiPavimento : d.NumeroUnita;
    }
    double Salvato(const char* nome) const override
    {
        return Valore(progetto.Zona.ApportiTermici.Elementi.at(0), nome);
    }
    double Riletto(const char* nome) const override
    {
        const XmlNode zona = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
        ApportiTermici::ScriviApporti(zona, progetto.Zona.ApportiTermici);
        PaginaApportiTermici riletta;
        QString messaggio;
        EXPECT_TRUE(ApportiTermici::LeggiApporti(zona, riletta, &messaggio)) << messaggio.toStdString();
        EXPECT_TRUE(messaggio.isEmpty()) << messaggio.toStdString();
        return riletta.Elementi.empty() ? -1.0 : Valore(riletta.Elementi.at(0), nome);
    }

    Progetto progetto;
    frmApportiTermici f;
};

// The climate page. Its site in the fixture tables, Pianura, has no latitude
// (so the typed one stays) and its reference locality, BOLOGNA, neither wind
// nor vapour pressure (so the speed and the vapour boxes are open); every
// origin is set to typing. The wind zone needs a locality with its wind: Milan.
struct PaginaClima : Pagina
{
    PaginaClima(ContestoProva& c, bool ventoDaTabella, bool conVapore)
        : tabella(ventoDaTabella), vapore(conVapore), f(*c, stato)
    {
        f.resize(1300, 900);
    }
    static void ScegliVoce(QComboBox* lista, const char* voce)
    {
        const int indice = lista->findText(QString::fromUtf8(voce));
        ASSERT_GE(indice, 0) << voce;
        Scegli(lista, indice);
    }
    QWidget& Finestra() override { return f; }
    void Compila() override
    {
        if (tabella) {
            ScegliVoce(f.cboRegione, "Lombardia");
            ScegliVoce(f.cboProvincia, "Milano");
            ScegliVoce(f.cboComune, "Milano");
        } else {
            ScegliVoce(f.cboRegione, "Emilia-Romagna");
            ScegliVoce(f.cboProvincia, "Bologna");
            ScegliVoce(f.cboComune, "Pianura");
            Digita(f.txtLatitudine, Locale(44.55, "0.00"));
            Scegli(f.cboZonaGeografica, 1);
        }
        Scegli(f.cmbOrigineAltezzaLivelloMare, 0);
        Digita(f.txtHslm, QStringLiteral("30"));
        Scegli(f.cmbOrigineGradiGiorno, 0);
        Digita(f.txtGradiGiorno, QStringLiteral("2300"));
        Scegli(f.cmbOrigineConduttivitaTerreno, 1);
        Digita(f.txtConduttivitaTerreno, QStringLiteral("2"));
        if (tabella) {
            Digita(f.txtZonaVento, QStringLiteral("1"));
            return;
        }
        Scegli(f.cboWindSpeed, 0);
        Digita(f.txtVelocitaVento, Locale(2.0, "0.00"));
        // Below saturation in every month of Bologna; left out (as they may
        // be) where the altitude under test would make them too much.
        if (vapore)
            for (CasellaNumerica* casella : f.txtPressioneVapore)
                Digita(casella, QStringLiteral("600"));
    }
    QLineEdit* Campo(const char* nome) override { return f.findChild<QLineEdit*>(QString::fromLatin1(nome)); }
    bool Salva() override { return f.btnSalva_Click(); }
    double Salvato(const char* nome) const override
    {
        const QString n = QString::fromLatin1(nome);
        if (n == QLatin1String("txtHslm"))
            return stato.Hslm.value_or(0.0);
        if (n == QLatin1String("txtLatitudine"))
            return stato.Latitudine;
        if (n == QLatin1String("txtGradiGiorno"))
            return stato.GradiGiorno;
        if (n == QLatin1String("txtConduttivitaTerreno"))
            return stato.ConduttivitaTerreno;
        if (n == QLatin1String("txtVelocitaVento"))
            return stato.VelocitaVento;
        if (n == QLatin1String("txtZonaVento"))
            return stato.ZonaVento.toDouble();
        if (n.startsWith(QLatin1String("txtPressioneVapore")))
            return stato.PressioneVaporeSito.at(std::size_t(n.mid(18).toInt() - 1));
        return -1.0;
    }
    // The section written into a project, read into a new page as an open
    // does: what its box shows.
    double Riletto(const char* nome) const override
    {
        const XmlNode progetto = XmlNode::NuovoDocumento(QStringLiteral("Progetto"));
        ModuloA::ScriviDatiClimatici(progetto, stato, f.Contesto().DocValoriClimatici);
        ContestoProva altro;
        PaginaDatiClimatici riletto;
        frmDatiClimatici aperta(*altro, riletto);
        QString messaggio;
        EXPECT_TRUE(ModuloA::LeggiDatiClimatici(progetto, riletto, (*altro).DocValoriClimatici, &messaggio))
            << messaggio.toStdString();
        aperta.LeggiStato();
        const auto* casella = aperta.findChild<CasellaNumerica*>(QString::fromLatin1(nome));
        return casella ? casella->RealNumber() : -1.0;
    }

    bool tabella;
    bool vapore;
    PaginaDatiClimatici stato;
    frmDatiClimatici f;
};

struct Caso
{
    const char* pagina;
    const char* campo;
    QString massimo;
    QString oltre;
    std::function<std::unique_ptr<Pagina>(ContestoProva&)> crea;
    // Typed instead of the maximum: a digit the file could not keep, which
    // the field does not take, so the maximum is what it shows.
    QString digitato = {};
};

} // namespace

TEST(IntervalliDeiCampi, IlMassimoAccettatoTornaUgualeDalFile)
{
    const auto apporti = [](ContestoProva& c) -> std::unique_ptr<Pagina> { return std::make_unique<PaginaApporti>(c); };
    const auto clima = [](bool ventoDaTabella, bool conVapore = false) {
        return [ventoDaTabella, conVapore](ContestoProva& c) -> std::unique_ptr<Pagina> {
            return std::make_unique<PaginaClima>(c, ventoDaTabella, conVapore);
        };
    };
    const auto acs = [](int per) {
        return [per](ContestoProva& c) -> std::unique_ptr<Pagina> { return std::make_unique<PaginaACS>(c, per); };
    };
    const Caso casi[] = {
        {"fabbisogno ACS, abitazioni", "TxtACSSu", QStringLiteral("99999"), QStringLiteral("100000"), acs(0)},
        {"fabbisogno ACS, abitazioni", "TxtACSSu", Locale(99998.99, "0.00"), Locale(99999.01, "0.00"), acs(0)},
        // The file holds the unit count in 16 bits.
        {"fabbisogno ACS, abitazioni", "txtNumUnita", QStringLiteral("32767"), QStringLiteral("32768"), acs(0)},
        {"fabbisogno ACS, abitazioni", "txtNumUnita", QStringLiteral("32767"), QStringLiteral("40000"), acs(0)},
        {"fabbisogno ACS, altri usi", "txtACSNumLetti", QStringLiteral("999999"), QStringLiteral("1000000"), acs(1)},
        {"fabbisogno ACS, manuale", "txtACSVw", QStringLiteral("9999999"), QStringLiteral("10000000"), acs(2)},
        // Four digits: the field takes no fifth one.
        {"apporti interni", "txtNumUnita", QStringLiteral("9999"), QString(), apporti},
        {"apporti interni", "txtArea", QStringLiteral("9999999"), QStringLiteral("10000000"), apporti},
        // Values kept in single precision are written with seven significant
        // digits: an eighth one is not taken, whether a decimal or not.
        {"fabbisogno ACS, abitazioni", "TxtACSSu", Locale(12345.67, "0.00"), QString(), acs(0),
         Locale(12345.67, "0.00") + QStringLiteral("8")},
        {"fabbisogno ACS, manuale", "txtACSVw", QStringLiteral("9999999"), QString(), acs(2),
         QStringLiteral("99999999")},
        {"fabbisogno ACS, manuale", "txtACSVw", Locale(1.234567, "0.000000"), QString(), acs(2),
         Locale(1.234567, "0.000000") + QStringLiteral("8")},
        {"apporti interni", "txtArea", Locale(12345.67, "0.00"), QString(), apporti,
         Locale(12345.67, "0.00") + QStringLiteral("9")},
        // Climate page.
        {"dati climatici", "txtHslm", QStringLiteral("9999"), QStringLiteral("10000"), clima(false)},
        {"dati climatici", "txtHslm", QStringLiteral("-9"), QStringLiteral("-10"), clima(false)},
        {"dati climatici", "txtLatitudine", QStringLiteral("90"), Locale(90.01, "0.00"), clima(false)},
        // As many decimals as the box takes come back from the file.
        {"dati climatici", "txtLatitudine", Locale(38.123456, "0.000000"), QString(), clima(false),
         Locale(38.123456, "0.000000") + QStringLiteral("7")},
        {"dati climatici", "txtGradiGiorno", QStringLiteral("9999"), QStringLiteral("10000"), clima(false)},
        {"dati climatici", "txtConduttivitaTerreno", Locale(999, "0.00"), Locale(999.01, "0.00"), clima(false)},
        // Kept with two decimals: 9.995 would be stored as 10.
        {"dati climatici", "txtVelocitaVento", Locale(9.99, "0.00"), Locale(9.995, "0.000"), clima(false)},
        {"dati climatici", "txtVelocitaVento", Locale(0.01, "0.00"), QStringLiteral("0"), clima(false)},
        {"dati climatici", "txtZonaVento", QStringLiteral("4"), QStringLiteral("5"), clima(true)},
        // July at Bologna: saturated air holds about 3130 Pa.
        {"dati climatici", "txtPressioneVapore7", QStringLiteral("3100"), QStringLiteral("3200"), clima(false, true)},
        {"dati climatici", "txtPressioneVapore1", QStringLiteral("1"), QStringLiteral("0"), clima(false, true)},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.pagina) + " / " + k.campo + " " + k.massimo.toStdString());
        ContestoProva c;
        std::unique_ptr<Pagina> p = k.crea(c);
        MostraAttiva(p->Finestra());
        AggiungiSeVuoto(p->Finestra());
        p->Compila();
        QLineEdit* campo = p->Campo(k.campo);
        ASSERT_NE(campo, nullptr);
        if (k.digitato.isEmpty()) {
            Digita(campo, k.massimo);
        } else {
            campo->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QTest::keyClicks(campo, k.digitato);
            EXPECT_EQ(campo->text(), k.massimo);
            QTest::keyClick(campo, Qt::Key_Tab);
            QApplication::processEvents();
        }
        c.messaggi.ClearReportlist();
        ASSERT_TRUE(p->Salva()) << c.messaggi.Testi(TipoMessaggio::Errore).join(u'\n').toStdString();
        const double massimo = mGlobalFunctions::LeggiNumeroLocale(k.massimo);
        EXPECT_FLOAT_EQ(float(p->Salvato(k.campo)), float(massimo));
        EXPECT_FLOAT_EQ(float(p->Riletto(k.campo)), float(massimo));
        // Read back to the very same number that was saved.
        EXPECT_EQ(float(p->Riletto(k.campo)), float(p->Salvato(k.campo)));

        if (k.oltre.isEmpty() && !k.digitato.isEmpty()) {
            p->Finestra().hide();
            continue;
        }
        if (k.oltre.isEmpty()) {
            // The field's length is its bound: a further digit is not taken.
            Digita(campo, k.massimo + QStringLiteral("9"));
            EXPECT_EQ(campo->text(), k.massimo);
            p->Finestra().hide();
            continue;
        }
        // One more: refused on leaving the field and at Save, the entry kept.
        c.messaggi.ClearReportlist();
        Digita(campo, k.oltre);
        EXPECT_FALSE(c.messaggi.Testi(TipoMessaggio::Errore).isEmpty());
        c.messaggi.ClearReportlist();
        EXPECT_FALSE(p->Salva());
        EXPECT_FALSE(c.messaggi.Testi(TipoMessaggio::Errore).isEmpty());
        EXPECT_FLOAT_EQ(float(p->Salvato(k.campo)), float(massimo));
        EXPECT_FLOAT_EQ(float(p->Riletto(k.campo)), float(massimo));
        p->Finestra().hide();
    }
}

// Every numeric box of the pages whose values are kept in single precision
// takes at most the seven significant digits the project file writes: typed
// into a visible box, or pasted into one that is hidden or disabled by the
// page's choices (a later choice shows it as it is).
TEST(IntervalliDeiCampi, OgniCasellaTieneLeCifreCheIlFileScrive)
{
    using Crea = std::function<std::unique_ptr<QWidget>(ContestoApplicazione&, Progetto&)>;
    struct PaginaSingola
    {
        const char* nome;
        Crea crea;
    };
    const PaginaSingola pagine[] = {
        {"zona, dati generali", [](ContestoApplicazione&, Progetto& p) { return std::make_unique<frmZoneGenerale>(p); }},
        {"ventilazione",
         [](ContestoApplicazione& c, Progetto& p) { return std::make_unique<frmVentilazione>(c, p.Zona.Ventilazione); }},
        {"apporti interni",
         [](ContestoApplicazione& c, Progetto& p) { return std::make_unique<frmApportiTermici>(c, p.Zona.ApportiTermici); }},
        {"involucro opaco",
         [](ContestoApplicazione& c, Progetto& p) { return std::make_unique<frmInvolucroOpaco>(c, p.Zona.InvolucroOpaco); }},
        {"involucro trasparente",
         [](ContestoApplicazione& c, Progetto& p) {
             return std::make_unique<frmInvolucroTrasparente>(c, p.Zona.InvolucroTrasparente);
         }},
        {"capacità termica",
         [](ContestoApplicazione& c, Progetto& p) { return std::make_unique<frmCapacitaTermica>(c, p.Zona.CapacitaTermica); }},
        {"ponti termici",
         [](ContestoApplicazione& c, Progetto& p) { return std::make_unique<frmPontiTermici>(c, p.Zona.PontiTermici); }},
        {"ambienti non climatizzati",
         [](ContestoApplicazione& c, Progetto& p) {
             return std::make_unique<frmAmbientiNonClimatizzati>(c, p.Zona.AmbientiNonClimatizzati);
         }},
        {"edifici adiacenti",
         [](ContestoApplicazione& c, Progetto& p) { return std::make_unique<frmEdificiAdiacenti>(c, p.Zona.EdificiAdiacenti); }},
        {"pavimenti", [](ContestoApplicazione& c, Progetto& p) { return std::make_unique<frmPavimenti>(c, p.Zona.Pavimenti); }},
        {"emissione e regolazione",
         [](ContestoApplicazione& c, Progetto& p) {
             return std::make_unique<frmEmissioneRegolazione>(c, p.Impianto.EmissioneRegolazione);
         }},
        {"fabbisogno ACS", [](ContestoApplicazione& c, Progetto& p) { return std::make_unique<frmACSQhw>(c, p.Impianto.ACSQhw); }},
        {"distribuzione riscaldamento",
         [](ContestoApplicazione& c, Progetto& p) {
             return std::make_unique<frmDistrRiscaldamento>(c, p.Impianto.DistrRiscaldamento);
         }},
        {"distribuzione ACS",
         [](ContestoApplicazione& c, Progetto& p) {
             return std::make_unique<frmACSDistribuzione>(c, p.Impianto.ACSDistribuzione);
         }},
        {"accumulo riscaldamento",
         [](ContestoApplicazione& c, Progetto& p) { return std::make_unique<frmAccumulo>(c, p.Impianto.RiscAccumulo); }},
        {"accumulo ACS",
         [](ContestoApplicazione& c, Progetto& p) { return std::make_unique<frmAccumulo>(c, p.Impianto.ACSAccumulo); }},
        {"appendice A", [](ContestoApplicazione& c, Progetto&) { return std::make_unique<frmAppendiceA>(c); }},
    };
    const QString otto = QStringLiteral("12345678");
    for (const PaginaSingola& pagina : pagine) {
        SCOPED_TRACE(pagina.nome);
        ContestoProva c;
        Progetto progetto(*c);
        mFileOp::NuovoProgetto(progetto);
        std::unique_ptr<QWidget> w = pagina.crea(*c, progetto);
        w->resize(1300, 900);
        MostraAttiva(*w);
        const QList<CasellaNumerica*> caselle = w->findChildren<CasellaNumerica*>();
        EXPECT_FALSE(caselle.isEmpty());
        for (CasellaNumerica* casella : caselle) {
            SCOPED_TRACE(casella->objectName().toStdString());
            if (casella->isReadOnly())
                continue;
            if (casella->isVisible() && casella->isEnabled()) {
                casella->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(casella, Qt::Key_Backspace);
                QTest::keyClicks(casella, otto);
            } else {
                casella->selectAll();
                casella->InserisciTesto(otto);
            }
            EXPECT_LE(CasellaNumerica::CifreSignificative(casella->text()), CifreSingolaPrecisione)
                << casella->text().toStdString();
        }
        w->hide();
    }
}

namespace {

// A page on its state, with the section that stores it: the fields go into
// the state as OK stores them, the state is written into a project file's
// text and read back into a fresh state, and a fresh page shows it.
struct Banco
{
    virtual ~Banco() = default;
    virtual QWidget& Finestra() = 0;
    // The saved state survives the file and a second OK on the reopened
    // page; false with what differs named in the failures.
    virtual void SalvaERiapri(const std::string& caso) = 0;
};

template <class Stato, class PaginaUi>
struct BancoDi : Banco
{
    using Crea = std::function<std::unique_ptr<PaginaUi>(ContestoApplicazione&, Stato&)>;
    using Scrivi = std::function<void(const XmlNode&, const Stato&)>;
    using Leggi = std::function<bool(const XmlNode&, Stato&, QString*)>;

    BancoDi(ContestoProva& c, Stato iniziale, Crea crea, Scrivi scrivi, Leggi leggi,
            std::function<void(PaginaUi&)> memorizza)
        : contesto(c), stato(std::move(iniziale)), crea_(std::move(crea)), scrivi_(std::move(scrivi)),
          leggi_(std::move(leggi)), memorizza_(std::move(memorizza))
    {
        // A page starts from its blank state: the state given is shown after.
        const Stato dato = stato;
        pagina = crea_(*c, stato);
        stato = dato;
        pagina->LeggiStato();
        pagina->resize(1300, 1000);
    }
    QWidget& Finestra() override { return *pagina; }
    void SalvaERiapri(const std::string& caso) override
    {
        memorizza_(*pagina);
        const Stato salvato = stato;
        const QString scritto = Testo(salvato);
        const XmlNode file = XmlNode::NuovoDocumento();
        ASSERT_TRUE(file.LoadXml(scritto)) << caso;
        Stato riletto = stato;
        QString messaggio;
        EXPECT_TRUE(leggi_(file.GetRoot(), riletto, &messaggio)) << caso << ": " << messaggio.toStdString();
        EXPECT_TRUE(messaggio.isEmpty()) << caso << ": " << messaggio.toStdString();
        // What is read back is written again as it was.
        EXPECT_TRUE(Testo(riletto) == scritto) << caso << ": changed by the project file" << Differenze(salvato, riletto);
        // Reopened and confirmed again without an edit: one reopened page for
        // the cases, as the program's window reads each project it opens into
        // the pages it holds.
        if (!riaperta_) {
            statoRiaperto_ = riletto;
            riaperta_ = crea_(*contesto, statoRiaperto_);
        }
        statoRiaperto_ = riletto;
        riaperta_->LeggiStato();
        memorizza_(*riaperta_);
        EXPECT_TRUE(Testo(statoRiaperto_) == scritto) << caso << ": changed by OK on the reopened page"
                                                    << Differenze(salvato, statoRiaperto_);
    }
    QString Testo(const Stato& s) const
    {
        const XmlNode p = XmlNode::NuovoDocumento(QStringLiteral("Progetto"));
        scrivi_(p, s);
        return p.GetXml();
    }
    // The lines of the two states' sections that differ.
    std::string Differenze(const Stato& a, const Stato& b) const
    {
        const auto righe = [this](const Stato& s) {
            const XmlNode p = XmlNode::NuovoDocumento(QStringLiteral("Progetto"));
            scrivi_(p, s);
            return p.GetXml().split(u'\n');
        };
        const QStringList ra = righe(a), rb = righe(b);
        std::string d;
        for (qsizetype i = 0; i < std::max(ra.size(), rb.size()); ++i) {
            const QString x = i < ra.size() ? ra.at(i).trimmed() : QString();
            const QString y = i < rb.size() ? rb.at(i).trimmed() : QString();
            if (x != y)
                d += "\n  saved: " + x.toStdString() + "\n  read:  " + y.toStdString();
        }
        return d;
    }

    ContestoProva& contesto;
    Stato stato;
    std::unique_ptr<PaginaUi> pagina;
    Crea crea_;
    Scrivi scrivi_;
    Leggi leggi_;
    std::function<void(PaginaUi&)> memorizza_;
    Stato statoRiaperto_;
    std::unique_ptr<PaginaUi> riaperta_;
};

// The keys typed into a box, one by one from an empty box (the box refuses
// what it cannot take): the largest number, and the most digits around a
// decimal separator.
QList<QString> Candidati(const CasellaNumerica& casella)
{
    QList<QString> candidati{QString(12, u'9')};
    if (casella.Filtro().AllowDecimal()) {
        const QChar virgola = SimboliLocale::Correnti().decimale;
        candidati << QStringLiteral("1") + virgola + QStringLiteral("23456789012")
                  << QStringLiteral("0") + virgola + QStringLiteral("123456789012");
    }
    return candidati;
}

// The box's name, or its caption when it has none.
QString NomeDi(const QWidget* casella)
{
    if (!casella->objectName().isEmpty())
        return casella->objectName();
    for (const QLabel* l : casella->window()->findChildren<QLabel*>()) {
        const QWidget* amico = l->buddy();
        if (amico && (amico == casella || amico->isAncestorOf(casella)))
            return l->text();
    }
    return QStringLiteral("?");
}

std::unique_ptr<Banco> Generatore(ContestoProva& c, int ruolo, int metodo,
                                  const std::function<void(PaginaGeneratore&)>& varia = {})
{
    StatoGeneratori iniziale;
    iniziale.GeneratoreACSDedicato = ruolo == frmGeneratore::RuoloACS;
    iniziale.Riscaldamento.MetodoCalcolo = metodo;
    iniziale.ACS.MetodoCalcolo = metodo;
    if (varia)
        varia(ruolo == frmGeneratore::RuoloACS ? iniziale.ACS : iniziale.Riscaldamento);
    return std::make_unique<BancoDi<StatoGeneratori, frmGeneratore>>(
        c, iniziale,
        [ruolo](ContestoApplicazione& ctx, StatoGeneratori& s) { return std::make_unique<frmGeneratore>(ctx, s, ruolo); },
        [](const XmlNode& p, const StatoGeneratori& s) { XMLGeneratore::ScriviGeneratore(p, s); },
        [](const XmlNode& p, StatoGeneratori& s, QString* m) { return XMLGeneratore::LeggiGeneratore(p, s, m); },
        [](frmGeneratore& f) { f.ScriviStato(); });
}

} // namespace

// Every number box of the generator, solar, general and report pages: the
// most it takes, typed as a person types it and left with Tab, is either
// refused on leaving the field or stored, written into the project file and
// read back unchanged, and stays so when the reopened page is confirmed.
TEST(IntervalliDeiCampi, OgniCasellaTornaUgualeDalProgetto)
{
    struct Pagina
    {
        std::string nome;
        std::function<std::unique_ptr<Banco>(ContestoProva&)> crea;
    };
    std::vector<Pagina> pagine;
    const char* metodi[] = {"rendimenti precalcolati", "direttiva 92/42", "analitico", "pompa di calore"};
    for (int metodo = 0; metodo < frmGeneratore::NumeroMetodi; ++metodo)
        for (int ruolo : {frmGeneratore::RuoloRiscaldamento, frmGeneratore::RuoloACS})
            pagine.push_back({std::string("generatore ") + (ruolo == frmGeneratore::RuoloACS ? "ACS, " : "riscaldamento, ")
                                  + metodi[metodo],
                              [ruolo, metodo](ContestoProva& c) { return Generatore(c, ruolo, metodo); }});
    // The analytic method's boxes that its choices show: a modular condensing
    // boiler with its test data and auxiliaries typed in, its load factors given.
    pagine.push_back({"generatore riscaldamento, analitico, modulare a condensazione", [](ContestoProva& c) {
                          return Generatore(c, frmGeneratore::RuoloRiscaldamento, 2, [](PaginaGeneratore& g) {
                              g.Analitico.TipoGeneratore = 2;
                              g.Analitico.OrigineDati = 0;
                              g.Analitico.Condensazione = true;
                              g.Analitico.OrigineDatiEnergiaAusiliaria = 0;
                              g.Analitico.FattoreCaricoImpostato = true;
                              g.Analitico.FattoriCarico.fill(0.5);
                          });
                      }});
    pagine.push_back({"dati generali", [](ContestoProva& c) -> std::unique_ptr<Banco> {
                          return std::make_unique<BancoDi<PaginaGenerale, frmGeneral>>(
                              c, PaginaGenerale{},
                              [](ContestoApplicazione& ctx, PaginaGenerale& s) { return std::make_unique<frmGeneral>(ctx, s); },
                              [](const XmlNode& p, const PaginaGenerale& s) { ModuloA::ScriviEdificio(p, s); },
                              [](const XmlNode& p, PaginaGenerale& s, QString* m) { return ModuloA::LeggiEdificio(p, s, m); },
                              [](frmGeneral& f) { f.ScriviStato(); });
                      }});
    struct Solare
    {
        PaginaSolareTermico pagina;
        PaginaAccumulo accumulo{PaginaAccumulo::Ambito::Solare};
        bool operator==(const Solare&) const = default;
    };
    // A solar plant with its monthly energies given, its storage ticked.
    const auto impiantoSolare = [](int origine) {
        Solare s;
        s.pagina.Utilizzo = 0;
        s.pagina.OrigineDati = origine;
        s.pagina.Qsolout.fill(100.0);
        s.pagina.AccumuloAcqua = true;
        return s;
    };
    const auto solare = [impiantoSolare](ContestoProva& c, int origine) -> std::unique_ptr<Banco> {
        Solare s = impiantoSolare(origine);
        return std::make_unique<BancoDi<Solare, frmST>>(
            c, s,
            [](ContestoApplicazione& ctx, Solare& st) { return std::unique_ptr<frmST>(CreaPaginaSolareTermico(ctx, st.pagina)); },
            [](const XmlNode& p, const Solare& st) { SolareTermico::xml_write_ST(p, st.pagina, st.accumulo); },
            [](const XmlNode& p, Solare& st, QString* m) {
                return SolareTermico::xml_read_ST(p, st.pagina, st.accumulo, m);
            },
            [](frmST& f) { f.ScriviStato(); });
    };
    pagine.push_back({"solare termico, valori mensili", [solare](ContestoProva& c) { return solare(c, 0); }});
    pagine.push_back({"solare termico, appendice C", [solare](ContestoProva& c) { return solare(c, 1); }});
    // Appendix C with a collector, its loop, an auxiliary heater and pumps.
    pagine.push_back({"solare termico, appendice C, collettore", [impiantoSolare](ContestoProva& c) -> std::unique_ptr<Banco> {
                          Solare s = impiantoSolare(1);
                          s.pagina.TipologiaCollettore = 0;
                          s.pagina.Nloop = 0;
                          s.pagina.Uloop = 0;
                          s.pagina.IAM = 0;
                          s.pagina.RiscaldatoreAusiliario = true;
                          s.pagina.Integrazione = 0;
                          s.pagina.CircolazioneForzata = true;
                          s.pagina.PotenzaAusiliari = 0;
                          return std::make_unique<BancoDi<Solare, frmST>>(
                              c, s,
                              [](ContestoApplicazione& ctx, Solare& st) {
                                  return std::unique_ptr<frmST>(CreaPaginaSolareTermico(ctx, st.pagina));
                              },
                              [](const XmlNode& p, const Solare& st) {
                                  SolareTermico::xml_write_ST(p, st.pagina, st.accumulo);
                              },
                              [](const XmlNode& p, Solare& st, QString* m) {
                                  return SolareTermico::xml_read_ST(p, st.pagina, st.accumulo, m);
                              },
                              [](frmST& f) { f.ScriviStato(); });
                      }});
    pagine.push_back({"accumulo solare", [impiantoSolare](ContestoProva& c) -> std::unique_ptr<Banco> {
                          Solare s = impiantoSolare(0);
                          return std::make_unique<BancoDi<Solare, frmAccumulo>>(
                              c, s,
                              [](ContestoApplicazione& ctx, Solare& st) { return std::unique_ptr<frmAccumulo>(CreaPaginaAccumulo(ctx, st.accumulo)); },
                              [](const XmlNode& p, const Solare& st) {
                                  SolareTermico::xml_write_ST(p, st.pagina, st.accumulo);
                              },
                              [](const XmlNode& p, Solare& st, QString* m) {
                                  return SolareTermico::xml_read_ST(p, st.pagina, st.accumulo, m);
                              },
                              [](frmAccumulo& f) { f.ScriviStato(); });
                      }});
    pagine.push_back({"attestato", [](ContestoProva& c) -> std::unique_ptr<Banco> {
                          static QString soggetto = QStringLiteral("Edificio");
                          return std::make_unique<BancoDi<PaginaAttestati, frmAttestati>>(
                              c, PaginaAttestati{},
                              [](ContestoApplicazione& ctx, PaginaAttestati& s) {
                                  // The building marked for certification: the page is enabled.
                                  auto f = std::make_unique<frmAttestati>(ctx, s, soggetto);
                                  f->GalleryClickAttestati(soggetto, true);
                                  return f;
                              },
                              [](const XmlNode& p, const PaginaAttestati& s) {
                                  SystemInfo::ScriviAttestato(p, QStringLiteral("Impianto"), QString(), s);
                              },
                              [](const XmlNode& p, PaginaAttestati& s, QString* m) {
                                  return SystemInfo::LeggiAttestato(p, QStringLiteral("Impianto"), QString(), s, m);
                              },
                              [](frmAttestati& f) { f.ScriviStato(); });
                      }});
    pagine.push_back({"relazione, dati generali", [](ContestoProva& c) -> std::unique_ptr<Banco> {
                          // The report reads an empty number as 0: the three are given.
                          PaginaLex10Generale r;
                          r.txtTempEst = QStringLiteral("-5");
                          r.txtTempInt = QStringLiteral("20");
                          r.txtUmidita = QStringLiteral("65");
                          return std::make_unique<BancoDi<PaginaLex10Generale, frmLex10Generale>>(
                              c, r,
                              [](ContestoApplicazione& ctx, PaginaLex10Generale& s) { return std::make_unique<frmLex10Generale>(ctx, s); },
                              [](const XmlNode& p, const PaginaLex10Generale& s) { SystemInfo::ScriviRelazioneGenerale(p, s); },
                              [](const XmlNode& p, PaginaLex10Generale& s, QString* m) {
                                  return SystemInfo::LeggiRelazioneGenerale(p, s, m);
                              },
                              [](frmLex10Generale& f) { f.ScriviStato(); });
                      }});

    for (const Pagina& pagina : pagine) {
        SCOPED_TRACE(pagina.nome);
        ContestoProva c;
        std::unique_ptr<Banco> banco = pagina.crea(c);
        for (SezioneComprimibile* sezione : banco->Finestra().findChildren<SezioneComprimibile*>())
            sezione->ImpostaCompressa(false);
        MostraAttiva(banco->Finestra());
        int provate = 0;
        // The boxes of every tab, each tab shown in turn.
        const QList<QTabWidget*> schede = banco->Finestra().findChildren<QTabWidget*>();
        int passate = 1;
        for (const QTabWidget* t : schede)
            passate = std::max(passate, int(t->count()));
        std::set<CasellaNumerica*> provati;
        for (int passata = 0; passata < passate; ++passata) {
        for (QTabWidget* t : schede)
            t->setCurrentIndex(std::min(passata, int(t->count()) - 1));
        QApplication::processEvents();
        for (CasellaNumerica* casella : banco->Finestra().findChildren<CasellaNumerica*>()) {
            if (!casella->isVisible() || !casella->isEnabled() || casella->isReadOnly() || provati.count(casella))
                continue;
            provati.insert(casella);
            ++provate;
            const QString originale = casella->text();
            for (const QString& tasti : Candidati(*casella)) {
                casella->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(casella, Qt::Key_Backspace);
                for (const QChar t : tasti)
                    QTest::keyClicks(casella, QString(t));
                const QString digitato = casella->text();
                const std::string caso = NomeDi(casella).toStdString() + " \"" + digitato.toStdString() + "\"";
                c.messaggi.ClearReportlist();
                QTest::keyClick(casella, Qt::Key_Tab);
                QApplication::processEvents();
                if (c.messaggi.Testi(TipoMessaggio::Errore).isEmpty()) {
                    // Taken: the box shows what was typed, at most rounded to
                    // the decimals the page shows, and that is stored.
                    const QString preso = casella->text();
                    const qsizetype virgola = preso.indexOf(SimboliLocale::Correnti().decimale);
                    const int decimali = virgola < 0 ? 0 : int(preso.size() - virgola - 1);
                    EXPECT_LE(std::abs(casella->RealNumber() - mGlobalFunctions::LeggiNumeroLocale(digitato)),
                              0.5 * std::pow(10.0, -decimali) * (1 + 1e-9))
                        << caso << " shown as " << preso.toStdString();
                    banco->SalvaERiapri(caso);
                }
                casella->setText(originale);
            }
        }
        }
        EXPECT_GT(provate, 0);
        banco->Finestra().hide();
    }
}
