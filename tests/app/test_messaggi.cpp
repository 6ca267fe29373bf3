// The message sink, the numbered standard messages and the question dialogs.
#include "test_avvio_supporto.h"

#include "app/messaggi.h"

using namespace avvio_test;

namespace {

// Icon and signal are separate results: 16 and 48 have icons of their own, while 64, 32 and 0
// share icon 2. Of those three only 64 goes without the signal, so the signal cannot be worked out
// from the icon.
TEST(Messaggi, IconaESegnalePerTipo)
{
    struct Caso
    {
        qint16 tipo;
        int icona;
        bool segnale;
    };
    const Caso casi[] = {{16, 0, true}, {48, 1, false}, {64, 2, false}, {32, 2, true}, {0, 2, true}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.tipo);
        EXPECT_EQ(IconaMessaggio(caso.tipo), caso.icona);
        EXPECT_EQ(MessaggioConSegnale(caso.tipo), caso.segnale);
    }
}

// Rows stay in the order they were posted, whatever their type, while Testi picks out the texts of
// one type. Clearing leaves the register at zero rows.
TEST(Messaggi, RegistroConservaOrdineEsiSvuota)
{
    RegistroMessaggi registro;
    registro.Messaggio("primo", TipoMessaggio::Avviso);
    registro.Messaggio("secondo", TipoMessaggio::Errore);
    ASSERT_EQ(registro.Numero(), 2);
    EXPECT_EQ(registro.Righe()[1], (RigaMessaggio{"secondo", TipoMessaggio::Errore}));
    EXPECT_EQ(registro.Testi(TipoMessaggio::Avviso), QList<QString>{"primo"});
    registro.ClearReportlist();
    EXPECT_EQ(registro.Numero(), 0);
}

TEST(Messaggi, TestiStandard)
{
    struct Caso
    {
        int codice;
        // Values fill the placeholders by position: for code 3 the first is the lower limit and
        // the second the upper one.
        QList<QString> valori;
        QString atteso;
    };
    // Codes without a text, such as 5 inside the range and 0, 14 and -1 outside it, give an empty
    // string, even when values are passed along. The text is compared in full, so a change of
    // wording has to be made here as well.
    const Caso casi[] = {
        {1, {}, "Dato obbligatorio. Non è possibile proseguire."},
        {2, {}, "E' stato inserito un valore non valido. Non è possibile proseguire."},
        {3, {"0", "100"},
         "E' stato inserito un valore numerico che eccede i limiti previsti (valori validi da 0 a "
         "100). Il valore precedente è stato ripristinato."},
        {4, {}, "E' stato superato il numero di righe massimo previsto (100)."},
        {6, {}, "Impossibile salvare. Il codice è duplicato! Modificare i dati e procedere al salvataggio."},
        {7, {}, "Dato da prospetto non inserito"},
        {8, {}, "Codice componente non valido!"},
        {9, {"M01", "Opachi", "Zona 1", "componente opaco"},
         "Il componente M01, presente nella scheda 'Opachi' della zona Zona 1, non esiste o non è un "
         "componente opaco!"},
        {10, {"M01", "Opachi", "Zona 1"},
         "Verificare l'incongruenza dei dati per il componente M01, presente nella scheda 'Opachi' "
         "della zona Zona 1!"},
        {11, {}, "Attenzione! Mancano i dati climatici!"},
        {12, {}, "La regione selezionata è incongruente con la procedura di calcolo richiesta!"},
        {13, {}, "E' stato inserita una data non corretta! Il formato della data deve essere gg/mm/aaaa."},
        {5, {}, ""},
        {0, {}, ""},
        {14, {"x"}, ""},
        {-1, {}, ""},
        // A value is put in as it is, never read again for placeholders.
        {3, {"%2", "7"},
         "E' stato inserito un valore numerico che eccede i limiti previsti (valori validi da %2 a "
         "7). Il valore precedente è stato ripristinato."},
        // Missing values leave the place empty.
        {3, {"1"},
         "E' stato inserito un valore numerico che eccede i limiti previsti (valori validi da 1 a "
         "). Il valore precedente è stato ripristinato."},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.codice);
        EXPECT_EQ(mGlobalFunctions::TestoMessaggioStandard(caso.codice, caso.valori), caso.atteso);
    }
}

TEST(Messaggi, MessaggioStandardPostatoComeErrore)
{
    RegistroMessaggi registro;
    mGlobalFunctions::MostraMessaggioStandard(registro, 3, "0", "100");
    // Code 5 has no text, yet a row is still posted, as an error with an empty text. That is why
    // two rows are expected below.
    mGlobalFunctions::MostraMessaggioStandard(registro, 5);
    ASSERT_EQ(registro.Numero(), 2);
    EXPECT_EQ(registro.Righe()[0].tipo, TipoMessaggio::Errore);
    EXPECT_TRUE(registro.Righe()[0].testo.contains("da 0 a 100)"));
    EXPECT_EQ(registro.Righe()[1], (RigaMessaggio{"", TipoMessaggio::Errore}));
}

// Stands in for the user: it keeps every request for later inspection and answers at once with the
// preset number, so no window opens and the test never waits.
class DialogoFinto : public InterfacciaDialoghi
{
public:
    qint16 MostraDialogo(const RichiestaDialogo& richiesta) override
    {
        richieste.append(richiesta);
        return risposta;
    }
    QList<RichiestaDialogo> richieste;
    qint16 risposta = 0;
};

TEST(Messaggi, DomandeAlDialogo)
{
    Applicazione();
    // Declared before the context so that it is destroyed after it: the folder holding the
    // settings file still exists for as long as the context does.
    QTemporaryDir cartella;
    ContestoApplicazione contesto(cartella.filePath("impostazioni.ini"));

    // Headless: nobody answers, which is never an OK.
    EXPECT_NE(ModuloC::MostraMessaggio(contesto, "Domanda?", 11, true, 1), 11);

    DialogoFinto principale;
    principale.risposta = 11;
    contesto.Dialoghi = &principale;
    EXPECT_EQ(ModuloC::MostraMessaggio(contesto, "Eliminare?<LineBreak/>Sì", 11, true, 1), 11);
    ASSERT_EQ(principale.richieste.size(), 1);
    // This refers to an element inside the list. The next dialog appends to that list and may move
    // its elements, so the reference is used only before the next call.
    const RichiestaDialogo& r = principale.richieste[0];
    EXPECT_EQ(r.titolo, "BRX 4700");
    EXPECT_EQ(r.testo, "Eliminare?<LineBreak/>Sì");
    // The text goes into the markup unchanged, so its line break tag stays a tag. The comparison
    // is exact, down to the two blanks after the wrapping attribute.
    EXPECT_EQ(r.markup, "<TextBlock TextWrapping='Wrap'  TextAlignment='left' VerticalAlignment='Center' "
                        "FontSize='11'>Eliminare?<LineBreak/>Sì</TextBlock>");
    EXPECT_EQ(r.idOk, 11);
    EXPECT_TRUE(r.conAnnulla);
    EXPECT_EQ(r.icona, 1);

    // The cancel answer is passed back as it is, even for a question asked without a cancel
    // button. The title differs too: this function writes it without the blank.
    principale.risposta = ModuloC::IdAnnulla;
    EXPECT_EQ(ModuloB::MostraDialogoConferma(contesto, "Avviso", 14, false, 2), ModuloC::IdAnnulla);
    EXPECT_EQ(principale.richieste.last().titolo, "BRX4700");
    EXPECT_FALSE(principale.richieste.last().conAnnulla);

    // A dialog of its own wins over the main window's.
    DialogoFinto proprio;
    proprio.risposta = 1957;
    EXPECT_EQ(ModuloB::MostraDialogoConferma(contesto, "Azzera?", 1957, true, 1, &proprio), 1957);
    EXPECT_EQ(proprio.richieste.size(), 1);
    // Still the two requests from before: the third question went to the dialog passed as the last
    // argument and never reached the main one.
    EXPECT_EQ(principale.richieste.size(), 2);
}

} // namespace
