// The Piemonte certificate page: its lists, key filters, field checks, the
// subjects' save and reload, and the export checked by the schema.

#include "supporto_input.h"
#include "tests/tastiera.h"

#include "certificates/convalida_xml.h"
#include "certificates/dati_sicee.h"
#include "document/pagine/pagina_piemonte.h"
#include "input/ui/attestati/frm_piemonte.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace input_test;

namespace {

// Literals here hold accents and signs such as "è" and "m³", so they are decoded as UTF-8 before
// they are compared with the page's texts.
QString S(const char* t) { return QString::fromUtf8(t); }

// Holds one page together with the context and subject name it is built on. Members are destroyed
// in reverse order, so the page goes before the context and the string it was given. Tests fill
// the widgets through it, save, and then look at the documents in the context and at the messages.
struct PaginaPiemonteProva {
    ContestoProva c;
    QString attestato;
    std::unique_ptr<frmPiemonte> pagina;
    int modifiche = 0;

    PaginaPiemonteProva()
    {
        // The field document has to be in place before Crea: the lists are already filled when a
        // test reads them straight after construction. A test that loads another one must call
        // Crea again.
        EXPECT_TRUE(c.contesto->DocCampiSicee.LoadXmlFile(Fixture("campi_sicee.xml")));
        // Starts with an empty root, so the number of its children tells how many nodes the saves
        // have added.
        c.contesto->DocAttestati = XmlNode::NuovoDocumento(S("Attestati"));
        Crea();
    }
    // Replaces the page with a fresh one on the same context, as if the project had been reopened.
    // The callback belongs to the page and must be set again each time; the counter belongs to the
    // fixture and keeps its value.
    void Crea()
    {
        pagina = std::make_unique<frmPiemonte>(*c, attestato);
        pagina->SegnalaModifica = [this] { ++modifiche; };
        pagina->resize(900, 700);
    }
    // Sets the subject name before the click is handed to the page, so that both agree. With
    // marcato false the subject's data are shown but disabled.
    void Mostra(const QString& soggetto, bool marcato)
    {
        attestato = soggetto;
        pagina->GalleryClickAttestati(soggetto, marcato);
    }
    // Gives null when the field is not a line edit. The notes are a QPlainTextEdit, so tests reach
    // them with findChild instead.
    QLineEdit* Testo(const char* nome) const { return qobject_cast<QLineEdit*>(pagina->Campo(S(nome))); }
    // The required fields, so that the page passes its checks.
    void CompilaObbligatori()
    {
        frmPiemonte& f = *pagina;
        // The indexes count entries of the test's field document, not codes: here index 1 is
        // "E.2", whose code is 12.
        f.cbo3Dest->setCurrentIndex(1);
        // The export test for impossible values relies on this year: a renovation in 1900 is
        // refused there because it comes before 1975.
        Testo("txt3AnnoCostr")->setText(S("1975"));
        Testo("txt3TipologiaEdificio")->setText(S("Condominio"));
        f.cbo3Motivazione->setCurrentIndex(0);
        f.cbo4Redazione->setCurrentIndex(1);
        Testo("txt6CodImpianto")->setText(S("CIT-0001"));
        f.cbo6FonteRisc->setCurrentIndex(0);
        // Index 2 of the hot water fuels carries code 3, which is what the save test expects to
        // find in the stored node.
        f.cbo6FonteAcs->setCurrentIndex(2);
        f.cbo6TipoImpianto->setCurrentIndex(1);
    }
    // Goes through the button, so the page's checks run first and a refused page stores nothing.
    void Salva() { pagina->crnPulsanti()->btnSalva->click(); }
};

// The sizes a calculation of the building gives, as the export reads them.
XmlNode RisultatiCalcolati()
{
    // The figures agree with each other: 401.2 / 512.4 = 0.783, the ratio given in Rapporto_SV.
    // Keep that true when changing one of them.
    const XmlNode r = XmlNode::NuovoDocumento();
    EXPECT_TRUE(r.LoadXml(S("<Output_11300><EP><Gradi_Giorno>2617</Gradi_Giorno><Zona_Climatica>E</Zona_Climatica>"
                            "<Edificio><Volume_Lordo>512.4</Volume_Lordo><Riscaldamento>"
                            "<Superficie_Disperdente>401.2</Superficie_Disperdente><Rapporto_SV>0.783</Rapporto_SV>"
                            "<Superficie_Utile>140.5</Superficie_Utile></Riscaldamento></Edificio></EP></Output_11300>")));
    return r;
}

// The project those results come from: the building's volume, its areas
// left to the calculation, the site.
XmlNode ProgettoCalcolato()
{
    // Zone, degree days and volume repeat those in RisultatiCalcolati, so that both documents
    // describe the same building; change them together.
    const XmlNode p = XmlNode::NuovoDocumento();
    EXPECT_TRUE(p.LoadXml(S("<dataroot><Dati_Climatici><Zona_Climatica>E</Zona_Climatica><Gradi_Giorno>2617</Gradi_Giorno>"
                            "</Dati_Climatici><Edificio><Volume_Lordo>512.4</Volume_Lordo><Superficie_Disperdente>"
                            "<Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati></Superficie_Disperdente>"
                            "<Superficie_Utile><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati></Superficie_Utile>"
                            "</Edificio></dataroot>")));
    return p;
}

// Writes each entry as "text=code", for example "Metano=1", so one comparison covers the wording,
// the stored code and the order.
QStringList Voci(const QComboBox* l)
{
    QStringList v;
    for (int i = 0; i < l->count(); ++i)
        v << l->itemText(i) + S("=") + l->itemData(i).toString();
    return v;
}

TEST(Piemonte, ListeFiltriEDidascalie)
{
    PaginaPiemonteProva p;
    frmPiemonte& f = *p.pagina;
    // Only fuels flagged exactly "S" heat; every fuel serves hot water.
    EXPECT_EQ(Voci(f.cbo6FonteRisc), (QStringList{S("Metano=1"), S("Gasolio=5")}));
    // Five fuels here against two for heating shows that the heating filter does not touch the hot
    // water list.
    EXPECT_EQ(Voci(f.cbo6FonteAcs).size(), 5);
    EXPECT_EQ(Voci(f.cbo3Dest), (QStringList{S("E.1(1)=11"), S("E.2=12")}));
    // The intended use starts with nothing chosen, unlike the two class lists below, which start
    // on their first entry.
    EXPECT_EQ(f.cbo3Dest->currentIndex(), -1);
    EXPECT_EQ(f.cbo6ClasseRisc->currentIndex(), 0);
    EXPECT_EQ(f.cbo6ClasseAcs->currentIndex(), 0);

    // A negative sign only on "Piano"; the share takes the decimal separator.
    for (CasellaNumerica* n : f.findChildren<CasellaNumerica*>()) {
        // The comparison works both ways: the sign must be allowed on "txt1Piano", where a
        // basement is -1, and refused on the other numeric boxes.
        EXPECT_EQ(n->Filtro().AllowNegative(), n->objectName() == S("txt1Piano")) << n->objectName().toStdString();
        EXPECT_FALSE(n->Filtro().Allow1000());
    }
    auto* quota = qobject_cast<CasellaNumerica*>(f.Campo(S("txt9QuotaFER")));
    EXPECT_TRUE(quota->Filtro().AllowDecimal());
    // Fixes the number of boxes, since the loop above would also pass if it found none. Adding a
    // numeric box to the page means updating this count.
    EXPECT_EQ(f.findChildren<CasellaNumerica*>().size(), 24);
    EXPECT_EQ(p.Testo("txt1CAP")->maxLength(), 5);
    // In a Qt mask "0" allows a digit without requiring it, so an unfinished date can still be in
    // the field. The field check has to catch that case.
    EXPECT_EQ(f.Data4->inputMask(), S("00/00/0000;_"));

    const QStringList gruppi{S(" Anagrafica edificio"), S(" Co-Certificatore"), S(" Dati generali"),
                             S(" Sopralluoghi"), S(" Normative energetiche"), S(" Impianti"), S(" Consumi reali"),
                             S(" Energia fonti rinnovabili")};
    const QList<SezioneComprimibile*> sezioni{f.Gbox1Edificio,     f.GBox2CoCert,    f.Gbox3DatiGenerali,
                                              f.GBox4Sopralluoghi, f.GBox5Normative, f.GBox6Impianti,
                                              f.GBox8Consumi,      f.GBox9FER};
    // The two lists are paired by position, so a new section must be added at the same place in
    // both. The titles are compared with their leading space.
    for (int i = 0; i < gruppi.size(); ++i)
        EXPECT_EQ(sezioni[i]->Titolo(), gruppi[i]);
    // The page has not been shown, so isVisible would be false for every widget. isHidden tells
    // apart the buttons that were hidden on purpose.
    EXPECT_TRUE(f.btnXML->isHidden());
    EXPECT_TRUE(f.PBCopia->isHidden());

    // No classification source is set yet, so the caption carries no unit.
    EXPECT_EQ(f.lblPresEnRagg->text(), S("Prestazione energetica raggiungibile"));
    // The unit follows the classification returned: 1 gives m³, -1 gives m². Aggiorna has to run
    // after each change, because the caption is rewritten there.
    f.ClassificazioneEdificio = [] { return 1; };
    f.Aggiorna();
    EXPECT_EQ(f.lblPresEnRagg->text(), S("Prestazione energetica raggiungibile  [kWh/(m³·anno)]"));
    f.ClassificazioneEdificio = [] { return -1; };
    f.Aggiorna();
    EXPECT_EQ(f.lblPresEnRagg->text(), S("Prestazione energetica raggiungibile  [kWh/(m²·anno)]"));

    // Every box of the page that takes a power or an energy by the year
    // stands beside a caption that gives its unit.
    QHash<QWidget*, QString> didascalie;
    // The buddy link is what ties a caption to its box. A box with no linked label gets an empty
    // text below and is counted in neither group.
    for (QLabel* l : f.findChildren<QLabel*>())
        if (l->buddy())
            didascalie.insert(l->buddy(), l->text());
    int potenze = 0, energie = 0;
    for (CasellaNumerica* n : f.findChildren<CasellaNumerica*>()) {
        const QString d = didascalie.value(n);
        if (d.startsWith(QLatin1String("Potenza"))) {
            ++potenze;
            EXPECT_TRUE(d.endsWith(QLatin1String(" [kW]"))) << n->objectName().toStdString() << ": " << d.toStdString();
        }
        // The fragment leaves out the first letters, so it matches both "annuale " and "Annuale "
        // in a case-sensitive search.
        if (d.contains(QLatin1String("nuale ")) || d.startsWith(QLatin1String("Medio complessivo"))) {
            ++energie;
            EXPECT_TRUE(d.endsWith(QLatin1String(" [kWh/anno]"))) << n->objectName().toStdString() << ": " << d.toStdString();
        }
    }
    // Without these totals a reworded caption would drop out of the loop unnoticed and its unit
    // would no longer be checked.
    EXPECT_EQ(potenze, 2);
    EXPECT_EQ(energie, 6);
}

TEST(Piemonte, ControlliDeiCampi)
{
    PaginaPiemonteProva p;
    frmPiemonte& f = *p.pagina;
    p.Mostra(S("Edificio"), true);
    VerificatoreCampi& v = f.Verificatore();
    // An empty caption would make the expected message below name no field, so the test stops
    // here.
    ASSERT_FALSE(v.DidascaliaDi(f.Data4).isEmpty());
    // Builds the expected text with the page's own function: the test fixes the message number and
    // the field named, not the wording.
    const QString data13 = VerificatoreCampi::TestoConDidascalia(v.DidascaliaDi(f.Data4), 13);
    struct Caso {
        const char* data;
        bool valida;
    };
    // The empty date is valid because the visit is optional. 31/02 has a day and a month within
    // range but does not exist; the last case lacks the year.
    for (const Caso& k : {Caso{"01/01/2010", true}, Caso{"", true}, Caso{"31/02/2010", false},
                          Caso{"00/05/2010", false}, Caso{"32/01/2010", false}, Caso{"15/00/2010", false},
                          Caso{"15/13/2010", false}, Caso{"15/03/", false}}) {
        // Messages pile up in the report list, so it is emptied to compare only what this case
        // adds.
        p.c.messaggi.ClearReportlist();
        f.Data4->setText(S(k.data));
        // ValidateField returns true when the field is wrong, hence the negation.
        EXPECT_EQ(v.ValidateField(f.Data4), !k.valida) << k.data;
        EXPECT_EQ(p.c.messaggi.Testi(TipoMessaggio::Errore), k.valida ? QList<QString>{} : QList<QString>{data13})
            << k.data;
    }
    f.Data4->clear();

    // Numbers written back with their decimals, in double: long values keep their digits.
    struct Numero {
        const char* campo;
        const char* scritto;
        QString atteso;
    };
    // Each row is field, typed text and text expected after the check. The number of decimals
    // depends on the field: "40" in the share gets two, while the power gets four.
    const Numero numeri[] = {
        {"txt9QuotaFER", "40", Locale(40, "0.00")},
        {"txt8MedioEle", "", QString()},   // unknown stays empty, never 0
        {"txt9QuotaFER", "", QString()},
        {"txt6PnRisc", "12345678", Locale(12345678, "0.0000")},
    };
    for (const Numero& n : numeri) {
        QLineEdit* t = p.Testo(n.campo);
        t->setText(S(n.scritto));
        EXPECT_FALSE(v.ValidateField(t)) << n.campo;
        EXPECT_EQ(t->text(), n.atteso) << n.campo;
    }
    p.c.messaggi.ClearReportlist();
    // A year of 0 counts as missing and gets message 1, the same as a required list left without a
    // choice.
    p.Testo("txt3AnnoCostr")->setText(S("0"));
    EXPECT_TRUE(v.ValidateField(p.Testo("txt3AnnoCostr")));
    p.Testo("txt6CodImpianto")->setText(S(" "));
    EXPECT_FALSE(v.ValidateField(p.Testo("txt6CodImpianto"))) << "a blank is a value";
    // The list was emptied before both checks, so this single entry also proves that the blank
    // plant code raised nothing.
    EXPECT_EQ(p.c.messaggi.Testi(TipoMessaggio::Errore),
              QList<QString>{VerificatoreCampi::TestoConDidascalia(S("Anno di costruzione"), 1)})
        << "the field is named";
}

// The renewable share typed as a person types it: the decimal comma is
// taken as in every number box, a value outside 0-100 is refused naming the
// field and the subject's stored value comes back.
TEST(Piemonte, QuotaRinnovabiliDigitata)
{
    PaginaPiemonteProva p;
    frmPiemonte& f = *p.pagina;
    // The typing below relies on the field gaining and losing the focus, which a widget that is
    // not shown cannot do.
    MostraAttiva(f);
    p.Mostra(S("Edificio"), true);
    // The save further down is refused unless the required fields are filled.
    p.CompilaObbligatori();
    auto* quota = qobject_cast<CasellaNumerica*>(f.Campo(S("txt9QuotaFER")));
    ASSERT_NE(quota, nullptr);
    // Typed with the locale's decimal separator ("12,5" in Italian).
    struct Caso {
        QString digitato;
        bool accettato;
        QString mostrato;   // after leaving the field
    };
    // Both ends of the range are accepted, and 100.01 is the smallest step above it with two
    // decimals. An accepted "12,5" is shown as "12,50".
    const Caso casi[] = {
        {Locale(12.5, "0.0"), true, Locale(12.5, "0.00")},
        {S("100"), true, Locale(100, "0.00")},
        {S("0"), true, Locale(0, "0.00")},
        {S("125"), false, QString()},
        {Locale(100.01, "0.00"), false, QString()},
    };
    for (const Caso& k : casi) {
        p.c.messaggi.ClearReportlist();
        tastiera::Digita(quota, k.digitato);
        const QStringList errori = p.c.messaggi.Testi(TipoMessaggio::Errore);
        if (k.accettato) {
            EXPECT_TRUE(errori.isEmpty()) << k.digitato.toStdString();
            EXPECT_EQ(quota->text(), k.mostrato) << k.digitato.toStdString();
            continue;
        }
        // Must stop the test on failure, because the first element is read next.
        ASSERT_EQ(errori.size(), 1) << k.digitato.toStdString();
        EXPECT_EQ(errori[0], VerificatoreCampi::TestoConDidascalia(S("Quota di energia coperta da fonti rinnovabili [%]"),
                                                                  3, {S("0"), S("100")}))
            << k.digitato.toStdString();
        EXPECT_NE(quota->text(), k.digitato) << k.digitato.toStdString();
    }

    // Stored as typed, exported with a "." decimal.
    tastiera::Digita(quota, Locale(12.5, "0.0"));
    // The save puts 12.5 in the subject's node. From here on a refused entry has a stored value to
    // go back to.
    p.Salva();
    const XmlNode salvata =
        p.c.contesto->DocAttestati.SearchForTag(XmlNode(), S("quotaEnergiaCopertaFontiRinnovabili"));
    ASSERT_TRUE(salvata);
    // The stored form keeps two decimals and a point, whatever separator the locale shows on
    // screen.
    EXPECT_EQ(salvata.GetContent(), S("12.50"));
    tastiera::Digita(quota, S("125"));
    EXPECT_EQ(quota->text(), Locale(12.5, "0.00")) << "the stored value comes back";
}

TEST(Piemonte, ValidateFormSiFermaAlPrimoErrore)
{
    PaginaPiemonteProva p;
    frmPiemonte& f = *p.pagina;
    MostraAttiva(f);
    p.Mostra(S("Edificio"), true);
    p.CompilaObbligatori();
    // Proves the page is accepted as filled, so the refusal below can only come from the changes
    // that follow.
    ASSERT_TRUE(f.ValidateForm());
    EXPECT_EQ(p.c.messaggi.Numero(), 0);

    // Two fields are made wrong, the reason for issue and the date. The two sevens are valid
    // numbers placed before and after the first wrong field, to show how far the check went.
    f.cbo3Motivazione->setCurrentIndex(-1);
    f.Data4->setText(S("31/02/2010"));
    p.Testo("txt3FerACS")->setText(S("7"));
    p.Testo("txt3PrestazioneEnergeticaRaggiungibile")->setText(S("7"));
    EXPECT_FALSE(f.ValidateForm());
    // Only the first error is reported, although the date is wrong too.
    EXPECT_EQ(p.c.messaggi.Testi(TipoMessaggio::Errore),
              QList<QString>{VerificatoreCampi::TestoConDidascalia(S("Motivazione rilascio"), 1)});
    // The focus moves to the refused field, which works only because the page was shown and
    // activated above.
    EXPECT_EQ(QApplication::focusWidget(), f.cbo3Motivazione);
    EXPECT_EQ(p.Testo("txt3FerACS")->text(), Locale(7, "0.0000")) << "fields before it normalised";
    EXPECT_EQ(p.Testo("txt3PrestazioneEnergeticaRaggiungibile")->text(), S("7")) << "fields after it untouched";

    // "OK" stores nothing while the page is refused.
    p.Salva();
    EXPECT_EQ(p.c.contesto->DocAttestati.GetNumChildren(), 0);
    EXPECT_EQ(p.modifiche, 0);
}

TEST(Piemonte, SoggettiSalvatiERiletti)
{
    PaginaPiemonteProva p;
    // Takes the page from the fixture at each call, so it fills whichever page is current. The
    // note and the power differ between subjects, so that mixed-up data would show.
    const auto compila = [&p](const char* nota, const char* potenza) {
        frmPiemonte& f = *p.pagina;
        p.CompilaObbligatori();
        p.Testo("Txt1Indirizzo")->setText(S("Via Roma"));
        p.Testo("txt1Piano")->setText(S("-1"));
        f.findChild<QPlainTextEdit*>(S("txt1Note"))->setPlainText(S(nota));
        p.Testo("txt6PnRisc")->setText(S(potenza));
        f.Data4->setText(S("25/03/2011"));
        f.chk6Bollino->setChecked(true);
        f.cbo6ClasseAcs->setCurrentIndex(1);
    };
    p.Mostra(S("Edificio"), true);
    compila("edificio", "24,5");
    p.Salva();
    EXPECT_EQ(p.modifiche, 1);
    p.Mostra(S("Z1"), true);
    // A subject with nothing stored must open empty, not with the address just typed for the
    // building.
    EXPECT_TRUE(p.Testo("Txt1Indirizzo")->text().isEmpty());
    compila("zona", "12");
    p.Salva();
    const XmlNode doc = p.c.contesto->DocAttestati;
    // The root holds the building's node first, then the "Zone" container with the zone inside.
    ASSERT_EQ(doc.GetNumChildren(), 2);
    // The date typed as 25/03/2011 is stored in year-month-day order.
    EXPECT_EQ(doc.FirstChild().GetChildContent(S("dataSopralluogo")), S("2011-03-25"));
    EXPECT_EQ(doc.FirstChild().GetChildContent(S("fonteEnergeticaUtilizzataAcs")), S("3"));

    // Saved as the project file would hold it, and read by a new page.
    p.Mostra(S("Edificio"), true);
    // The subject is shown again before its state is taken, so the state comes from what was
    // stored and not from what was last typed.
    const PaginaPiemonte edificio = p.pagina->Stato();
    p.Mostra(S("Z1"), true);
    const PaginaPiemonte zona = p.pagina->Stato();
    EXPECT_EQ(zona.txt1Note, S("zona"));
    // The state keeps the entry's code, not its position: index 1 was chosen and 4 is held.
    EXPECT_EQ(edificio.cbo6ClasseAcs, 4);
    const XmlNode riletto = XmlNode::NuovoDocumento();
    // The document goes through bytes and back, so anything lost in writing or parsing would show
    // in the comparisons below.
    ASSERT_TRUE(riletto.CaricaDaByte(doc.SalvaInByte()));
    p.c.contesto->DocAttestati = riletto;
    // The document must be replaced before the new page is made; a new page has no values left
    // over from the old one.
    p.Crea();
    p.Mostra(S("Edificio"), true);
    EXPECT_EQ(p.pagina->Stato(), edificio);
    // The state is compared as a whole above; these lines check that the widgets show it as well.
    EXPECT_EQ(p.Testo("txt1Piano")->text(), S("-1"));
    EXPECT_TRUE(p.pagina->chk6Bollino->isChecked());
    EXPECT_EQ(p.pagina->Data4->text(), S("25/03/2011"));
    p.Mostra(S("Z1"), true);
    EXPECT_EQ(p.pagina->Stato(), zona);

    // An unmarked zone shows its data disabled and keeps them.
    p.Mostra(S("Z1"), false);
    EXPECT_FALSE(p.pagina->Campo(S("Txt1Indirizzo"))->isEnabled());
    EXPECT_EQ(p.Testo("Txt1Indirizzo")->text(), S("Via Roma"));
    // Showing the zone unmarked neither removes its node nor adds a second one.
    EXPECT_EQ(p.c.contesto->DocAttestati.GetChildWithTag(S("Zone")).GetNumChildren(), 1);
}

TEST(Piemonte, EsportazioneControllataDalloSchema)
{
    PaginaPiemonteProva p;
    frmPiemonte& f = *p.pagina;
    QTemporaryDir dir;
    QString proposto;
    const QString destinazione = dir.filePath(S("Prova_sicee.xml"));
    f.NomeProgetto = [] { return S("Prova"); };
    // Stands in for the file dialog. As long as proposto stays empty, the dialog was not reached.
    f.ChiediFileEsportazione = [&](const QString& nome) {
        proposto = nome;
        return destinazione;
    };
    p.Mostra(S("Edificio"), true);
    EXPECT_FALSE(f.EsportaXml()) << "refused by the page's checks: no dialog";
    EXPECT_TRUE(proposto.isEmpty());

    p.c.messaggi.ClearReportlist();
    p.CompilaObbligatori();
    // The registry wants the address of the building too.
    p.Testo("Txt1Indirizzo")->setText(S("Via Roma"));
    p.Testo("txt1CAP")->setText(S("10121"));
    // Without the maker's data (options) the registry would refuse the file: said, no dialog.
    EXPECT_FALSE(f.EsportaXml());
    EXPECT_TRUE(proposto.isEmpty());
    EXPECT_TRUE(p.c.messaggi.Testi().join('\n').contains(S("Esportazione SICEE: mancano l'e-mail del produttore")))
        << p.c.messaggi.Testi().join('\n').toStdString();
    // With the maker's e-mail and the statement set, the export gets past that refusal and reaches
    // the check on the calculation.
    mPiemonte::ScriviDatiProduttore(p.c.contesto->Impostazioni(),
                                    {S("assistenza@vorlan.example"), S("Conforme alla UNI/TS 11300 (prova)")});
    // No calculation: said before any dialog, even with the sizes in the project.
    p.c.contesto->DocProgetto = ProgettoCalcolato();
    p.c.messaggi.ClearReportlist();
    EXPECT_FALSE(f.EsportaXml());
    EXPECT_TRUE(proposto.isEmpty());
    EXPECT_TRUE(p.c.messaggi.Testi(TipoMessaggio::Errore)
                    .join('\n')
                    .contains(S("Esportazione SICEE: il progetto non è stato calcolato. Eseguire Controllo/Calcolo (F9)")))
        << p.c.messaggi.Testi().join('\n').toStdString();
    p.c.contesto->DocRisultati = RisultatiCalcolati();
    // The empty classes are told before the file is chosen.
    QStringList avvisiAllaScelta;
    // Copies the warnings at the moment the file is asked for; read after the export, they could
    // not show that they came first.
    f.ChiediFileEsportazione = [&](const QString& nome) {
        proposto = nome;
        avvisiAllaScelta = p.c.messaggi.Testi(TipoMessaggio::Avviso);
        return destinazione;
    };
    p.c.messaggi.ClearReportlist();
    ASSERT_TRUE(f.EsportaXml()) << p.c.messaggi.Testi().join('\n').toStdString();
    // The first proposal is the project name plus "_sicee", with no folder and no extension.
    EXPECT_EQ(proposto, S("Prova_sicee"));
    EXPECT_TRUE(xmlTools::ControllaXml(destinazione, S(BRX_DATA_DIR "/xml/siceeimport-1.0.0.xsd")).Valido());
    EXPECT_EQ(p.c.dialoghi.Domande, 0);
    // The empty figures, then those written 0 because the schema wants them
    // and the program does not compute them (no heat pump here).
    ASSERT_EQ(avvisiAllaScelta.size(), 2) << p.c.messaggi.Testi().join('\n').toStdString();
    for (const char* e : {"codiceClasseEnergica", "classeEnergGlobaleNazionaleEdificio", "qualitaTermicaEstivaEdificio"})
        EXPECT_TRUE(avvisiAllaScelta[0].contains(S("(elemento ") + S(e) + S(")"))) << e;
    for (const char* e : {"coefficientePrestazionePompaCalore", "limiteNormativoPrestazionePompa"})
        EXPECT_TRUE(avvisiAllaScelta[1].contains(S("elemento ") + S(e))) << e;
    // The list is the same after the export as it was at the dialog, so nothing was repeated.
    EXPECT_EQ(p.c.messaggi.Testi(TipoMessaggio::Avviso), avvisiAllaScelta) << "told once, before";

    // The next export opens in the folder of this one.
    ASSERT_TRUE(f.EsportaXml());
    // The proposal now has the folder of the file just written in front of the same name.
    EXPECT_EQ(proposto, dir.filePath(S("Prova_sicee")));

    // Cancelled dialog: nothing written.
    f.ChiediFileEsportazione = [](const QString&) { return QString(); };
    // The file of the earlier exports is removed first, otherwise its presence would say nothing
    // about this one.
    QFile::remove(destinazione);
    EXPECT_FALSE(f.EsportaXml());
    EXPECT_FALSE(QFile::exists(destinazione));
}

// Values that cannot be true, typed in the page's fields: the export refuses
// each before any file is chosen, naming the field, which gets the focus.
TEST(Piemonte, ValoriImpossibiliRifiutatiPrimaDellaScelta)
{
    PaginaPiemonteProva p;
    frmPiemonte& f = *p.pagina;
    MostraAttiva(f);
    p.Mostra(S("Edificio"), true);
    p.CompilaObbligatori();
    p.Testo("Txt1Indirizzo")->setText(S("Via Roma"));
    mPiemonte::ScriviDatiProduttore(p.c.contesto->Impostazioni(),
                                    {S("assistenza@vorlan.example"), S("Conforme alla UNI/TS 11300 (prova)")});
    p.c.contesto->DocRisultati = RisultatiCalcolati();
    p.c.contesto->DocProgetto = ProgettoCalcolato();
    bool chiesto = false;
    // Only records that the dialog was reached. The empty path counts as a cancel, so no file is
    // written in this test.
    f.ChiediFileEsportazione = [&](const QString&) {
        chiesto = true;
        return QString();
    };
    struct Caso {
        const char* campo;
        const char* digitato;
        const char* parole;
    };
    // Each row is a field, what is typed in it and a piece of the expected message. "0" is refused
    // as a postcode, 1900 is earlier than the 1975 set below, and 2099 holds as a future year only
    // while the clock is before it.
    const Caso casi[] = {
        {"txt1CAP", "NOVAR", "il campo \"CAP\" (Anagrafica edificio) contiene \"NOVAR\""},
        {"txt1CAP", "0", "il campo \"CAP\" (Anagrafica edificio) contiene \"0\""},
        {"txt1CAP", "", "il campo \"CAP\" (Anagrafica edificio) è vuoto"},
        {"txt3AnnoCostr", "9999", "il campo \"Anno di costruzione\" (Dati generali) contiene 9999"},
        {"txt3AnnoUltimaRistrutturazione", "1900", "prima dell'anno di costruzione (1975)"},
        {"txt3AnnoUltimaRistrutturazione", "2099", "un anno che deve ancora venire"},
        {"txt6AnnoInstRisc", "12", "il campo \"Anno installazione generatore\" (Impianti, riscaldamento)"},
    };
    for (const Caso& k : casi) {
        // All four fields go back to good values at each turn, so only the field of the current
        // case can be refused.
        p.Testo("txt1CAP")->setText(S("10121"));
        p.Testo("txt3AnnoCostr")->setText(S("1975"));
        p.Testo("txt3AnnoUltimaRistrutturazione")->clear();
        p.Testo("txt6AnnoInstRisc")->clear();
        tastiera::Digita(p.Testo(k.campo), S(k.digitato));
        // Emptied after the typing, because leaving the field may report something of its own;
        // only the export's messages count here.
        p.c.messaggi.ClearReportlist();
        chiesto = false;
        EXPECT_FALSE(f.EsportaXml()) << k.campo << "=" << k.digitato;
        EXPECT_FALSE(chiesto) << k.campo << "=" << k.digitato;
        const QStringList errori = p.c.messaggi.Testi(TipoMessaggio::Errore);
        ASSERT_EQ(errori.size(), 1) << k.campo << "=" << k.digitato << ": " << errori.join('\n').toStdString();
        EXPECT_TRUE(errori[0].contains(S(k.parole))) << errori[0].toStdString();
        // The user is taken to the field at fault, not just told its name.
        EXPECT_EQ(QApplication::focusWidget(), p.Testo(k.campo)) << k.campo;
    }
    // Plausible values pass on to the dialog.
    p.Testo("txt1CAP")->setText(S("28100"));
    p.Testo("txt3AnnoUltimaRistrutturazione")->setText(S("2008"));
    // The last case left "12" in this field, which would stop the export before the dialog.
    p.Testo("txt6AnnoInstRisc")->clear();
    p.c.messaggi.ClearReportlist();
    // The result is not checked: the callback returns an empty path, so the export ends as
    // cancelled even with good values.
    f.EsportaXml();
    EXPECT_TRUE(chiesto) << p.c.messaggi.Testi().join('\n').toStdString();
}

// Under BRX_SCHERMATA (a PNG path) the page filled for a building is captured
// for the developer to look at.
TEST(Piemonte, Schermata)
{
    const QByteArray percorso = qgetenv("BRX_SCHERMATA");
    // A variable that is not set and one set to nothing both skip the test.
    if (percorso.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATA not set";
    PaginaPiemonteProva p;
    ASSERT_TRUE(p.c.contesto->DocCampiSicee.LoadXmlFile(S(BRX_DATA_DIR "/db/campi_sicee.xml")));
    // The fixture's page was built on the test lists, so it is made again to take the ones just
    // loaded.
    p.Crea();
    frmPiemonte& f = *p.pagina;
    f.resize(1400, 900);
    MostraAttiva(f);
    p.Mostra(S("Edificio"), true);
    p.Testo("Txt1Indirizzo")->setText(S("Corso Vittorio Emanuele II"));
    p.Testo("txt1Numero")->setText(S("112"));
    p.Testo("txt1CAP")->setText(S("10121"));
    p.Testo("txt1Sezione")->setText(S("A"));
    p.Testo("txt1Foglio")->setText(S("1245"));
    p.Testo("txt1Particella")->setText(S("318"));
    p.Testo("txt1Subalterno")->setText(S("12"));
    p.Testo("txt1Piano")->setText(S("3"));
    p.Testo("txt1Piani")->setText(S("6"));
    p.Testo("txt1NumApp")->setText(S("18"));
    p.Testo("txt1Scala")->setText(S("B"));
    p.Testo("txt1Interno")->setText(S("7"));
    f.findChild<QPlainTextEdit*>(S("txt1Note"))->setPlainText(S("Edificio in linea degli anni '70, riscaldamento centralizzato."));
    p.Testo("txt2NomeCo")->setText(S("Laura"));
    p.Testo("txt2CognomeCo")->setText(S("Bianchi"));
    p.Testo("txt2Matr")->setText(S("104532"));
    f.cbo3Dest->setCurrentIndex(0);
    p.Testo("txt3AnnoCostr")->setText(S("1974"));
    p.Testo("txt3AnnoUltimaRistrutturazione")->setText(S("2008"));
    p.Testo("txt3TipologiaEdificio")->setText(S("Condominio in linea"));
    f.cbo3Motivazione->setCurrentIndex(3);
    p.Testo("txt3FerACS")->setText(S("0,0000"));
    f.ClassificazioneEdificio = [] { return 0; };
    // Needed after the classification is set, so that the caption with the unit is up to date in
    // the picture.
    f.Aggiorna();
    f.grab().save(QString::fromLocal8Bit(percorso));
    // Scrolls to the middle, so the second picture shows sections that lie below the first.
    f.vp()->verticalScrollBar()->setValue(f.vp()->verticalScrollBar()->maximum() / 2);
    // Lets pending layout and paint events run before the page is captured again.
    QCoreApplication::processEvents();
    // Turns "out.png" into "out_2.png". The path must contain ".png" in lower case, otherwise both
    // pictures get the same name and the second replaces the first.
    f.grab().save(QString::fromLocal8Bit(percorso).replace(S(".png"), S("_2.png")));
}

} // namespace
