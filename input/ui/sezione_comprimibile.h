#pragma once
// Groups of an input page: a section with a caption band that can fold its
// content away, and a frame whose header check box enables its content.

#include <QGroupBox>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;
class QVBoxLayout;

// A group with its caption band (mCommonForm.ImpostaIntestazioneGruppo): the
// band carries the title; a click on its arrow folds or unfolds the content.
class SezioneComprimibile : public QWidget
{
    Q_OBJECT
public:
    explicit SezioneComprimibile(const QString& titolo, QWidget* parent = nullptr, bool comprimibile = true);

    // Put the group's fields here (it has no layout until the page sets one).
    QWidget* Contenuto() const { return contenuto_; }
    QString Titolo() const;
    void ImpostaTitolo(const QString& titolo);
    // The band as a label (rich text allowed).
    QLabel* Intestazione() const { return intestazione_; }

    bool Compressa() const;
    void ImpostaCompressa(bool compressa);

signals:
    void CompressaCambiata(bool compressa);

private:
    QToolButton* freccia_ = nullptr;
    QLabel* intestazione_ = nullptr;
    QWidget* contenuto_ = nullptr;
};

// A frame whose header check box turns its content on and off (the disabled
// content's fields then pass every check). The reaction runs also when the
// check is set from code.
class RiquadroSpuntabile : public QGroupBox
{
    Q_OBJECT
public:
    explicit RiquadroSpuntabile(const QString& titolo, QWidget* parent = nullptr);
    void ImpostaReazione(std::function<void(bool)> reazione);

private:
    std::function<void(bool)> reazione_;
};

// The look of a caption band, for bands that pages build themselves.
void ImpostaIntestazioneGruppo(QLabel* etichetta);
