#pragma once
// The main window: the ribbon, five dock panes around the workspace (the
// messages at the bottom; materials, components and results as one tabbed
// pane and the help on the right), the status bar, the command dispatcher,
// the season filter, and the window's start and close with the per-user
// settings. It is the window side of the project commands and of the
// procedure set-up.

#include "app/contesto_applicazione.h"
#include "app/procedura.h"
#include "document/progetto.h"

#include <QMainWindow>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class AreaLavoro;
class BarraMultifunzione;
class DialogoAttivita;
class PaginaInput;
class frmMSG;
class frmOpzioni;
class QDialog;
class QDockWidget;
class QTextBrowser;

class frmMain : public QMainWindow, public InterfacciaShellProcedura, public InterfacciaShellProgetto
{
    Q_OBJECT
public:
    explicit frmMain(ContestoApplicazione& contesto, QWidget* parent = nullptr);
    ~frmMain() override;

    // The start of the window: ribbon, panes and their stored layout,
    // workspace, geometry, help page, then a new project. The splash, when
    // given, is closed once the window is shown.
    void Avvia(QWidget* splash = nullptr);

    // --- Members the rest of the program uses -------------------------------------
    void SetUpCommandBars();
    void SetUpPanels();
    void CostruisciAreaLavoro();
    // The season filter: the ticks of 171 and 172 from FiltroElementi, then
    // Action(0) on the ten element pages.
    void ApplicaFiltroElementi();
    // The save-changes prompt: true when the open project may be dropped.
    bool ChiediSalvataggio();
    // Opens `percorso` over the project once the prompt let it go; an open
    // that fails leaves the project as it was, its dropped changes still
    // marked unsaved.
    void ApriDopoLaDomanda(const QString& percorso);
    // Every page's shown record confirmed through its OK before anything
    // reads, writes or leaves it (PaginaInput::ConfermaPagine); false when a
    // page refused, naming the field.
    bool ConfermaPagine();
    // The pages of the user's own archives (materials, components): their
    // shown element's edits stored, whatever becomes of the project; false
    // when a page refused, naming the field.
    bool ConfermaPagineArchivi();
    // Writes the user archives whose change flag is set; a flag is cleared
    // only when its file was written. False when a write failed.
    bool SalvaArchiviUtente();
    void SegnaArchivioModificato(ArchivioUtente archivio, bool modificato = true);
    bool ArchivioModificato(ArchivioUtente archivio) const;
    void AggiornaTitoloAreaLavoro(int n);
    void MostraPaginaGuida(const QString& pagina);
    // The guide window: 1 contents, 2 the page of the page on screen, 3 search.
    void MostraGuida(int modo);
    // A page brings itself forward: its ribbon tab, its group and page.
    void PortaAvantiPagina(int scheda, int gruppo, int pagina);
    QString PaginaGuida() const { return paginaGuida_; }
    // The dispatcher: runs the command of a ribbon control (parameter: the
    // recent project's path, a combo's text, the gallery item id).
    void EseguiComando(int id, const QVariant& parametro = QVariant());
    // The calculation command and the refresh of the results pane; a
    // completed one (true) has taken the verdict on its results.
    bool Calcola(bool silenzioso = false);
    // Before a print or export that carries results (mRisultatiAttuali::
    // PrimaDiStampare with this window's confirmation and F9): true to go on.
    bool RisultatiPerStampa();

    // --- Parts of the window ---------------------------------------------------------
    ContestoApplicazione& Contesto() { return contesto_; }
    Progetto& ProgettoAperto() { return *progetto_; }
    BarraMultifunzione& Ribbon() { return *ribbon_; }
    AreaLavoro& Area() { return *area_; }
    frmMSG& MSG() { return *msg_; }
    DialogoAttivita& TD() { return *td_; }
    qint16 RispostaTaskDialog() const;
    // Dock panes 1 to 5 (6 is the workspace: null).
    QDockWidget* Pannello(int id) const;
    // A window of the workspace or of a pane, by name (mPagine::General,
    // mPagine::Indicatori): a workspace page not made yet is made now (with the
    // pages it talks to), showing the open project. Other names: the window
    // if it was made, else null.
    QWidget* Form(const QString& nome);
    // The window of that name if it was made, else null: for steps that only
    // refresh what is on screen.
    QWidget* FormCreata(const QString& nome) const;
    // The pages whose Apply a calculation runs, made if they were not.
    void CreaPagineCalcolo();
    // The procedure's last word on "Aggiungi"/"Duplica" (none yet: unset),
    // for pages made after it was said.
    std::optional<bool> AggiungiDuplicaAbilitati() const { return aggiungiDuplica_; }
    frmOpzioni* Opzioni() const;
    QTextBrowser* Guida() const { return wbHelp_; }

    // --- Replaceable steps (tests, and parts that plug in later) ----------------------
    // The filter of both project file dialogs.
    static constexpr char16_t FiltroProgetti[] = u"BRX 4700 Data File (*.xml)";
    // The folder the Open dialog starts in: that of the last project.
    QString CartellaUltimoProgetto() const;
    // The project file dialogs: the chosen path, "" when cancelled.
    std::function<QString(const QString& titolo, const QString& cartella, const QString& filtro)> ChiediFileApertura;
    std::function<QString(const QString& titolo, const QString& percorso, const QString& filtro)> ChiediFileSalvataggio;
    // Commands of the "Stampe" tab (ids this dispatcher does not handle).
    std::function<void(int id, const QVariant& parametro)> EseguiComandoStampe;
    // The certificates gallery from the zones (default: "Edificio" and every zone).
    std::function<void()> AggiornaGalleriaAttestati;
    // The folder of the program (converter, documents of the Help menu).
    QString CartellaProgramma;

    // --- InterfacciaShellProcedura ------------------------------------------------------
    void MostraControllo(int idControllo, bool visibile) override;
    void AbilitaGalleriaAttestati(bool disponibile) override;
    void OspitaFormElaborato(int pagina, FormElaborato form) override;
    void ImpostaEsportaXml(bool visibile, const QString& didascalia, int immagine) override;
    void AbilitaAggiungiDuplica(bool disponibili) override;
    void MostraSubalterni(bool visibile) override;
    void AbilitaStampe(bool disponibili) override;
    bool StampeORelazioneVisibili() override;
    void SelezionaPaginaElaborati(int pagina) override;

    // --- InterfacciaShellProgetto -----------------------------------------------------------
    void AggiornaTitolo(const QString& titolo) override;
    void AggiornaSelettoreZone(const QStringList& zone, const QString& corrente) override;
    void ApplicaFiltroElementi(const QString& filtro) override;
    void ZonaCaricata() override;
    void ZoneNonClimatizzateAggiornate(const QStringList& zone) override;
    void ZoneClassificateAggiornate(const QStringList& zone) override;
    void FileRecentiAggiornati(const QStringList& percorsi) override;
    void MostraPrimePagine() override;
    void ProgettoInApertura() override;
    void ProgettoCaricato() override;
    QString ChiediPercorsoSalvataggio(const QString& nomeProposto, const QString& cartella) override;
    SceltaFileModificato FileModificatoSuDisco(const QString& percorso) override;

    // The verdict on the results taken again from the data as the pages hold
    // them (mRisultatiAttuali::Verifica), and every line that tells results
    // not current shown or hidden by it.
    void VerificaRisultati();
    bool DuplicazioneZona(const XmlNode& copia, QString& nome) override;
    bool OrientamentoZona(const XmlNode& zona) override;

signals:
    void zonaCaricata();
    void progettoCaricato();
    void zoneNonClimatizzateAggiornate(const QStringList& zone);
    void zoneClassificateAggiornate(const QStringList& zone);
    void aggiungiDuplicaAbilitati(bool disponibili);
    void subalterniVisibili(bool visibile);
    // A subject picked in the certificates gallery, and whether it is marked.
    void galleriaAttestatiScelta(const QString& soggetto, bool marcato);

protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool event(QEvent* evento) override;

public:
    // The form of that name, made the first time it is asked for: built in
    // `contenitore` when given (the workspace page asking for it), else in the
    // first page that names it, else under the main window.
    QWidget* CreaForm(const QString& nome, QWidget* contenitore = nullptr);

private:
    // Every zone page among `pagine` (the window's) scrolled back to the top,
    // the current zone noted as the one they show.
    void PagineZonaInCima(const QList<PaginaInput*>& pagine);
    // The page's record is the project's (read from it), not a new one's.
    bool RecordDalProgetto(const PaginaInput& pagina) const;
    // The first ribbon tab, the first page of every group, group 0 in view
    // and the help of the first tab.
    void SelezionaPrimePagine();
    void PosizionaPannelli();
    void ScriviImpostazioniChiusura();
    void LeggiGeometriaFinestra();
    // The stored size is the window's outer size, frame included: once the
    // window manager has framed the window, the inside is made smaller by
    // the frame, so that the frame (and the status bar) stay on the screen.
    void AdattaCornice();
    QSize dimensioneEsterna_;
    void AggiornaIndicatori();
    // The results viewer, the indicator tree and the indicators pane shown
    // again from the results document as it stands.
    void AggiornaPagineRisultati();
    // After a calculation: the results table and the totals, where one is on
    // screen, show the new results (a hidden one is filled when shown).
    void AggiornaRisultatiMostrati();
    void SelezionaScheda(int scheda);
    void NuovoProgettoConConferma();
    void ApriProgettoConConferma();
    void ApriProgettoRecente(const QString& percorso);
    void SalvaConNome();
    void EliminaZonaCorrente();
    void CopiaElencoZoneRisultati();
    void SceltaGalleria(int idElemento);
    void EsportaXml();
    void ApriDocumento(const QString& relativo);
    void MostraOpzioni();
    void OrdinaZone();
    void ImportaVelatrix(int cosa);
    void QuoteMillesimali();
    void AggiornaGalleriaPredefinita();
    void AttivaAreaLavoro();

    ContestoApplicazione& contesto_;
    std::unique_ptr<Progetto> progetto_;
    // The zone whose data the zone pages were last scrolled for.
    QString zonaMostrata_;
    std::unique_ptr<DialogoAttivita> td_;
    BarraMultifunzione* ribbon_ = nullptr;
    AreaLavoro* area_ = nullptr;
    frmMSG* msg_ = nullptr;
    QTextBrowser* wbHelp_ = nullptr;
    QDockWidget* pannelli_[6] = {};
    QWidget* CreaFormSingola(const QString& nome, QWidget* contenitore);
    QHash<QString, QWidget*> forms_;
    // The last report the results page was asked for, shown by a results page
    // made later.
    int reportRisultati_ = 512;
    // Set once the start has reset the project: windows made from then on
    // are shown the project's state.
    bool progettoPronto_ = false;
    // The project shown was read from its file (false: a new project).
    bool progettoLetto_ = false;
    std::optional<bool> aggiungiDuplica_;
    QPointer<QDialog> opzioni_;
    QString paginaGuida_;
    // The Help pane shows the message of a page the guide lacks, not the
    // page its browser last read.
    bool guidaSenzaPagina_ = false;
    // While the first pages are brought forward the pane waits for the last
    // help page asked for.
    bool guidaRinviata_ = false;
    bool modificatoMateriali_ = false;
    bool modificatoStrutture_ = false;
    bool opzioniDaSalvare_ = false;
    bool avviata_ = false;
    // The last save prompt was answered "No".
    bool modificheScartate_ = false;
    // A page's OK or Restore asked for the verdict on the results; taken
    // once the click's handlers are all done.
    bool verificaInAttesa_ = false;
};
