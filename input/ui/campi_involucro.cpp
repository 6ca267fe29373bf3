/*
 * Builds the rows, boxes, lists and grid sections of the detail panels and makes the checks given
 * to their fields. The builders put new widgets under a Qt parent, which owns them from then on.
 * The rule functions return closures that keep a pointer to the field and read it when the check
 * runs, not when the rule is made, so a field has to outlive its rule. CollegaDivisori comes after
 * SezioneDivisori, whose grids it takes.
 */
#include "input/ui/campi_involucro.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/prospetti_opachi.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_divisori.h"
#include "input/ui/icone_stile.h"
#include "input/ui/pagina_input.h"
#include "input/ui/sezione_comprimibile.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace CampiInvolucro {

QString Formatta(double valore, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(valore, QAnyStringView(formato));
}

QWidget* Riga(QWidget* parent, QLabel* etichetta, QWidget* campo, const Etichette& stile,
              std::initializer_list<QWidget*> dopo)
{
    auto* b = new QWidget(parent);
    auto* l = new QHBoxLayout(b);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    etichetta->setParent(b);
    etichetta->setFixedWidth(stile.Larghezza);
    if (stile.ACapo)
        etichetta->setWordWrap(true);
    if (stile.TestoRicco)
        etichetta->setTextFormat(Qt::RichText);
    if (stile.Compagno)
        etichetta->setBuddy(campo);
    l->addWidget(etichetta);
    campo->setParent(b);
    l->addWidget(campo);
    for (QWidget* w : dopo)
        if (w) {
            w->setParent(b);
            l->addWidget(w);
        }
    l->addStretch(1);
    return b;
}

QWidget* Riga(QWidget* parent, const QString& testo, QWidget* campo, const Etichette& stile,
              std::initializer_list<QWidget*> dopo)
{
    return Riga(parent, new QLabel(testo), campo, stile, dopo);
}

// Qt keeps a child's own disabled state: showing a block again does not unlock a field that was
// disabled by itself, so callers have to enable such a field explicitly.
void MostraBlocco(QWidget* blocco, bool visibile)
{
    blocco->setVisible(visibile);
    blocco->setEnabled(visibile);
}

CasellaNumerica* Casella(QWidget* parent, const char* nome, bool decimali, bool negativi)
{
    auto* c = new CasellaNumerica(parent);
    c->setObjectName(QString::fromLatin1(nome));
    // Init takes the sign flag before the decimals flag, the reverse of this function's
    // parameters.
    c->Init(negativi, decimali, false, false, true);
    c->setMaxLength(9);
    c->LimitaCifre(CifreSingolaPrecisione);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setFixedWidth(110);
    return c;
}

ComboScelta* Scelta(QWidget* parent, const char* nome, const QStringList& voci, int larghezza)
{
    auto* c = new ComboScelta(parent);
    c->setObjectName(QString::fromLatin1(nome));
    c->Riempi(voci, {}, false);
    c->setFixedWidth(larghezza);
    return c;
}

QToolButton* PulsanteProspetto(QWidget* parent, const char* nome, const QString& suggerimento)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(mIconeStile::Standard(b->style(), QStyle::SP_FileDialogDetailedView));
    b->setToolTip(suggerimento);
    return b;
}

bool FissaFrOrizzontale(QLineEdit* fr, QWidget* pulsante, int esposizione)
{
    if (!ProspettiOpachi::Orizzontale(esposizione))
        return false;
    fr->setEnabled(false);
    pulsante->setEnabled(false);
    // Exposure 0 writes 1.00, the other horizontal one 0.00, over whatever was typed.
    fr->setText(Formatta(esposizione == 0 ? 1.0 : 0.0, "0.00"));
    return true;
}

void ImpostaFrEsposizione(QLineEdit* fr, QWidget* pulsante, int esposizione)
{
    if (FissaFrOrizzontale(fr, pulsante, esposizione))
        return;
    fr->setEnabled(true);
    pulsante->setEnabled(true);
    // A factor typed before survives: 0.80 stays, while the 0.00 left by a floor becomes 0.50.
    if (mGlobalFunctions::LeggiNumeroLocale(fr->text()) == 0.0)
        fr->setText(Formatta(0.5, "0.00"));
}

RegolaCampo RegolaScelta(ComboScelta* lista)
{
    return [lista] { return lista->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); };
}

RegolaCampo RegolaDescrizione(QLineEdit* campo)
{
    return [campo] { return campo->text().trimmed().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); };
}

RegolaCampo RegolaPositivo(CasellaNumerica* casella, float massimo)
{
    return [casella, massimo] {
        if (casella->text().trimmed().isEmpty())
            return EsitoCampo::Standard(1);
        const float valore = static_cast<float>(casella->RealNumber());
        // The negated test makes a NaN fail too. With a maximum of 999, both 0 and 1000 give
        // message 2 and 999 passes.
        if (!(valore > 0.0f) || valore > massimo)
            return EsitoCampo::Standard(2);
        return EsitoCampo::Ok();
    };
}

// The flag is captured by reference, so the rule sees its value at the moment of the check; it
// must live as long as the rule, as a member of the page does.
RegolaCampo RegolaCodice(QLineEdit* campo, const bool& inApply, std::function<EsitoCampo(const QString&)> verifica)
{
    return [campo, &inApply, verifica = std::move(verifica)] {
        const QString codice = campo->text().trimmed().toUpper();
        // Rewritten only on a difference, since setText moves the cursor and drops the undo
        // history. "ab1 " becomes "AB1", the text the page's check receives too.
        if (codice != campo->text())
            campo->setText(codice);
        // Leaving an empty code is allowed; Save asks for it.
        if (codice.isEmpty())
            return inApply ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
        return verifica(codice);
    };
}

// The grid comes back through `griglia` and is a child of the section's content, so it is deleted
// with the section.
SezioneComprimibile* SezioneDivisori(PaginaInput& pagina, QWidget* parent, const QString& titolo, const char* nome,
                                     GrigliaDivisori*& griglia, GrigliaDivisori::Famiglia famiglia, ucReport* selettore,
                                     const char* nomeGriglia)
{
    auto* sezione = new SezioneComprimibile(titolo, parent, false);
    sezione->setObjectName(QString::fromLatin1(nome));
    auto* l = new QVBoxLayout(sezione->Contenuto());
    l->setContentsMargins(6, 6, 6, 6);
    griglia = new GrigliaDivisori(pagina.Contesto(), famiglia, selettore, sezione->Contenuto());
    griglia->setObjectName(QString::fromLatin1(nomeGriglia));
    l->addWidget(griglia);
    return sezione;
}

void CollegaDivisori(PaginaInput& pagina, std::initializer_list<std::pair<GrigliaDivisori*, QWidget*>> griglie)
{
    // The initializer list's array is gone once the call ends, while the handlers run later, so
    // they keep their own copy of the pairs. Neither pointer of a pair may be null.
    const std::vector<std::pair<GrigliaDivisori*, QWidget*>> coppie(griglie);
    const auto nascondi = [coppie] {
        for (const auto& coppia : coppie)
            coppia.second->hide();
    };
    QObject::connect(pagina.vp()->verticalScrollBar(), &QScrollBar::valueChanged, &pagina, nascondi);
    QObject::connect(pagina.vp()->horizontalScrollBar(), &QScrollBar::valueChanged, &pagina, nascondi);
    // With the page as context object, Qt drops this connection to an application-wide signal when
    // the page is destroyed.
    QObject::connect(qApp, &QApplication::focusChanged, &pagina, [p = &pagina, coppie](QWidget*, QWidget* dopo) {
        // Focus that goes to no widget, or outside the page, leaves the edit states alone.
        if (!dopo || !p->isAncestorOf(dopo))
            return;
        // With two grids, focus entering the picker of the first ends the edit state of the second
        // only.
        for (const auto& [griglia, selettore] : coppie)
            if (dopo != griglia && !griglia->isAncestorOf(dopo) && dopo != selettore && !selettore->isAncestorOf(dopo))
                griglia->PerdiFuoco();
    });
}

} // namespace CampiInvolucro
