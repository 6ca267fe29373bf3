// The main text laid out part by part (each from a paragraph that starts a
// page): the parts laid out alone make the pages of the whole text, and a
// document made again takes the layout of the parts it shares with pages
// laid out before, giving the pages a fresh layout gives.

#include "reports/pagina_a4.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"

#include "supporto_report.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextItem>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>

using namespace brx::report;

namespace {

// What a page writes: each piece of text with where it starts (device
// pixels) and how heavy its font is.
struct Scritta
{
    double x, y;
    QString testo;
    int peso;
    bool operator==(const Scritta&) const = default;
};

void PrintTo(const Scritta& s, std::ostream* os)
{
    *os << "(" << s.x << ", " << s.y << ") \"" << s.testo.toStdString() << "\" " << s.peso;
}

// A paint engine that keeps the text drawn, where the painter puts it.
class Registratore : public QPaintEngine
{
public:
    Registratore() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& punto, const QTextItem& testo) override
    {
        const QPointF p = painter()->transform().map(punto);
        scritte.push_back({p.x(), p.y(), testo.text(), testo.font().weight()});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<Scritta> scritte;
};

// A sheet at the resolution the pages are laid out for.
class Foglio : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &motore; }
    mutable Registratore motore;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 12000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 1200;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }
};

// Every page's writing.
QList<QList<Scritta>> Scritte(const Impaginatore& pagine)
{
    QList<QList<Scritta>> tutte;
    for (int i = 1; i <= pagine.NumeroPagine(); ++i) {
        Foglio foglio;
        QPainter p(&foglio);
        pagine.DisegnaPagina(p, i);
        p.end();
        tutte.push_back(foglio.motore.scritte);
    }
    return tutte;
}

// The document's sections, each from a page break: a title, a paragraph,
// a table of figures, a closing line.
struct Sezione
{
    int righe = 4;
    QString paragrafo = QStringLiteral("Dati della zona.");
    QString numero = QStringLiteral("1234");   // in the table's second row
    bool grassetto = false;                     // the title in bold
    bool salto = true;                          // starts a page (not the first)
    int elenco = 0;                             // items of a list after the table
    int tipoElenco = 4;                         // numbered (4) or with bullets (2)
    bool elencoAperto = false;                  // the list goes on into the next section's title
    int margineSopra = 0;                       // space above the title (twips)
};

void Componi(DocumentoTestoRicco& d, const QList<Sezione>& sezioni)
{
    float a = 0, b = 0, c = 0, e = 0;
    ModuloB::ImpostaPaginaA4(d, a, b, c, e, true);
    d.SetHeaderFooter(Parte::PiePagina);
    d.SetHeaderFooterSelect(Parte::PiePagina);
    d.SetSelectionText(QStringLiteral("Pagina "));
    d.InsertField(QStringLiteral("1"));
    d.SetFieldKind(TipoCampo::NumeroPagina);
    d.SetHeaderFooterSelect(Parte::Principale);
    int id = 100;
    for (qsizetype i = 0; i < sezioni.size(); ++i) {
        const Sezione& s = sezioni[i];
        if (i > 0) {
            d.SetSelectionText(QStringLiteral("\n"));
            d.SetPageBreakBefore(s.salto);
        }
        if (s.margineSopra > 0) {
            QTextCursor& k = d.Cursore();
            QTextBlockFormat f = k.blockFormat();
            f.setTopMargin(TwipsInPixel(s.margineSopra));
            k.setBlockFormat(f);
        }
        d.SetSelectionBold(s.grassetto);
        d.SetSelectionText(QStringLiteral("Sezione %1").arg(i + 1));
        d.SetSelectionBold(false);
        // The paragraphs after the title neither start a page nor keep its space.
        d.SetSelectionText(QStringLiteral("\n"));
        d.SetPageBreakBefore(false);
        d.SetListType(1);
        QTextBlockFormat f = d.Cursore().blockFormat();
        f.setTopMargin(0);
        d.Cursore().setBlockFormat(f);
        d.SetSelectionText(s.paragrafo + QStringLiteral("\n"));
        d.TableInsert(s.righe, 3, AllaPosizione, ++id);
        for (int r = 0; r < s.righe; ++r) {
            d.SetTableCellText(id, r + 1, 1, QStringLiteral("Elemento %1.%2").arg(i + 1).arg(r + 1));
            d.SetTableCellText(id, r + 1, 2, r == 1 ? s.numero : QString::number(100 * (i + 1) + r));
            d.SetTableCellText(id, r + 1, 3, QStringLiteral("W/m²K"));
            d.SetTableCellAttribute(id, r, 0, AttributoCella::LineaSotto, 1);
        }
        d.SetTableCellAttribute(id, 0, 0, AttributoCella::Sfondo, 0xDDDDDD);
        d.SetSelectionStart(-1);
        for (int k = 0; k < s.elenco; ++k) {
            d.SetSelectionText(QStringLiteral("\n"));
            d.SetListType(s.tipoElenco);
            d.SetSelectionText(QStringLiteral("Voce %1").arg(k + 1));
        }
        d.SetSelectionText(QStringLiteral("\n"));
        if (s.elenco > 0 && !s.elencoAperto)
            d.SetListType(1);
        d.SetSelectionText(QStringLiteral("Fine della sezione %1.").arg(i + 1));
    }
}

QList<Sezione> Sezioni(int quante)
{
    return QList<Sezione>(quante);
}

struct Caso
{
    const char* nome;
    std::function<void(QList<Sezione>&)> cambia;
    int riprese;   // parts the document made again takes from the one before
    std::function<void(QList<Sezione>&)> base = {};   // both documents, before the change
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

const Caso kCasi[] = {
    {"numero_della_stessa_larghezza", [](QList<Sezione>& s) { s[2].numero = QStringLiteral("1243"); }, 5},
    {"numero_che_va_a_capo",
     [](QList<Sezione>& s) { s[2].numero = QStringLiteral("12345678901234567890123456789012345678901234567890"); }, 5},
    {"riga_aggiunta", [](QList<Sezione>& s) { s[1].righe = 5; }, 5},
    {"riga_tolta", [](QList<Sezione>& s) { s[1].righe = 3; }, 5},
    {"paragrafo_prima_della_tabella",
     [](QList<Sezione>& s) {
         s[3].paragrafo = QString(QStringLiteral("Dati della zona, descritti per esteso. ")).repeated(12);
     },
     5},
    {"ultima_pagina", [](QList<Sezione>& s) { s[5].numero = QStringLiteral("98765"); }, 5},
    {"solo_il_formato", [](QList<Sezione>& s) { s[0].grassetto = true; }, 5},
    // A part grown over more pages: the parts after it come a page later.
    {"sezione_piu_lunga", [](QList<Sezione>& s) { s[1].righe = 90; }, 5},
    // Two sections on one page: one part where there were two.
    {"salto_tolto", [](QList<Sezione>& s) { s[3].salto = false; }, 4},
    // The list's own format alone: its items and paragraphs are as they were.
    {"solo_lo_stile_dell_elenco", [](QList<Sezione>& s) { s[2].tipoElenco = 2; }, 5,
     [](QList<Sezione>& s) { s[2].elenco = 3; }},
};

class ImpaginazionePerParti : public ::testing::TestWithParam<Caso>
{
protected:
    ImpaginazionePerParti() : scrittore_((report_test::Applicazione(), &nulla_))
    {
        nulla_.open(QIODevice::WriteOnly);
        scrittore_.setResolution(1200);
    }
    QBuffer nulla_;
    QPdfWriter scrittore_;
};

TEST_P(ImpaginazionePerParti, LePagineRifatteSonoQuelleDiUnaImpaginazioneNuova)
{
    const Caso& caso = GetParam();
    QList<Sezione> prima = Sezioni(6);
    if (caso.base)
        caso.base(prima);
    QList<Sezione> dopo = prima;
    caso.cambia(dopo);
    DocumentoTestoRicco vecchio, nuovo;
    Componi(vecchio, prima);
    Componi(nuovo, dopo);
    ImpostaPaginaDispositivo(vecchio, scrittore_);

    const Impaginatore vecchie(vecchio, &scrittore_);
    ASSERT_EQ(vecchie.Parti(), 6);
    const auto scritteVecchie = Scritte(vecchie);
    const Impaginatore rifatte(nuovo, &scrittore_, {}, {&vecchie});
    const Impaginatore fresche(nuovo, &scrittore_);
    EXPECT_EQ(fresche.PartiRiprese(), 0);
    // The parts left as they were are taken, the one changed is laid out anew.
    EXPECT_EQ(rifatte.PartiRiprese(), caso.riprese);
    const auto scritteRifatte = Scritte(rifatte);
    const auto scritteFresche = Scritte(fresche);
    ASSERT_EQ(scritteRifatte.size(), scritteFresche.size());
    for (qsizetype i = 0; i < scritteFresche.size(); ++i)
        EXPECT_EQ(scritteRifatte[i], scritteFresche[i]) << "page " << i + 1;
    // The change is in the pages (the case changes what is printed).
    EXPECT_NE(scritteRifatte, scritteVecchie);
    // Laid out again, the old document is as it was.
    EXPECT_EQ(Scritte(vecchie), scritteVecchie);
}

INSTANTIATE_TEST_SUITE_P(Modifiche, ImpaginazionePerParti, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.nome); });

// The main text laid out whole, as the pages lay each part out (tables
// fitted, borders, narrowing and page breaks set), drawn page by page.
QList<QList<Scritta>> ScritteDelTestoIntero(const DocumentoTestoRicco& d, QPagedPaintDevice& dispositivo)
{
    const auto& pg = d.ImpostazioniPagina();
    const double px = dispositivo.logicalDpiX() / 1440.0, py = dispositivo.logicalDpiY() / 1440.0;
    const QRectF corpo(pg.sinistro * px, pg.sopra * py, pg.larghezza * px - (pg.sinistro + pg.destro) * px,
                       pg.altezza * py - (pg.sopra + pg.sotto) * py);
    std::unique_ptr<QTextDocument> t = CopiaChiusa(*d.DocumentoParte(Parte::Principale), {}, false);
    t->setDocumentMargin(0);
    SpezzaParoleLunghe(t.get(), corpo.width() * 96.0 / dispositivo.logicalDpiX());
    AdattaTabelle(t.get(), corpo.width() * 96.0 / dispositivo.logicalDpiX());
    BordiSeparati(t.get(), &dispositivo);
    ChiudiImmagini(*t);
    t->documentLayout()->setPaintDevice(&dispositivo);
    t->setPageSize(corpo.size());
    for (int giro = 0; giro < 6; ++giro)
        if (!RestringiSulDispositivo(t.get(), corpo.width()) && !SistemaSaltiPagina(t.get(), corpo.height()))
            break;
    QList<QList<Scritta>> tutte;
    for (int i = 1; i <= t->pageCount(); ++i) {
        Foglio foglio;
        QPainter p(&foglio);
        p.translate(corpo.left(), corpo.top() - (i - 1) * corpo.height());
        const QRectF vista(0, (i - 1) * corpo.height(), corpo.width(), corpo.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = vista.adjusted(0, 0.5, 0, -0.5);
        p.setClipRect(vista);
        t->documentLayout()->draw(&p, ctx);
        p.end();
        tutte.push_back(foglio.motore.scritte);
    }
    return tutte;
}

// The main text's writing of pages drawn by Impaginatore (the footer left out).
QList<QList<Scritta>> ScritteDelTesto(const Impaginatore& pagine, double fondo)
{
    QList<QList<Scritta>> tutte = Scritte(pagine);
    for (QList<Scritta>& pagina : tutte)
        pagina.removeIf([fondo](const Scritta& s) { return s.y > fondo; });
    return tutte;
}

struct Testo
{
    const char* nome;
    std::function<void(QList<Sezione>&)> forma;
    int parti;
};

void PrintTo(const Testo& t, std::ostream* os) { *os << t.nome; }

const Testo kTesti[] = {
    {"sezioni_di_una_pagina", [](QList<Sezione>&) {}, 6},
    {"sezione_su_piu_pagine", [](QList<Sezione>& s) { s[2].righe = 140; }, 6},
    {"tabella_fino_al_fondo_della_pagina", [](QList<Sezione>& s) { s[1].righe = 44; }, 6},
    // What joins a paragraph to what is before it keeps them in one part.
    {"elenchi_prima_e_dopo_il_salto",
     [](QList<Sezione>& s) {
         s[2].elenco = 3;
         s[3].elenco = 3;
     },
     6},
    {"elenco_che_continua_dopo_il_salto",
     [](QList<Sezione>& s) {
         s[2].elenco = 3;
         s[2].elencoAperto = true;
     },
     5},
    {"spazio_sopra_il_salto", [](QList<Sezione>& s) { s[4].margineSopra = 240; }, 5},
    {"senza_salti",
     [](QList<Sezione>& s) {
         for (Sezione& z : s)
             z.salto = false;
     },
     1},
};

class PartiComeTestoIntero : public ::testing::TestWithParam<Testo>
{
};

TEST_P(PartiComeTestoIntero, OgniRigaSullaStessaPaginaAlloStessoPosto)
{
    report_test::Applicazione();
    const Testo& caso = GetParam();
    QList<Sezione> sezioni = Sezioni(6);
    caso.forma(sezioni);
    DocumentoTestoRicco d;
    Componi(d, sezioni);
    QBuffer nulla;
    nulla.open(QIODevice::WriteOnly);
    QPdfWriter w(&nulla);
    w.setResolution(1200);
    ImpostaPaginaDispositivo(d, w);
    const Impaginatore pagine(d, &w);
    EXPECT_EQ(pagine.Parti(), caso.parti);
    const auto& pg = d.ImpostazioniPagina();
    const double fondo = (pg.altezza - pg.sotto) * w.logicalDpiY() / 1440.0;
    const auto perParti = ScritteDelTesto(pagine, fondo);
    const auto intero = ScritteDelTestoIntero(d, w);
    ASSERT_EQ(perParti.size(), intero.size());
    for (qsizetype i = 0; i < intero.size(); ++i) {
        ASSERT_EQ(perParti[i].size(), intero[i].size()) << "page " << i + 1;
        for (qsizetype k = 0; k < intero[i].size(); ++k) {
            const Scritta &a = perParti[i][k], &b = intero[i][k];
            EXPECT_EQ(a.testo, b.testo) << "page " << i + 1;
            EXPECT_EQ(a.peso, b.peso) << "page " << i + 1;
            EXPECT_DOUBLE_EQ(a.x, b.x) << "page " << i + 1 << " " << a.testo.toStdString();
            // Each part's text lies on whole pixels of its own: within one
            // of where the whole text puts it.
            EXPECT_LE(std::abs(a.y - b.y), 1.0) << "page " << i + 1 << " " << a.testo.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Testi, PartiComeTestoIntero, ::testing::ValuesIn(kTesti),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
