/*
 * Downloads a page, looks up a product's key in it and compares the release date found there with
 * App's build date. slotUpdate wraps doUpdate in a wait window, and doUpdate can also run alone
 * with a null label. Its outcomes end in showDialog, directly or through showLatestVersion, which
 * says nothing in silent mode. The key and the link are read when a check runs, so they must be
 * set before it.
 */
#include <QMWidgets/update/Updater.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/application/MakerLinks.h>
#include <QMWidgets/update/UpdaterDialog.h>
#include <QMWidgets/labels/WaitLabel.h>

#include <QMRequest/Downloader.h>

#include <QDate>
#include <QDebug>
#include <QPixmap>

namespace QMWidgets {

namespace {
const QString kEntryMark = QStringLiteral(":1.1.");
const QString kAvailablePicture = QStringLiteral(":/pix/update_available.png");
const QString kNotAvailablePicture = QStringLiteral(":/pix/update_not_available.png");

// The release date written after the entry mark: up to the line's end or the text's end,
// without the carriage return or blanks a page edited elsewhere may leave there.
QString dateTextAfter(const QString& page, int start)
{
    const int lineEnd = page.indexOf(QLatin1Char('\n'), start);
    // With a line end at 18 and a start at 7, mid takes 11 characters, and trimming drops a
    // trailing carriage return to leave the 10 of the date. A length of -1 takes everything up to
    // the end of the text.
    return page.mid(start, lineEnd < 0 ? -1 : lineEnd - start).trimmed();
}
}  // namespace

Updater::Updater(bool silent, QObject* parent)
    : QObject(parent)
    , m_silent(silent)
    , m_magicString(QStringLiteral("ZQ"))
    , m_updatesCheckLink(QString::fromLatin1(MakerLinks::SiteRoot) + QStringLiteral("/updates.htm"))
{
}

Updater::~Updater() = default;

void Updater::setMagicString(const QString& key)
{
    m_magicString = key;
}

void Updater::setUpdatesCheckLink(const QString& link)
{
    m_updatesCheckLink = link;
}

void Updater::slotUpdate()
{
    auto* waitLabel = new WaitLabel(tr("<H1><CENTER>Searching for the updates<BR>Please, wait ...</CENTER></H1>"),
                                    nullptr);
    waitLabel->show();
    // Returns only after any dialog has been answered, so the label, which has no parent, stays
    // valid throughout and is deleted here.
    doUpdate(waitLabel);
    waitLabel->hide();
    delete waitLabel;
}

bool Updater::doUpdate(QLabel* waitLabel)
{
    qDebug() << "!!!doUpdate()";
    // A server that takes the connection and never answers would otherwise keep the wait
    // window up for as long as the connection stays open.
    const QString page = QMRequest::Downloader::downloadText(m_updatesCheckLink,
                                                             QMRequest::Downloader::StandardAbortMs);
    // A failed download and an empty page are treated alike. This is the one path that returns
    // false, and in silent mode the return value is its only trace.
    if (page.isEmpty()) {
        if (!m_silent)
            showDialog(waitLabel, tr("No internet connection is available.\nTry to go to the update web page?"),
                       kNotAvailablePicture);
        return false;
    }

    // The first match counts; later entries with the same key are not looked at.
    const int entry = page.indexOf(m_magicString + kEntryMark);
    if (entry < 0) {
        if (!m_silent)
            qDebug() << "XXX5";
        showLatestVersion(waitLabel);
        return true;
    }

    // Skips the key and the mark: for "ZQ" found at position 0 the date starts at 2 + 5 = 7.
    const QString dateText = dateTextAfter(page, entry + m_magicString.size() + kEntryMark.size());
    const QDate released = QDate::fromString(dateText, QStringLiteral("dd.MM.yyyy"));
    const QDate built = App::instance() ? App::instance()->buildDate() : QDate();
    // An invalid QDate compares as earlier than a valid one, so without the check on built a
    // missing App would make each dated release look newer. Equal dates and unreadable ones fall
    // through to the "latest version" answer.
    if (released.isValid() && built.isValid() && released > built) {
        showDialog(waitLabel,
                   tr("The newer version of %1 is available.\nGo to the updates web page?")
                       .arg(QCoreApplication::applicationName()),
                   kAvailablePicture);
    } else {
        showLatestVersion(waitLabel);
    }
    return true;
}

void Updater::showLatestVersion(QLabel* waitLabel)
{
    if (m_silent)
        return;
    showDialog(waitLabel,
               tr("<CENTER>You are using the latest version available.<BR>Go to the updates web page?</CENTER>"),
               kNotAvailablePicture);
}

void Updater::showDialog(QLabel* waitLabel, const QString& text, const QString& picture)
{
    // Only hidden, not deleted: the label still belongs to the caller.
    if (waitLabel)
        waitLabel->hide();
    UpdaterDialog dialog(nullptr);
    dialog.setText(text);
    dialog.setPixmap(QPixmap(picture));
    dialog.exec();
}

}  // namespace QMWidgets
