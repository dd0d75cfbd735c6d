/*
 * Builds one composite widget out of three chord views and a side column, then fans each update
 * out to them. A chord or instrument goes unchanged to the diagram, tablature and photo views, so
 * the three stay in step as long as callers go through this class. Clicks travel the other way,
 * leaving as a signal that carries no chord.
 */
#include <QMMusic/chords/ChordView.h>

#include <QMMusic/chords/ChordPhotoView.h>
#include <QMMusic/chords/ChordStandardView.h>
#include <QMMusic/chords/ChordTabView.h>

#include <QMWidgets/application/App.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace QMMusic {

ChordView::ChordView(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("ChordView"));
    setMinimumSize(150, 150);
    const bool small = QMWidgets::App::isSmallScreen();

    m_pStandardView = new ChordStandardView;
    m_pTabView = new ChordTabView;
    m_pPhotoView = new ChordPhotoView;

    m_pInstrumentLabel = new QFrame;
    m_pInstrumentLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* playButton = new QPushButton;
    playButton->setObjectName(QStringLiteral("PlayButton"));
    // Signal to signal: the click is passed on with its checked flag dropped, so the receiver must
    // know the current chord itself.
    connect(playButton, SIGNAL(clicked()), this, SIGNAL(play()));

    auto* optionsFrame = new QFrame;
    optionsFrame->setObjectName(QStringLiteral("ViewOptionsFrame"));
    optionsFrame->setMaximumWidth(small ? 56 : 64);

    auto* optionsLayout = new QVBoxLayout;
    if (small) {
        optionsLayout->setContentsMargins(2, 2, 2, 2);
        optionsLayout->setSpacing(2);
    }
    optionsLayout->addWidget(playButton);
    optionsLayout->setAlignment(Qt::AlignCenter);
    optionsLayout->addWidget(m_pInstrumentLabel);
    optionsLayout->addStretch(1);
    optionsFrame->setLayout(optionsLayout);

    auto* viewsLayout = new QVBoxLayout;
    viewsLayout->addWidget(m_pStandardView);
    viewsLayout->addWidget(m_pTabView);

    auto* mainLayout = new QHBoxLayout;
    if (small) {
        mainLayout->setContentsMargins(1, 1, 1, 1);
        mainLayout->setSpacing(1);
    }
    mainLayout->addWidget(optionsFrame);
    mainLayout->addLayout(viewsLayout);
    mainLayout->addWidget(m_pPhotoView);
    // Installing the layouts reparents the widgets created without a parent, so Qt deletes them
    // with this view.
    setLayout(mainLayout);
}

void ChordView::setChord(int index, const QVector<int>& values, const QString& name)
{
    m_pStandardView->setChord(index, values, name);
    m_pTabView->setChord(index, values, name);
    m_pPhotoView->setChord(index, values, name);
}

void ChordView::setInstrument(const QString& instrument)
{
    m_strInstrument = instrument;
    m_pStandardView->setInstrument(instrument);
    m_pTabView->setInstrument(instrument);
    m_pPhotoView->setInstrument(instrument);
    // The frame gets no pixmap or text here; its object name, e.g. "InstrumentLabel_guitar", is
    // what a style sheet can select on.
    m_pInstrumentLabel->setObjectName(QStringLiteral("InstrumentLabel_") + instrument);
    // A fixed size overrides the expanding policy set in the constructor.
    m_pInstrumentLabel->setFixedSize(40, 105);
}

}  // namespace QMMusic
