#include <QMMusic/finders/NotesLernReportDialog.h>

#include <QMMusic/finders/NotesLernBar.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace QMMusic {

namespace {

constexpr int DialogMinimumWidth = 300;
constexpr int BarMinimumWidth = 175;
constexpr int ButtonHeight = 32;

// The program's labels are white on a gradient that fades out towards their far corner; on the
// light ground a dialog has by default the letters there would be lost, so the report lies on
// the dark ground of the program's other dialogs, its texts white even without the program's
// style sheet. The counts' pure red reads on nothing as light as that ground, so they stand on
// a darker one.
const char* const Look = "QMMusic--NotesLernReportDialog { background: rgb(71,71,71); }\n"
                         "QMMusic--NotesLernReportDialog QLabel { color: white; }\n"
                         "QMMusic--NotesLernReportDialog QLabel#ReportCount { background: rgb(24,24,26); }";

QLabel* countLabel(const char* colour, int count)
{
    auto* label = new QLabel(QStringLiteral("<FONT COLOR='%1'>%2</FONT>").arg(QLatin1String(colour)).arg(count));
    label->setObjectName(QStringLiteral("ReportCount"));
    return label;
}

}  // namespace

NotesLernReportDialog::NotesLernReportDialog(const KeyResults& results, QWidget* parent)
    : QDialog(parent)
{
    setMinimumWidth(DialogMinimumWidth);
    setStyleSheet(QLatin1String(Look));

    auto* okButton = new QPushButton(tr("&Ok"));
    okButton->setObjectName(QStringLiteral("PushButton"));
    okButton->setFixedHeight(ButtonHeight);
    connect(okButton, SIGNAL(clicked()), this, SLOT(accept()));

    auto* list = new QVBoxLayout;
    int row = 0;
    for (auto result = results.cbegin(); result != results.cend(); ++result, ++row) {
        auto* grid = new QGridLayout;
        grid->addWidget(new QLabel(result.key()), row, 0);
        auto* bar = new NotesLernBar(nullptr);
        bar->setMinimumWidth(BarMinimumWidth);
        bar->setRight(result.value().first);
        bar->setWrong(result.value().second);
        grid->addWidget(bar, row, 1);
        grid->addWidget(countLabel("#00FF00", result.value().first), row, 2);
        grid->addWidget(countLabel("#FF0000", result.value().second), row, 3);
        list->addLayout(grid);
    }

    auto* mainLayout = new QVBoxLayout;
    mainLayout->addLayout(list);
    if (results.isEmpty())
        mainLayout->addWidget(new QLabel(tr("<CENTER><H2>No report data is available</H2></CENTER>")));
    mainLayout->addWidget(okButton);
    setLayout(mainLayout);
}

}  // namespace QMMusic
