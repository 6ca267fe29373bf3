// A walk of gestures from any state: from a seed the walk picks a project, a
// page, an element, a box or list, an entry, a list opened or closed, and a
// row of gestures a user makes (a number, a text or nothing typed, an entry
// chosen by typing, OK, Ripristina, Aggiungi, Duplica, Elimina, a ribbon
// tab, another page or zone, F9, Ctrl+S, the window closed with "Sì", "No"
// or "Annulla"). After every step it holds the program to what the user did, kept
// aside from what the gestures did and what the program accepted (never read
// back from the program's own state):
//   - a save writes every value the pages last confirmed, and a save the
//     user asked nothing of changes no value;
//   - a value a box refused is never in the file;
//   - a box emptied, or a value a question emptied, is never written as 0;
//   - only a save writes the file;
//   - the entry a list shows is the entry typed (a word no entry starts
//     with gives the previous one back);
//   - a question's "Sì" empties what it names, its "No" leaves the list or
//     tick as it was;
//   - OK and Ripristina leave the page in view;
//   - no window is left waiting for an answer.
// Every step does something: a gesture that finds nothing to do where the
// walk stands is drawn again from its own draws. A refusal standing is most
// times cleared first (the box's value typed back, or "Ripristina"); another
// page comes forward by its ribbon button or its tab, one not yet shown most
// times; boxes, lists and grid cells not yet typed into are preferred; a box
// is typed again after OK and a list chosen back, so that "Ripristina" and
// a choice back meet values confirmed and values a question emptied:
//   - "Ripristina" shows again what a box confirmed before the value typed
//     over it, and the save writes it;
//   - a value a list's question emptied is shown by no later choice;
//   - a refused figure is in no value the save changed but where a box that
//     took the same figure writes it.
// A page come to for the first time is most times filled in, its boxes and
// its grids' cells. At its end the walk prints its coverage: pages shown,
// boxes, lists and grids' columns typed into, choices that asked, of those a
// user can reach (shown and enabled on the pages of the registry, or where
// the walks stood); CI's seeds show every page and type into three quarters
// of those boxes and grids' columns.
// A failure names the seed and the shortest row of steps that still fails
// the same way (steps taken out in chunks, then one by one, each try from
// the project fresh). The
// walk replays every run of one seed and step count the same way: a step
// carries its own draws and finds its box, list or entry among those shown.
//
// BRX_CAMMINO_SEME (a seed, or several with commas) and BRX_CAMMINO_PASSI (the
// steps of each walk) replace the fixed seeds for a longer run by hand;
// BRX_CAMMINO_RIDUCI=0 prints the failure unshrunk; BRX_CAMMINO_SOLO (the
// steps' numbers, with commas) replays only those steps of the walk, as a
// failure prints its shortest ones; BRX_CAMMINO_TRACCIA prints every step as
// it is taken.

#include "aiuti_impianto.h"
#include "aiuti_pagine.h"
#include "aiuti_progetto_completo.h"
#include "aiuti_scelte.h"
#include "aiuti_shell.h"
#include "caselle_percorse.h"
#include "pagine_percorse.h"

#include "app/numeri.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pagina_input.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/verificatore_campi.h"
#include "shell/comandi_ribbon.h"
#include "shell/pagine.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "tests/tastiera.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// The seeds CI walks, and how far (about 3 s of processor a seed, in each
// locale); those among the found cases wait for their mend.
const std::uint64_t kSemiCI[] = {4, 5, 6, 7, 8, 30, 1001, 1013};
constexpr int kPassiCI = 120;

// Posted events, layouts and deferred deletions done: the pause between two
// gestures of a user.
void Assesta()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Numbers of a seed, the same on every machine and library (splitmix64).
struct Sorte
{
    std::uint64_t stato;
    std::uint64_t Prossimo()
    {
        std::uint64_t z = (stato += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::uint32_t Fino(std::uint32_t n) { return n == 0 ? 0 : std::uint32_t(Prossimo() % n); }
};

enum class Gesto {
    Pagina,      // another page, by its ribbon button
    Elemento,    // a row of the page's element grid clicked
    Numero,      // a number box: a figure, nothing, a refused figure, letters
    Testo,       // a text box
    Lista,       // an entry typed into a list, closed or opened
    Spunta,      // a tick clicked
    Ok,          // the page's "OK"
    Ripristina,  // the page's "Ripristina"
    Aggiungi,
    Duplica,
    Elimina,
    Scheda,      // a ribbon tab
    Zona,        // another zone in the ribbon's list
    F9,
    Salva,       // Ctrl+S
    Chiudi,      // the window closed, the question answered "Salva" or "Non salvare"
    Cella,       // a grid's cell typed into
};

// How often each gesture comes, out of their sum.
struct Peso
{
    Gesto gesto;
    int peso;
};
constexpr Peso kPesi[] = {
    {Gesto::Pagina, 18}, {Gesto::Elemento, 6}, {Gesto::Numero, 18}, {Gesto::Testo, 5},
    {Gesto::Lista, 16},  {Gesto::Spunta, 6},   {Gesto::Ok, 10},     {Gesto::Ripristina, 6},
    {Gesto::Aggiungi, 2}, {Gesto::Duplica, 2}, {Gesto::Elimina, 2}, {Gesto::Scheda, 2},
    {Gesto::Zona, 3},    {Gesto::F9, 2},       {Gesto::Salva, 8},   {Gesto::Chiudi, 1},
    {Gesto::Cella, 6},
};

// A step whose gesture finds nothing to do where the walk stands (no list on
// the page, a greyed task) is drawn again from its own draws, so many times
// at most; one that still finds nothing is not counted.
constexpr int kTentativi = 8;

// The boxes not yet typed into that one step fills at most, as a user fills
// a form.
constexpr std::size_t kRiempite = 12;

// A step: its gesture and the draws it takes its target and text from.
struct Passo
{
    Gesto gesto;
    std::uint32_t a, b, c, d;
    int numero = 0;   // its place in the seed's walk, from 1
};

Passo UnPasso(Sorte& s, int numero)
{
    int somma = 0;
    for (const Peso& p : kPesi)
        somma += p.peso;
    int r = int(s.Fino(std::uint32_t(somma)));
    Gesto g = Gesto::Pagina;
    for (const Peso& p : kPesi) {
        if (r < p.peso) {
            g = p.gesto;
            break;
        }
        r -= p.peso;
    }
    return {g, std::uint32_t(s.Prossimo()), std::uint32_t(s.Prossimo()), std::uint32_t(s.Prossimo()),
            std::uint32_t(s.Prossimo()), numero};
}

std::vector<Passo> Passi(std::uint64_t seme, int quanti)
{
    Sorte s{seme};
    std::vector<Passo> passi;
    for (int i = 0; i < quanti; ++i)
        passi.push_back(UnPasso(s, i + 1));
    return passi;
}

// The step drawn again, its `tentativo`-th time: from its own draws, so that
// a walk shrunk or replayed draws it the same.
Passo Ridisegnato(const Passo& p, int tentativo)
{
    Sorte s{(std::uint64_t(p.a) << 32 | p.b) ^ (std::uint64_t(p.c) << 7) ^ (0x51ED27ULL * std::uint64_t(tentativo))};
    return UnPasso(s, p.numero);
}

// The projects a walk starts from, the repository's calculated fixtures.
enum class Progetto { Completo, DueZone, ImpiantoCompleto };
constexpr int kProgetti = 3;

// One seed in seven walks its project under the Lombardy procedure, the only
// one that offers the sub-units' page.
bool Lombardo(std::uint64_t seme)
{
    return seme % 7 == 5;
}

std::string NomeProgetto(std::uint64_t seme)
{
    std::string nome;
    switch (Progetto(seme % kProgetti)) {
    case Progetto::Completo: nome = "il progetto completo"; break;
    case Progetto::DueZone: nome = "il progetto con la zona copiata"; break;
    case Progetto::ImpiantoCompleto: nome = "il progetto con la zona copiata e l'impianto completo"; break;
    }
    return nome + (Lombardo(seme) ? ", procedura CENED" : "");
}

// What broke, and at which step.
struct Guasto
{
    std::string tipo;       // which rule: the same rule must fail for a shrunk walk
    std::string messaggio;
    int passo = -1;
    std::string dove;       // the file's value it concerns, when one: a shrunk walk fails there too
};

// A value a box confirmed before the one typed over it: what "Ripristina"
// gives back while the new one waits for OK.
struct Confermato
{
    bool numerico = true;
    double numero = 0.0;
    QString testo;
    int passo = 0;
};

// A value the user typed, with where and how far the program took it.
struct Atteso
{
    QPointer<PaginaInput> proprietaria;
    QString pagina;   // the workspace page, for the messages
    QString campo;    // the box's name and caption
    int riga = -1;    // the element shown in the page's grid
    // The zone in view when typed: a zone's page shows each zone's record
    // in the same boxes, so what a box confirmed is that zone's.
    QString zona;
    bool numerico = true;
    double numero = 0.0;
    QString testo;
    bool confermato = false;
    bool salvato = false;   // found in a save
    int passo = 0;
    QPointer<QWidget> casella;   // the box itself, while it lives
    // False: the box holds nothing the walk expects (emptied, refused,
    // letters), and the entry only keeps what it had confirmed.
    bool atteso = true;
    std::optional<Confermato> precedente;
};

// A value a question's "Sì" emptied from a box or list, with the widget
// that showed it: no choice made afterwards shows it there again.
struct Cancellato
{
    QPointer<QWidget> campo;
    QString testo;
    QString nome;     // as the question named it
    QString pagina;
    int riga = -1;
    int passo = 0;
    // A list's entries after the "Sì": refilled since, its selection is
    // the default its change rule picks, not the value given back.
    QStringList voci;
};

// What the walks of a run reached, each by page and widget, and how many
// the pages of the registry hold.
struct Copertura
{
    std::set<QString> pagine, caselle, liste, celle, domande;
    // The boxes and grids' columns a user could type into where the walk
    // stood (shown and enabled), typed or not: those reachable.
    std::set<QString> caselleViste, celleViste;
    void Unisci(const Copertura& c)
    {
        caselleViste.insert(c.caselleViste.begin(), c.caselleViste.end());
        celleViste.insert(c.celleViste.begin(), c.celleViste.end());
        pagine.insert(c.pagine.begin(), c.pagine.end());
        caselle.insert(c.caselle.begin(), c.caselle.end());
        liste.insert(c.liste.begin(), c.liste.end());
        celle.insert(c.celle.begin(), c.celle.end());
        domande.insert(c.domande.begin(), c.domande.end());
    }
};

// A box emptied, with the value it showed.
struct Svuotato
{
    QPointer<PaginaInput> proprietaria;
    QString pagina;
    QString campo;
    double prima = 0.0;
    bool confermato = false;
    int passo = 0;
    // Named by a question: a list's entry or a box, by its text alone.
    bool nominato = false;
};

bool Usabile(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled();
}

PaginaInput* Proprietaria(QWidget* w)
{
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* pagina = qobject_cast<PaginaInput*>(p))
            return pagina;
    return nullptr;
}

bool Sotto(const QWidget* radice, const QWidget* w)
{
    return radice && w && (radice == w || radice->isAncestorOf(w));
}

// Every number of a file's values, to tell a figure no value holds.
std::vector<double> NumeriDelFile(const QMap<QString, QString>& righe)
{
    std::vector<double> numeri;
    for (const QString& v : righe) {
        bool ok = false;
        const double x = v.trimmed().toDouble(&ok);
        if (ok && std::isfinite(x))
            numeri.push_back(x);
    }
    std::sort(numeri.begin(), numeri.end());
    return numeri;
}

bool Uguale(double a, double b)
{
    return std::fabs(a - b) <= 1e-5 * std::max(1.0, std::fabs(b));
}

bool ContieneEsatto(const std::vector<double>& numeri, double x)
{
    const auto it = std::lower_bound(numeri.begin(), numeri.end(), x - 1e-5 * std::max(1.0, std::fabs(x)));
    return it != numeri.end() && Uguale(*it, x);
}

// A figure as the file may keep it: as shown, or in another unit of the
// same kind (mm as m, kW as W, % as a fraction). The walk's figures have
// digits enough that no other value matches them so by chance.
bool Contiene(const std::vector<double>& numeri, double x)
{
    for (const double fattore : {1.0, 1e-3, 1e3, 1e-2, 1e2})
        if (ContieneEsatto(numeri, x * fattore))
            return true;
    return false;
}

// The significant digits of a figure (8, 800 and 0.08 have one).
int CifreSignificative(double x)
{
    QString cifre = QString::number(std::fabs(x), 'g', 12);
    if (const qsizetype e = cifre.indexOf(u'e'); e >= 0)
        cifre.truncate(e);
    cifre.remove(u'.');
    while (cifre.startsWith(u'0'))
        cifre.remove(0, 1);
    while (cifre.endsWith(u'0'))
        cifre.chop(1);
    return int(cifre.size());
}

// A refused figure as the file may keep it. A box that kept a digit or two
// of the figure typed (a one-character box) shows a figure the program's own
// values meet in other units (the wind zone's 8 as a table's 0.08): such a
// figure is looked for only as it was shown.
bool ContieneRifiutato(const std::vector<double>& numeri, double x)
{
    return CifreSignificative(x) < 3 ? ContieneEsatto(numeri, x) : Contiene(numeri, x);
}

// A list's entries (none for a box).
QStringList Voci(const QWidget* w)
{
    QStringList voci;
    if (const auto* l = qobject_cast<const QComboBox*>(w))
        for (int i = 0; i < l->count(); ++i)
            voci << l->itemText(i);
    return voci;
}

bool ContieneTesto(const QMap<QString, QString>& righe, const QString& testo)
{
    for (const QString& v : righe)
        if (v.contains(testo))
            return true;
    return false;
}

std::string S(const QString& t)
{
    return t.toStdString();
}

// The plain text of a question (its markup's text block, line breaks as "\n").
QString TestoDomanda(const DomandaDialogo& d)
{
    QString t = d.markup;
    t.replace(QStringLiteral("<LineBreak/>"), QStringLiteral("\n"));
    t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    t.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t;
}

// The values a choice's question says it empties or replaces ("Name (value)").
QStringList ValoriNominati(const QString& domanda)
{
    static const QRegularExpression re(QStringLiteral("valori inseriti in: (.*)\\.\\nProcedere"),
                                       QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(domanda);
    return m.hasMatch() ? m.captured(1).split(QStringLiteral("; ")) : QStringList();
}

// What the page's text boxes and lists show, each by its widget.
struct Vista
{
    QPointer<QWidget> campo;
    QString testo;
};
std::vector<Vista> Fotografa(QWidget* pagina)
{
    std::vector<Vista> v;
    if (!pagina)
        return v;
    for (QLineEdit* c : pagina->findChildren<QLineEdit*>())
        if (c->isVisible() && !qobject_cast<QComboBox*>(c->parentWidget()))
            v.push_back({c, c->text()});
    for (QComboBox* c : pagina->findChildren<QComboBox*>())
        if (c->isVisible() && !c->isEditable())
            v.push_back({c, c->currentText()});
    return v;
}
QString TestoMostrato(const QWidget* w)
{
    if (auto* c = qobject_cast<const QLineEdit*>(w))
        return c->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    return {};
}

// Keys typed one by one, as a keyboard gives them: a letter QTest has no
// key for (à, °, ²) comes as its text alone.
void DigitaTasti(QWidget* dove, const QString& testo)
{
    for (const QChar c : testo) {
        if (c.unicode() < 128 && c.isPrint()) {
            QTest::keyClick(dove, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, dove, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, dove, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// The walk as it went, for the crash handler.
std::string gTraccia;
void AllaCaduta(int segnale)
{
    const std::string t = "\nCammino: il programma cade (segnale " + std::to_string(segnale) + ") dopo:\n" + gTraccia + "\n";
    (void)!write(2, t.data(), t.size());
    std::signal(segnale, SIG_DFL);
    std::raise(segnale);
}

class Cammino : public shell_test::AmbienteShell
{
protected:
    QString Percorso() const { return Documenti() + QStringLiteral("/Cammino.xml"); }

    // The seed's walk from its project, fresh: the first failure, if any.
    // `descrizioni` gets what each step did.
    std::optional<Guasto> Percorri(std::uint64_t seme, const std::vector<Passo>& passi, std::vector<std::string>& descrizioni)
    {
        descrizioni.clear();
        guasto_.reset();
        attesi_.clear();
        svuotati_.clear();
        rifiutati_.clear();
        accettati_.clear();
        cancellati_.clear();
        primaDelRifiuto_.clear();
        ultimaCasella_ = nullptr;
        rifiutiRimasti_.clear();
        ultimaScelta_ = {};
        copertura_ = {};
        vuoti_ = 0;
        pagina_.clear();
        modificatoDopoSalvataggio_ = false;
        gTraccia = "seme " + std::to_string(seme) + "\n";
        Apri(Progetto(seme % kProgetti), Lombardo(seme));
        if (guasto_)
            return guasto_;
        for (std::size_t i = 0; i < passi.size() && !guasto_; ++i) {
            passo_ = int(i);
            const std::size_t domande = Domande.size();
            righeMessaggi_ = F().MSG().NumeroRighe();
            // A gesture that finds nothing to do is drawn again.
            Passo fatto = passi[i];
            for (int tentativo = 0; tentativo < kTentativi; ++tentativo) {
                fatto = tentativo == 0 ? passi[i] : Ridisegnato(passi[i], tentativo);
                descrizione_.clear();
                preambolo_.clear();
                lasciato_ = false;
                spento_ = false;
                nulla_ = false;
                Esegui(fatto);
                if (!nulla_ || !preambolo_.empty() || guasto_)
                    break;
            }
            if (nulla_ && preambolo_.empty())
                ++vuoti_;
            descrizione_ = preambolo_ + descrizione_;
            for (std::size_t d = domande; d < Domande.size(); ++d)
                descrizione_ += " [domanda \"" + S(TestoDomanda(Domande[d]).simplified().left(160)) + "\" -> "
                                + (rispostaSi_ ? "Sì" : "No") + "]";
            descrizioni.push_back(descrizione_);
            gTraccia += "  " + std::to_string(passi[i].numero) + ". " + descrizione_ + "\n";
            if (traccia_)
                std::fprintf(stderr, "cammino %llu: %d. %s\n", static_cast<unsigned long long>(seme), passi[i].numero,
                             descrizione_.c_str());
            if (!guasto_)
                Controlla(fatto.gesto);
        }
        if (guasto_)
            guasto_->passo = passo_;
        return guasto_;
    }

    // The walk of a seed, and on a failure the shortest row of its steps
    // that fails by the same rule, printed with the seed.
    void Cammina(std::uint64_t seme, int quanti)
    {
        std::vector<Passo> passi = Passi(seme, quanti);
        // Only the steps named (a shrunk walk replayed as it was printed).
        if (const QByteArray solo = qgetenv("BRX_CAMMINO_SOLO"); !solo.isEmpty()) {
            QList<int> numeri;
            for (const QByteArray& n : solo.split(','))
                numeri << n.trimmed().toInt();
            std::erase_if(passi, [&](const Passo& p) { return !numeri.contains(p.numero); });
        }
        std::vector<std::string> descrizioni;
        const std::optional<Guasto> g = Percorri(seme, passi, descrizioni);
        coperturaTotale_.Unisci(copertura_);
        passiTotali_ += int(descrizioni.size());
        passiVuoti_ += vuoti_;
        if (!g)
            return;
        std::vector<Passo> corti(passi.begin(), passi.begin() + g->passo + 1);
        Guasto ultimo = *g;
        std::vector<std::string> ultimeDescrizioni = descrizioni;
        const QByteArray riduci = qgetenv("BRX_CAMMINO_RIDUCI");
        if (riduci != "0") {
            // Chunks taken out, halving, then one step at a time, until no
            // step can go and the same rule still fails.
            for (std::size_t pezzo = std::max<std::size_t>(1, corti.size() / 2); pezzo >= 1; pezzo /= 2) {
                bool tolto = true;
                while (tolto) {
                    tolto = false;
                    for (std::size_t da = 0; da < corti.size() && corti.size() > 1; ) {
                        std::vector<Passo> prova = corti;
                        prova.erase(prova.begin() + long(da), prova.begin() + long(std::min(prova.size(), da + pezzo)));
                        std::vector<std::string> d;
                        const std::optional<Guasto> h = Percorri(seme, prova, d);
                        if (h && h->tipo == g->tipo && h->dove == g->dove) {
                            prova.resize(std::size_t(h->passo) + 1);
                            corti = prova;
                            ultimo = *h;
                            ultimeDescrizioni = d;
                            tolto = true;
                        } else {
                            da += pezzo;
                        }
                    }
                }
                if (pezzo == 1)
                    break;
            }
        }
        std::string passiStampati;
        std::string numeri;
        for (std::size_t i = 0; i < ultimeDescrizioni.size() && i < corti.size(); ++i) {
            passiStampati += "  " + std::to_string(corti[i].numero) + ". " + ultimeDescrizioni[i] + "\n";
            numeri += (i ? "," : "") + std::to_string(corti[i].numero);
        }
        ADD_FAILURE() << "seme " << seme << " (BRX_CAMMINO_SEME=" << seme << " BRX_CAMMINO_PASSI=" << quanti
                      << "), " << NomeProgetto(seme) << ": al passo "
                      << passi[std::size_t(g->passo)].numero << " di " << quanti << " [" << g->tipo << "] "
                      << g->messaggio << "\nI passi più corti che lo rifanno (BRX_CAMMINO_SOLO=" << numeri << "), ["
                      << ultimo.tipo << "] " << ultimo.messaggio << ":\n"
                      << passiStampati;
    }

protected:
    void Guasta(const std::string& tipo, const std::string& messaggio, const QString& chiave = {})
    {
        if (guasto_)
            return;
        // What the message pane said during the step, newest first.
        std::string messaggi;
        const int nuove = F().MSG().NumeroRighe() - righeMessaggi_;
        for (int i = 0; i < std::min(nuove >= 0 ? nuove : F().MSG().NumeroRighe(), 3); ++i)
            messaggi += "\n    messaggio: " + S(F().MSG().TestoRiga(i).left(200));
        // The value's place without the elements' numbers and the zones'
        // names, which a shorter walk may change.
        QString dove = chiave;
        dove.remove(QRegularExpression(QStringLiteral("\\[[^]]*\\]")));
        guasto_ = Guasto{tipo, messaggio + messaggi, passo_, S(dove)};
    }

    // The program started again on the project's file written fresh, opened
    // and saved once (the baseline of what a save must keep).
    void Apri(Progetto progetto, bool lombardo)
    {
        QByteArray& fixture = fixture_[int(progetto) + (lombardo ? kProgetti : 0)];
        if (!fixture.isEmpty()) {
            shell_test::ScriviFile(Percorso(), fixture);
        } else {
            if (progetto == Progetto::Completo)
                shell_test::CopiaProgettoCompleto(Percorso());
            else
                shell_test::CopiaProgettoConZonaCopiata(Percorso(), QStringLiteral("Seconda"), true);
            if (progetto == Progetto::ImpiantoCompleto)
                shell_test::AggiungiImpiantoCompleto(Percorso());
            if (lombardo) {
                const XmlNode doc = XmlNode::NuovoDocumento();
                if (doc.LoadXmlFile(Percorso()))
                    if (const XmlNode e = doc.GetChildWithTag(QStringLiteral("Edificio")))
                        if (const XmlNode cpe = e.GetChildWithTag(QStringLiteral("Calcolo_Prestazione_Energetica"))) {
                            cpe.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("2"));
                            (void)doc.SaveXml(Percorso());
                        }
            }
            fixture = shell_test::LeggiFile(Percorso());
        }
        frmMain& f = avviato_ ? Riavvia() : Avvia();
        avviato_ = true;
        Risponditore(f);
        f.EseguiComando(mComandiRibbon::IdFileRecente, Percorso());
        Attiva(f);
        if (f.ProgettoAperto().PercorsoProgetto != Percorso())
            return Guasta("apertura", "il progetto non si apre");
        // Every page made and every zone shown once, the first again, so
        // that the save below writes the whole project as its pages write
        // it, not only the pages and the zone in view.
        for (const shell_test::PaginaPercorsa& d : Pagine())
            if (const mPagine::DescrittorePagina* descrittore = mPagine::Pagina(d.nome))
                f.Area().Finestra(descrittore->posti.front().gruppo, descrittore->posti.front().pagina);
        Assesta();
        if (QComboBox* zone = f.Ribbon().Combo(149); zone && zone->count() > 1) {
            const int prima = zone->currentIndex();
            for (int z = 0; z < zone->count(); ++z)
                if (z != prima)
                    VaiAZona(z);
            VaiAZona(prima);
        }
        // Saved once as this version writes it. The pages shown above took
        // the window's activation: the key goes where a user's would, to the
        // widget with the focus of the window made active again, and the file
        // must have been written (this version stamps its own), or every later
        // comparison would be against the fixture instead of a save.
        Attiva(f);
        QWidget* fuoco = QApplication::focusWidget();
        QTest::keyClick(fuoco ? fuoco : &f, Qt::Key_S, Qt::ControlModifier);
        Assesta();
        salvato_ = shell_test::LeggiFile(Percorso());
        if (salvato_ == fixture)
            return Guasta("apertura", "il salvataggio iniziale non scrive il file");
        righe_ = shell_test::ValoriDelFile(Percorso());
        numeri_ = NumeriDelFile(righe_);
        if (f.ProgettoAperto().ProgettoModificato)
            Guasta("apertura", "il progetto appena aperto non si salva");
    }

    void Attiva(frmMain& f)
    {
        f.show();
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        Assesta();
    }

    // The user's answers: "Sì" (or "Salva", "OK") or "No" ("Non salvare") as
    // the step drew; every question is kept.
    void Risponditore(frmMain& f)
    {
        f.TD().ImpostaRisponditore([this](const DomandaDialogo& d) {
            Domande.push_back(d);
            const QStringList si{QStringLiteral("Sì"), QStringLiteral("Salva"), QStringLiteral("OK")};
            const QStringList no{QStringLiteral("No"), QStringLiteral("Non salvare")};
            for (const auto& [id, testo] : d.pulsanti)
                if (annulla_ && QString(testo).remove(u'&') == u"Annulla")
                    return id;
            for (const auto& [id, testo] : d.pulsanti)
                if ((rispostaSi_ ? si : no).contains(QString(testo).remove(u'&')))
                    return id;
            return d.pulsanti.isEmpty() ? qint16(DialogoAttivita::IdChiuso) : d.pulsanti.front().first;
        });
        // A window the program leaves waiting for the user is told and closed.
        if (!guardiano_) {
            guardiano_ = std::make_unique<QTimer>();
            guardiano_->setInterval(20);
            QObject::connect(guardiano_.get(), &QTimer::timeout, [this] {
                QWidget* w = QApplication::activeModalWidget();
                if (!w)
                    return;
                Guasta("finestra-in-attesa", "una finestra resta in attesa: " + std::string(w->metaObject()->className())
                                                 + " \"" + S(w->windowTitle()) + "\"");
                if (auto* dialogo = qobject_cast<QDialog*>(w))
                    dialogo->reject();
                else
                    w->close();
            });
        }
        guardiano_->start();
    }

    QWidget* PaginaMostrata()
    {
        QWidget* p = pagina_.isEmpty() ? nullptr : F().FormCreata(pagina_);
        return p && p->isVisible() ? p : nullptr;
    }

    const std::vector<shell_test::PaginaPercorsa>& Pagine()
    {
        static const std::vector<shell_test::PaginaPercorsa> pagine =
            shell_test::PagineDaPercorrere(shell_test::DiIngresso, shell_test::kEscluseDiIngresso);
        return pagine;
    }

    // The row of the page's element grid the panel shows (-1: none).
    static int RigaMostrata(QWidget* pagina)
    {
        for (GrigliaElementi* g : pagina->findChildren<GrigliaElementi*>())
            if (Usabile(g) && g->Vista()->currentIndex().isValid())
                return g->Vista()->currentIndex().row();
        return -1;
    }

    template <typename T>
    static std::vector<T*> Controlli(QWidget* pagina, const std::function<bool(T*)>& scelta = {})
    {
        std::vector<T*> v;
        for (T* w : pagina->findChildren<T*>())
            if (Usabile(w) && w->window() == pagina->window() && (!scelta || scelta(w)))
                v.push_back(w);
        std::sort(v.begin(), v.end(), [pagina](const QWidget* a, const QWidget* b) {
            const QPoint pa = a->mapTo(pagina, QPoint(0, 0));
            const QPoint pb = b->mapTo(pagina, QPoint(0, 0));
            return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
        });
        return v;
    }

    static QString NomeCampo(QWidget* pagina, QWidget* w)
    {
        const QString didascalia = shell_test::Didascalia(pagina, w);
        return w->objectName() + (didascalia.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(didascalia));
    }

    void Esegui(const Passo& p)
    {
        frmMain& f = F();
        rispostaSi_ = (p.d & 1) != 0;
        const std::size_t domandePrima = Domande.size();
        // The page in view, also when the program brought it forward (F9 or
        // a save leading back to a refused box).
        {
            const int g = f.Area().GruppoSelezionato();
            const QString nome = g >= 0 ? f.Area().NomeFinestra(g, f.Area().PaginaSelezionata(g)) : QString();
            if (nome != pagina_ && std::any_of(Pagine().begin(), Pagine().end(), [&](const auto& d) { return d.nome == nome; }))
                if (QWidget* w = f.FormCreata(nome); w && w->isVisible())
                    pagina_ = nome;
        }
        QWidget* pagina = PaginaMostrata();
        // A gesture on a page with none in view (the start, a ribbon tab
        // without pages) brings one forward first, by its button.
        if (!pagina && p.gesto != Gesto::Pagina && (p.gesto <= Gesto::Elimina || p.gesto == Gesto::Cella)) {
            const shell_test::PaginaPercorsa& dove = Pagine()[p.d / 2 % Pagine().size()];
            if (QAction* azione = f.Ribbon().Azione(dove.comando); azione && azione->isEnabled()) {
                azione->trigger();
                Assesta();
                if (QWidget* w = f.FormCreata(dove.nome); w && w->isVisible()) {
                    pagina_ = dove.nome;
                    pagina = w;
                    preambolo_ = "pagina " + S(dove.nome) + ", ";
                }
            }
        }
        if (pagina && !pagina_.isEmpty())
            copertura_.pagine.insert(pagina_);
        // A refusal standing stops every command and change of page: most
        // times the user clears it first, typing the box's value back or
        // with "Ripristina", and the step is that.
        if (p.gesto != Gesto::Numero && p.d / 2 % (p.gesto == Gesto::Pagina ? 8 : 4) != 0
            && VerificatoreCampi::QualcunoRifiutato() && TogliRifiuto(p))
            return;
        const std::vector<Vista> prima = Fotografa(pagina);
        switch (p.gesto) {
        case Gesto::Pagina:
            return AltraPagina(p);
        case Gesto::Elemento: {
            if (!pagina)
                return Nulla("riga (nessuna pagina)");
            const auto griglie = Controlli<GrigliaElementi>(pagina);
            if (griglie.empty())
                return Nulla("riga (nessun elenco)");
            GrigliaElementi* g = griglie[p.a % griglie.size()];
            QTableView* vista = g->Vista();
            const int righe = vista->model()->rowCount();
            const int primaRiga = RigaMostrata(pagina);
            if (righe == 0 || (righe == 1 && primaRiga == 0))
                return Nulla("riga (elenco vuoto)");
            // Another row than the one shown.
            int riga = int(p.b % std::uint32_t(primaRiga >= 0 && primaRiga < righe ? righe - 1 : righe));
            if (primaRiga >= 0 && primaRiga < righe && riga >= primaRiga)
                ++riga;
            // The clicked cell's record and tick, read from the grid's records:
            // a tick set repopulates the grid, and an index into its rows
            // (even a persistent one) is gone by then.
            const int record = g->RecordDiRiga(riga);
            int colonna = -1;
            bool spuntaPrima = false;
            for (int c = 0; c < vista->model()->columnCount(); ++c) {
                if (vista->isColumnHidden(c) || vista->columnWidth(c) <= 0)
                    continue;
                const QModelIndex cella = vista->model()->index(riga, c);
                if (cella.data(Qt::CheckStateRole).isValid()) {
                    colonna = c;
                    spuntaPrima = g->Spunta(record, c);
                }
                vista->scrollTo(cella);
                QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(cella).center());
                break;
            }
            Assesta();
            lasciato_ = PaginaMostrata() && RigaMostrata(PaginaMostrata()) != primaRiga;
            descrizione_ = "riga " + std::to_string(riga + 1) + " di " + S(g->objectName()) + " cliccata";
            // A click on a season box of the row ticks it: the user's change,
            // which the next save writes.
            if (colonna >= 0 && g->Spunta(record, colonna) != spuntaPrima) {
                descrizione_ += ", sulla spunta della stagione";
                modificatoDopoSalvataggio_ = true;
            }
            return;
        }
        case Gesto::Numero:
            return Numero(pagina, p);
        case Gesto::Testo:
            return Testo(pagina, p);
        case Gesto::Lista:
            return Lista(pagina, p, domandePrima);
        case Gesto::Spunta:
            return Spunta(pagina, p, domandePrima, prima);
        case Gesto::Ok:
        case Gesto::Ripristina:
            return Pulsante(pagina, p);
        case Gesto::Aggiungi:
        case Gesto::Duplica:
        case Gesto::Elimina:
            return Attivita(pagina, p);
        case Gesto::Scheda: {
            QTabBar* schede = f.Ribbon().BarraSchede();
            if (!schede || schede->count() < 2)
                return Nulla("scheda (nessuna)");
            // Another tab than the one in view.
            int i = int(p.a % std::uint32_t(schede->count() - 1));
            if (i >= schede->currentIndex())
                ++i;
            QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(i).center());
            Assesta();
            descrizione_ = "scheda \"" + S(schede->tabText(i)) + "\" del ribbon";
            return;
        }
        case Gesto::Zona: {
            QComboBox* lista = f.Ribbon().Combo(149);
            if (!lista || lista->count() < 2)
                return Nulla("zona (una sola)");
            // Another zone than the one in view.
            int indice = int(p.a % std::uint32_t(lista->count() - 1));
            if (indice >= lista->currentIndex())
                ++indice;
            const QString zona = lista->itemText(indice);
            descrizione_ = "zona \"" + S(zona) + "\" dalla lista del ribbon";
            if (!lista->isEnabled())
                return Nulla(descrizione_ + " (lista spenta)");
            const QString primaZona = f.ProgettoAperto().ZonaCorrente;
            VaiAZona(indice);
            lasciato_ = f.ProgettoAperto().ZonaCorrente != primaZona;
            if (lasciato_) {
                // The pages show another zone's values: what the walk kept
                // of the widgets no longer tells this zone's.
                cancellati_.clear();
                ultimaScelta_ = {};
            }
            return;
        }
        case Gesto::Cella:
            return Cella(pagina, p);
        case Gesto::F9: {
            QWidget* w = QApplication::focusWidget();
            QTest::keyClick(w ? w : &f, Qt::Key_F9);
            Assesta();
            descrizione_ = "F9";
            return;
        }
        case Gesto::Salva: {
            QWidget* w = QApplication::focusWidget();
            QTest::keyClick(w ? w : &f, Qt::Key_S, Qt::ControlModifier);
            Assesta();
            descrizione_ = "Ctrl+S";
            if (!f.ProgettoAperto().ProgettoModificato)
                Salvato();
            return;
        }
        case Gesto::Chiudi:
            return Chiudi(p);
        }
    }

    // The zone of that place of the ribbon's list, chosen with the keys on
    // the closed list.
    void VaiAZona(int indice)
    {
        QComboBox* lista = F().Ribbon().Combo(149);
        if (!lista || !lista->isEnabled())
            return;
        QTest::mouseClick(lista, Qt::LeftButton);
        if (QWidget* popup = lista->view() ? lista->view()->window() : nullptr; popup && popup->isVisible())
            QTest::keyClick(lista->view(), Qt::Key_Escape);
        for (int passi = 0; lista && lista->currentIndex() != indice && passi < 20; ++passi)
            QTest::keyClick(lista, indice > lista->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        Assesta();
    }

    void Nulla(const std::string& descrizione)
    {
        descrizione_ = descrizione;
        nulla_ = true;
    }

    // A page's boxes typed one after another, as a user fills a form: one
    // to three, from one the walk has not typed into yet most times, or the
    // box typed last (a figure typed again after OK).
    void Numero(QWidget* pagina, const Passo& p)
    {
        if (!pagina)
            return Nulla("casella (nessuna pagina)");
        const std::vector<QPointer<CasellaNumerica>> caselle = shell_test::Caselle(pagina);
        if (caselle.empty())
            return Nulla("casella (nessuna)");
        for (const QPointer<CasellaNumerica>& c : caselle)
            if (c && Usabile(c) && !c->isReadOnly())
                copertura_.caselleViste.insert(Chiave(c));
        std::size_t da = p.a % caselle.size();
        const auto ultima = std::find(caselle.begin(), caselle.end(), ultimaCasella_);
        // The boxes typed, in their order on screen (as Tab goes).
        std::vector<std::size_t> ordine;
        if (ultima != caselle.end() && p.d / 8 % 3 == 0) {
            ordine.push_back(std::size_t(ultima - caselle.begin()));
        } else if (p.d / 8 % 3 != 1) {
            // The boxes not typed into yet, from the drawn one on: the user
            // fills the form.
            for (std::size_t k = 0; k < caselle.size() && ordine.size() < kRiempite; ++k) {
                const std::size_t i = (da + k) % caselle.size();
                if (!copertura_.caselle.count(Chiave(caselle[i])))
                    ordine.push_back(i);
            }
        }
        if (ordine.empty())
            for (std::size_t k = 0; k < std::min(caselle.size(), std::size_t(1 + p.d / 24 % 3)); ++k)
                ordine.push_back((da + k) % caselle.size());
        Sorte sorte{(std::uint64_t(p.b) << 32) | p.c};
        for (std::size_t k = 0; k < ordine.size() && !guasto_; ++k) {
            const std::size_t i = ordine[k];
            if (!caselle[i] || !Usabile(caselle[i]))
                continue;
            if (!descrizione_.empty())
                descrizione_ += "; ";
            // After the first box, a figure or nothing: one refusal a step.
            std::uint32_t b = k == 0 ? p.b : std::uint32_t(sorte.Prossimo());
            if (k > 0 && b % 10 >= 8)
                b -= 8;
            UnaCasella(pagina, caselle[i], b, k == 0 ? p.c : std::uint32_t(sorte.Prossimo()));
        }
    }

    // A box or list of the page in view, for the coverage: by its name and
    // caption (a panel's boxes may have no name).
    QString Chiave(const QWidget* w)
    {
        QWidget* p = PaginaMostrata();
        return pagina_ + u'/' + w->objectName() + u'|' + (p ? shell_test::Didascalia(p, w) : QString());
    }

    // A figure, nothing, a refused figure or letters typed into a box
    // (`testo`, when given, instead), then Tab.
    void UnaCasella(QWidget* pagina, CasellaNumerica* c, std::uint32_t b, std::uint32_t cc,
                    const std::optional<QString>& testo = std::nullopt)
    {
        const QString campo = NomeCampo(pagina, c);
        const QString prima = c->text();
        QPointer<CasellaNumerica> casella = c;
        ultimaCasella_ = c;
        copertura_.caselle.insert(Chiave(c));
        // A figure no file value holds, in three sizes, written with the
        // decimal point's key (the box takes it in every locale).
        const std::uint32_t tipo = testo ? 0 : b % 10;
        QString digitato;
        if (testo) {
            digitato = *testo;
        } else if (tipo <= 5) {
            const double base[] = {0.0, 10.0, 100.0};
            const int scala = int(cc % 3);
            const double x = scala == 0 ? 0.01 * (1 + cc / 3 % 98) + 0.0001 * (1 + cc / 300 % 9)
                                        : base[scala] + (cc / 3 % 9000) / 100.0 * (scala == 2 ? 10 : 1) + 0.01;
            digitato = QString::number(x, 'f', scala == 0 ? 4 : 2);
        } else if (tipo == 8) {
            digitato = (cc & 1) ? QStringLiteral("-") + QString::number(1 + cc / 2 % 997) + QStringLiteral(".37")
                                : QStringLiteral("987654321.3");
        } else if (tipo == 9) {
            digitato = QStringLiteral("abc");
        }
        const bool rifiutatoPrima = VerificatoreCampi::NonValido(c);
        shell_test::Scrivi(c, digitato);
        Assesta();
        if (!casella)
            return void(descrizione_ += "casella " + S(campo) + " (sparita)");
        const QString dopo = c->text();
        const bool rifiutato = VerificatoreCampi::NonValido(c);
        descrizione_ += "casella " + S(campo) + " di " + S(pagina_) + ": \"" + S(prima) + "\" -> \"" + S(digitato)
                        + "\" digitato, Tab" + (rifiutato ? " (rifiutato)" : "") + ", mostra \"" + S(dopo) + "\"";
        if (dopo != prima)
            modificatoDopoSalvataggio_ = true;
        std::erase_if(cancellati_, [&](const Cancellato& x) { return x.campo == c; });
        if (rifiutato && !rifiutatoPrima)
            primaDelRifiuto_.push_back({c, prima});
        PaginaInput* proprietaria = Proprietaria(c);
        const int riga = RigaMostrata(pagina);
        Registra(proprietaria, c, campo, riga);
        // A figure typed where a question emptied one (it names the box by
        // its caption) is the user's own, 0 included.
        const QString nominato = shell_test::Didascalia(pagina, c) + QStringLiteral(" (");
        std::erase_if(svuotati_, [&](const Svuotato& s) {
            return (s.campo == campo && s.proprietaria == proprietaria)
                   || (s.campo.startsWith(nominato) && s.proprietaria && Sotto(s.proprietaria, c));
        });
        const std::optional<double> numero = mGlobalFunctions::LeggiNumeroUtente(dopo);
        if (rifiutato) {
            // A figure another box took (however absurd) may be written by
            // that box: its refusal here does not tell the file apart.
            if (numero && !Contiene(numeri_, *numero) && !Contiene(accettati_, *numero))
                rifiutati_.push_back({*numero, campo});
            return;
        }
        if (numero)   // kept sorted, as Contiene looks
            accettati_.insert(std::upper_bound(accettati_.begin(), accettati_.end(), *numero), *numero);
        // A figure another box takes may stand in the file in the units of a
        // figure refused before: that refusal no longer tells the file apart.
        if (numero)
            std::erase_if(rifiutati_, [&](const auto& r) { return Contiene(std::vector<double>{*numero}, r.first); });
        if (dopo.trimmed().isEmpty()) {
            const std::optional<double> x = mGlobalFunctions::LeggiNumeroUtente(prima);
            if (x && *x != 0.0)
                svuotati_.push_back({proprietaria, pagina_, campo, *x, false, passo_});
            return;
        }
        if (numero && !digitato.isEmpty() && tipo <= 5 && !Contiene(numeri_, *numero)) {
            Atteso& a = attesi_.back();
            a.atteso = true;
            a.numerico = true;
            a.numero = *numero;
        }
    }

    // The box typed into, for what the walk expects of it: an entry that
    // expects nothing yet, and keeps the value the box confirmed before
    // (what "Ripristina" gives back while the new one waits for OK).
    void Registra(PaginaInput* proprietaria, QWidget* c, const QString& campo, int riga)
    {
        std::optional<Confermato> precedente;
        const QString zona = F().ProgettoAperto().ZonaCorrente;
        std::erase_if(attesi_, [&](const Atteso& a) {
            // A value saved before the program started again belongs to the
            // same box of the page made anew: typed over, it expects no more.
            const bool stessa = a.proprietaria == proprietaria || (!a.proprietaria && a.pagina == pagina_);
            if (a.campo != campo || a.riga != riga || !stessa)
                return false;
            // Another zone's value is not what this record confirmed (a
            // zone's page shows each zone in the same boxes): it is given
            // back by nobody here.
            if (a.zona != zona)
                return true;
            if (a.confermato && a.atteso)
                precedente = Confermato{a.numerico, a.numero, a.testo, a.passo};
            else if (!a.confermato)
                precedente = a.precedente;
            return true;
        });
        Atteso a;
        a.proprietaria = proprietaria;
        a.pagina = pagina_;
        a.campo = campo;
        a.riga = riga;
        a.zona = zona;
        a.passo = passo_;
        a.casella = c;
        a.atteso = false;
        a.precedente = precedente;
        attesi_.push_back(a);
    }

    void Testo(QWidget* pagina, const Passo& p)
    {
        if (!pagina)
            return Nulla("testo (nessuna pagina)");
        const auto caselle = Controlli<QLineEdit>(pagina, [](QLineEdit* c) {
            // A spin box's line edit takes its number, not a text: typed
            // "Cammino 42195" it takes the 4, a value the user gave (the
            // wind zone's spin box sets its box), and its box is typed as a
            // box.
            return !c->isReadOnly() && !qobject_cast<CasellaNumerica*>(c) && !qobject_cast<QComboBox*>(c->parentWidget())
                   && !qobject_cast<QAbstractSpinBox*>(c->parentWidget()) && c->echoMode() == QLineEdit::Normal && c->inputMask().isEmpty()
                   && !c->objectName().contains(QStringLiteral("Cerca"));
        });
        if (caselle.empty())
            return Nulla("testo (nessuna casella)");
        QLineEdit* c = caselle[p.a % caselle.size()];
        const QString campo = NomeCampo(pagina, c);
        const QString token = QStringLiteral("Cammino %1").arg(10000 + p.b % 90000);
        tastiera::Digita(c, token);
        Assesta();
        descrizione_ = "testo " + S(campo) + " di " + S(pagina_) + ": \"" + S(token) + "\" digitato, Tab";
        modificatoDopoSalvataggio_ = true;
        if (!c)
            return;
        PaginaInput* proprietaria = Proprietaria(c);
        const int riga = RigaMostrata(pagina);
        std::erase_if(cancellati_, [&](const Cancellato& x) { return x.campo == c; });
        Registra(proprietaria, c, campo, riga);
        if (c->text() == token && !VerificatoreCampi::NonValido(c)) {
            Atteso& a = attesi_.back();
            a.atteso = true;
            a.numerico = false;
            a.testo = token;
        }
    }

    // The questions asked since `da`: each "Sì" empties what it names (a
    // value the page showed in a box or list still shown so is not
    // emptied), each "No" gives the previous value back; the page's typed
    // values go with a "Sì" (the walk no longer knows which are kept).
    void DopoDomande(QWidget* pagina, std::size_t da, const std::vector<Vista>& prima, QWidget* campo,
                     const QString& valorePrima)
    {
        bool si = false;
        for (std::size_t i = da; i < Domande.size(); ++i) {
            const QStringList nominati = ValoriNominati(TestoDomanda(Domande[i]));
            if (nominati.isEmpty())
                continue;
            descrizione_ += std::string(", domanda \"") + (rispostaSi_ ? "Sì" : "No") + "\" (" + S(nominati.join("; ")) + ")";
            if (!rispostaSi_) {
                if (campo && TestoMostrato(campo) != valorePrima)
                    Guasta("domanda-no", "dopo \"No\" " + S(campo->objectName()) + " mostra \"" + S(TestoMostrato(campo))
                                             + "\", non \"" + S(valorePrima) + "\"");
                continue;
            }
            si = true;
            // A question that names values no box or list of this page showed
            // names another page's too: a list of this page of a caption many
            // share ("Origine dei dati") showing the entry named may be not
            // the one it empties.
            const bool altrove = std::any_of(nominati.begin(), nominati.end(), [&](const QString& n) {
                return std::none_of(prima.begin(), prima.end(), [&](const Vista& v) {
                    return v.campo && pagina && !v.testo.trimmed().isEmpty()
                           && n == shell_test::Didascalia(pagina, v.campo) + QStringLiteral(" (") + v.testo.trimmed() + u')';
                });
            });
            // A figure the question empties is never written as 0 either.
            for (const QString& n : nominati) {
                const qsizetype aperta = n.lastIndexOf(QStringLiteral(" ("));
                const std::optional<double> x =
                    aperta < 0 || !n.endsWith(u')') ? std::nullopt
                                                    : mGlobalFunctions::LeggiNumeroUtente(n.mid(aperta + 2).chopped(1));
                // A box the choice's rule gave a figure of its own (0 for
                // another pipe position) shows what the file then holds.
                const bool sostituito = std::any_of(prima.begin(), prima.end(), [&](const Vista& v) {
                    return v.campo && pagina && v.campo->isVisible()
                           && n == shell_test::Didascalia(pagina, v.campo) + QStringLiteral(" (") + v.testo.trimmed() + u')'
                           && mGlobalFunctions::LeggiNumeroUtente(TestoMostrato(v.campo));
                });
                if (x && *x != 0.0 && !sostituito)
                    svuotati_.push_back({qobject_cast<PaginaInput*>(pagina), pagina_, n, *x, false, passo_, true});
            }
            for (const QString& n : nominati) {
                // The list chosen names its own entry before: another list
                // of its caption showing that entry is not what it empties.
                if (campo && pagina && n == shell_test::Didascalia(pagina, campo) + QStringLiteral(" (") + valorePrima.trimmed() + u')')
                    continue;
                // The boxes and lists of the caption the question names that
                // showed the value (many lists share an entry, "Inserimento
                // manuale", and a question may name another page's values).
                std::vector<const Vista*> candidati;
                for (const Vista& v : prima)
                    if (v.campo && v.campo != campo && !v.testo.trimmed().isEmpty() && pagina
                        && n == shell_test::Didascalia(pagina, v.campo) + QStringLiteral(" (") + v.testo.trimmed() + u')')
                        candidati.push_back(&v);
                if (candidati.empty())
                    continue;
                const bool cambiato = std::any_of(candidati.begin(), candidati.end(), [](const Vista* v) {
                    return !v->campo->isVisible() || TestoMostrato(v->campo) != v->testo;
                });
                // What a list's choice emptied stays empty: a choice back
                // shows it no more (a tick that hides keeps its values).
                const std::optional<double> x = mGlobalFunctions::LeggiNumeroUtente(candidati.front()->testo);
                if (campo && cambiato && !(x && *x == 0.0))
                    for (const Vista* v : candidati)
                        if (!v->campo->isVisible() || TestoMostrato(v->campo) != v->testo)
                            cancellati_.push_back({v->campo, v->testo.trimmed(), n, pagina_,
                                                   pagina ? RigaMostrata(pagina) : -1, passo_, Voci(v->campo)});
                if (!cambiato && !(altrove && qobject_cast<QComboBox*>(candidati.front()->campo.data())))
                    Guasta("domanda-si", "la domanda dice che cancella o sostituisce " + S(n) + ", ma dopo \"Sì\" "
                                             + S(candidati.front()->campo->objectName()) + " mostra ancora \""
                                             + S(candidati.front()->testo) + "\"");
            }
        }
        if (si && pagina)
            std::erase_if(attesi_, [&](const Atteso& a) { return !a.proprietaria || Sotto(pagina, a.proprietaria); });
        // A "Sì" that names values another page holds (the solar storage
        // page's, under the solar page's storage tick) empties them there
        // too: the walk no longer expects them in the file.
        if (si && pagina)
            for (std::size_t i = da; i < Domande.size(); ++i)
                for (const QString& n : ValoriNominati(TestoDomanda(Domande[i]))) {
                    const qsizetype aperta = n.lastIndexOf(QStringLiteral(" ("));
                    if (aperta < 0 || !n.endsWith(u')'))
                        continue;
                    const QString didascalia = u'"' + n.left(aperta) + u'"';
                    const QString valore = n.mid(aperta + 2).chopped(1);
                    const std::optional<double> x = mGlobalFunctions::LeggiNumeroUtente(valore);
                    std::erase_if(attesi_, [&](const Atteso& a) {
                        if (!a.campo.endsWith(didascalia))
                            return false;
                        return a.numerico ? x && std::abs(*x - a.numero) <= 1e-9 * std::max(1.0, std::abs(a.numero))
                                          : a.testo.trimmed() == valore;
                    });
                }
    }

    // An entry of a list of the page typed (`forzata`: that list, a whole
    // entry, closed, Tab).
    void Lista(QWidget* pagina, const Passo& p, std::size_t domandePrima, QComboBox* forzata = nullptr)
    {
        if (!pagina)
            return Nulla("lista (nessuna pagina)");
        const auto liste = Controlli<QComboBox>(pagina, [](QComboBox* c) { return !c->isEditable() && c->count() >= 2; });
        if (liste.empty())
            return Nulla("lista (nessuna)");
        // The list chosen last, its entry before chosen back, now and then;
        // else one the walk has not chosen in most times.
        QComboBox* lista = liste[p.a % liste.size()];
        const bool indietro = !forzata && ultimaScelta_.lista
                              && std::find(liste.begin(), liste.end(), ultimaScelta_.lista) != liste.end()
                              && !ultimaScelta_.voce.trimmed().isEmpty() && p.d / 64 % 3 == 0;
        if (forzata) {
            lista = forzata;
        } else if (indietro) {
            lista = ultimaScelta_.lista;
        } else {
            std::vector<QComboBox*> nuove;
            for (QComboBox* l : liste)
                if (!copertura_.liste.count(Chiave(l)))
                    nuove.push_back(l);
            if (!nuove.empty())
                lista = nuove[p.a % nuove.size()];
        }
        const QString nome = NomeCampo(pagina, lista);
        copertura_.liste.insert(Chiave(lista));
        std::vector<int> voci;
        for (int i = 0; i < lista->count(); ++i)
            if ((lista->model()->flags(lista->model()->index(i, lista->modelColumn())) & Qt::ItemIsEnabled)
                && !lista->itemText(i).trimmed().isEmpty() && (i != lista->currentIndex() || lista->count() < 3))
                voci.push_back(i);
        if (voci.empty())
            return Nulla("lista " + S(nome) + " (nessuna voce)");
        const QString vocePrima = lista->currentText();
        // A whole entry most times, else a word no entry starts with.
        const bool nessuna = !indietro && !forzata && p.c % 6 == 5;
        const QString scritto = indietro  ? ultimaScelta_.voce
                                : nessuna ? QStringLiteral("Qxz")
                                          : lista->itemText(voci[p.b % voci.size()]);
        std::erase_if(cancellati_, [&](const Cancellato& x) { return x.campo == lista; });
        const int modo = forzata ? 0 : int(p.c / 6 % 5);
        static const char* const kModi[] = {"chiusa, Tab", "chiusa, Invio", "aperta, Invio", "aperta, clic sulla voce",
                                            "aperta, Tab"};
        descrizione_ += "lista " + S(nome) + " di " + S(pagina_) + " su \"" + S(vocePrima) + "\": \"" + S(scritto)
                       + "\" digitato, " + kModi[modo];
        // The letters come as from a user who stopped before typing them:
        // the list's search starts afresh, whatever the walk typed before.
        const int intervallo = QApplication::keyboardInputInterval();
        // The letters only show the entries they spell: the entry the typing
        // settles on is chosen once (at the key that ends it, or when the
        // interval between keys passes), and its question's "No" gives back
        // the entry shown before the letters.
        const std::vector<Vista> primaDelleLettere = Fotografa(pagina);
        const auto tasto = [&](const std::function<void()>& premi) {
            const std::size_t da = Domande.size();
            premi();
            if (Domande.size() > da && lista)
                DopoDomande(pagina, da, primaDelleLettere, lista, vocePrima);
        };
        const auto digita = [&](QWidget* dove) {
            for (qsizetype k = 0; k < scritto.size() && lista; ++k) {
                QApplication::setKeyboardInputInterval(k == 0 ? 0 : 60000);
                tasto([&] { DigitaTasti(dove, scritto.mid(k, 1)); });
            }
            QApplication::setKeyboardInputInterval(intervallo);
        };
        if (modo < 2) {
            lista->setFocus(Qt::TabFocusReason);
            Assesta();
            digita(lista);
            if (lista)
                tasto([&] {
                    QTest::keyClick(lista, modo == 0 ? Qt::Key_Tab : Qt::Key_Return);
                    Assesta();
                });
        } else {
            const QPoint apertura = lista->mapToGlobal(lista->rect().center());
            QTest::mouseClick(lista, Qt::LeftButton, {}, lista->rect().center());
            Assesta();
            QAbstractItemView* vista = lista->view();
            if (!vista->isVisible())
                return void(descrizione_ += " (non si apre)");
            digita(vista);
            tasto([&] {
                if (modo == 2) {
                    QTest::keyClick(vista, Qt::Key_Return);
                } else if (modo == 3) {
                    // The pointer moved onto the entry, then the click.
                    const QPoint punto = vista->visualRect(vista->currentIndex()).center();
                    // An entry the list opened right under the pointer (within
                    // Qt's few pixels): a click there within the double-click
                    // interval is the opening click's own, which Qt rightly
                    // ignores. The hand comes to it from the list's far corner.
                    if ((vista->viewport()->mapToGlobal(punto) - apertura).manhattanLength() <= 9) {
                        const QRect r = vista->viewport()->rect();
                        const QPoint lontano(punto.x() < r.center().x() ? r.right() : r.left(),
                                             punto.y() < r.center().y() ? r.bottom() : r.top());
                        QMouseEvent via(QEvent::MouseMove, lontano, vista->viewport()->mapToGlobal(lontano),
                                        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                        QApplication::sendEvent(vista->viewport(), &via);
                    }
                    QMouseEvent moto(QEvent::MouseMove, punto, vista->viewport()->mapToGlobal(punto), Qt::NoButton,
                                     Qt::NoButton, Qt::NoModifier);
                    QApplication::sendEvent(vista->viewport(), &moto);
                    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
                } else {
                    QTest::keyClick(vista, Qt::Key_Tab);
                }
                Assesta();
            });
            if (lista && vista->isVisible())
                lista->hidePopup();
        }
        Assesta();
        if (!lista)
            return;
        const QString ora = lista->currentText();
        descrizione_ += " -> \"" + S(ora) + "\"";
        NonPiuMostrati();
        if (ora != vocePrima) {
            modificatoDopoSalvataggio_ = true;
            ultimaScelta_ = {lista, vocePrima};
        }
        const bool domandato = Domande.size() > domandePrima;
        if (domandato)
            copertura_.domande.insert(Chiave(lista));
        const bool no = domandato && !rispostaSi_;
        // Tab leaves an opened list as it stands (Qt's popup takes no Tab).
        // An opened list with no entry chosen highlights its first: Return
        // or a click takes what is highlighted.
        const bool evidenziata = modo >= 2 && nessuna && vocePrima.isEmpty();
        if (!no && !(modo == 4 && ora == vocePrima) && !evidenziata) {
            const QString attesa = nessuna ? vocePrima : scritto;
            if (ora != attesa)
                Guasta("voce-scelta", "la lista " + S(nome) + " mostra \"" + S(ora) + "\" dopo \"" + S(scritto)
                                          + "\" digitato (" + kModi[modo] + "), non \"" + S(attesa) + "\"");
        }
    }

    // Cells of the page's grids typed into: a cell of each column not typed
    // into yet most times, else one cell.
    void Cella(QWidget* pagina, const Passo& p)
    {
        if (!pagina)
            return Nulla("cella (nessuna pagina)");
        struct Posto
        {
            QPointer<QTableView> vista;
            int riga, colonna;
            QString chiave;
        };
        std::vector<Posto> celle, nuove;
        std::set<QString> chiavi;
        for (QTableView* v : Controlli<QTableView>(pagina)) {
            if (v->editTriggers() == QAbstractItemView::NoEditTriggers || !v->model())
                continue;
            const QAbstractItemModel* m = v->model();
            for (int r = 0; r < std::min(m->rowCount(), 40); ++r)
                for (int c = 0; c < m->columnCount(); ++c) {
                    if (v->isColumnHidden(c) || v->columnWidth(c) <= 0 || v->isRowHidden(r))
                        continue;
                    const Qt::ItemFlags f = m->flags(m->index(r, c));
                    if (!(f & Qt::ItemIsEditable) || !(f & Qt::ItemIsEnabled))
                        continue;
                    const QString chiave = pagina_ + u'/' + v->objectName() + u'/' + QString::number(c);
                    copertura_.celleViste.insert(chiave);
                    celle.push_back({v, r, c, chiave});
                    if (!copertura_.celle.count(chiave) && chiavi.insert(chiave).second)
                        nuove.push_back(celle.back());
                }
        }
        if (celle.empty())
            return Nulla("cella (nessuna)");
        // The columns not typed into yet, a cell of each, most times: the
        // user fills the row; else one cell.
        std::vector<Posto> scelte;
        if (!nuove.empty() && p.b % 3 != 0)
            for (std::size_t k = 0; k < std::min(nuove.size(), 2 * kRiempite); ++k)
                scelte.push_back(nuove[(p.a + k) % nuove.size()]);
        else
            scelte.push_back(celle[p.a % celle.size()]);
        Sorte sorte{(std::uint64_t(p.c) << 32) | p.d};
        for (std::size_t k = 0; k < scelte.size() && !guasto_; ++k) {
            if (!scelte[k].vista || !Usabile(scelte[k].vista))
                continue;
            if (k > 0)
                descrizione_ += "; ";
            UnaCella(scelte[k].vista, scelte[k].riga, scelte[k].colonna, scelte[k].chiave,
                     k == 0 ? p.c : std::uint32_t(sorte.Prossimo()), p.d);
        }
    }

    // A cell of a grid the user types into: clicked twice, a figure typed
    // over its text (an entry chosen, in a list's cell), then Return or Tab.
    void UnaCella(QTableView* v, int riga, int colonna, const QString& chiave, std::uint32_t c, std::uint32_t d)
    {
        QPointer<QTableView> vista = v;
        if (riga >= vista->model()->rowCount() || colonna >= vista->model()->columnCount())
            return;
        copertura_.celle.insert(chiave);
        const QModelIndex indice = vista->model()->index(riga, colonna);
        const QString prima = indice.data(Qt::DisplayRole).toString();
        const QString intestazione = vista->model()->headerData(colonna, Qt::Horizontal).toString().simplified();
        descrizione_ += "cella " + std::to_string(riga + 1) + ", \"" + S(intestazione) + "\" di "
                        + S(vista->objectName()) + " di " + S(pagina_) + " su \"" + S(prima) + "\"";
        vista->scrollTo(indice);
        const QPoint punto = vista->visualRect(indice).center();
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
        if (!vista)
            return;
        QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, punto);
        Assesta();
        QWidget* editor = QApplication::focusWidget();
        if (!vista || !editor || !Sotto(vista, editor) || editor == vista || editor == vista->viewport()) {
            descrizione_ += " (non si apre)";
            return;
        }
        modificatoDopoSalvataggio_ = true;
        const Qt::Key fine = d / 64 % 2 ? Qt::Key_Tab : Qt::Key_Return;
        if (auto* lista = qobject_cast<QComboBox*>(editor)) {
            // An entry of the cell's list, by its first letters.
            const int voce = lista->count() > 0 ? int(c % std::uint32_t(lista->count())) : -1;
            const QString testo = voce >= 0 ? lista->itemText(voce) : QString();
            DigitaTasti(lista, testo.left(4));
            descrizione_ += ": \"" + S(testo.left(4)) + "\" digitato";
        } else if (auto* casella = qobject_cast<QLineEdit*>(editor)) {
            const double x = 1.0 + (c % 9000) / 100.0 + 0.01;
            const QString digitato = QString::number(x, 'f', 2);
            QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(casella, digitato);
            descrizione_ += ": \"" + S(digitato) + "\" digitato";
        } else {
            QTest::keyClick(editor, Qt::Key_Escape);
            Assesta();
            descrizione_ += " (" + std::string(editor->metaObject()->className()) + ")";
            return;
        }
        if (QWidget* w = QApplication::focusWidget())
            QTest::keyClick(w, fine);
        Assesta();
        descrizione_ += fine == Qt::Key_Tab ? ", Tab" : ", Invio";
        if (vista && riga < vista->model()->rowCount() && colonna < vista->model()->columnCount())
            descrizione_ += ", mostra \"" + S(vista->model()->index(riga, colonna).data(Qt::DisplayRole).toString()) + "\"";
    }

    void Spunta(QWidget* pagina, const Passo& p, std::size_t domandePrima, const std::vector<Vista>& prima)
    {
        if (!pagina)
            return Nulla("spunta (nessuna pagina)");
        std::vector<QWidget*> spunte;
        for (QCheckBox* c : Controlli<QCheckBox>(pagina))
            spunte.push_back(c);
        for (QGroupBox* g : Controlli<QGroupBox>(pagina, [](QGroupBox* g) { return g->isCheckable(); }))
            spunte.push_back(g);
        if (spunte.empty())
            return Nulla("spunta (nessuna)");
        QWidget* w = spunte[p.a % spunte.size()];
        const auto stato = [](QWidget* s) {
            if (auto* c = qobject_cast<QCheckBox*>(s))
                return c->isChecked();
            return qobject_cast<QGroupBox*>(s)->isChecked();
        };
        const bool primaSpuntata = stato(w);
        QPointer<QWidget> guardata = w;
        const QString nome = NomeCampo(pagina, w);
        tastiera::Clicca(w);
        Assesta();
        descrizione_ = "spunta " + S(nome) + " di " + S(pagina_) + (primaSpuntata ? " tolta" : " messa");
        if (!guardata)
            return;
        modificatoDopoSalvataggio_ = modificatoDopoSalvataggio_ || stato(w) != primaSpuntata;
        if (Domande.size() > domandePrima)
            copertura_.domande.insert(Chiave(guardata));
        if (Domande.size() > domandePrima && !rispostaSi_ && stato(w) != primaSpuntata)
            Guasta("domanda-no", "dopo \"No\" la spunta " + S(nome) + " non torna com'era");
        DopoDomande(pagina, domandePrima, prima, nullptr, {});
        NonPiuMostrati();
    }

    // A value typed and not yet confirmed that a choice took off the screen
    // (its box now computed, or shown no more): the user no longer sees it,
    // and OK confirms what the page shows. A value confirmed before whose box
    // a choice made computed (an origin that takes it from a formula) is
    // the formula's now; one a tick hid is kept.
    void NonPiuMostrati()
    {
        QWidget* pagina = PaginaMostrata();
        if (!pagina)
            return;
        const int riga = RigaMostrata(pagina);
        std::erase_if(attesi_, [&](const Atteso& a) {
            if (!a.atteso || !a.casella || !Sotto(pagina, a.casella) || a.riga != riga)
                return false;
            auto* c = qobject_cast<CasellaNumerica*>(a.casella.data());
            if (!c)
                return false;
            const std::optional<double> x = mGlobalFunctions::LeggiNumeroUtente(c->text());
            const bool diverso = !x || !Uguale(*x, a.numero);
            if (a.confermato)
                return c->isVisible() && (!c->isEnabled() || c->isReadOnly()) && diverso;
            return !Usabile(c) || c->isReadOnly() || diverso;
        });
    }

    // OK or Ripristina of a page shown (the page or one of its panels).
    void Pulsante(QWidget* pagina, const Passo& p)
    {
        const bool ok = p.gesto == Gesto::Ok;
        if (!pagina)
            return Nulla(ok ? "OK (nessuna pagina)" : "Ripristina (nessuna pagina)");
        std::vector<PaginaInput*> pagine;
        for (PaginaInput* pi : PaginaInput::PagineSotto(pagina)) {
            QPushButton* b = pi->crnPulsanti() ? (ok ? pi->crnPulsanti()->btnSalva : pi->crnPulsanti()->btnRipristina) : nullptr;
            if (Usabile(b))
                pagine.push_back(pi);
        }
        if (auto* pi = qobject_cast<PaginaInput*>(pagina); pi && std::find(pagine.begin(), pagine.end(), pi) == pagine.end()) {
            QPushButton* b = pi->crnPulsanti() ? (ok ? pi->crnPulsanti()->btnSalva : pi->crnPulsanti()->btnRipristina) : nullptr;
            if (Usabile(b))
                pagine.insert(pagine.begin(), pi);
        }
        if (pagine.empty())
            return Nulla(ok ? "OK (spento)" : "Ripristina (spento)");
        // The page of the box typed last most times: the user confirms or
        // takes back what was just typed.
        PaginaInput* pi = pagine[p.a % pagine.size()];
        if (PaginaInput* ultima = ultimaCasella_ ? Proprietaria(ultimaCasella_) : nullptr; ultima && p.b % 3 != 0)
            for (PaginaInput* q : pagine)
                if (Sotto(q, ultima))
                    pi = q;
        Premi(pi, ok);
    }

    // The page's "OK" or "Ripristina" clicked.
    void Premi(PaginaInput* pi, bool ok)
    {
        QPushButton* b = ok ? pi->crnPulsanti()->btnSalva : pi->crnPulsanti()->btnRipristina;
        descrizione_ = std::string(ok ? "OK" : "Ripristina") + " di " + pi->metaObject()->className();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        Assesta();
        if (!ok) {
            // What the page held unconfirmed is gone: a box typed over after
            // OK shows again the value it confirmed; what it had confirmed
            // stays, as does every other page's.
            std::vector<Atteso> ridati;
            std::erase_if(attesi_, [&](const Atteso& a) {
                if (a.proprietaria && !Sotto(pi, a.proprietaria))
                    return false;
                if (a.proprietaria && a.confermato && a.proprietaria->ConfermaRecord)
                    return false;
                if (a.proprietaria && !a.confermato && a.precedente && a.proprietaria->ConfermaRecord) {
                    Atteso r = a;
                    r.atteso = true;
                    r.confermato = true;
                    r.numerico = a.precedente->numerico;
                    r.numero = a.precedente->numero;
                    r.testo = a.precedente->testo;
                    r.passo = a.precedente->passo;
                    r.precedente.reset();
                    ridati.push_back(r);
                }
                return true;
            });
            for (const Atteso& r : ridati) {
                attesi_.push_back(r);
                // On screen at once, when the box shows that element.
                QWidget* c = r.casella;
                if (!c || !c->isVisible() || (PaginaMostrata() && RigaMostrata(PaginaMostrata()) != r.riga)
                    || r.zona != F().ProgettoAperto().ZonaCorrente)
                    continue;
                const QString mostrato = TestoMostrato(c);
                const std::optional<double> x = mGlobalFunctions::LeggiNumeroUtente(mostrato);
                const bool uguale = r.numerico ? x && Uguale(*x, r.numero) : mostrato == r.testo;
                if (!uguale)
                    Guasta("ripristina-confermato",
                           "\"Ripristina\" di " + S(pagina_) + " mostra \"" + S(mostrato) + "\" in " + S(r.campo)
                               + ", non il valore confermato al passo " + std::to_string(r.passo + 1) + " ("
                               + (r.numerico ? std::to_string(r.numero) : S(r.testo)) + ")");
            }
            std::erase_if(svuotati_, [&](const Svuotato& s) {
                return !s.proprietaria || (Sotto(pi, s.proprietaria) && (!s.confermato || !s.proprietaria->ConfermaRecord));
            });
            // What a question emptied may come back with the page's record
            // as last confirmed; only a later choice must not show it.
            std::erase_if(cancellati_, [&](const Cancellato& c) { return !c.campo || Sotto(pi, c.campo); });
            std::erase_if(primaDelRifiuto_, [&](const auto& r) { return !r.first || Sotto(pi, r.first); });
        } else if (!pi->ModificheDaConfermare() && !VerificatoreCampi::QualcunoRifiutato()) {
            Conferma([&](PaginaInput* prop) { return Sotto(pi, prop); });
        }
        if (!PaginaMostrata())
            Guasta("pagina-lasciata", std::string(ok ? "OK" : "Ripristina") + " di " + pi->metaObject()->className()
                                          + " lascia la pagina " + S(pagina_));
    }

    // The values of the pages `passata` tells confirmed: what they expect
    // stands, and a box that expects nothing has nothing more to give back.
    void Conferma(const std::function<bool(PaginaInput*)>& passata)
    {
        std::erase_if(attesi_, [&](Atteso& a) {
            if (a.confermato || !passata(a.proprietaria))
                return false;
            a.confermato = true;
            a.precedente.reset();
            return !a.atteso;
        });
        for (Svuotato& s : svuotati_)
            s.confermato = s.confermato || passata(s.proprietaria);
    }

    // A refusal standing cleared: the box's value before it typed back, or
    // the page's "Ripristina". False when none is in sight.
    bool TogliRifiuto(const Passo& p)
    {
        // The refused boxes in their order on screen (the checks live in a
        // set whose order is the memory's): the same walk takes the same.
        std::vector<QWidget*> rifiutati;
        for (VerificatoreCampi* v : VerificatoreCampi::Vivi())
            for (QWidget* c : v->CampiConRegola())
                if (VerificatoreCampi::NonValido(c) && Usabile(c) && c->window() == F().window()
                    && std::find(rifiutiRimasti_.begin(), rifiutiRimasti_.end(), c) == rifiutiRimasti_.end())
                    rifiutati.push_back(c);
        if (rifiutati.empty())
            return false;
        QWidget* rifiutato = *std::min_element(rifiutati.begin(), rifiutati.end(), [](QWidget* a, QWidget* b) {
            const QPoint pa = a->mapTo(a->window(), QPoint(0, 0));
            const QPoint pb = b->mapTo(b->window(), QPoint(0, 0));
            return std::tuple(pa.y(), pa.x(), a->objectName()) < std::tuple(pb.y(), pb.x(), b->objectName());
        });
        const QString nome = PaginaMostrata() ? NomeCampo(PaginaMostrata(), rifiutato) : rifiutato->objectName();
        QPointer<CasellaNumerica> casella = qobject_cast<CasellaNumerica*>(rifiutato);
        QWidget* pagina = PaginaMostrata();
        const auto trovato = std::find_if(primaDelRifiuto_.begin(), primaDelRifiuto_.end(),
                                          [&](const auto& r) { return casella && r.first == casella; });
        const std::optional<QString> prima =
            trovato == primaDelRifiuto_.end() ? std::nullopt : std::optional<QString>(trovato->second);
        QPointer<QWidget> guardato = rifiutato;
        // A list refused (left empty, an entry no longer offered): an
        // entry chosen, as the user does.
        if (QPointer<QComboBox> lista = qobject_cast<QComboBox*>(rifiutato);
            lista && pagina && Sotto(pagina, lista) && !lista->isEditable() && lista->count() >= 2 && p.b % 4 != 0) {
            descrizione_ = "il rifiuto di " + S(nome) + " tolto: ";
            Lista(pagina, p, Domande.size(), lista);
            if (!lista || !VerificatoreCampi::NonValido(lista))
                return true;
            descrizione_ += "; ";
        }
        // A box refused with no value of the walk's before it (the data
        // check names it missing): a figure typed.
        if (pagina && Sotto(pagina, casella) && !prima && p.b % 4 != 0) {
            descrizione_ = "il rifiuto di " + S(nome) + " tolto: ";
            UnaCasella(pagina, casella, p.b - p.b % 10 + p.b % 6, p.c);
            if (!casella || !VerificatoreCampi::NonValido(casella))
                return true;
            descrizione_ += "; ";
        }
        if (pagina && Sotto(pagina, casella) && prima && p.b % 2 == 0) {
            const QString testo = *prima;
            descrizione_ = "il rifiuto di " + S(nome) + " tolto: ";
            UnaCasella(pagina, casella, p.b, p.c, testo);
            if (!casella || !VerificatoreCampi::NonValido(casella))
                return true;
            descrizione_ += "; ";
        }
        for (QWidget* w = guardato; w; w = w->parentWidget())
            if (auto* pi = qobject_cast<PaginaInput*>(w);
                pi && pi->crnPulsanti() && Usabile(pi->crnPulsanti()->btnRipristina)) {
                const std::string gia = descrizione_;
                Premi(pi, false);
                descrizione_ = gia + "il rifiuto di " + S(nome) + " tolto: " + descrizione_;
                // A refusal "Ripristina" leaves standing (the value as the
                // project holds it): the walk does not try it again.
                if (guardato && VerificatoreCampi::NonValido(guardato))
                    rifiutiRimasti_.push_back(guardato);
                return true;
            }
        return !descrizione_.empty();
    }

    // Another page brought forward, one not yet shown most times: by its
    // tab when its group is in view, else by its ribbon button.
    void AltraPagina(const Passo& p)
    {
        frmMain& f = F();
        std::vector<const shell_test::PaginaPercorsa*> possibili, nuove;
        for (const shell_test::PaginaPercorsa& d : Pagine())
            if (QAction* azione = f.Ribbon().Azione(d.comando); d.nome != pagina_ && azione && azione->isEnabled()) {
                possibili.push_back(&d);
                if (!copertura_.pagine.count(d.nome))
                    nuove.push_back(&d);
            }
        if (possibili.empty())
            return Nulla("pagina (nessun pulsante acceso)");
        // A page of a part few projects have (its command follows that
        // part) first, while the project has it.
        std::vector<const shell_test::PaginaPercorsa*> rare;
        for (const shell_test::PaginaPercorsa* d : nuove)
            if (d->comando == 253 || d->comando == 209 || d->comando == 105)
                rare.push_back(d);
        const auto& scelte = !rare.empty() && p.b % 8 != 0 ? rare : !nuove.empty() && p.b % 8 != 0 ? nuove : possibili;
        const shell_test::PaginaPercorsa& dove = *scelte[p.a % scelte.size()];
        descrizione_ = "pagina " + S(dove.nome);
        const mPagine::DescrittorePagina* d = mPagine::Pagina(dove.nome);
        QTabWidget* gruppo = d ? f.Area().Gruppo(d->posti.front().gruppo) : nullptr;
        if (p.c % 2 == 0 && gruppo && gruppo->isVisible() && d->posti.front().pagina < gruppo->count()
            && gruppo->currentIndex() != d->posti.front().pagina) {
            QTabBar* schede = gruppo->tabBar();
            QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(d->posti.front().pagina).center());
            descrizione_ += " (scheda dell'area di lavoro)";
        } else {
            f.Ribbon().Azione(dove.comando)->trigger();
        }
        Assesta();
        QWidget* mostrata = f.FormCreata(dove.nome);
        if (mostrata && mostrata->isVisible()) {
            lasciato_ = pagina_ != dove.nome;
            pagina_ = dove.nome;
            const bool nuova = copertura_.pagine.insert(pagina_).second;
            // A page come to for the first time is filled in most times:
            // its boxes and its grids' cells.
            if (nuova && p.c % 4 != 3) {
                Passo riempi = p;
                riempi.d = p.d - p.d / 8 % 3 * 8 + 16;   // the boxes not typed into yet
                riempi.b = p.b - p.b % 3 + 1;            // the columns not typed into yet
                const std::string gia = descrizione_;
                std::string fatto;
                for (const bool caselle : {true, false}) {
                    if (guasto_ || !PaginaMostrata())
                        break;
                    descrizione_.clear();
                    nulla_ = false;
                    if (caselle)
                        Numero(PaginaMostrata(), riempi);
                    else
                        Cella(PaginaMostrata(), riempi);
                    if (!nulla_)
                        fatto += ", " + descrizione_;
                }
                descrizione_ = gia + fatto;
                nulla_ = false;
            }
        } else {
            descrizione_ += " (non mostrata)";
        }
    }

    void Attivita(QWidget* pagina, const Passo& p)
    {
        const int numero = p.gesto == Gesto::Aggiungi  ? PannelloAttivita::Aggiungi
                           : p.gesto == Gesto::Duplica ? PannelloAttivita::Duplica
                                                       : PannelloAttivita::Elimina;
        const char* nome = p.gesto == Gesto::Aggiungi ? "Aggiungi" : p.gesto == Gesto::Duplica ? "Duplica" : "Elimina";
        descrizione_ = nome;
        if (!pagina)
            return Nulla(descrizione_ + " (nessuna pagina)");
        std::vector<QToolButton*> voci;
        for (PannelloAttivita* a : Controlli<PannelloAttivita>(pagina))
            if (a->Visibile(numero) && Usabile(a->Voce(numero)))
                voci.push_back(a->Voce(numero));
        if (voci.empty()) {
            spento_ = true;
            return Nulla(descrizione_ + " (spento)");
        }
        QToolButton* voce = voci[p.a % voci.size()];
        descrizione_ += " di " + S(pagina_);
        QTest::mouseClick(voce, Qt::LeftButton, {}, voce->rect().center());
        Assesta();
        modificatoDopoSalvataggio_ = true;
        if (p.gesto == Gesto::Elimina) {
            // The element shown goes, with what was typed into it.
            std::erase_if(attesi_, [&](const Atteso& a) { return !a.proprietaria || Sotto(pagina, a.proprietaria); });
            std::erase_if(svuotati_, [&](const Svuotato& s) { return !s.proprietaria || Sotto(pagina, s.proprietaria); });
        }
    }

    void Chiudi(const Passo& p)
    {
        frmMain& f = F();
        // "Annulla" now and then: the window stays, the file as it was.
        const QScopedValueRollback<bool> annulla(annulla_, p.c % 4 == 3);
        descrizione_ = std::string("finestra chiusa, \"") + (annulla_ ? "Annulla" : rispostaSi_ ? "Sì" : "No") + "\"";
        const bool modificato = f.ProgettoAperto().ProgettoModificato;
        if (!f.close()) {
            descrizione_ += " (resta aperta)";
            Assesta();
            return;
        }
        if (annulla_ && modificato)
            return Guasta("annulla-chiude", "\"Annulla\" alla domanda chiude la finestra");
        Assesta();
        if (rispostaSi_ && shell_test::LeggiFile(Percorso()) != salvato_) {
            Salvato();
        } else if (shell_test::LeggiFile(Percorso()) != salvato_) {
            Guasta("chiusura-senza-salvare", "la finestra chiusa senza salvare cambia il file");
        } else {
            // What was not saved is gone.
            std::erase_if(attesi_, [](const Atteso& a) { return !a.salvato; });
            svuotati_.clear();
        }
        // The program started again on the file, at the page it showed.
        std::erase_if(attesi_, [](const Atteso& a) { return !a.atteso; });
        for (Atteso& a : attesi_) {
            a.proprietaria = nullptr;
            a.precedente.reset();
        }
        cancellati_.clear();
        primaDelRifiuto_.clear();
        ultimaScelta_ = {};
        const QString pagina = pagina_;
        frmMain& g = Riavvia();
        Risponditore(g);
        g.EseguiComando(mComandiRibbon::IdFileRecente, Percorso());
        Attiva(g);
        pagina_.clear();
        for (const shell_test::PaginaPercorsa& d : Pagine())
            if (d.nome == pagina)
                if (QAction* azione = g.Ribbon().Azione(d.comando); azione && azione->isEnabled()) {
                    azione->trigger();
                    Assesta();
                    if (QWidget* w = g.FormCreata(pagina); w && w->isVisible())
                        pagina_ = pagina;
                }
    }

    // Every value confirmed is in the file; a value refused is not; a box
    // emptied left no 0 where its value was; a save after no change keeps
    // every value.
    void Salvato()
    {
        const QMap<QString, QString> nuove = shell_test::ValoriDelFile(Percorso());
        const std::vector<double> numeri = NumeriDelFile(nuove);
        // A box that expects nothing and whose page has nothing waiting is
        // written as it stands: nothing more to give back.
        std::erase_if(attesi_, [](const Atteso& a) {
            return !a.atteso && !(a.proprietaria && a.proprietaria->ModificheDaConfermare());
        });
        for (Atteso& a : attesi_) {
            if (!a.atteso || (!a.confermato && a.proprietaria && a.proprietaria->ModificheDaConfermare()))
                continue;
            const bool c = a.numerico ? Contiene(numeri, a.numero) : ContieneTesto(nuove, a.testo);
            if (!c)
                return Guasta("valore-perso", "il salvataggio non scrive " + S(a.campo) + " = "
                                                  + (a.numerico ? std::to_string(a.numero) : S(a.testo)) + " di "
                                                  + S(a.pagina) + " (digitato al passo " + std::to_string(a.passo + 1)
                                                  + (a.confermato ? ", confermato" : "") + ")");
            a.salvato = true;
            a.confermato = true;
        }
        // A refused figure is in no value the save changed, but where a box
        // that took the same figure writes it (a box's confirmed value, by
        // where that box writes, against the refusal of another).
        for (const auto& rifiutato : rifiutati_)
            for (auto it = nuove.cbegin(); it != nuove.cend(); ++it) {
                if (righe_.value(it.key()) == it.value())
                    continue;
                bool ok = false;
                const double v = it.value().trimmed().toDouble(&ok);
                if (!ok || !ContieneRifiutato(std::vector<double>{v}, rifiutato.first))
                    continue;
                const bool altrui = std::any_of(attesi_.begin(), attesi_.end(), [&](const Atteso& a) {
                    return a.atteso && a.numerico && a.campo != rifiutato.second
                           && Contiene(std::vector<double>{v}, a.numero);
                });
                if (!altrui)
                    return Guasta("rifiutato-scritto", "il salvataggio scrive " + S(it.value()) + " in " + S(it.key())
                                                            + " (era \"" + S(righe_.value(it.key())) + "\"), dove "
                                                            + S(rifiutato.second) + " aveva rifiutato "
                                                            + std::to_string(rifiutato.first));
            }
        for (const Svuotato& s : svuotati_) {
            for (auto it = righe_.cbegin(); it != righe_.cend(); ++it) {
                bool ok = false;
                const double era = it.value().trimmed().toDouble(&ok);
                if (!ok || !Uguale(era, s.prima) || it.key().endsWith(QStringLiteral("/Codice[1]")))
                    continue;
                // A tick the same question named is written "1" and "0":
                // a figure named by its text alone does not tell it apart.
                if (s.nominato && it.value() == QLatin1String("1"))
                    continue;
                const QString ora = nuove.value(it.key());
                bool zero = false;
                if (ora.trimmed().toDouble(&zero) == 0.0 && zero && !OrigineCambiata(it.key(), nuove))
                    return Guasta("svuotato-zero", "svuotata la casella " + S(s.campo) + " di " + S(s.pagina)
                                                       + " (passo " + std::to_string(s.passo + 1) + "), il file scrive 0 in "
                                                       + S(it.key()) + ", che era " + S(it.value()));
            }
        }
        svuotati_.clear();
        if (!modificatoDopoSalvataggio_) {
            // A stored 0 that a page shows as an emptied box is written
            // empty once that page has read it (the program's rule for a 0
            // no box holds): no value changed.
            const auto zeroSvuotato = [](const QString& era, const QString& ora) {
                bool numero = false;
                return ora.isEmpty() && era.trimmed().toDouble(&numero) == 0.0 && numero;
            };
            for (auto it = righe_.cbegin(); it != righe_.cend(); ++it)
                if (const QString ora = nuove.value(it.key(), it.value().isEmpty() ? QString() : QStringLiteral("\x01"));
                    ora != it.value() && !zeroSvuotato(it.value(), ora) && !it.key().startsWith(QStringLiteral("/Config[1]/")))
                    return Guasta("salvato-senza-modifiche",
                                  "un salvataggio senza modifiche cambia " + S(it.key()) + " da \"" + S(it.value())
                                      + "\" a \"" + S(nuove.value(it.key())) + "\"",
                                  it.key());
        }
        righe_ = nuove;
        numeri_ = numeri;
        salvato_ = shell_test::LeggiFile(Percorso());
        modificatoDopoSalvataggio_ = false;
    }

    // A value whose origin (its section's "Origine...") the save changed:
    // another origin replaced it, and the file keeps 0 for a value its
    // origin does not use.
    bool OrigineCambiata(const QString& chiave, const QMap<QString, QString>& nuove) const
    {
        const QString sezione = chiave.left(chiave.lastIndexOf(u'/') + 1);
        for (auto it = nuove.cbegin(); it != nuove.cend(); ++it)
            if (it.key().startsWith(sezione + QStringLiteral("Origine")) && righe_.value(it.key()) != it.value())
                return true;
        return false;
    }

    // After every step: no window waits, and after a command that reads,
    // writes or leaves the record a value typed on a page whose edits went
    // through is confirmed (OK confirms its own).
    void Controlla(Gesto gesto)
    {
        // Only a save writes the project's file.
        if (shell_test::LeggiFile(Percorso()) != salvato_)
            return Guasta("file-scritto-senza-salvare", "il file del progetto cambia senza un salvataggio");
        if (QWidget* w = QApplication::activeModalWidget())
            Guasta("finestra-in-attesa", "una finestra resta in attesa: " + std::string(w->metaObject()->className()));
        // A value a question's "Sì" emptied is shown again by no later
        // choice (nor by "Ripristina": the project lost it too).
        std::erase_if(cancellati_, [](const Cancellato& c) { return !c.campo; });
        for (const Cancellato& c : cancellati_) {
            QWidget* p = PaginaMostrata();
            // A locked list shows the page's one value ("Calcolo per" of the
            // solar page stays on the area), not one the user chose back.
            if (qobject_cast<QComboBox*>(c.campo.data()) && (!c.campo->isEnabled() || Voci(c.campo) != c.voci))
                continue;
            // A box the user cannot type into shows the program's figure
            // (the air change the ventilation type works out), not one given back.
            if (const auto* l = qobject_cast<QLineEdit*>(c.campo.data()); l && (!l->isEnabled() || l->isReadOnly()))
                continue;
            if (c.campo->isVisible() && (!p || RigaMostrata(p) == c.riga) && TestoMostrato(c.campo).trimmed() == c.testo)
                return Guasta("domanda-si-ricompare", "\"Sì\" alla domanda del passo " + std::to_string(c.passo + 1)
                                                          + " ha cancellato " + S(c.nome) + " di " + S(c.pagina)
                                                          + ", ma " + S(c.campo->objectName()) + " lo mostra di nuovo");
        }
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // A list's popup closed before the platform made it active keeps
        // the activation, hidden (a platform without a window manager): the
        // user's next click goes to the window, which has it back.
        if (QWidget* attiva = QApplication::activeWindow();
            attiva && !attiva->isVisible() && !QApplication::activeModalWidget())
            Attiva(F());
        // A refusal still standing stopped the command: nothing went through.
        const auto passata = [](PaginaInput* p) {
            if (!p || !p->ConfermaRecord || p->ModificheDaConfermare() || VerificatoreCampi::QualcunoRifiutato())
                return false;
            for (QWidget* w = p->parentWidget(); w; w = w->parentWidget())
                if (auto* su = qobject_cast<PaginaInput*>(w); su && su->ModificheDaConfermare())
                    return false;
            return true;
        };
        switch (gesto) {
        case Gesto::Numero:
        case Gesto::Testo:
        case Gesto::Lista:
        case Gesto::Spunta:
        case Gesto::Ok:
        case Gesto::Ripristina:
            return;
        case Gesto::Scheda:
            // A ribbon tab is a command (it brings its group's page
            // forward): the records shown are confirmed first, also when
            // the page in view stays.
            break;
        case Gesto::Pagina:
        case Gesto::Elemento:
        case Gesto::Zona:
            // Only when another page, row or zone came forward.
            if (!lasciato_)
                return;
            break;
        default:
            // A task greyed out is no command: nothing was clicked.
            if (spento_)
                return;
            break;
        }
        Conferma(passata);
    }

    // What the pages of the registry hold, each brought forward: their
    // number boxes, lists, the columns of their grids the user types into,
    // and the lists and ticks that may ask a question.
    Copertura Registro()
    {
        Copertura c;
        // From the project with every part, fresh: no refusal of a walk
        // holds a page back.
        guasto_.reset();
        Apri(Progetto::ImpiantoCompleto, false);
        frmMain& f = F();
        for (const shell_test::PaginaPercorsa& d : Pagine()) {
            c.pagine.insert(d.nome);
            // Each page brought forward: what it shows and enables as it
            // stands, with what the walks found so on theirs, is what a user
            // can reach.
            if (QAction* azione = f.Ribbon().Azione(d.comando); azione && azione->isEnabled()) {
                azione->trigger();
                Assesta();
            }
            QWidget* pagina = f.FormCreata(d.nome);
            if (!pagina || !pagina->isVisible())
                continue;
            const QString radice = d.nome + u'/';
            const auto suaPagina = [&](const QWidget* w) { return w->window() == pagina->window(); };
            const auto chiave = [&](const QWidget* w) -> QString {
                return radice + w->objectName() + u'|' + shell_test::Didascalia(pagina, w);
            };
            for (CasellaNumerica* w : pagina->findChildren<CasellaNumerica*>())
                if (suaPagina(w) && !w->isReadOnly() && Usabile(w))
                    c.caselle.insert(chiave(w));
            for (QComboBox* w : pagina->findChildren<QComboBox*>())
                if (suaPagina(w) && !w->isEditable() && !qobject_cast<QTableView*>(w->parentWidget()) && Usabile(w)) {
                    c.liste.insert(chiave(w));
                    c.domande.insert(chiave(w));
                }
            for (QCheckBox* w : pagina->findChildren<QCheckBox*>())
                if (suaPagina(w) && Usabile(w))
                    c.domande.insert(chiave(w));
            for (QGroupBox* w : pagina->findChildren<QGroupBox*>())
                if (suaPagina(w) && w->isCheckable() && Usabile(w))
                    c.domande.insert(chiave(w));
            for (QTableView* v : pagina->findChildren<QTableView*>()) {
                if (!suaPagina(v) || v->editTriggers() == QAbstractItemView::NoEditTriggers || !v->model())
                    continue;
                const QAbstractItemModel* m = v->model();
                for (int col = 0; col < m->columnCount(); ++col)
                    for (int r = 0; r < std::min(m->rowCount(), 40); ++r)
                        if (Usabile(v) && !v->isColumnHidden(col) && v->columnWidth(col) > 0
                            && (m->flags(m->index(r, col)) & Qt::ItemIsEditable) && (m->flags(m->index(r, col)) & Qt::ItemIsEnabled)) {
                            c.celle.insert(radice + v->objectName() + u'/' + QString::number(col));
                            break;
                        }
            }
        }
        c.caselle.insert(coperturaTotale_.caselleViste.begin(), coperturaTotale_.caselleViste.end());
        c.liste.insert(coperturaTotale_.liste.begin(), coperturaTotale_.liste.end());
        c.domande.insert(coperturaTotale_.domande.begin(), coperturaTotale_.domande.end());
        c.celle.insert(coperturaTotale_.celleViste.begin(), coperturaTotale_.celleViste.end());
        return c;
    }

    static std::size_t Dentro(const std::set<QString>& fatti, const std::set<QString>& tutti)
    {
        return std::size_t(std::count_if(fatti.begin(), fatti.end(), [&](const QString& k) { return tutti.count(k) > 0; }));
    }

    std::string RigaCopertura(const Copertura& tutto) const
    {
        const Copertura& c = coperturaTotale_;
        const auto parte = [&](const char* nome, const std::set<QString>& fatti,
                               const std::set<QString>& tutti) -> std::string {
            return std::string(nome) + " " + std::to_string(Dentro(fatti, tutti)) + " di " + std::to_string(tutti.size());
        };
        std::string mancanti;
        for (const QString& p : tutto.pagine)
            if (!c.pagine.count(p))
                mancanti += (mancanti.empty() ? "" : ", ") + S(p);
        return "Cammino, copertura: " + std::to_string(passiTotali_) + " passi (" + std::to_string(passiVuoti_)
               + " senza nulla da fare); " + parte("pagine mostrate", c.pagine, tutto.pagine) + "; "
               + parte("caselle digitate", c.caselle, tutto.caselle) + "; " + parte("liste scelte", c.liste, tutto.liste)
               + "; " + parte("colonne di griglie digitate", c.celle, tutto.celle) + "; "
               + parte("scelte che hanno chiesto e avuto risposta", c.domande, tutto.domande)
               + (mancanti.empty() ? std::string() : "; pagine mai mostrate: " + mancanti);
    }

    void ControllaCopertura(const Copertura& tutto) const
    {
        const Copertura& c = coperturaTotale_;
        const auto mancanti = [](const std::set<QString>& fatti, const std::set<QString>& tutti) {
            std::string m;
            for (const QString& k : tutti)
                if (!fatti.count(k))
                    m += "\n    " + S(k);
            return m;
        };
        EXPECT_EQ(Dentro(c.pagine, tutto.pagine), tutto.pagine.size())
            << "pagine mai mostrate:" << mancanti(c.pagine, tutto.pagine);
        EXPECT_GE(4 * Dentro(c.caselle, tutto.caselle), 3 * tutto.caselle.size())
            << "caselle mai digitate:" << mancanti(c.caselle, tutto.caselle);
        EXPECT_GE(4 * Dentro(c.celle, tutto.celle), 3 * tutto.celle.size())
            << "colonne di griglie mai digitate:" << mancanti(c.celle, tutto.celle);
    }

    // What the walks never reached, one a line (BRX_CAMMINO_MANCANTI).
    void StampaMancanti(const Copertura& tutto) const
    {
        const auto stampa = [](const char* cosa, const std::set<QString>& fatti, const std::set<QString>& tutti) {
            for (const QString& k : tutti)
                if (!fatti.count(k))
                    std::printf("mai %s: %s\n", cosa, S(k).c_str());
        };
        stampa("digitata", coperturaTotale_.caselle, tutto.caselle);
        stampa("digitata la colonna", coperturaTotale_.celle, tutto.celle);
        stampa("scelta", coperturaTotale_.liste, tutto.liste);
    }

    std::optional<Guasto> guasto_;
    const bool traccia_ = qEnvironmentVariableIsSet("BRX_CAMMINO_TRACCIA");
    int passo_ = 0;
    int righeMessaggi_ = 0;
    std::string descrizione_;
    std::string preambolo_;
    QString pagina_;
    bool rispostaSi_ = true;
    bool annulla_ = false;
    bool lasciato_ = false;   // the step brought another page, row or zone forward
    bool spento_ = false;     // the step's task was greyed out: nothing was done
    bool avviato_ = false;
    bool modificatoDopoSalvataggio_ = false;
    bool nulla_ = false;      // the step found nothing to do
    int vuoti_ = 0;           // steps that found nothing, drawn again as they were
    std::vector<Atteso> attesi_;
    std::vector<Svuotato> svuotati_;
    std::vector<Cancellato> cancellati_;
    std::vector<std::pair<QPointer<QWidget>, QString>> primaDelRifiuto_;   // a refused box's value before
    QPointer<QWidget> ultimaCasella_;
    std::vector<QPointer<QWidget>> rifiutiRimasti_;
    struct UltimaScelta
    {
        QPointer<QComboBox> lista;
        QString voce;   // the entry before
    } ultimaScelta_;
    Copertura copertura_;         // this walk's
    Copertura coperturaTotale_;   // the run's, every seed
    int passiTotali_ = 0;
    int passiVuoti_ = 0;
    std::vector<std::pair<double, QString>> rifiutati_;
    std::vector<double> accettati_;   // every figure a box took, this walk
    QByteArray salvato_;
    QMap<QString, QString> righe_;
    std::vector<double> numeri_;
    QByteArray fixture_[2 * kProgetti];
    std::unique_ptr<QTimer> guardiano_;
};

std::vector<std::uint64_t> SemiDaAmbiente()
{
    std::vector<std::uint64_t> semi;
    for (const QByteArray& s : qgetenv("BRX_CAMMINO_SEME").split(','))
        if (bool ok = false; !s.trimmed().isEmpty() && (void(s.trimmed().toULongLong(&ok)), ok))
            semi.push_back(s.trimmed().toULongLong());
    return semi;
}

int PassiDaAmbiente(int altrimenti)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("BRX_CAMMINO_PASSI", &ok);
    return ok && n > 0 ? n : altrimenti;
}

} // namespace

// A crash names the walk that led to it while this lives.
struct GuardiaCaduta
{
    GuardiaCaduta()
    {
        std::signal(SIGSEGV, AllaCaduta);
        std::signal(SIGABRT, AllaCaduta);
    }
    ~GuardiaCaduta()
    {
        std::signal(SIGSEGV, SIG_DFL);
        std::signal(SIGABRT, SIG_DFL);
    }
    GuardiaCaduta(const GuardiaCaduta&) = delete;
    GuardiaCaduta& operator=(const GuardiaCaduta&) = delete;
};

// Walks that found faults of the program, each with the rule it broke and
// the step it broke at: walked again by CasiTrovati, so the fault stays
// mended. A seed of CI's among them is walked there, not in CI's walk.
struct CasoTrovato
{
    std::uint64_t seme;
    int passi;
    const char* regola;
    const char* cosa;
};
// A walk that finds a fault goes here with its mend.
const std::vector<CasoTrovato> kCasiTrovati = {
    {1034, 23, "salvato-senza-modifiche",
     "a save compacted only the zone in view: the copied zone's blank unconditioned space, kept while that zone was "
     "not shown, was dropped once it was shown and saved, the next space moving up a place"},
    {1054, 35, "salvato-senza-modifiche",
     "a save compacted only the zone in view, and there the stored opaque elements given back kept their blank "
     "record: the zone left and saved moved an element up a place"},
    {1030, 120, "valore-perso",
     "the storage's Ust typed in the manual mode and confirmed, then the formula chosen: the typed figure stayed in "
     "the formula's read-only box, and a surface typed without a thickness wrote 0 over it, saved with the "
     "formula's origin and no question"},
    {1062, 118, "salvato-senza-modifiche",
     "a generator class chosen and refused with \"No\": the previous class's reaction wrote its burner type into "
     "the page state, where the file held none, and the save wrote it though the box showed it empty again"},
    {1079, 182, "domanda-no",
     "a surface chosen in the reflectance list and refused with \"No\": the months' texts came back but not the "
     "surface codes they keep, so the list followed the codes back to the refused surface"},
    {1002, 154, "ripristina-confermato",
     "the hot-water page's loss coefficient, a field of the page's own beside its list of needs, confirmed with OK "
     "after a need was duplicated, then emptied: \"Ripristina\" reloaded only the need shown and left the field "
     "empty, not as OK confirmed it"},
    {1032, 154, "ripristina-confermato",
     "a need's volume typed on the hot-water page while its delivery efficiency beside the list stood refused: the "
     "page's OK stored the volume all the same, and \"Ripristina\" showed it, not the volume last confirmed"},
    {2037, 138, "rifiutato-scritto",
     "a wind zone refused (9) while no wind origin was chosen, then the manual origin chosen: the zone box, greyed "
     "out, kept the 9 and the save wrote it"},
    {2055, 94, "salvato-senza-modifiche",
     "another region chosen on the climate page and refused with \"No\": the page came back, but the project's "
     "climate values had been emptied for the region tried, and the save wrote the heating period's dates empty"},
};

// The fixed seeds, or those of BRX_CAMMINO_SEME, each walked for
// BRX_CAMMINO_PASSI steps.
TEST_F(Cammino, GestiDaOgniStato)
{
    const GuardiaCaduta guardia;
    std::vector<std::uint64_t> semi = SemiDaAmbiente();
    if (semi.empty())
        for (const std::uint64_t seme : kSemiCI)
            if (std::none_of(kCasiTrovati.begin(), kCasiTrovati.end(), [&](const CasoTrovato& c) { return c.seme == seme; }))
                semi.push_back(seme);
    const int passi = PassiDaAmbiente(kPassiCI);
    for (std::uint64_t seme : semi)
        Cammina(seme, passi);
    const Copertura tutto = Registro();
    const std::string riga = RigaCopertura(tutto);
    std::printf("%s\n", riga.c_str());
    if (qEnvironmentVariableIsSet("BRX_CAMMINO_MANCANTI"))
        StampaMancanti(tutto);
    // CI's seeds reach what the walk exists for: every page, three quarters
    // of the boxes and of the grids' columns a user can type into.
    if (SemiDaAmbiente().empty() && passi == kPassiCI)
        ControllaCopertura(tutto);
    std::fflush(stdout);
}

TEST_F(Cammino, CasiTrovati)
{
    const GuardiaCaduta guardia;
    for (const CasoTrovato& c : kCasiTrovati) {
        SCOPED_TRACE(std::string(c.regola) + ": " + c.cosa);
        Cammina(c.seme, c.passi);
    }
}
