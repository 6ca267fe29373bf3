#pragma once
// The workspace: a title bar (the pane "Generale") over seven tab groups,
// of which one is shown at a time. Each page hosts a window made once; a
// window hosted by two pages (frmNormaND, frmStampePersonalizzate) moves to
// the page that is shown. A page may name its window instead of holding it:
// the window is then made (through CreaFinestra) when the page is first
// shown or first asked for, so the start does not build every page.

#include "shell/mappa_comandi.h"

#include <QStringList>
#include <QWidget>

#include <QHash>
#include <QPair>

#include <array>
#include <functional>

class QLabel;
class QStackedWidget;
class QTabWidget;

class AreaLavoro : public QWidget
{
    Q_OBJECT
public:
    explicit AreaLavoro(QWidget* parent = nullptr);

    // Adds a page to a group at a position (beyond the count: appended).
    void InserisciPagina(int gruppo, int posizione, const QString& didascalia, QWidget* finestra);
    // Adds a page whose window, of that name, is made when first needed.
    void InserisciPagina(int gruppo, int posizione, const QString& didascalia, const QString& nomeFinestra);
    // Replaces the window of a page, caption unchanged.
    void SostituisciFinestra(int gruppo, int pagina, QWidget* finestra);
    // The same by name: made now when the page is on screen, else when first needed.
    void SostituisciFinestra(int gruppo, int pagina, const QString& nomeFinestra);
    // The window of a page, made if it was not yet.
    QWidget* Finestra(int gruppo, int pagina) const;
    // The window of a page if it was made, else null.
    QWidget* FinestraCreata(int gruppo, int pagina) const;
    // The name of the window a page hosts or will host.
    QString NomeFinestra(int gruppo, int pagina) const;
    // Whether a page names that window.
    bool OspitaFinestra(const QString& nomeFinestra) const;
    // The holder of the first page that names that window, else null.
    QWidget* Contenitore(const QString& nomeFinestra) const;
    // Makes the window of a name (the main window's forms), built in the
    // holder of the page that asks for it.
    std::function<QWidget*(const QString& nome, QWidget* contenitore)> CreaFinestra;
    // While set, showing a page does not make its window (the start selects
    // pages of every group before one is shown).
    void SospendiCreazione(bool sospesa) { creazioneSospesa_ = sospesa; }

    // tabWS: the group shown.
    int GruppoSelezionato() const;
    void SelezionaGruppo(int gruppo);
    // tabGroup(g): the page shown in a group.
    int PaginaSelezionata(int gruppo) const;
    void SelezionaPagina(int gruppo, int pagina);
    // Group and page at once.
    void Mostra(const mMappaComandi::IndirizzoPagina& indirizzo);
    int NumeroPagine(int gruppo) const;
    QTabWidget* Gruppo(int gruppo) const;

    // The title of the pane, written together into the caption of the
    // selected group; AggiornaTitoloAreaLavoro restores it from a group.
    // The title always names the page shown: each page keeps the last title
    // given to it, and a page shown without one (a tab clicked, a page that
    // brings itself forward) gets TitoloPagina's, else its tab caption.
    QString Titolo() const;
    void ImpostaTitolo(const QString& titolo);
    QString DidascaliaGruppo(int gruppo) const;
    void AggiornaTitoloAreaLavoro(int gruppo);
    std::function<QString(int gruppo, int pagina)> TitoloPagina;
    // Asked before a click on a tab leaves the page in view; false keeps it.
    std::function<bool()> PrimaDiLasciarePagina;

signals:
    void TitoloCambiato(const QString& titolo);
    // Another page of the group in view was brought forward (a tab clicked,
    // a command, a page that brings itself forward).
    void PaginaCambiata(int gruppo, int pagina);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void AssicuraOspite(int gruppo);
    QWidget* Ospite(QWidget* contenitore) const;

    bool creazioneSospesa_ = false;

    QLabel* titolo_ = nullptr;
    QStackedWidget* tabWS_ = nullptr;
    std::array<QTabWidget*, mMappaComandi::NumeroGruppiAreaLavoro> tabGroup_{};
    QStringList didascalie_;
    QHash<QPair<int, int>, QString> titoliPagine_;
};
