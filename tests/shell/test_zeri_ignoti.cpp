// A number the page's own check refuses as 0 (a U, an area) is not known
// when a file holds 0 for it: the page shows it empty, never "0,000", so that
// its check and F9 name it. Every list page of the page table is opened on
// its first element from a project whose elements hold 0 in every number
// (as an older version wrote an unknown), and every box of its panel that
// shows 0 is handed to its check: none may be one the check refuses. The
// components editor is walked the same way over a component of every kind it
// offers, its window and floor editors included.

#include "aiuti_progetto_completo.h"
#include "aiuti_scelte.h"
#include "caselle_percorse.h"
#include "pagine_percorse.h"

#include "app/liste_strutture.h"
#include "app/numeri.h"
#include "components/campi_pavimento.h"
#include "components/elemento_struttura.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/celle_rifiutate.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/pagina_input.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/strutture/frm_stru_pavimenti.h"
#include "input/ui/verificatore_campi.h"
#include "shell/mappa_comandi.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/dialogo_attivita.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Every number of the elements of the zones' lists set to 0.
int AZero(const XmlNode& nodo, bool inElenco)
{
    int n = 0;
    for (XmlNode f = nodo.FirstChild(); f; f = f.NextSibling()) {
        if (!f.FirstChild()) {
            bool numero = false;
            const double x = f.GetContent().trimmed().toDouble(&numero);
            if (inElenco && numero && x != 0.0) {
                f.SetContent(QStringLiteral("0"));
                ++n;
            }
            continue;
        }
        n += AZero(f, inElenco || f.GetTag() == QLatin1String("Zona"));
    }
    return n;
}

// Every number under the components set to 0; the choices keep their codes
// (a kind, an origin or a position of 0 would be none of them).
int ComponentiAZero(const XmlNode& nodo)
{
    int n = 0;
    for (XmlNode f = nodo.FirstChild(); f; f = f.NextSibling()) {
        if (f.FirstChild()) {
            n += ComponentiAZero(f);
            continue;
        }
        bool numero = false;
        const double x = f.GetContent().trimmed().toDouble(&numero);
        if (f.GetTag() != QLatin1String("Codice") && numero && x != 0.0) {
            f.SetContent(QStringLiteral("0"));
            ++n;
        }
    }
    return n;
}

// A kind of component as the editor tells them apart: its kind, the special
// kind, the window kind, the floor type (-1 where it has none).
using TipoComponente = std::tuple<int, int, int, int>;

TipoComponente TipoDi(const ComponenteEditor& c)
{
    using namespace TipoStruttura;
    const bool speciale = c.TipoComponente == Speciale;
    return {c.TipoComponente, speciale ? c.TipoSpeciale : -1, c.TipoComponente == Trasparente ? c.TipoSerramento : -1,
            speciale && c.TipoSpeciale == Pavimento ? c.TipoPavimento : -1};
}

TipoComponente TipoDi(const XmlNode& struttura)
{
    ComponenteEditor c;
    ElementoMostrato m;
    mElementoStruttura::CaricaComponente(struttura, c, m, true, ArchiviMateriali{});
    return TipoDi(c);
}

// Every kind the project's components editor offers, from its lists.
std::vector<TipoComponente> TipiOfferti()
{
    using namespace TipoStruttura;
    std::vector<TipoComponente> tipi;
    for (int t = 0; t < mListeStrutture::TipiComponenteOfferti(true).size(); ++t) {
        if (t == Trasparente) {
            for (int s = 0; s < mListeStrutture::ListaTipiSerramento().size(); ++s)
                tipi.emplace_back(t, -1, s, -1);
        } else if (t == Speciale) {
            for (int s = 0; s < mListeStrutture::ListaTipiSpeciale().size(); ++s) {
                if (s != Pavimento)
                    tipi.emplace_back(t, s, -1, -1);
                else
                    for (int p = 0; p < mListeStrutture::ListaTipiPavimento().size(); ++p)
                        tipi.emplace_back(t, s, -1, p);
            }
        } else {
            tipi.emplace_back(t, -1, -1, -1);
        }
    }
    return tipi;
}

std::string NomeTipo(const TipoComponente& t)
{
    const auto voce = [](const QStringList& l, int i) { return i >= 0 && i < l.size() ? l.at(i) : QString(); };
    QString nome = voce(mListeStrutture::ListaTipiComponente(), std::get<0>(t));
    for (const QString& sotto : {voce(mListeStrutture::ListaTipiSpeciale(), std::get<1>(t)),
                                 voce(mListeStrutture::ListaTipiSerramento(), std::get<2>(t)),
                                 voce(mListeStrutture::ListaTipiPavimento(), std::get<3>(t))})
        if (!sotto.isEmpty())
            nome += QStringLiteral(" / ") + sotto;
    return nome.toStdString();
}

// The components of the suite's component files into the project: every
// component of the first, then those of a kind the project does not have
// yet; a floor type none of them has is a copy of the first floor set to it.
void ConComponentiDiOgniTipo(const XmlNode& progetto)
{
    XmlNode strutture = progetto.GetChildWithTag(QStringLiteral("Strutture"));
    if (!strutture)
        strutture = progetto.NewChild(QStringLiteral("Strutture"));
    std::set<TipoComponente> presenti;
    bool primo = true;
    for (const char* file : {"/../../components/fixtures/allineamento/strutture.xml",
                             "/../../input/fixtures/finestre_progetto.xml",
                             "/../../input/fixtures/strutture_progetto.xml"}) {
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(QStringLiteral(BRX_TEST_FIXTURES) + QString::fromLatin1(file))) << file;
        std::set<TipoComponente> nuovi;
        for (XmlNode s = doc.GetRoot().FirstChild(); s; s = s.NextSibling()) {
            if (!s.TagEquals(QStringLiteral("Struttura")))
                continue;
            // A special component names its kind in an attribute too, as this
            // version writes it.
            const QString speciale =
                s.GetChildWithTag(QStringLiteral("Tipo_Speciale")).GetChildContent(QStringLiteral("Descrizione"));
            if (!speciale.isEmpty())
                s.AddOrUpdateAttribute(QStringLiteral("Tipo_Di_Componente"), speciale);
            const TipoComponente t = TipoDi(s);
            if (!primo && presenti.count(t))
                continue;
            nuovi.insert(t);
            strutture.AddChildTree(s.Clone());
        }
        presenti.insert(nuovi.begin(), nuovi.end());
        primo = false;
    }
    XmlNode pavimento;
    for (XmlNode s = strutture.FirstChild(); s && !pavimento; s = s.NextSibling())
        if (std::get<3>(TipoDi(s)) >= 0)
            pavimento = s;
    ASSERT_TRUE(pavimento);
    for (const TipoComponente& t : TipiOfferti()) {
        if (std::get<3>(t) < 0 || presenti.count(t))
            continue;
        const XmlNode copia = pavimento.Clone();
        copia.UpdateAttribute(QStringLiteral("id"), QStringLiteral("PAVTIPO%1").arg(std::get<3>(t) + 1));
        const XmlNode tipo =
            copia.GetChildWithTag(QStringLiteral("Dati_Componente")).GetChildWithTag(QStringLiteral("Tipo_Pavimento"));
        tipo.UpdateChildContent(QStringLiteral("Codice"), QString::number(std::get<3>(t) + 1));
        tipo.UpdateChildContent(QStringLiteral("Descrizione"), mListeStrutture::ListaTipiPavimento().at(std::get<3>(t)));
        strutture.AddChildTree(copia);
        ASSERT_EQ(TipoDi(copia), t);
    }
}

// The first layer of the components' first wall made one of the user's own
// ("#" code: every figure typed in the grid), for the walk to meet the layer
// cells the user types into.
void ConStratoDellUtente(const XmlNode& progetto)
{
    for (XmlNode s = progetto.GetChildWithTag(QStringLiteral("Strutture")).FirstChild(); s; s = s.NextSibling()) {
        const XmlNode strato = s.GetChildWithTag(QStringLiteral("Dati_Componente"))
                                   .GetChildWithTag(QStringLiteral("Layers"))
                                   .GetChildWithTag(QStringLiteral("Layer"));
        if (!strato)
            continue;
        strato.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("#1"));
        strato.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Intonaco dell'utente"));
        for (const char* tag : {"ConduttivitaCalcolo", "Spessore", "Conduttanza", "Massa_Volumica", "Capacita_Termica",
                                "ResVapDry"})
            strato.UpdateChildContent(QString::fromLatin1(tag), QStringLiteral("1"));
        return;
    }
    FAIL() << "no component with layers";
}

// A copy of the first single window with its figures typed in the results
// grid (the glazed area and Uw its cells require), not computed.
void ConFinestraDigitata(const XmlNode& progetto)
{
    const XmlNode strutture = progetto.GetChildWithTag(QStringLiteral("Strutture"));
    for (XmlNode s = strutture.FirstChild(); s; s = s.NextSibling()) {
        if (std::get<2>(TipoDi(s)) != 0)
            continue;
        const XmlNode copia = s.Clone();
        copia.UpdateAttribute(QStringLiteral("id"), QStringLiteral("FDIGITATA"));
        const XmlNode dati = copia.GetChildWithTag(QStringLiteral("Dati_Componente"));
        XmlNode origine = dati.GetChildWithTag(QStringLiteral("Origine_Dei_Dati"));
        if (!origine)
            origine = dati.NewChild(QStringLiteral("Origine_Dei_Dati"));
        origine.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("2"));
        strutture.AddChildTree(copia);
        return;
    }
    FAIL() << "no single window among the components";
}

// Every box of the component shown that shows 0, handed to its own check:
// the editor's and its window editors' checks, and the floor editor's.
int ZeriAlleRegole(frmStrutture& s, frmMain& f, std::set<const QWidget*>& visti)
{
    const auto zero = [&](const QLineEdit* c) {
        const std::optional<double> v = mGlobalFunctions::LeggiNumeroUtente(c->text().trimmed());
        return c->isVisibleTo(&s) && !c->text().trimmed().isEmpty() && v && *v == 0.0 && visti.insert(c).second;
    };
    int zeri = 0;
    for (VerificatoreCampi* v : s.findChildren<VerificatoreCampi*>())
        for (QWidget* w : v->CampiConRegola()) {
            auto* c = qobject_cast<CasellaNumerica*>(w);
            if (!c || !zero(c))
                continue;
            ++zeri;
            // A check that refuses may write a default into the box: what it
            // showed is named.
            const std::string mostrato = c->text().toStdString();
            EXPECT_FALSE(v->ValidateField(c, true))
                << c->objectName().toStdString() << " \"" << v->DidascaliaDi(c).toStdString() << "\" shows \""
                << mostrato << "\", a 0 its check refuses: " << shell_test::Messaggi(f);
            v->RitiraTutti();
        }
    if (auto* p = qobject_cast<frmStruPavimentiEditor*>(s.frmStruPav))
        for (int i = 0; i < NumeroCampiNumericiPavimento; ++i) {
            QLineEdit* c = p->Casella(static_cast<CampoPavimento>(i));
            if (!zero(c))
                continue;
            ++zeri;
            EXPECT_FALSE(p->ValidateField(c)) << "floor box " << c->objectName().toStdString() << " shows \""
                                               << c->text().toStdString()
                                               << "\", a 0 its check refuses: " << shell_test::Messaggi(f);
        }
    return zeri;
}

// The cells of a grid that showed 0, handed to the grid's own check.
struct ZeriCelle
{
    int rifiutati = 0;   // each a failure
    int accettati = 0;
    std::set<std::tuple<const QAbstractItemView*, int, int>> viste;
};

std::string NomeGriglia(const QAbstractItemView* g)
{
    QString nome = g->objectName().isEmpty() ? QString::fromLatin1(g->metaObject()->className()) + QStringLiteral(" in ")
                                                   + g->parentWidget()->objectName()
                                             : g->objectName();
    if (const QString didascalia = CelleRifiutate::NomeGriglia(g); !didascalia.isEmpty())
        nome += QStringLiteral(" \"") + didascalia + QStringLiteral("\"");
    return nome.toStdString();
}

// Every cell of every grid shown under `radice` that the user can type into
// and that shows 0, handed to its grid's own check (RegolaCelle): a 0 the
// check refuses is one nobody typed and shows empty; a grid showing a 0 in
// such a cell tells its check, or the walk cannot judge it.
void ZeriAlleRegoleCelle(const QWidget& radice, frmMain& f, ZeriCelle& conto)
{
    for (QAbstractItemView* g : radice.findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* m = g->model();
        // A grid that opens no editor (a list, a results table) is not typed into.
        if (!m || qobject_cast<QHeaderView*>(g) || !g->isVisibleTo(&radice)
            || g->editTriggers() == QAbstractItemView::NoEditTriggers)
            continue;
        auto* tabella = qobject_cast<QTableView*>(g);
        const RegolaCelle* regola = RegolaCelle::Di(g);
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex cella = m->index(r, c);
                if (!RegolaCelle::Digitabile(cella) || (tabella && (tabella->isRowHidden(r) || tabella->isColumnHidden(c))))
                    continue;
                const QString testo = cella.data().toString().trimmed();
                const std::optional<double> v = mGlobalFunctions::LeggiNumeroUtente(testo);
                if (!v || *v != 0.0 || !conto.viste.emplace(g, r, c).second)
                    continue;
                if (!regola) {
                    ADD_FAILURE() << "grid " << NomeGriglia(g) << " shows \"" << testo.toStdString() << "\" at row "
                                  << r << ", column " << c << " and tells no check of its cells (RegolaCelle)";
                    continue;
                }
                if (regola->Accetta(r, c, testo)) {
                    ++conto.accettati;
                    continue;
                }
                ++conto.rifiutati;
                ADD_FAILURE() << "grid " << NomeGriglia(g) << ", row " << r << ", column " << c << " shows \""
                              << testo.toStdString() << "\", a 0 its check refuses: " << shell_test::Messaggi(f);
            }
    }
}

class ZeriIgnoti : public shell_test::AmbienteShell
{
};

} // namespace

TEST_F(ZeriIgnoti, UnoZeroCheLaPaginaRifiutaSiMostraVuoto)
{
    const QString percorso = Documenti() + QStringLiteral("/Zeri.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    ASSERT_FALSE(HasFatalFailure());
    shell_test::ConTrasparenteDigitato(percorso);
    ASSERT_FALSE(HasFatalFailure());
    {
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(percorso));
        ASSERT_GT(AZero(doc, false), 0);
        ASSERT_TRUE(doc.SaveXml(percorso));
    }
    frmMain& f = Avvia();
    f.TD().ImpostaRisponditore([](const DomandaDialogo&) { return DialogoAttivita::IdNo; });
    {
        const QScopedValueRollback<bool> senzaConferme(PaginaInput::RegolaSospesa, true);
        FileScelto = percorso;
        f.EseguiComando(50002);
        f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
    }
    int elenchi = 0, zeri = 0;
    std::set<QString> viste;
    for (const auto& p : mMappaComandi::PagineAreaLavoro()) {
        if (!viste.insert(p.form).second)
            continue;
        f.Area().Mostra(p.indirizzo);
        QApplication::processEvents();
        auto* pagina = qobject_cast<PaginaInput*>(f.Form(p.form));
        if (!pagina || pagina->findChildren<GestoreElenco*>().isEmpty())
            continue;
        shell_test::ApriPrimoElemento(*pagina);
        ++elenchi;
        SCOPED_TRACE(p.form.toStdString());
        for (VerificatoreCampi* v : pagina->findChildren<VerificatoreCampi*>())
            for (QWidget* w : v->CampiConRegola()) {
                auto* c = qobject_cast<CasellaNumerica*>(w);
                if (!c || !c->isVisibleTo(pagina) || c->text().trimmed().isEmpty()
                    || mGlobalFunctions::LeggiNumeroLocale(c->text()) != 0.0)
                    continue;
                ++zeri;
                EXPECT_FALSE(v->ValidateField(c, true))
                    << c->objectName().toStdString() << " \"" << v->DidascaliaDi(c).toStdString() << "\" shows \""
                    << c->text().toStdString() << "\", a 0 its check refuses: " << shell_test::Messaggi(f);
                v->RitiraTutti();
            }
    }
    EXPECT_GT(elenchi, 5);
    EXPECT_GT(zeri, 0);

    // The grids of every input page (a list page's on the element it shows);
    // what the boxes' checks above left refused holds no command here.
    const QScopedValueRollback<bool> senzaConferme(PaginaInput::RegolaSospesa, true);
    ZeriCelle celle;
    for (const shell_test::PaginaPercorsa& p :
         shell_test::PagineDaPercorrere(shell_test::DiIngresso, shell_test::kEscluseDiIngresso)) {
        SCOPED_TRACE(shell_test::TracciaPagina(p, "the walk of the stored zeros"));
        f.EseguiComando(p.comando);
        QApplication::processEvents();
        auto* pagina = qobject_cast<PaginaInput*>(f.Form(p.nome));
        if (!pagina)
            continue;
        shell_test::ApriPrimoElemento(*pagina);
        ZeriAlleRegoleCelle(*pagina, f, celle);
    }
    EXPECT_GT(celle.accettati, 0);
}

TEST_F(ZeriIgnoti, UnoZeroCheIlComponenteRifiutaSiMostraVuoto)
{
    const QString percorso = Documenti() + QStringLiteral("/ZeriComponenti.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    ASSERT_FALSE(HasFatalFailure());
    {
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(percorso));
        ConComponentiDiOgniTipo(doc);
        ASSERT_FALSE(HasFatalFailure());
        ConStratoDellUtente(doc);
        ASSERT_FALSE(HasFatalFailure());
        ConFinestraDigitata(doc);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_GT(ComponentiAZero(doc.GetChildWithTag(QStringLiteral("Strutture"))), 0);
        ASSERT_TRUE(doc.SaveXml(percorso));
    }
    frmMain& f = Avvia();
    f.TD().ImpostaRisponditore([](const DomandaDialogo&) { return DialogoAttivita::IdNo; });
    {
        const QScopedValueRollback<bool> senzaConferme(PaginaInput::RegolaSospesa, true);
        FileScelto = percorso;
        f.EseguiComando(50002);
    }
    const mPagine::DescrittorePagina* d = mPagine::Pagina(QString(mPagine::StruttureProgetto));
    ASSERT_TRUE(d && !d->comandi.empty());
    f.EseguiComando(d->comandi.front());
    QApplication::processEvents();
    auto* s = qobject_cast<frmStrutture*>(f.Form(QString(mPagine::StruttureProgetto)));
    ASSERT_NE(s, nullptr);

    std::set<TipoComponente> visti;
    int zeri = 0;
    ZeriCelle celle;
    for (int r = 0; r < s->RigheMostrate(); ++r) {
        const QString codice = s->CodiceRiga(r);
        SCOPED_TRACE(codice.toStdString());
        const QModelIndex cella = s->rptStrutture->model()->index(r, 0);
        s->rptStrutture->scrollTo(cella);
        QTest::mouseClick(s->rptStrutture->viewport(), Qt::LeftButton, {}, s->rptStrutture->visualRect(cella).center());
        QApplication::processEvents();
        ASSERT_EQ(s->RigaCorrente(), r) << shell_test::Messaggi(f);
        visti.insert(TipoDi(s->Componente()));
        // Every section opened and every window of the component shown, as
        // a user looks at them.
        for (SezioneComprimibile* z : s->findChildren<SezioneComprimibile*>())
            if (z->isVisibleTo(s) && z->Compressa())
                z->ImpostaCompressa(false);
        std::set<const QWidget*> caselle;
        celle.viste.clear();
        for (int i = 0; i < s->TabSerramenti->count(); ++i) {
            if (s->TabSerramenti->isVisibleTo(s) && !s->TabSerramenti->isTabVisible(i))
                continue;
            s->TabSerramenti->setCurrentIndex(i);
            QApplication::processEvents();
            zeri += ZeriAlleRegole(*s, f, caselle);
            ZeriAlleRegoleCelle(*s, f, celle);
        }
        // What the checks wrote back is dropped before the next row.
        if (s->ModificheNonSalvate()) {
            QPushButton* ripristina = s->crnPulsanti()->btnRipristina;
            QTest::mouseClick(ripristina, Qt::LeftButton, {}, ripristina->rect().center());
            QApplication::processEvents();
        }
    }
    for (const TipoComponente& t : TipiOfferti())
        EXPECT_TRUE(visti.count(t)) << "no component of the kind \"" << NomeTipo(t) << "\" in the walk";
    EXPECT_GT(zeri, 0);
    // The user's own layer's conductance, density, capacity and vapour
    // resistance: zeros their cells take (the panes' emissivity and
    // conductivity read a stored 0 as none).
    EXPECT_GT(celle.accettati, 0);
}
