#pragma once

#include <QFrame>
#include <QString>
#include <QVector>

class QPushButton;

namespace QMMusic {

class ChordStandardView;
class ChordTabView;
class ChordPhotoView;

// The chord shown three times (diagram, tablature, photograph) beside a column with the play
// button and a picture of the instrument.
class ChordView : public QFrame
{
    Q_OBJECT
public:
    explicit ChordView(QWidget* parent = nullptr);

    void setChord(int index, const QVector<int>& values, const QString& name);
    // Names the instrument for the pictures and the label; repaints nothing.
    void setInstrument(const QString& instrument);
    QString instrument() const { return m_strInstrument; }

    ChordStandardView* standardView() const { return m_pStandardView; }
    ChordTabView* tabView() const { return m_pTabView; }
    ChordPhotoView* photoView() const { return m_pPhotoView; }
    QFrame* instrumentLabel() const { return m_pInstrumentLabel; }

signals:
    // The play button was clicked: the page should sound the current chord.
    void play();

private:
    ChordStandardView* m_pStandardView = nullptr;
    ChordTabView* m_pTabView = nullptr;
    ChordPhotoView* m_pPhotoView = nullptr;
    QFrame* m_pInstrumentLabel = nullptr;
    QString m_strInstrument;
};

}  // namespace QMMusic
