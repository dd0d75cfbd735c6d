/*
 * Builds the metronome's style sheet as one string and defines the picture names it draws on. Each
 * rule comes from styleSheetRule(), directly or through pictureButton(), which adds a picture and
 * a fixed square size; the finished rules are then joined. The code keeps no state, so each call
 * builds the same text again. Widgets are matched by class or object name, and their checked,
 * hover or enabled state picks the variant.
 */
#include <QMMusic/metronome/MetronomeStyleSheet.h>

#include <QMMusic/common/StyleSheetRule.h>

#include <QStringList>

namespace QMMusic {

namespace MetronomeControlPictures {
// These names carry no ":/" because pictureButton() puts it in front: this one becomes
// "url(:/metronome/TempoInc.png)". A const array at namespace scope is local to its source file
// unless declared extern before, so the extern declarations in the included header are what let
// other files link to them.
const char tempoInc[] = "metronome/TempoInc.png";
const char tempoDec[] = "metronome/TempoDec.png";
const char visibleTick[] = "metronome/VisibleTick.png";
const char visibleTickOff[] = "metronome/VisibleTickOff.png";
const char audibleTick[] = "metronome/AudibleTick.png";
const char audibleTickOff[] = "metronome/AudibleTickOff.png";
const char beatMarker[] = "metronome/BeatMarker.png";
}  // namespace MetronomeControlPictures

namespace {

// A flat button that is nothing but its picture, at a fixed size.
QString pictureButton(const QString& selector, const char* picture, int side)
{
    // Equal minimum and maximum pin the button to a square whatever the layout offers: a side of
    // 44 gives "44px" for all four limits. The picture is a border-image, which is scaled to fill
    // that square, where a background-image would keep its own size.
    const QString size = QString::number(side) + QStringLiteral("px");
    return styleSheetRule(selector,
                          {QStringLiteral("border: none"), QStringLiteral("background: transparent"),
                           QStringLiteral("border-image: url(:/") + QLatin1String(picture) + QStringLiteral(")"),
                           QStringLiteral("min-width: ") + size, QStringLiteral("max-width: ") + size,
                           QStringLiteral("min-height: ") + size, QStringLiteral("max-height: ") + size});
}

}  // namespace

QString metronomeStyleSheet()
{
    using namespace MetronomeControlPictures;
    // Names after "#" must equal the widgets' object names letter for letter; a mismatch gives no
    // error, the widget just goes unstyled. A rule with a state such as ":checked" is more
    // specific than the one without it, so it wins while the state holds, and properties it leaves
    // out still come from the plain rule: hovering over BeatCombo changes only the border's
    // colour. In the tempo list, six rows of 20px take 120px of the fixed 128px height.
    const QStringList rules = {
        styleSheetRule(QStringLiteral("QFrame#MetronomeControls, QFrame#MetronomeBeats"),
                       {QStringLiteral("background: transparent"), QStringLiteral("border: none")}),
        // The tempo stands on a dark plate of its own: the accented beat's picture reaches down
        // behind it with a light ray.
        styleSheetRule(
            QStringLiteral("QLabel#TempoLabel"),
            {QStringLiteral("color: white"), QStringLiteral("font-size: 34px"), QStringLiteral("font-weight: bold"),
             QStringLiteral("min-width: 84px"), QStringLiteral("background: rgb(22,24,34)"),
             QStringLiteral("border-radius: 10px")}),
        pictureButton(QStringLiteral("QPushButton#TempoIncButton"), tempoInc, 44),
        pictureButton(QStringLiteral("QPushButton#TempoDecButton"), tempoDec, 44),
        pictureButton(QStringLiteral("QPushButton#VisibleTickButton"), visibleTick, 36),
        pictureButton(QStringLiteral("QPushButton#VisibleTickButton:checked"), visibleTickOff, 36),
        pictureButton(QStringLiteral("QPushButton#AudiableTickButton"), audibleTick, 36),
        pictureButton(QStringLiteral("QPushButton#AudiableTickButton:checked"), audibleTickOff, 36),
        pictureButton(QStringLiteral("QPushButton#BeatButton"), beatMarker, 36),
        styleSheetRule(QStringLiteral("QPushButton#BeatCombo"),
                       {QStringLiteral("color: white"), QStringLiteral("font-size: 22px"),
                        QStringLiteral("font-weight: bold"), QStringLiteral("border: 1px solid rgba(255,255,255,90)"),
                        QStringLiteral("border-radius: 6px"), QStringLiteral("background: rgba(0,0,0,120)"),
                        QStringLiteral("min-width: 52px"), QStringLiteral("min-height: 34px")}),
        styleSheetRule(QStringLiteral("QPushButton#BeatCombo:hover"),
                       {QStringLiteral("border-color: rgb(242,166,52)")}),
        styleSheetRule(QStringLiteral("QTreeWidget"),
                       {QStringLiteral("color: white"), QStringLiteral("background: rgba(0,0,0,150)"),
                        QStringLiteral("border: 1px solid rgba(255,255,255,70)"), QStringLiteral("font-size: 14px"),
                        QStringLiteral("min-width: 150px"), QStringLiteral("min-height: 128px"),
                        QStringLiteral("max-height: 128px")}),
        styleSheetRule(QStringLiteral("QTreeWidget::item"), {QStringLiteral("height: 20px")}),
        styleSheetRule(QStringLiteral("QTreeWidget::item:selected"),
                       {QStringLiteral("color: black"), QStringLiteral("background: rgb(242,166,52)")}),
        styleSheetRule(QStringLiteral("QLabel#Beat"), {QStringLiteral("border-radius: 8px")}),
        styleSheetRule(QStringLiteral("QLabel#Beat:enabled"),
                       {QStringLiteral("background: rgb(242,166,52)"), QStringLiteral("border: 3px solid white")}),
        styleSheetRule(
            QStringLiteral("QLabel#Beat:disabled"),
            {QStringLiteral("background: rgb(52,54,66)"), QStringLiteral("border: 3px solid rgba(255,255,255,90)")}),
    };
    // Line breaks between rules mean nothing to the style sheet parser; they only keep the text
    // readable.
    return rules.join(QLatin1Char('\n'));
}

}  // namespace QMMusic
