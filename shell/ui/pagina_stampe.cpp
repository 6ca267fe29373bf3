#include "shell/ui/pagina_stampe.h"

#include "app/messaggi.h"
#include "document/file_progetto.h"
#include "document/progetto.h"
#include "input/ui/materiali/frm_disegno_componente.h"
#include "reports/collegamento_stampe.h"
#include "shell/pagine.h"
#include "reports/speciali/immagini_campi.h"
#include "reports/totali/stampa_totali.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/richdoc/righello_testo.h"
#include "reports/ui/stampe/frm_blocchi_gestione.h"
#include "reports/ui/stampe/frm_campi.h"
#include "reports/ui/stampe/frm_modelli.h"
#include "reports/ui/stampe/frm_salva_documento.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "shell/ui/frm_input_box.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/frm_modelli_editor.h"
#include "shell/ui/registro_pagine.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPointer>

namespace mPagineProgramma {

namespace {

using brx::report::frmStampePersonalizzate;
using brx::report::StatoControlloStampe;

// The values of every field, the special fields and their pictures, read
// from the project document rebuilt from the pages at each merge (edits not
// yet saved print too); the layer drawing is the materials' section drawing.
class ValoriDelProgetto : public brx::report::InterfacciaReportData
{
public:
    ValoriDelProgetto(frmStampePersonalizzate& pagina, Progetto& progetto, const ContestoApplicazione& contesto)
        : stampe_(pagina.Motore()), progetto_(progetto),
          campi_(std::make_unique<brx::report::CampiStampa>(pagina.Motore(), pagina.FileTemporanei()))
    {
        campi_->Immagini().DisegnaStratigrafia = [&contesto](const XmlNode& struttura, const QString& percorso) {
            const QString disegno = frmDisegnoComponente::CreaImgStratigrafia(contesto, struttura);
            if (disegno.isEmpty())
                return false;
            QFile::remove(percorso);
            const bool copiato = QFile::copy(disegno, percorso);
            QFile::remove(disegno);
            return copiato;
        };
        stampe_.ReportData = this;
    }
    ~ValoriDelProgetto() override
    {
        if (stampe_.ReportData == this)
            stampe_.ReportData = nullptr;
    }
    void CompilaReportData(const XmlNode& documento, const QString& nome) override
    {
        mFileOp::CostruisciProgetto(progetto_);
        campi_->CompilaReportData(documento, nome);
    }

private:
    brx::report::mStampePersonalizzate& stampe_;
    Progetto& progetto_;
    std::unique_ptr<brx::report::CampiStampa> campi_;
};

void CollegaFinestra(frmStampePersonalizzate& pagina, frmMain* finestra, Progetto& progetto)
{
    BarraMultifunzione& ribbon = finestra->Ribbon();
    pagina.CollegaRibbon(
        ribbon.Combo(700), qobject_cast<QListWidget*>(ribbon.WidgetControllo(722)),
        [finestra](int gruppo, bool visibile) {
            if (QWidget* g = finestra->Ribbon().Gruppo(5, gruppo))
                g->setVisible(visibile);
        },
        [finestra] { return finestra->Ribbon().SchedaSelezionata() == 5; });

    pagina.ApplicaStato = [finestra](int id, const StatoControlloStampe& s) {
        BarraMultifunzione& r = finestra->Ribbon();
        QAction* azione = id == 1 || id == 821 ? r.AzioneSottomenu(id) : r.Azione(id);
        if (!azione)
            return;
        if (s.premuto) {
            azione->setCheckable(true);
            azione->setChecked(*s.premuto);
        }
        if (s.abilitato)
            azione->setEnabled(*s.abilitato);
        if (s.visibile)
            azione->setVisible(*s.visibile);
    };
    pagina.MostraTestoCombo = [finestra](int id, const QString& testo) {
        if (QComboBox* combo = finestra->Ribbon().Combo(id); combo && !combo->hasFocus())
            combo->setEditText(testo);
    };
    pagina.MostraZoom = [finestra](const QString& testo) {
        if (QAction* etichetta = finestra->Ribbon().Azione(737))
            etichetta->setText(testo);
    };
    pagina.Conferma = [finestra](const QString& testo) {
        DomandaDialogo d;
        d.titolo = QStringLiteral("BRX 4700");
        d.markup = ModuloC::MarkupDialogo(testo);
        d.icona = 1;
        d.pulsanti = {{1957, QStringLiteral("OK")}, {ModuloC::IdAnnulla, QStringLiteral("Annulla")}};
        return finestra->TD().Chiedi(d) == 1957;
    };
    pagina.Avviso = [finestra](const QString& testo) { finestra->TD().Avvisa(QStringLiteral("BRX4700"), testo, 1); };
    // A new document starts in the model chooser, which builds it.
    pagina.ApriSceltaModelli = [p = &pagina, finestra]() {
        brx::report::frmModelli scelta(p->Motore(), finestra);
        scelta.SchedaAnteprima = [p] { return p->SchedaSelezionata() == brx::report::SchedaStampa::Anteprima; };
        scelta.SetupForm(false);
        return scelta.Creato();
    };
    pagina.SalvaDocumento = [p = &pagina, finestra]() {
        brx::report::frmSalvaDocumento dialogo(p->Motore(), finestra);
        dialogo.SetSalvataggioDocumento(false);
    };
    pagina.Motore().ConfermaPrincipale = pagina.Conferma;
    pagina.RisultatiPronti = [finestra] { return finestra->RisultatiPerStampa(); };
    pagina.GeneraRisultati = [&progetto](brx::report::TextControl& c) {
        frmStampa(progetto).CreaAnteprimaTotali(3, true, true, true, true, c);
    };

    // The field picker of the main window (one for every editor) and the
    // text-block library, both on the pane's editor.
    pagina.ScegliCampo = [p = QPointer<frmStampePersonalizzate>(&pagina), finestra](bool sostituisci) {
        if (!p)
            return;
        brx::report::EditorTestoRicco* editor = p->Editor();
        int campo = editor->CampoSelezionato();
        brx::report::frmCampi::DellaFinestra(finestra, &finestra->Contesto().DocCampiProgetto)
            .ActionCampi(sostituisci ? 1 : 0, campo, editor);
        editor->SetCampoSelezionato(campo);
    };
    pagina.BlocchiTesto = [p = QPointer<frmStampePersonalizzate>(&pagina), finestra](bool inserisci) {
        if (!p)
            return;
        brx::report::frmBlocchiGestione libreria(finestra->Contesto(), finestra);
        libreria.SetupForm(inserisci, p->Editor());
    };

    finestra->EseguiComandoStampe = [p = QPointer<frmStampePersonalizzate>(&pagina)](int id, const QVariant& v) {
        if (p)
            p->EseguiComando(id, v);
    };
    QObject::connect(finestra, &frmMain::zoneClassificateAggiornate, &pagina,
                     &frmStampePersonalizzate::AggiornaListaZone);

    // The project's life: a save stores the shown document, an open lists
    // the documents, a new project empties the store and the pane.
    brx::report::CollegaStampeAlProgetto(progetto, pagina.Motore());
    VoceSezione voce = progetto.Sezioni.Voce(SezioneProgetto::StampePersonalizzate);
    voce.Azzera = [p = QPointer<frmStampePersonalizzate>(&pagina), prima = voce.Azzera] {
        if (prima)
            prima();
        if (p) {
            p->SetNomeStampaCorrente(QString());
            p->ResetForm();
        }
    };
    voce.Leggi = [p = QPointer<frmStampePersonalizzate>(&pagina), prima = voce.Leggi](const XmlNode& radice,
                                                                                       QString* messaggio) {
        const bool ok = prima ? prima(radice, messaggio) : true;
        if (p)
            p->AggiornaStatoComandi();
        return ok;
    };
    progetto.Sezioni.Registra(SezioneProgetto::StampePersonalizzate, std::move(voce));
}

} // namespace

void RegistraPaginaStampe()
{
    // The model editor works with the engine of the document pane.
    mRegistroPagine::Registra(mPagine::ModelliEditor, [](AmbientePagina& a) -> QWidget* {
        auto* finestra = qobject_cast<frmMain*>(a.Finestra);
        auto* pagina = finestra ? qobject_cast<frmStampePersonalizzate*>(finestra->CreaForm(
                                      mPagine::StampePersonalizzate))
                                : nullptr;
        if (!pagina)
            return nullptr;
        auto* editor = new frmModelliEditor(pagina->Motore(), pagina, a.Genitore);
        editor->setWindowFlag(Qt::Window, true);
        auto* orizzontale = new brx::report::RighelloTesto(Qt::Horizontal, editor->Editor());
        orizzontale->setObjectName(QStringLiteral("TXRulerOModelli"));
        auto* verticale = new brx::report::RighelloTesto(Qt::Vertical, editor->Editor());
        verticale->setObjectName(QStringLiteral("TXRulerVModelli"));
        editor->ImpostaRighelli(orizzontale, verticale);
        // The same field picker of the main window and the text-block library,
        // on the model's editor.
        editor->ScegliCampo = [e = QPointer<frmModelliEditor>(editor), finestra](bool sostituisci) {
            if (!e)
                return;
            brx::report::EditorTestoRicco* testo = e->Editor();
            int campo = testo->CampoSelezionato();
            brx::report::frmCampi::DellaFinestra(finestra, &finestra->Contesto().DocCampiProgetto)
                .ActionCampi(sostituisci ? 1 : 0, campo, testo);
            testo->SetCampoSelezionato(campo);
        };
        editor->BlocchiTesto = [e = QPointer<frmModelliEditor>(editor), finestra](bool inserisci) {
            if (!e)
                return;
            brx::report::frmBlocchiGestione libreria(finestra->Contesto(), e);
            libreria.SetupForm(inserisci, e->Editor());
        };
        return editor;
    });
    mRegistroPagine::Registra(mPagine::StampePersonalizzate, [](AmbientePagina& a) -> QWidget* {
        auto* pagina = new frmStampePersonalizzate(a.Contesto, a.ProgettoAperto, a.Genitore);
        pagina->TieniEstensione(std::make_shared<ValoriDelProgetto>(*pagina, a.ProgettoAperto, a.Contesto));
        if (auto* finestra = qobject_cast<frmMain*>(a.Finestra))
            CollegaFinestra(*pagina, finestra, a.ProgettoAperto);
        return pagina;
    }, [](QWidget* w, AmbientePagina& a) {
        // What an open or a reset tells the pane: the stored documents and the zones.
        auto* pagina = qobject_cast<frmStampePersonalizzate*>(w);
        if (!pagina)
            return;
        if (a.Contesto.DocStampePersonalizzate.GetNumChildren() > 0)
            pagina->Motore().CaricaElencoDocumenti();
        pagina->AggiornaListaZone(a.ProgettoAperto.ElencoZoneClassificate);
        pagina->AggiornaStatoComandi();
    });
    // A new project empties the store as the pane does, made or not.
    mRegistroPagine::RegistraAvvio(mPagine::StampePersonalizzate, [](AmbientePagina& a) {
        auto* finestra = qobject_cast<frmMain*>(a.Finestra);
        if (!finestra)
            return;
        Progetto& progetto = a.ProgettoAperto;
        ContestoApplicazione* contesto = &a.Contesto;
        VoceSezione voce = progetto.Sezioni.Voce(SezioneProgetto::StampePersonalizzate);
        voce.Azzera = [finestra, contesto, prima = voce.Azzera] {
            if (prima)
                prima();
            if (!finestra->FormCreata(mPagine::StampePersonalizzate))
                contesto->DocStampePersonalizzate =
                    XmlNode::NuovoDocumento(TagSezione(SezioneProgetto::StampePersonalizzate));
        };
        progetto.Sezioni.Registra(SezioneProgetto::StampePersonalizzate, std::move(voce));
    });
}

} // namespace mPagineProgramma
