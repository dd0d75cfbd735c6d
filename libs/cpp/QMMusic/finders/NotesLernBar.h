#pragma once

#include <QFrame>

class QPainter;

namespace QMMusic {

// A thin bar of a training run's answers: green for the share of right answers from the left,
// red for the wrong ones, and the percentage of right answers written across it. With no
// answers it shows only its frame. Changing a count does not repaint: the owner asks for that.
class NotesLernBar : public QFrame
{
    Q_OBJECT
public:
    explicit NotesLernBar(QWidget* parent);

    void setWrong(const int& count) { wrongAnswers = count; }
    void setRight(const int& count) { rightAnswers = count; }
    void addWrong() { ++wrongAnswers; }
    void addRight() { ++rightAnswers; }
    void reset();
    int wrong() const { return wrongAnswers; }
    int right() const { return rightAnswers; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawPlate(QPainter& painter, const QString& figure) const;

    int wrongAnswers = 0;
    int rightAnswers = 0;
};

}  // namespace QMMusic
