// A box the user empties stays empty through the file: every number box of
// every input page of the table is given a value and emptied with the keys.
// One the page's check takes empty is saved with Ctrl+S, and the project
// opened again shows it empty, the file holding no 0 in its place; one the
// check refuses empty is named by it, and by F9 when a file holds it empty
// (or 0, where the check refuses 0 too). A 0 the check takes is a value:
// it comes back as 0. One window and one project walk every page, with each
// page's boxes typed into and saved together.

#include "aiuti_impianto.h"
#include "aiuti_progetto_completo.h"
#include "aiuti_scelte.h"
#include "caselle_percorse.h"
#include "pagine_percorse.h"

#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/procedura.h"
#include "app/numeri.h"
#include "document/sezioni/sezioni_comuni.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_general.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/pagina_input.h"
#include "input/ui/verificatore_campi.h"
#include "shell/pagine.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "tests/tastiera.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

namespace {

using shell_test::Caselle;
using shell_test::Didascalia;
using shell_test::DiIngresso;
using shell_test::LeggiFile;
using shell_test::Scrivi;

const auto& kEscluse = shell_test::kEscluseDiIngresso;

const std::string kDove = "VuotiSalvati (tests/shell/test_vuoti_salvati.cpp)";

// A box of a page, by its place among the page's boxes and its name.
struct CasellaSvuotata
{
    QString pagina;
    int comando = 0;
    std::size_t posto = 0;
    QString nome;
    // The file's lines that took the value typed into it.
    QStringList righe;
    QString didascalia;
};

std::string Traccia(const CasellaSvuotata& c)
{
    return c.pagina.toStdString() + " / " + c.nome.toStdString() + " \"" + c.didascalia.toStdString() + "\" #"
           + std::to_string(c.posto) + " ("
           + c.righe.join(u',').toStdString() + ")";
}

// "path = text" of every element and attribute of a file, paths as
// shell_test::Appiattisci writes them.
QMap<QString, QString> Righe(const QByteArray& contenuto, const QString& percorso)
{
    QMap<QString, QString> righe;
    shell_test::ScriviFile(percorso, contenuto);
    const XmlNode doc = XmlNode::NuovoDocumento();
    if (doc.LoadXmlFile(percorso))
        shell_test::Appiattisci(doc, QString(), righe);
    return righe;
}

// The text at a path of Appiattisci set to `testo`: false when the path
// names nothing.
bool ImpostaRiga(const XmlNode& doc, const QString& percorso, const QString& testo)
{
    XmlNode nodo = doc;
    for (const QString& passo : percorso.split(u'/', Qt::SkipEmptyParts)) {
        if (passo.startsWith(u'@'))
            return nodo.AddOrUpdateAttribute(passo.mid(1), testo);
        const qsizetype parentesi = passo.indexOf(u'[');
        const QString tag = passo.left(parentesi);
        const QString chiave = passo.mid(parentesi + 1).chopped(1);
        int n = 0;
        XmlNode trovato;
        for (XmlNode f = nodo.FirstChild(); f && !trovato; f = f.NextSibling()) {
            if (f.GetTag() != tag)
                continue;
            ++n;
            if (chiave.startsWith(QLatin1String("@id=")) ? f.GetAttrValue(QStringLiteral("id")) == chiave.mid(4)
                                                        : chiave.toInt() == n)
                trovato = f;
        }
        if (!trovato)
            return false;
        nodo = trovato;
    }
    nodo.SetContent(testo);
    return true;
}

// A box's text that shows the value 0 ("0", "0,00"), not an empty box.
bool MostraZero(const QString& testo)
{
    return !testo.trimmed().isEmpty() && mGlobalFunctions::LeggiNumeroLocale(QStringView(testo)) == 0.0;
}

// A refusal of the page's check among the messages (a required or invalid
// value, whichever field it names); a warning is none.
bool Rifiuto(frmMain& f)
{
    const QString messaggi = QString::fromStdString(shell_test::Messaggi(f));
    for (const qint32 codice : {1, 2})
        if (messaggi.contains(mGlobalFunctions::TestoMessaggioStandard(codice), Qt::CaseInsensitive))
            return true;
    return false;
}

// A box the check refuses empty, with where the file holds it.
struct CasellaObbligatoria
{
    CasellaSvuotata casella;
    QString didascalia;
    // What the file holds in its place: empty, or the 0 of an earlier
    // version's file (a box whose check refuses 0 as well).
    QString nelFile;
};

class VuotiSalvati : public shell_test::AmbienteShell
{
protected:
    // The list pages whose first element, as the project holds it, the
    // page refuses whatever is chosen and typed at its prompts.
    std::set<QString> nonConfermate_;

    QString Percorso() const { return Documenti() + QStringLiteral("/Vuoti.xml"); }

    // The project with a whole plant, its general pages filled, saved by
    // the program: the file is its own.
    frmMain& Apri()
    {
        shell_test::CopiaProgettoCompleto(Percorso());
        shell_test::AggiungiImpiantoCompleto(Percorso());
        shell_test::ConTrasparenteDigitato(Percorso());
        ConApportiGlobali(Percorso());
        frmMain& f = Riavvia();
        f.showNormal();
        f.resize(1400, 900);
        ApriFile(f);
        Attiva(f);
        shell_test::CompilaPagineGenerali(f);
        ScelteRichiesteDegliElenchi(f);
        f.EseguiComando(50003);
        return f;
    }

    // The project's gains, the user's own (their origin) given by their
    // total alone, with the global gain per m² that total comes from: the
    // page works the total out of the gains per m², and takes the element.
    static void ConApportiGlobali(const QString& percorso)
    {
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(percorso));
        std::function<void(const XmlNode&)> visita = [&](const XmlNode& n) {
            for (XmlNode e = n.FirstChild(); e; e = e.NextSibling()) {
                if (e.GetTag() != QLatin1String("Apporto")) {
                    visita(e);
                    continue;
                }
                const double af = e.GetChildContent(QStringLiteral("Superficie_Utile_Di_Pavimento")).toDouble();
                const double unita = e.GetChildContent(QStringLiteral("Numero_Unita")).toDouble();
                const double phi = e.GetChildContent(QStringLiteral("Apporti_Interni")).toDouble();
                if (af > 0.0 && unita > 0.0 && phi > 0.0
                    && e.GetChildContent(QStringLiteral("Apporti_Globali")).trimmed().isEmpty())
                    e.UpdateChildContent(QStringLiteral("Apporti_Globali"), QString::number(phi / (af * unita)));
            }
        };
        visita(doc);
        ASSERT_TRUE(doc.SaveXml(percorso));
    }

    // The first element of each list page, as its panel shows it, confirmed
    // with the page's OK. Where the page refuses it with the caret on a
    // choice (the project's gains have no origin nor use, its walls no origin
    // for the U they hold), the next entry of that choice is taken with the
    // keyboard and OK pressed again, as a user tries them: every list page
    // can then be saved.
    void ScelteRichiesteDegliElenchi(frmMain& f)
    {
        for (const shell_test::PaginaPercorsa& p : shell_test::PagineDaPercorrere(DiIngresso, kEscluse)) {
            PaginaInput* pagina = Mostra(f, p);
            if (!pagina || pagina->findChildren<GestoreElenco*>().isEmpty())
                continue;
            std::map<QWidget*, int> provate;
            for (;;) {
                f.MSG().ClearReportlist();
                Conferma(*pagina);
                QWidget* campo = QApplication::focusWidget();
                if (!campo || !pagina->isAncestorOf(campo) || shell_test::Messaggi(f).empty())
                    break;
                if (auto* lista = qobject_cast<ComboScelta*>(campo); lista && ++provate[lista] <= lista->count()) {
                    const int prima = lista->currentIndex();
                    QTest::keyClick(lista, Qt::Key_Down);
                    if (lista->currentIndex() == prima)
                        lista->setCurrentIndex((prima + 1) % lista->count());
                } else if (auto* casella = qobject_cast<CasellaNumerica*>(campo); casella && provate[casella] < 4) {
                    static constexpr double kProve[] = {1.0, 0.5, 10.0, 100.0};
                    Scrivi(casella, mGlobal::TestoNumeroLocale(kProve[provate[casella]++]));
                } else if (auto* testo = qobject_cast<QLineEdit*>(campo);
                           testo && !casella && testo->text().trimmed().isEmpty() && provate[testo]++ == 0) {
                    QTest::keyClicks(testo, QStringLiteral("Elemento"));
                    QTest::keyClick(testo, Qt::Key_Tab);
                } else {
                    break;
                }
                QApplication::processEvents();
            }
            // One the page still refuses (an unheated room needs its
            // partitions' grid) is given back as stored and left out.
            if (!shell_test::Messaggi(f).empty()) {
                if (QPushButton* ripristina = pagina->crnPulsanti() ? pagina->crnPulsanti()->btnRipristina : nullptr)
                    QTest::mouseClick(ripristina, Qt::LeftButton);
                QApplication::processEvents();
                nonConfermate_.insert(p.nome);
            }
        }
    }

    // The project opened from its file, every element of the lists shown
    // whatever season it counts in.
    void ApriFile(frmMain& f) const
    {
        f.EseguiComando(35003, Percorso());
        f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
    }

    static void Attiva(frmMain& f)
    {
        if (f.isActiveWindow())
            return;
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
    }

    // The project opened again from its file, and each box of the list, on
    // its page, handed to the check with the text it shows.
    void RiapertoOgniCasella(frmMain& f, const std::vector<CasellaSvuotata>& elenco,
                             const std::function<void(const QString&)>& controlla) const
    {
        ApriFile(f);
        ASSERT_EQ(f.ProgettoAperto().PercorsoProgetto, Percorso());
        for (const shell_test::PaginaPercorsa& p : shell_test::PagineDaPercorrere(DiIngresso, kEscluse)) {
            SCOPED_TRACE(shell_test::TracciaPagina(p, kDove));
            std::vector<const CasellaSvuotata*> dellaPagina;
            for (const CasellaSvuotata& c : elenco)
                if (c.pagina == p.nome)
                    dellaPagina.push_back(&c);
            if (dellaPagina.empty())
                continue;
            PaginaInput* pagina = Mostra(f, p);
            ASSERT_TRUE(pagina);
            const std::vector<QPointer<CasellaNumerica>> caselle = Caselle(pagina);
            for (const CasellaSvuotata* c : dellaPagina) {
                SCOPED_TRACE(Traccia(*c));
                ASSERT_LT(c->posto, caselle.size());
                ASSERT_EQ(caselle[c->posto]->objectName(), c->nome);
                controlla(caselle[c->posto]->text());
            }
        }
    }

    // The page brought forward by its ribbon button; on a list page whose
    // panel shows no element, its first row clicked, for the panel's boxes.
    static PaginaInput* Mostra(frmMain& f, const shell_test::PaginaPercorsa& p)
    {
        Attiva(f);
        if (QAction* a = f.Ribbon().Azione(p.comando); a && a->isEnabled())
            a->trigger();
        QApplication::processEvents();
        auto* pagina = qobject_cast<PaginaInput*>(f.FormCreata(p.nome));
        if (!pagina || !pagina->isVisible())
            return nullptr;
        shell_test::ApriPrimoElemento(*pagina);
        return pagina;
    }

    // The page's OK, where it has one: what its check refuses stands marked.
    static void Conferma(PaginaInput& pagina)
    {
        QPushButton* ok = pagina.crnPulsanti() ? pagina.crnPulsanti()->btnSalva : nullptr;
        if (ok && ok->isVisible() && ok->isEnabled())
            QTest::mouseClick(ok, Qt::LeftButton);
        QApplication::processEvents();
    }

    static void Salva(frmMain& f)
    {
        Attiva(f);
        QWidget* fuoco = QApplication::focusWidget();
        QTest::keyClick(fuoco ? fuoco : static_cast<QWidget*>(&f), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
    }

    // A value of its own typed into each box (the first of a few kinds the
    // box takes: decimals, a fraction, whole numbers), then saved: the lines
    // of the file that took each, by their value (or that value in thousandths
    // or hundredths, as millimetres and percentages are stored).
    std::vector<QStringList> ValoriDigitati(frmMain& f, PaginaInput& pagina,
                                            const std::vector<QPointer<CasellaNumerica>>& caselle)
    {
        std::vector<QStringList> righe(caselle.size());
        std::vector<double> digitati(caselle.size(), 0.0);
        std::vector<QString> valori(caselle.size());
        Salva(f);
        const QMap<QString, QString> prima = Righe(LeggiFile(Percorso()), Percorso() + QStringLiteral(".a.xml"));
        for (std::size_t i = 0; i < caselle.size(); ++i) {
            CasellaNumerica* c = caselle[i];
            if (!c || !c->isVisible() || !c->isEnabled())
                continue;
            valori[i] = c->text();
            const double n = double(i);
            for (const double prova : {13.7 + 0.01 * n, 1.37 + 0.01 * n, 0.37 + 0.01 * n, 37.0 + n, 137.0 + n}) {
                Scrivi(c, mGlobal::TestoNumeroLocale(prova));
                if (c && !VerificatoreCampi::NonValido(c) && c->text() == mGlobal::TestoNumeroLocale(prova)) {
                    digitati[i] = prova;
                    break;
                }
            }
            if (c && digitati[i] == 0.0)
                Scrivi(c, valori[i]);
        }
        Conferma(pagina);
        for (const QPointer<CasellaNumerica>& c : caselle)
            if (c && VerificatoreCampi::NonValido(c)) {
                // The values together refused: each box has its own back.
                for (std::size_t i = 0; i < caselle.size(); ++i)
                    if (caselle[i] && digitati[i] != 0.0)
                        Scrivi(caselle[i], valori[i]);
                Conferma(pagina);
                // A choice a value emptied (the terminals, when the height
                // changes their table) is the stored one again.
                if (QPushButton* ripristina = pagina.crnPulsanti() ? pagina.crnPulsanti()->btnRipristina : nullptr;
                    ripristina && ripristina->isVisible() && ripristina->isEnabled())
                    QTest::mouseClick(ripristina, Qt::LeftButton);
                QApplication::processEvents();
                return righe;
            }
        Salva(f);
        const QMap<QString, QString> dopo = Righe(LeggiFile(Percorso()), Percorso() + QStringLiteral(".b.xml"));
        for (auto r = dopo.cbegin(); r != dopo.cend(); ++r) {
            const std::optional<double> v = Sezioni::NumeroLeggibile(r.value().trimmed());
            if (!v || prima.value(r.key()) == r.value())
                continue;
            for (std::size_t i = 0; i < caselle.size(); ++i)
                for (const double scala : {1.0, 0.001, 0.01})
                    if (digitati[i] != 0.0 && std::abs(*v - digitati[i] * scala) < 1e-4 * digitati[i] * scala
                        && !righe[i].contains(r.key()))
                        righe[i] << r.key();
        }
        return righe;
    }

    // A value typed into each box of the pages walked (all, or those
    // `percorsa` takes), then each emptied as a user does: one the page's
    // check refuses empty is named by it and given its value back; the
    // others stay empty through Ctrl+S and the project opened again, and the
    // lines of the file that took the value typed hold nothing, never 0.
    void SvuotaOgniCasella(frmMain& f, const std::function<bool(const QString&)>& percorsa = {})
    {
        const QByteArray prima = LeggiFile(Percorso());
        std::vector<CasellaSvuotata> vuote;
        std::vector<CasellaObbligatoria> obbligatorie;
        int rifiutate = 0;
        for (const shell_test::PaginaPercorsa& p : shell_test::PagineDaPercorrere(DiIngresso, kEscluse)) {
            SCOPED_TRACE(shell_test::TracciaPagina(p, kDove));
            if (nonConfermate_.count(p.nome) || (percorsa && !percorsa(p.nome)))
                continue;
            PaginaInput* pagina = Mostra(f, p);
            if (!pagina)
                continue;
            const std::vector<QPointer<CasellaNumerica>> caselle = Caselle(pagina);
            // A value typed into each box, then each emptied.
            const std::vector<QStringList> righe = ValoriDigitati(f, *pagina, caselle);
            for (std::size_t i = 0; i < caselle.size(); ++i) {
                CasellaNumerica* c = caselle[i];
                if (!c || !c->isVisible() || !c->isEnabled())
                    continue;
                const CasellaSvuotata casella{p.nome, p.comando, i, c->objectName(), righe[i], Didascalia(pagina, c)};
                SCOPED_TRACE(Traccia(casella));
                // A box the check refuses empty gets back what it held.
                const QString valore = c->text();
                f.MSG().ClearReportlist();
                Scrivi(c, QString());
                if (!VerificatoreCampi::NonValido(c))
                    Conferma(*pagina);
                if (!c)
                    continue;
                // Refused on another field: the box stays empty only with others
                // filled (one gain per m² of three at least, else the use is
                // named for the gains it leaves to type). Its value back.
                if (!VerificatoreCampi::NonValido(c) && Rifiuto(f)) {
                    Scrivi(c, valore);
                    f.MSG().ClearReportlist();
                    Conferma(*pagina);
                    ASSERT_TRUE(shell_test::Messaggi(f).empty()) << "its value back is refused: " << shell_test::Messaggi(f);
                    continue;
                }
                if (VerificatoreCampi::NonValido(c)) {
                    ++rifiutate;
                    const QString didascalia = Didascalia(pagina, c);
                    EXPECT_FALSE(didascalia.isEmpty()) << "the check refuses the box without naming it";
                    if (!didascalia.isEmpty())
                        EXPECT_NE(QString::fromStdString(shell_test::Messaggi(f)).indexOf(didascalia), -1)
                            << "\"" << didascalia.toStdString() << "\" not named: " << shell_test::Messaggi(f);
                    // Whether it refuses 0 as well.
                    Scrivi(c, QStringLiteral("0"));
                    if (!VerificatoreCampi::NonValido(c))
                        Conferma(*pagina);
                    const bool rifiutaZero = c && VerificatoreCampi::NonValido(c);
                    if (!c)
                        continue;
                    Scrivi(c, valore);
                    Conferma(*pagina);
                    ASSERT_FALSE(VerificatoreCampi::NonValido(c)) << "its value back is refused: " << shell_test::Messaggi(f);
                    if (casella.righe.isEmpty())
                        continue;
                    // The page's first such box found in the file held empty;
                    // every one that refuses 0 held 0.
                    if (std::none_of(obbligatorie.begin(), obbligatorie.end(),
                                     [&p](const CasellaObbligatoria& o) { return o.casella.pagina == p.nome && o.nelFile.isEmpty(); }))
                        obbligatorie.push_back({casella, didascalia, QString()});
                    if (rifiutaZero)
                        obbligatorie.push_back({casella, didascalia, QStringLiteral("0")});
                    continue;
                }
                EXPECT_EQ(c->text(), QString()) << "the page filled the emptied box";
                if (c->text().isEmpty())
                    vuote.push_back(casella);
            }
            // A choice a value given back left empty (the terminals, whose table
            // the room's height sets) is the stored one again, for the next page.
            f.MSG().ClearReportlist();
            Conferma(*pagina);
            if (!shell_test::Messaggi(f).empty())
                for (GestoreElenco* g : pagina->findChildren<GestoreElenco*>())
                    g->Ripristina();
            QApplication::processEvents();
        }
        // The whole walk meets both kinds.
        if (!percorsa) {
            EXPECT_GT(rifiutate, 0);
            ASSERT_FALSE(vuote.empty());
        }

        Salva(f);
        const QByteArray dopo = LeggiFile(Percorso());
        ASSERT_NE(dopo, prima) << "Ctrl+S wrote nothing: " << shell_test::Messaggi(f);
        ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);

        // Each emptied box's lines of the file hold nothing, never 0.
        {
            const QMap<QString, QString> righe = Righe(dopo, Percorso() + QStringLiteral(".b.xml"));
            int trovate = 0;
            for (const CasellaSvuotata& c : vuote)
                for (const QString& riga : c.righe) {
                    ++trovate;
                    EXPECT_EQ(righe.value(riga).trimmed(), QString()) << Traccia(c) << ": " << riga.toStdString();
                }
            EXPECT_TRUE(trovate > 0 || percorsa);
        }

        // The project opened again: each box emptied shows empty.
        RiapertoOgniCasella(f, vuote, [](const QString& testo) { EXPECT_EQ(testo, QString()); });

        // A file holding empty what each page's first box the check refuses
        // empty held (as the program's own save wrote it), and one holding 0
        // in each box whose check refuses 0 as well (as earlier versions wrote
        // an empty one): opened, the box shows empty and F9 names it,
        // calculating nothing.
        if (!percorsa) {
            ASSERT_FALSE(obbligatorie.empty());
            EXPECT_TRUE(std::any_of(obbligatorie.begin(), obbligatorie.end(),
                                    [](const CasellaObbligatoria& o) { return !o.nelFile.isEmpty(); }));
        }
        if (qEnvironmentVariableIsSet("BRX_MOSTRA_CASELLE")) {
            std::string elenco;
            for (const CasellaObbligatoria& o : obbligatorie)
                elenco += "\n  " + Traccia(o.casella) + " = \"" + o.nelFile.toStdString() + "\"";
            ADD_FAILURE() << "required boxes tried:" << elenco;
        }
        for (const CasellaObbligatoria& o : obbligatorie) {
            SCOPED_TRACE(Traccia(o.casella) + " \"" + o.didascalia.toStdString() + "\" in "
                         + o.casella.righe.join(u',').toStdString() + " = \"" + o.nelFile.toStdString() + "\"");
            shell_test::ScriviFile(Percorso(), prima);
            {
                const XmlNode doc = XmlNode::NuovoDocumento();
                ASSERT_TRUE(doc.LoadXmlFile(Percorso()));
                int svuotate = 0;
                for (const QString& riga : o.casella.righe)
                    svuotate += ImpostaRiga(doc, riga, o.nelFile) ? 1 : 0;
                // Lines the program writes again from other values (the
                // climate's series) are not the box's own.
                if (svuotate == 0)
                    continue;
                ASSERT_TRUE(doc.SaveXml(Percorso()));
            }
            {
                // The box F9 refused before holds no command of this test.
                const QScopedValueRollback<bool> senzaRegola(PaginaInput::RegolaSospesa, true);
                f.ProgettoAperto().ProgettoModificato = false;
                ApriFile(f);
            }
            ASSERT_EQ(f.ProgettoAperto().PercorsoProgetto, Percorso());
            // A reader that gives an empty element its default (as older files
            // have it) shows that value: nothing is missing then.
            const shell_test::PaginaPercorsa pagina{o.casella.pagina, o.casella.comando};
            PaginaInput* mostrata = Mostra(f, pagina);
            ASSERT_TRUE(mostrata);
            const std::vector<QPointer<CasellaNumerica>> caselle = Caselle(mostrata);
            ASSERT_LT(o.casella.posto, caselle.size());
            ASSERT_EQ(caselle[o.casella.posto]->objectName(), o.casella.nome);
            // A 0 the check refuses shows empty, or 0 that F9 then names.
            const QString mostrato = caselle[o.casella.posto]->text();
            if (!mostrato.isEmpty() && !(!o.nelFile.isEmpty() && MostraZero(mostrato)))
                continue;
            // A box required only with others (one gain of three) that the
            // page's check takes as the file now holds them: nothing is missing.
            bool presa = false;
            for (VerificatoreCampi* v : mostrata->findChildren<VerificatoreCampi*>())
                if (v->CampiConRegola().contains(caselle[o.casella.posto].data())) {
                    // ValidateField tells a refusal.
                    presa = !v->ValidateField(caselle[o.casella.posto], true);
                    v->RitiraTutti();
                }
            if (presa)
                continue;
            f.MSG().ClearReportlist();
            f.Ribbon().Azione(50008)->trigger();
            QApplication::processEvents();
            const QString messaggi = QString::fromStdString(shell_test::Messaggi(f));
            EXPECT_FALSE(messaggi.contains(QStringLiteral("Controllo/Calcolo OK"))) << messaggi.toStdString();
            // Named by its caption (the unit left out), or by the element of the
            // file that holds it as the reader names it, in any letter case.
            const QString nome = o.didascalia.section(QStringLiteral(" ["), 0, 0).trimmed();
            const QString elemento =
                o.casella.righe.constFirst().section(u'/', -1).section(u'[', 0, 0).replace(u'_', u' ');
            EXPECT_TRUE(messaggi.contains(nome, Qt::CaseInsensitive) || messaggi.contains(elemento, Qt::CaseInsensitive))
                << messaggi.toStdString();
        }
    }
};

} // namespace

// Every number box of every input page typed into, then emptied as a user
// does. One the page's check refuses empty is named by it and given its value
// back; the others stay empty through Ctrl+S and the project opened again,
// and the lines of the file that took the value typed hold nothing, never 0.
TEST_F(VuotiSalvati, OgniCasellaSvuotataRestaVuotaORifiutata)
{
    ASSERT_TRUE(shell_test::EscluseDelRegistro(DiIngresso, kEscluse, kDove));
    frmMain& f = Apri();
    SvuotaOgniCasella(f);
}

// Every number box of every input page given 0 as a user types it, one at
// a time, each confirmed with the page's OK: one the page's checks take is
// a value of the user's, which Ctrl+S writes and the project opened again
// shows as 0, never as an emptied box. One the checks refuse gets its value
// back.
TEST_F(VuotiSalvati, OgniZeroAccettatoTornaZero)
{
    ASSERT_TRUE(shell_test::EscluseDelRegistro(DiIngresso, kEscluse, kDove));
    frmMain& f = Apri();
    std::vector<CasellaSvuotata> zeri;
    int rifiutati = 0;
    for (const shell_test::PaginaPercorsa& p : shell_test::PagineDaPercorrere(DiIngresso, kEscluse)) {
        SCOPED_TRACE(shell_test::TracciaPagina(p, kDove));
        if (nonConfermate_.count(p.nome))
            continue;
        PaginaInput* pagina = Mostra(f, p);
        if (!pagina)
            continue;
        const std::vector<QPointer<CasellaNumerica>> caselle = Caselle(pagina);
        std::vector<CasellaSvuotata> dellaPagina;
        for (std::size_t i = 0; i < caselle.size(); ++i) {
            CasellaNumerica* c = caselle[i];
            if (!c || !c->isVisible() || !c->isEnabled())
                continue;
            const QString valore = c->text();
            f.MSG().ClearReportlist();
            Scrivi(c, QStringLiteral("0"));
            if (!VerificatoreCampi::NonValido(c))
                Conferma(*pagina);
            if (!c)
                continue;
            // Refused on this box, on another, or on a field the page names
            // for it (the gains per m² all 0: the use).
            bool rifiutato = Rifiuto(f);
            for (const QPointer<CasellaNumerica>& altra : caselle)
                rifiutato = rifiutato || (altra && VerificatoreCampi::NonValido(altra));
            if (rifiutato) {
                ++rifiutati;
                Scrivi(c, valore);
                Conferma(*pagina);
                continue;
            }
            // A box the page fills from the others (a total, a calculated
            // value) shows what it works out, not what was typed.
            if (MostraZero(c->text()))
                dellaPagina.push_back({p.nome, p.comando, i, c->objectName(), {}, Didascalia(pagina, c)});
        }
        // A 0 typed later may have changed one typed before (a flow worked
        // out of a volume): the boxes that still show it.
        for (const CasellaSvuotata& z : dellaPagina)
            if (z.posto < caselle.size() && caselle[z.posto] && MostraZero(caselle[z.posto]->text()))
                zeri.push_back(z);
    }
    EXPECT_GT(rifiutati, 0);
    ASSERT_FALSE(zeri.empty());

    Salva(f);
    ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
    RiapertoOgniCasella(f, zeri, [](const QString& testo) {
        EXPECT_TRUE(MostraZero(testo)) << "shows \"" << testo.toStdString() << "\"";
    });
}

// The general page under the Emilia-Romagna procedure, for a building that is
// no dwelling, as a user sets it: the procedure, the building's kind and a
// use whose EPacs limit may go without units (schools) chosen with the keys,
// the units typed, OK. The boxes these choices bring into sight, the EPacs
// units among them, are walked as every box is.
TEST_F(VuotiSalvati, CaselleCheLaProceduraMostraSvuotate)
{
    frmMain& f = Apri();
    f.TD().ImpostaRisponditore([this](const DomandaDialogo& d) {
        Domande.push_back(d);
        for (const auto& pulsante : d.pulsanti)
            if (pulsante.first == ModuloC::IdOkCambioProcedura)
                return ModuloC::IdOkCambioProcedura;
        return DialogoAttivita::IdSi;
    });
    auto* generale = qobject_cast<frmGeneral*>(Mostra(f, {QString(mPagine::General), 101}));
    ASSERT_TRUE(generale);
    const int emilia = generale->cboProcedura->findData(3);
    ASSERT_GE(emilia, 0);
    tastiera::Scegli(generale->cboProcedura, emilia);
    tastiera::Scegli(generale->cboClassificazioneEdificio, 1);
    const int scuole = 12;
    ASSERT_EQ(generale->cboDestinazioneUsoEPacs->itemText(scuole), QStringLiteral("Scuole (E.7)"));
    tastiera::Scegli(generale->cboDestinazioneUsoEPacs, scuole);
    tastiera::Digita(generale->txtMoltiplicatoreEPacs, QStringLiteral("3"));
    Conferma(*generale);
    ASSERT_EQ(f.ProgettoAperto().Contesto().CodiceProcedura, QStringLiteral("3")) << shell_test::Messaggi(f);
    Salva(f);
    ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
    ASSERT_TRUE(generale->txtMoltiplicatoreEPacs->isVisible());
    SvuotaOgniCasella(f, [](const QString& pagina) { return pagina == QLatin1String(mPagine::General); });
}

// A new project's general page, its volume and surface boxes left as they
// open, empty: the project saved holds them empty, not 0, and opened again
// shows them empty. The page refuses them emptied on OK, so the walk of
// every box above never leaves one empty in the file.
TEST_F(VuotiSalvati, CaselleGeneraliMaiDigitateSalvateVuote)
{
    frmMain& f = Avvia();
    f.showNormal();
    f.resize(1400, 900);
    auto* generale = qobject_cast<frmGeneral*>(Mostra(f, {QString(mPagine::General), 101}));
    ASSERT_TRUE(generale);
    struct Caso
    {
        CasellaNumerica* casella;
        QStringList percorso;
    };
    const std::vector<Caso> casi{
        {generale->txtVolumeLordo, {QStringLiteral("Edificio"), QStringLiteral("Volume_Lordo")}},
        {generale->txtSuperficie,
         {QStringLiteral("Edificio"), QStringLiteral("Superficie_Disperdente"), QStringLiteral("Valore")}},
        {generale->txtSuperficieUtile,
         {QStringLiteral("Edificio"), QStringLiteral("Superficie_Utile"), QStringLiteral("Valore")}}};
    int vuote = 0;
    for (const Caso& k : casi)
        if (k.casella->isEnabled() && k.casella->text().isEmpty())
            ++vuote;
    // The volume at least opens empty and typable.
    ASSERT_TRUE(generale->txtVolumeLordo->isEnabled());
    ASSERT_TRUE(generale->txtVolumeLordo->text().isEmpty());
    const QString percorso = Documenti() + QStringLiteral("/Generale.xml");
    ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + QStringLiteral("/Generale"), percorso));
    const XmlNode doc = XmlNode::NuovoDocumento();
    ASSERT_TRUE(doc.LoadXmlFile(percorso));
    int controllate = 0;
    for (const Caso& k : casi) {
        if (!k.casella->isEnabled() || !k.casella->text().isEmpty())
            continue;
        SCOPED_TRACE(k.casella->objectName().toStdString() + " " + k.percorso.join(u'/').toStdString());
        XmlNode n = doc.SearchForTag(XmlNode(), k.percorso.front());
        for (qsizetype i = 1; n && i < k.percorso.size(); ++i)
            n = n.GetChildWithTag(k.percorso[i]);
        ASSERT_TRUE(n);
        EXPECT_EQ(n.GetContent().trimmed(), QString());
        ++controllate;
    }
    EXPECT_EQ(controllate, vuote);
    // Opened again: empty, with no word on the reading.
    frmMain& g = Riavvia();
    g.EseguiComando(35003, percorso);
    Attiva(g);
    auto* riaperta = qobject_cast<frmGeneral*>(Mostra(g, {QString(mPagine::General), 101}));
    ASSERT_TRUE(riaperta);
    EXPECT_EQ(riaperta->txtVolumeLordo->text(), QString());
    const std::string messaggi = shell_test::Messaggi(g);
    EXPECT_EQ(messaggi.find("Volume"), std::string::npos) << messaggi;
}
