/*
 * Joins the instrument table, the two bars and the audio player into one page. An instrument
 * page's constructor calls setUpStrings and setUpLinks. From then on a button's play() reaches the
 * signal mapper, which passes that button's sample template to slotPlay, and slotPlay fills in the
 * pitch TunerChoices holds. Repeat changes travel from the modes panel's signal to the buttons
 * panel. Painting lays down black, then the picture from a cached scaled copy.
 */
#include <QMMusic/tuners/TunerBasePage.h>

#include <QMMusic/shops/MusicShopBase.h>
#include <QMMusic/tuners/ButtonsPanel.h>
#include <QMMusic/tuners/ModesPanel.h>
#include <QMMusic/tuners/TuneButton.h>
#include <QMMusic/tuners/TunerChoices.h>
#include <QMMusic/tuners/TunerInstrument.h>

#include <QMMultiMedia/AudioPoolPlayer.h>
#include <QMWidgets/application/App.h>
#include <QMWidgets/application/MakerLinks.h>

#include <QPainter>
#include <QSignalMapper>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace QMMusic {

namespace {

// A reference tone has to be heard over the instrument being tuned. The samples are made like
// the chord notes (peaks well below full scale, so several can sound at once), so the tone
// plays at the chord pages' volume and comes out as loud as a chord note.
constexpr int TunerVolume = 50;
constexpr int MinimumWidth = 300;

// The title is stored untranslated and goes through tr() in setUpLinks; the path is appended to
// MakerLinks::SiteRoot.
struct OtherApp
{
    const char* title;
    const char* path;
};

// The maker's other applications listed at the top of every tuner's More menu.
const OtherApp OtherApps[] = {
    {QT_TRANSLATE_NOOP("QMMusic::TunerBasePage", "Chords"), "/apps/strumbrella"},
    {QT_TRANSLATE_NOOP("QMMusic::TunerBasePage", "Notes Finder"), "/apps/notesfinder"},
    {QT_TRANSLATE_NOOP("QMMusic::TunerBasePage", "Metronome"), "/apps/metronome"},
};

}  // namespace

TunerBasePage::TunerBasePage(QWidget* parent) : QFrame(parent)
{
    QMMultiMedia::AudioPoolPlayer::instance()->setVolume(TunerVolume);
    setObjectName(QStringLiteral("TunerPage"));
    m_background = QPixmap(QStringLiteral(":/background.png"));
    m_strResourcesPath = QMWidgets::App::instance()->resourcesPath();
    setMinimumWidth(MinimumWidth);

    // Both panels start without a parent; setLayout below makes the page their owner.
    m_pModesPanel = new ModesPanel(nullptr);
    m_pButtonsPanel = new ButtonsPanel(nullptr);
    connect(m_pModesPanel, SIGNAL(repeatModeChangedTo(bool)), m_pButtonsPanel, SLOT(slotSetRepeatMode(bool)));

    auto* layout = new QVBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pModesPanel);
    layout->addStretch(1);
    layout->addWidget(m_pButtonsPanel);
    setLayout(layout);
}

TunerBasePage::~TunerBasePage() = default;

// The empty QSize is invalid and equals no page's size, so the next paint has to scale the new
// picture even if the page has not been resized.
void TunerBasePage::setPixmap(const QPixmap& picture)
{
    m_picture = picture;
    m_scaledPicture = QPixmap();
    m_scaledPictureTarget = QSize();
}

void TunerBasePage::setBackground(const QPixmap& background)
{
    m_background = background;
}

TuneButton* TunerBasePage::button(int index) const
{
    return m_pButtonsPanel->button(index);
}

void TunerBasePage::hideCommonButtons()
{
    m_pModesPanel->hideCommonButtons();
}

void TunerBasePage::slotPlay(const QString& sampleTemplate)
{
    // Every page of a stack gets its repeat ticks; only the one on screen may sound.
    if (!isVisible())
        return;
    // Read at each play, so a new pitch takes effect with the next press or tick and no button
    // needs mapping again. At 442 a template ending in "violine_%1_A4.mp3" becomes
    // "violine_442_A4.mp3".
    const int pitch = TunerChoices::instance()->pitch();
    QMMultiMedia::AudioPoolPlayer::instance()->play(sampleTemplate.arg(QString::number(pitch)));
}

void TunerBasePage::slotSetRepeatMode(bool on)
{
    m_pButtonsPanel->slotSetRepeatMode(on);
}

// The requested size is kept apart from the result because the aspect ratio may make the result
// smaller: a 1000 x 500 picture asked to fit 600 x 800 comes out as 600 x 300. Comparing the
// copy's own size with the target would then rescale on every paint.
const QPixmap& TunerBasePage::pictureScaledFor(const QSize& target)
{
    if (target != m_scaledPictureTarget) {
        m_scaledPicture = m_picture.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_scaledPictureTarget = target;
    }
    return m_scaledPicture;
}

void TunerBasePage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
    painter.setPen(Qt::NoPen);
    // A QRect made from two corners includes both, hence the -1: a page of 300 x 400 ends at (299,
    // 399).
    const QRect whole(QPoint(0, 0), QPoint(width() - 1, height() - 1));
    painter.drawRects(&whole, 1);
    if (m_picture.isNull())
        return;

    // Fitted into the page from twice as many pixels, so it stays sharp on dense screens.
    const QSize doubled(int(std::lround(width() * 2.0)), int(std::lround(height() * 2.0)));
    const QPixmap& scaled = pictureScaledFor(doubled);
    // Halving brings the copy back to page units. On a 300 x 400 page a 1000 x 500 picture is
    // scaled to 600 x 300, drawn as 300 x 150 and centred at left 0, top 125.
    const int drawnWidth = scaled.width() / 2;
    const int drawnHeight = scaled.height() / 2;
    const QRect target(std::abs(width() - drawnWidth) / 2, std::abs(height() - drawnHeight) / 2, drawnWidth,
                       drawnHeight);
    painter.drawPixmap(target, scaled);
}

// The cache needs no attention here: the next paint compares the page's size itself.
void TunerBasePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

// Call it once per page, since a second call would add another mapper beside the first and a press
// would play twice. The instrument may not have more notes than the row has buttons, because
// button() returns null past the end and is used unchecked. Without notes, as for an unknown name,
// no button is shown.
void TunerBasePage::setUpStrings(const TunerInstrument& instrument)
{
    setPixmap(QPixmap(instrument.picture));
    for (int index = 0; index < instrument.notes.size(); ++index) {
        button(index)->show();
        button(index)->setText(instrument.notes.at(index));
    }

    m_pMapper = new QSignalMapper(this);
    connect(m_pMapper, SIGNAL(mappedString(const QString&)), this, SLOT(slotPlay(const QString&)));
    for (int index = 0; index < instrument.notes.size(); ++index) {
        TuneButton* stringButton = button(index);
        connect(stringButton, SIGNAL(play()), m_pMapper, SLOT(map()));
        // The guitar's button 0 gets the resources path followed by "guitar_%1_E2.mp3". Mappings
        // are kept by button, so the balalaika's two E4 buttons can share one template.
        m_pMapper->setMapping(stringButton, m_strResourcesPath + instrument.samplePrefix + QStringLiteral("_%1_")
                                                + instrument.notes.at(index) + QStringLiteral(".mp3"));
    }
}

// Call it once, as the menu entries are appended, not replaced. The shop is only read during the
// call, so a temporary will do.
void TunerBasePage::setUpLinks(const MusicShopBase& shop)
{
    m_pModesPanel->setMustHaveUrl(shop.mustHaveUrl());
    m_pModesPanel->setNiceToHaveUrl(shop.niceToHaveUrl());
    m_pModesPanel->setReadUrl(shop.readUrl());
    m_pModesPanel->setHearUrl(shop.hearUrl());
    m_pModesPanel->setSeeUrl(shop.seeUrl());
    m_pModesPanel->setWikipediaUrl(shop.wikipediaUrl());

    const QPixmap icon(QStringLiteral(":/app.png"));
    for (const OtherApp& app : OtherApps)
        m_pModesPanel->addApp(icon, tr(app.title),
                              QLatin1String(QMWidgets::MakerLinks::SiteRoot) + QLatin1String(app.path));
    m_pModesPanel->addMenuSeparator();
    m_pModesPanel->addShopActions();
}

}  // namespace QMMusic
