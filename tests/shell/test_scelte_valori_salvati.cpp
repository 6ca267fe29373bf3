// A project opened from its file: a choice or a tick whose reaction empties
// or replaces values stored in the file asks first, naming every one of
// them; "No" gives the page back as it was; after "Sì" the saved file loses
// only the values named. A tick taken away and set again gives back what it
// emptied. The stored values are put in through the pages and saved by the
// program; the project is then opened again as a user opens it, and the
// choices are made with the mouse and the keys.

#include "aiuti_progetto_completo.h"
#include "aiuti_scelte.h"

#include "app/numeri.h"
#include "app/simboli_locale.h"
#include "app/testi_numerici.h"
#include "input/ui/accumulo/frm_accumulo.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/circuito_primario/frm_acs_circuito_primario.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_direttiva.h"
#include "input/ui/generatori/pagina_metodo_generatore.h"
#include "input/ui/generatori/uc_temp_acqua.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/griglia_ostruzioni.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/opaco/frm_involucro_opaco.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/solare/frm_st.h"
#include "document/pagine/impianto_liste.h"
#include "input/ui/pagina_input.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/uc_calcolo_accumulo.h"
#include "input/ui/uc_calcolo_wpo.h"
#include "input/ui/zone/frm_zone_generale.h"
#include "shell/markup_dialogo.h"
#include "shell/ui/dialogo_attivita.h"
#include "tests/tastiera.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <cstring>
#include <functional>
#include <algorithm>

namespace {

using shell_test::AmbienteShell;
using tastiera::Digita;
using tastiera::Scegli;
using tastiera::Clicca;
using tastiera::ScegliDallElenco;

QString N(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

// A field the question names with its number, written in the table with "."
// ("Quota millesimale (1000.00)"): the question shows the number with the
// locale's decimal separator.
QString NominatoNelLocale(const char* nominato)
{
    static const QRegularExpression numero(QStringLiteral("\\((\\d+)\\.(\\d+)\\)$"));
    QString t = QString::fromUtf8(nominato);
    const QRegularExpressionMatch m = numero.match(t);
    if (m.hasMatch())
        t.replace(m.capturedStart(), m.capturedLength(),
                  u'(' + m.captured(1) + SimboliLocale::Correnti().decimale + m.captured(2) + u')');
    return t;
}

void Ok(PaginaInput& pagina)
{
    QPushButton* ok = pagina.crnPulsanti()->btnSalva;
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
}

// Everything the page shows that the user can set: each box's text, each
// list's entry, each tick.
QStringList Impronta(const QWidget* pagina)
{
    QStringList righe;
    for (const QLineEdit* c : pagina->findChildren<QLineEdit*>())
        righe << QStringLiteral("%1=%2").arg(c->objectName(), c->text());
    for (const QComboBox* l : pagina->findChildren<QComboBox*>())
        righe << QStringLiteral("%1=%2").arg(l->objectName()).arg(l->currentIndex());
    for (const QAbstractButton* b : pagina->findChildren<QAbstractButton*>())
        if (b->isCheckable())
            righe << QStringLiteral("%1=%2").arg(b->text()).arg(b->isChecked());
    for (const QGroupBox* g : pagina->findChildren<QGroupBox*>())
        if (g->isCheckable())
            righe << QStringLiteral("%1=%2").arg(g->title()).arg(g->isChecked());
    // In no order: a stack shown on another page and back raises its pages.
    righe.sort();
    return righe;
}

// What a box, list or tick holds.
QString Valore(const QWidget* w)
{
    if (const auto* c = qobject_cast<const QLineEdit*>(w))
        return c->text();
    if (const auto* l = qobject_cast<const QComboBox*>(w))
        return QString::number(l->currentIndex());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return QString::number(b->isChecked());
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return QString::number(g->isChecked());
    return {};
}

// The boxes, lists and ticks the user can set as the page stands (shown,
// enabled, not read-only) and what each holds.
std::vector<std::pair<QPointer<const QWidget>, QString>> ValoriDellUtente(const QWidget* pagina)
{
    std::vector<std::pair<QPointer<const QWidget>, QString>> valori;
    for (const QWidget* w : pagina->findChildren<QWidget*>()) {
        const auto* c = qobject_cast<const QLineEdit*>(w);
        const auto* b = qobject_cast<const QAbstractButton*>(w);
        const auto* g = qobject_cast<const QGroupBox*>(w);
        const bool campo = (c && !c->isReadOnly()) || qobject_cast<const QComboBox*>(w) || (b && b->isCheckable())
                           || (g && g->isCheckable());
        if (campo && w->isEnabled() && w->isVisibleTo(pagina))
            valori.emplace_back(w, Valore(w));
    }
    return valori;
}

// Those that hold another value now: name, then and now.
QStringList Differenze(const std::vector<std::pair<QPointer<const QWidget>, QString>>& prima)
{
    QStringList diverse;
    for (const auto& [w, v] : prima)
        if (w && Valore(w) != v)
            diverse << QStringLiteral("%1: %2 -> %3").arg(w->objectName(), v, Valore(w));
    return diverse;
}

struct Caso
{
    const char* nome;
    const char* pagina;
    // Stores the values on the page of the project first opened (the page
    // shown, the values typed, OK).
    std::function<void(PaginaInput&)> compila;
    // The user's choice on the page of the project opened again.
    std::function<void(PaginaInput&)> scelta;
    // What the question names: the fields and the values they hold.
    std::vector<const char*> nominati;
    // The elements of the file that hold the values named (and the tick
    // itself): each loses its value with "Sì".
    std::vector<const char*> persi;
    // True when nothing else in the file may change: the section stays in
    // the file, only the values named leave it (and those in `anche`).
    bool soloPersi = false;
    // The choice itself, and what the new choice writes where nothing was.
    std::vector<const char*> anche = {};
    // What the user does after "Sì" before OK: the fields the question
    // named as emptied chosen again where the page cannot do without them.
    std::function<void(PaginaInput&)> dopo = {};
    // The element the choice is made on, shown first (a list page).
    std::function<void(PaginaInput&)> mostra = {};
    // A tick: set again after "Sì", before OK, it gives back every value
    // it took, and taken away again it asks the same.
    bool spunta = false;
};

template <typename T>
T& Come(PaginaInput& p)
{
    return *qobject_cast<T*>(&p);
}

class SceltePaginaSalvata : public AmbienteShell
{
protected:
    static std::vector<Caso> Casi();
    // The project with every case's values stored, at `percorso`.
    void PreparaFile(const QString& percorso);
    PaginaInput& Pagina(frmMain& f, const char* nome)
    {
        auto* p = qobject_cast<PaginaInput*>(f.Form(QString::fromLatin1(nome)));
        EXPECT_NE(p, nullptr) << nome;
        p->SetCurrentTabitem();
        QApplication::processEvents();
        return *p;
    }
};

std::vector<Caso> SceltePaginaSalvata::Casi()
{
    return {
        {"scaldaacqua autonomi tolti", "frmACSQhw",
         [](PaginaInput& p) {
             auto& q = Come<frmACSQhw>(p);
             if (!q.chkGeneratore->isChecked())
                 Clicca(q.chkGeneratore);
             Scegli(q.cboOrigineDatiGn, 0);
             Scegli(q.cboTipoApparecchio, 1);
             Ok(p);
         },
         [](PaginaInput& p) { Clicca(Come<frmACSQhw>(p).chkGeneratore); },
         {"Origine dei dati (UNI/TS 11300-2:2008  6.9.6 - 3 Prospetto 31)",
          "Tipo di apparecchio (Generatore a gas ad accumulo per sola produzione di acqua calda sanitaria)"},
         {"Generatore_ACS_Presente", "Generatore_ACS[1]/Origine_Dei_Dati", "Generatore_ACS[1]/Tipo_Apparecchio"},
         true,
         // The version list of that kind of heater is empty: its code is
         // written as the first entry while the heater is there.
         {"Generatore_ACS[1]/Versione_Generatore"},
         {},
         {},
         true},
        {"accumulo dell'acqua calda tolto", "frmACSAccumulo",
         [](PaginaInput& p) {
             auto& q = Come<frmAccumulo>(p);
             if (!q.fraAccumulo->isChecked())
                 Clicca(q.fraAccumulo);
             Scegli(q.cboOrigineDati, 1);
             Digita(q.txtQls, N(120));
             Ok(p);
         },
         [](PaginaInput& p) { Clicca(Come<frmAccumulo>(p).fraAccumulo); },
         {"Perdite di accumulo orarie [Wh] (120)", "Origine dei dati (Inserimento manuale)"},
         // An unticked tank is written empty: its loss data leave the file whole.
         {"Accumulo_SiNo", "Perdite_Orarie_Accumulo"},
         true,
         {"Acqua_Calda_Sanitaria[1]/Accumulo[1]/Perdite_Accumulo"},
         {},
         {},
         true},
        {"accumulo del riscaldamento tolto, perdite calcolate", "frmRiscAccumulo",
         [](PaginaInput& p) {
             auto& q = Come<frmAccumulo>(p);
             if (!q.fraAccumulo->isChecked())
                 Clicca(q.fraAccumulo);
             Scegli(q.cboOrigineDati, 0);
             ucCalcoloAccumulo& u = *q.UcCalcoloAccumulo;
             // The loss coefficient by the formula: what a new tank shows.
             Scegli(u.cboOrigineDati, 0);
             Digita(u.txtSupEsterna, N(1.8));
             Digita(u.txtSpessoreIso, N(0.05));
             Digita(u.txtConduttivita, N(0.04));
             Digita(u.txtTempMedia, N(55));
             Digita(u.txtTempAmbiente, N(18));
             Ok(p);
         },
         [](PaginaInput& p) { Clicca(Come<frmAccumulo>(p).fraAccumulo); },
         {"Origine dei dati (UNI/TS 11300-2:2008 6.9.3 formula 32)",
          "Origine dei dati (UNI/TS 11300-2:2008  6.9.3 formula 31)", "Superficie esterna dell'accumulo [m²] (1.8)",
          "Spessore dello strato isolante [m] (0.05)", "Conduttività dello strato isolante [W/(m· K)] (0.04)",
          "Temperatura media dell'acqua nell'accumulo [°C] (55)"},
         // An unticked tank is written empty: its loss data leave the file whole.
         {"Accumulo_SiNo", "Calcolo_KBoll[1]/Origine_Dei_Dati", "Superficie_Esterna"},
         true,
         {"/Accumulo[1]/Perdite_Accumulo"},
         {},
         {},
         true},
        {"circuito primario tolto", "frmACSCircuitoPrimario",
         [](PaginaInput& p) {
             auto& q = Come<frmACSCircuitoPrimario>(p);
             if (!q.fraCP->isChecked())
                 Clicca(q.fraCP);
             // Pipes not insulated: the pipe panel shows, its values stored.
             Scegli(q.cboDistanzaSerbGenCP, 1);
             if (q.TabACSDistribuzioneCP->Compressa())
                 q.TabACSDistribuzioneCP->ImpostaCompressa(false);
             frmAppendiceA& a = *q.frmAppACP;
             Digita(a.txtLunghezze, N(7.5));
             Scegli(a.cboPosTubazioni, 0);
             // What the panel shows for a new circuit.
             Digita(a.txtPercentualeRec, QStringLiteral("50"));
             Scegli(a.cboOrigineDatiTrasmittanza, 1);
             Digita(a.txtTrasmittanze, N(0.25));
             Digita(a.TxtTAvg, N(60));
             if (!q.chkPompe->isChecked())
                 Clicca(q.chkPompe);
             Scegli(q.cboFvPompa, 0);
             Scegli(q.ucCalcoloWpoACS->cboTipoCalcolo, 1);
             Digita(q.ucCalcoloWpoACS->txtWpo, N(40));
             Ok(p);
         },
         [](PaginaInput& p) { Clicca(Come<frmACSCircuitoPrimario>(p).fraCP); },
         {"Potenza elettrica della pompa [W] (40)",
          "Collegamento (Distanza tra serbatoio e generatore <=5 m e tubazioni di collegamento non isolate)",
          "Tipo di funzionamento (a velocità costante)", "Sono presenti ausiliari di questo tipo (spuntata)",
          // The pump's data origin, the pipes' transmittance origin and the
          // mean temperature's, each stored as the page first offers it.
          "Origine dei dati (Inserimento manuale)", "Origine dei dati (Inserimento manuale)",
          "Origine dei dati (Inserimento manuale)",
          // The pipe panel, hidden with the connection.
          "Lunghezza degli elementi del tratto [m] (7.5)",
          "Tubazioni (all'interno o in murature affacciate all'interno)", "Perdite recuperabili [%] (50)",
          "Trasmittanza lineica degli elementi del tratto [W/(m· K)] (0.25)",
          "Temperatura media dell'acqua nelle tubazioni (°C) (60)"},
         {"Circuito_Primario_Presente", "Potenza_Elettrica_Pompa", "Collegamento_Serbatoio_Generatore",
          "Variazione_Velocita_Pompa", "Ausiliari_Presenti", "Ad_Acqua[1]/Origine_Dei_Dati",
          "Appendice_A[1]/Lunghezza_Elementi", "Appendice_A[1]/Posizione_Tubazioni",
          "Appendice_A[1]/Percentuale_Di_Utilizzo_Recupero", "Trasmittanza_Elementi",
          "Trasmittanza_Tubazioni_Dati_Calcolo[1]/Origine_Dei_Dati", "Riscaldamento[1]/Origine_Dei_Dati",
          "Riscaldamento[1]/Temp_Media"},
         true,
         // The zeros and empty choices of the fields these pipes and this
         // pump's origin do not use, and the cooling temperature's origin,
         // which the circuit's panel fixes: no value of the user's.
         {"Raffrescamento[1]", "Appendice_A4", "Prospetto_A1", "Fattore_Di_Correzione_Btrx",
          "Conduttivita_Materiale_Intorno_Tubo", "Diametro_Esterno_Tubi", "Interasse_Tubazioni",
          "Numero_Strati_Isolanti", "Profondita_Incasso_z", "Singolarita", "Tipo_Tubazioni", "Portata_Acqua",
          "Prevalenza_Richiesta"},
         {},
         {},
         true},
        {"ausiliari del circuito primario tolti", "frmACSCircuitoPrimario", nullptr,
         [](PaginaInput& p) { Clicca(Come<frmACSCircuitoPrimario>(p).chkPompe); },
         {"Potenza elettrica della pompa [W] (40)", "Tipo di funzionamento (a velocità costante)"},
         {"Ausiliari_Presenti", "Potenza_Elettrica_Pompa", "Variazione_Velocita_Pompa"},
         true,
         {},
         {},
         {},
         true},
        {"generatore: temperature dell'acqua da calcolate a inserite", "frmGeneratoreRiscaldamento", nullptr,
         [](PaginaInput& p) {
             auto* d = qobject_cast<frmGeneratoreDirettiva*>(Come<frmGeneratore>(p).PaginaMetodo(1));
             ASSERT_NE(d, nullptr);
             ScegliDallElenco(d->TempAcqua->cmbOrigineTemperatureAcqua, 1);
         },
         {"Tipo di regolazione (Regolazione in base alla temperatura esterna)",
          "Esponente della curva caratteristica del terminale di erogazione (1.30)", "(55.00)", "(45.00)", "(17.00)",
          "(20.00)"},
         {"Tipo_Regolazione", "Esponente_Curva_Caratteristica", "Temperatura_Mandata_Progetto",
          "Temperatura_Ritorno_Progetto", "Potenza_Termica_Unita_Terminali", "Temperatura_Ambiente_Progetto"},
         true,
         // The origin chosen, and the monthly temperatures it asks for.
         {"Temperature_Acqua[1]/Origine_Dei_Dati", "Temperature_Acqua[1]/Temperatura_Mandata[1]",
          "Temperature_Acqua[1]/Temperatura_Ritorno[1]"},
         // The temperatures the page then asks for, typed: a page that
         // refused a value saves nothing.
         [](PaginaInput& p) {
             auto* d = qobject_cast<frmGeneratoreDirettiva*>(Come<frmGeneratore>(p).PaginaMetodo(1));
             ASSERT_NE(d, nullptr);
             Digita(d->TempAcqua->txtTempMandata, N(60));
             Digita(d->TempAcqua->txtTempRitorno, N(50));
         }},
        {"coefficiente di perdita del collettore solare dal prospetto", "frmST",
         [](PaginaInput& p) {
             auto& s = Come<frmST>(p);
             Scegli(s.cboUtilizzo, 2);
             Scegli(s.cboOrigineDati, 1);
             Scegli(s.cboTipologiaCollettore, 2);
             Digita(s.txtSuperficieApertura, N(4));
             Digita(s.txtInclinazione, N(30));
             Digita(s.txtAzimut, N(-15));
             Scegli(s.cboNloop, 2);
             Scegli(s.cboUloop, 0);
             Digita(s.txtA1, N(3.2));
             Digita(s.txtA2, N(0.011));
             Scegli(s.cboIAM, 1);
             Ok(p);
         },
         [](PaginaInput& p) { ScegliDallElenco(Come<frmST>(p).cboUloop, 1); },
         {"del primo ordine, a1 [W/m²·K] (3.2)", "del secondo ordine, a2 [W/m²·K²] (0.011)"},
         {"ULoop[1]/A1", "ULoop[1]/A2"},
         true,
         {"ULoop[1]/Origine_Dei_Dati"}},
        {"accumulo solare tolto", "frmST",
         [](PaginaInput& p) {
             auto& s = Come<frmST>(p);
             if (!s.chkAccumuloAcqua->isChecked())
                 Clicca(s.chkAccumuloAcqua);
             Digita(s.txtVnom, N(300));
             Ok(p);
         },
         [](PaginaInput& p) { Clicca(Come<frmST>(p).chkAccumuloAcqua); },
         {"Capacità nominale di accumulo, Vnom [l] (300"},
         {"Accumulo_SiNo", "Accumulo_Solare"},
         false,
         {},
         {},
         {},
         true},
        {"metodo di generazione cambiato", "frmGeneratoreRiscaldamento", nullptr,
         [](PaginaInput& p) { ScegliDallElenco(Come<frmGeneratore>(p).cmbMetodoCalcolo, 3); },
         // The description goes along to the new method: not named.
         {"Potenza termica utile nominale, ΦPn [kW] (24",
          "Rendimento a potenza nominale, ηgn,Pn [%] (90", "Rendimento alla potenza intermedia, ηgn,Pint [%] (92"},
         {"Calcolo_Direttiva"},
         false,
         {},
         // The heat pump's own figures, typed.
         [](PaginaInput& p) {
             PaginaMetodoGeneratore* metodo = Come<frmGeneratore>(p).GetFiglio();
             ASSERT_NE(metodo, nullptr);
             ASSERT_NE(metodo->CampoDescrizione(), nullptr);
             EXPECT_EQ(metodo->CampoDescrizione()->text(), QStringLiteral("Caldaia"));
             for (ComboScelta* c : metodo->findChildren<ComboScelta*>())
                 if (c->isVisible() && c->isEnabled() && c->currentIndex() < 0 && c->count() > 0)
                     Scegli(c, 0);
             for (CasellaNumerica* c : metodo->findChildren<CasellaNumerica*>())
                 if (c->isVisible() && c->isEnabled() && !c->isReadOnly() && c->text().trimmed().isEmpty())
                     Digita(c, N(3));
         }},
        {"altra esposizione di una parete dal prospetto", "frmInvolucroOpaco",
         [](PaginaInput& p) {
             auto& o = Come<frmInvolucroOpaco>(p);
             o.btnGrid->Clic(PannelloAttivita::Aggiungi);
             Scegli(o.cmbOrigineTrasmittanza, 0);
             Digita(o.txtDescrizione, QStringLiteral("Parete ovest"));
             Scegli(o.cmbEsposizione, 6);
             Digita(o.txtSuperficie, N(30));
             Scegli(o.cmbProspetto, 0);
             Scegli(o.cmbTipoChiusuraVerticale, 1);
             Scegli(o.cmbSpessore, QStringLiteral("0,30"));
             Digita(o.txtFattoreAssorbimentoSolare, N(0.6));
             o.gridOstruzioni->ImpostaTesto(0, N(10));
             o.gridOstruzioni->ImpostaTesto(1, N(5));
             Ok(p);
         },
         [](PaginaInput& p) { ScegliDallElenco(Come<frmInvolucroOpaco>(p).cmbEsposizione, 4); },
         {"Tipo di chiusura verticale (", "Spessore [m] (0,30)"},
         {"Esposizione"},
         true,
         {},
         [](PaginaInput& p) {
             auto& o = Come<frmInvolucroOpaco>(p);
             Scegli(o.cmbTipoChiusuraVerticale, 1);
             Scegli(o.cmbSpessore, QStringLiteral("0,30"));
         },
         [](PaginaInput& p) {
             auto& o = Come<frmInvolucroOpaco>(p);
             o.rptInvolucroOpaco->FocalizzaRiga(o.rptInvolucroOpaco->NumeroRighe() - 1);
             QApplication::processEvents();
             ASSERT_EQ(o.txtDescrizione->text(), QStringLiteral("Parete ovest"));
         }},
        {"ACE della zona tolto", "frmZoneGenerale", nullptr,
         [](PaginaInput& p) { Clicca(Come<frmZoneGenerale>(p).FrameClassificazione); },
         {"Volume lordo delle parti di edificio riscaldate, definito dalle superfici che lo delimitano [m³] (300.00)",
          "Quota millesimale (1000.00)", "Classificazione (per verifica limiti) (Edifici residenziali)",
          "Riscaldamento (spuntata)", "Acqua calda sanitaria (spuntata)"},
         {},
         false,
         {},
         {},
         {},
         true},
    };
}

void SceltePaginaSalvata::PreparaFile(const QString& percorso)
{
    const QString origine = Documenti() + QStringLiteral("/Origine.xml");
    shell_test::CopiaProgettoCompleto(origine);
    {
        // The heating generator by the directive, its water temperatures
        // computed from a regulation by the outdoor temperature.
        const XmlNode progetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(progetto.LoadXmlFile(origine));
        const XmlNode ruolo =
            mCalcolo::TrovaNodo(progetto, QStringLiteral("Generatore"), QStringLiteral("Riscaldamento"));
        ASSERT_TRUE(ruolo);
        for (const char* vecchio : {"Calcolo_Rendimenti_Precalcolati", "Calcolo_Direttiva"})
            if (const XmlNode n = ruolo.GetChildWithTag(QString::fromLatin1(vecchio)))
                n.RemoveFromTree();
        const XmlNode metodo = ruolo.GetChildWithTag(QStringLiteral("Metodo_calcolo_perdite"));
        metodo.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("2"));
        metodo.UpdateChildContent(QStringLiteral("Descrizione"), ListeImpianto::ListaMetodiGenerazione().at(1));
        PaginaGeneratoreDirettiva d;
        d.Descrizione = QStringLiteral("Caldaia");
        d.TipoGeneratore = 0;
        d.TipoBruciatore = 1;
        d.Ubicazione = 2;
        d.Vettore.CambiaCombustibile(0);
        d.TemperatureAcqua.Azzera();
        d.TemperatureAcqua.Origine = 0;
        d.TemperatureAcqua.TipoRegolazione = 0;
        d.TemperatureAcqua.EsponenteCurva = 1.3;
        d.TemperatureAcqua.TemperaturaMandataProgetto = 55.0;
        d.TemperatureAcqua.TemperaturaRitornoProgetto = 45.0;
        d.TemperatureAcqua.PotenzaTerminali = 17.0;
        d.TemperatureAcqua.TemperaturaAmbienteProgetto = 20.0;
        d.PotenzaTermicaUtile = 24.0;
        d.PotenzaUtileIntermedia = 7.2;
        d.RendPotenzaNominale = 90.0;
        d.RendPotenzaIntermedia = 92.0;
        d.FrazionePerditeCaricoNullo = 0.75;
        d.PerditeCaricoNullo = 120.0;
        d.PotAuxPn = 80.0;
        d.PotAuxPint = 30.0;
        d.PotAuxPo = 15.0;
        XMLGeneratore::ScriviCalcoloDirettiva(d, ruolo);
        ASSERT_TRUE(progetto.SaveXml(origine));
    }
    frmMain& f = Avvia();
    FileScelto = origine;
    f.EseguiComando(50002);
    // Every element shows, whatever season the file was left on.
    f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
    for (const Caso& k : Casi()) {
        SCOPED_TRACE(k.nome);
        PaginaInput& p = Pagina(f, k.pagina);
        Risposte.assign(8, DialogoAttivita::IdSi);
        if (k.compila)
            k.compila(p);
        Risposte.clear();
    }
    FileScelto = percorso;
    f.EseguiComando(50004);
    ASSERT_TRUE(QFileInfo::exists(percorso));
}

} // namespace

// Each choice in turn on the project opened from its file: "No" first, then
// "Sì", the page confirmed and the project saved.
TEST_F(SceltePaginaSalvata, OgniSceltaNominaCioCheCancella)
{
    const QString salvato = Documenti() + QStringLiteral("/Salvato.xml");
    PreparaFile(salvato);
    ASSERT_FALSE(HasFatalFailure());
    for (const Caso& k : Casi()) {
        SCOPED_TRACE(k.nome);
        const QString copia = Documenti() + QStringLiteral("/Copia.xml");
        QFile::remove(copia);
        ASSERT_TRUE(QFile::copy(salvato, copia));
        frmMain& f = Riavvia();
        FileScelto = copia;
        f.EseguiComando(50002);
        f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
        // The file as this program writes it with the page shown, before any
        // choice (a page made writes its hidden panels as it holds them).
        PaginaInput& p = Pagina(f, k.pagina);
        f.ProgettoAperto().ProgettoModificato = true;
        f.EseguiComando(50003);
        const QMap<QString, QString> nelFile = shell_test::ValoriDelFile(copia);
        if (k.mostra)
            k.mostra(p);
        const QStringList prima = Impronta(&p);
        const auto primaUtente = ValoriDellUtente(&p);

        Domande.clear();
        Risposte = {DialogoAttivita::IdNo};
        k.scelta(p);
        EXPECT_EQ(Domande.size(), 1u) << "nothing asked";
        if (Domande.size() != 1u)
            continue;
        const QString domanda = Domande.front().markup;
        // A field named as often as the case lists it (lists of the same
        // caption in several places of the page).
        for (const char* n : k.nominati) {
            const auto volte = std::count_if(k.nominati.begin(), k.nominati.end(),
                                             [n](const char* m) { return std::strcmp(m, n) == 0; });
            const QString t = NominatoNelLocale(n);
            EXPECT_GE(std::max(domanda.count(t.toHtmlEscaped()), domanda.count(t)), volte)
                << n << " not in: " << domanda.toStdString();
        }
        EXPECT_EQ(Impronta(&p), prima);
        // The question shows its text as written: list entries and values
        // with "<" or "&" are no markup.
        const QString html = mMarkup::MarkupInHtml(domanda);
        for (const char* n : k.nominati)
            EXPECT_TRUE(html.contains(NominatoNelLocale(n).toHtmlEscaped())) << n << " not shown in: " << html.toStdString();
        // "No" leaves the project as it was: nothing to save, nothing to confirm.
        QApplication::processEvents();
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato) << k.nome;
        EXPECT_FALSE(p.ModificheDaConfermare()) << k.nome;

        Domande.clear();
        Risposte = {DialogoAttivita::IdSi};
        k.scelta(p);
        ASSERT_EQ(Domande.size(), 1u);
        EXPECT_EQ(Domande.front().markup, domanda);
        if (k.spunta) {
            Domande.clear();
            k.scelta(p);
            EXPECT_TRUE(Domande.empty()) << "asked when the tick was set again";
            EXPECT_EQ(Differenze(primaUtente), QStringList()) << "the tick set again did not give back what it took";
            // Taken away again it names the same values of its page; what
            // "Sì" emptied on another page (the solar storage's) stays
            // empty, and is named no more.
            Domande.clear();
            Risposte = {DialogoAttivita::IdSi};
            k.scelta(p);
            ASSERT_EQ(Domande.size(), 1u);
            for (const char* n : k.nominati)
                EXPECT_TRUE(Domande.front().markup.contains(NominatoNelLocale(n).toHtmlEscaped())
                            || Domande.front().markup.contains(NominatoNelLocale(n)))
                    << n << " not in: " << Domande.front().markup.toStdString();
        }
        if (k.dopo)
            k.dopo(p);
        if (p.crnPulsanti()->btnSalva->isEnabled())
            Ok(p);
        f.EseguiComando(50003);
        const QMap<QString, QString> dopo = shell_test::ValoriDelFile(copia);
        QStringList cambiati;
        for (auto it = nelFile.constBegin(); it != nelFile.constEnd(); ++it)
            if (dopo.value(it.key()) != it.value())
                cambiati << it.key();
        for (auto it = dopo.constBegin(); it != dopo.constEnd(); ++it)
            if (!nelFile.contains(it.key()) && !it.value().isEmpty())
                cambiati << it.key();
        const auto nominato = [&k](const QString& percorso) {
            for (const auto* elenco : {&k.persi, &k.anche})
                for (const char* e : *elenco)
                    if (percorso.contains(QString::fromLatin1(e)))
                        return true;
            return false;
        };
        for (const char* e : k.persi) {
            const QString el = QString::fromLatin1(e);
            EXPECT_TRUE(std::any_of(cambiati.begin(), cambiati.end(), [&el](const QString& c) { return c.contains(el); }))
                << e << " kept in the file";
        }
        if (qEnvironmentVariableIsSet("BRX_MOSTRA_DIFF"))
            for (const QString& c : cambiati)
                ADD_FAILURE() << c.toStdString() << ": " << nelFile.value(c).toStdString() << " -> " << dopo.value(c).toStdString();
        if (k.soloPersi)
            for (const QString& c : cambiati)
                EXPECT_TRUE(nominato(c)) << c.toStdString() << ": " << nelFile.value(c).toStdString() << " -> "
                                         << dopo.value(c).toStdString() << ", not named";
    }
}

// Every choice refused in turn on the project opened from its file: the
// project is as it was, and closing the program asks nothing.
TEST_F(SceltePaginaSalvata, DopoIlNoLaChiusuraNonChiedeNulla)
{
    const QString salvato = Documenti() + QStringLiteral("/Salvato.xml");
    PreparaFile(salvato);
    ASSERT_FALSE(HasFatalFailure());
    frmMain& f = Riavvia();
    FileScelto = salvato;
    f.EseguiComando(50002);
    f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
    ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato);
    for (const Caso& k : Casi()) {
        SCOPED_TRACE(k.nome);
        PaginaInput& p = Pagina(f, k.pagina);
        if (k.mostra)
            k.mostra(p);
        Domande.clear();
        Risposte = {DialogoAttivita::IdNo};
        k.scelta(p);
        EXPECT_EQ(Domande.size(), 1u);
        QApplication::processEvents();
    }
    Domande.clear();
    Risposte.clear();
    EXPECT_TRUE(f.close());
    for (const DomandaDialogo& d : Domande)
        ADD_FAILURE() << "asked at closing: " << d.markup.toStdString();
}

// A tick taken away and set again before the page is confirmed: the values
// it emptied are back, and OK stores them as they were.
TEST_F(SceltePaginaSalvata, SpuntaRimessaRidaIValori)
{
    const QString salvato = Documenti() + QStringLiteral("/Salvato.xml");
    PreparaFile(salvato);
    ASSERT_FALSE(HasFatalFailure());
    frmMain& f = Riavvia();
    FileScelto = salvato;
    f.EseguiComando(50002);
    auto& q = Come<frmACSQhw>(Pagina(f, "frmACSQhw"));
    ASSERT_TRUE(q.chkGeneratore->isChecked());
    const int origine = q.cboOrigineDatiGn->currentIndex();
    const int tipo = q.cboTipoApparecchio->currentIndex();
    ASSERT_GE(origine, 0);
    ASSERT_GE(tipo, 0);
    // What opening asked is not this tick's question.
    Domande.clear();
    Risposte = {DialogoAttivita::IdSi};
    Clicca(q.chkGeneratore);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_NE(q.cboOrigineDatiGn->currentIndex(), origine);
    EXPECT_EQ(q.cboTipoApparecchio->currentIndex(), -1);
    Clicca(q.chkGeneratore);
    EXPECT_TRUE(q.chkGeneratore->isChecked());
    EXPECT_EQ(q.cboOrigineDatiGn->currentIndex(), origine);
    EXPECT_EQ(q.cboTipoApparecchio->currentIndex(), tipo);
    EXPECT_EQ(Domande.size(), 1u);
    Ok(q);
    f.EseguiComando(50003);
    const QMap<QString, QString> dopo = shell_test::ValoriDelFile(salvato);
    bool trovato = false;
    for (auto it = dopo.constBegin(); it != dopo.constEnd(); ++it)
        if (it.key().endsWith(QStringLiteral("Generatore_ACS[1]/Tipo_Apparecchio[1]/Descrizione[1]"))) {
            trovato = true;
            EXPECT_EQ(it.value(), QStringLiteral("Generatore a gas ad accumulo per sola produzione di acqua calda sanitaria"));
        }
    EXPECT_TRUE(trovato);

    // Confirmed: taken away and set again, the tick gives nothing back.
    Domande.clear();
    Risposte = {DialogoAttivita::IdSi};
    Clicca(q.chkGeneratore);
    Ok(q);
    Clicca(q.chkGeneratore);
    EXPECT_EQ(q.cboTipoApparecchio->currentIndex(), -1);
}

// The primary circuit taken away ("Sì") and set again before OK: its pipe
// panel and its pump come back with every value, and saved the circuit is
// in the file as it was.
TEST_F(SceltePaginaSalvata, CircuitoRimessoRidaTubazioniEPompa)
{
    const QString salvato = Documenti() + QStringLiteral("/Salvato.xml");
    PreparaFile(salvato);
    ASSERT_FALSE(HasFatalFailure());
    const auto circuito = [](const QString& file) {
        QMap<QString, QString> righe;
        const QMap<QString, QString> tutti = shell_test::ValoriDelFile(file);
        for (auto it = tutti.constBegin(); it != tutti.constEnd(); ++it)
            if (it.key().contains(QStringLiteral("/Circuito_Primario[1]/")))
                righe.insert(it.key(), it.value());
        return righe;
    };
    const QMap<QString, QString> nelFile = circuito(salvato);
    ASSERT_TRUE(nelFile.value(QStringLiteral("/Acqua_Calda_Sanitaria[1]/Circuito_Primario[1]/"
                                             "Appendice_A[1]/Lunghezza_Elementi[1]"))
                    == QStringLiteral("7.5"))
        << nelFile.keys().join(u'\n').toStdString();
    frmMain& f = Riavvia();
    FileScelto = salvato;
    f.EseguiComando(50002);
    auto& q = Come<frmACSCircuitoPrimario>(Pagina(f, "frmACSCircuitoPrimario"));
    frmAppendiceA& a = *q.frmAppACP;
    const QStringList visti{a.txtLunghezze->text(), a.cboPosTubazioni->currentText(), a.txtPercentualeRec->text(),
                            a.txtTrasmittanze->text(), a.TxtTAvg->text(),
                            q.ucCalcoloWpoACS->cboTipoCalcolo->currentText(), q.ucCalcoloWpoACS->txtWpo->text(),
                            q.cboFvPompa->currentText()};
    // What opening asked is not this tick's question.
    Domande.clear();
    Risposte = {DialogoAttivita::IdSi};
    Clicca(q.fraCP);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_TRUE(a.txtLunghezze->text().isEmpty());
    EXPECT_EQ(q.ucCalcoloWpoACS->cboTipoCalcolo->currentIndex(), -1);
    Clicca(q.fraCP);
    EXPECT_EQ(Domande.size(), 1u);
    EXPECT_TRUE(a.isVisibleTo(&q));
    EXPECT_EQ((QStringList{a.txtLunghezze->text(), a.cboPosTubazioni->currentText(), a.txtPercentualeRec->text(),
                           a.txtTrasmittanze->text(), a.TxtTAvg->text(),
                           q.ucCalcoloWpoACS->cboTipoCalcolo->currentText(), q.ucCalcoloWpoACS->txtWpo->text(),
                           q.cboFvPompa->currentText()}),
              visti);
    Ok(q);
    f.EseguiComando(50003);
    EXPECT_EQ(circuito(salvato), nelFile);
}

namespace {

// A number typed into a cell of a grid as a user does: the cell focused,
// its first key opens the editor, Return confirms.
void DigitaCella(QAbstractItemView* griglia, int riga, int colonna, const QString& testo)
{
    griglia->setFocus(Qt::TabFocusReason);
    griglia->setCurrentIndex(griglia->model()->index(riga, colonna));
    QApplication::processEvents();
    QTest::keyClicks(griglia, testo.left(1));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != griglia && griglia->isAncestorOf(editor));
    QTest::keyClicks(editor, testo.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

// The texts of a grid's row.
QStringList TestiRiga(const QAbstractItemView* griglia, int riga = 0)
{
    QStringList t;
    for (int c = 0; c < griglia->model()->columnCount(); ++c)
        t << griglia->model()->index(riga, c).data().toString();
    return t;
}

} // namespace

// The solar page's questions, answered "Sì", then the choice taken back:
// what the question named is empty on the page, on the storage page and in
// the file, whatever the page shows it in (a grid of months, a box the page
// worked out, another page); and what the choice empties is named, the
// circulators' power worked out from the collector's area too. With
// BRX_SCHERMATA_SOLARE set to a PNG path, the page after "Sì" and the
// choice back is saved there:
//   BRX_SCHERMATA_SOLARE=/tmp/solare.png xvfb-run -a -s "-screen 0 1600x1000x24" \
//     test_shell -platform xcb --gtest_filter='SceltePaginaSalvata.SolareSiPoiSceltaIndietro'
TEST_F(SceltePaginaSalvata, SolareSiPoiSceltaIndietro)
{
    const QString percorso = Documenti() + QStringLiteral("/Solare.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    frmMain& f = Riavvia();
    f.showNormal();
    f.resize(1400, 900);
    FileScelto = percorso;
    f.EseguiComando(50002);
    shell_test::CompilaPagineGenerali(f);
    auto& s = Come<frmST>(Pagina(f, "frmST"));
    const QString vuota;
    Risposte.assign(4, DialogoAttivita::IdSi);
    ScegliDallElenco(s.cboUtilizzo, 0);
    ScegliDallElenco(s.cboOrigineDati, 0);
    // Months typed, then a choice that hides them: "Sì".
    DigitaCella(s.rptInsManEnergia, 0, 0, QStringLiteral("100"));
    DigitaCella(s.rptInsManEnergia, 0, 1, QStringLiteral("120"));
    ASSERT_FALSE(TestiRiga(s.rptInsManEnergia).at(0).isEmpty());
    ASSERT_FALSE(TestiRiga(s.rptInsManEnergia).at(1).isEmpty());
    Domande.clear();
    Risposte.assign(4, DialogoAttivita::IdSi);
    ScegliDallElenco(s.cboOrigineDati, 1);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_TRUE(Domande.front().markup.contains(QStringLiteral("Gen")));
    // The collector from Appendix C, the circulators' power worked out
    // from its area: 50 + 5 x 4 = 70 W.
    ScegliDallElenco(s.cboTipologiaCollettore, 2);
    Digita(s.txtSuperficieApertura, N(4));
    Digita(s.txtInclinazione, N(30));
    Digita(s.txtAzimut, N(0));
    ScegliDallElenco(s.cboNloop, 2);
    ScegliDallElenco(s.cboUloop, 1);
    ScegliDallElenco(s.cboIAM, 1);
    ScegliDallElenco(s.cboRiflettanza, 3);
    const QString superficie = s.cboRiflettanza->currentText();
    ASSERT_EQ(TestiRiga(s.rptRiflettanza).size(), 12);
    if (!s.chkCircolazioneForzata->isChecked())
        Clicca(s.chkCircolazioneForzata);
    ScegliDallElenco(s.cboPotenzaNominaleAusiliari, 1);
    ASSERT_EQ(mGlobalFunctions::LeggiNumeroUtente(s.txtPotenzaNominaleAusiliariValore->text()), 70.0);

    // Back to the months typed: the question names what it empties, the
    // power worked out among them; the months "Sì" cleared stay empty.
    Domande.clear();
    Risposte.assign(4, DialogoAttivita::IdSi);
    ScegliDallElenco(s.cboOrigineDati, 0);
    ASSERT_EQ(Domande.size(), 1u);
    const QString domanda = Domande.front().markup;
    EXPECT_TRUE(domanda.contains(QStringLiteral("Valore [W] (70"))) << domanda.toStdString();
    EXPECT_TRUE(domanda.contains(QStringLiteral("Superficie di apertura del collettore [m²] (4"))) << domanda.toStdString();
    EXPECT_TRUE(domanda.contains(superficie.section(QStringLiteral(" - "), -1))) << domanda.toStdString();
    EXPECT_TRUE(s.txtPotenzaNominaleAusiliariValore->text().isEmpty());
    EXPECT_EQ(TestiRiga(s.rptInsManEnergia), QStringList(12, vuota)) << "the months \"Sì\" cleared are back";

    // And back to Appendix C: the collector's values, the reflectance's
    // months and the power are empty.
    Domande.clear();
    Risposte.assign(4, DialogoAttivita::IdSi);
    ScegliDallElenco(s.cboOrigineDati, 1);
    EXPECT_EQ(s.cboTipologiaCollettore->currentIndex(), -1);
    EXPECT_TRUE(s.txtSuperficieApertura->text().isEmpty());
    EXPECT_EQ(s.cboRiflettanza->currentIndex(), -1);
    EXPECT_EQ(TestiRiga(s.rptRiflettanza), QStringList(12, vuota)) << "the reflectance \"Sì\" cleared is back";
    EXPECT_TRUE(s.txtPotenzaNominaleAusiliariValore->text().isEmpty());
    // A collector chosen again: the months wait for a surface, OK says so.
    ScegliDallElenco(s.cboTipologiaCollettore, 2);
    Digita(s.txtSuperficieApertura, N(4));
    Digita(s.txtInclinazione, N(30));
    Digita(s.txtAzimut, N(0));
    ScegliDallElenco(s.cboNloop, 2);
    ScegliDallElenco(s.cboUloop, 1);
    ScegliDallElenco(s.cboIAM, 1);
    s.vp()->ensureWidgetVisible(s.rptRiflettanza);
    const QString schermata = qEnvironmentVariable("BRX_SCHERMATA_SOLARE");
    if (!schermata.isEmpty()) {
        QTest::qWait(200);
        EXPECT_TRUE(f.grab().save(schermata));
    }
    if (s.chkCircolazioneForzata->isChecked()) {
        ScegliDallElenco(s.cboPotenzaNominaleAusiliari, 0);
        Digita(s.txtPotenzaNominaleAusiliariValore, N(40));
    }
    if (!s.chkAccumuloAcqua->isChecked())
        Clicca(s.chkAccumuloAcqua);
    Digita(s.txtVnom, N(300));
    QTest::mouseClick(s.crnPulsanti()->btnSalva, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), s.cboRiflettanza)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "") << " "
        << shell_test::Messaggi(f);
    ScegliDallElenco(s.cboRiflettanza, 5);
    EXPECT_EQ(TestiRiga(s.rptRiflettanza), QStringList(12, s.rptRiflettanza->model()->index(0, 0).data().toString()));

    // The storage: its page filled and never confirmed, the tick taken
    // away ("Sì") and set again: that page starts blank, and the save
    // writes none of it.
    auto& a = Come<frmAccumulo>(Pagina(f, "frmRiscAccumuloSolare"));
    ucCalcoloAccumulo& u = *a.UcCalcoloAccumulo;
    ScegliDallElenco(u.cboOrigineDati, 1);
    Digita(u.txtKBoll, N(1.7));
    Digita(u.txtTempMedia, N(53));
    Digita(u.txtTempAmbiente, N(17));
    Pagina(f, "frmST");
    Domande.clear();
    Risposte.assign(4, DialogoAttivita::IdSi);
    Clicca(s.chkAccumuloAcqua);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_TRUE(Domande.front().markup.contains(N(53))) << Domande.front().markup.toStdString();
    Clicca(s.chkAccumuloAcqua);
    ASSERT_TRUE(s.chkAccumuloAcqua->isChecked());
    EXPECT_TRUE(u.txtKBoll->text().isEmpty());
    EXPECT_TRUE(u.txtTempMedia->text().isEmpty());
    EXPECT_TRUE(u.txtTempAmbiente->text().isEmpty());
    Ok(s);
    f.EseguiComando(50003);
    EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
    const QMap<QString, QString> file = shell_test::ValoriDelFile(percorso);
    QStringList riscritti;
    for (auto it = file.constBegin(); it != file.constEnd(); ++it)
        if (it.key().contains(QStringLiteral("Solare_Termico"))
            && QStringList({QStringLiteral("1.7"), QStringLiteral("53"), QStringLiteral("17"), QStringLiteral("100"),
                            QStringLiteral("100.00"), QStringLiteral("120.00"), QStringLiteral("70")})
                   .contains(it.value()))
            riscritti << it.key() + QStringLiteral(" = ") + it.value();
    EXPECT_EQ(riscritti, QStringList());
}
