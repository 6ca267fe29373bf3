// A value a page's check refuses, then the old value typed back, leaves the
// page as it was: no list or choice changed on the way (a terminal, a type, a
// tick the page forgot while the box held the refused value), and Ctrl+S
// writes the file a save without the detour writes. Every number box of every
// input page of the page table (list pages opened on their first element) is
// emptied, then given 0 and an impossible value, each left with Tab and
// followed by its own text typed back and Tab; a value the check takes is the
// user's, and what the page made of it is dropped with Ripristina. One window
// and one project walk every page. Each page is first confirmed with its OK,
// nothing typed: Ctrl+S then writes the file as it was.

#include "aiuti_acs_solare.h"
#include "aiuti_impianto.h"
#include "aiuti_progetto_completo.h"
#include "aiuti_scelte.h"
#include "caselle_percorse.h"
#include "pagine_percorse.h"

#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/pagina_input.h"
#include "input/ui/verificatore_campi.h"
#include "shell/pagine.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cmath>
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
        if (std::abs(x - valore * scala) < 1e-4 * valore * scala)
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
    int n = 0;
    // A value of the walk's own typed into the box, taken by its check: the
    // value, 0 where none is.
    const auto digita = [&n](CasellaNumerica* c) {
        ++n;
        for (const double prova : {13.7 + 0.01 * n, 1.37 + 0.01 * n, 0.37 + 0.01 * n, 37.0 + n, 137.0 + n}) {
            Scrivi(c, mGlobal::TestoNumeroLocale(prova));
            if (c && !VerificatoreCampi::NonValido(c) && c->text() == mGlobal::TestoNumeroLocale(prova))
                return prova;
        }
        return 0.0;
    };
    const auto ok = [&f](PaginaInput& pagina) {
        f.MSG().ClearReportlist();
        if (QPushButton* b = pagina.crnPulsanti() ? pagina.crnPulsanti()->btnSalva : nullptr; b && b->isVisible() && b->isEnabled())
            QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        return shell_test::Messaggi(f).empty() && !VerificatoreCampi::NonValido(QApplication::focusWidget());
    };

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
