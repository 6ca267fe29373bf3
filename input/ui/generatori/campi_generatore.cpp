/*
 * Builds the repeated pieces of the generator method pages as free functions that keep no state,
 * and carries a picked table value back into its box. Gruppo makes a titled block and hands out
 * its grid, Riga appends a caption and a field to that grid, and GruppoCombustibile uses both to
 * make the fuel block, whose widgets the caller gets through the reference parameters. For a pick,
 * the Mostra functions name the answering box to the table window before opening the table, and
 * ScriviFattoreProspetto later puts the number into a box.
 */
#include "input/ui/generatori/campi_generatore.h"

#include "app/contesto_applicazione.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/impianto_liste.h"
#include "input/ui/prospetti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace CampiGeneratore {

namespace {
// Width in pixels of a number box, alone or together with its table button, so that both kinds
// line up in the field column.
constexpr int kLarghezzaNumero = 110;
}

SezioneComprimibile* Gruppo(const QString& titolo, QWidget* parent, QGridLayout** griglia)
{
    auto* s = new SezioneComprimibile(titolo, parent, false);
    auto* g = new QGridLayout(s->Contenuto());
    g->setContentsMargins(8, 4, 8, 4);
    g->setColumnStretch(0, 1);
    g->setHorizontalSpacing(12);
    *griglia = g;
    return s;
}

QLabel* Riga(QGridLayout* griglia, const QString& didascalia, QWidget* campo, QWidget* cella)
{
    // A new QGridLayout already counts one row, so the first caption lands in row 1 and row 0
    // stays empty; each later call appends below.
    const int riga = griglia->rowCount();
    auto* e = new QLabel(didascalia, griglia->parentWidget());
    e->setWordWrap(true);
    e->setBuddy(campo);
    griglia->addWidget(e, riga, 0);
    griglia->addWidget(cella ? cella : campo, riga, 1, Qt::AlignRight);
    return e;
}

void GruppoCombustibile(QWidget* parent, const QString& didascaliaCO2, SezioneComprimibile*& gruppo,
                        ComboScelta*& combustibile, CasellaNumerica*& fattoreEP, QPushButton*& prospettoEP,
                        CasellaNumerica*& fattoreCO2, QPushButton*& prospettoCO2, QComboBox*& unitaMisura,
                        CasellaNumerica*& pci)
{
    QGridLayout* g = nullptr;
    gruppo = Gruppo(QStringLiteral("Vettore energetico"), parent, &g);
    QWidget* c = gruppo->Contenuto();
    combustibile = new ComboScelta(c);
    combustibile->ImpostaCaratteriMinimi(30);
    Riga(g, QStringLiteral("Combustibile"), combustibile);
    fattoreEP = Numero(c);
    prospettoEP = PulsanteProspetto(c, QStringLiteral("Fattori di conversione in energia primaria"));
    Riga(g, QStringLiteral("Fattore di conversione in energia primaria"), fattoreEP,
         ConPulsante(fattoreEP, prospettoEP, c));
    fattoreCO2 = Numero(c);
    prospettoCO2 = PulsanteProspetto(c, QStringLiteral("Fattori di emissione per il calcolo della quantità di CO2eq"));
    Riga(g, didascaliaCO2, fattoreCO2, ConPulsante(fattoreCO2, prospettoCO2, c));
    unitaMisura = new ComboScelta(c);
    // Needed before the length limit below: QComboBox::lineEdit() is null for a box that is not
    // editable.
    unitaMisura->setEditable(true);
    unitaMisura->addItems(ListeImpianto::ListaUnitaMisuraCombustibile());
    unitaMisura->lineEdit()->setMaxLength(9);
    unitaMisura->setFixedWidth(110);
    Riga(g, QStringLiteral("Unità di misura"), unitaMisura);
    pci = Numero(c);
    Riga(g, QStringLiteral("Potere calorifico inferiore [kWh/unità di misura]"), pci);
}

CasellaNumerica* Numero(QWidget* parent)
{
    auto* c = new CasellaNumerica(parent);
    c->Init(false, true, false, false, true);
    c->setMaxLength(9);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setFixedWidth(kLarghezzaNumero);
    return c;
}

QWidget* ConPulsante(QWidget* campo, QWidget* pulsante, QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    campo->setParent(w);
    pulsante->setParent(w);
    // Field and button share the width of a number box.
    const int larghezza = pulsante->maximumWidth() < QWIDGETSIZE_MAX ? pulsante->maximumWidth()
                                                                      : pulsante->sizeHint().width();
    // With the 26-pixel button of PulsanteProspetto the field gets 110 - 26 - 4 = 80 pixels. The 4
    // is the spacing set above; change both together.
    campo->setFixedWidth(kLarghezzaNumero - larghezza - 4);
    l->addWidget(campo);
    l->addWidget(pulsante);
    return w;
}

QPushButton* PulsanteProspetto(QWidget* parent, const QString& suggerimento)
{
    auto* b = new QPushButton(QStringLiteral("…"), parent);
    b->setToolTip(suggerimento);
    b->setFixedWidth(26);
    // Tab skips the button and goes from field to field; a click still focuses it.
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

double NumeroProspetto(const QString& valore)
{
    // Without the separator section() returns the whole text, so a plain number passes through;
    // "1,05?vlx?0,2" gives "1,05".
    const QString primo = valore.section(QStringLiteral("?vlx?"), 0, 0).trimmed();
    return mGlobal::ValoreIniziale(mGlobalFunctions::ConvertiVirgolaInPunto(primo));
}

void ScriviFattoreProspetto(QObject* destinazione, const QString& valore)
{
    // qobject_cast gives null both for a null target and for an object that is not a line edit;
    // either way nothing is written.
    auto* casella = qobject_cast<QLineEdit*>(destinazione);
    if (!casella)
        return;
    casella->setText(mGlobal::FormattaNumeroLocale(NumeroProspetto(valore), "0.0000"));
}

void MostraFattoriEP(ContestoApplicazione& contesto, frmMarkup& prospetto, QLineEdit* casella)
{
    prospetto.setNomeRisultato(casella);
    mGlobalFunctions::MostraProspetto(contesto, prospetto, QStringLiteral("Fattori_Conversione_EP.txt"),
                                      QStringLiteral(" Fattori di conversione in energia primaria"));
}

void MostraFattoriCO2(ContestoApplicazione& contesto, frmMarkup& prospetto, QLineEdit* casella)
{
    prospetto.setNomeRisultato(casella);
    const QString nome = contesto.CodiceProcedura == QLatin1String("4")
                             ? QStringLiteral("Fattori_Emissione_Gu_Piemonte.txt")
                             : QStringLiteral("Fattori_Emissione_Gu.txt");
    mGlobalFunctions::MostraProspetto(contesto, prospetto, nome,
                                      QStringLiteral(" Fattori di emissione per il calcolo della quantità di CO2eq"));
}

} // namespace CampiGeneratore
