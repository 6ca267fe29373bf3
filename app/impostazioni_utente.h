#pragma once
// The per-user settings of the program, kept in an INI file that earlier
// versions wrote and read through Qt's settings store: the same sections,
// key and value forms, so that either reads what the other wrote. The file is
// written only through the program's one writer (xml/file_atomico.h): one
// temporary name, one clean-up of what a killed save left, one set of
// messages. Entries this program does not know are written back as they were.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class ImpostazioniUtente
{
public:
    // Reads the file now (a missing file is an empty one); `riserva` is read
    // too, for keys the file lacks, and never written. An empty path keeps
    // the settings in memory only.
    explicit ImpostazioniUtente(const QString& file, const QString& riserva = QString());

    // A value as stored: a text, a list of texts (several values separated by
    // commas), a byte array; invalid when absent.
    QVariant value(const QString& chiave, const QVariant& predefinito = QVariant()) const;
    // A text, a number or a truth value is stored as its text, a list of texts as a list.
    void setValue(const QString& chiave, const QVariant& valore);
    void remove(const QString& chiave);
    bool contains(const QString& chiave) const;
    QString fileName() const { return file_; }

    // True when a value was set or removed since the last write.
    bool DaSalvare() const { return !modifiche_.isEmpty(); }
    // Writes the file when anything changed: read again first, so that what
    // another instance wrote meanwhile stays, with this one's changes on
    // top. False with the cause in words in *errore; the changes are kept
    // for the next try.
    bool sync(QString* errore = nullptr);

    // What the reading of the file had to say once (the settings were read
    // from the complete copy a killed save left beside the file); empty
    // after it was taken.
    QString PrendiAvviso();

    // The INI text of the entries, and the entries of an INI text (the raw
    // value text of each key); exposed for the tests of the form.
    static QByteArray TestoIni(const QMap<QString, QByteArray>& voci);
    static QMap<QString, QByteArray> VociIni(const QByteArray& testo);
    // One value in its stored form and back.
    static QByteArray ValoreScritto(const QVariant& valore);
    static QVariant ValoreLetto(const QByteArray& scritto);

private:
    // The entries of the file; with `avviso`, a file a killed save left
    // torn is read from the complete copy beside it and given it back, and
    // *avviso says so.
    static QMap<QString, QByteArray> LeggiFile(const QString& file, QString* avviso = nullptr);

    QString file_;
    QString avviso_; // before the entries: the read of the file fills it
    QMap<QString, QByteArray> voci_;   // the file's entries, with this session's changes
    QMap<QString, QByteArray> riserva_;
    QMap<QString, std::optional<QByteArray>> modifiche_; // set (value) or removed (empty) since the last write
};
