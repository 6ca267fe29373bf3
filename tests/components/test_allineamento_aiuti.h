#pragma once
// The alignment fixture: a project with two zones, its components document,
// the two materials archives and the limit tables, loaded afresh for each test.

#include "components/allineamento.h"

#include "app/messaggi.h"
#include "app/numeri.h"
#include "xml/percorsi_xml.h"
#include "xml/xml_node.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace aiuti_allineamento {

inline XmlNode Carica(const char* nome)
{
    XmlNode doc = XmlNode::NuovoDocumento();
    EXPECT_TRUE(doc.LoadXmlFile(QStringLiteral(BRX_TEST_FIXTURES "/allineamento/") + QString::fromUtf8(nome))) << nome;
    return doc;
}

inline std::string s(const QString& q)
{
    return q.toStdString();
}

// The element reached by a path of tags ("A/B/C"), from a node.
inline XmlNode Nodo(const XmlNode& da, const QString& percorso)
{
    XmlNode n = da;
    for (const QString& tag : percorso.split(u'/'))
        n = n.GetChildWithTag(tag);
    return n;
}
inline QString Testo(const XmlNode& da, const QString& percorso)
{
    return Nodo(da, percorso).GetContent();
}

class Allineamento : public ::testing::Test
{
public:
    RegistroMessaggi messaggi;
    mAllineamentoStrutture::AmbienteAllineamento ambiente;
    XmlNode strutture;
    XmlNode progetto;
    XmlNode materiali;
    XmlNode materialiUtente;
    XmlNode zoneRicaricate;
    int ricariche = 0;

    void SetUp() override
    {
        messaggi.ClearReportlist();
        ricariche = 0;
        zoneRicaricate = XmlNode();
        ambiente = {};
        strutture = Carica("strutture.xml");
        progetto = Carica("progetto.xml");
        materiali = Carica("materiali.xml");
        materialiUtente = Carica("materiali_utente.xml");
        ambiente.StruttureProgetto = strutture;
        ambiente.Progetto = progetto;
        ambiente.Opzioni = XmlNode::NuovoDocumento(QStringLiteral("Opzioni"));
        ambiente.Archivi = {materiali, materialiUtente};
        ambiente.Verifiche.ValoriClimatici =
            mCalcolo::TrovaNodo(progetto, QStringLiteral("Dati_Climatici"), QStringLiteral("Valori"));
        ambiente.Verifiche.Limiti = {Carica("verifiche.xml"), QStringLiteral("1"), QStringLiteral("2010"), false};
        ambiente.Verifiche.CodiceProcedura = QStringLiteral("1");
        ambiente.Verifiche.IrradianzaLimite = 290.0f;
        ambiente.Messaggi = &messaggi;
        ambiente.Verifiche.Messaggi = &messaggi;
        ambiente.RicaricaZone = [this](const XmlNode& zone) {
            zoneRicaricate = zone;
            ++ricariche;
            return true;
        };
    }

    bool Esegui() { return mAllineamentoStrutture::EseguiAllineamento(ambiente); }
    // Runs and expects success, showing the messages otherwise.
    void EseguiBene()
    {
        ASSERT_TRUE(Esegui()) << s(messaggi.Testi().join(u'\n'));
    }

    XmlNode Componente(const QString& codice) const
    {
        return strutture.SearchForAttribute(XmlNode(), QStringLiteral("Struttura"), QStringLiteral("id"), codice);
    }
    XmlNode Dati(const QString& codice) const { return Componente(codice).GetChildWithTag(QStringLiteral("Dati_Componente")); }
    XmlNode Zona(const QString& id) const
    {
        return progetto.SearchForAttribute(XmlNode(), QStringLiteral("Zona"), QStringLiteral("id"), id);
    }
    // The n-th element (0-based, blank records included) of a zone's envelope list.
    XmlNode Elemento(const QString& zona, const QString& lista, int n) const
    {
        return Nodo(Zona(zona), QStringLiteral("Involucro/") + lista).GetChild(n);
    }
    // A layer of a component (1-based, as the editor numbers them).
    XmlNode Strato(const QString& codice, int n) const
    {
        return Nodo(Dati(codice), QStringLiteral("Layers")).GetChild(n - 1);
    }
    QStringList Errori() const { return messaggi.Testi(TipoMessaggio::Errore); }
};

} // namespace aiuti_allineamento
