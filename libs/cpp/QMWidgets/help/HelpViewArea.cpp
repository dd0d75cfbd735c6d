/*
 * The checked button in an exclusive group is the slide show's whole position. Checking a button,
 * by timer or by click, sends its toggled signal through the mapper, which turns the button into a
 * picture path for the display. The timer therefore just checks the next button, and a click also
 * stops the timer.
 */
#include <QMWidgets/help/HelpViewArea.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/help/HelpDisplay.h>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QPushButton>
#include <QSignalMapper>
#include <QTimer>

namespace QMWidgets {

namespace {
constexpr int kSlideIntervalMs = 4000;
}

HelpViewArea::HelpViewArea(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("HelpViewArea"));

    m_slideTimer = new QTimer(this);
    m_slideTimer->setInterval(kSlideIntervalMs);
    connect(m_slideTimer, SIGNAL(timeout()), this, SLOT(slotShowNextSlide()));

    m_signalMapper = new QSignalMapper(this);
    connect(m_signalMapper, SIGNAL(mappedString(QString)), this, SLOT(slotShowSlide(QString)));

    // It has no parent yet; setLayout() at the end hands it to this area.
    m_display = new HelpDisplay(nullptr);
    if (App::isSmallScreen())
        m_display->setMinimumSize(280, 220);
    else
        m_display->setMinimumSize(400, 300);

    m_buttonGroup = new QButtonGroup(this);
    m_buttonGroup->setExclusive(true);
    connect(m_buttonGroup, SIGNAL(buttonClicked(QAbstractButton*)), this, SLOT(slotButtonClicked()));

    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    m_buttonRow->setSpacing(3);
    // The number buttons get an inner row of their own, so slides added later land between the two
    // stretches and stay centred.
    auto* centredRow = new QHBoxLayout;
    centredRow->setContentsMargins(0, 0, 0, 0);
    centredRow->addStretch(1);
    centredRow->addLayout(m_buttonRow);
    centredRow->addStretch(1);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(m_display);
    layout->addLayout(centredRow);
    setLayout(layout);
}

void HelpViewArea::addSlide(const QString& path)
{
    // Numbered per area, so a slide show built anew numbers its slides from 1 again.
    const int number = m_buttonGroup->buttons().size() + 1;
    auto* button = new QPushButton(QString::number(number));
    button->setObjectName(QStringLiteral("HelpSlideButton"));
    button->setFlat(true);
    button->setFixedSize(18, 18);
    button->setCheckable(true);

    m_buttonGroup->addButton(button);
    m_buttonRow->addWidget(button);

    // Every change of the checked state shows the button's picture; in the exclusive group the
    // newly checked button comes last, so its picture is the one that stays.
    connect(button, SIGNAL(toggled(bool)), m_signalMapper, SLOT(map()));
    // clicked() comes from the user, not from setChecked(), so the timer's own steps do not stop
    // the show.
    connect(button, SIGNAL(clicked()), this, SLOT(slotStopSlideShow()));
    // The path belongs to the button, so the same picture may be added twice and gives two
    // separate slides.
    m_signalMapper->setMapping(button, path);
}

void HelpViewArea::slotButtonClicked()
{
}

void HelpViewArea::slotShowSlide(const QString& path)
{
    m_display->setPicture(path);
}

void HelpViewArea::slotShowNextSlide()
{
    const QList<QAbstractButton*> buttons = m_buttonGroup->buttons();
    if (buttons.isEmpty())
        return;
    // With nothing checked yet the show begins at the first slide.
    const int checked = buttons.indexOf(m_buttonGroup->checkedButton());
    const int next = (checked < 0 || checked == buttons.size() - 1) ? 0 : checked + 1;
    // With a single slide this checks the button that is already checked, which emits no signal
    // and leaves the picture alone.
    buttons.at(next)->setChecked(true);
}

// Checking the first button shows its picture at once instead of after the first interval. A slide
// already checked is kept, so a stopped show continues from it. Without slides the timer still
// runs, and its ticks do nothing until one is added.
void HelpViewArea::slotStartSlideShow()
{
    const QList<QAbstractButton*> buttons = m_buttonGroup->buttons();
    if (!m_buttonGroup->checkedButton() && !buttons.isEmpty())
        buttons.first()->setChecked(true);
    // Starting a running timer begins its interval anew, so the current slide gets a full four
    // seconds.
    m_slideTimer->start();
}

void HelpViewArea::slotStopSlideShow()
{
    m_slideTimer->stop();
}

}  // namespace QMWidgets
