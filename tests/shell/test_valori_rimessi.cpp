// A value a page's check refuses, then the old value typed back, leaves the
// page as it was: no list or choice changed on the way (a terminal, a type, a
// tick the page forgot while the box held the refused value), and Ctrl+S
// writes the file a save without the detour writes. Every number box of every
// input page of the page table (list pages opened on their first element) is
// emptied, then given 0 and an impossible value, each left with Tab and
// followed by its own text typed back and Tab; a value the check takes is the
// user's, and what the page made of it is dropped with Ripristina. One window
// and one project walk every page. Each page is first confirmed with its OK,
// nothing typed: Ctrl+S then writes the file as it was. Ripristina gives back
// the record as the page's OK last confirmed it, on every page and for every
// kind of field, also when the file holds another.

#include "aiuti_acs_solare.h"
#include "aiuti_impianto.h"
#include "aiuti_progetto_completo.h"
#include "aiuti_scelte.h"
#include "caselle_percorse.h"
#include "pagine_percorse.h"
#include "tests/tastiera.h"

#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/pagina_input.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/verificatore_campi.h"
#include "shell/pagine.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using shell_test::Caselle;
using shell_test::Didascalia;
using shell_test::DiIngresso;
using shell_test::LeggiFile;
using shell_test::Scrivi;

const auto& kEscluse = shell_test::kEscluseDiIngresso;

const std::string kDove = "ValoriRimessi (tests/shell/test_valori_rimessi.cpp)";

// The values tried in turn: emptied, then impossible ones.
const QStringList kTentativi{QString(), QStringLiteral("0"), QStringLiteral("99999")};

// What every list and choice of the page shows: the entry of a list, the
// mark of a tick or a radio button.
using Scelte = std::vector<std::pair<QPointer<QWidget>, QString>>;

Scelte ScelteMostrate(const QWidget* pagina)
{
    Scelte scelte;
    for (QWidget* w : pagina->findChildren<QWidget*>()) {
        if (w->window() != pagina->window())
            continue;
        if (const auto* lista = qobject_cast<const QComboBox*>(w))
            scelte.emplace_back(w, QString::number(lista->currentIndex()) + QStringLiteral(" \"")
                                       + lista->currentText() + u'"');
        else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
            scelte.emplace_back(w, static_cast<const QAbstractButton*>(w)->isChecked() ? QStringLiteral("segnata")
                                                                                      : QStringLiteral("non segnata"));
    }
    return scelte;
}

// The lists and choices that show something else than before, named.
std::string Cambiate(const QWidget* pagina, const Scelte& prima, const Scelte& dopo)
{
    std::string cambiate;
    for (const auto& [w, mostrato] : prima) {
        const QWidget* scelta = w;
        const auto d = std::find_if(dopo.begin(), dopo.end(), [scelta](const auto& s) { return s.first == scelta; });
        const QString ora = d == dopo.end() ? QStringLiteral("(sparita)") : d->second;
        if (w && ora != mostrato)
            cambiate += "\n  " + w->objectName().toStdString() + " \"" + Didascalia(pagina, w).toStdString()
                        + "\": " + mostrato.toStdString() + " -> " + ora.toStdString();
    }
    return cambiate;
}

// The values of two files that differ, "path: before -> after".
std::string Differenze(const QByteArray& prima, const QByteArray& dopo)
{
    if (prima == dopo)
        return {};
    const auto righe = [](const QByteArray& contenuto) {
        QMap<QString, QString> r;
        const XmlNode doc = XmlNode::NuovoDocumento();
        if (doc.CaricaDaByte(contenuto))
            shell_test::Appiattisci(doc, QString(), r);
        return r;
    };
    const QMap<QString, QString> a = righe(prima), b = righe(dopo);
    std::string d;
    QStringList chiavi = a.keys() + b.keys();
    chiavi.removeDuplicates();
    for (const QString& k : chiavi)
        if (a.value(k, QStringLiteral("(assente)")) != b.value(k, QStringLiteral("(assente)")))
            d += "\n  " + k.toStdString() + ": " + a.value(k, QStringLiteral("(assente)")).toStdString() + " -> "
                 + b.value(k, QStringLiteral("(assente)")).toStdString();
    return d.empty() ? std::string("\n  (the same values, other bytes)") : d;
}

class ValoriRimessi : public shell_test::AmbienteShell
{
protected:
    QString Percorso() const { return Documenti() + QStringLiteral("/Rimessi.xml"); }

    // The project with a whole plant and a window typed in, its general
    // pages filled, saved by the program: the file is its own. `altro`
    // completes the file first.
    frmMain& Apri(const std::function<void(const QString&)>& altro = {})
    {
        shell_test::CopiaProgettoCompleto(Percorso());
        shell_test::AggiungiImpiantoCompleto(Percorso());
        shell_test::ConTrasparenteDigitato(Percorso());
        if (altro)
            altro(Percorso());
        frmMain& f = Riavvia();
        f.showNormal();
        f.resize(1400, 900);
        f.EseguiComando(35003, Percorso());
        // Both seasons' elements in the lists.
        f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
        Attiva(f);
        shell_test::CompilaPagineGenerali(f);
        // The site typed is confirmed with the climate page's OK, as a user
        // does: the file holds the monthly tables the program works out from
        // it, which every later OK of the page works out alike.
        const std::vector<shell_test::PaginaPercorsa> pagine = shell_test::PagineDaPercorrere(DiIngresso, kEscluse);
        const auto clima = std::find_if(pagine.begin(), pagine.end(), [](const shell_test::PaginaPercorsa& p) {
            return p.nome == QLatin1String("frmDatiClimatici");
        });
        PaginaInput* pagina = clima == pagine.end() ? nullptr : Mostra(f, *clima);
        if (pagina)
            Salvata(f, *pagina);
        else
            ADD_FAILURE() << "the climate page did not open";
        f.EseguiComando(50003);
        return f;
    }

    static void Attiva(frmMain& f)
    {
        if (f.isActiveWindow())
            return;
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
    }

    // The page brought forward by its ribbon button.
    static PaginaInput* Mostra(frmMain& f, const shell_test::PaginaPercorsa& p)
    {
        Attiva(f);
        if (QAction* a = f.Ribbon().Azione(p.comando); a && a->isEnabled())
            a->trigger();
        QApplication::processEvents();
        auto* pagina = qobject_cast<PaginaInput*>(f.FormCreata(p.nome));
        return pagina && pagina->isVisible() ? pagina : nullptr;
    }

    // The page confirmed with its OK, what its check asks for given (an
    // element that the file holds without a value the page requires), then
    // Ctrl+S: the file as the user saves the page.
    std::optional<QByteArray> Salvata(frmMain& f, PaginaInput& pagina, bool* chiesto = nullptr)
    {
        if (QPushButton* ok = pagina.crnPulsanti() ? pagina.crnPulsanti()->btnSalva : nullptr;
            ok && ok->isVisible() && ok->isEnabled()) {
            QTest::mouseClick(ok, Qt::LeftButton);
            QApplication::processEvents();
            if (VerificatoreCampi::NonValido(QApplication::focusWidget())) {
                if (chiesto)
                    *chiesto = true;
                f.ProgettoAperto().ProgettoModificato = true;
                // A question about what a list given drops is answered "Sì".
                Risposte.assign(8, DialogoAttivita::IdSi);
                shell_test::DaiCioCheLaPaginaChiede(f, 50003);
                Risposte.clear();
            }
        }
        return Salva(f);
    }

    // The page's Ripristina, where it has one: what its panel shows
    // unconfirmed is dropped.
    static void Ripristina(PaginaInput& pagina)
    {
        if (QPushButton* r = pagina.crnPulsanti() ? pagina.crnPulsanti()->btnRipristina : nullptr;
            r && r->isVisible() && r->isEnabled())
            QTest::mouseClick(r, Qt::LeftButton);
        QApplication::processEvents();
    }

    // A value of the walk's own typed into the box and taken by its check:
    // the value, 0 where none is.
    double Digita(CasellaNumerica* c)
    {
        ++digitati_;
        const int n = digitati_;
        for (const double prova : {13.7 + 0.01 * n, 1.37 + 0.01 * n, 0.37 + 0.01 * n, 37.0 + n, 137.0 + n}) {
            Scrivi(c, mGlobal::TestoNumeroLocale(prova));
            if (c && !VerificatoreCampi::NonValido(c) && c->text() == mGlobal::TestoNumeroLocale(prova))
                return prova;
        }
        return 0.0;
    }

    // The page's OK: true when it took the record (no error posted, no field
    // refused); a warning it posts (climate data the standard's table lacks)
    // is no refusal.
    static bool Ok(frmMain& f, PaginaInput& pagina)
    {
        f.MSG().ClearReportlist();
        if (QPushButton* b = pagina.crnPulsanti() ? pagina.crnPulsanti()->btnSalva : nullptr;
            b && b->isVisible() && b->isEnabled())
            QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
            if (f.MSG().IconaRiga(i) == 0)
                return false;
        return !VerificatoreCampi::NonValido(QApplication::focusWidget());
    }

    // Ctrl+S where the caret stands: the file it wrote, none when it did
    // not save.
    std::optional<QByteArray> Salva(frmMain& f)
    {
        Attiva(f);
        QWidget* fuoco = QApplication::focusWidget();
        QTest::keyClick(fuoco ? fuoco : static_cast<QWidget*>(&f), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        if (f.ProgettoAperto().ProgettoModificato)
            return std::nullopt;
        return LeggiFile(Percorso());
    }

private:
    int digitati_ = 0;
};

} // namespace

// Every number box of every input page given values its check refuses, each
// left with Tab, then its own text typed back and Tab: every list and choice
// of the page shows what it showed before, and Ctrl+S writes the file as it
// was saved before the detour. A page whose element the file holds in a form
// its OK refuses, and that what the check asks for does not mend (a component
// code of no component), cannot be saved: its lists are checked alone, and
// its changes dropped with Ripristina before the next page.
TEST_F(ValoriRimessi, UnRifiutoRimessoLasciaLaPaginaComEra)
{
    ASSERT_TRUE(shell_test::EscluseDelRegistro(DiIngresso, kEscluse, kDove));
    frmMain& f = Apri();
    int rimessi = 0, salvati = 0;
    std::set<QString> pagineSalvate;
    for (const shell_test::PaginaPercorsa& p : shell_test::PagineDaPercorrere(DiIngresso, kEscluse)) {
        SCOPED_TRACE(shell_test::TracciaPagina(p, kDove));
        PaginaInput* pagina = Mostra(f, p);
        if (!pagina)
            continue;
        shell_test::ApriPrimoElemento(*pagina);
        // The page's OK with nothing typed changes no value: Ctrl+S writes
        // the file a save without it writes (a page that asked for a value
        // its element lacks was given one).
        const std::optional<QByteArray> senzaOk = Salva(f);
        bool chiesto = false;
        std::optional<QByteArray> salvato = Salvata(f, *pagina, &chiesto);
        if (senzaOk && salvato && !chiesto)
            EXPECT_EQ(Differenze(*senzaOk, *salvato), std::string())
                << "the page's OK, with nothing typed, changed the file";
        const std::vector<QPointer<CasellaNumerica>> caselle = Caselle(pagina);
        for (const QPointer<CasellaNumerica>& c : caselle) {
            if (!c || !c->isVisible() || !c->isEnabled())
                continue;
            const std::string nome = c->objectName().toStdString() + " \"" + Didascalia(pagina, c).toStdString() + "\"";
            SCOPED_TRACE(nome);
            const QString testo = c->text();
            Scelte prima = ScelteMostrate(pagina);
            bool rifiutato = false;
            for (const QString& t : kTentativi) {
                if (!c || !c->isVisible() || !c->isEnabled())
                    break;
                if (t == testo)
                    continue;
                Scrivi(c, t);
                if (!c)
                    break;
                const bool questo = VerificatoreCampi::NonValido(c);
                Scrivi(c, testo);
                if (!c)
                    break;
                ASSERT_FALSE(VerificatoreCampi::NonValido(c))
                    << "its own text back is refused: " << shell_test::Messaggi(f);
                if (!questo) {
                    // A value the check takes is the user's, and what the
                    // page did with it too (a total worked out again): it is
                    // dropped with Ripristina, and the walk goes on from
                    // the page as saved then.
                    Ripristina(*pagina);
                    prima = ScelteMostrate(pagina);
                    if (salvato)
                        salvato = Salvata(f, *pagina);
                    continue;
                }
                rifiutato = true;
                EXPECT_EQ(Cambiate(pagina, prima, ScelteMostrate(pagina)), std::string())
                    << "\"" << t.toStdString() << "\" refused, then \"" << testo.toStdString()
                    << "\" typed back: the page changed";
            }
            if (!rifiutato)
                continue;
            ++rimessi;
            if (!salvato)
                continue;
            const std::optional<QByteArray> ora = Salva(f);
            EXPECT_TRUE(ora) << "Ctrl+S did not save: " << shell_test::Messaggi(f);
            if (!ora) {
                salvato = std::nullopt;
                continue;
            }
            ++salvati;
            pagineSalvate.insert(p.nome);
            EXPECT_EQ(Differenze(*salvato, *ora), std::string())
                << "the file saved after the refused values differs from the one saved before";
            salvato = ora;
        }
        if (!salvato) {
            // Not saved: what the walk left on the page is dropped.
            Ripristina(*pagina);
            f.ProgettoAperto().ProgettoModificato = false;
        }
    }
    if (qEnvironmentVariableIsSet("BRX_MOSTRA_CASELLE")) {
        std::string elenco;
        for (const QString& nome : pagineSalvate)
            elenco += "\n  " + nome.toStdString();
        ADD_FAILURE() << rimessi << " boxes refused and given back, " << salvati << " saved, on the pages:" << elenco;
    }
    EXPECT_GT(rimessi, 40);
    EXPECT_GT(pagineSalvate.size(), 10u);
}

namespace {

// A box of a page that took a value of the walk's own, and the lines of the
// file that took it.
struct Segnata
{
    shell_test::PaginaPercorsa pagina;
    std::size_t posto = 0;
    QString nome;
    QStringList righe;
    // The part of the file those lines lie in: an element under the root,
    // or under a zone.
    QString sezione;
};

QString SezioneDellaRiga(const QString& riga)
{
    const QStringList passi = riga.split(u'/', Qt::SkipEmptyParts);
    if (passi.size() > 3 && passi.at(0).startsWith(QLatin1String("Zone[")))
        return passi.mid(0, 3).join(u'/');
    return passi.isEmpty() ? QString() : passi.at(0);
}

std::map<QString, QString> RigheDelFile(const QByteArray& contenuto)
{
    QMap<QString, QString> r;
    const XmlNode doc = XmlNode::NuovoDocumento();
    if (doc.CaricaDaByte(contenuto))
        shell_test::Appiattisci(doc, QString(), r);
    std::map<QString, QString> righe;
    for (auto it = r.cbegin(); it != r.cend(); ++it)
        righe.emplace(it.key(), it.value());
    return righe;
}

// The value as a number of the file ("." decimals), at the scales a file
// keeps a box's value in (as typed, in thousandths, in hundredths).
bool TieneIlValore(const QString& testo, double valore)
{
    bool ok = false;
    const double x = testo.trimmed().toDouble(&ok);
    if (!ok)
        return false;
    for (const double scala : {1.0, 0.001, 0.01})
        if (std::abs(x - valore * scala) < 1e-4 * std::abs(valore * scala))
            return true;
    return false;
}

std::string Nome(const Segnata& s)
{
    return s.pagina.nome.toStdString() + " / " + s.nome.toStdString() + " #" + std::to_string(s.posto);
}

} // namespace

// Pages that keep their fields in one part of the file (the two generator
// pages, the solar plant and its storage, the hot water pages...), found by
// where the value typed on each lands: for every pair, a value typed on one
// and confirmed with its OK, then a value typed on the other and dropped with
// that page's Ripristina. The page of the Ripristina shows its saved value
// again and stays in view; the other still shows what its OK confirmed, and
// Ctrl+S writes it.
TEST_F(ValoriRimessi, RipristinaLasciaLAltraPaginaComeConfermata)
{
    ASSERT_TRUE(shell_test::EscluseDelRegistro(DiIngresso, kEscluse, kDove));
    frmMain& f = Apri([](const QString& percorso) { shell_test::ConGeneratoreACSESolare(percorso); });
    ASSERT_FALSE(HasFatalFailure());
    const auto digita = [this](CasellaNumerica* c) { return Digita(c); };
    const auto ok = [&f](PaginaInput& pagina) { return Ok(f, pagina); };

    // Each page's first box that takes a value, confirmed and saved: where
    // the file keeps it.
    std::vector<Segnata> segnate;
    std::optional<QByteArray> prima = Salva(f);
    ASSERT_TRUE(prima) << shell_test::Messaggi(f);
    for (const shell_test::PaginaPercorsa& p : shell_test::PagineDaPercorrere(DiIngresso, kEscluse)) {
        SCOPED_TRACE(shell_test::TracciaPagina(p, kDove));
        PaginaInput* pagina = Mostra(f, p);
        if (!pagina || !pagina->crnPulsanti() || !pagina->crnPulsanti()->btnRipristina->isVisible())
            continue;
        shell_test::ApriPrimoElemento(*pagina);
        const std::vector<QPointer<CasellaNumerica>> caselle = Caselle(pagina);
        for (std::size_t i = 0; i < caselle.size() && i < 4; ++i) {
            CasellaNumerica* c = caselle[i];
            if (!c)
                continue;
            const QString testo = c->text();
            const double valore = digita(c);
            if (valore == 0.0 || !ok(*pagina)) {
                if (c)
                    Scrivi(c, testo);
                Ripristina(*pagina);
                continue;
            }
            const std::optional<QByteArray> dopo = Salva(f);
            if (!dopo) {
                Ripristina(*pagina);
                f.ProgettoAperto().ProgettoModificato = false;
                continue;
            }
            Segnata s{p, i, c->objectName(), {}, {}};
            const std::map<QString, QString> a = RigheDelFile(*prima), b = RigheDelFile(*dopo);
            for (const auto& [riga, v] : b) {
                const auto vecchia = a.find(riga);
                if ((vecchia == a.end() || vecchia->second != v) && TieneIlValore(v, valore))
                    s.righe << riga;
            }
            prima = dopo;
            if (s.righe.isEmpty())
                continue;
            s.sezione = SezioneDellaRiga(s.righe.constFirst());
            segnate.push_back(s);
            break;
        }
    }

    int coppie = 0;
    for (const Segnata& confermata : segnate)
        for (const Segnata& ripristinata : segnate) {
            if (confermata.sezione != ripristinata.sezione || confermata.pagina.nome == ripristinata.pagina.nome)
                continue;
            SCOPED_TRACE("OK on " + Nome(confermata) + ", then Ripristina on " + Nome(ripristinata) + " (file: "
                         + confermata.sezione.toStdString() + ")");
            ++coppie;
            // The value confirmed on the one page, not saved.
            PaginaInput* una = Mostra(f, confermata.pagina);
            ASSERT_TRUE(una);
            shell_test::ApriPrimoElemento(*una);
            std::vector<QPointer<CasellaNumerica>> caselle = Caselle(una);
            ASSERT_LT(confermata.posto, caselle.size());
            ASSERT_EQ(caselle[confermata.posto]->objectName(), confermata.nome);
            const double valore = digita(caselle[confermata.posto]);
            ASSERT_NE(valore, 0.0);
            ASSERT_TRUE(ok(*una)) << shell_test::Messaggi(f);
            const QString mostrato = caselle[confermata.posto]->text();

            // A value typed on the other, dropped with its Ripristina.
            PaginaInput* altra = Mostra(f, ripristinata.pagina);
            ASSERT_TRUE(altra);
            shell_test::ApriPrimoElemento(*altra);
            caselle = Caselle(altra);
            ASSERT_LT(ripristinata.posto, caselle.size());
            CasellaNumerica* c = caselle[ripristinata.posto];
            ASSERT_EQ(c->objectName(), ripristinata.nome);
            const QString salvato = c->text();
            ASSERT_NE(digita(c), 0.0);
            Ripristina(*altra);
            const int gruppo = f.Area().GruppoSelezionato();
            EXPECT_EQ(f.Area().NomeFinestra(gruppo, f.Area().PaginaSelezionata(gruppo)), ripristinata.pagina.nome)
                << "Ripristina took the workspace to another page";
            caselle = Caselle(altra);
            if (ripristinata.posto < caselle.size() && caselle[ripristinata.posto])
                EXPECT_EQ(caselle[ripristinata.posto]->text(), salvato) << "Ripristina did not give the saved value back";

            // The one page still shows what its OK confirmed, and the file takes it.
            una = Mostra(f, confermata.pagina);
            ASSERT_TRUE(una);
            caselle = Caselle(una);
            ASSERT_LT(confermata.posto, caselle.size());
            EXPECT_EQ(caselle[confermata.posto]->text(), mostrato) << "the value confirmed with OK is gone from its page";
            f.ProgettoAperto().ProgettoModificato = true;
            const std::optional<QByteArray> salvata = Salva(f);
            ASSERT_TRUE(salvata) << shell_test::Messaggi(f);
            const std::map<QString, QString> righe = RigheDelFile(*salvata);
            for (const QString& riga : confermata.righe) {
                const auto r = righe.find(riga);
                EXPECT_TRUE(r != righe.end() && TieneIlValore(r->second, valore))
                    << riga.toStdString() << " = \"" << (r == righe.end() ? std::string("(absent)") : r->second.toStdString())
                    << "\", not the value confirmed with OK (" << valore << ")";
            }
        }
    if (qEnvironmentVariableIsSet("BRX_MOSTRA_CASELLE")) {
        std::string elenco;
        for (const Segnata& s : segnate)
            elenco += "\n  " + Nome(s) + ": " + s.sezione.toStdString();
        ADD_FAILURE() << coppie << " pairs, of the pages:" << elenco;
    }
    // The generator pages at least share their part of the file.
    EXPECT_GE(coppie, 2);
}

namespace {

// The kinds of field a page's record holds, each tried where the page has one.
enum class Tipo { Casella, Testo, Lista, Spunta, Cella };

std::string NomeTipo(Tipo t)
{
    switch (t) {
    case Tipo::Casella: return "casella";
    case Tipo::Testo: return "testo";
    case Tipo::Lista: return "lista";
    case Tipo::Spunta: return "spunta";
    case Tipo::Cella: return "cella";
    }
    return {};
}

// A field of the page: a box, a text, a list, a tick, or a grid's cell (`riga`, `colonna`).
struct Campo
{
    QPointer<QWidget> w;
    int riga = -1;
    int colonna = -1;
};

bool Disponibile(const Campo& c)
{
    return c.w && c.w->isVisible() && c.w->isEnabled();
}

// The fields of that kind the user can change now, top to bottom: the
// lists with an entry shown and another to step to, a grid's first cell
// the user can type into.
std::vector<Campo> Campi(const QWidget* pagina, Tipo tipo)
{
    std::vector<QWidget*> trovati;
    const auto vivo = [pagina](const QWidget* w) {
        return w->isVisible() && w->isEnabled() && w->window() == pagina->window();
    };
    if (tipo == Tipo::Casella)
        for (const QPointer<CasellaNumerica>& c : Caselle(pagina))
            trovati.push_back(c);
    else if (tipo == Tipo::Testo) {
        // A text box of the record's own: not a number box, not a list's
        // text, nor a grid's cell editor or the bar's search box.
        const QList<BarraPulsanti*> barre = pagina->findChildren<BarraPulsanti*>();
        for (QLineEdit* t : pagina->findChildren<QLineEdit*>()) {
            if (vivo(t) && !t->isReadOnly() && !qobject_cast<CasellaNumerica*>(t)
                && !qobject_cast<QComboBox*>(t->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(t->parentWidget())
                && !qobject_cast<QAbstractItemView*>(t->parentWidget()->parentWidget())
                && std::none_of(barre.begin(), barre.end(), [t](const BarraPulsanti* b) { return b->isAncestorOf(t); }))
                trovati.push_back(t);
        }
    }
    else if (tipo == Tipo::Lista)
        for (QComboBox* l : pagina->findChildren<QComboBox*>()) {
            if (vivo(l) && l->currentIndex() >= 0 && l->count() > 1)
                trovati.push_back(l);
        }
    else if (tipo == Tipo::Spunta)
        for (QWidget* w : pagina->findChildren<QWidget*>()) {
            const auto* g = qobject_cast<const QGroupBox*>(w);
            if (vivo(w) && (qobject_cast<const QCheckBox*>(w) || (g && g->isCheckable())))
                trovati.push_back(w);
        }
    else
        for (QTableView* g : pagina->findChildren<QTableView*>())
            if (vivo(g) && g->editTriggers() != QAbstractItemView::NoEditTriggers && g->model())
                trovati.push_back(g);
    std::stable_sort(trovati.begin(), trovati.end(), [pagina](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->mapTo(pagina, QPoint(0, 0));
        const QPoint pb = b->mapTo(pagina, QPoint(0, 0));
        return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
    });
    // A list page's Ripristina gives back the element its panel shows; the
    // page's own fields beside the list keep what they show (and a refusal).
    const QList<GestoreElenco*> elenchi = pagina->findChildren<GestoreElenco*>();
    const auto nelPannello = [&elenchi](const QWidget* w) {
        return elenchi.isEmpty() || std::any_of(elenchi.begin(), elenchi.end(), [w](const GestoreElenco* g) {
                   return g->Dettaglio() && g->Dettaglio()->isAncestorOf(w);
               });
    };
    std::erase_if(trovati, [&nelPannello](const QWidget* w) { return !nelPannello(w); });
    std::vector<Campo> campi;
    for (QWidget* w : trovati) {
        auto* g = qobject_cast<QTableView*>(w);
        if (!g) {
            campi.push_back({w});
            continue;
        }
        const QAbstractItemModel* m = g->model();
        const auto scrivibile = [g, m](int r, int c) {
            return !g->isColumnHidden(c) && !g->isRowHidden(r) && g->columnWidth(c) > 0
                   && (m->flags(m->index(r, c)) & Qt::ItemIsEditable)
                   && (!qobject_cast<GrigliaModificabile*>(g) || static_cast<GrigliaModificabile*>(g)->Modificabile(r, c));
        };
        // A cell holding a number first (a row typed by hand has a code or
        // a description before its numbers), else the first the user types into.
        std::optional<std::pair<int, int>> prima, numero;
        for (int r = 0; r < m->rowCount() && !numero; ++r)
            for (int c = 0; c < m->columnCount() && !numero; ++c)
                if (scrivibile(r, c)) {
                    if (!prima)
                        prima = std::pair(r, c);
                    bool ok = false;
                    (void)m->index(r, c).data().toString().trimmed().replace(u',', u'.').toDouble(&ok);
                    if (ok)
                        numero = std::pair(r, c);
                }
        if (const auto cella = numero ? numero : prima)
            campi.push_back({g, cella->first, cella->second});
    }
    return campi;
}

// What the field shows.
QString Mostrato(const Campo& c)
{
    if (!c.w)
        return QStringLiteral("(sparito)");
    if (auto* g = qobject_cast<QTableView*>(c.w.data())) {
        // A number as its value, whatever pattern the grid writes it in.
        const QString testo = g->model()->index(c.riga, c.colonna).data().toString().trimmed();
        bool numero = false;
        const double v = QString(testo).replace(u',', u'.').toDouble(&numero);
        return numero ? QString::number(v, 'g', 12) : testo;
    }
    if (auto* t = qobject_cast<QLineEdit*>(c.w.data()); t && !qobject_cast<CasellaNumerica*>(t))
        return t->text();
    if (auto* l = qobject_cast<QComboBox*>(c.w.data()))
        return QString::number(l->currentIndex()) + QStringLiteral(" \"") + l->currentText() + u'"';
    if (auto* g = qobject_cast<QGroupBox*>(c.w.data()))
        return g->isChecked() ? QStringLiteral("segnata") : QStringLiteral("non segnata");
    if (auto* b = qobject_cast<QAbstractButton*>(c.w.data()))
        return b->isChecked() ? QStringLiteral("segnata") : QStringLiteral("non segnata");
    // A number as its value: the page may write it in its own pattern ("0,39" as "0,3900").
    const auto* casella = static_cast<CasellaNumerica*>(c.w.data());
    return casella->text().trimmed().isEmpty() ? QString() : QString::number(casella->RealNumber(), 'g', 12);
}

// A list stepped one entry with the arrow keys (forward, or back), left with Tab.
void Passo(QComboBox* lista, bool avanti)
{
    lista->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(lista, avanti ? Qt::Key_Down : Qt::Key_Up);
    QApplication::processEvents();
    if (lista)
        QTest::keyClick(lista, Qt::Key_Tab);
    QApplication::processEvents();
}

// A text typed into the grid's cell as a user does: a click on it (a
// double click where one click opens no editor), the text typed over, Return.
void DigitaTestoCella(PaginaInput& pagina, const Campo& c, const QString& testo)
{
    auto* g = qobject_cast<QTableView*>(c.w.data());
    if (!g)
        return;
    pagina.vp()->ensureWidgetVisible(g);
    const QModelIndex cella = g->model()->index(c.riga, c.colonna);
    g->scrollTo(cella);
    const QPoint punto = g->visualRect(cella).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto);
    QApplication::processEvents();
    if (QApplication::focusWidget() == g)
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, punto);
    QApplication::processEvents();
    QWidget* fuoco = QApplication::focusWidget();
    if (!fuoco)
        return;
    if (fuoco != g)
        QTest::keyClick(fuoco, Qt::Key_A, Qt::ControlModifier);
    for (const QChar ch : testo)
        if ((fuoco = QApplication::focusWidget()))
            QTest::keyClicks(fuoco, QString(ch));
    if ((fuoco = QApplication::focusWidget()))
        QTest::keyClick(fuoco, Qt::Key_Return);
    QApplication::processEvents();
}

// A number typed into the grid's cell as a user does.
void DigitaCella(PaginaInput& pagina, const Campo& c, double valore)
{
    DigitaTestoCella(pagina, c, mGlobal::TestoNumeroLocale(valore));
}

// The lines of `dopo` that differ from `prima`.
std::map<QString, QString> Cambiate(const std::map<QString, QString>& prima, const std::map<QString, QString>& dopo)
{
    std::map<QString, QString> cambiate;
    for (const auto& [riga, v] : dopo)
        if (const auto vecchia = prima.find(riga); vecchia == prima.end() || vecchia->second != v)
            cambiate.emplace(riga, v);
    return cambiate;
}

} // namespace

// Every input page of the page table, for each kind of field it has (a
// number box, a list, a tick, a grid's cell): a value given, confirmed with
// the page's OK and saved; another given and confirmed with OK, not saved; a
// third given, then Ripristina. The page shows what the last OK confirmed,
// not what the file holds, and Ctrl+S writes it. A list or a tick goes back
// to its first entry or mark for the value confirmed.
TEST_F(ValoriRimessi, RipristinaRidaCioCheOKHaConfermato)
{
    ASSERT_TRUE(shell_test::EscluseDelRegistro(DiIngresso, kEscluse, kDove));
    // A component of the project's own: the components editor has one to show.
    frmMain& f = Apri([](const QString& percorso) {
        shell_test::ConGeneratoreACSESolare(percorso);
        shell_test::ConFinestraDiProgetto(percorso);
    });
    ASSERT_FALSE(HasFatalFailure());
    const auto lasciato = [this, &f](PaginaInput& pagina) {
        Ripristina(pagina);
        f.ProgettoAperto().ProgettoModificato = true;
        (void)Salva(f);
    };
    std::set<std::pair<QString, Tipo>> provati;
    // The pages of the registry with an OK and a Ripristina, and why a page
    // got no field tried (the first refusal OK met, no record to show, or no field).
    std::vector<QString> conPulsanti;
    std::map<QString, std::string> perche;
    const std::vector<shell_test::PaginaPercorsa> registro = shell_test::PagineDaPercorrere(DiIngresso, kEscluse);
    for (const shell_test::PaginaPercorsa& p : registro) {
        SCOPED_TRACE(shell_test::TracciaPagina(p, kDove));
        PaginaInput* pagina = Mostra(f, p);
        if (!pagina || !pagina->crnPulsanti() || !pagina->crnPulsanti()->btnRipristina->isVisible()
            || !pagina->crnPulsanti()->btnSalva->isVisible())
            continue;
        conPulsanti.push_back(p.nome);
        shell_test::ApriPrimoElemento(*pagina);
        // The components editor shows the component clicked in its list.
        if (auto* componenti = pagina->findChild<QTableView*>(QStringLiteral("rptStrutture"));
            componenti && componenti->isVisible() && componenti->model() && componenti->model()->rowCount() > 0) {
            const QModelIndex prima = componenti->model()->index(0, 0);
            componenti->scrollTo(prima);
            QTest::mouseClick(componenti->viewport(), Qt::LeftButton, {}, componenti->visualRect(prima).center());
            QApplication::processEvents();
        } else if (componenti && componenti->isVisible()) {
            // The user's archive of a fresh installation is empty: a thermal
            // bridge added with the list's task (a wall would need a layer of
            // a material the archive holds), what its OK asks for given below.
            auto* tipo = pagina->findChild<QComboBox*>(QStringLiteral("cboComponente"));
            for (PannelloAttivita* a : pagina->findChildren<PannelloAttivita*>())
                if (QToolButton* aggiungi = a->Voce(PannelloAttivita::Aggiungi); aggiungi && aggiungi->isVisible()) {
                    QTest::mouseClick(aggiungi, Qt::LeftButton, {}, aggiungi->rect().center());
                    QApplication::processEvents();
                    break;
                }
            const int ponte = tipo ? tipo->findText(QStringLiteral("Ponte termico"), Qt::MatchContains) : -1;
            if (ponte < 0) {
                perche[p.nome] = "no component in the list to show, and no thermal bridge to add";
                continue;
            }
            tastiera::ScegliDallElenco(tipo, ponte);
        }
        // What the page's OK asks for is given first, as a user does (a
        // list's element the file holds without a value the page requires):
        // the field OK brings forward given a value it takes (a description,
        // an entry of a list, a number, a row of a grid typed by hand), then
        // OK again.
        {
            // A question about what a list given drops is answered "Sì".
            Risposte.assign(8, DialogoAttivita::IdSi);
            std::map<QWidget*, int> volte;
            for (int giro = 0; giro < 8 && !Ok(f, *pagina); ++giro) {
                QWidget* fuoco = QApplication::focusWidget();
                const int volta = fuoco ? volte[fuoco]++ : 0;
                if (auto* casella = qobject_cast<CasellaNumerica*>(fuoco)) {
                    // The walk's own number, then a fraction or a whole number.
                    const std::vector<double> valori{0.0, 0.5, 0.9, 1.0, 10.0, 50.0, 100.0};
                    if (volta >= int(valori.size()))
                        break;
                    if (volta == 0 ? Digita(casella) == 0.0 : true)
                        for (std::size_t v = std::max<std::size_t>(std::size_t(volta), 1); v < valori.size(); ++v)
                            if (Scrivi(casella, mGlobal::TestoNumeroLocale(valori[v])); !VerificatoreCampi::NonValido(casella))
                                break;
                } else if (auto* lista = qobject_cast<QComboBox*>(fuoco); lista && lista->count() > 0) {
                    if (volta >= lista->count())
                        break;
                    tastiera::ScegliDallElenco(lista, lista->currentIndex() < 0 ? 0 : (lista->currentIndex() + 1) % lista->count());
                    if (lista && lista->hasFocus())
                        QTest::keyClick(lista, Qt::Key_Tab);
                    QApplication::processEvents();
                } else if (auto* testo = qobject_cast<QLineEdit*>(fuoco)) {
                    if (volta > 0)
                        break;
                    QTest::keyClick(testo, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(testo, QStringLiteral("Elemento di prova"));
                    QTest::keyClick(testo, Qt::Key_Tab);
                    QApplication::processEvents();
                } else if (auto* griglia = qobject_cast<QTableView*>(fuoco); griglia && volta == 0) {
                    // A row typed by hand: a text, then numbers, in the
                    // first row whose cells all take keys.
                    const QAbstractItemModel* m = griglia->model();
                    const auto scrivibile = [griglia, m](int r, int c) {
                        auto* g = qobject_cast<GrigliaModificabile*>(griglia);
                        return !griglia->isColumnHidden(c) && griglia->columnWidth(c) > 0
                               && (m->flags(m->index(r, c)) & Qt::ItemIsEditable) && (!g || g->Modificabile(r, c));
                    };
                    for (int r = 0; r < m->rowCount(); ++r) {
                        std::vector<int> colonne;
                        for (int c = 1; c < m->columnCount(); ++c)
                            if (scrivibile(r, c))
                                colonne.push_back(c);
                        if (colonne.size() < 2)
                            continue;
                        for (std::size_t i = 0; i < colonne.size(); ++i)
                            if (i == 0)
                                DigitaTestoCella(*pagina, {griglia, r, colonne[i]}, QStringLiteral("Divisorio di prova"));
                            else
                                DigitaCella(*pagina, {griglia, r, colonne[i]}, i == 1 ? 10.0 : 0.5);
                        break;
                    }
                } else
                    break;
            }
            Risposte.clear();
        }
        for (const Tipo tipo : {Tipo::Casella, Tipo::Testo, Tipo::Lista, Tipo::Spunta, Tipo::Cella}) {
            int tentativi = 0;
            for (const Campo& campo : Campi(pagina, tipo)) {
                if (tentativi == 3 || provati.count({p.nome, tipo}))
                    break;
                if (!Disponibile(campo))
                    continue;
                ++tentativi;
                const std::string nome = NomeTipo(tipo) + " " + campo.w->objectName().toStdString() + " \""
                                         + Didascalia(pagina, campo.w).toStdString() + "\"";
                SCOPED_TRACE(nome);
                f.ProgettoAperto().ProgettoModificato = true;
                const std::optional<QByteArray> iniziale = Salva(f);
                if (!iniziale) {
                    lasciato(*pagina);
                    continue;
                }
                const QString originale = Mostrato(campo);
                auto* lista = qobject_cast<QComboBox*>(campo.w.data());
                const bool avanti = lista && lista->currentIndex() + 1 < lista->count();
                // The field's value given: a number of the walk's own, the
                // next entry, the other mark. 0: none taken.
                const auto cambia = [&](bool ritorno) -> double {
                    if (!Disponibile(campo))
                        return 0.0;
                    switch (tipo) {
                    case Tipo::Casella:
                        return Digita(static_cast<CasellaNumerica*>(campo.w.data()));
                    case Tipo::Testo: {
                        // A text of the walk's own, told by its number.
                        static int t = 0;
                        ++t;
                        auto* testo = static_cast<QLineEdit*>(campo.w.data());
                        testo->setFocus(Qt::TabFocusReason);
                        QTest::keyClick(testo, Qt::Key_A, Qt::ControlModifier);
                        QTest::keyClicks(testo, QStringLiteral("Testo %1").arg(t));
                        QTest::keyClick(testo, Qt::Key_Tab);
                        QApplication::processEvents();
                        return t;
                    }
                    case Tipo::Lista:
                        // A question about what the entry drops is answered "Sì".
                        Risposte.assign(4, DialogoAttivita::IdSi);
                        Passo(lista, ritorno ? !avanti : avanti);
                        Risposte.clear();
                        return 1.0;
                    case Tipo::Spunta:
                        tastiera::Clicca(campo.w);
                        return 1.0;
                    case Tipo::Cella: {
                        // Near the number the cell held (whole numbers in a
                        // column of whole numbers); an empty one takes others.
                        static int n = 0;
                        ++n;
                        bool numero = false;
                        const double prima = originale.toDouble(&numero);
                        const double v = numero ? prima + n % 7 + 1 : 21.3 + 0.1 * n;
                        DigitaCella(*pagina, campo, v);
                        return v;
                    }
                    }
                    return 0.0;
                };
                const bool numero = tipo == Tipo::Casella || tipo == Tipo::Cella;
                const bool testo = tipo == Tipo::Testo;
                // What a file's line holds for the value given.
                const auto tiene = [testo](const QString& riga, double v) {
                    return testo ? riga.trimmed() == QStringLiteral("Testo %1").arg(int(v)) : TieneIlValore(riga, v);
                };
                // Given, confirmed and saved: the lines of the file it makes.
                const double primo = cambia(false);
                if (primo == 0.0 || Mostrato(campo) == originale || !Ok(f, *pagina)) {
                    if (primo != 0.0 && !perche.count(p.nome))
                        perche[p.nome] = "OK refused: " + shell_test::Messaggi(f).substr(0, 160);
                    lasciato(*pagina);
                    continue;
                }
                const std::optional<QByteArray> salvato = Salva(f);
                if (!salvato) {
                    lasciato(*pagina);
                    continue;
                }
                const std::map<QString, QString> righeIniziali = RigheDelFile(*iniziale);
                const std::map<QString, QString> righeSalvate = RigheDelFile(*salvato);
                std::map<QString, QString> righe = Cambiate(righeIniziali, righeSalvate);
                if (numero || testo)
                    std::erase_if(righe, [primo, &tiene](const auto& r) { return !tiene(r.second, primo); });
                // A value no line of the project's file holds (a component of
                // the user's archive) is checked on the page alone.
                const bool nelFile = !righe.empty();
                // Given again and confirmed, not saved (a list or a tick back
                // to what it showed first).
                const double secondo = numero || testo ? cambia(false) : cambia(true);
                if (secondo == 0.0 || !Ok(f, *pagina)) {
                    lasciato(*pagina);
                    continue;
                }
                const QString confermato = Mostrato(campo);
                if (!numero && !testo)
                    EXPECT_EQ(confermato, originale);
                // A third value, dropped with Ripristina.
                (void)cambia(false);
                ASSERT_TRUE(Disponibile(campo));
                EXPECT_NE(Mostrato(campo), confermato);
                Ripristina(*pagina);
                provati.insert({p.nome, tipo});
                EXPECT_EQ(Mostrato(campo), confermato) << "Ripristina did not give back what OK confirmed";
                // For a look under a real display server: BRX_SCHERMATE names a folder.
                if (const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
                    !cartella.isEmpty() && tipo == Tipo::Casella && p.nome == mPagine::GeneratoreRiscaldamento) {
                    QDir().mkpath(cartella);
                    QTest::qWait(100);
                    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/ripristina_impianto.png")));
                }
                f.ProgettoAperto().ProgettoModificato = true;
                const std::optional<QByteArray> scritto = Salva(f);
                ASSERT_TRUE(scritto) << shell_test::Messaggi(f);
                if (!nelFile)
                    continue;
                const std::map<QString, QString> righeScritte = RigheDelFile(*scritto);
                if (numero || testo) {
                    for (const auto& [riga, v] : righe) {
                        const auto r = righeScritte.find(riga);
                        EXPECT_TRUE(r != righeScritte.end() && tiene(r->second, secondo))
                            << riga.toStdString() << " = \""
                            << (r == righeScritte.end() ? std::string("(assente)") : r->second.toStdString())
                            << "\", not the value confirmed with OK (" << secondo << ")";
                    }
                } else {
                    // What the field wrote is back as it was before it changed.
                    int tornate = 0;
                    std::string rimaste;
                    for (const auto& [riga, v] : righe) {
                        const auto prima = righeIniziali.find(riga);
                        const auto ora = righeScritte.find(riga);
                        const QString attesa = prima == righeIniziali.end() ? QStringLiteral("(assente)") : prima->second;
                        const QString scritta = ora == righeScritte.end() ? QStringLiteral("(assente)") : ora->second;
                        if (attesa == scritta)
                            ++tornate;
                        else
                            rimaste += "\n  " + riga.toStdString() + " = \"" + scritta.toStdString()
                                       + "\", confirmed \"" + attesa.toStdString() + '"';
                    }
                    EXPECT_GT(tornate, 0) << "the file holds what was saved, not what OK confirmed:" << rimaste;
                }
            }
        }
    }
    // The coverage, printed: the pages and kinds of field tried, of the
    // registry's pages with an OK and a Ripristina.
    {
        std::set<QString> provate;
        std::map<Tipo, int> perTipo;
        for (const auto& [pagina, tipo] : provati) {
            provate.insert(pagina);
            ++perTipo[tipo];
        }
        std::string elenco;
        for (const QString& pagina : conPulsanti) {
            std::string tipi;
            for (const Tipo tipo : {Tipo::Casella, Tipo::Testo, Tipo::Lista, Tipo::Spunta, Tipo::Cella})
                if (provati.count({pagina, tipo}))
                    tipi += (tipi.empty() ? "" : ", ") + NomeTipo(tipo);
            const auto motivo = perche.find(pagina);
            elenco += "\n  " + pagina.toStdString() + ": "
                      + (!tipi.empty()              ? tipi
                         : motivo != perche.end() ? "nothing tried (" + motivo->second + ")"
                                                  : std::string("nothing tried"));
        }
        std::printf("Ripristina coverage: %zu pages of %zu with OK and Ripristina (%zu in the registry); "
                    "boxes %d, texts %d, lists %d, ticks %d, grid cells %d:%s\n",
                    provate.size(), conPulsanti.size(), registro.size(), perTipo[Tipo::Casella], perTipo[Tipo::Testo], perTipo[Tipo::Lista],
                    perTipo[Tipo::Spunta], perTipo[Tipo::Cella], elenco.c_str());
        std::fflush(stdout);
    }
    // The plant pages that read their part of the file back, and every
    // kind of field somewhere.
    for (const QLatin1StringView pagina : {mPagine::GeneratoreRiscaldamento, mPagine::GeneratoreACS, mPagine::ST})
        EXPECT_TRUE(provati.count({QString(pagina), Tipo::Casella})) << pagina.data() << ": no box tried";
    for (const Tipo tipo : {Tipo::Lista, Tipo::Spunta, Tipo::Cella})
        EXPECT_TRUE(std::any_of(provati.begin(), provati.end(), [tipo](const auto& t) { return t.second == tipo; }))
            << "no " << NomeTipo(tipo) << " tried";
}
