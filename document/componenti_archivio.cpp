#include "document/componenti_archivio.h"

#include "app/numeri.h"
#include "xml/percorsi_xml.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

namespace ModuloC {

namespace {

// The value as the pattern "0.000" writes it, read back: the number is first taken to 15
// significant digits, then rounded to three decimals with halves away from zero, so 2.0005
// (stored as 2.000499999...) gives 2.001 like the written text would.
double TreDecimali(double valore)
{
    if (!std::isfinite(valore) || valore == 0.0)
        return 0.0;
    // d.dddddddddddddde+XX: 15 significant digits and the exponent, in any locale.
    const QString forma = QString::number(std::fabs(valore), 'e', 14);
    const qsizetype e = forma.indexOf(u'e');
    if (e != 16)
        return 0.0;
    QByteArray cifre = (forma.left(1) + forma.mid(2, 14)).toLatin1();
    const int esponente = forma.mid(e + 1).toInt();
    // Digits kept so that the last one stands for thousandths.
    const long long tenute = static_cast<long long>(esponente) + 4;
    QByteArray testo;
    if (tenute >= cifre.size()) {
        testo = cifre + 'e' + QByteArray::number(esponente - 14);
    } else if (tenute < 0) {
        return 0.0;
    } else {
        const bool suPerEccesso = cifre.at(tenute) >= '5';
        QByteArray intero = cifre.left(tenute);
        if (suPerEccesso) {
            qsizetype i = intero.size() - 1;
            while (i >= 0 && intero.at(i) == '9') {
                intero[i] = '0';
                --i;
            }
            if (i >= 0)
                intero[i] = char(intero.at(i) + 1);
            else
                intero.prepend('1');
        }
        if (intero.isEmpty())
            return 0.0;
        testo = intero + "e-3";
    }
    const double risultato = testo.toDouble();
    if (risultato == 0.0)
        return 0.0;
    return valore < 0.0 ? -risultato : risultato;
}

double Numero(const QString& testo)
{
    return mGlobalFunctions::LeggiNumero(QStringView(testo));
}

qint16 Intero(const QString& testo)
{
    return mGlobal::ArrotondaIntero16(Numero(testo));
}

// A stored list code (index + 1) back to the index; 0 or a missing code gives -1.
qint16 IndiceDaCodice(const QString& testo)
{
    return static_cast<qint16>(std::max(-32768, Intero(testo) - 1));
}

const QString kDati = QStringLiteral("Dati_Componente");
const QString kTrasmittanza = QStringLiteral("Trasmittanza_Termica");
const QString kCodice = QStringLiteral("Codice");

} // namespace

namespace {

QString TestoTrasmittanza(const XmlNode& componente, const QString& tipo)
{
    QString testo;
    if (tipo == u"Opaco" || tipo == u"Pavimento")
        testo = mCalcolo::LeggiContenuto(componente, kDati, QStringLiteral("Output"), kTrasmittanza);
    else if (tipo == u"Trasparente") {
        // The total with the closures once computed; before that (a window
        // typed by hand, never aligned) the U it stores: the window's, else
        // its frame's Uw. None of them is ever 0.
        const QString output = QStringLiteral("Output");
        for (const QString& t : {mCalcolo::LeggiContenuto(componente, kDati, output, QStringLiteral("Trasmittanza_Totale")),
                                 mCalcolo::LeggiContenuto(componente, kDati, output, kTrasmittanza),
                                 mCalcolo::LeggiContenuto(componente, kDati, output, QStringLiteral("Serramento"),
                                                          QStringLiteral("Kw"))})
            if (Numero(t) > 0.0) {
                testo = t;
                break;
            }
    }
    else if (tipo == u"Ponte termico")
        testo = mCalcolo::LeggiContenuto(componente, kDati, kTrasmittanza);
    else if (tipo == u"Cassonetto")
        testo = mCalcolo::LeggiContenuto(componente, kDati, kTrasmittanza, QStringLiteral("Valore"));
    return testo;
}

} // namespace

double TrasmittanzaComponente(const XmlNode& componente, const QString& tipo)
{
    return TreDecimali(Numero(TestoTrasmittanza(componente, tipo)));
}

std::optional<double> TrasmittanzaComponenteNota(const XmlNode& componente, const QString& tipo)
{
    const QString testo = TestoTrasmittanza(componente, tipo).trimmed();
    bool ok = false;
    QString punto = testo;
    punto.replace(u',', u'.');
    punto.toDouble(&ok);
    if (testo.isEmpty() || !ok)
        return std::nullopt;
    return TreDecimali(Numero(testo));
}

XmlNode TrovaStruttura(const XmlNode& documentoStrutture, const QString& codice)
{
    const QString id = codice.toUpper();
    if (id.trimmed().isEmpty())
        return XmlNode();
    const QString tag = QStringLiteral("Struttura");
    const QString attributo = QStringLiteral("id");
    // The search treats "*" as a wildcard; keep looking until the id is the code itself.
    XmlNode trovata = documentoStrutture.SearchForAttribute(XmlNode(), tag, attributo, id);
    while (trovata && trovata.GetAttrValue(attributo) != id)
        trovata = documentoStrutture.SearchForAttribute(trovata, tag, attributo, id);
    return trovata;
}

std::optional<ComponentePonteTermico> LeggiComponentePonteTermico(const XmlNode& documentoStrutture,
                                                                  const QString& codice)
{
    const XmlNode struttura = TrovaStruttura(documentoStrutture, codice);
    if (!struttura)
        return std::nullopt;
    if (Intero(mCalcolo::LeggiContenuto(struttura, QStringLiteral("Tipo_Di_Componente"), kCodice)) != 3)
        return std::nullopt;

    ComponentePonteTermico ponte;
    ponte.Descrizione = mCalcolo::LeggiContenuto(struttura, QStringLiteral("Descrizione"));
    ponte.OrigineDati = IndiceDaCodice(mCalcolo::LeggiContenuto(struttura, kDati, QStringLiteral("Origine_Dei_Dati"), kCodice));
    if (ponte.OrigineDati == 0) {
        ponte.TipoPonteTermico =
            IndiceDaCodice(mCalcolo::LeggiContenuto(struttura, kDati, QStringLiteral("Tipo_Di_Ponte_Termico"), kCodice));
        ponte.ImmaginePonteTermico = Intero(mCalcolo::LeggiContenuto(struttura, kDati, QStringLiteral("Immagine_Ponte_Termico")));
        ponte.DimensioniPonteTermico =
            IndiceDaCodice(mCalcolo::LeggiContenuto(struttura, kDati, QStringLiteral("Dimensioni_Ponte_Termico"), kCodice));
    }
    ponte.Trasmittanza = static_cast<float>(TreDecimali(Numero(mCalcolo::LeggiContenuto(struttura, kDati, kTrasmittanza))));
    return ponte;
}

} // namespace ModuloC
