#include <TestMain.h>

#include <QMMusic/tuners/GuitarTuner.h>
#include <QMMusic/tuners/TuneButton.h>
#include <QMMusic/tuners/TunersMainPage.h>

#include <QFrame>
#include <QStackedWidget>

#include <memory>

// The cost of repainting a tuner page in the tuner window at its default size: when the pointer
// enters a note button (the translucent button repaints the page under it) and for the whole
// page, once with the scaled picture kept and once scaled afresh at every paint as a page without
// the kept copy would, next to a bare frame of the page's size repainting.
class BenchTunerPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<QMMusic::TunersMainPage> m_window;
    QMMusic::GuitarTuner* m_page = nullptr;
    QPixmap m_picture;

private slots:
    // One window for every measure: building it is not what is timed.
    void initTestCase()
    {
        QMWidgets::App::instance()->setSetting(QStringLiteral("Width"), 736);
        QMWidgets::App::instance()->setSetting(QStringLiteral("Height"), 636);
        m_window = std::make_unique<QMMusic::TunersMainPage>(nullptr, false);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_page = qobject_cast<QMMusic::GuitarTuner*>(m_window->findChild<QStackedWidget*>()->currentWidget());
        QVERIFY(m_page);
        m_picture = QPixmap(QStringLiteral(":/Guitar.jpg"));
        QVERIFY(!m_picture.isNull());
        m_page->setPixmap(m_picture);
        qInfo("page %dx%d, picture %dx%d", m_page->width(), m_page->height(), m_picture.width(), m_picture.height());
    }

    void cleanupTestCase() { m_window.reset(); }

    void repaint_data()
    {
        QTest::addColumn<bool>("wholePage");
        QTest::addColumn<bool>("scaleEveryPaint");
        QTest::newRow("hover, picture kept") << false << false;
        QTest::newRow("hover, scaled at every paint") << false << true;
        QTest::newRow("whole page, picture kept") << true << false;
        QTest::newRow("whole page, scaled at every paint") << true << true;
    }

    void repaint()
    {
        QFETCH(bool, wholePage);
        QFETCH(bool, scaleEveryPaint);
        QWidget* repainted = wholePage ? static_cast<QWidget*>(m_page) : m_page->button(2);
        repainted->repaint();
        QBENCHMARK
        {
            if (scaleEveryPaint)
                m_page->setPixmap(m_picture);
            repainted->repaint();
        }
    }

    void bareFrameRepaint()
    {
        QFrame frame;
        frame.resize(m_page->size());
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QBENCHMARK
        {
            frame.repaint();
        }
    }
};

STRUMBRELLA_TEST_MAIN(BenchTunerPage)
#include "bench_TunerPage.moc"
