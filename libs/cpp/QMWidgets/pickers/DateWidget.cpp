/*
 * Offers a date as three independent lists and translates between list positions and numbers. Day
 * and month are derived from the position in their box, the year from the text of its entry,
 * because the year list starts with an empty entry and runs backwards. A changed selection in a
 * box is forwarded as dataChanged(), whether the user or a setter caused it; only reset() works
 * silently. The three parts are never checked against each other, so day 31 with month 2 is a
 * possible result.
 */
#include <QMWidgets/pickers/DateWidget.h>

#include <MTools/Calendar.h>

#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QSignalBlocker>

namespace QMWidgets {

namespace {
constexpr int ListedYears = 131;
constexpr int DaysListed = 31;

QComboBox* makeBox(int minimumWidth, int maximumWidth)
{
    auto* box = new QComboBox;
    box->setMinimumWidth(minimumWidth);
    box->setMaximumWidth(maximumWidth);
    return box;
}
}  // namespace

DateWidget::DateWidget(int yearOffset, QWidget* parent)
    : QWidget(parent)
    , m_dayBox(makeBox(50, 80))
    , m_monthBox(makeBox(90, 110))
    , m_yearBox(makeBox(70, 90))
{
    setMinimumWidth(300);
    // Connected before the boxes are filled. The first entry added to each box selects itself and
    // emits dataChanged(), but nobody can be connected to this object during its construction.
    for (QComboBox* box : {m_dayBox, m_monthBox, m_yearBox})
        connect(box, SIGNAL(currentIndexChanged(int)), this, SIGNAL(dataChanged()));

    for (int month = 1; month <= 12; ++month)
        m_monthBox->addItem(MTools::monthName(month));
    connect(m_monthBox, SIGNAL(currentIndexChanged(int)), this, SLOT(slotMonthChanged(int)));

    // Added first, so it becomes the initial selection and year() starts at -1.
    m_yearBox->addItem(QString());
    const int newest = QDate::currentDate().year() + yearOffset;
    // The lower bound is exclusive: with newest at 2000 the list runs down to 1870, which is 131
    // years.
    for (int year = newest; year > newest - ListedYears; --year)
        m_yearBox->addItem(QString::number(year));

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_dayBox);
    layout->addWidget(m_monthBox);
    layout->addWidget(m_yearBox);
    layout->addStretch(1);
    setLayout(layout);

    slotMonthChanged(0);
    for (int day = 1; day <= DaysListed; ++day)
        m_dayBox->addItem(QString::number(day));
}

DateWidget::~DateWidget() = default;

int DateWidget::day() const
{
    // Correct only while the list starts at 1 and has no gaps. Without a selection the index is
    // -1, which gives 0.
    return m_dayBox->currentIndex() + 1;
}

int DateWidget::month() const
{
    return m_monthBox->currentIndex() + 1;
}

int DateWidget::year() const
{
    bool isNumber = false;
    // The empty entry and a missing selection both give an empty text, which is not a number.
    const int value = m_yearBox->currentText().toInt(&isNumber, 10);
    return isNumber ? value : -1;
}

void DateWidget::setDay(const int& day)
{
    // Day 31 selects index 30. Day 32 asks for index 31, which does not exist, so the selection is
    // cleared and day() returns 0.
    m_dayBox->setCurrentIndex(day > 0 ? day - 1 : 0);
}

void DateWidget::setMonth(const int& month)
{
    m_monthBox->setCurrentIndex(month > 0 ? month - 1 : 0);
}

void DateWidget::setYear(const int& year)
{
    // The year therefore cannot be cleared with 0; reset() does that.
    if (year <= 0)
        return;
    // findText() returns -1 for a year outside the list, and that index clears the selection.
    m_yearBox->setCurrentIndex(m_yearBox->findText(QString::number(year), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void DateWidget::setMonthAndYearHidden(bool hide)
{
    // Hidden boxes keep their selection, so month() and year() still return it.
    m_monthBox->setHidden(hide);
    m_yearBox->setHidden(hide);
}

void DateWidget::reset()
{
    // The blockers silence the boxes until the method returns, which holds back dataChanged().
    // Afterwards day() and month() are 1 and year() is -1.
    const QSignalBlocker yearBlocker(m_yearBox);
    const QSignalBlocker monthBlocker(m_monthBox);
    const QSignalBlocker dayBlocker(m_dayBox);
    m_yearBox->setCurrentIndex(0);
    m_monthBox->setCurrentIndex(0);
    m_dayBox->setCurrentIndex(0);
}

// The day list keeps all 31 days in every month: the day is read from its place in the list,
// and a day chosen before the month never moves or disappears when the month changes.
void DateWidget::slotMonthChanged(int index)
{
    Q_UNUSED(index)
}

}  // namespace QMWidgets
