#include <QMWidgets/labels/WaitLabel.h>

#include <QBoxLayout>
#include <QMovie>

namespace QMWidgets {

WaitLabel::WaitLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowOpacity(0.5);
    setText(text);
    // The width a new widget starts with (the toolkit's default), by 300.
    setFixedSize(width(), 300);

    auto* animationLabel = new QLabel;
    auto* animation = new QMovie(QStringLiteral(":/pix/loading.gif"), QByteArray(), this);
    animationLabel->setMovie(animation);
    animation->start();
    // Without the picture the frame is empty and the label a bare 5 by 5 square.
    animationLabel->setFixedSize(animation->currentPixmap().size() + QSize(5, 5));

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    // Centred, clear of the text at the left edge.
    layout->addWidget(animationLabel, 0, Qt::AlignCenter);
    setLayout(layout);
}

WaitLabel::~WaitLabel() = default;

}  // namespace QMWidgets
