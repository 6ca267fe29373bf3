#pragma once
// Shared by the input page tests: one QApplication for the test program
// (offscreen unless a platform was chosen, as for screenshots under Xvfb), a
// fresh application context on the small fixture tables, recorded messages and
// a dialog fake that answers the questions.

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/simboli_locale.h"
#include "app/testi_numerici.h"
#include "input/ui/pagina_input.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/verificatore_campi.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace input_test {

inline QApplication& Applicazione()
{
    static int argc = 1;
    static char nome[] = "test_input";
    static char* argv[] = {nome, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit Qt's own globals may already be gone.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

inline QString Fixture(const char* nome)
{
    return QStringLiteral(BRX_TEST_FIXTURES "/") + QString::fromLatin1(nome);
}

// Answers every question with the given button: the OK id (yes) or
// "Annulla"; counts the questions.
class DialoghiFinti : public InterfacciaDialoghi
{
public:
    bool Si = true;
    int Domande = 0;
    QList<RichiestaDialogo> Richieste;
    qint16 MostraDialogo(const RichiestaDialogo& r) override
    {
        ++Domande;
        Richieste << r;
        return Si ? r.idOk : ModuloC::IdAnnulla;
    }
};

// The "Messaggi" pane as the user reads it: rows taken back are gone.
class PannelloMessaggi : public SinkMessaggi
{
public:
    void Messaggio(const QString& testo, qint16 tipo) override { righe_.append({testo, tipo, 0}); }
    void ClearReportlist() override { righe_.clear(); }
    qint64 MessaggioRitirabile(const QString& testo, qint16 tipo) override
    {
        righe_.append({testo, tipo, ++ultimo_});
        return ultimo_;
    }
    void Ritira(qint64 id) override
    {
        righe_.removeIf([id](const Riga& r) { return r.id == id; });
    }
    // Rows that contain the text.
    int Conta(const QString& parte) const
    {
        int n = 0;
        for (const Riga& r : righe_)
            n += r.testo.contains(parte) ? 1 : 0;
        return n;
    }
    QStringList Testi(const QString& parte) const
    {
        QStringList t;
        for (const Riga& r : righe_)
            if (r.testo.contains(parte))
                t << r.testo;
        return t;
    }
    QString Tutti() const
    {
        QStringList t;
        for (const Riga& r : righe_)
            t << r.testo;
        return t.join(u'\n');
    }

private:
    struct Riga
    {
        QString testo;
        qint16 tipo;
        qint64 id;
    };
    QList<Riga> righe_;
    qint64 ultimo_ = 0;
};

// A context on the fixture tables (or the installed ones), messages recorded.
struct ContestoProva
{
    explicit ContestoProva(bool tabelleInstallate = false)
    {
        Applicazione();
        contesto = std::make_unique<ContestoApplicazione>(cartella.filePath(QStringLiteral("impostazioni.ini")));
        const QString tabelle = tabelleInstallate ? QStringLiteral(BRX_DATA_DIR "/db/brx4700.tabe")
                                                  : Fixture("tabelle.xml");
        const QString verifiche = tabelleInstallate ? QStringLiteral(BRX_DATA_DIR "/db/verifiche.xml")
                                                    : Fixture("verifiche.xml");
        EXPECT_TRUE(contesto->DocTabelle().LoadXmlFile(tabelle));
        EXPECT_TRUE(contesto->DocVerifiche.LoadXmlFile(verifiche));
        contesto->CartellaDati = QStringLiteral(BRX_DATA_DIR);
        contesto->CartellaProspetti = QStringLiteral(BRX_DATA_DIR "/Prospetti");
        contesto->CodiceProcedura = QStringLiteral("1");
        contesto->ImpostaSinkMessaggi(&messaggi);
        contesto->Dialoghi = &dialoghi;
    }
    ~ContestoProva() { contesto->ImpostaSinkMessaggi(nullptr); }

    QTemporaryDir cartella;
    RegistroMessaggi messaggi;
    DialoghiFinti dialoghi;
    std::unique_ptr<ContestoApplicazione> contesto;
    ContestoApplicazione& operator*() { return *contesto; }
};

// The standard message of a code, as posted.
inline QString Standard(int codice)
{
    return mGlobalFunctions::TestoMessaggioStandard(codice);
}

// The standard message as a page posts it for one of its fields (its caption first).
inline QString StandardDi(const PaginaInput& pagina, const QWidget* campo, int codice)
{
    return VerificatoreCampi::TestoConDidascalia(pagina.Verificatore().DidascaliaDi(campo), codice);
}

// A number as the locale in force shows it with a pattern.
inline QString Locale(double valore, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(valore, QAnyStringView(formato));
}

// Shows a window and makes it active, so that focus changes happen.
inline void MostraAttiva(QWidget& w)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    (void)QTest::qWaitForWindowActive(&w, 1000);
    QCoreApplication::processEvents();
}

// The user's gesture before typing a list page's first element: "Aggiungi",
// on each list whose panel shows no element (and so takes no keys).
inline void AggiungiSeVuoto(QWidget& pagina)
{
    for (PannelloAttivita* a : pagina.findChildren<PannelloAttivita*>())
        if (a->SenzaElemento() && a->Dettaglio() && !a->Dettaglio()->isEnabled())
            a->Clic(PannelloAttivita::Aggiungi);
}

} // namespace input_test
