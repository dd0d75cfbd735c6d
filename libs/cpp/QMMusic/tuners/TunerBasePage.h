#pragma once

#include <QFrame>
#include <QPixmap>
#include <QSize>
#include <QString>

class QSignalMapper;

namespace QMMusic {

class ButtonsPanel;
class ModesPanel;
class MusicShopBase;
class TuneButton;
struct TunerInstrument;

// One instrument's tuner: its picture on black, the modes bar on top and a row of note
// buttons below. A button's press plays the recorded reference of its string at the concert
// pitch chosen last; the instrument pages only fill in picture, notes, samples and links.
class TunerBasePage : public QFrame
{
    Q_OBJECT
public:
    explicit TunerBasePage(QWidget* parent);
    ~TunerBasePage() override;

    void setPixmap(const QPixmap& picture);
    void setBackground(const QPixmap& background);
    ModesPanel* modesPanel() const { return m_pModesPanel; }
    TuneButton* button(int index) const;
    void hideCommonButtons();

public slots:
    // The template names the sample with "%1" in place of the concert pitch.
    void slotPlay(const QString& sampleTemplate);
    void slotSetRepeatMode(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // What every instrument page does in its constructor: the picture, one shown and labelled
    // button per string of the instrument, each mapped to its sample template.
    void setUpStrings(const TunerInstrument& instrument);
    // The modes panel's six shop and article links from the shop, then the More menu: the
    // maker's other applications, a separator and the shop entries.
    void setUpLinks(const MusicShopBase& shop);

    QSignalMapper* m_pMapper = nullptr;
    QString m_strResourcesPath;

private:
    const QPixmap& pictureScaledFor(const QSize& target);

    ButtonsPanel* m_pButtonsPanel = nullptr;
    ModesPanel* m_pModesPanel = nullptr;
    QPixmap m_background;
    QPixmap m_picture;
    // Smooth scaling a large picture takes far longer than a repaint may; it is done once per
    // page size, so hovering over the buttons repaints from the kept copy.
    QPixmap m_scaledPicture;
    QSize m_scaledPictureTarget;
};

}  // namespace QMMusic
