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
#include "document/progetto.h"
#include "document/sezioni/impianto_acs.h"
#include "document/sezioni/sezione_ventilazione.h"
#include "input/ui/apporti/frm_apporti_termici.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"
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
// reader takes 16 bits).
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
    double Salvato(const char*) const override { return progetto.Zona.ApportiTermici.Elementi.at(0).NumeroUnita; }
    double Riletto(const char*) const override
    {
        const XmlNode zona = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
        ApportiTermici::ScriviApporti(zona, progetto.Zona.ApportiTermici);
        PaginaApportiTermici riletta;
        QString messaggio;
        EXPECT_TRUE(ApportiTermici::LeggiApporti(zona, riletta, &messaggio)) << messaggio.toStdString();
        EXPECT_TRUE(messaggio.isEmpty()) << messaggio.toStdString();
        return riletta.Elementi.empty() ? -1.0 : riletta.Elementi.at(0).NumeroUnita;
    }

    Progetto progetto;
    frmApportiTermici f;
};

struct Caso
{
    const char* pagina;
    const char* campo;
    QString massimo;
    QString oltre;
    std::function<std::unique_ptr<Pagina>(ContestoProva&)> crea;
};

} // namespace

TEST(IntervalliDeiCampi, IlMassimoAccettatoTornaUgualeDalFile)
{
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
        {"apporti interni", "txtNumUnita", QStringLiteral("9999"), QString(),
         [](ContestoProva& c) -> std::unique_ptr<Pagina> { return std::make_unique<PaginaApporti>(c); }},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.pagina) + " / " + k.campo + " " + k.massimo.toStdString());
        ContestoProva c;
        std::unique_ptr<Pagina> p = k.crea(c);
        MostraAttiva(p->Finestra());
        p->Compila();
        QLineEdit* campo = p->Campo(k.campo);
        ASSERT_NE(campo, nullptr);
        Digita(campo, k.massimo);
        c.messaggi.ClearReportlist();
        ASSERT_TRUE(p->Salva()) << c.messaggi.Testi(TipoMessaggio::Errore).join(u'\n').toStdString();
        const double massimo = mGlobalFunctions::LeggiNumeroLocale(k.massimo);
        EXPECT_FLOAT_EQ(float(p->Salvato(k.campo)), float(massimo));
        EXPECT_FLOAT_EQ(float(p->Riletto(k.campo)), float(massimo));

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
