// A number the page's own check refuses as 0 (a U, an area) is not known
// when a file holds 0 for it: the page shows it empty, never "0,000", so that
// its check and F9 name it. Every list page of the page table is opened on
// its first element from a project whose elements hold 0 in every number
// (as an older version wrote an unknown), and every box of its panel that
// shows 0 is handed to its check: none may be one the check refuses.

#include "aiuti_progetto_completo.h"
#include "aiuti_scelte.h"
#include "pagine_percorse.h"

#include "app/numeri.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/pagina_input.h"
#include "input/ui/verificatore_campi.h"
#include "shell/mappa_comandi.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/dialogo_attivita.h"

#include <QApplication>
#include <QScopedValueRollback>

#include <functional>
#include <set>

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
}
