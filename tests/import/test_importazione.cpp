// The project import on page states: a two-zone sibling project end to end,
// and every failing stage giving back the project and the materials archive.
#include "supporto_import.h"

#include "app/liste_generali.h"

using namespace import_test;

namespace {

// Records the per-zone calls; may fail at a given zone after touching the
// materials archive, as a failing envelope stage would.
class FasiFinte : public InterfacciaImportazioneVelatrix
{
public:
    // Filled in call order, one entry for each ImportaFasiZona call, so its size tells how many
    // zones were reached. The lists below grow in step with it: the same index means the same zone
    // in all four.
    QStringList ZoneViste;
    QStringList ChiaviViste;
    QList<float> Volumi, Superfici;
    // Zero-based index of the zone call that fails. With -1 no call fails, since the size less one
    // is at least 0 once a zone is recorded.
    int FallisciAllaZona = -1;
    bool AcsChiamata = false;
    bool Tubazioni = false;

    bool ImportaFasiZona(Progetto& p, StatoImportazioneVelatrix& s) override
    {
        // Recorded before the failure check, so a failing zone is counted too: with
        // FallisciAllaZona = 1 the list holds two names when the call returns false.
        ZoneViste << p.ZonaCorrente;
        ChiaviViste << s.rsZone->Testo(QStringLiteral("mkey"));
        Volumi << s.VolumeLordoZona;
        Superfici << s.SuperficieZona;
        if (ZoneViste.size() - 1 == FallisciAllaZona) {
            // Leaves a real change in the materials archive before failing. Without it, comparing
            // the archive before and after would pass even if the importer gave nothing back.
            p.Contesto().DocMaterialiUtente.NewChild(QStringLiteral("Materiale"));
            return false;
        }
        return true;
    }
    bool ImportaZonaACS(Progetto& p, StatoImportazioneVelatrix&) override
    {
        AcsChiamata = true;
        // Relies on AggiungiZona making the new zone the current one: ZonaCorrente is read only
        // after it has succeeded, so the rename hits the added zone and not the last imported one.
        return mZone::AggiungiZona(p) && mZone::RinominaZona(p, p.ZonaCorrente, QStringLiteral("Zona ACS"));
    }
    bool ImportaTubazioni(Progetto&, StatoImportazioneVelatrix&) override
    {
        Tubazioni = true;
        return true;
    }
};

// An open project with data of its own, to see it come back after a failure.
void ProgettoEsistente(AmbienteImport& a)
{
    Progetto& p = a.p();
    p.NomeProgetto = QStringLiteral("Esistente");
    p.Generale.DescrizioneProgetto = QStringLiteral("Villa al lago");
    p.Generale.VolumeLordo = 321.0;
    // An ASSERT in a helper leaves only the helper: the calling test is marked as failed but goes
    // on with a half-prepared project.
    ASSERT_TRUE(mZone::RinominaZona(p, p.ZonaCorrente, QStringLiteral("Soggiorno")));
    ASSERT_TRUE(mZone::AggiungiZona(p));
    ASSERT_TRUE(mZone::RinominaZona(p, p.ZonaCorrente, QStringLiteral("Mansarda")));
    // Cleared last, so that the project counts as saved. ModificheNonSalvateSiChiedePrima sets it
    // again to get the question about unsaved changes.
    p.ProgettoModificato = false;
}

// The archive text must be taken before Importa() runs, as it is compared whole with the archive
// as it is now. The modified flag is not looked at here; a test that cares about it checks it
// itself.
void ControllaProgettoEsistente(AmbienteImport& a, const QString& materiali)
{
    Progetto& p = a.p();
    EXPECT_EQ(p.NomeProgetto, "Esistente");
    EXPECT_EQ(p.Generale.DescrizioneProgetto, "Villa al lago");
    EXPECT_EQ(p.Generale.VolumeLordo, 321.0);
    EXPECT_EQ(p.ListaZone, QStringList({"Soggiorno", "Mansarda"}));
    EXPECT_EQ(a.c().DocMaterialiUtente.GetXml(), materiali);
}

} // namespace

TEST(ImportazioneProgetto, DueZoneDallInizioAllaFine)
{
    AmbienteImport a;
    ProgettoEsistente(a);
    FasiFinte fasi;
    ImportatoreVelatrix imp(a.p(), a.stato, fasi);
    // On failure the collected messages are printed, since the bool alone does not tell which
    // stage stopped.
    ASSERT_TRUE(imp.Importa()) << a.messaggi.Testi().join(u'\n').toStdString();
    Progetto& p = a.p();

    // The full new project first: the old name and zones are gone.
    EXPECT_EQ(p.NomeProgetto, "Progetto1");
    EXPECT_FALSE(p.ProgettoConNome);
    EXPECT_TRUE(p.ProgettoModificato);
    // Zones of other plants and unmarked ones are skipped; the first imported
    // zone took the place of "Nuova zona"; a key with an apostrophe imports.
    EXPECT_EQ(p.ListaZone, QStringList({"Uffici-Z01", "Alloggi-Z'02"}));
    EXPECT_EQ(a.shell.Selettore, p.ListaZone);
    // The names seen by the stage equal the final list, so each zone must be added and renamed
    // before ImportaFasiZona is called for it.
    EXPECT_EQ(fasi.ZoneViste, p.ListaZone);
    // The stage finds its own row through rsZone. The key arrives as stored, without the
    // description that comes before it in the zone name.
    EXPECT_EQ(fasi.ChiaviViste, QStringList({"Z01", "Z'02"}));
    EXPECT_EQ(p.ZonaCorrente, "Alloggi-Z'02");   // no DHW plant: the last zone stays current
    EXPECT_FALSE(fasi.AcsChiamata);
    EXPECT_TRUE(fasi.Tubazioni);

    // General data of plant R01.
    EXPECT_EQ(p.Generale.MetodoDiCalcolo, 0);
    // These values are exact in binary (1200.5, 640.25, 249.75), so a plain comparison holds even
    // where they pass through a float.
    EXPECT_EQ(p.Generale.VolumeLordo, 1200.5);
    EXPECT_EQ(p.Generale.Superficie, 640.25);
    // The sum of the two zone areas checked below: 150.5 + 99.25 = 249.75. It is not the plant's
    // own total, which goes into Superficie.
    EXPECT_EQ(p.Generale.SuperficieUtile, 249.75);
    // Looked up by label, so reordering the list does not break the check. A label missing from
    // the list would give -1 as the expected index.
    const int manuale = int(ModuloA::ListaOriginiSuperficieDisperdente().indexOf("Inserimento manuale"));
    EXPECT_EQ(p.Generale.OrigineSuperficie, manuale);
    EXPECT_EQ(p.Generale.OrigineSuperficieUtile,
              int(ModuloA::ListaOriginiSuperficieUtile().indexOf("Inserimento manuale")));
    // The divisor of the volume shares checked next.
    EXPECT_EQ(a.stato.VolumeLocali, 1000.0f);

    // Volume shares: the rooms' volume shared out over the building's gross volume.
    ASSERT_EQ(fasi.Volumi.size(), 2);
    // 600 * 1200.5 / 1000 = 720.3 and 400 * 1200.5 / 1000 = 480.2, which together give the gross
    // volume 1200.5. The comparison allows for rounding, as the importer may multiply and divide
    // in another order.
    EXPECT_FLOAT_EQ(fasi.Volumi[0], 600.0f * 1200.5f / 1000.0f);
    EXPECT_FLOAT_EQ(fasi.Volumi[1], 400.0f * 1200.5f / 1000.0f);
    EXPECT_EQ(fasi.Superfici, QList<float>({150.5f, 99.25f}));

    // Climate: the province named in lower case finds its region; the
    // municipality is taken from that province's list.
    const PaginaDatiClimatici& cl = p.DatiClimatici;
    EXPECT_EQ(cl.Regione, "Piemonte");
    EXPECT_EQ(cl.Provincia, "Torino");
    EXPECT_EQ(cl.Comune, "Samone");
    EXPECT_EQ(cl.Lrif1, "TORINO");
    EXPECT_EQ(cl.Lrif2, "torino");      // empty: the province
    EXPECT_EQ(cl.Lrif, "torino");       // Null: the province
    // Here 0 is a real choice in the list; an empty field is -1, as in
    // CodiciFuoriIntervalloLascianoIlCampoVuoto.
    EXPECT_EQ(cl.ZonaGeografica, 0);
    EXPECT_EQ(cl.OrigineConduttivitaTerreno, 1);
    EXPECT_EQ(cl.ConduttivitaTerreno, 2.0);
    EXPECT_EQ(cl.DirezionePrevalenteVento, 3);
    EXPECT_EQ(cl.VelocitaVento, 1.5);
    // The unchanged fixture raises no warning, so the warnings counted in other tests come from
    // the rows those tests change.
    EXPECT_TRUE(a.stato.Avvisi.isEmpty());

    // Zone general data: the use category of each zone, temperatures from it,
    // not classified.
    const DatiGeneraliZona& ultima = p.Zona.ZoneGenerale.Dati;
    EXPECT_EQ(ultima.DescrizioneZona, "Alloggi-Z'02");
    EXPECT_EQ(ultima.IndiceDestinazioneUso, 1);
    EXPECT_EQ(ultima.IndiceOrigineTempInvernale, 0);
    EXPECT_FALSE(ultima.Classificazione);
    // Keeps the use of the first zone, Uffici-Z01 (index 3, checked again below), and is not
    // overwritten by the last one, which has 1.
    EXPECT_EQ(a.stato.DestinazioneUsoPrimaZona, 3);
    // Zona holds the pages of the current zone only, so the other zone must be made current before
    // its data can be read. The checks through "ultima" have to come before this call, as that
    // reference points into the same pages.
    mZone::CambiaZona(p, QStringLiteral("Uffici-Z01"), false);
    EXPECT_EQ(p.Zona.ZoneGenerale.Dati.DescrizioneZona, "Uffici-Z01");
    EXPECT_EQ(p.Zona.ZoneGenerale.Dati.IndiceDestinazioneUso, 3);
    EXPECT_TRUE(a.messaggi.Testi(TipoMessaggio::Errore).isEmpty());
}

TEST(ImportazioneProgetto, ConImpiantoAcsFinisceSullaPrimaZona)
{
    AmbienteImport a;
    // A plant code here is what makes the importer call ImportaZonaACS; the previous test leaves
    // it alone and expects no call.
    a.stato.CodiceImpiantoACS = QStringLiteral("R02");
    FasiFinte fasi;
    ImportatoreVelatrix imp(a.p(), a.stato, fasi);
    ASSERT_TRUE(imp.Importa());
    EXPECT_TRUE(fasi.AcsChiamata);
    // The hot water zone comes after the heated ones, so their positions in the list do not
    // change.
    EXPECT_EQ(a.p().ListaZone, QStringList({"Uffici-Z01", "Alloggi-Z'02", "Zona ACS"}));
    // With a hot water zone the importer goes back to the first zone at the end, whereas without
    // one the last imported zone stays current.
    EXPECT_EQ(a.p().ZonaCorrente, "Uffici-Z01");
}

TEST(ImportazioneProgetto, UnaFaseCheFallisceRestituisceProgettoEArchivio)
{
    AmbienteImport a;
    ProgettoEsistente(a);
    const QString materiali = a.c().DocMaterialiUtente.GetXml();
    FasiFinte fasi;
    // The second zone fails, when the new project already holds a finished first zone: the
    // importer has to drop all of it, not just the zone in progress.
    fasi.FallisciAllaZona = 1;
    ImportatoreVelatrix imp(a.p(), a.stato, fasi);
    EXPECT_FALSE(imp.Importa());
    EXPECT_EQ(fasi.ZoneViste.size(), 2);
    ControllaProgettoEsistente(a, materiali);
    // The flag comes back too: ProgettoEsistente left it false, and a project restored but marked
    // as modified would ask to be saved for nothing.
    EXPECT_FALSE(a.p().ProgettoModificato);
}

TEST(ImportazioneProgetto, ClimaMancanteInterrompe)
{
    AmbienteImport a;
    ProgettoEsistente(a);
    const QString materiali = a.c().DocMaterialiUtente.GetXml();
    ASSERT_TRUE(a.db.EseguiScript("UPDATE ParametriClimatici SET LOCEP='Trento'"));   // not in Torino's list
    FasiFinte fasi;
    ImportatoreVelatrix imp(a.p(), a.stato, fasi);
    EXPECT_FALSE(imp.Importa());
    // The climate is settled before the first zone, so no zone stage may have run.
    EXPECT_TRUE(fasi.ZoneViste.isEmpty());
    EXPECT_TRUE(a.messaggi.Contiene(mImportaVelatrix::MessaggioDatiClimatici(), TipoMessaggio::Errore));
    ControllaProgettoEsistente(a, materiali);
}

TEST(ImportazioneProgetto, ClimaVuotoProsegue)
{
    AmbienteImport a;
    // The table stays, only its rows go. An empty table leaves the page at its defaults and the
    // import goes on, while a missing column stops it, as the next test shows.
    ASSERT_TRUE(a.db.EseguiScript("DELETE FROM ParametriClimatici"));
    FasiFinte fasi;
    ImportatoreVelatrix imp(a.p(), a.stato, fasi);
    ASSERT_TRUE(imp.Importa());
    EXPECT_EQ(a.p().DatiClimatici, PaginaDatiClimatici());
    EXPECT_EQ(fasi.ZoneViste.size(), 2);
}

TEST(ImportazioneProgetto, ErroriDelDatabaseInterrompono)
{
    // A missing table or column in any stage: the message names the stage.
    const std::pair<const char*, const char*> casi[] = {
        {"DROP TABLE ZoneTermiche", "zone termiche"},
        {"DROP TABLE ITotImpianti", "dati generali"},
        {"ALTER TABLE ParametriClimatici DROP COLUMN VVentI", "dati climatici"},
        {"DROP TABLE DatGenLocale", "zona \"Z09\""},
        // A Null or a text where a number is needed.
        {"UPDATE ITotImpianti SET Stot=NULL", "Stot nella tabella ITotImpianti"},
        {"UPDATE ParametriClimatici SET VVentI='x'", "VVentI"},
        {"UPDATE IImpiantoZona SET TotAc=NULL WHERE mkey='R01   Z01   '", "zona \"Uffici-Z01\""},
        // A zone name the zone list refuses (too long).
        {"UPDATE ZoneTermiche SET descrizione='Uffici del secondo piano, ala est, corpo di fabbrica principale' "
         "WHERE mkey='Z01'",
         "non può essere chiamata"},
    };
    // Each case damages its own fresh fixture, so no statement sees the effect of an earlier one.
    for (auto [sql, fase] : casi) {
        AmbienteImport a;
        ProgettoEsistente(a);
        const QString materiali = a.c().DocMaterialiUtente.GetXml();
        ASSERT_TRUE(a.db.EseguiScript(QString::fromLatin1(sql)));
        FasiFinte fasi;
        ImportatoreVelatrix imp(a.p(), a.stato, fasi);
        EXPECT_FALSE(imp.Importa()) << sql;
        const QList<QString> errori = a.messaggi.Testi(TipoMessaggio::Errore);
        // One error for each failure: the stage reports it and the outer levels must not add their
        // own. The ASSERT ends the whole test, so the cases after a wrong count are not run.
        ASSERT_EQ(errori.size(), 1) << sql;
        EXPECT_TRUE(errori.first().contains(QString::fromUtf8(fase))) << errori.first().toStdString();
        // What the file lacks is said in Italian: it is no project of the sibling.
        EXPECT_FALSE(errori.first().contains(QStringLiteral("no such"))) << errori.first().toStdString();
        // Only a missing table or column means a foreign file. A bad value or a refused zone name
        // does not have to carry this sentence.
        if (QByteArray(sql).startsWith("DROP TABLE ") || QByteArray(sql).contains(" DROP COLUMN "))
            EXPECT_TRUE(errori.first().contains(QStringLiteral("il file non è un progetto di Velatrix")))
                << errori.first().toStdString();
        // Wrapped in QByteArray to compare the text; two const char* would compare their
        // addresses.
        if (QByteArray(sql) == "DROP TABLE ITotImpianti")
            EXPECT_TRUE(errori.first().contains(QStringLiteral("non contiene la tabella \"ITotImpianti\"")))
                << errori.first().toStdString();
        ControllaProgettoEsistente(a, materiali);
    }
}

// Every number of the chosen plant is read as stored before any stage sums
// it: a broken text, a value no building has, each refused with where it
// stands, and the project stays as it was.
TEST(ImportazioneProgetto, NumeriAssurdiOMalformatiInterrompono)
{
    // The expected texts are fragments of the message, with the place in front only in some cases.
    // Several tables here, such as FEN and AcquaCalda, are never read by FasiFinte, so the refusal
    // must come from the importer's own check. Column names follow the importer's spelling: the
    // statement sets VolumiLoc, the message says volumiLoc, and SQLite accepts either case.
    const std::pair<const char*, const char*> casi[] = {
        {"UPDATE ITotImpianti SET Volume=-1200", "impianto \"R01\": il valore di Volume nella tabella ITotImpianti (\"-1200\")"},
        {"UPDATE ITotImpianti SET Stot=1e308", "il valore di Stot nella tabella ITotImpianti"},
        {"UPDATE ITotImpianti SET VolumiLoc='1.5.3'", "il valore di volumiLoc nella tabella ITotImpianti (\"1.5.3\") non è un numero"},
        {"UPDATE IImpiantoZona SET TotVolume='abc' WHERE mkey='R01   Z01   '",
         "zona \"Z01\": il valore di TotVolume nella tabella IImpiantoZona (\"abc\") non è un numero"},
        {"UPDATE IImpiantoZona SET TotAc=-5", "il valore di TotAc nella tabella IImpiantoZona (\"-5\") è fuori"},
        {"UPDATE DatGenLocale SET Voll='2.0.1' WHERE Mkey='000002'",
         "zona \"Z01\", locale \"000002\": il valore di Voll nella tabella DatGenLocale (\"2.0.1\")"},
        {"UPDATE IDatGenLocale SET Temp=1e308 WHERE Mkey='000003'",
         "locale \"000003\": il valore di Temp nella tabella IDatGenLocale"},
        {"UPDATE IDatGenLocale SET Margine=-10 WHERE Mkey='000002'", "il valore di Margine nella tabella IDatGenLocale"},
        {"UPDATE IDatGenLocale SET QTrasmissione='1e5x' WHERE Mkey='000002'",
         "il valore di QTrasmissione nella tabella IDatGenLocale (\"1e5x\") non è un numero"},
        {"UPDATE ISupDispRighe SET kappa=1e308 WHERE Stru='M01'",
         "zona \"Z01\", locale \"000006\": il valore di kappa nella tabella ISupDispRighe"},
        {"UPDATE ISupDispRighe SET AreaV='1.5.3' WHERE Stru='M01'",
         "il valore di AreaV nella tabella ISupDispRighe (\"1.5.3\") non è un numero"},
        {"UPDATE ISupDispRighe SET AreaV=-3 WHERE Stru='F01'", "il valore di AreaV nella tabella ISupDispRighe (\"-3\")"},
        {"UPDATE ISupDisp SET Temp='abc' WHERE Mkey='000002' AND Posizione=2",
         "locale \"000002\": il valore di Temp nella tabella ISupDisp (\"abc\")"},
        {"UPDATE ParametriClimatici SET CondTerr='1,5'",
         "dati climatici: il valore di CondTerr nella tabella ParametriClimatici (\"1,5\") non è un numero"},
        {"UPDATE ParametriClimatici SET VVentI=-2", "il valore di VVentI nella tabella ParametriClimatici (\"-2\")"},
        {"UPDATE ParametriClimatici SET TinvEff='-5.0.1'", "il valore di TinvEff nella tabella ParametriClimatici"},
        {"UPDATE ISupDispRighe SET Pd='abc' WHERE Stru='M01'", "il valore di Pd nella tabella ISupDispRighe (\"abc\")"},
        {"UPDATE ZoneTermiche SET TempInvernale='2o' WHERE mkey='Z01'",
         "zona \"Z01\": il valore di TempInvernale nella tabella ZoneTermiche (\"2o\") non è un numero"},
        {"UPDATE ISchermature SET Distanza=-10 WHERE Mkey='S1'",
         "ombreggiatura \"S1\": il valore di Distanza nella tabella ISchermature (\"-10\")"},
        {"UPDATE tRigheSerramenti SET Uw=1e308 WHERE mkey='F01'", "componente \"F01\": il valore di Uw nella tabella tRigheSerramenti"},
        {"UPDATE tRigheStruttura SET spessore='0.3.1' WHERE mkey='M01   ' AND posizione=2",
         "componente \"M01\": il valore di spessore nella tabella tRigheStruttura (\"0.3.1\")"},
        {"UPDATE tStrutture SET kappa=-1 WHERE trim(Mkey)='M01'", "il valore di kappa nella tabella tStrutture (\"-1\")"},
        {"UPDATE FEN SET Nd=93", "impianto \"R01\": il valore di Nd nella tabella FEN (\"93\")"},
        {"UPDATE AcquaCalda SET numPersone='12a'", "il valore di numPersone nella tabella AcquaCalda (\"12a\")"},
        {"UPDATE ImpiantiVentilazione SET EffRecInv=650", "il valore di EffRecInv nella tabella ImpiantiVentilazione"},
    };
    for (auto [sql, messaggio] : casi) {
        // Names the statement in every failure below, including those raised inside
        // ControllaProgettoEsistente.
        SCOPED_TRACE(sql);
        AmbienteImport a;
        ProgettoEsistente(a);
        const QString materiali = a.c().DocMaterialiUtente.GetXml();
        ASSERT_TRUE(a.db.EseguiScript(QString::fromLatin1(sql)));
        FasiFinte fasi;
        ImportatoreVelatrix imp(a.p(), a.stato, fasi);
        EXPECT_FALSE(imp.Importa());
        const QList<QString> errori = a.messaggi.Testi(TipoMessaggio::Errore);
        ASSERT_EQ(errori.size(), 1);
        // Read as UTF-8 because the expected texts contain accented letters; the statements are
        // plain ASCII, so Latin-1 is enough for them.
        EXPECT_TRUE(errori.first().contains(QString::fromUtf8(messaggio))) << errori.first().toStdString();
        ControllaProgettoEsistente(a, materiali);
    }
}

TEST(ImportazioneProgetto, CodiciFuoriIntervalloLascianoIlCampoVuoto)
{
    AmbienteImport a;
    // One code out of range and one Null. Unlike the measured numbers, where a Null stops the
    // import, each of these leaves its field at -1 and adds one warning, hence the two expected
    // below.
    ASSERT_TRUE(a.db.EseguiScript("UPDATE ParametriClimatici SET ZonaGeo=0, direzione=NULL"));
    FasiFinte fasi;
    ImportatoreVelatrix imp(a.p(), a.stato, fasi);
    ASSERT_TRUE(imp.Importa());
    EXPECT_EQ(a.p().DatiClimatici.ZonaGeografica, -1);
    EXPECT_EQ(a.p().DatiClimatici.DirezionePrevalenteVento, -1);
    ASSERT_EQ(a.stato.Avvisi.size(), 2);
    EXPECT_TRUE(a.stato.Avvisi[0].contains("zona geografica"));
}

TEST(ImportazioneProgetto, CategoriaSconosciutaImportataConAvviso)
{
    AmbienteImport a;
    ASSERT_TRUE(a.db.EseguiScript("UPDATE ZoneTermiche SET categoria='X.7' WHERE mkey='Z01'"));
    FasiFinte fasi;
    ImportatoreVelatrix imp(a.p(), a.stato, fasi);
    ASSERT_TRUE(imp.Importa());
    EXPECT_EQ(a.stato.Avvisi, QStringList({"Zona \"Z01\": categoria \"X.7\" della tabella ZoneTermiche non prevista, "
                                           "importata come E.1 (1); da controllare."}));
    mZone::CambiaZona(a.p(), QStringLiteral("Uffici-Z01"), false);
    // Index 0 is the E.1 (1) named in the warning, so the fallback is really stored in the zone
    // and not just announced.
    EXPECT_EQ(a.p().Zona.ZoneGenerale.Dati.IndiceDestinazioneUso, 0);
}

TEST(ImportazioneProgetto, SenzaZoneDaImportareSiInterrompe)
{
    // Zones of another plant only, or none marked: no empty "import done".
    for (const char* preparazione : {"UPDATE DatGenLocale SET impianto='R04'", "UPDATE ZoneTermiche SET flagI='N'",
                                     "DELETE FROM ZoneTermiche"}) {
        SCOPED_TRACE(preparazione);
        AmbienteImport a;
        ProgettoEsistente(a);
        const QString materiali = a.c().DocMaterialiUtente.GetXml();
        // The three statements fail for different reasons: marked zones with rooms of R04 only,
        // rooms of R01 but no marked zone, no zones at all. All must end in the same message.
        ASSERT_TRUE(a.db.EseguiScript(preparazione));
        FasiFinte fasi;
        ImportatoreVelatrix imp(a.p(), a.stato, fasi);
        EXPECT_FALSE(imp.Importa());
        EXPECT_TRUE(a.messaggi.Contiene("Importazione da Velatrix: nessuna zona termica della tabella ZoneTermiche "
                                        "(flagI = 'S') ha locali dell'impianto \"R01\" nella tabella DatGenLocale. "
                                        "L'importazione del progetto verrà interrotta!",
                                        TipoMessaggio::Errore))
            << a.messaggi.Testi().join(u'\n').toStdString();
        // The list of pages to complete belongs to a finished import; a stopped one must leave it
        // empty.
        EXPECT_TRUE(a.stato.DaCompletare.isEmpty());
        ControllaProgettoEsistente(a, materiali);
    }
}

TEST(ImportazioneProgetto, DiceQualiPagineRestanoDaCompletare)
{
    AmbienteImport a;
    FasiFinte fasi;
    ImportatoreVelatrix imp(a.p(), a.stato, fasi);
    ASSERT_TRUE(imp.Importa());
    // Six entries: the description, the generator, then gains and capacity for each of the two
    // zones, in zone order.
    EXPECT_EQ(a.stato.DaCompletare,
              QStringList({"Da completare prima del calcolo: la descrizione del progetto (Progetto > Generale), che "
                           "l'importazione non porta.",
                           "Da completare prima del calcolo: il generatore dell'impianto (Impianto > Generatore); "
                           "l'importazione non porta i dati della generazione.",
                           // The stages here bring no gains; the sibling has no capacity: the
                           // calculation would stop on each conditioned zone.
                           "Da completare prima del calcolo: gli apporti termici interni della zona \"Uffici-Z01\" "
                           "(Zone termiche > Apporti termici interni).",
                           "Da completare prima del calcolo: la capacità termica della zona \"Uffici-Z01\" (Zone "
                           "termiche > Capacità termica); l'importazione non la porta.",
                           "Da completare prima del calcolo: gli apporti termici interni della zona \"Alloggi-Z'02\" "
                           "(Zone termiche > Apporti termici interni).",
                           "Da completare prima del calcolo: la capacità termica della zona \"Alloggi-Z'02\" (Zone "
                           "termiche > Capacità termica); l'importazione non la porta."}));
    // A description already there is not asked for.
    a.p().Generale.DescrizioneProgetto = QStringLiteral("Uffici");
    // Worked out again from the project as it is now, so the description drops out and 6 becomes
    // 5. The list in stato stays as it was at import time.
    EXPECT_EQ(mImportaVelatrix::PagineDaCompletare(a.p()).size(), 5);
    // Nor are the pages of a zone that has its entries, current or stored.
    DatiApporto apporto;
    apporto.Descrizione = QStringLiteral("Uffici");
    DatiCapacitaTermica capacita;
    capacita.Descrizione = QStringLiteral("Solaio");
    // The entries below go into the pages of the current zone, so the counts hold only if that
    // zone is Alloggi-Z'02.
    ASSERT_EQ(a.p().ZonaCorrente, QStringLiteral("Alloggi-Z'02"));
    a.p().Zona.ApportiTermici.Elementi = {apporto};
    a.p().Zona.CapacitaTermica.Elementi = {capacita};
    // 5 less the gains and capacity of Alloggi-Z'02 leaves 3: the generator and the two pages of
    // Uffici-Z01.
    EXPECT_EQ(mImportaVelatrix::PagineDaCompletare(a.p()).size(), 3);
    ASSERT_TRUE(mZone::CambiaZona(a.p(), QStringLiteral("Uffici-Z01"), false));
    // Still 3 after the change of zone: the entries of Alloggi-Z'02 are now found among the stored
    // zones, no longer in the current pages.
    EXPECT_EQ(mImportaVelatrix::PagineDaCompletare(a.p()).size(), 3);
    // An unconditioned zone needs neither.
    a.p().Zona.ZoneGenerale.Dati.Climatizzata = false;
    // Without the two pages of Uffici-Z01 only the generator is left.
    EXPECT_EQ(mImportaVelatrix::PagineDaCompletare(a.p()).size(), 1);
}

TEST(ImportazioneProgetto, ZoneSenzaTotaliEVolumiLocaliNulli)
{
    AmbienteImport a;
    // The key joins plant and zone, each padded with blanks to six characters, so the pattern
    // removes the totals of Z01 under R01 and keeps those of Z'02.
    ASSERT_TRUE(a.db.EseguiScript("DELETE FROM IImpiantoZona WHERE mkey LIKE 'R01   Z01%'; "
                                  "UPDATE ITotImpianti SET VolumiLoc=0"));
    FasiFinte fasi;
    ImportatoreVelatrix imp(a.p(), a.stato, fasi);
    ASSERT_TRUE(imp.Importa());
    // Two different ways to zero: the first zone has no totals row, the second has its volume but
    // a zero divisor, which must give 0 and not infinity.
    EXPECT_EQ(fasi.Volumi, QList<float>({0.0f, 0.0f}));
    EXPECT_EQ(fasi.Superfici, QList<float>({0.0f, 99.25f}));
    // Only the second zone adds to the sum: 0 + 99.25.
    EXPECT_EQ(a.p().Generale.SuperficieUtile, 99.25);
}

TEST(ImportazioneProgetto, ModificheNonSalvateSiChiedePrima)
{
    AmbienteImport a;
    ProgettoEsistente(a);
    const QString materiali = a.c().DocMaterialiUtente.GetXml();
    a.p().ProgettoModificato = true;
    // The answer given to the question is no, so the import must stop before touching anything.
    a.risposte.Si = false;
    FasiFinte fasi;
    ImportatoreVelatrix imp(a.p(), a.stato, fasi);
    EXPECT_FALSE(imp.Importa());
    ASSERT_EQ(a.risposte.Richieste.size(), 1);
    EXPECT_TRUE(fasi.ZoneViste.isEmpty());
    a.p().ProgettoModificato = false;
    ControllaProgettoEsistente(a, materiali);

    // The same importer is used again: a refusal must not leave it in a state that blocks the next
    // attempt.
    a.p().ProgettoModificato = true;
    a.risposte.Si = true;
    EXPECT_TRUE(imp.Importa());
}

TEST(ImportazioneProgetto, SenzaImpiantoNonSuccedeNulla)
{
    AmbienteImport a;
    ProgettoEsistente(a);
    // The fixture comes with a heating plant already chosen, so the code has to be cleared to get
    // the case without one.
    a.stato.CodiceImpiantoRisc.clear();
    FasiFinte fasi;
    ImportatoreVelatrix imp(a.p(), a.stato, fasi);
    EXPECT_FALSE(imp.Importa());
    EXPECT_EQ(a.p().ListaZone, QStringList({"Soggiorno", "Mansarda"}));
    EXPECT_TRUE(a.risposte.Richieste.isEmpty());
}

TEST(ImportazioneProgetto, AvvisiFinali)
{
    const QStringList& avvisi = mImportaVelatrix::AvvisiImportazione();
    // A heading followed by eleven numbered notes, so the index of a note equals its number:
    // avvisi[8] starts with "8.". The mdbtools path test also counts on at least 12 rows in the
    // report.
    ASSERT_EQ(avvisi.size(), 12);
    EXPECT_TRUE(avvisi.first().startsWith("Attenzione, controllare"));
    // The texts are matched to the letter, including the missing blank after "11.".
    EXPECT_TRUE(avvisi.last().startsWith("11.In Tubazioni"));
    EXPECT_EQ(avvisi[8], "8. La ventilazione meccanica viene riportata sempre come \"Meccanica a doppio flusso\"");
}
