#pragma once

#include <QMMusic/finders/NotesLernReportDialog.h>

#include <QFrame>

class QLabel;
class QPushButton;

namespace QMMusic {

class NotesLernBar;

// The trainer's score of one training run: the right and wrong counts at both ends of a row
// with the "Full Report" button between them, a bar of the share of right answers, and the
// answers per trainer key for the report. The counts live in the bar.
class NotesLernStatistic : public QFrame
{
    Q_OBJECT
public:
    explicit NotesLernStatistic(QWidget* parent);

    void addRight();
    void addWrong();
    int right() const;
    int wrong() const;
    // Adds the counts to those already kept for the key.
    void addResult(const QString& key, const QPair<int, int>& result);
    // Forgets the run: counts 0, no key results.
    void reset();
    void updateLabels();

public slots:
    // Shows the report of the key results as they are now, modally.
    void slotShowReport();

private:
    NotesLernBar* bar = nullptr;
    QLabel* rightLabel = nullptr;
    QLabel* wrongLabel = nullptr;
    QPushButton* reportButton = nullptr;
    KeyResults results;
};

}  // namespace QMMusic
