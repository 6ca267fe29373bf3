// A value outside the range of a box is never calculated in a mode that reads
// it: where the page refuses it in one mode, it refuses it, or F9's data check
// names it and does not calculate, in every other mode that lets it be typed
// (a check left out in a mode holds only where the mode does not use the
// value). Every number box of every input page of the page table (list pages
// on their first element) is tried in every mode of the page: the page as the
// project holds it, each entry of each of its lists chosen with the keys, and
// within an entry each entry of a list it shows; a mode is told by the boxes
// it lets the user type into. 9876543 and -507,37 are typed (as many digits
// as the box holds), Tab; a value the box takes is confirmed with the page's
// OK (what it asks for elsewhere given) and F9 pressed, and the project is
// read again from its file. One window walks every page; the coverage is
// printed.

#include "aiuti_impianto.h"
#include "aiuti_progetto_completo.h"
#include "aiuti_scelte.h"
#include "caselle_percorse.h"
#include "pagine_percorse.h"
#include "tests/tastiera.h"

#include "app/numeri.h"
#include "app/simboli_locale.h"
#include "app/testi_numerici.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/pagina_input.h"
#include "input/ui/verificatore_campi.h"
#include "shell/pagine.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "shell/ui/frm_msg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using shell_test::Caselle;
using shell_test::Didascalia;
using shell_test::DiIngresso;
using shell_test::Scrivi;

// The pages of the walk less those that hold no number the calculation reads.
const shell_test::PaginaEsclusa kEscluse[] = {
    shell_test::kEscluseDiIngresso[0],
    {mPagine::StruttureArchivio, "l'archivio dei componenti dell'utente: il calcolo legge quelli del progetto"},
    {mPagine::Subalterni, "i subalterni catastali: codici e descrizioni, nessun numero del calcolo; la pagina si "
                          "apre solo con la procedura della Lombardia"},
};

// The climate page's place: each change reads a locality anew and sets what
// the other lists show; its lists are the site, not a mode.
bool ListaDelLuogo(const QWidget* w)
{
    static const QStringList luogo{QStringLiteral("cboRegione"), QStringLiteral("cboProvincia"),
                                   QStringLiteral("cboComune"),  QStringLiteral("cboLrif"),
                                   QStringLiteral("cboLrif1"),   QStringLiteral("cboLrif2")};
    return luogo.contains(w->objectName());
}

// The lists of the page the user picks a mode from, in the window.
std::vector<QPointer<QComboBox>> ListeDellaPagina(const frmMain& f, const QWidget& pagina)
{
    std::vector<QPointer<QComboBox>> liste;
    for (QComboBox* l : pagina.findChildren<QComboBox*>())
        if (!l->isEditable() && l->window() == &f && !ListaDelLuogo(l))
            liste.emplace_back(l);
    return liste;
}

// The page's OK: true when it took the record.
bool Ok(PaginaInput& pagina)
{
    if (QPushButton* b = pagina.crnPulsanti() ? pagina.crnPulsanti()->btnSalva : nullptr;
        b && b->isVisible() && b->isEnabled())
        QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
    return !VerificatoreCampi::NonValido(QApplication::focusWidget());
}

void Ripristina(PaginaInput& pagina)
{
    if (QPushButton* r = pagina.crnPulsanti() ? pagina.crnPulsanti()->btnRipristina : nullptr;
        r && r->isVisible() && r->isEnabled())
        QTest::mouseClick(r, Qt::LeftButton);
    QApplication::processEvents();
}

// A box of the page by its name and caption (some boxes have no name).
QString Chiave(const QWidget* pagina, const QWidget* c)
{
    return c->objectName() + u'|' + Didascalia(pagina, c);
}

// A mode of the page, told by the boxes it lets the user type into.
QString Impronta(const QWidget* pagina)
{
    QStringList chiavi;
    for (const QPointer<CasellaNumerica>& c : Caselle(pagina))
        chiavi << Chiave(pagina, c);
    return chiavi.join(u',');
}

CasellaNumerica* Trova(const QWidget* pagina, const QString& chiave)
{
    for (const QPointer<CasellaNumerica>& c : Caselle(pagina))
        if (c && Chiave(pagina, c) == chiave)
            return c;
    return nullptr;
}

// A mode of the page: the entries chosen in turn, each a list (its place
// among ListeDellaPagina) and an entry; none: as the project holds it. A list
// a choice shows is walked within that choice.
using ModoPagina = std::vector<std::pair<int, int>>;

class ValoriAssurdi : public shell_test::AmbienteShell
{
protected:
    QString Percorso() const { return Documenti() + QStringLiteral("/Assurdi.xml"); }

    frmMain& Apri()
    {
        shell_test::CopiaProgettoCompleto(Percorso());
        shell_test::AggiungiImpiantoCompleto(Percorso());
        frmMain& f = Riavvia();
        f.showNormal();
        f.resize(1400, 900);
        f.EseguiComando(35003, Percorso());
        f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
        Attiva(f);
        shell_test::CompilaPagineGenerali(f);
        f.EseguiComando(50003);
        return f;
    }

    // The project as saved at the start, each trial's changes dropped.
    void Ricarica(frmMain& f)
    {
        ++caricamenti_;
        inModo_.clear();
        f.ProgettoAperto().ProgettoModificato = false;
        const QScopedValueRollback<bool> senzaConferme(PaginaInput::RegolaSospesa, true);
        Risposte.assign(4, DialogoAttivita::IdNo);
        f.EseguiComando(35003, Percorso());
        Risposte.clear();
        QApplication::processEvents();
    }

    static void Attiva(frmMain& f)
    {
        if (f.isActiveWindow())
            return;
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
    }

    static PaginaInput* Mostra(frmMain& f, const shell_test::PaginaPercorsa& p)
    {
        Attiva(f);
        if (QAction* a = f.Ribbon().Azione(p.comando); a && a->isEnabled())
            a->trigger();
        QApplication::processEvents();
        auto* pagina = qobject_cast<PaginaInput*>(f.FormCreata(p.nome));
        if (pagina && !pagina->isVisible()) {
            // The ribbon's tab in view has not the page's button (F9 showed the results).
            if (const mPagine::DescrittorePagina* d = mPagine::Pagina(p.nome); d && !d->posti.empty())
                f.Area().Mostra({d->posti.front().gruppo, d->posti.front().pagina});
            QApplication::processEvents();
        }
        if (!pagina || !pagina->isVisible())
            return nullptr;
        shell_test::ApriPrimoElemento(*pagina);
        shell_test::AggiungiSeVuoto(*pagina);
        return pagina;
    }

    // The page's Ripristina: the entries chosen are dropped with the rest.
    void Rimetti(PaginaInput& pagina)
    {
        inModo_.clear();
        Ripristina(pagina);
    }

    // The page in view in the mode: its lists' entries chosen with the keys
    // (once: the page stays in the mode until Ripristina or a new reading).
    PaginaInput* InModo(frmMain& f, const shell_test::PaginaPercorsa& p, const ModoPagina& m)
    {
        QString chiave = p.nome;
        for (const auto& [l, voce] : m)
            chiave += QStringLiteral("/%1=%2").arg(l).arg(voce);
        if (chiave == inModo_) {
            auto* pagina = qobject_cast<PaginaInput*>(f.FormCreata(p.nome));
            if (pagina && pagina->isVisible())
                return pagina;
        }
        inModo_.clear();
        PaginaInput* pagina = Mostra(f, p);
        for (const auto& [l, voce] : m) {
            if (!pagina)
                return nullptr;
            const std::vector<QPointer<QComboBox>> liste = ListeDellaPagina(f, *pagina);
            QComboBox* lista = l < int(liste.size()) ? liste[std::size_t(l)].data() : nullptr;
            if (!lista || !lista->isVisible() || !lista->isEnabled() || voce >= lista->count())
                return nullptr;
            if (lista->currentIndex() != voce) {
                Risposte.assign(16, DialogoAttivita::IdSi);
                tastiera::Scegli(lista, voce);
                Risposte.clear();
                QToolTip::hideText();
            }
            if (!lista || lista->currentIndex() != voce)
                return nullptr;
        }
        if (pagina)
            inModo_ = chiave;
        return pagina;
    }

    // The mode in words: each list, by name or caption, and its entry.
    static QString NomeModo(const frmMain& f, const PaginaInput& pagina, const ModoPagina& m)
    {
        if (m.empty())
            return QStringLiteral("come nel progetto");
        const std::vector<QPointer<QComboBox>> liste = ListeDellaPagina(f, pagina);
        QStringList parti;
        for (const auto& [l, voce] : m) {
            const QComboBox* lista = liste[std::size_t(l)];
            parti << (lista->objectName().isEmpty() ? Didascalia(&pagina, lista) : lista->objectName())
                         + QStringLiteral(" = \"") + lista->itemText(voce) + u'"';
        }
        return parti.join(QStringLiteral(", "));
    }

    // The lists the user can choose in now.
    static std::set<int> ListeAttive(const frmMain& f, const PaginaInput& pagina)
    {
        std::set<int> attive;
        const std::vector<QPointer<QComboBox>> liste = ListeDellaPagina(f, pagina);
        for (std::size_t l = 0; l < liste.size(); ++l)
            if (liste[l] && liste[l]->isVisible() && liste[l]->isEnabled() && liste[l]->count() > 0)
                attive.insert(int(l));
        return attive;
    }

    // F9: the lines of the messages' pane.
    QStringList F9(frmMain& f)
    {
        f.MSG().ClearReportlist();
        Attiva(f);
        Risposte.assign(8, DialogoAttivita::IdSi);
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w ? w : static_cast<QWidget*>(&f), Qt::Key_F9);
        QApplication::processEvents();
        Risposte.clear();
        QStringList righe;
        for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
            righe << f.MSG().TestoRiga(i);
        return righe;
    }

    // The page's OK, what it asks for in another box given as a user gives
    // it (1, then 0,5, then 50; a list's first entry): true when it took the
    // record, false when it refused `casella`'s value.
    std::optional<bool> OkDando(PaginaInput& pagina, const QPointer<CasellaNumerica>& casella, bool& dato)
    {
        QMap<QWidget*, int> volte;
        const QString d = SimboliLocale::Correnti().decimale;
        const QStringList valori{QStringLiteral("1"), QStringLiteral("0") + d + QStringLiteral("5"), QStringLiteral("50")};
        for (int dati = 0; dati < 10; ++dati) {
            Risposte.assign(8, DialogoAttivita::IdSi);
            const bool preso = Ok(pagina);
            Risposte.clear();
            if (preso)
                return true;
            QWidget* campo = QApplication::focusWidget();
            if (!casella || campo == casella)
                return false;
            const int volta = campo ? volte[campo]++ : 0;
            dato = true;
            if (auto* c = qobject_cast<QLineEdit*>(campo); c && !c->isReadOnly() && volta < valori.size()) {
                QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(c, valori.at(volta));
                QTest::keyClick(c, Qt::Key_Tab);
            } else if (auto* l = qobject_cast<QComboBox*>(campo); l && l->count() > 0 && volta < l->count()) {
                Risposte.assign(8, DialogoAttivita::IdSi);
                tastiera::Scegli(l, volta);
                Risposte.clear();
            } else {
                break;
            }
            QApplication::processEvents();
            if (!casella || VerificatoreCampi::NonValido(casella))
                return false;
        }
        return std::nullopt;
    }

    struct Esito {
        int provate = 0;      // box x mode x value typed
        int rifiutate = 0;    // by the page, on Tab or OK
        int nominate = 0;     // by F9
        int nonDigitabili = 0; // longer than the box, or a minus sign it does not take
        std::vector<std::string> nonRaggiunte;
        // For each box and value (as the box holds it): the modes that
        // refused or named it, and those that calculated it.
        struct Modi {
            QStringList fermato;
            QStringList calcolato;
        };
        std::map<std::string, Modi> perCasella;
    };

    // The absurd values typed into the box in the mode, one at a time, each
    // from the project as saved.
    void Prova(frmMain& f, const shell_test::PaginaPercorsa& p, const ModoPagina& m, const QString& chiave,
               const QString& modo, Esito& esito)
    {
        for (const double valore : {9876543.0, -507.37}) {
            PaginaInput* pagina = InModo(f, p, m);
            CasellaNumerica* trovata = pagina ? Trova(pagina, chiave) : nullptr;
            const std::string dove = p.nome.toStdString() + " / " + chiave.toStdString() + " (" + modo.toStdString() + ")";
            if (!trovata) {
                esito.nonRaggiunte.push_back(dove + ": la casella non c'è più");
                return;
            }
            const QPointer<CasellaNumerica> casella = trovata;
            const QString prima = casella->text();
            const QString digitato = mGlobal::TestoNumeroLocale(valore);
            ++esito.provate;
            Scrivi(casella, digitato);
            if (!casella)
                return;
            // A box shorter than the value, or one that takes no minus
            // sign, does not let it be typed.
            const std::optional<double> letto = mGlobalFunctions::LeggiNumeroUtente(casella->text().trimmed());
            if (VerificatoreCampi::NonValido(casella) || !letto || (*letto < 0.0) != (valore < 0.0)
                || std::fabs(*letto) < 500.0) {
                if (VerificatoreCampi::NonValido(casella)) {
                    ++esito.rifiutate;
                    if (letto)
                        esito.perCasella[Voce(p, chiave, *letto)].fermato << modo;
                } else {
                    ++esito.nonDigitabili;
                }
                Scrivi(casella, prima);
                if (!casella || VerificatoreCampi::NonValido(casella) || casella->text() != prima)
                    Rimetti(*pagina);
                continue;
            }
            // A mode F9 stops in for something else tells nothing more.
            const QString chiaveModo = p.nome + u'/' + modo;
            if (bloccati_.count(chiaveModo)) {
                esito.nonRaggiunte.push_back(dove + " " + digitato.toStdString() + ": F9 si ferma per altro in questo modo");
                Scrivi(casella, prima);
                if (!casella || VerificatoreCampi::NonValido(casella) || casella->text() != prima)
                    Rimetti(*pagina);
                continue;
            }
            bool dato = false;
            const std::optional<bool> preso = OkDando(*pagina, casella, dato);
            if (!preso || !*preso) {
                if (preso) {
                    ++esito.rifiutate;
                    esito.perCasella[Voce(p, chiave, *letto)].fermato << modo;
                } else
                    esito.nonRaggiunte.push_back(dove + " " + digitato.toStdString() + ": l'OK della pagina chiede altro");
                Rimetti(*pagina);
                Ricarica(f);
                continue;
            }
            const QStringList righe = F9(f);
            // Named as shown (the value the box holds), or in six figures.
            const QStringList interruzioni = righe.filter(QStringLiteral("Controllo/Calcolo interrotto"));
            bool nominato = false;
            for (const QString& forma : {QString::number(*letto, 'g', 6).replace(u'.', u','),
                                         QString::number(*letto, 'f', 2).replace(u'.', u',').remove(QStringLiteral(",00"))})
                nominato = nominato || !interruzioni.filter(forma).isEmpty();
            if (nominato) {
                ++esito.nominate;
                esito.perCasella[Voce(p, chiave, *letto)].fermato << modo;
            }
            else if (righe.filter(QStringLiteral("Controllo/Calcolo OK")).isEmpty()) {
                esito.nonRaggiunte.push_back(dove + " " + digitato.toStdString() + ": F9 si ferma per altro: "
                                             + righe.join(QStringLiteral(" | ")).left(200).toStdString());
                bloccati_.insert(chiaveModo);
            } else {
                esito.perCasella[Voce(p, chiave, *letto)].calcolato << modo;
            }
            // The project as saved: in its own mode, with nothing else given,
            // the box's own text typed back and confirmed; else read again.
            PaginaInput* dopo = m.empty() && !dato ? Mostra(f, p) : nullptr;
            CasellaNumerica* rimessa = dopo ? Trova(dopo, chiave) : nullptr;
            if (rimessa) {
                Scrivi(rimessa, prima);
                if (!OkDando(*dopo, rimessa, dato).value_or(false) || dato)
                    Ricarica(f);
            } else {
                Ricarica(f);
            }
        }
    }

    static std::string Voce(const shell_test::PaginaPercorsa& p, const QString& chiave, double valore)
    {
        return p.nome.toStdString() + " / " + chiave.toStdString() + ": "
               + mGlobal::TestoNumeroLocale(valore).toStdString();
    }

    int caricamenti_ = 0;
    QString inModo_; // the page and mode in view, the project as read
    std::set<QString> bloccati_; // page / mode where F9 stops for another reason
};

} // namespace

TEST_F(ValoriAssurdi, OgniCasellaInOgniModoRifiutaONomina)
{
    frmMain& f = Apri();
    ASSERT_FALSE(HasFatalFailure());
    {
        const QStringList righe = F9(f);
        ASSERT_TRUE(righe.filter(QStringLiteral("interrotto")).isEmpty()) << righe.join(u'\n').toStdString();
        Ricarica(f);
    }
    Esito esito;
    int pagine = 0, modi = 0;
    const std::vector<shell_test::PaginaPercorsa> registro = shell_test::PagineDaPercorrere(DiIngresso, kEscluse);
    EXPECT_TRUE(shell_test::EscluseDelRegistro(DiIngresso, kEscluse, "ValoriAssurdi"));
    std::set<QString> provate; // page / box / boxes of the mode
    for (const shell_test::PaginaPercorsa& p : registro) {
        SCOPED_TRACE(shell_test::TracciaPagina(p, "ValoriAssurdi"));
        PaginaInput* pagina = Mostra(f, p);
        if (!pagina) {
            ADD_FAILURE() << "the page did not open";
            continue;
        }
        ++pagine;
        // The modes: the project's, then each entry of each list, and within
        // an entry each entry of a list it shows.
        std::vector<ModoPagina> daProvare{ModoPagina{}};
        const std::set<int> base = ListeAttive(f, *pagina);
        for (const int l : base) {
            const std::vector<QPointer<QComboBox>> liste = ListeDellaPagina(f, *pagina);
            for (int i = 0; liste[std::size_t(l)] && i < liste[std::size_t(l)]->count(); ++i)
                daProvare.push_back({{l, i}});
        }
        for (std::size_t k = 0; k < daProvare.size(); ++k) {
            const ModoPagina m = daProvare[k];
            pagina = InModo(f, p, m);
            if (!pagina)
                continue;
            const QString modo = NomeModo(f, *pagina, m);
            if (m.size() == 1) {
                std::set<int> viste = base;
                for (const auto& passo : m)
                    viste.insert(passo.first);
                const std::vector<QPointer<QComboBox>> liste = ListeDellaPagina(f, *pagina);
                for (const int l : ListeAttive(f, *pagina))
                    if (!viste.count(l))
                        for (int i = 0; i < liste[std::size_t(l)]->count(); ++i) {
                            ModoPagina dentro = m;
                            dentro.emplace_back(l, i);
                            daProvare.push_back(dentro);
                        }
            }
            const QString impronta = Impronta(pagina);
            QStringList chiavi;
            for (const QPointer<CasellaNumerica>& c : Caselle(pagina))
                if (c && !provate.count(p.nome + u'/' + Chiave(pagina, c) + u'/' + impronta))
                    chiavi << Chiave(pagina, c);
            if (chiavi.isEmpty()) {
                Rimetti(*pagina);
                continue;
            }
            ++modi;
            for (const QString& chiave : chiavi) {
                provate.insert(p.nome + u'/' + chiave + u'/' + impronta);
                Prova(f, p, m, chiave, modo, esito);
            }
            if ((pagina = Mostra(f, p)))
                Rimetti(*pagina);
        }
    }
    // A value the page refuses (or F9 names) in a mode is one the page's
    // range holds no building with: every other mode that reads the box
    // refuses or names it too. One no mode stops lies in the range the page
    // gives the box (up to 9 999 999 for most): told, not failed.
    int calcolate = 0, accettateOvunque = 0;
    const bool mostra = qEnvironmentVariableIsSet("BRX_MOSTRA_CASELLE");
    for (const auto& [voce, modi] : esito.perCasella) {
        if (mostra)
            std::printf("[ValoriAssurdi] %s: fermato in %s; calcolato in %s\n", voce.c_str(),
                        modi.fermato.join(QStringLiteral("; ")).toUtf8().constData(),
                        modi.calcolato.join(QStringLiteral("; ")).toUtf8().constData());
        if (modi.calcolato.isEmpty())
            continue;
        ++calcolate;
        if (modi.fermato.isEmpty()) {
            ++accettateOvunque;
            std::printf("[ValoriAssurdi] nell'intervallo della pagina in ogni modo: %s\n", voce.c_str());
            continue;
        }
        ADD_FAILURE() << voce << " is refused or named in " << modi.fermato.join(QStringLiteral("; ")).toStdString()
                      << ", but calculated in " << modi.calcolato.join(QStringLiteral("; ")).toStdString();
    }
    std::printf("[ValoriAssurdi] pagine %d di %zu del registro, modi %d, caselle x modi %zu, valori digitati %d: "
                "rifiutati dalla pagina %d, nominati da F9 %d, non digitabili %d, non raggiunti %zu; caselle e valori "
                "%zu, calcolati in qualche modo %d (nell'intervallo della pagina in ogni modo %d); progetti caricati %d\n",
                pagine, registro.size(), modi, provate.size(), esito.provate, esito.rifiutate, esito.nominate,
                esito.nonDigitabili, esito.nonRaggiunte.size(), esito.perCasella.size(), calcolate, accettateOvunque,
                caricamenti_);
    EXPECT_EQ(pagine, int(registro.size()));
    for (const std::string& c : esito.nonRaggiunte)
        std::printf("[ValoriAssurdi] non raggiunta: %s\n", c.c_str());
    EXPECT_GT(esito.rifiutate, 100);
}
