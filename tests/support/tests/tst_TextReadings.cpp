// The reading of texts against their ground that the legibility checks rely on: the picture it
// judges is the window's own, every text is found and measured even where it cannot be seen
// against its ground, and texts a user cannot see or use are left out.
#include <DrawnTexts.h>
#include <TestMain.h>
#include <TextReadings.h>

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <optional>

namespace {

// A label of one colour on a ground of one colour, nothing else around it.
QLabel* plainLabel(const QString& text, const QString& ink, const QString& ground, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1; background: %2;").arg(ink, ground));
    return label;
}

std::optional<TestSupport::TextReading> readingOf(const QVector<TestSupport::TextReading>& readings,
                                                 const QString& text)
{
    for (const TestSupport::TextReading& reading : readings) {
        if (reading.text == text)
            return reading;
    }
    return std::nullopt;
}

bool shown(QWidget* window)
{
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

// The largest difference of one colour channel between two pictures of the same size.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// A bar as progress bars draw one: dark on the left with its figure in white, light on the right
// with the figure in black, the figure written twice and each clipped to its side.
class TwoToneBar : public QWidget
{
public:
    TwoToneBar() { setFixedSize(200, 40); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect left(0, 0, width() / 2, height());
        const QRect right(width() / 2, 0, width() - width() / 2, height());
        painter.fillRect(left, Qt::black);
        painter.fillRect(right, Qt::white);
        for (const auto& side : {std::make_pair(left, Qt::white), std::make_pair(right, Qt::black)}) {
            painter.setClipRect(side.first);
            painter.setPen(side.second);
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("WWWW"));
        }
    }
};

}  // namespace

class TestTextReadings : public QObject
{
    Q_OBJECT

private slots:
    void contrastOfPlainText_data()
    {
        QTest::addColumn<QString>("ink");
        QTest::addColumn<QString>("ground");
        QTest::addColumn<double>("expected");
        QTest::newRow("black on white") << "#000000" << "#ffffff" << 21.0;
        QTest::newRow("green on white") << "#008000" << "#ffffff" << 5.14;
        QTest::newRow("white on grey") << "#ffffff" << "#777777" << 4.48;
        // Nothing shows, yet the text is there to be found and named.
        QTest::newRow("white on white") << "#ffffff" << "#ffffff" << 1.0;
    }

    void contrastOfPlainText()
    {
        QFETCH(QString, ink);
        QFETCH(QString, ground);
        QFETCH(double, expected);
        QWidget window;
        window.setStyleSheet(QStringLiteral("background: %1;").arg(ground));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(plainLabel(QStringLiteral("Wrong:3"), ink, ground, &window));
        QVERIFY(shown(&window));
        const QVector<TestSupport::TextReading> readings = TestSupport::readTexts(&window);
        const std::optional<TestSupport::TextReading> reading = readingOf(readings, QStringLiteral("Wrong:3"));
        QVERIFY(reading);
        QCOMPARE(reading->ink, QColor(ink));
        QVERIFY2(qAbs(reading->contrast - expected) < 0.02, qPrintable(QString::number(reading->contrast)));
    }

    // A label whose ground fades from dark to light under its letters reads as it does where the
    // ground is lightest, not as on average.
    void weakestPartOfTheGroundCounts()
    {
        QWidget window;
        window.setStyleSheet(QStringLiteral("background: white;"));
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel(QStringLiteral("MMMMMMMMMMMM"), &window);
        label->setStyleSheet(QStringLiteral("color: white; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                            "stop:0 black, stop:1 white);"));
        layout->addWidget(label);
        QVERIFY(shown(&window));
        const std::optional<TestSupport::TextReading> reading = readingOf(TestSupport::readTexts(&window), label->text());
        QVERIFY(reading);
        QVERIFY2(reading->contrast < 1.5, qPrintable(QString::number(reading->contrast)));
    }

    void clippedTextIsReadWhereItShows()
    {
        TwoToneBar bar;
        QVERIFY(shown(&bar));
        const QVector<TestSupport::TextReading> readings = TestSupport::readTexts(&bar);
        QCOMPARE(readings.size(), 2);
        for (const TestSupport::TextReading& reading : readings)
            QVERIFY2(reading.contrast > 20.0, qPrintable(QString::number(reading.contrast)));
    }

    void disabledControlsAreLeftOut()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* enabled = new QPushButton(QStringLiteral("Enabled"), &window);
        auto* disabled = new QPushButton(QStringLiteral("Disabled"), &window);
        disabled->setEnabled(false);
        layout->addWidget(enabled);
        layout->addWidget(disabled);
        QVERIFY(shown(&window));
        const QVector<TestSupport::TextReading> readings = TestSupport::readTexts(&window);
        QVERIFY(readingOf(readings, QStringLiteral("Enabled")));
        QVERIFY(!readingOf(readings, QStringLiteral("Disabled")));
    }

    // What the texts are judged on is the window as it shows itself: gradients, rounded corners,
    // pictures and children clipped as grab() draws them.
    void picturesAreTheWindowsOwn()
    {
        QWidget window;
        window.setStyleSheet(QStringLiteral(
            "QWidget { background: rgb(71,71,71); } QLabel { color: white; border-radius: 4px; padding: 2px;"
            " background: qradialgradient(cx:0, cy:0, radius: 1, fx:0.1, fy:0.1, stop:0.7 rgb(80,80,100),"
            " stop:0 rgba(55,60,100,80), stop:1 rgba(0,0,105,50)); }"
            " QPushButton { color: lightgray; border: 1px solid gray; border-radius: 5px;"
            " background: qlineargradient(x1:0, y1:1, x2:0, y2:0, stop:1 rgb(60,60,60), stop:0.4 rgb(30,30,30)); }"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("<FONT COLOR='green'>Right:</FONT> and more")));
        layout->addWidget(new QPushButton(QStringLiteral("Full Report")));
        auto* area = new QScrollArea;
        auto* column = new QLabel(QStringLiteral("a\nlong\ncolumn\nof\nlines\nthat\nruns\npast\nits\nview"));
        area->setWidget(column);
        layout->addWidget(area);
        window.resize(260, 220);
        QVERIFY(shown(&window));
        const TestSupport::TextLayers layers = TestSupport::textLayers(&window);
        const QImage grabbed = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(layers.withTexts.size(), grabbed.size());
        QVERIFY(largestDifference(layers.withTexts, grabbed) <= 2);
        QVERIFY(largestDifference(layers.withTexts, layers.withoutTexts) > 100);
    }
};

STRUMBRELLA_TEST_MAIN(TestTextReadings)
#include "tst_TextReadings.moc"
