/*
 * Keeps the score of a training run in two places: the totals in the bar, and the right and wrong
 * answers per key in a map that is handed to the report. The two are fed by separate calls, so
 * they agree only if the caller pairs each addRight() or addWrong() with a matching addResult().
 * The labels and the bar are refreshed together by updateLabels().
 */
#include <QMMusic/finders/NotesLernStatistic.h>

#include <QMMusic/finders/NotesLernBar.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace QMMusic {

namespace {

constexpr int ReportButtonMinimumHeight = 32;

}  // namespace

NotesLernStatistic::NotesLernStatistic(QWidget* parent)
    : QFrame(parent)
{
    reportButton = new QPushButton(tr("Full Report"));
    reportButton->setObjectName(QStringLiteral("PushButton"));
    reportButton->setMinimumHeight(ReportButtonMinimumHeight);
    connect(reportButton, SIGNAL(clicked()), this, SLOT(slotShowReport()));

    bar = new NotesLernBar(nullptr);
    rightLabel = new QLabel;
    wrongLabel = new QLabel;

    auto* labelRow = new QHBoxLayout;
    labelRow->setContentsMargins(2, 2, 2, 2);
    labelRow->setSpacing(1);
    labelRow->addWidget(rightLabel);
    labelRow->addStretch(1);
    labelRow->addWidget(reportButton);
    labelRow->addStretch(1);
    labelRow->addWidget(wrongLabel);

    auto* panelLayout = new QVBoxLayout;
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->setSpacing(1);
    panelLayout->addStretch(1);
    panelLayout->addLayout(labelRow);
    panelLayout->addWidget(bar);
    setLayout(panelLayout);

    // Needs the bar and both labels, so it stands after they are made.
    updateLabels();
}

void NotesLernStatistic::addRight()
{
    bar->addRight();
    updateLabels();
}

void NotesLernStatistic::addWrong()
{
    bar->addWrong();
    updateLabels();
}

int NotesLernStatistic::right() const
{
    return bar->right();
}

int NotesLernStatistic::wrong() const
{
    return bar->wrong();
}

void NotesLernStatistic::addResult(const QString& key, const QPair<int, int>& result)
{
    // A new key starts at (0, 0); a key at (2, 1) that is given (1, 0) ends at (3, 1).
    QPair<int, int>& kept = results[key];
    kept.first += result.first;
    kept.second += result.second;
}

void NotesLernStatistic::reset()
{
    bar->reset();
    results = KeyResults();
    updateLabels();
}

void NotesLernStatistic::updateLabels()
{
    rightLabel->setText(QStringLiteral("<FONT COLOR='green'>Right:%1</FONT>").arg(bar->right()));
    wrongLabel->setText(QStringLiteral("<FONT COLOR='red'>Wrong:%1</FONT>").arg(bar->wrong()));
    bar->update();
}

void NotesLernStatistic::slotShowReport()
{
    // The dialog builds its rows in its constructor, so later answers do not show in an open
    // report.
    NotesLernReportDialog report(results, this);
    report.exec();
}

}  // namespace QMMusic
