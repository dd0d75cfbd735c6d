#pragma once

#include <QWidget>

class QComboBox;

namespace QMWidgets {

// Day, month and year as three combo boxes in a row. The year list holds 131 years, newest
// first, ending at this year moved by the offset; an empty first entry stands for "no year".
class DateWidget : public QWidget
{
    Q_OBJECT
public:
    DateWidget(int yearOffset, QWidget* parent);
    ~DateWidget() override;

    // 1 to 31 and 1 to 12; 0 when nothing is selected.
    int day() const;
    int month() const;
    // -1 when no year is selected.
    int year() const;
    // 0 or less selects the first entry; a value beyond the list selects nothing.
    void setDay(const int& day);
    void setMonth(const int& month);
    // 0 or less changes nothing; a year that is not listed selects nothing.
    void setYear(const int& year);
    void setMonthAndYearHidden(bool hide);
    // Selects the first entry of each box without reporting a change.
    void reset();

public slots:
    void slotMonthChanged(int index);

signals:
    // Any of the three boxes changed its selection.
    void dataChanged();

private:
    QComboBox* m_dayBox = nullptr;
    QComboBox* m_monthBox = nullptr;
    QComboBox* m_yearBox = nullptr;
};

}  // namespace QMWidgets
