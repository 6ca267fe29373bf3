// Every choice of every page that makes the save drop a stored value asks
// first and names it. On a complete project (solar plant with its storage
// and circulators, a generator dedicated to hot water, a window whose glass
// is calculated) each page of the workspace is walked choice by choice (each
// list set to another entry, each tick and radio button clicked, as a user
// does): answered "No", the page stands as it was and the project is not
// modified; answered "Sì", the page is confirmed and the project saved, and
// every value the file lost must be one the question named. The choices are
// found on the pages, so a page or a choice added later is walked by itself:
// a choice that comes into sight under another is walked right after it, as
// the page then stands, and a list's other entries are walked too where they
// show, hide or write other fields than the entry walked (the rest would
// repeat it). A value the question named that the file then holds as 0 was
// emptied and saved as a value: it must be written empty. A save the page refuses after a choice takes the user to
// what it asks for: the caret in a field of the page in sight, where what a
// user would type is given (a box, a list, a grid's cell).

#include "aiuti_acs_solare.h"
#include "aiuti_progetto_completo.h"
#include "aiuti_scelte.h"
#include "pagine_percorse.h"

#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/simboli_locale.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/pagina_input.h"
#include "input/ui/verificatore_campi.h"
#include "shell/mappa_comandi.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/dialogo_attivita.h"
#include "tests/tastiera.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <deque>
#include <iostream>
#include <optional>
#include <set>
#include <vector>

namespace {

using shell_test::AmbienteShell;

// The user's archives, not the project.
bool FuoriDalProgetto(const QString& pagina)
{
    static const std::set<QString> fuori{QString(mPagine::Materiali), QString(mPagine::StruttureArchivio)};
    return fuori.count(pagina) > 0;
}

// The place of the climate page: lists filled from the installed tables by
// name, each choice a place of its own.
bool ListaDelLuogo(const QWidget* w)
{
    static const std::set<QString> luogo{QStringLiteral("cboRegione"), QStringLiteral("cboProvincia"),
                                         QStringLiteral("cboComune"),  QStringLiteral("cboLrif"),
                                         QStringLiteral("cboLrif1"),   QStringLiteral("cboLrif2")};
    return luogo.count(w->objectName()) > 0;
}

// Inside a grid (a cell editor) or a list (its open view).
bool DentroAltro(const QWidget* w, const QWidget* pagina)
{
    for (const QWidget* p = w->parentWidget(); p && p != pagina; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

// A choice of the page as the user can make it now: a list with another
// entry, a tick, a radio button not selected, a frame with a check.
bool Sceglibile(const QWidget* pagina, QWidget* w)
{
    if (!w->isVisibleTo(pagina) || !w->isEnabled() || w->window() != pagina->window() || DentroAltro(w, pagina)
        || ListaDelLuogo(w))
        return false;
    if (const auto* l = qobject_cast<const QComboBox*>(w))
        return !l->isEditable() && l->count() > 1;
    if (const auto* r = qobject_cast<const QRadioButton*>(w))
        return !r->isChecked();
    if (qobject_cast<const QCheckBox*>(w))
        return true;
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return g->isCheckable();
    return false;
}

// A choice known across opens of the project: its class, name and place
// among the page's choices of that name.
struct Scelta
{
    QString nome;
    int ordine = 0;
    // A list's entry to pick; -1: the last, or the first when it stands on the last.
    int voce = -1;
    QString Chiave() const { return ordine ? QStringLiteral("%1 #%2").arg(nome).arg(ordine + 1) : nome; }
    QString Testo() const { return voce < 0 ? Chiave() : QStringLiteral("%1, voce %2").arg(Chiave()).arg(voce + 1); }
};

QString NomeDi(const QWidget* w)
{
    QString n = w->objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && n.isEmpty())
        n = b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w); g && n.isEmpty())
        n = g->title();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), n);
}

std::vector<QWidget*> Candidati(const QWidget* pagina)
{
    std::vector<QWidget*> v;
    for (QWidget* w : pagina->findChildren<QWidget*>())
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)
            || qobject_cast<QGroupBox*>(w))
            v.push_back(w);
    return v;
}

// Every choice of the page, with the widget that makes it.
std::vector<std::pair<Scelta, QWidget*>> TutteLeScelte(const QWidget* pagina)
{
    std::vector<std::pair<Scelta, QWidget*>> scelte;
    QMap<QString, int> visti;
    for (QWidget* w : Candidati(pagina)) {
        const QString n = NomeDi(w);
        scelte.push_back({{n, visti[n]++}, w});
    }
    return scelte;
}

std::vector<Scelta> Scelte(const QWidget* pagina)
{
    std::vector<Scelta> scelte;
    for (const auto& [s, w] : TutteLeScelte(pagina))
        if (Sceglibile(pagina, w))
            scelte.push_back(s);
    return scelte;
}

// What the page shows as the user sees it: each box, list and tick, shown or
// not, usable or not, and its value.
struct Campo {
    QString nome;
    bool visibile;
    bool abilitato;
    QString valore;
};
std::vector<Campo> Campi(const QWidget* pagina, const QWidget* escluso)
{
    std::vector<Campo> campi;
    for (const QWidget* w : pagina->findChildren<QWidget*>()) {
        if (w == escluso || DentroAltro(w, pagina))
            continue;
        QString valore;
        if (const auto* c = qobject_cast<const QLineEdit*>(w))
            valore = c->text();
        else if (const auto* l = qobject_cast<const QComboBox*>(w))
            valore = l->currentText();
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
            valore = QString::number(b->isChecked());
        else if (const auto* g = qobject_cast<const QGroupBox*>(w); g && g->isCheckable())
            valore = QString::number(g->isChecked());
        else
            continue;
        campi.push_back({NomeDi(w), w->isVisibleTo(pagina), w->isEnabled(), valore});
    }
    return campi;
}

// The entries of a list, other than the one the walk picks, that show, hide,
// enable or write other fields than it and than each other: each is a choice
// of its own (an entry that only writes other figures in the same fields
// drops nothing the walked one does not). The page is tried as the program
// sets a list (no question), so it must be opened again afterwards.
std::vector<int> VociDiverse(QComboBox* lista, const QWidget* pagina)
{
    const int origine = lista->currentIndex();
    const int solita = origine == lista->count() - 1 ? 0 : lista->count() - 1;
    const std::vector<Campo> prima = Campi(pagina, lista);
    const auto effetto = [&] {
        const std::vector<Campo> ora = Campi(pagina, lista);
        QStringList e;
        for (size_t i = 0; i < ora.size() && i < prima.size(); ++i)
            if (ora[i].visibile != prima[i].visibile || ora[i].abilitato != prima[i].abilitato
                || ora[i].valore != prima[i].valore)
                e << QStringLiteral("%1 %2%3%4").arg(ora[i].nome).arg(ora[i].visibile).arg(ora[i].abilitato)
                         .arg(ora[i].valore != prima[i].valore);
        if (ora.size() != prima.size())
            e << QStringLiteral("campi %1").arg(ora.size());
        return e.join(u'\n');
    };
    std::set<QString> visti{QString()};
    std::vector<int> voci;
    std::vector<int> ordine{solita};
    for (int v = 0; v < lista->count(); ++v)
        if (v != origine && v != solita)
            ordine.push_back(v);
    for (const int v : ordine) {
        lista->setCurrentIndex(v);
        if (visti.insert(effetto()).second && v != solita)
            voci.push_back(v);
    }
    lista->setCurrentIndex(origine);
    return voci;
}

QWidget* Trova(const QWidget* pagina, const Scelta& s)
{
    int ordine = 0;
    for (QWidget* w : Candidati(pagina))
        if (NomeDi(w) == s.nome && ordine++ == s.ordine)
            return Sceglibile(pagina, w) ? w : nullptr;
    return nullptr;
}

// The choice made as a user makes it: a list's other entry picked from its
// open view (the last, or the first when it stands on the last), a tick or
// radio button clicked.
// The list's entry left is part of the choice, as the user sees it.
QString Scegli(QWidget* w, QString* lasciata = nullptr, int scelta = -1)
{
    if (auto* l = qobject_cast<QComboBox*>(w)) {
        const int voce = scelta >= 0 ? scelta : l->currentIndex() == l->count() - 1 ? 0 : l->count() - 1;
        const QString testo = l->itemText(voce);
        if (lasciata)
            *lasciata = l->currentText();
        tastiera::ScegliDallElenco(l, voce);
        return QStringLiteral("\"%1\"").arg(testo);
    }
    tastiera::Clicca(w);
    return QStringLiteral("clic");
}

// Everything the page shows that the user can set, and which of those are
// out of sight.
QStringList Impronta(const QWidget* pagina)
{
    QStringList righe;
    for (const QWidget* w : pagina->findChildren<QWidget*>())
        if ((qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)) && !w->isVisibleTo(pagina))
            righe << QStringLiteral("nascosto: %1 %2").arg(NomeDi(w)).arg(reinterpret_cast<quintptr>(w));
    // A number by its value: the page may write it again in its pattern.
    for (const QLineEdit* c : pagina->findChildren<QLineEdit*>()) {
        const std::optional<double> x = mGlobalFunctions::LeggiNumeroUtente(c->text());
        righe << QStringLiteral("%1=%2").arg(c->objectName(), x ? QString::number(*x, 'g', 12) : c->text());
    }
    for (const QComboBox* l : pagina->findChildren<QComboBox*>())
        righe << QStringLiteral("%1=%2").arg(l->objectName(), l->currentText());
    for (const QAbstractButton* b : pagina->findChildren<QAbstractButton*>())
        if (b->isCheckable())
            righe << QStringLiteral("%1 %2=%3").arg(b->objectName(), b->text()).arg(b->isChecked());
    for (const QGroupBox* g : pagina->findChildren<QGroupBox*>())
        if (g->isCheckable())
            righe << QStringLiteral("%1 %2=%3").arg(g->objectName(), g->title()).arg(g->isChecked());
    // The grids' figures too, those the page calculated included.
    for (const QAbstractItemView* v : pagina->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* m = v->model();
        if (!m || DentroAltro(v, pagina) || m->rowCount() * m->columnCount() > 4000)
            continue;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (const QString t = m->index(r, c).data().toString(); !t.trimmed().isEmpty())
                    righe << QStringLiteral("%1[%2,%3]=%4").arg(v->objectName()).arg(r).arg(c).arg(t);
    }
    righe.sort();
    return righe;
}

// A value of the file that a question names: a text as written, a number
// as the question shows it (any pattern, "90.5" as "90,50"). A zero, a
// yes/no and a list's code (named by its entry's text) are the program's,
// and so is the fuel's unit, which goes with the fuel the question names.
bool DaNominare(const QString& percorso, const QString& valore)
{
    const QString v = valore.trimmed();
    if (v.isEmpty() || v == QLatin1String("True") || v == QLatin1String("False")
        || percorso.endsWith(QLatin1String("/Codice[1]")) || percorso.endsWith(QLatin1String("/Unita_Misura[1]")))
        return false;
    bool numero = false;
    const double x = v.toDouble(&numero);
    return !(numero && x == 0.0);
}

bool Nominato(const QString& domanda, const QString& valore)
{
    // An entry's text may hold a number in the locale's pattern ("0,20 - Pietrisco").
    const auto testo = [](const QString& t) { return t.simplified().replace(u',', u'.'); };
    const QString v = valore.simplified();
    if (testo(domanda).contains(testo(v)))
        return true;
    bool numero = false;
    const double x = v.toDouble(&numero);
    if (!numero)
        return false;
    static const QRegularExpression numeri(QStringLiteral("-?\\d+(?:[.,]\\d+)?"));
    for (auto it = numeri.globalMatch(domanda); it.hasNext();) {
        const QString t = it.next().captured();
        const std::optional<double> y = mGlobalFunctions::LeggiNumeroUtente(t);
        const qsizetype sep = std::max(t.indexOf(u','), t.indexOf(u'.'));
        const int decimali = sep < 0 ? 0 : int(t.size() - sep - 1);
        if (y && std::abs(*y - x) <= 0.5 * std::pow(10.0, -decimali) + 1e-9)
            return true;
    }
    return false;
}

// Values a page drops at its first confirm whatever is changed on it (a
// tick nobody asks about drops them too): no choice's doing, told apart.
// (pagina empty: every page that shows that part.)
struct PersoComunque {
    const char* pagina;
    const char* elemento;
    const char* motivo;
};
constexpr PersoComunque PersiComunque[] = {
    {"", "/Trasmittanza_Tubazioni_Dati_Calcolo[1]/Conduttivita_Materiale_Intorno_Tubo[1]/Origine_Dei_Dati[1]/",
     "the pipe panel holds no origin of the ground's conductivity for pipes not buried: any confirm of the page "
     "writes it empty"},
    {"", "/Trasmittanza_Tubazioni_Dati_Calcolo[1]/Profondita_Incasso_z[1]/Origine_Dei_Dati[1]/",
     "the pipe panel holds no origin of the depth for pipes not buried: any confirm of the page writes it empty"},
    {"frmInvolucroOpaco", "/Codice_Struttura[1]", "the structure's code is shown by no page (the zone's open says so): the "
     "list's confirm writes its elements without it"},
};

// The entry of a list of these that holds the page's path; none: null.
template <std::size_t N>
const PersoComunque* Elencato(const PersoComunque (&elenco)[N], const QString& pagina, const QString& percorso)
{
    const auto e = std::find_if(std::begin(elenco), std::end(elenco), [&](const PersoComunque& p) {
        return (!*p.pagina || pagina == QLatin1String(p.pagina)) && percorso.contains(QLatin1String(p.elemento));
    });
    return e == std::end(elenco) ? nullptr : e;
}

// A value of the file that reads as the number 0 (a "0", a "0.00").
bool Zero(const QString& valore)
{
    bool numero = false;
    const double x = valore.trimmed().toDouble(&numero);
    return numero && x == 0.0;
}

// Values a question names that the save writes as 0 rightly, each with why:
// a 0 the choice gives as a value of its own.
constexpr PersoComunque AzzeratiAncora[] = {
    {"frmDistrRiscaldamento", "/Appendice_A[1]/Percentuale_Di_Utilizzo_Recupero[1]",
     "buried pipes recover nothing: the position writes its own 0 % in the box, a value (0 to 100)"},
    {"frmACSDistribuzione", "/Appendice_A[1]/Percentuale_Di_Utilizzo_Recupero[1]",
     "buried pipes recover nothing: the position writes its own 0 % in the box, a value (0 to 100)"},
    {"frmGeneratoreRiscaldamento", "/Vettore_Energetico[1]/Fattore_",
     "the fuel's own factors replace those named: biomass counts 0 for primary energy and CO2"},
};

// A path without its places among siblings: an element whose list the page
// wrote again without an empty sibling (a bare <Opaco/> of the file) keeps
// its values one place up.
QString SenzaPosti(QString percorso)
{
    static const QRegularExpression posto(QStringLiteral("\\[\\d+\\]"));
    return percorso.remove(posto);
}

// The last two steps of a path without places: a part the choice stores
// under another name (a single window's "Serramento" becoming the inner
// window of a double one) keeps its values under it.
QString Coda(const QString& percorso)
{
    return SenzaPosti(percorso).section(u'/', -2);
}

// The element of a path, without its place: a description the choice took
// along to the part of the file it stores instead (a generator's, from one
// method to another) keeps its value under the same name.
QString Foglia(const QString& percorso)
{
    return SenzaPosti(percorso).section(u'/', -1);
}

bool Portabile(const QString& percorso)
{
    return Foglia(percorso) == QLatin1String("Descrizione");
}

bool DomandaDellaScelta(const QString& markup)
{
    return markup.contains(QStringLiteral("cancella o sostituisce"));
}

QString TestoDellaDomanda(const QString& markup)
{
    return QString(markup)
        .replace(QStringLiteral("<br>"), QStringLiteral("\n"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The fields a question names as cleared or replaced, "caption (value)":
// each caption with its value.
std::vector<std::pair<QString, QString>> Nominati(const QString& domanda)
{
    std::vector<std::pair<QString, QString>> nominati;
    static const QString inizio = QStringLiteral("valori inseriti in: ");
    const qsizetype da = domanda.indexOf(inizio);
    const qsizetype a = domanda.lastIndexOf(QStringLiteral("Procedere"));
    if (da < 0 || a < da)
        return nominati;
    QString elenco = domanda.mid(da + inizio.size(), a - da - inizio.size()).trimmed();
    if (elenco.endsWith(u'.'))
        elenco.chop(1);
    for (const QString& voce : elenco.split(QStringLiteral("; "))) {
        const qsizetype parentesi = voce.lastIndexOf(QStringLiteral(" ("));
        if (parentesi > 0 && voce.endsWith(u')'))
            nominati.emplace_back(voce.left(parentesi), voce.mid(parentesi + 2).chopped(1));
    }
    return nominati;
}

// The page's widgets in sight.
QSet<const QWidget*> InVista(const QWidget* pagina)
{
    QSet<const QWidget*> inVista;
    for (const QWidget* w : pagina->findChildren<QWidget*>())
        if (w->isVisible())
            inVista.insert(w);
    return inVista;
}

// The fields in sight that still show a value the question named, under
// the caption it named them by: "Sì" was to clear or replace them. Only
// those in sight before the choice (`primaInVista`) were named: a box the
// choice brings into view holds a value of its own (the typed efficiency
// beside the table's, under the same caption).
QStringList AncoraMostrati(const QWidget* pagina, const std::vector<std::pair<QString, QString>>& nominati,
                           const QSet<const QWidget*>& primaInVista)
{
    QStringList mostrati;
    const auto didascalia = [pagina](const QWidget* w) {
        for (VerificatoreCampi* v : pagina->findChildren<VerificatoreCampi*>())
            if (v->CampiConRegola().contains(const_cast<QWidget*>(w)))
                return v->DidascaliaDi(w).remove(u'&');
        return w->accessibleName().remove(u'&');
    };
    for (QWidget* w : pagina->findChildren<QWidget*>()) {
        if (!w->isVisible() || !primaInVista.contains(w) || DentroAltro(w, pagina))
            continue;
        QString valore;
        if (const auto* c = qobject_cast<const QLineEdit*>(w))
            valore = c->text().trimmed();
        else if (const auto* l = qobject_cast<const QComboBox*>(w))
            valore = l->currentText();
        else
            continue;
        if (valore.isEmpty())
            continue;
        const QString nome = didascalia(w);
        for (const auto& [n, v] : nominati)
            if (!nome.isEmpty() && nome == n && valore == v)
                mostrati << QStringLiteral("%1 (%2): %3").arg(n, v, NomeDi(w));
    }
    return mostrati;
}

// The answer given among the question's buttons: a question of "Ok" and
// "Annulla" (the conditioned tick's) takes "Sì" as "Ok" and "No" as
// "Annulla", as the user who agrees or not clicks them.
qint16 RispostaTra(const DomandaDialogo& d, qint16 risposta)
{
    const QString simile = risposta == DialogoAttivita::IdSi   ? QStringLiteral("Ok")
                           : risposta == DialogoAttivita::IdNo ? QStringLiteral("Annulla")
                                                               : QString();
    qint16 trovata = risposta;
    for (const auto& [id, testo] : d.pulsanti) {
        if (id == risposta)
            return id;
        if (!simile.isEmpty() && QString(testo).remove(u'&').compare(simile, Qt::CaseInsensitive) == 0)
            trovata = id;
    }
    return trovata;
}

class ScelteTutteLePagine : public AmbienteShell
{
protected:
    PaginaInput* Mostra(frmMain& f, const mMappaComandi::PaginaAreaLavoro& p)
    {
        f.Area().Mostra(p.indirizzo);
        QApplication::processEvents();
        auto* pagina = qobject_cast<PaginaInput*>(f.Form(p.form));
        if (pagina)
            shell_test::ApriPrimoElemento(*pagina);
        return pagina;
    }
    // The project as saved first, opened again (what the last choice took
    // comes back for the next one).
    void Riapri(frmMain& f)
    {
        const QScopedValueRollback<bool> senzaConferme(PaginaInput::RegolaSospesa, true);
        f.ProgettoAperto().ProgettoModificato = false;
        QFile::remove(lavoro_);
        ASSERT_TRUE(QFile::copy(base_, lavoro_));
        FileScelto = lavoro_;
        f.EseguiComando(50002);
        f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
    }
    // The complete project opened, its general pages filled and saved as
    // base_, then opened again from the working copy; every question is
    // answered with risposta_.
    frmMain& Prepara()
    {
        const QString origine = Documenti() + QStringLiteral("/Completo.xml");
        shell_test::CopiaProgettoCompleto(origine);
        shell_test::ConGeneratoreACSESolare(origine);
        shell_test::ConFinestraDiProgetto(origine);
        shell_test::ConTrasparenteDigitato(origine);
        base_ = Documenti() + QStringLiteral("/Base.xml");
        lavoro_ = Documenti() + QStringLiteral("/Lavoro.xml");
        frmMain& f = Avvia();
        f.TD().ImpostaRisponditore([this](const DomandaDialogo& d) {
            Domande.push_back(d);
            return RispostaTra(d, risposta_);
        });
        FileScelto = origine;
        f.EseguiComando(50002);
        shell_test::CompilaPagineGenerali(f);
        FileScelto = base_;
        f.EseguiComando(50004);
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
        Riapri(f);
        return f;
    }
    // The file as the program writes it now.
    QMap<QString, QString> Salvato(frmMain& f)
    {
        f.ProgettoAperto().ProgettoModificato = true;
        f.EseguiComando(50003);
        return shell_test::ValoriDelFile(lavoro_);
    }
    enum class ScelteIndietro { Nessuna, Rifiutata, Salvata };
    // "Sì" was answered and saved: the choice taken back as a user takes it
    // (the list's entry left picked again, the tick clicked again), the
    // page confirmed and saved. What the question named and "Sì" emptied is
    // not in sight again in a field the user fills, nor in a grid cell, and
    // the file does not get it back: "Sì" cleared it on every page and in
    // the project. (What the choice taken back works out again, in a field
    // the user cannot change, is the program's; a tick set again gives back,
    // in sight, the boxes it emptied on its own page until the page is
    // confirmed: the page and the file then agree.)
    ScelteIndietro Indietro(frmMain& f, PaginaInput* pagina, const Scelta& s, const QString& lasciata,
                            const QString& domanda, const QMap<QString, QString>& nominatiPersi,
                            const QSet<const QWidget*>& vuotiDopoSi);
    QString base_, lavoro_;
    qint16 risposta_ = DialogoAttivita::IdSi;
};

// Every editable grid cell in sight that shows one of the values named,
// under the column the question names it by.
QStringList CelleAncoraMostrate(const QWidget* pagina, const std::vector<std::pair<QString, QString>>& nominati)
{
    QStringList mostrate;
    for (const QAbstractItemView* v : pagina->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* m = v->model();
        if (!m || !v->isVisible() || DentroAltro(v, pagina) || v->editTriggers() == QAbstractItemView::NoEditTriggers
            || m->rowCount() * m->columnCount() > 4000)
            continue;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex i = m->index(r, c);
                const QString t = i.data().toString().trimmed();
                if (t.isEmpty() || !(m->flags(i) & Qt::ItemIsEditable))
                    continue;
                const QString colonna = m->headerData(c, Qt::Horizontal).toString().simplified();
                for (const auto& [n, valore] : nominati)
                    if (valore == t && (colonna.isEmpty() || n.endsWith(QStringLiteral(", ") + colonna)))
                        mostrate << QStringLiteral("%1 (%2): %3 [%4,%5]").arg(n, valore, NomeDi(v)).arg(r).arg(c);
            }
    }
    return mostrate;
}

// The boxes and lists of the page that are empty.
QSet<const QWidget*> Vuoti(const QWidget* pagina)
{
    QSet<const QWidget*> vuoti;
    for (const QWidget* w : pagina->findChildren<QWidget*>()) {
        if (const auto* c = qobject_cast<const QLineEdit*>(w); c && c->text().trimmed().isEmpty())
            vuoti.insert(w);
        if (const auto* l = qobject_cast<const QComboBox*>(w); l && l->currentIndex() < 0)
            vuoti.insert(w);
    }
    return vuoti;
}

// The boxes and lists in sight the user fills, that "Sì" left empty and
// that show a value named again, under the caption it was named by.
QStringList CampiAncoraMostrati(const QWidget* pagina, const std::vector<std::pair<QString, QString>>& nominati,
                                const QSet<const QWidget*>& vuotiDopoSi)
{
    QStringList mostrati;
    for (QWidget* w : pagina->findChildren<QWidget*>()) {
        if (!vuotiDopoSi.contains(w) || !w->isVisible() || !w->isEnabled() || DentroAltro(w, pagina))
            continue;
        QString valore;
        if (const auto* c = qobject_cast<const QLineEdit*>(w); c && !c->isReadOnly())
            valore = c->text().trimmed();
        else if (const auto* l = qobject_cast<const QComboBox*>(w))
            valore = l->currentText();
        if (valore.isEmpty())
            continue;
        QString nome = w->accessibleName();
        for (VerificatoreCampi* v : pagina->findChildren<VerificatoreCampi*>())
            if (v->CampiConRegola().contains(w))
                nome = v->DidascaliaDi(w);
        nome.remove(u'&');
        for (const auto& [n, v] : nominati)
            if (!nome.isEmpty() && nome == n && valore == v)
                mostrati << QStringLiteral("%1 (%2): %3").arg(n, v, NomeDi(w));
    }
    return mostrati;
}

// A value of the file shown anywhere on the page (a figure the page works
// out again, a value a tick gave back), or in a field the user cannot change
// on another page (a fixed entry): the pages and the file agree.
bool MostratoSullaPagina(const QWidget* pagina, const QString& valore, bool soloFissi = false)
{
    const auto uguale = [&valore](const QString& t) {
        if (t.trimmed().isEmpty())
            return false;
        if (t.trimmed() == valore.trimmed())
            return true;
        bool numero = false;
        const double x = valore.toDouble(&numero);
        const std::optional<double> y = mGlobalFunctions::LeggiNumeroUtente(t);
        return numero && y && std::abs(*y - x) <= 1e-9 * std::max(1.0, std::abs(x));
    };
    for (const QWidget* w : pagina->findChildren<QWidget*>()) {
        const auto* c = qobject_cast<const QLineEdit*>(w);
        if (soloFissi && w->isEnabled() && !(c && c->isReadOnly()))
            continue;
        if (c && uguale(c->text()))
            return true;
        if (const auto* l = qobject_cast<const QComboBox*>(w); l && uguale(l->currentText()))
            return true;
    }
    if (soloFissi)
        return false;
    for (const QAbstractItemView* v : pagina->findChildren<QAbstractItemView*>())
        if (const QAbstractItemModel* m = v->model(); m && m->rowCount() * m->columnCount() <= 4000)
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    if (uguale(m->index(r, c).data().toString()))
                        return true;
    return false;
}

ScelteTutteLePagine::ScelteIndietro ScelteTutteLePagine::Indietro(frmMain& f, PaginaInput* pagina, const Scelta& s,
                                                                   const QString& lasciata, const QString& domanda,
                                                                   const QMap<QString, QString>& nominatiPersi,
                                                                   const QSet<const QWidget*>& vuotiDopoSi)
{
    QWidget* w = Trova(pagina, s);
    const auto* lista = qobject_cast<QComboBox*>(w);
    if (!w || qobject_cast<QRadioButton*>(w) || (lista && lista->findText(lasciata) < 0))
        return ScelteIndietro::Nessuna;
    SCOPED_TRACE(QStringLiteral("taken back to \"%1\"").arg(lista ? lasciata : QStringLiteral("clic")).toStdString());
    const QScopedValueRollback<qint16> si(risposta_, DialogoAttivita::IdSi);
    Scegli(w, nullptr, lista ? lista->findText(lasciata) : -1);
    QApplication::processEvents();
    const std::vector<std::pair<QString, QString>> nominati = Nominati(TestoDellaDomanda(domanda));
    EXPECT_EQ(CelleAncoraMostrate(pagina, nominati), QStringList())
        << "the choice taken back shows again cells \"Sì\" cleared: " << domanda.toStdString();
    if (lista)
        EXPECT_EQ(CampiAncoraMostrati(pagina, nominati, vuotiDopoSi), QStringList())
            << "the choice taken back shows again values \"Sì\" cleared: " << domanda.toStdString();
    if (pagina->crnPulsanti()->btnSalva->isEnabled() && pagina->crnPulsanti()->btnSalva->isVisible())
        QTest::mouseClick(pagina->crnPulsanti()->btnSalva, Qt::LeftButton);
    f.EseguiComando(50003);
    shell_test::DaiCioCheLaPaginaChiede(f, 50003);
    if (f.ProgettoAperto().ProgettoModificato)
        return ScelteIndietro::Rifiutata;
    // What a user types where the page asks is no value given back.
    const QStringList digitati{QStringLiteral("1"), QStringLiteral("0.5"), QStringLiteral("50")};
    const QMap<QString, QString> ora = shell_test::ValoriDelFile(lavoro_);
    QStringList riscritti;
    for (auto it = nominatiPersi.constBegin(); it != nominatiPersi.constEnd(); ++it) {
        bool numero = false;
        const double x = it.value().toDouble(&numero);
        const bool digitato = numero && std::any_of(digitati.begin(), digitati.end(), [x](const QString& t) {
            return std::abs(t.toDouble() - x) < 1e-9;
        });
        const auto altrove = [&f, pagina, &it] {
            for (const PaginaInput* altra : f.findChildren<PaginaInput*>())
                if (altra != pagina && !pagina->isAncestorOf(altra) && MostratoSullaPagina(altra, it.value(), true))
                    return true;
            return false;
        };
        if (ora.value(it.key()) == it.value() && !digitato && !MostratoSullaPagina(pagina, it.value()) && !altrove())
            riscritti << QStringLiteral("%1 = %2").arg(it.key(), it.value());
    }
    EXPECT_EQ(riscritti, QStringList()) << "saved after the choice taken back, the file holds again what \"Sì\" "
                                           "cleared, shown on no field of the page: "
                                        << domanda.toStdString();
    return ScelteIndietro::Salvata;
}

// The workspace pages of the project, each once, in the order of the map.
std::vector<mMappaComandi::PaginaAreaLavoro> PagineDelProgetto()
{
    std::vector<mMappaComandi::PaginaAreaLavoro> pagine;
    std::set<QString> viste;
    for (const auto& p : mMappaComandi::PagineAreaLavoro()) {
        if (!viste.insert(p.form).second || FuoriDalProgetto(p.form))
            continue;
        // BRX_PAGINE: the walk limited to the pages named (comma separated).
        if (qEnvironmentVariableIsSet("BRX_PAGINE") && !qEnvironmentVariable("BRX_PAGINE").split(u',').contains(p.form))
            continue;
        pagine.push_back(p);
    }
    return pagine;
}

} // namespace

TEST_F(ScelteTutteLePagine, OgniSceltaCheTogliValoriSalvatiLiNomina)
{
    frmMain& f = Prepara();
    ASSERT_FALSE(HasFatalFailure());
    qint16& risposta = risposta_;

    int provate = 0, conDomanda = 0, rifiutate = 0, altreVoci = 0, nascoste = 0, indietro = 0, indietroSalvate = 0;
    std::set<const PersoComunque*> azzeratiNoti;
    for (const auto& p : PagineDelProgetto()) {
        PaginaInput* pagina = Mostra(f, p);
        if (!pagina)
            continue;
        // A list page whose list is empty holds nothing stored to drop.
        const QList<GestoreElenco*> elenchi = pagina->findChildren<GestoreElenco*>();
        if (std::any_of(elenchi.begin(), elenchi.end(), [](const GestoreElenco* g) { return !g->ElementoNelPannello(); }))
            continue;
        // The lists' other entries that do something else are tried first,
        // as the program sets a list; the project is then opened again.
        std::deque<std::pair<Scelta, bool>> daFare;
        bool provateVoci = false;
        for (const Scelta& s : Scelte(pagina)) {
            daFare.push_back({s, false});
            auto* lista = qobject_cast<QComboBox*>(Trova(pagina, s));
            if (!lista || lista->count() < 3)
                continue;
            provateVoci = true;
            for (const int v : VociDiverse(lista, pagina)) {
                Scelta altra = s;
                altra.voce = v;
                daFare.push_back({altra, false});
                ++altreVoci;
            }
        }
        if (provateVoci) {
            Riapri(f);
            ASSERT_FALSE(HasFatalFailure());
            pagina = Mostra(f, p);
            ASSERT_TRUE(pagina);
        }
        // The choices the page shows at first; any other one appears under a
        // choice, and is tried right after it, as the page then stands.
        std::set<QString> note;
        for (const auto& [s, w] : TutteLeScelte(pagina))
            if (w->isVisibleTo(pagina) && w->isEnabled())
                note.insert(s.Chiave());
        bool daRiaprire = false;
        // The page left as the last choice could not be saved.
        bool sporco = false;
        // The file is the page as it stands, written by the last choice.
        bool salvato = false;
        while (!daFare.empty()) {
            const auto [s, subito] = daFare.front();
            daFare.pop_front();
            if (daRiaprire && (!subito || sporco)) {
                Riapri(f);
                ASSERT_FALSE(HasFatalFailure());
                pagina = Mostra(f, p);
                ASSERT_TRUE(pagina);
                daRiaprire = false;
                sporco = false;
                salvato = false;
            }
            QWidget* w = Trova(pagina, s);
            if (!w)
                continue;
            if (const auto* l = qobject_cast<const QComboBox*>(w);
                l && s.voce >= 0 && (s.voce >= l->count() || s.voce == l->currentIndex()))
                continue;
            const std::string dove = QStringLiteral("%1, %2").arg(p.form, s.Testo()).toStdString();
            SCOPED_TRACE(dove);
            // Just saved by the last choice, as the program writes it.
            const QMap<QString, QString> prima =
                salvato && !f.ProgettoAperto().ProgettoModificato ? shell_test::ValoriDelFile(lavoro_) : Salvato(f);
            salvato = false;
            if (f.ProgettoAperto().ProgettoModificato) {
                ADD_FAILURE() << "the project as opened is not saved: " << shell_test::Messaggi(f);
                daRiaprire = sporco = true;
                continue;
            }
            ++provate;
            const QStringList impronta = Impronta(pagina);

            // "No": the page as it was, the project not modified.
            Domande.clear();
            risposta = DialogoAttivita::IdNo;
            QString lasciata;
            const QString voce = Scegli(w, &lasciata, s.voce);
            if (subito)
                ++nascoste;
            risposta = DialogoAttivita::IdSi;
            // Any question stops the choice at "No": a plain "Continuare?"
            // (the conditioned tick's) asks before the one that names what
            // the choice clears.
            const bool chiesta = !Domande.empty();
            // The boxes and lists "Sì" left empty.
            QSet<const QWidget*> vuotiDopoSi;
            if (chiesta) {
                ++conDomanda;
                QApplication::processEvents();
                EXPECT_EQ(Impronta(pagina), impronta) << "\"No\" did not give the page back";
                EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato) << "\"No\" left the project modified";
                w = Trova(pagina, s);
                if (!w) {
                    ADD_FAILURE() << "\"No\" left the choice out of reach";
                    daRiaprire = sporco = true;
                    continue;
                }
                // "Sì": the choice stands, and what its question named is
                // no longer in sight as it was.
                Domande.clear();
                const QSet<const QWidget*> inVista = InVista(pagina);
                Scegli(w, nullptr, s.voce);
                QApplication::processEvents();
                vuotiDopoSi = Vuoti(pagina);
                for (const DomandaDialogo& d : Domande)
                    if (DomandaDellaScelta(d.markup))
                        EXPECT_EQ(AncoraMostrati(pagina, Nominati(TestoDellaDomanda(d.markup)), inVista), QStringList())
                            << "\"Sì\" to a question that names them as cleared or replaced left them in sight: "
                            << TestoDellaDomanda(d.markup).toStdString();
            }
            // Confirmed and saved; what the page then asks for (a new
            // method's values) is given as a user gives it, in the field
            // the refusal puts the caret in.
            if (pagina->crnPulsanti()->btnSalva->isEnabled() && pagina->crnPulsanti()->btnSalva->isVisible())
                QTest::mouseClick(pagina->crnPulsanti()->btnSalva, Qt::LeftButton);
            f.EseguiComando(50003);
            shell_test::DaiCioCheLaPaginaChiede(f, 50003);
            if (f.ProgettoAperto().ProgettoModificato) {
                // Refused for a value the project lacks: nothing written.
                ++rifiutate;
                // The refusal took the user to what it asks for: a field of
                // the page in sight, never the page's buttons.
                const QWidget* fuoco = QApplication::focusWidget();
                EXPECT_TRUE(fuoco && pagina->isAncestorOf(fuoco) && fuoco->isVisible()
                            && !pagina->crnPulsanti()->isAncestorOf(fuoco))
                    << "the page refused the save leaving the caret on "
                    << (fuoco ? NomeDi(fuoco).toStdString() : std::string("nothing")) << ": " << shell_test::Messaggi(f);
                daRiaprire = sporco = true;
                continue;
            }
            // The questions of the choice and of what the page asked for after it.
            QString domanda = lasciata + u'\n';
            for (const DomandaDialogo& d : Domande)
                if (DomandaDellaScelta(d.markup))
                    domanda += QString(d.markup)
                                   .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                                   .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                                   .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                                   .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                           + u'\n';
            const QMap<QString, QString> dopo = shell_test::ValoriDelFile(lavoro_);
            QMultiMap<QString, QString> spostati, rinominati, portati;
            for (auto it = dopo.constBegin(); it != dopo.constEnd(); ++it)
                if (!prima.contains(it.key()) || prima.value(it.key()) != it.value()) {
                    spostati.insert(SenzaPosti(it.key()), it.value());
                    rinominati.insert(Coda(it.key()), it.value());
                    portati.insert(Foglia(it.key()), it.value());
                }
            QStringList taciuti;
            bool persi = false;
            // The values the file lost that the question named.
            QMap<QString, QString> nominatiPersi;
            for (auto it = prima.constBegin(); it != prima.constEnd(); ++it) {
                if (!DaNominare(it.key(), it.value()) || !dopo.value(it.key()).trimmed().isEmpty()
                    || Elencato(PersiComunque, p.form, it.key()) || spostati.contains(SenzaPosti(it.key()), it.value())
                    || rinominati.contains(Coda(it.key()), it.value())
                    || (Portabile(it.key()) && portati.contains(Foglia(it.key()), it.value())))
                    continue;
                persi = true;
                if (!Nominato(domanda, it.value()))
                    taciuti << QStringLiteral("%1 = %2").arg(it.key(), it.value());
                else
                    nominatiPersi.insert(it.key(), it.value());
            }
            EXPECT_EQ(taciuti, QStringList()) << "choice " << voce.toStdString() << " dropped these values"
                                              << (chiesta ? ", not named in: " : " asking nothing; ")
                                              << domanda.toStdString();
            // What the question named as cleared is written empty, never as
            // 0: opened again, a 0 is a value the user typed, and the
            // calculation takes it.
            QStringList azzerati;
            for (auto it = prima.constBegin(); it != prima.constEnd(); ++it) {
                if (!chiesta || !DaNominare(it.key(), it.value()) || !Zero(dopo.value(it.key()))
                    || !Nominato(domanda, it.value()))
                    continue;
                if (const PersoComunque* e = Elencato(AzzeratiAncora, p.form, it.key()))
                    azzeratiNoti.insert(e);
                else
                    azzerati << QStringLiteral("%1 = %2").arg(it.key(), it.value());
            }
            EXPECT_EQ(azzerati, QStringList()) << "choice " << voce.toStdString()
                                               << ", \"Sì\": values its question clears saved as 0, named in: "
                                               << domanda.toStdString();
            daRiaprire = daRiaprire || persi;
            salvato = true;
            // What the choice brought into sight, tried next as it stands.
            std::vector<std::pair<Scelta, bool>> nuove;
            for (const auto& [n, nw] : TutteLeScelte(pagina))
                if (Sceglibile(pagina, nw) && note.insert(n.Chiave()).second)
                    nuove.push_back({n, true});
            daFare.insert(daFare.begin(), nuove.begin(), nuove.end());
            // The choice taken back (the page is opened again before the
            // next choice that does not stand on this one).
            if (chiesta && !nominatiPersi.isEmpty() && nuove.empty()) {
                const ScelteIndietro esito = Indietro(f, pagina, s, lasciata, domanda, nominatiPersi, vuotiDopoSi);
                ++indietro;
                if (esito == ScelteIndietro::Salvata)
                    ++indietroSalvate;
                if (esito != ScelteIndietro::Salvata)
                    sporco = true;
                daRiaprire = true;
            }
        }
        if (daRiaprire) {
            Riapri(f);
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    // The walk reached the choices (a page table that shows none would pass).
    if (!qEnvironmentVariableIsSet("BRX_PAGINE")) {
        EXPECT_GT(provate, 80);
        EXPECT_GT(conDomanda, 5);
        EXPECT_GT(altreVoci, 10);
        EXPECT_GT(nascoste, 40);
        EXPECT_GT(indietro, 10);
        EXPECT_GT(indietroSalvate, 5);
        // An entry no choice meets any more (its section mended) is dropped.
        for (const PersoComunque& e : AzzeratiAncora)
            EXPECT_TRUE(azzeratiNoti.count(&e)) << e.pagina << " " << e.elemento << " (" << e.motivo
                                                << "): no question's value is saved as 0 there now; drop it";
    }
    std::cout << "scelte provate: " << provate << ", con domanda: " << conDomanda
              << ", rifiutate dalla pagina: " << rifiutate << ", altre voci: " << altreVoci
              << ", comparse sotto un'altra: " << nascoste << ", riprese indietro: " << indietro
              << " (salvate: " << indietroSalvate << ")" << std::endl;
}

// A whole entry typed letter by letter into a closed list whose choice asks
// first: the letters on the way pick other entries, and the question is
// asked once, for the entry the typing settles on (here when Tab leaves the
// list); "No" gives back the entry the list showed before the letters, and
// the same typing answered "Sì" leaves the entry typed. Each list of each
// page is typed its longest other entry.
TEST_F(ScelteTutteLePagine, UnaVoceDigitataChiedeUnaVolta)
{
    frmMain& f = Prepara();
    ASSERT_FALSE(HasFatalFailure());
    risposta_ = DialogoAttivita::IdNo;
    int digitate = 0, conDomanda = 0;
    for (const auto& p : PagineDelProgetto()) {
        PaginaInput* pagina = Mostra(f, p);
        if (!pagina)
            continue;
        for (const Scelta& s : Scelte(pagina)) {
            QPointer<ComboScelta> lista = qobject_cast<ComboScelta*>(Trova(pagina, s));
            if (!lista || !lista->SceltaUtente)
                continue;
            const int prima = lista->currentIndex();
            int voce = -1;
            for (int i = 0; i < lista->count(); ++i)
                if (i != prima && (voce < 0 || lista->itemText(i).size() > lista->itemText(voce).size()))
                    voce = i;
            const QString testo = lista->itemText(voce);
            SCOPED_TRACE(QStringLiteral("%1, %2: \"%3\" typed over \"%4\"")
                             .arg(p.form, s.Chiave(), testo, lista->currentText())
                             .toStdString());
            ++digitate;
            Domande.clear();
            lista->setFocus(Qt::TabFocusReason);
            tastiera::ParolaInElenco(lista, testo);
            if (lista)
                QTest::keyClick(lista, Qt::Key_Tab);
            QApplication::processEvents();
            const auto domande = std::count_if(Domande.begin(), Domande.end(),
                                               [](const DomandaDialogo& d) { return DomandaDellaScelta(d.markup); });
            if (domande > 0) {
                ++conDomanda;
                EXPECT_EQ(domande, 1) << "the list asked at letters that picked other entries on the way";
                EXPECT_TRUE(lista && lista->currentIndex() == prima) << "\"No\" did not give the entry back";
                // Typed again and answered "Sì": the entry typed stands.
                risposta_ = DialogoAttivita::IdSi;
                Domande.clear();
                if (lista) {
                    lista->setFocus(Qt::TabFocusReason);
                    tastiera::ParolaInElenco(lista, testo);
                }
                if (lista)
                    QTest::keyClick(lista, Qt::Key_Tab);
                QApplication::processEvents();
                risposta_ = DialogoAttivita::IdNo;
                EXPECT_EQ(std::count_if(Domande.begin(), Domande.end(),
                                        [](const DomandaDialogo& d) { return DomandaDellaScelta(d.markup); }),
                          1);
                EXPECT_TRUE(lista && lista->currentText() == testo)
                    << "after \"Sì\" the list shows \"" << (lista ? lista->currentText() : QString()).toStdString() << '"';
            }
            // A choice that asked nothing stands: the page as saved again.
            if (domande == 0 || !lista || lista->currentIndex() != prima) {
                if (pagina->crnPulsanti() && pagina->crnPulsanti()->btnRipristina->isVisible()
                    && pagina->crnPulsanti()->btnRipristina->isEnabled())
                    QTest::mouseClick(pagina->crnPulsanti()->btnRipristina, Qt::LeftButton);
                QApplication::processEvents();
            }
        }
        if (f.ProgettoAperto().ProgettoModificato) {
            Riapri(f);
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    std::cout << "liste digitate: " << digitate << ", con domanda: " << conDomanda << std::endl;
    if (!qEnvironmentVariableIsSet("BRX_PAGINE")) {
        EXPECT_GT(digitate, 60);
        EXPECT_GT(conDomanda, 25);
    }
}
