/*
 * Converts between numbers and the locale text of input fields, and builds the labels, rows,
 * fields and titled groups that pages are laid out with. In NumeroNoto and LeggiNoto an empty text
 * and a missing value stand for each other, while the NumeroNonNullo functions blank a zero.
 * Etichetta, NuovoNumero, NuovaLista and PulsanteProspetto return widgets without a parent, so the
 * caller owns them until they enter a widget's layout or are given a parent.
 */
#include "input/ui/campi_impianto.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/icone_stile.h"
#include "input/ui/sezione_comprimibile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace CampiImpianto {

QString Numero(float v)
{
    return mGlobal::TestoNumeroLocale(v);
}

float LeggiLocale(const QLineEdit* campo)
{
    return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(QStringView(campo->text())));
}

// A known zero is written out here; only a missing value gives an empty text.
QString NumeroNoto(const CampoSingolo& v)
{
    return v ? Numero(*v) : QString();
}

// The blank is not reversible through LeggiNoto: a 0 shown this way reads back as no value.
QString NumeroNonNullo(float v)
{
    return v == 0.0f ? QString() : Numero(v);
}

QString NumeroNonNullo(double v, const char* formato)
{
    return v == 0.0 ? QString() : mGlobal::FormattaNumeroLocale(v, formato);
}

CampoSingolo LeggiNoto(const QLineEdit* campo)
{
    // Tested before the conversion so that "not given" stays distinct from 0; a text of spaces
    // counts as empty.
    if (campo->text().trimmed().isEmpty())
        return std::nullopt;
    return LeggiLocale(campo);
}

QLabel* Etichetta(const QString& testo, int larghezza)
{
    auto* l = new QLabel(testo);
    l->setWordWrap(true);
    l->setFixedWidth(larghezza);
    return l;
}

QWidget* Riga(QWidget* parent, QLabel* etichetta, std::initializer_list<QWidget*> campi)
{
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    // The layout is already installed on w, so adding the label and the fields makes w their
    // parent and owner.
    l->addWidget(etichetta);
    for (QWidget* c : campi)
        l->addWidget(c);
    l->addStretch(1);
    return w;
}

QWidget* Riga(QWidget* parent, const QString& etichetta, std::initializer_list<QWidget*> campi,
              int larghezzaEtichetta)
{
    return Riga(parent, Etichetta(etichetta, larghezzaEtichetta), campi);
}

QWidget* RigaCampo(QWidget* parent, const QString& etichetta, QWidget* campo, int larghezzaEtichetta, bool allarga)
{
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* e = new QLabel(etichetta, w);
    e->setFixedWidth(larghezzaEtichetta);
    l->addWidget(e);
    campo->setParent(w);
    // Either the field takes the spare width, or a stretch takes it and the field stays next to
    // its label.
    if (allarga) {
        l->addWidget(campo, 1);
    } else {
        l->addWidget(campo);
        l->addStretch(1);
    }
    return w;
}

CasellaNumerica* NumeroInRiga(QWidget* parent)
{
    auto* c = new CasellaNumerica(parent);
    c->Init(false, true, false, false, true);
    // The limit counts characters, so a decimal separator uses up one of the nine; the digits are
    // limited separately.
    c->setMaxLength(9);
    c->LimitaCifre(CifreSingolaPrecisione);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

CasellaNumerica* NuovoNumero(bool decimali, int larghezza)
{
    auto* c = new CasellaNumerica;
    c->Init(false, decimali, false, false, true);
    c->setMaxLength(9);
    c->LimitaCifre(CifreSingolaPrecisione);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setFixedWidth(larghezza);
    return c;
}

ComboScelta* NuovaLista(const QStringList& voci, int larghezza)
{
    auto* c = new ComboScelta;
    c->setMinimumWidth(larghezza);
    // With no entries the list is left as created, for the caller to fill later.
    if (!voci.isEmpty())
        c->Riempi(voci);
    return c;
}

// stile only lends its style for the icon; it does not become the button's parent.
QToolButton* PulsanteProspetto(QWidget* stile, const QString& suggerimento)
{
    auto* b = new QToolButton;
    b->setIcon(mIconeStile::Standard(stile->style(), QStyle::SP_FileDialogDetailedView));
    b->setToolTip(suggerimento);
    return b;
}

QVBoxLayout* Colonna(QWidget* w, int margine)
{
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(margine, margine, margine, margine);
    l->setSpacing(6);
    return l;
}

// banda and contenuto are results: the caller adds its rows to contenuto and can retitle the group
// through banda. Both belong to the returned widget.
QWidget* Gruppo(QWidget* parent, const QString& titolo, QLabel*& banda, QVBoxLayout*& contenuto)
{
    auto* w = new QWidget(parent);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    banda = new QLabel(titolo, w);
    ImpostaIntestazioneGruppo(banda);
    l->addWidget(banda);
    auto* corpo = new QWidget(w);
    contenuto = Colonna(corpo);
    // Replaces the equal margins that Colonna has just set.
    contenuto->setContentsMargins(8, 2, 8, 6);
    l->addWidget(corpo);
    return w;
}

QWidget* Gruppo(QWidget* parent, const QString& titolo, QVBoxLayout*& contenuto)
{
    QLabel* banda = nullptr;
    return Gruppo(parent, titolo, banda, contenuto);
}

// numero is a count, not the last index: with 3 entries 0 to 2 pass, while -1 and 3 fail; with 0
// entries nothing passes.
bool IndiceValido(int indice, int numero)
{
    return indice >= 0 && indice < numero;
}

} // namespace CampiImpianto
