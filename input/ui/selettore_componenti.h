#pragma once
// The component picker (ucReport): a small list that drops down under a code
// field, or over a grid cell, and offers the project's or the user's building
// components, the materials or the cadastral sub-units by code. The host fills
// it for its context, shows it, narrows it while the user types in its own
// code field and receives the chosen code and description through a signal.
// The picker reads the documents of the context and never writes them.
//
// Every envelope page (opaque elements, windows, thermal capacity, floors,
// thermal bridges, unheated spaces, adjacent buildings), the zone page and the
// component editor embed an instance of their own:
//  - a page with a code field binds it with CampoCodiceComponente (below):
//    picker button, filter while typing, upper case, dropped browser rows,
//    hiding when the focus leaves or the panel scrolls;
//  - a grid host calls the fill, SelezionaComponente, PosizionaSuCella and
//    Mostra itself, then FiltraComponenti(text, true) after each key in the
//    cell editor.
//
// The list has three columns: "Codice" (120 px), "Descrizione" (200 px) and a
// value column (100 px, centred) whose caption follows the fill.

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class ContestoApplicazione;
class QAction;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
class XmlNode;
struct DatiSubalterno;

class ucReport : public QFrame
{
    Q_OBJECT
public:
    static constexpr int AltezzaRiga = 19;
    static constexpr int RigheVisibili = 6;
    static constexpr int LarghezzaPochi = 425;  // up to 3 entries
    static constexpr int LarghezzaMolti = 445;  // 4 or more: room for the scroll bar

    // The picker is a child of the host page (usually the page itself), drawn
    // over its fields; it starts hidden.
    explicit ucReport(ContestoApplicazione& contesto, QWidget* parent);

    // The control that receives the value, handed back with the signals; the
    // picker never reads it.
    QPointer<QObject> DestinazioneValore;
    // Codes VisualizzaComponenti leaves out (the component being edited, which
    // cannot be built on itself); letter case ignored.
    QStringList CodiciEsclusi;

    // The project's sub-units listed by VisualizzaSubalterni (the zone page
    // sets it); none lists nothing.
    std::function<const std::vector<DatiSubalterno>*()> Subalterni;

    // --- Members called by the hosts ---------------------------------------------
    // Shows only the rows whose code contains the text (case ignored; empty
    // shows all); with `RitornaValori` the focused row then goes back to the
    // host as on Enter.
    void FiltraComponenti(const QString& filterText, bool RitornaValori);
    // Focuses the first row whose code equals `codice` (exact); otherwise the
    // focus stays where it is.
    void SelezionaComponente(const QString& codice);
    // The sub-units, value column hidden. With no sub-units (a single record
    // without code) the list stays empty and no UcRidimensiona is sent.
    void VisualizzaSubalterni();
    // The components of the archive (0 the user's DocArchivioStrutture, 1 the
    // project's DocStruttureProgetto) whose kind is one of the five given
    // ("Opaco", "Trasparente", "Ponte termico", "Pavimento", "Cassonetto";
    // special components go by their Tipo_Speciale), filtered by position
    // class (1 internal, 2 external, 3 not vertical, 4 vertical; any other
    // value: no filter). The position is looked up among the project's
    // components whatever the archive; a component without one is kept.
    void VisualizzaComponenti(int Archivio, const QString& Componente1, const QString& Componente2 = QString(),
                              const QString& Componente3 = QString(), const QString& Componente4 = QString(),
                              const QString& Componente5 = QString(), int Esposizione = 0);
    // The materials of the user's archive then of the base archive: 0 all,
    // 1 insulating only; value column "Conduttività [W/(m·K)]".
    void VisualizzaMateriali(int visualizza);
    // One empty row appended and focused.
    void AggiungiRiga();

    // --- Placing -----------------------------------------------------------------
    // Just under the anchor (ModuloB.PosizionaUcReport), kept inside the
    // anchor's right edge when it fits.
    void PosizionaSotto(QWidget* ancora);
    // Under a cell of a grid (ModuloB.PosizionaUcReportGriglia): the cell's
    // rectangle in the coordinates of `vista` (the grid's viewport).
    void PosizionaSuCella(QWidget* vista, const QRect& cella);
    // Visible, focused and in front.
    void Mostra();

    // --- What the list shows -------------------------------------------------------
    int NumeroVoci() const;                // entries, shown or filtered out
    int NumeroRigheVisibili() const;       // entries that pass the filter
    QString Codice(int voce) const;
    QString Descrizione(int voce) const;
    QString Valore(int voce) const;
    QStringList CodiciVisibili() const;
    int VoceFocalizzata() const;           // -1 none
    QString DidascaliaValore() const;
    bool ColonnaValoreVisibile() const;
    QTableWidget* Lista() const { return lista_; }
    static QString TestoVuoto();

    // What an empty list says (TestoVuoto() unless the host gives more: where
    // its entries come from) and, with `apri`, a button under the text that
    // opens that place; the picker closes (UcClick) when it is pressed.
    void ImpostaTestoVuoto(const QString& testo, const QString& pulsante = {}, std::function<void()> apri = {});
    QString TestoListaVuota() const;
    // The button of the empty list; shown only while no entry is shown.
    QPushButton* PulsanteListaVuota() const { return pulsanteVuota_; }

    // True when the position code belongs to the class of positions a list
    // offers: 1 codes 4-6, 2 codes 1-3, 3 every code but 1, 4 and 7, 4 codes 1,
    // 4 and 7; any other class none.
    static bool VerificaGiacitura(int classe, int giacitura);

signals:
    // A row was chosen (Enter, click, or the filter with RitornaValori).
    void UcRitornaValore(QObject* DestinazioneValore, const QString& codice, const QString& descrizione);
    // The user is done with the picker (Enter, Esc, click): hosts hide it.
    void UcClick(QObject* DestinazioneValore);
    // After a fill, the list's new width in pixels: hosts set the picker's width.
    void UcRidimensiona(int larghezza);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Svuota();
    void ImpostaDidascalia(const QString& testo);
    void FocalizzaPrimaVisibile();
    void Ritorna();
    void Dimensiona(int larghezza);
    void AdattaAltezza();
    // The empty list's button follows the rows shown.
    void AggiornaListaVuota();

    ContestoApplicazione& contesto_;
    QTableWidget* lista_ = nullptr;
    QPushButton* pulsanteVuota_ = nullptr;
    std::function<void()> apriVuota_;
    QString didascalia_;
};

// The code field of a host page bound to its picker: the picker button at the
// field's right end, the filter while the user types, upper case when the
// field is left, the rows dragged from the components browser, and the picker
// hidden when the focus goes elsewhere or the panel scrolls.
class CampoCodiceComponente : public QObject
{
    Q_OBJECT
public:
    // `riempi` is the host's fill (VisualizzaComponenti with its kinds);
    // `pannello` the scrolling panel whose scrolling hides the picker (none:
    // nothing to watch). `tipiRilascio`: the component kinds accepted from
    // the browser ("Opaco", "Pavimento"...).
    CampoCodiceComponente(ucReport* picker, QLineEdit* campo, QScrollArea* pannello, std::function<void()> riempi,
                          QStringList tipiRilascio, QObject* parent = nullptr);

    // A code arrived from the picker (while it was visible): the field holds it.
    std::function<void(const QString& codice, const QString& descrizione)> AllaScelta;
    // A browser row was dropped: the field holds its code.
    std::function<void(const QString& codice, const QString& descrizione)> AlRilascio;
    // A host's own test of a dropped code (none: every code of an accepted
    // kind); a refused code leaves the field as it was.
    std::function<bool(const QString& codice)> AccettaRilascio;

    // The picker button: hides a visible picker, else fills it, selects the
    // code typed, places it under the field and shows it.
    void ApriChiudi();
    QAction* btnUC() const { return pulsante_; }
    ucReport* Picker() const { return picker_; }
    QLineEdit* Campo() const { return campo_; }

    // Text dropped on the field: a browser row of an accepted kind puts its
    // code into the field and goes to AlRilascio; anything else is ignored
    // (false).
    bool RilasciaTesto(const QString& testo);

    // The fields of a browser row ("kind\tcode\tdescription\t...\tStrutture\tUtente");
    // empty when the text is not such a row or the kind is not accepted.
    static QStringList CampiRigaBrowser(const QString& testo, const QStringList& tipi);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void FocusCambiato(QWidget* prima, QWidget* dopo);

    // The page may destroy either before this binding goes.
    QPointer<ucReport> picker_;
    QPointer<QLineEdit> campo_;
    // The same field as a plain object: the filter still sees events while the
    // field is being destroyed, when it is no longer a QLineEdit to cast to.
    QPointer<QObject> osservato_;
    std::function<void()> riempi_;
    QStringList tipi_;
    QAction* pulsante_ = nullptr;
};
