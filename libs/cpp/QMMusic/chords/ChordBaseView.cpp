#include <QMMusic/chords/ChordBaseView.h>

#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/chords/PianoKeyboardLayout.h>

#include <QMWidgets/application/App.h>

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>

namespace QMMusic {

namespace {

void execDrag(QDrag* drag)
{
    drag->exec(Qt::CopyAction);
}

ChordBaseView::DragRunner dragRunner = &execDrag;

// The largest pixel size up to the given one whose lines are at most the given height tall.
int pixelSizeFitting(QFont font, int pixelSize, int height)
{
    for (; pixelSize > 1; --pixelSize) {
        font.setPixelSize(pixelSize);
        if (QFontMetrics(font).height() <= height)
            break;
    }
    return qMax(1, pixelSize);
}

}  // namespace

ChordBaseView::ChordBaseView(QWidget* parent)
    : QWidget(parent)
{
    setToolTip(tr("Drag&Drop this picture to any editor"));
}

void ChordBaseView::setChord(int index, const QVector<int>& values, const QString& name)
{
    m_nIndex = index;
    m_vecValues = values;
    m_strName = name;
    update();
}

void ChordBaseView::setInstrument(const QString& instrument)
{
    m_strInstrument = instrument;
}

QString ChordBaseView::pianoKeyCode() const
{
    return QMMusic::pianoKeyCode(m_vecValues);
}

QString ChordBaseView::chordPicturePath(const QString& fileName)
{
    QString prefix;
    if (auto* app = QMWidgets::App::instance())
        prefix = app->libraryResourcesPath();
    return QStringLiteral(":/") + prefix + QLatin1String(ChordPicturesFolder) + fileName;
}

QPixmap ChordBaseView::renderedPicture()
{
    QPixmap picture(size());
    render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return picture;
}

QMimeData* ChordBaseView::createDragMimeData(const QPixmap& picture) const
{
    auto* mimeData = new QMimeData;
    mimeData->setImageData(picture.toImage());
    return mimeData;
}

void ChordBaseView::startDrag()
{
    const QPixmap picture = renderedPicture();
    auto* drag = new QDrag(this);
    drag->setMimeData(createDragMimeData(picture));
    drag->setPixmap(picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    dragRunner(drag);
}

void ChordBaseView::setDragRunner(DragRunner runner)
{
    dragRunner = runner ? runner : &execDrag;
}

void ChordBaseView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_ptDragStart = event->pos();
    QWidget::mousePressEvent(event);
}

void ChordBaseView::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton)
        && (event->pos() - m_ptDragStart).manhattanLength() > QApplication::startDragDistance())
        startDrag();
    QWidget::mouseMoveEvent(event);
}

void ChordBaseView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, width(), height());
}

QRect ChordBaseView::fittedPictureRect(const QSize& picture, const QRect& area)
{
    const qreal ratio = QMWidgets::App::devicePixelRatio();
    const QSize target(int(ratio * area.width()), int(ratio * area.height()));
    const QSize scaled = picture.scaled(target, Qt::KeepAspectRatio);
    const int sw = scaled.width();
    const int sh = scaled.height();
    return QRect(area.left() + int((area.width() - sw / ratio) * 0.5),
                 area.top() + int((area.height() - sh / ratio) * 0.5), int(sw / ratio), int(sh / ratio));
}

QRect ChordBaseView::drawFittedPicture(QPainter* painter, const QString& path, const QRect& area)
{
    QPixmap picture;
    if (!picture.load(path) || picture.isNull())
        return QRect();
    const QRect fitTo = area.isEmpty() ? this->rect() : area;
    const qreal ratio = QMWidgets::App::devicePixelRatio();
    const QSize target(int(ratio * fitTo.width()), int(ratio * fitTo.height()));
    const QRect rect = fittedPictureRect(picture.size(), fitTo);
    painter->drawPixmap(rect, picture.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return rect;
}

QRect ChordBaseView::drawPianoPicture(QPainter* painter, const QString& path, const QRect& area)
{
    const QRect picture = drawFittedPicture(painter, path, area);

    QFont font = this->font();
    font.setPixelSize(height() / 7 + 7);
    painter->setFont(font);

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(255, 255, 255, 220));
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(m_strName);
    // The box stops above the picture's dark key slip: reaching into it would bite a notch out.
    const int slipTop =
        picture.isEmpty()
            ? metrics.height()
            : int(picture.top()
                  + PianoKeyboardLayout::NameBandHeight * picture.height() / double(PianoKeyboardLayout::Height));
    painter->drawRect((width() - textWidth) / 2, 0, textWidth, qMin(metrics.height(), slipTop));
    painter->restore();

    painter->setPen(QPen(Qt::black, height() / 50));
    painter->drawText(QRect(0, 0, width(), height()), Qt::AlignHCenter, m_strName);
    return picture;
}

void ChordBaseView::drawChordName(QPainter* painter, int depth)
{
    const int h = height();
    QFont font = this->font();
    font.setPixelSize(pixelSizeFitting(font, h / 7 + 7, depth));
    painter->setFont(font);
    painter->setPen(QPen(Qt::black, h / 50));
    painter->drawText(QRect(0, 0, width(), qMax(1, depth)), Qt::AlignHCenter | Qt::AlignTop, m_strName);
}

void appendUniqueLine(const QString& fileName, const QString& line)
{
    auto* app = QMWidgets::App::instance();
    if (!app)
        return;
    const QString path = app->homeFolder(true) + fileName;
    QString text;
    QFile reader(path);
    if (reader.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(reader.readAll());
    const QString entry = line + QLatin1Char('\n');
    if (text.contains(entry))
        return;
    QFile writer(path);
    if (!writer.open(QIODevice::Append))
        return;
    // UTF-8, so that any text can be found again by the check above.
    writer.write(entry.toUtf8());
}

}  // namespace QMMusic
