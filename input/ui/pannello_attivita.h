#pragma once
// The task panel of the element lists (ModuloC.ImpostaTaskPanelElementi): six
// link items in a vertical list, keyed 1 to 6: "Aggiungi", "Elimina",
// "Sposta su", "Sposta giù", "Duplica", "Azzera", and a seventh, "Esporta",
// hidden unless a page shows it. A page hides the items it does not offer and
// enables or disables single items.

#include <QPointer>
#include <QWidget>

#include <array>

class QToolButton;

class PannelloAttivita : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Aggiungi = 1;
    static constexpr int Elimina = 2;
    static constexpr int SpostaSu = 3;
    static constexpr int SpostaGiu = 4;
    static constexpr int Duplica = 5;
    static constexpr int Azzera = 6;
    static constexpr int Esporta = 7;

    explicit PannelloAttivita(QWidget* parent = nullptr);

    // Caption of an item ("" for a number outside 1 .. 7).
    static QString Didascalia(int numero);

    void ImpostaVisibile(int numero, bool visibile);
    bool Visibile(int numero) const;
    void ImpostaAbilitato(int numero, bool abilitato);
    bool Abilitato(int numero) const;
    // The panel the element shown is edited in (beside or below the list).
    void ImpostaDettaglio(QWidget* dettaglio);
    QWidget* Dettaglio() const { return dettaglio_; }
    // No element shown (an empty list, every row hidden by the season filter
    // or a search): the items that act on the element shown ("Elimina",
    // "Sposta su", "Sposta giù", "Duplica", "Esporta") are greyed whatever the
    // page set, and take the page's setting back once an element shows; the
    // element's panel is disabled, so that no key lands in fields no element
    // owns (what was typed there held every command, its checks refusing an
    // element nobody had added). "Aggiungi" makes the element that opens it.
    void ImpostaSenzaElemento(bool senza);
    bool SenzaElemento() const { return senzaElemento_; }
    QToolButton* Voce(int numero) const;

    // As if the user clicked the item (nothing for a hidden or disabled item).
    void Clic(int numero);

signals:
    void Attivato(int numero);

private:
    static bool SulElemento(int numero);
    void Applica(int numero);
    std::array<QToolButton*, 7> voci_{};
    std::array<bool, 7> abilitati_{true, true, true, true, true, true, true}; // as the page set them
    bool senzaElemento_ = false;
    QPointer<QWidget> dettaglio_;
};

// A question about the element a list shows (its delete), naming it: the
// name, made safe for the markup, in « » before the closing "Continuare?"
// (after the question when it has none). A nameless element (a row just
// added) leaves the question as it is.
QString DomandaSullElemento(const QString& domanda, const QString& elemento);
