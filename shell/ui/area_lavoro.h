#pragma once
// The workspace: a title bar (the pane "Generale") over seven tab groups,
// of which one is shown at a time. Each page hosts a window made once; a
// window hosted by two pages (frmNormaND, frmStampePersonalizzate) moves to
// the page that is shown.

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
    // Replaces the window of a page, caption unchanged.
    void SostituisciFinestra(int gruppo, int pagina, QWidget* finestra);
    QWidget* Finestra(int gruppo, int pagina) const;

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

signals:
    void TitoloCambiato(const QString& titolo);
    // Another page of the group in view was brought forward (a tab clicked,
    // a command, a page that brings itself forward).
    void PaginaCambiata(int gruppo, int pagina);

private:
    void AssicuraOspite(int gruppo);

    QLabel* titolo_ = nullptr;
    QStackedWidget* tabWS_ = nullptr;
    std::array<QTabWidget*, mMappaComandi::NumeroGruppiAreaLavoro> tabGroup_{};
    QStringList didascalie_;
    QHash<QPair<int, int>, QString> titoliPagine_;
};
