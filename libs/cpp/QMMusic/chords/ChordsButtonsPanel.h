#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>
#include <QVector>

class QAbstractButton;
class QButtonGroup;
class QPushButton;

namespace QMMusic {

// The root and chord-type chooser: 21 root buttons ("A" .. "G", "A b" .. "G b", "A #" .. "G #")
// over 11 type buttons. It spells the chosen chord's name (root followed directly by type, "F #m7")
// and announces it with its chord index (root index * 11 + type index; unknown names give 131).
class ChordsButtonsPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ChordsButtonsPanel(QWidget* parent = nullptr);

    // The chord index of a chord name; 131 for any text that is not one of the 231 names.
    static int chordIndex(const QString& name);

    // Checks the root and type buttons that match the name and announces the chord once.
    void setChord(const QString& name);

    QString rootText() const;
    QString typeText() const;
    QString chordName() const;

    void hideMajorButton();
    void hideMButton();
    void hideAugButton();
    void hideDimButton();
    void hide6Button();
    void hideM6Button();
    void hide7Button();
    void hideM7Button();
    void hideMaj7Button();
    void hide9Button();
    void hideSus4Button();

signals:
    void chordChanged(int index, const QString& name);

private slots:
    void slotButtonClicked();

private:
    QPushButton* createButton(const QString& text);
    QPushButton* typeButton(const QString& typeText) const;
    QFrame* createRootsFrame();
    QFrame* createTypesFrame();

    QVector<QPushButton*> m_rootButtons;  // in the order of m_rootTexts
    QVector<QPushButton*> m_typeButtons;  // major, "m", "aug", "dim", "6", "m6", "7", "m7", "maj7", "9", "sus4"
    QButtonGroup* m_pRootGroup = nullptr;
    QButtonGroup* m_pTypeGroup = nullptr;
    QStringList m_rootTexts;
};

}  // namespace QMMusic
