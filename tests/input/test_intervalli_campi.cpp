// The range a numeric field accepts is a range the project file holds: the
// largest value a page takes, typed as a person types it, is saved, written
// into the project's section and read back unchanged; the next value up is
// refused on the page, with the field's message, and the saved entry stays
// as it was. A value the file cannot hold never reaches the entry.

#include "supporto_input.h"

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
#include "input/ui/combo_scelta.h"
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "xml/xml_node.h"

#include <functional>
#include <memory>

using namespace input_test;

namespace {

// Typed over the field's text, key by key, then Tab.
void Digita(QLineEdit* casella, const QString& testo)
{
    casella->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(casella, Qt::Key_Backspace);
    QTest::keyClicks(casella, testo);
    QTest::keyClick(casella, Qt::Key_Tab);
    QApplication::processEvents();
}

void Scegli(QComboBox* lista, int indice)
{
    lista->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(lista, Qt::Key_Home);
    while (lista->currentIndex() < indice)
        QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Tab);
    QApplication::processEvents();
}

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
            return stato.Hslm;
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
