// The list helper on a small page of its own: the usual cell readers, the
// grid built from the column description (season columns first), the
// panel's commands, the page's buttons, and a page that runs the panel itself.
#include "supporto_input.h"

#include "input/ui/barra_pulsanti.h"
#include "input/ui/elenco_pagina.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pagina_input.h"
#include "input/ui/pannello_attivita.h"
#include "tests/tastiera.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPushButton>

using namespace input_test;

namespace {

struct Record {
    QString Nome;
    int Tipo = -1;
    float Valore = 0.0f;
    bool Riscaldamento = true;
    bool Raffrescamento = true;

    bool operator==(const Record&) const = default;
};

const QStringList& Tipi()
{
    static const QStringList tipi{QStringLiteral("Primo"), QStringLiteral("Secondo")};
    return tipi;
}

DescrizioneElenco<Record> Descrizione(bool stagioni)
{
    DescrizioneElenco<Record> d{
        .Nome = QStringLiteral("rptVoci"),
        .Colonne = {{QStringLiteral("Nome"), 150, Cella::Testo(&Record::Nome)},
                    {QStringLiteral("Tipo"), 100, Cella::Voce(&Record::Tipo, Tipi), false},
                    {QStringLiteral("Valore"), 80, Cella::NumeroNonNullo(&Record::Valore, "0.00")},
                    {QStringLiteral("Nota"), 80, {}}},
        .Chiave = Cella::Testo(&Record::Nome),
        .CampoChiave = &Record::Nome,
        .Azzera = [](Record& v) { v = Record{}; }};
    if (stagioni) {
        d.Riscaldamento = &Record::Riscaldamento;
        d.Raffrescamento = &Record::Raffrescamento;
    }
    return d;
}

class PaginaVoci : public PaginaInput
{
public:
    PaginaVoci(ContestoApplicazione& contesto, std::vector<Record>& voci, bool stagioni, bool attivitaDallaPagina)
        : PaginaInput(contesto), elenco(voci, Descrizione(stagioni))
    {
        auto* riquadro = new QWidget(this);
        griglia = elenco.CostruisciGrigliaInCima(*this, riquadro);
        txtNome = new QLineEdit(Corpo());
        AggiungiAlCorpo(txtNome);
        gestore = elenco.Collega(*this, {.Pannello = txtNome,
                                         .PrimoCampo = txtNome,
                                         .Carica = [this, &voci](int r) { txtNome->setText(voci[std::size_t(r)].Nome); },
                                         .Azzera = [this] { txtNome->clear(); },
                                         .Memorizza = [this, &voci](int r) { voci[std::size_t(r)].Nome = txtNome->text(); },
                                         .AttivitaDallaPagina = attivitaDallaPagina,
                                         .Salva = [this] { ++salvataggi; },
                                         .Ripristina = [this] { ++ripristini; }});
        gestore->VisualizzaGriglia();
    }

    ElencoPagina<Record> elenco;
    GrigliaElementi* griglia = nullptr;
    GestoreElenco* gestore = nullptr;
    QLineEdit* txtNome = nullptr;
    int salvataggi = 0;
    int ripristini = 0;
};

} // namespace

TEST(ElencoPagina, LeCelleSeguonoLeColonne)
{
    ContestoProva c;
    std::vector<Record> voci(1);
    ElencoPagina<Record> elenco(voci, Descrizione(false));
    struct Caso {
        Record voce;
        QStringList celle;
    };
    const Caso casi[] = {
        // No choice, a choice beyond the list and a value not given yet read blank.
        {{QStringLiteral("a"), -1, 0.0f}, {QStringLiteral("a"), QString(), QString(), QString()}},
        {{QStringLiteral("b"), 2, 0.0f}, {QStringLiteral("b"), QString(), QString(), QString()}},
        {{QStringLiteral("c"), 1, 2.5f},
         {QStringLiteral("c"), QStringLiteral("Secondo"), mGlobal::FormattaNumeroLocale(2.5, "0.00"), QString()}},
    };
    for (const Caso& k : casi)
        EXPECT_EQ(elenco.Celle(k.voce), k.celle) << k.voce.Nome.toStdString();
}

TEST(ElencoPagina, GrigliaConLeColonneDelleStagioni)
{
    ContestoProva c;
    for (const bool stagioni : {false, true}) {
        std::vector<Record> voci;
        PaginaVoci pagina(*c, voci, stagioni, false);
        const int speciali = stagioni ? 3 : 0;
        EXPECT_EQ(pagina.griglia->objectName(), QStringLiteral("rptVoci"));
        EXPECT_EQ(pagina.griglia->NumeroCelle(), speciali + 4);
        EXPECT_EQ(pagina.griglia->ConStagioni(), stagioni);
        // The empty list took one blank record.
        ASSERT_EQ(voci.size(), 1u);
        auto* modello = pagina.griglia->Vista()->model();
        EXPECT_EQ(modello->headerData(speciali, Qt::Horizontal).toString(), QStringLiteral("Nome"));
        EXPECT_EQ(modello->headerData(speciali + 3, Qt::Horizontal).toString(), QStringLiteral("Nota"));
        EXPECT_EQ(pagina.griglia->Vista()->isColumnHidden(0), stagioni);

        MostraAttiva(pagina);
        // No element yet: the panel takes no keys, OK stores nothing.
        EXPECT_FALSE(pagina.txtNome->isEnabled());
        ASSERT_TRUE(pagina.gestore->Salva());
        EXPECT_EQ(pagina.griglia->NumeroRighe(), 0);
        AggiungiSeVuoto(pagina);
        EXPECT_EQ(pagina.griglia->NumeroRighe(), 1);
        pagina.txtNome->setText(QStringLiteral("Caldaia"));
        ASSERT_TRUE(pagina.gestore->Salva());
        EXPECT_EQ(voci[0].Nome, QStringLiteral("Caldaia"));
        EXPECT_EQ(pagina.griglia->Testo(0, speciali), QStringLiteral("Caldaia"));
        if (stagioni) {
            EXPECT_EQ(pagina.griglia->Testo(0, 0), QStringLiteral("<i> <e>"));
        }
    }
}

TEST(ElencoPagina, PannelloEPulsantiDellaPagina)
{
    ContestoProva c;
    for (const bool dallaPagina : {false, true}) {
        std::vector<Record> voci;
        PaginaVoci pagina(*c, voci, false, dallaPagina);
        MostraAttiva(pagina);
        pagina.elenco.Attivita()->Clic(PannelloAttivita::Aggiungi);
        // A page that runs the panel itself gets the click alone; the kit
        // shows the new row (the empty list's place holder taken).
        EXPECT_EQ(voci.size(), 1u);
        EXPECT_EQ(pagina.griglia->NumeroRighe(), dallaPagina ? 0 : 1);
        QTest::mouseClick(pagina.crnPulsanti()->btnSalva, Qt::LeftButton);
        QTest::mouseClick(pagina.crnPulsanti()->btnRipristina, Qt::LeftButton);
        EXPECT_EQ(pagina.salvataggi, 1);
        EXPECT_EQ(pagina.ripristini, 1);
    }
}

namespace {

// Answers every question with one button and keeps the texts.
class RispostaFissa : public InterfacciaDialoghi
{
public:
    explicit RispostaFissa(qint16 id) : id_(id) {}
    qint16 MostraDialogo(const RichiestaDialogo& r) override
    {
        domande << r.testo;
        return id_;
    }
    QStringList domande;

private:
    qint16 id_;
};

} // namespace

// A name typed in the panel and not saved, then "Aggiungi", "Duplica", a move
// or a click on another row: the edit is stored into its own element through
// the page's Save, nothing asked (keys typed on at once would answer a
// question). When the page's check refuses, the element stays shown with its
// edit and the action does not happen.
TEST(ElencoPagina, ModificaDelPannelloConfermataPrimaDiLasciareLElemento)
{
    ContestoProva c;
    struct Caso
    {
        const char* nome;
        int azione;        // a task item, or 0: a click on the second row
        bool rifiuta;      // the page's check refuses the panel
        const char* primo; // the first element's name afterwards
        int elementi;
        const char* mostrato;
    };
    const Caso casi[] = {
        {"duplica", PannelloAttivita::Duplica, false, "Nuovo", 3, "Nuovo"},
        {"altra riga", 0, false, "Nuovo", 2, "Due"},
        {"sposta giù", PannelloAttivita::SpostaGiu, false, "Due", 2, "Nuovo"},
        {"aggiungi", PannelloAttivita::Aggiungi, false, "Nuovo", 3, ""},
        {"duplica, rifiutato", PannelloAttivita::Duplica, true, "Uno", 2, "Nuovo"},
        {"altra riga, rifiutato", 0, true, "Uno", 2, "Nuovo"},
        {"aggiungi, rifiutato", PannelloAttivita::Aggiungi, true, "Uno", 2, "Nuovo"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        std::vector<Record> voci{{QStringLiteral("Uno")}, {QStringLiteral("Due")}};
        PaginaVoci pagina(*c, voci, false, false);
        pagina.gestore->SalvaPagina = [&pagina] { pagina.gestore->Salva(); };
        if (k.rifiuta)
            pagina.gestore->Applica = [] { return false; };
        MostraAttiva(pagina);
        pagina.griglia->FocalizzaRiga(0);
        ASSERT_EQ(pagina.txtNome->text(), QStringLiteral("Uno"));
        tastiera::Digita(pagina.txtNome, QStringLiteral("Nuovo"));
        EXPECT_TRUE(pagina.gestore->ModificheDettaglio());
        RispostaFissa risposta(ModuloC::IdAnnulla);
        c.contesto->Dialoghi = &risposta;
        if (k.azione) {
            pagina.elenco.Attivita()->Clic(k.azione);
        } else {
            auto* vista = pagina.griglia->Vista();
            const QRect riga = vista->visualRect(vista->model()->index(1, 0));
            QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, riga.center());
        }
        QApplication::processEvents();
        EXPECT_TRUE(risposta.domande.isEmpty());
        EXPECT_EQ(voci[0].Nome, QString::fromUtf8(k.primo));
        EXPECT_EQ(int(voci.size()), k.elementi);
        EXPECT_EQ(pagina.txtNome->text(), QString::fromUtf8(k.mostrato));
        if (k.rifiuta) {
            EXPECT_EQ(pagina.griglia->RecordFocalizzato(), 0);
            EXPECT_TRUE(pagina.gestore->ModificheDettaglio());
        }
        c.contesto->Dialoghi = &c.dialoghi;
    }
}

// A list at the limit: Aggiungi and Duplica are refused with a message naming
// the limit, and the list keeps what it had; one element less takes one more.
TEST(ElencoPagina, ElencoPienoRifiutaUnAltroElemento)
{
    ContestoProva c;
    const int limite = ElencoElementi::MassimoElementi;
    std::vector<Record> voci(std::size_t(limite - 1));
    for (int i = 0; i < limite - 1; ++i)
        voci[std::size_t(i)].Nome = QStringLiteral("Voce %1").arg(i + 1);
    PaginaVoci pagina(*c, voci, false, false);
    MostraAttiva(pagina);
    pagina.elenco.Attivita()->Clic(PannelloAttivita::Aggiungi);
    ASSERT_EQ(voci.size(), std::size_t(limite));
    EXPECT_TRUE(c.messaggi.Testi(TipoMessaggio::Errore).isEmpty());
    pagina.txtNome->setText(QStringLiteral("Ultima"));
    ASSERT_TRUE(pagina.gestore->Salva());

    for (const int attivita : {int(PannelloAttivita::Aggiungi), int(PannelloAttivita::Duplica)}) {
        c.messaggi.ClearReportlist();
        pagina.elenco.Attivita()->Clic(attivita);
        EXPECT_EQ(voci.size(), std::size_t(limite)) << attivita;
        EXPECT_EQ(voci.back().Nome, QStringLiteral("Ultima"));
        const QStringList errori = c.messaggi.Testi(TipoMessaggio::Errore);
        ASSERT_EQ(errori.size(), 1) << attivita;
        EXPECT_TRUE(errori[0].contains(QStringLiteral("Impossibile aggiungere l'elemento")));
        EXPECT_TRUE(errori[0].contains(QString::number(limite))) << errori[0].toStdString();
    }
}

// A list read again from outside with many more or many fewer elements (a
// zone of a thousand walls shown, then a new project's empty zone): the grid
// holds each element's cells and seasons, the panel the focused one, and the
// grid is filled again once, not once for every row made or dropped.
TEST(ElencoPagina, ElencoRilettoConMoltiPiuOMenoElementi)
{
    ContestoProva c;
    const auto voce = [](int i) {
        Record r;
        r.Nome = QStringLiteral("Parete %1").arg(i + 1);
        r.Tipo = i % 2;
        r.Raffrescamento = i % 3 != 0;
        return r;
    };
    std::vector<Record> voci{voce(0)};
    PaginaVoci pagina(*c, voci, true, false);
    MostraAttiva(pagina);
    int azzeramenti = 0;
    QObject::connect(pagina.griglia->Vista()->model(), &QAbstractItemModel::modelReset, [&] { ++azzeramenti; });
    for (const int numero : {300, 2, 1, 250}) {
        SCOPED_TRACE(numero);
        voci.clear();
        for (int i = 0; i < numero; ++i)
            voci.push_back(voce(i));
        azzeramenti = 0;
        pagina.gestore->Ricarica();
        EXPECT_LE(azzeramenti, 2) << "the grid was filled again for each row";
        ASSERT_EQ(pagina.griglia->NumeroRecord(), numero);
        ASSERT_EQ(pagina.griglia->NumeroRighe(), numero);
        for (const int i : {0, numero / 2, numero - 1}) {
            // Cells 0..2: the seasons' tag and ticks; 3 on: the columns.
            EXPECT_EQ(pagina.griglia->Testo(i, 3), voce(i).Nome);
            EXPECT_EQ(pagina.griglia->Testo(i, 4), Tipi()[i % 2]);
            EXPECT_TRUE(pagina.griglia->Spunta(i, 1));
            EXPECT_EQ(pagina.griglia->Spunta(i, 2), i % 3 != 0) << i;
        }
        const int focalizzato = pagina.griglia->RecordFocalizzato();
        ASSERT_GE(focalizzato, 0);
        ASSERT_LT(focalizzato, numero);
        EXPECT_EQ(pagina.txtNome->text(), voce(focalizzato).Nome);
    }
}

// A record without a name is an element when it holds data (a file written by
// hand): shown, kept by the compaction. A season flag alone is no data: a
// stored record holding nothing else is not shown, and a row added, its
// heating box unticked and left for another row goes as a blank row does.
TEST(ElencoPagina, SenzaNomeUnElementoSoloConDati)
{
    ContestoProva c;
    std::vector<Record> voci{{QStringLiteral("Uno")},
                             {QString(), 1, 2.5f, true, false},
                             {QString(), -1, 0.0f, false, true},
                             {QStringLiteral("Due")}};
    const Record senzaNome = voci[1];
    PaginaVoci pagina(*c, voci, true, false);
    MostraAttiva(pagina);
    ASSERT_EQ(pagina.griglia->NumeroRighe(), 3);
    EXPECT_EQ(pagina.griglia->RecordDiRiga(1), 1);
    EXPECT_EQ(pagina.griglia->Testo(1, 0), QStringLiteral("<i>"));
    EXPECT_EQ(pagina.griglia->Testo(1, 4), QStringLiteral("Secondo"));
    EXPECT_EQ(pagina.griglia->RecordDiRiga(2), 3);

    ASSERT_TRUE(pagina.gestore->CompattaZone());
    ASSERT_EQ(voci.size(), 3u);
    EXPECT_EQ(voci[1], senzaNome);
    EXPECT_EQ(pagina.griglia->NumeroRighe(), 3);

    pagina.elenco.Attivita()->Clic(PannelloAttivita::Aggiungi);
    ASSERT_EQ(voci.size(), 4u);
    ASSERT_EQ(pagina.griglia->NumeroRighe(), 4);
    emit pagina.griglia->SpuntaRichiesta(3, 1, false);
    EXPECT_FALSE(voci[3].Riscaldamento);
    EXPECT_EQ(pagina.griglia->NumeroRighe(), 4);
    auto* vista = pagina.griglia->Vista();
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(vista->model()->index(0, 3)).center());
    QApplication::processEvents();
    EXPECT_EQ(voci.size(), 3u);
    EXPECT_EQ(pagina.griglia->NumeroRighe(), 3);
    EXPECT_EQ(pagina.txtNome->text(), QStringLiteral("Uno"));
}
