// Helpers of the window tests that walk the pages' choices and compare the
// saved file before and after.
#pragma once

#include "aiuti_shell.h"

#include "app/simboli_locale.h"
#include "shell/ui/frm_main.h"
#include "tests/tastiera.h"
#include "xml/xml_node.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace shell_test {

// Every value of a saved file, "path = text" (Appiattisci).
inline QMap<QString, QString> ValoriDelFile(const QString& file)
{
    QMap<QString, QString> righe;
    const XmlNode doc = XmlNode::NuovoDocumento();
    if (doc.LoadXmlFile(file))
        Appiattisci(doc, QString(), righe);
    return righe;
}

// What a choice asks for (a value, another choice) given as a user gives it,
// in the field (or grid cell) the refusal leaves the caret in: a 1 typed, and where that is
// refused again 0,5 (an emissivity), then 50 (a temperature); the first entry
// of a list, the next one where that is refused again. Then the command again,
// until the project is saved or nothing more can be given.
inline void DaiCioCheLaPaginaChiede(frmMain& f, int comando)
{
    QMap<QWidget*, int> volte;
    for (int dati = 0; dati < 12 && f.ProgettoAperto().ProgettoModificato; ++dati) {
        QWidget* campo = QApplication::focusWidget();
        const int volta = campo ? volte[campo]++ : 0;
        const QString d = SimboliLocale::Correnti().decimale;
        const QStringList valori{QStringLiteral("1"), QStringLiteral("0") + d + QStringLiteral("5"), QStringLiteral("50")};
        auto* griglia = qobject_cast<QAbstractItemView*>(campo);
        if (auto* casella = qobject_cast<QLineEdit*>(campo); casella && !casella->isReadOnly()) {
            if (volta >= valori.size())
                break;
            QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(casella, valori.at(volta));
        } else if (griglia && griglia->currentIndex().isValid()) {
            // A grid's cell: its first key opens the editor over the cell's
            // text, Enter confirms it.
            if (volta >= valori.size())
                break;
            QTest::keyClicks(griglia, valori.at(volta).left(1));
            QWidget* editor = QApplication::focusWidget();
            if (!editor || editor == griglia || !griglia->isAncestorOf(editor))
                break;
            // A number is typed; a cell with a list of its own is left as it was.
            auto* testo = qobject_cast<QLineEdit*>(editor);
            if (!testo) {
                QTest::keyClick(editor, Qt::Key_Escape);
                break;
            }
            QTest::keyClicks(testo, valori.at(volta).mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
        } else if (auto* lista = qobject_cast<QComboBox*>(campo); lista && lista->count() > 0) {
            if (volta >= lista->count())
                break;
            tastiera::Scegli(lista, volta == 0 ? 0 : (lista->currentIndex() + 1) % lista->count());
        } else {
            break;
        }
        f.EseguiComando(comando);
    }
}

// A window of the project whose glass is calculated from its pane (the
// calculated figures of the window stored with it), as the program saves
// one: Strutture progetto then shows a window's choices with values to lose.
inline void ConFinestraDiProgetto(const QString& percorso)
{
    const XmlNode progetto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(progetto.LoadXmlFile(percorso));
    XmlNode strutture = progetto.GetChildWithTag(QStringLiteral("Strutture"));
    if (!strutture)
        strutture = progetto.NewChild(QStringLiteral("Strutture"));
    const XmlNode finestra = strutture.NewChild(QStringLiteral("Struttura"));
    ASSERT_TRUE(finestra.LoadXml(QStringLiteral(R"(<Struttura id="FV1" Tipo_Di_Componente="Trasparente">
  <Descrizione>Finestra con vetro calcolato</Descrizione>
  <Tipo_Di_Componente><Codice>2</Codice><Descrizione>Trasparente</Descrizione></Tipo_Di_Componente>
  <Dati_Componente>
    <Tipo_Serramento><Codice>1</Codice><Descrizione>Finestra singola</Descrizione></Tipo_Serramento>
    <Origine_Dei_Dati><Codice>1</Codice><Descrizione>Procedura analitica (UNI EN ISO 10077-1:2007)</Descrizione></Origine_Dei_Dati>
    <Giacitura><Codice>1</Codice><Descrizione>VE=Verticale esterno</Descrizione></Giacitura>
    <Rsi>0.13</Rsi>
    <Rse>0.04</Rse>
    <Serramento>
      <Origine_Dimensioni><Codice>1</Codice><Descrizione>Inserimento manuale</Descrizione></Origine_Dimensioni>
      <Ag>1.2</Ag>
      <Af>0.4</Af>
      <Ap>0</Ap>
      <Numero_Lastre>1</Numero_Lastre>
      <Lg>4.4</Lg>
      <Telaio>
        <Origine_Dei_Dati><Codice>1</Codice><Descrizione>UNI EN ISO 10077-1:2007 Appendice D</Descrizione></Origine_Dei_Dati>
        <Tipo_Telaio><Codice>1</Codice><Descrizione>Legno duro (densità 700 Kg/m³)</Descrizione></Tipo_Telaio>
        <Coefficiente_d>70</Coefficiente_d>
        <Trasmittanza_Termica>2.122</Trasmittanza_Termica>
      </Telaio>
      <Pannelli>
        <Origine_Dei_Dati><Codice>1</Codice><Descrizione>Inserimento manuale</Descrizione></Origine_Dei_Dati>
        <Trasmittanza_Termica></Trasmittanza_Termica>
      </Pannelli>
      <Vetro>
        <Origine_Dei_Dati><Codice>1</Codice><Descrizione>UNI EN ISO 10077-1:2007  paragrafo 5.2</Descrizione></Origine_Dei_Dati>
        <Vetro_1>
          <Codice></Codice>
          <ConduttivitaCalcolo>1</ConduttivitaCalcolo>
          <Emissivita_Superficie_Esterna>0.837</Emissivita_Superficie_Esterna>
          <Spessore>4</Spessore>
          <Tipo_Gas></Tipo_Gas>
        </Vetro_1>
        <Trasmittanza_Termica>5.747</Trasmittanza_Termica>
      </Vetro>
    </Serramento>
    <Resistenza_Termica_Aggiuntiva><Tapparelle_Presenti>False</Tapparelle_Presenti></Resistenza_Termica_Aggiuntiva>
    <Apporti_Solari>
      <Emissivita_Superficie_Esterna>0.837</Emissivita_Superficie_Esterna>
      <Origine_Dei_Dati><Codice>2</Codice><Descrizione>Inserimento manuale</Descrizione></Origine_Dei_Dati>
      <Ggl>0.85</Ggl>
    </Apporti_Solari>
    <Output>
      <Serramento><Ag>1.2</Ag><Af>0.4</Af><Ap>0</Ap><Lg>4.4</Lg><Kg>5.747</Kg><Kf>2.122</Kf><Kp></Kp><Kl></Kl><Kw>4.841</Kw></Serramento>
      <Resistenza>0.207</Resistenza>
      <Trasmittanza_Termica>4.841</Trasmittanza_Termica>
      <Resistenza_Termica_Aggiuntiva></Resistenza_Termica_Aggiuntiva>
      <Trasmittanza_Totale>4.841</Trasmittanza_Totale>
    </Output>
  </Dati_Componente>
</Struttura>)")));
    ASSERT_TRUE(progetto.SaveXml(percorso));
}

// The project's first transparent element with its Uw typed (origin
// "Inserimento manuale"), as a user leaves one: its origin's other entries
// have a typed value to drop.
inline void ConTrasparenteDigitato(const QString& percorso)
{
    const XmlNode progetto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(progetto.LoadXmlFile(percorso));
    std::function<XmlNode(const XmlNode&)> trova = [&](const XmlNode& n) -> XmlNode {
        for (XmlNode f = n.FirstChild(); f; f = f.NextSibling()) {
            if (f.GetTag() == QLatin1String("Trasparente"))
                return f;
            if (XmlNode t = trova(f))
                return t;
        }
        return XmlNode();
    };
    const XmlNode trasparente = trova(progetto);
    ASSERT_TRUE(trasparente);
    XmlNode origine = trasparente.GetChildWithTag(QStringLiteral("Origine_Dei_Dati"));
    if (!origine)
        origine = trasparente.NewChild(QStringLiteral("Origine_Dei_Dati"));
    origine.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("2"));
    origine.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Inserimento manuale"));
    // Typed, it points at no component of the project.
    trasparente.UpdateChildContent(QStringLiteral("Codice_Struttura"), QString());
    ASSERT_TRUE(progetto.SaveXml(percorso));
}

} // namespace shell_test
