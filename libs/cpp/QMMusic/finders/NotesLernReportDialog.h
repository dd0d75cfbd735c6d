#pragma once

#include <QDialog>
#include <QMap>
#include <QPair>
#include <QString>

namespace QMMusic {

// A training run's answers per trainer key ("C", "C#", ... "B"): right answers first, wrong
// answers second. A key never pressed has no entry.
using KeyResults = QMap<QString, QPair<int, int>>;

// Lists the key results, one row per key in key-name order with its own bar and both counts,
// or says that there is nothing to report. Run it with exec(); "Ok" accepts it.
class NotesLernReportDialog : public QDialog
{
    Q_OBJECT
public:
    NotesLernReportDialog(const KeyResults& results, QWidget* parent);
};

}  // namespace QMMusic
