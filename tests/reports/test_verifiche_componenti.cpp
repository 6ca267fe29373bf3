// The law checks of a project component under each procedure: the position
// it is checked as ("Verifica come"), and the same verdict in the components
// editor's check grid, in the results the calculation stores and in the
// components document.

#include "components/calcolo_componente.h"
#include "components/verifiche_legge.h"
#include "engine/indices/verifica_limiti.h"
#include "reports/report_data_interni.h"

#include "app/messaggi.h"
#include "app/simboli_locale.h"
#include "xml/xml_node.h"

#include <gtest/gtest.h>

namespace {

using brx::report::report_data::Valori;
using brx::report::report_data::ValoriComponente;

XmlNode Tabelle()
{
    XmlNode d = XmlNode::NuovoDocumento();
    EXPECT_TRUE(d.LoadXmlFile(QStringLiteral(BRX_DATA_DIR "/db/verifiche.xml")));
    return d;
}

// The first child with that tag whose attribute holds that value.
XmlNode Figlio(const XmlNode& padre, const char* tag, const char* attributo, const QString& valore)
{
    for (XmlNode f = padre.FirstChild(); f; f = f.NextSibling())
        if (f.GetTag() == QLatin1String(tag) && f.GetAttrValue(QString::fromLatin1(attributo)) == valore)
            return f;
    return {};
}

double Numero(const QString& testo)
{
    return testo.toDouble();
}

// The transmittance limit the installed tables give for a set, year, kind,
// position and climatic zone, read here without the program's look-up.
std::optional<double> LimiteDalleTabelle(const XmlNode& tabelle, const QString& set, const QString& anno,
                                         const QString& tipo, const QString& giacitura, const char* zona)
{
    const XmlNode tt = tabelle.GetRoot().GetChildWithTag(QStringLiteral("Limiti")).GetChildWithTag(QStringLiteral("Trasmittanza_Termica"));
    const XmlNode a = Figlio(Figlio(tt, "Limite", "id_proc", set), "Anno", "id", anno);
    for (XmlNode c = a.FirstChild(); c; c = c.NextSibling())
        if (c.GetAttrValue(QStringLiteral("Tipo")) == tipo && c.GetAttrValue(QStringLiteral("Giacitura")) == giacitura)
            return Numero(c.GetChildWithTag(QStringLiteral("Zona_Climatica")).GetAttrValue(QString::fromLatin1(zona)));
    return std::nullopt;
}

// The summer threshold of a procedure in the installed tables; 0 without one.
float SogliaEstiva(const XmlNode& tabelle, const QString& procedura)
{
    const XmlNode r = tabelle.GetRoot().GetChildWithTag(QStringLiteral("Limiti")).GetChildWithTag(QStringLiteral("Raffrescamento"));
    const XmlNode p = Figlio(r, "Procedura", "id_proc", procedura);
    return p ? static_cast<float>(Numero(p.GetChildContent(QStringLiteral("Irradianza")))) : 0.0f;
}

struct Procedura
{
    const char* nome;
    const char* codice;   // the energy procedure
    const char* set;      // the transmittance limit set and its year
    const char* anno;
};

struct Posizione
{
    const char* nome;
    const char* tipo;     // the kind the limits are listed under
    int giacitura;        // place in the list of positions (0 VE ... 7 PT)
    float u;
};

// A project component as its editor stores it, with the checks ticked and
// the position for them left empty.
XmlNode Componente(const Posizione& p)
{
    XmlNode d = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    XmlNode s = d.GetRoot().NewChild(QStringLiteral("Struttura"));
    s.AddAttribute(QStringLiteral("id"), QStringLiteral("C1"));
    XmlNode dati = s.NewChild(QStringLiteral("Dati_Componente"));
    const bool opaco = QLatin1String(p.tipo) == QLatin1String("Opaco");
    const bool finestra = QLatin1String(p.tipo) == QLatin1String("Trasparente");
    if (finestra) {
        XmlNode t = dati.NewChild(QStringLiteral("Tipo_Serramento"));
        t.NewChild(QStringLiteral("Codice"), QStringLiteral("1"));
        t.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Finestra singola"));
    }
    XmlNode g = dati.NewChild(QStringLiteral("Giacitura"));
    g.NewChild(QStringLiteral("Codice"), QString::number(p.giacitura + 1));
    XmlNode v = dati.NewChild(QStringLiteral("Verifiche"));
    v.NewChild(QStringLiteral("Giacitura"), QString());
    v.NewChild(QStringLiteral("Trasmittanza_Termica"), QStringLiteral("True"));
    v.NewChild(QStringLiteral("Massa"), opaco ? QStringLiteral("True") : QStringLiteral("False"));
    v.NewChild(QStringLiteral("Sfasamento"), opaco ? QStringLiteral("True") : QStringLiteral("False"));
    XmlNode out = dati.NewChild(QStringLiteral("Output"));
    out.NewChild(QStringLiteral("Trasmittanza_Termica"), QString::number(p.u, 'f', 3));
    if (finestra) {
        out.NewChild(QStringLiteral("Serramento")).NewChild(QStringLiteral("Kw"), QString::number(p.u, 'f', 3));
        out.NewChild(QStringLiteral("Trasmittanza_Totale"), QString::number(p.u, 'f', 3));
    }
    if (opaco) {
        for (const char* tag : {"Verifica_Massa", "Verifica_Trasmittanza_Periodica"})
            out.NewChild(QString::fromLatin1(tag));
    }
    return s;
}

} // namespace

// Under each procedure every position gets its "Verifica come" from the
// limit tables, and the editor's grid, the stored results and the printed
// component give one verdict: the transmittance against the table's limit
// (read here from the installed file), the summer checks required only where
// the procedure sets a limit for the position.
TEST(VerificheComponenti, OgniPosizioneVerificataAlloStessoModoInOgniProcedura)
{
    const XmlNode tabelle = Tabelle();
    const Procedura procedure[] = {
        {"nazionale", "1", "1", "2010"},
        {"Lombardia", "2", "2", "DGR VIII/8745"},
        {"Emilia-Romagna", "3", "1", "2010"},
        {"Piemonte", "4", "1", "2010"},
    };
    const Posizione posizioni[] = {
        {"parete", "Opaco", 0, 0.30f},
        {"parete verso locali interni", "Opaco", 3, 0.45f},
        {"copertura", "Opaco", 1, 0.25f},
        {"solaio su esterno", "Opaco", 2, 0.50f},
        {"pavimento su terreno (opaco)", "Opaco", 7, 0.28f},
        {"pavimento", "Pavimento", 7, 0.40f},
        {"finestra", "Trasparente", 0, 1.60f},
    };
    for (const Procedura& pr : procedure) {
        mAllineamentoStrutture::TabelleVerifiche t;
        t.Limiti = {tabelle, QString::fromLatin1(pr.set), QString::fromUtf8(pr.anno), false};
        t.CodiceProcedura = QString::fromLatin1(pr.codice);
        t.IrradianzaLimite = SogliaEstiva(tabelle, t.CodiceProcedura);
        XmlNode clima = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        clima.GetRoot().NewChild(QStringLiteral("Zona_Climatica"), QStringLiteral("E"));
        clima.GetRoot().NewChild(QStringLiteral("Massima_insolazione")).AddAttribute(QStringLiteral("Valore"), QStringLiteral("312.5"));
        t.ValoriClimatici = clima.GetRoot();
        RegistroMessaggi messaggi;
        t.Messaggi = &messaggi;
        const bool sogliaSuperata = t.IrradianzaLimite > 0.0f && 312.5f > t.IrradianzaLimite;

        for (const Posizione& po : posizioni) {
            SCOPED_TRACE(std::string(pr.nome) + ", " + po.nome);
            const QString tipo = QString::fromLatin1(po.tipo);
            const bool opaco = tipo == QLatin1String("Opaco");
            // "Verifica come": one the tables hold for the kind.
            const QString come = mVerificaLimiti::GiacituraVerificheAutomatica(t.Limiti, tipo, po.giacitura);
            ASSERT_FALSE(come.isEmpty());
            const std::optional<double> limite = LimiteDalleTabelle(tabelle, t.Limiti.ProceduraLimitiU, t.Limiti.AnnoLimitiU,
                                                                    tipo, come, "E");
            ASSERT_TRUE(limite.has_value()) << come.toStdString();
            const QString atteso = static_cast<double>(po.u) <= *limite + 1e-6 ? QStringLiteral("Positiva")
                                                                               : QStringLiteral("Negativa");

            // The editor's grid.
            mCalcoloComponente::IngressoVerifiche in;
            in.Tipo = tipo;
            in.Giacitura = come;
            in.Trasmittanza = true;
            in.Massa = in.Periodica = opaco;
            in.TipoSerramento = 0;
            in.U = po.u;
            in.Ug = po.u;
            in.UgNota = false;
            in.M = 250.0f;
            in.Y = 0.10f;
            const mCalcoloComponente::EsitoVerifiche editor = mCalcoloComponente::EseguiVerificheLegge(t, in);
            ASSERT_TRUE(editor.Riuscito);
            EXPECT_EQ(editor.Griglia.Valori[1], atteso);

            // The calculation, on the component stored without a position.
            const XmlNode s = Componente(po);
            bool ok = false;
            if (opaco)
                ok = mAllineamentoStrutture::VerificheLeggeOpaco(t, s, QStringLiteral("C1"), tipo, {1, po.u, 250.0f, 0.10f});
            else if (tipo == QLatin1String("Trasparente"))
                ok = mAllineamentoStrutture::VerificheLeggeSerramento(t, s, QStringLiteral("C1"), tipo, po.u, 1);
            else
                ok = mAllineamentoStrutture::VerificaLeggePavimento(t, s, QStringLiteral("C1"), tipo, po.u);
            ASSERT_TRUE(ok) << messaggi.Testi(TipoMessaggio::Errore).join(u'\n').toStdString();
            const XmlNode out = s.GetChildWithTag(QStringLiteral("Dati_Componente")).GetChildWithTag(QStringLiteral("Output"));
            EXPECT_EQ(out.GetChildWithTag(QStringLiteral("Verifica_Trasmittanza")).GetChildContent(QStringLiteral("Verifica")), atteso);

            // The components document.
            Valori v;
            ValoriComponente(s, v);
            EXPECT_EQ(v.Valore(QStringLiteral("VERIFICA_LIMITI_COME")), come);
            EXPECT_EQ(v.Valore(QStringLiteral("VERIFICA_TRASMITTANZA_TERMICA")), atteso);
            if (!opaco)
                continue;
            // The summer requirement: where the procedure sets a mass or a
            // periodic limit for the position, and the site is above its
            // threshold.
            const XmlNode estiva = Figlio(tabelle.GetRoot().GetChildWithTag(QStringLiteral("Limiti")).GetChildWithTag(QStringLiteral("Raffrescamento")),
                                          "Procedura", "id_proc", t.CodiceProcedura);
            const bool conLimite = Figlio(estiva.GetChildWithTag(QStringLiteral("Massa_Superficiale")), "Componente", "Giacitura", come)
                                   || Figlio(estiva.GetChildWithTag(QStringLiteral("Trasmittanza_Periodica")), "Componente", "Giacitura", come);
            const QString richiesta = sogliaSuperata && conLimite ? QStringLiteral("Si") : QStringLiteral("No");
            EXPECT_EQ(editor.Griglia.Valori[5], richiesta);
            EXPECT_EQ(out.GetChildWithTag(QStringLiteral("Verifica_Irradianza")).GetChildContent(QStringLiteral("Verifica_Richiesta")),
                      richiesta);
            EXPECT_EQ(v.Valore(QStringLiteral("VERIFICA_RICHIESTA_DA_IRRADIANZA")), richiesta);
            // A summer check not required is compared with nothing.
            for (const auto& [verifica, confronto, riga] :
                 {std::tuple{"Verifica_Massa", "VALORE_CONFRONTO_MASSA_SUPERFICIALE", 9},
                  std::tuple{"Verifica_Trasmittanza_Periodica", "VALORE_CONFRONTO_TRASMITTANZA_TERMICA_PERIODICA", 7}}) {
                const QString esito = out.GetChildWithTag(QString::fromLatin1(verifica)).GetChildContent(QStringLiteral("Verifica"));
                EXPECT_EQ(editor.Griglia.Valori[static_cast<std::size_t>(riga)], esito) << verifica;
                if (esito == QLatin1String("Non richiesta"))
                    EXPECT_EQ(v.Valore(QString::fromLatin1(confronto)), QString()) << confronto;
                else
                    EXPECT_FALSE(v.Valore(QString::fromLatin1(confronto)).isEmpty()) << confronto;
            }
        }
    }
}
